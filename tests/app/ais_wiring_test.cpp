// The AIS targets as the running program reaches them: the sentence road filling the target
// table, the AIS menu's target list, a target picked on the chart, the chart's AIS layer; and a
// live AIS link over a socat pseudo-terminal, with values the stations send as not available.
#include "ais/windows/frm_ais_details.h"
#include "ais/windows/frm_ais_summary.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "app/loading_chain.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/nmea_checksum.h"
#include "foundation/windows/frm_timdat.h"
#include "instruments/windows/frm_comms_info.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_nmea_replay.h"
#include "chart_drawing.h"
#include "platform/gui/drawing.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "pty_pair.h"
#include "support/loads.h"
#include "support/modal_windows.h"
#include "support/printed_pages.h"
#include "support/test_support.h"
#include "streams/diamonds.h"
#include "streams/diamond_record.h"
#include <QFileInfo>

#include <QAction>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSerialPort>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using namespace corvane;
using corvane::instruments::test::PtyPair;

namespace {

// An AIS message built bit by bit as a station sends it, and its one "!AIVDM" sentence.
class AisBitWriter {
public:
    AisBitWriter& u(uint32_t value, int width)
    {
        for (int i = width - 1; i >= 0; --i)
            m_bits.push_back((value >> i) & 1u);
        return *this;
    }
    AisBitWriter& s(int32_t value, int width) { return u(static_cast<uint32_t>(value) & ((1u << width) - 1), width); }
    // Degrees in 1/10000 minute.
    AisBitWriter& coord(double degrees, int width) { return s(static_cast<int32_t>(std::lround(degrees * 600000)), width); }
    QByteArray sentence() const
    {
        std::vector<int> bits = m_bits;
        const int fill = static_cast<int>((6 - bits.size() % 6) % 6);
        bits.resize(bits.size() + static_cast<size_t>(fill), 0);
        QString payload;
        for (size_t i = 0; i < bits.size(); i += 6) {
            int v = 0;
            for (size_t k = 0; k < 6; ++k)
                v = (v << 1) | bits[i + k];
            payload += QChar(v < 40 ? v + 48 : v + 56);
        }
        const QString body = QStringLiteral("AIVDM,1,1,,A,") + payload + QLatin1Char(',') + QString::number(fill);
        return (QLatin1Char('!') + body + QLatin1Char('*') + NMEAChecksum(body) + QStringLiteral("\r\n")).toLatin1();
    }

private:
    std::vector<int> m_bits;
};

// Class A (1) and class B (18) position reports and the SAR aircraft report (9), with their raw
// speed, course, heading and altitude fields, so a value can be sent as "not available".
QByteArray positionReport(int type, uint32_t mmsi, double lat, double lon, uint32_t speed, uint32_t course,
                          uint32_t heading = 511, uint32_t altitude = 0)
{
    AisBitWriter b;
    b.u(static_cast<uint32_t>(type), 6).u(0, 2).u(mmsi, 30);
    if (type == 9)
        b.u(altitude, 12);
    else if (type == 18)
        b.u(0, 8);
    else
        b.u(0, 4).s(-128, 8);
    b.u(speed, 10).u(0, 1).coord(lon, 28).coord(lat, 27).u(course, 12);
    if (type == 9)
        b.u(60, 6).u(0, 8).u(0, 1).u(0, 3).u(0, 1).u(0, 1).u(0, 20);
    else if (type == 18)
        b.u(heading, 9).u(60, 6).u(0, 2).u(0, 7).u(0, 20);
    else
        b.u(heading, 9).u(60, 6).u(0, 2).u(0, 3).u(0, 1).u(0, 19);
    return b.sentence();
}

// An aid to navigation's report (message 21): its type (1, a reference point), a name of up to 20
// characters and its position.
QByteArray aidReport(uint32_t mmsi, double lat, double lon, const char* name)
{
    AisBitWriter b;
    b.u(21, 6).u(0, 2).u(mmsi, 30).u(1, 5);
    const QByteArray text = QByteArray(name).leftJustified(20, '@', true);
    for (char c : text)
        b.u(static_cast<uint32_t>(c) & 0x3F, 6); // six-bit ASCII: '@'..'_' 0..31, ' '..'?' 32..63
    b.u(0, 1).coord(lon, 28).coord(lat, 27).u(0, 9).u(0, 9).u(0, 6).u(0, 6).u(1, 4).u(60, 6).u(0, 1).u(0, 8);
    b.u(0, 1).u(0, 1).u(0, 1).u(0, 1);
    return b.sentence();
}

// Six-bit text of `chars` characters, "@" filled, as a station sends a name or call sign.
void sixBitText(AisBitWriter& b, const char* text, int chars)
{
    for (char c : QByteArray(text).leftJustified(chars, '@', true))
        b.u(static_cast<uint32_t>(c) & 0x3F, 6); // '@'..'_' 0..31, ' '..'?' 32..63
}

// A class B set's static report (message 24): part A its name; part B its ship type, call sign
// and dimensions (to bow, stern, port and starboard, metres).
QByteArray classBNameReport(uint32_t mmsi, const char* name)
{
    AisBitWriter b;
    b.u(24, 6).u(0, 2).u(mmsi, 30).u(0, 2);
    sixBitText(b, name, 20);
    b.u(0, 8);
    return b.sentence();
}
QByteArray classBStaticReport(uint32_t mmsi, uint32_t shipType, const char* callSign, uint32_t bow, uint32_t stern,
                              uint32_t port, uint32_t starboard)
{
    AisBitWriter b;
    b.u(24, 6).u(0, 2).u(mmsi, 30).u(1, 2).u(shipType, 8);
    sixBitText(b, "ACM", 3);
    b.u(1, 4).u(12345, 20);
    sixBitText(b, callSign, 7);
    b.u(bow, 9).u(stern, 9).u(port, 6).u(starboard, 6).u(0, 6);
    return b.sentence();
}

QByteArray rmc(const char* body)
{
    const QString b = QString::fromLatin1(body);
    return (QLatin1Char('$') + b + QLatin1Char('*') + NMEAChecksum(b) + QStringLiteral("\r\n")).toLatin1();
}

class AisWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders = std::make_unique<test::TempFolders>(true);
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        SetStartupFolders();
        window = std::make_unique<FrmChart>();
        WireMainWindow(*window, parts);
        ASSERT_TRUE(test::programLoads(*window));
        messages.clear();
    }
    void TearDown() override
    {
        parts.instruments.LogReplayRunning = 0;
        window.reset();
        setMessageHandler(oldHandler);
        folders.reset();
    }
    // The AIS sentences of the sample passage through the instruments' sentence road.
    void replaySampleAis()
    {
        QFile log(QStringLiteral(CORVANE_SOURCE_DIR "/data/Logs/Sample Passage.nmea"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        while (!log.atEnd()) {
            const QString line = QString::fromLatin1(log.readLine()).trimmed();
            if (line.startsWith(QLatin1Char('!')))
                parts.instruments.ProcessAISPortSentence(line + QStringLiteral("\r"));
        }
    }
    // Runs `action`, which opens a modal window; `read` sees it before it is closed.
    template <class Dialog>
    bool withModal(const std::function<void()>& action, const std::function<void(Dialog&)>& read)
    {
        bool seen = false;
        // Whenever the window comes; another window the action opens fails the test at once.
        test::withModals(action, [&](QWidget* w) {
            auto* d = qobject_cast<Dialog*>(w);
            if (!d || seen)
                return;
            seen = true;
            read(*d);
            d->accept();
        });
        QTest::qWait(60);
        return seen;
    }
    int pixelsOf(const QColor& colour) const
    {
        const QImage shot = window->chartPane()->oGdViewer()->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == colour)
                    ++n;
        return n;
    }

    // GPS and AIS on one port, the pseudo-terminal's link end, enabled from the menu with the
    // log named `log`, the window shown at 1200 x 800. Callers check HasFatalFailure().
    void enableCombinedLink(const QString& link, const char* log)
    {
        parts.serial.setPortPath(5, link);
        Config.AISPortIndex = 5;
        Config.CombinedGPSAISPort = -1;
        window->resize(1200, 800);
        window->show();
        QTest::qWait(20);
        QAction* enable = window->item(QStringLiteral("mnuAISEnable"));
        ASSERT_TRUE(withModal<instruments::FrmGPSLog>([&] { enable->trigger(); }, [log](instruments::FrmGPSLog& d) {
            d.txtFileName->setText(QString::fromLatin1(log));
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        ASSERT_TRUE(window->AisOn());
        ASSERT_TRUE(window->GpsOn()); // the GPS sentences come on the same port
    }

    bool waitFor(const std::function<bool()>& done, int ms = test::kEventDeadlineMs)
    {
        return test::waitForEvent(done, ms);
    }
    // What a person sees of a target picked on the chart: the detail lines and the summary.
    struct Details {
        QStringList lines;
        QString summary;
    };
    Details detailsAt(float lat, float lon)
    {
        ChartPane* pane = window->chartPane();
        pane->state.CursorLat = lat;
        pane->state.CursorLon = lon;
        Details shown;
        const bool opened = withModal<ais::FrmAisDetails>([&] { pane->mnuPUAISDetails_Click(); }, [&](ais::FrmAisDetails& d) {
            const auto* list = d.findChild<QListWidget*>(QStringLiteral("List1"));
            for (int i = 0; i < list->count(); ++i)
                shown.lines << list->item(i)->text();
            shown.summary = d.findChild<QPlainTextEdit*>(QStringLiteral("txtMMSI"))->toPlainText();
        });
        EXPECT_TRUE(opened);
        return shown;
    }
    // The texts written on the chart as it is drawn now.
    QStringList chartTexts() { return test::chartTexts(window->chartPane()->oGdViewer()); }
    // The target list from the AIS menu: its lines, the line it opens on, and the details of
    // `click` (a line holding that text) after a click on it.
    struct TargetList {
        QStringList lines;
        int current = -1;
        QStringList detailsAtOpen;
        bool markShownAtOpen = false;
        bool clearShownAtOpen = false;
        QStringList detailsOfClicked;
    };
    TargetList targetList(const QString& click)
    {
        TargetList seen;
        QAction* list = window->item(QStringLiteral("mnuAISTargetList"));
        EXPECT_TRUE(list->isEnabled());
        const bool opened = withModal<ais::FrmAISSummary>([&] { list->trigger(); }, [&](ais::FrmAISSummary& d) {
            auto linesOf = [](const QListWidget* w) {
                QStringList out;
                for (int i = 0; i < w->count(); ++i)
                    out << w->item(i)->text();
                return out;
            };
            seen.lines = linesOf(d.lstAISTargets());
            seen.current = d.lstAISTargets()->currentRow();
            seen.detailsAtOpen = linesOf(d.List1());
            seen.markShownAtOpen = d.cmdMarkAISPt()->isVisible();
            seen.clearShownAtOpen = d.cmdClear()->isVisible();
            for (int i = 0; i < d.lstAISTargets()->count(); ++i) {
                QListWidgetItem* item = d.lstAISTargets()->item(i);
                if (item->text().contains(click)) {
                    const QRect r = d.lstAISTargets()->visualItemRect(item);
                    QTest::mouseClick(d.lstAISTargets()->viewport(), Qt::LeftButton, {}, r.center());
                    seen.detailsOfClicked = linesOf(d.List1());
                }
            }
        });
        EXPECT_TRUE(opened);
        return seen;
    }

    std::unique_ptr<test::TempFolders> folders;
    ProgramParts parts;
    std::unique_ptr<FrmChart> window;
    QStringList messages;
    MessageHandler oldHandler;
    // The instruments' clock for the fix's age: real time plus what a test moves it on.
    QElapsedTimer sinceStart;
    qint64 clockAhead = 0;
};

} // namespace

TEST_F(AisWiringTest, TheSentenceRoadFillsTheTableAndTheTargetListShowsIt)
{
    replaySampleAis();
    ASSERT_EQ(parts.ais.table.count(), 5);
    QAction* list = window->item(QStringLiteral("mnuAISTargetList"));
    list->setEnabled(true); // as AIS reception switches it on
    parts.instruments.LogReplayRunning = -1; // a replay reading its log
    parts.instruments.ReplayTimer.start(1000);
    QStringList lines;
    ASSERT_TRUE(withModal<ais::FrmAISSummary>([&] { list->trigger(); }, [&](ais::FrmAISSummary& d) {
        for (int i = 0; i < d.lstAISTargets()->count(); ++i)
            lines << d.lstAISTargets()->item(i)->text();
    }));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("NORTHERN SPIRIT")));
    // The list pauses a running log replay.
    EXPECT_FALSE(parts.instruments.ReplayTimer.isActive());
}

