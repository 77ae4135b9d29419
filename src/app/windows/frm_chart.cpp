#include "app/windows/frm_chart.h"
#include "app/windows/route_details_box.h"
#include "foundation/windows/clipboard_copy.h"
#include "app/windows/status_panel.h"

#include "chart/chart_state.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/windows/chart_pane.h"
#include "foundation/cursor_readout.h"
#include "foundation/position_text.h"
#include "chart/windows/chart_view_state.h"
#include "platform/gui/viewer/chart_viewer.h"

#include "app/loading_chain.h"
#include "app/program_loading.h"
#include "app/program_clock_tick.h"
#include "app/shell_state.h"
#include "app/shell_text.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "foundation/route_length_text.h"
#include "platform/folders.h"
#include "platform/gui/printer_choice.h"
#include "platform/settings_store.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace corvane {

namespace {
// Items that have no command of their own yet count as present: menus, hint lines, spacers.
bool isPassiveItem(const QString& name)
{
    return name == QLatin1String("mnuMouseAdvice") || name == QLatin1String("mnuGap")
        || name == QLatin1String("mnuDecode21");
}

// How long ago a fix came, as a sailor says it: "40 s", "12 min", "2 h 05 min".
QString fixAgeText(qint64 ageMs)
{
    const qint64 seconds = ageMs / 1000;
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

FrmChart::FrmChart(QWidget* parent)
    : QMainWindow(parent)
    , m_chain(std::make_unique<LoadingChain>())
    , m_areaData(makeSeamsAreaData(seams))
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Corvane"));
    buildMenus();
    buildToolbars();
    buildFrame();
    // Every chart shown leaves the keyboard with the chart, so its keys work at once.
    connect(m_pane, &ChartPane::chartShown, this, &FrmChart::focusChart);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(100);
    connect(m_timer1, &QTimer::timeout, this, &FrmChart::Timer1_Timer);

    // The commands this window carries out itself.
    setCommand(QStringLiteral("mnuexit"), [this] { mnuExit_Click(); });
    setCommand(QStringLiteral("mnuSelectPrinter"), [this] { mnuSelectPrinter_Click(); });
    setCommand(QStringLiteral("mnuselrealtime"), [this] { mnuselrealtime_Click(); });
    setCommand(QStringLiteral("mnuDividersOn"), [this] { mnuDividersOn_Click(); });
    setCommand(QStringLiteral("mnuDisplayWindOverRoute"), [this] { mnuDisplayWindOverRoute_Click(); });

    // "Decode 21" is kept in the menu, hidden and off.
    setItemVisible(QStringLiteral("mnuDecode21"), false);
    m_enabledState.insert(QStringLiteral("mnuDecode21"), false);
    for (const QString& name : std::as_const(m_itemOrder))
        applyItem(name);
    for (ToolButton& b : m_mainButtons)
        applyButton(b);
    for (ToolButton& b : m_viewButtons)
        applyButton(b);
}

FrmChart::~FrmChart() = default;

void FrmChart::showMessage(const QString& text, const QString& title)
{
    ShowMessage(text, title, MessageIcon::None, this);
}

bool FrmChart::askYesNo(const QString& text, const QString& title, DefaultButton defaultButton)
{
    return AskYesNo(text, title, this, defaultButton);
}

void FrmChart::focusChart()
{
    m_pane->setFocus(Qt::OtherFocusReason);
}

QStringList FrmChart::missingSeams() const
{
    QStringList missing = seams.missing();
    if (seams.instruments)
        missing << seams.instruments->missingWiring();
    if (!m_pane->streams())
        missing << QStringLiteral("tidal streams of the chart");
    if (!m_pane->waypoints())
        missing << QStringLiteral("waypoints of the chart");
    if (!m_pane->routes())
        missing << QStringLiteral("routes of the chart");
    if (!m_pane->tideWindow())
        missing << QStringLiteral("tide window of the chart");
    if (!m_pane->ais())
        missing << QStringLiteral("AIS targets of the chart");
    if (!m_pane->passage())
        missing << QStringLiteral("passage calculation of the chart");
    if (!m_pane->animation())
        missing << QStringLiteral("track animation of the chart");
    return missing;
}

// ---------------------------------------------------------------- frame

void FrmChart::buildFrame()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The information strip under the toolbars: route details, GPS readout, MOB readout.
    m_strip = new QWidget(central);
    m_strip->setObjectName(QStringLiteral("Picture1"));
    m_strip->setAutoFillBackground(true);
    QPalette pal = m_strip->palette();
    pal.setColor(QPalette::Window, QColor(223, 234, 255));
    m_strip->setPalette(pal);
    QFont bold = m_strip->font();
    bold.setBold(true);
    m_strip->setFont(bold);
    // Tall enough for the GPS panel's four lines (title, position, heading, waypoint) in the
    // strip's font, and never lower than the strip's design height of 57 pixels.
    constexpr int kStripMargin = 2;
    constexpr int kGpsLines = 4;
    m_strip->setFixedHeight(std::max(57, kGpsLines * QFontMetrics(bold).lineSpacing() + 2 * kStripMargin));
    auto* stripRow = new QHBoxLayout(m_strip);
    stripRow->setContentsMargins(4, kStripMargin, 4, kStripMargin);
    auto* routeBox = new QVBoxLayout;
    m_lblRouteDetails = new QLabel(QStringLiteral("Route Details"), m_strip);
    m_lblRouteDetails->setObjectName(QStringLiteral("lblRouteDetails"));
    m_cmbRoute = new RouteDetailsBox(377, m_strip);
    m_cmbRoute->setObjectName(QStringLiteral("cmbRoute"));
    m_cmbRoute->setEditable(true);
    m_cmbRoute->setEditText(QStringLiteral("RouteDetails"));
    m_lblRouteDetails->hide();
    m_cmbRoute->hide();
    routeBox->addWidget(m_lblRouteDetails);
    routeBox->addWidget(m_cmbRoute);
    stripRow->addLayout(routeBox);
    m_lblGPS = new QLabel(m_strip);
    m_lblGPS->setObjectName(QStringLiteral("lblGPS"));
    m_lblMOB = new QLabel(m_strip);
    m_lblMOB->setObjectName(QStringLiteral("lblMOB"));
    // Their lines run from the strip's top, so a closing line break takes no room above them.
    m_lblGPS->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblMOB->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The MOB readout keeps the width of the longest text it shows, with a mark or without:
    // empty it would take no room, and its double-click (the AIS target list) could not be
    // reached.
    m_lblMOB->setFixedWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("00.00.00N, 000.00.00W"))
                            + 2 * m_lblMOB->margin() + 4);
    // The GPS readout before it keeps the width of its lines with a fix (title, position,
    // heading), empty or not, so the MOB readout stands still while a link starts, a fix comes
    // or goes, or a move of the mouse over the strip writes the readout afresh: a double-click
    // aimed at the MOB readout lands on it. A longer text (a marked point's lines) widens it;
    // no more is reserved, so the strip stays inside a 1024-pixel screen with the route list.
    int gpsWidth = 0;
    for (const QString& line : {QStringLiteral("GPS(Located on Screen)"), QStringLiteral("00.00.00N  000.00.00W"),
                                QStringLiteral("Heading 000.0\u00B0T @ 00.0 Kn")})
        gpsWidth = std::max(gpsWidth, QFontMetrics(bold).horizontalAdvance(line));
    m_lblGPS->setMinimumWidth(gpsWidth + 2 * m_lblGPS->margin() + 4);
    m_lblCursor = new QLabel(m_strip);
    m_lblCursor->setObjectName(QStringLiteral("CursorReadout"));
    m_lblCursor->setMinimumWidth(184);
    stripRow->insertWidget(0, m_lblCursor);
    stripRow->addWidget(m_lblGPS);
    stripRow->addWidget(m_lblMOB);
    stripRow->addStretch(1);
    column->addWidget(m_strip);
    // Moving over the strip shows the last chart position again; a double-click on the MOB
    // readout opens the AIS target list.
    // (Moves without a button reach only widgets that track the mouse, and go on from a
    // label to the strip.)
    m_strip->setMouseTracking(true);
    for (QWidget* w : m_strip->findChildren<QWidget*>())
        w->setMouseTracking(true);
    m_strip->installEventFilter(this);
    m_lblMOB->installEventFilter(this);

    m_pane = new ChartPane(central);
    m_pane->setObjectName(QStringLiteral("ChartPane"));
    m_pane->setHost(this);
    // The route list is a list to choose from; the chart's keys typed in it reach the chart.
    m_cmbRoute->passKeysTo(m_pane->oGdViewer());
    column->addWidget(m_pane, 1);
    setCentralWidget(central);

    auto* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // The window is never narrower than its status bar's least width (a status bar of its own
    // leaves the window's width alone).
    bar->setSizePolicy(QSizePolicy::Preferred, bar->sizePolicy().verticalPolicy());
    // Five panels in a row of their own, sharing the whole bar 30 : 25 : 15 : 10 : 20 whatever
    // their texts (StatusPanelRow); there is no sixth, empty one.
    const int weight[5] = {30, 25, 15, 10, 20};
    // The five texts are never cut: a panel too narrow for its text on one line shows it on
    // more (StatusPanel), and the bar grows while one does.
    auto* panelRow = new QWidget(bar);
    panelRow->setObjectName(QStringLiteral("StatusPanels"));
    auto* rowLayout = new StatusPanelRow(panelRow);
    rowLayout->setSpacing(4);
    bar->addWidget(panelRow, 1);
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new StatusPanel(panelRow);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        rowLayout->addPanel(m_panels[i], weight[i]);
        m_panels[i]->hide();   // the loading chain puts the panels up
    }
}

