/*
 * Lets the user pick an NMEA log from a list, see its details and write it out as a Google Earth
 * file. Choosing a line leads through the base window to fileChosen, which records the log in
 * SelectedLogFile, suggests a name and a comment and fills the pane. ExportClick then works from
 * SelectedLogFile and the two boxes, not from the pane's rows. Activate runs at each showing and
 * must list the folder before it can mark the earlier choice again.
 */
#include "kml/windows/frm_google_track_select.h"

#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "kml/kml_writers.h"
#include "kml/track_details.h"
#include "foundation/program_clock.h"
#include "platform/gui/follow_note.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

namespace corvane {

FrmGoogleTrackSelect::FrmGoogleTrackSelect(const QString& documents, QWidget* parent)
    : GoogleExportWindow(documents, QStringLiteral("Export Historical Track to Google Earth File"),
                         QStringLiteral("Click on track file to show details (Lat, Long)"),
                         QStringLiteral("Google Earth filename"), QStringLiteral("Comments"), parent)
{
    holdOpeningSizeAsMinimum(this);
    // The same widget as the base's fileList, not a second list, so blocking signals on either
    // name silences both.
    fillist = fileList;
    fillist->setObjectName(QStringLiteral("fillist"));
    // A chosen log gone from the Tracks folder is said under the lists.
    if (auto* top = qobject_cast<QVBoxLayout*>(layout()))
        top->addWidget(makeFollowNote(this));
}

QString FrmGoogleTrackSelect::tracksFolder() const
{
    return TracksFolder(CorvaneDocumentsFolder(m_documents));
}

void FrmGoogleTrackSelect::Activate()
{
    lblInstructions->setText(instructionsText({
        QStringLiteral("Corvane Track(.nmea) files can be exported to a Google Earth (kml) file."),
        QStringLiteral("Track files are shown on the left, click on a file name and the pane on the right shows the details."),
        QStringLiteral("The original file is suggested for the Google Earth file name, but this can be overwritten, press "
                       "'Export' to complete the operation"),
        QStringLiteral("The exported file can viewed in Google Earth or sent to other PC's for viewing."),
        exportedFilesText(m_documents),
        QStringLiteral("In Windows, navigate to the above folder and double click on the required file, Google Earth will "
                       "launch automatically and display the waypoints. "),
        QStringLiteral("Google Earth must be installed on your PC for viewing but it is not necessary for creating the "
                       "compatible files."),
    }));
    // The chosen log, the pane and the boxes stay as the last choice left them.
    const QString chosen = SelectedLogFile;
    listFiles(tracksFolder(), QStringLiteral("*.nmea"));
    if (!chosen.isEmpty()) {
        // Blocked so that chooseFile only marks the line: unblocked, it could run fileChosen and
        // overwrite a name or comment the user had typed. A log no longer listed is simply not
        // marked, and SelectedLogFile still names it.
        const QSignalBlocker quiet(fillist);
        chooseFile(chosen);
    }
}

void FrmGoogleTrackSelect::fileChosen(const QString& name, const QString&)
{
    // Cleared here because ShowTrackDetails only appends; the pane also stays empty when the log's
    // path cannot be resolved.
    List1->clear();
    SelectedLogFile = name.trimmed();
    // The log's name without its own extension ("a.b.nmea" suggests "a.b").
    txtFileName->setText(QFileInfo(SelectedLogFile).completeBaseName());
    // The time is that of the choice, read from the program's clock, not a time from the log.
    txtDescription->setText(QStringLiteral("Created : ") +
                            QLocale().toString(ComputerClockNow(), QLocale::ShortFormat));
    ShowTrackDetails(SelectedLogFile);
}

void FrmGoogleTrackSelect::ShowTrackDetails(const QString& logFileName)
{
    const QString name = logFileName.trimmed();
    if (name.isEmpty())
        return;
    const QString path = resolveInside(tracksFolder(), name);
    if (path.isEmpty())
        return;
    List1->addItems(TrackDetailRowsOfFile(path));
}

void FrmGoogleTrackSelect::ExportClick()
{
    // No log chosen yet: said, as the route and waypoint exports say it, and nothing written.
    if (!SelectedLogFile.contains(QLatin1Char('.'))) {
        ShowMessage(QStringLiteral("Nothing selected: choose a track file first."), QStringLiteral("Corvane"));
        return;
    }
    // Taken as typed, blanks included; acceptableName has shown the reason itself when it refuses,
    // so the return is silent.
    const QString name = txtFileName->text();
    if (!acceptableName(name))
        return;
    const KmlWriteResult result =
        ExportTrackToKML(SelectedLogFile, CorvaneDocumentsFolder(m_documents), name, txtDescription->text());
    if (result.success)
        ShowMessage(savedMessage(m_documents, name), QStringLiteral("Corvane"));
    else
        ShowMessage(QStringLiteral("An Error has occured - Nothing saved "), QStringLiteral("Corvane"));
}

} // namespace corvane
