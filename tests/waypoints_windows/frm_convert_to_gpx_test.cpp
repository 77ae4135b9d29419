/*
 * Takes legacy waypoint and route files through the converter window and reads the saved GPX back
 * from disk. A click on a listed file, or a direct call to convert, fills the text panel; save
 * then writes whatever the panel holds, so edits made there reach the file. The fixture's nextFile
 * and answers play the person at the save and question dialogs, while shown and asked collect the
 * window's messages and questions. Each legacy file is written before the window is built, so that
 * its list can show it.
 */
#include "waypoint_windows_fixture.h"
#include "support/gpx_checks.h"
#include "waypoints/legacy_files.h"
#include "waypoints/windows/frm_convert_to_gpx.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

using ConvertToGpx = WaypointWindowsFixture;

TEST_F(ConvertToGpx, ConvertsTheClickedFileAndSavesThePanelAsTyped)
{
    ASSERT_TRUE(writeLegacyWaypointFile(file("old.marks.way"), {{"NAB", 50.5f, -1.25f}}));
    FrmConvertToGpx w(FrmConvertToGpx::Waypoints, service, nullptr, folders.documents());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    ASSERT_EQ(w.fillist->count(), 1);
    QTest::mouseClick(w.fillist->viewport(), Qt::LeftButton, {}, w.fillist->visualItemRect(w.fillist->item(0)).center());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    // The empty element must be there exactly like this, or the replace below would change
    // nothing.
    EXPECT_TRUE(w.txtgpx->toPlainText().contains(QStringLiteral("<desc></desc>")));
    // A description typed into the panel is saved as typed.
    QString text = w.txtgpx->toPlainText();
    text.replace(QStringLiteral("<desc></desc>"), QStringLiteral("<desc>Nab Tower</desc>"));
    w.txtgpx->setPlainText(text);

    // An empty name plays a cancelled save dialog.
    nextFile.clear();
    w.save(); // cancelled: nothing written
    nextFile = file("passage.old.gpx");
    w.save();
    const PointList saved = pointsIn("passage.old.gpx");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Desc, QStringLiteral("Nab Tower"));
    // The message drops only the final ".gpx": passage.old.gpx is reported as passage.old, its
    // inner dot kept.
    EXPECT_EQ(shown.last(), QStringLiteral("File saved to \n") + file("passage.old"));
    // QPlainTextEdit hands its text back with bare line feeds, so the CRLF pairs here have to come
    // from the save itself.
    EXPECT_TRUE(readFile(file("passage.old.gpx")).endsWith("</gpx>\r\n\r\n"));

    // An existing file is replaced only on Yes.
    answers = {false};
    // This text is no GPX, so an overwrite despite the No would leave no point to read and fail
    // the count of 1 below.
    w.txtgpx->setPlainText(QStringLiteral("changed"));
    w.save();
    EXPECT_EQ(asked, QStringList{QStringLiteral("File exist - Overwrite?")});
    EXPECT_EQ(pointsIn("passage.old.gpx").size(), 1u);
}

TEST_F(ConvertToGpx, RouteFileGivesRoutePointsWithNamesForUnnamedOnes)
{
    // The window is given only the documents folder, so route files have to stand in this
    // subfolder for it to find them.
    const QString routes = folders.documents() + QStringLiteral("/CorvaneVexa/Routes");
    QDir().mkpath(routes);
    ASSERT_TRUE(writeLegacyRouteFile(routes + QStringLiteral("/leg.rte"), {{"Start", 50.5f, -1.25f, 5}, {"", 50.6f, -1.3f, 6}}));
    FrmConvertToGpx w(FrmConvertToGpx::Routes, service, nullptr, folders.documents());
    w.convert(QStringLiteral("leg.rte"));
    const GpxReadResult r = readGpxBytes(w.txtgpx->toPlainText().toUtf8(), allPointsReadOptions());
    ASSERT_EQ(r.points.size(), 2u);
    // The number is the point's place in the route, counted from 1: the second point is the first
    // unnamed one, yet it becomes WAYPT002.
    EXPECT_EQ(r.points[1].Name, QStringLiteral("WAYPT002"));
    EXPECT_EQ(r.points[1].Kind, GpxPointKind::Rtept);
}

