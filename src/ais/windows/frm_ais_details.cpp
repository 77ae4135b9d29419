/*
 * Shows one AIS target in a dialog and sends its detail lines to the printer or the clipboard. The
 * constructor builds the widgets, copies the target's texts into them and keeps no link to the
 * table, so later reports do not change an open window. Copying and printing gather their lines
 * from the list widget, not from the target, and hand them to two free functions that take lines
 * from any caller.
 */
#include "ais/windows/frm_ais_details.h"
#include "platform/gui/list_choice.h"
#include "foundation/windows/clipboard_copy.h"
#include "platform/gui/text_boxes.h"
#include "platform/gui/window_place.h"

#include "ais/ais_service.h"
#include "ais/ais_target_text.h"
#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "platform/gui/line_printer.h"
#include "platform/gui/printer_choice.h"
#include "platform/gui/window_keys.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace corvane::ais {

namespace {

} // namespace

// Refuses an empty job before a printer page is begun; both ways of failing tell the user here, so
// a caller need not report them again.
bool PrintAisLines(const QStringList& lines, QWidget* parent)
{
    if (printing::nothingToPrint(lines)) {
        ShowMessage(printing::nothingToPrintMessage(QStringLiteral("no target is shown")), QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, parent);
        return false;
    }
    LinePrinter page;
    // The margin follows the page's own width units: a width of 1500 gives 100.
    const double x = std::round(page.ScaleWidth() / 15);
    for (int i = 0; i < 6; ++i)
        page.Print();
    for (const QString& line : lines) {
        page.CurrentX = x;
        page.Print(line);
    }
    // Failure is asked about only after the document is ended, so that an error from any earlier
    // line or from the ending itself is still caught.
    if (!page.EndDoc() || page.hasFailed()) {
        ShowMessage(printing::printerErrorMessage(QStringLiteral("printer error")), QStringLiteral("Corvane"), MessageIcon::Exclamation, parent);
        return false;
    }
    return true;
}

void CopyAisLines(QWidget* parent, const QStringList& lines)
{
    // An empty list (no target shown) is nothing to copy.
    QString text;
    // The last line gets its CR LF too: "A" and "B" become "A", CR LF, "B", CR LF.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    copyToClipboard(parent, text);
}

// All widgets are created before the target is looked at, because an aid to navigation only hides
// those it does not need and returns early.
FrmAisDetails::FrmAisDetails(const AisService& ais, int selected, bool gpsOn, QWidget* parent, QTime now)
    : QDialog(parent)
{
    holdOpeningSizeAsMinimum(this);
    setWindowTitle(QStringLiteral("AIS Target Details"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(542, 376);

    m_txtMMSI = new PlainTextBox(this);
    m_txtMMSI->setObjectName(QStringLiteral("txtMMSI"));
    m_txtMMSI->setReadOnly(true);
    QFont big = m_txtMMSI->font();
    big.setPointSize(18);
    m_txtMMSI->setFont(big);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    selectLinesOneByOne(m_list);
    m_cmdCopy = new QPushButton(QStringLiteral("Copy to Clipboard"), this);
    m_cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdCopy);
    buttons->addStretch();
    buttons->addWidget(m_cmdPrint);
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_txtMMSI, 3);
    layout->addWidget(m_list, 4);
    layout->addLayout(buttons);

    connect(m_cmdCopy, &QPushButton::clicked, this, &FrmAisDetails::cmdCopy_Click);
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    setWindowKeys(this, m_cmdOK);

    placeWindow(this);
    // The table is read once, here; a record that is gone shows as an empty one.
    static const AISTarget none;
    // The lookup gives null for an index that names no target; the static empty record then stands
    // in, so the code below needs no null checks.
    const AISTarget* found = ais.table.at(selected);
    const AISTarget& t = found ? *found : none;
    // Hour of the day as a fraction, with seconds dropped: 14:30:45 becomes 14.5.
    const float hours = static_cast<float>(now.hour() + now.minute() / 60.0);
    if (t.isAidToNavigation()) {
        // An aid to navigation: only the summary.
        m_txtMMSI->setPlainText(AisAidSummary(t, gpsOn, hours));
        m_list->hide();
        m_cmdCopy->hide();
        m_cmdPrint->hide();
        // The summary takes over the stretch of the hidden list, and the window shrinks in height
        // but keeps its width.
        layout->setStretch(0, 1);
        layout->setStretch(1, 0);
        resize(width(), 220);
        return;
    }
    m_list->addItems(AisVesselLines(t, gpsOn, hours));
    m_txtMMSI->setPlainText(AisVesselSummary(t, gpsOn, hours));
}

void FrmAisDetails::cmdCopy_Click()
{
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i)
        lines << m_list->item(i)->text();
    // Makes the last line current without touching the selection. The count is checked because an
    // empty list has no last row.
    if (m_list->count() > 0)
        m_list->setCurrentRow(m_list->count() - 1, QItemSelectionModel::NoUpdate);
    CopyAisLines(this, lines);
}

// The lines are read back from the list, so what is printed is what the window shows. After
// targetsGone the list is empty and this ends in the nothing-to-print message, returning false.
bool FrmAisDetails::cmdPrint_Click()
{
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i)
        lines << m_list->item(i)->text();
    if (m_list->count() > 0)
        m_list->setCurrentRow(m_list->count() - 1, QItemSelectionModel::NoUpdate);
    return PrintAisLines(lines, this);
}

// Only the texts are emptied; the window stays open and its buttons keep working on an empty list.
void FrmAisDetails::targetsGone()
{
    m_txtMMSI->clear();
    m_list->clear();
}

} // namespace corvane::ais
