// The wind entry: the start-up wind, the route list, the arrival times and leg winds, and the
// "Wind Calculation" window driven as a person drives it: options clicked, numbers typed, legs
// clicked and double-clicked, OK pressed; what shows, what the route and the wind state hold and
// what the wind settings file holds afterwards read back.
#include "polar_fixture.h"

#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "polars/polar_service.h"
#include "polars/wind_entry.h"
#include "polars/windows/frm_wind.h"
#include "routes/route_service.h"
#include "support/message_catcher.h"
#include "support/test_support.h"
#include "support/window_gallery.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <tuple>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace corvane;
using corvane::test::choose;
using corvane::test::MakePolarDatabase;

namespace {

// One minute of latitude is one nautical mile, so miles divided by 60 give degrees: 10 nm is about
// 0.1667°. Legs along a meridian can then have exact lengths without any longitude scaling.
constexpr float kTenMiles = 10.0f / 60.0f; // degrees of latitude
constexpr float kSixMiles = 6.0f / 60.0f;

struct PointSpec {
    float lat, lon, speed;
};

// Replaces the whole route with the given points. The tests count points from 1, so slot 0 holds a
// blank leg and the first spec lands in slot 1 under the name "P1". An empty list leaves just that
// blank slot, which is how the "no route" row is made.
void setRoute(RouteService& routes, const std::vector<PointSpec>& points)
{
    routes.CurrentRoute.assign(1, RouteLeg{});
    // The wind list runs parallel to CurrentRoute by index. It is emptied here and resized below,
    // so winds of an earlier route do not survive and each new point starts with a blank wind.
    routes.RoutePointWinds.assign(1, RoutePointWind{});
    int k = 0;
    for (const PointSpec& p : points) {
        RouteLeg leg;
        leg.Lat = p.lat;
        leg.Lon = p.lon;
        leg.BoatSpeed = p.speed;
        leg.Name = QStringLiteral("P%1").arg(++k);
        routes.CurrentRoute.push_back(leg);
    }
    routes.RoutePointWinds.resize(routes.CurrentRoute.size());
    // Relinking comes after the last point is in place, because linking a leg to its successor
    // needs the complete list.
    routes.RelinkRouteLegs();
}

// Three points north along one meridian: 10 nm at 5 kn, then 6 nm at 3 kn.
std::vector<PointSpec> threePointRoute()
{
    // With 10 nm at 5 kn and 6 nm at 3 kn, each leg takes 2 hours, so point 3 is reached after 4
    // hours. The 7 kn on the last point starts no leg. It serves as a marker that resets must
    // leave alone.
    return {{50.0f, -1.0f, 5.0f}, {50.0f + kTenMiles, -1.0f, 3.0f}, {50.0f + kTenMiles + kSixMiles, -1.0f, 7.0f}};
}

// The imported wind: answers with `wind` (or nothing) and keeps what it was asked.
class FakeWindFile : public RouteWindSource {
public:
    // One lookup as the source received it. Tests use it to prove which point and which moment
    // were asked for, and that manual wind asks nothing.
    struct Ask {
        float lat, lon;
        int16_t dayOfYear, year;
        float hours;
    };
    bool LookupGribWind(float lat, float lon, int16_t dayOfYear, int16_t year, float hours, float& speed,
                        float& direction) override
    {
        // The question is recorded before the answer is decided, so a miss is counted as well. On
        // a miss speed and direction are left unwritten, and the caller has to go by the false
        // result.
        asks.push_back({lat, lon, dayOfYear, year, hours});
        if (!wind)
            return false;
        speed = wind->speed;
        direction = wind->direction;
        return true;
    }
    // Empty means the file covers no place or time at all; a value is given for every question,
    // whatever the position.
    std::optional<RoutePointWind> wind;
    std::vector<Ask> asks;
};

// The parts a route test needs without a window. The service is built from config and settings, so
// those two are declared first: members are initialised in declaration order. Tests change
// settings after construction and expect the service to work with the changed values.
struct RouteFixture {
    ConfigRecord config;
    WindConfigRecord settings;
    RouteService routes{config, settings};
};

// ---------------------------------------------------------------- without the window

TEST(WindEntryStartUp, TheLoadedWindGoesToTheStateAndTheFirstPointsOfTheRoute)
{
    // A row whose speed or direction could not be read expects that half to keep the state's
    // starting value, while the other half is still taken. The points expect the resulting pair,
    // kept half included, for example 3 kn from 250°.
    struct Case {
        const char* what;
        bool speedValid, directionValid;
        int points;
        RoutePointWind expected;  // the state afterwards (it starts at 3 kn from 100°)
    };
    const Case cases[] = {
        {"both read", true, true, 3, {12.5f, 250}},
        {"speed unreadable keeps its value", false, true, 3, {3, 250}},
        {"direction unreadable keeps its value", true, false, 3, {12.5f, 100}},
        {"no route", true, true, 0, {12.5f, 250}},
        {"a long route: only the first 25 points", true, true, 30, {12.5f, 250}},
    };
    for (const Case& c : cases) {
        RouteFixture f;
        std::vector<PointSpec> points;
        for (int k = 0; k < c.points; ++k)
            points.push_back({50.0f + 0.01f * float(k), -1.0f, 5.0f});
        setRoute(f.routes, points);
        WindEntryState state;
        // The starting 3 kn from 100° differs from the loaded 12.5 kn from 250° in both halves, so
        // a kept value and a taken one cannot be confused.
        state.TrueWindSpeed = 3;
        state.TrueWindDirection = 100;
        ConfigLoadResult loaded;
        // The loaded numbers are filled in even when their flags are false. A row with a false
        // flag therefore shows that the flag decides, not the number.
        loaded.trueWindSpeedValid = c.speedValid;
        loaded.trueWindDirectionValid = c.directionValid;
        loaded.trueWindSpeed = 12.5f;
        loaded.trueWindDirection = 250;
        ApplyStartUpWind(loaded, state, f.routes);
        EXPECT_EQ(state.TrueWindSpeed, c.expected.speed) << c.what;
        EXPECT_EQ(state.TrueWindDirection, c.expected.direction) << c.what;
        for (int k = 1; k <= c.points; ++k) {
            // Points beyond kStartUpWindPoints must still have the blank wind from setRoute. Each
            // wind is held twice, in RoutePointWinds and in the leg itself, and both copies have
            // to agree.
            const RoutePointWind want = k <= kStartUpWindPoints ? c.expected : RoutePointWind{};
            EXPECT_EQ(f.routes.RoutePointWinds.at(size_t(k)), want) << c.what << " point " << k;
            EXPECT_EQ(f.routes.point(k).WindSpeed, want.speed) << c.what << " point " << k;
            EXPECT_EQ(f.routes.point(k).WindDirection, want.direction) << c.what << " point " << k;
        }
    }
}

TEST(WindEntryRouteList, FourLinesALegAndTheLegOfEachLine)
{
    RouteFixture f;
    setRoute(f.routes, threePointRoute());
    // The blanks around the name must be trimmed: the two blanks expected before "Start" are the
    // list's own separator, not what is left of the name.
    f.routes.point(1).Name = QStringLiteral("  Start  ");
    f.routes.point(2).BoatSpeed = 6.3f;
    const QStringList lines = WindRouteListLines(f.routes);
    ASSERT_EQ(lines.size(), 8);
    // Two blanks before each name, one before "Bearing".
    const RouteLeg& p1 = f.routes.point(1);
    const RouteLeg& p2 = f.routes.point(2);
    EXPECT_EQ(lines[0], "From   :" + FormatLatitude(p1.Lat) + "," + FormatLongitude(p1.Lon) + "  Start");
    EXPECT_EQ(lines[1], "To      :" + FormatLatitude(p2.Lat) + " , " + FormatLongitude(p2.Lon) + "  P2");
    EXPECT_EQ(lines[2], QStringLiteral("Speed : 5 Kn.  Range = 10.0 Bearing = 000°T"));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[6], QStringLiteral("Speed : 6.3 Kn.  Range = 6.0 Bearing = 000°T"));

    // A single point starts no leg, so the list is empty and holds no half-filled "From" line.
    setRoute(f.routes, {{50, -1, 5}});
    EXPECT_TRUE(WindRouteListLines(f.routes).isEmpty());

    const std::pair<int, int> lineToLeg[] = {{0, 1}, {2, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}};
    for (auto [line, leg] : lineToLeg)
        EXPECT_EQ(WindLegOfListLine(line), leg) << line;
}

