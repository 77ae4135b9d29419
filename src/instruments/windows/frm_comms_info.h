#pragma once
// frmCommsInfo, "Communications and System info": which serial ports this computer has and what
// arrives on one of them. Lists the ports (device, description, maker, serial number, USB ids),
// opens the chosen one at a chosen rate, shows twice a second the text received and the line
// states, logs the received text to a file and copies both texts to the clipboard.
//
// It opens, reads and closes only the port it opened itself.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QMenuBar;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace corvane::instruments {

class InstrumentService;
class SerialLibrary;

// What the window keeps from one opening to the next during a program run. A log left running
// when the window closed runs on into the same file when it opens again, shown as running: the
// log is the window's own, and whatever ends the instruments' recording meanwhile (releasing the
// links to open this window does) leaves it alone.
struct CommsLogState {
    int16_t OnLineCode = 0;
    int16_t bLogging = 0;
    QString LogBuffer;
    int16_t LogTickCount = 0;
    QString LogName; // the name given at Log Received Data: the file this log writes
    // The log file's length after this log's last write; -1 before its first. A file that held
    // the log and has gone since is a failed write, never begun again from that moment on.
    qint64 LogBytes = -1;
};

class FrmCommsInfo : public QDialog {
    Q_OBJECT
public:
    FrmCommsInfo(SerialLibrary& serial, InstrumentService& service, CommsLogState& state, QWidget* parent = nullptr);
    ~FrmCommsInfo() override;

    // The received-data log of a name: <Documents>/CorvaneVexa/<name>.txt; empty for a name that
    // is not a bare file name. The log keeps every byte received while it runs, whatever its
    // length; only a write that fails ends it, said in a message naming the file.
    static QString receivedLogPath(const QString& name);

    QComboBox* cmbPort = nullptr;
    QComboBox* cmbBaud = nullptr;
    QPushButton* cmdTest = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPlainTextEdit* txtNMEA = nullptr;
    QPlainTextEdit* txtCommsDetails = nullptr;
    QPlainTextEdit* txtPorts = nullptr; // the ports the system lists, one block each
    QPushButton* cmdCancelLog = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblInstructions = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* mnuLog = nullptr;
    QAction* mnuCancelLogging = nullptr;
    QAction* mnuCopyComPortDetails = nullptr;
    QAction* mnuCopyRawData = nullptr;
    QAction* mnuCopyAll = nullptr;
    QAction* mnuAllBaudRates = nullptr;

    // Runs the tick at once (the timer's work).
    void tick();

protected:
    void done(int result) override;

private:
    void testClick();
    void cancelTest();
    void startLog();
    void finishLog();
    // The log's one switch: the state and the three places that show it (the two File items
    // and "Finish Logging").
    void showLogging(bool on);
    // Reads everything waiting on the port under test (nothing is left behind or cleared away)
    // and shows it under the received data; what was read.
    QString takeInReceived();
    // Writes what the log has taken in since its last write. A write that fails ends the log
    // and says so; the file keeps what it held before the write.
    void writeReceivedLog();
    // Finish and Done: what came in before them is read and written first.
    void writeLogNow();
    int portInBox() const;

    SerialLibrary& m_serial;
    InstrumentService& m_service;
    CommsLogState& m_state;
    int m_opened = -1;
    // The two texts as the window built them, line ends and all (CR LF), for the clipboard:
    // the boxes hold their lines without the line ends.
    QString m_details;
    QString m_received;
};

} // namespace corvane::instruments
