#pragma once
// "Select Chart" (chart parameters editor): lists every chart of a sea area, shows the calibration
// record of the chart clicked with its preview, and lets the user change that record and the
// chart's scale in the portfolio ("Change"). OK makes the clicked chart the current chart.
// Closed by any way but OK (or a double-click), Config and ChartPortfolio are as they were.

#include "chart/chart_files.h"
#include "foundation/config.h"
#include "foundation/windows/stored_boxes.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

class ChartPreview;
class CloseGuard;
class FileFollower;

class FrmEditChart : public QDialog {
    Q_OBJECT
public:
    explicit FrmEditChart(QWidget* parent = nullptr);

    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Preview = nullptr;
    QLineEdit *txtScale = nullptr, *txtUpperLat = nullptr, *txtUpperLon = nullptr, *txtLowerLat = nullptr,
              *txtLowerLon = nullptr, *txtHeight = nullptr, *txtWidth = nullptr, *txtLeftPix = nullptr,
              *txtTopPix = nullptr, *txtRightPix = nullptr, *txtBottomPix = nullptr;
    QPushButton* cmdAcceptChanges = nullptr;
    QComboBox* cmbAreas = nullptr;
    ChartPreview* GdViewer1 = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
    QLabel* lblFollowNote = nullptr; // a chosen chart gone, or typed boxes kept over a changed file

    const std::vector<PortfolioChart>& shownCharts() const { return m_shown; }
    QString chosenChartPath() const { return m_chosenPath; }
    const ChartCalibration& editedRecord() const { return m_edited; }
    int searchPosition() const { return m_searchPos; }
    bool accepted() const { return m_accepted; }

    // "Change": writes the edited record as records 1 and 2 of the chart's calibration file and
    // the edited scale into the chart's portfolio record. Every box is checked first against
    // the range its field's reader takes (a refusal names the box, and nothing is written).
    // False (after a message) when nothing or not everything could be written.
    bool acceptChanges();
    // The boxes hold typed values that "Change" has not written.
    bool holdsTypedChanges() const;
    // What the window asks before another chart or sea area fills the boxes over typed values.
    static QString switchQuestion();

public slots:
    // Cancel, Esc and the close box pass the close guard.
    void reject() override;
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillCharts();
    void areaChosen(int index);
    void chartChosen(int row);
    void searchChanged(const QString& text);
    void searchAgain();
    void accept();
    void showRecord();
    // No chart chosen: the boxes, the file name, the title and the preview empty, OK off.
    void showNoChart();
    QStringList boxTexts() const;
    // The portfolio listed and the chosen chart's calibration file, as they stand.
    void followShown();
    // One of them changed on the disk: the list read anew with the chosen chart kept by its
    // number, and the boxes filled anew unless they hold typed values, which stay.
    void filesChanged(const QStringList& changed);

    ConfigRecord m_saved;
    std::vector<PortfolioChart> m_shown;
    QString m_chosenNumber;
    QString m_chosenName; // the title: the name of the chart whose number Preview shows
    QString m_chosenPath;
    ChartCalibration m_edited;
    // Record 1 as the chart's calibration file gave it (none when it could not be read): a
    // change is made to the fields the user changed, over the file as it stands.
    std::optional<ChartCalibration> m_asRead;
    StoredBoxes m_boxes; // the boxes filled from m_edited
    int m_searchPos = 0;
    bool m_accepted = false;
    bool m_filling = false;
    int m_shownRow = -1;   // the chart list's line whose chart the boxes are for
    int m_areaIndex = -1;  // the sea area whose charts are listed
    int m_searchKept = -1; // the line the search letters found and the user did not show
    QStringList m_shownTexts; // the boxes as the edited record filled them
    CloseGuard* m_guard = nullptr;
    FileFollower* m_follower = nullptr;
};

} // namespace corvane
