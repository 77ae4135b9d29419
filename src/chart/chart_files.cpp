/*
 * Reads, checks and writes the fixed-length records of portfolio and calibration files, and builds
 * the chart list as CSV text. A read goes from bytes through unpack to a fault check: a faulty
 * portfolio entry is blanked in its place, while a faulty calibration fails the read. Changes to
 * single records go through changeHeldFile, whose callback edits the bytes as the file holds them
 * and returns false to refuse the write; whole files are written through RecordFile. No state is
 * kept between calls, and failures come back in the result or the optional error text.
 */
#include "chart/chart_files.h"

#include "platform/csv_text.h"
#include "platform/folders.h"
#include "platform/held_file.h"
#include "platform/record_file.h"
#include "platform/number_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane {

// ---- Records -------------------------------------------------------------------------------

QString PortfolioChart::number() const
{
    // The second trim takes off blanks that stood before the NUL: "5011", two blanks and a NUL are
    // cut to "5011" with its blanks, then trimmed to "5011".
    return TrimAtNul(chartNo.trimmed()).trimmed();
}

QString PortfolioChart::displayedName() const
{
    // isEmpty() rests on this text, so a title of blanks, or one that begins with NUL, makes the
    // whole entry an empty one whatever its other fields hold.
    return TrimAtNul(chartName).trimmed();
}

// The layout is 16 + 64 characters of text, five 4-byte floats from byte 80 and two single bytes
// at 100 and 101, 102 bytes in all.
PortfolioChart PortfolioChart::unpack(const QByteArray& record)
{
    RecordReader r(record);
    PortfolioChart c;
    c.chartNo = r.text(0, 16);
    c.chartName = r.text(16, 64);
    c.chartScale = r.f32(80);
    c.lowerLat = r.f32(84);
    c.lowerLon = r.f32(88);
    c.upperLat = r.f32(92);
    c.upperLon = r.f32(96);
    c.spareChar1 = r.u8(100);
    c.spareChar2 = r.u8(101);
    return c;
}

// Puts each field at the offset unpack takes it from. The two must change together, or a record
// read and written back would no longer match the file.
QByteArray PortfolioChart::pack() const
{
    RecordWriter w(RecordLength);
    w.text(0, 16, chartNo);
    w.text(16, 64, chartName);
    w.f32(80, chartScale);
    w.f32(84, lowerLat);
    w.f32(88, lowerLon);
    w.f32(92, upperLat);
    w.f32(96, upperLon);
    w.u8(100, spareChar1);
    w.u8(101, spareChar2);
    return w.bytes();
}

// Fourteen 4-byte floats fill bytes 0 to 55 and the reserved bytes the rest. fourByteFields, used
// when records are changed, relies on this even four-byte layout.
ChartCalibration ChartCalibration::unpack(const QByteArray& record)
{
    RecordReader r(record);
    ChartCalibration c;
    c.upperLat = r.f32(0);
    c.upperPixels = r.f32(4);
    c.lowerLat = r.f32(8);
    c.lowerPixels = r.f32(12);
    c.leftLon = r.f32(16);
    c.leftPixels = r.f32(20);
    c.rightLon = r.f32(24);
    c.rightPixels = r.f32(28);
    c.chartScale = r.f32(32);
    c.spareA = r.f32(36);
    c.issueDate = r.f32(40);
    c.spareB = r.f32(44);
    c.width = r.f32(48);
    c.height = r.f32(52);
    // A record shorter than 64 bytes gives a short tail, which is filled with zeros so that
    // reserved holds 8 bytes: a record of 60 bytes gives 4 of its own and 4 zeros.
    QByteArray tail = record.mid(56, 8);
    tail.append(QByteArray(8 - tail.size(), '\0'));
    c.reserved = tail;
    return c;
}

