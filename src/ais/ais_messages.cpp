/*
 * Reads the fields of an unpacked AIS payload into an AisMessage and writes such a message as
 * JSON, both driven by constant tables of bit fields. decodeAisPayload unpacks the characters and
 * passes the bits to decodeAis, which picks a layout by message type, checks the length and reads
 * each line of its table. Numbers land in value and texts in text, while layout points at the
 * table used. available and aisMessageJson go back to that table to recognise "not available"
 * codes, so they depend on a message that was decoded first.
 */
#include "ais/ais_messages.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace corvane::ais {

namespace {

using F = AisField;
using K = AisKind;

// Positions are in 1/10000 minute, 600000 to a degree, so the codes for "not available" are 181
// and 91 degrees: 108600000 and 54600000. Both lie outside the real range and still fit the signed
// 28-bit and 27-bit fields.
constexpr int32_t kLonNa = 181 * 600000;
constexpr int32_t kLatNa = 91 * 600000;

// Messages 1, 2 and 3: class A position report, 168 bits.
constexpr AisBitField kPosition[] = {
    {0, 6, F::type, K::Unsigned},
    {6, 2, F::repeat, K::Unsigned},
    {8, 30, F::mmsi, K::Unsigned},
    {38, 4, F::status, K::Unsigned},
    {42, 8, F::turn, K::Signed, true, -128},
    {50, 10, F::speed, K::Tenths, true, 1023},
    {60, 1, F::accuracy, K::Flag},
    {61, 28, F::lon, K::Coord, true, kLonNa},
    {89, 27, F::lat, K::Coord, true, kLatNa},
    {116, 12, F::course, K::Tenths, true, 3600},
    {128, 9, F::heading, K::Unsigned, true, 511},
    {137, 6, F::second, K::Unsigned, true, 60},
    {143, 2, F::maneuver, K::Unsigned},
    {148, 1, F::raim, K::Flag},
    {149, 19, F::radio, K::Unsigned},
};

// Message 5: static and voyage related data, 424 bits.
constexpr AisBitField kStaticVoyage[] = {
    {0, 6, F::type, K::Unsigned},
    {6, 2, F::repeat, K::Unsigned},
    {8, 30, F::mmsi, K::Unsigned},
    {38, 2, F::ais_version, K::Unsigned},
    {40, 30, F::imo, K::Unsigned},
    {70, 42, F::callsign, K::Text},
    {112, 120, F::shipname, K::Text},
    {232, 8, F::shiptype, K::Unsigned, true, 0},
    {240, 9, F::to_bow, K::Unsigned},
    {249, 9, F::to_stern, K::Unsigned},
    {258, 6, F::to_port, K::Unsigned},
    {264, 6, F::to_starboard, K::Unsigned},
    {270, 4, F::epfd, K::Unsigned},
    {274, 4, F::eta_month, K::Unsigned, true, 0},
    {278, 5, F::eta_day, K::Unsigned, true, 0},
    {283, 5, F::eta_hour, K::Unsigned, true, 24},
    {288, 6, F::eta_minute, K::Unsigned, true, 60},
    {294, 8, F::draught, K::Tenths, true, 0},
    {302, 120, F::destination, K::Text},
    {422, 1, F::dte, K::Flag},
};

// Message 9: search-and-rescue aircraft position report, 168 bits; speed in whole knots.
constexpr AisBitField kSarAircraft[] = {
    {0, 6, F::type, K::Unsigned},
    {6, 2, F::repeat, K::Unsigned},
    {8, 30, F::mmsi, K::Unsigned},
    {38, 12, F::alt, K::Unsigned, true, 4095},
    {50, 10, F::speed, K::Unsigned, true, 1023},
    {60, 1, F::accuracy, K::Flag},
    {61, 28, F::lon, K::Coord, true, kLonNa},
    {89, 27, F::lat, K::Coord, true, kLatNa},
    {116, 12, F::course, K::Tenths, true, 3600},
    {128, 6, F::second, K::Unsigned, true, 60},
    {134, 8, F::regional, K::Unsigned},
    {142, 1, F::dte, K::Flag},
    {146, 1, F::assigned, K::Flag},
    {147, 1, F::raim, K::Flag},
    {148, 20, F::radio, K::Unsigned},
};

// Message 18: class B position report, 168 bits.
constexpr AisBitField kClassBPosition[] = {
    {0, 6, F::type, K::Unsigned},
    {6, 2, F::repeat, K::Unsigned},
    {8, 30, F::mmsi, K::Unsigned},
    {38, 8, F::reserved, K::Unsigned},
    {46, 10, F::speed, K::Tenths, true, 1023},
    {56, 1, F::accuracy, K::Flag},
    {57, 28, F::lon, K::Coord, true, kLonNa},
    {85, 27, F::lat, K::Coord, true, kLatNa},
    {112, 12, F::course, K::Tenths, true, 3600},
    {124, 9, F::heading, K::Unsigned, true, 511},
    {133, 6, F::second, K::Unsigned, true, 60},
    {139, 2, F::regional, K::Unsigned},
    {141, 1, F::cs, K::Flag},
    {142, 1, F::display, K::Flag},
    {143, 1, F::dsc, K::Flag},
    {144, 1, F::band, K::Flag},
    {145, 1, F::msg22, K::Flag},
    {146, 1, F::assigned, K::Flag},
    {147, 1, F::raim, K::Flag},
    {148, 20, F::radio, K::Unsigned},
};

// Message 21: aid-to-navigation report, 272 bits; a name extension of up to 14 six-bit characters
// may follow (read after the table, see decodeAis).
constexpr AisBitField kAidToNavigation[] = {
    {0, 6, F::type, K::Unsigned},
    {6, 2, F::repeat, K::Unsigned},
    {8, 30, F::mmsi, K::Unsigned},
    {38, 5, F::aid_type, K::Unsigned},
    {43, 120, F::name, K::Text},
    {163, 1, F::accuracy, K::Flag},
    {164, 28, F::lon, K::Coord, true, kLonNa},
    {192, 27, F::lat, K::Coord, true, kLatNa},
    {219, 9, F::to_bow, K::Unsigned},
    {228, 9, F::to_stern, K::Unsigned},
    {237, 6, F::to_port, K::Unsigned},
    {243, 6, F::to_starboard, K::Unsigned},
    {249, 4, F::epfd, K::Unsigned},
    {253, 6, F::second, K::Unsigned, true, 60},
    {259, 1, F::off_position, K::Flag},
    {260, 8, F::regional, K::Unsigned},
    {268, 1, F::raim, K::Flag},
    {269, 1, F::virtual_aid, K::Flag},
    {270, 1, F::assigned, K::Flag},
};

// Message 24 part A: the name (168 bits; some stations send 160).
constexpr AisBitField kStaticPartA[] = {
    {0, 6, F::type, K::Unsigned},
    {6, 2, F::repeat, K::Unsigned},
    {8, 30, F::mmsi, K::Unsigned},
    {38, 2, F::partno, K::Unsigned},
    {40, 120, F::shipname, K::Text},
};

// Message 24 part B: type, vendor, call sign and dimensions, 168 bits.
constexpr AisBitField kStaticPartB[] = {
    {0, 6, F::type, K::Unsigned},
    {6, 2, F::repeat, K::Unsigned},
    {8, 30, F::mmsi, K::Unsigned},
    {38, 2, F::partno, K::Unsigned},
    {40, 8, F::shiptype, K::Unsigned, true, 0},
    {48, 18, F::vendorid, K::Text},
    {66, 4, F::model, K::Unsigned},
    {70, 20, F::serial, K::Unsigned},
    {90, 42, F::callsign, K::Text},
    {132, 9, F::to_bow, K::Unsigned},
    {141, 9, F::to_stern, K::Unsigned},
    {150, 6, F::to_port, K::Unsigned},
    {156, 6, F::to_starboard, K::Unsigned},
};

// Message 24 part B of an auxiliary craft (MMSI 98xxxxxxx): its mother ship instead of dimensions.
constexpr AisBitField kStaticPartBAux[] = {
    {0, 6, F::type, K::Unsigned},
    {6, 2, F::repeat, K::Unsigned},
    {8, 30, F::mmsi, K::Unsigned},
    {38, 2, F::partno, K::Unsigned},
    {40, 8, F::shiptype, K::Unsigned, true, 0},
    {48, 18, F::vendorid, K::Text},
    {66, 4, F::model, K::Unsigned},
    {70, 20, F::serial, K::Unsigned},
    {90, 42, F::callsign, K::Text},
    {132, 30, F::mothership_mmsi, K::Unsigned},
};

// The array is taken by reference so that N is deduced from the table and count follows when a
// line is added. The layout keeps only a pointer to the table, which therefore has to have static
// storage.
template <size_t N>
constexpr AisLayout layout(int type, const char* name, int minBits, const AisBitField (&f)[N])
{
    return AisLayout{type, name, minBits, f, static_cast<int>(N)};
}

constexpr AisLayout kLayout1 = layout(1, "position report", 168, kPosition);
constexpr AisLayout kLayout2 = layout(2, "position report", 168, kPosition);
constexpr AisLayout kLayout3 = layout(3, "position report", 168, kPosition);
constexpr AisLayout kLayout5 = layout(5, "static and voyage data", 420, kStaticVoyage);
constexpr AisLayout kLayout9 = layout(9, "SAR aircraft position", 168, kSarAircraft);
constexpr AisLayout kLayout18 = layout(18, "class B position", 168, kClassBPosition);
constexpr AisLayout kLayout21 = layout(21, "aid to navigation", 272, kAidToNavigation);
// These three share type 24, so aisLayout can't choose between them; decodeAis does, by part
// number and MMSI.
constexpr AisLayout kLayout24A = layout(24, "class B static part A", 160, kStaticPartA);
constexpr AisLayout kLayout24B = layout(24, "class B static part B", 162, kStaticPartB);
constexpr AisLayout kLayout24BAux = layout(24, "class B static part B", 162, kStaticPartBAux);

// Indexed by the numeric value of AisField, so the order has to match the enum. The assertion
// below catches a wrong count, but not two names swapped.
constexpr const char* kFieldNames[] = {
    "type", "repeat", "mmsi", "status", "turn", "speed", "accuracy", "lon", "lat", "course", "heading",
    "second", "maneuver", "raim", "radio", "ais_version", "imo", "callsign", "shipname", "shiptype",
    "to_bow", "to_stern", "to_port", "to_starboard", "epfd", "eta_month", "eta_day", "eta_hour",
    "eta_minute", "draught", "destination", "dte", "alt", "regional", "assigned", "reserved", "cs",
    "display", "dsc", "band", "msg22", "aid_type", "name", "off_position", "virtual_aid", "partno",
    "vendorid", "model", "serial", "mothership_mmsi",
};
static_assert(sizeof(kFieldNames) / sizeof(kFieldNames[0]) == kAisFieldCount);

// shipname and name share the name slot through the default case. A new text field lands there as
// well unless it gets its own case, and two fields of one layout in the same slot would overwrite
// each other.
constexpr AisText textSlot(AisField f)
{
    switch (f) {
    case F::callsign: return AisText::callsign;
    case F::destination: return AisText::destination;
    case F::vendorid: return AisText::vendorid;
    default: return AisText::name;
    }
}

const AisBitField* bitFieldOf(const AisLayout* layout, AisField f)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count; ++i)
        if (layout->fields[i].field == f)
            return &layout->fields[i];
    return nullptr;
}

