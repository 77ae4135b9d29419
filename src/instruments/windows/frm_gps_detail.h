#pragma once
// frmgpsdetail, "GPS Details": the GPS monitor. The own-boat fix in large type, the steering data
// of the route the GPS set follows (RMB), the raw sentences as they arrive and the GPS port's
// line states. The sentence road writes into it whether it is shown or not; "GPS Monitor" shows
// it, "Close" hides it.

#include "instruments/instrument_service.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace corvane::instruments {

class FrmGpsDetail : public QDialog, public GpsMonitorSeam {
    Q_OBJECT
public:
    // `saveWaypoint` adds the GPS set's destination to the current waypoint file (false with the
    // reason when it could not); `closed` runs on "Close" (the waypoints read again, the chart
    // redrawn).
    FrmGpsDetail(std::function<bool(const QString& name, float lat, float lon, QString* error)> saveWaypoint,
                 std::function<void()> closed, QWidget* parent = nullptr);

    // GpsMonitorSeam
    void ShowNmeaText(const QString& text) override;
    void ShowCommsDetails(const QString& text) override;
    void ShowFix(float lat, float lon, float speedKnots, float courseTrue) override;
    void ShowWaypoint(const RmbFields& rmb) override;

    void ShowGPSMonWaySetails();
    void HideGPSMonWaySetails();
    bool waypointBlockShown() const;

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
    QLabel* lblwayname = nullptr;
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

    std::function<bool(const QString&, float, float, QString*)> m_saveWaypoint;
    std::function<void()> m_closed;
    QWidget* m_waypointBlock = nullptr;
    QWidget* m_nmeaBlock = nullptr;
};

} // namespace corvane::instruments
