#pragma once
// Reference port tides: every tidal diamond names a reference port by its record number in
// "<App>/Refports.hc". InitialiseTides predicts each reference port in RefPortNumbers over
// three days (the day before, the working day and the day after) at 10-minute samples, and
// FillPortTideSummaries works out, for a moment of the working day, each port's high water,
// hour slot from high water, minutes left in the slot, range and the day's high and low waters.
//
// Program-wide tables are indexed like RefPortNumbers: element j (1..size-1) belongs to
// reference port RefPortNumbers[j]; element 0 exists and is empty.

#include "tides/height_prediction.h"
#include "tides/high_low.h"
#include "tides/port_file.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane {

// Record numbers of Refports.hc used by the current area's diamonds. FindRefPorts (tidal
// streams) fills it; it is kept here because InitialiseTides and FillPortTideSummaries read it
// and the streams library builds on this one. Element 0 is not a port.
extern std::vector<int16_t> RefPortNumbers;

// Three-day curve of one reference port: sample k (1..433) is (k - 1) x 10 minutes after 00:00
// of the day before the working day; sample 145 is 00:00 of the working day, 289 of the day
// after. Time is hours since the sample's own midnight (0 .. 23 5/6, and 24 at sample 433).
// Samples 0 and 434..640 stay 0.
// Each day of the curve is its own prediction run, and the next day's 00:00 lies up to a
// centimetre from the day before's 24:00: the curve steps at each midnight, and a step near a
// turn would read as a high and a low water ten minutes apart. The turning points are therefore
// never searched on the joined curve: Turns holds the three days' settled high and low waters
// (highsAndLowsOfDays, the tide window's lists), and every reader takes them from there.
struct RefPortCurve {
    std::array<float, 641> Time{};
    std::array<float, 641> Height{};
    std::array<std::vector<HighLowEvent>, 3> Turns; // the day before, the working day, the day after
};
constexpr int kRefCurveLastSample = 433;

extern std::vector<RefPortRecord> RefPortRecords; // element n = record n of Refports.hc; 0 all zero
extern std::vector<QString> RefPortNames;         // trimmed 35-character names, like RefPortNumbers
extern std::vector<RefPortCurve> RefPortCurves;   // like RefPortNumbers
extern std::vector<RefPortWorkRow> RefPortWorkRows; // like RefPortNumbers
extern int16_t RefTidesDayOfYear;                 // day and year the curves were last computed for
extern int16_t RefTidesYear;

// Engine: the three-day curve of one port for a day of a year (days 0 and past the year's
// end are taken as the prediction takes them), with the three days' settled turning points.
// The days are predicted once and kept in a small cache of recent days (most recently used
// kept), keyed by the exact constants, year, day and clock, so a curve is bit for bit the one
// predicted afresh.
RefPortCurve refPortThreeDayCurve(const HarmonicConstants& port, int year, int day, bool summerTime);
// How many predicted days the cache keeps (1024 at start); 0 turns it off and empties it.
void setRefPortDayCacheCapacity(size_t days);

// Engine: everything InitialiseTides builds, from the records of Refports.hc and the port
// numbers. A port number outside the file (or 0) gets an empty curve and valid = false.
struct RefPortTides {
    std::vector<QString> names;        // like refPortNumbers
    std::vector<RefPortCurve> curves;  // like refPortNumbers
    std::vector<bool> valid;           // like refPortNumbers: the port is a record of the file
    QString error;                     // description of the first bad port number, or empty
};
// `badRecords` (indexed by record number, may be shorter) marks records whose values are out of
// bounds: such a port gets no curve and valid = false, without an error of its own (the file's
// load problems report it).
RefPortTides computeRefPortTides(const std::vector<RefPortRecord>& records,
                                 const std::vector<int16_t>& refPortNumbers, int year, int day,
                                 bool summerTime, const std::vector<bool>& badRecords = {});

// Loads <App>/Refports.hc and rebuilds RefPortRecords, RefPortNames, RefPortCurves,
// RefPortWorkRows and PortTideSummaries for RefPortNumbers. day or year 0: the working date
// (ProgramDayOfYear, ProgramYear). Stores the day in RefTidesDayOfYear/RefTidesYear even when
// it fails. A missing file shows " Reference ports file in <App>/Refports.hc" + CRLF +
// "Cannot be opened." and leaves the tables at element 0; a port number outside the file shows
// "InitialiseTidesError Subscript out of range" with the port and the file, and that port's
// summary stays invalid while the other ports are computed. Returns false on either failure.
// A file of the wrong length or with records out of bounds is reported in one message naming
// the file and the records, once for the same file and problems (the curves are made again at
// every change of day); the bad records' ports get no curve.
bool InitialiseTides(int16_t day, int16_t year);
// Raised by every InitialiseTides (the only writer of RefPortCurves): what a caller worked out
// from the curves stays true while this stays the same.
uint64_t refPortTidesGeneration();

