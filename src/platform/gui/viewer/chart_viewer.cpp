/*
 * Shows one picture in a scroll area and turns mouse, key and scroll bar input into moves over it.
 * The view is the picture point at the viewport's top left (m_originX, m_originY) plus m_zoom, in
 * screen pixels per picture pixel; scroll positions, the displayed area and mouse coordinates are
 * derived from these. setOrigin clamps a new view to the picture, and changed then brings the
 * scroll bars in line, asks for a repaint and calls onAreaChanged. A held area or a fit mode is
 * worked out again when the widget is resized.
 */
#include "platform/gui/viewer/chart_viewer.h"

#include "platform/gui/viewer/chart_imaging.h"
#include "platform/gui/viewer/reduced_picture.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QGuiApplication>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

namespace corvane {

int shiftMaskOf(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= kShiftMask;
    if (m & Qt::ControlModifier)
        s |= kCtrlMask;
    if (m & Qt::AltModifier)
        s |= kAltMask;
    return s;
}

// Gives the Windows virtual-key number for a Qt key. The keypad flag tells apart keys that share a
// Qt code: 5 is 53 in the main row and 101 on the keypad. A key outside the table gives 0.
int virtualKeyOf(int key, Qt::KeyboardModifiers m)
{
    const bool keypad = m & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;  // same codes
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vk::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    // In the main row "+" and "=" give the same number, so keyPressEvent adds the Shift bit for
    // "+" to keep them apart.
    case Qt::Key_Plus: return keypad ? 107 : vk::Equals;
    case Qt::Key_Equal: return vk::Equals;
    case Qt::Key_Minus: return keypad ? 109 : vk::Minus;
    case Qt::Key_Underscore: return vk::Minus;
    case Qt::Key_NumberSign:
    case Qt::Key_AsciiTilde:
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return vk::Hash;
    default: return 0;
    }
}

namespace {
int mouseMask(Qt::MouseButtons b)
{
    int m = 0;
    if (b & Qt::LeftButton)
        m |= kLeftButton;
    if (b & Qt::RightButton)
        m |= kRightButton;
    if (b & Qt::MiddleButton)
        m |= kMiddleButton;
    return m;
}
// Only NaN differs from itself, and it becomes 0. Other values are clamped first, because
// converting a double outside the int range is undefined. With the default rounding mode halves go
// to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int nearest(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -2147483648.0, 2147483647.0)));
}
// Zooms a computed fit may take; an area of a few pixels or one far larger than the picture
// stays within them.
constexpr double kMinFitZoom = 1e-3, kMaxFitZoom = 1e3;
} // namespace

ChartViewer::ChartViewer(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(125);
    verticalScrollBar()->setSingleStep(125);
    horizontalScrollBar()->setPageStep(500);
    verticalScrollBar()->setPageStep(500);
    // Without tracking, moves would arrive only while a button is held, and onMouseMove could not
    // follow a free pointer.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before painting, so Render has to fill its whole area,
    // margins included.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::CrossCursor);
    setFrameShape(QFrame::NoFrame);
}

ChartViewer::~ChartViewer() = default;

void ChartViewer::setImaging(ChartImaging* imaging)
{
    // The former store must be cut off first: both stores number from 1, so its signal could match
    // m_imageId and be taken for a change in the new one.
    if (m_imaging)
        disconnect(m_imaging, nullptr, this, nullptr);
    m_imaging = imaging;
    if (m_imaging)
        connect(m_imaging, &ChartImaging::imageChanged, this, &ChartViewer::onImageChanged);
}

void ChartViewer::onImageChanged(int id)
{
    // Brightness leaves the size alone, so only the pixels are replaced. Origin and zoom stay, and
    // onAreaChanged is not called.
    if (id != m_imageId || !m_imaging)
        return;
    const QImage img = m_imaging->Image(id);
    if (img.isNull())
        return;
    m_image = img.convertToFormat(QImage::Format_RGB32);
    viewport()->update();
}

// ---------------------------------------------------------------- pictures

