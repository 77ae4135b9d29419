// The tide window and its dialogs, driven as a user would on the sample sea area (Dover).
#include "foundation/config.h"
#include "foundation/date_entry.h"
#include "foundation/messages.h"
#include "foundation/prediction_years.h"
#include "platform/folders.h"
#include "platform/gui/printer_choice.h"
#include "platform/number_text.h"
#include "support/message_catcher.h"
#include "support/modal_windows.h"
#include "support/printed_pages.h"
#include "support/test_support.h"
#include "support/window_gallery.h"
#include "tides/port_file.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_sunrise.h"
#include "tidewindow/windows/frm_tide_options.h"
#include "tidewindow/windows/frm_tides_time_date.h"
#include "tidewindow/windows/tide_graph.h"
#include "tidewindow/windows/tide_printing.h"
#include "tides/windows/frm_port_name.h"
#include "tides/windows/frm_tides_sea_area.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <optional>
#include <string>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QDropEvent>
#include <QPainter>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace corvane;

namespace {
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The mouse over the graph at a time of the day, as the windowing system delivers it: a move
// event to the graph itself, at the height of its middle.
void pointAt(TideGraphWidget* graph, double hours)
{
    const QPointF at(graph->view().toDevice(hours, 0).x(), graph->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(graph, &move);
}
} // namespace

class TideWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousMessages = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        previousQuestions = setQuestionHandler([this](const QString& text, const QString&) {
            questions << text;
            return answer;
        });
        Config = defaultConfig(appFolder(), documentsFolder());
        ASSERT_TRUE(WriteConfig());
        QApplication::clipboard()->setText(QStringLiteral("old"));
    }
    void TearDown() override
    {
        setMessageHandler(previousMessages);
        setQuestionHandler(previousQuestions);
        printing::setPrintToFile(QString());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    std::unique_ptr<FrmCorvaneTides> open(const QDate& date = QDate(2024, 7, 5))
    {
        auto w = std::make_unique<FrmCorvaneTides>(&tide, date);
        w->clock = [date] { return QDateTime(date, QTime(9, 30)); };
        w->setUp();
        w->show();
        return w;
    }
    QString printToPdf(FrmCorvaneTides& w, const char* action)
    {
        const QString pdf = folders.root() + QStringLiteral("/%1.pdf").arg(QLatin1String(action));
        printing::setPrintToFile(pdf);
        answer = true;
        w.action(QLatin1String(action))->trigger();
        return pdfText(pdf);
    }

    test::TempFolders folders{true};
    TideWindowService tide;
    MessageHandler previousMessages;
    QuestionHandler previousQuestions;
    QStringList messages, questions;
    bool answer = false;
};

TEST_F(TideWindow, ShowsTheDayAndSteps)
{
    auto w = open();
    EXPECT_EQ(w->portbox->text(), QStringLiteral("Port    : Dover"));
    EXPECT_EQ(w->tidedatebox->text(), QStringLiteral("Date   : 5 Jul 2024 (Friday)"));
    EXPECT_TRUE(w->daystide1->text().startsWith(QStringLiteral("  Predictions\n   (Range ")));
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Corvane Tides     [Time Now 09:30 : Height = ")));
    EXPECT_FALSE(w->monthspredictions->isVisible());
    EXPECT_EQ(w->lblmousestatus->text(), QStringLiteral("(Click mouse to freeze)"));
    EXPECT_EQ(w->timeval->text(), QStringLiteral("09:30"));
    EXPECT_FALSE(w->lblSprings->text().isEmpty());

    QTest::mouseClick(w->Nextday, Qt::LeftButton);
    EXPECT_EQ(w->tidedatebox->text(), QStringLiteral("Date   : 6 Jul  2024 (Saturday)"));
    QTest::mouseClick(w->Previousday, Qt::LeftButton);
    QTest::mouseClick(w->Previousday, Qt::LeftButton);
    EXPECT_EQ(w->tidedatebox->text(), QStringLiteral("Date   : 4 Jul  2024 (Thursday)"));
    EXPECT_TRUE(w->daystide1->text().contains(QStringLiteral("(Range ")));
}

// A window that opens on a day it cannot predict says so in a box that stands over the
// window, where the person is looking, not in a corner of the screen.
TEST_F(TideWindow, TheNoPredictionBoxStandsOverTheWindow)
{
    const QString ports = folders.app() + QStringLiteral("/TS/UK.hc");
    QByteArray bytes = test::readFile(ports);
    ASSERT_GE(bytes.size(), 76 * kPortRecordLength);
    bytes.replace(75 * kPortRecordLength + 53, 4, QByteArray("\x00\x00\xc0\x7f", 4)); // Dover's M2 phase: NaN
    ASSERT_TRUE(test::writeFile(ports, bytes));
    test::RealMessageBoxes boxes;
    std::unique_ptr<FrmCorvaneTides> w;
    QStringList said;
    QRect box;
    test::withModals([&] { w = std::make_unique<FrmCorvaneTides>(&tide, QDate(2024, 7, 5)); },
                     [&](QWidget* shown) {
                         auto* message = qobject_cast<QMessageBox*>(shown);
                         ASSERT_NE(message, nullptr) << test::describeWindow(shown).toStdString();
                         said << message->text();
                         box = message->frameGeometry();
                         message->accept();
                     });
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("No prediction for this day:"))) << said[0].toStdString();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QPoint off = box.center() - w->frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 4) << "box " << box.x() << "," << box.y() << " window "
                                        << w->frameGeometry().x() << "," << w->frameGeometry().y();
}

TEST_F(TideWindow, OpensOnAPortPickedOnTheChart)
{
    FrmCorvaneTides w(&tide, QDate(2024, 7, 5), 2);
    EXPECT_EQ(Config.HomePortIndex, 2);
    EXPECT_NE(w.portbox->text(), QStringLiteral("Port    : Dover"));
    EXPECT_TRUE(tide.dayPredicted);
    ConfigRecord saved;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), saved));
    EXPECT_EQ(saved.HomePortIndex, 76); // in memory only
}

TEST_F(TideWindow, ReadoutFollowsTheMouseUntilFrozen)
{
    auto w = open();
    QWidget* graph = w->Picture1;
    const QPoint middle(graph->width() / 2, graph->height() / 2);
    QTest::mouseMove(graph, middle);
    // The mouse move lands on the point nearest 12:00 of the graph's width.
    const double hours = w->Picture1->view().hoursAt(middle.x());
    const CurveSample s = tide.sampleAt(hours);
    EXPECT_EQ(w->timeval->text(), TideHoursToHHMM(tide.DayCurve[1][s.i]));
    EXPECT_EQ(w->hiteval->text(), readoutHeightText(s.height));
    EXPECT_EQ(w->lblrate->text(), readoutRateText(s));
    EXPECT_DOUBLE_EQ(w->Picture1->cursorHours(), hours);

    QTest::mouseClick(graph, Qt::LeftButton, {}, middle);
    EXPECT_EQ(w->lblmousestatus->text(), QStringLiteral("(Click mouse to unfreeze)"));
    const QString frozen = w->timeval->text();
    QTest::mouseMove(graph, QPoint(5, 5));
    EXPECT_EQ(w->timeval->text(), frozen);
    QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w->lblmousestatus->text(), QStringLiteral("(Click mouse to freeze)"));
}

// The caption's "Time Now" is the tide at the port now: today's curve at the clock's time, the
// same as a window opened on today gives, whatever day the window shows and however it got
// there. The readouts under the caption keep to the day shown.
TEST_F(TideWindow, TheCaptionGivesTodaysHeightWhateverDayIsShown)
{
    const QDateTime now(QDate(2024, 12, 5), QTime(7, 44, 20));
    // The caption a window showing today gives at that time.
    TideWindowService today;
    today.readProgramSettings();
    ASSERT_TRUE(today.setUp(now.date(), 7.75));
    const std::optional<QString> todays = today.caption(now.time().toString(QStringLiteral("HH:mm:ss")));
    ASSERT_TRUE(todays.has_value());
    ASSERT_TRUE(todays->startsWith(QStringLiteral("Corvane Tides     [Time Now 07:44 : Height = "))) << todays->toStdString();
    const struct {
        const char* shown;
        QDate opened;
        int nextDays; // Next day clicks after opening
    } rows[] = {
        {"another day", QDate(2024, 12, 20), 0},
        {"today", now.date(), 0},
        {"a day stepped to from today", now.date(), 1},
        {"today, stepped to", now.date().addDays(-1), 1},
        {"a day of another year", QDate(2025, 6, 21), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        auto w = std::make_unique<FrmCorvaneTides>(&tide, row.opened);
        w->clock = [now] { return now; };
        w->setUp();
        w->show();
        for (int i = 0; i < row.nextDays; ++i)
            QTest::mouseClick(w->Nextday, Qt::LeftButton);
        ASSERT_TRUE(tide.dayPredicted);
        if (tide.TideDate != now.date()) {
            const std::optional<QString> shownDays = tide.caption(QStringLiteral("07:44"));
            ASSERT_TRUE(shownDays.has_value());
            ASSERT_NE(*shownDays, *todays) << "the day shown has today's height at 07:44: the row tells nothing";
        }
        EXPECT_EQ(w->windowTitle(), *todays) << "the caption's height now is not today's at the clock's time";
        w->timer2Tick();
        EXPECT_EQ(w->windowTitle(), *todays) << "the minute's tick gave another height than today's";
    }
}

// The hint beside the readout says what a click does now: a readout frozen when the window
// was left stays frozen when it opens again, and the hint says so.
TEST_F(TideWindow, TheFreezeHintSaysTheStateInForce)
{
    auto w = open();
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(w->Picture1->width() / 2, w->Picture1->height() / 2));
    ASSERT_EQ(w->lblmousestatus->text(), QStringLiteral("(Click mouse to unfreeze)"));
    w->action(QStringLiteral("mnuexit"))->trigger();
    ASSERT_FALSE(w->isVisible()) << "File > Exit left the window open";
    w.reset();

    w = open();
    EXPECT_EQ(w->lblmousestatus->text(), QStringLiteral("(Click mouse to unfreeze)"))
        << "reopened on a frozen readout, the hint offers to freeze it";
    const QString frozen = w->timeval->text();
    pointAt(w->Picture1, 15.0);
    EXPECT_EQ(w->timeval->text(), frozen) << "the readout is not frozen as the hint says";
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w->lblmousestatus->text(), QStringLiteral("(Click mouse to freeze)"));
    pointAt(w->Picture1, 15.0);
    EXPECT_EQ(w->timeval->text(), QStringLiteral("15:00")) << "released, the readout does not follow the mouse";
}

