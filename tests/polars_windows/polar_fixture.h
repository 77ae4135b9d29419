#pragma once
// A synthetic polar for the polar window tests: a database file in a temporary folder with the
// set-up "Test Boat" whose cell for angle a and wind w kn is a / 20 + w / 10 (2.1 kn at 30° in
// 6 kn, 6.3 kn at 90° in 18 kn), angles 30, 35, ... 180 from the first row on (further rows go on
// in 5° steps), and the cells a test wants different: empty (NULL) or any text.
// Also the click that chooses an option of a polar window.

#include <QPoint>
#include <QRadioButton>
#include <QString>
#include <QTest>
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

// Clicks an option on its round mark, as a person does (the mark and the caption take the
// click, not the empty rest of the button's row).
inline void choose(QRadioButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
}

} // namespace corvane::test
