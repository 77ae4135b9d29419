// Port records at their byte offsets, the zone letter, whole-file reading and writing.
#include "tides/port_file.h"

#include "platform/record_file.h"
#include "support/test_support.h"

#include <QDir>
#include <limits>
#include <gtest/gtest.h>

namespace corvane {
namespace {

// Packs port records into bytes and back, then writes and loads whole files of them, checking
// offsets, padding, zone letters, refusal of damaged ports and reloading after a change. Most
// tests start from this one sound port, alter a field or two and compare the result with asStored,
// because texts come back padded. The full record and the reference record lie over the same bytes
// and share their harmonic constants, differing in where the name ends. Files are written to
// temporary folders, and ports in them are numbered from 1.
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
    // Each month has its own value, so months stored in the wrong order would fail the comparison.
    for (int m = 0; m < 12; ++m) {
        p.DeltaZ0[m] = 0.01f * float(m + 1);
        p.MonthlyM2Hm[m] = 2.0f + 0.01f * float(m);
    }
    return p;
}

// The record as it reads back: texts padded with blanks to their field lengths.
PortRecord asStored(PortRecord p)
{
    // The last argument also cuts texts longer than the field, so an overlong name compares equal
    // to what was stored.
    p.PortNumberText = p.PortNumberText.leftJustified(5, QLatin1Char(' '), true);
    p.PortName = p.PortName.leftJustified(31, QLatin1Char(' '), true);
    return p;
}

TEST(PortFile, FieldsLieAtTheirOffsets)
{
    const QByteArray b = packPortRecord(samplePort());
    ASSERT_EQ(b.size(), kPortRecordLength);
    // Reads at fixed byte positions instead of through unpackPortRecord: a wrong offset shared by
    // packing and unpacking would still survive a round trip.
    RecordReader r(b);
    EXPECT_EQ(r.text(0, 5), QStringLiteral("12   "));
    EXPECT_EQ(r.text(5, 31), QStringLiteral("Sample Harbour").leftJustified(31, QLatin1Char(' ')));
    EXPECT_FLOAT_EQ(r.f32(36), -1.5f);
    EXPECT_FLOAT_EQ(r.f32(40), 50.5f);
    EXPECT_FLOAT_EQ(r.f32(44), -1.25f);
    EXPECT_EQ(b.at(48), 'K');
    // The single zone byte at 48 puts the floats after it on odd offsets. The monthly blocks begin
    // at 101 and 149, and December lies 11 * 4 = 44 bytes further on, at 145 and 193.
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
    // The name has 39 characters; the 31 kept end with "does", so no padding blank comes into it.
    EXPECT_EQ(unpackPortRecord(b).PortName, p.PortName.left(31));

    // The reference form reads the four UserDepth bytes (0 here) where its name ends: the name
    // ends at the first of them.
    const RefPortRecord ref = unpackRefPortRecord(b);
    EXPECT_EQ(ref.PortName, p.PortName.left(31));
    // The casts compare only the shared base part, since the two record types differ in their
    // other fields.
    EXPECT_EQ(static_cast<const HarmonicConstants&>(ref), static_cast<const HarmonicConstants&>(p));
    EXPECT_EQ(ref.Lat, p.Lat);
    EXPECT_EQ(ref.Lon, p.Lon);
    EXPECT_EQ(ref.ZoneLetter, p.ZoneLetter);

    RefPortRecord named = ref;
    named.PortName = QStringLiteral("Dover");
    EXPECT_EQ(unpackRefPortRecord(packRefPortRecord(named)).PortName, QStringLiteral("Dover"));
    // The reference name field is 35 bytes long, 31 of name and the 4 that hold UserDepth in the
    // other form, so writing a reference record puts blanks over that depth.
    EXPECT_EQ(packRefPortRecord(named).mid(5, 35), QByteArray("Dover").leftJustified(35, ' '));
}

TEST(PortFile, ZoneLetters)
{
    struct Case {
        double hours;
        char letter;
    };
    // The letter steps back from 'L' by the hours: 3 gives 'I', -7 gives 'S'. Fractions and hours
    // beyond 11 either way fall back to 'L'.
    const Case cases[] = {{-11, 'W'}, {11, 'A'}, {0, 'L'}, {1, 'K'}, {-1, 'M'}, {-7, 'S'},
                          {3, 'I'},   {2.5, 'L'}, {5.5, 'L'}, {12, 'L'}, {-12, 'L'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(zoneLetterForHours(c.hours), c.letter);
        // 'L' is also the fallback, so it reads back as the given hours only when these were 0.
        if (c.letter != 'L' || c.hours == 0) {
            EXPECT_EQ(zoneHoursFromLetter(c.letter), int(c.hours));
        }
    }
    // zoneHoursShown also takes lower case letters, and a blank counts as 0.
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
    // The file is nothing but records, with no header or trailer, so its size gives the number of
    // ports.
    EXPECT_EQ(QFileInfo(path).size(), 3 * kPortRecordLength);
    QString error;
    const std::vector<PortRecord> back = readPortFile(path, &error);
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back[i], asStored(ports[i])) << i;
    EXPECT_TRUE(error.isEmpty());

    // A record written past the end extends the file by one record.
    RecordFile file(path, kPortRecordLength);
    // Records count from 1, so number 4 is the first one past the three written.
    ASSERT_TRUE(file.put(4, packPortRecord(samplePort())));
    EXPECT_EQ(QFileInfo(path).size(), 4 * kPortRecordLength);

    EXPECT_TRUE(readPortFile(QDir(folders.root()).filePath(QStringLiteral("none.hc")), &error).empty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(PortFile, AreaFileNamesStayInsideTheTidesFolder)
{
    // Blanks around the name are dropped before the path is built; a name with a folder part, or
    // an empty one, gives an empty path.
    EXPECT_TRUE(areaPortsFilePath(QStringLiteral(" UK.hc  ")).endsWith(QStringLiteral("/TS/UK.hc")));
    EXPECT_TRUE(areaPortsFilePath(QStringLiteral("../Refports.hc")).isEmpty());
    EXPECT_TRUE(areaPortsFilePath(QStringLiteral("sub/UK.hc")).isEmpty());
    EXPECT_TRUE(areaPortsFilePath(QString()).isEmpty());
}

// A port is predicted only from a sound record: each damaged file, the smallest that shows
// the fault (one damaged port before a sound one), gives the reason naming port, file and field.
TEST(PortFile, DamagedPortsAreNotPredicted)
{
    test::TempFolders folders;
    ASSERT_TRUE(QDir().mkpath(tidesFolder()));
    // Gives a copy of the sound port with only the passed change made, so the expected reason can
    // come from nothing else.
    auto damaged = [](auto change) {
        PortRecord p = samplePort();
        change(p);
        return p;
    };
    struct Case {
        const char* file;
        PortRecord first;
        const char* reason; // after "Port 1 (Sample Harbour) of PATH is not predicted: "
    };
    // Months are named from 1, so DeltaZ0[6] is month 7. NaN and infinity have their own wording,
    // as no range can be quoted for them, and two faults are both told, joined by a semicolon.
    const Case cases[] = {
        {"nan_phase.hc", damaged([](PortRecord& p) { p.M2g = std::numeric_limits<float>::quiet_NaN(); }), "M2 phase is not a number"},
        {"huge_amplitude.hc", damaged([](PortRecord& p) { p.S2Hm = 1e30f; }), "S2 amplitude 1e+30 is outside 0..20 m"},
        {"minus_amplitude.hc", damaged([](PortRecord& p) { p.K1Hm = -0.25f; }), "K1 amplitude -0.25 is outside 0..20 m"},
        {"infinite_level.hc", damaged([](PortRecord& p) { p.DeltaZ0[6] = std::numeric_limits<float>::infinity(); }),
         "mean level correction of month 7 is infinite"},
        {"two_faults.hc", damaged([](PortRecord& p) { p.Z0 = 45.5f; p.F4 = std::numeric_limits<float>::quiet_NaN(); }),
         "Z0 45.5 is outside -30..30 m; F4 is not a number"},
    };
    for (const Case& c : cases) {
        const QString path = tidesFolder() + QLatin1Char('/') + QLatin1String(c.file);
        ASSERT_TRUE(writePortFile(path, {c.first, samplePort()}));
        PortRecord got;
        QString error;
        EXPECT_FALSE(readPortForPrediction(QLatin1String(c.file), 1, got, error)) << c.file;
        // Both texts go into one arg call, which fills the markers in a single pass, so a percent
        // sign in the path is not taken for a marker.
        EXPECT_EQ(error, QStringLiteral("Port 1 (Sample Harbour) of %1 is not predicted: %2").arg(path, QLatin1String(c.reason)))
            << c.file;
        // the sound port beside it is predicted
        EXPECT_TRUE(readPortForPrediction(QLatin1String(c.file), 2, got, error)) << c.file << ": " << error.toStdString();
        EXPECT_EQ(got, asStored(samplePort())) << c.file;
    }
    PortRecord got;
    QString error;
    // The file holds two ports, so number 3 is refused as absent, not as damaged.
    EXPECT_FALSE(readPortForPrediction(QStringLiteral("nan_phase.hc"), 3, got, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Port 3 is not in "))) << error.toStdString();
    EXPECT_FALSE(readPortForPrediction(QStringLiteral("none.hc"), 1, got, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("File not found: "))) << error.toStdString();
    EXPECT_FALSE(readPortForPrediction(QStringLiteral("../x.hc"), 1, got, error));
    EXPECT_EQ(error, QStringLiteral("Bad ports file name: ../x.hc"));
}

// The reference ports file is read at every change of day and its checked records kept for the
// bytes last read: a change of one field (same size), a damage, a repair or the same bytes under
// another name must each be seen at the next load.
TEST(PortFile, ReferencePortsLoadFollowsTheFileBytes)
{
    test::TempFolders folders;
    const QString path = QDir(folders.root()).filePath(QStringLiteral("Refports.hc"));
    const QString copy = QDir(folders.root()).filePath(QStringLiteral("Copy.hc"));
    auto refPort = [](float s2Amplitude, float m2Phase) {
        RefPortRecord r;
        // Copies only the constants out of the full record; the name, position and zone belong to
        // RefPortRecord itself and are set below.
        static_cast<HarmonicConstants&>(r) = samplePort();
        r.PortNumberText = QStringLiteral("7");
        r.PortName = QStringLiteral("Sample Harbour");
        r.Lat = 50.5f;
        r.Lon = -1.25f;
        r.ZoneLetter = 'L';
        r.S2Hm = s2Amplitude;
        r.M2g = m2Phase;
        return r;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Step {
        const char* what;
        const QString* file;
        float s2, m2g;   // of the second record
        bool secondBad;
    };
    // The order matters: each step is loaded with the records of the one before still kept. The
    // 0.73 step alters a single float and leaves the file size alone, so size cannot reveal the
    // change.
    const Step steps[] = {
        {"sound", &path, 0.7f, 331.9f, false},
        {"same bytes again", &path, 0.7f, 331.9f, false},
        {"one amplitude changed", &path, 0.73f, 331.9f, false},
        {"a phase damaged", &path, 0.73f, nan, true},
        {"the same damage under another name", &copy, 0.73f, nan, true},
        {"repaired", &path, 0.73f, 287.25f, false},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        ASSERT_TRUE(writeRefPortFile(*st.file, {refPort(0.7f, 331.9f), refPort(st.s2, st.m2g)}));
        const PortFileLoad<RefPortRecord> load = loadRefPortFile(*st.file);
        ASSERT_TRUE(load.opened);
        ASSERT_EQ(load.records.size(), 2u);
        // Under the second name the bytes are the same as in the step before, yet the problems
        // must name the file asked for.
        EXPECT_EQ(load.problems.file, *st.file);
        EXPECT_FALSE(load.problems.recordIsBad(1));
        // recordIsBad counts from 1 and the vector from 0, so record 2 is records[1]. A bad record
        // stays in the list, which keeps the numbering of those after it.
        EXPECT_EQ(load.problems.recordIsBad(2), st.secondBad);
        EXPECT_EQ(load.records[1].S2Hm, st.s2);
        // NaN never equals itself, so the phase can be compared only when the record is sound.
        if (!st.secondBad) {
            EXPECT_EQ(load.records[1].M2g, st.m2g);
        }
        EXPECT_EQ(load.problems.text().contains(QStringLiteral("M2 phase is not a number")), st.secondBad)
            << load.problems.text().toStdString();
    }
    // With the file gone, the kept records must not be served in its place.
    ASSERT_TRUE(QFile::remove(path));
    const PortFileLoad<RefPortRecord> gone = loadRefPortFile(path);
    EXPECT_FALSE(gone.opened);
    EXPECT_TRUE(gone.records.empty());
}

} // namespace
} // namespace corvane
