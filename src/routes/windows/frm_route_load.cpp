#include "routes/windows/frm_route_load.h"

#include "platform/file_follow.h"
#include "platform/gui/follow_note.h"

#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "platform/folders.h"
#include "platform/gui/name_label.h"
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "waypoints/point_list.h"
#include "waypoints/windows/point_list_view.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "platform/gui/window_keys.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

FrmRouteLoad::FrmRouteLoad(RouteService& route, QWidget* parent, const QString& folder)
    : QDialog(parent), m_route(route), m_folder(folder.isEmpty() ? routesFolderIn(documentsFolder()) : folder)
{
    setWindowTitle(QStringLiteral("Load Route"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    mnuLoadRoute = file->addAction(QStringLiteral("Load Route"), this, &FrmRouteLoad::Open);
    mnuPrint = file->addAction(QStringLiteral("Print"), this, &FrmRouteLoad::Print);
    mnuExit = file->addAction(QStringLiteral("Exit"), this, &QDialog::reject);
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    mnuCopyAll = edit->addAction(QStringLiteral("Copy All"), this, &FrmRouteLoad::CopyAll);

    cmdOpen = new QPushButton(QStringLiteral("Open"), this);
    cmdOpen->setToolTip(QStringLiteral("Open file for destination list"));
    cmdCopy = new QPushButton(QStringLiteral("Copy"), this);
    cmdCopy->setToolTip(QStringLiteral("Copy Route to Clipboard as text"));
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setToolTip(QStringLiteral("Print Route"));
    Frame1 = new NameFrame(QStringLiteral("Route contents"), this);
    lstNewPoints = new QListWidget(Frame1);
    useFixedPitch(lstNewPoints);
    fitPointList(lstNewPoints); // a point's line whole at the window's smallest
    lstNewPoints->setUniformItemSizes(true);
    (new QVBoxLayout(Frame1))->addWidget(lstNewPoints);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(cmdOpen);
    top->addWidget(cmdCopy);
    top->addWidget(cmdPrint);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdExit);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    auto* column = new QVBoxLayout(this);
    column->setMenuBar(bar);
    column->addLayout(top);
    column->addWidget(Frame1, 1);
    lblFollowNote = makeFollowNote(this);
    column->addWidget(lblFollowNote);
    column->addLayout(bottom);
    resize(520, 420);

    m_follower = new FileFollower(this, QStringLiteral("Load Route"), [this](const QStringList&) { FileChanged(); });
    connect(cmdOpen, &QPushButton::clicked, this, &FrmRouteLoad::Open);
    connect(cmdCopy, &QPushButton::clicked, this, &FrmRouteLoad::CopyAll);
    // The print button prints as File > "Print" does.
    connect(cmdPrint, &QPushButton::clicked, this, &FrmRouteLoad::Print);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, &FrmRouteLoad::OK);
    setWindowKeys(this, cmdOK, cmdExit);
}

void FrmRouteLoad::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        QTimer::singleShot(0, this, &FrmRouteLoad::Open);
    }
}

void FrmRouteLoad::Open()
{
    const QString chosen =
        waypointsDialogs().openFile(this, m_folder, QStringLiteral("GPX file (*.gpx);;All files (*)"));
    if (chosen.trimmed().isEmpty())
        return;
    ReadDestGPXPoints(routeFilePath(chosen));
}

void FrmRouteLoad::ReadDestGPXPoints(const QString& path)
{
    FilePath = path;
    m_refusedCount = 0;
    sayFollowNote(lblFollowNote, {});
    m_follower->follow({FilePath});
    GpxReadResult r = readRouteFile(path);
    // Only named points are listed: an empty or broken file lists nothing, so no point at
    // 0N 0E can reach the route.
    Points = std::move(r.points);
    PointsRead = true;
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    lstNewPoints->clear();
    // A file of more points than a route takes is refused whole, never cut: nothing is listed
    // and OK keeps the current route.
    if (const size_t count = size_t(std::count_if(Points.cbegin(), Points.cend(), [](const GpxPoint& p) { return p.isPoint(); }));
        count > size_t(kMaxRoutePoints)) {
        m_refusedCount = count;
        Points.clear();
        PointsRead = false;
        Frame1->setTitle(QStringLiteral("Route Contents for : "), QFileInfo(path).fileName());
        ShowMessage(RouteTooLongText(count), ApplicationTitle());
        return;
    }
    // The lines go in at once, so the list lays itself out once however long the route.
    QStringList lines;
    lines.reserve(qsizetype(Points.size()));
    for (const GpxPoint& p : Points)
        lines << paddedPointListLine(p);
    lstNewPoints->addItems(lines);
    Frame1->setTitle(QStringLiteral("Route Contents for : "), QFileInfo(path).fileName());
}

void FrmRouteLoad::FileChanged()
{
    // A file no longer there leaves nothing to load: OK says so, as for a file of no point.
    m_choice.refresh(FilePath, lstNewPoints, Points, lblFollowNote,
                     [this] {
                         Points.clear();
                         lstNewPoints->clear();
                     },
                     [this] { ReadDestGPXPoints(FilePath); });
}

void FrmRouteLoad::CopyAll()
{
    // Nothing read yet, or a file without points: said, and the clipboard kept.
    copyPoints(Points, routeClipboardText(Points));
}

void FrmRouteLoad::Print() { printPoints(Points); }

void FrmRouteLoad::OK()
{
    // Nothing chosen in this opening: the window closes and the current route stays.
    if (FilePath.isEmpty()) {
        reject();
        return;
    }
    // A file chosen that gave no point (none in it, not read, too long to take): said, the
    // current route stays and the window stays open for another choice.
    if (Points.empty()) {
        ShowMessage(m_refusedCount > 0
                        ? RouteTooLongText(m_refusedCount)
                        : QStringLiteral("%1 holds no route point: there is nothing to load.\nChoose another route file.")
                              .arg(QFileInfo(FilePath).fileName()),
                    ApplicationTitle(), MessageIcon::None, this);
        return;
    }
    if (!m_route.SetCurrentRoute(Points, 0))
        return;
    RouteChanged = true;
    accept();
}

} // namespace corvane
