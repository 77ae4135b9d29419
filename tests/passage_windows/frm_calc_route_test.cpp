// The route calculation window driven as a person drives it: the leg list, the leg editing,
// the departure time lists, the tack from the true wind, the plan on the clipboard, and
// "Calculate" with its checks, its messages and the results window it hands over to.
#include "passage_window_fakes.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "passage/passage_service.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "support/test_support.h"
#include "support/window_gallery.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

// Positions a given distance and bearing from a start, by plane sailing near 50N.
RoutePoint pointFrom(const char* name, float lat, float lon, float bearing, float distance, float speed)
{
    // Distances are in nautical miles, so dividing by 60 gives degrees of latitude. The step in
    // longitude is widened by the cosine of the latitude halfway along the leg, which is why dLat
    // has to be worked out first. From 50N, 5 miles on 045 gives dLat = 5 × 0.7071 / 60 = 0.0589
    // and dLon = 0.0589 / 0.6424 = 0.0917 degrees.
    const double rad = bearing * M_PI / 180.0;
    const float dLat = float(distance * std::cos(rad) / 60.0);
    const float dLon = float(distance * std::sin(rad) / 60.0 / std::cos((lat + dLat / 2) * M_PI / 180.0));
    return {name, lat + dLat, lon + dLon, speed};
}

// Holds the services and fakes that the window under test works on, and swaps the program's global
// settings, clock and message handlers for controlled ones. A test sets what it needs in Config,
// WindSettings, the clock or the fakes first, then calls open(), acts through the window's own
// controls, and reads the outcome from the route, the passage, the fake main window or the
// recorded texts.
class CalcRouteTest : public ::testing::Test {
protected:
    // Config, WindSettings and the program clock are globals that the window reads. The two
    // records are copied before the defaults replace them, because TearDown needs the old values
    // to put back.
    void SetUp() override
    {
        folders = std::make_unique<TempFolders>();
        savedConfig = Config;
        savedWind = WindSettings;
        Config = defaultConfig(folders->app(), folders->documents());
        WindSettings = defaultWindConfig();
        Config.LeewayOn = 0;
        Config.MagneticVariation = 0;
        Config.UseManualWind = -1;
        UserTimeSet = -1;
        // The fixed clock makes the expected texts predictable: 10.0 hours shows as "10:00", and
        // day 150 of 2026, not a leap year, is 30 May (31 + 28 + 31 + 30 = 120 days to the end of
        // April, plus 30).
        ProgramHours = 10.0f;
        ProgramDayOfYear = 150;
        ProgramYear = 2026;
        // Messages land in a list instead of a box that would wait for a person and stall the
        // test. Text and title are appended together, so the same index in both lists belongs to
        // one message. The handler that was there before is kept for TearDown.
        oldMessages = setMessageHandler([this](const QString& text, const QString& title) {
            messages << text;
            titles << title;
        });
        // Questions are answered at once with the current value of `answer`, so a test must set
        // that before the click that raises the question.
        oldQuestions = setQuestionHandler([this](const QString& text, const QString&) {
            questions << text;
            return answer;
        });
        oldBeep = setBeepHandler([this] { ++beeps; });
        waypointsDialogs().clipboard = [this](const QString& text) { clipboard = text; };
    }
    // The window is destroyed first, while the fakes, handlers and settings it was opened with are
    // still in place. The handlers capture this fixture, so they have to be taken out before it
    // dies. The temporary folders go last, after Config no longer names paths inside them.
    void TearDown() override
    {
        window.reset();
        resetWaypointsDialogs();
        setBeepHandler(oldBeep);
        setQuestionHandler(oldQuestions);
        setMessageHandler(oldMessages);
        Config = savedConfig;
        WindSettings = savedWind;
        folders.reset();
    }
    // Opens the window on the given points. The route is filled before the window is built,
    // because the window lists its legs from it. A second call in one test replaces the earlier
    // window, so a reference returned before that is no longer valid.
    FrmCalcRoute& open(const std::vector<RoutePoint>& points)
    {
        setRoute(route, points);
        window = std::make_unique<FrmCalcRoute>(CalcRouteContext{route, passage, streams, main, &gps, nullptr});
        window->show();
        return *window;
    }
    QStringList listLines() const
    {
        QStringList lines;
        for (int i = 0; i < window->List1->count(); ++i)
            lines << window->List1->item(i)->text();
        return lines;
    }
    // Sends a real mouse click to the middle of a row, so the window reacts as it does to a
    // person. Rows count from 0 and a leg takes four of them: leg n has rows 4(n - 1) to 4(n - 1)
    // + 3, so leg 2 has rows 4 to 7.
    void clickLine(int row)
    {
        QListWidget* list = window->List1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Puts the text in whole with setText, which passes by the box's key handling. That lets a
    // test enter a time the keys might have altered or refused.
    void typeDeparture(const QString& text)
    {
        window->rtedeptime->clear();
        window->rtedeptime->setText(text);
    }
    // Clicks "Calculate"; the results window it opens hands its lines to `resultLines` and is
    // closed with "OK".
    void calculate()
    {
        // The outcome of an earlier call is wiped first, so a refusal leaves resultsShown false
        // and no lines behind, even when the same test has calculated before.
        resultLines.clear();
        resultsShown = false;
        QTimer watcher;   // dies with this call: nothing is left waiting after a refusal
        watcher.setSingleShot(true);
        // The click on "Calculate" does not return while the modal results window is open, so code
        // after the click could not close it. This timer fires inside that window's own event
        // loop, copies the lines while the list still exists, and then presses "OK", which lets
        // the click return. If another window or none is modal, it does nothing and resultsShown
        // stays false.
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            auto* results = qobject_cast<FrmResults*>(QApplication::activeModalWidget());
            if (!results)
                return;
            resultsShown = true;
            for (int i = 0; i < results->lstResults->count(); ++i)
                resultLines << results->lstResults->item(i)->text();
            QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
        });
        // The timer has to be running before the click, since the click blocks for as long as the
        // results are shown.
        watcher.start(0);
        QTest::mouseClick(window->Cmdrteok, Qt::LeftButton);
    }

    // Members are destroyed in reverse order, so `window` stands after the route, passage,
    // streams, main window and GPS it is given. It then goes before them even if TearDown has not
    // already released it.
    std::unique_ptr<TempFolders> folders;
    ConfigRecord savedConfig;
    WindConfigRecord savedWind;
    RouteService route{Config, WindSettings};
    PassageService passage;
    UniformStreams streams;
    FakeMainWindow main;
    FakeGps gps;
    std::unique_ptr<FrmCalcRoute> window;
    QStringList messages, titles, questions, resultLines;
    bool answer = true;
    bool resultsShown = false;
    int beeps = 0;
    QString clipboard;
    MessageHandler oldMessages;
    QuestionHandler oldQuestions;
    BeepHandler oldBeep;
};

