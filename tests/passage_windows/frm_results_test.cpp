// The results window: the summary and the calculated tidal data, copying, printing, and what
// closing it does to the route's winds and the main window.
#include "passage_window_fakes.h"

#include "foundation/config.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "passage/passage_service.h"
#include "passage/windows/frm_results.h"
#include "passage/track_animation.h"
#include "platform/gui/printer_choice.h"
#include "support/message_catcher.h"
#include "support/printed_pages.h"
#include "support/test_support.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

// A wind file as the routes see it: its answers in order, each recording where and when it
// was asked. An empty answer finds nothing within reach.
struct ScriptedWind final : RouteWindSource {
    struct Answer {
        bool found;
        float speed, direction;
    };
    std::vector<Answer> answers;
    struct Ask {
        int16_t day, year;
        float hours;
    };
    std::vector<Ask> asked;
    bool LookupGribWind(float, float, int16_t day, int16_t year, float hours, float& speed, float& direction) override
    {
        asked.push_back({day, year, hours});
        const Answer a = asked.size() <= answers.size() ? answers[asked.size() - 1] : Answer{false, 0, 0};
        if (a.found) {
            speed = a.speed;
            direction = a.direction;
        }
        return a.found;
    }
};

class ResultsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedConfig = Config;
        Config.UseManualWind = -1;
        ProgramDayOfYear = 200;
        ProgramYear = 2026;
        ProgramHours = 22.0f;
        waypointsDialogs().clipboard = [this](const QString& text) { clipboard = text; };
    }
    void TearDown() override
    {
        window.reset();
        resetWaypointsDialogs();
        Config = savedConfig;
    }
    // The window over the lines and track set here, held as a calculation holds them: made from
    // the inputs in force (what the results say of the streams kept as set).
    FrmResults& open()
    {
        const PassageSettings said = passage.ResultsSettings;
        passage.StampResult(PassageSettingsOf(Config));
        passage.ResultsSettings = said;
        window = std::make_unique<FrmResults>(passage, route, main);
        window->show();
        return *window;
    }
    // A track of `steps` steps after its start, step i at 50 + i/100 N at 10:00 + i/10 h.
    void makeTrack(int steps)
    {
        passage.ClearComputedTrack();
        passage.ResultLines = std::vector<QString>(7, QString("line"));
        for (int i = 1; i <= steps; ++i) {
            passage.CogPoints.push_back({50.0f + i / 100.0f, -1.0f, 10.0f + i / 10.0f, 200, 2026});
            passage.CogStepStreams.push_back({0.5f * i, 10.0f * i, 10.0f + i / 10.0f, QString("D%1").arg(i)});
        }
    }
    QStringList lines() const
    {
        QStringList l;
        for (int i = 0; i < window->lstResults->count(); ++i)
            l << window->lstResults->item(i)->text();
        return l;
    }

    ConfigRecord savedConfig;
    RouteService route{Config, WindSettings};
    PassageService passage;
    FakeMainWindow main;
    std::unique_ptr<FrmResults> window;
    // Presses a print button with the printout going to a PDF file; the printed lines' texts.
    QStringList printWith(QPushButton* button)
    {
        const QString pdf = folders.root() + QStringLiteral("/print%1.pdf").arg(++printouts);
        printInto(pdf, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        EXPECT_TRUE(QFile::exists(pdf));
        return printedTexts(pdf);
    }

    TempFolders folders;
    int printouts = 0;
    QString clipboard = "untouched";
};

TEST_F(ResultsWindowTest, OpensOnTheSummary)
{
    passage.ResultLines = {"RESULTS", "   ", "Route calculation for 19 Jul 2026"};
    FrmResults& w = open();
    EXPECT_EQ(w.windowTitle(), QString("Results"));
    EXPECT_TRUE(w.optSummary->isChecked());
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_TRUE(w.frameOptions->isHidden());
    EXPECT_EQ(w.Text1->text(), QString());
    EXPECT_EQ(lines(), QStringList({"RESULTS", "   ", "Route calculation for 19 Jul 2026"}));
}

