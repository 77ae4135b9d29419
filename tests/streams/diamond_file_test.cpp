#include "diamond_fixtures.h"
#include "platform/record_file.h"
#include "streams/diamond_file.h"
#include "support/test_support.h"
#include "tides/port_file.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::makeDiamond;

namespace {

QByteArray fileOf(const std::vector<DiamondRecord>& records)
{
    QByteArray all;
    for (const DiamondRecord& d : records)
        all.append(packDiamondRecord(d));
    return all;
}

} // namespace

TEST(DiamondRecord, FieldsAtTheirOffsetsAndRoundTrip)
{
    DiamondRecord d = makeDiamond(1234, 12, 3, 5.9f, 3.1f, 51.05f, 1.4f);
    d.Dir[0] = 0; // index 0 is written as stored
    const QByteArray b = packDiamondRecord(d);
    ASSERT_EQ(b.size(), 196);
    const RecordReader r(b);
    EXPECT_EQ(r.f32(0), 1234.0f);
    EXPECT_EQ(r.f32(8), 3.0f);
    EXPECT_EQ(r.f32(20), 51.05f);
    EXPECT_EQ(r.f32(28 + 4 * 13), 130.0f);        // Dir(13)
    EXPECT_EQ(r.f32(84 + 4 * 1), 1 / 5.0f);       // SpRate(1)
    EXPECT_EQ(r.f32(140 + 4 * 13), 13 / 10.0f);   // NpRate(13)
    const DiamondRecord back = unpackDiamondRecord(b, 7);
    EXPECT_TRUE(back.sameData(d));
    EXPECT_EQ(back.RecordNo, 7);
    EXPECT_EQ(packDiamondRecord(back), b);
    // A short record reads as zeros past its end.
    EXPECT_EQ(unpackDiamondRecord(b.left(30)).Dir[1], 0.0f);
}