// The time to a point is the sum of distance over speed for the legs before it: 10/5 + 6/3 = 4
// hours to point 3. A leg at speed 0 has no finite time, so points behind it have no answer, while
// point 1 stays at 0 hours because no leg leads to it.
TEST(WindEntryArrival, HoursToAPointSailEachLegAtItsStartSpeed)
{
    struct Case {
        const char* what;
        float firstSpeed;
        int point;
        std::optional<double> hours;
    };
    const Case cases[] = {
        {"point 1 is the start", 5, 1, 0.0},
        {"point 2 after the first leg", 5, 2, 2.0},
        {"point 3 after both legs", 5, 3, 4.0},
        {"a first leg without speed", 0, 3, std::nullopt},
        {"a first leg without speed leaves point 1", 0, 1, 0.0},
        {"no point 0", 5, 0, std::nullopt},
        {"no point after the last", 5, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        RouteFixture f;
        setRoute(f.routes, threePointRoute());
        f.routes.point(1).BoatSpeed = c.firstSpeed;
        const std::optional<double> hours = SailingHoursToPoint(f.routes.CurrentRoute, c.point);
        EXPECT_EQ(hours.has_value(), c.hours.has_value()) << c.what;
        // The two presence flags are compared first; the numbers are read only when both exist,
        // since dereferencing an empty optional is undefined. The tolerance covers the rounding of
        // positions kept as float degrees.
        if (c.hours && hours) {
            EXPECT_NEAR(*hours, *c.hours, 1e-3) << c.what;
        }
    }
}

// Runs one leg wind through each source and checks the outcome kind, the arrival time, both copies
// of the point's wind and what the file was asked. -1 selects the typed-in wind and 0 the wind
// file. When the file gives nothing, or no file is set, the point takes the saved settings wind
// and the kind says NotInFile.
TEST(WindEntryLegWind, EachSourceGivesThePointItsWindAtTheArrivalTime)
{
    struct Case {
        const char* what;
        int16_t useManualWind;
        bool fileHasWind;
        bool withFile;
        LegWindOutcome::Kind kind;
        RoutePointWind wind;
    };
    // Typed-in wind 9 kn from 200; the settings hold 5.0 kn from 290; the file has 18.5 from 245.25.
    const Case cases[] = {
        {"typed-in wind", -1, true, true, LegWindOutcome::Manual, {9, 200}},
        {"from the wind file", 0, true, true, LegWindOutcome::FromFile, {18.5f, 245.25f}},
        {"the file has nothing there", 0, false, true, LegWindOutcome::NotInFile, {5, 290}},
        {"no wind file at all", 0, false, false, LegWindOutcome::NotInFile, {5, 290}},
    };
    for (const Case& c : cases) {
        RouteFixture f;
        // The fallback wind is kept as text in the settings, so the 5 kn from 290° expected in the
        // NotInFile rows also covers turning that text into numbers.
        f.settings.TrueWindSpeedText = QStringLiteral("5.0");
        f.settings.TrueWindDirectionText = QStringLiteral("290");
        setRoute(f.routes, threePointRoute());
        FakeWindFile file;
        if (c.fileHasWind)
            file.wind = RoutePointWind{18.5f, 245.25f};
        if (c.withFile)
            f.routes.setWindSource(&file);
        // Leaving at 22:00 on day 100: point 3 is reached 4 hours later, at 02:00 next day.
        const LegWindOutcome out = SetLegWind(f.routes, 3, c.useManualWind, 9, 200, RouteWorkingTime{100, 2026, 22});
        EXPECT_EQ(out.kind, c.kind) << c.what;
        // The arrival rolls over midnight: 22 + 4 = 26 hours becomes 2 hours on day 101. It is
        // expected in the manual rows too, so the arrival is worked out whatever the source.
        EXPECT_EQ(out.arrival.dayOfYear, 101) << c.what;
        EXPECT_NEAR(out.arrival.hours, 2.0f, 1e-3) << c.what;
        EXPECT_EQ(f.routes.RoutePointWinds.at(3), c.wind) << c.what;
        EXPECT_EQ(f.routes.point(3).WindSpeed, c.wind.speed) << c.what;
        EXPECT_EQ(f.routes.point(3).WindDirection, c.wind.direction) << c.what;
        EXPECT_EQ(f.routes.point(2).WindSpeed, 0.0f) << c.what;  // no other point touched
        // The file must be asked once, for the arrival time at the point and not for the
        // departure. With typed-in wind it must not be asked, even though it is registered with
        // the route.
        if (c.useManualWind == 0 && c.withFile) {
            ASSERT_EQ(file.asks.size(), 1u) << c.what;
            EXPECT_EQ(file.asks[0].lat, f.routes.point(3).Lat) << c.what;
            EXPECT_EQ(file.asks[0].dayOfYear, 101) << c.what;
            EXPECT_NEAR(file.asks[0].hours, 2.0f, 1e-3) << c.what;
        } else {
            EXPECT_TRUE(file.asks.empty()) << c.what;
        }
    }
}

// With leg 1 at speed 0 there is no arrival at points 2 and 3, and points 4 and 0 do not exist, so
// all four calls must fail. Manual wind is used throughout, so a missing wind source cannot be the
// cause. Point 1 is left out because it needs no leg before it.
TEST(WindEntryLegWind, NoArrivalTimeChangesNothing)
{
    RouteFixture f;
    setRoute(f.routes, threePointRoute());
    f.routes.point(1).BoatSpeed = 0;
    // A marker wind: a failed call that still wrote to the point would replace the 4 with 9, or
    // clear it.
    f.routes.point(2).WindSpeed = 4;
    for (int n : {2, 3, 4, 0}) {
        const LegWindOutcome out = SetLegWind(f.routes, n, -1, 9, 200, RouteWorkingTime{});
        EXPECT_EQ(out.kind, LegWindOutcome::Failed) << n;
    }
    EXPECT_EQ(f.routes.point(2).WindSpeed, 4.0f);
    EXPECT_EQ(f.routes.point(3).WindSpeed, 0.0f);
}

// The points lie 0.01° apart, 0.6 nm, so point 110 is 109 legs or 65.4 nm from the start, about 13
// hours at 5 kn. Its wind is read with at(), which throws if the wind list is shorter than the
// route.
TEST(WindEntryLegWind, APointBeyondOneHundredHasItsOwnWind)
{
    RouteFixture f;
    std::vector<PointSpec> points;
    for (int k = 0; k < 120; ++k)
        points.push_back({50.0f + 0.01f * float(k), -1.0f, 5.0f});
    setRoute(f.routes, points);
    const LegWindOutcome out = SetLegWind(f.routes, 110, -1, 9, 200, RouteWorkingTime{});
    EXPECT_EQ(out.kind, LegWindOutcome::Manual);
    EXPECT_EQ(f.routes.RoutePointWinds.at(110), (RoutePointWind{9, 200}));
}

TEST(WindEntryRoute, ResetSpeedsAndTheLegHeading)
{
    RouteFixture f;
    setRoute(f.routes, threePointRoute());
    // Only points that start a leg take the new speed, so the last point keeps its 7 kn.
    ResetLegSpeeds(f.routes, 4.5f);
    EXPECT_EQ(f.routes.point(1).BoatSpeed, 4.5f);
    EXPECT_EQ(f.routes.point(2).BoatSpeed, 4.5f);
    EXPECT_EQ(f.routes.point(3).BoatSpeed, 7.0f);  // the last point keeps its own

    struct Case {
        const char* what;
        float lat, lon, nextLat, nextLon;
        std::optional<float> bearing;
    };
    // A coordinate of 0 stands for "not set" here: a start at longitude 0 gives no bearing, and
    // neither does a destination at 0, 0. The function answers false in those cases and the
    // bearing is not to be used.
    const Case cases[] = {
        {"due east", 50, -1, 50, -0.5f, 90.0f},
        {"due north", 50, -1, 51, -1, 0.0f},
        {"no start longitude", 50, 0, 51, 0, std::nullopt},
        {"a start without a destination", 50, -1, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        RouteLeg leg;
        leg.Lat = c.lat;
        leg.Lon = c.lon;
        leg.NextLat = c.nextLat;
        leg.NextLon = c.nextLon;
        // -1 is no bearing the rows expect, so a call that answers true without writing its result
        // fails the comparison below.
        float bearing = -1;
        EXPECT_EQ(CurrentLegBearing(leg, bearing), c.bearing.has_value()) << c.what;
        if (c.bearing) {
            EXPECT_NEAR(bearing, *c.bearing, 0.01) << c.what;
        }
    }
}

// ---------------------------------------------------------------- the window

class WindEntryWindowTest : public ::testing::Test {
protected:
    // Gives each test the same start: a folder for the settings file, a polar database in its own
    // temporary folder, typed-in wind and the three-point route. Tests that need other settings
    // change them before calling open(), because the window takes them up as it opens.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folders.appData() + "/CorvaneVexa"));
        polarPath = MakePolarDatabase(polarDir.path());
        config.UseManualWind = -1;
        config.BoatSpeed = 4.5f;
        config.ClosestSailingAngle = 40;
        // The settings defaults: no compass point, Force 4, 5.0 kn from 290.
        settings.ForceIndex = 4;
        settings.DirectionIndex = 0;
        settings.TrueWindSpeedText = QStringLiteral("5.0");
        settings.TrueWindDirectionText = QStringLiteral("290");
        // The apparent wind options belong to another window but share the same record. They
        // differ from the true wind options 4 and 0, so a save that mixed up the two pairs would
        // show.
        settings.ApparentForceIndex = 3;
        settings.ApparentDirectionIndex = 7;
        setRoute(routes, threePointRoute());
    }
    void TearDown() override
    {
        // The window goes while everything it was given still exists. Left to the fixture's
        // destructor it would outlive the message catcher, which is declared last and so destroyed
        // first.
        window.reset();
    }

    // Builds a new window on the fixture's state and returns it active. The window before it is
    // destroyed here without being closed, so its typed values are not saved, and a reference from
    // an earlier open() must not be used afterwards. The working time is fixed at 22:00 on day
    // 100, which keeps arrival times independent of the clock.
    FrmWind& open(int16_t callerMode = 0)
    {
        window.reset();
        window = std::make_unique<FrmWind>(
            WindEntryContext{state, settings, config, routes, polars, [] { return RouteWorkingTime{100, 2026, 22}; }, polarPath},
            callerMode);
        window->show();
        window->activateWindow();
        // Key clicks and focus changes work as a person's do only in an active window, so the
        // tests wait for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Messages raised while opening are dropped here, so a test sees only those its own
        // actions cause. Titles and beeps are not cleared; tests that compare them in a loop reset
        // them themselves.
        caught.texts.clear();
        return *window;
    }

    // Clicks a list line by its position on the screen, so the list's own mouse handling runs. The
    // ASSERT leaves only this helper, not the test that called it.
    static void clickLine(QListWidget* list, int row, bool twice = false)
    {
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr) << row;
        // visualItemRect gives viewport coordinates, which lie outside the visible area for a line
        // scrolled out of view. Scrolling first makes sure the click lands on the line.
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        // A double click as the mouse gives it: a click, then the second press and its release.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (twice) {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        }
    }
    // Empties the box and types the text key by key, so key filtering and length limits apply.
    // setText would pass by the key filter; tests use it where they want a text that the keys
    // would refuse.
    static void retype(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // The speed a lookup of its own gives from the same polar.
    BoatSpeedEstimate lookup(float speed, float direction, float heading)
    {
        // A service of its own, loaded from the same database, keeps the expected speed
        // independent of what the window has selected. SelectSetUp returns its error text, so
        // empty means success.
        PolarService own;
        own.LoadSetUps(polarPath);
        EXPECT_TRUE(own.SelectSetUp(0).isEmpty());
        return own.CalcRouteElement(speed, direction, heading, config.ClosestSailingAngle);
    }
    QByteArray savedRecord() const { return test::readFile(WindConfigFilePath()); }

    // Declaration order matters: routes is built from config and settings, and the window works on
    // the members above it, so it comes after them.
    test::TempFolders folders;
    QTemporaryDir polarDir;
    QString polarPath;
    ConfigRecord config;
    WindConfigRecord settings;
    RouteService routes{config, settings};
    PolarService polars;
    WindEntryState state;
    std::unique_ptr<FrmWind> window;
    test::MessageCatcher caught;
};

// Opening alone brings the saved options into effect: Force 4 puts 14 in the speed box and into
// the state without anything being clicked. The saved direction stays, since option 0 names no
// compass point.
TEST_F(WindEntryWindowTest, OpensOnTheSavedWindSetUpAndRoute)
{
    FrmWind& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wind Calculation"));
    EXPECT_EQ(w.lblBoat->text(), QStringLiteral("Test Boat"));
    EXPECT_EQ(w.lstSetUps->currentRow(), 0);
    EXPECT_EQ(w.txtWindDir->text(), QStringLiteral("290"));
    EXPECT_EQ(w.txtWindSpeed->text(), QStringLiteral("14"));   // Force 4 replaced the saved 5.0
    EXPECT_TRUE(w.optTrueForce[4]->isChecked());
    EXPECT_EQ(state.TrueWindSpeed, 14.0f);
    EXPECT_EQ(state.TrueWindDirection, 290.0f);
    EXPECT_TRUE(w.txtResult->text().isEmpty());
    EXPECT_TRUE(w.txtHeading->text().isEmpty());               // no leg being laid
    EXPECT_EQ(w.List1->count(), 8);
    // The two checks together demand exactly two blanks before the name: the text must end with
    // two blanks and "P1", but not with three.
    EXPECT_TRUE(w.List1->item(0)->text().endsWith(QStringLiteral("  P1"))) << w.List1->item(0)->text().toStdString();
    EXPECT_FALSE(w.List1->item(0)->text().endsWith(QStringLiteral("   P1")));
    EXPECT_EQ(w.List1->item(2)->text(), QStringLiteral("Speed : 5 Kn.  Range = 10.0 Bearing = 000°T"));
    EXPECT_TRUE(w.cmdCalc->isVisible());
    EXPECT_FALSE(w.cmdCalcPolar->isVisible());
    EXPECT_FALSE(w.optDirTrue[0]->isVisible());
    EXPECT_TRUE(w.Label11->text().startsWith("Set True Wind Direction and Wind Strength")) << w.Label11->text().toStdString();
    EXPECT_TRUE(w.Label11->font().bold());
    EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join("|").toStdString();
}

// Compass options step by 22.5° from option 1 at 0°, so option 11 is (11 - 1) × 22.5 = 225°.
// Option 0 and a force without a button leave the saved texts in their boxes unchanged, which is
// why "5.0" keeps its decimal.
TEST_F(WindEntryWindowTest, SavedOptionsDecideTheBoxes)
{
    struct Case {
        const char* what;
        int16_t direction, force, setUp;
        const char* directionText;
        const char* speedText;
        const char* boat;
    };
    const Case cases[] = {
        {"no compass point keeps the saved direction", 0, 4, 0, "290", "14", "Test Boat"},
        {"South West replaces it", 11, 4, 0, "225", "14", "Test Boat"},
        {"a force naming no option keeps the saved speed", 0, 9, 0, "290", "5.0", "Test Boat"},
        {"a set-up the list does not have", 0, 4, 3, "290", "14", ""},
    };
    for (const Case& c : cases) {
        // The settings are set before open(), which reads them. Row 3 again expects 290 after row
        // 2 showed 225: this relies on open() destroying the old window without closing it, so the
        // 225 never reached the saved text.
        settings.DirectionIndex = c.direction;
        settings.ForceIndex = c.force;
        settings.SetUpIndex = c.setUp;
        FrmWind& w = open();
        EXPECT_EQ(w.txtWindDir->text(), QString::fromLatin1(c.directionText)) << c.what;
        EXPECT_EQ(w.txtWindSpeed->text(), QString::fromLatin1(c.speedText)) << c.what;
        EXPECT_EQ(w.lblBoat->text(), QString::fromLatin1(c.boat)) << c.what;
    }
}

TEST_F(WindEntryWindowTest, WithTheWindFileTheInstructionSaysSo)
{
    config.UseManualWind = 0;
    FrmWind& w = open();
    EXPECT_EQ(w.Label11->text(), QStringLiteral("Configured to use GRIB - Ensure you have current data"));
    EXPECT_FALSE(w.Label11->font().bold());
}

// Each way out must end in the same save. The record is checked as raw bytes, then through the
// reader, then in the settings in memory, because closing updates both the file and the settings
// object.
TEST_F(WindEntryWindowTest, EveryWayOfClosingSavesTheWindOnce)
{
    struct Case {
        const char* what;
        std::function<void(FrmWind&)> close;
    };
    const Case cases[] = {
        {"OK", [](FrmWind& w) { QTest::mouseClick(w.cmdExit, Qt::LeftButton); }},
        {"File > Exit", [](FrmWind& w) { w.mnuFileExit->trigger(); }},
        {"the close box", [](FrmWind& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        // Without the file of the previous row, a record found afterwards must come from this
        // row's close.
        QFile::remove(WindConfigFilePath());
        // The previous row left option 3 in the settings. Going back to 0 makes choosing North
        // East a real change each time.
        settings.DirectionIndex = 0;
        FrmWind& w = open();
        choose(w.optDirTrue[3]);                  // North East: 45
        c.close(w);
        EXPECT_TRUE(w.closedDown()) << c.what;
        EXPECT_FALSE(w.isVisible()) << c.what;
        EXPECT_TRUE(w.saveError().isEmpty()) << c.what;
        const QByteArray record = savedRecord();
        // The record is 24 bytes long. The speed text takes 4 bytes from offset 15 and the
        // direction text 3 bytes from offset 19, each filled with blanks on the right.
        ASSERT_EQ(record.size(), 24) << c.what;
        EXPECT_EQ(record.mid(15, 4), QByteArray("14  ")) << c.what;  // speed text, blank-padded
        EXPECT_EQ(record.mid(19, 3), QByteArray("45 ")) << c.what;
        WindConfigRecord back;
        ASSERT_TRUE(readWindConfigFile(WindConfigFilePath(), back)) << c.what;
        EXPECT_EQ(back.DirectionIndex, 3) << c.what;
        EXPECT_EQ(back.ForceIndex, 4) << c.what;
        EXPECT_EQ(back.ApparentForceIndex, 3) << c.what;      // the other window's, as found
        EXPECT_EQ(back.ApparentDirectionIndex, 7) << c.what;
        EXPECT_EQ(back.SetUpIndex, 0) << c.what;
        EXPECT_EQ(settings.TrueWindSpeedText, QStringLiteral("14")) << c.what;
        EXPECT_EQ(settings.TrueWindDirectionText, QStringLiteral("45")) << c.what;
    }
}

// The direction and speed boxes are checked against the ranges the window takes, within those the
// wind settings reader checks, before anything is saved: a value just outside is refused naming the
// box and its range and the window stays with the file as it was; a value at either end is saved
// and reads back.
TEST_F(WindEntryWindowTest, TheWindBoxesAreCheckedAgainstTheirFieldsBeforeTheyAreSaved)
{
    struct Case {
        const char* box;
        const char* text;
        const char* refusal; // null: saved
    };
    const Case cases[] = {
        {"txtWindDir", "361", "Invalid Wind Direction\r\nDirection \"361\": the true wind direction must be a number from 0 to 360 degrees"},
        {"txtWindDir", "360", nullptr},
        {"txtWindDir", "0", nullptr},
        {"txtWindSpeed", "201", "Invalid Wind Speed\r\nWind Speed \"201\": the true wind speed must be a number from 0 to 40 knots"},
        {"txtWindSpeed", "41", "Invalid Wind Speed\r\nWind Speed \"41\": the true wind speed must be a number from 0 to 40 knots"},
        {"txtWindSpeed", ".", "Invalid Wind Speed\r\nWind Speed \".\": the true wind speed must be a number from 0 to 40 knots"},
        {"txtWindSpeed", "40", nullptr},
        {"txtWindSpeed", "0", nullptr},
        {"txtWindSpeed", "7.25", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        // A known record is written first, so a refused close can be proved to have left the file
        // byte for byte as it was, and not merely to have written something similar.
        ASSERT_TRUE(writeWindConfigFile(WindConfigFilePath(), settings));
        const QByteArray before = savedRecord();
        FrmWind& w = open();
        QLineEdit* box = w.findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        retype(box, QString::fromLatin1(c.text));
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        // The message names the box, quotes the text and gives the range. The window has to stay
        // open and usable: 10 is valid in either box, so after retyping it the same window must
        // close.
        if (c.refusal) {
            EXPECT_EQ(caught.texts, QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(w.closedDown());
            EXPECT_EQ(savedRecord(), before);
            // Put right, it closes and saves.
            retype(box, QStringLiteral("10"));
            w.mnuFileExit->trigger();
            EXPECT_FALSE(w.isVisible());
        } else {
            EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join(" | ").toStdString();
            EXPECT_FALSE(w.isVisible());
            WindConfigRecord back;
            // The reader reports fields it could not accept through this list. An empty list shows
            // that a value at the edge of the window's range also passes the reader's checks.
            QStringList faults;
            ASSERT_TRUE(readWindConfigFile(WindConfigFilePath(), back, nullptr, &faults));
            EXPECT_TRUE(faults.isEmpty()) << faults.join(" | ").toStdString();
            EXPECT_EQ(QString::fromLatin1(c.box) == "txtWindDir" ? back.TrueWindDirectionText : back.TrueWindSpeedText,
                      QString::fromLatin1(c.text));
        }
    }
}

// A damaged wind settings file at start-up: the wind window opens on the defaults of the fields
// it could not use, estimates from them, and OK writes single-byte numbers, never the garbage.
TEST_F(WindEntryWindowTest, ADamagedWindFileGivesTheWindowItsDefaultsNotItsGarbage)
{
    ASSERT_TRUE(writeConfigFile(ConfigFilePath(), defaultConfig(folders.app(), folders.documents())));
    QByteArray damaged = packWindConfig(defaultWindConfig());
    // The length is given explicitly because the bytes contain zeros, at which a plain string
    // would end. The option is a 16-bit number with the low byte first, so 63 00 in hex is 99.
    damaged.replace(11, 2, QByteArray("\x63\x00", 2));         // force option 99
    damaged.replace(15, 4, QByteArray("\xff\x00\x07\x5a", 4)); // speed text
    damaged.replace(19, 3, QByteArray("#\x01~", 3));           // direction text
    ASSERT_TRUE(test::writeFile(WindConfigFilePath(), damaged));
    ASSERT_TRUE(test::writeFile(folders.documents() + "/CorvaneVexa/Waypoints/Sample.gpx", "<gpx/>"));
    // LoadConfiguration fills the global settings. They are copied before and put back right
    // after, with the loaded wind taken into the fixture in between, so this test does not change
    // what other tests in the same process find.
    const WindConfigRecord savedWind = WindSettings;
    const ConfigRecord savedConfig = Config;
    LoadConfiguration();
    settings = WindSettings;
    WindSettings = savedWind;
    Config = savedConfig;
    // This has to be checked before open(), which clears the caught messages. All the damaged
    // fields together give a single message.
    ASSERT_EQ(caught.texts.size(), 1);
    EXPECT_TRUE(caught.texts[0].contains("true wind force option 99 is outside 0..7")) << caught.texts[0].toStdString();

    FrmWind& w = open();
    EXPECT_TRUE(w.optTrueForce[4]->isChecked());
    EXPECT_EQ(w.txtWindSpeed->text(), QStringLiteral("14"));
    EXPECT_EQ(w.txtWindDir->text(), QStringLiteral("290"));
    EXPECT_EQ(state.TrueWindDirection, 290.0f);
    retype(w.txtHeading, QStringLiteral("200"));
    QTest::mouseClick(w.cmdCalc, Qt::LeftButton);
    // The estimate must match one worked from the defaults, 14 kn from 290° on heading 200. The
    // check against "0.0" rules out garbage having been read as no wind.
    EXPECT_EQ(w.txtResult->text(), lookup(14, 290, 200).speedText());
    EXPECT_NE(w.txtResult->text(), QStringLiteral("0.0"));
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    const QByteArray written = savedRecord();
    ASSERT_EQ(written.size(), 24);
    // Force 4 is written as 04 00, the low byte first, so the damaged 99 does not go back into the
    // file.
    EXPECT_EQ(written.mid(11, 2), QByteArray("\x04\x00", 2));
    EXPECT_EQ(written.mid(15, 4), QByteArray("14  "));
    EXPECT_EQ(written.mid(19, 3), QByteArray("290"));
}

TEST_F(WindEntryWindowTest, AFailedSaveIsReportedNotSilent)
{
    FrmWind& w = open();
    // A folder where the file should be: it cannot be written.
    QFile::remove(WindConfigFilePath());
    // A directory at the file's path makes opening it for writing fail on any platform. The window
    // still closes, and the failure shows both as a message and in saveError().
    ASSERT_TRUE(QDir().mkpath(WindConfigFilePath()));
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(w.closedDown());
    EXPECT_FALSE(w.saveError().isEmpty());
    ASSERT_EQ(caught.texts.size(), 1);
    EXPECT_TRUE(caught.texts[0].startsWith("The wind settings could not be saved")) << caught.texts[0].toStdString();
}

// Follows the wind in use through each way of setting it: options act at once, typed text only
// when the box loses focus. Option 12 is 11 × 22.5 = 247.5°, shown as 248, and the state takes the
// rounded number too.
TEST_F(WindEntryWindowTest, OptionsAndLostFocusSetTheTrueWind)
{
    FrmWind& w = open();
    choose(w.optTrueForce[6]);
    EXPECT_EQ(w.txtWindSpeed->text(), QStringLiteral("24"));
    EXPECT_EQ(settings.ForceIndex, 6);
    EXPECT_EQ(state.TrueWindSpeed, 24.0f);
    choose(w.optDirTrue[12]);
    EXPECT_EQ(w.txtWindDir->text(), QStringLiteral("248"));
    EXPECT_EQ(state.TrueWindDirection, 248.0f);

    // Typed numbers count when the box is left.
    w.txtWindDir->setFocus(Qt::MouseFocusReason);
    retype(w.txtWindDir, "123");
    // The box already reads 123 but still has the focus, so the wind in use must be the old 248
    // until Tab is pressed.
    EXPECT_EQ(state.TrueWindDirection, 248.0f);
    QTest::keyClick(w.txtWindDir, Qt::Key_Tab);
    EXPECT_EQ(state.TrueWindDirection, 123.0f);

    w.txtWindSpeed->setFocus(Qt::MouseFocusReason);
    retype(w.txtWindSpeed, "17.5");
    QTest::keyClick(w.txtWindSpeed, Qt::Key_Tab);
    EXPECT_EQ(state.TrueWindSpeed, 17.5f);
    // A speed of 0 falls back to the saved typed-in speed.
    w.txtWindSpeed->setFocus(Qt::MouseFocusReason);
    retype(w.txtWindSpeed, "0");
    QTest::keyClick(w.txtWindSpeed, Qt::Key_Tab);
    EXPECT_EQ(state.TrueWindSpeed, 5.0f);
    // What a box's field cannot hold leaves the wind in use as it was.
    w.txtWindSpeed->setFocus(Qt::MouseFocusReason);
    // "1.2." passes the keys, which are judged one character at a time, but is no number as a
    // whole. Like the 361 below, it must leave the last accepted wind in use, here the 5 kn from
    // the step before.
    retype(w.txtWindSpeed, "1.2.");
    QTest::keyClick(w.txtWindSpeed, Qt::Key_Tab);
    EXPECT_EQ(state.TrueWindSpeed, 5.0f);
    w.txtWindDir->setFocus(Qt::MouseFocusReason);
    retype(w.txtWindDir, "361");
    QTest::keyClick(w.txtWindDir, Qt::Key_Tab);
    EXPECT_EQ(state.TrueWindDirection, 123.0f);
}

// A speed left in its box is read as the refusals read it: in the person's own numbers, or not at
// all (never by its leading figure), whether the box is left by Tab or by a click on a direction
// option (which reads the speed box too).
TEST_F(WindEntryWindowTest, ALeftSpeedIsReadInThePersonsNumbers)
{
    // Under the British setting "7,5" is not a number, so the wind stays at 5 and does not become
    // 7. The same keys under the German setting mean 7.5.
    struct Row {
        QLocale locale;
        const char* typed;
        float speed; // the wind in use afterwards (it starts at 5 kn)
    };
    const Row rows[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "7,5", 5.0f},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "7.5", 7.5f},
        {QLocale(QLocale::German, QLocale::Germany), "7,5", 7.5f},
    };
    const std::pair<const char*, std::function<void(FrmWind&)>> leaves[] = {
        {"Tab", [](FrmWind& w) { QTest::keyClick(w.txtWindSpeed, Qt::Key_Tab); }},
        {"a direction option", [](FrmWind& w) { QTest::mouseClick(w.optDirTrue[5], Qt::LeftButton, {}, QPoint(6, w.optDirTrue[5]->height() / 2)); }},
    };
    for (const Row& row : rows)
        for (const auto& [how, leave] : leaves) {
            // A default-constructed QLocale is a copy of the current default. It is put back at
            // the end of each pass so the German setting does not reach later tests.
            const QLocale before;
            QLocale::setDefault(row.locale);
            FrmWind& w = open();
            // Opening put Force 4's 14 kn into the state, so the starting 5 has to be set after
            // open().
            state.TrueWindSpeed = 5.0f;
            w.txtWindSpeed->setFocus(Qt::MouseFocusReason);
            retype(w.txtWindSpeed, row.typed);
            leave(w);
            EXPECT_EQ(state.TrueWindSpeed, row.speed) << row.typed << " in " << row.locale.name().toStdString() << ", left by " << how;
            QLocale::setDefault(before);
        }
}

// Refused keys beep and add nothing: "1a2.3" loses two characters and leaves "123". Keys beyond
// the box's length are dropped without a beep, so "12345" also ends as "123" with none. The speed
// box takes a comma as well as a point, whether or not the text then reads as a number.
TEST_F(WindEntryWindowTest, BoxesTakeOnlyTheirOwnKeys)
{
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
        int beeps;
    };
    const Case cases[] = {
        {"txtWindDir", "1a2.3", "123", 2}, {"txtWindDir", "12345", "123", 0},
        {"txtWindSpeed", "1,5x", "1,5", 1}, {"txtWindSpeed", "12.75", "12.7", 0},
        {"txtHeading", "0-9 9", "099", 2}, {"txtResult", "6.5kn", "6.5", 2},
    };
    FrmWind& w = open();
    for (const Case& c : cases) {
        auto* box = w.findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr) << c.box;
        box->clear();
        // open() does not reset the beep count, and one window serves all the rows, so each row
        // starts it from zero.
        caught.beeps = 0;
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.box << " " << c.typed;
        EXPECT_EQ(caught.beeps, c.beeps) << c.box << " " << c.typed;
    }
    // Backspace always works.
    w.txtWindDir->setText("12");
    // Moves the cursor to the end with nothing selected, so Backspace removes just the "2".
    w.txtWindDir->end(false);
    QTest::keyClick(w.txtWindDir, Qt::Key_Backspace);
    EXPECT_EQ(w.txtWindDir->text(), QStringLiteral("1"));
}

// The order of the checks is speed, direction, set-up, heading, and the first failure is the only
// one reported. The rows with several bad entries pin this order: 50 kn with no set-up and no
// heading gives only the speed message.
TEST_F(WindEntryWindowTest, EstimateChecksItsEntriesInOrder)
{
    struct Case {
        const char* speed;
        const char* direction;
        bool setUp;
        const char* heading;
        const char* message;  // empty: the estimate runs
    };
    const Case cases[] = {
        {"40", "360", true, "090", ""},
        {"40.5", "180", true, "090",
         "Invalid Wind Speed\r\nWind Speed \"40.5\": the true wind speed must be a number from 0 to 40 knots"},
        {"50", "180", false, "", "Invalid Wind Speed\r\nWind Speed \"50\": the true wind speed must be a number from 0 to 40 knots"},
        {"12", "361", true, "090",
         "Invalid Wind Direction\r\nDirection \"361\": the true wind direction must be a number from 0 to 360 degrees"},
        {"12", "180", false, "090", "Select a set up"},
        {"12", "180", true, "", "Enter Boat Heading"},
        // Two boxes bad at once: the first check that fails is the one said.
        {"50", "400", true, "0", "Invalid Wind Speed\r\nWind Speed \"50\": the true wind speed must be a number from 0 to 40 knots"},
        {"41", "361", false, "", "Invalid Wind Speed\r\nWind Speed \"41\": the true wind speed must be a number from 0 to 40 knots"},
        {"-1", "-1", true, "090", "Invalid Wind Speed\r\nWind Speed \"-1\": the true wind speed must be a number from 0 to 40 knots"},
        {"12", "400", false, "", "Invalid Wind Direction\r\nDirection \"400\": the true wind direction must be a number from 0 to 360 degrees"},
        {"12", "180", false, "", "Select a set up"},
    };
    for (const Case& c : cases) {
        // Place 5 is beyond the end of the set-up list, so the window opens with no set-up
        // selected.
        settings.SetUpIndex = c.setUp ? 0 : 5;
        FrmWind& w = open();
        // setText goes past the key filter, so texts such as "-1" that the keys would not let in
        // still reach the checks.
        w.txtWindSpeed->setText(QString::fromLatin1(c.speed));
        w.txtWindDir->setText(QString::fromLatin1(c.direction));
        w.txtHeading->setText(QString::fromLatin1(c.heading));
        // 0 means no tack yet. A refused estimate must leave it, and the wind in use, as they were
        // before the click.
        state.LastTackSide = 0;
        const float windBefore = state.TrueWindSpeed;
        QTest::mouseClick(w.cmdCalc, Qt::LeftButton);
        if (*c.message) {
            EXPECT_EQ(caught.texts, QStringList{QString::fromLatin1(c.message)}) << c.speed << " " << c.direction;
            EXPECT_EQ(caught.titles.value(0), QStringLiteral("Corvane"));
            EXPECT_TRUE(w.txtResult->text().isEmpty()) << c.speed;
            EXPECT_EQ(state.LastTackSide, 0) << c.speed;
            EXPECT_EQ(state.TrueWindSpeed, windBefore) << c.speed;
        } else {
            EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join("|").toStdString();
            EXPECT_FALSE(w.txtResult->text().isEmpty());
        }
        // open() clears only the texts. Without this, the title looked at in the next row would be
        // the one from this row.
        caught.titles.clear();
    }
}

// Each box refuses what it does not take with a message naming the range the window takes in it,
// the range its check applies, in the person's number form: nothing is worked out or taken into
// the wind in use. The last row of each box is the end of its range, which is taken.
TEST_F(WindEntryWindowTest, EachRefusalNamesTheRangeTheWindowTakes)
{
    struct Case {
        QLocale locale;
        const char* box;
        const char* typed;
        const char* message; // null: the estimate runs
    };
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom), de(QLocale::German, QLocale::Germany);
    const char* const speedRange = "the true wind speed must be a number from 0 to 40 knots";
    const char* const directionRange = "the true wind direction must be a number from 0 to 360 degrees";
    const char* const headingRange = "the boat heading must be a number from 0 to 359 degrees true";
    const Case cases[] = {
        {gb, "txtWindSpeed", "7,5", speedRange},
        {gb, "txtWindSpeed", "40.5", speedRange},
        {de, "txtWindSpeed", "40,5", speedRange},
        {gb, "txtWindSpeed", "99", speedRange},
        {gb, "txtWindSpeed", "40", nullptr},
        {de, "txtWindSpeed", "7,5", nullptr},
        {gb, "txtWindDir", "400", directionRange},
        {gb, "txtWindDir", "361", directionRange},
        {gb, "txtWindDir", "360", nullptr},
        {gb, "txtHeading", "400", headingRange},
        {gb, "txtHeading", "360", headingRange},
        {gb, "txtHeading", "359", nullptr},
    };
    // For each box, the first line of its refusal and the name it is quoted under. The expected
    // message is put together from these, the typed text and the range.
    const std::map<QString, std::pair<const char*, const char*>> lines = {
        {"txtWindSpeed", {"Invalid Wind Speed", "Wind Speed"}},
        {"txtWindDir", {"Invalid Wind Direction", "Direction"}},
        {"txtHeading", {"Enter Boat Heading", "Boat Heading"}},
    };
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.typed + "\" in " + c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        FrmWind& w = open();
        // All three boxes start with valid entries and then one is retyped, so a refusal can come
        // only from the box under test.
        retype(w.txtWindSpeed, QStringLiteral("12"));
        retype(w.txtWindDir, QStringLiteral("45"));
        retype(w.txtHeading, QStringLiteral("090"));
        QLineEdit* box = w.findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        retype(box, QString::fromUtf8(c.typed));
        // Makes sure the keys let the text through. A shortened text could otherwise be accepted
        // or refused for the wrong reason.
        ASSERT_EQ(box->text(), QString::fromUtf8(c.typed));
        state.LastTackSide = 0;
        // 3 and 33 differ from the typed 12 and 45, so a wind taken over in spite of a refusal
        // would show. When the heading is refused, the wind in use is not checked.
        state.TrueWindSpeed = 3;
        state.TrueWindDirection = 33;
        QTest::mouseClick(w.cmdCalc, Qt::LeftButton);
        if (c.message) {
            const auto& [own, name] = lines.at(QString::fromLatin1(c.box));
            EXPECT_EQ(caught.texts, QStringList{QString::fromLatin1(own) + "\r\n" + QString::fromLatin1(name) + " \""
                                                + QString::fromUtf8(c.typed) + "\": " + QString::fromLatin1(c.message)});
            EXPECT_TRUE(w.txtResult->text().isEmpty());
            EXPECT_EQ(state.LastTackSide, 0);
            // A refused wind box is never taken into the wind in use.
            if (QString::fromLatin1(c.box) == "txtWindSpeed") {
                EXPECT_EQ(state.TrueWindSpeed, 3.0f);
            }
            if (QString::fromLatin1(c.box) == "txtWindDir") {
                EXPECT_EQ(state.TrueWindDirection, 33.0f);
            }
        } else {
            EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join("|").toStdString();
            EXPECT_FALSE(w.txtResult->text().isEmpty());
        }
        QLocale::setDefault(before);
    }
}

