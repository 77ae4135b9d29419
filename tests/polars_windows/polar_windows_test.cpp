// The polar diagram and speed graphs rendered into images, the polar diagram viewer and the
// polar editor driven as a person drives them: options clicked, numbers typed, the mouse moved
// and clicked over the diagram and the graphs, and what shows read back; the editor's writes
// read back from the database.
#include "polar_fixture.h"

#include "foundation/messages.h"

#include "platform/number_text.h"
#include "polars/polar_geometry.h"
#include "polars/polar_service.h"
#include "polars/polar_test_db.h"
#include "polars/windows/frm_edit_plot.h"
#include "polars/windows/frm_polar_plot.h"
#include "polars/windows/polar_drawing.h"
#include "polars/windows/polar_picture.h"
#include "polars/windows/polar_window_parts.h"
#include "support/message_catcher.h"
#include "support/window_gallery.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

using namespace corvane;
using corvane::test::choose;
using corvane::test::MakePolarDatabase;
using corvane::test::PolarCellOverride;
using corvane::test::SyntheticPolarSpeed;

namespace {

constexpr double kDeg = 3.14159265358979 / 180.0;

const QColor kRed(255, 0, 0), kYellow(255, 255, 0), kBlue(0, 0, 255), kMauve(192, 0, 192), kWhite(255, 255, 255);

// True when a pixel within `radius` of `at` has exactly the colour.
bool colourNear(const QImage& image, QPointF at, const QColor& colour, int radius = 1)
{
    const QPoint c = at.toPoint();
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixelColor(p).rgb() == colour.rgb())
                return true;
        }
    return false;
}

bool hasColour(const QImage& image, const QColor& colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] & 0xffffff) == (colour.rgb() & 0xffffff))
                return true;
    }
    return false;
}

// A diagram point for a speed (kn) at a true wind angle (degrees).
QPointF diagramPoint(double knots, double angle)
{
    return {10 * knots * std::sin(angle * kDeg), -10 * knots * std::cos(angle * kDeg)};
}

// Rows 30..180 with only the given columns filled: speed(angle, wind) or nothing.
std::vector<PolarPlotRow> rowsWith(const std::function<std::optional<float>(int angle, int windKn)>& speed)
{
    std::vector<PolarPlotRow> rows;
    for (int a = 30; a <= 180; a += 5) {
        PolarPlotRow row;
        row.angle = a;
        for (int i = 1; i <= kPolarWindColumns; ++i)
            row.speed[size_t(i)] = speed(a, 2 * i);
        rows.push_back(row);
    }
    return rows;
}

QImage renderDiagram(QSize size, const std::vector<PolarPlotRow>& rows, const std::vector<int>& winds, bool editor)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPolarDiagram(painter, QRectF(QPointF(0, 0), QSizeF(size)), rows, winds, editor, Qt::black);
    return image;
}

// ---------------------------------------------------------------- drawing

TEST(PolarDrawing, CurvePointsSitAtTheirAnglesAndBridgeRowsWithoutSpeed)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, std::optional<float>>> rows; // angle, 6 kn speed
        std::vector<QPointF> expected;
    };
    const std::vector<Case> cases = {
        {"5 kn at 30, 90 and 180 degrees", {{30, 5.f}, {90, 5.f}, {180, 5.f}}, {{25, -43.30127}, {50, 0}, {0, 50}}},
        {"speeds 4, 0, 0, 5: joined straight", {{30, 4.f}, {35, 0.f}, {40, 0.f}, {45, 5.f}},
         {diagramPoint(4, 30), diagramPoint(5, 45)}},
        {"a cell without a value is passed over", {{30, 4.f}, {35, std::nullopt}, {40, 5.f}},
         {diagramPoint(4, 30), diagramPoint(5, 40)}},
        {"negative speed is not drawn", {{30, -2.f}, {35, 3.f}}, {diagramPoint(3, 35)}},
        {"no speed above 0: nothing", {{30, 0.f}, {35, std::nullopt}}, {}},
        {"a row out of order is drawn at its own angle", {{30, 4.f}, {90, 4.f}, {60, 4.f}},
         {diagramPoint(4, 30), diagramPoint(4, 90), diagramPoint(4, 60)}},
    };
    for (const Case& c : cases) {
        std::vector<PolarPlotRow> rows;
        for (const auto& [angle, speed] : c.rows) {
            PolarPlotRow row;
            row.angle = angle;
            row.speed[3] = speed;
            rows.push_back(row);
        }
        const std::vector<QPointF> got = PolarCurvePoints(rows, 6);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x(), c.expected[i].x(), 1e-3) << c.what << " point " << i;
            EXPECT_NEAR(got[i].y(), c.expected[i].y(), 1e-3) << c.what << " point " << i;
        }
    }
}

TEST(PolarDrawing, DiagramRendersFrameCurvesWhereTheyBelongAtAnySize)
{
    // One 6 kn column of 5 kn everywhere: a blue half circle on the 5 kn ring.
    const auto rows = rowsWith([](int, int w) { return w == 6 ? std::optional<float>(5.f) : std::nullopt; });
    for (const QSize size : {QSize(229, 401), QSize(686, 1200)}) {
        const QImage image = renderDiagram(size, rows, {6}, true);
        const QRectF r(QPointF(0, 0), QSizeF(size));
        // Curve points at 30, 90 and 135 degrees are blue.
        for (double angle : {30.0, 90.0, 135.0})
            EXPECT_TRUE(colourNear(image, PolarDiagramToPixel(r, diagramPoint(5, angle)), kBlue))
                << size.height() << " at " << angle;
        // The frame: the 10 kn ring at 45 degrees and the 60 degree radial are black.
        EXPECT_TRUE(colourNear(image, PolarDiagramToPixel(r, diagramPoint(10, 45)), Qt::black));
        EXPECT_TRUE(colourNear(image, PolarDiagramToPixel(r, diagramPoint(7.3, 60)), Qt::black));
        // No curve where the column has no speed: nothing blue at 3 kn or at 8 kn.
        EXPECT_FALSE(colourNear(image, PolarDiagramToPixel(r, diagramPoint(3, 75)), kBlue, 2));
        EXPECT_FALSE(colourNear(image, PolarDiagramToPixel(r, diagramPoint(8, 75)), kBlue, 2));
        // Only the one column is drawn.
        for (const QColor& c : {kRed, kYellow, kMauve, kWhite})
            EXPECT_FALSE(hasColour(image, c));
    }
}

TEST(PolarDrawing, CurveColoursOfTheEditorAndTheViewer)
{
    struct Case {
        int wind;
        bool editor;
        QColor colour;
    };
    const Case cases[] = {
        {2, true, kRed},    {4, true, kYellow},  {6, true, kBlue},     {8, true, kMauve},   {10, true, kWhite},
        {12, true, kRed},   {14, true, kYellow}, {18, true, kMauve},   {20, true, Qt::black}, {22, true, kRed},
        {26, true, kBlue},  {30, true, kWhite},  {20, false, kWhite},  {10, false, kWhite}, {28, false, kMauve},
    };
    for (const Case& c : cases) {
        const auto rows = rowsWith([&](int, int w) { return w == c.wind ? std::optional<float>(6.f) : std::nullopt; });
        const QImage image = renderDiagram({229, 401}, rows, {c.wind}, c.editor);
        const QRectF r(0, 0, 229, 401);
        // 45 degrees lies between the radials, so the curve's own colour shows there.
        EXPECT_TRUE(colourNear(image, PolarDiagramToPixel(r, diagramPoint(6, 45)), c.colour))
            << c.wind << " kn, editor " << c.editor;
    }
    // On the speed-against-angle graph the 20 kn column is white.
    EXPECT_EQ(PolarColumnColour(20).rgb(), kWhite.rgb());
}

