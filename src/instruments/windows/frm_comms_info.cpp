/*
 * Tests one serial port at a time and, if wanted, logs what arrives on it. The constructor probes
 * which ports can be opened; testClick opens the chosen one and starts Timer1, whose tick
 * refreshes the line states, takes in the waiting bytes and passes them to the log. m_opened holds
 * the port under test, or -1, and nothing is read unless it matches the port in the box. The log's
 * state lives in the CommsLogState passed in, so it outlasts the window. Closing runs through
 * done(), which has to write the log before the port is released.
 */
#include "instruments/windows/frm_comms_info.h"
#include "platform/gui/list_choice.h"
#include "foundation/windows/clipboard_copy.h"

#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "instruments/instrument_service.h"
#include "instruments/serial_library.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/gui/text_boxes.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::instruments {

namespace {
// Two characters long, which tick() relies on when it chops 2 from the end of the line states.
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

// The name is trimmed first, and ".txt" is added whatever it ends in: " run1 " gives run1.txt, and
// "run1.txt" gives run1.txt.txt. Callers take an empty result as a refused name.
QString FrmCommsInfo::receivedLogPath(const QString& name)
{
    const QString bare = name.trimmed();
    if (bare.isEmpty() || !isBareFileName(bare))
        return {};
    return resolveInside(joinPath(documentsFolder(), QStringLiteral("CorvaneVexa")), bare + QStringLiteral(".txt"));
}

FrmCommsInfo::FrmCommsInfo(SerialLibrary& serial, InstrumentService& service, CommsLogState& state, QWidget* parent)
    : QDialog(parent), m_serial(serial), m_service(service), m_state(state)
{
    holdOpeningSizeAsMinimum(this);
    setObjectName(QStringLiteral("frmCommsInfo"));
    setWindowTitle(QStringLiteral("Communications and System info"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    mnuLog = file->addAction(QStringLiteral("Log Received Data"));
    mnuCancelLogging = file->addAction(QStringLiteral("Finish Data Logging"));
    file->addAction(QStringLiteral("Exit")); // does nothing: "Done" closes the window
    QMenu* clip = bar->addMenu(QStringLiteral("Clipboard"));
    mnuCopyComPortDetails = clip->addAction(QStringLiteral("Copy Connection Details"));
    mnuCopyRawData = clip->addAction(QStringLiteral("Copy Received Data"));
    mnuCopyAll = clip->addAction(QStringLiteral("Copy All Data"));
    QMenu* advanced = bar->addMenu(QStringLiteral("Advanced"));
    mnuAllBaudRates = advanced->addAction(QStringLiteral("Show All Available Baud Rates"));

    auto* frame = new QGroupBox(QStringLiteral("Test Configurations"), this);
    auto* grid = new QGridLayout(frame);
    lblInstructions = new QLabel(frame);
    lblInstructions->setFrameShape(QFrame::Box);
    lblInstructions->setWordWrap(true);
    grid->addWidget(lblInstructions, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Available Comms Ports on this PC"), frame), 1, 0);
    cmbPort = new QComboBox(frame);
    cmbPort->setObjectName(QStringLiteral("cmbPort"));
    grid->addWidget(cmbPort, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Select Baud rate"), frame), 1, 2);
    cmbBaud = new QComboBox(frame);
    cmbBaud->setObjectName(QStringLiteral("cmbBaud"));
    grid->addWidget(cmbBaud, 1, 3);
    cmdTest = new QPushButton(QStringLiteral("Test Port"), frame);
    cmdCancel = new QPushButton(QStringLiteral("Cancel Test"), frame);
    grid->addWidget(cmdTest, 2, 0);
    grid->addWidget(cmdCancel, 2, 1);
    layout->addWidget(frame);

    layout->addWidget(new QLabel(QStringLiteral("Serial ports this computer lists"), this));
    txtPorts = new PlainTextBox(this);
    txtPorts->setObjectName(QStringLiteral("txtPorts"));
    txtPorts->setReadOnly(true);
    layout->addWidget(txtPorts);

    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("Received data (Pin 2 of PC Serial connector)"), this), 0, 0);
    texts->addWidget(new QLabel(QStringLiteral("Connection Details"), this), 0, 1);
    txtNMEA = new PlainTextBox(this);
    txtNMEA->setObjectName(QStringLiteral("txtNMEA"));
    txtNMEA->setReadOnly(true);
    txtNMEA->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCommsDetails = new PlainTextBox(this);
    txtCommsDetails->setObjectName(QStringLiteral("txtCommsDetails"));
    txtCommsDetails->setReadOnly(true);
    texts->addWidget(txtNMEA, 1, 0);
    texts->addWidget(txtCommsDetails, 1, 1);
    layout->addLayout(texts);

    auto* buttons = new QHBoxLayout;
    cmdCancelLog = new QPushButton(QStringLiteral("Finish Logging"), this);
    cmdOK = new QPushButton(QStringLiteral("Done"), this);
    buttons->addWidget(cmdCancelLog);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);

    connect(cmdTest, &QPushButton::clicked, this, &FrmCommsInfo::testClick);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmCommsInfo::cancelTest);
    // A new choice of port or rate ends the running test, since the open port would no longer
    // match what the boxes show. The new choice takes effect at the next Test Port.
    onEntryChosen(cmbPort, this, [this](int) { cancelTest(); });
    onEntryChosen(cmbBaud, this, [this](int) { cancelTest(); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancelLog, &QPushButton::clicked, this, &FrmCommsInfo::finishLog);
    setWindowKeys(this, cmdOK);
    // While a test runs, Return and Esc stop it and the window stays, with what came in.
    setStopAction(this, cmdCancel);
    connect(mnuLog, &QAction::triggered, this, &FrmCommsInfo::startLog);
    connect(mnuCancelLogging, &QAction::triggered, this, &FrmCommsInfo::finishLog);
    // Before a test has shown the port's details, or while no data has come in, those are
    // nothing to copy; All copies whatever there is of both.
    connect(mnuCopyComPortDetails, &QAction::triggered, this, [this] { copyToClipboard(this, m_details); });
    connect(mnuCopyRawData, &QAction::triggered, this, [this] { copyToClipboard(this, m_received); });
    connect(mnuCopyAll, &QAction::triggered, this, [this] {
        copyToClipboard(this, !(m_details + m_received).trimmed().isEmpty(),
                        [this] { putTextOnClipboard(m_details + kCrLf + m_received); });
    });
    connect(mnuAllBaudRates, &QAction::triggered, this, [this] {
        // Emptying the box loses the chosen rate, so it is remembered by its text and looked up
        // again among the ten rates. findText gives -1 for a rate that is not there, which max
        // turns into the first entry.
        const QString kept = cmbBaud->currentText();
        cmbBaud->clear();
        for (int code = 0; code <= 9; ++code)
            cmbBaud->addItem(QString::number(baudRateOfCode(code)));
        cmbBaud->setCurrentIndex(std::max(0, cmbBaud->findText(kept)));
        ShowMessage(QStringLiteral("All rates are now available from the dropdown box"));
    });
    connect(Timer1, &QTimer::timeout, this, &FrmCommsInfo::tick);

    // ---- Load
    lblInstructions->setText(
        QStringLiteral("This routine scans through the available comms ports on the PC. "
                       "The available ports are shown in the drop down box.") +
        kCrLf + QStringLiteral("Your GPS or AIS should be connected before entering this routine.") + kCrLf +
        QStringLiteral("Select a port, baud rate and then select 'Test Port'") + kCrLf +
        QStringLiteral("Typical baud rates are GPS NMEA 4800 baud, AIS rate 38400, some receivers "
                       "output at other rates.") +
        kCrLf + QStringLiteral("GPS Data looks like $GPRMC,124541,A,5051.206,N.......") + kCrLf +
        QStringLiteral("AIS Data looks like !AIVDM,2,2,9,A,40H=tI4i@E53......") + kCrLf +
        QStringLiteral("(Baud is a term used to denote the speed of data transmission)."));
    cmdCancel->hide();
    // A log left running at the last closing shows as running again, but nothing reaches it until
    // a test starts Timer1 and opens a port.
    showLogging(m_state.bLogging == -1);
    for (const char* rate : {"4800", "9600", "19200", "38400"})
        cmbBaud->addItem(QLatin1String(rate));
    cmbBaud->setCurrentIndex(0);

    // The ports this computer lists, and those of them that can be opened (a port held by a live
    // link of this program is listed but left alone).
    QStringList described;
    // Port indexes count from 0 and are shown from 1, so index 2 is listed as "3"; portInBox takes
    // the 1 off again.
    for (const SerialPortListing& p : m_serial.listPorts()) {
        QString block = QString::number(p.index + 1) + QStringLiteral(": ") + p.path;
        if (!p.description.isEmpty())
            block += kCrLf + QStringLiteral("   ") + p.description;
        if (!p.manufacturer.isEmpty())
            block += kCrLf + QStringLiteral("   Made by ") + p.manufacturer;
        if (!p.serialNumber.isEmpty())
            block += kCrLf + QStringLiteral("   Serial number ") + p.serialNumber;
        if (!p.usbIds.isEmpty())
            block += kCrLf + QStringLiteral("   USB ") + p.usbIds;
        described << block;
        // Such a port can be chosen, but testClick will not open it while it is held: the test
        // then shows code 0 and the line states, without received data.
        if (m_serial.isOpen(p.index)) {
            cmbPort->addItem(QString::number(p.index + 1));
            continue;
        }
        // A trial opening shows whether the port can be used. It is closed again at once, as
        // otherwise testClick would find it open and refuse to test it.
        if (m_serial.SioReset(p.index, 256, 256) >= 0) {
            cmbPort->addItem(QString::number(p.index + 1));
            m_serial.SioDone(p.index);
        }
    }
    txtPorts->setPlainText(described.isEmpty() ? QStringLiteral("No serial ports found.") : described.join(kCrLf));
    Timer1->stop();
    // Half a second a tick. The log is written at every fourth, so about every 2 seconds.
    Timer1->setInterval(500);
    m_state.LogTickCount = 0;
    placeWindow(this, WindowPlacement::centred());
}

FrmCommsInfo::~FrmCommsInfo()
{
    // done() has normally closed the port already and left -1 here; this covers a window destroyed
    // without going through it.
    if (m_opened >= 0)
        m_serial.SioDone(m_opened);
}

// Turns the number shown into the library's port index: "3" gives 2. An empty box, a text that is
// no number, or a number outside 1 to kMaxPort + 1 gives -1.
int FrmCommsInfo::portInBox() const
{
    bool ok = false;
    const int n = cmbPort->currentText().trimmed().toInt(&ok);
    return ok && n >= 1 && n <= SerialLibrary::kMaxPort + 1 ? n - 1 : -1;
}

void FrmCommsInfo::testClick()
{
    // Checked before the buttons change over, so a refused test leaves Test Port in view.
    if (cmbPort->currentText().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("No comms port selected"));
        return;
    }
    cmdTest->hide();
    cmdCancel->show();
    // The rate is matched by its text against the ten codes; a text that matches none leaves code
    // 0.
    int code = 0;
    for (int c = 0; c <= 9; ++c)
        if (QString::number(baudRateOfCode(c)) == cmbBaud->currentText().trimmed())
            code = c;
    const int p = portInBox();
    // The port of an earlier test is released before the isOpen check below. Otherwise testing the
    // same port again would find it held by this window and be turned away.
    if (m_opened >= 0) {
        m_serial.SioDone(m_opened);
        m_opened = -1;
    }
    if (p >= 0 && !m_serial.isOpen(p)) {
        // Only a result of 1 makes the port this window's own. After any other result it is closed
        // here, because m_opened stays -1 and no later step would do it.
        m_state.OnLineCode = OpenPort(m_serial, p, code);
        if (m_state.OnLineCode == 1)
            m_opened = p;
        else
            m_serial.SioDone(p);
    } else {
        m_state.OnLineCode = 0;
    }
    // Started even when the port did not open, so that the details box shows the code and line
    // states of the failed attempt.
    Timer1->start();
}

// Also run when another port or rate is chosen and when the window closes, so it must cope with no
// test running. Timer1 goes on, and the text received so far stays in the window and in
// m_received.
void FrmCommsInfo::cancelTest()
{
    if (m_opened >= 0) {
        m_serial.SioDone(m_opened);
        m_opened = -1;
    }
    cmdCancel->hide();
    cmdTest->show();
}

QString FrmCommsInfo::takeInReceived()
{
    const int p = portInBox();
    // The test for a negative index is needed as well: with no usable port in the box and none
    // open, both values are -1 and would count as a match.
    if (p < 0 || p != m_opened)
        return {};
    // A busy port can hold more than one read gives: read on until it is empty, leaving what a
    // flood brings beyond this for the next tick rather than throwing it away.
    QByteArray bytes;
    // At most 64 reads of 4096 bytes, 262144 in one call, so a port that never runs dry cannot
    // hold up the window. With 5000 bytes waiting, the first read gives 4096, the second 904, and
    // that short read ends the loop.
    for (int reads = 0; reads < 64; ++reads) {
        QByteArray chunk;
        const int32_t n = m_serial.SioGets(p, chunk, 4096);
        if (n <= 0)
            break;
        bytes += chunk.left(n);
        if (n < 4096)
            break;
    }
    // Latin-1 makes one character of each byte whatever its value, and toLatin1 in
    // writeReceivedLog turns it back into the same byte.
    QString text = QString::fromLatin1(bytes);
    const int nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    if (!text.isEmpty()) {
        m_received += text;
        // The text goes in at the cursor, which the user may have moved or used to select text, so
        // it is put at the end first. insertPlainText starts no new line, so a sentence split
        // between two ticks joins up again.
        txtNMEA->moveCursor(QTextCursor::End);
        txtNMEA->insertPlainText(text);
        txtNMEA->moveCursor(QTextCursor::End);
    }
    return text;
}

// Reads the port whether or not a log runs, so the received data box fills either way; only the
// last step depends on the log.
void FrmCommsInfo::tick()
{
    const int p = portInBox();
    QString lines;
    if (p >= 0) {
        // The same line texts as the GPS monitor's, in the same order, each on a line of its own.
        QString states = InstrumentService::PortLineStates(m_serial, p);
        // The last line end is dropped so that the details do not finish with an empty line.
        if (states.endsWith(kCrLf))
            states.chop(2);
        lines = kCrLf + states;
    }
    const QString text = takeInReceived();
    m_details = QStringLiteral("Go On Line Code=") + QString::number(m_state.OnLineCode) + lines;
    txtCommsDetails->setPlainText(m_details);
    txtCommsDetails->moveCursor(QTextCursor::End);
    if (m_state.bLogging == -1) {
        m_state.LogBuffer += text;
        // The count starts again at 0 in writeReceivedLog, so text is gathered over four ticks and
        // written in one go.
        if (++m_state.LogTickCount >= 4)
            writeReceivedLog();
    }
}

void FrmCommsInfo::writeLogNow()
{
    // With no log running the waiting bytes are left on the port for the next tick to show.
    if (m_state.bLogging != -1)
        return;
    m_state.LogBuffer += takeInReceived();
    writeReceivedLog();
}

void FrmCommsInfo::writeReceivedLog()
{
    // The buffer is copied and emptied before the file is touched, so no text can be written
    // twice. A failed write is not tried again: it ends the log.
    const QByteArray bytes = m_state.LogBuffer.toLatin1();
    m_state.LogBuffer.clear();
    m_state.LogTickCount = 0;
    if (m_state.LogName.trimmed().isEmpty())
        return;
    const QString path = receivedLogPath(m_state.LogName);
    QString error;
    if (path.isEmpty()) {
        error = QStringLiteral("it is not a plain file name");
    } else {
        QFile f(path);
        // After its first write the log is a file that is there: one gone since is not made anew.
        const QIODevice::OpenMode once = m_state.LogBytes >= 0 ? QIODevice::ExistingOnly : QIODevice::NotOpen;
        // The first write creates the file or, if one of that name exists, adds to its end.
        // NotOpen is 0 and adds no flag; later writes carry ExistingOnly, so opening fails when
        // the file has gone.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | once)) {
            // The folder is looked at first, because with the folder gone the file is missing too
            // and the message would name the lesser cause.
            if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
                error = QStringLiteral("the folder is no longer there");
            else if (m_state.LogBytes >= 0 && !QFileInfo::exists(path))
                error = QStringLiteral("the file is no longer there");
            else
                error = f.errorString();
        } else {
            const qint64 before = f.size();
            // QFile buffers what it is given, so write can accept every byte and the disk still
            // refuse them; flush brings that failure out while the old length is known.
            if (f.write(bytes) != bytes.size() || !f.flush()) {
                error = f.error() != QFileDevice::NoError ? f.errorString()
                                                          : QStringLiteral("only part of it could be written");
                // The log keeps what it held, never half a write.
                f.resize(before);
            }
            f.close();
            if (error.isEmpty()) {
                // A file of 1000 bytes that takes 300 more gives 1300. From here on the value is
                // no longer -1, so the next write expects the file to exist.
                m_state.LogBytes = before + bytes.size();
                if (!bytes.isEmpty())
                    fileWritten(path);
            }
        }
    }
    if (error.isEmpty())
        return;
    // The log ends here: the window's state first, as the message waits for the person while
    // the ticks go on.
    showLogging(false);
    setWindowTitle(QStringLiteral("***** Error in writing Log File *****"));
    // Without a path the message falls back on the name as given and the folder the logs go to.
    const QFileInfo info(path.isEmpty() ? m_state.LogName.trimmed() : path);
    const QString folder = QDir::toNativeSeparators(
        path.isEmpty() ? joinPath(documentsFolder(), QStringLiteral("CorvaneVexa")) : info.absolutePath());
    // The three texts are filled in by one arg call, so a "%2" inside a file name is not mistaken
    // for a place to fill.
    ShowMessage(QStringLiteral("The received-data log \"%1\" could not be written in the folder %2:\r\n%3\r\n"
                               "Logging has stopped. The log keeps what was written to it before; what was "
                               "received since is not in it.")
                    .arg(info.fileName(), folder, error),
                ApplicationTitle());
}

