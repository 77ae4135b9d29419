// The calculation history window and its twin: the lines they show, copy and print, and the
// twin's hand-over to the main window's route list.
#include "passage_window_fakes.h"

#include "passage/windows/frm_route_history.h"
#include "passage/windows/frm_route_info.h"
#include "waypoints/windows/waypoints_dialogs.h"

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
        waypointsDialogs().print = [this](const QStringList& lines) { printed = lines; };
    }
    void TearDown() override { resetWaypointsDialogs(); }
    QString clipboard = "untouched";
    QStringList printed;
    const QStringList sixEmpty = QStringList(6, QString());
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
    QTest::mouseClick(w.cmdprint, Qt::LeftButton);
    EXPECT_EQ(printed, sixEmpty + QStringList({"one", "two", "three"}));
    QTest::mouseClick(w.Option2, Qt::LeftButton);
    QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
    EXPECT_EQ(clipboard, QString());
    QTest::mouseClick(w.cmdprint, Qt::LeftButton);
    EXPECT_EQ(printed, sixEmpty);
    w.lsthistresults->item(1)->setSelected(true);
    QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
    EXPECT_EQ(clipboard, QString("two\r\n"));
    // Escape does not close it: "OK" does.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(HistoryWindowTest, AHistoryOfItsFirstElementAloneIsEmpty)
{
    FrmRouteHistory w({QString()});
    EXPECT_EQ(w.lsthistresults->count(), 0);
    QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
    EXPECT_EQ(clipboard, QString());
    QTest::mouseClick(w.cmdprint, Qt::LeftButton);
    EXPECT_EQ(printed, sixEmpty);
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
        QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
        EXPECT_TRUE(main.routeList.isEmpty());
        EXPECT_EQ(main.routeListText, QString());
        QTest::mouseClick(w.frmrteresultsprint, Qt::LeftButton);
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

} // namespace
