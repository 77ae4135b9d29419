/*
 * Shows waypoints in detail boxes and list boxes, and prints or copies them. Printing and copying
 * ask pointsToWorkOn first, so an empty list ends in a message; what passes goes out through the
 * functions held by waypointsDialogs(). A refresh of a followed file notes the chosen point, has
 * the caller read the file, then finds the point again with samePointIn.
 */
#include "waypoints/windows/point_list_view.h"

#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/clipboard_copy.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/printer_choice.h"
#include "foundation/windows/stored_boxes.h"
#include "foundation/windows/text_room.h"
#include "waypoints/point_list.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <array>

namespace corvane {

void showPointInBoxes(const GpxPoint& p, const PointBoxes& boxes, StoredBoxes* stored)
{
    // Without a caller's record a local one takes the fills and is dropped on return, so nothing
    // is remembered.
    StoredBoxes shownOnly;
    StoredBoxes& b = stored ? *stored : shownOnly;
    b.fill(boxes.lat, FormatLatitude(p.Lat), p.Lat);
    b.fill(boxes.lon, FormatLongitude(p.Lon), p.Lon);
    b.fillText(boxes.name, fieldText(p.Name), p.Name);
    b.fillText(boxes.desc, fieldText(p.Desc), p.Desc);
    b.fillText(boxes.sym, fieldText(p.Sym), p.Sym);
}

void clearPointBoxes(const PointBoxes& boxes, StoredBoxes* stored)
{
    const std::array<QLineEdit*, 5> all{boxes.lat, boxes.lon, boxes.name, boxes.desc, boxes.sym};
    // One changed box keeps all five, so a partly typed entry stays whole. Null boxes are skipped
    // here and below.
    if (stored && std::any_of(all.begin(), all.end(), [stored](const QLineEdit* box) { return box && stored->changed(box); }))
        return;
    for (QLineEdit* box : all)
        if (box) {
            if (stored)
                stored->clear(box);
            else
                box->clear();
        }
}

QString listBoxText(const QListWidget* list)
{
    QString text;
    for (int i = 0; i < list->count(); ++i)
        text += list->item(i)->text() + QStringLiteral("\r\n");
    return text;
}

bool pointsToWorkOn(bool anyPoint, PointCommand command)
{
    if (anyPoint)
        return true;
    switch (command) {
    case PointCommand::Copy: sayNothingToCopy(); break;
    case PointCommand::Print:
        ShowMessage(printing::nothingToPrintMessage(QStringLiteral("the list holds no points")), ApplicationTitle());
        break;
    case PointCommand::Export: ShowMessage(QStringLiteral("Nothing to export"), ApplicationTitle()); break;
    }
    return false;
}

void printPoints(const PointList& points)
{
    if (pointsToWorkOn(points, PointCommand::Print))
        waypointsDialogs().print(printedPointLines(points));
}

void copyPoints(const PointList& points, const QString& text)
{
    if (pointsToWorkOn(points, PointCommand::Copy))
        copyToClipboard(nullptr, text, waypointsDialogs().clipboard);
}

void copyListLines(const QListWidget* list)
{
    if (pointsToWorkOn(list->count() > 0, PointCommand::Copy))
        copyToClipboard(list->window(), listBoxText(list), waypointsDialogs().clipboard);
}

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

void fitNameBox(QLineEdit* box)
{
    fitBoxTo(box, QStringLiteral("Dover Strait Buoy 20"));
}

void fitPointList(QListWidget* list, bool tabAfterName)
{
    fitListTo(list, QStringLiteral("Dover Strait Buoy 20") + (tabAfterName ? QStringLiteral("\t") : QString())
                        + QStringLiteral(": Solent east entrance (00.00.00N,000.00.00W)"));
}

void FollowedPointChoice::refresh(const QString& path, QListWidget* list, const PointList& points, QLabel* note,
                                  const std::function<void()>& clear, const std::function<void()>& read)
{
    if (path.isEmpty())
        return;
    const int row = list->currentRow();
    // The row serves as an index into `points`, so the list must show them all in order; row -1
    // means no choice. The point is copied because read() may replace the list's contents.
    std::optional<GpxPoint> chosen =
        row >= 0 && row < static_cast<int>(points.size()) ? std::optional(points[size_t(row)]) : std::nullopt;
    // With no row to go by, as after the file vanished, the point kept by an earlier refresh is
    // used.
    if (!chosen)
        chosen = m_chosenWhenGone;
    m_chosenWhenGone.reset();
    if (!QFileInfo::exists(path)) {
        clear();
        m_chosenWhenGone = chosen;
        sayFollowNote(note, fileGoneText(path));
        return;
    }
    // `points` refers to the list that read() refills, so a copy is needed to tell whether
    // anything changed.
    const PointList before = points;
    read();
    if (points == before) {
        list->setCurrentRow(row);
        return;
    }
    const std::optional<size_t> same = chosen ? samePointIn(points, *chosen) : std::nullopt;
    list->setCurrentRow(same ? static_cast<int>(*same) : -1);
    sayFollowNote(note, chosen && !same ? chosenItemGoneText(chosen->Name, path) : QString());
}

std::optional<size_t> samePointIn(const PointList& now, const GpxPoint& was)
{
    // Equality is tried on the whole list before names: of two points named Buoy, the second is
    // found as itself. If its position has changed in the file, the first Buoy is taken.
    for (size_t k = 0; k < now.size(); ++k)
        if (now[k] == was)
            return k;
    for (size_t k = 0; k < now.size(); ++k)
        if (now[k].Name == was.Name)
            return k;
    return std::nullopt;
}

int lineOf(const std::vector<size_t>& rows, size_t element)
{
    for (size_t line = 0; line < rows.size(); ++line)
        if (rows[line] == element)
            return static_cast<int>(line);
    return -1;
}

} // namespace corvane
