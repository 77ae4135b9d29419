/*
 * Lets the user export the current route, or a GPX file picked from the Routes folder, to Google
 * Earth. Both sources fill ExportRoutePoints, which feeds the list on screen as well as the
 * export. A non-empty m_shownFile means the points came from a file, and that file is then
 * followed on disk. Choosing a file and a later change to it both read through readShownFile,
 * while Activate copies the current route directly.
 */
#include "kml/windows/frm_google_route_export.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "kml/kml_writers.h"
#include "platform/file_follow.h"
#include "platform/gui/follow_note.h"
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/windows/point_list_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace corvane {

FrmGoogleRouteExport::FrmGoogleRouteExport(RouteService& routes, const ConfigRecord& config, const QString& documents,
                                           QWidget* parent)
    : GoogleExportWindow(documents, QStringLiteral("Export Route to Google Earth File"),
                         QStringLiteral("Click on route file to show details (Lat, Long, Waypoint Name)"),
                         QStringLiteral("Destination filename"), QStringLiteral("Route Comments"), parent),
      m_routes(routes), m_config(config)
{
    holdOpeningSizeAsMinimum(this);
    // A second name for the base window's fileList, not another widget.
    File1 = fileList;
    File1->setObjectName(QStringLiteral("File1"));
    lblFollowNote = makeFollowNote(this);
    if (auto* top = qobject_cast<QVBoxLayout*>(layout()))
        top->addWidget(lblFollowNote);
    m_choice = std::make_unique<FollowedPointChoice>();
    // The callback can ignore the changed paths because this window follows one file at most, the
    // one in m_shownFile.
    m_follower = new FileFollower(this, QStringLiteral("Export Route to Google Earth File"),
                                  [this](const QStringList&) { FileChanged(); });
}

// Defined here because unique_ptr needs the complete FollowedPointChoice to delete it, and the
// header only forward-declares that class.
FrmGoogleRouteExport::~FrmGoogleRouteExport() = default;

void FrmGoogleRouteExport::Activate()
{
    lblInstructions->setText(instructionsText({
        QStringLiteral("Corvane Route files can be exported to a Google Earth (kml) file."),
        QStringLiteral("Route files are shown on the left, click on a route name and the pane on the right shows the "
                       "route details.."),
        QStringLiteral("The route file name will be used for the exported file, press 'Export' to complete the operation"),
        QStringLiteral("The exported file can viewed in Google Earth or sent to other PC's for viewing."),
        exportedFilesText(m_documents),
        QStringLiteral("In Windows, navigate to the above folder and double click on the required file, Google Earth will "
                       "launch automatically and locate the route on screen. "),
        QStringLiteral("Google Earth must be installed on your PC for viewing but it is not necessary for creating the "
                       "compatible files."),
    }));
    listFiles(routesFolderIn(m_documents), QStringLiteral("*.gpx"));

    if (m_routes.pointCount() < 1)
        return; // the list stays as it was, and so does the file it shows
    // The pane shows the current route, no file.
    m_shownFile.clear();
    // Should a change notice still arrive after this, FileChanged finds m_shownFile empty and
    // returns, so the current route is not overwritten.
    m_follower->follow({});
    sayFollowNote(lblFollowNote, {});
    // The route's own points take the names, so the export and the route agree.
    m_routes.nameUnnamedPoints();
    // Copied after the naming above so that the new names are included. The fieldText pass then
    // alters this copy alone, not the route.
    PointList points = m_routes.routePoints();
    for (GpxPoint& p : points)
        p.Name = fieldText(p.Name);
    ExportRoutePoints = std::move(points);
    FillPointList(ExportRoutePoints);
}

void FrmGoogleRouteExport::fileChosen(const QString&, const QString& path)
{
    // The file listed is the file read, whatever dots its name holds.
    m_shownFile = path;
    sayFollowNote(lblFollowNote, {});
    m_follower->follow({path});
    readShownFile(GpxReadMessage::Read::Opened);
}

void FrmGoogleRouteExport::readShownFile(GpxReadMessage::Read how)
{
    // Route points only: loose waypoints in the same file must not become corners of the exported
    // line.
    GpxReadOptions options;
    options.takeWpt = false;
    options.takeRtept = true;
    const GpxReadResult read = readGpxFile(m_shownFile, options);
    m_readMessage.say(m_shownFile, read, how);
    // Assigned whatever the read's outcome, so points of an earlier file never remain under this
    // one. The optional now holds a list, perhaps an empty one.
    ExportRoutePoints = read.points;
    FillPointList(ExportRoutePoints);
}

void FrmGoogleRouteExport::FileChanged()
{
    if (m_shownFile.isEmpty())
        return;
    // The points of the file shown are always held (none while it is gone), so the choice
    // compares the same list before and after the file is read again.
    if (!ExportRoutePoints)
        ExportRoutePoints.emplace();
    // The optional already holds a list, so the assignments in both callbacks replace the contents
    // of that same PointList object.
    m_choice->refresh(m_shownFile, List1, *ExportRoutePoints, lblFollowNote,
                      [this] {
                          // Emptied rather than reset: pressing Export while the file is gone
                          // reports a list of 0 points, not "Nothing selected".
                          m_readMessage.fileGone();
                          ExportRoutePoints = PointList{};
                          FillPointList(ExportRoutePoints);
                     },
                     [this] { readShownFile(GpxReadMessage::Read::Refreshed); });
}

bool FrmGoogleRouteExport::SaveRouteAsKML(const QString& routeName, const QString& description)
{
    // The qualifier is needed because this member hides the free function of the same name.
    // Without a list it passes null, which the free function reports as a failure.
    const KmlWriteResult result =
        corvane::SaveRouteAsKML(CorvaneDocumentsFolder(m_documents), routeName, description,
                                ExportRoutePoints ? &*ExportRoutePoints : nullptr, m_config.BoatSpeed);
    return result.success;
}

void FrmGoogleRouteExport::ExportClick()
{
    // Must precede the size check, which reads through the optional.
    if (!ExportRoutePoints) {
        ShowMessage(QStringLiteral("Nothing selected"), QStringLiteral("Corvane"));
        return;
    }
    // A single point makes no route: nothing is written, and the window says why.
    if (ExportRoutePoints->size() < 2) {
        ShowMessage(NothingToExportText(QStringLiteral("a route needs two points, and the list holds %1").arg(ExportRoutePoints->size())),
                    QStringLiteral("Corvane"));
        return;
    }
    const QString name = txtFileName->text();
    if (!acceptableName(name))
        return;
    // No else branch is needed, since the free function has already shown any failure.
    if (SaveRouteAsKML(name, txtDescription->text()))
        ShowMessage(savedMessage(m_documents, name), QStringLiteral("Corvane"));
}

} // namespace corvane
