// Payload unpacking, the message tables and the JSON text, against sentences whose fields were
// worked out by hand from ITU-R M.1371 and checked once with gpsd's gpsdecode.
#include "ais/ais_fragments.h"
#include "ais/ais_messages.h"
#include "ais/ais_payload.h"
#include "ais/ais_targets.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace corvane::ais;

namespace {

// Joins the sentences of one message and decodes it.
AisDecodeStatus decodeSentences(const std::vector<std::string>& lines, AisMessage& m)
{
    AisFragmentAssembler assembler;
    std::string payload;
    int fill = 0;
    bool complete = false;
    for (const std::string& line : lines) {
        AisFragment f;
        if (!parseAisSentence(line, f))
            return AisDecodeStatus::BadPayload;
        complete = assembler.add(f, 0, payload, fill);
    }
    if (!complete)
        return AisDecodeStatus::BadPayload;
    return decodeAisPayload(payload, fill, m);
}

} // namespace

TEST(AisPayload, ArmourCharactersAndBitTexts)
{
    EXPECT_EQ(ArmourCharToBits('1'), "000001");
    EXPECT_EQ(ArmourCharToBits('w'), "111111");
    EXPECT_EQ(ArmourCharToBits('W'), "100111");
    EXPECT_EQ(ArmourCharToBits('`'), "101000");
    for (char c : std::string("XYZ[\\]^_xyz,*!"))
        EXPECT_EQ(ArmourValue(c), -1) << c;
    EXPECT_EQ(AISMessageType(""), 0);
    EXPECT_EQ(AISMessageType("1"), 1);
    EXPECT_EQ(AISMessageType("X15"), 0);

    EXPECT_EQ(BitsToLong(""), 0);
    EXPECT_EQ(BitsToLong("0001"), 1);
    EXPECT_EQ(BitsToLong(std::string(32, '1')), -1);
    EXPECT_EQ(BitsToLong("0102"), std::nullopt);
    EXPECT_EQ(BitsToLong("1" + std::string(32, '0')), std::nullopt);
    EXPECT_EQ(BitsToLong(std::string(40, '0') + "1"), 1);
    EXPECT_EQ(PowerOfTwo(30), 1073741824);
    EXPECT_EQ(PowerOfTwo(31), INT32_MIN);
    EXPECT_EQ(PowerOfTwo(32), std::nullopt);
    EXPECT_EQ(PowerOfTwo(-1), std::nullopt);

    EXPECT_EQ(SixBitChar(0), "");
    EXPECT_EQ(SixBitChar(64), "");
    EXPECT_EQ(SixBitChar(34), "'");
    EXPECT_EQ(SixBitChar(39), "'");
    EXPECT_EQ(SixBitChar(32), " ");
    EXPECT_EQ(SixBitChar(1), "A");
}

TEST(AisPayload, FieldsAcrossWordsSignedAndFillBits)
{
    // 12 characters = 72 bits: a field straddling the 64-bit boundary reads whole.
    AisBits b;
    ASSERT_TRUE(b.assign("wwwwwwwwwwww", 0));
    EXPECT_EQ(b.size(), 72);
    EXPECT_EQ(b.u(60, 10), 1023u);
    EXPECT_EQ(b.s(40, 28), -1);
    EXPECT_EQ(b.u(70, 2), 3u);
    EXPECT_EQ(b.u(72, 6), 0u); // past the end
    // Fill bits are not data: they read as zeros.
    ASSERT_TRUE(b.assign("w", 2));
    EXPECT_EQ(b.size(), 4);
    EXPECT_EQ(b.u(0, 6), 0b111100u);
    // A longitude of 28 ones is -1/600000 degree; a latitude sign bit alone is -2^26.
    ASSERT_TRUE(b.assign("wwwww", 0));
    EXPECT_EQ(b.s(0, 28), -1);
    ASSERT_TRUE(b.assign("h0000", 0)); // 110000 ...
    EXPECT_EQ(b.s(1, 27), -(1 << 26));
    // Text groups 8, 32, 9: "H I".
    ASSERT_TRUE(b.assign("8P9", 0));
    EXPECT_EQ(b.text(0, 3), "H I");
}