QWidget* FrmChart::chartWidget() const
{
    return m_pane->oGdViewer();
}

StatusPanel* FrmChart::statusPanel(int n) const
{
    return n >= 1 && n <= 5 ? m_panels[n - 1] : nullptr;
}

void FrmChart::layoutFrame()
{
    // Both toolbars follow the setting; a value other than -1 and 0 leaves them as they are.
    if (Config.ToolbarsVisible == -1) {
        setItemChecked(QStringLiteral("mnuToolBarVisible"), true);
        m_tbMain->show();
        m_tbView->show();
    } else if (Config.ToolbarsVisible == 0) {
        setItemChecked(QStringLiteral("mnuToolBarVisible"), false);
        m_tbMain->hide();
        m_tbView->hide();
    }
}

void FrmChart::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_loaded)
        layoutFrame();
}

void FrmChart::ApplyToolbarBackground()
{
    // A quiet tiled pattern behind the main toolbar.
    QPixmap tile(16, 16);
    tile.fill(QColor(214, 222, 234));
    {
        QPainter p(&tile);
        p.setPen(QColor(200, 210, 226));
        p.drawLine(0, 15, 15, 0);
        p.drawPoint(3, 3);
        p.drawPoint(11, 11);
    }
    for (QToolBar* bar : {m_tbMain, m_tbView}) {
        bar->setAttribute(Qt::WA_StyledBackground, false);
        QPalette pal = bar->palette();
        pal.setBrush(QPalette::Window, QBrush(QColor(214, 222, 234), tile));
        bar->setPalette(pal);
        bar->setBackgroundRole(QPalette::Window);
        bar->setAutoFillBackground(true);
    }
}

