// The target table, CPA and TCPA, dead reckoning and the AIS state object fed with sentences.
#include "ais/ais_messages.h"
#include "ais/ais_service.h"
#include "ais/ais_target_text.h"
#include "ais/ais_targets.h"
#include "ais/ais_type_texts.h"
#include "foundation/config.h"
#include "foundation/plane_sailing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

using namespace corvane;
using namespace corvane::ais;

namespace {

QDateTime at(int day, int h, int m, int s = 0) { return QDateTime(QDate(2026, 6, day), QTime(h, m, s)); }
AisNow nowAt(int day, int h, int m, int s = 0) { return AisNow::from(at(day, h, m, s)); }

AisPositionReport report(int32_t mmsi, float lat, float lon, float speed, float course)
{
    AisPositionReport r;
    r.messageType = 1;
    r.mmsi = mmsi;
    r.lat = lat;
    r.lon = lon;
    r.speed = speed;
    r.course = course;
    r.hasPosition = r.hasSpeed = r.hasCourse = true;
    return r;
}

} // namespace

TEST(AisTable, FirstReportMakesATargetWithItsHistoryAndPredictions)
{
    AisTargetTable t;
    EXPECT_FALSE(t.AISTargetExists(0));
    t.UpdateAISTargetPosition(report(235013829, 50.0f, -1.0f, 6.0f, 90.0f), nowAt(14, 10, 0), -1);
    ASSERT_EQ(t.count(), 1);
    const AISTarget& a = t.AISTargets[1];
    EXPECT_EQ(a.Live, -1);
    EXPECT_EQ(a.ShowDetails, -1);
    EXPECT_EQ(a.CallSign, " ");
    EXPECT_EQ(a.VesselName, " ");
    EXPECT_EQ(a.Destination, "Not Received");
    EXPECT_EQ(a.Dimensions, "Not Received");
    EXPECT_EQ(a.ShipType, "Not Received");
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FLOAT_EQ(a.History[k].Lat, 50.0f);
        EXPECT_FLOAT_EQ(a.History[k].Time, 10.0f);
        // 6 knots east: k x 0.5 nm ahead.
        EXPECT_NEAR(a.Predictions[k].Lon - (-1.0f), k * 0.5 / (60 * std::cos(50.0 * M_PI / 180)), 1e-5) << k;
        EXPECT_NEAR(a.Predictions[k].Time, 10 + k * 5 / 60.0, 1e-5);
    }
    EXPECT_EQ(t.indexOf(235013829), 1);
}

TEST(AisTable, UpdatesHistoryStepsAndPredictionsFromTheNewReport)
{
    AisTargetTable t;
    t.UpdateAISTargetPosition(report(1, 50.0f, 0.0f, 6.0f, 0.0f), nowAt(14, 10, 0), 0);
    // A minute later on a new course: the predictions follow the report just received.
    t.UpdateAISTargetPosition(report(1, 50.01f, 0.0f, 6.0f, 90.0f), nowAt(14, 10, 1), 0);
    const AISTarget& a = t.AISTargets[1];
    EXPECT_NEAR(a.LastHeard, 10 + 1 / 60.0, 1e-5);
    EXPECT_FLOAT_EQ(a.Course, 90.0f);
    EXPECT_FLOAT_EQ(a.History[1].Lat, 50.0f); // no history step yet
    EXPECT_NEAR(a.Predictions[1].Lat, 50.01f, 1e-5);
    EXPECT_GT(a.Predictions[1].Lon, 0.0f);
    // Twenty seconds later: stored, and the predictions start from it.
    t.UpdateAISTargetPosition(report(1, 50.02f, 0.01f, 6.0f, 90.0f), nowAt(14, 10, 1, 20), 0);
    EXPECT_FLOAT_EQ(a.Lat, 50.02f);
    EXPECT_NEAR(a.Predictions[1].Lat, 50.02f, 1e-5);
    EXPECT_NEAR(a.Predictions[1].Time, 10 + 1 / 60.0 + 20 / 3600.0 + 5 / 60.0, 1e-5);
    // Six minutes after the newest history point: the history moves on by one.
    t.UpdateAISTargetPosition(report(1, 50.1f, 0.0f, 6.0f, 90.0f), nowAt(14, 10, 6), 0);
    EXPECT_FLOAT_EQ(a.History[1].Lat, 50.1f);
    EXPECT_FLOAT_EQ(a.History[2].Lat, 50.0f);
    EXPECT_NEAR(a.History[1].Time, 10.1f, 1e-5);
    EXPECT_NEAR(a.Predictions[1].Lat, 50.1f, 1e-5);
}

