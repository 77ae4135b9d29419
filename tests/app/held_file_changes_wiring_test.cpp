// A change to a file the program holds is made to the file as it stands. Every command that
// writes such a file, run as a person runs it, with another program's edit made between the
// program's read and its write: the edit stays beside the command's change. The file deleted,
// or made into something no one can read, meanwhile: the command says so and writes nothing.
// A file that was never there is no file gone: the first write makes it. A window that shows
// the file's points shows what the file holds after its write.
#include "app/sample_program_fixture.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_seams.h"
#include "instruments/nmea_parsers.h"
#include "instruments/windows/frm_gps_detail.h"
#include "support/test_support.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_mouse_input.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "waypoints/windows/frm_waypoint_files.h"
#include "menu_items.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace corvane;

namespace {

class HeldFileChanges : public test::SampleProgramTest {};

const QByteArray kAsRead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                           "<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
                           "   <wpt lat=\"50.500000000\" lon=\"-1.250000000\">\r\n"
                           "      <name>ALPHA</name>\r\n"
                           "   </wpt>\r\n"
                           "   <wpt lat=\"50.600000000\" lon=\"-1.300000000\">\r\n"
                           "      <name>BRAVO</name>\r\n"
                           "   </wpt>\r\n"
                           "   <wpt lat=\"50.700000000\" lon=\"-1.350000000\">\r\n"
                           "      <name>CHARLIE</name>\r\n"
                           "   </wpt>\r\n"
                           "</gpx>\r\n";

// What the other program does to the file meanwhile: BRAVO given an elevation and a comment,
// CHARLIE's name lengthened, a point of its own added at the end.
QByteArray otherProgramsEdit(QByteArray text)
{
    text.replace("<name>BRAVO</name>", "<ele>3</ele>\r\n      <name>BRAVO</name>\r\n      <cmt>Old pier</cmt>");
    text.replace("<name>CHARLIE</name>", "<name>CHARLIE Outer Ledge Buoy</name>");
    text.replace("</gpx>", "   <wpt lat=\"50.800000000\" lon=\"-1.400000000\"><name>DELTA</name></wpt>\r\n</gpx>");
    return text;
}

// Makes `path` a Unix socket: there, and no one (root neither) can open it to read.
int socketAt(const QString& path)
{
    QFile::remove(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ADD_FAILURE() << "no socket at " << path.toStdString() << ": " << std::strerror(errno);
        return -1;
    }
    return fd;
}

} // namespace