// With the focus on the graph, Space, Return and the keypad's Enter freeze and release the
// readout as a click does; the arrows then move it or not as after a click, and Return
// presses none of the window's buttons (the day stays).
TEST_F(TideWindow, SpaceAndReturnOnTheGraphFreezeAndReleaseAsAClick)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        auto w = open();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->Picture1->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->Picture1->hasFocus());
        const QString day = w->tidedatebox->text();
        QTest::keyClick(w->Picture1, k.key, k.modifiers);
        EXPECT_EQ(w->lblmousestatus->text(), QStringLiteral("(Click mouse to unfreeze)")) << k.name << " did not freeze";
        const QString frozen = w->timeval->text();
        QTest::keyClick(w->Picture1, Qt::Key_Right);
        EXPECT_EQ(w->timeval->text(), frozen) << "the arrow moved a frozen readout";
        QTest::keyClick(w->Picture1, k.key, k.modifiers);
        EXPECT_EQ(w->lblmousestatus->text(), QStringLiteral("(Click mouse to freeze)")) << k.name << " did not release";
        QTest::keyClick(w->Picture1, Qt::Key_Right);
        EXPECT_NE(w->timeval->text(), frozen) << "released, the arrow does not move the readout";
        EXPECT_EQ(w->tidedatebox->text(), day) << k.name << " on the graph pressed a button of the window";
    }
}

TEST_F(TideWindow, ClipboardCommands)
{
    auto w = open();
    w->action(QStringLiteral("mnuCopyMonth"))->trigger();
    EXPECT_EQ(messages.value(0), QStringLiteral("Calculate a months tides\rbefore choosing this option"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("old"));

    w->action(QStringLiteral("mnuCopyDaysTides"))->trigger();
    const QString day = QApplication::clipboard()->text();
    EXPECT_TRUE(day.startsWith(QStringLiteral("Port : Dover\r\nDate : 5/7/2024\r\n\r\n")));
    EXPECT_TRUE(day.contains(QStringLiteral("\r\n(Standard Time)\r\n")));

    w->action(QStringLiteral("mnuCopySunTimes"))->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\r\nSun rise : 03:")));

    w->action(QStringLiteral("mnumonth"))->trigger();
    EXPECT_TRUE(w->monthspredictions->isVisible());
    EXPECT_EQ(w->monthspredictions->item(5)->text(), QStringLiteral("1 Jul (Mon)"));
    w->action(QStringLiteral("mnuCopyMonth"))->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\r\n31 Jul (Wed)\r\n")));
    // A day step keeps the month; the date line of the copy is the day shown.
    QTest::mouseClick(w->Nextday, Qt::LeftButton);
    w->action(QStringLiteral("mnuCopyMonth"))->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Port : Dover\r\nDate : 6/7/2024\r\n\r\n1 Jul (Mon)")));
}

// Dover, 2 Nov 2026: high water 17:00, the low water near 23:58, high water 05:40 on 3 Nov.
// Each day's own prediction put that low water in neither day; the days' lists, the month
// table and its copy hold it once, at 00:00 of 3 Nov, the day it falls in.
TEST_F(TideWindow, ALowWaterAtMidnightIsListedOnceInTheDayAndTheMonth)
{
    auto w = open(QDate(2026, 11, 2));
    w->action(QStringLiteral("mnuCopyDaysTides"))->trigger();
    const QString day = QApplication::clipboard()->text();
    EXPECT_TRUE(day.contains(QStringLiteral("17:00   5.5\r\n\r\n")) && !day.contains(QStringLiteral("00:00   2.3")))
        << "Dover's tides of 2 Nov 2026 as copied:\n" << qPrintable(day);
    QTest::mouseClick(w->Nextday, Qt::LeftButton);
    w->action(QStringLiteral("mnuCopyDaysTides"))->trigger();
    const QString next = QApplication::clipboard()->text();
    EXPECT_TRUE(next.contains(QStringLiteral("\r\n00:00   2.3\r\n05:40   5.6\r\n")))
        << "Dover's tides of 3 Nov 2026 as copied:\n" << qPrintable(next);

    w->action(QStringLiteral("mnumonth"))->trigger();
    w->action(QStringLiteral("mnuCopyMonth"))->trigger();
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    const qsizetype from = lines.indexOf(QStringLiteral("2 Nov (Mon)")), to = lines.indexOf(QStringLiteral("4 Nov (Wed)"));
    ASSERT_GE(from, 0);
    ASSERT_GT(to, from);
    const QStringList expected{QStringLiteral("2 Nov (Mon)"), QStringLiteral("04:20   5.74"), QStringLiteral("11:30   2.00"),
                               QStringLiteral("17:00   5.53"), QStringLiteral("  "), QStringLiteral("3 Nov (Tue)"),
                               QStringLiteral("00:00   2.26"), QStringLiteral("05:40   5.55"), QStringLiteral("12:50   2.10"),
                               QStringLiteral("18:20   5.45"), QStringLiteral("  ")};
    EXPECT_EQ(lines.mid(from, to - from), expected)
        << "Dover's month table, 2 and 3 Nov 2026, as copied:\n" << qPrintable(lines.mid(from, to - from).join(QLatin1Char('\n')));
}

TEST_F(TideWindow, SavesTheTables)
{
    auto w = open();
    QStringList asked;
    QString chosen;
    w->chooseSaveFile = [&](const QString& title, const QString&, const QString& name) {
        asked << title + QStringLiteral("|") + name;
        return chosen;
    };
    w->action(QStringLiteral("mnusavmonth"))->trigger();
    EXPECT_EQ(messages.value(0), QStringLiteral("Calculate a months tides\rbefore choosing this option"));
    EXPECT_TRUE(asked.isEmpty());

    chosen = folders.root() + QStringLiteral("/Dover_Jul_2024");
    w->action(QStringLiteral("mnumonth"))->trigger();
    w->action(QStringLiteral("mnusavmonth"))->trigger();
    EXPECT_EQ(asked.value(0), QStringLiteral("Save Months Tides To Text File|Dover_Jul_2024"));
    const QByteArray month = test::readFile(chosen);
    EXPECT_TRUE(month.startsWith("Dover\r\n 7/ 2024\r\n1 Jul (Mon)\r\n\t"));
    EXPECT_EQ(w->monthspredictions->currentRow(), w->monthspredictions->count() - 1);

    chosen = folders.root() + QStringLiteral("/hourly.txt");
    w->action(QStringLiteral("mnusaveday"))->trigger();
    const QList<QByteArray> lines = test::readFile(chosen).split('\n');
    EXPECT_EQ(lines.size(), 147); // 146 lines, each ended by CR LF
    EXPECT_EQ(lines[0], QByteArray("Port    : Dover\r"));
    EXPECT_TRUE(lines[2].startsWith("\t00:00\t"));
    EXPECT_TRUE(lines[145].startsWith("\t23:50\t"));

    // A file that cannot be written is reported; cancelling writes nothing.
    chosen = folders.root() + QStringLiteral("/no/such/folder/x.txt");
    w->action(QStringLiteral("mnusaveday"))->trigger();
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The file could not be written:")));
    const int before = int(messages.size());
    chosen.clear();
    w->action(QStringLiteral("mnusaveday"))->trigger();
    EXPECT_EQ(messages.size(), before);
}

TEST_F(TideWindow, DateEntry)
{
    auto w = open();
    w->action(QStringLiteral("mnumonth"))->trigger();
    int attempts = 0;
    w->runDialog = [&](QDialog& d) -> int {
        auto& dlg = static_cast<FrmTidesTimeDate&>(d);
        EXPECT_EQ(dlg.selectedday->text(), QString::number(QDate::currentDate().day()));
        // As shown: each word of the column heading stands over its own list, and the weekday
        // box shows its whole text.
        dlg.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        const std::pair<const char*, QListWidget*> columns[] = {
            {"Text1Day", dlg.daylist}, {"Text1Month", dlg.monthlist}, {"Text1Year", dlg.yearlist}};
        for (const auto& [name, list] : columns) {
            auto* heading = dlg.findChild<QLabel*>(QLatin1String(name));
            EXPECT_NE(heading, nullptr) << name;
            if (!heading)
                continue;
            const int left = list->mapTo(&dlg, QPoint(0, 0)).x();
            const int x = heading->mapTo(&dlg, QPoint(0, 0)).x();
            EXPECT_GE(x, left) << name;
            EXPECT_LE(x + heading->fontMetrics().horizontalAdvance(heading->text()), left + list->width()) << name;
        }
        EXPECT_LE(dlg.Predictedday->fontMetrics().horizontalAdvance(QStringLiteral("(Wednesday)")),
                  dlg.Predictedday->width() - 8);
        auto pick = [](QListWidget* list, int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        };
        // 31 April: no date, the weekday box is emptied and the window stays, saying why.
        messages.clear();
        pick(dlg.daylist, 30);
        pick(dlg.monthlist, 3);
        pick(dlg.yearlist, 0);
        EXPECT_TRUE(dlg.Predictedday->text().isEmpty());
        QTest::mouseClick(dlg.date1ok, Qt::LeftButton);
        ++attempts;
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(messages, QStringList{QStringLiteral("Day \"31\": April %1 has 30 days").arg(QDate::currentDate().year())});
        // Typed, box by box: each refusal names the box that is wrong.
        const struct {
            const char *day, *month, *year, *said;
        } typed[] = {
            {"31", "February", "2027", "Day \"31\": February 2027 has 28 days"},
            {"29", "Feb", "2027", "Day \"29\": February 2027 has 28 days"},
            {"32", "March", "2027", "Day \"32\": the day must be a number from 1 to 31"},
            {"12", "Marsh", "2027", "Month \"Marsh\": the month must be a month's name or its number from 1 to 12"},
            {"12", "March", "", "Year \"\": the year must be a number from 1901 to 2099"},
        };
        for (const auto& t : typed) {
            messages.clear();
            test::retype(dlg.selectedday, QLatin1String(t.day));
            test::retype(dlg.selectedmonth, QLatin1String(t.month));
            test::retype(dlg.selectedyear, QLatin1String(t.year));
            QTest::mouseClick(dlg.date1ok, Qt::LeftButton);
            EXPECT_TRUE(dlg.isVisible()) << t.said;
            EXPECT_TRUE(dlg.Predictedday->text().isEmpty()) << t.said;
            EXPECT_EQ(messages, QStringList{QLatin1String(t.said)});
        }
        messages.clear();
        // 15 August of the year after this one.
        pick(dlg.daylist, 14);
        pick(dlg.monthlist, 7);
        pick(dlg.yearlist, 1);
        EXPECT_FALSE(dlg.Predictedday->text().isEmpty());
        QTest::mouseClick(dlg.date1ok, Qt::LeftButton);
        return dlg.result();
    };
    w->action(QStringLiteral("mnutidedate"))->trigger();
    EXPECT_EQ(attempts, 1);
    const QDate chosen(QDate::currentDate().year() + 1, 8, 15);
    EXPECT_EQ(tide.TideDate, chosen);
    EXPECT_EQ(w->tidedatebox->text(), QStringLiteral("Date   :  15   August  %1   (%2)")
                                          .arg(chosen.year())
                                          .arg(QLocale().dayName(chosen.dayOfWeek())));
    EXPECT_FALSE(w->monthspredictions->isVisible());
    EXPECT_FALSE(tide.monthCalculated());
}

TEST_F(TideWindow, DisplayOptions)
{
    auto w = open();
    struct Case {
        QLocale locale;
        const char* draught; // typed; null keeps what the box shows
        float stored;
        bool refused = false; // with a message naming the box; nothing stored
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "1.2", 1.2f},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "1.2m", 0.5f, true},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "", 0.5f, true},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "-1", 0.5f, true},
        {QLocale(QLocale::German, QLocale::Germany), nullptr, 0.5f}, // "0,5" untouched stays 0.5
        {QLocale(QLocale::German, QLocale::Germany), "1,5", 1.5f},
    };
    // The window's footer: the heights line, then the time basis the options chose.
    const auto footer = [](bool summer) {
        return QStringLiteral("Heights in Metres, all data are derived and should therefore be considered as "
                              "approximate\r\n")
               + (summer ? QStringLiteral(" Times shown are with Summer Time correction")
                         : QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION"));
    };
    EXPECT_EQ(w->disclaimer->text().toStdString(), footer(false).toStdString());
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        Config.Draught = 0.5f;
        ASSERT_TRUE(WriteConfig());
        w->runDialog = [&](QDialog& d) {
            auto& dlg = static_cast<FrmTideOptions&>(d);
            // A new settings file: option 2, which the window keeps hidden, so none shows chosen.
            EXPECT_FALSE(dlg.Option1->isChecked() || dlg.Option3->isChecked());
            if (c.draught) {
                dlg.draughttext->clear();
                QTest::keyClicks(dlg.draughttext, QLatin1String(c.draught));
            }
            dlg.optDaylightSavings->setChecked(true);
            QTest::mouseClick(dlg.optionsok, Qt::LeftButton);
            return dlg.result();
        };
        w->action(QStringLiteral("mnuoutputoptions"))->trigger();
        ConfigRecord saved;
        ASSERT_TRUE(readConfigFile(ConfigFilePath(), saved));
        EXPECT_FLOAT_EQ(saved.Draught, c.stored) << (c.draught ? c.draught : "untouched");
        if (c.refused) {
            ASSERT_FALSE(messages.isEmpty());
            // An emptied box is named alone, a typed text quoted.
            const QString box = QLatin1String(c.draught).isEmpty()
                                    ? QStringLiteral("Vessel Draft")
                                    : QStringLiteral("Vessel Draft \"%1\"").arg(QLatin1String(c.draught));
            EXPECT_TRUE(messages.last().startsWith(box + QStringLiteral(": the vessel draft must be a number")))
                << messages.last().toStdString();
            EXPECT_EQ(saved.PCClockSummerTime, 0);
            continue;
        }
        EXPECT_EQ(saved.PCClockSummerTime, -1);
        EXPECT_EQ(saved.TideDisplayOption, 2);
        EXPECT_EQ(w->disclaimer->text().toStdString(), footer(true).toStdString());
        Config.PCClockSummerTime = 0;
        Config.TideDisplayOption = 2;
    }
    // Option 3 draws the second curve; Cancel writes nothing and leaves the day shown.
    w->runDialog = [](QDialog& d) {
        auto& dlg = static_cast<FrmTideOptions&>(d);
        dlg.Option3->setChecked(true);
        QTest::mouseClick(dlg.optionsok, Qt::LeftButton);
        return dlg.result();
    };
    w->action(QStringLiteral("mnuoutputoptions"))->trigger();
    EXPECT_TRUE(tide.showsClearanceCurve());
    QTest::mouseClick(w->Nextday, Qt::LeftButton);
    w->runDialog = [](QDialog& d) {
        QTest::mouseClick(static_cast<FrmTideOptions&>(d).Command1, Qt::LeftButton);
        return d.result();
    };
    w->action(QStringLiteral("mnuoutputoptions"))->trigger();
    EXPECT_EQ(tide.TideDate, QDate(2024, 7, 6));
    EXPECT_TRUE(tide.showsClearanceCurve());
}