// A 20-knot ship reporting every 10 seconds, heading north: after every report her predicted
// track starts from the position she has just given, at that report's time, also in the seconds
// right after her first report and around a step of her history (at 5 min 10 s).
TEST(AisTable, EveryReportPredictsTheTrackFromItsOwnPosition)
{
    AisTargetTable t;
    const float knots = 20.0f;
    const float nmPerSecond = knots / 3600.0f;
    for (int second = 0; second <= 6 * 60; second += 10) {
        SCOPED_TRACE(second);
        const float lat = 50.0f + second * nmPerSecond / 60.0f;
        t.UpdateAISTargetPosition(report(9, lat, -1.0f, knots, 0.0f), nowAt(14, 10, second / 60, second % 60), 0);
        ASSERT_EQ(t.count(), 1);
        const AISTarget& a = t.AISTargets[1];
        const double hours = 10 + second / 3600.0;
        for (int k : {1, 6}) {
            // k x 5 minutes at 20 kn: k x 5/3 nm north of this report.
            EXPECT_NEAR(a.Predictions[k].Lat, lat + k * (5.0 / 3.0) / 60.0, 1e-5) << k;
            EXPECT_FLOAT_EQ(a.Predictions[k].Lon, -1.0f) << k;
            EXPECT_NEAR(a.Predictions[k].Time, hours + k * 5 / 60.0, 1e-5) << k;
        }
    }
    // The history moved on once, at the first report more than five minutes after the first.
    EXPECT_NEAR(t.AISTargets[1].History[1].Time, 10 + 310 / 3600.0, 1e-5);
    EXPECT_FLOAT_EQ(t.AISTargets[1].History[2].Lat, 50.0f);
}

TEST(AisTable, NotAvailableValuesNeverUpdateATarget)
{
    AisTargetTable t;
    AisPositionReport none = report(7, 0, 0, 0, 0);
    none.hasPosition = none.hasSpeed = none.hasCourse = false;
    // A first report without a position places nothing on the chart.
    t.UpdateAISTargetPosition(none, nowAt(14, 10, 0), 0);
    EXPECT_EQ(t.count(), 0);
    t.UpdateAISTargetPosition(report(7, 50.5f, 1.5f, 8.0f, 45.0f), nowAt(14, 10, 0), 0);
    t.UpdateAISTargetPosition(none, nowAt(14, 10, 2), 0);
    const AISTarget& a = t.AISTargets[1];
    EXPECT_FLOAT_EQ(a.Lat, 50.5f);
    EXPECT_FLOAT_EQ(a.Lon, 1.5f);
    EXPECT_FLOAT_EQ(a.Speed, 8.0f);
    EXPECT_FLOAT_EQ(a.Course, 45.0f);
    EXPECT_NEAR(a.LastHeard, 10 + 2 / 60.0, 1e-5); // but it was heard

    // Through the decoder: message 3 with every value "not available" after a good message 1.
    AisTargetTable u;
    AisMessage m;
    ASSERT_EQ(decodeAisPayload("33HOI:0P?w<tSF0l4Q@>4?wp0000", 0, m), AisDecodeStatus::Ok);
    ApplyAisMessage(u, m, nowAt(14, 10, 0), 0);
    EXPECT_EQ(u.count(), 0);
    u.UpdateAISTargetPosition(report(227006760, 50.0f, 1.0f, 5.0f, 10.0f), nowAt(14, 10, 0), 0);
    ApplyAisMessage(u, m, nowAt(14, 10, 1), 0);
    EXPECT_FLOAT_EQ(u.AISTargets[1].Lat, 50.0f);
    EXPECT_FLOAT_EQ(u.AISTargets[1].Speed, 5.0f);
    EXPECT_FLOAT_EQ(u.AISTargets[1].Course, 10.0f);
    EXPECT_EQ(u.AISTargets[1].MessageType, 3);
}

