// Every window that shows stored data in boxes, opened on it as a person opens it and its main
// action run with nothing typed: every file, setting and route point is as it was, byte for
// byte, unless the action's purpose is to write, and then it writes exactly the values it was
// given. The stored data lies between the hundredths of a minute the boxes show (a route laid
// by clicks, waypoints from another program, diamonds and ports a few metres off), in a point
// and a comma locale.
#include "sample_program_fixture.h"

#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "instruments/windows/frm_manual_pos.h"
#include "instruments/windows/frm_new_gps_track_name.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "tides/port_file.h"
#include "tides/windows/frm_harm_edit.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/waypoint_service.h"
#include "support/window_gallery.h"
#include "waypoints/windows/frm_mouse_input.h"
#include "menu_items.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>

namespace corvane {
namespace {

// A route laid by clicks on the chart: no point on a whole hundredth of a minute.
const char kClickedRoute[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="Corvane Vexa" xmlns="http://www.topografix.com/GPX/1/1">
<rte>
<rtept lat="51.1126" lon="1.34645"><name>WAYPT001</name></rtept>
<rtept lat="51.0437119" lon="1.4391832"><name>WAYPT002</name></rtept>
<rtept lat="50.9811737" lon="1.5163318"><name>WAYPT003</name></rtept>
</rte>
</gpx>
)";

// Where a click laid a point off the hundredths (a new waypoint by the mouse).
const float kClickLat = 51.1126f, kClickLon = 1.34645f;

// Gives the exact bit pattern of a float in hex, so 1.0 becomes 3f800000. Comparing these strings
// catches a change in the last bit, which a rounded decimal text could hide. The bytes are copied
// with memcpy because reading a float through an integer pointer is undefined in C++.
QString bits(float v)
{
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return QString::number(b, 16);
}

// What the program holds: every file under the test's folders (by its bytes' hash) and every
// route point, to the bit.
using Snapshot = std::map<QString, QByteArray>;

// Sets the sample program up with positions that the boxes cannot show in full, and gives the
// table's rows the tools to open a window, work it and compare what is stored before and after.
// The rows are lambdas outside the class, which is why the protected helpers are made public here.
class StoredValuesKept : public test::SampleProgramTest {
public:
    // The table's rows reach the program as the tests do.
    using SampleProgramTest::answer;
    using SampleProgramTest::pane;
    using SampleProgramTest::parts;
    using SampleProgramTest::shut;
    using SampleProgramTest::withModals;

    void SetUp() override
    {
        SampleProgramTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it has to be
        // asked for here before its results are used.
        if (HasFatalFailure())
            return;
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        diamonds = AreaDiamondFilePath();
        ports = areaPortsFilePath(Config.PortsFileName);
        // The file dialog is replaced by a function that returns the diamond file's path. It holds
        // a pointer to this fixture, so TearDown has to reset it.
        streamsDialogs().openFile = [this](QWidget*, const QString&, const QString&) { return diamonds; };
        // The first diamond and port a few metres off the hundredths of a minute.
        std::vector<DiamondRecord> records = readDiamondRecords(diamonds);
        ASSERT_GT(records.size(), 1u);
        DiamondRecord d = records[0];
        // In degrees this is about 0.0025 of a minute, a quarter of the smallest step the boxes
        // show. A window that writes back its rounded text would lose it, and the file's hash
        // would change.
        d.Lat += 0.0000413f;
        d.Lon -= 0.0000389f;
        ASSERT_EQ(changeDiamondRecord(diamonds, records[0], d), HeldFileWrite::Written);
        // The file was changed directly, so the diamonds in memory are loaded again; the Tidal
        // Diamond Data row reads its position from there.
        LoadDiamonds();
        QByteArray portBytes = test::readFile(ports);
        ASSERT_GE(portBytes.size(), kPortRecordLength);
        PortRecord p = unpackPortRecord(portBytes.left(kPortRecordLength));
        p.Lat += 0.0000413f;
        p.Lon -= 0.0000389f;
        // Just the first record is unpacked, shifted and packed again in its old place; the bytes
        // of the other ports stay as they were.
        portBytes.replace(0, kPortRecordLength, packPortRecord(p));
        ASSERT_TRUE(test::writeFile(ports, portBytes));
        // The route laid by clicks, loaded as a person loads a route.
        const QString route = routesFolderIn(folders->documents()) + QStringLiteral("/Clicked.gpx");
        ASSERT_TRUE(test::writeFile(route, QByteArray(kClickedRoute)));
        nextFile = route;
        // withModals runs the first function and hands the windows that open meanwhile to the
        // second, so the load window can be worked while the menu call is still running.
        withModals([&] { test::chooseMenuItem(*window, "mnuLoadExistRoute"); }, [](QWidget* w) {
            if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
                // The points may not be there when the window opens, so the click waits for them
                // while events keep being handled.
                QTRY_VERIFY(load->PointsRead);
                QTest::mouseClick(load->cmdOK, Qt::LeftButton);
            }
        });
        // A failed wait in the lambda above leaves only the lambda, so the route itself is checked
        // here before a test relies on its three points.
        ASSERT_EQ(parts.routes.pointCount(), 3);
        messages.clear();
    }
    void TearDown() override
    {
        // The replaced dialog function goes first, while the fixture it points to still exists.
        resetStreamsDialogs();
        SampleProgramTest::TearDown();
    }

