#pragma once
// "Optimise Departure": the best time to leave on the current route. The user picks a window
// of departure hours; "Calculate Optimise" sails the whole route through the tidal streams for
// every whole hour of it and leaves one line per departure in the result lines and the history,
// the passage times for the graph, and closes (the caller then shows "Optimum Results").
//
// The run goes a few departures at a time on a timer, so the window keeps painting and its
// progress bar moves; while it lasts the departure windows, "Reverse Route" and "Calculate
// Optimise" are disabled and "Cancel" stops the run, leaving the results of earlier
// calculations as they were. The window also lists the route's legs and can reverse the route.

#include "passage/passage_streams.h"

#include <QDialog>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace corvane {

class DepartureSweep;
class PassageService;
class RouteService;

class FrmRouteOptDeparture : public QDialog {
    Q_OBJECT
public:
    FrmRouteOptDeparture(RouteService& routes, PassageService& passage, PassageStreams& streams,
                         const PassageSettings& settings, QWidget* parent = nullptr);
    ~FrmRouteOptDeparture() override;

    // Departures sailed between two turns of the event loop.
    static constexpr int kDeparturesPerSlice = 2;

    QGroupBox* Frame1 = nullptr;
    // Option1 to Option5: the departure windows of DepartureSlots().
    std::array<QRadioButton*, 5> Option{};
    QListWidget* List1 = nullptr;
    QPushButton* cmdreverse = nullptr;
    QPushButton* cmdrtecancel = nullptr;
    QPushButton* cmdOptimise = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblProgress = nullptr;

    // The boat speeds of the legs: a speed of 0.5 kn or less is refused with a message, one
    // below 1 kn asks whether to go on. True when the run may go ahead.
    bool CheckInputs();
    // "Calculate Optimise": the check, then the run starts. What the program holds (the last
    // results, the computed track, the caption and menus that show them) is left as it is until
    // the run finishes: the run works in a store of its own.
    void Optimise();
    // Sails the next few departures; the last slice finishes the run. Nothing while no run.
    void RunSlice();
    // Stops a run; nothing of it is kept, and what the program held before it is held still.
    void CancelRun();
    bool running() const { return m_sweep != nullptr; }
    // "Reverse Route": the route reversed, the window set up again.
    void ReverseRoute();
    // The departure window chosen (0 to 4), -1 for none.
    int selectedSlot() const;

signals:
    // A run has finished with results: the main window's Route > Results can be offered.
    void resultsMenuEnabled();
    // The route changed under the window (reversed): the chart is drawn again.
    void routeChanged();
    // A run has finished: its results, which leave no track, are about to replace the results of
    // the calculation before it, which go first. A cancelled run never gets here.
    void runFinished();

public slots:
    void reject() override;

private:
    void setUp();
    void setRunning(bool on);
    void finishRun();

    RouteService& m_routes;
    PassageService& m_passage;
    PassageStreams& m_streams;
    PassageSettings m_settings;
    QTimer* m_slices = nullptr;
    std::unique_ptr<DepartureSweep> m_sweep;
    // The working store the run lends the sweep (its leg tables and track), a copy of the
    // program's, so a run stopped part-way leaves the program's own as they were.
    std::unique_ptr<PassageService> m_runStore;
    int m_firstHour = 0;
    QString m_dateLine;
};

} // namespace corvane
