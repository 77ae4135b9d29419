// The polar store, its column readers and writers, the user's copy of the database, and the
// arithmetic of the polar (angles off the bow, wind bands, diagram points).
#include "polar_test_db.h"
#include "polars/polar_geometry.h"
#include "polars/polar_service.h"
#include "polars/polar_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace corvane;
using corvane::test::PolarDbWriter;
using corvane::test::syntheticCell;

namespace {

// ---------------------------------------------------------------------------------------------
// Arithmetic

TEST(PolarLeadingNumber, OneRuleForEveryCell)
{
    struct Case {
        const char* text;
        double value;
        bool found;
    };
    // Reading starts after leading white space and stops at the first character that cannot
    // continue the number: "7.2.1" gives 7.2, and "6.5e" gives 6.5 because an exponent without
    // digits is dropped. "1e999" is too large for a double and counts as not found with value 0,
    // not as infinity.
    const Case cases[] = {
        {"6.5kn", 6.5, true},  {"kn", 0, false},     {"6,5", 6, true},      {"  \t\n7", 7, true},
        {"-1.5e1x", -15, true}, {"6.5e", 6.5, true}, {"6.5e+1", 65, true},  {"", 0, false},
        {".", 0, false},        {"+.5", 0.5, true},  {"1e999", 0, false},   {"1 2", 1, true},
        {"12.", 12, true},      {"0.0", 0, true},    {"-", 0, false},       {"7.2.1", 7.2, true},
    };
    for (const Case& c : cases) {
        // The flag starts as the opposite of the expected result, so a call that left it alone
        // would fail.
        bool found = !c.found;
        EXPECT_DOUBLE_EQ(PolarLeadingNumber(QString::fromLatin1(c.text), &found), c.value) << c.text;
        EXPECT_EQ(found, c.found) << c.text;
    }
}

TEST(PolarLeadingNumber, CommaLocaleChangesNothing)
{
    // The default locale is process-wide, so it is kept here and put back at the end, or later
    // tests would run under German rules. The checks between are EXPECT, not ASSERT: a failing
    // ASSERT would return before the restore.
    const QLocale old;
    // In German the comma is the decimal sign and the point groups thousands. A locale-aware
    // reader would make 6.5 of "6,5" and 1250 of "1.250"; the checks below rule out both.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(PolarLeadingNumber(QStringLiteral("6.5")), 6.5);
    EXPECT_DOUBLE_EQ(PolarLeadingNumber(QStringLiteral("6,5")), 6.0);
    EXPECT_DOUBLE_EQ(PolarLeadingNumber(QStringLiteral("1.250")), 1.25);
    QLocale::setDefault(old);
}

TEST(PolarGeometry, WindAngleOffBowAndTack)
{
    struct Case {
        float heading, wind, angle;
        bool starboard;
    };
    // A row holds heading, then wind, while the call takes wind first. Wind 10 on heading 200 is
    // 190 degrees to port, so it counts as 170 to starboard. Dead astern is 180 on either side:
    // starboard for heading 0 and wind 180, port for heading 180 and wind 0. Wind dead ahead
    // counts as port.
    const Case cases[] = {
        {0, 45, 45, true},     {200, 10, 170, true}, {200, 80, 120, false}, {300, 100, 160, true},
        {300, 130, 170, false}, {0, 180, 180, true},  {180, 0, 180, false},  {70, 70, 0, false},
        {0, 0, 0, false},       {350, 10, 20, true},  {10, 350, 20, false},  {90, 0, 90, false},
    };
    for (const Case& c : cases) {
        float angle = -1;
        bool starboard = !c.starboard;
        WindAngleOffBow(c.wind, c.heading, angle, starboard);
        EXPECT_FLOAT_EQ(angle, c.angle) << c.heading << " / " << c.wind;
        EXPECT_EQ(starboard, c.starboard) << c.heading << " / " << c.wind;
    }
    // Outside 0..360 the side is port; outside 0..720 for H + 360 - W the angle is left alone.
    float angle = -1;
    bool starboard = true;
    // 400 + 360 - 10 = 750 lies past 720, so the angle keeps its -1, but the side is still set to
    // port.
    WindAngleOffBow(10, 400, angle, starboard);
    EXPECT_FLOAT_EQ(angle, -1);
    EXPECT_FALSE(starboard);
    WindAngleOffBow(-10, 45, angle, starboard);
    EXPECT_FALSE(starboard);
}

TEST(PolarGeometry, RowAngleAndWindBand)
{
    struct AngleCase {
        float in;
        int16_t row, next;
        float x;
    };
    // Rows stand 5 degrees apart and x is the distance above the lower one: 47.5 lies between 45
    // and 50 with x = 2.5. An angle exactly on a row has x = 0 and still gets a next row, so 180
    // names 185.
    for (const AngleCase& c : {AngleCase{47.5f, 45, 50, 2.5f}, AngleCase{180, 180, 185, 0}, AngleCase{0, 0, 5, 0},
                               AngleCase{34.99f, 30, 35, 4.99f}}) {
        int16_t row = 0, next = 0;
        float x = 0;
        calcAngle(c.in, row, next, x);
        EXPECT_EQ(row, c.row) << c.in;
        EXPECT_EQ(next, c.next) << c.in;
        EXPECT_NEAR(x, c.x, 1e-4) << c.in;
    }

    struct BandCase {
        float s, nearest, next, diff;
    };
    // diff is measured up from nearest, not down from next: 29.5 - 28 = 1.5. A speed on a band
    // edge gives 2 instead of 0, as 4 does. 40 belongs to the band 38 to 40. Speeds outside 0 to
    // 40 get 40 and 42 with diff = s - 40, so -1 gives -41.
    const BandCase bands[] = {
        {0, 0, 2, 2},    {4, 4, 6, 2},    {5, 4, 6, 1},       {1, 0, 2, 1},         {38, 38, 40, 2},
        {39, 38, 40, 1}, {40, 38, 40, 2}, {40.5f, 40, 42, 0.5f}, {-1, 40, 42, -41}, {29.5f, 28, 30, 1.5f},
    };
    for (const BandCase& c : bands) {
        // No row of the table expects -7, so an output the function failed to set shows up.
        float nearest = -7, next = -7, diff = -7;
        NearestWindSpeed(c.s, nearest, next, diff);
        EXPECT_FLOAT_EQ(nearest, c.nearest) << c.s;
        EXPECT_FLOAT_EQ(next, c.next) << c.s;
        EXPECT_FLOAT_EQ(diff, c.diff) << c.s;
    }

    struct FieldCase {
        float s;
        const char* field;
    };
    // The lookup takes the column below the speed, even when the speed is exactly a column's own:
    // 16 gives wind14kn and 2 gives Wind0kn. Above 30 it stays on Wind30kn, and a negative speed
    // or NaN ends there too. The comparison is case-sensitive, so the mixed spelling of the column
    // names is part of the expectation.
    const FieldCase fields[] = {
        {0, "Wind0kn"},   {2, "Wind0kn"},    {2.01f, "wind2kn"},  {4, "wind2kn"},   {12.5f, "Wind12kn"},
        {16, "wind14kn"}, {22, "wind20kn"}, {30, "Wind28kn"}, {30.1f, "Wind30kn"}, {-0.1f, "Wind30kn"},
        {std::numeric_limits<float>::quiet_NaN(), "Wind30kn"},
    };
    for (const FieldCase& c : fields)
        EXPECT_EQ(PolarLookupField(c.s), QString::fromLatin1(c.field)) << c.s;
    // PolarWindField names the column for exactly these knots, without the step down of
    // PolarLookupField: 18 gives wind18kn. An odd number has no column and gives an empty name,
    // which callers must expect.
    EXPECT_EQ(PolarWindField(12), QStringLiteral("Wind12kn"));
    EXPECT_EQ(PolarWindField(18), QStringLiteral("wind18kn"));
    EXPECT_TRUE(PolarWindField(3).isEmpty());
    // The 0 kn column can be read but not written; the column writer and the one-cell edits below
    // refuse it as well.
    EXPECT_FALSE(IsWritableWindColumn(0));
}

TEST(PolarGeometry, DiagramPointsAndTableAngles)
{
    struct PointCase {
        float y, x, distance, angle;
    };
    // y comes first and the angle is counted from the positive y axis, so (50, 0) is 0 degrees and
    // (-3, 0) is 180. The sign of x is lost: x = -5 gives 90, not 270, which folds both sides of
    // the diagram onto one half. The origin has distance 0 and angle 90.
    const PointCase points[] = {
        {0, -5, 5, 90}, {-3, 0, 3, 180}, {3, 3, 4.2426407f, 45}, {50, 0, 50, 0}, {-50, 50, 70.710678f, 135},
        {0, 0, 0, 90},
    };
    for (const PointCase& c : points) {
        float d = -1, a = -1;
        XYToPolar(c.y, c.x, d, a);
        EXPECT_NEAR(d, c.distance, 1e-4) << c.y << "," << c.x;
        EXPECT_NEAR(a, c.angle, 1e-3) << c.y << "," << c.x;
    }

    struct RoundCase {
        float a, result;
    };
    // Rounding goes to the nearest 5 degrees with ties going down: 32.5 gives 30, 32.6 gives 35.
    // Results below 30 are raised to 30, the first table row, and 180.5 still gives 180. For
    // negative input, 181 and NaN the result is left untouched, which shows as the starting -7.
    const RoundCase rounds[] = {
        {32.5f, 30}, {32.6f, 35}, {37.5f, 35}, {178, 180}, {180.5f, 180}, {0, 30},   {27.5f, 30},
        {44, 45},    {177.5f, 175}, {-0.1f, -7}, {181, -7}, {std::numeric_limits<float>::quiet_NaN(), -7},
    };
    for (const RoundCase& c : rounds) {
        float result = -7;
        RoundToPolarAngle(c.a, result);
        EXPECT_FLOAT_EQ(result, c.result) << c.a;
    }
}

// ---------------------------------------------------------------------------------------------
// The store over the fixture database

class PolarStoreTest : public ::testing::Test {
protected:
    // Each test gets its own folder and a newly built database, so writes made by one test cannot
    // reach another. A failed ASSERT here makes the framework skip the test body, so no test runs
    // on a store that did not open.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Polars.db"));
        QString error;
        ASSERT_TRUE(test::makeEdgePolarDb(path, &error)) << error.toStdString();
        ASSERT_TRUE(store.open(path, &error)) << error.toStdString();
    }

