#pragma once
// A list of the grid file (~GrDa.tmp), one line per record, as the file was when the window
// opened. No command of the program opens it (nothing builds the grid file yet).

#include "weather/grib_grid_file.h"

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

namespace corvane {

// The list line of one grid file record: day/month/year, tab, HH:MM, tab, "8.0 @ 045°T", tab,
// precipitation "0.0", tab, pressure "000000", tab, latitude ", " longitude.
QString gridRecordLine(const GribGridRecord& r);

// The two file viewers' shared frame: the list filling the window over an OK button that
// closes it, at the given starting size. The lines' tab-separated fields show as columns.
void LayOutFileViewer(QDialog& dialog, QListWidget*& list, QPushButton*& ok, int width, int height);

class FrmViewWind : public QDialog {
    Q_OBJECT
public:
    // gridPath: <AppData>/CorvaneVexa/~GrDa.tmp unless given.
    explicit FrmViewWind(QWidget* parent = nullptr, const QString& gridPath = QString());

    QListWidget* List1 = nullptr;
    QPushButton* cmdOK = nullptr;
};

} // namespace corvane
