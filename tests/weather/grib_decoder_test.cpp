// The section decoders on hand-made octets: numbers, dates and forecast offsets, grids, the
// packed values with and without a bit map, and what is refused.
#include "grib_bytes.h"
#include "weather/grib_decoder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;
using namespace corvane::test;

namespace {

// Temporaries such as pds(p) live to the end of the full expression, so the pointer taken here
// stays valid throughout a decode call.
GribOctets span(const Octets& o) { return GribOctets(o.data(), o.size()); }

// Runs both section decoders into one GribSections, so the result carries the decimal scale and
// bit map flag as well as the grid, which UnpackGribBDS takes together. The checks are EXPECT
// because a fatal ASSERT cannot be used in a function that returns a value; after a failure s is
// still returned.
GribSections decodedGrid(const GdsFields& g, const PdsFields& p = {})
{
    GribSections s;
    QString notice;
    EXPECT_TRUE(DecodeGribPDS(span(pds(p)), s, notice)) << notice.toStdString();
    EXPECT_TRUE(DecodeGribGDS(span(gds(g)), s, notice)) << notice.toStdString();
    return s;
}

} // namespace

TEST(GribNumbers, OctetsReadAsTheTablesSay)
{
    // The first octet is the most significant: 1 * 65536 + 2 * 256 + 3 = 66051.
    EXPECT_EQ(ThreeByteValue(1, 2, 3), 65536 + 512 + 3);
    EXPECT_EQ(ByteToBits(129), "10000001");
    // BitTextToLong consumes what it reads, so it needs a named string: "101" gives 4 + 1 = 5 and
    // leaves the text empty.
    std::string text = "101";
    EXPECT_EQ(BitTextToLong(text), 5);
    EXPECT_TRUE(text.empty());

    struct Case { uint8_t a, b, c; double degrees; };
    // The top bit is a sign, not part of a two's complement number: 0x80EA60 is minus 0x00EA60 =
    // 60000 thousandths, so -60.0. Values above 180 stay as they are, as 350.0 shows.
    for (const Case& c : {Case{0x80, 0xEA, 0x60, -60.0}, Case{0x01, 0x5F, 0x90, 90.0}, Case{0x05, 0x57, 0x30, 350.0}})
        EXPECT_DOUBLE_EQ(GribCoordinate(c.a, c.b, c.c), c.degrees);

    struct Ibm { uint8_t a, b, c, d; double value; };
    // IBM floats have a base 16 exponent biased by 64: 0x42 means 16^2, and the fraction 0x64/256
    // times 256 gives 100. With 0x41 the fraction 0x10/256 times 16 gives 1. The top bit of the
    // first octet is the sign.
    for (const Ibm& c : {Ibm{0x42, 0x64, 0, 0, 100.0}, Ibm{0xC2, 0x64, 0, 0, -100.0}, Ibm{0x41, 0x10, 0, 0, 1.0},
                         Ibm{0x00, 0, 0, 0, 0.0}})
        EXPECT_DOUBLE_EQ(IbmFloat(c.a, c.b, c.c, c.d), c.value);
}

