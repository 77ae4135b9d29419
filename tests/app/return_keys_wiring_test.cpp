// Return and Esc as a person presses them: in each window a box is typed into (or a line
// chosen) and Return pressed on the control that has the focus, and what the window's main
// action does is read back (the date and the draft kept, the leg speed changed, the waypoint
// located, the file written...); the button Return pressed is named too, never Cancel, a
// search, a test, a print or a file dialog. Esc from a number box cancels. One row a window,
// each from its own fresh program.
// The question boxes keep their defaults: Return answers OK in the OK/Cancel box, Yes or No as
// the question gives it, and Esc answers Cancel.
#include "app/dialogs/frm_configure.h"
#include "app/dialogs/frm_pdf_reader.h"
#include "app/dialogs/help_texts.h"
#include "app/dialogs/frm_quick_instructions.h"
#include "app/sample_program_fixture.h"
#include "app/windows/frm_disclaimer.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "chart/dialogs/frm_load_chart.h"
#include "foundation/config.h"
#include "foundation/windows/message_box.h"
#include "instruments/windows/frm_ais_gps_config.h"
#include "instruments/windows/frm_comms_info.h"
#include "instruments/windows/frm_gps_comment.h"
#include "instruments/windows/frm_gps_detail.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_gps_upload.h"
#include "instruments/windows/frm_track_select.h"
#include "kml/windows/frm_google_route_export.h"
#include "passage/cog_export.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_cog_export.h"
#include "passage/windows/frm_results.h"
#include "platform/gui/file_dialogs.h"
#include "platform/gui/window_keys.h"
#include "polars/polar_test_db.h"
#include "pty_pair.h"
#include "polars/windows/frm_edit_plot.h"
#include "polars/windows/frm_wind.h"
#include "polars/windows/polar_picture.h"
#include "support/message_catcher.h"
#include "support/window_gallery.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_edit.h"
#include "routes/windows/frm_route_way_points.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/frm_select_l25.h"
#include "streams/windows/streams_dialogs.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "weather/windows/frm_true_app_wind.h"
#include "tidewindow/windows/frm_sunrise.h"
#include "tidewindow/windows/frm_tide_options.h"
#include "tidewindow/windows/frm_tides_time_date.h"
#include "instruments/windows/frm_track_delete.h"
#include "routes/windows/frm_delete_route.h"
#include "routes/windows/frm_route_save.h"
#include "waypoints/legacy_files.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/windows/frm_convert_to_gpx.h"
#include "waypoints/windows/frm_delete_way.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_file_locate.h"
#include "waypoints/windows/frm_waypoint_files.h"
#include "menu_items.h"

#include <QRadioButton>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace corvane;

namespace {

class ReturnKeysTest : public test::SampleProgramTest {
public:
    using SampleProgramTest::folders;
    using SampleProgramTest::answer;
    using SampleProgramTest::chartKey;
    using SampleProgramTest::calculatePassage;
    using SampleProgramTest::loadSampleRoute;
    using SampleProgramTest::messages;
    using SampleProgramTest::nextFile;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;
    using SampleProgramTest::withModals;
    using SampleProgramTest::shut;
    using SampleProgramTest::pane;
    using SampleProgramTest::viewerPoint;

    // Runs main-menu item `item`; `then` works the window of class `target` (reached through
    // the window `owner` by its control `control` where given). Other windows are shut.
    void inWindow(const char* item, const char* target, const std::function<void(QWidget*)>& then,
                  const char* owner = nullptr, const char* control = nullptr)
    {
        bool found = false;
        QPointer<QWidget> ownerSeen;
        withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(item)); }, [&](QWidget* w) {
            const QString name = test::windowClassName(w);
            if (name == QLatin1String(target)) {
                found = true;
                then(w);
            } else if (owner && name == QLatin1String(owner)) {
                if (ownerSeen == w) { // back on top after the target closed
                    shut(w);
                    return;
                }
                ownerSeen = w;
                if (auto* b = w->findChild<QAbstractButton*>(QLatin1String(control)))
                    QTest::mouseClick(b, Qt::LeftButton);
                else if (auto* a = w->findChild<QAction*>(QLatin1String(control)))
                    a->trigger();
                else {
                    ADD_FAILURE() << "no " << control << " in " << owner;
                }
                // The target came and went inside the click (a window of its own loop): the
                // owner is done with too. The watch hands a window over once per showing, so
                // the owner is not handed over again when it is back on top.
                if (found && w->isVisible())
                    shut(w);
                return;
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

    // Presses `key` on `box` as a person does (the box holding the focus); returns the text of
    // the button of `w` it pressed, empty when none.
    static QString press(QWidget* w, QWidget* box, Qt::Key key = Qt::Key_Return, Qt::KeyboardModifiers mods = {})
    {
        QString pressed;
        QList<QMetaObject::Connection> watch;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            watch << QObject::connect(b, &QAbstractButton::clicked, b, [&pressed, text = b->text()] {
                if (pressed.isEmpty())
                    pressed = text.trimmed();
            });
        box->setFocus();
        QTest::keyClick(box, key, mods);
        for (const QMetaObject::Connection& c : watch)
            QObject::disconnect(c);
        return pressed;
    }

    static void clickLine(QListWidget* list, int row)
    {
        ASSERT_LT(row, list->count());
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    static int rowStarting(QListWidget* list, const QString& start)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().trimmed().startsWith(start))
                return i;
        return -1;
    }

    QString waypointFolder() const { return waypointsFolderIn(folders->documents()); }

    // Runs `command` with the program's own message boxes. Its questions are kept in `asked`;
    // the first `byReturn` are answered by Return in their box, as a person in a hurry answers,
    // any later one by a click on `thenAnswer`; a message is closed by its OK. Every other modal
    // window goes to `work`, and is shut if `work` leaves it open.
    QStringList asked;
    int byReturn = 0;
    QMessageBox::StandardButton thenAnswer = QMessageBox::No;
    void answerQuestions(const std::function<void()>& command, const std::function<void(QWidget*)>& work = {})
    {
        test::RealMessageBoxes boxes;
        withModals(command, [&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                if (box->buttons().size() == 1) {
                    box->buttons().first()->click();
                    return;
                }
                asked << box->text();
                if (asked.size() > byReturn) {
                    box->button(thenAnswer)->click();
                    return;
                }
                QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
                QTest::keyClick(focus, Qt::Key_Return);
                if (box->isVisible()) { // Return did nothing: fail now, not by hanging
                    ADD_FAILURE() << "Return left the box open: " << box->text().toStdString();
                    box->done(-1);
                }
                return;
            }
            if (work)
                work(w);
            if (w->isVisible())
                shut(w);
        });
    }

    QString currentWaypointFile() const { return parts.waypoints.currentWaypointFilePath(); }

    // A key as a person presses it: to the window that has the keyboard, which must be `window`.
    static bool keyToWindowWithKeyboard(const QWidget* window, Qt::Key key)
    {
        QWindow* keyboard = QGuiApplication::focusWindow();
        if (!keyboard || keyboard != window->windowHandle()) {
            ADD_FAILURE() << "the keyboard is with " << (keyboard ? keyboard->title().toStdString() : std::string("no window"))
                          << ", not with " << window->windowTitle().toStdString();
            return false;
        }
        QTest::keyClick(keyboard, key);
        return true;
    }

