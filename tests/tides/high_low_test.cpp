// High and low waters of the tide port's day, the month table and the calendar helpers.
#include "tides/high_low.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace corvane {
namespace {

// Bends a level synthetic day of ten-minute points at chosen places and checks which turns come
// out as high and low waters, then checks the month and label helpers at their edges. Row 1 of a
// curve holds hours and row 2 heights, with points counted from 1. findHighsAndLows is tested on
// its own curve, while FindHighsAndLows takes its input from DayCurve and leaves its results in
// shared tables, so its test fills these first.
DayCurveTable curveWith(double base, std::initializer_list<std::pair<int, double>> points)
{
    DayCurveTable c{};
    for (int p = 1; p <= 148; ++p) {
        c[1][p] = (p - 1) / 6.0;
        c[2][p] = base;
    }
    for (const auto& [p, h] : points)
        c[2][p] = h;
    return c;
}

TEST(HighLow, EventsRunFromPointTwoTo145)
{
    struct Case {
        const char* what;
        DayCurveTable curve;
        size_t events;
    };
    // Point p stands at (p - 1) / 6 hours, so 145 is 24:00 and still counts, while 146 is 24:10
    // and does not. A level run counts by its middle: 145 and 146 give 24:05 and drop out, though
    // the run begins inside the day.
    const Case cases[] = {
        {"high water at 24:00", curveWith(2.0, {{145, 3.0}}), 1},
        {"turn at point 146", curveWith(2.0, {{146, 3.0}}), 0},
        {"low water at 00:10", curveWith(2.0, {{2, 1.0}}), 1},
        {"turn at point 1", curveWith(2.0, {{1, 1.0}}), 0},
        {"flat top: one high water", curveWith(2.0, {{50, 3.0}, {51, 3.0}}), 1},
        {"level top whose middle is 24:05", curveWith(2.0, {{145, 3.0}, {146, 3.0}}), 0},
        {"high then low", curveWith(2.0, {{30, 3.0}, {90, 1.0}}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(findHighsAndLows(c.curve).events.size(), c.events);
    }
    // The level top's high water stands between its two points, 08:10 and 08:20.
    const DayHighsAndLows top = findHighsAndLows(curveWith(2.0, {{50, 3.0}, {51, 3.0}}));
    ASSERT_EQ(top.events.size(), 1u);
    // The middle of the two equal points: (49 / 6 + 50 / 6) / 2 = 8.25 hours.
    EXPECT_FLOAT_EQ(top.events[0].Time, 8.25f);
    EXPECT_TRUE(top.events[0].High);
}

TEST(HighLow, WrapperFillsTheTableAndTheRange)
{
    DayCurve = curveWith(2.0, {{30, 3.5}, {90, 0.5}, {146, 9.0}});
    // A leftover row beyond the two events found here; it must read 0 after the call, not keep the
    // 7.
    HighLowTable[5] = {7.0f, 7.0f};
    int16_t points = 0, count = 0;
    FindHighsAndLows(points, count);
    EXPECT_EQ(points, 146);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(HighLowCount, 2);
    EXPECT_FLOAT_EQ(HighLowTable[1].Time, 29 / 6.0f);
    EXPECT_FLOAT_EQ(HighLowTable[1].Height, 3.5f);
    EXPECT_FLOAT_EQ(HighLowTable[2].Height, 0.5f);
    EXPECT_EQ(HighLowTable[5].Height, 0.0f);
    // 3.5 - 0.5 = 3.0; counting the 9.0 would give 8.5.
    EXPECT_FLOAT_EQ(DayRange, 3.0f); // point 146 lies outside the range
}

TEST(HighLow, AtMostFifteenEventsADay)
{
    DayCurveTable c = curveWith(2.0, {});
    // Each point from 2 to 145 is a turn here, 144 in all, so the list must stop at its limit.
    for (int p = 1; p <= 148; ++p)
        c[2][p] = p % 2 ? 2.0 : 2.5;
    const DayHighsAndLows hl = findHighsAndLows(c);
    EXPECT_EQ(hl.events.size(), 15u);
    EXPECT_FLOAT_EQ(hl.range, 0.5f);
}

TEST(HighLow, MonthDetails)
{
    struct Case {
        int year, month, days, firstDay;
    };
    // firstDay is the day of the year of the month's first: March 2024 gives 31 + 29 + 1 = 61.
    const Case cases[] = {{2023, 12, 31, 335}, {2024, 12, 31, 336}, {1900, 2, 28, 32},
                          {2000, 2, 29, 32},   {2024, 2, 29, 32},   {2024, 3, 31, 61},
                          {2023, 3, 31, 60},   {2023, 1, 31, 1},    {2023, 4, 30, 91}};
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        int days = 0, first = 0;
        QString name;
        GetMonthDetails(c.year, c.month, days, first, name);
        EXPECT_EQ(days, c.days);
        EXPECT_EQ(first, c.firstDay);
    }
    int days = 7, first = 0;
    QString name = QStringLiteral("kept");
    GetMonthDetails(2023, 12, days, first, name);
    EXPECT_EQ(name, QStringLiteral("December"));
    // Month 13 does not exist: days and name must keep December's values.
    GetMonthDetails(2023, 13, days, first, name);
    EXPECT_EQ(days, 31);
    EXPECT_EQ(name, QStringLiteral("December"));
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    GetMonthDetails(2023, 3, days, first, name);
    EXPECT_EQ(name, QStringLiteral("März"));
    QLocale::setDefault(QLocale::c());

    int tideDays = 5;
    // 2100 divides by 100 but not by 400, so February has 28 days.
    GetDaysInTideMonth(2, 2100, tideDays);
    EXPECT_EQ(tideDays, 28);
    GetDaysInTideMonth(0, 2100, tideDays);
    EXPECT_EQ(tideDays, 28);
}

TEST(HighLow, HourLabelsAndMonthTable)
{
    const std::pair<double, const char*> labels[] = {{0, "00:00"}, {5, "05:00"}, {12, "12:00"}, {7, "07:00"}};
    for (const auto& [v, text] : labels) {
        QString t;
        FormatHourLabel(v, t);
        EXPECT_EQ(t, QString::fromLatin1(text));
    }
    QString a = QStringLiteral("a"), b = QStringLiteral("b");
    SwapStrings(a, b);
    EXPECT_EQ(a, QStringLiteral("b"));
    EXPECT_EQ(b, QStringLiteral("a"));

    // Clearing starts at index 1 in the first two dimensions, so cells with a 0 there survive.
    MonthTable[0][1][1] = QStringLiteral("kept");
    MonthTable[3][0][2] = QStringLiteral("kept");
    MonthTable[32][3][15] = QStringLiteral("gone");
    MonthTable[1][1][1] = QStringLiteral("gone");
    ClearMonthTable();
    EXPECT_EQ(MonthTable[0][1][1], QStringLiteral("kept"));
    EXPECT_EQ(MonthTable[3][0][2], QStringLiteral("kept"));
    EXPECT_TRUE(MonthTable[32][3][15].isEmpty());
    EXPECT_TRUE(MonthTable[1][1][1].isEmpty());
}

} // namespace
} // namespace corvane
