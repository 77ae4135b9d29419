// The boat's polars in the running program: Wind > "Wind Conditions" opens the wind entry
// window, whose "Display Polar Plot" and "Edit Polar Plot" open the polar diagram viewer and the
// polar editor over the chosen set-up; the editor changes the user's own copy of the polar
// database, never the one installed with the program.
#include "app/sample_program_fixture.h"
#include "polars/polar_test_db.h"
#include "polars/windows/frm_edit_plot.h"
#include "polars/windows/frm_polar_plot.h"
#include "polars/windows/frm_wind.h"
#include "polars/windows/polar_picture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using namespace corvane;

namespace {

class PolarsWiringTest : public test::SampleProgramTest {
protected:
    QString userCopy() const { return folders->appData() + "/CorvaneVexa/Polars.db"; }
    QString shipped() const { return folders->app() + "/Polars.db"; }
    // Wind > "Wind Conditions"; `withWind` drives the wind entry window, `withPolar` each polar
    // window it opens. Both windows are left with their close box.
    void windConditions(const std::function<void(FrmWind&)>& withWind, const std::function<void(QWidget*)>& withPolar)
    {
        withModals([&] { window->runItem("mnuWindEnter"); }, [&](QWidget* w) {
            if (auto* wind = qobject_cast<FrmWind*>(w)) {
                withWind(*wind);
                wind->close();
            } else if (qobject_cast<FrmPolarPlot*>(w) || qobject_cast<FrmEditPlot*>(w)) {
                withPolar(w);
                w->close();
            }
        });
    }
};

} // namespace

TEST_F(PolarsWiringTest, TheViewerOpensOverTheChosenSetUpAndHandsItsBoatSpeedBack)
{
    ASSERT_TRUE(window->item("mnuWindEnter")->isEnabled());
    QString handedBack;
    bool viewerOpened = false;
    windConditions(
        [&](FrmWind& wind) {
            clickItem(wind.lstSetUps, "Reefed");
            EXPECT_EQ(wind.lblBoat->text(), "Reefed");
            QTest::mouseClick(wind.Command1, Qt::LeftButton); // "Display Polar Plot"
            handedBack = wind.txtResult->text();
        },
        [&](QWidget* w) {
            auto* viewer = qobject_cast<FrmPolarPlot*>(w);
            ASSERT_NE(viewer, nullptr);
            viewerOpened = true;
            EXPECT_EQ(viewer->windowTitle(), "Polar Plot");
            // The diagram of the chosen set-up's table: its curves are drawn.
            EXPECT_FALSE(viewer->drawnCurves().empty());
            QTest::mouseClick(viewer->Picture1, Qt::LeftButton, {}, viewer->Picture1->toPixels({62, 0}).toPoint());
            EXPECT_EQ(viewer->txtEstBoatSpeed->text(), "6.2");
        });
    EXPECT_TRUE(viewerOpened);
    EXPECT_EQ(handedBack, "6.2");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(PolarsWiringTest, TheEditorChangesTheUsersCopyNotTheInstalledDatabase)
{
    const std::optional<double> before = test::polarCell(shipped(), "Full Sail", 90, 18);
    ASSERT_TRUE(before.has_value());
    bool editorOpened = false;
    windConditions(
        [&](FrmWind& wind) {
            clickItem(wind.lstSetUps, "Full Sail");
            wind.mnuEditPolar->trigger(); // "Edit Polar Plot"
        },
        [&](QWidget* w) {
            auto* editor = qobject_cast<FrmEditPlot*>(w);
            ASSERT_NE(editor, nullptr);
            editorOpened = true;
            QTest::mouseClick(editor->optWindPlot[9], Qt::LeftButton, {}, QPoint(6, editor->optWindPlot[9]->height() / 2));
            editor->txtAngle->setText("90");
            editor->txtBoatSpeed2->setText("7.2");
            QTest::mouseClick(editor->cmdChangeData2, Qt::LeftButton);
        });
    EXPECT_TRUE(editorOpened);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    ASSERT_TRUE(QFile::exists(userCopy()));
    EXPECT_DOUBLE_EQ(test::polarCell(userCopy(), "Full Sail", 90, 18).value_or(-1), 7.2);
    EXPECT_EQ(test::polarCell(shipped(), "Full Sail", 90, 18), before);
}

TEST_F(PolarsWiringTest, WithoutAPolarDatabaseNeitherPolarWindowOpens)
{
    ASSERT_TRUE(QFile::remove(shipped()));
    bool polarOpened = false;
    windConditions(
        [&](FrmWind& wind) {
            EXPECT_EQ(wind.lstSetUps->count(), 0);
            QTest::mouseClick(wind.Command1, Qt::LeftButton);
            wind.mnuEditPolar->trigger();
        },
        [&](QWidget*) { polarOpened = true; });
    EXPECT_FALSE(polarOpened);
    EXPECT_EQ(messages, (QStringList{"Select a set up", "Select a set up"}));
}
