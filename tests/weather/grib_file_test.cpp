// The file walk over GRIB files written by ecCodes, checked against the values ecCodes itself
// decodes from them (tests/data/weather/*.expected), and over damaged copies of them.
#include "grib_bytes.h"
#include "support/test_support.h"
#include "weather_files.h"
#include "weather/grib_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <map>

using namespace corvane;

namespace {

// One MSG block of a .expected file: the key=value pairs of its header line, and its points in the
// order the file lists them, which is the order GribDataOrderPoint is checked against.
struct ExpectedMessage {
    std::map<QString, QString> keys;
    struct Point { double lat, lon, value; bool missing; };
    std::vector<Point> points;
    // at() throws for a key the file does not have, so a misspelt or dropped key fails the test
    // instead of being compared as 0.
    double number(const char* key) const { return keys.at(QLatin1String(key)).toDouble(); }
};

// A MSG line opens a new message and the lines of three fields after it add its points. Other
// lines, and points before the first MSG, are passed over silently, so the caller has to compare
// the sizes before it trusts an index.
std::vector<ExpectedMessage> readExpected(const QString& path)
{
    QFile file(path);
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns one.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    std::vector<ExpectedMessage> out;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.first() == QLatin1String("MSG")) {
            out.emplace_back();
            // Only the first = divides key from value, so a value that holds one itself stays
            // whole.
            for (const QString& kv : parts.mid(1))
                out.back().keys[kv.section(QLatin1Char('='), 0, 0)] = kv.section(QLatin1Char('='), 1);
        } else if (!out.empty() && parts.size() == 3) {
            // The flag alone says that a point is missing. Its value is set to 0 so that no NaN
            // gets into a comparison.
            const bool missing = parts[2] == QLatin1String("nan");
            out.back().points.push_back({parts[0].toDouble(), parts[1].toDouble(), missing ? 0 : parts[2].toDouble(), missing});
        }
    }
    return out;
}