    // A cell as the database holds it, read through a separate connection.
    QVariant rawCell(const QString& table, const QString& field, int rowid)
    {
        PolarDbWriter w(path);
        return w.scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE rowid = %3").arg(field, table).arg(rowid));
    }

    // Fills the rows with -5, which is neither a speed or angle of the fixture nor one of the
    // reader's marks (-99, -1, 0), so a row still holding it was not written.
    static PolarRowTable sentinelRows()
    {
        PolarRowTable rows;
        for (PolarRow& r : rows)
            r = PolarRow{-5, -5};
        return rows;
    }

    // Members are destroyed in reverse order, so the store goes before the folder that holds its
    // database file is removed. Keep the folder declared first.
    QTemporaryDir dir;
    QString path;
    PolarStore store;
};

TEST_F(PolarStoreTest, SetUpsListedInTableOrderBlanksKeptEmptyCellsSkipped)
{
    // A name is listed whether or not a table stands behind it: the fourth entry cannot be
    // selected. The service tests below pick set-ups by position in this list (0 is Synth, 1 is
    // Edges, 3 is the name without a table), so changing the fixture's order breaks them.
    EXPECT_EQ(store.setUpNames(),
              QStringList({QStringLiteral("Synth"), QStringLiteral("Edges  "), QStringLiteral("Empty"),
                           QStringLiteral("x; DROP TABLE SetUps"), QStringLiteral("Short")}));
}

