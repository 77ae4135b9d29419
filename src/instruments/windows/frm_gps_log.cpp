/*
 * Builds and runs the dialog in which a receiver's port is chosen and tried out and the NMEA log
 * is named. The constructor fills the controls from the settings, probes the ports, opens the
 * configured one and starts a timer whose ticks move arriving text into the live box. The set
 * m_opened ties the port work together: openForWatching adds to it, closeOwnPorts empties it, and
 * tick reads only a port found in it. Choosing another port or type opens nothing; testClick
 * closes and reopens, which brings the choice into effect. OK and Cancel both end in done, which
 * stops the timer and releases the ports.
 */
#include "instruments/windows/frm_gps_log.h"
#include "platform/file_order.h"

#include "platform/gui/follow_note.h"
#include "platform/gui/folder_list.h"
#include "foundation/messages.h"
#include "instruments/instrument_service.h"
#include "instruments/serial_library.h"
#include "platform/gui/text_boxes.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"
#include "foundation/program_clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace corvane::instruments {

namespace {

// The row order matters: the row with code n stands at index n - 1, and the type box is filled in
// the same order. The constructor and typeChosen index the table on that footing, so a row moved
// or inserted would pair a type with the wrong baud code.
const ReceiverType kTypes[7] = {
    {1, "Standard NMEA 0183", 4}, {2, "Garmin (NMEA 0183)", 4}, {3, "Magellan(NMEA 0183)", 4},
    {4, "USB 4800 Baud", 4},      {5, "USB 9600 Baud", 5},      {6, "USB 19200 Baud", 6},
    {7, "USB 38400 Baud", 7},
};

// Highest port index, counted from zero. The port box shows index + 1, so the numbers a user can
// choose run from 1 to 257.
constexpr int kLastPort = 256;

// The keys the name box drops without a sound: they have no place in a log's name.
bool droppedNameKey(const QString& text)
{
    static const QString dropped = QStringLiteral("*`!\u00a3$%^&=#~;:@?/.><,\\\"|");
    return text.size() == 1 && dropped.contains(text.at(0));
}

} // namespace

// Points into a static table: the caller frees nothing and must keep to its seven entries, as no
// length comes with the pointer.
const ReceiverType* receiverTypes()
{
    return kTypes;
}

QString defaultLogName(const QDate& today)
{
    // A month's abbreviation may carry a period ("Dez." in German): a name holds only what the
    // name box would take, so the file is "16Dez2026.nmea", never "16Dez.2026.nmea".
    QString name;
    // Day, month and year are formatted apart and joined, then filtered character by character, so
    // 5 February 2011 gives "05Feb2011" in an English locale. The month's spelling follows the
    // default locale.
    for (const QChar c : QLocale().toString(today, QStringLiteral("dd")) + QLocale().toString(today, QStringLiteral("MMM")) +
                             QLocale().toString(today, QStringLiteral("yyyy")))
        if (!droppedNameKey(QString(c)))
            name += c;
    return name;
}

