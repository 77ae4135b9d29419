// The main window's menu tree: order, captions, separators and sub-menus, as one table.
#include "app/windows/frm_chart.h"

#include <QMenu>
#include <QMenuBar>

namespace corvane {

namespace {

// A row holds no link to its parent: its level and its place in the table decide where it goes, so
// moving a row can put it in another menu. A row may be at most one level deeper than the row
// before it. A level 2 row straight after a level 0 row would land in whichever sub-menu was
// opened last, or go through a null pointer if none had been.
struct MenuRow {
    // Used as an index into the three slots of open in buildMenus. A menu row at level 3 would
    // write past the end, so a deeper tree needs a longer vector first.
    int level;          // 0 on the bar, 1 in a menu, 2 in a sub-menu
    // Serves as the key of the action and as the command given to runItem, so apart from
    // separators it must be unique. Spelling counts down to the case: mnushowTideHeights has a
    // small s, and kCheckItems must write it the same way.
    const char* name;   // control name; "-" for a separator
    // Qt takes a single & as the mark of the shortcut letter and shows && as one ampersand: "Point
    // && Click at Waypoint" reads "Point & Click at Waypoint" on screen.
    const char* caption;
};

// A row followed by deeper rows is a menu (or sub-menu) holding them.
const MenuRow kMenuTree[] = {
    {0, "mnuFile", "&File"},
    {1, "mnuSelectChartVisually", "Change Chart"},
    {1, "-", ""},
    {1, "mnuSelectPrinter", "Select Printer"},
    {1, "-", ""},
    {1, "mnuWaySaveCurrent", "Waypoints"},
    {2, "mnuFilWayLoad", "Load File"},
    {2, "mnuFileWayPoints", "Save Waypoints As.."},
    {1, "mnuSaveCOG", "Save Course Over Ground (as waypoints)"},
    {1, "-", ""},
    {1, "mnuRootRoute", "&Route"},
    {2, "mnuLoadExistRoute", "&Load Existing Route"},
    {2, "mnuRouteSave", "&Save Current Route"},
    {1, "mnuFileDelete", "&Delete"},
    {2, "mnuFileDelTrack", "&Historical Track"},
    {2, "mnuFileWayDelete", "&Waypoint File"},
    {2, "mnuFileRouteDelete", "&Route File"},
    {1, "-", ""},
    {1, "mnuExport", "Text &Export"},
    {2, "mnuFileCOGExport", "&Course Over Ground as Text"},
    {1, "-", ""},
    {1, "mnuGoogleEarth", "Google Earth Export"},
    {2, "mnuCOGToGoogle", "Course Over Ground (Current Calculation)"},
    {2, "mnuRouteExportGoogle", "Route (From File)"},
    {2, "mnuGoogleTrackExport", "Historical Tracks (From File)"},
    {2, "mnuWayPtsToGoogle", "Waypoints (From File)"},
    {1, "-", ""},
    {1, "mnuHistoricalTrack", "&Historical Track"},
    {2, "mnuhistPlot", "&Plot or Table"},
    {2, "mnuremovehistplot", "&Remove Plot"},
    {1, "-", ""},
    {1, "mnuexit", "E&xit"},

    {0, "mnuSelect", "&Select"},
    {1, "mnudate", "&Date and Time"},
    {1, "mnuselrealtime", "&Realtime Mode"},
    {1, "-", ""},
    {1, "mnuDividersOn", "Di&viders On"},
    {1, "mnuHazardEdit", "Select or Create a Hazard area"},

    {0, "mnuRoute", "&Route"},
    {1, "mnuRteCreate", "&Create"},
    {2, "mnuMouseWayPoint", "Point && Click at Waypoint"},
    {2, "mnuRouteWaypoints", "By &Waypoint List"},
    {2, "mnuMouseAdvice", "(To Create by Mouse Point && Shift+Click)"},
    {1, "mnuRouteReverse", "Re&verse Route"},
    {1, "mnuLoadExistingRoute", "&Load Existing Route"},
    {1, "mnuSaveCurrentRoute", "&Save Current Route"},
    {1, "-", ""},
    {1, "mnurouteclear", "Clear"},
    {1, "-", ""},
    {1, "mnucalcrte", "&Calculate Course for Route"},
    {1, "mnuRouteOptimise", "&Calculate Optimum Route Time"},
    {1, "-", ""},
    {1, "mnuCalcCOG", "Calculate Course Over &Ground (for Speed && Heading)"},
    {1, "mnuCalcMOB", "MOB Course Over Ground (for Object Drifting)"},
    {1, "-", ""},
    {1, "mnuRouteDrag", "Drag Route Point"},
    {1, "-", ""},
    {1, "mnuRouteResults", "&Results"},
    {2, "mnuLastRouteResults", "&Show Last Results"},
    {2, "-", ""},
    {2, "mnuRouteResultsReview", "&Review Calculation History"},
    {2, "mnurouteresultsclear", "&Clear"},

    {0, "mnuAnimate", "Animate"},
    {1, "mnuAnimateStart", "Forward"},
    {1, "-", ""},
    {1, "mnuAnimatePause", "Pause"},
    {1, "-", ""},
    {1, "mnuAnimateReverse", "Reverse"},
    {1, "-", ""},
    {1, "mnuAnimateStop", "Exit Animation"},

    {0, "mnuGPS", "&GPS"},
    {1, "mnuGPSattach", "GPS &Enable"},
    {1, "mnuPosGpsDisconnect", "GPS &Disable"},
    {1, "mnuGPSCentre", "GPS &Find Position on Chart"},
    {1, "mnugpscomment", "Enter GPS &Comment"},
    {1, "mnuGPSUpload", "GPS &Upload"},
    {2, "mnurtegpsupload", "Waypoints from &Route File"},
    {2, "mnugpswaypointupload", "&Waypoint file"},
    {1, "mnugpsdisplay", "GPS &Monitor"},
    {1, "-", ""},
    {1, "mnuLogGPS", "Start Data Recording"},
    {1, "mnuStopGPSDataLog", "Stop Data Recording"},
    {1, "-", ""},
    {1, "mnuGPSReplay", "Replay Log File"},
    {1, "mnuGPSReplayPause", "Pause Log Replay"},
    {1, "mnuGPSReplayHalt", "Halt Log File Replay"},

    {0, "mnuAIS", "&AIS"},
    {1, "mnuDecode21", "Decode 21"},
    {1, "mnuAISEnable", "AIS Enable"},
    {1, "mnuAISDisable", "AIS Disable"},
    {1, "-", ""},
    {1, "mnuAISTargetList", "&Show AIS Target List"},
    {1, "-", ""},
    {1, "mnuShowAISDetails", "Display AIS Target Details (F3 Key toggles individual details)"},
    {1, "mnuShowHistorical", "Display Historical Tracks (F4 Key toggles individual details) "},
    {1, "mnuAISDisplayPredicted", "Display AIS Predicted Track (F5 Key toggles individual details)   "},
    {1, "mnuAISShowHeadVect", "Display AIS Heading Vector (F6 Key toggles individual details)"},
    {1, "-", ""},
    {1, "mnuLogAIS", "Start AIS Data Recording"},
    {1, "mnuStopAISDataLog", "Stop AIS Data Recording"},
    {1, "-", ""},
    {1, "mnuAISReplay", "Replay Log File"},
    {1, "mnuAISReplayPause", "Pause Log Replay"},
    {1, "mnuAISReplayHalt", "Halt Log File Replay"},

    {0, "mnuPosition", "&Position"},
    {1, "mnuposmanual", "&Manual Entry"},
    {1, "mnutrackoff", "Track Plot &Off"},

    {0, "mnuTideHt", "&Tide Heights"},
    {1, "mnuTidesCalculate", "Calculate"},

    {0, "mnuWind", "W&ind"},
    {1, "mnuWindEnter", "Wind Conditions"},
    {1, "-", ""},
    {1, "mnuUserEntered", "Use Manually Entered Wind Speed && Direction"},
    {1, "-", ""},
    {1, "mnuSmartMet", "&Use GRIB Wind Speed and Direction"},
    {1, "mnuSaildocs", "Copy Saildocs Grib Request to Clipboard (This Chart)"},
    {1, "-", ""},
    {1, "mnuWindGribImport", "&Import from GRIB File"},
    {1, "mnuViewSmartMet", "&View Imported Data"},
    {1, "-", ""},
    {1, "mnuWindTrueApp", "&True and Apparent"},

    {0, "mnuWaypoints", "&Waypoints"},
    {1, "mnuwaychoose", "&Choose Current File"},
    {1, "mnuGoToWaypoint", "&Locate a Waypoint Mark"},
    {1, "mnuwayedit", "&Waypoint Manager"},
    {1, "-", ""},
    {1, "mnuwaycopy", "C&opy Between Files"},
    {1, "-", ""},
    {1, "mnuWayCreateNew", "Create &New File"},
    {1, "-", ""},
    {1, "mnuWayMouse", "&Mouse Input of Waypoints"},
    {1, "-", ""},
    {1, "mnuWaySave", "Save Waypoints"},

    {0, "mnuView", "&View"},
    {1, "-", ""},
    {1, "mnuViewNormal", "Normal View"},
    {1, "-", ""},
    {1, "mnuViewNight", "Decrease Brightness (Keyboard F9 Key)"},
    {1, "mnuIncreaseIntensity", "Increase Brightness (Keyboard F10 Key)"},
    {1, "-", ""},
    {1, "mnuShowTidalStreams", "Show/Hide Tidal &Streams (Keyboard S key)"},
    {1, "mnushowTideHeights", "Show/Hide Tidal Height Locations (Keyboard P key)"},
    {1, "mnuShowWaypoints", "&Show/Hide Waypoints (Keyboard W key)"},
    {1, "mnuWindDisplay", "Show/Hide Win&d Grid (Keyboard # key)"},
    {1, "mnuDisplayWindOverRoute", "Show/Hide Wind over Route Waypoints (N key)"},
    {1, "mnuViewVectors", "Show/Hide Course To Steer Construction Vectors"},
    {1, "-", ""},
    {1, "mnuViewChartBoundaries", "Show/Hide Chart Boundaries"},
    {1, "-", ""},
    {1, "mnuThumbShow", "Show/Hide Thumbnail"},
    {1, "-", ""},
    {1, "mnuToolBarVisible", "Show/Hide Toolbar"},

    {0, "mnuConfig", "Configuration"},
    {1, "mnuConfigProgram", "General Settings"},
    {1, "mnuGPSAISConfig", "Instruments (GPS, AIS && Yeoman)"},

    {0, "mnuHelpRoot", "&Help"},
    {1, "mnuHelp", "&Manual"},
    {2, "mnuHelpOverView", "Overview"},
    {2, "mnuMouseandKeyboard", "Mouse and Keyboard"},
    {2, "mnuHelpToolBar", "Toolbar"},
    {2, "mnuHelpWaypoints", "Waypoints"},
    {2, "mnuHelpRoutes", "Routes"},
    {2, "mnuHelpPassagePlanning", "Passage Planning"},
    {2, "mnuHelpPassagePlanDoc", "Creating a Passage Plan Document"},
    {2, "mnuHelGPSAISUseage", "Operation with GPS and AIS"},
    {2, "mnuHelpGPAAISInstall", "GPS and AIS Installation"},
    {2, "mnuHelpWindGribsPolars", "Wind menu, Grib and Polar Plot description"},
    {2, "-", ""},
    {2, "mnuHelpManual", "Full Manual"},
    {1, "-", ""},
    {1, "mnuQuickHelp", "Quick Instructions"},
    {1, "-", ""},
    {1, "mnuCommsMonitor", "Comms Ports Diagnostics"},
    {1, "mnuAbout", "About"},
    {1, "mnuUtils", "Utilities"},
    {2, "mnuConverttoGPX", "Convert Existing Waypoints to GPX"},
    {2, "mnuConvertRouteToGPX", "Convert Existing Routes to GPX"},

    {0, "mnuGap", "                       "},
    {0, "mnuTideRollVexa", "   Tides >> "},
    {0, "mnuTideRollMinus", "   << Tides   "},

    {0, "mnuTools", "       Tools"},
    {1, "mnuDiamondsEdit", "Edit Tidal Diamonds"},
    {1, "mnuChartEdit", "Edit Chart Parameters"},
    {1, "mnuXrfEdit", "Edit Cross Ref File"},
    {1, "mnuSaveTidalDiamonds", "Save Tidal Diamonds"},
    {1, "mnuMergeDiamondFiles", "Merge Tidal Diamonds"},
    {1, "mnuStreamstoCSV", "Streams to CSV"},
    {1, "mnuChartBoundaries", "Chart Boundaries"},
};

// Items that are check items (their check mark is part of their state).
const char* const kCheckItems[] = {
    "mnuDividersOn", "mnuMouseWayPoint", "mnuRouteDrag", "mnuAnimatePause", "mnuGPSCentre",
    "mnuShowAISDetails", "mnuShowHistorical", "mnuAISDisplayPredicted", "mnuAISShowHeadVect",
    "mnuUserEntered", "mnuSmartMet", "mnuWayMouse", "mnuShowTidalStreams", "mnushowTideHeights",
    "mnuShowWaypoints", "mnuWindDisplay", "mnuDisplayWindOverRoute", "mnuViewVectors",
    "mnuViewChartBoundaries", "mnuThumbShow", "mnuToolBarVisible",
};

} // namespace

// Walks the table once, top to bottom, with open remembering the menu last opened at each level.
// For example, mnuFile opens a menu in slot 0, and mnuWaySaveCurrent, followed by a level 2 row,
// opens a sub-menu of it in slot 1. mnuFilWayLoad is added to slot 1, and mnuSaveCOG, back at
// level 1, to slot 0 again. It must run before anything looks up an item by name, and only once,
// since it adds to the bar and the maps without clearing them.
void FrmChart::buildMenus()
{
    const int n = static_cast<int>(std::size(kMenuTree));
    // Slots are not cleared when the walk climbs back up. That does no harm while levels deepen
    // one at a time, because the parent row has then just overwritten the slot its children use.
    std::vector<QMenu*> open(3, nullptr);   // the menu each level adds to
    for (int i = 0; i < n; ++i) {
        const MenuRow& row = kMenuTree[i];
        // Looks one row ahead, with the bound tested first so that the last row does not read past
        // the table. A separator counts as a deeper row too: mnuView is a menu although the row
        // after it is "-". mnuGap is followed by another level 0 row, so it becomes a plain action
        // on the bar.
        const bool isMenu = i + 1 < n && kMenuTree[i + 1].level > row.level;
        const QString name = QString::fromLatin1(row.name);
        // Names are plain ASCII, while captions are read as UTF-8, so a caption may hold other
        // characters.
        const QString caption = QString::fromUtf8(row.caption);
        // Separators leave the loop early and get no entry in the maps; they all share the name
        // "-" and would collide there.
        if (name == QLatin1String("-")) {
            // A separator needs an open menu to go into, so one at level 0, or one before its menu
            // exists, is dropped without a word.
            if (row.level > 0 && open[row.level - 1])
                open[row.level - 1]->addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (isMenu) {
            // A top-level menu hangs on the bar, a deeper one on the menu one level up. Qt's
            // addMenu makes the new menu a child of the bar or menu it is added to, so nothing is
            // deleted here.
            QMenu* m = row.level == 0 ? menuBar()->addMenu(caption) : open[row.level - 1]->addMenu(caption);
            m->setObjectName(name);
            // From here on, rows one level deeper are added to this menu, until another menu row
            // of the same level replaces it.
            open[row.level] = m;
            m_menus.insert(name, m);
            // The action that stands for the menu in its parent is registered like a normal item.
            // Hiding, disabling or renaming by name thus works on whole menus too, as the loading
            // steps do with mnuTools, mnuGPS and mnuAIS.
            action = m->menuAction();
        } else if (row.level == 0) {
            action = menuBar()->addAction(caption);
        } else {
            // The parent slot is not tested for null; it is filled because the row above at the
            // parent level was seen to have deeper rows and opened its menu.
            action = open[row.level - 1]->addAction(caption);
        }
        action->setObjectName(name);
        m_items.insert(name, action);
        // Keeps the names in table order, menus before their own items, with separators left out.
        m_itemOrder << name;
        // Matches a new QAction, which starts out enabled.
        m_enabledState.insert(name, true);
        // A menu only opens its list, so it gets neither a check mark nor a command. For this
        // reason a menu's name in kCheckItems would have no effect.
        if (isMenu)
            continue;
        // The list is scanned for each item, which is cheap for a table of this size built once.
        // An item missing from the list stays uncheckable, and setChecked on an uncheckable
        // QAction shows no mark.
        for (const char* c : kCheckItems)
            if (name == QLatin1String(c))
                action->setCheckable(true);
        // A check item's mark is set by its command, not by the click itself.
        connect(action, &QAction::triggered, this, [this, name, action] {
            // Qt flips a checkable action before it emits triggered, so flipping it again restores
            // the mark from before the click. Without this, a command that toggles its own state
            // would start from a mark already changed. setChecked emits toggled and not triggered,
            // so this handler does not call itself.
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            // Runs after the mark is restored, so the command finds the item as it was when the
            // user clicked.
            runItem(name);
        });
    }
}

} // namespace corvane
