// Every kind of file the program reads, holds and writes back, one row per command that writes
// it, run as a person runs it: another program's edit made between the program's read and its
// write stays beside the command's change; the file deleted, or made into something no one can
// read, meanwhile: the command says so and writes nothing. (The waypoint files' commands have
// their own table, HeldFileChanges.) Then the record the person chose, found in the file as it
// stands by every editor of a record file. Below them, the register: every call of a write
// function in the program's code has its row, naming its kind, how it finds its record and its
// row in these tables, or why the file is written whole.
#include "app/sample_program_fixture.h"
#include "chart/chart_files.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "instruments/instrument_service.h"
#include "instruments/nmea_parsers.h"
#include "instruments/windows/frm_gps_detail.h"
#include "instruments/windows/frm_manual_pos.h"
#include "streams/diamond_file.h"
#include "streams/diamond_record.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "support/test_support.h"
#include "tides/port_file.h"
#include "tides/windows/frm_chartdepth.h"
#include "tides/windows/frm_harm_edit.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "platform/folders.h"
#include "chart/windows/chart_seams.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_mouse_input.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "streams/diamonds.h"
#include "menu_items.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>
#include <set>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace corvane;

namespace {

// The fixture that the tables below drive from outside. Their rows are static data built once, so
// the lambdas in them capture no fixture and get the running one as the parameter `t`. The
// using-declarations stand in the public part so that those lambdas, and the free helper
// functions, can reach the base's members.
class HeldFileKinds : public test::SampleProgramTest {
public:
    using SampleProgramTest::answer;
    using SampleProgramTest::folders;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;
    using SampleProgramTest::withModals;
    using SampleProgramTest::pane;
    using SampleProgramTest::shut;
    using SampleProgramTest::nextFile;

    void SetUp() override
    {
        // An ASSERT that fails in the base's SetUp returns from that function alone, so the fatal
        // failure is asked about before `window` is used; without the question a failed start
        // would go on into the lines below.
        SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        // Stands in for the file window of the diamond editor: whatever it is asked, it answers
        // with the area's own diamond file. The path is worked out at the call, not here.
        // makeSecondDiamonds puts another answer in its place, and that one stays until the next
        // change or TearDown.
        streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return AreaDiamondFilePath(); };
    }
    void TearDown() override
    {
        resetStreamsDialogs();
        SampleProgramTest::TearDown();
    }

    // Opens a window by `open` and works the window of class W with `work`; any other window on
    // the way goes to `onTheWay`, and every window left open is shut.
    template <class W>
    void inWindow(const std::function<void()>& open, const std::function<void(W*)>& work,
                  const std::function<void(QWidget*)>& onTheWay = {})
    {
        // `open` runs inside withModals, and the function below gets the windows that come up on
        // the way. The flag is what tells a command that was worked from one whose window did not
        // come: without it a menu item that opens nothing would pass quietly, since `work` and its
        // checks would not run at all.
        bool opened = false;
        withModals(open, [&](QWidget* w) {
            if (auto* x = qobject_cast<W*>(w)) {
                opened = true;
                work(x);
            } else if (onTheWay) {
                onTheWay(w);
            }
            // `work` may have closed the window itself, by a button or by reject, so it is shut
            // here only if it still shows. The answer is set to yes first, because a question
            // about leaving, answered with no, would keep the window open and withModals waiting.
            if (w->isVisible()) {
                answer = true;
                shut(w);
            }
        });
        // The messages are printed with the failure because a window that does not open has often
        // been refused with one, and that text says why.
        EXPECT_TRUE(opened) << W::staticMetaObject.className() << " " << messages.join(" | ").toStdString();
    }
    void item(const char* name) { test::chooseMenuItem(*window, QString::fromLatin1(name)); }
    static void clickRow(QListWidget* list, int row)
    {
        // The ASSERT returns from this function only: a caller goes on after a row that is not
        // there. The callers that depend on the click find out later, by a check on a box or by
        // the `ran` flag of the table tests.
        ASSERT_LT(row, list->count());
        // The click is aimed at a place in the viewport, and visualItemRect gives a line scrolled
        // out of sight a place outside it. Scrolling first brings the line in, so the order of
        // these two lines matters.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static void clickLine(QListWidget* list, const QString& text)
    {
        // Matches the whole text and wants exactly one line. A name that is only the start of
        // another's, or one listed twice, fails here instead of working the wrong file.
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        clickRow(list, list->row(found[0]));
    }

    QString charts() const { return folders->app() + QStringLiteral("/Charts"); }
    // "Other.v2.xrf": the sample portfolio's first two entries, as the issue's person made it.
    QString otherPortfolio() const { return charts() + QStringLiteral("/Other.v2.xrf"); }
    // Rebuilt from the sample for each case that uses it, so the editors' table always starts from
    // two entries. Callers look at HasFatalFailure, or wrap the call, because the ASSERTs here
    // leave only this function.
    void makeOtherPortfolio() const
    {
        const QByteArray sample = test::readFile(charts() + QStringLiteral("/Sample Chart.xrf"));
        // left() gives back fewer bytes without complaint when there are fewer, so a sample of
        // under two records is caught here and not as an odd count of entries later.
        ASSERT_GE(sample.size(), 2 * PortfolioChart::RecordLength);
        ASSERT_TRUE(test::writeFile(otherPortfolio(), sample.left(2 * PortfolioChart::RecordLength)));
    }
    // The name must stay the one typed into the track name window in the track row, "Held.trk":
    // the row looks for the command's record in this file.
    QString trackFile() const { return parts.instruments.tracksFolder() + QStringLiteral("/Held.trk"); }

    // The lines the window's list of records shows after the command (-1: the row has no list).
    int listedAfter = -1;
};

// Record n (from 1) of `bytes` as `T`, changed by `edit`, written back in its place.
template <class Unpack, class Pack, class Edit>
QByteArray editRecord(QByteArray bytes, int length, int n, Unpack unpack, Pack pack, Edit edit)
{
    // Records count from 1, so record n starts at byte (n - 1) * length: with n = 2 the bytes from
    // length up to 2 * length - 1. The cast comes before the multiplication, which is then done in
    // the wide type.
    auto r = unpack(bytes.mid(qsizetype(n - 1) * length, length));
    edit(r);
    // The packed record is cut or filled with NULs to exactly `length`, so the replacement takes
    // the place of the old bytes one for one. A record a byte short or long would shift each one
    // after it, and the checks would then blame the command for the damage.
    bytes.replace(qsizetype(n - 1) * length, length, pack(r).left(length).leftJustified(length, '\0'));
    return bytes;
}
// Passes the whole file through unpack and pack for one entry only; the other entries keep their
// bytes untouched, which lets a test compare them byte for byte.
QByteArray editChart(const QByteArray& bytes, int n, const std::function<void(PortfolioChart&)>& edit)
{
    return editRecord(bytes, PortfolioChart::RecordLength, n, PortfolioChart::unpack,
                      [](const PortfolioChart& c) { return c.pack(); }, edit);
}
PortfolioChart chartAt(const QByteArray& bytes, int n)
{
    return PortfolioChart::unpack(bytes.mid(qsizetype(n - 1) * PortfolioChart::RecordLength, PortfolioChart::RecordLength));
}
// Whole records only: the division drops a part record at the end, so a file of two and a half
// records counts as 2.
int chartCount(const QByteArray& bytes) { return int(bytes.size() / PortfolioChart::RecordLength); }
ChartCalibration calibrationAt(const QByteArray& bytes, int n)
{
    return ChartCalibration::unpack(bytes.mid(qsizetype(n - 1) * ChartCalibration::RecordLength, ChartCalibration::RecordLength));
}
PortRecord portAt(const QByteArray& bytes, int n)
{
    return unpackPortRecord(bytes.mid(qsizetype(n - 1) * kPortRecordLength, kPortRecordLength));
}
QByteArray editPort(const QByteArray& bytes, int n)
{
    // The name is filled with blanks to 31 characters before packing, which is why the checks trim
    // it before they compare it with kExternal.
    return editRecord(bytes, kPortRecordLength, n, unpackPortRecord, packPortRecord,
                      [](PortRecord& p) { p.PortName = QStringLiteral("EXTERNAL EDIT").leftJustified(31, QLatin1Char(' ')); });
}
// The mark left by the other program in a name or a comment. The checks look for it after the
// command has written, so it must not be a text that the sample files or the typed values already
// hold.
const QString kExternal = QStringLiteral("EXTERNAL EDIT");

// Makes `path` a Unix socket: there, and no one (root neither) can open it to read.
int unreadableAt(const QString& path)
{
    // bind refuses a path that is already taken, so the file the command has read must go first.
    // From here on the path has no regular file until the test puts one back.
    QFile::remove(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // The address was zeroed when it was made and at most one byte less than the field is copied,
    // so the path keeps its closing NUL.
    std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ADD_FAILURE() << "no socket at " << path.toStdString() << ": " << std::strerror(errno);
        return -1;
    }
    // The caller owns the descriptor. Closing it does not take the socket's name off the disk, so
    // the caller must also remove the path before a regular file can be written there again.
    return fd;
}

using HeldMeanwhile = std::function<void()>;

// One command that writes a held file. `kind` names the file kind (the register's name for it).
struct HeldRow {
    // Must be a name in kHeldKinds: the register gathers the kinds of these rows and compares the
    // two sets, so a new spelling fails there.
    const char* kind;
    // Also a key: the register's rows point here by this text behind "held: ". Reword it and the
    // register's rows that name it must be reworded too.
    const char* command;
    // Asked for before `prepare` runs, so it may give the path of a file not made yet, but must
    // not read it.
    std::function<QString(HeldFileKinds&)> file;            // the file the command holds
    // May be null, when the sample folder already holds the file. It runs again for each of the
    // three cases of the row, and its result is what the test takes as the original bytes.
    std::function<void(HeldFileKinds&)> prepare;            // before the command reads it
    // Gets the bytes as they were before the command and must give back something different from
    // them, with the file's other records left in place. It runs a second time for the comparison
    // when `check` is null, so it must give the same result for the same input.
    std::function<QByteArray(const QByteArray&)> otherEdit; // another program's edit of its bytes
    // Must call the function it is given exactly between the program's read and its write: called
    // too early the command simply reads the edited file, called too late it has already written.
    // Not calling it at all is caught by the `ran` flag.
    std::function<void(HeldFileKinds&, const HeldMeanwhile&)> run;
    // The file after the command, over the other program's edit: the command's change in it, and
    // the edit kept.
    std::function<void(const QByteArray& after)> check;
    // A file the command writes only together with this one: when this one's write is refused,
    // it is left byte for byte as it was.
    std::function<QString(HeldFileKinds&)> onlyAlongside = nullptr;
};

const std::vector<HeldRow>& heldRows()
{
    // Built at the first call and shared by the tests. The register also walks it with no program
    // running, so building a row must not touch any file or window; that work belongs inside the
    // lambdas.
    static const std::vector<HeldRow> rows = {
        {"portfolio", "Edit Cross Ref File: Modify Entry",
         [](HeldFileKinds& t) { return t.otherPortfolio(); },
         [](HeldFileKinds& t) { t.makeOtherPortfolio(); },
         // Another field of the very entry chosen: Modify writes the box changed, and keeps it.
         [](const QByteArray& b) { return editChart(b, 2, [](PortfolioChart& c) { c.chartName = kExternal.leftJustified(64); }); },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             // Row 1 of the list is the second entry, since lists count from 0 and records from 1.
             // Both the person and the other program change that same entry here, one its scale
             // and the other its name, so a write of the whole entry from the window's boxes would
             // lose the name.
             t.inWindow<FrmEditXrf>([&] { t.item("mnuXrfEdit"); }, [&](FrmEditXrf* w) {
                 HeldFileKinds::clickLine(w->lstAreas, QStringLiteral("Other.v2"));
                 HeldFileKinds::clickRow(w->List1, 1);
                 test::retype(w->txtChartScale, QStringLiteral("66000"));
                 meanwhile();
                 QTest::mouseClick(w->cmdModify, Qt::LeftButton);
             });
         },
         [](const QByteArray& after) {
             // The count is asserted first because the lines after it read entry 2; chartAt on a
             // shorter file would unpack an empty piece.
             ASSERT_EQ(chartCount(after), 2);
             EXPECT_EQ(chartAt(after, 2).displayedName(), kExternal)
                 << "Modify wrote the entry's name box over the other program's edit of the name";
             EXPECT_EQ(chartAt(after, 2).chartScale, 66000.0f);
         }},
        {"portfolio", "Edit Cross Ref File: Insert Entry After",
         [](HeldFileKinds& t) { return t.otherPortfolio(); },
         [](HeldFileKinds& t) { t.makeOtherPortfolio(); },
         [](const QByteArray& b) { return editChart(b, 1, [](PortfolioChart& c) { c.chartName = kExternal.leftJustified(64); }); },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmEditXrf>([&] { t.item("mnuXrfEdit"); }, [&](FrmEditXrf* w) {
                 HeldFileKinds::clickLine(w->lstAreas, QStringLiteral("Other.v2"));
                 HeldFileKinds::clickRow(w->List1, 1);
                 // The new number goes into the box of the entry clicked, and Insert turns the
                 // boxes into an entry of its own behind it. The clicked entry 2 therefore stays,
                 // and the new one is looked for at 3.
                 test::retype(w->txtChartNo, QStringLiteral("9999-7"));
                 meanwhile();
                 QTest::mouseClick(w->cmdInsert, Qt::LeftButton);
             });
         },
         [](const QByteArray& after) {
             // Two entries and the inserted one. An Insert that wrote the list as the window had
             // read it would also give 3, so the name of entry 1, changed meanwhile, is what shows
             // that the file was read again.
             ASSERT_EQ(chartCount(after), 3);
             EXPECT_EQ(chartAt(after, 1).displayedName(), kExternal);
             EXPECT_EQ(chartAt(after, 3).number(), QStringLiteral("9999-7"));
         }},
        {"portfolio", "Edit Cross Ref File: Delete this Entry",
         [](HeldFileKinds& t) { return t.otherPortfolio(); },
         [](HeldFileKinds& t) { t.makeOtherPortfolio(); },
         [](const QByteArray& b) { return editChart(b, 1, [](PortfolioChart& c) { c.chartName = kExternal.leftJustified(64); }); },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmEditXrf>([&] { t.item("mnuXrfEdit"); }, [&](FrmEditXrf* w) {
                 HeldFileKinds::clickLine(w->lstAreas, QStringLiteral("Other.v2"));
                 HeldFileKinds::clickRow(w->List1, 1);
                 meanwhile();
                 QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
             });
         },
         [](const QByteArray& after) {
             // Entry 2 was deleted and entry 1 carries the other program's name. With a delete by
             // a stale copy of the list the count would still be 1, but the name would be the old
             // one.
             ASSERT_EQ(chartCount(after), 1);
             EXPECT_EQ(chartAt(after, 1).displayedName(), kExternal);
         }},
        {"chart calibration", "Edit Chart Parameters: Accept Changes (the calibration)",
         [](HeldFileKinds& t) { return t.charts() + QStringLiteral("/9999-1.cht"); },
         nullptr,
         [](const QByteArray& b) {
             // The other program changes a field of record 1, the very record the command writes,
             // so the typed scale and this date must end up in one record together.
             return editRecord(b, ChartCalibration::RecordLength, 1, ChartCalibration::unpack,
                               [](const ChartCalibration& c) { return c.pack(); },
                               [](ChartCalibration& c) { c.issueDate = 7.2031f; });
         },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmEditChart>([&] { t.item("mnuChartEdit"); }, [&](FrmEditChart* w) {
                 HeldFileKinds::clickRow(w->List1, 0);
                 // The row is clicked by its place, so the preview's number is checked before
                 // anything is typed: should the list start with another chart, the row stops here
                 // and does not write to a file it is not watching.
                 ASSERT_EQ(w->Preview->text(), QStringLiteral("9999-1"));
                 test::retype(w->txtScale, QStringLiteral("61000"));
                 meanwhile();
                 QTest::mouseClick(w->cmdAcceptChanges, Qt::LeftButton);
             });
         },
         [](const QByteArray& after) {
             // The save leaves two records or more, whatever the file held before. Record 1 is the
             // one in use, and it must show both changes: the scale typed and the date written
             // meanwhile.
             ASSERT_GE(after.size(), 2 * ChartCalibration::RecordLength);
             EXPECT_EQ(calibrationAt(after, 1).chartScale, 61000.0f);
             EXPECT_EQ(calibrationAt(after, 1).issueDate, 7.2031f);
         },
         // The scale goes into the portfolio with its calibration, never without it.
         [](HeldFileKinds& t) { return t.charts() + QStringLiteral("/Sample Chart.xrf"); }},
        {"portfolio", "Edit Chart Parameters: Accept Changes (the chart's scale in its portfolio entry)",
         [](HeldFileKinds& t) { return t.charts() + QStringLiteral("/Sample Chart.xrf"); },
         nullptr,
         [](const QByteArray& b) {
             // Looks the entry up by its chart number, not by its place, so the edit lands on the
             // chart the window works on wherever the sample portfolio has it. With no such chart
             // the bytes come back unchanged, and the check then counts 0 entries and fails.
             for (int n = 1; n <= chartCount(b); ++n)
                 if (chartAt(b, n).number() == QLatin1String("9999-1"))
                     return editChart(b, n, [](PortfolioChart& c) { c.chartName = kExternal.leftJustified(64); });
             return b;
         },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmEditChart>([&] { t.item("mnuChartEdit"); }, [&](FrmEditChart* w) {
                 HeldFileKinds::clickRow(w->List1, 0);
                 ASSERT_EQ(w->Preview->text(), QStringLiteral("9999-1"));
                 test::retype(w->txtScale, QStringLiteral("62000"));
                 meanwhile();
                 QTest::mouseClick(w->cmdAcceptChanges, Qt::LeftButton);
             });
         },
         [](const QByteArray& after) {
             // Counts the chart's entries as well as reading them: 1 means that the scale was put
             // into the entry that was there. A command that added a second entry for the same
             // chart would give 2, even with both values right.
             int found = 0;
             for (int n = 1; n <= chartCount(after); ++n)
                 if (chartAt(after, n).number() == QLatin1String("9999-1")) {
                     ++found;
                     EXPECT_EQ(chartAt(after, n).displayedName(), kExternal);
                     EXPECT_EQ(chartAt(after, n).chartScale, 62000.0f);
                 }
             EXPECT_EQ(found, 1);
         }},
        {"chart calibration", "Chart Boundaries: Save Current Settings",
         [](HeldFileKinds& t) { return t.charts() + QStringLiteral("/9999-1.cht"); },
         nullptr,
         [](const QByteArray& b) {
             // Here the edit is made to record 2 while the command writes record 1, so the row
             // shows that the records beside the one saved are taken from the file as it stands.
             return editRecord(b, ChartCalibration::RecordLength, 2, ChartCalibration::unpack,
                               [](const ChartCalibration& c) { return c.pack(); },
                               [](ChartCalibration& c) { c.issueDate = 7.2031f; });
         },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmChartInfo>([&] { t.item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) {
                 // Nothing is typed before the save. What must reach record 1 is therefore the
                 // calibration the program already holds, which is why the check compares it with
                 // CurrentCalibration and not with a number.
                 meanwhile();
                 w->mnuSave->trigger();
             });
         },
         [](const QByteArray& after) {
             ASSERT_GE(after.size(), 2 * ChartCalibration::RecordLength);
             EXPECT_EQ(calibrationAt(after, 1), CurrentCalibration);
             EXPECT_EQ(calibrationAt(after, 2).issueDate, 7.2031f);
         }},
        {"ports", "User depth: the first port, OK",
         [](HeldFileKinds&) { return areaPortsFilePath(Config.PortsFileName); },
         nullptr,
         [](const QByteArray& b) { return editPort(b, 2); },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             // Made directly on the stack and shown, not run as a modal window, so no withModals
             // is needed and the window goes away at the end of the lambda.
             FrmChartdepth depths(nullptr, t.window.get());
             depths.show();
             HeldFileKinds::clickRow(depths.List1, 0);
             test::retype(depths.depth, QStringLiteral("2.5"));
             meanwhile();
             QTest::mouseClick(depths.cdok, Qt::LeftButton);
         },
         [](const QByteArray& after) {
             // 2.5 has an exact value as a float, so the comparison can be exact. The second
             // port's name shows that the write left the neighbouring record as the other program
             // made it.
             EXPECT_EQ(portAt(after, 1).UserDepth, 2.5f);
             EXPECT_EQ(portAt(after, 2).PortName.trimmed(), kExternal);
         }},
        {"diamonds", "Edit Tidal Diamonds: the first diamond, Change",
         [](HeldFileKinds&) { return AreaDiamondFilePath(); },
         nullptr,
         [](const QByteArray& b) {
             // Moves the second diamond while the person works on the first. As no `check`
             // follows, the whole file must in the end equal these bytes.
             return editRecord(b, kDiamondRecordLength, 2, [](const QByteArray& r) { return unpackDiamondRecord(r); },
                               packDiamondRecord,
                               [](DiamondRecord& d) { d.Lat += 0.01f; });
         },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             // Change is pressed with no box altered. It must then leave the file exactly as the
             // other program made it, yet still speak up when the file is gone or cannot be read:
             // a command that skipped the file because nothing had changed would fail the other
             // two cases.
             t.inWindow<FrmEditDiamond>([&] { t.item("mnuDiamondsEdit"); }, [&](FrmEditDiamond* w) {
                 w->openAction()->trigger();
                 HeldFileKinds::clickRow(w->diamondList(), 0);
                 meanwhile();
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
             });
         },
         nullptr},
        {"track", "Manual Position: the track named, a position typed, OK",
         [](HeldFileKinds& t) { return t.trackFile(); },
         [](HeldFileKinds& t) {
             // A track of one record. With something in it the other program has a record to
             // change, and the command's position must come after it and not in its place.
             instruments::TrackFileRecord r;
             r.Lat = 50.0f;
             r.Lon = -1.0f;
             r.Time = QStringLiteral("10:00");
             r.Date = QStringLiteral("01 Jun 2026");
             r.Comment = QStringLiteral("first");
             // The tracks folder may not exist yet in a fresh sample program, and writing a file
             // does not make its folder.
             QDir().mkpath(QFileInfo(t.trackFile()).absolutePath());
             ASSERT_TRUE(test::writeFile(t.trackFile(), instruments::packTrackFileRecord(r)));
         },
         [](const QByteArray& b) {
             return editRecord(b, instruments::kTrackFileRecordLength, 1, instruments::unpackTrackFileRecord,
                               instruments::packTrackFileRecord,
                               [](instruments::TrackFileRecord& r) { r.Comment = kExternal; });
         },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<instruments::FrmManualPos>(
                 [&] { t.item("mnuposmanual"); },
                 [&](instruments::FrmManualPos* w) {
                     // 50 degrees and 30 minutes north: 50 + 30 / 60 = 50.5, the latitude the
                     // check expects in the added record.
                     test::retype(w->txtlat, QStringLiteral("50.30.00N"));
                     test::retype(w->txtlong, QStringLiteral("001.15.00W"));
                     meanwhile();
                     QTest::mouseClick(w->Cmdfrmmanok, Qt::LeftButton);
                 },
                 [](QWidget* w) {
                     // The window that asks for the track's name comes up on the way to the
                     // position window. The name typed is the file made by `prepare`, so the
                     // command picks up an existing track and does not begin a new one.
                     if (auto* names = qobject_cast<instruments::FrmNewTrackName*>(w)) {
                         test::retype(names->txtNewTrackName, QStringLiteral("Held.trk"));
                         QTest::mouseClick(names->cmdOk, Qt::LeftButton);
                     }
                 });
         },
         [](const QByteArray& after) {
             // The old record and the added one, and nothing else. The size is asserted before the
             // file is cut in two at `length`, so that the second half is known to be one full
             // record.
             const int length = instruments::kTrackFileRecordLength;
             ASSERT_EQ(after.size(), 2 * length);
             EXPECT_EQ(instruments::unpackTrackFileRecord(after.left(length)).Comment.trimmed(), kExternal);
             EXPECT_EQ(instruments::unpackTrackFileRecord(after.mid(length)).Lat, 50.5f);
         }},
    };
    return rows;
}

} // namespace

