// The tide window's state and commands on the sample sea area (Dover, record 76 of UK.hc).
#include "foundation/config.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "tides/port_file.h"
#include "tides/reference_ports.h"
#include "tidewindow/tide_window_service.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <cmath>

using namespace corvane;

namespace {
// Sets the default locale for one scope. The destructor sets UK English, not the locale found at
// construction, so nested guards would not bring back an outer one.
struct LocaleBackToUk {
    explicit LocaleBackToUk(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleBackToUk() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
};
} // namespace

// Google Test builds a new fixture for each test, so every test starts from its own temporary
// folders and a freshly predicted 5 July 2024 at 09:30, and a changed date or setting does not
// reach the next test.
class TideService : public ::testing::Test {
protected:
    void SetUp() override
    {
        tide.settings = TideWindowService::Settings{}; // UK.hc, Dover, standard time, DD/MM/YYYY
        // A fatal failure in SetUp makes Google Test skip the test's body, so the tests below can
        // rely on a predicted day.
        ASSERT_TRUE(tide.setUp(QDate(2024, 7, 5), 9.5)) << qPrintable(tide.dayError);
    }
    // Members are built in the order they are declared and destroyed in reverse, so the folders
    // stand before the service exists and outlast it. Keep this member first.
    test::TempFolders folders{true};
    TideWindowService tide;
};

TEST_F(TideService, OpensOnThePortAndDay)
{
    EXPECT_EQ(tide.portbox, QStringLiteral("Port    : Dover"));
    EXPECT_EQ(tide.tidedatebox, QStringLiteral("Date   : 5 Jul 2024 (Friday)"));
    EXPECT_EQ(tide.ZoneOffsetHours, 0);
    EXPECT_EQ(tide.DayCurvePointCount, 147);
    ASSERT_GE(tide.HighLows.size(), 3u);
    // The four extra lines are the port, the date, an empty line before the events and an empty
    // line after them.
    EXPECT_EQ(tide.DayTideTextLineCount(), int(tide.HighLows.size()) + 4);
    EXPECT_EQ(tide.DayTideTextLines[1], QStringLiteral("Date : 5/7/2024"));
    EXPECT_TRUE(tide.daystide1.startsWith(QStringLiteral("  Predictions\r\n   (Range ")));
    // Dover, early July: sunrise near 03:50 and sunset near 20:15 UT.
    EXPECT_NEAR(tide.SunriseTime, 3.85, 0.15);
    // The tolerance is in hours: 0.15 is nine minutes either side of 20:15.
    EXPECT_NEAR(tide.SunsetTime, 20.25, 0.15);
    EXPECT_GE(tide.TideGraphTop, 7); // spring-ish range of over six metres
    EXPECT_EQ(tide.PlottedDayCurve, tide.DayCurve);
    EXPECT_TRUE(tide.springNeap.found);
    // The label is empty for hours outside 0 to 14, so a text here also shows that the hours lie
    // in that range.
    EXPECT_FALSE(springsNeapsLabel(tide.SpringNeapHours).isEmpty());
}

// Steps over the ends of years and of February in both directions, checking that date, day of
// year, date box and day text move together.
TEST_F(TideService, DaySteps)
{
    struct Case {
        QDate from;
        bool next;
        QDate to;
        // After a step the date box has two blanks before the year, while setUp writes one ("5 Jul
        // 2024"). The expected texts depend on that difference.
        const char* line;
    } cases[] = {
        {QDate(2027, 12, 31), true, QDate(2028, 1, 1), "Date   : 1 Jan  2028 (Saturday)"},
        {QDate(2029, 1, 1), false, QDate(2028, 12, 31), "Date   : 31 Dec  2028 (Sunday)"},
        {QDate(2026, 1, 1), false, QDate(2025, 12, 31), "Date   : 31 Dec  2025 (Wednesday)"},
        {QDate(2028, 2, 28), true, QDate(2028, 2, 29), "Date   : 29 Feb  2028 (Tuesday)"},
        {QDate(2027, 2, 28), true, QDate(2027, 3, 1), "Date   : 1 Mar  2027 (Monday)"},
    };
    // Both globals are copied before the loop so that the checks after it cover all five steps at
    // once.
    const int16_t programYear = ProgramYear;
    const int16_t refDay = RefTidesDayOfYear;
    for (const Case& c : cases) {
        tide.TideDate = c.from;
        // The service holds the day of the year beside the date, so a case that places the date by
        // hand must place both.
        tide.TideDayOfYear = int16_t(c.from.dayOfYear());
        c.next ? tide.nextDay() : tide.previousDay();
        EXPECT_EQ(tide.TideDate, c.to);
        // Stepping back from 1 Jan 2029 must give 366, as 2028 is a leap year; subtracting from a
        // fixed 365 would fail here.
        EXPECT_EQ(tide.TideDayOfYear, c.to.dayOfYear());
        EXPECT_EQ(tide.tidedatebox, QLatin1String(c.line));
        EXPECT_EQ(tide.DayTideTextLines[1], QStringLiteral("Date : %1/%2/%3").arg(c.to.day()).arg(c.to.month()).arg(c.to.year()));
        EXPECT_TRUE(tide.dayPredicted);
    }
    // The program's working year and the reference ports' day mark are the streams' business.
    EXPECT_EQ(ProgramYear, programYear);
    EXPECT_EQ(RefTidesDayOfYear, refDay);

    // Month-first order: month, day, year with single blanks.
    tide.settings.dateFormatPattern = QStringLiteral("MM/DD/YYYY");
    // The loop left the service on 1 Mar 2027, so the date is set again before the month-first
    // step.
    tide.TideDate = QDate(2024, 7, 5);
    tide.nextDay();
    EXPECT_EQ(tide.tidedatebox, QStringLiteral("Date   : Jul 6 2024 (Saturday)"));
}

// A second service set up directly on 6 July is the reference. Equal curves and texts show that a
// step predicts again rather than only changing the date line.
TEST_F(TideService, AStepPredictsTheNewDay)
{
    TideWindowService other;
    other.settings = tide.settings;
    ASSERT_TRUE(other.setUp(QDate(2024, 7, 6), 9.5));
    tide.nextDay();
    EXPECT_EQ(tide.DayCurve, other.DayCurve);
    EXPECT_EQ(tide.DayTideTextLines, other.DayTideTextLines);
}

// Each failure must leave the same state: no day predicted, no events, a reason in dayError, and
// placeholder texts for both the day and the month.
TEST_F(TideService, APortThatCannotBeReadIsShownAsSuch)
{
    struct Case {
        const char* file;
        int16_t record;
        const char* reason;
    } cases[] = {
        {"../UK.hc", 76, "not a file of the TS folder"},
        {"Missing.hc", 76, "Cannot read the ports file"},
        {"UK.hc", 9999, "is not in the ports file"},
        // one constituent of Dover garbled: not predicted an hour off, but refused and named
        {"Damaged.hc", 76, "Port 76 (Dover) of "},
    };
    // UK.hc with a NaN for Dover's M2 phase (the third float of its constants).
    QByteArray damaged = test::readFile(tidesFolder() + QStringLiteral("/UK.hc"));
    // The replacement below needs the whole of record 76 in the file, so a shorter sample stops
    // the test here.
    ASSERT_GE(damaged.size(), 76 * kPortRecordLength);
    // The length is given because the bytes begin with a zero; read as a C string, the array would
    // be empty.
    const QByteArray nan("\x00\x00\xc0\x7f", 4);
    // Records are counted from 1, so record 76 starts after 75 whole records. Four bytes replace
    // four, which keeps the file's length and every later record in place.
    damaged.replace(75 * kPortRecordLength + 53, 4, nan);
    ASSERT_TRUE(test::writeFile(tidesFolder() + QStringLiteral("/Damaged.hc"), damaged));
    for (const Case& c : cases) {
        // A new service for each case keeps the reason and texts of one failure out of the next.
        TideWindowService t;
        t.settings.portsFileName = QLatin1String(c.file);
        t.settings.homePortIndex = c.record;
        EXPECT_FALSE(t.setUp(QDate(2024, 7, 5), 9.5));
        EXPECT_FALSE(t.dayPredicted);
        EXPECT_TRUE(t.dayError.contains(QLatin1String(c.reason))) << qPrintable(t.dayError);
        if (QLatin1String(c.file) == QLatin1String("Damaged.hc")) {
            EXPECT_TRUE(t.dayError.endsWith(QStringLiteral("is not predicted: M2 phase is not a number"))) << qPrintable(t.dayError);
        }
        EXPECT_TRUE(t.HighLows.empty());
        EXPECT_EQ(t.daystide1, QStringLiteral("  Predictions\r\n   No prediction\r\n   for this day\r\n"));
        t.calculateMonth();
        EXPECT_TRUE(t.monthLines().contains(QStringLiteral("No prediction")));
    }
}

TEST_F(TideService, MonthList)
{
    tide.calculateMonth();
    const QStringList m = tide.monthLines();
    ASSERT_TRUE(tide.monthCalculated());
    EXPECT_EQ(m.mid(0, 6), (QStringList{" Months", "Prediction ", "Dover", " 7/ 2024", "  ", "1 Jul (Mon)"}));
    // A line of two blanks stands before each of July's 31 day headings. The first belongs to the
    // five header lines, the other 30 separate the days.
    EXPECT_EQ(m.count(QStringLiteral("  ")), 31);
    // Day 5's events are the day shown.
    const int heading = int(m.indexOf(QStringLiteral("5 Jul (Fri)")));
    // indexOf gives -1 for a missing heading, and the loop below would then compare against the
    // header lines.
    ASSERT_GT(heading, 0);
    // Event k stands k + 1 lines below its day's heading. Only the two hour digits are compared.
    for (size_t k = 0; k < tide.HighLows.size(); ++k)
        EXPECT_TRUE(m[heading + 1 + int(k)].startsWith(TideHoursToHHMM(tide.HighLows[k].Time).left(2)));
    // The day shown is still the window's day.
    EXPECT_EQ(tide.TideDate, QDate(2024, 7, 5));

    const QString copy = tide.monthTidesClipboardText();
    EXPECT_TRUE(copy.startsWith(QStringLiteral("Port : Dover\r\nDate : 5/7/2024\r\n\r\n1 Jul (Mon)\r\n")));
    EXPECT_TRUE(copy.endsWith(QStringLiteral("\r\n\r\n(Standard Time)")));

    // Names in another language; weekdays still follow the dates.
    const LocaleBackToUk fr(QLocale(QLocale::French, QLocale::France));
    // The names are written into the lines when the month is calculated, so the new locale shows
    // only after a second calculation.
    tide.calculateMonth();
    EXPECT_EQ(tide.monthLines()[5], QStringLiteral("1 jui (lun)"));
}

// The sun month takes its month and year from TideDate, so setting the date is enough and no new
// tide prediction is needed.
TEST_F(TideService, SunMonth)
{
    tide.TideDate = QDate(2024, 6, 21);
    struct Case {
        const char* lat;
        const char* lon;
        bool ok;
    } cases[] = {
        {"51.30.00N", "000.00.00E", true},   // 9 and 10 characters as the window writes them
        {"51.30.00N", "", false},
        {"51.30.00N", "W000.00.00", false},  // hemisphere letter first
        {"51.30.00N", "0000.00.00E", false}, // 11 characters
        {"51.30.00N", "180.00.00W", false},
        {"90.00.00N", "000.00.00E", false},
        {"51.30.00", "000.00.00E", false},   // no hemisphere
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tide.calculateSunMonth(QStringLiteral("Dover"), QLatin1String(c.lat), QLatin1String(c.lon)), c.ok)
            << c.lat << " " << c.lon;
        // The first case succeeds, so the refused ones after it also show that a refusal empties
        // the month calculated before.
        EXPECT_EQ(tide.sunMonth().present(), c.ok);
    }
    ASSERT_TRUE(tide.calculateSunMonth(QStringLiteral("User entry"), QStringLiteral(" 51.30.00N "), QStringLiteral("000.00.00E")));
    // The table is indexed by column, then by day of the month from 1. This is a reference into
    // the service, so June's texts must be read before the next calculation.
    const auto& t = tide.sunMonth().SunMonthTexts;
    EXPECT_EQ(t[SunColDate][21], QStringLiteral(" 21 Jun 2024"));
    EXPECT_EQ(QStringList({t[SunColNautDawn][21], t[SunColCivilDawn][21], t[SunColSunrise][21], t[SunColSunset][21],
                           t[SunColCivilDusk][21], t[SunColNautDusk][21]}),
              (QStringList{"01:40", "02:55", "03:43", "20:21", "21:09", "22:23"}));
    EXPECT_TRUE(t[SunColDate][31].isEmpty()); // June has 30 days
    EXPECT_EQ(tide.sunMonth().SunLatitudeText, QStringLiteral("51.30.00N"));

