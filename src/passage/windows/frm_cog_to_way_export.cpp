#include "passage/windows/frm_cog_to_way_export.h"

#include "foundation/windows/clipboard_copy.h"
#include "foundation/ask_overwrite.h"
#include "foundation/messages.h"
#include "foundation/windows/close_guard.h"
#include "passage/cog_waypoints.h"
#include "passage/passage_service.h"
#include "passage/windows/passage_key_filter.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "platform/gui/text_boxes.h"
#include "platform/gui/window_keys.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {
const QString kInstructions = QStringLiteral(
    "The results below can be edited as required, if latitudes or longitudes are changed ensure to keep to the "
    "format of XX.XXXXXX (-ve for West or South).\r\nDegrees are in decimal (NOT minutes). Waypoints must have a "
    "name.");

// The refusal of a GPX view that does not read whole as waypoints: what is wrong and on which
// line of the view, so the person can put it right there.
QString GpxViewRefusal(const GpxReadResult& read)
{
    // The reader names each fault by its line in the text ("line 2: ..."); points of another
    // kind are read without a fault, and counted here.
    QString where = read.detail;
    if (where.isEmpty() && read.otherPoints > 0)
        where = QStringLiteral("%1 route or track point(s): only waypoints (<wpt>) are saved").arg(read.otherPoints);
    return QStringLiteral("Nothing saved: the GPX view is not a GPX text of waypoints.\r\n")
           + where.replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
           + QStringLiteral("\r\nPut it right in the GPX view, or untick and tick \"View as GPX\" to make it again from the "
                            "text view.");
}
} // namespace