// Writes a quoted JSON string without the trailing fill, leaving the message's own text as it was.
// Escaping quote and backslash is enough for decoded text, since six-bit characters run from 32 to
// 95 and include no control characters.
void appendJsonText(std::string& out, const std::string& text)
{
    size_t n = text.size();
    while (n > 0 && (text[n - 1] == '@' || text[n - 1] == ' '))
        --n;
    out.push_back('"');
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
}

// snprintf returns the length the whole text needs, so a result must stay below 48 characters
// here. The coordinates passed in do: a 28-bit value is at most about 223.7 degrees either way, 12
// characters with sign and seven decimals.
void appendNumber(std::string& out, const char* format, double v)
{
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, format, v);
    if (n > 0)
        out.append(buffer, static_cast<size_t>(n));
}

// The aid's name goes on past its 20 characters at bit 272: as many whole six-bit characters as
// the message holds there (at most 14; what is left over is padding to a byte boundary). Only a
// name that fills its 20 characters has an extension: a shorter one is padded with "@" (some
// stations pad with blanks, which a word break never doubles), and whatever a station sends after
// such a name is not part of it. The extension ends at its first "@": what a station leaves after
// it is padding, whatever bits it holds. The whole name loses its trailing "@" fill and spaces, so
// a short name with a padded extension reads as the short name.
bool aidNameIsPadded(const std::string& name)
{
    return name.find('@') != std::string::npos || (name.size() >= 2 && name.compare(name.size() - 2, 2, "  ") == 0);
}

