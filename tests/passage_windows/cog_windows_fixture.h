#pragma once
// The set-up, drift and export windows over a route, the results store and made-up streams:
// the settings in a temporary AppData folder, a working date, a GPS and a main window that
// record what they are asked, and the messages, questions, dialogs and clipboard answered by
// the test.

#include <QPointer>
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "passage/fake_streams.h"
#include "passage/passage_service.h"
#include "passage/windows/leg_setup_window.h"
#include "passage/windows/passage_main_window.h"
#include "passage/windows/passage_window_seams.h"
#include "routes/route_service.h"
#include "support/test_support.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace corvane::test::cog {

struct RecordingMainWindow : PassageMainWindow {
    QStringList routeList;
    int routeComboUpdates = 0;
    int dividersOff = 0;
    void UpdateStatusBar() override {}
    void UpdateCaption() override {}
    void SetCaptionStatusText(const QString&) override {}
    void UpdateRouteCombo() override
    {
        ++routeComboUpdates;
        routeList.clear();
    }
    void ClearRouteList() override { routeList.clear(); }
    void AddRouteListLine(const QString& line) override { routeList << line; }
    void InsertRouteListLine(int position, const QString& line) override { routeList.insert(position, line); }
    void RemoveRouteListLine(int position) override { routeList.removeAt(position); }
    void SelectRouteListLine(int) override {}
    void SetRouteListText(const QString&) override {}
    int RouteListCount() const override { return int(routeList.size()); }
    void SetResultsMenuEnabled(bool) override {}
    void SetClockTimerEnabled(bool) override {}
    void DividersOff() override { ++dividersOff; }
    void AnimateMenusEnable() override {}
    void RedrawChart() override {}
    void RefreshTides() override {}
    void RefreshCursorReadout() override {}
};

struct FakeGps : PassageGps {
    bool on = true;
    bool fix = false;
    float lat = 50.75f, lon = -1.5f;
    std::optional<float> speed = 6.2f, course = 215.0f;
    QStringList uploads; // "lat lon" of each upload window opened
    bool gpsOn() const override { return on; }
    bool ownBoatFix(float& la, float& lo, std::optional<float>& sp, std::optional<float>& co) const override
    {
        if (!fix)
            return false;
        la = lat, lo = lon, sp = speed, co = course;
        return true;
    }
    // The windows watching the fix, told by changed() as the instruments tell them.
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> watchers;
    void watchFix(QObject* window, std::function<void()> changed) override { watchers.push_back({window, changed}); }
    void changed()
    {
        for (auto& [window, call] : watchers)
            if (window)
                call();
    }
    QString gpsPositionText() const override { return {}; }
    QString gpsHeadingText() const override { return {}; }
    // The upload's OK reads the destination later: kept to read it again.
    std::function<UploadDestination()> uploadDestination;
    void showSingleWaypointUpload(QWidget*, std::function<UploadDestination()> destination) override
    {
        uploadDestination = destination;
        const UploadDestination d = destination();
        uploads << d.lat + QLatin1Char(' ') + d.lon;
    }
};

struct FakeWind : PassageWind {
    QString estimate = QStringLiteral("6.5");
    int16_t tack = 2;
    int calls = 0;
    QString showWindEntry(QWidget*, int16_t, int16_t& tackSide, float&, float&) override
    {
        ++calls;
        tackSide = tack;
        return estimate;
    }
    std::vector<int16_t> callerModes; // as the windows set them when they open
    void setCallerMode(int16_t callerMode) override { callerModes.push_back(callerMode); }
};

struct CogWindowsFixture : ::testing::Test {
    TempFolders folders;
    ConfigRecord savedConfig;
    WindConfigRecord wind;
    RouteService routes{Config, wind};
    PassageService passage;
    FakeStreams streams{noStream()};
    RecordingMainWindow mainWindow;
    FakeGps gps;
    QStringList shown, asked, clipboard;
    QList<bool> answers; // answers to the questions in turn; No when none is left
    QString nextFile;    // what the next file dialog returns ("" = cancelled)
    int beeps = 0;
    MessageHandler oldShow;
    QuestionHandler oldAsk;
    BeepHandler oldBeep;
    float oldHours = 0;
    int16_t oldDay = 0, oldYear = 0;

    void SetUp() override
    {
        savedConfig = Config;
        Config = ConfigRecord{};
        Config.BoatSpeed = 5;
        Config.CalcInterval = 5;
        Config.ErrorCircle = 1;
        Config.MagneticVariation = -2;
        Config.StreamDataAvailable = -1;
        Config.UseManualWind = -1;
        Config.WaypointFolder = waypointFolder() + QLatin1Char('/');
        QDir().mkpath(waypointFolder());
        oldHours = ProgramHours;
        oldDay = ProgramDayOfYear;
        oldYear = ProgramYear;
        SetProgramDate(156, 2026, 10.0f); // 5 June 2026, 10:00
        oldShow = setMessageHandler([this](const QString& t, const QString&) { shown << t; });
        oldAsk = setQuestionHandler([this](const QString& t, const QString&) {
            asked << t;
            return answers.isEmpty() ? false : answers.takeFirst();
        });
        oldBeep = setBeepHandler([this] { ++beeps; });
        WaypointsDialogs& d = waypointsDialogs();
        d.openFile = [this](QWidget*, const QString&, const QString&) { return nextFile; };
        d.saveFile = d.openFile;
        d.clipboard = [this](const QString& t) { clipboard << t; };
    }
    void TearDown() override
    {
        setMessageHandler(oldShow);
        setQuestionHandler(oldAsk);
        setBeepHandler(oldBeep);
        resetWaypointsDialogs();
        SetProgramDate(oldDay, oldYear, oldHours);
        Config = savedConfig;
    }

    QString waypointFolder() const { return folders.documents() + QStringLiteral("/CorvaneVexa/Waypoints"); }
    LegSetupContext context(PassageWind* windEntry = nullptr)
    {
        return LegSetupContext{routes, passage, streams, mainWindow, &gps, windEntry};
    }
    static GpxPoint at(float lat, float lon, const QString& name)
    {
        GpxPoint p;
        p.Lat = lat;
        p.Lon = lon;
        p.Name = name;
        return p;
    }
    // A (50N 1W) to B, 6 nm due north.
    void twoPointRoute() { routes.SetCurrentRoute({at(50.0f, -1.0f, "Alpha"), at(50.1f, -1.0f, "Bravo")}); }
    // A computed track: start, then points 0.01 degrees apart northward.
    void track(int lastIndex)
    {
        passage.CogPoints.clear();
        for (int i = 0; i <= lastIndex; ++i) {
            CogPoint p;
            p.Lat = 50.0f + 0.01f * float(i);
            p.Lon = -1.0f;
            passage.CogPoints.push_back(p);
        }
        passage.CogStepStreams.assign(passage.CogPoints.size(), StepStreamInfo{});
    }
};

} // namespace corvane::test::cog