// Runs each row three times, once for each thing the other program can do. The program is started
// once for the whole table and only the files are put back between cases, so what a command leaves
// in memory is still there for the next one.
TEST_F(HeldFileKinds, EveryHeldFileIsWrittenAsItStands)
{
    enum class What { Edited, Deleted, Unreadable };
    const struct {
        What what;
        const char* name;
        const char* said;
    } meanwhiles[] = {
        {What::Edited, "edited", nullptr},
        {What::Deleted, "deleted", "is no longer there"},
        {What::Unreadable, "unreadable", "can no longer be read"},
    };
    for (const HeldRow& row : heldRows()) {
        for (const auto& m : meanwhiles) {
            SCOPED_TRACE(std::string(row.kind) + ": " + row.command + ", " + m.name);
            const QString file = row.file(*this);
            if (row.prepare)
                row.prepare(*this);
            // Asks about the whole test so far, not just `prepare`: a fatal failure inside an
            // earlier row's run or check, which had left only its own lambda, also ends the table
            // here.
            if (HasFatalFailure())
                return;
            // Read after `prepare`, as the bytes the command is about to read. A file that is
            // missing reads as empty too, so the check below catches a wrong path as well as an
            // empty sample.
            const QByteArray original = test::readFile(file);
            ASSERT_FALSE(original.isEmpty()) << file.toStdString();
            const QString alongside = row.onlyAlongside ? row.onlyAlongside(*this) : QString();
            // Taken before the command runs, so that a partner file written too early, before the
            // refusal, shows as a difference later.
            const QByteArray alongsideBefore = alongside.isEmpty() ? QByteArray() : test::readFile(alongside);
            messages.clear();
            // Yes to whatever the command asks, such as whether the person is sure. A no would
            // stop it before its write, and the case would prove nothing.
            answer = true;
            int fd = -1;
            // Set by the function handed to the row. A failed ASSERT in the row's own steps leaves
            // only that lambda, and then neither the edit nor the write has happened; the flag
            // turns that into a failure.
            bool ran = false;
            row.run(*this, [&] {
                ran = true;
                // Runs in the middle of the command, with its window still open. The three
                // outcomes are a changed file, no file, and a path that exists but cannot be
                // opened; the last one keeps its descriptor in `fd` for the clearing up below.
                switch (m.what) {
                case What::Edited: ASSERT_TRUE(test::writeFile(file, row.otherEdit(original))); break;
                case What::Deleted: ASSERT_TRUE(QFile::remove(file)); break;
                case What::Unreadable: fd = unreadableAt(file); break;
                }
            });
            EXPECT_TRUE(ran) << "the command did not get to its write";
            if (m.what == What::Edited) {
                // An edit by another program is no reason to stop or to ask: the command must go
                // through without a word.
                EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
                const QByteArray after = test::readFile(file);
                // A first, coarse test that the file differs from the one read. A command's own
                // change would satisfy it too, so the row's check looks for both changes by
                // themselves.
                EXPECT_NE(after, original) << "the other program's edit is gone";
                // With no check of its own the row expects its command to add nothing, and the
                // file must be the other program's bytes to the last one.
                if (row.check)
                    row.check(after);
                else
                    EXPECT_EQ(after, row.otherEdit(original)) << "the other program's edit is gone";
            } else {
                // Only a part of the wording is looked for, among whatever messages came. The two
                // parts differ, so a deleted file reported as an unreadable one fails.
                EXPECT_FALSE(messages.filter(QString::fromLatin1(m.said)).isEmpty()) << messages.join(" | ").toStdString();
                if (!alongside.isEmpty()) {
                    // Compared with == inside EXPECT_TRUE, so that a failure prints the sentence
                    // below and not two long runs of binary bytes.
                    EXPECT_TRUE(test::readFile(alongside) == alongsideBefore)
                        << QFileInfo(alongside).fileName().toStdString()
                        << " was written although the write it goes with was refused";
                }
                if (m.what == What::Deleted) {
                    EXPECT_FALSE(QFileInfo::exists(file)) << "written anew";
                } else {
                    // Existing but not a regular file means that the socket is still there. A
                    // write that puts a new file in its place by renaming would succeed even
                    // though the old one could not be read, and isFile would then be true.
                    EXPECT_TRUE(QFileInfo::exists(file));
                    EXPECT_FALSE(QFileInfo(file).isFile()) << "written over the file no one could read";
                    // Both steps are needed before the original goes back: closing frees the
                    // descriptor, and removing the name makes room for a regular file.
                    if (fd >= 0)
                        ::close(fd);
                    QFile::remove(file);
                }
            }
            // The files back as they were for the next case: a file written alongside keeps no
            // figure of this case to hide the next one's write.
            ASSERT_TRUE(test::writeFile(file, original));
            // Put back in the edited case as well, where the command was allowed to write it. Its
            // old bytes were kept before the run for this purpose.
            if (!alongside.isEmpty()) {
                ASSERT_TRUE(test::writeFile(alongside, alongsideBefore));
            }
        }
    }
}

