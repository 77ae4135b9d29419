#pragma once
// The settings record (`Config`, record 1 of VexaConfigv800.cfg, 3380 bytes) and the wind
// settings record (`WindSettings`, record 1 of WindConfig.cfg, 24 bytes), both in
// <AppData>/CorvaneVexa.
//
// Text fields: in memory a QString holding the field as read, cut at its first NUL and with
// the trailing blanks removed (leading blanks are kept). On file each text is written in UTF-8
// (plain ASCII stays one byte per character, the same bytes as any single-byte encoding) with
// as many whole characters as fit, padded with blanks; a field whose bytes are no UTF-8 (one
// byte per character from an older file) reads as Latin-1. So a folder such as
// /home/Дмитрий/Documents survives the round trip. Callers may still trim.
//
// Every settings change follows one rule (ChangeConfig below): set the fields in Config,
// read record 1 whole into Config, set the fields again, write record 1 whole.
//
// Other names used for the same fields in other parts of the program (use the names here):
//   UseLeeway = LeewayOn; CogColour / COGColour = PredictedCOGColour;
//   StreamArrowFilled = StreamFilled; WaypointSolid = SolidWaypoint;
//   StreamLength = StreamArrowLength; StreamLineWidth = StreamOutlineWidth;
//   StreamColour = StreamFillColour; StreamFontSize = StreamTextSize;
//   StreamFontColour = StreamTextColour; AnimationFontSize = AnimationTextSize;
//   WindColour = WindBarbColour; WindFontColour = WindTextColour; WindFontSize = WindTextSize;
//   BarbLength = WindArrowLength.
//   Wind record: ApparentForceIndex / ApparentDirectionIndex (offsets 0, 2);
//   ApparentSpeedText = AppWindSpeedText; ApparentDirectionText = AppWindDirectionText;
//   TrueForceIndex = ForceIndex; TrueDirectionIndex = DirectionIndex;
//   TrueSpeedText / ManualWindSpeed = TrueWindSpeedText;
//   TrueDirectionText / ManualWindDirection = TrueWindDirectionText.

#include "platform/load_problems.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace corvane {

constexpr int ConfigRecordLength = 3380;
constexpr int WindConfigRecordLength = 24;

