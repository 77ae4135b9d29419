// Every box of the program that filters what is typed into it (positions, names, numbers,
// times) refuses typed characters only: in each, in its real window opened as the program opens
// it, Tab and Shift+Tab move the focus on and leave the box as it was, Esc closes or cancels
// the window, and Return presses the window's main action, as in any box.
#include "app/dialogs/frm_configure.h"
#include "app/sample_program_fixture.h"
#include "foundation/windows/frm_timdat.h"
#include "instruments/windows/frm_manual_pos.h"
#include "instruments/windows/frm_nmea_replay.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_calc_route.h"
#include "polars/windows/frm_edit_plot.h"
#include "polars/windows/frm_wind.h"
#include "support/window_gallery.h"
#include "tides/windows/frm_harm_edit.h"
#include "tidewindow/windows/frm_sunrise.h"
#include "waypoints/windows/frm_way_edit.h"
#include "weather/windows/frm_true_app_wind.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace corvane;

namespace {

class KeyFiltersTest : public test::SampleProgramTest {
public:
    using SampleProgramTest::loadSampleRoute;
    using SampleProgramTest::messages;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;

    // Runs `command`; `then` works the window of class `target` (reached through the window
    // `owner` by its menu item or button `control` where given). Other windows are shut.
    void inWindow(const std::function<void()>& command, const char* target, const std::function<void(QWidget*)>& then,
                  const char* owner, const char* control)
    {
        bool found = false;
        QPointer<QWidget> ownerSeen;
        withModals(command, [&](QWidget* w) {
            const QString name = test::windowClassName(w);
            if (name == QLatin1String(target)) {
                found = true;
                then(w);
            } else if (owner && name == QLatin1String(owner) && ownerSeen != w) {
                ownerSeen = w;
                if (auto* b = w->findChild<QAbstractButton*>(QLatin1String(control)))
                    QTest::mouseClick(b, Qt::LeftButton);
                else if (auto* a = w->findChild<QAction*>(QLatin1String(control)))
                    a->trigger();
                else
                    ADD_FAILURE() << "no " << control << " in " << owner;
            }
            if (w->isVisible())
                shut(w);
        });
        if (!found) // a window that is not modal stays open after its command
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && test::windowClassName(w) == QLatin1String(target)) {
                    found = true;
                    then(w);
                    if (w->isVisible())
                        shut(w);
                    break;
                }
        EXPECT_TRUE(found) << target << " did not open";
    }
};

struct FilteredBox {
    const char* name;
    std::function<void(KeyFiltersTest&)> before; // the state the window needs (a route), or null
    std::function<void(KeyFiltersTest&)> command;
    const char* window;
    const char* owner;   // the window the target is opened from, or null
    const char* control; // its item or button that opens the target
    std::function<QLineEdit*(QWidget*)> box;
    const char* mainAction; // the button Return presses
};

template <typename W>
std::function<QLineEdit*(QWidget*)> member(QLineEdit* W::*box)
{
    return [box](QWidget* w) {
        auto* window = qobject_cast<W*>(w);
        return window ? window->*box : nullptr;
    };
}
std::function<QLineEdit*(QWidget*)> named(const char* name)
{
    return [name](QWidget* w) { return w->findChild<QLineEdit*>(QLatin1String(name)); };
}
std::function<void(KeyFiltersTest&)> item(const char* name)
{
    return [name](KeyFiltersTest& t) { t.window->runItem(QString::fromLatin1(name)); };
}

