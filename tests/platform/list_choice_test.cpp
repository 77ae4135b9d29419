#include "platform/gui/list_choice.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using namespace corvane;

namespace {

const QStringList kFiveLines{QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"),
                             QStringLiteral("Delta"), QStringLiteral("Echo")};

// A window with one list (five lines, each starting with its own letter, unless told), wired
// through the one mechanism; it records each row its handler runs for. The list has the
// keyboard focus, and with it the first line current, chosen by nobody yet.
struct ChoiceWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QListWidget* list = new QListWidget(window.get());
    std::vector<int> runs;

    explicit ChoiceWindow(LineChosenByCode byCode, std::function<void(ChoiceWindow&, int)> extra = {},
                          const QStringList& lines = kFiveLines)
    {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(list);
        list->addItems(lines);
        onLineChosen(
            list, window.get(),
            [this, extra](int row) {
                runs.push_back(row);
                if (extra)
                    extra(*this, row);
            },
            byCode);
        window->resize(240, 300);
        window->show();
        window->activateWindow();
        list->setFocus();
        QApplication::processEvents();
    }

    void click(int row)
    {
        ASSERT_GE(row, 0);
        ASSERT_LT(row, list->count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QApplication::processEvents();
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(list, k);
        QApplication::processEvents();
    }
    void type(char c)
    {
        QTest::keyClick(list, c);
        QApplication::processEvents();
    }
};

using Steps = std::function<void(ChoiceWindow&)>;

struct ChoiceCase {
    const char* name;
    LineChosenByCode byCode;
    Steps steps;
    std::vector<int> expectedRuns;
    int expectedCurrent;
    QStringList lines = kFiveLines;
};

class ListChoice : public ::testing::TestWithParam<ChoiceCase> {};

} // namespace

TEST_P(ListChoice, RunsOncePerChoice)
{
    const ChoiceCase& c = GetParam();
    ChoiceWindow w(c.byCode, {}, c.lines);
    ASSERT_EQ(w.list->currentRow(), 0) << "the focus makes the first line current";
    ASSERT_TRUE(w.runs.empty()) << "taking the focus chose line " << (w.runs.empty() ? 0 : w.runs.front() + 1);
    c.steps(w);
    EXPECT_EQ(w.runs, c.expectedRuns) << c.name;
    EXPECT_EQ(w.list->currentRow(), c.expectedCurrent) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ListChoice,
    ::testing::Values(
        ChoiceCase{"a click on a new line runs once", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.click(2); }, {2}, 2},
        ChoiceCase{"a click on the current line runs again", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.click(1); w.click(1); }, {1, 1}, 1},
        ChoiceCase{"keys run once per change of line", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) {
                       w.click(0);
                       w.key(Qt::Key_Down);
                       w.key(Qt::Key_Down);
                       w.key(Qt::Key_End);
                       w.key(Qt::Key_Up);
                       w.key(Qt::Key_Home);
                       w.key(Qt::Key_Up); // already at the top: no change, no run
                       w.key(Qt::Key_PageDown);
                   },
                   {0, 1, 2, 4, 3, 0, 4}, 4},
        ChoiceCase{"a first letter chooses its line", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.type('d'); }, {3}, 3},
        ChoiceCase{"the program's choice runs nothing where the list ignores it", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) {
                       w.list->setCurrentRow(3);
                       w.list->setCurrentRow(1);
                       w.list->clear();
                   },
                   {}, -1},
        // There too the first line the list makes current as it takes the focus is not chosen.
        ChoiceCase{"the program's choice runs where the list takes it", LineChosenByCode::Runs,
                   [](ChoiceWindow& w) {
                       w.list->setCurrentRow(3);
                       w.list->setCurrentRow(1);
                       w.list->clear(); // row -1: no run
                   },
                   {3, 1}, -1},
        ChoiceCase{"a click on a new line runs once where the program's choices run too", LineChosenByCode::Runs,
                   [](ChoiceWindow& w) { w.click(2); w.click(2); w.key(Qt::Key_Up); }, {2, 2, 1}, 1},
        ChoiceCase{"a key after the program's choice is the person's again", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) {
                       w.key(Qt::Key_End);
                       w.list->setCurrentRow(1);
                       w.key(Qt::Key_Down);
                   },
                   {4, 2}, 2},
        // The line current from the focus, chosen by the key that lands on it, once.
        ChoiceCase{"Home on the line current from the focus chooses it, once", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.key(Qt::Key_Home); w.key(Qt::Key_Home); w.key(Qt::Key_Up); }, {0}, 0},
        ChoiceCase{"Up at the top chooses the line current from the focus", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.key(Qt::Key_Up); }, {0}, 0},
        ChoiceCase{"Page Up chooses the line current from the focus", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.key(Qt::Key_PageUp); }, {0}, 0},
        ChoiceCase{"the first letter of the line current from the focus chooses it", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.type('a'); }, {0}, 0},
        ChoiceCase{"Space chooses the line it is on", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.key(Qt::Key_Space); w.key(Qt::Key_Space); }, {0}, 0},
        ChoiceCase{"a letter no line starts with chooses nothing", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.type('z'); }, {}, 0},
        ChoiceCase{"Return and Tab choose nothing", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.key(Qt::Key_Return); w.key(Qt::Key_Tab); }, {}, 0},
        ChoiceCase{"a key on the line the program made current chooses it", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) {
                       w.click(0);
                       w.list->setCurrentRow(4);
                       w.key(Qt::Key_End);
                       w.key(Qt::Key_End);
                   },
                   {0, 4}, 4},
        ChoiceCase{"a key after a click on its line runs nothing more; a click again does", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.click(0); w.key(Qt::Key_Home); w.click(0); }, {0, 0}, 0},
        ChoiceCase{"the only line: every key that lands on it chooses it once", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) {
                       w.key(Qt::Key_Down);
                       w.key(Qt::Key_End);
                       w.type('s');
                       w.key(Qt::Key_Space);
                   },
                   {0}, 0, {QStringLiteral("Sample Passage")}},
        ChoiceCase{"the only line, by its first letter", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.type('s'); }, {0}, 0, {QStringLiteral("Sample Passage")}},
        ChoiceCase{"the only line, by End", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.key(Qt::Key_End); }, {0}, 0, {QStringLiteral("Sample Passage")}},
        ChoiceCase{"Space stays on its line: no jump to a line starting with a blank", LineChosenByCode::Ignored,
                   [](ChoiceWindow& w) { w.key(Qt::Key_Space); },
                   {0}, 0, {QStringLiteral("Leg 1"), QStringLiteral(" from Dover"), QStringLiteral(" to Calais")}},
        ChoiceCase{"where the program's choices run, the focus's line is chosen already", LineChosenByCode::Runs,
                   [](ChoiceWindow& w) { w.key(Qt::Key_Home); w.type('a'); }, {0}, 0}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return "Case" + std::to_string(info.index); });