// The target list gives range and bearing only from where the boat is now: a fix from a running
// source that has not aged. After a halted replay's last fix, or with a receiver fallen silent
// ("No fix"), each line gives the target's own position instead, and no line is made current.
TEST_F(AisWiringTest, TheTargetListTakesRangeAndBearingOnlyFromACurrentFix)
{
    replaySampleAis();
    ASSERT_EQ(parts.ais.table.count(), 5);
    window->item(QStringLiteral("mnuAISTargetList"))->setEnabled(true); // as AIS reception switches it on
    sinceStart.start();
    parts.instruments.setClock([] { return QDateTime::currentDateTime(); },
                               [this] { return sinceStart.elapsed() + clockAhead; });
    const QRegularExpression rangeAndBearing(QString::fromUtf8("\t\\d+\\.\\d nm @\\d\\d\\d°T$"));
    const QRegularExpression position(QStringLiteral("\t\\d\\d\\.\\d\\d\\.\\d\\d[NS]  \\d\\d\\d\\.\\d\\d\\.\\d\\d[EW]$"));
    auto expectEvery = [](const QStringList& lines, const std::function<bool(const QString&)>& ok, const char* what) {
        EXPECT_EQ(lines.size(), 5) << what;
        for (const QString& line : lines)
            EXPECT_TRUE(ok(line)) << what << ": " << line.toStdString();
    };

    // A replay feeds the fix: range and bearing from it.
    parts.instruments.LogReplayRunning = -1;
    parts.instruments.ProcessGPSPortSentence(
        QString::fromLatin1(rmc("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,")));
    ASSERT_EQ(parts.instruments.OwnBoatFixFlags[0], -1);
    expectEvery(targetList(QStringLiteral("NORTHERN SPIRIT")).lines,
                [&](const QString& l) { return rangeAndBearing.match(l).hasMatch(); }, "replay running");

    // The replay halted: its last fix is where the boat was, not where it is.
    parts.instruments.LogReplayRunning = 0;
    const TargetList halted = targetList(QStringLiteral("NORTHERN SPIRIT"));
    expectEvery(halted.lines, [&](const QString& l) { return position.match(l).hasMatch(); }, "replay halted");
    EXPECT_EQ(halted.current, -1) << "replay halted";

    // GPS reception with a fresh fix, then the receiver silent past the fix's age.
    parts.instruments.GpsOn = -1;
    parts.instruments.ProcessGPSPortSentence(
        QString::fromLatin1(rmc("GPRMC,101600,A,5101.300,N,00125.400,E,5.5,045.0,140626,,")));
    expectEvery(targetList(QStringLiteral("NORTHERN SPIRIT")).lines,
                [&](const QString& l) { return rangeAndBearing.match(l).hasMatch(); }, "fresh fix");
    clockAhead = 60 * 1000;
    const TargetList aged = targetList(QStringLiteral("NORTHERN SPIRIT"));
    expectEvery(aged.lines, [&](const QString& l) { return position.match(l).hasMatch(); }, "aged fix");
    EXPECT_EQ(aged.current, -1) << "aged fix";
    parts.instruments.GpsOn = 0;
}

TEST_F(AisWiringTest, ATargetPickedOnTheChartOpensItsDetails)
{
    replaySampleAis();
    const int index = parts.ais.table.indexOf(244660123);
    ASSERT_GT(index, 0);
    const ais::AISTarget target = parts.ais.AISTargets()[static_cast<size_t>(index)];
    ChartPane* pane = window->chartPane();
    pane->state.CursorLat = target.Lat;
    pane->state.CursorLon = target.Lon + 0.001f;
    // Without AIS reception or a replay the chart's pick does nothing.
    EXPECT_FALSE(withModal<ais::FrmAisDetails>([&] { pane->mnuPUAISDetails_Click(); }, [](ais::FrmAisDetails&) {}));
    parts.instruments.LogReplayRunning = -1;
    QStringList shown;
    const bool opened = withModal<ais::FrmAisDetails>([&] { pane->mnuPUAISDetails_Click(); }, [&](ais::FrmAisDetails& d) {
        shown << d.findChild<QPlainTextEdit*>(QStringLiteral("txtMMSI"))->toPlainText();
    });
    ASSERT_TRUE(opened);
    ASSERT_EQ(shown.size(), 1);
    const QString summary = shown.front();
    EXPECT_EQ(parts.ais.SelectedAISTarget, index);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("MMSI\t : 244660123\nName\t : MAAS TRADER"))) << summary.toStdString();

    // F3..F6 and the toolbar's details switch reach the table's flags.
    parts.programAis.flipAisFlag(index, 2);
    EXPECT_EQ(parts.ais.AISTargets()[static_cast<size_t>(index)].ShowPredictedTrack, -1);
    parts.programAis.SetAllAISDetails(true);
    for (size_t i = 1; i < parts.ais.AISTargets().size(); ++i)
        EXPECT_EQ(parts.ais.AISTargets()[i].ShowDetails, -1);
}

TEST_F(AisWiringTest, TheChartDrawsTargetsWhileAReplayRuns)
{
    replaySampleAis();
    const ais::AISTarget& t = parts.ais.AISTargets()[1];
    window->chartPane()->LocatePoint(t.Lat, t.Lon);
    const QColor classA = colourFromRGB(Config.ClassAColour);
    window->chartPane()->RedrawViewer();
    QTest::qWait(20);
    // Other layers may use the same blue (a waypoint's name): count what the targets add.
    const int withoutTargets = pixelsOf(classA); // neither reception nor a replay
    parts.instruments.LogReplayRunning = -1;
    ShowAISTargets = -1;
    window->chartPane()->RedrawViewer();
    QTest::qWait(20);
    EXPECT_GT(pixelsOf(classA), withoutTargets + 20);
    ShowAISTargets = 0;
    window->chartPane()->RedrawViewer();
    QTest::qWait(20);
    EXPECT_EQ(pixelsOf(classA), withoutTargets);
    ShowAISTargets = -1;
}

