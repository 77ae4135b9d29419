#include "platform/gui/window_keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTextEdit>

#include <optional>
#include <utility>

namespace corvane {

namespace {

void askDesktopForKeyboard(QWidget* window) { window->activateWindow(); }

KeyboardHandOver& keyboardHandOver()
{
    static KeyboardHandOver handOver = askDesktopForKeyboard;
    return handOver;
}

void handKeyboardTo(QWidget* window) { keyboardHandOver()(window); }

// The buttons a window named, kept as a child of the window so they live and die with it.
class NamedKeys : public QObject {
public:
    explicit NamedKeys(QWidget* window) : QObject(window) { setObjectName(QStringLiteral("corvaneWindowKeys")); }
    QPointer<QAbstractButton> main;
    QPointer<QAbstractButton> cancel;
    QPointer<QAbstractButton> stop;

protected:
    // The stop button shows as the default while it shows; the main action again once it hides.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the stop button is watched. Compared by the watched object itself: a button being
        // destroyed is no longer a button, and a QPointer to it must not be read then.
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            auto* stopPush = qobject_cast<QPushButton*>(watched);
            auto* mainPush = qobject_cast<QPushButton*>(main.data());
            if (event->type() == QEvent::Show && stopPush)
                stopPush->setDefault(true);
            else if (event->type() == QEvent::Hide) {
                if (stopPush)
                    stopPush->setDefault(false);
                if (mainPush)
                    mainPush->setDefault(true);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

NamedKeys* namedKeys(const QWidget* window)
{
    return window ? window->findChild<NamedKeys*>(QStringLiteral("corvaneWindowKeys"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Qt's own dialogs (file, colour, font, print, progress) keep their own keys.
bool qtOwnDialog(const QWidget* window)
{
    for (const char* name : {"QFileDialog", "QColorDialog", "QFontDialog", "QInputDialog", "QProgressDialog",
                             "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog", "QErrorMessage",
                             "QWizard"})
        if (window->inherits(name))
            return true;
    return false;
}

// A window of the program the rule applies to: a top-level window or dialog, not a popup,
// a tooltip or one of Qt's own dialogs.
bool ruledWindow(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        break;
    default:
        return false;
    }
    return !qtOwnDialog(w);
}

bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// The window's stop button while it shows and can be pressed (a test running); else null.
QAbstractButton* runningStop(const QWidget* window)
{
    NamedKeys* keys = namedKeys(window);
    return keys && usable(keys->stop) ? keys->stop.data() : nullptr;
}

// A control a person types into or chooses in.
bool entryControl(const QWidget* w)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w);
}

bool focusable(const QWidget* w, const QWidget* window)
{
    return w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// As the window shows: no stray default button, the main action marked as the default, and
// the focus on the first entry box or list (or on the main action, or else on the window
// itself) unless the window put it on a control a person types into already.
void prepare(QWidget* window)
{
    QAbstractButton* main = mainActionButton(window);
    if (!qobject_cast<QMessageBox*>(window))
        for (QPushButton* b : window->findChildren<QPushButton*>()) {
            b->setAutoDefault(false);
            if (b != main && b->isDefault())
                b->setDefault(false);
        }
    if (auto* mainPush = qobject_cast<QPushButton*>(main))
        mainPush->setDefault(true);

    if (qobject_cast<QMainWindow*>(window))
        return; // the chart window gives its chart the focus itself
    QWidget* focus = window->focusWidget();
    if (focus && focus != window && !qobject_cast<QAbstractButton*>(focus) && focusable(focus, window))
        return;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() != window || !focusable(w, window) || !entryControl(w))
            continue;
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (main && focusable(main, window)) {
        main->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing to type into and no main action: the window itself holds the focus, so Return
    // presses no side button that happens to come first (Tab still moves to the buttons).
    window->setFocus(Qt::OtherFocusReason);
}

// A modal window (a message box, a question, a file dialog, a window of the program) remembers
// the window it came over and the control that held the focus there; as it hides, that window
// takes the keyboard back with the focus on the same control, so Return and Esc work there at
// once, without a click. Kept as a child of the modal window, so it lives and dies with it.
class FocusBack : public QObject {
public:
    explicit FocusBack(QWidget* modal) : QObject(modal) { setObjectName(QStringLiteral("corvaneFocusBack")); }
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
};

FocusBack* focusBackOf(const QWidget* modal)
{
    return modal->findChild<FocusBack*>(QStringLiteral("corvaneFocusBack"), Qt::FindDirectChildrenOnly);
}

bool modalWindow(const QWidget* w)
{
    return w->isWindow() && w->isModal() && (w->windowType() == Qt::Dialog || w->windowType() == Qt::Window
                                             || w->windowType() == Qt::Sheet || w->windowType() == Qt::Tool);
}

// True when `w` lies inside `window` or in a window `window` owns (a window shown over it).
bool withinWindow(const QWidget* w, const QWidget* window)
{
    for (; w; w = w->parentWidget())
        if (w == window)
            return true;
    return false;
}

void rememberFocus(QWidget* modal)
{
    // The window it comes over: the one active, unless another modal window is up that the
    // active window lies beneath (a window shown and at once covered by a file window, before
    // the desktop made it active): that modal window is the one it comes over.
    QWidget* beneath = QApplication::activeWindow();
    if (QWidget* top = QApplication::activeModalWidget();
        top && top != modal && top->isVisible() && (!beneath || beneath == modal || !withinWindow(beneath, top)))
        beneath = top;
    if (!beneath || beneath == modal)
        beneath = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
    FocusBack* back = focusBackOf(modal);
    if (!beneath) {
        delete back;
        return;
    }
    if (!back)
        back = new FocusBack(modal);
    back->window = beneath;
    back->focus = beneath->focusWidget();
}

void giveFocusBack(QWidget* modal)
{
    FocusBack* back = focusBackOf(modal);
    if (!back)
        return;
    QWidget* window = back->window;
    QWidget* focus = back->focus;
    delete back;
    if (!window || !window->isVisible() || !window->isEnabled())
        return;
    // Another modal window shown meanwhile keeps the keyboard, and so does another window of
    // the program a person moved to.
    if (QWidget* modalNow = QApplication::activeModalWidget(); modalNow && modalNow != window)
        return;
    if (QWidget* active = QApplication::activeWindow(); active && active != modal && active != window)
        return;
    handKeyboardTo(window);
    if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

bool returnKey(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Return or Esc that no control of `window` took for itself.
bool windowKey(QWidget* window, QKeyEvent* key)
{
    if (returnKey(key)) {
        if (qobject_cast<QMainWindow*>(window) && !mainActionButton(window))
            return false; // the chart and the other menu windows keep their own keys
        key->accept();
        if (QAbstractButton* b = returnButton(window))
            b->click();
        return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        // What runs in the window stops; the window stays.
        if (QAbstractButton* stop = runningStop(window)) {
            key->accept();
            stop->click();
            return true;
        }
        // A dialog's own Esc: reject() (what its Cancel runs), past the window's close guard,
        // which asks first when the window holds unsaved work.
        if (qobject_cast<QDialog*>(window))
            return false;
        QAbstractButton* cancel = cancelButton(window);
        if (cancel && usable(cancel)) {
            key->accept();
            cancel->click();
            return true;
        }
        if (qobject_cast<QMainWindow*>(window))
            return false;
        key->accept();
        window->close();
        return true;
    }
    return false;
}

// The window's own menu bar, shown and holding a menu; null when it has none.
QMenuBar* menuBarOf(QWidget* window)
{
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->window() == window && bar->isVisible() && !bar->isNativeMenuBar())
            return bar;
    return nullptr;
}

// Opens the first menu of the window's menu bar, as Alt alone and F10 do on Windows; the
// arrow keys then move through the menus and their items, Esc closes them.
bool openMenuBar(QWidget* window)
{
    if (qobject_cast<QMainWindow*>(window))
        return false; // the chart and the other menu windows keep their own keys (F10 brightens the chart)
    QMenuBar* bar = menuBarOf(window);
    if (!bar)
        return false;
    for (QAction* a : bar->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
            bar->setActiveAction(a);
            return true;
        }
    return false;
}

// The letter a menu bar's title marks with "&" ("C&onfigure": O); none when it marks none.
std::optional<QChar> markedLetter(const QString& title)
{
    for (qsizetype i = title.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < title.size();
         i = title.indexOf(QLatin1Char('&'), i + 2))
        if (title.at(i + 1) != QLatin1Char('&'))
            return title.at(i + 1).toUpper();
    return std::nullopt;
}

// The letter or digit of a key pressed with Alt alone (Shift allowed); none for any other key,
// and for Ctrl with Alt, which is AltGr on many keyboards and types.
std::optional<QChar> altLetter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers m = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (m != Qt::AltModifier)
        return std::nullopt;
    const int k = key->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return QChar(k);
    return std::nullopt;
}

// The item of the menu bar that Alt and `letter` reach: the one whose title marks that letter,
// else the first menu whose title marks none and begins with it ("File" by F), as a person
// reads a menu's letter off its title; null when none.
QAction* menuOfLetter(const QMenuBar* bar, QChar letter)
{
    QAction* byFirstLetter = nullptr;
    for (QAction* a : bar->actions()) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator())
            continue;
        const std::optional<QChar> marked = markedLetter(a->text());
        if (marked) {
            if (*marked == letter)
                return a;
            continue;
        }
        const QString title = a->text().trimmed();
        if (!byFirstLetter && a->menu() && !title.isEmpty() && title.at(0).toUpper() == letter)
            byFirstLetter = a;
    }
    return byFirstLetter;
}

// Alt and a menu's letter, pressed in any control of a window with a menu bar: that menu opens
// with its first item lit (an item of the bar itself runs), and the key types nothing into the
// control; Alt with a letter no menu has types nothing into a box either. True when the key was
// taken.
bool altToMenuBar(QWidget* control, QKeyEvent* key)
{
    const std::optional<QChar> letter = altLetter(key);
    if (!letter || QApplication::activePopupWidget())
        return false;
    QWidget* window = control->window();
    if (!ruledWindow(window))
        return false;
    QMenuBar* bar = menuBarOf(window);
    if (!bar)
        return false;
    if (QAction* a = menuOfLetter(bar, *letter)) {
        key->accept();
        if (QMenu* menu = a->menu()) {
            bar->setActiveAction(a);
            for (QAction* item : menu->actions())
                if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                    menu->setActiveAction(item);
                    break;
                }
        } else {
            a->trigger();
        }
        return true;
    }
    if (control->testAttribute(Qt::WA_InputMethodEnabled)) {
        key->accept();
        return true;
    }
    return false;
}

class WindowKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        // Alt pressed and let go with nothing between (no other key, no click) opens the menu
        // bar: its first menu drops down (a style's own Alt only marks the bar, and only where
        // the window system reports Alt among the modifiers of its own press).
        switch (event->type()) {
        case QEvent::ShortcutOverride: // a key a shortcut takes is seen here only
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Alt && !(key->modifiers() & ~Qt::AltModifier)) {
                if (!key->isAutoRepeat())
                    m_altAlone = w->window();
            } else {
                m_altAlone = nullptr;
            }
            break;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Alt) {
                m_altAlone = nullptr;
            } else if (m_altAlone && w->window() == m_altAlone) {
                QWidget* window = std::exchange(m_altAlone, nullptr);
                if (!QApplication::activePopupWidget() && ruledWindow(window) && openMenuBar(window))
                    return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::WindowDeactivate:
            m_altAlone = nullptr;
            break;
        default:
            break;
        }
        // Alt and a menu's letter, seen as the key reaches the control with the focus, before
        // the control (or a key filter of its own) takes it as a typed letter.
        if (event->type() == QEvent::KeyPress && altToMenuBar(w, static_cast<QKeyEvent*>(event)))
            return true;
        switch (event->type()) {
        case QEvent::Show:
            if (w->isWindow() && !event->spontaneous() && modalWindow(w))
                rememberFocus(w);
            if (ruledWindow(w)) {
                prepare(w);
                // A window a person opens takes the keyboard, modeless as modal: the window it
                // was opened from does not go on taking the keys meant for it.
                if (!event->spontaneous() && !modalWindow(w))
                    handKeyboardTo(w);
            }
            break;
        case QEvent::Hide:
            if (w->isWindow() && !event->spontaneous()) // not as it is minimised
                giveFocusBack(w);
            break;
        case QEvent::Polish:
            // A button added after the window showed does not become the default either.
            if (auto* b = qobject_cast<QPushButton*>(w); b && !b->isWindow() && ruledWindow(b->window())
                && !qobject_cast<QMessageBox*>(b->window()))
                b->setAutoDefault(false);
            break;
        case QEvent::KeyPress:
            // A key typed into a control reaches the window only when the control let it go.
            // A window that holds the focus itself (or is one control alone, as a viewer
            // shown on its own) gets the key first, through its own handler.
            if (ruledWindow(w)) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier && openMenuBar(w)) {
                    key->accept();
                    return true;
                }
                const QWidget* focus = w->focusWidget();
                if (focus && focus != w)
                    return windowKey(w, key);
                // A running test stops on Return and Esc wherever the focus is.
                if (QAbstractButton* stop = runningStop(w);
                    stop && key->modifiers() == Qt::NoModifier
                    && (key->key() == Qt::Key_Escape || returnKey(key))) {
                    key->accept();
                    stop->click();
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> m_altAlone; // the window Alt went down in, alone so far
};

} // namespace

