// What the chart shows follows the files it is drawn from, with no key or mouse: while the
// program shows the sample area's streams, the imported wind's grid, the waypoints and the chart
// boundaries at a working time the person set (the clock standing), a file the chart draws from
// is written, by another program or by this program's diamond editor, and nothing else is
// touched. Within about a second the screen shows the chart a fresh start on those files shows.
#include "app/sample_program_fixture.h"
#include "chart/chart_files.h"
#include "foundation/config.h"
#include "foundation/program_clock.h"
#include "streams/diamond_record.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "streams/stream_service.h"
#include "platform/folders.h"
#include "tides/port_file.h"
#include "tides/reference_ports.h"
#include "waypoints/waypoint_service.h"
#include "weather/wind_file.h"
#include "chart_drawing.h"
#include "followed_file_bytes.h"

#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace corvane;

// Named: the test files of this program are compiled a few together.
namespace chart_follows_files {

// 15 June 2026 at 10:00, the sample forecast's day.
constexpr int16_t kYear = 2026;
const int16_t kDay = int16_t(QDate(2026, 6, 15).dayOfYear());

class ChartFollowsFiles : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(test::writeFile(WindFilePath(), test::windGridFile(18, 225)));
        // The streams and the imported wind's grid shown, as stored settings: every start shows them.
        ASSERT_TRUE(ChangeConfig([](ConfigRecord& c) {
            c.ShowTidalStreams = 1;
            c.ShowWindGrid = -1;
            c.UseManualWind = 0;
            c.ShowChartBoundaries = -1;
        }));
        const QString chart = Config.ChartPath.trimmed();
        for (const QString& path : {AreaDiamondFilePath(), refPortsFilePath(), WindFilePath(),
                                    parts.waypoints.currentWaypointFilePath(), chartFile(chart, QStringLiteral(".cht")),
                                    chartFile(chart, QStringLiteral(".l55")), portfolioPath(appFolder(), Config.PortfolioName)})
            m_started[path] = test::readFile(path);
        streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return AreaDiamondFilePath(); };
    }
    void TearDown() override
    {
        fresh.reset();
        resetStreamsDialogs();
        test::SampleProgramTest::TearDown();
    }

