/*
 * Keeps the state behind the tide window: the port, the shown date, the predicted day and the
 * texts and scales made from it. loadPort fetches the port record that the settings name, and the
 * calls that change port, date or view set their state first and then run PredictHeights, which
 * rebuilds everything belonging to the day. The month list, the sun and moon month and today's
 * curve are held with the inputs they were made from and asked for with the current ones. The
 * settings must be filled before setUp, as the port, summer time and date order come from them.
 */
#include "tidewindow/tide_window_service.h"

#include "foundation/config.h"
#include "foundation/locale_date.h"
#include "foundation/position_text.h"
#include "foundation/prediction_years.h"
#include "platform/folders.h"
#include "tidewindow/sun_times.h"
#include "foundation/program_clock.h"

#include <QLocale>

#include <memory>

namespace corvane {

namespace {
// The points of a predicted day's curve the readouts are read from (ten minutes apart).
constexpr int16_t kPredictedPoints = 147;
} // namespace

void TideWindowService::readProgramSettings()
{
    settings.portsFileName = Config.PortsFileName.trimmed();
    settings.homePortIndex = Config.HomePortIndex;
    // Only -1 means summer time; any other value, 1 included, reads as standard time.
    settings.summerTime = Config.PCClockSummerTime == -1;
    settings.displayOption = Config.TideDisplayOption;
    settings.draught = Config.Draught;
    settings.underKeelClearance = Config.UnderKeelClearance;
    // An empty pattern leaves the one already in the settings.
    if (!DateFormatPattern.isEmpty())
        settings.dateFormatPattern = DateFormatPattern;
}

bool TideWindowService::loadPort(QString* error)
{
    // Dropped before anything can fail, so each early return below leaves the service without a
    // port.
    m_portLoaded = false;
    m_today.clear(); // the record read again may hold other constants
    m_goneName.clear();
    // Until a record is read there is no port: no name, and no position to take the sun's
    // times at.
    TidePortName.clear();
    portbox = QStringLiteral("Port    : ");
    TidePortLat = 0;
    TidePortLon = 0;
    ZoneOffsetHours = 0;
    // The ports file named in the settings is a file of the TS folder, never a path.
    const QString name = settings.portsFileName.trimmed();
    const QString path = resolveInside(joinPath(appFolder(), QStringLiteral("TS")), name);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("The ports file name \"%1\" is not a file of the TS folder").arg(name);
        return false;
    }
    QString why;
    const std::vector<PortRecord> ports = readPortFile(path, &why);
    if (ports.empty()) {
        if (error)
            *error = QStringLiteral("Cannot read the ports file %1: %2").arg(path, why);
        return false;
    }
    const int index = settings.homePortIndex;
    // The index counts from 1, so 0 means no record and the last valid index equals the number of
    // ports.
    if (index < 1 || index > int(ports.size())) {
        if (error)
            *error = QStringLiteral("Port %1 is not in the ports file %2 (%3 ports)").arg(index).arg(name).arg(ports.size());
        return false;
    }
    // A damaged record is never predicted: the day shows why instead.
    const QString fault = portPredictionFault(index, ports[size_t(index - 1)], path);
    if (!fault.isEmpty()) {
        if (error)
            *error = fault;
        return false;
    }
    // The record is replaced only once all checks have passed. After a failure m_port can still
    // hold the earlier port, so m_portLoaded must be tested before it is used.
    m_port = ports[size_t(index - 1)];
    m_portLoaded = true;
    TidePortName = m_port.shownName().trimmed();
    TidePortLat = m_port.Lat;
    TidePortLon = m_port.Lon;
    ZoneOffsetHours = int16_t(zoneHoursFromLetter(m_port.ZoneLetter));
    portbox = QStringLiteral("Port    : ") + TidePortName;
    return true;
}

QString TideWindowService::portsFilePath() const
{
    return resolveInside(joinPath(appFolder(), QStringLiteral("TS")), settings.portsFileName.trimmed());
}

