#pragma once
// socat joining two pseudo-terminals: `link` for the program's serial layer, `peer` for the test
// (or for a far end such as a GPS set), a real serial device without a receiver.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace corvane::instruments::test {

class PtyPair {
public:
    explicit PtyPair(const QString& name = QStringLiteral("gps"))
    {
        link = m_dir.path() + QLatin1Char('/') + name;
        peer = link + QStringLiteral(".peer");
        m_socat.start(QStringLiteral("socat"),
                      {QStringLiteral("pty,raw,echo=0,link=") + link, QStringLiteral("pty,raw,echo=0,link=") + peer});
        // Until socat has made both ends: generous, as socat may be slow to start on a loaded
        // machine; ready() says whether it did.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000 && m_socat.state() != QProcess::NotRunning
               && !(QFileInfo::exists(link) && QFileInfo::exists(peer)))
            QThread::msleep(20);
    }
    ~PtyPair() { close(); }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;
    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty(); }
    bool ready() const { return QFileInfo::exists(link) && QFileInfo::exists(peer); }
    void close()
    {
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.kill();
            m_socat.waitForFinished(3000);
        }
    }
    // The rate a terminal device is set to, as the system holds it (-1 when it cannot be read):
    // what a port opened on `link` really runs at.
    static int lineRate(const QString& device)
    {
        const int fd = ::open(QFileInfo(device).canonicalFilePath().toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return -1;
        termios t{};
        const bool ok = ::tcgetattr(fd, &t) == 0;
        ::close(fd);
        if (!ok)
            return -1;
        const struct {
            speed_t code;
            int rate;
        } rates[] = {{B50, 50},       {B75, 75},       {B110, 110},     {B134, 134},       {B150, 150},
                     {B200, 200},     {B300, 300},     {B600, 600},     {B1200, 1200},     {B1800, 1800},
                     {B2400, 2400},   {B4800, 4800},   {B9600, 9600},   {B19200, 19200},   {B38400, 38400},
                     {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
        for (const auto& r : rates)
            if (::cfgetospeed(&t) == r.code)
                return r.rate;
        return 0;
    }
    QString link, peer;

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
};

} // namespace corvane::instruments::test