void ChartViewer::DisplayImage(int id)
{
    // An unknown id leaves the present picture on show.
    if (!m_imaging || !m_imaging->Contains(id))
        return;
    m_image = m_imaging->Image(id).convertToFormat(QImage::Format_RGB32);
    m_imageId = id;
    m_originX = m_originY = 0;
    m_heldArea = QRect();
    // A fit mode is worked out anew for the size of this picture, while a custom zoom is carried
    // over from the one before.
    if (m_zoomMode != ZoomCustom)
        SetZoomMode(m_zoomMode);
    else
        changed();
}

void ChartViewer::ReleaseDisplayedImage()
{
    // Only the viewer's copy goes; the store keeps the picture. Zoom and zoom mode stay for the
    // next one.
    m_image = QImage();
    m_imageId = 0;
    m_originX = m_originY = 0;
    m_heldArea = QRect();
    changed();
}

// ---------------------------------------------------------------- geometry

double ChartViewer::viewWidth() const { return viewport()->width() / m_zoom; }
double ChartViewer::viewHeight() const { return viewport()->height() / m_zoom; }
// At zoom 0.5 a viewport 400 wide covers 800 picture pixels, so on a picture 1000 wide the origin
// may go up to 200. If the picture is narrower than the view the limit is 0, and offsetX centres
// it instead.
double ChartViewer::maxOriginX() const { return std::max(0.0, m_image.width() - viewWidth()); }
double ChartViewer::maxOriginY() const { return std::max(0.0, m_image.height() - viewHeight()); }

// The left margin in screen pixels: a picture 300 wide at zoom 1 in a viewport of 400 starts at
// 50. It is 0 once the picture fills the width.
double ChartViewer::offsetX() const
{
    const double zw = m_image.width() * m_zoom;
    return zw < viewport()->width() ? (viewport()->width() - zw) / 2 : 0.0;
}

double ChartViewer::offsetY() const
{
    const double zh = m_image.height() * m_zoom;
    return zh < viewport()->height() ? (viewport()->height() - zh) / 2 : 0.0;
}

// Counts whole picture pixels in view, at most the picture itself. fitArea compares this size with
// the area asked for.
QSize ChartViewer::dispSizeAt(double zoom) const
{
    if (m_image.isNull() || zoom <= 0)
        return {0, 0};
    const int w = std::min(m_image.width(), nearest(viewport()->width() / zoom));
    const int h = std::min(m_image.height(), nearest(viewport()->height() / zoom));
    return {w, h};
}

// The limits depend on m_zoom, so a new zoom must be set before this call. Scroll bars and screen
// are left as they are until the caller calls changed.
void ChartViewer::setOrigin(double x, double y)
{
    m_originX = std::clamp(x, 0.0, maxOriginX());
    m_originY = std::clamp(y, 0.0, maxOriginY());
}

void ChartViewer::syncScrollBars()
{
    // Setting a range or value makes Qt call scrollContentsBy, which would read the rounded bar
    // positions back into the origin. The flag stops that.
    m_syncing = true;
    // Ranges come before values, because a bar clamps its value to the range it has at that
    // moment.
    horizontalScrollBar()->setRange(0, HorizontalScrollMax());
    verticalScrollBar()->setRange(0, VerticalScrollMax());
    horizontalScrollBar()->setPageStep(std::max(1, std::min(500, viewport()->width())));
    verticalScrollBar()->setPageStep(std::max(1, std::min(500, viewport()->height())));
    horizontalScrollBar()->setValue(HorizontalScrollPosition());
    verticalScrollBar()->setValue(VerticalScrollPosition());
    m_syncing = false;
}

void ChartViewer::changed()
{
    syncScrollBars();
    viewport()->update();
    // The handler may itself scroll or zoom this viewer. Such a nested change updates bars and
    // screen but does not call the handler again, which would otherwise recurse.
    if (onAreaChanged && !m_inAreaEvent) {
        m_inAreaEvent = true;
        onAreaChanged();
        m_inAreaEvent = false;
    }
}

// ---------------------------------------------------------------- zoom

void ChartViewer::SetZoomPercent(float percent)
{
    SetZoom(static_cast<double>(percent) / 100.0);
}

