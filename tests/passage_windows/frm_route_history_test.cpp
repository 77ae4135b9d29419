// The calculation history window and its twin: the lines they show, copy and print, and the
// twin's hand-over to the main window's route list.
#include "foundation/messages.h"
#include "passage_window_fakes.h"

#include "passage/windows/frm_route_history.h"
#include "passage/windows/frm_route_info.h"
#include "platform/gui/printer_choice.h"
#include "support/message_catcher.h"
#include "support/printed_pages.h"
#include "support/test_support.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QFile>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

class HistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        waypointsDialogs().clipboard = [this](const QString& text) { clipboard = text; };
    }
    void TearDown() override { resetWaypointsDialogs(); }
    // Presses a print button with the printout going to a PDF file; the printed lines' texts.
    QStringList printWith(QPushButton* button)
    {
        const QString pdf = folders.root() + QStringLiteral("/print%1.pdf").arg(++printouts);
        printInto(pdf, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        EXPECT_TRUE(QFile::exists(pdf));
        return printedTexts(pdf);
    }
    // Presses a print button with nothing to print: no file is written, and the one message says
    // there is nothing to print.
    void nothingPrintedWith(QPushButton* button)
    {
        const QString pdf = folders.root() + QStringLiteral("/print%1.pdf").arg(++printouts);
        QStringList said;
        const MessageHandler old = setMessageHandler([&](const QString& text, const QString&) { said << text; });
        printInto(pdf, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        setMessageHandler(old);
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(said.first().startsWith(QStringLiteral("There is nothing to print: "))) << said.first().toStdString();
    }
    TempFolders folders;
    int printouts = 0;
    QString clipboard = "untouched";
};

TEST_F(HistoryWindowTest, ShowsEveryEarlierSummaryButTheFirstElement)
{
    FrmRouteHistory w({"never shown", "one", "two", "three"});
    w.show();
    EXPECT_EQ(w.windowTitle(), QString("Calculation History"));
    ASSERT_EQ(w.lsthistresults->count(), 3);
    EXPECT_EQ(w.lsthistresults->item(0)->text(), QString("one"));
    EXPECT_TRUE(w.Option1->isChecked());
    QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
    EXPECT_EQ(clipboard, QString("one\r\ntwo\r\nthree\r\n"));
    EXPECT_EQ(printWith(w.cmdprint), QStringList({"one", "two", "three"}));
    QTest::mouseClick(w.Option2, Qt::LeftButton);
    {
        // No line selected: nothing to copy, said, and the clipboard keeps what it held.
        MessageCatcher said;
        QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
        EXPECT_EQ(clipboard, QString("one\r\ntwo\r\nthree\r\n"));
        EXPECT_EQ(said.texts, QStringList{"Nothing to copy"});
    }
    nothingPrintedWith(w.cmdprint); // no line selected
    w.lsthistresults->item(1)->setSelected(true);
    QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
    EXPECT_EQ(clipboard, QString("two\r\n"));
    // Escape closes it, as "OK" does.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    w.show();
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(HistoryWindowTest, AHistoryOfItsFirstElementAloneIsEmpty)
{
    FrmRouteHistory w({QString()});
    EXPECT_EQ(w.lsthistresults->count(), 0);
    {
        MessageCatcher said;
        QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
        EXPECT_EQ(clipboard, QString("untouched"));
        EXPECT_EQ(said.texts, QStringList{"Nothing to copy"});
    }
    nothingPrintedWith(w.cmdprint);
}

TEST_F(HistoryWindowTest, TheTwinHandsItsLinesToTheRouteList)
{
    FakeMainWindow main;
    main.routeList = {"kept"};
    {
        FrmRouteInfo w(main);
        w.List1->addItems({"head 1", "head 2", "leg 1", "leg 2"});
        w.show();
        EXPECT_EQ(w.windowTitle(), QString("Route Calculations"));
        QTest::mouseClick(w.Option2, Qt::LeftButton);
        {
            // Nothing selected is nothing to copy: the clipboard and the route list stay.
            MessageCatcher said;
            QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
            EXPECT_EQ(clipboard, QString("untouched"));
            EXPECT_EQ(main.routeList, QStringList({"kept"}));
            EXPECT_EQ(said.texts, QStringList{"Nothing to copy"});
        }
        nothingPrintedWith(w.frmrteresultsprint); // nothing selected
        EXPECT_TRUE(w.Option1->isChecked());   // back on all after a printout
        QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
        EXPECT_EQ(main.routeListText, QString("Results"));
        EXPECT_EQ(clipboard, QString("head 1\r\nhead 2\r\nleg 1\r\nleg 2\r\n"));
        QTest::mouseClick(w.frmrteresultsok, Qt::LeftButton);
        EXPECT_EQ(main.routeList, QStringList({"leg 1", "leg 2"}));
        EXPECT_EQ(main.selectedLine, 0);
        EXPECT_EQ(main.routeListText, QString("leg 1"));
        EXPECT_EQ(main.calls.count("RedrawChart"), 1);
    }
    // With nothing after the two head lines there is nothing to hand over: the list keeps what
    // it shows.
    main.routeList = {"kept"};
    main.calls.clear();
    FrmRouteInfo empty(main);
    empty.List1->addItems({"head 1", "head 2"});
    QTest::mouseClick(empty.frmrteresultsok, Qt::LeftButton);
    EXPECT_EQ(main.routeList, QStringList({"kept"}));
    EXPECT_EQ(main.calls, QStringList({"RedrawChart"}));
}

// A print of the lines that part a list's blocks and nothing else (blank lines, a rule) has
// nothing to print: it says so and writes no file, in the history ("Selected") and in its twin
// (all lines, and "Selected"); a line of words among them is printed.
TEST_F(HistoryWindowTest, APrintOfSeparatorLinesAloneHasNothingToPrint)
{
    const QString rule = QStringLiteral("=========================================");
    const struct {
        const char* what;
        QStringList lines;   // what the list shows
        QList<int> selected; // the lines selected and "Selected" chosen; none: all lines
        bool printed;        // something to print
    } cases[] = {
        {"blank lines selected", {"one", "", "   ", "two"}, {1, 2}, false},
        {"a rule selected", {"one", rule, "two"}, {1}, false},
        {"blank lines, a tab and a rule selected", {"one", "", "\t", rule, "two"}, {1, 2, 3}, false},
        {"a rule with a line of words selected", {"one", rule, "two"}, {1, 2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::vector<QString> history{QStringLiteral("never shown")};
            history.insert(history.end(), c.lines.begin(), c.lines.end());
            FrmRouteHistory w(history);
            w.show();
            QTest::mouseClick(w.Option2, Qt::LeftButton);
            for (int row : c.selected)
                w.lsthistresults->item(row)->setSelected(true);
            if (c.printed) {
                EXPECT_FALSE(printWith(w.cmdprint).isEmpty());
            } else
                nothingPrintedWith(w.cmdprint);
        }
        {
            FakeMainWindow main;
            FrmRouteInfo w(main);
            w.List1->addItems(c.lines);
            w.show();
            QTest::mouseClick(w.Option2, Qt::LeftButton);
            for (int row : c.selected)
                w.List1->item(row)->setSelected(true);
            if (c.printed) {
                EXPECT_FALSE(printWith(w.frmrteresultsprint).isEmpty());
            } else
                nothingPrintedWith(w.frmrteresultsprint);
        }
        if (!c.printed) { // every line of a list of separators
            FakeMainWindow main;
            FrmRouteInfo w(main);
            QStringList separators;
            for (int row : c.selected)
                separators << c.lines[row];
            w.List1->addItems(separators);
            w.show();
            nothingPrintedWith(w.frmrteresultsprint);
        }
    }
}

} // namespace