// Colour value as stored: red + 256 * green + 65536 * blue.
constexpr int32_t RGBColour(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct ConfigRecord {
    QString PortfolioName;          //    0 text 256
    QString ChartPath;              //  256 text 256 (path of the current chart, no extension)
    QString TidalAreaName;          //  512 text 256
    QString WaypointFileName;       //  768 text 256
    QString WaypointFolder;         // 1024 text 256 (ends with a "/")
    QString ReceiverType;           // 1280 text 128
    QString LastExportFolder;       // 1408 text 512
    QString Reserved1920;           // 1920 text 128
    QString GribFolder;             // 2048 text 256
    QString Reserved2304;           // 2304 text 128
    QString PortsFileName;          // 2432 text 256
    QString HomePortName;           // 2688 text 128
    int16_t HomePortIndex = 0;      // 2816
    int16_t ShowChartBoundaries = 0;// 2818
    int16_t ShowTidePorts = 0;      // 2820
    float CPAAlarmRange = 0;        // 2822
    float VHFRange = 0;             // 2826
    float RadarRange = 0;           // 2830
    float HorizonRange = 0;         // 2834
    float SearchRadius = 0;         // 2838
    float Draught = 0;              // 2842
    float UnderKeelClearance = 0;   // 2846
    float SlackWaterThreshold = 0;  // 2850
    int16_t ShowRangeCircles = 0;   // 2854
    int16_t Reserved2856 = 0;       // 2856
    int16_t AISAsBoatIcon = 0;      // 2858
    int16_t BoatLineWidth = 0;      // 2860
    int16_t PlotAheadWithTides = 0; // 2862
    float AheadIntervalMinutes = 0; // 2864
    int16_t AISLineWidth = 0;       // 2868
    int16_t ToolbarsVisible = 0;    // 2870
    int16_t DataLogging = 0;        // 2872
    int16_t CombinedGPSAISPort = 0; // 2874
    int16_t ShowAISDetails = 0;     // 2876
    int16_t ShowAISHistoricalTracks = 0; // 2878
    int16_t ShowAISPredictedTrack = 0;   // 2880
    int16_t ShowAISHeadingVector = 0;    // 2882
    // 2884..2901: the detail line codes beside an AIS target (0 none, 1 CPA, 2 destination,
    // 3 dimensions, 4 heading, 5 MMSI, 6 vessel name, 7 navigation status, 8 ship type).
    // Entries 0..7 are used; entry 8 is never set by the defaults.
    std::array<int16_t, 9> AISLabelLines{};
    float ShowTidalStreams = 0;     // 2902 (1.0 or 0)
    float ShowWaypoints = 0;        // 2906 (1.0 or 0)
    float Reserved2910 = 0;         // 2910
    float TrackLineWidth = 0;       // 2914
    int16_t AISPortIndex = 0;       // 2918
    int16_t AISBaudCode = 0;        // 2920
    int16_t GPSPortIndex = 0;       // 2922
    int16_t GPSBaudCode = 0;        // 2924
    float CalcInterval = 0;         // 2926
    float MinAISSpeed = 0;          // 2930
    float BoatSpeed = 0;            // 2934
    float ErrorCircle = 0;          // 2938
    float MagneticVariation = 0;    // 2942
    float ShowTrackComments = 0;    // 2946
    float Reserved2950 = 0;         // 2950
    int16_t LogIntervalSeconds = 0; // 2954
    float ShowTrackLayer = 0;       // 2956
    float Reserved2960 = 0;         // 2960
    int32_t Reserved2964 = 0;       // 2964
    int16_t PCClockSummerTime = 0;  // 2968
    float ClosestSailingAngle = 0;  // 2970
    float LeewayAngle = 0;          // 2974
    int16_t Reserved2978 = 0;       // 2978
    float HeadingVectorLength = 0;  // 2980
    int16_t HideStreamDetails = 0;  // 2984
    int16_t Reserved2986 = 0;       // 2986
    int16_t LeewayOn = 0;           // 2988 (1 when "Use Leeway" is checked)
    int16_t BarbLineWidth = 0;      // 2990
    QString ChartFileName;          // 2992 text 128
    QString ChartsFolder;           // 3120 text 128
    float ChartScaleFilter = 0;     // 3248
    int16_t ShowWindOverRoute = 0;  // 3252
    int16_t ShowCTSVectors = 0;     // 3254
    int16_t Reserved3256 = 0;       // 3256
    int16_t ShowWindOptions = 0;    // 3258
    int32_t Reserved3260 = 0;       // 3260
    int32_t Reserved3264 = 0;       // 3264
    int32_t Reserved3268 = 0;       // 3268
    int16_t Reserved3272 = 0;       // 3272
    int16_t Reserved3274 = 0;       // 3274
    int16_t CentreOnBoat = 0;       // 3276
    int16_t StreamDataAvailable = 0;// 3278
    int32_t TrackColour = 0;        // 3280
    int32_t ClassAColour = 0;       // 3284
    int32_t ClassBColour = 0;       // 3288
    int32_t PredictedCOGColour = 0; // 3292
    int32_t BoatColour = 0;         // 3296
    int32_t WindBarbColour = 0;     // 3300
    int32_t WindTextColour = 0;     // 3304
    int32_t WindTextSize = 0;       // 3308
    float WindArrowLength = 0;      // 3312
    int16_t BarbSpacing = 0;        // 3316
    int16_t WindAsText = 0;         // 3318
    int16_t UseManualWind = 0;      // 3320
    int16_t ShowWindGrid = 0;       // 3322
    int16_t TideDisplayOption = 0;  // 3324
    int16_t Reserved3326 = 0;       // 3326
    int16_t StreamArrowLength = 0;  // 3328
    int16_t StreamFilled = 0;       // 3330
    int16_t StreamOutlineWidth = 0; // 3332
    int32_t StreamFillColour = 0;   // 3334
    int16_t StreamAsShape = 0;      // 3338
    int32_t StreamTextSize = 0;     // 3340
    int32_t StreamTextColour = 0;   // 3344
    int32_t AnimationTextSize = 0;  // 3348
    int32_t OverlayTextColour = 0;  // 3352
    int32_t WaypointColour = 0;     // 3356
    int32_t WaypointTextColour = 0; // 3360
    int32_t WaypointTextSize = 0;   // 3364
    int16_t WaypointLineWidth = 0;  // 3368
    int16_t SolidWaypoint = 0;      // 3370
    int16_t WaypointSize = 0;       // 3372
    int16_t WaypointAsIcon = 0;     // 3374
    int16_t Reserved3376 = 0;       // 3376
    int16_t Reserved3378 = 0;       // 3378

    // The tidal stream layer is on for any value but 0 (the program writes 1.0 or 0; a file
    // holding another number reads the same in every menu, button and pop-up).
    bool tidalStreamsShown() const { return ShowTidalStreams != 0.0f; }

    bool operator==(const ConfigRecord&) const = default;
};

struct WindConfigRecord {
    int16_t ApparentForceIndex = 0;     //  0
    int16_t ApparentDirectionIndex = 0; //  2
    QString AppWindSpeedText;           //  4 text 4
    QString AppWindDirectionText;       //  8 text 3
    int16_t ForceIndex = 0;             // 11 (true wind force button, 0..7)
    int16_t DirectionIndex = 0;         // 13 (true wind direction button)
    QString TrueWindSpeedText;          // 15 text 4 (typed-in true wind speed, kn)
    QString TrueWindDirectionText;      // 19 text 3 (typed-in true wind direction, degrees true)
    int16_t SetUpIndex = 0;             // 22

    bool operator==(const WindConfigRecord&) const = default;
};

// The range of each wind settings field, defined once: the wind settings reader replaces a field
// outside its range by its default, and the wind windows check what they write against the same
// definitions, so what a window writes always reads back. The texts hold what was typed: empty
// (nothing typed) or a plain decimal number within the range ("." or "," as the decimal point).
inline constexpr FieldRange kWindApparentForceIndex{"apparent wind force option", 0, 7, "", true};
inline constexpr FieldRange kWindApparentDirectionIndex{"apparent wind direction option", 0, 16, "", true};
inline constexpr FieldRange kWindApparentSpeedText{"apparent wind speed", 0, 200, "knots"};
inline constexpr FieldRange kWindApparentDirectionText{"apparent wind direction", 0, 360, "degrees"};
inline constexpr FieldRange kWindForceIndex{"true wind force option", 0, 7, "", true};
inline constexpr FieldRange kWindDirectionIndex{"true wind direction option", 0, 16, "", true};
inline constexpr FieldRange kWindTrueSpeedText{"true wind speed", 0, 200, "knots"};
inline constexpr FieldRange kWindTrueDirectionText{"true wind direction", 0, 360, "degrees"};
inline constexpr FieldRange kWindSetUpIndex{"set-up position", 0, 999, "", true};

// True when a wind settings text field holds what its range allows: nothing, or a plain decimal
// number ("14", "5.0", "7,5") within it.
bool WindTextFits(const FieldRange& range, const QString& text);
// What a wind window says of a box's entry before it writes it into a text field: empty when it
// fits (nothing typed, or a plain number within the range, as CheckFieldEntry reads it), else the
// refusal naming the box ("Wind Speed \"250\": the true wind speed must be a number from 0 to
// 200 knots").
QString WindTextRefusal(const FieldRange& range, const QString& box, const QString& text);
// An option index as a wind window writes it: the index when its range holds it, else `fallback`.
inline int16_t WindIndexToWrite(const FieldRange& range, int16_t index, int16_t fallback)
{
    return range.contains(index) ? index : fallback;
}

// The program-wide records.
extern ConfigRecord Config;
extern WindConfigRecord WindSettings;

// Where route winds come from: the wind file (GRIB) when UseManualWind is 0, the typed-in wind
// for every other value the settings accept (-1, and 1 from older settings files). Every reader
// of the setting asks this, so the Wind menu's marks, the wind grid and the route agree.
inline bool GribWindInUse(int16_t useManualWind) { return useManualWind == 0; }
inline bool GribWindInUse(const ConfigRecord& c) { return GribWindInUse(c.UseManualWind); }

// Bounds of the settings record's numbers. A value outside them (or not finite) is no setting a
// person made: at load it takes its default, and the settings dialog refuses it.
namespace config_bounds {
constexpr double kMaxBoatSpeedKnots = 100.0;
constexpr double kMinCalcIntervalMinutes = 1.0;
constexpr double kMaxCalcIntervalMinutes = 1440.0;   // a day
constexpr double kMaxDistanceNm = 1000.0;            // alarm and radio ranges, radii, error distance
constexpr double kMinSearchRadiusNm = 0.01;
constexpr double kMaxVariationDegrees = 180.0;
constexpr double kMaxSailingAngleDegrees = 180.0;
constexpr double kMaxLeewayDegrees = 90.0;
constexpr double kMaxDepthMetres = 100.0;            // draught, under-keel clearance
constexpr double kMaxSlackThresholdKnots = 20.0;
constexpr double kMaxLineWidth = 50.0;
constexpr double kMaxFontSize = 200.0;
constexpr double kMaxPixels = 2000.0;                // arrow lengths, barb spacing, symbol size
constexpr double kMaxColour = 0xFFFFFF;
constexpr double kMaxMinutes = 1440.0;
constexpr double kMaxSerialPort = 256.0;
constexpr double kMaxBaudCode = 9.0;                 // 110 .. 115200 baud
constexpr double kMaxLogIntervalSeconds = 3600.0;
constexpr double kMaxChartScale = 1.0e8;
constexpr double kMaxAISSpeedKnots = 100.0;
constexpr double kMaxAISLabelCode = 8.0;
} // namespace config_bounds

// The instrument settings, one range each: the settings reader takes a stored value within it
// (one outside takes its default), and the instrument configuration window refuses a typed value
// outside it, so whatever the window stores reads back as it was typed. The port fields hold the
// serial library's numbers, counted from 0; the windows show them one higher.
namespace config_fields {
using namespace config_bounds;
inline constexpr FieldRange kGPSPortIndex{"GPS port number", 0, kMaxSerialPort, "", true};
inline constexpr FieldRange kAISPortIndex{"AIS port number", 0, kMaxSerialPort, "", true};
inline constexpr FieldRange kGPSBaudCode{"GPS baud code", 0, kMaxBaudCode, "", true};
inline constexpr FieldRange kCPAAlarmRange{"CPA alarm range", 0, kMaxDistanceNm, "nm"};
inline constexpr FieldRange kMinAISSpeed{"speed", 0, kMaxAISSpeedKnots, "kn"};
inline constexpr FieldRange kAISLineWidth{"outline width", 0, kMaxLineWidth, "", true};
inline constexpr FieldRange kBoatLineWidth{"outline width", 0, kMaxLineWidth, "", true};
inline constexpr FieldRange kHeadingVectorLength{"heading vector length", 0, kMaxDistanceNm, "nm"};
inline constexpr FieldRange kAheadIntervalMinutes{"plot interval", 0, kMaxMinutes, "minutes"};
inline constexpr FieldRange kHorizonRange{"horizon range", 0, kMaxDistanceNm, "nm"};
inline constexpr FieldRange kVHFRange{"VHF range", 0, kMaxDistanceNm, "nm"};
inline constexpr FieldRange kRadarRange{"radar range", 0, kMaxDistanceNm, "nm"};
inline constexpr FieldRange kLogIntervalSeconds{"recording interval", 0, kMaxLogIntervalSeconds, "seconds", true};
inline constexpr FieldRange kColour{"colour", 0, kMaxColour, "", true};
inline constexpr FieldRange kAISLabelLine{"data line", 0, kMaxAISLabelCode, "", true};
// The tide display options' depths, metres.
inline constexpr FieldRange kDraught{"vessel draft", 0, kMaxDepthMetres, "metres"};
inline constexpr FieldRange kUnderKeelClearance{"under keel clearance", 0, kMaxDepthMetres, "metres"};
// Leeway in degrees, off the wind's side: the stored setting and the route calculation's box.
inline constexpr FieldRange kLeewayAngle{"leeway", -kMaxLeewayDegrees, kMaxLeewayDegrees, "degrees"};
// A boat speed through the water, knots: the stored setting and each route point's speed.
inline constexpr FieldRange kBoatSpeed{"boat speed", 0, kMaxBoatSpeedKnots, "knots"};
// The chart choice's scale filter: the natural scale denominator below which charts are not listed.
inline constexpr FieldRange kChartScaleFilter{"scale filter", 0, kMaxChartScale};
// A port field as a window shows and takes it: the stored number + 1.
constexpr FieldRange shownFromOne(const FieldRange& port)
{
    return FieldRange{port.name, port.lo + 1, port.hi + 1, port.unit, port.whole};
}
} // namespace config_fields

// Resets every field of `c` that holds what no settings dialog writes: a number outside its
// bounds or not finite, a flag other than -1, 0 or 1, a text holding characters that are no text
// (what random bytes give). Each takes its value in `defaults`. Returns the names of the fields
// reset, in record order. The reserved fields are carried as they are.
QStringList resetUnsoundSettings(ConfigRecord& c, const ConfigRecord& defaults);

// ---- Record layout (plain functions, no globals) ----

// 3380 bytes exactly. Texts cut to their field size and padded with blanks.
QByteArray packConfig(const ConfigRecord& c);
// A record shorter than 3380 bytes reads its missing bytes as zeros.
ConfigRecord unpackConfig(const QByteArray& record);
// A record shorter than 3380 bytes: the fields it holds whole are read, the others come from
// `missing`.
ConfigRecord unpackConfigOver(const QByteArray& record, const ConfigRecord& missing);
// 24 bytes exactly. The texts are single-byte (Latin-1; a character it does not have is written "?").
QByteArray packWindConfig(const WindConfigRecord& w);
// A record shorter than 24 bytes reads its missing bytes as zeros; the texts are read as Latin-1.
WindConfigRecord unpackWindConfig(const QByteArray& record);
// The wind settings record from the bytes of its file, checked: a record shorter than 24 bytes
// keeps the fields it holds whole and the others take their defaults (defaultWindConfig), and
// every field outside its range (kWind...) takes its default. `faults` gets one line per field
// replaced, naming it and what it held ("true wind force option 99 is outside 0..7").
WindConfigRecord parseWindConfigRecord(const QByteArray& bytes, QStringList* faults = nullptr);

// The default settings. Folders are <App> and <Documents>; the two fields the defaults leave
// alone (AISLabelLines[8] and ShowWindGrid) are taken from `current`.
ConfigRecord defaultConfig(const QString& appFolder, const QString& documentsFolder,
                           const ConfigRecord& current = {});
// What the defaults write into the wind record ("5.0"/"225", "5.0"/"290").
WindConfigRecord defaultWindConfig();
// What the start-up load writes when the wind settings file is missing ("14.0"/"292").
WindConfigRecord recreatedWindConfig();

// ---- Files ----

// <AppData>/CorvaneVexa/VexaConfigv800.cfg and <AppData>/CorvaneVexa/WindConfig.cfg.
QString configFilePath(const QString& appDataFolder);
QString windConfigFilePath(const QString& appDataFolder);
// The same under the folders in use (appDataFolder() of the platform layer).
QString ConfigFilePath();
QString WindConfigFilePath();

// Record 1 of a settings file. Reading fails (`out` untouched, the reason in `error`) when the
// file cannot be opened, and when it is shorter than one record: such a file is damaged or cut
// short, and its fields never replace the settings in use. Writing replaces the whole file
// atomically, so after it the file is exactly one record long, and a failed write leaves the old
// file as it was. A file that exists but cannot be read is never written over: the write fails
// and says so.
// Fields holding what no settings dialog writes take their defaults (resetUnsoundSettings);
// `resetFields`, when given, gets their names.
bool readConfigFile(const QString& path, ConfigRecord& out, QString* error = nullptr,
                    QStringList* resetFields = nullptr);
// Why a settings file is damaged: "it holds 100 bytes, and a settings record has 3380", or
// empty when it is there and at least one record long (or not there at all).
QString damagedConfigFileReason(const QString& path);
// The read before a settings change is saved: record 1 of the file over `record`, which starts
// as the settings in use. A file that is missing or cannot be read leaves `record` as it is; a
// damaged one (shorter than one record) is reported, naming the file and why, since the save
// that follows writes the settings in use in its place.
void readConfigForChange(const QString& path, ConfigRecord& record);
// Record 1 from the bytes of a settings file, checked as readConfigFile checks it.
ConfigRecord parseConfigRecord(const QByteArray& bytes, const ConfigRecord& defaults,
                               QStringList* resetFields = nullptr);
bool writeConfigFile(const QString& path, const ConfigRecord& c, QString* error = nullptr);
// Record 1 of the wind settings file, checked as parseWindConfigRecord checks it. Fails (`out`
// untouched) only when the file is missing or cannot be opened; `faults` gets the file's size when
// it is shorter than one record, then the fields that took their defaults.
bool readWindConfigFile(const QString& path, WindConfigRecord& out, QString* error = nullptr,
                        QStringList* faults = nullptr);
bool writeWindConfigFile(const QString& path, const WindConfigRecord& w, QString* error = nullptr);

// True when the file can be opened for reading.
bool FileExists(const QString& path);

// ---- Program-wide operations on Config / WindSettings ----

// Record 1 of the settings file into Config (every field replaced). False (Config unchanged)
// when the file cannot be read.
bool ReadConfig(QString* error = nullptr);
// Config whole as record 1 of the settings file.
bool WriteConfig(QString* error = nullptr);
// The rewrite rule for a settings change: change(Config); read record 1 into Config;
// change(Config) again; write Config as record 1. When the file is missing the change is
// written from memory. When it exists but cannot be read the change holds in memory only and
// the file is kept; returns false then, and when the write fails (the old file is kept). Without
// an error argument a failure is reported to the user ("The settings could not be saved: ...").
bool ChangeConfig(const std::function<void(ConfigRecord&)>& change, QString* error = nullptr);
// The leg set-up windows' form of a change: record 1 read into a copy of its own, change(copy),
// the copy written whole, then change(Config); other alterations of Config in memory stay.
// When the file is missing the copy starts from Config. False (Config unchanged) when the file
// exists but cannot be read, or when the write fails.
bool ChangeConfigOnFile(const std::function<void(ConfigRecord&)>& change, QString* error = nullptr);
// WindSettings whole as record 1 of the wind settings file / back from it.
bool WriteWindSettings(QString* error = nullptr);
bool ReadWindSettings(QString* error = nullptr, QStringList* faults = nullptr);

// Puts the defaults into Config and WindSettings and writes both files. On failure shows
// "Unable to create a configuration file." (title "Corvane") and returns false.
bool WriteDefaultConfiguration();

// What the start-up load found, for the caller to put into the wind entry's state
// (TrueWindSpeed, TrueWindDirection and the winds of route points 1..25).
struct ConfigLoadResult {
    bool settingsCreated = false;   // the settings file did not exist and was written with defaults
    bool settingsUnreadable = false;// the file exists but could not be read: defaults in memory, file kept
    QStringList settingsReset;      // fields that held unsound values and took their defaults (reported once)
    bool settingsShort = false;     // the file is shorter than one record: what it holds whole is used,
                                    // the rest takes the defaults, and the user is told (file kept)
    bool windCreated = false;       // the wind settings file did not exist and was re-created
    QStringList windFaults;         // what the wind settings file held wrong (fields that took their
                                    // defaults, a file cut short); the user is told once, file kept
    bool trueWindSpeedValid = false;
    bool trueWindDirectionValid = false;
    float trueWindSpeed = 0;        // the number in WindSettings.TrueWindSpeedText
    float trueWindDirection = 0;    // the number in WindSettings.TrueWindDirectionText
};

// The start-up load. Fills Config and WindSettings from their files, creating a missing settings
// file with the defaults and a missing wind file with the re-created values. A settings file that
// exists but cannot be read is reported and left alone (never deleted); the defaults are used in
// memory for the run. Fields holding unsound values take their defaults and are named in one
// message; the file itself is left as it is until the user changes a setting. `sampleWaypointFile` is called when <Documents>/CorvaneVexa/Waypoints/
// Sample.gpx cannot be opened (it writes that file anew); it may be empty.
ConfigLoadResult LoadConfiguration(const std::function<void()>& sampleWaypointFile = {});

// A number typed into a wind text box, read the way the program reads typed numbers
// (leading number, "." separator); false when the text holds no number.
bool numberInText(const QString& text, float& value);

} // namespace corvane
