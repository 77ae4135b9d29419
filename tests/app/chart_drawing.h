#pragma once
// What the chart draws now, as shapes and texts (the stream labels, the AIS labels among them),
// read from a recording device instead of pixels.

#include "layer_fixture.h"
#include "platform/gui/viewer/chart_viewer.h"

#include <QPainter>
#include <QStringList>

#include <memory>

namespace corvane::test {

inline std::unique_ptr<RecordingDevice> chartDrawing(ChartViewer* viewer)
{
    auto device = std::make_unique<RecordingDevice>(viewer->viewport()->size());
    QPainter painter(device.get());
    viewer->Render(painter, true);
    return device;
}

inline QStringList chartTexts(ChartViewer* viewer)
{
    QStringList texts;
    for (const DrawnShape& t : chartDrawing(viewer)->of(DrawnShape::Text))
        texts << t.text;
    return texts;
}

} // namespace corvane::test