QByteArray ChartCalibration::pack() const
{
    RecordWriter w(RecordLength);
    w.f32(0, upperLat);
    w.f32(4, upperPixels);
    w.f32(8, lowerLat);
    w.f32(12, lowerPixels);
    w.f32(16, leftLon);
    w.f32(20, leftPixels);
    w.f32(24, rightLon);
    w.f32(28, rightPixels);
    w.f32(32, chartScale);
    w.f32(36, spareA);
    w.f32(40, issueDate);
    w.f32(44, spareB);
    w.f32(48, width);
    w.f32(52, height);
    QByteArray b = w.bytes();
    // Both limits matter because reserved is a plain public field: a longer array must not run
    // past byte 63, and a shorter one is not read beyond its end.
    for (int i = 0; i < 8 && i < reserved.size(); ++i)
        b[56 + i] = reserved[i];
    return b;
}

// ---- Paths -------------------------------------------------------------------------------

QString chartsFolder(const QString& appFolder)
{
    return joinPath(appFolder, QStringLiteral("Charts"));
}

QString portfolioPath(const QString& appFolder, const QString& portfolioName)
{
    const QString name = portfolioName.trimmed();
    // The name becomes part of a path, so one that is no bare file name gives an empty path, which
    // readPortfolioFile then reports as a missing file.
    if (!isBareFileName(name))
        return {};
    return joinPath(chartsFolder(appFolder), name + QStringLiteral(".xrf"));
}

QString chartPathFor(const QString& appFolder, const QString& chartNumber)
{
    return resolveInside(chartsFolder(appFolder), chartNumber.trimmed());
}

// An empty chart path gives the extension alone, not an empty text, so the result cannot be used
// to tell that chartPathFor refused a number.
QString chartFile(const QString& chartPath, const QString& dotExtension)
{
    // The chart path is the chart's base name: append, never replace ("5011.2" + ".cht").
    return chartPath.trimmed() + dotExtension;
}