// The tack follows from the wind direction less the heading. 45 - 0 = 45° and 270 - 150 = 120° are
// to starboard, giving 2; 80 - 200 = -120° is to port, giving 1. An accepted estimate also makes
// the typed wind the wind in use.
TEST_F(WindEntryWindowTest, EstimateGivesThePolarSpeedAndTheTack)
{
    struct Case {
        float wind, direction, heading;
        int16_t tack;
    };
    // Wind over the starboard side: starboard tack (2); over the port side: port tack (1).
    const Case cases[] = {{12, 45, 0, 2}, {18, 80, 200, 1}, {6, 270, 150, 2}};
    for (const Case& c : cases) {
        FrmWind& w = open();
        w.txtWindSpeed->setText(QString::number(c.wind));
        w.txtWindDir->setText(QString::number(c.direction));
        w.txtHeading->setText(QString::number(c.heading));
        QTest::mouseClick(w.cmdCalc, Qt::LeftButton);
        const BoatSpeedEstimate want = lookup(c.wind, c.direction, c.heading);
        ASSERT_TRUE(want.ok());
        EXPECT_EQ(w.txtResult->text(), want.speedText()) << c.wind << " " << c.direction;
        EXPECT_EQ(state.LastTackSide, c.tack) << c.wind << " " << c.direction;
        EXPECT_EQ(state.TrueWindSpeed, c.wind);
        EXPECT_EQ(state.TrueWindDirection, c.direction);
    }
}