// The display options left without O.K., however they are left, change nothing in the tide
// window: the day stepped to stays, with its tides. O.K. sets the window up afresh on the
// working date.
TEST_F(TideWindow, DisplayOptionsLeftWithoutOkKeepTheDayShown)
{
    auto w = open();
    const std::pair<const char*, std::function<void(FrmTideOptions&)>> ways[] = {
        {"Cancel", [](FrmTideOptions& d) { QTest::mouseClick(d.Command1, Qt::LeftButton); }},
        {"Esc", [](FrmTideOptions& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }},
        {"close box", [](FrmTideOptions& d) { d.close(); }},
    };
    QTest::mouseClick(w->Nextday, Qt::LeftButton);
    ASSERT_EQ(tide.TideDate, QDate(2024, 7, 6));
    const QString dateLine = w->tidedatebox->text();
    const QString tides = w->daystide1->text();
    const QByteArray settings = test::readFile(ConfigFilePath());
    for (const auto& way : ways) {
        const char* name = way.first;
        const auto& leave = way.second;
        bool shown = false;
        w->runDialog = [&](QDialog& d) {
            auto& dlg = static_cast<FrmTideOptions&>(d);
            d.show();
            shown = QTest::qWaitForWindowExposed(&d);
            // A new settings file holds option 2: its button, which the window keeps hidden,
            // is the one chosen.
            EXPECT_TRUE(dlg.Option2->isChecked());
            EXPECT_FALSE(dlg.Option2->isVisible());
            leave(dlg);
            EXPECT_FALSE(d.isVisible()) << name;
            return d.result();
        };
        w->action(QStringLiteral("mnuoutputoptions"))->trigger();
        EXPECT_TRUE(shown) << name;
        EXPECT_EQ(tide.TideDate, QDate(2024, 7, 6)) << name;
        EXPECT_EQ(w->tidedatebox->text(), dateLine) << name;
        EXPECT_EQ(w->daystide1->text(), tides) << name;
        EXPECT_EQ(test::readFile(ConfigFilePath()), settings) << name;
    }
    w->runDialog = [](QDialog& d) {
        QTest::mouseClick(static_cast<FrmTideOptions&>(d).optionsok, Qt::LeftButton);
        return d.result();
    };
    w->action(QStringLiteral("mnuoutputoptions"))->trigger();
    EXPECT_EQ(tide.TideDate, QDate(2024, 7, 5));
}

