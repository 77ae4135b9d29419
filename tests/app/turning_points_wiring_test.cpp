// The reference ports' high and low waters where the route calculation gives them: each
// turning point once, as the tide window lists that port's day, with the tide window's summer
// time option on; and the high water the diamond data window counts a stream's hour from.
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/windows/frm_timdat.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "tides/high_low.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_tide_options.h"
#include "menu_items.h"

#include <QAction>
#include <QDate>
#include <QLocale>
#include <QRadioButton>
#include <QToolButton>

using namespace corvane;

namespace {

class TurningPointsWiring : public test::SampleProgramTest {
protected:
    // Tide Heights > Calculate, Tide Display Options: "Results Adjusted for Summer Time", OK.
    void tickSummerTime()
    {
        bool stored = false;
        test::onNextModal([&](QWidget*) {
            auto* tides = qobject_cast<FrmCorvaneTides*>(QApplication::activeModalWidget());
            if (!tides)
                return;
            tides->runDialog = [&](QDialog& d) {
                auto* options = qobject_cast<FrmTideOptions*>(&d);
                if (!options)
                    return d.exec();
                QTest::mouseClick(options->optDaylightSavings, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(6, options->optDaylightSavings->height() / 2));
                QTest::mouseClick(options->optionsok, Qt::LeftButton);
                stored = options->result() == QDialog::Accepted;
                return options->result();
            };
            tides->action(QStringLiteral("mnuoutputoptions"))->trigger();
            tides->reject();
        });
        test::chooseMenuItem(*window, QStringLiteral("mnuTidesCalculate"));
        test::stopWatchingForNextModal();
        ASSERT_TRUE(stored) << messages.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Config.PCClockSummerTime, -1);
    }
};

} // namespace

// 16 Dec 2026 on the summer clock: the steps between the three days' predictions once gave
// Dover "23:40 2.2" then "23:50 2.2" and Deal Pier the same pair in the results.
TEST_F(TurningPointsWiring, TheRouteResultsListEachPortsDayAsTheTideWindowDoes)
{
    ASSERT_NO_FATAL_FAILURE(tickSummerTime());
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    chooseWorkingTime(350, 2026, 10.0f);
    QStringList results;
    withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
        if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
        } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
            for (int i = 0; i < shown->lstResults->count(); ++i)
                results << shown->lstResults->item(i)->text();
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    ASSERT_GE(results.size(), 7 + 7 * 10) << messages.join(" | ").toStdString();

    int ports = 0;
    for (qsizetype at = results.indexOf(QRegularExpression(QStringLiteral("Port Name .*"))); at >= 0 && at < results.size();
         at = results.indexOf(QRegularExpression(QStringLiteral("Port Name .*")), at + 1)) {
        const QString name = results[at].mid(10);
        SCOPED_TRACE(name.toStdString());
        QStringList listed;
        for (qsizetype k = at + 1; k < results.size() && results[k].trimmed() != QString(); ++k)
            listed << results[k].left(5);
        const auto j = std::find(RefPortNames.begin(), RefPortNames.end(), name) - RefPortNames.begin();
        ASSERT_LT(size_t(j), RefPortNames.size());
        const std::vector<DayHighsAndLows> day =
            highsAndLowsOfDays(RefPortRecords[size_t(RefPortNumbers[size_t(j)])], QDate(2026, 12, 16), 1, true);
        QStringList window;
        for (const HighLowEvent& e : day.front().events)
            window << HoursToHHMM(e.Time);
        EXPECT_EQ(listed, window);
        ++ports;
    }
    EXPECT_GE(ports, 2) << results.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(results.contains(QStringLiteral("23:40\t2.2")) && results.contains(QStringLiteral("23:50\t2.2")))
        << results.join(QLatin1Char('|')).toStdString();
}

// The high water the stream's hour counts from belongs to the moment's ten-minute sample, at
// every minute of it: Dover on 1 April 2034 (standard time) has high waters at 09:50 and 22:05,
// the later one 6 h 10 min after 15:55 but 6 h 15 min after that moment's sample of 15:50. The
// working time is set in Select > Date and Time and the diamond data window (tools mode) opened
// on a diamond of Dover, as the chart opens it: the diamond's details give the high water, the
// hour and the minutes left of the hour.
TEST_F(TurningPointsWiring, TheDataWindowsHourCountsFromTheHighWaterOfTheMomentsSample)
{
    Config.PCClockSummerTime = 0;
    // The tools mode of the data window, whose day list gives the high water and the minutes.
    window->setItemVisible(QStringLiteral("mnuTools"), true);
    ASSERT_TRUE(window->ToolsMenuVisible());
    const auto dover = std::find_if(Diamond.begin() + 1, Diamond.end(), [](const DiamondRecord& d) {
        return refPortIndex(RefPortNumbers, d.RefPortNo) > 0
               && RefPortNames[size_t(refPortIndex(RefPortNumbers, d.RefPortNo))] == QLatin1String("Dover");
    });
    ASSERT_NE(dover, Diamond.end()) << "no diamond of the sample area counts from Dover";
    const struct Row {
        const char* time; // typed in Select > Date and Time
        const char* highWater;
        int slot;
        int minutesLeft;
    } rows[] = {
        {"15:50", "09:50", 6, 30},
        {"15:55", "09:50", 6, 25}, // off the grid: the sample of 15:50, as at 15:50
        {"15:59", "09:50", 6, 21},
        {"16:00", "22:05", -6, 35}, // the next sample: 22:05 is 6 h 05 min ahead
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        bool accepted = false;
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnudate")); }, [&](QWidget* w) {
            if (auto* entry = qobject_cast<FrmTimDat*>(w)) {
                test::retype(entry->SelectedDay, QStringLiteral("1"));
                test::retype(entry->SelectedMonth, QLocale().monthName(4));
                test::retype(entry->SelectedYear, QStringLiteral("2034"));
                test::retype(entry->txtSelTime, QString::fromLatin1(row.time));
                QTest::mouseClick(entry->date1ok, Qt::LeftButton);
                accepted = !entry->isVisible();
            }
            shut(w);
        });
        ASSERT_TRUE(accepted) << messages.join(" | ").toStdString();
        ASSERT_EQ(ProgramYear, 2034);
        ASSERT_EQ(ProgramDayOfYear, QDate(2034, 4, 1).dayOfYear());
        // The chart's "Tidal Stream" on the diamond.
        pane->state.CursorLat = dover->Lat;
        pane->state.CursorLon = dover->Lon;
        // The arrows to the record before and back show the diamond's details: its reference
        // port's high water, hour and minutes left.
        QStringList lines;
        withModals([&] { parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
            if (auto* data = qobject_cast<FrmDiaInfo*>(w)) {
                QTest::mouseClick(data->downButton(), Qt::LeftButton); // the first record stays
                if (dover->RecordNo > 1)
                    QTest::mouseClick(data->upButton(), Qt::LeftButton);
                lines = data->tidesLines();
            }
            shut(w);
        });
        ASSERT_TRUE(lines.contains(QStringLiteral("Port Name Dover"))) << lines.join(QLatin1Char('|')).toStdString();
        const QString slot = row.slot >= 0 ? QStringLiteral("Dep Slot HW +%1 hours").arg(row.slot)
                                           : QStringLiteral("Dep Slot HW %1 hours").arg(row.slot);
        EXPECT_TRUE(lines.contains(QStringLiteral("HW Time  ") + QLatin1String(row.highWater))) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(lines.contains(slot)) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Mins left in Slot %1").arg(row.minutesLeft)))
            << lines.join(QLatin1Char('|')).toStdString();
    }
}
