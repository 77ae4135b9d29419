#pragma once
// "Select Sea Area": chooses the sea area's ports file (Config.PortsFileName) among the
// "*.hc" files of the tides folder.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace corvane {

class FrmTidesSeaArea : public QDialog {
    Q_OBJECT
public:
    explicit FrmTidesSeaArea(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* lblAreaToUse = nullptr;
    QListWidget* FileList = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void cmdOkClick();
};

// The "*.hc" files of the tides folder, whatever the case of the extension, by name.
QStringList portFilesInTidesFolder();

} // namespace corvane
