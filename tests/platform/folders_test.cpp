/*
 * Checks how file names and paths are judged and rebuilt, how settings are kept, and what a file
 * write leaves behind and reports. The name tests are mostly tables of input and expected result,
 * while the tests that touch the disk work under a TempFolders object of their own. The last two
 * tests drive the real writers: one writes an old file, repeats the save under a lowered
 * process-wide size limit and compares bytes, and the other registers a listener and compares what
 * it hears with what each write did.
 */
#include "foundation/config.h"
#include "passage/cog_export.h"
#include "weather/grib_grid_file.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "support/gpx_points.h"
#include "support/test_support.h"
#include "waypoints/gpx_writer.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace corvane;

TEST(Folders, EnvironmentOverrides)
{
    test::TempFolders tmp;
    EXPECT_EQ(appDataFolder(), tmp.appData());
    EXPECT_EQ(documentsFolder(), tmp.documents());
}

TEST(Folders, BareNamesOnly)
{
    struct Case { const char* name; bool ok; };
    // Both slash kinds are refused, so a name holding a backslash fails even where the file system
    // would allow it. A name of blanks alone is refused like an empty one, while a blank inside a
    // name is fine.
    for (const Case c : {Case{"UK.hc", true}, {"Sample Chart.l25", true}, {"../x.hc", false}, {"a/b", false},
                         {"a\\b", false}, {"..", false}, {"", false}, {"  ", false}})
        EXPECT_EQ(isBareFileName(QString::fromLatin1(c.name)), c.ok) << c.name;
    EXPECT_EQ(resolveInside(QStringLiteral("/x/TS"), QStringLiteral("UK.hc")), QStringLiteral("/x/TS/UK.hc"));
    // A refused name gives an empty path, not a cleaned-up one, so a caller has to test for empty
    // before using the result.
    EXPECT_TRUE(resolveInside(QStringLiteral("/x/TS"), QStringLiteral("../UK.hc")).isEmpty());
}

TEST(Folders, ExtensionChangesOnlyTheFileName)
{
    // Only the part from the last dot is exchanged: "my.day.txt" keeps "my.day" and becomes
    // "my.day.csv".
    EXPECT_EQ(withExtension(QStringLiteral("/data/my.day.txt"), QStringLiteral(".csv")), QStringLiteral("/data/my.day.csv"));
    // The only dot here belongs to the folder, so the extension is added to "c" and "/a.b" stays
    // as it is.
    EXPECT_EQ(withExtension(QStringLiteral("/a.b/c"), QStringLiteral(".csv")), QStringLiteral("/a.b/c.csv"));
    EXPECT_EQ(withExtension(QStringLiteral("area.old.l25"), QStringLiteral(".l25")), QStringLiteral("area.old.l25"));
}

