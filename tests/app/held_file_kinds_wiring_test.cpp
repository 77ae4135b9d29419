// Every kind of file the program reads, holds and writes back, one row per command that writes
// it, run as a person runs it: another program's edit made between the program's read and its
// write stays beside the command's change; the file deleted, or made into something no one can
// read, meanwhile: the command says so and writes nothing. (The waypoint files' commands have
// their own table, HeldFileChanges.) Below it, the register: every write in the program's code,
// by source file, is either one of these rows' kinds or a file written whole for a reason said.
#include "app/sample_program_fixture.h"
#include "chart/chart_files.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "instruments/instrument_service.h"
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
#include <set>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace corvane;

namespace {

class HeldFileKinds : public test::SampleProgramTest {
public:
    using SampleProgramTest::answer;
    using SampleProgramTest::folders;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;
    using SampleProgramTest::withModals;

    void SetUp() override
    {
        SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        window->setItemVisible(QStringLiteral("mnuTools"), true);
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
        bool opened = false;
        withModals(open, [&](QWidget* w) {
            if (auto* x = qobject_cast<W*>(w)) {
                opened = true;
                work(x);
            } else if (onTheWay) {
                onTheWay(w);
            }
            if (w->isVisible()) {
                answer = true;
                shut(w);
            }
        });
        EXPECT_TRUE(opened) << W::staticMetaObject.className() << " " << messages.join(" | ").toStdString();
    }
    void item(const char* name) { test::chooseMenuItem(*window, QString::fromLatin1(name)); }
    static void clickRow(QListWidget* list, int row)
    {
        ASSERT_LT(row, list->count());
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static void clickLine(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        clickRow(list, list->row(found[0]));
    }

    QString charts() const { return folders->app() + QStringLiteral("/Charts"); }
    // "Other.v2.xrf": the sample portfolio's first two entries, as the issue's person made it.
    QString otherPortfolio() const { return charts() + QStringLiteral("/Other.v2.xrf"); }
    void makeOtherPortfolio() const
    {
        const QByteArray sample = test::readFile(charts() + QStringLiteral("/Sample Chart.xrf"));
        ASSERT_GE(sample.size(), 2 * PortfolioChart::RecordLength);
        ASSERT_TRUE(test::writeFile(otherPortfolio(), sample.left(2 * PortfolioChart::RecordLength)));
    }
    QString trackFile() const { return parts.instruments.tracksFolder() + QStringLiteral("/Held.trk"); }
};

// Record n (from 1) of `bytes` as `T`, changed by `edit`, written back in its place.
template <class Unpack, class Pack, class Edit>
QByteArray editRecord(QByteArray bytes, int length, int n, Unpack unpack, Pack pack, Edit edit)
{
    auto r = unpack(bytes.mid(qsizetype(n - 1) * length, length));
    edit(r);
    bytes.replace(qsizetype(n - 1) * length, length, pack(r).left(length).leftJustified(length, '\0'));
    return bytes;
}
QByteArray editChart(const QByteArray& bytes, int n, const std::function<void(PortfolioChart&)>& edit)
{
    return editRecord(bytes, PortfolioChart::RecordLength, n, PortfolioChart::unpack,
                      [](const PortfolioChart& c) { return c.pack(); }, edit);
}
PortfolioChart chartAt(const QByteArray& bytes, int n)
{
    return PortfolioChart::unpack(bytes.mid(qsizetype(n - 1) * PortfolioChart::RecordLength, PortfolioChart::RecordLength));
}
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
    return editRecord(bytes, kPortRecordLength, n, unpackPortRecord, packPortRecord,
                      [](PortRecord& p) { p.PortName = QStringLiteral("EXTERNAL EDIT").leftJustified(31, QLatin1Char(' ')); });
}
const QString kExternal = QStringLiteral("EXTERNAL EDIT");

// Makes `path` a Unix socket: there, and no one (root neither) can open it to read.
int unreadableAt(const QString& path)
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

using HeldMeanwhile = std::function<void()>;

// One command that writes a held file. `kind` names the file kind (the register's name for it).
struct HeldRow {
    const char* kind;
    const char* command;
    std::function<QString(HeldFileKinds&)> file;            // the file the command holds
    std::function<void(HeldFileKinds&)> prepare;            // before the command reads it
    std::function<QByteArray(const QByteArray&)> otherEdit; // another program's edit of its bytes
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
    static const std::vector<HeldRow> rows = {
        {"portfolio", "Edit Cross Ref File: Modify Entry",
         [](HeldFileKinds& t) { return t.otherPortfolio(); },
         [](HeldFileKinds& t) { t.makeOtherPortfolio(); },
         // Another field of the very entry chosen: Modify writes the box changed, and keeps it.
         [](const QByteArray& b) { return editChart(b, 2, [](PortfolioChart& c) { c.chartName = kExternal.leftJustified(64); }); },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmEditXrf>([&] { t.item("mnuXrfEdit"); }, [&](FrmEditXrf* w) {
                 HeldFileKinds::clickLine(w->lstAreas, QStringLiteral("Other.v2"));
                 HeldFileKinds::clickRow(w->List1, 1);
                 test::retype(w->txtChartScale, QStringLiteral("66000"));
                 meanwhile();
                 QTest::mouseClick(w->cmdModify, Qt::LeftButton);
             });
         },
         [](const QByteArray& after) {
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
                 test::retype(w->txtChartNo, QStringLiteral("9999-7"));
                 meanwhile();
                 QTest::mouseClick(w->cmdInsert, Qt::LeftButton);
             });
         },
         [](const QByteArray& after) {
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
             ASSERT_EQ(chartCount(after), 1);
             EXPECT_EQ(chartAt(after, 1).displayedName(), kExternal);
         }},
        {"chart calibration", "Edit Chart Parameters: Accept Changes (the calibration)",
         [](HeldFileKinds& t) { return t.charts() + QStringLiteral("/9999-1.cht"); },
         nullptr,
         [](const QByteArray& b) {
             return editRecord(b, ChartCalibration::RecordLength, 1, ChartCalibration::unpack,
                               [](const ChartCalibration& c) { return c.pack(); },
                               [](ChartCalibration& c) { c.issueDate = 7.2031f; });
         },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmEditChart>([&] { t.item("mnuChartEdit"); }, [&](FrmEditChart* w) {
                 HeldFileKinds::clickRow(w->List1, 0);
                 ASSERT_EQ(w->Preview->text(), QStringLiteral("9999-1"));
                 test::retype(w->txtScale, QStringLiteral("61000"));
                 meanwhile();
                 QTest::mouseClick(w->cmdAcceptChanges, Qt::LeftButton);
             });
         },
         [](const QByteArray& after) {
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
             return editRecord(b, ChartCalibration::RecordLength, 2, ChartCalibration::unpack,
                               [](const ChartCalibration& c) { return c.pack(); },
                               [](ChartCalibration& c) { c.issueDate = 7.2031f; });
         },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
             t.inWindow<FrmChartInfo>([&] { t.item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) {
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
             FrmChartdepth depths(nullptr, t.window.get());
             depths.show();
             HeldFileKinds::clickRow(depths.List1, 0);
             test::retype(depths.depth, QStringLiteral("2.5"));
             meanwhile();
             QTest::mouseClick(depths.cdok, Qt::LeftButton);
         },
         [](const QByteArray& after) {
             EXPECT_EQ(portAt(after, 1).UserDepth, 2.5f);
             EXPECT_EQ(portAt(after, 2).PortName.trimmed(), kExternal);
         }},
        {"diamonds", "Edit Tidal Diamonds: the first diamond, Change",
         [](HeldFileKinds&) { return AreaDiamondFilePath(); },
         nullptr,
         [](const QByteArray& b) {
             return editRecord(b, kDiamondRecordLength, 2, [](const QByteArray& r) { return unpackDiamondRecord(r); },
                               packDiamondRecord,
                               [](DiamondRecord& d) { d.Lat += 0.01f; });
         },
         [](HeldFileKinds& t, const HeldMeanwhile& meanwhile) {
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
             instruments::TrackFileRecord r;
             r.Lat = 50.0f;
             r.Lon = -1.0f;
             r.Time = QStringLiteral("10:00");
             r.Date = QStringLiteral("01 Jun 2026");
             r.Comment = QStringLiteral("first");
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
                     test::retype(w->txtlat, QStringLiteral("50.30.00N"));
                     test::retype(w->txtlong, QStringLiteral("001.15.00W"));
                     meanwhile();
                     QTest::mouseClick(w->Cmdfrmmanok, Qt::LeftButton);
                 },
                 [](QWidget* w) {
                     if (auto* names = qobject_cast<instruments::FrmNewTrackName*>(w)) {
                         test::retype(names->txtNewTrackName, QStringLiteral("Held.trk"));
                         QTest::mouseClick(names->cmdOk, Qt::LeftButton);
                     }
                 });
         },
         [](const QByteArray& after) {
             const int length = instruments::kTrackFileRecordLength;
             ASSERT_EQ(after.size(), 2 * length);
             EXPECT_EQ(instruments::unpackTrackFileRecord(after.left(length)).Comment.trimmed(), kExternal);
             EXPECT_EQ(instruments::unpackTrackFileRecord(after.mid(length)).Lat, 50.5f);
         }},
    };
    return rows;
}

} // namespace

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
            if (HasFatalFailure())
                return;
            const QByteArray original = test::readFile(file);
            ASSERT_FALSE(original.isEmpty()) << file.toStdString();
            const QString alongside = row.onlyAlongside ? row.onlyAlongside(*this) : QString();
            const QByteArray alongsideBefore = alongside.isEmpty() ? QByteArray() : test::readFile(alongside);
            messages.clear();
            answer = true;
            int fd = -1;
            bool ran = false;
            row.run(*this, [&] {
                ran = true;
                switch (m.what) {
                case What::Edited: ASSERT_TRUE(test::writeFile(file, row.otherEdit(original))); break;
                case What::Deleted: ASSERT_TRUE(QFile::remove(file)); break;
                case What::Unreadable: fd = unreadableAt(file); break;
                }
            });
            EXPECT_TRUE(ran) << "the command did not get to its write";
            if (m.what == What::Edited) {
                EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
                const QByteArray after = test::readFile(file);
                EXPECT_NE(after, original) << "the other program's edit is gone";
                if (row.check)
                    row.check(after);
                else
                    EXPECT_EQ(after, row.otherEdit(original)) << "the other program's edit is gone";
            } else {
                EXPECT_FALSE(messages.filter(QString::fromLatin1(m.said)).isEmpty()) << messages.join(" | ").toStdString();
                if (!alongside.isEmpty())
                    EXPECT_TRUE(test::readFile(alongside) == alongsideBefore)
                        << QFileInfo(alongside).fileName().toStdString()
                        << " was written although the write it goes with was refused";
                if (m.what == What::Deleted) {
                    EXPECT_FALSE(QFileInfo::exists(file)) << "written anew";
                } else {
                    EXPECT_TRUE(QFileInfo::exists(file));
                    EXPECT_FALSE(QFileInfo(file).isFile()) << "written over the file no one could read";
                    if (fd >= 0)
                        ::close(fd);
                    QFile::remove(file);
                }
            }
            // The file back as it was for the next row.
            ASSERT_TRUE(test::writeFile(file, original));
        }
    }
}