TEST(GribProductSection, YearScaleAndForecastOffset)
{
    struct Case {
        const char* what;
        int yearOfCentury, century, unit, p1, p2, range;
        int year;
        double minutes;
    };
    // The year is (century - 1) * 100 + year of century, so 0 of century 21 and 100 of century 20
    // both give 2000. Range 10 joins P1 and P2 into one number: 1 * 256 + 44 = 300 hours = 18000
    // minutes. Ranges 3 and 4 count to the end of the period, so P2 = 12 hours gives 720. Unit 10
    // counts in threes: 2 * 3 * 60 = 360.
    const Case cases[] = {
        {"hours, range 0", 8, 21, 1, 6, 0, 0, 2008, 360},
        {"year 2000 as 0 of century 21", 0, 21, 1, 0, 0, 0, 2000, 0},
        {"year 2000 as 100 of century 20", 100, 20, 1, 0, 0, 0, 2000, 0},
        {"hours, range 10: P1 P2 in two octets", 26, 21, 1, 1, 44, 10, 2026, 18000},
        {"two octets with P1 of 200", 26, 21, 1, 200, 0, 10, 2026, 200.0 * 256 * 60},
        {"days, range 0", 26, 21, 2, 2, 0, 0, 2026, 2880},
        {"accumulation: valid at P2", 26, 21, 1, 0, 12, 4, 2026, 720},
        {"average: valid at P2", 26, 21, 1, 0, 6, 3, 2026, 360},
        {"analysis", 26, 21, 1, 0, 0, 1, 2026, 0},
        {"3 hours", 26, 21, 10, 2, 0, 0, 2026, 360},
        {"6 hours", 26, 21, 11, 2, 0, 0, 2026, 720},
        {"12 hours", 26, 21, 12, 1, 0, 0, 2026, 720},
        {"seconds", 26, 21, 254, 120, 0, 0, 2026, 2},
        {"minutes", 26, 21, 0, 90, 0, 0, 2026, 90},
    };
    for (const Case& c : cases) {
        PdsFields f;
        f.yearOfCentury = c.yearOfCentury;
        f.century = c.century;
        f.unit = c.unit;
        f.p1 = c.p1;
        f.p2 = c.p2;
        f.range = c.range;
        // A reference time other than midnight shows that RefMinutes (18 * 60 + 30 = 1110) and
        // ForecastMinutes are kept apart and not summed.
        f.hour = 18;
        f.minute = 30;
        // Written as sign and magnitude, octets 0x80 0x02; read as two's complement they would
        // give -32766 instead of -2.
        f.decimalScale = -2;
        GribSections s;
        QString notice;
        ASSERT_TRUE(DecodeGribPDS(span(pds(f)), s, notice)) << c.what << ": " << notice.toStdString();
        EXPECT_EQ(s.Year, c.year) << c.what;
        EXPECT_DOUBLE_EQ(s.ForecastMinutes, c.minutes) << c.what;
        EXPECT_DOUBLE_EQ(s.RefMinutes, 18 * 60 + 30) << c.what;
        EXPECT_EQ(s.DecimalScale, -2) << c.what;
        EXPECT_EQ(s.GDSPresent, 1);
        EXPECT_EQ(s.BMSPresent, 0);
    }
}

TEST(GribProductSection, RefusesWhatHasNoValidTime)
{
    // The notice is a fragment looked for with contains, so it must match the decoder's wording
    // letter for letter.
    struct Case { const char* what; PdsFields f; const char* notice; };
    PdsFields range2;
    range2.range = 2;
    PdsFields months;
    months.unit = 3;
    PdsFields badDate;
    badDate.month = 13;
    // Month and day are each within their usual limits here, so a check of the two ranges alone
    // would let this date through.
    PdsFields feb30;
    feb30.month = 2;
    feb30.day = 30;
    const Case cases[] = {
        {"time range 2", range2, "Unhandled Time range vlaue of 2"},
        {"months as the unit", months, "Forecast time unit 3 is not taken"},
        {"month 13", badDate, "is not a date"},
        {"30 February", feb30, "is not a date"},
    };
    for (const Case& c : cases) {
        GribSections s;
        QString notice;
        EXPECT_FALSE(DecodeGribPDS(span(pds(c.f)), s, notice)) << c.what;
        EXPECT_TRUE(notice.contains(QLatin1String(c.notice))) << c.what << ": " << notice.toStdString();
    }
    GribSections s;
    QString notice;
    // Shorter than the 28 octets pds() builds, and its length field is zero too. The refusal is
    // checked, not the wording.
    const Octets shortPds(20, 0);
    EXPECT_FALSE(DecodeGribPDS(span(shortPds), s, notice));
}