// Difference of two longitudes folded into -180 to 180, so that 359 and -1 count as the same
// meridian. For 359.5 and 0.25 fmod leaves 359.25, and taking off 360 gives -0.75. fmod keeps the
// sign of its argument, hence the second fold for negative results.
double lonDifference(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// Leaves out the last argument of ReadGribBytes, so these tests run with its default bound on grid
// points; GridsOfOneFileAreBounded passes its own.
GribReadResult readBytes(const QByteArray& bytes)
{
    return ReadGribBytes(GribOctets(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
}

// Position counts the messages of the file from 1, including those left out, so a gap shows which
// one was dropped: {1, 3} means that the second is gone.
std::vector<int> positions(const GribReadResult& r)
{
    std::vector<int> p;
    for (const GribMessageIndex& m : r.GribMessages)
        p.push_back(m.Position);
    return p;
}

} // namespace

class GribAgainstEcCodes : public ::testing::TestWithParam<const char*> {};

// Each message is compared in two passes: first the header fields, then every point in data order.
// The parameter is the common base name of the .grb and the .expected file.
TEST_P(GribAgainstEcCodes, SameMessagesPointsAndValues)
{
    const std::string name = GetParam();
    const GribReadResult r = ReadGribFile(test::weatherFixture((name + ".grb").c_str()));
    const std::vector<ExpectedMessage> expected = readExpected(test::weatherFixture((name + ".expected").c_str()));
    EXPECT_TRUE(r.notices.isEmpty()) << r.notices.join(QLatin1Char('\n')).toStdString();
    // The loop indexes both lists with the same n, so a difference in count has to end the test
    // here.
    ASSERT_EQ(r.GribMessages.size(), expected.size());
    for (size_t n = 0; n < expected.size(); ++n) {
        const GribMessageIndex& m = r.GribMessages[n];
        const ExpectedMessage& e = expected[n];
        SCOPED_TRACE(name + " message " + std::to_string(n + 1));
        EXPECT_EQ(m.Position, int(e.number("n")));
        EXPECT_EQ(m.Parameter, int(e.number("param")));
        EXPECT_EQ(m.LevelType, int(e.number("ltype")));
        EXPECT_EQ(m.Level, int(e.number("level")));
        // RefMinutes counts from midnight: 1110 is written as 1830.
        EXPECT_EQ(QString::asprintf("%04d%02d%02d%02d%02d", m.RefYear, m.RefMonth, m.RefDay, int(m.RefMinutes) / 60,
                                    int(m.RefMinutes) % 60),
                  e.keys.at(QStringLiteral("ref")));
        EXPECT_NEAR(m.ForecastMinutes / 60.0, e.number("step"), 1e-9);
        // The small addition keeps an hour such as 17.9999999 from being cut to 17, which would
        // leave 60 minutes and the text 1760. With it the hour is 18 and the minutes round to 0.
        // An exact 19.5 still gives 19 and 30.
        const int hour = int(std::floor(m.ValidHour + 1e-6));
        const int minute = int(std::lround((m.ValidHour - hour) * 60));
        EXPECT_EQ(QString::asprintf("%04d%02d%02d%02d%02d", m.Year, m.Month, m.Day, hour, minute),
                  e.keys.at(QStringLiteral("valid")));
        EXPECT_EQ(m.Ni, int(e.number("ni")));
        EXPECT_EQ(m.Nj, int(e.number("nj")));
        EXPECT_NEAR(m.FirstLat, e.number("la1"), 5e-4);
        EXPECT_NEAR(m.LastLat, e.number("la2"), 5e-4);
        // Longitudes go through lonDifference because the two sides may write the same meridian
        // 360 degrees apart.
        EXPECT_NEAR(lonDifference(m.FirstLon, e.number("lo1")), 0, 5e-4);
        EXPECT_NEAR(lonDifference(m.LastLon, e.number("lo2")), 0, 5e-4);
        EXPECT_NEAR(m.LonStep, e.number("di"), 5e-4);
        EXPECT_NEAR(m.LatStep, e.number("dj"), 5e-4);
        EXPECT_EQ(int(m.ScanMode), int(e.number("scan")));
        EXPECT_EQ(int64_t(m.Values.size()), int64_t(e.number("npts")));
        EXPECT_EQ(m.MissingCount, int64_t(e.number("nmiss")));
        EXPECT_EQ(m.BitsPerValue, int(e.number("bits")));
        EXPECT_EQ(m.BinaryScale, int(e.number("E")));
        EXPECT_EQ(m.DecimalScale, int(e.number("D")));
        // The tolerance grows with the size of the reference value, but never falls below 1e-8, so
        // a reference of 0 can still be compared.
        EXPECT_NEAR(m.Reference, e.number("R"), 1e-8 * std::max(1.0, std::fabs(m.Reference)));

        ASSERT_EQ(e.points.size(), m.Values.size());
        // k runs through the values as they are stored. GribDataOrderPoint turns it into a column
        // and row, GribPointPosition turns those into a place, and present() and value() read the
        // same column and row. An error in the handling of the scan mode therefore shows as a
        // wrong place or a wrong value.
        for (size_t k = 0; k < e.points.size(); ++k) {
            int i = 0, j = 0;
            GribDataOrderPoint(m, int64_t(k), i, j);
            double lat = 0, lon = 0;
            GribPointPosition(m, i, j, lat, lon);
            const auto& p = e.points[k];
            // ASSERT stops at the first wrong point; one wrong step would otherwise report nearly
            // the whole grid.
            ASSERT_NEAR(lat, p.lat, 1e-5) << "point " << k;
            ASSERT_NEAR(lonDifference(lon, p.lon), 0, 1e-5) << "point " << k;
            ASSERT_EQ(!m.present(i, j), p.missing) << "point " << k;
            // A missing point has only the placeholder 0 on the expected side, so there is no
            // value to compare.
            if (!p.missing) {
                ASSERT_NEAR(m.value(i, j), p.value, 1e-12 * std::max(1.0, std::fabs(p.value))) << "point " << k;
            }
        }
    }
}

// Each name needs both its .grb and its .expected file among the weather fixtures.
INSTANTIATE_TEST_SUITE_P(Files, GribAgainstEcCodes,
                         ::testing::Values("sample", "bitmap", "greenwich", "global", "scanning", "timeunits"));

// The two copies must be equal octet for octet. Whoever replaces the shipped sample has to replace
// the fixture too, together with its expected values.
TEST(GribFileWalk, SampleShippedWithTheProgramIsTheTestedOne)
{
    EXPECT_EQ(test::readFile(QStringLiteral(CORVANE_SOURCE_DIR "/data/Grib/Sample.grb")),
              test::readFile(test::weatherFixture("sample.grb")));
}

TEST(GribFileWalk, ListLinesGiveValidHourAndParameter)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end
    // for the tests that run after this one.
    const QLocale before;
    // The C locale fixes the decimal point of the lines expected below, whatever the machine is
    // set to.
    QLocale::setDefault(QLocale::c());
    const GribReadResult r = ReadGribFile(test::weatherFixture("timeunits.grb"));
    ASSERT_GE(r.lines.size(), 2);
    EXPECT_EQ(r.lines[0], QStringLiteral("0\t19.5\t33"));
    // 18:00 and a six-hour forecast: the next day, hour 0.
    EXPECT_EQ(r.lines[1], QStringLiteral("1\t0\t33"));
    // The forecast passes the end of a year, so day, month and year all have to move on: from 31
    // December 2026 to 1 January 2027.
    EXPECT_EQ(r.GribMessages[1].Day, 1);
    EXPECT_EQ(r.GribMessages[1].Month, 1);
    EXPECT_EQ(r.GribMessages[1].Year, 2027);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The line is made anew because those in r were written while the C locale was the default.
    EXPECT_EQ(GribListLine(0, r.GribMessages[0]), QStringLiteral("0\t19,5\t33"));
    QLocale::setDefault(before);
}

TEST(GribFileWalk, EmptyAndMissingFiles)
{
    // No octets at all is not an error: the walk counts as having reached the end and has nothing
    // to report. A file that cannot be opened does give a notice.
    const GribReadResult empty = readBytes(QByteArray());
    EXPECT_TRUE(empty.GribMessages.empty());
    EXPECT_TRUE(empty.notices.isEmpty());
    EXPECT_TRUE(empty.readToEnd);

    const GribReadResult missing = ReadGribFile(test::weatherFixture("no such file.grb"));
    EXPECT_FALSE(missing.opened);
    ASSERT_EQ(missing.notices.size(), 1);
    EXPECT_TRUE(missing.notices[0].contains(QLatin1String("could not be read")));
}

TEST(GribFileWalk, DamagedFilesKeepTheGoodMessages)
{
    // Three messages of different lengths: u and v with bit maps, and a constant field.
    const QByteArray good = test::readFile(test::weatherFixture("bitmap.grb"));
    std::vector<int> start;
    // Octets 4 to 6 of a message, counted from 0, hold its length with the highest octet first.
    // The casts matter where char is signed: an octet of 128 or more would become negative and
    // spoil the sum. Adding the length leads to the next message only because this fixture has no
    // filler.
    for (int o = 0; o < good.size();) {
        start.push_back(o);
        o += (uint8_t(good[o + 4]) << 16) | (uint8_t(good[o + 5]) << 8) | uint8_t(good[o + 6]);
    }
    ASSERT_EQ(start.size(), 3u);
    ASSERT_NE(start[1] - start[0], good.size() - start[2]); // the walk follows each message's own length
    const int m2 = start[1];
    // Writes the low 24 bits of the value, highest octet first: 60000 becomes 00 EA 60.
    auto setLength = [](QByteArray& b, int at, int value) {
        b[at] = char(value >> 16);
        b[at + 1] = char(value >> 8);
        b[at + 2] = char(value);
    };
    // Reads from the undamaged file, so the offsets stay right while a case spoils its copy.
    auto lengthAt = [&](int at) { return (uint8_t(good[at]) << 16) | (uint8_t(good[at + 1]) << 8) | uint8_t(good[at + 2]); };
    // The indicator takes 8 octets, and each section begins where the one before it ends. The data
    // section therefore starts at bms2 + lengthAt(bms2), as the cases below use it.
    const int pds2 = m2 + 8, gds2 = pds2 + lengthAt(pds2), bms2 = gds2 + lengthAt(gds2);

    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
        std::vector<int> kept;
        const char* notice;
        bool readToEnd;
    };
    // The first two cases cut the file: 40 octets into the last message its indicator is whole,
    // after 5 it is not. The others spoil only message 2, and message 3 must still be found.
    // Jumping ahead by a length that is 100 too large would miss its start.
    const Case cases[] = {
        {"cut inside the last message", [&](QByteArray& b) { b.truncate(start[2] + 40); }, {1, 2},
         "the message is cut short: it needs", false},
        {"cut inside the last indicator", [&](QByteArray& b) { b.truncate(start[2] + 5); }, {1, 2},
         "the file ends inside the message", false},
        {"message length too long", [&](QByteArray& b) { setLength(b, m2 + 4, lengthAt(m2 + 4) + 100); }, {1, 3},
         "bad message length", true},
        {"message length too short", [&](QByteArray& b) { setLength(b, m2 + 4, lengthAt(m2 + 4) - 10); }, {1, 3},
         "bad message length", true},
        {"zero product section length", [&](QByteArray& b) { setLength(b, pds2, 0); }, {1, 3},
         "Bad File - Product Definition Length = 0", true},
        {"product section past the message", [&](QByteArray& b) { setLength(b, pds2, 60000); }, {1, 3},
         "Bad File - Product Definition Length = 60000", true},
        {"zero grid section length", [&](QByteArray& b) { setLength(b, gds2, 0); }, {1, 3},
         "Bad data - Grid Description Section Length = 0", true},
        {"zero bit map length", [&](QByteArray& b) { setLength(b, bms2, 0); }, {1, 3},
         "Bad data - Bitmap Description Length = 0", true},
        {"zero data section length", [&](QByteArray& b) { setLength(b, bms2 + lengthAt(bms2), 0); }, {1, 3},
         "Bad File - Binary Data Section = 0", true},
        {"data section past the message", [&](QByteArray& b) { setLength(b, bms2 + lengthAt(bms2), 5000); }, {1, 3},
         "Bad File - Binary Data Section = 5000", true},
        {"an edition 2 message", [&](QByteArray& b) { b[m2 + 7] = 2; }, {1, 3}, "Grib file wrong edition number", true},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the damage does not add up.
        QByteArray bytes = good;
        c.damage(bytes);
        const GribReadResult r = readBytes(bytes);
        EXPECT_EQ(positions(r), c.kept) << c.what;
        EXPECT_EQ(r.readToEnd, c.readToEnd) << c.what;
        EXPECT_TRUE(r.notices.join(QLatin1Char('\n')).contains(QLatin1String(c.notice)))
            << c.what << ": " << r.notices.join(QLatin1Char('\n')).toStdString();
        // The messages kept are decoded whole, as in the good file.
        const GribReadResult whole = readBytes(good);
        // Position leads to the same message in the whole file even when one before it was
        // dropped: message 3 is the second one kept, but has index 2 there.
        for (const GribMessageIndex& m : r.GribMessages)
            EXPECT_EQ(m.Values, whole.GribMessages[size_t(m.Position - 1)].Values) << c.what;
    }
}

