#pragma once
// The tide window's state and operations: the port and day it shows, the predicted curve, its
// high and low waters, graph scale and springs/neaps indication, the readouts, the month list,
// the month of sun times and the lunar phases. The tide window and its dialogs call this; the
// program owns one and hands it to them.
//
// The window keeps its own date: a day step or a chosen date predicts that day of that year
// and leaves the program's working date and the reference ports' day mark alone, so the
// stream routines never find curves marked for a day they were not computed for.

#include "tides/height_prediction.h"
#include "tides/high_low.h"
#include "tides/port_file.h"
#include "tidewindow/lunar_phases.h"
#include "tidewindow/sun_month.h"
#include "tidewindow/tide_calendar.h"
#include "tidewindow/tide_day.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvane {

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
    SunMonthTable SunMonth;
    corvane::LunarPhaseTables LunarPhaseTables;
    QStringList monthspredictions;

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
    // The month list of TideDate's month; the day shown is predicted again afterwards.
    void calculateMonth();
    bool monthCalculated() const { return monthspredictions.size() >= 11; }
    void clearMonth() { monthspredictions.clear(); }
    // "Calculate" of the sun entry window: false (and the table cleared) when a position text
    // is refused.
    bool calculateSunMonth(const QString& caption, const QString& latitudeText, const QString& longitudeText);
    void LunarPhases();
    int daysInTideMonth() const;

    // Readout at a time of the graph (the mouse or TideTime).
    CurveSample sampleAt(double hours) const { return curveSampleAt(DayCurve, DayCurvePointCount, hours); }
    std::optional<QString> caption(const QString& clockText) const
    {
        return liveCaption(clockText, DayCurve, DayCurvePointCount);
    }
    // Freeze toggling; returns the hint text.
    QString toggleFreeze();

    // Clipboard and file texts.
    QString daysTidesClipboardText() const;
    QString monthTidesClipboardText() const;
    QString sunTimesClipboardText() const;
    QStringList hourlyDetails() const;
    QStringList monthTable() const { return monthTableFileLines(monthspredictions); }
    QString defaultMonthFileName() const;

    // Second curve of the day graph: height less draught and clearance (display option 3).
    bool showsClearanceCurve() const { return settings.displayOption == 3; }

private:
    PortRecord m_port;
    bool m_portLoaded = false;
    void setDateLineFromStep();
    bool stepTo(const QDate& date);
};

} // namespace corvane
