// A setting the tides and streams are worked out with, changed while the program runs, reaches
// every reader as a fresh start with that setting gives it. Each row changes one setting the way
// a person does (summer time in the tide window's Tide Display Options, summer time in General
// Settings, the working date in Select > Date and Time, a diamond in Tools > Edit Tidal
// Diamonds) after the sample route has been calculated on the setting before; then every reader
// of streams and tides is read: the chart's arrows, the diamond data window, Streams to CSV,
// Calculate Course for Route (caption, result lines and the Tidal Data rows), the animation,
// Tides >>, Calculate Course Over Ground, the man-overboard drift and the departure
// optimisation. The program is then closed and started again on the same folders (what the
// change saved is in force from the start, a working date chosen first), with nothing kept in
// the process from the first run, the same calculation made (but for the working date, which a
// calculation moves to its departure), and the readers read in the same order: each gives what
// it gave after the change.
#include "app/sample_program_fixture.h"
#include "app/shell_state.h"
#include "foundation/config.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "foundation/windows/frm_timdat.h"
#include "app/dialogs/frm_configure.h"
#include "streams/diamonds.h"
#include "streams/stream_export.h"
#include "streams/stream_service.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_tide_options.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using namespace corvane;

namespace {

class SettingsReachReaders;

// One way a setting changes while the program runs, and what a fresh start does first so that it
// runs with that setting (the rest is in the files the change saved).
struct SettingRow {
    const char* name;
    std::function<void(SettingsReachReaders&)> change;      // in the running program, after a calculation
    std::function<void(SettingsReachReaders&)> freshStart;  // right after the fresh start
    // The fresh start makes the first run's calculation too (with the setting in force); not
    // for the working date, which the calculation itself moves to its departure.
    bool calculateAfterStart = true;
};

struct ReaderRow {
    const char* name;
    std::function<QStringList(SettingsReachReaders&)> read;
};

// Types `text` over what a box holds, as a person does.
void retype(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

class SettingsReachReaders : public test::SampleProgramTest, public ::testing::WithParamInterface<SettingRow> {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return AreaDiamondFilePath(); };
    }
    void TearDown() override
    {
        if (fresh)
            fresh->parts.programAnimation.TimerAnimate.stop();
        fresh.reset();
        parts.programAnimation.TimerAnimate.stop();
        MOBActive = 0;
        resetStreamsDialogs();
        test::SampleProgramTest::TearDown();
    }

public:
    // The program being read: the first run, or the fresh start.
    struct Program {
        ProgramParts parts;
        std::unique_ptr<FrmChart> window;
    };
    std::unique_ptr<Program> fresh;
    FrmChart& w() { return fresh ? *fresh->window : *window; }
    ProgramParts& p() { return fresh ? fresh->parts : parts; }

    // The first run closed and the program started again on the same folders, as a new process
    // starts: nothing the first run worked out is kept.
    void startAgain()
    {
        parts.programAnimation.TimerAnimate.stop();
        window.reset();
        ResetStreamService();
        setRefPortDayCacheCapacity(0);
        setRefPortDayCacheCapacity(256);
        FrmDiaInfo::resetFormVariables();
        MOBActive = 0;
        UserTimeSet = 0;
        SetStartupFolders();
        CaptionStatusText.clear();
        fresh = std::make_unique<Program>();
        fresh->window = std::make_unique<FrmChart>();
        WireMainWindow(*fresh->window, fresh->parts);
        ASSERT_TRUE(test::programLoads(*fresh->window));
        messages.clear();
    }

    // Every program is read with the stream arrows drawn and the Tools menu shown.
    void showArrowsAndTools()
    {
        Config.ShowTidalStreams = 1;
        w().setItemVisible(QStringLiteral("mnuTools"), true);
    }

