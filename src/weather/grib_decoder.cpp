/*
 * Decodes the sections of one GRIB edition 1 message into plain numbers and a grid of values.
 * DecodeGribPDS and DecodeGribGDS fill one GribSections between them, and UnpackGribBDS needs both
 * done first: it takes the bit map flag, the decimal scale, the grid size and the scanning mode
 * from there. Each of the three tests the size of its span before reading octets by number, and
 * returns false with a notice when it refuses. The remaining functions convert single fields or
 * place a message's points and times.
 */
#include "weather/grib_decoder.h"

#include "foundation/julian.h"

#include <cmath>
#include <cstring>

namespace corvane {

namespace {

// Octet n (from 1) of a section whose length has been checked to reach n.
inline uint8_t oct(GribOctets s, size_t n) { return s[n - 1]; }
// Unsigned, so two octets of FF give 65535, which DecodeGribGDS compares with 0xFFFF to recognise
// a value that is not given.
inline int32_t two(GribOctets s, size_t n) { return int32_t(oct(s, n)) * 256 + oct(s, n + 1); }
// Sign and magnitude, the sign in the top bit of the first octet.
inline int32_t signedTwo(GribOctets s, size_t n)
{
    // This is not two's complement: 80 05 is -5, where a cast to int16_t would give -32763.
    const int32_t m = int32_t(oct(s, n) & 0x7F) * 256 + oct(s, n + 1);
    return (oct(s, n) & 0x80) ? -m : m;
}

bool validDate(int year, int month, int day, int hour, int minute)
{
    // February has 29 days here so that the leap year test below settles the 29th; the month is
    // checked before it indexes the table.
    static const int monthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1801 || year > 2099 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59)
        return false;
    if (day > monthDays[month - 1])
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

// The bits of the data stream from bit `pos` on, `n` of them (1..32), most significant first.
// Octets past the end of the section read as zero; the caller has checked that the fields it
// asks for lie inside.
inline uint32_t bitsAt(const uint8_t* p, size_t size, uint64_t pos, int n)
{
    const size_t byte = size_t(pos >> 3);
    const int shift = int(pos & 7);
    uint64_t w = 0;
    // Eight octets are loaded at once when they all lie inside the section; the swap then puts the
    // first octet at the top of the word on a little-endian machine. Nearer the end the loop
    // builds the same word octet by octet, with zeros past the end.
    if (byte + 8 <= size) {
        std::memcpy(&w, p + byte, 8);
        w = __builtin_bswap64(w);
    } else {
        for (size_t k = 0; k < 8; ++k)
            w = (w << 8) | (byte + k < size ? p[byte + k] : 0u);
    }
    // A shift of up to 7 and a width of up to 32 need at most 39 of the 64 bits. Bit 12 with n = 4
    // starts in octet index 1 with shift 4 and gives that octet's low half. n = 0 would shift by
    // 64, which is undefined, so callers handle it themselves.
    return uint32_t((w << shift) >> (64 - n));
}

QString tooShort(const char* section, size_t have, size_t need)
{
    return QStringLiteral("%1 section of %2 octets is too short (at least %3)")
        .arg(QLatin1String(section))
        .arg(have)
        .arg(need);
}

} // namespace

int32_t ThreeByteValue(uint8_t a, uint8_t b, uint8_t c) { return int32_t(a) * 65536 + int32_t(b) * 256 + c; }

std::string ByteToBits(uint8_t b)
{
    std::string t(8, '0');
    for (int k = 0; k < 8; ++k)
        if (b & (0x80 >> k))
            t[size_t(k)] = '1';
    return t;
}

int32_t BitTextToLong(std::string& text)
{
    // The 32 bits of v hold no more. A text of exactly 32 characters that begins with "1" comes
    // out negative, and an empty text gives 0.
    if (text.size() > 32) {
        text.clear();
        return -1;
    }
    uint32_t v = 0;
    for (char c : text)
        v = (v << 1) | (c == '1' ? 1u : 0u);
    text.clear();
    return int32_t(v);
}

double IbmFloat(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    // The exponent counts powers of 16 with a bias of 64, and the mantissa is a 24-bit fraction,
    // hence 4 * exponent - 24. For 42 64 00 00 the exponent is 2 and the mantissa 6553600, scaled
    // by 2^-16 to 100.
    const int exponent = int(a & 0x7F) - 64;
    const double mantissa = double(int32_t(b) * 65536 + int32_t(c) * 256 + d);
    const double v = std::ldexp(mantissa, 4 * exponent - 24);
    return (a & 0x80) ? -v : v;
}

double GribCoordinate(uint8_t a, uint8_t b, uint8_t c)
{
    // The sign bit is masked off before the magnitude is built: 81 5F 90 has magnitude 90000 and
    // gives -90 degrees.
    const int32_t m = int32_t(a & 0x7F) * 65536 + int32_t(b) * 256 + c;
    return ((a & 0x80) ? -m : m) / 1000.0;
}

double GribTimeUnitMinutes(int unit)
{
    switch (unit) {
    case 0: return 1;            // minute
    case 1: return 60;           // hour
    case 2: return 1440;         // day
    case 10: return 180;         // 3 hours
    case 11: return 360;         // 6 hours
    case 12: return 720;         // 12 hours
    case 13: return 15;          // quarter of an hour
    case 14: return 30;          // half an hour
    case 254: return 1.0 / 60.0; // second
    default: return 0;           // months, years ...: no fixed length
    }
}

long long GribValidSeconds(const GribMessageIndex& m)
{
    // Counts from the reference date, not from Day, Month and Year, which SetGribValidTime
    // overwrites; the result is therefore the same before and after that call. A reference of 2
    // January 2000, 06:00 with a 12 hour forecast gives 86400 + 21600 + 43200 = 151200.
    const double days = JulianDate(m.RefDay, m.RefMonth, m.RefYear, 0, 0, 0) - JulianDate(1, 1, 2000, 0, 0, 0);
    return std::llround(days * 86400.0 + double(m.RefMinutes) * 60.0 + m.ForecastMinutes * 60.0);
}

bool DecodeGribPDS(GribOctets pds, GribSections& s, QString& notice)
{
    notice.clear();
    if (pds.size() < 28) {
        notice = tooShort("Product definition", pds.size(), 28);
        return false;
    }
    s.PDSLength = ThreeByteValue(oct(pds, 1), oct(pds, 2), oct(pds, 3));
    s.GDSPresent = (oct(pds, 8) & 0x80) ? 1 : 0;
    s.BMSPresent = (oct(pds, 8) & 0x40) ? 1 : 0;
    s.Parameter = oct(pds, 9);
    s.LevelType = oct(pds, 10);
    s.Level = two(pds, 11);

    const int yearOfCentury = oct(pds, 13);
    const int century = oct(pds, 25);
    // The year of the century runs from 1 to 100, so 2000 is year 100 of century 20 (100 + 19 *
    // 100) and 2024 is year 24 of century 21.
    const int year = yearOfCentury + (century - 1) * 100;
    const int month = oct(pds, 14), day = oct(pds, 15), hour = oct(pds, 16), minute = oct(pds, 17);
    if (!validDate(year, month, day, hour, minute)) {
        notice = QStringLiteral("Reference date %1/%2/%3 %4:%5 is not a date the program takes")
                     .arg(day)
                     .arg(month)
                     .arg(year)
                     .arg(hour, 2, 10, QLatin1Char('0'))
                     .arg(minute, 2, 10, QLatin1Char('0'));
        return false;
    }
    s.Year = int16_t(year);
    s.Month = int16_t(month);
    s.Day = int16_t(day);
    s.RefMinutes = hour * 60.0 + minute;

    const int unit = oct(pds, 18);
    const double factor = GribTimeUnitMinutes(unit);
    if (factor == 0) {
        notice = QStringLiteral("Forecast time unit %1 is not taken").arg(unit);
        return false;
    }
    const int p1 = oct(pds, 19), p2 = oct(pds, 20), range = oct(pds, 21);
    // The range indicator decides what P1 and P2 mean, so neither can be used before it is known.
    // An average from 0 to 6 hours takes P2 and is valid at 360 minutes; with indicator 10, P1 = 1
    // and P2 = 44 make 300 units.
    switch (range) {
    case 0: // forecast valid at reference time + P1
    case 1: // analysis at the reference time (P1 is 0)
        s.ForecastMinutes = p1 * factor;
        break;
    case 3: // average or accumulation from P1 to P2: valid at P2
    case 4:
        s.ForecastMinutes = p2 * factor;
        break;
    case 10: // P1 in two octets
        s.ForecastMinutes = (p1 * 256 + p2) * factor;
        break;
    default:
        notice = QStringLiteral("Unhandled Time range vlaue of %1").arg(range);
        return false;
    }
    // May be negative: 80 02 is -2, and dividing by 10^-2 in UnpackGribBDS multiplies the values
    // by 100.
    s.DecimalScale = int16_t(signedTwo(pds, 27));
    return true;
}

// A true result can still come with a notice, as for a rotated grid, so callers must judge by the
// return value. After a refusal `s` may be partly filled.
bool DecodeGribGDS(GribOctets gds, GribSections& s, QString& notice)
{
    notice.clear();
    if (gds.size() < 32) {
        notice = tooShort("Grid description", gds.size(), 32);
        return false;
    }
    s.GDSLength = ThreeByteValue(oct(gds, 1), oct(gds, 2), oct(gds, 3));
    s.GridType = oct(gds, 6);
    const int32_t ni = two(gds, 7), nj = two(gds, 9);
    switch (s.GridType) {
    case 0:  // latitude/longitude
    case 4:  // Gaussian latitude/longitude
    case 10: // rotated latitude/longitude
    case 3:  // Lambert conformal
    case 5:  // polar stereographic
        break;
    default:
        notice = QStringLiteral("Unpacking BDS data_rep ; Grid type %1 not understood").arg(s.GridType);
        return false;
    }
    // Tested before the size so that such a grid gets its own notice: 65535 x 73 points would
    // otherwise be refused below as too large.
    if (ni == 0xFFFF || nj == 0xFFFF) {
        notice = QStringLiteral("Grids with a different number of points on each row are not taken");
        return false;
    }
    // The product is taken in 64 bits because two 16-bit counts can pass the range of int32_t.
    // Zero counts are refused here, which the divisions by Ni and Nj elsewhere rely on.
    if (ni == 0 || nj == 0 || int64_t(ni) * nj > GribMaxGridPoints) {
        notice = QStringLiteral("Grid of %1 x %2 points is not taken (at most %3 points)")
                     .arg(ni)
                     .arg(nj)
                     .arg(GribMaxGridPoints);
        return false;
    }
    s.Ni = ni;
    s.Nj = nj;
    s.FirstLat = GribCoordinate(oct(gds, 11), oct(gds, 12), oct(gds, 13));
    s.FirstLon = GribCoordinate(oct(gds, 14), oct(gds, 15), oct(gds, 16));
    s.ScanMode = oct(gds, 28);
    // On these projections octets 18 to 27 do not hold a last point and steps in degrees, so the
    // function returns before reading them as such.
    if (s.GridType == 3 || s.GridType == 5) {
        // Projected grids: only the size and the first point are read; nothing is carried over
        // from another message.
        s.LastLat = s.LastLon = s.LatStep = s.LonStep = 0;
        s.IncrementsGiven = false;
        return true;
    }
    s.LastLat = GribCoordinate(oct(gds, 18), oct(gds, 19), oct(gds, 20));
    s.LastLon = GribCoordinate(oct(gds, 21), oct(gds, 22), oct(gds, 23));
    const int32_t di = two(gds, 24), dj = two(gds, 26);
    s.IncrementsGiven = (oct(gds, 17) & 0x80) != 0 && di != 0xFFFF && dj != 0xFFFF;
    s.LonStep = di / 1000.0;
    // The step is an angle for type 0 alone; types 4 and 10 keep the raw number, so whoever uses
    // LatStep has to look at GridType first.
    s.LatStep = s.GridType == 0 ? dj / 1000.0 : double(dj);
    if (s.GridType == 0 && !s.IncrementsGiven) {
        // No increments given: they follow from the first and last points. Longitudes run the
        // way the scanning mode says, across 0 degrees when they must.
        const bool west = (s.ScanMode & 0x80) != 0;
        double span = west ? s.FirstLon - s.LastLon : s.LastLon - s.FirstLon;
        // The double fmod brings a negative span into 0 up to 360. Eastward from 350 to 10 is
        // -340, which becomes 20; over 21 columns that is a step of 1 degree.
        span = std::fmod(std::fmod(span, 360.0) + 360.0, 360.0);
        s.LonStep = ni > 1 ? span / (ni - 1) : 0;
        // The step carries no sign, since GribPointPosition takes the direction from the scanning
        // mode. A single row or column has no step, and the test avoids dividing by zero.
        s.LatStep = nj > 1 ? std::fabs(s.LastLat - s.FirstLat) / (nj - 1) : 0;
    }
    if (s.GridType == 10)
        notice = QStringLiteral("unpacking BDS case 10 exception - not yet implemented");
    return true;
}

// All checks come before the first write to `out`, so a refused message leaves it as it was. Only
// then are the fields copied and the values unpacked.
bool UnpackGribBDS(GribOctets bds, GribOctets bms, const GribSections& s, GribMessageIndex& out, QString& notice)
{
    notice.clear();
    if (bds.size() < 11) {
        notice = tooShort("Binary data", bds.size(), 11);
        return false;
    }
    const uint8_t flags = oct(bds, 4);
    if (flags & 0x80) {
        notice = QStringLiteral("Spherical harmonic coefficients are not taken");
        return false;
    }
    // Two flags in one mask: 0x40 marks complex packing and 0x10 announces additional flags
    // further on, neither of which the simple loops below can follow.
    if (flags & 0x50) {
        notice = QStringLiteral("Complex or second-order packing is not taken");
        return false;
    }
    const int e = signedTwo(bds, 5);
    const double r = IbmFloat(oct(bds, 7), oct(bds, 8), oct(bds, 9), oct(bds, 10));
    const int n = oct(bds, 11);
    if (n > GribMaxBitsPerValue) {
        notice = QStringLiteral("Values of %1 bits are not taken (at most %2)").arg(n).arg(GribMaxBitsPerValue);
        return false;
    }
    const int64_t points = int64_t(s.Ni) * s.Nj;
    if (s.Ni <= 0 || s.Nj <= 0 || points > GribMaxGridPoints) {
        notice = QStringLiteral("The message has no grid the program takes");
        return false;
    }

    // The bit map: one bit per point in data order, 1 for a point with a value.
    GribOctets map;
    if (s.BMSPresent) {
        if (bms.size() < 6) {
            notice = tooShort("Bit map", bms.size(), 6);
            return false;
        }
        if (two(bms, 5) != 0) {
            notice = QStringLiteral("Predefined bit map %1 is not taken").arg(two(bms, 5));
            return false;
        }
        // Octet 4 counts the unused bits at the end of the section: 10 octets with 4 unused leave
        // 4 * 8 - 4 = 28 bits. The sum is signed, so a count larger than the map gives a negative
        // number and is refused.
        const int64_t bits = int64_t(bms.size() - 6) * 8 - oct(bms, 4);
        if (bits < points) {
            notice = QStringLiteral("The bit map holds %1 bits for a grid of %2 points").arg(bits).arg(points);
            return false;
        }
        map = bms.subspan(6);
    }
    int64_t present = points;
    // An empty map means no bit map from here on: a grid has at least one point, so a map that
    // passed the check above has at least one octet.
    if (!map.empty()) {
        present = 0;
        // Full octets are counted whole and the last few points bit by bit, so that padding is not
        // taken for values. With 20 points, two octets are counted whole and then bits 16 to 19.
        const int64_t wholeOctets = points / 8;
        for (int64_t k = 0; k < wholeOctets; ++k)
            present += __builtin_popcount(map[size_t(k)]);
        for (int64_t k = wholeOctets * 8; k < points; ++k)
            present += (map[size_t(k >> 3)] >> (7 - (k & 7))) & 1;
    }
    const GribOctets data = bds.subspan(11);
    // Missing points take no room in the data, so the comparison is with `present`, not `points`.
    // A width of 0 is a constant field that needs no data at all. This check keeps the reads by
    // bitsAt inside the section.
    const int64_t available = n > 0 ? int64_t(data.size()) * 8 / n : present;
    if (available < present) {
        notice = QStringLiteral("The data section holds %1 values for %2 points with a value")
                     .arg(available)
                     .arg(present);
        return false;
    }

    out.Ni = s.Ni;
    out.Nj = s.Nj;
    out.FirstLat = float(s.FirstLat);
    out.FirstLon = float(s.FirstLon);
    out.LastLat = float(s.LastLat);
    out.LastLon = float(s.LastLon);
    out.LatStep = float(s.LatStep);
    out.LonStep = float(s.LonStep);
    out.Day = s.Day;
    out.Month = s.Month;
    out.Year = s.Year;
    out.RefDay = s.Day;
    out.RefMonth = s.Month;
    out.RefYear = s.Year;
    out.RefMinutes = float(s.RefMinutes);
    out.ForecastMinutes = s.ForecastMinutes;
    out.Parameter = s.Parameter;
    out.GridType = s.GridType;
    out.ScanMode = s.ScanMode;
    out.LevelType = s.LevelType;
    out.Level = s.Level;
    out.BitsPerValue = n;
    out.BinaryScale = e;
    out.DecimalScale = s.DecimalScale;
    out.Reference = r;
    out.MissingCount = points - present;
    // Every point is written below when there is no bit map; the memory of an earlier grid of
    // the same size is used again as it is.
    if (map.empty())
        out.Values.resize(size_t(points));
    else
        out.Values.assign(size_t(points), GribMissingValue);

    // Y = (R + X * 2^E) / 10^D
    const double bscale = std::ldexp(1.0, e);
    // For R = 100, E = -1, D = 1 and X = 5 the formula gives (100 + 2.5) / 10 = 10.25.
    const double tenD = std::pow(10.0, double(s.DecimalScale));
    const uint8_t* bits = data.data();
    const size_t size = data.size();
    const bool jConsecutive = (s.ScanMode & 0x20) != 0;
    double* values = out.Values.data();
    // Turns a place in the data order into a place in the row by row storage that value(i, j)
    // reads. With Ni = 3, Nj = 2 and columns consecutive, k = 3 is column 1, row 1, stored at 4.
    auto target = [&](int64_t k) -> size_t {
        if (!jConsecutive)
            return size_t(k);
        const int64_t i = k / s.Nj, j = k % s.Nj;
        return size_t(j * s.Ni + i);
    };

    // Without a map and in row order, data order equals storage order, so these loops need no test
    // per point. A scale of 0 makes tenD 1, and the division can be left out.
    if (map.empty() && !jConsecutive) {
        if (n == 0) {
            const double y = r / tenD;
            for (int64_t k = 0; k < points; ++k)
                values[k] = y;
        } else if (s.DecimalScale == 0) {
            uint64_t pos = 0;
            for (int64_t k = 0; k < points; ++k, pos += uint64_t(n))
                values[k] = r + bitsAt(bits, size, pos, n) * bscale;
        } else {
            uint64_t pos = 0;
            for (int64_t k = 0; k < points; ++k, pos += uint64_t(n))
                values[k] = (r + bitsAt(bits, size, pos, n) * bscale) / tenD;
        }
        return true;
    }
    uint64_t pos = 0;
    for (int64_t k = 0; k < points; ++k) {
        // A missing point keeps the marker from the assign above, and `pos` must not move, because
        // the next packed value belongs to the next present point.
        if (!map.empty() && !((map[size_t(k >> 3)] >> (7 - (k & 7))) & 1))
            continue;
        double x = 0;
        if (n > 0) {
            x = bitsAt(bits, size, pos, n);
            pos += uint64_t(n);
        }
        values[target(k)] = (r + x * bscale) / tenD;
    }
    return true;
}

void GribPointPosition(const GribMessageIndex& m, int i, int j, double& lat, double& lon)
{
    // Steps are positive and the scanning mode gives the sign: from latitude 60 with a step of 1,
    // row 3 is at 57 unless the 0x40 bit is set.
    lat = double(m.FirstLat) + (m.jScansPositively() ? 1.0 : -1.0) * j * double(m.LatStep);
    lon = double(m.FirstLon) + (m.iScansNegatively() ? -1.0 : 1.0) * i * double(m.LonStep);
}

void GribDataOrderPoint(const GribMessageIndex& m, int64_t k, int& i, int& j)
{
    // Must agree with the index mapping in UnpackGribBDS. Ni and Nj must not be 0.
    if (m.ScanMode & 0x20) {
        i = int(k / m.Nj);
        j = int(k % m.Nj);
    } else {
        i = int(k % m.Ni);
        j = int(k / m.Ni);
    }
}

void AddSecondsToDate(int16_t& day, int16_t& month, int16_t& year, double seconds, int16_t& hour, int16_t& minute,
                      int16_t& second)
{
    // Day, month and year are read here before being overwritten below. Counting starts at
    // midnight, so `seconds` has to include the time of day; the incoming hour, minute and second
    // are ignored.
    const double j = JulianDate(day, month, year, 0, 0, 0) + seconds / 86400.0;
    const CalendarParts p = CalendarFromJulian(j);
    hour = p.hour;
    minute = p.minute;
    second = p.second;
    day = p.day;
    month = p.month;
    year = p.year;
}

} // namespace corvane
