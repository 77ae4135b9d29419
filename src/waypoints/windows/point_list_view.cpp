#include "waypoints/windows/point_list_view.h"

#include "foundation/position_text.h"
#include "foundation/windows/stored_boxes.h"
#include "waypoints/point_list.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace corvane {

void showPointInBoxes(const GpxPoint& p, const PointBoxes& boxes, StoredBoxes* stored)
{
    StoredBoxes shownOnly;
    StoredBoxes& b = stored ? *stored : shownOnly;
    b.fill(boxes.lat, FormatLatitude(p.Lat), p.Lat);
    b.fill(boxes.lon, FormatLongitude(p.Lon), p.Lon);
    b.fillText(boxes.name, fieldText(p.Name), p.Name);
    b.fillText(boxes.desc, fieldText(p.Desc), p.Desc);
    b.fillText(boxes.sym, fieldText(p.Sym), p.Sym);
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

namespace {
// The width a line edit needs to show `sample` whole: its text, the text margins and the frame.
int lineEditWidthFor(const QLineEdit* box, const QString& sample)
{
    const QMargins m = box->textMargins();
    return box->fontMetrics().horizontalAdvance(sample) + m.left() + m.right() + 2 * 2 + 2 * 4 + 2;
}
} // namespace

void fitPositionBox(QLineEdit* box, bool latitude)
{
    // The widest digits of the form, with room for its hemisphere letter.
    box->setMinimumWidth(lineEditWidthFor(box, latitude ? QStringLiteral("00.00.00W") : QStringLiteral("000.00.00W")));
}

void fitNameBox(QLineEdit* box)
{
    box->setMinimumWidth(lineEditWidthFor(box, QStringLiteral("Dover Strait Buoy 20")));
}

void fitListTo(QListWidget* list, const QString& sample)
{
    // The line measured as the list lays out its own lines: its font, the item margins and the
    // tab stops a tab after the name jumps to.
    QStyleOptionViewItem line;
    line.initFrom(list);
    line.font = list->font();
    line.fontMetrics = QFontMetrics(line.font);
    line.features = QStyleOptionViewItem::HasDisplay;
    line.text = sample;
    line.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const int lineWidth = list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), list).width();
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(lineWidth + 2 * list->frameWidth() + scrollBar + 4);
}

void fitPointList(QListWidget* list, bool tabAfterName)
{
    fitListTo(list, QStringLiteral("Dover Strait Buoy 20") + (tabAfterName ? QStringLiteral("\t") : QString())
                        + QStringLiteral(": Solent east entrance (00.00.00N,000.00.00W)"));
}

} // namespace corvane
