#pragma once
// The instruments' state and operations: the sentence road from port text to the own-boat fix,
// the track, the NMEA log and its comments, the instrument timer, log replay and the GPS and AIS
// link commands. One object, owned where the program is wired; the windows and the chart reach
// it and nothing else of the instruments. Its log, recording and replay operations live in
// instrument_log_replay.cpp, the rest in instrument_service.cpp.
//
// Program-wide values keep the names the rest of the program knows them by (OwnBoatLatitude,
// TrackPoints, NmeaLogBuffer, DataLoggingOn ...). Flags are 16-bit, -1 on and 0 off.
//
// Sound behaviour built in:
//  - the fix ages out when no good position has arrived for kFixMaxAgeMs: a silent receiver never
//    leaves a "valid" fix, a growing track or CPAs from a stale position;
//  - a WARNING or short position is never stored as the own boat's;
//  - sentences are chosen by their address field, and only sentences that pass their checksum
//    are captured for the log;
//  - the instrument timer runs on only while a link is on; a port that stops (the device closed
//    or unplugged) is reported once, its link switched off, and the log written so far kept;
//  - a log is written only while recording, by the instrument timer's flush, and once more when
//    recording ends (Stop, or the last link going off) with what it captured; recording ends
//    with the last link, and a flush with nothing to write creates no file;
//  - a replay never writes a log: its lines go through the sentence road but are never
//    captured, and halting it writes nothing and leaves a live link's recording alone;
//  - a replay of a log that cannot be opened says so (not "End of Log file reached");
//  - log names are bare file names inside the Tracks folder.

