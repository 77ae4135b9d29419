// The chart pane: controls, the chart picture and view operations, the overlay pass and the
// View menu's commands.
#include "chart/windows/chart_pane.h"

#include "chart/chart_state.h"
#include "chart/view_centring.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/messages_held.h"
#include "platform/folders.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/viewer/chart_imaging.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "platform/settings_store.h"
#include "platform/number_text.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

namespace corvane {

namespace {
int nearestInt(double v) { return numtext::toInt32(v); }

// A pane shown on its own, without a main window: no instruments run.
class NoMainWindow final : public ChartHost {
public:
    void UpdateStatusBar() override {}
    void UpdateCaption() override {}
    void UpdateRouteCombo() override {}
    void EnableRouteMenus() override {}
    void DisableRouteMenus() override {}
    void AnimateMenusEnable() override {}
    void AnimateMenusDisable() override {}
    void SetCaptionStatusText(const QString&) override {}
    void RunMenuItem(const QString&) override {}
    bool IsMenuChecked(const QString&) const override { return false; }
    void SetMenuChecked(const QString&, bool) override {}
    void SetMenuEnabled(const QString&, bool) override {}
    bool ToolsMenuVisible() const override { return false; }
    void SetToolbarButtonPressed(bool, const QString&, bool) override {}
    void SetToolbarsVisible(bool) override {}
    void ShowChartCalibration() override {}
    void CursorReadout(float, float) override {}
    void CursorReadoutUncalibrated() override {}
    void CursorReadoutNoPosition() override {}
    void SetStripColours(const QColor&, const QColor&) override {}
    void HideRouteList() override {}
    void SetStatusPanelText(int, const QString&) override {}
    void SetAnimationTimerEnabled(bool) override {}
    bool ClockTimerEnabled() const override { return true; }
    void SetClockTimerEnabled(bool) override {}
    bool InstrumentTimerEnabled() const override { return false; }
    void SetInstrumentTimerEnabled(bool) override {}
    bool GpsOn() const override { return false; }
    bool AisOn() const override { return false; }
    bool LogReplayRunning() const override { return false; }
};

ChartHost& nullHost()
{
    static NoMainWindow host;
    return host;
}

} // namespace

// ------------------------------------------------------------------ ChartView

QPointF ChartView::pictureToViewer(QPointF p) const
{
    return viewer ? viewer->ImageToViewer(p) : p;
}

QPointF ChartView::positionToViewer(float lat, float lon) const
{
    return pictureToViewer(QPointF(LonToPixelX(lon), LatToPixelY(lat)));
}

QRect ChartView::displayedArea() const
{
    return viewer ? viewer->DisplayedArea() : QRect();
}

// ------------------------------------------------------------------ construction

ChartPane::ChartPane(QWidget* parent) : QWidget(parent)
{
    m_imaging = new ChartImaging(this);
    m_viewer = new ChartViewer(this);
    m_viewer->setObjectName(QStringLiteral("oGdViewer"));
    m_viewer->setImaging(m_imaging);
    m_viewer->setBackgroundColour(QColor(224, 224, 224));
    m_viewer->SetMousePointer(ChartViewer::PointerCross);

    m_thumb = new ChartViewer(this);
    m_thumb->setObjectName(QStringLiteral("Gdviewer2"));
    m_thumb->setImaging(m_imaging);
    m_thumb->setScrollBarsEnabled(false);
    m_thumb->SetZoomMode(ChartViewer::ZoomFitPicture);
    m_thumb->setAreaRectangleColour(Qt::red);
    m_thumb->setFocusPolicy(Qt::NoFocus);
    m_thumb->setFrameShape(QFrame::Box);
    m_thumb->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_lblDividers = new QLabel(this);
    m_lblDividers->setObjectName(QStringLiteral("lbldividers"));
    m_lblDividers->setAutoFillBackground(true);
    m_lblDividers->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblDividers->hide();

    m_viewer->onMouseDown = [this](int b, int s, int x, int y) { oGdViewer_MouseDown(b, s, x, y); };
    m_viewer->onMouseMove = [this](int b, int s, int x, int y) { oGdViewer_MouseMove(b, s, x, y); };
    m_viewer->onMouseUp = [this](int b, int s, int x, int y) { oGdViewer_MouseUp(b, s, x, y); };
    m_viewer->onDblClick = [this] { oGdViewer_DblClick(); };
    m_viewer->onKeyDown = [this](int& k, int& s) { oGdViewer_KeyDown(k, s); };
    m_viewer->onPopupMenuKey = [this](int x, int y) { oGdViewer_PopupMenuKey(x, y); };
    m_viewer->onAfterPaint = [this](QPainter& p) { oGdViewer_AfterPaint(p); };
    m_viewer->onAreaChanged = [this] { oGdViewer_AreaChanged(); };

    setClipboardText = putTextOnClipboard;

    buildPopup();
    setFocusProxy(m_viewer);
    setMinimumSize(200, 160);
}

ChartPane::~ChartPane()
{
    // The viewers call back into this object; stop that before the members go.
    for (ChartViewer* v : {m_viewer, m_thumb}) {
        v->onMouseDown = v->onMouseMove = v->onMouseUp = nullptr;
        v->onDblClick = nullptr;
        v->onKeyDown = nullptr;
        v->onPopupMenuKey = nullptr;
        v->onAfterPaint = nullptr;
        v->onAreaChanged = nullptr;
    }
}

void ChartPane::setHost(ChartHost* host) { m_host = host; }

void ChartPane::showMessage(const QString& text, const QString& title)
{
    ShowMessage(text, title, MessageIcon::Information, this);
}

bool ChartPane::askYesNo(const QString& text, const QString& title, DefaultButton defaultButton)
{
    return AskYesNo(text, title, this, defaultButton);
}
ChartHost& ChartPane::host() const { return m_host ? *m_host : nullHost(); }

QString ChartPane::programFolder() const { return appFolder(); }

void ChartPane::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutChildren();
}

