// The chart in the running main window, as a person uses it: the strip's readout while a route
// is laid and after the dividers, Shift+click with any button, the G key, the route list, the
// MOB readout's double-click, the route menus that wait for a route and the GPS panel's lines.
#include "ais/windows/frm_ais_summary.h"
#include "app/sample_program_fixture.h"
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "chart/dialogs/frm_load_chart.h"
#include "foundation/nmea_checksum.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "platform/number_text.h"
#include "menu_items.h"

#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <limits>

using namespace corvane;

namespace {

class ChartWiringTest : public test::SampleProgramTest {
protected:
    void moveTo(QWidget* target, QPoint p, Qt::KeyboardModifiers mods = {})
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), target->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                      mods);
        QApplication::sendEvent(target, &e);
    }
    // Over the chart at a position; returns the position the chart took for the pixel.
    void moveOverChart(float lat, float lon) { moveTo(pane->oGdViewer()->viewport(), viewerPoint(lat, lon)); }
    void shiftClick(float lat, float lon, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = viewerPoint(lat, lon);
        moveTo(pane->oGdViewer()->viewport(), p, Qt::ShiftModifier);
        QTest::mouseClick(pane->oGdViewer()->viewport(), button, Qt::ShiftModifier, p);
    }
    QString readout() const { return window->cursorReadoutLabel()->text(); }
    static QString rangeLine(float fromLat, float fromLon, float toLat, float toLon)
    {
        float range = 0, bearing = 0;
        DistanceAndBearing(fromLat, fromLon, toLat, toLon, range, bearing);
        return QStringLiteral("Range ") + numtext::formatLocale(range, QStringLiteral("0.0nm")) + QStringLiteral(" @")
               + numtext::formatLocale(bearing, QStringLiteral("000")) + QStringLiteral("\u00B0T");
    }
};

} // namespace

// Laying a route, the strip's third line gives the range and bearing from the last point laid
// to the mouse, and follows the mouse.
TEST_F(ChartWiringTest, TheRangeLineRunsFromTheLastPointLaidToTheMouse)
{
    moveOverChart(51.02f, 1.31f);
    EXPECT_EQ(readout().split('\n').size(), 2) << readout().toStdString();   // no route: no range
    shiftClick(51.05f, 1.45f);
    shiftClick(50.95f, 1.38f);
    const RouteLeg& last = parts.routes.point(2);
    for (auto [lat, lon] : {std::pair{51.02f, 1.31f}, std::pair{50.91f, 1.52f}}) {
        moveOverChart(lat, lon);
        const QStringList rows = readout().split('\n');
        ASSERT_EQ(rows.size(), 3) << readout().toStdString();
        EXPECT_EQ(rows[0], QStringLiteral("Cursor"));
        EXPECT_EQ(rows[2], rangeLine(last.Lat, last.Lon, pane->state.CursorLat, pane->state.CursorLon));
        EXPECT_TRUE(rows[2].contains(QRegularExpression(QStringLiteral("^Range \\d+\\.\\dnm @\\d{3}\u00B0T$"))));
    }
}

// Moving over the strip shows the last chart position again: after Dividers Off the dividers'
// range does not stay there.
TEST_F(ChartWiringTest, MovingOverTheStripShowsTheLastPositionAgain)
{
    test::chooseMenuItem(*window, "mnuDividersOn");
    ASSERT_EQ(pane->state.DividersOn, -1);
    shiftClick(51.05f, 1.40f);   // the dividers' zero point
    moveOverChart(51.00f, 1.50f);
    ASSERT_TRUE(readout().contains(QStringLiteral("Range "))) << readout().toStdString();
    test::chooseMenuItem(*window, "mnuDividersOn");
    ASSERT_EQ(pane->state.DividersOn, 0);
    // Over the strip itself and over one of its labels.
    QWidget* strip = window->findChild<QWidget*>(QStringLiteral("Picture1"));
    ASSERT_NE(strip, nullptr);
    for (QWidget* over : {strip, static_cast<QWidget*>(window->gpsLabel())}) {
        window->cursorReadoutLabel()->setText(QStringLiteral("Range 4.4  @135"));
        moveTo(over, QPoint(2, 2));
        EXPECT_EQ(readout(), QStringLiteral("Cursor\n") + FormatLatitude(pane->state.CursorLat) + QStringLiteral("  ")
                                 + FormatLongitude(pane->state.CursorLon))
            << over->objectName().toStdString();
    }
}