// An estimate refused for any of its inputs leaves the result box empty: no figure of earlier
// inputs stands beside the ones now typed.
TEST_F(WindEntryWindowTest, ARefusedEstimateEmptiesTheResult)
{
    struct Case {
        const char* what;
        const char *speed, *direction, *heading;
    };
    const Case cases[] = {
        {"a heading beyond 359", "12", "45", "400"},
        {"no heading", "12", "45", ""},
        {"a wind speed beyond 40", "45", "45", "090"},
        {"a direction beyond 360", "12", "361", "090"},
    };
    // One window serves all the rows, since the point is that a figure already shown must go. Each
    // row first produces a valid result and confirms it is there, then enters the bad value.
    FrmWind& w = open();
    for (const Case& c : cases) {
        retype(w.txtWindSpeed, QStringLiteral("12"));
        retype(w.txtWindDir, QStringLiteral("45"));
        retype(w.txtHeading, QStringLiteral("000"));
        QTest::mouseClick(w.cmdCalc, Qt::LeftButton);
        ASSERT_FALSE(w.txtResult->text().isEmpty()) << c.what;
        caught.texts.clear();
        retype(w.txtWindSpeed, QLatin1String(c.speed));
        retype(w.txtWindDir, QLatin1String(c.direction));
        retype(w.txtHeading, QLatin1String(c.heading));
        QTest::mouseClick(w.cmdCalc, Qt::LeftButton);
        EXPECT_EQ(caught.texts.size(), 1) << c.what << ": " << caught.texts.join("|").toStdString();
        EXPECT_TRUE(w.txtResult->text().isEmpty()) << c.what << ": " << w.txtResult->text().toStdString();
    }
}

