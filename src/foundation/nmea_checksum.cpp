#include "foundation/nmea_checksum.h"

#include <QByteArray>

namespace corvane {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

QString NMEAChecksum(const QString& text)
{
    unsigned sum = 0;
    const QByteArray bytes = text.toLatin1();
    for (char c : bytes)
        sum ^= static_cast<unsigned char>(c);
    return QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

bool nmeaChecksumMatches(std::string_view sentence)
{
    const size_t star = sentence.find('*');
    if (star == std::string_view::npos || star < 1 || star + 3 != sentence.size())
        return false;
    unsigned sum = 0;
    for (char c : sentence.substr(1, star - 1))
        sum ^= static_cast<unsigned char>(c);
    const int high = hexDigit(sentence[star + 1]);
    const int low = hexDigit(sentence[star + 2]);
    // Both digits count: a sentence wrong only in its second digit is as corrupt as any other.
    return high >= 0 && low >= 0 && static_cast<unsigned>(high * 16 + low) == sum;
}

bool nmeaChecksumMatches(const QString& sentence)
{
    // A character beyond Latin-1 has no single-byte code to sum: the sentence is not NMEA.
    for (QChar c : sentence)
        if (c.unicode() > 0xFF)
            return false;
    const QByteArray bytes = sentence.toLatin1();
    return nmeaChecksumMatches(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace corvane
