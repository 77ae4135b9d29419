/*
 * Converts a comma-separated text file into a .way or .rte file. Clicking a file in the source
 * list reads and checks it, leaving the accepted lines in m_lines and their display in List1;
 * import then converts m_lines and writes the result, so a file has to be clicked first. Changing
 * the kind empties both, because the check depends on it. The source folder is the service's
 * LastExportFolder setting, and the destination folder follows from the radio buttons.
 */
#include "waypoints/windows/frm_txt_file_import.h"

#include "platform/gui/follow_note.h"
#include "platform/gui/folder_list.h"
#include "platform/file_follow.h"
#include "platform/gui/name_label.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "platform/folders.h"
#include "platform/gui/list_choice.h"
#include "waypoints/imported_route.h"
#include "waypoints/legacy_files.h"
#include "waypoints/point_text.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

const QString Title = QStringLiteral("Corvane");

QString instructionsText()
{
    const QString gap = QStringLiteral("\n\n");
    return QStringLiteral("Text Files (txt) can be imported and converted to a Corvane Route or Waypoint(.rte or .way) files.") + gap
           + QStringLiteral("Text files are shown on the left, the pane on the right shows the contents.") + gap
           + QStringLiteral("Click on a file name and this name will be used for the imported file, if thetext files are stored in an alternative location")
           + gap + QStringLiteral("'Select Source' and navigate to the required file and location.") + gap
           + QStringLiteral("Finally press 'Import' to complete the operation.") + gap
           + QStringLiteral("The imported File will be made in the Corvane folder");
}

// The folder a dialog opens at when no source folder is known: the home folder stands in for
// the root of the system drive.
QString homeFolder() { return QDir::homePath() + QLatin1Char('/'); }

bool endsInSeparator(const QString& folder)
{
    const QString tail = folder.right(2);
    return tail.contains(QLatin1Char('\\')) || tail.contains(QLatin1Char('/'));
}

// The file's lines, or the message of why they cannot be read: the error number of the older
// program (53 no such file, 70 not allowed, 75 any other access failure) and the system's
// description.
bool readLines(const QString& path, QStringList& lines, QString& failure)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // Existence is asked first, so a missing file gives 53 whatever error the failed open has
        // left.
        const int number = !f.exists() ? 53 : f.error() == QFileDevice::PermissionsError ? 70 : 75;
        failure = QStringLiteral("This file produces the following error - please check the file. Error Number ")
                  + QString::number(number) + QStringLiteral("  ") + FileProblemText(path, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    // readAll returns whatever it got and cannot itself report a failure, so the error state is
    // what tells a broken read from a short file.
    if (f.error() != QFileDevice::NoError) {
        failure = QStringLiteral("This file produces the following error - please check the file. Error Number 57  ")
                  + FileProblemText(path, f.errorString());
        return false;
    }
    lines = legacyTextFileLines(bytes);
    return true;
}

// The destination's name: the text as typed, trimmed, without the extension of a file this
// window reads or writes (".txt", ".way", ".rte"); any other dots belong to the name, so
// "Solent.2010" and "Solent.2010.txt" both give "Solent.2010".
QString destinationName(const QString& typed)
{
    QString name = typed.trimmed();
    for (const char* ext : {".txt", ".way", ".rte"})
        if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) {
            // All three extensions are four characters long. Only one is removed, because of the
            // break: "a.way.txt" becomes "a.way", not "a".
            name.chop(4);
            break;
        }
    // Trimmed again for a blank that stood before the extension: "Solent .txt" becomes "Solent". A
    // bare ".txt" ends up empty, which import refuses.
    return name.trimmed();
}

} // namespace

