// Sentences sent to a GPS set: identities, position fields, route lists and the byte writer.
#include "instruments/gps_upload.h"

#include <gtest/gtest.h>

using namespace corvane::instruments;

namespace {

// The checksum worked out here, apart from the program's own.
QString withChecksum(const QString& body)
{
    int x = 0;
    for (QChar c : body)
        x ^= c.unicode();
    return QLatin1Char('$') + body + QLatin1Char('*') + QString::asprintf("%02X", x) + QStringLiteral("\r\n");
}

TEST(GpsUpload, ReceiverTypeOutsideTheListIsStandard)
{
    EXPECT_EQ(receiverTypeCode(QStringLiteral("3")), 3);
    EXPECT_EQ(receiverTypeCode(QStringLiteral(" 7 ")), 7);
    for (const char* t : {"", "0", "8", "Garmin", "-2"})
        EXPECT_EQ(receiverTypeCode(QString::fromLatin1(t)), 1) << t;
    EXPECT_EQ(magellanHandshake(), withChecksum(QStringLiteral("PMGNCMD,HANDON")));
}

TEST(GpsUpload, Identities)
{
    struct Case {
        const char* name;
        int type;
        bool numbers;
        int index;
        const char* identity;
    } cases[] = {
        {"St. Peter's Pier (N)", 2, false, 0, "ST.PET"},
        {"Nab Tower (E)", 3, false, 0, "NABTOW"},
        {"Nab Tower (E)", 1, false, 0, "Nab Tower (E)"},
        {"Nab Tower (E)", 5, false, 0, "Nab Tower (E)"},
        {"'-_ ()", 2, false, 0, ""},                      // cleans to nothing
        {"Nab Tower (E)", 3, true, 0, "0000"},            // numbers whatever the type
        {"x", 1, true, 9, "0009"},
        {"x", 1, true, 1000, "1000"},
        // Characters that would end or forge a sentence never reach the set.
        {"Fort,*$GPRMC\r\n!x", 1, false, 0, "FortGPRMCx"},
        {"a,b*c$d", 2, false, 0, "ABCD"},
        {"A name much longer than the set takes", 1, false, 0, "A name much longer t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uploadIdentity(QString::fromLatin1(c.name), c.type, c.numbers, c.index), QString::fromLatin1(c.identity))
            << c.name << " type " << c.type;
}

TEST(GpsUpload, SingleWaypointIdentity)
{
    EXPECT_EQ(singleWaypointIdentity(QStringLiteral("99"), 1), QStringLiteral("0099"));
    EXPECT_EQ(singleWaypointIdentity(QStringLiteral(" A "), 1), QStringLiteral("000A"));
    EXPECT_EQ(singleWaypointIdentity(QStringLiteral("PORTSMOUTH"), 2), QStringLiteral("PORTSMOU"));
    EXPECT_EQ(singleWaypointIdentity(QStringLiteral("PORTSMOUTH"), 3), QStringLiteral("PORTSMOUTH"));
    EXPECT_EQ(singleWaypointIdentity(QStringLiteral("Lyme Bay"), 1), QStringLiteral("Lyme Bay")); // no upper case
}

TEST(GpsUpload, WaypointSentences)
{
    // Hemispheres, and degrees padded to two and three digits.
    EXPECT_EQ(nmeaPositionFields(-5.5f, 1.25f), QStringLiteral("0530.00,S,00115.00,E"));
    EXPECT_EQ(nmeaPositionFields(50.70083f, -101.05667f), QStringLiteral("5042.05,N,10103.40,W"));
    EXPECT_EQ(waypointSentence(2, 50.70083f, -1.05667f, QStringLiteral("NABTOW")),
              withChecksum(QStringLiteral("GPWPL,5042.05,N,00103.40,W,NABTOW")));
    EXPECT_EQ(waypointSentence(3, 50.70083f, -1.05667f, QStringLiteral("0000")),
              withChecksum(QStringLiteral("PMGNWPL,5042.05,N,00103.40,W,W,0,0000,,")));
    // An empty identity leaves an empty field.
    EXPECT_EQ(waypointSentence(1, 0.5f, 0.5f, QString()), withChecksum(QStringLiteral("GPWPL,0030.00,N,00030.00,E,")));
    // From the position texts of a leg window; a text not of that form makes no sentence.
    EXPECT_EQ(waypointSentenceFromTexts(1, QStringLiteral("50.42.05N"), QStringLiteral("1.03.34E"), QStringLiteral("0099")),
              withChecksum(QStringLiteral("GPWPL,5042.05,N,00103.34,E,0099")));
    EXPECT_TRUE(waypointSentenceFromTexts(1, QStringLiteral("fifty north"), QStringLiteral("1.03.34E"), QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(waypointSentenceFromTexts(1, QStringLiteral("50.42.05N"), QStringLiteral("1.03.34Q"), QStringLiteral("1")).isEmpty());
}

TEST(GpsUpload, RouteSentencesSplitTheIdentities)
{
    // One point: one sentence, number 1 of 1, the default name 1.
    EXPECT_EQ(routeSentences(QStringLiteral("1"), {QStringLiteral("0000")}),
              QStringList{withChecksum(QStringLiteral("GPRTE,1,1,c,1,0000"))});

    // Four-digit identities: twelve to a sentence, in sending order.
    QStringList ids;
    for (int i = 0; i < 13; ++i)
        ids << QString::number(i).rightJustified(4, QLatin1Char('0'));
    const QStringList two = routeSentences(QStringLiteral("1"), ids);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0], withChecksum(QStringLiteral("GPRTE,2,1,c,1,") + ids.mid(0, 12).join(QLatin1Char(','))));
    EXPECT_EQ(two[1], withChecksum(QStringLiteral("GPRTE,2,2,c,1,0012")));

    // A long route name with reserved characters and long identities: every sentence stays
    // within 82 characters and carries no reserved character, and no identity is lost.
    QStringList longIds;
    for (int i = 0; i < 25; ++i)
        longIds << QStringLiteral("Waypoint number %1 x").arg(i, 2, 10, QLatin1Char('0'));
    const QStringList many = routeSentences(QStringLiteral("Round the Island, *fast* $race"), longIds);
    ASSERT_GE(many.size(), 10);
    QStringList carried;
    for (int k = 0; k < many.size(); ++k) {
        const QString& s = many[k];
        EXPECT_LE(s.size(), 82) << s.toStdString();
        const QStringList f = s.mid(1, s.indexOf(QLatin1Char('*')) - 1).split(QLatin1Char(','));
        ASSERT_GE(f.size(), 6);
        EXPECT_EQ(f[1].toInt(), many.size());
        EXPECT_EQ(f[2].toInt(), k + 1);
        EXPECT_EQ(f[4], QStringLiteral("Round the Island fas")); // cleaned, 20 characters
        carried += f.mid(5);
        EXPECT_EQ(s, withChecksum(s.mid(1, s.indexOf(QLatin1Char('*')) - 1)));
    }
    EXPECT_EQ(carried, longIds);
    EXPECT_TRUE(routeSentences(QStringLiteral("1"), {}).isEmpty());
}

// A port that takes a number of bytes and then refuses, or is not open at all.
class RefusingSerial : public SerialLibrary {
public:
    int accept = 0;
    int32_t result = -103;
    QByteArray written;
    int32_t SioPutc(int, int byte) override
    {
        if (accept <= 0)
            return result;
        --accept;
        written += char(byte);
        return 0;
    }
};

TEST(GpsUpload, SendingReportsAClosedOrFailingPort)
{
    RefusingSerial serial;
    QString error;
    serial.accept = 1000;
    EXPECT_TRUE(sendSentence(serial, 2, QStringLiteral("$GPWPL*00\r\n"), &error));
    EXPECT_EQ(serial.written, QByteArray("$GPWPL*00\r\n"));

    serial.accept = 4;
    EXPECT_FALSE(sendSentence(serial, 2, QStringLiteral("$GPWPL*00\r\n"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The GPS port COM3 refused the data: "))) << error.toStdString();

    serial.accept = 0;
    serial.result = -3;
    EXPECT_FALSE(sendSentence(serial, 0, QStringLiteral("$GPWPL*00\r\n"), &error));
    EXPECT_EQ(error, QStringLiteral("The GPS port COM1 is not open."));

    EXPECT_FALSE(sendSentence(serial, 0, QString(), &error)); // a sentence that could not be made
}

} // namespace
