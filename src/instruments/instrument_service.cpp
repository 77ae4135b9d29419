#include "instruments/instrument_service.h"

#include "foundation/julian.h"
#include "foundation/messages.h"
#include "foundation/nmea_checksum.h"
#include "foundation/position_text.h"
#include "platform/folders.h"
#include "platform/number_text.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace corvane::instruments {

namespace {

const QString kTitle = QStringLiteral("Corvane");

// The capture flags' order and the two processors' lists of captured types.
const char* const kCaptureTypes[9] = {"RMC", "GSA", "RME", "GLL", "WPL", "RMB", "DBT", "HDG", "MVW"};
const char* const kGpsPortCapture[] = {"RMC", "RME", "GSA", "GLL", "WPL", "RMB", "DBT", "HDG", "MVW"};
const char* const kAisPortCapture[] = {"RMC", "GLL", "WPL", "DBT", "HDG", "MVW"};

int captureIndex(const QString& type)
{
    for (int i = 0; i < 9; ++i)
        if (type == QLatin1String(kCaptureTypes[i]))
            return i;
    return -1;
}

bool printableAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// "Shortest decimal text" of a single in the user's number format: up to 7 significant digits.
QString shortestText(float v) { return QLocale().toString(static_cast<double>(v), 'g', 7); }

bool digitsOnly(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// Hour, minute and second (rounded, halves to even) of a time text hhmmss[.ss]; false when the
// text does not read as a time.
bool timeParts(const QString& time, int16_t& h, int16_t& m, int16_t& s)
{
    const QString t = time.trimmed();
    if (t.size() < 6 || !digitsOnly(t.left(4)))
        return false;
    bool ok = false;
    const double sec = t.mid(4).toDouble(&ok);
    if (!ok || !std::isfinite(sec) || sec < 0 || sec > 61)
        return false;
    h = static_cast<int16_t>(t.left(2).toInt());
    m = static_cast<int16_t>(t.mid(2, 2).toInt());
    s = static_cast<int16_t>(numtext::roundHalfEven(sec));
    return true;
}

QString sixDigits(int day, int month, int year)
{
    return QStringLiteral("%1%2%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year % 100, 2, 10, QLatin1Char('0'));
}

double julianOf(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime c = t.time();
    return JulianDate(static_cast<int16_t>(d.day()), static_cast<int16_t>(d.month()), static_cast<int16_t>(d.year()),
                      static_cast<int16_t>(c.hour()), static_cast<int16_t>(c.minute()),
                      static_cast<int16_t>(c.second()));
}

// Reads the lines of a text file (Latin-1, line ends removed); false when it cannot be opened.
// The file is read whole and cut once: a log of a long passage holds tens of thousands of lines.
bool readLogLines(const QString& path, QStringList& lines)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    const char* const text = all.constData();
    lines.reserve(lines.size() + all.count('\n') + 1);
    qsizetype at = 0;
    while (at < all.size()) {
        qsizetype next = all.indexOf('\n', at);
        if (next < 0)
            next = all.size();
        qsizetype end = next;
        while (end > at && (text[end - 1] == '\r' || text[end - 1] == '\n'))
            --end;
        lines << QString::fromLatin1(text + at, end - at);
        at = next + 1;
    }
    return true;
}

const QString kNoFixText = QStringLiteral("No fix");

} // namespace

InstrumentService::InstrumentService(ConfigRecord& config, SerialLibrary& serial, AisTargetsSeam& ais, QObject* parent)
    : QObject(parent), m_config(config), m_serial(serial), m_ais(ais)
{
    m_now = [] { return QDateTime::currentDateTime(); };
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    m_monotonicMs = [started] { return started->elapsed(); };

    CommsTimer.setInterval(kCommsIntervalMs);
    ReplayTimer.setInterval(200);
    connect(&CommsTimer, &QTimer::timeout, this, &InstrumentService::CommsTick);
    connect(&ReplayTimer, &QTimer::timeout, this, &InstrumentService::ReplayTick);

    // The items as the main window starts: the links off, their entries enabled.
    for (const char* name : {"mnuGPSattach", "mnuAISEnable", "mnuCommsMonitor", "mnuGPSReplay", "mnuAISReplay"})
        m_menus[QLatin1String(name)].enabled = true;
    for (const char* name :
         {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay", "mnuGPSCentre", "mnuLogGPS",
          "mnuStopGPSDataLog", "mnuGPSReplayPause", "mnuGPSReplayHalt", "mnuAISDisable", "mnuLogAIS",
          "mnuStopAISDataLog", "mnuAISReplayPause", "mnuAISReplayHalt", "mnuShowAISDetails", "mnuAISTargetList",
          "mnuShowHistorical", "mnuAISDisplayPredicted", "mnuAISShowHeadVect", "tb:AISDETAILS", "tb:SHOWAIS"})
        m_menus[QLatin1String(name)].enabled = false;
    m_menus[QStringLiteral("mnuGPSReplayPause")].caption = QStringLiteral("Pause Log Replay");
    m_menus[QStringLiteral("mnuAISReplayPause")].caption = QStringLiteral("Pause Log Replay");
    m_menus[QStringLiteral("tb:BOATSNAP")].enabled = true;
}

QStringList InstrumentService::missingWiring() const
{
    QStringList missing;
    if (!m_host)
        missing << QStringLiteral("main window side of the instruments");
    if (!m_monitor)
        missing << QStringLiteral("GPS monitor");
    return missing;
}

void InstrumentService::setClock(std::function<QDateTime()> now, std::function<qint64()> monotonicMs)
{
    m_now = std::move(now);
    m_monotonicMs = std::move(monotonicMs);
}

MenuItemState InstrumentService::menuItem(const QString& name) const
{
    auto it = m_menus.find(name);
    return it == m_menus.end() ? MenuItemState{} : it->second;
}

void InstrumentService::setMenu(const QString& name, bool enabled)
{
    MenuItemState& m = m_menus[name];
    if (m.enabled != enabled) {
        m.enabled = enabled;
        emit menuItemChanged(name);
    }
}

void InstrumentService::setChecked(const QString& name, bool checked)
{
    MenuItemState& m = m_menus[name];
    if (m.checked != checked) {
        m.checked = checked;
        emit menuItemChanged(name);
    }
}

void InstrumentService::setCaption(const QString& name, const QString& caption)
{
    MenuItemState& m = m_menus[name];
    if (m.caption != caption) {
        m.caption = caption;
        emit menuItemChanged(name);
    }
}

void InstrumentService::setTimer1(bool on, int intervalMs)
{
    if (m_host)
        m_host->clockTimer(on, intervalMs);
}

void InstrumentService::redraw()
{
    if (m_host)
        m_host->redraw();
}

// ---------------------------------------------------------------------------------------------
// The sentence road

void InstrumentService::AssembleGPSPortText(const QString& text)
{
    QString monitorText;
    m_gpsAssembler.feed(text, [&](const QString& sentence) {
        monitorText += sentence + QStringLiteral("\r\n");
        ProcessGPSPortSentence(sentence);
    });
    refreshMonitor(monitorText);
}

void InstrumentService::AssembleAISPortText(const QString& text)
{
    m_aisAssembler.feed(text, [&](const QString& sentence) { ProcessAISPortSentence(sentence); });
}

void InstrumentService::capture(const QString& cut, bool gpsPort)
{
    if (DataLoggingOn != -1 || !cut.startsWith(QLatin1Char('$')) || !printableAscii(cut) || !checksumMatches(cut))
        return;
    const QString type = sentenceAddress(cut).type;
    bool listed = false;
    if (gpsPort) {
        for (const char* t : kGpsPortCapture)
            listed = listed || type == QLatin1String(t);
    } else {
        for (const char* t : kAisPortCapture)
            listed = listed || type == QLatin1String(t);
    }
    const int flag = captureIndex(type);
    if (!listed || flag < 0 || LogCaptureFlags[flag] != 0)
        return;
    NmeaLogBuffer.push_back(cut);
    LogCaptureFlags[flag] = -1;
}

void InstrumentService::ProcessGPSPortSentence(const QString& sentence)
{
    const QString cut = cutForm(sentence);
    if (cut.isEmpty())
        return;
    capture(cut, true);
    if (cut.startsWith(QLatin1Char('$')))
        ProcessGPSSentence(cut);
}

void InstrumentService::ProcessAISPortSentence(const QString& sentence)
{
    const QString cut = cutForm(sentence);
    if (cut.isEmpty())
        return;
    capture(cut, false);

    const SentenceAddress address = sentenceAddress(cut);
    if (cut.startsWith(QLatin1Char('!')) && address.talker == QLatin1String("AI") &&
        address.type == QLatin1String("VDM") && cut.size() > 20 && checksumMatches(cut) && printableAscii(cut)) {
        if (DataLoggingOn == -1)
            NmeaLogBuffer.push_back(cut);
        const QStringList f = sentenceFields(cut);
        if (f.size() >= 6) {
            AisSentence s;
            s.sentence = cut;
            s.fragmentCount = f[1].left(1).toInt();
            s.fragmentNumber = f[2].left(1).toInt();
            s.sequenceId = f[3];
            s.channel = f[4];
            s.payload = f[5];
            s.fillBits = f.size() >= 7 ? f[6].left(1).toInt() : 0;
            m_ais.AisSentenceReceived(s);
        }
    }

    if ((m_config.CombinedGPSAISPort == -1 || LogReplayRunning == -1) && cut.startsWith(QLatin1Char('$')))
        ProcessGPSSentence(cut);
}

void InstrumentService::ProcessGPSSentence(const QString& cut)
{
    if (!cut.startsWith(QLatin1Char('$')) || !checksumMatches(cut))
        return;
    const SentenceAddress address = sentenceAddress(cut);
    const SentenceKind* kind = findSentenceKind(address.type);
    if (!kind || address.talker.isEmpty() || sentenceFields(cut).size() < kind->minFields)
        return;

    if (address.type == QLatin1String("RMC")) {
        OwnBoatFixFlags[1] = -1;
        RmcFields r;
        ParseRMCSentence(cut, r);
        if (r.status == kGood) {
            int16_t h = 0, m = 0, s = 0;
            const bool timeOk = timeParts(r.time, h, m, s);
            OwnBoatFixFlags[0] = -1;
            ++m_goodFixes;
            m_lastGoodFixMs = m_monotonicMs();
            OwnBoatLatitude = static_cast<float>(r.lat);
            OwnBoatLongitude = static_cast<float>(r.lon);
            OwnBoatFixTime = r.time;
            OwnBoatFixDate = r.date;
            OwnBoatMagVariation = r.variation + r.variationSide;
            if (TrackPoints.size() == 1 && timeOk) {
                TrackPoint p;
                p.lat = OwnBoatLatitude;
                p.lon = OwnBoatLongitude;
                p.hour = h;
                p.minute = m;
                p.second = s;
                TrackPoints.push_back(p);
            }
            if (!r.course.isEmpty()) {
                OwnBoatCourse = static_cast<float>(leadingNumber(r.course));
                if (TrackPoints.size() > 1)
                    TrackPoints.back().course = OwnBoatCourse;
            } else {
                OwnBoatCourse = 0;
            }
            if (!r.speed.isEmpty()) {
                OwnBoatSpeed = static_cast<float>(leadingNumber(r.speed));
                if (TrackPoints.size() > 1)
                    TrackPoints.back().speed = OwnBoatSpeed;
            } else {
                OwnBoatSpeed = 0;
            }
            GpsPositionText = r.latText + QStringLiteral("  ") + r.lonText;
            GpsHeadingText = QStringLiteral("Heading ") + shortestText(OwnBoatCourse) + QStringLiteral("\u00B0T @ ") +
                             shortestText(OwnBoatSpeed) + QStringLiteral(" Kn");
        } else if (r.status == kWarning) {
            // The receiver says it has no fix: the boat stays where it was last known, drawn as
            // not current, and nothing it last said is shown as current.
            markNoFix();
        }
    } else if (address.type == QLatin1String("GLL")) {
        if (OwnBoatFixFlags[1] != 0)
            return;
        GllFields g;
        if (!ParseGLLSentence(cut, g))
            return;
        if (g.status == kWarning)
            markNoFix();
        if (g.status != kGood)
            return;
        int16_t h = 0, m = 0, s = 0;
        const bool timeOk = timeParts(g.time, h, m, s);
        OwnBoatFixFlags[0] = -1;
        ++m_goodFixes;
        m_lastGoodFixMs = m_monotonicMs();
        OwnBoatLatitude = g.lat;
        OwnBoatLongitude = g.lon;
        OwnBoatFixTime = g.time;
        GpsPositionText = g.latText + QStringLiteral("  ") + g.lonText;
        const QDate today = m_now().date();
        OwnBoatFixDate = sixDigits(today.day(), today.month(), today.year());
        if (TrackPoints.size() == 1 && timeOk) {
            TrackPoint p;
            p.lat = g.lat;
            p.lon = g.lon;
            p.hour = h;
            p.minute = m;
            p.second = s;
            TrackPoints.push_back(p);
        }
    } else if (address.type == QLatin1String("RMB")) {
        RmbFields r;
        if (!ParseRMBSentence(cut, r))
            return; // a malformed field: the sentence is refused, the monitor keeps what it had
        if (r.destLatText.trimmed().size() > 5)
            GpsWaypointSeen = -1;
        if (m_monitor)
            m_monitor->ShowWaypoint(r);
        if (r.destName.isEmpty()) {
            GpsWaypointText.clear();
        } else {
            GpsWaypointText = QStringLiteral("Waypt (") + r.destName.left(6) + QStringLiteral(") ") +
                              (r.range.isEmpty() ? QStringLiteral("0.0") : r.range) + QStringLiteral("M@") +
                              (r.bearing.isEmpty() ? QStringLiteral("0.0") : r.bearing) + QStringLiteral("\u00B0T");
        }
    }
}

QString InstrumentService::commsDetailsText()
{
    return PortLineStates(m_serial, m_config.GPSPortIndex);
}

QString InstrumentService::PortLineStates(SerialLibrary& serial, int port)
{
    auto line = [](int32_t v, const char* notOpen, const char* absent, const char* clear, const char* set,
                   bool anyOtherIsSet) -> QString {
        if (v == -3) return QLatin1String(notOpen) + QStringLiteral("\r\n");
        if (v == -1) return QLatin1String(absent) + QStringLiteral("\r\n");
        if (v == 0) return QLatin1String(clear) + QStringLiteral("\r\n");
        if (v > 1 || anyOtherIsSet) return QLatin1String(set) + QStringLiteral("\r\n");
        return {};
    };
    const QString crlf = QStringLiteral("\r\n");
    QString t;
    t += line(serial.SioDCD(port), "DCD Port Not Open", "DCD Port Doesnt exist", "DCD Status = CLEAR(Pin 1-IN)",
              "DCD Status = SET (Pin 1-IN)", false);
    t += QStringLiteral("Data In to PC PIN 2") + crlf + QStringLiteral("Data Out of PC PIN 3") + crlf +
         QStringLiteral("Signal ground PIN 5") + crlf;
    t += line(serial.SioDTR(port, 'R'), "Port Not Open", "Port Doesnt exist", "DTR Status = CLEAR(Pin 4-OUT)",
              "DTR Status = SET (Pin 4-OUT)", true);
    t += QStringLiteral("Signal ground PIN 5") + crlf;
    t += line(serial.SioDSR(port), "DSR Port Not Open", "DSR Port Doesnt exist", "DSR Status = CLEAR(Pin 6-IN)",
              "DSR Status = SET (Pin 6-IN)", false);
    t += line(serial.SioRTS(port, 'R'), "RTS Port Not Open", "RTS Port Doesnt exist", "RTS Status = CLEAR(Pin 7-OUT)",
              "RTS Status = SET (Pin 7-OUT)", false);
    t += line(serial.SioCTS(port), "CTS Port Not Open", "CTS Port Doesnt exist", "CTS Status = CLEAR(Pin 8-IN)",
              "CTS Status = SET (Pin 8-IN)", false);
    t += line(serial.SioRI(port), "RI Port Not Open", "RI Port Doesnt exist", "RI Status = CLEAR(Pin 9-IN)",
              "RI Status = SET (Pin 9-IN)", false);
    return t;
}

void InstrumentService::refreshMonitor(const QString& monitorText)
{
    if (m_monitorText.size() > 2047)
        m_monitorText.clear();
    m_monitorText += monitorText;
    if (!m_monitor)
        return;
    m_monitor->ShowNmeaText(m_monitorText);
    m_monitor->ShowCommsDetails(commsDetailsText());
    if (OwnBoatFixFlags[0] == -1)
        m_monitor->ShowFix(OwnBoatLatitude, OwnBoatLongitude, OwnBoatSpeed, OwnBoatCourse);
    else
        m_monitor->ShowNoFix();
}

// ---------------------------------------------------------------------------------------------
// Log files

QString InstrumentService::tracksFolder() const
{
    return joinPath(joinPath(documentsFolder(), QStringLiteral("CorvaneVexa")), QStringLiteral("Tracks"));
}

QString InstrumentService::logPath(const QString& name) const
{
    const QString bare = name.trimmed();
    if (!isBareFileName(bare))
        return {};
    return resolveInside(tracksFolder(), bare + QStringLiteral(".nmea"));
}

void InstrumentService::FlushNMEALog() { flushLog(false); }

void InstrumentService::flushLog(bool ending)
{
    if (NmeaLogName.trimmed().isEmpty() || DataLoggingOn == 0)
        return;
    const QString path = logPath(NmeaLogName);
    QByteArray block;
    if (CommentPending == -1)
        for (const QString& line : PendingCommentLines)
            block += line.toLatin1() + "\r\n";
    for (size_t i = 1; i < NmeaLogBuffer.size(); ++i)
        block += cutForm(NmeaLogBuffer[i]).toLatin1() + "\r\n";

    QString error;
    if (path.isEmpty()) {
        error = QStringLiteral("it is not a plain file name");
    } else {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            error = f.errorString();
        } else {
            const qint64 before = f.size();
            if (f.write(block) != block.size() || !f.flush()) {
                error = f.errorString();
                // A log never keeps half a write: the lines go again, whole, with the next one.
                f.resize(before);
            }
            f.close();
        }
    }
    if (error.isEmpty() || ending) {
        NmeaLogBuffer.assign(1, QString());
        if (CommentPending == -1) {
            for (QString& line : PendingCommentLines)
                line.clear();
            CommentPending = 0;
        }
    } else if (NmeaLogBuffer.size() > kMaxHeldLogLines + 1) {
        // Held for the next write, the newest kept when the disk stays full for hours.
        NmeaLogBuffer.erase(NmeaLogBuffer.begin() + 1,
                            NmeaLogBuffer.begin() + static_cast<std::ptrdiff_t>(NmeaLogBuffer.size() - kMaxHeldLogLines - 1));
    }
    if (error.isEmpty()) {
        m_logWriteFailing = false;
        return;
    }
    // Said once when writing starts to fail, not at every flush while it goes on failing; said
    // again when recording ends with lines that could not be written.
    if (m_logWriteFailing && !ending)
        return;
    m_logWriteFailing = true;
    const QFileInfo info(path.isEmpty() ? NmeaLogName.trimmed() : path);
    const QString folder = path.isEmpty() ? tracksFolder() : QDir::toNativeSeparators(info.absolutePath());
    QString text = QStringLiteral("The NMEA log \"%1\" could not be written in the folder %2:\r\n%3")
                       .arg(info.fileName(), folder, error);
    text += ending ? QStringLiteral("\r\nRecording has stopped; the sentences received since the last write are "
                                    "not in the log.")
                   : QStringLiteral("\r\nRecording goes on: the sentences are kept and written to the log as soon "
                                    "as it can be written again.");
    ShowMessage(text, ApplicationTitle());
}

