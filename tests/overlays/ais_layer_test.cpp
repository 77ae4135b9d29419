// AIS targets: the hull and aircraft points, the detail texts, the CPA alarm, what is drawn for
// which target, where the labels stand, and the picture of a mixed table.
#include "layer_fixture.h"
#include "overlays/ais_layer.h"
#include "overlays/ais_symbols.h"
#include "foundation/plane_sailing.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;
using corvane::ais::AISTarget;

// With size 7 and heading 000 the outline runs 7 px to each side, 14 px up to the shoulders and 28
// px up to the bow, starting from the position itself, which is the middle of the stern. Client y
// grows downwards, so north is a smaller y. Heading turns the outline clockwise about that point.
TEST(AisSymbols, HullPoints)
{
    struct Case {
        double s;
        double heading;
        // The order of the points is part of the contract, since the arrays are compared element
        // by element: position, port quarter, port shoulder, bow, starboard shoulder, starboard
        // quarter.
        std::array<QPoint, 6> points;
    } cases[] = {
        {7, 0, {QPoint(100, 200), {93, 200}, {93, 186}, {100, 172}, {107, 186}, {107, 200}}},
        {7, 90, {QPoint(100, 200), {100, 193}, {114, 193}, {128, 200}, {114, 207}, {100, 207}}},
        {7, 45, {QPoint(100, 200), {95, 195}, {105, 185}, {120, 180}, {115, 195}, {105, 205}}},
        {7, 360, {QPoint(100, 200), {93, 200}, {93, 186}, {100, 172}, {107, 186}, {107, 200}}},
        {7, 180, {QPoint(100, 200), {107, 200}, {107, 214}, {100, 228}, {93, 214}, {93, 200}}},
        {5.12, 0, {QPoint(100, 200), {95, 200}, {95, 190}, {100, 180}, {105, 190}, {105, 200}}},
    };
    // The 5.12 row tells rounding from truncation: 100 - 5.12 = 94.88 must give 95, and 200 - 4 *
    // 5.12 = 179.52 must give 180. In the 45 degree row the bow offset is 28 * 0.7071 = 19.8,
    // hence (120, 180).
    for (const Case& c : cases)
        EXPECT_EQ(aisHullPoints(QPointF(100, 200), c.s, c.heading), c.points) << c.s << " " << c.heading;
}

// The quarter turn is enough to catch a wrong sense of rotation: the tail end lies 28 px south of
// the position at 000 and must lie 28 px west of it at 090.
TEST(AisSymbols, AircraftPoints)
{
    struct Case {
        double heading;
        QPoint T, U, V1, V2, A1, A2, A3, A4;
    } cases[] = {
        {0, {100, 228}, {107, 228}, {107, 221}, {107, 235}, {85, 215}, {115, 185}, {85, 185}, {115, 215}},
        {90, {72, 200}, {72, 207}, {79, 207}, {65, 207}, {85, 185}, {115, 215}, {115, 185}, {85, 215}},
    };
    // The four corner points at 15 px take up the same places in both rows but under different
    // names, so each field is compared by itself; a check of the set of corners would pass even if
    // the figure had not turned.
    for (const Case& c : cases) {
        const SarFigure f = aisSarPoints(QPointF(100, 200), 7, c.heading);
        EXPECT_EQ(f.T, c.T) << c.heading;
        EXPECT_EQ(f.U, c.U) << c.heading;
        EXPECT_EQ(f.V1, c.V1) << c.heading;
        EXPECT_EQ(f.V2, c.V2) << c.heading;
        EXPECT_EQ(f.A1, c.A1) << c.heading;
        EXPECT_EQ(f.A2, c.A2) << c.heading;
        EXPECT_EQ(f.A3, c.A3) << c.heading;
        EXPECT_EQ(f.A4, c.A4) << c.heading;
    }
}