    // Records the state to compare: a hash for each file under the test's root, hidden ones and
    // subfolders included, and one text for the route in memory. A route point changed without
    // being saved is therefore noticed as well.
    Snapshot snapshot() const
    {
        Snapshot s;
        QDirIterator it(folders->root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            s[path] = QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha1).toHex();
        }
        QByteArray route;
        // Route points are numbered from 1, so the loop includes the count itself.
        for (int i = 1; i <= parts.routes.pointCount(); ++i) {
            const RouteLeg& p = parts.routes.point(i);
            // The speed and position go in as bits and the names as text. The last call fills its
            // five places in one pass, so a percent sign and digit inside a name is not taken for
            // a place to fill.
            route += (QStringLiteral("%1: %2 %3 %4 %5 %6\n")
                          .arg(i)
                          .arg(bits(p.Lat), bits(p.Lon), p.Name, p.NextName, bits(p.BoatSpeed)))
                         .toUtf8();
        }
        s[QStringLiteral("route points")] = route;
        return s;
    }
    // Must use the same hash and hex form as snapshot(), because a row puts this value into the
    // expected snapshot for a file it was allowed to write.
    QByteArray entry(const QString& path) const
    {
        return QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha1).toHex();
    }

    // Opens a window by `open`, works the window of class W with `work`; any other window that
    // opens on the way goes to `onTheWay` (by default shut). False when W did not open.
    template <class W>
    bool inWindow(const std::function<void()>& open, const std::function<void(W*)>& work,
                  const std::function<void(QWidget*)>& onTheWay = {})
    {
        // Set only when a window of class W turns up. Without it, a menu item that opens nothing
        // would change nothing either and pass as a kept value.
        bool opened = false;
        withModals(open, [&](QWidget* w) {
            if (auto* x = qobject_cast<W*>(w)) {
                opened = true;
                work(x);
            } else if (onTheWay) {
                onTheWay(w);
            }
            // Checked after the work, since a main action may close its own window. One that is
            // still showing is shut here, so it does not stay open into the next step.
            if (w->isVisible()) {
                answer = true;
                shut(w);
            }
        });
        return opened;
    }
    void item(const char* name) { test::chooseMenuItem(*window, QString::fromLatin1(name)); }

    // Clicks a row as the mouse would. The item's rectangle is in viewport coordinates, so the
    // click goes to the viewport and not to the list. A row past the end fails the test but
    // returns only from this function; the caller carries on.
    static void clickRow(QListWidget* list, int row)
    {
        ASSERT_LT(row, list->count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    QString diamonds, ports;
};

// One window, its main action run on what it shows; `written` turns the snapshot before into the
// one expected after, for an action whose purpose is to write (checking what it wrote).
struct KeptRow {
    // The text before the colon becomes the test's name, so it must differ from row to row once
    // spaces and punctuation are dropped.
    const char* window;
    // Returns whether the window opened; what became of the data is judged afterwards by comparing
    // snapshots.
    std::function<bool(StoredValuesKept&)> run;
    // Left empty, it means that no file and no route point may change at all.
    std::function<void(StoredValuesKept&, Snapshot& expected)> written = {};
};

} // namespace

