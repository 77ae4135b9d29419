#pragma once
// The tide window's state and operations: the port and day it shows, the predicted curve, its
// high and low waters, graph scale and springs/neaps indication, the readouts, the month list,
// the month of sun times and the lunar phases. The tide window and its dialogs call this; the
// program owns one and hands it to them.
//
// The window keeps its own date: a day step or a chosen date predicts that day of that year
// and leaves the program's working date and the reference ports' day mark alone, so the
// stream routines never find curves marked for a day they were not computed for.

#include "foundation/held_result.h"
#include "tides/height_prediction.h"
#include "tides/high_low.h"
#include "tides/port_file.h"
#include "tidewindow/lunar_phases.h"
#include "tidewindow/sun_month.h"
#include "tidewindow/tide_calendar.h"
#include "tidewindow/tide_day.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvane {

// What the tide window's month tables are made from: the ports file and the port, the month of
// the window's day, and the clock the times are on. A table made from other inputs is not the
// window's any more (another port opened by the chart, another month, the summer time changed).
struct TideTableInputs {
    QString portsFile;
    int16_t port = 0;       // the record in the ports file, 0 when none could be read
    QString portName;
    int year = 0, month = 0;
    bool summerTime = false;
    int16_t zoneHours = 0;
    bool operator==(const TideTableInputs&) const = default;
};

// A month of sun times at a position, with the phases of the moon of that month.
struct SunAndMoonMonth {
    SunMonthTable sun;
    corvane::LunarPhaseTables moon;
};

class TideWindowService {
public:
    // ---- State (names as the tide window's variables) -------------------------------------
    QDate TideDate;             // the day shown; its year is the year predicted
    int16_t TideDayOfYear = 0;
    double TideTime = 0;        // hours of the day at which the cursor stands
    float TidePortLat = 0, TidePortLon = 0;
    QString TidePortName;
    int16_t ZoneOffsetHours = 0; // the port's offset from UTC, the clock of its tide and sun times
    int16_t TideLayersShown = 0;
    double TideUserDepth = 0;
    QStringList DayTideTextLines; // lines 1..DayTideTextLineCount
    int DayTideTextLineCount() const { return int(DayTideTextLines.size()); }
    double TideGraphTop = 1, TideGraphBottom = 0;
    DayCurveTable PlottedDayCurve{};
    double SpringNeapHours = 0;
    double SunriseTime = 0, SunsetTime = 0;
    int16_t TideCursorFrozen = 0;

    // The day's prediction.
    DayCurveTable DayCurve{};
    LayerCurveSet LayerCurves{};
    float TideMeanLevel = 0;
    int16_t DayCurvePointCount = 0;
    std::vector<HighLowEvent> HighLows;
    float DayRange = 0;
    SpringNeap springNeap;
    bool dayPredicted = false;
    QString dayError; // why the day could not be predicted

    // Texts the window shows.
    QString portbox, tidedatebox, daystide1, disclaimer;

    // ---- Settings the window reads (a snapshot of the settings record) ---------------------
    struct Settings {
        QString portsFileName = QStringLiteral("UK.hc");
        int16_t homePortIndex = 76;
        bool summerTime = false;
        int16_t displayOption = 2;
        float draught = 0.5f, underKeelClearance = 0.5f;
        QString dateFormatPattern = QStringLiteral("DD/MM/YYYY");
    };
    Settings settings;
    // Reads the fields above from the program's settings record and short-date order.
    void readProgramSettings();