void ChartPane::layoutChildren()
{
    m_viewer->setGeometry(rect());
    // The thumbnail sits in the top right corner of the chart, clear of the scroll bar.
    const QSize thumb = m_thumbSize.isEmpty() ? QSize(150, 150) : m_thumbSize;
    const int frame = 2 * m_thumb->frameWidth();
    const int sb = m_viewer->verticalScrollBar() ? m_viewer->verticalScrollBar()->sizeHint().width() : 0;
    m_thumb->setGeometry(width() - thumb.width() - frame - sb - 4, 4, thumb.width() + frame, thumb.height() + frame);
    m_thumb->setVisible(m_thumbVisible);
    m_thumb->raise();
    m_lblDividers->raise();
}

QAction* ChartPane::popupItem(const QString& name) const
{
    return m_popup->findChild<QAction*>(name);
}

void ChartPane::buildPopup()
{
    m_popup = new QMenu(QStringLiteral("PopUp"), this);
    m_popup->setObjectName(QStringLiteral("mnuPopUP"));
    auto add = [this](QMenu* menu, const QString& name, const QString& caption,
                      std::function<void()> fn) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setParent(m_popup);
        connect(a, &QAction::triggered, this, [fn] { fn(); });
        return a;
    };
    QMenu* zoom = m_popup->addMenu(QStringLiteral("Zoom"));
    zoom->setObjectName(QStringLiteral("mnuZoom"));
    zoom->menuAction()->setObjectName(QStringLiteral("mnuZoom"));
    zoom->menuAction()->setParent(m_popup);
    add(zoom, QStringLiteral("mnuPUZoomToChart"), QStringLiteral("To Chart"), [this] { mnuPUZoomToChart_Click(); });
    add(zoom, QStringLiteral("mnuPUPrevChart"), QStringLiteral("Previous Chart"), [this] { mnuPUPrevChart_Click(); });
    QAction* rect = add(zoom, QStringLiteral("mnuPUZoomRect"), QStringLiteral("To Rectangle"), [this] { mnuPUZoomRect_Click(); });
    rect->setCheckable(true);
    add(zoom, QStringLiteral("mnuPUZoomtoWidth"), QStringLiteral("To Width"), [this] { mnuPUZoomtoWidth_Click(); });
    add(zoom, QStringLiteral("mnuPUZoomToHeight"), QStringLiteral("To Height"), [this] { mnuPUZoomToHeight_Click(); });
    add(zoom, QStringLiteral("mnuZoom10"), QStringLiteral("100% View (Full Scale)"), [this] { mnuZoom_Click(10); });
    for (int n = 1; n <= 9; ++n)
        add(zoom, QStringLiteral("mnuZoom%1").arg(n), QStringLiteral("%1%").arg(n * 10), [this, n] { mnuZoom_Click(n); });
    m_popup->addSeparator();
    add(m_popup, QStringLiteral("mnuPURouteAdd"), QStringLiteral("Add Route Point"), [this] { mnuPURouteAdd_Click(); });
    add(m_popup, QStringLiteral("mnuPUDeleteRoutePoint"), QStringLiteral("Delete Route Point"), [this] { mnuPUDeleteRoutePoint_Click(); });
    add(m_popup, QStringLiteral("mnuPUInsert"), QStringLiteral("Insert Route Point"), [this] { mnuPUInsert_Click(); });
    m_popup->addSeparator();
    add(m_popup, QStringLiteral("mnuPUTidalHeights"), QStringLiteral("Tidal Height Prediction"), [this] { mnuPUTidalHeights_Click(); });
    add(m_popup, QStringLiteral("mnuPUTidalStream"), QStringLiteral("Tidal Stream Details"), [this] { mnuPUTidalStream_Click(); });
    m_popup->addSeparator();
    add(m_popup, QStringLiteral("mnuPUAISDetails"), QStringLiteral("AIS Target Details"), [this] { mnuPUAISDetails_Click(); });
}