// The last figure of a point is the boat speed for the leg that starts there, so the speed of the
// final point is not sailed on any leg.
const std::vector<RoutePoint> kTwoPoints = {{"Dover", 51.1f, 1.35f, 5}, {"Calais", 50.97f, 1.85f, 5}};

TEST_F(CalcRouteTest, OneLegListsFourLinesAndItsRange)
{
    FrmCalcRoute& w = open(kTwoPoints);
    EXPECT_EQ(w.windowTitle(), QString("Calculate Route"));
    EXPECT_EQ(w.height(), FrmCalcRoute::collapsedHeight());
    EXPECT_TRUE(w.frmModifyRoute->isHidden());
    float distance = 0, bearing = 0;
    // The expected range and bearing come from the same function as the rest of the program uses,
    // so this test pins the wording and layout of the lines and not the sailing arithmetic. The
    // bearing is rounded and padded to three figures, as in 045.
    DistanceAndBearing(51.1f, 1.35f, 50.97f, 1.85f, distance, bearing);
    const QStringList expected = {
        "From   :" + FormatLatitude(51.1f) + "," + FormatLongitude(1.35f) + "   Dover",
        "To      :" + FormatLatitude(50.97f) + " , " + FormatLongitude(1.85f) + "   Calais",
        "Speed : 5 Kn.  Range = " + QString::number(distance, 'f', 1) + "  Bearing = "
            + QString("%1").arg(int(std::nearbyint(bearing)), 3, 10, QChar('0')) + "°T",
        " "};
    EXPECT_EQ(listLines(), expected);
    EXPECT_EQ(w.lblroutedist->text(), "Route = " + QString::number(distance, 'f', 1) + "Nm");
    // No GPS reception: no readout, no timer; no wind entry: "Wind" is disabled.
    EXPECT_TRUE(w.lblGPSPos->isHidden());
    EXPECT_TRUE(w.cmdUseGPS->isHidden());
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_FALSE(w.cmdWind->isEnabled());
    // Leeway is off in the settings: its box and check box are hidden.
    EXPECT_TRUE(w.chkLeeway->isHidden());
    EXPECT_TRUE(w.txtLeeway->isHidden());
}