TEST_F(PolarStoreTest, SelectionByTrimmedNameWithoutRegardToCase)
{
    QString error;
    EXPECT_TRUE(store.selectTable(QStringLiteral("  edges "), &error)) << error.toStdString();
    // The store reports the table's name as the database spells it, not as the caller typed it.
    EXPECT_EQ(store.tableName(), QStringLiteral("Edges"));
    EXPECT_EQ(store.recordCount(), 37);
    EXPECT_TRUE(store.hasField(QStringLiteral("WIND12KN")));
}

TEST_F(PolarStoreTest, NameThatIsNoTableRefusedDatabaseIntactPreviousTableKept)
{
    ASSERT_TRUE(store.selectTable(QStringLiteral("Synth")));
    const QStringList tablesBefore = store.tableNames();
    // The second name closes the quote early and would run the DROP if it were pasted into a
    // statement. The table list and the set-up count compared after the loop would then differ.
    // The last name is nothing but blanks and trims to nothing.
    for (const QString& name : {QStringLiteral("x; DROP TABLE SetUps"), QStringLiteral("Synth\"; DROP TABLE SetUps; --"),
                                QStringLiteral("SetUps"), QStringLiteral("NoSuch"), QStringLiteral("   ")}) {
        QString error;
        EXPECT_FALSE(store.selectTable(name, &error)) << name.toStdString();
        EXPECT_FALSE(error.isEmpty());
        // A refused selection must not leave the store without a table or on a half-selected one:
        // Synth stays in use.
        EXPECT_EQ(store.tableName(), QStringLiteral("Synth"));
    }
    EXPECT_EQ(store.tableNames(), tablesBefore);
    EXPECT_EQ(store.setUpNames().size(), 5);
    // Fixture cells are angle / 10 + knots / 100, so 45 degrees at 12 kn reads 4.5 + 0.12 = 4.62.
    // The angle of record r is 25 + 5 * r, which makes record 4 the 45 degree row.
    EXPECT_EQ(store.cellText(4, QStringLiteral("Wind12kn")), QStringLiteral("4.62"));
}

TEST_F(PolarStoreTest, TableNameWithQuoteIsQuotedNotSpliced)
{
    {
        PolarDbWriter w(path);
        // After the C++ escapes the SQL reads "We""ird"; the doubled quote stands for one, so the
        // table is called We"ird.
        ASSERT_TRUE(w.exec(QStringLiteral("CREATE TABLE \"We\"\"ird\" (windangle REAL, wind2kn REAL)")));
        ASSERT_TRUE(w.exec(QStringLiteral("INSERT INTO \"We\"\"ird\" VALUES (30, 1.25)")));
    }
    // The store was opened in SetUp, before this table existed, so it is opened again.
    ASSERT_TRUE(store.open(path));
    QString error;
    ASSERT_TRUE(store.selectTable(QStringLiteral("We\"ird"), &error)) << error.toStdString();
    EXPECT_EQ(store.cellText(1, QStringLiteral("wind2kn")), QStringLiteral("1.25"));
    // Write functions answer with a message for the user; an empty string means the write went
    // through.
    EXPECT_EQ(store.writeCell(1, 2, QStringLiteral("2.5")), QString());
    EXPECT_EQ(store.cellText(1, QStringLiteral("wind2kn")), QStringLiteral("2.5"));
}

TEST_F(PolarStoreTest, MissingOrUnreadableDatabase)
{
    PolarStore other;
    // SQLite by default creates a file that is not there when asked to open it, so the store has
    // to refuse the path itself. The exists() check after the call covers this.
    const QString missing = dir.filePath(QStringLiteral("none.db"));
    QString error;
    EXPECT_FALSE(other.open(missing, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing)) << "a missing database must not be created";

    const QString junk = dir.filePath(QStringLiteral("junk.db"));
    // The file exists but has no SQLite header. SQLite notices that when it first reads the file,
    // not when it opens it, so open() can return false here only if it reads something. Afterwards
    // the store must offer neither names nor a table.
    ASSERT_TRUE(test::writeFile(junk, QByteArray(4096, 'x')));
    EXPECT_FALSE(other.open(junk, &error));
    EXPECT_TRUE(other.setUpNames().isEmpty());
    EXPECT_FALSE(other.hasTable());
}

