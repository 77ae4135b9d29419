// The one close guard: every way out of a window holding unsaved work asks first, a "stay"
// answer keeps the window and its work, and one answer serves one closing.

#include "foundation/messages.h"
#include "foundation/windows/close_guard.h"
#include "support/message_catcher.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace corvane {
namespace {

enum class Way { EscKey, CloseBox, Reject, Close };

const char* wayName(Way w)
{
    switch (w) {
    case Way::EscKey: return "Esc";
    case Way::CloseBox: return "close box";
    case Way::Reject: return "Cancel (reject)";
    case Way::Close: return "Exit (close)";
    }
    return "";
}

// A dialog like the program's editors: a box to type in, Cancel through reject().
class Editor : public QDialog {
public:
    explicit Editor(CloseGuard::Kind kind, bool saveWorks)
    {
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        layout->addWidget(box);
        connect(box, &QLineEdit::textEdited, this, [this] { dirty = true; });
        guard = new CloseGuard(this, {[this] { return dirty; }, QStringLiteral("Changes have been made, do you wish to Save"), kind,
                                      [this, saveWorks] {
                                          ++saves;
                                          if (saveWorks)
                                              dirty = false;
                                          return saveWorks;
                                      }});
    }
    void reject() override
    {
        if (!guard->mayClose())
            return;
        QDialog::reject();
    }

    QLineEdit* box;
    CloseGuard* guard;
    bool dirty = false;
    int saves = 0;
};

void closeBy(QWidget& w, Way way)
{
    switch (way) {
    case Way::EscKey: QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape); break;
    case Way::CloseBox: {
        QCloseEvent e;
        QApplication::sendEvent(&w, &e);
        if (e.isAccepted())
            w.hide();
        break;
    }
    case Way::Reject: static_cast<QDialog&>(w).reject(); break;
    case Way::Close: w.close(); break;
    }
}

struct Answering {
    explicit Answering(bool yes)
    {
        old = setQuestionHandler([this, yes](const QString& text, const QString&) {
            questions << text;
            return yes;
        });
    }
    ~Answering() { setQuestionHandler(old); }
    QuestionHandler old;
    QStringList questions;
};

TEST(CloseGuard, EveryWayOutOfADialogAsksOnceAndStaysWhenTheWorkIsKept)
{
    struct Case {
        CloseGuard::Kind kind;
        bool typed;
        bool answer;
        bool saveWorks;
        bool closes;
        int saves;
    };
    const Case cases[] = {
        // Nothing typed: every way out closes without a question.
        {CloseGuard::Kind::SaveOrDiscard, false, true, true, true, 0},
        // Save? Yes: saved, then closed.
        {CloseGuard::Kind::SaveOrDiscard, true, true, true, true, 1},
        // Save? Yes, but the save failed: the window and its work stay.
        {CloseGuard::Kind::SaveOrDiscard, true, true, false, false, 1},
        // Save? No: closed without saving.
        {CloseGuard::Kind::SaveOrDiscard, true, false, true, true, 0},
        // Discard? No: the window stays.
        {CloseGuard::Kind::DiscardOrStay, true, false, true, false, 0},
        // Discard? Yes: closed, nothing saved.
        {CloseGuard::Kind::DiscardOrStay, true, true, true, true, 0},
    };
    test::MessageCatcher messages;
    for (const Way way : {Way::EscKey, Way::CloseBox, Way::Reject, Way::Close}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(wayName(way));
            SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " typed " << c.typed << " answer " << c.answer
                                              << " save works " << c.saveWorks);
            Editor editor(c.kind, c.saveWorks);
            editor.show();
            editor.activateWindow();
            editor.box->setFocus();
            if (c.typed)
                QTest::keyClicks(editor.box, QStringLiteral("9.9"));
            Answering answering(c.answer);
            closeBy(editor, way);
            EXPECT_EQ(answering.questions.size(), c.typed ? 1 : 0);
            EXPECT_EQ(editor.isVisible(), !c.closes);
            EXPECT_EQ(editor.saves, c.saves);
            if (!c.closes) {
                EXPECT_EQ(editor.box->text(), QStringLiteral("9.9"));
            }
        }
    }
}