// The strip's range line belongs to what the person is doing: a command that ends it takes it
// from the strip at once, before the mouse moves again, leaving the position under the mouse.
// Laying a route: Reset All (RST), or Route > Clear by its toolbar button (X). Measuring with the
// dividers: the dividers switched off by their toolbar button (DIV) or by Select > Dividers On.
TEST_F(ChartWiringTest, TheRangeLineGoesWithTheCommandThatEndsIt)
{
    using T = FrmChart::ToolbarId;
    const struct Case {
        const char* why;
        bool dividers;            // measuring with the dividers, else laying a route
        const char* button;       // the main toolbar button that ends it, or
        const char* item;         // the menu item that does
    } cases[] = {
        {"Reset All after two route points", false, "RESETALL", nullptr},
        {"Clear Route after two route points", false, "CANCELROUTE", nullptr},
        {"the DIV button while measuring", true, "DIVIDERS", nullptr},
        {"Select > Dividers On while measuring", true, nullptr, "mnuDividersOn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.dividers) {
            test::chooseMenuItem(*window, "mnuDividersOn");
            ASSERT_EQ(pane->state.DividersOn, -1);
            shiftClick(51.05f, 1.40f);   // the dividers' zero point
            moveOverChart(51.00f, 1.50f);
        } else {
            shiftClick(51.05f, 1.45f);
            shiftClick(50.95f, 1.38f);
        }
        ASSERT_TRUE(readout().contains(QStringLiteral("Range "))) << readout().toStdString();
        if (c.button)
            window->clickButton(T::Main, window->button(T::Main, QString::fromLatin1(c.button))->index);
        else
            test::chooseMenuItem(*window, c.item);
        ASSERT_EQ(parts.routes.pointCount(), 0);
        ASSERT_EQ(pane->state.DividersOn, 0);
        EXPECT_EQ(readout(), QStringLiteral("Cursor\n") + FormatLatitude(pane->state.CursorLat) + QStringLiteral("  ")
                                 + FormatLongitude(pane->state.CursorLon));
    }
}

// Shift+click lays a point whichever button is pressed (the right one too, while route drag is
// on and the pop-up menu stays shut).
TEST_F(ChartWiringTest, ShiftClickLaysAPointWithAnyButton)
{
    shiftClick(51.05f, 1.45f, Qt::MiddleButton);
    ASSERT_EQ(parts.routes.pointCount(), 1);
    EXPECT_NEAR(parts.routes.point(1).Lat, 51.05f, 0.01f);
    test::chooseMenuItem(*window, "mnuRouteDrag");
    ASSERT_EQ(pane->state.RouteDragMode, -1);
    shiftClick(50.95f, 1.38f, Qt::RightButton);
    ASSERT_EQ(parts.routes.pointCount(), 2);
    EXPECT_NEAR(parts.routes.point(2).Lon, 1.38f, 0.01f);
    EXPECT_FALSE(pane->mnuPopUP()->isVisible());
}

// G flips the follow-the-boat setting and its toolbar button whether the GPS is on or not.
TEST_F(ChartWiringTest, GFlipsFollowTheBoatWithTheGpsOff)
{
    ASSERT_FALSE(window->GpsOn());
    ASSERT_FALSE(window->item("mnuGPSCentre")->isEnabled());
    Config.CentreOnBoat = 0;
    QTest::keyClick(pane->oGdViewer(), Qt::Key_G);
    EXPECT_EQ(Config.CentreOnBoat, -1);
    EXPECT_TRUE(window->buttonPressed(FrmChart::ToolbarId::View, "BOATSNAP"));
    QTest::keyClick(pane->oGdViewer(), Qt::Key_G);
    EXPECT_EQ(Config.CentreOnBoat, 0);
    EXPECT_FALSE(window->buttonPressed(FrmChart::ToolbarId::View, "BOATSNAP"));
}

