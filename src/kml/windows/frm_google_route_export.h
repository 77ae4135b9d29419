#pragma once
// frmGoogleRouteExport, "Export Route to Google Earth File": the points of the current route,
// or of a route file of the Routes folder chosen from the list, written as a Google Earth file
// (SaveRouteAsKML) under the name typed, which must be a bare file name. Unnamed points of the
// current route are named "Waypt" + their number, in the route itself too, when the window
// opens. The points of a chosen file follow that file on the disk while they are shown. The
// window stays open after an export.

#include "kml/windows/google_export_window.h"
#include "waypoints/gpx_point.h"
#include "waypoints/gpx_read_message.h"

#include <memory>
#include <optional>

namespace corvane {

struct ConfigRecord;
class FileFollower;
class FollowedPointChoice;
class RouteService;

class FrmGoogleRouteExport : public GoogleExportWindow {
    Q_OBJECT
public:
    // `documents` is <Documents>; the route files are those of its CorvaneVexa/Routes folder.
    // The labels carry `config`'s boat speed as it is when "Export" is pressed.
    FrmGoogleRouteExport(RouteService& routes, const ConfigRecord& config, const QString& documents,
                         QWidget* parent = nullptr);

    QListWidget* File1 = nullptr; // the Routes folder's "*.gpx" files

    // The points "Export" writes: none until the current route or a file has filled them.
    std::optional<PointList> ExportRoutePoints;

    // Writes the listed points as <Documents>/CorvaneVexa/Google Earth/<routeName>.kml. A
    // failure has been shown when it returns false.
    bool SaveRouteAsKML(const QString& routeName, const QString& description);
    void ExportClick() override;
    ~FrmGoogleRouteExport() override;

    // The route file shown changed on the disk: its points shown anew, read once; the chosen
    // line chosen again by its point, or said gone, as is the file itself.
    void FileChanged();
    QLabel* lblFollowNote = nullptr;

protected:
    void Activate() override;
    void fileChosen(const QString& name, const QString& path) override;

private:
    RouteService& m_routes;
    const ConfigRecord& m_config;
    // The route file the pane shows; empty while it shows the current route or nothing.
    QString m_shownFile;
    FileFollower* m_follower = nullptr;
    std::unique_ptr<FollowedPointChoice> m_choice;
    // ExportRoutePoints read from m_shownFile and shown.
    // The file shown read again; a refresh says the reader's message once per state of the file.
    void readShownFile(GpxReadMessage::Read how);
    GpxReadMessage m_readMessage;
};

} // namespace corvane
