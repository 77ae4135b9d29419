/*
 * Puts point lists in order, words them for list boxes, the clipboard and the printer, judges
 * typed keys and searches names. The comma-separated forms go through pointFieldsLine, so copied
 * and printed text are quoted alike, while the list box lines are put together on their own.
 * Sorting changes the caller's list in place; the other functions that take a list only read it,
 * and no state is kept between calls.
 */
#include "waypoints/point_list.h"

#include "foundation/position_text.h"
#include "platform/csv_text.h"

#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>

namespace corvane {

bool FileCanBeOpened(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    // Opening for real also catches a file that exists but may not be read; `f` closes it again on
    // return.
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

namespace {
// The last argument cuts longer texts, so two names alike in their first GpxTextWidth characters
// have equal keys.
QString paddedKey(const QString& field) { return field.leftJustified(GpxTextWidth, QLatin1Char(' '), true); }

// `j` starts at 0 in each pass, not at i + 1: after pass i the items 0..i are ascending with the
// largest at i. B,A,C becomes C,A,B, then A,C,B, then A,B,C. Starting `j` at i + 1 with this
// comparison would sort descending. Equal keys are not swapped with each other but may still
// change their order.
template <class Key>
void exchangeSort(PointList& list, Key key)
{
    const qsizetype n = static_cast<qsizetype>(list.size());
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j)
            if (QString::compare(key(list[j]), key(list[i]), Qt::CaseSensitive) > 0)
                std::swap(list[i], list[j]);
}
} // namespace

void SortPointsByName(PointList& list)
{
    exchangeSort(list, [](const GpxPoint& p) { return paddedKey(p.Name); });
}

void SortPointsByDescription(PointList& list)
{
    exchangeSort(list, [](const GpxPoint& p) { return paddedKey(p.Desc); });
}

QString pointListLine(const GpxPoint& p, bool tabAfterName)
{
    return fieldText(p.Name) + (tabAfterName ? QStringLiteral("\t") : QString()) + QStringLiteral(": ") + fieldText(p.Desc)
           + QStringLiteral(" (") + FormatLatitude(p.Lat) + QLatin1Char(',') + FormatLongitude(p.Lon) + QLatin1Char(')');
}

// Here leftJustified pads without cutting, unlike in paddedKey: a longer name stays whole and
// pushes its description to the right.
QString paddedPointListLine(const GpxPoint& p)
{
    // Put together in one piece: the route load window lists a whole route's points at once.
    return fieldText(p.Name).leftJustified(GpxTextWidth) % u": " % fieldText(p.Desc) % u" (" % FormatLatitude(p.Lat)
           % u',' % FormatLongitude(p.Lon) % u')';
}

QStringList pointListLines(const PointList& list)
{
    QStringList lines;
    for (const GpxPoint& p : list)
        lines << pointListLine(p);
    return lines;
}

QString pointCountText(int count) { return QString::number(count) + QStringLiteral(" Waypoints"); }

namespace {
// "name,desc,lat,lon" with `afterLon` (blanks and the symbol) closing the last field, each field
// quoted as every comma-separated text is.
QString pointFieldsLine(const GpxPoint& p, const QString& afterLon)
{
    return csvLine({fieldText(p.Name), fieldText(p.Desc), FormatLatitude(p.Lat), FormatLongitude(p.Lon) + afterLon});
}
} // namespace

QString selectedPointText(const GpxPoint& p, int blanksBeforeSymbol)
{
    return pointFieldsLine(p, QString(blanksBeforeSymbol, QLatin1Char(' ')) + fieldText(p.Sym));
}

QString pointsAsText(const PointList& list, bool withSymbols)
{
    QString text;
    for (const GpxPoint& p : list)
        text += pointFieldsLine(p, withSymbols ? QStringLiteral("   ") + fieldText(p.Sym) : QString()) + QStringLiteral("\r\n");
    return text;
}

QStringList printedPointLines(const PointList& list)
{
    QStringList lines;
    for (int i = 0; i < 7; ++i)
        lines << QString();
    // Two lines a point after the seven empty ones: 2 points give 11 lines.
    for (const GpxPoint& p : list) {
        lines << pointFieldsLine(p, QString());
        lines << QString();
    }
    return lines;
}

// Digits of other scripts are refused by the test for codes below 128. Code 8 is backspace, kept
// so that typing can be erased. A minus sign is refused, so south is entered with its letter.
KeyVerdict FilterLatitudeKey(QChar c)
{
    if (c.isDigit() && c.unicode() < 128)
        return {true, c, false};
    switch (c.unicode()) {
    case '.': case 'N': case 'S': case 8: return {true, c, false};
    case 'n': return {true, QLatin1Char('N'), false};
    case 's': return {true, QLatin1Char('S'), false};
    default: return {false, c, false};
    }
}

KeyVerdict FilterLongitudeKey(QChar c)
{
    if (c.isDigit() && c.unicode() < 128)
        return {true, c, false};
    switch (c.unicode()) {
    case '.': case 'E': case 'W': case 8: return {true, c, false};
    case 'e': return {true, QLatin1Char('E'), false};
    case 'w': return {true, QLatin1Char('W'), false};
    // A refused key asks for a beep here; the latitude filter refuses silently.
    default: return {false, c, true};
    }
}

// A negative `from` starts at 0, and one past the end gives -1. The search does not wrap round;
// the next match is found by passing the last index plus 1. An empty `text` matches the first
// point that has a name.
int findPointByName(const PointList& list, const QString& text, int from)
{
    for (int i = std::max(0, from); i < static_cast<int>(list.size()); ++i)
        if (const QString name = fieldText(list[i].Name); !name.isEmpty() && name.contains(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace corvane