TEST_F(PolarStoreTest, CellsNullIsNoValueNeverZero)
{
    ASSERT_TRUE(store.selectTable(QStringLiteral("Edges")));
    const int row90 = store.findRecord(90);
    // Records count from 1: (90 - 30) / 5 + 1 = 13.
    ASSERT_EQ(row90, 13);
    EXPECT_EQ(store.cell(row90, QStringLiteral("wind14kn")).state, PolarStore::CellState::Null);
    EXPECT_FALSE(store.cellNumber(row90, QStringLiteral("wind14kn")).has_value());
    EXPECT_EQ(store.cell(row90, QStringLiteral("wind15kn")).state, PolarStore::CellState::NoField);
    // Edges has 37 records, so 38 is the first number past the end and 0, checked next, is the one
    // before the start.
    EXPECT_EQ(store.cell(38, QStringLiteral("wind16kn")).state, PolarStore::CellState::NoRecord);
    EXPECT_EQ(store.cell(0, QStringLiteral("wind16kn")).state, PolarStore::CellState::NoRecord);
    EXPECT_EQ(store.cellText(4, QStringLiteral("wind10kn")), QStringLiteral("6.5kn"));
    // An empty optional equals no number, so these comparisons check both that a value is there
    // and what it is.
    EXPECT_EQ(store.cellNumber(row90, QStringLiteral("wind12kn")), 7.7);
    EXPECT_EQ(store.cellNumber(row90, QStringLiteral("windangle")), 90.0);
}

TEST_F(PolarStoreTest, CellsThatAreNoBoatSpeedHaveNoValue)
{
    ASSERT_TRUE(store.selectTable(QStringLiteral("Edges")));
    struct Case {
        int angle, knots;
        const char* text; // as stored
    };
    // cellText gives back what is stored while cellNumber and speed reject it, because a boat
    // speed has to be a plain number in range. This is stricter than PolarLeadingNumber, which
    // takes 6.5 from "6.5kn" and 6 from "6,5". Both field types occur: the number 1e308 reads back
    // as "1e+308".
    const Case cases[] = {
        {45, 10, "6.5kn"}, {50, 10, "kn"}, {55, 10, "6,5"},
        {100, 20, "1e+308"}, {105, 20, "-3"}, {110, 20, "fast"}, {115, 20, "7,5"},
    };
    for (const Case& c : cases) {
        const int record = store.findRecord(c.angle);
        // findRecord answers 0 for an angle that is not there, and reading record 0 would give no
        // value for the wrong reason.
        ASSERT_GT(record, 0) << c.angle;
        EXPECT_EQ(store.cellText(record, PolarWindField(c.knots)), QString::fromLatin1(c.text));
        EXPECT_FALSE(store.cellNumber(record, PolarWindField(c.knots)).has_value()) << c.text;
        EXPECT_FALSE(store.speed(record, c.knots).has_value()) << c.text;
    }
    // Beside them the plain numbers read, in either field type.
    EXPECT_DOUBLE_EQ(store.speed(store.findRecord(120), 20).value_or(-1), 12.2);
    // The fallback -1 turns a missing value into a failed comparison instead of an exception.
    EXPECT_DOUBLE_EQ(store.speed(store.findRecord(45), 12).value_or(-1), 4.62);
}

TEST_F(PolarStoreTest, FindRecordByAngleWhereverItStands)
{
    ASSERT_TRUE(store.selectTable(QStringLiteral("Edges")));
    // The rows for 60 and 65 are swapped in this table, so working the record out as (60 - 30) / 5
    // + 1 = 7 would hit the 65 degree row. The angle column has to be searched. Only an exact
    // angle counts: 62.5 is not rounded to a neighbour and gives 0.
    EXPECT_EQ(store.findRecord(60), 8);
    EXPECT_EQ(store.findRecord(65), 7);
    EXPECT_EQ(store.findRecord(210), 37);
    EXPECT_EQ(store.findRecord(25), 0);
    EXPECT_EQ(store.findRecord(62.5), 0);
    EXPECT_EQ(store.findRecord(60, true), 8);
}

TEST_F(PolarStoreTest, ColumnReaderEdgeCells)
{
    ASSERT_TRUE(store.selectTable(QStringLiteral("Edges")));
    struct Case {
        int knots;
        float maximum;
        int row;        // a row of PolarRows to look at
        float angle, speed;
    };
    // Row n of PolarRows holds record n, and rows 1 to 35 are kept although the maximum is taken
    // over all 37 records. Where no special cell is larger, the maximum comes from record 37 at
    // 210 degrees: 21 + 0.14 = 21.14 for 14 kn. A rejected cell such as 1e308 reads as -99 and
    // does not count, so the 20 kn column still gives 21.2.
    const Case cases[] = {
        {16, 99.5f, 1, 30, 3.16f},     // the largest value stands in record 36, past the rows kept
        {16, 99.5f, 7, 65, 6.66f},     // the out-of-order angle keeps its place
        {16, 99.5f, 8, 60, 6.16f},
        {16, 99.5f, 33, 185, 0.16f},   // an empty angle repeats the previous row's
        {14, 21.14f, 13, 90, -99.0f},  // an empty speed is -99 and never the largest
        {18, 21.18f, 1, 30, -99.0f},
        {4, 0.0f, 20, 125, 0.0f},      // a column of zeros: 0, above the starting -1
        {10, 21.1f, 4, 45, -99.0f},    // "6.5kn": no value, as an empty cell
        {10, 21.1f, 5, 50, -99.0f},    // letters only
        {10, 21.1f, 6, 55, -99.0f},    // "6,5"
        {20, 21.2f, 15, 100, -99.0f},  // 1e308 stored as a number
        {20, 21.2f, 16, 105, -99.0f},  // "-3"
        {20, 21.2f, 17, 110, -99.0f},  // "fast"
        {20, 21.2f, 18, 115, -99.0f},  // "7,5"
        {20, 21.2f, 19, 120, 12.2f},
        {12, 21.12f, 13, 90, 7.7f},
    };
    for (const Case& c : cases) {
        // New sentinel rows for each case keep values from the previous column from passing as
        // this one's.
        PolarRowTable rows = sentinelRows();
        EXPECT_FLOAT_EQ(store.readColumn(c.knots, rows), c.maximum) << c.knots;
        EXPECT_FLOAT_EQ(rows[size_t(c.row)].Angle, c.angle) << c.knots << " row " << c.row;
        EXPECT_FLOAT_EQ(rows[size_t(c.row)].Speed, c.speed) << c.knots << " row " << c.row;
        EXPECT_FLOAT_EQ(rows[0].Speed, -5) << "row 0 is never written";
        EXPECT_FLOAT_EQ(rows[35].Angle, 200) << "row 35 is the last kept";
    }
}