void appendAidNameExtension(const AisBits& bits, std::string& name)
{
    constexpr int kExtensionOffset = 272;
    // A 312-bit message has 40 bits from the offset on, which makes six whole characters and four
    // bits over. decodeAis has already refused anything under 272 bits, so the difference isn't
    // negative.
    const int extra = std::min((bits.size() - kExtensionOffset) / 6, kAidNameExtensionChars);
    if (extra > 0 && !aidNameIsPadded(name)) {
        std::string extension = bits.text(kExtensionOffset, extra);
        if (const size_t fill = extension.find('@'); fill != std::string::npos)
            extension.resize(fill);
        name += extension;
    }
    // Trimming comes after the join: one blank in the 20th place may be the space between two
    // words, and must survive when an extension follows it.
    while (!name.empty() && (name.back() == '@' || name.back() == ' '))
        name.pop_back();
}

} // namespace

const char* aisFieldName(AisField f)
{
    const int i = static_cast<int>(f);
    return i >= 0 && i < kAisFieldCount ? kFieldNames[i] : "";
}

const AisLayout* aisLayout(int type)
{
    switch (type) {
    case 1: return &kLayout1;
    case 2: return &kLayout2;
    case 3: return &kLayout3;
    case 5: return &kLayout5;
    case 9: return &kLayout9;
    case 18: return &kLayout18;
    case 21: return &kLayout21;
    default: return nullptr;
    }
}

