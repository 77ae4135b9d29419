/*
 * Builds a route list out of waypoints read from GPX files and hands it to the route service on
 * OK. Two point lists carry the work, one for the waypoint file shown and one for the route being
 * built; each is changed first and its list widget then refilled from it, so a row number is also
 * an index into the list. A third, m_keptList, holds the route list as it last matched a file, and
 * comparing the two tells unsaved work from work that can be dropped. That comparison steers both
 * the questions of the close guard and what happens when the route file changes on the disk. One
 * follower watches both files and must be told again whenever either path changes.
 */
#include "routes/windows/frm_route_way_points.h"

#include "foundation/ask_overwrite.h"
#include "platform/gui/name_label.h"
#include "foundation/messages.h"
#include "foundation/windows/close_guard.h"
#include "foundation/position_text.h"
#include "foundation/windows/text_room.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/point_list.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/point_list_view.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "platform/gui/window_keys.h"

#include <QFileInfo>
#include <QGridLayout>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

// Builds the window, connects it and shows the first waypoint file. With no routeFolder given, the
// file dialogs for routes start in the routes folder under the documents folder.
FrmRouteWayPoints::FrmRouteWayPoints(RouteService& route, const QString& waypointFolder, const QString& waypointFile,
                                     QWidget* parent, const QString& routeFolder)
    : QDialog(parent), m_sourceChoice(std::make_unique<FollowedPointChoice>()), m_route(route), m_waypointFolder(waypointFolder),
      m_routeFolder(routeFolder.isEmpty() ? routesFolderIn(documentsFolder()) : routeFolder)
{
    setWindowTitle(QStringLiteral("Create Routes From Waypoints"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    mnuLoadRoute = file->addAction(QStringLiteral("Load Route"), this, &FrmRouteWayPoints::loadRoute);
    mnuSaveAs = file->addAction(QStringLiteral("Save As"), this, &FrmRouteWayPoints::saveAs);
    mnuPrint = file->addAction(QStringLiteral("Print"), this, &FrmRouteWayPoints::print);
    mnuExit = file->addAction(QStringLiteral("Exit"), this, &QDialog::reject);
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    mnuCopyAll = edit->addAction(QStringLiteral("Copy All"), this, &FrmRouteWayPoints::copyAll);

    auto button = [this](const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setToolTip(tip);
        return b;
    };
    cmdOpen = button(QStringLiteral("Open"), QStringLiteral("Open file for destination list"));
    cmdSave = button(QStringLiteral("Save"), QStringLiteral("Save Route"));
    cmdCopy = button(QStringLiteral("Copy"), QStringLiteral("Copy Route to Clipboard as text"));
    cmdPrint = button(QStringLiteral("Print"), QStringLiteral("Print Route"));
    cmdClearList = button(QStringLiteral("Clear"), QStringLiteral("Clear route list"));

    auto* fileFrame = new QGroupBox(QStringLiteral("Click on Way point file name"), this);
    lblFileName = new NameLabel(QStringLiteral("This File"), fileFrame);
    File1 = new QListWidget(fileFrame);
    listGpxFilesIn(File1, QStringLiteral("Route from Waypoints"), m_waypointFolder);
    lblNumPoints = new QLabel(fileFrame);
    auto* fl = new QVBoxLayout(fileFrame);
    fl->addWidget(new QLabel(QStringLiteral("Current Waypoint File:"), fileFrame));
    fl->addWidget(lblFileName);
    fl->addWidget(File1, 1);
    fl->addWidget(lblNumPoints);

    auto* sourceFrame = new QGroupBox(QStringLiteral("Waypoints in Source File (Click to view, Double Click to Add)"), this);
    txtSearch = new QLineEdit(sourceFrame);
    cmdSearch = new QPushButton(QStringLiteral("Search Again"), sourceFrame);
    cmdArrange = new QPushButton(QStringLiteral("Sort"), sourceFrame);
    cmdArrange->setToolTip(QStringLiteral("Sort Ascending"));
    optByWayName = new QRadioButton(QStringLiteral("Arrange by Name"), sourceFrame);
    optByWayDescription = new QRadioButton(QStringLiteral("By Description"), sourceFrame);
    List1 = new QListWidget(sourceFrame);
    useFixedPitch(List1);
    cmdAdd = new QPushButton(QStringLiteral(">"), sourceFrame);
    cmdAdd->setToolTip(QStringLiteral("Add to Route"));
    cmdAddAll = new QPushButton(QStringLiteral(">>>>"), sourceFrame);
    cmdAddAll->setToolTip(QStringLiteral("Add all to Route"));
    auto* sg = new QGridLayout(sourceFrame);
    sg->addWidget(new QLabel(QStringLiteral("Type in search letters eg wes for Western"), sourceFrame), 0, 0, 1, 4);
    sg->addWidget(txtSearch, 1, 0, 1, 2);
    sg->addWidget(cmdSearch, 1, 2, 1, 2);
    sg->addWidget(cmdArrange, 2, 0);
    sg->addWidget(optByWayName, 2, 1);
    sg->addWidget(optByWayDescription, 2, 2);
    // The list spans grid rows 3 and 4, so that the two add buttons can stand beside it, one in
    // each row.
    sg->addWidget(List1, 3, 0, 2, 3);
    sg->addWidget(cmdAdd, 3, 3, Qt::AlignTop);
    sg->addWidget(cmdAddAll, 4, 3, Qt::AlignTop);
    // The list takes the frame's height, not the search help above it.
    sg->setRowStretch(3, 1);
    sg->setRowStretch(4, 1);
    lblSourceNote = makeFollowNote(sourceFrame);
    sg->addWidget(lblSourceNote, 5, 0, 1, 4);
    fitPointList(List1);

    auto* details = new QGroupBox(QStringLiteral("Waypoint Details"), this);
    txtLat = new QLineEdit(details);
    txtLat->setReadOnly(true);
    txtLong = new QLineEdit(details);
    txtLong->setReadOnly(true);
    txtWayName = new QLineEdit(details);
    txtDescription = new QLineEdit(details);
    txtSymbol = new QLineEdit(details);
    fitPositionBox(txtLat, true);
    fitPositionBox(txtLong, false);
    for (QLineEdit* box : {txtWayName, txtDescription})
        fitNameBox(box);
    auto* dg = new QGridLayout(details);
    dg->addWidget(new QLabel(QStringLiteral("Latitude"), details), 0, 0);
    dg->addWidget(txtLat, 0, 1);
    dg->addWidget(new QLabel(QStringLiteral("Longitude"), details), 0, 2);
    dg->addWidget(txtLong, 0, 3);
    dg->addWidget(new QLabel(QStringLiteral("Name"), details), 1, 0);
    dg->addWidget(txtWayName, 1, 1, 1, 3);
    dg->addWidget(new QLabel(QStringLiteral("Description"), details), 2, 0);
    dg->addWidget(txtDescription, 2, 1, 1, 3);
    dg->addWidget(new QLabel(QStringLiteral("Symbol"), details), 3, 0);
    dg->addWidget(txtSymbol, 3, 1, 1, 3);

    auto* routeFrame = new QGroupBox(QStringLiteral("Route contents"), this);
    lstNewPoints = new QListWidget(routeFrame);
    useFixedPitch(lstNewPoints);
    cmdRemoveRoutePoint = new QPushButton(QStringLiteral("Remove Selected"), routeFrame);
    auto* rl = new QVBoxLayout(routeFrame);
    rl->addWidget(lstNewPoints, 1);
    lblRouteNote = makeFollowNote(routeFrame);
    rl->addWidget(lblRouteNote);
    rl->addWidget(cmdRemoveRoutePoint, 0, Qt::AlignRight);

    cmdcancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);

    auto* top = new QHBoxLayout;
    for (QPushButton* b : {cmdOpen, cmdSave, cmdCopy, cmdPrint, cmdClearList})
        top->addWidget(b);
    top->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(details);
    right->addWidget(routeFrame, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(fileFrame);
    middle->addWidget(sourceFrame, 2);
    middle->addLayout(right, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdcancel);
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    bottom->addWidget(cmdOK);
    auto* column = new QVBoxLayout(this);
    column->setMenuBar(bar);
    column->addLayout(top);
    column->addLayout(middle, 1);
    column->addLayout(bottom);
    // The width is 1000, or more where the layout asks for it: a size hint of 1120 opens the
    // window 1120 wide.
    resize(std::max(1000, sizeHint().width()), 520);

    onItemChosen(File1, this, [this](QListWidgetItem* item) { readSource(item->text()); });
    // Runs also for a line chosen by code, so a hit of search() fills the detail boxes just as a
    // click does.
    onLineChosen(List1, this, [this](int) { showDetails(); }, LineChosenByCode::Runs);
    // A double click makes its line the current one before this signal arrives, so add() can work
    // from the current row and needs no item passed to it.
    connect(List1, &QListWidget::itemDoubleClicked, this, &FrmRouteWayPoints::add);
    List1->installEventFilter(this);
    // Each change of the search text starts again from the first point; the button below goes on
    // from the last hit.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { search(false); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { search(true); });
    connect(cmdArrange, &QPushButton::clicked, this, &FrmRouteWayPoints::arrange);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmRouteWayPoints::add);
    connect(cmdAddAll, &QPushButton::clicked, this, &FrmRouteWayPoints::addAll);
    connect(cmdRemoveRoutePoint, &QPushButton::clicked, this, &FrmRouteWayPoints::removeSelected);
    connect(cmdClearList, &QPushButton::clicked, this, &FrmRouteWayPoints::clearList);
    connect(cmdOpen, &QPushButton::clicked, this, &FrmRouteWayPoints::loadRoute);
    connect(cmdSave, &QPushButton::clicked, this, &FrmRouteWayPoints::saveAs);
    connect(cmdCopy, &QPushButton::clicked, this, &FrmRouteWayPoints::copyAll);
    // The print button prints as File > "Print" does.
    connect(cmdPrint, &QPushButton::clicked, this, &FrmRouteWayPoints::print);
    // QDialog::reject is virtual, so although the base class is named here, the call lands in this
    // class's reject() and its question. The same holds for File > "Exit".
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, &FrmRouteWayPoints::ok);
    setWindowKeys(this, cmdOK, cmdcancel);
    // A list built here and neither made the route nor saved is the user's work.
    m_guard = new CloseGuard(this, {[this] { return !RoutePointList.empty() && RoutePointList != m_keptList; },
                                    QStringLiteral("The route list has not been made the current route or saved.\n"
                                                   "Close the window and lose it?"),
                                    CloseGuard::Kind::DiscardOrStay, {}});

    // The follower must exist before readSource() below, which reaches followFiles() and uses
    // m_follower unchecked.
    m_follower = new FileFollower(this, QStringLiteral("Route from Waypoints"),
                                  [this](const QStringList& changed) { filesChanged(changed); });
    // readSource() sets the file label, whose text the next line needs to mark the file in the
    // list.
    readSource(waypointFile);
    markCurrentLine(File1, lblFileName->wholeText());
}