// Tools > Edit Cross Ref File, the area chosen and no entry: Modify, Insert and Delete each say
// that no entry is chosen, and the file stays as it was.
TEST_F(HeldFileKinds, ThePortfolioEditorsCommandsWithNoEntryChosenSaySo)
{
    // The file is made before the window opens, since the window lists the areas it finds at that
    // moment.
    ASSERT_NO_FATAL_FAILURE(makeOtherPortfolio());
    const QByteArray before = test::readFile(otherPortfolio());
    inWindow<FrmEditXrf>([&] { item("mnuXrfEdit"); }, [&](FrmEditXrf* w) {
        clickLine(w->lstAreas, QStringLiteral("Other.v2"));
        // Two lines show that the area was really loaded. Without this, buttons pressed over an
        // empty list would give the same message and the case in question, entries there but none
        // chosen, would go untested.
        ASSERT_EQ(w->List1->count(), 2);
        // The three buttons are pressed one after the other in the same window, so a refusal must
        // also leave the window ready for the next command. The messages are cleared each time to
        // tie the one expected to its button.
        for (QPushButton* command : {w->cmdModify, w->cmdInsert, w->cmdDelete}) {
            SCOPED_TRACE(command->text().toStdString());
            messages.clear();
            QTest::mouseClick(command, Qt::LeftButton);
            ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
            EXPECT_TRUE(messages[0].contains(QStringLiteral("No entry is chosen"))) << messages[0].toStdString();
            // Compared after each button, so the command that wrote is known from the trace.
            EXPECT_EQ(test::readFile(otherPortfolio()), before);
        }
    });
}

// The tide window's Maintenance > Correct Port Constants, a port chosen, its area file deleted
// by another program: Change, Insert Before, Delete and Add each say that the file is gone,
// naming it (never that no port is chosen), and write no file in its place.
TEST_F(HeldFileKinds, TheHarmonicEditorSaysItsFileIsGone)
{
    const struct {
        const char* command;
        // A pointer to a member and not a button: the table is made before any window exists, and
        // each round opens a new window whose own button is then picked with harm->*.
        QPushButton* FrmHarmEdit::*button;
    } commands[] = {
        {"Change", &FrmHarmEdit::chartok},
        {"Insert", &FrmHarmEdit::cmdInsert},
        {"Delete", &FrmHarmEdit::cmdDelete},
        {"Add", &FrmHarmEdit::cmdAdd},
    };
    const QString file = areaPortsFilePath(Config.PortsFileName);
    const QByteArray original = test::readFile(file);
    ASSERT_FALSE(original.isEmpty()) << file.toStdString();
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        bool clicked = false;
        // The menu item brings up the tide window first, and that goes to the second function,
        // which opens the editor from its maintenance action. The editor then comes to the first
        // function while the trigger is still running.
        inWindow<FrmHarmEdit>(
            [&] { item("mnuTidesCalculate"); },
            [&](FrmHarmEdit* harm) {
                clickLine(harm->fileList, Config.PortsFileName);
                clickRow(harm->portlist, 0);
                // Deleted only after the port was clicked, so the editor has its list and its
                // choice from a file that was there. Deleted earlier, the same buttons could
                // rightly say that no port is chosen.
                ASSERT_TRUE(QFile::remove(file));
                messages.clear();
                answer = true;
                QTest::mouseClick(harm->*c.button, Qt::LeftButton);
                // Reached only if the ASSERTs above it held, as they leave just this lambda. The
                // check on it after the window has closed keeps a round that stopped early from
                // being judged by its messages.
                clicked = true;
            },
            [](QWidget* w) {
                if (auto* tides = qobject_cast<FrmCorvaneTides*>(w)) {
                    // If the action is not found the editor does not open, and inWindow reports
                    // that. The tide window is closed afterwards in either case, or the menu
                    // command would not come back.
                    if (QAction* maintain = tides->findChild<QAction*>(QStringLiteral("mnumaintainfile")))
                        maintain->trigger();
                    tides->close();
                }
            });
        ASSERT_TRUE(clicked);
        const QString said = messages.join(" | ");
        // The whole path has to be in the message together with the reason, so a general remark
        // about a missing file is not enough.
        EXPECT_TRUE(said.contains(file) && said.contains(QStringLiteral("is no longer there"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("No port selected"))) << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file)) << "written anew";
        // Put back inside the loop, because the next button needs the port list again and the
        // following window reads it from this file.
        ASSERT_TRUE(test::writeFile(file, original));
    }
}

namespace {

// ---- The record the person chose, in the file as it stands --------------------------------
// Every editor of a record file, its record chosen as a person chooses it, then another program
// changes the file before the write: a record taken out in front of it, or put in front of it
// (the chosen record moves); another field of the chosen record changed; the chosen record
// deleted. The write lands on the chosen record where it now stands, with only the fields the
// person changed, the other program's edit kept; a record gone is said and nothing is written.

enum class Outside { TakenOutInFront, PutInFront, OtherField, Gone };

// One way of changing or deleting a chosen record. The test works out from these parts what the
// file must hold afterwards, byte for byte, so a row describes the change and makes no checks of
// its own unless the result alone would not show the point.
struct IdentityRow {
    const char* kind;
    // The register refers to this text behind "identity: ", so it has to be changed in both places
    // together.
    const char* command;
    int length;                                             // the file's record length
    // An empty path stands for the small portfolio with two entries, which the test then makes
    // itself before each case.
    std::function<QString(HeldFileKinds&)> file;
    std::function<void(HeldFileKinds&)> prepare;            // before the window reads the file
    // Counted from 1, and asked for just before the command runs. The rows on the area's diamonds
    // depend on this: they read Diamond[2] at that moment, after the table has been reloaded.
    std::function<int(HeldFileKinds&)> chosen;              // the chosen record's number as read
    // The command run as a person runs it; `meanwhile` between the window's read and its write.
    std::function<void(HeldFileKinds&, const HeldMeanwhile&)> run;
    // The person's change made to the chosen record's bytes; none: the command deletes it.
    std::function<void(QByteArray& record)> change;
    // Another program's edit of another field of the chosen record.
    std::function<void(QByteArray& record)> otherField;
    // The records of the file cannot move (a calibration file's record 1): no moving cases.
    bool fixedPlace = false;
};

// Past the end of the file mid gives back an empty or a shorter piece and no error. The comparison
// at the end of the test leans on that when one file has more records than the other.
QByteArray recordIn(const QByteArray& bytes, int length, int n) { return bytes.mid(qsizetype(n - 1) * length, length); }
void setFloat(QByteArray& record, int offset, float value)
{
    // Copies the float's four bytes as they lie in memory over the four at `offset`, so the record
    // keeps its length. The offset must leave four bytes before the end, or the record would grow.
    record.replace(offset, 4, QByteArray(reinterpret_cast<const char*>(&value), 4));
}

// Second.l25, as the person made it: five diamonds, 777-5 with a direction of its own.
QString secondDiamonds() { return joinPath(joinPath(appFolder(), QStringLiteral("TS")), QStringLiteral("Second.l25")); }
void makeSecondDiamonds(HeldFileKinds&)
{
    // The area's first diamond is the pattern for the five, so they share its values except for
    // the numbers, the latitude and one direction.
    const std::vector<DiamondRecord> area = readDiamondRecords(AreaDiamondFilePath());
    ASSERT_FALSE(area.empty());
    const struct {
        float chart, diamond;
    } names[] = {{111, 1}, {222, 2}, {500, 3}, {777, 5}, {888, 2}};
    // Diamond 500-3 becomes record 3, the number the rows give as chosen. Take record 1 away and
    // it stands at 2, while 777-5 slides into place 3: a command that wrote by the old number
    // would hit 777-5, whose own direction of 222 would then be lost.
    std::vector<DiamondRecord> records;
    float lat = area[0].Lat;
    for (const auto& n : names) {
        DiamondRecord d = area[0];
        d.ChartNo = n.chart;
        d.DiamondNo = n.diamond;
        // The assignment inside adds up: the first diamond lies 0.01 north of the pattern, the
        // second 0.02, the third 0.03. No two of the five share a position.
        d.Lat = (lat += 0.01f);
        if (n.chart == 777)
            d.Dir[1] = 222;
        records.push_back(d);
    }
    ASSERT_TRUE(writeDiamondFile(secondDiamonds(), records));
    // The editor's File > Open now leads to this file instead of the area's. It is set again by
    // each row that has this function as its `prepare`.
    streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return secondDiamonds(); };
}
// In Edit Tidal Diamonds, File > Open Second.l25 and a click on the line of diamond 500-3.
void chooseDiamond500(FrmEditDiamond* w)
{
    w->openAction()->trigger();
    QListWidget* list = w->diamondList();
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(QStringLiteral("500-3:"))) {
            HeldFileKinds::clickRow(list, row);
            return;
        }
    // Not fatal: the caller carries on with no diamond chosen, and the case then fails on what the
    // command did or did not write.
    ADD_FAILURE() << "no line of diamond 500-3";
}
// The tidal stream details of the area's second diamond, tools shown.
void inDiamondData(HeldFileKinds& t, const std::function<void(FrmDiaInfo*)>& work)
{
    // The window is opened for the diamond at the cursor, so the cursor is put exactly on the
    // position of the one wanted.
    t.pane->state.CursorLat = Diamond[2].Lat;
    t.pane->state.CursorLon = Diamond[2].Lon;
    t.inWindow<FrmDiaInfo>([&] { t.parts.chartStreams.showDiamondInfo(); }, [&](FrmDiaInfo* w) {
        // Confirms that the window took that diamond and not a close neighbour. If not, `work` is
        // skipped, and the test sees that its edit in between did not run.
        ASSERT_EQ(w->currentRecord(), Diamond[2].RecordNo);
        work(w);
    });
}
// Tides > the harmonic constants editor on the area's ports file, the second port clicked.
void inHarmonicConstants(HeldFileKinds& t, const std::function<void(FrmHarmEdit*)>& work)
{
    // Does for the rows what inWindow does for the other editors, with one more window to pass.
    // Its `opened` shows that the editor came up, while ASSERT inside leaves only the function
    // that handles the windows.
    bool opened = false;
    t.withModals([&] { t.item("mnuTidesCalculate"); }, [&](QWidget* w) {
        if (auto* tides = qobject_cast<FrmCorvaneTides*>(w)) {
            if (QAction* maintain = tides->findChild<QAction*>(QStringLiteral("mnumaintainfile")))
                maintain->trigger();
            tides->close();
        } else if (auto* harm = qobject_cast<FrmHarmEdit*>(w)) {
            opened = true;
            const auto files = harm->fileList->findItems(Config.PortsFileName, Qt::MatchExactly);
            ASSERT_EQ(files.size(), 1);
            HeldFileKinds::clickRow(harm->fileList, harm->fileList->row(files[0]));
            HeldFileKinds::clickRow(harm->portlist, 1);
            work(harm);
            if (harm->isVisible())
                static_cast<QDialog*>(harm)->done(QDialog::Rejected);
        } else {
            HeldFileKinds::shut(w);
        }
    });
    EXPECT_TRUE(opened);
}
// The longitude, which none of the rows types into. It also serves to make the copy put in front
// of the chosen diamond differ from the one it was copied from.
void otherDiamondField(QByteArray& r) { setFloat(r, diamond_offsets::Lon, -1.5f); }

