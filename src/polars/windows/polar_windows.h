#pragma once
// The polar windows the wind entry window opens: the polar diagram viewer and the polar editor.
// Both are modal over `parent` and work on the set-up the polar service has selected; the
// caller checks that a set-up is selected ("Select a set up") before it opens either.

#include <functional>

#include <QString>

class QWidget;

namespace corvane {

class PolarService;

// What the viewer hands back to the wind entry window: each click on the diagram or on the
// speed-against-angle graph gives the boat speed under the cursor as text with one decimal
// ("6.2"), for the wind entry window's boat speed result box.
using PolarBoatSpeedPicked = std::function<void(const QString& boatSpeedText)>;

// The polar diagram viewer ("Polar Plot"): preselects the wind option from `trueWindSpeed`
// (knots, TrueWindSpeed) and returns when the user closes it. `picked` may be empty.
void ShowPolarViewer(QWidget* parent, PolarService& polars, float trueWindSpeed,
                     const PolarBoatSpeedPicked& picked);

// The polar editor ("Polar Plot"): edits the selected set-up's table through the service and
// returns when the user closes it.
void ShowPolarEditor(QWidget* parent, PolarService& polars);

} // namespace corvane