FrmRouteWayPoints::~FrmRouteWayPoints() = default;

// Makes another waypoint file the source: sets label and path, clears the note about the previous
// file, follows the new one and reads it. A blank name leads to an empty name instead of a bare
// extension.
void FrmRouteWayPoints::readSource(const QString& fileName)
{
    // The file named, exactly: ".gpx" only when its own name ends otherwise.
    const QString name = fileName.trimmed().isEmpty() ? QString() : gpxFileName(fileName.trimmed());
    lblFileName->setText(name);
    SourceFilePath = resolveInside(m_waypointFolder, name);
    sayFollowNote(lblSourceNote, {});
    // The sort order belongs to the file shown before; a newly chosen file starts in its own
    // order. This has to be reset before readSourceFile(), which sorts by it.
    m_sortedBy = SortedBy::File;
    followFiles();
    readSourceFile();
}

// Reads the file at SourceFilePath into SourcePointList and refills the list. It serves both a
// newly chosen file and one that changed on the disk, which is why the sort order is kept outside
// it, in m_sortedBy.
void FrmRouteWayPoints::readSourceFile()
{
    // With no path nothing is read, and the default result empties the list.
    const GpxReadResult r = SourceFilePath.isEmpty() ? GpxReadResult{} : readGpxFile(SourceFilePath, waypointWindowReadOptions());
    SourcePointList = r.points;
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    // A list the person sorted stays sorted the same way when its file is read again.
    if (m_sortedBy == SortedBy::Name)
        SortPointsByName(SourcePointList);
    else if (m_sortedBy == SortedBy::Description)
        SortPointsByDescription(SourcePointList);
    fillSource();
}

