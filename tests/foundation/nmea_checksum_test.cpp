#include "foundation/nmea_checksum.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(NmeaChecksum, KnownSentences)
{
    struct Case { const char* body; const char* sum; };
    const Case cases[] = {
        {"GPGLL,4916.45,N,12311.12,W,225444,A", "31"},
        {"GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "6A"},
        {"AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0", "5C"}, // "!" sentences use the same sum
        {"", "00"},
        {"A", "41"},
        {"AB", "03"}, // one hexadecimal digit gets a leading zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(NMEAChecksum(QString::fromLatin1(c.body)).toStdString(), c.sum) << c.body;
}

// The one test every sentence reader uses. Each wrong sentence is wrong in one place only; a
// test that compared only the first digit, or only upper-case text, would let one of them in.
TEST(NmeaChecksum, MatchesWholeSentences)
{
    const struct {
        const char* sentence;
        bool matches;
    } cases[] = {
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", true},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a", true}, // lower case is NMEA too
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B", false}, // second digit
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6b", false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7A", false}, // first digit
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*A6", false}, // digits swapped
        {"$GPGLL,4916.45,N,12311.12,W,225444,A*31", true},
        {"$GPGLL,4916.45,N,12311.12,W,225444,A*30", false},
        {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C", true},
        {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5c", true},
        {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5D", false},
        {"$GPGLL,4916.45,N,12311.12,W,225444,A*31\r\n", false}, // line ends are cut off first
        {"$GPGLL,4916.45,N,12311.12,W,225444,A*3", false},
        {"$GPGLL,4916.45,N,12311.12,W,225444,A*310", false},
        {"$GPGLL,4916.45,N,12311.12,W,225444,A*G1", false},
        {"$GPGLL,4916.45,N,12311.12,W,225444,A* 31", false},
        {"$GPGLL,4916.45,N,12311.12,W,225444,A", false},
        {"*00", false},
        {"$*00", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nmeaChecksumMatches(std::string_view(c.sentence)), c.matches) << c.sentence;
        EXPECT_EQ(nmeaChecksumMatches(QString::fromLatin1(c.sentence)), c.matches) << c.sentence;
    }
    // A character with no single-byte code never passes, whatever it would sum to as "?".
    const QString body = QStringLiteral("GPTXT,\u0100");
    const QString asQuestionMark = QStringLiteral("GPTXT,?");
    EXPECT_FALSE(nmeaChecksumMatches(QLatin1Char('$') + body + QLatin1Char('*') + NMEAChecksum(asQuestionMark)));
}