// Pins the exact wording of each numbered detail line, blanks included. The clock is passed in as
// decimal hours, so the expected times do not depend on when the test runs.
TEST(AisLabels, DetailTexts)
{
    AISTarget t;
    t.Course = 45.2f;
    t.Speed = 6.3f;
    t.CPA = 0.12f;
    // TCPA is in hours: 23.0 + 1.5 = 24.5, which has to wrap past midnight and print as 00:30.
    t.TCPA = 1.5f;
    t.MMSI = 235012345;
    t.VesselName = QStringLiteral(" SEA ROVER  ");
    t.CallSign = QStringLiteral("MABC3");
    t.Destination = QStringLiteral("Not Received");
    t.Dimensions = QStringLiteral("Not Received");
    t.ShipType = QStringLiteral("0");
    AISTarget fresh; // as first heard: CPA and TCPA both 0, no name
    // CPA -12 with TCPA -1 is the pair that stands for a target that is not closing. It gives a
    // text without a distance, unlike the fresh target, whose zeros still print 0.00nm.
    AISTarget opening = t;
    opening.CPA = -12;
    opening.TCPA = -1;
    struct Case {
        const char* what;
        // A reference, so the three targets above must outlive the table and stay unchanged until
        // the loop has run.
        const AISTarget& target;
        int number;
        bool gpsOn;
        const char* text;
    } cases[] = {
        {"heading", t, 4, true, "Heading 045\u00B0T@6.3kn"},
        {"closing CPA at 23:00", t, 1, true, "CPA    0.12nm @ 00:30"},
        {"a new target", fresh, 1, true, "CPA    0.00nm @ No Closure"},
        {"not closing", opening, 1, true, "CPA    No Closure"},
        {"GPS off", t, 1, false, " "},
        {"destination", t, 2, true, "Dest : Not Received"},
        {"dimensions", t, 3, true, "Dims : Not Received"},
        {"MMSI", t, 5, true, "MMSI : 235012345"},
        {"name and call sign", t, 6, true, "SEA ROVER(MABC3)"},
        {"no name", fresh, 6, true, " "},
        {"ship type", t, 8, true, "Ship Type : 0"},
        {"no such line", t, 9, true, ""},
    };
    // A known line with nothing to say gives a single blank (GPS off, no name), while an unknown
    // line number gives an empty string. The comparison keeps the two results apart.
    for (const Case& c : cases)
        EXPECT_EQ(aisDetailText(c.number, c.target, c.gpsOn, 23.0f), QString::fromUtf8(c.text)) << c.what;
}