// A live AIS link on the GPS/AIS port: the stations' "not available" codes show as such in the
// details, the target list and the chart labels, figures are never grouped in thousands, padded
// aid names read without what follows them, and once the own fix ages to "No fix" no CPA is
// shown as current.
TEST_F(AisWiringTest, ALiveLinkShowsWhatIsNotAvailableAsSuch)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    PtyPair pair(QStringLiteral("ais"));
    ASSERT_TRUE(pair.ready());
    Config.ShowAISDetails = -1;
    Config.AISLabelLines = {1, 4, 5, 0, 0, 0, 0, 0}; // CPA, heading, MMSI
    ShowAISTargets = -1;
    sinceStart.start();
    parts.instruments.setClock([] { return QDateTime::currentDateTime(); },
                               [this] { return sinceStart.elapsed() + clockAhead; });
    enableCombinedLink(pair.link, "Unavailable");
    ASSERT_FALSE(HasFatalFailure());

    const QString notAvailable = QStringLiteral("Not available");
    const struct Row {
        const char* what;
        int type;
        uint32_t mmsi;
        double lat, lon;
        uint32_t speed, course, heading, altitude;
        const char* motion;   // the details' "Heading" line after its label
        const char* label;    // the chart's heading label
        const char* altitude_; // a SAR aircraft's altitude text, else null
        bool cpaWithFix;      // a CPA while the fix is good (the target's motion is known)
    } rows[] = {
        {"SAR aircraft, speed and altitude not available", 9, 111000001, 51.030, 1.400, 1023, 1234, 511, 4095,
         "Not available @ 123.4\u00B0T", "Heading 123\u00B0T@Not available", "Altitude = Not available", false},
        {"SAR aircraft, high and fast, course not available", 9, 111000002, 51.010, 1.440, 1022, 3600, 511, 1234,
         "1022kn @ Not available", "Heading Not available@1022.0kn", "Altitude = 1234", false},
        {"class A, speed and heading not available", 1, 211000003, 51.025, 1.450, 1023, 456, 511, 0,
         "Not available @ 45.6\u00B0T", "Heading 046\u00B0T@Not available", nullptr, false},
        {"class A at 102.2 knots or more, course not available", 1, 211000004, 51.015, 1.390, 1022, 3600, 511, 0,
         "102.2kn @ Not available", "Heading Not available@102.2kn", nullptr, false},
        {"class B, only the heading not available", 18, 311000005, 51.030, 1.470, 123, 2705, 511, 0,
         "12.3kn @ 270.5\u00B0T", "Heading 271\u00B0T@12.3kn", nullptr, true},
    };
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write(rmc("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,"));
    for (const Row& r : rows)
        far.write(positionReport(r.type, r.mmsi, r.lat, r.lon, r.speed, r.course, r.heading, r.altitude));
    // A position not available places nothing; aids whose names are padded, with junk after them.
    far.write(positionReport(1, 211000006, 91, 181, 50, 100));
    far.write("!AIVDM,1,1,,A,E>m1c3DPT0PT0h97QUah77a:400F@VKHmP@jP00003`01?TrwSW,0*3D\r\n");
    far.write("!AIVDM,1,1,,A,E>k`sp38:SRb@9WbW2@:9V@:0h@@3AN@>UsO050`HHv0012Q7pCP,4*13\r\n");
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] {
        const ais::AISTarget* b = parts.ais.table.at(parts.ais.table.indexOf(311000005));
        return parts.ais.table.count() == 7 && b && b->cpaKnown;
    })) << parts.ais.table.count();
    EXPECT_EQ(parts.ais.table.indexOf(211000006), 0);
    window->chartPane()->LocatePoint(51.02f, 1.43f);

    const QRegularExpression cpaNow(QStringLiteral("^CPA\t\t : \\d+\\.\\d\\dnm @ \\d\\d:\\d\\d$"));
    const QString cpaNotAvailable = QStringLiteral("CPA\t\t : ") + notAvailable;
    auto cpaLine = [](const QStringList& lines) {
        for (const QString& l : lines)
            if (l.startsWith(QStringLiteral("CPA")))
                return l;
        return QString();
    };
    const QStringList withFix = chartTexts();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Details d = detailsAt(static_cast<float>(r.lat), static_cast<float>(r.lon));
        ASSERT_TRUE(d.lines.contains(QStringLiteral("MMSI\t\t : ") + QString::number(r.mmsi)));
        EXPECT_TRUE(d.lines.contains(QStringLiteral("Heading   \t : ") + QString::fromUtf8(r.motion)))
            << d.lines.join(" | ").toStdString();
        if (r.altitude_) {
            EXPECT_TRUE(d.lines.contains(QStringLiteral("Callsign\t\t : ") + QString::fromUtf8(r.altitude_)))
                << d.lines.join(" | ").toStdString();
            EXPECT_TRUE(d.lines.contains(QStringLiteral("Destination\t : ") + QString::fromUtf8(r.altitude_)));
        }
        const QString cpa = cpaLine(d.lines);
        if (r.cpaWithFix) {
            EXPECT_TRUE(cpaNow.match(cpa).hasMatch()) << cpa.toStdString();
            EXPECT_TRUE(d.summary.contains(QStringLiteral("CPA\t : "))) << d.summary.toStdString();
        } else {
            EXPECT_EQ(cpa, cpaNotAvailable);
            EXPECT_FALSE(d.summary.contains(QStringLiteral("CPA")));
        }
        EXPECT_TRUE(withFix.contains(QString::fromUtf8(r.label))) << withFix.join(" | ").toStdString();
        EXPECT_TRUE(withFix.contains(QStringLiteral("MMSI : ") + QString::number(r.mmsi)));
    }
    // No figure is grouped in thousands, and no "not available" code shows as a number.
    const QString everything = withFix.join('|');
    EXPECT_FALSE(everything.contains(QStringLiteral("1,0"))) << everything.toStdString();
    EXPECT_FALSE(everything.contains(QStringLiteral("0.0kn"))) << everything.toStdString();
    EXPECT_FALSE(everything.contains(QStringLiteral("360"))) << everything.toStdString();
    EXPECT_TRUE(std::any_of(withFix.begin(), withFix.end(),
                            [](const QString& t) { return t.startsWith(QStringLiteral("CPA    ")) && t.contains("nm @ "); }))
        << everything.toStdString();

    // The aids' names stop where they were padded.
    const Details aid = detailsAt(-36.686f, 175.025f);
    EXPECT_TRUE(aid.summary.startsWith(QStringLiteral("Target Name : AHAAHA ROCKS NORTH\n"))) << aid.summary.toStdString();
    EXPECT_TRUE(withFix.contains(QStringLiteral("PUGET SOUND TSL TA"))) << everything.toStdString();
    EXPECT_FALSE(everything.contains(QStringLiteral("DJD")));
    const TargetList atFix = targetList(QStringLiteral("311000005"));
    ASSERT_EQ(atFix.lines.size(), 7);
    const QString listText = atFix.lines.join('\n');
    EXPECT_TRUE(listText.contains(QStringLiteral("AHAAHA ROCKS NORTH     \t")));
    EXPECT_TRUE(listText.contains(QStringLiteral("PUGET SOUND TSL TA     \t")));
    EXPECT_FALSE(listText.contains(QStringLiteral(">S+>N")));
    // With the fix good the list opens on the closing class B vessel, its CPA shown.
    ASSERT_GE(atFix.current, 0);
    EXPECT_TRUE(atFix.lines[atFix.current].contains(QStringLiteral("311000005")));
    EXPECT_TRUE(cpaNow.match(cpaLine(atFix.detailsAtOpen)).hasMatch()) << atFix.detailsAtOpen.join(" | ").toStdString();

    // The receiver falls silent: the fix ages out, and with it every CPA.
    clockAhead = 60 * 1000;
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == 0; }));
    ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains(QStringLiteral("No fix")); }));
    ASSERT_TRUE(waitFor([&] { return !parts.ais.table.at(parts.ais.table.indexOf(311000005))->cpaKnown; }));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Details d = detailsAt(static_cast<float>(r.lat), static_cast<float>(r.lon));
        EXPECT_EQ(cpaLine(d.lines), cpaNotAvailable);
        EXPECT_FALSE(d.summary.contains(QStringLiteral("CPA"))) << d.summary.toStdString();
    }
    const TargetList noFix = targetList(QStringLiteral("311000005"));
    // It opens on no closing target: nothing is known to close while no CPA is current.
    EXPECT_NE(cpaLine(noFix.detailsAtOpen), cpaLine(atFix.detailsAtOpen));
    EXPECT_FALSE(cpaNow.match(cpaLine(noFix.detailsAtOpen)).hasMatch()) << noFix.detailsAtOpen.join(" | ").toStdString();
    EXPECT_EQ(cpaLine(noFix.detailsOfClicked), cpaNotAvailable) << noFix.detailsOfClicked.join(" | ").toStdString();
    const QStringList afterFix = chartTexts();
    EXPECT_TRUE(afterFix.contains(QStringLiteral("Heading 271\u00B0T@12.3kn"))) << afterFix.join(" | ").toStdString();
    for (const QString& t : afterFix)
        EXPECT_FALSE(t.startsWith(QStringLiteral("CPA"))) << t.toStdString();
}

