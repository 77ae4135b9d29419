#pragma once
// The wind entry window `frmWind` ("Wind Calculation"): the typed-in true wind (compass points,
// Force options, direction and speed boxes), the boat's polar set-up, a boat speed estimate for a
// typed heading, and the current route's legs: a click gives a leg's start point its wind (typed,
// or from the wind file at the time the boat gets there), a double-click its boat speed from the
// polar. Modal; every close (OK, File > Exit, the close box) saves the wind settings once, after
// the direction and speed boxes are checked against the ranges the window takes (kWindEntry...,
// within their fields' kWind... beside the record): a box holding what the window does not take
// is named with that range and the window stays open.
//
// The window hands what it worked out back to whoever opened it (result() after closing); it
// never writes into another window. The polar diagram viewer and editor open modally over it.

#include "foundation/config.h"
#include "polars/wind_entry.h"
#include "routes/route_service.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace corvane {

class PolarService;

// What the window works on.
struct WindEntryContext {
    WindEntryState& state;       // TrueWindSpeed, TrueWindDirection, LastTackSide
    WindConfigRecord& settings;  // WindSettings (written to the wind settings file at every close)
    const ConfigRecord& config;  // UseManualWind, BoatSpeed, ClosestSailingAngle
    RouteService& routes;        // CurrentRoute, CurrentLeg, RoutePointWinds and the wind file
    PolarService& polars;        // the set-ups and the boat speed lookup
    // When the route's first point is left: the program clock's working time, asked at each
    // look-up, so a window left open while the clock runs on looks the wind up for the time now.
    std::function<RouteWorkingTime()> workingTime;
    QString polarDatabase;       // the polar database; empty: the user's own copy
};

// What the window leaves for the window that opened it.
struct WindEntryResult {
    // Single-leg and course-over-ground set-ups: the estimate box's text (empty when no speed has
    // been worked out). Empty for the other callers.
    QString boatSpeedText;
    // Single-leg set-up: its tack (2 starboard when the last estimate was on starboard tack,
    // otherwise 1 port). 0 for the other callers.
    int16_t tackSide = 0;
};

class FrmWind : public QDialog {
    Q_OBJECT
public:
    // `callerMode`: the window that opened this one (WindCallerMode: 1 single leg, 2 course over
    // ground, 3 route calculation, anything else none).
    FrmWind(const WindEntryContext& context, int16_t callerMode, QWidget* parent = nullptr);
    ~FrmWind() override;

    // After the window has closed: what it hands back (see WindEntryResult).
    const WindEntryResult& result() const { return m_result; }
    // True once the closing steps have run.
    bool closedDown() const { return m_closed; }
    // The text of the last failed save of the wind settings, empty when it was written.
    QString saveError() const { return m_saveError; }

    // ---- controls under their design names
    QMenuBar* menuBar = nullptr;
    QAction* mnuFileDisplay = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuEditPolar = nullptr;

    QGroupBox* frameSailPlan = nullptr;
    QListWidget* lstSetUps = nullptr;
    QLabel* lblBoat = nullptr;
    QPushButton* Command1 = nullptr;          // "Display Polar Plot"

    QGroupBox* frameRoute = nullptr;
    QLabel* Label11 = nullptr;                // the instruction
    QLabel* lblWindDir = nullptr;
    QListWidget* List1 = nullptr;             // the route's legs, four lines each
    QPushButton* cmdReset = nullptr;          // "Reset Leg Speed to Default"
    // "Calculate Boat Speed From Polar Plot": hidden, as the program has always had it; every
    // leg's speed from its wind and the polar in one go (CalcPolarClick).
    QPushButton* cmdCalcPolar = nullptr;

    QGroupBox* frameDirection = nullptr;
    std::array<QRadioButton*, 17> optDirTrue{};   // 0 hidden
    QLineEdit* txtWindDir = nullptr;

    QGroupBox* frameStrength = nullptr;
    std::array<QRadioButton*, 8> optTrueForce{};
    QLineEdit* txtWindSpeed = nullptr;

    QGroupBox* frameHeading = nullptr;
    QLineEdit* txtHeading = nullptr;

    QGroupBox* frameEstimate = nullptr;
    QPushButton* cmdCalc = nullptr;           // "Estimate Boat Speed"
    QLineEdit* txtResult = nullptr;

    QPushButton* cmdExit = nullptr;           // "OK"

    // ---- the handlers, as a click runs them (also reached through the controls)
    void DirectionOptionClick(int k);
    void ForceOptionClick(int k);
    void DirectionLostFocus();
    void SpeedLostFocus();
    void EstimateClick();
    void LegClick(int line);
    void LegDoubleClick(int line);
    void ResetClick();
    void CalcPolarClick();
    void SetUpClick(int row);
    void DisplayPolarPlotClick();
    void EditPolarPlotClick();
    // The polar database changed on the disk: the set-up list read again once, the set-up chosen
    // kept by its name wherever the list now holds it; one gone is said beside the list, and no
    // other is chosen in its place.
    void DatabaseChanged();

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QString m_chosenSetUp; // the set-up chosen, by its name, kept while the database lacks it
    void load();
    void fillRouteList();
    // The closing steps; false (nothing saved, the window stays) when a box holds what its field
    // of the wind settings cannot hold.
    bool closeDown();
    // The wind boxes against their fields of the wind settings: the window's own message and the
    // refusal naming the box, or empty when both can be used.
    QString windRefusal() const;
    // Shows the refusal of the wind boxes; true when both can be used.
    bool windBoxesUsable();
    float localeNumber(const QString& text) const;

    WindEntryContext m_c;
    int16_t m_callerMode = 0;
    // The window's copies of the four option indexes, taken at load and put back at close.
    int16_t m_directionIndex = 0;
    int16_t m_forceIndex = 0;
    int16_t m_apparentDirectionIndex = 0;
    int16_t m_apparentForceIndex = 0;
    QButtonGroup* m_directionGroup = nullptr;
    QButtonGroup* m_forceGroup = nullptr;
    WindEntryResult m_result;
    bool m_closed = false;
    QString m_saveError;
};

} // namespace corvane
