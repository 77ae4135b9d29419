#pragma once
// frmNewGPSTrackName, "Select track name": a name for an older-format track file (one ending in
// a month, ".jan" to ".dec", or ".trk") in the Tracks folder, with the folder's files listed to
// pick from. OK names the track file and readies the GPS menu for it; Cancel leaves the GPS
// items off. No command of the program shows this window.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane::instruments {

class InstrumentService;

class FrmNewGPSTrackName : public QDialog {
    Q_OBJECT
public:
    explicit FrmNewGPSTrackName(InstrumentService& service, QWidget* parent = nullptr);

    QLineEdit* txtNewTrackName = nullptr;
    QListWidget* trackFileBox = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void okClick();
    InstrumentService& m_service;
    QLabel* m_note = nullptr;  // a chosen file gone from the folder
};

} // namespace corvane::instruments
