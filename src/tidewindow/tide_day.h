#pragma once
// The tide window's day, worked out from the predicted curve: the readout at a time of day,
// the live caption, the graph's height scale, the springs/neaps indication and the texts of
// the day's high and low waters.

#include "tides/height_prediction.h"
#include "tides/high_low.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvane {

// "HH:MM" of a time in decimal hours: minutes rounded to the nearest (a half to the even
// number), 60 minutes carried into the hour, hour 24 written 00.
QString TideHoursToHHMM(double hours);

// The curve points around a time of day: i the point nearest to it (a half step goes to the
// even point), u and l the points the rate is taken between.
struct CurveSample {
    int i = 1, u = 1, l = 1;
    double height = 0;   // of point i
    bool rising = true;  // point i not above point i + 1
    bool hasRate = false; // false when l and u have the same time
    double rate = 0;     // metres an hour between l and u
};
CurveSample curveSampleAt(const DayCurveTable& curve, int pointCount, double hours);

// Height of the readouts: one decimal, grouped digits, a minus sign below datum (locale).
QString readoutHeightText(double metres);
// "(Rising @ 0.42 Mtrs/Hr )".
QString readoutRateText(const CurveSample& s);
// The window caption for a clock time text ("09:30" or "09:30:12"): empty when the text does
// not start with hh?mm or no rate can be formed at that time.
std::optional<QString> liveCaption(const QString& clockText, const DayCurveTable& curve, int pointCount);

// Height axis of the day graph: top a whole metre above the highest point, bottom 0 or below
// the lowest point (-1..-4 in whole metres, lower ones as they come).
struct GraphScale {
    double top = 1;
    double bottom = 0;
};
GraphScale graphScale(const DayCurveTable& curve, int pointCount);

// Metre scale of the printed curve: the curves are raised by `shift` whole metres when the
// day goes below datum (enough to bring its lowest point onto the frame), top is the scale's
// top in metres on the raised scale; line v is labelled v - shift.
struct PrintedCurveScale {
    int shift = 0;
    int top = 1;
};
PrintedCurveScale printedCurveScale(const DayCurveTable& curve, int pointCount);
// The heights lines of the printed curve's text block for a display option.
QStringList printedHeightsLines(int displayOption, float draught, float underKeelClearance);

// Springs/neaps from the day's M2 and S2 layers: steps (10 minutes) from the S2 high to the
// next M2 high.
struct SpringNeap {
    bool found = false;
    int steps = 0;
    double hours = 0;  // SpringNeapHours
    int bar = 0;       // 0..39
    QString leftLabel, rightLabel;
};
SpringNeap springNeapIndication(const LayerCurveTable& m2, const LayerCurveTable& s2, int pointCount);
// "Springs", "Springs +1 day" ... "Springs -1 day"; empty outside 0..14 hours.
QString springsNeapsLabel(double springNeapHours);

// The day's high and low waters as clipboard lines (from index 1; index 0 unused) and as the
// window's list.
struct DayTideText {
    QStringList lines; // DayTideTextLines 1..count at indexes 0..count-1
    QString listText;  // daystide1
};
DayTideText dayTideText(const QString& portName, int day, int month, int year,
                        const std::vector<HighLowEvent>& events, double range);

// "(Summer Time)" or "(Standard Time)".
QString timeBasisLine(bool summerTime);

// Clipboard texts, lines joined by CR LF.
QString copyDaysTidesText(const QStringList& dayLines, bool summerTime, double springNeapHours);
QString copyMonthTidesText(const QString& portName, int day, int month, int year,
                           const QStringList& monthList, bool summerTime);
QString copySunTimesText(const QString& portName, int day, int month, int year, double sunrise,
                         double sunset);

// Text exports. Lines without their CR LF.
QString colonRuleLine(const QString& line);
QStringList hourlyDetailsLines(const QString& portLine, const QString& dateLine,
                               const DayCurveTable& plotted);
QStringList monthTableFileLines(const QStringList& monthList);
// "Dover_Jan_2024": the trimmed port name with path separators and ".." removed.
QString defaultMonthFileName(const QString& portName, int month, int year);

} // namespace corvane