TEST(GribGridSection, LatitudeLongitudeGrid)
{
    // The far corner agrees with the steps: 719 intervals of 0.5 lead from 0 to 359.5, and 360
    // intervals from 90 to -90. LatStep comes out positive although the latitudes fall.
    GdsFields g;
    g.ni = 720;
    g.nj = 361;
    g.la1 = 90;
    g.la2 = -90;
    g.lo1 = 0;
    g.lo2 = 359.5;
    g.scan = 0x40;
    const GribSections s = decodedGrid(g);
    EXPECT_EQ(s.Ni, 720);
    EXPECT_EQ(s.Nj, 361);
    EXPECT_DOUBLE_EQ(s.FirstLat, 90);
    EXPECT_DOUBLE_EQ(s.LastLat, -90);
    EXPECT_DOUBLE_EQ(s.LastLon, 359.5);
    EXPECT_DOUBLE_EQ(s.LonStep, 0.5);
    EXPECT_DOUBLE_EQ(s.LatStep, 0.5);
    EXPECT_EQ(s.ScanMode, 0x40);

    // Increments not given: they follow from the corner points, across 0 degrees too.
    GdsFields across;
    // Steps divide by intervals, one fewer than the points: 350 to 5 is 15 degrees over 15
    // intervals = 1.0, and 52 to 50 is 2 degrees over 4 = 0.5. Without the wrap at 360 the
    // longitude span would be -345.
    across.ni = 16;
    across.nj = 5;
    across.lo1 = 350;
    across.lo2 = 5;
    across.la1 = 52;
    across.la2 = 50;
    // Clearing 0x80 says the increments are not given. The 0xFFFF in both fields must then be
    // passed over, as it would otherwise read as 65.535 degrees.
    across.resolution = 0;
    across.di = across.dj = 0xFFFF;
    const GribSections a = decodedGrid(across);
    EXPECT_DOUBLE_EQ(a.LonStep, 1.0);
    EXPECT_DOUBLE_EQ(a.LatStep, 0.5);
}

TEST(GribGridSection, OtherGridKinds)
{
    // A projected grid keeps only its size and first point; nothing of an earlier grid.
    GribSections s = decodedGrid(GdsFields{});
    // Decoded into the s that already holds a latitude/longitude grid with LastLat 50.5, LastLon 2
    // and LonStep 0.5. A fresh record would hide values left over from it.
    GdsFields polar;
    polar.type = 5;
    polar.ni = 10;
    polar.nj = 12;
    QString notice;
    ASSERT_TRUE(DecodeGribGDS(span(gds(polar)), s, notice));
    EXPECT_EQ(s.GridType, 5);
    EXPECT_EQ(s.Ni, 10);
    EXPECT_EQ(s.LastLat, 0);
    EXPECT_EQ(s.LastLon, 0);
    EXPECT_EQ(s.LonStep, 0);

    // Gaussian: the j value is the number of parallels, kept as it is.
    GdsFields gauss;
    // Dividing by 1000, as for a latitude step, would turn 48 into 0.048.
    gauss.type = 4;
    gauss.dj = 48;
    ASSERT_TRUE(DecodeGribGDS(span(gds(gauss)), s, notice));
    EXPECT_EQ(s.LatStep, 48);

    // Rotated: decoded, with a notice.
    GdsFields rotated;
    rotated.type = 10;
    // Success with a notice set: the return value tells whether the grid was taken, not whether
    // the notice is empty.
    EXPECT_TRUE(DecodeGribGDS(span(gds(rotated)), s, notice));
    EXPECT_EQ(notice, QStringLiteral("unpacking BDS case 10 exception - not yet implemented"));

    struct Refused { const char* what; GdsFields g; const char* notice; };
    GdsFields mercator;
    mercator.type = 1;
    // All ones in the column count marks rows of differing length, so there is no single Ni to
    // use.
    GdsFields quasi;
    quasi.ni = 0xFFFF;
    GdsFields huge;
    // Each count fits its two octets, but the product, 3,600,000,000, is beyond a signed 32-bit
    // integer.
    huge.ni = 60000;
    huge.nj = 60000;
    GdsFields empty;
    empty.nj = 0;
    for (const Refused& r : {Refused{"Mercator", mercator, "Unpacking BDS data_rep ; Grid type 1 not understood"},
                             Refused{"quasi-regular", quasi, "different number of points"},
                             Refused{"too many points", huge, "is not taken"},
                             Refused{"no rows", empty, "is not taken"}}) {
        GribSections t;
        EXPECT_FALSE(DecodeGribGDS(span(gds(r.g)), t, notice)) << r.what;
        EXPECT_TRUE(notice.contains(QLatin1String(r.notice))) << r.what << ": " << notice.toStdString();
    }
}

