#include "waypoints/point_text.h"

#include "foundation/position_text.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace corvane {

double valNumber(const QString& text)
{
    QString s;
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s += c;
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(s);
    if (!m.hasMatch())
        return 0;
    QString t = m.captured(0);
    t.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : std::numeric_limits<double>::infinity();
}

namespace {

QString csvField(const QString& s)
{
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')))
        return s;
    QString q = s;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Fields of a line; double-quoted fields may hold commas.
QStringList splitCsv(const QString& line)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    cur += c;
                    ++i;
                } else
                    quoted = false;
            } else
                cur += c;
        } else if (c == QLatin1Char('"') && cur.isEmpty()) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            out << cur;
            cur.clear();
        } else
            cur += c;
    }
    out << cur;
    return out;
}

bool isPlainDecimal(const QString& field)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*[+-]?\\d*\\.\\d+\\s*$|^\\s*[+-]?\\d+\\s*$"));
    return plain.match(field).hasMatch() && field.count(QLatin1Char('.')) <= 1;
}

bool readPosition(const QString& field, bool longitude, float& value)
{
    const QString t = field.trimmed();
    if (longitude && t.isEmpty())
        return false;
    const QChar negative = longitude ? QLatin1Char('W') : QLatin1Char('S');
    double v = 0;
    if (isPlainDecimal(t) && t.contains(QLatin1Char('.'))) {
        v = valNumber(t);
    } else {
        const qsizetype dot = t.indexOf(QLatin1Char('.'));
        double degrees = 0;
        QString minutes;
        if (dot < 0) {
            minutes = t;
        } else {
            degrees = valNumber(t.left(dot + 1));
            minutes = t.mid(dot + 1);
        }
        if (longitude) {
            if (minutes.isEmpty())
                return false; // a longitude ending with its point
            minutes.chop(1);
        }
        v = degrees + valNumber(minutes) / 60.0;
        for (const QChar c : t)
            if (c == negative)
                v = -v;
    }
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(v);
    return true;
}

} // namespace

bool readTextLatitude(const QString& field, float& value) { return readPosition(field, false, value); }
bool readTextLongitude(const QString& field, float& value) { return readPosition(field, true, value); }

namespace {
// A position column of a text export: the position texts, or decimal degrees.
QString latitudeColumn(float lat, bool asDecimal)
{
    return asDecimal ? QString::number(static_cast<double>(lat), 'f', 6) : FormatLatitudePrecise(lat);
}
QString longitudeColumn(float lon, bool asDecimal)
{
    return asDecimal ? QString::number(static_cast<double>(lon), 'f', 6) : FormatLongitudePrecise(lon);
}
} // namespace

QByteArray buildWaypointText(const PointList& list, bool asDecimal)
{
    QString text = QStringLiteral("name,latitude,longitude,description,symbol\r\n");
    for (const GpxPoint& p : list) {
        text += csvField(fieldText(p.Name)) + QLatin1Char(',') + latitudeColumn(p.Lat, asDecimal) + QLatin1Char(',')
                + longitudeColumn(p.Lon, asDecimal) + QLatin1Char(',') + csvField(fieldText(p.Desc)) + QLatin1Char(',')
                + csvField(fieldText(p.Sym)) + QStringLiteral("\r\n");
    }
    text += QStringLiteral("\r\n");
    return text.toUtf8();
}

QByteArray buildRoutePointsText(const PointList& list, bool asDecimal)
{
    QString text = QStringLiteral("Name,Latitude,Longitude\r\n");
    for (const GpxPoint& p : list)
        text += csvField(fieldText(p.Name)) + QLatin1Char(',') + latitudeColumn(p.Lat, asDecimal) + QLatin1Char(',')
                + longitudeColumn(p.Lon, asDecimal) + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n");
    // One byte a character, as the route files' names are kept; a character outside it is "?".
    return text.toLatin1();
}

PointTextImport importWaypointText(const QByteArray& bytes)
{
    PointTextImport r;
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes); // written one byte per character
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    int lineNo = 0;
    for (const QString& line : lines) {
        ++lineNo;
        if (line.size() < 3 || line.count(QLatin1Char(',')) < 2 || line.startsWith(QLatin1Char(',')))
            continue;
        const QStringList f = splitCsv(line);
        if (f.size() < 3)
            continue;
        if (f[0].trimmed().compare(QLatin1String("name"), Qt::CaseInsensitive) == 0
            && f[1].trimmed().compare(QLatin1String("latitude"), Qt::CaseInsensitive) == 0)
            continue; // the header of an export
        GpxPoint p;
        if (!readTextLatitude(f[1], p.Lat) || !readTextLongitude(f[2], p.Lon)) {
            r.failedLine = lineNo;
            return r;
        }
        p.Name = fieldText(f[0]);
        r.points.push_back(p);
    }
    r.ok = !r.points.empty();
    return r;
}

} // namespace corvane
