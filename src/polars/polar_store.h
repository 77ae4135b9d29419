#pragma once
// The polar database `Polars.db` (SQLite through Qt SQL): the table `SetUps` (text field `SetUp`,
// one record per set-up, in rowid order) and one polar table per set-up, named by its trimmed
// `SetUp` value, with the fields `windangle`, `Wind0kn`, `wind2kn` ... `Wind30kn` and one record
// per true wind angle 30, 35, ... 180 in rowid order.
//
// Safety: a table name comes from the database's own data, so it is used only when it is one of
// the database's own tables and is then quoted as an identifier; field names come only from the
// fixed list of polar_geometry.h and are matched against the table's own fields; every value is
// bound. The program never creates or deletes a table or a record: only the 2..30 kn cells change.
//
// A cell is read through its text form; a cell without a value (NULL) has no text, which is
// never read as 0. Numbers stored as REAL give their text with "." whatever the locale.
//
// The selected table is read whole into memory when it is selected, and read again after each
// write through the store, so a lookup never goes to the database.

#include "polars/polar_geometry.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane {

// The polar database the program uses: <AppData>/CorvaneVexa/Polars.db, the user's own writable
// copy. When it is missing it is made by copying the shipped <App>/Polars.db (the folder is made
// when needed) and made writable; an existing copy is never overwritten. Returns the path, or an
// empty text with `error` set when there is no copy and none can be made.
QString PolarDatabasePath(QString* error = nullptr);
// The same with the two folders given (tests, tools).
QString PolarDatabasePath(const QString& appFolder, const QString& appDataFolder, QString* error = nullptr);

// What is wrong with one of the editor's speed boxes, by the store's rule ("." as the decimal
// point): empty; a leading number of 0 (a blank, ".", "0.0", "00", "fast"); a text that is not a
// boat speed by PolarSpeedNumber ("7,5", "-3", "1e308", "150").
enum class PolarBoxFault { None, Empty, Zero, NoSpeed };
PolarBoxFault CheckPolarBox(const QString& text);

// The refusal of speed box `box` (0 to 30, the box of the angle 30 + 5 x box) holding `text`: the
// first words, then on a line of its own the box by its angle and why:
//   "Empty Data field\n35° box: enter the boat speed in knots"
//   "Invalid Data (Zero Entry)\n45° box: the boat speed must be above 0 knots"
//   "Invalid Data\n40° box: 999 is no boat speed: a number of knots up to 100, "." as the decimal point"
// Empty for PolarBoxFault::None.
QString PolarBoxRefusal(PolarBoxFault fault, int box, const QString& text);

// The validation of the editor's 31 speed boxes before a column is written, in box order 0 to 30:
// the refusal of the first box that fails CheckPolarBox, or an empty text when every box passes.
// Fewer or more than 31 boxes is refused too.
QString CheckPolarColumnBoxes(const QStringList& boxes);

class PolarStore {
public:
    // What a cell read found.
    enum class CellState {
        Value,    // the cell has a value; `text` is its text form
        Null,     // the cell is empty (no value)
        NoField,  // the table has no such field
        NoRecord, // no table selected, or no record at that position
    };
    struct Cell {
        CellState state = CellState::NoRecord;
        QString text;
        bool hasValue() const { return state == CellState::Value; }
    };

    PolarStore();
    ~PolarStore();
    PolarStore(const PolarStore&) = delete;
    PolarStore& operator=(const PolarStore&) = delete;

    // Opens the database file for reading and writing, replacing any database open before (and
    // its selected table). Fails, with a message, when the file is missing or is not a database;
    // a missing file is never created. Each store has its own connection.
    bool open(const QString& path, QString* error = nullptr);
    void close();
    bool isOpen() const;
    QString path() const;

    // The database's own table names.
    QStringList tableNames() const;
    // The `SetUp` texts of the `SetUps` table in rowid order, as stored (blanks kept); an empty
    // or NULL cell lists nothing. Empty with `error` set when the table cannot be read.
    QStringList setUpNames(QString* error = nullptr) const;

    // Makes the named polar table current (PolarTable). The name is trimmed and must be one of
    // the database's own tables (without regard to case) holding a `windangle` field; otherwise
    // the call fails with a message and the table current before stays current.
    bool selectTable(const QString& name, QString* error = nullptr);
    bool hasTable() const;
    QString tableName() const;  // as the database spells it; empty when none
    // RecordCount of the current table (0 when none).
    int recordCount() const;
    // True when the current table holds the field (without regard to case).
    bool hasField(const QString& field) const;

    // The cell of record `record` (counted from 1 in the table's order) by field name.
    Cell cell(int record, const QString& field) const;
    // The text form, or nothing when the cell cannot be read (NULL, no field, no record).
    std::optional<QString> cellText(int record, const QString& field) const;
    // The cell's number by the one rule for numbers read from outside files
    // (numtext::fieldNumber): a boat speed from 0 to kPolarSpeedMaxKnots, in the `windangle` field an
    // angle from 0 to kPolarAngleMax. Nothing when the cell is empty, cannot be read, or holds
    // anything else ("1e308", "-3", "fast", "7,5" are no value).
    std::optional<double> cellNumber(int record, const QString& field) const;
    // The same for the wind column of `windKnots` (0, 2, ... 30), without a field name.
    std::optional<double> speed(int record, int windKnots) const;

    // The position (from 1) of the last record whose `windangle` equals `angle` as a number; with
    // `wholeDegrees` the cell's leading number is first rounded down to a whole number. 0 when
    // no record matches (an empty `windangle` cell never matches).
    int findRecord(double angle, bool wholeDegrees = false) const;

    // Column reader (ReadPolarColumn2kn ... ReadPolarColumn30kn): for every record in order,
    // row i of `rows` gets the `windangle` cell (an empty one repeats the previous row's angle, 0
    // in the first row) and the column's cell (-99 when empty or unreadable; a text that does not
    // start with a number gives 0). Returns the largest speed, starting from -1. Records past row
    // 35 count toward the largest speed but are not stored; rows past the last record are emptied
    // (angle 0, speed kPolarNoValue), so a short table never shows what an earlier read left
    // there. An empty table: -1, every row emptied. No table or a speed other than 2..30 kn: -1,
    // rows unchanged.
    float readColumn(int windKnots, PolarRowTable& rows) const;

    // Column writer (SavePolarColumn2kn ... SavePolarColumn30kn): checks the boxes
    // (CheckPolarColumnBoxes), then writes box k into the wind column of record k + 1 for
    // k = 0..30, each text as it stands, in one transaction: either all 31 cells change or none.
    // Returns an empty text on success, the message otherwise (nothing written). A table with
    // fewer than 31 records or a wind speed other than 2..30 kn is refused.
    QString writeColumn(int windKnots, const QStringList& boxes);

    // One cell of a wind column (2..30 kn) of record `record` (from 1), written at once. The text
    // is stored as it stands; the number form stores the shortest text of the single-precision
    // value ("7.2"). Returns an empty text on success, the message otherwise.
    QString writeCell(int record, int windKnots, const QString& text);
    QString writeCell(int record, int windKnots, float value);

private:
    QString reloadAfterWrite();
    struct Impl;
    Impl* d;
};

} // namespace corvane