TEST(GribDataSection, ValuesFromReferenceScalesAndBits)
{
    struct Case {
        const char* what;
        uint32_t reference;
        int e, d;
        uint32_t x;
        double value;
    };
    // The value is (R + X * 2^E) / 10^D. First row: (100 + 6 * 0.5) / 100 = 1.03. Second: (1 + 2)
    // / 0.1 = 30. Third: -100 + 3 * 4 = -88.
    const Case cases[] = {
        {"R 100, E -1, D 2, X 6", 0x42640000, -1, 2, 6, 1.03},
        {"R 1, E 0, D -1, X 2", 0x41100000, 0, -1, 2, 30},
        {"R -100, E 2, D 0, X 3", 0xC2640000, 2, 0, 3, -88},
    };
    for (const Case& c : cases) {
        // D travels in the product section while R and E are in the data section, so it has to
        // reach the unpacking through decodedGrid.
        PdsFields p;
        p.decimalScale = c.d;
        GdsFields g;
        g.ni = 1;
        g.nj = 1;
        const GribSections s = decodedGrid(g, p);
        GribMessageIndex m;
        QString notice;
        ASSERT_TRUE(UnpackGribBDS(span(bds(c.reference, c.e, 8, {c.x})), {}, s, m, notice)) << c.what;
        // A tolerance is used because decimal scaling is not exact in binary: 1.03 has no exact
        // double.
        EXPECT_NEAR(m.value(0, 0), c.value, 1e-12) << c.what;
    }
}

TEST(GribDataSection, BitMapPlacesTheValues)
{
    PdsFields p;
    // 0x80 announces the grid section and 0x40 the bit map.
    p.flags = 0xC0;
    GdsFields g; // 3 x 2
    const GribSections s = decodedGrid(g, p);
    GribMessageIndex m;
    QString notice;
    // R 1, E 0, D 0: Y = 1 + X.
    ASSERT_TRUE(UnpackGribBDS(span(bds(0x41100000, 0, 10, {10, 11, 12, 13})), span(bms("101101")), s, m, notice));
    // The map 101101 reads as rows 101 and 101, so the middle column is missing and the four
    // packed values fill the other points in order. ASSERT stops the test before the indexed reads
    // below if the size is wrong.
    ASSERT_EQ(m.Values.size(), 6u);
    EXPECT_EQ(m.value(0, 0), 11);
    EXPECT_EQ(m.value(1, 0), GribMissingValue);
    EXPECT_EQ(m.value(2, 0), 12);
    EXPECT_EQ(m.value(0, 1), 13);
    EXPECT_EQ(m.value(1, 1), GribMissingValue);
    EXPECT_EQ(m.value(2, 1), 14);
    EXPECT_EQ(m.MissingCount, 2);
    EXPECT_FALSE(m.present(1, 1));

    // No bits per value: every present point is R / 10^D.
    PdsFields pd = p;
    pd.decimalScale = 1;
    const GribSections s0 = decodedGrid(g, pd);
    ASSERT_TRUE(UnpackGribBDS(span(bds(0x42640000, 0, 0, {})), span(bms("011111")), s0, m, notice));
    // m is reused from the first part, where this point held 11, so a missing point has to be
    // written over and not just skipped.
    EXPECT_EQ(m.value(0, 0), GribMissingValue);
    for (int k = 1; k < 6; ++k)
        EXPECT_DOUBLE_EQ(m.Values[size_t(k)], 10.0);
}

TEST(GribDataSection, ColumnsOneAfterTheOther)
{
    GdsFields g; // 3 x 2, scanning mode 0x20: the data run down each column
    // Column 0 takes 0 and 1, column 1 takes 2 and 3, column 2 takes 4 and 5. Read along rows,
    // value(1, 0) would be 1 instead of 2. The zero reference makes each value equal its X.
    g.scan = 0x20;
    const GribSections s = decodedGrid(g);
    GribMessageIndex m;
    QString notice;
    ASSERT_TRUE(UnpackGribBDS(span(bds(0, 0, 8, {0, 1, 2, 3, 4, 5})), {}, s, m, notice));
    EXPECT_EQ(m.value(0, 0), 0);
    EXPECT_EQ(m.value(0, 1), 1);
    EXPECT_EQ(m.value(1, 0), 2);
    EXPECT_EQ(m.value(2, 1), 5);
}