TEST_F(TideWindow, SunAndMoonMonth)
{
    auto w = open(QDate(2024, 6, 21));
    bool resultsShown = false;
    w->runDialog = [&](QDialog& d) {
        // Neither window has a close box (nor minimise or maximise buttons): each closes by
        // its own buttons.
        EXPECT_FALSE(d.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint))
            << d.objectName().toStdString();
        EXPECT_TRUE(d.windowFlags() & Qt::WindowTitleHint);
        if (auto* entry = qobject_cast<Frmsunrise*>(&d)) {
            EXPECT_EQ(entry->port->text(), QStringLiteral("Dover"));
            EXPECT_EQ(entry->latitude->text(), QStringLiteral("51.06.86N"));
            entry->latitude->selectAll();
            QTest::keyClicks(entry->latitude, QStringLiteral("51.30.00nx"));
            EXPECT_EQ(entry->latitude->text(), QStringLiteral("51.30.00N"));
            EXPECT_EQ(entry->port->text(), QStringLiteral("User entry"));
            entry->longitude->selectAll();
            QTest::keyClicks(entry->longitude, QStringLiteral("000.00.00e"));
            QTest::mouseClick(entry->ok, Qt::LeftButton);
            return entry->result();
        }
        auto& r = static_cast<Frmriseresults&>(d);
        resultsShown = true;
        EXPECT_FALSE(w->Nextday->isVisible());
        EXPECT_EQ(r.risedate->text(), QStringLiteral(" 21 Jun 2024"));
        EXPECT_EQ(r.risetime->text(), QStringLiteral("03:43"));
        EXPECT_EQ(r.settime->text(), QStringLiteral("20:21"));
        EXPECT_EQ(r.civildawn->text() + r.civildusk->text(), QStringLiteral("02:5521:09"));
        EXPECT_EQ(r.nautdawn->text() + r.nautdusk->text(), QStringLiteral("01:4022:23"));
        EXPECT_EQ(r.daylighthours->text(), QStringLiteral("16:38"));
        EXPECT_EQ(r.twilighthours->text(), QStringLiteral("(18:14"));
        EXPECT_TRUE(r.Label2->text().contains(QStringLiteral("FULL MOON")));
        r.VScroll1->setValue(0);
        EXPECT_EQ(r.risedate->text(), QStringLiteral(" 1 Jun 2024"));
        r.VScroll1->setValue(32767);
        EXPECT_EQ(r.risedate->text(), QStringLiteral(" 30 Jun 2024"));
        QTest::mouseClick(r.cancel, Qt::LeftButton);
        return r.result();
    };
    w->action(QStringLiteral("mnusunrise"))->trigger();
    EXPECT_TRUE(resultsShown);
    EXPECT_TRUE(w->Nextday->isVisible());
    EXPECT_EQ(tide.sunMonth().SunPortCaption, QStringLiteral("User entry"));

    QString chosen = folders.root() + QStringLiteral("/sun.txt");
    w->chooseSaveFile = [&](const QString&, const QString&, const QString&) { return chosen; };
    w->action(QStringLiteral("mnusavesun"))->trigger();
    const QByteArray file = test::readFile(chosen);
    EXPECT_TRUE(file.startsWith("\tUser entry\t51.30.00N\t000.00.00E\r\n"));
    EXPECT_TRUE(file.contains("\t 21 Jun 2024\t03:43\t20:21\t02:55\t21:09\t01:40\t22:23\r\n"));

    const QString printed = printToPdf(*w, "mnusunprint");
    EXPECT_TRUE(printed.contains(QStringLiteral("User entry")));
    EXPECT_TRUE(printed.contains(QStringLiteral("21 Jun 2024")));
    EXPECT_TRUE(printed.contains(QStringLiteral("NEW MOON")));
    EXPECT_TRUE(printed.contains(QStringLiteral("WITHOUT SUMMER TIME CORRECTION")));

    // A new date empties the month of sun times: print and save refuse.
    w->runDialog = [](QDialog& d) {
        QTest::mouseClick(static_cast<FrmTidesTimeDate&>(d).datecancel, Qt::LeftButton);
        return d.result();
    };
    tide.takeEnteredDate(QDate(), QString());
    w->action(QStringLiteral("mnusavesun"))->trigger();
    EXPECT_EQ(messages.last(), QStringLiteral("Calculate a months suntimes\rbefore choosing this option"));
    w->action(QStringLiteral("mnusunprint"))->trigger();
    EXPECT_EQ(messages.last(), QStringLiteral("Calculate suntimes\rbefore choosing this option"));
}

