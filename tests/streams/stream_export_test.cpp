/*
 * Tests the export of tidal streams to text files, from the text of one value up to a whole run of
 * 34 days. A diamond's stream is split into components, kept in an X and a Y file that grow by one
 * line an hour after a single header line. Header and data lines are both 28 bytes long, so the
 * line of hour k, counted from 0, starts at byte 28 x (1 + k), and the long test finds its lines
 * by that sum. The formatting tests pass in all they need, while the whole run works on the
 * program's shared settings, diamonds, clock and stream table, set up through the fixture.
 */
#include "service_fixture.h"
#include "foundation/program_clock.h"
#include "streams/stream_export.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace corvane;

namespace {

// Rewrites the expected files instead of comparing when CORVANE_UPDATE_GOLDEN is set.
void compareWithGolden(const QString& produced, const QString& golden)
{
    const QByteArray got = test::readFile(produced);
    if (qEnvironmentVariableIsSet("CORVANE_UPDATE_GOLDEN")) {
        // ASSERT needs a function returning void, and a failure here leaves only this helper: the
        // calling loop goes on to its next file.
        ASSERT_TRUE(test::writeFile(golden, got));
        return;
    }
    EXPECT_EQ(got, test::readFile(golden)) << qPrintable(golden);
}

// Builds a valid table entry with its label padded to ten characters, as in the stream table; the
// file names expected below carry the label without that padding.
StreamResult entry(const char* label, float lat, float lon, float dir, float rate)
{
    StreamResult e;
    e.Label = QString::fromLatin1(label).leftJustified(10, QLatin1Char(' '));
    e.Lat = lat;
    e.Lon = lon;
    e.Direction = dir;
    e.Rate = rate;
    e.Valid = true;
    return e;
}

} // namespace

TEST(StreamComponentText, LinesAndTexts)
{
    struct Case {
        double value;
        const char* text;
    };
    // "0.0000" cut to six characters: negatives and 10 knots or more keep three decimals.
    const Case values[] = {{0.5, "0.5000"}, {-0.17101, "-0.171"}, {10.5, "10.500"}, {0.00004, "0.0000"},
                           {1.23456, "1.2346"}};
    // Rounding to four decimals comes before the cut: 1.23456 becomes 1.2346, while -0.17101
    // becomes -0.1710 and then loses its last digit.
    for (const Case& c : values)
        EXPECT_EQ(componentValueText(c.value), QString::fromLatin1(c.text)) << c.value;
    // Latitude 51.05 held in single precision: 51.0499992370605 -> its first 9 characters; a
    // negative longitude keeps one more so that both keep their digits.
    EXPECT_EQ(componentPositionText(double(51.05f)), QStringLiteral("51.049999"));
    // A short number is not filled up here; the header line pads the latitude to 10 characters and
    // the longitude to 15, which makes 28 bytes with the comma and the line end.
    EXPECT_EQ(componentPositionText(double(-1.25f)), QStringLiteral("-1.25"));
    EXPECT_EQ(componentPositionText(double(-0.7f)), QStringLiteral("-0.6999999"));
    EXPECT_EQ(componentPositionText(double(0.7f)), QStringLiteral("0.6999999"));
    EXPECT_EQ(componentHeaderLine(QStringLiteral("51.049999"), QStringLiteral("1.4500000")),
              QByteArray("51.049999 ,1.4500000      \r\n"));
    EXPECT_EQ(componentDataLine(QStringLiteral("31/12/2026"), QStringLiteral("23:00:00"), QStringLiteral("-0.171")),
              QByteArray("31/12/2026,23:00:00,-0.171\r\n"));

    // Decimal points whatever the locale.
    const QLocale before;
    // The default locale belongs to the whole process, so it must be put back for later tests. The
    // checks in between are EXPECT, not ASSERT, so that a failure still reaches the line that
    // restores it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(componentValueText(0.5), QStringLiteral("0.5000"));
    EXPECT_EQ(componentPositionText(51.25), QStringLiteral("51.25"));
    QLocale::setDefault(before);
}

