/*
 * Lets the user pick an NMEA log and shows it as a plot or as a table. FrmTrackSelect puts the
 * chosen name in a label; its OK handler checks that name, then either hands it to the service for
 * plotting or reads the fixes, turns them into text rows and passes these to a callback once the
 * dialog has closed. FrmHistTrack lists and prints such rows, and refills its list from the log
 * when the file changes. Both windows work on the one InstrumentService, whose historic track
 * fields are set when a table is chosen and reset when its Exit button is pressed.
 */
#include "instruments/windows/frm_track_select.h"
#include "platform/file_order.h"

#include "platform/gui/follow_note.h"
#include "platform/gui/folder_list.h"
#include "platform/file_follow.h"

#include "platform/gui/name_label.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "instruments/instrument_service.h"
#include "platform/gui/line_printer.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/printer_choice.h"
#include "platform/number_text.h"
#include "platform/gui/window_keys.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane::instruments {

FrmHistTrack::FrmHistTrack(InstrumentService& service, const QString& trackName, QWidget* parent)
    : QDialog(parent), m_service(service), m_trackName(trackName)
{
    setObjectName(QStringLiteral("frmhisttrack"));
    setWindowTitle(QStringLiteral("Historical Plot"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(false);
    // The window deletes itself once closed, so it must be created with new, and a pointer to it
    // must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    selectLinesOneByOne(List1);
    layout->addWidget(List1);
    auto* frame = new QGroupBox(QStringLiteral("Print Options"), this);
    auto* options = new QHBoxLayout(frame);
    Option1 = new QRadioButton(QStringLiteral("Print all"), frame);
    Option2 = new QRadioButton(QStringLiteral("Print selected"), frame);
    cmdhistprint = new QPushButton(QStringLiteral("Print"), frame);
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addStretch();
    options->addWidget(cmdhistprint);
    layout->addWidget(frame);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    Option1->setChecked(true);
    connect(cmdhistprint, &QPushButton::clicked, this, &FrmHistTrack::printClick);
    connect(cmdExit, &QPushButton::clicked, this, &FrmHistTrack::exitClick);
    // The list of changed files is ignored because this window follows a single log.
    auto* follower = new FileFollower(this, QStringLiteral("historical track table"), [this](const QStringList&) { logChanged(); });
    follower->follow({m_service.logPath(m_trackName)});
}

// The old rows are dropped before the file is looked for, so a log that has gone leaves an empty
// list under a title saying so. When the log comes back, the next call restores the normal title
// and the rows.
void FrmHistTrack::logChanged()
{
    const QString path = m_service.logPath(m_trackName);
    // The texts are copied first because clear() deletes the items. Text is used rather than row
    // number, since a changed log may put a fix on another row; rows with equal text are selected
    // together.
    QStringList chosen;
    for (const QListWidgetItem* item : List1->selectedItems())
        chosen << item->text();
    List1->clear();
    if (!QFileInfo::exists(path)) {
        setWindowTitle(QStringLiteral("Historical Plot: ") + m_trackName + QStringLiteral(" is no longer in the Tracks folder"));
        return;
    }
    setWindowTitle(QStringLiteral("Historical Plot"));
    for (const TrackPoint& p : InstrumentService::ReadNMEATrack(path)) {
        // The item has to be in the list before it can be selected: setSelected() has no effect on
        // an item without a list widget.
        List1->addItem(rowOf(p));
        if (chosen.contains(List1->item(List1->count() - 1)->text()))
            List1->item(List1->count() - 1)->setSelected(true);
    }
}

void FrmHistTrack::printClick()
{
    // The two radio buttons share the group box and so exclude each other; testing one settles the
    // choice.
    const bool all = Option1->isChecked();
    // The rows come from the list and not from the log, so the paper shows what the window shows,
    // in the same order.
    QStringList rows;
    for (int i = 0; i < List1->count(); ++i)
        if (all || List1->item(i)->isSelected())
            rows << List1->item(i)->text();
    if (printing::nothingToPrint(rows)) {
        ShowMessage(printing::nothingToPrintMessage(all ? QStringLiteral("the track holds no fixes")
                                                        : QStringLiteral("no fix is selected")),
                    QStringLiteral("Print"));
        return;
    }
    LinePrinter printer;
    // The left margin is a fifteenth of the printable width: a width of 150 gives 10. It is set
    // again before each row is printed.
    const double margin = printer.ScaleWidth() / 15;
    for (int i = 0; i < 4; ++i)
        printer.Print();
    printer.CurrentX = margin;
    // The header names the track, so a printed table says what it is a table of.
    printer.Print(QStringLiteral("Historical track file ") + m_trackName);
    printer.Print();
    printer.Print();
    for (const QString& row : rows) {
        printer.CurrentX = margin;
        printer.Print(row);
    }
    if (!printer.EndDoc())
        ShowMessage(printing::printerErrorMessage(QStringLiteral("The table could not be printed: ") + printer.errorString()));
    // The choice goes back to "Print all" after a print job, failed or not. The early return for
    // nothing to print leaves it alone, so the user can select rows and try again.
    Option1->setChecked(true);
}

// Clearing the plotted track leaves one default TrackPoint in the vector, not an empty vector. The
// two historic fields are reset whatever the GPS or replay state.
void FrmHistTrack::exitClick()
{
    // The table's track goes with it. A live or replayed track is the boat's own and stays.
    if (m_service.GpsOn != -1 && m_service.LogReplayRunning != -1)
        m_service.TrackPoints.assign(1, TrackPoint{});
    m_service.HistoricTrackMode = 1;
    m_service.HistoricTrackFile.clear();
    close();
}

// Static so that the selection dialog can build its rows with it too. logChanged() finds selected
// rows again by their text, so both windows must format a fix in exactly the same way.
QString FrmHistTrack::rowOf(const TrackPoint& p)
{
    // Every field the log gave the fix: its time to the second and its date as the sentence
    // carried it; a fix whose sentence carried no date, or a garbled one, reads "Not available"
    // there, as every missing figure does (never 00/00, never a bare comma).
    const auto two = [](int value) { return numtext::formatLocale(value, QStringLiteral("00")); };
    // Day, month and two-digit year, each padded: 5 February 2011 gives "05/02/11", the year from
    // 2011 % 100 = 11.
    const QString date = p.date ? two(p.date->day()) + QLatin1Char('/') + two(p.date->month()) + QLatin1Char('/') +
                                      two(p.date->year() % 100)
                                : NotAvailableText();
    return FormatLatitude(p.lat).trimmed() + QLatin1Char(',') + FormatLongitude(p.lon).trimmed() + QLatin1Char(',') +
           two(p.hour) + QLatin1Char(':') + two(p.minute) + QLatin1Char(':') + two(p.second) + QLatin1Char(',') + date;
}

// showTrackLayer is kept as a reference, so the variable must outlive the dialog; in return
// okClick() sees its value at the moment OK is pressed.
FrmTrackSelect::FrmTrackSelect(InstrumentService& service, float& showTrackLayer, std::function<bool()> askTrackLayer,
                               std::function<void(const QStringList&)> showTable, QWidget* parent)
    : QDialog(parent), m_service(service), m_showTrackLayer(showTrackLayer),
      m_askTrackLayer(std::move(askTrackLayer)), m_showTable(std::move(showTable))
{
    setObjectName(QStringLiteral("frmTrackSelect"));
    setWindowTitle(QStringLiteral("Select track"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Click on a track file followed by OK"), this));
    trackFileBox = new QListWidget(this);
    trackFileBox->setObjectName(QStringLiteral("trackFileBox"));
    layout->addWidget(trackFileBox);
    layout->addWidget(new QLabel(QStringLiteral("Selected Track"), this));
    lblTrack = new NameLabel(this);
    lblTrack->setFrameShape(QFrame::Box);
    layout->addWidget(lblTrack);
    OptTrack = new QRadioButton(QStringLiteral("Display as a Track Plot"), this);
    optTable = new QRadioButton(QStringLiteral("Display as a Table"), this);
    layout->addWidget(OptTrack);
    layout->addWidget(optTable);
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    OptTrack->setChecked(true);
    QLabel* note = makeFollowNote(this);
    // The note goes directly below the list. Its place is looked up because the layout is already
    // filled by now.
    layout->insertWidget(layout->indexOf(trackFileBox) + 1, note);
    const QString tracks = m_service.tracksFolder();
    // The folder path is captured by value, as the listing function can run again after this
    // constructor has returned.
    followFolderList(trackFileBox, windowTitle(), tracks, [tracks] {
        return folderFileNames(tracks, {QStringLiteral("*.nmea")});
    }, note);
    // The label, not the list's current row, is what okClick() reads. A chosen name therefore
    // stays even if the list is refreshed without that file, which is why the file is opened as a
    // test before use.
    onItemChosen(trackFileBox, this, [this](QListWidgetItem* item) { lblTrack->setText(item->text()); });
    connect(cmdOk, &QPushButton::clicked, this, &FrmTrackSelect::okClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOk, cmdCancel);
}

// Every check comes before the first change to the service. A running GPS closes the dialog; the
// other refusals return with it still open, so another file can be chosen.
void FrmTrackSelect::okClick()
{
    if (m_service.GpsOn == -1) {
        ShowMessage(QStringLiteral("GPS is currently writing data to file - Disable GPS\r(from GPS menu) before "
                                   "viewing historical tracks."));
        reject(); // the live track stays as it is
        return;
    }
    const QString listed = lblTrack->wholeText();
    if (listed.isEmpty()) {
        ShowMessage(QStringLiteral("Enter a file name an then click the OK button"));
        return;
    }
    // This also keeps out a bare ".nmea", which would become an empty name when its five-character
    // extension is cut off below.
    if (listed.startsWith(QLatin1Char('.'))) {
        ShowMessage(QStringLiteral("Illegal file name"));
        return;
    }
    // Only the extension goes: a dotted log name is read under its own name.
    QString name = listed;
    // Case is ignored and only the last five characters go: "trip.08.NMEA" becomes "trip.08".
    if (name.endsWith(QStringLiteral(".nmea"), Qt::CaseInsensitive))
        name.chop(5);
    const QString path = m_service.logPath(name);
    if (path.isEmpty()) {
        ShowMessage(QStringLiteral("Illegal file name"));
        return;
    }
    // A log gone since it was listed (deleted by another program) is said by its name: no
    // empty plot or table stands for it.
    if (QFile log(path); !log.open(QIODevice::ReadOnly)) {
        ShowMessage(FileProblemText(path, log.errorString()));
        return;
    }
    // The track layer switched on first, if it is off and the user wants it: Cancel on that
    // question makes no plot and changes nothing.
    if (OptTrack->isChecked() && m_showTrackLayer == 0 && m_askTrackLayer && !m_askTrackLayer())
        return;
    // Reached with the layer already on, just agreed to, or with no question function given.
    // m_plotted is set before accept() so that the caller finds it when the dialog ends.
    if (OptTrack->isChecked()) {
        m_service.PlotLogTrack(name);
        m_plotted = true;
        accept();
        return;
    }
    m_service.HistoricTrackFile = name;
    // The fixes stay in a local vector and are not put into the service's TrackPoints, so a plot
    // already on the chart is kept.
    const std::vector<TrackPoint> fixes = InstrumentService::ReadNMEATrack(path);
    m_service.LoadNMEAComments(name);
    QStringList rows;
    for (const TrackPoint& p : fixes)
        rows << FrmHistTrack::rowOf(p);
    // This modal dialog is closed before the table is shown, so that it does not block the new
    // window. The rows are complete by then and need nothing more from the dialog.
    accept();
    if (m_showTable)
        m_showTable(rows);
}

} // namespace corvane::instruments
