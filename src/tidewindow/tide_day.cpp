/*
 * Turns curve tables that are already filled into readouts, axis scales, a springs/neaps
 * indication and export texts, keeping no state between calls. In the day table, row 1 holds times
 * in hours and row 2 heights in metres, with the points counted from 1. curveSampleAt supplies the
 * height and rate for the captions, while layerPeaks supplies the turning points that
 * springNeapIndication measures between. The export functions at the end take lists of finished
 * lines and depend on the position of entries and of characters within them.
 */
#include "tidewindow/tide_day.h"

#include "foundation/position_text.h"
#include "platform/number_text.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace corvane {

QString TideHoursToHHMM(double hours)
{
    int h = static_cast<int>(std::floor(hours));
    int minutes = static_cast<int>(numtext::roundHalfEven((hours - h) * 60));
    // Rounding can reach a full hour: 9.995 leaves 59.7 minutes, which rounds to 60 and becomes
    // 10:00.
    if (minutes >= 60) {
        minutes = 0;
        ++h;
    }
    // A time just before midnight such as 23.995 is carried to 24 and so reads 00:00.
    if (h == 24)
        h = 0;
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

CurveSample curveSampleAt(const DayCurveTable& curve, int pointCount, double hours)
{
    CurveSample s;
    // At least 2 keeps the clamp below valid (its upper limit is then 1), and at most 499 bounds
    // the points read, since i + 1 never passes last.
    const int last = std::clamp(pointCount, 2, 499);
    // Point 1 is hour 0 and the points are ten minutes apart: 9.5 hours is 57 steps, so i is 58.
    s.i = std::clamp(static_cast<int>(numtext::roundHalfEven(hours / (1.0 / 6.0))) + 1, 1, last - 1);
    // The rate is taken from one point before to two points after, so i = 58 uses points 57 and
    // 60, half an hour apart. Near either end the side that would run out falls back to i itself.
    s.u = s.i < last - 2 ? s.i + 2 : s.i;
    s.l = s.i > 2 ? s.i - 1 : s.i;
    s.height = curve[2][s.i];
    s.rising = !(curve[2][s.i] > curve[2][s.i + 1]);
    const double dt = std::fabs(curve[1][s.l] - curve[1][s.u]);
    // A cleared table has the same time at every point, so no rate is formed and nothing is
    // divided by zero; liveCaption then gives no caption.
    if (dt > 0) {
        s.hasRate = true;
        // The plain height change: a curve that crosses chart datum between the two points
        // rises or falls by the sum of the two heights' sizes, not their difference.
        s.rate = std::fabs(curve[2][s.l] - curve[2][s.u]) / dt;
    }
    return s;
}

QString readoutHeightText(double metres) { return numtext::formatLocale(metres, QStringLiteral("#,#0.0")); }

QString readoutRateText(const CurveSample& s)
{
    return QStringLiteral("(") + (s.rising ? QStringLiteral("Rising") : QStringLiteral("Falling")) +
           QStringLiteral(" @ ") + numtext::formatLocale(s.rate, QStringLiteral("0.00")) + QStringLiteral(" Mtrs/Hr ") +
           QStringLiteral(")");
}

std::optional<QString> liveCaption(const QString& clockText, const DayCurveTable& curve, int pointCount)
{
    bool okH = false, okM = false;
    // The hour is the first two characters, so " 9:30" is taken but "9:30" is refused because "9:"
    // is no number. The character between hour and minutes is not looked at.
    const int hours = clockText.left(2).trimmed().toInt(&okH);
    const int minutes = clockText.mid(3, 2).toInt(&okM);
    if (!okH || !okM || hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    const CurveSample s = curveSampleAt(curve, pointCount, hours + minutes / 60.0);
    if (!s.hasRate)
        return std::nullopt;
    return QStringLiteral("Corvane Tides     [Time Now ") + clockText.left(5) + QStringLiteral(" : Height = ") +
           readoutHeightText(s.height) + QStringLiteral("M.  : ") +
           (s.rising ? QStringLiteral("Rising") : QStringLiteral("Falling")) + QStringLiteral(" @ ") +
           numtext::formatLocale(s.rate, QStringLiteral("0.00")) + QStringLiteral(" Mtrs/Hr]");
}

GraphScale graphScale(const DayCurveTable& curve, int pointCount)
{
    // Starting both at 0 keeps chart datum on the axis: a day that stays above it gets bottom 0,
    // and a cleared table gets top 1.
    double highest = 0, lowest = 0;
    // The point numbered pointCount itself is left out, so a count of 2 looks at point 1 only.
    for (int p = 1; p <= std::min(pointCount - 1, 500); ++p) {
        highest = std::max(highest, curve[2][p]);
        lowest = std::min(lowest, curve[2][p]);
    }
    GraphScale g;
    // There is always room above the curve: 5.7 gives 6, and exactly 5 gives 6 as well.
    g.top = std::trunc(highest) + 1;
    // Each band goes down to its whole metre: -0.4 gives -1 and -1.3 gives -2. A value in none of
    // the bands is used unchanged, which covers 0 and anything below -4, such as -4.6.
    if (lowest >= -1 && lowest <= -0.0000001)
        g.bottom = -1;
    else if (lowest >= -2 && lowest <= -1.00000001)
        g.bottom = -2;
    else if (lowest >= -3 && lowest <= -2.0000001)
        g.bottom = -3;
    else if (lowest >= -4 && lowest <= -3.0000001)
        g.bottom = -4;
    else
        g.bottom = lowest;
    return g;
}

PrintedCurveScale printedCurveScale(const DayCurveTable& curve, int pointCount)
{
    double highest = 0, lowest = 0;
    for (int p = 1; p <= std::min(pointCount - 1, 500); ++p) {
        highest = std::max(highest, curve[2][p]);
        lowest = std::min(lowest, curve[2][p]);
    }
    PrintedCurveScale s;
    // A lowest point of -1.3 raises the curves by 2; with a highest point of 4.2 the raised top is
    // 6.2, so the scale ends at 7.
    s.shift = lowest < 0 ? static_cast<int>(std::ceil(-lowest)) : 0;
    s.top = static_cast<int>(std::floor(highest + s.shift)) + 1;
    return s;
}

QStringList printedHeightsLines(int displayOption, float draught, float underKeelClearance)
{
    switch (displayOption) {
    case 1: return {QStringLiteral("Heights shown in Metres to Chart Datum")};
    case 2: return {QStringLiteral("Heights shown in Metres")};
    case 3:
        return {QStringLiteral("Heights shown in Metres to Chart Datum"),
                QStringLiteral("Dotted curve shows effect of Draft ") + numtext::formatLocale(draught, QStringLiteral("0.0")) +
                    QStringLiteral("M + Under keel Clearance ") + numtext::formatLocale(underKeelClearance, QStringLiteral("0.0")) +
                    QStringLiteral("M. taken from prediction")};
    default: return {};
    }
}

namespace {
// Finds turning points by size without sign, so the lows of a constituent are listed as well as
// its highs. The index stored is the point before the largest one; both layers are treated alike,
// so the distance between their peaks is not affected. On a flat top the last of the equal points
// counts, because the fall after it must be real. The search ends after ten peaks or at point 200.
std::vector<int> layerPeaks(const LayerCurveTable& t, int pointCount)
{
    std::vector<int> peaks;
    for (int i = 1; i <= pointCount - 2 && i + 2 <= 200 && peaks.size() < 10; ++i) {
        const double a = std::fabs(t[2][i]), b = std::fabs(t[2][i + 1]), c = std::fabs(t[2][i + 2]);
        if (a <= b && b > c)
            peaks.push_back(i);
    }
    return peaks;
}
} // namespace

SpringNeap springNeapIndication(const LayerCurveTable& m2, const LayerCurveTable& s2, int pointCount)
{
    SpringNeap out;
    const std::vector<int> sp = layerPeaks(s2, pointCount);
    const std::vector<int> mp = layerPeaks(m2, pointCount);
    // A layer that was cleared never falls after a point, so it has no peaks and the result stays
    // not found.
    if (sp.empty() || mp.empty())
        return out;
    // The first S2 peak is a high of S2 when it stands above the second (a low follows it).
    int s = sp[0];
    if (sp.size() >= 2 && !(s2[2][sp[0]] > s2[2][sp[1]]))
        s = sp[1];
    // Of the first four M2 peaks, this takes the earliest that lies after the S2 high and stands
    // above the peak following it, which passes over the lows.
    for (size_t n = 0; n < std::min<size_t>(4, mp.size()); ++n) {
        const int m = mp[n];
        // The last peak has no follower and is measured against 0, so it counts as a high only
        // when its height is positive.
        const double next = n + 1 < mp.size() ? m2[2][mp[n + 1]] : 0.0;
        if (m > s && m2[2][m] > next) {
            out.found = true;
            out.steps = m - s;
            out.hours = out.steps / 6.0;
            // Below 36 steps (six hours) the bar runs from springs towards neaps and equals the
            // steps. From 36 on it starts again towards springs: 40 steps give 4, and 80 would
            // give 44, which is held at 39.
            if (out.steps < 36) {
                out.bar = out.steps;
                out.leftLabel = QStringLiteral("Springs");
                out.rightLabel = QStringLiteral("Neaps");
            } else {
                out.bar = std::min(out.steps - 36, 39);
                out.leftLabel = QStringLiteral("Neaps ");
                out.rightLabel = QStringLiteral("Springs ");
            }
            return out;
        }
    }
    return out;
}

QString springsNeapsLabel(double h)
{
    struct Row {
        double from, to;
        const char* label;
    };
    static constexpr Row rows[] = {
        {0, 0.3, "Springs"},          {0.3, 1.4, "Springs +1 day"},  {1.4, 1.9, "Springs +2 days"},
        {1.9, 2.5, "Springs +3 days"}, {2.5, 3.3, "Neaps -3 days"},   {3.3, 4.3, "Neaps -2 days"},
        {4.3, 5.2, "Neaps -1days"},   {5.2, 6.8, "Neaps"},           {6.8, 7.7, "Neaps +1 day"},
        {7.7, 8.5, "Neaps +2 days"},  {8.5, 9.3, "Neaps +3 days"},   {9.3, 10.2, "Springs -3 days"},
        {10.2, 10.9, "Springs -2 days"}, {10.9, 14, "Springs -1 day"},
    };
    // Neighbouring rows share a limit and the first match wins, so exactly 1.4 reads "Springs +1
    // day" and not "+2 days".
    for (const Row& r : rows)
        if (h >= r.from && h <= r.to)
            return QString::fromLatin1(r.label);
    return {};
}

DayTideText dayTideText(const QString& portName, int day, int month, int year,
                        const std::vector<HighLowEvent>& events, double range)
{
    DayTideText out;
    out.lines << QStringLiteral("Port : ") + portName.trimmed();
    out.lines << QStringLiteral("Date : %1/%2/%3").arg(day).arg(month).arg(year);
    out.lines << QString();
    out.listText = QStringLiteral("  Predictions\r\n   (Range ") + numtext::formatLocale(range, QStringLiteral("0.0")) +
                   QStringLiteral("M)\r\n\r\n   Time    Ht.\r\n");
    // Time and height are formatted once for both outputs, so the clipboard and the window's list
    // show the same figures. Heights have one decimal here, two in the month list.
    for (const HighLowEvent& e : events) {
        const QString time = HoursToHHMM(e.Time);
        const QString height = numtext::formatLocale(e.Height, QStringLiteral("#,#0.0"));
        out.lines << time + QStringLiteral("   ") + height;
        out.listText += QStringLiteral("   ") + time + QStringLiteral("   ") + height + QLatin1Char('\r');
    }
    out.lines << QString();
    return out;
}

QString timeBasisLine(bool summerTime)
{
    return summerTime ? QStringLiteral("(Summer Time)") : QStringLiteral("(Standard Time)");
}

QString copyDaysTidesText(const QStringList& dayLines, bool summerTime, double springNeapHours)
{
    QString text;
    for (const QString& l : dayLines)
        text += l + QStringLiteral("\r\n");
    text += timeBasisLine(summerTime) + QStringLiteral("\r\n");
    // Outside the table's hours the label is empty and the text ends after the time basis line.
    text += springsNeapsLabel(springNeapHours);
    return text;
}

namespace {
QString portAndDateLines(const QString& portName, int day, int month, int year)
{
    return QStringLiteral("Port : ") + portName.trimmed() + QStringLiteral("\r\n") +
           QStringLiteral("Date : %1/%2/%3\r\n").arg(day).arg(month).arg(year);
}
} // namespace

QString copyMonthTidesText(const QString& portName, int day, int month, int year,
                           const QStringList& monthList, bool summerTime)
{
    QString text = portAndDateLines(portName, day, month, year) + QStringLiteral("\r\n");
    // With an empty month list the loop does not run, leaving the port, the date and the time
    // basis.
    for (int i = 5; i < monthList.size(); ++i) // from the first day heading
        text += monthList[i] + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n") + timeBasisLine(summerTime);
    return text;
}

QString copySunTimesText(const QString& portName, int day, int month, int year, double sunrise, double sunset)
{
    return portAndDateLines(portName, day, month, year) + QStringLiteral("\r\n") + QStringLiteral("Sun rise : ") +
           HoursToHHMM(float(sunrise)) + QStringLiteral("\r\nSun set  : ") + HoursToHHMM(float(sunset));
}

QString colonRuleLine(const QString& line)
{
    if (!line.contains(QLatin1Char(':')))
        return line;
    // Expects a line with a colon to begin with hh:mm. Characters 5 and 6 are dropped as the gap,
    // so "09:30  1.25" becomes a tab, "09:30", a tab and "1.25"; a line with three blanks keeps
    // one of them before the height.
    return QStringLiteral("\t") + line.left(5) + QStringLiteral("\t") + line.mid(7);
}

QStringList hourlyDetailsLines(const QString& portLine, const QString& dateLine, const DayCurveTable& plotted)
{
    QStringList lines{portLine, dateLine};
    // Points 1 to 144 cover 00:00 to 23:50; point 145 would be the next midnight.
    for (int k = 1; k <= 144; ++k) {
        // The two blanks are exactly what colonRuleLine cuts out, so the gap must stay that wide.
        const QString row = TideHoursToHHMM(plotted[1][k]).trimmed() + QStringLiteral("  ") +
                            numtext::formatLocale(plotted[2][k], QStringLiteral("#,##0.00"));
        lines << colonRuleLine(row);
    }
    return lines;
}

QStringList monthTableFileLines(const QStringList& monthList)
{
    QStringList lines;
    // Starting at 2 passes over " Months" and "Prediction " and keeps the port name and month. The
    // blank entries between days are dropped, and day headings and "No prediction" go through
    // without tabs as they hold no colon.
    for (int i = 2; i < monthList.size(); ++i) {
        if (monthList[i].trimmed().isEmpty())
            continue;
        lines << colonRuleLine(monthList[i]);
    }
    return lines;
}

QString defaultMonthFileName(const QString& portName, int month, int year)
{
    QString name = portName.trimmed();
    // The separators must go before the double dots: "a./.b" becomes "a..b" and then "ab", whereas
    // the other order would leave ".." in the name.
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    name.remove(QStringLiteral(".."));
    return name + QLatin1Char('_') + MonthAbbreviation(month) + QLatin1Char('_') + QString::number(year);
}

} // namespace corvane
