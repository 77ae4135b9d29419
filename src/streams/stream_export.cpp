/*
 * Writes each diamond's stream, hour by hour, to two text files of fixed-length lines, one for the
 * east and one for the north component. ExportStreamComponents holds the user's working time and
 * runs the loop over days and hours. For each hour the loop sets the program clock, fills the port
 * summaries and has StreamResults worked out from them, in that order, since each step reads what
 * the one before left in the program-wide tables. writeComponentHour then splits each valid entry
 * into components, and SaveStreamComponentText places each line by counting the whole lines
 * already in the file.
 */
#include "streams/stream_export.h"

#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "foundation/program_clock.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/number_text.h"
#include "streams/diamonds.h"
#include "streams/stream_service.h"
#include "tides/reference_ports.h"

#include <QDate>
#include <QFile>

#include <cmath>

namespace corvane {

namespace {

// Cuts or pads to exactly `size` characters, and Latin-1 gives one byte for each, so the line
// lengths hold whatever text comes in.
QByteArray latin1Field(const QString& text, int size)
{
    return text.left(size).leftJustified(size, QLatin1Char(' ')).toLatin1();
}

QString hhmm(int hour)
{
    return QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
}

} // namespace

// The minus sign gets a place of its own, so both signs keep the same digits: 50.123456789 gives
// "50.123456" and -50.123456789 gives "-50.123456".
QString componentPositionText(double degrees)
{
    const QString t = QString::number(degrees, 'g', 15);
    return t.left(degrees < 0 ? 10 : 9);
}

QString componentValueText(double knots)
{
    // The cut drops digits without rounding: "1.2345" fits whole, "-1.2345" becomes "-1.234".
    return numtext::formatFileText(knots, QStringLiteral("0.0000")).left(6);
}

QByteArray componentHeaderLine(const QString& latText, const QString& lonText)
{
    // 10 + 1 + 10 + 5 blanks + CR LF = 28 bytes, the same as a data line, so the header counts as
    // one record when the file size is divided.
    QByteArray line = latin1Field(latText, 10) + ',' + latin1Field(lonText, 10) + QByteArray(5, ' ') + "\r\n";
    return line;
}

QByteArray componentDataLine(const QString& dateText, const QString& timeText, const QString& valueText)
{
    // 10 + 1 + 8 + 1 + 6 + CR LF = 28 bytes, which must stay equal to kComponentLineLength.
    return latin1Field(dateText, 10) + ',' + latin1Field(timeText, 8) + ',' + latin1Field(valueText, 6) + "\r\n";
}

bool SaveStreamComponentText(const QString& folder, const QString& fileName, const QString& latText,
                             const QString& lonText, const QString& dateText, const QString& timeText,
                             const QString& valueText, QString* message)
{
    const QString path = resolveInside(folder, fileName);
    // The "?" only gives the QFile some name; with an empty path the function returns before
    // opening it.
    QFile f(path.isEmpty() ? joinPath(folder, QStringLiteral("?")) : path);
    auto fail = [&](int number, const QString& why) {
        if (message)
            *message = QStringLiteral("Error saving stream to text \r\n%1, %2").arg(number).arg(why);
        return false;
    };
    if (path.isEmpty())
        return fail(52, QStringLiteral("Bad file name or number"));
    // ReadWrite creates a missing file and, unlike WriteOnly, keeps what an existing one holds.
    if (!f.open(QIODevice::ReadWrite))
        return fail(f.error() == QFileDevice::OpenError ? 76 : 75, f.errorString());
    // Lines are fixed 28-byte records: the next one goes after the last whole line.
    const qint64 n = f.size() / kComponentLineLength;
    QByteArray out;
    // A file of less than one line also gives n = 0 and is started again from byte 0 with a
    // header. With 70 bytes n is 2, so the new line goes to byte 56, over the 14 bytes of the
    // unfinished one.
    if (n == 0)
        out = componentHeaderLine(latText, lonText);
    out += componentDataLine(dateText, timeText, valueText);
    // The flush brings a write error out here, while it can still be reported, and not at the
    // close.
    if (!f.seek(n * kComponentLineLength) || f.write(out) != out.size() || !f.flush())
        return fail(61, f.errorString());
    f.close();
    fileWritten(path);
    return true;
}

bool writeComponentHour(const QString& folder, const std::vector<StreamResult>& results, int n,
                        const QString& dateText, const QString& timeText, QString* message)
{
    // Element 0 is unused and n may exceed the table, so the last index is limited; an empty table
    // gives -1 and the loop does not run.
    const int last = std::min<int>(n, static_cast<int>(results.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const StreamResult& e = results[static_cast<size_t>(i)];
        // Labels are blank padded, and the trimmed text becomes the start of the file name.
        const QString label = e.Label.trimmed();
        if (!e.Valid || label.size() <= 2)
            continue;
        // Directions run clockwise from north, so the sine gives east and the cosine north: 2
        // knots towards 30 degrees is about 1.0 east and 1.73 north.
        const double radians = DegreesToRadians(e.Direction);
        const QString east = componentValueText(e.Rate * std::sin(radians));
        const QString north = componentValueText(e.Rate * std::cos(radians));
        const QString latText = componentPositionText(e.Lat);
        const QString lonText = componentPositionText(e.Lon);
        if (!SaveStreamComponentText(folder, label + QStringLiteral("-X.txt"), latText, lonText, dateText, timeText,
                                     east, message))
            return false;
        if (!SaveStreamComponentText(folder, label + QStringLiteral("-Y.txt"), latText, lonText, dateText, timeText,
                                     north, message))
            return false;
    }
    return true;
}

QString TidalComponentsFolder()
{
    return joinPath(joinPath(documentsFolder(), QStringLiteral("CorvaneVexa")), QStringLiteral("TidalComponents"));
}

namespace {

// Every hour of the export's days, from 00:00 of the working day: the working time taken to
// the hour, the tides and streams made for it, its components written. False, with the
// message, when a file could not be written; the lines already written stay.
bool exportComponentHours(const QString& folder, const std::function<void(const QString&)>& caption,
                          const std::function<void()>& redraw, QString* message)
{
    UserTimeSet = -1;
    QDate date = WorkingDate();
    // The loop steps by calendar from this date, and adding days to an invalid QDate leaves it
    // invalid.
    if (!date.isValid())
        date = ComputerClockNow().date();
    SetProgramDate(static_cast<int16_t>(date.dayOfYear()), static_cast<int16_t>(date.year()), 0.0f);
    // The stream files as they stand, once for every hour of the export.
    LookAtStreamFiles();

    for (int dayCount = 0; dayCount < kComponentExportDays; ++dayCount) {
        const QString dateText = date.toString(QStringLiteral("dd/MM/yyyy"));
        // Mostly of use on the first day, as the end of each pass already makes the tides of the
        // following day.
        if (!refPortTidesAreFor(ProgramDayOfYear, ProgramYear))
            InitialiseTides(ProgramDayOfYear, ProgramYear);
        for (int hour = 0; hour < 24; ++hour) {
            ProgramHours = static_cast<float>(hour);
            // CalculateTidalStreams reads the summaries as they stand, so they must be filled for
            // this hour first.
            FillPortTideSummaries(-1, ProgramHours);
            int16_t n = 0;
            CalculateTidalStreams(n);
            const QString timeText = hhmm(hour) + QStringLiteral(":00");
            if (caption)
                caption(dateText + QStringLiteral(", ") + timeText);
            if (!writeComponentHour(folder, StreamResults, n, dateText, timeText, message))
                return false;
            if (redraw)
                redraw();
        }
        // The next day, across the year's end by the calendar.
        date = date.addDays(1);
        // This also runs after the last day, leaving the clock and tides one day past the export;
        // the caller puts them back.
        SetProgramDate(static_cast<int16_t>(date.dayOfYear()), static_cast<int16_t>(date.year()), 0.0f);
        SelectedDayText.Day = QString::number(date.day());
        InitialiseTides(ProgramDayOfYear, ProgramYear);
        FillPortTideSummaries(-1, ProgramHours);
    }
    return true;
}

} // namespace

bool ExportStreamComponents(const std::function<void(const QString&)>& caption, const std::function<void()>& redraw,
                            const std::function<void()>& restored)
{
    const QString folder = TidalComponentsFolder();
    QString message;
    bool written = false;
    {
        // The export steps the working time through its hours; done or failed, the working
        // time the user set is put back.
        const WorkingTimeHold hold;
        written = exportComponentHours(folder, caption, redraw, &message);
    }
    // The tides made for the working time again, and the main window showing it.
    if (!refPortTidesAreFor(ProgramDayOfYear, ProgramYear))
        InitialiseTides(ProgramDayOfYear, ProgramYear);
    // Must come after the hold's block has ended, so that UserTimeSet and ProgramHours are the
    // user's again.
    FillPortTideSummaries(UserTimeSet, ProgramHours);
    if (restored)
        restored();
    // The message waits until the user's time is restored and shown, after a failure too.
    if (!written) {
        ShowMessage(message);
        return false;
    }
    ShowMessage(QStringLiteral("End of routine"), QStringLiteral("Corvane"));
    return true;
}

} // namespace corvane
