// The whole chain on the sample sea area: the shipped diamonds and reference ports, the tide
// prediction of the reference ports and the stream service.
#include "service_fixture.h"
#include "streams/stream_results.h"

#include <QFile>

using namespace corvane;

namespace {

class SampleArea : public corvane::test::StreamServiceFixture {
protected:
    void SetUp() override
    {
        StreamServiceFixture::SetUp();
        // The fixture's own reference ports give way to the shipped ones.
        QFile::remove(folders.app() + QStringLiteral("/Refports.hc"));
        ASSERT_TRUE(QFile::copy(test::builtAppFolder() + QStringLiteral("/Refports.hc"),
                                folders.app() + QStringLiteral("/Refports.hc")));
        Config.TidalAreaName = QStringLiteral("Sample Chart");
        FindRefPorts();
        InitialiseTides(100, 2026);
        FillPortTideSummaries(-1, 0.0f);
        LoadDiamonds();
        ASSERT_GT(Diamond.size(), 20u);
    }
};

} // namespace

// A day of streams at three places, compared with the output kept when it was first checked
// (rewrite with CORVANE_UPDATE_GOLDEN=1 after a deliberate change of the prediction or the data).
TEST_F(SampleArea, DayOfStreamsAsKept)
{
    struct Place {
        float lat, lon;
    };
    const Place places[] = {{51.0f, 1.5f}, {51.05f, 1.88f}, {50.83f, 0.85f}};
    QByteArray out = "# day 100 of 2026 (10 April, neaps), hourly; lat lon time rate direction slot label\n";
    for (const Place& p : places) {
        for (int h = 0; h < 24; ++h) {
            float rate = 0, dir = 0;
            int16_t slot = 0;
            QString label;
            CalculateStreamAtPosition(p.lat, p.lon, float(h), 100, 2026, rate, dir, slot, label);
            out += QStringLiteral("%1 %2 %3:00 %4 %5 %6 %7\n")
                       .arg(p.lat, 0, 'f', 2)
                       .arg(p.lon, 0, 'f', 2)
                       .arg(h, 2, 10, QLatin1Char('0'))
                       .arg(double(rate), 0, 'f', 3)
                       .arg(double(dir), 3, 'f', 0, QLatin1Char('0'))
                       .arg(slot)
                       .arg(label)
                       .toLatin1();
        }
    }
    const QString golden = test::testDataFolder() + QStringLiteral("/streams/sample_area_day.txt");
    if (qEnvironmentVariableIsSet("CORVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(test::writeFile(golden, out));
    }
    EXPECT_EQ(out, test::readFile(golden));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// The sample diamonds' stream runs north-east up the strait from about an hour and a half before
// high water Dover to four and a half hours after it, and south-west for the rest of the tide.
TEST_F(SampleArea, FloodAndEbbFollowHighWaterDover)
{
    // 10 April 2026 is at neaps (last quarter on the 10th), 19 April at springs (new moon on the 17th).
    for (int16_t day : {int16_t(100), int16_t(109)}) {
        float strongest = 0;
        for (float h = 0; h < 24; h += 0.25f) {
            float rate = 0, dir = 0;
            int16_t slot = 0;
            QString label;
            CalculateStreamAtPosition(51.05f, 1.45f, h, day, 2026, rate, dir, slot, label); // mid-strait
            SCOPED_TRACE(testing::Message() << "day " << day << " hours " << h << " slot " << slot);
            EXPECT_EQ(label, QStringLiteral("9999, 12"));
            if (slot >= -1 && slot <= 3) {
                EXPECT_TRUE(dir > 0 && dir < 90) << dir;
            }
            if (slot == 6 || slot <= -3) {
                EXPECT_TRUE(dir > 180 && dir < 270) << dir;
            }
            EXPECT_LE(rate, 3.0f);
            strongest = std::max(strongest, rate);
        }
        if (day == 100) {
            EXPECT_LT(strongest, 1.7f); // the neap rates: at most 1.6 knots
        } else {
            EXPECT_GT(strongest, 2.4f); // towards the spring rates: up to 3 knots
        }
    }
}

// The hour from high water counts from a high water of the tide, never from a step between two
// days' predictions: 8 June 2026 (standard time), high water Dover near 16:40, a low water near
// 23:50 that the three-day curve's step at midnight once took for a high water. From an hour
// after high water the stream at 51.0 1.3 sets north-east, as at every other flood.
TEST_F(SampleArea, TheHourAfterHighWaterDoverIsCountedFromItsHighWater)
{
    struct Row {
        float hours;
        int slot;
    } rows[] = {{17.0f + 40.0f / 60.0f, 1}, {19.5f, 3}, {22.0f + 50.0f / 60.0f, 6}};
    Config.PCClockSummerTime = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hours);
        float rate = 0, dir = 0;
        int16_t slot = 0;
        QString label;
        ASSERT_TRUE(CalculateStreamAtPosition(51.0f, 1.3f, row.hours, 159, 2026, rate, dir, slot, label));
        EXPECT_EQ(slot, row.slot);
        if (row.slot <= 3) {
            EXPECT_TRUE(dir > 0 && dir < 90) << dir;
        }
    }
}
