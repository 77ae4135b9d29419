#include "platform/gui/window_place.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace corvane {

namespace {

QMargins frameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The window's own layout settled as it will show: polished in its style, its layouts worked
// out, and sized by them where the program gave it no size of its own (grown to their least
// where it did).
void layOut(QWidget* window, bool sizedByLayout)
{
    window->ensurePolished();
    QLayout* layout = window->layout();
    if (layout)
        layout->activate();
    if (sizedByLayout && !window->sizeHint().isValid()) {
        window->adjustSize(); // no layout: its controls where they stand
        window->setAttribute(Qt::WA_Resized, false);
    } else if (sizedByLayout) {
        // The size the layout asks for, its wrapped texts whole at that width (a window sized by
        // Qt alone is held to two thirds of the screen); the free area caps it below.
        QSize size = window->sizeHint().expandedTo(window->minimumSize());
        if (layout && layout->hasHeightForWidth())
            size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
        window->resize(size);
        window->setAttribute(Qt::WA_Resized, false); // still the layout's size, not the program's
    } else {
        window->resize(window->size().expandedTo(window->minimumSize()));
    }
}

// A frame of `size` moved as little as it takes to lie in `area`; where it is larger, its
// top left corner shows (the title bar a person drags it by).
QPoint keptIn(QPoint topLeft, QSize size, const QRect& area)
{
    const int x = std::max(area.left(), std::min(topLeft.x(), area.x() + area.width() - size.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.y() + area.height() - size.height()));
    return {x, y};
}

// The least the window can be made: its minimum size, or what its layout (its controls, where
// it has none) needs.
QSize leastSize(const QWidget* window)
{
    QSize least = window->minimumSize();
    if (!window->layout())
        least = least.expandedTo(window->childrenRect().united(QRect(0, 0, 1, 1)).size());
    return least.expandedTo(window->minimumSizeHint());
}

const char* const kScrollName = "windowScroll";

bool scrolled(const QWidget* window)
{
    return window->findChild<QScrollArea*>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly) != nullptr;
}

// The window's contents moved into a scroll area that fills it: the part past the screen's free
// area scrolls. A main window scrolls its central widget; another its layout with its controls,
// or where it has no layout the controls where they stand.
void scrollContents(QWidget* window, const QSize& room)
{
    if (scrolled(window)) {
        window->setMinimumSize(window->minimumSize().boundedTo(room)); // a frame known by now
        return;
    }
    const QSize least = leastSize(window);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(kScrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        QWidget* central = main->takeCentralWidget();
        if (!central) {
            delete scroll;
            return;
        }
        central->setMinimumSize(central->minimumSize().expandedTo(central->minimumSizeHint()));
        scroll->setWidget(central);
        main->setCentralWidget(scroll);
    } else {
        auto* content = new QWidget;
        if (QLayout* layout = window->layout()) {
            content->setLayout(layout); // taken from the window with the controls it lays out
        } else {
            for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (child->isWindow())
                    continue;
                const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
                child->setParent(content);
                child->setVisible(!hidden);
            }
        }
        content->setMinimumSize(least);
        scroll->setWidget(content);
        auto* column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(scroll);
    }
    // Never dragged smaller than it could be on this screen: the room there, where the
    // contents need more. Where only the height runs past the screen, the window is made as
    // much wider as the scroll bar takes (where there is room), so nothing scrolls sideways;
    // the same for the height where only the width runs past.
    QSize wanted = least;
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    if (least.height() > room.height() && least.width() <= room.width())
        wanted.rwidth() += bar;
    if (least.width() > room.width() && least.height() <= room.height())
        wanted.rheight() += bar;
    window->setMinimumSize(wanted.boundedTo(room));
    if (QLayout* layout = window->layout())
        layout->activate();
}