TEST(AisTable, SilentTargetsAgeOutAlsoAcrossMidnight)
{
    AisTargetTable t;
    t.UpdateAISTargetPosition(report(1, 50, 1, 0, 0), nowAt(14, 10, 0), 0);
    t.UpdateAISTargetPosition(report(2, 50, 1, 0, 0), nowAt(14, 10, 5), 0);
    t.UpdateAISTargetPosition(report(3, 50, 1, 0, 0), nowAt(14, 10, 21), 0);
    ASSERT_EQ(t.count(), 2); // 1 was silent for 21 minutes
    EXPECT_EQ(t.AISTargets[1].MMSI, 2);
    EXPECT_EQ(t.indexOf(2), 1);
    EXPECT_EQ(t.indexOf(3), 2);
    EXPECT_EQ(t.indexOf(1), 0);

    // Heard at 23:50, and another ship reports at 00:11 the next day.
    AisTargetTable m;
    m.UpdateAISTargetPosition(report(10, 50, 1, 0, 0), nowAt(14, 23, 50), 0);
    m.UpdateAISTargetPosition(report(11, 50, 1, 0, 0), nowAt(15, 0, 5), 0);
    EXPECT_EQ(m.count(), 2);
    m.UpdateAISTargetPosition(report(11, 50, 1, 0, 0), nowAt(15, 0, 11), 0);
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(m.AISTargets[1].MMSI, 11);

    // History steps go on across midnight; prediction times wrap at 24.
    AisTargetTable h;
    h.UpdateAISTargetPosition(report(5, 50, 1, 6, 0), nowAt(14, 23, 58), 0);
    EXPECT_NEAR(h.AISTargets[1].Predictions[1].Time, 0.05f, 1e-4);
    h.UpdateAISTargetPosition(report(5, 50.5f, 1, 6, 0), nowAt(15, 0, 4), 0);
    EXPECT_FLOAT_EQ(h.AISTargets[1].History[1].Lat, 50.5f);
    EXPECT_NEAR(h.AISTargets[1].History[1].Time, 4 / 60.0, 1e-4);

    // No report at all: nobody is dropped.
    AisTargetTable q;
    q.UpdateAISTargetPosition(report(1, 50, 1, 0, 0), nowAt(14, 10, 0), 0);
    q.UpdateAISTargetPosition(report(2, 50, 1, 0, 0), nowAt(14, 10, 0), 0);
    EXPECT_EQ(q.count(), 2);
}

TEST(AisTable, AFullTableTakesNoNewTarget)
{
    AisTargetTable t;
    const AisNow now = nowAt(14, 10, 0);
    for (int i = 1; i <= AisTargetTable::kMaxTargets; ++i)
        t.UpdateAISTargetPosition(report(i, 50, 1, 0, 0), now, 0);
    ASSERT_EQ(t.count(), AisTargetTable::kMaxTargets);
    t.UpdateAISTargetPosition(report(999999999, 50, 1, 0, 0), now, 0);
    EXPECT_EQ(t.count(), AisTargetTable::kMaxTargets);
    EXPECT_FALSE(t.AISTargetExists(999999999));
    t.UpdateAISTargetPosition(report(5, 51, 1, 0, 0), now, 0); // a known one still updates
    EXPECT_FLOAT_EQ(t.AISTargets[5].Lat, 51.0f);
}

