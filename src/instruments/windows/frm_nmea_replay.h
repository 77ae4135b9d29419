#pragma once
// frmNMEAReplay: picks the NMEA log to replay (typed, or clicked in the list of the Tracks
// folder's logs) and the replay speed. The caller reads bOKClicked, txtFileName and
// replayInterval() after the modal show and starts the replay with them.

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace corvane::instruments {

class FrmNMEAReplay : public QDialog {
    Q_OBJECT
public:
    explicit FrmNMEAReplay(const QString& tracksFolder, QWidget* parent = nullptr);

    int16_t bOKClicked = 0;
    QString LogFileName;
    // The interval chosen for the replay timer, in milliseconds (set by OK with a name).
    int replayInterval() const { return m_interval; }

    QLineEdit* txtFileName = nullptr;
    QListWidget* trackFileBox = nullptr;
    QSlider* HScroll1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOkClick();

    int m_interval = 40;
};

} // namespace corvane::instruments