// Hands over both paths together, so it is called after either of them changes. DestinationFile
// stays empty until a route file has been loaded or saved.
void FrmRouteWayPoints::followFiles() { m_follower->follow({SourceFilePath, DestinationFile}); }

// Called by the follower with the files that changed, and updates the list that belongs to each.
// The two tests are independent, because the same file can be both the waypoint source and the
// route file.
void FrmRouteWayPoints::filesChanged(const QStringList& changed)
{
    // An empty path matches nothing. Both sides go through followedPath(), so that they are
    // compared in the same form.
    auto among = [&](const QString& path) {
        return !path.isEmpty() && std::any_of(changed.begin(), changed.end(), [&](const QString& c) {
            return followedPath(c) == followedPath(path);
        });
    };
    if (among(SourceFilePath))
        m_sourceChoice->refresh(SourceFilePath, List1, SourcePointList, lblSourceNote,
                               [this] {
                                   // The points go together with their lines; if only the widget
                                   // were emptied, rows and elements would no longer match.
                                   SourcePointList.clear();
                                   fillSource();
                               },
                               [this] { readSourceFile(); });
    if (among(DestinationFile))
        sayFollowNote(lblRouteNote, routeFileChanged());
}

// Decides what a change of the route file does to the route list, and returns the text for the
// note under it. Unsaved work is tested first, so an edited list is kept whether the file was
// changed or removed; only a list equal to m_keptList is read again.
QString FrmRouteWayPoints::routeFileChanged()
{
    // Points added or removed here and not saved are the person's work: the list stays, and the
    // next save writes over the file as it stands.
    if (RoutePointList != m_keptList)
        return fileChangedUnderChangesText(DestinationFile);
    // The list stays, to be saved again.
    if (!QFileInfo::exists(DestinationFile))
        return fileGoneText(DestinationFile);
    // The chosen point is copied out now, since the list it stands in is replaced below and its
    // row may then hold another point.
    const int row = lstNewPoints->currentRow();
    const std::optional<GpxPoint> chosen =
        row >= 0 && row < int(RoutePointList.size()) ? std::optional(RoutePointList[size_t(row)]) : std::nullopt;
    const GpxReadResult r = readRouteFile(DestinationFile);
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    // If the file holds the same points as the list, nothing is refilled and the chosen line stays
    // chosen. The empty text also clears an earlier note.
    if (r.points == RoutePointList)
        return {};
    RoutePointList = r.points;
    // The list matches its file again. Without this the next change on the disk would be taken for
    // one under unsaved work.
    m_keptList = RoutePointList;
    fillRoute();
    const std::optional<size_t> same = chosen ? samePointIn(RoutePointList, *chosen) : std::nullopt;
    // Row -1 leaves no line chosen, both when none was chosen before and when the point is no
    // longer in the file.
    lstNewPoints->setCurrentRow(same ? int(*same) : -1);
    // Only a point that was chosen and is now missing is reported; with no line chosen before, the
    // note stays empty.
    return chosen && !same ? chosenItemGoneText(chosen->Name, DestinationFile) : QString();
}