TEST(AisTable, StaticReportsFillTheTextsOfKnownTargets)
{
    AisTargetTable t;
    const AisNow now = nowAt(14, 10, 0);
    AisMessage m;
    // Part A before any position report of the MMSI changes nothing.
    ASSERT_EQ(decodeAisPayload("H42O55i18tMET00000000000000", 2, m), AisDecodeStatus::Ok);
    ApplyAisMessage(t, m, now, 0);
    EXPECT_EQ(t.count(), 0);
    t.UpdateAISTargetPosition(report(271041815, 50, 1, 0, 0), now, 0);
    ApplyAisMessage(t, m, now, 0);
    EXPECT_EQ(t.AISTargets[1].VesselName, "PROGUY");
    EXPECT_EQ(t.AISTargets[1].CallSign, " ");
    ASSERT_EQ(decodeAisPayload("H42O55lti4hhhilD3nink000?050", 0, m), AisDecodeStatus::Ok);
    ApplyAisMessage(t, m, now, 0);
    EXPECT_EQ(t.AISTargets[1].VesselName, "PROGUY");
    EXPECT_EQ(t.AISTargets[1].CallSign, "TC6163");
    EXPECT_EQ(t.AISTargets[1].ShipType, "Passenger");
    EXPECT_EQ(t.AISTargets[1].Dimensions, "15 x 5");

    // Message 5 of a known vessel.
    t.UpdateAISTargetPosition(report(351759000, 50, 1, 0, 0), now, 0);
    ASSERT_EQ(decodeAisPayload("55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp888888888880", 2, m),
              AisDecodeStatus::Ok);
    ApplyAisMessage(t, m, now, 0);
    const AISTarget& ship = t.AISTargets[2];
    EXPECT_EQ(ship.VesselName, "EVER DIADEM");
    EXPECT_EQ(ship.CallSign, "3FOF8");
    EXPECT_EQ(ship.ShipType, "Cargo");
    EXPECT_EQ(ship.Destination, "NEW YORK            ");
    EXPECT_EQ(ship.Dimensions, "295 x 32 x 12.2");

    // Message 9: the aircraft's texts; message 21: the aid's.
    ASSERT_EQ(decodeAisPayload("91b55wi<ApP5f=PM;c@73Ch00000", 0, m), AisDecodeStatus::Ok);
    ApplyAisMessage(t, m, now, 0);
    const AISTarget* sar = t.at(t.indexOf(111232511));
    ASSERT_TRUE(sar);
    EXPECT_EQ(sar->CallSign, "Altitude = 305");
    EXPECT_EQ(sar->VesselName, "SEARCH & RESCUE");
    EXPECT_FLOAT_EQ(sar->Speed, 120.0f);
    EXPECT_EQ(sar->NavStatus, 0);
    ASSERT_EQ(decodeAisPayload("E>jHD0b9PW22b:4Rh10W5P00000@47c0>`UJ050`HHvP00", 4, m), AisDecodeStatus::Ok);
    ApplyAisMessage(t, m, now, 0);
    const AISTarget* aid = t.at(t.indexOf(992351234));
    ASSERT_TRUE(aid);
    EXPECT_EQ(aid->CallSign, "NONE");
    EXPECT_EQ(aid->ShipType, "Aid to Navigation");
    EXPECT_EQ(aid->VesselName, "SANDETTIE BANK");
    EXPECT_EQ(aid->AtoNType, 20);
    EXPECT_EQ(aid->NavStatus, 100);
    EXPECT_EQ(aid->Dimensions, "10 x 6");
    // An aid whose name runs into its extension keeps all 34 characters.
    ASSERT_EQ(decodeAisPayload("E>jHC6haWbb4@30V69h77a:4@1Ph4FDP>e:H050`HHv004Q2CPC80UCnH3Sh", 2, m),
              AisDecodeStatus::Ok);
    t.UpdateAISTargetPosition(report(992351003, 51, 1, 0, 0), now, 0);
    ApplyAisMessage(t, m, now, 0);
    const AISTarget* longAid = t.at(t.indexOf(992351003));
    ASSERT_TRUE(longAid);
    EXPECT_EQ(longAid->VesselName, "SOUTH FALLS NORTH CARDINAL BUOY NO");

    // Texts: "@" and control characters removed, length capped; call signs lose their blanks.
    EXPECT_EQ(cleanAisText("AB@@@@", false), "AB");
    EXPECT_EQ(cleanAisText("AB@CD", true), "ABCD");
    EXPECT_EQ(cleanAisText("AB CD", true), "ABCD");
    EXPECT_EQ(cleanAisText("A\x01\x7f" "B", false), "AB");
    EXPECT_EQ(cleanAisText(std::string(40, 'X'), false).size(), 20);
    t.UpdateAISTargetStatic(424242, "X", "Y", "Z", "W", "V", "U"); // unknown MMSI
    EXPECT_FALSE(t.AISTargetExists(424242));
}