// What a station has not sent yet reads "Not Received" wherever it is shown, as a new target's
// destination and dimensions always did: her name, destination, dimensions and ship type (never
// a ship type "0"), in the details picked on the chart (list, large-type summary, Print, Copy to
// Clipboard), in the target list's details and its Copy Details, the list's name column and its
// Copy List, and the chart's labels; a call sign not sent has no line. What she has sent reads as
// sent. The stations: a class A ship heard only on her position report, and class B sets heard
// on their position and one part, or both parts, of their static report.
TEST_F(AisWiringTest, WhatAStationHasNotSentReadsNotReceivedInEveryReader)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    PtyPair pair(QStringLiteral("aisunsent"));
    ASSERT_TRUE(pair.ready());
    Config.ShowAISDetails = -1;
    Config.AISLabelLines = {6, 2, 3, 8, 0, 0, 0, 0}; // name, destination, dimensions, ship type
    ShowAISTargets = -1;
    parts.serial.setPortPath(5, pair.link);
    Config.AISPortIndex = 5;
    Config.AISBaudCode = 7;
    Config.CombinedGPSAISPort = 0;
    window->resize(1200, 800);
    window->show();
    QTest::qWait(20);
    ASSERT_TRUE(withModal<instruments::FrmGPSLog>([&] { window->item(QStringLiteral("mnuAISEnable"))->trigger(); },
                                                  [](instruments::FrmGPSLog& d) {
                                                      d.txtFileName->setText(QStringLiteral("Unsent"));
                                                      QTest::mouseClick(d.cmdOk, Qt::LeftButton);
                                                  }));
    ASSERT_TRUE(window->AisOn());

    const struct Station {
        const char* what;
        uint32_t mmsi;
        double lat, lon;
        std::vector<QByteArray> sent;
    } stations[] = {
        {"class A, her position report only", 235000002, 51.05, 1.55,
         {"!AIVDM,1,1,,A,13P7@hPP1T0766PM=PL:S8Mp0000,0*59\r\n"}},
        {"class B, position and name", 235000003, 51.04, 1.52,
         {positionReport(18, 235000003, 51.04, 1.52, 50, 900), classBNameReport(235000003, "SEA BREEZE")}},
        {"class B, position, type, call sign and size", 235000004, 51.06, 1.52,
         {positionReport(18, 235000004, 51.06, 1.52, 50, 900), classBStaticReport(235000004, 37, "MABC1", 8, 4, 2, 1)}},
        {"class B, position and both static parts", 235000005, 51.05, 1.50,
         {positionReport(18, 235000005, 51.05, 1.50, 50, 900), classBNameReport(235000005, "MORNING STAR"),
          classBStaticReport(235000005, 36, "MXYZ9", 7, 3, 1, 2)}},
    };
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    for (const Station& st : stations)
        for (const QByteArray& sentence : st.sent)
            far.write(sentence);
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] {
        const ais::AISTarget* last = parts.ais.table.at(parts.ais.table.indexOf(235000005));
        return parts.ais.table.count() == 4 && last && last->CallSign == QStringLiteral("MXYZ9");
    })) << parts.ais.table.count();
    window->chartPane()->LocatePoint(51.05f, 1.53f);
    QTest::qWait(20);

    // Each field as a detail line reads it (tabs and blanks run together, as on paper): a value,
    // or no line at all (nullptr).
    const QString notReceived = QStringLiteral("Not Received");
    const struct Row {
        uint32_t mmsi;
        const char* field;
        const char* value;
    } rows[] = {
        {235000002, "Name", "Not Received"},
        {235000002, "Callsign", nullptr},
        {235000002, "Destination", "Not Received"},
        {235000002, "Dimensions", "Not Received"},
        {235000002, "Vessel Type", "Not Received"},
        {235000003, "Name", "SEA BREEZE"},
        {235000003, "Callsign", nullptr},
        {235000003, "Destination", "Not Received"},
        {235000003, "Dimensions", "Not Received"},
        {235000003, "Vessel Type", "Not Received"},
        {235000004, "Name", "Not Received"},
        {235000004, "Callsign", "MABC1"},
        {235000004, "Destination", "Not Received"},
        {235000004, "Dimensions", "12 x 3"},
        {235000004, "Vessel Type", "Pleasure Craft"},
        {235000005, "Name", "MORNING STAR"},
        {235000005, "Callsign", "MXYZ9"},
        {235000005, "Destination", "Not Received"},
        {235000005, "Dimensions", "10 x 3"},
        {235000005, "Vessel Type", "Sailing"},
    };

    // Every reader's lines of each station, whitespace run together.
    using Lines = std::map<uint32_t, QStringList>;
    auto simplified = [](const QStringList& in) {
        QStringList out;
        for (const QString& l : in)
            out << l.simplified();
        return out;
    };
    auto clipboardLines = [] { return QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n")); };
    QTemporaryDir printed;
    ASSERT_TRUE(printed.isValid());
    Lines onScreen, summary, print, copy, listDetails, listCopy;
    QStringList listLines, listCopied;
    for (const Station& st : stations) {
        SCOPED_TRACE(st.what);
        ChartPane* pane = window->chartPane();
        pane->state.CursorLat = static_cast<float>(st.lat);
        pane->state.CursorLon = static_cast<float>(st.lon);
        const QString pdf = printed.filePath(QString::number(st.mmsi) + QStringLiteral(".pdf"));
        ASSERT_TRUE(withModal<ais::FrmAisDetails>([&] { pane->mnuPUAISDetails_Click(); }, [&](ais::FrmAisDetails& d) {
            QStringList lines;
            for (int i = 0; i < d.List1()->count(); ++i)
                lines << d.List1()->item(i)->text();
            onScreen[st.mmsi] = simplified(lines);
            summary[st.mmsi] = simplified(d.txtMMSI()->toPlainText().split(QLatin1Char('\n')));
            QTest::mouseClick(d.cmdCopy(), Qt::LeftButton);
            copy[st.mmsi] = simplified(clipboardLines());
            test::printInto(pdf, [&] { QTest::mouseClick(d.cmdPrint(), Qt::LeftButton); });
        }));
        ASSERT_TRUE(onScreen[st.mmsi].contains(QStringLiteral("MMSI : ") + QString::number(st.mmsi)))
            << onScreen[st.mmsi].join(" | ").toStdString();
        print[st.mmsi] = simplified(test::printedTexts(pdf));
    }
    ASSERT_TRUE(withModal<ais::FrmAISSummary>([&] { window->item(QStringLiteral("mnuAISTargetList"))->trigger(); },
                                              [&](ais::FrmAISSummary& d) {
        QListWidget* list = d.lstAISTargets();
        for (int i = 0; i < list->count(); ++i) {
            const QString line = list->item(i)->text();
            listLines << line;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            const uint32_t mmsi = line.section(QLatin1Char('\t'), 2, 2).toUInt();
            QStringList details;
            for (int k = 0; k < d.List1()->count(); ++k)
                details << d.List1()->item(k)->text();
            listDetails[mmsi] = simplified(details);
            QTest::mouseClick(d.Command2(), Qt::LeftButton);
            listCopy[mmsi] = simplified(clipboardLines());
        }
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        listCopied = clipboardLines();
    }));

    const struct Reader {
        const char* what;
        const Lines& lines;
        bool nameOnly; // the large-type summary names the ship and nothing else of hers
    } readers[] = {
        {"AIS Target Details, its list", onScreen, false},
        {"AIS Target Details, its summary", summary, true},
        {"AIS Target Details, Print", print, false},
        {"AIS Target Details, Copy to Clipboard", copy, false},
        {"AIS Target Summary, the clicked line's details", listDetails, false},
        {"AIS Target Summary, Copy Details to Clipboard", listCopy, false},
    };
    for (const Row& r : rows) {
        for (const Reader& reader : readers) {
            if (reader.nameOnly && QLatin1String(r.field) != QLatin1String("Name"))
                continue;
            SCOPED_TRACE(std::string(reader.what) + ", " + std::to_string(r.mmsi) + ", " + r.field);
            const auto found = reader.lines.find(r.mmsi);
            ASSERT_NE(found, reader.lines.end());
            const QStringList& lines = found->second;
            const QString label = QLatin1String(r.field) + QStringLiteral(" :");
            QStringList shown;
            for (const QString& l : lines)
                if (l.startsWith(label))
                    shown << l;
            if (r.value)
                EXPECT_EQ(shown, QStringList{label + QLatin1Char(' ') + QLatin1String(r.value)})
                    << lines.join(" | ").toStdString();
            else
                EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
        }
    }
    // The target list: its name column, on screen and copied.
    ASSERT_EQ(listLines.size(), 4);
    for (const Row& r : rows) {
        if (QLatin1String(r.field) != QLatin1String("Name"))
            continue;
        SCOPED_TRACE(std::to_string(r.mmsi));
        const QString name = r.value == notReceived ? QStringLiteral("* name not received  ")
                                                    : QString::fromLatin1(r.value).leftJustified(23);
        const auto line = std::find_if(listLines.begin(), listLines.end(),
                                       [&](const QString& l) { return l.contains(QString::number(r.mmsi)); });
        ASSERT_NE(line, listLines.end());
        EXPECT_EQ(line->section(QLatin1Char('\t'), 3, 3), name) << line->toStdString();
        EXPECT_TRUE(listCopied.contains(*line)) << listCopied.join(" | ").toStdString();
    }
    // The chart's labels beside the four ships, each line's texts together.
    QStringList dest, dims, type, names;
    for (const QString& t : chartTexts()) {
        if (t.startsWith(QStringLiteral("Dest : ")))
            dest << t;
        else if (t.startsWith(QStringLiteral("Dims : ")))
            dims << t;
        else if (t.startsWith(QStringLiteral("Ship Type : ")))
            type << t;
        else if (t.contains(QStringLiteral("SEA BREEZE")) || t.contains(QStringLiteral("MORNING STAR")))
            names << t;
    }
    const QStringList expectedDest(4, QStringLiteral("Dest : Not Received"));
    const QStringList expectedDims{QStringLiteral("Dims : 10 x 3"), QStringLiteral("Dims : 12 x 3"),
                                   QStringLiteral("Dims : Not Received"), QStringLiteral("Dims : Not Received")};
    const QStringList expectedType{QStringLiteral("Ship Type : Not Received"), QStringLiteral("Ship Type : Not Received"),
                                   QStringLiteral("Ship Type : Pleasure Craft"), QStringLiteral("Ship Type : Sailing")};
    const QStringList expectedNames{QStringLiteral("MORNING STAR(MXYZ9)"), QStringLiteral("SEA BREEZE")};
    for (QStringList* l : {&dest, &dims, &type, &names})
        l->sort();
    EXPECT_EQ(dest, expectedDest);
    EXPECT_EQ(dims, expectedDims);
    EXPECT_EQ(type, expectedType);
    EXPECT_EQ(names, expectedNames);
}

// A ship that sends her speed or her course as not available has no predicted position: the
// target list's details give "Not available" for each of the six predicted rows, and the chart
// draws no predicted track and no heading vector for her. A ship whose speed and course are both
// known is predicted as ever, and an aid to navigation (which sends neither) where it stands: its
// six predicted positions listed and its predicted track drawn, with no heading vector.
TEST_F(AisWiringTest, ATargetWithoutSpeedOrCourseHasNoPredictedPosition)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    PtyPair pair(QStringLiteral("aisahead"));
    ASSERT_TRUE(pair.ready());
    ShowAISTargets = -1;
    enableCombinedLink(pair.link, "Ahead");
    ASSERT_FALSE(HasFatalFailure());

    const struct Row {
        const char* what;
        uint32_t mmsi;
        double lat, lon;
        uint32_t speed, course; // raw: 1023 and 3600 are "not available"
        bool predicted;
        bool aid = false; // an aid to navigation's report (message 21): no speed, course or heading
    } rows[] = {
        {"speed not available", 211000011, 51.030, 1.400, 1023, 456, false},
        {"course not available", 211000012, 51.010, 1.440, 123, 3600, false},
        {"neither available", 211000013, 51.025, 1.450, 1023, 3600, false},
        {"speed and course known", 211000014, 51.015, 1.390, 123, 456, true},
        {"aid to navigation", 992351015, 51.020, 1.415, 0, 0, true, true},
    };
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write(rmc("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,"));
    for (const Row& r : rows)
        far.write(r.aid ? aidReport(r.mmsi, r.lat, r.lon, "SOUTH GOODWIN") : positionReport(1, r.mmsi, r.lat, r.lon, r.speed, r.course));
    far.waitForBytesWritten(1000);
    const int stations = static_cast<int>(std::size(rows));
    ASSERT_TRUE(waitFor([&] { return parts.ais.table.count() == stations; })) << parts.ais.table.count();
    window->chartPane()->LocatePoint(51.02f, 1.43f);
    // AIS > Display Predicted Track and Show Heading Vector, for every target.
    for (const char* item : {"mnuAISDisplayPredicted", "mnuAISShowHeadVect"}) {
        ASSERT_TRUE(window->item(QLatin1String(item))->isEnabled()) << item;
        window->item(QLatin1String(item))->trigger();
    }
    const auto drawn = test::chartDrawing(window->chartPane()->oGdViewer());
    const QColor magenta(255, 0, 255), classA = colourFromRGB(Config.ClassAColour);
    const QRegularExpression place(QStringLiteral("^\\d\\d:\\d\\d\t : \t *51\\.\\d\\d\\.\\d\\dN, 001\\.\\d\\d\\.\\d\\dE$"));
    const QRegularExpression notAvailable(QStringLiteral("^\\d\\d:\\d\\d\t : \t") + NotAvailableText() + QLatin1Char('$'));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const TargetList list = targetList(QString::number(r.mmsi));
        const QStringList& d = list.detailsOfClicked;
        const auto heading = std::find_if(d.begin(), d.end(), [](const QString& l) { return l.endsWith("Predicted Position"); });
        ASSERT_NE(heading, d.end()) << d.join(" | ").toStdString();
        ASSERT_GE(d.end() - heading, 7);
        for (int k = 1; k <= 6; ++k) {
            const QString& line = *(heading + k);
            EXPECT_TRUE((r.predicted ? place : notAvailable).match(line).hasMatch()) << line.toStdString();
        }
        // The chart: a predicted track (magenta) and a heading vector (a line of the ship's
        // colour) start at the ship, or nothing does.
        int x = 0, y = 0;
        window->chartPane()->oGdViewer()->ImageToViewerPoint(LonToPixelX(float(r.lon)), LatToPixelY(float(r.lat)), x, y);
        const QPointF at(x, y);
        auto near = [&](const QPointF& p) { return QLineF(p, at).length() < 4; };
        int track = 0, vector = 0;
        for (const test::DrawnShape& s : drawn->shapes) {
            const bool fromHere = (s.kind == test::DrawnShape::Line && near(s.points.value(0))) ||
                                  (s.kind == test::DrawnShape::Ellipse && near(s.rect.center()));
            if (fromHere && s.pen == magenta)
                ++track;
            if (fromHere && s.kind == test::DrawnShape::Line && s.pen == classA)
                ++vector;
        }
        EXPECT_EQ(track > 0, r.predicted) << track;
        EXPECT_EQ(vector > 0, r.predicted && !r.aid) << vector;
    }
}

