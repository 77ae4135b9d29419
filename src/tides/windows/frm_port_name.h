#pragma once
// "Home Port Configuration": chooses the tide port (Config.HomePortIndex) from the sea
// area's ports file.

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

namespace corvane {

class FileFollower;
class TideWindowServices;

class FrmPortName : public QDialog {
    Q_OBJECT
public:
    explicit FrmPortName(TideWindowServices* tide = nullptr, QWidget* parent = nullptr);

    QListWidget* portlist2 = nullptr;
    QLabel* confselectedport = nullptr;
    QLabel* confportnolabel = nullptr;
    QLabel* portconfigbox = nullptr;
    QPushButton* portconfigok = nullptr;
    QPushButton* portconfigcancel = nullptr;
    QLabel* lblFollowNote = nullptr; // says a chosen port gone from the file, or the file gone

private:
    void load(); // the list filled from the ports file as it stands

    void portsChanged();
    void portlist2Click();
    void portconfigokClick();

    TideWindowServices* m_tide;
    FileFollower* m_follower = nullptr;
    QString m_chosenName; // the port chosen (not yet O.K.'d), kept by its name when the file changes
};

} // namespace corvane
