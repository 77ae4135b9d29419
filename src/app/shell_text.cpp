/*
 * Turns plain values from the main window and the start-up form into the texts they show, and
 * works out zoom steps, path parts and the start-up date check. The functions keep no state: what
 * depends on earlier values, such as the mode panel's previous text or the current zoom, is passed
 * in and the new value returned. The chart name is built in stages: a title from the path, a
 * portfolio entry for that title, then the entry's name or a fallback. Paths may use either
 * separator throughout.
 */
#include "app/shell_text.h"

#include "foundation/messages.h"

#include "platform/number_text.h"

#include <algorithm>
#include <cmath>

namespace corvane {

QString MainCaptionText(const QString& hhmm, int day, int month, int year, const QString& statusText)
{
    return QStringLiteral("Corvane") + QStringLiteral(" - Selected Time = ") + hhmm + QStringLiteral("  ")
        + QString::number(day) + QLatin1Char('/') + QString::number(month) + QLatin1Char('/')
        + QString::number(year) + QStringLiteral("  ") + statusText;
}

QString ModePanelText(int clickMode, int dividersOn, int routeDragMode, const QString& previous)
{
    // Separate tests rather than an else chain, so their order is their priority. With clickMode 7
    // and dividersOn -1 the dividers text replaces the route point text, and route drag replaces
    // both.
    QString text = previous;
    // Waypoint entry has its own text: the panel never goes on naming the mode it replaced.
    if (clickMode == 2)
        text = QStringLiteral("Mode = Waypoint Input (Shift + Click using mouse)");
    if (clickMode == 7)
        text = QStringLiteral("Mode = RoutePoint Marked (Delete (Del Key); Insert (Insert key))");
    if (clickMode == 3)
        text = QStringLiteral("Mode = Route Creation (Use Route Menu or Shift + Click using mouse)");
    if (dividersOn == -1)
        text = QStringLiteral("Mode = Dividers (Shift + Click sets zero point)");
    if (routeDragMode == -1)
        text = QStringLiteral("Mode = Route Drag; RIGHT Mouse hold & drag");
    return text;
}

std::optional<QString> ChartTitleFromPath(const QString& chartPath)
{
    // Case-sensitive, and the first match counts. "C:/Charts/Dover/9999-1" gives "Dover/9999-1":
    // subfolders below the match stay in the title.
    const int at = chartPath.indexOf(QStringLiteral("Charts"));
    if (at < 0)
        return std::nullopt;
    const QString rest = chartPath.mid(at);
    int sep = -1;
    for (int i = 0; i < rest.size(); ++i) {
        if (rest[i] == QLatin1Char('/') || rest[i] == QLatin1Char('\\')) {
            sep = i;
            break;
        }
    }
    // A path that ends right at the match has no title. One that ends in the separator gives an
    // empty title instead, so callers must handle both.
    if (sep < 0)
        return std::nullopt;
    return rest.mid(sep + 1).trimmed();
}

int ChartEntryForTitle(const std::vector<QString>& chartNumbers, const QString& title)
{
    const QString wanted = title.trimmed();
    // The first of several equal numbers wins.
    for (size_t i = 0; i < chartNumbers.size(); ++i)
        if (chartNumbers[i].trimmed() == wanted)
            return static_cast<int>(i);
    // Also the index of the first entry, and returned for an empty list, so a caller must compare
    // the entry again before relying on it.
    return 0;
}

QString ShownChartName(const QString& chartPath, const std::vector<QString>& chartNumbers,
                       const std::vector<QString>& chartNames)
{
    QString title = ChartTitleFromPath(chartPath).value_or(QString());
    // Without a usable title the last part of the path serves. With no separator both searches
    // give -1, and the cut at 0 keeps the whole path.
    if (title.isEmpty()) {
        const QString path = chartPath.trimmed();
        title = path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1).trimmed();
    }
    if (title.isEmpty())
        return NotAvailableText();
    const size_t entry = static_cast<size_t>(ChartEntryForTitle(chartNumbers, title));
    // The number is compared again because entry 0 may mean no match. The two lists may differ in
    // length, so the index is checked against both, and a blank name falls back to the title.
    if (entry < chartNumbers.size() && entry < chartNames.size() && chartNumbers[entry].trimmed() == title
        && !chartNames[entry].trimmed().isEmpty())
        return chartNames[entry];
    return title;
}

QString ChartPanelText(const QString& chartName) { return ChartPanelCaption() + ChartPanelName(chartName); }

QString ChartPanelCaption() { return QStringLiteral("Chart in use = "); }

QString ChartPanelName(const QString& chartName) { return chartName.trimmed(); }

QString WaypointPanelText(const QString& waypointFileName)
{
    return WaypointPanelCaption() + WaypointPanelName(waypointFileName);
}

QString WaypointPanelCaption() { return QStringLiteral("Waypoints = "); }

QString WaypointPanelName(const QString& waypointFileName)
{
    const QString name = waypointFileName.trimmed();
    // Without a separator this is -1, so the name is kept whole from position 0.
    const int cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(cut + 1);
}

QString NoWaypointFileText() { return QStringLiteral("no current file"); }

std::optional<QString> RoutePanelText(float routeDistance)
{
    // Written as a negated test so that a NaN distance is turned away along with zero and negative
    // ones.
    if (!(routeDistance > 0))
        return std::nullopt;
    return QStringLiteral("Route= ") + numtext::formatLocale(routeDistance, QStringLiteral("0.0")) + QStringLiteral("nm");
}