std::vector<QString> listSeaAreas(const QString& appFolder)
{
    std::vector<QString> areas;
    QDir dir(chartsFolder(appFolder));
    // Sorted without regard to case. A missing Charts folder gives an empty list, not an error.
    const QStringList files =
        dir.entryList({QStringLiteral("*.xrf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : files)
        areas.push_back(QFileInfo(f).completeBaseName()); // "West.Coast.xrf" is the area "West.Coast"
    return areas;
}

// ---- Portfolio files ---------------------------------------------------------------------

QStringList portfolioChartFaults(const PortfolioChart& chart)
{
    FieldCheck check;
    // The title is checked before the test for an empty entry; the number, scale and bounds are
    // checked for a named entry alone.
    check.text(QStringLiteral("chart name"), TrimAtNul(chart.chartName));
    if (chart.isEmpty())
        return check.faults();
    const QString number = chart.number();
    check.text(QStringLiteral("chart number"), number);
    // The number is also the base name of the chart's files, so it must work as one. The test is
    // skipped after an earlier fault, so a bad text is not reported twice.
    if (check.ok() && !isBareFileName(number))
        check.fault(QStringLiteral("chart number \"%1\" is not a file name").arg(printableText(number)));
    check.field(kPortfolioScale, chart.chartScale);
    check.field(kPortfolioLowerLat, chart.lowerLat);
    check.field(kPortfolioUpperLat, chart.upperLat);
    check.field(kPortfolioLowerLon, chart.lowerLon);
    check.field(kPortfolioUpperLon, chart.upperLon);
    // The order of the bounds is compared once every field has passed its own check. A latitude of
    // 95, say, is reported as out of range and not also as out of order.
    if (check.ok())
        for (const PortfolioOrderFault& f : portfolioOrderFaults(chart))
            check.fault(f.why);
    return check.faults();
}

namespace {
// One bound against its partner, as both chart records word it: "the lower latitude (51.5) must
// be south of the upper latitude (51.45)".
QString boundsOrderText(const char* name, float value, const char* relation, const char* partnerName, float partner)
{
    return QStringLiteral("the %1 (%2) must be %3 the %4 (%5)")
        .arg(QString::fromLatin1(name), valueText(value), QString::fromLatin1(relation), QString::fromLatin1(partnerName),
             valueText(partner));
}
} // namespace

std::vector<PortfolioOrderFault> portfolioOrderFaults(const PortfolioChart& chart)
{
    std::vector<PortfolioOrderFault> faults;
    // Adds a fault when inOrder is false. The member pointer tells the caller which field to point
    // at; value and partner are there for the wording.
    const auto pair = [&faults](float PortfolioChart::*field, float value, const char* name, const char* relation,
                                const char* partnerName, float partner, bool inOrder) {
        if (!inOrder)
            faults.push_back({field, boundsOrderText(name, value, relation, partnerName, partner)});
    };
    // The comparison is strict, so equal bounds are a fault as well: 51.5 against 51.5 spans
    // nothing. A value that is not a number fails it too, since every such comparison is false.
    pair(&PortfolioChart::lowerLat, chart.lowerLat, "lower latitude", "south of", "upper latitude", chart.upperLat,
         chart.lowerLat < chart.upperLat);
    // Longitudes are compared as plain numbers, with no wrap at 180: a chart from 179 to -179 is a
    // fault, while one from 179 to 181 passes this test.
    pair(&PortfolioChart::upperLon, chart.upperLon, "upper longitude", "east of", "lower longitude", chart.lowerLon,
         chart.upperLon > chart.lowerLon);
    return faults;
}

std::vector<CalibrationOrderFault> calibrationOrderFaults(const ChartCalibration& c)
{
    std::vector<CalibrationOrderFault> faults;
    const auto pair = [&faults](float ChartCalibration::*field, float value, const char* name, const char* relation,
                                const char* partnerName, float partner, bool inOrder) {
        if (!inOrder)
            faults.push_back({field, boundsOrderText(name, value, relation, partnerName, partner)});
    };
    pair(&ChartCalibration::lowerLat, c.lowerLat, "lower latitude", "south of", "upper latitude", c.upperLat,
         c.lowerLat < c.upperLat);
    pair(&ChartCalibration::rightLon, c.rightLon, "right longitude", "east of", "left longitude", c.leftLon,
         c.rightLon > c.leftLon);
    // Picture rows count downwards from the top, so the lower row needs the greater number: 1430
    // against an upper row of 1500 is a fault. For latitudes the lower one is the smaller.
    pair(&ChartCalibration::lowerPixels, c.lowerPixels, "lower row", "below", "upper row", c.upperPixels,
         c.lowerPixels > c.upperPixels);
    pair(&ChartCalibration::rightPixels, c.rightPixels, "right column", "right of", "left column", c.leftPixels,
         c.rightPixels > c.leftPixels);
    return faults;
}

QStringList calibrationFaults(const ChartCalibration& c)
{
    FieldCheck check;
    check.field(kCalibrationUpperLat, c.upperLat);
    check.field(kCalibrationLowerLat, c.lowerLat);
    check.field(kCalibrationLeftLon, c.leftLon);
    check.field(kCalibrationRightLon, c.rightLon);
    check.field(kCalibrationUpperRow, c.upperPixels);
    check.field(kCalibrationLowerRow, c.lowerPixels);
    check.field(kCalibrationLeftColumn, c.leftPixels);
    check.field(kCalibrationRightColumn, c.rightPixels);
    check.field(kCalibrationWidth, c.width);
    check.field(kCalibrationHeight, c.height);
    check.field(kCalibrationScale, c.chartScale);
    // The date is held to being a finite number, not to the range of kCalibrationIssueDate, so a
    // calibration with an issue date of 0 can still be used. The spare fields and reserved bytes
    // are not checked at all.
    check.finite(QStringLiteral("issue date"), c.issueDate);
    // Bounds the wrong way round or of no span cannot be a chart (a column left of the left
    // column would put the chart on the other side of the world).
    if (check.ok())
        for (const CalibrationOrderFault& f : calibrationOrderFaults(c))
            check.fault(f.why);
    return check.faults();
}

PortfolioRead readPortfolioFile(const QString& path)
{
    QFileInfo info(path);
    QFile f(path);
    // The tests run from left to right, so open() is tried only on a path known to be a file. That
    // is why unreadable can be set below as the opposite of missing. A folder of that name counts
    // as missing.
    if (path.isEmpty() || !info.exists() || !info.isFile() || !f.open(QIODevice::ReadOnly)) {
        PortfolioRead r;
        r.path = path;
        r.nullCharts = 1; // the spare element after the last record
        r.missing = path.isEmpty() || !info.exists() || !info.isFile();
        r.unreadable = !r.missing;
        r.error = r.missing ? QStringLiteral("File not found") : f.errorString();
        return r;
    }
    return parsePortfolio(f.readAll(), path);
}

QString portfolioProblemsText(const PortfolioRead& r)
{
    return r.problems.empty() ? QString() : r.problems.text(QStringLiteral("ReadChartPortfolio"));
}

// Unpacks and checks the whole records in file order, then strips the empty entries at the end.
// Faults in single records do not fail the read; they are gathered in problems, and the read fails
// when no named chart is left.
PortfolioRead parsePortfolio(const QByteArray& bytes, const QString& path)
{
    PortfolioRead r;
    r.path = path;
    r.nullCharts = 1; // the spare element after the last record
    r.problems.file = path;
    // Kept as a real number so that a cut file shows: 1040 bytes give about 10.196, of which 10
    // records are read and 20 bytes are left over. The left-over bytes are reported through
    // fileFault and not unpacked.
    r.chartsInFile = static_cast<double>(bytes.size()) / PortfolioChart::RecordLength;
    r.problems.fileFault = recordSizeFault(bytes.size(), PortfolioChart::RecordLength);
    const qint64 n = wholeRecords(bytes.size(), PortfolioChart::RecordLength);
    for (qint64 i = 0; i < n; ++i) {
        PortfolioChart chart = PortfolioChart::unpack(bytes.mid(i * PortfolioChart::RecordLength, PortfolioChart::RecordLength));
        const QStringList faults = portfolioChartFaults(chart);
        if (!faults.isEmpty()) {
            // Messages count records from 1 and the loop from 0, so the entry at index 4 is
            // reported as record 5.
            r.problems.addRecord(i + 1, faults);
            chart = PortfolioChart{}; // keeps its place, shows and covers nothing
        }
        r.charts.push_back(chart);
    }
    r.chartsRead = static_cast<int>(n);
    // Takes entries off the end alone; an empty one between named charts stays, so that index + 1
    // is still its record number. A faulty last record, blanked above, goes here too. Ten records
    // with two empty ones at the end leave 8 charts and a nullCharts of 3, the spare one included.
    while (!r.charts.empty() && r.charts.back().isEmpty()) {
        r.charts.pop_back();
        ++r.nullCharts;
    }
    // Reached by an empty file and by one whose records are all empty or faulty. In the latter
    // case problems still holds what was wrong with each.
    if (r.charts.empty()) {
        r.error = QStringLiteral("The portfolio holds no named chart");
        return r;
    }
    r.ok = true;
    return r;
}

QString portfolioErrorText(const PortfolioRead& r)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString path = QDir::toNativeSeparators(r.path);
    // A file that is not there, or cannot be opened, is named as such: its counts of 0 say
    // nothing of why.
    const QString why = r.missing      ? QStringLiteral("The portfolio file ") + path + QStringLiteral(" is missing.") + crlf
                        : r.unreadable ? QStringLiteral("The portfolio file ") + path + QStringLiteral(" cannot be read: ")
                                             + r.error + crlf
                                       : QString();
    // With 15 significant digits a whole count prints without decimals ("10") and a cut file
    // prints its fraction ("10.1960784313725"). When the file was read but held no named chart,
    // the reason is empty and the counts alone explain the failure.
    return QStringLiteral("Chart File : ") + path + crlf + why
         + QStringLiteral("Number of charts in file : ") + QString::number(r.chartsInFile, 'g', 15) + crlf
         + QStringLiteral("Number of charts read : ") + QString::number(r.chartsRead) + crlf
         + QStringLiteral("Number of Null charts : ") + QString::number(r.nullCharts) + crlf
         + QStringLiteral("There is a Chart portfolio error") + crlf
         + QStringLiteral("Please choose another sea area or chart.");
}

// Unlike parsePortfolio this neither checks nor blanks anything: values out of range reach the
// caller as stored, and the empty entries at the end stay, so they can be edited and written back.
std::optional<std::vector<PortfolioChart>> readPortfolioRecords(const QString& path, QString* error)
{
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("File not found");
        return std::nullopt;
    }
    RecordFile file(path, PortfolioChart::RecordLength);
    bool ok = false;
    const std::vector<QByteArray> records = file.readAll(&ok);
    if (!ok) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    std::vector<PortfolioChart> charts;
    for (const QByteArray& rec : records)
        charts.push_back(PortfolioChart::unpack(rec));
    return charts;
}

bool writePortfolioFile(const QString& path, const std::vector<PortfolioChart>& charts, QString* error)
{
    std::vector<QByteArray> records;
    records.reserve(charts.size());
    // List order becomes record order, so the entry at index i is written as record i + 1. Empty
    // entries are written too, which keeps the later ones in place.
    for (const PortfolioChart& c : charts)
        records.push_back(c.pack());
    RecordFile file(path, PortfolioChart::RecordLength);
    if (!file.writeAll(records)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool writePortfolioRecord(const QString& path, int index, const PortfolioChart& chart, QString* error)
{
    // Only that record's bytes change, in the file as it stands: every other byte of the file,
    // stray ones at its end included, is written back as it is.
    return changeHeldFile(
               path,
               [&](QByteArray& bytes, QString* why) {
                   const qint64 length = PortfolioChart::RecordLength;
                   const qint64 whole = wholeRecords(bytes.size(), PortfolioChart::RecordLength);
                   // An index one past the last record adds a record, provided the file ends on a
                   // record boundary. With 306 bytes, indexes 0 to 2 replace, 3 appends and 4 is
                   // refused. With 310 bytes, 3 is refused too: a record added after the 4 stray
                   // bytes would start off the 102-byte grid.
                   const bool append = index == whole && bytes.size() % length == 0;
                   if (index < 0 || (index >= whole && !append)) {
                       *why = QStringLiteral("No such chart in the portfolio file");
                       return false;
                   }
                   // Cut or padded to exactly 102 bytes, so that replacing a record cannot shift
                   // the ones after it.
                   const QByteArray record = chart.pack().left(length).leftJustified(length, '\0');
                   if (append)
                       bytes.append(record);
                   else
                       bytes.replace(index * length, length, record);
                   return true;
               },
               error)
        == HeldFileWrite::Written;
}

// The scale is written without a range check, so it must already lie within kPortfolioScale:
// parsePortfolio blanks an entry whose scale does not.
HeldFileWrite changePortfolioChartScale(const QString& path, const QString& number, float scale, QString* error)
{
    return changeHeldFile(
        path,
        [&](QByteArray& bytes, QString* why) {
            const qint64 length = PortfolioChart::RecordLength;
            // Searches from the end as findChartByNumber does, so that with a number held twice
            // both mean the same record. The bytes are searched afresh instead of taking an index,
            // since another program may have moved the chart.
            for (qint64 r = wholeRecords(bytes.size(), PortfolioChart::RecordLength) - 1; r >= 0; --r) {
                PortfolioChart c = PortfolioChart::unpack(bytes.mid(r * length, length));
                if (c.number() != number.trimmed())
                    continue;
                c.chartScale = scale;
                bytes.replace(r * length, length, c.pack().left(length).leftJustified(length, '\0'));
                return true;
            }
            *why = QStringLiteral("The portfolio file %1 no longer holds chart %2 (another program has changed it); "
                                  "nothing was written.")
                       .arg(QDir::toNativeSeparators(path), number.trimmed());
            return false;
        },
        error);
}

int findChartByNumber(const std::vector<PortfolioChart>& charts, const QString& number)
{
    const QString wanted = number.trimmed();
    // Entries blanked by parsePortfolio have an empty number, so without this test an empty number
    // would match one of them.
    if (wanted.isEmpty())
        return -1;
    // Runs backwards, so the first match met is the last entry with that number.
    for (int i = static_cast<int>(charts.size()) - 1; i >= 0; --i)
        if (charts[static_cast<size_t>(i)].number() == wanted)
            return i;
    return -1;
}

// ---- Calibration files -------------------------------------------------------------------

qint64 calibrationRecordCount(const QString& chtPath)
{
    QFileInfo info(chtPath);
    if (!info.isFile())
        return -1;
    return recordCountFor(info.size(), ChartCalibration::RecordLength);
}

std::optional<ChartCalibration> readCalibration(const QString& chtPath, int n, QString* error)
{
    QFile probe(chtPath);
    if (chtPath.isEmpty() || !QFileInfo(chtPath).isFile() || !probe.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("File not found: ") + QDir::toNativeSeparators(chtPath);
        return std::nullopt;
    }
    const QByteArray bytes = probe.readAll();
    // readAll returns the bytes it got even when reading breaks off, so the error is asked for
    // before they are parsed. Otherwise a failed read would look like a file that is too short.
    if (probe.error() != QFileDevice::NoError) {
        if (error)
            *error = probe.errorString();
        return std::nullopt;
    }
    return parseCalibration(bytes, chtPath, n, error);
}

// The tests narrow from the file to the record: a whole record at all, a record number from 1,
// that record present, then its values. A calibration is returned when all of them pass, so
// callers need no check of their own on ranges or order.
std::optional<ChartCalibration> parseCalibration(const QByteArray& bytes, const QString& path, int n, QString* error)
{
    const auto fail = [error](const QString& why) -> std::optional<ChartCalibration> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString where = QDir::toNativeSeparators(printableText(path, 200));
    // Whole records only: a part record the file ends in is no calibration, and is said in the
    // words every record reader uses.
    const QString cutEnd = recordSizeFault(bytes.size(), ChartCalibration::RecordLength);
    // The cut end is added to the messages about a record that is not there, where it may be the
    // cause. A file of 100 bytes gives record 1 without remark; asking for record 2 fails and
    // names the cut end.
    const QString cutLine = cutEnd.isEmpty() ? QString() : QStringLiteral("\r\n") + cutEnd;
    const qint64 whole = wholeRecords(bytes.size(), ChartCalibration::RecordLength);
    if (whole < 1)
        return fail(QStringLiteral("The calibration file holds no record: ") + where + cutLine);
    if (n < 1)
        return fail(QStringLiteral("Bad record number"));
    // Widened to 64 bits before the multiplication, so a large record number cannot overflow.
    // Record 2 starts at byte 64.
    const qint64 start = qint64(n - 1) * ChartCalibration::RecordLength;
    if (n > whole)
        return fail(QStringLiteral("The calibration file %1 has no record %2.").arg(where).arg(n) + cutLine);
    const QByteArray rec = bytes.mid(start, ChartCalibration::RecordLength);
    if (rec.size() < ChartCalibration::RecordLength)
        return fail(QStringLiteral("Record %1 of the calibration file %2 is incomplete (%3 of %4 bytes).")
                        .arg(n)
                        .arg(where)
                        .arg(rec.size())
                        .arg(ChartCalibration::RecordLength));
    const ChartCalibration c = ChartCalibration::unpack(rec);
    const QStringList faults = calibrationFaults(c);
    if (!faults.isEmpty())
        return fail(QStringLiteral("Record %1 of the calibration file %2 cannot be used: %3.")
                        .arg(n)
                        .arg(where, faults.join(QStringLiteral("; "))));
    return c;
}

// Lets a caller learn of a part record at the end even when record 1 reads well, as
// parseCalibration says nothing of it then.
QString calibrationFileFault(const QString& chtPath)
{
    const QFileInfo info(chtPath);
    if (chtPath.isEmpty() || !info.isFile())
        return {};
    return recordSizeFault(info.size(), ChartCalibration::RecordLength);
}

HeldFileWrite changeCalibrationRecords(const QString& chtPath, const std::optional<ChartCalibration>& asRead,
                                       const ChartCalibration& edited, QString* error)
{
    return changeHeldFile(
        chtPath,
        [&](QByteArray& bytes, QString*) {
            const int length = ChartCalibration::RecordLength;
            // The whole edited record is what gets written when there is no asRead, or when the
            // file no longer holds a full record to lay the changes over.
            QByteArray record = edited.pack();
            // Field by field (every field is four bytes): what the user changed over what the
            // file holds now.
            if (asRead && bytes.size() >= length)
                record = changedFieldsOver(bytes.left(length), asRead->pack(), edited.pack(), fourByteFields(length));
            // Both records get the same bytes, so the calibration kept for restoring becomes this
            // one too. A file of 64 bytes grows to 128; of a file of 200 bytes, the 72 from byte
            // 128 on are kept.
            const QByteArray rest = bytes.size() > 2 * length ? bytes.mid(2 * length) : QByteArray();
            bytes = record + record + rest;
            return true;
        },
        error);
}

HeldFileWrite changeCalibrationRecord1(const QString& chtPath, const std::optional<ChartCalibration>& asRead,
                                       const ChartCalibration& edited,
                                       QString* error, ChartCalibration* written)
{
    return changeHeldFile(
        chtPath,
        [&](QByteArray& bytes, QString* why) {
            const int length = ChartCalibration::RecordLength;
            // Unlike changeCalibrationRecords, a file without a full record is refused here, as
            // there is no record 1 to change or to keep for restoring.
            if (bytes.size() < length) {
                *why = QStringLiteral("The calibration file holds no record: ") + QDir::toNativeSeparators(chtPath);
                return false;
            }
            // The first save keeps the calibration as it was in record 2, for restoring.
            if (bytes.size() == length)
                bytes.append(bytes.left(length));
            // Changes are laid only over a record 1 that passes every check. Over a damaged one, a
            // bad value in a field the user left alone would stay in the file, so the edited
            // record goes in whole.
            const bool usable = parseCalibration(bytes, chtPath, 1).has_value();
            const QByteArray record = asRead && usable
                ? changedFieldsOver(bytes.left(length), asRead->pack(), edited.pack(), fourByteFields(length))
                : edited.pack();
            bytes.replace(0, length, record);
            // Filled in before changeHeldFile has finished, so the value counts only when the
            // result is HeldFileWrite::Written. It can differ from edited, as it holds the other
            // program's changes too.
            if (written)
                *written = ChartCalibration::unpack(record);
            return true;
        },
        error);
}

// Replaces the records without reading the file first, so changes made by another program are not
// merged as they are in the two functions above.
bool writeCalibrationFile(const QString& chtPath, const std::vector<ChartCalibration>& records, QString* error)
{
    std::vector<QByteArray> raw;
    for (const ChartCalibration& c : records)
        raw.push_back(c.pack());
    RecordFile file(chtPath, ChartCalibration::RecordLength);
    if (!file.writeAll(raw)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// ---- Chart list (CSV) ----------------------------------------------------------------------

namespace {

QString num(float v)
{
    return numtext::singleFileText(v);
}

} // namespace

// Every line must have the 17 fields of the header, in its order. Columns without a value are
// written as empty fields, since leaving one out would move all the later ones to the left.
QByteArray chartListCsv(const std::vector<ChartListLine>& lines)
{
    QString out = QStringLiteral(
        "iD,chartName,chartNumber,chartScale,Rank,tSArea,issueDate,upperLat,upperPixels,lowerLat,"
        "lowerPixels,leftLon,leftPixels,rightLon,rightPixels,checked,audited\r\n");
    for (const ChartListLine& l : lines) {
        QStringList f;
        f << QString::number(l.id) << csvField(l.chartName) << csvField(l.chartNumber);
        if (l.calibrated)
            f << num(l.chartScale);
        else
            f << QString();
        // The empty field is the Rank column, for which ChartListLine holds no value.
        f << QString() << csvField(l.area);
        if (l.calibrated) {
            f << num(l.issueDate) << num(l.upperLat) << num(l.upperPixels) << num(l.lowerLat)
              << num(l.lowerPixels) << num(l.leftLon) << num(l.leftPixels) << num(l.rightLon)
              << num(l.rightPixels);
        } else {
            // Nine empty fields stand for issueDate to rightPixels; the number must match the
            // calibrated branch above.
            for (int i = 0; i < 9; ++i)
                f << QString();
        }
        // The checked and audited columns are "No" for every chart.
        f << QStringLiteral("No") << QStringLiteral("No");
        out += f.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

QString chartListPath(const QString& appFolder, const QString& area)
{
    const QString name = area.trimmed();
    // An area name that is no bare file name gives an empty path, so test the result before
    // writing to it.
    if (!isBareFileName(name))
        return {};
    return joinPath(joinPath(appFolder, QStringLiteral("CSV Output")), name + QStringLiteral(".csv"));
}

} // namespace corvane