// However the person changes the position in the sun window, it is theirs: the label over it
// reads "User entry", and so do the month file and the printout headed by it. Where the way
// leaves a position the sun times take, Calculate heads the month with it.
TEST_F(TideWindow, EveryWayOfChangingTheSunPositionMakesItAUserEntry)
{
    const auto menuAction = [](QLineEdit* box, const char* name) {
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        for (QAction* a : menu->actions())
            if (a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == QLatin1String(name) && a->isEnabled()) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "the box's menu has no enabled " << name;
    };
    const auto drop = [](QLineEdit* box, const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPointF at = box->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &dropped);
    };
    const QString other = QStringLiteral("52.00.00N");
    const QString otherLongitude = QStringLiteral("002.00.00E");
    struct Row {
        const char* name;
        std::function<void(Frmsunrise&)> change; // the position changed one way, the box holding the focus
        bool calculates;                         // the text left is a position Calculate takes
        QLineEdit* Frmsunrise::*box = &Frmsunrise::latitude; // the box changed
    } rows[] = {
        {"typed", [&](Frmsunrise& e) { e.latitude->selectAll(); QTest::keyClicks(e.latitude, other); }, true},
        {"pasted by Ctrl+V",
         [&](Frmsunrise& e) {
             QApplication::clipboard()->setText(other);
             e.latitude->selectAll();
             QTest::keyClick(e.latitude, Qt::Key_V, Qt::ControlModifier);
         },
         true},
        {"pasted by Shift+Insert",
         [&](Frmsunrise& e) {
             QApplication::clipboard()->setText(other);
             e.latitude->selectAll();
             QTest::keyClick(e.latitude, Qt::Key_Insert, Qt::ShiftModifier);
         },
         true},
        {"pasted from the box's menu",
         [&](Frmsunrise& e) {
             QApplication::clipboard()->setText(other);
             e.latitude->selectAll();
             menuAction(e.latitude, "Paste");
         },
         true},
        // The longitude box is the person's as much as the latitude box.
        {"longitude pasted by Ctrl+V",
         [&](Frmsunrise& e) {
             QApplication::clipboard()->setText(otherLongitude);
             e.longitude->selectAll();
             QTest::keyClick(e.longitude, Qt::Key_V, Qt::ControlModifier);
         },
         true, &Frmsunrise::longitude},
        {"longitude pasted by Shift+Insert",
         [&](Frmsunrise& e) {
             QApplication::clipboard()->setText(otherLongitude);
             e.longitude->selectAll();
             QTest::keyClick(e.longitude, Qt::Key_Insert, Qt::ShiftModifier);
         },
         true, &Frmsunrise::longitude},
        {"longitude pasted from the box's menu",
         [&](Frmsunrise& e) {
             QApplication::clipboard()->setText(otherLongitude);
             e.longitude->selectAll();
             menuAction(e.longitude, "Paste");
         },
         true, &Frmsunrise::longitude},
        {"longitude cut by Ctrl+X",
         [&](Frmsunrise& e) { e.longitude->setSelection(0, 2); QTest::keyClick(e.longitude, Qt::Key_X, Qt::ControlModifier); },
         false, &Frmsunrise::longitude},
        {"longitude cut from the box's menu",
         [&](Frmsunrise& e) { e.longitude->setSelection(0, 2); menuAction(e.longitude, "Cut"); }, false,
         &Frmsunrise::longitude},
        {"cut by Ctrl+X", [&](Frmsunrise& e) { e.latitude->setSelection(0, 2); QTest::keyClick(e.latitude, Qt::Key_X, Qt::ControlModifier); }, false},
        {"cut from the box's menu", [&](Frmsunrise& e) { e.latitude->setSelection(0, 2); menuAction(e.latitude, "Cut"); }, false},
        {"deleted by the Delete key", [&](Frmsunrise& e) { e.latitude->setCursorPosition(0); QTest::keyClick(e.latitude, Qt::Key_Delete); }, false},
        {"deleted from the box's menu", [&](Frmsunrise& e) { e.latitude->setSelection(0, 2); menuAction(e.latitude, "Delete"); }, false},
        {"Backspace", [&](Frmsunrise& e) { e.latitude->end(false); QTest::keyClick(e.latitude, Qt::Key_Backspace); }, false},
        {"dropped into the box",
         [&](Frmsunrise& e) {
             e.latitude->setCursorPosition(0);
             drop(e.latitude, QStringLiteral("5"));
         },
         false},
        // The label is put back by the test after the typing, so the undo alone is seen.
        {"undone by Ctrl+Z",
         [&](Frmsunrise& e) {
             e.latitude->selectAll();
             QTest::keyClicks(e.latitude, other);
             e.port->setText(QStringLiteral("Dover"));
             QTest::keyClick(e.latitude, Qt::Key_Z, Qt::ControlModifier);
             ASSERT_NE(e.latitude->text(), other);
         },
         true},
        {"undone from the box's menu",
         [&](Frmsunrise& e) {
             e.latitude->selectAll();
             QTest::keyClicks(e.latitude, other);
             e.port->setText(QStringLiteral("Dover"));
             menuAction(e.latitude, "Undo");
             ASSERT_NE(e.latitude->text(), other);
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tide.clearSunMonth();
        auto w = open(QDate(2024, 6, 21));
        QString typed;
        w->runDialog = [&](QDialog& d) {
            if (auto* entry = qobject_cast<Frmsunrise*>(&d)) {
                EXPECT_EQ(entry->port->text(), QStringLiteral("Dover"));
                entry->activateWindow();
                (entry->*row.box)->setFocus();
                row.change(*entry);
                EXPECT_EQ(entry->port->text(), QStringLiteral("User entry"));
                typed = (entry->*row.box)->text();
                QTest::mouseClick(row.calculates ? entry->ok : entry->cancel, Qt::LeftButton);
                return entry->result();
            }
            auto& r = static_cast<Frmriseresults&>(d);
            QTest::mouseClick(r.cancel, Qt::LeftButton);
            return r.result();
        };
        w->action(QStringLiteral("mnusunrise"))->trigger();
        if (!row.calculates)
            continue;
        EXPECT_EQ(tide.sunMonth().SunPortCaption, QStringLiteral("User entry"));
        EXPECT_EQ(row.box == &Frmsunrise::latitude ? tide.sunMonth().SunLatitudeText : tide.sunMonth().SunLongitudeText, typed);
    }
}

// The notices under the sun and moon month go whole to the next page when they do not fit below
// the moon's phases, measured as they print: wrapped on paper too narrow for their lines. The
// paper is made just long enough for the notices as three lines and too short for them wrapped,
// the band where a fit measured without the wrapping would start them on the page and run their
// last lines on to the next.
TEST_F(TideWindow, SunMonthNoticesMovedOnWholeWhereOnlyTheirWrappedLinesRunPastTheFoot)
{
    auto w = open(QDate(2024, 6, 21));
    w->runDialog = [](QDialog& d) {
        if (auto* entry = qobject_cast<Frmsunrise*>(&d)) {
            QTest::mouseClick(entry->ok, Qt::LeftButton);
            return entry->result();
        }
        QTest::mouseClick(static_cast<Frmriseresults&>(d).cancel, Qt::LeftButton);
        return d.result();
    };
    w->action(QStringLiteral("mnusunrise"))->trigger();
    const QStringList foot{QStringLiteral("All data are derived"), QStringLiteral("Times from midnight"),
                           QStringLiteral("almanac.")};
    const double width = QPageSize(QPageSize::A5).size(QPageSize::Point).width();
    auto paper = [&](double height) {
        return QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
    };
    auto printOn = [&](double height, const QString& name) {
        const QString pdf = folders.root() + QLatin1Char('/') + name;
        printing::setChosenPaper(paper(height));
        printing::setPrintToFile(pdf);
        answer = true;
        w->action(QStringLiteral("mnusunprint"))->trigger();
        printing::setChosenPaper(QPageSize());
        return pdf;
    };

    // On long paper: where the notices start and how many lines they take wrapped.
    const std::vector<test::PrintedLine> tall = test::printedLines(printOn(2000, QStringLiteral("tall.pdf")));
    const auto first = std::find_if(tall.begin(), tall.end(), [&](const auto& l) { return l.text.contains(foot[0]); });
    ASSERT_NE(first, tall.end());
    ASSERT_EQ(tall.back().page, 1);
    ASSERT_TRUE(tall.back().text.contains(foot.last())) << tall.back().text.toStdString();
    const int wrappedLines = int(tall.end() - first);
    ASSERT_GE(wrappedLines, int(foot.size()) + 2) << "the notices do not wrap on this paper";
    const double pitch = std::next(first)->y - first->y;

    // Paper whose printable area ends half a line below three lines of notices.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(paper(2000));
    printing::keepInsidePaperEdges(printer);
    const double bottomMargin = 2000 - printer.pageRect(QPrinter::Point).bottom();
    const double height = first->y + (foot.size() + 0.5) * pitch + bottomMargin;
    const QString pdf = printOn(height, QStringLiteral("band.pdf"));
    test::PrintoutShape shape;
    shape.footer = foot;
    const QStringList faults = test::printoutLayoutFaults(pdf, shape);
    EXPECT_TRUE(faults.isEmpty()) << "on paper " << height << " pt long:\n  " << faults.join("\n  ").toStdString();
    const std::vector<test::PrintedLine> lines = test::printedLines(pdf);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().page, 2);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(TideWindow, PrintedPages)
{
    auto w = open();
    // Declining prints nothing.
    const QString declined = folders.root() + QStringLiteral("/declined.pdf");
    printing::setPrintToFile(declined);
    answer = false;
    w->action(QStringLiteral("mnudayprint"))->trigger();
    EXPECT_FALSE(QFile::exists(declined));
    EXPECT_EQ(questions.value(0), QStringLiteral("Print curve?"));

    const QString curve = printToPdf(*w, "mnudayprint");
    EXPECT_TRUE(curve.contains(QRegularExpression(QStringLiteral("Port\\s+: Dover")))) << qPrintable(curve);
    EXPECT_TRUE(curve.contains(QStringLiteral("Metres")));
    EXPECT_TRUE(curve.contains(QStringLiteral("12:00")));
    EXPECT_TRUE(curve.contains(QStringLiteral("Heights shown in Metres")));
    EXPECT_TRUE(curve.contains(QStringLiteral("All data are derived and should therefore be considered as approximate")));
    {
        // The foot closes the page: the source notices, an empty line, the closing notice.
        QStringList lines;
        for (const QString& line : curve.split(QLatin1Char('\n')))
            // pdftotext gives the "fi" ligature the font draws as one character.
            lines << QString(line).remove(QLatin1Char('\f')).replace(QChar(0xFB01), QStringLiteral("fi")).trimmed();
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        const qsizetype notice = lines.lastIndexOf(tideNoticeLines().last());
        ASSERT_GT(notice, 0) << qPrintable(curve);
        ASSERT_EQ(lines.last(), tideClosingNotice()) << qPrintable(curve);
        EXPECT_GE(lines.size() - 1 - notice, 2) << "no empty line before the closing notice";
        for (qsizetype i = notice + 1; i < lines.size() - 1; ++i)
            EXPECT_TRUE(lines[i].isEmpty()) << qPrintable(lines[i]);
    }

    const QString hourly = printToPdf(*w, "mnuhrprint");
    EXPECT_TRUE(hourly.contains(QStringLiteral("Time Height")));
    EXPECT_TRUE(hourly.contains(QStringLiteral("00:00")));
    EXPECT_TRUE(hourly.contains(QStringLiteral("23:50")));
    EXPECT_TRUE(hourly.contains(QStringLiteral("Heights shown in Metres to Chart Datum.")));

    answer = true;
    w->action(QStringLiteral("mnumonthprint"))->trigger();
    EXPECT_EQ(messages.last(), QStringLiteral("Calculate a months tides\rbefore choosing this option"));
    w->action(QStringLiteral("mnumonth"))->trigger();
    const QString month = printToPdf(*w, "mnumonthprint");
    EXPECT_TRUE(month.contains(QStringLiteral("Months Predictions")));
    EXPECT_TRUE(month.contains(QStringLiteral("1 Jul (Mon)")));
    EXPECT_TRUE(month.contains(QStringLiteral("31 Jul (Wed)")));
}

// The printed curve's metre figures down the side of its frame are the scale's figures, every
// one of them, the top one included, from the top down, one to each line of the scale (evenly
// spaced), on days that stay above datum and on days that go below it (the scale raised).
TEST_F(TideWindow, PrintedCurveNumbersEveryLineOfItsScale)
{
    struct Row {
        int port; // of UK.hc
        QDate day;
    } rows[] = {
        {76, QDate(2024, 7, 5)},
        {76, QDate(2024, 3, 10)},
        {41, QDate(2026, 12, 14)},
        {1, QDate(2025, 9, 18)},
        {37, QDate(2025, 3, 30)}, // Devonport at springs: the low water below datum
        {51, QDate(2025, 3, 30)}, // Liverpool at springs: below datum, and a top of two figures
    };
    static const QRegularExpression figure(QStringLiteral("^-?\\d+$"));
    bool belowDatum = false;
    for (const Row& row : rows) {
        FrmCorvaneTides w(&tide, row.day, row.port);
        w.show();
        const PrintedCurveScale scale = printedCurveScale(tide.DayCurve, tide.DayCurvePointCount);
        belowDatum |= scale.shift > 0;
        SCOPED_TRACE(w.portbox->text().toStdString() + " " + row.day.toString(Qt::ISODate).toStdString() + " top "
                     + std::to_string(scale.top) + " shift " + std::to_string(scale.shift));
        const QString pdf = folders.root() + QStringLiteral("/curve-%1.pdf").arg(row.port);
        printing::setPrintToFile(pdf);
        answer = true;
        w.action(QStringLiteral("mnudayprint"))->trigger();
        const std::vector<test::PrintedSheet> sheets = test::printedSheets(pdf);
        ASSERT_FALSE(sheets.empty());
        // The hours under the frame: the figures stand above them, left of the first.
        const auto& words = sheets[0].words;
        const auto hours = std::find_if(words.begin(), words.end(), [](const auto& x) { return x.text == "03:00"; });
        ASSERT_NE(hours, words.end());
        std::vector<test::PrintedSheet::Word> figures;
        for (const auto& word : words)
            if (word.yMin < hours->yMin && word.xMax < hours->xMin && figure.match(word.text).hasMatch())
                figures.push_back(word);
        std::sort(figures.begin(), figures.end(), [](const auto& a, const auto& b) { return a.yMin < b.yMin; });
        QStringList printed, expected;
        for (const auto& f : figures)
            printed << f.text;
        for (int v = scale.top; v >= 0; --v)
            expected << QString::number(v - scale.shift);
        EXPECT_EQ(printed, expected);
        for (size_t i = 2; i < figures.size(); ++i)
            EXPECT_NEAR(figures[i].yMin - figures[i - 1].yMin, figures[1].yMin - figures[0].yMin, 1.0) << figures[i].text.toStdString();
    }
    EXPECT_TRUE(belowDatum) << "no row's day goes below datum";
}

TEST_F(TideWindow, ConstituentView)
{
    auto w = open();
    EXPECT_FALSE(w->mnuAdvanced->menuAction()->isVisible());
    EXPECT_FALSE(w->constituentPanel->isVisible());
    w->action(QStringLiteral("mnuLayersShow"))->trigger();
    EXPECT_TRUE(w->mnuLayersShow->isChecked());
    EXPECT_TRUE(w->constituentPanel->isVisible());
    EXPECT_EQ(tide.TideGraphBottom, -2.0);
    EXPECT_EQ(w->tidedatebox->text(), QStringLiteral("Date   : 5 Jul 2024 (Friday)"));
    EXPECT_EQ(w->Picture1->palette().color(QPalette::Window), QColor(192, 192, 192));
    // A day step in the view writes the view's date: one blank before the year.
    QTest::mouseClick(w->Nextday, Qt::LeftButton);
    EXPECT_EQ(w->tidedatebox->text(), QStringLiteral("Date   : 6 Jul 2024 (Saturday)"));
    QTest::mouseClick(w->Previousday, Qt::LeftButton);
    EXPECT_EQ(w->tidedatebox->text(), QStringLiteral("Date   : 5 Jul 2024 (Friday)"));

    w->lblrate->setText(QStringLiteral("kept"));
    const QPoint at(w->Picture1->width() / 3, 10);
    QTest::mouseMove(w->Picture1, at);
    const CurveSample s = tide.sampleAt(w->Picture1->view().hoursAt(at.x()));
    EXPECT_EQ(w->lblHtZ0->text(), numtext::singleLocaleText(tide.TideMeanLevel));
    EXPECT_EQ(w->lblHtM2->text(), numtext::formatLocale(tide.LayerCurves[LayerM2][2][s.i], QStringLiteral("0.00")));
    double sum = tide.TideMeanLevel;
    for (int l : {LayerM2, LayerS2, LayerK1, LayerO1, LayerF4, LayerF6})
        sum += tide.LayerCurves[size_t(l)][2][s.i];
    EXPECT_EQ(w->lblSumHt->text(), numtext::formatLocale(sum, QStringLiteral("0.00")));
    EXPECT_EQ(w->hiteval->text(), w->lblSumHt->text());
    EXPECT_EQ(w->lblrate->text(), QStringLiteral("kept")); // the rate is not shown in this view
    // The terms add up to the day's height.
    EXPECT_NEAR(sum, tide.DayCurve[2][s.i], 0.01);

    // Unticking a term takes it off the graph.
    auto* m2 = w->constituentPanel->findChild<QCheckBox*>(QStringLiteral("chkM2"));
    ASSERT_NE(m2, nullptr);
    m2->click();
    EXPECT_FALSE(w->Picture1->ticks.shown[LayerM2]);

    // The month calculation leaves the view; the day step's own date comes back.
    w->action(QStringLiteral("mnumonth"))->trigger();
    EXPECT_FALSE(w->mnuLayersShow->isChecked());
    EXPECT_FALSE(w->constituentPanel->isVisible());
    EXPECT_EQ(tide.TideLayersShown, 0);
    EXPECT_GE(tide.TideGraphBottom, -1.0);
    QTest::mouseClick(w->Nextday, Qt::LeftButton);
    EXPECT_EQ(w->tidedatebox->text(), QStringLiteral("Date   : 6 Jul  2024 (Saturday)"));
}

// What the mouse and the graph's keys showed belongs to the day they pointed at. Each way of
// changing the day shown, with the constituent view on, the mouse over 14:00 and the Down key
// a step on: the new day's readouts stand at the window's time, the terms' contributions and
// their sum are emptied until the mouse moves over the new day, and the keys step on from the
// window's time, not from where the mouse or the keys were on the old day.
TEST_F(TideWindow, AChangeOfDayTakesTheMousesReadoutsWithIt)
{
    const auto pickRow = [](QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    const struct {
        const char* way;
        std::function<void(FrmCorvaneTides&)> change;
    } ways[] = {
        {"Next day", [](FrmCorvaneTides& w) { QTest::mouseClick(w.Nextday, Qt::LeftButton); }},
        {"Prev day", [](FrmCorvaneTides& w) { QTest::mouseClick(w.Previousday, Qt::LeftButton); }},
        {"Select Date",
         [&](FrmCorvaneTides& w) {
             w.runDialog = [&](QDialog& d) {
                 auto& dlg = static_cast<FrmTidesTimeDate&>(d);
                 test::retype(dlg.selectedday, QStringLiteral("20"));
                 test::retype(dlg.selectedmonth, QStringLiteral("August"));
                 test::retype(dlg.selectedyear, QStringLiteral("2024"));
                 QTest::mouseClick(dlg.date1ok, Qt::LeftButton);
                 return dlg.result();
             };
             w.action(QStringLiteral("mnutidedate"))->trigger();
         }},
        {"Port by Name",
         [&](FrmCorvaneTides& w) {
             w.runDialog = [&](QDialog& d) {
                 auto& port = static_cast<FrmPortName&>(d);
                 pickRow(port.portlist2, 4);
                 QTest::mouseClick(port.portconfigok, Qt::LeftButton);
                 return port.result();
             };
             w.action(QStringLiteral("mnuPortList"))->trigger();
         }},
        {"Sea Area",
         [&](FrmCorvaneTides& w) {
             w.runDialog = [&](QDialog& d) {
                 if (auto* area = qobject_cast<FrmTidesSeaArea*>(&d)) {
                     const auto found = area->FileList->findItems(QStringLiteral("UK.hc"), Qt::MatchFixedString);
                     if (!found.isEmpty())
                         pickRow(area->FileList, area->FileList->row(found.first()));
                     QTest::mouseClick(area->cmdOk, Qt::LeftButton);
                 } else if (auto* port = qobject_cast<FrmPortName*>(&d)) {
                     pickRow(port->portlist2, 6);
                     QTest::mouseClick(port->portconfigok, Qt::LeftButton);
                 }
                 return d.result();
             };
             w.action(QStringLiteral("mnuArea"))->trigger();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        auto w = open();
        w->action(QStringLiteral("mnuLayersShow"))->trigger();
        pointAt(w->Picture1, 14.0);
        ASSERT_EQ(w->timeval->text(), QStringLiteral("14:00"));
        ASSERT_FALSE(w->lblSumHt->text().isEmpty());
        QTest::keyClick(w->Picture1, Qt::Key_Down);
        ASSERT_EQ(w->timeval->text(), QStringLiteral("14:10"));
        const QString before = w->tidedatebox->text() + w->portbox->text();

        way.change(*w);
        EXPECT_NE(w->tidedatebox->text() + w->portbox->text(), before) << "the day shown did not change";
        ASSERT_TRUE(tide.dayPredicted);
        EXPECT_EQ(tide.TideLayersShown, 1);
        for (QLabel* term : {w->lblHtZ0, w->lblHtM2, w->lblHtS2, w->lblHtK1, w->lblHtO1, w->lblHtf4, w->lblHtf6, w->lblSumHt})
            EXPECT_EQ(term->text(), QString()) << term->objectName().toStdString();
        const CurveSample now = tide.sampleAt(tide.TideTime);
        EXPECT_EQ(w->timeval->text(), TideHoursToHHMM(tide.DayCurve[1][now.i]));
        EXPECT_EQ(w->hiteval->text(), readoutHeightText(now.height));
        EXPECT_DOUBLE_EQ(w->Picture1->cursorHours(), tide.TideTime);

        // A step on from the window's time.
        const int step = int(std::lround(tide.TideTime * 6)) + 1;
        QTest::keyClick(w->Picture1, Qt::Key_Down);
        EXPECT_EQ(w->timeval->text(), QTime(0, 0).addSecs(step * 600).toString(QStringLiteral("HH:mm")));
        EXPECT_FALSE(w->lblSumHt->text().isEmpty()) << "the keys fill the terms as the mouse does";
    }
}

// A day predicted while the constituent view is on has the sun lines and the cursor drawn over
// the terms until the graph is drawn again: the mouse's line or a term ticked takes them off.
// Switching the view on draws the cursor only.
TEST_F(TideWindow, SunLinesOverTheConstituentView)
{
    auto w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const auto grey = [&] {
        // The middle of the sunrise line's first dash, at the top of the graph.
        const TideGraphView v = w->Picture1->view();
        const QPoint at = v.toDevice(tide.SunriseTime, v.top - 0.5 * (v.top - v.bottom) / 50).toPoint();
        return w->Picture1->grab().toImage().pixelColor(at) == QColor(128, 128, 128);
    };
    EXPECT_TRUE(grey());   // the day graph has them as its own
    w->action(QStringLiteral("mnuLayersShow"))->trigger();
    EXPECT_FALSE(w->Picture1->sunLinesOverLayers());
    EXPECT_FALSE(grey());
    EXPECT_DOUBLE_EQ(w->Picture1->cursorHours(), tide.TideTime);

    QTest::mouseClick(w->Nextday, Qt::LeftButton);
    EXPECT_TRUE(w->Picture1->sunLinesOverLayers());
    EXPECT_TRUE(grey());
    EXPECT_DOUBLE_EQ(w->Picture1->cursorHours(), tide.TideTime);
    // The diamond window's month tides move the cursor and leave the sun lines.
    w->setTideTime(15.5);
    EXPECT_TRUE(grey());
    QTest::mouseMove(w->Picture1, QPoint(w->Picture1->width() / 2, w->Picture1->height() / 2));
    EXPECT_FALSE(grey());
    EXPECT_NEAR(w->Picture1->cursorHours(), 12.0, 0.2);

    QTest::mouseClick(w->Previousday, Qt::LeftButton);
    EXPECT_TRUE(grey());
    w->constituentPanel->findChild<QCheckBox*>(QStringLiteral("chkS2"))->click();
    EXPECT_FALSE(grey());
    EXPECT_LT(w->Picture1->cursorHours(), 0);   // back with the next mouse move
}

// The month list stands from the date line down to half a "Next day" button below the graph's
// foot, at any size of the window.
TEST_F(TideWindow, MonthListReachesHalfAButtonBelowTheGraph)
{
    auto w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_FALSE(w->monthspredictions->isVisible());
    w->action(QStringLiteral("mnumonth"))->trigger();
    for (QSize size : {QSize(), QSize(900, 640)}) {
        if (size.isValid())
            w->resize(size);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        SCOPED_TRACE(w->size().width());
        ASSERT_TRUE(w->monthspredictions->isVisible());
        const QRect list(w->monthspredictions->mapTo(w.get(), QPoint(0, 0)), w->monthspredictions->size());
        const QRect graph(w->Picture1->mapTo(w.get(), QPoint(0, 0)), w->Picture1->size());
        EXPECT_EQ(list.top(), w->tidedatebox->mapTo(w.get(), QPoint(0, 0)).y());
        EXPECT_EQ(list.top() + list.height(), graph.top() + graph.height() + w->Nextday->height() / 2);
        EXPECT_GE(list.left(), graph.right());   // beside the graph
        EXPECT_LE(list.right(), w->width());
    }
    // Switching the constituent view on hides it; the graph then takes the room.
    w->action(QStringLiteral("mnuLayersShow"))->trigger();
    EXPECT_FALSE(w->monthspredictions->isVisible());
}

TEST_F(TideWindow, NoPrinterGivesAMessage)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    auto w = open();
    answer = true;
    w->action(QStringLiteral("mnudayprint"))->trigger();
    EXPECT_TRUE(messages.value(0).startsWith(QStringLiteral("No printer is installed.")));
}

// The graph draws into any device: an image of the day has the curve's pixels where the
// curve is.
TEST_F(TideWindow, GraphDrawsIntoAnImage)
{
    tide.settings = TideWindowService::Settings{};
    ASSERT_TRUE(tide.setUp(QDate(2024, 7, 5), 9.5));
    QImage image(480, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    TideGraphView v;
    v.area = QRectF(0, 0, 480, 240);
    v.top = tide.TideGraphTop;
    v.bottom = tide.TideGraphBottom;
    drawTideDay(p, v, tide);
    drawTideCursor(p, v, 9.5);
    p.end();
    const QPoint onCurve = v.toDevice(tide.DayCurve[1][40], tide.DayCurve[2][40]).toPoint();
    EXPECT_EQ(image.pixelColor(onCurve), QColor(Qt::black));
    const QPoint cursor = v.toDevice(9.5, v.top - 0.33 * (v.top - v.bottom)).toPoint();
    EXPECT_EQ(image.pixelColor(cursor), QColor(255, 0, 0));
}

namespace {
// The painted words of the tide graph that the day's curve runs through: each word's outline
// (a pixel around it) against the curve's line from point to point, as the graph maps it.
QStringList wordsOnTheCurve(TideGraphWidget* graph, const TideWindowService& tide)
{
    const TideGraphView v = graph->view();
    std::vector<QPointF> curve;
    for (int i = 1; i <= tide.DayCurvePointCount; ++i)
        curve.push_back(v.toDevice(tide.DayCurve[1][i], tide.DayCurve[2][i]));
    QStringList found;
    for (const test::PaintedWords& word : test::paintedTexts(graph)) {
        const QRectF around = word.ink.adjusted(-1, -1, 1, 1);
        for (size_t i = 1; i < curve.size(); ++i) {
            const QLineF segment(curve[i - 1], curve[i]);
            const int steps = std::max(1, int(std::ceil(segment.length() * 2)));
            bool crossed = false;
            for (int k = 0; k <= steps && !crossed; ++k)
                crossed = around.contains(segment.pointAt(double(k) / steps));
            if (crossed) {
                found << QStringLiteral("\"%1\" at %2,%3 %4x%5 on the curve at %6 h")
                             .arg(word.text)
                             .arg(word.ink.x(), 0, 'f', 0)
                             .arg(word.ink.y(), 0, 'f', 0)
                             .arg(word.ink.width(), 0, 'f', 0)
                             .arg(word.ink.height(), 0, 'f', 0)
                             .arg(v.hoursAt(segment.p1().x()), 0, 'f', 1);
                break;
            }
        }
    }
    return found;
}
} // namespace

// The graph's figures and words ("6M", "Sunrise", "Sunset") stand clear of the day's curve on
// days whose high waters come near the top of the scale, where they are written: beside the
// frame and above it, in the day graph and in the constituent view.
TEST_F(TideWindow, GraphWordsStandClearOfTheCurve)
{
    struct Row {
        int port; // of UK.hc
        QDate day;
        bool constituents;
    } rows[] = {
        {7, QDate(2025, 3, 9), false},   // Kilrush Lough: high water at the top line at midnight
        {10, QDate(2025, 3, 13), false}, // Galway Port: high water at sunset
        {1, QDate(2025, 3, 15), false},  // Dingle Harbour: high waters at sunrise and sunset
        {19, QDate(2025, 3, 29), false}, // St Marys: at midnight, sunrise and sunset
        {7, QDate(2025, 3, 9), true},
        {10, QDate(2025, 3, 9), true},
    };
    for (const Row& row : rows) {
        FrmCorvaneTides w(&tide, row.day, row.port);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        if (row.constituents)
            w.action(QStringLiteral("mnuLayersShow"))->trigger();
        SCOPED_TRACE(w.portbox->text().toStdString() + " " + row.day.toString(Qt::ISODate).toStdString()
                     + (row.constituents ? " constituents" : ""));
        ASSERT_TRUE(tide.dayPredicted);
        QStringList words;
        for (const test::PaintedWords& word : test::paintedTexts(w.Picture1))
            words << word.text;
        // The words the row is about are there: the sun's in the day graph, the top figure with
        // its unit in the constituent view.
        const QString shown = row.constituents ? QStringLiteral(" Metres") : QStringLiteral("Sunset");
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const QString& x) { return x.endsWith(shown); }))
            << words.join(" | ").toStdString();
        EXPECT_EQ(wordsOnTheCurve(w.Picture1, tide), QStringList{});
    }
}

TEST_F(TideWindow, DateEntryKeepsToThePredictionYears)
{
    auto w = open();
    struct Case {
        const char* year;
        bool taken;
    } cases[] = {{"1900", false}, {"2100", false}, {"100", false}, {"9999", false}, {"1901", true}, {"2099", true}};
    for (const Case& c : cases) {
        messages.clear();
        const QDate before = tide.TideDate;
        int result = -1;
        w->runDialog = [&](QDialog& d) {
            auto& dlg = static_cast<FrmTidesTimeDate&>(d);
            auto pick = [](QListWidget* list, int row) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            };
            pick(dlg.daylist, 16); // 17 March
            pick(dlg.monthlist, 2);
            dlg.selectedyear->setText(QLatin1String(c.year));
            QTest::mouseClick(dlg.date1ok, Qt::LeftButton);
            result = dlg.result();
            return result;
        };
        w->action(QStringLiteral("mnutidedate"))->trigger();
        if (c.taken) {
            EXPECT_EQ(result, QDialog::Accepted) << c.year;
            EXPECT_EQ(tide.TideDate, QDate(QString::fromLatin1(c.year).toInt(), 3, 17)) << c.year;
            EXPECT_TRUE(messages.isEmpty()) << c.year;
        } else {
            EXPECT_NE(result, QDialog::Accepted) << c.year;
            EXPECT_EQ(tide.TideDate, before) << c.year;
            EXPECT_EQ(messages, QStringList{yearRangeMessage()}) << c.year;
        }
    }
    // The year list offers no year the program cannot predict.
    w->runDialog = [](QDialog& d) {
        auto& dlg = static_cast<FrmTidesTimeDate&>(d);
        for (int i = 0; i < dlg.yearlist->count(); ++i)
            EXPECT_TRUE(isPredictionYear(dlg.yearlist->item(i)->text().trimmed().toInt())) << i;
        return 0;
    };
    w->action(QStringLiteral("mnutidedate"))->trigger();
}

