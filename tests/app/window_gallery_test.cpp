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
#include "routes/windows/frm_route_edit.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_dia_rate.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "support/window_gallery.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/tide_graph.h"
#include "waypoints/imported_route.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_single_way_point.h"
#include "waypoints/windows/frm_txt_file_import.h"
#include "weather/windows/frm_view_wind.h"
#include "pty_pair.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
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
struct GalleryNames {
    QString waypointFile = QStringLiteral("Sample.gpx");
    QString routeFile = QStringLiteral("Sample Route.gpx");
    QString waypoint = QStringLiteral("Anvil Point"); // the start of a waypoint's line in its file
};

const QString kLongWaypointFile = QStringLiteral("Channel Islands passage 2026 v2 waypoints from Anvil Point to Guernsey.gpx");
const QString kLongRouteFile = QStringLiteral("Channel Islands passage 2026 v2 route Dover to St Peter Pt by Alderney.gpx");
const QString kLongWaypoint = QStringLiteral("Anvil Point Harbour Entrance Fairway Buoy off the Western Breakwater Heads");
const QString kLongDescription = QStringLiteral("Red and white vertical stripes, spherical topmark, Iso 10s, racon Morse M.");

using Opener = std::function<void(GalleryFixture&)>;

struct GalleryCase {
    const char* window;   // class name, and the picture's name
    Opener open;
};

class GalleryFixture : public test::SampleProgramTest {
public:
    // The table's openers reach the program as the tests do.
    using SampleProgramTest::folders;
    using SampleProgramTest::loadSampleRoute;
    using SampleProgramTest::messages;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;
    using SampleProgramTest::withModals;

    GalleryNames names;
    bool longNames = false; // the program starts on the long names' copy of the sample data

    // The long names' copy: the current waypoint file named at 74 characters, holding Anvil
    // Point under a name and description of 74; the route file of 74 characters, its first
    // point's name of 74; the sample chart's title and the home port's name as long as their
    // records hold.
    void beforeProgramStarts() override
    {
        if (!longNames)
            return;
        names = {kLongWaypointFile, kLongRouteFile, kLongWaypoint.left(19)}; // a list line shows up to 20 characters of a name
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
        ASSERT_TRUE(writePortfolioFile(portfolio, *charts));
        const QString ports = folders->app() + QStringLiteral("/TS/UK.hc");
        std::vector<PortRecord> records = readPortFile(ports);
        ASSERT_GT(records.size(), size_t(76));
        for (PortRecord& r : records)
            if (r.PortName.trimmed() == QLatin1String("Dover"))
                r.PortName = QStringLiteral("Dover Harbour Eastern Entrance Light").left(31);
        ASSERT_TRUE(writePortFile(ports, records));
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
        // On a screen the program is made for, the whole window lies on it.
        if (w->screen() && w->screen()->availableSize().expandedTo(kSmallestScreen) == w->screen()->availableSize()) {
            const QString outside = test::outsideScreen(w);
            if (!outside.isEmpty())
                seen[name] << outside;
            offScreen[name] = outside;
        }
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
        if (const QString outside = test::outsideScreen(w); !outside.isEmpty())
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
        openBy([&] { window->runItem(QString::fromLatin1(item)); }, target, onTheWay, then);
    }

    // Opens the window of class `target` by main-menu item `item` and looks at it in state
    // `state` (what the test set up before makes it so).
    void openInState(const char* item, const QString& target, const char* state)
    {
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString name = target + QLatin1Char('-') + QLatin1String(state);
        withModals([&] { window->runItem(QString::fromLatin1(item)); }, [&](QWidget* w) {
            if (test::windowClassName(w) == target)
                lookIn(w, state);
            shut(w);
        });
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!seen.contains(name) && w->isVisible() && test::windowClassName(w) == target) {
                lookIn(w, state);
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

    static bool waitFor(const std::function<bool()>& done, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QTest::qWait(20);
        return done();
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
        withModals([&] { window->runItem(QString::fromLatin1(enable)); }, [](QWidget* w) {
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
        const QList<QByteArray> fixes = sampleLines('$');
        gps->write(sentences(fixes.mid(std::max<qsizetype>(0, fixes.size() - 30))));
        ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == -1; }))
            << "no fix from the GPS set";
        if (toWaypoint) {
            // The set steering for its own waypoint 004, 1.3 miles off.
            QByteArray rmb("GPRMB,A,0.66,L,003,004,5106.50,N,00119.50,E,001.3,052.5,000.5,V");
            char sum = 0;
            for (char c : rmb)
                sum = char(sum ^ c);
            gps->write("$" + rmb + "*" + QByteArray::number(uchar(sum), 16).toUpper().rightJustified(2, '0') + "\r\n" +
                       sentences(fixes.mid(fixes.size() - 5)));
            ASSERT_TRUE(waitFor([&] { return !parts.instruments.GpsWaypointText.isEmpty(); })) << "no waypoint from the GPS set";
        }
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
        ASSERT_TRUE(waitFor([&] { return parts.ais.table.count() > 0; })) << "no target heard";
        for (int heard = -1; heard != parts.ais.table.count();) {
            heard = parts.ais.table.count();
            QTest::qWait(400);
        }
    }

