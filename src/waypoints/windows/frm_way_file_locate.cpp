/*
 * A dialog that lets a person pick one point out of a GPX file in the waypoint folder and hands
 * back its latitude, longitude and name. Choosing a file reads it into Points, and the list on the
 * right is built from Points row for row, so searching, sorting and OK all work by row number. A
 * follower watches the file being shown and brings changes on the disk into the list. The result
 * fields are written only when OK is pressed with a row chosen.
 */
#include "waypoints/windows/frm_way_file_locate.h"

#include "platform/gui/name_label.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/text_room.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/point_list.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "waypoints/windows/point_list_view.h"
#include "platform/gui/window_keys.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

FrmWayFileLocate::FrmWayFileLocate(WaypointService& waypoints, QWidget* parent) : QDialog(parent), m_waypoints(waypoints)
{
    setWindowTitle(QStringLiteral("Locate a waypoint"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    auto* frame5 = new QGroupBox(QStringLiteral("Click on file name"), this);
    lblFileName = new NameLabel(frame5);
    File1 = new QListWidget(frame5);
    lblNumPoints = new QLabel(frame5);
    auto* l5 = new QVBoxLayout(frame5);
    auto* cur = new QHBoxLayout;
    cur->addWidget(new QLabel(QStringLiteral("Current File:"), frame5));
    cur->addWidget(lblFileName, 1);
    l5->addLayout(cur);
    l5->addWidget(File1);
    l5->addWidget(lblNumPoints);

    auto* frame4 = new QGroupBox(QStringLiteral("Waypoints in File (Click to select)"), this);
    txtSearch = new QLineEdit(frame4);
    cmdSearch = new QPushButton(QStringLiteral("Search Again"), frame4);
    cmdArrange = new QPushButton(QStringLiteral("Sort"), frame4);
    cmdArrange->setToolTip(QStringLiteral("Sort Ascending"));
    optByWayName = new QRadioButton(QStringLiteral("Arrange by Name"), frame4);
    optByWayDescription = new QRadioButton(QStringLiteral("By Description"), frame4);
    List1 = new QListWidget(frame4);
    useFixedPitch(List1); // the padded fields line up
    fitPointList(List1);
    auto* l4 = new QGridLayout(frame4);
    l4->addWidget(new QLabel(QStringLiteral("Type in search letters eg wes for Western"), frame4), 0, 0, 1, 3);
    l4->addWidget(txtSearch, 1, 0);
    l4->addWidget(cmdSearch, 1, 1);
    l4->addWidget(cmdArrange, 1, 2);
    l4->addWidget(optByWayName, 2, 0);
    l4->addWidget(optByWayDescription, 2, 1);
    l4->addWidget(List1, 3, 0, 1, 3);

    cmdcancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    auto* g = new QGridLayout(this);
    g->addWidget(frame5, 0, 0);
    g->addWidget(frame4, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdcancel);
    buttons->addWidget(cmdOK);
    lblFollowNote = makeFollowNote(this);
    g->addWidget(lblFollowNote, 1, 0, 1, 2);
    g->addLayout(buttons, 2, 0, 1, 2);
    // Must exist before the first readFile below, which calls follow() on it; the same goes for
    // the note label made above, which readFile clears.
    m_follower = new FileFollower(this, QStringLiteral("Locate a Waypoint Mark"), [this](const QStringList&) { FileChanged(); });

    // The labels show what was read, as the other point windows do.
    lblFileName->setText(QStringLiteral("This File"));
    listGpxFilesIn(File1, QStringLiteral("Locate a Waypoint Mark"), configWaypointFolder(m_waypoints.config()));
    const QString name = configWaypointFileName(m_waypoints.config());
    // A configured name that is not a bare file name is not looked up in the folder: the window
    // then starts with an empty name and path.
    const QString current = isBareFileName(name) ? gpxFileName(name) : QString();
    readFile(current);
    markCurrentLine(File1, current);

    // Connected after the start file is read and marked, so that marking it does not read it a
    // second time.
    onItemChosen(File1, this, [this](QListWidgetItem* item) { readFile(item->text()); });
    // Each change to the text searches again from the first row. A miss leaves both the chosen row
    // and SearchPosition as they were.
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int found = findPointByName(Points, text, 0);
        if (found >= 0) {
            List1->setCurrentRow(found);
            SearchPosition = found;
        }
    });
    connect(cmdSearch, &QPushButton::clicked, this, &FrmWayFileLocate::searchAgain);
    connect(cmdArrange, &QPushButton::clicked, this, &FrmWayFileLocate::arrange);
    connect(cmdOK, &QPushButton::clicked, this, &FrmWayFileLocate::ok);
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOK, cmdcancel);
}

