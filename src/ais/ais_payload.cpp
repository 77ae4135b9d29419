/*
 * Unpacks the six-bit characters of an AIS payload into 64-bit words and reads fields from them by
 * bit offset. AisBits::assign fills m_words once, with the first bit of the message in the top bit
 * of word 0; u does the reading, and s and text are built on it. One lookup table, kArmour, serves
 * both assign and ArmourValue.
 */
#include "ais/ais_payload.h"

namespace corvane::ais {

namespace {

struct ArmourTable {
    std::array<int8_t, 256> value{};
    constexpr ArmourTable()
    {
        for (int c = 0; c < 256; ++c)
            value[c] = -1;
        for (int c = 48; c <= 87; ++c)
            value[c] = static_cast<int8_t>(c - 48);
        for (int c = 96; c <= 119; ++c)
            value[c] = static_cast<int8_t>(c - 56);
    }
};
constexpr ArmourTable kArmour;

// ITU-R M.1371 six-bit text: 0..31 are "@" to "_", 32..63 are " " to "?".
constexpr char itu(unsigned v) { return static_cast<char>(v < 32 ? v + 64 : v); }

} // namespace

int ArmourValue(char c) { return kArmour.value[static_cast<unsigned char>(c)]; }

std::string ArmourCharToBits(char c)
{
    const int v = ArmourValue(c);
    if (v < 0)
        return {};
    std::string bits(6, '0');
    for (int i = 0; i < 6; ++i)
        if (v & (32 >> i))
            bits[i] = '1';
    return bits;
}

std::optional<int32_t> PowerOfTwo(int k)
{
    if (k < 0 || k > 31)
        return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(1) << k);
}

std::optional<int32_t> BitsToLong(std::string_view bits)
{
    uint32_t result = 0;
    int k = 0;
    for (auto it = bits.rbegin(); it != bits.rend(); ++it, ++k) {
        if (*it == '0')
            continue;
        if (*it != '1')
            return std::nullopt;
        const std::optional<int32_t> p = PowerOfTwo(k);
        if (!p)
            return std::nullopt;
        result |= static_cast<uint32_t>(*p);
    }
    return static_cast<int32_t>(result);
}

std::string SixBitChar(int value)
{
    if (value <= 0 || value > 63)
        return {};
    if (value == 34)
        return "'";
    return std::string(1, itu(static_cast<unsigned>(value)));
}

bool AisBits::assign(std::string_view payload, int fillBits)
{
    m_bits = 0;
    m_words.fill(0);
    const long long total = static_cast<long long>(payload.size()) * 6 - fillBits;
    if (payload.empty() || fillBits < 0 || fillBits > 5 || total > kMaxBits || total <= 0)
        return false;
    int pos = 0;
    for (char c : payload) {
        const int v = kArmour.value[static_cast<unsigned char>(c)];
        if (v < 0) {
            m_words.fill(0);
            return false;
        }
        // A character may straddle two words. At pos 60 its top four bits end word 0 (v >> 2) and
        // the low two open word 1 (v << 62).
        const int w = pos >> 6, b = pos & 63;
        if (b <= 58) {
            m_words[w] |= static_cast<uint64_t>(v) << (58 - b);
        } else {
            m_words[w] |= static_cast<uint64_t>(v) >> (b - 58);
            m_words[w + 1] |= static_cast<uint64_t>(v) << (122 - b);
        }
        pos += 6;
    }
    // Fill bits carry nothing: clear them so they read as 0 like any bit past the end.
    m_bits = static_cast<int>(total);
    // With 11 characters and 4 fill bits, 62 bits count: the mask clears the last two of word 0,
    // and the loop clears the other two in word 1.
    const int w = m_bits >> 6, b = m_bits & 63;
    if (b)
        m_words[w] &= ~(~uint64_t(0) >> b);
    else if (w < static_cast<int>(m_words.size()))
        m_words[w] = 0;
    for (size_t i = static_cast<size_t>(w) + 1; i < m_words.size(); ++i)
        m_words[i] = 0;
    return true;
}

uint32_t AisBits::u(int offset, int width) const
{
    if (offset < 0 || width <= 0 || width > 32 || offset >= kMaxBits)
        return 0;
    const int w = offset >> 6, b = offset & 63;
    uint64_t v = m_words[w] << b;
    // Only a field with b of at least 33 can cross, so the shift by 64 - b is never by 64. A
    // longitude at offset 61, 28 bits wide, takes 3 bits from word 0 and 25 from word 1.
    if (b + width > 64)
        v |= m_words[w + 1] >> (64 - b);
    return static_cast<uint32_t>(v >> (64 - width));
}

int32_t AisBits::s(int offset, int width) const
{
    const uint32_t v = u(offset, width);
    // Fills the bits above the field with ones when its top bit is set. Width 32 is already
    // complete, and shifting by 32 would be undefined.
    if (width < 32 && (v & (uint32_t(1) << (width - 1))))
        return static_cast<int32_t>(v | ~((uint32_t(1) << width) - 1));
    return static_cast<int32_t>(v);
}

std::string AisBits::text(int offset, int chars) const
{
    std::string out;
    out.reserve(static_cast<size_t>(chars));
    for (int i = 0; i < chars; ++i)
        out.push_back(itu(u(offset + 6 * i, 6)));
    return out;
}

int AISMessageType(std::string_view payload)
{
    if (payload.empty())
        return 0;
    // One character is exactly the six bits of the type, so nothing is unpacked; the rest of the
    // payload isn't checked.
    const int v = ArmourValue(payload.front());
    return v < 0 ? 0 : v;
}

} // namespace corvane::ais