std::vector<TrackPoint> InstrumentService::ReadNMEATrack(const QString& path)
{
    std::vector<TrackPoint> points;
    QStringList lines;
    if (!readLogLines(path, lines))
        return points;
    for (const QString& line : lines) {
        // Most lines of a log are other sentences: a glance at the address first.
        if (!QStringView(line).mid(3, 4).startsWith(u"RMC"))
            continue;
        const SentenceAddress address = sentenceAddress(line);
        if (address.type != QLatin1String("RMC") || address.talker.isEmpty())
            continue;
        RmcFields r;
        ParseRMCSentence(line, r);
        if (r.status != kGood)
            continue;
        TrackPoint p;
        if (r.time.trimmed().size() <= 5 || !timeParts(r.time, p.hour, p.minute, p.second))
            continue;
        p.lat = static_cast<float>(r.lat);
        p.lon = static_cast<float>(r.lon);
        p.speed = static_cast<float>(leadingNumber(r.speed));
        p.course = static_cast<float>(leadingNumber(r.course));
        points.push_back(p);
    }
    return points;
}

void InstrumentService::LoadNMEATrack(const QString& name)
{
    if (name.trimmed().isEmpty())
        return;
    for (const TrackPoint& p : ReadNMEATrack(logPath(name)))
        TrackPoints.push_back(p);
}

