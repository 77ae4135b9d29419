#include "foundation/position_text.h"

#include <QLocale>
#include <cmath>
#include <iomanip>
#include <limits>
#include <gtest/gtest.h>

using namespace corvane;

namespace {
// Pins the default locale for one test and puts the test program's own back afterwards.
struct LocaleScope {
    explicit LocaleScope(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
};
} // namespace

TEST(PositionText, LatitudeAndLongitudeInPointLocales)
{
    struct Case { float v; bool lat; const char* text; const char* precise; };
    const Case cases[] = {
        {50.5f, true, "50.30.00N", "50.30.000N"},
        {0.0f, true, "00.00.00N", "00.00.000N"},
        {-0.5f, true, "00.30.00S", "00.30.000S"},
        {-50.25f, true, "50.15.00S", "50.15.000S"},
        {-1.25f, false, "001.15.00W", "001.15.000W"},
        {0.0f, false, "000.00.00E", "000.00.000E"},
        {12.5f, false, "012.30.00E", "012.30.000E"},
        {-179.5f, false, "179.30.00W", "179.30.000W"},
        // minutes of 59.995 belong to the next degree
        {float(1 + 59.995 / 60), false, "002.00.00E", "002.00.000E"},
        // latitude minutes that come out as 59.99 are written as the next degree
        {float(50 + 59.992 / 60), true, "51.00.00N", "50.59.992N"},
        // the precise form carries minutes that round up to 60.000 as well
        {float(50 + 59.99996 / 60), true, "51.00.00N", "51.00.000N"},
        // shown as 0: a hair south of the line (a track worked out along it) is N, a 0 typed S
        // (-0) stays S; the same for E and W
        {-1e-7f, true, "00.00.00N", "00.00.000N"},
        {-0.0f, true, "00.00.00S", "00.00.000S"},
        {-1e-7f, false, "000.00.00E", "000.00.000E"},
        {-0.0f, false, "000.00.00W", "000.00.000W"},
    };
    for (const char* name : {"en_GB", "en_US"}) {
        LocaleScope scope{QLocale(QString::fromLatin1(name))};
        for (const Case& c : cases) {
            const QString t = c.lat ? FormatLatitude(c.v) : FormatLongitude(c.v);
            const QString p = c.lat ? FormatLatitudePrecise(c.v) : FormatLongitudePrecise(c.v);
            EXPECT_EQ(t.toStdString(), c.text) << name << " " << c.v;
            EXPECT_EQ(p.toStdString(), c.precise) << name << " " << c.v;
        }
    }
}

// Minutes that round up to 60.000 in the precise form belong to the next degree, either side of
// the equator and the prime meridian. The values are the floats just below a whole degree (a
// decimal such as 50.9999999 is 51.0 exactly as a float, which needs no carry at all).
TEST(PositionText, PreciseMinutesThatRoundToSixtyCarryIntoTheDegrees)
{
    const auto below = [](float whole, int steps) {
        float v = whole;
        for (int i = 0; i < steps; ++i)
            v = std::nextafter(v, 0.0f);
        return v;
    };
    struct Case { float v; bool lat; const char* precise; };
    const Case cases[] = {
        {below(51, 1), true, "51.00.000N"},     // 59.99977 minutes
        {below(51, 2), true, "51.00.000N"},     // 59.99954: rounds up too
        {below(51, 3), true, "50.59.999N"},     // 59.99931: stays in its degree
        {-below(51, 1), true, "51.00.000S"},
        {-below(51, 2), true, "51.00.000S"},
        {below(1, 1), true, "01.00.000N"},
        {-below(1, 1), true, "01.00.000S"},
        {below(90, 1), true, "90.00.000N"},
        {-below(90, 1), true, "90.00.000S"},
        {below(2, 1), false, "002.00.000E"},
        {-below(2, 1), false, "002.00.000W"},
        {below(1, 1), false, "001.00.000E"},
        {-below(1, 1), false, "001.00.000W"},
        {below(180, 1), false, "180.00.000E"},
        {-below(180, 1), false, "180.00.000W"},
        {float(1 + 59.9 / 60), false, "001.59.900E"},
    };
    for (const char* name : {"en_GB", "en_US"}) {
        LocaleScope scope{QLocale(QString::fromLatin1(name))};
        for (const Case& c : cases) {
            const QString p = c.lat ? FormatLatitudePrecise(c.v) : FormatLongitudePrecise(c.v);
            EXPECT_EQ(p.toStdString(), c.precise) << name << " " << std::setprecision(10) << c.v;
            EXPECT_FALSE(p.contains(QStringLiteral(".60."))) << p.toStdString();
        }
    }
}

TEST(PositionText, CommaLocalesTruncateTheHundredthsAndNeverWriteAComma)
{
    struct Case { float v; bool lat; const char* text; };
    const Case cases[] = {
        {1.2345f, false, "001.14.07E"}, {12.5f, false, "012.30.00E"}, {-1.25f, false, "001.15.00W"},
        {50.5f, true, "50.30.00N"},     {-0.5f, true, "00.30.00S"},   {0.0f, true, "00.00.00N"},
        // The hundredths are cut from the position the single stands for, not from its binary
        // approximation (1 + 40.2 / 60 is held as 1.66999995...).
        {float(1 + 40.2 / 60), false, "001.40.20E"}, {float(-(179 + 40.2 / 60)), false, "179.40.20W"},
        {float(50 + 40.2 / 60), true, "50.40.20N"},  {float(1 + 40.199 / 60), false, "001.40.19E"},
        // shown as 0: N or E unless typed S or W (-0)
        {-1e-7f, true, "00.00.00N"}, {-0.0f, true, "00.00.00S"}, {-1e-7f, false, "000.00.00E"}, {-0.0f, false, "000.00.00W"},
        // whole degrees south or west, no minutes: only the figures are 0
        {-2.0f, false, "002.00.00W"}, {-51.0f, true, "51.00.00S"},
    };
    for (const char* name : {"de_DE", "fr_FR"}) {
        LocaleScope scope{QLocale(QString::fromLatin1(name))};
        for (const Case& c : cases) {
            const auto fault = [&c](const QString& shown) {
                return shown.chopped(1) == QLatin1String(c.text).chopped(1) ? "the hemisphere letter is wrong" : "";
            };
            const QString shown = c.lat ? FormatLatitude(c.v) : FormatLongitude(c.v);
            EXPECT_EQ(shown.toStdString(), c.text) << name << ": " << fault(shown);
            // the precise forms write two decimals in these locales
            const QString precise = c.lat ? FormatLatitudePrecise(c.v) : FormatLongitudePrecise(c.v);
            EXPECT_EQ(precise.toStdString(), c.text) << name << ": " << fault(precise);
        }
    }
}

// A position read from its text shows that text again, however often it goes round (a box
// filled, read and filled again), in a point and a comma locale: the comma locales' cut must not
// take a hundredth off each time the single falls just below the text.
TEST(PositionText, APositionReadFromItsTextShowsThatTextAgain)
{
    struct Case { const char* text; bool lat; };
    const Case cases[] = {
        {"001.26.78E", false}, {"179.00.07W", false}, {"000.00.02E", false}, {"001.40.20E", false},
        {"51.00.05N", true},   {"00.15.01N", true},   {"89.00.04S", true},   {"50.59.98N", true},
    };
    for (const char* name : {"en_GB", "de_DE"}) {
        LocaleScope scope{QLocale(QString::fromLatin1(name))};
        for (const Case& c : cases) {
            QString text = QString::fromLatin1(c.text);
            for (int round = 1; round <= 3; ++round) {
                text = c.lat ? FormatLatitude(ParseLatitudeText(text)) : FormatLongitude(ParseLongitudeText(text));
                EXPECT_EQ(text.toStdString(), c.text) << name << ", round " << round;
            }
        }
    }
}

TEST(PositionText, ParsingPositionText)
{
    struct Case { const char* text; bool lat; float value; };
    const Case cases[] = {
        {"50.30.00N", true, 50.5f},     {"50.30.00S", true, -50.5f},   {"001.15.00W", false, -1.25f},
        {"001.15.00w", false, 1.25f},   {"50.30.00s", true, 50.5f},    {"50.14.07N", true, float(50 + 14.07 / 60)},
        {"50", true, float(50.0 / 60)}, {"No data", true, 0.0f},       {"", false, 0.0f},
        {"-1.15.00", false, -0.75f},    {"50.30.00SS", true, 50.5f},   {"12.30.00E", false, 12.5f},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_FLOAT_EQ(c.lat ? ParseLatitudeText(t) : ParseLongitudeText(t), c.value) << c.text;
    }
    // Text written in a comma locale reads back the same.
    LocaleScope scope{QLocale(QLocale::German, QLocale::Germany)};
    EXPECT_FLOAT_EQ(ParseLongitudeText(QStringLiteral("012.30.00E")), 12.5f);
}

TEST(PositionText, ClockAndDurationTexts)
{
    struct Case { float h; const char* hhmm; const char* clock; const char* duration; };
    const Case cases[] = {
        {9.5f, "09:30", "09:30", "09Hrs 30Min "},
        {9.9999f, "10:00", "10:00", "10Hrs 00Min "},
        {23.999f, "00:00", "24:00", "24Hrs 00Min "},
        {8.999f, "09:00", "09:00", "09Hrs 00Min "},
        {2.25f, "02:15", "02:15", "02Hrs 15Min "},
        {0.0f, "00:00", "00:00", "00Hrs 00Min "},
        {25.5f, "25:30", "25:30", "25Hrs 30Min "},
        {12.0833333f, "12:05", "12:05", "12Hrs 05Min "},
        // Half minutes: single precision puts 12:14:30 a little past the half and 22:24:30 a
        // little short of it; "HH:MM" takes each half to the even minute all the same. The clock
        // text goes by hundredths of an hour.
        {float(12 + 14.5 / 60), "12:14", "12:14", "12Hrs 14Min "},
        {float(12 + 24.5 / 60), "12:24", "12:25", "12Hrs 25Min "},
        {float(22 + 24.5 / 60), "22:24", "22:25", "22Hrs 25Min "},
        {float(12 + 13.5 / 60), "12:14", "12:14", "12Hrs 14Min "},
        {float(12 + 44.5 / 60), "12:44", "12:44", "12Hrs 44Min "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoursToHHMM(c.h).toStdString(), c.hhmm) << c.h;
        EXPECT_EQ(HoursToClockText(c.h).toStdString(), c.clock) << c.h;
        EXPECT_EQ(HoursToDurationText(c.h).toStdString(), c.duration) << c.h;
    }
    EXPECT_EQ(DiamondHoursToClockText(8.999f), HoursToClockText(8.999f));
}

TEST(PositionText, DayRollover)
{
    struct Case { int16_t day, year; float start, add; const char* text; float hours; int16_t newDay, newYear; };
    const Case cases[] = {
        {365, 2023, 23.5f, 1.0f, "00:30 (1 Jan)", 0.5f, 1, 2024},
        {365, 2024, 23.5f, 1.0f, "00:30 (31 Dec)", 0.5f, 366, 2024},
        {366, 2068, 12.0f, 1.0f, "13:00", 13.0f, 366, 2068},
        {1, 2024, 2.0f, 1.25f, "03:15", 3.25f, 1, 2024},
        {1, 2024, 23.0f, 3.25f, "02:15 (2 Jan)", 2.25f, 2, 2024},
        {59, 2024, 20.0f, 28.0f, "00:00 (1 Mar)", 0.0f, 61, 2024},
        {10, 2024, 10.0f, 0.999f, "10:59", 10.999f, 10, 2024}, // minutes are cut, not rounded
        {365, 2072, 20.0f, 24.0f, "20:00 (31 Dec)", 20.0f, 366, 2072}, // a leap year past 2068
        {1, 2024, 1.0f, -2.0f, "23:00 (31 Dec)", 23.0f, 365, 2023},
        {360, 2023, 0.0f, 24.0f * 10, "00:00 (5 Jan)", 0.0f, 5, 2024},
    };
    for (const Case& c : cases) {
        const DayRollover r = FormatTimeWithDayRollover(c.day, c.year, c.start, c.add);
        EXPECT_EQ(r.text.toStdString(), c.text) << c.day << " " << c.start;
        EXPECT_NEAR(r.hours, c.hours, 1e-4);
        EXPECT_EQ(r.dayOfYear, c.newDay);
        EXPECT_EQ(r.year, c.newYear);
    }
}

TEST(PositionText, DayOfYearToDate)
{
    struct Case { int16_t doy, year, dom; const char* name; int16_t month; };
    const Case cases[] = {
        {60, 2024, 29, "Feb", 2}, {60, 2023, 1, "Mar", 3}, {1, 2023, 1, "Jan", 1},  {365, 2023, 31, "Dec", 12},
        {366, 2024, 31, "Dec", 12}, {335, 2024, 30, "Nov", 11}, {60, 1996, 29, "Feb", 2}, {60, 2100, 1, "Mar", 3},
    };
    for (const Case& c : cases) {
        int16_t dom = 0, month = 0;
        QString name;
        EXPECT_TRUE(DayOfYearToDate(c.doy, c.year, dom, name, month));
        EXPECT_EQ(dom, c.dom) << c.doy << " " << c.year;
        EXPECT_EQ(name.toStdString(), c.name);
        EXPECT_EQ(month, c.month);
    }
    // Outside the year: the outputs keep what the caller held.
    for (int16_t doy : {int16_t(0), int16_t(366), int16_t(-4)}) {
        int16_t dom = 7, month = 9;
        QString name = QStringLiteral("keep");
        EXPECT_FALSE(DayOfYearToDate(doy, 2023, dom, name, month));
        EXPECT_EQ(dom, 7);
        EXPECT_EQ(month, 9);
        EXPECT_EQ(name, QStringLiteral("keep"));
    }
}

TEST(PositionText, NumbersThatAreNoNumbersGiveSaneTexts)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float v : {nan, inf, -inf}) {
        EXPECT_EQ(FormatLatitude(v), QStringLiteral("00.00.00N"));
        EXPECT_EQ(FormatLongitudePrecise(v), QStringLiteral("000.00.000E"));
        EXPECT_EQ(HoursToHHMM(v), QStringLiteral("00:00"));
        EXPECT_EQ(HoursToClockText(v), QStringLiteral("00:00"));
        const DayRollover r = FormatTimeWithDayRollover(10, 2024, 1.0f, v);
        EXPECT_EQ(r.dayOfYear, 10);
        EXPECT_EQ(r.year, 2024);
    }
    {
        LocaleScope scope{QLocale(QLocale::German, QLocale::Germany)};
        EXPECT_EQ(FormatLongitude(nan), QStringLiteral("000.00.00E"));
    }
    // far too large for a position
    EXPECT_EQ(ParseLatitudeText(QString(60, QLatin1Char('9'))), 0.0f);
    // a long passage still lands on the right day, quickly
    const DayRollover far = FormatTimeWithDayRollover(1, 2024, 0.0f, 24.0f * 366 * 3);
    EXPECT_EQ(far.year, 2027);
    EXPECT_EQ(far.dayOfYear, 3); // 2024 (366), 2025 (365), 2026 (365): 1098 days from 1 Jan 2024
}

