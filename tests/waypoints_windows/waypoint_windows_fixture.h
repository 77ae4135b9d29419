#pragma once
// A waypoint folder in a temporary Documents folder, the service over a settings record of its
// own, and the dialogs, messages and questions answered by the test.

#include "foundation/messages.h"
#include "support/gpx_points.h"
#include "support/test_support.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QDir>
#include <gtest/gtest.h>

namespace corvane::test {

struct WaypointWindowsFixture : ::testing::Test {
    TempFolders folders;
    ConfigRecord config;
    WaypointService service{config};
    QString folder;
    QStringList shown, asked, clipboard, printed, edited;
    bool editorOpens = true; // what the text editor answers
    QList<bool> answers; // answers to the questions in turn; No when none is left
    QString nextFile;    // what the next file dialog returns ("" = cancelled)
    MessageHandler oldShow;
    QuestionHandler oldAsk;

    void SetUp() override
    {
        folder = waypointsFolderIn(folders.documents());
        QDir().mkpath(folder);
        config.WaypointFolder = folder + QLatin1Char('/');
        config.WaypointFileName = QStringLiteral("Harbour.gpx");
        oldShow = setMessageHandler([this](const QString& t, const QString&) { shown << t; });
        oldAsk = setQuestionHandler([this](const QString& t, const QString&) {
            asked << t;
            return answers.isEmpty() ? false : answers.takeFirst();
        });
        WaypointsDialogs& d = waypointsDialogs();
        d.openFile = [this](QWidget*, const QString&, const QString&) { return nextFile; };
        d.saveFile = d.openFile;
        d.openOrNewFile = d.openFile;
        d.clipboard = [this](const QString& t) { clipboard << t; };
        d.print = [this](const QStringList& lines) { printed = lines; };
        d.openInEditor = [this](const QString& p) {
            edited << p;
            return editorOpens;
        };
    }
    void TearDown() override
    {
        setMessageHandler(oldShow);
        setQuestionHandler(oldAsk);
        resetWaypointsDialogs();
    }
    QString file(const QString& name) const { return folder + QLatin1Char('/') + name; }
    void writePoints(const QString& name, const PointList& points) { ASSERT_TRUE(writeGpxFile(file(name), buildGpxText(points))); }
    PointList pointsIn(const QString& name) const { return readGpxFile(file(name), waypointWindowReadOptions()).points; }
};

} // namespace corvane::test
