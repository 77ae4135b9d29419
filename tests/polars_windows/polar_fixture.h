#pragma once
// A synthetic polar for the polar window tests: a database file in a temporary folder with the
// set-up "Test Boat" whose cell for angle a and wind w kn is a / 20 + w / 10 (2.1 kn at 30° in
// 6 kn, 6.3 kn at 90° in 18 kn), angles 30, 35, ... 180 from the first row on (further rows go on
// in 5° steps), and the cells a test wants different: empty (NULL) or any text.

#include <QString>
#include <QVariant>

#include <vector>

namespace corvane::test {

struct PolarCellOverride {
    int angle = 0;       // the row of this angle
    int windKnots = 0;   // its wind column
    QVariant value;      // a null QVariant stores NULL
};

// The cell value the synthetic polar holds.
double SyntheticPolarSpeed(int angle, int windKnots);

// Writes `<folder>/Polars.db` and returns its path.
QString MakePolarDatabase(const QString& folder, int rows = 31, const std::vector<PolarCellOverride>& overrides = {});

} // namespace corvane::test