// ------------------------------------------------------------------ chart picture and view

bool ChartPane::DrawChart()
{
    return DrawChartFrom(Config.ChartPath);
}

bool ChartPane::DrawChartFrom(const QString& chartPathIn)
{
    const QString chartPath = chartPathIn.trimmed();
    const int previousImage = ChartImageId;
    m_imaging->LoadImageFromFile(chartFile(chartPath, QStringLiteral(".l55")));
    if (m_imaging->LastStatus() != 0) {
        // The picture is missing or unreadable: say so and keep what is shown; the user can
        // choose another chart (the settings are left as they are).
        showMessage(QStringLiteral("Error in Chart File\n%1\n%2\n%3.\n\nThe chart picture cannot be shown. "
                                   "Choose another chart with Change Chart.")
                        .arg(Config.ChartsFolder.trimmed(), chartPath,
                             QDir::toNativeSeparators(chartFile(chartPath, QStringLiteral(".l55"))) + QStringLiteral(": ")
                                 + m_imaging->LastError()),
                    QStringLiteral("Corvane"));
        if (ChartImageId)
            m_imaging->SelectImage(ChartImageId);
        m_imaging->ClearLastStatus();
        restoreShownChart(chartPath);
        return false;
    }
    // A new picture is shown at the brightness the user has chosen.
    applyBrightnessTo(m_imaging->CurrentImageId());

    CurrentChartTransform.completeForPicture();
    // The calibration of this chart was refused when it was read (the message said so): the
    // transform still holds another chart's values, or none, and gives this picture no positions.
    if (ChartCalibrationUnreadable(chartPath))
        CurrentChartTransform.calibrated = false;
    ShowLoadedChart();
    if (previousImage && previousImage != ChartImageId)
        m_imaging->ReleaseImage(previousImage);

    int l, t, w, h;
    savedArea(l, t, w, h);
    if (w > 10 || h > 10) {
        // The area stored is the area shown. At start the window is still taking its size
        // (the window system maximises it, the status bar goes up after the chart): the area
        // is held and fitted again at each change of size until the user moves the view, so
        // the view restored is the view stored, not one zoomed by the difference.
        m_viewer->SetAreaRectangle(l, t, w, h);
        m_viewer->HoldAreaRectangle();
        m_viewer->ClearAreaRectangle();
    } else {
        m_viewer->SetZoomPercent(50);
    }
    AreaRestored = -1;
    m_shownChartPath = chartPath;
    emit chartShown();
    return true;
}

