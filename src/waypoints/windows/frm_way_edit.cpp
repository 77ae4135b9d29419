#include "waypoints/windows/frm_way_edit.h"

#include "platform/gui/name_label.h"
#include "foundation/windows/clipboard_copy.h"
#include "foundation/ask_overwrite.h"
#include "foundation/messages.h"
#include "foundation/windows/close_guard.h"
#include "foundation/position_text.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/held_file.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/window_keys.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/point_change.h"
#include "waypoints/point_list.h"
#include "waypoints/point_text.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/point_list_view.h"
#include "waypoints/windows/position_key_filter.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {
const QString kGpxFilter = QStringLiteral("GPX file (*.gpx)");
const QString kTextFilter = QStringLiteral("Text file (*.txt)");

QPushButton* clearButton(QLineEdit* box, QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("X"), parent);
    b->setFixedWidth(24);
    QObject::connect(b, &QPushButton::clicked, box, &QLineEdit::clear);
    return b;
}
} // namespace

FrmWayEdit::FrmWayEdit(WaypointService& waypoints, QWidget* parent) : QDialog(parent), m_waypoints(waypoints)
{
    setWindowTitle(QStringLiteral("Waypoint Edit"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);

    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu(QStringLiteral("File"));
    QMenu* edit = menu->addMenu(QStringLiteral("Edit"));

    cmdOpenWayFile = new QPushButton(QStringLiteral("Open"), this);
    cmdOpenWayFile->setToolTip(QStringLiteral("Open Existing or Create New Waypoint File"));
    cmdCopy = new QPushButton(QStringLiteral("Copy"), this);
    cmdCopy->setToolTip(QStringLiteral("Copy new waypoints as text to clipboard"));
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setToolTip(QStringLiteral("Print destination file"));
    cmdDeleteSelected = new QPushButton(QStringLiteral("Delete"), this);
    cmdDeleteSelected->setToolTip(QStringLiteral("Delete selected waypoint"));

    auto* filesFrame = new QGroupBox(QStringLiteral("Existing Files in Waypoint Folder"), this);
    lblFileName = new NameLabel(filesFrame);
    File1 = new QListWidget(filesFrame);
    lblNumPoints = new QLabel(filesFrame);
    auto* fl = new QVBoxLayout(filesFrame);
    auto* cur = new QHBoxLayout;
    cur->addWidget(new QLabel(QStringLiteral("Current File:"), filesFrame));
    cur->addWidget(lblFileName, 1);
    fl->addLayout(cur);
    fl->addWidget(new QLabel(QStringLiteral("Click on a file name to open waypoints"), filesFrame));
    fl->addWidget(File1);
    fl->addWidget(lblNumPoints);

    auto* listFrame = new QGroupBox(QStringLiteral("Waypoints in File (Single click select, Double Click to Edit)"), this);
    List1 = new QListWidget(listFrame);
    fitPointList(List1, true);
    (new QVBoxLayout(listFrame))->addWidget(List1);
    List1->installEventFilter(this);

    auto* details = new QGroupBox(QStringLiteral("Waypoint Details"), this);
    txtLat = new QLineEdit(details);
    txtLat->setMaxLength(10);
    txtLong = new QLineEdit(details);
    txtLong->setMaxLength(11);
    txtWayName = new QLineEdit(details);
    txtDescription = new QLineEdit(details);
    txtSymbol = new QLineEdit(details);
    new PositionKeyFilter(txtLat, PositionKeyFilter::Latitude);
    new PositionKeyFilter(txtLong, PositionKeyFilter::Longitude);
    lblSym = new QLabel(QStringLiteral("R=Red, G=Green, Y=Yellow, B=Black, W=White\nO=Orange, GREY = Grey, No entry defaults to Blue\n"
                                       "e.g. BYB for (Black, Yellow, Black)"),
                        details);
    auto* g = new QGridLayout(details);
    int row = 0;
    for (auto [label, box] : {std::pair{"Latitude", txtLat}, {"Longitude", txtLong}, {"Name", txtWayName}}) {
        g->addWidget(new QLabel(QLatin1String(label), details), row, 0);
        g->addWidget(box, row, 1);
        g->addWidget(clearButton(box, details), row++, 2);
    }
    g->addWidget(new QLabel(QStringLiteral("Optional Fields"), details), row++, 1);
    for (auto [label, box] : {std::pair{"Description", txtDescription}, {"Symbol Colours", txtSymbol}}) {
        g->addWidget(new QLabel(QLatin1String(label), details), row, 0);
        g->addWidget(box, row, 1);
        g->addWidget(clearButton(box, details), row++, 2);
    }
    g->addWidget(lblSym, row++, 0, 1, 3);

    cmdAdd = new QPushButton(QStringLiteral("Add Waypoint"), this);
    cmdChangeSelected = new QPushButton(QStringLiteral("Change Selected Point"), this);
    cmdDelete = new QPushButton(QStringLiteral("Delete Selected Point"), this);
    cmdCancel = new QPushButton(QStringLiteral("Exit"), this);

    auto* top = new QHBoxLayout;
    for (QPushButton* b : {cmdOpenWayFile, cmdCopy, cmdPrint, cmdDeleteSelected})
        top->addWidget(b);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdChangeSelected, cmdDelete, cmdCancel})
        buttons->addWidget(b);
    auto* main = new QGridLayout(this);
    main->setMenuBar(menu);
    main->addLayout(top, 0, 0, 1, 2);
    main->addWidget(filesFrame, 1, 0);
    main->addWidget(listFrame, 1, 1);
    main->addWidget(details, 2, 0, 1, 2);
    main->addWidget(new QLabel(QStringLiteral("Changes are saved automatically to file"), this), 3, 0);
    lblFollowNote = makeFollowNote(this);
    main->addWidget(lblFollowNote, 3, 1);
    main->addLayout(buttons, 4, 0, 1, 2);

    file->addAction(QStringLiteral("Open File"), this, &FrmWayEdit::OpenOrCreateWaypointFile);
    file->addAction(QStringLiteral("Save as "), this, &FrmWayEdit::SaveAs);
    file->addSeparator();
    file->addAction(QStringLiteral("Export To Text as Coordinates"), this, [this] {
        ExportAsDecimal = false;
        ExportWaypointText();
    });
    file->addAction(QStringLiteral("Export To Text as Decimal"), this, [this] {
        ExportAsDecimal = true;
        ExportWaypointText();
    });
    file->addSeparator();
    file->addAction(QStringLiteral("Import from Text"), this, &FrmWayEdit::ImportWaypointText);
    file->addSeparator();
    file->addAction(QStringLiteral("Print"), this, [this] { printPoints(EditPoints); });
    file->addSeparator();
    file->addAction(QStringLiteral("Exit"), this, &QDialog::close);
    edit->addAction(QStringLiteral("Edit Selected"), this, &FrmWayEdit::ShowSelectedPoint);
    edit->addSeparator();
    edit->addAction(QStringLiteral("Copy Selected"), this, &FrmWayEdit::CopySelectedPoint);
    edit->addAction(QStringLiteral("Copy All"), this, &FrmWayEdit::CopyAll);

    connect(cmdOpenWayFile, &QPushButton::clicked, this, &FrmWayEdit::OpenOrCreateWaypointFile);
    connect(cmdCopy, &QPushButton::clicked, this, [this] { copyPoints(EditPoints, pointsAsText(EditPoints)); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printPoints(EditPoints); });
    connect(cmdDeleteSelected, &QPushButton::clicked, this, &FrmWayEdit::DeleteSelected);
    connect(cmdDelete, &QPushButton::clicked, this, &FrmWayEdit::DeleteSelected);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmWayEdit::AddWaypoint);
    connect(cmdChangeSelected, &QPushButton::clicked, this, &FrmWayEdit::ChangeSelected);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    onItemChosen(File1, this, [this](QListWidgetItem* item) { fileClicked(item->text()); });
    connect(List1, &QListWidget::itemDoubleClicked, this, &FrmWayEdit::ShowSelectedPoint);
    // Return in the position and name boxes adds the point typed; Esc leaves by Exit.
    setWindowKeys(this, cmdAdd, cmdCancel);

    m_follower = new FileFollower(this, QStringLiteral("Waypoint Manager"), [this](const QStringList&) { FileChanged(); });

    guard = new CloseGuard(this, {[this] { return EditPointsUnsaved; },
                                  QStringLiteral("Changes have been made, do you wish to Save"),
                                  CloseGuard::Kind::SaveOrDiscard, [this] { return SaveEditPoints(); }});

    // Opening: the files of the waypoint folder, and the current file's points.
    const QString folder = configWaypointFolder(m_waypoints.config());
    listGpxFilesIn(File1, QStringLiteral("Waypoint Manager"), folder);
    const QString name = configWaypointFileName(m_waypoints.config());
    const QString current = isBareFileName(name) ? gpxFileName(name) : QString();
    EditFilePath = current.isEmpty() ? QString() : joinPath(folder, current);
    // A current file that was never there is an empty list, not a failed read: its first save
    // makes it. One the program held and that has gone since is said, with what the next save does.
    if (!EditFilePath.isEmpty() && !QFileInfo::exists(EditFilePath)) {
        EditFileNew = true;
        if (m_waypoints.currentFileWasThere() && EditFilePath == m_waypoints.currentWaypointFilePath())
            ShowMessage(CurrentFileGoneText(EditFilePath), ApplicationTitle());
    } else
        ReadEditPoints(EditFilePath);
    FillPointList();
    lblFileName->setText(current);
    markWorkingFile();
}

