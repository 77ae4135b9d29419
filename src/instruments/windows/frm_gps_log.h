#pragma once
// frmGPSLog and frmAISLog: shown before a receiver is switched on or recording starts. The user
// picks the receiver's port (and, for the GPS, its type), may test it and watch the raw text
// arrive, switches recording on or off and names the NMEA log. OK checks the name first; an
// accepted OK gives the switch, port and type chosen (Chosen) and hides the window; the window
// itself stores and writes no setting. The caller reads bOKClicked, txtFileName and Chosen,
// opens the receiver's port itself and takes the choice into use once its command goes ahead.
//
// The window opens, reads and closes only the ports it opened itself: a port held by a live
// link is never reset, read or closed here, so recording can start while reception runs.

#include "foundation/config.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <set>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace corvane::instruments {

class InstrumentService;
class SerialLibrary;

// The receiver types of Config.ReceiverType (code 1 to 7) and the baud code of each.
struct ReceiverType {
    int code;
    const char* text;
    int baudCode;
};
const ReceiverType* receiverTypes(); // 7 entries, in code order
// The log name offered when none is set: today as dd MMM yyyy joined ("05Feb2011"), without a
// character the name box drops (the period of "Dez.": "16Dez2026").
QString defaultLogName(const QDate& today);

class FrmGPSLog : public QDialog {
    Q_OBJECT
public:
    enum class Receiver { Gps, Ais };
    // `config`: the settings in use, which the window only reads.
    FrmGPSLog(Receiver receiver, const ConfigRecord& config, SerialLibrary& serial, InstrumentService& service,
              QWidget* parent = nullptr);
    ~FrmGPSLog() override;

    int16_t bOKClicked = 0;
    QString LogFileName;
    // The settings as an accepted OK chose them (the port, the receiver type, "Save data to
    // disk"); none before. The window stores and writes nothing: the command it was opened for
    // takes them into use and writes them once it goes ahead (a link whose port opens, a
    // recording that starts), so a command refused after OK leaves the settings as they were.
    std::optional<ConfigRecord> Chosen;
    int16_t SelectedPort = 0;
    int16_t ReceiverTypeCode = 1;
    int16_t TestBaudCode = 4;

    QComboBox* cmbGPSPort = nullptr;
    QComboBox* cmbGPSType = nullptr;
    QLabel* lblPort = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblTesting = nullptr;
    QLabel* lblLiveText = nullptr;
    QLabel* lblInstructions = nullptr; // shown while the live text is hidden
    QPushButton* cmdTest = nullptr;
    QPushButton* cmdCancelTest = nullptr;
    QPlainTextEdit* txtNMEA = nullptr;
    QCheckBox* chkNmeaLogOn = nullptr;
    QLineEdit* txtFileName = nullptr;
    QListWidget* trackFileBox = nullptr;
    QGroupBox* fraName = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Timer1 = nullptr;

    // The ports this window holds open (its test port), for whoever looks.
    const std::set<int>& portsOpened() const { return m_opened; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void probePorts(bool list);
    void openForWatching();
    void closeOwnPorts();
    void tick();
    void portChosen(int row);
    void typeChosen(int row);
    void testClick();
    void stopTestClick();
    void loggingClick(bool on);
    void okClick();
    void setNameControlsEnabled(bool on);
    // The live text (with its label and the testing note) or the instruction lines in its place;
    // the window keeps its size, made at load for both.
    void showLiveText(bool on);

    Receiver m_receiver;
    const ConfigRecord& m_config;
    SerialLibrary& m_serial;
    InstrumentService& m_service;
    std::set<int> m_opened;
};

} // namespace corvane::instruments