bool ChartPane::FollowChartPicture()
{
    if (m_shownChartPath.isEmpty() || !m_imaging->Contains(ChartImageId)) {
        // No picture shown: the chart's picture was missing or unreadable at start (the viewer
        // grey). Once it reads, it is shown as a start on it shows it, in the area stored; until
        // then nothing is said again (the file may be part-way through a write).
        const QString chart = Config.ChartPath.trimmed();
        if (chart.isEmpty() || ChartImaging::ReadPicture(chartFile(chart, QStringLiteral(".l55"))).isNull())
            return false;
        return DrawChartFrom(chart);
    }
    const QImage picture = ChartImaging::ReadPicture(chartFile(m_shownChartPath, QStringLiteral(".l55")));
    if (picture.isNull() || picture == m_imaging->Original(ChartImageId))
        return false;
    const QRect area = m_viewer->DisplayedArea();
    const int previous = ChartImageId;
    applyBrightnessTo(m_imaging->AddImage(picture));
    ShowLoadedChart();
    if (previous != ChartImageId)
        m_imaging->ReleaseImage(previous);
    if (area.isValid()) {
        m_viewer->SetAreaRectangle(area.x(), area.y(), area.width(), area.height());
        m_viewer->ZoomToAreaRectangle();
        m_viewer->ClearAreaRectangle();
    }
    // The same chart, where it was: the keyboard focus stays wherever the person has it.
    return true;
}

void ChartPane::restoreShownChart(const QString& failedPath)
{
    // The calibration of the chart that could not be shown was read before its picture: the
    // picture still shown keeps its own calibration and transform, and stays the current chart
    // (in the settings record too), so every position on it is still right.
    if (m_shownChartPath.isEmpty() || m_shownChartPath == failedPath)
        return;
    const std::vector<QString> history = ChartHistory;
    if (ReadChartSettingsFrom(m_shownChartPath))
        CurrentChartTransform.completeForPicture();
    // The history ends with the chart shown, so "-" goes back from it.
    ChartHistory = history;
    if (ChartHistory.size() > 1 && ChartHistory.back() == failedPath)
        ChartHistory.pop_back();
    const QString shown = m_shownChartPath;
    if (ChartHistory.empty() || ChartHistory.back() != shown)
        ChartHistory.push_back(shown);
    if (Config.ChartPath.trimmed() != shown)
        ChangeConfig([shown](ConfigRecord& c) { c.ChartPath = shown; });
}

void ChartPane::savedArea(int& l, int& t, int& w, int& h) const
{
    auto read = [](const char* key, int def) {
        const QVariant v = settings_store::get(QStringLiteral("Settings"), QString::fromLatin1(key));
        if (!v.isValid())
            return def;
        return numtext::toInt32(numtext::val(v.toString()));
    };
    l = read("Left", 0);
    t = read("Top", 0);
    w = read("Width", -1);
    h = read("Height", -1);
}

void ChartPane::ShowLoadedChart()
{
    if (m_imaging->LastStatus() != 0) {
        showMessage(QStringLiteral("error code: %1").arg(m_imaging->LastStatus()), QStringLiteral("Corvane"));
        return;
    }
    ChartImageId = m_imaging->CurrentImageId();
    MakeChartThumbnail();
    m_viewer->DisplayImage(ChartImageId);
}

void ChartPane::MakeChartThumbnail()
{
    m_thumb->ReleaseDisplayedImage();
    const int id = m_viewer->DisplayedImageId();
    if (id == 0)
        return;
    ThumbnailImageId = m_imaging->CreateThumbnail(id, 150, 150);
    if (ThumbnailImageId == 0)
        return;
    m_imaging->SelectImage(ThumbnailImageId);
    m_thumb->DisplayImage(ThumbnailImageId);
    m_imaging->ReleaseImage(ThumbnailImageId);
    m_imaging->SelectImage(id);
    // The thumbnail window takes the thumbnail's own shape.
    const QSize s = m_thumb->picture().size();
    if (!s.isEmpty() && m_thumbSize != s) {
        m_thumbSize = s;
        layoutChildren();
    }
    m_thumb->RefitViewer();
}