TEST(CloseGuard, AMainWindowAsksOnItsCloseEventAndAsksAgainWhenShownAgain)
{
    test::MessageCatcher messages;
    QMainWindow window;
    bool dirty = true;
    auto* guard = new CloseGuard(&window, {[&] { return dirty; }, QStringLiteral("Discard the list?"), CloseGuard::Kind::DiscardOrStay, {}});
    EXPECT_EQ(window.findChild<CloseGuard*>(), guard);
    window.show();
    {
        Answering no(false);
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(no.questions, QStringList{QStringLiteral("Discard the list?")});
    }
    {
        Answering yes(true);
        EXPECT_TRUE(window.close());
        EXPECT_FALSE(window.isVisible());
    }
    window.show();
    {
        Answering no(false);
        EXPECT_FALSE(window.close());
        EXPECT_EQ(no.questions.size(), 1);
    }
}

// Work dropped without a close (the window fills its boxes again): the guard asks the question
// given for that moment. Save or discard offers Cancel as well; the window stays open whatever
// the answer, and a close after it asks again while the work is still there.
TEST(CloseGuard, MayDiscardAsksTheMomentsQuestionAndKeepsTheWindowOpen)
{
    struct Case {
        const char* what;
        CloseGuard::Kind kind;
        bool typed;
        Answer answer;      // Yes/No/Cancel for save or discard; Yes or No for discard or stay
        bool saveWorks;
        bool goesOn;        // mayDiscard's result
        int saves;
        bool stillUnsaved;
    };
    const Case cases[] = {
        {"nothing typed", CloseGuard::Kind::SaveOrDiscard, false, Answer::Cancel, true, true, 0, false},
        {"Save", CloseGuard::Kind::SaveOrDiscard, true, Answer::Yes, true, true, 1, false},
        {"Save that fails", CloseGuard::Kind::SaveOrDiscard, true, Answer::Yes, false, false, 1, true},
        {"Discard", CloseGuard::Kind::SaveOrDiscard, true, Answer::No, true, true, 0, true},
        {"Cancel", CloseGuard::Kind::SaveOrDiscard, true, Answer::Cancel, true, false, 0, true},
        {"discard or stay: Yes", CloseGuard::Kind::DiscardOrStay, true, Answer::Yes, true, true, 0, true},
        {"discard or stay: No", CloseGuard::Kind::DiscardOrStay, true, Answer::No, true, false, 0, true},
    };
    test::MessageCatcher messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor editor(c.kind, c.saveWorks);
        editor.show();
        editor.box->setFocus();
        if (c.typed)
            QTest::keyClicks(editor.box, QStringLiteral("9.9"));
        QStringList asked;
        const MessagePresenter oldPresenter = setMessagePresenter({});
        MessagePresenter threeWay = oldPresenter;
        threeWay.askYesNoCancel = [&](const QString& text, const QString&, QObject*) {
            asked << text;
            return c.answer;
        };
        setMessagePresenter(std::move(threeWay));
        Answering yesNo(c.answer == Answer::Yes);
        EXPECT_EQ(editor.guard->mayDiscard(QStringLiteral("Show another entry?")), c.goesOn);
        setMessagePresenter(oldPresenter);
        const QStringList all = asked + yesNo.questions;
        EXPECT_EQ(all, c.typed ? QStringList{QStringLiteral("Show another entry?")} : QStringList{});
        EXPECT_EQ(asked.size(), c.typed && c.kind == CloseGuard::Kind::SaveOrDiscard ? 1 : 0);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.saves, c.saves);
        EXPECT_EQ(editor.guard->unsaved(), c.stillUnsaved);
        // The answer served that moment only: a close now asks its own question.
        Answering no(false);
        closeBy(editor, Way::Reject);
        EXPECT_EQ(no.questions.size(), c.stillUnsaved ? 1 : 0);
    }
}

// A Yes/No/Cancel question with no presenter to ask it: the Yes/No hook answers it; with only the
// message hook it is Cancel, which changes nothing.
TEST(CloseGuard, AYesNoCancelQuestionWithNoPresenterToAskIt)
{
    test::MessageCatcher messages;
    EXPECT_EQ(AskYesNoCancel(QStringLiteral("Save?")), Answer::Cancel);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Save?")});
    {
        Answering yes(true);
        EXPECT_EQ(AskYesNoCancel(QStringLiteral("Save?")), Answer::Yes);
    }
    {
        Answering no(false);
        EXPECT_EQ(AskYesNoCancel(QStringLiteral("Save?")), Answer::No);
    }
}

} // namespace
} // namespace corvane
