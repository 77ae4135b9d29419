#pragma once
// "Calibrate Chart": corrects the current chart's calibration. OK applies the edited values to
// the chart transform in memory; File > "Save Current Settings" writes them as record 1 of the
// chart's calibration file, "Restore Original Setting" brings back record 2. The caller runs
// DrawChart when the window has closed.

#include "foundation/windows/stored_boxes.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class CloseGuard;
class FileFollower;

class FrmChartInfo : public QDialog {
    Q_OBJECT
public:
    // chartPath: the shown chart's path without extension (whose calibration is current);
    // lastX, lastY: the picture column and row of the last mouse press on the chart.
    FrmChartInfo(const QString& chartPath, int lastX, int lastY, QWidget* parent = nullptr);

    QLineEdit *txtULat = nullptr, *txtTopPix = nullptr;
    QLineEdit *txtLLat = nullptr, *txtBotPix = nullptr;
    QLineEdit *txtLLon = nullptr, *txtLeftPix = nullptr;
    QLineEdit *txtULon = nullptr, *txtRightPix = nullptr;
    QLineEdit *txtWidth = nullptr, *txtHeight = nullptr;
    QLabel *lblLastX = nullptr, *lblLastY = nullptr, *lblInstructions = nullptr;
    QLabel* lblFollowNote = nullptr; // the calibration file gone, unreadable, or changed under typed boxes
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
    QAction *mnuSave = nullptr, *mnuRestore = nullptr;

    // Fills the ten boxes from CurrentCalibration; `keepTyped`: an editable box whose text was
    // changed since it was filled keeps that text.
    void UpdateText(bool keepTyped = false);
    // Sets the transform from CurrentCalibration; false (after a message) when it cannot be used.
    bool AssignToChartStruct();

    // "Save Current Settings": the calibration in use as record 1, every other byte of the file
    // as it was (a damaged record 1 is replaced, so the window can mend its file).
    bool saveCurrentSettings();
    bool restoreOriginalSetting();

    // The boxes hold typed values that OK has not applied.
    bool holdsTypedChanges() const;

public slots:
    // Cancel, Esc and the close box pass the close guard.
    void reject() override;

private:
    QStringList boxTexts() const;
    StoredBoxes m_boxes; // the boxes filled from CurrentCalibration
    QStringList m_shownTexts; // the editable boxes as UpdateText filled them
    CloseGuard* m_guard = nullptr;
    FileFollower* m_follower = nullptr;
    // The calibration file changed on the disk: the boxes show the calibration as it now stands,
    // but for the boxes typed into and not applied.
    void fileChanged();
    void ok();
    QString chtPath() const;
    QString m_chartPath;
};

} // namespace corvane