// Return, or the keypad's Enter, on a leg of the route list does what a double-click on it
// does; elsewhere in the window Return is still OK.
TEST_F(WindEntryWindowTest, ReturnOnALegWorksOutItsSpeedAsADoubleClickDoes)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int line;
        int leg;
        bool byTab = false; // the list reached by Tab, no line clicked: the focus lands on line 0
        bool refilled = false; // before that a leg double-clicked and every speed reset: the list filled again
    };
    const Case cases[] = {
        {"Return on leg 2", Qt::Key_Return, Qt::NoModifier, 5, 2},
        {"keypad Enter on leg 1", Qt::Key_Enter, Qt::KeypadModifier, 1, 1},
        {"Return on the first line, the list reached by Tab", Qt::Key_Return, Qt::NoModifier, 0, 1, true},
        {"keypad Enter on the first line, the list reached by Tab", Qt::Key_Enter, Qt::KeypadModifier, 0, 1, true},
        {"Return on the first line of a list filled again, reached by Tab", Qt::Key_Return, Qt::NoModifier, 0, 1, true,
         true},
    };
    const BoatSpeedEstimate want = lookup(14, 270, 0);
    ASSERT_TRUE(want.ok());
    for (const Case& c : cases) {
        // The previous row changed the leg's speed and wind, so the route is built anew. Otherwise
        // the check that the speed changed would fail.
        setRoute(routes, threePointRoute());
        FrmWind& w = open();
        choose(w.optDirTrue[13]); // wind from the west, 14 kn
        if (c.refilled) {
            clickLine(w.List1, 5, true);
            QTest::mouseClick(w.cmdReset, Qt::LeftButton);
            ASSERT_EQ(w.List1->count(), 8) << c.what;
        }
        if (c.byTab) {
            // From the set-up list on, Tab by Tab, as a person goes there.
            w.lstSetUps->setFocus(Qt::TabFocusReason);
            // The limit of 20 Tabs ends the loop if the list cannot be reached, and the assertion
            // after it reports the failure.
            for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != w.List1; ++tabs)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w.List1) << c.what;
        } else {
            clickLine(w.List1, c.line);
        }
        const float before = routes.point(c.leg).BoatSpeed;
        // The key goes to whatever has the focus, not directly to the list, so a focus that had
        // moved elsewhere would make the row fail.
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_TRUE(w.isVisible()) << c.what << ": the window closed";
        EXPECT_EQ(w.txtHeading->text(), QStringLiteral("000")) << c.what;
        EXPECT_EQ(w.txtResult->text(), want.speedText()) << c.what;
        // The leg takes the polar speed rounded to one decimal: 6.27 would be stored as 6.3.
        EXPECT_FLOAT_EQ(routes.point(c.leg).BoatSpeed, std::round(want.speed * 10) / 10) << c.what;
        EXPECT_NE(routes.point(c.leg).BoatSpeed, before) << c.what;
        // The line's text changes with the new speed, yet the selected line must stay where the
        // person was.
        EXPECT_EQ(w.List1->currentRow(), c.line) << c.what;
        EXPECT_EQ(routes.RoutePointWinds.at(size_t(c.leg)), (RoutePointWind{14, 270})) << c.what;
        EXPECT_TRUE(caught.texts.isEmpty()) << c.what << ": " << caught.texts.join("|").toStdString();
    }
    // Return in a box of the window presses OK, which closes it.
    FrmWind& w = open();
    w.txtHeading->setFocus();
    QTest::keyClick(w.txtHeading, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    // The window has a result() of its own, returning what goes back to its caller, which hides
    // the dialog's. The qualified call reaches the dialog's accept code.
    EXPECT_EQ(w.QDialog::result(), QDialog::Accepted);
}