void FrmWayEdit::ReadEditPoints(const QString& path, GpxReadMessage::Read how)
{
    const GpxReadResult r = readGpxFile(path, waypointWindowReadOptions());
    EditPoints = r.points;
    EditPointsAsRead = r.points;
    EditPointsComplete = r.rewritable();
    EditPointsReadFrom.clear();
    EditPointsUnsaved = false;
    EditFileNew = false;
    m_readMessage.say(path, r, how);
}

void FrmWayEdit::FillPointList()
{
    // The list and its count together, whatever put the points there: a read, a new file, a
    // refused file, an import, an add or a delete.
    fillPointListBox(List1, EditPoints, true);
    lblNumPoints->setText(pointCountText(static_cast<int>(EditPoints.size())));
    m_chosenWhenGone.reset();
    sayFollowNote(lblFollowNote, {});
    // The file the list is of is the file followed, whichever way the list came to it.
    m_follower->follow({EditFilePath});
}

void FrmWayEdit::FileChanged()
{
    if (EditFilePath.isEmpty())
        return;
    // Points the person added or imported and not yet saved are theirs: the list stays, and the
    // next save makes their change in the file as it stands.
    if (EditPointsUnsaved) {
        sayFollowNote(lblFollowNote, fileChangedUnderChangesText(EditFilePath));
        return;
    }
    const int row = List1->currentRow();
    std::optional<GpxPoint> chosen =
        row >= 0 && row < static_cast<int>(EditPoints.size()) ? std::optional(EditPoints[size_t(row)]) : std::nullopt;
    // The point chosen when the file went, while the list stood empty.
    const bool chosenWhenGone = !chosen && m_chosenWhenGone;
    if (chosenWhenGone)
        chosen = m_chosenWhenGone;
    // Deleted or moved away: the list of a file no longer there is empty, and said (a point
    // added now is refused as for any file gone, until the file is there again); the point
    // chosen is kept to be chosen again when the file is back.
    if (!QFileInfo::exists(EditFilePath)) {
        m_readMessage.fileGone();
        EditPoints.clear();
        EditPointsAsRead.clear();
        FillPointList();
        listReplaced();
        m_chosenWhenGone = chosen;
        sayFollowNote(lblFollowNote, fileGoneText(EditFilePath));
        return;
    }
    const PointList before = EditPointsAsRead;
    const bool wasComplete = EditPointsComplete;
    ReadEditPoints(EditFilePath, GpxReadMessage::Read::Refreshed);
    // The window's own save read back, or a write that changed no point: nothing to show anew.
    if (EditPoints == before && EditPointsComplete == wasComplete)
        return;
    FillPointList();
    if (!chosen)
        return;
    const std::optional<size_t> now = samePointIn(EditPoints, *chosen);
    if (!now) {
        List1->setCurrentRow(-1);
        // Boxes that showed the point are emptied; an entry typed into them stays.
        listReplaced();
        sayFollowNote(lblFollowNote, chosenItemGoneText(chosen->Name, EditFilePath));
        return;
    }
    List1->setCurrentRow(static_cast<int>(*now));
    // Boxes showing the chosen point as it was show it as it is; typed ones stay as typed.
    const PointBoxes boxes{txtLat, txtLong, txtWayName, txtDescription, txtSymbol};
    bool typed = false;
    for (const QLineEdit* box : {txtLat, txtLong, txtWayName, txtDescription, txtSymbol})
        typed = typed || m_boxes.changed(box);
    if (!typed && (chosenWhenGone || !(EditPoints[*now] == *chosen)))
        showPointInBoxes(EditPoints[*now], boxes, &m_boxes);
}

