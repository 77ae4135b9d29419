// The main window's two toolbars: their buttons as tables (index, key, kind, tool tip, command),
// the pictures drawn in code, and the two dispatchers.
#include "app/windows/frm_chart.h"

#include "foundation/windows/text_room.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

namespace corvane {

namespace {

// Row order is part of the meaning: buildToolbars numbers the rows from 1, separators included,
// and the dispatcher is given that number. Inserting or moving a row renumbers the buttons after
// it.
struct ButtonRow {
    const char* key;     // "" for a separator
    // Letters other than 's' and 'c' are taken as a plain button.
    char kind;           // 'b' button, 'c' check, 's' separator
    const char* tip;
    // Several buttons may share one command: ROUTEFROMWAYPOINTS and ROUTEPLAN both name
    // mnuRouteWaypoints.
    const char* command; // menu item run by the button, "" when the toolbar acts itself
    const char* glyph;   // short text drawn on the button
};

const ButtonRow kMainButtons[] = {
    {"OPENCHART", 'b', "Open Chart", "mnuSelectChartVisually", "CH"},
    {"", 's', "", "", ""},
    {"OPENROUTE", 'b', "Open Route", "mnuLoadExistRoute", "RT"},
    {"ROUTEFROMWAYPOINTS", 'b', "Create Route From Waypoint List", "mnuRouteWaypoints", "WL"},
    {"SAVE", 'b', "Save Current Route", "mnuRouteSave", "SV"},
    {"", 's', "", "", ""},
    {"OPENWAYPOINT", 'b', "Open New or Existing Waypoint File", "mnuwaychoose", "WF"},
    {"WAYPOINTMANAGER", 'b', "Opens Waypoint Manager", "mnuwayedit", "WM"},
    {"WAYPOINTCLICK", 'c', "Create Waypoint By Mouse", "mnuWayMouse", "W+"},
    {"SAVEWAYPTS", 'b', "Save Waypoints As.....", "", "WS"},
    {"", 's', "", "", ""},
    {"WIND", 'b', "Import Grib File", "mnuWindGribImport", "GR"},
    {"", 's', "", "", ""},
    {"COPYCHART", 'b', "Copy Chart View", "", "CP"},
    {"", 's', "", "", ""},
    {"TIME", 'b', "Select Time", "mnudate", "TM"},
    {"RESETTIME", 'b', "Reset Date and Time to Now", "", "NOW"},
    {"", 's', "", "", ""},
    {"ROUTEPLAN", 'b', "Create Route From Waypoint List", "mnuRouteWaypoints", "RP"},
    {"ROUTESNAP", 'c', "Create Route by Snapping to Near Waypoint", "mnuMouseWayPoint", "SN"},
    {"DRAGWAYPOINT", 'c', "Drag Route Points Around Screen", "mnuRouteDrag", "DR"},
    {"CANCELROUTE", 'b', "Cancel Route", "mnurouteclear", "X"},
    {"CALC", 'b', "Calculate Route", "mnucalcrte", "CTS"},
    {"OPTIMISE", 'b', "Calculate Optimium Departure Time", "mnuRouteOptimise", "OPT"},
    {"ANIMATE", 'c', "Animate Route Calculation", "", "ANI"},
    {"", 's', "", "", ""},
    {"RESETALL", 'b', "Reset All", "", "RST"},
    {"", 's', "", "", ""},
    {"DIVIDERS", 'c', "Dividers", "mnuDividersOn", "DIV"},
    {"", 's', "", "", ""},
    {"MOB", 'b', "Man Overboard Plot", "", "MOB"},
    {"MOBPLOT", 'b', "MOB Plot Using Tides", "mnuCalcMOB", "MT"},
};

const ButtonRow kViewButtons[] = {
    {"GPS", 'b', "Enable GPS", "mnuGPSattach", "GPS"},
    {"AIS", 'b', "Enable AIS", "mnuAISEnable", "AIS"},
    {"", 's', "", "", ""},
    {"BOATSNAP", 'c', "Centre Chart on Boat", "mnuGPSCentre", "CB"},
    {"", 's', "", "", ""},
    {"SHOWAIS", 'c', "Show/Hide AIS Targets", "", "TG"},
    {"AISDETAILS", 'b', "Show/Hide AIS Details", "", "DT"},
    {"", 's', "", "", ""},
    {"CONFIGGPS", 'b', "Configure GPS and AIS", "mnuGPSAISConfig", "CG"},
    {"CONFIG", 'b', "General Configuration", "mnuConfigProgram", "CF"},
    {"", 's', "", "", ""},
    {"VIEWSTREAMS", 'c', "Show/Hide Tidal Streams", "mnuShowTidalStreams", "ST"},
    {"VIEWPORTS", 'c', "Show/Hide Tidal Height Ports", "mnushowTideHeights", "PT"},
    {"VIEWWAYPOINTS", 'c', "Show/Hide Waypoints", "mnuShowWaypoints", "WP"},
    {"VIEWWIND", 'c', "Show/Hide Wind Grid (every 0.5\u00B0)", "mnuWindDisplay", "WG"},
    {"WINDOVER", 'c', "Show/Hide Wind Over Route Points", "mnuDisplayWindOverRoute", "WR"},
    {"VECTORS", 'c', "Show/Hide Course Construction Vectors (after CTS Calc)", "mnuViewVectors", "VC"},
    {"BOUNDARIES", 'c', "Show/Hide Chart Boundaries", "mnuViewChartBoundaries", "BD"},
    {"THUMBNAIL", 'c', "Show/Hide Chart Thumbnail", "mnuThumbShow", "TN"},
    {"", 's', "", "", ""},
    {"LEFTARROW", 'b', "Chart Left", "", "<"},
    {"RIGHTARROW", 'b', "Chart Right", "", ">"},
    {"UPARROW", 'b', "Chart Up", "", "^"},
    {"DOWNARROW", 'b', "Chart  Down", "", "v"},
    {"ZOOMIN", 'b', "Zoom In", "", "+"},
    {"ZOOMOUT", 'b', "Zoom Out", "", "-"},
    {"ZOOMRECT", 'c', "Zoom to Rectangle", "", "[ ]"},
};

// A small picture: a rounded tile in the toolbar's colours with the button's glyph.
QIcon drawButtonIcon(const QString& key, const QString& glyph, bool mainBar)
{
    QPixmap pm(24, 24);
    // A new pixmap has undefined contents; clearing it keeps the corners outside the rounded tile
    // see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tile = mainBar ? QColor(30, 80, 140) : QColor(20, 110, 90);
    // These keys get a red tile on either bar, overriding the bar's own colour.
    if (key == QLatin1String("MOB") || key == QLatin1String("MOBPLOT") || key == QLatin1String("CANCELROUTE"))
        tile = QColor(190, 40, 30);
    p.setPen(QPen(tile.darker(140), 1));
    p.setBrush(tile);
    // The half-pixel offset centres the 1-pixel outline inside whole pixels (1 to 2 and 22 to 23),
    // so the straight edges stay sharp under antialiasing.
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    p.setPen(Qt::white);
    // Chosen by the end of the key, so the glyph text of these buttons is never drawn; the
    // function returns from inside this block.
    if (key.endsWith(QLatin1String("ARROW"))) {
        // An arrow pointing the way the chart moves.
        QPainterPath arrow;
        arrow.moveTo(12, 5);
        arrow.lineTo(19, 13);
        arrow.lineTo(14, 13);
        arrow.lineTo(14, 19);
        arrow.lineTo(10, 19);
        arrow.lineTo(10, 13);
        arrow.lineTo(5, 13);
        arrow.closeSubpath();
        // The path above points up, which is why UPARROW needs no turn. Positive angles turn
        // clockwise in Qt.
        qreal angle = 0;
        if (key.startsWith(QLatin1String("RIGHT")))
            angle = 90;
        else if (key.startsWith(QLatin1String("DOWN")))
            angle = 180;
        else if (key.startsWith(QLatin1String("LEFT")))
            angle = 270;
        // Turns about the centre of the 24 by 24 picture and not its corner. The last call applies
        // to the points first: for RIGHTARROW the tip (12, 5) becomes (0, -7), then (7, 0), then
        // (19, 12).
        p.translate(12, 12);
        p.rotate(angle);
        p.translate(-12, -12);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawPath(arrow);
        return QIcon(pm);
    }
    QFont f = p.font();
    f.setBold(true);
    // Longer text gets a smaller font to fit the tile: "CTS" is drawn at 8 pixels, "CH" at 10 and
    // "+" at 15.
    f.setPixelSize(glyph.size() >= 3 ? 8 : (glyph.size() == 2 ? 10 : 15));
    p.setFont(f);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

} // namespace

void FrmChart::buildToolbars()
{
    // Both bars are filled by this one lambda; mainBar picks the tile colour and the toolbar id
    // passed on with each click.
    auto build = [this](QToolBar* bar, std::vector<ToolButton>& buttons, const ButtonRow* rows, int count, bool mainBar) {
        for (int i = 0; i < count; ++i) {
            const ButtonRow& r = rows[i];
            ToolButton b;
            // Counts separators as well, so OPENCHART is 1 and OPENROUTE 3, with the separator
            // between them as 2.
            b.index = i + 1;
            b.key = QString::fromLatin1(r.key);
            b.kind = r.kind == 's' ? ButtonKind::Separator : (r.kind == 'c' ? ButtonKind::Check : ButtonKind::Button);
            // Read as UTF-8 because the wind grid's tip contains a degree sign.
            b.toolTip = QString::fromUtf8(r.tip);
            b.command = QString::fromLatin1(r.command);
            if (b.kind == ButtonKind::Separator) {
                b.action = bar->addSeparator();
            } else {
                b.action = bar->addAction(drawButtonIcon(b.key, QString::fromLatin1(r.glyph), mainBar), b.toolTip);
                b.action->setToolTip(b.toolTip);
                b.action->setObjectName(b.key);
                b.action->setCheckable(b.kind == ButtonKind::Check);
                const ToolbarId id = mainBar ? ToolbarId::Main : ToolbarId::View;
                const int index = b.index;
                // Captures the id and the index by value. A pointer to the ToolButton would not
                // do: b is a local, and its copy in the vector can move as the vector grows. A
                // check button has already changed its state when the dispatcher is called, and
                // unlike in the menus it is not flipped back here.
                connect(b.action, &QAction::triggered, this, [this, id, index] { dispatchButton(id, index); });
            }
            // Separators are stored too, which keeps a button's place in the vector at index - 1
            // when the vector starts empty.
            buttons.push_back(b);
        }
    };
    m_tbMain = new WholeToolBar(QStringLiteral("tbToolBar"), this);
    m_tbMain->setObjectName(QStringLiteral("tbToolBar"));
    m_tbMain->setMovable(false);
    m_tbMain->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, m_tbMain);
    // The break must come between the two addToolBar calls; it puts the second bar on a row of its
    // own below the first.
    addToolBarBreak(Qt::TopToolBarArea);
    m_tbView = new WholeToolBar(QStringLiteral("tbToolBarView"), this);
    m_tbView->setObjectName(QStringLiteral("tbToolBarView"));
    m_tbView->setMovable(false);
    m_tbView->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, m_tbView);
    build(m_tbMain, m_mainButtons, kMainButtons, static_cast<int>(std::size(kMainButtons)), true);
    build(m_tbView, m_viewButtons, kViewButtons, static_cast<int>(std::size(kViewButtons)), false);
    // Lets the window's eventFilter see the events of the main bar before the bar does; the view
    // bar gets no filter here.
    m_tbMain->installEventFilter(this);
    // Without tracking, Qt reports mouse moves over the bar only while a mouse button is held
    // down.
    m_tbMain->setMouseTracking(true);
}

} // namespace corvane
