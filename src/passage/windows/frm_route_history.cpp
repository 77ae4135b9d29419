/*
 * Shows the lines it is given in a list filled once, in the constructor, and sends them to the
 * clipboard or the printer. Copy and Print both ask chosenLines for their text, which reads the
 * radio buttons and the list selection at the moment of the click. Nothing is written back to the
 * history passed in, so closing has nothing to save.
 */
#include "passage/windows/frm_route_history.h"
#include "platform/gui/list_choice.h"
#include "foundation/windows/clipboard_copy.h"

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

FrmRouteHistory::FrmRouteHistory(const std::vector<QString>& history, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmroutehistory"));
    setWindowTitle(QStringLiteral("Calculation History"));
    setModal(true);
    // No control box: "OK" is the way out, and Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Set on the dialog itself, so child widgets without a font of their own inherit the bold.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    auto* column = new QVBoxLayout(this);
    lsthistresults = new QListWidget(this);
    lsthistresults->setObjectName(QStringLiteral("lsthistresults"));
    selectLinesOneByOne(lsthistresults);
    lsthistresults->setMinimumSize(560, 300);
    column->addWidget(lsthistresults, 1);
    auto* row = new QHBoxLayout;
    Option1 = new QRadioButton(QStringLiteral("Copy/Print all"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Selected"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    cmdClipboardCopy = new QPushButton(QStringLiteral("Copy"), this);
    cmdClipboardCopy->setObjectName(QStringLiteral("cmdClipboardCopy"));
    cmdprint = new QPushButton(QStringLiteral("Print"), this);
    cmdprint->setObjectName(QStringLiteral("cmdprint"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, cmdClipboardCopy, cmdprint, cmdOK})
        row->addWidget(w);
    column->addLayout(row);

    connect(cmdClipboardCopy, &QPushButton::clicked, this, &FrmRouteHistory::copyToClipboard);
    connect(cmdprint, &QPushButton::clicked, this, &FrmRouteHistory::printLines);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    setWindowKeys(this, cmdOK);

    placeWindow(this);
    Option1->setChecked(true);
    QStringList lines;
    // Counting starts at 1 to pass over the first element: a history of "x", "A", "B" lists A and
    // B. An empty history, or one with a single element, gives an empty list.
    for (size_t i = 1; i < history.size(); ++i)
        lines << history[i];
    lsthistresults->addItems(lines);
}

QStringList FrmRouteHistory::chosenLines() const
{
    QStringList lines;
    // Option1 alone decides. With "Selected" chosen and no row selected the result is empty, and
    // selected rows come out in list order, not in the order they were clicked.
    const bool selectedOnly = !Option1->isChecked();
    for (int i = 0; i < lsthistresults->count(); ++i)
        if (!selectedOnly || lsthistresults->item(i)->isSelected())
            lines << lsthistresults->item(i)->text();
    return lines;
}

void FrmRouteHistory::copyToClipboard()
{
    QString text;
    // Each line gets a CR LF, the last one too: A and B become "A\r\nB\r\n".
    for (const QString& line : chosenLines())
        text += line + QStringLiteral("\r\n");
    // The namespace must be spelled out: this method has the same name and would hide the free
    // function.
    corvane::copyToClipboard(this, text, waypointsDialogs().clipboard);
}

void FrmRouteHistory::printLines()
{
    PrintResultLines(chosenLines());
}

} // namespace corvane