// A field counts as available when decodeAis marked it present and its raw value isn't the code
// its table line names. Fields without such a code, texts included, are available as soon as they
// are present.
bool AisMessage::available(AisField f) const
{
    if (!has(f))
        return false;
    const AisBitField* slot = bitFieldOf(layout, f);
    return !(slot && slot->hasNotAvailable && raw(f) == slot->notAvailable);
}

double AisMessage::speedKnots() const
{
    // Message 9 sends whole knots, the others tenths.
    return type == 9 ? raw(AisField::speed) : raw(AisField::speed) / 10.0;
}

bool AisMessage::positionAvailable() const
{
    if (!available(AisField::lat) || !available(AisField::lon))
        return false;
    // The "not available" codes are just one value each, while the fields can hold other
    // impossible angles, such as a latitude of 54000001, just over 90 degrees. Comparing raw
    // integers keeps exactly 90 and 180 degrees valid with no rounding.
    const int32_t lat = raw(AisField::lat), lon = raw(AisField::lon);
    return lat >= -90 * 600000 && lat <= 90 * 600000 && lon >= -180 * 600000 && lon <= 180 * 600000;
}

AisDecodeStatus decodeAis(const AisBits& bits, AisMessage& out)
{
    // out may be reused from an earlier message, so it is wiped before the first return. After a
    // failure it holds type and size only, with layout null and no field present.
    out.value.fill(0);
    out.present.fill(false);
    for (std::string& t : out.text)
        t.clear();
    out.layout = nullptr;
    out.bits = bits.size();
    // Under six bits there is no type to read; 0 has no layout and ends as Unsupported.
    out.type = bits.size() >= 6 ? static_cast<int>(bits.u(0, 6)) : 0;

    const AisLayout* layout = nullptr;
    if (out.type == 24) {
        // The part number sits in bits 38 and 39. Bits past the end read as 0, so without this
        // check a cut message would pass for part A.
        if (bits.size() < 40)
            return AisDecodeStatus::TooShort;
        const uint32_t part = bits.u(38, 2);
        if (part == 0)
            layout = &kLayout24A;
        else if (part == 1)
            layout = bits.u(8, 30) / 10000000 == 98 ? &kLayout24BAux : &kLayout24B;
        else
            return AisDecodeStatus::Unsupported;
    } else {
        layout = aisLayout(out.type);
    }
    if (!layout)
        return AisDecodeStatus::Unsupported;
    if (bits.size() < layout->minBits)
        return AisDecodeStatus::TooShort;

    for (int i = 0; i < layout->count; ++i) {
        const AisBitField& f = layout->fields[i];
        const size_t id = static_cast<size_t>(f.field);
        out.present[id] = true;
        switch (f.kind) {
        case K::Signed:
        case K::Coord:
            // The sign bit is the field's top bit, so turn, 8 bits wide, reads 0x80 as -128, the
            // value its table line compares with.
            out.value[id] = bits.s(f.offset, f.width);
            break;
        case K::Text: {
            std::string& t = out.text[static_cast<size_t>(textSlot(f.field))];
            // The last character of a payload cut at its minimum length may be partial.
            const int chars = f.width / 6;
            t = bits.text(f.offset, chars);
            break;
        }
        default:
            // The fields read here are at most 30 bits wide, so the cast can't turn one negative;
            // a 32-bit field could come out negative.
            out.value[id] = static_cast<int32_t>(bits.u(f.offset, f.width));
            break;
        }
    }
    // Runs after the loop since it judges and extends the 20 characters the table has just put in
    // the name slot.
    if (out.type == 21)
        appendAidNameExtension(bits, out.text[static_cast<size_t>(AisText::name)]);
    // Set last, so after a decode a non-null layout means that every field of the table was read.
    out.layout = layout;
    return AisDecodeStatus::Ok;
}