TEST_F(WindEntryWindowTest, ALegClickGivesThePointTheTypedWind)
{
    FrmWind& w = open();
    choose(w.optDirTrue[11]);  // 225
    // Line 4 is leg 2's first line; line 3, the empty line, still belongs to leg 1.
    clickLine(w.List1, 4);
    EXPECT_EQ(w.lblWindDir->text(), QStringLiteral("Wind Direction for Route Leg 2 Set To 225°"));
    EXPECT_EQ(routes.RoutePointWinds.at(2), (RoutePointWind{14, 225}));
    EXPECT_EQ(routes.point(2).WindSpeed, 14.0f);
    EXPECT_EQ(routes.point(2).WindDirection, 225.0f);
    choose(w.optDirTrue[5]);  // 90
    clickLine(w.List1, 3);
    EXPECT_EQ(w.lblWindDir->text(), QStringLiteral("Wind Direction for Route Leg 1 Set To 90°"));
    EXPECT_EQ(routes.RoutePointWinds.at(1), (RoutePointWind{14, 90}));
    // Leg 2 keeps the 225° it was given earlier: choosing a new direction affects only legs
    // clicked afterwards.
    EXPECT_EQ(routes.RoutePointWinds.at(2), (RoutePointWind{14, 225}));
    EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join("|").toStdString();
}

