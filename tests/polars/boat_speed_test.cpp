// The boat speed lookup over the fixture database: the bilinear interpolation of the polar,
// the closest sailing angle, empty cells, and the user's locale.
#include "polar_test_db.h"
#include "polars/boat_speed.h"
#include "polars/polar_service.h"
#include "support/test_support.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace corvane;

namespace {

constexpr float kClosest = 40.0f;

class BoatSpeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Polars.db"));
        QString error;
        ASSERT_TRUE(test::makeEdgePolarDb(path, &error)) << error.toStdString();
        ASSERT_EQ(polars.LoadSetUps(path).size(), 5);
        ASSERT_TRUE(polars.SelectStoredSetUp(0)); // "Synth"
    }
    void TearDown() override { QLocale::setDefault(oldLocale); }

    void selectEdges() { ASSERT_EQ(polars.SelectSetUp(1), QString()); }

    QTemporaryDir dir;
    QString path;
    PolarService polars;
    QLocale oldLocale;
};

// Heading 0 and the wind from `angle`: the wind angle off the bow is `angle`.
struct LookupCase {
    float angle, knots, speed;
    const char* why;
};

TEST_F(BoatSpeedTest, InterpolatesThePolarFromTheClosestSailingAngleOn)
{
    const LookupCase cases[] = {
        {45, 12, 4.62f, "a row and a column of the table"},
        {45, 4, 4.54f, "an even wind reads its own column"},
        {45, 5, 4.55f, "halfway between the 4 and 6 kn columns"},
        {45, 1, 4.51f, "halfway between the 0 and 2 kn columns"},
        {45, 0, 4.50f, "the 0 kn column"},
        {45, 29, 4.79f, "between the 28 and 30 kn columns"},
        {45, 30, 4.80f, "the 30 kn column"},
        {45, 35, 4.80f, "above 30 kn the 30 kn column"},
        {47.5f, 12, 4.87f, "halfway between the 45 and 50 degree rows"},
        {40, 12, 4.12f, "at the closest sailing angle the polar itself"},
        {160, 13, 16.13f, "both halves at once"},
        {177.5f, 12, 17.62f, "from 175 degrees on the 175 degree row"},
        {180, 12, 17.62f, "dead downwind the 175 degree row"},
    };
    for (const LookupCase& c : cases) {
        const BoatSpeedEstimate e = polars.CalcRouteElement(c.knots, c.angle, 0, kClosest);
        ASSERT_TRUE(e.ok()) << c.why << ": " << e.error.toStdString();
        EXPECT_NEAR(e.speed, c.speed, 1e-4) << c.why;
        EXPECT_EQ(polars.PolarLookupError(), 0);
    }
}

TEST_F(BoatSpeedTest, SpeedTextHasOneDecimal)
{
    struct Case {
        float angle, knots;
        const char* text;
    };
    for (const Case& c : {Case{45, 12, "4.6"}, Case{180, 12, "17.6"}, Case{45, 0, "4.5"}, Case{47.5f, 12, "4.9"}})
        EXPECT_EQ(polars.CalcRouteElement(c.knots, c.angle, 0, kClosest).speedText(), QString::fromLatin1(c.text));
}

TEST_F(BoatSpeedTest, BelowTheClosestSailingAngleFallsToNothingHeadToWind)
{
    // The polar speed at 40 degrees and 12 kn is 4.12; closer to the wind the speed falls in a
    // straight line to nothing head to wind, never below 0.5 kn.
    const LookupCase cases[] = {
        {39.9f, 12, 4.12f * 39.9f / 40, "no jump just below the angle"},
        {35, 12, 3.605f, "slower than the polar at 40 degrees, not faster"},
        {30, 12, 3.09f, "even where the table has a row"},
        {20, 12, 2.06f, "half the angle, half the speed"},
        {2, 12, 0.5f, "the least speed"},
        {0, 12, 0.5f, "head to wind"},
        {35, 5, 4.05f * 35 / 40, "the wind bands interpolate here too"},
    };
    for (const LookupCase& c : cases) {
        const BoatSpeedEstimate e = polars.CalcRouteElement(c.knots, c.angle, 0, kClosest);
        ASSERT_TRUE(e.ok()) << c.why << ": " << e.error.toStdString();
        EXPECT_NEAR(e.speed, c.speed, 1e-4) << c.why;
        EXPECT_LE(e.speed, 4.12f + 1e-5f) << c.why;
    }
}