TEST_F(TideWindow, AdvancedAndMaintenanceStayAfterTheOptionsDoubleClick)
{
    auto w = open();
    EXPECT_FALSE(w->mnuAdvanced->menuAction()->isVisible());
    EXPECT_FALSE(w->mnumaintenance->menuAction()->isVisible());
    auto closeOptions = [](QDialog& d) {
        QTest::mouseClick(static_cast<FrmTideOptions&>(d).Command1, Qt::LeftButton);
        return d.result();
    };
    // Without the double-click the options leave both hidden.
    w->runDialog = closeOptions;
    w->action(QStringLiteral("mnuoutputoptions"))->trigger();
    EXPECT_FALSE(w->mnuAdvanced->menuAction()->isVisible());

    w->runDialog = [&](QDialog& d) {
        QTest::mouseDClick(&d, Qt::LeftButton, {}, QPoint(3, 3));
        return closeOptions(d);
    };
    w->action(QStringLiteral("mnuoutputoptions"))->trigger();
    // The set-up that follows the options keeps them, and so does the next one.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(w->mnuAdvanced->menuAction()->isVisible()) << round;
        EXPECT_TRUE(w->mnumaintenance->menuAction()->isVisible()) << round;
        EXPECT_TRUE(w->action(QStringLiteral("mnucopyconstants"))->isVisible());
        EXPECT_TRUE(w->mnuLayersShow->isVisible());
        w->runDialog = closeOptions;
        w->action(QStringLiteral("mnuoutputoptions"))->trigger();
    }
    // "Copy ports" opens the ports copy window; "Show Tides Constituents" the constituent view.
    QString opened;
    w->runDialog = [&](QDialog& d) {
        opened = QString::fromLatin1(d.metaObject()->className());
        return 0;
    };
    w->mnumaintenance->actions().at(1)->trigger();
    EXPECT_TRUE(opened.endsWith(QStringLiteral("FrmHCcopy"))) << opened.toStdString();
    w->mnuAdvanced->actions().at(0)->trigger();
    EXPECT_TRUE(w->constituentPanel->isVisible());
}

