/*
 * Builds the about box in the constructor: an icon, the title and version texts, a dividing line
 * and an OK button, laid out in a grid. The texts are fetched once at construction, so a window
 * that is kept and shown again shows the same ones. OK ends the dialog through accept, Escape
 * through reject.
 */
#include "app/dialogs/frm_about.h"

#include "app/dialogs/help_texts.h"
#include "platform/gui/window_place.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace corvane {

FrmAbout::FrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(AboutCaption());
    setModal(true);

    m_picIcon = new QLabel(this);
    m_picIcon->setObjectName(QStringLiteral("picIcon"));
    QIcon icon = QApplication::windowIcon();
    // A program without a window icon gets the style's computer icon, so the label is not left
    // empty.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    m_picIcon->setPixmap(icon.pixmap(32, 32));

    m_lblTitle = new QLabel(AboutTitleText(), this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = m_lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);

    m_lblVersion = new QLabel(AboutVersionText(), this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);   // Enter
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Escape closes a QDialog by reject(), so OK is the cancel button too.

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_picIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(m_lblTitle, 0, 1);
    grid->addWidget(m_lblVersion, 1, 1);
    grid->addWidget(line, 2, 0, 1, 2);
    grid->addWidget(m_cmdOK, 3, 1, Qt::AlignRight);
    // The window takes the size its layout asks for and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

// Placed before the base class handles the event, and again each time the window is shown.
void FrmAbout::showEvent(QShowEvent* event)
{
    // Centred on the screen.
    placeWindow(this);
    QDialog::showEvent(event);
}

} // namespace corvane