// A handler that refills its list (as a window does after deleting the chosen file) is not run
// again by the refill, and the next key chooses from the new lines.
TEST(ListChoiceRefill, RefillByTheHandlerChoosesNothing)
{
    ChoiceWindow w(LineChosenByCode::Ignored, [](ChoiceWindow& cw, int) {
        cw.list->clear();
        cw.list->addItems({QStringLiteral("Foxtrot"), QStringLiteral("Golf"), QStringLiteral("Hotel")});
        cw.list->setCurrentRow(1);
    });
    w.click(3);
    ASSERT_EQ(w.runs, std::vector<int>{3});
    EXPECT_EQ(w.list->currentItem()->text(), QStringLiteral("Golf"));
    w.key(Qt::Key_Down);
    EXPECT_EQ(w.runs, (std::vector<int>{3, 2}));
}

// The line a list marks as current when it takes the focus is no choice by itself (the key
// that follows chooses it).
TEST(ListChoiceFocus, TakingTheFocusChoosesNothing)
{
    ChoiceWindow w(LineChosenByCode::Ignored);
    auto* other = new QListWidget(w.window.get());
    other->addItem(QStringLiteral("Other"));
    w.window->layout()->addWidget(other);
    other->setFocus();
    QApplication::processEvents();
    QTest::keyClick(other, Qt::Key_Tab, Qt::ShiftModifier);
    w.list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(w.runs.empty());
}

// A line chosen, then another box of the window changed (a name typed over the one the line
// put there): back in the list, each key that lands on the line chooses it again, once.
TEST(ListChoiceFocus, AKeyAfterTheFocusCameBackChoosesTheLineAgain)
{
    ChoiceWindow w(LineChosenByCode::Ignored, {}, {QStringLiteral("Sample Passage")});
    auto* box = new QLineEdit(w.window.get());
    w.window->layout()->addWidget(box);
    w.click(0);
    ASSERT_EQ(w.runs, std::vector<int>{0});
    const std::function<void()> keys[] = {
        [&w] { w.type('s'); },
        [&w] { w.key(Qt::Key_Space); },
        [&w] { w.key(Qt::Key_End); },
        [&w] { w.key(Qt::Key_Down); },
    };
    size_t expected = 1;
    for (const auto& key : keys) {
        QTest::keyClick(w.list, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, QStringLiteral("zzz"));
        QTest::keyClick(box, Qt::Key_Tab, Qt::ShiftModifier);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w.list);
        key();
        key(); // the same key again, the focus still here: nothing more
        EXPECT_EQ(w.runs.size(), ++expected);
    }
    EXPECT_EQ(w.runs, std::vector<int>(expected, 0));
}

// A list whose lines are selected one by one: Space toggles the line it is on and no other,
// also where a later line starts with a blank (the keyboard's search for typed text would
// jump there and toggle it too); a click toggles its own line. The same with a list that also
// chooses its lines.
TEST(ListLinesOneByOne, SpaceTogglesOnlyTheLineItIsOn)
{
    for (const bool chooses : {false, true}) {
        SCOPED_TRACE(chooses ? "a list that chooses its lines" : "a list of lines only");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new QListWidget(&window);
        layout->addWidget(list);
        list->addItems({QStringLiteral("Leg 1"), QStringLiteral(" from Dover"), QStringLiteral(" to Calais"),
                        QStringLiteral("Leg 2"), QStringLiteral(" from Calais")});
        selectLinesOneByOne(list);
        std::vector<int> runs;
        if (chooses)
            onLineChosen(list, &window, [&runs](int row) { runs.push_back(row); });
        window.resize(240, 300);
        window.show();
        window.activateWindow();
        list->setFocus();
        QApplication::processEvents();
        const auto selected = [list] {
            std::vector<int> rows;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->isSelected())
                    rows.push_back(i);
            return rows;
        };
        ASSERT_EQ(list->currentRow(), 0);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(selected(), std::vector<int>{0});
        EXPECT_EQ(list->currentRow(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(selected(), (std::vector<int>{0, 3}));
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(selected(), std::vector<int>{0});
        EXPECT_EQ(list->currentRow(), 3);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        EXPECT_EQ(selected(), (std::vector<int>{0, 2}));
        if (chooses) {
            EXPECT_EQ(runs, (std::vector<int>{0, 1, 2, 3, 2}));
        }
    }
}
