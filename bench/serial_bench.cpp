// corvane-bench serial DEVICE BAUD SECONDS
// Opens DEVICE (a serial port or a pseudo-terminal, for example one end of a socat pair with
// tools/nmea-to-pty.sh or a fast writer at the other) through the program's serial library and
// instrument service as the GPS link, at BAUD (4800 to 115200, one of the rates the settings
// offer), and runs the instrument timer for SECONDS. Once a second it prints
//   T s  FIX lat lon  LAG s  BYTES n
// T the seconds since the start, FIX the fix the program shows (NOFIX when there is none valid),
// LAG the time of the newest sentence read minus the time of the shown fix (how far the shown
// boat is behind what the receiver has sent), BYTES the bytes read so far. When the device goes
// away it prints "LOST S", S the seconds from the last byte read to the loss being seen, and
// stops. At the end: "# N bytes in T s, R bytes/s read".
//
// corvane-bench port-road LOGFILE
// Feeds an NMEA log through the instrument service as a combined GPS/AIS port delivers it, in
// reads of at most 1024 characters, recording on: the sentence assembly, the checks, the log
// capture, the hand-off to the AIS decoder and the own-boat fix. Prints the AIS sentences handed
// on, the sentences the log captured and the last fix, then "# N characters in T ms".
//
// corvane-bench track LOGFILE
// Reads an NMEA log as the historical track window does (its good RMC fixes, then its comments)
// and prints the number of fixes, the first and last, the comments and how long it took.
#include "bench_args.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "instruments/instrument_service.h"
#include "instruments/serial_library.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <string>

using namespace corvane;
using namespace corvane::instruments;

namespace {

// Seconds of the day of an NMEA time field hhmmss[.ss]; nothing for a field that is not one.
std::optional<double> secondsOfDay(const QString& field)
{
    if (field.size() < 6)
        return std::nullopt;
    bool okH = false, okM = false, okS = false;
    const int h = field.left(2).toInt(&okH);
    const int m = field.mid(2, 2).toInt(&okM);
    const double s = field.mid(4).toDouble(&okS);
    if (!okH || !okM || !okS || h > 23 || m > 59 || s < 0 || s >= 61)
        return std::nullopt;
    return h * 3600.0 + m * 60.0 + s;
}

// The serial library as the program uses it, counting what it reads and remembering the time of
// the newest sentence that carries one (RMC, GGA, GLL).
class CountingSerial final : public SerialLibrary {
public:
    qint64 bytes = 0;
    qint64 lastByteMs = -1;
    std::optional<double> newestTime;
    QElapsedTimer clock;

    int32_t SioGets(int port, QByteArray& buffer, int size) override
    {
        const int32_t n = SerialLibrary::SioGets(port, buffer, size);
        if (n <= 0)
            return n;
        bytes += n;
        lastByteMs = clock.elapsed();
        m_pending += buffer.left(n);
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLatin1(m_pending.left(end)).trimmed();
            m_pending.remove(0, end + 1);
            const QStringList f = line.split(QLatin1Char(','));
            if (f.size() < 6 || !line.startsWith(QLatin1Char('$')))
                continue;
            const QString type = f[0].mid(3);
            std::optional<double> t;
            if (type == QLatin1String("RMC") || type == QLatin1String("GGA"))
                t = secondsOfDay(f[1]);
            else if (type == QLatin1String("GLL"))
                t = secondsOfDay(f[5]);
            if (t)
                newestTime = t;
        }
        if (m_pending.size() > 4096)
            m_pending.clear();
        return n;
    }

private:
    QByteArray m_pending;
};

// The main window's side for the benchmark: no chart, no clock to keep, nothing minimised.
class BenchHost final : public InstrumentHost {
public:
    void clockWork(const QDateTime&) override {}
    void timer1Routine() override {}
    void workingTimeOnPcClock(const QDateTime&) override {}
    void clockTimer(bool, int) override {}
    void refreshReadout() override {}
    void clearGpsReadout() override {}
    void locateGps(float, float) override {}
    void locatePoint(float, float) override {}
    void redraw() override {}
    bool minimised() const override { return false; }
    bool chartShown() const override { return false; }
    bool writeConfig(const ConfigRecord&) override { return true; }
};

class NoTargets final : public AisTargetsSeam {
public:
    long long sentences = 0;
    void AisSentenceReceived(const AisSentence&) override { ++sentences; }
    void CalculateTargetsCPA(float, float, const corvane::GroundMotion&) override {}
    void ForgetTargetsCPA() override {}
    void ClearTargets() override {}
};

int baudCodeOf(long long baud)
{
    for (int code = 0; code < 10; ++code)
        if (baudRateOfCode(code) == baud)
            return code;
    return -1;
}

} // namespace