TEST(DiamondFile, RecordCountsAndTheLatitudeBand)
{
    test::TempFolders tmp;
    struct Case {
        const char* what;
        int records;
        int extraBytes;
        int loaded;
    };
    // Records at 50N, so all load; a partial record of 98 bytes or more counts (half to even).
    const Case cases[] = {
        {"3 records + 97 bytes", 3, 97, 3},
        {"3 records + 98 bytes: 3.5 goes to 4", 3, 98, 3}, // 4th record: Lat bytes 20..23 present
        {"2 records + 98 bytes: 2.5 goes to 2", 2, 98, 2},
        {"empty file", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DiamondRecord> recs;
        for (int i = 0; i < c.records + 1; ++i)
            recs.push_back(makeDiamond(1, static_cast<float>(i + 1), 1, 6, 2, 50.0f, 1.0f));
        QByteArray bytes = fileOf(recs).left(c.records * 196 + c.extraBytes);
        const QString path = tmp.root() + QStringLiteral("/a.l25");
        ASSERT_TRUE(test::writeFile(path, bytes));
        const DiamondTableLoad load = loadDiamondTable(path);
        EXPECT_TRUE(load.ok);
        // The area loader takes whole records only and reports the incomplete one (and an empty
        // file); so do the editors' reader and the tail counter: an incomplete record is no
        // diamond anywhere, even one long enough to hold a latitude (offset 20), whose missing
        // bytes would otherwise be made up as zeros.
        EXPECT_EQ(static_cast<int>(load.diamonds.size()) - 1, c.loaded);
        EXPECT_EQ(load.problems.fileFault.isEmpty(), c.records > 0 && c.extraBytes == 0);
        EXPECT_EQ(static_cast<int>(readDiamondRecords(path).size()), c.loaded);
        EXPECT_EQ(diamondFileTailBytes(path), c.extraBytes);
    }
}

TEST(DiamondFile, LoaderKeepsRecordNumbersAndSkipsOutsideTheBand)
{
    test::TempFolders tmp;
    const QString path = tmp.root() + QStringLiteral("/a.l25");
    std::vector<DiamondRecord> recs{
        DiamondRecord{},                                   // 1: all zero (as "Save" writes it)
        makeDiamond(1, 1, 4, 6, 2, 25.0f, 1.0f),            // 2: exactly 25: skipped
        makeDiamond(1, 2, 1, 6, 2, 51.0f, 1.0f),            // 3
        makeDiamond(1, 3, 1, 6, 2, 80.0f, 1.0f),            // 4: exactly 80: skipped
        makeDiamond(1, 4, 7, 5, 5, 79.99f, 1.0f),           // 5: equal ranges, reported
        makeDiamond(1, 5, 4, 6, 2, 25.01f, 1.0f),           // 6
    };
    ASSERT_TRUE(test::writeFile(path, fileOf(recs)));
    const DiamondTableLoad load = loadDiamondTable(path);
    ASSERT_EQ(load.diamonds.size(), 4u);
    EXPECT_EQ(load.diamonds[1].RecordNo, 3);
    EXPECT_EQ(load.diamonds[2].RecordNo, 5);
    EXPECT_EQ(load.diamonds[3].RecordNo, 6);
    EXPECT_EQ(load.equalRangeLabels, std::vector<QString>{QStringLiteral("1, 4")});
    // Reference ports: every record takes part, in order of first appearance.
    std::vector<int16_t> ports{0, 99};
    ASSERT_TRUE(findRefPortNumbers(path, ports));
    EXPECT_EQ(ports, (std::vector<int16_t>{0, 0, 4, 1, 7}));
    // The second-file loader keeps every record.
    const DiamondTableLoad all = loadAllDiamondRecords(path);
    ASSERT_EQ(all.diamonds.size(), 7u);
    EXPECT_EQ(all.diamonds[4].Lat, 80.0f);
}

TEST(DiamondFile, ReferencePortsOfMissingAndEmptyFiles)
{
    test::TempFolders tmp;
    const QString missing = tmp.root() + QStringLiteral("/TS/none.l25");
    std::vector<int16_t> ports{0, 5, 6};
    EXPECT_FALSE(findRefPortNumbers(missing, ports));
    EXPECT_EQ(ports, (std::vector<int16_t>{0, 5, 6}));
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString empty = tmp.root() + QStringLiteral("/empty.l25");
    ASSERT_TRUE(test::writeFile(empty, QByteArray()));
    ASSERT_TRUE(findRefPortNumbers(empty, ports));
    EXPECT_EQ(ports, (std::vector<int16_t>{0, 0}));

    // Ports first met in records 1, 5 and 9 are listed in that order, whatever their numbers.
    std::vector<DiamondRecord> recs;
    for (int i = 1; i <= 10; ++i)
        recs.push_back(makeDiamond(1, static_cast<float>(i), i < 5 ? 9 : (i < 9 ? 2 : 5), 6, 2, 51, 1));
    const QString path = tmp.root() + QStringLiteral("/ports.l25");
    ASSERT_TRUE(test::writeFile(path, fileOf(recs)));
    ASSERT_TRUE(findRefPortNumbers(path, ports));
    EXPECT_EQ(ports, (std::vector<int16_t>{0, 9, 2, 5}));
    EXPECT_EQ(refPortIndex(ports, 2.0f), 2);
    EXPECT_EQ(refPortIndex(ports, 2.5f), 0);
    EXPECT_EQ(refPortIndex(ports, 3.0f), 0);
}

TEST(DiamondFile, MissingAreaFileIsReportedNotCreated)
{
    test::TempFolders tmp;
    const QString path = tmp.root() + QStringLiteral("/Area.l25");
    const DiamondTableLoad load = loadDiamondTable(path);
    EXPECT_TRUE(load.ok);
    EXPECT_TRUE(load.missing);
    EXPECT_EQ(load.diamonds.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(path));
}

// The record writers find the diamond a window read in the file as it stands: in its place,
// else the one record still identical to it, else its place while that still holds the same
// chart and diamond number; only the fields changed are written. A diamond no longer found is
// refused and the file left as it was.
TEST(DiamondFile, RecordWritersFindTheDiamondAsRead)
{
    test::TempFolders tmp;
    const QString path = tmp.root() + QStringLiteral("/w.l25");
    const DiamondRecord a = makeDiamond(1, 1, 1, 6, 2, 51, 1);
    const DiamondRecord b = makeDiamond(1, 2, 1, 6, 2, 51.1f, 1);
    const DiamondRecord c = makeDiamond(1, 3, 1, 6, 2, 51.2f, 1);
    EXPECT_EQ(appendDiamondRecord(path, DiamondRecord{}), 1); // a zero first record, as "Save" writes
    EXPECT_EQ(appendDiamondRecord(path, a), 2);
    EXPECT_EQ(appendDiamondRecord(path, b), 3);
    const DiamondTableLoad load = loadDiamondTable(path);
    ASSERT_EQ(load.diamonds[1].RecordNo, 2);
    ASSERT_EQ(load.diamonds[2].RecordNo, 3);
    const DiamondRecord aRead = load.diamonds[1], bRead = load.diamonds[2];

    // Another program puts c in front: b, read as record 3, is record 4 now and takes its change there.
    QByteArray bytes = test::readFile(path);
    ASSERT_TRUE(test::writeFile(path, packDiamondRecord(c) + bytes));
    DiamondRecord bEdited = bRead;
    bEdited.Dir[1] = 333;
    int32_t at = 0;
    ASSERT_EQ(changeDiamondRecord(path, bRead, bEdited, nullptr, &at), HeldFileWrite::Written);
    EXPECT_EQ(at, 4);
    std::vector<DiamondRecord> now = readDiamondRecords(path);
    ASSERT_EQ(now.size(), 4u);
    EXPECT_TRUE(now[0].sameData(c));
    EXPECT_TRUE(now[2].sameData(a));
    EXPECT_TRUE(now[3].sameData(bEdited));

    // Another program edits a's latitude in its place: the window's change of a's direction goes
    // over it, the latitude as the other program left it.
    bytes = test::readFile(path);
    DiamondRecord aOther = unpackDiamondRecord(bytes.mid(2 * kDiamondRecordLength, kDiamondRecordLength));
    aOther.Lat = 52.5f;
    bytes.replace(2 * kDiamondRecordLength, kDiamondRecordLength, packDiamondRecord(aOther));
    ASSERT_TRUE(test::writeFile(path, bytes.mid(kDiamondRecordLength))); // c taken out again: a is record 2
    DiamondRecord aEdited = aRead;
    aEdited.Dir[2] = 222;
    ASSERT_EQ(changeDiamondRecord(path, aRead, aEdited, nullptr, &at), HeldFileWrite::Written);
    EXPECT_EQ(at, 2);
    now = readDiamondRecords(path);
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[1].Lat, 52.5f);
    EXPECT_EQ(now[1].Dir[2], 222.0f);

    // b deleted as first read (its direction changed since): its place still holds diamond 1-2.
    ASSERT_EQ(deleteDiamondRecord(path, bRead), HeldFileWrite::Written);
    now = readDiamondRecords(path);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[1].Lat, 52.5f);

    // A diamond no longer in the file: refused, said, nothing written.
    const QByteArray before = test::readFile(path);
    QString error;
    EXPECT_EQ(changeDiamondRecord(path, bRead, c, &error), HeldFileWrite::Refused);
    EXPECT_TRUE(error.contains(QStringLiteral("diamond 1-2"))) << error.toStdString();
    EXPECT_EQ(deleteDiamondRecord(path, bRead), HeldFileWrite::Refused);
    EXPECT_EQ(test::readFile(path), before);
}

