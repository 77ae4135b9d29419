/*
 * Shows the points of a chosen GPX file and writes them out as a Google Earth file. fileChosen
 * notes the path, follows that file and reads it through readShownFile, which fills both the pane
 * and ExportWaypoints. When the follower reports a change, FileChanged has the same file read
 * again, or empties the points if it is gone. ExportClick writes what ExportWaypoints holds at
 * that moment, without reading the file itself, so pane and points must be changed together.
 */
#include "kml/windows/frm_google_way_pt_export.h"

#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "kml/kml_writers.h"
#include "platform/file_follow.h"
#include "platform/gui/follow_note.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/windows/point_list_view.h"
#include "waypoints/sample_waypoint_file.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace corvane {

FrmGoogleWayPtExport::FrmGoogleWayPtExport(const QString& documents, QWidget* parent)
    : GoogleExportWindow(documents, QStringLiteral("Export Waypoints to Google Earth File"),
                         QStringLiteral("Click on a file to show details (Lat, Long, Waypoint Name)"),
                         QStringLiteral("Destination filename"), QStringLiteral("Comments"), parent)
{
    holdOpeningSizeAsMinimum(this);
    fillist = fileList;
    fillist->setObjectName(QStringLiteral("fillist"));
    lblFollowNote = makeFollowNote(this);
    if (auto* top = qobject_cast<QVBoxLayout*>(layout()))
        top->addWidget(lblFollowNote);
    // Made before the follower, whose callback runs FileChanged and dereferences m_choice.
    m_choice = std::make_unique<FollowedPointChoice>();
    m_follower = new FileFollower(this, QStringLiteral("Export Waypoints to Google Earth File"),
                                  [this](const QStringList&) { FileChanged(); });
}

// Defaulted here, not in the header, because unique_ptr needs the whole FollowedPointChoice to
// delete it and the header only declares that type.
FrmGoogleWayPtExport::~FrmGoogleWayPtExport() = default;

void FrmGoogleWayPtExport::Activate()
{
    lblInstructions->setText(instructionsText({
        QStringLiteral("Corvane Waypoint(.way) files can be exported to a Google Earth (kml) file."),
        QStringLiteral("Waypoint files are shown on the left, click on a file name and the pane on the right shows the "
                       "details.."),
        QStringLiteral("The waypoint file name will be used for the exported file, press 'Export' to complete the "
                       "operation"),
        QStringLiteral("The exported file can viewed in Google Earth or sent to other PC's for viewing."),
        exportedFilesText(m_documents),
        QStringLiteral("In Windows, navigate to the above folder and double click on the required file, Google Earth will "
                       "launch automatically and display the waypoints. "),
        QStringLiteral("Google Earth must be installed on your PC for viewing but it is not necessary for creating the "
                       "compatible files."),
    }));
    listFiles(waypointsFolderIn(m_documents), QStringLiteral("*.gpx"));
}

void FrmGoogleWayPtExport::fileChosen(const QString&, const QString& path)
{
    // The file listed is the file read, whatever dots its name holds.
    m_shownFile = path;
    sayFollowNote(lblFollowNote, {});
    m_follower->follow({path});
    readShownFile(GpxReadMessage::Read::Opened);
}

void FrmGoogleWayPtExport::readShownFile(GpxReadMessage::Read how)
{
    const GpxReadResult read = readGpxFile(m_shownFile, waypointWindowReadOptions());
    m_readMessage.say(m_shownFile, read, how);
    // Taken over even when the read gave no points, so those of a file shown earlier do not linger
    // for an export.
    ExportWaypoints = read.points;
    FillPointList(ExportWaypoints);
}

void FrmGoogleWayPtExport::FileChanged()
{
    if (m_shownFile.isEmpty())
        return;
    // The points of the file shown are always held (none while it is gone), so the choice
    // compares the same list before and after the file is read again.
    if (!ExportWaypoints)
        ExportWaypoints.emplace();
    m_choice->refresh(m_shownFile, List1, *ExportWaypoints, lblFollowNote,
                      [this] {
                          m_readMessage.fileGone();
                          // An empty list rather than no list: refresh was given a reference to
                          // the list inside the optional, which a reset would destroy.
                          ExportWaypoints = PointList{};
                          FillPointList(ExportWaypoints);
                     },
                     [this] { readShownFile(GpxReadMessage::Read::Refreshed); });
}

QString FrmGoogleWayPtExport::exportFileName(const QString& typed)
{
    // Only the last dot counts: "a.b.kml" gives "a.b", and ".kml" gives an empty name, which
    // ExportClick has to catch.
    const qsizetype dot = typed.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? typed.left(dot) : typed;
}

bool FrmGoogleWayPtExport::SaveWaypointsAsKML(const QString& fileName, const QString& description)
{
    // The member hides the free function of the same name, hence the corvane:: prefix. A null
    // pointer goes out when no list is held, which differs from a pointer to an empty list.
    const KmlWriteResult result = corvane::SaveWaypointsAsKML(CorvaneDocumentsFolder(m_documents), fileName,
                                                              description, ExportWaypoints ? &*ExportWaypoints : nullptr);
    return result.success;
}

void FrmGoogleWayPtExport::ExportClick()
{
    // An empty name or a folder part is refused in the name as typed, before its extension is
    // dropped.
    if (!acceptableName(txtFileName->text()))
        return;
    const QString name = exportFileName(txtFileName->text());
    // Checked a second time because dropping the extension can empty the name: ".kml" is not blank
    // as typed, but nothing is left of it here.
    if (!acceptableName(name))
        return;
    if (SaveWaypointsAsKML(name, txtDescription->text()))
        ShowMessage(savedMessage(m_documents, name), QStringLiteral("Corvane"));
    else
        ShowMessage(QStringLiteral("An Error has occured - Nothing saved "), QStringLiteral("Corvane"));
}

} // namespace corvane
