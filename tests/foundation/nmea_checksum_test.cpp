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