TEST_F(CalcRouteTest, ClickingALegLineOpensItsDetailsAndAcceptMovesTheNextPoint)
{
    FrmCalcRoute& w = open({{"A", 50.5f, -1.5f, 5}, {"B", 50.6f, -1.4f, 6}, {"C", 50.7f, -1.3f, 7}});
    // The blank line that closes a leg selects no leg: selectedLeg() gives 0, as legs count from
    // 1, and the window stays collapsed.
    clickLine(3);   // leg 1's blank line
    EXPECT_EQ(w.selectedLeg(), 0);
    EXPECT_EQ(w.height(), FrmCalcRoute::collapsedHeight());
    clickLine(6);   // leg 2's speed line
    EXPECT_EQ(w.selectedLeg(), 2);
    EXPECT_EQ(w.height(), FrmCalcRoute::expandedHeight());
    EXPECT_FALSE(w.frmModifyRoute->isHidden());
    EXPECT_EQ(w.lbllegno->text(), QString("Leg No. 2"));
    EXPECT_EQ(w.txtroutestartname->text(), QString("B"));
    EXPECT_EQ(w.txtroutedestname->text(), QString("C"));
    EXPECT_EQ(w.txtroutestartlat->text(), FormatLatitude(50.6f));
    EXPECT_EQ(w.txtroutespeed->text(), QString("6"));

    clickLine(1);   // leg 1: its end moves and gets a new name
    // The listener is set after the clicks that choose a leg, so the count covers what Accept does
    // and nothing earlier.
    int routeChanges = 0;
    route.setChangeListener([&](RouteChange) { ++routeChanges; });
    w.txtroutedestlat->setText("50.40.00N");
    w.txtroutedestname->setText("Buoy");
    w.txtroutespeed->setText("4.5");
    QTest::mouseClick(w.cmdmodify, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    // The speed goes to the leg's start, point 1, while the new position and name go to its end,
    // point 2.
    EXPECT_FLOAT_EQ(route.point(1).BoatSpeed, 4.5f);
    // 50.40.00N is 50 degrees 40 minutes, or 50.6667 degrees. The tolerance of 1e-4 degrees is
    // 0.006 minutes of latitude, about 11 metres, which leaves room for the rounding between text
    // and float.
    EXPECT_NEAR(route.point(2).Lat, 50.0f + 40.0f / 60.0f, 1e-4);
    EXPECT_EQ(route.point(2).Name, QString("Buoy"));
    // Leg 2 now starts at the moved point, under its new name; the window is collapsed again
    // and the main window's route list refilled.
    EXPECT_EQ(listLines()[4], "From   :" + FormatLatitude(route.point(2).Lat) + "," + FormatLongitude(-1.4f) + "   Buoy");
    EXPECT_EQ(w.height(), FrmCalcRoute::collapsedHeight());
    // The route moved: the one change notification the main window follows went out once.
    EXPECT_EQ(routeChanges, 1);
}

// The leg the keys move to is the leg the boxes show and Accept changes: leg 1 clicked, four
// times Down to leg 2's first line, a speed of 3 typed and accepted.
TEST_F(CalcRouteTest, TheLegChosenWithTheArrowKeysIsTheLegAcceptChanges)
{
    FrmCalcRoute& w = open({{"A", 50.5f, -1.5f, 5}, {"B", 50.6f, -1.4f, 6}, {"C", 50.7f, -1.3f, 7}});
    clickLine(0);
    ASSERT_EQ(w.lbllegno->text(), QString("Leg No. 1"));
    w.List1->setFocus();
    // The four presses go from row 0 through rows 1 and 2 and over the blank row 3 to row 4, the
    // first line of leg 2. The boxes must follow the current row and not stay on the leg that was
    // clicked.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w.List1, Qt::Key_Down);
    ASSERT_EQ(w.List1->currentRow(), 4);
    EXPECT_EQ(w.lbllegno->text(), QString("Leg No. 2"));
    EXPECT_EQ(w.txtroutestartname->text(), QString("B"));
    EXPECT_EQ(w.txtroutespeed->text(), QString("6"));
    w.txtroutespeed->setText("3");
    QTest::mouseClick(w.cmdmodify, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_FLOAT_EQ(route.point(2).BoatSpeed, 3.0f);
    // The neighbours keep 5 and 7 knots, which shows that the change went to the chosen leg and
    // not to the one clicked first.
    EXPECT_FLOAT_EQ(route.point(1).BoatSpeed, 5.0f);
    EXPECT_FLOAT_EQ(route.point(3).BoatSpeed, 7.0f);
}

TEST_F(CalcRouteTest, AcceptRefusesABoxWithoutAPositionButTakesTheEquator)
{
    FrmCalcRoute& w = open(kTwoPoints);
    clickLine(0);
    // The cases share one window and one route. A refused text is replaced by what the box held
    // before, while an accepted one stays in the route, so the two zero positions come last and
    // are both still there for the checks after the loop.
    struct Case {
        QLineEdit* box;
        const char* text;
        const char* message;   // empty: accepted
    } cases[] = {
        {w.txtroutestartlong, "", "Error - Longitude entry"},
        {w.txtroutestartlong, "EW", "Error - Longitude entry"},
        {w.txtroutedestlat, "95.00.00N", "Error - Latitude entry"},
        {w.txtroutedestlat, "50.75.00N", "Error - Latitude entry"}, // minutes of 60 or more
        {w.txtroutedestlat, "00.00.00N", ""},    // the equator is a position
        {w.txtroutestartlong, "000.00.00E", ""}, // and so is the prime meridian
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The leg is chosen again for each case because an accepted change collapses the window.
        // The old text is read after this click, when the box shows the leg's present value.
        clickLine(0);
        const QString before = c.box->text();
        c.box->setText(c.text);
        messages.clear();
        QTest::mouseClick(w.cmdmodify, Qt::LeftButton);
        if (*c.message) {
            // The window's own message, then the box and why.
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages.first().section('\n', 0, 0), QString(c.message));
            EXPECT_TRUE(messages.first().contains(c.text)) << messages.first().toStdString();
            EXPECT_EQ(titles.last(), QString("Corvane"));
            c.box->setText(before);
        } else {
            EXPECT_TRUE(messages.isEmpty());
        }
    }
    // Zero is held exactly in a float, so plain equality is enough here. These checks show that
    // zero degrees is stored as a position and not taken for a missing entry.
    EXPECT_EQ(route.point(2).Lat, 0.0f);
    EXPECT_EQ(route.point(1).Lon, 0.0f);
}

TEST_F(CalcRouteTest, HourAndMinutePicksRewriteTheDepartureBox)
{
    FrmCalcRoute& w = open(kTwoPoints);
    // The working time chosen by the user opens the window.
    EXPECT_EQ(w.rtedeptime->text(), QString("10:00"));
    // The hour list starts at 00, so the row number is the hour: row 10 is 10 and row 7 is 07.
    EXPECT_EQ(w.lsthrs->currentRow(), 10);
    EXPECT_EQ(w.lsthrs->item(7)->text(), QString(" 07  "));
    // The box is given a time that differs from both picks, to show that each list rewrites its
    // own half: 12:45 becomes 07:45 after the hour, then 07:05 after the minute.
    w.rtedeptime->setText("12:45");
    QTest::mouseClick(w.lsthrs->viewport(), Qt::LeftButton, {}, w.lsthrs->visualItemRect(w.lsthrs->item(7)).center());
    EXPECT_EQ(w.rtedeptime->text(), QString("07:45"));
    // The row is brought into view first, because the click is aimed at a point in the viewport
    // and a row scrolled out of it cannot be hit.
    w.lstmins->scrollToItem(w.lstmins->item(5));
    QTest::mouseClick(w.lstmins->viewport(), Qt::LeftButton, {}, w.lstmins->visualItemRect(w.lstmins->item(5)).center());
    EXPECT_EQ(w.rtedeptime->text(), QString("07:05"));
}

TEST_F(CalcRouteTest, ALateWorkingTimeSelectsTheNextHour)
{
    // 9 hours 59.7 minutes rounds to 60 minutes, which is no valid minute. The extra hour has to
    // be carried, giving 10:00 with hour row 10 and minute row 0, not 09:60.
    ProgramHours = 9.0f + 59.7f / 60.0f;   // the minutes round to 60
    FrmCalcRoute& w = open(kTwoPoints);
    EXPECT_EQ(w.lsthrs->currentRow(), 10);
    EXPECT_EQ(w.lstmins->currentRow(), 0);
    EXPECT_EQ(w.rtedeptime->text(), QString("10:00"));
}

TEST_F(CalcRouteTest, KeysOfTheBoxes)
{
    FrmCalcRoute& w = open(kTwoPoints);
    clickLine(0);
    // These texts are typed key by key, since the rules act on single keys and setText would pass
    // them by. In "5x0s" the x is dropped and the s turned into a capital, leaving 50S; in
    // "1a2:30" the a is dropped with one beep, leaving 12:30.
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* result;
        int beeps;
    } cases[] = {
        {w.txtroutestartlat, "50n", "50N", 0},
        {w.txtroutestartlat, "5x0s", "50S", 0},   // other letters dropped without a sound
        {w.txtroutestartlong, "1w", "1W", 0},
        {w.txtroutestartlong, "1q", "1", 1},      // dropped with a beep
        {w.txtroutespeed, "4a.5", "4.5", 0},
        {w.rtedeptime, "1a2:30", "12:30", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.box->clear();
        beeps = 0;
        QTest::keyClicks(c.box, c.typed);
        EXPECT_EQ(c.box->text(), QString(c.result));
        EXPECT_EQ(beeps, c.beeps);
    }
}

TEST_F(CalcRouteTest, ApplyToAllLegsNeedsASpeed)
{
    FrmCalcRoute& w = open({{"A", 50.5f, -1.5f, 5}, {"B", 50.6f, -1.4f, 6}, {"C", 50.7f, -1.3f, 7}});
    clickLine(0);
    // An empty box, a lone decimal point and a zero all count as no speed. The three are tried in
    // a row without choosing the leg again, and point 1 still has its 5 knots afterwards.
    for (const char* text : {"", ".", "0"}) {
        w.txtroutespeed->setText(text);
        messages.clear();
        QTest::mouseClick(w.cmdRouteSpeed, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList({"Must enter a valid speed"})) << text;
    }
    EXPECT_FLOAT_EQ(route.point(1).BoatSpeed, 5);
    w.txtroutespeed->setText("6.5");
    QTest::mouseClick(w.cmdRouteSpeed, Qt::LeftButton);
    EXPECT_FLOAT_EQ(route.point(1).BoatSpeed, 6.5f);
    EXPECT_FLOAT_EQ(route.point(2).BoatSpeed, 6.5f);
    EXPECT_FLOAT_EQ(route.point(3).BoatSpeed, 7.0f);   // the last point starts no leg
    EXPECT_EQ(w.height(), FrmCalcRoute::collapsedHeight());
}

TEST_F(CalcRouteTest, ReverseTwiceGivesTheRouteBack)
{
    FrmCalcRoute& w = open({{"A", 50.5f, -1.5f, 5}, {"B", 50.6f, -1.4f, 6}, {"C", 50.7f, -1.3f, 7}});
    const QStringList before = listLines();
    QTest::mouseClick(w.cmdreverse, Qt::LeftButton);
    EXPECT_EQ(route.point(1).Name, QString("C"));
    // As speeds stay with their points, a reversed leg may be sailed at another speed: B to C went
    // at B's 6 knots, while C to B goes at C's 7.
    EXPECT_FLOAT_EQ(route.point(1).BoatSpeed, 7.0f);   // speeds stay with their points
    EXPECT_EQ(route.point(1).NextName, QString("B"));
    EXPECT_NE(listLines(), before);
    QTest::mouseClick(w.cmdreverse, Qt::LeftButton);
    EXPECT_EQ(listLines(), before);
    // Point k should be back to letter number k with a speed of 4 + k, so point 2 is B at 6 knots.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(route.point(k).Name, QString(QChar('A' + k - 1)));
        EXPECT_FLOAT_EQ(route.point(k).BoatSpeed, 4.0f + k);
    }
}