void rememberKeyboard(QWidget* modal)
{
    if (modal)
        rememberFocus(modal);
}

void giveKeyboardBack(QWidget* modal)
{
    if (modal)
        giveFocusBack(modal);
}

void showWithKeyboard(QWidget* window)
{
    if (!window)
        return;
    // A window opening now takes the keyboard as it shows, by the rule; one open already behind
    // another shows no more: it is raised and takes the keyboard here.
    const bool open = window->isVisible();
    window->show();
    window->raise();
    if (open)
        handKeyboardTo(window);
}

KeyboardHandOver setKeyboardHandOver(KeyboardHandOver handOver)
{
    KeyboardHandOver before = std::exchange(keyboardHandOver(), handOver ? std::move(handOver) : askDesktopForKeyboard);
    return before;
}

void installWindowKeys()
{
    static QPointer<WindowKeys> installed;
    if (installed || !qApp)
        return;
    installed = new WindowKeys(qApp);
    qApp->installEventFilter(installed);
}

void setAreaAction(QWidget* area, QAbstractButton* action) { setWindowKeys(area, action); }

void setWindowKeys(QWidget* window, QAbstractButton* mainAction, QAbstractButton* cancel)
{
    NamedKeys* keys = namedKeys(window);
    if (!keys)
        keys = new NamedKeys(window);
    keys->main = mainAction;
    keys->cancel = cancel;
    if (auto* push = qobject_cast<QPushButton*>(mainAction); push && window->isWindow())
        push->setDefault(true);
}

