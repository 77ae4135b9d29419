#pragma once
// What the two leg set-up windows ("Leg Set-up" for a course over ground, "Single Leg Set-up"
// for a course to steer) share: the speed, position and GPS boxes, the wind options, and the
// waypoint files from which a start and a destination can be picked.
//
// The file list shows the waypoint files of the waypoint folder (GPX and the older ".way"
// files); the waypoint list shows the points of the file clicked, and "Use for Start" / "Use
// for Dest" take the point the selected line stands for (its item data), never a line number
// read in another file. The waypoint list follows its file on the disk: read again when the file
// changes, the chosen point kept (found again by its point, then by its name), one gone from the
// file said under the list.

#include "passage/windows/position_boxes.h"
#include "waypoints/gpx_point.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QGridLayout;

namespace corvane {

class FileFollower;
class GpsFixBoxes;
class PassageGps;
class PassageMainWindow;
class PassageService;
class PassageStreams;
class PassageWind;
class RouteService;

// Widens a text box to show `longest` (the longest value it is given) whole.
void FitBoxToText(QLineEdit* box, const QString& longest);

// What the set-up windows work on.
struct LegSetupContext {
    RouteService& routes;
    PassageService& passage;
    PassageStreams& streams;
    PassageMainWindow& mainWindow; // its route details list, dividers
    PassageGps* gps = nullptr;   // null: no GPS in the program (its controls stay hidden)
    PassageWind* wind = nullptr; // null: no wind entry yet ("Enter Wind" disabled)
};

class LegSetupWindow : public QDialog {
    Q_OBJECT
public:
    // The points of the waypoint file last clicked, and its path.
    PointList SourcePointList;
    QString SourceFilePath;

    QLabel* Label4 = nullptr;
    QLineEdit* Txtboatspeed = nullptr;
    QLabel* lblGPSSpeed = nullptr;
    QLabel* lblSOG = nullptr;
    QPushButton* cmdUseSOG = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtstartlat = nullptr;
    QLineEdit* txtstartlon = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtdestlat = nullptr;
    QLineEdit* txtdestlon = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtgpsn = nullptr;
    QLineEdit* txtgpsE = nullptr;
    QPushButton* Cmdgpstostart = nullptr;
    QPushButton* CmdDesttogps = nullptr;
    QPushButton* cmdcancel = nullptr;
    QPushButton* Cmdok = nullptr;
    QGroupBox* frameOptions = nullptr;
    QCheckBox* chkShowWaypoints = nullptr;
    QCheckBox* chkWindOptions = nullptr;
    QGroupBox* frameWind = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtLeeWay = nullptr;
    QRadioButton* optPort = nullptr;
    QRadioButton* optStarboard = nullptr;
    QCheckBox* chkLeeway = nullptr;
    QCheckBox* chkDisplayWind = nullptr;
    QPushButton* Wind = nullptr;
    QLabel* Label6 = nullptr;
    QListWidget* fillist = nullptr;
    QLabel* Label7 = nullptr;
    QListWidget* waylist = nullptr;
    QPushButton* cmdcopytostart = nullptr;
    QPushButton* cmdcopytodest = nullptr;
    QLabel* lblFollowNote = nullptr; // the waypoint file changed under the list

    // The window's height in twips for the two display boxes (3405, 4455, 6570, 7680).
    int LayoutHeightTwips() const;

    // The waypoint list filled again from the file last clicked (empty when none was).
    void List1_LoadwayPoints();
    // The wind-options preference kept in the settings file and in Config.
    void SaveConfigSettings(bool state);

    // Handlers, public so the opener and the tests can run them as a click would.
    void ShowWaypointListClick();
    void ShowWindOptionsClick();
    void FileListClick(int row);
    void UseForStartClick();
    void UseForDestClick();
    void UseGpsSpeedClick();
    void UseLeewayClick();
    void CopyDestToGpsClick();
    virtual void CopyGpsToStartClick() = 0;
    virtual void EnterWindClick() = 0;
    virtual void CalculateClick() = 0;

protected:
    LegSetupWindow(const LegSetupContext& context, const QString& caption, bool sortedWaypoints, QWidget* parent);
    // Puts the calculation's own boxes into the input grid (row 2 onwards is free) and the
    // result frame below the options.
    QGridLayout* inputGrid() const { return m_grid; }
    QVBoxLayout* optionsColumn() const { return m_optionsColumn; }
    // Opening steps both windows share: GPS controls and texts, speed box, leeway, options.
    void openCommon();
    // The selected waypoint chosen as start or destination.
    virtual void useForStart(const GpxPoint& p) = 0;
    virtual void useForDest(const GpxPoint& p) = 0;
    // The waypoint list line of a point.
    virtual QString waypointLine(const GpxPoint& p) const = 0;
    // The GPS position as the GPS boxes show it; false (with a message) when there is no fix.
    bool gpsPosition(float& lat, float& lon);
    // The start and destination boxes, filled from stored positions (a route point, a waypoint,
    // the fix) or typed: an unchanged box reads back as the position it was filled from.
    void showPosition(QLineEdit* latBox, QLineEdit* lonBox, float lat, float lon) { m_positions.show(latBox, lonBox, lat, lon); }
    bool readPosition(const QLineEdit* box, bool latitude, float& value) const { return m_positions.read(box, latitude, value); }
    QString readPositionBox(const QString& name, const QLineEdit* box, bool latitude, float& value) const
    {
        return m_positions.readBox(name, box, latitude, value);
    }
    void layoutOptions();
    // The selected waypoint, or null.
    const GpxPoint* selectedWaypoint() const;

    LegSetupContext m_ctx;

private:
    void fillFileList();
    void waypointsChanged();
    FileFollower* m_follower = nullptr;
    FileFollower* m_folderFollower = nullptr; // the file list's, following the waypoint folder
    QString m_lostFile;                       // a chosen file the folder lost, chosen again when back
    std::optional<GpxPoint> m_chosenWhenGone; // kept while the file is gone, chosen again when it is back
    GpsFixBoxes* m_gpsBoxes = nullptr; // the GPS boxes, following the fix
    PositionBoxes m_positions;         // the start and destination boxes' stored positions
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_optionsColumn = nullptr;
    QWidget* m_lists = nullptr;
    bool m_sorted = false;
};

} // namespace corvane