TEST_F(CalcRouteTest, TackFollowsTheTrueWind)
{
    const RoutePoint start{"S", 50.0f, -1.0f, 5};
    const RoutePoint mid = pointFrom("M", start.lat, start.lon, 45, 5, 5);
    const RoutePoint end = pointFrom("E", mid.lat, mid.lon, 135, 5, 5);
    FrmCalcRoute& w = open({start, mid, end});
    // With the wind from 100, the first leg on 045 has it 55 degrees to the right of the bow,
    // which is starboard tack, stored as 2. The second leg on 135 has it 35 degrees to the left,
    // which is port tack, stored as 1.
    w.setTrueWindDirection(100);
    QTest::mouseClick(w.cmdTack, Qt::LeftButton);
    EXPECT_EQ(route.point(1).Tack, 2);
    EXPECT_EQ(route.point(2).Tack, 1);
    const QStringList lines = listLines();
    ASSERT_EQ(lines.size(), 8);
    // The tack list sets its range off by three blanks (the leg list by two).
    auto range = [](const RoutePoint& a, const RoutePoint& b) {
        float distance = 0, bearing = 0;
        DistanceAndBearing(a.lat, a.lon, b.lat, b.lon, distance, bearing);
        return QString::number(distance, 'f', 1);
    };
    EXPECT_EQ(lines[2], "Speed : 5 Kn.   Range = " + range(start, mid) + "  Bearing = 045°T  Starboard Tack");
    EXPECT_EQ(lines[6], "Speed : 5 Kn.   Range = " + range(mid, end) + "  Bearing = 135°T  Port Tack");
    // The closing line of a leg is an empty text in the tack list, where the leg list has a single
    // blank.
    EXPECT_EQ(lines[3], QString());
}