void FrmCommsInfo::startLog()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Save NMEA data to file"),
                                               QStringLiteral("Enter a Destination File Name"), QLineEdit::Normal,
                                               QString(), &ok);
    if (!ok || name.trimmed().isEmpty())
        return;
    // Checked before anything is stored, so a refused name leaves the log state and the service as
    // they were.
    if (receivedLogPath(name).isEmpty()) {
        ShowMessage(QStringLiteral("The log name must be a plain file name, without folders."));
        return;
    }
    // The name is offered to the GPS and AIS enable windows too, as their log name.
    m_service.DataLoggingOn = -1;
    m_service.NmeaLogName = name.trimmed();
    m_state.LogName = name.trimmed();
    // Text taken in before this moment stays out of the new log, even though the window still
    // shows it.
    m_state.LogBuffer.clear();
    m_state.LogTickCount = 0;
    m_state.LogBytes = -1;
    showLogging(true);
}

void FrmCommsInfo::finishLog()
{
    // Written while the log still counts as running, since writeLogNow does nothing once
    // showLogging(false) has been called.
    writeLogNow();
    showLogging(false);
}

void FrmCommsInfo::showLogging(bool on)
{
    // On is -1, not 1, and the tests for a running log compare with exactly that value.
    m_state.bLogging = on ? -1 : 0;
    mnuLog->setEnabled(!on);
    mnuCancelLogging->setEnabled(on);
    cmdCancelLog->setVisible(on);
}

void FrmCommsInfo::done(int result)
{
    // Stopped first, so no tick can run while a message about a failed write is waiting for an
    // answer.
    Timer1->stop();
    // A log left running goes on when the window opens again; what came in so far is in it now.
    writeLogNow();
    // Comes after the log is written: it closes the port and sets m_opened to -1, after which
    // takeInReceived would return nothing.
    cancelTest();
    QDialog::done(result);
}

} // namespace corvane::instruments