const FilteredBox kBoxes[] = {
    // Positions.
    {"Waypoint Manager: Latitude", {}, item("mnuwayedit"), "FrmWayEdit", nullptr, nullptr, member(&FrmWayEdit::txtLat), "Add"},
    {"Waypoint Manager: Longitude", {}, item("mnuwayedit"), "FrmWayEdit", nullptr, nullptr, member(&FrmWayEdit::txtLong), "Add"},
    {"Manual Entry: Latitude", {}, item("mnuposmanual"), "FrmManualPos", nullptr, nullptr, member(&FrmManualPos::txtlat), "OK"},
    {"Sunrise and Sunset: Latitude", {}, item("mnuTidesCalculate"), "Frmsunrise", "FrmCorvaneTides", "mnusunrise",
     member(&Frmsunrise::latitude), "Calculate"},
    {"Man Overboard: Start Latitude", {}, item("mnuCalcMOB"), "FrmCalcMOB", nullptr, nullptr,
     member(&FrmCalcMOB::txtstartlat), "Calculate"},
    // Names.
    {"Replay Log File: name", {}, item("mnuGPSReplay"), "FrmNMEAReplay", nullptr, nullptr,
     member(&instruments::FrmNMEAReplay::txtFileName), "OK"},
    // Numbers.
    {"General Settings: Vessel Speed", {}, item("mnuConfigProgram"), "FrmConfigure", nullptr, nullptr, named("Txtboatspeed"), "OK"},
    {"Man Overboard: Target Speed", {}, item("mnuCalcMOB"), "FrmCalcMOB", nullptr, nullptr, member(&FrmCalcMOB::Txtboatspeed),
     "Calculate"},
    {"Harmonic Constants: Z0", {}, item("mnuTidesCalculate"), "FrmHarmEdit", "FrmCorvaneTides", "mnumaintainfile",
     member(&FrmHarmEdit::txtz0), "Save"},
    {"True and Apparent Wind: Wind Speed", {}, item("mnuWindTrueApp"), "FrmTrueAppWind", nullptr, nullptr,
     member(&FrmTrueAppWind::txtWindSpeed), "Calculate Apparent Wind"},
    {"Wind Calculation: Wind Speed", {}, item("mnuWindEnter"), "FrmWind", nullptr, nullptr, member(&FrmWind::txtWindSpeed), "OK"},
    {"Polar editor: a boat speed", {}, item("mnuWindEnter"), "FrmEditPlot", "FrmWind", "mnuEditPolar",
     [](QWidget* w) { return qobject_cast<FrmEditPlot*>(w)->txtEditSpeed[0]; }, "Accept Change"},
    {"Tidal diamond data: rate", {}, [](KeyFiltersTest& t) { t.parts.chartStreams.showDiamondInfo(); }, "FrmDiaInfo",
     nullptr, nullptr, named("txtRate"), "OK"},
    // Times.
    {"Date and Time: time", {}, item("mnudate"), "FrmTimDat", nullptr, nullptr, member(&FrmTimDat::txtSelTime), "OK"},
    {"Manual Entry: time", {}, item("mnuposmanual"), "FrmManualPos", nullptr, nullptr, member(&FrmManualPos::txttime), "OK"},
    {"Calculate Course for Route: departure", [](KeyFiltersTest& t) { t.loadSampleRoute(); }, item("mnucalcrte"),
     "FrmCalcRoute", nullptr, nullptr, member(&FrmCalcRoute::rtedeptime), "Calculate"},
};

// The box of the row in `w`, holding the focus as a person gives it to it.
QLineEdit* focusedBox(const FilteredBox& row, QWidget* w)
{
    QLineEdit* box = row.box(w);
    if (!box)
        return nullptr;
    w->activateWindow();
    box->setFocus(Qt::MouseFocusReason);
    return box;
}

} // namespace

TEST_F(KeyFiltersTest, TabMovesOnEscClosesAndReturnPressesTheMainActionFromEveryFilteredBox)
{
    for (const FilteredBox& row : kBoxes) {
        SCOPED_TRACE(row.name);
        if (row.before)
            row.before(*this);
        const auto open = [&](const std::function<void(QWidget*)>& then) {
            inWindow([&] { row.command(*this); }, row.window, then, row.owner, row.control);
        };
        // Tab and Shift+Tab: the focus moves on and back, nothing lands in the box.
        open([&](QWidget* w) {
            QLineEdit* box = focusedBox(row, w);
            ASSERT_NE(box, nullptr);
            const QString text = box->text();
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), box) << "Tab";
            EXPECT_EQ(box->text(), text) << "Tab";
            focusedBox(row, w);
            QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_NE(QApplication::focusWidget(), box) << "Shift+Tab";
            EXPECT_EQ(box->text(), text) << "Shift+Tab";
        });
        // Esc: the window closes or cancels.
        open([&](QWidget* w) {
            QLineEdit* box = focusedBox(row, w);
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_FALSE(w->isVisible()) << "Esc";
        });
        // Return: the window's main action.
        open([&](QWidget* w) {
            QLineEdit* box = focusedBox(row, w);
            ASSERT_NE(box, nullptr);
            QString pressed;
            QList<QMetaObject::Connection> watch;
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                watch << QObject::connect(b, &QAbstractButton::clicked, b, [&pressed, b] {
                    if (pressed.isEmpty())
                        pressed = b->text().remove(QLatin1Char('&')).trimmed();
                });
            QTest::keyClick(box, Qt::Key_Return);
            for (const QMetaObject::Connection& c : watch)
                QObject::disconnect(c);
            EXPECT_EQ(pressed, QString::fromLatin1(row.mainAction)) << "Return";
        });
        messages.clear();
    }
}