TEST_F(BoatSpeedTest, ClosestSailingAngleOutsideTheTable)
{
    struct Case {
        float closest, angle, speed;
    };
    const Case cases[] = {
        {0, 20, 3.12f * 20 / 30},  // the polar has no row below 30 degrees: 30 counts
        {std::numeric_limits<float>::quiet_NaN(), 20, 2.06f}, // the default, 40
        {200, 90, 17.62f * 90 / 180}, // at most 180, read on the 175 degree row
    };
    for (const Case& c : cases) {
        const BoatSpeedEstimate e = polars.CalcRouteElement(12, c.angle, 0, c.closest);
        ASSERT_TRUE(e.ok()) << e.error.toStdString();
        EXPECT_NEAR(e.speed, c.speed, 1e-4) << c.closest;
    }
}

TEST_F(BoatSpeedTest, BelowTheClosestSailingAngleTheClosestAnglesSpeedScaled)
{
    // The polar's rows below the closest sailing angle are angles the boat is set not to sail:
    // they play no part, even where they are slower than the line (the 35 degree row at 12 kn is
    // made 2.0; the line gives 3.605 there). In no wind (the 0 kn column made 0 on the closest
    // angle's row) the boat makes no way on any heading: the least speed is never above the speed
    // at the closest sailing angle.
    {
        test::PolarDbWriter w(path);
        ASSERT_TRUE(w.ok());
        ASSERT_TRUE(w.exec(QStringLiteral("UPDATE Synth SET %1 = 0 WHERE %2 = 40")
                               .arg(PolarWindField(0), QString::fromLatin1(kWindAngleField))));
    }
    ASSERT_EQ(polars.LoadSetUps(path).size(), 5);
    ASSERT_TRUE(polars.SelectStoredSetUp(0));
    ASSERT_EQ(polars.ChangeCellByAngle(35, 12, 2.0f), QString());
    const LookupCase cases[] = {
        {35, 12, 4.12f * 35 / 40, "not the slower 35 degree row"},
        {31, 12, 4.12f * 31 / 40, "not between the 30 and 35 degree rows"},
        {37.5f, 12, 4.12f * 37.5f / 40, "not between the 35 and 40 degree rows"},
        {30, 12, 4.12f * 30 / 40, "the table's first row"},
        {29, 12, 4.12f * 29 / 40, "no jump where the table ends"},
        {3, 12, 0.5f, "the least speed"},
        {35, 0, 0.0f, "no wind, no way"},
        {3, 0, 0.0f, "no wind, no way, head to wind"},
        {40, 0, 0.0f, "no wind at the closest sailing angle"},
    };
    for (const LookupCase& c : cases) {
        const BoatSpeedEstimate e = polars.CalcRouteElement(c.knots, c.angle, 0, kClosest);
        ASSERT_TRUE(e.ok()) << c.why << ": " << e.error.toStdString();
        EXPECT_NEAR(e.speed, c.speed, 1e-4) << c.why;
    }
}

TEST_F(BoatSpeedTest, LeastSpeedNeverAboveThePolar)
{
    ASSERT_EQ(polars.ChangeCellByAngle(40, 12, 0.3f), QString());
    BoatSpeedEstimate e = polars.CalcRouteElement(12, 40, 0, kClosest);
    EXPECT_NEAR(e.speed, 0.3f, 1e-6) << "at the closest sailing angle the least speed does not apply";
    e = polars.CalcRouteElement(12, 10, 0, kClosest);
    EXPECT_NEAR(e.speed, 0.3f, 1e-6) << "below it the least speed is not faster than the polar";
}

TEST_F(BoatSpeedTest, TackSideAndDirectionsOutsideACircle)
{
    struct Case {
        float heading, wind;
        int16_t side;
        float angle;
    };
    const Case cases[] = {
        {0, 45, 2, 45},  {200, 10, 2, 170}, {200, 80, 1, 120}, {300, 100, 2, 160}, {300, 130, 1, 170},
        {0, 180, 2, 180}, {180, 0, 1, 180},  {70, 70, 1, 0},
        {-60, 100, 2, 160}, {660, 460, 2, 160}, {300, -260, 2, 160}, // 300 / 100 written another way
    };
    for (const Case& c : cases) {
        QString speed;
        int16_t side = 0;
        EXPECT_EQ(polars.CalcRouteElement(12, c.wind, c.heading, kClosest, speed, side), QString());
        EXPECT_EQ(side, c.side) << c.heading << " / " << c.wind;
        EXPECT_FLOAT_EQ(polars.CalcRouteElement(12, c.wind, c.heading, kClosest).windAngle, c.angle);
    }
}

