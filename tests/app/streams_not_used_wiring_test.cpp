// "Use Tidal Streams in Calculations" unticked, in General Settings while the program runs or in
// the settings file before it starts: the route is sailed in still water (at 5 kn the passage
// makes 5.0 kn over the ground on every leg), its results say the streams were not used, the
// Tidal Data lists no stream for any step, the copy says the same, and a man-overboard mark with
// no way of its own stays where it fell.
#include "app/dialogs/frm_configure.h"
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/windows/frm_timdat.h"
#include "passage/passage_streams.h"
#include "passage/windows/frm_calc_mob.h"
#include "menu_items.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

enum class Unticked { InGeneralSettings, BeforeTheProgramStarts };

class StreamsNotUsed : public test::SampleProgramTest, public ::testing::WithParamInterface<Unticked> {
protected:
    void beforeProgramStarts() override
    {
        if (GetParam() != Unticked::BeforeTheProgramStarts)
            return;
        ConfigRecord config = defaultConfig(folders->app(), folders->documents());
        config.StreamDataAvailable = 0;
        QDir().mkpath(folders->appData() + QStringLiteral("/CorvaneVexa"));
        ASSERT_TRUE(writeConfigFile(folders->appData() + QStringLiteral("/CorvaneVexa/VexaConfigv800.cfg"), config));
    }
    void TearDown() override
    {
        MOBActive = 0;
        test::SampleProgramTest::TearDown();
    }