void ChartViewer::SetZoom(double zoom)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(zoom > 0) || !std::isfinite(zoom))
        return;
    // The picture point at the middle of the view stays there, and it must be read before m_zoom
    // changes. With origin 100 and a viewport of 400, zoom 1 has its middle at 300; at zoom 2 the
    // view covers 200, so the origin becomes 200.
    const double cx = m_originX + viewWidth() / 2;
    const double cy = m_originY + viewHeight() / 2;
    m_zoom = zoom;
    m_zoomMode = ZoomCustom;
    m_heldArea = QRect();
    setOrigin(cx - viewWidth() / 2, cy - viewHeight() / 2);
    changed();
}

void ChartViewer::SetZoomMode(int mode)
{
    // Any other mode freezes the zoom as it is, with no redraw and no call of the handler.
    if (mode != ZoomFitPicture && mode != ZoomFitWidth && mode != ZoomFitHeight) {
        m_zoomMode = ZoomCustom;
        return;
    }
    m_zoomMode = mode;
    m_heldArea = QRect();
    // With nothing to measure the mode is still remembered, and DisplayImage or a resize applies
    // it later.
    if (m_image.isNull() || viewport()->width() < 1 || viewport()->height() < 1) {
        changed();
        return;
    }
    const double zw = double(viewport()->width()) / m_image.width();
    const double zh = double(viewport()->height()) / m_image.height();
    const double cx = m_originX + viewWidth() / 2;
    const double cy = m_originY + viewHeight() / 2;
    // The smaller ratio shows the whole picture: for 1000 x 500 in a 400 x 400 viewport the ratios
    // are 0.4 and 0.8. Fitting the height takes 0.8 and leaves the width to scroll.
    m_zoom = mode == ZoomFitWidth ? zw : mode == ZoomFitHeight ? zh : std::min(zw, zh);
    setOrigin(cx - viewWidth() / 2, cy - viewHeight() / 2);
    changed();
}

void ChartViewer::RefitViewer()
{
    if (m_zoomMode != ZoomCustom)
        SetZoomMode(m_zoomMode);
    else
        changed();
}

// ---------------------------------------------------------------- area

void ChartViewer::GetDisplayedArea(int& left, int& top, int& width, int& height) const
{
    const QRect r = DisplayedArea();
    left = r.x();
    top = r.y();
    width = r.width();
    height = r.height();
}

QRect ChartViewer::DisplayedArea() const
{
    if (m_image.isNull())
        return {};
    const QSize s = dispSizeAt(m_zoom);
    return {nearest(m_originX), nearest(m_originY), s.width(), s.height()};
}

void ChartViewer::GetDisplayedAreaUnits(float& left, float& top, float& width, float& height) const
{
    left = top = width = height = 0;
    if (m_image.isNull())
        return;
    // Built from the area already rounded to picture pixels, then divided by the picture's size:
    // column 250 of 1000 gives 0.25.
    const QRect r = DisplayedArea();
    const double w = m_image.width(), h = m_image.height();
    left = float(r.x() / w);
    top = float(r.y() / h);
    width = float(r.width() / w);
    height = float(r.height() / h);
}

// In picture pixels. It only stores the rectangle; the view moves when ZoomToAreaRectangle or
// HoldAreaRectangle is called.
void ChartViewer::SetAreaRectangle(int left, int top, int width, int height)
{
    m_areaRect = QRect(left, top, width, height);
}

void ChartViewer::ClearAreaRectangle()
{
    m_areaRect = QRect();
    viewport()->update();
}

void ChartViewer::ZoomToAreaRectangle()
{
    m_heldArea = QRect();
    fitArea(m_areaRect);
}

void ChartViewer::HoldAreaRectangle()
{
    fitArea(m_areaRect);
    // Set after the fit, so a handler that scrolls during it cannot undo the hold. If the viewport
    // had no size yet, the fit did nothing, and the next resize makes up for it.
    m_heldArea = m_image.isNull() ? QRect() : m_areaRect;
}