void FrmWayEdit::reject()
{
    if (!guard->mayClose())
        return;
    QDialog::reject();
}

bool FrmWayEdit::settleUnsavedPoints()
{
    // Yes saves and goes on, No drops the points, Cancel keeps them and the file shown.
    return guard->mayDiscard(guard->question());
}

void FrmWayEdit::markWorkingFile()
{
    const QString folder = configWaypointFolder(m_waypoints.config());
    const QFileInfo working(EditFilePath);
    int shown = -1;
    for (int row = 0; row < File1->count() && shown < 0 && !EditFilePath.isEmpty(); ++row)
        if (QFileInfo(joinPath(folder, File1->item(row)->text())) == working)
            shown = row;
    // Made current by the program: the file is not chosen again.
    markCurrentLine(File1, shown);
}

void FrmWayEdit::fileClicked(const QString& entry)
{
    // The points kept unsaved: the window goes on with the file it shows, and so does the list.
    if (!settleUnsavedPoints()) {
        markWorkingFile();
        return;
    }
    if (!entry.contains(QLatin1Char('.'))) {
        ShowMessage(QStringLiteral("Problem with the filename, no changes made"), ApplicationTitle());
        markWorkingFile();
        return;
    }
    // The clicked file itself, whatever dots its name holds.
    lblFileName->setText(entry);
    EditFilePath = joinPath(configWaypointFolder(m_waypoints.config()), entry);
    ReadEditPoints(EditFilePath);
    FillPointList();
    listReplaced();
}

