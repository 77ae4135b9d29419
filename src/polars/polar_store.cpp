#include "polars/polar_store.h"

#include "platform/folders.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <charconv>
#include <cmath>

namespace corvane {

namespace {

QAtomicInteger<int> g_connectionCounter;

// An SQL identifier in double quotes, an embedded quote doubled. Only names that the database
// itself reported reach here.
QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The text form of a cell: numbers always with "." (never the user's locale).
QString cellValueText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Float:
        return QString::number(double(v.toFloat()), 'g', QLocale::FloatingPointShortest);
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Int:
        return QString::number(v.toInt());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// The shortest text that reads back as the same single-precision number ("7.2", not
// "7.19999980926514").
QString shortestSingleText(float value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QString sqlErrorText(const QSqlError& e)
{
    QString t = e.text().trimmed();
    return t.isEmpty() ? QStringLiteral("unknown error") : t;
}

} // namespace

QString PolarDatabasePath(QString* error) { return PolarDatabasePath(appFolder(), appDataFolder(), error); }

QString PolarDatabasePath(const QString& appDir, const QString& appDataDir, QString* error)
{
    const QString folder = joinPath(appDataDir, QStringLiteral("CorvaneVexa"));
    const QString target = joinPath(folder, QStringLiteral("Polars.db"));
    const QFileInfo targetInfo(target);
    if (targetInfo.exists()) {
        if (targetInfo.isFile())
            return target;
        if (error)
            *error = QStringLiteral("The polar database %1 is not a file.").arg(QDir::toNativeSeparators(target));
        return QString();
    }
    const QString source = joinPath(appDir, QStringLiteral("Polars.db"));
    if (!QFileInfo(source).isFile()) {
        if (error)
            *error = QStringLiteral("The polar database %1 is missing.").arg(QDir::toNativeSeparators(source));
        return QString();
    }
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    // Copied beside the target first and renamed once whole, so a failed copy never leaves a
    // half database where the program looks for it.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(source, part)) {
        QFile::remove(part);
        if (error)
            *error = QStringLiteral("The polar database %1 cannot be copied to %2.")
                         .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target));
        return QString();
    }
    // The shipped file may be read-only (an installed program's folder); the copy is the user's.
    QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        if (QFileInfo(target).isFile()) // made meanwhile by another copy of the program
            return target;
        if (error)
            *error = QStringLiteral("The polar database cannot be written to %1.").arg(QDir::toNativeSeparators(target));
        return QString();
    }
    return target;
}

QString CheckPolarColumnBoxes(const QStringList& boxes)
{
    if (boxes.size() != kPolarTableRows)
        return QStringLiteral("A polar column needs %1 boat speeds, not %2.").arg(kPolarTableRows).arg(boxes.size());
    for (const QString& box : boxes) {
        if (box.isEmpty())
            return QStringLiteral("Empty Data field");
        if (PolarLeadingNumber(box) == 0.0)
            return QStringLiteral("Invalid Data (Zero Entry)");
    }
    return QString();
}

struct PolarStore::Impl {
    QString connection;
    QString path;
    QString table;                    // as the database spells it
    std::vector<qint64> rowids;       // the table's records in rowid order
    QHash<QString, QString> fields;   // lower-case name -> the table's own spelling
    mutable QHash<QString, QSqlQuery> cellQueries; // by the table's own field name
    mutable std::optional<QSqlQuery> angleScan;    // the `windangle` column in rowid order

    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }

    // The table's own spelling of a field, or empty.
    QString field(const QString& name) const { return fields.value(name.toLower()); }

    void clearTable()
    {
        cellQueries.clear();
        angleScan.reset();
        table.clear();
        rowids.clear();
        fields.clear();
    }
};

PolarStore::PolarStore()
    : d(new Impl)
{
}

PolarStore::~PolarStore()
{
    close();
    delete d;
}

