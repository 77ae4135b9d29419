/*
 * Builds a modal list of the tide folder's port files and stores the one picked as the ports file
 * setting. Choosing an item only copies its name into lblAreaToUse; OK then reads that label, not
 * the list's selection. The name can therefore outlive its file, so OK opens the file before the
 * setting is changed. Cancel leaves the setting alone.
 */
#include "tides/windows/frm_tides_sea_area.h"

#include "platform/gui/folder_list.h"
#include "platform/gui/follow_note.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/gui/list_choice.h"
#include "tides/port_file.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace corvane {

QStringList portFilesInTidesFolder()
{
    // The filter carries no QDir::CaseSensitive flag, so "X.HC" matches as well; IgnoreCase
    // concerns the sort, where it puts "b.hc" ahead of "C.hc".
    return QDir(tidesFolder()).entryList({QStringLiteral("*.hc")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

FrmTidesSeaArea::FrmTidesSeaArea(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Sea Area"));
    setModal(true);
    Label1 = new QLabel(QStringLiteral("Click on an area followed by OK"), this);
    lblAreaToUse = new QLabel(this);
    lblAreaToUse->setObjectName(QStringLiteral("lblAreaToUse"));
    lblAreaToUse->setFrameShape(QFrame::Box);
    FileList = new QListWidget(this);
    FileList->setObjectName(QStringLiteral("FileList"));
    followFolderList(FileList, windowTitle(), tidesFolder(), [] { return portFilesInTidesFolder(); }, nullptr);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(FileList, 1, 0, 1, 2);
    grid->addWidget(lblAreaToUse, 2, 0, 1, 2);
    grid->addWidget(cmdOk, 3, 0);
    grid->addWidget(makeFollowNote(this), 4, 0, 1, 2);
    grid->addWidget(Command2, 3, 1);
    // The label is filled only here, so it stays empty until a name is chosen, which is what
    // cmdOkClick tests first.
    onItemChosen(FileList, this,
            [this](QListWidgetItem* item) { lblAreaToUse->setText(item->text()); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOk, Command2);
    resize(320, 360);
    placeWindow(this);
}

void FrmTidesSeaArea::cmdOkClick()
{
    const QString name = lblAreaToUse->text();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Select a file by clicking a name in the list, followed by the OK button"),
                    QStringLiteral("Corvane"));
        return;
    }
    if (!name.contains(QLatin1String(".hc")) && !name.contains(QLatin1String(".HC"))) {
        ShowMessage(QStringLiteral("Problem with the area file name"), QStringLiteral("Corvane"));
        return;
    }
    const QString chosen = name.trimmed();
    // A file gone since it was listed (removed by another program) is said by its name and
    // changes no setting: the tide window would have no ports to show.
    if (QFile file(QDir(tidesFolder()).filePath(chosen)); !file.open(QIODevice::ReadOnly)) {
        ShowMessage(FileProblemText(chosen, file.errorString()), QStringLiteral("Corvane"));
        return;
    }
    // The setting is changed before accept() reports success. Each refusal above returns first,
    // which keeps the dialog open for another choice with the setting as it was.
    ChangeConfig([&chosen](ConfigRecord& c) { c.PortsFileName = chosen; });
    accept();
}

} // namespace corvane
