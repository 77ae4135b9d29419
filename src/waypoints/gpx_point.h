#pragma once
// One waypoint or route point as the point windows, the chart and the route keep it, and the
// small rules every point list shares: fixed-width text fields and the number form written
// into GPX files.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace corvane {

// Where a point came from in a GPX file.
enum class GpxPointKind { Wpt, Rtept, Trkpt };
QString gpxKindName(GpxPointKind kind); // "wpt", "rtept", "trkpt"

// Field widths: longer texts are cut to them when stored.
constexpr int GpxTextWidth = 20;  // Name, Desc, Time, Sym, Cmt
constexpr int GpxTypeWidth = 32;  // Type

// A piece of XML inside a point's element as its file held it, for writing back what the
// program does not read (comments, elevation, time, links, extensions). Elements of the GPX
// namespace (or none) carry an empty namespaceUri.
struct GpxXmlNode {
    enum class Type { Element, Text, CData, Comment, Instruction };
    Type type = Type::Element;
    QString namespaceUri, name; // an element's name; an instruction's target
    QString prefix;             // an element's prefix as written (empty without one)
    QString text;               // a text, comment or instruction's data; an element's one text
                                // when it holds nothing else (its children then empty)
    struct Attribute {
        QString namespaceUri, name, value;
        QString prefix; // as written (empty without one)
    };
    std::vector<Attribute> attributes;
    // The namespaces the element's start tag declares (prefix, uri; the default one with no
    // prefix), in their order there.
    std::vector<std::pair<QString, QString>> namespaces;
    std::vector<GpxXmlNode> children;
};

// A point's element as read from its file, kept when it held more than the point's fields show
// (a text longer than its field, anything the program does not read). A rewrite writes the
// element back as read, with the fields a window changed put in; see buildGpxText.
struct GpxPointSource {
    QString name, desc, sym;            // the point's fields as read (cut to their widths)
    QString wholeName, wholeDesc, wholeSym; // the texts as the file held them
    std::vector<GpxXmlNode::Attribute> attributes; // the element's other attributes
    std::vector<std::pair<QString, QString>> namespaces; // the namespaces its start tag declares
    // The namespace of the element itself when it is a GPX one (1.0 or 1.1): the version of
    // the file it came from. Empty when it has none.
    QString gpxNamespace;
    // Its content in file order, but for the name, description and symbol: held here when the
    // element is not kept as bytes (below); gpxPointContent (gpx_reader.h) gives it either way.
    std::vector<GpxXmlNode> children;
    // Where the name, description and symbol stood: their place in file order among all the
    // content, `children` and these three counted (-1: the element had none).
    int nameAt = -1, descAt = -1, symAt = -1;
    // The element as its file held it: bytes elementStart to elementStart + elementLength of
    // `fileBytes` (UTF-8), to be read inside `scope`, the start tag of an element declaring the
    // namespaces in force where it stood (set whichever reader read it). Every point of a file shares that file's bytes, so a
    // file of many points keeps no copy of each point's content. Null fileBytes: `children`
    // hold the content.
    QByteArray fileBytes;
    qsizetype elementStart = 0, elementLength = 0;
    QByteArray scope; // UTF-8
};

// A point's lat and lon attributes as its file wrote them, kept when either is not the writer's
// own form (formatGpxCoordinate), so that the point is written back with them (see
// gpxPositionAttribute). Held in the point itself, four bits a character: a file of many points
// from another program costs no record of its own per point. Texts too long for that, or with
// characters no plain number has, are held in a text of their own.
class GpxPositionText {
public:
    GpxPositionText() = default;
    GpxPositionText(QStringView lat, QStringView lon);
    GpxPositionText(const GpxPositionText& o);
    GpxPositionText(GpxPositionText&& o) noexcept;
    GpxPositionText& operator=(const GpxPositionText& o);
    GpxPositionText& operator=(GpxPositionText&& o) noexcept;
    ~GpxPositionText() { delete held(); }

    bool isEmpty() const { return latSize_ == 0 && lonSize_ == 0; }
    QString lat() const;
    QString lon() const;
    bool operator==(const GpxPositionText& o) const { return lat() == o.lat() && lon() == o.lon(); }

private:
    static constexpr int kPackedBytes = 22;
    static constexpr quint8 kHeld = 0x80; // in latSize_: the texts are held in a text of their own
    // The lat's characters, then the lon's, two a byte; or, held, a pointer to both texts.
    alignas(8) std::array<quint8, kPackedBytes> packed_{};
    quint8 latSize_ = 0, lonSize_ = 0; // their lengths
    QString* held() const;
    int latSize() const { return latSize_ & ~kHeld; }
    QString unpack(int from, int size) const;
};
static_assert(sizeof(GpxPositionText) == 24);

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
    // The lat and lon attributes as read, when they are not the writer's own form.
    GpxPositionText PositionText;
    // The element as its file held it, when it held more than these fields; shared by copies.
    std::shared_ptr<const GpxPointSource> Source;

    bool isPoint() const { return !Name.isEmpty(); } // an element without a name is no point
    // The fields alone (not where the point came from).
    bool operator==(const GpxPoint& o) const
    {
        return Lat == o.Lat && Lon == o.Lon && Name == o.Name && Desc == o.Desc && Ele == o.Ele && Time == o.Time
               && Sym == o.Sym && Cmt == o.Cmt && Type == o.Type && Kind == o.Kind;
    }
};

using PointList = std::vector<GpxPoint>;

// A text as points keep it: cut at a NUL, characters no file can hold (unpaired surrogates,
// U+FFFE/U+FFFF) dropped, each control or white-space character (a tab, a line break, a no-break
// space) made one blank, and blanks trimmed at both ends only: the blanks inside a name are the
// name's own ("A  B" keeps its two).
QString cleanPointText(const QString& value);
// A stored text field: cleanPointText cut to the width (never inside a character).
QString fieldText(const QString& value, int width = GpxTextWidth);
// The same from a view (the GPX reader's texts): a text that needs no cleaning is copied once.
QString fieldText(QStringView value, int width = GpxTextWidth);

// A point list holds the points it has and nothing else: a file with no point, a refused or
// vanished file and a list emptied by deleting its last point are all an empty list, never a
// blank element at 0,0 (which every list box, copy, print and writer would take for a point).
// The named points only.
PointList namedPoints(const PointList& list);

// The number form of positions in GPX files: the single-precision value, nine decimals, "."
// in every locale; minus zero is written as zero, and a value that is no number as zero.
QString formatGpxCoordinate(float value);

// The text a point's lat (or lon) attribute is written with: the text its file held, while it
// still reads as the point's value (a point moved since is written in the writer's own form),
// else formatGpxCoordinate.
QString gpxPositionAttribute(const GpxPoint& p, bool lat);

} // namespace corvane
