/*
 * Turns an older binary waypoint or route file into GPX text that can be edited before it is
 * saved. Choosing a list line runs convert, which reads the file, fills the panel and keeps a copy
 * of the text in m_converted; save writes whatever the panel then holds. The close guard compares
 * panel and copy, so both convert and save must set m_converted anew, or the question about lost
 * changes comes at the wrong time. SourcePath and Refused describe the file last converted and
 * serve the proposed name and the messages.
 */
#include "waypoints/windows/frm_convert_to_gpx.h"

#include "platform/gui/folder_list.h"
#include "foundation/ask_overwrite.h"
#include "foundation/messages.h"
#include "foundation/windows/close_guard.h"
#include "foundation/windows/text_room.h"
#include "platform/folders.h"
#include "platform/gui/list_choice.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/legacy_files.h"
#include "waypoints/point_list.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "platform/gui/text_boxes.h"
#include "platform/gui/window_keys.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace corvane {

FrmConvertToGpx::FrmConvertToGpx(Kind kind, WaypointService& waypoints, QWidget* parent, const QString& documents)
    : QDialog(parent), m_kind(kind), m_waypoints(waypoints), m_documents(documents.isEmpty() ? documentsFolder() : documents)
{
    holdOpeningSizeAsMinimum(this);
    const bool way = kind == Waypoints;
    setWindowTitle(way ? QStringLiteral("Convert Existing Corvane waypoint file to GPX format")
                       : QStringLiteral("Convert Existing Corvane Route File to GPX format"));
    // The list is read under the documents folder for both kinds, while save may start in the
    // waypoint folder of the settings, so the two can differ.
    m_folder = joinPath(joinPath(m_documents, QStringLiteral("CorvaneVexa")), way ? QStringLiteral("Waypoints") : QStringLiteral("Routes"));
    auto* text1 = new QLabel(
        QStringLiteral("This version of Corvane uses a more convenient exchangeable format (gpx) for storing its routes and waypoints.\n"
                       "This utility allows conversion between the previous .way format to gpx format.\n"
                       "Click on an existing file and the conversion takes place. If required a description can be entered into the "
                       "<desc> fieldClick on the save button to complete the process"),
        this);
    // The text holds "<desc>", which a label left to detect the format itself could take for
    // markup and swallow.
    text1->setTextFormat(Qt::PlainText);
    text1->setWordWrap(true);
    auto* label7 = new QLabel(way ? QStringLiteral("Existing Corvane way files") : QStringLiteral("Existing Corvane Route files"), this);
    QFont bold = label7->font();
    bold.setBold(true);
    label7->setFont(bold);
    fillist = new QListWidget(this);
    // The folder and the kind are captured by value, so the listing still works if it runs after
    // the constructor has returned.
    followFolderList(fillist, windowTitle(), m_folder, [folder = m_folder, way] {
        QDir dir(folder);
        dir.setNameFilters({way ? QStringLiteral("*.way") : QStringLiteral("*.rte")});
        // QDir name filters ignore case unless told otherwise, so "PASSAGE.WAY" is listed too.
        return dir.entryList(QDir::Files, QDir::Name);
    }, nullptr);
    txtgpx = new PlainTextBox(this);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* g = new QGridLayout(this);
    g->addWidget(text1, 0, 0, 1, 3);
    g->addWidget(label7, 1, 0);
    g->addWidget(fillist, 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Click on filename"), this), 3, 0);
    g->addWidget(txtgpx, 1, 1, 3, 2);
    g->addWidget(cmdCancel, 4, 1);
    g->addWidget(cmdSave, 4, 2);
    // Text counts as unsaved only while Save is enabled and the panel differs from the copy; an
    // edit typed and then taken back raises no question.
    m_guard = new CloseGuard(this, {[this] { return cmdSave->isEnabled() && txtgpx->toPlainText() != m_converted; },
                                    QStringLiteral("The GPX text has been edited and not saved.\nLose the changes?"),
                                    CloseGuard::Kind::DiscardOrStay, {}});
    onItemChosen(fillist, this, [this](QListWidgetItem* item) { convert(item->text()); });
    connect(cmdSave, &QPushButton::clicked, this, &FrmConvertToGpx::save);
    // reject is virtual, so Cancel reaches the override below and its question, although the base
    // class is named here.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdSave, cmdCancel);
}

// Asks about unsaved text first, then empties the panel and disables Save, and enables it again
// only once there is a point to show. Each early return after the clearing therefore leaves
// nothing that can be saved.
void FrmConvertToGpx::convert(const QString& fileName)
{
    if (!m_guard->mayDiscard(m_guard->question())) {
        // The edited text stays, and so does its file's line.
        markCurrentLine(fillist, QFileInfo(SourcePath).fileName());
        return;
    }
    // Set only after the guard has agreed: until then it must name the file whose text is still in
    // the panel.
    SourcePath = joinPath(m_folder, fileName);
    QByteArray bytes;
    QString error;
    // Whatever this file gives replaces what showed the last one: a file that cannot be read
    // leaves an empty panel and nothing to save under its name.
    Refused.clear();
    txtgpx->clear();
    cmdSave->setEnabled(false);
    if (!readLegacyFile(SourcePath, bytes, &error)) {
        ShowMessage(QStringLiteral("The file cannot be read:") + QLatin1Char('\n') + SourcePath + QLatin1Char('\n') + error, ApplicationTitle());
        return;
    }
    const QByteArray text = m_kind == Waypoints ? legacyWaypointsToGpx(legacyWaypointsFromBytes(bytes), &Refused)
                                                : legacyRoutePointsToGpx(legacyRoutePointsFromBytes(bytes), &Refused);
    // Damaged records are never written as positions; the user hears which were left out.
    if (!Refused.isEmpty())
        ShowMessage(refusalText(), ApplicationTitle());
    // A file none of whose records holds a point gives nothing to show or save.
    if (!text.contains(m_kind == Waypoints ? "<wpt " : "<rtept ")) {
        // When records were refused the user has just been told so, and a second message would add
        // nothing.
        if (Refused.isEmpty())
            ShowMessage(QStringLiteral("The file holds no point to convert:") + QLatin1Char('\n') + SourcePath, ApplicationTitle());
        return;
    }
    // The panel shows the text without the file's last empty line; Save adds it back.
    QString shown = QString::fromUtf8(text);
    // The panel gives its lines back parted by "\n" alone. With "\r\n" kept in m_converted, an
    // untouched text would count as edited.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    txtgpx->setPlainText(shown);
    m_converted = shown;
    cmdSave->setEnabled(true);
}

void FrmConvertToGpx::save()
{
    // Used only when the source has no extension to replace; otherwise the proposal lies beside
    // the source file.
    const QString start = m_kind == Waypoints ? configWaypointFolder(m_waypoints.config())
                                              : joinPath(joinPath(m_documents, QStringLiteral("CorvaneVexa")), QStringLiteral("Routes"));
    // The dialog proposes the older file's own path with ".gpx" in place of its own extension
    // ("passage.old.way" -> "passage.old.gpx"), the name the file gets when the proposal is
    // taken; a file name without an extension proposes no name, in the start folder.
    const QFileInfo source(SourcePath);
    const QString proposed = source.suffix().isEmpty() ? start : withExtension(SourcePath, QStringLiteral(".gpx"));
    const QString chosen = waypointsDialogs().saveFile(this, proposed, QStringLiteral("GPX file (*.gpx)"));
    if (QFileInfo(chosen).fileName().trimmed().isEmpty())
        return; // cancelled: nothing written
    const QString output = chosenPathWithExtension(chosen, QStringLiteral(".gpx"));
    // A No here returns to the window with the panel and its unsaved state as they were.
    if (FileCanBeOpened(output) && !AskOverwrite(this))
        return;
    // Undoes the line-end change made for the panel: "a\nb" is written as "a\r\nb\r\n\r\n", in
    // UTF-8.
    QString text = txtgpx->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QString error;
    if (!writeGpxFile(output, (text + QStringLiteral("\r\n\r\n")).toUtf8(), &error)) {
        ShowMessage(QStringLiteral("An error occurred nothing was saved ") + QLatin1Char('\n') + error, ApplicationTitle());
        return;
    }
    // Only after a successful write does the panel's text become the saved state. After a failure
    // an edited text stays guarded, and the user can try Save again.
    m_converted = txtgpx->toPlainText();
    // Cuts the four characters of ".gpx", so "Harbour.gpx" is reported as "Harbour"; another
    // extension length would need another number. The refused records are named again, since the
    // saved file lacks them.
    ShowMessage(QStringLiteral("File saved to ") + QLatin1Char('\n') + output.left(output.size() - 4)
                    + (Refused.isEmpty() ? QString() : QLatin1Char('\n') + refusalText()),
                ApplicationTitle());
}

// Staying keeps the window open with its text; only a yes from the guard lets the dialog end.
void FrmConvertToGpx::reject()
{
    if (!m_guard->mayClose())
        return;
    QDialog::reject();
}

// Reads SourcePath and Refused as they stand, so it is right only for the file last converted.
QString FrmConvertToGpx::refusalText() const
{
    return legacyRefusalMessage(QStringLiteral("Records without a usable position were left out of the GPX text:"), SourcePath,
                                Refused);
}

} // namespace corvane
