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
#include "waypoints/windows/frm_waypoint_files.h"
#include "weather/windows/frm_true_app_wind.h"
#include "menu_items.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

using namespace corvane;

namespace {

class KeyFiltersTest : public test::SampleProgramTest {
public:
    using SampleProgramTest::loadSampleRoute;
    using SampleProgramTest::messages;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;

    // Runs `command`; `then` works the window of class `target`. Each other window that opens
    // on the way is handed to `onTheWay` the first time it shows (to open the target from it),
    // and shut.
    void inWindow(const std::function<void()>& command, const char* target, const std::function<void(QWidget*)>& then,
                  const std::function<void(QWidget*)>& onTheWay)
    {
        bool found = false;
        QList<QPointer<QWidget>> seen;
        withModals(command, [&](QWidget* w) {
            if (test::windowClassName(w) == QLatin1String(target)) {
                found = true;
                then(w);
            } else if (onTheWay && !seen.contains(w)) {
                seen << w;
                onTheWay(w);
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

struct FilteredKeyBox {
    const char* name;
    std::function<void(KeyFiltersTest&)> before; // the state the window needs (a route), or null
    std::function<void(KeyFiltersTest&)> command;
    const char* window;
    std::function<void(QWidget*)> onTheWay; // opens the target from a window on the way, or null
    std::function<QLineEdit*(QWidget*)> box;
    const char* mainAction; // the button Return presses (empty: the window names none, and Return presses nothing)
};

template <typename W>
std::function<QLineEdit*(QWidget*)> filteredMember(QLineEdit* W::*box)
{
    return [box](QWidget* w) {
        auto* window = qobject_cast<W*>(w);
        return window ? window->*box : nullptr;
    };
}
std::function<QLineEdit*(QWidget*)> filteredNamed(const char* name)
{
    return [name](QWidget* w) { return w->findChild<QLineEdit*>(QLatin1String(name)); };
}
// Opens the target from the window of class `owner` by its menu item or named button `control`.
std::function<void(QWidget*)> from(const char* owner, const char* control)
{
    return [owner, control](QWidget* w) {
        if (test::windowClassName(w) != QLatin1String(owner))
            return;
        if (auto* b = w->findChild<QAbstractButton*>(QLatin1String(control)))
            QTest::mouseClick(b, Qt::LeftButton);
        else if (auto* a = w->findChild<QAction*>(QLatin1String(control)))
            a->trigger();
        else {
            ADD_FAILURE() << "no " << control << " in " << owner;
        }
    };
}
// The track's name window first: its default name taken with OK.
void trackNameTaken(QWidget* w)
{
    if (auto* names = qobject_cast<instruments::FrmNewTrackName*>(w))
        QTest::mouseClick(names->cmdOk, Qt::LeftButton);
}
std::function<void(KeyFiltersTest&)> menuItem(const char* name)
{
    return [name](KeyFiltersTest& t) { test::chooseMenuItem(*t.window, QString::fromLatin1(name)); };
}

const FilteredKeyBox kFilteredBoxes[] = {
    // Positions.
    {"Waypoint Manager: Latitude", {}, menuItem("mnuwayedit"), "FrmWayEdit", {}, filteredMember(&FrmWayEdit::txtLat), "Add Waypoint"},
    {"Waypoint Manager: Longitude", {}, menuItem("mnuwayedit"), "FrmWayEdit", {}, filteredMember(&FrmWayEdit::txtLong), "Add Waypoint"},
    {"Manual Entry: Latitude", {}, menuItem("mnuposmanual"), "FrmManualPos", trackNameTaken, filteredMember(&instruments::FrmManualPos::txtlat), "OK"},
    {"Sunrise and Sunset: Latitude", {}, menuItem("mnuTidesCalculate"), "Frmsunrise", from("FrmCorvaneTides", "mnusunrise"),
     filteredMember(&Frmsunrise::latitude), "Calculate"},
    {"Man Overboard: Start Latitude", {}, menuItem("mnuCalcMOB"), "FrmCalcMOB", {},
     filteredMember(&FrmCalcMOB::txtstartlat), "Calculate"},
    // Names.
    {"Create A New Waypoint File: name", {}, menuItem("mnuWayCreateNew"), "FrmNewWay", {},
     filteredMember(&FrmNewWay::txtNewWayName), "OK"},
    {"Replay Log File: name", {}, menuItem("mnuGPSReplay"), "FrmNMEAReplay", {},
     filteredMember(&instruments::FrmNMEAReplay::txtFileName), "OK"},
    // Numbers.
    {"General Settings: Vessel Speed", {}, menuItem("mnuConfigProgram"), "FrmConfigure", {}, filteredNamed("Txtboatspeed"), "OK"},
    {"Man Overboard: Target Speed", {}, menuItem("mnuCalcMOB"), "FrmCalcMOB", {}, filteredMember(&FrmCalcMOB::Txtboatspeed),
     "Calculate"},
    {"Harmonic Constants: Z0", {}, menuItem("mnuTidesCalculate"), "FrmHarmEdit", from("FrmCorvaneTides", "mnumaintainfile"),
     filteredMember(&FrmHarmEdit::txtz0), "Accept Changes"},
    {"True and Apparent Wind: Wind Speed", {}, menuItem("mnuWindTrueApp"), "FrmTrueAppWind", {},
     filteredMember(&FrmTrueAppWind::txtWindSpeed), "Calculate Apparent Wind"},
    {"Wind Calculation: Wind Speed", {}, menuItem("mnuWindEnter"), "FrmWind", {}, filteredMember(&FrmWind::txtWindSpeed), "OK"},
    {"Polar editor: a boat speed", {}, menuItem("mnuWindEnter"), "FrmEditPlot", from("FrmWind", "mnuEditPolar"),
     [](QWidget* w) { return qobject_cast<FrmEditPlot*>(w)->txtEditSpeed[0]; }, "Accept Change"},
    {"Tidal diamond data: rate", {}, [](KeyFiltersTest& t) { t.parts.chartStreams.showDiamondInfo(); }, "FrmDiaInfo",
     {}, filteredNamed("txtRate"), "OK"},
    // Times.
    {"Date and Time: time", {}, menuItem("mnudate"), "FrmTimDat", {}, filteredMember(&FrmTimDat::txtSelTime), "OK"},
    {"Manual Entry: time", {}, menuItem("mnuposmanual"), "FrmManualPos", trackNameTaken, filteredMember(&instruments::FrmManualPos::txttime), "OK"},
    {"Calculate Course for Route: departure", [](KeyFiltersTest& t) { t.loadSampleRoute(); }, menuItem("mnucalcrte"),
     "FrmCalcRoute", {}, filteredMember(&FrmCalcRoute::rtedeptime), "Calculate"},
};

// The first control of `w` that Tab reaches.
QWidget* firstTabStop(QWidget* w)
{
    for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(w) && next->isEnabled())
            return next;
    return nullptr;
}

// The box of the row in `w`, given the focus as a person gives it (a click).
QLineEdit* focusedFilteredBox(const FilteredKeyBox& row, QWidget* w)
{
    QLineEdit* box = row.box(w);
    if (!box)
        return nullptr;
    w->activateWindow();
    box->setFocus(Qt::MouseFocusReason);
    return box;
}

} // namespace

class FilteredBoxes : public KeyFiltersTest, public ::testing::WithParamInterface<FilteredKeyBox> {};

// What each key did is noted while the window is open and checked once it is shut.
TEST_P(FilteredBoxes, TabMovesOnEscClosesAndReturnPressesTheMainAction)
{
    const FilteredKeyBox& row = GetParam();
    if (row.before)
        row.before(*this);
    const auto open = [&](const std::function<void(QWidget*, QLineEdit*)>& then) {
        bool boxFound = false;
        inWindow(
            [&] { row.command(*this); }, row.window,
            [&](QWidget* w) {
                if (QLineEdit* box = focusedFilteredBox(row, w)) {
                    boxFound = true;
                    then(w, box);
                }
            },
            row.onTheWay);
        EXPECT_TRUE(boxFound) << "no box";
    };
    // Tab and Shift+Tab: the focus moves on and back, nothing lands in the box.
    QString tab;
    open([&](QWidget* w, QLineEdit* box) {
        const QString text = box->text();
        QTest::keyClick(box, Qt::Key_Tab);
        tab += QApplication::focusWidget() == box ? QStringLiteral("Tab stayed; ") : QString();
        tab += box->text() != text ? QStringLiteral("Tab typed; ") : QString();
        focusedFilteredBox(row, w);
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        // (From a window's first box Shift+Tab wraps round, which the test platform leaves
        // to the window system: the focus stays there.)
        if (box != firstTabStop(w))
            tab += QApplication::focusWidget() == box ? QStringLiteral("Shift+Tab stayed; ") : QString();
        tab += box->text() != text ? QStringLiteral("Shift+Tab typed; ") : QString();
    });
    EXPECT_EQ(tab, QString());
    // Esc: the window closes or cancels.
    bool stillOpen = true;
    open([&](QWidget* w, QLineEdit* box) {
        QTest::keyClick(box, Qt::Key_Escape);
        stillOpen = w->isVisible();
    });
    EXPECT_FALSE(stillOpen) << "Esc";
    // Return: the window's main action.
    QString pressed;
    open([&](QWidget* w, QLineEdit* box) {
        QList<QMetaObject::Connection> watch;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            watch << QObject::connect(b, &QAbstractButton::clicked, b, [&pressed, b] {
                if (pressed.isEmpty())
                    pressed = b->text().remove(QLatin1Char('&')).trimmed();
            });
        QTest::keyClick(box, Qt::Key_Return);
        for (const QMetaObject::Connection& c : watch)
            QObject::disconnect(c);
    });
    EXPECT_EQ(pressed, QString::fromLatin1(row.mainAction)) << "Return";
    messages.clear();
}

INSTANTIATE_TEST_SUITE_P(Program, FilteredBoxes, ::testing::ValuesIn(kFilteredBoxes),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
