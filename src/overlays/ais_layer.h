#pragma once
// The AIS targets over the chart: vessels of class A and B, search-and-rescue aircraft and aids
// to navigation, with their history and predicted tracks and their labels.
//
// A vessel closing within the CPA alarm range (while GPS reception runs) is drawn filled and its
// labels are switched on for good. Only a target that is actually closing can raise the alarm:
// its TCPA must be positive, so a target just heard (CPA and TCPA both 0 until its first CPA
// calculation) raises none.
//
// Names and texts arrive from any radio station in range: they are drawn only after control
// characters are removed and their length is capped.

#include "ais/ais_service.h"
#include "overlays/overlay_layer.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace corvane {

struct ConfigRecord;

// A received text made fit to draw: control and formatting characters removed, blanks trimmed,
// at most `maxChars` characters.
QString aisDrawableText(const QString& text, int maxChars = 32);

// The time of the closest approach: the hour of the day now + TCPA (wrapped at midnight) as
// "hh:mm" when TCPA > 0, else "No Closure".
QString aisCpaTime(float tcpa, float nowHours);

// Detail text `number` (1 CPA, 2 destination, 3 dimensions, 4 heading, 5 MMSI, 6 vessel name,
// 7 navigation status, 8 ship type) of a target, as written beside it; empty for any other
// number. The CPA line is one blank while GPS reception is off or the CPA is not current (no
// fix); a course or speed sent as not available reads "Not available".
QString aisDetailText(int number, const ais::AISTarget& t, bool gpsOn, float nowHours);

// The mark of an aid to navigation by its AIS aid type: how many bands (0 none, 1, 2, 3) and
// their colours, top band first.
struct AtoNMark {
    int bands = 0;
    int32_t c1 = 0, c2 = 0, c3 = 0;
};
AtoNMark atoNMarkFor(int atonType);

// True while a target is in CPA alarm: GPS reception on, a current CPA from 0 up to the alarm
// range and the target closing (TCPA above 0).
bool aisInCpaAlarm(const ais::AISTarget& t, bool gpsOn, float alarmRange);

// The program's switches the layer reads on every pass (each -1 when on): GPS and AIS reception,
// a log replay, and the "Show/Hide AIS Targets" button.
struct AisSwitches {
    const int16_t& GpsOn;
    const int16_t& AisOn;
    const int16_t& LogReplayRunning;
    const int16_t& ShowAISTargets;
};

class AisTargetLayer final : public OverlayLayer {
public:
    // Drawn while AIS reception runs or a log replays and the targets are shown. The layer
    // writes only ShowDetails of a target in alarm.
    AisTargetLayer(ais::AisService& ais, AisSwitches switches, const ConfigRecord& config)
        : m_ais(ais), m_switches(switches), m_config(config)
    {
    }
    // The time of day in hours for the CPA times (the PC clock unless set).
    void setClock(std::function<float()> nowHours) { m_now = std::move(nowHours); }
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    float nowHours() const;
    ais::AisService& m_ais;
    AisSwitches m_switches;
    const ConfigRecord& m_config;
    std::function<float()> m_now;
};

} // namespace corvane