TEST(AisTexts, TypeAndStatusWords)
{
    const std::pair<int, const char*> ships[] = {
        {0, "Not available"}, {19, "reserved"}, {25, "Reserved"}, {38, "Reserved"}, {39, "Reserved"},
        {20, "Hazardous"}, {93, "Hazardous"}, {90, "Not Classified"}, {95, "Not Classified"},
        {255, "Not Classified"}, {-3, "Not Classified"}, {70, "Cargo"}, {75, "Cargo"}, {72, "Cargo, Hazardous"},
        {81, "Tanker, Hazardous"}, {89, "Tanker, Hazardous"}, {55, "55"}, {37, "Pleasure Craft"}};
    for (const auto& [type, text] : ships)
        EXPECT_EQ(ShipTypeText(type), QString::fromLatin1(text)) << type;
    EXPECT_EQ(AtoNTypeText(27).size(), 33);
    EXPECT_TRUE(AtoNTypeText(27).endsWith(QLatin1Char(' ')));
    EXPECT_EQ(AtoNTypeText(31), "Light Starboard hand Mark");
    EXPECT_EQ(NavStatusText(8), "Underway sailing");
    EXPECT_EQ(NavStatusText(9), "Not defined");
    EXPECT_EQ(NavStatusText(-1), "Not defined");
    EXPECT_EQ(NavStatusText(100), "AIS Virtual Mark (Aid to Navigation)");
    EXPECT_EQ(NavStatusText(1), "");
}

// CPA cases worked by hand: own boat at 50N 1W unless moved.
namespace {
struct CpaCase {
    const char* label;
    float ownSpeed, ownCourse;
    float rangeNm, bearing; // target placed at this range and bearing
    float speed, course;
    double cpa;
    float tcpa;
};
} // namespace

class AisCpa : public ::testing::TestWithParam<CpaCase> {};

TEST_P(AisCpa, ClosestApproach)
{
    const CpaCase& c = GetParam();
    const float lat0 = 50.0f, lon0 = -1.0f;
    float lat = lat0, lon = lon0;
    float east = 0, north = 0;
    VectorComponentsByQuadrant(c.bearing, c.rangeNm, east, north);
    OffsetPosition(lat0, lon0, east, north, lat, lon);
    double cpa = 99;
    float tcpa = 99;
    CalculateCPA(lat0, lon0, c.ownSpeed, c.ownCourse, lat, lon, c.speed, c.course, cpa, tcpa);
    EXPECT_NEAR(cpa, c.cpa, 0.01) << c.label;
    EXPECT_NEAR(tcpa, c.tcpa, 0.002) << c.label;
    EXPECT_TRUE(cpa >= 0 || (cpa == -12 && tcpa == -1)) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AisCpa,
    ::testing::Values(
        // 2 nm at 045, target heading south at 10 kn: CPA sqrt 2, TCPA sqrt 2 / 10.
        CpaCase{"crossing", 0, 0, 2, 45, 10, 180, std::sqrt(2.0), float(std::sqrt(2.0) / 10)},
        // 1 nm ahead, both north, own 6 kn and target 4 kn: caught up in half an hour.
        CpaCase{"overtaking", 6, 0, 1, 0, 4, 0, 0, 0.5f},
        // 3 nm ahead, meeting at 5 + 7 kn.
        CpaCase{"head_on", 5, 0, 3, 0, 7, 180, 0, 0.25f},
        // Stopped 1 nm east of a course line, 2 nm ahead: closing at 6 kn.
        CpaCase{"stationary_target", 6, 0, float(std::sqrt(5.0)), float(std::atan2(1.0, 2.0) * 180 / M_PI), 0, 0,
                1, 1 / 3.0f},
        CpaCase{"both_stopped", 0, 0, 2, 90, 0, 0, -12, -1},
        CpaCase{"same_course_and_speed", 6, 90, 2, 0, 6, 90, -12, -1},
        CpaCase{"moving_away", 0, 0, 2, 90, 8, 90, -12, -1},
        // Straight at the own boat from 045: a collision course is CPA 0, never -1.
        CpaCase{"collision", 0, 0, 2.5f, 45, 10, 225, 0, 0.25f},
        CpaCase{"at_own_position", 5, 0, 0, 0, 5, 90, 0, 0},
        // The own boat on other courses. Heading east at 10 kn past a buoy 2 nm at 045: abeam at
        // sqrt 2 after sqrt 2 / 10 h.
        CpaCase{"own_east_past_a_buoy", 10, 90, 2, 45, 0, 0, std::sqrt(2.0), float(std::sqrt(2.0) / 10)},
        // Heading south-west at 8 kn, a buoy 4 nm due south: closest 2 sqrt 2 nm, sqrt 2 / 4 h on.
        CpaCase{"own_south_west_past_a_buoy", 8, 225, 4, 180, 0, 0, 2 * std::sqrt(2.0), float(std::sqrt(2.0) / 4)},
        // Heading east at 6 kn; a ship 5 nm off (3 east, 4 north) steaming south at 8 kn reaches
        // the own boat's track at the same point in half an hour: a collision course.
        CpaCase{"collision_own_east", 6, 90, 5, float(std::atan2(3.0, 4.0) * 180 / M_PI), 8, 180, 0, 0.5f},
        // Heading west at 5 kn, a ship 2 nm astern (east) doing the same: never closer.
        CpaCase{"own_west_same_course_astern", 5, 270, 2, 90, 5, 270, -12, -1}),
    [](const ::testing::TestParamInfo<CpaCase>& info) { return std::string(info.param.label); });