const std::vector<IdentityRow>& identityRows()
{
    using namespace diamond_offsets;
    // Made once and read by the register too, which runs without the program. What depends on
    // loaded data, such as Diamond[2], is therefore asked for inside the lambdas.
    static const std::vector<IdentityRow> rows = {
        {"diamonds", "Edit Tidal Diamonds: 500-3 clicked, Dir HW -6 changed, Change Selected", kDiamondRecordLength,
         [](HeldFileKinds&) { return secondDiamonds(); }, makeSecondDiamonds, [](HeldFileKinds&) { return 3; },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             // The box for HW -6 stands for the second float of the directions, four bytes after
             // the first, and that is where the expected change is made. 333 is not a value
             // another of the five diamonds has there.
             t.inWindow<FrmEditDiamond>([&] { t.item("mnuDiamondsEdit"); }, [&](FrmEditDiamond* w) {
                 chooseDiamond500(w);
                 test::retype(w->dirBox(0), QStringLiteral("333"));
                 meanwhile();
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
                 t.listedAfter = w->diamondList()->count();
                 t.answer = true; // leaving: no question is due, but a No would keep the window
             });
         },
         [](QByteArray& r) { setFloat(r, Dir + 4, 333); }, otherDiamondField},
        // Changed, then changed back in the same window: the second Change goes over the
        // diamond as the first one left it, not as it was first read.
        {"diamonds", "Edit Tidal Diamonds: 500-3 clicked, Dir HW -6 changed, Change Selected; changed back, Change Selected",
         kDiamondRecordLength, [](HeldFileKinds&) { return secondDiamonds(); }, makeSecondDiamonds,
         [](HeldFileKinds&) { return 3; },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmEditDiamond>([&] { t.item("mnuDiamondsEdit"); }, [&](FrmEditDiamond* w) {
                 chooseDiamond500(w);
                 // Kept so that the second Change puts back exactly what the box showed. The row's
                 // own change is empty, so the file must end up equal to the other program's
                 // version, which needs this text to read back as the same number.
                 const QString shown = w->dirBox(0)->text();
                 test::retype(w->dirBox(0), QStringLiteral("333"));
                 meanwhile();
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
                 test::retype(w->dirBox(0), shown);
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
                 t.listedAfter = w->diamondList()->count();
                 t.answer = true;
             });
             // Looks at the file itself for the value of the first Change. A second Change that
             // compared the box with the diamond as first read would see no difference, write
             // nothing and leave 333 behind. When the diamond was deleted no record matches and
             // the loop checks nothing.
             for (const DiamondRecord& d : readDiamondRecords(secondDiamonds())) {
                 if (d.ChartNo == 500 && d.DiamondNo == 3) {
                     EXPECT_NE(d.Dir[1], 333.0f) << "the second Change Selected left Dir HW -6 at 333 in the file";
                 }
             }
         },
         [](QByteArray&) {}, otherDiamondField},
        {"diamonds", "Edit Tidal Diamonds: 500-3 clicked, Delete Entry", kDiamondRecordLength,
         [](HeldFileKinds&) { return secondDiamonds(); }, makeSecondDiamonds, [](HeldFileKinds&) { return 3; },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmEditDiamond>([&] { t.item("mnuDiamondsEdit"); }, [&](FrmEditDiamond* w) {
                 chooseDiamond500(w);
                 meanwhile();
                 QTest::mouseClick(w->deleteButton(), Qt::LeftButton);
                 t.listedAfter = w->diamondList()->count();
             });
         },
         nullptr, otherDiamondField},
        {"diamonds", "Tidal Diamond Data: the +0 row clicked, its direction changed, Change This Data", kDiamondRecordLength,
         [](HeldFileKinds&) { return AreaDiamondFilePath(); }, nullptr, [](HeldFileKinds&) { return int(Diamond[2].RecordNo); },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             inDiamondData(t, [&](FrmDiaInfo* w) {
                 HeldFileKinds::clickRow(w->dataList(), 12);
                 test::retype(w->text(0), QStringLiteral("123"));
                 meanwhile();
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
             });
         },
         [](QByteArray& r) { setFloat(r, Dir + 4 * 7, 123); }, otherDiamondField},
        // The file changed while the window is open and before the row is clicked: the row shows,
        // and Change writes, the diamond the window shows, wherever it now stands.
        {"diamonds", "Tidal Diamond Data: the file changed, then the +0 row clicked, its direction changed, Change This Data",
         kDiamondRecordLength, [](HeldFileKinds&) { return AreaDiamondFilePath(); }, nullptr,
         [](HeldFileKinds&) { return int(Diamond[2].RecordNo); },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             inDiamondData(t, [&](FrmDiaInfo* w) {
                 // The other program's change comes before the click here. The window must
                 // therefore find its own diamond again when the row is clicked; reading the old
                 // record number would fill the boxes from another diamond.
                 meanwhile();
                 HeldFileKinds::clickRow(w->dataList(), 12);
                 test::retype(w->text(0), QStringLiteral("123"));
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
             });
         },
         [](QByteArray& r) { setFloat(r, Dir + 4 * 7, 123); }, otherDiamondField},
        {"diamonds", "Tidal Diamond Data: Delete Entry", kDiamondRecordLength,
         [](HeldFileKinds&) { return AreaDiamondFilePath(); }, nullptr, [](HeldFileKinds&) { return int(Diamond[2].RecordNo); },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             inDiamondData(t, [&](FrmDiaInfo* w) {
                 meanwhile();
                 QTest::mouseClick(w->deleteButton(), Qt::LeftButton);
             });
         },
         nullptr, otherDiamondField},
        {"ports", "User depth: the second port clicked, a depth typed, Enter", kPortRecordLength,
         [](HeldFileKinds&) { return areaPortsFilePath(Config.PortsFileName); }, nullptr, [](HeldFileKinds&) { return 2; },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             // The depth is typed before the file changes and written after, so the window still
             // holds the port as it was first read. The expected change is the float at byte 36 of
             // the port's record.
             FrmChartdepth depths(nullptr, t.window.get());
             depths.show();
             HeldFileKinds::clickRow(depths.List1, 1);
             test::retype(depths.depth, QStringLiteral("2.5"));
             meanwhile();
             QTest::mouseClick(depths.cdok, Qt::LeftButton);
             t.listedAfter = depths.List1->count();
         },
         [](QByteArray& r) { setFloat(r, 36, 2.5f); }, [](QByteArray& r) { setFloat(r, 49, 3.25f); }},
        {"ports", "Harmonic constants: the second port clicked, M2g changed, Accept Changes", kPortRecordLength,
         [](HeldFileKinds&) { return areaPortsFilePath(Config.PortsFileName); }, nullptr, [](HeldFileKinds&) { return 2; },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             inHarmonicConstants(t, [&](FrmHarmEdit* w) {
                 // Typed before the other program's change, which is made to the user depth. A
                 // write of the whole port from the window's copy would put the old depth back.
                 test::retype(w->txtm2g, QStringLiteral("123.5"));
                 meanwhile();
                 QTest::mouseClick(w->chartok, Qt::LeftButton);
             });
         },
         // M2g at 53, the user depth (no box shows it) as another program's field.
         [](QByteArray& r) { setFloat(r, 53, 123.5f); }, [](QByteArray& r) { setFloat(r, 36, 1.75f); }},
        {"ports", "Harmonic constants: the second port clicked, Delete", kPortRecordLength,
         [](HeldFileKinds&) { return areaPortsFilePath(Config.PortsFileName); }, nullptr, [](HeldFileKinds&) { return 2; },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             inHarmonicConstants(t, [&](FrmHarmEdit* w) {
                 meanwhile();
                 QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
             });
         },
         nullptr, [](QByteArray& r) { setFloat(r, 36, 1.75f); }},
        {"portfolio", "Edit Cross Ref File: the second entry clicked, Delete this Entry", PortfolioChart::RecordLength,
         [](HeldFileKinds&) { return QString(); }, nullptr, [](HeldFileKinds&) { return 2; },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmEditXrf>([&] { t.item("mnuXrfEdit"); }, [&](FrmEditXrf* w) {
                 // The file has just two entries, so the copy put in front of the chosen one is
                 // made from that entry itself and differs only in three bytes near its end. The
                 // delete has to tell the two apart by them.
                 HeldFileKinds::clickLine(w->lstAreas, QStringLiteral("Other.v2"));
                 HeldFileKinds::clickRow(w->List1, 1);
                 meanwhile();
                 QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
             });
         },
         nullptr, [](QByteArray& r) { r.replace(PortfolioChart::RecordLength - 10, 3, "EXT"); }},
        {"chart calibration", "Calibrate Chart: File > Save Current Settings, nothing changed", ChartCalibration::RecordLength,
         [](HeldFileKinds& t) { return t.charts() + QStringLiteral("/9999-1.cht"); }, nullptr, [](HeldFileKinds&) { return 1; },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             // The change is made before the window is even opened, so the read in question is the
             // calibration the program already holds. Saving it unchanged must leave the other
             // program's two floats in the record. The row stands before those that type new
             // pixels, because those values stay in the running program.
             meanwhile();
             t.inWindow<FrmChartInfo>([&] { t.item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) { w->mnuSave->trigger(); });
         },
         [](QByteArray&) {},
         [](QByteArray& r) {
             setFloat(r, 40, 6.2031f);
             setFloat(r, 44, 4);
         },
         true},
        {"chart calibration", "Calibrate Chart: Bottom pixels changed, OK; again, File > Save Current Settings",
         ChartCalibration::RecordLength, [](HeldFileKinds& t) { return t.charts() + QStringLiteral("/9999-1.cht"); }, nullptr,
         [](HeldFileKinds&) { return 1; },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmChartInfo>([&] { t.item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) {
                 // One less than the value held, so that the box really differs. QString::number
                 // writes six significant digits, enough for a whole number of pixels below a
                 // million to come back unchanged.
                 test::retype(w->txtBotPix, QString::number(double(CurrentCalibration.lowerPixels - 1)));
                 QTest::mouseClick(w->cmdOK, Qt::LeftButton);
             });
             // OK has put the new pixels into the program's calibration but not into the file; the
             // save follows in a second window. The other program gets in between the two.
             meanwhile();
             t.inWindow<FrmChartInfo>([&] { t.item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) { w->mnuSave->trigger(); });
         },
         [](QByteArray& r) {
             // Works from the record as the other program left it and lowers its pixels by one,
             // just as the box was. It fits only while the program and the file agree on the
             // pixels at the start of the case.
             ChartCalibration c = ChartCalibration::unpack(r);
             setFloat(r, 12, c.lowerPixels - 1);
         },
         [](QByteArray& r) {
             setFloat(r, 40, 6.2031f);
             setFloat(r, 44, 4);
         },
         true},
        // Saved, then changed back to what the file holds and saved again in the same run: the
        // second Save goes over record 1 as the first one wrote it.
        {"chart calibration",
         "Calibrate Chart: Bottom pixels changed, OK, Save Current Settings; changed back, OK, Save Current Settings",
         ChartCalibration::RecordLength, [](HeldFileKinds& t) { return t.charts() + QStringLiteral("/9999-1.cht"); }, nullptr,
         [](HeldFileKinds&) { return 1; },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             const QString cht = t.charts() + QStringLiteral("/9999-1.cht");
             // Taken from the file and not from CurrentCalibration: the files are put back after
             // each case but the program's own calibration is not, so the two may differ by now.
             const float filed = calibrationAt(test::readFile(cht), 1).lowerPixels;
             t.inWindow<FrmChartInfo>([&] { t.item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) {
                 test::retype(w->txtBotPix, QString::number(double(filed - 2)));
                 QTest::mouseClick(w->cmdOK, Qt::LeftButton);
             });
             // Comes before the first of the two saves. The other program's fields must then
             // survive both.
             meanwhile();
             t.inWindow<FrmChartInfo>([&] { t.item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) { w->mnuSave->trigger(); });
             t.inWindow<FrmChartInfo>([&] { t.item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) {
                 test::retype(w->txtBotPix, QString::number(double(filed)));
                 QTest::mouseClick(w->cmdOK, Qt::LeftButton);
             });
             t.inWindow<FrmChartInfo>([&] { t.item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) { w->mnuSave->trigger(); });
             // The case the row is for. The value typed last is the one the file held at the
             // beginning, so a save that compared it with that first reading would find nothing to
             // write and leave filed - 2 in the file.
             EXPECT_EQ(calibrationAt(test::readFile(cht), 1).lowerPixels, filed)
                 << "the second Save left the Bottom pixels of the first in record 1";
         },
         [](QByteArray&) {},
         [](QByteArray& r) {
             setFloat(r, 40, 6.2031f);
             setFloat(r, 44, 4);
         },
         true},
    };
    return rows;
}

} // namespace

