#pragma once
// "Optimum Results": what a departure-time optimisation found. The result lines in a list, the
// bar graph of passage time against departure hour under them, copies of the lines and of the
// graph, the printout, and "Calculate Course to Steer for this time", which hands the
// departure hour under the mouse (or, before the mouse has pointed at one, the quickest
// departure) to whoever opens the route calculation.

#include "foundation/windows/clipboard_copy.h"

#include <QDialog>

#include <functional>
#include <optional>

class QAction;
class QImage;
class QLabel;
class QListWidget;
class QMenu;
class QToolBar;

namespace corvane {

class OptResultsGraph;
class PassageService;

class FrmOptResults : public QDialog {
    Q_OBJECT
public:
    explicit FrmOptResults(const PassageService& passage, QWidget* parent = nullptr);

    // The graph copied as a picture; the system clipboard unless replaced (tests read it).
    std::function<void(const QImage&)> copyImage;

    // The departure hour the route calculation would start from (hours of the working day);
    // none when the run had no departures.
    std::optional<float> chosenDepartureHour() const;

    QToolBar* Toolbar1 = nullptr;
    QListWidget* lstResults = nullptr;
    QLabel* lblCursor = nullptr;
    OptResultsGraph* pctResults = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuEditCopyGraph = nullptr;
    QAction* mnuCopyAll = nullptr;
    QAction* mnuCopySelected = nullptr;
    QMenu* mnuPopUp = nullptr;
    QAction* mnuGraphCopy = nullptr;
    QAction* mnuPopUpCopyAsText = nullptr;
    QAction* mnuPopUpCTS = nullptr;
    // The toolbar button with the key ("COPYTEXT", "COPYIMG", "PRINT", "CALC").
    QAction* toolbarButton(const QString& key) const;

    void CopyAll();
    void CopySelected();
    void CopyGraph();
    void PrintResults();
    // Hides the window, hands the chosen departure over and closes.
    void CalculateCourseToSteer();

signals:
    // "Calculate Course to Steer for this time", with the departure hour of the working day.
    void calculateCourseToSteer(float departureHour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void slotPointed(int slot);
    void popUp(const QPoint& globalPos, bool fromGraph);
    // Copy All; an empty list says so, or, for a character typed on the way, stays quiet.
    void copyAllLines(WhenNothing nothing);

    const PassageService& m_passage;
    std::optional<int> m_chosenDeparture;
};

} // namespace corvane