// Padding and mail text around and between the messages: every message is decoded as in the
// clean file, nothing is a notice (the benchmark prints notices as errors), and the import gets
// one quiet note.
TEST(GribFileWalk, FillerIsSteppedOverWithOneNote)
{
    const QByteArray good = test::readFile(test::weatherFixture("bitmap.grb"));
    // The length of the first message, which is also the offset where the second one starts.
    const int second = (uint8_t(good[4]) << 16) | (uint8_t(good[5]) << 8) | uint8_t(good[6]);
    const QByteArray header = "Subject: forecast\r\n\r\n";
    const QByteArray footer = "\r\n-- \r\nSent by the forecast service\r\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        // The whole note, word for word. One stretch of filler is named by its first octet,
        // counted from 1; several are summed, so the header of 21 octets and the footer of 37 give
        // 58 octets in 2 places. Without filler the note is empty.
        QString note;
    };
    const Case cases[] = {
        {"1024 octets of filler after the last message", good + QByteArray(1024, '\0'),
         QStringLiteral("1024 octets at octet %1 are not GRIB data - stepped over").arg(good.size() + 1)},
        {"12 octets between two messages", good.left(second) + QByteArray(12, ' ') + good.mid(second),
         QStringLiteral("12 octets at octet %1 are not GRIB data - stepped over").arg(second + 1)},
        {"a mail header before and a footer after", header + good + footer,
         QStringLiteral("%1 octets in 2 places are not GRIB data - stepped over").arg(header.size() + footer.size())},
        {"a clean file", good, QString()},
    };
    const GribReadResult whole = readBytes(good);
    ASSERT_EQ(whole.GribMessages.size(), 3u);
    for (const Case& c : cases) {
        const GribReadResult r = readBytes(c.bytes);
        // Filler does not count as a message, so the positions stay 1, 2, 3.
        EXPECT_EQ(positions(r), (std::vector<int>{1, 2, 3})) << c.what;
        EXPECT_TRUE(r.readToEnd) << c.what;
        EXPECT_TRUE(r.notices.isEmpty()) << c.what << ": " << r.notices.join('\n').toStdString();
        EXPECT_EQ(r.fillerNote, c.note) << c.what;
        for (const GribMessageIndex& m : r.GribMessages)
            EXPECT_EQ(m.Values, whole.GribMessages[size_t(m.Position - 1)].Values) << c.what;
    }
}