// For each row and each outside change the expected file is worked out first from the other
// program's bytes, with the person's change made where the record now stands. Every byte of the
// result is then compared, so a right change in the wrong place fails just as a missing one does.
TEST_F(HeldFileKinds, EveryWriteFindsTheChosenRecordInTheFileAsItStands)
{
    const struct {
        Outside what;
        const char* name;
    } outsides[] = {
        {Outside::TakenOutInFront, "a record in front of it taken out"},
        {Outside::PutInFront, "a record put in front of it"},
        {Outside::OtherField, "another field of it changed"},
        {Outside::Gone, "it deleted"},
    };
    for (const IdentityRow& row : identityRows()) {
        for (const auto& o : outsides) {
            // With its place fixed, a record cannot be moved or taken out, which leaves one of the
            // four cases for such a row.
            if (row.fixedPlace && o.what != Outside::OtherField)
                continue;
            SCOPED_TRACE(std::string(row.kind) + ": " + row.command + ", " + o.name);
            QString file = row.file(*this);
            if (file.isEmpty()) {
                ASSERT_NO_FATAL_FAILURE(makeOtherPortfolio());
                file = otherPortfolio();
            }
            if (row.prepare)
                row.prepare(*this);
            if (HasFatalFailure())
                return;
            const QByteArray original = test::readFile(file);
            const int n = row.chosen(*this);
            ASSERT_GE(n, 1);
            // The chosen record has to lie wholly inside the file; the pieces cut out below would
            // otherwise be short, and the expected bytes wrong without a sign.
            ASSERT_GE(original.size(), qsizetype(n) * row.length) << file.toStdString();
            const int length = row.length;
            // What the other program leaves, and where the chosen record then stands.
            QByteArray outside = original;
            // Where the record stands after the other program's change, as against n, where the
            // window read it. The two differ whenever records were moved, and the expected change
            // is made at this one.
            int at = n;
            switch (o.what) {
            case Outside::TakenOutInFront:
                // For n = 3 the first record goes and the chosen one moves to 2. For n = 1 the
                // second goes instead: the chosen one stays at 1, but the file is a record shorter
                // than the window believes.
                if (n == 1) {
                    // Nothing in front of the first record: the one after it goes instead.
                    outside.remove(length, length);
                } else {
                    outside.remove(0, length);
                    at = n - 1;
                }
                break;
            case Outside::PutInFront: {
                // The file's last record with another field of its own: a record like the others.
                QByteArray copy = recordIn(original, length, int(original.size() / length));
                row.otherField(copy);
                // Put in exactly at the chosen record's old place: for n = 3 the copy becomes
                // record 3 and the chosen one 4. A command that still wrote to record 3 would
                // change the copy.
                outside.insert(qsizetype(n - 1) * length, copy);
                at = n + 1;
                break;
            }
            case Outside::OtherField: {
                QByteArray r = recordIn(original, length, n);
                row.otherField(r);
                // Same place and same length, but the record's bytes are no longer those the
                // window read. The command has to recognise it all the same and keep the changed
                // field.
                outside.replace(qsizetype(n - 1) * length, length, r);
                break;
            }
            case Outside::Gone: outside.remove(qsizetype(n - 1) * length, length); break;
            }
            messages.clear();
            answer = true;
            // Back to -1 so that a row which reads no list is not judged by the number an earlier
            // row left.
            listedAfter = -1;
            bool ran = false;
            row.run(*this, [&] {
                ran = true;
                // Writes the changed file while the command is under way. The original was read
                // before the window opened, so `outside` was ready by then.
                ASSERT_TRUE(test::writeFile(file, outside));
            });
            EXPECT_TRUE(ran) << "the command did not get to its write";
            const QByteArray after = test::readFile(file);
            if (o.what == Outside::Gone) {
                EXPECT_FALSE(messages.filter(QStringLiteral("no longer in the file")).isEmpty())
                    << "the record gone is not said: " << messages.join(" | ").toStdString();
                // A refusal must leave the file alone altogether: no write of the old record, and
                // no delete of the one that has moved into its place.
                EXPECT_EQ(after, outside) << "written although the chosen record is gone";
                if (listedAfter >= 0) {
                    // One line for each record still in the file. With five diamonds and one taken
                    // out, the list must show 4 after the refusal, not the 5 it was opened with.
                    EXPECT_EQ(listedAfter, after.size() / length)
                        << "after the refusal the list shows lines the file no longer holds: it was not read again";
                }
            } else {
                EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
                QByteArray expected = outside;
                if (row.change) {
                    // Cut from the other program's version, not from the original, so its change
                    // to the same record stays in what is expected.
                    QByteArray r = recordIn(outside, length, at);
                    row.change(r);
                    expected.replace(qsizetype(at - 1) * length, length, r);
                } else {
                    // With the portfolio of two entries and the first taken out, the chosen one is
                    // record 1 and the last: what is expected is then an empty file.
                    expected.remove(qsizetype(at - 1) * length, length);
                }
                // A calibration file of one record keeps it as record 2 on its first save.
                if (expected.size() == length && length == ChartCalibration::RecordLength)
                    expected += outside;
                // The sizes must agree first, as the loop takes bytes of the result at places
                // counted in the expected file.
                if (after.size() == expected.size() && length == PortfolioChart::RecordLength) {
                    // The portfolio editor ends the records after a delete in CR LF.
                    for (qsizetype i = length; i <= expected.size(); i += length) {
                        // The last two bytes of each entry are taken over from the result, so they
                        // are left out of the comparison. The rest of the entry still counts.
                        expected[i - 2] = after[i - 2];
                        expected[i - 1] = after[i - 1];
                    }
                }
                // Stated apart from the records below, so that one lost or added shows at once as
                // a difference in length. It also covers bytes at the end that do not make a whole
                // record.
                EXPECT_EQ(after.size(), expected.size()) << "records written or lost beside the chosen one";
                // Goes up to the longer of the two files. Where one has ended, recordIn gives an
                // empty piece, so a record too many or too few is named by its number. The bytes
                // are shown in hex because they are mostly not text.
                for (int k = 1; k <= int(std::max(after.size(), expected.size()) / length); ++k)
                    EXPECT_EQ(recordIn(after, length, k).toHex().toStdString(), recordIn(expected, length, k).toHex().toStdString())
                        << "record " << k << " (the chosen record now " << at << ")"
                        << (k == at ? "" : ": a record beside the chosen one was written");
            }
            // Put back whatever the outcome, since the next case takes its original from this path
            // again.
            ASSERT_TRUE(test::writeFile(file, original));
            // The program keeps the area's diamonds in memory too, and the command may have
            // reloaded them from the changed file. The next case takes its cursor position and its
            // record number from Diamond[2], so both must fit the restored file.
            if (std::string(row.kind) == "diamonds" && file == AreaDiamondFilePath())
                LoadDiamonds();
        }
    }
}

namespace {

// ---- The waypoint the person chose, in the file as it stands --------------------------------
// The current waypoint file holds ALPHA, BRAVO and CHARLIE; the person chooses CHARLIE (or adds a
// point) and another program changes the file before the write: CHARLIE taken out; a CHARLIE of
// its own put in front of it; another field of CHARLIE changed. A command that changes or deletes
// CHARLIE finds it as it stands and changes only it, the other program's edit kept; CHARLIE gone,
// the command is refused and said, nothing is written, and the list shown is read again. A
// command that adds a point writes it beside whatever the other program left.

const QByteArray kThreeWaypoints = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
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
// Has to be the same, byte for byte, as the CHARLIE in kThreeWaypoints: it is searched for as
// text, and with one blank more nothing would be replaced and the other program's edit would be no
// edit.
const QByteArray kCharlie = "   <wpt lat=\"50.700000000\" lon=\"-1.350000000\">\r\n"
                            "      <name>CHARLIE</name>\r\n"
                            "   </wpt>\r\n";

// There is no case of a record moved by a delete in front of it, as in the files of fixed records:
// the twin put in front is the harder one, since a search by name and position alone would stop at
// it.
enum class PointOutside { Removed, PutInFront, OtherField };

QByteArray pointsOutside(PointOutside what)
{
    QByteArray text = kThreeWaypoints;
    switch (what) {
    case PointOutside::Removed: text.replace(kCharlie, QByteArray()); break;
    case PointOutside::PutInFront:
        // The twin has CHARLIE's name and position and differs by its type alone. The CHARLIE the
        // person chose follows it, so it is the last in the file.
        text.replace(kCharlie, "   <wpt lat=\"50.700000000\" lon=\"-1.350000000\">\r\n"
                               "      <name>CHARLIE</name>\r\n"
                               "      <type>put in front</type>\r\n"
                               "   </wpt>\r\n" + kCharlie);
        break;
    case PointOutside::OtherField:
        // The name stands once in the text, so this reaches the chosen point and no other.
        text.replace("<name>CHARLIE</name>", "<name>CHARLIE</name>\r\n      <type>other program</type>");
        break;
    }
    return text;
}

// The points of a waypoint file as "NAME|description|type".
QStringList pointFields(const QString& path)
{
    const GpxReadResult read = readGpxFile(path, waypointWindowReadOptions());
    QStringList out;
    // Puts three fields into one text so that whole lists can be compared and printed. ALPHA,
    // without a description or a type, reads as "ALPHA||".
    for (const GpxPoint& p : read.points)
        out << p.Name + QLatin1Char('|') + p.Desc + QLatin1Char('|') + p.Type;
    return out;
}

// Tells the test how to work out the expected points, and whether a CHARLIE that is gone matters:
// to an Add it does not.
enum class PointEdit { Change, Delete, Add };

struct WaypointRow {
    // Named by the register behind "identity: ", as are the rows of the record files, so the two
    // tables must not use the same text for different commands.
    const char* command;
    PointEdit kind;
    // Null for the rows that add nothing; the test reads it for an Add only.
    const char* added; // the name of the point an Add writes
    // Runs the command, `meanwhile` between the read and the write; returns the names the window
    // or the chart shows afterwards (empty when it shows none of them).
    std::function<QStringList(HeldFileKinds&, const HeldMeanwhile&)> run;
};

// The Waypoint Manager on the current file, `drive` working it; the names its list shows after.
QStringList inWaypointManager(HeldFileKinds& t, const std::function<void(FrmWayEdit&)>& drive)
{
    // Filled after `drive` and before the window closes, so it holds what the person would see
    // once the command has finished or been refused.
    QStringList listed;
    t.withModals([&] { test::chooseMenuItem(*t.window, "mnuwayedit"); }, [&](QWidget* modal) {
        auto* w = qobject_cast<FrmWayEdit*>(modal);
        if (!w)
            return;
        drive(*w);
        // A line starts with the point's name and goes on after a tab; the part before the first
        // tab is the name.
        for (int i = 0; i < w->List1->count(); ++i)
            listed << w->List1->item(i)->text().section(QLatin1Char('\t'), 0, 0);
        t.answer = false; // a close question over a list not saved: No
        w->done(QDialog::Rejected);
    });
    return listed;
}
void chooseCharlie(FrmWayEdit& w)
{
    // The click below goes to the third line, so the list must hold exactly the three points
    // first.
    ASSERT_EQ(w.List1->count(), 3);
    const QRect row = w.List1->visualItemRect(w.List1->item(2));
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, row.center());
    // The double click is what brings the point into the boxes, as the check on the name box
    // confirms. The plain click before it chooses the line for the commands that work on the
    // chosen one.
    QTest::mouseDClick(w.List1->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_EQ(w.txtWayName->text(), QStringLiteral("CHARLIE"));
}
QStringList currentNames(HeldFileKinds& t)
{
    // Reads the points the program holds, not the file, so comparing them with the file shows
    // whether the program has read it again.
    QStringList names;
    for (const GpxPoint& p : t.parts.waypoints.CurrentWaypoints)
        names << p.Name;
    return names;
}

const std::vector<WaypointRow>& waypointRows()
{
    static const std::vector<WaypointRow> rows = {
        {"Waypoint Manager: CHARLIE shown, Description edited, Change Selected Point", PointEdit::Change, nullptr,
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             return inWaypointManager(t, [&](FrmWayEdit& w) {
                 chooseCharlie(w);
                 test::retype(w.txtDescription, QStringLiteral("edited desc"));
                 // The file changes after the description has been typed and before the button is
                 // pressed, so the window still has the CHARLIE it read first.
                 meanwhile();
                 QTest::mouseClick(w.cmdChangeSelected, Qt::LeftButton);
             });
         }},
        {"Waypoint Manager: CHARLIE chosen, Delete Selected Point", PointEdit::Delete, nullptr,
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             return inWaypointManager(t, [&](FrmWayEdit& w) {
                 chooseCharlie(w);
                 meanwhile();
                 t.answer = true; // "Are you sure"
                 QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
             });
         }},
        {"chart: Delete of the waypoint CHARLIE", PointEdit::Delete, nullptr,
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             // The chart's delete has no window to wait in. The points were loaded before the row
             // ran, so a change made just before the call still falls between the read and the
             // write.
             meanwhile();
             // The exact position of CHARLIE, so it is the nearest of the points held. With the
             // twin in the file two points lie there, and the one without a type must go.
             t.pane->waypoints()->DeleteNearestWaypoint(50.7f, -1.35f);
             t.pane->waypoints()->LoadCurrentWaypoints(); // as the chart's delete reads the file again
             return currentNames(t);
         }},
        {"Mouse Input of Waypoints: Save", PointEdit::Add, "NEW",
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.withModals([&] { t.pane->waypoints()->showMouseInput(50.5f, -1.25f); }, [&](QWidget* modal) {
                 if (auto* w = qobject_cast<FrmMouseInput*>(modal)) {
                     test::retype(w->txtWaypointName, "NEW");
                     meanwhile();
                     QTest::mouseClick(w->cmdOK, Qt::LeftButton);
                     if (w->isVisible())
                         w->reject();
                 }
             });
             // An empty list tells the test that this window shows no points, and the comparison
             // of lists is left out for it.
             return QStringList();
         }},
        {"GPS monitor: Save Waypoint to Current File", PointEdit::Add, "NEW",
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             auto* monitor = t.window->findChild<instruments::FrmGpsDetail*>("frmgpsdetail");
             // EXPECT and a return by hand: this lambda gives back a list, and a fatal ASSERT can
             // stand only in a function that returns nothing.
             EXPECT_TRUE(monitor);
             if (!monitor)
                 return QStringList();
             test::runItemPastGreyedMenu(*t.window, "mnugpsdisplay",
                                         "the GPS monitor is offered while a GPS link runs; the test gives it the sentence itself");
             instruments::RmbFields rmb;
             // The sentence gives the point NEW at 5030.00 north and 00115.00 west. In NMEA the
             // last two digits before the point are minutes, so this is 50 + 30 / 60 = 50.5 and
             // -(1 + 15 / 60) = -1.25.
             EXPECT_TRUE(instruments::ParseRMBSentence("$GPRMB,A,0.66,L,003,NEW,5030.00,N,00115.00,W,001.3,052.5,000.5,V", rmb));
             monitor->ShowWaypoint(rmb);
             meanwhile();
             QTest::mouseClick(monitor->Command1, Qt::LeftButton);
             monitor->hide();
             return QStringList();
         }},
        {"Copy Between Files: ALPHA copied into the file it opened, Save", PointEdit::Add, "ALPHA",
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             // The answer to the window's question for a file. The same file is opened and later
             // saved into, so the save must treat it as a file already held.
             t.nextFile = t.parts.waypoints.currentWaypointFilePath();
             t.withModals([&] { test::chooseMenuItem(*t.window, "mnuwaycopy"); }, [&](QWidget* modal) {
                 if (auto* w = qobject_cast<FrmWayPointCopy*>(modal)) {
                     QTest::mouseClick(w->cmdOpen, Qt::LeftButton);
                     // The first line is ALPHA, whose copy goes to the end of the list. The file
                     // then holds the name twice, which is why the test looks for the added point
                     // at the end and not by its name.
                     w->List1->setCurrentRow(0);
                     QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
                     meanwhile();
                     t.answer = true; // "File exist - Overwrite?"
                     QTest::mouseClick(w->cmdSave, Qt::LeftButton);
                     t.answer = false; // the close question
                     w->done(QDialog::Rejected);
                 }
             });
             return QStringList();
         }},
    };
    return rows;
}

} // namespace

