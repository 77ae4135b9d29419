// The tide window's day worked out from synthetic curves: readout, caption, graph scale,
// printed scale, springs/neaps and the day's texts.
#include "platform/number_text.h"
#include "tidewindow/tide_day.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <functional>

using namespace corvane;

namespace {
// A day curve of 147 points at 10-minute steps with heights from a function of the hours.
DayCurveTable curveOf(const std::function<double(double)>& height)
{
    // Row 1 holds the hours and row 2 the heights. Points count from 1, so index 0 stays zero.
    DayCurveTable c{};
    for (int p = 1; p <= 147; ++p) {
        // Point 1 is 00:00, point 73 is 12:00 and point 145 is 24:00; the last, 147, lies past
        // midnight at 24:20.
        c[1][p] = (p - 1) / 6.0;
        c[2][p] = height(c[1][p]);
    }
    return c;
}
// A semi-diurnal tide between low and high.
DayCurveTable tideBetween(double low, double high)
{
    // High water falls exactly on point 1. The first low, at 6.21 hours, falls between two points,
    // so the lowest sample lies slightly above the low asked for.
    return curveOf([=](double t) { return (high + low) / 2 + (high - low) / 2 * std::cos(2 * M_PI * t / 12.42); });
}
// One constituent's curve: a cosine about zero that peaks at highAtHours and again each period
// before and after it.
LayerCurveTable layerOf(double amplitude, double periodHours, double highAtHours)
{
    LayerCurveTable t{};
    for (int p = 1; p <= 147; ++p) {
        t[1][p] = (p - 1) / 6.0;
        t[2][p] = amplitude * std::cos(2 * M_PI * (t[1][p] - highAtHours) / periodHours);
    }
    return t;
}
// Sets the default locale for a scope and leaves the C locale behind, whatever was set before it.
struct LocaleGuard {
    explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};
} // namespace

// Times round to the nearest minute and wrap at midnight: 9.999 hours is 599.94 minutes and reads
// 10:00, and 23.999 reads 00:00, not 24:00.
TEST(TideDay, TideHoursToHHMM)
{
    struct Case {
        double hours;
        const char* text;
    } cases[] = {{0, "00:00"}, {1 / 6.0, "00:10"}, {12.5, "12:30"}, {7.25, "07:15"},
                 {9.999, "10:00"}, {23.999, "00:00"}, {23 + 5 / 6.0, "23:50"}};
    for (const Case& c : cases)
        EXPECT_EQ(TideHoursToHHMM(c.hours), QLatin1String(c.text)) << c.hours;
}

TEST(TideDay, SampleNumbersAroundATime)
{
    const DayCurveTable c = tideBetween(0.5, 4.5);
    struct Case {
        double hours;
        // i is the point nearest the time; l and u are the points the rate is taken between.
        // Inside the day they are i - 1 and i + 2; at the edges the span is shorter, as 1 to 3 at
        // 00:00 and 144 to 145 at 24:00.
        int i, l, u;
    } cases[] = {
        {12.0, 73, 72, 75}, // middle of the day: 30 minutes from one before to two after
        {0.0, 1, 1, 3},     // left edge
        {24.0, 145, 144, 145},
        {0.25, 3, 2, 5},    // 1.5 steps: to the even 2, point 3
        {0.75, 5, 4, 7},    // 4.5 steps: to the even 4, point 5
        {14 + 25 / 60.0, 87, 86, 89},
        {9.5, 58, 57, 60},
    };
    for (const Case& k : cases) {
        const CurveSample s = curveSampleAt(c, 147, k.hours);
        EXPECT_EQ(std::tie(s.i, s.l, s.u), std::tie(k.i, k.l, k.u)) << k.hours;
        EXPECT_TRUE(s.hasRate);
        // The height is that of the nearest point, not interpolated between two.
        EXPECT_DOUBLE_EQ(s.height, c[2][k.i]);
        // The rate has no sign; the direction is held apart in rising. At 12:00 it is the height
        // change from point 72 to 75 over half an hour.
        EXPECT_NEAR(s.rate, std::fabs(c[2][k.l] - c[2][k.u]) / std::fabs(c[1][k.l] - c[1][k.u]), 1e-12);
    }
}