// The route list in the strip writes each leg's speed line as the main window's list does; the
// calculation windows keep their own form.
TEST_F(ChartWiringTest, TheRouteListWritesItsOwnLegLine)
{
    shiftClick(51.05f, 1.45f);
    shiftClick(50.93f, 1.62f);
    const RouteLeg& a = parts.routes.point(1);
    const RouteLeg& b = parts.routes.point(2);
    float range = 0, bearing = 0;
    DistanceAndBearing(a.Lat, a.Lon, b.Lat, b.Lon, range, bearing);
    ASSERT_EQ(window->routeCombo()->count(), 4);
    EXPECT_EQ(window->routeCombo()->itemText(2),
              QStringLiteral("Speed : ") + numtext::singleLocaleText(a.BoatSpeed) + QStringLiteral(" Kn.   : ")
                  + numtext::formatLocale(range, QStringLiteral("0.0")) + QStringLiteral("nm ")
                  + numtext::formatLocale(numtext::roundHalfEven(bearing), QStringLiteral("000")) + QStringLiteral("\u00B0T"));
    EXPECT_TRUE(window->routeCombo()->itemText(2).contains(QRegularExpression(
        QStringLiteral("^Speed : [0-9.]+ Kn\\.   : \\d+\\.\\dnm \\d{3}\u00B0T$"))));
}

// A double-click on the MOB readout opens the AIS target list while AIS reception runs, and
// nothing otherwise.
TEST_F(ChartWiringTest, DoubleClickOnTheMobReadoutOpensTheAisList)
{
    QLabel* mob = window->mobLabel();
    for (bool aisOn : {false, true}) {
        SCOPED_TRACE(aisOn);
        parts.instruments.AisOn = aisOn ? -1 : 0;   // as "Enable AIS" leaves it
        bool opened = false;
        withModals([&] { QTest::mouseDClick(mob, Qt::LeftButton); }, [&](QWidget* w) {
            opened = opened || qobject_cast<ais::FrmAISSummary*>(w) != nullptr;
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        });
        QTest::qWait(60);
        EXPECT_EQ(opened, aisOn);
    }
    parts.instruments.AisOn = 0;
}

// The Route menu's "Save Current Route" waits for a route as File > Route's does.
TEST_F(ChartWiringTest, SaveCurrentRouteWaitsForARoute)
{
    auto enabled = [&] {
        return std::pair{window->item("mnuSaveCurrentRoute")->isEnabled(), window->item("mnuRouteSave")->isEnabled()};
    };
    EXPECT_EQ(enabled(), std::pair(false, false));
    shiftClick(51.05f, 1.45f);
    shiftClick(50.95f, 1.38f);
    EXPECT_EQ(enabled(), std::pair(true, true));
    answer = true;
    test::chooseMenuItem(*window, "mnurouteclear");
    ASSERT_EQ(parts.routes.pointCount(), 0);
    EXPECT_EQ(enabled(), std::pair(false, false));
}