    // Two heading lines and 30 days make 32 lines, so day d is at index d + 1 and 21 June at 22.
    const QStringList file = sunMonthFileLines(tide.sunMonth(), 30);
    ASSERT_EQ(file.size(), 32);
    EXPECT_EQ(file[0], QStringLiteral("\tUser entry\t51.30.00N\t000.00.00E"));
    EXPECT_EQ(file[1], QStringLiteral("\tDate\t\tSunrise\tSunset\tCivil Twilights\tNautical Twilights"));
    EXPECT_EQ(file[22], QStringLiteral("\t 21 Jun 2024\t03:43\t20:21\t02:55\t21:09\t01:40\t22:23"));

    // Far north at midwinter: no sunrise or sunset.
    ASSERT_TRUE(tide.calculateSunMonth(QStringLiteral("User entry"), QStringLiteral("70.00.00N"), QStringLiteral("020.00.00E")));
    tide.TideDate = QDate(2024, 12, 21);
    ASSERT_TRUE(tide.calculateSunMonth(QStringLiteral("User entry"), QStringLiteral("70.00.00N"), QStringLiteral("020.00.00E")));
    const auto& winter = tide.sunMonth().SunMonthTexts;
    EXPECT_EQ(winter[SunColSunrise][21], QStringLiteral("None"));
    // A missing sunset is stored as 0, the same number as midnight; the text "None" is what tells
    // them apart.
    EXPECT_EQ(tide.sunMonth().SunMonthValues[SunColSunset][21], 0.0f);
    EXPECT_EQ(winter[SunColCivilDawn][21], QStringLiteral("08:35"));