void ChartPane::RefreshThumbnail()
{
    if (m_imaging->LastStatus() != 0)
        showMessage(QStringLiteral("error code: %1").arg(m_imaging->LastStatus()), QStringLiteral("Corvane"));
    MakeChartThumbnail();
}

void ChartPane::oGdViewer_AreaChanged()
{
    // The thumbnail follows the picture shown (made once per picture and brightness, then
    // reused); the frame on it follows the displayed area.
    RefreshThumbnail();
    float l, t, w, h;
    m_viewer->GetDisplayedAreaUnits(l, t, w, h);
    m_thumb->SetAreaRectangleUnits(l, t, w, h);
}

void ChartPane::PanChartLeft(int edge)
{
    if (edge != 0) {
        m_viewer->SetHorizontalScroll(0);
        return;
    }
    state.ZoomFactor = float(m_viewer->Zoom());
    int l, t, w, h;
    m_viewer->GetDisplayedArea(l, t, w, h);
    const int sx = nearestInt(w - w / 5.0);
    const int nl = (l - sx <= 0) ? 0 : l - sx;
    m_viewer->SetAreaRectangle(nl, t, w, h);
    m_viewer->ZoomToAreaRectangle();
    m_viewer->SetZoom(state.ZoomFactor);
    m_viewer->ClearAreaRectangle();
}

void ChartPane::PanChartRight(int edge)
{
    if (edge != 0) {
        m_viewer->SetHorizontalScroll(m_viewer->HorizontalScrollMax());
        return;
    }
    state.ZoomFactor = float(m_viewer->Zoom());
    int l, t, w, h;
    m_viewer->GetDisplayedArea(l, t, w, h);
    const int sx = nearestInt(w - w / 5.0);
    const int pw = m_viewer->PictureWidth();
    const int nl = (l + w < pw) ? l + sx : pw - w;
    m_viewer->SetAreaRectangle(nl, t, w, h);
    m_viewer->ZoomToAreaRectangle();
    m_viewer->SetZoom(state.ZoomFactor);
    m_viewer->ClearAreaRectangle();
}

void ChartPane::PanChartDown(int edge)
{
    if (edge != 0) {
        m_viewer->SetVerticalScroll(m_viewer->VerticalScrollMax());
        return;
    }
    state.ZoomFactor = float(m_viewer->Zoom());
    int l, t, w, h;
    m_viewer->GetDisplayedArea(l, t, w, h);
    const int sy = nearestInt(h - h / 5.0);
    const int ph = m_viewer->PictureHeight();
    const int nt = (t + sy < ph) ? t + sy : ph - h;
    m_viewer->SetAreaRectangle(l, nt, w, h);
    m_viewer->ZoomToAreaRectangle();
    m_viewer->ClearAreaRectangle();
}

void ChartPane::PanChartUp(int edge)
{
    if (edge != 0) {
        m_viewer->SetVerticalScroll(0);
        return;
    }
    state.ZoomFactor = float(m_viewer->Zoom());
    int l, t, w, h;
    m_viewer->GetDisplayedArea(l, t, w, h);
    const int sy = nearestInt(h - h / 5.0);
    const int nt = (t - sy <= 0) ? 0 : t - sy;
    m_viewer->SetAreaRectangle(l, nt, w, h);
    m_viewer->ZoomToAreaRectangle();
    m_viewer->ClearAreaRectangle();
}

bool ChartPane::LocatePoint(float lat, float lon) { return centreViewOn(lat, lon); }

void ChartPane::LocateGPS(float lat, float lon) { centreViewOn(lat, lon); }