void FrmWayFileLocate::readFile(const QString& fileName)
{
    // The file itself, by its exact name.
    const QString path = fileName.isEmpty() ? QString() : joinPath(configWaypointFolder(m_waypoints.config()), fileName);
    const GpxReadResult r = readGpxFile(path, waypointWindowReadOptions());
    Points = r.points;
    FilePath = path;
    // 0 is file order, 1 by name, 2 by description. A newly read file is shown in file order until
    // Sort is pressed, whatever the radio buttons say.
    m_arranged = 0;
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    lblFileName->setText(fileName);
    lblNumPoints->setText(pointCountText(static_cast<int>(r.points.size())));
    fillList();
    sayFollowNote(lblFollowNote, {});
    m_follower->follow({FilePath});
}

void FrmWayFileLocate::FileChanged()
{
    // The first callback empties the list and its count; the second reads the file again and
    // rebuilds the list only if the points differ.
    m_choice.refresh(FilePath, List1, Points, lblFollowNote,
                     [this] {
                         Points.clear();
                         lblNumPoints->setText(pointCountText(0));
                         fillList();
                     },
                     [this] {
                         const GpxReadResult r = readGpxFile(FilePath, waypointWindowReadOptions());
                         if (!r.message.isEmpty())
                             ShowMessage(r.message, ApplicationTitle());
                         // Sorted the way the list is now before comparing: a file holding B, A
                         // shown by name as A, B would otherwise look changed on every refresh.
                         PointList now = r.points;
                         if (m_arranged == 1)
                             SortPointsByName(now);
                         else if (m_arranged == 2)
                             SortPointsByDescription(now);
                         if (now == Points)
                             return;
                         // Replaced before fillList, which builds its rows from Points.
                         Points = std::move(now);
                         lblNumPoints->setText(pointCountText(static_cast<int>(Points.size())));
                         fillList();
                     });
}

// Row n must stay Points[n], since ok() and both searches use the row as an index. Any change to
// Points therefore needs this call after it.
void FrmWayFileLocate::fillList()
{
    List1->clear();
    for (const GpxPoint& p : Points) {
        // leftJustified only pads here; a longer text is not cut and pushes the rest of its row to
        // the right.
        List1->addItem(fieldText(p.Name).leftJustified(GpxTextWidth) + QStringLiteral(": ") + fieldText(p.Desc).leftJustified(GpxTextWidth)
                       + QStringLiteral(" (") + FormatLatitude(p.Lat) + QLatin1Char(',') + FormatLongitude(p.Lon) + QLatin1Char(')'));
    }
}

void FrmWayFileLocate::searchAgain()
{
    const int found = findPointByName(Points, txtSearch->text(), SearchPosition + 1);
    if (found >= 0)
        List1->setCurrentRow(found);
    // A miss is stored too: with -1 the next press starts at row 0, so the search wraps round.
    // After a hit at row 4 it goes on from row 5.
    SearchPosition = found;
}

void FrmWayFileLocate::arrange()
{
    // With neither button checked, as when the window opens, the sort is by description.
    if (optByWayName->isChecked())
        SortPointsByName(Points);
    else
        SortPointsByDescription(Points);
    // Remembered so that FileChanged can put a reread file in the same order.
    m_arranged = optByWayName->isChecked() ? 1 : 2;
    fillList();
    // The points have moved to other rows, so nothing stays chosen and OK does nothing until a row
    // is picked again.
    List1->setCurrentRow(-1);
}

void FrmWayFileLocate::ok()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= static_cast<int>(Points.size()))
        return; // nothing chosen yet: the window stays
    // Copied before accept() closes the dialog, so the caller finds them filled in; Cancel leaves
    // them untouched.
    LocateLat = Points[static_cast<size_t>(row)].Lat;
    LocateLon = Points[static_cast<size_t>(row)].Lon;
    LocateName = Points[static_cast<size_t>(row)].Name;
    accept();
}

} // namespace corvane
