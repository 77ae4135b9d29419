#pragma once
// frmGPSLog and frmAISLog: shown before a receiver is switched on or recording starts. The user
// picks the receiver's port (and, for the GPS, its type), may test it and watch the raw text
// arrive, switches recording on or off and names the NMEA log. OK checks the name first; only
// an accepted OK stores the switch, port and type in the settings, writes the settings record
// once (the record it is given) and hides the window; a refused OK, Cancel, Esc and the close
// box store and write nothing; the caller reads bOKClicked and
// txtFileName and opens the receiver's port itself.
//
// The window opens, reads and closes only the ports it opened itself: a port held by a live
// link is never reset, read or closed here, so recording can start while reception runs.

#include "foundation/config.h"

#include <QDialog>
#include <QString>
#include <cstdint>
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

// Where the window's OK writes the settings record (Config as record 1 of the settings file).
class LinkSettingsWriter {
public:
    virtual ~LinkSettingsWriter() = default;
    // Writes `config` whole as the settings record; false with the reason when it could not be
    // written.
    virtual bool writeSettings(const ConfigRecord& config, QString* error) = 0;
};

class FrmGPSLog : public QDialog {
    Q_OBJECT
public:
    enum class Receiver { Gps, Ais };
    FrmGPSLog(Receiver receiver, ConfigRecord& config, SerialLibrary& serial, InstrumentService& service,
              LinkSettingsWriter& settings, QWidget* parent = nullptr);
    ~FrmGPSLog() override;

    int16_t bOKClicked = 0;
    QString LogFileName;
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
    // The live text (with its label) or the instruction lines in its place, the window sized
    // to what it shows.
    void showLiveText(bool on);

    Receiver m_receiver;
    ConfigRecord& m_config;
    SerialLibrary& m_serial;
    InstrumentService& m_service;
    LinkSettingsWriter& m_settings;
    std::set<int> m_opened;
};

} // namespace corvane::instruments