// Both waypoints and route are held as references and have to outlive the window.
FrmTxtFileImport::FrmTxtFileImport(WaypointService& waypoints, ImportedRouteTarget& route, QWidget* parent, const QString& documents)
    : QDialog(parent), m_waypoints(waypoints), m_route(route), m_documents(documents.isEmpty() ? documentsFolder() : documents)
{
    holdOpeningSizeAsMinimum(this);
    setWindowTitle(QStringLiteral("Text File Import"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);

    auto* instructions = new QGroupBox(QStringLiteral("Instructions"), this);
    lblInstructions = new QLabel(instructions);
    lblInstructions->setTextFormat(Qt::PlainText);
    lblInstructions->setWordWrap(true);
    (new QVBoxLayout(instructions))->addWidget(lblInstructions);

    lblPath = new NameLabel(this, 60);
    // Plain text, so that a folder or file name containing markup characters is shown as it is.
    lblPath->setTextFormat(Qt::PlainText);
    Select = new QPushButton(QStringLiteral("Select Source"), this);
    lblHeader = new QLabel(QStringLiteral("Click on filename to display details "), this);
    fillist = new QListWidget(this);
    List1 = new QListWidget(this);

    auto* kind = new QGroupBox(QStringLiteral("Select Waypoint or Route File"), this);
    optWaypoint = new QRadioButton(QStringLiteral("Waypoint"), kind);
    optRoute = new QRadioButton(QStringLiteral("Route"), kind);
    Check1 = new QCheckBox(QStringLiteral("Make This Route Current"), kind);
    auto* kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(optWaypoint);
    kindLayout->addWidget(optRoute);
    kindLayout->addWidget(Check1);

    lblDestName = new QLabel(this);
    txtDestFileName = new QLineEdit(this);
    Label1 = new QLabel(QStringLiteral("Existing Corvane Files"), this);
    File1 = new QListWidget(this);
    Save = new QPushButton(QStringLiteral("Import"), this);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);

    auto* g = new QGridLayout(this);
    g->addWidget(instructions, 0, 0, 1, 3);
    g->addWidget(lblPath, 1, 0, 1, 2);
    g->addWidget(Select, 1, 2);
    g->addWidget(lblHeader, 2, 0);
    g->addWidget(fillist, 3, 0, 4, 1);
    g->addWidget(List1, 3, 1, 4, 2);
    g->addWidget(kind, 7, 0, 3, 1);
    g->addWidget(lblDestName, 7, 1);
    g->addWidget(txtDestFileName, 8, 1);
    g->addWidget(Label1, 7, 2);
    g->addWidget(File1, 8, 2, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Save);
    buttons->addWidget(cmdExit);
    g->addLayout(buttons, 10, 0, 1, 3);
    g->addWidget(makeFollowNote(this), 11, 0, 1, 3);

    // Qt sends clicked for a user's click but not for setChecked, so code that sets a button has
    // to call kindChosen itself, as loadSteps does.
    connect(optRoute, &QRadioButton::clicked, this, &FrmTxtFileImport::kindChosen);
    connect(optWaypoint, &QRadioButton::clicked, this, &FrmTxtFileImport::kindChosen);
    connect(Select, &QPushButton::clicked, this, &FrmTxtFileImport::selectSource);
    onItemChosen(fillist, this, [this](QListWidgetItem* item) { fileClicked(item->text()); });
    connect(Save, &QPushButton::clicked, this, &FrmTxtFileImport::import);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    // Return in the file name box imports.
    setWindowKeys(this, Save);

    // Both lists follow their folders: a file made or removed there is listed as it stands.
    m_folderFollower = new FileFollower(this, QStringLiteral("Import Text File"), [this](const QStringList&) {
        refillKeepingChoice(fillist, [this] { listSourceFiles(); }, nullptr, m_lostSource);
        refillKeepingChoice(File1, [this] { listExistingFiles(); }, nullptr, m_lostExisting);
    });
    // Has to come after m_folderFollower is created: loadSteps reaches listExistingFiles through
    // kindChosen, and that uses the pointer, which is null until then.
    loadSteps();
    placeWindow(this);
}

// Read from the settings on each call and not cached, so a folder stored by selectSource counts at
// once.
QString FrmTxtFileImport::sourceFolder() const { return m_waypoints.config().LastExportFolder.trimmed(); }

QString FrmTxtFileImport::destinationFolder() const
{
    return joinPath(joinPath(m_documents, QStringLiteral("CorvaneVexa")),
                    optWaypoint->isChecked() ? QStringLiteral("Waypoints") : QStringLiteral("Routes"));
}

// The opening steps: Route chosen, the instructions, the text files of the source folder, the
// existing older files and the dialog's starting folder.
void FrmTxtFileImport::loadSteps()
{
    // selectSource runs these steps too, so choosing a source puts the window back to Route and
    // empties the listed lines.
    optRoute->setChecked(true);
    kindChosen();
    lblInstructions->setText(instructionsText());
    listSourceFiles();
}