void setStopAction(QWidget* window, QAbstractButton* stop)
{
    NamedKeys* keys = namedKeys(window);
    if (!keys)
        keys = new NamedKeys(window);
    if (keys->stop)
        keys->stop->removeEventFilter(keys);
    keys->stop = stop;
    if (stop)
        stop->installEventFilter(keys);
}

void swapButton(QAbstractButton* pressed, QAbstractButton* replacement)
{
    // The window's own focus child, whether or not the window is active now.
    const bool focused = pressed->window()->focusWidget() == pressed;
    pressed->hide();
    replacement->show();
    if (focused)
        replacement->setFocus(Qt::OtherFocusReason);
}

QAbstractButton* mainActionButton(const QWidget* window)
{
    if (!window)
        return nullptr;
    if (NamedKeys* keys = namedKeys(window))
        return keys->main;
    if (auto* box = qobject_cast<const QMessageBox*>(window))
        return box->defaultButton();
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == window)
            return b;
    return nullptr;
}

QAbstractButton* cancelButton(const QWidget* window)
{
    if (!window)
        return nullptr;
    if (NamedKeys* keys = namedKeys(window))
        return keys->cancel;
    if (auto* box = qobject_cast<const QMessageBox*>(window))
        return box->escapeButton();
    return nullptr;
}

QAbstractButton* returnButton(const QWidget* window)
{
    if (!window)
        return nullptr;
    QWidget* focus = window->focusWidget();
    if (auto* focused = qobject_cast<QPushButton*>(focus); focused && usable(focused))
        return focused;
    if (auto* tool = qobject_cast<QToolButton*>(focus); tool && usable(tool))
        return tool; // a toolbar's button tabbed to
    if (QAbstractButton* stop = runningStop(window))
        return stop;
    for (QWidget* w = focus; w && w != window; w = w->parentWidget())
        if (NamedKeys* keys = namedKeys(w); keys && keys->main)
            return usable(keys->main) ? keys->main.data() : nullptr;
    QAbstractButton* main = mainActionButton(window);
    return usable(main) ? main : nullptr;
}

} // namespace corvane