TEST_F(CalcRouteTest, LeewayInTheSettingsShowsTheTacksAtOnce)
{
    // The leeway and wind settings have to be in place before the window opens, because the tacks
    // are expected without any click.
    Config.LeewayOn = 1;
    Config.LeewayAngle = 5;
    WindSettings.TrueWindDirectionText = "270";
    FrmCalcRoute& w = open(kTwoPoints);
    EXPECT_TRUE(w.chkLeeway->isChecked());
    EXPECT_EQ(w.txtLeeway->text(), QString("5"));
    EXPECT_TRUE(listLines()[2].endsWith("Tack")) << listLines()[2].toStdString();
}

TEST_F(CalcRouteTest, CopyOfOneLegIsEightLines)
{
    FrmCalcRoute& w = open(kTwoPoints);
    w.rtedeptime->setText("07:05");
    QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
    ASSERT_TRUE(clipboard.endsWith("\r\n"));
    // The final line break is cut off before the split, which would otherwise yield a ninth, empty
    // entry. What remains is four heading lines followed by the leg's four lines as the list shows
    // them.
    const QStringList lines = clipboard.chopped(2).split("\r\n");
    ASSERT_EQ(lines.size(), 8) << clipboard.toStdString();
    EXPECT_EQ(lines[0], QString("Route Plan "));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QString("Departure Time 07:05 on 30  May 2026"));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines.mid(4), listLines());
    EXPECT_EQ(lines[7], QString(" ")); // the leg's fourth line, one blank
    EXPECT_EQ(w.List1->currentRow(), 3);
}