// The receiver's RMC leaves out the own boat's speed or course (a set that has not worked them
// out yet, or drops the course while the boat is nearly still). No closest approach is worked from
// a 0 in their place: every target's CPA reads "Not available" in the target list, the details
// and on the chart, no target is in alarm, and no positions ahead are drawn. A speed sent as 0
// with no course is a boat stopped: her CPAs are worked as before.
TEST_F(AisWiringTest, AnOwnSpeedOrCourseNotSentGivesNoCpaAndNoPositionsAhead)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    PtyPair pair(QStringLiteral("aismotion"));
    ASSERT_TRUE(pair.ready());
    Config.ShowAISDetails = -1;
    Config.AISLabelLines = {1, 5, 0, 0, 0, 0, 0, 0}; // CPA, MMSI
    Config.PlotAheadWithTides = -1;
    Config.CPAAlarmRange = 0.5f;
    ShowAISTargets = -1;
    enableCombinedLink(pair.link, "Motion");
    ASSERT_FALSE(HasFatalFailure());

    // The own boat at 51 01.200N 001 25.300E; a ship 1.5 nm due north of her steaming south at
    // 12 kn, straight at her: in alarm whenever her CPA is known.
    const double ownLat = 51.02, ownLon = 1.421667, shipLat = ownLat + 1.5 / 60;
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    auto send = [&](const char* rmcBody) {
        far.write(rmc(rmcBody));
        far.write(positionReport(1, 235000077, shipLat, ownLon, 120, 1800));
        far.waitForBytesWritten(1000);
    };
    auto ship = [&]() -> const ais::AISTarget* { return parts.ais.table.at(parts.ais.table.indexOf(235000077)); };
    auto waitForCpa = [&](bool known) {
        // A few instrument timer ticks after the fix, so the CPA has been worked from it.
        QTest::qWait(400);
        return waitFor([&] { return ship() && ship()->cpaKnown == known; });
    };
    window->chartPane()->LocatePoint(static_cast<float>(ownLat), static_cast<float>(ownLon));

    const QString cpaNotAvailable = QStringLiteral("CPA\t\t : ") + NotAvailableText();
    const QRegularExpression cpaNow(QStringLiteral("^CPA\t\t : \\d+\\.\\d\\dnm @ \\d\\d:\\d\\d$"));
    auto cpaLine = [](const QStringList& lines) {
        for (const QString& l : lines)
            if (l.startsWith(QStringLiteral("CPA")))
                return l;
        return QString();
    };
    // What a person sees of the ship: its details from the target list (the list opens on the
    // closing target it finds) and from the chart, the chart's CPA label and the alarm's fill,
    // and the own boat's positions ahead.
    struct Seen {
        QString listCpa, chartDetailsCpa, openCpa;
        bool chartCpaLabel = false, alarmFill = false;
        int aheadShapes = 0;
    };
    auto look = [&] {
        Seen s;
        const TargetList list = targetList(QStringLiteral("235000077"));
        s.listCpa = cpaLine(list.detailsOfClicked);
        s.openCpa = cpaLine(list.detailsAtOpen);
        s.chartDetailsCpa = cpaLine(detailsAt(static_cast<float>(shipLat), static_cast<float>(ownLon)).lines);
        const auto device = test::chartDrawing(window->chartPane()->oGdViewer());
        const QColor ahead = colourFromRGB(Config.PredictedCOGColour);
        for (const test::DrawnShape& d : device->shapes) {
            if (d.kind == test::DrawnShape::Text && d.text.startsWith(QStringLiteral("CPA")) && d.text.contains("nm"))
                s.chartCpaLabel = true;
            // The ship's six-cornered hull, filled while she is in alarm.
            if (d.kind == test::DrawnShape::Polygon && d.points.size() == 6 && d.brush != Qt::NoBrush &&
                d.pen == colourFromRGB(Config.ClassAColour))
                s.alarmFill = true;
            if (d.kind != test::DrawnShape::Text && d.pen == ahead)
                ++s.aheadShapes;
        }
        return s;
    };

    const struct Case {
        const char* what;
        const char* rmcBody;
        bool cpaKnown; // a sailor works a CPA from this fix
    } cases[] = {
        {"speed and course sent", "GPRMC,101500,A,5101.200,N,00125.300,E,4.0,090.0,140626,,", true},
        {"neither sent", "GPRMC,101510,A,5101.200,N,00125.300,E,,,140626,,", false},
        {"speed sent, course not", "GPRMC,101520,A,5101.200,N,00125.300,E,4.0,,140626,,", false},
        {"course sent, speed not", "GPRMC,101530,A,5101.200,N,00125.300,E,,090.0,140626,,", false},
        {"stopped: speed 0, course not sent", "GPRMC,101540,A,5101.200,N,00125.300,E,0.0,,140626,,", true},
        {"speed and course sent again", "GPRMC,101550,A,5101.200,N,00125.300,E,4.0,090.0,140626,,", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        send(c.rmcBody);
        ASSERT_TRUE(waitForCpa(c.cpaKnown));
        ASSERT_EQ(parts.instruments.OwnBoatFixFlags[0], -1);
        const Seen s = look();
        if (c.cpaKnown) {
            EXPECT_TRUE(cpaNow.match(s.listCpa).hasMatch()) << s.listCpa.toStdString();
            EXPECT_TRUE(cpaNow.match(s.chartDetailsCpa).hasMatch()) << s.chartDetailsCpa.toStdString();
            EXPECT_TRUE(cpaNow.match(s.openCpa).hasMatch()) << "the list opens on the closing ship";
            EXPECT_TRUE(s.chartCpaLabel);
            EXPECT_TRUE(s.alarmFill) << "closing to nothing inside the alarm range";
            EXPECT_GT(s.aheadShapes, 0);
        } else {
            EXPECT_EQ(s.listCpa, cpaNotAvailable);
            EXPECT_EQ(s.chartDetailsCpa, cpaNotAvailable);
            EXPECT_FALSE(cpaNow.match(s.openCpa).hasMatch()) << "nothing is known to close: " << s.openCpa.toStdString();
            EXPECT_FALSE(s.chartCpaLabel);
            EXPECT_FALSE(s.alarmFill) << "no alarm from a CPA that is not known";
            EXPECT_EQ(s.aheadShapes, 0) << "no positions ahead from a speed or course not known";
        }
    }
}

// A point marked on the chart ("M" over a waypoint) while GPS is on: the range and bearing from
// the boat, and her arrival there, are worked only from a current fix. Before the first fix and
// after the receiver loses it they read "Not available", never a range from 0,0 or from where she
// was last.
TEST_F(AisWiringTest, TheMarkedPointIsMeasuredFromTheBoatOnlyWhileHerFixIsCurrent)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    const PointList& wps = parts.waypoints.CurrentWaypoints;
    ASSERT_GT(wps.size(), 1u) << "the sample waypoints are loaded";
    const GpxPoint mark = wps[1];
    PtyPair pair(QStringLiteral("markfix"));
    ASSERT_TRUE(pair.ready());
    enableCombinedLink(pair.link, "Marked");
    ASSERT_FALSE(HasFatalFailure());
    ChartPane* pane = window->chartPane();
    pane->LocatePoint(mark.Lat, mark.Lon);
    QTest::qWait(20);
    QWidget* vp = pane->oGdViewer()->viewport();
    const auto at = [&](float lat, float lon) {
        int vx = 0, vy = 0;
        pane->oGdViewer()->ImageToViewerPoint(LonToPixelX(lon), LatToPixelY(lat), vx, vy);
        return QPoint(vx, vy);
    };
    const auto hover = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(vp, &e);
    };
    // The mouse over the waypoint, "M" marks it; the mouse moved on a little, the readout speaks.
    const QPoint over = at(mark.Lat, mark.Lon);
    hover(over);
    QTest::keyClick(pane->oGdViewer(), Qt::Key_M);
    ASSERT_EQ(pane->state.MarkedPointState, -1);
    const auto fromBoat = [&] {
        hover(over + QPoint(3, 2));
        QCoreApplication::processEvents();
        return window->gpsLabel()->text();
    };
    const QString notAvailable = QStringLiteral("From Boat To Marked Point ") + NotAvailableText();

    EXPECT_TRUE(fromBoat().startsWith(notAvailable)) << fromBoat().toStdString(); // no fix yet
    EXPECT_TRUE(fromBoat().contains(QStringLiteral("ETA at Marked Point ") + NotAvailableText()));

    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write(rmc("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == -1; }));
    const QRegularExpression measured(QStringLiteral("^From Boat To Marked Point \\d+\\.\\dnm @\\d\\d\\d"));
    EXPECT_TRUE(measured.match(fromBoat()).hasMatch()) << fromBoat().toStdString();

    far.write(rmc("GPRMC,101501,V,5101.210,N,00125.300,E,5.5,045.0,140626,,"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == 0; }));
    EXPECT_TRUE(fromBoat().startsWith(notAvailable)) << fromBoat().toStdString();
}