AisDecodeStatus decodeAisPayload(std::string_view payload, int fillBits, AisMessage& out)
{
    AisBits bits;
    if (!bits.assign(payload, fillBits)) {
        // decodeAis doesn't run in this case and can't clear out, so leftovers of an earlier
        // message are wiped here.
        out = AisMessage{};
        return AisDecodeStatus::BadPayload;
    }
    return decodeAis(bits, out);
}

// Walks the layout in table order, so the keys come in the order of the table lines. A message
// without a layout, as after a failed decode, gives "{}".
std::string aisMessageJson(const AisMessage& m)
{
    std::string out;
    out.reserve(256);
    out.push_back('{');
    if (!m.layout)
        return out + '}';
    bool first = true;
    for (int i = 0; i < m.layout->count; ++i) {
        const AisBitField& f = m.layout->fields[i];
        if (!first)
            out.push_back(',');
        first = false;
        out.push_back('"');
        out.append(kFieldNames[static_cast<size_t>(f.field)]);
        out.append("\":");
        const int32_t v = m.raw(f.field);
        if (f.hasNotAvailable && v == f.notAvailable && f.kind != K::Text) {
            out.append("null");
            continue;
        }
        switch (f.kind) {
        case K::Text:
            appendJsonText(out, m.textOf(textSlot(f.field)));
            break;
        case K::Flag:
            out.append(v ? "true" : "false");
            break;
        case K::Coord:
            // One raw unit is about 0.0000017 degrees, so seven decimals keep neighbouring
            // positions apart: 36000001 prints as 60.0000017.
            appendNumber(out, "%.7f", v / 600000.0);
            break;
        case K::Tenths: {
            // Whole tenths, written exactly.
            char buffer[16];
            // Integer arithmetic avoids rounding: 102 becomes "10", "." and "2". It relies on
            // Tenths values being read unsigned, as a negative remainder would give no digit.
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v / 10);
            out.append(buffer, r.ptr);
            out.push_back('.');
            out.push_back(static_cast<char>('0' + v % 10));
            break;
        }
        default: {
            char buffer[16];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
            out.append(buffer, r.ptr);
            break;
        }
        }
    }
    out.push_back('}');
    return out;
}

} // namespace corvane::ais