    // Opens (by `open`) the window of class `target`, whose `refuse` makes it refuse with a
    // message starting `message`, shown in the program's own message box; the box is closed by
    // Return. Then Return runs the window's main action again (its message once more) and Esc
    // closes it, the keys going wherever the keyboard is.
    void refusedThenKeys(const std::function<void()>& open, const char* target, const std::function<void(QWidget*)>& refuse,
                         const QString& message)
    {
        const MessageHandler hook = setMessageHandler(nullptr);
        installMessageBoxHandlers();
        const auto restore = qScopeGuard([&] {
            setMessagePresenter({});
            setMessageHandler(hook);
        });
        QStringList said;
        bool opened = false;
        withModals(open, [&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                said << box->text();
                if (!keyToWindowWithKeyboard(box, Qt::Key_Return))
                    box->accept();
                return;
            }
            if (test::windowClassName(w) != QLatin1String(target)) {
                if (w->isVisible())
                    shut(w);
                return;
            }
            opened = true;
            refuse(w);
            ASSERT_EQ(said.size(), 1);
            EXPECT_TRUE(said[0].startsWith(message)) << said[0].toStdString();
            ASSERT_TRUE(w->isVisible());
            EXPECT_TRUE(keyToWindowWithKeyboard(w, Qt::Key_Return));
            EXPECT_EQ(said.size(), 2);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(keyToWindowWithKeyboard(w, Qt::Key_Escape));
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_TRUE(opened) << target << " did not open";
    }

    int fileDialogs = 0; // file dialogs asked for after the test's own start
    void countFileDialogs()
    {
        WaypointsDialogs& d = waypointsDialogs();
        d.openFile = [this](QWidget*, const QString&, const QString&) {
            ++fileDialogs;
            return nextFile;
        };
        d.saveFile = d.openFile;
        d.openOrNewFile = d.openFile;
    }
};

struct ReturnCase {
    const char* name;
    std::function<void(ReturnKeysTest&)> run;
};

const QString kOK = QStringLiteral("OK");
const QString kDotOK = QStringLiteral("O.K.");

const ReturnCase kCases[] = {
    // The tide window's date: 20 typed in Day, Return: the date taken, the window closed by O.K.
    {"TideDate",
     [](ReturnKeysTest& t) {
         t.inWindow(
             "mnuTidesCalculate", "FrmTidesTimeDate",
             [](QWidget* w) {
                 auto* date = qobject_cast<FrmTidesTimeDate*>(w);
                 test::retype(date->selectedday, QStringLiteral("20"));
                 EXPECT_EQ(ReturnKeysTest::press(w, date->selectedday), kDotOK);
                 EXPECT_EQ(date->result(), QDialog::Accepted);
                 EXPECT_FALSE(date->Predictedday->text().isEmpty()); // the day's name, as O.K. shows it
             },
             "FrmCorvaneTides", "mnutidedate");
     }},
    // Tide Display Options: a draft of 1.2 typed, Return: kept.
    {"TideOptionsDraft",
     [](ReturnKeysTest& t) {
         t.inWindow(
             "mnuTidesCalculate", "FrmTideOptions",
             [](QWidget* w) {
                 auto* options = qobject_cast<FrmTideOptions*>(w);
                 test::retype(options->draughttext, QStringLiteral("1.2"));
                 EXPECT_EQ(ReturnKeysTest::press(w, options->draughttext), kDotOK);
             },
             "FrmCorvaneTides", "mnuoutputoptions");
         EXPECT_FLOAT_EQ(Config.Draught, 1.2f);
     }},
    // Load Route: the route read, Return in its list: OK makes it current, no second file dialog.
    {"LoadRoute",
     [](ReturnKeysTest& t) {
         t.countFileDialogs();
         t.nextFile = routesFolderIn(t.folders->documents()) + "/Sample Route.gpx";
         t.inWindow("mnuLoadExistRoute", "FrmRouteLoad", [](QWidget* w) {
             auto* load = qobject_cast<FrmRouteLoad*>(w);
             QTRY_VERIFY(load->PointsRead);
             EXPECT_EQ(ReturnKeysTest::press(w, load->lstNewPoints), kOK);
         });
         EXPECT_EQ(t.fileDialogs, 1);
         EXPECT_EQ(t.parts.routes.pointCount(), 11);
     }},
    // The waypoint manager: a waypoint chosen and its name edited, Return: OK, no file dialog.
    {"WaypointManager",
     [](ReturnKeysTest& t) {
         t.countFileDialogs();
         t.inWindow("mnuRouteWaypoints", "FrmRouteWayPoints", [](QWidget* w) {
             auto* manager = qobject_cast<FrmRouteWayPoints*>(w);
             const int row = ReturnKeysTest::rowStarting(manager->List1, QStringLiteral("Anvil Point"));
             ASSERT_GE(row, 0);
             ReturnKeysTest::clickLine(manager->List1, row);
             QTest::keyClicks(manager->txtWayName, QStringLiteral(" West"));
             EXPECT_EQ(ReturnKeysTest::press(w, manager->txtWayName), kOK);
             EXPECT_FALSE(manager->isVisible());
         });
         EXPECT_EQ(t.fileDialogs, 0);
     }},
    // Import from GRIB File, Return as it opens: Open Grib File asks for the file.
    {"GribImportAtOnce",
     [](ReturnKeysTest& t) {
         t.countFileDialogs();
         t.inWindow("mnuWindGribImport", "FrmGribImport", [](QWidget* w) {
             QWidget* focused = w->focusWidget() ? w->focusWidget() : w;
             EXPECT_EQ(ReturnKeysTest::press(w, focused), QStringLiteral("Open Grib File"));
             EXPECT_TRUE(w->isVisible());
         });
         EXPECT_EQ(t.fileDialogs, 1);
     }},
    // General Settings: a boat speed typed in its number box, Return: OK stores it.
    {"GeneralSettingsReturn",
     [](ReturnKeysTest& t) {
         t.inWindow("mnuConfigProgram", "FrmConfigure", [](QWidget* w) {
             auto* speed = w->findChild<QLineEdit*>(QStringLiteral("Txtboatspeed"));
             ASSERT_NE(speed, nullptr);
             test::retype(speed, QStringLiteral("6.5"));
             EXPECT_EQ(ReturnKeysTest::press(w, speed), kOK);
         });
         EXPECT_FLOAT_EQ(Config.BoatSpeed, 6.5f);
     }},
    // General Settings: Esc from the same box cancels: the speed stays as it was.
    {"GeneralSettingsEsc",
     [](ReturnKeysTest& t) {
         const float before = Config.BoatSpeed;
         t.inWindow("mnuConfigProgram", "FrmConfigure", [](QWidget* w) {
             auto* speed = w->findChild<QLineEdit*>(QStringLiteral("Txtboatspeed"));
             ASSERT_NE(speed, nullptr);
             test::retype(speed, QStringLiteral("6.5"));
             EXPECT_EQ(ReturnKeysTest::press(w, speed, Qt::Key_Escape), QString()); // no OK
             EXPECT_FALSE(w->isVisible());
             EXPECT_EQ(qobject_cast<QDialog*>(w)->result(), QDialog::Rejected);
         });
         EXPECT_FLOAT_EQ(Config.BoatSpeed, before);
     }},
    // Review Calculation History, a window without a close box: Esc from its list closes it,
    // nothing copied or printed.
    {"CalculationHistoryEsc",
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.calculatePassage());
         t.inWindow("mnuRouteResultsReview", "FrmRouteHistory", [](QWidget* w) {
             auto* list = w->findChild<QListWidget*>(QStringLiteral("lsthistresults"));
             ASSERT_NE(list, nullptr);
             EXPECT_EQ(ReturnKeysTest::press(w, list, Qt::Key_Escape), QString());
             EXPECT_FALSE(w->isVisible()) << "Esc left Calculation History open";
         });
     }},
    {"AisGpsConfig",
     [](ReturnKeysTest& t) {
         t.inWindow("mnuGPSAISConfig", "FrmAISGPSConfig", [](QWidget* w) {
             EXPECT_EQ(ReturnKeysTest::press(w, w->focusWidget()), kOK);
             EXPECT_FALSE(w->isVisible());
         });
     }},
    // The GPS enable window opens on its port list: Return is OK, not Test Port.
    {"GpsEnable",
     [](ReturnKeysTest& t) {
         t.inWindow("mnuGPSattach", "FrmGPSLog", [](QWidget* w) {
             auto* log = qobject_cast<instruments::FrmGPSLog*>(w);
             log->chkNmeaLogOn->setChecked(false);
             EXPECT_EQ(ReturnKeysTest::press(w, w->focusWidget()), kOK);
         });
     }},
    {"CommsInfo",
     [](ReturnKeysTest& t) {
         t.inWindow("mnuCommsMonitor", "FrmCommsInfo", [](QWidget* w) {
             EXPECT_EQ(ReturnKeysTest::press(w, w->focusWidget()), QStringLiteral("Done"));
             EXPECT_FALSE(w->isVisible());
         });
     }},
    // Quick Instructions: Return closes them, nothing printed.
    {"QuickInstructions",
     [](ReturnKeysTest& t) {
         t.inWindow("mnuQuickHelp", "FrmQuickInstructions", [](QWidget* w) {
             EXPECT_EQ(ReturnKeysTest::press(w, w->focusWidget()), kOK);
             EXPECT_FALSE(w->isVisible());
         });
     }},
    // Sun times: Return in the latitude box calculates; Return in the results closes them,
    // nothing printed.
    {"SunResults",
     [](ReturnKeysTest& t) {
         bool calculated = false, closed = false;
         QPointer<QWidget> tides;
         t.withModals([&] { test::chooseMenuItem(*t.window, "mnuTidesCalculate"); }, [&](QWidget* w) {
             const QString name = test::windowClassName(w);
             if (name == "FrmCorvaneTides" && !tides) {
                 tides = w;
                 w->findChild<QAction*>(QStringLiteral("mnusunrise"))->trigger();
             } else if (auto* sun = qobject_cast<Frmsunrise*>(w)) {
                 calculated = ReturnKeysTest::press(w, sun->latitude) == QStringLiteral("Calculate");
             } else if (name == "Frmriseresults") {
                 closed = ReturnKeysTest::press(w, w->focusWidget()) == kDotOK && !w->isVisible();
             }
             if (w->isVisible())
                 ReturnKeysTest::shut(w);
         });
         EXPECT_TRUE(calculated);
         EXPECT_TRUE(closed);
     }},
    // Calculate Course for Route: leg 1 chosen and 6 typed as its speed, Return: Accept
    // changes the leg; Return in the departure time calculates the passage.
    {"CalcRouteLegSpeed",
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         t.inWindow("mnucalcrte", "FrmCalcRoute", [&t](QWidget* w) {
             auto* calc = qobject_cast<FrmCalcRoute*>(w);
             ReturnKeysTest::clickLine(calc->List1, 1); // leg 1's speed line
             test::retype(calc->txtroutespeed, QStringLiteral("6"));
             EXPECT_EQ(ReturnKeysTest::press(w, calc->txtroutespeed), QStringLiteral("Accept"));
             // The first leg's speed, held by the route's second point; the next leg keeps its 5.
             EXPECT_FLOAT_EQ(t.parts.routes.point(1).BoatSpeed, 6.0f);
             EXPECT_FLOAT_EQ(t.parts.routes.point(2).BoatSpeed, 5.0f);
         });
     }},
    {"CalcRouteCalculate",
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         QString pressed;
         t.withModals([&] { test::chooseMenuItem(*t.window, "mnucalcrte"); }, [&](QWidget* w) {
             if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
                 test::retype(calc->rtedeptime, QStringLiteral("09:40"));
                 pressed = ReturnKeysTest::press(w, calc->rtedeptime);
             }
             if (w->isVisible())
                 ReturnKeysTest::shut(w);
         });
         EXPECT_EQ(pressed, QStringLiteral("Calculate"));
         EXPECT_FALSE(t.parts.passage.LegSteps.empty()) << t.messages.join(" | ").toStdString();
     }},
    {"WindCalculation",
     [](ReturnKeysTest& t) {
         t.inWindow("mnuWindEnter", "FrmWind", [](QWidget* w) {
             EXPECT_EQ(ReturnKeysTest::press(w, w->focusWidget()), kOK);
             EXPECT_FALSE(w->isVisible());
         });
     }},
    // Wind Calculation over a route: Tab by Tab to the route list, which lands on its first
    // line; Return there works out leg 1's speed from the polar (as a double-click on it does)
    // and presses no button: the window stays open.
    {"WindCalculationRouteListFirstLine",
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         const float before = t.parts.routes.point(1).BoatSpeed;
         t.inWindow("mnuWindEnter", "FrmWind", [](QWidget* w) {
             auto* wind = qobject_cast<FrmWind*>(w);
             ASSERT_GT(wind->List1->count(), 0);
             ASSERT_FALSE(wind->lblBoat->text().isEmpty()); // a set-up is chosen
             wind->txtWindSpeed->setFocus(Qt::TabFocusReason);
             for (int tabs = 0; tabs < 40 && w->focusWidget() != wind->List1; ++tabs)
                 QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
             ASSERT_EQ(w->focusWidget(), wind->List1);
             QString pressed;
             QList<QMetaObject::Connection> watch;
             for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                 watch << QObject::connect(b, &QAbstractButton::clicked, b, [&pressed, b] { pressed = b->text(); });
             QTest::keyClick(wind->List1, Qt::Key_Return);
             for (const QMetaObject::Connection& c : watch)
                 QObject::disconnect(c);
             EXPECT_EQ(pressed, QString());
             EXPECT_TRUE(w->isVisible());
             EXPECT_EQ(wind->List1->currentRow(), 0);
             EXPECT_FALSE(wind->txtResult->text().isEmpty());
         });
         EXPECT_NE(t.parts.routes.point(1).BoatSpeed, before);
         EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join(" | ").toStdString();
     }},
    // The polar editor, a window with no default button: Return in each box runs the command of
    // the part it stands in, and the user's polar holds what was typed (10 kn column).
    {"PolarEditor",
     [](ReturnKeysTest& t) {
         const QString polars = t.folders->appData() + "/CorvaneVexa/Polars.db";
         QString setUp;
         t.inWindow(
             "mnuWindEnter", "FrmEditPlot",
             [&](QWidget* w) {
                 auto* editor = qobject_cast<FrmEditPlot*>(w);
                 setUp = t.parts.polars.SelectedSetUp();
                 QTest::mouseClick(editor->optWindPlot[5], Qt::LeftButton, {}, QPoint(6, editor->optWindPlot[5]->height() / 2));
                 ASSERT_EQ(editor->SelectedWindSpeed(), 10);
                 // The angle 90 chosen on the diagram, for the frame that changes a cell by wind speed.
                 QTest::mouseClick(editor->Picture1, Qt::LeftButton, {}, editor->Picture1->toPixels(QPointF(40, 0)).toPoint());
                 ASSERT_EQ(editor->SelectedWindAngle(), 90.0f);
                 struct Box {
                     const char* what;
                     std::function<QLineEdit*()> fill; // types the part's boxes; the box Return is pressed in
                     const char* button;
                     std::function<bool()> done;
                 };
                 const QString first = editor->txtEditSpeed[0]->text();
                 const Box boxes[] = {
                     {"a speed box of the column",
                      [&] {
                          test::retype(editor->txtEditSpeed[2], QStringLiteral("3.3"));
                          return editor->txtEditSpeed[2];
                      },
                      "Accept Change", [&] { return test::polarCell(polars, setUp, 40, 10) == std::optional<double>(3.3); }},
                     {"the amount to add",
                      [&] {
                          test::retype(editor->txtAddSubtract, QStringLiteral("1"));
                          return editor->txtAddSubtract;
                      },
                      "Adjust +/-", [&] { return editor->txtEditSpeed[0]->text() != first; }},
                     {"the boat speed of the frame by angle",
                      [&] {
                          test::retype(editor->txtAngle, QStringLiteral("45"));
                          test::retype(editor->txtBoatSpeed2, QStringLiteral("5.4"));
                          return editor->txtBoatSpeed2;
                      },
                      "Change Data", [&] { return test::polarCell(polars, setUp, 45, 10) == std::optional<double>(5.4); }},
                     {"the boat speed of the frame by wind speed",
                      [&] {
                          test::retype(editor->txtWindSpeed1, QStringLiteral("12"));
                          test::retype(editor->txtBoatSpeed1, QStringLiteral("6.1"));
                          return editor->txtBoatSpeed1;
                      },
                      "Change Data", [&] { return test::polarCell(polars, setUp, 90, 12) == std::optional<double>(6.1); }},
                 };
                 for (const Box& b : boxes) {
                     SCOPED_TRACE(b.what);
                     QLineEdit* box = b.fill();
                     EXPECT_EQ(ReturnKeysTest::press(w, box), QString::fromLatin1(b.button));
                     EXPECT_TRUE(b.done());
                     EXPECT_TRUE(w->isVisible());
                 }
             },
             "FrmWind", "mnuEditPolar");
         EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join(" | ").toStdString();
     }},
    // The route editor: a route point's name changed, keypad Enter: Change renames the point in
    // the editor's copy; OK (which replaces the route and closes the window) is not pressed.
    {"RouteEditorKeypadEnter",
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         const QString secondName = t.parts.routes.point(2).Name;
         FrmRouteEdit editor(t.parts.routes, t.waypointFolder(), QStringLiteral("Sample.gpx"), t.window.get());
         editor.show();
         ASSERT_GT(editor.lstRoutePoints->count(), 2);
         editor.lstRoutePoints->setCurrentRow(1);
         test::retype(editor.txtWayName, QStringLiteral("Bembridge"));
         EXPECT_EQ(ReturnKeysTest::press(&editor, editor.txtWayName, Qt::Key_Enter, Qt::KeypadModifier),
                   QStringLiteral("Change"));
         EXPECT_TRUE(editor.isVisible());
         EXPECT_TRUE(editor.lstRoutePoints->item(1)->text().startsWith("Bembridge")) << editor.lstRoutePoints->item(1)->text().toStdString();
         EXPECT_EQ(t.parts.routes.point(2).Name, secondName); // the route itself waits for OK
     }},
    // True and Apparent Wind, a window without a default button: keypad Enter in a box calculates
    // from that box's side.
    {"TrueAndApparentWindKeypadEnter",
     [](ReturnKeysTest& t) {
         t.inWindow("mnuWindTrueApp", "FrmTrueAppWind", [](QWidget* w) {
             auto* wind = qobject_cast<FrmTrueAppWind*>(w);
             wind->txtAppWindDir->clear();
             test::retype(wind->txtWindDir, QStringLiteral("090"));
             EXPECT_EQ(ReturnKeysTest::press(w, wind->txtWindDir, Qt::Key_Enter, Qt::KeypadModifier),
                       QStringLiteral("Calculate Apparent Wind"));
             EXPECT_FALSE(wind->txtAppWindDir->text().isEmpty());
             EXPECT_EQ(ReturnKeysTest::press(w, wind->txtBoatSpeed, Qt::Key_Enter, Qt::KeypadModifier),
                       QStringLiteral("Calculate True Wind"));
             EXPECT_TRUE(w->isVisible());
         });
     }},
    // Course Over Ground as Text: a line of the track clicked, Return: Export As Text writes the
    // file; Return with the focus in the list does the same.
    {"CogTextExport",
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.calculatePassage());
         const QString file = DefaultCogExportFolder(t.folders->documents()) + DefaultCogExportFileName();
         for (bool click : {true, false}) {
             QFile::remove(file);
             t.messages.clear();
             t.inWindow("mnuFileCOGExport", "FrmCOGexport", [click](QWidget* w) {
                 auto* e = qobject_cast<FrmCOGexport*>(w);
                 ASSERT_GT(e->lstCOG->count(), 1);
                 if (click)
                     ReturnKeysTest::clickLine(e->lstCOG, 1);
                 EXPECT_EQ(ReturnKeysTest::press(w, e->lstCOG), QStringLiteral("Export As Text"));
                 EXPECT_FALSE(w->isVisible());
             });
             ASSERT_FALSE(t.messages.isEmpty()) << (click ? "clicked" : "in the list");
             EXPECT_TRUE(t.messages.last().startsWith("File Exported to")) << t.messages.join(" | ").toStdString();
             EXPECT_TRUE(QFile::exists(file));
         }
     }},
    // Google Earth route export: a file name typed, Return: the file written.
    {"GoogleRouteExport",
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         t.inWindow("mnuRouteExportGoogle", "FrmGoogleRouteExport", [](QWidget* w) {
             auto* e = qobject_cast<FrmGoogleRouteExport*>(w);
             QTest::keyClicks(e->txtFileName, QStringLiteral("Dover to Calais"));
             EXPECT_EQ(ReturnKeysTest::press(w, e->txtFileName), QStringLiteral("Export"));
         });
         ASSERT_FALSE(t.messages.isEmpty());
         EXPECT_TRUE(t.messages.first().startsWith("File saved to Dover to Calais.kml")) << t.messages.first().toStdString();
     }},
    // Change Chart's Select Chart: a chart chosen, Return: OK.
    {"SelectChart",
     [](ReturnKeysTest& t) {
         t.inWindow("mnuSelectChartVisually", "FrmLoadChart", [](QWidget* w) {
             auto* choice = qobject_cast<FrmLoadChart*>(w);
             ASSERT_GT(choice->List1->count(), 0);
             ReturnKeysTest::clickLine(choice->List1, 0);
             ASSERT_TRUE(choice->cmdOK->isEnabled());
             EXPECT_EQ(ReturnKeysTest::press(w, choice->List1), kOK);
             EXPECT_EQ(choice->result(), QDialog::Accepted);
         });
     }},
    // Locate a Waypoint Mark: a name typed in the search box, Return: the waypoint found is
    // the one located (no search again moving past it).
    {"LocateWaypoint",
     [](ReturnKeysTest& t) {
         t.inWindow("mnuGoToWaypoint", "FrmWayFileLocate", [](QWidget* w) {
             auto* locate = qobject_cast<FrmWayFileLocate*>(w);
             QTest::keyClicks(locate->txtSearch, QStringLiteral("Anvil"));
             ASSERT_NE(locate->List1->currentItem(), nullptr);
             const QString found = locate->List1->currentItem()->text();
             EXPECT_TRUE(found.startsWith("Anvil")) << found.toStdString();
             EXPECT_EQ(ReturnKeysTest::press(w, locate->txtSearch), kOK);
             EXPECT_EQ(locate->result(), QDialog::Accepted);
             EXPECT_EQ(locate->List1->currentItem()->text(), found);
             EXPECT_NE(locate->LocateLat, 0.0f);
         });
     }},
    // Create A New Waypoint File: a name typed, Return: the file written.
    {"NewWaypointFile",
     [](ReturnKeysTest& t) {
         t.inWindow("mnuWayCreateNew", "FrmNewWay", [](QWidget* w) {
             auto* create = qobject_cast<FrmNewWay*>(w);
             test::retype(create->txtNewWayName, QStringLiteral("Harbours"));
             EXPECT_EQ(ReturnKeysTest::press(w, create->txtNewWayName), kOK);
         });
         EXPECT_TRUE(QFile::exists(t.waypointFolder() + "/Harbours.gpx")) << t.messages.join(" | ").toStdString();
     }},
    // "Save the current waypoint file as....": a name typed, Return: the file written.
    {"SaveWaypointFileAs",
     [](ReturnKeysTest& t) {
         t.inWindow("mnuFileWayPoints", "FrmWaySave", [](QWidget* w) {
             auto* save = qobject_cast<FrmWaySave*>(w);
             test::retype(save->txtNewRouteName, QStringLiteral("Harbours"));
             EXPECT_EQ(ReturnKeysTest::press(w, save->txtNewRouteName), kOK);
         });
         EXPECT_TRUE(QFile::exists(t.waypointFolder() + "/Harbours.gpx")) << t.messages.join(" | ").toStdString();
     }},
    // Edit Tidal Diamonds: the area's diamond file opened, its first diamond chosen, a rate
    // retyped, Return: Change Selected writes it into the file.
    {"DiamondEditorChangeSelected",
     [](ReturnKeysTest& t) {
         streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return AreaDiamondFilePath(); };
         const auto reset = qScopeGuard([] { resetStreamsDialogs(); });
         t.window->setItemVisible(QStringLiteral("mnuTools"), true);
         t.inWindow("mnuDiamondsEdit", "FrmEditDiamond", [](QWidget* w) {
             auto* editor = qobject_cast<FrmEditDiamond*>(w);
             editor->openAction()->trigger();
             ReturnKeysTest::clickLine(editor->diamondList(), 0);
             test::retype(editor->spRateBox(6), QStringLiteral("2.5"));
             EXPECT_EQ(ReturnKeysTest::press(w, editor->spRateBox(6)), QStringLiteral("Change Selected"));
             EXPECT_FALSE(editor->hasUnwrittenChanges());
         });
         const std::vector<DiamondRecord> onFile = readDiamondRecords(AreaDiamondFilePath());
         ASSERT_FALSE(onFile.empty());
         EXPECT_EQ(onFile[0].SpRate[7], 2.5f);
     }},
    // F8's stream file window, Return as it opens (no Tab first): Load asks for the file, which
    // Exit then loads as the second diamond file.
    {"StreamFileLoad",
     [](ReturnKeysTest& t) {
         int asked = 0;
         streamsDialogs().openFile = [&asked](QWidget*, const QString&, const QString&) {
             ++asked;
             return AreaDiamondFilePath();
         };
         const auto reset = qScopeGuard([] { resetStreamsDialogs(); });
         t.window->setItemVisible(QStringLiteral("mnuTools"), true);
         bool opened = false;
         t.withModals([&] { QTest::keyClick(t.window->chartWidget(), Qt::Key_F8); }, [&](QWidget* w) {
             if (auto* choice = qobject_cast<FrmSelectL25*>(w)) {
                 opened = true;
                 QWidget* focused = choice->focusWidget() ? choice->focusWidget() : choice;
                 EXPECT_EQ(ReturnKeysTest::press(choice, focused), choice->loadButton()->text());
                 EXPECT_EQ(asked, 1);
                 EXPECT_EQ(choice->chosenPath(), AreaDiamondFilePath());
                 QTest::mouseClick(choice->exitButton(), Qt::LeftButton);
             } else if (w->isVisible()) {
                 t.shut(w);
             }
         });
         EXPECT_TRUE(opened);
         EXPECT_FALSE(t.window->chartPane()->state.SecondDiamondFileName.isEmpty()) << t.messages.join(" | ").toStdString();
     }},
};