void ChartViewer::fitArea(const QRect& a)
{
    if (m_image.isNull() || a.width() < 1 || a.height() < 1 || viewport()->width() < 1
        || viewport()->height() < 1)
        return;
    // Showing the area now shown (or one of the same size elsewhere) keeps the zoom exactly;
    // a new zoom from the sizes would differ in its last digits.
    if (dispSizeAt(m_zoom) != a.size()) {
        // The smaller ratio keeps the whole area in view: 200 x 100 in a 400 x 400 viewport gives
        // zoom 2, and the 100 rows below the area show as well.
        m_zoom = std::clamp(std::min(double(viewport()->width()) / a.width(),
                                     double(viewport()->height()) / a.height()),
                            kMinFitZoom, kMaxFitZoom);
    }
    // m_heldArea is not touched here, so resizeEvent can call this again and again for the same
    // hold.
    m_zoomMode = ZoomCustom;
    setOrigin(a.x(), a.y());
    changed();
}

// The frame is kept in fractions of the picture's size and drawn by Render; it does not move the
// view. An empty rectangle shows no frame.
void ChartViewer::SetAreaRectangleUnits(float left, float top, float width, float height)
{
    m_frameUnits = QRectF(left, top, width, height);
    viewport()->update();
}

// ---------------------------------------------------------------- scrolling

int ChartViewer::HorizontalScrollMax() const { return nearest(maxOriginX() * m_zoom); }
int ChartViewer::VerticalScrollMax() const { return nearest(maxOriginY() * m_zoom); }
int ChartViewer::HorizontalScrollPosition() const { return nearest(m_originX * m_zoom); }
int ChartViewer::VerticalScrollPosition() const { return nearest(m_originY * m_zoom); }

// Positions are screen pixels at the present zoom: 300 at zoom 2 brings picture column 150 to the
// left edge. The hold is given up, or the next resize would jump back to it.
void ChartViewer::SetHorizontalScroll(int position)
{
    m_heldArea = QRect();
    const int p = std::clamp(position, 0, HorizontalScrollMax());
    setOrigin(p / m_zoom, m_originY);
    changed();
}

void ChartViewer::SetVerticalScroll(int position)
{
    m_heldArea = QRect();
    const int p = std::clamp(position, 0, VerticalScrollMax());
    setOrigin(m_originX, p / m_zoom);
    changed();
}

// Moves both ways with one call of changed, so the handler does not see a halfway view.
void ChartViewer::SetScrollPosition(int x, int y)
{
    m_heldArea = QRect();
    const int px = std::clamp(x, 0, HorizontalScrollMax());
    const int py = std::clamp(y, 0, VerticalScrollMax());
    setOrigin(px / m_zoom, py / m_zoom);
    changed();
}