void FrmWayEdit::OpenOrCreateWaypointFile()
{
    const QString folder = joinPath(joinPath(documentsFolder(), QStringLiteral("CorvaneVexa")), QStringLiteral("Waypoints"));
    const QString path = waypointsDialogs().openOrNewFile(this, folder, kGpxFilter);
    if (path.trimmed().isEmpty() || !settleUnsavedPoints())
        return;
    if (FileCanBeOpened(path)) {
        EditFilePath = path;
        lblFileName->setText(QFileInfo(path).fileName());
        ReadEditPoints(path);
        FillPointList();
        listReplaced();
        markWorkingFile();
        return;
    }
    if (QFileInfo::exists(path))
        return; // there but unreadable: never replaced by an empty file
    if (!writeGpxFile(path, emptyGpxText()))
        return;
    EditPoints.clear();
    EditPointsAsRead.clear();
    EditPointsComplete = true;
    EditPointsReadFrom.clear();
    EditPointsUnsaved = false;
    FillPointList();
    listReplaced();
    EditFilePath = path;
    lblFileName->setText(QFileInfo(path).fileName());
    markWorkingFile();
}

bool FrmWayEdit::takeBoxes(GpxPoint& p)
{
    const QString lat = txtLat->text().trimmed();
    const QString lon = txtLong->text().trimmed();
    // A box left as shown gives back the point's stored value: its position exactly, its texts
    // whole where the box shows their first characters.
    auto text = [this](const QLineEdit* box) { return m_boxes.changed(box) ? fieldText(box->text()) : m_boxes.text(box); };
    const QString name = text(txtWayName);
    // Each refusal under the window's own message, with the box and why.
    auto refuse = [this](const QString& message, const QString& box, const QString& text, const EntryCheck& check) {
        ShowMessage(message + QLatin1Char('\n') + EntryRefusal(box, text, check), QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, this);
        return false;
    };
    // A text of eight characters or fewer is too short for degrees, minutes and hundredths with
    // the side's letter ("51.5N", "15E"); where the position check refuses it too (an emptied
    // box: "Latitude: the box is empty") that check says why.
    auto shortBox = [&](const QString& message, const QString& box, const QString& text, EntryCheck check,
                        const char* example) {
        if (check.ok)
            check = EntryCheck{false, 0, QStringLiteral("too short to be a position; type degrees, minutes and hundredths "
                                                        "of a minute with the letter, as %1")
                                             .arg(QLatin1String(example))};
        return refuse(message, box, text, check);
    };
    if (lat.size() <= 8)
        return shortBox(QStringLiteral("Check Latitude entry"), QStringLiteral("Latitude"), lat, CheckLatitudeEntry(lat),
                        "50.30.00N");
    if (lon.size() <= 8)
        return shortBox(QStringLiteral("Check Longitude entry"), QStringLiteral("Longitude"), lon, CheckLongitudeEntry(lon),
                        "001.15.00W");
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("No Waypoint Name"), QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return false;
    }
    // Degrees in range and minutes below 60 before anything is written; the refusal names the
    // box and says why under the window's own message, a warning like the window's other
    // "Check Latitude entry". The window takes a latitude of 0 for a box left with no position
    // in it: it is refused and said so.
    EntryCheck latCheck = m_boxes.latitude(txtLat);
    if (latCheck.ok && latCheck.value == 0)
        latCheck = EntryCheck{false, 0, QStringLiteral("a latitude of 0 is taken as none entered")};
    if (!latCheck.ok)
        return refuse(QStringLiteral("Check Latitude entry"), QStringLiteral("Latitude"), lat, latCheck);
    const EntryCheck lonCheck = m_boxes.longitude(txtLong);
    if (!lonCheck.ok)
        return refuse(QStringLiteral("Check Longitude entry"), QStringLiteral("Longitude"), lon, lonCheck);
    p.Lat = latCheck.value;
    p.Lon = lonCheck.value;
    p.Name = name;
    p.Desc = text(txtDescription);
    p.Sym = text(txtSymbol);
    return true;
}

