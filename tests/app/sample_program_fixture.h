#pragma once
// The program as a user starts it, on the sample data in temporary folders: the main window
// wired to its parts and loaded, every message and question recorded (questions answered with
// `answer`), the file dialogs answering `nextFile`, the clipboard a no-op. For the tests that
// drive whole commands through the menus.

#include "app/loading_chain.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "chart/windows/chart_pane.h"
#include "foundation/messages.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_load.h"
#include "support/test_support.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace corvane::test {

class SampleProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders = std::make_unique<TempFolders>(true);
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        oldQuestions = setQuestionHandler([this](const QString& text, const QString&) {
            questions << text;
            return answer;
        });
        WaypointsDialogs& d = waypointsDialogs();
        d.openFile = [this](QWidget*, const QString&, const QString&) { return nextFile; };
        d.saveFile = d.openFile;
        d.openOrNewFile = d.openFile;
        d.clipboard = [](const QString&) {};
        SetStartupFolders();
        CaptionStatusText.clear();
        window = std::make_unique<FrmChart>();
        WireMainWindow(*window, parts);
        window->load();
        ASSERT_TRUE(window->loadingChain().failedSteps().isEmpty())
            << window->loadingChain().failedSteps().join(",").toStdString();
        pane = window->chartPane();
        messages.clear();
    }
    void TearDown() override
    {
        window.reset();
        resetWaypointsDialogs();
        setQuestionHandler(oldQuestions);
        setMessageHandler(oldHandler);
        folders.reset();
    }

    // Runs `withWindow` on each modal window that opens while `run` runs, innermost last; the
    // watcher dies with the call.
    void withModals(const std::function<void()>& run, const std::function<void(QWidget*)>& withWindow)
    {
        QTimer watcher;
        QWidget* last = nullptr;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last)
                return;
            last = modal;
            // Later, not in the watcher's own call: a window it opens starts an event loop of its
            // own, in which the watcher must fire again.
            QTimer::singleShot(0, modal, [modal, &withWindow] { withWindow(modal); });
        });
        watcher.start(20);
        run();
        watcher.stop();
    }

    // File > Route > "Load Existing Route" on the sample route (eleven points).
    void loadSampleRoute()
    {
        nextFile = routesFolderIn(folders->documents()) + "/Sample Route.gpx";
        withModals([&] { window->runItem("mnuLoadExistRoute"); }, [](QWidget* w) {
            if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
                QTRY_VERIFY(load->PointsRead);
                QTest::mouseClick(load->cmdOK, Qt::LeftButton);
            }
        });
        ASSERT_EQ(parts.routes.pointCount(), 11);
    }

    // Clicks the line of a list that reads `name`, as a person does; fails unless exactly one
    // line reads so.
    static void clickItem(QListWidget* list, const QString& name)
    {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    std::unique_ptr<TempFolders> folders;
    ProgramParts parts;
    std::unique_ptr<FrmChart> window;
    ChartPane* pane = nullptr;
    QStringList messages, questions;
    bool answer = true;
    QString nextFile;
    MessageHandler oldHandler;
    QuestionHandler oldQuestions;
};

} // namespace corvane::test