TEST_F(CalcRouteTest, UseGpsForStartNeedsAFix)
{
    // Reception is switched on before the window opens and without a fix, which are two separate
    // states: the readout, button and timer appear, but there is no position to copy.
    gps.on = true;
    FrmCalcRoute& w = open(kTwoPoints);
    EXPECT_FALSE(w.cmdUseGPS->isHidden());
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.lblGPSPos->text(), QString("No fix"));   // no fix, no position shown as one
    EXPECT_EQ(w.lblSOG->text(), QString("SOG = Not available"));
    int routeChanges = 0;
    route.setChangeListener([&](RouteChange) { ++routeChanges; });
    QTest::mouseClick(w.cmdUseGPS, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList({"No valid GPS position - the route start is unchanged."}));
    EXPECT_FLOAT_EQ(route.point(1).Lat, 51.1f);
    EXPECT_EQ(routeChanges, 0);

    gps.fix = true;
    gps.lat = 51.0f;
    gps.lon = 1.3f;
    gps.speed = 6.2f;
    gps.changed(); // as the instruments tell the windows of a new fix
    w.chkUseSOG->setChecked(true);
    QTest::mouseClick(w.cmdUseGPS, Qt::LeftButton);
    EXPECT_FLOAT_EQ(route.point(1).Lat, 51.0f);
    EXPECT_FLOAT_EQ(route.point(1).Lon, 1.3f);
    // Element 0 stands before the route's first point and holds that point's position as its next
    // one, so it has to move along with point 1.
    EXPECT_FLOAT_EQ(route.CurrentRoute[0].NextLat, 51.0f);
    EXPECT_FLOAT_EQ(route.point(2).BoatSpeed, 6.2f);
    EXPECT_EQ(routeChanges, 1);   // one change: the main window shows the new length
    EXPECT_EQ(w.lblSOG->text(), QString("SOG = 6.2 kt."));
    w.Timer1->stop();
}