// Names and other texts arrive by radio from other stations, so they can hold anything. Control
// and direction-changing characters are dropped one by one, and the printable characters next to
// them stay: the escape character goes but its "[2J" remains.
TEST(AisLabels, ReceivedTextsAreStrippedAndCapped)
{
    struct Case {
        const char* what;
        QString in;
        QString out;
    } cases[] = {
        {"control characters", QStringLiteral("SEA\x01\x1b[2J ROVER\r\n"), QStringLiteral("SEA[2J ROVER")},
        {"a direction override", QStringLiteral("ABC\u202Eevil"), QStringLiteral("ABCevil")},
        {"too long", QString(200, QLatin1Char('W')), QString(32, QLatin1Char('W'))},
        {"blanks round it", QStringLiteral("  NAME  "), QStringLiteral("NAME")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aisDrawableText(c.in), c.out) << c.what;
    // The cap has to hold through the composed line as well. A name cut to 32 characters plus the
    // brackets round the call sign comes to 34, within the 40 allowed here, whereas the raw name
    // alone would be 300.
    AISTarget t;
    t.VesselName = QString(300, QLatin1Char('X')) + QChar(0x07);
    EXPECT_LE(aisDetailText(6, t, true, 0).size(), 40);
}

// Types outside the table, -1 and 32 here, must give a mark with no bands instead of an
// out-of-range lookup. Type 4 shows that a type inside the range can have no bands too.
TEST(AisLabels, AidMarks)
{
    struct Case {
        int type;
        int bands;
        int32_t c1, c2, c3;
    } cases[] = {{0, 1, 0xC0C0C0, 0, 0}, {4, 0, 0, 0, 0},          {5, 1, 0, 0, 0},
                 {20, 2, 0, 65535, 0},   {21, 3, 0, 65535, 0},     {22, 2, 65535, 0, 0},
                 {13, 1, 255, 0, 0},     {27, 1, 65280, 0, 0},     {29, 3, 16777215, 255, 16777215},
                 {31, 3, 255, 16777215, 0}, {32, 0, 0, 0, 0},      {-1, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        const AtoNMark m = atoNMarkFor(c.type);
        EXPECT_EQ(m.bands, c.bands) << c.type;
        // Without bands the colours have no meaning, so they are compared only for marks that have
        // some. Colours beyond the band count are still expected to be 0, as in the one-band and
        // two-band rows.
        if (m.bands) {
            EXPECT_EQ(m.c1, c.c1) << c.type;
            EXPECT_EQ(m.c2, c.c2) << c.type;
            EXPECT_EQ(m.c3, c.c3) << c.type;
        }
    }
}

namespace {

// One AIS layer over a table of its own, reception on and the clock at 23:00.
struct AisScene {
    // Declaration order matters: the service is built from the config, and the layer from the
    // service, the switches and the config, so each must be declared before its user.
    ConfigRecord config = defaultSettings();
    ais::AisService service{config};
    // The switches use -1 for on and 0 for off. Tests change them after the layer has been built
    // and expect the next drawing to follow, so the layer has to see these very variables and not
    // a copy taken at construction.
    int16_t gpsOn = -1, aisOn = -1, replay = 0, show = -1;
    AisTargetLayer layer{service, AisSwitches{gpsOn, aisOn, replay, show}, config};
    OverlayView view = smallChartView();
    AisScene() { layer.setClock([] { return 23.0f; }); }

    // Appends a target that is not closing and hands back the table's own entry for further
    // changes. Finish with one reference before adding the next target: if the table stores its
    // entries contiguously, a later push_back may move them and leave the earlier reference
    // dangling.
    AISTarget& add(int16_t type, float lat, float lon, float course, float speed)
    {
        AISTarget t;
        t.MessageType = type;
        t.Lat = lat;
        t.Lon = lon;
        t.Course = course;
        t.Speed = speed;
        // Uses the table size before the append. The table already holds one entry at the start,
        // so the first target added gets 200000001 and sits at index 1, which is where the tests
        // look for it.
        t.MMSI = 200000000 + int32_t(service.AISTargets().size());
        t.CPA = -12;
        t.TCPA = -1;
        // Each track point starts at the target's own position, so a test that fills in points 1
        // to 6 leaves point 0 on the symbol.
        for (auto& p : t.History)
            p = {lat, lon, 0};
        for (auto& p : t.Predictions)
            p = {lat, lon, 0};
        service.AISTargets().push_back(t);
        return service.AISTargets().back();
    }
    // Picks ship symbols out of the recorded shapes by their six corners, in the order they were
    // drawn. Aircraft and aid marks must therefore not count as hulls, and a change to the number
    // of hull points would need a change here.
    std::vector<DrawnShape> hulls(const RecordingDevice& d) const
    {
        std::vector<DrawnShape> out;
        for (const DrawnShape& s : d.of(DrawnShape::Polygon))
            if (s.points.size() == 6)
                out.push_back(s);
        return out;
    }
};

} // namespace

// An alarm needs three things together: GPS on, a TCPA above zero and a CPA no greater than the
// alarm range, 0.25 nm in the default settings. A new target has CPA 0, well inside the range, and
// only its TCPA of 0 keeps it from raising a false alarm.
TEST(AisTargetLayer, CpaAlarmNeedsATargetThatIsClosing)
{
    struct Case {
        const char* what;
        float cpa, tcpa;
        int16_t gpsOn;
        bool alarm;
    } cases[] = {
        {"a new target (CPA and TCPA 0)", 0, 0, -1, false},
        {"closing to exactly the alarm range", 0.25f, 0.5f, -1, true},
        {"closing inside the range", 0.1f, 0.2f, -1, true},
        {"closing outside the range", 0.3f, 0.5f, -1, false},
        {"not closing", -12, -1, -1, false},
        {"closing, GPS off", 0.1f, 0.2f, 0, false},
    };
    for (const Case& c : cases) {
        AisScene scene;
        scene.gpsOn = c.gpsOn;
        AISTarget& t = scene.add(1, 50.5f, -1.5f, 0, 5);
        t.CPA = c.cpa;
        t.TCPA = c.tcpa;
        // Starts hidden, so that a value of -1 after drawing can only have come from the alarm.
        t.ShowDetails = 0;
        RecordingDevice device(scene.view.target);
        recordLayer(scene.layer, scene.view, device);
        const std::vector<DrawnShape> hulls = scene.hulls(device);
        ASSERT_EQ(hulls.size(), 1u) << c.what;
        EXPECT_EQ(hulls[0].brush == Qt::SolidPattern, c.alarm) << c.what;
        // Drawing is not read-only: an alarm switches the target's details on in the shared table,
        // and they stay on there after the drawing.
        EXPECT_EQ(scene.service.AISTargets()[1].ShowDetails, c.alarm ? -1 : 0) << c.what;
    }
}

// The alarm from the CPA the table works out, with the own boat heading east: a ship on a
// collision course fills its hull; the same ship passing well clear does not.
TEST(AisTargetLayer, CpaAlarmOnACollisionCourseWhileTheOwnBoatHeadsEast)
{
    for (const bool collision : {true, false}) {
        AisScene scene;
        const float lat0 = 50.5f, lon0 = -1.6f;
        float lat = lat0, lon = lon0;
        // 3 nm east and 4 nm north, steaming south at 8 kn: where the own boat (6 kn, 090) will be
        // in half an hour. Passing clear, it stands 3 nm further east.
        OffsetPosition(lat0, lon0, collision ? 3.0f : 6.0f, 4.0f, lat, lon);
        AISTarget& t = scene.add(1, lat, lon, 180, 8);
        t.speedKnown = t.courseKnown = true;
        t.ShowDetails = 0;
        // Replaces the not-closing values set by add(), so it has to run before the layer is
        // drawn. Course 090 must count as motion to the east: taken as north, it would give a
        // relative motion due south and a CPA of 3 nm instead of 0 on the collision course.
        scene.service.CalculateTargetsCPA(lat0, lon0, {6.0f, 90.0f});
        SCOPED_TRACE(collision ? "collision course" : "passing clear");
        EXPECT_NEAR(scene.service.AISTargets()[1].CPA, collision ? 0.0f : 3.0f * 0.8f, 0.01f);
        RecordingDevice device(scene.view.target);
        recordLayer(scene.layer, scene.view, device);
        const std::vector<DrawnShape> hulls = scene.hulls(device);
        ASSERT_EQ(hulls.size(), 1u);
        EXPECT_EQ(hulls[0].brush == Qt::SolidPattern, collision);
    }
}

TEST(AisTargetLayer, SymbolsStandAtTheChartTransform)
{
    AisScene scene;
    scene.add(1, 50.5f, -1.5f, 90, 6);
    scene.add(18, 50.25f, -1.75f, 0, 3);
    scene.add(9, 50.75f, -1.25f, 0, 100);
    scene.add(1, 50.5f, -2.5f, 0, 6);         // off the chart: no symbol
    scene.add(1, 51.0f, -1.5f, 0, 6);         // on the chart's edge: no symbol
    RecordingDevice device(scene.view.target);
    recordLayer(scene.layer, scene.view, device);
    const std::vector<DrawnShape> hulls = scene.hulls(device);
    // Two hulls from five targets: the aircraft has a figure of its own and the two at or beyond
    // the edge are skipped. The assertion also guards the indexing below.
    ASSERT_EQ(hulls.size(), 2u);
    // Comes to 7, the symbol size used in the point tests above.
    const double s = 1050 / 150.0;
    const QPoint a = scene.view.toClient(50.5f, -1.5f);
    // The expected outline is built from the position already rounded to whole pixels, so the
    // layer must round the position first and then add the corner offsets.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(hulls[0].points[k], QPointF(aisHullPoints(a, s, 90)[size_t(k)])) << k;
    EXPECT_EQ(hulls[0].pen, QColor(0, 0, 255));
    EXPECT_EQ(hulls[1].points[0], QPointF(scene.view.toClient(50.25f, -1.75f)));
    EXPECT_EQ(hulls[1].pen, QColor(0, 128, 128));
    // The aircraft's ring of radius 8 round its position.
    const QPoint sar = scene.view.toClient(50.75f, -1.25f);
    bool ring = false;
    // Other ellipses may be recorded too, so the ring is searched for by its exact rectangle: 8 px
    // to each side makes it 16 px wide and high.
    for (const DrawnShape& e : device.of(DrawnShape::Ellipse))
        ring = ring || e.rect == QRectF(sar.x() - 8, sar.y() - 8, 16, 16);
    EXPECT_TRUE(ring);
}

TEST(AisTargetLayer, HeadingVectorReachesHalfAnHourAhead)
{
    AisScene scene;
    AISTarget& t = scene.add(1, 50.5f, -1.5f, 0, 12);
    t.ShowHeadingVector = -1;
    RecordingDevice device(scene.view.target);
    recordLayer(scene.layer, scene.view, device);
    // The vector has to be the first line recorded, running from the target outwards: 12 kn for
    // half an hour is 6 nm.
    const std::vector<DrawnShape> lines = device.of(DrawnShape::Line);
    ASSERT_FALSE(lines.empty());
    // 6 nm north: a tenth of a degree of latitude.
    EXPECT_EQ(lines[0].points[0], QPointF(scene.view.toClient(50.5f, -1.5f)));
    EXPECT_EQ(lines[0].points[1], QPointF(scene.view.toClient(50.6f, -1.5f)));
}

// The minimum speed hides the symbol and labels of a class A vessel only. A class B vessel at the
// same 1.9 kn is drawn in full, and an alarm brings back the class A symbol but not its labels.
TEST(AisTargetLayer, SlowClassAVesselsAndTheirLabels)
{
    AisScene scene;
    scene.config.MinAISSpeed = 2.0f;
    AISTarget& slow = scene.add(1, 50.5f, -1.5f, 0, 1.9f);
    slow.ShowDetails = -1;
    slow.ShowHistoryTrack = -1;
    for (int k = 1; k <= 6; ++k)
        slow.History[size_t(k)] = {50.5f - 0.01f * k, -1.5f, 0};
    AISTarget& slowB = scene.add(18, 50.25f, -1.25f, 0, 1.9f);
    slowB.ShowDetails = -1;
    AISTarget& alarmed = scene.add(1, 50.75f, -1.75f, 0, 1.9f);
    alarmed.CPA = 0.1f;
    alarmed.TCPA = 0.3f;
    RecordingDevice device(scene.view.target);
    recordLayer(scene.layer, scene.view, device);
    // Hulls come in table order, so with the first vessel missing, index 0 is the class B vessel
    // and index 1 the one in alarm.
    const std::vector<DrawnShape> hulls = scene.hulls(device);
    ASSERT_EQ(hulls.size(), 2u) << "the slow class A vessel has no symbol";
    EXPECT_EQ(hulls[0].points[0], QPointF(scene.view.toClient(50.25f, -1.25f)));
    EXPECT_EQ(hulls[1].brush, Qt::SolidPattern) << "the slow vessel in alarm is drawn filled";
    // Its history track is still drawn: six circles of radius 3.
    int trackCircles = 0;
    // A radius of 3 gives a width of 6, which tells track circles from other ellipses.
    for (const DrawnShape& e : device.of(DrawnShape::Ellipse))
        trackCircles += e.rect.width() == 6 ? 1 : 0;
    EXPECT_EQ(trackCircles, 6);
    // Labels only for the class B vessel: the slow class A ones keep theirs hidden.
    const QPoint b = scene.view.toClient(50.25f, -1.25f);
    // Labels start at the x of their own target, and the three vessels have different longitudes,
    // so the x alone shows whose label it is.
    for (const DrawnShape& text : device.of(DrawnShape::Text))
        EXPECT_EQ(text.baseline.x(), b.x()) << text.text.toStdString();
}

// An entry of 0 is skipped and takes up no height. In the second row, entries 3 and 5 stand at
// positions 2 and 4 of the list, yet their lines are drawn 10 and 20 px below the target.
TEST(AisTargetLayer, LabelLinesStandTenPixelsApartInEntryOrder)
{
    struct Case {
        const char* what;
        std::array<int16_t, 8> entries;
        std::vector<QString> lines;
    } cases[] = {
        {"defaults", {1, 4, 5, 0, 0, 0, 0, 0},
         {QStringLiteral("CPA    0.60nm @ 00:30"), QStringLiteral("Heading 045\u00B0T@6.3kn"),
          QStringLiteral("MMSI : 200000001")}},
        {"gaps leave no gap", {0, 3, 0, 5, 0, 0, 0, 0}, {QStringLiteral("Dims : 8x3"), QStringLiteral("MMSI : 200000001")}},
    };
    for (const Case& c : cases) {
        AisScene scene;
        for (size_t k = 0; k < 8; ++k)
            scene.config.AISLabelLines[k] = c.entries[k];
        AISTarget& t = scene.add(18, 50.5f, -1.5f, 45.2f, 6.3f);
        t.ShowDetails = -1;
        // 0.6 nm is above the 0.25 nm alarm range, so the labels appear because ShowDetails is set
        // and not because of an alarm, while the positive TCPA still gives a time in the CPA line.
        t.CPA = 0.6f; // closing, outside the alarm range
        t.TCPA = 1.5f;
        t.Dimensions = QStringLiteral("8x3");
        RecordingDevice device(scene.view.target);
        recordLayer(scene.layer, scene.view, device);
        const std::vector<DrawnShape> texts = device.of(DrawnShape::Text);
        ASSERT_EQ(texts.size(), c.lines.size()) << c.what;
        const QPoint at = scene.view.toClient(50.5f, -1.5f);
        for (size_t k = 0; k < texts.size(); ++k) {
            EXPECT_EQ(texts[k].text, c.lines[k]) << c.what;
            EXPECT_EQ(texts[k].baseline.x(), at.x()) << c.what;
            // Compares the top of the text, not its baseline, since the baseline depends on the
            // ascent of the font. Line k stands 10 * (k + 1) px below the position.
            EXPECT_NEAR(device.textTop(texts[k]), at.y() + 10.0 * double(k + 1), 0.5) << c.what << " line " << k;
        }
    }
}

TEST(AisTargetLayer, AidsToNavigation)
{
    AisScene scene;
    AISTarget& buoy = scene.add(21, 50.5f, -1.5f, 0, 0);
    buoy.AtoNType = 20;
    // The control character must be gone from the drawn name. The blank after it also ends the hex
    // escape, which would otherwise take in the B of BUOY as a further digit.
    buoy.VesselName = QStringLiteral("NORTH\x07 BUOY");
    AISTarget& unknown = scene.add(21, 50.25f, -1.25f, 0, 0);
    // Type 4 has no bands, so no mark is drawn, but the name and the caption still are.
    unknown.AtoNType = 4;
    unknown.VesselName = QStringLiteral("ODD");
    // West of the chart's edge: neither its mark nor its texts may appear, which is why four texts
    // are expected from three aids.
    AISTarget& outside = scene.add(21, 50.5f, -2.1f, 0, 0);
    outside.AtoNType = 13;
    outside.VesselName = QStringLiteral("FAR");
    RecordingDevice device(scene.view.target);
    recordLayer(scene.layer, scene.view, device);
    std::vector<QString> texts;
    for (const DrawnShape& t : device.of(DrawnShape::Text))
        texts.push_back(t.text);
    const std::vector<QString> expected{QStringLiteral("NORTH BUOY"), QStringLiteral("(AIS Nav Aid)"),
                                        QStringLiteral("ODD"), QStringLiteral("(AIS Nav Aid)")};
    EXPECT_EQ(texts, expected);
    const std::vector<DrawnShape> texts2 = device.of(DrawnShape::Text);
    ASSERT_EQ(texts2.size(), 4u);
    EXPECT_NEAR(device.textTop(texts2[1]) - device.textTop(texts2[0]), 10.0, 0.01);
    // The two-band mark's bands and the red ring stand at the buoy; nothing at the type-4 aid.
    const QPoint b = scene.view.toClient(50.5f, -1.5f);
    const QPoint u = scene.view.toClient(50.25f, -1.25f);
    bool atBuoy = false, atUnknown = false;
    for (const DrawnShape& e : device.of(DrawnShape::Ellipse)) {
        atBuoy = atBuoy || e.rect.center() == QPointF(b);
        atUnknown = atUnknown || e.rect.center() == QPointF(u);
    }
    EXPECT_TRUE(atBuoy);
    EXPECT_FALSE(atUnknown);
}

// Targets are drawn when reception or a replay is on, the targets are shown and no mouse button is
// held. One scene serves all the rows, so each row sets every switch again.
TEST(AisTargetLayer, DrawnWhileReceivingAndShown)
{
    AisScene scene;
    scene.add(1, 50.5f, -1.5f, 0, 6);
    struct Case {
        const char* what;
        int16_t ais, replay, show;
        bool mouseDown;
        bool drawn;
    } cases[] = {
        {"reception on", -1, 0, -1, false, true},
        {"a replay", 0, -1, -1, false, true},
        {"neither", 0, 0, -1, false, false},
        {"targets hidden", -1, 0, 0, false, false},
        {"a mouse button held", -1, 0, -1, true, false},
    };
    for (const Case& c : cases) {
        scene.aisOn = c.ais;
        scene.replay = c.replay;
        scene.show = c.show;
        OverlayView view = scene.view;
        view.mouseDown = c.mouseDown;
        EXPECT_EQ(inkedPixels(renderLayer(scene.layer, view)) > 0, c.drawn) << c.what;
    }

}

// Puts the separate features into one rendered picture, so that a change in colour, stacking or
// line style shows up even where the recorded shapes above stay the same.
TEST(AisTargetLayer, Picture)
{
    AisScene scene;
    AISTarget& a = scene.add(1, 50.7f, -1.7f, 60, 8);
    a.ShowHeadingVector = -1;
    a.ShowPredictedTrack = -1;
    for (int k = 1; k <= 6; ++k)
        a.Predictions[size_t(k)] = {50.7f + 0.005f * k, -1.7f + 0.012f * k, 0};
    AISTarget& b = scene.add(18, 50.3f, -1.3f, 200, 4);
    b.ShowHistoryTrack = -1;
    for (int k = 1; k <= 6; ++k)
        b.History[size_t(k)] = {50.3f + 0.01f * k, -1.3f + 0.004f * k, 0};
    // CPA 0.05 with TCPA 0.2 puts this one in alarm, so the picture has a filled hull beside the
    // outlined ones.
    AISTarget& c = scene.add(1, 50.45f, -1.45f, 300, 10);
    c.CPA = 0.05f;
    c.TCPA = 0.2f;
    scene.add(9, 50.75f, -1.25f, 135, 90);
    AISTarget& aid = scene.add(21, 50.2f, -1.8f, 0, 0);
    aid.AtoNType = 21;
    // One entry, the MMSI line, keeps the text in the picture short.
    scene.config.AISLabelLines = {5, 0, 0, 0, 0, 0, 0, 0, 0};
    QString why;
    EXPECT_TRUE(matchesControl(renderLayer(scene.layer, scene.view), QStringLiteral("ais_targets"), &why, 150))
        << why.toStdString();
}

// A station that sends her course over ground as not available (COG 360) is painted so that no
// course is implied: a shape centred on her position, its ink as far north as south and as far
// east as west, never a hull or a fuselage pointing to 000. A known course, 000 among them, still
// points the symbol (the check's own control rows).
TEST(AisTargetLayer, ACourseNotAvailableIsPaintedPointingNowhere)
{
    struct Case {
        const char* what;
        int16_t type;
        bool courseKnown;
        float course;
        bool pointsSomewhere;
    } cases[] = {
        {"class A, COG not available", 1, false, 0, false},
        {"class B, COG not available", 18, false, 0, false},
        {"SAR aircraft, COG not available", 9, false, 0, false},
        {"class A in alarm, COG not available", 1, false, 0, false},
        {"class A steering 000", 1, true, 0, true},
        {"class B steering 045", 18, true, 45, true},
        {"SAR aircraft flying 000", 9, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AisScene scene;
        scene.config.AISLabelLines = {}; // the symbol alone (an alarm shows the labels)
        AISTarget& t = scene.add(c.type, 50.5f, -1.5f, c.course, 12);
        t.courseKnown = c.courseKnown;
        t.ShowHeadingVector = -1; // asked for, though there is nothing to point it along
        // The row's description selects the alarm, so rewording it without "alarm" would silently
        // turn that row into a plain class A case.
        if (QByteArray(c.what).contains("alarm")) {
            t.CPA = 0.1f;
            t.TCPA = 0.2f;
        }
        const QImage picture = renderLayer(scene.layer, scene.view);
        const QPoint at = scene.view.toClient(50.5f, -1.5f);
        // Each reach is the greatest distance in pixels from the position to ink on that side.
        // Starting from 0 means a side without ink counts as 0 and not as a negative distance.
        int north = 0, south = 0, west = 0, east = 0, inked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != QColor(Qt::white)) {
                    ++inked;
                    north = std::max(north, at.y() - y);
                    south = std::max(south, y - at.y());
                    west = std::max(west, at.x() - x);
                    east = std::max(east, x - at.x());
                }
        ASSERT_GT(inked, 20) << "nothing painted";
        EXPECT_GE(std::max({north, south, east, west}), 8) << "a symbol too small to see";
        // Two pixels allow for rounding and line width. A size 7 hull on 000 reaches 28 px north
        // and about 0 south, far beyond that. On 045 it reaches about 20 px north and east but
        // only 5 px south and west.
        const bool pointsSomewhere = std::abs(north - south) > 2 || std::abs(east - west) > 2;
        EXPECT_EQ(pointsSomewhere, c.pointsSomewhere)
            << "ink reaches " << north << " px north, " << south << " south, " << east << " east, " << west
            << " west of the position";
    }
}