// Taking the name the save dialog proposes writes the older file's own name with ".gpx" in
// place of its extension, the dots of the name kept; a converted route file is a route to
// other programs, its points inside one <rte>, as the route windows write it.
TEST_F(ConvertToGpx, TheProposedNameIsTakenWholeAndARouteIsARoute)
{
    const QString routes = folders.documents() + QStringLiteral("/CorvaneVexa/Routes");
    QDir().mkpath(routes);
    // Both sources have a dot inside the name, so cutting at the first dot would give marks.gpx
    // instead of marks.old.gpx.
    ASSERT_TRUE(writeLegacyWaypointFile(file("marks.old.way"), {{"NAB", 50.5f, -1.25f}, {"Owers", 50.6f, -0.7f}}));
    ASSERT_TRUE(writeLegacyRouteFile(routes + QStringLiteral("/passage.old.rte"),
                                     {{"Start", 50.5f, -1.25f, 5}, {"", 50.6f, -1.3f, 6}, {"End", 50.7f, -1.4f, 5}}));
    const QString gpx11 = QStringLiteral("http://www.topografix.com/GPX/1/1");
    // Waypoints stand directly under gpx, route points inside rte. The gpsbabel switches -w and -r
    // select waypoints and routes in the same way.
    const struct {
        const char* what;
        FrmConvertToGpx::Kind kind;
        QString folder, source, saved;
        QString point, parent; // the point element and the element it stands in
        const char* gpsbabelKind;
        int count;
    } cases[] = {
        {"waypoints", FrmConvertToGpx::Waypoints, folder, "marks.old.way", "marks.old.gpx", "wpt", "gpx", "-w", 2},
        {"a route", FrmConvertToGpx::Routes, routes, "passage.old.rte", "passage.old.gpx", "rtept", "rte", "-r", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog is replaced on each turn because the lambda holds a reference to this turn's
        // variable.
        QString proposed;
        waypointsDialogs().saveFile = [&](QWidget*, const QString& start, const QString&) {
            proposed = start;
            return start; // the person takes the name proposed
        };
        shown.clear();
        FrmConvertToGpx w(c.kind, service, nullptr, folders.documents());
        const QList<QListWidgetItem*> items = w.fillist->findItems(c.source, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(w.fillist->viewport(), Qt::LeftButton, {}, w.fillist->visualItemRect(items[0]).center());
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);

        EXPECT_EQ(QFileInfo(proposed).fileName().toStdString(), c.saved.toStdString());
        // The whole folder is listed, so a second or wrongly named GPX file would show up in the
        // joined names.
        EXPECT_EQ(QDir(c.folder).entryList({QStringLiteral("*.gpx")}, QDir::Files).join(" | ").toStdString(), c.saved.toStdString());
        const QString path = c.folder + QLatin1Char('/') + c.saved;
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last().toStdString(), (QStringLiteral("File saved to \n") + path.chopped(4)).toStdString());

        // Read as other programs read it: namespace-aware, every point where GPX 1.1 puts it.
        const QByteArray text = test::readFile(path);
        // A point with the wrong parent or namespace counts as elsewhere, so a misplaced route
        // point fails both checks below.
        int points = 0, elsewhere = 0;
        for (const test::XmlElementSeen& e : test::xmlElementsOf(text)) {
            if (e.name != c.point)
                continue;
            if (e.namespaceUri == gpx11 && e.parentNamespaceUri == gpx11 && e.parentName == c.parent)
                ++points;
            else
                ++elsewhere;
        }
        EXPECT_EQ(points, c.count) << text.toStdString();
        EXPECT_EQ(elsewhere, 0) << text.toStdString();
        // The gpsbabel comparison is made only when the helper returns rows; otherwise the XML
        // counts above decide alone.
        if (const auto rows = test::gpsbabelRows(path, c.gpsbabelKind)) {
            EXPECT_EQ(rows->size(), c.count) << rows->join("\n").toStdString();
        }
    }
}