// The target list while the own boat has no current fix: GPS switched off with AIS still on, or
// the receiver's fix lost (a warning sentence). Each line then ends with the target's own
// position, no line is made current as the list opens (nothing is known to close), and neither
// "Mark This Point" nor "Clear Marked Point" shows until a line is clicked. With the fix back,
// range and bearing return and the list opens on the closing ship.
TEST_F(AisWiringTest, TheTargetListWithoutACurrentFixGivesTheTargetsPositions)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    PtyPair gpsPair(QStringLiteral("gpsonly")), aisPair(QStringLiteral("aisonly"));
    ASSERT_TRUE(gpsPair.ready());
    ASSERT_TRUE(aisPair.ready());
    parts.serial.setPortPath(3, gpsPair.link);
    parts.serial.setPortPath(5, aisPair.link);
    Config.GPSPortIndex = 3;
    Config.GPSBaudCode = 4;
    Config.AISPortIndex = 5;
    Config.AISBaudCode = 7;
    Config.CombinedGPSAISPort = 0;
    window->resize(1200, 800);
    window->show();
    QTest::qWait(20);
    for (const char* item : {"mnuGPSattach", "mnuAISEnable"}) {
        ASSERT_TRUE(withModal<instruments::FrmGPSLog>([&] { window->item(QLatin1String(item))->trigger(); },
                                                      [](instruments::FrmGPSLog& d) {
                                                          d.txtFileName->setText(QStringLiteral("NoFix"));
                                                          QTest::mouseClick(d.cmdOk, Qt::LeftButton);
                                                      }))
            << item;
    }
    ASSERT_TRUE(window->GpsOn());
    ASSERT_TRUE(window->AisOn());

    // The own boat at 51 01.200N 001 25.300E; two ships due north of her: one 2.8 nm off steaming
    // north, away from her, and one 1.8 nm off steaming south, straight at her.
    QSerialPort gps(gpsPair.peer), aisLink(aisPair.peer);
    ASSERT_TRUE(gps.open(QIODevice::ReadWrite));
    ASSERT_TRUE(aisLink.open(QIODevice::ReadWrite));
    const auto fix = [&](const char* body) {
        gps.write(rmc(body));
        gps.waitForBytesWritten(1000);
    };
    fix("GPRMC,101500,A,5101.200,N,00125.300,E,4.0,090.0,140626,,");
    aisLink.write(positionReport(1, 235000011, 51.0 + 4.0 / 60, 1.0 + 25.3 / 60, 60, 0));
    aisLink.write(positionReport(1, 235000022, 51.0 + 3.0 / 60, 1.0 + 25.3 / 60, 120, 1800));
    aisLink.waitForBytesWritten(1000);
    auto closing = [&]() -> const ais::AISTarget* { return parts.ais.table.at(parts.ais.table.indexOf(235000022)); };
    ASSERT_TRUE(waitFor([&] { return parts.ais.table.count() == 2 && closing() && closing()->cpaKnown; }));

    const QRegularExpression rangeAndBearing(QString::fromUtf8("\t\\d+\\.\\d nm @\\d\\d\\d°T$"));
    const QStringList positions{QStringLiteral("\t51.04.00N  001.25.30E"), QStringLiteral("\t51.03.00N  001.25.30E")};
    auto expectPositions = [&](const char* what) {
        SCOPED_TRACE(what);
        const TargetList list = targetList(QStringLiteral("235000022"));
        ASSERT_EQ(list.lines.size(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(list.lines[i].endsWith(positions[i])) << list.lines[i].toStdString();
        EXPECT_EQ(list.current, -1) << "no line is made current as the list opens";
        EXPECT_TRUE(list.detailsAtOpen.isEmpty()) << list.detailsAtOpen.join(" | ").toStdString();
        EXPECT_FALSE(list.markShownAtOpen) << "Mark This Point stays hidden";
        EXPECT_FALSE(list.clearShownAtOpen) << "no point is marked";
        // A click still shows the ship's details.
        EXPECT_TRUE(list.detailsOfClicked.contains(QStringLiteral("MMSI\t\t : 235000022")))
            << list.detailsOfClicked.join(" | ").toStdString();
    };
    auto expectRanges = [&](const char* what) {
        SCOPED_TRACE(what);
        const TargetList list = targetList(QStringLiteral("235000022"));
        ASSERT_EQ(list.lines.size(), 2);
        for (const QString& line : list.lines)
            EXPECT_TRUE(rangeAndBearing.match(line).hasMatch()) << line.toStdString();
        ASSERT_GE(list.current, 0);
        EXPECT_TRUE(list.lines[list.current].contains(QStringLiteral("235000022"))) << "opens on the closing ship";
    };

    expectRanges("fix current");

    // The receiver loses its fix: a warning sentence.
    fix("GPRMC,101510,V,5101.200,N,00125.300,E,4.0,090.0,140626,,");
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == 0; }));
    expectPositions("fix lost");

    fix("GPRMC,101520,A,5101.200,N,00125.300,E,4.0,090.0,140626,,");
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == -1 && closing()->cpaKnown; }));
    expectRanges("fix back");

    // GPS switched off; AIS reception goes on.
    window->item(QStringLiteral("mnuPosGpsDisconnect"))->trigger();
    ASSERT_FALSE(window->GpsOn());
    ASSERT_TRUE(window->AisOn());
    aisLink.write(positionReport(1, 235000022, 51.0 + 3.0 / 60, 1.0 + 25.3 / 60, 120, 1800));
    aisLink.waitForBytesWritten(1000);
    QTest::qWait(300);
    expectPositions("GPS off, AIS on");
}