void ChartViewer::setScrollBarsEnabled(bool on)
{
    const auto policy = on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void ChartViewer::scrollContentsBy(int, int)
{
    if (m_syncing)
        return;
    // The user moved a scroll bar.
    m_heldArea = QRect();
    // Both axes are read from the bars, so the one not moved is rounded to a whole screen pixel
    // too. The bars already stand right, so changed is not needed.
    setOrigin(horizontalScrollBar()->value() / m_zoom, verticalScrollBar()->value() / m_zoom);
    viewport()->update();
    if (onAreaChanged && !m_inAreaEvent) {
        m_inAreaEvent = true;
        onAreaChanged();
        m_inAreaEvent = false;
    }
}

// ---------------------------------------------------------------- mouse

void ChartViewer::SetMouseMode(int mode)
{
    m_mouseMode = mode == MouseAreaSelect ? MouseAreaSelect : MouseNormal;
    m_banding = false;
}

// The margin is taken off before scaling: with origin 100, zoom 2 and no margin, x = 50 is picture
// column 125. A point in the margin gives a place outside the picture. ImageToViewer is the
// inverse.
QPointF ChartViewer::ViewerToImage(QPointF p) const
{
    return {m_originX + (p.x() - offsetX()) / m_zoom, m_originY + (p.y() - offsetY()) / m_zoom};
}

QPointF ChartViewer::ImageToViewer(QPointF p) const
{
    return {(p.x() - m_originX) * m_zoom + offsetX(), (p.y() - m_originY) * m_zoom + offsetY()};
}

void ChartViewer::ImageToViewerPoint(int x, int y, int& vx, int& vy) const
{
    const QPointF v = ImageToViewer(QPointF(x, y));
    vx = nearest(v.x());
    vy = nearest(v.y());
}

void ChartViewer::SetMousePointer(int pointer)
{
    m_pointer = pointer;
    viewport()->setCursor(pointer == PointerSizeAll ? Qt::SizeAllCursor : Qt::CrossCursor);
}

void ChartViewer::updateMouseImage(QPointF pos)
{
    const QPointF p = ViewerToImage(pos);
    // floor, not a cast: just left of the picture, -0.5 must give -1, whereas a cast would give
    // column 0.
    m_mouseImageX = static_cast<int>(std::floor(p.x()));
    m_mouseImageY = static_cast<int>(std::floor(p.y()));
}

void ChartViewer::mousePressEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    updateMouseImage(pos);
    // The second press of a double-click is reported as the double-click alone, so the
    // handlers see down, up, double-click, up.
    const QStyleHints* hints = QGuiApplication::styleHints();
    // A second press has the same button, comes within the system's double-click time and lies
    // near the first. Events without a timestamp do not count as one.
    const bool secondPress = e->timestamp() != 0 && m_lastPressTime != 0 && e->button() == m_lastPressButton
                             && e->timestamp() - m_lastPressTime < ulong(hints->mouseDoubleClickInterval())
                             && (pos - m_lastPressPos).manhattanLength() <= hints->mouseDoubleClickDistance();
    // Zero after a second press makes a quick third one start a new click.
    m_lastPressTime = secondPress ? 0 : e->timestamp();
    m_lastPressButton = e->button();
    m_lastPressPos = pos;
    if (secondPress)
        return;
    if (e->button() == Qt::LeftButton && !m_image.isNull()) {
        if (m_mouseMode == MouseAreaSelect) {
            m_banding = true;
            m_bandStart = m_bandEnd = pos;
        } else {
            m_dragging = true;
            m_dragStart = pos;
            // The origin at the press is kept, and each move is measured from it, so small steps
            // do not add up rounding errors.
            m_dragOriginX = m_originX;
            m_dragOriginY = m_originY;
        }
    }
    if (onMouseDown)
        onMouseDown(mouseMask(e->button()), shiftMaskOf(e->modifiers()), nearest(pos.x()),
                    nearest(pos.y()));
}

// Ends a drag or a selection without its result: m_areaRect keeps its former value, and a dragged
// picture stays where it is. Only a selection has an outline to wipe off the screen.
void ChartViewer::CancelMousePress()
{
    m_dragging = false;
    if (m_banding) {
        m_banding = false;
        viewport()->update();
    }
}

void ChartViewer::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    if (m_banding) {
        m_bandEnd = pos;
        viewport()->update();
    } else if (m_dragging && (e->buttons() & Qt::LeftButton)) {
        const QPointF d = pos - m_dragStart;
        const double ox = m_originX, oy = m_originY;
        // The picture follows the pointer, so the origin moves the other way: 50 screen pixels to
        // the right at zoom 2 take 25 off it.
        setOrigin(m_dragOriginX - d.x() / m_zoom, m_dragOriginY - d.y() / m_zoom);
        // Compared after clamping: pulling against the picture's edge moves nothing, and so
        // neither gives up the hold nor calls the handler.
        if (ox != m_originX || oy != m_originY) {
            m_heldArea = QRect();
            changed();
        }
    }
    // Worked out after the drag has moved the origin, so onMouseMove finds the picture point now
    // under the pointer.
    updateMouseImage(pos);
    if (onMouseMove)
        onMouseMove(mouseMask(e->buttons()), shiftMaskOf(e->modifiers()), nearest(pos.x()),
                    nearest(pos.y()));
}

