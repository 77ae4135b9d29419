#pragma once
// "Delete Waypoint file": shows the points of a clicked GPX file of the Waypoints folder and
// deletes that very file after a question.

#include "platform/gui/name_label.h"
#include "waypoints/gpx_point.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace corvane {


class FrmDeleteWay : public QDialog {
    Q_OBJECT
public:
    // folder: <Documents>/CorvaneVexa/Waypoints unless given.
    explicit FrmDeleteWay(QWidget* parent = nullptr, const QString& folder = QString());

    PointList FilePoints;
    QString FilePath;
    NameLabel* lblFileToUse = nullptr;
    QListWidget* File1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command2 = nullptr;

    void fileClicked(const QString& name);
    void deleteFile();

private:
    QString m_folder;
};

} // namespace corvane
