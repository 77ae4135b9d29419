#pragma once
// AIS message decoding: one table of (offset, width) lines per message layout of ITU-R M.1371,
// read from the unpacked payload bits into one AisMessage. The same tables name the fields for
// the JSON text of the benchmark (gpsd's AIVDM field names) and say which value of a field means
// "not available".
//
// Layouts: 1, 2, 3 (class A position), 5 (static and voyage), 9 (SAR aircraft), 18 (class B
// position), 21 (aid to navigation), 24 part A and part B (class B static). A payload shorter than
// its layout (after the fill bits) is refused, never read as if the missing bits were zeros.

#include "ais/ais_payload.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::ais {

enum class AisField : uint8_t {
    type, repeat, mmsi, status, turn, speed, accuracy, lon, lat, course, heading, second, maneuver,
    raim, radio, ais_version, imo, callsign, shipname, shiptype, to_bow, to_stern, to_port,
    to_starboard, epfd, eta_month, eta_day, eta_hour, eta_minute, draught, destination, dte, alt,
    regional, assigned, reserved, cs, display, dsc, band, msg22, aid_type, name, off_position,
    virtual_aid, partno, vendorid, model, serial, mothership_mmsi,
    Count
};
constexpr int kAisFieldCount = static_cast<int>(AisField::Count);

enum class AisKind : uint8_t {
    Unsigned, // whole number
    Signed,   // two's complement whole number
    Tenths,   // unsigned, a tenth of the unit
    Coord,    // two's complement, 1/10000 minute; handed on in degrees
    Flag,     // one bit, true or false
    Text      // six-bit characters, width = 6 x characters
};

struct AisBitField {
    uint16_t offset;
    uint8_t width;
    AisField field;
    AisKind kind;
    bool hasNotAvailable = false;
    int32_t notAvailable = 0; // the raw value meaning "not available"
};

struct AisLayout {
    int type;
    const char* name;
    int minBits; // shortest payload that holds every field of the table
    const AisBitField* fields;
    int count;
};

// An aid to navigation's name: 20 characters, and up to 14 more in its extension.
inline constexpr int kAidNameExtensionChars = 14;
inline constexpr int kAidNameMaxChars = 20 + kAidNameExtensionChars;

enum class AisDecodeStatus { Ok, BadPayload, Unsupported, TooShort };

// Text slots of a message: call sign, name (ship or aid), destination, vendor id.
enum class AisText : uint8_t { callsign, name, destination, vendorid, Count };

struct AisMessage {
    int type = 0;
    int bits = 0;
    const AisLayout* layout = nullptr;
    std::array<int32_t, kAisFieldCount> value{};
    std::array<bool, kAisFieldCount> present{};
    // Texts as sent, ITU six-bit characters with "@" kept, at most 20 characters; an aid to
    // navigation's name (message 21) with its extension appended when the name fills its 20
    // characters (a name padded with "@" or blanks has none), and its trailing "@" fill and
    // spaces removed, at most kAidNameMaxChars.
    std::array<std::string, static_cast<size_t>(AisText::Count)> text;

    bool has(AisField f) const { return present[static_cast<size_t>(f)]; }
    int32_t raw(AisField f) const { return value[static_cast<size_t>(f)]; }
    // The field was sent with a value other than its "not available" code.
    bool available(AisField f) const;
    const std::string& textOf(AisText t) const { return text[static_cast<size_t>(t)]; }
    uint32_t mmsi() const { return static_cast<uint32_t>(raw(AisField::mmsi)); }
    // In degrees, knots, degrees true, metres (only meaningful where available()).
    double lat() const { return raw(AisField::lat) / 600000.0; }
    double lon() const { return raw(AisField::lon) / 600000.0; }
    double speedKnots() const;
    double courseTrue() const { return raw(AisField::course) / 10.0; }
    double draughtMetres() const { return raw(AisField::draught) / 10.0; }
    // A position that is sent and lies on the globe.
    bool positionAvailable() const;
};

// The layout a payload of this type uses, or null for types not decoded. Type 24 depends on the
// part number, so use decodeAisPayload for it.
const AisLayout* aisLayout(int type);

// Decodes an unpacked payload. Status Ok fills `out`.
AisDecodeStatus decodeAis(const AisBits& bits, AisMessage& out);
// Unpacks and decodes a payload with its fill bits.
AisDecodeStatus decodeAisPayload(std::string_view payload, int fillBits, AisMessage& out);

// One JSON object (no line end): type, repeat, mmsi and then every field of the layout in
// order, named as gpsd names them; lat/lon in degrees, speed in knots, course in degrees,
// draught in metres, null for a "not available" value, texts with trailing "@" and blanks removed.
std::string aisMessageJson(const AisMessage& m);

// JSON field name of a field ("eta_month" ...).
const char* aisFieldName(AisField f);

} // namespace corvane::ais