class ReturnKeys : public ReturnKeysTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnKeys, RunsTheMainAction) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Windows, ReturnKeys, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// ---- A window that showed a message, or any window over it, has the keyboard back as that
// window closes, with the focus where it was: Return and Esc work there at once, no click first.

const ReturnCase kAfterAMessage[] = {
    // Enter GPS Comment with no fix: OK refused.
    {"GpsCommentWithoutFix",
     [](ReturnKeysTest& t) {
         t.refusedThenKeys(
             [&t] {
                 instruments::FrmGPSComment comment(t.parts.instruments, 10, t.window.get());
                 comment.exec();
             },
             "FrmGPSComment",
             [](QWidget* w) {
                 auto* comment = qobject_cast<instruments::FrmGPSComment*>(w);
                 QTest::keyClicks(comment->Text1[0], QStringLiteral("Reefed off the breakwater"));
                 ReturnKeysTest::keyToWindowWithKeyboard(w, Qt::Key_Return);
             },
             QStringLiteral("No current GPS fix"));
     }},
    // Create A New Waypoint File with no name typed.
    {"NewWaypointFileWithoutName",
     [](ReturnKeysTest& t) {
         t.refusedThenKeys([&t] { test::chooseMenuItem(*t.window, "mnuWayCreateNew"); }, "FrmNewWay",
                           [](QWidget* w) { ReturnKeysTest::keyToWindowWithKeyboard(w, Qt::Key_Return); },
                           QStringLiteral("Enter a new waypoint file name"));
     }},
    // General Settings with a vessel speed of 0.
    {"GeneralSettingsNoSpeed",
     [](ReturnKeysTest& t) {
         const float before = Config.BoatSpeed;
         t.refusedThenKeys([&t] { test::chooseMenuItem(*t.window, "mnuConfigProgram"); }, "FrmConfigure",
                           [](QWidget* w) {
                               auto* speed = w->findChild<QLineEdit*>(QStringLiteral("Txtboatspeed"));
                               ASSERT_NE(speed, nullptr);
                               test::retype(speed, QStringLiteral("0"));
                               speed->setFocus();
                               ReturnKeysTest::keyToWindowWithKeyboard(w, Qt::Key_Return);
                           },
                           QStringLiteral("Enter a value for Vessel Speed"));
         EXPECT_FLOAT_EQ(Config.BoatSpeed, before);
     }},
    // Calculate Course for Route with a departure time that is no time.
    {"CalculateRouteBadTime",
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         t.refusedThenKeys([&t] { test::chooseMenuItem(*t.window, "mnucalcrte"); }, "FrmCalcRoute",
                           [](QWidget* w) {
                               auto* calc = qobject_cast<FrmCalcRoute*>(w);
                               test::retype(calc->rtedeptime, QStringLiteral("27:99"));
                               calc->rtedeptime->setFocus();
                               ReturnKeysTest::keyToWindowWithKeyboard(w, Qt::Key_Return);
                           },
                           QString());
         EXPECT_TRUE(t.parts.passage.LegSteps.empty());
     }},
    // Load Existing Route, a file without points: OK says so and the window stays.
    {"LoadRouteWithoutPoints",
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         t.nextFile = routesFolderIn(t.folders->documents()) + "/Empty.gpx";
         ASSERT_TRUE(test::writeFile(t.nextFile, emptyGpxText()));
         t.refusedThenKeys([&t] { test::chooseMenuItem(*t.window, "mnuLoadExistRoute"); }, "FrmRouteLoad",
                           [](QWidget* w) {
                               QTRY_VERIFY(qobject_cast<FrmRouteLoad*>(w)->PointsRead);
                               ReturnKeysTest::keyToWindowWithKeyboard(w, Qt::Key_Return);
                           },
                           QStringLiteral("Empty.gpx holds no route point: there is nothing to load."));
         EXPECT_EQ(t.parts.routes.pointCount(), 11);
     }},
    // Load Existing Route through the real file dialog: the route chosen there, the list it
    // fills has the keyboard, and Return is OK.
    {"LoadRouteAfterItsFileDialog",
     [](ReturnKeysTest& t) {
         waypointsDialogs().openFile = [](QWidget* parent, const QString& folder, const QString& filter) {
             return askForFile(parent, FileAsk::Open, folder, filter);
         };
         const QString route = routesFolderIn(t.folders->documents()) + "/Sample Route.gpx";
         bool listed = false;
         t.withModals([&t] { test::chooseMenuItem(*t.window, "mnuLoadExistRoute"); }, [&](QWidget* w) {
             if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
                 // The route's path typed as its file name, and Return: Open.
                 auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                 ASSERT_NE(name, nullptr);
                 name->setText(route);
                 QTest::keyClick(name, Qt::Key_Return);
             } else if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
                 QTRY_VERIFY(load->PointsRead);
                 listed = load->lstNewPoints->count() > 0;
                 EXPECT_EQ(load->focusWidget(), load->lstNewPoints);
                 ReturnKeysTest::keyToWindowWithKeyboard(w, Qt::Key_Return);
                 EXPECT_EQ(load->result(), QDialog::Accepted);
             } else if (w->isVisible()) {
                 ReturnKeysTest::shut(w);
             }
         });
         EXPECT_TRUE(listed);
         EXPECT_EQ(t.parts.routes.pointCount(), 11);
     }},
};

