// The waypoints, the own boat, the chart's marks and the tracks on the small chart.
#include "overlay_fixture.h"
#include "layer_fixture.h"
#include "platform/gui/drawing.h"

#include "ais/ais_service.h"
#include "instruments/instrument_service.h"
#include "instruments/serial_library.h"
#include "overlays/chart_marks.h"
#include "overlays/chart_marks_layer.h"
#include "overlays/own_boat_layer.h"
#include "overlays/track_layers.h"
#include "overlays/waypoint_layer.h"
#include "support/test_support.h"

#include <optional>
#include "waypoints/waypoint_service.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

using namespace corvane;
using namespace corvane::test;

namespace {


// Packs red into the lowest byte, green into the next and blue into the third, so rgb(255, 144, 0)
// is 255 + 36864 = 37119. QRgb keeps red and blue the other way round, so the two can't be
// compared directly.
int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

GpxPoint waypoint(float lat, float lon, const QString& name, const QString& sym, const QString& desc = {})
{
    GpxPoint p;
    p.Lat = lat;
    p.Lon = lon;
    p.Name = name;
    p.Sym = sym;
    p.Desc = desc;
    return p;
}

// The table fixes how a symbol code is read. Surrounding blanks and letter case don't matter, but
// a blank inside the code makes it unknown. B means black here, so "brb" is black, red, black. A
// full colour name gives one band with its colour in all three fields, and "gw" gives two bands
// with the last colour repeated in c3. A code that isn't recognised, such as "RB" or "BLUE", takes
// the fallback colour in one band.
TEST(WaypointSymbols, CodesChooseFigureAndColours)
{
    // A colour that no known code produces, so a match with it can only come from the fallback.
    const int32_t fallback = 0x123456;
    struct Case {
        const char* sym;
        int bands;
        int32_t c1, c2, c3;
    } cases[] = {
        {" green ", 1, rgb(0, 255, 0), rgb(0, 255, 0), rgb(0, 255, 0)},
        {"Grey", 1, rgb(192, 192, 192), rgb(192, 192, 192), rgb(192, 192, 192)},
        {"gw", 2, rgb(0, 255, 0), rgb(255, 255, 255), rgb(255, 255, 255)},
        {"brb", 3, rgb(0, 0, 0), rgb(255, 0, 0), rgb(0, 0, 0)},
        {"OWO", 3, rgb(255, 144, 0), rgb(255, 255, 255), rgb(255, 144, 0)},
        {"RB", 1, fallback, fallback, fallback},
        {"BLUE", 1, fallback, fallback, fallback},
        {"", 1, fallback, fallback, fallback},
        {"R B", 1, fallback, fallback, fallback},
    };
    for (const Case& c : cases) {
        const WaypointMark m = waypointMarkForSymbol(QString::fromLatin1(c.sym), fallback);
        EXPECT_EQ(m.bands, c.bands) << c.sym;
        EXPECT_EQ(m.c1, c.c1) << c.sym;
        EXPECT_EQ(m.c2, c.c2) << c.sym;
        EXPECT_EQ(m.c3, c.c3) << c.sym;
    }
}

class WaypointLayers : public OverlayFixture {
protected:
    // Built on the fixture's Config, which the base class has already constructed by the time this
    // member is initialised.
    WaypointService waypoints{Config};
};

TEST_F(WaypointLayers, IconsAndPlainCircles)
{
    waypoints.CurrentWaypoints = {waypoint(50.8f, -1.5f, QStringLiteral("Green One"), QStringLiteral("green")),
                                  waypoint(50.7f, -1.3f, QStringLiteral("Cardinal"), QStringLiteral("YBY"),
                                           QStringLiteral("south of the bank")),
                                  waypoint(50.6f, -1.1f, QStringLiteral("Other"), QStringLiteral("BLUE"))};
    // One layer serves every picture in this test while Config changes between them, so the checks
    // hold only if the settings are read again at each draw.
    WaypointLayer layer(waypoints);
    const QImage icons = render(layer);
    expectMatchesControl(icons, QStringLiteral("waypoints_icons"));
    const OverlayView v = view();
    const QPoint g = v.toClient(50.8f, -1.5f), other = v.toClient(50.6f, -1.1f);
    // Client y grows downwards, so an offset of -8 looks above the anchor, into the figure itself.
    EXPECT_TRUE(colourNear(icons, g + QPoint(0, -8), Green)) << "a green mark stands on its position";
    EXPECT_TRUE(colourNear(icons, g + QPoint(4, 0), Red, 0)) << "with the red ring round the anchor";
    EXPECT_TRUE(colourNear(icons, other + QPoint(0, -8), Magenta)) << "an unknown code in the waypoint colour";

    Config.WaypointAsIcon = 0;
    const QImage plain = render(layer);
    expectMatchesControl(plain, QStringLiteral("waypoints_plain"));
    EXPECT_TRUE(colourNear(plain, g + QPoint(3, 0), Magenta, 0)) << "plain circle of radius s";
    // Repeats the check at 8 pixels above the anchor: the green figure must be gone, not merely
    // joined by a circle.
    EXPECT_FALSE(colourNear(plain, g + QPoint(0, -8), Green));
    // Twice the magnification doubles the circle.
    const QPoint g2 = view(2).toClient(50.7f, -1.3f);
    // The radius was 3 pixels at single size, so it is looked for at 6 here. The anchor is taken
    // from view(2) as well, because the position moves with the magnification.
    EXPECT_TRUE(colourNear(render(layer, 2), g2 + QPoint(6, 0), Magenta, 0));

    Config.ShowWaypoints = 0;
    // The three waypoints are still loaded, so the blank picture is due to the setting alone.
    EXPECT_EQ(countInk(render(layer), QRect(0, 0, Width, Height)), 0) << "switched off";
}

TEST_F(WaypointLayers, ASingleWaypointIsDrawnInIconStyleAndAnEmptyFileDrawsNothing)
{
    waypoints.CurrentWaypoints = {waypoint(50.7f, -1.3f, QStringLiteral("Alone"), QStringLiteral("red"))};
    WaypointLayer layer(waypoints);
    const QPoint c = view().toClient(50.7f, -1.3f);
    EXPECT_TRUE(colourNear(render(layer), c + QPoint(0, -8), Red));
    // An empty file is an empty list.
    waypoints.CurrentWaypoints.clear();
    // The layer is the one built while the list had an entry, so it has to look at the current
    // list when it draws.
    EXPECT_EQ(countInk(render(layer), QRect(0, 0, Width, Height)), 0);
}

// Every symbol is red and so is the ring round an icon's anchor, so a mark drawn for one of these
// three points would show up in a count of red over the whole picture.
TEST_F(WaypointLayers, PointsOnTheChartEdgeOrOffTheViewAreLeftOut)
{
    waypoints.CurrentWaypoints = {waypoint(50.7f, -1.6f, QStringLiteral("On the left edge"), QStringLiteral("red")),
                                  waypoint(50.5f, -1.3f, QStringLiteral("On the lower edge"), QStringLiteral("red")),
                                  waypoint(50.89f, -1.59f, QStringLiteral("Off the zoomed view"), QStringLiteral("red"))};
    WaypointLayer layer(waypoints);
    EXPECT_EQ(countColour(render(layer, 2), QRect(0, 0, Width, Height), Red), 0);
}

// The instrument service is constructed from the serial library and the AIS service. Members are
// built in the order of declaration, so ais and serial have to stay above instruments.
class BoatLayers : public OverlayFixture {
protected:
    ais::AisService ais{Config};
    instruments::SerialLibrary serial;
    instruments::InstrumentService instruments{Config, serial, ais};
    // Switches the plot on, marks the first fix flag and sets position and course, with -1 as the
    // value for "on". The speed is left alone, so tests of the positions ahead set it themselves.
    void place(float lat, float lon, float course)
    {
        instruments.OwnBoatPlotOn = -1;
        instruments.OwnBoatFixFlags[0] = -1;
        instruments.OwnBoatLatitude = lat;
        instruments.OwnBoatLongitude = lon;
        instruments.OwnBoatCourse = course;
    }
};

TEST_F(BoatLayers, SymbolRingsAndHeadingLine)
{
    place(50.7f, -1.3f, 90);
    OverlayView v = view();
    // The expected outline below is worked out from this height, so it is fixed here. The picture
    // is then painted by hand with this view rather than through render().
    v.screenHeightPixels = 1024;
    QImage img(Width, Height, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is compared and its pixels are read.
        QPainter p(&img);
        OwnBoatLayer layer(instruments, &ais);
        layer.draw(p, v);
    }
    expectMatchesControl(img, QStringLiteral("own_boat"));
    const QPoint c = v.toClient(50.7f, -1.3f);
    // s = 1024 / 120 = 8.53: the bow 34 pixels ahead (east), the stern corners 8.5 abeam.
    const QPolygon boat = boatSymbolPoints(c, 90, 1024 / 120.0);
    // The bow is 4 s ahead, 34.13 pixels, which rounds to 34. The stern corners are s abeam, 8.53
    // pixels, which rounds to 9. Heading east, point 1 is to port, up the picture, and point 5 to
    // starboard.
    EXPECT_EQ(boat[3], c + QPoint(34, 0));
    EXPECT_EQ(boat[1], c + QPoint(0, -9));
    EXPECT_EQ(boat[5], c + QPoint(0, 9));
    EXPECT_TRUE(colourNear(img, c + QPoint(34, 0), Red));
    // The horizon ring (2 nm, red) is a true circle whose radius is 2 nm northwards.
    const int r = c.y() - v.toClient(50.7f + 2.0f / 60.0f, -1.3f).y();
    // One minute of latitude is a nautical mile, so r spans 2/60 of a degree. Looking the same r
    // to the west catches a ring stretched to the scale of longitude, which differs from that of
    // latitude.
    EXPECT_TRUE(colourNear(img, c + QPoint(0, -r), Red));
    EXPECT_TRUE(colourNear(img, c + QPoint(-r, 0), Red));

    // A course of 360 points north.
    Config.ShowRangeCircles = 0;
    // The range circles are red like the hull, so they are off before the check that no red lies
    // to the east. The refill with white removes the first, east-pointing hull.
    place(50.7f, -1.3f, 360);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        OwnBoatLayer layer(instruments, &ais);
        layer.draw(p, v);
    }
    EXPECT_TRUE(colourNear(img, c + QPoint(0, -34), Red));
    EXPECT_FALSE(colourNear(img, c + QPoint(34, 0), Red));
    place(50.7f, -1.6f, 0);  // on the chart's left edge: nothing
    // The unique_ptr lives until the end of the whole expression, so the layer still exists while
    // render() uses it.
    EXPECT_EQ(countInk(render(*std::make_unique<OwnBoatLayer>(instruments, &ais)), QRect(0, 0, Width, Height)), 0);
}

