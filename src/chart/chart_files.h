#pragma once
// Chart portfolio (.xrf) and chart calibration (.cht) files.
//
// A sea area's portfolio lists its charts, one 102-byte record each; a chart's calibration file
// ties two picture rows to two latitudes and two picture columns to two longitudes, 64 bytes a
// record (record 1 in use, record 2 the calibration as first set, kept for restoring).
// These are plain engine routines: paths in, records or an error out. chart_state.h holds the
// program-wide portfolio, calibration and transform and the wrappers that read them.

#include "platform/held_file.h"
#include "platform/load_problems.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace corvane {

// One record of a portfolio file. Text fields keep the characters as stored (padding included),
// so a record read and written back is byte-identical.
struct PortfolioChart {
    QString chartNo;        // 16 characters: chart number, also the base name of the chart's files
    QString chartName;      // 64 characters: chart title; empty (after TrimAtNul and trim) = empty entry
    float chartScale = 0;   // natural scale denominator (50000 for 1:50 000)
    float lowerLat = 0;     // southern limit, degrees north
    float lowerLon = 0;     // western limit, degrees east
    float upperLat = 0;     // northern limit
    float upperLon = 0;     // eastern limit
    quint8 spareChar1 = 0;  // 0 or CR; not interpreted
    quint8 spareChar2 = 0;  // 0 or LF; not interpreted

    // Chart number / title cut at the first NUL and trimmed of blanks.
    QString number() const;
    QString displayedName() const;
    bool isEmpty() const { return displayedName().isEmpty(); }

    static constexpr int RecordLength = 102;
    static PortfolioChart unpack(const QByteArray& record);
    QByteArray pack() const;
    bool operator==(const PortfolioChart&) const = default;
};

// One record of a calibration file.
struct ChartCalibration {
    float upperLat = 0, upperPixels = 0;   // latitude of the upper calibration row, its picture row
    float lowerLat = 0, lowerPixels = 0;   // latitude of the lower calibration row, its picture row
    float leftLon = 0, leftPixels = 0;     // longitude of the left calibration column, its picture column
    float rightLon = 0, rightPixels = 0;   // longitude of the right calibration column, its picture column
    float chartScale = 0;
    float spareA = 0;                      // carried unchanged
    float issueDate = 0;                   // month.year as stored, e.g. 12.2015
    float spareB = 0;                      // carried unchanged
    float width = 0, height = 0;           // picture size in pixels
    QByteArray reserved = QByteArray(8, '\0'); // bytes 56..63, carried unchanged

    static constexpr int RecordLength = 64;
    static ChartCalibration unpack(const QByteArray& record);
    QByteArray pack() const;
    bool operator==(const ChartCalibration&) const = default;
};

// ---- Paths -------------------------------------------------------------------------------

// <App>/Charts
QString chartsFolder(const QString& appFolder);
// <App>/Charts/<name>.xrf for a trimmed area name; empty when the name is not a bare file name.
QString portfolioPath(const QString& appFolder, const QString& portfolioName);
// <App>/Charts/<chart number>, the chart path without extension. A chart number comes from a
// portfolio record, so it must be a bare file name: otherwise the result is empty.
QString chartPathFor(const QString& appFolder, const QString& chartNumber);
// Chart path + extension (".cht", ".l55", ".tif"); the chart path has no extension of its own,
// and a chart number such as "9999-1" or "5011.2" keeps its points.
QString chartFile(const QString& chartPath, const QString& dotExtension);
// The sea areas: every "*.xrf" in <App>/Charts by name, each named by its file name without
// its own extension ("West.Coast.xrf" is "West.Coast").
std::vector<QString> listSeaAreas(const QString& appFolder);

// ---- Portfolio files ---------------------------------------------------------------------

struct PortfolioRead {
    std::vector<PortfolioChart> charts; // every record, trailing empty entries removed
    QString path;
    double chartsInFile = 0;            // file length / 102, as a real number
    int chartsRead = 0;                 // records read
    int nullCharts = 0;                 // trailing empty elements removed (the spare one included)
    bool ok = false;                    // false: missing, unreadable or no named chart
    bool missing = false;               // no such file
    bool unreadable = false;            // the file is there but could not be opened (error says why)
    QString error;                      // why, when !ok
    // A length that is not a whole number of records, and named charts whose values are out of
    // bounds: such a chart keeps its place in `charts` (indexes are record numbers - 1) as an
    // empty entry, so it is neither listed nor chosen.
    LoadProblems problems;
};

// Bounds of the values a real portfolio or calibration record holds.
namespace chart_bounds {
constexpr double kMaxScale = 1.0e8;          // natural scale denominator (the world on one sheet)
constexpr double kMaxPicturePixels = 1.0e6;  // picture rows and columns, either side of the picture
} // namespace chart_bounds

