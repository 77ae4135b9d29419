// One working time for everything the chart draws. After a time set by hand (Select > Date and
// Time, or the T key on a computed track), every command that makes the reference ports' tides
// again (the chart chain of Change Chart and Edit Chart Parameters, whichever way their window
// closes, the settings dialog, the resets) draws the stream arrows, the ports' tides and the
// caption at that time, never at the computer's clock.
#include "app/sample_program_fixture.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_load_chart.h"
#include "chart_drawing.h"
#include "foundation/windows/frm_timdat.h"
#include "passage/passage_types.h"
#include "menu_items.h"

#include <QDateTime>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

using namespace corvane;

namespace {

class WorkingTimeDrawn;

struct DrawnTimeCase {
    const char* name;
    // The command run after the time was set, as a person runs it.
    std::function<void(WorkingTimeDrawn&)> command;
    // The time is set with the T key on a computed track (else with Select > Date and Time).
    bool byTheTKey = false;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const DrawnTimeCase& c) { return out << c.name; }

class WorkingTimeDrawn : public test::SampleProgramTest, public ::testing::WithParamInterface<DrawnTimeCase> {
public:
    using SampleProgramTest::clickItem;
    using SampleProgramTest::window;

    // A time of day six hours from the computer clock's, on the half hour: its streams are not
    // the clock's.
    static float awayFromTheClock()
    {
        const QTime now = QTime::currentTime();
        const double hours = std::fmod(now.hour() + now.minute() / 60.0 + 6.0, 24.0);
        return float(std::floor(hours * 2.0) / 2.0);
    }

    // Select > Date and Time: the time typed, OK.
    void setTimeByHand(float hours)
    {
        bool accepted = false;
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnudate")); }, [&](QWidget* w) {
            if (auto* entry = qobject_cast<FrmTimDat*>(w)) {
                entry->txtSelTime->selectAll();
                QTest::keyClicks(entry->txtSelTime, HoursToHHMM(hours));
                QTest::mouseClick(entry->date1ok, Qt::LeftButton);
                accepted = !entry->isVisible();
            }
            shut(w);
        });
        ASSERT_TRUE(accepted) << messages.join(" | ").toStdString();
        ASSERT_EQ(UserTimeSet, -1);
        ASSERT_FLOAT_EQ(ProgramHours, hours);
    }

    void shiftClickChart(float lat, float lon)
    {
        const QPoint p = viewerPoint(lat, lon);
        QWidget* vp = pane->oGdViewer()->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::ShiftModifier);
        QApplication::sendEvent(vp, &move);
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, p);
    }

    // A route of one leg laid on the chart, sailed by "Tides >>" from the time set by hand, and
    // the T key on a point half way along the track: the working time is that point's.
    void setTimeByTheTKey(float hours)
    {
        ASSERT_NO_FATAL_FAILURE(setTimeByHand(hours));
        shiftClickChart(51.05f, 1.45f);
        shiftClickChart(50.95f, 1.45f);
        ASSERT_EQ(parts.routes.pointCount(), 2);
        test::chooseMenuItem(*window, QStringLiteral("mnuTideRollVexa"));
        const std::vector<CogPoint> track = parts.passage.CogPoints;
        ASSERT_GT(track.size(), 4u) << messages.join(" | ").toStdString();
        const CogPoint& point = track[track.size() / 2];
        const QPoint p = viewerPoint(point.Lat, point.Lon);
        QWidget* vp = pane->oGdViewer()->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        QTest::keyClick(pane->oGdViewer(), Qt::Key_T);
        ASSERT_EQ(UserTimeSet, -1);
        ASSERT_FLOAT_EQ(ProgramHours, track[size_t(parts.passage.HighlightedTrackPoint)].Hours);
    }

    // Runs `item` of the main menu and closes the chart window it opens with `close`.
    template <class Window>
    void closeChartWindow(const std::function<void()>& open, const std::function<void(Window*)>& close)
    {
        bool shown = false;
        withModals(open, [&](QWidget* w) {
            if (auto* chart = qobject_cast<Window*>(w)) {
                shown = true;
                close(chart);
            }
            shut(w);
        });
        ASSERT_TRUE(shown) << messages.join(" | ").toStdString();
    }

    void changeChart(const std::function<void(FrmLoadChart*)>& close)
    {
        closeChartWindow<FrmLoadChart>(
            [&] { using T = FrmChart::ToolbarId;
              window->clickButton(T::Main, window->button(T::Main, QStringLiteral("OPENCHART"))->index); },
            close);
    }

    void editChartParameters(const std::function<void(FrmEditChart*)>& close)
    {
        closeChartWindow<FrmEditChart>([&] { test::chooseMenuItem(*window, QStringLiteral("mnuChartEdit")); }, close);
    }

    // What the chart draws now, its stream labels among it.
    QStringList drawnTexts() { return test::chartTexts(pane->oGdViewer()); }

    // What the chart draws with the reference ports' tides made fresh at the working time
    // (`flag` -1) or at the computer clock's time of day (`flag` 0).
    QStringList drawnWithTidesAt(int16_t flag)
    {
        InitialiseTides(0, 0);
        FillPortTideSummaries(flag, ProgramHours);
        return drawnTexts();
    }
};