bool PolarStore::open(const QString& path, QString* error)
{
    close();
    const QFileInfo info(path);
    if (!info.isFile()) {
        if (error)
            *error = QStringLiteral("The polar database %1 is missing.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    d->connection = QStringLiteral("corvane_polars_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connection);
        db.setDatabaseName(path);
        bool good = db.open();
        QString why = good ? QString() : sqlErrorText(db.lastError());
        if (good) {
            // SQLite reads the file only when asked: a file that is no database fails here.
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                good = false;
                why = sqlErrorText(probe.lastError());
            }
        }
        if (!good) {
            if (error)
                *error = QStringLiteral("The polar database %1 cannot be read: %2")
                             .arg(QDir::toNativeSeparators(path), why);
        }
        if (!good) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(d->connection);
            d->connection.clear();
            return false;
        }
    }
    d->path = path;
    return true;
}

void PolarStore::close()
{
    d->clearTable();
    if (d->connection.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(d->connection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(d->connection);
    d->connection.clear();
    d->path.clear();
}

bool PolarStore::isOpen() const { return !d->connection.isEmpty() && d->db().isOpen(); }

QString PolarStore::path() const { return d->path; }

QStringList PolarStore::tableNames() const
{
    if (!isOpen())
        return {};
    return d->db().tables(QSql::Tables);
}

QStringList PolarStore::setUpNames(QString* error) const
{
    QStringList names;
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("The polar database is not open.");
        return names;
    }
    QString table;
    for (const QString& t : tableNames()) {
        if (t.compare(QLatin1String("SetUps"), Qt::CaseInsensitive) == 0)
            table = t;
    }
    if (table.isEmpty()) {
        if (error)
            *error = QStringLiteral("The polar database has no table SetUps.");
        return names;
    }
    QString field;
    const QSqlRecord record = d->db().record(table);
    for (int k = 0; k < record.count(); ++k) {
        if (record.fieldName(k).compare(QLatin1String("SetUp"), Qt::CaseInsensitive) == 0)
            field = record.fieldName(k);
    }
    if (field.isEmpty()) {
        if (error)
            *error = QStringLiteral("The table SetUps has no field SetUp.");
        return names;
    }
    QSqlQuery q(d->db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted(field), quoted(table)))) {
        if (error)
            *error = QStringLiteral("The table SetUps cannot be read: %1").arg(sqlErrorText(q.lastError()));
        return names;
    }
    while (q.next()) {
        const QVariant v = q.value(0);
        if (v.isNull())
            continue;
        const QString name = cellValueText(v);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

bool PolarStore::selectTable(const QString& name, QString* error)
{
    const QString wanted = name.trimmed();
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("The polar database is not open.");
        return false;
    }
    if (wanted.isEmpty()) {
        if (error)
            *error = QStringLiteral("Select a set up");
        return false;
    }
    QString table;
    for (const QString& t : tableNames()) {
        if (t.compare(wanted, Qt::CaseInsensitive) == 0)
            table = t;
    }
    if (table.isEmpty()) {
        if (error)
            *error = QStringLiteral("The polar database has no table for the set-up \"%1\".").arg(wanted);
        return false;
    }
    QHash<QString, QString> fields;
    const QSqlRecord record = d->db().record(table);
    for (int k = 0; k < record.count(); ++k)
        fields.insert(record.fieldName(k).toLower(), record.fieldName(k));
    if (!fields.contains(QString::fromLatin1(kWindAngleField))) {
        if (error)
            *error = QStringLiteral("The table \"%1\" is no polar table: it has no field windangle.").arg(table);
        return false;
    }
    std::vector<qint64> rowids;
    QSqlQuery q(d->db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(quoted(table)))) {
        if (error)
            *error = QStringLiteral("The polar table \"%1\" cannot be read: %2").arg(table, sqlErrorText(q.lastError()));
        return false;
    }
    while (q.next())
        rowids.push_back(q.value(0).toLongLong());
    d->clearTable();
    d->table = table;
    d->fields = std::move(fields);
    d->rowids = std::move(rowids);
    return true;
}