TEST_F(CalcRouteTest, DepartureTimesThatAreRefused)
{
    FrmCalcRoute& w = open(kTwoPoints);
    // The two kinds of refusal differ. "9:5" and "1235" do not have the form of a time and get the
    // message with the sample, silently; "24:00" and "12:60" have the form but are out of range,
    // and get the shorter message with a beep.
    struct Case {
        const char* text;
        const char* message;
        int beeps;
    } cases[] = {
        {"9:5", "Please enter a valid time i.e. 12:35", 0},
        {"1235", "Please enter a valid time i.e. 12:35", 0},
        {"24:00", "Please enter a valid time", 1},
        {"12:60", "Please enter a valid time", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        typeDeparture(c.text);
        messages.clear();
        beeps = 0;
        calculate();
        EXPECT_EQ(messages, QStringList({c.message}));
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_FALSE(resultsShown);
        // A refused departure must leave the program's working time alone; it moves to the typed
        // time when a calculation goes through.
        EXPECT_FLOAT_EQ(ProgramHours, 10.0f);
        EXPECT_EQ(passage.ResultLines.size(), 1u);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.lblProgress->isHidden());   // the progress stays up after a refusal
        // ... whole, beside its bar, and over none of the buttons, which are all back.
        EXPECT_GE(w.lblProgress->width(), w.lblProgress->sizeHint().width());
        EXPECT_GT(w.ProgressBar1->width(), w.lblProgress->width());
        EXPECT_FALSE(w.ProgressBar1->geometry().intersects(w.lblProgress->geometry()));
        for (QWidget* button : {static_cast<QWidget*>(w.cmdCopy), static_cast<QWidget*>(w.cmdrtecancel),
                                static_cast<QWidget*>(w.Cmdrteok)}) {
            EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
            EXPECT_FALSE(w.lblProgress->geometry().intersects(button->geometry())) << button->objectName().toStdString();
            EXPECT_FALSE(w.ProgressBar1->geometry().intersects(button->geometry())) << button->objectName().toStdString();
            EXPECT_TRUE(w.rect().contains(button->geometry())) << button->objectName().toStdString();
        }
    }
}

TEST_F(CalcRouteTest, LowBoatSpeedsStopOrAsk)
{
    // The limits are tried from both sides. A speed of exactly 0.5 is already refused despite the
    // word "below" in the message, and 0.8 brings a question, where No stops the calculation and
    // Yes lets it run. The first point's speed decides, since it starts the only leg.
    struct Case {
        float speed;
        bool answer;
        const char* message;    // a refusal
        const char* question;
        bool runs;
    } cases[] = {
        {0.5f, true, "Boat speed below 0.5kn between waypoints 1 and 2", nullptr, false},
        {0.8f, false, nullptr, "Boat speed very low between waypoints 1 and 2", false},
        {0.8f, true, nullptr, "Boat speed very low between waypoints 1 and 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        open({{"A", 51.1f, 1.35f, c.speed}, {"B", 51.12f, 1.37f, 5}});
        answer = c.answer;
        messages.clear();
        questions.clear();
        typeDeparture("12:35");
        calculate();
        if (c.message) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
        }
        if (c.question) {
            ASSERT_EQ(questions.size(), 1);
            EXPECT_TRUE(questions[0].startsWith(c.question)) << questions[0].toStdString();
        }
        EXPECT_EQ(resultsShown, c.runs);
        // A run that went through sets the working time to 12:35, which is 12 + 35/60 = 12.583
        // hours. It is a global, so it is set back to 10.0 for the next case.
        EXPECT_FLOAT_EQ(ProgramHours, c.runs ? 12.0f + 35.0f / 60.0f : 10.0f);
        ProgramHours = 10.0f;
    }
}

TEST_F(CalcRouteTest, CalculateMakesTheDepartureTheWorkingTimeAndShowsTheResults)
{
    FrmCalcRoute& w = open(kTwoPoints);
    typeDeparture("12:35");
    // Calls recorded while the window opened are dropped, so the order checked below is that of
    // the calculation alone.
    main.calls.clear();
    calculate();
    ASSERT_TRUE(resultsShown) << messages.join("|").toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_FLOAT_EQ(ProgramHours, 12.0f + 35.0f / 60.0f);
    EXPECT_TRUE(w.calculated());
    EXPECT_FALSE(w.isVisible());
    // The results window showed the result lines as the store holds them.
    ASSERT_GE(resultLines.size(), 14);
    EXPECT_EQ(resultLines[0], QString("RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE"));
    EXPECT_EQ(resultLines[2], QString("Route calculation for 30 May 2026"));
    EXPECT_TRUE(resultLines[3].startsWith("Departing 12:35, Passage time = ")) << resultLines[3].toStdString();
    EXPECT_TRUE(resultLines[8].startsWith("Steer ")) << resultLines[8].toStdString();
    EXPECT_EQ(passage.ResultsKind, ResultsRouteCourse);
    // The main window: results menu on, the route list with the summary first, its text the
    // calculation's heading, the clock off from the legs until the results closed.
    EXPECT_TRUE(main.resultsMenuEnabled);
    ASSERT_FALSE(main.routeList.isEmpty());
    EXPECT_TRUE(main.routeList[0].startsWith("Departing 12:35")) << main.routeList[0].toStdString();
    EXPECT_EQ(main.routeListText, QString("Route calculation for 30 May 2026"));
    EXPECT_EQ(main.caption, passage.RouteCaptionText);
    EXPECT_TRUE(main.caption.startsWith("Route distance = "));
    // indexOf gives -1 for a call that was not made. With `off` known to be 0 or more, the two
    // comparisons also prove that the other calls took place, as -1 could not be greater.
    const int off = int(main.calls.indexOf("ClockOff"));
    const int closed = int(main.calls.indexOf("AnimateMenusEnable"));
    const int on = int(main.calls.indexOf("ClockOn"));
    ASSERT_GE(off, 0);
    EXPECT_LT(off, closed);
    EXPECT_LT(closed, on);
    EXPECT_TRUE(main.clockEnabled);
    EXPECT_TRUE(main.calls.contains("DividersOff"));
    EXPECT_EQ(main.calls.last(), QString("RedrawChart"));
}

