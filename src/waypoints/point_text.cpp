/*
 * Converts points to and from comma-separated text. The two builders write a header, one line a
 * point and an empty line; importWaypointText splits such text, skips what is no point and hands
 * each position to readPosition, the one place where a position is accepted or refused. Refusals
 * are gathered as ready-worded lines, which refusedLinesText and importFailureQuestion turn into a
 * message. Nothing is kept between calls apart from one compiled pattern.
 */
#include "waypoints/point_text.h"

#include "foundation/position_text.h"
#include "platform/csv_text.h"
#include "platform/load_problems.h"
#include "platform/number_text.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace corvane {

namespace {

// Decimal degrees are tried first, so "50.30" is 50.3 degrees, while "50.30N" fails as a number
// and is read as 50 degrees 30 minutes. `value` is left untouched when the field is refused.
bool readPosition(const QString& field, bool longitude, float& value, QString* fault)
{
    const double max = longitude ? numtext::kLongitudeMax : numtext::kLatitudeMax;
    const QString t = field.trimmed();
    // Returns false itself, so each failing test can word the fault and leave in one statement;
    // without `fault` no text is built.
    auto refuse = [&] {
        if (fault)
            *fault = QStringLiteral("%1 \"%2\" is not a position (decimal degrees from %3 to %4, or degrees.minutes and %5)")
                         .arg(longitude ? QStringLiteral("longitude") : QStringLiteral("latitude"), printableText(t, 24))
                         .arg(-max)
                         .arg(max)
                         .arg(longitude ? QStringLiteral("E or W") : QStringLiteral("N or S"));
        return false;
    };
    // Signed decimal degrees, as the decimal export writes them.
    if (const auto v = numtext::fieldNumber(t, -max, max)) {
        value = static_cast<float>(*v);
        return true;
    }
    // Degrees "." minutes (with their decimals) and the hemisphere letter, as the coordinates
    // export writes them: "50.30.250N", "001.15.000W". Without a letter north or east.
    static const QRegularExpression dm(QStringLiteral("^(\\d{1,3})\\.(\\d{1,2}(?:\\.\\d*)?)\\s*([A-Za-z]?)$"));
    // Runs on the trimmed text and must match all of it. "50.30.250N" gives "50", "30.250" and
    // "N"; the letter may be missing, which leaves `letter` null.
    const QRegularExpressionMatch m = dm.match(t);
    if (!m.hasMatch())
        return refuse();
    const QChar letter = m.captured(3).isEmpty() ? QChar() : m.captured(3).at(0).toUpper();
    const QChar positive = longitude ? QLatin1Char('E') : QLatin1Char('N');
    const QChar negative = longitude ? QLatin1Char('W') : QLatin1Char('S');
    // A letter of the other axis is refused too: "001.15.000W" is no latitude. This catches
    // swapped columns.
    if (!letter.isNull() && letter != positive && letter != negative)
        return refuse();
    const auto degrees = numtext::fieldNumber(m.captured(1), 0, max);
    const auto minutes = numtext::fieldNumber(m.captured(2), 0, 60);
    // 60 minutes are refused, not carried into the next degree. The sum is tested as well, since
    // each part can be within range while the whole is not: "90.30.000N" has valid degrees and
    // minutes but comes to 90.5.
    if (!degrees || !minutes || *minutes >= 60 || *degrees + *minutes / 60.0 > max)
        return refuse();
    // Worked out in double and made single precision only at the end: "001.15.000W" is 1 + 15 / 60
    // = 1.25, stored as -1.25.
    const double v = *degrees + *minutes / 60.0;
    value = static_cast<float>(letter == negative ? -v : v);
    return true;
}

} // namespace

bool readTextLatitude(const QString& field, float& value, QString* fault) { return readPosition(field, false, value, fault); }
bool readTextLongitude(const QString& field, float& value, QString* fault) { return readPosition(field, true, value, fault); }

