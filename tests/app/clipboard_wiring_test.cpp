// The clipboard is the person's: every Copy command of the program, worked as a person works it
// in its window on the sample data, with nothing to copy says so and leaves the clipboard
// holding the person's own text; with something to copy it copies. A key that copies on its way
// to its own work leaves the clipboard alone without a word when it has nothing. Each row starts
// from a freshly started program, the system clipboard (not a stand-in) holding the person's text.
#include "app/sample_program_fixture.h"
#include "instruments/windows/frm_comms_info.h"
#include "passage/windows/frm_cog_to_way_export.h"
#include "passage/windows/frm_route_history.h"
#include "platform/gui/clipboard.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/streams_dialogs.h"
#include "support/message_catcher.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "menu_items.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace corvane;

namespace {

const QString kOwnText = QStringLiteral("person's own text");

class ClipboardWiringTest;

// One Copy command: how its window is opened and brought to the state of the row, and the
// command worked there. `copied` is null for a row with nothing to copy; otherwise the start of
// what the clipboard then holds ("" for a picture).
struct CopyCase {
    const char* name;
    std::function<void(ClipboardWiringTest&)> copy;
    const char* copied = nullptr;
    // The message a row with nothing to copy shows: "Nothing to copy" unless its window has
    // its own; null for a key that copies on its way and stays quiet.
    const char* message = "Nothing to copy";
};

class ClipboardWiringTest : public test::SampleProgramTest, public ::testing::WithParamInterface<CopyCase> {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The windows' clipboard seams write to the system clipboard here, as in the program.
        waypointsDialogs().clipboard = putTextOnClipboard;
        streamsDialogs().clipboard = putTextOnClipboard;
        pane->setClipboardText = putTextOnClipboard;
        QGuiApplication::clipboard()->setText(kOwnText);
    }
    void TearDown() override
    {
        resetStreamsDialogs();
        test::SampleProgramTest::TearDown();
    }

public:
    using test::SampleProgramTest::answer;
    using test::SampleProgramTest::calculatePassage;
    using test::SampleProgramTest::pane;
    using test::SampleProgramTest::window;

    // Opens the window of class `Window` that `open` opens and works it with `work`; every
    // window is shut afterwards. Fails when it did not open.
    template <typename Window>
    void inWindow(const std::function<void()>& open, const std::function<void(Window&)>& work)
    {
        bool found = false;
        withModals(open, [&](QWidget* w) {
            if (auto* target = qobject_cast<Window*>(w); target && !found) {
                found = true;
                work(*target);
            }
            if (w->isVisible())
                shut(w);
        });
        EXPECT_TRUE(found) << Window::staticMetaObject.className() << " did not open";
    }

    // The diamond data window as the Tools menu opens it: the menu shown, the chart's
    // double-click on the area's first diamond.
    void inDiamondData(const std::function<void(FrmDiaInfo&)>& work)
    {
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        ASSERT_GT(Diamond.size(), 1u);
        pane->state.CursorLat = Diamond[1].Lat;
        pane->state.CursorLon = Diamond[1].Lon;
        inWindow<FrmDiaInfo>([&] { parts.chartStreams.showDiamondInfo(); }, work);
    }

    // File > Save Course Over Ground (as waypoints).
    void inCogExport(const std::function<void(FrmCOGToWayExport&)>& work)
    {
        inWindow<FrmCOGToWayExport>([&] { test::chooseMenuItem(*window, "mnuSaveCOG"); }, work);
    }

    // Tide Heights > Calculate: the tide window on the working day.
    void inTideWindow(const std::function<void(FrmCorvaneTides&)>& work)
    {
        inWindow<FrmCorvaneTides>([&] { test::chooseMenuItem(*window, QStringLiteral("mnuTidesCalculate")); }, work);
    }

    // Instruments > the port diagnostics window, its release question answered Yes.
    void inPortDiagnostics(const std::function<void(instruments::FrmCommsInfo&)>& work)
    {
        answer = true;
        inWindow<instruments::FrmCommsInfo>([&] { test::chooseMenuItem(*window, "mnuCommsMonitor"); }, work);
    }

    // Route > "Review Calculation History" after two calculations of the sample route.
    void inCalculationHistory(const std::function<void(FrmRouteHistory&)>& work)
    {
        ASSERT_NO_FATAL_FAILURE(calculatePassage());
        ASSERT_NO_FATAL_FAILURE(calculatePassage());
        inWindow<FrmRouteHistory>([&] { test::chooseMenuItem(*window, QStringLiteral("mnuRouteResultsReview")); }, work);
    }

    // "=" on the chart with the Tools menu shown and the mouse over a sea no chart of the
    // portfolio covers.
    void largerScaleKeyWhereNoChartCovers()
    {
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        pane->state.CursorLat = 10.0f;
        pane->state.CursorLon = -30.0f;
        QTest::keyClick(pane->oGdViewer(), Qt::Key_Equal);
    }

    // The main toolbar's "Copy Chart View".
    void copyChartView()
    {
        using T = FrmChart::ToolbarId;
        window->resize(1200, 800);
        window->clickButton(T::Main, window->button(T::Main, "COPYCHART")->index);
    }
};

void clickAction(QWidget& w, const char* name)
{
    QAction* a = w.findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
}

