// Return and Esc in a window, as a person presses them on the control holding the focus: the
// rule every window of the program follows (platform/gui/window_keys.h). Each row builds its
// own small window: a side button first in the tab order, an entry box, the main action and a
// cancel button, as the program's windows have them.
#include "platform/gui/window_keys.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace corvane;

namespace {

// A window: "Print" first in the tab order, then whatever entry `addEntry` adds, then Cancel
// and OK. `pressed` collects the buttons' texts as they are clicked.
struct TestWindow {
    std::unique_ptr<QWidget> window;
    QPushButton* print = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    QWidget* entry = nullptr;
    QStringList pressed;

    TestWindow(bool dialog, const std::function<QWidget*(QWidget*)>& addEntry)
    {
        window.reset(dialog ? new QDialog : new QWidget);
        auto* column = new QVBoxLayout(window.get());
        print = new QPushButton(QStringLiteral("Print"), window.get());
        column->addWidget(print);
        entry = addEntry ? addEntry(window.get()) : nullptr;
        if (entry)
            column->addWidget(entry);
        cancel = new QPushButton(QStringLiteral("Cancel"), window.get());
        ok = new QPushButton(QStringLiteral("OK"), window.get());
        auto* row = new QHBoxLayout;
        row->addWidget(cancel);
        row->addWidget(ok);
        column->addLayout(row);
        for (QPushButton* b : {print, cancel, ok})
            QObject::connect(b, &QPushButton::clicked, [this, b] { pressed << b->text(); });
    }
    void show()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QWidget* focus() const { return window->focusWidget(); }
};

QWidget* lineEdit(QWidget* parent) { return new QLineEdit(parent); }
QWidget* spinBox(QWidget* parent) { return new QSpinBox(parent); }
QWidget* textBox(QWidget* parent) { return new QPlainTextEdit(parent); }
QWidget* list(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->addItems({QStringLiteral("Anvil Point"), QStringLiteral("Dover")});
    return l;
}

struct KeysCase {
    const char* name;
    std::function<void()> run;
};

const KeysCase kKeyCases[] = {
    // Return in the entry box presses OK, in a dialog and in a plain window alike, and the
    // window opens with the focus on the box, not on Print.
    {"ReturnInLineEditPressesOk",
     [] {
         for (bool dialog : {true, false}) {
             TestWindow t(dialog, lineEdit);
             setWindowKeys(t.window.get(), t.ok, t.cancel);
             t.show();
             EXPECT_EQ(t.focus(), t.entry);
             EXPECT_EQ(returnButton(t.window.get()), t.ok);
             QTest::keyClicks(t.focus(), QStringLiteral("12"));
             QTest::keyClick(t.focus(), Qt::Key_Return);
             EXPECT_EQ(t.pressed, QStringList{QStringLiteral("OK")}) << (dialog ? "dialog" : "plain window");
         }
     }},
    {"EnterInSpinBoxPressesOk",
     [] {
         TestWindow t(true, spinBox);
         setWindowKeys(t.window.get(), t.ok, t.cancel);
         t.show();
         QTest::keyClick(t.entry, Qt::Key_Enter, Qt::KeypadModifier);
         EXPECT_EQ(t.pressed, QStringList{QStringLiteral("OK")});
     }},
    {"ReturnInListPressesOk",
     [] {
         TestWindow t(true, list);
         setWindowKeys(t.window.get(), t.ok, t.cancel);
         t.show();
         EXPECT_EQ(t.focus(), t.entry);
         QTest::keyClick(t.entry, Qt::Key_Down);
         QTest::keyClick(t.entry, Qt::Key_Return);
         EXPECT_EQ(t.pressed, QStringList{QStringLiteral("OK")});
     }},
    // A multi-line text box keeps Return for its new line.
    {"MultiLineTextKeepsReturn",
     [] {
         TestWindow t(true, textBox);
         setWindowKeys(t.window.get(), t.ok, t.cancel);
         t.show();
         QTest::keyClicks(t.entry, QStringLiteral("a"));
         QTest::keyClick(t.entry, Qt::Key_Return);
         QTest::keyClicks(t.entry, QStringLiteral("b"));
         EXPECT_EQ(static_cast<QPlainTextEdit*>(t.entry)->toPlainText(), QStringLiteral("a\nb"));
         EXPECT_TRUE(t.pressed.isEmpty()) << t.pressed.join(' ').toStdString();
     }},
    // A button a person tabbed to takes Return itself.
    {"TabbedToButtonTakesReturn",
     [] {
         TestWindow t(true, lineEdit);
         setWindowKeys(t.window.get(), t.ok, t.cancel);
         t.show();
         QTest::keyClick(t.focus(), Qt::Key_Tab);
         ASSERT_EQ(t.focus(), t.cancel);
         QTest::keyClick(t.focus(), Qt::Key_Return);
         EXPECT_EQ(t.pressed, QStringList{QStringLiteral("Cancel")});
     }},
    // A part of the window with its own action: Return in its box presses that action.
    {"AreaActionInItsBox",
     [] {
         TestWindow t(true, lineEdit);
         setWindowKeys(t.window.get(), t.ok, t.cancel);
         auto* area = new QWidget(t.window.get());
         auto* box = new QLineEdit(area);
         auto* accept = new QPushButton(QStringLiteral("Accept"), area);
         auto* row = new QHBoxLayout(area);
         row->addWidget(box);
         row->addWidget(accept);
         t.window->layout()->addWidget(area);
         QObject::connect(accept, &QPushButton::clicked, [&t] { t.pressed << QStringLiteral("Accept"); });
         setAreaAction(area, accept);
         t.show();
         box->setFocus();
         QTest::keyClick(box, Qt::Key_Return);
         t.entry->setFocus();
         QTest::keyClick(t.entry, Qt::Key_Return);
         EXPECT_EQ(t.pressed, (QStringList{QStringLiteral("Accept"), QStringLiteral("OK")}));
     }},
    // Esc from a box: a dialog rejects, a plain window presses its Cancel, or closes.
    {"EscCancels",
     [] {
         TestWindow d(true, lineEdit);
         setWindowKeys(d.window.get(), d.ok, d.cancel);
         d.show();
         QTest::keyClick(d.entry, Qt::Key_Escape);
         EXPECT_FALSE(d.window->isVisible());
         EXPECT_EQ(static_cast<QDialog*>(d.window.get())->result(), QDialog::Rejected);
         EXPECT_TRUE(d.pressed.isEmpty());

         TestWindow p(false, lineEdit);
         setWindowKeys(p.window.get(), p.ok, p.cancel);
         p.show();
         QTest::keyClick(p.entry, Qt::Key_Escape);
         EXPECT_EQ(p.pressed, QStringList{QStringLiteral("Cancel")});

         TestWindow plain(false, lineEdit);
         setWindowKeys(plain.window.get(), plain.ok);
         plain.show();
         QTest::keyClick(plain.entry, Qt::Key_Escape);
         EXPECT_FALSE(plain.window->isVisible());
     }},
    // A dialog that names nothing: no button becomes the default by coming first, and a
    // window with nothing to type into opens with the focus on itself: Return presses nothing.
    {"NoStrayDefault",
     [] {
         TestWindow t(true, lineEdit);
         t.show();
         EXPECT_EQ(returnButton(t.window.get()), nullptr);
         QTest::keyClick(t.entry, Qt::Key_Return);
         EXPECT_TRUE(t.pressed.isEmpty()) << t.pressed.join(' ').toStdString();
         for (QPushButton* b : {t.print, t.cancel, t.ok})
             EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->text().toStdString();

         TestWindow bare(true, nullptr);
         bare.show();
         EXPECT_EQ(bare.focus(), bare.window.get());
         QTest::keyClick(bare.window.get(), Qt::Key_Return);
         EXPECT_TRUE(bare.pressed.isEmpty()) << bare.pressed.join(' ').toStdString();
     }},
    // A main action that is off (nothing chosen yet) is not pressed.
    {"DisabledMainActionIsNotPressed",
     [] {
         TestWindow t(true, lineEdit);
         setWindowKeys(t.window.get(), t.ok, t.cancel);
         t.ok->setEnabled(false);
         t.show();
         QTest::keyClick(t.entry, Qt::Key_Return);
         EXPECT_TRUE(t.pressed.isEmpty()) << t.pressed.join(' ').toStdString();
         EXPECT_TRUE(t.window->isVisible());
     }},
    // Alt alone and F10 open a window's menu bar at its first menu; Alt with a menu's letter
    // opens that menu and no other; a menu window keeps F10 for itself (it brightens the chart).
    {"AltAndF10OpenTheMenuBar",
     [] {
         TestWindow t(true, lineEdit);
         setWindowKeys(t.window.get(), t.ok, t.cancel);
         auto* bar = new QMenuBar(t.window.get());
         QMenu* file = bar->addMenu(QStringLiteral("&File"));
         file->addAction(QStringLiteral("&Print"));
         QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
         edit->addAction(QStringLiteral("&Copy"));
         t.window->layout()->setMenuBar(bar);
         t.show();
         const auto openAfter = [&](const std::function<void()>& keys) {
             keys();
             QApplication::processEvents();
             auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             const QString title = open ? open->title() : QString();
             if (open)
                 open->close();
             t.window->activateWindow();
             QApplication::processEvents();
             return title;
         };
         EXPECT_EQ(openAfter([&] { QTest::keyClick(t.entry, Qt::Key_Alt); }), QStringLiteral("&File"));
         EXPECT_EQ(openAfter([&] { QTest::keyClick(t.entry, Qt::Key_F10); }), QStringLiteral("&File"));
         EXPECT_EQ(openAfter([&] { QTest::keyClick(t.entry, Qt::Key_E, Qt::AltModifier); }), QStringLiteral("&Edit"));
         EXPECT_EQ(openAfter([&] {
                       QTest::keyPress(t.entry, Qt::Key_Alt);
                       QTest::keyClick(t.entry, Qt::Key_Z, Qt::AltModifier);
                       QTest::keyRelease(t.entry, Qt::Key_Alt);
                   }),
                   QString());
         EXPECT_TRUE(t.pressed.isEmpty()) << t.pressed.join(' ').toStdString();

         // Alt with a letter no menu has types nothing into the box either.
         auto* line = qobject_cast<QLineEdit*>(t.entry);
         line->setText(QStringLiteral("50.45.00N"));
         line->setFocus();
         QTest::keyClick(t.entry, Qt::Key_Z, Qt::AltModifier);
         EXPECT_EQ(line->text(), QStringLiteral("50.45.00N")) << "Alt with no menu's letter typed into the box";

         QMainWindow main;
         auto* box = new QLineEdit(&main);
         main.setCentralWidget(box);
         main.menuBar()->addMenu(QStringLiteral("&View"))->addAction(QStringLiteral("&Brighter"));
         main.show();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
         box->setFocus();
         QTest::keyClick(box, Qt::Key_F10);
         QApplication::processEvents();
         EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
     }},
    // A menu whose title marks no letter ("File", "Clipboard") is reached by Alt and its first
    // letter, from every kind of box, and the box keeps its text; a letter two titles begin with
    // reaches the first, and a title that marks its letter keeps it.
    {"AltAndAMenusLetterFromEveryBox",
     [] {
         struct Box {
             const char* kind;
             QWidget* (*make)(QWidget*);
             QString (*text)(QWidget*);
         };
         const Box boxes[] = {
             {"line edit", lineEdit, [](QWidget* w) { return qobject_cast<QLineEdit*>(w)->text(); }},
             {"spin box", spinBox, [](QWidget* w) { return qobject_cast<QSpinBox*>(w)->text(); }},
             {"text box", textBox, [](QWidget* w) { return qobject_cast<QPlainTextEdit*>(w)->toPlainText(); }},
             {"list", list, [](QWidget* w) {
                  auto* l = qobject_cast<QListWidget*>(w);
                  return l->currentItem() ? l->currentItem()->text() : QString();
              }},
         };
         for (const Box& kind : boxes) {
             SCOPED_TRACE(kind.kind);
             TestWindow t(true, kind.make);
             setWindowKeys(t.window.get(), t.ok, t.cancel);
             auto* bar = new QMenuBar(t.window.get());
             bar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Save"));
             bar->addMenu(QStringLiteral("Clipboard"))->addAction(QStringLiteral("Copy"));
             bar->addMenu(QStringLiteral("Course"))->addAction(QStringLiteral("Calculate"));
             bar->addMenu(QStringLiteral("O&ptions"))->addAction(QStringLiteral("Colours"));
             t.window->layout()->setMenuBar(bar);
             t.show();
             if (auto* l = qobject_cast<QListWidget*>(t.entry))
                 l->setCurrentRow(1);
             t.entry->setFocus();
             const QString before = kind.text(t.entry);
             for (const auto& [key, title] : {std::pair{Qt::Key_F, QStringLiteral("File")},
                                              std::pair{Qt::Key_C, QStringLiteral("Clipboard")},
                                              std::pair{Qt::Key_P, QStringLiteral("O&ptions")}}) {
                 QTest::keyClick(t.entry, key, Qt::AltModifier);
                 QApplication::processEvents();
                 auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 EXPECT_EQ(open ? open->title() : QStringLiteral("no menu"), title)
                     << "Alt+" << QKeySequence(key).toString().toStdString() << " did not open its menu";
                 if (open)
                     open->close();
                 t.window->activateWindow();
                 t.entry->setFocus();
                 QApplication::processEvents();
                 EXPECT_EQ(kind.text(t.entry), before)
                     << "Alt+" << QKeySequence(key).toString().toStdString() << " typed into the box";
             }
             EXPECT_TRUE(t.pressed.isEmpty()) << t.pressed.join(' ').toStdString();
         }
     }},
};

class WindowKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(WindowKeys, AsAPersonPressesThem) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(Rule, WindowKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

} // namespace
