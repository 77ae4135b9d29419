#include "instruments/instrument_service.h"
#include "instruments/instrument_service_detail.h"

#include "foundation/julian.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "platform/number_text.h"

#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <memory>

namespace corvane::instruments {

using detail::kTitle;
using detail::timeParts;

namespace {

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

bool digitsOnly(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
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

const QString kNoFixText = QStringLiteral("No fix");

} // namespace

// Hour, minute and second (rounded, halves to even) of a time text hhmmss[.ss]; false when the
// text does not read as a time.
bool detail::timeParts(const QString& time, int16_t& h, int16_t& m, int16_t& s)
{
    // Read once per fix of a log: the parts are read where they stand, nothing is copied.
    const QStringView t = QStringView(time).trimmed();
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


InstrumentService::InstrumentService(ConfigRecord& config, SerialLibrary& serial, AisTargetsSeam& ais, QObject* parent)
    : QObject(parent), m_config(config), m_serial(serial), m_ais(ais)
{
    m_now = [] { return ComputerClockNow(); };
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    m_monotonicMs = [started] { return started->elapsed(); };

    CommsTimer.setInterval(kCommsIntervalMs);
    ReplayTimer.setInterval(200);
    connect(&CommsTimer, &QTimer::timeout, this, &InstrumentService::CommsTick);
    connect(&ReplayTimer, &QTimer::timeout, this, &InstrumentService::ReplayTick);
    m_fixAgeTimer.setInterval(kFixAgeCheckMs);
    connect(&m_fixAgeTimer, &QTimer::timeout, this, &InstrumentService::ageFix);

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
    // Always told: the window may show a check set before the service knew it (the settings
    // at start-up), and what it shows must be the state in force.
    m_menus[name].checked = checked;
    emit menuItemChanged(name);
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

void InstrumentService::clockRunsAgain(bool linkEnded)
{
    // A link left on keeps the working time on the PC clock itself.
    if (linkOn())
        return;
    // A link kept the working time on the PC clock, over any time the person had set: the
    // working time goes on with that clock, not standing at the link's last reading.
    if (linkEnded && m_host)
        m_host->workingTimeOnPcClock(m_now());
    // The main clock waits one long interval for the instruments to settle, then ticks every
    // second again.
    setTimer1(false);
    setTimer1(true, kClockSettleMs);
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

void InstrumentService::ProcessAISPortSentence(const QString& sentence) { processAisPortSentence(sentence, false); }

void InstrumentService::processAisPortSentence(const QString& sentence, bool replayed)
{
    // A replayed log line is held to the length a live port is: what the link would drop is no
    // sentence in the replay either.
    if (!SentenceAssembler::withinLength(sentence))
        return;
    const QString cut = cutForm(sentence);
    if (cut.isEmpty())
        return;
    // A replayed line was recorded once already: it goes through the road, never into the log.
    if (!replayed)
        capture(cut, false);

    const SentenceAddress address = sentenceAddress(cut);
    if (cut.startsWith(QLatin1Char('!')) && address.talker == QLatin1String("AI") &&
        address.type == QLatin1String("VDM") && cut.size() > 20 && checksumMatches(cut) && printableAscii(cut)) {
        if (DataLoggingOn == -1 && !replayed)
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
        // A receiver's 0,0 before its first fix, live or replayed from its log, is no position.
        if (r.status == kGood && !IsLogPosition(r.lat, r.lon))
            return;
        if (r.status == kGood) {
            int16_t h = 0, m = 0, s = 0;
            const bool timeOk = timeParts(r.time, h, m, s);
            fixTaken();
            OwnBoatLatitude = static_cast<float>(r.lat);
            OwnBoatLongitude = static_cast<float>(r.lon);
            OwnBoatFixTime = r.time;
            // A fix whose date is missing is dated by the computer's clock, as a GLL fix is.
            if (r.date.isEmpty()) {
                const QDate today = m_now().date();
                OwnBoatFixDate = sixDigits(today.day(), today.month(), today.year());
            } else {
                OwnBoatFixDate = r.date;
            }
            OwnBoatFixSentDate = fixDateOf(r.date);
            OwnBoatMagVariation = r.variation + r.variationSide;
            if (TrackPoints.size() == LiveTrackStart && timeOk) {
                TrackPoint p;
                p.lat = OwnBoatLatitude;
                p.lon = OwnBoatLongitude;
                p.hour = h;
                p.minute = m;
                p.second = s;
                p.date = OwnBoatFixSentDate;
                TrackPoints.push_back(p);
            }
            // A course or speed the receiver left out is not known: never taken or shown as a 0.
            OwnBoatCourse.reset();
            if (r.courseTrue)
                OwnBoatCourse = courseOnTheCompass(*r.courseTrue);
            OwnBoatSpeed.reset();
            if (r.speedKnots)
                OwnBoatSpeed = static_cast<float>(*r.speedKnots);
            if (TrackPoints.size() > LiveTrackStart) {
                if (OwnBoatCourse)
                    TrackPoints.back().course = OwnBoatCourse;
                if (OwnBoatSpeed)
                    TrackPoints.back().speed = OwnBoatSpeed;
            }
            GpsPositionText = r.latText + QStringLiteral("  ") + r.lonText;
            GpsHeadingText = QStringLiteral("Heading ") +
                             (OwnBoatCourse ? shortestText(*OwnBoatCourse) + QStringLiteral("\u00B0T") : NotAvailableText()) +
                             QStringLiteral(" @ ") +
                             (OwnBoatSpeed ? shortestText(*OwnBoatSpeed) + QStringLiteral(" Kn") : NotAvailableText());
            fixShown();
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
        if (g.status != kGood || !IsLogPosition(g.lat, g.lon))
            return;
        int16_t h = 0, m = 0, s = 0;
        const bool timeOk = timeParts(g.time, h, m, s);
        fixTaken();
        OwnBoatLatitude = g.lat;
        OwnBoatLongitude = g.lon;
        OwnBoatFixTime = g.time;
        GpsPositionText = g.latText + QStringLiteral("  ") + g.lonText;
        const QDate today = m_now().date();
        OwnBoatFixDate = sixDigits(today.day(), today.month(), today.year());
        OwnBoatFixSentDate.reset();
        if (TrackPoints.size() == LiveTrackStart && timeOk) {
            TrackPoint p;
            p.lat = g.lat;
            p.lon = g.lon;
            p.hour = h;
            p.minute = m;
            p.second = s;
            p.date = OwnBoatFixSentDate;
            TrackPoints.push_back(p);
        }
        fixShown();
    } else if (address.type == QLatin1String("RMB")) {
        RmbFields r;
        if (!ParseRMBSentence(cut, r))
            return; // a malformed field: the sentence is refused, the monitor keeps what it had
        if (r.destLatText.trimmed().size() > 5)
            GpsWaypointSeen = -1;
        if (m_monitor)
            m_monitor->ShowWaypoint(r);
        // The set works out its steering from its own fix: without a current one (a warning, or
        // none for kFixMaxAgeMs) the figures are as old as that fix. The destination is shown,
        // the steering figures are not.
        if (!fixCurrent()) {
            markNoFix();
        } else if (r.destName.isEmpty()) {
            GpsWaypointText.clear();
        } else {
            // The set's figures with its digits, in the person's number form as the heading's; a
            // figure the sentence did not send is not known, never a 0.
            auto figure = [](const QString& sent, const QString& unit) {
                return sent.isEmpty() ? NotAvailableText() : numtext::typedNumberShownText(sent) + unit;
            };
            GpsWaypointText = QStringLiteral("Waypt (") + r.destName.left(6) + QStringLiteral(") ") +
                              figure(r.range, QStringLiteral("M")) + QLatin1Char('@') +
                              figure(r.bearing, QStringLiteral("\u00B0T"));
        }
        // The waypoint line is the GPS panel's: shown as it came, whatever brought the sentence.
        if (m_host)
            m_host->refreshReadout();
    }
}

void InstrumentService::fixShown()
{
    // Every readout of the fix is written again by the fix itself, live or replayed: the GPS
    // panel (and the marked point's range from the boat), the monitor's fix rows, and every
    // window that watches the fix. Nothing waits for the pointer to move or a track point.
    if (m_monitor)
        m_monitor->ShowFix(OwnBoatLatitude, OwnBoatLongitude, OwnBoatSpeed, OwnBoatCourse);
    if (m_host)
        m_host->refreshReadout();
    emit fixChanged();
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
    if (fixCurrent())
        m_monitor->ShowFix(OwnBoatLatitude, OwnBoatLongitude, OwnBoatSpeed, OwnBoatCourse);
    else
        m_monitor->ShowNoFix();
}

// ---------------------------------------------------------------------------------------------
// The instrument timer

bool InstrumentService::fixCurrent() const
{
    return OwnBoatFixFlags[0] == -1 && m_monotonicMs() - m_lastGoodFixMs <= kFixMaxAgeMs;
}

bool InstrumentService::fixAged() const
{
    return OwnBoatFixFlags[0] == -1 && !fixCurrent();
}

bool InstrumentService::ownFixCurrent() const
{
    return fixCurrent() && (GpsOn == -1 || LogReplayRunning == -1);
}

InstrumentService::GpsTexts InstrumentService::gpsTexts() const
{
    if (fixAged())
        return {kNoFixText, {}, {}};
    return {GpsPositionText, GpsHeadingText, GpsWaypointText};
}

std::optional<InstrumentService::LinkFix> InstrumentService::lastLinkFix() const
{
    if (GpsOn != -1 || LogReplayRunning == -1 || !m_linkFixTaken)
        return std::nullopt;
    return LinkFix{OwnBoatLatitude, OwnBoatLongitude, std::max<qint64>(0, m_monotonicMs() - m_lastGoodFixMs)};
}

void InstrumentService::fixTaken()
{
    OwnBoatFixFlags[0] = -1;
    if (GpsOn == -1 && LogReplayRunning != -1)
        m_linkFixTaken = true;
    ++m_goodFixes;
    m_lastGoodFixMs = m_monotonicMs();
    if (!m_fixAgeTimer.isActive())
        m_fixAgeTimer.start();
}

void InstrumentService::ageFix()
{
    if (OwnBoatFixFlags[0] != -1) {
        m_fixAgeTimer.stop();
        return;
    }
    if (!fixAged())
        return;
    markNoFix();
    redraw();
}

void InstrumentService::markNoFix()
{
    const bool changed = OwnBoatFixFlags[0] != 0 || GpsPositionText != kNoFixText || !GpsHeadingText.isEmpty()
                         || !GpsWaypointText.isEmpty();
    OwnBoatFixFlags[0] = 0;
    m_fixAgeTimer.stop();
    GpsPositionText = kNoFixText;
    GpsHeadingText.clear();
    // The range and bearing to the waypoint were worked out from the fix that is gone.
    GpsWaypointText.clear();
    if (m_monitor)
        m_monitor->ShowNoFix();
    // The GPS panel says so at once, not at the next track point (there is none without a fix).
    if (changed && m_host)
        m_host->refreshReadout();
    if (changed)
        emit fixChanged();
}

void InstrumentService::beginLogInterval()
{
    LogCaptureFlags.fill(0);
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
    p.date = OwnBoatFixSentDate;
    p.speed = OwnBoatSpeed;
    p.course = OwnBoatCourse;
    TrackPoints.push_back(p);
}

void InstrumentService::gpsOffMenus()
{
    for (const char* n : {"mnuGPSattach", "mnuCommsMonitor"})
        setMenu(QLatin1String(n), true);
    for (const char* n : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay", "mnuGPSCentre",
                          "mnuLogGPS", "mnuStopGPSDataLog", "mnuGPSReplayPause", "mnuGPSReplayHalt"})
        setMenu(QLatin1String(n), false);
    replayMenus();
}

void InstrumentService::aisOffMenus()
{
    setMenu(QStringLiteral("mnuAISEnable"), true);
    for (const char* n : {"mnuAISDisable", "mnuShowAISDetails", "mnuAISTargetList", "mnuShowHistorical",
                          "mnuAISDisplayPredicted", "mnuAISShowHeadVect", "mnuStopAISDataLog", "mnuLogAIS",
                          "tb:AISDETAILS", "tb:SHOWAIS"})
        setMenu(QLatin1String(n), false);
    replayMenus();
}

void InstrumentService::replayMenus()
{
    const bool free = !linkOn() && LogReplayRunning != -1;
    setMenu(QStringLiteral("mnuGPSReplay"), free);
    setMenu(QStringLiteral("mnuAISReplay"), free);
}

QString InstrumentService::liveLinkName() const
{
    const bool ais = AisOn == -1 || AisLinkOpen == -1;
    const bool combined = ais && m_config.CombinedGPSAISPort == -1;
    const bool gps = GpsLinkOpen == -1 || (GpsOn == -1 && !combined);
    if (gps && ais)
        return QStringLiteral("GPS and AIS");
    if (gps)
        return QStringLiteral("GPS");
    if (ais)
        return combined ? QStringLiteral("AIS/GPS") : QStringLiteral("AIS");
    return {};
}

bool InstrumentService::MayStartReplay()
{
    const QString link = liveLinkName();
    if (!link.isEmpty()) {
        ShowMessage(QStringLiteral("A log cannot be replayed while %1 reception is on: the replayed and the live "
                                   "positions and targets would mix.\r\nDisable %1 first, then replay the log.")
                        .arg(link),
                    kTitle);
        return false;
    }
    if (LogReplayRunning == -1) {
        ShowMessage(QStringLiteral("A log replay is running already: halt it (Halt Log File Replay) first."), kTitle);
        return false;
    }
    return true;
}

bool InstrumentService::MayEnableLink(const QString& link)
{
    if (LogReplayRunning != -1)
        return true;
    ShowMessage(QStringLiteral("%1 reception cannot start while a log replay runs: the replayed and the live "
                               "positions and targets would mix.\r\nHalt the replay first (Halt Log File Replay).")
                    .arg(link),
                kTitle);
    return false;
}

void InstrumentService::portLost(bool gps)
{
    const int port = gps ? m_config.GPSPortIndex : m_config.AISPortIndex;
    const QString which = gps ? QStringLiteral("GPS") : QStringLiteral("AIS");
    const bool gpsGoes = gps || m_config.CombinedGPSAISPort == -1;
    int& held = gps ? m_gpsLinkPort : m_aisLinkPort;
    if (held < 0)
        held = port;
    releaseLinkPort(held);

    // The state of "off" for what the port carried: the menus, the toolbar, the GPS panel and
    // the boat, as if the user had switched the link off.
    if (gpsGoes) {
        GpsOn = 0;
        GpsLinkOpen = 0;
        clearLiveFix();
        gpsOffMenus();
    }
    if (!gps) {
        AisOn = 0;
        AisLinkOpen = 0;
        aisOffMenus();
        aisTargetsOff();
    }
    // What was captured so far is written; recording ends with the last link.
    const bool recording = DataLoggingOn == -1;
    flushLog(!linkOn());
    if (!linkOn()) {
        DataLoggingOn = 0;
        CommsTimer.stop();
        clockRunsAgain(true);
    }
    recordingMenus();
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

    // A receiver that has fallen silent leaves no valid fix behind: aged here too, before the
    // tick takes a track point or a CPA from it.
    ageFix();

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
        m_ais.CalculateTargetsCPA(OwnBoatLatitude, OwnBoatLongitude, ownBoatMotion());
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

void InstrumentService::releaseLinkPort(int& port)
{
    if (port < 0)
        return;
    m_serial.SioDone(port);
    m_portsOpened.erase(std::remove(m_portsOpened.begin(), m_portsOpened.end(), port), m_portsOpened.end());
    port = -1;
}

void InstrumentService::GpsEnable(const LinkDialogResult& dialog)
{
    if (!MayEnableLink(QStringLiteral("GPS"))) {
        linkNotStarted();
        return;
    }
    // A cancelled window changes nothing: no port is opened, and recording stays as it was.
    if (!dialog.ok) {
        NextLogFlushTime = julianOf(m_now()) + m_config.LogIntervalSeconds / 86400.0;
        linkNotStarted();
        redraw();
        return;
    }
    if (dialog.ok && !dialog.fileName.trimmed().isEmpty() && !isBareFileName(dialog.fileName.trimmed())) {
        linkNotStarted();
        ShowMessage(QStringLiteral("The log name must be a plain file name, without folders."), kTitle);
        return;
    }
    // The port the window chose; the settings take it only once it opens.
    const ConfigRecord& chosen = dialog.settings ? *dialog.settings : m_config;
    if (!openPortFresh(chosen.GPSPortIndex, chosen.GPSBaudCode)) {
        m_serial.SioDone(chosen.GPSPortIndex);
        GpsLinkOpen = 0;
        linkNotStarted();
        ShowMessage(QStringLiteral("The Comm Port ") + QString::number(chosen.GPSPortIndex + 1) +
                        QStringLiteral(" requested for the GPS does not exist or is in use.\r\n"
                                       "Use the Configure GPS menu to see what available ports are on this PC."),
                    kTitle);
        return;
    }
    takeChosenSettings(dialog);
    m_gpsLinkPort = m_config.GPSPortIndex;
    NmeaLogName = dialog.fileName.trimmed();
    // Recording needs a log to write to.
    DataLoggingOn = dialog.dataLogging && !NmeaLogName.isEmpty() ? -1 : 0;
    if (DataLoggingOn == -1)
        beginLogInterval();
    // The live passage begins: nothing drawn before it (a historical plot, manual positions) is
    // joined to it or shown as the boat. Going on with a log, its recorded track comes first.
    if (GpsOn != -1)
        endPassage();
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
    // Comms Ports Diagnostics stays offered: it ends the link first, releasing its port.
    for (const char* n : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay", "mnuGPSCentre"})
        setMenu(QLatin1String(n), true);
    for (const char* n : {"mnuGPSReplayPause", "mnuGPSReplayHalt"})
        setMenu(QLatin1String(n), false);
    HistoricTrackMode = 0;
    GpsOn = -1;
    replayMenus();
    OwnBoatPlotOn = -1;
    if (OwnBoatFixFlags[0] != -1)
        GpsPositionText = kNoFixText;
    ShowCentreOnBoat();
    CommsTimer.start();
    redraw();
}

void InstrumentService::takeChosenSettings(const LinkDialogResult& dialog)
{
    if (!dialog.settings)
        return;
    m_config = *dialog.settings;
    // Written whole; a failed write is said by the host, and the choice holds for this run.
    if (m_host)
        m_host->writeConfig(m_config);
}

void InstrumentService::GpsDisable()
{
    // The device goes with the link: the next link, the diagnostics or another program may open it.
    releaseLinkPort(m_gpsLinkPort);
    GpsLinkOpen = 0;
    GpsOn = 0;
    if (AisOn != -1)
        CommsTimer.stop();
    clockRunsAgain(true);
    endRecordingWithoutLink();
    // What the GPS fed goes with it: the panel, the monitor, the fix, and the boat and track off
    // the chart, whatever sentences the receiver sent.
    gpsLinkOff();
    gpsOffMenus();
    recordingMenus();
    HistoricTrackMode = 0;
    redraw();
}

void InstrumentService::GpsFindPositionOnChart()
{
    m_config.CentreOnBoat = m_config.CentreOnBoat == -1 ? 0 : -1;
    if (m_host)
        m_host->writeConfig(m_config);
    ShowCentreOnBoat();
    redraw();
}

void InstrumentService::ShowCentreOnBoat()
{
    // The item's tick, the CB button and the GPS panel's title ("GPS(Located on Screen)") all
    // show the state now in force, whether or not a fix comes to write the panel again.
    const bool centre = m_config.CentreOnBoat == -1;
    setChecked(QStringLiteral("tb:BOATSNAP"), centre);
    setChecked(QStringLiteral("mnuGPSCentre"), centre);
    if (m_host)
        m_host->refreshReadout();
}

namespace {
const char* const kTrackNameGpsItems[] = {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay",
                                          "mnuGPSCentre"};
} // namespace

void InstrumentService::GpsTrackNameChosen(const QString& path)
{
    for (const char* n : kTrackNameGpsItems)
        setMenu(QLatin1String(n), true);
    setMenu(QStringLiteral("mnuGPSattach"), false);
    HistoricTrackFile = path;
}

void InstrumentService::GpsTrackNameCancelled()
{
    for (const char* n : kTrackNameGpsItems)
        setMenu(QLatin1String(n), false);
}

void InstrumentService::AisEnable(const LinkDialogResult& dialog)
{
    if (!MayEnableLink(m_config.CombinedGPSAISPort == -1 ? QStringLiteral("AIS/GPS") : QStringLiteral("AIS"))) {
        linkNotStarted();
        return;
    }
    if (!dialog.ok) {
        linkNotStarted();
        ShowMessage(QStringLiteral("AIS connection cancelled."), kTitle);
        return;
    }
    const QString name = dialog.fileName.trimmed();
    if (!name.isEmpty() && !isBareFileName(name)) {
        linkNotStarted();
        ShowMessage(QStringLiteral("The log name must be a plain file name, without folders."), kTitle);
        return;
    }
    const QString advice = QStringLiteral("\r\nUse the Configure GPS/AIS menu to see what available ports are on this PC.");
    // The port the window chose; the settings take it only once it opens.
    const ConfigRecord& chosen = dialog.settings ? *dialog.settings : m_config;
    if (chosen.AISPortIndex < 0) {
        linkNotStarted();
        ShowMessage(QStringLiteral("The Comm Port requested for the AIS does not exist.") + advice, kTitle);
        return;
    }
    // The first opening is at 38400 baud, the usual AIS rate, whatever the settings hold.
    if (!openPortFresh(chosen.AISPortIndex, 7)) {
        m_serial.SioDone(chosen.AISPortIndex);
        linkNotStarted();
        ShowMessage(QStringLiteral("The Comm Port ") + QString::number(chosen.AISPortIndex + 1) +
                        QStringLiteral(" requested for the AIS does not exist or is in use.") + advice,
                    kTitle);
        return;
    }
    takeChosenSettings(dialog);
    // Recording as the window chose, once the link is sure to start; it needs a log to write to.
    DataLoggingOn = dialog.dataLogging && !name.isEmpty() ? -1 : 0;
    if (DataLoggingOn == -1)
        beginLogInterval();
    NmeaLogName = name;
    AisOn = -1;
    m_serial.SioDone(m_config.AISPortIndex);
    openPortFresh(m_config.AISPortIndex, m_config.AISBaudCode);
    m_aisLinkPort = m_config.AISPortIndex;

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
        replayMenus();
        const bool logging = DataLoggingOn == -1;
        setMenu(QStringLiteral("mnuStopAISDataLog"), logging);
        setMenu(QStringLiteral("mnuLogAIS"), !logging);
        CommsChannel = 0;
    } else {
        HistoricTrackMode = 0;
        AisLinkOpen = -1;
        // The shared port brings the GPS fixes: a live passage begins, as with GPS Enable.
        if (GpsOn != -1)
            endPassage();
        GpsOn = -1;
            setMenu(QStringLiteral("mnuAISDisable"), true);
        for (const char* n : displayItems)
            setMenu(QLatin1String(n), true);
        setMenu(QStringLiteral("mnuAISEnable"), false);
        const bool logging = DataLoggingOn == -1;
        setMenu(QStringLiteral("mnuStopAISDataLog"), logging);
        setMenu(QStringLiteral("mnuLogAIS"), !logging);
        replayMenus();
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
    HistoricTrackFile.clear();
    gpsLinkOff();
}

void InstrumentService::gpsLinkOff()
{
    endPassage();
    if (m_monitor)
        m_monitor->Unload();
}

void InstrumentService::endPassage()
{
    OwnBoatPlotOn = 0;
    TrackPoints.assign(1, TrackPoint{});
    LiveTrackStart = 1;
    GpsComments.assign(1, GpsComment{});
    OwnBoatLatitude = 0;
    OwnBoatLongitude = 0;
    m_linkFixTaken = false;
    gpsReadoutsOff();
}

void InstrumentService::gpsReadoutsOff()
{
    GpsPositionText.clear();
    GpsHeadingText.clear();
    GpsWaypointText.clear();
    GpsWaypointSeen = 0;
    OwnBoatFixFlags = {0, 0};
    m_fixAgeTimer.stop();
    OwnBoatSpeed.reset();
    OwnBoatCourse.reset();
    m_monitorText.clear();
    if (m_monitor)
        m_monitor->Clear();
    if (m_host)
        m_host->clearGpsReadout();
    emit fixChanged();
}

void InstrumentService::aisTargetsOff()
{
    m_ais.ClearTargets();
    emit aisTargetsGone();
    redraw();
}

void InstrumentService::linkNotStarted()
{
    // The enable windows set the recording switch as they open; with no link on it stays off.
    if (!linkOn())
        DataLoggingOn = 0;
    recordingMenus();
}

void InstrumentService::AisDisable()
{
    if (!AskOkCancel(QStringLiteral("Disable AIS link?"), kTitle))
        return;
    releaseLinkPort(m_aisLinkPort);
    AisLinkOpen = 0;
    aisOffMenus();
    if (m_config.CombinedGPSAISPort == -1 && AisOn == -1) {
        GpsOn = 0;
        clearLiveFix();
        setMenu(QStringLiteral("mnugpscomment"), false);
        setMenu(QStringLiteral("mnuGPSCentre"), false);
    }
    AisOn = 0;
    endRecordingWithoutLink();
    recordingMenus();
    replayMenus();
    // With no link left the clock runs again as after a replay is halted; the main clock is
    // started in any case (a GPS link left on keeps the working time meanwhile).
    clockRunsAgain(true);
    setTimer1(true);
    // The targets were what the link received: none is shown as still received.
    aisTargetsOff();
}

bool InstrumentService::ReleaseLinksForDiagnostics()
{
    if (!AskOkCancel(QStringLiteral("This action will release any instruments you have connected to the PC and will "
                                    "enable you to analyse the PC Comm Ports\r\nDo you wish to continue?"),
                     kTitle))
        return false;
    const bool linkWasOn = linkOn();
    releaseLinkPort(m_gpsLinkPort);
    GpsOn = 0;
    GpsLinkOpen = 0;
    // A replay uses no port: it runs on, a passage of its own, up to its halt. Otherwise every
    // track goes off the chart with the instruments, a historical one plotted before too.
    if (LogReplayRunning != -1)
        clearLiveFix();
    HistoricTrackMode = 0;
    for (const char* n : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay", "mnuGPSCentre"})
        setMenu(QLatin1String(n), false);
    setMenu(QStringLiteral("mnuGPSattach"), true);
    setMenu(QStringLiteral("mnuCommsMonitor"), true);
    const bool aisReceived = AisOn == -1 || AisLinkOpen == -1;
    releaseLinkPort(m_aisLinkPort);
    AisLinkOpen = 0;
    aisOffMenus();
    AisOn = 0;
    if (aisReceived)
        aisTargetsOff();
    endRecordingWithoutLink();
    recordingMenus();
    replayMenus();
    CloseOwnPorts();
    // The links ended: the working time goes on with the PC clock as when a link is switched
    // off. The main clock stands while the diagnostics window is open; it starts as the window
    // closes.
    if (linkWasOn)
        clockRunsAgain(true);
    setTimer1(false);
    redraw();
    return true;
}

void InstrumentService::CloseOwnPorts()
{
    for (int port : m_portsOpened)
        m_serial.SioDone(port);
    m_portsOpened.clear();
    m_gpsLinkPort = -1;
    m_aisLinkPort = -1;
}

void InstrumentService::CutInstrumentLists()
{
    m_ais.ClearTargets();
    NmeaLogBuffer.assign(1, QString());
    TrackPoints.assign(1, TrackPoint{});
    LiveTrackStart = 1;
}

} // namespace corvane::instruments
