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

bool loadSecondDiamonds(const QString& path, QString* error)
{
    SecondDiamonds.assign(1, DiamondRecord{});
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("Bad file name or number");
        return false;
    }
    DiamondTableLoad load = loadAllDiamondRecords(path);
    if (!load.ok) {
        if (error)
            *error = load.error;
        return false;
    }
    SecondDiamonds = std::move(load.diamonds);
    return true;
}

bool LoadSlDiamonds(const QString& fileName)
{
    QString error;
    if (!loadSecondDiamonds(resolveInside(joinPath(appFolder(), QStringLiteral("TS")), fileName.trimmed()), &error)) {
        ShowMessage(QStringLiteral("LoadSlDiamondsError ") + error);
        return false;
    }
    return true;
}

void FindRefPorts()
{
    std::vector<int16_t> found;
    if (findRefPortNumbers(AreaDiamondFilePath(), found))
        RefPortNumbers = std::move(found);
}

} // namespace corvane
