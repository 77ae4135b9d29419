#include "app/windows/frm_disclaimer.h"
#include "streams/windows/frm_edit_diamond.h"

#include "app/shell_state.h"
#include "app/shell_text.h"
#include "chart/chart_state.h"
#include "foundation/config.h"
#include "foundation/locale_date.h"
#include "foundation/messages.h"
#include "foundation/user_folders.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"
#include "foundation/program_clock.h"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>

namespace corvane {

namespace {

QRect availableScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

} // namespace

FrmDisclaimer::FrmDisclaimer(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Frmdisclaimer"));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint
                    | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
                   & ~Qt::WindowMaximizeButtonHint);
    QFont f = font();
    f.setBold(true);
    setFont(f);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&MENU"));
    options->menuAction()->setObjectName(QStringLiteral("mnuOptions"));
    m_restoreDefaults = options->addAction(QStringLiteral("&Restore Defaults"));
    m_restoreDefaults->setObjectName(QStringLiteral("mnuRestoreDefaults"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->menuAction()->setObjectName(QStringLiteral("mnuHlp"));
    m_diamond = help->addAction(QStringLiteral("Tidal Diamonds"));
    m_diamond->setObjectName(QStringLiteral("mnuDiamond"));

    auto* central = new QWidget(this);
    m_list = new QListWidget(central);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_accept = new QPushButton(QStringLiteral("Accept"), central);
    m_accept->setObjectName(QStringLiteral("cmdCCok"));
    m_decline = new QPushButton(QStringLiteral("Decline"), central);
    m_decline->setObjectName(QStringLiteral("cmddecline"));
    setCentralWidget(central);
    layOut(central);

    connect(m_accept, &QPushButton::clicked, this, &FrmDisclaimer::cmdCCok_Click);
    connect(m_decline, &QPushButton::clicked, this, &FrmDisclaimer::cmddecline_Click);
    setWindowKeys(this, m_accept);
    connect(m_restoreDefaults, &QAction::triggered, this, &FrmDisclaimer::mnuRestoreDefaults_Click);
    connect(m_diamond, &QAction::triggered, this, &FrmDisclaimer::mnuDiamond_Click);
    qApp->installEventFilter(this); // the Shift+click on the window, wherever it goes first

    twoDigitMonth = [] { return ComputerClockNow().date().toString(QStringLiteral("MM")); };
    dateFormatPattern = [] { return detectDateFormatPattern(QLocale(), ComputerClockNow().date()); };
}

void FrmDisclaimer::layOut(QWidget* central)
{
    // The list at the top, centred on the window's width (the window takes the screen's width
    // when it loads); the buttons under it, "Accept" flush with the list's right edge and
    // "Decline" half a button's width to its left. The layout keeps them so at any size the
    // window opens at, and the window never opens smaller than list and buttons need.
    const int buttonWidth = 1335 / 15, buttonHeight = 375 / 15;
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, buttonHeight / 3);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(buttonHeight / 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    grid->addWidget(m_list, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addStretch(1);
    buttons->addWidget(m_decline);
    buttons->addSpacing(buttonWidth / 2);
    buttons->addWidget(m_accept);
    grid->addLayout(buttons, 1, 1);
    for (QPushButton* b : {m_accept, m_decline}) {
        // The twips size, or what the button's text needs in this font.
        b->setMinimumSize(buttonWidth, buttonHeight);
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    sizeList();
}

void FrmDisclaimer::sizeList()
{
    const QRect screen = availableScreen();
    // 9255 twips, or wider when the lines in this font need it; 6800 twips high, or what the
    // screen leaves under the menu bar and over the buttons.
    int widest = 0;
    for (const QString& line : DisclaimerLines())
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(line));
    const int frame = 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width();
    const int listWidth = std::min(screen.width() - 20, std::max(9255 / 15, widest + frame + 8));
    const int listHeight = std::min(screen.height() - 160, 6800 / 15);
    m_list->setFixedSize(listWidth, listHeight);
}

bool FrmDisclaimer::load()
{
    const QRect screen = availableScreen();
    sizeList();   // the screen may have changed since the window was made

    SetStartupFolders();
    CreateUserFolders(AppDataFolder, DocumentsFolder);

    setWindowTitle(StartupCaption());
    showDiamondItem(false);

    placeWindow(this, WindowPlacement::filling());
    ScreenHeightPixels = std::max(0, screen.height() - menuBar()->sizeHint().height()
                                         - (frameGeometry().height() - geometry().height()));

    DateFormatPattern = dateFormatPattern();
    switch (CheckStartupDate(twoDigitMonth(), DateFormatPattern)) {
    case DateCheck::MonthReadsZero:
        ShowMessage(QString::fromLatin1(DateFormatIncompatibleMessage), QStringLiteral("Corvane"));
        emit declined();
        return false;
    case DateCheck::NoDateOrder:
        ShowMessage(QString::fromLatin1(CannotDetectDateSettingsMessage), QStringLiteral("Corvane"));
        emit declined();
        return false;
    case DateCheck::Ok:
        break;
    }

    m_accept->setVisible(true);
    show();

    m_list->clear();
    m_list->addItems(DisclaimerLines());
    return true;
}

bool FrmDisclaimer::eventFilter(QObject* watched, QEvent* event)
{
    // Shift alone (no Ctrl, no Alt) with any button, pressed on the window's own surface (not
    // on the list, the buttons or the menu bar), shows the hidden diamond editor item. The press
    // is looked at wherever it goes first: a menu still open takes it to close itself, and
    // the item shows all the same.
    if (event->type() == QEvent::MouseButtonPress && m_diamond && !m_diamond->isVisible() && isVisible()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers mods =
            press->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const QPoint at = mapFromGlobal(press->globalPosition().toPoint());
        if (mods == Qt::ShiftModifier && rect().contains(at) && onOwnSurface(childAt(at)))
            showDiamondItem(true);
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmDisclaimer::showDiamondItem(bool shown)
{
    // The Help title stands on the bar only with its item: a menu opened while it holds nothing
    // is, on X11, never shown again by the window system once it holds the item, so the menu is
    // never to be opened empty.
    m_diamond->setVisible(shown);
    if (QAction* title = menuBar()->findChild<QAction*>(QStringLiteral("mnuHlp")))
        title->setVisible(shown);
}

bool FrmDisclaimer::onOwnSurface(const QWidget* under) const
{
    for (const QWidget* w = under; w && w != this; w = w->parentWidget())
        if (w == m_list || w == m_accept || w == m_decline || w == menuBar())
            return false;
    return true;
}

void FrmDisclaimer::cmdCCok_Click()
{
    ResetChartHistory();
    setCursor(Qt::BusyCursor);
    hide();
    emit accepted();
}

void FrmDisclaimer::cmddecline_Click()
{
    hide();
    emit declined();
}

void FrmDisclaimer::mnuRestoreDefaults_Click()
{
    // Its own message on failure; nothing on success.
    WriteDefaultConfiguration();
}

void FrmDisclaimer::mnuDiamond_Click()
{
    ShowDiamondEditor(this);
}

} // namespace corvane