    // Configure > General Settings: "Use Tidal Streams in Calculations" unticked, OK.
    void untickInGeneralSettings()
    {
        bool done = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuConfigProgram"); }, [&](QWidget* d) {
            auto* settings = qobject_cast<FrmConfigure*>(d);
            if (!settings) {
                shut(d);
                return;
            }
            auto* use = settings->findChild<QCheckBox*>(QStringLiteral("chkUseTides"));
            ASSERT_TRUE(use && use->isChecked());
            use->click();
            QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
            done = !settings->isVisible();
            if (!done)
                shut(settings);
        });
        ASSERT_TRUE(done) << messages.join(" | ").toStdString();
    }

    // Select > Date and Time: 16 December 2026, 10:00, OK.
    void selectWorkingTime()
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnudate"); }, [&](QWidget* d) {
            if (auto* entry = qobject_cast<FrmTimDat*>(d)) {
                opened = true;
                test::retype(entry->SelectedDay, QStringLiteral("16"));
                test::retype(entry->SelectedMonth, QStringLiteral("December"));
                test::retype(entry->SelectedYear, QStringLiteral("2026"));
                test::retype(entry->txtSelTime, QStringLiteral("10:00"));
                QTest::mouseClick(entry->date1ok, Qt::LeftButton);
            }
        });
        ASSERT_TRUE(opened);
        ASSERT_EQ(ProgramDayOfYear, QDate(2026, 12, 16).dayOfYear());
    }

    // Route > Calculate Course for Route, Calculate at the working time: the results listed.
    QStringList calculateRoute()
    {
        QStringList shown;
        withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* d) {
            if (auto* calc = qobject_cast<FrmCalcRoute*>(d)) {
                test::retype(calc->rtedeptime, QStringLiteral("10:00"));
                QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
                if (calc->isVisible())
                    shut(calc);
            } else if (auto* results = qobject_cast<FrmResults*>(d)) {
                for (int i = 0; i < results->lstResults->count(); ++i)
                    shown << results->lstResults->item(i)->text();
                QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        return shown;
    }

    // Route > Results > Show Last Results, Display Calculated Tidal Data, Display Every Result:
    // the rows; then Copy all to Clipboard, read back.
    void tidalData(QStringList& rows, QString& copied)
    {
        waypointsDialogs().clipboard = [&copied](const QString& text) { copied = text; };
        withModals([&] { test::chooseMenuItem(*window, "mnuLastRouteResults"); }, [&](QWidget* d) {
            if (auto* shown = qobject_cast<FrmResults*>(d)) {
                QTest::mouseClick(shown->optTidalDetails, Qt::LeftButton);
                QTest::mouseClick(shown->chkDisplayAll, Qt::LeftButton);
                for (int i = 0; i < shown->lstResults->count(); ++i)
                    rows << shown->lstResults->item(i)->text();
                QTest::mouseClick(shown->cmdClipboardCopy, Qt::LeftButton);
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
    }
};

TEST_P(StreamsNotUsed, EveryCalculationSailsInStillWaterAndSaysSo)
{
    answer = true;
    if (GetParam() == Unticked::InGeneralSettings) {
        ASSERT_NO_FATAL_FAILURE(untickInGeneralSettings());
    }
    ASSERT_EQ(Config.StreamDataAvailable, 0);
    // The commands that only make sense with the streams are gone.
    for (const char* item : {"mnuTideRollVexa", "mnuTideRollMinus", "mnuRouteOptimise", "mnuCalcCOG"})
        EXPECT_FALSE(window->item(QString::fromLatin1(item))->isVisible()) << item;

    ASSERT_NO_FATAL_FAILURE(selectWorkingTime());
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    const QStringList summary = calculateRoute();
    ASSERT_FALSE(summary.isEmpty()) << messages.join(" | ").toStdString();

    // The passage through still water at 5 kn: 5.0 kn over the ground, on every leg and overall.
    const QString caption = window->windowTitle();
    EXPECT_TRUE(caption.contains(QStringLiteral("SOG  = 5.0kt."))) << caption.toStdString();
    EXPECT_EQ(summary.first(), StreamsNotUsedText());
    int legs = 0;
    for (const QString& line : summary)
        if (line.startsWith(QStringLiteral("Speed Over Ground = "))) {
            ++legs;
            EXPECT_TRUE(line.startsWith(QStringLiteral("Speed Over Ground = 5.0kt."))) << line.toStdString();
        }
    EXPECT_EQ(legs, 10);
    EXPECT_TRUE(summary.contains(QStringLiteral("Effective Speed Over Ground = 5.0kt.")));

    // The Tidal Data: each step's time and position, and no stream for any of them.
    QStringList rows;
    QString copied;
    tidalData(rows, copied);
    ASSERT_GT(rows.size(), 20);
    for (const QString& row : rows)
        EXPECT_EQ(row.section(QLatin1Char('\t'), 1, 1), StreamNotUsedCell()) << row.toStdString();
    EXPECT_TRUE(copied.startsWith(rows.first() + QStringLiteral("\r\n"))) << copied.left(80).toStdString();
    EXPECT_FALSE(copied.contains(QStringLiteral("0.0@000")));

    // Route > MOB Course Over Ground from a mark: with no way of its own it stays where it fell.
    MOBActive = -1;
    MOBLat = 51.0f;
    MOBLon = 1.25f;
    bool ran = false;
    withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* d) {
        if (auto* mob = qobject_cast<FrmCalcMOB*>(d)) {
            ran = true;
            QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
        } else {
            shut(d);
        }
    });
    MOBActive = 0;
    ASSERT_TRUE(ran);
    ASSERT_GT(parts.passage.lastCogIndex(), 5) << messages.join(" | ").toStdString();
    for (const CogPoint& p : parts.passage.CogPoints) {
        EXPECT_NEAR(p.Lat, 51.0f, 1e-5f);
        EXPECT_NEAR(p.Lon, 1.25f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(StillWater, StreamsNotUsed,
                         ::testing::Values(Unticked::InGeneralSettings, Unticked::BeforeTheProgramStarts),
                         [](const ::testing::TestParamInfo<Unticked>& info) {
                             return info.param == Unticked::InGeneralSettings ? std::string("InGeneralSettings")
                                                                              : std::string("BeforeTheProgramStarts");
                         });

} // namespace
