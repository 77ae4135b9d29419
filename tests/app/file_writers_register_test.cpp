// The register of the program's writers. Every call in the program's sources that changes a file
// on the disk (a file opened to write, a file saved whole, copied, renamed or deleted, a database
// changed by SQL, a picture or a printout written to a file) is in the register with what it is:
// a write that tells fileWritten (platform/file_writes.h), so that every view showing the file
// hears of it at once, or a call that needs not, said why (no file, or a file no view shows). A
// new writing call that is in no entry fails here, as does an entry that says its source tells
// and a source whose tells are fewer than listed.
#include "support/source_code.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace file_writers_register {

// How a source changes a file, each found by its call in the code.
struct Mechanism {
    const char* name;
    const char* pattern;
};

const Mechanism kMechanisms[] = {
    {"open to write", R"(\bopen\s*\([^;]*QIODevice::(WriteOnly|ReadWrite|Append))"},
    {"QSaveFile", R"(\bQSaveFile\s+\w+\s*[({;])"},
    {"copy", R"(\bQFile::copy\s*\(|\.copy\s*\(\s*\w)"},
    {"rename", R"(\bQFile::rename\s*\(|\.rename\s*\()"},
    {"remove", R"(\bQFile::remove\s*\(|\b\w+\.remove\s*\(\s*\)|\bremoveRecursively\s*\()"},
    {"SQL write", R"("\s*(INSERT|UPDATE|DELETE|CREATE|ALTER|DROP|REPLACE)\s)"},
    {"picture saved", R"(\.save\s*\(\s*[^)\s])"},
    {"printout to a file", R"(\bsetOutputFileName\s*\()"},
};

enum class Why {
    Tells,     // the source tells fileWritten for the file written (or deleted)
    NotAFile,  // the call writes no file on the disk
    NoView,    // a file no view shows
    NotCalled, // the function holding the call is called nowhere
};

struct Entry {
    const char* source;    // under src/
    const char* mechanism;
    int calls;             // calls of the mechanism in the source
    Why why;
    const char* reason;
};

const Entry kRegister[] = {
    // The writers every whole-file and record write goes through: writeFileAtomic (and so
    // RecordFile::writeAll, changeHeldFile and the writers built on them), RecordFile::put.
    {"platform/folders.cpp", "QSaveFile", 1, Why::Tells, "writeFileAtomic: a whole file replaced"},
    {"platform/folders.cpp", "open to write", 1, Why::Tells, "writeFileAtomic's save file"},
    {"platform/record_file.cpp", "open to write", 1, Why::Tells, "RecordFile::put: one record written in place"},
    // Lines added to a file.
    {"instruments/instrument_log_replay.cpp", "open to write", 1, Why::Tells, "the NMEA log's lines appended while recording"},
    {"instruments/windows/frm_comms_info.cpp", "open to write", 1, Why::Tells, "the received-data log's bytes appended"},
    {"streams/stream_export.cpp", "open to write", 1, Why::Tells, "the stream component export's line appended"},
    {"polars/polar_store.cpp", "SQL write", 2, Why::Tells, "a polar cell written (PolarStore::reloadAfterWrite tells)"},
    // Files made, copied and deleted.
    {"instruments/instrument_log_replay.cpp", "copy", 1, Why::Tells, "the sample logs put in the Tracks folder at the first start"},
    {"instruments/instrument_log_replay.cpp", "remove", 1, Why::Tells, "a replay's track file emptied as the replay starts"},
    {"app/windows/program_routes.cpp", "copy", 1, Why::Tells, "the sample route put in the routes folder at the first start"},
    {"polars/polar_store.cpp", "copy", 1, Why::NoView,
     "the user's polar database copied from the program's where none is, by the path its readers ask before they read"},
    {"polars/polar_store.cpp", "rename", 1, Why::NoView, "that copy put where the program reads it, before any reader has read it"},
    {"polars/polar_store.cpp", "remove", 3, Why::NoView, "the part-copied polar database (\".part\"), a file no view follows"},
    {"instruments/windows/frm_track_delete.cpp", "remove", 1, Why::Tells, "Delete Track File"},
    {"waypoints/windows/frm_delete_way.cpp", "remove", 1, Why::Tells, "Delete Waypoint File"},
    {"routes/windows/frm_delete_route.cpp", "remove", 1, Why::Tells, "Delete Route"},
    {"routes/windows/frm_route_edit.cpp", "remove", 1, Why::Tells, "Edit Route's Delete Route"},
    {"tides/windows/frm_hc_copy.cpp", "remove", 1, Why::NoView,
     "the ports copy's own scratch file, emptied as the window opens, before anything lists it"},
    {"app/windows/frm_chart.cpp", "remove", 1, Why::NotCalled, "FrmChart::DeleteFileQuiet, which nothing calls"},
    // No file.
    {"instruments/serial_library.cpp", "open to write", 1, Why::NotAFile, "a serial port opened to send and receive"},
    {"waypoints/gpx_writer.cpp", "open to write", 1, Why::NotAFile, "a GPX file made in memory, written by writeFileAtomic"},
    // Printouts go to a PDF file the person names; no view of the program shows a PDF.
    {"platform/gui/line_printer.cpp", "printout to a file", 1, Why::NoView, "a printout's PDF"},
    {"platform/gui/printer_choice.cpp", "printout to a file", 1, Why::NoView, "a printout's PDF"},
};

