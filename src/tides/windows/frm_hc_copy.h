#pragma once
// " Ports Copy Utility": collects ports picked from the ports files of the tides folder in
// "scratch.hc" and appends them to a destination ports file.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

class FileFollower;
class TideWindowServices;

class FrmHCcopy : public QDialog {
    Q_OBJECT
public:
    explicit FrmHCcopy(TideWindowServices* tide = nullptr, QWidget* parent = nullptr);

    QListWidget* fillist = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List2 = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* fileDestName = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtname = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdcopy = nullptr;
    QPushButton* cmdcancel = nullptr;
    QLabel* lblFollowNote = nullptr; // says a picked port gone from its file, or the file gone

    QString sourcePath() const { return m_sourcePath; }

private:
    void fillistClick(const QString& name);
    void list1Click();
    void fileDestNameClick(const QString& name);
    void cmdcopyClick();
    void readSource();
    void sourceChanged();

    QString m_sourcePath;
    FileFollower* m_follower = nullptr;
};

// Appends records to a ports file (created when missing) by writing the whole new file
// atomically; the old file stays as it was until the new one is complete.
bool appendPortRecords(const QString& path, const std::vector<QByteArray>& records, QString* error = nullptr);

} // namespace corvane