void FrmTxtFileImport::listSourceFiles()
{
    fillist->clear();
    const QString source = sourceFolder();
    // An empty path would make QDir use the working directory and list unrelated text files, so
    // without a source the list stays empty.
    if (!source.isEmpty()) {
        QDir dir(source);
        dir.setNameFilters({QStringLiteral("*.txt")}); // any case of ".txt"
        fillist->addItems(dir.entryList(QDir::Files, QDir::Name));
    }
}

// Folder and name filter both follow the radio buttons and have to agree. A folder that does not
// exist yet simply gives an empty list.
void FrmTxtFileImport::listExistingFiles()
{
    File1->clear();
    QDir dir(destinationFolder());
    dir.setNameFilters({optRoute->isChecked() ? QStringLiteral("*.rte") : QStringLiteral("*.way")});
    File1->addItems(dir.entryList(QDir::Files, QDir::Name));
    // Set anew on each refill, because a change of kind moves the destination and a new source
    // reaches this point through loadSteps and kindChosen.
    m_folderFollower->followFolders({sourceFolder(), destinationFolder()});
}

void FrmTxtFileImport::kindChosen()
{
    const bool route = optRoute->isChecked();
    listExistingFiles();
    // The lines were checked for the other kind, so they cannot be carried over; the file has to
    // be clicked again. List1 and m_lines are emptied together because import counts the one and
    // converts the other.
    List1->clear();
    m_lines.clear();
    setStartFolder();
    lblDestName->setText(route ? QStringLiteral("Imported Route Name") : QStringLiteral("Imported Waypoint File Name"));
    // Unticked before it is hidden, so the box is clear when the user comes back to Route.
    if (!route)
        Check1->setChecked(false);
    Check1->setVisible(route);
}

// Chooses where the Select Source dialog opens. With no source it is the home folder; "D:/Charts/"
// is used as it stands; "D:/Charts", with no separator at its end, falls back to home.
void FrmTxtFileImport::setStartFolder()
{
    const QString source = sourceFolder();
    if (source.isEmpty()) {
        m_dialogFolder = homeFolder();
        lblPath->setText(QStringLiteral("Source Folder = ") + m_dialogFolder);
    } else if (endsInSeparator(source)) {
        m_dialogFolder = source;
        lblPath->setText(QStringLiteral("Source Folder = ") + source);
    } else {
        m_dialogFolder = homeFolder(); // the label keeps what it showed
    }
}

void FrmTxtFileImport::selectSource()
{
    const QString chosen = waypointsDialogs().openFile(this, m_dialogFolder, QStringLiteral("Text Files(*.txt);;All Files (*.*)"));
    const QFileInfo info(chosen);
    if (chosen.isEmpty() || info.fileName().isEmpty())
        return; // cancelled: nothing changes
    lblPath->setText(QStringLiteral("Selected Export File Name = ") + info.fileName());
    // The closing slash matters: setStartFolder uses a stored folder only if it finds a separator
    // at the end.
    const QString folder = info.absolutePath() + QLatin1Char('/');
    // A folder with "A:" in its path, in either case, is not stored, so sourceFolder and the file
    // list stay with the earlier one.
    if (!folder.contains(QLatin1String("A:"), Qt::CaseInsensitive)) {
        // The settings in memory change first, so the window works with the new folder even if the
        // settings file cannot be read or written.
        m_waypoints.config().LastExportFolder = folder;
        // Only this field of the stored settings changes.
        ConfigRecord stored;
        const QString settings = ConfigFilePath();
        // If the file cannot be read, nothing is written, so a record that was never filled does
        // not replace it.
        if (readConfigFile(settings, stored)) {
            stored.LastExportFolder = folder;
            writeConfigFile(settings, stored);
        }
    }
    lblPath->setText(QStringLiteral("Source Folder = ") + folder);
    // The extension may stay here, since destinationName removes it at import. The chosen file is
    // not read: it has to be clicked in the list, which shows only .txt files.
    txtDestFileName->setText(info.fileName());
    loadSteps();
}

