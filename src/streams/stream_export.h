#pragma once
// The tidal stream of every diamond, hour by hour over 34 days from the working day, as east
// and north components in two small text files per diamond ("<label>-X.txt", "<label>-Y.txt")
// in <Documents>/CorvaneVexa/TidalComponents. Each file is a series of 28-byte lines: a header
// line with the diamond's position when the file is new, then one line per hour
// "dd/mm/yyyy,hh:mm:00,<value>" with the component in knots. Files are added to, never emptied.

#include "streams/stream_results.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace corvane {

constexpr int kComponentLineLength = 28;
constexpr int kComponentExportDays = 34;

// Texts of a position as the header line holds them: the first 9 characters of the number's
// general text (15 significant digits), 10 when it is negative.
QString componentPositionText(double degrees);
// Component in knots: "0.0000" (always "." as the decimal separator) cut to 6 characters.
QString componentValueText(double knots);
// The 28-byte lines (blank padded, CR LF at the end).
QByteArray componentHeaderLine(const QString& latText, const QString& lonText);
QByteArray componentDataLine(const QString& dateText, const QString& timeText, const QString& valueText);

// Adds one data line to folder/fileName, preceded by the header line when the file is empty.
// On failure returns false with the message the user sees ("Error saving stream to text ",
// CR LF, the error number, ", " and its description).
bool SaveStreamComponentText(const QString& folder, const QString& fileName, const QString& latText,
                             const QString& lonText, const QString& dateText, const QString& timeText,
                             const QString& valueText, QString* message = nullptr);

// One hour of the export: for each of the n first entries of `results` that holds a stream,
// its east (rate x sin direction) and north (rate x cos direction) components. Stops at the
// first failure (false, message set).
bool writeComponentHour(const QString& folder, const std::vector<StreamResult>& results, int n,
                        const QString& dateText, const QString& timeText, QString* message = nullptr);

// The folder the export writes into: <Documents>/CorvaneVexa/TidalComponents.
QString TidalComponentsFolder();

// "Streams to CSV": the whole export from 00:00 of the working day. Steps the program clock
// (UserTimeSet -1) through 34 x 24 hours, the date following the calendar across the year's
// end, recomputing the reference port tides each day and the stream table each hour. `caption`
// (may be empty) gets "dd/mm/yyyy, hh:mm:00" for each hour written, `redraw` (may be empty) is
// called after each hour. Done or failed, it puts the working time, UserTimeSet and the
// reference ports' tides back as the user set them (WorkingTimeHold) and calls `restored` (may
// be empty: the caller shows the working time again); then "End of routine", or after a
// failure its message (the lines written stay). Returns true when the whole period was written.
bool ExportStreamComponents(const std::function<void(const QString&)>& caption = {},
                            const std::function<void()>& redraw = {},
                            const std::function<void()>& restored = {});

} // namespace corvane