std::vector<GpsComment> InstrumentService::ReadNMEAComments(const QString& path)
{
    std::vector<GpsComment> comments;
    QStringList lines;
    if (!readLogLines(path, lines))
        return comments;
    for (const QString& line : lines) {
        if (line.size() < 11 || !QStringView(line).mid(1).startsWith(u"PCVLOG") ||
            sentenceAddress(line).type != QLatin1String("PCVLOG"))
            continue;
        const int k = line.mid(10, 1).toInt();
        if (k == 1) {
            const QStringList f = sentenceFields(line);
            GpsComment c;
            if (f.size() >= 9) {
                c.lat = static_cast<float>(leadingNumber(f[3].left(2)) + leadingNumber(f[3].mid(2)) / 60.0);
                if (f[4].startsWith(QLatin1Char('S')))
                    c.lat = -c.lat;
                c.lon = static_cast<float>(leadingNumber(f[5].left(3)) + leadingNumber(f[5].mid(3)) / 60.0);
                if (f[6].startsWith(QLatin1Char('W')))
                    c.lon = -c.lon;
                c.date = f[7].left(6);
                c.time = f[8];
            }
            comments.push_back(c);
        } else if (k >= 2 && k <= 6) {
            if (comments.empty())
                break; // a comment's text before its position line: the log is damaged here
            QString text = line.mid(12);
            text = text.left(text.indexOf(QLatin1Char('*')));
            const qsizetype nul = text.indexOf(QChar(0));
            if (nul >= 0)
                text.truncate(nul);
            comments.back().lines[k - 2] = text;
        }
    }
    return comments;
}

