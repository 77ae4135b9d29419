#pragma once
// The chart viewer: shows one picture of a ChartImaging store at a zoom, scrolled to a part of
// it, and reports mouse and key events in the terms the chart handlers work in (picture
// pixels under the pointer, Windows-style key codes they may change, button and shift masks).
//
// Contract kept for the chart code:
//  - Zoom() reads back exactly the value last given (SetZoomPercent(p) gives p / 100), and every
//    change is done when the call returns.
//  - GetDisplayedArea gives the part of the picture shown in picture pixels; showing that same
//    area again with SetAreaRectangle + ZoomToAreaRectangle keeps the zoom.
//  - Scroll positions are in zoomed pixels; the scroll maxima bound them at every zoom.
//  - RedrawViewer repaints at once and then hands a QPainter on the viewer to the after-paint
//    hook, where the overlays draw.
//  - Render() draws the same into any painter (printing, screen copy, tests).

#include "platform/gui/viewer/chart_imaging.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <vector>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <functional>
#include <memory>

class QPainter;

namespace corvane {

class ReducedPicture;

// Button mask of mouse events: 1 left, 2 right, 4 middle. Shift mask: 1 Shift, 2 Ctrl, 4 Alt.
enum ChartMouseButton { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ChartShiftMask { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// Virtual-key codes the chart key table uses.
namespace vk {
constexpr int Back = 8, Return = 13, Escape = 27, Prior = 33, Next = 34, End = 35, Home = 36,
              Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112,
              Equals = 187, Minus = 189, Hash = 222;
}
// Windows-style key code of a Qt key (0 when it has none) and the shift mask of modifiers.
int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
int shiftMaskOf(Qt::KeyboardModifiers modifiers);

class ChartViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ChartViewer(QWidget* parent = nullptr);
    ~ChartViewer() override;

    // The store whose pictures DisplayImage shows (not owned).
    void setImaging(ChartImaging* imaging);
    ChartImaging* imaging() const { return m_imaging; }

    // --- pictures
    void DisplayImage(int id);
    int DisplayedImageId() const { return m_imageId; }
    void ReleaseDisplayedImage();
    void CloseViewer() { ReleaseDisplayedImage(); }
    // Width and height of the shown picture (0 when none).
    int PictureWidth() const { return m_image.width(); }
    int PictureHeight() const { return m_image.height(); }
    const QImage& picture() const { return m_image; }

    // --- zoom
    void SetZoomPercent(float percent);
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);  // keeps the centre of the view where it is
    enum ZoomModes { ZoomCustom = 1, ZoomFitPicture = 2, ZoomFitWidth = 3, ZoomFitHeight = 5 };
    int ZoomMode() const { return m_zoomMode; }
    void SetZoomMode(int mode);
    void RefitViewer();

    // --- displayed area (picture pixels)
    void GetDisplayedArea(int& left, int& top, int& width, int& height) const;
    QRect DisplayedArea() const;
    // The same as fractions of the picture, for marking it on a thumbnail of any size.
    void GetDisplayedAreaUnits(float& left, float& top, float& width, float& height) const;
    void SetAreaRectangle(int left, int top, int width, int height);
    QRect AreaRectangle() const { return m_areaRect; }
    void ZoomToAreaRectangle();
    // ZoomToAreaRectangle, and the same area fitted again each time the viewer changes size,
    // until the view is zoomed, scrolled or given another picture: an area shown while the
    // window is still taking its size (a maximise the window system does later, a status bar
    // put up after the chart) is the area shown once it has it.
    void HoldAreaRectangle();
    void ClearAreaRectangle();
    // The red frame a thumbnail shows (fractions of its picture); an empty rectangle hides it.
    void SetAreaRectangleUnits(float left, float top, float width, float height);
    QRectF AreaRectangleUnits() const { return m_frameUnits; }
    void setAreaRectangleColour(const QColor& c) { m_frameColour = c; }

    // --- scrolling (zoomed pixels)
    int HorizontalScrollMax() const;
    int VerticalScrollMax() const;
    int HorizontalScrollPosition() const;
    int VerticalScrollPosition() const;
    void SetHorizontalScroll(int position);
    void SetVerticalScroll(int position);
    void SetScrollPosition(int x, int y);
    void setScrollBarsEnabled(bool on);