// Tools > Edit Cross Ref File, the area chosen and no entry: Modify, Insert and Delete each say
// that no entry is chosen, and the file stays as it was.
TEST_F(HeldFileKinds, ThePortfolioEditorsCommandsWithNoEntryChosenSaySo)
{
    ASSERT_NO_FATAL_FAILURE(makeOtherPortfolio());
    const QByteArray before = test::readFile(otherPortfolio());
    inWindow<FrmEditXrf>([&] { item("mnuXrfEdit"); }, [&](FrmEditXrf* w) {
        clickLine(w->lstAreas, QStringLiteral("Other.v2"));
        ASSERT_EQ(w->List1->count(), 2);
        for (QPushButton* command : {w->cmdModify, w->cmdInsert, w->cmdDelete}) {
            SCOPED_TRACE(command->text().toStdString());
            messages.clear();
            QTest::mouseClick(command, Qt::LeftButton);
            ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
            EXPECT_TRUE(messages[0].contains(QStringLiteral("No entry is chosen"))) << messages[0].toStdString();
            EXPECT_EQ(test::readFile(otherPortfolio()), before);
        }
    });
}

namespace {

// Every write of a file in the program's code: the calls that write (the low-level writers and
// the file kinds' own write functions), counted by source file. Each file with such calls is
// listed with their count and what they write: a file the program reads and writes back names
// its kind, which has rows in the tables above (or in HeldFileChanges for the waypoint files);
// any other write says why it is no such write. A write added anywhere changes its file's count,
// or brings a file the register does not list: either fails until it is given a row or a reason.
const QRegularExpression& writeCalls()
{
    static const QRegularExpression re(QStringLiteral(
        R"(writeFileAtomic\(|changeHeldFile\(|\.put\(|\.writeAll\(|QIODevice::(WriteOnly|ReadWrite|Append)|QFile::copy\(|)"
        R"(QFile::rename\(|QSaveFile |writeGpxFile\(|writeDiamondFile\(|writePortFile\(|writeRefPortFile\(|)"
        R"(writePortfolioFile\(|writePortfolioRecord\(|writeCalibrationFile\(|writeConfigFile\(|writeWindConfigFile\(|)"
        R"(writeLegacy[A-Za-z]*File\(|writeRouteFile\(|rewriteGpxFile\(|changeGpxFile\(|saveHeldListAs\(|WriteConfig\(|)"
        R"(WriteWindSettings\(|writeDiamondRecordAt\(|appendDiamondRecord\(|deleteDiamondRecordAt\(|appendPortRecords\(|)"
        R"(changePortfolioChartScale\(|changeCalibrationRecord)"));
    return re;
}

// Kinds of file the program reads and writes back, each with rows in a table.
const char* const kWaypoints = "waypoints";
const std::set<std::string> kHeldKinds = {"portfolio", "chart calibration", "ports", "diamonds", "track", kWaypoints};

struct Writer {
    const char* source;
    int calls;
    const char* held; // the kind of held file it writes back; null for a file written whole
    const char* why;  // what it writes
};

const Writer kWriters[] = {
    // The mechanism and the record and file writers under it.
    {"src/platform/held_file.cpp", 2, nullptr, "changeHeldFile itself: the read again and the atomic write"},
    {"src/platform/folders.cpp", 3, nullptr, "writeFileAtomic itself (QSaveFile)"},
    {"src/platform/record_file.cpp", 2, nullptr, "RecordFile::put and writeAll themselves"},
    // Files read and written back.
    {"src/chart/chart_files.cpp", 12, "portfolio",
     "the portfolio's and calibration's writers: the record changes through changeHeldFile; the whole-file "
     "writers serve the tests' set-up only"},
    {"src/chart/dialogs/frm_edit_xrf.cpp", 1, "portfolio", "Edit Cross Ref File's Insert, Modify, Delete"},
    {"src/chart/dialogs/frm_edit_chart.cpp", 2, "chart calibration", "Edit Chart Parameters: the calibration and the portfolio's scale"},
    {"src/chart/dialogs/frm_chart_info.cpp", 1, "chart calibration", "Chart Boundaries' Save Current Settings"},
    {"src/tides/windows/frm_chartdepth.cpp", 1, "ports", "the user depth"},
    {"src/tides/windows/frm_harm_edit.cpp", 2, "ports",
     "the harmonic constants editor (and its copy into the work file scratch.hc, written whole)"},
    {"src/tides/windows/frm_hc_copy.cpp", 4, "ports",
     "the ports copy: the picks added to the file as it stands (a new name is made); the work file scratch.hc is "
     "the window's own, emptied as it opens"},
    {"src/tides/port_file.cpp", 4, nullptr, "whole ports files from records (the tests' set-up; no window writes through them)"},
    {"src/streams/diamond_file.cpp", 6, "diamonds", "the diamond file's record writes; writeDiamondFile for new files"},
    {"src/streams/windows/frm_edit_diamond.cpp", 4, "diamonds", "Edit Tidal Diamonds: Change, Add, Delete; a new file"},
    {"src/streams/windows/frm_dia_info.cpp", 3, "diamonds", "the diamond data window: Change, Delete, Add"},
    {"src/instruments/windows/frm_manual_pos.cpp", 1, "track", "Manual Position's fix added to the track file"},
    {"src/waypoints/gpx_writer.cpp", 12, kWaypoints, "the waypoint file's rewrite (changeGpxFile) and new GPX files"},
    {"src/waypoints/waypoint_service.cpp", 2, kWaypoints, "the chart's Delete, Mouse Input, the GPS monitor's save"},
    {"src/waypoints/windows/frm_way_edit.cpp", 4, kWaypoints,
     "the Waypoint Manager's commands; its text export and a new empty file are written whole"},
    {"src/waypoints/windows/frm_way_point_copy.cpp", 1, kWaypoints, "Copy Between Files' Save"},
    {"src/waypoints/windows/frm_waypoint_files.cpp", 5, kWaypoints,
     "Save Waypoints As (onto the current file through changeGpxFile), new empty files, the settings record"},
    // Files written whole from what the program holds: new files, exports, settings, logs.
    {"src/foundation/config.cpp", 10, nullptr, "the settings record and the wind settings, written whole from the settings"},
    {"src/app/dialogs/frm_configure.cpp", 1, nullptr, "the settings record"},
    {"src/app/windows/frm_chart.cpp", 2, nullptr, "the wind settings and the settings record, at exit"},
    {"src/app/windows/instruments_wiring.cpp", 1, nullptr, "the settings record"},
    {"src/instruments/windows/frm_ais_gps_config.cpp", 1, nullptr, "the settings record"},
    {"src/chart/windows/chart_pane.cpp", 1, nullptr, "the wind settings record"},
    {"src/weather/windows/frm_true_app_wind.cpp", 1, nullptr, "the wind settings record"},
    {"src/waypoints/windows/frm_txt_file_import.cpp", 1, nullptr, "the settings record"},
    {"src/app/windows/program_routes.cpp", 1, nullptr, "the sample route copied in when missing"},
    {"src/instruments/instrument_log_replay.cpp", 2, nullptr, "the instrument log, appended while recording; sample logs copied in"},
    {"src/instruments/windows/frm_comms_info.cpp", 1, nullptr, "the communications log, appended"},
    {"src/instruments/serial_library.cpp", 1, nullptr, "a serial port, no file"},
    {"src/kml/kml_document.cpp", 1, nullptr, "a Google Earth export, written whole to the file chosen"},
    {"src/passage/cog_export.cpp", 1, nullptr, "the course over ground export"},
    {"src/passage/windows/frm_cog_to_way_export.cpp", 1, nullptr, "the course over ground as a new GPX file"},
    {"src/polars/polar_store.cpp", 2, nullptr, "the user's copy of the polar database, made when missing"},
    {"src/polars/windows/frm_wind.cpp", 1, nullptr, "the wind settings record"},
    {"src/routes/route_files.cpp", 2, nullptr, "route files, written whole from the route under the name chosen"},
    {"src/routes/windows/frm_route_edit.cpp", 2, nullptr, "the route saved under the name chosen (the overwrite asked); its text export"},
    {"src/routes/windows/frm_route_save.cpp", 1, nullptr, "the route saved under the name chosen (the overwrite asked)"},
    {"src/routes/windows/frm_route_way_points.cpp", 1, nullptr, "the route saved under the name chosen (the overwrite asked)"},
    {"src/streams/stream_export.cpp", 1, nullptr, "the stream component text, lines added at the end of the file as it stands"},
    {"src/streams/windows/frm_dia_rate.cpp", 1, nullptr, "the stream rate export"},
    {"src/streams/windows/stream_file_tools.cpp", 2, nullptr, "the diamonds saved to a new file, the merge's output file"},
    {"src/tidewindow/windows/frm_corvane_tides.cpp", 1, nullptr, "the tide window's saves, written whole"},
    {"src/waypoints/legacy_files.cpp", 5, nullptr, "older files converted, written whole as new files"},
    {"src/waypoints/sample_waypoint_file.cpp", 1, nullptr, "the sample waypoint file, made when missing"},
    {"src/waypoints/windows/frm_convert_to_gpx.cpp", 1, nullptr, "older files converted to new GPX files"},
    {"src/weather/grib_grid_file.cpp", 1, nullptr, "the GRIB grid file, made by the import"},
    {"src/weather/wind_file.cpp", 1, nullptr, "the wind file, made by the import"},
    {"src/weather/windows/frm_grib_import.cpp", 2, nullptr, "the settings record"},
    {"src/chart/dialogs/frm_load_chart.cpp", 1, nullptr, "the chart list export"},
};

} // namespace