bool FrmWayEdit::SaveEditPoints(const PointList* beforeCommand)
{
    const bool earlierUnsaved = EditPointsUnsaved;
    // Until the list is in its file, closing asks.
    EditPointsUnsaved = true;
    if (!EditPointsComplete && !WaypointService::askWriteIncomplete(EditFilePath, EditPointsReadFrom)) {
        ShowMessage(QStringLiteral("Changes not saved"), ApplicationTitle());
        return false;
    }
    // The change goes into the file as it stands: what another program changed meanwhile, and
    // what the file holds besides its waypoints, stays; an emptied list leaves none.
    QString error;
    PointList written;
    bool pointGone = false;
    if (EditFilePath.isEmpty()
        || changeGpxFile(EditFilePath, EditPointsAsRead, EditPoints, &written, &error, !EditPointsComplete, EditFileNew,
                         &pointGone)
               != HeldFileWrite::Written) {
        ShowMessage(error.isEmpty() ? QStringLiteral("Changes not saved")
                                    : QStringLiteral("Changes not saved") + QLatin1Char('\n') + error,
                    ApplicationTitle());
        if (pointGone && beforeCommand)
            readAgainAfterGonePoint(*beforeCommand, earlierUnsaved);
        return false;
    }
    EditPoints = written;
    EditPointsAsRead = std::move(written);
    EditPointsComplete = true;
    EditPointsReadFrom.clear();
    EditPointsUnsaved = false;
    EditFileNew = false;
    return true;
}

void FrmWayEdit::readAgainAfterGonePoint(const PointList& beforeCommand, bool earlierUnsaved)
{
    // The file as it stands now is the list; the person's changes before this command stay
    // theirs, carried over it and still unsaved.
    const PointList asRead = EditPointsAsRead;
    const bool complete = EditPointsComplete;
    const QString readFrom = EditPointsReadFrom;
    ReadEditPoints(EditFilePath);
    if (earlierUnsaved) {
        EditPoints = carryPointChange(asRead, beforeCommand, EditPointsAsRead);
        EditPointsUnsaved = true;
        EditPointsComplete = EditPointsComplete && complete;
        if (!readFrom.isEmpty())
            EditPointsReadFrom = readFrom;
    }
    FillPointList();
    List1->setCurrentRow(-1);
    // Boxes that showed the gone point are emptied; an entry typed into them stays.
    listReplaced();
}

