/*
 * Builds the window tests' database by giving PolarDbWriter one rule for angles and one for cells;
 * a failed step is recorded as a non-fatal test failure and the path is still returned.
 */
#include "polar_fixture.h"

#include "polars/polar_test_db.h"

#include <gtest/gtest.h>

namespace corvane::test {

double SyntheticPolarSpeed(int angle, int windKnots)
{
    // Floating divisors keep the fractions: 35° in 8 kn gives 1.75 + 0.8 = 2.55.
    return angle / 20.0 + windKnots / 10.0;
}

QString MakePolarDatabase(const QString& folder, int rows, const std::vector<PolarCellOverride>& overrides)
{
    const QString path = folder + QStringLiteral("/Polars.db");
    PolarDbWriter writer(path);
    EXPECT_TRUE(writer.ok()) << path.toStdString();
    // One transaction: a commit per record would wait for the disk at every row.
    EXPECT_TRUE(writer.db().transaction());
    EXPECT_TRUE(writer.exec(QStringLiteral("CREATE TABLE SetUps (SetUp TEXT)"))) << writer.lastError().toStdString();
    EXPECT_TRUE(writer.exec(QStringLiteral("INSERT INTO SetUps (SetUp) VALUES ('Test Boat')")))
        << writer.lastError().toStdString();
    const bool made = writer.makePolarTable(
        QStringLiteral("Test Boat"), rows, [](int pos) { return QVariant(30 + 5 * (pos - 1)); },
        [&](int, int angle, int w) {
            // The first matching override wins; one for an odd wind or an angle without a row
            // matches no cell and changes nothing.
            for (const PolarCellOverride& o : overrides)
                if (o.angle == angle && o.windKnots == w)
                    return o.value;
            return QVariant(SyntheticPolarSpeed(angle, w));
        });
    EXPECT_TRUE(made) << writer.lastError().toStdString();
    EXPECT_TRUE(writer.db().commit());
    return path;
}

} // namespace corvane::test
