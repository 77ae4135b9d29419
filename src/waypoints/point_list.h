#pragma once
// What every point window does with its list: sort it, turn it into list lines, clipboard
// texts and printed lines, and judge the keys typed into position boxes. Plain functions over
// a PointList; the windows bind them to their list boxes and buttons.

#include "waypoints/gpx_point.h"

#include <QString>
#include <QStringList>

namespace corvane {

// True when the file opens for reading (a folder does not).
bool FileCanBeOpened(const QString& path);

// Ascending by the whole 20-character field (blank-padded), compared by character code, so
// upper case sorts before lower case. An exchange sort, so points with equal keys end in the
// same order as earlier versions of the program left them, and a saved file keeps its order.
void SortPointsByName(PointList& list);
void SortPointsByDescription(PointList& list);

// "name\t: desc (50.30.00N,001.15.00W)". Without the tab for the copy window's lists.
QString pointListLine(const GpxPoint& p, bool tabAfterName = true);
// "name                : desc (50.30.00N,001.15.00W)": the name padded to its 20 characters, so
// the descriptions line up (the file deletion windows, the route load window, and the waypoint
// lists of the route editor and of the route from waypoints window).
QString paddedPointListLine(const GpxPoint& p);
// The list lines of the waypoint editor, one per point.
QStringList pointListLines(const PointList& list);
// "N Waypoints"
QString pointCountText(int count);

// "name,desc,lat,lon\r\n" per point; with symbols: three blanks and the symbol before the line end.
// A name or description holding a comma or a double quote is quoted (csvField), so the line
// keeps its four fields.
QString pointsAsText(const PointList& list, bool withSymbols = false);
// "name,desc,lat,lon" + blanks + symbol, no line end; fields quoted as in pointsAsText.
QString selectedPointText(const GpxPoint& p, int blanksBeforeSymbol = 3);
// The lines the printer gets: seven empty lines, then "name,desc,lat,lon" and an empty line per point,
// fields quoted as in pointsAsText (a name holding a comma stays one field on paper too).
QStringList printedPointLines(const PointList& list);

// What becomes of a character typed into a latitude or longitude box.
struct KeyVerdict {
    bool keep = false;
    QChar ch;          // the character entered when kept
    bool beep = false;
};
KeyVerdict FilterLatitudeKey(QChar c);
KeyVerdict FilterLongitudeKey(QChar c);

// The first index from `from` on whose name is not empty and holds `text` in any case; -1 when none.
int findPointByName(const PointList& list, const QString& text, int from);

} // namespace corvane