void FrmWayEdit::AddWaypoint()
{
    GpxPoint p;
    if (!takeBoxes(p))
        return;
    const PointList before = EditPoints;
    EditPoints.push_back(p);
    SaveEditPoints(&before);
    FillPointList();
    List1->setCurrentRow(-1);
}

void FrmWayEdit::ChangeSelected()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= static_cast<int>(EditPoints.size())) {
        ShowMessage(QStringLiteral("Select the waypoint to change"), ApplicationTitle());
        return;
    }
    const GpxPoint chosen = EditPoints[size_t(row)];
    GpxPoint p;
    if (!takeBoxes(p))
        return;
    // The point chosen found again by what it is, should a message above have let the list move.
    const std::optional<size_t> now = samePointIn(EditPoints, chosen);
    if (!now) {
        pointGoneFromList(chosen);
        return;
    }
    const PointList before = EditPoints;
    GpxPoint& e = EditPoints[*now];
    e.Lat = p.Lat;
    e.Lon = p.Lon;
    e.Name = p.Name;
    e.Desc = p.Desc;
    e.Sym = p.Sym;
    // A change that changes nothing writes nothing, but the point it names must still be in the
    // file as it stands: one another program took out is said, not passed over in silence.
    if (e == chosen && !EditFilePath.isEmpty() && QFileInfo::exists(EditFilePath)
        && !samePointIn(readGpxFile(EditFilePath, waypointWindowReadOptions()).points, chosen)) {
        EditPoints = before;
        pointGoneFromList(chosen);
        return;
    }
    SaveEditPoints(&before);
    FillPointList();
}

void FrmWayEdit::DeleteSelected()
{
    // The point chosen, by what it is: the delete takes that point out of the file as it stands
    // when the person answers, wherever it stands then, and nothing else.
    const int row = List1->currentRow();
    const std::optional<GpxPoint> chosen =
        row >= 0 && row < static_cast<int>(EditPoints.size()) ? std::optional(EditPoints[size_t(row)]) : std::nullopt;
    if (!AskYesNo(QStringLiteral("Are you sure you want to delete the selected point"), QStringLiteral("Waypoint Manager"), this,
                  DefaultButton::No))
        return;
    if (!chosen)
        return;
    const std::optional<size_t> now = samePointIn(EditPoints, *chosen);
    if (!now) {
        pointGoneFromList(*chosen);
        return;
    }
    const PointList before = EditPoints;
    EditPoints.erase(EditPoints.begin() + std::ptrdiff_t(*now));
    SaveEditPoints(&before);
    FillPointList();
}

void FrmWayEdit::pointGoneFromList(const GpxPoint& chosen)
{
    ShowMessage(QStringLiteral("Changes not saved") + QLatin1Char('\n') + heldRecordGoneText(EditFilePath, heldPointName(chosen)),
                ApplicationTitle());
    List1->setCurrentRow(-1);
    listReplaced();
    sayFollowNote(lblFollowNote, chosenItemGoneText(chosen.Name, EditFilePath));
}

void FrmWayEdit::SaveAs()
{
    const QString chosen = waypointsDialogs().saveFile(this, configWaypointFolder(m_waypoints.config()),
                                                       kGpxFilter + QStringLiteral(";;") + kTextFilter);
    if (QFileInfo(chosen).fileName().trimmed().isEmpty())
        return;
    // Only the file name's own extension changes: "passage.old" becomes "passage.gpx".
    const QString target = chosenPathWithExtension(chosen, QStringLiteral(".gpx"));
    if (FileCanBeOpened(target) && !AskOverwrite(this))
        return;
    // The list's own file takes the list's change as it stands now; another file chosen is
    // replaced, and so is one no longer there, since the user named it.
    QString error;
    std::optional<PointList> held;
    const bool written = saveHeldListAs(target, EditFilePath, EditPointsAsRead, EditPoints, &held, &error);
    if (written && held) {
        EditPoints = *held;
        EditPointsAsRead = std::move(*held);
        FillPointList();
    }
    if (!written) {
        ShowMessage(QStringLiteral("Changes not saved") + QLatin1Char('\n') + error, ApplicationTitle());
        return;
    }
    EditPointsUnsaved = false; // the list is kept in the file the user chose
}

