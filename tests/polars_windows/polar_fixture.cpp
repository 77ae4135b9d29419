#include "polar_fixture.h"

#include "polars/polar_geometry.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

namespace corvane::test {

double SyntheticPolarSpeed(int angle, int windKnots)
{
    return angle / 20.0 + windKnots / 10.0;
}

QString MakePolarDatabase(const QString& folder, int rows, const std::vector<PolarCellOverride>& overrides)
{
    const QString path = folder + QStringLiteral("/Polars.db");
    const QString connection = QStringLiteral("polar-fixture-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE SetUps (SetUp TEXT)")));
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO SetUps (SetUp) VALUES ('Test Boat')")));
        QStringList fields{QStringLiteral("windangle REAL")};
        for (int w = 0; w <= 30; w += 2)
            fields << PolarWindField(w) + QStringLiteral(" REAL");
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE \"Test Boat\" (%1)").arg(fields.join(QStringLiteral(", ")))));
        db.transaction();
        for (int r = 0; r < rows; ++r) {
            const int angle = 30 + 5 * r;
            QStringList marks(17, QStringLiteral("?"));
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO \"Test Boat\" VALUES (%1)").arg(marks.join(QLatin1Char(','))));
            insert.addBindValue(angle);
            for (int w = 0; w <= 30; w += 2) {
                QVariant value = SyntheticPolarSpeed(angle, w);
                for (const PolarCellOverride& o : overrides)
                    if (o.angle == angle && o.windKnots == w)
                        value = o.value.isNull() ? QVariant(QMetaType(QMetaType::Double)) : o.value;
                insert.addBindValue(value);
            }
            EXPECT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return path;
}

} // namespace corvane::test