// The order of the work counts: widgets first, then the connections, then the settings loaded into
// the controls, then the port opened, and the window measured last, when all its texts are in
// place.
FrmGPSLog::FrmGPSLog(Receiver receiver, const ConfigRecord& config, SerialLibrary& serial, InstrumentService& service,
                     QWidget* parent)
    : QDialog(parent), m_receiver(receiver), m_config(config), m_serial(serial), m_service(service)
{
    const bool gps = receiver == Receiver::Gps;
    setObjectName(gps ? QStringLiteral("frmGPSLog") : QStringLiteral("frmAISLog"));
    setWindowTitle(QStringLiteral("Select a file name for your track plot"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* fraPort = new QGroupBox(QStringLiteral("Port Configuration "), this);
    auto* portGrid = new QGridLayout(fraPort);
    lblPort = new QLabel(gps ? QStringLiteral("Port Number") : QStringLiteral("AIS Port No."), fraPort);
    cmbGPSPort = new QComboBox(fraPort);
    cmbGPSPort->setObjectName(QStringLiteral("cmbGPSPort"));
    lblType = new QLabel(QStringLiteral("GPS Type"), fraPort);
    cmbGPSType = new QComboBox(fraPort);
    cmbGPSType->setObjectName(QStringLiteral("cmbGPSType"));
    lblTesting = new QLabel(QStringLiteral("Testing Port - has data appeared?"), fraPort);
    cmdTest = new QPushButton(QStringLiteral("Test Port"), fraPort);
    cmdCancelTest = new QPushButton(QStringLiteral("Stop Test"), fraPort);
    portGrid->addWidget(lblPort, 0, 0);
    portGrid->addWidget(cmbGPSPort, 0, 1);
    portGrid->addWidget(lblTesting, 0, 2);
    portGrid->addWidget(lblType, 1, 0);
    portGrid->addWidget(cmbGPSType, 1, 1);
    portGrid->addWidget(cmdTest, 2, 0);
    portGrid->addWidget(cmdCancelTest, 2, 1);
    layout->addWidget(fraPort);

    lblLiveText = new QLabel(gps ? QStringLiteral("If configuration is correct GPS NMEA data will appear below on "
                                                  "pressing Test Port")
                                 : QStringLiteral("If configuration is correct AIS raw data will appear below on "
                                                  "pressing Test Port"),
                             this);
    layout->addWidget(lblLiveText);
    txtNMEA = new PlainTextBox(this);
    txtNMEA->setObjectName(QStringLiteral("txtNMEA"));
    txtNMEA->setReadOnly(true);
    txtNMEA->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtNMEA->setMaximumHeight(130);
    layout->addWidget(txtNMEA);
    const QStringList instructions =
        gps ? QStringList{QStringLiteral("Press Test Button to test GPS configuration connections"),
                          QStringLiteral("on successful connection GPS data will be displayed. "),
                          QStringLiteral("GPS data appears as :."),
                          QStringLiteral("$GPWPL,4920.000,N,00014.500,W,OUISTR*50 "),
                          QStringLiteral("$GPRMC,080810,A,5034.311,N,00135.168,W,005.0,144.5,120211,002.9,W*75(3060)"),
                          QStringLiteral("(Sentences vary between models of GPS )")}
            : QStringList{QStringLiteral("Press Test Button to test AIS configuration and connections"),
                          QStringLiteral("on successful connection data will be displayed. "),
                          QStringLiteral("AIS data appears as :."),
                          QStringLiteral("!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*08")};
    lblInstructions = new QLabel(instructions.join(QLatin1Char('\n')), this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    layout->addWidget(lblInstructions);

    chkNmeaLogOn = new QCheckBox(QStringLiteral("Save data to disk"), this);
    layout->addWidget(chkNmeaLogOn);
    fraName = new QGroupBox(QStringLiteral("Select a file name for your track plot"), this);
    auto* nameBox = new QVBoxLayout(fraName);
    nameBox->addWidget(new QLabel(QStringLiteral("Enter file name "), fraName));
    txtFileName = new QLineEdit(fraName);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    // Lets eventFilter see the name box's key events before the box itself does.
    txtFileName->installEventFilter(this);
    nameBox->addWidget(txtFileName);
    nameBox->addWidget(new QLabel(QStringLiteral("or click on an existing file.(3010)"), fraName));
    trackFileBox = new QListWidget(fraName);
    trackFileBox->setObjectName(QStringLiteral("trackFileBox"));
    trackFileBox->setMaximumHeight(110);
    nameBox->addWidget(trackFileBox);
    layout->addWidget(fraName);

    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);

    onEntryChosen(cmbGPSPort, this, [this](int index) { portChosen(index); });
    onEntryChosen(cmbGPSType, this, [this](int index) { typeChosen(index); });
    connect(cmdTest, &QPushButton::clicked, this, &FrmGPSLog::testClick);
    connect(cmdCancelTest, &QPushButton::clicked, this, &FrmGPSLog::stopTestClick);
    connect(chkNmeaLogOn, &QCheckBox::clicked, this, &FrmGPSLog::loggingClick);
    // A click on a listed log puts its name in the box without the extension, whatever its case:
    // "trip.NMEA" becomes "trip". okClick adds ".nmea" again.
    onItemChosen(trackFileBox, this, [this](QListWidgetItem* item) {
        QString name = item->text();
        if (name.endsWith(QStringLiteral(".nmea"), Qt::CaseInsensitive))
            name.chop(5);
        txtFileName->setText(name);
    });
    connect(cmdOk, &QPushButton::clicked, this, &FrmGPSLog::okClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOk, cmdCancel);
    connect(Timer1, &QTimer::timeout, this, &FrmGPSLog::tick);

    // ---- Load. The recording switch shows the setting; the window changes no recording: the
    // command that opened it starts or leaves recording after OK, and Cancel leaves it as it was.
    bOKClicked = 0;
    // The setting uses -1 for on and 0 for off; okClick writes the same two values back.
    const bool logging = m_config.DataLogging == -1;
    chkNmeaLogOn->setChecked(logging);
    // Needed here because the check box's clicked signal comes from the user only, so setChecked
    // above does not reach loggingClick.
    setNameControlsEnabled(logging);
    const QString tracks = m_service.tracksFolder();
    QLabel* note = makeFollowNote(fraName);
    nameBox->insertWidget(nameBox->indexOf(trackFileBox) + 1, note);
    followFolderList(trackFileBox, windowTitle(), tracks, [tracks] {
        return folderFileNames(tracks, {QStringLiteral("*.nmea")});
    }, note);
    txtFileName->setText(m_service.NmeaLogName.isEmpty() ? defaultLogName(ComputerClockNow().date())
                                                         : m_service.NmeaLogName);
    // The log the box names, where it is listed, is the list's current line.
    markCurrentLine(trackFileBox, txtFileName->text().trimmed() + QStringLiteral(".nmea"));
    // Must come before openForWatching: the probe passes over ports that are already open, so the
    // window's own port would be left out of the list.
    probePorts(true);
    for (const ReceiverType& t : kTypes)
        cmbGPSType->addItem(QString::fromLatin1(t.text));
    if (gps) {
        bool numeric = false;
        // The type is stored as text. "3" gives code 3, row 2 of the box and baud code 4; text
        // that is no number counts as code 1.
        const int code = m_config.ReceiverType.trimmed().toInt(&numeric);
        ReceiverTypeCode = static_cast<int16_t>(numeric ? code : 1);
        if (ReceiverTypeCode >= 2 && ReceiverTypeCode <= 7) {
            cmbGPSType->setCurrentIndex(ReceiverTypeCode - 1);
            TestBaudCode = static_cast<int16_t>(kTypes[ReceiverTypeCode - 1].baudCode);
        } else {
            cmbGPSType->setCurrentIndex(0);
            TestBaudCode = 4;
        }
        SelectedPort = m_config.GPSPortIndex;
    } else {
        lblType->hide();
        cmbGPSType->hide();
        // AIS offers no type to choose. Its baud code is fixed at 7, the one the table pairs with
        // 38400 baud.
        TestBaudCode = 7;
        SelectedPort = m_config.AISPortIndex;
    }
    // Settings and SelectedPort count ports from zero, the box from one: index 4 is shown as "5".
    cmbGPSPort->setEditText(QString::number(SelectedPort + 1));
    const int listed = cmbGPSPort->findText(QString::number(SelectedPort + 1));
    if (listed >= 0) {
        cmbGPSPort->setCurrentIndex(listed);
    } else {
        // The configured port may be missing from the probe's list, for instance because a live
        // link holds it or it did not open. It is added at the end, after the sorted ones, so the
        // box can still show it.
        cmbGPSPort->addItem(QString::number(SelectedPort + 1));
        cmbGPSPort->setCurrentIndex(cmbGPSPort->count() - 1);
    }
    // The port is watched from the moment the window loads, so text may already have gathered in
    // the hidden live box when a test starts.
    openForWatching();
    Timer1->start();

    // The window's size is its own: the same while a test shows the live text in place of the
    // instructions as before and after, large enough for either (so it neither narrows nor
    // moves off its place when a test starts or stops).
    QSize both;
    // The pass with false must be the last: it leaves the instructions and "Test Port" showing,
    // the state the window opens in.
    for (const bool live : {true, false}) {
        showLiveText(live);
        cmdTest->setVisible(!live);
        cmdCancelTest->setVisible(live);
        // Drops the layout's cached sizes, so the hint below is measured for the widgets visible
        // in this pass.
        layout->invalidate();
        both = both.expandedTo(layout->totalSizeHint());
    }
    resize(both);
    placeWindow(this);
}

// Covers a window destroyed without passing through done. After done the set is empty and nothing
// is closed twice.
FrmGPSLog::~FrmGPSLog()
{
    closeOwnPorts();
}

// Disabling the group box disables all it holds: the name box, the list of logs and the note
// beneath it.
void FrmGPSLog::setNameControlsEnabled(bool on)
{
    fraName->setEnabled(on);
}

void FrmGPSLog::probePorts(bool list)
{
    // Every port the system or the settings map is tried; one that opens is listed and closed
    // again at once. A port a live link of this program holds is left alone.
    std::vector<int> found;
    for (const SerialPortListing& p : m_serial.listPorts()) {
        const int n = p.index;
        if (n < 0 || n > kLastPort || m_serial.isOpen(n))
            continue;
        // A result of zero or more means the port opened. It is released at once, so the probe
        // leaves no port held.
        if (m_serial.SioReset(n, 1024, 1024) >= 0) {
            found.push_back(n);
            m_serial.SioDone(n);
        }
    }
    // The listing may come in any order; sorting makes the box count upwards.
    std::sort(found.begin(), found.end());
    if (list)
        for (int n : found)
            cmbGPSPort->addItem(QString::number(n + 1));
}

// Opens SelectedPort with TestBaudCode and records it in m_opened only on success. When the port
// is already open, here or through a live link, it returns without applying a changed baud code,
// so a caller that wants the new one closes first.
void FrmGPSLog::openForWatching()
{
    if (SelectedPort < 0 || m_opened.count(SelectedPort) || m_serial.isOpen(SelectedPort))
        return; // a port a live link holds is watched by that link, not here
    if (OpenPort(m_serial, SelectedPort, TestBaudCode) == 1)
        m_opened.insert(SelectedPort);
    else
        m_serial.SioDone(SelectedPort);
}

// Closes what this window opened and nothing else. Calling it again is harmless, since the set is
// then empty.
void FrmGPSLog::closeOwnPorts()
{
    for (int port : m_opened)
        m_serial.SioDone(port);
    m_opened.clear();
}

void FrmGPSLog::tick()
{
    bool numeric = false;
    // The port comes from the number shown in the box, less one: "5" reads port 4. An empty or
    // non-numeric text, or a port not in m_opened, ends the tick without reading.
    const int port = cmbGPSPort->currentText().trimmed().toInt(&numeric) - 1;
    if (!numeric || !m_opened.count(port))
        return;
    QString text;
    int16_t count = 0;
    ReadPortText(m_serial, port, text, count);
    // Whatever follows the first null character is discarded.
    const int nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    if (text.isEmpty())
        return;
    QString all = txtNMEA->toPlainText() + text;
    // Trims the oldest text once the box would pass 2048 characters: 1900 shown plus 300 new make
    // 2200, and dropping the first 1499 leaves 701. Cutting this much at once spares a trim on
    // every tick, and the cut may fall inside a sentence.
    if (all.size() > 2048)
        all = all.mid(1499);
    txtNMEA->setPlainText(all);
    // Replacing the text puts the cursor back at the start; moving it to the end keeps the newest
    // sentences in view.
    txtNMEA->moveCursor(QTextCursor::End);
}

// Releases the port watched so far and opens no other: watching resumes with the next test. A row
// whose text is no number from 1 to 257 leaves SelectedPort as it was.
void FrmGPSLog::portChosen(int row)
{
    closeOwnPorts();
    bool numeric = false;
    const int number = cmbGPSPort->itemText(row).trimmed().toInt(&numeric);
    if (numeric && number >= 1 && number <= kLastPort + 1)
        SelectedPort = static_cast<int16_t>(number - 1);
}

void FrmGPSLog::typeChosen(int row)
{
    // A row outside the table, such as -1 for no selection, falls back to the first type and its
    // baud code.
    if (row < 0 || row > 6) {
        ReceiverTypeCode = 1;
        TestBaudCode = 4;
        return;
    }
    // Rows count from zero and codes from one: row 5 gives code 6, "USB 19200 Baud", with baud
    // code 6. An open port keeps its old rate until a test reopens it.
    ReceiverTypeCode = static_cast<int16_t>(row + 1);
    TestBaudCode = static_cast<int16_t>(kTypes[row].baudCode);
}

void FrmGPSLog::testClick()
{
    if (cmbGPSPort->currentText().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("No comms port selected"), QStringLiteral("Corvane"));
        return;
    }
    swapButton(cmdTest, cmdCancelTest);
    showLiveText(true);
    // Closing first is what makes a newly chosen type count, as openForWatching leaves a port in
    // m_opened untouched. If a live link holds the port, nothing is opened and no text arrives
    // here.
    closeOwnPorts();
    openForWatching();
    // Both boxes stay locked during the test, because tick finds its port through the number shown
    // and a change would part it from the port opened.
    cmbGPSPort->setEnabled(false);
    cmbGPSType->setEnabled(false);
    // Started again because an earlier "Stop Test" stopped it.
    Timer1->start();
}

// Undoes testClick and also ends the watching begun at load: afterwards no port is held and no
// tick runs until the next test.
void FrmGPSLog::stopTestClick()
{
    Timer1->stop();
    swapButton(cmdCancelTest, cmdTest);
    showLiveText(false);
    txtNMEA->clear();
    closeOwnPorts();
    cmbGPSPort->setEnabled(true);
    cmbGPSType->setEnabled(true);
}

void FrmGPSLog::showLiveText(bool on)
{
    lblLiveText->setVisible(on);
    txtNMEA->setVisible(on);
    lblInstructions->setVisible(!on);
    lblTesting->setVisible(on);
}

void FrmGPSLog::loggingClick(bool on)
{
    setNameControlsEnabled(on);
}

// Returning true swallows the key, so typing "?" leaves the name unchanged; other events go on to
// the base class.
bool FrmGPSLog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFileName) {
        // Only typed characters are judged: Tab, Return and Esc keep their meaning.
        if (const std::optional<QChar> typed = typedCharacter(event); typed && droppedNameKey(QString(*typed)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmGPSLog::okClick()
{
    QString name = txtFileName->text();
    // The extension is taken off so that adding it below cannot double it: "trip" and "trip.nmea"
    // both give "trip.nmea". A bare ".nmea" becomes empty and is refused.
    if (name.endsWith(QStringLiteral(".nmea"), Qt::CaseInsensitive))
        name.chop(5);
    // A name of blanks alone names no log: refused as an empty one, and the window stays open
    // as it was (its test port still watched). A refused OK chooses nothing. The log name in use
    // is the command's to change, after OK.
    if (name.trimmed().isEmpty()) {
        LogFileName = defaultLogName(ComputerClockNow().date());
        ShowMessage(QStringLiteral("Enter a name for the log file, or click on an existing file."),
                    QStringLiteral("Corvane"));
        return;
    }
    // The settings in use with the switch, port and type chosen: the command takes them into use
    // and writes them whole once it goes ahead.
    ConfigRecord chosen = m_config;
    chosen.DataLogging = chkNmeaLogOn->isChecked() ? -1 : 0;
    // Only the fields of this window's own receiver are changed; the copy keeps the other
    // receiver's port as it was.
    if (m_receiver == Receiver::Gps) {
        chosen.ReceiverType = QString::number(ReceiverTypeCode);
        chosen.GPSPortIndex = SelectedPort;
    } else {
        chosen.AISPortIndex = SelectedPort;
    }
    Chosen = chosen;
    LogFileName = name + QStringLiteral(".nmea");
    bOKClicked = -1;
    // The port must be free before accept returns control, because the caller opens the receiver's
    // port itself.
    closeOwnPorts();
    Timer1->stop();
    accept();
}

// Accepting and rejecting both pass through here, so Cancel and the title bar's close button
// release the test port as well. After an accepted OK the timer and ports are already stopped and
// closed, and repeating it does nothing.
void FrmGPSLog::done(int result)
{
    Timer1->stop();
    closeOwnPorts();
    QDialog::done(result);
}

} // namespace corvane::instruments
