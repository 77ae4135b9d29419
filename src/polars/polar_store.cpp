/*
 * Keeps one polar table of an SQLite file in memory and answers every cell lookup from that copy.
 * PolarDatabasePath finds or makes the user's file, open connects to it, and selectTable reads a
 * table through Impl::load; the read methods then work on the cached cells alone. The writers
 * address rows by the rowids that load collected and finish in reloadAfterWrite, which reads the
 * table again so that the cache follows the file. Callers count records from 1, while the vectors
 * behind them count from 0. Opening or closing forgets the selected table, so one must be selected
 * again after each open.
 */
#include "polars/polar_store.h"

#include "platform/file_writes.h"

#include "platform/folders.h"
#include "platform/number_text.h"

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

#include <array>
#include <charconv>
#include <cmath>

namespace corvane {

namespace {

// Qt keeps connections in a process-wide registry by name, and adding one under a name in use
// replaces the earlier one. The counter gives each open a fresh name.
QAtomicInteger<int> g_connectionCounter;

// An SQL identifier in double quotes, an embedded quote doubled. Only names that the database
// itself reported reach here.
QString quoted(const QString& name)
{
    // For example, a"b becomes "a""b", which SQLite reads back as the one name a"b.
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The text form of a cell: numbers always with "." (never the user's locale).
QString cellValueText(const QVariant& v)
{
    // SQLite types each cell, not each column, so one column can hold REAL in one record and text
    // in the next; the type is looked at cell by cell.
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
    // The shortest form of a float is far below 64 characters, so the error code needs no test.
    // to_chars writes no closing zero byte, so the length has to come from r.ptr.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// Never returns an empty text: writeColumn keeps its failure as a text and takes an empty one for
// success, so an error without words from the driver must still say something.
QString sqlErrorText(const QSqlError& e)
{
    QString t = e.text().trimmed();
    return t.isEmpty() ? QStringLiteral("unknown error") : t;
}

} // namespace

QString PolarDatabasePath(QString* error) { return PolarDatabasePath(appFolder(), appDataFolder(), error); }

// Looks at the user's copy first and at the shipped file only when nothing stands at the target,
// so speeds the user has saved survive. Each failure returns an empty path, with the reason in
// `error` when the caller passed one.
QString PolarDatabasePath(const QString& appDir, const QString& appDataDir, QString* error)
{
    const QString folder = joinPath(appDataDir, QStringLiteral("CorvaneVexa"));
    const QString target = joinPath(folder, QStringLiteral("Polars.db"));
    const QFileInfo targetInfo(target);
    if (targetInfo.exists()) {
        // Something that exists but is not a file, such as a folder of that name, is reported and
        // left alone, since the copy could not take its place.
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
    // mkpath also succeeds when the folder is already there, so no test comes before it.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    // Copied beside the target first and renamed once whole, so a failed copy never leaves a
    // half database where the program looks for it.
    const QString part = target + QStringLiteral(".part");
    // QFile::copy refuses to overwrite, so a .part file left by an interrupted run would make
    // every later attempt fail.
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
    // QFile::rename does not replace an existing file either. If another process made the target
    // in the meantime, the rename fails and that file is used instead.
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

// The order of the tests picks the message. A text such as "fast" has a leading number of 0 and is
// reported as Zero before PolarSpeedNumber sees it, while "7,5" leads with 7, passes that test and
// ends as NoSpeed.
PolarBoxFault CheckPolarBox(const QString& text)
{
    if (text.isEmpty())
        return PolarBoxFault::Empty;
    if (PolarLeadingNumber(text) == 0.0)
        return PolarBoxFault::Zero;
    if (!PolarSpeedNumber(text))
        return PolarBoxFault::NoSpeed;
    return PolarBoxFault::None;
}

QString PolarBoxRefusal(PolarBoxFault fault, int box, const QString& text)
{
    // Boxes count from 0, so box 3 is named by the angle 30 + 5 x 3 = 45.
    const QString which = QStringLiteral("\n%1° box: ").arg(kPolarFirstAngle + kPolarAngleStep * box);
    switch (fault) {
    case PolarBoxFault::None:
        break;
    case PolarBoxFault::Empty:
        return QStringLiteral("Empty Data field") + which + QStringLiteral("enter the boat speed in knots");
    case PolarBoxFault::Zero:
        return QStringLiteral("Invalid Data (Zero Entry)") + which + QStringLiteral("the boat speed must be above 0 knots");
    case PolarBoxFault::NoSpeed:
        return QStringLiteral("Invalid Data") + which
               + QStringLiteral("%1 is no boat speed: a number of knots up to %2, \".\" as the decimal point")
                     .arg(text)
                     .arg(kPolarSpeedMaxKnots);
    }
    return QString();
}

QString CheckPolarColumnBoxes(const QStringList& boxes)
{
    // The count is checked first, so that writeColumn can later index boxes 0 to kPolarTableRows -
    // 1 without a test of its own.
    if (boxes.size() != kPolarTableRows)
        return QStringLiteral("A polar column needs %1 boat speeds, not %2.").arg(kPolarTableRows).arg(boxes.size());
    for (int k = 0; k < boxes.size(); ++k)
        if (const PolarBoxFault fault = CheckPolarBox(boxes[k]); fault != PolarBoxFault::None)
            return PolarBoxRefusal(fault, k, boxes[k]);
    return QString();
}

namespace {

// A cell as read when its table was selected: its text form and, by the one rule for numbers
// read from outside files, its number.
struct CachedCell {
    // True until load finds a value, so load can skip a NULL cell and leave its entry as
    // constructed.
    bool null = true;
    QString text;
    // Can be empty although the cell has a text: "fast" is kept in `text` but gives no number.
    std::optional<double> number;
};

// The number a cell holds: a stored number as it is, a text by the whole-field rule; either must
// lie in [lo, hi], or the cell has no value.
std::optional<double> cellValueNumber(const QVariant& v, double lo, double hi)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::Int: {
        const double x = v.toDouble();
        // NaN compares false with both bounds and would slip through the range test, so finiteness
        // is tested on its own.
        if (!std::isfinite(x) || x < lo || x > hi)
            return std::nullopt;
        return x;
    }
    default:
        return numtext::fieldNumber(cellValueText(v), lo, hi);
    }
}

// Angles kept in the quick table of whole degrees.
constexpr int kWholeAngles = 361;

} // namespace

// The selected table and its connection. `rowids` and `cells` have the same length and order, and
// `columns`, the values in `columnOf` and each inner row of `cells` share one column numbering.
// load and clearTable change all of them together; changing one alone would make lookups or writes
// hit the wrong cell.
struct PolarStore::Impl {
    QString connection;
    QString path;
    QString table;                    // as the database spells it
    // Writes find their row through these, so gaps in the rowids do no harm: record r is the row
    // with rowid rowids[r - 1].
    std::vector<qint64> rowids;       // the table's records in rowid order
    QHash<QString, int> columnOf;     // lower-case name -> column
    std::vector<QString> columns;     // the table's own spellings
    int angleColumn = -1;
    // Indexed by half the wind speed: 20 kn is entry 10.
    std::array<int, 16> windColumn{}; // column of Wind0kn .. Wind30kn, -1 when missing
    std::vector<std::vector<CachedCell>> cells; // [record - 1][column]
    // The last record whose angle is the whole number a (exactly / rounded down), 0 when none.
    std::vector<int> recordAtAngle, recordAtWholeAngle;

    // Looks the connection up by name each time, and `false` keeps the lookup from opening it. No
    // handle is stored, because removeDatabase needs every handle to be gone.
    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }

    // The column of a field (without regard to case), or -1.
    int column(const QString& name) const { return columnOf.value(name.toLower(), -1); }

    void clearTable()
    {
        table.clear();
        rowids.clear();
        columnOf.clear();
        columns.clear();
        angleColumn = -1;
        // 0 is a real column, so "no column" has to be -1.
        windColumn.fill(-1);
        cells.clear();
        recordAtAngle.clear();
        recordAtWholeAngle.clear();
    }

    // Turns a record counted from 1 into an index and gives null for a record out of range or a
    // column of -1, so callers can pass the result of column() straight in. The pointer holds only
    // until the next load or clearTable. A column too large is not caught; columns must come from
    // the current table's own maps.
    const CachedCell* cellAt(int record, int col) const
    {
        if (record < 1 || record > int(cells.size()) || col < 0)
            return nullptr;
        return &cells[size_t(record - 1)][size_t(col)];
    }

    // Empty for a missing record, a NULL cell, or content that is no number from 0 to
    // kPolarAngleMax.
    std::optional<double> angleOf(int record) const
    {
        const CachedCell* c = cellAt(record, angleColumn);
        return c ? c->number : std::nullopt;
    }

    // Reads the whole of `name` (one of the database's tables) into memory. False with `error`
    // set when it cannot be read; the table read before is then kept.
    bool load(QString name, QString* error); // by value: it may be `table` itself
};

// Builds the new table in local variables and swaps them in only after the last step that can
// fail, which is how the earlier table survives an error.
bool PolarStore::Impl::load(QString name, QString* error)
{
    QHash<QString, int> newColumnOf;
    std::vector<QString> newColumns;
    // A table that cannot be described gives a record without fields, which then fails the
    // windangle test below.
    const QSqlRecord record = db().record(name);
    for (int k = 0; k < record.count(); ++k) {
        newColumnOf.insert(record.fieldName(k).toLower(), int(newColumns.size()));
        newColumns.push_back(record.fieldName(k));
    }
    const int newAngleColumn = newColumnOf.value(QString::fromLatin1(kWindAngleField), -1);
    if (newAngleColumn < 0) {
        if (error)
            *error = QStringLiteral("The table \"%1\" is no polar table: it has no field windangle.").arg(name);
        return false;
    }
    // rowid comes first in the SELECT, so column k of the table is value k + 1 of the query.
    QStringList selected{QStringLiteral("rowid")};
    for (const QString& c : newColumns)
        selected << quoted(c);
    QSqlQuery q(db());
    // The rows are read once from first to last, so the driver need not keep those already passed.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(selected.join(QStringLiteral(", ")), quoted(name)))) {
        if (error)
            *error = QStringLiteral("The polar table \"%1\" cannot be read: %2").arg(name, sqlErrorText(q.lastError()));
        return false;
    }
    std::vector<qint64> newRowids;
    std::vector<std::vector<CachedCell>> newCells;
    while (q.next()) {
        newRowids.push_back(q.value(0).toLongLong());
        // One entry per column, even for NULL cells, so that a column number is a valid index in
        // every row.
        std::vector<CachedCell> row(newColumns.size());
        for (size_t k = 0; k < newColumns.size(); ++k) {
            const QVariant v = q.value(int(k) + 1);
            if (v.isNull())
                continue;
            CachedCell& c = row[k];
            c.null = false;
            c.text = cellValueText(v);
            // The range depends on the column: 150 is a number in the angle column but none in a
            // wind column, where the limit is kPolarSpeedMaxKnots. Every field other than the
            // angle falls under the speed limit.
            c.number = int(k) == newAngleColumn ? cellValueNumber(v, 0.0, kPolarAngleMax)
                                                : cellValueNumber(v, 0.0, kPolarSpeedMaxKnots);
        }
        newCells.push_back(std::move(row));
    }
    // Nothing below reports failure, so the old table can go now.
    clearTable();
    table = name;
    columnOf = std::move(newColumnOf);
    columns = std::move(newColumns);
    angleColumn = newAngleColumn;
    // Speeds 0, 2 ... 30 fill entries 0 to 15. column() reads `columnOf`, so this has to follow
    // its move above.
    for (int kn = 0; kn <= 30; kn += 2)
        windColumn[size_t(kn / 2)] = column(PolarWindField(kn));
    rowids = std::move(newRowids);
    cells = std::move(newCells);
    recordAtAngle.assign(kWholeAngles, 0);
    recordAtWholeAngle.assign(kWholeAngles, 0);
    // Later records overwrite earlier ones, so the last of several equal angles wins. An angle of
    // 32.5 enters only the rounded table at 32; an angle of 35 enters both tables at 35. 0 can
    // mean "none" because records count from 1.
    for (int r = 1; r <= int(cells.size()); ++r) {
        const std::optional<double> a = angleOf(r);
        if (!a)
            continue;
        const double whole = std::floor(*a);
        if (whole >= 0 && whole < kWholeAngles) {
            recordAtWholeAngle[size_t(whole)] = r;
            if (whole == *a)
                recordAtAngle[size_t(whole)] = r;
        }
    }
    return true;
}

PolarStore::PolarStore()
    : d(new Impl)
{
}

PolarStore::~PolarStore()
{
    // Has to come before the delete, since it reads the connection's name from `d`.
    close();
    delete d;
}

// The earlier database is closed before the new path is even looked at, so a failed open leaves
// the store closed and not on the old file.
bool PolarStore::open(const QString& path, QString* error)
{
    close();
    const QFileInfo info(path);
    // SQLite makes an empty database when asked to open a missing file, so the file must be seen
    // to exist first.
    if (!info.isFile()) {
        if (error)
            *error = QStringLiteral("The polar database %1 is missing.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Only uniqueness matters here, not the order between threads, so the relaxed form is enough.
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
        // The probe query is already out of scope, and `db` is emptied before removeDatabase,
        // because Qt wants no query or handle left on a connection being removed. Clearing the
        // name makes isOpen false.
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

// Can be called repeatedly or on a store that was never opened: the table is cleared either way,
// and an empty connection name ends the call.
void PolarStore::close()
{
    d->clearTable();
    if (d->connection.isEmpty())
        return;
    {
        // The inner block ends the life of this handle before removeDatabase runs below.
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

// `error` is set only on failure, so an empty list with `error` untouched means that the table was
// read but holds no names.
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
        // Keeps the spelling the database reported, which is what then goes into the SQL.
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
        // The name is not trimmed here; selectTable trims what it is given, so a listed name with
        // blanks around it can be passed on as it is.
        const QString name = cellValueText(v);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// The caller's text is only compared with the database's table names; the matching name, in the
// database's own spelling, is what load puts into the SQL.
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
    return d->load(table, error);
}

// A table is selected only while the database is open (closing forgets it).
bool PolarStore::hasTable() const { return !d->table.isEmpty(); }

QString PolarStore::tableName() const { return d->table; }

int PolarStore::recordCount() const { return hasTable() ? int(d->rowids.size()) : 0; }

bool PolarStore::hasField(const QString& field) const { return hasTable() && d->column(field) >= 0; }

// The record is tested before the field, so a wrong record gives NoRecord even for an unknown
// field. After that test a null pointer from cellAt can only mean a missing column, hence NoField.
PolarStore::Cell PolarStore::cell(int record, const QString& fieldName) const
{
    Cell c;
    if (!hasTable() || record < 1 || record > int(d->cells.size()))
        return c;
    const CachedCell* cached = d->cellAt(record, d->column(fieldName));
    if (!cached) {
        c.state = CellState::NoField;
        return c;
    }
    if (cached->null) {
        c.state = CellState::Null;
        return c;
    }
    c.state = CellState::Value;
    c.text = cached->text;
    return c;
}

std::optional<QString> PolarStore::cellText(int record, const QString& field) const
{
    Cell c = cell(record, field);
    if (!c.hasValue())
        return std::nullopt;
    return c.text;
}

// Stricter than cellText: a cell holding "fast" has a text but gives no number here.
std::optional<double> PolarStore::cellNumber(int record, const QString& field) const
{
    if (!hasTable())
        return std::nullopt;
    const CachedCell* cached = d->cellAt(record, d->column(field));
    return cached ? cached->number : std::nullopt;
}

std::optional<double> PolarStore::speed(int record, int windKnots) const
{
    // Odd speeds must be refused before the division: 7 / 2 is 3, which would silently return the
    // 6 kn column. The upper bound keeps the index within the 16 entries.
    if (!hasTable() || windKnots < 0 || windKnots > 30 || windKnots % 2 != 0)
        return std::nullopt;
    const CachedCell* cached = d->cellAt(record, d->windColumn[size_t(windKnots / 2)]);
    return cached ? cached->number : std::nullopt;
}

int PolarStore::findRecord(double angle, bool wholeDegrees) const
{
    if (!hasTable() || !std::isfinite(angle))
        return 0;
    // Whole angles from 0 to 360 are answered from the tables load prepared. With a single record
    // at 32.5, findRecord(32, true) finds it and findRecord(32) gives 0.
    if (angle >= 0 && angle < kWholeAngles && angle == std::floor(angle))
        return (wholeDegrees ? d->recordAtWholeAngle : d->recordAtAngle)[size_t(angle)];
    // A whole number of degrees never equals an angle with a fraction, nor one outside the table.
    if (wholeDegrees)
        return 0;
    // Runs to the end without stopping at the first match, so the last equal angle wins here as it
    // does in the quick tables.
    int found = 0;
    for (int r = 1; r <= int(d->cells.size()); ++r) {
        const std::optional<double> a = d->angleOf(r);
        if (a && *a == angle)
            found = r;
    }
    return found;
}

float PolarStore::readColumn(int windKnots, PolarRowTable& rows) const
{
    // Cached speeds are never below 0 and kPolarNoValue lies below -1, so a result of -1 means
    // that no speed was read.
    float maximum = -1.0f;
    if (!hasTable() || !IsWritableWindColumn(windKnots))
        return maximum;
    if (d->cells.empty()) {
        // Rows count from 1 here as records do; rows[0] is left untouched throughout.
        for (int i = 1; i < kPolarRowsSize; ++i)
            rows[size_t(i)] = PolarRow{0.0f, kPolarNoValue};
        return maximum;
    }
    const int speedColumn = d->windColumn[size_t(windKnots / 2)];
    // Carries the last angle over records without one: 30, NULL, 40 gives 30, 30, 40.
    float previousAngle = 0.0f;
    for (int i = 1; i <= int(d->cells.size()); ++i) {
        const std::optional<double> angleValue = d->angleOf(i);
        const float angle = angleValue ? float(*angleValue) : previousAngle;
        previousAngle = angle;
        float speed = kPolarNoValue;
        if (const CachedCell* c = d->cellAt(i, speedColumn); c && c->number)
            speed = float(*c->number);
        // Stands before the row limit, so records that do not fit into `rows` still take part.
        if (speed > maximum)
            maximum = speed;
        // PolarRows holds 35 rows; later records still count toward the largest speed.
        if (i < kPolarRowsSize) {
            rows[size_t(i)].Angle = angle;
            rows[size_t(i)].Speed = speed;
        }
    }
    // Rows the table does not have hold nothing: never another column's or set-up's speeds.
    for (int i = int(d->cells.size()) + 1; i < kPolarRowsSize; ++i)
        rows[size_t(i)] = PolarRow{0.0f, kPolarNoValue};
    return maximum;
}

// All tests come before the transaction starts, so a refusal leaves the file untouched. Boxes go
// to records by position, not by their windangle: box 1 goes to the second record whatever angle
// it holds.
QString PolarStore::writeColumn(int windKnots, const QStringList& boxes)
{
    const QString check = CheckPolarColumnBoxes(boxes);
    if (!check.isEmpty())
        return check;
    if (!IsWritableWindColumn(windKnots))
        return QStringLiteral("Wind speed must be a multiple of 2");
    if (!hasTable())
        return QStringLiteral("Select a set up");
    const int col = d->column(PolarWindField(windKnots));
    // The table's own spelling of the field goes into the UPDATE.
    const QString field = col >= 0 ? d->columns[size_t(col)] : QString();
    if (field.isEmpty())
        return QStringLiteral("The polar table \"%1\" has no field %2: nothing was written.")
            .arg(d->table, PolarWindField(windKnots));
    // Checked ahead because the loop indexes `rowids` up to kPolarTableRows - 1. Records beyond
    // that count are not changed.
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
        // The query lives in a block of its own so that it is finished before commit or rollback;
        // a statement still active can get in their way.
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(quoted(d->table), quoted(field))))
            failure = sqlErrorText(q.lastError());
        // An empty `failure` is the sign of success, so a failed prepare skips the loop and the
        // first failing row ends it.
        for (int k = 0; failure.isEmpty() && k < kPolarTableRows; ++k) {
            q.bindValue(0, boxes[k]);
            q.bindValue(1, d->rowids[size_t(k)]);
            // An UPDATE that matches no row is no SQL error. The count of affected rows is what
            // shows that a record has gone since the table was loaded.
            if (!q.exec())
                failure = sqlErrorText(q.lastError());
            else if (q.numRowsAffected() != 1)
                failure = QStringLiteral("row %1 is missing").arg(k + 1);
        }
    }
    // A failed commit takes the same way out as a failed row, through the rollback below.
    if (failure.isEmpty() && !db.commit())
        failure = sqlErrorText(db.lastError());
    if (!failure.isEmpty()) {
        db.rollback();
        return QStringLiteral("The polar table cannot be written, nothing was changed: %1").arg(failure);
    }
    return reloadAfterWrite();
}

// One UPDATE is atomic in SQLite by itself, so no explicit transaction is needed. The text is not
// checked by CheckPolarBox on this path.
QString PolarStore::writeCell(int record, int windKnots, const QString& text)
{
    if (!IsWritableWindColumn(windKnots))
        return QStringLiteral("Wind speed must be a multiple of 2");
    if (!hasTable())
        return QStringLiteral("Select a set up");
    if (record < 1 || record > int(d->rowids.size()))
        return QStringLiteral("The polar table \"%1\" has no row %2.").arg(d->table).arg(record);
    const int col = d->column(PolarWindField(windKnots));
    const QString field = col >= 0 ? d->columns[size_t(col)] : QString();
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
    return reloadAfterWrite();
}

// The common end of the writers, reached only after the file has changed. A message from here
// therefore does not mean that the write was undone.
QString PolarStore::reloadAfterWrite()
{
    // Whatever shows the polar hears of the write; the table in memory is read again, so every
    // lookup sees what was written.
    fileWritten(d->path);
    QString error;
    // If this fails, load keeps the cells read before the write, so lookups go on giving the old
    // values.
    if (!d->load(d->table, &error))
        return QStringLiteral("The polar table was written but cannot be read again: %1").arg(error);
    return QString();
}

QString PolarStore::writeCell(int record, int windKnots, float value)
{
    // to_chars would turn these into "nan" or "inf", and that text would be stored in the cell.
    if (!std::isfinite(value))
        return QStringLiteral("Check Boat Speed Entry)");
    return writeCell(record, windKnots, shortestSingleText(value));
}

} // namespace corvane
