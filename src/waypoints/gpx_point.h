#pragma once
// One waypoint or route point as the point windows, the chart and the route keep it, and the
// small rules every point list shares: fixed-width text fields and the number form written
// into GPX files.

#include <QString>
#include <vector>

namespace corvane {

// Where a point came from in a GPX file.
enum class GpxPointKind { Wpt, Rtept, Trkpt };
QString gpxKindName(GpxPointKind kind); // "wpt", "rtept", "trkpt"

// Field widths: longer texts are cut to them when stored.
constexpr int GpxTextWidth = 20;  // Name, Desc, Time, Sym, Cmt
constexpr int GpxTypeWidth = 32;  // Type

struct GpxPoint {
    float Lat = 0;   // decimal degrees, north positive
    float Lon = 0;   // decimal degrees, east positive
    QString Name;    // at most 20 characters, trimmed
    QString Desc;
    float Ele = 0;
    QString Time;
    QString Sym;
    QString Cmt;
    QString Type;    // at most 32 characters
    GpxPointKind Kind = GpxPointKind::Wpt;

    bool isPoint() const { return !Name.isEmpty(); } // an element without a name is no point
    bool operator==(const GpxPoint&) const = default;
};

using PointList = std::vector<GpxPoint>;

// A text as points keep it: cut at a NUL, characters no file can hold (control characters,
// unpaired surrogates, U+FFFE/U+FFFF) dropped, runs of white space made one blank, trimmed.
QString cleanPointText(const QString& value);
// A stored text field: cleanPointText cut to the width (never inside a character).
QString fieldText(const QString& value, int width = GpxTextWidth);
// The same from a view (the GPX reader's texts): a text that needs no cleaning is copied once.
QString fieldText(QStringView value, int width = GpxTextWidth);

// A list with no point is held as one empty placeholder element, so line i of a list box is
// element i and an emptied list still has an element to fill.
bool isPlaceholderList(const PointList& list);
// The list itself, or one placeholder element when it is empty.
PointList asPointList(PointList points);
// The named points only.
PointList namedPoints(const PointList& list);

// The number form of positions in GPX files: the single-precision value, nine decimals, "."
// in every locale; minus zero is written as zero, and a value that is no number as zero.
QString formatGpxCoordinate(float value);

} // namespace corvane
