/*
 * Edits a working copy of a route beside a list of waypoints and hands the copy to the route
 * service when OK is clicked. The constructor copies the current route into EditorRoutePoints;
 * adding, changing, removing, opening and importing alter that vector and then refill the list
 * from it, so a list row is also an index into the vector. EditorWaypoints and List1 are paired in
 * the same way. m_opened holds the route as last loaded or saved, and a difference from it is what
 * counts as unsaved work when the window closes, the route is replaced or its file changes on the
 * disk. Waypoint and route files are followed, and a change is merged in or only reported,
 * depending on such work.
 */
#include "routes/windows/frm_route_edit.h"

#include "platform/file_writes.h"
#include "platform/gui/name_label.h"
#include "foundation/windows/clipboard_copy.h"
#include "foundation/ask_overwrite.h"
#include "foundation/messages.h"
#include "foundation/windows/close_guard.h"
#include "foundation/position_text.h"
#include "foundation/windows/text_room.h"
#include "platform/number_text.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/point_list.h"
#include "waypoints/point_text.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/point_list_view.h"
#include "waypoints/windows/position_key_filter.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {
const QString kGpxFilter = QStringLiteral("GPX file (*.gpx)");
const QString kTextFilter = QStringLiteral("Text file (*.txt)");
const QString kNothingSelected = QStringLiteral("Nothing selected in the list of route waypoints");
const QString kBadPoint = QStringLiteral("Error in Waypoint name, latitude or longitude");
} // namespace

