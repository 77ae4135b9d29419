// The wind on the chart: arrows at the route points, barbs and their marks, the half-degree
// grid of the typed-in wind, and the grid of the wind file's slot read from memory.
#include "layer_fixture.h"
#include "overlay_fixture.h"

#include "foundation/julian.h"
#include "foundation/program_clock.h"
#include "overlays/route_layer.h"
#include "overlays/wind_layer.h"
#include "routes/route_service.h"
#include "support/test_support.h"
#include "weather/wind_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;
using namespace corvane::test;

namespace {

const QColor BlueArrow(0, 0, 255), RedLine(255, 0, 0);

double lengthOf(const DrawnShape& s) { return QLineF(s.points.first(), s.points.last()).length(); }

// Degrees true of the way from a to b on a picture with y downwards.
double bearingOf(QPointF a, QPointF b)
{
    double d = std::atan2(b.x() - a.x(), -(b.y() - a.y())) * 180.0 / M_PI;
    return d < 0 ? d + 360 : d;
}

double angleBetween(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

bool near(QPointF a, QPointF b, double tolerance = 1.01) { return QLineF(a, b).length() <= tolerance; }

// Keeps the working date and time of the program clock for the life of the object and puts
// them back afterwards, however the test ends.
class KeptProgramClock {
public:
    KeptProgramClock() = default;
    KeptProgramClock(const KeptProgramClock&) = delete;
    KeptProgramClock& operator=(const KeptProgramClock&) = delete;
    ~KeptProgramClock()
    {
        ProgramYear = m_year;
        ProgramDayOfYear = m_dayOfYear;
        ProgramHours = m_hours;
    }

private:
    int16_t m_year = ProgramYear;
    int16_t m_dayOfYear = ProgramDayOfYear;
    float m_hours = ProgramHours;
};

ConfigRecord windSettings()
{
    ConfigRecord c = defaultSettings();
    c.ShowWindGrid = -1;
    c.UseManualWind = -1;
    c.WindArrowLength = 20;
    c.BarbSpacing = 6;
    c.BarbLineWidth = 2;
    c.WindBarbColour = 255;
    c.WindAsText = 0;
    c.WindTextSize = 12;
    c.WindTextColour = 0;
    return c;
}

WindConfigRecord typedWind(const char* speed, const char* direction)
{
    WindConfigRecord w;
    w.TrueWindSpeedText = QString::fromLatin1(speed);
    w.TrueWindDirectionText = QString::fromLatin1(direction);
    return w;
}

// The barbs of a recording: their shafts (the lines BarbLength long, ending at the grid point)
// and every other line.
struct Barbs {
    std::vector<DrawnShape> shafts, others;
    std::vector<DrawnShape> texts;
};

Barbs barbsOf(const RecordingDevice& d, double length)
{
    Barbs b;
    for (const DrawnShape& s : d.of(DrawnShape::Line)) {
        if (std::fabs(lengthOf(s) - length) < 1.2)
            b.shafts.push_back(s);
        else
            b.others.push_back(s);
    }
    b.texts = d.of(DrawnShape::Text);
    return b;
}

} // namespace

TEST(WindMarks, FromSpeed)
{
    struct Case {
        float knots;
        WindMarks marks;
    };
    const Case cases[] = {
        {3, {0, 0, 0}},  {5, {0, 0, 1}},  {12, {0, 1, 0}}, {14, {0, 1, 0}}, {15, {0, 1, 1}},
        {27, {0, 2, 1}}, {50, {1, 0, 0}}, {65, {1, 1, 1}}, {100, {1, 5, 0}}, {120, {2, 0, 0}},
        {0, {0, 0, 0}},  {-4, {0, 0, 0}}, {NAN, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const WindMarks m = WindMarksForSpeed(c.knots);
        EXPECT_EQ(m, c.marks) << c.knots << " kn gave " << m.m50 << "/" << m.m10 << "/" << m.m5;
    }
    EXPECT_EQ(WindBarbText(14, 292), QString::fromUtf8("14kn @ 292°T"));
    EXPECT_EQ(WindBarbText(7.5f, 45.4f), QString::fromUtf8("8kn @ 45°T")) << "halves to even";
}

// One typed-in barb on the small chart (the only half-degree point strictly inside it is
// 50.5 N 1.5 W): the shaft lies upwind of the point, the head is on the point and the marks
// stand at the upwind end, full strokes for tens and fifties and a half stroke for a five.
TEST(WindLayerGeometry, BarbAgainstTheChartTransform)
{
    struct Case {
        const char* speed;
        const char* direction;
        int full;
        int half;
    };
    const Case cases[] = {
        {"3", "0", 0, 0},     {"5", "90", 0, 1},    {"12", "180", 1, 0}, {"15", "292", 1, 1},
        {"27", "45", 2, 1},   {"65", "225", 2, 1},  {"120", "359", 2, 0}, {"14.0", "270", 1, 0},
    };
    const OverlayView view = smallChartView();
    const QPointF point = view.toClient(50.5f, -1.5f);
    const ConfigRecord config = windSettings();
    const double headLength = config.WindArrowLength / 3.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.speed) + " kn from " + c.direction);
        const WindConfigRecord manual = typedWind(c.speed, c.direction);
        WindGrid grid;
        WindLayer layer(grid, config, manual);
        RecordingDevice device(view.target);
        recordLayer(layer, view, device);
        const Barbs b = barbsOf(device, config.WindArrowLength);
        ASSERT_EQ(b.shafts.size(), 1u);
        const DrawnShape& shaft = b.shafts.front();
        EXPECT_TRUE(near(shaft.points.last(), point)) << "the head end is on the grid point";
        EXPECT_LT(angleBetween(bearingOf(point, shaft.points.first()), atof(c.direction)), 3.5)
            << "the shaft lies upwind";
        EXPECT_EQ(shaft.pen, QColor(255, 0, 0));
        EXPECT_EQ(shaft.penWidth, 2);

