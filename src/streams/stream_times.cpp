/*
 * Works out one diamond's stream over a day as a table of ten-minute rows and builds texts, graph
 * figures and an export from it. FillDayStreamTable has to run first, as the slack, flood,
 * threshold, graph and CSV functions only read its rows and leave out or mark those that are not
 * Known. Filling moves the program's port tides through the day, so a caller that needs them at
 * another moment must set them again. The calendar layout and the port ranges do not use the
 * table.
 */
#include "streams/stream_times.h"

#include "platform/csv_text.h"
#include "platform/number_text.h"
#include "streams/diamonds.h"
#include "streams/stream_service.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

const QString kSixBlanks = QStringLiteral("      ");

// Here i is the first of the three rows compared, so the line describes the middle one: i = 37
// gives row 38, 370 minutes, "06:10".
QString extremeLine(const DayStreamRows& rows, int i)
{
    // The extreme is row i + 1: its own time and its own rate.
    return minutesToHHMM(dayStreamRowMinutes(i + 1)) + kSixBlanks
        + numtext::formatLocale(rows[i + 1].Rate, QStringLiteral("0.0")) + QStringLiteral("kn.");
}

} // namespace

void FillDayStreamTable(const DiamondRecord& diamond, int16_t dayOfYear, int16_t year, DayStreamRows& rows)
{
    const float step = 1.0f / 6.0f;
    const float last = 24.0f - step;
    // The stream files as they stand, once for the day's table.
    LookAtStreamFiles();
    int k = 0;
    // k is raised before it is used, so the test k < 144 lets it reach 144, the array's last
    // index, and no further, however the added steps round. Row times shown elsewhere come from k
    // in whole minutes, not from t, so rounding in t never reaches a text.
    for (float t = 0.0f; t <= last && k < 144; t += step) {
        ++k;
        float rate = 0, dir = 0;
        int16_t slot = 0;
        QString label;
        const bool known = CalcDaysStream(diamond, t, dayOfYear, year, rate, dir, slot, label);
        rows[k].Rate = rate;
        rows[k].Dir = dir;
        rows[k].Slot = slot;
        // A failed look-up leaves rate 0, the same figure as real slack water; only this flag
        // tells the two apart.
        rows[k].Known = known;
    }
}

bool dayStreamKnown(const DayStreamRows& rows)
{
    // Row 0 must be skipped: the fill never writes it and Known defaults to true, so counting it
    // would make a day without tides look known.
    return std::any_of(rows.begin() + 1, rows.end(), [](const DayStreamRow& r) { return r.Known; });
}

namespace {
// A default record (every slot empty) stands for "no diamond named": the port's reason.
bool noRates(const DiamondRecord& d)
{
    return holdsNoStream(d) && !d.sameData(DiamondRecord{});
}
} // namespace

QStringList streamNotAvailableLines(const DiamondRecord& diamond)
{
    // Two short lines, each whole in the day list at the window's width.
    if (noRates(diamond))
        return {QStringLiteral("Stream not available:"), QStringLiteral("no rates in this diamond")};
    return {QStringLiteral("Stream not available:"), QStringLiteral("no tides for the reference port")};
}

QString streamNotAvailableText(const DiamondRecord& diamond)
{
    if (noRates(diamond))
        return QStringLiteral("Tidal Stream not available: no rates in this diamond");
    return QStringLiteral("Tidal Stream not available: no tides for the reference port");
}

