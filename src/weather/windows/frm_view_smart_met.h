#pragma once
// "View Wind Data": every record of the wind file, one line each, as the file was when the
// window opened.

#include "weather/wind_file.h"

#include <QDialog>
#include <QString>
#include <vector>

class QListWidget;
class QPushButton;

namespace corvane {

// The list line of one wind file record: day/month/year, tab, HH:MM, tab, "8.0 @ 045°T", tab,
// latitude ", " longitude.
QString windRecordLine(const WindFileRecord& r);

class FrmViewSmartMet : public QDialog {
    Q_OBJECT
public:
    // windPath: <AppData>/CorvaneVexa/~wind.dat unless given.
    explicit FrmViewSmartMet(QWidget* parent = nullptr, const QString& windPath = QString());

    QListWidget* List1 = nullptr;
    QPushButton* cmdOK = nullptr;
};

} // namespace corvane
