// The instrument service's log half: the NMEA log and its comments, recording, and log replay.
//
// A log is written only while recording, by the instrument timer's flush, and once more when
// recording ends (Stop, or the last link going off) with what it captured. A replay feeds its
// lines through the sentence road but never into the log buffer, so nothing replayed is ever
// written; and a flush with nothing to write creates no file.
#include "instruments/instrument_service.h"
#include "instruments/gps_upload.h"
#include "instruments/instrument_service_detail.h"

#include "foundation/messages.h"
#include "foundation/nmea_checksum.h"
#include "foundation/position_text.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/number_text.h"
#include "platform/record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace corvane::instruments {

using detail::kTitle;
using detail::timeParts;

namespace {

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


} // namespace

bool ReadReplayLine(QIODevice& log, qint64& position, QByteArray& line)
{
    // A sentence is at most 82 characters; a line is read in pieces of this size at most.
    constexpr qint64 kPiece = 4096;
    line.clear();
    if (!log.seek(position) || log.atEnd())
        return false;
    QByteArray piece = log.readLine(kPiece);
    line = piece;
    // A line longer than any sentence: the rest of it is passed over, up to its end.
    while (!piece.endsWith('\n') && !log.atEnd()) {
        line.clear();
        piece = log.readLine(kPiece);
        if (piece.isEmpty())
            break;
    }
    position = log.pos();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return true;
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
    // Nothing captured: nothing is written, and no empty log is left behind.
    if (block.isEmpty())
        return;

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
            if (error.isEmpty())
                fileWritten(path);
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
    FixDateReader dateOf;
    for (const QString& line : lines) {
        // Most lines of a log are other sentences: a glance at the address first.
        if (!QStringView(line).mid(3, 4).startsWith(u"RMC"))
            continue;
        const SentenceAddress address = sentenceAddress(line);
        if (address.type != QLatin1String("RMC") || address.talker.isEmpty())
            continue;
        RmcFields r;
        ParseRMCSentence(line, r);
        if (r.status != kGood || !IsLogPosition(r.lat, r.lon))
            continue;
        TrackPoint p;
        if (QStringView(r.time).trimmed().size() <= 5 || !timeParts(r.time, p.hour, p.minute, p.second))
            continue;
        p.lat = static_cast<float>(r.lat);
        p.lon = static_cast<float>(r.lon);
        p.date = dateOf(r.date);
        if (r.speedKnots)
            p.speed = static_cast<float>(*r.speedKnots);
        if (r.courseTrue)
            p.course = courseOnTheCompass(*r.courseTrue);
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
    LiveTrackStart = TrackPoints.size();
}

std::vector<GpsComment> InstrumentService::ReadNMEAComments(const QString& path)
{
    std::vector<GpsComment> comments;
    QStringList lines;
    if (!readLogLines(path, lines))
        return comments;
    // A comment whose position line holds no position (0,0: made before any fix) is left out
    // with its text lines.
    bool leftOut = false;
    for (const QString& line : lines) {
        if (line.size() < 11 || !QStringView(line).mid(1).startsWith(u"PCVLOG") ||
            sentenceAddress(line).type != QLatin1String("PCVLOG"))
            continue;
        const int k = line.mid(10, 1).toInt();
        if (k == 1) {
            // The place is what a comment needs: a line cut after its position has its date and
            // time missing.
            const QStringList f = sentenceFields(line);
            double lat = 0, lon = 0;
            leftOut = !CommentLinePosition(f, lat, lon) || !IsLogPosition(lat, lon);
            if (leftOut)
                continue;
            GpsComment c;
            c.lat = static_cast<float>(lat);
            c.lon = static_cast<float>(lon);
            c.date = f.value(7).left(6);
            c.time = f.value(8);
            comments.push_back(c);
        } else if (k >= 2 && k <= 6) {
            if (leftOut)
                continue;
            if (comments.empty())
                break; // a comment's text before its position line: the log is damaged here
            // The text is all that stands between the third comma and the "*"; a line that ends
            // before its text field holds none.
            QString text = line.mid(11, 1) == QLatin1String(",") ? line.mid(12) : QString();
            text = TrimAtNul(text.left(text.indexOf(QLatin1Char('*'))));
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

void InstrumentService::PlotLogTrack(const QString& name)
{
    const QString path = logPath(name);
    // The stamp before the read: a write that lands while it reads is seen by the next look.
    m_plottedLogStamp = fileStampOf(path);
    m_plottedLog = name;
    HistoricTrackFile = name;
    HistoricTrackMode = 1;
    const std::vector<TrackPoint> fixes = ReadNMEATrack(path);
    TrackPoints.assign(1, TrackPoint{});
    TrackPoints.insert(TrackPoints.end(), fixes.begin(), fixes.end());
    LoadNMEAComments(name);
    OwnBoatPlotOn = -1;
}

QString InstrumentService::plottedLogPath() const
{
    // The plot shows while the boat is plotted from the same log in plot mode, with no replay or
    // link drawing its own track.
    if (m_plottedLog.isEmpty() || HistoricTrackFile != m_plottedLog || HistoricTrackMode != 1 || OwnBoatPlotOn != -1 ||
        LogReplayRunning == -1 || GpsOn == -1)
        return {};
    return logPath(m_plottedLog);
}

bool InstrumentService::FollowPlottedLog()
{
    const QString path = plottedLogPath();
    if (path.isEmpty())
        return false;
    const FileStamp now = fileStampOf(path);
    if (now == m_plottedLogStamp)
        return false;
    m_plottedLogStamp = now;
    const std::vector<TrackPoint> fixes = ReadNMEATrack(path);
    TrackPoints.assign(1, TrackPoint{});
    TrackPoints.insert(TrackPoints.end(), fixes.begin(), fixes.end());
    LoadNMEAComments(m_plottedLog);
    return true;
}

bool InstrumentService::InstallSampleLogs(const QString& appFolder) const
{
    const QDir logs(joinPath(appFolder, QStringLiteral("Logs")));
    QDir().mkpath(tracksFolder());
    bool ok = true;
    for (const QString& name : logs.entryList({QStringLiteral("*.nmea")}, QDir::Files)) {
        const QString target = joinPath(tracksFolder(), name);
        if (!QFile::exists(target)) {
            const bool copied = QFile::copy(logs.filePath(name), target);
            if (copied)
                fileWritten(target);
            ok = copied && ok;
        }
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Comments

QString InstrumentService::CommentPositionText(float lat, float lon)
{
    // The log is read by other programs: the position is written from the fix itself, in the
    // sentence's own form, the same in every locale (never cut from the text a person sees).
    return nmeaPositionFields(lat, lon);
}

bool InstrumentService::StoreGpsComment(const std::array<QString, 5>& typed)
{
    // Where the boat is now: the live link's current fix, and nothing else. Before the link has
    // brought any fix there is no position to put it at (a mark at 0,0 would be read back as
    // data); a fix that has aged or given way to a warning is not where the boat is, and
    // neither is a replayed fix (a replay running, or the last fix of one halted).
    if (!ownFixCurrent() || GpsOn != -1 || LogReplayRunning == -1) {
        ShowMessage(QStringLiteral("No current GPS fix: the comment is not stored.\r\n"
                                   "A comment is placed at the boat's position, which the GPS is not giving now."),
                    kTitle);
        return false;
    }
    const float lat = OwnBoatLatitude;
    const float lon = OwnBoatLongitude;
    const QString time = OwnBoatFixTime;
    const QString date = OwnBoatFixDate;

    // Each line is the text field of a sentence in the log: a character that would end, divide or
    // forge that sentence (a "*", a comma, a line end, ...) stands as one space between the words
    // (sentenceTextField), so every reader of the log gets the words back as typed, and the person
    // is told; 40 characters at most.
    std::array<QString, 5> lines;
    QStringList replacedSaid;
    for (int i = 0; i < 5; ++i) {
        QString replaced;
        lines[i] = sentenceTextField(typed[i], &replaced).left(40);
        if (replaced.isEmpty())
            continue;
        QStringList shown;
        bool control = false;
        for (QChar c : replaced) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                control = true;
            else
                shown << QString(c);
        }
        if (control)
            shown << QStringLiteral("a control character");
        replacedSaid << QStringLiteral("Line %1: %2").arg(i + 1).arg(shown.join(QLatin1Char(' ')));
    }
    GpsComment& c = GpsComments.back();
    c.lat = lat;
    c.lon = lon;
    c.time = time.left(8);
    c.date = date.left(8);
    c.lines = lines;

    PendingCommentLines[0] = QStringLiteral("PCVLOG,6,1,") + CommentPositionText(lat, lon) + QLatin1Char(',') + date +
                             QLatin1Char(',') + time;
    for (int k = 2; k <= 6; ++k)
        PendingCommentLines[k - 1] = QStringLiteral("PCVLOG,6,%1,").arg(k) + lines[k - 2].trimmed();
    for (QString& s : PendingCommentLines) {
        const QString latin = QString::fromLatin1(s.toLatin1());
        s = QLatin1Char('$') + latin + QLatin1Char('*') + NMEAChecksum(latin);
    }
    CommentPending = -1;
    GpsComments.push_back(GpsComment{});
    if (!replacedSaid.isEmpty())
        ShowMessage(QStringLiteral("The comment is stored. A comment line goes into the log as a sentence, which "
                                   "cannot carry these characters: each stands as a space.\r\n") +
                        replacedSaid.join(QStringLiteral("\r\n")),
                    kTitle);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Recording

bool InstrumentService::startRecording(const LinkDialogResult& dialog, const QString& startItem, const QString& stopItem)
{
    const QString name = dialog.fileName.trimmed();
    if (dialog.ok && !name.isEmpty() && !isBareFileName(name)) {
        ShowMessage(QStringLiteral("The log name must be a plain file name, without folders."), kTitle);
    } else if (dialog.ok && !name.isEmpty() && !linkOn()) {
        // A replay is never recorded: with no link on there is nothing to record.
        ShowMessage(QStringLiteral("Nothing can be recorded while no GPS or AIS link is on (a replayed log is not "
                                   "recorded again).\r\nEnable GPS or AIS first."),
                    kTitle);
    } else if (dialog.ok && !name.isEmpty()) {
        takeChosenSettings(dialog);
        DataLoggingOn = -1;
        beginLogInterval();
        NmeaLogName = name;
        setMenu(stopItem, true);
        setMenu(startItem, false);
        return true;
    }
    if (!linkOn())
        DataLoggingOn = 0;
    recordingMenus();
    return false;
}

void InstrumentService::StartDataRecording(const LinkDialogResult& dialog)
{
    startRecording(dialog, QStringLiteral("mnuLogGPS"), QStringLiteral("mnuStopGPSDataLog"));
}

void InstrumentService::StartAISDataRecording(const LinkDialogResult& dialog)
{
    startRecording(dialog, QStringLiteral("mnuLogAIS"), QStringLiteral("mnuStopAISDataLog"));
}

void InstrumentService::recordingMenus()
{
    const bool recording = DataLoggingOn == -1;
    const bool gps = GpsOn == -1 || GpsLinkOpen == -1;
    const bool ais = AisOn == -1 || AisLinkOpen == -1;
    setMenu(QStringLiteral("mnuLogGPS"), gps && !recording);
    setMenu(QStringLiteral("mnuStopGPSDataLog"), gps && recording);
    setMenu(QStringLiteral("mnuLogAIS"), ais && !recording);
    setMenu(QStringLiteral("mnuStopAISDataLog"), ais && recording);
}

void InstrumentService::endRecordingWithoutLink()
{
    if (linkOn())
        return;
    // The last write of this recording: what the links captured since the timer's last flush.
    flushLog(true);
    DataLoggingOn = 0;
    NmeaLogBuffer.assign(1, QString());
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

// ---------------------------------------------------------------------------------------------
// Replay

void InstrumentService::StartReplay(ReplayMenu menu, const QString& name, int intervalMs)
{
    if (!MayStartReplay())
        return;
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
                        (path.isEmpty() ? trimmed : path + QStringLiteral(": ") + probe.errorString()),
                    kTitle);
        setTimer1(true);
        return;
    }
    probe.close();
    ReplayFileName = trimmed;
    LogReplayRunning = -1;
    replayMenus();
    // The log is a passage of its own: its first fix starts the track, and nothing joins it to
    // what was drawn before (another log's, the live link's, a historical plot).
    endPassage();
    redraw();
    if (menu == ReplayMenu::Gps) {
        setMenu(QStringLiteral("mnuGPSReplay"), false);
        setMenu(QStringLiteral("mnuGPSReplayHalt"), true);
        setMenu(QStringLiteral("mnuGPSReplayPause"), true);
        HistoricTrackFile = joinPath(tracksFolder(), QStringLiteral("replay.trk"));
        // The replay's track begins empty; the chart drawing the file hears it is gone.
        if (QFile::remove(HistoricTrackFile))
            fileWritten(HistoricTrackFile);
        ReplayTickCount = 0;
    } else {
        setMenu(QStringLiteral("mnuAISReplay"), false);
        for (const char* n : {"mnuAISReplayHalt", "mnuAISReplayPause", "mnuShowAISDetails", "mnuAISTargetList",
                              "mnuShowHistorical", "mnuAISDisplayPredicted", "mnuAISShowHeadVect"})
            setMenu(QLatin1String(n), true);
        // Recording can start only for a live link's sentences: the replay's are never recorded.
        setMenu(QStringLiteral("mnuLogAIS"), linkOn() && DataLoggingOn != -1);
        m_ais.ClearTargets();
        setTimer1(true);
    }
    ReplayFilePosition = 0;
    ReplayTimer.setInterval(std::clamp(intervalMs, 5, 150));
    ReplayTimer.start();
}

void InstrumentService::PauseReplay(ReplayMenu menu)
{
    const QString item = menu == ReplayMenu::Gps ? QStringLiteral("mnuGPSReplayPause") : QStringLiteral("mnuAISReplayPause");
    // Nothing to pause or resume: no replay, or one that has reached its log's end.
    if (LogReplayRunning != -1 || !menuItem(item).enabled)
        return;
    SetReplayPaused(ReplayTimer.isActive());
}

void InstrumentService::SetReplayPaused(bool paused)
{
    if (LogReplayRunning != -1)
        return;
    if (paused)
        ReplayTimer.stop();
    else
        ReplayTimer.start();
    // Both menus' pause items say what their next choice does.
    for (const char* n : {"mnuGPSReplayPause", "mnuAISReplayPause"})
        setCaption(QLatin1String(n), paused ? QStringLiteral("Resume Log Replay") : QStringLiteral("Pause Log Replay"));
}

void InstrumentService::HaltReplay(ReplayMenu menu)
{
    ReplayTimer.stop();
    // Halting writes nothing: the replay captured nothing, and what a live link's recording
    // captured waits for the instrument timer's next flush.
    LogReplayRunning = 0;
    if (GpsOn != -1)
        OwnBoatPlotOn = 0;
    HistoricTrackFile.clear();
    for (const char* n : {"mnuGPSReplayPause", "mnuAISReplayPause"})
        setCaption(QLatin1String(n), QStringLiteral("Pause Log Replay"));
    if (menu == ReplayMenu::Gps) {
        setMenu(QStringLiteral("mnuGPSReplay"), true);
        setMenu(QStringLiteral("mnuGPSReplayHalt"), false);
        setMenu(QStringLiteral("mnuGPSReplayPause"), false);
        setMenu(QStringLiteral("mnuShowAISDetails"), false);
    } else {
        setMenu(QStringLiteral("mnuAISReplay"), true);
        setMenu(QStringLiteral("mnuAISReplayHalt"), false);
        setMenu(QStringLiteral("mnuAISReplayPause"), false);
        for (const char* n : {"mnuShowAISDetails", "mnuAISTargetList", "mnuShowHistorical", "mnuAISDisplayPredicted",
                              "mnuAISShowHeadVect"})
            setMenu(QLatin1String(n), false);
    }
    // Recording goes on only with a live link; the recording items say which.
    if (!linkOn()) {
        DataLoggingOn = 0;
        NmeaLogBuffer.assign(1, QString());
        // The replay's passage ends here: its boat, track and last fix are history, and the
        // panel and the monitor it fed are emptied. No later link or replay starts from them.
        endPassage();
    }
    recordingMenus();
    replayMenus();
    // The replay never moved the working time: the time the person set stands, and the clock
    // runs again.
    clockRunsAgain(false);
    // The replayed targets go with the replay.
    aisTargetsOff();
}

void InstrumentService::replayStopped()
{
    ReplayTimer.stop();
    // Pause and Resume have nothing left to run; Halt stays, to end the replay's passage.
    for (const char* n : {"mnuGPSReplayPause", "mnuAISReplayPause"}) {
        setCaption(QLatin1String(n), QStringLiteral("Pause Log Replay"));
        setMenu(QLatin1String(n), false);
    }
    redraw();
}

void InstrumentService::ReplayTick()
{
    const QString path = logPath(ReplayFileName);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        replayStopped();
        ShowMessage(QStringLiteral("Unable to open the Log file for replaying") + QStringLiteral("\r\n") + path, kTitle);
        return;
    }
    QByteArray line;
    qint64 position = ReplayFilePosition;
    const bool haveLine = ReadReplayLine(f, position, line);
    ReplayFilePosition = position;
    f.close();
    if (!haveLine) {
        replayStopped();
        ShowMessage(QStringLiteral("End of Log file reached"), kTitle);
        return;
    }

    const int n = static_cast<int>(numtext::roundHalfEven(500.0 / std::max(1, ReplayTimer.interval())));
    const quint64 fixesBefore = m_goodFixes;
    processAisPortSentence(QString::fromLatin1(line), true);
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
