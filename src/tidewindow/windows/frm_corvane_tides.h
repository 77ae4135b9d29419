#pragma once
// frmCorvaneTides, "Corvane Tides": one port's tide for one day. The graph with its cursor and
// readouts, the high and low waters, the springs/neaps bar, the day buttons, the live caption,
// and the menus: save, print, date, port, month and sun calculations, clipboard, options.

#include "tides/windows/tide_window_services.h"
#include "tidewindow/tide_window_service.h"
#include "foundation/program_clock.h"

#include <QDialog>
#include <QTime>
#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTimer;

namespace corvane {

class FileFollower;
class TideGraphWidget;
class FrmTidesTimeDate;
class FrmTideOptions;
class Frmsunrise;

class FrmCorvaneTides : public QDialog, public TideWindowServices {
    Q_OBJECT
public:
    // The window works on the program's tide window state; `date` is the working date it opens
    // on; a picked port (above 0, the chart's PickedPortIndex) becomes the home port in memory.
    FrmCorvaneTides(TideWindowService* tide, const QDate& date, int16_t pickedPortIndex = -1, QWidget* parent = nullptr);
    ~FrmCorvaneTides() override;

    // ---- Controls ---------------------------------------------------------------------------
    QLabel* portbox = nullptr;
    QLabel* tidedatebox = nullptr;
    QLabel* timeval = nullptr;
    QLabel* hiteval = nullptr;
    QLabel* lblmousestatus = nullptr;
    QLabel* lblrate = nullptr;
    QLabel* lblNeap = nullptr;
    QLabel* lblSprings = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* daystide1 = nullptr;
    TideGraphWidget* Picture1 = nullptr;
    QPushButton* Nextday = nullptr;
    QPushButton* Previousday = nullptr;
    QLabel* disclaimer = nullptr;
    QListWidget* monthspredictions = nullptr;
    QTimer* Timer2 = nullptr;
    QMenuBar* menuBar = nullptr;
    // Constituent readouts: Z0, M2, S2, K1, O1, f4, f6 and the sum.
    QWidget* constituentPanel = nullptr;
    QLabel* lblHtZ0 = nullptr;
    QLabel* lblHtM2 = nullptr;
    QLabel* lblHtS2 = nullptr;
    QLabel* lblHtK1 = nullptr;
    QLabel* lblHtO1 = nullptr;
    QLabel* lblHtf4 = nullptr;
    QLabel* lblHtf6 = nullptr;
    QLabel* lblSumHt = nullptr;
    QAction* mnuLayersShow = nullptr;
    QMenu* mnuAdvanced = nullptr;
    QMenu* mnumaintenance = nullptr;

    // Menu actions by their names (mnusavmonth, mnudayprint, ...).
    QAction* action(const QString& name) const;

    // ---- Hooks the program (and the tests) set ----------------------------------------------
    // The computer clock: its day is today, whose tide the caption gives at its time.
    std::function<QDateTime()> clock = [] { return ComputerClockNow(); };
    // The save dialog: title, folder, suggested name; empty when cancelled.
    std::function<QString(const QString& title, const QString& folder, const QString& name)> chooseSaveFile;
    // Runs a modal dialog the window opens (exec by default).
    std::function<int(QDialog&)> runDialog = [](QDialog& d) { return d.exec(); };

    // ---- Commands ---------------------------------------------------------------------------
    void setUp();
    void nextDayClick();
    void previousDayClick();
    void mnutidedateClick();
    void mnumonthClick();
    void mnusunriseClick();
    void mnuCopyDaysTidesClick();
    void mnuCopyMonthClick();
    void mnuCopySunTimesClick();
    void mnusavedayClick();
    void mnusavmonthClick();
    void mnusavesunClick();
    void mnuhrprintClick();
    void mnudayprintClick();
    void mnumonthprintClick();
    void mnusunprintClick();
    void mnuoutputoptionsClick();
    void mnuPortListClick();
    void mnuLayersShowClick();
    void mnuAreaClick();
    void timer2Tick();
    void mouseMoveAt(double hours);
    void mousePress();
    // Shows the service's day: labels, list, bar, graph and cursor, and over the constituent
    // view the sun lines when asked.
    void showDay(bool sunLinesOverLayers = true);
    // The ports file changed on the disk: the port shown read again by its name and its day
    // predicted again; a port the file no longer holds is said, and no other is shown instead.
    void portsFileChanged();

    // TideWindowServices (the port windows of the tidal heights).
    QWidget* tideWindow() override { return this; }
    void PredictHeights(int16_t& intPortNo, int16_t& intDayNo) override;
    void plotting() override;
    void setPortBoxCaption(const QString& caption) override;
    void clearAndHideMonthsPredictions() override;
    int16_t TideDayOfYear() const override { return m_tide->TideDayOfYear; }
    void setTideTime(double hours) override;

signals:
    // The display options were stored: what the program shows on the clock those settings
    // choose (the reference ports' tides, the chart's streams) is worked out again.
    void tideSettingsChanged();

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool m_advancedMenusShown = false;   // the display options' double-click showed Advanced and Maintenance
    QAction* addItem(QMenu* menu, const QString& caption, const QString& name, void (FrmCorvaneTides::*slot)());
    bool writeLines(const QString& path, const QStringList& lines);
    // With no day predicted: says why (the port record and its fault) and is true.
    bool refusedWithoutPrediction();
    void drawtimecursor();
    void showMonthList();
    void showMonthsPredictions(bool shown);
    void fitMonthsPredictions();
    void placeHourLabels();

    TideWindowService* m_tide;
    QDate m_workingDate;
    int16_t m_pickedPortIndex = -1;
    QHash<QString, QAction*> m_actions;
    QList<QLabel*> m_hourLabels;
    QWidget* m_monthColumn = nullptr;   // the place of the month list
    FileFollower* m_follower = nullptr;  // the ports file the port shown is read from
};

} // namespace corvane