// The AIS targets are what the link or the replay receives: once it stops, no ship is left on the
// chart as the screen shows it (repainted at once), in a target list still open, or in the list
// and on the chart when reception starts again before any station has been heard anew. A point
// marked on the ship from the target list goes with her: no red circle is left on the chart, and
// the next list offers no "Clear Marked Point" for it. Each way the targets stop: AIS Disable on
// the AIS port of its own and on the shared GPS/AIS port, the AIS port unplugged while the target
// list is open, an AIS replay halted, and the port diagnostics releasing the link.
TEST_F(AisWiringTest, TargetsNoLongerReceivedLeaveTheChartAndTheLists)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    const QuestionHandler oldQuestions = setQuestionHandler([](const QString&, const QString&) { return true; });
    Config.ShowAISDetails = -1;
    Config.AISLabelLines = {4, 5, 0, 0, 0, 0, 0, 0}; // heading, MMSI
    ShowAISTargets = -1;
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), test::kEventDeadlineMs));
    const double shipLat = 51.03, shipLon = 1.42;
    const uint32_t mmsi = 235000033;
    window->chartPane()->LocatePoint(static_cast<float>(shipLat), static_cast<float>(shipLon));
    window->chartPane()->RedrawViewer(); // painted now, before the screen is read
    // The ship's colour round her place on the chart as the screen holds it now (its last paint,
    // not a paint made for the test).
    const QColor classA = colourFromRGB(Config.ClassAColour), markRed(255, 0, 0);
    auto pixelsOnScreen = [&](double lat, double lon, const QColor& colour) {
        ChartViewer* viewer = window->chartPane()->oGdViewer();
        int vx = 0, vy = 0;
        viewer->ImageToViewerPoint(LonToPixelX(static_cast<float>(lon)), LatToPixelY(static_cast<float>(lat)), vx, vy);
        const QPoint at = viewer->viewport()->mapTo(window.get(), QPoint(vx, vy));
        const QImage shot = window->screen()->grabWindow(window->winId(), at.x() - 40, at.y() - 40, 80, 80).toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == colour)
                    ++n;
        return n;
    };
    auto shipPixelsOnScreen = [&](double lat, double lon) { return pixelsOnScreen(lat, lon, classA); };
    const int withoutShip = shipPixelsOnScreen(shipLat, shipLon);
    const int withoutMark = pixelsOnScreen(shipLat, shipLon, markRed);
    // The list's lines, and whether it offers "Clear Marked Point".
    bool clearOffered = false;
    auto listLines = [&] {
        QStringList lines;
        QAction* list = window->item(QStringLiteral("mnuAISTargetList"));
        EXPECT_TRUE(list->isEnabled());
        withModal<ais::FrmAISSummary>([&] { list->trigger(); }, [&](ais::FrmAISSummary& d) {
            for (int i = 0; i < d.lstAISTargets()->count(); ++i)
                lines << d.lstAISTargets()->item(i)->text();
            clearOffered = d.cmdClear()->isVisible();
        });
        return lines;
    };
    // AIS > Show AIS Target List, a click on the ship's line, "Mark This Point", and the list
    // closed.
    auto markTheShip = [&] {
        bool marked = false;
        withModal<ais::FrmAISSummary>([&] { window->item(QStringLiteral("mnuAISTargetList"))->trigger(); },
                                      [&](ais::FrmAISSummary& d) {
                                          QListWidget* lines = d.lstAISTargets();
                                          for (int i = 0; i < lines->count(); ++i)
                                              if (lines->item(i)->text().contains(QString::number(mmsi))) {
                                                  const QRect r = lines->visualItemRect(lines->item(i));
                                                  QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, r.center());
                                                  QTest::mouseClick(d.cmdMarkAISPt(), Qt::LeftButton);
                                                  marked = true;
                                              }
                                      });
        return marked;
    };

    enum class Way { Disable, DisableShared, Unplugged, UnpluggedDetails, ReplayHalted, Diagnostics };
    const struct Case {
        const char* why;
        Way way;
    } cases[] = {
        {"AIS Disable, the AIS port of its own", Way::Disable},
        {"AIS Disable, the shared GPS/AIS port", Way::DisableShared},
        {"the AIS port unplugged with the target list open", Way::Unplugged},
        {"the AIS port unplugged with the ship's details open", Way::UnpluggedDetails},
        {"an AIS replay halted", Way::ReplayHalted},
        {"Help > Comms Ports Diagnostics releasing the link", Way::Diagnostics},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto pair = std::make_unique<PtyPair>(QStringLiteral("aislink"));
        ASSERT_TRUE(pair->ready());
        parts.serial.setPortPath(5, pair->link);
        Config.AISPortIndex = 5;
        Config.AISBaudCode = 7;
        Config.CombinedGPSAISPort = c.way == Way::DisableShared ? -1 : 0;
        auto enableAis = [&] {
            return withModal<instruments::FrmGPSLog>([&] { window->item(QStringLiteral("mnuAISEnable"))->trigger(); },
                                                     [](instruments::FrmGPSLog& d) {
                                                         d.txtFileName->setText(QStringLiteral("Gone"));
                                                         QTest::mouseClick(d.cmdOk, Qt::LeftButton);
                                                     });
        };
        QSerialPort far(pair->peer);
        if (c.way == Way::ReplayHalted) {
            ASSERT_TRUE(withModal<instruments::FrmNMEAReplay>(
                [&] { window->item(QStringLiteral("mnuAISReplay"))->trigger(); }, [](instruments::FrmNMEAReplay& d) {
                    d.txtFileName->setText(QStringLiteral("Sample Passage"));
                    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
                }));
            ASSERT_TRUE(window->LogReplayRunning());
            // The replay's stations, and the ship of this test among them.
            ASSERT_TRUE(waitFor([&] { return parts.ais.table.count() > 0; }));
            parts.instruments.ProcessAISPortSentence(QString::fromLatin1(positionReport(1, mmsi, shipLat, shipLon, 60, 900)));
        } else {
            ASSERT_TRUE(enableAis());
            ASSERT_TRUE(window->AisOn());
            ASSERT_TRUE(far.open(QIODevice::ReadWrite));
            far.write(positionReport(1, mmsi, shipLat, shipLon, 60, 900));
            far.waitForBytesWritten(test::kEventDeadlineMs);
        }
        ASSERT_TRUE(waitFor([&] { return parts.ais.table.indexOf(mmsi) > 0; }));
        window->chartPane()->RedrawViewer();
        ASSERT_GT(shipPixelsOnScreen(shipLat, shipLon), withoutShip + 10);
        ASSERT_TRUE(markTheShip());
        // The chart's own paint after the mark, whenever it comes.
        ASSERT_TRUE(waitFor([&] { return pixelsOnScreen(shipLat, shipLon, markRed) > withoutMark + 10; }))
            << "the marked point's red circle";

        QStringList stillListed{QStringLiteral("not opened")};
        bool stillOffersTheMark = false; // the open list's "Clear Marked Point" or "Mark This Point"
        switch (c.way) {
        case Way::Disable:
        case Way::DisableShared:
            window->item(QStringLiteral("mnuAISDisable"))->trigger();
            break;
        case Way::Unplugged:
            withModal<ais::FrmAISSummary>([&] { window->item(QStringLiteral("mnuAISTargetList"))->trigger(); },
                                          [&](ais::FrmAISSummary& d) {
                                              EXPECT_GT(d.lstAISTargets()->count(), 0);
                                              EXPECT_TRUE(d.cmdClear()->isVisible()) << "the ship's mark to clear";
                                              far.close();
                                              pair.reset(); // the far end goes away
                                              waitFor([&] { return !window->AisOn(); });
                                              // The lists emptied as the link goes, whenever that is.
                                              waitFor([&] {
                                                  return d.lstAISTargets()->count() == 0 && d.List1()->count() == 0
                                                         && !d.cmdClear()->isVisible() && !d.cmdMarkAISPt()->isVisible();
                                              });
                                              stillListed.clear();
                                              for (int i = 0; i < d.lstAISTargets()->count(); ++i)
                                                  stillListed << d.lstAISTargets()->item(i)->text();
                                              for (int i = 0; i < d.List1()->count(); ++i)
                                                  stillListed << d.List1()->item(i)->text();
                                              stillOffersTheMark = d.cmdClear()->isVisible() ||
                                                                   d.cmdMarkAISPt()->isVisible();
                                          });
            EXPECT_TRUE(stillListed.isEmpty()) << stillListed.join(" | ").toStdString();
            EXPECT_FALSE(stillOffersTheMark) << "the open list offers to clear a mark that went with the ship";
            break;
        case Way::UnpluggedDetails: {
            // The ship picked on the chart, her details open as the port goes.
            ChartPane* pane = window->chartPane();
            pane->state.CursorLat = static_cast<float>(shipLat);
            pane->state.CursorLon = static_cast<float>(shipLon);
            withModal<ais::FrmAisDetails>([&] { pane->mnuPUAISDetails_Click(); }, [&](ais::FrmAisDetails& d) {
                EXPECT_GT(d.List1()->count(), 0);
                far.close();
                pair.reset();
                waitFor([&] { return !window->AisOn(); });
                waitFor([&] { return d.List1()->count() == 0 && d.txtMMSI()->toPlainText().isEmpty(); });
                stillListed.clear();
                for (int i = 0; i < d.List1()->count(); ++i)
                    stillListed << d.List1()->item(i)->text();
                if (!d.txtMMSI()->toPlainText().isEmpty())
                    stillListed << d.txtMMSI()->toPlainText();
            });
            EXPECT_TRUE(stillListed.isEmpty()) << stillListed.join(" | ").toStdString();
            break;
        }
        case Way::ReplayHalted:
            window->item(QStringLiteral("mnuAISReplayHalt"))->trigger();
            break;
        case Way::Diagnostics:
            EXPECT_TRUE(withModal<instruments::FrmCommsInfo>([&] { window->item(QStringLiteral("mnuCommsMonitor"))->trigger(); },
                                                             [&](instruments::FrmCommsInfo& d) {
                                                                 QTest::mouseClick(d.cmdOK, Qt::LeftButton);
                                                             }));
            break;
        }
        waitFor([&] { return !window->AisOn() && !window->LogReplayRunning(); });
        ASSERT_FALSE(window->AisOn());
        ASSERT_FALSE(window->LogReplayRunning());
        // The chart's own paint after the link went, whenever it comes.
        EXPECT_TRUE(waitFor([&] { return shipPixelsOnScreen(shipLat, shipLon) == withoutShip; }))
            << "the ship stays on the chart";
        EXPECT_TRUE(waitFor([&] { return pixelsOnScreen(shipLat, shipLon, markRed) == withoutMark; }))
            << "the marked point stays on the chart";

        // Reception again, before any station is heard: no ship of before is shown as received.
        if (!pair) {
            pair = std::make_unique<PtyPair>(QStringLiteral("aislink"));
            ASSERT_TRUE(pair->ready());
            parts.serial.setPortPath(5, pair->link);
        }
        Config.CombinedGPSAISPort = 0;
        ASSERT_TRUE(enableAis());
        ASSERT_TRUE(window->AisOn());
        window->chartPane()->RedrawViewer();
        EXPECT_EQ(shipPixelsOnScreen(shipLat, shipLon), withoutShip);
        EXPECT_EQ(pixelsOnScreen(shipLat, shipLon, markRed), withoutMark) << "the marked point is back";
        const QStringList listed = listLines();
        EXPECT_TRUE(listed.isEmpty()) << listed.join(" | ").toStdString();
        EXPECT_FALSE(clearOffered) << "\"Clear Marked Point\" offered for a ship of the passage before";
        window->item(QStringLiteral("mnuAISDisable"))->trigger();
        ASSERT_FALSE(window->AisOn());
        messages.clear();
    }
    setQuestionHandler(oldQuestions);
}

// The target list holds the replay still while it is read, and the AIS menu says so: after
// AIS > Show AIS Target List and Esc the replay reads nothing more and its pause item offers
// "Resume Log Replay"; choosing it reads on and the item offers "Pause Log Replay" again. Each
// choice does what the item said before it.
TEST_F(AisWiringTest, TheTargetListPausesAReplayAndTheMenuSaysSo)
{
    window->resize(1200, 800);
    window->show();
    QTest::qWait(20);
    ASSERT_TRUE(withModal<instruments::FrmNMEAReplay>([&] { window->item(QStringLiteral("mnuAISReplay"))->trigger(); },
                                                      [](instruments::FrmNMEAReplay& d) {
                                                          d.txtFileName->setText(QStringLiteral("Sample Passage"));
                                                          QTest::mouseClick(d.cmdOk, Qt::LeftButton);
                                                      }));
    ASSERT_TRUE(window->LogReplayRunning());
    QAction* pause = window->item(QStringLiteral("mnuAISReplayPause"));
    ASSERT_TRUE(pause->isEnabled());
    const QString pauseText = QStringLiteral("Pause Log Replay"), resumeText = QStringLiteral("Resume Log Replay");
    ASSERT_EQ(pause->text(), pauseText);
    instruments::InstrumentService& s = parts.instruments;
    auto readsOn = [&] {
        const qint64 at = s.ReplayFilePosition;
        return waitFor([&] { return s.ReplayFilePosition > at; }, 3000);
    };
    auto holdsStill = [&] {
        const qint64 at = s.ReplayFilePosition;
        QTest::qWait(300); // several of the replay's 40 ms lines
        return s.ReplayFilePosition == at;
    };
    ASSERT_TRUE(readsOn());

    bool listed = false;
    test::withModals([&] { window->item(QStringLiteral("mnuAISTargetList"))->trigger(); }, [&](QWidget* w) {
        if (auto* list = qobject_cast<ais::FrmAISSummary*>(w)) {
            listed = true;
            QTest::keyClick(list, Qt::Key_Escape);
        }
    });
    ASSERT_TRUE(listed);
    EXPECT_TRUE(holdsStill()) << "the replay reads on after the target list";
    EXPECT_EQ(pause->text().toStdString(), resumeText.toStdString()) << "the AIS menu while the replay is paused";

    // The item does what it says, each way, twice round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const bool paused = pause->text() == resumeText;
        pause->trigger();
        if (paused) {
            EXPECT_TRUE(readsOn()) << "\"Resume Log Replay\" left the replay paused";
            EXPECT_EQ(pause->text().toStdString(), pauseText.toStdString());
        } else {
            EXPECT_TRUE(holdsStill()) << "\"Pause Log Replay\" let the replay read on";
            EXPECT_EQ(pause->text().toStdString(), resumeText.toStdString());
        }
    }
    window->item(QStringLiteral("mnuAISReplayHalt"))->trigger();
    EXPECT_FALSE(window->LogReplayRunning());
    EXPECT_EQ(pause->text().toStdString(), pauseText.toStdString());
}

