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

namespace corvane::instruments::test {

class PtyPair {
public:
    explicit PtyPair(const QString& name = QStringLiteral("gps"))
    {
        link = m_dir.path() + QLatin1Char('/') + name;
        peer = link + QStringLiteral(".peer");
        m_socat.start(QStringLiteral("socat"),
                      {QStringLiteral("pty,raw,echo=0,link=") + link, QStringLiteral("pty,raw,echo=0,link=") + peer});
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000 && !(QFileInfo::exists(link) && QFileInfo::exists(peer)))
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
    QString link, peer;

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
};

} // namespace corvane::instruments::test
