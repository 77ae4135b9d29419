#pragma once
// The six-bit armour of AIS payloads: each payload character carries six bits of the message,
// most significant bit first. A payload is unpacked once into packed bits (AisBits) and every
// field is read from there by bit offset and width.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::ais {

// Six-bit value (0..63) of an armour character ("0".."W" and "`".."w"), -1 for any other.
int ArmourValue(char c);
// The six bits of an armour character as "0"/"1" text; an empty text for any other character.
std::string ArmourCharToBits(char c);
// The number a text of "0" and "1" characters spells, read as 32-bit two's complement. Empty for
// any other character, or for a "1" further than 32 places from the right.
std::optional<int32_t> BitsToLong(std::string_view bits);
// 2 to the power k for k 0..30, the sign bit alone for 31; empty outside 0..31.
std::optional<int32_t> PowerOfTwo(int k);
// Character of a six-bit text value (ITU-R M.1371 table): 0 (the "@" fill) and values outside
// 0..63 give the empty text; 34 gives an apostrophe as 39 does.
std::string SixBitChar(int value);

// A payload unpacked into bits.
class AisBits {
public:
    // Longest message of the standard: five slots.
    static constexpr int kMaxBits = 1008;

    // Unpacks `payload` with `fillBits` (0..5) unused at its end. False, with no bits, for an
    // empty payload, a character outside the armour, fill bits outside 0..5, or more than
    // kMaxBits bits.
    bool assign(std::string_view payload, int fillBits);
    int size() const { return m_bits; }
    // Unsigned field of `width` (1..32) bits at `offset`; bits past the end read 0.
    uint32_t u(int offset, int width) const;
    // Two's complement field.
    int32_t s(int offset, int width) const;
    // `chars` six-bit characters at `offset`, "@" included, as ITU-R M.1371 text.
    std::string text(int offset, int chars) const;

private:
    std::array<uint64_t, (kMaxBits + 63) / 64 + 1> m_words{};
    int m_bits = 0;
};

// Message type from the first six bits of a payload; 0 for an empty payload or one whose first
// character is not an armour character.
int AISMessageType(std::string_view payload);

} // namespace corvane::ais