TEST(PositionText, TrackFileNameAndPadding)
{
    EXPECT_EQ(DefaultTrackFileName(QDate(2026, 3, 7)), QStringLiteral("trak2607.mar"));
    EXPECT_EQ(DefaultTrackFileName(QDate(2009, 12, 25)), QStringLiteral("trak0925.dec"));
    struct Case { int16_t n; const char* text; };
    for (const Case c : {Case{0, "0000"}, {7, "0007"}, {42, "0042"}, {123, "0123"}, {999, "0999"}, {1000, "1000"},
                         {1234, "1234"}, {-3, "-3"}, {-5, "-5"}})
        EXPECT_EQ(PadFourDigits(c.n).toStdString(), c.text);
}

TEST(PositionText, TypedEntriesAreCheckedBeforeUse)
{
    struct Case { const char* text; bool lat; bool ok; float value; const char* why; };
    const Case cases[] = {
        {"51.06.90N", true, true, float(51 + 6.90 / 60), ""},
        {"001.20.70E", false, true, float(1 + 20.70 / 60), ""},
        {"50.59.99S", true, true, float(-(50 + 59.99 / 60)), ""},
        {"90.00.00N", true, true, 90.0f, ""},
        {"179.59.00W", false, true, float(-(179 + 59.0 / 60)), ""},
        {"50.30.00 N", true, true, 50.5f, ""},
        {"000.00.00E", false, true, 0.0f, ""},
        // a position needs its hemisphere letter: without it, it is refused, never taken as
        // north or east (a west longitude stored east)
        {"50.30.000", true, false, 0, "it must end in N or S"},
        {"001.15.00", false, false, 0, "it must end in E or W"},
        {"-1.15.00", false, false, 0, "it must end in E or W"},
        {"50.30.00E", true, false, 0, "it must end in N or S"},
        {"001.15.00N", false, false, 0, "it must end in E or W"},
        {"50.30.00s", true, false, 0, "it must end in N or S"},
        {"001.15.00w", false, false, 0, "it must end in E or W"},
        {"-50.30.00N", true, false, 0, "it is not a position"},
        {"S50.30.00N", true, false, 0, "it is not a position"},
        {"W001.15.00W", false, false, 0, "it is not a position"},
        {"50°30.00N", true, false, 0, "it is not a position"},
        {"N", true, false, 0, "it is not a position"},
        {"garbage", true, false, 0, "it is not a position"},
        {"99.00.00N", true, false, 0, "the degrees must be from 0 to 90"},
        {"181.00.00E", false, false, 0, "the degrees must be from 0 to 180"},
        {"50.75.00N", true, false, 0, "the minutes must be below 60"},
        {"51.99.99N", true, false, 0, "the minutes must be below 60"},
        {"001.60.00W", false, false, 0, "the minutes must be below 60"},
        {"90.30.00N", true, false, 0, "the position must be within 90 degrees"},
        {"180.00.01E", false, false, 0, "the position must be within 180 degrees"},
        {"No data", true, false, 0, "it is not a position"},
        {"No dataS", true, false, 0, "it is not a position"},
        {"  ", false, false, 0, "the box is empty"},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        const EntryCheck e = c.lat ? CheckLatitudeEntry(t) : CheckLongitudeEntry(t);
        EXPECT_EQ(e.ok, c.ok) << c.text;
        EXPECT_EQ(e.why.toStdString(), c.why) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(e.value, c.value) << c.text;
        } else if (e.why.contains("minutes")) {
            // The plain reader takes no minutes of 60 or more for a position either.
            EXPECT_EQ(c.lat ? ParseLatitudeText(t) : ParseLongitudeText(t), 0.0f) << c.text;
        }
    }
    EXPECT_EQ(EntryRefusal("Latitude", " 99.00.00N ", CheckLatitudeEntry("99.00.00N")),
              QStringLiteral("Latitude \"99.00.00N\": the degrees must be from 0 to 90"));
}