TEST_F(PolarStoreTest, ColumnReaderEmptiesRowsPastTheTableAndRefusesWithoutRecords)
{
    ASSERT_TRUE(store.selectTable(QStringLiteral("Synth")));
    PolarRowTable rows = sentinelRows();
    // Synth ends at 180 degrees, so the largest 16 kn cell is 18 + 0.16. Its 31 records leave rows
    // 32 to 35 to be emptied.
    EXPECT_FLOAT_EQ(store.readColumn(16, rows), 18.16f);
    EXPECT_FLOAT_EQ(rows[1].Angle, 30);
    EXPECT_FLOAT_EQ(rows[31].Angle, 180);
    // Rows the table does not have hold nothing, not what was there before the read.
    for (int r = 32; r <= 35; ++r) {
        EXPECT_FLOAT_EQ(rows[size_t(r)].Speed, kPolarNoValue) << r;
        EXPECT_FLOAT_EQ(rows[size_t(r)].Angle, 0) << r;
    }

    // A refused read, for a column without a reader or a store without a table, returns -1 and
    // leaves the rows as they were. The snapshot is compared after both refusals.
    const PolarRowTable before = rows;
    EXPECT_FLOAT_EQ(store.readColumn(0, rows), -1) << "there is no reader for Wind0kn";
    PolarStore none;
    EXPECT_FLOAT_EQ(none.readColumn(16, rows), -1);
    for (int r = 0; r < kPolarRowsSize; ++r)
        EXPECT_FLOAT_EQ(rows[size_t(r)].Speed, before[size_t(r)].Speed) << r;
    // A table without records has no row at all.
    ASSERT_TRUE(store.selectTable(QStringLiteral("Empty")));
    rows = sentinelRows();
    // Here a table is selected but has no records. The return value is the same -1 as for a
    // refusal, yet rows 1 and up are emptied, so the return value alone does not tell whether the
    // rows changed.
    EXPECT_FLOAT_EQ(store.readColumn(16, rows), -1);
    EXPECT_FLOAT_EQ(rows[0].Speed, -5) << "row 0 is never written";
    for (int r = 1; r < kPolarRowsSize; ++r)
        EXPECT_FLOAT_EQ(rows[size_t(r)].Speed, kPolarNoValue) << r;
}

QStringList boxesFor(int knots)
{
    QStringList boxes;
    // Box k of a column reads 1 + knots / 10 + k / 100: 12 kn starts 2.2, 2.21, 2.22. The same box
    // differs by 0.2 between neighbouring columns, so text written to the wrong column is noticed.
    // For 2 to 30 kn the values run from 1.2 to 4.3, which the writer accepts.
    for (int k = 0; k < kPolarTableRows; ++k)
        boxes << QString::number(1 + knots / 10.0 + k / 100.0);
    return boxes;
}

TEST_F(PolarStoreTest, EveryColumnWriterWritesItsOwnColumnAndReadsBack)
{
    ASSERT_TRUE(store.selectTable(QStringLiteral("Synth")));
    // All the columns are written before any is read back; a writer that also touched another
    // column would otherwise go unseen.
    for (int knots = 2; knots <= 30; knots += 2)
        ASSERT_EQ(store.writeColumn(knots, boxesFor(knots)), QString()) << knots;
    for (int knots = 2; knots <= 30; knots += 2) {
        PolarRowTable rows{};
        store.readColumn(knots, rows);
        const QStringList boxes = boxesFor(knots);
        for (int k = 0; k < kPolarTableRows; ++k) {
            // Box 0 belongs to row 1, as row 0 is unused. Box k stands for 30 + 5 * k degrees, so
            // box 30 is 180.
            EXPECT_FLOAT_EQ(rows[size_t(k + 1)].Speed, boxes[k].toFloat()) << knots << " box " << k;
            EXPECT_FLOAT_EQ(rows[size_t(k + 1)].Angle, float(30 + 5 * k));
        }
    }
    // Neither the angle nor the 0 kn column changes.
    EXPECT_EQ(store.cellText(4, QStringLiteral("Wind0kn")), QStringLiteral("4.5"));
    EXPECT_EQ(store.cellText(4, QStringLiteral("windangle")), QStringLiteral("45"));
}

