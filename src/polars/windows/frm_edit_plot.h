#pragma once
// The polar editor "Polar Plot": the selected set-up's polar as a diagram of all fifteen wind
// columns, a graph of boat speed against wind angle for the chosen wind column and one of boat
// speed against wind speed for the angle chosen on the diagram, and three ways to change the
// speeds: a whole column typed into 31 boxes and written with "Accept Change", one cell by wind
// speed (or a right click on the diagram) and one cell by angle. Every change goes through the
// polar service; the window only reads, draws and shows the service's messages.

#include <QDialog>
#include <QStringList>

#include <array>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace corvane {

class CloseGuard;
class FileFollower;
class PolarPicture;
class PolarService;

class FrmEditPlot : public QDialog {
    Q_OBJECT
public:
    explicit FrmEditPlot(PolarService& polars, QWidget* parent = nullptr);

    QMenuBar* menuBar = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuGraphBoatvsWindSpeed = nullptr;
    QAction* mnuGraphWindAnglevsBoatSpeed = nullptr;

    QGroupBox* frmPolarCursor = nullptr;
    QLabel* lblPolarCursor = nullptr;
    PolarPicture* Picture1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLineEdit* txtEstBoatSpeed = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 16> optWindPlot{};
    QButtonGroup* windOptions = nullptr;

    QGroupBox* Frame3 = nullptr;
    std::array<QLineEdit*, 31> txtEditSpeed{};
    std::array<QLabel*, 31> Label3{};
    QLabel* Label1 = nullptr;
    QPushButton* cmdAdjust = nullptr;
    QLineEdit* txtAddSubtract = nullptr;
    QPushButton* Command1 = nullptr;

    QGroupBox* frmSpeedvsAngleMouse = nullptr;
    QLabel* lblWindAngle = nullptr;
    PolarPicture* pctSpeedVsAngle = nullptr;
    PolarPicture* pctWindAngleScale = nullptr;
    QLabel* lblBoatSpeedvsWindAngle = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtAngle = nullptr;
    QLineEdit* txtBoatSpeed2 = nullptr;
    QPushButton* cmdChangeData2 = nullptr;

    QGroupBox* frmGraph2Mouse = nullptr;
    QLabel* lblWindMousePos1 = nullptr;
    PolarPicture* pctGraph2 = nullptr;
    PolarPicture* pctWindSpeedScale = nullptr;
    QLabel* lblAngletoWind = nullptr;
    QGroupBox* frameModify = nullptr;
    QLineEdit* txtWindSpeed1 = nullptr;
    QLineEdit* txtBoatSpeed1 = nullptr;
    QPushButton* cmdChange1 = nullptr;

    // The true wind angle last chosen on the diagram (30 to 180), 0 until one is chosen.
    float SelectedWindAngle() const { return m_selectedWindAngle; }
    // The wind speed of the set option (2 to 30), 0 for "No Plot" or none.
    int SelectedWindSpeed() const;

    // ---- the handlers, as the controls run them
    void ChooseWindOption(int index);
    void AdjustSpeeds();
    // "Accept Change": true when the column was written.
    bool AcceptChange();
    // The typed column differs from what was read or last written (Adjust or typing).
    bool ColumnUnsaved() const;
    CloseGuard* closeGuard() const { return m_guard; }
    // The polar database changed on the disk: the set-up's table read again once and shown anew,
    // the speeds typed and not accepted kept in their boxes; a set-up that is gone is said.
    void DatabaseChanged();

    // File > Exit and Esc close through the guard, as the close box does.
    void reject() override;
    void ChangeDataByWindSpeed();
    void ChangeDataByAngle();
    // The diagram, in its units (y downwards, as the picture gives it).
    void DiagramMouseDown(QPointF unit, Qt::MouseButton button);
    void DiagramMouseMove(QPointF unit);
    void WindGraphMouseDown(QPointF unit);
    void WindGraphMouseMove(QPointF unit);
    void AngleGraphMouseDown(QPointF unit);
    void AngleGraphMouseMove(QPointF unit);

private:
    void buildControls();
    // Where the twips positions cannot hold the texts in this font: widens and moves controls
    // so each shows whole, and grows the window to hold them.
    void layoutForText(QWidget* body);
    void openingSteps();
    void drawDiagram();
    void showSelectedWindGraph();
    void drawSpeedVsAngleGraph(int windKn);
    void drawSpeedVsWindGraph(float angle);
    void setGraphGroupVisible(bool visible);
    // Box k (the angle 30 + 5k) filled from the stored cell of the wind column, in the person's
    // number form; what it was filled with and the cell's own text are kept for Accept Change.
    void showStoredSpeed(int k, int windKn);
    void showStoredColumn(int windKn);
    // Both graphs drawn again from the table where they show: the chosen wind's column and the
    // angle chosen on the diagram.
    void redrawGraphs();
    void message(const QString& text);

    QStringList boxTexts() const;

    PolarService& m_polars;
    CloseGuard* m_guard = nullptr;
    FileFollower* m_follower = nullptr;
    QString m_setUp; // the set-up the window shows, by its name
    // The boxes as the column was read or last written; empty while no wind is chosen.
    QStringList m_columnAsStored;
    // The stored cell texts the boxes were filled from (empty for a cell without a value): what
    // a box the user did not change gives back.
    QStringList m_columnFileTexts;
    float m_selectedWindAngle = 0;
    bool m_windGraphDrawn = false;
    bool m_angleGraphDrawn = false;
    double m_windGraphTop = 10;
    double m_angleGraphTop = 10;
};

} // namespace corvane
