#pragma once
// frmGoogleWayPtExport, "Export Waypoints to Google Earth File": the waypoints of a GPX file of
// the Waypoints folder chosen from the list, written as a Google Earth file (SaveWaypointsAsKML)
// under the name typed. A typed ".kml" (or other extension) is dropped; what remains must be a
// bare file name. The points shown follow the chosen file on the disk. The window stays open
// after an export.

#include "kml/windows/google_export_window.h"
#include "waypoints/gpx_point.h"
#include "waypoints/gpx_read_message.h"

#include <memory>
#include <optional>

namespace corvane {

class FileFollower;
class FollowedPointChoice;

class FrmGoogleWayPtExport : public GoogleExportWindow {
    Q_OBJECT
public:
    // `documents` is <Documents>; the waypoint files are those of its CorvaneVexa/Waypoints folder.
    explicit FrmGoogleWayPtExport(const QString& documents, QWidget* parent = nullptr);

    QListWidget* fillist = nullptr; // the Waypoints folder's "*.gpx" files

    // The points "Export" writes: none until a file has been chosen.
    std::optional<PointList> ExportWaypoints;

    // The file name of a typed name: the name without its own extension ("Harbour.kml" gives
    // "Harbour"); blanks are kept.
    static QString exportFileName(const QString& typed);

    // Writes the listed points; a failure has been shown when it returns false.
    bool SaveWaypointsAsKML(const QString& fileName, const QString& description);
    void ExportClick() override;
    ~FrmGoogleWayPtExport() override;

    // The file shown changed on the disk: its points shown anew, read once; the chosen line
    // chosen again by its point, or said gone, as is the file itself.
    void FileChanged();
    QLabel* lblFollowNote = nullptr;

protected:
    void Activate() override;
    void fileChosen(const QString& name, const QString& path) override;

private:
    // The waypoint file the pane shows; empty until one is chosen.
    QString m_shownFile;
    FileFollower* m_follower = nullptr;
    std::unique_ptr<FollowedPointChoice> m_choice;
    // ExportWaypoints read from m_shownFile and shown.
    // The file shown read again; a refresh says the reader's message once per state of the file.
    void readShownFile(GpxReadMessage::Read how);
    GpxReadMessage m_readMessage;
};

} // namespace corvane
