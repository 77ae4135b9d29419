/*
 * Turns positions, names and routes into NMEA sentences and writes them to the GPS receiver's
 * serial port. Names are reduced to plain letters, shaped for the receiver type by uploadIdentity
 * and kept distinct by UploadIdentities::take; the waypoint and route builders then put them into
 * sentences. A position that cannot be sent travels on as an empty string, from coordinateFields
 * through waypointSentence to sendSentence, which refuses it with an error text.
 */
#include "instruments/gps_upload.h"

#include "instruments/nmea_parsers.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>

namespace corvane::instruments {

namespace {

constexpr int kMaxIdentity = 20;
constexpr int kMaxRouteName = 20;
constexpr int kMaxRouteList = 63;
// The NMEA 0183 limit, counted from "$" through the line end; routeSentences takes its fixed parts
// off this.
constexpr int kMaxSentence = 82;

// One coordinate as its sentence fields "DDMM.mm,N": the minutes rounded to hundredths (a half
// away from zero), 60.00 carried into the degree, the positive letter for a position that rounds
// to 0. Empty when the value is not finite or lies beyond `maxDegrees` once rounded.
QString coordinateFields(double value, int degreeDigits, int maxDegrees, QChar positive, QChar negative)
{
    if (!std::isfinite(value))
        return QString();
    // One degree is 6000 hundredths of a minute. Working in whole hundredths makes the carry come
    // by itself: 50.99999 gives 305999.94, rounded to 306000, which splits into 51 degrees and
    // 00.00 minutes.
    const double hundredths = numtext::roundHalfAway(std::fabs(value) * 6000.0);
    // Checked after rounding, so a latitude a hair above 90 still passes as 540000, while 90.001
    // gives 540006 and is refused.
    if (hundredths > maxDegrees * 6000.0)
        return QString();
    const long long h = static_cast<long long>(hundredths);
    const long long minutes = h % 6000;
    return QStringLiteral("%1%2.%3,%4")
        .arg(h / 6000, degreeDigits, 10, QLatin1Char('0'))
        .arg(minutes / 100, 2, 10, QLatin1Char('0'))
        .arg(minutes % 100, 2, 10, QLatin1Char('0'))
        .arg(h == 0 || value > 0 ? positive : negative);
}

// The body goes without "$", checksum and line end, which sentenceToSend adds.
QString waypointBody(int receiverType, const QString& positionFields, const QString& identity)
{
    if (receiverType == 3)
        return QStringLiteral("PMGNWPL,") + positionFields + QStringLiteral(",W,0,") + identity + QStringLiteral(",,");
    return QStringLiteral("GPWPL,") + positionFields + QLatin1Char(',') + identity;
}

} // namespace

int receiverTypeCode(const QString& configText)
{
    bool ok = false;
    const int code = configText.trimmed().toInt(&ok);
    // Empty, non-numeric or out-of-range text falls back to type 1: " 3 " gives 3, "9" gives 1.
    return ok && code >= 1 && code <= 7 ? code : 1;
}

// The checksum is written into the literal, so a change to the command needs a new one: the XOR of
// the characters between "$" and "*".
QString magellanHandshake() { return QStringLiteral("$PMGNCMD,HANDON*70\r\n"); }

// Either coordinate failing empties the whole result, so no half position is sent. Longitude takes
// three degree digits: -1.5 becomes "00130.00,W".
QString nmeaPositionFields(double lat, double lon)
{
    const QString latFields = coordinateFields(lat, 2, 90, QLatin1Char('N'), QLatin1Char('S'));
    const QString lonFields = coordinateFields(lon, 3, 180, QLatin1Char('E'), QLatin1Char('W'));
    if (latFields.isEmpty() || lonFields.isEmpty())
        return QString();
    return latFields + QLatin1Char(',') + lonFields;
}

QString nmeaPositionFields(float lat, float lon)
{
    return nmeaPositionFields(numtext::singleAsDecimal(lat), numtext::singleAsDecimal(lon));
}

// The result can be longer than the name ("ß" becomes "ss"), so callers cut to length afterwards.
// In "Łódź" the first letter comes from the table and the others lose their marks, giving "Lodz".
QString nmeaNameText(const QString& name)
{
    // Letters that do not come apart into a base letter and a mark.
    static const QHash<QChar, QString> spelled = {
        {QChar(0x00DF), QStringLiteral("ss")}, {QChar(0x1E9E), QStringLiteral("SS")},
        {QChar(0x00E6), QStringLiteral("ae")}, {QChar(0x00C6), QStringLiteral("AE")},
        {QChar(0x0153), QStringLiteral("oe")}, {QChar(0x0152), QStringLiteral("OE")},
        {QChar(0x00FE), QStringLiteral("th")}, {QChar(0x00DE), QStringLiteral("TH")},
        {QChar(0x00F0), QStringLiteral("d")},  {QChar(0x00D0), QStringLiteral("D")},
        {QChar(0x00F8), QStringLiteral("o")},  {QChar(0x00D8), QStringLiteral("O")},
        {QChar(0x0142), QStringLiteral("l")},  {QChar(0x0141), QStringLiteral("L")},
        {QChar(0x0111), QStringLiteral("d")},  {QChar(0x0110), QStringLiteral("D")},
        {QChar(0x0131), QStringLiteral("i")},
    };
    QString plain;
    // Composed letters come apart (canonical decomposition): "Ü" is "U" and its two dots.
    for (QChar c : name.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const auto it = spelled.constFind(c);
        plain += it == spelled.cend() ? QString(c) : it.value();
    }
    return nmeaFieldText(plain);
}

QString uploadIdentity(const QString& name, int receiverType, bool numbers, int index)
{
    // Padded but not cut: 7 gives "0007", 12345 stays whole.
    if (numbers)
        return QString::number(index).rightJustified(4, QLatin1Char('0'));
    QString id = nmeaNameText(name);
    // For these types an id "Old Harry" becomes "OLDHAR". Different names can end up alike, which
    // UploadIdentities::take resolves.
    if (receiverType == 2 || receiverType == 3) {
        static const QString dropped = QStringLiteral(" '-_()");
        QString shaped;
        for (QChar c : id)
            if (!dropped.contains(c))
                shaped += c;
        return shaped.toUpper().left(6);
    }
    return id.left(kMaxIdentity);
}

// The same point gets the same identity each time it asks, and another point gets a numbered one.
// If "HARBOR" belongs to one point, a second gets "HARBO1" and a third "HARBO2" at width 6.
// Identities are distinct only within one UploadIdentities object.
QString UploadIdentities::take(const QString& identity, const QString& pointKey, int receiverType)
{
    // Must match the lengths uploadIdentity cuts to.
    const int width = receiverType == 2 || receiverType == 3 ? 6 : kMaxIdentity;
    // Not a mere test: a free candidate is claimed for this point at once.
    const auto owned = [&](const QString& candidate) {
        const auto it = m_owners.constFind(candidate);
        if (it == m_owners.cend()) {
            m_owners.insert(candidate, pointKey);
            return true;
        }
        return it.value() == pointKey;
    };
    if (owned(identity))
        return identity;
    for (int n = 1; n < 1000000; ++n) {
        const QString number = QString::number(n);
        const QString candidate = identity.left(std::max<qsizetype>(0, width - number.size())) + number;
        if (owned(candidate))
            return candidate;
    }
    return identity;
}

QString singleWaypointIdentity(const QString& typed, int receiverType)
{
    QString id = nmeaNameText(typed.trimmed()).left(kMaxIdentity);
    // Short entries are filled with zeros on the left ("7" becomes "0007"), but an empty one stays
    // empty.
    if (!id.isEmpty() && id.size() < 4)
        id = id.rightJustified(4, QLatin1Char('0'));
    if (receiverType == 2)
        id = id.left(8);
    return id;
}

QString waypointSentence(int receiverType, double lat, double lon, const QString& identity)
{
    const QString fields = nmeaPositionFields(lat, lon);
    if (fields.isEmpty())
        return QString();
    return sentenceToSend(waypointBody(receiverType, fields, nmeaFieldText(identity).left(kMaxIdentity)));
}

QString waypointSentence(int receiverType, float lat, float lon, const QString& identity)
{
    return waypointSentence(receiverType, numtext::singleAsDecimal(lat), numtext::singleAsDecimal(lon), identity);
}

QStringList routeSentences(const QString& routeName, const QStringList& identities)
{
    const QString name = nmeaNameText(routeName.trimmed()).left(kMaxRouteName);
    QStringList ids;
    // The same cleaning and cut as in waypointSentence, so a route names its points exactly as
    // their waypoints were sent.
    for (const QString& id : identities)
        ids << nmeaFieldText(id).left(kMaxIdentity);
    if (ids.isEmpty())
        return {};

    // The lists depend on how many digits the sentence count and number take; start with one
    // digit and build again with more when the count outgrows them.
    for (int digits = 1; digits <= 5; ++digits) {
        // "$GPRTE," + n + "," + i + ",c," + name + "," + list + "*hh\r\n"
        const int fixed = 7 + digits + 1 + digits + 3 + int(name.size()) + 1 + 5;
        // With one digit and a 10-letter name, fixed is 29 and the limit 53. Even five digits and
        // a 20-letter name leave 35, so a single identity of at most 20 characters fits.
        const int limit = std::min(kMaxRouteList, kMaxSentence - fixed);
        QStringList lists;
        QString current = ids.front();
        for (qsizetype k = 1; k < ids.size(); ++k) {
            // The 1 is the comma that would join the next identity.
            if (current.size() + 1 + ids[k].size() > limit) {
                lists << current;
                current = ids[k];
            } else {
                current += QLatin1Char(',') + ids[k];
            }
        }
        lists << current;
        // Twelve lists need two digits where one was reserved, so the lists are built again with
        // two characters less room.
        if (QString::number(lists.size()).size() > digits)
            continue;
        QStringList sentences;
        for (qsizetype i = 0; i < lists.size(); ++i) {
            QString list = lists[i];
            // An empty identity at either end leaves a stray comma: "" and "A" join as ",A" and go
            // out as "A".
            if (list.startsWith(QLatin1Char(',')))
                list.remove(0, 1);
            if (list.endsWith(QLatin1Char(',')))
                list.chop(1);
            sentences << sentenceToSend(QStringLiteral("GPRTE,") + QString::number(lists.size()) + QLatin1Char(',')
                                        + QString::number(i + 1) + QStringLiteral(",c,") + name + QLatin1Char(',') + list);
        }
        return sentences;
    }
    // Reached when the count needs more than five digits; the caller gets no sentences, as for an
    // empty route.
    return {};
}

// Stops at the first byte refused; the bytes before it have already been handed to the port.
// `error` may be null.
bool sendSentence(SerialLibrary& serial, int port, const QString& sentence, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (sentence.isEmpty())
        return fail(QStringLiteral("The sentence could not be made (a position or name that cannot be sent)."));
    const QByteArray bytes = sentence.toLatin1();
    for (char c : bytes) {
        // The cast keeps Latin-1 characters above 127 from turning negative where char is signed.
        const int32_t r = serial.SioPutc(port, static_cast<unsigned char>(c));
        // Ports count from 0 here, so port 0 is reported as COM1.
        if (r == -3 || r == -1)
            return fail(QStringLiteral("The GPS port COM%1 is not open.").arg(port + 1));
        if (r < 0)
            return fail(QStringLiteral("The GPS port COM%1 refused the data: ").arg(port + 1) + CommsErrorText(serial, r));
    }
    return true;
}

} // namespace corvane::instruments