TEST_F(ResultsWindowTest, TidalDataRowsEveryThirdStepOrEveryStep)
{
    makeTrack(4);
    FrmResults& w = open();
    QTest::mouseClick(w.optTidalDetails, Qt::LeftButton);
    EXPECT_FALSE(w.frameOptions->isHidden());
    EXPECT_EQ(w.Text1->text(), QString("Time\tStream\t\tPredicted Position"));
    const QString row1 = HoursToClockText(10.1f) + "\t0.5@010\t\t" + FormatLatitude(50.01f) + ", " + FormatLongitude(-1.0f);
    const QString row4 = HoursToClockText(10.4f) + "\t2.0@040\t\t" + FormatLatitude(50.04f) + ", " + FormatLongitude(-1.0f);
    EXPECT_EQ(lines(), QStringList({row1, row4}));
    QTest::mouseClick(w.chkDisplayAll, Qt::LeftButton);
    EXPECT_EQ(lines().size(), 4);
    QTest::mouseClick(w.chKTidalStreams, Qt::LeftButton);
    EXPECT_EQ(w.Text1->text(), QString("Time\tStream\t\tPredicted Position\t\tTidal Stream ID"));
    EXPECT_EQ(lines()[0], row1 + "\tD1");
    // Back to the summary and again to the tidal data: the choices made stay.
    QTest::mouseClick(w.optSummary, Qt::LeftButton);
    EXPECT_TRUE(w.frameOptions->isHidden());
    EXPECT_EQ(lines().size(), 7);
    QTest::mouseClick(w.optTidalDetails, Qt::LeftButton);
    EXPECT_EQ(lines().size(), 4);
    EXPECT_TRUE(lines()[3].endsWith("\tD4"));
}

// The tidal data's heading over its columns, the Stream ID shown or not, every step or every
// third: each caption starts where the cells under it start on every row, as drawn.
TEST_F(ResultsWindowTest, HeadingsStandOverTheirColumns)
{
    makeTrack(7);
    const char* const diamonds[] = {"", "SN012A", "Dover Strait B", "C", "SN012A", "Goodwin D", "E", "F long label"};
    for (int i = 1; i <= 7; ++i)
        passage.CogStepStreams[size_t(i)].DiamondLabel = QString::fromLatin1(diamonds[i]);
    const struct {
        bool ids, every;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ids ? "with" : "without") + " the Stream ID, " + (c.every ? "every step" : "every third"));
        FrmResults& w = open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.optTidalDetails, Qt::LeftButton);
        if (c.ids)
            QTest::mouseClick(w.chKTidalStreams, Qt::LeftButton);
        if (c.every)
            QTest::mouseClick(w.chkDisplayAll, Qt::LeftButton);
        w.cmdresultsok->setFocus();
        w.lstResults->setCurrentRow(-1);
        w.lstResults->clearSelection();
        QTest::qWait(20);
        const QImage shot = w.grab().toImage();
        // Blanks inside a caption or a cell are one or two; columns stand four apart.
        const int gap = 3 * QFontMetrics(w.lstResults->font()).horizontalAdvance(QLatin1Char(' '));
        // The heading and the rows as far as the list shows them (the window's own frame and
        // scroll bars aside).
        const QRect visible = w.lstResults->viewport()->visibleRegion().boundingRect();
        const QRect shown(w.lstResults->viewport()->mapTo(&w, visible.topLeft()), visible.size());
        const QRect heading(w.Text1->mapTo(&w, QPoint(0, 0)), w.Text1->size());
        const QList<int> captions =
            inkRunStarts(shot, QRect(heading.left(), heading.top(), shown.right() - heading.left(), heading.height()), gap);
        ASSERT_EQ(captions.size(), c.ids ? 4 : 3) << "each caption drawn apart";
        ASSERT_EQ(w.lstResults->count(), c.every ? 7 : 3);
        for (int row = 0; row < w.lstResults->count(); ++row) {
            SCOPED_TRACE(w.lstResults->item(row)->text().toStdString());
            const QRect r = w.lstResults->visualItemRect(w.lstResults->item(row));
            const QRect band(w.lstResults->viewport()->mapTo(&w, r.topLeft()), r.size());
            const QList<int> cells = inkRunStarts(shot, band.intersected(shown), gap);
            ASSERT_EQ(cells.size(), captions.size());
            // Glyphs differ in their left bearing ("T" over "1", "P" over "5"): two pixels at most.
            for (int k = 0; k < int(cells.size()); ++k)
                EXPECT_NEAR(captions[k], cells[k], 2) << "column " << k;
        }
    }
}

