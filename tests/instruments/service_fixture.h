/*
 * Builds an instrument service whose serial ports, AIS targets, main window and clock are all in
 * the test's hands. A test queues bytes in the serial object, calls the service, then reads the
 * counters and lists that the AIS recorder and the host have filled. The service works on the
 * fixture's own config, serial and AIS objects, so a test may change them between calls. With the
 * plain serial library as template argument the same fixture runs on real ports.
 */
#pragma once
// An InstrumentService with a scripted serial library, a recording AIS seam, recording main-window
// hooks, a settable clock and temporary user folders.
#include "foundation/messages.h"
#include "instruments/instrument_service.h"
#include "instruments_fixtures.h"
#include "support/test_support.h"

#include <QDir>
#include <map>
#include <memory>
#include <set>

namespace corvane::instruments::test {

// A sound fix sentence with its checksum.
inline const QString kRmc = QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");

// Ports that exist, what each will deliver on its next reads, and a port that fails.
class ScriptedSerial : public SerialLibrary {
public:
    std::set<int> existing;
    std::set<int> open;
    std::map<int, QByteArray> incoming;
    // A failing port must also be in open to give its error: a closed one answers -3 before this
    // set is looked at.
    std::set<int> failing; // reads give a device error
    std::vector<int> reads; // port of each read, in order

    int32_t SioReset(int port, int, int) override
    {
        // The order of the checks settles the code: an unknown port gives -1, a second open
        // without a close gives -2, and only a first open gives 0.
        if (!existing.count(port))
            return -1;
        if (open.count(port))
            return -2;
        open.insert(port);
        return 0;
    }
    // Erasing from the set returns how many entries went, 1 or 0, so a second close of the same
    // port gives -3.
    int32_t SioDone(int port) override { return open.erase(port) ? 0 : -3; }
    int32_t SioBaud(int port, int) override { return open.count(port) ? 0 : -3; }
    int32_t SioParms(int port, int, int, int) override { return open.count(port) ? 0 : -3; }
    int32_t SioDTR(int port, int) override { return open.count(port) ? 0 : -3; }
    int32_t SioRTS(int port, int) override { return open.count(port) ? 0 : -3; }
    int32_t SioDCD(int port) override { return open.count(port) ? 2 : -3; }
    int32_t SioDSR(int port) override { return open.count(port) ? 1 : -3; }
    int32_t SioCTS(int port) override { return open.count(port) ? 0 : -3; }
    int32_t SioRI(int port) override { return open.count(port) ? 0 : -3; }
    // Clearing leaves the queued bytes in place, so what a test queued before the port was opened
    // still arrives.
    int32_t SioRxClear(int) override { return 0; }
    int32_t SioTxClear(int) override { return 0; }
    int32_t SioGets(int port, QByteArray& buffer, int size) override
    {
        // Noted before the checks, so reads on closed and failing ports are counted too.
        reads.push_back(port);
        if (!open.count(port))
            return -3;
        if (failing.count(port))
            return -103;
        // Hands out the front of the queue and keeps the rest for the next read: with 5000 bytes
        // queued and a size of 4096, two reads give 4096 and 904. A port with nothing queued gives
        // 0 and an empty buffer.
        buffer = incoming[port].left(size);
        incoming[port].remove(0, buffer.size());
        return static_cast<int32_t>(buffer.size());
    }
};

class RecordingAis : public AisTargetsSeam {
public:
    std::vector<AisSentence> sentences;
    int cpaCalls = 0;
    int clears = 0;
    void AisSentenceReceived(const AisSentence& s) override { sentences.push_back(s); }
    void CalculateTargetsCPA(float, float, const GroundMotion&) override { ++cpaCalls; }
    void ForgetTargetsCPA() override {}
    void ClearTargets() override { ++clears; }
};

template <class Serial>
struct BasicServiceFixture {
    corvane::test::TempFolders folders;
    ConfigRecord config;
    Serial serial;
    RecordingAis ais;
    QDateTime now = QDateTime(QDate(2026, 6, 14), QTime(10, 0, 0));
    qint64 monotonic = 0;
    int redraws = 0, timer1Routines = 0, clockWorks = 0, readouts = 0, readoutsCleared = 0, configWrites = 0;
    int pcClockTakeovers = 0;   // the working time handed to the PC clock as the last link ended
    // Filled by both locateGps and locatePoint, in call order, so an entry does not tell which of
    // the two was asked.
    std::vector<std::pair<float, float>> located;
    std::vector<std::pair<bool, int>> clockTimer;
    bool minimised = false;
    QStringList messages;
    // Read when a question is asked, so a test can change the reply between two questions.
    bool answer = true;
    corvane::MessageHandler oldMessages;
    corvane::QuestionHandler oldQuestions;
    std::unique_ptr<InstrumentService> service;

    // The main window's side, recorded.
    struct Host final : InstrumentHost {
        BasicServiceFixture& f;
        explicit Host(BasicServiceFixture& fixture) : f(fixture) {}
        void clockWork(const QDateTime&) override { ++f.clockWorks; }
        void timer1Routine() override { ++f.timer1Routines; }
        void workingTimeOnPcClock(const QDateTime&) override { ++f.pcClockTakeovers; }
        void clockTimer(bool on, int ms) override { f.clockTimer.push_back({on, ms}); }
        void refreshReadout() override { ++f.readouts; }
        void clearGpsReadout() override { ++f.readoutsCleared; }
        void locateGps(float lat, float lon) override { f.located.push_back({lat, lon}); }
        void locatePoint(float lat, float lon) override { f.located.push_back({lat, lon}); }
        void redraw() override { ++f.redraws; }
        bool minimised() const override { return f.minimised; }
        bool chartShown() const override { return true; }
        bool writeConfig(const ConfigRecord&) override
        {
            ++f.configWrites;
            return true;
        }
    } host{*this};

    BasicServiceFixture()
    {
        QDir().mkpath(folders.documents() + QStringLiteral("/CorvaneVexa/Tracks"));
        config.LogIntervalSeconds = 10;
        config.GPSPortIndex = 0;
        config.AISPortIndex = 1;
        config.GPSBaudCode = 4;
        config.AISBaudCode = 7;
        service = std::make_unique<InstrumentService>(config, serial, ais);
        service->setHost(&host);
        // Both clocks read the fields at each call: a test moves time by assigning to now or
        // adding to monotonic, and the two move independently.
        service->setClock([this] { return now; }, [this] { return monotonic; });
        // The handlers are global to the program and capture this fixture, so the destructor must
        // put the old ones back before the fixture is gone.
        oldMessages = corvane::setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        oldQuestions = corvane::setQuestionHandler([this](const QString&, const QString&) { return answer; });
    }
    ~BasicServiceFixture()
    {
        corvane::setMessageHandler(oldMessages);
        corvane::setQuestionHandler(oldQuestions);
    }
    QString tracks() const { return folders.documents() + QStringLiteral("/CorvaneVexa/Tracks"); }
    QByteArray log(const QString& name) const { return corvane::test::readFile(tracks() + QLatin1Char('/') + name + QStringLiteral(".nmea")); }
};

using ServiceFixture = BasicServiceFixture<ScriptedSerial>;

} // namespace corvane::instruments::test