// Shows SourcePointList anew, line for element, with its count. Every change to that list has to
// end here, since the other methods use the row as an index.
void FrmRouteWayPoints::fillSource()
{
    List1->clear();
    for (const GpxPoint& p : SourcePointList)
        List1->addItem(paddedPointListLine(p));
    lblNumPoints->setText(pointCountText(int(SourcePointList.size())));
    // The refilled list has no line chosen: the boxes show no point of it, nor of the file
    // shown before it.
    clearPointBoxes(pointBoxes());
}

// Shows RoutePointList anew. The refill drops the chosen line, so callers that want one kept
// choose it again afterwards, as removeSelected() and routeFileChanged() do.
void FrmRouteWayPoints::fillRoute()
{
    lstNewPoints->clear();
    for (const GpxPoint& p : RoutePointList)
        lstNewPoints->addItem(paddedPointListLine(p));
}

// Copies the chosen waypoint into the detail boxes. The row is -1 when no line is chosen, and the
// boxes are then left as they are.
void FrmRouteWayPoints::showDetails()
{
    const int i = List1->currentRow();
    if (i < 0 || i >= int(SourcePointList.size()))
        return;
    showPointInBoxes(SourcePointList[size_t(i)], pointBoxes());
}

// Gathers the five detail boxes in one place, so that filling and clearing them always concern the
// same set.
PointBoxes FrmRouteWayPoints::pointBoxes() const { return {txtLat, txtLong, txtWayName, txtDescription, txtSymbol}; }

