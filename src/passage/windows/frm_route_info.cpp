/*
 * Holds a list of lines that can be copied or printed, and passes them on to the main window's
 * route list. Copy and Print work on the lines chosenLines picks; Copy also changes the route
 * list, while OK hands over the rows below the heading whatever the radio buttons say. OK, Esc and
 * the close box all end in done, which redraws the chart after the dialog has closed.
 */
#include "passage/windows/frm_route_info.h"
#include "platform/gui/list_choice.h"
#include "foundation/windows/clipboard_copy.h"

#include "passage/windows/passage_main_window.h"
#include "passage/windows/results_printout.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

FrmRouteInfo::FrmRouteInfo(PassageMainWindow& main, QWidget* parent)
    : QDialog(parent)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmrouteinfo"));
    setWindowTitle(QStringLiteral("Route Calculations"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* column = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    selectLinesOneByOne(List1);
    List1->setMinimumSize(560, 300);
    column->addWidget(List1, 1);
    auto* row = new QHBoxLayout;
    Option1 = new QRadioButton(QStringLiteral("Print/Copy All"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Selected"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    cmdCopy = new QPushButton(QStringLiteral("Copy"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    frmrteresultsprint = new QPushButton(QStringLiteral("Print"), this);
    frmrteresultsprint->setObjectName(QStringLiteral("frmrteresultsprint"));
    frmrteresultsok = new QPushButton(QStringLiteral("OK"), this);
    frmrteresultsok->setObjectName(QStringLiteral("frmrteresultsok"));
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, cmdCopy, frmrteresultsprint, frmrteresultsok})
        row->addWidget(w);
    column->addLayout(row);

    connect(cmdCopy, &QPushButton::clicked, this, &FrmRouteInfo::copyToClipboard);
    connect(frmrteresultsprint, &QPushButton::clicked, this, &FrmRouteInfo::printLines);
    connect(frmrteresultsok, &QPushButton::clicked, this, &FrmRouteInfo::handOver);
    setWindowKeys(this, frmrteresultsok);

    placeWindow(this);
    Option1->setChecked(true);
}

QStringList FrmRouteInfo::chosenLines() const
{
    QStringList lines;
    // Selected rows are ignored while Option1 is checked; otherwise they alone are taken, top to
    // bottom.
    const bool selectedOnly = !Option1->isChecked();
    for (int i = 0; i < List1->count(); ++i)
        if (!selectedOnly || List1->item(i)->isSelected())
            lines << List1->item(i)->text();
    return lines;
}

void FrmRouteInfo::copyToClipboard()
{
    const QStringList lines = chosenLines();
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // Nothing to copy leaves the clipboard and the main window's route list as they were.
    corvane::copyToClipboard(this, !text.trimmed().isEmpty(), [&] {
        m_main.ClearRouteList();
        // "Results" is shown for a copy of the whole list; a copy of selected rows leaves the
        // route list cleared with no text set here.
        if (Option1->isChecked())
            m_main.SetRouteListText(QStringLiteral("Results"));
        waypointsDialogs().clipboard(text);
    });
}

void FrmRouteInfo::printLines()
{
    PrintResultLines(chosenLines());
    // The choice goes back to all lines after each print, whereas a copy leaves it alone.
    Option1->setChecked(true);
}

void FrmRouteInfo::handOver()
{
    // The first two lines are the list's heading; with nothing after them there is nothing to
    // hand over, and the route-details list keeps what it shows.
    if (List1->count() >= 3) {
        m_main.ClearRouteList();
        // With five rows, rows 2, 3 and 4 become the route list's first three lines, so index 0
        // below is row 2 here. The count check above also guarantees that row 2 exists when its
        // text is read.
        for (int i = 2; i < List1->count(); ++i)
            m_main.AddRouteListLine(List1->item(i)->text());
        m_main.SelectRouteListLine(0);
        m_main.SetRouteListText(List1->item(2)->text());
    }
    // Reached with a short list too, so OK closes the window in either case; the redraw in done
    // then follows the hand-over.
    accept();
}

void FrmRouteInfo::done(int result)
{
    QDialog::done(result);
    // The flag is set before the redraw, so a second call to done, even one made during it, does
    // not draw again. It is never cleared: one dialog object redraws once.
    if (!m_redrawn) {
        m_redrawn = true;
        m_main.RedrawChart();
    }
}

} // namespace corvane