#include "foundation/config.h"
#include "foundation/ground_motion.h"
#include "instruments/nmea_parsers.h"
#include "instruments/sentence_assembler.h"
#include "instruments/serial_library.h"
#include "instruments/track_runs.h"
#include "platform/file_stamp.h"

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace corvane::instruments {

// One position of the own boat's track (in memory only).
struct TrackPoint {
    float lat = 0;
    float lon = 0;
    int16_t hour = 0, minute = 0, second = 0;
    std::optional<float> speed = {};  // knots over ground; empty when the fix did not send it
    std::optional<float> course = {}; // degrees true over ground; empty when the fix did not send it
    // The date its sentence carried, when it carried one: the track table shows it, and it tells
    // where the recording broke (track_runs.h).
    std::optional<QDate> date = {};
};

// The runs of the track points [from, to) as every plot and export draws them: joined point to
// point within a run, never across a break of the recording (recordingRuns). Absolute indices.
std::vector<std::pair<size_t, size_t>> trackRuns(const std::vector<TrackPoint>& points, size_t from, size_t to);

// A comment placed on the track at the own-boat position.
struct GpsComment {
    float lat = 0;
    float lon = 0;
    QString time; // fix time text, 8 characters
    QString date; // fix date text ddmmyy, 8 characters
    std::array<QString, 5> lines; // 40 characters each
};

// A checked "!AIVDM" sentence, split for the AIS decoder.
struct AisSentence {
    QString sentence;       // the cut form
    int fragmentCount = 0;  // field 1
    int fragmentNumber = 0; // field 2
    QString sequenceId;     // field 3 (may be empty)
    QString channel;        // field 4
    QString payload;        // field 5
    int fillBits = 0;       // the field after the payload
};

// What the AIS targets subsystem does for the sentence road.
class AisTargetsSeam {
public:
    virtual ~AisTargetsSeam() = default;
    // Every "!AIVDM" sentence that passed its checksum, in arrival order.
    virtual void AisSentenceReceived(const AisSentence& s) = 0;
    // CPA and TCPA of every target against the own boat at its fix, moving as `own`; none is
    // current while the own boat's motion is not known (own.reckonable() false).
    virtual void CalculateTargetsCPA(float lat, float lon, const GroundMotion& own) = 0;
    // The own boat has no fix: no target's CPA is current.
    virtual void ForgetTargetsCPA() = 0;
    // The target table back to no targets.
    virtual void ClearTargets() = 0;
};

// The GPS monitor window, written by the GPS port's assembly whether it is shown or not.
class GpsMonitorSeam {
public:
    virtual ~GpsMonitorSeam() = default;
    // The raw sentence box's whole text (emptied first when it passed 2047 characters).
    virtual void ShowNmeaText(const QString& text) = 0;
    virtual void ShowCommsDetails(const QString& text) = 0;
    // A speed or course the receiver did not send is empty: shown as not available.
    virtual void ShowFix(float lat, float lon, std::optional<float> speedKnots, std::optional<float> courseTrue) = 0;
    // The receiver has no valid fix: the fix rows and the steering rows (off track, steer,
    // distance, bearing: the set works them out from its fix) say so instead of the last values;
    // the destination's name and position stay.
    virtual void ShowNoFix() = 0;
    virtual void ShowWaypoint(const RmbFields& rmb) = 0;
    // The GPS has gone off: every row it fed is emptied (the fix, the steering rows, the raw
    // sentences and the line states), as a monitor that has shown nothing yet.
    virtual void Clear() = 0;
    // The GPS link has gone off: the window is put away, emptied, and opens next time as new
    // (every choice made in it undone).
    virtual void Unload() = 0;
};

// The main window's side of the instruments: clock, chart and settings. The program's main
// window gives one when it is wired; the start-up check (missingWiring) names it when it has not.
class InstrumentHost {
public:
    virtual ~InstrumentHost() = default;
    virtual void clockWork(const QDateTime& now) = 0;      // program clock from the PC clock
    virtual void timer1Routine() = 0;                     // tide day change, summaries, caption
    virtual void clockTimer(bool on, int intervalMs) = 0; // Timer1 (intervalMs 0: unchanged)
    // The last link has ended: the working time it kept on the PC clock, over any time the
    // person had set, goes on with that clock (real time), read at `now` and shown at once.
    virtual void workingTimeOnPcClock(const QDateTime& now) = 0;
    virtual void refreshReadout() = 0;                    // cursor readout and GPS panel
    virtual void clearGpsReadout() = 0;                   // the GPS panel emptied (the GPS went off)
    virtual void locateGps(float lat, float lon) = 0;     // follow the boat (live)
    virtual void locatePoint(float lat, float lon) = 0;   // follow the boat (replay)
    virtual void redraw() = 0;
    virtual bool minimised() const = 0;
    virtual bool chartShown() const = 0;
    // Config as record 1 of the settings file; false (after saying why) when it was not written.
    virtual bool writeConfig(const ConfigRecord& config) = 0;
};

// Reads the log line that starts at `position` (a byte offset) and moves `position` past it;
// false at the end of the log. A line longer than any sentence is passed over whole and gives
// an empty line, so the replay goes on with the line after it. Line ends are removed.
bool ReadReplayLine(QIODevice& log, qint64& position, QByteArray& line);

// The enable and recording windows' answer.
struct LinkDialogResult {
    bool ok = false;
    QString fileName;   // the log name box
    bool dataLogging = false; // "Save data to disk"
    // The settings as the window's OK chose them (port, receiver type, recording): the command
    // takes them into use and writes them once it goes ahead, never when it is refused (a port
    // that cannot be opened, a log name that is no file name). None: the settings in use.
    std::optional<ConfigRecord> settings = std::nullopt;
};

// A menu item or toolbar button the instruments switch.
struct MenuItemState {
    bool enabled = false;
    bool checked = false;
    bool visible = true;
    QString caption;
};

class InstrumentService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kFixMaxAgeMs = 10000;
    // How often the ageing timer looks at a fix it holds: an aged fix is marked gone, and what
    // shows it told, within this many milliseconds of its ageing.
    static constexpr int kFixAgeCheckMs = 250;
    static constexpr int kCommsIntervalMs = 75;
    // The main clock's one long wait after a replay is halted or the last link has ended, before
    // it ticks every second again (the main window's clock timer returns to the second itself).
    static constexpr int kClockSettleMs = 30000;
    // One read of a port takes everything it holds, up to this many bytes. Each port is read on
    // every second tick (150 ms). At 115200 baud, the fastest rate the settings offer, a port
    // delivers 11,520 bytes a second, 1,728 in 150 ms: this cap is 38 times that, so reception
    // keeps up even when a tick is held up for a few seconds by a slow repaint.
    static constexpr int kMaxReadBytes = 65536;
    // Lines of the NMEA log held in memory while the log cannot be written (a full disk); beyond
    // it the oldest go.
    static constexpr size_t kMaxHeldLogLines = 100000;

    InstrumentService(ConfigRecord& config, SerialLibrary& serial, AisTargetsSeam& ais, QObject* parent = nullptr);

    // The program checks this at start-up: the parts not given (the main window's side, the GPS
    // monitor), empty when the instruments are wired.
    QStringList missingWiring() const;

    // The main window's side is given when the program is wired, after the window exists.
    void setHost(InstrumentHost* host) { m_host = host; }
    InstrumentHost* host() const { return m_host; }
    void setMonitor(GpsMonitorSeam* monitor) { m_monitor = monitor; }
    GpsMonitorSeam* monitor() const { return m_monitor; }
    void setClock(std::function<QDateTime()> now, std::function<qint64()> monotonicMs);

    // ---- The own-boat fix ----
    std::array<int16_t, 2> OwnBoatFixFlags{0, 0}; // [0] fix valid, [1] RMC seen
    QString OwnBoatFixTime, OwnBoatFixDate, OwnBoatMagVariation;
    // The date the fix's own sentence carried; empty for a GLL fix or an RMC without a date,
    // whose OwnBoatFixDate is the computer's. A track point takes this one: a computer's date
    // put to a fix just before or after midnight would make its time run backwards.
    std::optional<QDate> OwnBoatFixSentDate;
    float OwnBoatLatitude = 0, OwnBoatLongitude = 0;
    // The speed (knots) and course (degrees true) over ground of the last fix; empty when it did
    // not send them. Every user takes them as they are, never as a 0 (see GroundMotion).
    std::optional<float> OwnBoatSpeed, OwnBoatCourse;
    GroundMotion ownBoatMotion() const { return {OwnBoatSpeed, OwnBoatCourse}; }
    QString GpsPositionText, GpsHeadingText, GpsWaypointText;
    int16_t GpsWaypointSeen = 0;
    std::vector<TrackPoint> TrackPoints{TrackPoint{}}; // element 0 empty
    // The live passage's track starts at this element. The elements before it (from 1) are the
    // track recorded in the log a live link goes on with: shown as a track of its own, never
    // joined to the live one.
    size_t LiveTrackStart = 1;
    // The one ageing of every fix, live or replayed: the fix is valid and a good position came
    // within kFixMaxAgeMs on the program's clock (setClock). Every reader of the fix asks this
    // (or ownFixCurrent, which asks it), at the moment it reads, whatever brought the fix and
    // whether or not a timer runs: a replay at its log's end or paused, a link fallen silent.
    bool fixCurrent() const;
    // The own-boat fix is the boat's position now: a current fix (fixCurrent) from a source that
    // is running (GPS reception or a log replay). A halted replay's last fix, or one from a
    // receiver that has fallen silent, is not.
    bool ownFixCurrent() const;
    // The GPS readout's lines as they stand now: the fix's position and heading and the set's
    // waypoint line while the fix is current; "No fix" with no heading or waypoint once it has
    // aged, even before the ageing timer has emptied the stored texts.
    struct GpsTexts {
        QString position, heading, waypoint;
    };
    GpsTexts gpsTexts() const;
    // The last good position the GPS link now on has taken, current or not, and how long ago it
    // came on the program's clock. None while no live GPS link is on, or when it has taken none
    // since it began: a fix of an earlier link or of a replay is not this link's.
    struct LinkFix {
        float lat = 0, lon = 0;
        qint64 ageMs = 0;
    };
    std::optional<LinkFix> lastLinkFix() const;

    // ---- Links and logging ----
    int16_t GpsLinkOpen = 0, AisLinkOpen = 0, GpsOn = 0, AisOn = 0;
    int16_t CommsChannel = 0, CommsTickCount = 0, ClockTickCount = 0;
    int16_t OwnBoatPlotOn = 0, DataLoggingOn = 0;
    QString NmeaLogName;
    std::vector<QString> NmeaLogBuffer{QString()}; // element 0 empty
    std::array<int16_t, 9> LogCaptureFlags{};      // RMC, GSA, RME, GLL, WPL, RMB, DBT, HDG, MVW
    int16_t CommentPending = 0;
    std::array<QString, 6> PendingCommentLines;
    std::vector<GpsComment> GpsComments{GpsComment{}}; // last element empty
    double NextLogFlushTime = 0;
    double ClockJulianDate = 0; // the PC clock at the last clock work
    bool FirstTrackPointRecorded = false;
    int16_t HistoricTrackMode = 0;
    QString HistoricTrackFile;

    // ---- Replay ----
    int16_t LogReplayRunning = 0;
    QString ReplayFileName;
    qint64 ReplayFilePosition = 0; // byte offset of the next line
    int16_t ReplayTickCount = 0;

    QTimer CommsTimer;
    QTimer ReplayTimer;

    // ---- The sentence road ----
    void AssembleGPSPortText(const QString& text);
    void AssembleAISPortText(const QString& text);
    void ProcessGPSPortSentence(const QString& sentence);
    void ProcessAISPortSentence(const QString& sentence);
    void ProcessGPSSentence(const QString& cut);

    // ---- Log files ----
    QString tracksFolder() const;
    // <Tracks>/<name>.nmea for a bare name (blanks trimmed); empty otherwise.
    QString logPath(const QString& name) const;
    void FlushNMEALog();
    // Appends the log's good RMC fixes to TrackPoints, before the live track (LiveTrackStart).
    // The live fix is not touched: a log's last position is history, not where the boat is now.
    void LoadNMEATrack(const QString& name);
    void LoadNMEAComments(const QString& name);
    // The good RMC fixes of a log as track points (empty when it cannot be read).
    static std::vector<TrackPoint> ReadNMEATrack(const QString& path);
    static std::vector<GpsComment> ReadNMEAComments(const QString& path);

    // ---- A log plotted as a track (File > Historical Track > Plot) ----
    // The log `name` read and shown as the track, with its comments: the boat plotted, no link.
    void PlotLogTrack(const QString& name);
    // The log the track drawn was plotted from, while that plot shows; empty otherwise (no plot,
    // the plot taken off, a replay or a link since).
    QString plottedLogPath() const;
    // The plotted log read again when the file has changed since it was read (one look at the
    // disk), so the track drawn is the log as it stands; true when it was read again.
    bool FollowPlottedLog();

    // The sample logs of the program folder (<App>/Logs/*.nmea) copied into the Tracks folder
    // where they are missing, so the replay window lists them. False when one could not be copied.
    bool InstallSampleLogs(const QString& appFolder) const;

    // ---- Comments ----
    // Places a comment at the boat's position now: the live link's current fix. Without one (no
    // fix yet, a fix that has aged, a warning, or a replay's fix, which is not where the boat is)
    // the comment is refused (said so), nothing is stored or written, and false comes back.
    bool StoreGpsComment(const std::array<QString, 5>& lines);
    static QString CommentPositionText(float lat, float lon);

    // The modem line states of a port as the monitor shows them, one line each ("DCD Status =
    // SET (Pin 1-IN)" ...); a line the device does not have gives no text.
    static QString PortLineStates(SerialLibrary& serial, int port);

    // ---- The instrument timer ----
    void CommsTick();

    // ---- Link commands ----
    void GpsEnable(const LinkDialogResult& dialog);
    void GpsDisable();
    void GpsFindPositionOnChart();
    // Follow-the-boat (Config.CentreOnBoat) as it is in force, on every control that shows it:
    // the GPS menu's tick, the view toolbar's CB button and the GPS panel's title. Whatever
    // changed the setting (the item, its key, the button, the instrument settings) comes here.
    void ShowCentreOnBoat();
    // The track name window's answer. Chosen: the older-format track file (a path in the Tracks
    // folder) becomes HistoricTrackFile, and the GPS menu's Disable, Comment, Upload, Monitor and
    // Find Position items are enabled and its Enable item disabled. Cancelled: those five items
    // are disabled.
    void GpsTrackNameChosen(const QString& path);
    void GpsTrackNameCancelled();
    void StartDataRecording(const LinkDialogResult& dialog);
    void StopDataRecording();
    void StartAISDataRecording(const LinkDialogResult& dialog);
    void StopAISDataRecording();
    void AisEnable(const LinkDialogResult& dialog);
    void AisDisable();
    // Releases both links before the port diagnostics window opens; false when the user declines.
    bool ReleaseLinksForDiagnostics();
    // Closes the ports this program opened (at exit).
    void CloseOwnPorts();
    // Start-up: the target table, the NMEA log buffer and the track back to their empty start.
    void CutInstrumentLists();

    // ---- Replay ----
    enum class ReplayMenu { Gps, Ais };
    // Replayed and live sentences never mix: a replay may start only while no link is on, and a
    // link only while no replay runs. Each says why it may not (naming the link or the replay)
    // and returns false.
    bool MayStartReplay();
    bool MayEnableLink(const QString& link);
    // The replay window's answer: the log's name and the timer interval (5 to 150 ms).
    void StartReplay(ReplayMenu menu, const QString& name, int intervalMs);
    void PauseReplay(ReplayMenu menu);
    // The one switch of a running replay's reading: paused or going on, the pause items of both
    // menus saying which ("Resume Log Replay" while paused). Nothing while no replay runs.
    void SetReplayPaused(bool paused);
    void HaltReplay(ReplayMenu menu);
    void ReplayTick();

    // ---- Menu items and toolbar buttons, by control name ----
    const std::map<QString, MenuItemState>& menuItems() const { return m_menus; }
    MenuItemState menuItem(const QString& name) const;

signals:
    void menuItemChanged(const QString& name);
    // A link was lost (the far end closed); the message has been shown to the sailor and the
    // menus, panel and chart set as for the link switched off. Heard by the serial bench, which
    // measures how soon a port that stops is noticed.
    void linkLost(const QString& which);
    // The AIS targets are no longer received (the AIS link went off, or an AIS replay was
    // halted): the target table is empty, and a target window still open shows none.
    void aisTargetsGone();
    // The own boat's fix changed: a new fix, or the fix gone (aged, a warning, the GPS off, a
    // replay ended). Every window that shows a figure from it reads it again.
    void fixChanged();

private:
    // The log of the track plot and its stamp as read (see PlotLogTrack).
    QString m_plottedLog;
    FileStamp m_plottedLogStamp;

    void openLinkPort(int port, int baudCode);
    bool openPortFresh(int port, int baudCode);
    // Closes the device a link holds (`port`, the number it was opened on) and forgets it: every
    // way a link ends comes here, so the device is free for the next link, another program or
    // the diagnostics. Sets `port` to -1; nothing when it is -1.
    void releaseLinkPort(int& port);
    void capture(const QString& cut, bool gpsPort);
    // The AIS port's handler; a `replayed` line is decoded but never captured for the log.
    void processAisPortSentence(const QString& sentence, bool replayed);
    void appendTrackPointFromFix(bool checkTextLengths);
    // A recording begins a log interval of its own: the first sentence of each kind it receives
    // goes into its log, whatever an earlier recording captured in the interval it ended in.
    void beginLogInterval();
    void refreshMonitor(const QString& monitorText);
    QString commsDetailsText();
    void setMenu(const QString& name, bool enabled);
    void setChecked(const QString& name, bool checked);
    void setCaption(const QString& name, const QString& caption);
    void portLost(bool gps);
    void gpsOffMenus();
    void aisOffMenus();
    bool fixAged() const;
    // A good position has just been taken: the fix is valid from now, and the ageing timer
    // watches it.
    void fixTaken();
    // The fix has aged (fixAged): it is marked gone (markNoFix) and the chart drawn again, so the
    // boat shows as not current. The ageing timer runs this while a fix is held, whatever brought
    // it (a link, a replay running, paused or at its log's end); the instrument timer runs it too
    // before it uses the fix.
    void ageFix();
    // The receiver has no fix (a warning sentence, or none for kFixMaxAgeMs): the fix is not
    // valid and every readout of a figure that came from it says so: the GPS panel ("No fix",
    // no heading, no waypoint range and bearing) and the monitor (the fix rows and the RMB
    // steering rows, ShowNoFix); the chart, the CPAs, the AIS target list and the passage
    // windows follow the fix flag it clears. An RMB that arrives without a current fix comes
    // here too.
    void markNoFix();
    // A good position has just been stored: every readout of the fix shows it.
    void fixShown();
    // Writes the log buffer; `ending` when recording ends with it (what cannot be written then
    // is dropped, and said so).
    void flushLog(bool ending);
    // Recording needs a live link: with none left, its last capture is written and it stops.
    void endRecordingWithoutLink();
    // An enable command that started no link: recording stays off when no link is on.
    void linkNotStarted();
    // The start and stop recording items as the links and the recording switch are now.
    void recordingMenus();
    bool startRecording(const LinkDialogResult& dialog, const QString& startItem, const QString& stopItem);
    // The settings the window chose taken into use and written, once its command goes ahead.
    void takeChosenSettings(const LinkDialogResult& dialog);
    void setTimer1(bool on, int intervalMs = 0);
    // Nothing keeps the working time any more (a replay halted, a link ended with none left on):
    // the main clock runs again, as after a replay is halted, after one settle wait. `linkEnded`:
    // a link kept the working time on the PC clock, and it goes on with that clock
    // (InstrumentHost::workingTimeOnPcClock). With a link still on, nothing changes.
    void clockRunsAgain(bool linkEnded);
    void redraw();
    bool linkOn() const { return GpsOn == -1 || AisOn == -1 || GpsLinkOpen == -1 || AisLinkOpen == -1; }
    void clearLiveFix();
    // The GPS link has gone off: its passage ended (endPassage) and the monitor unloaded.
    void gpsLinkOff();
    // The own boat's passage is over: a replay halted, a GPS link switched off or lost, or a new
    // replay or live link begun. Its boat, track and comments leave the chart, its fix is no
    // longer current and its place is forgotten, and everything the GPS fed is emptied
    // (gpsReadoutsOff), whatever sentences brought the fixes. So nothing of one passage is drawn,
    // joined or shown as the boat by the next: a live track starts at its first live fix.
    void endPassage();
    // Everything the GPS fed (the fix texts, the GPS panel and the monitor) emptied, and the
    // fix no longer current: the GPS has gone off, or a replay has ended.
    void gpsReadoutsOff();
    // Everything the AIS reception fed emptied: the target table (so the chart and every target
    // list show no ship), the open target windows told, the chart redrawn.
    void aisTargetsOff();
    // The replay items of both menus: enabled only while no link is on and no replay runs.
    void replayMenus();
    // The replay has nothing more to read (its log's end, or the log gone): its timer stopped and
    // its Pause/Resume items disabled; it stands, with its fix and targets, until it is halted.
    void replayStopped();
    // The live link that runs, as a message names it ("GPS", "AIS", "AIS/GPS"), or empty.
    QString liveLinkName() const;

    ConfigRecord& m_config;
    SerialLibrary& m_serial;
    AisTargetsSeam& m_ais;
    InstrumentHost* m_host = nullptr;
    GpsMonitorSeam* m_monitor = nullptr;
    std::function<QDateTime()> m_now;
    std::function<qint64()> m_monotonicMs;
    qint64 m_lastGoodFixMs = 0;
    // A live GPS link has taken a good position in the passage now running (cleared when a
    // passage ends or begins: endPassage).
    bool m_linkFixTaken = false;
    // Runs while a fix is held and ages it out (ageFix) on the program's clock.
    QTimer m_fixAgeTimer;
    quint64 m_goodFixes = 0; // valid fixes taken, to tell whether a sentence brought one
    bool m_logWriteFailing = false;
    SentenceAssembler m_gpsAssembler{QStringLiteral("$")};
    SentenceAssembler m_aisAssembler{QStringLiteral("$!")};
    QString m_monitorText; // what the monitor's raw sentence box holds
    std::map<QString, MenuItemState> m_menus;
    std::vector<int> m_portsOpened;
    // The port each link opened, -1 while it holds none: released by the link's end whatever
    // the settings say meanwhile.
    int m_gpsLinkPort = -1;
    int m_aisLinkPort = -1;
};

} // namespace corvane::instruments
