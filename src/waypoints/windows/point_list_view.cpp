#include "waypoints/windows/point_list_view.h"

#include "foundation/position_text.h"
#include "waypoints/point_list.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QLineEdit>
#include <QListWidget>

namespace corvane {

void showPointInBoxes(const GpxPoint& p, const PointBoxes& boxes)
{
    boxes.lat->setText(FormatLatitude(p.Lat));
    boxes.lon->setText(FormatLongitude(p.Lon));
    boxes.name->setText(fieldText(p.Name));
    boxes.desc->setText(fieldText(p.Desc));
    boxes.sym->setText(fieldText(p.Sym));
}

QString listBoxText(const QListWidget* list)
{
    QString text;
    for (int i = 0; i < list->count(); ++i)
        text += list->item(i)->text() + QStringLiteral("\r\n");
    return text;
}

void printPoints(const PointList& points) { waypointsDialogs().print(printedPointLines(points)); }

std::vector<size_t> fillPointListBox(QListWidget* list, const PointList& points, bool tabAfterName,
                                     const std::function<bool(const GpxPoint&)>& shown)
{
    list->clear();
    std::vector<size_t> rows;
    QStringList lines;
    for (size_t i = 0; i < points.size(); ++i)
        if (!shown || shown(points[i])) {
            lines << pointListLine(points[i], tabAfterName);
            rows.push_back(i);
        }
    list->addItems(lines);
    return rows;
}

} // namespace corvane