TEST(PositionText, TypedBearingsAndDurationsAreChecked)
{
    struct Bearing { const char* text; bool ok; float value; };
    for (const Bearing& b : {Bearing{"000", true, 0}, Bearing{"359.5", true, 359.5f}, Bearing{"360", true, 360},
                             Bearing{"361", false, 0}, Bearing{"999", false, 0}, Bearing{"-5", false, 0},
                             Bearing{"12x", false, 0}, Bearing{"", false, 0}}) {
        const EntryCheck e = CheckBearingEntry(QString::fromLatin1(b.text));
        EXPECT_EQ(e.ok, b.ok) << b.text;
        EXPECT_EQ(e.why.isEmpty(), b.ok) << b.text;
        if (b.ok) {
            EXPECT_FLOAT_EQ(e.value, b.value) << b.text;
        }
    }
    struct Duration { const char* text; bool hm; bool ok; float value; };
    for (const Duration& d : {Duration{"6", false, true, 6}, Duration{"0.1", false, true, 0.1f},
                              Duration{"0", false, false, 0}, Duration{"0.0", false, false, 0},
                              Duration{"1000", false, false, 0}, Duration{"2h", false, false, 0},
                              Duration{"1:30", true, true, 1.5f}, Duration{"0:45", true, true, 0.75f},
                              Duration{"1:60", true, false, 0}, Duration{"0:00", true, false, 0},
                              Duration{"90", true, false, 0}}) {
        const EntryCheck e = CheckDurationEntry(QString::fromLatin1(d.text), d.hm, 999.0f);
        EXPECT_EQ(e.ok, d.ok) << d.text;
        if (d.ok) {
            EXPECT_FLOAT_EQ(e.value, d.value) << d.text;
        }
    }
    EXPECT_EQ(CheckDurationEntry("1:60", true, 999.0f).why, QStringLiteral("the minutes must be below 60"));
    EXPECT_EQ(CheckDurationEntry("0", false, 999.0f).why, QStringLiteral("the duration must be more than 0"));
}
