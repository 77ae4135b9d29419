// The chart's waypoints follow the current waypoint file whatever command changed it: the
// screen, as it holds the chart after the command (its last paint, not a paint made for the
// test), is what the chart draws from the file now.
#include "menu_items.h"
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "support/test_support.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/legacy_files.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_convert_to_gpx.h"
#include "waypoints/windows/frm_delete_way.h"
#include "waypoints/windows/frm_mouse_input.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "waypoints/windows/frm_waypoint_files.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

class WaypointLayerWiring : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        Config.ShowWaypoints = 1.0f;
        window->resize(1366, 768);
        window->show();
        QTest::qWait(20);
        ASSERT_EQ(QFileInfo(parts.waypoints.currentWaypointFilePath()).fileName(), QStringLiteral("Sample.gpx"));
        ASSERT_FALSE(parts.waypoints.CurrentWaypoints.empty());
        samplePath = parts.waypoints.currentWaypointFilePath();
        sampleBytes = test::readFile(samplePath);
    }

    // Sample.gpx as it was, chosen with Waypoints > Choose Current File.
    void chooseSample()
    {
        ASSERT_TRUE(test::writeFile(samplePath, sampleBytes));
        nextFile = samplePath;
        withModals([&] { test::chooseMenuItem(*window, "mnuwaychoose"); }, [](QWidget*) {});
        ASSERT_EQ(parts.waypoints.currentWaypointFilePath(), samplePath);
        QTest::qWait(20);
    }

    QString samplePath;
    QByteArray sampleBytes;

    // File > Delete > Waypoint File: the current file clicked, Delete, Yes.
    void deleteCurrentFile()
    {
        withModals([&] { test::chooseMenuItem(*window, "mnuFileWayDelete"); }, [&](QWidget* w) {
            if (auto* del = qobject_cast<FrmDeleteWay*>(w)) {
                const QList<QListWidgetItem*> line = del->File1->findItems(QFileInfo(samplePath).fileName(), Qt::MatchExactly);
                ASSERT_EQ(line.size(), 1);
                QTest::mouseClick(del->File1->viewport(), Qt::LeftButton, {}, del->File1->visualItemRect(line.first()).center());
                QTest::mouseClick(del->cmdOk, Qt::LeftButton);
            }
            if (w->isVisible())
                shut(w);
        });
    }

    // The chart's viewer as the screen holds it now, without the widgets over it (the
    // thumbnail).
    QImage onScreen() const
    {
        QWidget* viewport = pane->oGdViewer()->viewport();
        const QPoint at = viewport->mapTo(window.get(), QPoint(0, 0));
        return withoutWidgetsOver(window->screen()
                                      ->grabWindow(window->winId(), at.x(), at.y(), viewport->width(), viewport->height())
                                      .toImage());
    }
    // The chart drawn afresh from what the program holds now.
    QImage drawnNow() const { return withoutWidgetsOver(pane->oGdViewer()->Grab()); }

    QImage withoutWidgetsOver(const QImage& picture) const
    {
        QImage out = picture.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&out);
        QWidget* viewport = pane->oGdViewer()->viewport();
        for (QWidget* over : pane->findChildren<QWidget*>())
            if (over != viewport && over->isVisible() && !over->isAncestorOf(viewport))
                painter.fillRect(QRect(over->mapTo(window.get(), QPoint(0, 0)) - viewport->mapTo(window.get(), QPoint(0, 0)),
                                       over->size()),
                                 Qt::black);
        return out;
    }
};