    EXPECT_EQ(sunTimeText(true, 24.5), QStringLiteral("00:30"));
    EXPECT_EQ(sunTimeText(false, 0), QStringLiteral("None"));
    EXPECT_EQ(sunDayOfScrollPosition(0, 30), 1);
    EXPECT_EQ(sunDayOfScrollPosition(32766, 30), 29);
    // The last day is reached only at the very end of the scroll range: 32766 still reads 29.
    EXPECT_EQ(sunDayOfScrollPosition(32767, 30), 30);
    EXPECT_EQ(sunDayOfScrollPosition(scrollPositionOfSunDay(10, 30), 30), 10);
    // The position given for a day is the lowest that reads back as that day. Rounding it down
    // instead would show day 9 when day 10 was asked for.
    EXPECT_EQ(sunDayOfScrollPosition(scrollPositionOfSunDay(10, 30) - 1, 30), 9);
}

// Golden text exports of a synthetic day: the hourly details in a point and a comma locale.
TEST(TideExports, HourlyDetailsGolden)
{
    DayCurveTable c{};
    for (int p = 1; p <= 147; ++p) {
        c[1][p] = (p - 1) / 6.0;
        // Point 100 is 16:30. The added 1000 puts one height above a thousand, so the golden files
        // also cover the grouping mark, a comma or a point by locale.
        c[2][p] = 2.0 + 2.5 * std::cos(2 * M_PI * c[1][p] / 12.42) + (p == 100 ? 1000 : 0);
    }
    for (const char* name : {"en_GB", "de_DE"}) {
        const LocaleBackToUk guard{QLocale(QLatin1String(name))};
        QByteArray bytes;
        for (const QString& l : hourlyDetailsLines(QStringLiteral("Port    : Dover"), QStringLiteral("Date   : 5 July 2024 (Friday)"), c))
            bytes += l.toLatin1() + "\r\n";
        const QString golden = test::testDataFolder() + QStringLiteral("/tidewindow/hourly_%1.txt").arg(QLatin1String(name));
        // With this variable set the golden file is written from the present output first, so the
        // comparison below then checks only that it reads back the same.
        if (qEnvironmentVariableIsSet("CORVANE_REWRITE_GOLDEN"))
            test::writeFile(golden, bytes);
        EXPECT_EQ(bytes, test::readFile(golden)) << name;
    }
}