const DrawnTimeCase kDrawnTimeCases[] = {
    {"ChangeChartCancelled",
     [](WorkingTimeDrawn& t) { t.changeChart([](FrmLoadChart* w) { QTest::mouseClick(w->cmdCancel, Qt::LeftButton); }); }},
    {"ChangeChartEsc", [](WorkingTimeDrawn& t) { t.changeChart([](FrmLoadChart* w) { QTest::keyClick(w, Qt::Key_Escape); }); }},
    {"ChangeChartOkOnTheChartShown",
     [](WorkingTimeDrawn& t) {
         t.changeChart([](FrmLoadChart* w) {
             WorkingTimeDrawn::clickItem(w->List1, QStringLiteral("Dover Strait"));
             QTest::mouseClick(w->cmdOK, Qt::LeftButton);
         });
     }},
    {"EditChartParametersCancelled",
     [](WorkingTimeDrawn& t) {
         t.editChartParameters([](FrmEditChart* w) { QTest::mouseClick(w->cmdCancel, Qt::LeftButton); });
     }},
    {"EditChartParametersEsc",
     [](WorkingTimeDrawn& t) { t.editChartParameters([](FrmEditChart* w) { QTest::keyClick(w, Qt::Key_Escape); }); }},
    {"EditChartParametersCancelledAfterTheTKey",
     [](WorkingTimeDrawn& t) {
         t.editChartParameters([](FrmEditChart* w) { QTest::mouseClick(w->cmdCancel, Qt::LeftButton); });
     },
     true},
    {"ChangeChartCancelledAfterTheTKey",
     [](WorkingTimeDrawn& t) { t.changeChart([](FrmLoadChart* w) { QTest::mouseClick(w->cmdCancel, Qt::LeftButton); }); },
     true},
    {"GeneralSettingsOk",
     [](WorkingTimeDrawn& t) {
         t.closeChartWindow<QDialog>([&] { test::chooseMenuItem(*t.window, QStringLiteral("mnuConfigProgram")); }, [](QDialog* w) {
             auto* ok = w->findChild<QPushButton*>(QStringLiteral("cmdconfigok"));
             ASSERT_NE(ok, nullptr) << "not the settings dialog";
             QTest::mouseClick(ok, Qt::LeftButton);
         });
     }},
};

TEST_P(WorkingTimeDrawn, TheChartDrawsTheTimeSetByHand)
{
    const DrawnTimeCase& c = GetParam();
    window->setItemVisible(QStringLiteral("mnuTools"), true);   // Edit Chart Parameters
    const float hours = awayFromTheClock();
    if (c.byTheTKey) {
        ASSERT_NO_FATAL_FAILURE(setTimeByTheTKey(hours));
    } else {
        ASSERT_NO_FATAL_FAILURE(setTimeByHand(hours));
    }
    const float working = ProgramHours;
    const QString caption = QStringLiteral("Selected Time = ") + HoursToHHMM(working);
    ASSERT_TRUE(window->windowTitle().contains(caption)) << window->windowTitle().toStdString();
    messages.clear();

    c.command(*this);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(UserTimeSet, -1);
    EXPECT_FLOAT_EQ(ProgramHours, working);
    EXPECT_TRUE(window->windowTitle().contains(caption)) << window->windowTitle().toStdString();
    expectTidesAtWorkingTime(c.name);

    // The arrows read back as drawn: those of the working time, which are not the clock's.
    const QStringList drawn = drawnTexts();
    const QStringList atWorkingTime = drawnWithTidesAt(-1);
    const QStringList atTheClock = drawnWithTidesAt(0);
    ASSERT_TRUE(std::any_of(atWorkingTime.begin(), atWorkingTime.end(),
                            [](const QString& t) { return t.contains(QLatin1Char('@')); }))
        << "no stream label on the chart: " << atWorkingTime.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(atWorkingTime, atTheClock) << "the streams of the time set are the clock's: nothing to tell apart";
    EXPECT_EQ(drawn.join(QLatin1Char('|')).toStdString(), atWorkingTime.join(QLatin1Char('|')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Commands, WorkingTimeDrawn, ::testing::ValuesIn(kDrawnTimeCases),
                         [](const ::testing::TestParamInfo<DrawnTimeCase>& info) { return std::string(info.param.name); });

} // namespace