TEST_F(BoatSpeedTest, RowsFoundByAngleWhereverTheyStand)
{
    selectEdges();
    const BoatSpeedEstimate e = polars.CalcRouteElement(12, 62.5f, 0, kClosest);
    ASSERT_TRUE(e.ok()) << e.error.toStdString();
    EXPECT_NEAR(e.speed, 6.37f, 1e-4);
    EXPECT_EQ(polars.PolarRowIndex(), 8);
    EXPECT_EQ(polars.NextPolarRowIndex(), 7);
}

TEST_F(BoatSpeedTest, EmptyCellsAndTextCells)
{
    selectEdges();
    // 90 degrees: wind14kn is empty. At 16 kn its weight is 0, so it is not read.
    BoatSpeedEstimate e = polars.CalcRouteElement(16, 90, 0, kClosest);
    ASSERT_TRUE(e.ok()) << e.error.toStdString();
    EXPECT_NEAR(e.speed, 9.16f, 1e-4);

    QString speed = QStringLiteral("7.0");
    int16_t side = 0;
    EXPECT_EQ(polars.CalcRouteElement(15, 90, 0, kClosest, speed, side), QString::fromLatin1(kPolarCellErrorMessage));
    EXPECT_EQ(speed, QStringLiteral("7.0")) << "the speed keeps what it held";
    EXPECT_EQ(side, 2) << "the side is known before any cell is read";
    EXPECT_EQ(polars.PolarLookupError(), 1);

}

TEST_F(BoatSpeedTest, CellsThatAreNoBoatSpeedFailTheLookup)
{
    selectEdges();
    // Each damaged cell sits in a column the lookup reads with weight; it is no value, never a
    // speed of its own leading number, 0 or not-a-number.
    const LookupCase damaged[] = {
        {45, 10, 0, "\"6.5kn\""},
        {55, 10, 0, "\"6,5\""},
        {50, 10, 0, "letters only"},
        {100, 20, 0, "1e308 stored as a number"},
        {105, 19.5f, 0, "\"-3\" in the upper column"},
        {111.25f, 20, 0, "\"fast\" in the row a quarter below"},
        {116.25f, 21.5f, 0, "\"7,5\" in the lower column and row"},
    };
    for (const LookupCase& c : damaged) {
        QString speed = QStringLiteral("kept");
        int16_t side = 0;
        EXPECT_EQ(polars.CalcRouteElement(c.knots, c.angle, 0, kClosest, speed, side),
                  QString::fromLatin1(kPolarCellErrorMessage))
            << c.why;
        EXPECT_EQ(speed, QStringLiteral("kept")) << c.why;
        EXPECT_EQ(polars.PolarLookupError(), 1) << c.why;
    }
    // The good cells beside them still give their speeds.
    const BoatSpeedEstimate e = polars.CalcRouteElement(20, 120, 0, kClosest);
    ASSERT_TRUE(e.ok()) << e.error.toStdString();
    EXPECT_NEAR(e.speed, 12.2f, 1e-5);
}

TEST_F(BoatSpeedTest, InterpolatesFromTheNearEndOfEachBracket)
{
    // Columns and rows with unequal steps: at 45 degrees 12 kn gives 4.0 and 14 kn 6.0; at 50
    // degrees 12 kn gives 5.0 and 14 kn 9.0. A point a quarter of the way from 12 to 14 kn (and
    // from 45 to 50 degrees) lies a quarter from the near end; taken from the far end it would
    // be three quarters along.
    ASSERT_EQ(polars.ChangeCellByAngle(45, 12, 4.0f), QString());
    ASSERT_EQ(polars.ChangeCellByAngle(45, 14, 6.0f), QString());
    ASSERT_EQ(polars.ChangeCellByAngle(50, 12, 5.0f), QString());
    ASSERT_EQ(polars.ChangeCellByAngle(50, 14, 9.0f), QString());
    const LookupCase cases[] = {
        {45, 12.5f, 4.5f, "12.5 kn: a quarter from the 12 kn column"},
        {45, 13.5f, 5.5f, "13.5 kn: three quarters"},
        {46.25f, 12, 4.25f, "46.25 degrees: a quarter from the 45 degree row"},
        {46.25f, 12.5f, 4.25f + (6.0f + 0.25f * 3.0f - 4.25f) * 0.25f, "a quarter along both"},
        {48.75f, 13.5f, 4.75f + (6.0f + 0.75f * 3.0f - 4.75f) * 0.75f, "three quarters along both"},
    };
    for (const LookupCase& c : cases) {
        const BoatSpeedEstimate e = polars.CalcRouteElement(c.knots, c.angle, 0, kClosest);
        ASSERT_TRUE(e.ok()) << c.why << ": " << e.error.toStdString();
        EXPECT_NEAR(e.speed, c.speed, 1e-4) << c.why;
    }
}

