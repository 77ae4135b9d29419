/*
 * Shows the computed track's points in a list and writes them to a text file at a destination the
 * user can change. The constructor builds the controls and ends in Activate, which fills the list
 * and sets the default destination. SelectFilename replaces that destination, and ExportAsText
 * joins its two halves, m_folder and m_fileName, into the path for ExportCOGTextFile. The points
 * stay in the passage service, which both the list and the writer read.
 */
#include "passage/windows/frm_cog_export.h"

#include "foundation/ask_overwrite.h"
#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "passage/cog_export.h"
#include "passage/passage_service.h"
#include "platform/gui/window_keys.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

// The service is held by reference, so it must outlive the window. The default folder is worked
// out once here; Activate and the folder check before writing both use it.
FrmCOGexport::FrmCOGexport(PassageService& passage, const QString& documentsFolder, QWidget* parent)
    : QDialog(parent), m_passage(passage), m_defaultFolder(DefaultCogExportFolder(documentsFolder))
{
    holdOpeningSizeAsMinimum(this);
    setWindowTitle(QStringLiteral("Export Course Over Ground"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("Predicted Course Over Ground"), this);
    lstCOG = new QListWidget(this);
    lstCOG->setObjectName(QStringLiteral("lstCOG"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    lblSaveTo = new QLabel(this);
    lblSaveTo->setObjectName(QStringLiteral("lblSaveTo"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdSelect = new QPushButton(QStringLiteral("Select Filename"), this);
    cmdSaveAsRoute = new QPushButton(QStringLiteral("Export As Text"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(lblInstructions);
    left->addWidget(Label1);
    left->addWidget(lblSaveTo);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdSaveAsRoute);
    buttons->addWidget(cmdExit);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addWidget(lstCOG);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 3);
    top->addLayout(right, 2);
    resize(760, 420);

    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSelect, &QPushButton::clicked, this, &FrmCOGexport::SelectFilename);
    connect(cmdSaveAsRoute, &QPushButton::clicked, this, &FrmCOGexport::ExportAsText);
    // Return (in the list, or after a line was clicked) writes the file; Esc leaves.
    setWindowKeys(this, cmdSaveAsRoute, cmdExit);
    // Must come after the controls are made, since it writes to the list and the labels through
    // their pointers.
    Activate();
}

// Calling this again drops a destination chosen earlier and goes back to the default one.
void FrmCOGexport::Activate()
{
    lstCOG->clear();
    lblInstructions->setText(
        QStringLiteral("The current Course Over Ground (COG) can be exported to a text file.\r\n\r\n"
                       "The COG for the current calculation is shown in the list.\r\n\r\n"
                       "If the list is empty exit this screen and Calculate a Route.\r\n\r\n"
                       "Press 'Select Filename' to name and specify the location of the exported file.\r\n\r\n"
                       "Finally press 'Export' to complete the operation.\r\n"));
    // The list takes a copy of the lines, while the export reads CogPoints afresh. After a new
    // calculation the list shows the old track until Activate runs again.
    lstCOG->addItems(CogExportListLines(m_passage.CogPoints));
    m_folder = m_defaultFolder;
    m_fileName = DefaultCogExportFileName();
    showDestination(QStringLiteral("Destination Path\r\n"));
}

void FrmCOGexport::showDestination(const QString& heading)
{
    // Both labels are made from the destination itself, so they name the folder and the file
    // that "Export As Text" writes, whatever was chosen or cancelled before.
    Label1->setText(heading + QDir::toNativeSeparators(m_folder));
    lblSaveTo->setText(QStringLiteral("Selected Export File Name = ") + m_fileName);
}

void FrmCOGexport::SelectFilename()
{
    // The dialog opens on the destination as it stands; a cancel leaves it, and the labels, as
    // they were.
    const QString chosen = waypointsDialogs().saveFile(this, m_folder + m_fileName,
                                                       QStringLiteral("Text Files (*.txt);;All Files (*.*)"));
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // A name of blanks alone counts as no name, and the destination stays as it was.
    const QString title = info.fileName().trimmed();
    if (title.isEmpty())
        return;
    m_folder = info.absolutePath();
    // absolutePath gives no closing slash except for a root, and the path is later made by plain
    // joining. Choosing /data/trips/leg.txt gives the folder /data/trips/ and the name leg.txt;
    // for /leg.txt the folder is already / and gets no second slash.
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
    m_fileName = title;
    showDestination(QStringLiteral("Destination Folder = \r\n"));
}

void FrmCOGexport::ExportAsText()
{
    // Checked first, so that without a track the user is sent back to calculate one and not asked
    // for a destination. A last index of 0 is refused too.
    if (m_passage.lastCogIndex() <= 0) {
        ShowMessage(QStringLiteral("No Valid COG data exit this screen and Calculate a Leg or Route"));
        return;
    }
    if (m_folder.isEmpty()) {
        ShowMessage(QStringLiteral("Select location for destination file"));
        return;
    }
    if (m_fileName.isEmpty()) {
        ShowMessage(QStringLiteral("Select name for destination file"));
        return;
    }
    ExportCOGTextFile(m_folder + m_fileName);
}

// Repeats the track check because it is public and can be called without ExportAsText.
void FrmCOGexport::ExportCOGTextFile(const QString& path)
{
    if (path.isEmpty())
        return;
    if (m_passage.lastCogIndex() <= 0) {
        ShowMessage(QStringLiteral("Please calculate a route"));
        return;
    }
    // Declining to overwrite returns with the window open and the destination kept, so another
    // name can be chosen.
    if (QFileInfo::exists(path) && !AskOverwrite(this))
        return;
    // mkpath also makes missing parent folders and succeeds when the folder already exists. Its
    // result is not looked at: a folder that could not be made shows up as a failed write below.
    if (m_folder == m_defaultFolder)
        QDir().mkpath(m_defaultFolder); // the Tracks folder is made at start-up; made again if gone
    QString error;
    if (!WriteCogTextFile(path, m_passage.CogPoints, &error)) {
        ShowMessage(QStringLiteral("Disk Error - file not written"), ApplicationTitle());
        return;
    }
    ShowMessage(QStringLiteral("File Exported to \r\n") + QDir::toNativeSeparators(path), ApplicationTitle());
    // Reached only after a successful write, so an accepted result means a file was written, while
    // Exit gives a rejected one.
    accept();
}

} // namespace corvane