void ChartViewer::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    updateMouseImage(pos);
    if (m_banding && e->button() == Qt::LeftButton) {
        m_banding = false;
        const QPointF a = ViewerToImage(m_bandStart), b = ViewerToImage(pos);
        // A band may be drawn up or to the left, and normalized makes its sizes positive. A click
        // without a move gives an area of no size, which fitArea ignores.
        const QRectF r = QRectF(a, b).normalized();
        // Stored before onMouseUp runs, so the handler can zoom to the new area at once.
        m_areaRect = QRect(nearest(r.x()), nearest(r.y()), nearest(r.width()), nearest(r.height()));
        viewport()->update();
    }
    if (e->button() == Qt::LeftButton)
        m_dragging = false;
    if (onMouseUp)
        onMouseUp(mouseMask(e->button()), shiftMaskOf(e->modifiers()), nearest(pos.x()),
                  nearest(pos.y()));
}

void ChartViewer::mouseDoubleClickEvent(QMouseEvent* e)
{
    updateMouseImage(e->position());
    if (onDblClick)
        onDblClick();
}

void ChartViewer::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if ((e->key() == Qt::Key_Menu && mods == Qt::NoModifier) || (e->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        // The pointer counts where it shows on the picture: not over another window, the
        // thumbnail or a scroll bar.
        const QPoint pointer = QCursor::pos();
        const QPoint at = QApplication::widgetAt(pointer) == viewport() ? viewport()->mapFromGlobal(pointer)
                                                                        : viewport()->rect().center();
        // The menu handler can then read the picture point for the place where the menu opens.
        updateMouseImage(at);
        if (onPopupMenuKey)
            onPopupMenuKey(at.x(), at.y());
        e->accept();
        return;
    }
    int key = virtualKeyOf(e->key(), e->modifiers());
    int shift = shiftMaskOf(e->modifiers());
    if (e->key() == Qt::Key_Plus && !(e->modifiers() & Qt::KeypadModifier))
        shift |= kShiftMask;  // "+" is Shift and "=" on the layouts the key table was made for
    if (onKeyDown)
        onKeyDown(key, shift);
    // Accepted whether or not a handler is set, and the base class is not called: arrow and page
    // keys do not scroll unless onKeyDown does it.
    e->accept();
}

// The base class hands the turn to a scroll bar, and the move comes back through scrollContentsBy.
void ChartViewer::wheelEvent(QWheelEvent* e)
{
    QAbstractScrollArea::wheelEvent(e);
}

// Refusing the focus move lets Tab reach keyPressEvent, which reports it as 9.
bool ChartViewer::focusNextPrevChild(bool) { return false; }

// ---------------------------------------------------------------- painting

void ChartViewer::setBackgroundColour(const QColor& c)
{
    m_background = c;
    viewport()->update();
}

ReducedPicture& ChartViewer::reducedPicture(double zoom)
{
    // The zooms last shown are kept for stepping in and out again, within a memory budget.
    constexpr size_t kKept = 3;
    constexpr qint64 kBudget = qint64(96) << 20;
    // The cache key changes when the pixels are replaced, so a reduction made before a brightness
    // change no longer matches.
    const qint64 key = m_image.cacheKey();
    for (size_t i = 0; i < m_reduced.size(); ++i) {
        if (m_reduced[i]->sourceKey() == key && m_reduced[i]->zoom() == zoom) {
            // Brings the match to the front and shifts those before it back by one, which keeps
            // the list ordered by last use.
            std::rotate(m_reduced.begin(), m_reduced.begin() + qsizetype(i), m_reduced.begin() + qsizetype(i) + 1);
            return *m_reduced.front();
        }
    }
    // Reductions of an earlier picture (another chart, another brightness) are not shown again.
    std::erase_if(m_reduced, [key](const auto& r) { return r->sourceKey() != key; });
    // The most recently used reduction is passed in before the loop below, which may drop it.
    auto made = std::make_unique<ReducedPicture>(m_image, zoom, m_reduced.empty() ? nullptr : m_reduced.front().get());
    qint64 held = 0;
    for (size_t i = 0; i < m_reduced.size(); ++i) {
        held += m_reduced[i]->tileBytes();
        // Leaves room for the new one: with three held, i = 2 cuts the list to two, and the insert
        // makes three again. The budget counts the older ones only, so the new reduction is kept
        // whatever its size.
        if (i + 1 >= kKept || held > kBudget) {
            m_reduced.resize(i);
            break;
        }
    }
    m_reduced.insert(m_reduced.begin(), std::move(made));
    return *m_reduced.front();
}