namespace {

// Clicks line `row` of a list as a person does.
void clickRow(QListWidget* list, int row)
{
    ASSERT_LT(row, list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

// Tools > Edit Chart Parameters refuses a position box that holds no position, as the
// calibration window does, and writes neither the calibration nor the portfolio.
TEST_F(ChartWiringTest, ChartParametersRefuseATypedPositionThatIsNone)
{
    const QString cht = folders->app() + QStringLiteral("/Charts/9999-1.cht");
    const QString xrf = folders->app() + QStringLiteral("/Charts/Sample Chart.xrf");
    const QByteArray chtBefore = test::readFile(cht);
    const QByteArray xrfBefore = test::readFile(xrf);
    window->setItemVisible(QStringLiteral("mnuTools"), true);   // as the settings dialog's double-click
    struct Case {
        QLineEdit* FrmEditChart::*box;
        const char* typed;
        const char* message;
        const char* why;
    };
    const Case cases[] = {
        {&FrmEditChart::txtUpperLat, "xyz", "Error - Upper Latitude entry", "Upper Lat \"xyz\": it is not a latitude"},
        {&FrmEditChart::txtLowerLat, "50.75.00N", "Error - Lower Latitude entry", "the minutes must be below 60"},
        {&FrmEditChart::txtUpperLat, "50.60.00N", "Error - Upper Latitude entry",
         "Upper Lat \"50.60.00N\": the minutes must be below 60"},
        {&FrmEditChart::txtLowerLat, "91.00.00N", "Error - Lower Latitude entry",
         "Lower Lat \"91.00.00N\": the degrees must be from 0 to 90"},
        {&FrmEditChart::txtUpperLat, "90.30.00N", "Error - Upper Latitude entry", "the position must be within 90 degrees"},
        {&FrmEditChart::txtUpperLon, "001.35.00", "Error - Longitudes entry", "Upper Lon \"001.35.00\": it is not a longitude"},
        {&FrmEditChart::txtLowerLon, "181.00.00E", "Error - Longitudes entry",
         "Lower Lon \"181.00.00E\": the degrees must be from 0 to 180"},
        {&FrmEditChart::txtUpperLon, "181.00.00E", "Error - Longitudes entry",
         "Upper Lon \"181.00.00E\": the degrees must be from 0 to 180"},
        {&FrmEditChart::txtUpperLat, "", "Error - Upper Latitude entry", "Upper Lat: the box is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList seen;
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuChartEdit")); }, [&](QWidget* w) {
            auto* editor = qobject_cast<FrmEditChart*>(w);
            if (!editor)
                return;
            clickRow(editor->List1, 0);   // Dover Strait, 9999-1
            ASSERT_EQ(editor->Preview->text(), QStringLiteral("9999-1"));
            test::retype(editor->*c.box, QString::fromUtf8(c.typed));
            messages.clear();
            QTest::mouseClick(editor->cmdAcceptChanges, Qt::LeftButton);
            seen = messages;
            // Asked whether to save the refused entry before the window closes: No.
            answer = false;
            QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);
            answer = true;
        });
        ASSERT_EQ(seen.size(), 1);
        EXPECT_TRUE(seen[0].startsWith(QString::fromUtf8(c.message))) << seen[0].toStdString();
        EXPECT_TRUE(seen[0].contains(QString::fromUtf8(c.why))) << seen[0].toStdString();
        EXPECT_EQ(test::readFile(cht), chtBefore);
        EXPECT_EQ(test::readFile(xrf), xrfBefore);
    }
}

// Chart Boundaries and Tools > Edit Cross Ref File take typed positions: one out of range is
// refused with the window's own message and a line naming the box and why, and neither the
// calibration in use, its file nor the portfolio changes.
TEST_F(ChartWiringTest, ChartBoundariesAndThePortfolioEditorRefuseAPositionOutOfRange)
{
    const QString cht = folders->app() + QStringLiteral("/Charts/9999-1.cht");
    const QString xrf = folders->app() + QStringLiteral("/Charts/Sample Chart.xrf");
    const QByteArray chtBefore = test::readFile(cht);
    const QByteArray xrfBefore = test::readFile(xrf);
    window->setItemVisible(QStringLiteral("mnuTools"), true);
    struct Case {
        const char* item;
        QLineEdit* FrmChartInfo::*infoBox;   // the box typed into, in the window the item opens
        QLineEdit* FrmEditXrf::*xrfBox;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"mnuChartBoundaries", &FrmChartInfo::txtULat, nullptr, "50.60.00N",
         "Error - Upper Latitude entry\nUpper Latitude \"50.60.00N\": the minutes must be below 60"},
        {"mnuChartBoundaries", &FrmChartInfo::txtLLat, nullptr, "91.00.00N",
         "Error - Lower Latitude entry\nLower Latitude \"91.00.00N\": the degrees must be from 0 to 90"},
        {"mnuChartBoundaries", &FrmChartInfo::txtULon, nullptr, "181.00.00E",
         "Error - Longitudes entry\nRight Longitude \"181.00.00E\": the degrees must be from 0 to 180"},
        {"mnuXrfEdit", nullptr, &FrmEditXrf::txtUpperLat, "50.60.00N",
         "The chart entry was not changed.\nUpper Lat \"50.60.00N\": the minutes must be below 60"},
        {"mnuXrfEdit", nullptr, &FrmEditXrf::txtLowerLat, "91.00.00N",
         "The chart entry was not changed.\nLower Lat \"91.00.00N\": the degrees must be from 0 to 90"},
        {"mnuXrfEdit", nullptr, &FrmEditXrf::txtLowerLon, "181.00.00E",
         "The chart entry was not changed.\nLower Lon \"181.00.00E\": the degrees must be from 0 to 180"},
    };
    const ChartCalibration calibrationBefore = CurrentCalibration;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.typed);
        QStringList seen;
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(c.item)); }, [&](QWidget* w) {
            if (auto* info = qobject_cast<FrmChartInfo*>(w)) {
                opened = true;
                test::retype(info->*c.infoBox, QString::fromLatin1(c.typed));
                messages.clear();
                QTest::mouseClick(info->cmdOK, Qt::LeftButton);
                seen = messages;
                QTest::mouseClick(info->cmdCancel, Qt::LeftButton);
            } else if (auto* editor = qobject_cast<FrmEditXrf*>(w)) {
                opened = true;
                clickRow(editor->List1, 1);
                test::retype(editor->*c.xrfBox, QString::fromLatin1(c.typed));
                messages.clear();
                QTest::mouseClick(editor->cmdModify, Qt::LeftButton);
                seen = messages;
                editor->close();
            }
        });
        ASSERT_TRUE(opened);
        EXPECT_EQ(seen, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(CurrentCalibration.upperLat, calibrationBefore.upperLat);
        EXPECT_EQ(CurrentCalibration.lowerLat, calibrationBefore.lowerLat);
        EXPECT_EQ(CurrentCalibration.rightLon, calibrationBefore.rightLon);
        EXPECT_EQ(test::readFile(cht), chtBefore);
        EXPECT_EQ(test::readFile(xrf), xrfBefore);
    }
}

