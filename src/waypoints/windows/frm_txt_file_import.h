#pragma once
// "Text File Import": a comma-separated text file of points ("NAB,50.30.00N,001.15.00W" and
// for a route a speed after a further comma) becomes an older waypoint file (".way", in the
// Waypoints folder) or an older route file (".rte", in the Routes folder); an imported route can
// also become the current route. Nothing in the program opens this window.

#include "platform/gui/name_label.h"
#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class ImportedRouteTarget;

namespace corvane {

class FileFollower;
class WaypointService;

class FrmTxtFileImport : public QDialog {
    Q_OBJECT
public:
    // documents: <Documents> unless given (the older files live in <Documents>/CorvaneVexa).
    FrmTxtFileImport(WaypointService& waypoints, ImportedRouteTarget& route, QWidget* parent = nullptr,
                     const QString& documents = QString());

    QLabel* lblInstructions = nullptr;
    NameLabel* lblPath = nullptr;
    QPushButton* Select = nullptr;
    QLabel* lblHeader = nullptr;
    QListWidget* fillist = nullptr;
    QListWidget* List1 = nullptr;
    QRadioButton* optWaypoint = nullptr;
    QRadioButton* optRoute = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* lblDestName = nullptr;
    QLineEdit* txtDestFileName = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* cmdExit = nullptr;

    // The folder the dialog of Select Source opens at.
    QString dialogFolder() const { return m_dialogFolder; }
    // The folder File1 lists and the import writes into, for the kind chosen.
    QString destinationFolder() const;

    void selectSource();
    void fileClicked(const QString& fileName);
    void import();

private:
    void loadSteps();
    void kindChosen();
    void listExistingFiles();
    void listSourceFiles();
    void setStartFolder();
    QString sourceFolder() const;

    WaypointService& m_waypoints;
    ImportedRouteTarget& m_route;
    QString m_documents;
    QString m_dialogFolder;
    FileFollower* m_folderFollower = nullptr; // the two lists', following their folders
    QString m_lostSource, m_lostExisting;     // a chosen file a list lost, chosen again when back
    std::vector<QString> m_lines; // the accepted lines behind List1
};

} // namespace corvane
