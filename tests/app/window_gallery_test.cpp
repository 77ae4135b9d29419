// Every window of the program as a person first sees it: opened the way the program opens it
// (its menu item, the button of the window that owns it), at the size it opens at, on the
// sample data. Each must show every control inside its window and every label, button, check
// box, group title and column header whole. With CORVANE_GALLERY_DIR set, each window's
// picture is written there as <class name>.png (the main window with the sample route's passage
// computed as FrmChart-passage.png).
#include "app/sample_program_fixture.h"
#include "ais/windows/frm_ais_details.h"
#include "app/dialogs/frm_pdf_reader.h"
#include "foundation/config.h"
#include "app/windows/frm_disclaimer.h"
#include "instruments/windows/frm_gps_upload.h"
#include "instruments/windows/frm_track_select.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_info.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "passage/windows/frm_route_optimise_results.h"
#include "passage/windows/frm_set_leg.h"
#include "routes/windows/frm_route_edit.h"
#include "streams/windows/frm_dia_rate.h"
#include "support/window_gallery.h"
#include "waypoints/imported_route.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_single_way_point.h"
#include "waypoints/windows/frm_txt_file_import.h"
#include "weather/windows/frm_view_wind.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace corvane;

namespace {

class GalleryFixture;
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

    // Looks at a window on show: what it clips, and its picture.
    void look(QWidget* w, const QString& pictureName = QString())
    {
        // A loaded machine (a sanitizer build, parallel tests) can take seconds to show it. A
        // window that asks for its file the moment it shows (Select Waypoint File) may be
        // looked at before the platform calls it exposed: its layout and picture are made by
        // the grab all the same, so the check goes on.
        QTest::qWaitForWindowExposed(w, 5000);
        const QString name = test::windowClassName(w);
        seen[name] = test::clippedControls(w);
        sizes[name] = w->size();
        test::saveGalleryPicture(w, pictureName.isEmpty() ? name : pictureName);
    }

    static void shut(QWidget* w)
    {
        if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
            // A window whose only way out is its own OK (the calculation history) ignores
            // Escape; it goes all the same.
            if (d->isVisible())
                d->done(QDialog::Rejected);
        } else
            w->close();
    }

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
    void openBy(const std::function<void()>& run, const QString& target,
                const std::function<void(QWidget*)>& onTheWay = {})
    {
        if (IsSkipped())
            return; // what it needed first was not there
        withModals(run, [&](QWidget* w) {
            if (test::windowClassName(w) == target) {
                look(w);
                shut(w);
            } else if (onTheWay) {
                onTheWay(w);
            } else {
                shut(w);
            }
        });
        if (seen.contains(target))
            return;
        // A window that is not modal stays open after its command.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && test::windowClassName(w) == target) {
                look(w);
                shut(w);
                return;
            }
    }

    void openByItem(const char* item, const QString& target, const std::function<void(QWidget*)>& onTheWay = {})
    {
        openBy([&] { window->runItem(QString::fromLatin1(item)); }, target, onTheWay);
    }

    // A window opened from `owner` (opened by main-menu item `item`) by its control `control`.
    void openFromWindow(const char* item, const QString& owner, const char* control, const QString& target)
    {
        openByItem(item, target, [&](QWidget* w) {
            if (test::windowClassName(w) == owner)
                press(w, QString::fromLatin1(control));
            shut(w);
        });
    }

    // A window shown on its own, for those the program makes without a command of their own.
    void showAlone(QWidget* w)
    {
        w->show();
        look(w);
        shut(w);
        w->deleteLater();
    }

    // Route > "Calculate Course for Route" on the sample route as a person does it: the
    // departure typed over the one offered, Calculate, the results read and closed.
    void calculatePassage()
    {
        if (IsSkipped())
            return;
        loadSampleRoute();
        withModals([&] { window->runItem("mnucalcrte"); }, [&](QWidget* w) {
            if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
                calc->rtedeptime->selectAll();
                QTest::keyClicks(calc->rtedeptime, QStringLiteral("09:40"));
                // The results window opens and is answered inside this click.
                QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
                // A time the window refuses leaves it open with its message: shut it, or the
                // command would wait for a person.
                if (calc->isVisible())
                    shut(calc);
            } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            } else {
                shut(w);
            }
        });
        ASSERT_FALSE(parts.passage.LegSteps.empty()) << messages.join(" | ").toStdString();
    }

    QMap<QString, QStringList> seen;
    QMap<QString, QSize> sizes;
    // The text import's route goes nowhere: the window is only looked at.
    struct NoRoute : ImportedRouteTarget {
        void MakeImportedRouteCurrent(const std::vector<ImportedRoutePoint>&) override {}
    } importedRoute;
};