// The stored number fields and their ranges, one definition each: the readers below check what
// they read against them, and every window that writes a field checks the typed text against
// the same definition (CheckFieldEntry), so a value a window accepts always reads back.
// Calibration record (.cht):
inline constexpr FieldRange kCalibrationUpperRow{"upper row", -chart_bounds::kMaxPicturePixels,
                                                 chart_bounds::kMaxPicturePixels, "pixels"};
inline constexpr FieldRange kCalibrationLowerRow{"lower row", -chart_bounds::kMaxPicturePixels,
                                                 chart_bounds::kMaxPicturePixels, "pixels"};
inline constexpr FieldRange kCalibrationLeftColumn{"left column", -chart_bounds::kMaxPicturePixels,
                                                   chart_bounds::kMaxPicturePixels, "pixels"};
inline constexpr FieldRange kCalibrationRightColumn{"right column", -chart_bounds::kMaxPicturePixels,
                                                    chart_bounds::kMaxPicturePixels, "pixels"};
inline constexpr FieldRange kCalibrationWidth{"picture width", 0.0, chart_bounds::kMaxPicturePixels, "pixels"};
inline constexpr FieldRange kCalibrationHeight{"picture height", 0.0, chart_bounds::kMaxPicturePixels, "pixels"};
inline constexpr FieldRange kCalibrationScale{"scale", 0.0, chart_bounds::kMaxScale};
// Longitudes run past 180 in some charts' files (a chart that crosses the date line keeps its
// west edge above 180), never past a full turn.
inline constexpr FieldRange kCalibrationUpperLat{"upper latitude", -90.0, 90.0, "degrees"};
inline constexpr FieldRange kCalibrationLowerLat{"lower latitude", -90.0, 90.0, "degrees"};
inline constexpr FieldRange kCalibrationLeftLon{"left longitude", -360.0, 360.0, "degrees"};
inline constexpr FieldRange kCalibrationRightLon{"right longitude", -360.0, 360.0, "degrees"};
// Month and year as month.yyyy (3.2026); anything else is shown as not known, never as a date.
inline constexpr FieldRange kCalibrationIssueDate{"issue date", 1.0, 12.9999, "", false};
inline constexpr const FieldRange* kCalibrationFields[] = {
    &kCalibrationUpperLat,    &kCalibrationUpperRow, &kCalibrationLowerLat, &kCalibrationLowerRow,
    &kCalibrationLeftLon,     &kCalibrationLeftColumn, &kCalibrationRightLon, &kCalibrationRightColumn,
    &kCalibrationScale,       &kCalibrationIssueDate, &kCalibrationWidth,   &kCalibrationHeight};
// Portfolio record (.xrf):
inline constexpr FieldRange kPortfolioScale{"scale", 0.0, chart_bounds::kMaxScale};
inline constexpr FieldRange kPortfolioLowerLat{"lower latitude", -90.0, 90.0, "degrees"};
inline constexpr FieldRange kPortfolioLowerLon{"lower longitude", -360.0, 360.0, "degrees"};
inline constexpr FieldRange kPortfolioUpperLat{"upper latitude", -90.0, 90.0, "degrees"};
inline constexpr FieldRange kPortfolioUpperLon{"upper longitude", -360.0, 360.0, "degrees"};
inline constexpr const FieldRange* kPortfolioFields[] = {&kPortfolioScale, &kPortfolioLowerLat, &kPortfolioLowerLon,
                                                         &kPortfolioUpperLat, &kPortfolioUpperLon};

// A calibration's bounds in their order: the upper latitude north of the lower, the right
// longitude east of the left, the lower row below the upper row and the right column right of
// the left column, none of the four spans zero. Each fault names the field out of place (the
// lower latitude, the right longitude, the lower row, the right column) against its partner.
struct CalibrationOrderFault {
    float ChartCalibration::*field; // the field out of place
    QString why;                    // "the lower row (1430) must be below the upper row (1500)"
};
std::vector<CalibrationOrderFault> calibrationOrderFaults(const ChartCalibration& c);

// A portfolio entry's bounds in their order: the lower latitude south of the upper latitude and
// the upper (eastern) longitude east of the lower (western) one, neither span zero. A chart is a
// plain box of latitude and longitude (chartCovers takes no wrap across 180 degrees, and the
// longitudes are within -180..180), so bounds the other way round cover nothing or the wrong
// part of the world. Each fault names the field out of place (the lower latitude, the upper
// longitude) against its partner. The portfolio's reader refuses an entry with such a fault and
// every window that writes an entry's bounds refuses the same, with these words.
struct PortfolioOrderFault {
    float PortfolioChart::*field; // the field out of place
    QString why;                  // "the lower latitude (51.2) must be south of the upper latitude (51)"
};
std::vector<PortfolioOrderFault> portfolioOrderFaults(const PortfolioChart& chart);

// What is wrong with a record's values, in words (empty: sound). An empty portfolio entry (no
// chart name) is not checked.
QStringList portfolioChartFaults(const PortfolioChart& chart);
QStringList calibrationFaults(const ChartCalibration& c);