TEST(HeldFileRegister, EveryWriteInTheCodeIsAHeldFileRowOrWrittenWhole)
{
    const QString root = QStringLiteral(CORVANE_SOURCE_DIR);
    std::map<QString, int> found;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = QString::fromUtf8(test::readFile(path));
        int calls = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (writeCalls().match(line).hasMatch())
                ++calls;
        if (calls > 0)
            found[path.mid(root.size() + 1)] = calls;
    }
    ASSERT_FALSE(found.empty()) << "no source read under " << root.toStdString();
    std::map<QString, const Writer*> listed;
    for (const Writer& w : kWriters)
        listed[QString::fromLatin1(w.source)] = &w;
    for (const auto& [source, calls] : found) {
        const auto at = listed.find(source);
        if (at == listed.end()) {
            ADD_FAILURE() << source.toStdString() << " writes files (" << calls
                          << " calls) and is in no list: a file it read and writes back needs a row in the held "
                             "table; any other write, a reason";
            continue;
        }
        EXPECT_EQ(at->second->calls, calls)
            << source.toStdString() << ": its writes changed; give the new one a row in the held table or a reason";
        if (at->second->held) {
            EXPECT_TRUE(kHeldKinds.count(at->second->held)) << source.toStdString() << ": no table for " << at->second->held;
        }
    }
    for (const Writer& w : kWriters)
        EXPECT_TRUE(found.count(QString::fromLatin1(w.source))) << w.source << " writes nothing now: take it off the list";
    // Every kind has its rows: here, or (the waypoint files) in HeldFileChanges.
    std::set<std::string> withRows = {kWaypoints};
    for (const HeldRow& row : heldRows())
        withRows.insert(row.kind);
    EXPECT_EQ(withRows, kHeldKinds);
}
