// Port records at their byte offsets, the zone letter, whole-file reading and writing.
#include "tides/port_file.h"

#include "platform/record_file.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

namespace corvane {
namespace {

PortRecord samplePort()
{
    PortRecord p;
    p.PortNumberText = QStringLiteral("12");
    p.PortName = QStringLiteral("Sample Harbour");
    p.UserDepth = -1.5f;
    p.Lat = 50.5f;
    p.Lon = -1.25f;
    p.ZoneLetter = 'K';
    p.Z0 = 3.25f;
    p.M2g = 331.9f;
    p.M2Hm = 2.25f;
    p.S2g = 23.7f;
    p.S2Hm = 0.7f;
    p.K1g = 10.5f;
    p.K1Hm = 0.07f;
    p.O1g = 300.25f;
    p.O1Hm = 0.05f;
    p.f4 = 120.0f;
    p.F4 = 0.0125f;
    p.f6 = 45.0f;
    p.F6 = 0.002f;
    for (int m = 0; m < 12; ++m) {
        p.DeltaZ0[m] = 0.01f * float(m + 1);
        p.MonthlyM2Hm[m] = 2.0f + 0.01f * float(m);
    }
    return p;
}

// The record as it reads back: texts padded with blanks to their field lengths.
PortRecord asStored(PortRecord p)
{
    p.PortNumberText = p.PortNumberText.leftJustified(5, QLatin1Char(' '), true);
    p.PortName = p.PortName.leftJustified(31, QLatin1Char(' '), true);
    return p;
}

TEST(PortFile, FieldsLieAtTheirOffsets)
{
    const QByteArray b = packPortRecord(samplePort());
    ASSERT_EQ(b.size(), kPortRecordLength);
    RecordReader r(b);
    EXPECT_EQ(r.text(0, 5), QStringLiteral("12   "));
    EXPECT_EQ(r.text(5, 31), QStringLiteral("Sample Harbour").leftJustified(31, QLatin1Char(' ')));
    EXPECT_FLOAT_EQ(r.f32(36), -1.5f);
    EXPECT_FLOAT_EQ(r.f32(40), 50.5f);
    EXPECT_FLOAT_EQ(r.f32(44), -1.25f);
    EXPECT_EQ(b.at(48), 'K');
    EXPECT_FLOAT_EQ(r.f32(49), 3.25f);   // Z0
    EXPECT_FLOAT_EQ(r.f32(57), 2.25f);   // M2Hm
    EXPECT_FLOAT_EQ(r.f32(81), 0.05f);   // O1Hm
    EXPECT_FLOAT_EQ(r.f32(97), 0.002f);  // F6
    EXPECT_FLOAT_EQ(r.f32(101), 0.01f);  // DeltaZ0 January
    EXPECT_FLOAT_EQ(r.f32(145), 0.12f);  // DeltaZ0 December
    EXPECT_FLOAT_EQ(r.f32(149), 2.0f);   // MonthlyM2Hm January
    EXPECT_FLOAT_EQ(r.f32(193), 2.11f);  // MonthlyM2Hm December
    EXPECT_EQ(unpackPortRecord(b), asStored(samplePort()));
}

TEST(PortFile, LongNamesAreCutAndBothFormsShareTheConstants)
{
    PortRecord p = samplePort();
    p.PortName = QStringLiteral("A very long port name that does not fit");
    p.UserDepth = 0;
    const QByteArray b = packPortRecord(p);
    EXPECT_EQ(unpackPortRecord(b).PortName, p.PortName.left(31));

    // The reference form reads the four UserDepth bytes (0 here) as the end of its name.
    const RefPortRecord ref = unpackRefPortRecord(b);
    EXPECT_EQ(ref.PortName, p.PortName.left(31) + QString(4, QChar(u'\0')));
    EXPECT_EQ(static_cast<const HarmonicConstants&>(ref), static_cast<const HarmonicConstants&>(p));
    EXPECT_EQ(ref.Lat, p.Lat);
    EXPECT_EQ(ref.Lon, p.Lon);
    EXPECT_EQ(ref.ZoneLetter, p.ZoneLetter);

    RefPortRecord named = ref;
    named.PortName = QStringLiteral("Dover");
    EXPECT_EQ(unpackRefPortRecord(packRefPortRecord(named)).PortName,
              QStringLiteral("Dover").leftJustified(35, QLatin1Char(' ')));
}

TEST(PortFile, ZoneLetters)
{
    struct Case {
        double hours;
        char letter;
    };
    const Case cases[] = {{-11, 'W'}, {11, 'A'}, {0, 'L'}, {1, 'K'}, {-1, 'M'}, {-7, 'S'},
                          {3, 'I'},   {2.5, 'L'}, {5.5, 'L'}, {12, 'L'}, {-12, 'L'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(zoneLetterForHours(c.hours), c.letter);
        if (c.letter != 'L' || c.hours == 0) {
            EXPECT_EQ(zoneHoursFromLetter(c.letter), int(c.hours));
        }
    }
    EXPECT_EQ(zoneHoursShown('s'), -7);
    EXPECT_EQ(zoneHoursShown('w'), -11);
    EXPECT_EQ(zoneHoursShown(' '), 0);
    EXPECT_EQ(zoneHoursShown('J'), 2);
}

TEST(PortFile, WholeFilesAreWrittenAndReadBack)
{
    test::TempFolders folders;
    const QString path = QDir(folders.root()).filePath(QStringLiteral("area.hc"));
    std::vector<PortRecord> ports(3, samplePort());
    ports[1].PortName = QStringLiteral("Second");
    ports[2].Lat = 60.25f;
    ASSERT_TRUE(writePortFile(path, ports));
    EXPECT_EQ(QFileInfo(path).size(), 3 * kPortRecordLength);
    QString error;
    const std::vector<PortRecord> back = readPortFile(path, &error);
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back[i], asStored(ports[i])) << i;
    EXPECT_TRUE(error.isEmpty());

    // A record written past the end extends the file by one record.
    RecordFile file(path, kPortRecordLength);
    ASSERT_TRUE(file.put(4, packPortRecord(samplePort())));
    EXPECT_EQ(QFileInfo(path).size(), 4 * kPortRecordLength);

    EXPECT_TRUE(readPortFile(QDir(folders.root()).filePath(QStringLiteral("none.hc")), &error).empty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(PortFile, AreaFileNamesStayInsideTheTidesFolder)
{
    EXPECT_TRUE(areaPortsFilePath(QStringLiteral(" UK.hc  ")).endsWith(QStringLiteral("/TS/UK.hc")));
    EXPECT_TRUE(areaPortsFilePath(QStringLiteral("../Refports.hc")).isEmpty());
    EXPECT_TRUE(areaPortsFilePath(QStringLiteral("sub/UK.hc")).isEmpty());
    EXPECT_TRUE(areaPortsFilePath(QString()).isEmpty());
}

} // namespace
} // namespace corvane
