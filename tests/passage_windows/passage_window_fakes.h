#pragma once
// What the passage windows' tests give them in place of the program: a main window that writes
// down what it is told, a stream that is the same everywhere (or none), a GPS with a fix set by
// the test, and a route built from a few points.

#include <QPointer>
#include "foundation/config.h"
#include "passage/passage_streams.h"
#include "passage/windows/passage_main_window.h"
#include "passage/windows/passage_window_seams.h"
#include "routes/route_service.h"

#include <QStringList>
#include <vector>

namespace corvane::test {

struct FakeMainWindow final : PassageMainWindow {
    QStringList calls;          // the operations in the order they came
    QStringList routeList;      // the route-details list's lines
    QString routeListText;
    int selectedLine = -1;
    bool resultsMenuEnabled = false;
    bool clockEnabled = true;
    QString caption;

    void UpdateStatusBar() override { calls << "UpdateStatusBar"; }
    void UpdateCaption() override { calls << "UpdateCaption"; }
    void SetCaptionStatusText(const QString& text) override { caption = text; }
    void UpdateRouteCombo() override { calls << "UpdateRouteCombo"; }
    void ClearRouteList() override { calls << "ClearRouteList"; routeList.clear(); }
    void AddRouteListLine(const QString& line) override { routeList << line; }
    void InsertRouteListLine(int position, const QString& line) override { routeList.insert(position, line); }
    void RemoveRouteListLine(int position) override { routeList.removeAt(position); }
    void SelectRouteListLine(int position) override { selectedLine = position; }
    void SetRouteListText(const QString& text) override { routeListText = text; }
    int RouteListCount() const override { return int(routeList.size()); }
    void SetResultsMenuEnabled(bool enabled) override { resultsMenuEnabled = enabled; }
    void SetClockTimerEnabled(bool enabled) override
    {
        clockEnabled = enabled;
        calls << (enabled ? "ClockOn" : "ClockOff");
    }
    void DividersOff() override { calls << "DividersOff"; }
    void AnimateMenusEnable() override { calls << "AnimateMenusEnable"; }
    void RedrawChart() override { calls << "RedrawChart"; }
    void RefreshTides() override { calls << "RefreshTides"; }
    void RefreshCursorReadout() override { calls << "RefreshCursorReadout"; }
};

// A stream of `rate` knots setting towards `direction` everywhere, at every time (rate 0: slack).
struct UniformStreams final : PassageStreams {
    float rate = 0;
    float direction = 0;
    // One diamond within reach everywhere: a rate of 0 is its slack water, not a step without one.
    bool streamAt(float, float, float, int16_t, int16_t, float& r, float& d, QString* label) override
    {
        r = rate;
        d = direction;
        if (label)
            *label = QStringLiteral("7, 2");
        return true;
    }
};

struct FakeGps final : PassageGps {
    bool on = false;
    bool fix = false;
    float lat = 0, lon = 0;
    std::optional<float> speed = 0.0f, course = 0.0f;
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
    void showSingleWaypointUpload(QWidget*, std::function<UploadDestination()>) override {}
};

struct RoutePoint {
    const char* name;
    float lat, lon, speed;
};

// The route of these points, each with its own speed.
inline void setRoute(RouteService& route, const std::vector<RoutePoint>& points)
{
    std::vector<ImportedRoutePoint> imported;
    for (const RoutePoint& p : points)
        imported.push_back({QString::fromLatin1(p.name), p.lat, p.lon, p.speed});
    route.MakeImportedRouteCurrent(imported);
    for (size_t i = 0; i < points.size(); ++i)
        route.point(int(i) + 1).BoatSpeed = points[i].speed;   // a speed of 0 stays 0
}

} // namespace corvane::test
