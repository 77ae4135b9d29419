/*
 * Takes up to five short lines from the user and hands them to the instrument service as one GPS
 * comment. The constructor builds the window; OK collects the boxes in order, and the service's
 * answer decides whether the window closes. Cancel closes it without calling the service.
 */
#include "instruments/windows/frm_gps_comment.h"

#include "instruments/instrument_service.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::instruments {

FrmGPSComment::FrmGPSComment(InstrumentService& service, int logIntervalSeconds, QWidget* parent)
    : QDialog(parent), m_service(service)
{
    setObjectName(QStringLiteral("frmGPSComment"));
    setWindowTitle(QStringLiteral("Enter GPS Comment"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    // The interval is only shown here; the window itself times nothing.
    lblInstr1 = new QLabel(QStringLiteral("Comment will be written to the log next update ") +
                               QString::number(logIntervalSeconds) + QStringLiteral("s"),
                           this);
    lblInstr2 = new QLabel(QStringLiteral("and automatically include GPS position, time and date"), this);
    layout->addWidget(lblInstr1);
    layout->addWidget(lblInstr2);

    auto* grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // The box itself holds the line to 40 characters, so OK needs no check of length.
        Text1[i]->setMaxLength(40);
        // Half the width of 40 capital Ms: at 12 pixels each, 480 halves to 240.
        Text1[i]->setMinimumWidth(Text1[i]->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('M'))) / 2);
        grid->addWidget(Text1[i], i, 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Line 1"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Line 5"), this), 4, 0);
    layout->addLayout(grid);
    Label3 = new QLabel(QStringLiteral("40 Chars per line"), this);
    layout->addWidget(Label3);

    auto* buttons = new QHBoxLayout;
    cmdconfigok = new QPushButton(QStringLiteral(" OK"), this);
    cmdconfigcancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdconfigok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdconfigok);
    buttons->addWidget(cmdconfigcancel);
    layout->addLayout(buttons);

    connect(cmdconfigok, &QPushButton::clicked, this, &FrmGPSComment::cmdconfigokClick);
    connect(cmdconfigcancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmGPSComment::cmdconfigokClick()
{
    std::array<QString, 5> lines;
    // Boxes left empty are passed on as empty strings, so a text keeps its line number: one typed
    // only in the third box arrives as lines[2].
    for (int i = 0; i < 5; ++i)
        lines[i] = Text1[i]->text();
    // Refused (said so) without a current fix: the window stays open with what was typed.
    if (m_service.StoreGpsComment(lines))
        accept();
}

} // namespace corvane::instruments
