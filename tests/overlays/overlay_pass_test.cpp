// The overlay pass: its order, the layers left out while a mouse button is held, a failing
// layer, and a chart without a calibration.
#include "overlay_fixture.h"

#include <QPainter>

#include <stdexcept>
#include <vector>

using namespace corvane;
using namespace corvane::test;

namespace {

// Stands in for a real layer: each draw adds the layer's id to the test's log, so the log shows
// which layers the pass called and in what order.
class Recorder final : public OverlayLayer {
public:
    Recorder(std::vector<int>& log, int id, bool fail = false) : m_log(log), m_id(id), m_fail(fail) {}
    void draw(QPainter& painter, const OverlayView&) override
    {
        // Logged before the throw below, so a failing layer still leaves its id as proof that the
        // pass reached it.
        m_log.push_back(m_id);
        // A layer that changes the painter leaves it changed for nobody else.
        painter.setPen(QPen(Qt::green, 9));
        if (m_fail)
            throw std::runtime_error("bad record");
    }

private:
    std::vector<int>& m_log;
    int m_id;
    bool m_fail;
};

class OverlayPassTest : public OverlayFixture {
protected:
    // Recorders write here through a reference, so it is declared before the pass and destroyed
    // after it.
    std::vector<int> log;
    OverlayPass pass;
};

TEST_F(OverlayPassTest, DrawsInPlaceOrderAndLeavesHeavyLayersOutWhileTheMouseIsDown)
{
    // The ids go in as 17, 13, 2, 1, 16, 5 and must come out ascending, so drawing in the order of
    // adding would fail.
    pass.add<Recorder>(OverlayPlace::CourseToSteer, log, 17);
    pass.add<Recorder>(OverlayPlace::AisTargets, log, 13);
    pass.add<Recorder>(OverlayPlace::Route, log, 2);
    pass.add<Recorder>(OverlayPlace::Dividers, log, 1);
    pass.add<Recorder>(OverlayPlace::HistoricTrack, log, 16);
    pass.add<Recorder>(OverlayPlace::OwnBoat, log, 5);
    render([&](QPainter& p, const OverlayView& v) { pass.draw(p, v); });
    EXPECT_EQ(log, (std::vector<int>{1, 2, 5, 13, 16, 17}));

    log.clear();
    render([&](QPainter& p, const OverlayView& v) {
        // The view comes in as const, so a copy carries the pressed button; ids 13 and 16, the AIS
        // targets and the historic track, then drop out.
        OverlayView held = v;
        held.mouseDown = true;
        pass.draw(p, held);
    });
    EXPECT_EQ(log, (std::vector<int>{1, 2, 5, 17})) << "the route, boat and vectors stay";
}

TEST_F(OverlayPassTest, AFailingLayerIsMissingFromThatRepaintOnly)
{
    pass.add<Recorder>(OverlayPlace::HistoricTrack, log, 16, true);
    pass.add<Recorder>(OverlayPlace::CourseToSteer, log, 17);
    QPen after;
    render([&](QPainter& p, const OverlayView& v) {
        // A blue pen set beforehand shows whether the pass restores the painter: both recorders
        // set a green one, and the first then throws.
        p.setPen(QPen(Qt::blue, 1));
        pass.draw(p, v);
        after = p.pen();
    });
    EXPECT_EQ(log, (std::vector<int>{16, 17})) << "the layers after it still draw";
    EXPECT_EQ(after.color(), QColor(Qt::blue)) << "the painter is given back as it was";
}

TEST_F(OverlayPassTest, NothingIsPlacedOnAChartWithoutCalibration)
{
    pass.add<Recorder>(OverlayPlace::Route, log, 2);
    render([&](QPainter& p, const OverlayView& v) {
        OverlayView bare = v;
        bare.transform.calibrated = false;
        pass.draw(p, bare);
    });
    EXPECT_TRUE(log.empty());
}

} // namespace