public:
    ChartViewer* viewer() { return w().chartPane()->oGdViewer(); }

    // The files the program started on, as they were.
    void filesAsStarted()
    {
        for (auto it = m_started.cbegin(); it != m_started.cend(); ++it)
            ASSERT_TRUE(test::writeFile(it.key(), it.value())) << it.key().toStdString();
    }

    // The program started again on the same folders as a new process starts it, then the
    // working time set and the chart shown.
    void startAgain()
    {
        test::SampleProgramTest::startAgain();
        if (HasFatalFailure())
            return;
        chooseWorkingTime(kDay, kYear, 10.0f);
        w().clockTimer()->stop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
        w().RedrawViewer();
        messages.clear();
    }

    // The chart's viewer as the screen holds it now (what the last paint left there), without
    // the widgets over it (the thumbnail).
    QImage onScreen()
    {
        QWidget* viewport = viewer()->viewport();
        const QPoint at = viewport->mapTo(&w(), QPoint(0, 0));
        QImage out = w().screen()
                         ->grabWindow(w().winId(), at.x(), at.y(), viewport->width(), viewport->height())
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
        QPainter painter(&out);
        for (QWidget* over : w().chartPane()->findChildren<QWidget*>())
            if (over != viewport && over->isVisible() && !over->isAncestorOf(viewport)
                && over->parentWidget() == viewport->parentWidget())
                painter.fillRect(QRect(over->mapTo(&w(), QPoint(0, 0)) - at, over->size()), Qt::black);
        return out;
    }

    // Waits up to `ms` for the screen to show `expected`; no event but the program's own.
    bool shownWithin(const QImage& expected, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (onScreen() != expected) {
            if (t.elapsed() > ms)
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    // The file as it started.
    QByteArray started(const QString& path) const { return m_started.value(path); }

    // Another program's save of `bytes` over the file at `path`: a new file renamed over the old.
    static void savedByAnotherProgram(const QString& path, const QByteArray& bytes)
    {
        QSaveFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        ASSERT_TRUE(f.commit());
    }

    // A change of the files made, and the screen showing it before anything else is done (the
    // program has taken in that change, whatever it had to watch anew for the next).
    void changedAndShown(const std::function<void()>& change)
    {
        const QImage was = onScreen();
        ASSERT_NO_FATAL_FAILURE(change());
        QElapsedTimer t;
        t.start();
        while (onScreen() == was && t.elapsed() < 2000)
            QTest::qWait(20);
        ASSERT_NE(onScreen(), was) << "the screen does not show the first change either";
    }

    // Tools > Edit Tidal Diamonds, File > Open (the area's file), 9999-1 clicked, its spring
    // range typed, Change Selected, Esc.
    void springRangeInTheEditor(const QString& range)
    {
        bool changed = false;
        withModals([&] { test::chooseMenuItem(w(), QStringLiteral("mnuDiamondsEdit")); }, [&](QWidget* d) {
            auto* editor = qobject_cast<FrmEditDiamond*>(d);
            if (!editor) {
                shut(d);
                return;
            }
            editor->openAction()->trigger();
            QListWidget* list = editor->diamondList();
            const QList<QListWidgetItem*> line = list->findItems(QStringLiteral("9999-1:"), Qt::MatchStartsWith);
            ASSERT_EQ(line.size(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(line.first()).center());
            test::retype(editor->springRangeBox(), range);
            const QByteArray before = test::readFile(AreaDiamondFilePath());
            QTest::mouseClick(editor->changeButton(), Qt::LeftButton);
            changed = test::readFile(AreaDiamondFilePath()) != before;
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        ASSERT_TRUE(changed) << "the editor wrote nothing: " << messages.join(" | ").toStdString();
    }

private:
    QMap<QString, QByteArray> m_started;
};

struct Row {
    const char* test;  // the row's name among the tests
    const char* name;
    // Done in the running program before the chart is looked at, and before the fresh start.
    std::function<void(ChartFollowsFiles&)> before;
    // The files changed, with no key or click on the chart afterwards.
    std::function<void(ChartFollowsFiles&)> change;
    // The change is in the figures and names the chart writes (not only in where or what it draws).
    bool inTheTexts = true;
};

void nothing(ChartFollowsFiles&) {}

const Row kRows[] = {
    {"DiamondsWrittenInPlace", "the area's diamonds turned about by another program, written in place", nothing,
     [](ChartFollowsFiles&) {
         const QString path = AreaDiamondFilePath();
         ASSERT_TRUE(test::writeFile(path, test::diamondsTurned(test::readFile(path), 180)));
     }},
    {"DiamondsRenamedOver", "the area's diamonds turned about by another program, written to a new file renamed over the old", nothing,
     [](ChartFollowsFiles&) {
         const QString path = AreaDiamondFilePath();
         ChartFollowsFiles::savedByAnotherProgram(path, test::diamondsTurned(test::readFile(path), 180));
     }},
    {"DiamondsRenamedOverTwice", "the same save, then another that turns them back: each renamed over the file the one before made",
     [](ChartFollowsFiles& t) {
         const QString path = AreaDiamondFilePath();
         t.changedAndShown([&] { ChartFollowsFiles::savedByAnotherProgram(path, test::diamondsTurned(test::readFile(path), 180)); });
     },
     [](ChartFollowsFiles& t) {
         ChartFollowsFiles::savedByAnotherProgram(AreaDiamondFilePath(), t.started(AreaDiamondFilePath()));
     }},
    {"RefPortsWrittenInPlace", "Refports.hc: the first port's M2 phase moved a quarter turn by another program", nothing,
     [](ChartFollowsFiles&) {
         const QString path = refPortsFilePath();
         QByteArray bytes = test::readFile(path);
         RefPortRecord port = unpackRefPortRecord(bytes.left(kPortRecordLength));
         port.M2g = float((int(port.M2g) + 90) % 360);
         bytes.replace(0, kPortRecordLength, packRefPortRecord(port));
         ASSERT_TRUE(test::writeFile(path, bytes));
     }},
    {"WindFileWrittenInPlace", "~wind.dat rewritten by another program: 30 knots from the west", nothing,
     [](ChartFollowsFiles&) { ASSERT_TRUE(test::writeFile(WindFilePath(), test::windGridFile(30, 270))); }},
    {"WindFileMadeAnew", "~wind.dat made by another program where it had deleted it",
     [](ChartFollowsFiles& t) { t.changedAndShown([] { ASSERT_TRUE(QFile::remove(WindFilePath())); }); },
     [](ChartFollowsFiles&) { ASSERT_TRUE(test::writeFile(WindFilePath(), test::windGridFile(30, 270))); }},
    {"EditorChangeSelected", "Edit Tidal Diamonds: 9999-1's spring range 6.9 to 9.5, Change Selected, Esc", nothing,
     [](ChartFollowsFiles& t) { t.springRangeInTheEditor(QStringLiteral("9.5")); }},
    {"EditorChangeTakenBack", "Edit Tidal Diamonds: that change taken back, the spring range 9.5 to 6.9 again",
     [](ChartFollowsFiles& t) { t.springRangeInTheEditor(QStringLiteral("9.5")); },
     [](ChartFollowsFiles& t) { t.springRangeInTheEditor(QStringLiteral("6.9")); }},
    {"WaypointFile", "the current waypoint file: a mark in the strait added by another program", nothing,
     [](ChartFollowsFiles& t) {
         const QString path = t.p().waypoints.currentWaypointFilePath();
         QByteArray gpx = test::readFile(path);
         const qsizetype end = gpx.lastIndexOf("</gpx>");
         ASSERT_GT(end, 0) << gpx.toStdString();
         gpx.insert(end, "  <wpt lat=\"51.000000\" lon=\"1.300000\"><name>Varne Watch</name></wpt>\n");
         ASSERT_TRUE(test::writeFile(path, gpx));
     }},
    {"ChartCalibration", "the chart's calibration: its longitudes moved a fiftieth of a degree east by another program",
     nothing,
     [](ChartFollowsFiles&) {
         const QString path = chartFile(Config.ChartPath.trimmed(), QStringLiteral(".cht"));
         QByteArray bytes = test::readFile(path);
         ChartCalibration c = ChartCalibration::unpack(bytes.left(ChartCalibration::RecordLength));
         c.leftLon += 0.02f;
         c.rightLon += 0.02f;
         bytes.replace(0, ChartCalibration::RecordLength, c.pack());
         ASSERT_TRUE(test::writeFile(path, bytes));
     },
     false},
    {"ChartPicture", "the chart's picture: saved again by another program, its colours turned over", nothing,
     [](ChartFollowsFiles&) {
         const QString path = chartFile(Config.ChartPath.trimmed(), QStringLiteral(".l55"));
         QImage picture(path, "PNG");
         ASSERT_FALSE(picture.isNull());
         picture.invertPixels();
         QByteArray png;
         QBuffer buffer(&png);
         ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
         ChartFollowsFiles::savedByAnotherProgram(path, png);
     },
     false},
    {"ChartPictureBack", "the chart's picture missing at start, then put back by another program",
     [](ChartFollowsFiles& t) {
         // The program started with the picture gone: it says so, and the viewer is grey.
         const QString path = chartFile(Config.ChartPath.trimmed(), QStringLiteral(".l55"));
         ASSERT_TRUE(QFile::remove(path));
         t.failingSteps = {QStringLiteral("ChartPicture")};
         ASSERT_NO_FATAL_FAILURE(t.startAgain());
         t.failingSteps.clear();
     },
     [](ChartFollowsFiles& t) {
         const QString path = chartFile(Config.ChartPath.trimmed(), QStringLiteral(".l55"));
         ASSERT_TRUE(test::writeFile(path, t.started(path)));
     },
     false},
    {"Portfolio", "the area's portfolio: the box of chart 9999-2 moved a tenth of a degree east by another program",
     nothing,
     [](ChartFollowsFiles&) {
         const QString path = portfolioPath(appFolder(), Config.PortfolioName);
         QByteArray bytes = test::readFile(path);
         const int at = PortfolioChart::RecordLength;
         PortfolioChart chart = PortfolioChart::unpack(bytes.mid(at, PortfolioChart::RecordLength));
         ASSERT_EQ(chart.number(), QStringLiteral("9999-2"));
         chart.lowerLon += 0.1f;
         chart.upperLon += 0.1f;
         bytes.replace(at, PortfolioChart::RecordLength, chart.pack());
         ASSERT_TRUE(test::writeFile(path, bytes));
     },
     false},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class FilesUnderTheChart : public ChartFollowsFiles, public ::testing::WithParamInterface<Row> {};

} // namespace chart_follows_files

using chart_follows_files::FilesUnderTheChart;

TEST_P(FilesUnderTheChart, TheScreenShowsWhatAFreshStartOnThemShowsWithinASecond)
{
    const chart_follows_files::Row& row = GetParam();
    SCOPED_TRACE(row.name);
    // A fresh start on the files as the row leaves them.
    ASSERT_NO_FATAL_FAILURE(filesAsStarted());
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(row.before(*this));
    ASSERT_NO_FATAL_FAILURE(row.change(*this));
    ASSERT_NO_FATAL_FAILURE(startAgain());
    const QImage started = onScreen();
    const QStringList startedTexts = test::chartTexts(viewer());

    // The program running while the files change under it.
    ASSERT_NO_FATAL_FAILURE(filesAsStarted());
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(row.before(*this));
    w().RedrawViewer();
    const QImage shown = onScreen();
    if (row.inTheTexts) {
        ASSERT_NE(test::chartTexts(viewer()), startedTexts) << "the change does not show in the chart's figures";
    }
    ASSERT_NE(shown, started) << "the change does not show on the chart";
    ASSERT_NO_FATAL_FAILURE(row.change(*this));
    const bool followed = shownWithin(started, 2000);
    EXPECT_TRUE(followed) << (onScreen() == shown ? "the screen still shows the chart from before the change"
                                                  : "the screen shows a chart neither from before the change nor "
                                                    "from a fresh start")
                          << "; said: " << messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, FilesUnderTheChart, ::testing::ValuesIn(chart_follows_files::kRows),
                         [](const ::testing::TestParamInfo<chart_follows_files::Row>& info) {
                             return std::string(info.param.test);
                         });