TEST_F(TideWindow, ConstituentRowsKeyTheirLines)
{
    auto w = open();
    w->action(QStringLiteral("mnuLayersShow"))->trigger();
    struct Row {
        const char* box;
        const char* readout;
        QColor colour;
    } rows[] = {{"chkZ0", "lblHtZ0", QColor(255, 0, 0)},   {"chkM2", "lblHtM2", QColor(0, 0, 255)},
                {"chkS2", "lblHtS2", QColor(255, 0, 0)},   {"chkK1", "lblHtK1", QColor(0, 0, 0)},
                {"chkO1", "lblHtO1", QColor(255, 255, 0)}, {"chkf4", "lblHtf4", QColor(0, 192, 0)},
                {"chkf6", "lblHtf6", QColor(192, 0, 192)}};
    for (const Row& r : rows) {
        auto* box = w->constituentPanel->findChild<QCheckBox*>(QLatin1String(r.box));
        auto* readout = w->constituentPanel->findChild<QLabel*>(QLatin1String(r.readout));
        ASSERT_TRUE(box && readout) << r.box;
        EXPECT_EQ(box->palette().color(box->foregroundRole()), r.colour) << r.box;
        EXPECT_EQ(readout->palette().color(readout->foregroundRole()), r.colour) << r.readout;
        EXPECT_EQ(box->palette().color(QPalette::Window), QColor(192, 192, 192)) << r.box;
        EXPECT_TRUE(box->autoFillBackground()) << r.box;
    }
    // The picture shows the colour too: the M2 box's text is drawn in blue.
    auto* m2 = w->constituentPanel->findChild<QCheckBox*>(QStringLiteral("chkM2"));
    const QImage shot = m2->grab().toImage();
    bool blue = false;
    for (int y = 0; y < shot.height() && !blue; ++y)
        for (int x = 0; x < shot.width() && !blue; ++x) {
            const QColor c = shot.pixelColor(x, y);
            blue = c.blue() > 200 && c.red() < 80 && c.green() < 80;
        }
    EXPECT_TRUE(blue);
}