class KeysAfterAMessage : public ReturnKeysTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(KeysAfterAMessage, WorkAtOnceInTheWindowLeft) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Windows, KeysAfterAMessage, ::testing::ValuesIn(kAfterAMessage),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// ---- A window that opens right after a file window (it asks for its file as it opens): once the
// file is chosen there, the window has the keyboard with the focus on its list, so Down moves in
// the list and Return runs its main action at once, no click first. Through each way a person
// opens it; the file window is the program's own, answered by the file's name and Return.

void loadRouteAfterItsFileWindow(ReturnKeysTest& t, const std::function<void()>& open)
{
    waypointsDialogs().openFile = [](QWidget* parent, const QString& folder, const QString& filter) {
        return askForFile(parent, FileAsk::Open, folder, filter);
    };
    const QString route = routesFolderIn(t.folders->documents()) + "/Sample Route.gpx";
    // The person works in the main window: it has the keyboard as the command runs, and the
    // Load Route window is not yet the active one as its file window comes.
    t.window->show();
    t.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.window.get()));
    bool asked = false, loaded = false;
    t.withModals(open, [&](QWidget* w) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
            asked = true;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(route);
            QTest::keyClick(name, Qt::Key_Return);
        } else if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
            QTRY_VERIFY(load->PointsRead);
            QCoreApplication::processEvents();
            ASSERT_GT(load->lstNewPoints->count(), 1);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, load->lstNewPoints) << "the focus is on "
                                                 << (focus ? test::describeWindow(focus->window()).toStdString() + " "
                                                                 + focus->metaObject()->className()
                                                           : std::string("nothing"))
                                                 << ", not on the Load Route window's list";
            const int before = load->lstNewPoints->currentRow();
            if (ReturnKeysTest::keyToWindowWithKeyboard(w, Qt::Key_Down)) {
                EXPECT_GT(load->lstNewPoints->currentRow(), before) << "Down did not move in the route's list";
                ReturnKeysTest::keyToWindowWithKeyboard(w, Qt::Key_Return);
            }
            loaded = load->result() == QDialog::Accepted;
        } else if (w->isVisible()) {
            ReturnKeysTest::shut(w);
        }
    });
    EXPECT_TRUE(asked) << "no file window";
    EXPECT_TRUE(loaded) << "Return did not run OK in Load Route";
    EXPECT_EQ(t.parts.routes.pointCount(), 11);
}