FrmRouteEdit::FrmRouteEdit(RouteService& route, const QString& waypointFolder, const QString& waypointFile,
                           QWidget* parent, const QString& routeFolder)
    : QDialog(parent), m_route(route), m_waypointFolder(waypointFolder),
      m_routeFolder(routeFolder.isEmpty() ? routesFolderIn(documentsFolder()) : routeFolder)
{
    setWindowTitle(QStringLiteral("Edit Current Route or Open a Route to Edit"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    mnuOpenRoute = file->addAction(QStringLiteral("Open Route"), this, &FrmRouteEdit::openRoute);
    // The waypoint list is the current waypoint file's; this entry changes nothing.
    mnuOpenWayPoint = file->addAction(QStringLiteral("Open Different Waypoint File"));
    mnuRouteDelete = file->addAction(QStringLiteral("Delete a Route"), this, &FrmRouteEdit::deleteRouteFile);
    file->addSeparator();
    mnuSaveRoute = file->addAction(QStringLiteral("Save Route"), this, &FrmRouteEdit::saveRoute);
    mnuSaveAs = file->addAction(QStringLiteral("Save as "), this, &FrmRouteEdit::saveWaypointsAsRoute);
    file->addSeparator();
    mnuImportText = file->addAction(QStringLiteral("Import from Text"), this, &FrmRouteEdit::importText);
    mnuExportCoordinates = file->addAction(QStringLiteral("Export to Text (Coordinates)"), this, [this] { exportText(false); });
    mnuExportDecimal = file->addAction(QStringLiteral("Export to Text (Decimal)"), this, [this] { exportText(true); });
    file->addSeparator();
    mnuPrint = file->addAction(QStringLiteral("Print"), this, &FrmRouteEdit::printWaypoints);
    file->addSeparator();
    mnuExit = file->addAction(QStringLiteral("Exit"), this, &QDialog::reject);
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    mnuEditSelected = edit->addAction(QStringLiteral("Edit Selected"), this, &FrmRouteEdit::addWaypoint);
    mnuDelete = edit->addAction(QStringLiteral("Delete Selected"), this, &FrmRouteEdit::deleteSelectedWaypoint);
    mnuCopy = edit->addAction(QStringLiteral("Copy Selected"), this, &FrmRouteEdit::copySelectedWaypoint);
    mnuCopyAll = edit->addAction(QStringLiteral("Copy All"), this, &FrmRouteEdit::copyAllWaypoints);
    mnuSortByName = edit->addAction(QStringLiteral("Sort by Name"), this, [this] {
        SortPointsByName(EditorWaypoints);
        fillWaypoints();
    });

    auto* waypointFrame = new QGroupBox(QStringLiteral("Selected Waypoint List"), this);
    List1 = new QListWidget(waypointFrame);
    useFixedPitch(List1);
    fitPointList(List1);
    cmdArrange = new QPushButton(QStringLiteral("Sort"), waypointFrame);
    cmdArrange->setToolTip(QStringLiteral("Sort Ascending"));
    optByWayName = new QRadioButton(QStringLiteral("Arrange by Name"), waypointFrame);
    optByWayName->setChecked(true);
    optByWayDescription = new QRadioButton(QStringLiteral("By Description"), waypointFrame);
    lblFileName = new NameLabel(waypointFrame);
    txtSearch = new QLineEdit(waypointFrame);
    txtSearch->setToolTip(QStringLiteral("search text"));
    cmdSearch = new QPushButton(QStringLiteral("Search Again"), waypointFrame);
    auto* wl = new QGridLayout(waypointFrame);
    wl->addWidget(lblFileName, 0, 0, 1, 3);
    wl->addWidget(new QLabel(QStringLiteral("Type in search letters eg wes for Western"), waypointFrame), 1, 0, 1, 3);
    wl->addWidget(txtSearch, 2, 0, 1, 2);
    wl->addWidget(cmdSearch, 2, 2);
    wl->addWidget(cmdArrange, 3, 0);
    wl->addWidget(optByWayName, 3, 1);
    wl->addWidget(optByWayDescription, 3, 2);
    wl->addWidget(List1, 4, 0, 1, 3);
    lblFollowNote = makeFollowNote(this);

    auto* addFrame = new QGroupBox(this);
    cmdAdd = new QPushButton(QStringLiteral(">"), addFrame);
    cmdAdd->setToolTip(QStringLiteral("Add to Route"));
    // Radio buttons with the same parent exclude one another, so these two, the sort choices and
    // the four choices of the route point box work as separate groups because each has its own
    // frame.
    optAddAfter = new QRadioButton(QStringLiteral("Add waypoint after selected point"), addFrame);
    optAddAfter->setChecked(true);
    optAddBefore = new QRadioButton(QStringLiteral("Add waypoint before selected point"), addFrame);
    auto* al = new QVBoxLayout(addFrame);
    al->addWidget(cmdAdd);
    al->addWidget(optAddAfter);
    al->addWidget(optAddBefore);
    al->addStretch();

    auto* routeFrame = new QGroupBox(QStringLiteral("Route contents"), this);
    lstRoutePoints = new QListWidget(routeFrame);
    useFixedPitch(lstRoutePoints);
    fitListTo(lstRoutePoints, QStringLiteral("Dover Strait Buoy 20:  (00.00.00N,000.00.00W)"));
    cmdRemove = new QPushButton(QStringLiteral("Remove Selected"), routeFrame);
    auto* rl = new QVBoxLayout(routeFrame);
    rl->addWidget(lstRoutePoints, 1);
    rl->addWidget(cmdRemove, 0, Qt::AlignRight);

    auto* editFrame = new QGroupBox(QStringLiteral("Route point"), this);
    txtLat = new QLineEdit(editFrame);
    // The limits also cut text set by code. The sample line above has a latitude of 9 characters
    // (00.00.00N) and a longitude of 10 (000.00.00W), so each box has room for one more.
    txtLat->setMaxLength(10);
    txtLong = new QLineEdit(editFrame);
    txtLong->setMaxLength(11);
    new PositionKeyFilter(txtLat, PositionKeyFilter::Latitude);
    new PositionKeyFilter(txtLong, PositionKeyFilter::Longitude);
    fitPositionBox(txtLat, true);
    fitPositionBox(txtLong, false);
    txtWayName = new QLineEdit(editFrame);
    fitNameBox(txtWayName);
    txtSpeed = new QLineEdit(editFrame);
    txtSpeed->setMaxLength(5);
    txtSpeed->setToolTip(QStringLiteral("Boat speed on the leg from this point (knots); empty for the default speed"));
    optChangeSelected = new QRadioButton(QStringLiteral("Change selected route point"), editFrame);
    optChangeSelected->setChecked(true);
    optInsertBefore = new QRadioButton(QStringLiteral("Insert as new route point before selected"), editFrame);
    optInsertAfter = new QRadioButton(QStringLiteral("Insert as new route point after selected"), editFrame);
    optAppend = new QRadioButton(QStringLiteral("Add as a new route point to end of list"), editFrame);
    cmdChange = new QPushButton(QStringLiteral("Change"), editFrame);
    // Each box with an "X" button that empties it.
    const auto withClear = [editFrame](QLineEdit* box, QPushButton*& clear) {
        // clear is a reference to the member pointer, so the helper makes the button and stores it
        // in the window in one step. The row it returns has no parent until addLayout takes it.
        clear = new QPushButton(QStringLiteral("X"), editFrame);
        clear->setToolTip(QStringLiteral("Clear"));
        connect(clear, &QPushButton::clicked, box, &QLineEdit::clear);
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(clear);
        return row;
    };
    auto* el = new QGridLayout(editFrame);
    el->addWidget(new QLabel(QStringLiteral("Latitude"), editFrame), 0, 0);
    el->addLayout(withClear(txtLat, cmdClearLat), 0, 1);
    el->addWidget(new QLabel(QStringLiteral("Longitude"), editFrame), 0, 2);
    el->addLayout(withClear(txtLong, cmdClearLon), 0, 3);
    el->addWidget(new QLabel(QStringLiteral("Name"), editFrame), 1, 0);
    el->addLayout(withClear(txtWayName, cmdClearName), 1, 1);
    el->addWidget(new QLabel(QStringLiteral("Speed (knots)"), editFrame), 1, 2);
    el->addWidget(txtSpeed, 1, 3);
    el->addWidget(optChangeSelected, 2, 0, 1, 2);
    el->addWidget(optInsertBefore, 3, 0, 1, 2);
    el->addWidget(optInsertAfter, 4, 0, 1, 2);
    el->addWidget(optAppend, 5, 0, 1, 2);
    el->addWidget(cmdChange, 5, 3);

    const auto toolButton = [this](const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setToolTip(tip);
        return b;
    };
    cmdOpen = toolButton(QStringLiteral("Open"), QStringLiteral("Open a route for editing"));
    cmdSave = toolButton(QStringLiteral("Save"), QStringLiteral("Save current file"));
    cmdCopy = toolButton(QStringLiteral("Copy"), QStringLiteral("Copy new waypoints as text"));
    cmdPrint = toolButton(QStringLiteral("Print"), QStringLiteral("Print destination file"));
    Command1 = toolButton(QStringLiteral("View"), QStringLiteral("View a File as text"));
    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {cmdOpen, cmdSave, cmdCopy, cmdPrint, Command1})
        tools->addWidget(b);
    tools->addStretch();

    cmdCancel = new QPushButton(QStringLiteral("Exit"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);

    auto* right = new QVBoxLayout;
    right->addWidget(routeFrame, 1);
    right->addWidget(editFrame);
    auto* middle = new QHBoxLayout;
    middle->addWidget(waypointFrame, 2);
    middle->addWidget(addFrame);
    middle->addLayout(right, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdOK);
    auto* column = new QVBoxLayout(this);
    // A dialog has no menu bar area of its own; the layout gives the bar its place above the other
    // rows.
    column->setMenuBar(bar);
    column->addLayout(tools);
    column->addLayout(middle, 1);
    column->addWidget(lblFollowNote);
    column->addLayout(bottom);
    resize(1000, 560);
    placeWindow(this, WindowPlacement::overOwner());

    // Enter in a box or list presses no button: OK replaces the route and only a click does that.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // The window sees the list's keys before the list does; eventFilter handles Copy and Return
    // there.
    List1->installEventFilter(this);

    connect(cmdArrange, &QPushButton::clicked, this, &FrmRouteEdit::arrange);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmRouteEdit::addWaypoint);
    connect(List1, &QListWidget::itemDoubleClicked, this, &FrmRouteEdit::addWaypoint);
    // Runs also makes a row chosen by code fill the boxes, so fillRoute with a row is enough to
    // show that point. Code that must leave the boxes alone has to block the list's signals first,
    // as removeSelected and routeFileChanged do.
    onLineChosen(lstRoutePoints, this, [this](int) { showSelectedPoint(); }, LineChosenByCode::Runs);
    connect(cmdChange, &QPushButton::clicked, this, &FrmRouteEdit::change);
    connect(cmdRemove, &QPushButton::clicked, this, &FrmRouteEdit::removeSelected);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, &FrmRouteEdit::ok);
    setWindowKeys(this, cmdOK, cmdCancel);
    // Return in the route point's boxes changes the point (as "Change"), in the waypoint search
    // adds the waypoint found (as ">"): neither applies the route, which OK alone does.
    setAreaAction(cmdChange->parentWidget(), cmdChange);
    setAreaAction(List1->parentWidget(), cmdAdd);
    connect(cmdOpen, &QPushButton::clicked, this, &FrmRouteEdit::openRoute);
    connect(cmdSave, &QPushButton::clicked, this, &FrmRouteEdit::saveWaypointsAsRoute);
    connect(cmdCopy, &QPushButton::clicked, this, &FrmRouteEdit::copyRoutePoints);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmRouteEdit::printRoutePoints);
    connect(Command1, &QPushButton::clicked, this, &FrmRouteEdit::viewGpxFile);
    // textEdited comes from typing alone, not from text set by code.
    connect(txtSearch, &QLineEdit::textEdited, this, &FrmRouteEdit::searchTyped);
    connect(cmdSearch, &QPushButton::clicked, this, &FrmRouteEdit::searchAgain);

    // A copy of the route: nothing of the current route changes until "OK".
    EditorRoutePoints = editorRouteFrom(m_route);
    // The starting point for telling whether there is unsaved work. The comparison is by value, so
    // an edit changed back by hand counts as no edit.
    m_opened = EditorRoutePoints;
    fillRoute();
    m_guard = new CloseGuard(this, {[this] { return EditorRoutePoints != m_opened; },
                                    QStringLiteral("The edited route has not been made the current route.\n"
                                                   "Close the editor and lose the changes?"),
                                    CloseGuard::Kind::DiscardOrStay, {}});

    // A blank file name becomes an empty one. The waypoints are read only when a path results; the
    // window then opens with whatever EditorWaypoints holds and can still edit the route.
    const QString name = waypointFile.trimmed().isEmpty() ? QString() : gpxFileName(waypointFile.trimmed());
    m_waypointPath = resolveInside(m_waypointFolder, name);
    if (!m_waypointPath.isEmpty()) {
        readWaypoints();
        lblFileName->setText(name);
    }
    fillWaypoints();
    m_follower = new FileFollower(this, QStringLiteral("Edit Route"), [this](const QStringList& changed) { filesChanged(changed); });
    followFiles();
}