// Tools > Edit Cross Ref File on a portfolio read only in part (stray bytes at its end, a scale
// that is not a number): it says so, shows the scale as missing, and asks before writing over
// the file; No leaves the file as it was.
TEST_F(ChartWiringTest, PortfolioEditorAsksBeforeWritingAFileReadInPart)
{
    const QString xrf = folders->app() + QStringLiteral("/Charts/Sample Chart.xrf");
    QByteArray bytes = test::readFile(xrf);
    ASSERT_EQ(bytes.size(), 3 * PortfolioChart::RecordLength);
    PortfolioChart second = PortfolioChart::unpack(bytes.mid(PortfolioChart::RecordLength, PortfolioChart::RecordLength));
    second.chartScale = std::numeric_limits<float>::quiet_NaN();
    bytes.replace(PortfolioChart::RecordLength, PortfolioChart::RecordLength, second.pack());
    bytes.append("\x1a\x07stray");
    ASSERT_TRUE(test::writeFile(xrf, bytes));
    window->setItemVisible(QStringLiteral("mnuTools"), true);

    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        answer = yes;
        messages.clear();
        questions.clear();
        QString scaleShown;
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuXrfEdit")); }, [&](QWidget* w) {
            auto* editor = qobject_cast<FrmEditXrf*>(w);
            if (!editor)
                return;
            clickRow(editor->List1, 1);
            scaleShown = editor->txtChartScale->text();
            test::retype(editor->txtChartName, QStringLiteral("Dover Approaches"));
            // The scale that could not be read is typed again: a missing one is refused.
            test::retype(editor->txtChartScale, QStringLiteral("50000"));
            QTest::mouseClick(editor->cmdModify, Qt::LeftButton);
            // Not written: closing over the typed name asks again, and Yes lets it go.
            answer = true;
            editor->close();
        });
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("was read only in part"))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Record 2: scale is not a number"))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("not a whole number of 102-byte records")));
        EXPECT_EQ(scaleShown, QString());
        ASSERT_EQ(questions.size(), yes ? 1 : 2);
        EXPECT_TRUE(questions[0].contains(QStringLiteral("Write it anyway?")));
        if (!yes) {
            EXPECT_TRUE(questions[1].contains(QStringLiteral("Close the window and lose the changes?")));
        }
        const QByteArray after = test::readFile(xrf);
        if (!yes) {
            EXPECT_EQ(after, bytes);
        } else {
            ASSERT_EQ(after.size(), 3 * PortfolioChart::RecordLength);
            EXPECT_EQ(PortfolioChart::unpack(after.mid(PortfolioChart::RecordLength, PortfolioChart::RecordLength))
                          .displayedName(),
                      QStringLiteral("Dover Approaches"));
            EXPECT_EQ(after.left(PortfolioChart::RecordLength), bytes.left(PortfolioChart::RecordLength));
        }
    }
}