bool PolarStore::hasTable() const { return isOpen() && !d->table.isEmpty(); }

QString PolarStore::tableName() const { return d->table; }

int PolarStore::recordCount() const { return hasTable() ? int(d->rowids.size()) : 0; }

bool PolarStore::hasField(const QString& field) const { return hasTable() && !d->field(field).isEmpty(); }

PolarStore::Cell PolarStore::cell(int record, const QString& fieldName) const
{
    Cell c;
    if (!hasTable() || record < 1 || record > int(d->rowids.size()))
        return c;
    const QString field = d->field(fieldName);
    if (field.isEmpty()) {
        c.state = CellState::NoField;
        return c;
    }
    auto it = d->cellQueries.find(field);
    if (it == d->cellQueries.end()) {
        QSqlQuery q(d->db());
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(quoted(field), quoted(d->table))))
            return c;
        it = d->cellQueries.insert(field, q);
    }
    QSqlQuery& q = it.value();
    q.bindValue(0, d->rowids[size_t(record - 1)]);
    if (!q.exec() || !q.next()) {
        q.finish();
        return c;
    }
    const QVariant v = q.value(0);
    q.finish();
    if (v.isNull()) {
        c.state = CellState::Null;
        return c;
    }
    c.state = CellState::Value;
    c.text = cellValueText(v);
    return c;
}

std::optional<QString> PolarStore::cellText(int record, const QString& field) const
{
    Cell c = cell(record, field);
    if (!c.hasValue())
        return std::nullopt;
    return c.text;
}

std::optional<double> PolarStore::cellNumber(int record, const QString& field) const
{
    Cell c = cell(record, field);
    if (!c.hasValue())
        return std::nullopt;
    return PolarLeadingNumber(c.text);
}

int PolarStore::findRecord(double angle, bool wholeDegrees) const
{
    if (!hasTable())
        return 0;
    if (!d->angleScan) {
        QSqlQuery scan(d->db());
        scan.setForwardOnly(true);
        const QString field = d->field(QString::fromLatin1(kWindAngleField));
        if (!scan.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted(field), quoted(d->table))))
            return 0;
        d->angleScan = scan;
    }
    QSqlQuery& q = *d->angleScan;
    if (!q.exec()) {
        q.finish();
        return 0;
    }
    int position = 0, found = 0;
    while (q.next() && position < int(d->rowids.size())) {
        ++position;
        const QVariant v = q.value(0);
        if (v.isNull())
            continue;
        bool number = false;
        double a = PolarLeadingNumber(cellValueText(v), &number);
        if (!number)
            continue;
        if (wholeDegrees)
            a = std::floor(a);
        if (a == angle)
            found = position;
    }
    q.finish();
    return found;
}

float PolarStore::readColumn(int windKnots, PolarRowTable& rows) const
{
    float maximum = -1.0f;
    if (!hasTable() || !IsWritableWindColumn(windKnots) || d->rowids.empty())
        return maximum;
    const QString angleField = d->field(QString::fromLatin1(kWindAngleField));
    const QString speedField = d->field(PolarWindField(windKnots));
    QSqlQuery q(d->db());
    q.setForwardOnly(true);
    const QString sql = speedField.isEmpty()
                            ? QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted(angleField), quoted(d->table))
                            : QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid")
                                  .arg(quoted(angleField), quoted(speedField), quoted(d->table));
    if (!q.exec(sql))
        return maximum;
    float previousAngle = 0.0f;
    int i = 0;
    while (q.next()) {
        ++i;
        const QVariant angleValue = q.value(0);
        const float angle =
            angleValue.isNull() ? previousAngle : float(PolarLeadingNumber(cellValueText(angleValue)));
        previousAngle = angle;
        float speed = kPolarNoValue;
        if (!speedField.isEmpty()) {
            const QVariant speedValue = q.value(1);
            if (!speedValue.isNull())
                speed = float(PolarLeadingNumber(cellValueText(speedValue)));
        }
        if (speed > maximum)
            maximum = speed;
        // PolarRows holds 35 rows; later records still count toward the largest speed.
        if (i < kPolarRowsSize) {
            rows[size_t(i)].Angle = angle;
            rows[size_t(i)].Speed = speed;
        }
    }
    return maximum;
}