TEST(DiamondFile, AreaPathTrimsTheAreaName)
{
    EXPECT_EQ(diamondFilePath(QStringLiteral("/app"), QStringLiteral("  Sample Chart  ")),
              QStringLiteral("/app/TS/Sample Chart.l25"));
    for (const char* bad : {"../Sample Chart", "a/b", "..\\x"})
        EXPECT_TRUE(diamondFilePath(QStringLiteral("/app"), QString::fromLatin1(bad)).isEmpty()) << bad;
    // Loading an area whose name is not a file name creates nothing and says why.
    const DiamondTableLoad load = loadDiamondTable(QString());
    EXPECT_FALSE(load.ok);
    std::vector<int16_t> ports{0, 4};
    EXPECT_FALSE(findRefPortNumbers(QString(), ports));
    EXPECT_EQ(ports, (std::vector<int16_t>{0, 4}));
}

// The sample area as shipped: every diamond loads, lies in the sample chart's box, names a
// reference port of Refports.hc with that port's own spring and neap ranges (2 (M2 + S2) and
// 2 (M2 - S2) to a tenth of a metre), has a stream in every hour that runs north-east up the
// strait an hour after high water and south-west five hours before it, and turns smoothly from
// hour to hour (also from six hours after high water to six before the next).
TEST(SampleDiamonds, ShippedFileIsSound)
{
    const QString data = QStringLiteral(CORVANE_SOURCE_DIR) + QStringLiteral("/data");
    const DiamondTableLoad load = loadDiamondTable(diamondFilePath(data, QStringLiteral("Sample Chart")));
    ASSERT_TRUE(load.ok) << load.error.toStdString();
    EXPECT_TRUE(load.equalRangeLabels.empty());
    EXPECT_TRUE(load.problems.empty()) << load.problems.text().toStdString();
    ASSERT_GE(load.diamonds.size(), 21u);
    const std::vector<RefPortRecord> ports = readRefPortFile(data + QStringLiteral("/Refports.hc"));
    ASSERT_FALSE(ports.empty());
    EXPECT_EQ(ports[0].PortName.trimmed(), QStringLiteral("Dover"));
    for (size_t i = 1; i < load.diamonds.size(); ++i) {
        const DiamondRecord& d = load.diamonds[i];
        SCOPED_TRACE(diamondPositionLabel(d).toStdString());
        EXPECT_EQ(d.ChartNo, 9999.0f);
        EXPECT_EQ(d.DiamondNo, float(i));
        EXPECT_TRUE(d.Lat >= 50.55f && d.Lat <= 51.45f && d.Lon >= 0.6f && d.Lon <= 2.4f);
        ASSERT_TRUE(d.RefPortNo >= 1 && d.RefPortNo <= float(ports.size()));
        EXPECT_GT(d.Sprange, d.Nprange);
        const RefPortRecord& port = ports[static_cast<size_t>(d.RefPortNo) - 1];
        EXPECT_NEAR(d.Sprange, 2.0 * (port.M2Hm + port.S2Hm), 0.0501) << port.PortName.trimmed().toStdString();
        EXPECT_NEAR(d.Nprange, 2.0 * (port.M2Hm - port.S2Hm), 0.0501) << port.PortName.trimmed().toStdString();
        for (int s = 1; s <= 13; ++s) {
            EXPECT_FALSE(isEmptySlot(d, s)) << s;
            EXPECT_TRUE(d.Dir[s] >= 0 && d.Dir[s] < 360) << s;
            EXPECT_TRUE(d.SpRate[s] > 0 && d.SpRate[s] <= 4.5f && d.NpRate[s] <= d.SpRate[s]) << s;
        }
        const auto northEastGoing = [](float dir) { return dir >= 340.0f || dir <= 90.0f; };
        EXPECT_TRUE(northEastGoing(d.Dir[8])) << "HW +1: " << d.Dir[8];
        EXPECT_TRUE(d.Dir[2] >= 170.0f && d.Dir[2] <= 270.0f) << "HW -5: " << d.Dir[2];
        // Rate along the line of the stream at high water: positive with it, negative against it.
        const auto along = [&d](int s) {
            return std::cos((d.Dir[s] - d.Dir[7]) * 3.14159265358979 / 180.0) > 0 ? d.SpRate[s] : -d.SpRate[s];
        };
        for (int s = 1; s <= 13; ++s) {
            const int next = s == 13 ? 1 : s + 1;
            EXPECT_LE(std::fabs(along(next) - along(s)), 2.0f) << "slots " << s << " to " << next;
        }
    }
}
