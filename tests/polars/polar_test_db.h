#pragma once
// Small polar databases made in a test's temporary folder with Qt SQL, header-only so the
// windows' tests can use them too.
//
// makeSyntheticPolarTable: 31 records, angles 30..180 by 5, every cell angle / 10 + kn / 100
// (the 45 degree row's 12 kn cell is 4.62), so an expected speed is worked out by hand.
//
// makeEdgePolarDb: a database with the set-ups
//   "Synth"                the synthetic table
//   "Edges  "              (trailing blanks) the awkward cells listed at edgeTable below
//   NULL                   (not listed)
//   "Empty"                a polar table without records
//   "x; DROP TABLE SetUps" no such table
//   "Short"                a synthetic table of only 20 records

#include "polars/polar_geometry.h"
#include "polars/polar_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace corvane::test {

// The fields of a polar table in order, windangle first.
inline QStringList polarFieldNames()
{
    QStringList f{QString::fromLatin1(kWindAngleField)};
    for (int kn = 0; kn <= 30; kn += 2)
        f << PolarWindField(kn);
    return f;
}

inline double syntheticCell(int angle, int knots) { return angle / 10.0 + knots / 100.0; }

// Runs statements on a database file through its own connection.
class PolarDbWriter {
public:
    explicit PolarDbWriter(const QString& path)
        : m_name(QStringLiteral("polar_test_writer_%1").arg(++counter()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        m_ok = db.open();
    }
    ~PolarDbWriter()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool ok() const { return m_ok; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    bool exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db());
        if (!q.prepare(sql))
            return fail(q);
        for (int k = 0; k < values.size(); ++k)
            q.bindValue(k, values[k]);
        return q.exec() || fail(q);
    }
    QVariant scalar(const QString& sql)
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    QString lastError() const { return m_error; }

    // A polar table with REAL fields; `cell(position, angle, knots)` gives each speed cell's value
    // (a null QVariant for an empty cell), `angleOf(position)` each record's windangle.
    bool makePolarTable(const QString& name, int records, const std::function<QVariant(int)>& angleOf,
                        const std::function<QVariant(int, int, int)>& cell)
    {
        const QStringList fields = polarFieldNames();
        QStringList cols;
        for (const QString& f : fields)
            cols << f + QStringLiteral(" REAL");
        if (!exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(name, cols.join(QStringLiteral(", ")))))
            return false;
        QStringList marks;
        for (int k = 0; k < fields.size(); ++k)
            marks << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                   .arg(name, fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        for (int pos = 1; pos <= records; ++pos) {
            const QVariant angle = angleOf(pos);
            QVariantList values{angle};
            for (int kn = 0; kn <= 30; kn += 2)
                values << cell(pos, angle.isNull() ? 0 : angle.toInt(), kn);
            if (!exec(insert, values))
                return false;
        }
        return true;
    }

    bool makeSyntheticPolarTable(const QString& name, int records = kPolarTableRows)
    {
        return makePolarTable(
            name, records, [](int pos) { return QVariant(double(kPolarFirstAngle + 5 * (pos - 1))); },
            [](int, int angle, int kn) { return QVariant(syntheticCell(angle, kn)); });
    }

private:
    static int& counter()
    {
        static int n = 0;
        return n;
    }
    bool fail(const QSqlQuery& q)
    {
        m_error = q.lastError().text();
        return false;
    }
    QString m_name;
    bool m_ok = false;
    QString m_error;
};

// The awkward table "Edges": 37 records.
//   positions 1..31 hold the angles 30..180 ascending, except that positions 7 and 8 are swapped
//   (65 before 60); positions 32..37 hold 185, NULL, 195, 200, 205, 210.
//   Synthetic values everywhere, except:
//   wind4kn   0 in every record
//   wind10kn  "6.5kn" at 45, "kn" at 50, "6,5" at 55
//   Wind12kn  7.7 at 90
//   wind14kn  NULL at 90
//   wind16kn  99.5 at position 36 (past the 35 rows PolarRows holds)
//   wind18kn  NULL at 30
//   wind20kn  1e308 (a number) at 100, "-3" at 105, "fast" at 110, "7,5" at 115
inline QVariant edgeAngle(int pos)
{
    if (pos == 7)
        return 65.0;
    if (pos == 8)
        return 60.0;
    if (pos == 33)
        return QVariant();
    if (pos <= 31)
        return double(kPolarFirstAngle + 5 * (pos - 1));
    return double(185 + 5 * (pos - 32));
}

inline QVariant edgeCell(int pos, int angle, int kn)
{
    switch (kn) {
    case 4:
        return 0.0;
    case 10:
        if (angle == 45)
            return QStringLiteral("6.5kn");
        if (angle == 50)
            return QStringLiteral("kn");
        if (angle == 55)
            return QStringLiteral("6,5");
        break;
    case 12:
        if (angle == 90)
            return 7.7;
        break;
    case 14:
        if (angle == 90)
            return QVariant();
        break;
    case 16:
        if (pos == 36)
            return 99.5;
        break;
    case 18:
        if (angle == 30 && pos == 1)
            return QVariant();
        break;
    case 20:
        if (angle == 100)
            return 1e308;
        if (angle == 105)
            return QStringLiteral("-3");
        if (angle == 110)
            return QStringLiteral("fast");
        if (angle == 115)
            return QStringLiteral("7,5");
        break;
    }
    return syntheticCell(angle, kn);
}

// The cell of the record of `angle` in the column of `wind` kn of a set-up's table, read back
// through PolarStore; nothing when the database or the set-up cannot be opened or the cell holds
// no number.
inline std::optional<double> polarCell(const QString& path, const QString& setUp, int angle, int wind)
{
    PolarStore store;
    if (!store.open(path) || !store.selectTable(setUp))
        return std::nullopt;
    return store.cellNumber(store.findRecord(angle), PolarWindField(wind));
}

inline bool makeEdgePolarDb(const QString& path, QString* error = nullptr)
{
    PolarDbWriter w(path);
    // One transaction: a commit per record would wait for the disk a hundred times.
    bool ok = w.ok() && w.db().transaction() && w.exec(QStringLiteral("CREATE TABLE SetUps (SetUp TEXT)"));
    for (const QVariant& name : {QVariant(QStringLiteral("Synth")), QVariant(QStringLiteral("Edges  ")), QVariant(),
                                 QVariant(QStringLiteral("Empty")), QVariant(QStringLiteral("x; DROP TABLE SetUps")),
                                 QVariant(QStringLiteral("Short"))})
        ok = ok && w.exec(QStringLiteral("INSERT INTO SetUps (SetUp) VALUES (?)"), {name});
    ok = ok && w.makeSyntheticPolarTable(QStringLiteral("Synth"));
    ok = ok && w.makePolarTable(QStringLiteral("Edges"), 37, edgeAngle, edgeCell);
    ok = ok && w.makeSyntheticPolarTable(QStringLiteral("Empty"), 0);
    ok = ok && w.makeSyntheticPolarTable(QStringLiteral("Short"), 20);
    ok = ok && w.db().commit();
    if (!ok && error)
        *error = w.lastError();
    return ok;
}

} // namespace corvane::test
