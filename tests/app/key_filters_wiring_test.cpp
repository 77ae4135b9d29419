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
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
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

namespace {

// A key filter of its own that judges a decimal point: the registered ones, each with why it is
// no box of a decimal number. Every box that takes a decimal number installs the one rule of
// such boxes (DecimalBoxFilter) instead, so a "," typed in an en_GB desktop reaches the box.
struct OwnPointFilter {
    const char* source;
    int points; // the decimal-point tests in its key filters and their character lists
    const char* why;
};

const OwnPointFilter kOwnPointFilters[] = {
    {"src/passage/windows/frm_calc_route.cpp", 2,
     "the start and destination positions: their points part degrees and minutes (50.45.00N)"},
    {"src/passage/windows/passage_key_filter.cpp", 1, "positions: their points part degrees and minutes"},
    {"src/tidewindow/windows/frm_sunrise.cpp", 1, "the place's latitude and longitude, positions"},
    {"src/instruments/windows/frm_manual_pos.cpp", 3,
     "the latitude and longitude, positions, and the time, whose point parts hours and minutes"},
    {"src/tides/windows/frm_harm_edit.cpp", 2, "the port's latitude and longitude, positions"},
};

// Whether the text before `at` ends a function's head: ")", ") const", ") override".
bool opensFunctionBody(const QString& text, qsizetype at)
{
    QString head = text.left(at).trimmed();
    for (const QLatin1String word : {QLatin1String("override"), QLatin1String("const"), QLatin1String("noexcept")})
        if (head.endsWith(word))
            head = head.chopped(word.size()).trimmed();
    return head.endsWith(QLatin1Char(')'));
}

} // namespace

// The register of key filters: every source of the windows (src/**/windows, src/**/dialogs,
// src/app) is read, and each function that judges typed characters (typedCharacter) is searched
// for a decimal-point test of its own ("." or "," compared, the decimal point asked for, a list
// of digits with a point), as is every list of digits with a point the source hands to a filter.
// A decimal box with a filter of its own fails this: in an en_GB desktop it would drop "," and
// make "7,5" into 75. Positions and times, whose points are part of their notation, are registered
// with their reason.
TEST(DecimalKeysRegister, EveryBoxOfADecimalNumberHasTheOneKeyRule)
{
    static const QRegularExpression comment(QStringLiteral(R"(//[^\n]*)"));
    static const QRegularExpression pointTest(QStringLiteral(
        R"(\b(isDecimalPoint|withDecimalSeparator|decimalPoint|personsDecimalPoint)\s*\(|QLatin1Char\s*\(\s*'[.,]'\s*\)|\bu?'[.,]'|"[^"\n]*[0-9][.,][^"\n]*"|"[.,]+")"));
    static const QRegularExpression digitsWithPoint(QStringLiteral(R"("0123456789[^"\n]*[.,][^"\n]*")"));
    const QDir root(QStringLiteral(CORVANE_SOURCE_DIR));
    std::map<QString, int> found;
    QDirIterator it(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString source = root.relativeFilePath(path);
        if (!source.contains(QLatin1String("/windows/")) && !source.contains(QLatin1String("/dialogs/"))
            && !source.startsWith(QLatin1String("src/app/")))
            continue;
        if (source.startsWith(QLatin1String("src/foundation/windows/decimal_keys.")))
            continue; // the one rule itself
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << source.toStdString();
        QString text = QString::fromUtf8(file.readAll());
        text.remove(comment);
        // The function bodies that judge typed characters, cut out of the text as they are read.
        int points = 0;
        QString rest;
        qsizetype i = 0;
        while (i < text.size()) {
            const qsizetype open = text.indexOf(QLatin1Char('{'), i);
            if (open < 0) {
                rest += text.mid(i);
                break;
            }
            if (!opensFunctionBody(text, open)) {
                rest += text.mid(i, open + 1 - i);
                i = open + 1;
                continue;
            }
            qsizetype close = open, depth = 0;
            for (; close < text.size(); ++close) {
                if (text.at(close) == QLatin1Char('{'))
                    ++depth;
                else if (text.at(close) == QLatin1Char('}') && --depth == 0)
                    break;
            }
            const QString body = text.mid(open, close + 1 - open);
            if (body.contains(QLatin1String("typedCharacter(")))
                points += int(body.count(pointTest));
            else
                rest += text.mid(i, close + 1 - i);
            i = close + 1;
        }
        points += int(rest.count(digitsWithPoint));
        if (points > 0)
            found[source] = points;
    }
    ASSERT_FALSE(found.empty()) << "no key filter found: the sources were not read";

    std::map<QString, const OwnPointFilter*> registered;
    for (const OwnPointFilter& r : kOwnPointFilters)
        registered[QString::fromLatin1(r.source)] = &r;
    for (const auto& [source, points] : found) {
        const auto r = registered.find(source);
        if (r == registered.end()) {
            ADD_FAILURE() << source.toStdString() << " has a key filter of its own that judges a decimal point (" << points
                          << " tests): a box that takes a decimal number installs DecimalBoxFilter, which lets \",\" reach "
                             "the box in an en_GB desktop for its reader to refuse by name";
            continue;
        }
        EXPECT_EQ(points, r->second->points)
            << source.toStdString() << ": another number of decimal-point tests in its key filters than registered ("
            << r->second->why << "); a box that takes a decimal number installs DecimalBoxFilter";
    }
    for (const OwnPointFilter& r : kOwnPointFilters)
        EXPECT_TRUE(found.count(QString::fromLatin1(r.source))) << r.source << " no longer judges a point: take its row out";
}
