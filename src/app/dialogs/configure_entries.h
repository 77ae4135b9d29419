#pragma once
// The entries of the general settings dialog, apart from its window: what each box shows for
// a settings record, and how "OK" checks the entries, in a fixed order, and takes them into
// the record.

#include "foundation/config.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace corvane {

// What the controls hold: the texts of the boxes, the check boxes and option buttons, and the
// pending colours of the seven colour buttons.
struct ConfigureEntries {
    // General
    QString BoatSpeed;            // "Vessel Speed"
    QString Variation;            // "Variation" ("2W", "0E")
    QString CalcInterval;         // "Calculation Interval"
    QString SearchCircle;         // "Search Circle radius (nm)"
    bool UseLeeway = false;       // "Use Leeway"
    bool UseTides = false;        // "Use Tidal Streams in Calculations"
    QString AnimationTextSize;    // "Animation Text Font Size"
    QString TrackLineWidth;       // "Course &&Track Line Width"
    QString ErrorCircle;          // "Course to Steer Range Alarm  (nm)"
    // Wind
    QString ClosestSailingAngle;  // "Min Sailing Angle to Wind (Deg)"
    QString LeewayAngle;          // "Leeway Angle"
    bool ShowWind = false;        // "Show Wind"
    bool UseGribWind = false;     // "Use Imported GRIB Wind"
    QString WindTextSize;         // "Wind Text Font Size"
    bool WindAsText = false;      // "Display Wind strength as Text"
    QString BarbLineWidth;        // "Line Width"
    QString BarbSpacing;          // "Barb Spacing (Pixels)"
    QString WindArrowLength;      // "Arrow Length (Pixels)"
    // Time
    bool SummerTime = false;      // "PC Clock set to Summer Time" (else standard time)
    // Tidal Streams
    QString SlackWaterThreshold;  // "Slack Water Reporting Threshold"
    bool HideStreamDetails = false;
    QString StreamTextSize;       // "Tidal Stream Text Font Size"
    QString StreamOutlineWidth;   // "Outline Width"
    QString StreamArrowLength;    // "Length (Pixels)"
    bool StreamAsShape = false;
    bool StreamFilled = false;    // "Fill Tidal Arrow Shape"
    // Waypoints
    QString WaypointSize;         // "Small", "Medium", "Large"
    QString WaypointLineWidth;    // "Waypoint Line Thickness"
    QString WaypointTextSize;     // "Waypoint Text Size"
    bool WaypointAsIcon = false;  // "Draw Waypoint as an Icon" (else as a circle)
    bool WaypointSolid = false;   // "Solid Waypoint"
    // Pending colours (red + 256 * green + 65536 * blue)
    int32_t CogColour = 0;
    int32_t WindTextColour = 0;
    int32_t WindBarbColour = 0;
    int32_t StreamTextColour = 0;
    int32_t StreamFillColour = 0;
    int32_t WaypointTextColour = 0;
    int32_t WaypointColour = 0;
};

// The entries for a record read from the settings file (`stored`). Five boxes show the
// program's own `Config` instead (`program`): the search circle, "Hide Tidal Stream Details",
// "Fill Tidal Arrow Shape", "Display Stream as Shape" and "Display Wind strength as Text".
ConfigureEntries configureEntriesFrom(const ConfigRecord& stored, const ConfigRecord& program);

// A refused entry: the message for the box, whether a beep comes first, and the name of the
// control to put the focus on.
struct ConfigureRefusal {
    QString message;
    bool beep = false;
    QString control;
};

// The checks of "OK", in their order; the first failing one is reported and nothing after it
// is examined. On success every field of the dialog is taken into `record` (which the caller
// read from the settings file) and nothing is returned; on a refusal `record` is left exactly
// as it was. A box that must hold a number but holds text that is no number is refused with
// "Enter a number for <label>".
std::optional<ConfigureRefusal> applyConfigureEntries(const ConfigureEntries& entries, ConfigRecord& record);

// The list items of the combo boxes.
QStringList fontSizeItems();          // "8" .. "22" in steps of 2
QStringList slackThresholdItems();    // "0.0" .. "1.0" by 0.1, then "1.5" .. "5.0" by 0.5

// The variation as the box shows it: the value without sign followed by "W" when negative,
// else "E" (-2 -> "2W", 0 -> "0E").
QString variationText(float variation);

// The note beside the waypoint settings.
QString waypointColourNote();

} // namespace corvane