// Finds a waypoint by name and chooses its line. SearchPosition remembers the last hit between
// calls; a miss leaves the chosen line alone.
void FrmRouteWayPoints::search(bool again)
{
    const QString text = txtSearch->text();
    // Going on starts one past the last hit, so the same line is not found twice: after a hit at
    // row 4 the search begins at row 5.
    const int from = again ? SearchPosition + 1 : 0;
    const int hit = findPointByName(SourcePointList, text, std::max(0, from));
    if (hit < 0) {
        // After a miss, -1 makes the next "Search Again" start at -1 + 1 = 0, the top of the list.
        // While typing, a miss keeps the position of the last hit.
        if (again)
            SearchPosition = -1;
        return;
    }
    SearchPosition = hit;
    List1->setCurrentRow(hit);
}

// Sorts the points themselves and not just the lines, so that rows still index SourcePointList.
// The order is remembered in m_sortedBy for when the file is read again.
void FrmRouteWayPoints::arrange()
{
    m_sortedBy = optByWayName->isChecked() ? SortedBy::Name : SortedBy::Description;
    if (m_sortedBy == SortedBy::Name)
        SortPointsByName(SourcePointList);
    else
        SortPointsByDescription(SourcePointList);
    fillSource();
}

// Appends a copy of the chosen waypoint to the end of the route. The same waypoint may be added
// more than once, as a route that returns to its start needs.
void FrmRouteWayPoints::add()
{
    const int i = List1->currentRow();
    if (i < 0 || i >= int(SourcePointList.size()))
        return;
    RoutePointList.push_back(SourcePointList[size_t(i)]);
    fillRoute();
}

// Appends the whole source list behind the points already in the route, in the order shown, so a
// sorted source is added sorted.
void FrmRouteWayPoints::addAll()
{
    RoutePointList.insert(RoutePointList.end(), SourcePointList.begin(), SourcePointList.end());
    fillRoute();
}

// Removes the chosen route point by its place in the list, so a waypoint that occurs twice loses
// only the occurrence chosen.
void FrmRouteWayPoints::removeSelected()
{
    const int i = lstNewPoints->currentRow();
    if (i < 0 || i >= int(RoutePointList.size()))
        return;
    RoutePointList.erase(RoutePointList.begin() + i);
    fillRoute();
    // Chooses the point that moved up into the gap, so that repeated clicks remove one after
    // another. With three points and row 2 removed, min(2, 1) chooses row 1, the new last line.
    if (!RoutePointList.empty())
        lstNewPoints->setCurrentRow(std::min(i, int(RoutePointList.size()) - 1));
}