const ReturnCase kAfterAFileWindow[] = {
    {"LoadRouteFromTheFileMenu",
     [](ReturnKeysTest& t) { loadRouteAfterItsFileWindow(t, [&t] { test::chooseMenuItem(*t.window, "mnuLoadExistRoute"); }); }},
    {"LoadRouteFromTheRouteMenu",
     [](ReturnKeysTest& t) { loadRouteAfterItsFileWindow(t, [&t] { test::chooseMenuItem(*t.window, "mnuLoadExistingRoute"); }); }},
    {"LoadRouteFromTheToolbar",
     [](ReturnKeysTest& t) {
         loadRouteAfterItsFileWindow(t, [&t] {
             using T = FrmChart::ToolbarId;
             t.window->clickButton(T::Main, t.window->button(T::Main, QStringLiteral("OPENROUTE"))->index);
         });
     }},
};

class KeysAfterAFileWindow : public ReturnKeysTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(KeysAfterAFileWindow, WorkAtOnceInTheWindowItOpens) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Windows, KeysAfterAFileWindow, ::testing::ValuesIn(kAfterAFileWindow),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// ---- Esc spares the program's main windows: it closes no menu window, so it never ends the
// program (the disclaimer's Decline does that) nor closes the chart. The manual viewer is a
// window to read in: Esc closes it, as its File > Exit does, and the chart stays. Esc is
// pressed on a control of each, as a person does.

// A control of `w` that takes the keyboard: the one holding it, else the first in tab order.
QWidget* controlOf(QWidget* w)
{
    if (QWidget* f = w->focusWidget(); f && f != w)
        return f;
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain())
        if (c->window() == w && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
            return c;
    return nullptr;
}