TEST_F(CalcRouteTest, ALegTheBoatCannotMakeIsReportedAndTheWarningHeadsTheResults)
{
    // The boat heads due south at 3 knots against a stream of 8 setting north, so it would be
    // carried back at 5 knots and can never reach its point.
    streams.rate = 8;        // the stream runs faster than the boat sails
    streams.direction = 0;
    open({{"A", 51.0f, 1.5f, 3}, {"B", 50.9f, 1.5f, 3}});
    typeDeparture("08:00");
    calculate();
    ASSERT_TRUE(resultsShown);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Unable to achieve leg 1 destination.")) << messages[0].toStdString();
    EXPECT_EQ(titles[0], ApplicationTitle());
    // The warning comes second, after the line that calls the results approximate. The message to
    // the user does not stop the calculation, and the results window still opens.
    EXPECT_TRUE(resultLines[1].startsWith("* WARNING * Unable to achieve destination waypoint"));
}

TEST_F(CalcRouteTest, LeewayTickedWithoutAValueWarnsAndGoesOn)
{
    Config.LeewayOn = 1;
    Config.LeewayAngle = 5;
    FrmCalcRoute& w = open(kTwoPoints);
    // Leeway stays ticked while its value, filled from the settings, is taken away. This is a
    // warning and not a refusal: the calculation goes on to its results.
    w.txtLeeway->clear();
    typeDeparture("09:05");
    calculate();
    EXPECT_EQ(messages, QStringList({"You have selected to use leeway but there is no value entered"}));
    EXPECT_TRUE(resultsShown);
}

} // namespace

// Every text whole with the longest a sailor meets: a route of four figures' length with its
// eleventh leg open, a fix in the south-west, a speed of two figures; in the tests' font and in
// one a tenth wider.
TEST_F(CalcRouteTest, TextsStayWholeWithLongReadoutsAndAWiderFont)
{
    std::vector<RoutePoint> points = {{"Start", 50.0f, -4.0f, 5}};
    // Each point is laid off from the one before, giving eleven legs of 97.3 miles, about 1070 in
    // all. That is why the route length below is expected to start with "10" and has four figures
    // before the decimal point.
    for (int i = 1; i <= 11; ++i)
        points.push_back(pointFrom("Next", points.back().lat, points.back().lon, 100.0f, 97.3f, 5));
    gps.on = true;
    gps.fix = true;
    gps.lat = -51.123f;
    gps.lon = -1.3456f;
    gps.speed = 12.5f;
    for (double widen : {1.0, 1.1}) {
        SCOPED_TRACE(widen);
        // The earlier window is closed before the route is filled again, so it is not left showing
        // a route that changes under it. The font is set before the new window is shown, so its
        // first layout already uses the wider letters.
        window.reset();
        setRoute(route, points);
        window = std::make_unique<FrmCalcRoute>(CalcRouteContext{route, passage, streams, main, &gps, nullptr});
        QFont font = window->font();
        font.setPointSizeF(font.pointSizeF() * widen);
        window->setFont(font);
        window->show();
        // The sizes compared further down mean something once the window is really on the screen
        // and laid out, so the test stops here if it does not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Ten legs of four rows go before leg 11, so its rows are 40 to 43.
        clickLine(41);   // leg 11's speed line
        QCoreApplication::sendPostedEvents();   // laid out for the new texts, as a person sees it
        EXPECT_EQ(window->lbllegno->text(), QString("Leg No. 11"));
        EXPECT_TRUE(window->lblroutedist->text().startsWith("Route = 10")) << window->lblroutedist->text().toStdString();
        EXPECT_EQ(window->lblGPSPos->text(), FormatLatitude(gps.lat) + ", " + FormatLongitude(gps.lon));
        const QStringList clipped = clippedControls(window.get());
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
        window->Timer1->stop();
    }
}
