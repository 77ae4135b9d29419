#include "streams/diamonds.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/folders.h"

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
    DiamondTableLoad load = loadDiamondTable(AreaDiamondFilePath(), true);
    Diamond = std::move(load.diamonds);
    DiamondTableChanged();
    if (!load.ok) {
        ShowMessage(QStringLiteral("LoadDiamondsError ") + load.error);
        return;
    }
    if (!load.equalRangeLabels.empty()) {
        QStringList labels;
        for (const QString& l : load.equalRangeLabels)
            labels << l;
        ShowMessage(QStringLiteral("Tidal diamonds with equal spring and neap ranges: ") + labels.join(QStringLiteral("; "))
                        + QStringLiteral("\r\nTheir streams use the spring rates."),
                    QStringLiteral("Corvane"));
    }
}

bool LoadSlDiamonds(const QString& fileName)
{
    SecondDiamonds.assign(1, DiamondRecord{});
    const QString path = resolveInside(joinPath(appFolder(), QStringLiteral("TS")), fileName.trimmed());
    if (path.isEmpty()) {
        ShowMessage(QStringLiteral("LoadSlDiamondsError ") + QStringLiteral("Bad file name or number"));
        return false;
    }
    DiamondTableLoad load = loadAllDiamondRecords(path);
    if (!load.ok) {
        ShowMessage(QStringLiteral("LoadSlDiamondsError ") + load.error);
        return false;
    }
    SecondDiamonds = std::move(load.diamonds);
    return true;
}

void FindRefPorts()
{
    std::vector<int16_t> found;
    if (findRefPortNumbers(AreaDiamondFilePath(), found))
        RefPortNumbers = std::move(found);
}

} // namespace corvane
