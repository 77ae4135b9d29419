#include "chart/dialogs/chart_lists.h"

#include "chart/chart_files.h"
#include "foundation/config.h"
#include "platform/folders.h"

#include <QListWidget>

namespace corvane {

void fillSeaAreaList(QListWidget* list)
{
    for (const QString& area : listSeaAreas(appFolder()))
        list->addItem(area);
    const QString current = Config.PortfolioName.trimmed();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == current)
            list->setCurrentRow(i);
}

void selectListRow(QListWidget* list, int row, const std::function<void(int)>& chosen)
{
    if (list->currentRow() == row)
        chosen(row);
    else
        list->setCurrentRow(row);
}

} // namespace corvane
