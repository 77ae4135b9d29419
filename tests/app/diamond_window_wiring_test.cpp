// The diamond data window and the merge window driven as a person drives them: the arrows
// stepping through the area's diamonds stay where they were clicked, whatever the record shows;
// the merge works on the files highlighted in its lists, and the lists keep showing them after
// it reloads them.
#include "sample_program_fixture.h"

#include "platform/folders.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_merge_tidal_streams.h"
#include "streams/windows/streams_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace corvane {
namespace {

class DiamondWindowTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The Tools menu shows (a double-click on General Settings): the data window's arrows
        // and edit row, and the merge.
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        ASSERT_TRUE(window->ToolsMenuVisible());
        ASSERT_GT(Diamond.size(), 1u);
    }
    void TearDown() override
    {
        resetStreamsDialogs();
        SampleProgramTest::TearDown();
    }

    // The chart's "Tidal Stream Details" with the cursor on the area's first diamond; `inside`
    // works the window, which is then closed.
    void inDataWindow(const std::function<void(FrmDiaInfo&)>& inside)
    {
        pane->state.CursorLat = Diamond[1].Lat;
        pane->state.CursorLon = Diamond[1].Lon;
        bool opened = false;
        withModals([&] { parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
            if (auto* data = qobject_cast<FrmDiaInfo*>(w)) {
                opened = true;
                inside(*data);
                if (data->isVisible())
                    data->reject();
            } else {
                shut(w);
            }
        });
        ASSERT_TRUE(opened);
    }

    // Lets the window lay itself out again, as it does before the next paint.
    static void settle() { QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }
};

// Tools shown, the diamond data window: Up clicked twice at the place the Up button stands, then
// Down twice at the Down button's place. Each click steps one record, and the window does not lay
// itself out again: the right-hand panel, the lists and both arrows stay where they were, so the
// second click at the same place presses the same arrow.
TEST_F(DiamondWindowTest, SteppingChangesTheFiguresNotTheLayout)
{
    inDataWindow([&](FrmDiaInfo& w) {
        settle();
        ASSERT_TRUE(w.upButton()->isVisible());
        QMap<QString, QWidget*> watched{{"Up", w.upButton()},          {"Down", w.downButton()},
                                        {"data list", w.dataList()},   {"times list", w.tidesList()},
                                        {"Print", w.printButton()},    {"Copy", w.copyButton()},
                                        {"Monthly Report", w.monthlyButton()}, {"Calculate", w.monthsTidesButton()},
                                        {"OK", w.okButton()},          {"Change This Data", w.changeButton()}};
        auto places = [&] {
            QMap<QString, QRect> at;
            for (auto it = watched.cbegin(); it != watched.cend(); ++it)
                at[it.key()] = QRect(it.value()->mapTo(&w, QPoint(0, 0)), it.value()->size());
            return at;
        };
        const QMap<QString, QRect> before = places();
        const int32_t first = w.currentRecord();
        ASSERT_GE(first, 1);
        ASSERT_GE(w.recordCount(), first + 2);
        struct Step {
            QToolButton* arrow;
            int32_t record; // after the click
        };
        const Step steps[] = {{w.upButton(), first + 1}, {w.upButton(), first + 2}, {w.downButton(), first + 1}, {w.downButton(), first}};
        for (const Step& step : steps) {
            const QPoint at = step.arrow->mapTo(&w, step.arrow->rect().center());
            QWidget* under = w.childAt(at);
            ASSERT_EQ(under, step.arrow) << "the click at " << at.x() << "," << at.y() << " misses its arrow";
            const QStringList shownBefore = w.dataLines();
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&w, at));
            settle();
            EXPECT_EQ(w.currentRecord(), step.record);
            EXPECT_NE(w.dataLines(), shownBefore) << "the step did not change the figures shown";
            const QMap<QString, QRect> after = places();
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                EXPECT_EQ(after[it.key()], it.value()) << it.key().toStdString() << " moved at the step to record " << step.record;
        }
    });
}

// Tools > Merge Tidal Diamonds, the area's file and a far one clicked, Command1: the output is
// written and the lists, read again with the output among them, still show the two files
// highlighted. The command works on what is highlighted: before the main file's line is
// chosen, Command1 asks for one and writes nothing.
TEST_F(DiamondWindowTest, TheMergeWorksOnTheFilesHighlighted)
{
    const QString ts = joinPath(appFolder(), QStringLiteral("TS"));
    const QString areaFile = QFileInfo(AreaDiamondFilePath()).fileName();
    DiamondRecord far = Diamond[1];
    far.Lat = 56.0f;
    far.Lon = -5.0f;
    ASSERT_TRUE(writeDiamondFile(joinPath(ts, QStringLiteral("Far.l25")), {far}));
    const QString out = joinPath(ts, QStringLiteral("MergedTidalDiamonds.l25"));
    QFile::remove(out);
    auto highlighted = [](QListWidget* list) {
        QStringList names;
        for (const QListWidgetItem* item : list->selectedItems())
            names << item->text();
        return names;
    };
    const bool opened = inMenuWindow<FrmMergeTidalStreams>("mnuMergeDiamondFiles", [&](FrmMergeTidalStreams& m) {
        // Only the file to merge chosen: nothing is merged.
        clickItem(m.mergeList(), QStringLiteral("Far.l25"));
        ASSERT_TRUE(highlighted(m.mainList()).isEmpty());
        messages.clear();
        QTest::mouseClick(m.mergeButton(), Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(out)) << "the merge ran with no main file highlighted";
        ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(messages.first().contains(QStringLiteral("Choose the main area file"))) << messages.first().toStdString();

        clickItem(m.mainList(), areaFile);
        QTest::mouseClick(m.mergeButton(), Qt::LeftButton);
        ASSERT_TRUE(m.lastResult().ok) << m.lastResult().error.toStdString();
        ASSERT_TRUE(QFile::exists(out));
        // The lists were read again: the output is listed, the choice still shown.
        EXPECT_EQ(m.mainList()->findItems(QStringLiteral("MergedTidalDiamonds.l25"), Qt::MatchExactly).size(), 1);
        EXPECT_EQ(highlighted(m.mainList()), QStringList{areaFile});
        EXPECT_EQ(highlighted(m.mergeList()), QStringList{QStringLiteral("Far.l25")});

    });
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace corvane