TEST_F(BoatLayers, PositionsAheadWhenAsked)
{
    place(50.7f, -1.3f, 90);
    instruments.OwnBoatSpeed = 6;
    OwnBoatLayer layer(instruments, &ais);
    Config.ShowRangeCircles = 0;
    const QImage without = render(layer);
    EXPECT_EQ(countColour(without, QRect(0, 0, Width, Height), CogColour), 0) << "off by default";
    Config.PlotAheadWithTides = -1;
    const QImage with = render(layer);
    EXPECT_GT(countColour(with, QRect(0, 0, Width, Height), CogColour), 50);
    // Read only after the render, because nothing in the test fills these positions beforehand.
    const auto& ahead = ais.OwnBoatAheadPositions;
    // Stops the test if slot 6 was left at zero, since the next check would then look for a mark
    // at latitude 0, far off the chart.
    ASSERT_NE(ahead[6].Lat, 0);
    EXPECT_TRUE(colourNear(with, view().toClient(ahead[6].Lat, ahead[6].Lon) + QPoint(4, 0), CogColour));
}

// The boat as the fix gives her motion: the hull along her course with its heading line and the
// positions ahead; without a course a round mark and no heading line; without a speed (or a
// course while she moves) no positions ahead; stopped (speed 0, no course) positions ahead where
// she lies.
TEST_F(BoatLayers, NoHeadingOrPositionsAheadFromMotionNotSent)
{
    // Range circles are ellipses too and could be counted as round marks, so they are switched
    // off.
    Config.ShowRangeCircles = 0;
    Config.PlotAheadWithTides = -1;
    // The two configured colours are how the recorded shapes are told apart below: hull or round
    // mark by one, positions ahead by the other.
    const QColor ahead = colourFromRGB(Config.PredictedCOGColour);
    const QColor hull = colourFromRGB(Config.BoatColour);
    // A speed of 0.0f was sent, while nullopt was not. The second and fifth rows differ only in
    // this, and only the fifth expects positions ahead.
    const struct Case {
        const char* what;
        std::optional<float> speed, course;
        bool pointed, aheadShown;
    } cases[] = {
        {"both sent", 6.0f, 90.0f, true, true},
        {"neither sent", std::nullopt, std::nullopt, false, false},
        {"no course", 6.0f, std::nullopt, false, false},
        {"no speed", std::nullopt, 90.0f, true, false},
        {"stopped, no course", 0.0f, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The course of 0 given here is only a start. The case overwrites speed and course before
        // anything is drawn, so no value is carried over from the row before.
        place(50.7f, -1.3f, 0);
        instruments.OwnBoatSpeed = c.speed;
        instruments.OwnBoatCourse = c.course;
        OwnBoatLayer layer(instruments, &ais);
        // Shapes are recorded instead of pixels because the test has to count them by kind and
        // pen, which overlapping ink in a picture would not allow.
        test::RecordingDevice device(QSize(Width, Height));
        test::recordLayer(layer, view(), device);
        int hulls = 0, rounds = 0, blackLines = 0, aheadShapes = 0;
        for (const test::DrawnShape& d : device.shapes) {
            if (d.kind == test::DrawnShape::Polygon && d.pen == hull)
                ++hulls;
            if (d.kind == test::DrawnShape::Ellipse && d.pen == hull)
                ++rounds;
            if (d.kind == test::DrawnShape::Line && d.pen == QColor(Qt::black))
                ++blackLines;
            if (d.pen == ahead)
                ++aheadShapes;
        }
        // Exactly one of the two forms is expected: a polygon when a course is known, otherwise an
        // ellipse.
        EXPECT_EQ(hulls, c.pointed ? 1 : 0);
        EXPECT_EQ(rounds, c.pointed ? 0 : 1);
        EXPECT_EQ(blackLines, c.pointed ? 1 : 0) << "the heading line only along a course sent";
        EXPECT_EQ(aheadShapes > 0, c.aheadShown);
    }
}

TEST_F(BoatLayers, GpsTrackJoinsEveryPointAndDrawsEveryComment)
{
    place(50.7f, -1.3f, 0);
    // Leaves one default element at index 0, so the three real points take indices 1 to 3.
    instruments.TrackPoints.resize(1);
    const float lats[] = {50.8f, 50.75f, 50.7f};
    for (float lat : lats) {
        instruments::TrackPoint t;
        t.lat = lat;
        // Longitude moves east by twice the drop in latitude: 50.8 gives -1.5, 50.75 gives -1.4
        // and 50.7 gives -1.3. The checks below use the last two positions.
        t.lon = -1.5f + (50.8f - lat) * 2;
        instruments.TrackPoints.push_back(t);
    }
    instruments::GpsComment comment;
    comment.lat = 50.6f;
    comment.lon = -1.2f;
    comment.lines = {QStringLiteral("Anchored"), QString(), QString(), QString(), QString()};
    // A default comment follows the real one, so the list has two entries though only the first
    // carries a position and text.
    instruments.GpsComments = {comment, instruments::GpsComment{}};
    GpsTrackLayer layer(instruments);
    const QImage img = render(layer);
    expectMatchesControl(img, QStringLiteral("gps_track"));
    const OverlayView v = view();
    const QPoint a = v.toClient(50.75f, -1.4f), b = v.toClient(50.7f, -1.3f);
    // Halfway between the last two points there is ink only if the final leg was drawn.
    EXPECT_TRUE(colourNear(img, (a + b) / 2, Red)) << "the newest point is joined too";
    const QPoint c = v.toClient(50.6f, -1.2f);
    EXPECT_TRUE(colourNear(img, c + QPoint(0, -4), Red)) << "a single comment is drawn";
    EXPECT_GT(countInk(img, QRect(c, QSize(60, 12))), 10);
}

// Builds one record of the track file: latitude in bytes 0 to 3, longitude in 4 to 7, the comment
// from byte 29 on, and blanks everywhere else.
QByteArray trackRecord(float lat, float lon, const char* comment)
{
    QByteArray r(HistoricTrackRecordLength, ' ');
    quint32 bits;
    // The float's bits go through an integer so that they can be stored in little-endian order
    // whatever the byte order of the machine.
    std::memcpy(&bits, &lat, 4);
    qToLittleEndian(bits, r.data());
    std::memcpy(&bits, &lon, 4);
    qToLittleEndian(bits, r.data() + 4);
    const QByteArray c(comment);
    // As many bytes are replaced as are put in, so the record keeps its length as long as the
    // comment fits behind byte 29. "Left the river" has 14 letters and fills bytes 29 to 42.
    r.replace(29, c.size(), c);
    return r;
}

TEST_F(BoatLayers, HistoricTrackDrawsEveryRecordAndSkipsAMissingFile)
{
    place(50.7f, -1.3f, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trip.trk"));
    // The records stand back to back with no separator, so the reader can only split them by their
    // fixed length.
    ASSERT_TRUE(writeFile(path, trackRecord(50.8f, -1.5f, "Left the river") + trackRecord(50.75f, -1.4f, "")
                                    + trackRecord(50.7f, -1.3f, "")));
    HistoricTrack track;
    track.refresh(path);
    ASSERT_EQ(track.records().size(), 3u);
    // The blanks that pad the record come back with the comment, hence the trim.
    EXPECT_EQ(track.records()[0].comment.trimmed(), QStringLiteral("Left the river"));
    HistoricTrackLayer layer(instruments, track);
    const QImage img = render(layer);
    const OverlayView v = view();
    const QPoint a = v.toClient(50.75f, -1.4f), b = v.toClient(50.7f, -1.3f);
    EXPECT_TRUE(colourNear(img, (a + b) / 2, Red)) << "the last record is drawn";
    EXPECT_GT(countInk(img, QRect(v.toClient(50.8f, -1.5f), QSize(80, 12))), 10) << "its comment";

    // A name that names no file, and an empty file: no records, nothing drawn, no file made.
    for (const QString& p : {QString(), dir.filePath(QStringLiteral("none.trk")), dir.filePath(QStringLiteral("empty.trk"))}) {
        // Only this name gets a file, with no bytes in it. The empty name and "none.trk" are
        // passed on without one.
        if (p.endsWith(QLatin1String("empty.trk"))) {
            ASSERT_TRUE(writeFile(p, QByteArray()));
        }
        // On the first pass the track still holds the three records of trip.trk, so refresh() must
        // drop the old ones even when it finds nothing to read.
        track.refresh(p);
        EXPECT_TRUE(track.records().empty()) << p.toStdString();
        EXPECT_EQ(countInk(render(layer), QRect(0, 0, Width, Height)), 0);
    }
    // Opening the missing file in a mode that creates it would leave it behind here.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.trk"))));
}

class MarkLayers : public OverlayFixture {
protected:
    FixedChartState chart;
    ais::AisService ais{Config};
};

TEST_F(MarkLayers, DividersAndMarks)
{
    chart.marks.DividersOn = -1;
    chart.marks.DividersRefLat = 50.8f;
    chart.marks.DividersRefLon = -1.5f;
    chart.marks.DividersLat = 50.7f;
    chart.marks.DividersLon = -1.3f;
    chart.marks.MOBActive = -1;
    chart.marks.MOBLat = 50.6f;
    chart.marks.MOBLon = -1.1f;
    chart.marks.MarkedPointState = -1;
    chart.marks.MarkedPointLat = 50.65f;
    chart.marks.MarkedPointLon = -1.45f;
    DividersLayer dividers(chart);
    PositionMarksLayer marks(chart, &ais);
    // Both layers draw into one picture, so a single control covers them together.
    const QImage img = render([&](QPainter& p, const OverlayView& v) {
        dividers.draw(p, v);
        marks.draw(p, v);
    });
    expectMatchesControl(img, QStringLiteral("dividers_and_marks"));
    const OverlayView v = view();
    const QPoint ref = v.toClient(50.8f, -1.5f), second = v.toClient(50.7f, -1.3f);
    // The middle of the line is tested because the circles at its ends could supply colour there.
    EXPECT_TRUE(colourNear(img, (ref + second) / 2, Red)) << "the dividers' line";
    EXPECT_TRUE(colourNear(img, second + QPoint(3, 0), Blue)) << "blue circle at the second point";
    EXPECT_GT(countInk(img, QRect(second + QPoint(4, 0), QSize(80, 14))), 20) << "distance and bearing";
    const QPoint mob = v.toClient(50.6f, -1.1f);
    EXPECT_TRUE(colourNear(img, mob + QPoint(6, 0), Red)) << "MOB ring of radius 2s";
    EXPECT_TRUE(colourNear(img, mob + QPoint(4, 4), Black)) << "and its cross";

    // The distance is cut to one decimal, 12.34 to 12.3, and the bearing is padded to three
    // digits, 45 to 045.
    EXPECT_EQ(dividersText(12.34f, 45.0f), QStringLiteral("12.3nm@045°T"));
}

// The first picture has a reference point but no second point set. It then becomes the baseline
// for the case where both points coincide and the distance is zero.
TEST_F(MarkLayers, DividerReferenceAloneAndLabelLimits)
{
    chart.marks.DividersOn = -1;
    chart.marks.DividersRefLat = 50.7f;
    chart.marks.DividersRefLon = -1.3f;
    DividersLayer dividers(chart);
    const QImage img = render(dividers);
    const QPoint ref = view().toClient(50.7f, -1.3f);
    EXPECT_TRUE(colourNear(img, ref + QPoint(3, 0), Red));
    EXPECT_EQ(countColour(img, QRect(0, 0, Width, Height), Blue), 0) << "no second point";
    EXPECT_GT(countInk(img, QRect(ref + QPoint(4, -6), QSize(60, 12))), 10) << "\"Divider Ref.\"";
    // Both points the same: line and circles, no distance label.
    chart.marks.DividersLat = 50.7f;
    chart.marks.DividersLon = -1.3f;
    const QImage same = render(dividers);
    // What it adds to the reference alone is the blue circle and the (one-pixel) red line.
    int added = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const QColor c(same.pixel(x, y));
            // Adds 1 for each pixel that changed to something other than pure blue or pure red,
            // which is what a label in another colour would do.
            added += same.pixel(x, y) != img.pixel(x, y) && c != Blue && c != Red;
        }
    EXPECT_EQ(added, 0) << "no distance label";
}

} // namespace
