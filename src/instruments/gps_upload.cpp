#include "instruments/gps_upload.h"

#include "foundation/position_text.h"
#include "instruments/nmea_parsers.h"

#include <algorithm>

namespace corvane::instruments {

namespace {

constexpr int kMaxIdentity = 20;
constexpr int kMaxRouteName = 20;
constexpr int kMaxRouteList = 63;
constexpr int kMaxSentence = 82;

// One position text ("50.42.05N", "1.03.34E") as its NMEA fields "DDMM.mm,N"; empty when the
// text is not of that form.
QString positionFields(const QString& text, int degreeDigits)
{
    const QString t = text.trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    if (dot <= 0 || t.size() < dot + 3)
        return QString();
    const QString degrees = t.left(dot).rightJustified(degreeDigits, QLatin1Char('0'));
    const QString minutes = t.mid(dot + 1, t.size() - dot - 2);
    const QChar hemisphere = t.back();
    for (QChar c : degrees + minutes)
        if (!(c.unicode() >= '0' && c.unicode() <= '9') && c != QLatin1Char('.'))
            return QString();
    return degrees + minutes + QLatin1Char(',') + hemisphere;
}

QString waypointBody(int receiverType, const QString& latFields, const QString& lonFields, const QString& identity)
{
    if (receiverType == 3)
        return QStringLiteral("PMGNWPL,") + latFields + QLatin1Char(',') + lonFields + QStringLiteral(",W,0,") + identity
               + QStringLiteral(",,");
    return QStringLiteral("GPWPL,") + latFields + QLatin1Char(',') + lonFields + QLatin1Char(',') + identity;
}

} // namespace

int receiverTypeCode(const QString& configText)
{
    bool ok = false;
    const int code = configText.trimmed().toInt(&ok);
    return ok && code >= 1 && code <= 7 ? code : 1;
}

QString magellanHandshake() { return QStringLiteral("$PMGNCMD,HANDON*70\r\n"); }

QString nmeaPositionFields(float lat, float lon)
{
    return positionFields(FormatLatitude(lat), 2) + QLatin1Char(',') + positionFields(FormatLongitude(lon), 3);
}

QString uploadIdentity(const QString& name, int receiverType, bool numbers, int index)
{
    if (numbers)
        return QString::number(index).rightJustified(4, QLatin1Char('0'));
    QString id = nmeaFieldText(name);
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

QString UploadIdentities::take(const QString& identity, const QString& pointKey, int receiverType)
{
    const int width = receiverType == 2 || receiverType == 3 ? 6 : kMaxIdentity;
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
    QString id = nmeaFieldText(typed.trimmed()).left(kMaxIdentity);
    if (!id.isEmpty() && id.size() < 4)
        id = id.rightJustified(4, QLatin1Char('0'));
    if (receiverType == 2)
        id = id.left(8);
    return id;
}

QString waypointSentence(int receiverType, float lat, float lon, const QString& identity)
{
    return waypointSentenceFromTexts(receiverType, FormatLatitude(lat), FormatLongitude(lon), identity);
}

QString waypointSentenceFromTexts(int receiverType, const QString& latText, const QString& lonText,
                                  const QString& identity)
{
    const QString latFields = positionFields(latText, 2);
    const QString lonFields = positionFields(lonText, 3);
    if (latFields.isEmpty() || lonFields.isEmpty())
        return QString();
    const QString latHemisphere = latFields.right(1), lonHemisphere = lonFields.right(1);
    if ((latHemisphere != QLatin1String("N") && latHemisphere != QLatin1String("S"))
        || (lonHemisphere != QLatin1String("E") && lonHemisphere != QLatin1String("W")))
        return QString();
    const QString id = nmeaFieldText(identity).left(kMaxIdentity);
    return sentenceToSend(waypointBody(receiverType, latFields, lonFields, id));
}

QStringList routeSentences(const QString& routeName, const QStringList& identities)
{
    const QString name = nmeaFieldText(routeName.trimmed()).left(kMaxRouteName);
    QStringList ids;
    for (const QString& id : identities)
        ids << nmeaFieldText(id).left(kMaxIdentity);
    if (ids.isEmpty())
        return {};

    // The lists depend on how many digits the sentence count and number take; start with one
    // digit and build again with more when the count outgrows them.
    for (int digits = 1; digits <= 5; ++digits) {
        // "$GPRTE," + n + "," + i + ",c," + name + "," + list + "*hh\r\n"
        const int fixed = 7 + digits + 1 + digits + 3 + int(name.size()) + 1 + 5;
        const int limit = std::min(kMaxRouteList, kMaxSentence - fixed);
        QStringList lists;
        QString current = ids.front();
        for (qsizetype k = 1; k < ids.size(); ++k) {
            if (current.size() + 1 + ids[k].size() > limit) {
                lists << current;
                current = ids[k];
            } else {
                current += QLatin1Char(',') + ids[k];
            }
        }
        lists << current;
        if (QString::number(lists.size()).size() > digits)
            continue;
        QStringList sentences;
        for (qsizetype i = 0; i < lists.size(); ++i) {
            QString list = lists[i];
            if (list.startsWith(QLatin1Char(',')))
                list.remove(0, 1);
            if (list.endsWith(QLatin1Char(',')))
                list.chop(1);
            sentences << sentenceToSend(QStringLiteral("GPRTE,") + QString::number(lists.size()) + QLatin1Char(',')
                                        + QString::number(i + 1) + QStringLiteral(",c,") + name + QLatin1Char(',') + list);
        }
        return sentences;
    }
    return {};
}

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
        const int32_t r = serial.SioPutc(port, static_cast<unsigned char>(c));
        if (r == -3 || r == -1)
            return fail(QStringLiteral("The GPS port COM%1 is not open.").arg(port + 1));
        if (r < 0)
            return fail(QStringLiteral("The GPS port COM%1 refused the data: ").arg(port + 1) + CommsErrorText(serial, r));
    }
    return true;
}

} // namespace corvane::instruments
