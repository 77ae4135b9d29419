#include "waypoint_windows_fixture.h"
#include "waypoints/legacy_files.h"
#include "waypoints/windows/frm_convert_to_gpx.h"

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
    EXPECT_TRUE(w.txtgpx->toPlainText().contains(QStringLiteral("<desc></desc>")));
    // A description typed into the panel is saved as typed.
    QString text = w.txtgpx->toPlainText();
    text.replace(QStringLiteral("<desc></desc>"), QStringLiteral("<desc>Nab Tower</desc>"));
    w.txtgpx->setPlainText(text);

    nextFile.clear();
    w.save(); // cancelled: nothing written
    nextFile = file("passage.old.gpx");
    w.save();
    const PointList saved = pointsIn("passage.old.gpx");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Desc, QStringLiteral("Nab Tower"));
    EXPECT_EQ(shown.last(), QStringLiteral("File saved to \n") + file("passage.old"));
    EXPECT_TRUE(readFile(file("passage.old.gpx")).endsWith("</gpx>\r\n\r\n"));

    // An existing file is replaced only on Yes.
    answers = {false};
    w.txtgpx->setPlainText(QStringLiteral("changed"));
    w.save();
    EXPECT_EQ(asked, QStringList{QStringLiteral("File exist - Overwrite?")});
    EXPECT_EQ(pointsIn("passage.old.gpx").size(), 1u);
}

TEST_F(ConvertToGpx, RouteFileGivesRoutePointsWithNamesForUnnamedOnes)
{
    const QString routes = folders.documents() + QStringLiteral("/CorvaneVexa/Routes");
    QDir().mkpath(routes);
    ASSERT_TRUE(writeLegacyRouteFile(routes + QStringLiteral("/leg.rte"), {{"Start", 50.5f, -1.25f, 5}, {"", 50.6f, -1.3f, 6}}));
    FrmConvertToGpx w(FrmConvertToGpx::Routes, service, nullptr, folders.documents());
    w.convert(QStringLiteral("leg.rte"));
    const GpxReadResult r = readGpxBytes(w.txtgpx->toPlainText().toUtf8(), allPointsReadOptions());
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[1].Name, QStringLiteral("WAYPT002"));
    EXPECT_EQ(r.points[1].Kind, GpxPointKind::Rtept);
}