    // --- mouse
    enum MouseModes { MouseAreaSelect = 1, MouseNormal = 2 };
    int MouseMode() const { return m_mouseMode; }
    void SetMouseMode(int mode);
    // Picture column and row under the pointer as last seen (may lie outside the picture).
    int MouseImageX() const { return m_mouseImageX; }
    int MouseImageY() const { return m_mouseImageY; }
    // Picture pixel <-> viewer client pixel.
    void ImageToViewerPoint(int x, int y, int& vx, int& vy) const;
    QPointF ImageToViewer(QPointF picturePoint) const;
    QPointF ViewerToImage(QPointF viewerPoint) const;
    enum Pointers { PointerCross = 2, PointerSizeAll = 15 };
    void SetMousePointer(int pointer);
    int MousePointer() const { return m_pointer; }
    // Ends a press whose release will not come (a modal window took the mouse): a drag of the
    // picture or a rubber band in progress stops where it is.
    void CancelMousePress();

    // --- painting
    void RedrawViewer();   // paint now, then the after-paint hook
    void RefreshViewer();  // paint now
    // Draws the shown part of the picture (and the after-paint hook unless told not to) into a
    // painter whose device has the viewer's client size.
    void Render(QPainter& painter, bool withAfterPaint = true);
    // The client area as a picture, overlays included.
    QImage Grab();
    QColor backgroundColour() const { return m_background; }
    void setBackgroundColour(const QColor& c);

    // --- events for the chart handlers (all optional)
    std::function<void(int button, int shift, int x, int y)> onMouseDown;
    std::function<void(int button, int shift, int x, int y)> onMouseMove;
    std::function<void(int button, int shift, int x, int y)> onMouseUp;
    std::function<void()> onDblClick;
    // The key code and shift mask may be changed by the handler.
    std::function<void(int& keyCode, int& shift)> onKeyDown;
    // The pop-up menu's keys (the Menu key, Shift+F10), at a client point: the pointer's while it
    // is over the picture (no other window, the thumbnail or a scroll bar over it there), the
    // client's centre otherwise. The picture point under it is taken as
    // the mouse's (MouseImageX/Y), as a right click there takes it. Not passed to onKeyDown.
    std::function<void(int x, int y)> onPopupMenuKey;
    std::function<void(QPainter& painter)> onAfterPaint;
    std::function<void()> onAreaChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void fitArea(const QRect& area);
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    double viewWidth() const;   // client width in picture pixels at the zoom
    double viewHeight() const;
    double maxOriginX() const;
    double maxOriginY() const;
    double offsetX() const;     // margin when the zoomed picture is narrower than the client
    double offsetY() const;
    QSize dispSizeAt(double zoom) const;
    void setOrigin(double x, double y);
    void syncScrollBars();
    void changed();             // the area changed: scroll bars, repaint, area event
    void updateMouseImage(QPointF pos);
    void onImageChanged(int id);
    // The picture reduced to the zoom (below 1:1) by averaging over each screen pixel's whole
    // area of picture pixels, so a one-pixel line still darkens the pixel it crosses. Kept for
    // the last few zooms shown, so panning and stepping back to a zoom cost no new reduction.
    ReducedPicture& reducedPicture(double zoom);

    QPointer<ChartImaging> m_imaging;
    QImage m_image;
    std::vector<std::unique_ptr<ReducedPicture>> m_reduced;   // reducedPicture()'s, the latest first
    int m_imageId = 0;
    double m_zoom = 1.0;
    int m_zoomMode = ZoomCustom;
    double m_originX = 0, m_originY = 0;   // picture pixel at the client's top-left
    QRect m_areaRect;
    QRect m_heldArea;   // the area fitted again at each change of size (HoldAreaRectangle)
    QRectF m_frameUnits;
    QColor m_frameColour = Qt::red;
    QColor m_background = QColor(224, 224, 224);
    int m_mouseMode = MouseNormal;
    int m_pointer = PointerCross;
    int m_mouseImageX = 0, m_mouseImageY = 0;
    bool m_syncing = false;
    bool m_inAreaEvent = false;
    // left-drag pan / rubber band
    bool m_dragging = false;
    QPointF m_dragStart;
    double m_dragOriginX = 0, m_dragOriginY = 0;
    bool m_banding = false;
    ulong m_lastPressTime = 0;
    Qt::MouseButton m_lastPressButton = Qt::NoButton;
    QPointF m_lastPressPos;
    QPointF m_bandStart, m_bandEnd;
};

} // namespace corvane