TEST_F(HeldFileChanges, EveryCommandWritesIntoTheFileAsItStands)
{
    const QString current = parts.waypoints.currentWaypointFilePath();
    enum class Meanwhile { Edited, Deleted, Unreadable, NeverThere };
    // Runs `meanwhile` between the command's read and its write.
    using Command = std::function<void(const std::function<void()>& meanwhile)>;

    // The names the window that wrote lists after its write, where it shows the file's points.
    QStringList listed;
    const auto manager = [this, &listed](const std::function<void(FrmWayEdit&, const std::function<void()>&)>& drive) {
        return [this, drive, &listed](const std::function<void()>& meanwhile) {
            withModals([&] { test::chooseMenuItem(*window, "mnuwayedit"); }, [&](QWidget* modal) {
                if (auto* w = qobject_cast<FrmWayEdit*>(modal)) {
                    drive(*w, meanwhile);
                    for (int i = 0; i < w->List1->count(); ++i)
                        listed << w->List1->item(i)->text().section(QLatin1Char('\t'), 0, 0);
                    answer = false; // the close question over a list not saved: No
                    w->done(QDialog::Rejected);
                }
            });
        };
    };
    const auto typePoint = [](FrmWayEdit& w) {
        test::retype(w.txtWayName, "NEW");
        test::retype(w.txtLat, "50.30.00N");
        test::retype(w.txtLong, "001.15.00W");
    };
    const auto selectFirst = [](FrmWayEdit& w) {
        const QRect row = w.List1->visualItemRect(w.List1->item(0));
        QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(w.List1->viewport(), Qt::LeftButton, {}, row.center());
    };

    const struct {
        const char* command;
        Command run;
        QStringList names; // the waypoints after the command, beside the other program's edit
        // The command asks for the file's name (a save window): a file no longer there is the
        // user's new file, written whole.
        bool named = false;
        // The waypoints after the command run on a file that was never there; none for a command
        // that needs a point of the file to work on.
        std::optional<QStringList> fromNoFile = std::nullopt;
        // The window shows the file's points after its write: its list is read.
        bool lists = false;
    } commands[] = {
        {"GPS monitor: Save Waypoint to Current File",
         [this](const std::function<void()>& meanwhile) {
             auto* monitor = window->findChild<instruments::FrmGpsDetail*>("frmgpsdetail");
             ASSERT_TRUE(monitor);
             test::runItemPastGreyedMenu(*window, "mnugpsdisplay", "the GPS monitor is offered while a GPS link runs; the test gives it the sentence itself");
             instruments::RmbFields rmb;
             ASSERT_TRUE(instruments::ParseRMBSentence("$GPRMB,A,0.66,L,003,NEW,5030.00,N,00115.00,W,001.3,052.5,000.5,V", rmb));
             monitor->ShowWaypoint(rmb);
             meanwhile();
             QTest::mouseClick(monitor->Command1, Qt::LeftButton);
             monitor->hide();
         },
         {"ALPHA", "BRAVO", "CHARLIE Outer Ledge", "DELTA", "NEW"}, false, QStringList{"NEW"}},
        {"Mouse Input of Waypoints: Save",
         [this](const std::function<void()>& meanwhile) {
             withModals([&] { pane->waypoints()->showMouseInput(50.5f, -1.25f); }, [&](QWidget* modal) {
                 if (auto* w = qobject_cast<FrmMouseInput*>(modal)) {
                     test::retype(w->txtWaypointName, "NEW");
                     meanwhile();
                     QTest::mouseClick(w->cmdOK, Qt::LeftButton);
                     if (w->isVisible())
                         w->reject();
                 }
             });
         },
         {"ALPHA", "BRAVO", "CHARLIE Outer Ledge", "DELTA", "NEW"}, false, QStringList{"NEW"}},
        {"chart: Delete of a waypoint",
         [this](const std::function<void()>& meanwhile) {
             meanwhile();
             pane->waypoints()->DeleteNearestWaypoint(50.5f, -1.25f);
             pane->waypoints()->LoadCurrentWaypoints();
         },
         {"BRAVO", "CHARLIE Outer Ledge", "DELTA"}},
        {"Waypoint Manager: Add", manager([&](FrmWayEdit& w, const std::function<void()>& meanwhile) {
             typePoint(w);
             meanwhile();
             QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
         }),
         {"ALPHA", "BRAVO", "CHARLIE Outer Ledge", "DELTA", "NEW"}, false, QStringList{"NEW"}, true},
        {"Waypoint Manager: Change Selected", manager([&](FrmWayEdit& w, const std::function<void()>& meanwhile) {
             selectFirst(w);
             test::retype(w.txtWayName, "NEW");
             meanwhile();
             QTest::mouseClick(w.cmdChangeSelected, Qt::LeftButton);
         }),
         {"NEW", "BRAVO", "CHARLIE Outer Ledge", "DELTA"}, false, std::nullopt, true},
        {"Waypoint Manager: Delete Selected", manager([&](FrmWayEdit& w, const std::function<void()>& meanwhile) {
             selectFirst(w);
             meanwhile();
             answer = true; // "Are you sure"
             QTest::mouseClick(w.cmdDeleteSelected, Qt::LeftButton);
         }),
         {"BRAVO", "CHARLIE Outer Ledge", "DELTA"}, false, std::nullopt, true},
        {"Waypoint Manager: Save As onto its own file", manager([&](FrmWayEdit& w, const std::function<void()>& meanwhile) {
             nextFile = current;
             meanwhile();
             answer = true; // "File exist - Overwrite?"
             w.SaveAs();
         }),
         {"ALPHA", "BRAVO", "CHARLIE Outer Ledge", "DELTA"}, true, std::nullopt, true},
        {"Copy Between Files: saved into the file it opened",
         [&, this](const std::function<void()>& meanwhile) {
             nextFile = current;
             withModals([&] { test::chooseMenuItem(*window, "mnuwaycopy"); }, [&](QWidget* modal) {
                 if (auto* w = qobject_cast<FrmWayPointCopy*>(modal)) {
                     QTest::mouseClick(w->cmdOpen, Qt::LeftButton);
                     w->List1->setCurrentRow(0);
                     QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
                     meanwhile();
                     answer = true; // "File exist - Overwrite?"
                     QTest::mouseClick(w->cmdSave, Qt::LeftButton);
                     answer = false; // the close question
                     w->done(QDialog::Rejected);
                 }
             });
         },
         {"ALPHA", "BRAVO", "CHARLIE Outer Ledge", "DELTA", "ALPHA"}, true},
        {"Save Waypoints As: the current file",
         [&, this](const std::function<void()>& meanwhile) {
             withModals([&] { test::chooseMenuItem(*window, "mnuWaySave"); }, [&](QWidget* modal) {
                 if (auto* w = qobject_cast<FrmWaySave*>(modal)) {
                     test::retype(w->txtNewRouteName, QFileInfo(current).completeBaseName());
                     meanwhile();
                     answer = true; // "File exist - Overwrite?"
                     QTest::mouseClick(w->cmdOk, Qt::LeftButton);
                     if (w->isVisible())
                         w->reject();
                 }
             });
         },
         {"ALPHA", "BRAVO", "CHARLIE Outer Ledge", "DELTA"}, true},
    };
    const struct {
        Meanwhile what;
        const char* name;
        const char* said; // in the message
    } meanwhiles[] = {
        {Meanwhile::Edited, "edited", nullptr},
        {Meanwhile::Deleted, "deleted", "is no longer there"},
        {Meanwhile::Unreadable, "unreadable", "can no longer be read"},
        {Meanwhile::NeverThere, "the file never there", nullptr},
    };
    for (const auto& c : commands) {
        for (const auto& m : meanwhiles) {
            if (m.what == Meanwhile::NeverThere && !c.fromNoFile)
                continue; // nothing to work on without a point of the file
            SCOPED_TRACE(std::string(c.command) + ", " + m.name);
            if (m.what == Meanwhile::NeverThere)
                QFile::remove(current);
            else
                ASSERT_TRUE(test::writeFile(current, kAsRead));
            pane->waypoints()->LoadCurrentWaypoints();
            messages.clear();
            listed.clear();
            answer = true;
            int fd = -1;
            c.run([&] {
                switch (m.what) {
                case Meanwhile::Edited: ASSERT_TRUE(test::writeFile(current, otherProgramsEdit(kAsRead))); break;
                case Meanwhile::Deleted: ASSERT_TRUE(QFile::remove(current)); break;
                case Meanwhile::Unreadable: fd = socketAt(current); break;
                case Meanwhile::NeverThere: break;
                }
            });
            if (m.what == Meanwhile::NeverThere) {
                EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
                const GpxReadResult read = readGpxFile(current, waypointWindowReadOptions());
                EXPECT_EQ(read.status, GpxReadStatus::Ok) << "the first write did not make the file: " << read.detail.toStdString();
                QStringList names;
                for (const GpxPoint& p : read.points)
                    names << p.Name;
                EXPECT_EQ(names, *c.fromNoFile);
                if (c.lists) {
                    EXPECT_EQ(listed, *c.fromNoFile) << "the window's list";
                }
                continue;
            }
            if (m.what == Meanwhile::Edited) {
                EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
                const QByteArray after = test::readFile(current);
                EXPECT_TRUE(after.contains("<ele>3</ele>")) << after.toStdString();
                EXPECT_TRUE(after.contains("<cmt>Old pier</cmt>")) << after.toStdString();
                EXPECT_TRUE(after.contains("<name>CHARLIE Outer Ledge Buoy</name>")) << after.toStdString();
                const GpxReadResult read = readGpxFile(current, waypointWindowReadOptions());
                EXPECT_TRUE(read.complete()) << read.detail.toStdString();
                QStringList names;
                for (const GpxPoint& p : read.points)
                    names << p.Name;
                EXPECT_EQ(names, c.names);
                if (c.lists) {
                    EXPECT_EQ(listed, c.names) << "the window's list after its write";
                }
                continue;
            }
            if (m.what == Meanwhile::Deleted && c.named) {
                EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
                EXPECT_TRUE(QFileInfo(current).isFile());
                continue;
            }
            EXPECT_FALSE(messages.filter(QString::fromLatin1(m.said)).isEmpty()) << messages.join(" | ").toStdString();
            if (m.what == Meanwhile::Deleted) {
                EXPECT_FALSE(QFileInfo::exists(current));
            } else {
                EXPECT_TRUE(QFileInfo::exists(current));
                EXPECT_FALSE(QFileInfo(current).isFile()); // still the socket, nothing written over it
                if (fd >= 0)
                    ::close(fd);
                QFile::remove(current);
            }
        }
    }
}