// A typed name takes the window's extension only when its own file name has none: a dot in a
// folder's name is no extension, and a folder typed to go into stays a folder.
TEST(Folders, ATypedNameWithoutAnExtensionTakesTheKindsOwn)
{
    test::TempFolders tmp;
    const QString folder = tmp.documents() + QStringLiteral("/Passages.2026");
    // The folder has to exist on disk before the rows run, because the row ending in "/Solent"
    // expects an existing folder's name to come back without an extension. The same call creates
    // the dotted parent used by the "/Zulu" row.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Solent")));
    // The less obvious rows: a backslash also ends a folder's name, so "a.b\Zulu" counts as having
    // no extension and gains ".txt". Any extension already typed is kept, even a different one
    // ("leg.one") or one in other case ("Zulu.GPX"). A leading dot counts too, so ".profile" is
    // unchanged. An empty name stays empty and does not turn into ".gpx".
    const struct {
        QString typed, extension, expected;
    } rows[] = {
        {QStringLiteral("Zulu"), QStringLiteral(".gpx"), QStringLiteral("Zulu.gpx")},
        {folder + QStringLiteral("/Zulu"), QStringLiteral(".gpx"), folder + QStringLiteral("/Zulu.gpx")},
        {QStringLiteral("a.b\\Zulu"), QStringLiteral(".txt"), QStringLiteral("a.b\\Zulu.txt")},
        {QStringLiteral("leg.one"), QStringLiteral(".gpx"), QStringLiteral("leg.one")},
        {QStringLiteral("Zulu.GPX"), QStringLiteral(".gpx"), QStringLiteral("Zulu.GPX")},
        {QStringLiteral(".profile"), QStringLiteral(".gpx"), QStringLiteral(".profile")},
        {folder + QStringLiteral("/Solent"), QStringLiteral(".gpx"), folder + QStringLiteral("/Solent")},
        {QStringLiteral("Zulu"), QString(), QStringLiteral("Zulu")},
        {QString(), QStringLiteral(".gpx"), QString()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(typedNameWithExtension(row.typed, row.extension), row.expected) << row.typed.toStdString();
}

TEST(SettingsStore, RoundTripInTheAppDataFolder)
{
    test::TempFolders tmp;
    settings_store::set(QStringLiteral("Settings"), QStringLiteral("Left"), 123);
    EXPECT_EQ(settings_store::get(QStringLiteral("Settings"), QStringLiteral("Left")).toInt(), 123);
    EXPECT_TRUE(settings_store::filePath().startsWith(tmp.appData()));
    // "Top" was not stored in this test, so the fallback passed as the third argument comes back.
    EXPECT_EQ(settings_store::get(QStringLiteral("Settings"), QStringLiteral("Top"), 7).toInt(), 7);
}

TEST(SettingsStore, SeveralKeysInOneWrite)
{
    test::TempFolders tmp;
    // Stored first so that the write of several keys has an old value to replace: "Left" must then
    // read 1, not 5.
    settings_store::set(QStringLiteral("Settings"), QStringLiteral("Left"), 5);
    settings_store::set(QStringLiteral("Settings"), {{QStringLiteral("Left"), 1}, {QStringLiteral("Top"), 2},
                                                     {QStringLiteral("Width"), 30}, {QStringLiteral("Height"), 40}});
    for (const auto& [key, want] : std::vector<std::pair<const char*, int>>{{"Left", 1}, {"Top", 2}, {"Width", 30}, {"Height", 40}})
        EXPECT_EQ(settings_store::get(QStringLiteral("Settings"), QString::fromLatin1(key)).toInt(), want) << key;
}

namespace {

// A file-size limit on this process for as long as it lives: a write past it fails part-way
// (with SIGXFSZ ignored, as a full disk fails a write), as the limit of a shared disk or quota
// makes it fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Ignored before the limit is lowered, since the default action of SIGXFSZ ends the
        // process. With it ignored, a write past the limit returns an error the code under test
        // can handle.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        // Only the soft limit is lowered. The hard limit keeps its old value, which lets the
        // destructor raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the old handler returns, so at no moment is the low limit in
        // force with the signal active.
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    bool set() const { return m_set; }

private:
    rlimit m_before{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_set = false;
};

// Gives the whole content of a file, or an empty array if it can't be opened. Empty is therefore
// ambiguous, and a caller comparing contents should first make sure that its reference is not
// empty.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A save that fails part-way keeps the old file whole and says so: the program's saves of a
// waypoint file and of the settings, and the atomic write under them, each stopped by a file-size
// limit below the size of the new file.
TEST(Folders, ASaveThatFailsPartWayKeepsTheOldFile)
{
    test::TempFolders tmp;
    PointList many;
    for (int i = 0; i < 80; ++i)
        many.push_back(test::pt(50.5f + 0.01f * i, -1.25f, QStringLiteral("MARK%1").arg(i), QStringLiteral("a mark")));
    ConfigRecord settings = defaultConfig(tmp.app(), tmp.documents());
    settings.BoatSpeed = 7.5f;
    // Differs from the old settings in one field, enough for the final check that the completed
    // save changed the file's bytes.
    ConfigRecord changed = settings;
    changed.BoatSpeed = 6.0f;
    const QByteArray grown(6000, 'x');
    std::vector<CogPoint> track(200);
    for (int i = 0; i < 200; ++i)
        track[i] = CogPoint{50.5f + 0.001f * i, -1.25f, 10.0f + i / 60.0f, 166, 2026};
    std::vector<GribGridRecord> grid(200);
    // Lays the 200 records out as 10 rows of 20: the integer division i / 20 picks the row and i %
    // 20 the column. For i = 45 that is row 2, column 5, giving 50.5 and -0.75.
    for (int i = 0; i < 200; ++i)
        grid[i] = GribGridRecord{46188.5, 50.0f + 0.25f * (i / 20), -2.0f + 0.25f * (i % 20), 14.0f, 225.0f};
    // One writer under test. writeOld makes the file that must survive, and save makes the larger
    // or changed one that is stopped and later repeated. The lambdas hold the data above by
    // reference, so the table must not outlive this test's body.
    struct Case {
        const char* what;
        const char* file;
        std::function<bool(const QString&, QString*)> writeOld;
        std::function<bool(const QString&, QString*)> save;
    } cases[] = {
        {"a waypoint file", "Harbour.gpx",
         [](const QString& path, QString* error) { return writeGpxFile(path, buildGpxText({test::pt(51.1f, 1.3f, "DOVER")}), error); },
         [&](const QString& path, QString* error) { return writeGpxFile(path, buildGpxText(many), error); }},
        {"the settings", "VexaConfigv800.cfg",
         [&](const QString& path, QString* error) { return writeConfigFile(path, settings, error); },
         [&](const QString& path, QString* error) { return writeConfigFile(path, changed, error); }},
        {"a course-over-ground track", "COG 15-06-2026.txt",
         [&](const QString& path, QString* error) { return WriteCogTextFile(path, {track[0], track[1], track[2]}, error); },
         [&](const QString& path, QString* error) { return WriteCogTextFile(path, track, error); }},
        {"the wind grid", "~GrDa.tmp",
         [&](const QString& path, QString* error) { return WriteGribGridFile({grid.front()}, path, error); },
         [&](const QString& path, QString* error) { return WriteGribGridFile(grid, path, error); }},
        {"the atomic write", "notes.txt",
         [](const QString& path, QString* error) { return writeFileAtomic(path, "old notes\r\n", error); },
         [&](const QString& path, QString* error) { return writeFileAtomic(path, grown, error); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = joinPath(tmp.documents(), QString::fromLatin1(c.file));
        QString error;
        ASSERT_TRUE(c.writeOld(path, &error)) << error.toStdString();
        const QByteArray old = bytesOf(path);
        // Without this, an unreadable file would give two empty arrays and the comparison after
        // the failed save would pass without proving anything.
        ASSERT_FALSE(old.isEmpty());
        // Starts as true so that the check below can pass only on a false returned by the save
        // itself.
        bool saved = true;
        {
            // The limit covers the whole process, not just this file, so it lives in a block of
            // its own and ends before the results are checked and the save is tried again. The
            // destructor also runs if the assertion below leaves the test early.
            const FileSizeLimit limit(1024);
            ASSERT_TRUE(limit.set());
            saved = c.save(path, &error);
        }
        EXPECT_FALSE(saved);
        EXPECT_FALSE(error.isEmpty()) << "the failure is said, not only returned";
        EXPECT_EQ(bytesOf(path), old);
        // Nothing is left beside it.
        EXPECT_EQ(QDir(tmp.documents()).entryList({QString::fromLatin1(c.file) + QStringLiteral("*")}, QDir::Files),
                  QStringList{QString::fromLatin1(c.file)});
        // With room again the same save goes through.
        error.clear();
        EXPECT_TRUE(c.save(path, &error)) << error.toStdString();
        // Shows that the repeated save really replaced the content, so the earlier match with the
        // old bytes was not due to a save that changes nothing.
        EXPECT_NE(bytesOf(path), old);
    }
}

// Every way the program writes a file tells the one write notice, with the path written, once the
// file holds what was written; a write that fails tells nothing, and a listener that stopped
// hears nothing more.
TEST(Folders, EveryWriteIsToldOnceItIsWritten)
{
    test::TempFolders tmp;
    const QString file = tmp.appData() + "/told.dat";
    const QString nowhere = tmp.appData() + "/no such folder/told.dat";
    QStringList told;
    QByteArray heldWhenTold;
    // The file is read inside the callback, which catches what it held at the moment of the
    // notice. A notice sent too early would show up as old or partial content.
    const int listening = listenToFileWrites([&](const QString& path) {
        told << path;
        heldWhenTold = test::readFile(path);
    });
    // The order of the rows matters, as they share one file. writeAll replaces "whole" with two
    // four-byte records, then put(2, ...) overwrites the second, counting from 1: "abcdefgh"
    // becomes "abcdwxyz". The two rows that must fail negate their result, so a true from write
    // means the expected outcome in each row.
    const struct {
        const char* writer;
        std::function<bool()> write;
        QString path;       // what the notice is told; empty: nothing
        QByteArray holds;   // the file when it is told
    } rows[] = {
        {"writeFileAtomic", [&] { return writeFileAtomic(file, "whole"); }, file, "whole"},
        {"RecordFile::writeAll", [&] { return RecordFile(file, 4).writeAll({"abcd", "efgh"}); }, file, "abcdefgh"},
        {"RecordFile::put, a record in place", [&] { return RecordFile(file, 4).put(2, "wxyz"); }, file, "abcdwxyz"},
        {"writeFileAtomic into a folder that is not there", [&] { return !writeFileAtomic(nowhere, "lost"); }, {}, {}},
        {"RecordFile::put into a folder that is not there", [&] { return !RecordFile(nowhere, 4).put(1, "lost"); }, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.writer);
        told.clear();
        heldWhenTold.clear();
        ASSERT_TRUE(row.write());
        // Comparing the whole list also catches a second notice for the same write, not only a
        // missing one or a wrong path.
        EXPECT_EQ(told, row.path.isEmpty() ? QStringList{} : QStringList{row.path});
        EXPECT_EQ(heldWhenTold, row.holds);
    }
    stopListeningToFileWrites(listening);
    told.clear();
    // The write has to succeed here, or the silence checked next could come from a failed write
    // and not from the listener having been stopped.
    ASSERT_TRUE(writeFileAtomic(file, "after"));
    EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
}