TEST_F(WindEntryWindowTest, ALegClickAfterALegWithoutSpeedIsRefused)
{
    routes.point(1).BoatSpeed = 0;
    routes.point(2).WindSpeed = 3;
    FrmWind& w = open();
    clickLine(w.List1, 5);
    EXPECT_EQ(caught.texts, QStringList{"Wind settings not correct please check and re-try"});
    EXPECT_EQ(routes.point(2).WindSpeed, 3.0f);
    EXPECT_TRUE(w.lblWindDir->text().isEmpty());
}

// In wind file mode the window shows and stores the file's wind for the point, while the typed-in
// wind in the state stays untouched. Leg 1 starts at point 1, reached after 0 hours, so the file
// is asked for the working time itself.
TEST_F(WindEntryWindowTest, WithTheWindFileALegClickShowsTheFilesWindAndOkStoresIt)
{
    config.UseManualWind = 0;
    FakeWindFile file;
    file.wind = RoutePointWind{18.25f, 245.5f};
    routes.setWindSource(&file);
    FrmWind& w = open();
    const float typedSpeed = state.TrueWindSpeed;
    clickLine(w.List1, 2);  // leg 1: point 1 is left at the working time
    ASSERT_EQ(file.asks.size(), 1u);
    EXPECT_EQ(file.asks[0].hours, 22.0f);
    EXPECT_EQ(file.asks[0].dayOfYear, 100);
    EXPECT_EQ(file.asks[0].lat, routes.point(1).Lat);
    // The boxes show the file's wind whole; the settings fields take their four and three
    // characters of it when the window closes.
    EXPECT_EQ(w.txtWindSpeed->text(), QStringLiteral("18.25"));
    EXPECT_EQ(w.txtWindDir->text(), QStringLiteral("245.5"));
    EXPECT_EQ(routes.RoutePointWinds.at(1), (RoutePointWind{18.25f, 245.5f}));
    EXPECT_EQ(routes.point(1).WindSpeed, 18.25f);
    EXPECT_EQ(state.TrueWindSpeed, typedSpeed);
    EXPECT_TRUE(w.lblWindDir->text().isEmpty());
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    // The fields hold 4 and 3 characters, and the texts are cut, not rounded: "18.25" becomes
    // "18.2" and "245.5" becomes "245", which stand side by side in the record.
    EXPECT_EQ(savedRecord().mid(15, 7), QByteArray("18.2245"));
}

// What a person types or pastes into the wind boxes stops at their fields' lengths.
TEST_F(WindEntryWindowTest, TypedWindStopsAtTheFieldsLength)
{
    FrmWind& w = open();
    for (auto [box, typed, kept] : {std::tuple{w.txtWindDir, "12345", "123"}, std::tuple{w.txtWindSpeed, "12.345", "12.3"}}) {
        // Typing over a selection replaces it, so the box's old text does not use up part of the
        // allowed length.
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(typed));
        EXPECT_EQ(box->text(), QLatin1String(kept)) << typed;
        box->clear();
        box->insert(QLatin1String(typed)); // as a paste arrives
        EXPECT_EQ(box->text(), QLatin1String(kept)) << typed;
    }
}

TEST_F(WindEntryWindowTest, WithTheWindFileAPointOutOfItsReachTakesTheSavedWind)
{
    config.UseManualWind = 0;
    FakeWindFile file;  // nothing anywhere
    routes.setWindSource(&file);
    FrmWind& w = open();
    clickLine(w.List1, 0);
    EXPECT_EQ(caught.texts, QStringList{"Wind file data coverage incorrect - setting default values"});
    // The fallback comes from the saved texts "5.0" and "290". The speed box then shows "5"
    // because the number is written out afresh, not the saved text copied.
    EXPECT_EQ(routes.RoutePointWinds.at(1), (RoutePointWind{5, 290}));
    // The boxes show the wind the point was given, not the wind typed before the click.
    EXPECT_EQ(w.txtWindSpeed->text(), QStringLiteral("5"));
    EXPECT_EQ(w.txtWindDir->text(), QStringLiteral("290"));
}

