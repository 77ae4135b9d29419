// The program-wide forms of the routines: settings and clock in, shared tables out.
#include "tides/height_prediction.h"
#include "tides/high_low.h"
#include "tides/ports_list.h"
#include "tides/reference_ports.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

namespace corvane {
namespace {

// Checks the routines that take their input from program-wide settings and leave their results in
// shared tables. The fixture points the settings at temporary folders, fixes the year and collects
// messages. The tables outlive a single test, so some tests plant old values to prove they are
// cleared, and those that load reference ports reset the port numbers afterwards. Order matters:
// the day curve is predicted before its highs and lows are searched, and the reference tides are
// set up before a day is taken from them.
class TideWrappers : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        Config = defaultConfig(appFolder(), documentsFolder());
        // A fixed year keeps the results independent of the clock: day 152 of 2026 is 1 June.
        ProgramYear = 2026;
    }
    void TearDown() override { setMessageHandler(previous); }
    QString ts(const QString& name) const { return QDir(folders.app()).filePath(QStringLiteral("TS/") + name); }
    test::TempFolders folders{true};
    MessageHandler previous;
    QStringList messages;
};

TEST_F(TideWrappers, DayCurveOfTheHomePort)
{
    // An old entry is planted so that the zero expected below shows the prediction cleared the
    // table.
    HighLowTable[3] = {1.0f, 1.0f};
    int16_t port = 0, day = 152, counter = 0;
    QString error;
    ASSERT_TRUE(PredictDayCurve(port, day, counter, &error)) << qPrintable(error);
    // The port went in as 0 and comes back as the home port from the settings.
    EXPECT_EQ(port, 76);
    EXPECT_EQ(counter, 301);
    EXPECT_EQ(DayCurvePointCount, 147);
    EXPECT_EQ(HighLowTable[3].Height, 0.0f);
    EXPECT_GT(TideMeanLevel, 3.0f);
    int16_t points = 0, count = 0;
    FindHighsAndLows(points, count);
    EXPECT_GE(count, 3);
    EXPECT_GT(DayRange, 4.0f);
    // Times are in decimal hours, so 11.5 is 11:30 and the tolerance of 0.2 is 12 minutes.
    EXPECT_NEAR(HighLowTable[2].Time, 11.5, 0.2); // 1 June 2026, Dover high water about 11:30
}

TEST_F(TideWrappers, HomePortOutsideTheFileIsRefused)
{
    struct Case {
        int16_t index;
        const char* file;
    };
    // Past the end, zero, negative, no such file, and a file that exists but lies outside the
    // ports folder.
    const Case cases[] = {{500, "UK.hc"}, {0, "UK.hc"}, {-3, "UK.hc"}, {1, "Missing.hc"}, {1, "../Refports.hc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.file);
        Config.HomePortIndex = c.index;
        Config.PortsFileName = QString::fromLatin1(c.file);
        DayCurve[2][10] = 5.0;
        int16_t port = 0, day = 10, counter = 0;
        QString error;
        EXPECT_FALSE(PredictDayCurve(port, day, counter, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(port, c.index);
        // A refused port must not leave the previous curve behind, where it could pass for a new
        // prediction.
        EXPECT_EQ(DayCurve[2][10], 0.0);
    }
}

TEST_F(TideWrappers, ReferenceRowsAreCheckedAgainstTheirTables)
{
    RefPortNumbers = {0, 1};
    ASSERT_TRUE(InitialiseTides(152, 2026));
    int16_t counter = 0;
    EXPECT_TRUE(PredictPortDayHeights(1, 1, 2026, 153, counter));
    EXPECT_EQ(counter, 147);
    EXPECT_EQ(RefPortWorkRows[1].Height[1], RefPortCurves[1].Height[289]);
    // Each refused call changes one of the first two arguments from the accepted 1; none may be
    // used to index the shared tables.
    EXPECT_FALSE(PredictPortDayHeights(2, 1, 2026, 153, counter));
    EXPECT_FALSE(PredictPortDayHeights(1, 500, 2026, 153, counter));
    EXPECT_FALSE(PredictPortDayHeights(-1, 1, 2026, 153, counter));
    RefPortNumbers.assign(1, 0);
}

TEST_F(TideWrappers, WorkingDateWhenDayOrYearIsZero)
{
    ProgramDayOfYear = 200;
    ProgramYear = 2025;
    RefPortNumbers = {0, 1};
    ASSERT_TRUE(InitialiseTides(0, 2026));
    // A zero day brings in the whole working date, so the year becomes 2025 although 2026 was
    // passed.
    EXPECT_EQ(RefTidesDayOfYear, 200);
    EXPECT_EQ(RefTidesYear, 2025);
    RefPortNumbers.assign(1, 0);
}

TEST_F(TideWrappers, PortListOfTheArea)
{
    ASSERT_TRUE(LoadPortsFile());
    const std::vector<PortRecord> ports = readPortFile(ts(QStringLiteral("UK.hc")));
    // Entry 0 is a blank, so a record number is its own index: PortList[76] is ports[75].
    ASSERT_EQ(PortList.size(), ports.size() + 1);
    EXPECT_EQ(PortList[76].Lat, ports[75].Lat);
    EXPECT_EQ(PortList[76].Lon, ports[75].Lon);
    EXPECT_EQ(PortList[0].Lat, 0.0f);

    Config.PortsFileName = QStringLiteral("None.hc");
    // A file that does not exist gives an empty list without a message, while a name leading
    // outside the folder is an error.
    EXPECT_TRUE(LoadPortsFile());
    EXPECT_EQ(PortList.size(), 1u);
    EXPECT_TRUE(messages.isEmpty());

    Config.PortsFileName = QStringLiteral("../x.hc");
    EXPECT_FALSE(LoadPortsFile());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("LoadPortsFile\r\n")));
    EXPECT_EQ(PortList.size(), 1u);

    EXPECT_EQ(homePortRecordFor(76, 152), 76);
    // Anything outside 1 to the number of ports falls back to the first: both 0 and 153 of 152
    // give 1.
    EXPECT_EQ(homePortRecordFor(0, 152), 1);
    EXPECT_EQ(homePortRecordFor(153, 152), 1);
}

// The shipped files were written by the data script, not by this program: reading and writing
// them again must give the same bytes.
TEST_F(TideWrappers, ShippedFilesRoundTripByteForByte)
{
    const QString uk = ts(QStringLiteral("UK.hc"));
    const QString out = QDir(folders.root()).filePath(QStringLiteral("copy.hc"));
    ASSERT_TRUE(writePortFile(out, readPortFile(uk)));
    EXPECT_EQ(test::readFile(out), test::readFile(uk));
    const QString ref = QDir(folders.app()).filePath(QStringLiteral("Refports.hc"));
    ASSERT_TRUE(writeRefPortFile(out, readRefPortFile(ref)));
    EXPECT_EQ(test::readFile(out), test::readFile(ref));
}

} // namespace
} // namespace corvane