// The table's own CPA, as the alarm reads it, on a collision course while the own boat heads east:
// the target closes to nothing, inside any alarm range.
TEST(AisTable, CpaOfATargetOnACollisionCourseWhileTheOwnBoatHeadsEast)
{
    AisTargetTable t;
    const float lat0 = 50.0f, lon0 = -1.0f;
    float lat = lat0, lon = lon0;
    OffsetPosition(lat0, lon0, 3.0f, 4.0f, lat, lon); // 3 nm east, 4 nm north
    t.UpdateAISTargetPosition(report(235000001, lat, lon, 8.0f, 180.0f), nowAt(14, 10, 0), 0);
    t.CalculateAllCPA(lat0, lon0, {6.0f, 90.0f});
    const AISTarget& ship = t.AISTargets[1];
    EXPECT_TRUE(ship.cpaKnown);
    EXPECT_NEAR(ship.CPA, 0.0, 0.01);
    EXPECT_NEAR(ship.TCPA, 0.5, 0.002);
    EXPECT_LE(ship.CPA, 0.25f) << "inside the default alarm range";
}

// A ship first heard between two CPA ticks has no approach worked yet: its details say so, not
// "CPA 0.00nm" at the hour of its first report, until the next tick works one.
TEST(AisTable, ATargetFirstHeardHasNoCpaUntilOneIsWorked)
{
    AisTargetTable t;
    t.CalculateAllCPA(50.0f, -1.0f, {6.0f, 90.0f});
    t.UpdateAISTargetPosition(report(235000001, 50.05f, -0.95f, 8.0f, 180.0f), nowAt(14, 10, 0), 0);
    const AISTarget& ship = t.AISTargets[1];
    EXPECT_FALSE(ship.cpaKnown);
    const QStringList before = AisVesselLines(ship, true, 10.0f);
    EXPECT_TRUE(before.filter(QStringLiteral("CPA")).join(QString()).contains(AisNotAvailableText())) << before.join('\n').toStdString();
    t.CalculateAllCPA(50.0f, -1.0f, {6.0f, 90.0f});
    EXPECT_TRUE(t.AISTargets[1].cpaKnown);
    const QStringList after = AisVesselLines(t.AISTargets[1], true, 10.0f);
    EXPECT_FALSE(after.filter(QStringLiteral("CPA")).join(QString()).contains(AisNotAvailableText())) << after.join('\n').toStdString();
}

