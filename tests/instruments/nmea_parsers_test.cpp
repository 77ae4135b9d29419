// The GPS sentence parsers, the address field and the sentence table.
#include "instruments/nmea_parsers.h"
#include "instruments_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane::instruments;
using corvane::instruments::test::sentence;

namespace {

// Feeds literal NMEA sentences to the parsers and compares every stored field, verdict and refusal
// reason with the values written beside them. A sentence is either spelled out with its own
// checksum, where the checksum itself matters, or built from a bare body by sentence(). Results
// land in a caller-owned struct, so some tests start from a fresh one and others preset "kept" to
// tell a cleared field from an untouched one. The RMC tables for damaged and missing fields also
// pass each sentence through decodeSentence, which has to agree with the fix parser. The later
// tests cover the address, the cut form, text for sending or logging, and the JSON.
struct RmcCase {
    const char* name;
    // The whole sentence from the dollar sign on. The rows about letter case, the carriage return
    // and the absent star are written out in full, because there the ending is what is being
    // tested.
    QString text;
    FixVerdict verdict;
    // Signed decimal degrees, south and west negative: 4807.038,N is 48 + 7.038 / 60 = 48.1173,
    // and 15112.000,W is -(151 + 12 / 60) = -151.2.
    double lat, lon;
    // Degrees, a dot, the minutes as sent, then the hemisphere letter: 4807.038,N gives
    // 48.07.038N. The degrees keep their fixed width, two digits for latitude and three for
    // longitude, so 01131.000,E gives 011.31.000E.
    QString latText, lonText;
};

TEST(ParseRMCSentence, Table)
{
    // Three outcomes are covered: a valid fix, a readable sentence without a fix, and a refusal. A
    // NoFix row may still carry a position, so a filled lat and lon alone do not mean there is a
    // fix.
    const RmcCase cases[] = {
        {"textbook fix", QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"),
         FixVerdict::Valid, 48.1173, 11.516667, QStringLiteral("48.07.038N"), QStringLiteral("011.31.000E")},
        // Four decimals: the latitude keeps them, the longitude loses its last (not rounded).
        {"four decimals", sentence("GPRMC,123519,A,4807.0380,N,01131.0004,E,022.4,084.4,230394,003.1,W"),
         FixVerdict::Valid, 48.1173, 11.516673, QStringLiteral("48.07.0380N"), QStringLiteral("011.31.000E")},
        // Any number of decimals is a position: two (as many receivers write), none, five.
        {"two decimals", sentence("GPRMC,123519,A,4807.04,N,01131.00,E,022.4,084.4,230394,003.1,W"),
         FixVerdict::Valid, 48.117333, 11.516667, QStringLiteral("48.07.04N"), QStringLiteral("011.31.00E")},
        {"whole minutes", sentence("GPRMC,123519,A,4807,N,01131,E,022.4,084.4,230394,003.1,W"), FixVerdict::Valid,
         48.116667, 11.516667, QStringLiteral("48.07N"), QStringLiteral("011.31E")},
        {"five decimals", sentence("GNRMC,123519.25,A,5106.90021,N,00120.70004,E,6.6,114.1,140626,0.6,E,A"),
         FixVerdict::Valid, 51.115004, 1.345001, QStringLiteral("51.06.90021N"), QStringLiteral("001.20.7000E")},
        {"void fix, empty position", sentence("GPRMC,123519,V,,,,,,,230394,,"), FixVerdict::NoFix, 0, 0, {}, {}},
        // A warning with the last position: filled, but not a fix.
        {"void fix with a position", sentence("GPRMC,123519,V,5106.9000,N,00120.7000,E,0.0,,140626,,,N"),
         FixVerdict::NoFix, 51.115, 1.345, QStringLiteral("51.06.9000N"), QStringLiteral("001.20.700E")},
        {"mode N says no fix", sentence("GPRMC,123519,A,5106.9000,N,00120.7000,E,6.6,114.1,140626,0.6,E,N"),
         FixVerdict::NoFix, 51.115, 1.345, QStringLiteral("51.06.9000N"), QStringLiteral("001.20.700E")},
        {"south and west", sentence("GPRMC,000000,A,3352.500,S,15112.000,W,,,010120,,"), FixVerdict::Valid, -33.875,
         -151.2, QStringLiteral("33.52.500S"), QStringLiteral("151.12.000W")},
        {"lower-case checksum", QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a"),
         FixVerdict::Valid, 48.1173, 11.516667, QStringLiteral("48.07.038N"), QStringLiteral("011.31.000E")},
        {"carriage return behind the checksum",
         QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r"), FixVerdict::Refused,
         0, 0, {}, {}},
        {"no star", QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"),
         FixVerdict::Refused, 0, 0, {}, {}},
    };
    for (const RmcCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh struct for each row: the refused rows and the empty void fix expect 0 and empty
        // texts, which are the struct's own defaults and not something the parser wrote.
        RmcFields r;
        ParseRMCSentence(c.text, r);
        EXPECT_EQ(r.verdict.verdict, c.verdict) << qPrintable(r.verdict.text());
        // The status follows from the verdict one to one: Valid is kGood, NoFix is kWarning and
        // Refused is kBad.
        EXPECT_EQ(r.status, c.verdict == FixVerdict::Valid ? kGood : c.verdict == FixVerdict::NoFix ? kWarning : kBad);
        // Has to be false for the void fix and the mode N row even though both fill in 51.115,
        // 1.345.
        EXPECT_EQ(r.validFix(), c.verdict == FixVerdict::Valid);
        // The expected values are written to six decimals, so 11.516667 differs from 11 + 31 / 60
        // by about 3e-7. The tolerance still notices a lost fourth decimal of the minutes: 0.0004
        // / 60 is about 7e-6 degrees, so the number has to use the digit that the longitude text
        // drops.
        EXPECT_NEAR(r.lat, c.lat, 1e-6);
        EXPECT_NEAR(r.lon, c.lon, 1e-6);
        EXPECT_EQ(r.latText, c.latText);
        EXPECT_EQ(r.lonText, c.lonText);
    }
}

// Sentences whose checksum is right but a field the parser reads is not what NMEA 0183 writes.
// Each is refused as a whole, says which field, and leaves the caller's last fix alone.
TEST(ParseRMCSentence, DamagedFieldsRefuseTheWholeSentence)
{
    // Most rows damage one field of an otherwise good sentence. Two undamaged rows sit right at a
    // limit, 01159.9999 beside the refused 01160.0001 and 235959.99 beside the refused seconds of
    // 60, so a check that is too strict fails here as well.
    const struct {
        // The sentence without its dollar sign and checksum. Null selects the one row whose
        // checksum has to be wrong.
        const char* body;
        // The exact refusal reason, with the offending text quoted as received. Null means the
        // sentence has to be accepted as a valid fix.
        const char* reason;
    } cases[] = {
        {"GPRMC,123519,A,4807.038,X,01131.000,E,022.4,084.4,230394,003.1,W", "malformed latitude hemisphere \"X\""},
        {"GPRMC,123519,A,4807.038,N,01131.000,Q,022.4,084.4,230394,003.1,W", "malformed longitude hemisphere \"Q\""},
        {"GPRMC,123519,A,4807.038,n,01131.000,E,022.4,084.4,230394,003.1,W", "malformed latitude hemisphere \"n\""},
        {"GPRMC,123519,A,4807.038,,01131.000,E,022.4,084.4,230394,003.1,W", "no latitude hemisphere"},
        {"GPRMC,123519,A,51a6.9000,N,00120.7000,E,6.6,114.1,140626,0.6,E", "malformed latitude \"51a6.9000\""},
        {"GPRMC,123519,A,5018.O54,N,00120.7000,E,6.6,114.1,140626,0.6,E", "malformed latitude \"5018.O54\""},
        {"GPRMC,123519,A,-5106.9000,N,00120.7000,E,6.6,114.1,140626,0.6,E", "malformed latitude \"-5106.9000\""},
        {"GPRMC,123519,A,+5106.9000,N,00120.7000,E,6.6,114.1,140626,0.6,E", "malformed latitude \"+5106.9000\""},
        {"GPRMC,123519,A,5106.9000,N,-0120.7000,E,6.6,114.1,140626,0.6,E", "malformed longitude \"-0120.7000\""},
        {"GPRMC,123519,A,9959.999,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed latitude \"9959.999\""},
        {"GPRMC,123519,A,9000.001,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed latitude \"9000.001\""},
        {"GPRMC,123519,A,4807.038,N,18000.010,E,022.4,084.4,230394,003.1,W", "malformed longitude \"18000.010\""},
        {"GPRMC,123519,A,4860.000,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed latitude \"4860.000\""},
        {"GPRMC,123519,A,4807.038,N,01159.9999,E,022.4,084.4,230394,003.1,W", nullptr},
        {"GPRMC,123519,A,4807.038,N,01160.0001,E,022.4,084.4,230394,003.1,W", "malformed longitude \"01160.0001\""},
        // Degree digits are fixed: a longitude that lost its leading zero never borrows digits.
        {"GPRMC,123519,A,4807.038,N,0113.000,E,022.4,084.4,230394,003.1,W", "malformed longitude \"0113.000\""},
        {"GPRMC,123519,A,48071.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed latitude \"48071.038\""},
        {"GPRMC,123519,A,4807.,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed latitude \"4807.\""},
        {"GPRMC,123519,A,4807.038 ,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed latitude \"4807.038 \""},
        {"GPRMC,123519,A,4807.0e1,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed latitude \"4807.0e1\""},
        {"GPRMC,243519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed time \"243519\""},
        {"GPRMC,126019,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed time \"126019\""},
        {"GPRMC,123560,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed time \"123560\""},
        {"GPRMC,12351,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed time \"12351\""},
        {"GPRMC,1235.19,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed time \"1235.19\""},
        {"GPRMC,235959.99,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", nullptr},
        {"GPRMC,123519,X,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "malformed status \"X\""},
        {"GPRMC,123519,,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "no status"},
        // Status A needs the position and the time it reports.
        {"GPRMC,123519,A,,,,,022.4,084.4,230394,003.1,W", "no position"},
        {"GPRMC,,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "no time"},
        // A warning does not excuse garbage: the field is still malformed.
        {"GPRMC,123519,V,51a6.9000,N,00120.7000,E,,,140626,,", "malformed latitude \"51a6.9000\""},
        // The checksum is right in its first digit only (6A is right).
        {nullptr, "checksum"},
    };
    for (const auto& c : cases) {
        // sentence() gives its body a matching checksum, so the row with a bad one is spelled out.
        // It ends in 6B where 6A is right, which catches a comparison that stops after the first
        // digit.
        const QString text = c.body ? sentence(c.body)
                                    : QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B");
        SCOPED_TRACE(text.toStdString());
        RmcFields r;
        // Values that none of the rows would produce, so any write shows. Where only the longitude
        // or its hemisphere is bad, a parser that stored the latitude before checking the rest of
        // the sentence would overwrite the 50.5.
        r.lat = 50.5;
        r.latText = QStringLiteral("kept");
        r.speed = QStringLiteral("kept");
        ParseRMCSentence(text, r);
        // The rows at a limit are done here. A valid fix replaces the preset values, and a null
        // reason must not reach the std::string comparisons below.
        if (!c.reason) {
            EXPECT_EQ(r.verdict.verdict, FixVerdict::Valid) << qPrintable(r.verdict.text());
            continue;
        }
        EXPECT_EQ(r.verdict.verdict, FixVerdict::Refused);
        EXPECT_EQ(r.status, kBad);
        EXPECT_EQ(r.verdict.reason.toStdString(), c.reason);
        // text() wraps the bare reason for display, so a wrong checksum reads "refused (checksum)"
        // while the reason itself stays "checksum".
        EXPECT_EQ(r.verdict.text().toStdString(), std::string("refused (") + c.reason + ")");
        EXPECT_EQ(r.lat, 50.5);
        EXPECT_EQ(r.latText, QStringLiteral("kept"));
        EXPECT_EQ(r.speed, QStringLiteral("kept"));
        // The table's decoder refuses what the fix parser refuses, for the same reason.
        QString why;
        // No value comes back for a refused sentence, and the cause arrives through the second
        // argument. Both decoders have to word it alike, so a reason changed in one has to change
        // in the other.
        EXPECT_FALSE(decodeSentence(text, &why).has_value());
        EXPECT_EQ(why.toStdString(), c.reason);
    }
}

// Fixes whose fields besides the time, status and position are out of range, garbled or one
// short (real receivers' among them): still a fix, and those fields are missing, never 0 (never
// the receiver's 999.9, never a date 2208-1, never a speed of -1).
TEST(ParseRMCSentence, FieldsTheFixDoesNotStandOnNeverRefuseIt)
{
    // In the expected texts an empty string means the field was sent but is missing after parsing,
    // and "kept" means the parser never reached it and left the caller's value alone.
    const struct {
        QString text;
        // Text as received, or empty when it is not a plain number in range. The rows keep 022.4
        // and drop 100.1, 99999, -1.0 and 1e3, so exponent notation does not pass as a number.
        const char* speed;
        const char* course;
        // Day, month, year in two digits each. 320394 has day 32, 230094 has month 0 and 2208-1 is
        // not all digits, so each of them ends up empty.
        const char* date;
        // Needs both a size within range and a usable side. It is dropped for 999.9000 and 180.1,
        // for side X, and for the sentence that ends before the side.
        const char* variation;
        // The side, then a comma and the mode letter when there is a usable one. With 999.9000,E,D
        // the side goes with its variation and ",D" remains. With 010611,,A the sentence is one
        // field short, and the A in the side's place is taken as the mode, giving ",A". The
        // garbled mode Z leaves plain "W".
        const char* variationSide;
        double lat, lon;
    } cases[] = {
        {QStringLiteral("$GPRMC,113938.50,A,3842.86006889,N,11705.43645510,W,0.011,46.405,231122,999.9000,E,D*2E"),
         "0.011", "46.405", "231122", "", ",D", 38.714334, -117.090608},
        {QStringLiteral("$GPRMC,130711.00,A,5012.790800,N,00806.879600,W,0.5,3.0,010611,,A*6A"), "0.5", "3.0", "010611",
         "", ",A", 50.213180, -8.114660},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,2208-1,003.1,W"), "022.4", "084.4", "", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,320394,003.1,W"), "022.4", "084.4", "", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230094,003.1,W"), "022.4", "084.4", "", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,X"), "022.4", "084.4", "230394", "",
         "", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,180.1,W"), "022.4", "084.4", "230394", "",
         "", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,Z"), "022.4", "084.4", "230394",
         "003.1", "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1"), "022.4", "084.4", "230394", "",
         "kept", 48.1173, 11.516667},
        // A speed or course garbled, negative or out of range.
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,abc,084.4,230394,003.1,W"), "", "084.4", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,-1.0,084.4,230394,003.1,W"), "", "084.4", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,99999,084.4,230394,003.1,W"), "", "084.4", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,100.1,084.4,230394,003.1,W"), "", "084.4", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,1e3,084.4,230394,003.1,W"), "", "084.4", "230394", "003.1",
         "W", 48.1173, 11.516667},
        // A course anywhere round the compass is kept, to 360 itself.
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,180.1,230394,003.1,W"), "022.4", "180.1", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,200.0,230394,003.1,W"), "022.4", "200.0", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,359.9,230394,003.1,W"), "022.4", "359.9", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,360.0,230394,003.1,W"), "022.4", "360.0", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,999.0,230394,003.1,W"), "022.4", "", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,360.1,230394,003.1,W"), "022.4", "", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,-84.4,230394,003.1,W"), "022.4", "", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,nan,230394,003.1,W"), "022.4", "", "230394", "003.1",
         "W", 48.1173, 11.516667},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,-1.0,xyz,230394,003.1,W"), "", "", "230394", "003.1", "W",
         48.1173, 11.516667},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RmcFields r;
        // Shows whether the side was touched: the sentence ending at 003.1 has no side field and
        // leaves this value, while side X replaces it with an empty text.
        r.variationSide = QStringLiteral("kept");
        // Preset to 0 so that a garbled speed or course has to clear the number. A parser that
        // merely skipped the field would leave the 0, which reads as a vessel at rest or a heading
        // of north.
        r.speedKnots = 0;
        r.courseTrue = 0;
        ParseRMCSentence(c.text, r);
        EXPECT_EQ(r.verdict.verdict, FixVerdict::Valid) << qPrintable(r.verdict.text());
        EXPECT_EQ(r.status, kGood);
        EXPECT_NEAR(r.lat, c.lat, 1e-6);
        EXPECT_NEAR(r.lon, c.lon, 1e-6);
        EXPECT_EQ(r.speed.toStdString(), c.speed);
        EXPECT_EQ(r.course.toStdString(), c.course)
            << "the course as received: missing only when garbled or outside 0..360 degrees";
        // Tests the first character of the expected text, which is the terminating zero when the
        // text is empty. Number and text therefore have to be present or missing together.
        EXPECT_EQ(r.speedKnots.has_value(), *c.speed != 0);
        EXPECT_EQ(r.courseTrue.has_value(), *c.course != 0)
            << "the course as a number: missing only when garbled or outside 0..360 degrees";
        EXPECT_EQ(r.date.toStdString(), c.date);
        EXPECT_EQ(r.variation.toStdString(), c.variation);
        EXPECT_EQ(r.variationSide.toStdString(), c.variationSide);
        // The table's decoder takes the sentence too, with the missing fields null.
        QString why;
        const auto d = decodeSentence(c.text, &why);
        // Records the failure and goes on with the next row. An ASSERT would leave the test here
        // and hide the results of the remaining rows.
        if (!d) {
            ADD_FAILURE() << "the sentence table refused it: " << why.toStdString();
            continue;
        }
        const std::string json = d->toJson().toStdString();
        // Checked for each row, because a dropped speed, course, date or variation must not change
        // the verdict in the JSON either.
        EXPECT_NE(json.find("\"fix\":\"valid\""), std::string::npos) << json;
        // Pairs each JSON key that can become null with the text expected from the fix parser, so
        // one table serves both decoders.
        const std::pair<const char*, const char*> nulls[] = {
            {"speed", c.speed}, {"course", c.course}, {"date", c.date}, {"variation", c.variation}};
        for (const auto& [key, kept] : nulls) {
            // An empty expected text has to show up as an explicit null under its key, for example
            // "speed":null. Leaving the key out would fail as well. Fields that were kept are not
            // compared here.
            if (!*kept) {
                const std::string field = std::string("\"").append(key).append("\":null");
                EXPECT_NE(json.find(field), std::string::npos) << json;
            }
        }
    }
    // A mode N in the side's place still says the receiver has no fix.
    RmcFields n;
    // The same short sentence as the second row of the table with N in place of A. That single
    // letter turns a valid fix into no fix, although the status is still A.
    ParseRMCSentence(sentence("GPRMC,130711.00,A,5012.790800,N,00806.879600,W,0.5,3.0,010611,,N"), n);
    EXPECT_EQ(n.verdict.text(), QStringLiteral("no fix (mode N)"));
}

