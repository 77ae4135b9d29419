#pragma once
// What the passage windows ask of subsystems around them, declared here so the passage does
// not depend on them: the wind entry and boat polars (the wind subsystem implements
// PassageWind), and the GPS (the instruments implement PassageGps). Tests give fakes.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QObject;
class QWidget;

namespace corvane {

// Which window opened the wind entry (WindCallerMode).
enum : int16_t {
    WindCallerSingleLeg = 1,
    WindCallerCourseOverGround = 2,
    WindCallerRouteCalculation = 3,
};

class PassageWind {
public:
    virtual ~PassageWind() = default;
    // The wind entry window ("Wind Calculation"), modal over `parent`, for the window that
    // opened it. For the single-leg and course-over-ground set-ups it returns the boat-speed
    // estimate (empty when there is none) and sets `tackSide` (1 port, 2 starboard, 0 none);
    // for the route calculation it writes the route points' winds and boat speeds itself and
    // returns an empty text. The true wind (TrueWindSpeed, TrueWindDirection) it leaves in
    // `trueWindSpeed` / `trueWindDirection`.
    virtual QString showWindEntry(QWidget* parent, int16_t callerMode, int16_t& tackSide, float& trueWindSpeed,
                                  float& trueWindDirection) = 0;
    // A window the wind entry works for has opened: the wind entry opened from the Wind menu
    // from now on works in that window's mode.
    virtual void setCallerMode(int16_t callerMode) = 0;
};

// A destination handed to the single-waypoint upload: the boxes' texts as they stand, and the
// stored position behind a box whose text is still the one it was filled with.
struct UploadDestination {
    QString lat, lon;
    std::optional<float> storedLat, storedLon;
};

class PassageGps {
public:
    virtual ~PassageGps() = default;
    // GPS reception is on (GpsOn -1).
    virtual bool gpsOn() const = 0;
    // The own boat's last fix, only when it is valid and recent: position, speed and course
    // over ground; the speed or course empty when the fix did not send it (never a 0 in its
    // place). False otherwise (the outputs are untouched).
    virtual bool ownBoatFix(float& lat, float& lon, std::optional<float>& speed, std::optional<float>& course) const = 0;
    // Runs `changed` each time the fix changes (a new fix; the fix aged, lost to a warning, or
    // gone with the GPS or a replay), for as long as `window` lives: a window that shows figures
    // from the fix reads them again then, so it never shows a fix that is gone.
    virtual void watchFix(QObject* window, std::function<void()> changed) = 0;
    // The GPS status texts of the main window's GPS label (position, heading and speed).
    virtual QString gpsPositionText() const = 0;
    virtual QString gpsHeadingText() const = 0;
    // "Copy Dest to GPS": the single-waypoint upload window ("Upload Waypoint"), shown without
    // waiting. `destination` gives the destination as it is when the upload's OK is pressed (the
    // user may change it meanwhile).
    virtual void showSingleWaypointUpload(QWidget* parent, std::function<UploadDestination()> destination) = 0;
};

} // namespace corvane