// Replaces EditorWaypoints with the named points of the waypoint file, in the order last chosen.
// The list on the screen is not touched: the caller follows with fillWaypoints, and
// waypointsChanged first compares the result with the former points.
void FrmRouteEdit::readWaypoints()
{
    const GpxReadResult r = readGpxFile(m_waypointPath, waypointWindowReadOptions());
    EditorWaypoints = namedPoints(r.points);
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    // The file has its own order, so without this a reread would undo the sort made with arrange.
    if (m_sortedBy == SortedBy::Name)
        SortPointsByName(EditorWaypoints);
    else if (m_sortedBy == SortedBy::Description)
        SortPointsByDescription(EditorWaypoints);
}

// Both paths are handed over together, so this has to be called again whenever one of them
// changes, as openRoute and saveRoute do after setting m_routePath.
void FrmRouteEdit::followFiles() { m_follower->follow({m_waypointPath, m_routePath}); }

// Handles one report that may name the waypoint file, the route file or both. Each handler returns
// a note or an empty text; the notes that say something are joined line by line, and when there
// are none the former note is cleared.
void FrmRouteEdit::filesChanged(const QStringList& changed)
{
    // Both sides pass through followedPath so they are compared in the same form. An empty path,
    // such as that of a route never opened from a file, matches nothing.
    auto among = [&](const QString& path) {
        return !path.isEmpty() && std::any_of(changed.begin(), changed.end(), [&](const QString& c) {
            return followedPath(c) == followedPath(path);
        });
    };
    QStringList notes;
    if (among(m_waypointPath))
        notes << waypointsChanged();
    if (among(m_routePath))
        notes << routeFileChanged();
    notes.removeAll(QString());
    sayFollowNote(lblFollowNote, notes.join(QLatin1Char('\n')));
}