        int head = 0, full = 0, half = 0;
        for (const DrawnShape& s : b.others) {
            const double len = lengthOf(s);
            if (near(s.points.first(), point)) {
                ++head;
                EXPECT_NEAR(len, std::sqrt(2.0) * headLength, 1.2);
                // 45 degrees back from the point towards the tail.
                EXPECT_NEAR(angleBetween(bearingOf(point, s.points.last()), atof(c.direction)), 45, 6);
                continue;
            }
            // A mark starts on the shaft, counted from the upwind end in steps of the spacing.
            const double along = QLineF(shaft.points.first(), s.points.first()).length();
            const int k = full + half;
            EXPECT_NEAR(along, (c.full + c.half >= 2 ? 6.0 : 0.0) * k, 1.5) << "mark " << k;
            if (std::fabs(len - std::sqrt(2.0) * headLength) < 1.2)
                ++full;
            else if (std::fabs(len - std::sqrt(2.0) * headLength / 2) < 1.2)
                ++half;
            else {
                ADD_FAILURE() << "a line of length " << len;
            }
        }
        EXPECT_EQ(head, 2);
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(half, c.half);
        EXPECT_TRUE(b.texts.empty()) << "no text unless asked for";
    }
}

TEST(WindLayerGeometry, ManualGridPointsTextAndBadInput)
{
    // A chart box from 50.3 to 51.2 N and 2.1 to 1.2 W: 50.5 and 51.0 N on 2.0 and 1.5 W.
    const ChartTransform chart = calibratedChart(51.2f, 50.3f, -2.1f, -1.2f, 450, 600);
    const OverlayView view = OverlayView::forPicture(chart, QSize(450, 600), QRect(0, 0, 450, 600), QSize(450, 600));
    ConfigRecord config = windSettings();
    config.WindAsText = -1;
    WindGrid grid;
    {
        const WindConfigRecord manual = typedWind("14.0", "292");
        WindLayer layer(grid, config, manual);
        RecordingDevice device(view.target);
        recordLayer(layer, view, device);
        const Barbs b = barbsOf(device, 20);
        ASSERT_EQ(b.shafts.size(), 4u);
        for (const auto& [lat, lon] : {std::pair{50.5f, -2.0f}, {50.5f, -1.5f}, {51.0f, -2.0f}, {51.0f, -1.5f}}) {
            const QPoint p = view.toClient(lat, lon);
            EXPECT_TRUE(std::any_of(b.shafts.begin(), b.shafts.end(),
                                    [&](const DrawnShape& s) { return near(s.points.last(), p); }))
                << lat << " " << lon;
        }
        ASSERT_EQ(b.texts.size(), 4u);
        for (const DrawnShape& t : b.texts)
            EXPECT_EQ(t.text, QString::fromUtf8("14kn @ 292°T"));
    }
    // Where the text stands: above the point unless the wind comes from between east and north.
    const QPoint p = view.toClient(50.5f, -2.0f);
    for (const auto& [direction, dy] : {std::pair{"90", -10}, {"91", 5}, {"360", -10}, {"0", -10}, {"180", 5}}) {
        const WindConfigRecord manual = typedWind("20", direction);
        WindLayer layer(grid, config, manual);
        RecordingDevice device(view.target);
        recordLayer(layer, view, device);
        bool found = false;
        for (const DrawnShape& t : device.of(DrawnShape::Text))
            if (std::fabs(t.baseline.x() - (p.x() + 5)) < 1.01 && std::fabs(device.textTop(t) - (p.y() + dy)) < 1.51)
                found = true;
        EXPECT_TRUE(found) << "from " << direction;
    }
    struct Bad {
        const char* speed;
        const char* direction;
        float barbLength;
        int lines;
        int texts;
    };
    const Bad cases[] = {
        {"1x", "292", 20, 0, 0},  // not a number: nothing
        {"14", "", 20, 0, 0},
        {"14", "292", 0, 0, 4},   // no shaft to draw, but the texts still are
    };
    for (const Bad& c : cases) {
        ConfigRecord cfg = config;
        cfg.WindArrowLength = c.barbLength;
        const WindConfigRecord manual = typedWind(c.speed, c.direction);
        WindLayer layer(grid, cfg, manual);
        RecordingDevice device(view.target);
        recordLayer(layer, view, device);
        EXPECT_EQ(int(device.of(DrawnShape::Line).size()), c.lines) << c.speed << "/" << c.direction;
        EXPECT_EQ(int(device.of(DrawnShape::Text).size()), c.texts) << c.speed << "/" << c.direction;
    }
    // The grid switched off draws nothing.
    config.ShowWindGrid = 0;
    const WindConfigRecord manual = typedWind("14", "292");
    WindLayer layer(grid, config, manual);
    RecordingDevice device(view.target);
    recordLayer(layer, view, device);
    EXPECT_TRUE(device.shapes.empty());
}