const ReturnCase kMainWindows[] = {
    // The disclaimer, the focus on Accept: neither accepted nor declined, still shown.
    {"Disclaimer",
     [](ReturnKeysTest&) {
         FrmDisclaimer form;
         ASSERT_TRUE(form.load());
         form.activateWindow();
         QSignalSpy accepted(&form, &FrmDisclaimer::accepted);
         QSignalSpy declined(&form, &FrmDisclaimer::declined);
         EXPECT_EQ(ReturnKeysTest::press(&form, form.acceptButton(), Qt::Key_Escape), QString());
         EXPECT_TRUE(form.isVisible());
         EXPECT_EQ(accepted.count(), 0);
         EXPECT_EQ(declined.count(), 0);
     }},
    // The chart window, from its route box.
    {"Chart",
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         t.window->activateWindow();
         EXPECT_EQ(ReturnKeysTest::press(t.window.get(), t.window->routeCombo(), Qt::Key_Escape), QString());
         EXPECT_TRUE(t.window->isVisible());
         EXPECT_EQ(t.parts.routes.pointCount(), 11);
     }},
    {"ManualViewer",
     [](ReturnKeysTest& t) {
         ASSERT_FALSE(ManualEntries().empty());
         t.window->item(ManualEntries().front().itemName)->trigger();
         QPointer<FrmPdfReader> viewer = OpenManualViewer();
         ASSERT_FALSE(viewer.isNull());
         QWidget* control = controlOf(viewer);
         ASSERT_NE(control, nullptr);
         EXPECT_EQ(ReturnKeysTest::press(viewer, control, Qt::Key_Escape), QString());
         EXPECT_TRUE(viewer.isNull() || !viewer->isVisible());
         EXPECT_TRUE(t.window->isVisible());
         if (viewer)
             viewer->close();
     }},
};

class EscInMainWindows : public ReturnKeysTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(EscInMainWindows, LeavesThemOpenButTheManual) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Windows, EscInMainWindows, ::testing::ValuesIn(kMainWindows),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// ---- A window that is not modal takes the keyboard as it shows, as a modal one does, so the
// window it was opened from does not go on taking the keys meant for it; one its command brings
// to the front again, open behind the main window, takes it again. Every window the program
// shows without making it modal is a row. The offscreen desktop makes every window active as it
// shows, asked or not, so the rows watch the program's request for the keyboard (the one
// hand-over every request goes through); a window brought to the front while open is made
// active only when asked, so there the window active is read back too.

struct ModelessCase {
    const char* name;
    // Opens the window as a person does; `shown` runs on it while it is open.
    std::function<void(ReturnKeysTest&, const std::function<void(QWidget*)>& shown)> open;
    // The command that brings the same window to the front again; none where each opening
    // makes a window of its own.
    std::function<void(ReturnKeysTest&)> again = {};
};

void runManualItem(ReturnKeysTest& t)
{
    ASSERT_FALSE(ManualEntries().empty());
    test::chooseMenuItem(*t.window, ManualEntries().front().itemName);
}

const ModelessCase kModelessWindows[] = {
    {"GpsMonitor",
     [](ReturnKeysTest& t, const std::function<void(QWidget*)>& shown) {
         // A GPS set on COM4 (a pseudo-terminal), GPS Enable, OK; then GPS > Display.
         ASSERT_TRUE(instruments::test::PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
         instruments::test::PtyPair set;
         ASSERT_TRUE(set.ready());
         t.parts.serial.setPortPath(3, set.link);
         Config.GPSPortIndex = 3;
         Config.DataLogging = 0;
         t.withModals([&t] { test::chooseMenuItem(*t.window, "mnuGPSattach"); }, [](QWidget* w) {
             if (auto* enable = qobject_cast<instruments::FrmGPSLog*>(w))
                 QTest::mouseClick(enable->cmdOk, Qt::LeftButton);
             if (w->isVisible())
                 ReturnKeysTest::shut(w);
         });
         ASSERT_TRUE(t.window->GpsOn()) << t.messages.join(" | ").toStdString();
         test::chooseMenuItem(*t.window, "mnugpsdisplay");
         auto* monitor = t.window->findChild<instruments::FrmGpsDetail*>();
         ASSERT_TRUE(monitor && monitor->isVisible()) << "the GPS monitor did not open";
         shown(monitor);
         monitor->close();
         test::chooseMenuItem(*t.window, "mnuPosGpsDisconnect");
     },
     [](ReturnKeysTest& t) { test::chooseMenuItem(*t.window, "mnugpsdisplay"); }},
    {"UploadWaypoint",
     [](ReturnKeysTest& t, const std::function<void(QWidget*)>& shown) {
         // Route > Course Over Ground, a destination typed, Copy Dest to GPS and Yes.
         t.answer = true;
         bool opened = false;
         t.withModals([&t] { test::chooseMenuItem(*t.window, "mnuCalcCOG"); }, [&](QWidget* w) {
             if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
                 cog->txtdestlat->setText(QStringLiteral("51.07.30N"));
                 cog->txtdestlon->setText(QStringLiteral("001.20.00E"));
                 QTest::mouseClick(cog->CmdDesttogps, Qt::LeftButton);
                 if (auto* upload = cog->findChild<instruments::FrmSingwayup*>(); upload && upload->isVisible()) {
                     opened = true;
                     shown(upload);
                     upload->close();
                 }
             }
             if (w->isVisible())
                 ReturnKeysTest::shut(w);
         });
         EXPECT_TRUE(opened) << "Upload Waypoint did not open: " << t.messages.join(" | ").toStdString();
     }},
    {"HistoricalTrackTable",
     [](ReturnKeysTest& t, const std::function<void(QWidget*)>& shown) {
         // File > Historical Track, the sample passage's log, "Table", OK.
         t.withModals([&t] { test::chooseMenuItem(*t.window, "mnuhistPlot"); }, [&](QWidget* w) {
             if (auto* select = qobject_cast<instruments::FrmTrackSelect*>(w)) {
                 const auto found = select->trackFileBox->findItems(QStringLiteral("Sample Passage.nmea"), Qt::MatchExactly);
                 ASSERT_EQ(found.size(), 1);
                 QTest::mouseClick(select->trackFileBox->viewport(), Qt::LeftButton, {},
                                   select->trackFileBox->visualItemRect(found[0]).center());
                 select->optTable->setChecked(true);
                 QTest::mouseClick(select->cmdOk, Qt::LeftButton);
             }
             if (w->isVisible())
                 ReturnKeysTest::shut(w);
         });
         auto* table = t.window->findChild<instruments::FrmHistTrack*>();
         ASSERT_TRUE(table && table->isVisible()) << "the track table did not open: " << t.messages.join(" | ").toStdString();
         shown(table);
         table->close();
     }},
    {"Manual",
     [](ReturnKeysTest& t, const std::function<void(QWidget*)>& shown) {
         ASSERT_NO_FATAL_FAILURE(runManualItem(t));
         QPointer<FrmPdfReader> viewer = OpenManualViewer();
         ASSERT_TRUE(viewer && viewer->isVisible()) << "the manual did not open";
         shown(viewer);
     },
     runManualItem},
};

class ModelessWindows : public ReturnKeysTest, public ::testing::WithParamInterface<ModelessCase> {};

TEST_P(ModelessWindows, TakeTheKeyboardAsTheyShow)
{
    const ModelessCase& c = GetParam();
    QList<QPointer<QWidget>> handed;
    const KeyboardHandOver desktop = setKeyboardHandOver(nullptr);
    setKeyboardHandOver([&handed, desktop](QWidget* w) {
        handed << w;
        desktop(w);
    });
    const auto putBack = qScopeGuard([desktop] { setKeyboardHandOver(desktop); });
    auto askedFor = [&handed](const QWidget* w) { return handed.contains(const_cast<QWidget*>(w)); };

    // The person works in the main window as the command runs.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    bool opened = false;
    c.open(*this, [&](QWidget* w) {
        opened = true;
        EXPECT_TRUE(askedFor(w)) << test::describeWindow(w).toStdString() << " showed without taking the keyboard";
        if (!c.again)
            return;
        // Left open behind the main window, which the person works in again.
        window->showNormal();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }, 5000));
        handed.clear();
        c.again(*this);
        EXPECT_TRUE(askedFor(w)) << test::describeWindow(w).toStdString()
                                 << " was brought to the front without taking the keyboard";
        EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000))
            << test::describeWindow(w).toStdString() << " is not the active window: "
            << test::describeWindow(QApplication::activeWindow()).toStdString() << " is";
    });
    EXPECT_TRUE(opened);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window.get() && w->isVisible() && !qobject_cast<QMenu*>(w))
            w->close();
}

INSTANTIATE_TEST_SUITE_P(Windows, ModelessWindows, ::testing::ValuesIn(kModelessWindows),
                         [](const ::testing::TestParamInfo<ModelessCase>& info) { return std::string(info.param.name); });

// ---- the question boxes, as the program shows them

struct BoxCase {
    const char* name;
    Qt::Key key;
    std::function<int()> ask; // the answer: 1 the first button, 0 the second, -1 Cancel
    int expected;
};

const BoxCase kBoxes[] = {
    {"OkCancelReturnIsOk", Qt::Key_Return, [] { return AskOkCancel(QStringLiteral("Go on?")) ? 1 : 0; }, 1},
    {"OkCancelEscIsCancel", Qt::Key_Escape, [] { return AskOkCancel(QStringLiteral("Go on?")) ? 1 : 0; }, 0},
    {"YesNoReturnIsYes", Qt::Key_Return, [] { return AskYesNo(QStringLiteral("Go on?")) ? 1 : 0; }, 1},
    {"YesNoStartingOnNo", Qt::Key_Return,
     [] { return AskYesNo(QStringLiteral("Go on?"), QStringLiteral("Corvane"), nullptr, DefaultButton::No) ? 1 : 0; }, 0},
};