    // Select > Date and Time: the day of December 2026 at 10:00, OK.
    void selectDate(int day)
    {
        bool opened = false;
        withModals([&] { w().runItem("mnudate"); }, [&](QWidget* d) {
            if (auto* entry = qobject_cast<FrmTimDat*>(d)) {
                opened = true;
                retype(entry->SelectedDay, QString::number(day));
                retype(entry->SelectedMonth, QStringLiteral("December"));
                retype(entry->SelectedYear, QStringLiteral("2026"));
                retype(entry->txtSelTime, QStringLiteral("10:00"));
                QTest::mouseClick(entry->date1ok, Qt::LeftButton);
            }
        });
        ASSERT_TRUE(opened);
        ASSERT_EQ(ProgramDayOfYear, QDate(2026, 12, day).dayOfYear()) << messages.join(" | ").toStdString();
        ASSERT_FLOAT_EQ(ProgramHours, 10.0f);
    }

    // File > Route > Load Existing Route, the sample route.
    void loadRoute()
    {
        nextFile = routesFolderIn(folders->documents()) + "/" + sampleRouteFile;
        withModals([&] { w().runItem("mnuLoadExistRoute"); }, [](QWidget* d) {
            if (auto* load = qobject_cast<FrmRouteLoad*>(d)) {
                QTRY_VERIFY(load->PointsRead);
                QTest::mouseClick(load->cmdOK, Qt::LeftButton);
            }
        });
        ASSERT_EQ(p().routes.pointCount(), 11) << messages.join(" | ").toStdString();
    }

    // Route > Calculate Course for Route, departure 09:40, Calculate; the result lines as shown.
    QStringList calculateRoute()
    {
        QStringList shown;
        withModals([&] { w().runItem("mnucalcrte"); }, [&](QWidget* d) {
            if (auto* calc = qobject_cast<FrmCalcRoute*>(d)) {
                retype(calc->rtedeptime, QStringLiteral("09:40"));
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
        EXPECT_FALSE(shown.isEmpty()) << messages.join(" | ").toStdString();
        return shown;
    }

    // ---- The readers.

    // The chart drawn: every diamond's arrow as the chart worked it out for the drawing.
    QStringList chartArrows()
    {
        w().RedrawViewer();
        w().chartPane()->oGdViewer()->viewport()->grab();
        QStringList arrows;
        for (size_t i = 1; i < StreamResults.size(); ++i) {
            const StreamResult& r = StreamResults[i];
            arrows << (r.Valid ? QStringLiteral("%1: %2@%3").arg(i).arg(double(r.Rate), 0, 'f', 2).arg(double(r.Direction), 0, 'f', 0)
                               : QStringLiteral("%1: n/a").arg(i));
        }
        return arrows;
    }

    // The chart's Tidal Stream window over the area's first diamond: its data and its times.
    QStringList diamondWindow()
    {
        w().chartPane()->state.CursorLat = Diamond[1].Lat;
        w().chartPane()->state.CursorLon = Diamond[1].Lon;
        FrmDiaInfo::resetFormVariables();
        QStringList lines;
        withModals([&] { p().chartStreams.showDiamondInfo(); }, [&](QWidget* d) {
            if (auto* dia = qobject_cast<FrmDiaInfo*>(d); dia && lines.isEmpty()) {
                lines << dia->dataLines() << dia->tidesLines();
                QTest::keyClick(dia, Qt::Key_Escape);
            } else if (d->isVisible()) {
                shut(d);
            }
        });
        return lines;
    }

    // Tools > Streams to CSV: every file's lines.
    QStringList streamsToCsv()
    {
        const QString folder = TidalComponentsFolder();
        QDir(folder).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(folder));
        w().runItem(QStringLiteral("mnuStreamstoCSV"));
        QStringList lines;
        for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Name))
            lines << QString::fromLatin1(test::readFile(folder + QLatin1Char('/') + file)).split(QLatin1Char('\n'));
        return lines;
    }

    // The route calculated: the caption, the result lines, and Show Last Results' Tidal Data
    // with every step and its streams.
    QStringList routeCalculation()
    {
        QStringList got = calculateRoute();
        got.prepend(w().windowTitle());
        return got + lastResults(true);
    }