    QMap<QString, QStringList> seen;
    QMap<QString, QSize> sizes;
    QMap<QString, QString> offScreen; // where a window or state runs past the screen, by its name
    QMap<QString, QString> returns; // the button Return presses, by window and state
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
         // The toolbars hidden (View > Show/Hide Toolbar): the status bar alone holds the
         // window's width up.
         t.window->runItem(QStringLiteral("mnuToolBarVisible"));
         ASSERT_FALSE(t.window->toolbar(FrmChart::ToolbarId::Main)->isVisible());
         t.lookIn(t.window.get(), "notoolbars");
         t.window->runItem(QStringLiteral("mnuToolBarVisible"));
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
    {"FrmRouteLoad", [](GalleryFixture& t) { t.openByItem("mnuLoadExistRoute", "FrmRouteLoad"); }},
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
    {"FrmRouteFileUpload", [](GalleryFixture& t) { t.openByItem("mnurtegpsupload", "FrmRouteFileUpload"); }},
    {"FrmWayFileUpload", [](GalleryFixture& t) { t.openByItem("mnugpswaypointupload", "FrmWayFileUpload"); }},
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
    {"FrmAisDetails",
     [](GalleryFixture& t) { t.showAlone(new ais::FrmAisDetails(t.parts.ais, 0, false, t.window.get())); }},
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
         ASSERT_TRUE(writeDiamondRecordAt(area, kDiamondWithLongRates + 1, d));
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
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->availableSize().expandedTo(kSmallestScreen) != screen->availableSize())
        GTEST_SKIP() << "the windows are laid out for a screen of 1366x768 at least";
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

// A long file name in the windows that show one: cut in the middle in its label, its extension
// still in sight, the whole name in the label's tooltip, and the window's commands given it whole.
class LongNameLabels : public GalleryFixture {
protected:
    LongNameLabels() { longNames = true; }
};

TEST_F(LongNameLabels, ShowTheNameCutWithTheWholeNameAsTooltip)
{
    if (!window->screen() || window->screen()->availableSize().expandedTo(kSmallestScreen) != window->screen()->availableSize())
        GTEST_SKIP() << "the windows are laid out for a screen of 1366x768 at least";
    const struct {
        const char* item;
        const char* window;
        QString click; // the line clicked first, if any
        QString name;  // the name the label stands for
    } rows[] = {
        {"mnuwaycopy", "FrmWayPointCopy", QString(), kLongWaypointFile},
        {"mnuwayedit", "FrmWayEdit", QString(), kLongWaypointFile},
        {"mnuGoToWaypoint", "FrmWayFileLocate", QString(), kLongWaypointFile},
        {"mnuRouteWaypoints", "FrmRouteWayPoints", QString(), kLongWaypointFile},
        {"mnuFileWayDelete", "FrmDeleteWay", kLongWaypointFile, kLongWaypointFile},
        {"mnuFileRouteDelete", "FrmDeleteRoute", kLongRouteFile, kLongRouteFile},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.window);
        bool seenLabel = false;
        openByItem(r.item, QString::fromLatin1(r.window), {}, [&](QWidget* w) {
            if (!r.click.isEmpty())
                clickListLine(w, r.click);
            QCoreApplication::processEvents();
            for (NameLabel* label : w->findChildren<NameLabel*>()) {
                if (label->wholeText() != r.name)
                    continue;
                seenLabel = true;
                EXPECT_NE(label->text(), r.name);
                EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
                EXPECT_TRUE(label->text().startsWith(r.name.left(4))) << label->text().toStdString();
                EXPECT_TRUE(label->text().endsWith(QStringLiteral(".gpx"))) << label->text().toStdString();
                EXPECT_EQ(label->toolTip(), r.name);
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
            }
        });
        EXPECT_TRUE(seenLabel) << "no label shows " << r.name.toStdString();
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