bool ChartPane::centreViewOn(float lat, float lon)
{
    if (m_viewer->DisplayedImageId() == 0)
        return false;
    state.ZoomFactor = float(m_viewer->Zoom());
    int l, t, w, h;
    m_viewer->GetDisplayedArea(l, t, w, h);
    const std::optional<QPoint> origin =
        centredAreaOrigin(QPoint(LonToPixelX(lon), LatToPixelY(lat)), QSize(w, h),
                          QSize(m_viewer->PictureWidth(), m_viewer->PictureHeight()));
    if (!origin)
        return false;
    // An area of the size shown keeps the zoom exactly.
    m_viewer->SetAreaRectangle(origin->x(), origin->y(), w, h);
    m_viewer->ZoomToAreaRectangle();
    m_viewer->ClearAreaRectangle();
    return true;
}

void ChartPane::CentrePicture()
{
    m_viewer->SetVerticalScroll(nearestInt(m_viewer->VerticalScrollMax() / 2.0));
    m_viewer->SetHorizontalScroll(nearestInt(m_viewer->HorizontalScrollMax() / 2.0));
}

void ChartPane::RedrawViewer() { m_viewer->RedrawViewer(); }
void ChartPane::RefreshViewer() { m_viewer->RefreshViewer(); }

// ------------------------------------------------------------------ overlay pass

int ChartPane::addOverlayLayer(std::function<void(QPainter&, const ChartView&)> draw, bool heavy)
{
    const int id = m_nextLayerId++;
    m_layers.push_back({id, heavy, std::move(draw)});
    return id;
}

void ChartPane::removeOverlayLayer(int id)
{
    std::erase_if(m_layers, [id](const Layer& l) { return l.id == id; });
}

void ChartPane::oGdViewer_AfterPaint(QPainter& painter)
{
    if (state.OverlayPaintEnabled == 0)
        return;
    // What a layer has to say (a file another program damaged, read as the streams are worked
    // out) is said after the paint: a box opened in the middle of it would leave the chart
    // drawn in part.
    const MessagesHeld held;
    // No chart picture shown (none could be read): the calibration read beside it places marks
    // on nothing, so the empty viewer stays empty.
    if (m_viewer->picture().isNull())
        return;
    ChartView view;
    view.viewer = m_viewer;
    for (const Layer& layer : m_layers) {
        if (layer.heavy && ChartMouseDown != 0)
            continue;
        // Nothing is placed by position on a picture without a usable calibration.
        if (!CurrentChartTransform.calibrated)
            break;
        painter.save();
        layer.draw(painter, view);
        painter.restore();
    }
    if (AreaRestored == -1 && m_viewer->DisplayedImageId() != 0) {
        int l, t, w, h;
        m_viewer->GetDisplayedArea(l, t, w, h);
        // A repaint of the same area does not write the store again.
        const QRect area(l, t, w, h);
        if (area != m_savedArea) {
            settings_store::set(QStringLiteral("Settings"), {{QStringLiteral("Left"), QString::number(l)},
                                                             {QStringLiteral("Top"), QString::number(t)},
                                                             {QStringLiteral("Width"), QString::number(w)},
                                                             {QStringLiteral("Height"), QString::number(h)}});
            m_savedArea = area;
        }
    }
}

// ------------------------------------------------------------------ View menu

void ChartPane::toggleLayer(const QString& item, const std::function<void(bool)>& store)
{
    // The item's check is the layer's switch; the main window's toolbar button follows it.
    const bool shown = !host().IsMenuChecked(item);
    host().SetMenuChecked(item, shown);
    store(shown);
    RedrawViewer();
}

namespace {
void changeSettings(ChartPane* pane, const std::function<void(ConfigRecord&)>& change)
{
    QString error;
    if (!ChangeConfig(change, &error))
        ShowMessage(QStringLiteral("The settings could not be saved.\n%1").arg(error), QStringLiteral("Corvane"),
                    MessageIcon::Information, pane);
}
} // namespace

void ChartPane::mnuShowTidalStreams_Click()
{
    toggleLayer(QStringLiteral("mnuShowTidalStreams"), [this](bool on) {
        changeSettings(this, [on](ConfigRecord& c) { c.ShowTidalStreams = on ? 1.0f : 0.0f; });
    });
}