class QuestionBoxKeys : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override
    {
        oldHandler = setMessageHandler(nullptr);
        oldQuestions = setQuestionHandler(nullptr);
        installMessageBoxHandlers();
    }
    void TearDown() override
    {
        setMessagePresenter({});
        setQuestionHandler(oldQuestions);
        setMessageHandler(oldHandler);
    }
    MessageHandler oldHandler;
    QuestionHandler oldQuestions;
};

TEST_P(QuestionBoxKeys, KeepTheirDefault)
{
    QString pressedOn;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        watcher.stop();
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        pressedOn = focus->metaObject()->className();
        QTest::keyClick(focus, GetParam().key);
        if (box->isVisible()) { // the key did nothing: fail at once, not by hanging
            ADD_FAILURE() << "the key left the box open";
            box->done(-1);
        }
    });
    watcher.start(20);
    EXPECT_EQ(GetParam().ask(), GetParam().expected) << "key pressed on " << pressedOn.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Program, QuestionBoxKeys, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// ---- a question whose Yes loses what cannot be had back starts on No: Return keeps the data

struct KeepCase {
    const char* name;
    QStringList questions; // how the questions answered by Return start, in order
    std::function<void(ReturnKeysTest&)> run; // the command, with Return in its questions, and the data read back
    QMessageBox::StandardButton then = QMessageBox::No; // the answer to any later question
};

const QByteArray kReadInPart =
    "<?xml version=\"1.0\"?>\n<gpx><wpt lat=\"50\" lon=\"-1\"><name>Kept</name></wpt>\n<wpt lat=\"51\" lon=";
const QByteArray kOtherGpx = "<?xml version=\"1.0\"?>\n<gpx><wpt lat=\"50\" lon=\"-1\"><name>Other</name></wpt></gpx>\n";

// The Waypoint Manager on the current file: a point typed and added.
void addInWaypointManager(FrmWayEdit* w)
{
    test::retype(w->txtWayName, QStringLiteral("New"));
    test::retype(w->txtLat, QStringLiteral("50.30.00N"));
    test::retype(w->txtLong, QStringLiteral("001.15.00W"));
    QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
}

QAction* menuAction(QWidget* w, const char* text)
{
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == QLatin1String(text))
            return a;
    ADD_FAILURE() << "no action " << text;
    return nullptr;
}

// Works the window of class `Window` with `work`; other windows are left to be shut.
template <typename Window>
std::function<void(QWidget*)> inside(const std::function<void(Window*)>& work)
{
    return [work](QWidget* w) {
        if (auto* target = qobject_cast<Window*>(w))
            work(target);
    };
}

// Clicks the line `name` of the window's list, then its button: a file chosen and acted on.
template <typename Window>
std::function<void(QWidget*)> lineThenButton(QListWidget* Window::*list, const char* name, QPushButton* Window::*button)
{
    return inside<Window>([=](Window* w) {
        const int row = ReturnKeysTest::rowStarting(w->*list, QString::fromUtf8(name));
        ASSERT_GE(row, 0) << name;
        ReturnKeysTest::clickLine(w->*list, row);
        QTest::mouseClick(w->*button, Qt::LeftButton);
    });
}