FrmCOGToWayExport::FrmCOGToWayExport(const PassageService& passage, const QString& waypointFolder, QWidget* parent)
    : QDialog(parent), m_folder(waypointFolder)
{
    setWindowTitle(QStringLiteral("Save COG to Waypoint File"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    Text1 = new PlainTextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setBackgroundRole(QPalette::Button);
    Text1->setMaximumHeight(60);
    // Instructions only: no key changes them (Return, Delete and pastes neither), and the
    // keyboard never stops there.
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    txtResults = new PlainTextBox(this);
    txtResults->setObjectName(QStringLiteral("txtResults"));
    txtgpx = new PlainTextBox(this);
    txtgpx->setObjectName(QStringLiteral("txtgpx"));
    for (QPlainTextEdit* box : {txtResults, txtgpx}) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    new PassageKeyFilter(Text1, PassageKeyFilter::Refuse);
    new PassageKeyFilter(txtgpx, PassageKeyFilter::Drop,
                         QStringLiteral("*`!\u00A3$%^=#~;:@?/.><,"));
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    chkAsGPX = new QCheckBox(QStringLiteral("View as GPX"), options);
    (new QVBoxLayout(options))->addWidget(chkAsGPX);
    cmdClipboardCopy = new QPushButton(QStringLiteral("Copy to Clipboard"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdExit = new QPushButton(QStringLiteral("Save and Exit"), this);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(options);
    buttons->addWidget(cmdClipboardCopy);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);
    auto* views = new QVBoxLayout;
    views->addWidget(Text1);
    views->addWidget(txtResults);
    views->addWidget(txtgpx);
    auto* top = new QHBoxLayout(this);
    top->addLayout(views, 1);
    top->addLayout(buttons);
    resize(720, 480);

    connect(chkAsGPX, &QCheckBox::clicked, this, &FrmCOGToWayExport::ViewSwitch);
    connect(cmdClipboardCopy, &QPushButton::clicked, this, &FrmCOGToWayExport::CopyToClipboard);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdExit, &QPushButton::clicked, this, &FrmCOGToWayExport::SaveAndExit);
    setWindowKeys(this, cmdExit, cmdCancel);

    // The track from its first to its last point, whatever calculation made it.
    txtResults->setPlainText(CogWaypointText(passage.CogPoints));
    m_madeText = txtResults->toPlainText();
    chkAsGPX->setChecked(true);
    ViewSwitch();
    m_guard = new CloseGuard(this, {[this] { return holdsTypedLines(); },
                                    QStringLiteral("The waypoint lines have been edited and are not saved.\n"
                                                   "Close the window and lose the changes?"),
                                    CloseGuard::Kind::DiscardOrStay,
                                    {}});
}

bool FrmCOGToWayExport::holdsTypedLines() const
{
    return txtResults->toPlainText() != m_madeText || txtgpx->toPlainText() != m_madeGpx;
}

void FrmCOGToWayExport::reject()
{
    if (m_guard && !m_guard->mayClose())
        return;
    QDialog::reject();
}

bool FrmCOGToWayExport::rebuildGpx(const QString& refusalLine)
{
    const CogWaypointsRead read = ReadCogWaypointText(txtResults->toPlainText());
    if (!read.refusals.isEmpty()) {
        // Nothing is made of a text that holds a line that is no waypoint: the user puts it right.
        ShowMessage(CogWaypointRefusalMessage(refusalLine, read.refusals), QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, this);
        return false;
    }
    Points = read.points;
    txtgpx->setPlainText(QString::fromUtf8(CogWaypointsGpx(Points)));
    m_madeGpx = txtgpx->toPlainText();
    return true;
}

void FrmCOGToWayExport::ViewSwitch()
{
    if (chkAsGPX->isChecked()
        && !rebuildGpx(QStringLiteral("These lines are no waypoint (latitude, longitude, name); the GPX view is "
                                      "unchanged:"))) {
        chkAsGPX->setChecked(false); // the text view stays, to be put right
    }
    if (!chkAsGPX->isChecked()) {
        txtgpx->hide();
        txtResults->show();
        Text1->clear();
        return;
    }
    txtResults->hide();
    txtgpx->show();
    Text1->setPlainText(kInstructions);
}

void FrmCOGToWayExport::CopyToClipboard()
{
    const QPlainTextEdit* view = chkAsGPX->isChecked() ? txtgpx : txtResults;
    // The box keeps its lines apart with line feeds alone; what other programs take from the
    // clipboard ends each line, the last included, with a carriage return and line feed.
    QString text = view->toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString copied;
    for (const QString& line : lines)
        copied += line + QStringLiteral("\r\n");
    // Before any calculation (or once every line is gone) the view holds no point: a GPX of no
    // waypoint is nothing to copy either.
    bool anyPoint = !copied.trimmed().isEmpty();
    if (anyPoint && view == txtgpx) {
        const GpxReadResult read = readGpxBytes(copied.toUtf8(), waypointWindowReadOptions());
        anyPoint = !(read.complete() && read.points.empty());
    }
    copyToClipboard(this, anyPoint, [&] { waypointsDialogs().clipboard(copied); });
}

void FrmCOGToWayExport::SaveAndExit()
{
    // Edits made in the text view reach the file.
    if (!chkAsGPX->isChecked()
        && !rebuildGpx(QStringLiteral("Nothing saved: these lines are no waypoint (latitude, longitude, name):")))
        return;
    // The file holds the writer's text of the points the GPX view holds, so whatever was typed
    // there is written escaped and as GPX 1.1; a point the view holds that cannot be read is
    // named, never left out.
    const GpxReadResult read = readGpxBytes(txtgpx->toPlainText().toUtf8(), waypointWindowReadOptions());
    if (!read.complete()) {
        ShowMessage(GpxViewRefusal(read), QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    if (read.points.empty()) {
        ShowMessage(QStringLiteral("No computed track to save: calculate a Leg or Route first. Nothing saved."),
                    QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    const QString chosen = waypointsDialogs().saveFile(this, m_folder, QStringLiteral("*.gpx"));
    if (chosen.isEmpty())
        return; // cancelled: back to the window
    const QString path = chosenPathWithExtension(chosen.trimmed(), QStringLiteral(".gpx"));
    if (QFileInfo::exists(path) && !AskOverwrite(this))
        return;
    QString error;
    if (!writeGpxFile(path, CogWaypointsGpx(read.points), &error)) {
        ShowMessage(QStringLiteral("An Error occurred\r\n") + error);
        return;
    }
    SavedPath = path;
    accept();
}

} // namespace corvane