TEST_F(PolarStoreTest, ColumnWriterRefusesBadBoxesAndWritesNothing)
{
    ASSERT_TRUE(store.selectTable(QStringLiteral("Synth")));
    struct Case {
        QList<QPair<int, QString>> changes;
        const char* message;
    };
    // Box 12 is 30 + 5 * 12 = 90 degrees in the message. With two bad boxes only the first in box
    // order is reported. "Empty" means no characters at all; a blank, "." or "fast" has no leading
    // number, reads as 0 and gets the zero message. Text whose leading number is not 0 but which
    // is no plain number from 0 to 100 gets the third message, for example "7,5", "-3" or "150".
    const Case cases[] = {
        {{{12, QStringLiteral("0")}, {20, QString()}}, "Invalid Data (Zero Entry)\n90° box: the boat speed must be above 0 knots"},
        {{{0, QString()}}, "Empty Data field\n30° box: enter the boat speed in knots"},
        {{{30, QString()}}, "Empty Data field\n180° box: enter the boat speed in knots"},
        {{{5, QStringLiteral(" ")}}, "Invalid Data (Zero Entry)\n55° box: the boat speed must be above 0 knots"},
        {{{3, QStringLiteral(".")}}, "Invalid Data (Zero Entry)\n45° box: the boat speed must be above 0 knots"},
        {{{4, QStringLiteral("0.0")}}, "Invalid Data (Zero Entry)\n50° box: the boat speed must be above 0 knots"},
        {{{9, QStringLiteral("00")}}, "Invalid Data (Zero Entry)\n75° box: the boat speed must be above 0 knots"},
        {{{7, QStringLiteral("fast")}}, "Invalid Data (Zero Entry)\n65° box: the boat speed must be above 0 knots"},
        {{{8, QStringLiteral("7,5")}}, "Invalid Data\n70° box: 7,5 is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
        {{{2, QStringLiteral("-3")}}, "Invalid Data\n40° box: -3 is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
        {{{29, QStringLiteral("1e308")}}, "Invalid Data\n175° box: 1e308 is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
        {{{11, QStringLiteral("150")}}, "Invalid Data\n85° box: 150 is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
        {{{6, QStringLiteral("6.5kn")}}, "Invalid Data\n60° box: 6.5kn is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
    };
    for (const Case& c : cases) {
        QStringList boxes = boxesFor(6);
        for (const auto& [box, text] : c.changes)
            boxes[box] = text;
        // The message contains a degree sign, so it is decoded as UTF-8; the plain ASCII messages
        // of the one-cell edits can use fromLatin1.
        EXPECT_EQ(store.writeColumn(6, boxes), QString::fromUtf8(c.message));
        // Box 0 holds a valid 1.6 in all but the second case, so a writer that stored boxes while
        // checking them would have changed this cell. It still holds 3 + 0.06, which means all
        // boxes are checked before the first write.
        EXPECT_EQ(store.cellText(1, QStringLiteral("wind6kn")), QStringLiteral("3.06")) << c.message;
    }
    QStringList thirty = boxesFor(6);
    // A column takes exactly 31 boxes, one for each angle from 30 to 180.
    thirty.removeLast();
    EXPECT_FALSE(store.writeColumn(6, thirty).isEmpty());
    EXPECT_FALSE(store.writeColumn(0, boxesFor(0)).isEmpty()) << "Wind0kn is never written";
    EXPECT_FALSE(store.writeColumn(7, boxesFor(7)).isEmpty());
    EXPECT_EQ(store.cellText(1, QStringLiteral("Wind0kn")), QStringLiteral("3"));

    // A box that passes is stored as it reads (the REAL field keeps "6.50" as the number 6.5).
    QStringList boxes = boxesFor(6);
    boxes[0] = QStringLiteral("0.5");
    boxes[1] = QStringLiteral("6.50");
    boxes[2] = QStringLiteral("99.75");
    EXPECT_EQ(store.writeColumn(6, boxes), QString());
    EXPECT_EQ(store.cellText(1, QStringLiteral("wind6kn")), QStringLiteral("0.5"));
    EXPECT_EQ(store.cellText(2, QStringLiteral("wind6kn")), QStringLiteral("6.5"));
    EXPECT_EQ(store.cellNumber(3, QStringLiteral("wind6kn")), 99.75) << "read again after the write";
}

TEST_F(PolarStoreTest, ColumnWriteIsAllOrNothing)
{
    // The database refuses the 20th record's change: the 19 before it must not keep theirs.
    {
        PolarDbWriter w(path);
        // RAISE(ABORT) undoes the refused statement but keeps earlier changes of the same
        // transaction. The store has to roll back the first 19 updates itself for the checks below
        // to hold.
        ASSERT_TRUE(w.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Synth WHEN OLD.rowid = 20 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.selectTable(QStringLiteral("Synth")));
    EXPECT_FALSE(store.writeColumn(8, boxesFor(8)).isEmpty());
    for (int rowid : {1, 10, 19})
        EXPECT_DOUBLE_EQ(rawCell(QStringLiteral("Synth"), QStringLiteral("wind8kn"), rowid).toDouble(),
                         syntheticCell(30 + 5 * (rowid - 1), 8))
            << rowid;
}

TEST_F(PolarStoreTest, ColumnWriteTouchesOnlyTheFirst31Records)
{
    ASSERT_TRUE(store.selectTable(QStringLiteral("Short")));
    // Too few records is a refusal, not a partial write: the first record, which does exist, keeps
    // its value.
    EXPECT_FALSE(store.writeColumn(8, boxesFor(8)).isEmpty()) << "20 records cannot take 31 boxes";
    EXPECT_DOUBLE_EQ(rawCell(QStringLiteral("Short"), QStringLiteral("wind8kn"), 1).toDouble(), syntheticCell(30, 8));

    ASSERT_TRUE(store.selectTable(QStringLiteral("Edges")));
    EXPECT_EQ(store.writeColumn(8, boxesFor(8)), QString());
    // With 37 records the 31 boxes go to records 1 to 31, so the last box, 1.8 + 0.3 = 2.1, lands
    // in record 31. Record 32 (185 degrees) must keep 18.5 + 0.08.
    EXPECT_EQ(store.cellText(31, QStringLiteral("wind8kn")), boxesFor(8)[30]);
    EXPECT_DOUBLE_EQ(rawCell(QStringLiteral("Edges"), QStringLiteral("wind8kn"), 32).toDouble(), syntheticCell(185, 8));
}

// ---------------------------------------------------------------------------------------------
// The service: set-ups and the one-cell edits

TEST_F(PolarStoreTest, ServiceLoadsAndSelectsStoredSetUp)
{
    PolarService polars;
    EXPECT_EQ(polars.LoadSetUps(path).size(), 5);
    // Loading lists the set-ups without choosing one; a selection has to follow before lookups or
    // edits work.
    EXPECT_TRUE(polars.SelectedSetUp().isEmpty());
    EXPECT_FALSE(polars.SelectStoredSetUp(9)) << "an index past the list selects nothing";
    EXPECT_TRUE(polars.SelectedSetUp().isEmpty());
    EXPECT_TRUE(polars.SelectStoredSetUp(1));
    EXPECT_EQ(polars.SelectedSetUp(), QStringLiteral("Edges"));
    EXPECT_EQ(polars.store().tableName(), QStringLiteral("Edges"));

    // A set-up whose table cannot be opened is shown, but the lookup does not use the table
    // selected before under its name.
    EXPECT_FALSE(polars.SelectSetUp(3).isEmpty());
    // The selected name and the usable table are separate: the name changes to what was picked
    // even though the selection returned a message, while HasSetUp() below turns false.
    EXPECT_EQ(polars.SelectedSetUp(), QStringLiteral("x; DROP TABLE SetUps"));
    QString speed = QStringLiteral("unchanged");
    int16_t side = 0;
    EXPECT_FALSE(polars.CalcRouteElement(12, 45, 0, 40, speed, side).isEmpty());
    EXPECT_EQ(speed, QStringLiteral("unchanged"));
    // Nor do the column reader and the editor's writes.
    EXPECT_FALSE(polars.HasSetUp());
    // PolarRows is the service's own table and ReadPolarColumn fills it. The -5 shows that a read
    // without a set-up leaves it alone.
    polars.PolarRows[1] = PolarRow{-5, -5};
    EXPECT_FLOAT_EQ(polars.ReadPolarColumn(16), -1);
    EXPECT_FLOAT_EQ(polars.PolarRows[1].Speed, -5);
    EXPECT_EQ(polars.SavePolarColumn(16, boxesFor(16)), QStringLiteral("Select a set up"));
    EXPECT_FALSE(polars.ChangeCellByAngle(90, 16, 7.5f).isEmpty());
    // Edges was selected before the failed choice and is where a stray write would land. Record 1
    // would take the first box of the column save, record 13 the 90 degree edit.
    EXPECT_DOUBLE_EQ(rawCell(QStringLiteral("Edges"), QStringLiteral("wind16kn"), 1).toDouble(), syntheticCell(30, 16));
    EXPECT_DOUBLE_EQ(rawCell(QStringLiteral("Edges"), QStringLiteral("wind16kn"), 13).toDouble(), syntheticCell(90, 16));
    // The name that contains a DROP was passed through the selection; all five set-ups must still
    // be listed.
    EXPECT_EQ(polars.store().setUpNames().size(), 5);
}

TEST(PolarServiceLoad, MissingDatabaseListsNothingAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("Polars.db"));
    PolarService polars;
    EXPECT_TRUE(polars.LoadSetUps(missing).isEmpty());
    EXPECT_FALSE(polars.lastLoadError().isEmpty());
    // With nothing loaded even index 0 is past the end of the list.
    EXPECT_FALSE(polars.SelectStoredSetUp(0));
    QString speed = QStringLiteral("unchanged");
    int16_t side = 0;
    EXPECT_EQ(polars.CalcRouteElement(12, 45, 0, 40, speed, side), QStringLiteral("Select a set up"));
    EXPECT_EQ(side, 0);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(PolarStoreTest, OneCellEdits)
{
    PolarService polars;
    polars.LoadSetUps(path);
    ASSERT_TRUE(polars.SelectStoredSetUp(0));

    // No record has the number -1, so the checks show that the edit reported the record it
    // changed.
    int record = -1;
    EXPECT_EQ(polars.ChangeCellByAngle(90, 18, 7.2f, &record), QString());
    EXPECT_EQ(record, 13);
    EXPECT_EQ(polars.store().cellText(13, QStringLiteral("wind18kn")), QStringLiteral("7.2"));
    // The neighbouring column keeps 9 + 0.16, so the edit reached one cell and not the row.
    EXPECT_EQ(polars.store().cellText(13, QStringLiteral("wind16kn")), QStringLiteral("9.16"));

    EXPECT_EQ(polars.ChangeCellByWindSpeed(45, 4, QStringLiteral("5.5"), &record), QString());
    EXPECT_EQ(record, 4);
    EXPECT_EQ(polars.store().cellText(4, QStringLiteral("wind4kn")), QStringLiteral("5.5"));

    struct Refusal {
        std::function<QString()> edit;
        const char* message;
    };
    // Columns run from 2 to 30 kn in steps of 2, so 3 and 32 are refused. 0 gets the same message
    // although it is a multiple of 2, because the 0 kn column is not writable. ChangeCellByAngle
    // instead takes 0 kn to mean that no wind speed was chosen.
    const Refusal refusals[] = {
        {[&] { return polars.ChangeCellByWindSpeed(45, 3, QStringLiteral("5.5")); }, "Wind speed must be a multiple of 2"},
        {[&] { return polars.ChangeCellByWindSpeed(45, 32, QStringLiteral("5.5")); }, "Wind speed must be a multiple of 2"},
        {[&] { return polars.ChangeCellByWindSpeed(45, 0, QStringLiteral("5.5")); }, "Wind speed must be a multiple of 2"},
        {[&] { return polars.ChangeCellByWindSpeed(45, 4, QStringLiteral("0")); }, "Invalid entry for boat speed"},
        {[&] { return polars.ChangeCellByWindSpeed(45, 4, QStringLiteral("-2")); }, "Invalid entry for boat speed"},
        {[&] { return polars.ChangeCellByWindSpeed(45, 4, QString()); }, "Invalid entry for boat speed"},
        {[&] { return polars.ChangeCellByAngle(90, 18, 0); }, "Boat Speed of 0kn Detected ! - Entry must be greater than 0kn"},
        {[&] { return polars.ChangeCellByAngle(90, 18, -3); }, "Boat Speed of 0kn Detected ! - Entry must be greater than 0kn"},
        {[&] { return polars.ChangeCellByAngle(90, 0, 3); }, "No wind speed selected"},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(r.edit(), QString::fromLatin1(r.message));
    // No row: angles 0 to 25, or a row number the lookup left instead of an angle.
    EXPECT_FALSE(polars.ChangeCellByAngle(20, 18, 3).isEmpty());
    // 7 is the record number of the 60 degree row but no angle in the table. It must not be used
    // as a record number.
    EXPECT_FALSE(polars.ChangeCellByWindSpeed(7, 4, QStringLiteral("5")).isEmpty());
    EXPECT_EQ(polars.store().cellText(13, QStringLiteral("wind18kn")), QStringLiteral("7.2"));
    EXPECT_EQ(polars.store().cellText(4, QStringLiteral("wind4kn")), QStringLiteral("5.5"));
    // Record 1 still holds 3 + 0.04: an angle without a row does not fall back to the first
    // record.
    EXPECT_EQ(polars.store().cellText(1, QStringLiteral("wind4kn")), QStringLiteral("3.04"));
}

// ---------------------------------------------------------------------------------------------
// The user's own copy and the shipped database

TEST(PolarUserCopy, MadeOnceFromTheShippedFileAndNeverOverwritten)
{
    test::TempFolders folders;
    QTemporaryDir app;
    const QString shipped = QDir(app.path()).filePath(QStringLiteral("Polars.db"));
    // The bytes need not be a database, as the test compares contents and opens no store on them.
    ASSERT_TRUE(test::writeFile(shipped, QByteArray("shipped")));
    // A plain file copy takes over the source's permissions. With a read-only source the copy
    // would be read-only too and the user could not save edits, so isWritable() is checked below.
    QFile::setPermissions(shipped, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    QString error;
    const QString copy = PolarDatabasePath(app.path(), folders.appData(), &error);
    ASSERT_FALSE(copy.isEmpty()) << error.toStdString();
    EXPECT_EQ(QFileInfo(copy).absoluteFilePath(),
              QFileInfo(folders.appData() + QStringLiteral("/CorvaneVexa/Polars.db")).absoluteFilePath());
    EXPECT_EQ(test::readFile(copy), QByteArray("shipped"));
    EXPECT_TRUE(QFileInfo(copy).isWritable());

    // Stands in for the user's edits. The next call must return the same path and leave this
    // content in place, or edits would be lost at each start.
    ASSERT_TRUE(test::writeFile(copy, QByteArray("edited by the user")));
    EXPECT_EQ(PolarDatabasePath(app.path(), folders.appData(), &error), copy);
    EXPECT_EQ(test::readFile(copy), QByteArray("edited by the user"));
    // No file with the .part suffix may stay beside the finished copy.
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral(".part")));

    // The environment's folders give the same copy.
    EXPECT_EQ(QFileInfo(PolarDatabasePath(&error)).absoluteFilePath(), QFileInfo(copy).absoluteFilePath());
}

TEST(PolarUserCopy, NoShippedFileNoCopy)
{
    test::TempFolders folders;
    QTemporaryDir app;
    QString error;
    EXPECT_TRUE(PolarDatabasePath(app.path(), folders.appData(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // Nothing may be left at the target either: an existing copy is kept, so an empty file there
    // would later be taken for the user's database.
    EXPECT_FALSE(QFileInfo::exists(folders.appData() + QStringLiteral("/CorvaneVexa/Polars.db")));
}

TEST(ShippedPolars, ThreeSetUpsOf31RowsWithEveryCell)
{
    PolarStore store;
    QString error;
    // This opens the database in the built application's folder, not a fixture, so the test needs
    // that folder to hold Polars.db. It only reads.
    ASSERT_TRUE(store.open(test::builtAppFolder() + QStringLiteral("/Polars.db"), &error)) << error.toStdString();
    const QStringList setUps = store.setUpNames();
    EXPECT_EQ(setUps,
              QStringList({QStringLiteral("Full Sail"), QStringLiteral("Reefed"), QStringLiteral("Motor Sailing")}));
    for (const QString& setUp : setUps) {
        ASSERT_TRUE(store.selectTable(setUp, &error)) << error.toStdString();
        ASSERT_EQ(store.recordCount(), kPolarTableRows) << setUp.toStdString();
        for (int r = 1; r <= kPolarTableRows; ++r) {
            // Record 1 must be 30 degrees and record 31 must be 180, with no gap or swap between
            // them.
            EXPECT_EQ(store.cellNumber(r, QStringLiteral("windangle")), 25.0 + 5 * r) << setUp.toStdString();
            for (int kn = 0; kn <= 30; kn += 2) {
                const auto v = store.cellNumber(r, PolarWindField(kn));
                // ASSERT rather than EXPECT, because the checks after it dereference the optional,
                // which is undefined when it is empty. The 0 kn column is included: its cells need
                // a value too, and 0 is allowed.
                ASSERT_TRUE(v.has_value()) << setUp.toStdString() << " " << r << " " << kn;
                EXPECT_GE(*v, 0.0);
                EXPECT_LE(*v, 8.2) << "no faster than a little over hull speed";
            }
        }
    }
}

} // namespace
