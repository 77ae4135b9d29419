// A month of a reference port's high and low waters, predicted on the side: the same answer
// as the tide window's own day prediction, without touching the settings or its day.
#include "streams/port_month_tides.h"

#include "foundation/config.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "support/test_support.h"
#include "tides/height_prediction.h"
#include "tides/high_low.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class PortMonthTidesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Config;
        Config = defaultConfig(appFolder(), documentsFolder());
        Config.PCClockSummerTime = 0;
        ProgramYear = 2026;
    }
    void TearDown() override { Config = saved; }
    test::TempFolders folders{true};
    ConfigRecord saved;
};

TEST_F(PortMonthTidesTest, EveryDayAgreesWithTheTideWindowsPredictionAndLeavesItAlone)
{
    // The tide window's state before: a day and a table of its own.
    DayCurve[2][10] = 1.25;
    HighLowTable[1] = {3.5f, 4.5f};
    DayRange = 7.0f;
    const int16_t homePort = Config.HomePortIndex;
    const QString portsFile = Config.PortsFileName;

    // June 2026 of record 76 of the sample area's ports file (Dover).
    const PortMonthTides month = predictPortMonthTides(QStringLiteral("UK.hc"), 76, 2026, 6, false);
    EXPECT_TRUE(month.error.isEmpty()) << month.error.toStdString();
    ASSERT_EQ(month.days.size(), 30u);
    EXPECT_EQ(month.days.front().dayOfYear, 152);
    EXPECT_EQ(month.days.back().dayOfYear, 181);

    EXPECT_EQ(DayCurve[2][10], 1.25);
    EXPECT_EQ(HighLowTable[1].Time, 3.5f);
    EXPECT_EQ(DayRange, 7.0f);
    EXPECT_EQ(Config.HomePortIndex, homePort);
    EXPECT_EQ(Config.PortsFileName, portsFile);

    // Days checked against the program-wide prediction of the same port.
    Config.HomePortIndex = 76;
    Config.PortsFileName = QStringLiteral("UK.hc");
    for (int m : {1, 15, 30}) {
        const PortDayTides& day = month.days[static_cast<size_t>(m - 1)];
        SCOPED_TRACE(m);
        int16_t port = 0, d = day.dayOfYear, counter = 0;
        ASSERT_TRUE(PredictDayCurve(port, d, counter));
        int16_t points = 0, count = 0;
        FindHighsAndLows(points, count);
        ASSERT_EQ(static_cast<int>(day.events.size()), count);
        for (int k = 1; k <= count; ++k) {
            EXPECT_EQ(day.events[static_cast<size_t>(k - 1)].Time, HighLowTable[k].Time);
            EXPECT_EQ(day.events[static_cast<size_t>(k - 1)].Height, HighLowTable[k].Height);
        }
        EXPECT_EQ(day.range, DayRange);
    }
    // 1 June 2026: Dover's second event is the high water of about 11:30.
    EXPECT_NEAR(month.days[0].events[1].Time, 11.5, 0.2);
}

TEST_F(PortMonthTidesTest, SummerTimeMovesTheEventsAnHourLater)
{
    const PortMonthTides winter = predictPortMonthTides(QStringLiteral("UK.hc"), 76, 2026, 6, false);
    const PortMonthTides summer = predictPortMonthTides(QStringLiteral("UK.hc"), 76, 2026, 6, true);
    ASSERT_FALSE(winter.days.empty());
    ASSERT_FALSE(summer.days.empty());
    const HighLowEvent& w = winter.days[0].events[1];
    bool found = false;
    for (const HighLowEvent& s : summer.days[0].events)
        found = found || (std::abs(s.Time - (w.Time + 1.0f)) < 0.01f && s.Height == w.Height);
    EXPECT_TRUE(found);
}

TEST_F(PortMonthTidesTest, APortThatCannotBeReadGivesNoDaysAndTheReason)
{
    struct Case {
        const char* file;
        int port;
        const char* reason;
    };
    const Case cases[] = {
        {"UK.hc", 0, "is not in"},
        {"UK.hc", 5000, "is not in"},
        {"Missing.hc", 1, "File not found"},
        {"../UK.hc", 1, "Bad ports file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.port);
        const PortMonthTides month = predictPortMonthTides(QString::fromLatin1(c.file), c.port, 2026, 2, false);
        EXPECT_TRUE(month.days.empty());
        EXPECT_TRUE(month.error.contains(QLatin1String(c.reason))) << month.error.toStdString();
    }
    EXPECT_TRUE(predictPortMonthTides(QStringLiteral("UK.hc"), 76, 2026, 13, false).days.empty());
}

} // namespace
} // namespace corvane