// With a live fix and a waypoint ahead, the GPS panel's four lines show whole in the strip, none
// cut at the chart's top edge.
TEST_F(ChartWiringTest, TheGpsPanelShowsItsFourLinesWhole)
{
    window->resize(1400, 900);
    QTest::qWait(20);
    parts.instruments.GpsOn = -1;   // as "GPS Enable" leaves it, the receiver speaking
    for (const char* body : {"GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,",
                             "GPRMB,A,0.66,L,003,004,5102.10,N,00126.90,E,001.3,052.5,000.5,V"}) {
        const QString b = QString::fromLatin1(body);
        parts.instruments.ProcessGPSSentence(QLatin1Char('$') + b + QLatin1Char('*') + NMEAChecksum(b));
    }
    ASSERT_FALSE(parts.instruments.GpsWaypointText.isEmpty());
    moveOverChart(51.00f, 1.40f);
    QLabel* gps = window->gpsLabel();
    const QStringList lines = gps->text().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << gps->text().toStdString();
    EXPECT_EQ(lines[3], parts.instruments.GpsWaypointText);
    QTest::qWait(20);
    window->grab().save(QString(CORVANE_APP_TEST_OUTPUT) + "/main-window-gps-panel.png");
    // Each line lies inside the label, and the label inside the strip above the chart.
    const QFontMetrics fm(gps->font());
    EXPECT_GE(gps->contentsRect().height(), lines.size() * fm.lineSpacing()) << gps->contentsRect().height();
    const QWidget* strip = gps->parentWidget();
    EXPECT_LE(gps->geometry().bottom(), strip->rect().bottom());
    const QPoint chartTop = pane->mapTo(window.get(), QPoint(0, 0));
    EXPECT_LE(strip->mapTo(window.get(), QPoint(0, strip->height())).y(), chartTop.y());
    parts.instruments.GpsOn = 0;
}