void ChartPane::mnushowTideHeights_Click()
{
    toggleLayer(QStringLiteral("mnushowTideHeights"), [this](bool on) {
        changeSettings(this, [on](ConfigRecord& c) { c.ShowTidePorts = on ? -1 : 0; });
    });
}

void ChartPane::mnuShowWaypoints_Click()
{
    toggleLayer(QStringLiteral("mnuShowWaypoints"), [this](bool on) {
        changeSettings(this, [on](ConfigRecord& c) { c.ShowWaypoints = on ? 1.0f : 0.0f; });
    });
}

void ChartPane::mnuWindDisplay_Click()
{
    toggleLayer(QStringLiteral("mnuWindDisplay"), [this](bool on) {
        QString error;
        if (!WriteWindSettings(&error))
            showMessage(QStringLiteral("The wind settings could not be saved.\n%1").arg(error),
                        QStringLiteral("Corvane"));
        changeSettings(this, [on](ConfigRecord& c) { c.ShowWindGrid = on ? -1 : 0; });
    });
}

void ChartPane::mnuViewVectors_Click()
{
    toggleLayer(QStringLiteral("mnuViewVectors"), [this](bool on) {
        CTSVectorsOn = on ? -1 : 0;
        changeSettings(this, [on](ConfigRecord& c) { c.ShowCTSVectors = on ? -1 : 0; });
    });
}

void ChartPane::mnuViewChartBoundaries_Click()
{
    toggleLayer(QStringLiteral("mnuViewChartBoundaries"), [this](bool on) {
        changeSettings(this, [on](ConfigRecord& c) { c.ShowChartBoundaries = on ? -1 : 0; });
    });
}

void ChartPane::mnuThumbShow_Click()
{
    const bool shown = !host().IsMenuChecked(QStringLiteral("mnuThumbShow"));
    host().SetMenuChecked(QStringLiteral("mnuThumbShow"), shown);
    m_thumbVisible = shown;
    m_thumb->setVisible(shown);
    RedrawViewer();
}

void ChartPane::mnuToolBarVisible_Click()
{
    const bool shown = !host().IsMenuChecked(QStringLiteral("mnuToolBarVisible"));
    host().SetMenuChecked(QStringLiteral("mnuToolBarVisible"), shown);
    changeSettings(this, [shown](ConfigRecord& c) { c.ToolbarsVisible = shown ? -1 : 0; });
    host().SetToolbarsVisible(shown);
    RedrawViewer();
}

void ChartPane::applyBrightnessTo(int id)
{
    if (id == 0 || !m_imaging->Contains(id))
        return;  // no picture yet: the level is applied when one is shown
    const int delta = (BrightnessLevel - 100) - m_imaging->BrightnessOffset(id);
    if (delta == 0)
        return;
    m_imaging->SelectImage(id);
    m_imaging->AdjustBrightness(delta);
}

void ChartPane::setBrightnessLevel(int level)
{
    BrightnessLevel = std::clamp(level, 10, 100);
    if (ChartImageId == 0 || m_imaging->BrightnessOffset(ChartImageId) == BrightnessLevel - 100)
        return;
    applyBrightnessTo(ChartImageId);
    // The thumbnail is made from the chart's picture as it now shows.
    MakeChartThumbnail();
}

void ChartPane::setNightColours(bool night)
{
    if (night)
        host().SetStripColours(Qt::black, QColor(0, 255, 0));
    else
        host().SetStripColours(QColor(223, 234, 255), Qt::black);
}

void ChartPane::mnuViewNight_Click()
{
    setNightColours(true);
    setBrightnessLevel(BrightnessLevel - 10);
    RedrawViewer();
}

void ChartPane::mnuIncreaseIntensity_Click()
{
    setBrightnessLevel(BrightnessLevel + 10);
    RedrawViewer();
}

void ChartPane::mnuViewNormal_Click()
{
    setNightColours(false);
    setBrightnessLevel(100);
    RedrawViewer();
}

void ChartPane::Darker()
{
    setBrightnessLevel(BrightnessLevel - 10);
    RedrawViewer();
}

