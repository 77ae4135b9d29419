#pragma once
// "Import Grib Data": choose a GRIB file, read it message by message, list what was read and
// replace the wind file with its wind; and the two wind options of the settings (route points
// take the imported wind, the chart shows the wind grid). Options changed in the window are
// applied (set and stored) at its close only when the user answers Yes to its question, asked
// whichever way it closes ("Close", the close box, Esc).

#include "weather/grib_import.h"
#include "weather/grib_grid_file.h"

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

class CloseGuard;

class FrmGribImport : public QDialog {
    Q_OBJECT
public:
    // windPath: the wind file replaced by an import (<AppData>/CorvaneVexa/~wind.dat unless given).
    explicit FrmGribImport(QWidget* parent = nullptr, const QString& windPath = QString());

    // The full name of the file chosen last; empty until one is chosen.
    QString GribFileName;
    // What the last walk read and did.
    GribImport LastImport;
    // True while a file is being read.
    bool importRunning() const { return m_running; }

    QLabel* Label2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdOpen = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkUseGrib = nullptr;
    QCheckBox* chkShowwind = nullptr;
    QLineEdit* Text1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdExit = nullptr;

    // "Open Grib File": the open dialog, then the walk of the chosen file.
    void OpenGribFile();
    // Reads GribFileName, lists its messages and replaces the wind file with its wind.
    void ReadGribFile();
    // The grid file (wind, pressure and precipitation at twice the resolution) of the messages
    // the last walk read, replacing the file at `gridPath` (<AppData>/CorvaneVexa/~GrDa.tmp
    // unless given). No command of the program runs it. False, with the reason in `error`, when
    // the file could not be written; the earlier file then stays.
    bool BuildGribGridFile(const QString& gridPath = QString(), QString* error = nullptr);

    // The check boxes differ from the options the settings hold.
    bool WindOptionsChanged() const;
    CloseGuard* closeGuard() const { return m_guard; }

    void done(int result) override;
    void reject() override;

signals:
    // Config.UseManualWind and Config.ShowWindGrid have been set from the check boxes and
    // stored, and either of them changed: the main window puts its Wind menu's check marks in
    // step with them.
    void windSettingsChanged();
    // An import replaced the wind file.
    void windFileReplaced();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void storeWindOptions();
    void setControlsEnabled(bool on);

    CloseGuard* m_guard = nullptr;
    QString m_windPath;
    bool m_running = false;
};

} // namespace corvane