// Brings the waypoint list in line with its file while keeping the person's chosen line, and
// returns the note to show. The chosen point is remembered as a copy, since its row can mean
// another point once the file has been read again.
QString FrmRouteEdit::waypointsChanged()
{
    // Lines deleted here and not in the file stay as the person left them.
    if (m_waypointsEdited)
        return fileChangedUnderChangesText(m_waypointPath);
    // A line is chosen when the person picked it; the list marks its first line as it takes the
    // focus, and that mark is no choice.
    const int row = List1->currentItem() && List1->currentItem()->isSelected() ? List1->currentRow() : -1;
    std::optional<GpxPoint> chosen = row >= 0 && row < int(EditorWaypoints.size())
                                         ? std::optional(EditorWaypoints[size_t(row)]) : std::nullopt;
    // Nothing is chosen in a list emptied because its file went, so the point remembered then is
    // taken up. For example, with a buoy chosen the file disappears and the buoy goes into
    // m_waypointGone; when the file returns, the buoy is looked up in the new list and selected.
    if (!chosen)
        chosen = m_waypointGone;
    // Forgotten here and set again below only if the file is still absent, so an old choice cannot
    // come back at a later change.
    m_waypointGone.reset();
    if (!QFileInfo::exists(m_waypointPath)) {
        EditorWaypoints.clear();
        fillWaypoints();
        m_waypointGone = chosen;
        return fileGoneText(m_waypointPath);
    }
    const PointList before = EditorWaypoints;
    readWaypoints();
    // Same points in the same order: the list is left as it is, with its selection.
    if (EditorWaypoints == before)
        return {};
    const QSignalBlocker block(List1);
    fillWaypoints();
    const std::optional<size_t> same = chosen ? samePointIn(EditorWaypoints, *chosen) : std::nullopt;
    // Row -1 leaves no line current when the chosen point is not in the file any more, or none was
    // chosen.
    List1->setCurrentRow(same ? int(*same) : -1);
    // With the focus on the list the first line becomes current without being selected, so the
    // arrow keys have a place to start and the isSelected test above does not take it for a choice
    // at the next change.
    if (!same && List1->hasFocus() && List1->count() > 0)
        List1->selectionModel()->setCurrentIndex(List1->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    return chosen && !same ? chosenItemGoneText(chosen->Name, m_waypointPath) : QString();
}

// Reads the opened route file again when another program changed it and returns the note to show.
// Unsaved edits win over the file, and so does the route held here when the file is gone;
// otherwise the file's points replace it and the selected point is looked up among them.
QString FrmRouteEdit::routeFileChanged()
{
    // A route edited and not yet saved or applied is the person's work: it stays.
    if (EditorRoutePoints != m_opened)
        return fileChangedUnderChangesText(m_routePath);
    if (!QFileInfo::exists(m_routePath))
        return fileGoneText(m_routePath); // the route stays here, to be saved again
    const int row = lstRoutePoints->currentRow();
    // Copied before readRoute replaces the vector, which would leave a reference dangling.
    const std::optional<GpxPoint> chosen = row >= 0 && row < int(EditorRoutePoints.size())
                                               ? std::optional(EditorRoutePoints[size_t(row)].point) : std::nullopt;
    const EditorRoute before = EditorRoutePoints;
    // This also moves m_opened, so the route as reread counts as unedited.
    readRoute(m_routePath);
    if (EditorRoutePoints == before)
        return {};
    PointList now;
    for (const EditorRoutePoint& p : EditorRoutePoints)
        now.push_back(p.point);
    const std::optional<size_t> same = chosen ? samePointIn(now, *chosen) : std::nullopt;
    // The boxes are read before the list is refilled, to compare what they hold with what
    // showSelectedPoint last put there.
    QStringList boxes;
    for (const QLineEdit* box : pointBoxes())
        boxes << box->text();
    {
        // Boxes the person typed into keep what they typed; boxes showing the chosen point show
        // it as the file has it now.
        const bool typed = boxes != m_shownPoint;
        // Both the list and its selection model are silenced, so that refilling and selecting
        // cannot run showSelectedPoint and overwrite typed text. The boxes are then dealt with
        // explicitly below.
        const QSignalBlocker block(lstRoutePoints);
        const QSignalBlocker blockChoice(lstRoutePoints->selectionModel());
        fillRoute(same ? int(*same) : -1);
        // Three outcomes: typed text stays whatever happened to the point; untouched boxes are
        // filled again when the point was found; untouched boxes are emptied when it was not. If
        // the speed box showed 5 and now holds 6, typed is true and the 6 stays.
        if (same && !typed)
            showSelectedPoint();
        else if (!typed)
            routeReplaced();
    }
    return chosen && !same ? chosenItemGoneText(chosen->Name, m_routePath) : QString();
}

// Loads a route file into EditorRoutePoints, replacing what was there with the points the reader
// returned, even when it also returned a message. Callers must settle the question of unsaved
// edits beforehand and refill the list afterwards.
void FrmRouteEdit::readRoute(const QString& path)
{
    const GpxReadResult r = readRouteFile(path);
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    EditorRoutePoints = editorRouteFrom(r.points);
    m_opened = EditorRoutePoints; // kept in its file
}

void FrmRouteEdit::fillWaypoints()
{
    List1->clear();
    for (const GpxPoint& p : EditorWaypoints)
        List1->addItem(waypointEditorLine(p));
}

// Rebuilds the list so that row i is again EditorRoutePoints[i]; every change to the vector has to
// be followed by this. A select outside the list, such as -1, chooses no row. Unless signals are
// blocked, a valid one also fills the boxes through showSelectedPoint.
void FrmRouteEdit::fillRoute(int select)
{
    lstRoutePoints->clear();
    for (const EditorRoutePoint& p : EditorRoutePoints)
        lstRoutePoints->addItem(routeEditorLine(p.point));
    if (select >= 0 && select < lstRoutePoints->count())
        lstRoutePoints->setCurrentRow(select);
}

void FrmRouteEdit::showSelectedPoint()
{
    const int i = lstRoutePoints->currentRow();
    // Clearing or refilling the list can report a change with no current row; the boxes then keep
    // their text.
    if (i < 0 || i >= int(EditorRoutePoints.size()))
        return;
    const EditorRoutePoint& p = EditorRoutePoints[size_t(i)];
    txtLat->setText(FormatLatitude(p.point.Lat));
    txtLong->setText(FormatLongitude(p.point.Lon));
    txtWayName->setText(p.point.Name);
    // A speed of 0 means the point has none of its own, and it is shown as an empty box rather
    // than as 0.
    txtSpeed->setText(p.boatSpeed > 0 ? numtext::singleLocaleText(p.boatSpeed) : QString());
    // The texts are read back from the boxes instead of being kept from the calls above, because a
    // box cuts text longer than its limit. Otherwise a cut name would later look as if the person
    // had typed it.
    m_shownPoint.clear();
    for (const QLineEdit* box : pointBoxes())
        m_shownPoint << box->text();
}

// Texts are compared by place in this order, so the methods that record or compare them all take
// it from here.
QList<QLineEdit*> FrmRouteEdit::pointBoxes() const { return {txtLat, txtLong, txtWayName, txtSpeed}; }

// Called after another route has been put in the list: empties the boxes if they still show the
// last point displayed, and leaves them alone if the person has typed into them.
void FrmRouteEdit::routeReplaced()
{
    QStringList now;
    for (const QLineEdit* box : pointBoxes())
        now << box->text();
    // Before a point has been shown m_shownPoint has no entries and so differs from the four
    // texts; the boxes are left alone then too.
    if (now != m_shownPoint)
        return;
    for (QLineEdit* box : pointBoxes())
        box->clear();
    m_shownPoint.clear();
}

// Copies the current waypoint into the route, next to the selected route point. With no route
// point selected it goes to the end, whichever of the two radio buttons is set.
void FrmRouteEdit::addWaypoint()
{
    const int w = List1->currentRow();
    if (w < 0 || w >= int(EditorWaypoints.size()))
        return;
    // The speed 0 means no speed of its own, which the speed box shows as empty.
    EditorRoutePoint p{EditorWaypoints[size_t(w)], 0};
    const int selected = lstRoutePoints->currentRow();
    if (selected < 0) {
        appendEditorPoint(EditorRoutePoints, p);
        fillRoute();
        return;
    }
    const EditorPlace place = optAddAfter->isChecked() ? EditorPlace::After : EditorPlace::Before;
    // The point that was selected stays selected. With row 2 selected, a point added after it
    // takes row 3 and row 2 is kept; one added before it takes row 2 and pushes the selected point
    // to row 3. Adding A and then B after the same point therefore gives the order B, A.
    if (insertEditorPoint(EditorRoutePoints, selected, place, p))
        fillRoute(place == EditorPlace::After ? selected : selected + 1);
}

// Applies the boxes to the route in one of four ways: overwrite the selected point, insert before
// or after it, or append. The selection, the position and name, and the speed are checked in that
// order before the route is touched, so a refused input changes nothing.
void FrmRouteEdit::change()
{
    const int selected = lstRoutePoints->currentRow();
    // Appending is the one choice that works without a selected point; for the others this check
    // makes the index used below valid.
    const bool needsSelection = !optAppend->isChecked();
    if (needsSelection && (selected < 0 || selected >= int(EditorRoutePoints.size()))) {
        ShowMessage(kNothingSelected, QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    if (const QString problem = EditedPointProblem(txtLat->text(), txtLong->text(), txtWayName->text());
        !problem.isEmpty()) {
        ShowMessage(kBadPoint + QLatin1Char('\n') + problem, QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    EditorRoutePoint p;
    // The speed is read into p even when an existing point is changed; that branch copies it from
    // there.
    if (!readEditorSpeed(txtSpeed->text(), p.boatSpeed)) {
        ShowMessage(QStringLiteral("Error in boat speed"), QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    if (optChangeSelected->isChecked()) {
        EditorRoutePoint& target = EditorRoutePoints[size_t(selected)];
        const GpxPoint shown = target.point;
        const GpxPoint edited = editedPoint(txtLat->text(), txtLong->text(), txtWayName->text(), &shown);
        // The point keeps its description and symbol; it has a new name and place.
        target.point.Lat = edited.Lat;
        target.point.Lon = edited.Lon;
        target.point.Name = edited.Name;
        target.boatSpeed = p.boatSpeed;
        fillRoute(selected);
        return;
    }
    p.point = editedPoint(txtLat->text(), txtLong->text(), txtWayName->text());
    if (optAppend->isChecked()) {
        appendEditorPoint(EditorRoutePoints, p);
        // The appended point is the last row: with four points before, the size is now 5 and row 4
        // is selected.
        fillRoute(int(EditorRoutePoints.size()) - 1);
        return;
    }
    const EditorPlace place = optInsertAfter->isChecked() ? EditorPlace::After : EditorPlace::Before;
    // Unlike addWaypoint, this selects the new point. With row 2 selected, inserting after selects
    // row 3 and inserting before selects row 2, where the new point now stands.
    if (insertEditorPoint(EditorRoutePoints, selected, place, p))
        fillRoute(place == EditorPlace::After ? selected + 1 : selected);
}

// Removes the selected route point and leaves the boxes empty. They are emptied first, so this
// happens even when there is nothing to remove.
void FrmRouteEdit::removeSelected()
{
    for (QLineEdit* box : pointBoxes())
        box->clear();
    const int selected = lstRoutePoints->currentRow();
    // The row is passed on unchecked and may be -1; a false result ends the method with the list
    // untouched.
    if (!removeEditorPoint(EditorRoutePoints, selected))
        return;
    {
        // Refilling the list moves the selection; the boxes stay empty after a removal.
        const QSignalBlocker block(lstRoutePoints);
        fillRoute();
    }
}

// Sorts the waypoints, not the route, whose order is the order of sailing. The choice is
// remembered so that readWaypoints can apply it again after the file has changed.
void FrmRouteEdit::arrange()
{
    m_sortedBy = optByWayDescription->isChecked() ? SortedBy::Description : SortedBy::Name;
    if (m_sortedBy == SortedBy::Description)
        SortPointsByDescription(EditorWaypoints);
    else
        SortPointsByName(EditorWaypoints);
    fillWaypoints();
}

// Asks for a file to open or save and returns its path with the extension seen to, or an empty
// text when none was chosen. Callers treat the empty text as a cancel.
QString FrmRouteEdit::chooseFile(bool save, const QString& folder, const QString& filter, const QString& dotExtension)
{
    WaypointsDialogs& d = waypointsDialogs();
    const QString chosen = save ? d.saveFile(this, folder, filter) : d.openFile(this, folder, filter);
    // This catches a cancelled dialog and also a path that names only a folder: "Routes/" has an
    // empty file name.
    if (QFileInfo(chosen).fileName().trimmed().isEmpty())
        return {};
    return dotExtension == QStringLiteral(".gpx") ? routeFilePath(chosen) : chosenPathWithExtension(chosen, dotExtension);
}

// Has to be asked before EditorRoutePoints is overwritten by an opened or imported route. It uses
// the same guard as closing the window, with a question worded for replacing.
bool FrmRouteEdit::mayReplaceRoute()
{
    return m_guard->mayDiscard(QStringLiteral("The edited route has not been made the current route.\n"
                                              "Replace it and lose the changes?"));
}

void FrmRouteEdit::openRoute()
{
    const QString path = chooseFile(false, m_routeFolder, kGpxFilter, QStringLiteral(".gpx"));
    // The file is chosen first, so cancelling the choice brings up no question about losing edits.
    if (path.isEmpty() || !mayReplaceRoute())
        return;
    readRoute(path);
    m_routePath = path;
    // After m_routePath is set, so that the follower gets the new file and not the former one.
    followFiles();
    sayFollowNote(lblFollowNote, {});
    fillRoute();
    // After fillRoute, since it judges the boxes by the point last shown, which belonged to the
    // former route.
    routeReplaced();
}

// Writes the points to the path, asking first when a file there can be opened. True means the file
// has been written; a refused overwrite or a failed write gives false, and the callers then leave
// their state as it was.
bool FrmRouteEdit::writeChecked(const QString& path, const PointList& points)
{
    if (FileCanBeOpened(path) && !AskOverwrite(this))
        return false;
    QString error;
    if (!writeRouteFile(path, points, &error)) {
        // The window stays open with the route as it was, so it can be saved elsewhere.
        ShowMessage(QStringLiteral("The route could not be saved to %1").arg(QFileInfo(path).fileName())
                        + QLatin1Char('\n') + error,
                    QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return false;
    }
    return true;
}

bool FrmRouteEdit::saveRoute()
{
    if (EditorRoutePoints.empty()) {
        ShowMessage(QStringLiteral("Nothing to save!"), ApplicationTitle());
        return false;
    }
    const QString path = chooseFile(true, m_routeFolder, kGpxFilter, QStringLiteral(".gpx"));
    if (path.isEmpty() || !writeChecked(path, editorPointList(EditorRoutePoints)))
        return false;
    // Only after a successful write does the route count as saved. After a failure m_opened stays
    // behind, so closing the window still asks about the edits.
    m_opened = EditorRoutePoints; // kept in its file
    m_routePath = path;
    followFiles();
    return true;
}

// Writes the waypoint list, not the edited route. For that reason it leaves m_opened and
// m_routePath alone, and unsaved route edits still count as unsaved afterwards.
bool FrmRouteEdit::saveWaypointsAsRoute()
{
    if (EditorWaypoints.empty()) {
        ShowMessage(QStringLiteral("Nothing to save!"), ApplicationTitle());
        return false;
    }
    const QString path = chooseFile(true, m_routeFolder, kGpxFilter, QStringLiteral(".gpx"));
    if (path.isEmpty())
        return false;
    // The waypoint list as a route: each point's name and position only.
    PointList points;
    for (const GpxPoint& w : EditorWaypoints) {
        GpxPoint p;
        p.Lat = w.Lat;
        p.Lon = w.Lon;
        p.Name = w.Name;
        p.Kind = GpxPointKind::Rtept;
        points.push_back(p);
    }
    return writeChecked(path, points);
}

// Replaces the edited route with points read from a text file. The text is fully parsed before the
// person is asked about losing edits, so a file that cannot be imported never leads to that
// question.
void FrmRouteEdit::importText()
{
    const QString path = chooseFile(false, m_routeFolder, kTextFilter, QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!FileCanBeOpened(path) || !f.open(QIODevice::ReadOnly)) {
        ShowMessage(QStringLiteral("File does not exist"), QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    const PointTextImport r = importWaypointText(f.readAll());
    if (!r.ok) {
        // The route stays as it was: a failed import changes nothing.
        if (AskYesNo(importFailureQuestion(r.refused), QStringLiteral("Corvane"), this, DefaultButton::No))
            OpenTextFileInEditor(path, this);
        return;
    }
    if (!mayReplaceRoute())
        return;
    // m_opened is not moved here, so an imported route that differs from it counts as unsaved work
    // until it is saved or applied.
    EditorRoutePoints = editorRouteFrom(r.points);
    fillRoute();
    routeReplaced();
    // The lines refused are named; the points of the other lines are kept.
    if (!r.refused.isEmpty() && AskYesNo(importFailureQuestion(r.refused), QStringLiteral("Corvane"), this, DefaultButton::No))
        OpenTextFileInEditor(path, this);
}

// Writes the edited route as text, with decimal positions when asDecimal is set, and opens the
// result in the text editor. The editor is reached only after a successful write.
void FrmRouteEdit::exportText(bool asDecimal)
{
    if (!pointsToWorkOn(!EditorRoutePoints.empty(), PointCommand::Export))
        return;
    const QString path = chooseFile(true, m_routeFolder, kTextFilter, QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    if (FileCanBeOpened(path) && !AskOverwrite(this))
        return;
    QString error;
    if (!writeFileAtomic(path, buildRoutePointsText(editorPointList(EditorRoutePoints), asDecimal), &error)) {
        ShowMessage(QStringLiteral("The text file could not be written:") + QLatin1Char('\n') + error, ApplicationTitle());
        return;
    }
    OpenTextFileInEditor(path, this);
}

bool FrmRouteEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the list, whose own handling of Copy would put the current
    // item on the clipboard instead of the lines copied here.
    if (watched == List1 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copyListLines(List1);
        return true;
    }
    // The arrow keys only move through the waypoints; Return adds the one selected, as ">" does.
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad. Returning true ends
        // the key press here, so it does not travel on to the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            addWaypoint();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmRouteEdit::ok()
{
    // A route longer than a route takes is refused (the message says so); the edits stay here.
    if (!applyEditorRoute(m_route, EditorRoutePoints))
        return;
    // Set only once the route has been applied, so a refused or cancelled edit does not report a
    // change.
    RouteChanged = true;
    accept();
}

// The Exit button, the Exit menu entry, Escape and the window's close box all arrive here, because
// QDialog turns its own ways of closing into reject(). Asking the guard in this one place
// therefore covers them; when it refuses, the window stays open.
void FrmRouteEdit::reject()
{
    if (!m_guard->mayClose())
        return;
    QDialog::reject();
}

void FrmRouteEdit::copyRoutePoints()
{
    if (pointsToWorkOn(!EditorRoutePoints.empty(), PointCommand::Copy))
        copyToClipboard(this, editorRouteClipboardText(EditorRoutePoints), waypointsDialogs().clipboard);
}

void FrmRouteEdit::printRoutePoints()
{
    printPoints(editorPointList(EditorRoutePoints));
}

void FrmRouteEdit::printWaypoints()
{
    printPoints(EditorWaypoints);
}

void FrmRouteEdit::copySelectedWaypoint()
{
    if (!pointsToWorkOn(EditorWaypoints, PointCommand::Copy))
        return;
    // With no line chosen there is no point to copy.
    const int row = List1->currentRow();
    // The row test and the work are passed separately. The lambda indexes EditorWaypoints with
    // row, so it may run only when the test is true.
    copyToClipboard(this, row >= 0 && row < int(EditorWaypoints.size()), [&] {
        // Name, description and position: the symbol is not part of this line.
        GpxPoint p = EditorWaypoints[size_t(row)];
        // p is a copy, so the waypoint in the list keeps its symbol.
        p.Sym.clear();
        waypointsDialogs().clipboard(selectedPointText(p, 0));
    });
}

void FrmRouteEdit::copyAllWaypoints() { copyPoints(EditorWaypoints, pointsAsText(EditorWaypoints)); }

void FrmRouteEdit::deleteSelectedWaypoint()
{
    // Only the list held here changes: the waypoint file is never written from this window.
    const int row = List1->currentRow();
    if (row < 0 || row >= int(EditorWaypoints.size()))
        return;
    EditorWaypoints.erase(EditorWaypoints.begin() + row);
    // From now on waypointsChanged no longer rereads the file, which would bring the deleted line
    // back; it only reports the change.
    m_waypointsEdited = true;
    fillWaypoints();
    // The line that moved up into the gap is selected, or the new last line. Deleting row 4 of
    // five points leaves four, and min(4, 3) selects row 3; deleting row 1 keeps row 1.
    if (!EditorWaypoints.empty())
        List1->setCurrentRow(std::min(row, int(EditorWaypoints.size()) - 1));
}

// Deletes a route file chosen in the file dialog. The route being edited is not changed, even when
// it came from that file.
void FrmRouteEdit::deleteRouteFile()
{
    const QString path = chooseFile(false, m_routeFolder, kGpxFilter, QStringLiteral(".gpx"));
    if (path.isEmpty())
        return;
    // The question names the file, and that file is the one removed.
    if (!AskYesNo(QStringLiteral("Delete Route ") + QFileInfo(path).fileName() + QLatin1Char('\n')
                      + QStringLiteral("Are you sure?"),
                  QStringLiteral("Corvane"), this, DefaultButton::No))
        return;
    QFile f(path);
    if (!f.exists() || !f.remove()) {
        // The file named: another program may have taken it away while the question was open.
        const QString why = f.exists() ? FileProblemText(path, f.errorString())
                                       : QStringLiteral("The file %1 does not exist").arg(QFileInfo(path).fileName());
        ShowMessage(QStringLiteral("The action cannot be completed") + QLatin1Char('\n') + why, ApplicationTitle());
        return;
    }
    fileWritten(path); // every view of the route hears it is gone
}

void FrmRouteEdit::viewGpxFile()
{
    const QString chosen = waypointsDialogs().openFile(this, m_routeFolder, kGpxFilter);
    if (QFileInfo(chosen).fileName().trimmed().isEmpty())
        return;
    const QString path = routeFilePath(chosen);
    // isFile is false for a folder as well as for a name that does not exist, so neither is handed
    // to the viewer.
    if (!QFileInfo(path).isFile()) {
        ShowMessage(QStringLiteral("Nothing opened, there was an error: ") + QLatin1Char('\n')
                        + QStringLiteral("The file %1 does not exist").arg(QFileInfo(path).fileName()),
                    ApplicationTitle());
        return;
    }
    // The desktop's viewer for the file; no program is started through a shell.
    OpenTextFileInEditor(path, this);
}

namespace {
// Returns the index of the first point at or after from whose name contains the text in any letter
// case, or -1. A negative from starts at 0, and one past the end finds nothing. Descriptions are
// not searched.
int findWaypoint(const PointList& points, const QString& text, int from)
{
    const QString wanted = text.toUpper();
    for (int i = std::max(from, 0); i < int(points.size()); ++i)
        if (fieldText(points[size_t(i)].Name).toUpper().contains(wanted))
            return i;
    return -1;
}
} // namespace

// Searches from the top on each edit of the text, so the first match is found again as letters are
// added. With no match the current line stays, and SearchPosition is not changed here.
void FrmRouteEdit::searchTyped()
{
    const int hit = findWaypoint(EditorWaypoints, txtSearch->text(), 0);
    if (hit >= 0)
        List1->setCurrentRow(hit);
}

// Moves to the next match after the last one found by this button and adds that waypoint to the
// route.
void FrmRouteEdit::searchAgain()
{
    const int hit = findWaypoint(EditorWaypoints, txtSearch->text(), SearchPosition + 1);
    // Stored even when nothing was found: -1 makes the next search start at 0. With matches in
    // rows 2 and 7 and a start from -1, successive clicks give 2, 7, none, and then 2 again.
    SearchPosition = hit;
    if (hit < 0)
        return;
    // This must come before addWaypoint, which takes the list's current row.
    List1->setCurrentRow(hit);
    addWaypoint();
}

} // namespace corvane