// Step times at half minutes, each a step of its own: a half minute goes the same way on every
// row, whatever single precision made of the time, and each row's time is the one the chart's T
// key shows for its track point.
TEST_F(ResultsWindowTest, HalfMinuteStepTimesGoOneWayOnEveryRow)
{
    const struct {
        int hour;
        double minutes;
        const char* shown;
    } rows[] = {
        {12, 14.5, "12:14"}, {12, 24.5, "12:24"}, {13, 14.5, "13:14"}, {22, 24.5, "22:24"},
        {12, 13.5, "12:14"}, {12, 44.5, "12:44"}, {9, 0.5, "09:00"},   {12, 14.4, "12:14"},
    };
    passage.ClearComputedTrack();
    passage.ResultLines = std::vector<QString>(7, QString("line"));
    int i = 0;
    for (const auto& r : rows) {
        ++i;
        const float hours = float(r.hour + r.minutes / 60.0);
        passage.CogPoints.push_back({50.0f + i / 100.0f, -1.0f, hours, 200, 2026});
        passage.CogStepStreams.push_back({0.5f, 10.0f, hours, QString("D%1").arg(i)});
    }
    FrmResults& w = open();
    QTest::mouseClick(w.optTidalDetails, Qt::LeftButton);
    QTest::mouseClick(w.chkDisplayAll, Qt::LeftButton);
    const QStringList shown = lines();
    ASSERT_EQ(shown.size(), int(std::size(rows)));
    const SavedTime savedTime = SavedProgramTime;
    const auto userTimeSet = UserTimeSet;
    for (int k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE(shown[k].toStdString());
        EXPECT_EQ(shown[k].section('\t', 0, 0), QString(rows[k].shown));
        const CogPoint& p = passage.CogPoints[size_t(k) + 1];
        const TrackPointMark mark = MarkNearestTrackPoint(passage, route, p.Lat, p.Lon);
        EXPECT_TRUE(mark.label.startsWith(QStringLiteral("ETA : ") + rows[k].shown + "  ")) << mark.label.toStdString();
    }
    SavedProgramTime = savedTime;
    UserTimeSet = userTimeSet;
}

TEST_F(ResultsWindowTest, EmptyStoreAndEmptyTrack)
{
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"no result lines", [this] { passage.ResultLines.clear(); passage.CogStepStreams.resize(5); passage.CogPoints.resize(5); }},
        {"a track without steps", [this] { makeTrack(0); }},
        // A track that ends early: the rows end with it.
        {"streams past the track", [this] { makeTrack(2); passage.CogStepStreams.resize(9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        FrmResults& w = open();
        QTest::mouseClick(w.optTidalDetails, Qt::LeftButton);
        QTest::mouseClick(w.chkDisplayAll, Qt::LeftButton);
        QTest::mouseClick(w.chKTidalStreams, Qt::LeftButton);
        EXPECT_EQ(w.Text1->text(), FrmResults::headingWithDiamonds());
        EXPECT_EQ(lines().size(), passage.ResultLines.empty() ? 0 : int(passage.CogPoints.size()) - 1);
    }
}

TEST_F(ResultsWindowTest, CopyAndPrint)
{
    passage.ResultLines = {"a", "b", "c"};
    FrmResults& w = open();
    QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
    EXPECT_EQ(clipboard, QString("a\r\nb\r\nc\r\n"));
    QTest::mouseClick(w.Option2, Qt::LeftButton);
    {
        // No line selected: nothing to copy, said, and the clipboard keeps what it held.
        MessageCatcher said;
        QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
        EXPECT_EQ(clipboard, QString("a\r\nb\r\nc\r\n"));
        EXPECT_EQ(said.texts, QStringList{"Nothing to copy"});
    }
    w.lstResults->item(2)->setSelected(true);
    w.lstResults->item(0)->setSelected(true);
    QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
    EXPECT_EQ(clipboard, QString("a\r\nc\r\n"));
    // A character key in the list copies every line, whatever the choice.
    clipboard.clear();
    QTest::keyClick(w.lstResults, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard, QString("a\r\nb\r\nc\r\n"));
    EXPECT_EQ(printWith(w.cmdresultsprint), QStringList({"a", "b", "c"}));
    // The heading takes no keys.
    QTest::mouseClick(w.optTidalDetails, Qt::LeftButton);
    QTest::keyClicks(w.Text1, "x");
    EXPECT_EQ(w.Text1->text(), FrmResults::plainHeading());
}

// An empty list has nothing to copy: Ctrl+C says so, a character key (which copies on its way to
// its search) goes on quietly, and neither touches the clipboard. In either view.
TEST_F(ResultsWindowTest, KeysInAnEmptyListLeaveTheClipboard)
{
    const struct View {
        const char* what;
        std::function<void()> make;
        bool tidalData;
    } views[] = {
        {"a summary of no lines", [this] { passage.ResultLines.clear(); }, false},
        {"the tidal data of a track without steps", [this] { makeTrack(0); }, true},
    };
    const struct Key {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList said;
    } keys[] = {
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, {"Nothing to copy"}},
        {"a letter", Qt::Key_X, Qt::NoModifier, {}},
        {"a digit", Qt::Key_7, Qt::NoModifier, {}},
    };
    for (const View& v : views) {
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(k.what) + " in " + v.what);
            v.make();
            FrmResults& w = open();
            if (v.tidalData)
                QTest::mouseClick(w.optTidalDetails, Qt::LeftButton);
            ASSERT_EQ(w.lstResults->count(), 0);
            clipboard = QStringLiteral("untouched");
            MessageCatcher said;
            QTest::keyClick(w.lstResults, k.key, k.modifiers);
            EXPECT_EQ(clipboard, QStringLiteral("untouched"));
            EXPECT_EQ(said.texts, k.said);
        }
    }
}