TEST(TideDay, DirectionAndRate)
{
    // Equal neighbours read "Rising"; a falling point reads "Falling".
    const DayCurveTable flat = curveOf([](double) { return 2.0; });
    CurveSample s = curveSampleAt(flat, 147, 6);
    EXPECT_TRUE(s.rising);
    EXPECT_EQ(readoutRateText(s), QStringLiteral("(Rising @ 0.00 Mtrs/Hr )"));

    const DayCurveTable falling = curveOf([](double t) { return 5 - 0.5 * t; });
    s = curveSampleAt(falling, 147, 6);
    EXPECT_FALSE(s.rising);
    EXPECT_EQ(readoutRateText(s), QStringLiteral("(Falling @ 0.50 Mtrs/Hr )"));

    // Crossing chart datum: the rate is the plain height change (0.6 m in half an hour), not the
    // difference of the two heights' sizes.
    const DayCurveTable crossing = curveOf([](double t) { return 1.2 * (t - 12); });
    // Points 72 and 75 are at 11:50 and 12:20, with heights -0.2 and 0.4. Their difference, 0.6
    // over 0.5 hours, gives 1.2; the difference of their sizes would give 0.4.
    s = curveSampleAt(crossing, 147, 12);
    EXPECT_NEAR(s.rate, 1.2, 1e-9);
    EXPECT_TRUE(s.rising);
}

TEST(TideDay, LiveCaption)
{
    const LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const DayCurveTable c = curveOf([](double t) { return 1 + 0.1 * t; });
    // The seconds are left out of the caption. At 09:30 the curve stands at 1 + 0.95 = 1.95
    // metres, shown as 2.0.
    const auto caption = liveCaption(QStringLiteral("09:30:15"), c, 147);
    ASSERT_TRUE(caption.has_value());
    EXPECT_EQ(*caption, QStringLiteral("Corvane Tides     [Time Now 09:30 : Height = 2.0M.  : Rising @ 0.10 Mtrs/Hr]"));
    // A clock text that cannot be read as a time gives no caption at all, not one with a wrong
    // height.
    EXPECT_FALSE(liveCaption(QStringLiteral("9.30 pm"), c, 147).has_value());
    EXPECT_FALSE(liveCaption(QString(), c, 147).has_value());
}

// One decimal, with halves rounded away from zero: 4.25 becomes 4,3 and -0.35 becomes -0.4. The
// decimal and grouping marks come from the default locale.
TEST(TideDay, HeightTextsFollowTheLocale)
{
    struct Case {
        QLocale locale;
        double metres;
        const char* text;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), -0.35, "-0.4"},
        {QLocale(QLocale::German, QLocale::Germany), 4.25, "4,3"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 1234.5, "1,234.5"},
        {QLocale(QLocale::German, QLocale::Germany), 1234.5, "1.234,5"},
    };
    for (const Case& c : cases) {
        const LocaleGuard guard(c.locale);
        EXPECT_EQ(readoutHeightText(c.metres), QString::fromUtf8(c.text)) << c.metres;
    }
}

// The top is the first whole metre strictly above the highest point, and at least 1. The bottom is
// 0 unless the curve goes below datum: lows of -0.3 and -1.6 go down to -1 and -2, while -4.5 is
// kept as it is.
TEST(TideDay, GraphScale)
{
    struct Case {
        double low, high;
        double top, bottom;
    } cases[] = {
        {0.4, 5.3, 6, 0},
        {0.4, 5.0, 6, 0},   // an exact whole metre still gets a metre above it
        {-0.3, 3.0, 4, -1},
        {-1.6, 3.0, 4, -2},
        {-4.5, 1.0, 2, -4.5},
        {-3.0, -0.5, 1, -3}, // all below datum: top at 1
    };
    for (const Case& k : cases) {
        const GraphScale g = graphScale(tideBetween(k.low, k.high), 147);
        EXPECT_DOUBLE_EQ(g.top, k.top) << k.low << ".." << k.high;
        // The tolerance is needed because the synthetic low falls between two samples; with a
        // range of 5.5 metres the lowest sample is under a millimetre too high.
        EXPECT_NEAR(g.bottom, k.bottom, 1e-3) << k.low << ".." << k.high;
    }
}

TEST(TideDay, PrintedCurveScale)
{
    struct Case {
        double low, high;
        int shift, top;
    } cases[] = {
        {0.3, 4.3, 0, 5},
        {0.0, 4.0, 0, 5},
        {-0.4, 3.6, 1, 5},
        {-0.5, 0.0, 1, 2},  // all at or below datum
        {-1.6, 3.0, 2, 6},  // deeper than a metre: raised far enough to stay inside the frame
    };
    for (const Case& k : cases) {
        DayCurveTable c = tideBetween(k.low, k.high);
        // Make the extremes exact at sample points.
        c[2][10] = k.low;
        c[2][50] = k.high;
        const PrintedCurveScale s = printedCurveScale(c, 147);
        EXPECT_EQ(s.shift, k.shift) << k.low;
        EXPECT_EQ(s.top, k.top) << k.low;
        // The rule behind the shift: the lowest height, once raised, must not fall below the
        // frame's foot.
        EXPECT_GE(k.low + s.shift, 0.0);
    }
    // Only display option 3 adds the line about draft and clearance. value(1) gives an empty
    // string if that line is missing, so the test fails without reading past the list.
    EXPECT_EQ(printedHeightsLines(3, 1.5f, 0.5f).value(1),
              QStringLiteral("Dotted curve shows effect of Draft 1.5M + Under keel Clearance 0.5M. taken from prediction"));
    EXPECT_EQ(printedHeightsLines(2, 0.5f, 0.5f), QStringList{QStringLiteral("Heights shown in Metres")});
    EXPECT_TRUE(printedHeightsLines(0, 0.5f, 0.5f).isEmpty());
}