// Compares points and not bytes, as a write may lay the text out anew. Only where the command is
// refused must the file be the same to the last byte.
TEST_F(HeldFileKinds, EveryWaypointWriteFindsTheChosenPointInTheFileAsItStands)
{
    const QString file = parts.waypoints.currentWaypointFilePath();
    const struct {
        PointOutside what;
        const char* name;
    } outsides[] = {
        {PointOutside::Removed, "CHARLIE taken out"},
        {PointOutside::PutInFront, "a CHARLIE of the other program's put in front of it"},
        {PointOutside::OtherField, "another field of CHARLIE changed"},
    };
    for (const WaypointRow& row : waypointRows()) {
        for (const auto& o : outsides) {
            SCOPED_TRACE(std::string(row.command) + ", " + o.name);
            ASSERT_TRUE(test::writeFile(file, kThreeWaypoints));
            // The chart and the mouse input work on the points the program holds, so these are
            // read again after the file has been put back; otherwise they would still be those of
            // the case before.
            parts.waypoints.LoadCurrentWaypoints();
            const QByteArray outside = pointsOutside(o.what);
            // The other program's version is read by the same reader as the result, so the two
            // lists differ only in what the command did. The helper file is removed before the
            // command runs.
            ASSERT_TRUE(test::writeFile(file + QStringLiteral(".outside"), outside));
            const QStringList outsidePoints = pointFields(file + QStringLiteral(".outside"));
            QFile::remove(file + QStringLiteral(".outside"));
            messages.clear();
            answer = true;
            bool ran = false;
            const QStringList shown = row.run(*this, [&] {
                ran = true;
                ASSERT_TRUE(test::writeFile(file, outside));
            });
            EXPECT_TRUE(ran) << "the command did not get to its write";
            const QByteArray after = test::readFile(file);
            QStringList outsideNames;
            for (const QString& p : outsidePoints)
                outsideNames << p.section(QLatin1Char('|'), 0, 0);
            // An Add does not depend on CHARLIE, so with CHARLIE gone it goes on to the checks
            // below and must succeed.
            if (o.what == PointOutside::Removed && row.kind != PointEdit::Add) {
                const QString said = messages.join(QStringLiteral(" | "));
                // The point is named in the message, so the person learns which one has gone and
                // not just that the save failed.
                EXPECT_TRUE(said.contains(QStringLiteral("waypoint CHARLIE is no longer in the file")))
                    << "the point gone is not said: " << said.toStdString();
                EXPECT_EQ(after.toStdString(), outside.toStdString()) << "written although CHARLIE is gone";
                // ALPHA and BRAVO must be what is shown: the refused command has to read the file
                // again and not leave CHARLIE in the list.
                EXPECT_EQ(shown, outsideNames) << "the list is not the file read again";
                continue;
            }
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
            // The other program's points and fields, with the command's change made to the
            // CHARLIE that was read (the file's last one).
            QStringList expected = outsidePoints;
            // The expression is matched against the whole text of a line, and the search runs from
            // the end. With the twin in front the lines are ALPHA, BRAVO, the twin and CHARLIE,
            // which gives 3, the point the person chose.
            const qsizetype charlie = expected.lastIndexOf(QRegularExpression(QStringLiteral("CHARLIE\\|.*")));
            switch (row.kind) {
            case PointEdit::Change:
                ASSERT_GE(charlie, 0);
                // Keeps what follows the second bar, the type. With the other program's edit
                // "CHARLIE||other program" becomes "CHARLIE|edited desc|other program": both
                // changes in one point.
                expected[charlie] = QStringLiteral("CHARLIE|edited desc|") + expected[charlie].section(QLatin1Char('|'), 2);
                break;
            case PointEdit::Delete:
                ASSERT_GE(charlie, 0);
                expected.removeAt(charlie);
                break;
            case PointEdit::Add: break;
            }
            QStringList written = pointFields(file);
            if (row.kind == PointEdit::Add) {
                ASSERT_FALSE(written.isEmpty());
                // takeLast also removes the added point from the list, so what is left must equal
                // the other program's points, in their order.
                EXPECT_EQ(written.takeLast().section(QLatin1Char('|'), 0, 0), QString::fromLatin1(row.added));
            }
            EXPECT_EQ(written, expected);
            // A list is compared for a Change and a Delete even when it is empty, since an empty
            // one is then wrong. For an Add it is compared only if the window gave one.
            if (!shown.isEmpty() || row.kind != PointEdit::Add) {
                QStringList names;
                for (const QString& p : expected)
                    names << p.section(QLatin1Char('|'), 0, 0);
                EXPECT_EQ(shown, names) << "the list shown after the write";
            }
        }
    }
}