int benchSerial(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: corvane-bench serial DEVICE BAUD SECONDS\n");
        return 2;
    }
    std::string error;
    const auto baud = bench::wholeArg(argv[1], "BAUD", 4800, 115200, error);
    const auto seconds = baud ? bench::wholeArg(argv[2], "SECONDS", 1, 86400, error) : std::nullopt;
    if (!baud || !seconds) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const int baudCode = baudCodeOf(*baud);
    if (baudCode < 0) {
        std::fprintf(stderr, "BAUD must be one of 4800, 9600, 19200, 38400, 57600, 115200, not \"%s\"\n", argv[1]);
        return 2;
    }

    int qargc = 1;
    char name[] = "corvane-bench";
    char* qargv[] = {name, nullptr};
    QCoreApplication app(qargc, qargv);

    QStringList messages;
    setMessageHandler([&](const QString& text, const QString&) { messages << text; });
    setQuestionHandler([](const QString&, const QString&) { return true; });

    ConfigRecord config;
    config.GPSPortIndex = 0;
    config.GPSBaudCode = static_cast<int16_t>(baudCode);
    config.CombinedGPSAISPort = 0;
    CountingSerial serial;
    serial.setPortPath(0, QString::fromLocal8Bit(argv[0]));
    NoTargets targets;
    BenchHost host;
    InstrumentService service(config, serial, targets);
    service.setHost(&host);

    serial.clock.start();
    service.GpsEnable(LinkDialogResult{true, QString(), false, {}});
    if (service.GpsOn != -1) {
        std::fprintf(stderr, "cannot open %s: %s\n", argv[0], qPrintable(messages.join(QLatin1Char(' '))));
        return 1;
    }

    int exitCode = 0;
    QTimer report;
    int tick = 0;
    auto line = [&] {
        ++tick;
        std::string fix = "NOFIX";
        std::string lag = "-";
        if (service.OwnBoatFixFlags[0] == -1) {
            char text[64];
            std::snprintf(text, sizeof text, "%.5f %.5f", service.OwnBoatLatitude, service.OwnBoatLongitude);
            fix = text;
            const auto shown = secondsOfDay(service.OwnBoatFixTime);
            if (shown && serial.newestTime) {
                double d = *serial.newestTime - *shown;
                if (d < -43200)
                    d += 86400; // the newest sentence is past midnight
                std::snprintf(text, sizeof text, "%.1f", d);
                lag = text;
            }
        }
        std::printf("%d s  FIX %s  LAG %s s  BYTES %lld\n", tick, fix.c_str(), lag.c_str(),
                    static_cast<long long>(serial.bytes));
        std::fflush(stdout);
        if (tick >= *seconds)
            QCoreApplication::quit();
    };
    QObject::connect(&report, &QTimer::timeout, &app, line);
    QObject::connect(&service, &InstrumentService::linkLost, &app, [&](const QString&) {
        const double s = serial.lastByteMs < 0 ? -1 : (serial.clock.elapsed() - serial.lastByteMs) / 1000.0;
        std::printf("LOST %.2f\n", s);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    report.start(1000);
    app.exec();

    const double elapsed = serial.clock.elapsed() / 1000.0;
    std::fprintf(stderr, "# %lld bytes in %.1f s, %.0f bytes/s read\n", static_cast<long long>(serial.bytes), elapsed,
                 elapsed > 0 ? serial.bytes / elapsed : 0.0);
    service.CloseOwnPorts();
    return exitCode;
}

int benchTrack(int argc, char** argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: corvane-bench track LOGFILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[0]);
    QElapsedTimer timer;
    timer.start();
    const std::vector<TrackPoint> fixes = InstrumentService::ReadNMEATrack(path);
    const double trackMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const std::vector<GpsComment> comments = InstrumentService::ReadNMEAComments(path);
    const double commentMs = timer.nsecsElapsed() / 1e6;
    std::printf("%zu fixes\n", fixes.size());
    if (!fixes.empty()) {
        const TrackPoint& a = fixes.front();
        const TrackPoint& b = fixes.back();
        std::printf("first %.5f %.5f %02d:%02d:%02d\nlast %.5f %.5f %02d:%02d:%02d\n", a.lat, a.lon, a.hour, a.minute,
                    a.second, b.lat, b.lon, b.hour, b.minute, b.second);
    }
    std::printf("%zu comments\n", comments.size());
    for (const GpsComment& c : comments)
        std::printf("  %.5f %.5f %s\n", c.lat, c.lon, qPrintable(c.lines[0].trimmed()));
    std::fprintf(stderr, "# fixes read in %.1f ms, comments in %.1f ms\n", trackMs, commentMs);
    return fixes.empty() ? 1 : 0;
}

int benchPortRoad(int argc, char** argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: corvane-bench port-road LOGFILE\n");
        return 2;
    }
    const std::optional<QByteArray> bytes = corvane::bench::readInputFile(argv[0]);
    if (!bytes)
        return 1;
    const QString text = QString::fromLatin1(*bytes);

    int qargc = 1;
    char name[] = "corvane-bench";
    char* qargv[] = {name, nullptr};
    QCoreApplication app(qargc, qargv);
    ConfigRecord config;
    config.CombinedGPSAISPort = -1;
    SerialLibrary serial;
    NoTargets targets;
    BenchHost host;
    InstrumentService service(config, serial, targets);
    service.setHost(&host);
    service.DataLoggingOn = -1;

    QElapsedTimer timer;
    timer.start();
    long long captured = 0;
    for (qsizetype at = 0; at < text.size(); at += 1024) {
        service.AssembleAISPortText(text.mid(at, 1024));
        // The log's lines leave the buffer as its flush takes them, once each capture interval.
        captured += static_cast<long long>(service.NmeaLogBuffer.size()) - 1;
        service.NmeaLogBuffer.resize(1);
        service.LogCaptureFlags.fill(0);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%lld AIS sentences handed on\n%lld sentences captured\n", targets.sentences, captured);
    if (service.OwnBoatFixFlags[0] == -1)
        std::printf("last fix %.5f %.5f %s\n", service.OwnBoatLatitude, service.OwnBoatLongitude,
                    qPrintable(service.OwnBoatFixTime));
    else
        std::printf("no fix\n");
    std::fprintf(stderr, "# %lld characters in %.3f ms\n", static_cast<long long>(text.size()), ms);
    return 0;
}
