#include "streams/diamonds.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/folders.h"

#include <QDir>
#include <QStringList>

namespace corvane {

std::vector<DiamondRecord> Diamond{DiamondRecord{}};
std::vector<DiamondRecord> SecondDiamonds{DiamondRecord{}};

namespace {
uint64_t g_generation = 1;
} // namespace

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
    DiamondTableLoad load = loadDiamondTable(AreaDiamondFilePath());
    Diamond = std::move(load.diamonds);
    DiamondTableChanged();
    if (!load.ok) {
        ShowMessage(QStringLiteral("LoadDiamondsError ") + load.error);
        return;
    }
    if (load.missing) {
        ShowMessage(QStringLiteral("LoadDiamondsError The tidal diamond file %1 does not exist: this sea area "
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
        ShowMessage(text);
    } else if (!equalRanges.isEmpty()) {
        ShowMessage(equalRanges, QStringLiteral("Corvane"));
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
