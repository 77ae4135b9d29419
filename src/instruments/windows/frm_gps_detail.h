#pragma once
// frmgpsdetail, "GPS Details": the GPS monitor. The own-boat fix in large type, the steering data
// of the route the GPS set follows (RMB), the raw sentences as they arrive and the GPS port's
// line states. The sentence road writes into it whether it is shown or not; "GPS Monitor" shows
// it, "Close" hides it.

#include "instruments/instrument_service.h"
#include "platform/gui/name_label.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace corvane::instruments {

// What the monitor needs of the waypoints beside it.
class GpsMonitorWaypoints {
public:
    virtual ~GpsMonitorWaypoints() = default;
    // Adds the GPS set's destination to the current waypoint file; false with the reason when it
    // could not.
    virtual bool saveWaypoint(const QString& name, float lat, float lon, QString* error) = 0;
    // "Close": the current waypoint file read again and the chart redrawn.
    virtual void monitorClosed() = 0;
};

class FrmGpsDetail : public QDialog, public GpsMonitorSeam {
    Q_OBJECT
public:
    explicit FrmGpsDetail(GpsMonitorWaypoints& waypoints, QWidget* parent = nullptr);

    // GpsMonitorSeam
    void ShowNmeaText(const QString& text) override;
    void ShowCommsDetails(const QString& text) override;
    void ShowFix(float lat, float lon, std::optional<float> speedKnots, std::optional<float> courseTrue) override;
    void ShowNoFix() override;
    void ShowWaypoint(const RmbFields& rmb) override;
    void Clear() override;
    void Unload() override;

    void ShowGPSMonWaySetails();
    void HideGPSMonWaySetails();
    bool waypointBlockShown() const;
    // Where the fix rows and the course details start in the window (pixels from its top).
    int fixTop() const;
    int waypointBlockTop() const;

    // The destination of the waypoint labels' texts ("49°17.24N", "123°09.57W"); false when they
    // hold no position.
    static bool destinationOf(const QString& latText, const QString& lonText, float& lat, float& lon);

    int16_t RmbWaypointSeen = 0;

    QLabel* lbllat = nullptr;
    QLabel* lbllong = nullptr;
    QLabel* lblcourse = nullptr;
    QLabel* lblspeed = nullptr;
    QLabel* lblxte = nullptr;
    QLabel* lblsteerdir = nullptr;
    QLabel* lblwaydist = nullptr;
    // The destination's name as the set sends it, of any length: cut to its room, whole in its
    // tooltip (the window never widens for it).
    NameLabel* lblwayname = nullptr;
    QLabel* lblwaylat = nullptr;
    QLabel* lblwaylong = nullptr;
    QLabel* lblwaybearing = nullptr;
    QPushButton* Command1 = nullptr;
    QCheckBox* chkHideNmea = nullptr;
    QPlainTextEdit* txtNMEA = nullptr;
    QPlainTextEdit* txtCommsDetails = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    void saveWaypointClick();
    void hideNmeaClick(bool hide);

    // A length of the window's design (twips) in pixels of this screen.
    int pixels(int twips) const;
    // The fix's first row `firstTopTwips` from the window's top, the second `pitchTwips` under it.
    void placeFixRows(int firstTopTwips, int pitchTwips);

    GpsMonitorWaypoints& m_waypoints;
    QVBoxLayout* m_layout = nullptr;
    QGridLayout* m_fixRows = nullptr;
    QHBoxLayout* m_checkRow = nullptr; // "Hide NMEA Details", and Close while they are hidden
    QHBoxLayout* m_closeRow = nullptr; // Close while the details are shown
    QWidget* m_waypointBlock = nullptr;
    QWidget* m_nmeaBlock = nullptr;
    QLabel* m_courseUnit = nullptr; // "°T", hidden while the course is not known
    QLabel* m_speedUnit = nullptr;  // "Kn", hidden while the speed is not known
};

} // namespace corvane::instruments