// File > Change Chart: the chosen chart's number stands in a box of one line's height beside
// its label, not in a tall empty box.
TEST_F(ChartWiringTest, TheChartChoiceShowsTheChartNumberOnOneLine)
{
    QString number;
    int height = 0, lineHeight = 0, labelHeight = 0;
    withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectChartVisually")); }, [&](QWidget* w) {
        auto* choice = qobject_cast<FrmLoadChart*>(w);
        if (!choice)
            return;
        clickRow(choice->List1, 0);
        QTest::qWait(20);
        choice->grab().save(QString(CORVANE_APP_TEST_OUTPUT) + "/chart-choice.png");
        number = choice->lblChartNumber->text();
        height = choice->lblChartNumber->height();
        lineHeight = choice->lblChartNumber->sizeHint().height();
        labelHeight = choice->txtScale->height();
        QTest::mouseClick(choice->cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(number, QStringLiteral("9999-1"));
    EXPECT_GE(height, lineHeight);
    EXPECT_LE(height, std::max(lineHeight, labelHeight) + 4) << height;
}

// The Overview's table of menus names the menus the menu bar shows after loading (Animate
// comes with a computed track; the tide steps are the two items at the bar's right end).
TEST_F(ChartWiringTest, TheOverviewNamesTheMenusTheMenuBarShows)
{
    QStringList shown;
    for (QAction* a : window->menuBar()->actions())
        if (a->isVisible() && a->menu())
            shown << a->text().remove(QLatin1Char('&')).trimmed();
    QFile overview(QStringLiteral(CORVANE_SOURCE_DIR "/docs/manual/Overview.md"));
    ASSERT_TRUE(overview.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(overview.readAll());
    const int table = text.indexOf(QStringLiteral("| Menu | What it holds |"));
    ASSERT_GE(table, 0);
    QStringList listed;
    for (const QString& line : text.mid(table).split(QLatin1Char('\n')).mid(2)) {
        if (!line.startsWith(QLatin1Char('|')))
            break;
        const QString name = line.section(QLatin1Char('|'), 1, 1).trimmed();
        if (name != QLatin1String("Animate"))
            listed << name;
    }
    EXPECT_EQ(listed, shown);
}

// The thumbnail shows the chart as it is: each change of the chart's brightness, by key or by
// the View menu, reaches the thumbnail at once, not at the next pan or zoom.
TEST_F(ChartWiringTest, TheThumbnailFollowsEveryChangeOfTheChartsBrightness)
{
    ChartViewer* chart = pane->oGdViewer();
    ChartViewer* thumb = pane->Gdviewer2();
    // The mean grey of what a picture shows (0 black, 255 white).
    const auto meanGrey = [](const QImage& picture) {
        const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
        double sum = 0;
        for (int y = 0; y < grey.height(); ++y) {
            const uchar* line = grey.constScanLine(y);
            for (int x = 0; x < grey.width(); ++x)
                sum += line[x];
        }
        return grey.isNull() ? 0.0 : sum / (double(grey.width()) * grey.height());
    };
    const auto press = [chart](Qt::Key key, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(chart, key);
    };
    const double fullBrightness = meanGrey(chart->picture());
    ASSERT_NEAR(meanGrey(thumb->picture()), fullBrightness, 2.0);
    const struct Step {
        const char* what;
        std::function<void()> run;
        int level;
    } steps[] = {
        {"F9 three times", [&] { press(Qt::Key_F9, 3); }, 70},
        {"a pan to the right", [&] { press(Qt::Key_Right, 1); }, 70},
        {"View > Normal View", [this] { test::chooseMenuItem(*window, "mnuViewNormal"); }, 100},
        {"View > Decrease Brightness", [this] { test::chooseMenuItem(*window, "mnuViewNight"); }, 90},
        {"F10", [&] { press(Qt::Key_F10, 1); }, 100},
        {"F9 down to the least and once more", [&] { press(Qt::Key_F9, 10); }, 10},
        {"View > Increase Brightness", [this] { test::chooseMenuItem(*window, "mnuIncreaseIntensity"); }, 20},
        {"F10 back to full", [&] { press(Qt::Key_F10, 8); }, 100},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        ASSERT_EQ(pane->BrightnessLevel, step.level);
        const double shown = meanGrey(chart->picture());
        if (step.level == 100)
            EXPECT_NEAR(shown, fullBrightness, 0.01);
        else
            EXPECT_LT(shown, fullBrightness - 20.0) << "the chart is not dimmed";
        EXPECT_NEAR(meanGrey(thumb->picture()), shown, 2.0) << "the thumbnail shows another brightness than the chart's";
    }
}