TEST(AisPayload, RefusesWhatIsNotAPayload)
{
    AisBits b;
    EXPECT_FALSE(b.assign("", 0));
    EXPECT_FALSE(b.assign("15X", 0));   // not an armour character
    EXPECT_FALSE(b.assign("15", 6));    // fill bits 0..5 only
    EXPECT_FALSE(b.assign("15", -1));
    EXPECT_FALSE(b.assign("1", 6));
    EXPECT_FALSE(b.assign(std::string(169, '0'), 0)); // longer than five slots
    EXPECT_TRUE(b.assign(std::string(168, '0'), 0));
}

// One row: the sentences of a message and the fields expected, as gpsd would name them.
namespace {
struct DecodeCase {
    const char* label;
    std::vector<std::string> sentences;
    std::map<std::string, double> numbers; // lat/lon/speed/course/draught converted
    std::map<std::string, std::string> texts;
    std::vector<std::string> notAvailable;
};
} // namespace

class AisDecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(AisDecodeTable, EveryFieldAsWorkedOut)
{
    const DecodeCase& c = GetParam();
    AisMessage m;
    ASSERT_EQ(decodeSentences(c.sentences, m), AisDecodeStatus::Ok);
    for (const auto& [name, expected] : c.numbers) {
        bool found = false;
        for (int i = 0; i < m.layout->count; ++i) {
            const AisBitField& f = m.layout->fields[i];
            if (name != aisFieldName(f.field))
                continue;
            found = true;
            double got = m.raw(f.field);
            if (f.kind == AisKind::Coord)
                got /= 600000.0;
            else if (f.kind == AisKind::Tenths)
                got /= 10.0;
            EXPECT_NEAR(got, expected, 1e-6) << name;
        }
        EXPECT_TRUE(found) << name;
    }
    for (const auto& [name, expected] : c.texts) {
        AisText slot = name == "callsign" ? AisText::callsign
                       : name == "destination" ? AisText::destination
                       : name == "vendorid"    ? AisText::vendorid
                                               : AisText::name;
        std::string t = m.textOf(slot);
        while (!t.empty() && (t.back() == '@' || t.back() == ' '))
            t.pop_back();
        EXPECT_EQ(t, expected) << name;
    }
    for (const std::string& name : c.notAvailable) {
        for (int i = 0; i < m.layout->count; ++i) {
            if (name == aisFieldName(m.layout->fields[i].field)) {
                EXPECT_FALSE(m.available(m.layout->fields[i].field)) << name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, AisDecodeTable,
    ::testing::Values(
        DecodeCase{"type1",
                   {"!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*08"},
                   {{"type", 1}, {"mmsi", 235013829}, {"status", 0}, {"speed", 24.0}, {"accuracy", 0},
                    {"lon", -1.1049333}, {"lat", 50.7811667}, {"course", 333.6}, {"second", 30}, {"radio", 2242}},
                   {},
                   {"turn", "heading"}},
        DecodeCase{"type2",
                   {"!AIVDM,1,1,,A,23`l7@501swq8S0Lh=L:SHLt0000,0*0A"},
                   {{"type", 2}, {"mmsi", 244123456}, {"status", 5}, {"turn", 0}, {"speed", 12.3}, {"accuracy", 1},
                    {"lon", -1.5}, {"lat", 50.25}, {"course", 270.1}, {"heading", 270}, {"second", 30}},
                   {},
                   {}},
        DecodeCase{"type3_not_available",
                   {"!AIVDM,1,1,,B,33HOI:0P?w<tSF0l4Q@>4?wp0000,0*6F"},
                   {{"type", 3}, {"mmsi", 227006760}, {"speed", 102.3}, {"lon", 181}, {"lat", 91}, {"course", 360}},
                   {},
                   {"turn", "speed", "lon", "lat", "course", "heading", "second"}},
        DecodeCase{"type5_two_sentences",
                   {"!AIVDM,2,1,3,B,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1D",
                    "!AIVDM,2,2,3,B,88888888880,2*24"},
                   {{"type", 5}, {"mmsi", 351759000}, {"imo", 9134270}, {"shiptype", 70}, {"to_bow", 225},
                    {"to_stern", 70}, {"to_port", 1}, {"to_starboard", 31}, {"epfd", 1}, {"eta_month", 5},
                    {"eta_day", 15}, {"eta_hour", 14}, {"eta_minute", 0}, {"draught", 12.2}},
                   {{"callsign", "3FOF8"}, {"shipname", "EVER DIADEM"}, {"destination", "NEW YORK"}},
                   {}},
        DecodeCase{"type9",
                   {"!AIVDM,1,1,,A,91b55wi<ApP5f=PM;c@73Ch00000,0*7B"},
                   {{"type", 9}, {"mmsi", 111232511}, {"alt", 305}, {"speed", 120}, {"lon", 1.25}, {"lat", 51.0},
                    {"course", 180.5}, {"second", 15}},
                   {},
                   {}},
        DecodeCase{"type9_not_available",
                   {"!AIVDM,1,1,,A,91b560?www06oM0MMw8>4?000000,0*59"},
                   {{"mmsi", 111232512}, {"alt", 4095}, {"speed", 1023}},
                   {},
                   {"alt", "speed", "course", "second"}},
        DecodeCase{"type18",
                   {"!AIVDM,1,1,,B,B6CdCm0t3`tba35f@V9faHi7kP06,0*5B"},
                   {{"type", 18}, {"mmsi", 423302100}, {"speed", 1.4}, {"accuracy", 1}, {"lon", 53.0109967},
                    {"lat", 40.0052833}, {"course", 177.0}, {"heading", 177}, {"second", 34}, {"cs", 1},
                    {"radio", 917510}},
                   {},
                   {}},
        DecodeCase{"type21",
                   {"!AIVDM,1,1,,B,E>jHD0b9PW22b:4Rh10W5P00000@47c0>`UJ050`HHvP00,4*27"},
                   {{"type", 21}, {"mmsi", 992351234}, {"aid_type", 20}, {"lon", 1.8}, {"lat", 51.15},
                    {"to_bow", 5}, {"to_stern", 5}, {"to_port", 3}, {"to_starboard", 3}, {"epfd", 1}},
                   {{"name", "SANDETTIE BANK"}},
                   {}},
        DecodeCase{"type24_part_a",
                   {"!AIVDM,1,1,,A,H42O55i18tMET00000000000000,2*6D"},
                   {{"type", 24}, {"mmsi", 271041815}, {"partno", 0}},
                   {{"shipname", "PROGUY"}},
                   {}},
        DecodeCase{"type24_part_b",
                   {"!AIVDM,1,1,,A,H42O55lti4hhhilD3nink000?050,0*40"},
                   {{"type", 24}, {"mmsi", 271041815}, {"partno", 1}, {"shiptype", 60}, {"to_bow", 0},
                    {"to_stern", 15}, {"to_port", 0}, {"to_starboard", 5}},
                   {{"callsign", "TC6163"}},
                   {}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.label); });

TEST(AisDecode, ShortPayloadsAreRefusedPerType)
{
    AisMessage m;
    // The type 1 payload cut to 12 characters (72 bits) would put the ship at longitude -447.
    EXPECT_EQ(decodeAisPayload("13P86i@P3hOr", 0, m), AisDecodeStatus::TooShort);
    // 28 characters less 2 fill bits is 166 bits: two short of a position report.
    EXPECT_EQ(decodeAisPayload("13P86i@P3hOrtBPM3bG=2?vt00S2", 2, m), AisDecodeStatus::TooShort);
    EXPECT_EQ(decodeAisPayload("13P86i@P3hOrtBPM3bG=2?vt00S2", 0, m), AisDecodeStatus::Ok);
    // Message 5 alone in its first sentence (360 bits).
    EXPECT_EQ(decodeAisPayload("55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8", 0, m),
              AisDecodeStatus::TooShort);
    EXPECT_EQ(decodeAisPayload("H42O5", 0, m), AisDecodeStatus::TooShort);
    // Types not decoded, and part numbers 2 and 3 of message 24.
    EXPECT_EQ(decodeAisPayload("4" + std::string(27, '0'), 0, m), AisDecodeStatus::Unsupported);
    EXPECT_EQ(decodeAisPayload("H42O55" + std::string(22, '0'), 0, m), AisDecodeStatus::Ok);
    EXPECT_EQ(decodeAisPayload("H42O558" + std::string(21, '0'), 0, m), AisDecodeStatus::Unsupported);
    EXPECT_EQ(decodeAisPayload("13P86i@P3hOrtBPM3bG=2?vt00SX", 0, m), AisDecodeStatus::BadPayload);
}

TEST(AisDecode, JsonTextOfAPositionReport)
{
    AisMessage m;
    ASSERT_EQ(decodeAisPayload("13P86i@P3hOrtBPM3bG=2?vt00S2", 0, m), AisDecodeStatus::Ok);
    EXPECT_EQ(aisMessageJson(m),
              "{\"type\":1,\"repeat\":0,\"mmsi\":235013829,\"status\":0,\"turn\":null,\"speed\":24.0,"
              "\"accuracy\":false,\"lon\":-1.1049333,\"lat\":50.7811667,\"course\":333.6,\"heading\":null,"
              "\"second\":30,\"maneuver\":0,\"raim\":false,\"radio\":2242}");
    ASSERT_EQ(decodeSentences({"!AIVDM,2,1,3,B,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1D",
                               "!AIVDM,2,2,3,B,88888888880,2*24"},
                              m),
              AisDecodeStatus::Ok);
    const std::string json = aisMessageJson(m);
    EXPECT_NE(json.find("\"shipname\":\"EVER DIADEM\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"draught\":12.2"), std::string::npos) << json;
    EXPECT_NE(json.find("\"eta_month\":5,\"eta_day\":15,\"eta_hour\":14,\"eta_minute\":0"), std::string::npos);
}

// Message 21 names longer than 20 characters go on at bit 272 in whole six-bit characters; the
// bits left over pad to a byte boundary and a zero character ("@") or blank is fill.
TEST(AisDecode, AidToNavigationNameExtension)
{
    const struct {
        const char* label;
        const char* sentence;
        int bits;
        const char* name;
        double lat;
    } cases[] = {
        {"no extension", "!AIVDM,1,1,,B,E>jHD0b9PW22b:4Rh10W5P00000@47c0>`UJ050`HHv000,4*47", 272, "SANDETTIE BANK", 51.15},
        {"eight more", "!AIVDM,1,1,,B,E>jHC6DaPW22b:4Rh10W5h;Rab@@47c0>`UJ050`HHv000hDQ2CPC0,4*35", 320,
         "SANDETTIE BANK WEST CARDINAL", 51.15},
        {"three more and a padding character", "!AIVDM,1,1,,B,E>jHC6TR<QUh2Pab@1Pa24W0V@1@40F@>Vh>050`HHv005Cn@0,4*0B",
         296, "DYCK EAST CARDINAL BUOY", 51.05},
        {"fourteen more and two spare bits",
         "!AIVDM,1,1,,B,E>jHC6haWbb4@30V69h77a:4@1Ph4FDP>e:H050`HHv004Q2CPC80UCnH3Sh,2*6E", 358,
         "SOUTH FALLS NORTH CARDINAL BUOY NO", 51.4},
        {"trailing blanks", "!AIVDM,1,1,,B,E>jHC74c0a72h60W1<h64ST:@36@3=50>Um`050`HHv003hE880,4*09", 302,
         "VARNE LANBY LIGHT FLOAT", 51.0},
        {"never more than fourteen",
         "!AIVDM,1,1,,B,E>jHC7Db7Wh67W3h2d:2W9TWW@7@3=50>Um`050`HHv000@Pi1AQj2BRk3CSl0,4*06", 368,
         "TOO LONG EXTENSION NABCDEFGHIJKLMN", 51.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AisMessage m;
        ASSERT_EQ(decodeSentences({c.sentence}, m), AisDecodeStatus::Ok);
        EXPECT_EQ(m.bits, c.bits);
        EXPECT_EQ(m.textOf(AisText::name), c.name);
        EXPECT_LE(m.textOf(AisText::name).size(), static_cast<size_t>(kAidNameMaxChars));
        const std::string json = aisMessageJson(m);
        EXPECT_NE(json.find(std::string("\"name\":\"") + c.name + "\""), std::string::npos) << json;
        // The fields after the name are where they were.
        EXPECT_NEAR(m.lat(), c.lat, 1e-6);
        EXPECT_EQ(m.raw(AisField::to_bow), 5);
        EXPECT_EQ(m.raw(AisField::to_starboard), 3);
    }
}

// Only a name that fills its 20 characters goes on into the extension: real stations pad a
// shorter name with "@" or blanks and send other bits after it, which are no part of the name.
TEST(AisDecode, APaddedAidNameHasNoExtension)
{
    const struct {
        const char* label;
        const char* sentence;
        const char* name;
    } cases[] = {
        {"padded with @", "!AIVDM,1,1,,A,E>m1c3DPT0PT0h97QUah77a:400F@VKHmP@jP00003`01?TrwSW,0*3D", "AHAAHA ROCKS NORTH"},
        {"padded with blanks", "!AIVDM,1,1,,A,E>k`sp38:SRb@9WbW2@:9V@:0h@@3AN@>UsO050`HHv0012Q7pCP,4*13",
         "PUGET SOUND TSL TA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AisMessage m;
        ASSERT_EQ(decodeSentences({c.sentence}, m), AisDecodeStatus::Ok);
        EXPECT_EQ(m.textOf(AisText::name), c.name);
        EXPECT_NE(aisMessageJson(m).find(std::string("\"name\":\"") + c.name + "\""), std::string::npos);
    }
}

namespace {

// A message built bit by bit as a station sends it, then armoured into one "!AIVDM" sentence with
// its fill bits and checksum.
class BitWriter {
public:
    void put(uint64_t value, int width)
    {
        for (int i = width - 1; i >= 0; --i)
            m_bits.push_back(((value >> i) & 1U) != 0);
    }
    void putSigned(int64_t value, int width) { put(static_cast<uint64_t>(value) & ((uint64_t{1} << width) - 1), width); }
    // Six-bit characters: "@" is 0, "A".."_" 1..31, " ".."?" 32..63.
    void putText(const std::string& text)
    {
        for (char c : text)
            put(static_cast<unsigned char>(c) >= 64 ? static_cast<unsigned>(c) - 64 : static_cast<unsigned>(c), 6);
    }
    int size() const { return static_cast<int>(m_bits.size()); }
    std::string sentence(char channel) const
    {
        std::vector<bool> bits = m_bits;
        const int fill = (6 - bits.size() % 6) % 6;
        bits.resize(bits.size() + static_cast<size_t>(fill), false);
        std::string payload;
        for (size_t i = 0; i < bits.size(); i += 6) {
            int v = 0;
            for (size_t k = 0; k < 6; ++k)
                v = v * 2 + (bits[i + k] ? 1 : 0);
            payload.push_back(static_cast<char>(v < 40 ? v + 48 : v + 56));
        }
        const std::string body = std::string("AIVDM,1,1,,") + channel + "," + payload + "," + std::to_string(fill);
        unsigned sum = 0;
        for (char c : body)
            sum ^= static_cast<unsigned char>(c);
        char tail[8];
        std::snprintf(tail, sizeof tail, "*%02X", sum);
        return "!" + body + tail;
    }

private:
    std::vector<bool> m_bits;
};

} // namespace

// A coast station's aid report whose 20-character name goes on into the extension, which ends at
// an "@" followed by stray characters: the name is the 20 characters and the extension up to its
// "@", as other decoders read it, in the decoded message and in the target table.
TEST(AisDecode, AnAidNameExtensionEndsAtItsFirstFill)
{
    struct Case {
        const char* label;
        const char* extension;
        const char* name;
    } cases[] = {
        {"stray characters after the fill", "RIA@&*5>J", "5^ MRSC REGGIO CALABRIA"},
        {"fill at once", "@&*5>J", "5^ MRSC REGGIO CALAB"},
        {"no fill", "RIA", "5^ MRSC REGGIO CALABRIA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BitWriter w;
        w.put(21, 6);                               // message type
        w.put(0, 2);                                // repeat
        w.put(992476019, 30);                       // MMSI of an Italian coast station's aid
        w.put(3, 5);                                // aid type
        w.putText("5^ MRSC REGGIO CALAB");          // the 20 characters of the name field
        w.put(0, 1);                                // accuracy
        w.putSigned(static_cast<int64_t>(15.6467 * 600000), 28);
        w.putSigned(static_cast<int64_t>(38.1233 * 600000), 27);
        w.put(0, 9);
        w.put(0, 9);
        w.put(0, 6);
        w.put(0, 6);
        w.put(7, 4);                                // fixed position
        w.put(60, 6);                               // no time stamp
        w.put(0, 1);
        w.put(0, 8);
        w.put(0, 1);
        w.put(1, 1);                                // virtual aid
        w.put(0, 1);                                // assigned mode
        w.put(0, 1);                                // spare
        ASSERT_EQ(w.size(), 272);
        w.putText(c.extension);
        const std::string sentence = w.sentence('A');
        AisMessage m;
        ASSERT_EQ(decodeSentences({sentence}, m), AisDecodeStatus::Ok) << sentence;
        EXPECT_EQ(m.textOf(AisText::name), c.name) << sentence;
        EXPECT_NEAR(m.lat(), 38.1233, 1e-4);
        const std::string json = aisMessageJson(m);
        EXPECT_NE(json.find(std::string("\"name\":\"") + c.name + "\""), std::string::npos) << json;

        // The aid in the target table, as the target list and the chart name it.
        AisTargetTable table;
        ApplyAisMessage(table, m, AisNow::from(QDateTime(QDate(2026, 6, 14), QTime(10, 0))), 0);
        const AISTarget* aid = table.at(table.indexOf(992476019));
        ASSERT_TRUE(aid);
        EXPECT_EQ(aid->VesselName, QString::fromLatin1(c.name));
    }
}

TEST(AisSentences, FramingAndChecksum)
{
    AisFragment f;
    EXPECT_TRUE(parseAisSentence("!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*08\r\n", f));
    EXPECT_EQ(f.channel, "B");
    EXPECT_EQ(f.payload, "13P86i@P3hOrtBPM3bG=2?vt00S2");
    EXPECT_TRUE(parseAisSentence("!AIVDO,1,1,,,13P86i@P3hOrtBPM3bG=2?vt00S2,0*48", f)); // own ship
    EXPECT_TRUE(parseAisSentence("!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5c", f)); // lower-case digits
    // A sender that leaves out the fill bits after the payload (the sentence road takes it so):
    // none, every character of the payload its bits.
    f.fillBits = 3;
    EXPECT_TRUE(parseAisSentence("!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2*14", f));
    EXPECT_EQ(f.fillBits, 0);
    const char* refused[] = {
        "!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*09", // checksum, second digit
        "!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*18", // checksum, first digit
        "!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5d", // checksum, second digit, lower case
        "!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0",    // no checksum
        "$AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*08", // not an encapsulation sentence
        "!AIVDM,1,1,,B,,0*25",                             // no payload
        "!AIVDM,A,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*78", // count not a digit
        "!AIVDM,1,2,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*0B", // number above count
        "!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,7*0F", // fill bits above 5
    };
    for (const char* s : refused)
        EXPECT_FALSE(parseAisSentence(s, f)) << s;
}

TEST(AisSentences, FragmentsJoinOnlyWithTheirOwnSet)
{
    AisFragmentAssembler a;
    std::string payload;
    int fill = -1;
    auto frag = [](int count, int number, const char* seq, const char* chan, const char* p, int fillBits = 0) {
        AisFragment f;
        f.count = count;
        f.number = number;
        f.sequenceId = seq;
        f.channel = chan;
        f.payload = p;
        f.fillBits = fillBits;
        return f;
    };
    // An orphan second part is dropped.
    EXPECT_FALSE(a.add(frag(2, 2, "1", "A", "bb"), 0, payload, fill));
    // Interleaved sets on two channels and two sequence ids each complete with their own parts.
    EXPECT_FALSE(a.add(frag(2, 1, "1", "A", "A1"), 0, payload, fill));
    EXPECT_FALSE(a.add(frag(2, 1, "1", "B", "B1"), 1, payload, fill));
    EXPECT_FALSE(a.add(frag(2, 1, "2", "A", "C1"), 2, payload, fill));
    EXPECT_TRUE(a.add(frag(2, 2, "1", "B", "B2", 2), 3, payload, fill));
    EXPECT_EQ(payload, "B1B2");
    EXPECT_EQ(fill, 2);
    EXPECT_TRUE(a.add(frag(2, 2, "1", "A", "A2"), 4, payload, fill));
    EXPECT_EQ(payload, "A1A2");
    // A second part whose count does not match its first drops the set.
    EXPECT_FALSE(a.add(frag(3, 2, "2", "A", "C2"), 5, payload, fill));
    EXPECT_FALSE(a.add(frag(2, 2, "2", "A", "C2"), 6, payload, fill));
    // Three parts in order; a repeated part breaks the order and drops the set.
    EXPECT_FALSE(a.add(frag(3, 1, "3", "A", "D1"), 7, payload, fill));
    EXPECT_FALSE(a.add(frag(3, 2, "3", "A", "D2"), 8, payload, fill));
    EXPECT_TRUE(a.add(frag(3, 3, "3", "A", "D3"), 9, payload, fill));
    EXPECT_EQ(payload, "D1D2D3");
    EXPECT_FALSE(a.add(frag(3, 1, "4", "A", "E1"), 10, payload, fill));
    EXPECT_FALSE(a.add(frag(3, 3, "4", "A", "E3"), 11, payload, fill));
    EXPECT_FALSE(a.add(frag(3, 2, "4", "A", "E2"), 12, payload, fill));
    // A set not completed within the expiry is forgotten.
    EXPECT_FALSE(a.add(frag(2, 1, "5", "A", "F1"), 100, payload, fill));
    EXPECT_FALSE(a.add(frag(2, 2, "5", "A", "F2"), 100 + AisFragmentAssembler::kExpiryMs + 1, payload, fill));
    EXPECT_EQ(a.pending(), 0u);
    // Only so many sets wait at once.
    for (int i = 0; i < 100; ++i)
        a.add(frag(2, 1, std::to_string(i % 10).c_str(), std::to_string(i).c_str(), "G1"), 200, payload, fill);
    EXPECT_EQ(a.pending(), AisFragmentAssembler::kMaxPending);
}
