/*
 * Checks fixed-length binary records, from single fields up to whole files. A RecordWriter puts
 * fields at byte offsets, RecordFile stores those bytes under a record number, and a RecordReader
 * takes them out at the same offsets. Text holding NULs can be read as stored or cut at the first
 * NUL for showing.
 */
#include "platform/record_file.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace corvane;

TEST(RecordFile, CountRoundsHalfToEven)
{
    // 196-byte records: 3 records + 97 bytes -> 3; + 98 -> 4 (3.5 rounds to 4); 2 + 98 -> 2 (2.5 rounds to 2).
    EXPECT_EQ(recordCountFor(3 * 196 + 97, 196), 3);
    EXPECT_EQ(recordCountFor(3 * 196 + 98, 196), 4);
    EXPECT_EQ(recordCountFor(2 * 196 + 98, 196), 2);
    EXPECT_EQ(recordCountFor(0, 196), 0);
    EXPECT_EQ(recordCountFor(99, 196), 1);
}

TEST(RecordFile, PutGetAndZerosPastTheEnd)
{
    test::TempFolders tmp;
    RecordFile f(tmp.root() + QStringLiteral("/x.dat"), 8);
    EXPECT_FALSE(f.exists());
    RecordWriter w(8);
    // The fields fill the 8 bytes without a gap: the integer takes 0-1, the float 2-5 and the text
    // 6-7, so "ABC" is cut to "AB".
    w.i16(0, -2);
    w.f32(2, 1.5f);
    w.text(6, 2, QStringLiteral("ABC"));
    ASSERT_TRUE(f.put(3, w.bytes()));
    // Record numbers start at 1: writing only record 3 to a new file makes three records, and the
    // skipped ones read as zeros.
    EXPECT_EQ(f.recordCount(), 3);
    RecordReader r(f.get(3));
    EXPECT_EQ(r.i16(0), -2);
    EXPECT_FLOAT_EQ(r.f32(2), 1.5f);
    EXPECT_EQ(r.text(6, 2), QStringLiteral("AB"));
    EXPECT_EQ(f.get(1), QByteArray(8, '\0'));
    EXPECT_EQ(f.get(99), QByteArray(8, '\0'));
}

TEST(RecordFile, PackedUnalignedLittleEndian)
{
    RecordWriter w(7);
    w.u8(0, 0x41);
    w.i16(1, 0x1234);
    w.f32(3, 1.0f);
    // 0x1234 is stored as 34 12, and 1.0f, which is 0x3F800000, as 00 00 80 3f.
    EXPECT_EQ(w.bytes().toHex(), QByteArray("413412" "0000803f"));
    // Short text is padded with a blank, not a NUL.
    w.text(0, 3, QStringLiteral("ab"));
    EXPECT_EQ(w.bytes().left(3), QByteArray("ab "));
}

TEST(RecordFile, WriteAllReplacesWholeFile)
{
    test::TempFolders tmp;
    const QString path = tmp.root() + QStringLiteral("/y.dat");
    RecordFile f(path, 4);
    ASSERT_TRUE(f.writeAll({QByteArray("abcd"), QByteArray("ef")}));
    // The short record "ef" is filled with NULs to 4 bytes. Without the explicit length 8 the
    // expected value would end at the first NUL.
    EXPECT_EQ(test::readFile(path), QByteArray("abcdef\0\0", 8));
    bool ok = false;
    auto recs = f.readAll(&ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(recs.size(), 2u);
    // A failed replacement (folder gone) keeps nothing half-written and reports it.
    RecordFile bad(tmp.root() + QStringLiteral("/no/such/z.dat"), 4);
    EXPECT_FALSE(bad.writeAll({QByteArray("abcd")}));
    EXPECT_FALSE(bad.errorString().isEmpty());
}

TEST(RecordFile, TrimAtNul)
{
    EXPECT_EQ(TrimAtNul(QString::fromLatin1("Dover\0\0\0\0\0", 10)), QStringLiteral("Dover"));
    EXPECT_EQ(TrimAtNul(QStringLiteral("     ")), QStringLiteral("     "));
}

// A fixed-length text field as it is shown: the stored characters up to the first NUL, in both
// encodings; the stored text itself is kept whole for writing back.
TEST(RecordFile, ATextFieldIsShownUpToItsFirstNul)
{
    struct Row {
        const char* name;
        QByteArray field;  // 10 bytes at offset 3 of a 16-byte record
        QString shown;
    };
    const Row rows[] = {
        {"NUL in the middle", QByteArray("Test\0Ten\0\0", 10), QStringLiteral("Test")},
        {"NUL padding", QByteArray("Test Ten\0\0", 10), QStringLiteral("Test Ten")},
        {"no NUL", QByteArray("Test Ten  ", 10), QStringLiteral("Test Ten  ")},
        {"all NULs", QByteArray(10, '\0'), QString()},
        {"NUL first", QByteArray("\0Test Ten ", 10), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.field.size(), 10);
        // The letters on both sides show up in the result if a read strays outside the field; in
        // the "no NUL" row only the length 10 stops it.
        const QByteArray record = QByteArray("abc") + row.field + QByteArray("xyz");
        const RecordReader r(record);
        EXPECT_EQ(r.shownText(3, 10), row.shown);
        EXPECT_EQ(r.shownTextUtf8(3, 10), row.shown);
        EXPECT_EQ(r.text(3, 10), QString::fromLatin1(row.field));   // as stored
    }
}