// Where a frame of `size` stands in the middle of `area`.
QPoint centredIn(const QRect& area, QSize size)
{
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

// The window moved to the middle of its screen's free area at the size it has: nothing in it is
// laid out again.
void centreAsItIs(QWidget* window)
{
    const QScreen* screen = screenOfWindow(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window->size().grownBy(frameMargins(window));
    window->move(keptIn(centredIn(area, frame), frame, area));
}

void place(QWidget* window, const WindowPlacement& placement)
{
    const QScreen* screen = screenOfWindow(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = frameMargins(window);
    const QRect inside = area.marginsRemoved(margins);
    if (placement.kind == WindowPlacement::Kind::Filling) {
        window->setGeometry(inside);
        return;
    }
    if (placement.kind == WindowPlacement::Kind::Covering)
        window->resize(placement.over.size().expandedTo(window->minimumSize()));
    const QSize least = leastSize(window);
    if (least.width() > inside.width() || least.height() > inside.height() || scrolled(window))
        scrollContents(window, inside.size());
    window->resize(window->size().boundedTo(inside.size()));
    const QSize frame = window->size().grownBy(margins);
    QPoint at;
    switch (placement.kind) {
    case WindowPlacement::Kind::CentredOver:
        at = placement.over.center() - QPoint(frame.width() / 2, frame.height() / 2);
        break;
    case WindowPlacement::Kind::OverOwner:
        at = (window->parentWidget() ? window->parentWidget()->window()->frameGeometry().center() : area.center())
             - QPoint(frame.width() / 2, frame.height() / 2);
        break;
    case WindowPlacement::Kind::Covering:
        at = placement.over.topLeft() - QPoint(margins.left(), margins.top());
        break;
    case WindowPlacement::Kind::CentredAtTop:
        at = QPoint(area.x() + (area.width() - frame.width()) / 2, area.y());
        break;
    default:
        at = centredIn(area, frame);
        break;
    }
    window->move(keptIn(at, frame, area));
}

void keepOnScreen(QWidget* window)
{
    const QScreen* screen = screenOfWindow(window);
    if (!screen)
        return;
    const QRect inside = screen->availableGeometry().marginsRemoved(frameMargins(window));
    if (window->width() > inside.width() || window->height() > inside.height()) {
        scrollContents(window, inside.size());
        window->resize(window->size().boundedTo(inside.size()));
    }
    const QRect frame = window->frameGeometry();
    const QPoint at = keptIn(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (at != frame.topLeft())
        window->move(at);
}

// Watches a placed window: placed again as it first shows, kept on the screen when it grows.
class WindowKeeper : public QObject {
public:
    explicit WindowKeeper(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("windowKeeper"));
        window->installEventFilter(this);
    }

    void placeNow()
    {
        const Busy busy(m_busy);
        layOut(m_window, m_sizedByLayout);
        place(m_window, m_placement);
    }

    void setPlacement(const WindowPlacement& placement, bool sizedByLayout, bool shown)
    {
        m_placement = placement;
        m_sizedByLayout = sizedByLayout;
        m_shown = shown;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || m_busy)
            return false;
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            placeNow();
        } else if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && m_window->isVisible()) {
            const Busy busy(m_busy);
            keepOnScreen(m_window);
        }
        return false;
    }

private:
    struct Busy {
        explicit Busy(bool& flag) : m_flag(flag) { m_flag = true; }
        ~Busy() { m_flag = false; }
        bool& m_flag;
    };

    QWidget* m_window;
    WindowPlacement m_placement;
    bool m_sizedByLayout = true;
    bool m_shown = false;
    bool m_busy = false;
};

WindowKeeper* keeperOf(const QWidget* window)
{
    return dynamic_cast<WindowKeeper*>(
        window->findChild<QObject*>(QStringLiteral("windowKeeper"), Qt::FindDirectChildrenOnly));
}

// Qt's standard dialogs keep Qt's placing.
bool qtOwnDialog(const QObject* window)
{
    for (const char* kind : {"QMessageBox", "QFileDialog", "QColorDialog", "QFontDialog", "QInputDialog",
                             "QProgressDialog", "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
                             "QErrorMessage", "QWizard"})
        if (window->inherits(kind))
            return true;
    return false;
}

// Sees every dialog as it is about to show, before the dialog's own show event places it.
class WindowPlacing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || dialog->testAttribute(Qt::WA_Moved) || keeperOf(dialog)
            || qtOwnDialog(dialog))
            return false;
        // Only where it opens: the dialog keeps the size and the layout it has.
        centreAsItIs(dialog);
        return false;
    }
};

} // namespace

void installWindowPlacing()
{
    static QPointer<WindowPlacing> installed;
    if (installed || !qApp)
        return;
    installed = new WindowPlacing(qApp);
    qApp->installEventFilter(installed);
}

void placeBeforeMessage(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    if (window->isVisible() || qtOwnDialog(window))
        return;
    if (WindowKeeper* keeper = keeperOf(window)) {
        keeper->placeNow(); // and again as it first shows
        return;
    }
    // As a show lays it out: sized by its layout where the program gave it no size.
    const bool sizedByLayout = !window->testAttribute(Qt::WA_Resized);
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    if (sizedByLayout) {
        window->adjustSize();
        window->setAttribute(Qt::WA_Resized, false);
    }
    if (!window->testAttribute(Qt::WA_Moved)) {
        centreAsItIs(window);
        // Still a window that chose no place: the program's placing centres it again as it
        // first shows, at the size it has then.
        window->setAttribute(Qt::WA_Moved, false);
    }
}

QScreen* screenOfWindow(const QWidget* window)
{
    if (const QWidget* owner = window->parentWidget())
        if (QScreen* s = owner->window()->screen())
            return s;
    if (QScreen* s = window->screen())
        return s;
    return QGuiApplication::primaryScreen();
}

QRect freeAreaFor(const QWidget* window)
{
    const QScreen* screen = screenOfWindow(window);
    return screen ? screen->availableGeometry().marginsRemoved(frameMargins(window)) : QRect();
}

void placeWindow(QWidget* window, const WindowPlacement& placement)
{
    window = window->window();
    // The program's own size stands (grown to what the layout needs); without one the layout
    // sizes the window, now and when it first shows.
    const bool sizedByLayout = !window->testAttribute(Qt::WA_Resized);
    // Placed while it shows (from its own show event): placed now, and not again.
    const bool shown = window->isVisible();
    WindowKeeper* keeper = keeperOf(window);
    if (!keeper)
        keeper = new WindowKeeper(window);
    keeper->setPlacement(placement, sizedByLayout, shown);
    keeper->placeNow();
}

} // namespace corvane