// Empties the route list once the guard agrees. DestinationFile and m_keptList stay, so the list
// still belongs to its route file.
void FrmRouteWayPoints::clearList()
{
    if (!m_guard->mayDiscard(QStringLiteral("The route list has not been made the current route or saved.\n"
                                            "Clear it and lose it?")))
        return;
    RoutePointList.clear();
    fillRoute();
}

// Replaces the route list by the points of a chosen route file. The question about unsaved work
// comes after the file dialog, so cancelling the dialog asks nothing and changes nothing.
void FrmRouteWayPoints::loadRoute()
{
    const QString chosen = waypointsDialogs().openFile(this, m_routeFolder, QStringLiteral("GPX file (*.gpx)"));
    if (chosen.trimmed().isEmpty())
        return;
    if (!m_guard->mayDiscard(QStringLiteral("The route list has not been made the current route or saved.\n"
                                            "Replace it by the route file's points and lose it?")))
        return;
    DestinationFile = routeFilePath(chosen);
    const GpxReadResult r = readRouteFile(DestinationFile);
    RoutePointList = r.points;
    // Freshly loaded points are no unsaved work: list and kept copy are equal until a point is
    // added or removed.
    m_keptList = RoutePointList;
    sayFollowNote(lblRouteNote, {});
    // DestinationFile has changed, so the follower needs the new pair of paths; until this call it
    // still has the old one.
    followFiles();
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    fillRoute();
}

// Writes the route list to a chosen file. An empty list, a cancelled dialog or a refused overwrite
// returns before anything is written.
void FrmRouteWayPoints::saveAs()
{
    if (RoutePointList.empty()) {
        ShowMessage(QStringLiteral("Nothing to save!"), ApplicationTitle());
        return;
    }
    const QString chosen = waypointsDialogs().saveFile(this, m_routeFolder, QStringLiteral("GPX file (*.gpx)"));
    if (chosen.trimmed().isEmpty())
        return;
    // The overwrite question is asked about the completed path, the one the write uses, and not
    // about the name as typed.
    const QString path = routeFilePath(chosen);
    if (QFileInfo::exists(path) && !AskOverwrite(this))
        return;
    QString error;
    if (writeRouteFile(path, RoutePointList, &error)) {
        // The list is now that file's: it follows it from here on.
        m_keptList = RoutePointList;
        // Set only after a successful write; a failed one leaves the list tied to its former file
        // and still counted as unsaved.
        DestinationFile = path;
        sayFollowNote(lblRouteNote, {});
        followFiles();
    } else
        ShowMessage(QStringLiteral("The route could not be saved to %1").arg(QFileInfo(path).fileName())
                        + QLatin1Char('\n') + error,
                    QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
}

// Copies the whole route list as text, whichever line is chosen; Ctrl+C in the waypoint list
// copies from that list instead.
void FrmRouteWayPoints::copyAll()
{
    copyPoints(RoutePointList, routeClipboardText(RoutePointList));
}

void FrmRouteWayPoints::print()
{
    printPoints(RoutePointList);
}

// Sees the key presses of the waypoint list before the list does. Returning true ends the handling
// there; every other event goes on to the base class.
bool FrmRouteWayPoints::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Without the filter, Enter could travel on to the dialog and press its default button
            // instead of adding the waypoint.
            add();
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            copyListLines(List1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Offers the list to the route service and closes only if it is accepted. accept() does not pass
// through reject(), so no question about losing the list follows.
void FrmRouteWayPoints::ok()
{
    // A list the route cannot hold is refused (the message says so) and stays here.
    if (!m_route.SetCurrentRoute(RoutePointList, 0))
        return;
    // Set before the window closes, so that the caller can read it as soon as the dialog returns.
    RouteChanged = true;
    accept();
}

// The common way out without OK. QDialog also calls it for Esc and the close box, so one question
// here covers them all.
void FrmRouteWayPoints::reject()
{
    if (!m_guard->mayClose())
        return;
    QDialog::reject();
}

} // namespace corvane
