#include "chart/dialogs/chart_lists.h"

#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/folders.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/viewer/chart_imaging.h"
#include "platform/gui/folder_list.h"
#include "platform/number_text.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace corvane {

void fillSeaAreaList(QListWidget* list)
{
    // The areas are the portfolios of the Charts folder: the list follows the folder, an area
    // chosen kept by its name.
    followFolderList(list, list->window()->windowTitle(), chartsFolder(appFolder()), [] {
        QStringList areas;
        for (const QString& area : listSeaAreas(appFolder()))
            areas << area;
        return areas;
    }, nullptr);
    markCurrentLine(list, Config.PortfolioName.trimmed());
}

void selectListRow(QListWidget* list, int row, const std::function<void(int)>& chosen)
{
    if (list->currentRow() == row)
        chosen(row);
    else
        list->setCurrentRow(row);
}

void keepListRow(QListWidget* list, int row, bool& filling)
{
    const auto putBack = [list, row, &filling] {
        filling = true;
        list->setCurrentRow(row);
        if (row < 0)
            list->clearSelection();
        filling = false;
    };
    putBack();
    // The flag lives in the window that owns the list, so the later call goes with the list.
    QTimer::singleShot(0, list, putBack);
}

QString chartChoiceFault(const QString& chartPath)
{
    const QString path = chartPath.trimmed();
    const QString picture = chartFile(path, QStringLiteral(".l55"));
    QString why;
    if (ChartImaging::ReadPicture(picture, nullptr, &why).isNull())
        return QStringLiteral("The chart picture %1: %2.").arg(QDir::toNativeSeparators(picture), why);
    const QString calibration = chartFile(path, QStringLiteral(".cht"));
    // A missing file is said as the picture's is, not by the reader's own sentence.
    if (!QFileInfo(calibration).isFile())
        return QStringLiteral("The chart calibration %1: the file is missing.").arg(QDir::toNativeSeparators(calibration));
    if (!readUsableCalibration(path, &why))
        return QStringLiteral("The chart calibration %1: %2").arg(QDir::toNativeSeparators(calibration), why);
    return {};
}

QString chartChoiceRefusal(const QString& chartPath, const QString& fault)
{
    return QStringLiteral("The chart %1 cannot be shown.\n%2\n\nThe chart in use stays as it was. Choose another "
                          "chart.")
        .arg(QFileInfo(chartPath.trimmed()).fileName(), fault);
}

bool takeChosenChart(const QString& tidalArea, const QString& chartPath, std::optional<float> scaleFilter,
                     bool newHistory)
{
    if (const QString fault = chartChoiceFault(chartPath); !fault.isEmpty()) {
        ShowMessage(chartChoiceRefusal(chartPath, fault), ApplicationTitle(), MessageIcon::Exclamation);
        return false;
    }
    const ConfigRecord before = Config;
    const std::vector<QString> history = ChartHistory;
    Config.TidalAreaName = tidalArea;
    Config.ChartPath = chartPath;
    if (scaleFilter)
        Config.ChartScaleFilter = *scaleFilter;
    if (newHistory)
        ResetChartHistory();
    if (ReadChartSettings())
        return true;
    // Checked a moment ago; should the file have changed since, a chart without a usable
    // calibration would be drawn with the last chart's positions.
    Config.TidalAreaName = before.TidalAreaName;
    Config.ChartPath = before.ChartPath;
    Config.ChartScaleFilter = before.ChartScaleFilter;
    ChartHistory = history;
    return false;
}

QString storedNumberText(float v)
{
    const QString text = numtext::singleLocaleText(v);
    if (!std::isfinite(v) || !text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return text;
    // Nine significant digits are enough to give the same single-precision value back.
    QString plain = QString::number(static_cast<double>(v), 'f', std::max(0, 8 - int(std::floor(std::log10(std::fabs(v))))));
    if (plain.contains(QLatin1Char('.'))) {
        while (plain.endsWith(QLatin1Char('0')))
            plain.chop(1);
        if (plain.endsWith(QLatin1Char('.')))
            plain.chop(1);
    }
    // Shown in a box, which reads the person's decimal separator back.
    return numtext::typedNumberShownText(plain);
}

} // namespace corvane
