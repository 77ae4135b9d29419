#include "foundation/config.h"
#include "foundation/config_field_places.h"

#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "platform/folders.h"
#include "platform/load_problems.h"
#include "platform/record_file.h"
#include "platform/number_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <type_traits>
#include <vector>

namespace corvane {

ConfigRecord Config;
WindConfigRecord WindSettings;

namespace {

// A text field as held in memory: as shown (cut at its first NUL), trailing blanks removed.
QString fieldText(QString t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    t.truncate(n);
    return t;
}

// Reads every field of a record through one reader.
struct Unpacker {
    const RecordReader& r;
    void operator()(int off, int size, QString& v) const { v = fieldText(r.shownTextUtf8(off, size)); }
    void operator()(int off, int, int16_t& v) const { v = r.i16(off); }
    void operator()(int off, int, int32_t& v) const { v = r.i32(off); }
    void operator()(int off, int, float& v) const { v = r.f32(off); }
};

// Reads only the fields that lie wholly within the first `valid` bytes; the others keep the
// value the record already holds.
struct PartialUnpacker {
    const RecordReader& r;
    int valid;
    template <class T>
    void operator()(int off, int size, T& v) const
    {
        if (off + size <= valid)
            Unpacker{r}(off, size, v);
    }
};

// The wind settings record's texts are single-byte.
struct WindUnpacker {
    const RecordReader& r;
    void operator()(int off, int size, QString& v) const { v = fieldText(r.shownText(off, size)); }
    void operator()(int off, int size, int16_t& v) const { Unpacker{r}(off, size, v); }
};

struct WindPartialUnpacker {
    const RecordReader& r;
    int valid;
    template <class T>
    void operator()(int off, int size, T& v) const
    {
        if (off + size <= valid)
            WindUnpacker{r}(off, size, v);
    }
};

struct WindPacker {
    RecordWriter& w;
    void operator()(int off, int size, const QString& v) const { w.text(off, size, v); }
    void operator()(int off, int, const int16_t& v) const { w.i16(off, v); }
};

struct Packer {
    RecordWriter& w;
    void operator()(int off, int size, const QString& v) const { w.textUtf8(off, size, v); }
    void operator()(int off, int, const int16_t& v) const { w.i16(off, v); }
    void operator()(int off, int, const int32_t& v) const { w.i32(off, v); }
    void operator()(int off, int, const float& v) const { w.f32(off, v); }
};

// Every field of the settings record with its offset and size, in file order.
template <class Rec, class F>
void visitConfig(Rec& c, F&& f)
{
    f(0, 256, c.PortfolioName);
    f(256, 256, c.ChartPath);
    f(512, 256, c.TidalAreaName);
    f(768, 256, c.WaypointFileName);
    f(1024, 256, c.WaypointFolder);
    f(1280, 128, c.ReceiverType);
    f(1408, 512, c.LastExportFolder);
    f(1920, 128, c.Reserved1920);
    f(2048, 256, c.GribFolder);
    f(2304, 128, c.Reserved2304);
    f(2432, 256, c.PortsFileName);
    f(2688, 128, c.HomePortName);
    f(2816, 2, c.HomePortIndex);
    f(2818, 2, c.ShowChartBoundaries);
    f(2820, 2, c.ShowTidePorts);
    f(2822, 4, c.CPAAlarmRange);
    f(2826, 4, c.VHFRange);
    f(2830, 4, c.RadarRange);
    f(2834, 4, c.HorizonRange);
    f(2838, 4, c.SearchRadius);
    f(2842, 4, c.Draught);
    f(2846, 4, c.UnderKeelClearance);
    f(2850, 4, c.SlackWaterThreshold);
    f(2854, 2, c.ShowRangeCircles);
    f(2856, 2, c.Reserved2856);
    f(2858, 2, c.AISAsBoatIcon);
    f(2860, 2, c.BoatLineWidth);
    f(2862, 2, c.PlotAheadWithTides);
    f(2864, 4, c.AheadIntervalMinutes);
    f(2868, 2, c.AISLineWidth);
    f(2870, 2, c.ToolbarsVisible);
    f(2872, 2, c.DataLogging);
    f(2874, 2, c.CombinedGPSAISPort);
    f(2876, 2, c.ShowAISDetails);
    f(2878, 2, c.ShowAISHistoricalTracks);
    f(2880, 2, c.ShowAISPredictedTrack);
    f(2882, 2, c.ShowAISHeadingVector);
    for (int i = 0; i < 9; ++i)
        f(2884 + 2 * i, 2, c.AISLabelLines[static_cast<size_t>(i)]);
    f(2902, 4, c.ShowTidalStreams);
    f(2906, 4, c.ShowWaypoints);
    f(2910, 4, c.Reserved2910);
    f(2914, 4, c.TrackLineWidth);
    f(2918, 2, c.AISPortIndex);
    f(2920, 2, c.AISBaudCode);
    f(2922, 2, c.GPSPortIndex);
    f(2924, 2, c.GPSBaudCode);
    f(2926, 4, c.CalcInterval);
    f(2930, 4, c.MinAISSpeed);
    f(2934, 4, c.BoatSpeed);
    f(2938, 4, c.ErrorCircle);
    f(2942, 4, c.MagneticVariation);
    f(2946, 4, c.ShowTrackComments);
    f(2950, 4, c.Reserved2950);
    f(2954, 2, c.LogIntervalSeconds);
    f(2956, 4, c.ShowTrackLayer);
    f(2960, 4, c.Reserved2960);
    f(2964, 4, c.Reserved2964);
    f(2968, 2, c.PCClockSummerTime);
    f(2970, 4, c.ClosestSailingAngle);
    f(2974, 4, c.LeewayAngle);
    f(2978, 2, c.Reserved2978);
    f(2980, 4, c.HeadingVectorLength);
    f(2984, 2, c.HideStreamDetails);
    f(2986, 2, c.Reserved2986);
    f(2988, 2, c.LeewayOn);
    f(2990, 2, c.BarbLineWidth);
    f(2992, 128, c.ChartFileName);
    f(3120, 128, c.ChartsFolder);
    f(3248, 4, c.ChartScaleFilter);
    f(3252, 2, c.ShowWindOverRoute);
    f(3254, 2, c.ShowCTSVectors);
    f(3256, 2, c.Reserved3256);
    f(3258, 2, c.ShowWindOptions);
    f(3260, 4, c.Reserved3260);
    f(3264, 4, c.Reserved3264);
    f(3268, 4, c.Reserved3268);
    f(3272, 2, c.Reserved3272);
    f(3274, 2, c.Reserved3274);
    f(3276, 2, c.CentreOnBoat);
    f(3278, 2, c.StreamDataAvailable);
    f(3280, 4, c.TrackColour);
    f(3284, 4, c.ClassAColour);
    f(3288, 4, c.ClassBColour);
    f(3292, 4, c.PredictedCOGColour);
    f(3296, 4, c.BoatColour);
    f(3300, 4, c.WindBarbColour);
    f(3304, 4, c.WindTextColour);
    f(3308, 4, c.WindTextSize);
    f(3312, 4, c.WindArrowLength);
    f(3316, 2, c.BarbSpacing);
    f(3318, 2, c.WindAsText);
    f(3320, 2, c.UseManualWind);
    f(3322, 2, c.ShowWindGrid);
    f(3324, 2, c.TideDisplayOption);
    f(3326, 2, c.Reserved3326);
    f(3328, 2, c.StreamArrowLength);
    f(3330, 2, c.StreamFilled);
    f(3332, 2, c.StreamOutlineWidth);
    f(3334, 4, c.StreamFillColour);
    f(3338, 2, c.StreamAsShape);
    f(3340, 4, c.StreamTextSize);
    f(3344, 4, c.StreamTextColour);
    f(3348, 4, c.AnimationTextSize);
    f(3352, 4, c.OverlayTextColour);
    f(3356, 4, c.WaypointColour);
    f(3360, 4, c.WaypointTextColour);
    f(3364, 4, c.WaypointTextSize);
    f(3368, 2, c.WaypointLineWidth);
    f(3370, 2, c.SolidWaypoint);
    f(3372, 2, c.WaypointSize);
    f(3374, 2, c.WaypointAsIcon);
    f(3376, 2, c.Reserved3376);
    f(3378, 2, c.Reserved3378);
}

// Every field a check applies to, with its bounds. Flags hold -1 (on), 0 or 1.
template <class F>
void visitChecked(ConfigRecord& c, F&& f)
{
    using namespace config_bounds;
    using namespace config_fields;
    constexpr double kFlagLo = -1, kFlagHi = 1;
    // A field with its one range definition (whole-number ranges are on whole-number fields).
    auto field = [&f](const char* name, auto& v, const FieldRange& range) { f(name, v, range.lo, range.hi); };
    f("HomePortIndex", c.HomePortIndex, 0, 32767);
    f("ShowChartBoundaries", c.ShowChartBoundaries, kFlagLo, kFlagHi);
    f("ShowTidePorts", c.ShowTidePorts, kFlagLo, kFlagHi);
    field("CPAAlarmRange", c.CPAAlarmRange, kCPAAlarmRange);
    field("VHFRange", c.VHFRange, kVHFRange);
    field("RadarRange", c.RadarRange, kRadarRange);
    field("HorizonRange", c.HorizonRange, kHorizonRange);
    f("SearchRadius", c.SearchRadius, 0, kMaxDistanceNm);
    field("Draught", c.Draught, kDraught);
    field("UnderKeelClearance", c.UnderKeelClearance, kUnderKeelClearance);
    f("SlackWaterThreshold", c.SlackWaterThreshold, 0, kMaxSlackThresholdKnots);
    f("ShowRangeCircles", c.ShowRangeCircles, kFlagLo, kFlagHi);
    f("AISAsBoatIcon", c.AISAsBoatIcon, kFlagLo, kFlagHi);
    field("BoatLineWidth", c.BoatLineWidth, kBoatLineWidth);
    f("PlotAheadWithTides", c.PlotAheadWithTides, kFlagLo, kFlagHi);
    field("AheadIntervalMinutes", c.AheadIntervalMinutes, kAheadIntervalMinutes);
    field("AISLineWidth", c.AISLineWidth, kAISLineWidth);
    f("ToolbarsVisible", c.ToolbarsVisible, kFlagLo, kFlagHi);
    f("DataLogging", c.DataLogging, kFlagLo, kFlagHi);
    f("CombinedGPSAISPort", c.CombinedGPSAISPort, kFlagLo, kFlagHi);
    f("ShowAISDetails", c.ShowAISDetails, kFlagLo, kFlagHi);
    f("ShowAISHistoricalTracks", c.ShowAISHistoricalTracks, kFlagLo, kFlagHi);
    f("ShowAISPredictedTrack", c.ShowAISPredictedTrack, kFlagLo, kFlagHi);
    f("ShowAISHeadingVector", c.ShowAISHeadingVector, kFlagLo, kFlagHi);
    for (size_t i = 0; i < c.AISLabelLines.size(); ++i)
        field("AISLabelLines", c.AISLabelLines[i], kAISLabelLine);
    f("ShowTidalStreams", c.ShowTidalStreams, kFlagLo, kFlagHi);
    f("ShowWaypoints", c.ShowWaypoints, kFlagLo, kFlagHi);
    f("TrackLineWidth", c.TrackLineWidth, 0, kMaxLineWidth);
    field("AISPortIndex", c.AISPortIndex, kAISPortIndex);
    f("AISBaudCode", c.AISBaudCode, 0, kMaxBaudCode);
    field("GPSPortIndex", c.GPSPortIndex, kGPSPortIndex);
    field("GPSBaudCode", c.GPSBaudCode, kGPSBaudCode);
    f("CalcInterval", c.CalcInterval, kMinCalcIntervalMinutes, kMaxCalcIntervalMinutes);
    field("MinAISSpeed", c.MinAISSpeed, kMinAISSpeed);
    field("BoatSpeed", c.BoatSpeed, kBoatSpeed);
    f("ErrorCircle", c.ErrorCircle, 0, kMaxDistanceNm);
    f("MagneticVariation", c.MagneticVariation, -kMaxVariationDegrees, kMaxVariationDegrees);
    f("ShowTrackComments", c.ShowTrackComments, kFlagLo, kFlagHi);
    field("LogIntervalSeconds", c.LogIntervalSeconds, kLogIntervalSeconds);
    f("ShowTrackLayer", c.ShowTrackLayer, kFlagLo, kFlagHi);
    f("PCClockSummerTime", c.PCClockSummerTime, kFlagLo, kFlagHi);
    f("ClosestSailingAngle", c.ClosestSailingAngle, 0, kMaxSailingAngleDegrees);
    field("LeewayAngle", c.LeewayAngle, kLeewayAngle);
    field("HeadingVectorLength", c.HeadingVectorLength, kHeadingVectorLength);
    f("HideStreamDetails", c.HideStreamDetails, kFlagLo, kFlagHi);
    f("LeewayOn", c.LeewayOn, kFlagLo, kFlagHi);
    f("BarbLineWidth", c.BarbLineWidth, 0, kMaxLineWidth);
    field("ChartScaleFilter", c.ChartScaleFilter, kChartScaleFilter);
    f("ShowWindOverRoute", c.ShowWindOverRoute, kFlagLo, kFlagHi);
    f("ShowCTSVectors", c.ShowCTSVectors, kFlagLo, kFlagHi);
    f("ShowWindOptions", c.ShowWindOptions, kFlagLo, kFlagHi);
    f("CentreOnBoat", c.CentreOnBoat, kFlagLo, kFlagHi);
    f("StreamDataAvailable", c.StreamDataAvailable, kFlagLo, kFlagHi);
    f("TrackColour", c.TrackColour, 0, kMaxColour);
    field("ClassAColour", c.ClassAColour, kColour);
    field("ClassBColour", c.ClassBColour, kColour);
    f("PredictedCOGColour", c.PredictedCOGColour, 0, kMaxColour);
    field("BoatColour", c.BoatColour, kColour);
    f("WindBarbColour", c.WindBarbColour, 0, kMaxColour);
    f("WindTextColour", c.WindTextColour, 0, kMaxColour);
    f("WindTextSize", c.WindTextSize, 1, kMaxFontSize);
    f("WindArrowLength", c.WindArrowLength, 0, kMaxPixels);
    f("BarbSpacing", c.BarbSpacing, 0, kMaxPixels);
    f("WindAsText", c.WindAsText, kFlagLo, kFlagHi);
    f("UseManualWind", c.UseManualWind, kFlagLo, kFlagHi);
    f("ShowWindGrid", c.ShowWindGrid, kFlagLo, kFlagHi);
    f("TideDisplayOption", c.TideDisplayOption, 1, 3);
    f("StreamArrowLength", c.StreamArrowLength, 0, kMaxPixels);
    f("StreamFilled", c.StreamFilled, kFlagLo, kFlagHi);
    f("StreamOutlineWidth", c.StreamOutlineWidth, 0, kMaxLineWidth);
    f("StreamFillColour", c.StreamFillColour, 0, kMaxColour);
    f("StreamAsShape", c.StreamAsShape, kFlagLo, kFlagHi);
    f("StreamTextSize", c.StreamTextSize, 1, kMaxFontSize);
    f("StreamTextColour", c.StreamTextColour, 0, kMaxColour);
    f("AnimationTextSize", c.AnimationTextSize, 1, kMaxFontSize);
    f("OverlayTextColour", c.OverlayTextColour, 0, kMaxColour);
    f("WaypointColour", c.WaypointColour, 0, kMaxColour);
    f("WaypointTextColour", c.WaypointTextColour, 0, kMaxColour);
    f("WaypointTextSize", c.WaypointTextSize, 1, kMaxFontSize);
    f("WaypointLineWidth", c.WaypointLineWidth, 0, kMaxLineWidth);
    f("SolidWaypoint", c.SolidWaypoint, kFlagLo, kFlagHi);
    f("WaypointSize", c.WaypointSize, 0, kMaxPixels);
    f("WaypointAsIcon", c.WaypointAsIcon, kFlagLo, kFlagHi);
}

template <class F>
void visitTexts(ConfigRecord& c, F&& f)
{
    f("PortfolioName", c.PortfolioName);
    f("ChartPath", c.ChartPath);
    f("TidalAreaName", c.TidalAreaName);
    f("WaypointFileName", c.WaypointFileName);
    f("WaypointFolder", c.WaypointFolder);
    f("ReceiverType", c.ReceiverType);
    f("LastExportFolder", c.LastExportFolder);
    f("GribFolder", c.GribFolder);
    f("PortsFileName", c.PortsFileName);
    f("HomePortName", c.HomePortName);
    f("ChartFileName", c.ChartFileName);
    f("ChartsFolder", c.ChartsFolder);
}

template <class Rec, class F>
void visitWind(Rec& w, F&& f)
{
    f(0, 2, w.ApparentForceIndex);
    f(2, 2, w.ApparentDirectionIndex);
    f(4, 4, w.AppWindSpeedText);
    f(8, 3, w.AppWindDirectionText);
    f(11, 2, w.ForceIndex);
    f(13, 2, w.DirectionIndex);
    f(15, 4, w.TrueWindSpeedText);
    f(19, 3, w.TrueWindDirectionText);
    f(22, 2, w.SetUpIndex);
}

// Every field of the wind settings record with its one range definition, in file order.
template <class Rec, class F>
void visitWindChecked(Rec& w, F&& f)
{
    f(kWindApparentForceIndex, w.ApparentForceIndex);
    f(kWindApparentDirectionIndex, w.ApparentDirectionIndex);
    f(kWindApparentSpeedText, w.AppWindSpeedText);
    f(kWindApparentDirectionText, w.AppWindDirectionText);
    f(kWindForceIndex, w.ForceIndex);
    f(kWindDirectionIndex, w.DirectionIndex);
    f(kWindTrueSpeedText, w.TrueWindSpeedText);
    f(kWindTrueDirectionText, w.TrueWindDirectionText);
    f(kWindSetUpIndex, w.SetUpIndex);
}

bool readRecord1(const QString& path, int length, QByteArray& out, QString* error)
{
    // An absent file is a failure here: opening for reading must not create it.
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QFileInfo::exists(path) ? QStringLiteral("The file cannot be read")
                                             : QStringLiteral("The file does not exist");
        return false;
    }
    RecordFile f(path, length);
    QByteArray rec = f.get(1);
    if (rec.isEmpty()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    out = rec;
    return true;
}

bool writeRecord1(const QString& path, int length, const QByteArray& rec, QString* error)
{
    // A settings file that is there but cannot be read (locked, no permission, something else
    // in its place) still holds the user's settings: it is never written over.
    if (QFileInfo::exists(path) && !FileExists(path)) {
        if (error)
            *error = QStringLiteral("The file %1 cannot be read, so it has been left as it is.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    RecordFile f(path, length);
    if (!f.writeAll({rec})) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace

std::vector<ConfigFieldPlace> configFieldPlaces()
{
    ConfigRecord c;
    std::vector<ConfigFieldPlace> places;
    visitConfig(c, [&](int off, int size, auto& field) {
        places.push_back({off, size,
                          reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&c)});
    });
    return places;
}

QByteArray packConfig(const ConfigRecord& c)
{
    RecordWriter w(ConfigRecordLength);
    visitConfig(c, Packer{w});
    return w.bytes();
}

ConfigRecord unpackConfig(const QByteArray& record)
{
    QByteArray rec = record.left(ConfigRecordLength);
    rec.append(QByteArray(ConfigRecordLength - rec.size(), '\0'));
    RecordReader r(rec);
    ConfigRecord c;
    visitConfig(c, Unpacker{r});
    return c;
}

QByteArray packWindConfig(const WindConfigRecord& wc)
{
    RecordWriter w(WindConfigRecordLength);
    visitWind(wc, WindPacker{w});
    return w.bytes();
}

WindConfigRecord unpackWindConfig(const QByteArray& record)
{
    QByteArray rec = record.left(WindConfigRecordLength);
    rec.append(QByteArray(WindConfigRecordLength - rec.size(), '\0'));
    RecordReader r(rec);
    WindConfigRecord w;
    visitWind(w, WindUnpacker{r});
    return w;
}

bool WindTextFits(const FieldRange& range, const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!plain.match(t).hasMatch())
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && range.contains(v);
}

QString WindTextRefusal(const FieldRange& range, const QString& box, const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    const EntryCheck check = CheckFieldEntry(range, text);
    return check.ok ? QString() : EntryRefusal(box, text, check);
}

WindConfigRecord parseWindConfigRecord(const QByteArray& bytes, QStringList* faults)
{
    const WindConfigRecord defaults = defaultWindConfig();
    WindConfigRecord w = defaults;
    const QByteArray rec = bytes.left(WindConfigRecordLength);
    const RecordReader r(rec);
    visitWind(w, WindPartialUnpacker{r, static_cast<int>(rec.size())});
    // Walk the record and its defaults side by side: the n-th field of one is the n-th of the
    // other, of the same type.
    std::vector<const void*> fallback;
    visitWindChecked(defaults, [&](const FieldRange&, const auto& v) { fallback.push_back(&v); });
    QStringList found;
    size_t i = 0;
    visitWindChecked(w, [&](const FieldRange& range, auto& v) {
        const size_t index = i++;
        using T = std::remove_reference_t<decltype(v)>;
        if constexpr (std::is_same_v<T, QString>) {
            if (WindTextFits(range, v)) {
                // An older file may hold a decimal comma ("7,5"): kept as "7.5", so every
                // reader of the settings reads the same number.
                v.replace(QLatin1Char(','), QLatin1Char('.'));
                return;
            }
            found << QStringLiteral("%1 \"%2\" is no number from %3 to %4 %5")
                         .arg(QString::fromLatin1(range.name), printableText(v), valueText(range.lo),
                              valueText(range.hi), QString::fromLatin1(range.unit));
        } else {
            if (range.contains(double(v)))
                return;
            FieldCheck check;
            check.field(range, double(v));
            found << check.faults();
        }
        v = *static_cast<const T*>(fallback[index]);
    });
    if (faults)
        *faults = found;
    return w;
}

ConfigRecord defaultConfig(const QString& appFolder, const QString& documentsFolder, const ConfigRecord& current)
{
    ConfigRecord c;
    c.PortfolioName = QStringLiteral("Sample Chart");
    c.ChartPath = joinPath(appFolder, QStringLiteral("Charts/9999-1"));
    c.TidalAreaName = QStringLiteral("Sample Chart");
    c.WaypointFileName = QStringLiteral("Sample.gpx");
    c.WaypointFolder = joinPath(documentsFolder, QStringLiteral("CorvaneVexa/Waypoints/"));
    c.ReceiverType = QStringLiteral("1");
    c.LastExportFolder = appFolder;
    c.Reserved1920 = QStringLiteral("c:\\");
    c.GribFolder = documentsFolder;
    c.Reserved2304 = QString();
    c.PortsFileName = QStringLiteral("UK.hc");
    c.HomePortName = QStringLiteral("Dover");
    c.HomePortIndex = 76;
    c.ShowChartBoundaries = 0;
    c.ShowTidePorts = -1;
    c.CPAAlarmRange = 0.25f;
    c.VHFRange = 10;
    c.RadarRange = 12;
    c.HorizonRange = 8;
    c.SearchRadius = 1;
    c.Draught = 0.5f;
    c.UnderKeelClearance = 0.5f;
    c.SlackWaterThreshold = 3;
    c.ShowRangeCircles = -1;
    c.Reserved2856 = 0;
    c.AISAsBoatIcon = -1;
    c.BoatLineWidth = 2;
    c.PlotAheadWithTides = 0;
    c.AheadIntervalMinutes = 10;
    c.AISLineWidth = 2;
    c.ToolbarsVisible = -1;
    c.DataLogging = -1;
    c.CombinedGPSAISPort = 0;
    c.ShowAISDetails = -1;
    c.ShowAISHistoricalTracks = -1;
    c.ShowAISPredictedTrack = 0;
    c.ShowAISHeadingVector = 0;
    c.AISLabelLines = {1, 4, 5, 0, 0, 0, 0, 0, current.AISLabelLines[8]};
    c.ShowTidalStreams = 1;
    c.ShowWaypoints = 1;
    c.Reserved2910 = 0;
    c.TrackLineWidth = 2;
    c.AISPortIndex = 1;
    c.AISBaudCode = 7;
    c.GPSPortIndex = 0;
    c.GPSBaudCode = 4;
    c.CalcInterval = 5;
    c.MinAISSpeed = 0;
    c.BoatSpeed = 5;
    c.ErrorCircle = 1;
    c.MagneticVariation = -2;
    c.ShowTrackComments = 1;
    c.Reserved2950 = 1;
    c.LogIntervalSeconds = 10;
    c.ShowTrackLayer = 1;
    c.Reserved2960 = 1;
    c.Reserved2964 = 0;
    c.PCClockSummerTime = 0;
    c.ClosestSailingAngle = 40;
    c.LeewayAngle = 5;
    c.Reserved2978 = 0;
    c.HeadingVectorLength = 5;
    c.HideStreamDetails = 0;
    c.Reserved2986 = 2;
    c.LeewayOn = 0;
    c.BarbLineWidth = 2;
    c.ChartFileName = QStringLiteral("9999-1.cht");
    c.ChartsFolder = joinPath(appFolder, QStringLiteral("Charts"));
    c.ChartScaleFilter = 5000;
    c.ShowWindOverRoute = 0;
    c.ShowCTSVectors = -1;
    c.Reserved3256 = 0;
    c.ShowWindOptions = 0;
    c.Reserved3260 = 128;
    c.Reserved3264 = 143232;
    c.Reserved3268 = 4;
    c.Reserved3272 = 0;
    c.Reserved3274 = 0;
    c.CentreOnBoat = 0;
    c.StreamDataAvailable = -1;
    c.TrackColour = RGBColour(255, 0, 0);
    c.ClassAColour = RGBColour(0, 0, 255);
    c.ClassBColour = RGBColour(0, 128, 128);
    c.PredictedCOGColour = RGBColour(0, 89, 89);
    c.BoatColour = RGBColour(255, 0, 0);
    c.WindBarbColour = RGBColour(255, 0, 0);
    c.WindTextColour = 0;
    c.WindTextSize = 12;
    c.WindArrowLength = 20;
    c.BarbSpacing = 6;
    c.WindAsText = -1;
    c.UseManualWind = -1;
    c.ShowWindGrid = current.ShowWindGrid;
    c.TideDisplayOption = 2;
    c.Reserved3326 = 1;
    c.StreamArrowLength = 2;
    c.StreamFilled = 1;
    c.StreamOutlineWidth = 2;
    c.StreamFillColour = RGBColour(255, 0, 255);
    c.StreamAsShape = -1;
    c.StreamTextSize = 12;
    c.StreamTextColour = 0;
    c.AnimationTextSize = 22;
    c.OverlayTextColour = 0;
    c.WaypointColour = RGBColour(0, 0, 255);
    c.WaypointTextColour = RGBColour(0, 0, 255);
    c.WaypointTextSize = 12;
    c.WaypointLineWidth = 2;
    c.SolidWaypoint = 1;
    c.WaypointSize = 8;
    c.WaypointAsIcon = -1;
    c.Reserved3376 = 0;
    c.Reserved3378 = -1;
    return c;
}

WindConfigRecord defaultWindConfig()
{
    WindConfigRecord w;
    w.ApparentForceIndex = 0;
    w.ApparentDirectionIndex = 0;
    w.AppWindSpeedText = QStringLiteral("5.0");
    w.AppWindDirectionText = QStringLiteral("225");
    w.ForceIndex = 4;
    w.DirectionIndex = 0;
    w.TrueWindSpeedText = QStringLiteral("5.0");
    w.TrueWindDirectionText = QStringLiteral("290");
    w.SetUpIndex = 0;
    return w;
}

WindConfigRecord recreatedWindConfig()
{
    WindConfigRecord w;
    w.ApparentForceIndex = 4;
    w.ApparentDirectionIndex = 4;
    w.AppWindSpeedText = QStringLiteral("14.0");
    w.AppWindDirectionText = QStringLiteral("292");
    w.ForceIndex = 4;
    w.DirectionIndex = 0;
    w.TrueWindSpeedText = QStringLiteral("14.0");
    w.TrueWindDirectionText = QStringLiteral("292");
    w.SetUpIndex = 0;
    return w;
}

QString configFilePath(const QString& appDataFolder)
{
    return joinPath(appDataFolder, QStringLiteral("CorvaneVexa/VexaConfigv800.cfg"));
}

QString windConfigFilePath(const QString& appDataFolder)
{
    return joinPath(appDataFolder, QStringLiteral("CorvaneVexa/WindConfig.cfg"));
}

QString ConfigFilePath() { return configFilePath(appDataFolder()); }
QString WindConfigFilePath() { return windConfigFilePath(appDataFolder()); }

ConfigRecord unpackConfigOver(const QByteArray& record, const ConfigRecord& missing)
{
    if (record.size() >= ConfigRecordLength)
        return unpackConfig(record);
    ConfigRecord c = missing;
    const RecordReader r(record);
    visitConfig(c, PartialUnpacker{r, static_cast<int>(record.size())});
    return c;
}

QStringList resetUnsoundSettings(ConfigRecord& c, const ConfigRecord& defaults)
{
    QStringList reset;
    ConfigRecord d = defaults; // the visitors take a record they may write; this one is not written
    // Walk both records side by side: the n-th field of one is the n-th of the other.
    std::vector<double> defaultsInOrder;
    visitChecked(d, [&](const char*, auto& v, double, double) { defaultsInOrder.push_back(double(v)); });
    size_t i = 0;
    visitChecked(c, [&](const char* name, auto& v, double lo, double hi) {
        const double value = double(v);
        const double fallback = defaultsInOrder[i++];
        if (std::isfinite(value) && value >= lo && value <= hi)
            return;
        v = static_cast<std::remove_reference_t<decltype(v)>>(fallback);
        const QString n = QString::fromLatin1(name);
        if (!reset.contains(n))
            reset << n;
    });
    std::vector<QString> defaultTexts;
    visitTexts(d, [&](const char*, QString& t) { defaultTexts.push_back(t); });
    i = 0;
    visitTexts(c, [&](const char* name, QString& t) {
        const QString& fallback = defaultTexts[i++];
        if (isPlainText(t))
            return;
        t = fallback;
        reset << QString::fromLatin1(name);
    });
    return reset;
}

ConfigRecord parseConfigRecord(const QByteArray& bytes, const ConfigRecord& defaults, QStringList* resetFields)
{
    // A file shorter than one record (another version's, or cut short): the fields it does not
    // hold whole take their defaults rather than zeros.
    ConfigRecord c = bytes.size() < ConfigRecordLength ? unpackConfigOver(bytes, defaults) : unpackConfig(bytes);
    const QStringList reset = resetUnsoundSettings(c, defaults);
    if (resetFields)
        *resetFields = reset;
    return c;
}

QString damagedConfigFileReason(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() >= ConfigRecordLength)
        return {};
    return QStringLiteral("it holds %1 bytes, and a settings record has %2").arg(info.size()).arg(ConfigRecordLength);
}

bool readConfigFile(const QString& path, ConfigRecord& out, QString* error, QStringList* resetFields)
{
    // A short file is damaged (or another program's): filling what it lacks with defaults would
    // put defaults in place of the settings in use without a word.
    const QString damaged = damagedConfigFileReason(path);
    if (!damaged.isEmpty()) {
        if (error)
            *error = QStringLiteral("The settings file is damaged: ") + damaged;
        return false;
    }
    QByteArray rec;
    if (!readRecord1(path, ConfigRecordLength, rec, error))
        return false;
    out = parseConfigRecord(rec, defaultConfig(appFolder(), documentsFolder(), out), resetFields);
    return true;
}

void readConfigForChange(const QString& path, ConfigRecord& record)
{
    const QString damaged = damagedConfigFileReason(path);
    if (damaged.isEmpty()) {
        readConfigFile(path, record);
        return;
    }
    ShowMessage(QStringLiteral("The settings file %1 is damaged: %2. It has not been read; the settings in use "
                               "are kept and are saved in its place.")
                    .arg(QDir::toNativeSeparators(printableText(path, 200)), damaged));
}

bool writeConfigFile(const QString& path, const ConfigRecord& c, QString* error)
{
    return writeRecord1(path, ConfigRecordLength, packConfig(c), error);
}

bool readWindConfigFile(const QString& path, WindConfigRecord& out, QString* error, QStringList* faults)
{
    // An absent file is a failure here: opening for reading must not create it.
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QFileInfo::exists(path) ? QStringLiteral("The file cannot be read")
                                             : QStringLiteral("The file does not exist");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.read(WindConfigRecordLength);
    QStringList found;
    if (bytes.size() < WindConfigRecordLength)
        found << QStringLiteral("it holds %1 bytes, and a wind settings record has %2; the fields it does not hold "
                                "whole take their defaults")
                     .arg(bytes.size())
                     .arg(WindConfigRecordLength);
    QStringList fields;
    out = parseWindConfigRecord(bytes, &fields);
    found << fields;
    if (faults)
        *faults = found;
    return true;
}

bool writeWindConfigFile(const QString& path, const WindConfigRecord& w, QString* error)
{
    return writeRecord1(path, WindConfigRecordLength, packWindConfig(w), error);
}

bool FileExists(const QString& path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

bool ReadConfig(QString* error) { return readConfigFile(ConfigFilePath(), Config, error); }
bool WriteConfig(QString* error) { return writeConfigFile(ConfigFilePath(), Config, error); }

bool ChangeConfig(const std::function<void(ConfigRecord&)>& change, QString* error)
{
    change(Config);
    readConfigForChange(ConfigFilePath(), Config);
    change(Config);
    QString why;
    if (WriteConfig(&why))
        return true;
    // A caller that does not handle the failure itself still must not let the user think the
    // change was saved: the change holds for this run only.
    if (error)
        *error = why;
    else
        ShowMessage(QStringLiteral("The settings could not be saved: ") + why);
    return false;
}

bool ChangeConfigOnFile(const std::function<void(ConfigRecord&)>& change, QString* error)
{
    ConfigRecord copy = Config;
    const QString path = ConfigFilePath();
    if (QFileInfo::exists(path) && !FileExists(path)) {
        if (error)
            *error = QStringLiteral("The file %1 cannot be read, so it has been left as it is.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    readConfigForChange(path, copy);
    change(copy);
    if (!writeConfigFile(ConfigFilePath(), copy, error))
        return false;
    change(Config);
    return true;
}

bool WriteWindSettings(QString* error) { return writeWindConfigFile(WindConfigFilePath(), WindSettings, error); }
bool ReadWindSettings(QString* error, QStringList* faults)
{
    return readWindConfigFile(WindConfigFilePath(), WindSettings, error, faults);
}

bool WriteDefaultConfiguration()
{
    const ConfigRecord defaults = defaultConfig(appFolder(), documentsFolder(), Config);
    Config = defaults;
    if (!writeConfigFile(ConfigFilePath(), Config)) {
        ShowMessage(QStringLiteral("Unable to create a configuration file."));
        return false;
    }
    WindSettings = defaultWindConfig();
    if (!writeWindConfigFile(WindConfigFilePath(), WindSettings)) {
        ShowMessage(QStringLiteral("Unable to create a configuration file."));
        return false;
    }
    return true;
}

bool numberInText(const QString& text, float& value)
{
    double v = 0;
    if (!numtext::leadingNumber(text, v))
        return false;
    value = static_cast<float>(v);
    return true;
}

ConfigLoadResult LoadConfiguration(const std::function<void()>& sampleWaypointFile)
{
    ConfigLoadResult res;
    const QString cfgPath = ConfigFilePath();
    const QString windPath = WindConfigFilePath();

    // 1. A missing settings file is written with the defaults. One that exists but cannot be
    //    read (locked, no permission) is kept as it is: the defaults serve this run only.
    bool settingsRead = false;
    if (!QFileInfo::exists(cfgPath)) {
        res.settingsCreated = WriteDefaultConfiguration();
    } else if (!FileExists(cfgPath)) {
        res.settingsUnreadable = true;
        Config = defaultConfig(appFolder(), documentsFolder(), Config);
        ShowMessage(QStringLiteral("The settings file %1 could not be read. The default settings are used "
                                   "for this session; the file has been left as it is.")
                        .arg(QDir::toNativeSeparators(cfgPath)));
        settingsRead = true; // nothing more to read
    }

    // 2. The sample waypoint file.
    const QString sample = joinPath(documentsFolder(), QStringLiteral("CorvaneVexa/Waypoints/Sample.gpx"));
    if (!FileExists(sample) && sampleWaypointFile)
        sampleWaypointFile();

    // 3. Record 1 into Config. Unsound fields take their defaults in memory; the file is left as
    //    it is (the next settings change writes the record whole).
    if (!settingsRead && !damagedConfigFileReason(cfgPath).isEmpty()) {
        // Damaged or cut short, and nothing else to go on at start-up: the fields it holds whole
        // are used, the others take their defaults, and the user is told; the file is kept.
        QFile f(cfgPath);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        Config = parseConfigRecord(bytes.left(ConfigRecordLength),
                                   defaultConfig(appFolder(), documentsFolder(), Config), &res.settingsReset);
        res.settingsShort = true;
        QString text = QStringLiteral("The settings file %1 is damaged: %2. The settings it holds whole are used and "
                                      "the others take their default values; the file is left as it is until you "
                                      "change a setting.")
                           .arg(QDir::toNativeSeparators(printableText(cfgPath, 200)), damagedConfigFileReason(cfgPath));
        if (!res.settingsReset.isEmpty())
            text += QStringLiteral("\r\nThese hold values that cannot be right and take their defaults too: %1.")
                        .arg(res.settingsReset.join(QStringLiteral(", ")));
        ShowMessage(text);
        settingsRead = true;
    }
    if (!settingsRead) {
        readConfigFile(cfgPath, Config, nullptr, &res.settingsReset);
        if (!res.settingsReset.isEmpty())
            ShowMessage(QStringLiteral("The settings file %1 holds values that cannot be right. These settings "
                                       "take their default values: %2.\r\nThe file is left as it is until you "
                                       "change a setting.")
                            .arg(QDir::toNativeSeparators(printableText(cfgPath, 200)),
                                 res.settingsReset.join(QStringLiteral(", "))));
    }

    // 4./5. The wind settings: re-created when missing, then read.
    if (!QFileInfo::exists(windPath)) {
        res.windCreated = writeWindConfigFile(windPath, recreatedWindConfig());
    }
    if (!ReadWindSettings(nullptr, &res.windFaults))
        WindSettings = recreatedWindConfig(); // unreadable: left alone, the re-created values serve
    if (!res.windFaults.isEmpty())
        ShowMessage(QStringLiteral("The wind settings file %1 holds values that cannot be right. These take their "
                                   "default values:\r\n%2.\r\nThe file is left as it is until the wind settings "
                                   "are saved.")
                        .arg(QDir::toNativeSeparators(printableText(windPath, 200)),
                             res.windFaults.join(QStringLiteral(";\r\n"))));


    // 6. The typed-in true wind; a text that is no number leaves the value as it was.
    res.trueWindSpeedValid = numberInText(WindSettings.TrueWindSpeedText, res.trueWindSpeed);
    res.trueWindDirectionValid = numberInText(WindSettings.TrueWindDirectionText, res.trueWindDirection);
    return res;
}

} // namespace corvane