TEST(PolarDrawing, AxisTopsOfTheTwoGraphs)
{
    struct Case {
        float largest;
        float rowTop;
        float columnTop;
    };
    const Case cases[] = {
        {-99, 30, 30}, {-1, 30, 10}, {0, 10, 10},   {8, 10, 10},    {8.01f, 15, 15}, {8.1f, 15, 15},
        {9, 15, 15},   {13, 15, 15}, {13.5f, 20, 20}, {17, 20, 20}, {17.1f, 30, 30}, {30, 30, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpeedAxisTopForRow(c.largest), c.rowTop) << c.largest;
        EXPECT_EQ(SpeedAxisTopForColumn(c.largest), c.columnTop) << c.largest;
    }
}

TEST(PolarDrawing, SpeedAgainstWindSpeedMarksMissingCellsAndRunsLevel)
{
    struct Case {
        const char* what;
        std::map<int, std::optional<float>> cells; // wind -> speed; the rest 5 kn
        std::vector<int> missingAt;
        std::map<int, double> levelAt; // wind -> expected y
    };
    const std::vector<Case> cases = {
        {"all fifteen filled", {}, {}, {{2, 5}, {30, 5}}},
        {"2 kn cell at 0", {{2, 0.f}}, {2}, {{2, 0}, {4, 5}}},
        {"10 kn cell at 0.05: level at the 8 kn speed", {{8, 4.2f}, {10, 0.05f}}, {10}, {{8, 4.2}, {10, 4.2}}},
        {"a cell without a value counts as empty", {{8, 4.2f}, {10, std::nullopt}}, {10}, {{10, 4.2}}},
    };
    for (const Case& c : cases) {
        SpeedVsWindGraph graph;
        for (int i = 1; i <= 15; ++i)
            graph.speed[size_t(i)] = c.cells.count(2 * i) ? c.cells.at(2 * i) : std::optional<float>(5.f);
        const SpeedVsWindCurve curve = SpeedVsWindCurvePoints(graph);
        EXPECT_EQ(curve.missingAt, c.missingAt) << c.what;
        ASSERT_EQ(curve.points.size(), 16u) << c.what;
        EXPECT_EQ(curve.points.front(), QPointF(-99, -99)) << c.what; // comes in from outside
        for (const auto& [w, y] : c.levelAt)
            EXPECT_NEAR(curve.points[size_t(w / 2)].y(), y, 1e-6) << c.what << " at " << w;
    }
}

TEST(PolarDrawing, SpeedAgainstAngleBridgesMissingSpeeds)
{
    auto column = [](std::map<int, float> speeds) {
        std::vector<PolarColumnPoint> points;
        for (int a = 30; a <= 180; a += 5)
            points.push_back({float(a), speeds.count(a) ? speeds.at(a) : 5.f});
        return points;
    };
    struct Case {
        const char* what;
        std::vector<PolarColumnPoint> points;
        std::vector<std::pair<QPointF, QPointF>> expectedFirst; // the segments to check, by start angle
    };
    const auto zerosThenThree = SpeedVsAngleSegments(column({{30, 0}, {35, 0}, {40, 3}}));
    EXPECT_EQ(zerosThenThree[0], std::make_pair(QPointF(30, 0), QPointF(35, 0)));
    EXPECT_EQ(zerosThenThree[1], std::make_pair(QPointF(35, 0), QPointF(40, 3)));

    const auto failedCell = SpeedVsAngleSegments(column({{85, 4}, {90, -99}, {95, 6}}));
    EXPECT_EQ(failedCell[11], std::make_pair(QPointF(85, 4), QPointF(90, 4)));
    EXPECT_EQ(failedCell[12], std::make_pair(QPointF(90, 4), QPointF(95, 6)));

    std::map<int, float> zeros;
    for (int a = 30; a <= 180; a += 5)
        zeros[a] = 0;
    const auto flat = SpeedVsAngleSegments(column(zeros));
    ASSERT_EQ(flat.size(), 30u);
    EXPECT_EQ(flat.front().first, QPointF(30, 0));
    EXPECT_EQ(flat.back().second, QPointF(180, 0));
}

TEST(PolarDrawing, GraphsRenderTheirGridForTheAxisTopAndTheCurveInItsColour)
{
    struct Case {
        float top;
        std::vector<int> linesAt;
        std::vector<int> noLinesAt;
    };
    const Case cases[] = {{10, {2, 4, 6, 8}, {5}}, {30, {5, 10, 15, 20}, {25}}};
    for (const Case& c : cases) {
        SpeedVsAngleGraph graph;
        for (int a = 30; a <= 180; a += 5)
            graph.points.push_back({float(a), 1.f});
        graph.colour = kBlue;
        graph.top = c.top;
        QImage image(600, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QRectF area(0, 0, 600, 260), scale(0, 260, 600, 40);
        DrawSpeedVsAngleGraph(painter, area, scale, graph, Qt::black);
        painter.end();
        // Look at x = 15 degrees: left of the first angle line and of the curve.
        for (int v : c.linesAt)
            EXPECT_TRUE(colourNear(image, GraphToPixel(area, 180, c.top, {15, double(v)}), Qt::black))
                << "top " << c.top << " line " << v;
        for (int v : c.noLinesAt)
            EXPECT_FALSE(colourNear(image, GraphToPixel(area, 180, c.top, {15, double(v)}), Qt::black))
                << "top " << c.top << " no line " << v;
        // The curve at 1 kn between 90 and 120 degrees, in blue; nothing blue left of 30 degrees.
        EXPECT_TRUE(colourNear(image, GraphToPixel(area, 180, c.top, {105, 1}), kBlue));
        EXPECT_FALSE(colourNear(image, GraphToPixel(area, 180, c.top, {20, 1}), kBlue, 2));
    }
}

TEST(PolarDrawing, DiagramPrintsToAPdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("polar.pdf"));
    {
        QPdfWriter pdf(path);
        QPainter painter(&pdf);
        ASSERT_TRUE(painter.isActive());
        const auto rows = rowsWith([](int a, int w) { return std::optional<float>(float(SyntheticPolarSpeed(a, w))); });
        std::vector<int> winds;
        for (int w = 2; w <= 30; w += 2)
            winds.push_back(w);
        const QRectF page = painter.viewport();
        DrawPolarDiagram(painter, QRectF(page.topLeft(), QSizeF(page.height() / 2 / 1.75, page.height() / 2)), rows, winds,
                         true, Qt::black);
    }
    EXPECT_GT(QFileInfo(path).size(), 1000);
}

// ---------------------------------------------------------------- the windows

// A polar database in a temporary folder, opened and its one set-up selected; every message
// and beep recorded.
class PolarWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        open({});
    }
    // A fresh database (in a folder of its own) with the cells a test wants different.
    void open(const std::vector<PolarCellOverride>& overrides, int rows = 31)
    {
        dirs.push_back(std::make_unique<QTemporaryDir>());
        path = MakePolarDatabase(dirs.back()->path(), rows, overrides);
        polars = std::make_unique<PolarService>();
        ASSERT_EQ(polars->LoadSetUps(path).size(), 1);
        ASSERT_TRUE(polars->SelectSetUp(0).isEmpty());
    }
    // The cell of the row of `angle` in the column of `wind` kn, as the database holds it.
    // -1000 for a cell that cannot be read, so a comparison with a speed fails.
    double cellOr(int angle, int wind) const { return cell(angle, wind).value_or(-1000); }
    std::optional<double> cell(int angle, int wind) const
    {
        return test::polarCell(path, QStringLiteral("Test Boat"), angle, wind);
    }
    static void moveOver(PolarPicture* picture, QPointF unit)
    {
        const QPointF p = picture->toPixels(unit);
        QMouseEvent e(QEvent::MouseMove, p, picture->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &e);
    }
    static void clickOn(PolarPicture* picture, QPointF unit, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(picture, button, Qt::NoModifier, picture->toPixels(unit).toPoint());
    }

    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    QString path;
    std::unique_ptr<PolarService> polars;
    test::MessageCatcher caught;
};

// ---- the viewer

using PolarViewerTest = PolarWindowTest;