void ChartPane::Brighter()
{
    setBrightnessLevel(BrightnessLevel + 10);
    if (BrightnessLevel == 100)
        setNightColours(false);
    RedrawViewer();
}

// ------------------------------------------------------------------ main window commands

bool ChartPane::DrawStartupPicture()
{
    AreaRestored = 0;
    Config.ChartPath = Config.ChartPath.trimmed();
    return DrawChart();
}

void ChartPane::CrossHairAndFit(bool fitHeight)
{
    m_viewer->setCursor(Qt::CrossCursor);
    if (fitHeight) {
        m_viewer->SetZoomMode(ChartViewer::ZoomFitHeight);
        state.ZoomFactor = static_cast<float>(m_viewer->Zoom());
    }
}

void ChartPane::PanChart(int direction)
{
    switch (direction) {
    case 0: PanChartLeft(0); break;
    case 1: PanChartRight(0); break;
    case 2: PanChartUp(0); break;
    default: PanChartDown(0); break;
    }
}

void ChartPane::SetZoomRectangleMode(bool on)
{
    state.ZoomRectangleMode = on ? -1 : 0;
    if (QAction* a = popupItem(QStringLiteral("mnuPUZoomRect")))
        a->setChecked(on);
    host().SetToolbarButtonPressed(true, QStringLiteral("ZOOMRECT"), on);
    m_viewer->SetMouseMode(on ? ChartViewer::MouseAreaSelect : ChartViewer::MouseNormal);
    if (!on)
        RefreshViewer();
}

void ChartPane::SetViewerZoom(float zoom)
{
    state.ZoomFactor = zoom;
    m_viewer->SetZoomPercent(zoom * 100.0f);
}

void ChartPane::SetDividersOn(int on)
{
    // The dividers and the route drag share the right mouse button: the dividers on end the drag.
    if (on != 0 && state.RouteDragMode == -1)
        SetRouteDragMode(false);
    const bool changed = state.DividersOn != on;
    state.DividersOn = static_cast<int16_t>(on);
    if (on == 0)
        state.DividersLat = 0;
    else
        state.DividersRefLat = state.DividersLat = 0;
    showSwitch(QStringLiteral("mnuDividersOn"), on != 0);
    ShowDividersLabel(on != 0, on != 0 ? QStringLiteral("No reference pt") : QString());
    // The strip's range from the dividers' point goes with them, before the mouse moves again.
    if (changed)
        MouseReadout();
}

void ChartPane::SetRouteDragMode(bool on)
{
    // The drag on ends the dividers, which would otherwise take its right button for their menu
    // and stop measuring while it runs.
    if (on && state.DividersOn == -1)
        SetDividersOn(0);
    state.RouteDragMode = on ? -1 : 0;
    showSwitch(QStringLiteral("mnuRouteDrag"), on);
}

void ChartPane::SetSnapToWaypoint(bool on)
{
    state.SnapToWaypointOn = on ? -1 : 0;
    // Off, no waypoint stays snapped: the next point goes where the mouse is.
    if (!on)
        state.SnappedWaypointFound = 0;
    showSwitch(QStringLiteral("mnuMouseWayPoint"), on);
}

void ChartPane::showSwitch(const QString& item, bool on)
{
    // The item's tick is what the main window's toolbar button shows too; the status bar's
    // mode panel names the mode now in force.
    host().SetMenuChecked(item, on);
    host().UpdateStatusBar();
}

void ChartPane::SetClickMode(int16_t mode)
{
    state.ClickMode = mode;
    const bool entry = mode == ClickModeWaypointEntry;
    host().SetMenuChecked(QStringLiteral("mnuWayMouse"), entry);
    host().SetToolbarButtonPressed(false, QStringLiteral("WAYPOINTCLICK"), entry);
    host().UpdateStatusBar();
}

void ChartPane::ShowDividersLabel(bool visible, const QString& caption)
{
    if (!caption.isEmpty())
        m_lblDividers->setText(caption);
    m_lblDividers->setVisible(visible);
}

} // namespace corvane