TEST_F(BoatSpeedTest, RefusedInputs)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float knots, wind, heading;
        bool sideSet;
    };
    for (const Case& c : {Case{-1, 45, 0, true}, Case{nan, 45, 0, true}, Case{12, nan, 0, false},
                          Case{12, 45, std::numeric_limits<float>::infinity(), false}}) {
        const BoatSpeedEstimate e = polars.CalcRouteElement(c.knots, c.wind, c.heading, kClosest);
        EXPECT_FALSE(e.ok()) << c.knots << " " << c.wind << " " << c.heading;
        EXPECT_EQ(e.sideSet, c.sideSet);
    }

    PolarService none;
    EXPECT_EQ(none.CalcRouteElement(12, 45, 0, kClosest).error, QStringLiteral("Select a set up"));
    EXPECT_FALSE(none.CalcRouteElement(12, 45, 0, kClosest).sideSet);
}

TEST_F(BoatSpeedTest, CommaDecimalLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    BoatSpeedEstimate e = polars.CalcRouteElement(12, 45, 0, kClosest);
    ASSERT_TRUE(e.ok()) << e.error.toStdString();
    EXPECT_NEAR(e.speed, 4.62f, 1e-4) << "cells read with \".\" whatever the locale";
    EXPECT_EQ(e.speedText(), QStringLiteral("4,6")) << "the text shown follows the locale";
    e = polars.CalcRouteElement(1, 47.5f, 0, kClosest);
    EXPECT_NEAR(e.speed, 4.76f, 1e-4);

    selectEdges();
    e = polars.CalcRouteElement(10, 55, 0, kClosest);
    EXPECT_EQ(e.error, QString::fromLatin1(kPolarCellErrorMessage))
        << "a comma in a cell is never a decimal point, not even where the user writes one";
}

TEST_F(BoatSpeedTest, SingleCellRead)
{
    struct Case {
        int16_t entry, entryAfter;
        float knots;
        const char* text;
    };
    const Case cases[] = {
        {4, 4, 12, "4.6"},    // 45 degrees, 12 kn reads the wind10kn column
        {31, 30, 12, "17.6"}, // capped at the 175 degree record in the caller's variable
        {0, 0, 0, "3"},       // 0 reads the first record; Wind0kn
        {1, 1, 40, "3.3"},    // above 30 kn: Wind30kn
    };
    for (const Case& c : cases) {
        int16_t entry = c.entry;
        QString out;
        EXPECT_EQ(polars.BoatSpeedFromWindEntryAndSpeed(entry, c.knots, out), QString());
        EXPECT_EQ(entry, c.entryAfter);
        EXPECT_EQ(out, QString::fromLatin1(c.text));
        EXPECT_EQ(polars.PolarLookupError(), 0);
    }
    selectEdges();
    int16_t entry = 13;
    QString out = QStringLiteral("kept");
    EXPECT_EQ(polars.BoatSpeedFromWindEntryAndSpeed(entry, 15, out), QString::fromLatin1(kPolarCellErrorMessage));
    EXPECT_EQ(out, QStringLiteral("kept"));
    EXPECT_EQ(polars.PolarLookupError(), 1);
}

TEST(ShippedPolarLookup, EverySetUpGivesASpeedEverywhere)
{
    PolarService polars;
    const QStringList setUps = polars.LoadSetUps(test::builtAppFolder() + QStringLiteral("/Polars.db"));
    ASSERT_EQ(setUps.size(), 3);
    for (int s = 0; s < setUps.size(); ++s) {
        ASSERT_EQ(polars.SelectSetUp(s), QString());
        for (int angle = 0; angle <= 180; angle += 5) {
            for (int knots = 0; knots <= 30; knots += 2) {
                const BoatSpeedEstimate e = polars.CalcRouteElement(float(knots), float(angle), 0, kClosest);
                ASSERT_TRUE(e.ok()) << setUps[s].toStdString() << " " << angle << " " << knots;
                EXPECT_GE(e.speed, 0.0f);
                EXPECT_LE(e.speed, 8.2f);
            }
        }
    }
}

} // namespace
