/*
 * Checks how the benchmark program reads numbers from its command line, first through the parsing
 * functions and then through the built program. Each parser takes the text, the argument's name
 * and inclusive limits, and returns an optional, filling the caller's error string when it
 * refuses. The first two tests call the parsers directly with fixed limits. The last starts the
 * program as a child process, where a limit can also depend on other arguments, such as the days
 * left until the end of 2099. There exit code 2 means a refused argument, 1 a record the file
 * lacks and 0 a finished run.
 */
#include "bench_args.h"
#include "support/test_support.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

using namespace corvane;

TEST(BenchArgs, WholeNumbersAreReadWholeAndInRange)
{
    struct Case { const char* text; bool ok; long long value; };
    // The limits are 1 and 366, so 0 and 367 test both edges. "0x10" would be 16 and "12.0" would
    // be 12, both in range, so they are refused for their form; so are spaces on either side.
    const Case cases[] = {
        {"1", true, 1},           {"366", true, 366},      {"+12", true, 12},    {"007", true, 7},
        {"0", false, 0},          {"367", false, 0},       {"-1", false, 0},
        {"2147483647", false, 0}, {"99999999999999999999999", false, 0},   // beyond long long
        {"", false, 0},           {"12abc", false, 0},     {" 12", false, 0}, {"12 ", false, 0},
        {"1e3", false, 0},        {"12.0", false, 0},      {"0x10", false, 0}, {"nan", false, 0},
        {"-", false, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto v = bench::wholeArg(c.text, "DAYS", 1, 366, error);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(*v, c.value) << c.text;
            EXPECT_TRUE(error.empty()) << c.text;
        } else {
            // One wording serves malformed, out of range and overflowing text alike, and quotes
            // the text unchanged, so even the space in "12 " shows.
            EXPECT_EQ(error, std::string("DAYS must be a whole number from 1 to 366, not \"") + c.text + "\"");
        }
    }
}

TEST(BenchArgs, RealNumbersAreFiniteDecimalsInRange)
{
    struct Case { const char* text; bool ok; double value; };
    // Both limits, -90 and 90, are themselves accepted. "0x1p3" is 8 in C's hexadecimal notation,
    // which strtod would take, so its refusal is about form, not range. "1e999" is beyond a
    // double, while "1e9" is finite and merely too large.
    const Case cases[] = {
        {"51.12", true, 51.12}, {"-90", true, -90}, {"90", true, 90}, {".5", true, 0.5}, {"5.", true, 5},
        {"1e1", true, 10},      {"-2.5E+1", true, -25},
        {"90.0001", false, 0},  {"-91", false, 0},  {"1e9", false, 0}, {"1e999", false, 0},
        {"nan", false, 0},      {"NaN", false, 0},  {"inf", false, 0}, {"-infinity", false, 0},
        {"0x1p3", false, 0},    {"", false, 0},     {"51,12", false, 0}, {"5e", false, 0}, {".", false, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto v = bench::realArg(c.text, "LAT", -90, 90, error);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        } else {
            EXPECT_EQ(error, std::string("LAT must be a finite number from -90 to 90, not \"") + c.text + "\"");
        }
    }
}

// corvane-bench itself: a refused argument ends it at once with the argument's name, exit code 2
// and nothing printed on standard output; nothing is computed or allocated from it.
TEST(BenchArgs, TheBenchmarkRefusesArgumentsOutOfRange)
{
    const QString ts = test::builtAppFolder() + QStringLiteral("/TS/");
    const QString ports = ts + QStringLiteral("UK.hc");
    const QString area = ts + QStringLiteral("Sample Chart.l25");
    // The text is looked for anywhere in standard error. Where it ends in a comma it pins the
    // whole upper limit: "from 1 to 1," does not match "from 1 to 10,".
    struct Case { QStringList args; const char* says; };
    // Some rows fail only in combination. Day 365 is the last of 2099, so DAYS may be at most 1
    // there, and 48 hours of streams from it overrun the year. The years 1901 to 2099 hold 72684
    // days, so 72683 passes as a day count and is refused only once multiplied by the number of
    // ports.
    const Case cases[] = {
        {{"tides", ports, "76", "2026", "1", "2147483647"}, "DAYS must be a whole number from 1 to "},
        {{"tides", ports, "76", "2026", "1", "0"}, "DAYS must be a whole number"},
        {{"tides", ports, "76", "2099", "365", "2"}, "DAYS must be a whole number from 1 to 1,"},
        {{"tides", ports, "76", "2026", "367", "1"}, "FIRSTDAY must be a whole number from 1 to 365,"},
        {{"tides", ports, "76", "9999", "1", "1"}, "YEAR must be a whole number from 1901 to 2099,"},
        {{"tides", ports, "-3", "2026", "1", "1"}, "RECORD must be a whole number"},
        {{"tides", ports, "0", "1901", "1", "72683"}, "DAYS times the ports predicted must be from 1 to 1000000"},
        {{"streams", area, "2026", "1", "51", "1.3", "1e9", "10"}, "HOURS must be a finite number from 0 to 8784,"},
        {{"streams", area, "2026", "1", "nan", "1.3", "24", "10"}, "LAT must be a finite number"},
        {{"streams", area, "2026", "1", "51", "inf", "24", "10"}, "LON must be a finite number"},
        {{"streams", area, "2026", "1", "51", "1.3", "nan", "10"}, "HOURS must be a finite number"},
        {{"streams", area, "2026", "1", "95", "1.3", "24", "10"}, "LAT must be a finite number from -90 to 90,"},
        {{"streams", area, "2026", "1", "51", "1.3", "24", "0"}, "STEPMIN must be a whole number from 1 to 1440,"},
        {{"streams", area, "2026", "0", "51", "1.3", "24", "10"}, "DAY must be a whole number from 1 to 365,"},
        {{"streams", area, "2099", "365", "51", "1.3", "48", "10"}, "run past the end of 2099"},
    };
    for (const Case& c : cases) {
        QProcess p;
        p.start(QStringLiteral(CORVANE_BENCH_PROGRAM), c.args);
        // This is also false when the program cannot be started, so the test stops here rather
        // than read results of a run that never happened.
        ASSERT_TRUE(p.waitForFinished(60000)) << c.args.join(' ').toStdString();
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.args.join(' ').toStdString();
        EXPECT_EQ(p.exitCode(), 2) << c.args.join(' ').toStdString() << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.says))) << c.args.join(' ').toStdString() << ": "
                                                               << err.toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty()) << c.args.join(' ').toStdString();
    }

    // A port number the file does not hold is named as such, apart from the day count.
    QProcess p;
    // 30000 passes the argument check, and only the look into the ports file fails, hence exit
    // code 1 instead of 2.
    p.start(QStringLiteral(CORVANE_BENCH_PROGRAM), {"tides", ports, "30000", "2026", "1", "2"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).startsWith("record 30000 is not in "));

    // Arguments in range still run: two days of Dover.
    p.start(QStringLiteral(CORVANE_BENCH_PROGRAM), {"tides", ports, "76", "2026", "1", "2"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Empty parts are dropped so that the newline ending the output does not make the last line an
    // empty one.
    const QStringList lines = QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith("2026-01-01 ")) << lines.first().toStdString();
    EXPECT_TRUE(lines.last().startsWith("# 2 days in ")) << lines.last().toStdString();
}