TEST(GribDataSection, TrailingBitsAreIgnoredAndShortDataRefused)
{
    // 24 value bits with N = 10: two values, the last four bits unused.
    GdsFields two;
    two.ni = 2;
    two.nj = 1;
    const GribSections s2 = decodedGrid(two);
    // 20 bits need 3 octets, and 11 + 3 = 14 is already even, so bds() adds no padding. Its flag
    // octet records 4 unused bits.
    Octets section = bds(0, 0, 10, {700, 300});
    section.resize(14);
    section[2] = 14;
    section[13] |= 0x0F; // the unused bits set: they must not matter
    GribMessageIndex m;
    QString notice;
    ASSERT_TRUE(UnpackGribBDS(span(section), {}, s2, m, notice)) << notice.toStdString();
    EXPECT_EQ(m.value(0, 0), 700);
    EXPECT_EQ(m.value(1, 0), 300);

    // The same section for three points: one value short, refused (never a made-up 0).
    GdsFields three;
    three.ni = 3;
    three.nj = 1;
    const GribSections s3 = decodedGrid(three);
    // Three values would need 30 bits and the section has 24, of which 20 form whole values.
    EXPECT_FALSE(UnpackGribBDS(span(section), {}, s3, m, notice));
    EXPECT_TRUE(notice.contains(QLatin1String("holds 2 values for 3 points"))) << notice.toStdString();
}

TEST(GribDataSection, RefusedSections)
{
    PdsFields withMap;
    withMap.flags = 0xC0;
    const GribSections s = decodedGrid(GdsFields{}, withMap);
    // A sound data section for the default 3 x 2 grid, so that the first two rows can fail on the
    // bit map alone.
    const Octets data = bds(0, 0, 8, {1, 2, 3, 4, 5, 6});
    struct Case { const char* what; Octets bds, bms; const char* notice; };
    // Each row spoils one thing, and the expected notice shows that it was refused for that reason
    // and not another. The 5 octet section ends before the 11 octets of the data section header.
    const Case cases[] = {
        {"predefined bit map", data, bms("", 3), "Predefined bit map 3"},
        {"bit map shorter than the grid", data, bms("1111"), "bit map holds 4 bits for a grid of 6"},
        {"complex packing", bds(0, 0, 8, {1, 2, 3, 4, 5, 6}, 0x40), bms("111111"), "Complex or second-order"},
        {"spherical harmonics", bds(0, 0, 8, {1, 2, 3, 4, 5, 6}, 0x80), bms("111111"), "Spherical harmonic"},
        {"33 bits a value", bds(0, 0, 33, {1, 2, 3, 4, 5, 6}), bms("111111"), "Values of 33 bits"},
        {"data section of 5 octets", Octets(5, 0), bms("111111"), "too short"},
    };
    for (const Case& c : cases) {
        GribMessageIndex m;
        QString notice;
        EXPECT_FALSE(UnpackGribBDS(span(c.bds), span(c.bms), s, m, notice)) << c.what;
        EXPECT_TRUE(notice.contains(QLatin1String(c.notice))) << c.what << ": " << notice.toStdString();
    }
}

TEST(GribDates, AddSecondsToDate)
{
    // The fields are changed in place. 90000 seconds are one day (86400) and 3600 more, so 31
    // December 2008 00:00 becomes 1 January 2009 01:00, carrying through day, month and year.
    int16_t day = 31, month = 12, year = 2008, hour = 0, minute = 0, second = 0;
    AddSecondsToDate(day, month, year, 90000, hour, minute, second);
    EXPECT_EQ(day, 1);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2009);
    EXPECT_EQ(hour, 1);
    EXPECT_EQ(minute, 0);
    EXPECT_EQ(second, 0);
}
