#pragma once
// What the point windows (the waypoint editor, the copy window) share on screen: a point shown
// in the five detail boxes, a list box's lines as Ctrl+C copies them, a list sent to the printer,
// and a list box filled with the lines of the points it shows.

#include "foundation/windows/text_room.h"
#include "waypoints/gpx_point.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace corvane {

class StoredBoxes;

struct PointBoxes {
    QLineEdit* lat = nullptr;
    QLineEdit* lon = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* desc = nullptr;
    QLineEdit* sym = nullptr;
};
// "50.30.00N", "001.15.00W" and the stored texts of name, description and symbol; with `stored`,
// each box remembers the point's value it shows, to give it back exactly while left unchanged.
void showPointInBoxes(const GpxPoint& p, const PointBoxes& boxes, StoredBoxes* stored = nullptr);
// The list the boxes describe changed under them (another file, its line gone): they no longer
// show a point of it and are emptied. With `stored`, boxes a person typed into (any box no
// longer as filled) are an entry of theirs and are kept as they stand.
void clearPointBoxes(const PointBoxes& boxes, StoredBoxes* stored = nullptr);

// Every line of the list box, each followed by CR LF.
QString listBoxText(const QListWidget* list);

// What a point window's copies, prints and exports do with a list that holds no point: they
// say so ("Nothing to copy", the one "There is nothing to print: ..." message, "Nothing to export") and leave the clipboard,
// the printer and every file as they were. Each such command asks here first: true when it has
// something to work on.
enum class PointCommand { Copy, Print, Export };
bool pointsToWorkOn(bool anyPoint, PointCommand command);
inline bool pointsToWorkOn(const PointList& points, PointCommand command) { return pointsToWorkOn(!points.empty(), command); }

// The printed lines of the points (printedPointLines) on the printer in use; none with no point.
void printPoints(const PointList& points);
// `text`, made from `points`, on the clipboard; with no point, nothing copied.
void copyPoints(const PointList& points, const QString& text);
// Ctrl+C in a list box: its lines on the clipboard (listBoxText); with no line, nothing copied.
void copyListLines(const QListWidget* list);

// The list box shows a line per point that `shown` accepts (all when empty); returns the element
// behind each line, so a line always acts on the point it shows.
std::vector<size_t> fillPointListBox(QListWidget* list, const PointList& points, bool tabAfterName,
                                     const std::function<bool(const GpxPoint&)>& shown = {});

// The point `was` (a chosen line's) in a list read again: the same point whole if the list holds
// it, else the first of its name; none when the file no longer holds a point of that name.
std::optional<size_t> samePointIn(const PointList& now, const GpxPoint& was);
// The line of `rows` (fillPointListBox's) that shows element `element`; -1 when none does.
int lineOf(const std::vector<size_t>& rows, size_t element);

// The chosen point of a list shown from a file, carried through a refresh of that file: taken
// from the list before the file is read again, chosen again by its point in the list read anew
// (samePointIn), and kept while the file is gone, so a file deleted and made again gives the
// choice back. A chosen point the file lost, or the file gone, is said in the window's note.
class FollowedPointChoice {
public:
    // One refresh of `list`, which shows `points` read from `path` line for line: `clear` empties
    // what the window shows when the file is gone; `read` reads the file into `points` and shows it.
    void refresh(const QString& path, QListWidget* list, const PointList& points, QLabel* note,
                 const std::function<void()>& clear, const std::function<void()>& read);

private:
    std::optional<GpxPoint> m_chosenWhenGone;
};

// Room for what the windows show, whatever the font (with fitPositionBox and fitListTo of
// foundation/windows/text_room.h): a text box takes a name of 20 characters, a list box a point
// line of a 20-character name and description with its position (a tab after the name as
// fillPointListBox puts it), without scrolling sideways. Call them once the box has its font.
void fitNameBox(QLineEdit* box);
void fitPointList(QListWidget* list, bool tabAfterName = false);

} // namespace corvane
