#include "platform/gui/drawing.h"
#include "platform/gui/window_background.h"

#include <QImage>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

using namespace corvane;

namespace {
QImage blank(QColor c = Qt::white)
{
    QImage img(200, 60, QImage::Format_RGB32);
    img.fill(c);
    return img;
}
int countColour(const QImage& img, QColor c, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += img.pixelColor(x, y) == c ? 1 : 0;
    return n;
}
} // namespace

TEST(Drawing, ColoursAreStoredRedFirst)
{
    EXPECT_EQ(colourFromRGB(255), QColor(255, 0, 0));
    EXPECT_EQ(colourFromRGB(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(colourFromRGB(89 * 256 + 89 * 65536), QColor(0, 89, 89));
    EXPECT_EQ(rgbFromColour(QColor(0, 128, 128)), 128 * 256 + 128 * 65536);
}

TEST(Drawing, PenIsSelectedAndRestored)
{
    QImage img = blank();
    QPainter p(&img);
    const QPen original(Qt::green, 1);
    p.setPen(original);
    const QPen kept = SelectPen(p, 3, 255);
    EXPECT_EQ(kept, original);
    EXPECT_EQ(p.pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(p.pen().width(), 3);
    EXPECT_EQ(p.pen().style(), Qt::SolidLine);
    DrawLine(10, 30, 110, 30, p);
    RestorePen(p, kept);
    EXPECT_EQ(p.pen().color(), QColor(Qt::green));
    p.end();
    // a three-pixel red line along y = 30, nothing above or below it
    EXPECT_EQ(img.pixelColor(60, 30), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(60, 29), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(60, 31), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(60, 34), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(5, 30), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(150, 30), QColor(Qt::white));
}

// Selections nest: each hands back the pen it replaced, so two painters (or two layers) never
// put back each other's pens.
TEST(Drawing, NestedSelectionsRestoreInTurn)
{
    QImage img = blank();
    QPainter p(&img);
    QImage other = blank();
    QPainter q(&other);
    p.setPen(QPen(Qt::green));
    q.setPen(QPen(Qt::magenta));
    const QPen first = SelectPen(p, 1, 255);
    const QPen second = SelectPen(p, 2, 0xFF0000);
    const QPen elsewhere = SelectPen(q, 4, 0x00FF00);
    RestorePen(p, second);
    EXPECT_EQ(p.pen().color(), QColor(255, 0, 0)); // the first selected pen
    RestorePen(p, first);
    EXPECT_EQ(p.pen().color(), QColor(Qt::green));
    RestorePen(q, elsewhere);
    EXPECT_EQ(q.pen().color(), QColor(Qt::magenta));
}

TEST(Drawing, BoldFontAndOverlayText)
{
    QImage img = blank(QColor(0, 0, 255));
    QPainter p(&img);
    const QFont f = SelectBoldFont(p, QStringLiteral("Arial"), 20);
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(f.pixelSize(), 20);
    EXPECT_EQ(p.font(), f);
    p.setPen(QPen(Qt::green));
    DrawOverlayText(QStringLiteral("MMM"), 5, 5, p, 0, 0xFFFFFF, -1);      // opaque: white box
    DrawOverlayText(QStringLiteral("MMM"), 110, 5, p, 0, 0xFFFFFF, 0);     // transparent
    EXPECT_EQ(p.pen().color(), QColor(Qt::green)); // the text colour does not stay in the pen
    p.end();
    const QRect left(5, 5, 50, 20), right(110, 5, 50, 20);
    EXPECT_GT(countColour(img, Qt::white, left), 50);
    EXPECT_EQ(countColour(img, Qt::white, right), 0);
    EXPECT_GT(countColour(img, Qt::black, left), 20);
    EXPECT_GT(countColour(img, Qt::black, right), 20);
    // the text starts at its top-left corner: nothing above y = 5
    EXPECT_EQ(countColour(img, Qt::black, QRect(0, 0, 200, 5)), 0);
}

TEST(Drawing, ScreenHelpers)
{
    // The offscreen screen has its own dots per inch; 1440 twips is one inch of it.
    const int inch = TwipsToPixels(1440, 0);
    EXPECT_GT(inch, 0);
    EXPECT_EQ(TwipsToPixels(2880, 0), 2 * inch);
    EXPECT_GE(TaskbarHeight(), 0);
    QWidget w;
    SetWindowBackgroundBrush(&w, QBrush(Qt::red));
    EXPECT_EQ(w.palette().brush(QPalette::Window).color(), QColor(Qt::red));
}