bool TideWindowService::reloadShownPort(QString* gone)
{
    // The file may have changed under the same name, port number and month. The inputs would then
    // still match, so the held tables have to be dropped by hand.
    m_month.clear();
    m_sunMonth.clear();
    // If the port was already missing at an earlier reload, its remembered name is looked for
    // again, so it comes back once the file holds it.
    const QString name = m_portLoaded ? TidePortName : m_goneName;
    if (!name.isEmpty()) {
        // The same port, at its record if it is still there, else wherever the file moved it.
        const std::vector<PortRecord> ports = readPortFile(portsFilePath());
        const auto named = [&](int index) {
            return index >= 1 && index <= int(ports.size()) && ports[size_t(index - 1)].shownName().trimmed() == name;
        };
        // The saved number is tried first, which keeps the right record when two ports share a
        // name. Otherwise the first record with the name is taken.
        int at = named(settings.homePortIndex) ? settings.homePortIndex : 0;
        for (int i = 1; at == 0 && i <= int(ports.size()); ++i)
            if (named(i))
                at = i;
        // Only a file that yields ports can show that this one is gone. An empty result goes on to
        // loadPort, which reports the reason.
        if (at == 0 && !ports.empty()) {
            m_portLoaded = false;
            TidePortName.clear();
            // Must be set before PredictHeights: with no port and an empty dayError it would call
            // loadPort, which would take whatever port now stands at the saved number.
            dayError = QStringLiteral("The port %1 is no longer in the ports file %2").arg(name, settings.portsFileName.trimmed());
            PredictHeights();
            // Stored for the next reload, since TidePortName has just been cleared.
            m_goneName = name;
            portbox = QStringLiteral("Port    : ") + name + QStringLiteral(" (no longer in the ports file)");
            if (gone)
                *gone = name;
            return false;
        }
        if (at > 0)
            settings.homePortIndex = int16_t(at);
    }
    dayError.clear();
    // On failure loadPort fills dayError, and PredictHeights then shows that reason without
    // reading the file again.
    if (!loadPort(&dayError)) {
        portbox = QStringLiteral("Port    : ");
        TidePortName.clear();
    }
    return PredictHeights();
}