// The first click of the pair gives leg 2 its wind; the double click then works out heading and
// speed and writes the speed to the leg and the list. Leg 1 must not change.
TEST_F(WindEntryWindowTest, ADoubleClickSetsTheLegSpeedFromThePolar)
{
    FrmWind& w = open();
    choose(w.optDirTrue[13]);  // wind from the west, 14 kn
    clickLine(w.List1, 5, true);
    // Leg 2 runs due north: the wind is on the beam, to port.
    EXPECT_EQ(w.txtHeading->text(), QStringLiteral("000"));
    const BoatSpeedEstimate want = lookup(14, 270, 0);
    ASSERT_TRUE(want.ok());
    EXPECT_EQ(w.txtResult->text(), want.speedText());
    EXPECT_FLOAT_EQ(routes.point(2).BoatSpeed, std::round(want.speed * 10) / 10);
    EXPECT_EQ(routes.point(1).BoatSpeed, 5.0f);
    EXPECT_TRUE(w.List1->item(6)->text().startsWith(QStringLiteral("Speed : %1 Kn.").arg(routes.point(2).BoatSpeed)))
        << w.List1->item(6)->text().toStdString();
    EXPECT_EQ(w.List1->currentRow(), 5);
    EXPECT_EQ(routes.RoutePointWinds.at(2), (RoutePointWind{14, 270}));
    EXPECT_EQ(w.lblWindDir->text(), QStringLiteral("Wind Direction for Route Leg 2 Set To 270°"));
    EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join("|").toStdString();
}

TEST_F(WindEntryWindowTest, ADoubleClickWithoutASetUpKeepsTheLegSpeed)
{
    settings.SetUpIndex = 5;
    FrmWind& w = open();
    clickLine(w.List1, 1, true);
    // The test asks only that the set-up message is among those given, not that it is the only
    // one. Without an estimate neither the leg's speed nor the result box may change.
    EXPECT_TRUE(caught.texts.contains("Select a set up")) << caught.texts.join("|").toStdString();
    EXPECT_EQ(routes.point(1).BoatSpeed, 5.0f);
    EXPECT_TRUE(w.txtResult->text().isEmpty());
}

TEST_F(WindEntryWindowTest, ResetPutsTheSettingsSpeedOnEveryLeg)
{
    FrmWind& w = open();
    QTest::mouseClick(w.cmdReset, Qt::LeftButton);
    EXPECT_EQ(routes.point(1).BoatSpeed, 4.5f);
    EXPECT_EQ(routes.point(2).BoatSpeed, 4.5f);
    EXPECT_EQ(routes.point(3).BoatSpeed, 7.0f);
    ASSERT_EQ(w.List1->count(), 8);
    EXPECT_TRUE(w.List1->item(2)->text().startsWith("Speed : 4.5 Kn."));

    setRoute(routes, {{50, -1, 6}});
    FrmWind& single = open();
    // A route of one point gives no lines, so a line is added by hand to show that the reset
    // really empties the list. The point's 6 kn stays, since it starts no leg.
    single.List1->addItem("left over");
    QTest::mouseClick(single.cmdReset, Qt::LeftButton);
    EXPECT_EQ(single.List1->count(), 0);
    EXPECT_EQ(routes.point(1).BoatSpeed, 6.0f);
}

TEST_F(WindEntryWindowTest, TheHeadingFollowsTheLegBeingLaid)
{
    routes.CurrentLeg.Lat = 50;
    routes.CurrentLeg.Lon = -1;
    routes.CurrentLeg.NextLat = 50;
    routes.CurrentLeg.NextLon = -0.5f;
    // The leg being laid runs due east along latitude 50, so its bearing is 90, shown with three
    // digits.
    EXPECT_EQ(open().txtHeading->text(), QStringLiteral("090"));
}

// What the window hands back depends on the mode it was opened with. A single leg gets speed and
// tack, course over ground the speed only, route calculation and mode 0 neither. The wind
// direction is taken at closing in the first two modes only.
TEST_F(WindEntryWindowTest, WhatGoesBackDependsOnTheOpeningWindow)
{
    struct Case {
        const char* what;
        int16_t mode;
        bool estimateShown;
        bool speedBack;
        int16_t tack;
        bool directionSetAtClose;
    };
    const Case cases[] = {
        {"single leg", kWindCallerSingleLeg, true, true, 2, true},
        {"course over ground", kWindCallerCourseOverGround, true, true, 0, true},
        {"route calculation", kWindCallerRouteCalculation, false, false, 0, false},
        {"none yet", 0, true, false, 0, false},
    };
    for (const Case& c : cases) {
        FrmWind& w = open(c.mode);
        EXPECT_EQ(w.cmdCalc->isVisible(), c.estimateShown) << c.what;
        // The boxes and state are filled directly, with no estimate and no focus change. The 135
        // can therefore reach the state only through closing, and the marker direction of 1 shows
        // when it does not.
        w.txtResult->setText("6.4");
        state.LastTackSide = 2;
        state.TrueWindDirection = 1;
        w.txtWindDir->setText("135");
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        EXPECT_EQ(w.result().boatSpeedText, c.speedBack ? QStringLiteral("6.4") : QString()) << c.what;
        EXPECT_EQ(w.result().tackSide, c.tack) << c.what;
        EXPECT_EQ(state.TrueWindDirection, c.directionSetAtClose ? 135.0f : 1.0f) << c.what;
    }
    // Single leg without an estimate yet: port tack.
    state.LastTackSide = 0;
    FrmWind& w = open(kWindCallerSingleLeg);
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    // With no tack known, a single leg gets 1, port tack, and not 0. The speed text stays empty,
    // because the result box was never filled.
    EXPECT_EQ(w.result().tackSide, 1);
    EXPECT_TRUE(w.result().boatSpeedText.isEmpty());
}

TEST_F(WindEntryWindowTest, PolarWindowsNeedASetUp)
{
    settings.SetUpIndex = 5;
    FrmWind& w = open();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    w.mnuFileDisplay->trigger();
    w.mnuEditPolar->trigger();
    // The button and both menu entries must each refuse with the same message, three in all, so
    // none of them goes on without a set-up.
    EXPECT_EQ(caught.texts, QStringList({"Select a set up", "Select a set up", "Select a set up"}));
    // Choosing one from the list selects it and keeps its place for the next opening.
    clickLine(w.lstSetUps, 0);
    EXPECT_EQ(w.lblBoat->text(), QStringLiteral("Test Boat"));
    // Choosing a set-up writes its place to the settings at once, replacing the 5, and selects it
    // in the polar service shared with the window.
    EXPECT_EQ(settings.SetUpIndex, 0);
    EXPECT_TRUE(polars.HasSetUp());
}

} // namespace

// The frames' bold captions are theirs alone: the labels, boxes and buttons inside keep the
// window's plain font, and every text shows whole, in either wind mode and either caller.
TEST_F(WindEntryWindowTest, ControlsInsideTheFramesKeepThePlainFontAndShowWhole)
{
    // The pairs cover typed-in wind and the wind file together with three caller modes, since both
    // change which texts and buttons are shown.
    struct Case {
        int16_t manualWind;
        int16_t callerMode;
    } cases[] = {{-1, 0}, {0, 3}, {-1, 2}};
    for (const Case& c : cases) {
        config.UseManualWind = c.manualWind;
        FrmWind& w = open(c.callerMode);
        for (const char* name : {"Label3", "Label4", "Label5", "Label6", "lblWindDir", "cmdReset"}) {
            auto* control = w.findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(control, nullptr) << name;
            // Qt passes a parent's font on to children that have none of their own, so a bold
            // frame would turn its contents bold unless they are set back. The size is compared
            // with the window's for the same reason.
            EXPECT_FALSE(control->font().bold()) << name;
            EXPECT_EQ(control->font().pointSizeF(), w.font().pointSizeF()) << name;
        }
        EXPECT_EQ(w.txtWindSpeed->font().bold(), false);
        const QStringList clipped = test::clippedControls(&w);
        EXPECT_TRUE(clipped.isEmpty()) << c.manualWind << "/" << c.callerMode << ":\n"
                                       << clipped.join('\n').toStdString();
    }
}
