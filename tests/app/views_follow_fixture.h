// What the tables of windows that follow a file on disk share: what a person reads in a window,
// the window's note on a changed file, and the ways a file is changed under an open window (in
// place, a new file renamed over it, deleted and made anew, or written by this program).
#pragma once

#include "app/sample_program_fixture.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace corvane::views_follow {

// What a person reads in a window: each list's lines (the chosen one marked), each label and
// each box's text; the window's note on a changed file apart (`note`).
inline QStringList seen(QWidget* window)
{
    QStringList out;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window))
            continue;
        if (auto* list = qobject_cast<QListWidget*>(child))
            for (int row = 0; row < list->count(); ++row)
                out << (row == list->currentRow() ? QStringLiteral("> ") : QStringLiteral("  ")) + list->item(row)->text();
        else if (auto* label = qobject_cast<QLabel*>(child)) {
            if (label->objectName() != QLatin1String("followNote"))
                out << label->text();
        } else if (auto* box = qobject_cast<QLineEdit*>(child))
            out << QStringLiteral("[") + box->text() + QStringLiteral("]");
    }
    return out;
}

inline QString note(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>(QStringLiteral("followNote")))
        if (label->isVisibleTo(window))
            return label->text();
    return {};
}

// Waits, the events running, until `settled` holds (the view has taken the change), or until
// a loaded machine's generous deadline has gone.
template <typename Pred>
void waitUntil(Pred settled)
{
    test::waitForEvent(settled);
}

// A line of a list clicked, found by the point name it begins with.
inline void clickLineNamed(QListWidget* list, const QString& name)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().trimmed().startsWith(name)) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            return;
        }
    ADD_FAILURE() << "no line " << name.toStdString();
}

// Lines for a failure message, one under the other.
// Opens the window a menu item of the main window opens, runs `inside` with it open and shuts it
// after; false when the item opened no window.
inline bool inWindowOf(FrmChart& main, const char* item, const std::function<void(QWidget*)>& inside)
{
    bool opened = false;
    test::withModals([&] { test::chooseMenuItem(main, QString::fromLatin1(item)); }, [&](QWidget* shown) {
        if (!opened) {
            opened = true;
            inside(shown);
        }
        if (shown->isVisible())
            test::shutWindow(shown);
    });
    return opened;
}

inline std::string lines(const QStringList& l) { return l.join(QStringLiteral("\n    ")).toStdString(); }

enum class Way { InPlace, RenamedOver, MadeAnew, ThisProgram };

inline const char* wayName(Way w)
{
    switch (w) {
    case Way::InPlace: return "written in place by another program";
    case Way::RenamedOver: return "a new file renamed over it by another program";
    case Way::MadeAnew: return "deleted and made anew by another program";
    case Way::ThisProgram: return "written by this program";
    }
    return "";
}

// Puts `bytes` into the file at `path` the way given.
inline void writeChanged(const QString& path, const QByteArray& bytes, Way way)
{
    switch (way) {
    case Way::InPlace:
        ASSERT_TRUE(test::writeFile(path, bytes));
        break;
    case Way::RenamedOver: {
        QSaveFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        ASSERT_TRUE(f.commit());
        break;
    }
    case Way::MadeAnew: {
        ASSERT_TRUE(QFile::remove(path));
        // The file gone, as the file system tells it, before it is there again.
        waitUntil([&] { return !fileFollowWatched().contains(followedPath(path)); });
        QTest::qWait(FileFollower::kSettleMs * 2);
        ASSERT_TRUE(test::writeFile(path, bytes));
        break;
    }
    case Way::ThisProgram: {
        QString error;
        ASSERT_TRUE(writeFileAtomic(path, bytes, &error)) << error.toStdString();
        break;
    }
    }
}

} // namespace corvane::views_follow