QString PolarStore::writeColumn(int windKnots, const QStringList& boxes)
{
    const QString check = CheckPolarColumnBoxes(boxes);
    if (!check.isEmpty())
        return check;
    if (!IsWritableWindColumn(windKnots))
        return QStringLiteral("Wind speed must be a multiple of 2");
    if (!hasTable())
        return QStringLiteral("Select a set up");
    const QString field = d->field(PolarWindField(windKnots));
    if (field.isEmpty())
        return QStringLiteral("The polar table \"%1\" has no field %2: nothing was written.")
            .arg(d->table, PolarWindField(windKnots));
    if (int(d->rowids.size()) < kPolarTableRows)
        return QStringLiteral("The polar table \"%1\" has %2 rows, not %3: nothing was written.")
            .arg(d->table)
            .arg(d->rowids.size())
            .arg(kPolarTableRows);
    QSqlDatabase db = d->db();
    if (!db.transaction())
        return QStringLiteral("The polar table cannot be written: %1").arg(sqlErrorText(db.lastError()));
    QString failure;
    {
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(quoted(d->table), quoted(field))))
            failure = sqlErrorText(q.lastError());
        for (int k = 0; failure.isEmpty() && k < kPolarTableRows; ++k) {
            q.bindValue(0, boxes[k]);
            q.bindValue(1, d->rowids[size_t(k)]);
            if (!q.exec())
                failure = sqlErrorText(q.lastError());
            else if (q.numRowsAffected() != 1)
                failure = QStringLiteral("row %1 is missing").arg(k + 1);
        }
    }
    if (failure.isEmpty() && !db.commit())
        failure = sqlErrorText(db.lastError());
    if (!failure.isEmpty()) {
        db.rollback();
        return QStringLiteral("The polar table cannot be written, nothing was changed: %1").arg(failure);
    }
    return QString();
}

QString PolarStore::writeCell(int record, int windKnots, const QString& text)
{
    if (!IsWritableWindColumn(windKnots))
        return QStringLiteral("Wind speed must be a multiple of 2");
    if (!hasTable())
        return QStringLiteral("Select a set up");
    if (record < 1 || record > int(d->rowids.size()))
        return QStringLiteral("The polar table \"%1\" has no row %2.").arg(d->table).arg(record);
    const QString field = d->field(PolarWindField(windKnots));
    if (field.isEmpty())
        return QStringLiteral("The polar table \"%1\" has no field %2.").arg(d->table, PolarWindField(windKnots));
    QSqlQuery q(d->db());
    if (!q.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(quoted(d->table), quoted(field))))
        return QStringLiteral("The polar table cannot be written: %1").arg(sqlErrorText(q.lastError()));
    q.bindValue(0, text);
    q.bindValue(1, d->rowids[size_t(record - 1)]);
    if (!q.exec())
        return QStringLiteral("The polar table cannot be written: %1").arg(sqlErrorText(q.lastError()));
    if (q.numRowsAffected() != 1)
        return QStringLiteral("The polar table \"%1\" has no row %2.").arg(d->table).arg(record);
    return QString();
}

QString PolarStore::writeCell(int record, int windKnots, float value)
{
    if (!std::isfinite(value))
        return QStringLiteral("Check Boat Speed Entry)");
    return writeCell(record, windKnots, shortestSingleText(value));
}

} // namespace corvane
