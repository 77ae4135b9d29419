#pragma once
// "Calculate Route": the current route leg by leg just before the passage calculation. The user
// looks the legs over, changes one leg's ends, names and speed, gives every leg one speed,
// reverses the route, moves its start to the GPS position, works out each leg's tack from the
// true wind, sets the departure time and copies the plan. "Calculate" checks the departure time
// and the leg speeds, makes the departure the working time, runs the route calculation, shows
// what could not be achieved, and hands over to the results window.

#include "foundation/windows/stored_boxes.h"

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace corvane {

class PassageGps;
class PassageMainWindow;
class PassageService;
class PassageStreams;
class PassageWind;
class RouteService;

// What the window works on and with. The GPS and the wind entry may be missing: without GPS the
// readout stays hidden, without a wind entry "Wind" is disabled.
struct CalcRouteContext {
    RouteService& route;
    PassageService& passage;
    PassageStreams& streams;
    PassageMainWindow& main;
    PassageGps* gps = nullptr;
    PassageWind* wind = nullptr;
};

class FrmCalcRoute : public QDialog {
    Q_OBJECT
public:
    explicit FrmCalcRoute(const CalcRouteContext& context, QWidget* parent = nullptr);
    ~FrmCalcRoute() override;

    // Collapsed (the leg editing frame below the visible area) and expanded heights, pixels.
    static int collapsedHeight();
    static int expandedHeight();

    // ---- controls under their design names
    QLabel* lblCurrentPos = nullptr;
    QLabel* lblGPSPos = nullptr;
    QLabel* lblSOG = nullptr;
    QCheckBox* chkUseSOG = nullptr;
    QPushButton* cmdUseGPS = nullptr;
    QLabel* lblClick = nullptr;
    QLabel* lblroutedist = nullptr;
    QLabel* lbllegno = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* rtedeptime = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* lblhrs = nullptr;
    QListWidget* lsthrs = nullptr;
    QLabel* lblmins = nullptr;
    QListWidget* lstmins = nullptr;
    QPushButton* cmdTack = nullptr;
    QPushButton* cmdreverse = nullptr;
    QPushButton* cmdWind = nullptr;
    QCheckBox* chkLeeway = nullptr;
    QLineEdit* txtLeeway = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* cmdCopy = nullptr;
    QLabel* lblProgress = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdrtecancel = nullptr;
    QPushButton* Cmdrteok = nullptr;
    QGroupBox* frmModifyRoute = nullptr;
    QLineEdit* txtroutestartlat = nullptr;
    QLineEdit* txtroutestartlong = nullptr;
    QLineEdit* txtroutestartname = nullptr;
    QLineEdit* txtroutedestlat = nullptr;
    QLineEdit* txtroutedestlong = nullptr;
    QLineEdit* txtroutedestname = nullptr;
    QLabel* lblroutespeed = nullptr;
    QLineEdit* txtroutespeed = nullptr;
    QPushButton* cmdmodify = nullptr;
    QPushButton* cmdRouteSpeed = nullptr;
    QTimer* Timer1 = nullptr;

    // The leg the leg boxes show (from 1; 0 before any leg line was clicked).
    int selectedLeg() const { return m_selectedLeg; }
    // The true wind direction "Tack ?" works from (degrees true).
    float trueWindDirection() const { return m_trueWindDirection; }
    void setTrueWindDirection(float direction) { m_trueWindDirection = direction; }
    // True once "Calculate" has run the calculation (the results window has been shown).
    bool calculated() const { return m_calculated; }
    // The departure the opener proposes (hours of the day, such as the hour chosen on the
    // optimisation's graph): the box and both lists show it, and every refresh comes back to it
    // in place of the working time or the clock. The user can still choose another.
    void offerDeparture(float hours);

    // ---- handlers, as the buttons run them
    void setUp();                   // the window's set-up, also its refresh
    void legLineClicked(int row);
    void accept_();                 // "Accept"
    void applyToAllLegs();          // "Apply to all Legs"
    void reverse();                 // "Reverse"
    void useGpsForStart();          // "Use GPS for Start"
    void tack();                    // "Tack ?"
    void wind();                    // "Wind"
    void copyPlan();                // "Copy"
    void calculate();               // "Calculate"
    void gpsTick();                 // the GPS readout's timer

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void fitTexts();
    void setHeightAndCentre(int height);
    void showGpsReadout();
    void setLegFrameVisible(bool visible);
    void hourSelected(int row);
    void minuteSelected(int row);
    void showStartingDeparture();
    QString departureLine() const;

    CalcRouteContext m_c;
    int m_selectedLeg = 0;
    StoredBoxes m_legBoxes; // the leg boxes filled from the leg's points: Accept keeps what is not changed
    float m_trueWindDirection = 0;
    bool m_calculated = false;
    bool m_running = false;
    std::optional<float> m_offeredDeparture;
};

} // namespace corvane
