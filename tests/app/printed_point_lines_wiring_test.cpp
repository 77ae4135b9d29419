// Every Print of a list of points, run as a person runs it on a list holding a point named
// "Ness, North" with the description `comma "q"`, printed to a PDF file and read back with
// pdftotext: the printed line quotes the fields as the copies do, so the name holding a comma
// is one field on paper too.
#include "app/sample_program_fixture.h"
#include "platform/gui/printer_choice.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_load.h"
#include "support/test_support.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "menu_items.h"

#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace corvane;

namespace {

// Two points pass through three windows' Print commands, and one pair of text checks judges every
// printout. SetUp stores these points as the current waypoint file, loads them, and writes the
// loaded list out as a route file, so the waypoint windows and the route window start from the
// same data. Each command then prints to the one PDF path, which is deleted between runs. The
// first point carries a comma and double quotes; the second has neither, and no description.
const QByteArray kPoints = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                           "<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
                           "   <wpt lat=\"51.000000000\" lon=\"1.500000000\">\r\n"
                           "      <name>Ness, North</name>\r\n"
                           "      <desc>comma \"q\"</desc>\r\n"
                           "   </wpt>\r\n"
                           "   <wpt lat=\"51.100000000\" lon=\"1.600000000\">\r\n"
                           "      <name>Plain</name>\r\n"
                           "   </wpt>\r\n"
                           "</gpx>\r\n";

// The words pdftotext reads in a PDF; empty when it reads nothing.
QString pointPdfWords(const QString& pdf)
{
    // The "-" argument sends the text to standard output, where it is read without a second file.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

class PrintedPointLines : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so this check stops
        // the lines below from using folders that may not be set up.
        if (HasFatalFailure())
            return;
        pdf = folders->root() + QStringLiteral("/points.pdf");
        printing::setPrintToFile(pdf);
        ASSERT_TRUE(test::writeFile(parts.waypoints.currentWaypointFilePath(), kPoints));
        // The order matters: the file must exist before it is loaded, and the route below is
        // written from the loaded list.
        parts.waypoints.LoadCurrentWaypoints();
        route = routesFolderIn(folders->documents()) + QStringLiteral("/Ness.gpx");
        ASSERT_TRUE(writeRouteFile(route, parts.waypoints.CurrentWaypoints));
    }
    void TearDown() override
    {
        // The print-to-file choice is held outside this fixture, so it is cleared here or it would
        // outlast the test.
        printing::setPrintToFile(QString());
        test::SampleProgramTest::TearDown();
    }
    QString pdf, route;
};

} // namespace

TEST_F(PrintedPointLines, EveryPrintOfPointsQuotesAFieldHoldingAComma)
{
    const struct {
        const char* command;
        std::function<void()> print;
    } prints[] = {
        {"Waypoint Manager: Print",
         [&] {
             withModals([&] { test::chooseMenuItem(*window, "mnuwayedit"); }, [&](QWidget* modal) {
                 if (auto* w = qobject_cast<FrmWayEdit*>(modal)) {
                     QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
                     answer = false;
                     w->done(QDialog::Rejected);
                 }
             });
         }},
        {"Copy Between Files: the point added, Print",
         [&] {
             // Set before the window opens, because the click on cmdOpen asks for a file and takes
             // this as the answer.
             nextFile = parts.waypoints.currentWaypointFilePath();
             withModals([&] { test::chooseMenuItem(*window, "mnuwaycopy"); }, [&](QWidget* modal) {
                 if (auto* w = qobject_cast<FrmWayPointCopy*>(modal)) {
                     QTest::mouseClick(w->cmdOpen, Qt::LeftButton);
                     w->List1->setCurrentRow(0);
                     QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
                     QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
                     answer = false; // the close question over a list not saved
                     w->done(QDialog::Rejected);
                 }
             });
         }},
        {"Load Existing Route: Print",
         [&] {
             nextFile = route;
             withModals([&] { test::chooseMenuItem(*window, "mnuLoadExistRoute"); }, [&](QWidget* modal) {
                 if (auto* w = qobject_cast<FrmRouteLoad*>(modal)) {
                     // The points may arrive after the window appears, so this waits for them;
                     // printing earlier could find an empty list.
                     QTRY_VERIFY(w->PointsRead);
                     QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
                     QTest::mouseClick(w->cmdExit, Qt::LeftButton);
                 }
             });
         }},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(p.command);
        // Without this, a command that prints nothing would pass on the pages left by the previous
        // one.
        QFile::remove(pdf);
        messages.clear();
        p.print();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        const QString words = pointPdfWords(pdf);
        ASSERT_FALSE(words.isEmpty()) << "nothing printed";
        // A quoted field doubles its inner quotes: comma "q" becomes "comma ""q""". Latitude 51.0
        // prints as 51.00.00N.
        EXPECT_TRUE(words.contains(QStringLiteral("\"Ness, North\",\"comma \"\"q\"\"\",51.00.00N,")))
            << words.toStdString();
        // Plain needs no quotes, and its missing description leaves an empty field between two
        // commas. Latitude 51.1 is 51 degrees and 0.1 x 60 = 6 minutes, hence 51.06.00N.
        EXPECT_TRUE(words.contains(QStringLiteral("Plain,,51.06.00N,"))) << words.toStdString();
    }
}