const CopyCase kCopies[] = {
    // The diamond data window: the threshold box cleared, Recalculate, "No" to the zero
    // threshold: the list is empty.
    {"DiamondDataEmptyList",
     [](ClipboardWiringTest& t) {
         t.inDiamondData([&](FrmDiaInfo& w) {
             t.answer = false;
             w.rateBox()->selectAll();
             QTest::keyClick(w.rateBox(), Qt::Key_Delete);
             QTest::mouseClick(w.recalculateButton(), Qt::LeftButton);
             EXPECT_EQ(w.tidesList()->count(), 0);
             QTest::mouseClick(w.copyButton(), Qt::LeftButton);
         });
     }},
    {"DiamondDataList",
     [](ClipboardWiringTest& t) {
         t.inDiamondData([](FrmDiaInfo& w) { QTest::mouseClick(w.copyButton(), Qt::LeftButton); });
     },
     ""},
    // The track export before any calculation: no computed track, in either view.
    {"TrackAsWaypointsGpxViewBeforeAnyCalculation",
     [](ClipboardWiringTest& t) {
         t.inCogExport([](FrmCOGToWayExport& w) {
             EXPECT_TRUE(w.chkAsGPX->isChecked());
             QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
         });
     }},
    {"TrackAsWaypointsTextViewBeforeAnyCalculation",
     [](ClipboardWiringTest& t) {
         t.inCogExport([](FrmCOGToWayExport& w) {
             QTest::mouseClick(w.chkAsGPX, Qt::LeftButton);
             EXPECT_FALSE(w.chkAsGPX->isChecked());
             QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
         });
     }},
    // The tide window: the month copied before the month is worked out says so in its own
    // words; the day's tides copy.
    {"TideWindowMonthNotWorkedOut",
     [](ClipboardWiringTest& t) { t.inTideWindow([](FrmCorvaneTides& w) { clickAction(w, "mnuCopyMonth"); }); },
     nullptr, "Calculate a months tides"},
    {"TideWindowDaysTides",
     [](ClipboardWiringTest& t) { t.inTideWindow([](FrmCorvaneTides& w) { clickAction(w, "mnuCopyDaysTides"); }); },
     ""},
    // The port diagnostics before anything was received, and before any test.
    {"PortDiagnosticsNoDataReceived",
     [](ClipboardWiringTest& t) {
         t.inPortDiagnostics([](instruments::FrmCommsInfo& w) { w.mnuCopyRawData->trigger(); });
     }},
    {"PortDiagnosticsNoDetailsNorData",
     [](ClipboardWiringTest& t) {
         t.inPortDiagnostics([](instruments::FrmCommsInfo& w) { w.mnuCopyAll->trigger(); });
     }},
    // The chart view with no chart picture loaded; with the chart shown it copies its picture.
    {"ChartViewWithNoPicture",
     [](ClipboardWiringTest& t) {
         t.pane->oGdViewer()->ReleaseDisplayedImage();
         t.copyChartView();
     }},
    {"ChartView", [](ClipboardWiringTest& t) { t.copyChartView(); }, ""},
    // The calculation history, "Copy Selected" with only its blank lines selected (clicked as a
    // person does): blanks are nothing to copy.
    {"CalculationHistoryBlankLinesSelected",
     [](ClipboardWiringTest& t) {
         t.inCalculationHistory([](FrmRouteHistory& w) {
             QTest::mouseClick(w.Option2, Qt::LeftButton);
             QListWidget* list = w.lsthistresults;
             int blanks = 0;
             for (int i = 0; i < list->count(); ++i) {
                 if (!list->item(i)->text().trimmed().isEmpty())
                     continue;
                 list->scrollToItem(list->item(i));
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                 ++blanks;
             }
             ASSERT_GE(blanks, 2);
             ASSERT_EQ(list->selectedItems().size(), blanks);
             QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
         });
     }},
    // "=" lists the charts covering the mouse on its way to the larger-scale chart: over a sea
    // no chart covers it has nothing, and says nothing.
    {"ChartLargerScaleKeyWhereNoChartCovers", [](ClipboardWiringTest& t) { t.largerScaleKeyWhereNoChartCovers(); },
     nullptr, nullptr},
};

} // namespace

TEST_P(ClipboardWiringTest, ACopyWithNothingToCopySaysSoAndKeepsThePersonsText)
{
    const CopyCase& c = GetParam();
    test::MessageCatcher caught;
    c.copy(*this);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString message = QString::fromLatin1(c.message);
    if (!c.copied) {
        EXPECT_EQ(clipboard->text(), kOwnText);
        if (c.message) {
            EXPECT_TRUE(caught.texts.filter(message).size() == 1) << caught.texts.join(" | ").toStdString();
        } else {
            EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join(" | ").toStdString();
        }
        return;
    }
    EXPECT_TRUE(caught.texts.filter(QStringLiteral("Nothing to copy")).isEmpty()) << caught.texts.join(" | ").toStdString();
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    if (data->hasImage()) {
        EXPECT_FALSE(clipboard->image().isNull());
        return;
    }
    EXPECT_NE(clipboard->text(), kOwnText);
    EXPECT_FALSE(clipboard->text().trimmed().isEmpty());
    EXPECT_TRUE(clipboard->text().startsWith(QString::fromLatin1(c.copied)));
}

INSTANTIATE_TEST_SUITE_P(Copies, ClipboardWiringTest, ::testing::ValuesIn(kCopies),
                         [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });
