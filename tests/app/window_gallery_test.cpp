// Every window of the program as a person sees it: opened the way the program opens it (its
// menu item, the button of the window that owns it), at the size it opens at, on the sample
// data, and then brought to the states a person reaches in it (a waypoint chosen, a diagram
// clicked, a refused entry, a live fix, nothing to predict). In each, every control lies inside
// its window; every label, button, check box, group title, column header, text box, spin box,
// combo box and list line shows its text whole; every toolbar shows all its buttons; no two
// controls lie over each other; and the text a window paints stays inside its picture, clear
// of other text (test::galleryFaults); and Return presses the window's main action or nothing,
// never a cancel, exit, search, test, print, file or colour button (test::returnKeyFault), and
// a window opens with the focus on an entry box or its main action (test::openingFocusFault). The
// button Return presses in each window and state is written to the output ("[ Return   ]").
// With CORVANE_GALLERY_DIR set, each window's picture is written there as <class name>.png and
// each state's as <class name>-<state>.png (the main window with the sample route's passage
// computed as FrmChart-passage.png).
#include "app/sample_program_fixture.h"
#include "ais/windows/frm_ais_details.h"
#include "app/dialogs/frm_pdf_reader.h"
#include "foundation/config.h"
#include "chart/chart_files.h"
#include "routes/route_files.h"
#include "tides/port_file.h"
#include "waypoints/sample_waypoint_file.h"
#include "app/windows/frm_disclaimer.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_gps_upload.h"
#include "instruments/windows/frm_manual_pos.h"
#include "instruments/windows/frm_track_select.h"
#include "passage/windows/frm_calc_route.h"
#include "polars/windows/frm_edit_plot.h"
#include "polars/windows/frm_polar_plot.h"
#include "polars/windows/polar_picture.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_info.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "passage/windows/frm_route_optimise_results.h"
#include "passage/windows/frm_set_leg.h"
#include "platform/gui/name_label.h"
#include "platform/gui/text_boxes.h"
#include "routes/windows/frm_delete_route.h"
#include "routes/windows/frm_route_edit.h"
#include "routes/windows/frm_route_load.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_dia_rate.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "support/message_catcher.h"
#include "support/printed_pages.h"
#include "support/window_gallery.h"
#include "tidewindow/windows/frm_sunrise.h"
#include "instruments/windows/frm_gps_detail.h"
#include "instruments/windows/frm_track_delete.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/tide_graph.h"
#include "waypoints/imported_route.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_delete_way.h"
#include "waypoints/windows/frm_waypoint_files.h"
#include "waypoints/windows/frm_single_way_point.h"
#include "waypoints/windows/frm_txt_file_import.h"
#include "weather/windows/frm_view_wind.h"
#include "pty_pair.h"
#include "menu_items.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QSerialPort>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace corvane;

namespace {

class GalleryFixture;

// The smallest screen the program is made for (a 1366x768 laptop's): on it and on every larger
// one, each window and each state of it lies whole on the screen.
const QSize kSmallestScreen(1366, 768);

// The names the gallery's windows show and the lines its states click: the sample data's, or
// names as long as a person gives them (74 characters: a file, a waypoint's name and
// description, a route; a chart's title and a port's name as long as their records hold).
// Names that arrive from a link are as long as the link carries them: the destination a
// chartplotter names in its RMB sentence, every AIS target's name, call sign and destination at
// the 20 and 7 characters of its static report (the sample data's own names where empty).
struct GalleryNames {
    QString waypointFile = QStringLiteral("Sample.gpx");
    QString routeFile = QStringLiteral("Sample Route.gpx");
    QString waypoint = QStringLiteral("Anvil Point"); // the start of a waypoint's line in its file
    QString gpsWaypoint = QStringLiteral("004");      // the destination the GPS set steers for
    QString aisName, aisCallSign, aisDestination;     // every AIS target's, when given
};

const QString kLongWaypointFile = QStringLiteral("Channel Islands passage 2026 v2 waypoints from Anvil Point to Guernsey.gpx");
const QString kLongRouteFile = QStringLiteral("Channel Islands passage 2026 v2 route Dover to St Peter Pt by Alderney.gpx");
const QString kLongWaypoint = QStringLiteral("Anvil Point Harbour Entrance Fairway Buoy off the Western Breakwater Heads");
const QString kLongDescription = QStringLiteral("Red and white vertical stripes, spherical topmark, Iso 10s, racon Morse M.");
// A port's name as long as its record holds (31 characters), in capitals as many ports files
// write them.
const QString kLongPortName = QStringLiteral("DOVER WESTERN DOCKS MARINA WALL");
const QString kLongTrackFile = QStringLiteral("Channel Islands passage 2026 v2 track Dover to St Peter Port by Alderney.nmea");
const QString kLongGpsWaypoint = QStringLiteral("WAYPOINT_NAME_FROM_A_CHARTPLOTTER_THAT_IS_VERY_LONG_123");
// File names with a word wider than any line a box gives it (one named by its makers' program in
// capitals without blanks), 235 and 173 characters long.
const QString kUnbrokenRouteFile = QString(210, QLatin1Char('A')) + QStringLiteral(" very long route name.gpx");
const QString kUnbrokenWaypointFile = QString(150, QLatin1Char('W')) + QStringLiteral(" long waypoint file.gpx");
const QString kLongShipName = QStringLiteral("MAMMOTH WAYWARD WWMW");
const QString kLongCallSign = QStringLiteral("MWWM7WW");
const QString kLongShipDestination = QStringLiteral("WILHELMSHAVEN MW>WMW");

// A sentence as a set sends it: its mark ('$' or '!'), the body and the checksum, CR LF.
QByteArray nmeaSentence(char mark, const QByteArray& body)
{
    char sum = 0;
    for (const char c : body)
        sum = char(sum ^ c);
    return mark + body + "*" + QByteArray::number(uchar(sum), 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// The MMSI of a one-sentence AIS report (its payload's bits 8 to 37); 0 when it has none.
int aisMmsi(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(',');
    if (fields.size() < 6 || fields[5].size() < 7)
        return 0;
    quint64 bits = 0;
    for (int i = 0; i < 7; ++i) {
        int v = uchar(fields[5][i]) - 48;
        if (v > 40)
            v -= 8;
        bits = (bits << 6) | quint64(v & 63);
    }
    return int((bits >> 4) & 0x3FFFFFFF); // 42 bits read: type 6, repeat 2, MMSI 30, 4 more
}

// A vessel's static and voyage report (message 5) with the texts given, in its two sentences.
QByteArray aisStaticReport(int mmsi, const QString& callSign, const QString& name, const QString& destination)
{
    std::vector<bool> bits;
    const auto put = [&bits](quint64 value, int width) {
        for (int b = width - 1; b >= 0; --b)
            bits.push_back((value >> b) & 1);
    };
    const auto text = [&put](const QString& t, int chars) {
        for (int i = 0; i < chars; ++i) {
            const int c = i < t.size() ? t[i].toLatin1() : '@';
            put(quint64(c >= 64 ? c - 64 : c), 6);
        }
    };
    put(5, 6), put(0, 2), put(quint64(mmsi), 30), put(0, 2), put(0, 30);
    text(callSign, 7), text(name, 20);
    put(70, 8), put(100, 9), put(20, 9), put(10, 6), put(10, 6), put(1, 4);
    put(6, 4), put(20, 5), put(12, 5), put(0, 6), put(80, 8);
    text(destination, 20);
    put(0, 1), put(0, 1);
    const int fill = int((6 - bits.size() % 6) % 6);
    put(0, fill);
    QByteArray payload;
    for (size_t i = 0; i < bits.size(); i += 6) {
        int v = 0;
        for (size_t b = 0; b < 6; ++b)
            v = (v << 1) | int(bits[i + b]);
        payload += char(v < 40 ? v + 48 : v + 56);
    }
    return nmeaSentence('!', "AIVDM,2,1,7,A," + payload.left(60) + ",0") +
           nmeaSentence('!', "AIVDM,2,2,7,A," + payload.mid(60) + "," + QByteArray::number(fill));
}

using Opener = std::function<void(GalleryFixture&)>;

struct GalleryCase {
    const char* window;   // class name, and the picture's name
    Opener open;
};

class GalleryFixture : public test::SampleProgramTest {
public:
    // The table's openers reach the program as the tests do.
    using SampleProgramTest::answer;
    using SampleProgramTest::folders;
    using SampleProgramTest::loadSampleRoute;
    using SampleProgramTest::messages;
    using SampleProgramTest::nextFile;
    using SampleProgramTest::parts;
    using SampleProgramTest::questions;
    using SampleProgramTest::window;
    using SampleProgramTest::withModals;

    GalleryNames names;
    bool longNames = false; // the program starts on the long names' copy of the sample data
    QString longChartName;  // the sample chart's title in the long names' copy

    // The long names' copy: the current waypoint file named at 74 characters, holding Anvil
    // Point under a name and description of 74; the route file of 74 characters, its first
    // point's name of 74; the sample chart's title and the home port's name as long as their
    // records hold.
    void beforeProgramStarts() override
    {
        if (!longNames)
            return;
        names = {kLongWaypointFile, kLongRouteFile, kLongWaypoint.left(19), // a list line shows up to 20 characters of a name
                 kLongGpsWaypoint, kLongShipName, kLongCallSign, kLongShipDestination};
        sampleRouteFile = kLongRouteFile;
        const QString documents = folders->documents();
        ConfigRecord config = defaultConfig(folders->app(), documents);
        config.WaypointFileName = kLongWaypointFile;
        QDir().mkpath(folders->appData() + QStringLiteral("/CorvaneVexa"));
        ASSERT_TRUE(writeConfigFile(folders->appData() + QStringLiteral("/CorvaneVexa/VexaConfigv800.cfg"), config));
        QByteArray points = sampleWaypointText();
        ASSERT_TRUE(points.contains("<name>Anvil Point</name>"));
        points.replace("<name>Anvil Point</name>", "<name>" + kLongWaypoint.toLatin1() + "</name>");
        const int at = points.indexOf(kLongWaypoint.toLatin1());
        const int desc = points.indexOf("<desc>", at), descEnd = points.indexOf("</desc>", at);
        ASSERT_GT(desc, 0);
        points.replace(desc + 6, descEnd - desc - 6, kLongDescription.toLatin1());
        QDir().mkpath(waypointsFolderIn(documents));
        ASSERT_TRUE(test::writeFile(waypointsFolderIn(documents) + QLatin1Char('/') + kLongWaypointFile, points));
        QByteArray route = test::readFile(folders->app() + QStringLiteral("/Routes/Sample Route.gpx"));
        ASSERT_TRUE(route.contains("<name>Dover East Entrance</name>"));
        route.replace("<name>Dover East Entrance</name>", "<name>" + (QStringLiteral("Dover East Entrance ") + kLongWaypoint).left(74).toLatin1() + "</name>");
        QDir().mkpath(routesFolderIn(documents));
        ASSERT_TRUE(test::writeFile(routesFolderIn(documents) + QLatin1Char('/') + kLongRouteFile, route));
        const QString portfolio = portfolioPath(folders->app(), QStringLiteral("Sample Chart"));
        std::optional<std::vector<PortfolioChart>> charts = readPortfolioRecords(portfolio);
        ASSERT_TRUE(charts && !charts->empty());
        for (PortfolioChart& chart : *charts)
            chart.chartName = (chart.chartName.trimmed() + QStringLiteral(" with the approaches to Dover and Folkestone harbours"))
                                  .left(64);
        longChartName = charts->front().chartName.trimmed();
        ASSERT_TRUE(writePortfolioFile(portfolio, *charts));
        const QString ports = folders->app() + QStringLiteral("/TS/UK.hc");
        std::vector<PortRecord> records = readPortFile(ports);
        ASSERT_GT(records.size(), size_t(76));
        for (PortRecord& r : records)
            if (r.PortName.trimmed() == QLatin1String("Dover"))
                r.PortName = kLongPortName;
        ASSERT_TRUE(writePortFile(ports, records));
        addLongTrack();
    }

    // The tracks folder's copy of a short log under a long name (the sample passage's log keeps its
    // own).
    void addLongTrack()
    {
        const QString tracks = folders->documents() + QStringLiteral("/CorvaneVexa/Tracks");
        QDir().mkpath(tracks);
        ASSERT_TRUE(test::writeFile(tracks + QLatin1Char('/') + kLongTrackFile,
                                    nmeaSentence('$', "GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,")));
    }

    // Looks at a window on show: what it clips, and its picture.
    void look(QWidget* w, const QString& pictureName = QString())
    {
        // A loaded machine (a sanitizer build, parallel tests) can take seconds to show it. A
        // window that asks for its file the moment it shows (Select Waypoint File) may be
        // looked at before the platform calls it exposed: its layout and picture are made by
        // the grab all the same, so the check goes on.
        static_cast<void>(QTest::qWaitForWindowExposed(w, 5000));
        // The layouts settle as they do before a person sees the window (lines added to a list
        // after it was shown ask for room only through a posted request).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString name = pictureName.isEmpty() ? test::windowClassName(w) : pictureName;
        seen[name] = test::galleryFaults(w);
        // The whole window lies on a screen the program is made for (on a smaller screen, it
        // would lie whole on a 1366x768 one).
        const QString outside = test::outsideScreen(w, kSmallestScreen);
        if (!outside.isEmpty())
            seen[name] << outside;
        offScreen[name] = outside;
        sizes[name] = w->size();
        // Which button Return presses from where the focus is: the main action, never a side one.
        returns[name] = test::returnKeyButton(w);
        if (const QString fault = test::returnKeyFault(w); !fault.isEmpty())
            seen[name] << fault;
        if (pictureName.isEmpty()) // as it opens: the focus on an entry box, never a side button
            if (const QString fault = test::openingFocusFault(w); !fault.isEmpty())
                seen[name] << fault;
        // Every multi-line box is the program's own, which takes a paste of nothing as nothing
        // (platform/gui/text_boxes.h); a bare Qt one ends the program on such a paste.
        for (QAbstractScrollArea* box : w->findChildren<QAbstractScrollArea*>())
            if ((qobject_cast<QPlainTextEdit*>(box) || qobject_cast<QTextEdit*>(box)) && !qobject_cast<PlainTextBox*>(box))
                seen[name] << QStringLiteral("the multi-line box %1 (%2) is no PlainTextBox")
                                  .arg(box->objectName(), QString::fromLatin1(box->metaObject()->className()));
        test::saveGalleryPicture(w, name);
        lookAtSmallest(w, name);
    }

    // The window dragged to the smallest size it allows (<name>-minimum): every control still
    // shows its text whole; then back to the size it had.
    void lookAtSmallest(QWidget* w, const QString& name)
    {
        const QSize shown = w->size();
        const QSize smallest = test::smallestWindowSize(w);
        if (smallest == shown)
            return; // a window of one size, or one already at its smallest
        w->resize(smallest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString at = name + QStringLiteral("-minimum");
        seen[at] = test::galleryFaults(w);
        sizes[at] = w->size();
        if (const QString outside = test::outsideScreen(w, kSmallestScreen); !outside.isEmpty())
            offScreen[at] = outside;
        test::saveGalleryPicture(w, at);
        w->resize(shown);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    using SampleProgramTest::shut;

    // Clicks the button or triggers the menu item `control` of window `w`.
    static void press(QWidget* w, const QString& control)
    {
        if (auto* b = w->findChild<QAbstractButton*>(control)) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
        QAction* a = w->findChild<QAction*>(control);
        ASSERT_NE(a, nullptr) << control.toStdString() << " in " << test::windowClassName(w).toStdString();
        a->trigger();
    }

    // Runs `run`; the window of class `target` it opens is looked at and shut. Any other
    // window opened on the way goes to `onTheWay` (by default shut at once).
    // `then`, when given, brings the target to the states a person reaches in it (after the
    // click or entry that fills it) and looks at each before the window is shut.
    using Then = std::function<void(QWidget*)>;

    void openBy(const std::function<void()>& run, const QString& target,
                const std::function<void(QWidget*)>& onTheWay = {}, const Then& then = {})
    {
        if (IsSkipped() || HasFatalFailure())
            return; // what it needed first was not there
        bool found = false;
        withModals(run, [&](QWidget* w) {
            if (test::windowClassName(w) == target) {
                found = true;
                look(w);
                if (then)
                    then(w);
                shut(w);
            } else if (onTheWay) {
                onTheWay(w);
            } else {
                shut(w);
            }
        });
        if (found)
            return;
        // A window that is not modal stays open after its command.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && test::windowClassName(w) == target) {
                look(w);
                if (then)
                    withModals([&] { then(w); }, [](QWidget* m) { shut(m); });
                shut(w);
                return;
            }
    }

    void openByItem(const char* item, const QString& target, const std::function<void(QWidget*)>& onTheWay = {},
                    const Then& then = {})
    {
        openBy([&] {
            test::runItemPastGreyedMenu(*window, QString::fromLatin1(item),
                                        "the gallery opens every window, those offered only while a link runs too");
        }, target, onTheWay, then);
    }

    // Opens the window of class `target` by main-menu item `item` and looks at it in state
    // `state` (what the test set up before makes it so).
    // `then`, when given, brings it on to further states before it is shut.
    void openInState(const char* item, const QString& target, const char* state, const Then& then = {})
    {
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString name = target + QLatin1Char('-') + QLatin1String(state);
        withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(item)); }, [&](QWidget* w) {
            if (test::windowClassName(w) == target) {
                lookIn(w, state);
                if (then)
                    then(w);
            }
            shut(w);
        });
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!seen.contains(name) && w->isVisible() && test::windowClassName(w) == target) {
                lookIn(w, state);
                if (then)
                    withModals([&] { then(w); }, [](QWidget* m) { shut(m); });
                shut(w);
            }
        EXPECT_TRUE(seen.contains(name)) << name.toStdString() << " did not open";
    }

    // Looks at window `w` in its state `state`: its picture is <class>-<state>.png.
    void lookIn(QWidget* w, const QString& state)
    {
        QCoreApplication::processEvents(); // the layout the click started settles, as on screen
        look(w, test::windowClassName(w) + QLatin1Char('-') + state);
    }

    // Looks at window `w` in its state `state` at the size it opened at (and, as every look, at
    // the smallest a person can drag it to: <class>-<state>-minimum). A window that has to grow past its
    // opening size to hold a state its menus reach opened too small: that is a fault too.
    void lookAtOpeningAndMinimum(QWidget* w, const QString& state)
    {
        const QString opened = test::windowClassName(w);
        ASSERT_TRUE(sizes.contains(opened)) << "look at the window as it opens first";
        const QSize opening = sizes.value(opened);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        w->resize(opening);
        lookIn(w, state);
        if (w->size() != opening)
            seen[opened + QLatin1Char('-') + state]
                << QStringLiteral("the window needs %1x%2 here; it opens at %3x%4")
                       .arg(w->width())
                       .arg(w->height())
                       .arg(opening.width())
                       .arg(opening.height());
    }

    // Clicks the first line beginning `start` of any list in `w`.
    static void clickListLine(QWidget* w, const QString& start, bool twice = false)
    {
        for (QListWidget* list : w->findChildren<QListWidget*>()) {
            if (!list->isVisible())
                continue;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text().startsWith(start)) {
                    list->scrollToItem(list->item(i));
                    const QPoint at = list->visualItemRect(list->item(i)).center();
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                    if (twice)
                        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                    return;
                }
        }
        ADD_FAILURE() << "no line \"" << start.toStdString() << "\" in " << test::windowClassName(w).toStdString();
    }

    // The states of a waypoint window: the current file clicked in its list of files ("file"),
    // then a waypoint of it in its list of points ("waypoint").
    Then fileAndWaypoint()
    {
        return [this](QWidget* w) {
            clickListLine(w, names.waypointFile);
            lookIn(w, QStringLiteral("file"));
            clickListLine(w, names.waypoint);
            lookIn(w, QStringLiteral("waypoint"));
        };
    }

    // A left click on a polar diagram at `angle` degrees off the wind, `speed` knots out.
    static void clickDiagram(PolarPicture* picture, double angle, double speed)
    {
        const double rad = angle * M_PI / 180.0;
        const QPointF unit(10 * speed * std::sin(rad), -10 * speed * std::cos(rad));
        const QPoint at = picture->toPixels(unit).toPoint();
        QTest::mouseClick(picture, Qt::LeftButton, {}, at);
        // The pointer resting there: the cursor readout follows it.
        restPointer(picture, at);
    }

    // The pointer moved to `at` on `w` and resting there.
    static void restPointer(QWidget* w, const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    // A window opened from `owner` (opened by main-menu item `item`) by its control `control`.
    void openFromWindow(const char* item, const QString& owner, const char* control, const QString& target,
                        const Then& then = {})
    {
        openByItem(
            item, target,
            [&](QWidget* w) {
                if (test::windowClassName(w) == owner)
                    press(w, QString::fromLatin1(control));
                shut(w);
            },
            then);
    }

    // A window shown on its own, for those the program makes without a command of their own.
    void showAlone(QWidget* w, const Then& then = {})
    {
        w->show();
        look(w);
        if (then)
            withModals([&] { then(w); }, [](QWidget* m) { shut(m); });
        shut(w);
        w->deleteLater();
    }

    // The sample route's passage worked out, as the fixture does; nothing where the gallery is
    // skipped.
    void calculatePassage()
    {
        if (IsSkipped())
            return;
        SampleProgramTest::calculatePassage();
    }

    // ---- instruments on board: each a device on a pseudo-terminal, linked as a sailor links it

    static bool waitFor(const std::function<bool()>& done, int ms = test::kEventDeadlineMs)
    {
        return test::waitForEvent(done, ms);
    }

    // The lines of the sample passage's log, as the program installs it, that begin with `mark`
    // ('$' from the GPS set, '!' from the AIS receiver), in the log's order, up to the moment
    // the gallery's instruments are switched on: two thirds of the way through the passage,
    // with the boat under way in mid-Channel.
    QList<QByteArray> sampleLines(char mark) const
    {
        QFile log(parts.instruments.tracksFolder() + QStringLiteral("/Sample Passage.nmea"));
        QList<QByteArray> lines;
        if (!log.open(QIODevice::ReadOnly))
            return lines;
        const QList<QByteArray> all = log.readAll().split('\n');
        for (qsizetype i = 0; i < all.size() * 2 / 3; ++i) {
            const QByteArray line = all[i].trimmed();
            if (line.startsWith(mark))
                lines.append(line);
        }
        return lines;
    }

    static QByteArray sentences(const QList<QByteArray>& lines)
    {
        QByteArray out;
        for (const QByteArray& line : lines)
            out += line + "\r\n";
        return out;
    }

    // A device at the program's serial port `port`, linked by the menu item `enable` (GPS >
    // Enable, AIS > Enable) with its port window answered as by a sailor who wants the
    // instrument without recording a log. Returns the device's far end, where the test speaks as
    // the instrument; null when the pseudo-terminal could not be made.
    QSerialPort* linkDevice(int port, const QString& name, const char* enable)
    {
        if (!instruments::test::PtyPair::available()) {
            ADD_FAILURE() << "socat is needed";
            return nullptr;
        }
        devices.push_back(std::make_unique<instruments::test::PtyPair>(name));
        const instruments::test::PtyPair& device = *devices.back();
        if (!device.ready())
            return nullptr;
        parts.serial.setPortPath(port, device.link);
        instrumentEnds.push_back(std::make_unique<QSerialPort>(device.peer));
        QSerialPort* end = instrumentEnds.back().get();
        if (!end->open(QIODevice::ReadWrite))
            return nullptr;
        Config.CombinedGPSAISPort = 0;
        withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(enable)); }, [](QWidget* w) {
            if (auto* portWindow = qobject_cast<instruments::FrmGPSLog*>(w)) {
                portWindow->chkNmeaLogOn->setChecked(false);
                QTest::mouseClick(portWindow->cmdOk, Qt::LeftButton);
            } else {
                shut(w);
            }
        });
        return end;
    }

    // A GPS set on its own port, linked, its last seconds before the switch-on read: the
    // program has a live fix.
    void linkGps(bool toWaypoint = false)
    {
        Config.GPSPortIndex = 3;
        Config.GPSBaudCode = 4;
        QSerialPort* gps = linkDevice(3, QStringLiteral("gps"), "mnuGPSattach");
        ASSERT_NE(gps, nullptr);
        ASSERT_TRUE(window->GpsOn()) << messages.join(" | ").toStdString();
        gpsEnd = gps;
        const QList<QByteArray> fixes = sampleLines('$');
        gps->write(sentences(fixes.mid(std::max<qsizetype>(0, fixes.size() - 30))));
        ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == -1; }))
            << "no fix from the GPS set";
        if (toWaypoint)
            steerFor(names.gpsWaypoint);
    }

    // The linked GPS set steering for its waypoint `name`, 1.3 miles off, as its RMB sentence
    // names it, the last fixes after it.
    void steerFor(const QString& name)
    {
        ASSERT_NE(gpsEnd, nullptr) << "no GPS set linked";
        const QList<QByteArray> fixes = sampleLines('$');
        gpsEnd->write(nmeaSentence('$', "GPRMB,A,0.66,L,003," + name.toLatin1() + ",5106.50,N,00119.50,E,001.3,052.5,000.5,V") +
                      sentences(fixes.mid(fixes.size() - 5)));
        const QString shown = QStringLiteral("Waypt (") + name.left(6) + QLatin1Char(')');
        ASSERT_TRUE(waitFor([&] { return parts.instruments.GpsWaypointText.startsWith(shown); }))
            << "the GPS set's waypoint " << name.toStdString() << " not shown; the panel reads \""
            << parts.instruments.GpsWaypointText.toStdString() << "\"";
    }

    // An AIS receiver on its own port, linked, the targets of the sample passage heard: the
    // program's table holds them once the receiver's burst is read (the table stops growing).
    void linkAis()
    {
        Config.AISPortIndex = 5;
        Config.AISBaudCode = 7;
        QSerialPort* receiver = linkDevice(5, QStringLiteral("ais"), "mnuAISEnable");
        ASSERT_NE(receiver, nullptr);
        ASSERT_TRUE(window->AisOn()) << messages.join(" | ").toStdString();
        // The last few minutes of position reports before the switch-on, then every vessel's
        // static report (names: the two-part messages). A burst of the whole
        // passage would leave each target's track and predictions at its first report.
        const QList<QByteArray> heard = sampleLines('!');
        QList<QByteArray> statics, positions;
        for (const QByteArray& line : heard)
            (line.startsWith("!AIVDM,1,") ? positions : statics).append(line);
        receiver->write(sentences(positions.mid(std::max<qsizetype>(0, positions.size() - 120))) + sentences(statics));
        // Names as long as the static report holds: every vessel heard reports them after its own.
        if (!names.aisName.isEmpty()) {
            QList<int> mmsis;
            for (const QByteArray& line : positions)
                if (const int mmsi = aisMmsi(line); mmsi > 0 && !mmsis.contains(mmsi))
                    mmsis << mmsi;
            for (const int mmsi : mmsis)
                receiver->write(aisStaticReport(mmsi, names.aisCallSign, names.aisName, names.aisDestination));
        }
        ASSERT_TRUE(waitFor([&] { return parts.ais.table.count() > 0; })) << "no target heard";
        for (int heard = -1; heard != parts.ais.table.count();) {
            heard = parts.ais.table.count();
            QTest::qWait(400);
        }
        if (!names.aisName.isEmpty()) {
            ASSERT_TRUE(waitFor([&] { return parts.ais.table.AISTargets[1].VesselName.trimmed() == names.aisName; }))
                << "the first target is named \"" << parts.ais.table.AISTargets[1].VesselName.toStdString() << "\", not "
                << names.aisName.toStdString();
        }
    }

    QMap<QString, QStringList> seen;
    QMap<QString, QSize> sizes;
    QMap<QString, QString> offScreen; // where a window or state runs past the screen, by its name
    QMap<QString, QString> returns; // the button Return presses, by window and state
    QSerialPort* gpsEnd = nullptr; // the linked GPS set's far end, where the test speaks as the set
    std::vector<std::unique_ptr<instruments::test::PtyPair>> devices;
    std::vector<std::unique_ptr<QSerialPort>> instrumentEnds; // closed before their devices go
    // The text import's route goes nowhere: the window is only looked at.
    struct NoRoute : ImportedRouteTarget {
        void MakeImportedRouteCurrent(const std::vector<ImportedRoutePoint>&) override {}
    } importedRoute;
};

// The diamond of the sample area shown in the diamond editor, and its tide hour (from HW -6)
// given a long neap rate.
const int kDiamondWithLongRates = 2;
const int kSlotWithLongRate = 7;

// Windows made but never opened by the running program keep their place in the gallery: they
// are shown alone, built as their owners would build them.
const GalleryCase kGallery[] = {
    // ---- the frame
    {"FrmDisclaimer", [](GalleryFixture& t) { t.showAlone(new FrmDisclaimer); }},
    {"FrmChart",
     [](GalleryFixture& t) {
         t.window->show();
         t.look(t.window.get());
         // The chart's own room, which no name the status bar shows takes from it.
         t.sizes[QStringLiteral("FrmChart-chart")] = t.window->chartWidget()->size();
         // The toolbars hidden (View > Show/Hide Toolbar): the status bar alone holds the
         // window's width up.
         test::chooseMenuItem(*t.window, QStringLiteral("mnuToolBarVisible"));
         ASSERT_FALSE(t.window->toolbar(FrmChart::ToolbarId::Main)->isVisible());
         t.lookIn(t.window.get(), "notoolbars");
         test::chooseMenuItem(*t.window, QStringLiteral("mnuToolBarVisible"));
         ASSERT_TRUE(t.window->toolbar(FrmChart::ToolbarId::Main)->isVisible());
         // On board: a live fix from the GPS set, steering for a waypoint.
         t.linkGps(true);
         ASSERT_TRUE(GalleryFixture::waitFor([&] { return t.window->gpsLabel()->text().contains(QLatin1String("Waypt")); }))
             << t.window->gpsLabel()->text().toStdString();
         t.lookIn(t.window.get(), "gps");
     }},
    // ---- File
    {"FrmLoadChart", [](GalleryFixture& t) { t.openByItem("mnuSelectChartVisually", "FrmLoadChart"); }},
    // The file dialog opens over it at once; the window is seen while the dialog asks.
    {"FrmLoadWay",
     [](GalleryFixture& t) {
         waypointsDialogs().openOrNewFile = [&t](QWidget* parent, const QString&, const QString&) {
             t.look(parent->window());
             return QString();
         };
         t.openByItem("mnuwaychoose", "FrmLoadWay");
     }},
    {"FrmWaySave", [](GalleryFixture& t) { t.openByItem("mnuFileWayPoints", "FrmWaySave"); }},
    // The route file chosen: its points listed in the frame that names the file.
    {"FrmRouteLoad",
     [](GalleryFixture& t) {
         t.openByItem("mnuLoadExistRoute", "FrmRouteLoad", {}, [&t](QWidget* w) {
             auto* load = qobject_cast<FrmRouteLoad*>(w);
             ASSERT_NE(load, nullptr);
             t.nextFile = routesFolderIn(t.folders->documents()) + QLatin1Char('/') + t.names.routeFile;
             load->mnuLoadRoute->trigger();
             ASSERT_TRUE(load->PointsRead) << t.messages.join(" | ").toStdString();
             t.lookIn(w, "route");
         });
     }},
    {"FrmRouteSave",
     [](GalleryFixture& t) {
         t.loadSampleRoute();
         t.openByItem("mnuRouteSave", "FrmRouteSave");
     }},
    {"FrmTrackDelete", [](GalleryFixture& t) { t.openByItem("mnuFileDelTrack", "FrmTrackDelete"); }},
    // A file clicked: its points fill the list beside it.
    {"FrmDeleteWay",
     [](GalleryFixture& t) {
         t.openByItem("mnuFileWayDelete", "FrmDeleteWay", {}, [&t](QWidget* w) {
             GalleryFixture::clickListLine(w, t.names.waypointFile);
             t.lookIn(w, "file");
         });
     }},
    {"FrmDeleteRoute",
     [](GalleryFixture& t) {
         t.openByItem("mnuFileRouteDelete", "FrmDeleteRoute", {}, [&t](QWidget* w) {
             GalleryFixture::clickListLine(w, t.names.routeFile);
             t.lookIn(w, "file");
         });
     }},
    {"FrmCOGexport",
     [](GalleryFixture& t) {
         t.calculatePassage();
         t.openByItem("mnuFileCOGExport", "FrmCOGexport");
     }},
    {"FrmCOGToWayExport",
     [](GalleryFixture& t) {
         t.calculatePassage();
         t.openByItem("mnuSaveCOG", "FrmCOGToWayExport");
     }},
    {"FrmGoogleRouteExport", [](GalleryFixture& t) { t.openByItem("mnuRouteExportGoogle", "FrmGoogleRouteExport"); }},
    {"FrmGoogleTrackSelect", [](GalleryFixture& t) { t.openByItem("mnuGoogleTrackExport", "FrmGoogleTrackSelect"); }},
    {"FrmGoogleWayPtExport", [](GalleryFixture& t) { t.openByItem("mnuWayPtsToGoogle", "FrmGoogleWayPtExport"); }},
    {"FrmTrackSelect", [](GalleryFixture& t) { t.openByItem("mnuhistPlot", "FrmTrackSelect"); }},
    {"FrmHistTrack", [](GalleryFixture& t) { t.showAlone(new instruments::FrmHistTrack(t.parts.instruments, QString(), t.window.get())); }},
    // ---- Select
    {"FrmTimDat", [](GalleryFixture& t) { t.openByItem("mnudate", "FrmTimDat"); }},
    // ---- Route
    // A waypoint of the file chosen: its position and name fill the boxes.
    {"FrmRouteWayPoints",
     [](GalleryFixture& t) {
         t.openByItem("mnuRouteWaypoints", "FrmRouteWayPoints", {}, [&t](QWidget* w) {
             GalleryFixture::clickListLine(w, t.names.waypoint);
             t.lookIn(w, "waypoint");
         });
     }},
    {"FrmRouteEdit",
     [](GalleryFixture& t) {
         t.showAlone(new FrmRouteEdit(t.parts.routes, configWaypointFolder(Config), configWaypointFileName(Config),
                                      t.window.get()),
                     [&t](QWidget* w) {
                         // Added to the route with a double click, then chosen there to edit.
                         auto* editor = qobject_cast<FrmRouteEdit*>(w);
                         ASSERT_NE(editor, nullptr);
                         GalleryFixture::clickListLine(w, t.names.waypoint, true);
                         QListWidget* route = editor->lstRoutePoints;
                         ASSERT_GT(route->count(), 0);
                         QTest::mouseClick(route->viewport(), Qt::LeftButton, {},
                                           route->visualItemRect(route->item(route->count() - 1)).center());
                         t.lookIn(w, "waypoint");
                     });
     }},
    // A departure time the check refuses: the window stays, its progress row shown.
    {"FrmCalcRoute",
     [](GalleryFixture& t) {
         t.loadSampleRoute();
         t.openByItem("mnucalcrte", "FrmCalcRoute", {}, [&t](QWidget* w) {
             auto* calc = qobject_cast<FrmCalcRoute*>(w);
             ASSERT_NE(calc, nullptr);
             calc->rtedeptime->selectAll();
             QTest::keyClicks(calc->rtedeptime, QStringLiteral("27:15"));
             QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
             ASSERT_TRUE(calc->isVisible()) << "27:15 was taken as a departure";
             t.lookIn(w, "refused");
         });
     }},
    {"FrmResults",
     [](GalleryFixture& t) {
         t.calculatePassage();
         t.openByItem("mnuLastRouteResults", "FrmResults");
     }},
    {"FrmRouteHistory",
     [](GalleryFixture& t) {
         t.calculatePassage();
         t.openByItem("mnuRouteResultsReview", "FrmRouteHistory");
     }},
    {"FrmRouteOptDeparture",
     [](GalleryFixture& t) {
         t.loadSampleRoute();
         t.openByItem("mnuRouteOptimise", "FrmRouteOptDeparture");
     }},
    {"FrmOptResults",
     [](GalleryFixture& t) {
         t.loadSampleRoute();
         // The departures are sailed while the window stays open; it closes itself at the end
         // and the results window follows. Shut before then, it would cancel the run.
         t.openByItem("mnuRouteOptimise", "FrmOptResults", [](QWidget* w) {
             auto* departure = qobject_cast<FrmRouteOptDeparture*>(w);
             if (departure)
                 QTest::mouseClick(departure->cmdOptimise, Qt::LeftButton);
             if (!departure || !departure->running())
                 GalleryFixture::shut(w);
         });
     }},
    {"FrmRouteOptimiseResults",
     [](GalleryFixture& t) { t.showAlone(new FrmRouteOptimiseResults(t.window->routeCombo(), t.window.get())); }},
    {"FrmRouteInfo", [](GalleryFixture& t) { t.showAlone(new FrmRouteInfo(t.parts.programPassage, t.window.get())); }},
    {"FrmCalcCOG", [](GalleryFixture& t) { t.openByItem("mnuCalcCOG", "FrmCalcCOG"); }},
    {"FrmSetLeg",
     [](GalleryFixture& t) {
         const LegSetupContext context{t.parts.routes, t.parts.passage, t.parts.passageStreams, t.parts.programPassage,
                                       &t.parts.passageGps, &t.parts.programWind};
         t.showAlone(new FrmSetLeg(context, 0, t.window.get()));
     }},
    // Then with a GPS set linked: the window shows its GPS frame too (FrmCalcMOB-gps).
    {"FrmCalcMOB",
     [](GalleryFixture& t) {
         t.openByItem("mnuCalcMOB", "FrmCalcMOB");
         t.linkGps();
         t.openInState("mnuCalcMOB", "FrmCalcMOB", "gps");
     }},
    // ---- GPS, AIS, Position
    // The GPS menu's windows need a GPS set on its port: its items are off until the link runs.
    {"FrmGPSComment",
     [](GalleryFixture& t) {
         t.linkGps();
         t.openByItem("mnugpscomment", "FrmGPSComment");
     }},
    // A file clicked: its points listed under the names their sentences will carry to the set.
    {"FrmRouteFileUpload",
     [](GalleryFixture& t) {
         t.openByItem("mnurtegpsupload", "FrmRouteFileUpload", {}, [&t](QWidget* w) {
             GalleryFixture::clickListLine(w, t.names.routeFile);
             t.lookIn(w, "file");
         });
     }},
    {"FrmWayFileUpload",
     [](GalleryFixture& t) {
         t.openByItem("mnugpswaypointupload", "FrmWayFileUpload", {}, [&t](QWidget* w) {
             GalleryFixture::clickListLine(w, t.names.waypointFile);
             t.lookIn(w, "file");
         });
     }},
    {"FrmSingwayup",
     [](GalleryFixture& t) {
         t.showAlone(new instruments::FrmSingwayup(
             t.parts.serial, 1, QStringLiteral("Garmin"),
             [] { return instruments::FrmSingwayup::Destination{QStringLiteral("51.07.30N"), QStringLiteral("001.20.00E")}; },
             t.window.get()));
     }},
    // Not modal: it stays open beside the chart, showing the live fix.
    // Then with its NMEA details hidden: cut short, Close beside the check box.
    {"FrmGpsDetail",
     [](GalleryFixture& t) {
         t.linkGps();
         t.openByItem("mnugpsdisplay", "FrmGpsDetail", {}, [&t](QWidget* w) {
             auto* hide = w->findChild<QCheckBox*>();
             ASSERT_TRUE(hide);
             QTest::mouseClick(hide, Qt::LeftButton, {}, QPoint(8, hide->height() / 2));
             t.lookIn(w, QStringLiteral("hidenmea"));
         });
         // Then the set steering for its waypoint, named as the set sends it: the course details
         // shown; and the set naming 004 again while the window stays open.
         t.steerFor(t.names.gpsWaypoint);
         t.openInState("mnugpsdisplay", "FrmGpsDetail", "waypoint", [&t](QWidget* w) {
             t.steerFor(QStringLiteral("004"));
             t.lookIn(w, QStringLiteral("waypoint-004"));
         });
     }},
    // The GPS and AIS enable windows as they open and with their port under test (the live
    // text shown); then "Start Data Recording" while the GPS runs without a log.
    {"FrmGPSLog",
     [](GalleryFixture& t) {
         for (const auto& [item, state] : {std::pair{"mnuGPSattach", "gpsenable"}, std::pair{"mnuAISEnable", "aisenable"}})
             t.openByItem(item, "FrmGPSLog", {}, [&t, state = QString::fromLatin1(state)](QWidget* w) {
                 auto* log = qobject_cast<instruments::FrmGPSLog*>(w);
                 ASSERT_NE(log, nullptr);
                 t.lookIn(w, state);
                 QTest::mouseClick(log->cmdTest, Qt::LeftButton);
                 ASSERT_TRUE(log->txtNMEA->isVisible());
                 t.lookIn(w, state + QStringLiteral("-tested"));
             });
         for (const char* state : {"gpsenable", "gpsenable-tested", "aisenable", "aisenable-tested"})
             EXPECT_TRUE(t.seen.contains(QStringLiteral("FrmGPSLog-") + QLatin1String(state))) << state << " not seen";
         t.linkGps();
         t.openByItem("mnuLogGPS", "FrmGPSLog");
     }},
    {"FrmNMEAReplay", [](GalleryFixture& t) { t.openByItem("mnuGPSReplay", "FrmNMEAReplay"); }},
    // On board: the own fix from the GPS set, the targets from the AIS receiver.
    {"FrmAISSummary",
     [](GalleryFixture& t) {
         t.linkGps();
         t.linkAis();
         t.openByItem("mnuAISTargetList", "FrmAISSummary");
     }},
    // Then a target heard, with the own fix: its name, call sign and destination as it reports them.
    {"FrmAisDetails",
     [](GalleryFixture& t) {
         t.showAlone(new ais::FrmAisDetails(t.parts.ais, 0, false, t.window.get()));
         t.linkGps();
         t.linkAis();
         if (t.HasFatalFailure())
             return;
         auto* details = new ais::FrmAisDetails(t.parts.ais, 1, true, t.window.get());
         details->show();
         t.lookIn(details, "target");
         GalleryFixture::shut(details);
         details->deleteLater();
     }},
    {"FrmNewTrackName", [](GalleryFixture& t) { t.openByItem("mnuposmanual", "FrmNewTrackName"); }},
    // The track's name window first: its default name accepted with OK.
    {"FrmManualPos",
     [](GalleryFixture& t) {
         t.openByItem("mnuposmanual", "FrmManualPos", [](QWidget* w) {
             if (auto* names = qobject_cast<instruments::FrmNewTrackName*>(w))
                 QTest::mouseClick(names->cmdOk, Qt::LeftButton);
             else
                 GalleryFixture::shut(w);
         });
     }},
    // ---- Tide Heights: the tide window and the windows it opens
    {"FrmCorvaneTides",
     [](GalleryFixture& t) {
         // At its opening size and its minimum, on the day, with a month's tides listed beside
         // the graph, and with the constituents shown (and the month list again over them).
         // The constituents' readouts are filled by the pointer resting on the graph.
         // The day's cursor is frozen by a click on the graph, with the rate read out.
         t.openByItem("mnuTidesCalculate", "FrmCorvaneTides", {}, [&t](QWidget* w) {
             auto* tides = qobject_cast<FrmCorvaneTides*>(w);
             ASSERT_NE(tides, nullptr);
             QWidget* graph = tides->Picture1;
             const QPoint onGraph(graph->width() / 3, graph->height() / 2);
             t.lookAtOpeningAndMinimum(w, QStringLiteral("day"));
             GalleryFixture::restPointer(graph, onGraph);
             QTest::mouseClick(graph, Qt::LeftButton, {}, onGraph);
             t.lookAtOpeningAndMinimum(w, QStringLiteral("frozen"));
             QTest::mouseClick(graph, Qt::LeftButton, {}, onGraph);
             GalleryFixture::press(w, QStringLiteral("mnumonth"));
             t.lookAtOpeningAndMinimum(w, QStringLiteral("monthlist"));
             GalleryFixture::press(w, QStringLiteral("mnuLayersShow"));
             GalleryFixture::restPointer(graph, onGraph);
             t.lookAtOpeningAndMinimum(w, QStringLiteral("constituents"));
             GalleryFixture::press(w, QStringLiteral("mnumonth"));
             t.lookAtOpeningAndMinimum(w, QStringLiteral("constituents-monthlist"));
         });
         // A home port the ports file does not hold: no prediction, and the window says so.
         Config.HomePortIndex = 9999;
         t.openInState("mnuTidesCalculate", "FrmCorvaneTides", "noprediction");
     }},
    {"FrmTidesTimeDate",
     [](GalleryFixture& t) { t.openFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnutidedate", "FrmTidesTimeDate"); }},
    {"FrmPortName",
     [](GalleryFixture& t) { t.openFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnuPortList", "FrmPortName"); }},
    {"FrmTidesSeaArea",
     [](GalleryFixture& t) { t.openFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnuArea", "FrmTidesSeaArea"); }},
    {"Frmsunrise",
     [](GalleryFixture& t) { t.openFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnusunrise", "Frmsunrise"); }},
    {"Frmriseresults",
     [](GalleryFixture& t) {
         t.openByItem("mnuTidesCalculate", "Frmriseresults", [](QWidget* w) {
             const QString name = test::windowClassName(w);
             if (name == "FrmCorvaneTides")
                 GalleryFixture::press(w, QStringLiteral("mnusunrise"));
             else if (name == "Frmsunrise")
                 GalleryFixture::press(w, QStringLiteral("ok"));
             GalleryFixture::shut(w);
         });
     }},
    {"FrmTideOptions",
     [](GalleryFixture& t) { t.openFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnuoutputoptions", "FrmTideOptions"); }},
    // Switched off in the tide window's menu (its item hidden for good); still built.
    {"FrmChartdepth",
     [](GalleryFixture& t) { t.openFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnuchartdepth", "FrmChartdepth"); }},
    {"FrmHarmEdit",
     [](GalleryFixture& t) { t.openFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnumaintainfile", "FrmHarmEdit"); }},
    {"FrmHCcopy",
     [](GalleryFixture& t) { t.openFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnucopyconstants", "FrmHCcopy"); }},
    // ---- Wind
    {"FrmWind", [](GalleryFixture& t) { t.openByItem("mnuWindEnter", "FrmWind"); }},
    // The diagram clicked off the wind at angles whose labels are widest, and at the stern.
    {"FrmEditPlot",
     [](GalleryFixture& t) {
         t.openFromWindow("mnuWindEnter", "FrmWind", "mnuEditPolar", "FrmEditPlot", [&t](QWidget* w) {
             auto* editor = qobject_cast<FrmEditPlot*>(w);
             ASSERT_NE(editor, nullptr);
             for (const int angle : {90, 135, 180}) {
                 GalleryFixture::clickDiagram(editor->Picture1, angle, 5.5);
                 EXPECT_TRUE(editor->lblAngletoWind->text().contains(QString::number(angle)))
                     << editor->lblAngletoWind->text().toStdString();
                 t.lookIn(w, QStringLiteral("at%1").arg(angle).toLatin1().constData());
             }
         });
     }},
    // The cursor over the diagram: its readout of the angle and the boat's speed.
    {"FrmPolarPlot",
     [](GalleryFixture& t) {
         t.openFromWindow("mnuWindEnter", "FrmWind", "Command1", "FrmPolarPlot", [&t](QWidget* w) {
             auto* viewer = qobject_cast<FrmPolarPlot*>(w);
             ASSERT_NE(viewer, nullptr);
             GalleryFixture::clickDiagram(viewer->Picture1, 44, 6.2);
             t.lookIn(w, "cursor");
             // The pointer over the speed against angle graph: its readout of both axes.
             PolarPicture* graph = viewer->pctSpeedVsAngle;
             const QPoint at(graph->width() / 3, graph->height() / 3);
             QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(graph->mapToGlobal(at)), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(graph, &move);
             t.lookIn(w, "graphcursor");
         });
     }},
    {"FrmGribImport", [](GalleryFixture& t) { t.openByItem("mnuWindGribImport", "FrmGribImport"); }},
    {"FrmViewSmartMet", [](GalleryFixture& t) { t.openByItem("mnuViewSmartMet", "FrmViewSmartMet"); }},
    {"FrmViewWind", [](GalleryFixture& t) { t.showAlone(new FrmViewWind(t.window.get())); }},
    {"FrmTrueAppWind", [](GalleryFixture& t) { t.openByItem("mnuWindTrueApp", "FrmTrueAppWind"); }},
    // ---- Waypoints
    // The current file clicked in the list of files, then one of its waypoints in its list.
    {"FrmWayFileLocate", [](GalleryFixture& t) { t.openByItem("mnuGoToWaypoint", "FrmWayFileLocate", {}, t.fileAndWaypoint()); }},
    {"FrmWayEdit", [](GalleryFixture& t) { t.openByItem("mnuwayedit", "FrmWayEdit", {}, t.fileAndWaypoint()); }},
    {"FrmWayPointCopy", [](GalleryFixture& t) { t.openByItem("mnuwaycopy", "FrmWayPointCopy", {}, t.fileAndWaypoint()); }},
    {"FrmNewWay", [](GalleryFixture& t) { t.openByItem("mnuWayCreateNew", "FrmNewWay"); }},
    {"FrmMouseInput",
     [](GalleryFixture& t) {
         t.openBy([&] { t.parts.programWaypoints.showMouseInput(51.05f, 1.3f); }, "FrmMouseInput");
     }},
    {"FrmSingleWayPoint", [](GalleryFixture& t) { t.showAlone(new FrmSingleWayPoint(false, 51.05f, 1.3f, t.window.get())); }},
    {"FrmTxtFileImport",
     [](GalleryFixture& t) {
         t.showAlone(new FrmTxtFileImport(t.parts.waypoints, t.importedRoute, t.window.get(), t.folders->documents()));
     }},
    {"FrmConvertToGpx", [](GalleryFixture& t) { t.openByItem("mnuConverttoGPX", "FrmConvertToGpx"); }},
    // ---- Configuration, Help
    {"FrmConfigure", [](GalleryFixture& t) { t.openByItem("mnuConfigProgram", "FrmConfigure"); }},
    {"FrmAISGPSConfig", [](GalleryFixture& t) { t.openByItem("mnuGPSAISConfig", "FrmAISGPSConfig"); }},
    {"FrmQuickInstructions", [](GalleryFixture& t) { t.openByItem("mnuQuickHelp", "FrmQuickInstructions"); }},
    {"FrmCommsInfo", [](GalleryFixture& t) { t.openByItem("mnuCommsMonitor", "FrmCommsInfo"); }},
    {"FrmAbout", [](GalleryFixture& t) { t.openByItem("mnuAbout", "FrmAbout"); }},
    {"FrmPdfReader", [](GalleryFixture& t) { t.showAlone(new FrmPdfReader(t.window.get())); }},
    // ---- Tools (the hidden menu; its commands run whether it shows or not)
    // The area's diamond file opened and a diamond chosen: its whole table in the boxes, one
    // neap rate of seven figures (1.109877, a rate converted from another unit).
    {"FrmEditDiamond",
     [](GalleryFixture& t) {
         const QString area = AreaDiamondFilePath();
         std::vector<DiamondRecord> records = readDiamondRecords(area);
         ASSERT_GT(records.size(), size_t(kDiamondWithLongRates));
         DiamondRecord d = records[kDiamondWithLongRates];
         d.NpRate[kSlotWithLongRate + 1] = 1.109877f;
         ASSERT_EQ(changeDiamondRecord(area, records[kDiamondWithLongRates], d), HeldFileWrite::Written);
         streamsDialogs().openFile = [area](QWidget*, const QString&, const QString&) { return area; };
         t.openByItem("mnuDiamondsEdit", "FrmEditDiamond", {}, [&t](QWidget* w) {
             auto* editor = qobject_cast<FrmEditDiamond*>(w);
             ASSERT_NE(editor, nullptr);
             editor->openAction()->trigger();
             QListWidget* diamonds = editor->diamondList();
             ASSERT_GT(diamonds->count(), kDiamondWithLongRates);
             QListWidgetItem* line = diamonds->item(kDiamondWithLongRates);
             QTest::mouseClick(diamonds->viewport(), Qt::LeftButton, {}, diamonds->visualItemRect(line).center());
             ASSERT_EQ(editor->npRateBox(kSlotWithLongRate)->text(), QStringLiteral("1.109877"));
             t.lookIn(w, "diamond");
         });
         resetStreamsDialogs();
     }},
    {"FrmEditChart", [](GalleryFixture& t) { t.openByItem("mnuChartEdit", "FrmEditChart"); }},
    {"FrmEditXrf", [](GalleryFixture& t) { t.openByItem("mnuXrfEdit", "FrmEditXrf"); }},
    // F8 on the chart while the Tools menu shows (a double-click on the settings window's own
    // surface brings it).
    {"FrmSelectL25",
     [](GalleryFixture& t) {
         t.openByItem("mnuConfigProgram", "FrmSelectL25", [](QWidget* w) {
             QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, w->height() - 3));
             GalleryFixture::shut(w);
         });
         ASSERT_TRUE(t.window->ToolsMenuVisible());
         t.openBy([&] { QTest::keyClick(t.window->chartWidget(), Qt::Key_F8); }, "FrmSelectL25");
     }},
    {"FrmMergeTidalStreams", [](GalleryFixture& t) { t.openByItem("mnuMergeDiamondFiles", "FrmMergeTidalStreams"); }},
    {"FrmChartInfo", [](GalleryFixture& t) { t.openByItem("mnuChartBoundaries", "FrmChartInfo"); }},
    // ---- the chart's own windows
    {"FrmDiaInfo",
     [](GalleryFixture& t) {
         t.openBy([&] { t.parts.chartStreams.showDiamondInfo(); }, "FrmDiaInfo");
         // An area without tidal diamonds (none loaded): no stream, and the window says so.
         Diamond.assign(1, DiamondRecord{});
         t.openBy([&] { t.parts.chartStreams.showDiamondInfo(); }, "FrmDiaInfo", {}, [&t](QWidget* w) {
             auto* info = qobject_cast<FrmDiaInfo*>(w);
             ASSERT_NE(info, nullptr);
             EXPECT_TRUE(info->rateText().contains(QStringLiteral("not available"))) << info->rateText().toStdString();
             t.lookIn(w, "notavailable");
         });
     }},
    {"FrmDiaRate", [](GalleryFixture& t) { t.showAlone(new FrmDiaRate(StreamRateGraphData{}, t.window.get())); }},
};

class WindowGallery : public GalleryFixture, public ::testing::WithParamInterface<GalleryCase> {};

TEST_P(WindowGallery, ShowsEveryControlWhole)
{
    const QString name = QString::fromLatin1(GetParam().window);
    GetParam().open(*this);
    if (IsSkipped())
        return;
    ASSERT_TRUE(seen.contains(name)) << name.toStdString() << " did not open; messages: "
                                     << messages.join(" | ").toStdString();
    // Which button Return presses in each, as the gallery's report.
    for (auto it = returns.cbegin(); it != returns.cend(); ++it)
        std::cout << "[ Return   ] " << it.key().toStdString() << ": " << it.value().toStdString() << "\n";
    // The window as it opens, and each state it was brought to (<class>-<state>).
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << " (" << sizes.value(it.key()).width() << "x"
                                          << sizes.value(it.key()).height() << "):\n  "
                                          << it.value().join("\n  ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Program, WindowGallery, ::testing::ValuesIn(kGallery),
                         [](const ::testing::TestParamInfo<GalleryCase>& info) {
                             return std::string(info.param.window);
                         });

// Every window and state again with names as long as a person gives them (GalleryNames): on a
// screen the program is made for it still lies whole on the screen, and it keeps the size it
// has with the sample data, as it opens and at the smallest it can be dragged to. A long name
// is cut in its label, a list scrolls sideways; no window grows to hold a name.
class LongNamesRun : public GalleryFixture {
public:
    explicit LongNamesRun(bool withLongNames) { longNames = withLongNames; }
    void start() { SetUp(); }
    void stop() { TearDown(); }
    void TestBody() override {}
};

class WindowGalleryLongNames : public ::testing::TestWithParam<GalleryCase> {};

TEST_P(WindowGalleryLongNames, KeepsItsSizeOnTheScreen)
{
    const QString name = QString::fromLatin1(GetParam().window);
    QMap<QString, QSize> sampleSizes;
    {
        LongNamesRun sample(false);
        sample.start();
        if (!HasFatalFailure() && !IsSkipped())
            GetParam().open(sample);
        sampleSizes = sample.sizes;
        sample.stop();
    }
    if (HasFatalFailure() || IsSkipped())
        return;
    LongNamesRun run(true);
    run.start();
    if (!HasFatalFailure() && !IsSkipped())
        GetParam().open(run);
    const QMap<QString, QSize> sizes = run.sizes;
    const QMap<QString, QString> offScreen = run.offScreen;
    const QStringList messages = run.messages;
    run.stop();
    if (IsSkipped())
        return;
    ASSERT_TRUE(sizes.contains(name)) << name.toStdString() << " did not open; messages: " << messages.join(" | ").toStdString();
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        EXPECT_TRUE(sampleSizes.contains(it.key())) << it.key().toStdString() << " is no state of the sample data's run";
        EXPECT_TRUE(offScreen.value(it.key()).isEmpty()) << it.key().toStdString() << ": " << offScreen.value(it.key()).toStdString();
        const QSize sample = sampleSizes.value(it.key());
        // The main window's status panels show their texts whole, on more lines where the
        // window is dragged narrow (StatusPanel): there its smallest size follows its texts.
        if (name == QLatin1String("FrmChart") && it.key().endsWith(QLatin1String("-minimum")))
            continue;
        EXPECT_EQ(it.value(), sample) << it.key().toStdString() << " is " << it.value().width() << "x" << it.value().height()
                                      << " with long names, " << sample.width() << "x" << sample.height()
                                      << " with the sample data's";
    }
}

INSTANTIATE_TEST_SUITE_P(Program, WindowGalleryLongNames, ::testing::ValuesIn(kGallery),
                         [](const ::testing::TestParamInfo<GalleryCase>& info) {
                             return std::string(info.param.window);
                         });

// A long name in the windows that show one (a file's, a port's, the GPS set's waypoint's): cut
// in the middle in its label, a frame's caption and the main window's status panels, its start
// and end still in sight, the whole name in the tooltip; and the window's commands given it
// whole: OK deletes the file of the whole name, the sun times are worked out, printed and copied
// for the whole port, the set's waypoint is saved under its whole name (the first 20 characters
// a waypoint file keeps). A question that names the file, in the program's own box, shows the
// name whole or cut where it is seen to be cut, never running past the box's edge.
class LongNameLabels : public GalleryFixture {
protected:
    LongNameLabels() { longNames = true; }

    // The name cut in `shown` (a label's, a caption's, a panel's line): "...", the name's start
    // and end in sight.
    static void expectCut(const QString& shown, const QString& name, const QString& what)
    {
        EXPECT_FALSE(shown.contains(name)) << what.toStdString() << " shows the whole name: " << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << what.toStdString() << ": " << shown.toStdString();
        EXPECT_TRUE(shown.contains(name.left(4))) << what.toStdString() << ": " << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(name.right(4))) << what.toStdString() << ": " << shown.toStdString();
    }

public:
    // OK in the delete window of `file`, with the program's own message boxes; the question goes
    // to questionBox (the row's window on the way). Yes deletes the file.
    void deleteAskingInABox(QAbstractButton* ok, const QString& file, const QString& path)
    {
        askedIn.clear();
        {
            test::RealMessageBoxes boxes;
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        EXPECT_FALSE(askedIn.isEmpty()) << "no question named " << file.left(30).toStdString() << "...";
        EXPECT_FALSE(QFile::exists(path)) << "the file " << file.left(30).toStdString() << "... is still there";
    }

    // The program's own question box that names `file`, read as nameInBox reads it; answered Yes.
    void questionBox(QWidget* m, const QString& file) { closeNamingBox(m, file, QMessageBox::Yes); }
    // The program's own message box (no question) that names `file`, read as nameInBox reads
    // it; closed by its OK.
    void messageBox(QWidget* m, const QString& file) { closeNamingBox(m, file, QMessageBox::Ok); }

    // A box that names `file`, of the kind its button `press` shows (Yes: a question; OK and no
    // Yes: a message), read and closed by that button.
    void closeNamingBox(QWidget* m, const QString& file, QMessageBox::StandardButton press)
    {
        auto* box = qobject_cast<QMessageBox*>(m);
        if (!box || !box->button(press) || (press != QMessageBox::Yes && box->button(QMessageBox::Yes))) {
            ADD_FAILURE() << test::windowClassName(m).toStdString() << " opened: "
                          << (box ? box->text().toStdString() : std::string());
            shut(m);
            return;
        }
        nameInBox(box, file);
        box->button(press)->click();
    }

    // A box's text that names `file`: each word of it inside the box, the name whole, or cut
    // where it is seen to be cut ("AAAA...AAAA very long route name.gpx", the whole text its
    // tooltip).
    void nameInBox(QMessageBox* box, const QString& file)
    {
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const QString text = label->text();
        askedIn << text;
        const QFontMetrics fm = label->fontMetrics();
        static const QRegularExpression word(QStringLiteral("\\S+"));
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QString w = it.next().captured();
            EXPECT_LE(fm.horizontalAdvance(w), label->contentsRect().width())
                << "runs past the box's edge: " << w.left(40).toStdString() << "...";
        }
        // The file's name, with or without its ".gpx" as the question names it.
        const QString title = QFileInfo(file).completeBaseName();
        if (!text.contains(title)) { // cut where it is seen to be cut, the rest of the name whole
            const qsizetype blank = title.indexOf(QLatin1Char(' '));
            EXPECT_TRUE(text.contains(title.left(4) + QChar(0x2026)) || text.contains(QChar(0x2026) + title.mid(blank - 4, 4)))
                << text.toStdString();
            EXPECT_TRUE(text.contains(title.mid(blank))) << text.toStdString();
            EXPECT_TRUE(label->toolTip().contains(title)) << "tooltip: " << label->toolTip().toStdString();
        }
        EXPECT_TRUE(test::outsideScreen(box, kSmallestScreen).isEmpty()) << test::outsideScreen(box, kSmallestScreen).toStdString();
    }
    QStringList askedIn; // the texts of the boxes that named a file, as they show them

    // The sun's month worked out for the port the window shows: its results window printed
    // into a PDF, then closed by O.K.; the tide window's sun times copied.
    static void sunTimesFor(LongNameLabels& t, QWidget* w, const QString& port)
    {
        if (auto* tides = qobject_cast<FrmCorvaneTides*>(w)) {
            press(w, QStringLiteral("mnusunrise"));
            QGuiApplication::clipboard()->clear();
            press(tides, QStringLiteral("mnuCopySunTimes"));
            EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(port))
                << "the tide window's sun times copied name no port \"" << port.toStdString() << "\":\n"
                << QGuiApplication::clipboard()->text().toStdString();
        } else if (auto* results = qobject_cast<Frmriseresults*>(w)) {
            EXPECT_EQ(results->port->wholeText(), port) << "the sun times' window heads another port";
            const QString pdf = t.folders->documents() + QStringLiteral("/sun month.pdf");
            test::printInto(pdf, [&] { QTest::mouseClick(results->cmdsunprint, Qt::LeftButton); });
            const QString printed = test::printedTexts(pdf).join(QLatin1Char('\n'));
            EXPECT_TRUE(printed.contains(port)) << "the sun times printed name no port \"" << port.toStdString()
                                                 << "\":\n" << printed.left(600).toStdString();
            QTest::mouseClick(results->cancel, Qt::LeftButton);
            return;
        }
        shut(w);
    }
};

TEST_F(LongNameLabels, ShowTheNameCutWithTheWholeNameAsTooltip)
{
    using Command = std::function<void(LongNameLabels&, QWidget*)>;
    const QString port = kLongPortName;
    const struct Row {
        const char* item;
        const char* window;
        QString click; // the line clicked first, if any
        QString name;  // the name the label stands for
        Command command = {};  // the window's command run with it, and what it did read back
        Command onTheWay = {}; // the windows opened on the way (by default shut)
        std::function<void(LongNameLabels&)> before = {};
        Command ready = {};    // brings the window to show the name (after the click)
        bool inBoxes = false;  // the row's messages show in the program's own boxes, to onTheWay
    } rows[] = {
        // The main window's status bar names the current waypoint file and the chart in use.
        {nullptr, "FrmChart", QString(), kLongWaypointFile},
        {nullptr, "FrmChart", QString(), QString()}, // the chart's name, once the program has started
        // Load Existing Route: the file chosen, its frame names it.
        {"mnuLoadExistRoute", "FrmRouteLoad", QString(), kLongRouteFile, {}, {},
         [](LongNameLabels& t) { t.nextFile = routesFolderIn(t.folders->documents()) + QLatin1Char('/') + kLongRouteFile; },
         [](LongNameLabels& t, QWidget* w) {
             auto* load = qobject_cast<FrmRouteLoad*>(w);
             ASSERT_NE(load, nullptr);
             QTRY_VERIFY(load->PointsRead);
             static_cast<void>(t);
         }},
        // OK, and Yes in the program's own question box: the file of the whole name goes.
        {"mnuFileRouteDelete", "FrmDeleteRoute", kUnbrokenRouteFile, kUnbrokenRouteFile,
         [](LongNameLabels& t, QWidget* w) {
             auto* del = qobject_cast<FrmDeleteRoute*>(w);
             ASSERT_NE(del, nullptr);
             t.deleteAskingInABox(del->cmdOk, kUnbrokenRouteFile,
                                  routesFolderIn(t.folders->documents()) + QLatin1Char('/') + kUnbrokenRouteFile);
         },
         [](LongNameLabels& t, QWidget* w) { t.questionBox(w, kUnbrokenRouteFile); },
         [](LongNameLabels& t) {
             const QString routes = routesFolderIn(t.folders->documents());
             ASSERT_TRUE(QFile::copy(routes + QLatin1Char('/') + kLongRouteFile, routes + QLatin1Char('/') + kUnbrokenRouteFile));
         }},
        {"mnuFileWayDelete", "FrmDeleteWay", kUnbrokenWaypointFile, kUnbrokenWaypointFile,
         [](LongNameLabels& t, QWidget* w) {
             auto* del = qobject_cast<FrmDeleteWay*>(w);
             ASSERT_NE(del, nullptr);
             t.deleteAskingInABox(del->cmdOk, kUnbrokenWaypointFile,
                                  waypointsFolderIn(t.folders->documents()) + QLatin1Char('/') + kUnbrokenWaypointFile);
         },
         [](LongNameLabels& t, QWidget* w) { t.questionBox(w, kUnbrokenWaypointFile); },
         [](LongNameLabels& t) {
             const QString waypoints = waypointsFolderIn(t.folders->documents());
             ASSERT_TRUE(QFile::copy(waypoints + QLatin1Char('/') + kLongWaypointFile,
                                     waypoints + QLatin1Char('/') + kUnbrokenWaypointFile));
         }},
        {"mnuwaycopy", "FrmWayPointCopy", QString(), kLongWaypointFile},
        {"mnuwayedit", "FrmWayEdit", QString(), kLongWaypointFile},
        {"mnuGoToWaypoint", "FrmWayFileLocate", QString(), kLongWaypointFile},
        {"mnuRouteWaypoints", "FrmRouteWayPoints", QString(), kLongWaypointFile},
        {"mnuFileWayDelete", "FrmDeleteWay", kLongWaypointFile, kLongWaypointFile},
        {"mnuFileRouteDelete", "FrmDeleteRoute", kLongRouteFile, kLongRouteFile},
        // OK, and Yes to its question: the file of the whole name goes, the sample log stays.
        {"mnuFileDelTrack", "FrmTrackDelete", kLongTrackFile, kLongTrackFile,
         [](LongNameLabels& t, QWidget* w) {
             auto* del = qobject_cast<instruments::FrmTrackDelete*>(w);
             ASSERT_NE(del, nullptr);
             t.answer = true;
             t.questions.clear();
             QTest::mouseClick(del->cmdOk, Qt::LeftButton);
             const QString tracks = t.parts.instruments.tracksFolder();
             EXPECT_FALSE(QFile::exists(tracks + QLatin1Char('/') + kLongTrackFile))
                 << "the track file " << kLongTrackFile.toStdString() << " is still there; messages: "
                 << t.messages.join(" | ").toStdString();
             EXPECT_TRUE(QFile::exists(tracks + QStringLiteral("/Sample Passage.nmea")));
             EXPECT_TRUE(!t.questions.isEmpty() && t.questions.last().contains(kLongTrackFile))
                 << "asked: " << t.questions.join(" | ").toStdString();
         }},
        // Calculate: the month's sun times for the port as its label stands for it.
        {"mnuTidesCalculate", "Frmsunrise", QString(), port,
         [](LongNameLabels&, QWidget* w) {
             auto* sun = qobject_cast<Frmsunrise*>(w);
             ASSERT_NE(sun, nullptr);
             QTest::mouseClick(sun->ok, Qt::LeftButton);
         },
         [port](LongNameLabels& t, QWidget* w) { sunTimesFor(t, w, port); }},
        // The set steering for a chartplotter's waypoint: Save Waypoint to Current File.
        {"mnugpsdisplay", "FrmGpsDetail", QString(), kLongGpsWaypoint,
         [](LongNameLabels& t, QWidget* w) {
             auto* monitor = qobject_cast<instruments::FrmGpsDetail*>(w);
             ASSERT_NE(monitor, nullptr);
             QTest::mouseClick(monitor->Command1, Qt::LeftButton);
             const QByteArray file = test::readFile(waypointsFolderIn(t.folders->documents()) + QLatin1Char('/') + kLongWaypointFile);
             EXPECT_TRUE(file.contains("<name>" + kLongGpsWaypoint.left(20).toLatin1() + "</name>"))
                 << "the waypoint file holds no point named " << kLongGpsWaypoint.left(20).toStdString()
                 << "; messages: " << t.messages.join(" | ").toStdString();
         },
         {},
         [](LongNameLabels& t) { t.linkGps(true); }},
        // A message that names a file (no question) in the program's own box, as a question
        // does: the Waypoint Manager's click on a file cut off in a point...
        {"mnuwayedit", "FrmWayEdit", kUnbrokenWaypointFile, kUnbrokenWaypointFile, {},
         [](LongNameLabels& t, QWidget* w) { t.messageBox(w, kUnbrokenWaypointFile); },
         [](LongNameLabels& t) {
             const QString folder = waypointsFolderIn(t.folders->documents());
             const QByteArray whole = test::readFile(folder + QLatin1Char('/') + kLongWaypointFile);
             const qsizetype second = whole.indexOf("<wpt", whole.indexOf("<wpt") + 1);
             ASSERT_GT(second, 0);
             ASSERT_TRUE(test::writeFile(folder + QLatin1Char('/') + kUnbrokenWaypointFile, whole.left(second + 20)));
         },
         {}, true},
        // ... and the Waypoint Manager opened on the current file another program has deleted.
        {"mnuwayedit", "FrmWayEdit", QString(), kUnbrokenWaypointFile, {},
         [](LongNameLabels& t, QWidget* w) { t.messageBox(w, kUnbrokenWaypointFile); },
         [](LongNameLabels& t) {
             const QString folder = waypointsFolderIn(t.folders->documents());
             const QString path = folder + QLatin1Char('/') + kUnbrokenWaypointFile;
             QFile::remove(path);
             ASSERT_TRUE(QFile::copy(folder + QLatin1Char('/') + kLongWaypointFile, path));
             t.nextFile = path;
             t.withModals([&] { test::chooseMenuItem(*t.window, QStringLiteral("mnuwaychoose")); }, [](QWidget* w) {
                 if (qobject_cast<FrmLoadWay*>(w))
                     QTRY_VERIFY(!w->isVisible());
             });
             ASSERT_EQ(t.parts.waypoints.currentWaypointFilePath(), path) << t.messages.join(" | ").toStdString();
             ASSERT_TRUE(QFile::remove(path)); // another program's delete
         },
         {}, true},
    };
    for (const auto& r : rows) {
        const QString name = r.name.isEmpty() ? longChartName : r.name;
        SCOPED_TRACE(std::string(r.window) + " " + name.left(30).toStdString());
        if (r.before)
            r.before(*this);
        askedIn.clear();
        std::optional<test::RealMessageBoxes> boxes;
        if (r.inBoxes)
            boxes.emplace();
        bool seenLabel = false;
        const auto onTheWay = [&](QWidget* w) {
            if (r.onTheWay)
                r.onTheWay(*this, w);
            else
                shut(w);
        };
        const auto readNames = [&](QWidget* w) {
            if (!r.click.isEmpty())
                clickListLine(w, r.click);
            if (r.ready)
                r.ready(*this, w);
            QCoreApplication::processEvents();
            for (NameFrame* frame : w->findChildren<NameFrame*>()) {
                if (frame->name() != name)
                    continue;
                seenLabel = true;
                expectCut(frame->title(), name, frame->objectName() + QStringLiteral("'s caption"));
                EXPECT_TRUE(frame->title().startsWith(frame->wholeTitle().left(frame->wholeTitle().size() - name.size())))
                    << "the caption's own words are cut: " << frame->title().toStdString();
                EXPECT_EQ(frame->toolTip(), frame->wholeTitle());
                EXPECT_TRUE(test::galleryFaults(w).filter(QStringLiteral("title")).isEmpty())
                    << test::galleryFaults(w).join("\n").toStdString();
            }
            // The status bar's panels: the name on one line of its own panel, cut to it. The
            // caption's words ("Waypoints = ") take their line, and the name stands beside them
            // where the room left there holds the name's least room: one line then, else two.
            for (StatusPanel* panel : w->findChildren<StatusPanel*>()) {
                if (!panel->wholeText().endsWith(name) || !panel->isVisible())
                    continue;
                seenLabel = true;
                const QStringList lines = panel->shownLines();
                ASSERT_FALSE(lines.isEmpty());
                const QFontMetrics fm = panel->fontMetrics();
                const int besideCaption = panel->contentsRect().width() - fm.horizontalAdvance(panel->wholeText().chopped(name.size()));
                const int least = nameRoomWidth(fm, StatusPanel::kNameRoomChars);
                if (besideCaption >= least + 10 || besideCaption < least - 10) { // clear of the edge case
                    EXPECT_EQ(lines.size(), besideCaption >= least ? 1 : 2)
                        << panel->objectName().toStdString() << ", " << besideCaption << " px beside the caption: "
                        << lines.join(QLatin1Char('|')).toStdString();
                }
                expectCut(lines.last(), name, panel->objectName());
                EXPECT_EQ(panel->text(), lines.join(QLatin1Char(' '))); // what shows
                EXPECT_EQ(panel->toolTip(), panel->wholeText());
                for (const QString& line : lines)
                    EXPECT_LE(panel->fontMetrics().horizontalAdvance(line), panel->contentsRect().width()) << line.toStdString();
            }
            // A dialog's labels (the main window's have room for these names).
            for (NameLabel* label : r.item ? w->findChildren<NameLabel*>() : QList<NameLabel*>()) {
                if (label->wholeText() != r.name)
                    continue;
                seenLabel = true;
                EXPECT_NE(label->text(), name);
                EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
                EXPECT_TRUE(label->text().startsWith(name.left(4))) << label->text().toStdString();
                EXPECT_TRUE(label->text().endsWith(name.right(4))) << label->text().toStdString();
                EXPECT_EQ(label->toolTip(), name);
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
            }
            if (r.command && seenLabel)
                r.command(*this, w);
        };
        if (!r.item) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            readNames(window.get());
        } else {
            openByItem(r.item, QString::fromLatin1(r.window), onTheWay, readNames);
        }
        EXPECT_TRUE(seenLabel) << "no label shows " << name.toStdString();
        if (r.inBoxes) {
            EXPECT_FALSE(askedIn.isEmpty()) << "no box named " << name.left(30).toStdString() << "...";
        }
    }
}

// The main window as a passage plan shows it: the sample route on the sample chart, its
// passage computed.
using WindowGalleryPassage = GalleryFixture;

TEST_F(WindowGalleryPassage, MainWindowWithAComputedPassage)
{
    calculatePassage();
    if (IsSkipped())
        return;
    ASSERT_FALSE(parts.passage.LegSteps.empty());
    window->show();
    look(window.get(), QStringLiteral("FrmChart-passage"));
    const QStringList clipped = seen.value("FrmChart-passage");
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n  ").toStdString();
}

} // namespace