// Built on the first call and kept. The same table supplies the number of tests, their names and
// their work, so an index means the same row in all three places.
const std::vector<KeptRow>& keptRows()
{
    static const std::vector<KeptRow> table = {
        {"Route Calculation: a leg clicked, Accept, Cancel",
         [](StoredValuesKept& t) {
             return t.inWindow<FrmCalcRoute>([&] { t.item("mnucalcrte"); }, [&](FrmCalcRoute* w) {
                 // Accept is repeated because a value rounded in one round would be fed into the
                 // next, where the drift could grow.
                 for (int round = 0; round < 3; ++round) {
                     int row = 0;
                     // Blank lines in the list are passed over to reach the first line of a leg.
                     // If all are blank, row ends equal to the count and clickRow reports it.
                     while (row < w->List1->count() && w->List1->item(row)->text().trimmed().isEmpty())
                         ++row;
                     StoredValuesKept::clickRow(w->List1, row);
                     ASSERT_EQ(w->selectedLeg(), 1);
                     QTest::mouseClick(w->cmdmodify, Qt::LeftButton);
                 }
             });
         }},
        {"Manual Position: the track named, OK on the route's first point",
         [](StoredValuesKept& t) {
             return t.inWindow<instruments::FrmManualPos>(
                 [&] { t.item("mnuposmanual"); },
                 [&](instruments::FrmManualPos* w) { QTest::mouseClick(w->Cmdfrmmanok, Qt::LeftButton); },
                 [](QWidget* w) {
                     // OK in the position window asks for a track name on the way; the name
                     // offered is accepted as it stands.
                     if (auto* names = qobject_cast<instruments::FrmNewTrackName*>(w))
                         QTest::mouseClick(names->cmdOk, Qt::LeftButton);
                 });
         },
         [](StoredValuesKept& t, Snapshot& e) {
             // Its purpose: a track record at the position shown, the route's first point as laid.
             const QString track = t.parts.instruments.HistoricTrackFile;
             const QByteArray bytes = test::readFile(track);
             // Cutting one record off the end needs at least that many bytes. The last record is
             // the one read, because the second locale's run may find earlier records in the file.
             ASSERT_GE(bytes.size(), instruments::kTrackFileRecordLength) << track.toStdString();
             const instruments::TrackFileRecord r = instruments::unpackTrackFileRecord(bytes.right(instruments::kTrackFileRecordLength));
             EXPECT_EQ(bits(r.Lat), bits(t.parts.routes.point(1).Lat));
             EXPECT_EQ(bits(r.Lon), bits(t.parts.routes.point(1).Lon));
             // Once the record has been checked, the file's new hash is accepted as expected. The
             // other entries keep their old values, so a further change elsewhere still fails.
             e[track] = t.entry(track);
         }},
        {"Mouse Input: a point clicked off the hundredths, named, Save",
         [](StoredValuesKept& t) {
             // The window is opened directly with the clicked position, which lies between two
             // hundredths of a minute.
             return t.inWindow<FrmMouseInput>([&] { t.parts.programWaypoints.showMouseInput(kClickLat, kClickLon); },
                                              [&](FrmMouseInput* w) {
                                                  QTest::keyClicks(w->txtWaypointName, QStringLiteral("Clicked"));
                                                  QTest::keyClick(w->txtWaypointName, Qt::Key_Return);
                                              });
         },
         [](StoredValuesKept& t, Snapshot& e) {
             // Its purpose: the waypoint where it was clicked.
             const QString file = t.parts.waypoints.currentWaypointFilePath();
             const GpxReadResult read = readGpxFile(file, {});
             // Without this flag a waypoint that was never saved would pass, as the loop would
             // simply find nothing to compare.
             bool found = false;
             for (const GpxPoint& p : read.points)
                 if (p.Name.trimmed() == QLatin1String("Clicked")) {
                     found = true;
                     EXPECT_EQ(bits(p.Lat), bits(kClickLat));
                     EXPECT_EQ(bits(p.Lon), bits(kClickLon));
                 }
             EXPECT_TRUE(found) << file.toStdString();
             e[file] = t.entry(file);
         }},
        {"Edit Tidal Diamonds: the first diamond, Change",
         [](StoredValuesKept& t) {
             return t.inWindow<FrmEditDiamond>([&] { t.item("mnuDiamondsEdit"); }, [&](FrmEditDiamond* w) {
                 // Opening comes first, since the list has no diamond to click until the file is
                 // read; the path comes from the replaced file dialog.
                 w->openAction()->trigger();
                 StoredValuesKept::clickRow(w->diamondList(), 0);
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
             });
         }},
        {"Tidal Diamond Data: the position line, Change",
         [](StoredValuesKept& t) {
             // showDiamondInfo is not told which diamond is meant, so the cursor is first put
             // exactly on the one wanted.
             t.pane->state.CursorLat = Diamond[1].Lat;
             t.pane->state.CursorLon = Diamond[1].Lon;
             return t.inWindow<FrmDiaInfo>([&] { t.parts.chartStreams.showDiamondInfo(); }, [&](FrmDiaInfo* w) {
                 StoredValuesKept::clickRow(w->dataList(), 3);
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
             });
         }},
        {"Harmonic Constants: the first port, Accept Changes",
         [](StoredValuesKept& t) {
             // inWindow does not fit here, because the window under test is opened from another
             // one. Both pass through the same handler: the tides window triggers the maintenance
             // item and is closed, and the harmonic window is then recognised by its class.
             bool opened = false;
             t.withModals([&] { t.item("mnuTidesCalculate"); }, [&](QWidget* w) {
                 if (auto* tides = qobject_cast<FrmCorvaneTides*>(w)) {
                     if (QAction* maintain = tides->findChild<QAction*>(QStringLiteral("mnumaintainfile")))
                         maintain->trigger();
                     tides->close();
                 } else if (auto* harm = qobject_cast<FrmHarmEdit*>(w)) {
                     opened = true;
                     // The port file is looked up by its configured name, so its place in the list
                     // does not matter. It is chosen before the port, as the second list depends
                     // on it.
                     StoredValuesKept::clickRow(harm->fileList,
                              harm->fileList->row(harm->fileList->findItems(Config.PortsFileName, Qt::MatchExactly).value(0)));
                     StoredValuesKept::clickRow(harm->portlist, 0);
                     QTest::mouseClick(harm->chartok, Qt::LeftButton);
                     // If accepting leaves the dialog open, it is ended here as rejected, so
                     // nothing more is accepted on the way out.
                     if (harm->isVisible())
                         static_cast<QDialog*>(harm)->done(QDialog::Rejected);
                 }
             });
             return opened;
         }},
        {"Edit Chart Parameters: the chart, Accept Changes",
         [](StoredValuesKept& t) {
             return t.inWindow<FrmEditChart>([&] { t.item("mnuChartEdit"); }, [&](FrmEditChart* w) {
                 StoredValuesKept::clickRow(w->List1, 0);
                 QTest::mouseClick(w->cmdAcceptChanges, Qt::LeftButton);
             });
         }},
        {"Edit Cross Ref File: the chart, Modify",
         [](StoredValuesKept& t) {
             return t.inWindow<FrmEditXrf>([&] { t.item("mnuXrfEdit"); }, [&](FrmEditXrf* w) {
                 StoredValuesKept::clickRow(w->List1, 0);
                 QTest::mouseClick(w->cmdModify, Qt::LeftButton);
             });
         }},
        {"Chart Boundaries: OK, then Save",
         [](StoredValuesKept& t) {
             return t.inWindow<FrmChartInfo>([&] { t.item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) {
                 w->mnuSave->trigger();
                 QTest::mouseClick(w->cmdOK, Qt::LeftButton);
             });
         }},
        {"General Settings: Return",
         [](StoredValuesKept& t) {
             bool opened = false;
             t.withModals([&] { t.item("mnuConfigProgram"); }, [&](QWidget* w) {
                 // The window is recognised by the name of its class, so this row needs no header
                 // for it; inWindow would need the type.
                 if (test::windowClassName(w) == QLatin1String("FrmConfigure")) {
                     opened = true;
                     QTest::keyClick(w, Qt::Key_Return);
                 }
                 if (w->isVisible())
                     t.shut(w);
             });
             return opened;
         }},
        {"GPS and AIS Settings: Return",
         [](StoredValuesKept& t) {
             bool opened = false;
             t.withModals([&] { t.item("mnuGPSAISConfig"); }, [&](QWidget* w) {
                 if (test::windowClassName(w) == QLatin1String("FrmAISGPSConfig")) {
                     opened = true;
                     // The key goes to the window itself and not into a box, so the values shown
                     // are accepted without an edit.
                     QTest::keyClick(w, Qt::Key_Return);
                 }
                 if (w->isVisible())
                     t.shut(w);
             });
             return opened;
         }},
    };
    return table;
}