// The imported wind: a wind file in a temporary folder and the working time's slot.
class WindFileGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("~wind.dat"));
        ProgramYear = 2026;
        ProgramDayOfYear = 32;  // 1 February
        ProgramHours = 13.5f;   // the slot from 12:00 to 15:00
        day = float(DaysSince2000(1, 2, 2026));
        config = windSettings();
        config.UseManualWind = 0;
    }
    void write(const std::vector<WindFileRecord>& records)
    {
        ASSERT_TRUE(test::writeFile(path, PackWindFile(records)));
    }
    Barbs draw()
    {
        const WindConfigRecord manual = typedWind("", "");
        WindLayer layer(grid, config, manual);
        RecordingDevice device(view.target);
        recordLayer(layer, view, device);
        return barbsOf(device, config.WindArrowLength);
    }
    static WindFileRecord header() { return {0, 0, 1, 0, 0}; }

    QTemporaryDir dir;
    QString path;
    KeptProgramClock keptClock;
    float day = 0;
    ConfigRecord config;
    WindGrid grid;
    OverlayView view = smallChartView();
};

TEST_F(WindFileGrid, MissingOrEmptyFileDrawsNothingAndCreatesNothing)
{
    grid.refresh(path);
    EXPECT_TRUE(draw().shafts.empty());
    EXPECT_FALSE(QFileInfo::exists(path)) << "neither reading nor drawing creates the wind file";
    write({});
    grid.refresh(path);
    const Barbs b = draw();
    EXPECT_TRUE(b.shafts.empty() && b.others.empty());
    write({header()});
    grid.refresh(path);
    EXPECT_TRUE(draw().shafts.empty()) << "a header alone";
}