TEST_F(TideWindow, SunEntryRefusesAnOutOfRangePosition)
{
    auto w = open(QDate(2024, 6, 21));
    struct Case {
        QString lat, lon, refusal;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("50.60.00N"), QStringLiteral("001.15.00W"), QStringLiteral("Latitude \"50.60.00N\": the minutes must be below 60")},
        {QStringLiteral("91.00.00N"), QStringLiteral("001.15.00W"), QStringLiteral("Latitude \"91.00.00N\": the degrees must be from 0 to 90")},
        {QStringLiteral("51.06.86N"), QStringLiteral("181.00.00E"), QStringLiteral("Longitude \"181.00.00E\": the degrees must be from 0 to 180")},
        {QStringLiteral("51.06.86N"), QStringLiteral("001.15.00"), QStringLiteral("Longitude \"001.15.00\": it must end in E or W")},
    };
    const QString chosen = folders.root() + QStringLiteral("/sun.txt");
    w->chooseSaveFile = [&](const QString&, const QString&, const QString&) { return chosen; };
    for (const Case& c : cases) {
        bool resultsShown = false;
        messages.clear();
        w->runDialog = [&](QDialog& d) {
            auto* entry = qobject_cast<Frmsunrise*>(&d);
            if (!entry) {
                resultsShown = true;
                return 0;
            }
            entry->latitude->selectAll();
            QTest::keyClicks(entry->latitude, c.lat);
            entry->longitude->selectAll();
            QTest::keyClicks(entry->longitude, c.lon);
            QTest::mouseClick(entry->ok, Qt::LeftButton);
            QTest::mouseClick(entry->cancel, Qt::LeftButton);
            return entry->result();
        };
        w->action(QStringLiteral("mnusunrise"))->trigger();
        EXPECT_FALSE(resultsShown) << c.lat.toStdString() << ' ' << c.lon.toStdString();
        EXPECT_EQ(messages, QStringList{c.refusal});
        EXPECT_FALSE(tide.sunMonth().present());
        // Nothing to save: the month of sun times stays empty.
        w->action(QStringLiteral("mnusavesun"))->trigger();
        EXPECT_EQ(messages.last(), QStringLiteral("Calculate a months suntimes\rbefore choosing this option"));
        EXPECT_FALSE(QFile::exists(chosen));
    }
}

TEST_F(TideWindow, SunEntryTakesTabAndEnter)
{
    auto w = open(QDate(2024, 6, 21));
    Frmsunrise entry(&tide, w.get());
    bool calculated = false;
    entry.showResults = [&](Frmriseresults&) { calculated = true; };
    entry.show();
    QApplication::setActiveWindow(&entry);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
    entry.latitude->setFocus();
    const QString latitude = entry.latitude->text();
    QTest::keyClick(entry.latitude, Qt::Key_Tab);
    EXPECT_TRUE(entry.longitude->hasFocus());
    EXPECT_EQ(entry.latitude->text(), latitude);
    EXPECT_EQ(entry.port->text(), QStringLiteral("Dover")); // Tab types nothing
    QTest::keyClick(entry.longitude, Qt::Key_Backtab);
    EXPECT_TRUE(entry.latitude->hasFocus());
    QTest::keyClick(entry.latitude, Qt::Key_Return);
    EXPECT_TRUE(calculated);
    EXPECT_EQ(entry.result(), QDialog::Accepted);
}

namespace {
// The metre figures a graph shows ("-1", "0", "6M", "6 Metres") with the metre each names.
std::optional<int> metreOf(const QString& word)
{
    static const QRegularExpression figure(QStringLiteral("^(-?\\d+)(M| Metres)?$"));
    const QRegularExpressionMatch m = figure.match(word.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

// The rows of a printed page (150 dots an inch) crossed by a dark line at least `length` dots
// long: the graph's long straight lines.
std::vector<int> longLineRows(const QString& pdf, int length)
{
    const QString stem = pdf + QStringLiteral("-lines");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                         pdf, stem});
    p.waitForFinished(60000);
    const QImage image(stem + QStringLiteral(".png"));
    EXPECT_FALSE(image.isNull()) << stem.toStdString();
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= length)
            rows.push_back(y);
    }
    return rows;
}
} // namespace

// Each metre figure beside the tide graph stands level with its own whole-metre line: the middle
// of its letters on the line, far less than half a line of text off it, on screen in the day
// graph and in the constituent view, and on the printed curve.
TEST_F(TideWindow, MetreFiguresStandLevelWithTheirLines)
{
    auto w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    for (const bool constituents : {false, true}) {
        SCOPED_TRACE(constituents ? "constituents" : "day graph");
        if (constituents)
            w->action(QStringLiteral("mnuLayersShow"))->trigger();
        const TideGraphView v = w->Picture1->view();
        const double halfLine = QFontMetricsF(w->Picture1->font()).height() / 2;
        int figures = 0;
        for (const test::PaintedWords& word : test::paintedTexts(w->Picture1)) {
            const std::optional<int> metre = metreOf(word.text);
            if (!metre)
                continue;
            ++figures;
            const double line = v.toDevice(0, *metre).y();
            EXPECT_LT(std::abs(word.ink.center().y() - line), halfLine / 2)
                << word.text.toStdString() << " centred at " << word.ink.center().y() << ", its line at " << line;
        }
        EXPECT_GE(figures, 3);
    }
    if (tide.TideLayersShown == 1)
        w->action(QStringLiteral("mnuLayersShow"))->trigger();

    const QString pdf = folders.root() + QStringLiteral("/metres.pdf");
    printing::setPrintToFile(pdf);
    answer = true;
    w->action(QStringLiteral("mnudayprint"))->trigger();
    const std::vector<test::PrintedSheet> sheets = test::printedSheets(pdf);
    ASSERT_FALSE(sheets.empty());
    const double dotsPerPoint = 150.0 / 72.0;
    // The metre lines run across the frame: most of the page's width.
    const std::vector<int> lines = longLineRows(pdf, int(sheets[0].width * dotsPerPoint * 0.6));
    ASSERT_GE(lines.size(), 3u);
    int printed = 0;
    for (const test::PrintedSheet::Word& word : sheets[0].words) {
        const double middle = (word.yMin + word.yMax) / 2 * dotsPerPoint;
        const double halfLine = (word.yMax - word.yMin) / 2 * dotsPerPoint;
        // The figures stand at the page's left, beside the frame, from its top line to its foot.
        if (!metreOf(word.text) || word.xMin > sheets[0].width / 5 || middle < lines.front() - 2 * halfLine
            || middle > lines.back() + 2 * halfLine)
            continue;
        ++printed;
        int nearest = lines.front();
        for (int row : lines)
            if (std::abs(row - middle) < std::abs(nearest - middle))
                nearest = row;
        EXPECT_LT(std::abs(nearest - middle), halfLine / 2)
            << word.text.toStdString() << " centred at " << middle << " dots, nearest line at " << nearest;
    }
    EXPECT_GE(printed, 3);
}

// The hour labels under the graph, as painted: each stands under its own three-hour grid line,
// its letters across the line, with a gap before the next, in the day graph and in the
// constituent view alike.
TEST_F(TideWindow, HourLabelsStandUnderTheirLinesInBothViews)
{
    auto w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QStringList names{"03:00", "06:00", "09:00", "12:00", "15:00", "18:00", "21:00 Hours"};
    for (const bool constituents : {false, true}) {
        SCOPED_TRACE(constituents ? "constituents" : "day graph");
        if (constituents)
            w->action(QStringLiteral("mnuLayersShow"))->trigger();
        QCoreApplication::processEvents();
        const TideGraphView v = w->Picture1->view();
        const QRect graph(w->Picture1->mapTo(w.get(), QPoint(0, 0)), w->Picture1->size());
        double lastRight = -1;
        for (int k = 1; k <= 7; ++k) {
            const QString name = names[k - 1];
            SCOPED_TRACE(name.toStdString());
            QLabel* label = nullptr;
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->text() == name && l->isVisible())
                    label = l;
            ASSERT_NE(label, nullptr);
            QRectF ink;
            for (const test::PaintedWords& word : test::paintedTexts(label))
                if (word.text.contains(name.left(5)))
                    ink = word.ink.translated(QPointF(label->mapTo(w.get(), QPoint(0, 0))));
            ASSERT_FALSE(ink.isEmpty()) << "the label paints no \"" << name.toStdString() << "\"";
            const double line = graph.left() + v.toDevice(3.0 * k, 0).x();
            EXPECT_LT(ink.left(), line) << "letters from " << ink.left() << " to " << ink.right() << ", line at " << line;
            EXPECT_GT(ink.right(), line) << "letters from " << ink.left() << " to " << ink.right() << ", line at " << line;
            EXPECT_GE(ink.top(), graph.bottom()) << "over the graph";
            EXPECT_GT(ink.left(), lastRight + 2) << "no gap after the label before";
            lastRight = ink.right();
        }
    }
}
