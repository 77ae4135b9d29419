#pragma once
// The check that a chart view stands centred on a point of its picture, as a person sees it.

#include "platform/gui/viewer/chart_viewer.h"

#include <QPoint>
#include <gtest/gtest.h>
#include <string>

namespace corvane::test {

// A view centred on picture point `p`, as a person sees it: the point at the middle of the view;
// where a view centred on it would cross an edge of the picture, the view against that edge with
// the point inside it; a picture no wider (or taller) than the view shown from its first column
// (row).
inline void expectCentredOn(const ChartViewer* v, QPoint p, const std::string& what)
{
    const QRect a = v->DisplayedArea();
    int vx = 0, vy = 0;
    v->ImageToViewerPoint(p.x(), p.y(), vx, vy);
    const QSize port = v->viewport()->size();
    const auto axis = [&](const char* side, int at, int start, int span, int picture, int onScreen, int screenSpan) {
        const std::string where = what + " (" + side + ")";
        EXPECT_TRUE(start <= at && at < start + span) << where << ": the point is in the view";
        const double centred = at - span / 2.0;
        if (picture <= span)
            EXPECT_EQ(start, 0) << where << ": the whole picture from its edge";
        else if (centred < 0)
            EXPECT_EQ(start, 0) << where << ": held at the near edge";
        else if (centred + span > picture)
            EXPECT_EQ(start + span, picture) << where << ": held at the far edge";
        else
            EXPECT_NEAR(onScreen, screenSpan / 2.0, v->Zoom() + 1) << where << ": the point in the middle of the view";
    };
    axis("across", p.x(), a.x(), a.width(), v->PictureWidth(), vx, port.width());
    axis("up and down", p.y(), a.y(), a.height(), v->PictureHeight(), vy, port.height());
}

} // namespace corvane::test
