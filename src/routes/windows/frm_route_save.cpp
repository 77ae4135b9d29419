/*
 * Lists the current route's points and writes them to a GPX file chosen in a dialog. The
 * constructor takes its own copy of the points from the route service, and listing, saving,
 * copying and printing all work from that copy. The save buttons and OK share one save routine,
 * whose outcome decides whether the window closes: only a failed write keeps it open. OK is the
 * one command that touches the current route, and it changes nothing there but point names.
 */
#include "routes/windows/frm_route_save.h"

#include "foundation/windows/clipboard_copy.h"
#include "foundation/ask_overwrite.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/text_room.h"
#include "platform/csv_text.h"
#include "platform/folders.h"
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "waypoints/point_list.h"
#include "waypoints/windows/point_list_view.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "platform/gui/window_keys.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

FrmRouteSave::FrmRouteSave(RouteService& route, QWidget* parent, const QString& folder)
    : QDialog(parent), m_route(route), m_folder(folder.isEmpty() ? routesFolderIn(documentsFolder()) : folder)
{
    holdOpeningSizeAsMinimum(this);
    setWindowTitle(QStringLiteral("Save Route"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    mnuSaveAs = file->addAction(QStringLiteral("Save As"), this, &FrmRouteSave::SaveAs);
    mnuPrint = file->addAction(QStringLiteral("Print"), this, &FrmRouteSave::Print);
    mnuExit = file->addAction(QStringLiteral("Exit"), this, &QDialog::reject);
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    mnuCopyAll = edit->addAction(QStringLiteral("Copy All"), this, &FrmRouteSave::CopyAll);

    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setToolTip(QStringLiteral("Save Route"));
    cmdCopy = new QPushButton(QStringLiteral("Copy"), this);
    cmdCopy->setToolTip(QStringLiteral("Copy Route to Clipboard as text"));
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setToolTip(QStringLiteral("Print Route"));
    auto* frame = new QGroupBox(QStringLiteral("Route contents"), this);
    lstRoutePoints = new QListWidget(frame);
    (new QVBoxLayout(frame))->addWidget(lstRoutePoints);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(cmdSave);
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
    column->addWidget(frame, 1);
    column->addLayout(bottom);
    resize(420, 400);

    connect(cmdSave, &QPushButton::clicked, this, &FrmRouteSave::SaveAs);
    connect(cmdCopy, &QPushButton::clicked, this, &FrmRouteSave::CopyAll);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmRouteSave::Print);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, &FrmRouteSave::OK);
    setWindowKeys(this, cmdOK, cmdExit);

    // The window's own list: the route's points under the names they are saved with; the
    // current route itself is not changed by opening the window.
    RoutePointList = m_route.routePointsForSaving();
    // RoutePointList has to be set before this call, which builds the list's lines from it.
    fillList();
}

// Rebuilds the list from RoutePointList, clearing it first so that a second call does not double
// the lines; line k then shows element k.
void FrmRouteSave::fillList()
{
    lstRoutePoints->clear();
    for (const GpxPoint& p : RoutePointList)
        lstRoutePoints->addItem(routeListLine(p));
}

// Runs the steps of one save and stops at the first that ends it: a blank file name gives
// Cancelled, a refused overwrite Declined, a write error Failed. RouteFileSaved and SavedPath keep
// their old values after Cancelled and Declined, because both return before the write is tried.
FrmRouteSave::SaveOutcome FrmRouteSave::SaveRouteGPXFile()
{
    const QString chosen = waypointsDialogs().saveFile(this, m_folder, QStringLiteral("GPX file (*.gpx)"));
    if (chosen.trimmed().isEmpty())
        return SaveOutcome::Cancelled;
    // The path is completed before the check below, so the overwrite question concerns the very
    // file that will be written, not the name as typed.
    const QString path = routeFilePath(chosen);
    if (QFileInfo::exists(path) && !AskOverwrite(this))
        return SaveOutcome::Declined;
    QString error;
    if (!writeRouteFile(path, RoutePointList, &error)) {
        // An earlier save in this window no longer counts after a failed one, so OK will offer to
        // save again. SavedPath still names the file of the last save that succeeded.
        RouteFileSaved = false;
        ShowMessage(QStringLiteral("The route could not be saved to %1").arg(QFileInfo(path).fileName())
                        + QLatin1Char('\n') + error,
                    QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return SaveOutcome::Failed;
    }
    RouteFileSaved = true;
    SavedPath = path;
    return SaveOutcome::Saved;
}

void FrmRouteSave::SaveAs()
{
    // An empty list ends here, before the file dialog opens, and the window stays open.
    if (RoutePointList.empty()) {
        ShowMessage(QStringLiteral("Nothing to save!"), ApplicationTitle());
        return;
    }
    // A failed save is reported and the window stays open for another try.
    if (SaveRouteGPXFile() == SaveOutcome::Failed)
        return;
    accept();
}

// Offers a save if none has been made, then passes the listed names on to the current route and
// closes.
void FrmRouteSave::OK()
{
    // The tests run from left to right, so the file dialog opens only when nothing is saved yet
    // and there are points to save. Cancelled and Declined pass on to the naming below; Failed
    // leaves the route's names as they were.
    if (!RouteFileSaved && !RoutePointList.empty() && SaveRouteGPXFile() == SaveOutcome::Failed)
        return;
    // The current route's unnamed points take the names they were listed (and saved) with, and
    // each leg the name of the point it ends at.
    RouteService::ChangeBatch batch(m_route);
    // The route service counts points from 1, unlike RoutePointList, so the loop includes
    // pointCount() itself. A point that has a name is given that same name again; in a route of
    // three whose second is unnamed, only k = 2 gets a generated one, generatedPointName(2).
    for (int k = 1; k <= m_route.pointCount(); ++k)
        m_route.SetPointName(k, fieldText(m_route.point(k).Name).isEmpty() ? generatedPointName(k) : m_route.point(k).Name);
    accept();
}

// Puts one CSV line for each point on the clipboard: name, latitude, longitude. Each line ends in
// CR LF, the last one too, so two points give two complete lines.
void FrmRouteSave::CopyAll()
{
    if (!pointsToWorkOn(RoutePointList, PointCommand::Copy))
        return;
    QString text;
    for (const GpxPoint& p : RoutePointList)
        text += csvLine({fieldText(p.Name), FormatLatitude(p.Lat), FormatLongitude(p.Lon)}) + QStringLiteral("\r\n");
    copyToClipboard(this, text, waypointsDialogs().clipboard);
}

// Prints the window's own copy, so unnamed points appear under the names they are listed with.
void FrmRouteSave::Print()
{
    printPoints(RoutePointList);
}

} // namespace corvane