TEST(GribFileWalk, GridsOfOneFileAreBounded)
{
    // A constant field needs no data octets, so a few dozen octets can claim the largest grid;
    // the file as a whole is bounded too. Here with grids of 64 x 64 points and room for three.
    test::GdsFields g;
    g.ni = 64;
    g.nj = 64;
    // The data section is given no packed values. The 0x41100000 passed to it reads back as 1.0 in
    // the last check.
    const test::Octets one = test::message({test::pds({}), test::gds(g), test::bds(0x41100000, 0, 0, {})});
    QByteArray bytes;
    for (int k = 0; k < 5; ++k)
        bytes.append(reinterpret_cast<const char*>(one.data()), qsizetype(one.size()));
    // Each grid has 4096 points, so three reach the bound of 12288 exactly and are kept: the bound
    // itself is allowed. The fourth would make 16384, and it and the fifth are left out, each
    // adding to the notices.
    const GribReadResult r =
        ReadGribBytes(GribOctets(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), 3 * 4096);
    EXPECT_EQ(positions(r), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(r.notices.size(), 2);
    // The notice counts the messages as the list does, from 0: the next row of the list.
    EXPECT_EQ(r.notices[0], QStringLiteral("Message 3: the grids of the file pass 12288 points - left out"));
    EXPECT_EQ(r.lines.last().section(QLatin1Char('\t'), 0, 0), QStringLiteral("2"));
    // The last corner of the last grid kept, to show that the constant fills the grid to its end.
    EXPECT_EQ(r.GribMessages[2].value(63, 63), 1.0);
}

// A message kept with a notice (a rotated grid, decoded as it stands): the notice names the
// message by the number the import list shows in its Rec No column.
TEST(GribFileWalk, AKeptMessagesNoticeNamesItsListedRecord)
{
    test::GdsFields rotated;
    rotated.type = 10;
    const test::Octets plain = test::message({test::pds({}), test::gds({}), test::bds(0x41100000, 0, 0, {})});
    const test::Octets turned = test::message({test::pds({}), test::gds(rotated), test::bds(0x41100000, 0, 0, {})});
    QByteArray bytes;
    // The rotated grid stands in the middle, so its number in the list, its position and its octet
    // all differ.
    for (const test::Octets* one : {&plain, &turned, &plain})
        bytes.append(reinterpret_cast<const char*>(one->data()), qsizetype(one->size()));
    const GribReadResult r = readBytes(bytes);
    ASSERT_EQ(positions(r), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(r.lines.size(), 3);
    ASSERT_EQ(r.notices.size(), 1) << r.notices.join(QLatin1Char('\n')).toStdString();
    // The number is taken from the list line itself, so the check is that list and notice agree.
    // The octet counts from 1, hence the size of the first message plus 1.
    const QString listed = r.lines[1].section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(r.notices[0].startsWith(QStringLiteral("Message %1 (octet %2): ").arg(listed).arg(plain.size() + 1)))
        << r.notices[0].toStdString() << " / Rec No " << listed.toStdString();
}
