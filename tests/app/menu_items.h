#pragma once
// Choosing a main-menu item as a person does: only an item that can be clicked runs. An item
// that is greyed, or that sits in a menu that is, cannot be reached by a click or a key, so
// choosing it fails the test with the greyed item on the way that stops the person.

#include "app/windows/frm_chart.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <gtest/gtest.h>

namespace corvane::test {

// The item of the menu `a` sits in (its title in the menu above), or null for the menu bar.
inline QAction* menuHolding(const QAction* a)
{
    for (QObject* o : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            if (m->menuAction() != a)
                return m->menuAction();
    return nullptr;
}

// Empty when a person can click main-menu item `name`; otherwise what stops them, in words.
inline QString whyNotClickable(const FrmChart& w, const QString& name)
{
    const QAction* item = w.item(name);
    if (!item)
        return QStringLiteral("there is no menu item %1").arg(name);
    for (const QAction* a = item; a; a = menuHolding(a)) {
        const QString which = a == item ? QStringLiteral("the item itself")
                                        : QStringLiteral("its menu \"%1\" (%2)").arg(a->text(), a->objectName());
        // A menu the program keeps switched off (hidden, not greyed: Tools until its
        // double-click, Position) is a build's choice, not a state the person meets here.
        if (!a->isVisible() && a != item)
            continue;
        if (!a->isEnabled())
            return QStringLiteral("menu item %1 (\"%2\") cannot be clicked: %3 is greyed").arg(name, item->text(), which);
    }
    return {};
}

inline bool menuItemClickable(const FrmChart& w, const QString& name) { return whyNotClickable(w, name).isEmpty(); }

// Clicks main-menu item `name`, as a person does: an item that cannot be clicked is refused
// and fails the test, naming the greyed item that stops it.
inline void chooseMenuItem(FrmChart& w, const QString& name)
{
    const QString refused = whyNotClickable(w, name);
    if (!refused.isEmpty()) {
        ADD_FAILURE() << refused.toStdString();
        return;
    }
    w.runItem(name);
}

// Runs main-menu item `name` past a greyed item on its way, which no person can do. Kept only
// where a test still reaches a window its menu does not offer at that moment (a menu the
// program keeps switched off, a window offered only while a link runs that the test does not
// run); each call says why, so each is found and driven as a person drives it in time.
inline void runItemPastGreyedMenu(FrmChart& w, const QString& name, const char* why)
{
    (void)why;
    w.runItem(name);
}

} // namespace corvane::test