// Expects a count that is not negative. Hours do not wrap at midnight: 370 gives "06:10" and 1440
// gives "24:00".
QString minutesToHHMM(int minutes)
{
    const int h = minutes / 60;
    const int m = minutes % 60;
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

// Rates 1.2, 0.4, 0.4, 0.9 give one line, at the first 0.4, when not strict: the next window
// starts level, so a > b fails. With strict they give none. A lowest rate in row 1 or 144 gives no
// line, having a neighbour on one side only.
QStringList slackWaterLines(const DayStreamRows& rows, bool strict)
{
    QStringList out;
    for (int i = 1; i <= 142; ++i) {
        // Rows without a stream hold rate 0 and would otherwise pass for a minimum.
        if (!rows[i].Known || !rows[i + 1].Known || !rows[i + 2].Known)
            continue;
        const float a = rows[i].Rate, b = rows[i + 1].Rate, c = rows[i + 2].Rate;
        const bool rises = strict ? b < c : b <= c;
        if (a > b && rises)
            out << extremeLine(rows, i);
    }
    return out;
}

QStringList maxFloodLines(const DayStreamRows& rows, bool strict)
{
    QStringList out;
    for (int i = 1; i <= 142; ++i) {
        // The 0 of a row without a stream would make the known row beside it look like a peak.
        if (!rows[i].Known || !rows[i + 1].Known || !rows[i + 2].Known)
            continue;
        const float a = rows[i].Rate, b = rows[i + 1].Rate, c = rows[i + 2].Rate;
        const bool falls = strict ? b > c : b >= c;
        if (a < b && falls)
            out << extremeLine(rows, i);
    }
    return out;
}

// The number u decides the crossings; thresholdText is only printed. With u = 0.5, the rates 0.4,
// 0.5, 0.6 give one "Above" line, at the row holding 0.5: the next pair starts on the threshold,
// not below it.
QStringList thresholdLines(const DayStreamRows& rows, double u, const QString& thresholdText)
{
    QStringList out;
    for (int i = 1; i <= 142; ++i) {
        if (!rows[i].Known || !rows[i + 1].Known)
            continue;
        const double a = rows[i].Rate, b = rows[i + 1].Rate;
        const QString at = minutesToHHMM(dayStreamRowMinutes(i + 1));
        if (a < u && b >= u)
            out << QStringLiteral("Above  ") + thresholdText + QStringLiteral("kn at ") + at;
        if (a > u && b <= u)
            out << QStringLiteral("Below   ") + thresholdText + QStringLiteral("kn at ") + at;
    }
    return out;
}

QString slotLabel(int s)
{
    // Slot 7 is high water: s = 5 gives "-2" and s = 7 gives "+0". A negative number brings its
    // own sign.
    const int h = s - 7;
    return h < 0 ? QString::number(h) : QStringLiteral("+") + QString::number(h);
}

// The data window also measures its list width with a row made here, so a change of layout carries
// into that width.
QString diamondSlotRow(int s, float dir, float spRate, float npRate, bool leadingTab)
{
    const QChar tab(QLatin1Char('\t'));
    QString row = leadingTab ? QString(tab) : QString();
    row += slotLabel(s) + tab + numtext::formatLocale(dir, QStringLiteral("000")) + tab
        + numtext::formatLocale(spRate, QStringLiteral("  0.0")) + tab + numtext::formatLocale(npRate, QStringLiteral("  0.0"));
    return row;
}

int graphTopRate(const DayStreamRows& rows)
{
    // Without this return the search would end at its start value and give -98.
    if (!dayStreamKnown(rows))
        return 1;
    float top = -99.0f;
    for (int i = 1; i <= 144; ++i)
        if (rows[i].Known && rows[i].Rate > top)
            top = rows[i].Rate;
    // Adding 1 after rounding leaves at least half a knot above the largest rate: 1.4 gives 2, 2.5
    // gives 3 and 3.5 gives 5.
    return static_cast<int>(numtext::roundHalfEven(top)) + 1;
}

QString graphTimeText(double x)
{
    const double s = numtext::roundHalfEven(600.0 * x);
    int h = static_cast<int>(std::floor(s / 3600.0));
    double m = (s - 3600.0 * h) / 60.0;
    // Beyond 59 minutes the time goes to the next full hour, so the minutes are never rounded to
    // "60": x = 41.95 is 25170 s, 6 h and 59.5 min, shown as "07:00".
    if (m > 59.0) {
        h += 1;
        m = 0.0;
    }
    return numtext::formatLocale(h, QStringLiteral("00")) + QLatin1Char(':') + numtext::formatLocale(m, QStringLiteral("00"));
}

int graphRowAt(double x)
{
    const int r = static_cast<int>(numtext::roundHalfEven(x)) + 1;
    // The right edge, x = 144, would give row 145, one past the table.
    return std::clamp(r, 1, 144);
}

QString streamRateReadout(const DayStreamRows& rows, double x)
{
    // The time follows x itself while the rate and direction are those of the nearest row: x =
    // 38.4 reads "06:24" with the figures of row 39, 06:20.
    const DayStreamRow& row = rows[graphRowAt(x)];
    if (!row.Known)
        return QStringLiteral("Time: ") + graphTimeText(x) + QStringLiteral("     Rate: n/a    Dir: n/a");
    return QStringLiteral("Time: ") + graphTimeText(x) + QStringLiteral("     Rate: ")
        + numtext::formatLocale(row.Rate, QStringLiteral("0.0")) + QStringLiteral("Kn.    Dir: ")
        + numtext::formatLocale(row.Dir, QStringLiteral("000")) + QStringLiteral(" \u00B0T");
}

QByteArray streamRateCsv(const DayStreamRows& rows, const QString& dayLine, double lat, double lon)
{
    QString text = QStringLiteral("Time,Rate kn.,Dir.\u00B0T,,Decimal Time,Rate m/s,") + csvField(dayLine) + QLatin1Char(',')
        + numtext::formatFileText(lat, QStringLiteral("0.000000")) + QLatin1Char(',') + numtext::formatFileText(lon, QStringLiteral("0.000000"))
        + QStringLiteral("\r\n");
    for (int b = 1; b <= 144; ++b) {
        const int minutes = dayStreamRowMinutes(b);
        const double decimalTime = minutes / 60.0;
        const DayStreamRow& row = rows[b];
        if (!row.Known) {
            // The four commas keep the decimal time in its fifth column: row 38 becomes
            // "06:10,,,,6.167,".
            text += minutesToHHMM(minutes) + QStringLiteral(",,,,") + numtext::formatFileText(decimalTime, QStringLiteral("0.000"))
                + QStringLiteral(",\r\n");
            continue;
        }
        // The last field turns knots into metres per second: 1.4 kn is written as 0.720.
        text += minutesToHHMM(minutes) + QLatin1Char(',') + numtext::formatFileText(row.Rate, QStringLiteral("0.000")) + QLatin1Char(',')
            + numtext::formatFileText(row.Dir, QStringLiteral("000")) + QStringLiteral(",,") + numtext::formatFileText(decimalTime, QStringLiteral("0.000"))
            + QLatin1Char(',') + numtext::formatFileText(static_cast<double>(row.Rate) * 0.514444, QStringLiteral("0.000"))
            + QStringLiteral("\r\n");
    }
    return text.toLatin1();
}

std::vector<GraphTimeLabel> graphTimeLabels()
{
    std::vector<GraphTimeLabel> out;
    // An hour is six units of ten minutes on the axis.
    for (int h = 0; h <= 21; h += 3)
        out.push_back({h * 6.0, minutesToHHMM(h * 60)});
    return out;
}

void decodeDayPrintPos(double textHeight, double scaleHeight, const QString& line, int16_t& printColumn,
                       int16_t& column, float& position)
{
    if (printColumn == 0)
        printColumn = 1;
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const QLocale locale;
    for (int d = 0; d < 7; ++d) {
        // The day lines carry the weekday in the user's language, cut to three letters
        // ("Mit" for Mittwoch); English names are always understood too.
        const QString own = locale.dayName(d + 1, QLocale::LongFormat).left(3);
        // The user's own weekday is looked for only straight after "(", where the day lines put
        // it, so a month beginning with the same letters (French "mars" and "mardi") is not taken
        // for a day.
        if (line.contains(QLatin1String(days[d]), Qt::CaseSensitive)
            || (!own.isEmpty() && line.contains(QLatin1Char('(') + own))) {
            dayPrintPos(textHeight, scaleHeight, d + 1, printColumn, column, position);
            return;
        }
    }
}

void dayPrintPos(double textHeight, double scaleHeight, int weekday, int16_t& printColumn, int16_t& column,
                 float& position)
{
    if (printColumn == 0)
        printColumn = 1;
    if (weekday < 1 || weekday > 7)
        return;
    // Monday's block 11 text lines below the top, each following day 11 lines lower.
    position = static_cast<float>(textHeight / scaleHeight * (11 * weekday));
    // The column is taken before Sunday raises the counter, so Sunday stays in its own week. Day
    // lines must come in date order: a month starting on Saturday has Saturday and Sunday in
    // column 1 and Monday in column 2.
    column = printColumn;
    if (weekday == 7)
        ++printColumn; // the next day line starts the next week column
}

void StandardPortRanges(const QString& name, float& springRange, float& neapRange)
{
    struct PortRange {
        const char* name;
        float spring, neap;
    };
    static const PortRange table[] = {
        {"FALMOUTH", 4.6f, 2.2f},     {"PLYMOUTH (DEVONPORT)", 4.7f, 2.2f}, {"DARTMOUTH", 4.3f, 1.8f},
        {"TORQUAY", 4.1f, 1.7f},      {"PORTLAND", 2.0f, 0.6f},             {"POOLE", 1.6f, 0.5f},
        {"COWES", 3.4f, 1.7f},        {"SOUTHAMPTON", 4.0f, 1.9f},          {"PORTSMOUTH", 3.9f, 1.9f},
        {"CHICHESTER", 4.0f, 2.1f},   {"SHOREHAM", 5.7f, 2.9f},             {"DOVER", 6.0f, 3.2f},
        {"MARGATE", 4.3f, 2.5f},      {"SHEERNESS", 5.2f, 3.2f},            {"TILBURY", 5.9f, 4.0f},
        {"LONDON BRIDGE", 6.6f, 4.6f}, {"WALTON", 3.8f, 2.3f},              {"HARWICH", 3.6f, 2.3f},
        {"FELIX", 3.4f, 2.1f},        {"LOWESTOFT", 1.9f, 1.1f},            {"SPURN HEAD", 5.7f, 2.8f},
        {"IMMINGHAM", 6.4f, 3.2f},    {"TEES", 4.6f, 2.3f},                 {"TYNE", 4.3f, 2.1f},
        {"LEITH", 4.8f, 2.4f},        {"ROSYTH", 4.8f, 2.4f},               {"ABERDEEN", 3.7f, 1.8f},
        {"INVERGORDON", 3.7f, 1.8f},  {"WICK", 2.8f, 1.4f},                 {"LERWICK", 1.6f, 0.8f},
        {"SULLOM VOE", 1.9f, 0.9f},   {"STORNOWAY", 4.7f, 1.7f},            {"ULLAPOOL", 4.5f, 1.8f},
        {"OBAN", 3.3f, 1.1f},         {"GREENOCK", 3.1f, 1.8f},             {"BARROW", 8.2f, 4.1f},
        {"LIVERPOOL", 8.4f, 4.5f},    {"HOLYHEAD", 4.9f, 2.4f},             {"MILFORD", 6.3f, 2.7f},
        {"SWANSEA", 8.5f, 4.1f},      {"BRISTOL", 12.2f, 6.0f},             {"AVON", 12.2f, 6.0f},
        {"DUBLIN", 3.4f, 1.9f},       {"BELFAST", 3.1f, 1.9f},              {"LARNE", 2.4f, 1.7f},
        {"FOYLE", 2.2f, 1.0f},        {"GALWAY", 4.5f, 1.9f},               {"TARBERT", 4.5f, 2.1f},
        {"COBH", 3.7f, 1.9f},
    };
    for (const PortRange& p : table) {
        // The whole name must match, capitals included: "DOVER" sets 6.0 and 3.2, "Dover" changes
        // nothing.
        if (name == QLatin1String(p.name)) {
            springRange = p.spring;
            neapRange = p.neap;
            return;
        }
    }
}

} // namespace corvane