QString refusedLinesText(const QStringList& refused)
{
    // With 13 refused lines the first 10 are listed, then "and 3 more lines"; an empty list gives
    // an empty text.
    QStringList listed = refused.mid(0, kRefusedLinesListed);
    if (refused.size() > kRefusedLinesListed)
        listed << QStringLiteral("and %1 more lines").arg(refused.size() - kRefusedLinesListed);
    return listed.join(QLatin1Char('\n'));
}

QString importFailureQuestion(const QStringList& refused)
{
    QString text = QStringLiteral("The file did not import correctly") + QLatin1Char('\n');
    if (!refused.isEmpty())
        text += refusedLinesText(refused) + QLatin1Char('\n');
    return text + QStringLiteral("Would you like to view it in Notepad and correct the errors? ");
}

namespace {
// A position column of a text export: the position texts, or decimal degrees.
QString latitudeColumn(float lat, bool asDecimal)
{
    // QString::number writes "." whatever the user's locale, so the decimal mark cannot clash with
    // the commas between fields.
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
        text += csvLine({fieldText(p.Name), latitudeColumn(p.Lat, asDecimal), longitudeColumn(p.Lon, asDecimal),
                         fieldText(p.Desc), fieldText(p.Sym)})
                + QStringLiteral("\r\n");
    }
    text += QStringLiteral("\r\n");
    return text.toUtf8();
}

QByteArray buildRoutePointsText(const PointList& list, bool asDecimal)
{
    QString text = QStringLiteral("Name,Latitude,Longitude\r\n");
    for (const GpxPoint& p : list)
        text += csvLine({fieldText(p.Name), latitudeColumn(p.Lat, asDecimal), longitudeColumn(p.Lon, asDecimal)})
                + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n");
    // One byte a character, as the route files' names are kept; a character outside it is "?".
    return text.toLatin1();
}

// Each call starts a fresh result. Lines that hold no point are passed over silently; only a line
// with a bad position is reported.
PointTextImport importWaypointText(const QByteArray& bytes)
{
    PointTextImport r;
    QString text = QString::fromUtf8(bytes);
    // Bytes that are not valid UTF-8 decode to the replacement character, and the whole text is
    // then read again as Latin-1, the encoding buildRoutePointsText writes. Digits, commas and
    // letters A to Z are the same in both.
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes); // written one byte per character
    // CR LF comes first in the pattern, else each such line end would count as two and the
    // reported line numbers would be wrong. Empty lines are kept in the split for the same reason.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    int lineNo = 0;
    for (const QString& line : lines) {
        ++lineNo;
        if (line.size() < 3 || line.count(QLatin1Char(',')) < 2 || line.startsWith(QLatin1Char(',')))
            continue;
        const QStringList f = splitCsvLine(line);
        // The comma count above also counts commas inside quotes: "a,b",c has two commas but only
        // two fields, and f[2] below needs a third.
        if (f.size() < 3)
            continue;
        // Both columns must match, so a point that is itself called "name" is still read; ignoring
        // case covers the headers of both builders.
        if (f[0].trimmed().compare(QLatin1String("name"), Qt::CaseInsensitive) == 0
            && f[1].trimmed().compare(QLatin1String("latitude"), Qt::CaseInsensitive) == 0)
            continue; // the header of an export
        GpxPoint p;
        QString latFault, lonFault;
        const bool lat = readTextLatitude(f[1], p.Lat, &latFault);
        // Read even when the latitude failed, so one message can name both faults.
        const bool lon = readTextLongitude(f[2], p.Lon, &lonFault);
        p.Name = fieldText(f[0]);
        if (!lat || !lon) {
            // The point is refused and named; the other lines are read.
            QStringList faults;
            if (!lat)
                faults << latFault;
            if (!lon)
                faults << lonFault;
            r.refused << QStringLiteral("line %1 (%2): %3").arg(lineNo).arg(printableText(p.Name, 24), faults.join(QStringLiteral(", ")));
            if (r.failedLine == 0)
                r.failedLine = lineNo;
            continue;
        }
        r.points.push_back(p);
    }
    // True even when some lines were refused; a caller must look at `refused` as well to know
    // whether the whole text was read.
    r.ok = !r.points.empty();
    return r;
}

} // namespace corvane