TEST_F(WindFileGrid, RecordsOfTheSlotOnTheChart)
{
    const float lo = day + 0.5f, hi = day + 0.625f;
    write({header(),
           {lo, 50.5f, -1.5f, 14, 292},         // at the slot's start: drawn
           {lo + 0.05f, 50.25f, -1.25f, 27, 45}, // inside the slot: drawn
           {hi, 50.75f, -1.75f, 14, 292},        // the next slot
           {lo - 0.01f, 50.75f, -1.25f, 14, 292},// the slot before
           {lo, 50.25f, -1.75f, 999, 10},        // no value
           {lo, 51.0f, -1.5f, 14, 292},          // on the chart's edge
           {lo, 52.0f, -1.5f, 14, 292}});        // off the chart
    grid.refresh(path);
    const Barbs b = draw();
    ASSERT_EQ(b.shafts.size(), 2u);
    EXPECT_TRUE(near(b.shafts[0].points.last(), view.toClient(50.5f, -1.5f)));
    EXPECT_TRUE(near(b.shafts[1].points.last(), view.toClient(50.25f, -1.25f)));

    // 23:59 belongs to the last slot of the day.
    ProgramHours = 23.99f;
    write({header(), {day + 0.875f, 50.5f, -1.5f, 14, 292}, {day + 0.99f, 50.25f, -1.25f, 14, 292}});
    grid.refresh(path);
    EXPECT_EQ(draw().shafts.size(), 2u);
}

// A damaged wind file: a speed or a direction out of range is no wind at that point, drawn as
// the file's 999 is (no barb, no text), never as a number; the good record beside it is drawn.
TEST_F(WindFileGrid, DamagedValuesAreNotAvailable)
{
    config.WindAsText = -1;
    const float t = day + 0.55f;
    struct Case {
        float speed, direction;
        const char* text; // nullptr: nothing drawn
    };
    const Case cases[] = {
        {-5, 720, nullptr},   {-5, 90, nullptr},      {14, 720, nullptr},     {1e30f, 90, nullptr},
        {-1e30f, 90, nullptr}, {250, -1e30f, nullptr}, {250, 1e30f, nullptr},  {NAN, 90, nullptr},
        {14, NAN, nullptr},   {12, -90, nullptr},     {INFINITY, 90, nullptr}, {14, 360.5f, nullptr},
        {250, 45, "250kn @ 45°T"}, {0, 360, "0kn @ 360°T"}, {27.5f, 0, "28kn @ 0°T"},
    };
    const QPoint good = view.toClient(50.25f, -1.25f);
    const QPoint tested = view.toClient(50.5f, -1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " kn @ " + std::to_string(c.direction));
        write({header(), {t, 50.25f, -1.25f, 14, 292}, {t, 50.5f, -1.5f, c.speed, c.direction}});
        // Each case is a new import of a file the same size as the last, written within the
        // same tick of the file clock: the import clears the grid, as the program's does, so
        // the file is read again whatever its time says.
        grid.clear();
        grid.refresh(path);
        const WindConfigRecord manual = typedWind("", "");
        WindLayer layer(grid, config, manual);
        RecordingDevice device(view.target);
        recordLayer(layer, view, device);
        const Barbs b = barbsOf(device, config.WindArrowLength);
        QStringList texts;
        for (const DrawnShape& s : b.texts)
            texts << s.text;
        ASSERT_TRUE(texts.contains(QString::fromUtf8("14kn @ 292°T"))) << texts.join(" | ").toStdString();
        EXPECT_TRUE(std::any_of(b.shafts.begin(), b.shafts.end(),
                                [&](const DrawnShape& s) { return near(s.points.last(), good); }));
        const bool drawnHere = std::any_of(b.shafts.begin(), b.shafts.end(),
                                           [&](const DrawnShape& s) { return near(s.points.last(), tested); });
        EXPECT_EQ(drawnHere, c.text != nullptr);
        // No line of the drawing reaches far off the picture (an overflowing length or angle).
        for (const DrawnShape& s : device.of(DrawnShape::Line))
            for (const QPointF& p : s.points)
                EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) < 1e4 && std::fabs(p.y()) < 1e4);
        if (c.text) {
            EXPECT_EQ(texts.size(), 2);
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.text))) << texts.join(" | ").toStdString();
        } else {
            EXPECT_EQ(texts, QStringList{QString::fromUtf8("14kn @ 292°T")});
        }
    }
    // The text itself never turns a value out of range into a number.
    for (const Case& c : cases)
        if (!c.text) {
            EXPECT_EQ(WindBarbText(c.speed, c.direction), QStringLiteral("not available"));
        }
}

