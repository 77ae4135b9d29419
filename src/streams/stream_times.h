#pragma once
// The stream at one diamond over a day at ten-minute steps, and the texts built from it:
// slack water, maximum flood and threshold crossing lines, the stream-rate graph's scale and
// readout, the comma-separated export of the day, the printed calendar's layout and the
// standard ports' ranges. A row without a stream (its reference port has no tides) is marked
// so, and every text says "not available" for it rather than showing it as slack water.

#include "streams/diamond_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

struct DayStreamRow {
    float Rate = 0.0f;   // knots
    float Dir = 0.0f;    // degrees true, the way the stream sets
    int16_t Slot = 0;    // hour slot from high water that applied
    bool Known = true;   // false: no stream could be worked out for this row (rate and dir 0)
};

// Rows 0..144; row k (1..144) holds the stream at (k - 1) x 10 minutes after midnight.
using DayStreamRows = std::array<DayStreamRow, 145>;

// Minutes after midnight of row k (1..144).
inline int dayStreamRowMinutes(int k) { return (k - 1) * 10; }

// The diamond's stream every ten minutes of day `dayOfYear` of `year` (rows 1..144): the time
// counter runs in single precision from 0 by 1/6 while it is at most 24 - 1/6. Works through
// the stream service (the reference port tides of that day). Row 0 is left as it was.
void FillDayStreamTable(const DiamondRecord& diamond, int16_t dayOfYear, int16_t year, DayStreamRows& rows);
// True when at least one of rows 1..144 holds a stream.
bool dayStreamKnown(const DayStreamRows& rows);
// The lines the day lists show in place of stream times when the day has no stream, with the
// reason: the diamond holds no rates (holdsNoStream), else its reference port has no tides.
QStringList streamNotAvailableLines(const DiamondRecord& diamond = {});
// The same said in one line, where a window has no stream of the diamond to show.
QString streamNotAvailableText(const DiamondRecord& diamond = {});

// "HH:MM" of a whole number of minutes after midnight.
QString minutesToHHMM(int minutes);

// Slack water lines: a minimum of the rate at row i+1 between rows i and i+2. The line gives
// the time and the rate of the minimum itself. `strict` (the monthly report) also asks the
// rate to rise strictly after it, so a flat bottom of two equal rows gives no line. Rows
// without a stream take part in no line.
QStringList slackWaterLines(const DayStreamRows& rows, bool strict);
// Maximum flood lines, the mirror of slackWaterLines.
QStringList maxFloodLines(const DayStreamRows& rows, bool strict);
// Crossings of a threshold rate: "Above  0.6kn at 06:10" when the rate rises to or through it,
// "Below   0.6kn at 09:20" when it falls to or through it; the time is the row after the crossing.
// `thresholdText` is shown as typed.
QStringList thresholdLines(const DayStreamRows& rows, double threshold, const QString& thresholdText);

// One hour slot row of the diamond table, s = 1..13: "\t-2\t007\t  1.2\t  0.0" (with the
// leading tab when `leadingTab`).
QString diamondSlotRow(int s, float dir, float spRate, float npRate, bool leadingTab);
// The slot label of hour slot s: "-6".."-1", "+0".."+6".
QString slotLabel(int s);

// Rate at the top of the stream-rate graph: the day's largest rate rounded half-even, plus 1
// (1 for a day without any stream).
int graphTopRate(const DayStreamRows& rows);
// Time text of a graph position x (0..144, one unit ten minutes): "HH:MM", 144 -> "24:00".
QString graphTimeText(double x);
// Row shown at graph position x: row 1 is at x = 0, row 144 at x = 143.
int graphRowAt(double x);
// "Time: 06:30     Rate: 1.4Kn.    Dir: 045 °T" for graph position x;
// "Time: 06:30     Rate: n/a    Dir: n/a" where the row has no stream.
QString streamRateReadout(const DayStreamRows& rows, double x);

// The export text: header and 144 lines, each ending in CR LF, Latin-1 (one byte for the
// degree sign), "." for decimals whatever the locale. Row i is written at (i - 1) x 10 minutes;
// a row without a stream keeps its times and leaves its rate and direction fields empty.
QByteArray streamRateCsv(const DayStreamRows& rows, const QString& dayLine, double lat, double lon);

// Week column and row position of a day line in the printed calendar report. `printColumn`
// is the running week counter (0 before the first day line); a line without a weekday
// abbreviation leaves `column` and `position` as they were.
void decodeDayPrintPos(double textHeight, double scaleHeight, const QString& line, int16_t& printColumn,
                       int16_t& column, float& position);

// The time labels of the stream-rate graph's time axis, every three hours: "00:00" at x = 0 (the
// graph's left edge), "03:00" at x = 18 (three hours in ten-minute units) to "21:00" at x = 126.
struct GraphTimeLabel {
    double x;
    QString text;
};
std::vector<GraphTimeLabel> graphTimeLabels();

// The same for a day line of a known weekday (1 Monday .. 7 Sunday); any other number is a line
// without a weekday.
void dayPrintPos(double textHeight, double scaleHeight, int weekday, int16_t& printColumn, int16_t& column,
                 float& position);

// Spring and neap ranges of a standard port by its exact name; unknown names leave both as given.
void StandardPortRanges(const QString& name, float& springRange, float& neapRange);

} // namespace corvane
