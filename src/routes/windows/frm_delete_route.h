#pragma once
// "Delete Route": shows the route points of a clicked GPX file of the Routes folder and deletes
// that very file after a question that names it. The current route is not touched.

#include "platform/gui/name_label.h"
#include "waypoints/gpx_point.h"
#include "waypoints/windows/point_list_view.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace corvane {

class FileFollower;


class FrmDeleteRoute : public QDialog {
    Q_OBJECT
public:
    // folder: <Documents>/CorvaneVexa/Routes unless given.
    explicit FrmDeleteRoute(QWidget* parent = nullptr, const QString& folder = QString());

    PointList FilePoints;
    QString FilePath;
    QGroupBox* Frame1 = nullptr;
    NameLabel* lblFileToUse = nullptr;
    QListWidget* File1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command2 = nullptr;

    void fileClicked(const QString& name);
    void deleteFile();
    // The file shown changed on the disk: its route points shown anew, read once; the chosen
    // line chosen again by its name, or said gone.
    void FileChanged();
    QLabel* lblFollowNote = nullptr;

private:
    QString m_folder;
    FileFollower* m_follower = nullptr;
    // The point chosen when the file went, chosen again when it is back.
    FollowedPointChoice m_choice;
    // FilePoints read from FilePath and shown.
    void readPoints();
};

} // namespace corvane
