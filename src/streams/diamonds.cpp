#include "streams/diamonds.h"

#include "streams/diamond_file.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/file_stamp.h"
#include "platform/folders.h"

#include <QDir>
#include <QStringList>

namespace corvane {

std::vector<DiamondRecord> Diamond{DiamondRecord{}};
std::vector<DiamondRecord> SecondDiamonds{DiamondRecord{}};

namespace {
uint64_t g_generation = 1;
// What the last LoadDiamonds made: the table (its generation, place and size), the diamond
// files' write count it read after, and the area file it read as it stood then.
struct AreaLoad {
    bool made = false;
    uint64_t generation = 0;
    uint64_t writes = 0;     // every diamond file's writes
    uint64_t areaWrites = 0; // the area file's own
    const DiamondRecord* data = nullptr;
    size_t size = 0;
    QString path;
    FileStamp stamp;
};
AreaLoad g_areaLoad;
// Diamonds of a second file added to the area's table (F12): they stand after the file's
// records, and are put after them again whenever the same area's file is read again, so a
// change of the file reaches the table without losing them.
struct Appended {
    QString path; // the area file they were added to
    std::vector<DiamondRecord> diamonds;
};
Appended g_appended;
} // namespace

namespace {
// Diamond read again from the area's file, when it is still the table the last load made, with
// the second files' diamonds added after it (AppendToDiamondTable); a table changed since in
// another way (one set by hand) is not the file's: it is left as it is, and followed no more.
void readAreaFileAgain()
{
    AreaLoad& l = g_areaLoad;
    if (l.generation != g_generation || l.data != Diamond.data() || l.size != Diamond.size()) {
        l.made = false;
        return;
    }
    LoadDiamonds();
    FindRefPorts();
}
} // namespace

void LookAtAreaDiamondFile()
{
    const AreaLoad& l = g_areaLoad;
    if (!l.made)
        return;
    // The area file changed by another program since it was read (the same area's file: a
    // window that names another area for a moment is not followed).
    const QString path = AreaDiamondFilePath();
    if (path == l.path && fileStampOf(path) != l.stamp) {
        readAreaFileAgain();
        return;
    }
    FollowAreaDiamondFile();
}

void FollowAreaDiamondFile()
{
    AreaLoad& l = g_areaLoad;
    if (!l.made || l.writes == diamondFilesWrittenGeneration())
        return;
    // Another diamond file written (a merge's output, a second file) is not the area's.
    l.writes = diamondFilesWrittenGeneration();
    if (l.areaWrites == diamondFileWrites(AreaDiamondFilePath()))
        return;
    readAreaFileAgain();
}

void LookAtStreamFiles()
{
    LookAtAreaDiamondFile();
    LookAtRefPortsFile();
}

void AppendToDiamondTable(const DiamondRecord& d)
{
    AreaLoad& l = g_areaLoad;
    const bool wasTheLoad = l.made && l.generation == g_generation && l.data == Diamond.data() && l.size == Diamond.size();
    DiamondRecord added = d;
    added.RecordNo = 0; // not a record of the area's file
    Diamond.push_back(added);
    DiamondTableChanged();
    if (!wasTheLoad)
        return; // a table set another way: not the file's, not followed
    if (g_appended.path != l.path)
        g_appended = {l.path, {}};
    g_appended.diamonds.push_back(added);
    // Still the file's records and the diamonds added after them: followed as the load was.
    l.generation = g_generation;
    l.data = Diamond.data();
    l.size = Diamond.size();
}

void ForgetAddedDiamonds()
{
    g_appended = {};
}

void DiamondTableChanged()
{
    ++g_generation;
}

uint64_t diamondTableGeneration()
{
    return g_generation;
}

QString AreaDiamondFilePath()
{
    return diamondFilePath(appFolder(), Config.TidalAreaName);
}

void LoadDiamonds()
{
    const uint64_t writes = diamondFilesWrittenGeneration();
    const QString path = AreaDiamondFilePath();
    const uint64_t areaWrites = diamondFileWrites(path);
    const FileStamp stamp = fileStampOf(path);
    DiamondTableLoad load = loadDiamondTable(path);
    Diamond = std::move(load.diamonds);
    if (g_appended.path == path)
        Diamond.insert(Diamond.end(), g_appended.diamonds.begin(), g_appended.diamonds.end());
    else
        g_appended = {};
    DiamondTableChanged();
    g_areaLoad = AreaLoad{true, g_generation, writes, areaWrites, Diamond.data(), Diamond.size(), path, stamp};
    // What is wrong with the file is said once for the file as it stands: read again unchanged
    // (the area chosen again, a look-up that follows it) it is not said again.
    static struct {
        QString path;
        FileStamp stamp;
        QString text;
    } said;
    const auto say = [&](const QString& text, const QString& title = QString()) {
        if (said.path == path && said.stamp == stamp && said.text == text)
            return;
        said = {path, stamp, text};
        if (title.isEmpty())
            ShowMessage(text);
        else
            ShowMessage(text, title);
    };
    if (!load.ok) {
        say(QStringLiteral("LoadDiamondsError ") + load.error);
        return;
    }
    if (load.missing) {
        say(QStringLiteral("LoadDiamondsError The tidal diamond file %1 does not exist: this sea area "
                           "has no tidal streams.")
                .arg(QDir::toNativeSeparators(printableText(load.problems.file, 200))));
        return;
    }
    QString equalRanges;
    if (!load.equalRangeLabels.empty()) {
        QStringList labels;
        for (const QString& l : load.equalRangeLabels)
            labels << l;
        equalRanges = QStringLiteral("Tidal diamonds with equal spring and neap ranges: ") + labels.join(QStringLiteral("; "))
                    + QStringLiteral("\r\nTheir streams use the spring rates.");
    }
    // One message for the file: its problems first, then the diamonds with equal ranges.
    if (!load.problems.empty()) {
        QString text = load.problems.text(QStringLiteral("LoadDiamonds"));
        if (!equalRanges.isEmpty())
            text += QStringLiteral("\r\n") + equalRanges;
        say(text);
    } else if (!equalRanges.isEmpty()) {
        say(equalRanges, QStringLiteral("Corvane"));
    }
}

bool loadSecondDiamonds(const QString& path, QString* error, LoadProblems* problems)
{
    SecondDiamonds.assign(1, DiamondRecord{});
    DiamondTableLoad load = loadAllDiamondRecords(path);
    if (!load.ok) {
        if (error)
            *error = load.error;
        return false;
    }
    SecondDiamonds = std::move(load.diamonds);
    if (problems)
        *problems = std::move(load.problems);
    return true;
}

bool LoadSlDiamonds(const QString& fileName)
{
    QString error;
    LoadProblems problems;
    if (!loadSecondDiamonds(resolveInside(joinPath(appFolder(), QStringLiteral("TS")), fileName.trimmed()), &error, &problems)) {
        ShowMessage(QStringLiteral("LoadSlDiamondsError ") + error);
        return false;
    }
    if (!problems.empty())
        ShowMessage(problems.text(QStringLiteral("LoadSlDiamonds")));
    return true;
}

void FindRefPorts()
{
    std::vector<int16_t> found;
    if (findRefPortNumbers(AreaDiamondFilePath(), found))
        RefPortNumbers = std::move(found);
}

} // namespace corvane
