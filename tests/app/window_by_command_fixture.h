#pragma once
// A window opened the way the program opens it (a main-menu item, a control of another window, or
// shown alone as its owner builds it) and worked by a test while it is open, then shut: the
// galleries that go through every window share it.

#include "app/sample_program_fixture.h"
#include "support/window_gallery.h"
#include "menu_items.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>

#include <functional>

namespace corvane::test {

class WindowByCommandTest : public SampleProgramTest {
public:
    using SampleProgramTest::calculatePassage;
    using SampleProgramTest::folders;
    using SampleProgramTest::inMenuWindow;
    using SampleProgramTest::loadSampleRoute;
    using SampleProgramTest::messages;
    using SampleProgramTest::nextFile;
    using SampleProgramTest::parts;
    using SampleProgramTest::shut;
    using SampleProgramTest::window;
    using SampleProgramTest::withModals;

    using Work = std::function<void(QWidget*)>;

    // Runs `run`; `then` works the window of class `target` it opens, which is then shut. Any
    // other window on the way goes to `onTheWay` (by default shut at once), which shuts what it
    // leaves open.
    void inWindowBy(const std::function<void()>& run, const QString& target, const Work& then, const Work& onTheWay = {})
    {
        bool found = false;
        withModals(run, [&](QWidget* w) {
            if (windowClassName(w) == target && !found) {
                found = true;
                then(w);
                if (w->isVisible())
                    shut(w);
            } else if (onTheWay) {
                onTheWay(w);
            } else if (w->isVisible()) {
                shut(w);
            }
        });
        // A window that is not modal stays open after its command.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!found && w->isVisible() && windowClassName(w) == target) {
                found = true;
                withModals([&] { then(w); }, [](QWidget* m) { shut(m); });
                shut(w);
            }
        EXPECT_TRUE(found) << target.toStdString() << " did not open; messages: " << messages.join(" | ").toStdString();
    }

    // The window main-menu item `item` opens, offered or not (some only while a link runs).
    void byItem(const char* item, const char* target, const Work& then, const Work& onTheWay = {})
    {
        inWindowBy([&] {
            runItemPastGreyedMenu(*window, QString::fromLatin1(item), "every window is gone through");
        }, QString::fromLatin1(target), then, onTheWay);
    }

    // A window opened from `owner` (opened by main-menu item `item`) by its control `control`.
    void fromWindow(const char* item, const char* owner, const char* control, const char* target, const Work& then)
    {
        byItem(item, target, then, [&](QWidget* w) {
            if (windowClassName(w) == QLatin1String(owner))
                press(w, control);
            if (w->isVisible())
                shut(w);
        });
    }

    // Clicks the button or triggers the menu item `control` of window `w`.
    static void press(QWidget* w, const char* control)
    {
        if (auto* b = w->findChild<QAbstractButton*>(QLatin1String(control)))
            QTest::mouseClick(b, Qt::LeftButton);
        else if (QAction* a = w->findChild<QAction*>(QLatin1String(control)))
            a->trigger();
        else
            ADD_FAILURE() << control << " in " << windowClassName(w).toStdString();
    }

    // A window the program makes without a command of its own, shown alone as its owner shows it.
    void alone(QWidget* w, const Work& then)
    {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        withModals([&] { then(w); }, [](QWidget* m) { shut(m); });
        if (w->isVisible())
            shut(w);
    }
};

} // namespace corvane::test