// The settings take -1, 0 and 1 for the wind source; only 0 is the wind file, so a stored 1
// draws the typed-in wind, never the file's.
TEST_F(WindFileGrid, OnlyASourceOfZeroDrawsTheFile)
{
    write({header(), {day + 0.55f, 50.25f, -1.25f, 27, 45}});
    grid.refresh(path);
    for (const int16_t source : {int16_t(-1), int16_t(1)}) {
        config.UseManualWind = source;
        const Barbs b = draw();
        const QPoint filePoint = view.toClient(50.25f, -1.25f);
        EXPECT_FALSE(std::any_of(b.shafts.begin(), b.shafts.end(),
                                 [&](const DrawnShape& d) { return near(d.points.last(), filePoint); }))
            << source;
    }
    config.UseManualWind = 0;
    EXPECT_EQ(draw().shafts.size(), 1u);
}

TEST_F(WindFileGrid, ChangedFileIsReadAgainAndOnlyThen)
{
    const float t = day + 0.55f;
    write({header(), {t, 50.5f, -1.5f, 14, 292}});
    grid.refresh(path);
    ASSERT_EQ(draw().shafts.size(), 1u);

    // Drawing is from memory: the file gone without a refresh changes nothing.
    QFile::remove(path);
    EXPECT_EQ(draw().shafts.size(), 1u);
    grid.refresh(path);
    EXPECT_TRUE(draw().shafts.empty()) << "a file that has gone leaves no wind";

    // A new import of the same size is told by its time.
    write({header(), {t, 50.5f, -1.5f, 14, 292}});
    grid.refresh(path);
    ASSERT_EQ(draw().shafts.size(), 1u);
    write({header(), {t, 50.25f, -1.25f, 14, 292}});
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QFileInfo(path).lastModified().addSecs(10), QFileDevice::FileModificationTime));
    }
    grid.refresh(path);
    Barbs b = draw();
    ASSERT_EQ(b.shafts.size(), 1u);
    EXPECT_TRUE(near(b.shafts[0].points.last(), view.toClient(50.25f, -1.25f)));

    // A larger file is read again too.
    write({header(), {t, 50.5f, -1.5f, 14, 292}, {t, 50.25f, -1.25f, 14, 292}});
    grid.refresh(path);
    EXPECT_EQ(draw().shafts.size(), 2u);
}

// The arrows at the route points: a blue line 2 x ScreenHeight/16 long through the point along
// the wind (feathers upwind, head downwind) and a red triangle opening into the wind.
class RouteWind : public OverlayFixture {
protected:
    RouteService route{Config, WindSettings};
};