namespace {

// The register of writes: every call of a file-writing function in the program's code (the
// low-level writers, the held-file mechanism and the file kinds' own write functions), each by
// its source file, the function it stands in and the function it calls. Each has its row here:
// the kind of file it writes, how it finds what it writes (the chosen record by identity in the
// file as it stands, a record added after the file's last as it stands, the whole file from what
// the program itself holds, or the writer itself) and, for a held file, its row in a held-file
// table. A write added anywhere, a second one in a function or a file that has one, fails here
// until it has its own row.
const QRegularExpression& writeCalls()
{
    // Finds a call by its text, so a function's own definition counts as well; that is why the
    // table has rows in which a writer calls itself. A new write function is seen only once its
    // name is added here. In rewriteGpxFile( the longer name is matched first, from its own
    // beginning, and the writeGpxFile( inside it is not counted again.
    static const QRegularExpression re(QStringLiteral(
        R"((writeFileAtomic\(|changeHeldFile\(|changeHeldRecord\(|changeHeldRecordFields\(|\.put\(|\.writeAll\(|)"
        R"(QIODevice::WriteOnly|QIODevice::ReadWrite|QIODevice::Append|QFile::copy\(|QFile::rename\(|QSaveFile |)"
        R"(writeGpxFile\(|writeDiamondFile\(|writePortFile\(|writeRefPortFile\(|writePortfolioFile\(|writePortfolioRecord\(|)"
        R"(writeCalibrationFile\(|writeConfigFile\(|writeWindConfigFile\(|writeLegacy[A-Za-z]*File\(|writeRouteFile\(|)"
        R"(rewriteGpxFile\(|changeGpxFile\(|saveHeldListAs\(|WriteConfig\(|WriteWindSettings\(|changeDiamondRecord\(|)"
        R"(appendDiamondRecord\(|deleteDiamondRecord\(|appendPortRecords\(|changePortfolioChartScale\(|)"
        R"(changeCalibrationRecord[s1]?\(|writeCell\(|writeColumn\())"));
    return re;
}
// A line that opens a function's definition: at the left margin, a name before its "(", not a
// declaration.
const QRegularExpression& definitionLine()
{
    // Takes the last name before the first bracket, with its class: from "void
    // FrmWayEdit::SaveAs()" it is "FrmWayEdit::SaveAs". Indented lines, preprocessor lines,
    // comments and closing braces are ruled out at the start, so a call inside a body does not
    // pass for a definition.
    static const QRegularExpression re(QStringLiteral(R"(^(?!\s)(?!#)(?!//)(?!\})[^;]*?([A-Za-z_~][A-Za-z_0-9:~]*)\s*\()"));
    return re;
}

// Kinds of file the program reads and writes back, each with rows in a table.
const char* const kWaypoints = "waypoints";
// The register compares this set with the kinds found in the tables, both ways. A kind added here
// needs a row, and a row with a new kind needs an entry here.
const std::set<std::string> kHeldKinds = {"portfolio", "chart calibration", "ports", "diamonds", "track", kWaypoints,
                                          "polar cells"};

// Decides what the register asks of a row: the first two must name a kind in kHeldKinds, and the
// first must also have its row in a table, the polar cells apart. The last two need just a reason
// in words.
enum class Found {
    Identity, // the record the person chose, found by what was read in the file as it stands
    Appended, // a record added after the last of the file as it stands: no record chosen
    Whole,    // the whole file from what the program holds: settings, exports, new files, logs
    Itself,   // the write function itself, or the mechanism under it
};

// Source, function and call together are the key, and it may stand in the table once. More calls
// of the same writer in the same function are told by their number.
struct WriteCall {
    const char* source;
    const char* in;   // the function the call stands in
    const char* call; // the write function it calls
    // A definition counts as one. PolarStore::writeCell has 3: its two definitions and the call
    // from one to the other.
    int calls;        // how many such calls stand there
    // Null where the file is not one the program holds and writes back, such as an export or a
    // log. An Identity or Appended row must not leave it null.
    const char* kind; // the kind of file it writes
    Found found;
    // For a held file: its row in a held-file table, "identity: ", "held: " (the tables here) or
    // "HeldFileChanges: " (the waypoint files' table) and the row's command; otherwise why.
    const char* row;
};

// Checked in both directions against the source text, so a write that is added, moved to another
// function or taken away fails until its row follows. The function's name must be written with its
// class, as it stands in the definition.
const WriteCall kWriteCalls[] = {
    {"src/app/dialogs/frm_configure.cpp", "FrmConfigure::okClicked", "writeConfigFile", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/app/windows/frm_chart.cpp", "FrmChart::ChangeChart", "WriteConfig", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/app/windows/frm_chart.cpp", "FrmChart::mnuDisplayWindOverRoute_Click", "WriteWindSettings", 1, "wind settings", Found::Whole, "the wind settings record, written whole from the program's own settings"},
    {"src/app/windows/instruments_wiring.cpp", "writeSettings", "writeConfigFile", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/app/windows/program_routes.cpp", "ProgramRoutes::InstallSampleRoute", "QFile::copy", 1, nullptr, Found::Whole, "the sample route copied in when missing"},
    {"src/chart/chart_files.cpp", "changeCalibrationRecord1", "changeCalibrationRecord1", 1, "chart calibration", Found::Itself, "the calibration record 1 writer itself"},
    {"src/chart/chart_files.cpp", "changeCalibrationRecord1", "changeHeldFile", 1, "chart calibration", Found::Identity, "identity: Calibrate Chart: File > Save Current Settings, nothing changed"},
    {"src/chart/chart_files.cpp", "changeCalibrationRecords", "changeCalibrationRecords", 1, "chart calibration", Found::Itself, "the calibration records writer itself"},
    {"src/chart/chart_files.cpp", "changeCalibrationRecords", "changeHeldFile", 1, "chart calibration", Found::Identity, "held: Edit Chart Parameters: Accept Changes (the calibration)"},
    {"src/chart/chart_files.cpp", "changePortfolioChartScale", "changeHeldFile", 1, "portfolio", Found::Identity, "held: Edit Chart Parameters: Accept Changes (the chart's scale in its portfolio entry)"},
    {"src/chart/chart_files.cpp", "changePortfolioChartScale", "changePortfolioChartScale", 1, "portfolio", Found::Itself, "the portfolio scale writer itself"},
    {"src/chart/chart_files.cpp", "writeCalibrationFile", ".writeAll", 1, nullptr, Found::Itself, "whole calibration files: the tests' set-up only, no window writes through it"},
    {"src/chart/chart_files.cpp", "writeCalibrationFile", "writeCalibrationFile", 1, nullptr, Found::Itself, "the whole calibration file writer itself"},
    {"src/chart/chart_files.cpp", "writePortfolioFile", ".writeAll", 1, nullptr, Found::Itself, "whole portfolio files: the tests' set-up only"},
    {"src/chart/chart_files.cpp", "writePortfolioFile", "writePortfolioFile", 1, nullptr, Found::Itself, "the whole portfolio file writer itself"},
    {"src/chart/chart_files.cpp", "writePortfolioRecord", "changeHeldFile", 1, nullptr, Found::Itself, "a portfolio record by its number: the tests' set-up only, no window writes through it"},
    {"src/chart/chart_files.cpp", "writePortfolioRecord", "writePortfolioRecord", 1, nullptr, Found::Itself, "the portfolio record writer itself"},
    {"src/chart/dialogs/frm_chart_info.cpp", "FrmChartInfo::saveCurrentSettings", "changeCalibrationRecord1", 1, "chart calibration", Found::Identity, "identity: Calibrate Chart: Bottom pixels changed, OK; again, File > Save Current Settings"},
    {"src/chart/dialogs/frm_edit_chart.cpp", "FrmEditChart::acceptChanges", "changeCalibrationRecords", 1, "chart calibration", Found::Identity, "held: Edit Chart Parameters: Accept Changes (the calibration)"},
    {"src/chart/dialogs/frm_edit_chart.cpp", "FrmEditChart::acceptChanges", "changePortfolioChartScale", 1, "portfolio", Found::Identity, "held: Edit Chart Parameters: Accept Changes (the chart's scale in its portfolio entry)"},
    {"src/chart/dialogs/frm_edit_xrf.cpp", "FrmEditXrf::changeFile", "changeHeldFile", 1, "portfolio", Found::Identity, "identity: Edit Cross Ref File: the second entry clicked, Delete this Entry"},
    {"src/chart/dialogs/frm_load_chart.cpp", "FrmLoadChart::generateChartList", "writeFileAtomic", 1, nullptr, Found::Whole, "the chart list export, written whole to the file chosen"},
    {"src/chart/windows/chart_pane.cpp", "ChartPane::mnuWindDisplay_Click", "WriteWindSettings", 1, "wind settings", Found::Whole, "the wind settings record, written whole from the program's own settings"},
    {"src/foundation/config.cpp", "ChangeConfig", "WriteConfig", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/foundation/config.cpp", "ChangeConfigOnFile", "writeConfigFile", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/foundation/config.cpp", "LoadConfiguration", "writeWindConfigFile", 1, "wind settings", Found::Whole, "the wind settings record, written whole from the program's own settings"},
    {"src/foundation/config.cpp", "WriteConfig", "WriteConfig", 1, "settings", Found::Itself, "WriteConfig itself"},
    {"src/foundation/config.cpp", "WriteConfig", "writeConfigFile", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/foundation/config.cpp", "WriteDefaultConfiguration", "writeConfigFile", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/foundation/config.cpp", "WriteDefaultConfiguration", "writeWindConfigFile", 1, "wind settings", Found::Whole, "the wind settings record, written whole from the program's own settings"},
    {"src/foundation/config.cpp", "WriteWindSettings", "WriteWindSettings", 1, "settings", Found::Itself, "WriteWindSettings itself"},
    {"src/foundation/config.cpp", "WriteWindSettings", "writeWindConfigFile", 1, "wind settings", Found::Whole, "the wind settings record, written whole from the program's own settings"},
    {"src/foundation/config.cpp", "writeConfigFile", "writeConfigFile", 1, "settings", Found::Itself, "writeConfigFile itself"},
    {"src/foundation/config.cpp", "writeRecord1", ".writeAll", 1, nullptr, Found::Itself, "the settings files' one record, written whole"},
    {"src/foundation/config.cpp", "writeWindConfigFile", "writeWindConfigFile", 1, "settings", Found::Itself, "writeWindConfigFile itself"},
    {"src/instruments/instrument_log_replay.cpp", "InstrumentService::InstallSampleLogs", "QFile::copy", 1, nullptr, Found::Whole, "sample logs copied in when missing"},
    {"src/instruments/instrument_log_replay.cpp", "InstrumentService::flushLog", "QIODevice::Append", 1, nullptr, Found::Whole, "the instrument log, lines added while recording"},
    {"src/instruments/instrument_log_replay.cpp", "InstrumentService::flushLog", "QIODevice::WriteOnly", 1, nullptr, Found::Whole, "the instrument log, made by its first line"},
    {"src/instruments/serial_library.cpp", "SerialLibrary::SioReset", "QIODevice::ReadWrite", 1, nullptr, Found::Whole, "a serial port, no file"},
    {"src/instruments/windows/frm_ais_gps_config.cpp", "FrmAISGPSConfig::cmdconfigokClick", "writeConfigFile", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/instruments/windows/frm_comms_info.cpp", "FrmCommsInfo::writeReceivedLog", "QIODevice::Append", 1, nullptr, Found::Whole, "the communications log, lines added"},
    {"src/instruments/windows/frm_comms_info.cpp", "FrmCommsInfo::writeReceivedLog", "QIODevice::WriteOnly", 1, nullptr, Found::Whole, "the communications log, made by its first line"},
    {"src/instruments/windows/frm_manual_pos.cpp", "FrmManualPos::okClick", "changeHeldFile", 1, "track", Found::Appended, "held: Manual Position: the track named, a position typed, OK"},
    {"src/kml/kml_document.cpp", "WriteKmlFile", "writeFileAtomic", 1, nullptr, Found::Whole, "a Google Earth export, written whole to the file chosen"},
    {"src/passage/cog_export.cpp", "WriteCogTextFile", "writeFileAtomic", 1, nullptr, Found::Whole, "the course over ground export"},
    {"src/passage/windows/frm_cog_to_way_export.cpp", "FrmCOGToWayExport::SaveAndExit", "writeGpxFile", 1, nullptr, Found::Whole, "the course over ground as a new GPX file"},
    {"src/platform/folders.cpp", "writeFileAtomic", "QIODevice::WriteOnly", 1, nullptr, Found::Itself, "writeFileAtomic itself: the new file beside the old"},
    {"src/platform/folders.cpp", "writeFileAtomic", "QSaveFile", 1, nullptr, Found::Itself, "writeFileAtomic itself: replaced atomically"},
    {"src/platform/folders.cpp", "writeFileAtomic", "writeFileAtomic", 1, nullptr, Found::Itself, "writeFileAtomic itself"},
    {"src/platform/held_file.cpp", "changeHeldFile", "changeHeldFile", 1, nullptr, Found::Itself, "changeHeldFile itself: read again just before the write"},
    {"src/platform/held_file.cpp", "changeHeldFile", "writeFileAtomic", 1, nullptr, Found::Itself, "changeHeldFile itself: the atomic write"},
    {"src/platform/held_file.cpp", "changeHeldRecord", "changeHeldFile", 1, nullptr, Found::Itself, "changeHeldRecord itself: the chosen record found by identity in the file as it stands"},
    {"src/platform/held_file.cpp", "changeHeldRecord", "changeHeldRecord", 1, nullptr, Found::Itself, "changeHeldRecord itself"},
    {"src/platform/held_file.cpp", "changeHeldRecordFields", "changeHeldRecord", 1, nullptr, Found::Itself, "changeHeldRecordFields itself: only the fields changed"},
    {"src/platform/held_file.cpp", "changeHeldRecordFields", "changeHeldRecordFields", 1, nullptr, Found::Itself, "changeHeldRecordFields itself"},
    {"src/platform/record_file.cpp", "RecordFile::put", "QIODevice::ReadWrite", 1, nullptr, Found::Itself, "RecordFile::put itself"},
    {"src/platform/record_file.cpp", "RecordFile::writeAll", "writeFileAtomic", 1, nullptr, Found::Itself, "RecordFile::writeAll itself"},
    {"src/polars/polar_service.cpp", "PolarService::ChangeCellByAngle", "writeCell", 1, "polar cells", Found::Identity, "polar cells: an UPDATE of one field of the row by its rowid, which another program's inserts and deletes never move"},
    {"src/polars/polar_service.cpp", "PolarService::ChangeCellByWindSpeed", "writeCell", 1, "polar cells", Found::Identity, "polar cells: an UPDATE of one field of the row by its rowid"},
    {"src/polars/polar_service.cpp", "PolarService::SavePolarColumn", "writeColumn", 1, "polar cells", Found::Identity, "polar cells: one column's 31 cells by their rows' rowids, in one transaction"},
    {"src/polars/polar_store.cpp", "PolarDatabasePath", "QFile::copy", 1, nullptr, Found::Whole, "the user's copy of the polar database, made when missing"},
    {"src/polars/polar_store.cpp", "PolarDatabasePath", "QFile::rename", 1, nullptr, Found::Whole, "the user's copy of the polar database, made when missing"},
    {"src/polars/polar_store.cpp", "PolarStore::writeCell", "writeCell", 3, "polar cells", Found::Itself, "the cell writers themselves (text and number) and the one call between them"},
    {"src/polars/polar_store.cpp", "PolarStore::writeColumn", "writeColumn", 1, "polar cells", Found::Itself, "the column writer itself"},
    {"src/polars/windows/frm_wind.cpp", "FrmWind::closeDown", "writeWindConfigFile", 1, "wind settings", Found::Whole, "the wind settings record, written whole from the program's own settings"},
    {"src/routes/route_files.cpp", "writeRouteFile", "writeGpxFile", 1, nullptr, Found::Itself, "the route file writer: a route written whole under the name chosen"},
    {"src/routes/route_files.cpp", "writeRouteFile", "writeRouteFile", 1, nullptr, Found::Itself, "the route file writer itself"},
    {"src/routes/windows/frm_route_edit.cpp", "FrmRouteEdit::exportText", "writeFileAtomic", 1, nullptr, Found::Whole, "the route text export"},
    {"src/routes/windows/frm_route_edit.cpp", "FrmRouteEdit::writeChecked", "writeRouteFile", 1, "routes", Found::Whole, "the route the program holds, written whole under the name chosen (the overwrite asked)"},
    {"src/routes/windows/frm_route_save.cpp", "FrmRouteSave::SaveRouteGPXFile", "writeRouteFile", 1, "routes", Found::Whole, "the route the program holds, written whole under the name chosen (the overwrite asked)"},
    {"src/routes/windows/frm_route_way_points.cpp", "FrmRouteWayPoints::saveAs", "writeRouteFile", 1, "routes", Found::Whole, "the route the program holds, written whole under the name chosen (the overwrite asked)"},
    {"src/streams/diamond_file.cpp", "appendDiamondRecord", "appendDiamondRecord", 1, "diamonds", Found::Itself, "the diamond appender itself"},
    {"src/streams/diamond_file.cpp", "changeDiamondFile", "changeHeldFile", 1, "diamonds", Found::Itself, "the diamond file's append: a record added after the file's last as it stands"},
    {"src/streams/diamond_file.cpp", "changeDiamondRecord", "changeDiamondRecord", 1, "diamonds", Found::Itself, "the diamond change itself"},
    {"src/streams/diamond_file.cpp", "changeDiamondRecord", "changeHeldRecordFields", 1, "diamonds", Found::Identity, "identity: Edit Tidal Diamonds: 500-3 clicked, Dir HW -6 changed, Change Selected"},
    {"src/streams/diamond_file.cpp", "deleteDiamondRecord", "changeHeldRecord", 1, "diamonds", Found::Identity, "identity: Edit Tidal Diamonds: 500-3 clicked, Delete Entry"},
    {"src/streams/diamond_file.cpp", "deleteDiamondRecord", "deleteDiamondRecord", 1, "diamonds", Found::Itself, "the diamond delete itself"},
    {"src/streams/diamond_file.cpp", "writeDiamondFile", "writeDiamondFile", 1, nullptr, Found::Itself, "the whole diamond file writer itself"},
    {"src/streams/diamond_file.cpp", "writeDiamondFile", "writeFileAtomic", 1, nullptr, Found::Itself, "the whole diamond file writer: new files only"},
    {"src/streams/stream_export.cpp", "SaveStreamComponentText", "QIODevice::ReadWrite", 1, nullptr, Found::Whole, "the stream component text, lines added at the end of the file as it stands"},
    {"src/streams/windows/frm_dia_info.cpp", "FrmDiaInfo::AddEntry", "appendDiamondRecord", 1, "diamonds", Found::Appended, "a new diamond after the last record of the file as it stands: no record chosen"},
    {"src/streams/windows/frm_dia_info.cpp", "FrmDiaInfo::ChangeThisData", "changeDiamondRecord", 1, "diamonds", Found::Identity, "identity: Tidal Diamond Data: the +0 row clicked, its direction changed, Change This Data"},
    {"src/streams/windows/frm_dia_info.cpp", "FrmDiaInfo::DeleteEntry", "deleteDiamondRecord", 1, "diamonds", Found::Identity, "identity: Tidal Diamond Data: Delete Entry"},
    {"src/streams/windows/frm_dia_rate.cpp", "FrmDiaRate::ExportStreamRateCsv", "writeFileAtomic", 1, nullptr, Found::Whole, "the stream rate export"},
    {"src/streams/windows/frm_edit_diamond.cpp", "FrmEditDiamond::AddDiamondRecord", "appendDiamondRecord", 1, "diamonds", Found::Appended, "a new diamond after the last record of the file as it stands: no record chosen"},
    {"src/streams/windows/frm_edit_diamond.cpp", "FrmEditDiamond::AmendDiamondRecord", "changeDiamondRecord", 1, "diamonds", Found::Identity, "identity: Edit Tidal Diamonds: 500-3 clicked, Dir HW -6 changed, Change Selected"},
    {"src/streams/windows/frm_edit_diamond.cpp", "FrmEditDiamond::DeleteDiamondRecord", "deleteDiamondRecord", 1, "diamonds", Found::Identity, "identity: Edit Tidal Diamonds: 500-3 clicked, Delete Entry"},
    {"src/streams/windows/frm_edit_diamond.cpp", "FrmEditDiamond::OpenDiamonds", "writeDiamondFile", 1, "diamonds", Found::Whole, "a diamond file opened that is not there: made empty"},
    {"src/streams/windows/stream_file_tools.cpp", "mergeDiamondFiles", "writeDiamondFile", 1, "diamonds", Found::Whole, "the merge's output: a file the merge makes whole from the two files read just before, never one of them"},
    {"src/streams/windows/stream_file_tools.cpp", "saveDiamondsToFile", "writeDiamondFile", 1, "diamonds", Found::Whole, "the loaded diamonds saved whole to the area's new file"},
    {"src/tides/port_file.cpp", "writePortFile", ".writeAll", 1, nullptr, Found::Itself, "whole ports files: the tests' set-up only"},
    {"src/tides/port_file.cpp", "writePortFile", "writePortFile", 1, nullptr, Found::Itself, "the whole ports file writer itself"},
    {"src/tides/port_file.cpp", "writeRefPortFile", ".writeAll", 1, nullptr, Found::Itself, "whole reference ports files: the tests' set-up only"},
    {"src/tides/port_file.cpp", "writeRefPortFile", "writeRefPortFile", 1, nullptr, Found::Itself, "the whole reference ports file writer itself"},
    {"src/tides/windows/frm_chartdepth.cpp", "FrmChartdepth::cdokClick", "changeHeldRecord", 1, "ports", Found::Identity, "identity: User depth: the second port clicked, a depth typed, Enter"},
    {"src/tides/windows/frm_harm_edit.cpp", "FrmHarmEdit::writeArea", "changeHeldFile", 1, "ports", Found::Appended, "Add: a new port after the last record of the file as it stands: no record chosen"},
    {"src/tides/windows/frm_harm_edit.cpp", "FrmHarmEdit::writeArea", "changeHeldRecord", 1, "ports", Found::Identity, "identity: Harmonic constants: the second port clicked, M2g changed, Accept Changes"},
    {"src/tides/windows/frm_harm_edit.cpp", "FrmHarmEdit::areaWriteDone", "writeFileAtomic", 1, nullptr, Found::Whole, "the work file scratch.hc, the window's own, written whole after Insert and Delete"},
    {"src/tides/windows/frm_hc_copy.cpp", "FrmHCcopy::cmdcopyClick", "appendPortRecords", 1, "ports", Found::Appended, "the ports copy: the picks added after the last record of the file as it stands"},
    {"src/tides/windows/frm_hc_copy.cpp", "FrmHCcopy::list1Click", ".put", 1, nullptr, Found::Whole, "the work file scratch.hc, the window's own, emptied as it opens and added to at each pick"},
    {"src/tides/windows/frm_hc_copy.cpp", "appendPortRecords", "appendPortRecords", 1, "ports", Found::Itself, "the ports appender itself"},
    {"src/tides/windows/frm_hc_copy.cpp", "appendPortRecords", "changeHeldFile", 1, "ports", Found::Itself, "the ports appender: after the last record of the file as it stands"},
    {"src/tidewindow/windows/frm_corvane_tides.cpp", "FrmCorvaneTides::writeLines", "writeFileAtomic", 1, nullptr, Found::Whole, "the tide window's saves, written whole"},
    {"src/waypoints/gpx_writer.cpp", "buildDocument", "QIODevice::WriteOnly", 1, nullptr, Found::Itself, "a GPX text built in memory"},
    {"src/waypoints/gpx_writer.cpp", "changeGpxFile", "changeGpxFile", 1, "waypoints", Found::Itself, "changeGpxFile itself"},
    {"src/waypoints/gpx_writer.cpp", "changeGpxFile", "changeHeldFile", 1, "waypoints", Found::Identity, "identity: Waypoint Manager: CHARLIE shown, Description edited, Change Selected Point"},
    {"src/waypoints/gpx_writer.cpp", "rewriteGpxFile", "rewriteGpxFile", 1, nullptr, Found::Itself, "rewriteGpxFile itself: a file not held, written around what it holds"},
    {"src/waypoints/gpx_writer.cpp", "rewriteGpxFile", "writeGpxFile", 3, nullptr, Found::Itself, "rewriteGpxFile: a file not held, written around what it holds"},
    {"src/waypoints/gpx_writer.cpp", "saveHeldListAs", "changeGpxFile", 1, "waypoints", Found::Identity, "HeldFileChanges: Waypoint Manager: Save As onto its own file"},
    {"src/waypoints/gpx_writer.cpp", "saveHeldListAs", "saveHeldListAs", 1, "waypoints", Found::Itself, "saveHeldListAs itself"},
    {"src/waypoints/gpx_writer.cpp", "saveHeldListAs", "writeGpxFile", 1, nullptr, Found::Itself, "saveHeldListAs: another file than the one held, written with the list"},
    {"src/waypoints/gpx_writer.cpp", "writeGpxFile", "writeFileAtomic", 1, nullptr, Found::Itself, "writeGpxFile itself"},
    {"src/waypoints/gpx_writer.cpp", "writeGpxFile", "writeGpxFile", 1, nullptr, Found::Itself, "writeGpxFile itself"},
    {"src/waypoints/legacy_files.cpp", "overlayFile", "writeFileAtomic", 1, nullptr, Found::Itself, "older files converted, written whole as new files"},
    {"src/waypoints/legacy_files.cpp", "writeLegacyRouteFile", "writeFileAtomic", 1, nullptr, Found::Itself, "older files converted, written whole as new files"},
    {"src/waypoints/legacy_files.cpp", "writeLegacyRouteFile", "writeLegacyRouteFile", 1, nullptr, Found::Itself, "writeLegacyRouteFile itself"},
    {"src/waypoints/legacy_files.cpp", "writeLegacyWaypointFile", "writeFileAtomic", 1, nullptr, Found::Itself, "older files converted, written whole as new files"},
    {"src/waypoints/legacy_files.cpp", "writeLegacyWaypointFile", "writeLegacyWaypointFile", 1, nullptr, Found::Itself, "writeLegacyWaypointFile itself"},
    {"src/waypoints/sample_waypoint_file.cpp", "writeSampleWaypointFile", "writeGpxFile", 1, nullptr, Found::Whole, "the sample waypoint file, made when missing"},
    {"src/waypoints/waypoint_service.cpp", "WaypointService::WriteGPXWaypoints", "rewriteGpxFile", 1, "waypoints", Found::Whole, "Save Waypoints As onto a file other than the current one: written with the list, around what it holds"},
    {"src/waypoints/waypoint_service.cpp", "WaypointService::writeChange", "changeGpxFile", 1, "waypoints", Found::Identity, "identity: chart: Delete of the waypoint CHARLIE"},
    {"src/waypoints/windows/frm_convert_to_gpx.cpp", "FrmConvertToGpx::save", "writeGpxFile", 1, nullptr, Found::Whole, "older files converted to new GPX files"},
    {"src/waypoints/windows/frm_txt_file_import.cpp", "FrmTxtFileImport::selectSource", "writeConfigFile", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/waypoints/windows/frm_way_edit.cpp", "FrmWayEdit::ExportWaypointText", "writeFileAtomic", 1, nullptr, Found::Whole, "the Waypoint Manager's text export"},
    {"src/waypoints/windows/frm_way_edit.cpp", "FrmWayEdit::OpenOrCreateWaypointFile", "writeGpxFile", 1, "waypoints", Found::Whole, "a new empty waypoint file"},
    {"src/waypoints/windows/frm_way_edit.cpp", "FrmWayEdit::SaveAs", "saveHeldListAs", 1, "waypoints", Found::Identity, "HeldFileChanges: Waypoint Manager: Save As onto its own file"},
    {"src/waypoints/windows/frm_way_edit.cpp", "FrmWayEdit::SaveEditPoints", "changeGpxFile", 1, "waypoints", Found::Identity, "identity: Waypoint Manager: CHARLIE chosen, Delete Selected Point"},
    {"src/waypoints/windows/frm_way_point_copy.cpp", "FrmWayPointCopy::save", "saveHeldListAs", 1, "waypoints", Found::Identity, "HeldFileChanges: Copy Between Files: saved into the file it opened"},
    {"src/waypoints/windows/frm_waypoint_files.cpp", "FrmLoadWay::choose", "writeConfigFile", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/waypoints/windows/frm_waypoint_files.cpp", "FrmLoadWay::choose", "writeGpxFile", 1, "waypoints", Found::Whole, "a new empty waypoint file"},
    {"src/waypoints/windows/frm_waypoint_files.cpp", "FrmNewWay::ok", "writeConfigFile", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/waypoints/windows/frm_waypoint_files.cpp", "FrmNewWay::ok", "writeGpxFile", 1, "waypoints", Found::Whole, "a new empty waypoint file under the name typed"},
    {"src/waypoints/windows/frm_waypoint_files.cpp", "FrmWaySave::ok", "writeGpxFile", 1, "waypoints", Found::Whole, "Save Waypoints As onto a new file: written with the list"},
    {"src/weather/grib_grid_file.cpp", "WriteGribGridFile", "writeFileAtomic", 1, nullptr, Found::Whole, "the GRIB grid file, made by the import"},
    {"src/weather/wind_file.cpp", "BuildWindFile", "writeFileAtomic", 1, nullptr, Found::Whole, "the wind file, made by the import"},
    {"src/weather/windows/frm_grib_import.cpp", "FrmGribImport::ReadGribFile", "WriteConfig", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/weather/windows/frm_grib_import.cpp", "FrmGribImport::storeWindOptions", "WriteConfig", 1, "settings", Found::Whole, "the settings record, written whole from the program's own settings"},
    {"src/weather/windows/frm_true_app_wind.cpp", "FrmTrueAppWind::keepEntries", "WriteWindSettings", 1, "wind settings", Found::Whole, "the wind settings record, written whole from the program's own settings"},
};

} // namespace

// A plain test with no program started: it reads the source text and the tables' names only, and
// runs none of their lambdas.
TEST(HeldFileRegister, EveryCallOfAWriteFunctionHasItsRow)
{
    const QString root = QStringLiteral(CORVANE_SOURCE_DIR);
    using Key = std::tuple<QString, QString, QString>;
    std::map<Key, int> found;
    // Takes the .cpp files in all folders under src. Declarations in headers are not read, so they
    // are not counted as calls.
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Cuts off the root and the slash after it, so that "<root>/src/app/x.cpp" becomes
        // "src/app/x.cpp", the form the table uses.
        const QString source = path.mid(root.size() + 1);
        // The function a line belongs to is the last definition seen above it. Before the first
        // one in a file it is "?", so a write outside a function is still found and reported.
        QString in = QStringLiteral("?");
        for (const QString& line : QString::fromUtf8(test::readFile(path)).split(QLatin1Char('\n'))) {
            // Looked at before the calls in the same line, so a definition is counted inside the
            // function it opens. A line ending in a semicolon is a declaration or a statement and
            // does not change the function.
            if (const auto def = definitionLine().match(line); def.hasMatch() && !line.trimmed().endsWith(QLatin1Char(';')))
                in = def.captured(1);
            for (auto calls = writeCalls().globalMatch(line); calls.hasNext();) {
                QString call = calls.next().captured(1);
                // The expression takes the bracket, or the blank after QSaveFile, along with the
                // name; the table has the bare name. ".writeAll(" becomes ".writeAll", with its
                // dot.
                while (call.endsWith(QLatin1Char('(')) || call.endsWith(QLatin1Char(' ')))
                    call.chop(1);
                // A key not met before starts at 0, so this counts the calls of one writer in one
                // function across its lines.
                ++found[{source, in, call}];
            }
        }
    }
    // With a wrong root nothing would be found, and the first loop below would pass without
    // looking at anything.
    ASSERT_FALSE(found.empty()) << "no source read under " << root.toStdString();

    // The names of the rows in the three tables, with the word the register puts before them. The
    // record files' second table and the waypoints' table share "identity: ".
    std::set<std::string> tableRows;
    for (const HeldRow& row : heldRows())
        tableRows.insert(std::string("held: ") + row.command);
    for (const IdentityRow& row : identityRows())
        tableRows.insert(std::string("identity: ") + row.command);
    for (const WaypointRow& row : waypointRows())
        tableRows.insert(std::string("identity: ") + row.command);
    // That table is local to its own test and cannot be walked from here, so its source is read as
    // text and searched for the command's name.
    const QString waypointTable =
        QString::fromUtf8(test::readFile(root + QStringLiteral("/tests/app/held_file_changes_wiring_test.cpp")));
    ASSERT_FALSE(waypointTable.isEmpty());

    std::map<Key, const WriteCall*> listed;
    for (const WriteCall& w : kWriteCalls) {
        const Key key{QString::fromLatin1(w.source), QString::fromLatin1(w.in), QString::fromLatin1(w.call)};
        // A second row with the same key would quietly replace the first in the map, and the first
        // would no longer be compared.
        EXPECT_FALSE(listed.count(key)) << w.source << " " << w.in << " " << w.call << ": listed twice";
        listed[key] = &w;
    }
    // From the code to the table: each write in the sources must have its row, with the right
    // number of calls.
    for (const auto& [key, calls] : found) {
        const auto& [source, in, call] = key;
        const std::string where = source.toStdString() + ", in " + in.toStdString() + ": " + call.toStdString();
        const auto at = listed.find(key);
        if (at == listed.end()) {
            ADD_FAILURE() << where << " (" << calls
                          << " calls) is in no row: say what it writes, how it finds its record and its row in a "
                             "held-file table";
            continue;
        }
        // The key is already listed here, so a new call in the same function shows only in this
        // number. It makes someone look at the new write even though its neighbour has a row.
        EXPECT_EQ(at->second->calls, calls) << where << ": another call of it; give the new one its own row";
    }
    // From the table to the code: a row whose write was removed or renamed would go on vouching
    // for something that no longer happens.
    for (const WriteCall& w : kWriteCalls) {
        const std::string where = std::string(w.source) + ", in " + w.in + ": " + w.call;
        EXPECT_TRUE(found.count({QString::fromLatin1(w.source), QString::fromLatin1(w.in), QString::fromLatin1(w.call)}))
            << where << " writes nothing now: take its row off";
        const std::string row = w.row ? w.row : "";
        EXPECT_FALSE(row.empty()) << where;
        // A file written whole, or the writer itself, chooses no record, so its reason in words is
        // enough.
        if (w.found != Found::Identity && w.found != Found::Appended)
            continue;
        // The kind is tested for null first, as looking up a null pointer as a string would not be
        // valid.
        EXPECT_TRUE(w.kind && kHeldKinds.count(w.kind)) << where << ": a held write names a held kind";
        const bool inTable = row.rfind("held: ", 0) == 0 || row.rfind("identity: ", 0) == 0;
        const std::string waypointRow = "HeldFileChanges: ";
        if (inTable) {
            EXPECT_TRUE(tableRows.count(row)) << where << ": no such row: " << row;
        } else if (row.rfind(waypointRow, 0) == 0) {
            // Searched with its quotation marks, so the command's full text must stand there as a
            // string; a part of a longer name does not count.
            const QString command = QString::fromStdString('"' + row.substr(waypointRow.size()) + '"');
            EXPECT_TRUE(waypointTable.contains(command)) << where << ": no such row in HeldFileChanges: " << row;
        } else if (w.found == Found::Identity) {
            // Polar cells are rows of a database, found by their rowid, which no other program's
            // insert or delete moves; every other chosen record is found through a table's row.
            EXPECT_STREQ(w.kind, "polar cells") << where << ": a write of a chosen record has its row in a held-file table";
        }
    }
    // Every kind has its rows: here, or (the waypoint files) in HeldFileChanges.
    std::set<std::string> withRows = {kWaypoints, "polar cells"};
    for (const HeldRow& row : heldRows())
        withRows.insert(row.kind);
    for (const IdentityRow& row : identityRows())
        withRows.insert(row.kind);
    // Compared as whole sets. A held kind that has lost its last row is missing on the left, and a
    // row with a misspelt kind is one too many there.
    EXPECT_EQ(withRows, kHeldKinds);
}