// ---------------------------------------------------------------- items

QAction* FrmChart::item(const QString& name) const { return m_items.value(name); }
QMenu* FrmChart::menu(const QString& name) const { return m_menus.value(name); }
QStringList FrmChart::itemNames() const { return m_itemOrder; }

void FrmChart::setCommand(const QString& name, std::function<void()> command)
{
    m_commands.insert(name, std::move(command));
    if (m_items.contains(name))
        applyItem(name);
    for (ToolButton& b : m_mainButtons)
        if (b.command == name)
            applyButton(b);
    for (ToolButton& b : m_viewButtons)
        if (b.command == name)
            applyButton(b);
}

bool FrmChart::hasCommand(const QString& name) const
{
    return m_commands.contains(name) && m_commands.value(name);
}

void FrmChart::applyItem(const QString& name)
{
    QAction* a = m_items.value(name);
    if (!a)
        return;
    const bool present = m_menus.contains(name) || hasCommand(name) || isPassiveItem(name);
    a->setEnabled(m_enabledState.value(name, true) && present);
}

void FrmChart::setItemEnabled(const QString& name, bool enabled)
{
    if (!m_items.contains(name))
        return;
    m_enabledState.insert(name, enabled);
    applyItem(name);
}

bool FrmChart::itemEnabledState(const QString& name) const { return m_enabledState.value(name, false); }

void FrmChart::setItemChecked(const QString& name, bool checked)
{
    QAction* a = m_items.value(name);
    if (!a)
        return;
    a->setChecked(checked);
    // The item's check is the one state of its switch: a check button that runs the item shows
    // it too, whichever way the switch was thrown (its key, the menu, the button, the loading).
    for (QAction* b : buttonsRunning(name))
        if (b->isCheckable() && a->isCheckable())
            b->setChecked(a->isChecked());
}

void FrmChart::ShowVectorsButton(bool held)
{
    // Pressed as its View item is ticked (the layer's setting); offered only while there are
    // vectors to show or hide.
    setButtonEnabled(ToolbarId::View, QStringLiteral("VECTORS"), held);
    setButtonPressed(ToolbarId::View, QStringLiteral("VECTORS"), IsMenuChecked(QStringLiteral("mnuViewVectors")));
}

void FrmChart::ShowAisDisplaySwitches()
{
    const std::pair<const char*, int16_t> switches[] = {
        {"mnuShowAISDetails", Config.ShowAISDetails},
        {"mnuShowHistorical", Config.ShowAISHistoricalTracks},
        {"mnuAISDisplayPredicted", Config.ShowAISPredictedTrack},
        {"mnuAISShowHeadVect", Config.ShowAISHeadingVector},
    };
    for (const auto& [item, setting] : switches)
        setItemChecked(QString::fromLatin1(item), setting == -1);
    if (const ToolButton* b = button(ToolbarId::View, QStringLiteral("AISDETAILS"))) {
        b->action->setCheckable(true);
        b->action->setChecked(Config.ShowAISDetails == -1);
    }
}

std::vector<QAction*> FrmChart::buttonsRunning(const QString& name) const
{
    std::vector<QAction*> found;
    for (const auto* list : {&m_mainButtons, &m_viewButtons})
        for (const ToolButton& b : *list)
            if (b.kind != ButtonKind::Separator && b.action && b.command == name)
                found.push_back(b.action);
    return found;
}

void FrmChart::setItemVisible(const QString& name, bool visible)
{
    QAction* a = m_items.value(name);
    if (!a)
        return;
    a->setVisible(visible);
    // A button that runs the item is offered exactly when the item is: a hidden item's command
    // cannot run, so its button is not left on the toolbar to be clicked for nothing.
    for (QAction* b : buttonsRunning(name))
        b->setVisible(visible);
}

void FrmChart::setItemCaption(const QString& name, const QString& caption)
{
    if (QAction* a = m_items.value(name))
        a->setText(caption);
}

void FrmChart::runItem(const QString& name)
{
    QAction* a = m_items.value(name);
    if (!a || !a->isEnabled() || !hasCommand(name))
        return;
    const auto command = m_commands.value(name);
    command();
}

void FrmChart::RunMenuItem(const QString& name)
{
    if (!hasCommand(name))
        return;
    const auto command = m_commands.value(name);
    command();
}

// ---------------------------------------------------------------- toolbar buttons

QToolBar* FrmChart::toolbar(ToolbarId id) const { return id == ToolbarId::Main ? m_tbMain : m_tbView; }

int FrmChart::buttonCount(ToolbarId id) const
{
    return static_cast<int>(id == ToolbarId::Main ? m_mainButtons.size() : m_viewButtons.size());
}