    // ---- Operations -------------------------------------------------------------------------
    // The window's set-up: reads the port, takes the date and the time of day, empties the sun
    // month and the readout state, predicts the day. False (with dayError) when the port
    // cannot be read; the window then shows the failed day.
    bool setUp(const QDate& date, double clockHours);
    // Reads the home port's record; false with a reason when the ports file or record is bad.
    bool loadPort(QString* error = nullptr);
    // The ports file the home port is read from (empty when its name is no file of the TS folder).
    QString portsFilePath() const;
    // The ports file changed on the disk: the port shown read again and its day predicted again,
    // found by its name wherever the file now holds it (settings.homePortIndex follows it). When
    // the file holds no port of that name, nothing is predicted, `gone` names the port, and no
    // other port is taken in its place. The month and sun tables made from the old file go.
    bool reloadShownPort(QString* gone = nullptr);
    // The home port's record was read: its name, position and zone are the port's own.
    bool portLoaded() const { return m_portLoaded; }
    // What a command with nothing to show says when the day is not predicted: the reason,
    // naming the ports file and the record.
    QString noPredictionMessage() const;
    // Sun times, day curve, high and low waters, texts, scale and springs/neaps of TideDate.
    bool PredictHeights();
    // One day on or back; false (and nothing changed) when that day lies outside the prediction
    // years the date entry takes.
    bool nextDay();
    bool previousDay();
    // Date entry O.K.: the date and the text the user composed.
    bool takeEnteredDate(const QDate& date, const QString& composedText);
    // SunriseTime and SunsetTime of TideDate at the port.
    void recomputeSunTimes();
    // The constituent view on or off (sun times recomputed as the window does).
    void setLayersShown(bool on);
    // What the month tables made now would be made from.
    TideTableInputs tableInputs() const;
    // The month list of TideDate's month; the day shown is predicted again afterwards.
    void calculateMonth();
    // The month list when it was made for the port, month and clock now in force; empty
    // otherwise (nothing calculated, or made for another port or month).
    QStringList monthLines() const;
    bool monthCalculated() const { return monthLines().size() >= 11; }
    void clearMonth() { m_month.clear(); }
    // "Calculate" of the sun entry window: the month's sun times at the position and the moon's
    // phases of the month. False (and the table cleared) when a position text is refused.
    bool calculateSunMonth(const QString& caption, const QString& latitudeText, const QString& longitudeText);
    // The sun times and moon phases when they were made for the port, month and clock now in
    // force; an empty table (present() false) otherwise.
    const SunAndMoonMonth& sunAndMoon() const;
    const SunMonthTable& sunMonth() const { return sunAndMoon().sun; }
    void clearSunMonth() { m_sunMonth.clear(); }
    int daysInTideMonth() const;

    // Readout at a time of the graph (the mouse or TideTime).
    CurveSample sampleAt(double hours) const { return curveSampleAt(DayCurve, DayCurvePointCount, hours); }
    std::optional<QString> caption(const QString& clockText) const
    {
        return liveCaption(clockText, DayCurve, DayCurvePointCount);
    }
    // The window's caption at `now` (the computer clock): the height and rate at the port now,
    // read off today's curve whatever day the window shows; none without the port's record or
    // outside the prediction years.
    std::optional<QString> nowCaption(const QDateTime& now);
    // Freeze toggling; returns the hint text.
    QString toggleFreeze();
    // What a click on the graph does now: freeze the readout, or release it.
    QString freezeHint() const;

    // Clipboard and file texts.
    QString daysTidesClipboardText() const;
    QString monthTidesClipboardText() const;
    QString sunTimesClipboardText() const;
    QStringList hourlyDetails() const;
    QStringList monthTable() const { return monthTableFileLines(monthLines()); }
    QString defaultMonthFileName() const;

    // Second curve of the day graph: height less draught and clearance (display option 3).
    bool showsClearanceCurve() const { return settings.displayOption == 3; }

private:
    PortRecord m_port;
    bool m_portLoaded = false;
    QString m_goneName; // the port shown, gone from the ports file: looked for again at each change
    HeldResult<QStringList, TideTableInputs> m_month;
    HeldResult<SunAndMoonMonth, TideTableInputs> m_sunMonth;
    // Today's curve for the live caption, made for the port and clock of the inputs and the day.
    struct TodayInputs {
        TideTableInputs port;
        QDate day;
        bool operator==(const TodayInputs&) const = default;
    };
    HeldResult<DayCurveTable, TodayInputs> m_today;
    void setDateLineFromStep();
    // The constituent view's date line: the parts in the date order, one blank between them.
    void setConstituentDateLine();
    bool stepTo(const QDate& date);
};

} // namespace corvane