// With Sample.gpx current (some of its waypoints on the chart), each command that changes what
// the current file holds: the status bar names the current file, the chart draws the points the
// file now holds, and the screen shows that drawing at once. Waypoints > Create New File,
// "fresh2", Return: fresh2.gpx, no point, none of Sample's left on the screen.
TEST_F(WaypointLayerWiring, EveryCommandThatChangesTheCurrentFileRedrawsTheChart)
{
    struct Row {
        const char* command;
        std::function<void()> run;
        QString file;        // the current file afterwards
        size_t points;       // the points the chart draws afterwards
        QString panel;       // the status bar's waypoint panel afterwards
    };
    const std::vector<Row> rows = {
        {"Create New File",
         [&] {
             withModals([&] { test::chooseMenuItem(*window, "mnuWayCreateNew"); }, [&](QWidget* w) {
                 if (auto* make = qobject_cast<FrmNewWay*>(w)) {
                     QTest::keyClicks(make->txtNewWayName, QStringLiteral("fresh2"));
                     QTest::keyClick(make->txtNewWayName, Qt::Key_Return);
                 }
                 if (w->isVisible())
                     shut(w);
             });
         },
         QStringLiteral("fresh2.gpx"), 0, QStringLiteral("Waypoints = fresh2.gpx")},
        // Copy Between Files: Berry Head (far off the chart) sent across and saved over the
        // current file, Yes to replacing it, Exit.
        {"Copy Between Files, saved as the current file",
         [&] {
             nextFile = samplePath;
             withModals([&] { test::chooseMenuItem(*window, "mnuwaycopy"); }, [&](QWidget* w) {
                 if (auto* copy = qobject_cast<FrmWayPointCopy*>(w)) {
                     const QList<QListWidgetItem*> line = copy->List1->findItems(QStringLiteral("Berry Head"), Qt::MatchStartsWith);
                     ASSERT_EQ(line.size(), 1);
                     QTest::mouseClick(copy->List1->viewport(), Qt::LeftButton, {}, copy->List1->visualItemRect(line.first()).center());
                     QTest::mouseClick(copy->cmdAdd, Qt::LeftButton);
                     QTest::mouseClick(copy->cmdSave, Qt::LeftButton);
                     QTest::mouseClick(copy->cmdExit, Qt::LeftButton);
                 }
                 if (w->isVisible())
                     shut(w);
             });
         },
         QStringLiteral("Sample.gpx"), 1, QStringLiteral("Waypoints = Sample.gpx")},
        // Convert Existing Waypoints to GPX: an older file of two points clicked, Save onto the
        // current file, Yes to replacing it (the window says where it saved), Cancel.
        {"Convert to GPX, saved over the current file",
         [&] {
             const QString older = folders->documents() + QStringLiteral("/CorvaneVexa/Waypoints");
             ASSERT_TRUE(QDir().mkpath(older));
             ASSERT_TRUE(writeLegacyWaypointFile(older + QStringLiteral("/marks.way"),
                                                 {{QStringLiteral("Outer"), 51.05f, 1.30f}, {QStringLiteral("Inner"), 51.10f, 1.35f}}));
             nextFile = samplePath;
             answer = true;
             withModals([&] { test::chooseMenuItem(*window, "mnuConverttoGPX"); }, [&](QWidget* w) {
                 if (auto* convert = qobject_cast<FrmConvertToGpx*>(w)) {
                     const QList<QListWidgetItem*> line = convert->fillist->findItems(QStringLiteral("marks.way"), Qt::MatchExactly);
                     ASSERT_EQ(line.size(), 1);
                     QTest::mouseClick(convert->fillist->viewport(), Qt::LeftButton, {},
                                       convert->fillist->visualItemRect(line.first()).center());
                     QTest::mouseClick(convert->cmdSave, Qt::LeftButton);
                 }
                 if (w->isVisible())
                     shut(w);
             });
             ASSERT_EQ(questions.size(), 1) << "no question before replacing the current file";
             ASSERT_EQ(messages.size(), 1);
             EXPECT_TRUE(messages[0].startsWith(QStringLiteral("File saved to"))) << messages[0].toStdString();
             messages.clear();
         },
         QStringLiteral("Sample.gpx"), 2, QStringLiteral("Waypoints = Sample.gpx")},
        // Delete Waypoint File: the current file clicked, OK, Yes.
        {"Delete Waypoint File, the current one", [&] { deleteCurrentFile(); }, QStringLiteral("Sample.gpx"), 0,
         QStringLiteral("Waypoints = no current file")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        ASSERT_NO_FATAL_FAILURE(chooseSample());
        const QImage before = onScreen();
        ASSERT_EQ(before, drawnNow()) << "the screen shows the chart as drawn";
        messages.clear();
        questions.clear();
        row.run();
        QTest::qWait(20);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        const QString path = parts.waypoints.currentWaypointFilePath();
        EXPECT_EQ(QFileInfo(path).fileName(), row.file);
        EXPECT_EQ(window->statusPanel(3)->wholeText(), row.panel);
        EXPECT_EQ(readGpxFile(path, currentWaypointReadOptions()).points.size(), row.points);
        EXPECT_EQ(parts.waypoints.CurrentWaypoints.size(), row.points);
        const QImage shown = onScreen();
        EXPECT_NE(shown, before) << "the chart on the screen did not change";
        EXPECT_EQ(shown, drawnNow()) << "the screen shows the waypoints of before the command";
    }
}

// File > Delete > Waypoint File on the current file: the program has none then, and the status
// bar says so. A point saved by Mouse Input (Waypoints > Mouse Input of Waypoints, Shift+click)
// first asks whether to make a new file, naming it: No writes nothing and leaves the program
// without a file; Yes makes that file holding the one point, and the status bar names it again.
TEST_F(WaypointLayerWiring, AfterTheCurrentFileIsDeletedASaveAsksWhereItWrites)
{
    ASSERT_NO_FATAL_FAILURE(deleteCurrentFile());
    ASSERT_FALSE(QFileInfo::exists(samplePath));
    EXPECT_TRUE(parts.waypoints.CurrentWaypoints.empty());
    EXPECT_EQ(window->statusPanel(3)->wholeText(), QStringLiteral("Waypoints = no current file"));

    test::chooseMenuItem(*window, "mnuWayMouse");
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        answer = yes;
        questions.clear();
        bool opened = false;
        withModals(
            [&] {
                const QPoint p = viewerPoint(51.05f, 1.45f);
                QWidget* viewport = pane->oGdViewer()->viewport();
                QMouseEvent move(QEvent::MouseMove, QPointF(p), viewport->mapToGlobal(QPointF(p)), Qt::NoButton,
                                 Qt::NoButton, Qt::ShiftModifier);
                QApplication::sendEvent(viewport, &move);
                QTest::mouseClick(pane->oGdViewer()->viewport(), Qt::LeftButton, Qt::ShiftModifier, p);
            },
            [&](QWidget* w) {
                if (auto* input = qobject_cast<FrmMouseInput*>(w)) {
                    opened = true;
                    QTest::keyClicks(input->txtWaypointName, QStringLiteral("NAB"));
                    QTest::mouseClick(input->cmdOK, Qt::LeftButton);
                }
                if (w->isVisible())
                    shut(w);
            });
        ASSERT_TRUE(opened);
        ASSERT_EQ(questions.size(), 1) << "the save asks where it writes";
        EXPECT_TRUE(questions[0].contains(samplePath)) << questions[0].toStdString();
        if (!yes) {
            EXPECT_FALSE(QFileInfo::exists(samplePath)) << "a file was made on No";
            EXPECT_EQ(window->statusPanel(3)->wholeText(), QStringLiteral("Waypoints = no current file"));
            continue;
        }
        const GpxReadResult made = readGpxFile(samplePath, currentWaypointReadOptions());
        ASSERT_EQ(made.points.size(), 1u);
        EXPECT_EQ(made.points[0].Name, QStringLiteral("NAB"));
        EXPECT_EQ(parts.waypoints.CurrentWaypoints.size(), 1u);
        EXPECT_EQ(window->statusPanel(3)->wholeText(), QStringLiteral("Waypoints = Sample.gpx"));
    }
}

} // namespace