// Waypoints > Choose Current File on a copy, the copy then deleted by another program, and the
// Waypoint Manager opened on it: the Manager says the file it names is no longer there and that
// the next save makes a new one; Add then makes the file with its one point. (A current file
// that was never there starts quietly: the rows of the file never there above.)
TEST_F(HeldFileChanges, TheWaypointManagerSaysTheCurrentFileHasGone)
{
    const QString folder = QFileInfo(parts.waypoints.currentWaypointFilePath()).absolutePath();
    const QString copy = folder + QStringLiteral("/Copy of the passage.gpx");
    ASSERT_TRUE(test::writeFile(copy, kAsRead));
    nextFile = copy;
    withModals([&] { test::chooseMenuItem(*window, "mnuwaychoose"); }, [](QWidget* w) {
        if (qobject_cast<FrmLoadWay*>(w))
            QTRY_VERIFY(!w->isVisible());
    });
    ASSERT_EQ(parts.waypoints.currentWaypointFilePath(), copy);
    ASSERT_EQ(parts.waypoints.CurrentWaypoints.size(), size_t(3)) << messages.join(" | ").toStdString();
    ASSERT_TRUE(QFile::remove(copy)); // another program's delete
    messages.clear();
    QStringList saidAtOpening;
    int listedAtOpening = -1;
    withModals([&] { test::chooseMenuItem(*window, "mnuwayedit"); }, [&](QWidget* modal) {
        auto* w = qobject_cast<FrmWayEdit*>(modal);
        if (!w) {
            shut(modal);
            return;
        }
        saidAtOpening = messages;
        listedAtOpening = w->List1->count();
        EXPECT_EQ(w->lblFileName->wholeText(), QFileInfo(copy).fileName());
        test::retype(w->txtWayName, "NEW");
        test::retype(w->txtLat, "50.30.00N");
        test::retype(w->txtLong, "001.15.00W");
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        w->done(QDialog::Rejected);
    });
    ASSERT_EQ(saidAtOpening.size(), 1) << saidAtOpening.join(" | ").toStdString();
    EXPECT_TRUE(saidAtOpening[0].contains(copy)) << saidAtOpening[0].toStdString();
    EXPECT_TRUE(saidAtOpening[0].contains(QStringLiteral("no longer there"))) << saidAtOpening[0].toStdString();
    EXPECT_TRUE(saidAtOpening[0].contains(QStringLiteral("the next save makes a new file"))) << saidAtOpening[0].toStdString();
    EXPECT_EQ(listedAtOpening, 0);
    const GpxReadResult read = readGpxFile(copy, waypointWindowReadOptions());
    ASSERT_EQ(read.status, GpxReadStatus::Ok) << read.detail.toStdString();
    ASSERT_EQ(read.points.size(), size_t(1));
    EXPECT_EQ(read.points[0].Name, QStringLiteral("NEW"));
}