const FrmChart::ToolButton* FrmChart::button(ToolbarId id, int index) const
{
    const auto& list = id == ToolbarId::Main ? m_mainButtons : m_viewButtons;
    if (index < 1 || index > static_cast<int>(list.size()))
        return nullptr;
    return &list[static_cast<size_t>(index - 1)];
}

const FrmChart::ToolButton* FrmChart::button(ToolbarId id, const QString& key) const
{
    const auto& list = id == ToolbarId::Main ? m_mainButtons : m_viewButtons;
    for (const ToolButton& b : list)
        if (b.kind != ButtonKind::Separator && b.key == key)
            return &b;
    return nullptr;
}

void FrmChart::applyButton(ToolButton& b)
{
    if (b.kind == ButtonKind::Separator || !b.action)
        return;
    // A button that runs a menu command is there when that command is; the others act themselves.
    const bool present = b.command.isEmpty() || hasCommand(b.command);
    b.action->setEnabled(b.enabledState && present);
}

void FrmChart::setButtonEnabled(ToolbarId id, const QString& key, bool enabled)
{
    auto& list = id == ToolbarId::Main ? m_mainButtons : m_viewButtons;
    for (ToolButton& b : list)
        if (b.kind != ButtonKind::Separator && b.key == key) {
            b.enabledState = enabled;
            applyButton(b);
        }
}

bool FrmChart::buttonEnabledState(ToolbarId id, const QString& key) const
{
    const ToolButton* b = button(id, key);
    return b && b->enabledState;
}

void FrmChart::setButtonPressed(ToolbarId id, const QString& key, bool pressed)
{
    if (const ToolButton* b = button(id, key))
        if (b->action && b->action->isCheckable())
            b->action->setChecked(pressed);
}

bool FrmChart::buttonPressed(ToolbarId id, const QString& key) const
{
    const ToolButton* b = button(id, key);
    return b && b->action && b->action->isChecked();
}

void FrmChart::setButtonVisible(ToolbarId id, const QString& key, bool visible)
{
    if (const ToolButton* b = button(id, key))
        b->action->setVisible(visible);
}

void FrmChart::clickButton(ToolbarId id, int index)
{
    const ToolButton* b = button(id, index);
    if (!b || b->kind == ButtonKind::Separator || !b->action)
        return;
    b->action->trigger();   // a check button changes its pressed state, then dispatches
}

void FrmChart::dispatchButton(ToolbarId id, int index)
{
    const ToolButton* b = button(id, index);
    if (!b || b->kind == ButtonKind::Separator)
        return;
    if (id == ToolbarId::Main)
        dispatchMain(*b);
    else
        dispatchView(*b);
}

void FrmChart::dispatchMain(const ToolButton& b)
{
    const QString& key = b.key;
    if (key == QLatin1String("COPYCHART"))
        copyChart();
    else if (key == QLatin1String("RESETTIME"))
        resetTime();
    else if (key == QLatin1String("ANIMATE"))
        runItem(b.action->isChecked() ? QStringLiteral("mnuAnimateStart") : QStringLiteral("mnuAnimateStop"));
    else if (key == QLatin1String("RESETALL"))
        resetAll();
    else if (key == QLatin1String("MOB"))
        manOverboard();
    else if (!b.command.isEmpty())
        runItem(b.command);
    // SAVEWAYPTS has no action.
    showItemCheck(b);
}

void FrmChart::dispatchView(const ToolButton& b)
{
    const QString& key = b.key;
    const bool pressed = b.action->isChecked();
    if (key == QLatin1String("BOATSNAP")) {
        // Follow the boat is one switch, stored, whoever throws it: the button works while the
        // GPS menu is greyed (before the link runs), as the G key does.
        RunMenuItem(b.command);
    } else if (key == QLatin1String("SHOWAIS")) {
        ShowAISTargets = ShowAISTargets == -1 ? 0 : -1;
        b.action->setChecked(ShowAISTargets == -1);
        RedrawViewer();
    } else if (key == QLatin1String("AISDETAILS")) {
        // One switch with AIS > "Display AIS Target Details": its command flips, stores and shows
        // it, whichever is used.
        RunMenuItem(QStringLiteral("mnuShowAISDetails"));
    } else if (key == QLatin1String("LEFTARROW") || key == QLatin1String("RIGHTARROW")
               || key == QLatin1String("UPARROW") || key == QLatin1String("DOWNARROW")) {
        const int dir = key.startsWith(QLatin1String("LEFT")) ? 0 : key.startsWith(QLatin1String("RIGHT")) ? 1
                      : key.startsWith(QLatin1String("UP"))   ? 2 : 3;
        m_pane->PanChart(dir);
    } else if (key == QLatin1String("ZOOMIN")) {
        zoomStep(true);
    } else if (key == QLatin1String("ZOOMOUT")) {
        zoomStep(false);
    } else if (key == QLatin1String("ZOOMRECT")) {
        m_pane->SetZoomRectangleMode(pressed);
    } else if (!b.command.isEmpty()) {
        runItem(b.command);
    }
    showItemCheck(b);
}

void FrmChart::showItemCheck(const ToolButton& b)
{
    // A check button that runs a check item shows that item's check once the command has run:
    // the click has flipped the button, and the command may have refused the change.
    if (b.kind != ButtonKind::Check || !b.action || b.command.isEmpty())
        return;
    if (const QAction* a = item(b.command); a && a->isCheckable())
        b.action->setChecked(a->isChecked());
}

