// A window whose close would apply a change the person has not applied yet asks first, however
// it is closed: Esc, the title bar's close box, its own Exit or Close. Yes applies the change
// and closes, No closes without it, Cancel keeps the window and what was typed. What each answer
// left is read back where a person finds it: the settings file and the Wind menu's mark, the
// wind settings file, the polar database. A window whose Exit is its save (True and Apparent
// Wind) saves there without asking.
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "polars/polar_test_db.h"
#include "polars/windows/frm_edit_plot.h"
#include "polars/windows/frm_wind.h"
#include "support/window_gallery.h"
#include "weather/windows/frm_grib_import.h"
#include "weather/windows/frm_true_app_wind.h"
#include "menu_items.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace corvane;

namespace {

enum class Way { Esc, CloseBox, Exit };

const char* wayName(Way w)
{
    switch (w) {
    case Way::Esc: return "Esc";
    case Way::CloseBox: return "close box";
    case Way::Exit: return "Exit";
    }
    return "";
}

const char* answerName(Answer a)
{
    switch (a) {
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Cancel: return "Cancel";
    }
    return "";
}

class CloseAsksTest : public test::SampleProgramTest {
public:
    using SampleProgramTest::folders;
    using SampleProgramTest::window;
    using SampleProgramTest::parts;
    QString polarCopy() const { return folders->appData() + "/CorvaneVexa/Polars.db"; }
};

struct Row {
    const char* window;
    const char* menuItem;
    const char* target;   // the window's class
    const char* owner;    // the window it is opened from, or null
    // Makes a change not yet applied (to whatever the window shows).
    std::function<void(QWidget*)> change;
    // The window's own Exit or Close.
    std::function<void(QWidget*)> exit;
    bool exitSaves;       // its Exit is its save: no question
    // What is stored, read back from the file and the menus.
    std::function<QString(CloseAsksTest&)> stored;
};

void clickRightEdge(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2)); }

// Types into `box` a number other than the one it shows.
void retypeOther(QLineEdit* box, const QString& one, const QString& other)
{
    test::retype(box, box->text() == one ? other : one);
}

const Row kRows[] = {
    // Wind > Import from GRIB File: "Use Imported GRIB Wind" ticked (or cleared).
    {"GRIB import", "mnuWindGribImport", "FrmGribImport", nullptr,
     [](QWidget* w) { clickRightEdge(qobject_cast<FrmGribImport*>(w)->chkUseGrib); },
     [](QWidget* w) { QTest::mouseClick(qobject_cast<FrmGribImport*>(w)->cmdExit, Qt::LeftButton); }, false,
     [](CloseAsksTest& t) {
         ConfigRecord c;
         EXPECT_TRUE(readConfigFile(ConfigFilePath(), c));
         const bool marked = t.window->item("mnuSmartMet")->isChecked();
         EXPECT_EQ(c.UseManualWind == 0, marked) << "the Wind menu's mark follows the settings file";
         return QStringLiteral("settings file %1, menu %2").arg(c.UseManualWind).arg(marked);
     }},
    // Wind > True and Apparent Wind: a true wind speed typed; its Exit saves (no question).
    {"True and Apparent Wind", "mnuWindTrueApp", "FrmTrueAppWind", nullptr,
     [](QWidget* w) {
         // The window opens on its initial texts each time: a speed not saved before.
         static int typed = 20;
         test::retype(qobject_cast<FrmTrueAppWind*>(w)->txtWindSpeed, QString::number(++typed));
     },
     [](QWidget* w) { QTest::mouseClick(qobject_cast<FrmTrueAppWind*>(w)->cmdExit, Qt::LeftButton); }, true,
     [](CloseAsksTest&) { return QString::fromLatin1(test::readFile(WindConfigFilePath()).toHex()); }},
    // Wind > Wind Conditions > Edit Polar Plot: 10 kn chosen, the 30 degree speed typed.
    {"Polar editor", "mnuWindEnter", "FrmEditPlot", "FrmWind",
     [](QWidget* w) {
         auto* editor = qobject_cast<FrmEditPlot*>(w);
         QTest::mouseClick(editor->optWindPlot[5], Qt::LeftButton, {}, QPoint(6, editor->optWindPlot[5]->height() / 2));
         ASSERT_EQ(editor->SelectedWindSpeed(), 10);
         retypeOther(editor->txtEditSpeed[0], QStringLiteral("1.7"), QStringLiteral("1.8"));
     },
     [](QWidget* w) { qobject_cast<FrmEditPlot*>(w)->mnuFileExit->trigger(); }, false,
     [](CloseAsksTest& t) {
         const std::optional<double> cell = test::polarCell(t.polarCopy(), t.parts.polars.SelectedSetUp(), 30, 10);
         return cell ? QString::number(*cell) : QStringLiteral("none");
     }},
};

class CloseAsks : public CloseAsksTest, public ::testing::WithParamInterface<Row> {};

TEST_P(CloseAsks, BeforeApplyingAChangeWhicheverWayTheWindowCloses)
{
    const Row& row = GetParam();
    for (const Way way : {Way::Esc, Way::CloseBox, Way::Exit}) {
        for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
            SCOPED_TRACE(::testing::Message() << row.window << ", " << wayName(way) << ", answered " << answerName(answer));
            const QString before = row.stored(*this);
            QStringList asked;
            const MessagePresenter presenter = setMessagePresenter({});
            MessagePresenter answering = presenter;
            Answer given = answer;
            answering.askYesNoCancel = [&](const QString& text, const QString&, QObject*) {
                asked << text;
                return given;
            };
            setMessagePresenter(answering);
            bool opened = false, stayed = false;
            withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(row.menuItem)); }, [&](QWidget* w) {
                const QString name = test::windowClassName(w);
                if (row.owner && name == QLatin1String(row.owner)) {
                    if (auto* wind = qobject_cast<FrmWind*>(w); wind && !opened)
                        wind->mnuEditPolar->trigger();
                    if (w->isVisible())
                        w->close();
                    return;
                }
                if (name != QLatin1String(row.target)) {
                    shut(w);
                    return;
                }
                opened = true;
                ASSERT_NO_FATAL_FAILURE(row.change(w));
                switch (way) {
                case Way::Esc:
                    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
                    break;
                case Way::CloseBox: w->close(); break;
                case Way::Exit: row.exit(w); break;
                }
                stayed = w->isVisible();
                // Cancel kept the window; now it goes without the change.
                given = Answer::No;
                if (w->isVisible())
                    w->close();
            });
            setMessagePresenter(presenter);
            ASSERT_TRUE(opened);
            const bool asks = !(way == Way::Exit && row.exitSaves);
            EXPECT_EQ(asked.size(), asks ? (answer == Answer::Cancel ? 2 : 1) : 0) << asked.join(" | ").toStdString();
            EXPECT_EQ(stayed, asks && answer == Answer::Cancel);
            EXPECT_EQ(row.stored(*this) != before, !asks || answer == Answer::Yes) << before.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseAsks, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = info.param.window;
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
