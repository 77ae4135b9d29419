#include "foundation/messages.h"
#include "foundation/windows/message_box.h"
#include "foundation/windows/program_start.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace corvane;

namespace {

// Installs the given hooks and presenter for the life of the object and puts the previous
// ones back afterwards.
struct Routing {
    MessageHandler oldHook;
    QuestionHandler oldQuestion;
    MessagePresenter oldPresenter;
    Routing(MessageHandler hook, QuestionHandler question, MessagePresenter presenter)
    {
        oldHook = setMessageHandler(std::move(hook));
        oldQuestion = setQuestionHandler(std::move(question));
        oldPresenter = setMessagePresenter(std::move(presenter));
    }
    ~Routing()
    {
        setMessageHandler(oldHook);
        setQuestionHandler(oldQuestion);
        setMessagePresenter(oldPresenter);
    }
};

// What each party saw.
struct Seen {
    QStringList hook, question, shown, asked;
    MessageIcon icon = MessageIcon::None;
    QObject* parent = nullptr;
};

} // namespace

// Who gets a message or a question, for each combination of installed handlers.
TEST(Messages, MessagesAndQuestionsGoToTheFirstInstalledHandler)
{
    struct Case {
        const char* name;
        bool hook, question, presenter;
        // expected
        const char* shownBy; // "hook", "presenter" or "" (the log)
        const char* askedBy; // "question", "hook", "presenter" or "" (answered No)
        bool answer;
    };
    const Case cases[] = {
        {"nothing installed", false, false, false, "", "", false},
        {"presenter only", false, false, true, "presenter", "presenter", true},
        {"hook over presenter", true, false, true, "hook", "hook", false},
        {"question hook answers", true, true, true, "hook", "question", true},
        {"question hook without the others", false, true, false, "", "question", true},
    };
    QObject owner;
    for (const Case& c : cases) {
        Seen seen;
        MessageHandler hook;
        if (c.hook)
            hook = [&](const QString& text, const QString& title) { seen.hook << title + QLatin1Char('|') + text; };
        QuestionHandler question;
        if (c.question)
            question = [&](const QString& text, const QString& title) {
                seen.question << title + QLatin1Char('|') + text;
                return true;
            };
        MessagePresenter presenter;
        if (c.presenter) {
            presenter.show = [&](const QString& text, const QString& title, MessageIcon icon, QObject* parent) {
                seen.shown << title + QLatin1Char('|') + text;
                seen.icon = icon;
                seen.parent = parent;
            };
            presenter.ask = [&](const QString& text, const QString& title, QObject*) {
                seen.asked << title + QLatin1Char('|') + text;
                return true;
            };
        }
        Routing routing(hook, question, presenter);

        ShowMessage(QStringLiteral("Unable to create a configuration file."), QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, &owner);
        const bool yes = AskYesNo(QStringLiteral("Overwrite the file?"), QStringLiteral("Save"));

        const QString shown = QStringLiteral("Corvane|Unable to create a configuration file.");
        const QString asked = QStringLiteral("Save|Overwrite the file?");
        const QString shownBy = QString::fromLatin1(c.shownBy);
        const QString askedBy = QString::fromLatin1(c.askedBy);
        QStringList expectHook, expectShown;
        if (shownBy == QLatin1String("hook"))
            expectHook << shown;
        if (shownBy == QLatin1String("presenter"))
            expectShown << shown;
        if (askedBy == QLatin1String("hook"))
            expectHook << asked;
        EXPECT_EQ(seen.hook, expectHook) << c.name;
        EXPECT_EQ(seen.shown, expectShown) << c.name;
        EXPECT_EQ(seen.question, askedBy == QLatin1String("question") ? QStringList{asked} : QStringList{}) << c.name;
        EXPECT_EQ(seen.asked, askedBy == QLatin1String("presenter") ? QStringList{asked} : QStringList{}) << c.name;
        EXPECT_EQ(yes, c.answer) << c.name;
        if (shownBy == QLatin1String("presenter")) {
            EXPECT_EQ(seen.icon, MessageIcon::Exclamation) << c.name;
            EXPECT_EQ(seen.parent, &owner) << c.name;
        }
    }
}

TEST(Messages, TheTwoArgumentFormHasNoIconAndTheProgramsTitle)
{
    Seen seen;
    MessagePresenter presenter;
    presenter.show = [&](const QString& text, const QString& title, MessageIcon icon, QObject*) {
        seen.shown << title + QLatin1Char('|') + text;
        seen.icon = icon;
    };
    Routing routing({}, {}, presenter);
    seen.icon = MessageIcon::Critical;
    ShowMessage(QStringLiteral("Please enter a valid time"));
    EXPECT_EQ(seen.shown, QStringList{QStringLiteral("Corvane|Please enter a valid time")});
    EXPECT_EQ(seen.icon, MessageIcon::None);
    // The application's name is the title of the boxes that name none.
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("Corvane"));
}