bool FrmChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tbMain && event->type() == QEvent::MouseButtonDblClick)
        QGuiApplication::clipboard()->clear();
    // Moving over the main toolbar shows the last cursor position again in the strip.
    if (watched == m_tbMain && event->type() == QEvent::MouseMove)
        m_pane->MouseReadout();
    if (watched == m_strip && event->type() == QEvent::MouseMove)
        m_pane->Picture1_MouseMove();
    if (watched == m_lblMOB && event->type() == QEvent::MouseButtonDblClick) {
        if (AisOn() && seams.ais)
            seams.ais->showAISTargetList(this);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        update();
    QMainWindow::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------- toolbar actions

void FrmChart::copyChart()
{
    // The chart as it is shown, overlays included, straight into the clipboard; with no chart
    // picture loaded there is no chart to copy.
    copyToClipboard(this, m_pane->oGdViewer()->PictureWidth() > 0,
                    [this] { putPixmapOnClipboard(chartWidget()->grab()); });
}

void FrmChart::manOverboard()
{
    const QString title = QStringLiteral("MAN OVERBOARD");
    if (MOBActive == 0) {
        if (!askYesNo(QStringLiteral("Activate Man Overboard?"), title))
            return;
        float fixLat = 0, fixLon = 0;
        qint64 fixAgeMs = 0;
        // While the GPS link is on the mark goes where the boat was last known by it: the fix now,
        // or the last one this link took, its age said; never to a route point miles away.
        bool lastFixUsed = false;
        if (seams.instruments->GpsOn()) {
            if (seams.instruments->OwnBoatFix(fixLat, fixLon)) {
                MOBLat = fixLat;
                MOBLon = fixLon;
            } else if (seams.instruments->LastLinkFix(fixLat, fixLon, fixAgeMs)) {
                MOBLat = fixLat;
                MOBLon = fixLon;
                lastFixUsed = true;
            } else {
                MOBLat = MOBLon = 0; // no position from this link: asked for below
            }
        } else if (seams.routes) {
            float lat = 0, lon = 0;
            if (seams.routes->routePoint1(lat, lon)) {
                MOBLat = lat;
                MOBLon = lon;
            }
        }
        MOBActive = -1;
        if (MOBLat == 0.0f && MOBLon == 0.0f) {
            MOBActive = 0;
            showMessage(QStringLiteral("NO POSITION SET") + QLatin1Char('\n')
                            + QStringLiteral("Shift and Click on Chart to set MOB Position and reactivate MOB"),
                        QStringLiteral("Corvane"));
            return;
        }
        RedrawViewer();
        if (lastFixUsed)
            showMessage(QStringLiteral("Man overboard marked at the last GPS fix, received %1 ago.").arg(fixAgeText(fixAgeMs))
                            + QLatin1Char('\n') + QStringLiteral("The GPS has no fix now."),
                        QStringLiteral("Corvane"));
    } else {
        if (!askYesNo(QStringLiteral("Cancel Man Overboard?"), title, DefaultButton::No))
            return;
        MOBActive = 0;
        RedrawViewer();
    }
}

void FrmChart::zoomStep(bool zoomIn)
{
    m_pane->SetViewerZoom(ToolbarZoomStep(static_cast<float>(m_pane->oGdViewer()->Zoom()), zoomIn));
}

void FrmChart::resetTime()
{
    if (seams.animation)
        seams.animation->StopAnimation();
    UserTimeSet = 0;
    mnuselrealtime_Click();
}

void FrmChart::resetAll()
{
    DropCalculationResults();
    m_cmbRoute->clear();
    m_cmbRoute->setEditText(QStringLiteral("RouteDetails"));
    m_cmbRoute->hide();
    m_lblRouteDetails->hide();
    if (seams.routes)
        seams.routes->ResetRouteAndPassageState();
    CaptionStatusText.clear();
    DisableRouteMenus();
    m_pane->SetDividersOn(0);
    m_pane->SetRouteDragMode(false);
    m_pane->SetClickMode(ClickModeRoute);
    {
        // The date and time from the computer clock; the Julian dates and the user's choice of
        // time are those kept.
        const double julian = ProgramJulianDate, midnight = ProgramMidnightJulian, selected = SelectedJulianDate;
        SetProgramClockFromPC();
        ProgramJulianDate = julian;
        ProgramMidnightJulian = midnight;
        SelectedJulianDate = selected;
        UserTimeSet = SavedProgramTime.UserTimeSet;
    }
    m_pane->state.MarkedPointState = 0;   // no marked point any more
    m_pane->MouseReadout();               // nor its range in the strip
    if (seams.tides) {
        seams.tides->InitialiseTides();
        seams.tides->FillPortTideSummariesAtWorkingTime();
    }
    UpdateCaption();
    m_panels[2]->clear();
    m_panels[3]->clear();
    AnimateMenusDisable();
    UpdateStatusBar();
    RedrawViewer();
}

// ---------------------------------------------------------------- menu commands

void FrmChart::mnuExit_Click()
{
    close();
}

void FrmChart::closeEvent(QCloseEvent* event)
{
    // Only the ports this program opened are closed; nothing else is touched or saved.
    if (seams.instruments)
        seams.instruments->CloseOwnSerialPorts();
    // A play left by closing puts the working time back as any other way out does.
    if (seams.animation)
        seams.animation->StopAnimation();
    m_timer1->stop();
    emit closing();
    event->accept();
}

void FrmChart::mnuSelectPrinter_Click()
{
    // The choice stays with this program's printer; Cancel changes nothing.
    printing::selectPrinter(this);
}

void FrmChart::mnuselrealtime_Click()
{
    ResetProgramClockToRealTime();
    if (seams.tides) {
        seams.tides->InitialiseTides();
        seams.tides->FillPortTideSummariesAtWorkingTime();
    }
    DropCalculationResults();
}

void FrmChart::mnuDividersOn_Click()
{
    // The dividers and route drag share the right mouse button: dividers on ends the drag (the
    // pane's switches keep the two apart).
    const bool on = m_pane->state.DividersOn != -1;
    m_pane->SetDividersOn(on ? -1 : 0);
    RedrawViewer();
}

void FrmChart::mnuDisplayWindOverRoute_Click()
{
    const bool on = !IsMenuChecked(QStringLiteral("mnuDisplayWindOverRoute"));
    setItemChecked(QStringLiteral("mnuDisplayWindOverRoute"), on);
    WriteWindSettings();
    ChangeConfig([on](ConfigRecord& c) { c.ShowWindOverRoute = on ? -1 : 0; });
    RedrawViewer();
}

// ---------------------------------------------------------------- chart commands

bool FrmChart::RunChartChain()
{
    if (!seams.charts || !seams.streams || !seams.tides)
        return false;
    return loadAreaAgain(*m_areaData);
}

void FrmChart::ChangeChart(bool editParameters)
{
    // The instruments wait while the chart and its tides are rebuilt.
    const bool instruments = InstrumentTimerEnabled();
    if (instruments)
        SetInstrumentTimerEnabled(false);
    bool chosen = false;
    if (seams.charts) {
        seams.charts->ReadChartPortfolio();
        chosen = editParameters ? seams.charts->showChartParameters(this) : seams.charts->showChartChoice(this);
    }
    // The settings with the chosen chart and area; a cancelled window put them back as they
    // were and writes nothing.
    if (chosen)
        WriteConfig();
    UpdateStatusBar();
    RunChartChain();
    m_pane->DrawChart();
    m_pane->CrossHairAndFit(!editParameters);
    focusChart();
    UpdateStatusBar();
    if (instruments)
        SetInstrumentTimerEnabled(true);
}

void FrmChart::DeleteFileQuiet(const QString& path)
{
    const QFileInfo info(path);
    QDir folder = info.dir();
    const QString pattern = info.fileName();
    if (pattern.isEmpty())
        return;
    const QStringList names = pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'))
        ? folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)
        : QStringList{pattern};
    for (const QString& name : names)
        QFile::remove(folder.filePath(name));
}