TEST_F(RouteWind, ArrowAndClosestSailingTriangle)
{
    GpxPoint a;
    a.Lat = 50.7f;
    a.Lon = -1.3f;
    a.Name = QStringLiteral("A");
    route.SetCurrentRoute({a});
    Config.ClosestSailingAngle = 40;
    const OverlayView v = view();
    ASSERT_EQ(v.screenHeightPixels, 768);
    const QPointF p = v.toClient(50.7f, -1.3f);
    for (float wind : {0.0f, 45.0f, 170.0f, 292.0f, 359.0f}) {
        SCOPED_TRACE(wind);
        route.point(1).WindDirection = wind;
        Config.ShowWindOverRoute = -1;
        RouteLayer layer(route);
        RecordingDevice device(v.target);
        recordLayer(layer, v, device);
        bool upwind = false, downwind = false;
        std::vector<QPointF> redEnds;
        bool joined = false;
        for (const DrawnShape& s : device.of(DrawnShape::Line)) {
            const QPointF s0 = s.points.first(), s1 = s.points.last();
            if (s.pen == BlueArrow && s.penWidth == 2) {
                if (near(s1, p) && std::fabs(lengthOf(s) - 48) < 1.2) {
                    upwind = true;
                    EXPECT_LT(angleBetween(bearingOf(p, s0), wind), 2) << "feathered half upwind";
                }
                if (near(s0, p) && std::fabs(lengthOf(s) - 48) < 1.2) {
                    downwind = true;
                    EXPECT_LT(angleBetween(bearingOf(p, s1), wind + 180), 2) << "headed half downwind";
                }
            }
            if (s.pen == RedLine && s.penWidth == 2 && near(s0, p) && std::fabs(lengthOf(s) - 48) < 1.2)
                redEnds.push_back(s1);
            if (s.pen == RedLine && s.penWidth <= 1)
                joined = true;
        }
        EXPECT_TRUE(upwind);
        EXPECT_TRUE(downwind);
        ASSERT_EQ(redEnds.size(), 2u);
        std::vector<double> sides;
        for (QPointF e : redEnds)
            sides.push_back(angleBetween(bearingOf(p, e), wind));
        EXPECT_NEAR(sides[0], 40, 2);
        EXPECT_NEAR(sides[1], 40, 2);
        EXPECT_GT(angleBetween(bearingOf(p, redEnds[0]), bearingOf(p, redEnds[1])), 70) << "one each side";
        EXPECT_TRUE(joined) << "the triangle is closed";

        Config.ShowWindOverRoute = 0;
        RecordingDevice off(v.target);
        recordLayer(layer, v, off);
        for (const DrawnShape& s : off.of(DrawnShape::Line))
            EXPECT_NE(s.pen, BlueArrow) << "no arrow with the wind over the route hidden";
    }
}

// The route with its wind arrows under the imported wind grid, against its control picture.
TEST_F(RouteWind, RenderedWithTheWindGrid)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("~wind.dat"));
    const KeptProgramClock keptClock;
    ProgramYear = 2026;
    ProgramDayOfYear = 32;
    ProgramHours = 9.0f;
    const float t = float(DaysSince2000(1, 2, 2026)) + 0.4f;
    std::vector<WindFileRecord> records{{0, 0, 1, 0, 0}};
    float speed = 4;
    for (float lat = 50.55f; lat < 50.9f; lat += 0.1f)
        for (float lon = -1.55f; lon < -1.0f; lon += 0.1f, speed += 4)
            records.push_back({t, lat, lon, speed, std::fmod(speed * 7, 360.0f)});
    ASSERT_TRUE(test::writeFile(path, PackWindFile(records)));
    WindGrid grid;
    grid.refresh(path);
    ConfigRecord config = windSettings();
    config.UseManualWind = 0;
    config.WindAsText = -1;
    WindConfigRecord manual;
    WindLayer wind(grid, config, manual);

    GpxPoint a, b;
    a.Lat = 50.8f, a.Lon = -1.5f, a.Name = QStringLiteral("Hamble");
    b.Lat = 50.6f, b.Lon = -1.1f, b.Name = QStringLiteral("Nab");
    route.SetCurrentRoute({a, b});
    route.point(1).WindDirection = 225;
    route.point(2).WindDirection = 300;
    Config.ShowWindOverRoute = -1;
    Config.ClosestSailingAngle = 40;
    RouteLayer routeLayer(route);
    const QImage img = render([&](QPainter& painter, const OverlayView& v) {
        painter.save();
        wind.draw(painter, v);
        painter.restore();
        routeLayer.draw(painter, v);
    });
    expectMatchesControl(img, QStringLiteral("wind"));
    const QPoint start = view().toClient(50.8f, -1.5f);
    EXPECT_GT(countColour(img, QRect(start - QPoint(50, 50), QSize(100, 100)), BlueArrow), 40) << "the arrow at the start";
}