// The parameter is an index into keptRows(), so each row runs as a test of its own with a fresh
// set-up.
class StoredValuesKeptGallery : public StoredValuesKept, public ::testing::WithParamInterface<size_t> {};

TEST_P(StoredValuesKeptGallery, MainActionWithNothingTypedKeepsTheStoredValuesExactly)
{
    const KeptRow& row = keptRows()[GetParam()];
    const QLocale before;
    // The first locale writes decimals with a point, the second with a comma. A box filled in one
    // form and read in the other would turn 51,1126 into something else or refuse it.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        {
            SCOPED_TRACE(std::string(row.window) + ", " + locale.name().toStdString());
            // Taken anew for each locale, so what the first run was allowed to write belongs to
            // the starting state of the second.
            const Snapshot was = snapshot();
            messages.clear();
            ASSERT_TRUE(row.run(*this)) << "the window did not open; " << messages.join(" | ").toStdString();
            // A message is a failure even if the data is intact: nothing was typed, so there is
            // nothing to complain about.
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
            Snapshot expected = was;
            // Runs before the final snapshot and edits a copy, so the state from before the action
            // stays untouched.
            if (row.written)
                row.written(*this, expected);
            const Snapshot now = snapshot();
            // This loop finds entries that are new; the next one finds those that vanished or
            // changed. Neither would notice the other's cases.
            for (const auto& [path, value] : now)
                if (!expected.count(path))
                    ADD_FAILURE() << "written: " << path.toStdString();
            for (const auto& [path, value] : expected) {
                const auto it = now.find(path);
                if (it == now.end())
                    ADD_FAILURE() << "gone: " << path.toStdString();
                else
                    EXPECT_EQ(it->second.toStdString(), value.toStdString()) << path.toStdString();
            }
            // After a failure the stored data may already be altered, so a run in the second
            // locale would only report the same damage again.
            if (HasFailure())
                break;
        }
    }
    QLocale::setDefault(before);
}

// Range leaves out its upper end, so the indexes run from 0 to one below the table's size, and a
// row added to the table becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(Windows, StoredValuesKeptGallery, ::testing::Range(size_t(0), keptRows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             // Keeps the letters and digits before the colon, since GoogleTest
                             // does not accept spaces in a test name: "Route Calculation: a leg
                             // clicked" gives RouteCalculation.
                             for (const char c : std::string(keptRows()[info.param].window).substr(0, std::string(keptRows()[info.param].window).find(':')))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace corvane