TEST(ParseRMCSentence, NumbersAndVerdictTexts)
{
    // One struct is reused for all four parses, so values from an earlier sentence must not
    // survive: the course 84.4 of the first has to be gone after the second, which sends an empty
    // course.
    RmcFields r;
    ParseRMCSentence(sentence("GPRMC,123519,A,4807.038,N,01131.000,E,,084.4,230394,003.1,W"), r);
    EXPECT_EQ(r.verdict.text(), QStringLiteral("valid fix"));
    EXPECT_FALSE(r.speedKnots.has_value()); // not sent, never 0
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(r.courseTrue.has_value());
    EXPECT_DOUBLE_EQ(*r.courseTrue, 84.4);
    ParseRMCSentence(sentence("GPRMC,123519,A,4807.038,N,01131.000,E,7.25,,230394,003.1,W"), r);
    ASSERT_TRUE(r.speedKnots.has_value());
    EXPECT_DOUBLE_EQ(*r.speedKnots, 7.25);
    EXPECT_FALSE(r.courseTrue.has_value());
    // Status V with an empty position is a proper sentence that reports no fix. With status A the
    // same gap is refused as "no position".
    ParseRMCSentence(sentence("GPRMC,123519,V,,,,,,,230394,,"), r);
    EXPECT_EQ(r.verdict.text(), QStringLiteral("no fix (status V)"));
    // Mode N overrules status A and a complete position, and the text names the mode as the cause
    // instead of the status.
    ParseRMCSentence(sentence("GPRMC,123519,A,4807.038,N,01131.000,E,7.25,,230394,003.1,W,N"), r);
    EXPECT_EQ(r.verdict.text(), QStringLiteral("no fix (mode N)"));
}