void FrmTxtFileImport::fileClicked(const QString& fileName)
{
    // Emptied before anything can fail, so a file that is unreadable or refused leaves nothing to
    // import from the one clicked before.
    List1->clear();
    m_lines.clear();
    // Only the last extension goes: "Solent.2010.txt" suggests "Solent.2010".
    txtDestFileName->setText(QFileInfo(fileName).completeBaseName());
    QStringList lines;
    QString failure;
    if (!readLines(joinPath(sourceFolder(), fileName), lines, failure)) {
        ShowMessage(failure, Title);
        return;
    }
    const LegacyTextCheck check = checkLegacyTextLines(lines, optRoute->isChecked());
    // An invalid result rejects the whole file. Single bad lines in a usable file come back in
    // check.refused and are reported further down, after the good ones are listed.
    if (!check.valid) {
        ShowMessage(QStringLiteral("File contains invalid lines"), Title);
        return;
    }
    // The display text and the lines to convert are separate lists, set together so that a filled
    // List1 stands for a filled m_lines.
    List1->addItems(check.listed);
    m_lines = check.lines;
    // Lines without a usable position (or speed) are not listed: say which, and why.
    if (!check.refused.isEmpty()) {
        ShowMessage(QStringLiteral("File contains invalid lines") + QLatin1Char('\n') + refusedLinesText(check.refused)
                        + QLatin1Char('\n') + QStringLiteral("These lines are not listed and will not be imported."),
                    Title);
    }
}

// Checks the list and the name, makes the folder, converts and writes, and only then refreshes the
// list and passes the route on. A failure on the way ends with a message and leaves the listed
// lines in place for another try.
void FrmTxtFileImport::import()
{
    const QString name = destinationName(txtDestFileName->text());
    if (List1->count() == 0) {
        ShowMessage(QStringLiteral("Nothing to Import"), Title);
        return;
    }
    // Tested without its extension, so a box holding only ".rte" counts as empty.
    if (name.isEmpty() || !isTypedFileNameAcceptable(name)) {
        ShowMessage(QStringLiteral("Select valid name for destination file."), Title);
        return;
    }
    const bool route = optRoute->isChecked();
    const QString folder = destinationFolder();
    // The extension comes from the kind chosen, not from what was typed: "Solent.txt" imported as
    // a route is written as "Solent.rte".
    const QString path = joinPath(folder, name + (route ? QStringLiteral(".rte") : QStringLiteral(".way")));
    // Moves the selection down the list and leaves it on the last row. It has no part in the
    // conversion, which takes every line of m_lines.
    for (int n = 0; n < List1->count(); ++n)
        List1->setCurrentRow(n);

    QString error;
    // mkpath also succeeds when the folder is already there. It gives no reason for a failure, so
    // the text is supplied here.
    bool written = QDir().mkpath(folder);
    if (!written)
        error = QStringLiteral("The folder cannot be made.");
    // Declared outside the branch because the same records are needed again after writing, to make
    // the route current.
    std::vector<LegacyRoutePointRecord> routePoints;
    if (written && route) {
        routePoints = legacyRoutePointsFromLines(m_lines, m_waypoints.config().BoatSpeed);
        written = importLegacyRoutePointRecords(path, routePoints, &error);
    } else if (written) {
        written = importLegacyWaypointRecords(path, legacyWaypointsFromLines(m_lines), &error);
    }
    // Failures of the folder, the route file and the waypoint file all meet here, each with its
    // reason in error.
    if (!written) {
        ShowMessage(QStringLiteral("The imported file could not be saved:") + QLatin1Char('\n') + path + QLatin1Char('\n') + error, Title);
        return;
    }
    listExistingFiles(); // with the file just written
    if (!route) {
        ShowMessage(QStringLiteral("Waypoints saved - Press 'Exit' when finished"), Title);
        return;
    }
    // Reached only after the file is written, so a failed import never changes the current route.
    if (Check1->isChecked()) {
        std::vector<ImportedRoutePoint> points;
        points.reserve(routePoints.size());
        for (const LegacyRoutePointRecord& r : routePoints)
            points.push_back({r.Name.trimmed(), r.Lat, r.Lon, r.BoatSpeed});
        m_route.MakeImportedRouteCurrent(points);
    }
    ShowMessage(QStringLiteral("Route saved - Press 'Exit' when finished"), Title);
}

} // namespace corvane