// The hours are the time by which the M2 peak follows the S2 peak. The label on the left is the
// state last passed, springs from 0 and neaps from 6 hours.
TEST(TideDay, SpringNeapIndication)
{
    struct Case {
        double m2HighAfterS2; // hours
        bool found;
        int bar;
        const char* left;
        const char* right;
        double hours;
    } cases[] = {
        {2, true, 12, "Springs", "Neaps", 2},
        {8, true, 12, "Neaps ", "Springs ", 8},
        {0.5, true, 3, "Springs", "Neaps", 0.5},
    };
    for (const Case& k : cases) {
        const LayerCurveTable s2 = layerOf(0.6, 12, 3);
        // The peaks fall on ten-minute points (3:00 for S2; 5:00, 11:00 and 3:30 for M2), so the
        // hours can be compared exactly. Each is also its layer's first peak of the day.
        const LayerCurveTable m2 = layerOf(2.0, 12.42, 3 + k.m2HighAfterS2);
        const SpringNeap sn = springNeapIndication(m2, s2, 147);
        EXPECT_EQ(sn.found, k.found);
        // In these rows the bar counts ten-minute steps past the left label: 0.5 hours gives 3, 2
        // hours gives 12, and 8 hours, being 2 past neaps, gives 12 again.
        EXPECT_EQ(sn.bar, k.bar) << k.m2HighAfterS2;
        EXPECT_EQ(sn.leftLabel, QLatin1String(k.left));
        EXPECT_EQ(sn.rightLabel, QLatin1String(k.right));
        EXPECT_DOUBLE_EQ(sn.hours, k.hours);
    }
    // A flat M2 layer has no peak: nothing found, the caller keeps its previous values.
    const SpringNeap none = springNeapIndication(LayerCurveTable{}, layerOf(0.6, 12, 3), 147);
    EXPECT_FALSE(none.found);
}

