// Mark symbols: the figures' corner points and what they leave on a picture.
#include "overlays/mark_symbols.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace corvane;

namespace {
// Polygons are compared as lists, so a figure must give its corners in the same order, and from
// the same starting corner, as written in the cases.
QPolygon pts(std::initializer_list<QPoint> p) { return QPolygon(QList<QPoint>(p)); }
} // namespace

TEST(MarkSymbols, FiguresOfSizeEightAtOneHundredTwoHundred)
{
    struct Case {
        MarkShape shape;
        std::vector<QPolygon> bands;  // in drawing order
    };
    // Neighbouring bands share an edge, so their order decides which one is painted over it last:
    // for the mark with three bands the middle one (193 to 185) comes first, and the lower and
    // upper ones then cover its edges at 193 and 185.
    const Case cases[] = {
        {MarkShape::MarkOneColour,
         {pts({{96, 200}, {104, 200}, {108, 193}, {108, 185}, {104, 181}, {96, 181}, {92, 185}, {92, 193}})}},
        {MarkShape::MarkTwoBands,
         {pts({{96, 200}, {104, 200}, {108, 189}, {92, 189}}), pts({{92, 189}, {108, 189}, {104, 181}, {96, 181}})}},
        {MarkShape::MarkThreeBands,
         {pts({{92, 193}, {108, 193}, {108, 185}, {92, 185}}), pts({{96, 200}, {104, 200}, {108, 193}, {92, 193}}),
          pts({{92, 185}, {108, 185}, {104, 177}, {96, 177}})}},
        {MarkShape::AtoNOneColour,
         {pts({{96, 200}, {104, 200}, {104, 192}, {104, 184}, {104, 180}, {96, 180}, {96, 184}, {96, 192}})}},
        {MarkShape::AtoNTwoBands,
         {pts({{96, 200}, {104, 200}, {104, 188}, {96, 188}}), pts({{96, 188}, {104, 188}, {104, 180}, {96, 180}})}},
        {MarkShape::AtoNThreeBands,
         {pts({{96, 192}, {104, 192}, {104, 184}, {96, 184}}), pts({{96, 200}, {104, 200}, {104, 192}, {96, 192}}),
          pts({{96, 184}, {104, 184}, {104, 176}, {96, 176}})}},
    };
    for (const Case& c : cases) {
        const MarkFigure f = markFigure(c.shape, 100, 200, 8);
        // A wrong number of bands ends the test here, since the loop below indexes f.bands by the
        // expected count.
        ASSERT_EQ(f.bands.size(), c.bands.size()) << int(c.shape);
        for (size_t i = 0; i < c.bands.size(); ++i)
            EXPECT_EQ(f.bands[i].points, c.bands[i]) << "shape " << int(c.shape) << " band " << i;
    }
}

// The top corner tells the rounding rule apart: rounding halves up would give 189 there, not 188.
TEST(MarkSymbols, OddSizeRoundsHalvesToEven)
{
    const MarkFigure f = markFigure(MarkShape::MarkOneColour, 100, 200, 5);
    // X0 98, X1 103, XL 96, XR 106, Y1 196, top rnd(188.5) = 188.
    EXPECT_EQ(f.bands[0].points,
              pts({{98, 200}, {103, 200}, {106, 196}, {106, 191}, {103, 188}, {98, 188}, {96, 191}, {96, 196}}));
}

// Colours are packed with red in the low byte, so 0xFF0000 is blue. None of the three passed in is
// red, so a red pixel at (34, 50) can't come from a band.
TEST(MarkSymbols, BandsTakeTheirOwnColoursAndTheRingStaysRed)
{
    QImage img(60, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        // green over white over blue, filled
        DrawMarkSymbolThreeBands(p, 30, 50, 0x00FF00, 0xFFFFFF, 0xFF0000, -1, 10, 1);
    }
    EXPECT_EQ(QColor(img.pixel(30, 31)), QColor(0, 255, 0)) << "top band";
    EXPECT_EQ(QColor(img.pixel(30, 48)), QColor(0, 0, 255)) << "bottom band over the foot";
    EXPECT_EQ(QColor(img.pixel(34, 50)), QColor(255, 0, 0)) << "anchor ring";
}

TEST(MarkSymbols, TwinDrawsTheSamePixels)
{
    QImage a(40, 40, QImage::Format_RGB32), b(40, 40, QImage::Format_RGB32);
    // The images are compared pixel by pixel and a new QImage has undefined contents, so both must
    // start from the same white.
    a.fill(Qt::white);
    b.fill(Qt::white);
    {
        QPainter p(&a);
        DrawAtoNSymbolThreeBands(p, 20, 35, 0, 0x00FFFF, 0, 0, 6, 2);
    }
    {
        QPainter p(&b);
        DrawAtoNSymbolThreeBandsTwin(p, 20, 35, 0, 0x00FFFF, 0, 0, 6, 2);
    }
    EXPECT_EQ(a, b);
}