    // Route > Results > Show Last Results: the lines listed; with the Tidal Data, every step and
    // its streams.
    QStringList lastResults(bool tidalData)
    {
        QStringList got;
        withModals([&] { w().runItem("mnuLastRouteResults"); }, [&](QWidget* d) {
            if (auto* shown = qobject_cast<FrmResults*>(d)) {
                if (tidalData) {
                    QTest::mouseClick(shown->optTidalDetails, Qt::LeftButton);
                    QTest::mouseClick(shown->chkDisplayAll, Qt::LeftButton);
                    QTest::mouseClick(shown->chKTidalStreams, Qt::LeftButton);
                }
                for (int i = 0; i < shown->lstResults->count(); ++i)
                    got << shown->lstResults->item(i)->text();
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        return got;
    }

    // Animate > Forward over the route just calculated, a few of its steps: the marked track
    // point and the status bar.
    QStringList animation()
    {
        calculateRoute();
        QStringList got;
        w().runItem("mnuAnimateStart");
        for (int step = 0; step < 4 && p().programAnimation.TimerAnimate.isActive(); ++step) {
            p().programAnimation.Tick();
            got << p().passage.HighlightedTrackLabel << w().statusPanel(3)->text() << w().windowTitle();
        }
        w().runItem("mnuAnimateStop");
        return got;
    }

    // Tides >>: the route sailed again half an hour on, its passage and track; then << Tides.
    QStringList tidesForward()
    {
        calculateRoute();
        w().runItem("mnuTideRollVexa");
        QStringList got{w().windowTitle()};
        for (const QString& line : p().passage.ResultLines)
            got << line;
        for (const CogPoint& c : p().passage.CogPoints)
            got << QStringLiteral("%1 %2 %3").arg(double(c.Lat), 0, 'f', 5).arg(double(c.Lon), 0, 'f', 5).arg(double(c.Hours), 0, 'f', 4);
        w().runItem("mnuTideRollMinus");
        return got;
    }

    // Route > Calculate Course Over Ground on the first leg as proposed: the results shown.
    QStringList courseOverGround()
    {
        QStringList got;
        withModals([&] { w().runItem("mnuCalcCOG"); }, [&](QWidget* d) {
            if (auto* cog = qobject_cast<FrmCalcCOG*>(d)) {
                QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
            } else if (auto* shown = qobject_cast<FrmResults*>(d)) {
                for (int i = 0; i < shown->lstResults->count(); ++i)
                    got << shown->lstResults->item(i)->text();
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        return got;
    }

    // The man-overboard drift from a mark off Dover: the drift's track as plotted.
    QStringList mobDrift()
    {
        MOBActive = -1;
        MOBLat = 51.0f;
        MOBLon = 1.25f;
        withModals([&] { w().runItem("mnuCalcMOB"); }, [&](QWidget* d) {
            if (auto* mob = qobject_cast<FrmCalcMOB*>(d))
                QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
            else
                shut(d);
        });
        MOBActive = 0;
        QStringList got;
        for (const CogPoint& c : p().passage.CogPoints)
            got << QStringLiteral("%1 %2 %3").arg(double(c.Lat), 0, 'f', 5).arg(double(c.Lon), 0, 'f', 5).arg(double(c.Hours), 0, 'f', 4);
        return got;
    }

    // Route > Optimise Departure, Optimise: the departures listed.
    QStringList departureOptimisation()
    {
        QStringList got;
        withModals([&] { w().runItem("mnuRouteOptimise"); }, [&](QWidget* d) {
            if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(d)) {
                QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
            } else if (auto* results = qobject_cast<FrmOptResults*>(d)) {
                for (int i = 0; i < results->lstResults->count(); ++i)
                    got << results->lstResults->item(i)->text();
                shut(results);
            } else {
                shut(d);
            }
        });
        return got;
    }
};

const ReaderRow kReaders[] = {
    {"the chart's arrows", [](SettingsReachReaders& t) { return t.chartArrows(); }},
    {"the diamond data window", [](SettingsReachReaders& t) { return t.diamondWindow(); }},
    {"Streams to CSV", [](SettingsReachReaders& t) { return t.streamsToCsv(); }},
    {"Calculate Course for Route", [](SettingsReachReaders& t) { return t.routeCalculation(); }},
    {"the animation", [](SettingsReachReaders& t) { return t.animation(); }},
    {"Tides >>", [](SettingsReachReaders& t) { return t.tidesForward(); }},
    {"Calculate Course Over Ground", [](SettingsReachReaders& t) { return t.courseOverGround(); }},
    {"MOB drift", [](SettingsReachReaders& t) { return t.mobDrift(); }},
    {"the departure optimisation", [](SettingsReachReaders& t) { return t.departureOptimisation(); }},
};

// Tide Heights > Calculate, Configure > Tide Display Options, "Results Adjusted for Summer
// Time", O.K., and the tide window closed.
void summerTimeInTheTideWindow(SettingsReachReaders& t)
{
    bool set = false;
    QPointer<FrmCorvaneTides> used;
    test::withModals([&] { t.w().runItem("mnuTidesCalculate"); }, [&](QWidget* d) {
        if (auto* options = qobject_cast<FrmTideOptions*>(d)) {
            options->optDaylightSavings->setChecked(true);
            QTest::mouseClick(options->optionsok, Qt::LeftButton);
            set = true;
            return;
        }
        auto* tides = qobject_cast<FrmCorvaneTides*>(d);
        if (!tides) {
            test::shutWindow(d);
            return;
        }
        if (used == tides)
            return;
        used = tides;
        tides->action(QStringLiteral("mnuoutputoptions"))->trigger();
        QTest::keyClick(tides, Qt::Key_Escape);
    });
    ASSERT_TRUE(set);
    ASSERT_EQ(Config.PCClockSummerTime, -1);
}

// Configure > General Settings, "PC Clock set to Summer Time", OK.
void summerTimeInGeneralSettings(SettingsReachReaders& t)
{
    bool set = false;
    test::withModals([&] { t.w().runItem("mnuConfigProgram"); }, [&](QWidget* d) {
        auto* settings = qobject_cast<FrmConfigure*>(d);
        if (!settings) {
            test::shutWindow(d);
            return;
        }
        settings->findChild<QRadioButton*>(QStringLiteral("optSummerTime"))->setChecked(true);
        QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
        set = !settings->isVisible();
        if (!set)
            test::shutWindow(settings);
    });
    ASSERT_TRUE(set);
    ASSERT_EQ(Config.PCClockSummerTime, -1);
}

// Tools > Edit Tidal Diamonds, File > Open (the area's file), its first diamond's directions
// turned about at every hour, Change Selected.
void diamondChangedInTheEditor(SettingsReachReaders& t)
{
    const QByteArray before = test::readFile(AreaDiamondFilePath());
    test::withModals([&] { t.w().runItem(QStringLiteral("mnuDiamondsEdit")); }, [&](QWidget* d) {
        auto* editor = qobject_cast<FrmEditDiamond*>(d);
        if (!editor) {
            test::shutWindow(d);
            return;
        }
        editor->openAction()->trigger();
        QListWidget* list = editor->diamondList();
        ASSERT_GT(list->count(), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        for (int h = 0; h <= 12; ++h) {
            const int dir = editor->dirBox(h)->text().toInt();
            retype(editor->dirBox(h), QString::number((dir + 180) % 360));
        }
        QTest::mouseClick(editor->changeButton(), Qt::LeftButton);
        editor->done(QDialog::Accepted);
    });
    ASSERT_NE(test::readFile(AreaDiamondFilePath()), before) << "the editor wrote nothing";
}

const SettingRow kSettings[] = {
    {"SummerTimeFromTheTideWindow", summerTimeInTheTideWindow, [](SettingsReachReaders& t) { t.selectDate(16); }},
    {"SummerTimeFromGeneralSettings", summerTimeInGeneralSettings, [](SettingsReachReaders& t) { t.selectDate(16); }},
    {"TheWorkingDate", [](SettingsReachReaders& t) { t.selectDate(18); }, [](SettingsReachReaders& t) { t.selectDate(18); },
     false},
    {"ADiamondInTheDiamondEditor", diamondChangedInTheEditor, [](SettingsReachReaders& t) { t.selectDate(16); }},
};

} // namespace

TEST_P(SettingsReachReaders, EveryReaderGivesWhatAFreshStartWithTheSettingGives)
{
    const SettingRow& row = GetParam();
    answer = true;
    // The first run: 16 December 2026, 10:00, standard time, the sample route calculated.
    ASSERT_EQ(Config.PCClockSummerTime, 0);
    showArrowsAndTools();
    ASSERT_NO_FATAL_FAILURE(selectDate(16));
    ASSERT_NO_FATAL_FAILURE(loadRoute());
    calculateRoute();
    ASSERT_NO_FATAL_FAILURE(row.change(*this));
    showArrowsAndTools();
    std::map<std::string, QStringList> changed;
    for (const ReaderRow& r : kReaders)
        changed[r.name] = r.read(*this);

    // The fresh start with the setting in force.
    ASSERT_NO_FATAL_FAILURE(startAgain());
    showArrowsAndTools();
    ASSERT_NO_FATAL_FAILURE(row.freshStart(*this));
    ASSERT_NO_FATAL_FAILURE(loadRoute());
    // The same calculation as the first run's, now made with the setting (it sets the working
    // time to its departure).
    if (row.calculateAfterStart)
        calculateRoute();
    const int16_t summerTime = Config.PCClockSummerTime;
    // Every reader read before any is compared (a failure shuts the windows a reader opens).
    std::map<std::string, QStringList> started;
    for (const ReaderRow& r : kReaders)
        started[r.name] = r.read(*this);
    for (const ReaderRow& r : kReaders) {
        const QStringList& genuine = started[r.name];
        const QStringList& got = changed[r.name];
        SCOPED_TRACE(std::string(row.name) + ", read by " + r.name + (summerTime ? " (summer time)" : " (standard time)"));
        EXPECT_FALSE(genuine.isEmpty()) << "the fresh start's reader gave nothing: " << messages.join(" | ").toStdString();
        if (got == genuine)
            continue;
        QStringList differ;
        for (qsizetype i = 0; i < std::max(got.size(), genuine.size()) && differ.size() < 6; ++i)
            if (got.value(i) != genuine.value(i))
                differ << QStringLiteral("line %1: \"%2\", fresh \"%3\"").arg(i).arg(got.value(i), genuine.value(i));
        ADD_FAILURE() << got.size() << " lines after the change, " << genuine.size()
                      << " from a fresh start; the first that differ:\n  " << differ.join("\n  ").toStdString();
    }
}

// The calculation held from before the change was worked out on the old setting: by the
// clock's next tick it is no result anywhere it showed (the caption's passage figures, Show Last
// Results, the drawn track and its Animate), whichever window changed the setting. A fresh
// start with the setting has no such calculation either.
TEST_P(SettingsReachReaders, TheCalculationMadeBeforeTheChangeIsNoResultAfterIt)
{
    const SettingRow& row = GetParam();
    answer = true;
    showArrowsAndTools();
    ASSERT_NO_FATAL_FAILURE(selectDate(16));
    ASSERT_NO_FATAL_FAILURE(loadRoute());
    calculateRoute();
    ASSERT_TRUE(w().windowTitle().contains(QLatin1String("Time Taken"))) << w().windowTitle().toStdString();
    ASSERT_GT(p().passage.lastCogIndex(), 0);
    ASSERT_NO_FATAL_FAILURE(row.change(*this));
    w().Timer1Routine(); // what the clock does every second

    SCOPED_TRACE(row.name);
    EXPECT_FALSE(w().windowTitle().contains(QLatin1String("Time Taken"))) << w().windowTitle().toStdString();
    EXPECT_EQ(p().passage.lastCogIndex(), 0) << "the old track is still drawn";
    EXPECT_FALSE(w().item("mnuAnimateStart")->isEnabled());
    messages.clear();
    const QStringList shown = lastResults(false);
    EXPECT_TRUE(shown.isEmpty()) << shown.mid(0, 3).join(" | ").toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("No Results to display"))) << messages.join(" | ").toStdString();
}

// Every way a calculation is made records the inputs it was made with: made once the setting has
// changed (Tides >> and the drift on a result made before it included), its result stands at
// the clock's next tick, and the next change of a setting takes it (here summer time switched in
// General Settings).
struct CalculationWay {
    const char* name;
    std::function<void(SettingsReachReaders&)> before; // made before the change (none: nothing)
    std::function<void(SettingsReachReaders&)> after;  // made once the setting has changed
};

void tidesForwardStep(SettingsReachReaders& t) { t.w().runItem("mnuTideRollVexa"); }

const CalculationWay kCalculationWays[] = {
    {"Calculate Course for Route", {}, [](SettingsReachReaders& t) { t.calculateRoute(); }},
    {"Leg Set-up (Calculate Course Over Ground)", {}, [](SettingsReachReaders& t) { t.courseOverGround(); }},
    {"the MOB drift", {}, [](SettingsReachReaders& t) { t.mobDrift(); }},
    {"the MOB drift over a route calculated before", [](SettingsReachReaders& t) { t.calculateRoute(); },
     [](SettingsReachReaders& t) { t.mobDrift(); }},
    {"Tides >> on a route", [](SettingsReachReaders& t) { t.calculateRoute(); }, tidesForwardStep},
    {"Tides >> on a Course Over Ground", [](SettingsReachReaders& t) { t.courseOverGround(); }, tidesForwardStep},
    {"Tides >> after a MOB drift", [](SettingsReachReaders& t) { t.mobDrift(); }, tidesForwardStep},
};

TEST_P(SettingsReachReaders, EveryWayOfCalculatingAfterTheChangeHoldsItsResultUntilTheNextChange)
{
    const SettingRow& row = GetParam();
    answer = true;
    showArrowsAndTools();
    for (const CalculationWay& way : kCalculationWays) {
        SCOPED_TRACE(std::string(row.name) + ", calculated by " + way.name);
        ASSERT_NO_FATAL_FAILURE(selectDate(16));
        ASSERT_NO_FATAL_FAILURE(loadRoute());
        if (way.before)
            way.before(*this);
        ASSERT_NO_FATAL_FAILURE(row.change(*this));
        showArrowsAndTools();
        way.after(*this);
        ASSERT_GT(p().passage.lastCogIndex(), 0) << "the calculation made no track: " << messages.join(" | ").toStdString();
        w().Timer1Routine(); // the clock's next tick
        EXPECT_GT(p().passage.lastCogIndex(), 0)
            << way.name << ": the track made after the change was lost at the clock's next tick";
        messages.clear();
        const QStringList kept = lastResults(false);
        EXPECT_FALSE(kept.isEmpty()) << way.name << ": Show Last Results has nothing after the clock's next tick: "
                                     << messages.join(" | ").toStdString();

        // The next change of a setting takes it, whoever changes what.
        bool set = false;
        test::withModals([&] { w().runItem("mnuConfigProgram"); }, [&](QWidget* d) {
            auto* settings = qobject_cast<FrmConfigure*>(d);
            if (!settings) {
                test::shutWindow(d);
                return;
            }
            auto* summer = settings->findChild<QRadioButton*>(QStringLiteral("optSummerTime"));
            auto* standard = settings->findChild<QRadioButton*>(QStringLiteral("optStandardTime"));
            (summer->isChecked() ? standard : summer)->setChecked(true);
            QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
            set = !settings->isVisible();
            if (!set)
                test::shutWindow(settings);
        });
        ASSERT_TRUE(set);
        w().Timer1Routine();
        EXPECT_EQ(p().passage.lastCogIndex(), 0)
            << way.name << ": the track made before summer time was switched is still drawn";
        messages.clear();
        const QStringList gone = lastResults(false);
        EXPECT_TRUE(gone.isEmpty()) << way.name << ": " << gone.mid(0, 3).join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(SettingsChanged, SettingsReachReaders, ::testing::ValuesIn(kSettings),
                         [](const ::testing::TestParamInfo<SettingRow>& info) { return std::string(info.param.name); });
