#pragma once
// The polar diagram viewer "Polar Plot": the selected set-up's polar as a diagram of the chosen
// true wind speed and its neighbours 2 kn below and above, and beside it the graph of boat speed
// against true wind angle for the chosen wind alone. The pointer over either reads out the boat
// speed and the angle; a click hands the boat speed under the pointer to the wind entry window.
// The viewer only reads the polar table.

#include "polars/windows/polar_windows.h"

#include <QDialog>

#include <array>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace corvane {

class PolarPicture;
class PolarService;

// The wind option a true wind speed preselects (1 to 14), 0 when none: the even wind at or
// below it, 2 kn from 0 up to 3.999 kn and 28 kn from 28 up to 30 kn; nothing below 0, above 30
// or in the gaps between two options (just above 2 kn, between 3.999 and 4 kn, ...).
int PolarViewerPreselection(float trueWindSpeed);
// The curves the viewer draws for wind option `index`: the wind and its neighbours 2 kn below
// and above, within 2 to 30 kn ("30kn (White)" draws the same three as "28kn (Mauve)").
std::vector<int> PolarViewerCurves(int index);

class FrmPolarPlot : public QDialog {
    Q_OBJECT
public:
    FrmPolarPlot(PolarService& polars, float trueWindSpeed, PolarBoatSpeedPicked picked, QWidget* parent = nullptr);

    QGroupBox* frmPolarCursor = nullptr;
    QLabel* lblPolarCursor = nullptr;
    PolarPicture* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtEstBoatSpeed = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 16> optWindPlot{};
    QButtonGroup* windOptions = nullptr;
    QGroupBox* frmSpeedvsAngleMouse = nullptr;
    QLabel* lblWindAngle = nullptr;
    PolarPicture* pctSpeedVsAngle = nullptr;
    PolarPicture* pctWindAngleScale = nullptr;
    QLabel* lblBoatSpeedvsWindAngle = nullptr;

    // The curves the diagram shows now, in drawing order.
    const std::vector<int>& drawnCurves() const { return m_curves; }

    // ---- the handlers, as the controls run them
    void ChooseWindOption(int index);
    void DiagramMouseMove(QPointF unit);
    void DiagramMouseDown(QPointF unit);
    void GraphMouseMove(QPointF unit);
    void GraphMouseDown(QPointF unit);
    // The polar database changed on the disk: the set-up's table read again once and the chosen
    // wind drawn anew; a set-up that is gone is said in the title, nothing of it drawn.
    void DatabaseChanged();

private:
    void drawDiagram();
    void setGraphGroupVisible(bool visible);
    void fitToTexts();
    void drawSpeedVsAngleGraph(int windKn);
    void hand(const QString& speedText);

    PolarService& m_polars;
    PolarBoatSpeedPicked m_picked;
    std::vector<int> m_curves;
    double m_graphTop = 10;
    QString m_setUp; // the set-up the window shows, by its name
};

} // namespace corvane