// The text fields keep leading zeros and decimals exactly as sent, so the speed stays 022.4 and
// the time stays a string of digits.
TEST(ParseRMCSentence, TextFieldsAsReceived)
{
    RmcFields r;
    ParseRMCSentence(QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"), r);
    EXPECT_EQ(r.time, QStringLiteral("123519"));
    EXPECT_EQ(r.speed, QStringLiteral("022.4"));
    EXPECT_EQ(r.course, QStringLiteral("084.4"));
    EXPECT_EQ(r.date, QStringLiteral("230394"));
    EXPECT_EQ(r.variation, QStringLiteral("003.1"));
    EXPECT_EQ(r.variationSide, QStringLiteral("W"));

    // A mode field follows the variation side.
    RmcFields m;
    // Variation and side are both sent empty and followed by mode A, so the side text begins with
    // the comma that separates it from the mode.
    ParseRMCSentence(sentence("GNRMC,123519.50,A,5100.000,N,00130.000,E,5.5,45.0,121226,,,A"), m);
    EXPECT_EQ(m.time, QStringLiteral("123519.50"));
    EXPECT_EQ(m.variationSide, QStringLiteral(",A"));
}

// A field the sentence does not contain is treated differently from one sent empty or garbled.
// This sentence stops after the speed, so date and variation keep the caller's values, and it is
// still a valid fix because position, status and time are there.
TEST(ParseRMCSentence, MissingTrailingFieldsKeepCallersValues)
{
    RmcFields r;
    r.date = QStringLiteral("kept");
    r.variation = QStringLiteral("kept");
    ParseRMCSentence(sentence("GPRMC,123519,A,4807.038,N,01131.000,E,1.0"), r);
    EXPECT_EQ(r.status, kGood);
    EXPECT_EQ(r.date, QStringLiteral("kept"));
    EXPECT_EQ(r.variation, QStringLiteral("kept"));
}

TEST(ParseGLLSentence, Table)
{
    struct Case {
        const char* name;
        QString text;
        // The parser's return value, which does not mean acceptance. It is false for the sentence
        // without a status field, yet true for a wrong checksum or a malformed position, so a
        // caller has to look at the verdict.
        bool read;
        FixVerdict verdict;
        // The numbers use all the minutes sent: 4916.45678 is 49 + 16.45678 / 60 = 49.274280, even
        // though the text beside it is cut.
        float lat, lon;
        // The minutes are cut to six characters, not rounded: 16.45678 becomes 16.456 and 11.12345
        // becomes 11.123. Shorter minutes stay as sent. A refused sentence leaves all three texts
        // empty.
        QString latText, lonText, time;
        // Filled for a sentence without a fix too, as "status V" or "mode N", and empty for a
        // valid one.
        const char* reason;
    } cases[] = {
        {"textbook", QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A*31"), true, FixVerdict::Valid, 49.274167f,
         -123.185333f, QStringLiteral("49.16.45N"), QStringLiteral("123.11.12W"), QStringLiteral("225444"), ""},
        {"lower-case checksum", QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225448,A*3d"), true, FixVerdict::Valid,
         49.274167f, -123.185333f, QStringLiteral("49.16.45N"), QStringLiteral("123.11.12W"), QStringLiteral("225448"),
         ""},
        {"status V still positions", sentence("GPGLL,4916.45,N,12311.12,W,225444,V"), true, FixVerdict::NoFix,
         49.274167f, -123.185333f, QStringLiteral("49.16.45N"), QStringLiteral("123.11.12W"), QStringLiteral("225444"),
         "status V"},
        {"mode N", sentence("GPGLL,4916.45,N,12311.12,W,225444,A,N"), true, FixVerdict::NoFix, 49.274167f,
         -123.185333f, QStringLiteral("49.16.45N"), QStringLiteral("123.11.12W"), QStringLiteral("225444"), "mode N"},
        {"minutes cut to six", sentence("GPGLL,4916.45678,N,12311.12345,W,225444,A"), true, FixVerdict::Valid,
         49.274280f, -123.185391f, QStringLiteral("49.16.456N"), QStringLiteral("123.11.123W"),
         QStringLiteral("225444"), ""},
        {"one decimal", sentence("GPGLL,4916.4,N,12311.1,W,225444.5,A,D"), true, FixVerdict::Valid, 49.273333f,
         -123.185f, QStringLiteral("49.16.4N"), QStringLiteral("123.11.1W"), QStringLiteral("225444.5"), ""},
        {"short longitude", sentence("GPGLL,4916.45,N,123,W,225444,A"), true, FixVerdict::Refused, 0, 0, {}, {}, {},
         "malformed longitude \"123\""},
        {"longitude beyond 180", sentence("GPGLL,4916.45,N,18111.12,W,225444,A"), true, FixVerdict::Refused, 0, 0, {},
         {}, {}, "malformed longitude \"18111.12\""},
        {"hemisphere Q", sentence("GPGLL,4916.45,Q,12311.12,W,225444,A"), true, FixVerdict::Refused, 0, 0, {}, {}, {},
         "malformed latitude hemisphere \"Q\""},
        {"minute 61", sentence("GPGLL,4916.45,N,12311.12,W,226144,A"), true, FixVerdict::Refused, 0, 0, {}, {}, {},
         "malformed time \"226144\""},
        // The mode letter garbled: missing, and the fix stands on its position, status and time.
        {"mode Z", sentence("GPGLL,4916.45,N,12311.12,W,225444,A,Z"), true, FixVerdict::Valid, 49.274167f,
         -123.185333f, QStringLiteral("49.16.45N"), QStringLiteral("123.11.12W"), QStringLiteral("225444"), ""},
        {"no status field", sentence("GPGLL,4916.45,N,12311.12,W"), false, FixVerdict::Refused, 0, 0, {}, {}, {},
         "no status field"},
        {"second digit of the checksum wrong", QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A*32"), true,
         FixVerdict::Refused, 0, 0, {}, {}, {}, "checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each row, since the refused rows expect zero coordinates and empty texts.
        GllFields g;
        EXPECT_EQ(ParseGLLSentence(c.text, g), c.read);
        EXPECT_EQ(g.verdict.verdict, c.verdict);
        EXPECT_EQ(g.verdict.reason.toStdString(), c.reason);
        EXPECT_EQ(g.status, c.verdict == FixVerdict::Valid ? kGood : c.verdict == FixVerdict::NoFix ? kWarning : kBad);
        // Wider than in the RMC table because the expected values are floats: near 123 degrees
        // neighbouring floats lie about 8e-6 apart, so a tolerance of 1e-6 could not be relied on.
        EXPECT_NEAR(g.lat, c.lat, 2e-5);
        EXPECT_NEAR(g.lon, c.lon, 2e-5);
        EXPECT_EQ(g.latText, c.latText);
        EXPECT_EQ(g.lonText, c.lonText);
        EXPECT_EQ(g.time, c.time);
    }
}

TEST(ParseRMBSentence, Fields)
{
    RmbFields r;
    ParseRMBSentence(QStringLiteral("$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20"), r);
    EXPECT_EQ(r.crossTrack, QStringLiteral("0.66"));
    EXPECT_EQ(r.steer, QStringLiteral("L"));
    // The destination is the second of the two waypoint fields. 003 before it is the origin, so a
    // parser that is off by one field would return that.
    EXPECT_EQ(r.destName, QStringLiteral("004"));
    // Here a degree sign separates degrees and minutes, unlike the dot in the RMC and GLL texts:
    // 4917.24,N becomes 49, the sign, then 17.24N.
    EXPECT_EQ(r.destLatText, QStringLiteral("49\u00B017.24N"));
    EXPECT_EQ(r.destLonText, QStringLiteral("123\u00B009.57W"));
    EXPECT_EQ(r.range, QStringLiteral("001.3"));
    EXPECT_EQ(r.bearing, QStringLiteral("052.5"));
}

TEST(SentenceAddress, TalkersAndProprietary)
{
    // An ordinary address splits into a two-letter talker and a three-letter type. One starting
    // with P is proprietary: it has no talker, and the whole address is the type. Six letters
    // without that P, lower case, or a missing start character give two empty strings.
    struct Case {
        QString text, talker, type;
    } cases[] = {
        {QStringLiteral("$GPRMC,1*00"), QStringLiteral("GP"), QStringLiteral("RMC")},
        {QStringLiteral("$GNRMC,1*00"), QStringLiteral("GN"), QStringLiteral("RMC")},
        {QStringLiteral("$IIHDG,1*00"), QStringLiteral("II"), QStringLiteral("HDG")},
        {QStringLiteral("!AIVDM,1*00"), QStringLiteral("AI"), QStringLiteral("VDM")},
        {QStringLiteral("$PCVLOG,6,2,RMC*00"), QString(), QStringLiteral("PCVLOG")},
        {QStringLiteral("$GPRMCX,1*00"), QString(), QString()},
        {QStringLiteral("$gprmc,1*00"), QString(), QString()},
        {QStringLiteral("GPRMC,1*00"), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Reads the address alone. The rows all end in *00, which cannot be right for both GPRMC
        // and GNRMC, so the checksum plays no part. The RMC among the data of the PCVLOG row must
        // not be taken for the type either.
        const SentenceAddress a = sentenceAddress(c.text);
        EXPECT_EQ(a.talker, c.talker);
        EXPECT_EQ(a.type, c.type);
    }
}

TEST(CutForm, EndsTwoCharactersAfterTheFirstStar)
{
    EXPECT_EQ(cutForm(QStringLiteral("$GPRMC,1*6A\r\n")), QStringLiteral("$GPRMC,1*6A"));
    // With a single digit behind the star there is nothing to cut, and the text comes back whole
    // instead of being dropped.
    EXPECT_EQ(cutForm(QStringLiteral("$GPRMC,1*6")), QStringLiteral("$GPRMC,1*6"));
    // Without a star there is no cut form, and the result is empty.
    EXPECT_EQ(cutForm(QStringLiteral("$GPRMC,1")), QString());
}

TEST(SentenceToSend, ReservedCharactersGoAndLengthIsCapped)
{
    // The reserved characters vanish without leaving a space, and so does the accented letter,
    // which is not ASCII. The one space before Pier is the one typed after the comma.
    EXPECT_EQ(nmeaFieldText(QStringLiteral("St. Peter's, Pier*$!\r\n~^\\(N)\u00E9")), QStringLiteral("St. Peter's Pier(N)"));
    // The checksum is the exclusive or of all characters between the dollar sign and the star, in
    // two hex digits, and a carriage return and line feed end the sentence.
    EXPECT_EQ(sentenceToSend(QStringLiteral("PMGNCMD,HANDON")), QStringLiteral("$PMGNCMD,HANDON*70\r\n"));
    const QString body77 = QStringLiteral("GPWPL,") + QString(71, QLatin1Char('A')); // 77 + "$*hh\r\n" = 83
    // NMEA 0183 allows 82 characters including the dollar sign and the line end. At 83 the result
    // is empty rather than shortened, so a caller has to check for an empty string before sending.
    EXPECT_EQ(sentenceToSend(body77), QString());
    // The longest body that still fits: 76 characters plus the six added ones make exactly 82.
    EXPECT_EQ(sentenceToSend(body77.chopped(1)).size(), 82);
}

// A comment line typed for the log, each sentence-breaking character alike: a separator stands as
// one space between the words either side, with any blanks typed beside it, and as nothing
// before the first word or after the last; the words, and blanks typed away from a separator,
// stay.
TEST(SentenceTextField, EverySeparatorStandsAsOneSpaceBetweenTheWords)
{
    // One set of shapes is run with every separator in turn. The shapes without blanks around the
    // mark show that a space is added where none was typed, and those with double blanks elsewhere
    // show that such blanks are not collapsed.
    const struct {
        const char* typed;   // "%" stands for the separator
        const char* stored;
    } shapes[] = {
        {"seals%near", "seals near"},
        {"seals% near", "seals near"},
        {"seals %near", "seals near"},
        {"two % star", "two star"},
        {"two  %%  star", "two star"},
        {"two % % star", "two star"},
        {"%two star%", "two star"},
        {" % two star % ", "two star"},
        {"two  star %", "two  star"},
        {"  two star  ", "  two star  "},
        {"%", ""},
    };
    // The characters that would start, split or end a sentence or that NMEA reserves, along with
    // tab and delete. A newly handled separator belongs in this list so that all the shapes are
    // tried with it.
    for (const QChar separator : QStringLiteral("$!*,\\^~\t\r\n\u007F")) {
        for (const auto& shape : shapes) {
            const QString typed = QString::fromLatin1(shape.typed).replace(QLatin1Char('%'), separator);
            // Names the separator by its code, such as U+0009 for the tab, because control
            // characters cannot be read in a failure message.
            SCOPED_TRACE(QStringLiteral("U+%1 in \"%2\"").arg(separator.unicode(), 4, 16, QLatin1Char('0')).arg(typed).toStdString());
            QString replaced;
            EXPECT_EQ(sentenceTextField(typed, &replaced).toStdString(), shape.stored);
            // The second argument reports the replaced character once, however often it occurs,
            // and stays empty for the shape that contains none.
            EXPECT_EQ(replaced, typed.contains(separator) ? QString(separator) : QString());
        }
    }
}

// The benchmark's and the fuzz target's view: one JSON object per accepted sentence.
TEST(DecodeSentence, JsonOfEachKind)
{
    struct Case {
        QString text;
        // Compared as a whole string, so the order of the keys and the number of decimals count
        // too. Times are seconds since midnight, 123519 being 12 * 3600 + 35 * 60 + 19 = 45319. A
        // westerly variation is negative, so 003.1,W becomes -3.1. The date 230394 becomes
        // 1994-03-23. Fields that were empty or garbled appear as null.
        const char* json; // nullptr: rejected
    } cases[] = {
        {QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"),
         R"({"sentence":"RMC","talker":"GP","time":45319,"status":"A","lat":48.117300,"lon":11.516667,"speed":22.4,"course":84.4,"date":"1994-03-23","variation":-3.1,"fix":"valid"})"},
        {sentence("GPRMC,123519,V,,,,,,,230394,,"),
         R"({"sentence":"RMC","talker":"GP","time":45319,"status":"V","lat":null,"lon":null,"speed":null,"course":null,"date":"1994-03-23","variation":null,"fix":"none"})"},
        {QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A*31"),
         R"({"sentence":"GLL","talker":"GP","lat":49.274167,"lon":-123.185333,"time":82484,"status":"A","fix":"valid"})"},
        {sentence("GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,"),
         R"({"sentence":"GGA","talker":"GP","time":34070.000,"lat":53.361337,"lon":-6.505620,"quality":1,"satellites":8,"hdop":1.03,"altitude":61.7})"},
        // What a GGA says of its fix besides its time, position and quality is null when garbled.
        {sentence("GPGGA,092750.000,5321.6802,N,00630.3372,W,1,x8,99.99,abc,M,55.2,M,,"),
         R"({"sentence":"GGA","talker":"GP","time":34070.000,"lat":53.361337,"lon":-6.505620,"quality":1,"satellites":null,"hdop":null,"altitude":null})"},
        {sentence("GPGGA,092750.000,53a1.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,"), nullptr},
        {sentence("GPRMC,123519,A,4807.038,N,01131.000,E,abc,999.0,230394,003.1,W"),
         R"({"sentence":"RMC","talker":"GP","time":45319,"status":"A","lat":48.117300,"lon":11.516667,"speed":null,"course":null,"date":"1994-03-23","variation":-3.1,"fix":"valid"})"},
        {sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"),
         R"({"sentence":"VTG","talker":"GP","course":54.7,"course_magnetic":34.4,"speed":5.5})"},
        {sentence("HCHDG,101.1,,,7.1,W"),
         R"({"sentence":"HDG","talker":"HC","heading":101.1,"deviation":null,"variation":-7.1})"},
        {sentence("SDDBT,0036.1,f,0011.0,M,0006.0,F"),
         R"({"sentence":"DBT","talker":"SD","depth_feet":36.1,"depth_metres":11.0,"depth_fathoms":6.0})"},
        {QStringLiteral("$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20"),
         R"({"sentence":"RMB","talker":"GP","status":"A","xte":0.66,"steer":"L","origin":"003","destination":"004","lat":49.287333,"lon":-123.159500,"range":1.3,"bearing":52.5})"},
        {QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B"), nullptr},
        {sentence("PCVLOG,6,2,passed RMC buoy"), nullptr},
        {sentence("GPRMC,123519,A"), nullptr},
        {sentence("GPGSV,3,1,11"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString why;
        const auto d = decodeSentence(c.text, &why);
        // The rejected rows are a malformed latitude, a wrong checksum, a proprietary sentence
        // that merely mentions RMC, an RMC that ends after its status, and a GSV. For these it is
        // enough that no value comes back, and the reason is not compared.
        if (!c.json) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        // Reports the reason and moves on, so the dereference below is never reached without a
        // value and the other rows still run.
        if (!d) {
            ADD_FAILURE() << "refused (" << why.toStdString() << ")";
            continue;
        }
        EXPECT_EQ(d->toJson().toStdString(), c.json);
    }
}

} // namespace
