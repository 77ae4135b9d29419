/*
 * Presents lines of text for copying or printing and, on Exit, refills the route list it was
 * given. Copy and Print take the rows picked by chosenLines; Exit takes every row and lets
 * RouteListHandOver decide which to keep. Esc and the title bar's close button go through the
 * ordinary dialog rejection, so they leave the route list untouched.
 */
#include "passage/windows/frm_route_optimise_results.h"
#include "platform/gui/list_choice.h"
#include "foundation/windows/clipboard_copy.h"

#include "passage/departure_optimisation.h"
#include "passage/windows/results_printout.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

FrmRouteOptimiseResults::FrmRouteOptimiseResults(QComboBox* routeList, QWidget* parent)
    : QDialog(parent), m_routeList(routeList)
{
    setWindowTitle(QStringLiteral("Optimum Route Time"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    List1 = new QListWidget(this);
    selectLinesOneByOne(List1);
    optPrintAll = new QRadioButton(QStringLiteral("Print/Copy All"), this);
    optPrintSelected = new QRadioButton(QStringLiteral("Selected"), this);
    optPrintAll->setChecked(true);
    cmdCopy = new QPushButton(QStringLiteral("Copy"), this);
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(optPrintAll);
    buttons->addWidget(optPrintSelected);
    buttons->addStretch();
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    auto* column = new QVBoxLayout(this);
    column->addWidget(List1, 1);
    column->addLayout(buttons);
    resize(560, 420);

    connect(cmdCopy, &QPushButton::clicked, this, &FrmRouteOptimiseResults::Copy);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmRouteOptimiseResults::Print);
    connect(cmdExit, &QPushButton::clicked, this, &FrmRouteOptimiseResults::Exit);
}

QStringList FrmRouteOptimiseResults::chosenLines() const
{
    // Read once before the loop; when it is false a row must be selected to be included, and no
    // selection gives an empty result.
    const bool all = optPrintAll->isChecked();
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i)
        if (all || List1->item(i)->isSelected())
            lines << List1->item(i)->text();
    return lines;
}

void FrmRouteOptimiseResults::Copy()
{
    QString text;
    for (const QString& line : chosenLines())
        text += line + QStringLiteral("\r\n");
    copyToClipboard(this, text, waypointsDialogs().clipboard);
}

void FrmRouteOptimiseResults::Print()
{
    PrintResultLines(chosenLines(), QStringLiteral("Optimise route departure Time"));
    // Printing puts the choice back to all lines, so a later copy takes the whole list unless
    // "Selected" is chosen again.
    optPrintAll->setChecked(true);
}

void FrmRouteOptimiseResults::Exit()
{
    // Without a route list there is nothing to fill and Exit just closes the window.
    if (m_routeList) {
        // The cursor is set on the top-level window that holds the route list, not on the list
        // itself.
        m_routeList->window()->setCursor(Qt::CrossCursor);
        QStringList lines;
        for (int i = 0; i < List1->count(); ++i)
            lines << List1->item(i)->text();
        // All rows are passed, selected or not, because the hand-over works on the complete text.
        const QStringList kept = RouteListHandOver(lines);
        m_routeList->clear();
        m_routeList->addItems(kept);
        // A list too short to keep anything leaves the route list empty.
        m_routeList->setCurrentIndex(kept.isEmpty() ? -1 : 0);
        // Edit text exists only on an editable combo box. value(0) yields an empty string when
        // nothing was kept, which blanks the field, where indexing an empty list would be out of
        // range.
        if (m_routeList->isEditable())
            m_routeList->setEditText(kept.value(0));
    }
    accept();
}

} // namespace corvane