void FrmChart::SetStreamMenusVisible(bool streamsAvailable)
{
    // Every control that needs the streams in use, set here alone, at loading and by the
    // settings dialog's OK: a program that changes the setting shows what one started with it
    // shows. Hidden, an item's command cannot run and its toolbar button goes with it.
    for (const char* n : {"mnuShowTidalStreams", "mnuTideRollVexa", "mnuTideRollMinus", "mnuCalcCOG",
                          "mnuRouteOptimise", "mnuViewVectors"})
        setItemVisible(QString::fromLatin1(n), streamsAvailable);
    // The two layers keep their stored switches; the construction vectors are drawn only while
    // the streams are in use, and drawn again, as stored, when they are back.
    setItemChecked(QStringLiteral("mnuShowTidalStreams"), Config.tidalStreamsShown());
    setItemChecked(QStringLiteral("mnuViewVectors"), Config.ShowCTSVectors == -1);
    m_pane->CTSVectorsOn = streamsAvailable && Config.ShowCTSVectors == -1 ? -1 : 0;
}

// ---------------------------------------------------------------- public operations

void FrmChart::RedrawViewer()
{
    // Every command that changes what the chart shows ends here, those that move the working
    // time among them (the date entry, the clock, a replay, a link, the animation): the winds
    // drawn at the route points are worked out for the inputs now, and a lack of wind is said
    // here, in the command, never from a paint.
    if (seams.routes)
        seams.routes->FollowRouteWinds();
    // The strip names the man-overboard position for as long as the mark is set, however it
    // was set (the toolbar button, a Shift+click on the chart).
    m_lblMOB->setText(MOBActive == -1 ? QStringLiteral("MOB Position \n") + FormatLatitude(MOBLat)
                                            + QStringLiteral(", ") + FormatLongitude(MOBLon)
                                      : QString());
    m_pane->RedrawViewer();
}

void FrmChart::UpdateCaption()
{
    // The caption is where a held passage is read most: one made from inputs no longer in force
    // (a setting, summer time, the ports, the diamonds, the route) goes from it and from every
    // other place it shows, whatever the clock does (the drop writes the caption again).
    if (seams.passage && seams.passage->ResultsOutdated()) {
        DropCalculationResults();
        return;
    }
    // A replay leaves the working time where it stood, and a time set during it is the working
    // time every figure is worked out for: the caption names it then too.
    setWindowTitle(MainCaptionText(HoursToHHMM(ProgramHours), ProgramDay, ProgramMonth, ProgramYear,
                                   CaptionStatusText));
}

