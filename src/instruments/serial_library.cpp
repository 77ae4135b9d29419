/*
 * Serves numbered serial ports through Qt, answering in small integer codes: zero or more for
 * success or a state, negative for an error that CommsErrorText turns into words. A number is
 * first resolved to a device path, from explicit assignments or else from the sorted system list.
 * SioReset then opens that path and puts it in the map of open ports, where the other calls look
 * it up; without an entry they answer -3 or, for some bad arguments, another negative code. The
 * path used at opening is kept beside the port, since the numbering may shift while it is open.
 */
#include "instruments/serial_library.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QStringList>
#include <algorithm>

namespace corvane::instruments {

// A code is an index into the table, so 5 gives 4800. Zero marks a code outside 0 to 9, which
// SioBaud turns into -12.
int32_t baudRateOfCode(int code)
{
    static const int32_t rates[] = {110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    return code >= 0 && code < 10 ? rates[code] : 0;
}

SerialLibrary::SerialLibrary()
{
    // Entries have the form number=path, separated by commas: "3=/dev/ttyS1" assigns that path to
    // port 3. An entry without "=", without a readable number or with a number out of range is
    // skipped, and a later entry for the same number replaces the earlier one.
    const QString env = qEnvironmentVariable("CORVANE_SERIAL_PORTS");
    for (const QString& entry : env.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        bool ok = false;
        const int n = entry.left(eq).trimmed().toInt(&ok);
        if (eq > 0 && ok && n >= 0 && n <= kMaxPort)
            m_explicit[n] = entry.mid(eq + 1).trimmed();
    }
}

SerialLibrary::~SerialLibrary() { closeAll(); }

// An empty path removes the assignment, so the number can again go to a system port. A port
// already open is not touched; the new path counts from the next SioReset.
void SerialLibrary::setPortPath(int port, const QString& path)
{
    if (port < 0 || port > kMaxPort)
        return;
    if (path.isEmpty())
        m_explicit.erase(port);
    else
        m_explicit[port] = path;
}

namespace {

// Sorted by location because listPorts numbers the ports in this order: the same set of devices
// then gets the same numbers on every call.
std::vector<QSerialPortInfo> systemPorts()
{
    std::vector<QSerialPortInfo> ports;
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        ports.push_back(p);
    std::sort(ports.begin(), ports.end(),
              [](const QSerialPortInfo& a, const QSerialPortInfo& b) { return a.systemLocation() < b.systemLocation(); });
    return ports;
}

} // namespace

// Explicit assignments keep their numbers and the system ports fill the gaps. With 0 and 2
// assigned, the first two other system ports become 1 and 3.
std::vector<SerialPortListing> SerialLibrary::listPorts() const
{
    std::vector<SerialPortListing> out;
    std::vector<QString> explicitPaths;
    for (const auto& [n, path] : m_explicit) {
        SerialPortListing l;
        l.index = n;
        l.path = path;
        l.description = QFileInfo(path).isSymLink() ? QStringLiteral("Pseudo-terminal or link") : QString();
        out.push_back(l);
        explicitPaths.push_back(path);
    }
    int next = 0;
    for (const QSerialPortInfo& p : systemPorts()) {
        // A device already assigned explicitly is not listed a second time. Paths are compared as
        // text, so a link and its target count as different.
        if (std::find(explicitPaths.begin(), explicitPaths.end(), p.systemLocation()) != explicitPaths.end())
            continue;
        while (m_explicit.count(next))
            ++next;
        if (next > kMaxPort)
            break;
        SerialPortListing l;
        l.index = next++;
        l.path = p.systemLocation();
        l.description = p.description();
        l.manufacturer = p.manufacturer();
        l.serialNumber = p.serialNumber();
        // Both identifiers are padded to four hexadecimal digits: 0x12 and 0xab give "0012:00ab".
        if (p.hasVendorIdentifier() && p.hasProductIdentifier())
            l.usbIds = QStringLiteral("%1:%2").arg(p.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                           .arg(p.productIdentifier(), 4, 16, QLatin1Char('0'));
        out.push_back(l);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    return out;
}

// An explicit assignment answers without asking the system. Otherwise the ports are enumerated
// afresh, so the result for a number can change as devices come and go.
QString SerialLibrary::portPath(int port) const
{
    if (port < 0 || port > kMaxPort)
        return {};
    auto e = m_explicit.find(port);
    if (e != m_explicit.end())
        return e->second;
    for (const SerialPortListing& l : listPorts())
        if (l.index == port)
            return l.path;
    return {};
}

QSerialPort* SerialLibrary::openPort(int port) const
{
    auto it = m_open.find(port);
    return it == m_open.end() ? nullptr : it->second.get();
}

bool SerialLibrary::isOpen(int port) const
{
    const QSerialPort* p = openPort(port);
    return p && p->isOpen();
}

// Opens the port and enters it in the maps. Answers -1 when there is no such port or device, -2
// when it is already open here, and -3 when opening fails for another reason, with the text in
// m_lastError.
int32_t SerialLibrary::SioReset(int port, int rxQueue, int txQueue)
{
    if (port < 0 || port > kMaxPort)
        return -1;
    if (openPort(port)) {
        if (isOpen(port))
            return -2; // held by this program: left as it is
        // An entry whose device is no longer open is dropped, so the port can be opened again.
        m_open.erase(port);
    }
    const QString path = portPath(port);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return -1;
    auto sp = std::make_unique<QSerialPort>();
    sp->setPortName(path);
    // Zero means no limit on Qt's read buffer, so Qt does not stop reading from the device when
    // the caller is slow.
    sp->setReadBufferSize(0);
    if (!sp->open(QIODevice::ReadWrite)) {
        m_lastError = sp->errorString();
        return sp->error() == QSerialPort::DeviceNotFoundError ? -1 : -3;
    }
    Q_UNUSED(rxQueue);
    Q_UNUSED(txQueue);
    // Stored only after a successful open, so a failed attempt leaves no entry behind. The
    // remembered line states start again from off.
    m_open[port] = std::move(sp);
    m_openPath[port] = path;
    m_dtr[port] = false;
    m_rts[port] = false;
    return 0;
}

int32_t SerialLibrary::SioDone(int port)
{
    auto it = m_open.find(port);
    if (it == m_open.end())
        return -3;
    it->second->close();
    m_open.erase(it);
    m_openPath.erase(port);
    return 0;
}

int32_t SerialLibrary::SioBaud(int port, int baudCode)
{
    QSerialPort* p = openPort(port);
    if (!p)
        return -3;
    const int32_t rate = baudRateOfCode(baudCode);
    if (rate == 0)
        return -12;
    return p->setBaudRate(rate) ? 0 : -12;
}

int32_t SerialLibrary::SioParms(int port, int parity, int stopBits, int wordLength)
{
    QSerialPort* p = openPort(port);
    if (!p)
        return -3;
    // Only no parity, one stop bit and eight data bits are accepted; other values are turned down
    // before the device is touched.
    if (parity != 0 || stopBits != 0 || wordLength != 8)
        return -101;
    const bool ok = p->setParity(QSerialPort::NoParity) && p->setStopBits(QSerialPort::OneStop) &&
                    p->setDataBits(QSerialPort::Data8) && p->setFlowControl(QSerialPort::NoFlowControl);
    return ok ? 0 : -5;
}

// Shared by the line queries: 2 when the line is on, 0 when it is off, 1 when the device cannot
// tell, and negative when the port is unknown or not open.
int32_t SerialLibrary::modemLine(int port, int which) const
{
    if (port < 0 || port > kMaxPort || portPath(port).isEmpty())
        return -1;
    QSerialPort* p = openPort(port);
    if (!p || !p->isOpen())
        return -3;
    const QSerialPort::PinoutSignals s = p->pinoutSignals();
    if (p->error() != QSerialPort::NoError) {
        // Cleared so that this error is not taken for the result of a later read or write.
        p->clearError();
        return 1; // the device has no modem lines
    }
    return s.testFlag(static_cast<QSerialPort::PinoutSignal>(which)) ? 2 : 0;
}

int32_t SerialLibrary::SioDTR(int port, int command)
{
    QSerialPort* p = openPort(port);
    if (command == 'R') {
        const int32_t r = modemLine(port, QSerialPort::DataTerminalReadySignal);
        // Without modem lines to read, the state last set through this method stands in for the
        // answer.
        if (r == 1)
            return m_dtr[port] ? 2 : 0;
        return r;
    }
    if (!p)
        return -3;
    // 'S' raises the line and a command other than 'S' or 'R' lowers it. The wanted state is noted
    // first, for devices that cannot report it.
    m_dtr[port] = command == 'S';
    p->setDataTerminalReady(command == 'S');
    // A device without this line reports an error here; it is cleared and the call still answers
    // 0.
    p->clearError();
    return 0;
}

int32_t SerialLibrary::SioRTS(int port, int command)
{
    QSerialPort* p = openPort(port);
    if (command == 'R')
        return modemLine(port, QSerialPort::RequestToSendSignal);
    if (!p)
        return -3;
    m_rts[port] = command == 'S';
    p->setRequestToSend(command == 'S');
    p->clearError();
    return 0;
}

int32_t SerialLibrary::SioDCD(int port) { return modemLine(port, QSerialPort::DataCarrierDetectSignal); }
int32_t SerialLibrary::SioDSR(int port) { return modemLine(port, QSerialPort::DataSetReadySignal); }
int32_t SerialLibrary::SioCTS(int port) { return modemLine(port, QSerialPort::ClearToSendSignal); }
int32_t SerialLibrary::SioRI(int port) { return modemLine(port, QSerialPort::RingIndicatorSignal); }

int32_t SerialLibrary::SioRxClear(int port)
{
    QSerialPort* p = openPort(port);
    if (!p)
        return -3;
    // Bytes waiting in the driver are first drawn into Qt's buffer and read away, then the input
    // side is cleared of what is left.
    p->waitForReadyRead(0);
    p->readAll();
    p->clear(QSerialPort::Input);
    return 0;
}

int32_t SerialLibrary::SioTxClear(int port)
{
    QSerialPort* p = openPort(port);
    if (!p)
        return -3;
    p->clear(QSerialPort::Output);
    return 0;
}

// Gives the number of bytes read, 0 when nothing has arrived, or a negative code. It does not wait
// for data, and the buffer is emptied first so that an error never leaves old bytes in it.
int32_t SerialLibrary::SioGets(int port, QByteArray& buffer, int size)
{
    buffer.clear();
    if (size <= 0)
        return -101;
    QSerialPort* p = openPort(port);
    if (!p)
        return -3;
    // Asked before reading, to skip polling a broken port, and again afterwards, since polling
    // itself can uncover the failure.
    auto failed = [p] {
        return !p->isOpen() || p->error() == QSerialPort::ResourceError || p->error() == QSerialPort::ReadError;
    };
    if (!failed()) {
        // Take everything the device holds now, without waiting (one system read may return less
        // than has arrived).
        for (int i = 0; i < 16 && p->bytesAvailable() < size; ++i) {
            // A round that adds nothing ends the loop, and the limit of 16 rounds keeps a steady
            // sender from holding the caller here.
            const qint64 before = p->bytesAvailable();
            if (!p->waitForReadyRead(0) || p->bytesAvailable() == before)
                break;
        }
    }
    buffer = p->read(size); // what arrived before a failure still counts
    if (failed()) {
        m_lastError = p->errorString();
        if (buffer.isEmpty())
            return -103;
    } else if (p->error() == QSerialPort::TimeoutError) {
        // Polling with a zero wait reports a timeout whenever nothing is there, which is the
        // normal case and no failure.
        p->clearError();
    }
    // A device that has gone (a USB adapter unplugged, the far end of a pseudo-terminal closed)
    // does not always fail its reads: its node in /dev goes with it.
    if (buffer.isEmpty()) {
        // Uses the path noted at opening; portPath could by now name another device, or none, for
        // this number.
        const auto path = m_openPath.find(port);
        if (path != m_openPath.end() && !QFileInfo::exists(path->second)) {
            m_lastError = QStringLiteral("The device %1 is no longer there").arg(path->second);
            return -103;
        }
    }
    return static_cast<int32_t>(buffer.size());
}

int32_t SerialLibrary::SioPutc(int port, int byte)
{
    QSerialPort* p = openPort(port);
    if (!p || !p->isOpen())
        return -3;
    // Only the low eight bits are sent: 0x141 goes out as 0x41.
    const char c = static_cast<char>(byte & 0xFF);
    if (p->write(&c, 1) != 1 || !p->flush()) {
        if (p->bytesToWrite() > 0 && p->error() == QSerialPort::NoError)
            return 0; // queued; the device takes it when it is ready
        m_lastError = p->errorString();
        return -103;
    }
    return 0;
}

void SerialLibrary::closeAll()
{
    for (auto& [n, p] : m_open)
        p->close();
    m_open.clear();
    m_openPath.clear();
}

// Answers 1 when the port was opened and 0 when not. SioReset has to come first, as the calls
// after it find the port through the entry it makes. The queues are cleared last, dropping bytes
// received before the settings were in place.
int16_t OpenPort(SerialLibrary& lib, int port, int baudCode)
{
    if (lib.SioReset(port, 4096, 4096) < 0)
        return 0;
    lib.SioBaud(port, baudCode);
    lib.SioDTR(port, 'S');
    lib.SioRTS(port, 'S');
    lib.SioParms(port, 0, 0, 8);
    lib.SioRxClear(port);
    lib.SioTxClear(port);
    return 1;
}

void ReadPortText(SerialLibrary& lib, int port, QString& text, int16_t& count)
{
    QByteArray buffer;
    const int32_t n = lib.SioGets(port, buffer, 4096);
    lib.SioRxClear(port);
    // A negative count is the error code of SioGets, and the text is then empty.
    count = static_cast<int16_t>(std::clamp<int32_t>(n, -32768, 32767));
    // Latin-1 maps each byte to one character, so no byte is lost or merged in decoding.
    text = n > 0 ? QString::fromLatin1(buffer.left(n)) : QString();
}

QString CommsErrorText(const SerialLibrary& lib, int32_t code)
{
    switch (code) {
    case -1: return QStringLiteral("Invalid COM port name");
    case -2: return QStringLiteral("COM port already open");
    case -3: return QStringLiteral("Cannot open COM port");
    case -4: return QStringLiteral("Unable to allocate memory");
    case -5: return QStringLiteral("Error in default parameters");
    case -10: return QStringLiteral("Hardware not present");
    case -11: return QStringLiteral("Unsupported byte size");
    case -12: return QStringLiteral("Unsupported baud rate");
    case -100: return QStringLiteral("No data");
    case -101: return QStringLiteral("Parameter out of range");
    // Padded with blanks or cut to exactly 120 characters.
    case -103: return lib.SioWinError().leftJustified(120, QLatin1Char(' '), true);
    case -105: return QStringLiteral("Cannot allocate memory for buffers");
    case -106: return QStringLiteral("Cannot start thread");
    default:
        // A blank takes the place of the minus sign for codes that are not negative, keeping the
        // digits aligned.
        return QStringLiteral("Error code ") + (code < 0 ? QString::number(code) : QLatin1Char(' ') + QString::number(code));
    }
}

} // namespace corvane::instruments