void InstrumentService::LoadNMEAComments(const QString& name)
{
    if (name.trimmed().isEmpty())
        return;
    GpsComments = ReadNMEAComments(logPath(name));
    GpsComments.push_back(GpsComment{});
}

bool InstrumentService::InstallSampleLogs(const QString& appFolder) const
{
    const QDir logs(joinPath(appFolder, QStringLiteral("Logs")));
    QDir().mkpath(tracksFolder());
    bool ok = true;
    for (const QString& name : logs.entryList({QStringLiteral("*.nmea")}, QDir::Files)) {
        const QString target = joinPath(tracksFolder(), name);
        if (!QFile::exists(target))
            ok = QFile::copy(logs.filePath(name), target) && ok;
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Comments

QString InstrumentService::CommentPositionText(float lat, float lon)
{
    auto part = [](QString text, int width) {
        text = text.trimmed();
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        QString degrees = text.left(dot < 0 ? 0 : dot).rightJustified(width, QLatin1Char('0'));
        QString minutes = dot < 0 ? QString() : text.mid(dot + 1);
        const QString letter = minutes.right(1);
        minutes.chop(1);
        return degrees + minutes + QLatin1Char(',') + letter;
    };
    return part(FormatLatitude(lat), 2) + QLatin1Char(',') + part(FormatLongitude(lon), 3);
}

void InstrumentService::StoreGpsComment(const std::array<QString, 5>& typed)
{
    // A comment line is text: control characters and "*" (which would end the sentence early and
    // break its checksum) are left out; 40 characters at most.
    std::array<QString, 5> lines;
    for (int i = 0; i < 5; ++i) {
        QString clean;
        for (QChar c : typed[i])
            if (c.unicode() >= 0x20 && c != QLatin1Char('*') && c.unicode() != 0x7F)
                clean += c;
        lines[i] = clean.left(40);
    }
    GpsComment& c = GpsComments.back();
    c.lat = OwnBoatLatitude;
    c.lon = OwnBoatLongitude;
    c.time = OwnBoatFixTime.left(8);
    c.date = OwnBoatFixDate.left(8);
    c.lines = lines;

    PendingCommentLines[0] = QStringLiteral("PCVLOG,6,1,") + CommentPositionText(OwnBoatLatitude, OwnBoatLongitude) +
                             QLatin1Char(',') + OwnBoatFixDate + QLatin1Char(',') + OwnBoatFixTime;
    for (int k = 2; k <= 6; ++k)
        PendingCommentLines[k - 1] = QStringLiteral("PCVLOG,6,%1,").arg(k) + lines[k - 2].trimmed();
    for (QString& s : PendingCommentLines) {
        const QString latin = QString::fromLatin1(s.toLatin1());
        s = QLatin1Char('$') + latin + QLatin1Char('*') + NMEAChecksum(latin);
    }
    CommentPending = -1;
    GpsComments.push_back(GpsComment{});
}

// ---------------------------------------------------------------------------------------------
// The instrument timer

bool InstrumentService::fixAged() const
{
    return OwnBoatFixFlags[0] == -1 && m_monotonicMs() - m_lastGoodFixMs > kFixMaxAgeMs;
}

void InstrumentService::markNoFix()
{
    const bool changed = OwnBoatFixFlags[0] != 0 || GpsPositionText != kNoFixText || !GpsHeadingText.isEmpty();
    OwnBoatFixFlags[0] = 0;
    GpsPositionText = kNoFixText;
    GpsHeadingText.clear();
    if (m_monitor)
        m_monitor->ShowNoFix();
    // The GPS panel says so at once, not at the next track point (there is none without a fix).
    if (changed && m_host)
        m_host->refreshReadout();
}

void InstrumentService::appendTrackPointFromFix(bool checkTextLengths)
{
    if (checkTextLengths && (OwnBoatFixDate.size() <= 5 || OwnBoatFixTime.size() <= 5))
        return;
    TrackPoint p;
    p.lat = OwnBoatLatitude;
    p.lon = OwnBoatLongitude;
    if (!timeParts(OwnBoatFixTime, p.hour, p.minute, p.second) && checkTextLengths)
        return;
    p.day = static_cast<int16_t>(OwnBoatFixDate.left(2).toInt());
    p.month = static_cast<int16_t>(OwnBoatFixDate.mid(2, 2).toInt());
    p.year = static_cast<int16_t>(OwnBoatFixDate.mid(4, 2).toInt());
    p.speed = OwnBoatSpeed;
    p.course = OwnBoatCourse;
    TrackPoints.push_back(p);
}

void InstrumentService::gpsOffMenus()
{
    for (const char* n : {"mnuGPSattach", "mnuGPSReplay", "mnuCommsMonitor"})
        setMenu(QLatin1String(n), true);
    for (const char* n : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay", "mnuGPSCentre",
                          "mnuLogGPS", "mnuStopGPSDataLog", "mnuGPSReplayPause", "mnuGPSReplayHalt"})
        setMenu(QLatin1String(n), false);
}

void InstrumentService::aisOffMenus()
{
    setMenu(QStringLiteral("mnuAISEnable"), true);
    setMenu(QStringLiteral("mnuAISReplay"), true);
    for (const char* n : {"mnuAISDisable", "mnuShowAISDetails", "mnuAISTargetList", "mnuShowHistorical",
                          "mnuAISDisplayPredicted", "mnuAISShowHeadVect", "mnuStopAISDataLog", "mnuLogAIS"})
        setMenu(QLatin1String(n), false);
}

void InstrumentService::portLost(bool gps)
{
    const int port = gps ? m_config.GPSPortIndex : m_config.AISPortIndex;
    const QString which = gps ? QStringLiteral("GPS") : QStringLiteral("AIS");
    const bool gpsGoes = gps || m_config.CombinedGPSAISPort == -1;
    m_serial.SioDone(port);
    m_portsOpened.erase(std::remove(m_portsOpened.begin(), m_portsOpened.end(), port), m_portsOpened.end());

    // The state of "off" for what the port carried: the menus, the toolbar, the GPS panel and
    // the boat, as if the user had switched the link off.
    if (gpsGoes) {
        GpsOn = 0;
        GpsLinkOpen = 0;
        clearLiveFix();
        gpsOffMenus();
        if (m_monitor)
            m_monitor->ShowNoFix();
    }
    if (!gps) {
        AisOn = 0;
        AisLinkOpen = 0;
        aisOffMenus();
        setMenu(QStringLiteral("tb:AISDETAILS"), false);
        setMenu(QStringLiteral("tb:SHOWAIS"), false);
    }
    // What was captured so far is written; recording ends with the last link.
    const bool recording = DataLoggingOn == -1;
    flushLog(!linkOn());
    if (!linkOn()) {
        DataLoggingOn = 0;
        CommsTimer.stop();
        setTimer1(true);
    }
    QString text = QStringLiteral("The Comm Port %1 used by the %2 has stopped: the device was closed or unplugged.")
                       .arg(port + 1)
                       .arg(which) +
                   QStringLiteral("\r\nThe %1 link is switched off").arg(gpsGoes && !gps ? QStringLiteral("AIS/GPS") : which);
    if (recording)
        text += linkOn() ? QStringLiteral("; recording goes on for the other link.")
                         : QStringLiteral("; the log recorded so far is kept.");
    else
        text += QLatin1Char('.');
    ShowMessage(text, kTitle);
    if (m_host)
        m_host->refreshReadout();
    redraw();
    emit linkLost(which);
}

void InstrumentService::CommsTick()
{
    CommsTimer.stop();

    // 1. Read one port: everything it holds (see kMaxReadBytes).
    if (CommsChannel == 0) {
        if (GpsOn == -1 && m_config.CombinedGPSAISPort == 0) {
            QByteArray buffer;
            const int32_t n = m_serial.SioGets(m_config.GPSPortIndex, buffer, kMaxReadBytes);
            if (n > 0)
                AssembleGPSPortText(QString::fromLatin1(buffer.left(n)));
            else if (n < 0 && n != -3)
                portLost(true);
        }
    } else if (CommsChannel == 1) {
        if (AisOn == -1) {
            QByteArray buffer;
            const int32_t n = m_serial.SioGets(m_config.AISPortIndex, buffer, kMaxReadBytes);
            if (n > 0)
                AssembleAISPortText(QString::fromLatin1(buffer.left(n)));
            else if (n < 0 && n != -3)
                portLost(false);
        }
    } else {
        CommsChannel = 1;
    }
    if (++CommsChannel > 1)
        CommsChannel = 0;

    // A receiver that has fallen silent leaves no valid fix behind.
    if (fixAged())
        markNoFix();

    // 2. Clock work, and the track.
    if (CommsTickCount == 1 || !FirstTrackPointRecorded) {
        const QDateTime now = m_now();
        ClockJulianDate = julianOf(now);
        if (m_host)
            m_host->clockWork(now);
        ClockTickCount += 3;
        if (ClockTickCount > 60) {
            if (m_host)
                m_host->timer1Routine();
            ClockTickCount = 0;
        }
        if (OwnBoatFixFlags[0] == -1 && OwnBoatFixDate.size() > 5 && OwnBoatFixTime.size() > 5) {
            const size_t before = TrackPoints.size();
            appendTrackPointFromFix(true);
            if (TrackPoints.size() > before) {
                FirstTrackPointRecorded = true;
                if (m_host)
                    m_host->refreshReadout();
            }
        }
    }

    // 3. Closest points of approach, from a valid fix only; without one they are not known.
    if (AisOn == -1 && OwnBoatFixFlags[0] == -1)
        m_ais.CalculateTargetsCPA(OwnBoatLatitude, OwnBoatLongitude, OwnBoatSpeed, OwnBoatCourse);
    else if (OwnBoatFixFlags[0] != -1)
        m_ais.ForgetTargetsCPA();

    // 4. Follow the boat and repaint.
    if (CommsTickCount > 20) {
        if (OwnBoatFixFlags[0] == -1 && m_config.CentreOnBoat == -1 && OwnBoatLatitude != 0 && m_host)
            m_host->locateGps(OwnBoatLatitude, OwnBoatLongitude);
        CommsTickCount = 0;
        const bool minimised = m_host && m_host->minimised();
        if (!minimised || (AisOn == -1 && OwnBoatFixFlags[0] != -1))
            redraw();
    }
    ++CommsTickCount;

    // 5. The log.
    if (ClockJulianDate > NextLogFlushTime || !FirstTrackPointRecorded) {
        FlushNMEALog();
        LogCaptureFlags.fill(0);
        NextLogFlushTime = ClockJulianDate + m_config.LogIntervalSeconds / 86400.0;
    }

    if (linkOn())
        CommsTimer.start();
}

// ---------------------------------------------------------------------------------------------
// Link commands

bool InstrumentService::openPortFresh(int port, int baudCode)
{
    m_serial.SioReset(port, 1024, 1024);
    m_serial.SioDone(port);
    if (OpenPort(m_serial, port, baudCode) != 1)
        return false;
    if (std::find(m_portsOpened.begin(), m_portsOpened.end(), port) == m_portsOpened.end())
        m_portsOpened.push_back(port);
    return true;
}

void InstrumentService::GpsEnable(const LinkDialogResult& dialog)
{
    if (dialog.ok && !dialog.fileName.trimmed().isEmpty() && !isBareFileName(dialog.fileName.trimmed())) {
        ShowMessage(QStringLiteral("The log name must be a plain file name, without folders."), kTitle);
        return;
    }
    DataLoggingOn = dialog.dataLogging ? -1 : 0;
    if (!openPortFresh(m_config.GPSPortIndex, m_config.GPSBaudCode)) {
        m_serial.SioDone(m_config.GPSPortIndex);
        GpsLinkOpen = 0;
        ShowMessage(QStringLiteral("The Comm Port ") + QString::number(m_config.GPSPortIndex + 1) +
                        QStringLiteral(" requested for the GPS does not exist or is in use.\r\n"
                                       "Use the Configure GPS menu to see what available ports are on this PC."),
                    kTitle);
        return;
    }
    if (!dialog.ok) {
        setMenu(QStringLiteral("mnuStopGPSDataLog"), false);
        setMenu(QStringLiteral("mnuLogGPS"), true);
        NextLogFlushTime = julianOf(m_now()) + m_config.LogIntervalSeconds / 86400.0;
        redraw();
        return;
    }
    NmeaLogName = dialog.fileName.trimmed();
    LoadNMEATrack(NmeaLogName);
    LoadNMEAComments(NmeaLogName);
    const bool logging = DataLoggingOn == -1;
    setMenu(QStringLiteral("mnuStopGPSDataLog"), logging);
    setMenu(QStringLiteral("mnuStopAISDataLog"), logging);
    setMenu(QStringLiteral("mnuLogGPS"), !logging);
    setMenu(QStringLiteral("mnuLogAIS"), !logging);

    GpsLinkOpen = -1;
    setTimer1(false);
    setMenu(QStringLiteral("mnuGPSattach"), false);
    setMenu(QStringLiteral("mnuCommsMonitor"), false);
    for (const char* n : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay", "mnuGPSCentre"})
        setMenu(QLatin1String(n), true);
    for (const char* n : {"mnuGPSReplay", "mnuGPSReplayPause", "mnuGPSReplayHalt"})
        setMenu(QLatin1String(n), false);
    HistoricTrackMode = 0;
    GpsOn = -1;
    OwnBoatPlotOn = -1;
    if (OwnBoatFixFlags[0] != -1)
        GpsPositionText = kNoFixText;
    const bool centre = m_config.CentreOnBoat == -1;
    setChecked(QStringLiteral("tb:BOATSNAP"), centre);
    setChecked(QStringLiteral("mnuGPSCentre"), centre);
    CommsTimer.start();
    redraw();
}

void InstrumentService::GpsDisable()
{
    GpsLinkOpen = 0;
    GpsOn = 0;
    if (AisOn != -1) {
        CommsTimer.stop();
        setTimer1(true);
    }
    GpsPositionText.clear();
    GpsHeadingText.clear();
    GpsWaypointText.clear();
    gpsOffMenus();
    HistoricTrackMode = 0;
    redraw();
}

void InstrumentService::GpsFindPositionOnChart()
{
    m_config.CentreOnBoat = m_config.CentreOnBoat == -1 ? 0 : -1;
    if (m_host)
        m_host->writeConfig(m_config);
    setChecked(QStringLiteral("tb:BOATSNAP"), m_config.CentreOnBoat == -1);
    redraw();
}

void InstrumentService::StartDataRecording(const LinkDialogResult& dialog)
{
    const QString name = dialog.fileName.trimmed();
    if (dialog.ok && !name.isEmpty() && isBareFileName(name)) {
        DataLoggingOn = -1;
        NmeaLogName = name;
        setMenu(QStringLiteral("mnuStopGPSDataLog"), true);
        setMenu(QStringLiteral("mnuLogGPS"), false);
        return;
    }
    if (dialog.ok && !name.isEmpty())
        ShowMessage(QStringLiteral("The log name must be a plain file name, without folders."), kTitle);
    setMenu(QStringLiteral("mnuStopGPSDataLog"), false);
    setMenu(QStringLiteral("mnuLogGPS"), true);
}

void InstrumentService::StartAISDataRecording(const LinkDialogResult& dialog)
{
    const QString name = dialog.fileName.trimmed();
    if (dialog.ok && !name.isEmpty() && isBareFileName(name)) {
        DataLoggingOn = -1;
        NmeaLogName = name;
        setMenu(QStringLiteral("mnuStopAISDataLog"), true);
        setMenu(QStringLiteral("mnuLogAIS"), false);
        return;
    }
    if (dialog.ok && !name.isEmpty())
        ShowMessage(QStringLiteral("The log name must be a plain file name, without folders."), kTitle);
    setMenu(QStringLiteral("mnuStopAISDataLog"), false);
    setMenu(QStringLiteral("mnuLogAIS"), true);
}

void InstrumentService::StopDataRecording()
{
    flushLog(true);
    DataLoggingOn = 0;
    setMenu(QStringLiteral("mnuStopGPSDataLog"), false);
    setMenu(QStringLiteral("mnuLogGPS"), true);
    ShowMessage(QStringLiteral("Data logging stopped"), kTitle);
}

void InstrumentService::StopAISDataRecording()
{
    flushLog(true);
    DataLoggingOn = 0;
    setMenu(QStringLiteral("mnuStopAISDataLog"), false);
    setMenu(QStringLiteral("mnuLogAIS"), true);
    ShowMessage(QStringLiteral("Data logging stopped"), kTitle);
}

void InstrumentService::AisEnable(const LinkDialogResult& dialog)
{
    if (!dialog.ok) {
        ShowMessage(QStringLiteral("AIS connection cancelled."), kTitle);
        return;
    }
    const QString name = dialog.fileName.trimmed();
    if (!name.isEmpty() && !isBareFileName(name)) {
        ShowMessage(QStringLiteral("The log name must be a plain file name, without folders."), kTitle);
        return;
    }
    DataLoggingOn = dialog.dataLogging ? -1 : 0;
    NmeaLogName = name;
    const QString advice = QStringLiteral("\r\nUse the Configure GPS/AIS menu to see what available ports are on this PC.");
    if (m_config.AISPortIndex < 0) {
        ShowMessage(QStringLiteral("The Comm Port requested for the AIS does not exist.") + advice, kTitle);
        return;
    }
    // The first opening is at 38400 baud, the usual AIS rate, whatever the settings hold.
    if (!openPortFresh(m_config.AISPortIndex, 7)) {
        m_serial.SioDone(m_config.AISPortIndex);
        ShowMessage(QStringLiteral("The Comm Port ") + QString::number(m_config.AISPortIndex + 1) +
                        QStringLiteral(" requested for the AIS does not exist or is in use.") + advice,
                    kTitle);
        return;
    }
    AisOn = -1;
    m_serial.SioDone(m_config.AISPortIndex);
    openPortFresh(m_config.AISPortIndex, m_config.AISBaudCode);

    const char* displayItems[] = {"mnuShowAISDetails", "mnuAISTargetList", "mnuShowHistorical",
                                  "mnuAISDisplayPredicted", "mnuAISShowHeadVect"};
    if (m_config.CombinedGPSAISPort == 0) {
        if (AisLinkOpen == -1)
            return;
        AisLinkOpen = -1;
        setMenu(QStringLiteral("mnuAISDisable"), true);
        for (const char* n : displayItems)
            setMenu(QLatin1String(n), true);
        setMenu(QStringLiteral("mnuAISEnable"), false);
        setMenu(QStringLiteral("mnuAISReplay"), false);
        const bool logging = DataLoggingOn == -1;
        setMenu(QStringLiteral("mnuStopAISDataLog"), logging);
        setMenu(QStringLiteral("mnuLogAIS"), !logging);
        CommsChannel = 0;
    } else {
        HistoricTrackMode = 0;
        AisLinkOpen = -1;
        GpsOn = -1;
        setMenu(QStringLiteral("mnuAISDisable"), true);
        for (const char* n : displayItems)
            setMenu(QLatin1String(n), true);
        setMenu(QStringLiteral("mnuAISEnable"), false);
        const bool logging = DataLoggingOn == -1;
        setMenu(QStringLiteral("mnuStopAISDataLog"), logging);
        setMenu(QStringLiteral("mnuLogAIS"), !logging);
        setMenu(QStringLiteral("mnuAISReplay"), false);
        OwnBoatPlotOn = -1;
        LoadNMEATrack(NmeaLogName);
        LoadNMEAComments(NmeaLogName);
    }
    setMenu(QStringLiteral("tb:AISDETAILS"), true);
    setMenu(QStringLiteral("tb:SHOWAIS"), true);
    CommsTimer.start();
}

void InstrumentService::clearLiveFix()
{
    OwnBoatPlotOn = 0;
    HistoricTrackFile.clear();
    GpsPositionText.clear();
    GpsHeadingText.clear();
    GpsWaypointText.clear();
    OwnBoatLatitude = 0;
    OwnBoatLongitude = 0;
    OwnBoatFixFlags[0] = 0;
}

void InstrumentService::AisDisable()
{
    if (!AskYesNo(QStringLiteral("Disable AIS link?"), kTitle))
        return;
    FlushNMEALog();
    m_serial.SioDone(m_config.AISPortIndex);
    AisLinkOpen = 0;
    aisOffMenus();
    if (m_config.CombinedGPSAISPort == -1 && AisOn == -1) {
        GpsOn = 0;
        clearLiveFix();
        setMenu(QStringLiteral("tb:AISDETAILS"), false);
        setMenu(QStringLiteral("tb:SHOWAIS"), false);
        setMenu(QStringLiteral("mnugpscomment"), false);
        setMenu(QStringLiteral("mnuGPSCentre"), false);
        setTimer1(false);
        setTimer1(true, 30000);
    }
    AisOn = 0;
    setTimer1(true);
}

bool InstrumentService::ReleaseLinksForDiagnostics()
{
    if (!AskYesNo(QStringLiteral("This action will release any instruments you have connected to the PC and will "
                                 "enable you to analyse the PC Comm Ports\r\nDo you wish to continue?"),
                  kTitle))
        return false;
    FlushNMEALog();
    m_serial.SioDone(m_config.GPSPortIndex);
    GpsOn = 0;
    GpsLinkOpen = 0;
    clearLiveFix();
    for (const char* n : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay", "mnuGPSCentre"})
        setMenu(QLatin1String(n), false);
    setMenu(QStringLiteral("mnuGPSattach"), true);
    setMenu(QStringLiteral("mnuCommsMonitor"), true);
    m_serial.SioDone(m_config.AISPortIndex);
    AisLinkOpen = 0;
    aisOffMenus();
    AisOn = 0;
    m_portsOpened.clear();
    setTimer1(false);
    return true;
}

void InstrumentService::CloseOwnPorts()
{
    for (int port : m_portsOpened)
        m_serial.SioDone(port);
    m_portsOpened.clear();
}

void InstrumentService::CutInstrumentLists()
{
    m_ais.ClearTargets();
    NmeaLogBuffer.assign(1, QString());
    TrackPoints.assign(1, TrackPoint{});
}

// ---------------------------------------------------------------------------------------------
// Replay

void InstrumentService::StartReplay(ReplayMenu menu, const QString& name, int intervalMs)
{
    setTimer1(false);
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        setTimer1(true);
        return;
    }
    const QString path = logPath(trimmed);
    QFile probe(path);
    if (path.isEmpty() || !probe.open(QIODevice::ReadOnly)) {
        LogReplayRunning = 0;
        ReplayTimer.stop();
        ShowMessage(QStringLiteral("Unable to open the Log file for replaying") + QStringLiteral("\r\n") +
                        (path.isEmpty() ? trimmed : path),
                    kTitle);
        setTimer1(true);
        return;
    }
    probe.close();
    ReplayFileName = trimmed;
    LogReplayRunning = -1;
    if (menu == ReplayMenu::Gps) {
        setMenu(QStringLiteral("mnuGPSReplay"), false);
        setMenu(QStringLiteral("mnuGPSReplayHalt"), true);
        setMenu(QStringLiteral("mnuGPSReplayPause"), true);
        HistoricTrackFile = joinPath(tracksFolder(), QStringLiteral("replay.trk"));
        QFile::remove(HistoricTrackFile);
        ReplayTickCount = 0;
    } else {
        setMenu(QStringLiteral("mnuAISReplay"), false);
        for (const char* n : {"mnuLogAIS", "mnuAISReplayHalt", "mnuAISReplayPause", "mnuShowAISDetails",
                              "mnuAISTargetList", "mnuShowHistorical", "mnuAISDisplayPredicted", "mnuAISShowHeadVect"})
            setMenu(QLatin1String(n), true);
        TrackPoints.assign(1, TrackPoint{});
        m_ais.ClearTargets();
        OwnBoatFixFlags[0] = 0;
        OwnBoatPlotOn = 0;
        setTimer1(true);
    }
    ReplayFilePosition = 0;
    ReplayTimer.setInterval(std::clamp(intervalMs, 5, 150));
    ReplayTimer.start();
}

void InstrumentService::PauseReplay(ReplayMenu menu)
{
    const QString item = menu == ReplayMenu::Gps ? QStringLiteral("mnuGPSReplayPause") : QStringLiteral("mnuAISReplayPause");
    if (ReplayTimer.isActive()) {
        ReplayTimer.stop();
        setCaption(item, QStringLiteral("Resume Log Replay"));
    } else {
        ReplayTimer.start();
        setCaption(item, QStringLiteral("Pause Log Replay"));
    }
}

void InstrumentService::HaltReplay(ReplayMenu menu)
{
    ReplayTimer.stop();
    // What the replay captured is written before the replay state goes; a live link's recording
    // goes on.
    FlushNMEALog();
    LogReplayRunning = 0;
    if (GpsOn != -1)
        OwnBoatPlotOn = 0;
    HistoricTrackFile.clear();
    if (menu == ReplayMenu::Gps) {
        setMenu(QStringLiteral("mnuGPSReplay"), true);
        setMenu(QStringLiteral("mnuGPSReplayHalt"), false);
        setMenu(QStringLiteral("mnuLogGPS"), false);
        setCaption(QStringLiteral("mnuGPSReplayPause"), QStringLiteral("Pause Log Replay"));
        setMenu(QStringLiteral("mnuGPSReplayPause"), false);
        setMenu(QStringLiteral("mnuShowAISDetails"), false);
    } else {
        setMenu(QStringLiteral("mnuAISReplay"), true);
        setMenu(QStringLiteral("mnuAISReplayHalt"), false);
        setMenu(QStringLiteral("mnuLogAIS"), false);
        setCaption(QStringLiteral("mnuAISReplayPause"), QStringLiteral("Pause Log Replay"));
        setMenu(QStringLiteral("mnuAISReplayPause"), false);
        for (const char* n : {"mnuShowAISDetails", "mnuAISTargetList", "mnuShowHistorical", "mnuAISDisplayPredicted",
                              "mnuAISShowHeadVect"})
            setMenu(QLatin1String(n), false);
        setMenu(QStringLiteral("mnuStopAISDataLog"), true);
    }
    if (GpsOn != -1 && AisOn != -1)
        DataLoggingOn = 0;
    setTimer1(false);
    setTimer1(true, 30000);
    m_ais.ClearTargets();
    NmeaLogBuffer.assign(1, QString());
    redraw();
}

void InstrumentService::ReplayTick()
{
    const QString path = logPath(ReplayFileName);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        ReplayTimer.stop();
        redraw();
        ShowMessage(QStringLiteral("Unable to open the Log file for replaying") + QStringLiteral("\r\n") + path, kTitle);
        return;
    }
    QByteArray line;
    bool haveLine = false;
    if (f.seek(ReplayFilePosition) && !f.atEnd()) {
        line = f.readLine(4096);
        haveLine = true;
        // A line longer than any sentence is skipped to its end.
        while (!line.endsWith('\n') && !f.atEnd()) {
            line.clear();
            f.readLine(4096);
        }
        ReplayFilePosition = f.pos();
    }
    f.close();
    if (!haveLine) {
        ReplayTimer.stop();
        redraw();
        ShowMessage(QStringLiteral("End of Log file reached"), kTitle);
        return;
    }
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);

    const int n = static_cast<int>(numtext::roundHalfEven(500.0 / std::max(1, ReplayTimer.interval())));
    const quint64 fixesBefore = m_goodFixes;
    ProcessAISPortSentence(QString::fromLatin1(line));
    if (m_goodFixes != fixesBefore) {
        OwnBoatPlotOn = -1;
        appendTrackPointFromFix(false);
        if (m_host && m_host->chartShown() && m_config.CentreOnBoat == -1 && OwnBoatLatitude != 0)
            m_host->locatePoint(OwnBoatLatitude, OwnBoatLongitude);
    }
    if (++ReplayTickCount > n) {
        ReplayTickCount = 0;
        redraw();
    }
}

} // namespace corvane::instruments