void ChartViewer::Render(QPainter& p, bool withAfterPaint)
{
    const QRect client(0, 0, viewport()->width(), viewport()->height());
    p.save();
    p.fillRect(client, m_background);
    if (!m_image.isNull()) {
        const double tw = std::min<double>(client.width(), m_image.width() * m_zoom);
        const double th = std::min<double>(client.height(), m_image.height() * m_zoom);
        if (m_zoom < 1.0) {
            // Below 1:1 the picture is first reduced to the zoom by area (a smoothing painter
            // samples only the four source pixels around each screen pixel: one-pixel grid
            // lines would vanish and the coast break into dots), then drawn pixel for pixel.
            ReducedPicture& picture = reducedPicture(m_zoom);
            // A reduced picture has a whole number of pixels, so its true scale can differ
            // slightly from m_zoom. The origin is scaled by the true ratio to land on the matching
            // pixel.
            const double fx = double(picture.size().width()) / m_image.width();
            const double fy = double(picture.size().height()) / m_image.height();
            const QRect area(int(std::lround(m_originX * fx)), int(std::lround(m_originY * fy)),
                             int(std::ceil(tw)), int(std::ceil(th)));
            picture.draw(p, QPoint(int(std::lround(offsetX())), int(std::lround(offsetY()))), area);
        } else {
            const QRectF target(offsetX(), offsetY(), tw, th);
            // The same tw and th divided by the zoom, so source and target keep exactly that
            // ratio, and an origin between two pixels is kept.
            const QRectF source(m_originX, m_originY, tw / m_zoom, th / m_zoom);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);   // enlarged pixels stay crisp
            p.drawImage(target, m_image, source);
        }
        if (!m_frameUnits.isEmpty()) {
            const QPointF a = ImageToViewer(
                QPointF(m_frameUnits.x() * m_image.width(), m_frameUnits.y() * m_image.height()));
            const QPointF b = ImageToViewer(QPointF(m_frameUnits.right() * m_image.width(),
                                                    m_frameUnits.bottom() * m_image.height()));
            p.setPen(QPen(m_frameColour, 1));
            p.setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past the rectangle's width and height; the
            // adjustment keeps it inside the area.
            p.drawRect(QRectF(a, b).adjusted(0, 0, -1, -1));
        }
    }
    // The handler below gets the painter as it was on entry, without the frame's pen or brush, and
    // draws over picture and frame.
    p.restore();
    if (withAfterPaint && onAfterPaint) {
        p.save();
        onAfterPaint(p);
        p.restore();
    }
}

void ChartViewer::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    Render(p, true);
    // Drawn here and not in Render, so a picture taken by Grab shows no selection outline.
    if (m_banding) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m_bandStart, m_bandEnd).normalized());
    }
}

// repaint draws before it returns, where update would wait for the event loop.
void ChartViewer::RedrawViewer() { viewport()->repaint(); }
void ChartViewer::RefreshViewer() { viewport()->repaint(); }

QImage ChartViewer::Grab()
{
    QImage img(viewport()->size(), QImage::Format_RGB32);
    QPainter p(&img);
    Render(p, true);
    return img;
}

void ChartViewer::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The hold comes first, since it can be set while a fit mode is still on if it was asked for
    // before the viewport had a size.
    if (m_heldArea.isValid() && !m_image.isNull()) {
        fitArea(m_heldArea);
    } else if (m_zoomMode != ZoomCustom && !m_image.isNull()) {
        SetZoomMode(m_zoomMode);
    } else {
        // A larger viewport lowers the limit: at zoom 1 on a picture 1000 wide, growing from 400
        // to 500 pulls an origin of 600 back to 500.
        setOrigin(m_originX, m_originY);
        changed();
    }
}

} // namespace corvane