TEST(PolarViewerChoice, TrueWindPreselectsTheOptionAndItsNeighbours)
{
    struct Case {
        float wind;
        int option;
        std::vector<int> curves;
    };
    const Case cases[] = {
        {16.5f, 8, {14, 16, 18}}, {1, 1, {2, 4}},          {0, 1, {2, 4}},          {2, 1, {2, 4}},
        {3.5f, 1, {2, 4}},        {12, 6, {10, 12, 14}},   {30, 14, {26, 28, 30}},  {28, 14, {26, 28, 30}},
        {30.5f, 0, {}},           {-1, 0, {}},             {2.005f, 0, {}},         {3.9995f, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PolarViewerPreselection(c.wind), c.option) << c.wind;
        EXPECT_EQ(PolarViewerCurves(c.option), c.curves) << c.wind;
    }
    // "30kn (White)" draws the same three curves as "28kn (Mauve)".
    EXPECT_EQ(PolarViewerCurves(15), PolarViewerCurves(14));
}

TEST_F(PolarViewerTest, OpensOnTheTrueWindWithItsCurvesAndGraph)
{
    FrmPolarPlot window(*polars, 16.5f, {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Polar Plot");
    EXPECT_TRUE(window.optWindPlot[8]->isChecked());
    EXPECT_EQ(window.optWindPlot[8]->text(), "16kn (Blue)");
    EXPECT_EQ(window.drawnCurves(), (std::vector<int>{14, 16, 18}));
    EXPECT_TRUE(window.pctSpeedVsAngle->isVisible());
    EXPECT_EQ(window.lblBoatSpeedvsWindAngle->text(), "Boat Speed Vs Wind Angle for 16kn Wind");

    // The diagram: the 14, 16 and 18 kn curves in yellow, blue and mauve at their 45 degree
    // points, and no red or white curve anywhere.
    const QImage diagram = window.Picture1->keptImage();
    const QRectF r(QPointF(0, 0), QSizeF(window.Picture1->size()));
    for (const auto& [w, colour] : {std::pair{14, kYellow}, std::pair{16, kBlue}, std::pair{18, kMauve}})
        EXPECT_TRUE(colourNear(diagram, PolarDiagramToPixel(r, diagramPoint(SyntheticPolarSpeed(45, w), 45)), colour))
            << w;
    EXPECT_FALSE(hasColour(diagram, kRed));
    EXPECT_FALSE(hasColour(diagram, kWhite));
    // The graph of the 16 kn column, in blue.
    const QImage graph = window.pctSpeedVsAngle->keptImage();
    EXPECT_TRUE(hasColour(graph, kBlue));
    EXPECT_FALSE(hasColour(graph, kYellow));
}

TEST_F(PolarViewerTest, NoWindShowsTheBareGridAndNoPlotHidesTheGraphAgain)
{
    FrmPolarPlot window(*polars, -1, {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.optWindPlot[0]->isChecked());
    EXPECT_FALSE(window.pctSpeedVsAngle->isVisible());
    EXPECT_FALSE(window.lblBoatSpeedvsWindAngle->isVisible());
    const QImage bare = window.Picture1->keptImage();
    for (const QColor& c : {kRed, kYellow, kBlue, kMauve, kWhite})
        EXPECT_FALSE(hasColour(bare, c));

    // "30kn (White)": the 26, 28 and 30 kn curves; its graph shows the 30 kn column.
    choose(window.optWindPlot[15]);
    EXPECT_EQ(window.drawnCurves(), (std::vector<int>{26, 28, 30}));
    EXPECT_TRUE(window.pctSpeedVsAngle->isVisible());
    EXPECT_EQ(window.lblBoatSpeedvsWindAngle->text(), "Boat Speed Vs Wind Angle for 30kn Wind");
    EXPECT_TRUE(hasColour(window.pctSpeedVsAngle->keptImage(), kWhite));
    EXPECT_FLOAT_EQ(polars->PolarRows[31].Speed, float(SyntheticPolarSpeed(180, 30)));

    choose(window.optWindPlot[0]);
    EXPECT_TRUE(window.drawnCurves().empty());
    for (QWidget* w : std::initializer_list<QWidget*>{window.pctSpeedVsAngle, window.pctWindAngleScale, window.lblWindAngle,
                                                      window.frmSpeedvsAngleMouse, window.lblBoatSpeedvsWindAngle})
        EXPECT_FALSE(w->isVisible());
    for (const QColor& c : {kRed, kYellow, kBlue, kMauve, kWhite})
        EXPECT_FALSE(hasColour(window.Picture1->keptImage(), c));
}

TEST_F(PolarViewerTest, PointerReadsOutAndClicksHandTheBoatSpeedOn)
{
    QStringList handed;
    FrmPolarPlot window(*polars, 10, [&](const QString& t) { handed << t; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Case {
        QPointF unit;
        const char* readout;
    };
    const Case cases[] = {
        {{0, 0}, "Boat Speed=0.0 kn\nWind Angle=90°"},
        {{0, -50}, "Boat Speed=5.0 kn\nWind Angle=00°"},
        {{50, 50}, "Boat Speed=7.1 kn\nWind Angle=135°"},
        {{62, 0}, "Boat Speed=6.2 kn\nWind Angle=90°"},
    };
    for (const Case& c : cases) {
        window.DiagramMouseMove(c.unit);
        EXPECT_EQ(window.lblPolarCursor->text(), QString::fromUtf8(c.readout));
    }

    // Following the pointer draws the cross over the picture, never into its kept image.
    const int draws = window.Picture1->contentDraws();
    moveOver(window.Picture1, {40, -30});
    EXPECT_TRUE(window.Picture1->crossHair().has_value());
    EXPECT_TRUE(window.lblPolarCursor->text().startsWith("Boat Speed=5.0 kn"));
    EXPECT_EQ(window.Picture1->contentDraws(), draws);

    // Any button clicks: 62 units out gives 6.2 in the box and to the wind entry window.
    clickOn(window.Picture1, {62, 0}, Qt::RightButton);
    EXPECT_EQ(window.txtEstBoatSpeed->text(), "6.2");
    EXPECT_FALSE(window.Picture1->crossHair().has_value());
    EXPECT_EQ(handed, QStringList{"6.2"});

    // The graph: the height under the cursor, not the curve.
    window.GraphMouseDown({90, 4.46});
    EXPECT_EQ(window.txtEstBoatSpeed->text(), "4.5");
    EXPECT_EQ(handed.last(), "4.5");
    window.GraphMouseMove({47.4, 4.46});
    EXPECT_EQ(window.lblWindAngle->text(), QString::fromUtf8("Cursor Position - Angle Axis 47°  Boat Axis = 4.5"));
    clickOn(window.pctSpeedVsAngle, {100, 5});
    EXPECT_NEAR(handed.last().toDouble(), 5.0, 0.15);
    EXPECT_EQ(handed.size(), 3);
}

TEST_F(PolarViewerTest, CellsWithoutValueAreBridgedNotFatal)
{
    open({{90, 16, QVariant()}, {95, 16, QStringLiteral("n/a")}});
    FrmPolarPlot window(*polars, 16, {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The 16 kn curve runs from its 85 degree point past the empty and unreadable cells.
    const std::vector<PolarPlotRow> rows = [&] {
        std::vector<PolarPlotRow> r;
        for (int a = 30; a <= 180; a += 5) {
            PolarPlotRow row;
            row.angle = a;
            if (a != 90 && a != 95) // empty, and "n/a" (no number is no value)
                row.speed[8] = float(SyntheticPolarSpeed(a, 16));
            r.push_back(row);
        }
        return r;
    }();
    const std::vector<QPointF> points = PolarCurvePoints(rows, 16);
    ASSERT_EQ(points.size(), 29u);
    const QImage diagram = window.Picture1->keptImage();
    const QRectF r(QPointF(0, 0), QSizeF(window.Picture1->size()));
    EXPECT_TRUE(colourNear(diagram, PolarDiagramToPixel(r, (points[11] + points[12]) / 2), kBlue)); // 85 -> 100
    EXPECT_EQ(polars->PolarRows[13].Speed, kPolarNoValue);
}

// ---- the editor

using PolarEditorTest = PolarWindowTest;

TEST_F(PolarEditorTest, OpensWithAllCurvesNoOptionAndEmptyBoxes)
{
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Polar Plot");
    EXPECT_EQ(window.windOptions->checkedId(), -1);
    for (QLineEdit* box : window.txtEditSpeed)
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(window.Label3[0]->text(), "30");
    EXPECT_EQ(window.Label3[30]->text(), "180");
    EXPECT_EQ(window.Label1->text(), "Select a wind speed, enter a boat speed for the specific true wind angle to the "
                                     "boat, press 'Change Data' when complete");
    EXPECT_EQ(window.SelectedWindAngle(), 0.f);
    EXPECT_FALSE(window.mnuGraphBoatvsWindSpeed->isChecked());
    EXPECT_FALSE(window.mnuGraphWindAnglevsBoatSpeed->isChecked());
    EXPECT_FALSE(window.pctGraph2->hasContent());
    EXPECT_FALSE(window.pctSpeedVsAngle->hasContent());
    // The picture keeps the diagram's proportion: 1.75 times as high as wide.
    EXPECT_NEAR(double(window.Picture1->height()) / window.Picture1->width(), 1.75, 0.01);

    // Every colour of the fifteen curves shows; the 20 kn curve is black.
    const QImage diagram = window.Picture1->keptImage();
    for (const QColor& c : {kRed, kYellow, kBlue, kMauve, kWhite})
        EXPECT_TRUE(hasColour(diagram, c));

    // The edit-mode items only toggle their check marks.
    window.mnuGraphBoatvsWindSpeed->trigger();
    EXPECT_TRUE(window.mnuGraphBoatvsWindSpeed->isChecked());
    EXPECT_FALSE(window.mnuGraphWindAnglevsBoatSpeed->isChecked());
    window.mnuGraphBoatvsWindSpeed->trigger();
    EXPECT_FALSE(window.mnuGraphBoatvsWindSpeed->isChecked());
}

TEST_F(PolarEditorTest, ChoosingAWindLoadsItsColumnAndNoPlotZeroesTheBoxes)
{
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    choose(window.optWindPlot[3]);
    EXPECT_EQ(window.optWindPlot[3]->text(), "6kn (Blue)");
    EXPECT_EQ(window.txtEditSpeed[0]->text(), "2.1");   // 30 degrees
    EXPECT_EQ(window.txtEditSpeed[12]->text(), "5.1");  // 90 degrees
    EXPECT_EQ(window.txtEditSpeed[30]->text(), "9.6");  // 180 degrees
    EXPECT_EQ(window.lblBoatSpeedvsWindAngle->text(), "Boat Speed Vs Wind Angle for 6kn Wind");
    EXPECT_TRUE(window.pctSpeedVsAngle->isVisible());
    EXPECT_TRUE(hasColour(window.pctSpeedVsAngle->keptImage(), kBlue));

    choose(window.optWindPlot[0]);
    for (QLineEdit* box : window.txtEditSpeed)
        EXPECT_EQ(box->text(), "0");
    for (QWidget* w : std::initializer_list<QWidget*>{window.pctSpeedVsAngle, window.pctWindAngleScale, window.lblWindAngle,
                                                      window.frmSpeedvsAngleMouse, window.lblBoatSpeedvsWindAngle})
        EXPECT_FALSE(w->isVisible());
    EXPECT_DOUBLE_EQ(cellOr(30, 6), 2.1); // nothing written
}

TEST_F(PolarEditorTest, AdjustShiftsEveryBoxAndStopsAtANegativeValue)
{
    struct Case {
        const char* what;
        QString amount;
        std::map<int, QString> boxes; // box -> text before; the others "1"
        std::map<int, QString> after;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"plus 0.5", "0.5", {{0, "5"}, {1, "7.04"}}, {{0, "5.5"}, {1, "7.5"}, {30, "1.5"}}, false},
        {"empty amount", "", {{0, "6"}, {1, ""}}, {{0, "6.0"}, {1, "0.0"}, {2, "1.0"}}, false},
        {"minus 1 stops at box 3",
         "-1",
         {{0, "5"}, {1, "5"}, {2, "5"}, {3, "0.5"}},
         {{0, "4.0"}, {1, "4.0"}, {2, "4.0"}, {3, "0.5"}, {4, "1"}, {30, "1"}},
         true},
    };
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const Case& c : cases) {
        caught.texts.clear();
        for (int k = 0; k <= 30; ++k)
            window.txtEditSpeed[size_t(k)]->setText(c.boxes.count(k) ? c.boxes.at(k) : QStringLiteral("1"));
        window.txtAddSubtract->setText(c.amount);
        QTest::mouseClick(window.cmdAdjust, Qt::LeftButton);
        for (const auto& [k, text] : c.after)
            EXPECT_EQ(window.txtEditSpeed[size_t(k)]->text(), text) << c.what << " box " << k;
        EXPECT_EQ(caught.texts, c.refused ? QStringList{"This produces a negative value - Please study your entries"}
                                          : QStringList{})
            << c.what;
    }
    EXPECT_EQ(caught.titles.value(0), "Corvane");
    EXPECT_DOUBLE_EQ(cellOr(30, 6), 2.1); // nothing written
}

TEST_F(PolarEditorTest, AcceptChangeWritesTheWholeColumnOrNothing)
{
    struct Case {
        const char* what;
        int option;
        std::map<int, QString> boxes; // the others "4.5"
        QString message;
    };
    const std::vector<Case> cases = {
        {"zero before empty", 3, {{12, "0"}, {20, ""}}, "Invalid Data (Zero Entry)\n90° box: the boat speed must be above 0 knots"},
        {"first box empty", 3, {{0, ""}}, "Empty Data field\n30° box: enter the boat speed in knots"},
        {"a blank", 3, {{5, " "}}, "Invalid Data (Zero Entry)\n55° box: the boat speed must be above 0 knots"},
        {"a point", 3, {{5, "."}}, "Invalid Data (Zero Entry)\n55° box: the boat speed must be above 0 knots"},
        // No number as a whole where "," is no decimal separator: refused by the box's name.
        {"a comma", 3, {{7, "7,5"}}, "Invalid Data\n65° box: 7,5 is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
        {"negative", 3, {{9, "-3"}}, "Invalid Data\n75° box: -3 is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
        {"valid, 6 kn", 3, {{0, "0.5"}}, ""},
        {"valid, 22 kn (capital W field)", 11, {{30, "8.25"}}, ""},
        {"No Plot writes nothing", 0, {}, ""},
    };
    for (const Case& c : cases) {
        open({});
        FrmEditPlot window(*polars);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        choose(window.optWindPlot[size_t(c.option)]);
        for (int k = 0; k <= 30; ++k)
            window.txtEditSpeed[size_t(k)]->setText(c.boxes.count(k) ? c.boxes.at(k) : QStringLiteral("4.5"));
        caught.texts.clear();
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        EXPECT_EQ(caught.texts, c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.what;
        const bool written = c.message.isEmpty() && c.option != 0;
        const int wind = 2 * c.option;
        for (int k = 0; k <= 30; ++k) {
            const int angle = 30 + 5 * k;
            if (written) {
                EXPECT_DOUBLE_EQ(cellOr(angle, wind), (c.boxes.count(k) ? c.boxes.at(k) : QStringLiteral("4.5")).toDouble())
                    << c.what << " " << angle;
            } else {
                for (int w : {6, 22})
                    EXPECT_DOUBLE_EQ(cellOr(angle, w), SyntheticPolarSpeed(angle, w)) << c.what << " " << angle;
            }
            // Other columns untouched.
            EXPECT_DOUBLE_EQ(cellOr(angle, 8), SyntheticPolarSpeed(angle, 8)) << c.what;
        }
        // The boxes keep the written texts.
        if (written) {
            EXPECT_EQ(window.txtEditSpeed[1]->text(), "4.5");
        }
    }
}

TEST_F(PolarEditorTest, AcceptedColumnShowsOnTheDiagram)
{
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    choose(window.optWindPlot[3]);
    for (QLineEdit* box : window.txtEditSpeed)
        box->setText(QStringLiteral("1"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    ASSERT_TRUE(caught.texts.isEmpty());
    // The 6 kn curve is now the blue 1 kn ring.
    const QImage diagram = window.Picture1->keptImage();
    const QRectF r(QPointF(0, 0), QSizeF(window.Picture1->size()));
    EXPECT_TRUE(colourNear(diagram, PolarDiagramToPixel(r, diagramPoint(1, 45)), kBlue));
    EXPECT_EQ(polars->PolarRows[13].Speed, 1.f);
}

TEST_F(PolarEditorTest, ClickOnTheDiagramChoosesTheAngleAndDrawsItsRow)
{
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A real left click at 44 degrees, 63 units out.
    clickOn(window.Picture1, diagramPoint(6.3, 44));
    EXPECT_EQ(window.SelectedWindAngle(), 45.f);
    EXPECT_EQ(polars->PolarRowIndex(), 45);
    EXPECT_EQ(window.lblAngletoWind->text(), QString::fromUtf8("Boat Speed vs Wind Speed at Wind Angle of 45°"));
    EXPECT_EQ(window.txtEstBoatSpeed->text(), "6.3");
    EXPECT_TRUE(window.pctGraph2->hasContent());
    EXPECT_TRUE(hasColour(window.pctGraph2->keptImage(), Qt::black));
    EXPECT_FALSE(hasColour(window.pctGraph2->keptImage(), kRed)); // every cell of the row filled
    EXPECT_TRUE(caught.texts.isEmpty());
    EXPECT_DOUBLE_EQ(cellOr(45, 6), SyntheticPolarSpeed(45, 6));

    // Table angles: the half-way angle takes the lower row.
    struct Case {
        QPointF unit;
        float angle;
    };
    const Case cases[] = {
        {diagramPoint(5, 32.5), 30}, {diagramPoint(5, 32.6), 35}, {diagramPoint(5, 37.5), 35},
        {{0, 50}, 180},              {{50, 0}, 90},               {diagramPoint(5, 10), 30},
    };
    for (const Case& c : cases) {
        window.DiagramMouseDown(c.unit, Qt::LeftButton);
        EXPECT_EQ(window.SelectedWindAngle(), c.angle) << c.unit.x() << "," << c.unit.y();
    }
    // Pointer readout.
    window.DiagramMouseMove(diagramPoint(6.3, 45));
    EXPECT_EQ(window.lblPolarCursor->text(), QString::fromUtf8("Boat Speed=6.3 kn\nWind Angle=45°"));
    window.DiagramMouseMove(diagramPoint(6.3, 5));
    EXPECT_EQ(window.lblPolarCursor->text(), QString::fromUtf8("Boat Speed=6.3 kn\nWind Angle=05°"));
}

TEST_F(PolarEditorTest, RightClickWritesTheClickedSpeedIntoTheSetColumn)
{
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    choose(window.optWindPlot[4]); // 8kn (Mauve)
    const int draws = window.Picture1->contentDraws();
    window.DiagramMouseDown(diagramPoint(5.5, 60), Qt::RightButton);
    EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join("|").toStdString();
    EXPECT_EQ(window.txtWindSpeed1->text(), "8");
    EXPECT_EQ(window.txtBoatSpeed1->text(), "5.5");
    EXPECT_DOUBLE_EQ(cellOr(60, 8), 5.5);
    EXPECT_DOUBLE_EQ(cellOr(55, 8), SyntheticPolarSpeed(55, 8));
    EXPECT_EQ(window.txtEditSpeed[6]->text(), "5.5");
    // The diagram is drawn again from the table, with the new point on the mauve curve.
    const QImage diagram = window.Picture1->keptImage();
    EXPECT_GT(window.Picture1->contentDraws(), draws);
    const QRectF r(QPointF(0, 0), QSizeF(window.Picture1->size()));
    EXPECT_TRUE(colourNear(diagram, PolarDiagramToPixel(r, diagramPoint(5.5, 60)), kMauve));

    // A right click by the real mouse goes the same way.
    clickOn(window.Picture1, diagramPoint(5.0, 90), Qt::RightButton);
    EXPECT_DOUBLE_EQ(cellOr(90, 8), window.txtBoatSpeed1->text().toDouble());
    EXPECT_NEAR(*cell(90, 8), 5.0, 0.11);
}

TEST_F(PolarEditorTest, RightClickWithoutAWindSpeedIsRefusedAndChangesNothing)
{
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    choose(window.optWindPlot[0]); // No Plot: every box 0
    window.DiagramMouseDown(diagramPoint(5.5, 60), Qt::RightButton);
    EXPECT_EQ(caught.texts, QStringList{"Wind speed must be a multiple of 2"});
    EXPECT_EQ(window.txtEditSpeed[6]->text(), "0");
    for (int w = 2; w <= 30; w += 2)
        EXPECT_DOUBLE_EQ(cellOr(60, w), SyntheticPolarSpeed(60, w));

    // A click at the boat itself gives a speed of 0.0.
    caught.texts.clear();
    window.DiagramMouseDown({0.2, 0}, Qt::RightButton);
    EXPECT_EQ(caught.texts, QStringList{"Invalid entry for boat speed"});
}

TEST_F(PolarEditorTest, ChangeDataByWindSpeedChecksItsEntries)
{
    struct Case {
        const char* what;
        bool angleChosen;
        QString wind, boat;
        QString message;   // empty: written
        int column = 0;    // the column written
    };
    const std::vector<Case> cases = {
        {"boat speed empty", true, "4", "", "Invalid entry for boat speed"},
        {"boat speed 0", true, "4", "0", "Invalid entry for boat speed"},
        {"boat speed not a number", true, "4", "fast", "Invalid entry for boat speed"},
        {"negative boat speed", true, "4", "-3", "Invalid entry for boat speed"},
        {"boat speed with a comma", true, "4", "7,5", "Invalid entry for boat speed"},
        {"boat speed 1e308", true, "4", "1e308", "Invalid entry for boat speed"},
        {"boat speed past any boat", true, "4", "150", "Invalid entry for boat speed"},
        {"no angle chosen yet", false, "4", "5", "Click on the Polar Plot to choose a wind angle first"},
        {"wind 3", true, "3", "5", "Wind speed must be a multiple of 2"},
        {"wind 0", true, "0", "5", "Wind speed must be a multiple of 2"},
        {"wind 32", true, "32", "5", "Wind speed must be a multiple of 2"},
        {"wind huge", true, "1e12", "5", "Wind speed must be a multiple of 2"},
        {"wind +4", true, "+4", "5.25", "", 4},
        {"wind 4.0", true, "4.0", "6.75", "", 4},
        {"wind 30", true, "30", "7", "", 30},
    };
    for (const Case& c : cases) {
        open({});
        polars->PolarRowIndex() = 1; // what the boat speed lookup may have left there
        FrmEditPlot window(*polars);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        choose(window.optWindPlot[2]); // the boxes show 4 kn
        if (c.angleChosen)
            window.DiagramMouseDown(diagramPoint(3, 90), Qt::LeftButton);
        window.txtWindSpeed1->setText(c.wind);
        window.txtBoatSpeed1->setText(c.boat);
        caught.texts.clear();
        QTest::mouseClick(window.cmdChange1, Qt::LeftButton);
        EXPECT_EQ(caught.texts, c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.what;
        for (int w : {4, 30})
            for (int angle : {30, 90}) {
                const bool changed = c.message.isEmpty() && w == c.column && angle == 90;
                EXPECT_DOUBLE_EQ(cellOr(angle, w), changed ? c.boat.toDouble() : SyntheticPolarSpeed(angle, w))
                    << c.what << " " << angle << " " << w;
            }
        // The 90 degree box shows the new speed only when it shows the written column.
        const QString box90 = window.txtEditSpeed[12]->text();
        if (c.message.isEmpty() && c.column == 4) {
            EXPECT_EQ(box90, c.boat) << c.what;
        } else {
            EXPECT_EQ(box90, "4.9") << c.what;
        }
    }
}

TEST_F(PolarEditorTest, ChangeDataByAngleChecksItsEntries)
{
    struct Case {
        const char* what;
        int option;
        QString angle, boat;
        QString message; // empty: written
    };
    const std::vector<Case> cases = {
        {"no option, even with no angle", -1, "", "", "No wind speed selected"},
        {"No Plot", 0, "90", "7", "No wind speed selected"},
        {"angle blanks", 9, "   ", "7", "Check Wind Angle"},
        {"angle 47", 9, "47", "7", "Wind angle must be an exact multiple of 5 - Entry not accepted"},
        {"angle 182", 9, "182", "7", "Wind angle must be an exact multiple of 5 - Entry not accepted"},
        {"angle 185", 9, "185", "7", "Check Wind Angle Entry"},
        {"angle -5", 9, "-5", "7", "Check Wind Angle Entry"},
        {"angle not a number", 9, "9O", "7", "Check Wind Angle Entry"},
        {"angle without a row", 9, "20", "7",
         QString::fromUtf8("The polar table has no row for the wind angle 20° - Entry not accepted")},
        {"boat speed blank", 9, "90", " ", "Check Boat Speed Entry)"},
        {"boat speed not a number", 9, "90", "x", "Check Boat Speed Entry)"},
        {"boat speed 7,2 where the comma is no decimal separator", 9, "90", "7,2", "Check Boat Speed Entry)"},
        {"boat speed 1e308", 9, "90", "1e308", "Check Boat Speed Entry)"},
        {"boat speed past any boat", 9, "90", "150", "Check Boat Speed Entry)"},
        {"boat speed 0", 9, "90", "0", "Boat Speed of 0kn Detected ! - Entry must be greater than 0kn"},
        {"negative boat speed", 9, "90", "-2", "Boat Speed of 0kn Detected ! - Entry must be greater than 0kn"},
        {"18 kn, 90 degrees, 7.2", 9, "90", "7.2", ""},
        {"18 kn, 180 degrees", 9, " 180 ", "8.5", ""},
    };
    for (const Case& c : cases) {
        open({});
        FrmEditPlot window(*polars);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (c.option >= 0)
            choose(window.optWindPlot[size_t(c.option)]);
        const QString box12 = window.txtEditSpeed[12]->text();
        window.txtAngle->setText(c.angle);
        window.txtBoatSpeed2->setText(c.boat);
        caught.texts.clear();
        QTest::mouseClick(window.cmdChangeData2, Qt::LeftButton);
        EXPECT_EQ(caught.texts, c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.what;
        const int angle = int(c.angle.trimmed().toDouble());
        for (int a : {30, 90, 180})
            for (int w : {16, 18, 20}) {
                const bool changed = c.message.isEmpty() && w == 18 && a == angle;
                EXPECT_DOUBLE_EQ(cellOr(a, w), changed ? c.boat.toDouble() : SyntheticPolarSpeed(a, w)) << c.what;
            }
        // The box of the written angle shows what is stored, the others keep their texts; the
        // graph is drawn again from the table.
        EXPECT_EQ(window.txtEditSpeed[12]->text(), c.message.isEmpty() && angle == 90 ? c.boat : box12) << c.what;
        if (c.message.isEmpty()) {
            EXPECT_EQ(polars->PolarRows[size_t((angle - 25) / 5)].Speed, c.boat.toFloat()) << c.what;
        }
    }
}

// After every change the editor shows what the table holds: a one-cell change, by angle or by
// wind speed, sets the box of its angle to the stored speed and draws the diagram and both graphs
// again; "Accept Change" then writes what the boxes hold, so it never puts an older speed back
// over the one just changed. Typed as a person types in each number form; the table, the box and
// the point of each graph read back.
TEST_F(PolarEditorTest, EveryChangeShowsWhatIsStoredAndAcceptKeepsIt)
{
    enum class By { Angle, WindSpeed };
    struct Case {
        const char* what;
        By by;
        int angle;
        const char* typed; // the boat speed as typed; "." is the person's decimal separator
    };
    const Case cases[] = {
        {"by angle, 45 degrees", By::Angle, 45, "6.3"},
        {"by wind speed, 90 degrees", By::WindSpeed, 90, "2.5"},
    };
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany)})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + locale.name().toStdString());
            QLocale::setDefault(locale);
            const QString point = locale.decimalPoint();
            const QString typed = QString::fromLatin1(c.typed).replace(QLatin1Char('.'), point);
            const double speed = QString::fromLatin1(c.typed).toDouble();
            const double old = SyntheticPolarSpeed(c.angle, 12);
            const size_t box = size_t((c.angle - 30) / 5);
            open({});
            FrmEditPlot window(*polars);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            choose(window.optWindPlot[6]); // 12kn (Red)
            clickOn(window.Picture1, diagramPoint(5, c.angle)); // the angle's row on the lower graph
            ASSERT_EQ(window.SelectedWindAngle(), float(c.angle));
            if (c.by == By::Angle) {
                window.txtAngle->setText(QString::number(c.angle));
                window.txtBoatSpeed2->setText(typed);
                QTest::mouseClick(window.cmdChangeData2, Qt::LeftButton);
            } else {
                window.txtWindSpeed1->setText(QStringLiteral("12"));
                window.txtBoatSpeed1->setText(typed);
                QTest::mouseClick(window.cmdChange1, Qt::LeftButton);
            }
            EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join("|").toStdString();
            EXPECT_DOUBLE_EQ(cellOr(c.angle, 12), speed);
            EXPECT_EQ(window.txtEditSpeed[box]->text(), typed);
            // Boat speed against wind angle, the red 12 kn column: the new point, not the old one.
            const QImage angleGraph = window.pctSpeedVsAngle->keptImage();
            EXPECT_TRUE(colourNear(angleGraph, window.pctSpeedVsAngle->toPixels({double(c.angle), speed}), kRed));
            EXPECT_FALSE(colourNear(angleGraph, window.pctSpeedVsAngle->toPixels({double(c.angle), old}), kRed));
            // Boat speed against wind speed at the angle: its black curve through the new speed at 12 kn.
            const QImage windGraph = window.pctGraph2->keptImage();
            EXPECT_TRUE(colourNear(windGraph, window.pctGraph2->toPixels({12, speed}), Qt::black));
            EXPECT_FALSE(colourNear(windGraph, window.pctGraph2->toPixels({12, old}), Qt::black));
            // The diagram's 12 kn curve (red) passes through the new speed.
            const QRectF r(QPointF(0, 0), QSizeF(window.Picture1->size()));
            EXPECT_TRUE(colourNear(window.Picture1->keptImage(), PolarDiagramToPixel(r, diagramPoint(speed, c.angle)), kRed));
            // Accept Change writes the boxes: the new speed stays, so do the others.
            QTest::mouseClick(window.Command1, Qt::LeftButton);
            EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join("|").toStdString();
            EXPECT_DOUBLE_EQ(cellOr(c.angle, 12), speed);
            EXPECT_EQ(window.txtEditSpeed[box]->text(), typed);
            for (int a : {30, 100, 180})
                EXPECT_DOUBLE_EQ(cellOr(a, 12), SyntheticPolarSpeed(a, 12)) << a;
            QLocale::setDefault(before);
        }
}

// Every figure of the editor shows in the person's number form: the speed boxes filled from the
// table, the estimate and the entry boxes a click fills, the readouts, the adjusted boxes. A box
// left as it was filled gives back the stored cell exactly, whatever it shows; a box typed in the
// person's form is stored as a number with "." as its decimal point.
TEST_F(PolarEditorTest, FiguresShowInThePersonsNumbersAndUntouchedBoxesGiveBackTheStoredCell)
{
    struct Case {
        QLocale locale;
        QString point; // the person's decimal separator
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "."},
        {QLocale(QLocale::German, QLocale::Germany), ","},
    };
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        const auto form = [&c](const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('.'), c.point); };
        // A cell more precise than a single holds.
        open({{60, 8, 5.123456789}});
        FrmEditPlot window(*polars);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        choose(window.optWindPlot[4]); // 8 kn
        EXPECT_EQ(window.txtEditSpeed[0]->text(), form("2.3"));     // 30 degrees
        EXPECT_EQ(window.txtEditSpeed[1]->text(), form("2.55"));    // 35 degrees
        EXPECT_EQ(window.txtEditSpeed[6]->text(), form("5.123457")); // 60 degrees, as a single
        EXPECT_EQ(window.txtEditSpeed[7]->text(), form("4.05"));    // 65 degrees
        EXPECT_EQ(window.txtEditSpeed[12]->text(), form("5.3"));    // 90 degrees

        // A click on the diagram and on the two graphs, the pointer over each.
        clickOn(window.Picture1, diagramPoint(6.3, 45));
        EXPECT_EQ(window.txtEstBoatSpeed->text(), form("6.3"));
        window.DiagramMouseMove(diagramPoint(6.3, 45));
        EXPECT_EQ(window.lblPolarCursor->text(), QString::fromUtf8("Boat Speed=%1 kn\nWind Angle=45°").arg(form("6.3")));
        window.WindGraphMouseDown({10, 5.26});
        EXPECT_EQ(window.txtBoatSpeed1->text(), form("5.3"));
        EXPECT_EQ(window.txtEstBoatSpeed->text(), form("5.3"));
        window.WindGraphMouseMove({12.4, 5.26});
        EXPECT_EQ(window.lblWindMousePos1->text(), QStringLiteral("Wind Axis (X)=12kn    Boat Axis (Y)=%1kn").arg(form("5.3")));
        window.AngleGraphMouseDown({47.6, 4.04});
        EXPECT_EQ(window.txtBoatSpeed2->text(), form("4.0"));
        window.AngleGraphMouseMove({47.4, 4.04});
        EXPECT_EQ(window.lblWindAngle->text(), QString::fromUtf8("Cursor Position - Angle Axis 47°  Boat Axis = %1").arg(form("4.0")));

        // One box typed in the person's form; Accept Change.
        window.txtEditSpeed[0]->clear();
        window.txtEditSpeed[0]->setFocus();
        QTest::keyClicks(window.txtEditSpeed[0], form("2.75"));
        ASSERT_EQ(window.txtEditSpeed[0]->text(), form("2.75"));
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join("|").toStdString();
        EXPECT_DOUBLE_EQ(cellOr(30, 8), 2.75);
        EXPECT_DOUBLE_EQ(cellOr(60, 8), 5.123456789); // given back whole, not as the box shows it
        for (int a = 35; a <= 180; a += 5) {
            if (a != 60) {
                EXPECT_DOUBLE_EQ(cellOr(a, 8), SyntheticPolarSpeed(a, 8)) << a;
            }
        }
        // The boxes show what is stored now, in the person's form.
        EXPECT_EQ(window.txtEditSpeed[0]->text(), form("2.75"));
        EXPECT_EQ(window.txtEditSpeed[6]->text(), form("5.123457"));

        // Adjust +/- with an amount in the person's form.
        window.txtAddSubtract->setText(form("0.5"));
        QTest::mouseClick(window.cmdAdjust, Qt::LeftButton);
        EXPECT_EQ(window.txtEditSpeed[0]->text(), form("3.3"));
        EXPECT_EQ(window.txtEditSpeed[12]->text(), form("5.8"));
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join("|").toStdString();
        EXPECT_DOUBLE_EQ(cellOr(90, 8), 5.8);
        QLocale::setDefault(before);
    }
}

TEST_F(PolarEditorTest, GraphClicksFillTheEntryBoxesAndWriteNothing)
{
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    choose(window.optWindPlot[5]);
    window.DiagramMouseDown(diagramPoint(5, 90), Qt::LeftButton);

    struct WindCase {
        double x;
        const char* wind;
    };
    for (const WindCase& c : {WindCase{3.4, "2"}, WindCase{3.5, "4"}, WindCase{1.4, "0"}, WindCase{29.9, "30"}}) {
        window.WindGraphMouseDown({c.x, 5.26});
        EXPECT_EQ(window.txtWindSpeed1->text(), c.wind) << c.x;
        EXPECT_EQ(window.txtBoatSpeed1->text(), "5.3");
        EXPECT_EQ(window.txtEstBoatSpeed->text(), "5.3");
    }
    window.WindGraphMouseMove({12.4, 5.26});
    EXPECT_EQ(window.lblWindMousePos1->text(), "Wind Axis (X)=12kn    Boat Axis (Y)=5.3kn");

    struct AngleCase {
        double x;
        const char* angle;
    };
    for (const AngleCase& c : {AngleCase{47.5, "45"}, AngleCase{47.6, "50"}, AngleCase{10, "30"}, AngleCase{179, "180"}}) {
        window.AngleGraphMouseDown({c.x, 4.04});
        EXPECT_EQ(window.txtAngle->text(), c.angle) << c.x;
        EXPECT_EQ(window.txtBoatSpeed2->text(), "4.0");
        EXPECT_EQ(window.txtEstBoatSpeed->text(), "4.0");
    }
    window.AngleGraphMouseMove({47.4, 4.04});
    EXPECT_EQ(window.lblWindAngle->text(), QString::fromUtf8("Cursor Position - Angle Axis 47°  Boat Axis = 4.0"));

    // The real mouse on the two graphs.
    clickOn(window.pctGraph2, {10, 5});
    EXPECT_EQ(window.txtWindSpeed1->text(), "10");
    clickOn(window.pctSpeedVsAngle, {120, 5});
    EXPECT_EQ(window.txtAngle->text(), "120");
    EXPECT_TRUE(caught.texts.isEmpty());
    for (int w = 2; w <= 30; w += 2)
        EXPECT_DOUBLE_EQ(cellOr(90, w), SyntheticPolarSpeed(90, w));
}

TEST_F(PolarEditorTest, KeyFiltersOfTheSpeedBoxes)
{
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Case {
        const char* what;
        QLineEdit* box;
        QString typed;
        QString shown;
        int beeps;
    };
    const std::vector<Case> cases = {
        {"digits and a point", window.txtEditSpeed[0], "6.5", "6.5", 0},
        {"a letter, a blank and a minus", window.txtEditSpeed[1], "a -7", "7", 3},
        {"at most four characters", window.txtEditSpeed[2], "12.345", "12.3", 0},
        {"signs in the wind speed", window.txtWindSpeed1, "+4-", "+4-", 0},
        {"a letter in the wind speed", window.txtWindSpeed1, "x", "+4-", 1},
        {"the angle box has no filter", window.txtAngle, "a5", "a5", 0},
    };
    for (const Case& c : cases) {
        caught.beeps = 0;
        c.box->setFocus();
        QTest::keyClicks(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.shown) << c.what;
        EXPECT_EQ(caught.beeps, c.beeps) << c.what;
    }
    QTest::keyClick(window.txtEditSpeed[0], Qt::Key_Backspace);
    EXPECT_EQ(window.txtEditSpeed[0]->text(), "6.");
}

// Speeds typed or adjusted and not accepted are the user's work: File > Exit, Esc and the close box
// each ask first. Yes writes the column and closes, No closes and writes nothing; a column that
// cannot be written keeps the window open. Nothing typed, or the column just accepted, closes
// without a question.
TEST_F(PolarEditorTest, EveryWayOutAsksAboutSpeedsNotAccepted)
{
    struct Way {
        const char* what;
        std::function<void(FrmEditPlot&)> close;
    };
    const Way ways[] = {
        {"File > Exit", [](FrmEditPlot& w) { w.mnuFileExit->trigger(); }},
        {"Esc", [](FrmEditPlot& w) { QTest::keyClick(w.txtEditSpeed[5], Qt::Key_Escape); }},
        {"the close box", [](FrmEditPlot& w) { w.close(); }},
    };
    auto retype = [](QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    };
    struct Edit {
        const char* what;
        std::function<void(FrmEditPlot&)> edit;
        std::optional<double> written; // the 30 degree cell of the 6 kn column once accepted
        bool asks;
    };
    const Edit edits[] = {
        {"9.9 typed into the 30 degree box", [&](FrmEditPlot& w) { retype(w.txtEditSpeed[0], QStringLiteral("9.9")); },
         9.9, true},
        {"Adjust +0.5", [&](FrmEditPlot& w) {
             retype(w.txtAddSubtract, QStringLiteral("0.5"));
             QTest::mouseClick(w.cmdAdjust, Qt::LeftButton);
         }, 2.6, true},
        {"nothing changed", [](FrmEditPlot&) {}, std::nullopt, false},
        {"typed, then accepted", [&](FrmEditPlot& w) {
             retype(w.txtEditSpeed[0], QStringLiteral("7.5"));
             QTest::mouseClick(w.Command1, Qt::LeftButton);
         }, 7.5, false},
    };
    for (const Way& way : ways) {
        for (const Edit& edit : edits) {
            for (const bool yes : {true, false}) {
                SCOPED_TRACE(std::string(way.what) + ", " + edit.what + (yes ? ", Yes" : ", No"));
                open({});
                QStringList questions;
                const QuestionHandler before = setQuestionHandler([&](const QString& text, const QString&) {
                    questions << text;
                    return yes;
                });
                FrmEditPlot window(*polars);
                window.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
                choose(window.optWindPlot[3]); // 6 kn
                edit.edit(window);
                way.close(window);
                setQuestionHandler(before);
                EXPECT_EQ(questions.size(), edit.asks ? 1 : 0) << questions.join(" | ").toStdString();
                if (edit.asks && !questions.isEmpty()) {
                    EXPECT_TRUE(questions[0].contains(QStringLiteral("not been accepted"))) << questions[0].toStdString();
                }
                EXPECT_FALSE(window.isVisible());
                const bool written = edit.written && (!edit.asks || yes);
                EXPECT_NEAR(cellOr(30, 6), written ? *edit.written : SyntheticPolarSpeed(30, 6), 1e-6);
                EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join(" | ").toStdString();
            }
        }
    }

    // Yes with a column that cannot be written: its message, and the window stays with the boxes.
    open({});
    const QuestionHandler before = setQuestionHandler([](const QString&, const QString&) { return true; });
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    choose(window.optWindPlot[3]);
    retype(window.txtEditSpeed[4], QString());
    window.mnuFileExit->trigger();
    setQuestionHandler(before);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(caught.texts, QStringList{QStringLiteral("Empty Data field\n50° box: enter the boat speed in knots")});
    EXPECT_TRUE(window.txtEditSpeed[4]->text().isEmpty());
    caught.texts.clear();
    // No this time: it closes and the column is as it was.
    const QuestionHandler no = setQuestionHandler([](const QString&, const QString&) { return false; });
    window.close();
    setQuestionHandler(no);
    EXPECT_FALSE(window.isVisible());
    EXPECT_NEAR(cellOr(50, 6), SyntheticPolarSpeed(50, 6), 1e-6);
}

// A table shorter than its 31 rows shows only its own rows: after a full table's column was read,
// the rows the short one lacks are empty boxes and have no place on the speed graph.
TEST_F(PolarEditorTest, AShortTableShowsNoOtherTablesSpeeds)
{
    FrmEditPlot full(*polars);
    full.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&full));
    choose(full.optWindPlot[3]); // 6 kn of the full table
    ASSERT_EQ(full.txtEditSpeed[30]->text(), numtext::singleFileText(float(SyntheticPolarSpeed(180, 6))));
    full.close();

    // The same service, now on a set-up of 24 rows (30 to 145 degrees).
    dirs.push_back(std::make_unique<QTemporaryDir>());
    const QString shortPath = MakePolarDatabase(dirs.back()->path(), 24);
    ASSERT_FALSE(shortPath.isEmpty());
    ASSERT_EQ(polars->LoadSetUps(shortPath).size(), 1);
    ASSERT_TRUE(polars->SelectSetUp(0).isEmpty());
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    choose(window.optWindPlot[3]);
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(window.txtEditSpeed[size_t(k)]->text(),
                  numtext::singleFileText(float(SyntheticPolarSpeed(30 + 5 * k, 6)))) << k;
    for (int k = 24; k <= 30; ++k)
        EXPECT_TRUE(window.txtEditSpeed[size_t(k)]->text().isEmpty()) << "the " << 30 + 5 * k << " degree box";
    // The speed graph's curve ends at 145 degrees: nothing is drawn right of it.
    const QImage graph = window.pctSpeedVsAngle->keptImage();
    const QRectF r(QPointF(0, 0), QSizeF(window.pctSpeedVsAngle->size()));
    const QColor curve = PolarColumnColour(6);
    ASSERT_EQ(curve.rgb(), kBlue.rgb());
    const int rightOfLastRow = int(GraphToPixel(r, 180, 10, {150.0, 0}).x()) + 2;
    int inkRight = 0, inkLeft = 0;
    for (int y = 0; y < graph.height(); ++y)
        for (int x = 0; x < graph.width(); ++x)
            if (graph.pixelColor(x, y).rgb() == curve.rgb())
                ++(x > rightOfLastRow ? inkRight : inkLeft);
    EXPECT_GT(inkLeft, 0);
    EXPECT_EQ(inkRight, 0);
}

TEST_F(PolarEditorTest, CellsWithoutValueOpenAndShowAsEmptyBoxes)
{
    open({{90, 6, QVariant()}, {95, 6, QStringLiteral("-")}});
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(hasColour(window.Picture1->keptImage(), kBlue));
    choose(window.optWindPlot[3]);
    // The empty cell shows as an empty box (never -99, which "Accept Change" would store); so
    // does the text without a number, which is no value either.
    EXPECT_EQ(window.txtEditSpeed[12]->text(), "");
    EXPECT_EQ(window.txtEditSpeed[13]->text(), "");
    EXPECT_EQ(window.txtEditSpeed[11]->text(), "4.85");
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(caught.texts, QStringList{"Empty Data field\n90° box: enter the boat speed in knots"});
    EXPECT_FALSE(cell(90, 6).has_value());
    // The speed-against-wind-speed graph of the 90 degree row marks the empty 6 kn cell in red.
    window.DiagramMouseDown(diagramPoint(5, 90), Qt::LeftButton);
    EXPECT_TRUE(hasColour(window.pctGraph2->keptImage(), kRed));
}

} // namespace

// Every control of the editor inside its window and every text whole: the adjust and accept
// controls under the instruction's last line, a four-character speed whole in its box.
TEST_F(PolarEditorTest, EveryControlAndSpeedShowsWhole)
{
    FrmEditPlot window(*polars);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList clipped = test::clippedControls(&window);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
    for (QWidget* control : std::initializer_list<QWidget*>{window.cmdAdjust, window.txtAddSubtract, window.Command1}) {
        const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << control->metaObject()->className();
        EXPECT_GT(control->y(), window.Label1->geometry().bottom());
    }
    QLineEdit* box = window.txtEditSpeed[17];
    box->setText(QStringLiteral("12.5"));
    const int textRoom = box->contentsRect().width() - 2 * 2; // the box's own side margins
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), textRoom);
}

TEST_F(PolarViewerTest, TheGraphCaptionAndTheEstimateLineShowWhole)
{
    for (float wind : {16.5f, 29.0f, -1.0f}) {
        FrmPolarPlot window(*polars, wind, {});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QStringList clipped = test::clippedControls(&window);
        EXPECT_TRUE(clipped.isEmpty()) << wind << ":\n" << clipped.join('\n').toStdString();
        const QRect caption(window.lblBoatSpeedvsWindAngle->mapTo(&window, QPoint(0, 0)),
                            window.lblBoatSpeedvsWindAngle->size());
        EXPECT_TRUE(window.rect().contains(caption)) << wind;
    }
}