bool TideWindowService::setUp(const QDate& date, double clockHours)
{
    TideLayersShown = 0;
    TideUserDepth = 0;
    TideTime = clockHours;
    m_sunMonth.clear();
    // The heights first, then the time basis the window's times are in.
    disclaimer = QStringLiteral("Heights in Metres, all data are derived and should therefore be considered as approximate\r\n") +
                 (settings.summerTime ? QStringLiteral(" Times shown are with Summer Time correction")
                                      : QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION"));
    // An invalid date falls back to the computer's date.
    TideDate = date.isValid() ? date : ComputerClockNow().date();
    // Must follow each change of TideDate, because predictDayCurve takes the year from the date
    // but the day from this number.
    TideDayOfYear = int16_t(TideDate.dayOfYear());
    const QLocale locale;
    tidedatebox = QStringLiteral("Date   : %1 %2 %3 (%4)")
                      .arg(TideDate.day())
                      .arg(MonthAbbreviation(TideDate.month()))
                      .arg(TideDate.year())
                      .arg(locale.dayName(TideDate.dayOfWeek(), QLocale::LongFormat));
    QString error;
    if (!loadPort(&error)) {
        portbox = QStringLiteral("Port    : ");
        TidePortName.clear();
        // Handing the reason over keeps PredictHeights from trying the port a second time.
        dayError = error;
    }
    return PredictHeights();
}

QString TideWindowService::noPredictionMessage() const
{
    return QStringLiteral("No prediction for this day:\r") +
           (dayError.isEmpty() ? QStringLiteral("the home port could not be read.") : dayError);
}

void TideWindowService::recomputeSunTimes()
{
    const SunDay sun = SunriseSunset(TidePortLat, TidePortLon, TideDate.day(), TideDate.month(), TideDate.year(),
                                     ZoneOffsetHours, settings.summerTime);
    SunriseTime = sun.hours[Sunrise];
    SunsetTime = sun.hours[Sunset];
}

// Rebuilds all that depends on the shown day from m_port, TideDate, TideDayOfYear and the
// settings, so callers set those first. It returns whether a day was predicted; without a port it
// still fills the texts and the scale, so the window has something consistent to show.
bool TideWindowService::PredictHeights()
{
    recomputeSunTimes();

    // Emptied before the port is tested, so a day without a prediction keeps no curve or waters of
    // the day before.
    DayCurve = DayCurveTable{};
    LayerCurves = LayerCurveSet{};
    TideMeanLevel = 0;
    HighLows.clear();
    DayRange = 0;
    DayCurvePointCount = 0;
    dayPredicted = false;
    if (m_portLoaded) {
        predictDayCurve(m_port, TideDate.year(), TideDayOfYear, settings.summerTime, DayCurve, LayerCurves,
                        TideMeanLevel);
        // 147 points reach 24:20, past midnight, so curveSampleAt still finds its later point for
        // the last times of the day.
        DayCurvePointCount = kPredictedPoints;
        // The day's high and low waters with its midnights settled against the days either side.
        const std::vector<DayHighsAndLows> hl = highsAndLowsOfDays(m_port, TideDate, 1, settings.summerTime);
        // One day was asked for, so the first entry is the shown day.
        HighLows = hl.front().events;
        DayRange = hl.front().range;
        dayPredicted = true;
        dayError.clear();
    } else if (dayError.isEmpty()) {
        // Reached without a port and without a known reason; the port is tried so that dayError
        // can say why.
        loadPort(&dayError);
    }

    // Made in both cases: without a prediction there are no events, and the lines hold just the
    // port and date headings between blanks.
    const DayTideText text = dayTideText(TidePortName, TideDate.day(), TideDate.month(), TideDate.year(), HighLows, DayRange);
    DayTideTextLines = text.lines;
    daystide1 = dayPredicted ? text.listText
                             : QStringLiteral("  Predictions\r\n   No prediction\r\n   for this day\r\n");

    // The graph always shows the day predicted, so what is printed and saved from it is too.
    PlottedDayCurve = DayCurve;
    // For a day without prediction a count of 2 looks at a single cleared point, giving an axis
    // from 0 to 1.
    const GraphScale scale = graphScale(DayCurve, dayPredicted ? DayCurvePointCount : 2);
    TideGraphTop = scale.top;
    // The constituent view always runs down to -2 m, where the terms swing below datum.
    TideGraphBottom = TideLayersShown == 1 ? -2.0 : scale.bottom;
    // The point count is 0 without a prediction, so no peaks are searched and nothing is found.
    const SpringNeap sn = springNeapIndication(LayerCurves[LayerM2], LayerCurves[LayerS2], DayCurvePointCount);
    if (sn.found) {
        springNeap = sn;
        SpringNeapHours = sn.hours;
    } else {
        springNeap.found = false;
        springNeap.leftLabel.clear();
        springNeap.rightLabel.clear();
    }
    return dayPredicted;
}

void TideWindowService::setDateLineFromStep()
{
    // The constituent view writes its date with one blank between the parts, a step included.
    if (TideLayersShown == 1) {
        setConstituentDateLine();
        return;
    }
    // stepDateText puts two blanks before the year when the day comes first, unlike the
    // constituent form above.
    tidedatebox = dateLine(stepDateText(dateOrderOfPattern(settings.dateFormatPattern), TideDate), TideDate);
}

void TideWindowService::setConstituentDateLine()
{
    const DateOrder order = dateOrderOfPattern(settings.dateFormatPattern);
    tidedatebox = dateLine(composeDateText(order, QString::number(TideDate.day()), MonthAbbreviation(TideDate.month()),
                                           QString::number(TideDate.year())),
                           TideDate);
}

bool TideWindowService::stepTo(const QDate& date)
{
    // The day steps keep to the years the date entry takes.
    if (!date.isValid() || !isPredictionYear(date.year()))
        return false;
    // Date and day number are set before PredictHeights reads them, and a refused step has changed
    // nothing. The month tables need no clearing here: their inputs hold year and month, so a step
    // within the month keeps them and a step out of it no longer matches.
    TideDate = date;
    TideDayOfYear = int16_t(TideDate.dayOfYear());
    setDateLineFromStep();
    PredictHeights();
    return true;
}

bool TideWindowService::nextDay() { return stepTo(TideDate.addDays(1)); }

bool TideWindowService::previousDay() { return stepTo(TideDate.addDays(-1)); }

bool TideWindowService::takeEnteredDate(const QDate& date, const QString& composedText)
{
    // Done before the date is tested, so a refused date drops the sun and moon month too.
    m_sunMonth.clear();
    if (!date.isValid())
        return false;
    TideDate = date;
    TideDayOfYear = int16_t(date.dayOfYear());
    // The text is shown as the caller composed it and is not compared with the date; the weekday
    // comes from the date.
    tidedatebox = dateLine(composedText, date);
    PredictHeights();
    m_month.clear();
    return true;
}

void TideWindowService::setLayersShown(bool on)
{
    // Set before PredictHeights, which chooses the bottom of the graph by it.
    TideLayersShown = on ? 1 : 0;
    // The day is done again where it stands; the date line takes the short form.
    setConstituentDateLine();
    PredictHeights();
}

// The inputs a held table must match to be shown again. The day is left out because the tables
// cover a whole month, and the port number is 0 without a port so that a table made with one does
// not match. A new setting that alters a table's contents has to be added here, or an outdated
// table would still be shown.
TideTableInputs TideWindowService::tableInputs() const
{
    return {settings.portsFileName.trimmed(), m_portLoaded ? settings.homePortIndex : int16_t(0), TidePortName,
            TideDate.year(), TideDate.month(), settings.summerTime, ZoneOffsetHours};
}

QStringList TideWindowService::monthLines() const
{
    // Nothing held for the current inputs gives an empty list; the month is not calculated here.
    const QStringList* month = m_month.current(tableInputs());
    return month ? *month : QStringList();
}

const SunAndMoonMonth& TideWindowService::sunAndMoon() const
{
    // Gives the returned reference something lasting to point to when no month is held. Otherwise
    // it points into m_sunMonth and should not be kept across a clear or a new calculation.
    static const SunAndMoonMonth none;
    const SunAndMoonMonth* month = m_sunMonth.current(tableInputs());
    return month ? *month : none;
}

int TideWindowService::daysInTideMonth() const { return daysInMonth(TideDate.year(), TideDate.month()); }

void TideWindowService::calculateMonth()
{
    TideLayersShown = 0;
    const int n = daysInTideMonth();
    // One entry for each day, 31 for July. They start as predicted, so only the branch without a
    // port has to change them.
    std::vector<MonthDay> days(static_cast<size_t>(n));
    if (m_portLoaded) {
        // The whole month is asked for in one call from the 1st, so entry 0 is day 1 and entry d
        // is day d + 1.
        const std::vector<DayHighsAndLows> month =
            highsAndLowsOfDays(m_port, QDate(TideDate.year(), TideDate.month(), 1), n, settings.summerTime);
        for (int d = 0; d < n; ++d)
            days[size_t(d)].events = month[size_t(d)].events;
    } else {
        for (MonthDay& md : days)
            md.predicted = false;
    }
    m_month.hold(tableInputs(), monthPredictionLines(TidePortName, TideDate.month(), TideDate.year(), days));
}

bool TideWindowService::calculateSunMonth(const QString& caption, const QString& latitudeText,
                                          const QString& longitudeText)
{
    // Cleared before the entries are checked, so a refused latitude or longitude leaves no earlier
    // table on show.
    m_sunMonth.clear();
    const EntryCheck latCheck = checkSunLatitudeText(latitudeText), lonCheck = checkSunLongitudeText(longitudeText);
    if (!latCheck.ok || !lonCheck.ok)
        return false;
    const float lat = latCheck.value, lon = lonCheck.value;
    SunAndMoonMonth month;
    // The position comes from the entered texts, while the zone and summer time stay those of the
    // port and settings.
    fillSunMonth(month.sun, lat, lon, TideDate.month(), TideDate.year(), daysInTideMonth(), ZoneOffsetHours,
                 settings.summerTime);
    month.sun.SunPortCaption = caption;
    month.sun.SunLatitudeText = latitudeText.trimmed();
    month.sun.SunLongitudeText = longitudeText.trimmed();
    LunarPhases(TideDate.month(), TideDate.year(), month.moon);
    // Held only when complete. The entered position is not among the inputs, so a new position
    // shows only through a fresh calculation.
    m_sunMonth.hold(tableInputs(), std::move(month));
    return true;
}

QString TideWindowService::toggleFreeze()
{
    TideCursorFrozen = TideCursorFrozen == 0 ? 1 : 0;
    return freezeHint();
}

QString TideWindowService::freezeHint() const
{
    return TideCursorFrozen ? QStringLiteral("(Click mouse to unfreeze)") : QStringLiteral("(Click mouse to freeze)");
}

std::optional<QString> TideWindowService::nowCaption(const QDateTime& now)
{
    const QDate today = now.date();
    if (!m_portLoaded || !today.isValid() || !isPredictionYear(today.year()))
        return std::nullopt;
    const QString clockText = now.time().toString(QStringLiteral("HH:mm:ss"));
    // The day shown is today: its own curve.
    if (dayPredicted && TideDate == today)
        return caption(clockText);
    // Another day shown: the height now is read off today's curve, never the shown day's.
    TideTableInputs port = tableInputs();
    // tableInputs describes the shown month. Putting today's year and month in its place lets the
    // user step through other days without today's curve being made again.
    port.year = today.year();
    port.month = today.month();
    // With the date among the inputs, the first call after midnight makes a new curve.
    const TodayInputs inputs{port, today};
    const DayCurveTable* curve = m_today.current(inputs);
    if (!curve) {
        auto made = std::make_unique<DayCurveTable>();
        auto layers = std::make_unique<LayerCurveSet>();
        // predictDayCurve fills the layers and mean level too, but only the curve is kept; the
        // members of the shown day are not touched.
        float meanLevel = 0;
        predictDayCurve(m_port, today.year(), today.dayOfYear(), settings.summerTime, *made, *layers, meanLevel);
        m_today.hold(inputs, *made);
        // Asked for again so that the pointer leads to the held curve, as the local one ends with
        // this block.
        curve = m_today.current(inputs);
    }
    // The fixed count is used because DayCurvePointCount belongs to the shown day and is 0 when
    // that has no prediction.
    return liveCaption(clockText, *curve, kPredictedPoints);
}

QString TideWindowService::daysTidesClipboardText() const
{
    return copyDaysTidesText(DayTideTextLines, settings.summerTime, SpringNeapHours);
}

QString TideWindowService::monthTidesClipboardText() const
{
    // If no month has been calculated for the current inputs, the text holds only headings and the
    // time basis.
    return copyMonthTidesText(TidePortName, TideDate.day(), TideDate.month(), TideDate.year(), monthLines(),
                              settings.summerTime);
}

QString TideWindowService::sunTimesClipboardText() const
{
    return copySunTimesText(TidePortName, TideDate.day(), TideDate.month(), TideDate.year(), SunriseTime, SunsetTime);
}

QStringList TideWindowService::hourlyDetails() const { return hourlyDetailsLines(portbox, tidedatebox, PlottedDayCurve); }

QString TideWindowService::defaultMonthFileName() const
{
    // The namespace is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    return corvane::defaultMonthFileName(TidePortName, TideDate.month(), TideDate.year());
}

} // namespace corvane