TEST_F(ResultsWindowTest, ClosingRunsOnceAndLeavesTypedWindAlone)
{
    setRoute(route, {{"A", 50, -1, 5}, {"B", 50.1f, -1, 5}});
    route.point(1).WindSpeed = 12;
    ScriptedWind wind;
    route.setWindSource(&wind);
    FrmResults& w = open();
    QTest::mouseClick(w.cmdresultsok, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.lstResults->count(), 0);
    w.close();
    EXPECT_EQ(main.calls, QStringList({"RefreshTides", "AnimateMenusEnable", "RedrawChart"}));
    EXPECT_TRUE(wind.asked.empty());
    EXPECT_FLOAT_EQ(route.point(1).WindSpeed, 12.0f);
    route.setWindSource(nullptr);
}

TEST_F(ResultsWindowTest, ImportedWindIsLookedUpAtEachArrival)
{
    Config.UseManualWind = 0;
    setRoute(route, {{"A", 50, -1, 5}, {"B", 50.1f, -1, 5}, {"C", 50.2f, -1, 5}, {"D", 50.3f, -1, 5}});
    route.point(1).LegTime = 1.5f;
    route.point(2).LegTime = 2.25f;
    route.point(3).LegTime = 0.5f;
    for (int k = 1; k <= 4; ++k) {
        route.point(k).WindSpeed = 3;
        route.point(k).WindDirection = 90;
    }
    ScriptedWind wind;
    // The first point finds nothing, the second 15 kn from 200, the third nothing, the fourth 8 from 10.
    wind.answers = {{false, 0, 0}, {true, 15, 200}, {false, 0, 0}, {true, 8, 10}};
    route.setWindSource(&wind);
    FrmResults& w = open();
    w.close();   // the title bar runs the same closing steps
    ASSERT_EQ(wind.asked.size(), 4u);
    EXPECT_FLOAT_EQ(wind.asked[0].hours, 22.0f);
    EXPECT_FLOAT_EQ(wind.asked[1].hours, 23.5f);
    // 22:00 + 3.75 h is past midnight: the next day.
    EXPECT_NEAR(wind.asked[2].hours, 1.75f, 1e-4);
    EXPECT_EQ(wind.asked[2].day, 201);
    EXPECT_EQ(wind.asked[0].day, 200);
    // A point without wind in reach before any was found keeps its own; later ones carry the
    // last wind found.
    EXPECT_FLOAT_EQ(route.point(1).WindSpeed, 3.0f);
    EXPECT_FLOAT_EQ(route.point(1).WindDirection, 90.0f);
    EXPECT_FLOAT_EQ(route.point(2).WindSpeed, 15.0f);
    EXPECT_FLOAT_EQ(route.point(3).WindSpeed, 15.0f);
    EXPECT_FLOAT_EQ(route.point(3).WindDirection, 200.0f);
    EXPECT_FLOAT_EQ(route.point(4).WindSpeed, 8.0f);
    EXPECT_EQ(route.RoutePointWinds[4], (RoutePointWind{8, 10}));
    route.setWindSource(nullptr);
}

} // namespace