QString ChartIssuedText(float issueDate)
{
    // A calibration typed whole, with no chart file to take the date from, stores 0: no month
    // of the year, so no date, and it is shown as not known, never as "0/0000".
    const double value = issueDate;
    const double whole = std::trunc(value);
    // The finite test is needed for NaN, which passes both range comparisons.
    if (!std::isfinite(value) || whole < 1 || whole > 12)
        return QStringLiteral("Chart issued ") + NotAvailableText();
    const double fraction = value - whole;
    // A single holds 12.2015 only approximately, so the scaled fraction lands a few thousandths
    // off 2015 and the four-digit format rounds it to the year. Truncating could show 2014.
    return QStringLiteral("Chart issued ") + QString::number(static_cast<long long>(whole)) + QLatin1Char('/')
        + numtext::formatLocale(std::fabs(fraction) * 10000.0, QStringLiteral("0000"));
}

QString RouteStartText(const QString& lat, const QString& lon)
{
    return QStringLiteral("Start ") + lat + QLatin1Char(' ') + lon;
}

float ToolbarZoomStep(float zoom, bool zoomIn)
{
    float z = zoom;
    // The step depends on the zoom before the change: 1.5 steps out by 0.5 to 1.0, while 1.0 steps
    // in by only 0.25, to 1.25, which is then rounded to 1.2.
    const float step = z > 1.0f ? 0.5f : 0.25f;
    z = zoomIn ? z + step : z - step;
    // Holds in both directions: a zoom of 4 stepped out gives 3.5 and comes back as 2.5.
    if (z > 2.5f)
        z = 2.5f;
    // The product stays a single, as the zoom does: 0.35 x 10 is 3.5 and rounds to 4.
    const float tenths = z * 10.0f;
    // Ties go to the even tenth: 1.0 stepped out is 0.75, or 7.5 tenths, and becomes 0.8.
    z = static_cast<float>(numtext::roundHalfEven(tenths)) / 10.0f;
    // Comes after the rounding, which can itself give zero: 0.25 stepped out is 0 and is raised to
    // 0.1.
    if (!zoomIn && z < 0.1f)
        z = 0.1f;
    return z;
}

QString InstallPathParent(const QString& programFolder)
{
    // A trailing separator counts as the last one, so "/opt/corvane/app/" gives
    // "/opt/corvane/app". A path with no separator is returned unchanged, and "/opt" gives empty
    // text.
    const int cut = std::max(programFolder.lastIndexOf(QLatin1Char('/')), programFolder.lastIndexOf(QLatin1Char('\\')));
    if (cut < 0)
        return programFolder;
    return programFolder.left(cut);
}

DateCheck CheckStartupDate(const QString& twoDigitMonth, const QString& dateFormatPattern)
{
    bool ok = false;
    const int month = twoDigitMonth.trimmed().toInt(&ok);
    // Text that is not a number is reported the same way as a month of zero. This test comes
    // first, so when the date pattern is empty too, the month is what gets reported.
    if (!ok || month == 0)
        return DateCheck::MonthReadsZero;
    if (dateFormatPattern.isEmpty())
        return DateCheck::NoDateOrder;
    return DateCheck::Ok;
}

QString StartupCaption()
{
    return QStringLiteral("Corvane") + QStringLiteral(" Planner Vexa") + QStringLiteral(" (v8.0.0.0)");
}

QStringList DisclaimerLines()
{
    // The size must match the number of strings. Extra strings do not compile, but missing ones
    // would leave null pointers, which the loop below dereferences.
    static const char* const text[30] = {
        "",
        "This program is a passage planning and secondary navigation aid. If it used as a primary",
        "navigation tool, then this is done at the users own risk. For the terms and conditions",
        "governing its use and ownership see https://www.corvane.example/terms",
        "",
        "The authors accept no responsibility or liability whatsoever from the use of this program",
        "neither do they accept any responsibility for the results.",
        "Furthermore the authors acknowledge and the user accepts that programs such as this",
        "may produce errors from time to time. It is users responsibility to validate results before use.",
        "Please ensure that configurations are correct for your area.",
        "",
        "The program results are derived from certain published constants and predicted orbital",
        "elements, the results are therefore to be considered as approximate only.",
        "",
        "Simplified TICON-4 harmonic constants and illustrative tidal diamonds are used as source data and no",
        "claims are made on calculation accuracy, tide time, height or tidal stream predictions.",
        "",
        "Unauthorised copying or distribution of this program, of any of its parts or of data",
        "produced with it is not permitted. The program is licensed for use by a single user,",
        "on that user's own computers, for non-commercial purposes only. Data produced with",
        "the program may not be sold or published as a navigational product.",
        "",
        "Tidal harmonic constants are derived from the TICON-4 station set as published in the",
        "@neaps/tide-database package, with the permission given by its licence: Creative Commons",
        "Attribution 4.0 International (CC BY 4.0), licence number CC-BY-4.0. Coastlines are",
        "derived from the GSHHG shoreline database (LGPL). The tidal diamonds are illustrative.",
        "",
        "WARNING: the data sources named above have not verified the data as reproduced in this",
        "program and accept no liability whatsoever for its accuracy, its completeness or any",
        "use made of it. It must not be used in place of official charts and tidal publications.",
    };
    const QString indent(16, QLatin1Char(' '));
    QStringList lines;
    // Blank lines stay truly empty, without the indent, and still count as lines.
    for (const char* line : text)
        lines << (*line ? indent + QString::fromUtf8(line) : QString());
    return lines;
}

} // namespace corvane