// Reads a portfolio file (never creates it). A file without any named chart is a failure.
PortfolioRead readPortfolioFile(const QString& path);
// The same from the file's bytes (`path` names it in messages).
PortfolioRead parsePortfolio(const QByteArray& bytes, const QString& path);
// The problems of a portfolio read as one message (the portfolio error message is separate).
QString portfolioProblemsText(const PortfolioRead& r);
// The lines of the portfolio error message, joined by CR LF.
QString portfolioErrorText(const PortfolioRead& r);
// All records of a portfolio file as they are, no entry removed (for the portfolio editor).
std::optional<std::vector<PortfolioChart>> readPortfolioRecords(const QString& path, QString* error = nullptr);
// Replaces the whole file with these records, atomically.
bool writePortfolioFile(const QString& path, const std::vector<PortfolioChart>& charts, QString* error = nullptr);
// Rewrites record index+1 of the file with this entry, keeping every other record; the file is
// replaced atomically. Fails when the file cannot be read.
bool writePortfolioRecord(const QString& path, int index, const PortfolioChart& chart, QString* error = nullptr);
// The scale of chart `number` (the last record holding it) set in the portfolio file as it
// stands (read again just before the write, changeHeldFile): every other byte stays, another
// program's edit included. A file gone or unreadable, or no longer holding the chart, is said
// in `error` and not written.
HeldFileWrite changePortfolioChartScale(const QString& path, const QString& number, float scale,
                                        QString* error = nullptr);
// Index of the LAST entry whose chart number equals `number` exactly (both trimmed), or -1.
// "9999-1" does not match "9999-10".
int findChartByNumber(const std::vector<PortfolioChart>& charts, const QString& number);

// ---- Calibration files -------------------------------------------------------------------

// Number of 64-byte records in the file; -1 when it does not exist or cannot be read.
qint64 calibrationRecordCount(const QString& chtPath);
// Record n (from 1). Fails (nullopt, error set) when the file is missing or unreadable, or holds
// no record, or no record n. A record that is incomplete or holds values out of bounds fails too,
// the error naming the file, the record and what is wrong.
std::optional<ChartCalibration> readCalibration(const QString& chtPath, int n = 1, QString* error = nullptr);
// The same from the file's bytes (`path` names it in the error).
std::optional<ChartCalibration> parseCalibration(const QByteArray& bytes, const QString& path, int n = 1,
                                                 QString* error = nullptr);
// The fault of a calibration file whose length is not a whole number of records ("" when it is,
// or when it cannot be read).
QString calibrationFileFault(const QString& chtPath);
// Records 1 and 2 of a calibration file set to `edited`, in the file as it stands (read again
// just before the write, changeHeldFile): with `asRead` (the record the window read) the fields
// the user changed (those where `edited` differs from `asRead`) go over record 1 as the file
// holds it now, so another program's change to the other fields stays; without it (a record
// that could not be read) `edited` is written whole. Bytes after record 2 stay. A file gone or
// unreadable is said in `error` and not written.
HeldFileWrite changeCalibrationRecords(const QString& chtPath, const std::optional<ChartCalibration>& asRead,
                                       const ChartCalibration& edited, QString* error = nullptr);
// Record 1 of a calibration file changed from `asRead` (record 1 as the window's chart read it)
// to `edited`, in the file as it stands: only the fields that differ go over record 1 as the
// file holds it now, so another program's change to the other fields stays. Without `asRead`
// (the calibration could not be read), or over a record 1 that is no usable calibration, `edited`
// is written whole: a damaged record 1 is mended so. The later records, the one kept for restoring among
// them, stay as they are now, and a file that holds one record only gets that record kept as
// record 2. `written` gets record 1 as written. Gone or unreadable: said, not written.
HeldFileWrite changeCalibrationRecord1(const QString& chtPath, const std::optional<ChartCalibration>& asRead,
                                       const ChartCalibration& edited, QString* error = nullptr,
                                       ChartCalibration* written = nullptr);
// Writes the whole calibration file atomically with these records.
bool writeCalibrationFile(const QString& chtPath, const std::vector<ChartCalibration>& records,
                          QString* error = nullptr);

// ---- Chart list (CSV) ----------------------------------------------------------------------

// One chart's line in the chart list. `calibrated` false: the calibration could not be read and
// its columns are left empty.
struct ChartListLine {
    int id = 0;                 // position in the chart list, from 1
    QString chartName;          // displayed name
    QString chartNumber;
    QString area;               // sea area name
    bool calibrated = false;
    float chartScale = 0, issueDate = 0;
    float upperLat = 0, upperPixels = 0, lowerLat = 0, lowerPixels = 0;
    float leftLon = 0, leftPixels = 0, rightLon = 0, rightPixels = 0;
};
// The chart list: the header line and one line per chart, CR LF line ends, "." decimals,
// fields holding a comma, quote or line break quoted.
QByteArray chartListCsv(const std::vector<ChartListLine>& lines);
// <App>/CSV Output/<area>.csv (the folder is not created here).
QString chartListPath(const QString& appFolder, const QString& area);

} // namespace corvane