const KeepCase kKeeps[] = {
    // A file read in part: adding a point asks before the file is written over.
    {"WaypointFileReadInPart",
     {"The waypoint file was not read completely"},
     [](ReturnKeysTest& t) {
         const QString file = t.currentWaypointFile();
         ASSERT_TRUE(test::writeFile(file, kReadInPart));
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuwayedit"); }, inside<FrmWayEdit>(addInWaypointManager));
         EXPECT_EQ(test::readFile(file), kReadInPart);
     }},
    // A text import that refused a line: the next add asks before the file is replaced.
    {"TextImportRefusedLine",
     {"The file did not import correctly", "The text file was not read completely"},
     [](ReturnKeysTest& t) {
         const QString file = t.currentWaypointFile();
         const QByteArray before = test::readFile(file);
         t.nextFile = t.waypointFolder() + "/marks.txt";
         ASSERT_TRUE(test::writeFile(t.nextFile, "A,,,\nB,50.40.0N,001.05.0W\n"));
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuwayedit"); }, inside<FrmWayEdit>([](FrmWayEdit* w) {
                               if (QAction* import = menuAction(w, "Import from Text"))
                                   import->trigger();
                               addInWaypointManager(w);
                           }));
         EXPECT_EQ(test::readFile(file), before);
     }},
    {"DeleteSelectedWaypoint",
     {"Are you sure you want to delete the selected point"},
     [](ReturnKeysTest& t) {
         const QString file = t.currentWaypointFile();
         const QByteArray before = test::readFile(file);
         int listed = 0, after = -1;
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuwayedit"); }, inside<FrmWayEdit>([&](FrmWayEdit* w) {
                               listed = w->List1->count();
                               ReturnKeysTest::clickLine(w->List1, 0);
                               QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
                               after = w->List1->count();
                           }));
         EXPECT_EQ(test::readFile(file), before);
         EXPECT_GT(listed, 0);
         EXPECT_EQ(after, listed);
     }},
    {"WaypointManagerSaveAsOverAnotherFile",
     {"File exist - Overwrite?"},
     [](ReturnKeysTest& t) {
         t.nextFile = t.waypointFolder() + "/Other.gpx";
         ASSERT_TRUE(test::writeFile(t.nextFile, kOtherGpx));
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuwayedit"); }, inside<FrmWayEdit>([](FrmWayEdit* w) {
                               if (QAction* saveAs = menuAction(w, "Save as "))
                                   saveAs->trigger();
                           }));
         EXPECT_EQ(test::readFile(t.nextFile), kOtherGpx);
     }},
    {"NewWaypointFileOverAnExistingOne",
     {"File already exists - continue and overwrite the contents?"},
     [](ReturnKeysTest& t) {
         const QString file = t.currentWaypointFile();
         const QByteArray before = test::readFile(file);
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuWayCreateNew"); }, inside<FrmNewWay>([&](FrmNewWay* w) {
                               test::retype(w->txtNewWayName, QFileInfo(file).completeBaseName());
                               QTest::mouseClick(w->cmdOk, Qt::LeftButton);
                           }));
         EXPECT_EQ(test::readFile(file), before);
     }},
    {"ConvertedFileOverAnExistingOne",
     {"File exist - Overwrite?"},
     [](ReturnKeysTest& t) {
         ASSERT_TRUE(test::writeFile(t.waypointFolder() + "/old.way", packLegacyWaypoint({"NAB", 50.5f, -1.25f})));
         t.nextFile = t.waypointFolder() + "/old.gpx";
         ASSERT_TRUE(test::writeFile(t.nextFile, kOtherGpx));
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuConverttoGPX"); },
                           lineThenButton(&FrmConvertToGpx::fillist, "old.way", &FrmConvertToGpx::cmdSave));
         EXPECT_EQ(test::readFile(t.nextFile), kOtherGpx);
     }},
    {"RouteSavedOverAnotherFile",
     {"File exist - Overwrite?"},
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         t.nextFile = routesFolderIn(t.folders->documents()) + "/Other.gpx";
         ASSERT_TRUE(test::writeFile(t.nextFile, kOtherGpx));
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuRouteSave"); }, inside<FrmRouteSave>([](FrmRouteSave* w) {
                               QTest::mouseClick(w->cmdSave, Qt::LeftButton);
                           }));
         EXPECT_EQ(test::readFile(t.nextFile), kOtherGpx);
     }},
    {"DeleteWaypointFile",
     {"Do you want to delete the waypoint file"},
     [](ReturnKeysTest& t) {
         const QString file = t.waypointFolder() + "/Buoys.gpx";
         ASSERT_TRUE(test::writeFile(file, kOtherGpx));
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuFileWayDelete"); },
                           lineThenButton(&FrmDeleteWay::File1, "Buoys.gpx", &FrmDeleteWay::cmdOk));
         EXPECT_EQ(test::readFile(file), kOtherGpx);
     }},
    {"DeleteRouteFile",
     {"Are you sure that you want to delete Route File"},
     [](ReturnKeysTest& t) {
         const QString file = routesFolderIn(t.folders->documents()) + "/Sample Route.gpx";
         const QByteArray before = test::readFile(file);
         ASSERT_FALSE(before.isEmpty());
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuFileRouteDelete"); },
                           lineThenButton(&FrmDeleteRoute::File1, "Sample Route.gpx", &FrmDeleteRoute::cmdOk));
         EXPECT_EQ(test::readFile(file), before);
     }},
    {"DeleteHistoricalTrack",
     {"Are you sure that you want to delete Track File"},
     [](ReturnKeysTest& t) {
         const QString file = t.parts.instruments.tracksFolder() + "/Sample Passage.nmea";
         const QByteArray before = test::readFile(file);
         ASSERT_FALSE(before.isEmpty());
         using instruments::FrmTrackDelete;
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuFileDelTrack"); },
                           lineThenButton(&FrmTrackDelete::chtFileBox, "Sample Passage.nmea", &FrmTrackDelete::cmdOk));
         EXPECT_EQ(test::readFile(file), before);
     }},
    {"ClearRoute",
     {"Clear existing route?"},
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnurouteclear"); });
         EXPECT_EQ(t.parts.routes.pointCount(), 11);
     }},
    // Tools > Edit Cross Ref File on a portfolio with stray bytes at its end: a chart renamed
    // asks before the file is written over (the window is then let go by Yes).
    {"PortfolioReadInPart",
     {"The chart portfolio"},
     [](ReturnKeysTest& t) {
         const QString xrf = t.folders->app() + QStringLiteral("/Charts/Sample Chart.xrf");
         const QByteArray bytes = test::readFile(xrf) + "\x1a\x07stray";
         ASSERT_TRUE(test::writeFile(xrf, bytes));
         t.window->setItemVisible(QStringLiteral("mnuTools"), true);
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, QStringLiteral("mnuXrfEdit")); },
                           inside<FrmEditXrf>([](FrmEditXrf* w) {
                               ReturnKeysTest::clickLine(w->List1, 1);
                               test::retype(w->txtChartName, QStringLiteral("Dover Approaches"));
                               QTest::mouseClick(w->cmdModify, Qt::LeftButton);
                           }));
         EXPECT_EQ(test::readFile(xrf), bytes);
     },
     QMessageBox::Yes},
    // The chart's Delete key at a route point.
    {"DeleteRoutePointOnChart",
     {"Delete a route point?"},
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         const auto second = t.parts.routes.point(2);
         t.answerQuestions([&] { t.chartKey(Qt::Key_Delete, second.Lat, second.Lon); });
         EXPECT_EQ(t.parts.routes.pointCount(), 11);
     }},
    // A waypoint picked with M, then Delete: the route point's question, then the waypoint's.
    {"DeleteWaypointOnChart",
     {"Delete a route point?", "Delete the waypoint?"},
     [](ReturnKeysTest& t) {
         const QString file = t.currentWaypointFile();
         const QByteArray before = test::readFile(file);
         ASSERT_FALSE(t.parts.waypoints.CurrentWaypoints.empty());
         const auto mark = t.parts.waypoints.CurrentWaypoints.front();
         t.chartKey(Qt::Key_M, mark.Lat, mark.Lon);
         t.answerQuestions([&] { t.chartKey(Qt::Key_Delete, mark.Lat, mark.Lon); });
         EXPECT_EQ(test::readFile(file), before);
     }},
    // Man overboard marked (Return takes the mark), then its cancel asked: the mark stays.
    {"CancelManOverboard",
     {"Activate Man Overboard?", "Cancel Man Overboard?"},
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         const auto restore = qScopeGuard([] { MOBActive = 0; });
         const int mob = t.window->button(FrmChart::ToolbarId::Main, QStringLiteral("MOB"))->index;
         t.answerQuestions([&] {
             t.window->clickButton(FrmChart::ToolbarId::Main, mob);
             t.window->clickButton(FrmChart::ToolbarId::Main, mob);
         });
         EXPECT_EQ(MOBActive, -1);
     }},
    // A route list built and not kept: Esc asks, Return keeps the window and its list (the
    // window is then let go by Yes).
    {"CloseRouteListNotKept",
     {"The route list has not been made the current route or saved"},
     [](ReturnKeysTest& t) {
         int kept = -1, built = 0;
         bool open = false;
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuRouteWaypoints"); },
                           inside<FrmRouteWayPoints>([&](FrmRouteWayPoints* w) {
                               QTest::mouseClick(w->cmdAddAll, Qt::LeftButton);
                               built = w->lstNewPoints->count();
                               QTest::keyClick(w->lstNewPoints, Qt::Key_Escape);
                               open = w->isVisible();
                               kept = w->lstNewPoints->count();
                           }));
         EXPECT_GT(built, 0);
         EXPECT_TRUE(open);
         EXPECT_EQ(kept, built);
     },
     QMessageBox::Yes},
    // The portfolio editor: an entry's name typed and not written, another entry clicked: the
    // entry stays shown with what was typed (the window is then let go by Yes).
    {"PortfolioEntryNotWritten",
     {"The chart entry has been changed but not written to the portfolio"},
     [](ReturnKeysTest& t) {
         t.window->setItemVisible(QStringLiteral("mnuTools"), true);
         QString typed;
         int shown = -1;
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, QStringLiteral("mnuXrfEdit")); },
                           inside<FrmEditXrf>([&](FrmEditXrf* w) {
                               ReturnKeysTest::clickLine(w->List1, 0);
                               test::retype(w->txtChartName, QStringLiteral("Dover Approaches"));
                               ReturnKeysTest::clickLine(w->List1, 1);
                               typed = w->txtChartName->text();
                               shown = w->List1->currentRow();
                           }));
         EXPECT_EQ(typed, QStringLiteral("Dover Approaches"));
         EXPECT_EQ(shown, 0);
     },
     QMessageBox::Yes},
    // Chart Info: a calibration box typed into, then Restore Original Setting: the box keeps
    // what was typed (the window is then let go by Yes).
    {"CalibrationTypedNotApplied",
     {"The calibration boxes hold changes that OK has not applied"},
     [](ReturnKeysTest& t) {
         QString typed;
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, QStringLiteral("mnuChartBoundaries")); },
                           inside<FrmChartInfo>([&](FrmChartInfo* w) {
                               test::retype(w->txtTopPix, QStringLiteral("17"));
                               w->mnuRestore->trigger();
                               typed = w->txtTopPix->text();
                           }));
         EXPECT_EQ(typed, QStringLiteral("17"));
     },
     QMessageBox::Yes},
    // Course Over Ground as Text over a file that is there.
    {"CogTextExportOverAnotherFile",
     {"File exist - Overwrite?"},
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.calculatePassage());
         const QString file = DefaultCogExportFolder(t.folders->documents()) + DefaultCogExportFileName();
         ASSERT_TRUE(test::writeFile(file, kOtherGpx));
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuFileCOGExport"); }, inside<FrmCOGexport>([](FrmCOGexport* w) {
                               ReturnKeysTest::clickLine(w->lstCOG, 1);
                               QTest::keyClick(w->lstCOG, Qt::Key_Return);
                           }));
         EXPECT_EQ(test::readFile(file), kOtherGpx);
     }},
    // A route list built by waypoints, saved over a route file that is there (the window is
    // then let go by Yes).
    {"RouteListSavedOverAnotherFile",
     {"File exist - Overwrite?"},
     [](ReturnKeysTest& t) {
         t.nextFile = routesFolderIn(t.folders->documents()) + "/Other.gpx";
         ASSERT_TRUE(test::writeFile(t.nextFile, kOtherGpx));
         t.answerQuestions([&] { test::chooseMenuItem(*t.window, "mnuRouteWaypoints"); },
                           inside<FrmRouteWayPoints>([](FrmRouteWayPoints* w) {
                               QTest::mouseClick(w->cmdAddAll, Qt::LeftButton);
                               QTest::mouseClick(w->cmdSave, Qt::LeftButton);
                           }));
         EXPECT_EQ(test::readFile(t.nextFile), kOtherGpx);
     },
     QMessageBox::Yes},
    // The route editor's Delete a Route on a route file.
    {"RouteEditorDeleteRoute",
     {"Delete Route Other.gpx"},
     [](ReturnKeysTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         t.nextFile = routesFolderIn(t.folders->documents()) + "/Other.gpx";
         ASSERT_TRUE(test::writeFile(t.nextFile, kOtherGpx));
         FrmRouteEdit editor(t.parts.routes, t.waypointFolder(), QStringLiteral("Sample.gpx"), t.window.get());
         editor.show();
         t.answerQuestions([&] { editor.mnuRouteDelete->trigger(); });
         EXPECT_EQ(test::readFile(t.nextFile), kOtherGpx);
     }},
};

class QuestionsThatLoseData : public ReturnKeysTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(QuestionsThatLoseData, ReturnKeepsTheData)
{
    byReturn = int(GetParam().questions.size());
    thenAnswer = GetParam().then;
    GetParam().run(*this);
    ASSERT_GE(asked.size(), GetParam().questions.size()) << asked.join(" | ").toStdString();
    for (qsizetype i = 0; i < GetParam().questions.size(); ++i)
        EXPECT_TRUE(asked[i].startsWith(GetParam().questions[i])) << asked[i].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Program, QuestionsThatLoseData, ::testing::ValuesIn(kKeeps),
                         [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

} // namespace