// The program's message boxes: the box a person sees carries the title, text and icon, and
// the question's Yes and No come back as the answer.
TEST(Messages, ProgramBoxesShowIconTitleAndAnswer)
{
    const MessageHandler oldHook = setMessageHandler({});
    const QuestionHandler oldQuestion = setQuestionHandler({});
    const MessagePresenter oldPresenter = setMessagePresenter({});
    installMessageBoxHandlers();

    QWidget owner;
    owner.show();
    struct Box {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* parent = nullptr;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };
    Box seen;
    auto closeWith = [&](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&seen, button] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    seen = {box->windowTitle(), box->text(), box->icon(), box->parentWidget(),
                            box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton};
                    box->button(button)->click();
                }
            }
        });
    };

    closeWith(QMessageBox::Ok);
    ShowMessage(QStringLiteral("Unable to create a configuration file."), QStringLiteral("Corvane"),
                MessageIcon::Exclamation, &owner);
    EXPECT_EQ(seen.title, QStringLiteral("Corvane"));
    EXPECT_EQ(seen.text, QStringLiteral("Unable to create a configuration file."));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.parent, &owner);

    struct Answer { QMessageBox::StandardButton button; bool yes; };
    for (const Answer a : {Answer{QMessageBox::Yes, true}, Answer{QMessageBox::No, false}}) {
        seen = {};
        closeWith(a.button);
        EXPECT_EQ(AskYesNo(QStringLiteral("Replace the diamond file?"), QStringLiteral("Corvane")), a.yes);
        EXPECT_EQ(seen.text, QStringLiteral("Replace the diamond file?"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.defaultButton, QMessageBox::Yes); // as every question has always started
    }
    // A question may start on No: Enter then declines.
    seen = {};
    closeWith(QMessageBox::No);
    EXPECT_FALSE(AskYesNo(QStringLiteral("View it?"), QStringLiteral("Corvane"), nullptr, DefaultButton::No));
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);

    setMessagePresenter(oldPresenter);
    setQuestionHandler(oldQuestion);
    setMessageHandler(oldHook);
    setBeepHandler({});
}

// The program's start-up (what its main calls, and the tests' entry point too): its names, its
// messages in boxes titled with its name, its beeps, and its dialogs placed in the middle of the
// screen's free area when they choose no place of their own. The tests' entry point takes the
// boxes and beeps away again; this test puts them back as the program has them.
TEST(ProgramStartUp, SetsUpWhatTheProgramRunsWith)
{
    const MessageHandler oldHook = setMessageHandler({});
    const QuestionHandler oldQuestion = setQuestionHandler({});
    const MessagePresenter oldPresenter = setMessagePresenter({});
    const BeepHandler oldBeep = setBeepHandler({});
    setUpProgram();

    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Corvane"));
    EXPECT_EQ(QApplication::organizationName(), QStringLiteral("CorvaneVexa"));
    EXPECT_TRUE(setBeepHandler({})) << "no beep installed";

    QString title, text;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                title = box->windowTitle();
                text = box->text();
                box->button(QMessageBox::Ok)->click();
            }
    });
    ShowMessage(QStringLiteral("No chart loaded."), ApplicationTitle(), MessageIcon::Information);
    EXPECT_EQ(text, QStringLiteral("No chart loaded.")) << "the message shows in a box";
    EXPECT_EQ(title, QStringLiteral("Corvane"));

    // A dialog that chooses no place opens in the middle of the screen's free area.
    QWidget owner;
    owner.setGeometry(20, 30, 300, 200);
    owner.show();
    QDialog dialog(&owner);
    dialog.resize(240, 160);
    dialog.show();
    static_cast<void>(QTest::qWaitForWindowExposed(&dialog, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    const QRect free = dialog.screen()->availableGeometry();
    const QPoint off = dialog.frameGeometry().center() - free.center();
    EXPECT_LE(std::abs(off.x()), 1) << testing::PrintToString(dialog.frameGeometry()) << " on " << testing::PrintToString(free);
    EXPECT_LE(std::abs(off.y()), 1) << testing::PrintToString(dialog.frameGeometry()) << " on " << testing::PrintToString(free);

    setMessagePresenter(oldPresenter);
    setBeepHandler(oldBeep);
    setQuestionHandler(oldQuestion);
    setMessageHandler(oldHook);
}