void FrmChart::UpdateStatusBar()
{
    // 1: the mouse mode.
    m_panels[0]->setText(ModePanelText(m_pane->state.ClickMode, m_pane->state.DividersOn, m_pane->state.RouteDragMode,
                                       m_panels[0]->text()));
    if (!seams.charts)
        return;
    // 2: the chart shown, named by its portfolio entry or, when the portfolio does not list it
    // (an empty or unreadable one), by its file: the panels name what is shown whatever the
    // portfolio holds. The chart's and the file's names are cut to their panels' lines.
    m_panels[1]->setName(ChartPanelCaption(),
                         ChartPanelName(ShownChartName(Config.ChartPath, seams.charts->portfolioChartNumbers(),
                                                       seams.charts->portfolioChartNames())));
    // 3: the waypoint file.
    showWaypointPanel();
    // 4: the route length, when there is one.
    if (seams.routes)
        if (const auto text = RoutePanelText(seams.routes->RouteDistance()))
            m_panels[3]->setText(*text);
    // 5: the chart's issue date.
    m_panels[4]->clear();
    m_panels[4]->setText(ChartIssuedText(seams.charts->ChartIssueDate()));
}

void FrmChart::showWaypointPanel()
{
    // While the animation stands on a step of the track, the panel gives that step.
    if (seams.animation)
        if (const std::optional<QString> step = seams.animation->StepShown()) {
            m_panels[2]->setText(*step);
            return;
        }
    // The file named only while the program has it: after it was deleted, none.
    const bool current = !seams.waypoints || seams.waypoints->HasCurrentWaypointFile();
    m_panels[2]->setName(WaypointPanelCaption(),
                         current ? WaypointPanelName(Config.WaypointFileName) : NoWaypointFileText());
}

void FrmChart::UpdateRouteCombo()
{
    const int points = seams.routes ? seams.routes->RoutePointCount() : 0;
    if (points < 1) {
        m_cmbRoute->clear();
        m_cmbRoute->setEditText(QString());
        m_lblRouteDetails->hide();
        m_cmbRoute->hide();
        return;
    }
    // Only the legs that changed since the list was last filled are written again.
    m_cmbRoute->setLines(seams.routes->routeListLines());
    const auto start = seams.routes->routeStart();
    m_cmbRoute->setEditText(RouteStartText(start.first, start.second));
}

void FrmChart::DropCalculationResults()
{
    if (seams.passage)
        seams.passage->DropRouteResults();
    ShowRouteWithoutResults();
}

void FrmChart::ShowRouteWithoutResults()
{
    AnimateMenusDisable();
    // No course to steer is held: no vectors to show.
    ShowVectorsButton(false);
    const int points = seams.routes ? seams.routes->RoutePointCount() : 0;
    const float distance = seams.routes ? seams.routes->RouteDistance() : 0.0f;
    showWaypointPanel();
    UpdateStatusBar();
    // The status bar keeps a length it is not given again: with no length the panel is emptied.
    if (!RoutePanelText(distance))
        m_panels[3]->clear();
    SetCaptionStatusText(points >= 2   ? RouteLengthCaptionText(distance)
                         : points == 1 ? QStringLiteral(":  Creating Route")
                                       : QString());
    UpdateCaption();
    if (points >= 2) {
        EnableRouteMenus();
        m_cmbRoute->show();
        m_lblRouteDetails->show();
        UpdateRouteCombo();
    } else {
        DisableRouteMenus();
        HideRouteList();
    }
    RedrawViewer();
}

void FrmChart::AnimateMenusEnable()
{
    // Results of a route that was dropped, or a run that made no track: nothing to play.
    if (seams.animation && !seams.animation->HasTrackToSail())
        return;
    m_items.value(QStringLiteral("mnuAnimate"))->setVisible(true);
    setButtonEnabled(ToolbarId::Main, QStringLiteral("ANIMATE"), true);
    for (const char* n : {"mnuAnimateStart", "mnuAnimatePause", "mnuAnimateReverse", "mnuAnimateStop"})
        setItemEnabled(QString::fromLatin1(n), true);
}

void FrmChart::AnimateMenusDisable()
{
    m_items.value(QStringLiteral("mnuAnimate"))->setVisible(false);
    setButtonPressed(ToolbarId::Main, QStringLiteral("ANIMATE"), false);
    setButtonEnabled(ToolbarId::Main, QStringLiteral("ANIMATE"), false);
    for (const char* n : {"mnuAnimateStart", "mnuAnimatePause", "mnuAnimateReverse", "mnuAnimateStop"})
        setItemEnabled(QString::fromLatin1(n), false);
    if (seams.animation)
        seams.animation->StopAnimation();
}

void FrmChart::EnableRouteMenus()
{
    // The Route menu's "Save Current Route" runs File > Route's and follows it: with no route
    // there is nothing to save.
    for (const char* n : {"mnuRouteSave", "mnuSaveCurrentRoute", "mnucalcrte", "mnuCalcCOG", "mnuRouteOptimise", "mnurtegpsupload",
                          "mnuRouteResults", "mnuRouteReverse"})
        setItemEnabled(QString::fromLatin1(n), true);
    for (const char* k : {"SAVE", "DRAGWAYPOINT", "CANCELROUTE", "CALC", "OPTIMISE"})
        setButtonEnabled(ToolbarId::Main, QString::fromLatin1(k), true);
}