// A ship reporting every five minutes stays in the table, with its name, however long it is
// heard: only a target silent for 20 minutes goes.
TEST(AisTable, ATargetHeardEveryFiveMinutesStaysWithItsName)
{
    AisTargetTable t;
    t.UpdateAISTargetPosition(report(235000002, 50.0f, 1.0f, 6.0f, 90.0f), nowAt(14, 10, 0), 0);
    t.UpdateAISTargetStatic(235000002, "MABC1", "NORTHERN SPIRIT", "Cargo", "LONDON", "120 x 20", "");
    ASSERT_EQ(t.AISTargets[1].VesselName, "NORTHERN SPIRIT");
    // Another ship heard only at the start, so the ageing has someone to drop.
    t.UpdateAISTargetPosition(report(235000003, 50.1f, 1.0f, 0.0f, 0.0f), nowAt(14, 10, 0), 0);
    for (int minutes = 5; minutes <= 35; minutes += 5) {
        t.UpdateAISTargetPosition(report(235000002, 50.0f, 1.0f + 0.01f * float(minutes), 6.0f, 90.0f),
                                  nowAt(14, 10, minutes), 0);
        SCOPED_TRACE(minutes);
        const int index = t.indexOf(235000002);
        ASSERT_GT(index, 0);
        EXPECT_EQ(t.AISTargets[size_t(index)].VesselName, "NORTHERN SPIRIT");
        EXPECT_EQ(t.AISTargets[size_t(index)].CallSign, "MABC1");
        EXPECT_NEAR(t.AISTargets[size_t(index)].LastHeard, 10 + minutes / 60.0, 1e-4);
        EXPECT_EQ(t.AISTargetExists(235000003), minutes < 20) << "the silent ship goes at 20 minutes";
    }
    EXPECT_EQ(t.count(), 1);
}

TEST(AisMotion, DeadReckoningAndPositionsAhead)
{
    float lat = 0, lon = 0;
    DeadReckonPosition(50, -1, 0, 6, 90, {}, lat, lon);
    EXPECT_FLOAT_EQ(lat, 50.0f);
    EXPECT_FLOAT_EQ(lon, -1.0f);
    DeadReckonPosition(60, 0, 10, 6, 90, {}, lat, lon);
    EXPECT_NEAR(lon, 1 / 30.0, 1e-5);
    EXPECT_NEAR(lat, 60.0, 1e-5);
    const StreamAt eastTwo = [](float, float, float& rate, float& direction) {
        rate = 2;
        direction = 90;
        return true;
    };
    DeadReckonPosition(0, 0, 30, 0, 0, eastTwo, lat, lon);
    EXPECT_NEAR(lon, 1 / 60.0, 1e-5);

    std::array<TimedPosition, 7> ahead{};
    CalculateBoatAheadPositions(50, -1, 6, 0, 10, 23 + 55 / 60.0f, {}, ahead);
    EXPECT_NEAR(ahead[1].Time, 5 / 60.0, 1e-4);
    EXPECT_NEAR(ahead[6].Time, 55 / 60.0, 1e-4);
    EXPECT_NEAR(ahead[6].Lat, 50 + 6.0 / 60, 1e-4);
    CalculateBoatAheadPositions(50, -1, 6, 0, 0, 12.5f, {}, ahead);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FLOAT_EQ(ahead[k].Lat, 50.0f);
        EXPECT_FLOAT_EQ(ahead[k].Time, 12.5f);
    }
}

// With streams in use, a ship's predictions go with the stream, also while she lies stopped; an
// aid to navigation is a fixed mark and its predictions stay where it stands.
TEST(AisServiceRoad, AnAidToNavigationIsPredictedWhereItStandsWhileAStoppedShipDrifts)
{
    const struct {
        const char* label;
        const char* payload;
        int fillBits;
        int32_t mmsi;
        double driftNmPerFiveMinutes; // east, with the stream's 2 knots setting 090
    } cases[] = {
        // Message 21, "NAB TOWER AID" at 51.00.05N 001.27.08E.
        {"aid to navigation", "E>jHCO370Q@:7cRa@0TR0000000@3DV@>UnVP50`HHv000", 4, 992351100, 0.0},
        // Message 1, a ship moored at 51.00.05N 001.28.00E: speed 0, course 000.
        {"stopped ship", "13P7A;m000P6ed0M;e=0000004To", 0, 235000111, 2.0 * 5 / 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ConfigRecord config;
        config.StreamDataAvailable = -1;
        AisService service(config);
        service.setClock([] { return at(14, 10, 0); }, [] { return int64_t(0); });
        service.setStreamLookup([](float, float, float& rate, float& direction) {
            rate = 2;
            direction = 90;
            return true;
        });
        AisFragment f;
        f.count = f.number = 1;
        f.channel = "A";
        f.payload = c.payload;
        f.fillBits = c.fillBits;
        ASSERT_TRUE(service.receiveFragment(f));
        const AISTarget* t = service.table.at(service.table.indexOf(c.mmsi));
        ASSERT_TRUE(t);
        EXPECT_NEAR(t->Lat, 51 + 0.05 / 60, 1e-5);
        EXPECT_FLOAT_EQ(t->Speed, 0.0f);
        const double nmOfLongitude = 1 / (60 * std::cos(t->Lat * M_PI / 180));
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE(k);
            EXPECT_FLOAT_EQ(t->Predictions[k].Lat, t->Lat);
            EXPECT_NEAR(t->Predictions[k].Lon - t->Lon, k * c.driftNmPerFiveMinutes * nmOfLongitude, 1e-5);
            EXPECT_NEAR(t->Predictions[k].Time, 10 + k * 5 / 60.0, 1e-5);
        }
    }
}

