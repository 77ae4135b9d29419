// The route editor's list operations, on the copy the editor works on.
#include "support/gpx_points.h"
#include "foundation/position_text.h"
#include "routes/route_editor.h"
#include "routes/route_service.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

using test::pt;

// The list is built anew at each call, so the operations tried on one copy do not reach the next.
EditorRoute abc()
{
    return editorRouteFrom(PointList{pt(50, -1, "A"), pt(50.1f, -1, "B"), pt(50.2f, -1, "C")});
}

QStringList names(const EditorRoute& r)
{
    QStringList out;
    for (const EditorRoutePoint& p : r)
        out << p.point.Name;
    return out;
}

} // namespace

TEST(RouteEditor, InsertAppendAndRemoveKeepLinesAndPointsTogether)
{
    // The 0 is the point's own speed and means that it has none; the last test shows such a point
    // taking the speed of the settings.
    const EditorRoutePoint w{pt(49.9f, -1.5f, "W"), 0};
    struct Case {
        const char* what;
        std::function<bool(EditorRoute&)> op;
        bool done;
        QStringList expected;
    };
    // Indexes count from 0, so with three points 2 is the last and 3 is already past the end.
    // Inserting after 2 gives the same list as appending. A refused operation returns false and
    // must leave the list as it was.
    const std::vector<Case> cases = {
        {"after B", [&](EditorRoute& r) { return insertEditorPoint(r, 1, EditorPlace::After, w); }, true, {"A", "B", "W", "C"}},
        {"before B", [&](EditorRoute& r) { return insertEditorPoint(r, 1, EditorPlace::Before, w); }, true, {"A", "W", "B", "C"}},
        {"after the last", [&](EditorRoute& r) { return insertEditorPoint(r, 2, EditorPlace::After, w); }, true, {"A", "B", "C", "W"}},
        {"append", [&](EditorRoute& r) { appendEditorPoint(r, w); return true; }, true, {"A", "B", "C", "W"}},
        {"nothing selected", [&](EditorRoute& r) { return insertEditorPoint(r, -1, EditorPlace::After, w); }, false, {"A", "B", "C"}},
        {"selection past the end", [&](EditorRoute& r) { return insertEditorPoint(r, 3, EditorPlace::Before, w); }, false, {"A", "B", "C"}},
        {"remove B", [&](EditorRoute& r) { return removeEditorPoint(r, 1); }, true, {"A", "C"}},
        {"remove nothing selected", [&](EditorRoute& r) { return removeEditorPoint(r, -1); }, false, {"A", "B", "C"}},
        {"remove past the end", [&](EditorRoute& r) { return removeEditorPoint(r, 3); }, false, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        EditorRoute r = abc();
        EXPECT_EQ(c.op(r), c.done) << c.what;
        EXPECT_EQ(names(r), c.expected) << c.what;
    }
    EditorRoute one = editorRouteFrom(PointList{pt(50, -1, "A")});
    EXPECT_TRUE(removeEditorPoint(one, 0));
    EXPECT_TRUE(one.empty()); // no placeholder left behind to become a point at 0N 0E
}

TEST(RouteEditor, AListFromAFileHoldsOnlyNamedPoints)
{
    // A placeholder or a blank-named import line is no point: line k stays point k.
    const EditorRoute r = editorRouteFrom(PointList{GpxPoint{}, pt(50, -1, "A"), pt(51, -2, ""), pt(50.2f, -1, "C")});
    EXPECT_EQ(names(r), (QStringList{"A", "C"}));
}

TEST(RouteEditor, EditBoxesAreCheckedBeforeAnyPointIsMade)
{
    struct Case {
        QString lat, lon, name;
        bool valid;
    };
    // Spaces around a position are ignored, but a name made only of spaces counts as none. 95
    // degrees is beyond the pole and 181 beyond the half turn, so both are refused although they
    // are well formed.
    const std::vector<Case> cases = {
        {"50.30.00N", "001.15.00W", "NAB", true},
        {" 50.5", "-1.25", "NAB", false},            // no hemisphere letter: refused, never read as 50 05N 000 35W
        {" 50.30.00N", "001.15.00W ", "NAB", true},
        {"50.", "001.15.00W", "NAB", false},          // 3 characters
        {"50.30.00N", "1.1", "NAB", false},
        {"50.30.00N", "001.15.00W", "   ", false},     // a blank name
        {"N50.30", "001.15.00W", "NAB", false},        // no leading number: would be 0N
        {"abcd", "efgh", "NAB", false},
        {"95.00.00N", "001.15.00W", "NAB", false},     // off the globe
        {"50.30.00N", "181.00.00W", "NAB", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditedPointIsValid(c.lat, c.lon, c.name), c.valid) << c.lat.toStdString() << " " << c.lon.toStdString()
                                                                     << " '" << c.name.toStdString() << "'";

    // The name of 25 characters is cut to 20. The position reads as 50 + 30/60 = 50.5 and, being
    // west, -(1 + 15/60) = -1.25.
    const GpxPoint p = editedPoint("50.30.00N", "001.15.00W", "A name of twenty-five chr");
    EXPECT_EQ(p.Name, "A name of twenty-fiv");
    EXPECT_FLOAT_EQ(p.Lat, 50.5f);
    EXPECT_FLOAT_EQ(p.Lon, -1.25f);

    // A box still showing the point's own text keeps its exact position; a changed one is read.
    const GpxPoint shown = pt(50.123456f, -1.987654f, "Old");
    // The text of a position is rounded, so reading it back would shift the point at a mere change
    // of name. The exact EXPECT_EQ below asks for the very same floats.
    const GpxPoint renamed = editedPoint(FormatLatitude(shown.Lat), FormatLongitude(shown.Lon), "New", &shown);
    EXPECT_EQ(renamed.Lat, shown.Lat);
    EXPECT_EQ(renamed.Lon, shown.Lon);
    // Latitude and longitude are judged separately: only the latitude was changed, so only it is
    // read from its text.
    EXPECT_FLOAT_EQ(editedPoint("50.30.00N", FormatLongitude(shown.Lon), "New", &shown).Lat, 50.5f);
}

TEST(RouteEditor, SpeedBox)
{
    struct Case {
        QString text;
        bool ok;
        float knots;
    };
    // An empty box is accepted and gives 0, which means no speed of its own. Both the comma and
    // the point serve as decimal mark, and nan is refused although many number parsers take it.
    for (const Case& c : std::vector<Case>{{"", true, 0}, {" 6.5 ", true, 6.5f}, {"6,5", true, 6.5f}, {"-2", false, 0}, {"fast", false, 0}, {"nan", false, 0}}) {
        // Starts at a value that no accepted row expects, so a routine that returned true without
        // setting knots would be caught.
        float knots = -1;
        EXPECT_EQ(readEditorSpeed(c.text, knots), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_FLOAT_EQ(knots, c.knots) << c.text.toStdString();
        }
    }
}

TEST(RouteEditor, ListLines)
{
    GpxPoint p = pt(50.5f, -1.25f, "WP1");
    p.Desc = "tower";
    // The route line leaves the description out even when there is one; the waypoint line shows it
    // and pads the name with spaces before the colon.
    EXPECT_EQ(routeEditorLine(p), "WP1:  (50.30.00N,001.15.00W)");
    EXPECT_EQ(waypointEditorLine(p), "WP1                 : tower (50.30.00N,001.15.00W)");
}

TEST(RouteEditor, TheCopyNamesUnnamedPointsAndTheRouteChangesOnlyWhenApplied)
{
    ConfigRecord config;
    config.BoatSpeed = 5;
    WindConfigRecord wind;
    RouteService route(config, wind);
    route.SetCurrentRoute({pt(50, -1, "A"), pt(50.1f, -1, "B"), pt(50.2f, -1.1f, "C")});
    // The route counts its points from 1 and the editor's copy from 0, so point(2) here is copy[1]
    // below. Its empty name becomes Waypt2, after its place in the route.
    route.point(2).Name.clear(); // laid on the chart without a waypoint
    route.point(3).BoatSpeed = 7;

    EditorRoute copy = editorRouteFrom(route);
    EXPECT_EQ(names(copy), (QStringList{"A", "Waypt2", "C"}));
    EXPECT_TRUE(route.point(2).Name.isEmpty()); // the route itself is not touched
    EXPECT_FLOAT_EQ(copy[2].boatSpeed, 7);

    copy[0].point.Name = "Start";
    copy[0].boatSpeed = 6.5f;
    appendEditorPoint(copy, {pt(50.3f, -1.2f, "D"), 0});
    // The edits above went to the copy only, so the route still has its three points.
    EXPECT_EQ(route.pointCount(), 3);

    // Applying replaces the points and also renews what depends on them: the count, the name of
    // the next point that each one carries, the boat speeds and the total distance.
    applyEditorRoute(route, copy);
    ASSERT_EQ(route.pointCount(), 4);
    EXPECT_EQ(route.RoutePointCount, 4);
    EXPECT_EQ(route.point(1).Name, "Start");
    EXPECT_EQ(route.point(1).NextName, "Waypt2");
    EXPECT_EQ(route.point(2).Name, "Waypt2");
    EXPECT_FLOAT_EQ(route.point(1).BoatSpeed, 6.5f);
    EXPECT_FLOAT_EQ(route.point(2).BoatSpeed, 5); // no speed of its own: the settings' speed
    EXPECT_FLOAT_EQ(route.point(3).BoatSpeed, 7);
    EXPECT_FLOAT_EQ(route.point(4).BoatSpeed, 5);
    EXPECT_FLOAT_EQ(route.RouteDistance, route.TotalDistance());
}