// The calls of fileWritten in each source that tells: one fewer is a write that tells no one.
const std::map<std::string, int> kTells = {
    {"platform/folders.cpp", 1},
    {"platform/record_file.cpp", 1},
    {"instruments/instrument_log_replay.cpp", 3},
    {"instruments/windows/frm_comms_info.cpp", 1},
    {"streams/stream_export.cpp", 1},
    {"polars/polar_store.cpp", 1},
    {"app/windows/program_routes.cpp", 1},
    {"instruments/windows/frm_track_delete.cpp", 1},
    {"waypoints/windows/frm_delete_way.cpp", 1},
    {"routes/windows/frm_delete_route.cpp", 1},
    {"routes/windows/frm_route_edit.cpp", 1},
};

int count(const QString& text, const QRegularExpression& re)
{
    int n = 0;
    for (auto it = re.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

} // namespace file_writers_register

using namespace file_writers_register;

TEST(FileWritersRegister, EveryWriteOfAFileTellsTheViewsOrSaysWhyItNeedsNot)
{
    const QString src = QStringLiteral(CORVANE_SOURCE_DIR "/src");
    std::map<std::pair<std::string, std::string>, const Entry*> listed;
    for (const Entry& e : kRegister)
        listed[{e.source, e.mechanism}] = &e;
    const QRegularExpression told(QStringLiteral(R"(\bfileWritten\s*\()"));
    // fileWritten's own definition is no call of it.
    const QRegularExpression defined(QStringLiteral(R"(\bvoid\s+fileWritten\s*\()"));

    std::set<std::pair<std::string, std::string>> found;
    std::set<std::string> telling;
    int sources = 0;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const std::string source = QDir(src).relativeFilePath(path).toStdString();
        const QString text = corvane::test::sourceCode(path);
        ++sources;
        const int tells = count(text, told) - count(text, defined);
        if (tells > 0)
            telling.insert(source);
        const auto expectedTells = kTells.find(source);
        if (tells > 0 || expectedTells != kTells.end()) {
            EXPECT_EQ(tells, expectedTells == kTells.end() ? 0 : expectedTells->second)
                << source << ": its calls of fileWritten changed; each write in it that a view may show tells once";
        }
        for (const Mechanism& m : kMechanisms) {
            const int calls = count(text, QRegularExpression(QString::fromLatin1(m.pattern)));
            if (calls == 0)
                continue;
            found.insert({source, m.name});
            const auto e = listed.find({source, m.name});
            if (e == listed.end()) {
                ADD_FAILURE() << source << " writes a file by " << m.name << " " << calls
                              << " time(s) and is not in the register of writers: a write tells fileWritten "
                                 "(platform/file_writes.h) so every view showing the file hears of it, or the "
                                 "register says why it needs not";
                continue;
            }
            EXPECT_EQ(calls, e->second->calls) << source << ": its calls by " << m.name
                                               << " changed; each is in the register with what it is";
            if (e->second->why == Why::Tells) {
                EXPECT_GT(tells, 0) << source << " writes by " << m.name << " (" << e->second->reason
                                    << ") and tells no one: no fileWritten in it";
            }
        }
    }
    ASSERT_GT(sources, 0) << "no sources under " << src.toStdString();
    for (const Entry& e : kRegister) {
        EXPECT_TRUE(found.count({e.source, e.mechanism}))
            << e.source << " no longer writes by " << e.mechanism << ": its entry leaves the register";
    }
}
