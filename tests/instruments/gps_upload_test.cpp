// Sentences sent to a GPS set: identities, position fields, route lists and the byte writer.
#include "instruments/gps_upload.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>
#include <utility>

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

// Every letter outside plain ASCII that a name may hold reaches the set as plain letters: a mark
// taken off its letter, a letter that is two written as two, each in both cases; never dropped.
TEST(GpsUpload, NamesAreSentInPlainLetters)
{
    struct Case {
        const char* name; // UTF-8
        const char* whole; // a set that keeps names as they are
        const char* six;   // a six-character set
    } cases[] = {
        {"Über Mark", "Uber Mark", "UBERMA"},
        {"Écluse", "Ecluse", "ECLUSE"},
        {"Façade Rock", "Facade Rock", "FACADE"},
        {"Bią Góra", "Bia Gora", "BIAGOR"},
        {"Große Bucht", "Grosse Bucht", "GROSSE"},
        {"STRAẞE", "STRASSE", "STRASS"},
        {"Læsø Rende", "Laeso Rende", "LAESOR"},
        {"Ærø Sund", "AEro Sund", "AEROSU"},
        {"Bœuf Œil", "Boeuf OEil", "BOEUFO"},
        {"Maþr Þing", "Mathr THing", "MATHRT"},
        {"Aðal Ðoð", "Adal Dod", "ADALDO"},
        {"Øst Ness", "Ost Ness", "OSTNES"},
        {"Łeba", "Leba", "LEBA"},
        {"Biała", "Biala", "BIALA"},
        {"Đurđevac", "Durdevac", "DURDEV"},
        {"Kızıl", "Kizil", "KIZIL"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(nmeaNameText(name), QString::fromUtf8(c.whole)) << c.name;
        EXPECT_EQ(uploadIdentity(name, 1, false, 0), QString::fromUtf8(c.whole)) << c.name;
        EXPECT_EQ(uploadIdentity(name, 3, false, 0), QString::fromUtf8(c.six)) << c.name;
    }
}

TEST(GpsUpload, SingleWaypointIdentity)
{
    struct Case {
        const char* typed; // UTF-8
        int type;
        const char* identity;
    } cases[] = {
        {"99", 1, "0099"},
        {" A ", 1, "000A"},
        {"PORTSMOUTH", 2, "PORTSMOU"},
        {"PORTSMOUTH", 3, "PORTSMOUTH"},
        {"Lyme Bay", 1, "Lyme Bay"}, // no upper case
        // A pasted name is shaped as every name sent to a set.
        {"Écluse", 1, "Ecluse"},
        {"Łeba", 1, "Leba"},
        {"Große Écluse", 2, "Grosse E"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(singleWaypointIdentity(QString::fromUtf8(c.typed), c.type), QString::fromUtf8(c.identity))
            << c.typed << " type " << c.type;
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
    // A position that has no fields makes no sentence.
    EXPECT_TRUE(waypointSentence(1, 91.0, 0.0, QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(waypointSentence(3, std::nanf(""), 0.0f, QStringLiteral("1")).isEmpty());
}

// The fields come from the position, rounded to their hundredths of a minute, whatever the
// person's locale (whose shown form cuts them in a comma locale).
TEST(GpsUpload, PositionFieldsRoundTheMinutesInEveryLocale)
{
    struct Case {
        double lat, lon;
        const char* fields;
    } cases[] = {
        {51.0033, 1.0033, "5100.20,N,00100.20,E"},                      // 00.198: up to .20, not cut to .19
        {50.0 + 59.998 / 60, -(1.0 + 59.998 / 60), "5100.00,N,00200.00,W"}, // 59.998 carries into the degree
        {50.0 + 59.994 / 60, 3.0 + 59.994 / 60, "5059.99,N,00359.99,E"},     // below the half: stays
        {50.0 + 42.055 / 60, 0.0, "5042.06,N,00000.00,E"},               // a half goes away from zero
        {-(33.0 + 51.125 / 60), -(70.0 + 0.004 / 60), "3351.13,S,07000.00,W"},
        {-0.00001, -0.00001, "0000.00,N,00000.00,E"},                    // rounds to 0: no south, no west
        {-0.0001, 0.0001, "0000.01,S,00000.01,E"},
        {89.99999, 179.99999, "9000.00,N,18000.00,E"},
        {-90.0, -179.99999, "9000.00,S,18000.00,W"},
        {-90.0, 180.0, "9000.00,S,18000.00,E"},
    };
    for (const char* locale : {"en_GB", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Case& c : cases)
            EXPECT_EQ(nmeaPositionFields(c.lat, c.lon).toStdString(), c.fields) << locale << " " << c.lat << " " << c.lon;
        // A stored single: the decimal it stands for is rounded, not its binary error.
        EXPECT_EQ(nmeaPositionFields(51.0033f, -1.66999995f), QStringLiteral("5100.20,N,00140.20,W")) << locale;
        // Singles that stand for a decimal at an exact half hundredth of a minute (50.00375 is
        // 50 00.225), each held a hair below it: the half goes away from zero, as it does for
        // the decimal, where the double the single widens to would round it down.
        const struct Single {
            float lat, lon;
            const char* fields;
        } singles[] = {
            {50.00375f, 1.00025f, "5000.23,N,00100.02,E"},
            {-33.00425f, -70.00175f, "3300.26,S,07000.11,W"},
            {0.00375f, 179.00475f, "0000.23,N,17900.29,E"},
            {89.00175f, -120.00275f, "8900.11,N,12000.17,W"},
        };
        for (const Single& c : singles)
            EXPECT_EQ(nmeaPositionFields(c.lat, c.lon).toStdString(), c.fields) << locale << " " << c.lat << " " << c.lon;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Nothing beyond the globe, nor a number that is none.
    for (const auto& [lat, lon] : {std::pair{90.001, 0.0}, {0.0, -180.001}, {std::nan(""), 0.0}, {0.0, INFINITY}})
        EXPECT_TRUE(nmeaPositionFields(lat, lon).isEmpty()) << lat << " " << lon;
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