TEST(StreamComponentText, GoldenFilesAddedToHourByHour)
{
    test::TempFolders tmp;
    const QString folder = tmp.documents();
    // Entry 0 stays unused because diamonds count from 1; the 3 passed below is the last index to
    // be written, not a number of files.
    std::vector<StreamResult> results(kStreamResultsMinimum);
    results[1] = entry("1234-12", 51.05f, 1.45f, 45, 1.2f);
    // The east part is 0.5 x sin 200 = -0.17101, written as -0.171, so this entry covers the
    // negative value cut to three decimals.
    results[2] = entry("5-3", 50.5f, -1.25f, 200, 0.5f);
    results[3] = entry("7-7", 50.6f, 1.0f, 10, 1.0f);
    results[3].Valid = false; // no stream: nothing written
    results[4] = entry("8-8", 50.7f, 1.0f, 10, 1.0f); // beyond n: not written
    ASSERT_TRUE(writeComponentHour(folder, results, 3, QStringLiteral("31/12/2026"), QStringLiteral("23:00:00")));
    results[1] = entry("1234-12", 51.05f, 1.45f, 90, 10.5f);
    results[2] = entry("5-3", 50.5f, -1.25f, 0, 0.0f);
    // The second hour goes into the same files, across a change of year. Due east at 10.5 knots
    // gives an X of 10.500, and the zero rate must still produce a line.
    ASSERT_TRUE(writeComponentHour(folder, results, 3, QStringLiteral("01/01/2027"), QStringLiteral("00:00:00")));

    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("1234-12-X.txt"), QStringLiteral("1234-12-Y.txt"),
                                  QStringLiteral("5-3-X.txt"), QStringLiteral("5-3-Y.txt")}));
    const QString golden = test::testDataFolder() + QStringLiteral("/streams/component_export/");
    for (const QString& f : files)
        compareWithGolden(folder + QLatin1Char('/') + f, golden + f);
}