TEST(AisServiceRoad, SampleLogFillsTheTable)
{
    ConfigRecord config;
    config.StreamDataAvailable = 0;
    AisService service(config);
    service.setClock([] { return at(14, 9, 0); }, [] { return int64_t(0); });
    QFile log(QStringLiteral(CORVANE_SOURCE_DIR "/data/Logs/Sample Passage.nmea"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    while (!log.atEnd()) {
        const QByteArray line = log.readLine();
        if (line.startsWith('!'))
            service.receiveSentence(std::string_view(line.constData(), static_cast<size_t>(line.size())));
    }
    ASSERT_EQ(service.table.count(), 5);
    QStringList names;
    for (int i = 1; i <= service.table.count(); ++i)
        names << service.AISTargets()[static_cast<size_t>(i)].VesselName;
    names.sort();
    EXPECT_EQ(names, (QStringList{"COTE DES DUNES", "MAAS TRADER", "NORDIC BREEZE", "NORTHERN SPIRIT", "SEA SWALLOW"}));
    const AISTarget* swallow = service.table.at(service.table.indexOf(235098765));
    ASSERT_TRUE(swallow);
    EXPECT_EQ(swallow->MessageType, 18);
    EXPECT_EQ(swallow->CallSign, "MXYZ9");
    EXPECT_EQ(swallow->Dimensions, "11 x 4");

    // CPA for every target, then the seam clears the table.
    service.CalculateTargetsCPA(51.1f, 1.35f, {6.0f, 114.0f});
    for (int i = 1; i <= service.table.count(); ++i) {
        const AISTarget& t = service.AISTargets()[static_cast<size_t>(i)];
        EXPECT_TRUE(t.CPA >= 0 || t.CPA == -12) << i;
    }
    service.ClearTargets();
    EXPECT_EQ(service.table.count(), 0);
    EXPECT_EQ(service.AISTargets().size(), 1u);
}

TEST(AisServiceRoad, MismatchedPartsNeverMixTwoShips)
{
    ConfigRecord config;
    AisService service(config);
    int64_t clock = 0;
    service.setClock([] { return at(14, 9, 0); }, [&clock] { return clock; });
    service.table.UpdateAISTargetPosition(report(351759000, 50, 1, 0, 0), nowAt(14, 9, 0), 0);
    instruments::AisSentence first;
    first.fragmentCount = 2;
    first.fragmentNumber = 1;
    first.sequenceId = QStringLiteral("3");
    first.channel = QStringLiteral("B");
    first.payload = QStringLiteral("55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8");
    instruments::AisSentence second = first;
    second.fragmentNumber = 2;
    second.payload = QStringLiteral("88888888880");
    second.fillBits = 2;
    // The second part on the other channel belongs to another message.
    service.AisSentenceReceived(first);
    second.channel = QStringLiteral("A");
    service.AisSentenceReceived(second);
    EXPECT_EQ(service.table.AISTargets[1].VesselName, " ");
    // Its own second part, too late.
    second.channel = QStringLiteral("B");
    service.AisSentenceReceived(first);
    clock += AisFragmentAssembler::kExpiryMs + 1;
    service.AisSentenceReceived(second);
    EXPECT_EQ(service.table.AISTargets[1].VesselName, " ");
    // In time.
    service.AisSentenceReceived(first);
    service.AisSentenceReceived(second);
    EXPECT_EQ(service.table.AISTargets[1].VesselName, "EVER DIADEM");
}