// The MOB readout's double-click opens the AIS target list while AIS reception runs, as a person
// does it: the mouse moved over the strip to the readout's text, and a double-click there. GPS
// and AIS on one port ("GPS is Connected to AIS"), a route point laid and MOB set on it, AIS
// enabled with nothing yet received (the GPS readout beside it not yet written, until the move
// over the strip writes it), again once a ship is heard, and once a fix with a heading has come
// (the GPS readout's longest line); with the toolbars shown and hidden. Through all of it the MOB
// readout stands where it stood.
TEST_F(AisWiringTest, TheMobReadoutsDoubleClickOpensTheTargetList)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    const QuestionHandler oldQuestions = setQuestionHandler([](const QString&, const QString&) { return true; });
    // The mark is the program's, not the window's: no later test starts with it set.
    MOBActive = 0;
    MOBLat = MOBLon = 0;
    const auto noMark = qScopeGuard([oldQuestions] {
        MOBActive = 0;
        MOBLat = MOBLon = 0;
        setQuestionHandler(oldQuestions);
    });
    window->resize(1366, 768);
    window->show();
    QTest::qWait(20);
    ChartPane* pane = window->chartPane();
    pane->LocatePoint(51.02f, 1.43f);
    QTest::qWait(20);
    // Shift and a click on the chart lays a route point; MOB, Yes, sets the mark on it.
    int vx = 0, vy = 0;
    pane->oGdViewer()->ImageToViewerPoint(LonToPixelX(1.43f), LatToPixelY(51.02f), vx, vy);
    QTest::mouseClick(pane->oGdViewer()->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(vx, vy));
    window->clickButton(FrmChart::ToolbarId::Main, window->button(FrmChart::ToolbarId::Main, "MOB")->index);
    ASSERT_EQ(MOBActive, -1);
    QLabel* mob = window->mobLabel();
    ASSERT_TRUE(mob->text().startsWith(QStringLiteral("MOB Position"))) << mob->text().toStdString();

    PtyPair pair(QStringLiteral("mobais"));
    ASSERT_TRUE(pair.ready());
    enableCombinedLink(pair.link, "Mob");
    ASSERT_FALSE(HasFatalFailure());
    window->resize(1366, 768);
    QTest::qWait(300); // instrument timer ticks with nothing received

    // Where the readout's "MOB" stands on the screen now; the mouse moved there over the strip,
    // then a double-click on whatever is there.
    auto doubleClickOnTheReadout = [&] {
        const QFontMetrics fm = mob->fontMetrics();
        const QPoint at = mob->mapTo(window.get(), QPoint(fm.horizontalAdvance(QStringLiteral("MOB")) / 2 + 2, fm.height() / 2 + 2));
        QWindow* screen = window->windowHandle();
        for (int x = at.x() - 30; x <= at.x(); x += 10) {
            QTest::mouseMove(screen, QPoint(x, at.y()));
            QTest::qWait(20);
        }
        bool opened = false;
        test::withModals([&] { QTest::mouseDClick(screen, Qt::LeftButton, {}, at); }, [&](QWidget* w) {
            opened = opened || qobject_cast<ais::FrmAISSummary*>(w) != nullptr;
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        });
        QTest::qWait(60);
        return opened;
    };
    QAction* toolbars = window->item(QStringLiteral("mnuToolBarVisible"));
    std::map<bool, int> mobPlace; // where the readout stood first, with the toolbars shown or hidden
    auto bothLayouts = [&](const char* when) {
        for (bool shown : {true, false}) {
            SCOPED_TRACE(std::string(when) + (shown ? ", toolbars shown" : ", toolbars hidden"));
            if ((Config.ToolbarsVisible == -1) != shown)
                toolbars->trigger();
            ASSERT_EQ(Config.ToolbarsVisible == -1, shown);
            QTest::qWait(20);
            EXPECT_TRUE(doubleClickOnTheReadout());
            // The moves over the strip wrote the GPS readout: the MOB readout has not moved.
            const int x = mob->mapTo(window.get(), QPoint()).x();
            const int first = mobPlace.try_emplace(shown, x).first->second;
            EXPECT_EQ(x, first) << window->gpsLabel()->text().toStdString();
        }
    };
    bothLayouts("nothing yet received");
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write(positionReport(1, 235000044, 51.03, 1.42, 60, 900));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return parts.ais.table.count() == 1; }));
    QTest::qWait(100);
    bothLayouts("a ship heard");
    // A fix with its heading: the readout's longest line, as wide as its figures make it.
    far.write(rmc("GPRMC,101500,A,5103.20,N,00125.30,E,12.5,245.5,140626,,"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == -1; }));
    QTest::qWait(100);
    bothLayouts("a fix with a heading");
    EXPECT_TRUE(window->gpsLabel()->text().contains(QString::fromUtf8("Heading 245.5°T @ 12.5 Kn")))
        << window->gpsLabel()->text().toStdString();
}

// A target's predicted positions drift with the tidal stream of the inputs in force. The person
// replays a log of one ship reporting in the sample tidal waters at 15 June 2026 09:00, then one
// input of the stream changes: the working time set to 15:00 by hand (the tide turned), or the
// area's diamond file turned about by another program. Each reader of the predictions shows what
// a replay of the same log made after the change shows, not the stream the ship reported in.
TEST_F(AisWiringTest, PredictedPositionsFollowTheWorkingTime)
{
    ASSERT_EQ(Config.StreamDataAvailable, -1) << "the sample area's streams are not in use";
    // Every report is heard at the same moment, so the replays differ only by the working time.
    const QDateTime heard(QDate(2026, 6, 15), QTime(9, 0));
    parts.ais.setClock([heard] { return heard; }, {});
    const uint32_t mmsi = 235000021;
    const double lat = 51.02, lon = 1.43;
    {
        QFile log(parts.instruments.logPath(QStringLiteral("Tide Turn")));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(positionReport(1, mmsi, lat, lon, 60, 450));
    }
    window->resize(1200, 800);
    window->show();
    QTest::qWait(20);

    auto setTime = [&](const char* time) {
        bool opened = false;
        test::withModals([&] { window->item(QStringLiteral("mnudate"))->trigger(); }, [&](QWidget* d) {
            auto* entry = qobject_cast<FrmTimDat*>(d);
            if (!entry || opened)
                return;
            opened = true;
            for (auto [box, text] : {std::pair{entry->SelectedDay, QStringLiteral("15")},
                                     std::pair{entry->SelectedMonth, QStringLiteral("June")},
                                     std::pair{entry->SelectedYear, QStringLiteral("2026")},
                                     std::pair{entry->txtSelTime, QString::fromLatin1(time)}}) {
                box->selectAll();
                QTest::keyClicks(box, text);
            }
            QTest::mouseClick(entry->date1ok, Qt::LeftButton);
        });
        window->clockTimer()->stop();
        ASSERT_TRUE(opened);
        ASSERT_FLOAT_EQ(ProgramHours, QTime::fromString(QString::fromLatin1(time), QStringLiteral("hh:mm")).msecsSinceStartOfDay() / 3600000.0f);
    };
    // AIS > Replay Log File, the ship's log, read to its end; her predicted track shown.
    auto replay = [&] {
        ASSERT_TRUE(withModal<instruments::FrmNMEAReplay>([&] { window->item(QStringLiteral("mnuAISReplay"))->trigger(); },
                                                          [](instruments::FrmNMEAReplay& d) {
                                                              d.txtFileName->setText(QStringLiteral("Tide Turn"));
                                                              QTest::mouseClick(d.cmdOk, Qt::LeftButton);
                                                          }));
        ASSERT_TRUE(waitFor([&] { return parts.ais.table.indexOf(static_cast<int32_t>(mmsi)) > 0; })) << messages.join(" | ").toStdString();
        ASSERT_TRUE(window->item(QStringLiteral("mnuAISDisplayPredicted"))->isEnabled());
        // The item switches the tracks on and off: chosen again when it switched them off.
        const int index = parts.ais.table.indexOf(static_cast<int32_t>(mmsi));
        for (int choice = 0; choice < 2 && parts.ais.table.at(index)->ShowPredictedTrack != -1; ++choice)
            window->item(QStringLiteral("mnuAISDisplayPredicted"))->trigger();
        ASSERT_EQ(parts.ais.table.at(index)->ShowPredictedTrack, -1);
    };
    auto halt = [&] {
        window->item(QStringLiteral("mnuAISReplayHalt"))->trigger();
        ASSERT_EQ(parts.ais.table.count(), 0);
    };

    const struct Reader {
        const char* name;
        std::function<QStringList()> read;
    } readers[] = {
        {"the details of the target picked on the chart", [&] { return detailsAt(float(lat), float(lon)).lines; }},
        {"the details of the target clicked in the target list",
         [&] { return targetList(QString::number(mmsi)).detailsOfClicked; }},
        {"the predicted track drawn on the chart",
         [&] {
             window->chartPane()->LocatePoint(float(lat), float(lon));
             QStringList track;
             const QColor magenta(255, 0, 255);
             for (const test::DrawnShape& line : test::chartDrawing(window->chartPane()->oGdViewer())->of(test::DrawnShape::Line))
                 if (line.pen == magenta)
                     track << QStringLiteral("%1,%2 %3,%4")
                                  .arg(line.points.value(0).x())
                                  .arg(line.points.value(0).y())
                                  .arg(line.points.value(1).x())
                                  .arg(line.points.value(1).y());
             return track;
         }},
    };
    // Another program turns every diamond of the area about, hour by hour, and dates the file a
    // minute on; `back` puts the file as it was.
    const QString diamondFile = AreaDiamondFilePath();
    const QByteArray diamondsAsShipped = test::readFile(diamondFile);
    auto diamondsTurned = [&](bool back) {
        QByteArray bytes = diamondsAsShipped;
        if (!back)
            for (qsizetype at = 0; at + kDiamondRecordLength <= bytes.size(); at += kDiamondRecordLength) {
                DiamondRecord d = unpackDiamondRecord(bytes.mid(at, kDiamondRecordLength), 1);
                for (int h = 1; h <= 13; ++h)
                    d.Dir[h] = float((int(d.Dir[h]) + 180) % 360);
                bytes.replace(at, kDiamondRecordLength, packDiamondRecord(d));
            }
        const QDateTime when = QFileInfo(diamondFile).lastModified().addSecs(60);
        QFile file(diamondFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << diamondFile.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    };
    const struct Change {
        const char* name;
        std::function<void()> make;
        std::function<void()> undo;
    } changes[] = {
        {"the working time set to 15:00", [&] { setTime("15:00"); }, [] {}},
        {"the diamond file turned about by another program", [&] { diamondsTurned(false); },
         [&] { diamondsTurned(true); }},
    };
    for (const Change& c : changes)
        for (const Reader& r : readers) {
            SCOPED_TRACE(std::string(c.name) + ", " + r.name);
            ASSERT_NO_FATAL_FAILURE(setTime("09:00"));
            ASSERT_NO_FATAL_FAILURE(replay());
            const QStringList atReport = r.read();
            ASSERT_NO_FATAL_FAILURE(c.make());
            const QStringList shown = r.read();
            ASSERT_NO_FATAL_FAILURE(halt());

            ASSERT_NO_FATAL_FAILURE(replay());
            const QStringList fresh = r.read();
            ASSERT_NO_FATAL_FAILURE(halt());
            ASSERT_NO_FATAL_FAILURE(c.undo());
            ASSERT_FALSE(fresh.isEmpty());
            ASSERT_NE(atReport, fresh) << "the change moves no prediction: it tells nothing";
            EXPECT_EQ(shown, fresh) << "the predictions keep the stream the ship reported in";
        }
}