TEST(StreamComponentText, FailuresAreReported)
{
    test::TempFolders tmp;
    QString message;
    // The writer does not create a missing folder: it returns false and puts the reason in the
    // message.
    EXPECT_FALSE(SaveStreamComponentText(tmp.root() + QStringLiteral("/NoSuchFolder"), QStringLiteral("1-1-X.txt"),
                                         QStringLiteral("51"), QStringLiteral("1"), QStringLiteral("01/01/2026"),
                                         QStringLiteral("00:00:00"), QStringLiteral("0.5000"), &message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error saving stream to text \r\n"))) << message.toStdString();
    // A label read from a file never names a path outside the folder.
    message.clear();
    EXPECT_FALSE(SaveStreamComponentText(tmp.root(), QStringLiteral("../x-X.txt"), QStringLiteral("51"),
                                         QStringLiteral("1"), QStringLiteral("01/01/2026"), QStringLiteral("00:00:00"),
                                         QStringLiteral("0.5000"), &message));
    EXPECT_FALSE(QFileInfo::exists(tmp.root() + QStringLiteral("/../x-X.txt")));
}

using StreamExport = corvane::test::StreamServiceFixture;

TEST_F(StreamExport, WholeRunAcrossTheYearsEnd)
{
    // The sample area over 34 days from 14 December.
    ASSERT_TRUE(QFile::remove(folders.app() + QStringLiteral("/Refports.hc")));
    // QFile::copy never overwrites an existing file, so the fixture's own ports file has to be
    // removed first.
    ASSERT_TRUE(QFile::copy(test::builtAppFolder() + QStringLiteral("/Refports.hc"),
                            folders.app() + QStringLiteral("/Refports.hc")));
    Config.TidalAreaName = QStringLiteral("Sample Chart");
    ASSERT_TRUE(QFileInfo::exists(AreaDiamondFilePath())); // the copy of the built sample data
    FindRefPorts();
    LoadDiamonds();
    ASSERT_GT(Diamond.size(), 20u);
    SetProgramDate(348, 2026, 15.25f);
    InitialiseTides(0, 0);
    FillPortTideSummaries(-1, ProgramHours);

    // Without its folder the export stops at its first line with the error.
    EXPECT_FALSE(ExportStreamComponents());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error saving stream to text ")));
    // The list is compared as a whole after the next run, so the expected error must not stay in
    // it.
    messages.clear();

    ASSERT_TRUE(QDir().mkpath(TidalComponentsFolder()));
    SetProgramDate(348, 2026, 15.25f);
    // Taken after the date is set, so that it holds the mode in force when the export starts.
    const auto userTimeSet = UserTimeSet;
    int hours = 0;
    QString lastCaption;
    EXPECT_TRUE(ExportStreamComponents([&](const QString& c) { lastCaption = c; }, [&] { ++hours; }))
        << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(messages, QStringList{QStringLiteral("End of routine")});
    // The second callback runs once for each exported hour, 34 x 24 = 816 times; the first
    // receives the date and time as a caption.
    EXPECT_EQ(hours, 34 * 24);
    EXPECT_EQ(lastCaption, QStringLiteral("16/01/2027, 23:00:00"));
    // The working time the export started from is put back, its mode with it.
    EXPECT_EQ(ProgramYear, 2026);
    EXPECT_EQ(ProgramDayOfYear, 348);
    EXPECT_EQ(ProgramHours, 15.25f);
    EXPECT_EQ(UserTimeSet, userTimeSet);

    const QStringList files = QDir(TidalComponentsFolder()).entryList(QDir::Files);
    // Two files for each diamond, leaving out the unused entry 0 of the table.
    EXPECT_EQ(files.size(), 2 * (int(Diamond.size()) - 1));
    const QByteArray x = test::readFile(TidalComponentsFolder() + QStringLiteral("/9999-1-X.txt"));
    ASSERT_EQ(x.size(), 28 * (1 + 34 * 24));
    // The run begins at midnight of the program's day, although the clock stood at 15:15.
    EXPECT_TRUE(x.mid(28, 20).startsWith("14/12/2026,00:00:00,")) << x.mid(28, 28).constData();
    // 14 to 31 December are 18 days, so 1 January follows the header and 18 x 24 = 432 hourly
    // lines.
    EXPECT_TRUE(x.mid(28 * (1 + 18 * 24), 20).startsWith("01/01/2027,00:00:00,"));
    EXPECT_TRUE(x.right(28).startsWith("16/01/2027,23:00:00,"));
    // The east component of each line agrees with the stream table of that hour.
    InitialiseTides(1, 2027);
    // The tides are set to midnight of 1 January before the table is computed, to match the line
    // read from the file below.
    FillPortTideSummaries(-1, 0.0f);
    int16_t n = 0;
    CalculateTidalStreams(n);
    const StreamResult& first = StreamResults[1];
    // Directions run clockwise from north, so the sine gives the east part.
    const double east = first.Rate * std::sin(first.Direction * 3.14159265358598 / 180.0);
    // The value starts 20 bytes into its line, after the date, the time and their two commas, and
    // takes 6 characters.
    EXPECT_EQ(QString::fromLatin1(x.mid(28 * (1 + 18 * 24) + 20, 6)), componentValueText(east));

    // A second run adds to the files without a new header.
    SetProgramDate(10, 2027, 0.0f);
    messages.clear();
    EXPECT_TRUE(ExportStreamComponents());
    // This run starts on 10 January, inside the first run's period. The size shows that the
    // overlapping hours are added again, not replaced: one header and 2 x 816 data lines.
    EXPECT_EQ(test::readFile(TidalComponentsFolder() + QStringLiteral("/9999-1-X.txt")).size(), 28 * (1 + 2 * 34 * 24));
}
