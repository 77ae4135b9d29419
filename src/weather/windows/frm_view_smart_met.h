#pragma once
// "View Wind Data": every record of the wind file, one line each, as the file stands: the window
// follows the file (a new import, another program's write) and lists it anew, the chosen line
// kept by its text. A file without wind records (none, the header alone, records of zeros) lists
// nothing and says so; a file that ends in an incomplete record says so above the list.

#include "weather/wind_file.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace corvane {

// The list line of one wind file record: day/month/year, tab, HH:MM, tab, "8.0 @ 045°T", tab,
// latitude ", " longitude; a wind or a place outside its record's ranges reads "not available".
QString windRecordLine(const WindFileRecord& r);

class FrmViewSmartMet : public QDialog {
    Q_OBJECT
public:
    // windPath: <AppData>/CorvaneVexa/~wind.dat unless given.
    explicit FrmViewSmartMet(QWidget* parent = nullptr, const QString& windPath = QString());

    // Above the list when the file holds no wind record (or there is no file): says so.
    QLabel* lblNoRecords = nullptr;
    // Above the list when the file ends in an incomplete record: says it is not used.
    QLabel* lblFileFault = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    // The file's records listed, and what the labels say, from one read.
    void readRecords();
    QString m_path;
    QStringList m_chosenWhenGone; // the time and place of the row chosen when the file emptied
};

} // namespace corvane