// Windows made but never opened by the running program keep their place in the gallery: they
// are shown alone, built as their owners would build them.
const GalleryCase kGallery[] = {
    // ---- the frame
    {"FrmDisclaimer", [](GalleryFixture& t) { t.showAlone(new FrmDisclaimer); }},
    {"FrmChart",
     [](GalleryFixture& t) {
         t.window->show();
         t.look(t.window.get());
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
    {"FrmDeleteWay", [](GalleryFixture& t) { t.openByItem("mnuFileWayDelete", "FrmDeleteWay"); }},
    {"FrmDeleteRoute", [](GalleryFixture& t) { t.openByItem("mnuFileRouteDelete", "FrmDeleteRoute"); }},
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
    {"FrmRouteWayPoints", [](GalleryFixture& t) { t.openByItem("mnuRouteWaypoints", "FrmRouteWayPoints"); }},
    {"FrmRouteEdit",
     [](GalleryFixture& t) {
         t.showAlone(new FrmRouteEdit(t.parts.routes, configWaypointFolder(Config), configWaypointFileName(Config),
                                      t.window.get()));
     }},
    {"FrmCalcRoute",
     [](GalleryFixture& t) {
         t.loadSampleRoute();
         t.openByItem("mnucalcrte", "FrmCalcRoute");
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
    {"FrmCalcMOB", [](GalleryFixture& t) { t.openByItem("mnuCalcMOB", "FrmCalcMOB"); }},
    // ---- GPS, AIS, Position
    {"FrmGPSComment", [](GalleryFixture& t) { t.openByItem("mnugpscomment", "FrmGPSComment"); }},
    {"FrmRouteFileUpload", [](GalleryFixture& t) { t.openByItem("mnurtegpsupload", "FrmRouteFileUpload"); }},
    {"FrmWayFileUpload", [](GalleryFixture& t) { t.openByItem("mnugpswaypointupload", "FrmWayFileUpload"); }},
    {"FrmSingwayup",
     [](GalleryFixture& t) {
         t.showAlone(new instruments::FrmSingwayup(
             t.parts.serial, 1, QStringLiteral("Garmin"),
             [] { return instruments::FrmSingwayup::Destination{QStringLiteral("51.07.30N"), QStringLiteral("001.20.00E")}; },
             t.window.get()));
     }},
    {"FrmGpsDetail", [](GalleryFixture& t) { t.openByItem("mnugpsdisplay", "FrmGpsDetail"); }},
    {"FrmGPSLog", [](GalleryFixture& t) { t.openByItem("mnuLogGPS", "FrmGPSLog"); }},
    {"FrmNMEAReplay", [](GalleryFixture& t) { t.openByItem("mnuGPSReplay", "FrmNMEAReplay"); }},
    {"FrmAISSummary", [](GalleryFixture& t) { t.openByItem("mnuAISTargetList", "FrmAISSummary"); }},
    {"FrmAisDetails",
     [](GalleryFixture& t) { t.showAlone(new ais::FrmAisDetails(t.parts.ais, 0, false, t.window.get())); }},
    {"FrmNewTrackName", [](GalleryFixture& t) { t.openByItem("mnuposmanual", "FrmNewTrackName"); }},
    {"FrmManualPos",
     [](GalleryFixture& t) {
         t.openByItem("mnuposmanual", "FrmManualPos", [](QWidget* w) {
             if (test::windowClassName(w) != "FrmNewTrackName")
                 return GalleryFixture::shut(w);
             QLineEdit* name = w->findChild<QLineEdit*>();
             ASSERT_NE(name, nullptr);
             name->setText(QStringLiteral("Gallery"));
             static_cast<QDialog*>(w)->accept();
         });
     }},
    // ---- Tide Heights: the tide window and the windows it opens
    {"FrmCorvaneTides", [](GalleryFixture& t) { t.openByItem("mnuTidesCalculate", "FrmCorvaneTides"); }},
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
    {"FrmEditPlot", [](GalleryFixture& t) { t.openFromWindow("mnuWindEnter", "FrmWind", "mnuEditPolar", "FrmEditPlot"); }},
    {"FrmPolarPlot", [](GalleryFixture& t) { t.openFromWindow("mnuWindEnter", "FrmWind", "Command1", "FrmPolarPlot"); }},
    {"FrmGribImport", [](GalleryFixture& t) { t.openByItem("mnuWindGribImport", "FrmGribImport"); }},
    {"FrmViewSmartMet", [](GalleryFixture& t) { t.openByItem("mnuViewSmartMet", "FrmViewSmartMet"); }},
    {"FrmViewWind", [](GalleryFixture& t) { t.showAlone(new FrmViewWind(t.window.get())); }},
    {"FrmTrueAppWind", [](GalleryFixture& t) { t.openByItem("mnuWindTrueApp", "FrmTrueAppWind"); }},
    // ---- Waypoints
    {"FrmWayFileLocate", [](GalleryFixture& t) { t.openByItem("mnuGoToWaypoint", "FrmWayFileLocate"); }},
    {"FrmWayEdit", [](GalleryFixture& t) { t.openByItem("mnuwayedit", "FrmWayEdit"); }},
    {"FrmWayPointCopy", [](GalleryFixture& t) { t.openByItem("mnuwaycopy", "FrmWayPointCopy"); }},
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
    {"FrmEditDiamond", [](GalleryFixture& t) { t.openByItem("mnuDiamondsEdit", "FrmEditDiamond"); }},
    {"FrmEditChart", [](GalleryFixture& t) { t.openByItem("mnuChartEdit", "FrmEditChart"); }},
    {"FrmEditXrf", [](GalleryFixture& t) { t.openByItem("mnuXrfEdit", "FrmEditXrf"); }},
    {"FrmSelectL25", [](GalleryFixture& t) { t.openByItem("mnuSaveTidalDiamonds", "FrmSelectL25"); }},
    {"FrmMergeTidalStreams", [](GalleryFixture& t) { t.openByItem("mnuMergeDiamondFiles", "FrmMergeTidalStreams"); }},
    {"FrmChartInfo", [](GalleryFixture& t) { t.openByItem("mnuChartBoundaries", "FrmChartInfo"); }},
    // ---- the chart's own windows
    {"FrmDiaInfo", [](GalleryFixture& t) { t.openBy([&] { t.parts.chartStreams.showDiamondInfo(); }, "FrmDiaInfo"); }},
    {"FrmDiaRate", [](GalleryFixture& t) { t.showAlone(new FrmDiaRate(StreamRateGraphData{}, t.window.get())); }},
};

// Windows that still cut or spill a control; each is a fault to mend, listed so the gallery
// keeps every other window honest meanwhile.
const QStringList kStillClipped = {
    "FrmDisclaimer",        // shown alone it is not at the size the start-up gives it: its list spills
    "FrmChart",             // the status bar's panels cut their texts at the offscreen screen's width
    "FrmGoogleRouteExport", // the instruction needs a few more pixels than its label has
    "FrmGoogleTrackSelect",
    "FrmGoogleWayPtExport",
    "FrmCalcRoute",         // "Click on an entry to modify details." is 9 px too wide
};

// Windows the gallery does not yet catch as the program opens them (not modal, or opened by a
// command that first needs an instrument or a stream file the sample lacks); each is a fault
// of the gallery to mend, not a window left out.
const QStringList kNotCaughtYet = {"FrmGPSComment", "FrmGpsDetail", "FrmGPSLog",
                                   "FrmAISSummary", "FrmManualPos", "FrmSelectL25"};

class WindowGallery : public GalleryFixture, public ::testing::WithParamInterface<GalleryCase> {};

TEST_P(WindowGallery, ShowsEveryControlWhole)
{
    const QString name = QString::fromLatin1(GetParam().window);
    GetParam().open(*this);
    if (IsSkipped())
        return;
    if (!seen.contains(name) && kNotCaughtYet.contains(name))
        GTEST_SKIP() << name.toStdString() << " is not caught by the gallery yet";
    ASSERT_TRUE(seen.contains(name)) << name.toStdString() << " did not open; messages: "
                                     << messages.join(" | ").toStdString();
    const QStringList& clipped = seen.value(name);
    if (kStillClipped.contains(name)) {
        EXPECT_FALSE(clipped.isEmpty()) << name.toStdString() << " is whole now: take it off the list";
        return;
    }
    EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << " (" << sizes.value(name).width() << "x"
                                   << sizes.value(name).height() << "):\n  "
                                   << clipped.join("\n  ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Program, WindowGallery, ::testing::ValuesIn(kGallery),
                         [](const ::testing::TestParamInfo<GalleryCase>& info) {
                             return std::string(info.param.window);
                         });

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
    QStringList clipped = seen.value("FrmChart");
    // While the main window's status bar is still listed as cut, the rest of it is held whole.
    if (kStillClipped.contains(QStringLiteral("FrmChart")))
        clipped.removeIf([](const QString& line) { return line.contains(QLatin1String("StatusPanel")); });
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n  ").toStdString();
}

} // namespace
