#pragma once
// "User Depth and Notes": sets the user depth (tidal offset) of a port of the sea area's
// ports file. The tide window never shows its menu entry, so the window stays switched off.

#include "platform/gui/name_label.h"

#include <QByteArray>
#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

class FileFollower;
struct PortRecord;
class TideWindowServices;

class FrmChartdepth : public QDialog {
    Q_OBJECT
public:
    explicit FrmChartdepth(TideWindowServices* tide = nullptr, QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* portnolabel = nullptr;
    NameLabel* portlabel = nullptr; // the port chosen, cut to its room
    QLabel* Label1 = nullptr;
    QLineEdit* depth = nullptr;
    QPushButton* cdok = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cdclose = nullptr;
    QLabel* lblFollowNote = nullptr; // says a chosen port gone from the file, or the file gone

private:
    void list1Click();
    void cdokClick();
    void cdcloseClick();

    TideWindowServices* m_tide;
    // The port clicked, as its record was read: the write finds it in the file as it stands.
    qint64 m_asReadNo = 0;
    QByteArray m_asRead;
    // The chosen port's name (the list keeps it chosen by its name when the file changes) and
    // the depth the box was given from its record (another text in the box was typed).
    QString m_chosenName;
    QString m_depthShown;
    int m_rowWhenGone = -1; // the current line while the file is gone
    FileFollower* m_follower = nullptr;
    std::vector<PortRecord> fillList();
    void portsChanged();
};

} // namespace corvane