void FrmChart::DisableRouteMenus()
{
    // Reversing asks for a route of two points or more: with less there is nothing to turn round.
    for (const char* n : {"mnuRouteSave", "mnuSaveCurrentRoute", "mnucalcrte", "mnuRouteOptimise", "mnuRouteResults",
                          "mnuRouteReverse"})
        setItemEnabled(QString::fromLatin1(n), false);
    setItemEnabled(QStringLiteral("mnuCalcCOG"), true);
    for (const char* k : {"SAVE", "DRAGWAYPOINT", "CANCELROUTE", "CALC", "OPTIMISE", "ANIMATE"})
        setButtonEnabled(ToolbarId::Main, QString::fromLatin1(k), false);
}

// ---------------------------------------------------------------- clock

void FrmChart::Timer1_Timer()
{
    // After its one long wait the clock goes back to every second.
    if (m_timer1->interval() != kClockIntervalMs)
        m_timer1->setInterval(kClockIntervalMs);
    ClockTickState state;
    state.logReplayRunning = LogReplayRunning();
    state.commsTimerEnabled = InstrumentTimerEnabled();
    state.userTimeSet = UserTimeSet == -1;
    if (ClockTick(ClockTickCount, state) != ClockTickResult::Refresh)
        return;
    SetProgramClockFromPC();
    Timer1Routine();
    if (!isMinimized())
        RedrawViewer();
}

void FrmChart::Timer1Routine()
{
    if (seams.tides)
        seams.tides->FillPortTideSummariesAtWorkingTime();
    // The caption drops a calculation worked out on inputs no longer in force.
    UpdateCaption();
}

void FrmChart::ShowTidesAtWorkingTime()
{
    Timer1Routine();
    RedrawViewer();
}

void FrmChart::TideSettingsChanged()
{
    if (seams.tides)
        seams.tides->InitialiseTides();
    ShowTidesAtWorkingTime();
}

void FrmChart::SlowClockOnce()
{
    m_timer1->stop();
    m_timer1->setInterval(kClockSettleIntervalMs);
    m_timer1->start();
}

// ---------------------------------------------------------------- chart host

void FrmChart::SetCaptionStatusText(const QString& text)
{
    CaptionStatusText = text;
}

bool FrmChart::IsMenuChecked(const QString& name) const
{
    const QAction* a = item(name);
    return a && a->isChecked();
}

bool FrmChart::ToolsMenuVisible() const
{
    const QAction* a = item(QStringLiteral("mnuTools"));
    return a && a->isVisible();
}

void FrmChart::ShowChartCalibration()
{
    FrmChartInfo dialog(Config.ChartPath.trimmed(), m_pane->state.ClickImageColumn, m_pane->state.ClickImageRow, this);
    dialog.exec();
}

void FrmChart::SetToolbarButtonPressed(bool viewToolbar, const QString& key, bool pressed)
{
    setButtonPressed(viewToolbar ? ToolbarId::View : ToolbarId::Main, key, pressed);
}

void FrmChart::SetToolbarsVisible(bool visible)
{
    setItemChecked(QStringLiteral("mnuToolBarVisible"), visible);
    m_tbMain->setVisible(visible);
    m_tbView->setVisible(visible);
}

void FrmChart::CursorReadout(float lat, float lon)
{
    CursorReadoutText(FormatLatitude(lat), FormatLongitude(lon));
}

void FrmChart::CursorReadoutNoPosition()
{
    CursorReadoutText(QString(), QString());
}

void FrmChart::CursorReadoutUncalibrated()
{
    m_lblCursor->setText(QStringLiteral("Cursor\nNo calibration"));
}

void FrmChart::SetStripColours(const QColor& background, const QColor& text)
{
    for (QWidget* w : {static_cast<QWidget*>(m_strip), static_cast<QWidget*>(m_cmbRoute),
                       static_cast<QWidget*>(m_lblRouteDetails), static_cast<QWidget*>(m_lblGPS),
                       static_cast<QWidget*>(m_lblMOB), static_cast<QWidget*>(m_lblCursor)}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::Base, background);
        pal.setColor(QPalette::WindowText, text);
        pal.setColor(QPalette::Text, text);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

void FrmChart::HideRouteList()
{
    m_cmbRoute->clear();
    m_cmbRoute->setEditText(QStringLiteral("RouteDetails"));
    m_cmbRoute->hide();
    m_lblRouteDetails->hide();
}

void FrmChart::SetStatusPanelText(int panel, const QString& text)
{
    if (StatusPanel* p = statusPanel(panel))
        p->setText(text);
}

bool FrmChart::InstrumentTimerEnabled() const
{
    return seams.instruments && seams.instruments->CommsTimerEnabled();
}

void FrmChart::SetInstrumentTimerEnabled(bool on)
{
    if (seams.instruments)
        seams.instruments->SetCommsTimerEnabled(on);
}

void FrmChart::SetAnimationTimerEnabled(bool on)
{
    if (seams.animation)
        seams.animation->SetAnimationTimerEnabled(on);
}

bool FrmChart::ClockTimerEnabled() const
{
    return m_timer1->isActive();
}

void FrmChart::SetClockTimerEnabled(bool on)
{
    if (on)
        m_timer1->start();
    else
        m_timer1->stop();
}

bool FrmChart::LogReplayRunning() const
{
    return seams.instruments && seams.instruments->LogReplayRunning();
}

bool FrmChart::GpsOn() const
{
    return seams.instruments && seams.instruments->GpsOn();
}

bool FrmChart::AisOn() const
{
    return seams.instruments && seams.instruments->AisOn();
}

} // namespace corvane
