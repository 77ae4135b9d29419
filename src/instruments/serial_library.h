#pragma once
// The serial ports the instruments use, numbered from 0 (shown to the user one higher), over
// QSerialPort. Every operation returns a 32-bit result, negative for an error:
//   -1 the port does not exist, -2 already open in this program, -3 not open / cannot be opened
//   (held by another program), -103 the device failed (see SioWinError), -101 bad argument.
//
// Port numbers map to devices: first the entries given explicitly (setPortPath, or the
// environment variable CORVANE_SERIAL_PORTS, "0=/dev/ttyUSB0,3=/tmp/gps"), then the serial
// devices the system lists (USB adapters, on-board ports), sorted by their device path, on the
// numbers left free. Pseudo-terminals (socat pairs, tools/nmea-to-pty.sh) are not listed by the
// system and are given explicitly.
//
// Modem lines: pseudo-terminals and many USB adapters have none; a line that cannot be read
// gives 1, which the monitor shows as no text at all.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QSerialPort;

namespace corvane::instruments {

// Baud codes 0..9: 110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200; 0 for others.
int32_t baudRateOfCode(int code);

struct SerialPortListing {
    int index = 0;
    QString path;
    QString description;
    QString manufacturer;
    QString serialNumber;
    QString usbIds; // "vvvv:pppp" when the device has them
};

class SerialLibrary {
public:
    static constexpr int kMaxPort = 256;

    SerialLibrary();
    virtual ~SerialLibrary();
    SerialLibrary(const SerialLibrary&) = delete;
    SerialLibrary& operator=(const SerialLibrary&) = delete;

    // ---- The port map ----
    void setPortPath(int port, const QString& path);
    QString portPath(int port) const; // empty when the number maps to no device
    std::vector<SerialPortListing> listPorts() const;

    // ---- The library operations ----
    virtual int32_t SioReset(int port, int rxQueue, int txQueue);
    virtual int32_t SioDone(int port);
    virtual int32_t SioBaud(int port, int baudCode);
    virtual int32_t SioParms(int port, int parity, int stopBits, int wordLength);
    virtual int32_t SioDTR(int port, int command); // 'S' (83) raises, 'C' clears, 'R' (82) reads
    virtual int32_t SioRTS(int port, int command);
    virtual int32_t SioDCD(int port);
    virtual int32_t SioDSR(int port);
    virtual int32_t SioCTS(int port);
    virtual int32_t SioRI(int port);
    virtual int32_t SioRxClear(int port);
    virtual int32_t SioTxClear(int port);
    // Up to `size` bytes that have arrived, oldest first, without waiting; the count, 0 for none.
    virtual int32_t SioGets(int port, QByteArray& buffer, int size);
    // Queues one byte; -3 on a closed port, -103 when the device refuses it.
    virtual int32_t SioPutc(int port, int byte);
    // The last device error's text.
    virtual QString SioWinError() const { return m_lastError; }

    bool isOpen(int port) const;
    // Closes every port this object opened (at exit, and by the windows that release ports).
    void closeAll();

private:
    QSerialPort* openPort(int port) const;
    int32_t modemLine(int port, int which) const;

    std::map<int, QString> m_explicit;
    std::map<int, std::unique_ptr<QSerialPort>> m_open;
    std::map<int, QString> m_openPath; // the device each open port was opened on
    std::map<int, bool> m_dtr, m_rts;
    mutable QString m_lastError;
};

// Opens and configures a port for NMEA reception: reset with 4096-byte queues, the baud rate of
// the code, DTR and RTS raised, 8 data bits, no parity, 1 stop bit, both queues cleared.
// 1 when opened, 0 when not.
int16_t OpenPort(SerialLibrary& lib, int port, int baudCode);

// Up to 4096 bytes that have arrived (as Latin-1 text); what waits beyond them is thrown away.
void ReadPortText(SerialLibrary& lib, int port, QString& text, int16_t& count);

// The message for a library error code.
QString CommsErrorText(const SerialLibrary& lib, int32_t code);

} // namespace corvane::instruments
