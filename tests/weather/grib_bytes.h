#pragma once
// Hand-made GRIB edition 1 sections and messages for the decoder tests: each helper gives the
// octets of one section with the fields a test cares about and plain values elsewhere.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::test {

using Octets = std::vector<uint8_t>;

inline void put3(Octets& o, size_t at, uint32_t v)
{
    o[at] = uint8_t(v >> 16);
    o[at + 1] = uint8_t(v >> 8);
    o[at + 2] = uint8_t(v);
}

struct PdsFields {
    int flags = 0x80;  // grid section present
    int parameter = 33;
    int yearOfCentury = 26, month = 6, day = 15, hour = 0, minute = 0;
    int unit = 1, p1 = 0, p2 = 0, range = 0;
    int century = 21;
    int decimalScale = 0;  // sign and magnitude written from this
};

inline Octets pds(const PdsFields& f)
{
    Octets o(28, 0);
    put3(o, 0, 28);
    o[3] = 2;
    o[4] = 7;
    o[7] = uint8_t(f.flags);
    o[8] = uint8_t(f.parameter);
    o[9] = 105;
    o[11] = 10;
    o[12] = uint8_t(f.yearOfCentury);
    o[13] = uint8_t(f.month);
    o[14] = uint8_t(f.day);
    o[15] = uint8_t(f.hour);
    o[16] = uint8_t(f.minute);
    o[17] = uint8_t(f.unit);
    o[18] = uint8_t(f.p1);
    o[19] = uint8_t(f.p2);
    o[20] = uint8_t(f.range);
    o[24] = uint8_t(f.century);
    const int d = f.decimalScale < 0 ? -f.decimalScale : f.decimalScale;
    o[26] = uint8_t((d >> 8) | (f.decimalScale < 0 ? 0x80 : 0));
    o[27] = uint8_t(d);
    return o;
}

// Millidegrees with the sign in the top bit.
inline void putCoordinate(Octets& o, size_t at, double degrees)
{
    const long m = std::lround(degrees * 1000);
    put3(o, at, uint32_t(m < 0 ? -m : m) | (m < 0 ? 0x800000u : 0u));
}

struct GdsFields {
    int type = 0;
    int ni = 3, nj = 2;
    double la1 = 51, lo1 = 1, la2 = 50.5, lo2 = 2;
    int di = 500, dj = 500;  // thousandths
    int resolution = 0x80;
    int scan = 0;
};

inline Octets gds(const GdsFields& f)
{
    Octets o(32, 0);
    put3(o, 0, 32);
    o[3] = 0;
    o[4] = 255;
    o[5] = uint8_t(f.type);
    o[6] = uint8_t(f.ni >> 8);
    o[7] = uint8_t(f.ni);
    o[8] = uint8_t(f.nj >> 8);
    o[9] = uint8_t(f.nj);
    putCoordinate(o, 10, f.la1);
    putCoordinate(o, 13, f.lo1);
    o[16] = uint8_t(f.resolution);
    putCoordinate(o, 17, f.la2);
    putCoordinate(o, 20, f.lo2);
    o[23] = uint8_t(f.di >> 8);
    o[24] = uint8_t(f.di);
    o[25] = uint8_t(f.dj >> 8);
    o[26] = uint8_t(f.dj);
    o[27] = uint8_t(f.scan);
    return o;
}

// A data section: reference value given as its four IBM octets, E, N and the packed bits.
inline Octets bds(uint32_t ibmReference, int e, int bits, const std::vector<uint32_t>& xs, int flags = 0)
{
    Octets o(11, 0);
    std::vector<bool> stream;
    for (uint32_t x : xs)
        for (int b = bits - 1; b >= 0; --b)
            stream.push_back((uint64_t(x) >> b) & 1);
    size_t octets = (stream.size() + 7) / 8;
    const size_t length = 11 + octets + ((11 + octets) % 2);
    o.resize(length, 0);
    for (size_t k = 0; k < stream.size(); ++k)
        if (stream[k])
            o[11 + k / 8] |= uint8_t(0x80 >> (k % 8));
    put3(o, 0, uint32_t(length));
    o[3] = uint8_t((flags & 0xF0) | ((length - 11) * 8 - stream.size()));
    const int m = e < 0 ? -e : e;
    o[4] = uint8_t((m >> 8) | (e < 0 ? 0x80 : 0));
    o[5] = uint8_t(m);
    o[6] = uint8_t(ibmReference >> 24);
    o[7] = uint8_t(ibmReference >> 16);
    o[8] = uint8_t(ibmReference >> 8);
    o[9] = uint8_t(ibmReference);
    o[10] = uint8_t(bits);
    return o;
}

// A bit map section of the bits given as "1" and "0".
inline Octets bms(const std::string& bits, int predefined = 0)
{
    const size_t octets = (bits.size() + 7) / 8;
    Octets o(6 + octets, 0);
    put3(o, 0, uint32_t(o.size()));
    o[3] = uint8_t(octets * 8 - bits.size());
    o[4] = uint8_t(predefined >> 8);
    o[5] = uint8_t(predefined);
    for (size_t k = 0; k < bits.size(); ++k)
        if (bits[k] == '1')
            o[6 + k / 8] |= uint8_t(0x80 >> (k % 8));
    return o;
}

// A whole message of the sections given.
inline Octets message(const std::vector<Octets>& sections, int edition = 1)
{
    Octets m = {'G', 'R', 'I', 'B', 0, 0, 0, uint8_t(edition)};
    for (const Octets& s : sections)
        m.insert(m.end(), s.begin(), s.end());
    m.insert(m.end(), {'7', '7', '7', '7'});
    put3(m, 4, uint32_t(m.size()));
    return m;
}

} // namespace corvane::test