void FrmWayEdit::ExportWaypointText()
{
    // A file with no point gives no text file: not even its header line.
    if (!pointsToWorkOn(EditPoints, PointCommand::Export))
        return;
    const QString chosen = waypointsDialogs().saveFile(this, configWaypointFolder(m_waypoints.config()), kTextFilter);
    if (QFileInfo(chosen).fileName().trimmed().isEmpty())
        return;
    const QString path = chosenPathWithExtension(chosen, QStringLiteral(".txt"));
    if (FileCanBeOpened(path) && !AskOverwrite(this))
        return;
    QString error;
    if (!writeFileAtomic(path, buildWaypointText(EditPoints, ExportAsDecimal), &error)) {
        ShowMessage(QStringLiteral("The text file could not be written:") + QLatin1Char('\n') + error, ApplicationTitle());
        return;
    }
    OpenTextFileInEditor(path, this);
}

void FrmWayEdit::ImportWaypointText()
{
    const QString chosen = waypointsDialogs().openFile(this, configWaypointFolder(m_waypoints.config()), kTextFilter);
    if (QFileInfo(chosen).fileName().trimmed().isEmpty())
        return;
    const QString path = chosenPathWithExtension(chosen, QStringLiteral(".txt"));
    QFile f(path);
    if (!FileCanBeOpened(path) || !f.open(QIODevice::ReadOnly)) {
        ShowMessage(QStringLiteral("File does not exist"), QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    const PointTextImport r = importWaypointText(f.readAll());
    if (!r.ok) {
        // The list stays as it was: a failed import changes nothing.
        if (AskYesNo(importFailureQuestion(r.refused), QStringLiteral("Corvane"), this, DefaultButton::No))
            OpenTextFileInEditor(path, this);
        return;
    }
    // The text's points replace the list: points it holds that are not in their file are
    // settled first, as before another file is read.
    if (!settleUnsavedPoints())
        return;
    EditPoints = r.points;
    EditPointsUnsaved = true; // shown, not yet written: closing asks
    // Lines were refused: the list is not the whole text, so it goes over the waypoint file
    // only when the user agrees, as a file read in part does (which a whole import leaves so).
    if (!r.refused.isEmpty()) {
        EditPointsComplete = false;
        EditPointsReadFrom = path;
    }
    FillPointList();
    listReplaced();
    // The lines refused are named; the points of the other lines are kept.
    if (!r.refused.isEmpty() && AskYesNo(importFailureQuestion(r.refused), QStringLiteral("Corvane"), this, DefaultButton::No))
        OpenTextFileInEditor(path, this);
}

void FrmWayEdit::ShowSelectedPoint()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= static_cast<int>(EditPoints.size()))
        return;
    showPointInBoxes(EditPoints[static_cast<size_t>(row)], {txtLat, txtLong, txtWayName, txtDescription, txtSymbol},
                     &m_boxes);
}

void FrmWayEdit::listReplaced() { clearPointBoxes({txtLat, txtLong, txtWayName, txtDescription, txtSymbol}, &m_boxes); }

void FrmWayEdit::CopySelectedPoint()
{
    if (!pointsToWorkOn(EditPoints, PointCommand::Copy))
        return;
    // With no line chosen there is no point to copy.
    const int row = List1->currentRow();
    const bool chosen = row >= 0 && row < static_cast<int>(EditPoints.size());
    copyToClipboard(this, chosen, [&] { waypointsDialogs().clipboard(selectedPointText(EditPoints[static_cast<size_t>(row)])); });
}

void FrmWayEdit::CopyAll() { copyPoints(EditPoints, pointsAsText(EditPoints, true)); }

void FrmWayEdit::keyReleaseEvent(QKeyEvent* event) { QDialog::keyReleaseEvent(event); }

bool FrmWayEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List1 && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            ShowSelectedPoint();
    }
    if (watched == List1 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copyListLines(List1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