// Each hour of lag reads as a day. The hours are rounded first, then measured from springs at 0 or
// neaps at 6: 2.5 becomes 3, so "Springs +3 days", and 4.5 becomes 5, one day before neaps.
// Outside 0 to 14 the label is empty.
TEST(TideDay, SpringsNeapsLabels)
{
    struct Case {
        double hours;
        const char* label;
    } cases[] = {{0, "Springs"},          {0.3, "Springs"},         {1.0, "Springs +1 day"},
                 {2.5, "Springs +3 days"}, {4.5, "Neaps -1days"},   {6, "Neaps"},
                 {9.3, "Neaps +3 days"},  {14, "Springs -1 day"},   {-0.1, ""},
                 {14.01, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(springsNeapsLabel(c.hours), QLatin1String(c.label)) << c.hours;
}

TEST(TideDay, DayTextsAndClipboard)
{
    const LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const std::vector<HighLowEvent> events{{1.5f, 5.63f}, {7.75f, 1.04f}, {14.0f, -0.25f}};
    // The blanks around the port name are trimmed. The last argument is the day's range, given by
    // the caller and not worked out from the events.
    const DayTideText t = dayTideText(QStringLiteral(" Dover  "), 5, 7, 2024, events, 5.88);
    EXPECT_EQ(t.lines, (QStringList{"Port : Dover", "Date : 5/7/2024", "", "01:30   5.6", "07:45   1.0",
                                    "14:00   -0.3", ""}));
    // The heading lines end in CR LF but the event lines in CR alone, so code that splits this
    // text must allow for both.
    EXPECT_EQ(t.listText, QStringLiteral("  Predictions\r\n   (Range 5.9M)\r\n\r\n   Time    Ht.\r\n"
                                         "   01:30   5.6\r   07:45   1.0\r   14:00   -0.3\r"));
    EXPECT_EQ(copyDaysTidesText(t.lines, true, 1.9),
              QStringLiteral("Port : Dover\r\nDate : 5/7/2024\r\n\r\n01:30   5.6\r\n07:45   1.0\r\n14:00   -0.3\r\n"
                             "\r\n(Summer Time)\r\nSprings +2 days"));

    // A day without events: port, date and two empty lines before the time basis.
    const DayTideText empty = dayTideText(QStringLiteral("Dover"), 5, 7, 2024, {}, 0);
    EXPECT_EQ(empty.lines.size(), 4);
    // 20 hours lies outside the label's range, so the text ends after the time basis with no
    // springs or neaps line.
    EXPECT_EQ(copyDaysTidesText(empty.lines, false, 20),
              QStringLiteral("Port : Dover\r\nDate : 5/7/2024\r\n\r\n\r\n(Standard Time)\r\n"));

    const QStringList month{" Months", "Prediction ", "Dover", " 7/ 2024", "  ", "1 Jul (Mon)", "06:12   5.63"};
    // The month's five header lines are left out and replaced by the port and the date passed in.
    // Heights keep the two decimals of the month list.
    EXPECT_EQ(copyMonthTidesText(QStringLiteral("Dover"), 5, 7, 2024, month, false),
              QStringLiteral("Port : Dover\r\nDate : 5/7/2024\r\n\r\n1 Jul (Mon)\r\n06:12   5.63\r\n\r\n(Standard Time)"));
    EXPECT_EQ(copySunTimesText(QStringLiteral("Dover"), 5, 7, 2024, 3.75, 20.35),
              QStringLiteral("Port : Dover\r\nDate : 5/7/2024\r\n\r\nSun rise : 03:45\r\nSun set  : 20:21"));
}

// A line with a time becomes tab, time, tab, height. The text after the second tab starts at the
// eighth character, so two blanks are dropped and a shorter line has nothing there.
TEST(TideDay, ExportLines)
{
    struct Case {
        const char* line;
        const char* written;
    } cases[] = {
        {"06:12   5.63", "\t06:12\t 5.63"}, // a month line: one blank stays before the height
        {"06:12  1,234.50", "\t06:12\t1,234.50"},
        {"12:3", "\t12:3\t"},     // shorter than eight characters
        {"1 Jul (Mon)", "1 Jul (Mon)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colonRuleLine(QLatin1String(c.line)), QLatin1String(c.written));

    EXPECT_EQ(defaultMonthFileName(QStringLiteral("  Dover "), 1, 2024), QStringLiteral("Dover_Jan_2024"));
    // Month 13 has no name, so the part between the underscores stays empty instead of failing.
    EXPECT_EQ(defaultMonthFileName(QStringLiteral("Dover"), 13, 2024), QStringLiteral("Dover__2024"));
    // Dots and slashes are taken out of the port name, so what is left is a plain file name and
    // not a path.
    EXPECT_EQ(defaultMonthFileName(QStringLiteral("../etc/Dover"), 2, 2024), QStringLiteral("etcDover_Feb_2024"));

    const QStringList month{" Months", "Prediction ", "Dover", " 7/ 2024", "  ", "1 Jul (Mon)", "06:12   5.63",
                            "  ", "2 Jul (Tue)"};
    // The first two header lines and both lines of blanks are dropped; the port and month stay as
    // the file's heading.
    EXPECT_EQ(monthTableFileLines(month),
              (QStringList{"Dover", " 7/ 2024", "1 Jul (Mon)", "\t06:12\t 5.63", "2 Jul (Tue)"}));
}

TEST(TideDay, HourlyDetailsInTwoLocales)
{
    // Three flat heights make the expected lines easy to place: 0 before 01:00, 1.5 until 02:00
    // and -0.25 from then on.
    DayCurveTable c = curveOf([](double t) { return t < 1 ? 0.0 : (t < 2 ? 1.5 : -0.25); });
    // Point 144 is 23:50, the last one listed; its height over a thousand brings in the grouping
    // mark.
    c[2][144] = 1234.5;
    struct Case {
        QLocale locale;
        const char* zero;
        const char* oneHalf;
        const char* negative;
        const char* big;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "\t00:00\t0.00", "\t01:00\t1.50", "\t02:00\t-0.25", "\t23:50\t1,234.50"},
        {QLocale(QLocale::German, QLocale::Germany), "\t00:00\t0,00", "\t01:00\t1,50", "\t02:00\t-0,25", "\t23:50\t1.234,50"},
    };
    for (const Case& k : cases) {
        const LocaleGuard guard(k.locale);
        const QStringList lines = hourlyDetailsLines(QStringLiteral("Port    : Dover"), QStringLiteral("Date   : 5 Jul 2024"), c);
        // Two heading lines and 144 ten-minute points, 00:00 to 23:50. The curve's points 145 to
        // 147 belong to the next day and are not listed.
        ASSERT_EQ(lines.size(), 146);
        EXPECT_EQ(lines[0], QStringLiteral("Port    : Dover"));
        EXPECT_EQ(lines[2], QLatin1String(k.zero));
        // After the two headings there are six lines to the hour, so 01:00 is at 2 + 6 and 02:00
        // at 2 + 12.
        EXPECT_EQ(lines[2 + 6], QLatin1String(k.oneHalf));
        EXPECT_EQ(lines[2 + 12], QLatin1String(k.negative));
        EXPECT_EQ(lines[145], QLatin1String(k.big));
    }
}
