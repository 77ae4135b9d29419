#include "foundation/nmea_checksum.h"

namespace corvane {

QString NMEAChecksum(const QString& text)
{
    unsigned sum = 0;
    const QByteArray bytes = text.toLatin1();
    for (char c : bytes)
        sum ^= static_cast<unsigned char>(c);
    return QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace corvane