// ---- What the reference ports' tides are made from -----------------------------------------
//
// Besides the day, the curves (and every summary, stream and passage worked out from them)
// depend on the clock they are given on (summer time, Config.PCClockSummerTime, whichever
// window set it), the ports the diamonds name (RefPortNumbers) and the ports' constants (the
// records of Refports.hc as last read, and the file as it stands, so that another program's
// change to it is an input too). refTideInputsKey() is one number for those inputs as they are
// now: it stays the same while they do and changes whenever any of them changes, so a keeper of
// anything derived from the tides stores it with what it keeps and compares it before use; no
// writer of a setting has to tell anyone. Cheap enough for every stream look-up (a flag, a
// counter, the few port numbers and the file's stamp as last looked at compared): it asks the
// disk nothing. LookAtRefPortsFile() looks at the file as it stands (its size and time of
// change); each reader of figures made from the tides calls it once where its reading begins
// (the chart's arrows, a calculation's inputs, the diamond data window, the AIS predictions,
// the tides made for a day), never once per look-up.
uint64_t refTideInputsKey();
void LookAtRefPortsFile();
// What RefPortCurves were made for: the day, the year and the inputs key (0 before the first
// InitialiseTides).
struct RefPortCurvesMade {
    int16_t day = 0, year = 0;
    uint64_t inputs = 0;
    bool operator==(const RefPortCurvesMade&) const = default;
};
RefPortCurvesMade refPortCurvesMade();
// Whether RefPortCurves are the tides of that day made from the inputs in force now; when not,
// InitialiseTides(day, year) makes them so. (RefTidesDayOfYear and RefTidesYear say which day
// the curves were last asked for; a window that puts them back does not make them that day's.)
bool refPortTidesAreFor(int16_t day, int16_t year);

// ---- Port tide summaries ----------------------------------------------------------------

struct PortTideSummary {
    int16_t EventCount = 0;                           // high and low waters of the working day, 0..15
    std::array<std::array<QString, 16>, 3> EventTexts; // [1][k] time "hh:mm", [2][k] height
    QString HWTimeText;                               // high water the slot counts from, "hh:mm"
    QString TideRangeText;                            // range, the system's number text
    int16_t HourSlot = 0;                             // -6..6 from high water
    int16_t SlotMinutes = 0;                          // minutes left in the slot, 0..59
    QString RefName;                                  // RefPortNames[j]
    // Not stored in the ports file: the range as the stream routines read TideRangeText back
    // (the same rounded value, without the text round trip), and whether the port exists in
    // Refports.hc (false: no curve, the stream routines must not use this port).
    float TideRange = 0;
    bool Valid = false;
};
extern std::vector<PortTideSummary> PortTideSummaries; // like RefPortNumbers

struct TurningPointEvent {
    float Time = 0;    // hours of the event sample's own day
    float Height = 0;  // metres
    QString TimeText;  // HoursToClockText of Time
    QString HeightText;// height to 0.1 m, the system's number text
};

// Engine result of one port at one moment.
struct TurningPointsResult {
    QString hwText;
    float range = 0;
    int16_t hourSlot = 0;
    int16_t slotMinutes = 0;
    std::vector<TurningPointEvent> events; // at most 15, in time order
};

// Moment in minutes of the working day for a flag and hours: flag -1 takes the hours (whole
// hours, then the minutes rounded half to even), any other flag the PC clock's time of day.
int tideMomentMinutes(int16_t flag, float hours);
// Hour slot and minutes left for x minutes from high water (x > 420 or < -420 already wrapped
// by the caller, or not: the wrap is applied here).
void hourSlotFor(int x, int16_t& slot, int16_t& minutes);
// Engine: turning points of a three-day curve at a moment (minutes of the working day, 0..1439+).
// The high water the hour counts from and the working day's events are the curve's settled
// Turns: the last high water from ten minutes to six hours ten ahead of the moment's sample,
// else the latest from seven hours ten back to ten minutes ahead (none: "00:00"); the range
// is read from the heights, 6.5 hours either side. The decimal separator of the number texts is
// the system's (QLocale default).
// withEvents false leaves out the day's events (the stream hour needs the high water and the
// range only).
TurningPointsResult portTurningPoints(const RefPortCurve& curve, int momentMinutes, bool withEvents = true);
// The settled high water the hour counts from at a moment (an element of curve.Turns), or null.
const HighLowEvent* highWaterCountedFrom(const RefPortCurve& curve, int momentMinutes);

// Work results of the last PortTurningPoints call (HighLowCount, in high_low.h, is shared
// with FindHighsAndLows: whichever ran last).
struct TurningPointValue {
    float Time = 0;
    float Height = 0;
};
extern std::array<TurningPointValue, 16> TurningPointValues; // entries 1..15
struct TurningPointText {
    QString Time;
    QString Height;
};
extern std::array<TurningPointText, 16> TurningPointTexts;   // entries 1..15

// Wrapper over RefPortCurves[j]; sets HighLowCount, TurningPointValues, TurningPointTexts.
// j outside RefPortCurves: outputs cleared, HighLowCount 0, false returned.
bool PortTurningPoints(int16_t j, QString& hwText, float& range, int16_t& hourSlot,
                       int16_t& slotMinutes, int16_t flag, float hours);

// Fills PortTideSummaries for every reference port at the moment (flag -1: hours of the
// working day; otherwise the PC clock's time of day). Sizes PortTideSummaries like
// RefPortNumbers when it is not; ports without a curve of their own (not in Refports.hc, or
// named after the last InitialiseTides) get Valid = false.
void FillPortTideSummaries(int16_t flag, float hours);

// The reference ports' tides at the working time the user set: the curves of the working day
// (made again where a calculation left those of another day) and every port's summary at the
// working time (UserTimeSet, ProgramHours). Every calculation that works the tides out for
// another day or moment (a day's stream table, a month's report, a passage) ends with this, so
// what the windows then read is the working time's tide.
void TidesAtWorkingTime();

// Range text as the system writes a 32-bit float (up to 7 significant digits, the locale's
// decimal separator) and the value read back from it.
QString tideNumberText(float value);
float tideNumberFromText(const QString& text, bool* ok = nullptr);

} // namespace corvane
