// Damaged data files as the program loads them: each damaged file gives one message in plain
// words naming the file, the record and what is wrong; the bad record is not used, the rest of
// the file is, and nothing is written back or created.

#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/load_problems.h"
#include "platform/record_file.h"
#include "streams/diamonds.h"
#include "support/test_support.h"
#include "tides/port_file.h"
#include "tides/ports_list.h"
#include "tides/reference_ports.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace corvane {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The bytes come in by value, so the caller's array keeps its content. Calls can be nested to
// damage two records of one file, as the row with the 400 degree direction and the -95 latitude
// does.
QByteArray withFloat(QByteArray bytes, qsizetype offset, float value)
{
    RecordWriter w(bytes);
    w.f32(int(offset), value);
    return w.bytes();
}

// A message is fit to show: apart from its line breaks it holds nothing but text.
bool readable(QString text)
{
    // Messages break their lines with \r\n, so both characters go before the check; a different
    // control character stays in the text and is left for isPlainText to judge.
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return isPlainText(text);
}

class DamagedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old settings are saved before Config is overwritten. Pointing Config at the
        // temporary folders makes the loading routines read the copies that the tests damage. The
        // handler collects the message text and drops its second argument.
        saved = Config;
        Config = defaultConfig(folders.app(), folders.documents());
        previous = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
    }
    void TearDown() override
    {
        // The handler installed in SetUp captures this fixture, so it has to be taken out before
        // the fixture is destroyed.
        setMessageHandler(previous);
        Config = saved;
        // RefPortNumbers is shared by the whole program and two tests fill it; it goes back to a
        // single 0, the element that stands before the first port.
        RefPortNumbers.assign(1, 0);
    }
    QString app(const QString& relative) const { return QDir(folders.app()).filePath(relative); }
    QByteArray shipped(const QString& relative) const { return test::readFile(app(relative)); }
    // A failed ASSERT here ends this helper only, not the test that called it.
    void replace(const QString& relative, const QByteArray& bytes) { ASSERT_TRUE(test::writeFile(app(relative), bytes)); }

    // The tests read the sample files from here without writing them first, so they rely on these
    // folders coming already filled.
    test::TempFolders folders{true};
    ConfigRecord saved;
    MessageHandler previous;
    QStringList messages;
};

// One damaged file per row: how it is damaged, which loading routine reads it, what the one
// message says, and what the program kept of the file.
TEST_F(DamagedFiles, EachDamagedFileGivesOneMessageAndTheRestIsUsed)
{
    const QString ports = QStringLiteral("TS/UK.hc");
    const QString diamonds = QStringLiteral("TS/Sample Chart.l25");
    const QString portfolio = QStringLiteral("Charts/Sample Chart.xrf");
    const QString calibration = QStringLiteral("Charts/9999-1.cht");
    // A row runs from left to right: damage turns the shipped bytes into the damaged ones, load
    // reads them through the program's own routine, said is looked for in the message, and kept
    // checks the program's lists. The bool from load only gives the loaders one common type; the
    // loop ignores it.
    struct Case {
        const char* what;
        QString file;
        std::function<QByteArray(const QByteArray& shipped)> damage;
        std::function<bool()> load;
        QStringList said;            // every one of these is in the message
        std::function<void()> kept;  // what the program holds afterwards
    };
    const auto portFile = [] { return LoadPortsFile(); };
    const auto diamondFile = [] { LoadDiamonds(); return true; };
    const auto portfolioFile = [this] { return ReadChartPortfolioFrom(folders.app(), QStringLiteral("Sample Chart")); };
    // The chart goes in without its .cht extension, while the message has to name 9999-1.cht. In
    // the torn file row, left(100) leaves one whole 64-byte record and 36 bytes of a second, and
    // the first record must still set ChartScale to 250000.
    const auto calibrationFile = [this] { return ReadChartSettingsFrom(app(QStringLiteral("Charts/9999-1"))); };
    // Offsets count from 0 and the records in messages from 1. For ports of 197 bytes,
    // kPortRecordLength + 40 is byte 237, in record 2, and 2 * kPortRecordLength + 57 is byte 451,
    // in record 3. The cut file keeps 2 * 197 + 150 = 544 bytes: two whole records, which with
    // element 0 make a PortList of 3, and the 150 bytes the message reports.
    const std::vector<Case> cases = {
        {"port with a latitude that is not a number", ports,
         [](const QByteArray& b) { return withFloat(b, kPortRecordLength + 40, kNaN); }, portFile,
         {QStringLiteral("LoadPortsFile"), QStringLiteral("UK.hc"), QStringLiteral("Record 2: latitude is not a number")},
         [] {
             // 152 records and the unused element 0. A bad port keeps its place and is only marked
             // unusable, so the ports after it keep their numbers; 1 and 3 show that the damage
             // does not spread to its neighbours.
             ASSERT_EQ(PortList.size(), 153u);
             EXPECT_FALSE(PortList[2].usable);
             EXPECT_TRUE(PortList[1].usable);
             EXPECT_TRUE(PortList[3].usable);
         }},
        {"port whose high water would be millions of metres", ports,
         [](const QByteArray& b) { return withFloat(b, 2 * kPortRecordLength + 57, 4.0e30f); }, portFile,
         {QStringLiteral("Record 3: M2 amplitude 4e+30 is outside 0..20 m")},
         [] { EXPECT_FALSE(PortList[3].usable); }},
        {"ports file cut in the middle of a record", ports,
         [](const QByteArray& b) { return b.left(2 * kPortRecordLength + 150); }, portFile,
         {QStringLiteral("not a whole number of 197-byte records"), QStringLiteral("(150 bytes) is not used")},
         [] { EXPECT_EQ(PortList.size(), 3u); }},
        {"ports file of random bytes", ports, [](const QByteArray&) { return test::randomBytes(5 * kPortRecordLength, 11); },
         portFile, {QStringLiteral("Record 1:"), QStringLiteral("Record 5:")},
         [] {
             // Starts at 1 because element 0 stands for no record of the file.
             for (size_t i = 1; i < PortList.size(); ++i)
                 EXPECT_FALSE(PortList[i].usable) << i;
         }},
        {"diamond with a stream of 2.5e20 knots", diamonds,
         [](const QByteArray& b) { return withFloat(b, kDiamondRecordLength + 84 + 4 * 3, 2.5e20f); }, diamondFile,
         {QStringLiteral("LoadDiamonds"), QStringLiteral("Sample Chart.l25"),
          QStringLiteral("Record 2: spring rate at -4 hours from high water 2.5e+20 is outside 0..20 kn"),
          QStringLiteral("That record is not used")},
         [] {
             // A bad diamond is left out of the list instead of being marked, so an index need not
             // match a record number and the search goes by RecordNo. One bad record gives 31
             // elements, two give 30, and an empty file still leaves element 0. In the hourly
             // values the hour is the entry less 7: entry 3 from byte 84 is -4 hours, entry 5 from
             // byte 28 is -2.
             ASSERT_EQ(Diamond.size(), 31u);
             for (const DiamondRecord& d : Diamond)
                 EXPECT_NE(d.RecordNo, 2);
         }},
        {"empty diamond file", diamonds, [](const QByteArray&) { return QByteArray(); }, diamondFile,
         {QStringLiteral("The file holds no tidal diamonds.")}, [] { EXPECT_EQ(Diamond.size(), 1u); }},
        {"diamond direction beyond a full turn and a latitude past the pole", diamonds,
         [](const QByteArray& b) { return withFloat(withFloat(b, 28 + 4 * 5, 400.0f), 2 * kDiamondRecordLength + 20, -95.0f); },
         diamondFile,
         {QStringLiteral("Record 1: direction at -2 hours from high water 400 is outside 0..360 degrees"),
          QStringLiteral("Record 3: latitude -95 is outside -90..90 degrees"), QStringLiteral("Those records are not used")},
         [] { EXPECT_EQ(Diamond.size(), 30u); }},
        {"portfolio chart whose scale is not a number", portfolio,
         [](const QByteArray& b) { return withFloat(b, PortfolioChart::RecordLength + 80, kNaN); }, portfolioFile,
         {QStringLiteral("ReadChartPortfolio"), QStringLiteral("Sample Chart.xrf"),
          QStringLiteral("Record 2: scale is not a number")},
         [] {
             // This list counts from 0, so record 2 is element 1. The bad chart leaves an empty
             // entry behind, and the third chart stays at element 2.
             ASSERT_EQ(ChartPortfolio.size(), 3u);
             EXPECT_TRUE(ChartPortfolio[1].isEmpty());
             EXPECT_EQ(ChartPortfolio[2].number(), QStringLiteral("9999-3"));
         }},
        {"calibration with a latitude past the pole", calibration,
         [](const QByteArray& b) { return withFloat(b, 0, 95.0f); }, calibrationFile,
         {QStringLiteral(" ReadChartSettings Record 1 of the calibration file"), QStringLiteral("9999-1.cht"),
          QStringLiteral("upper latitude 95 is outside -90..90 degrees")},
         [] {}},
        {"calibration file with a torn second record", calibration,
         [](const QByteArray& b) { return b.left(100); }, calibrationFile,
         {QStringLiteral("ReadChartSettings"), QStringLiteral("not a whole number of 64-byte records")},
         [] { EXPECT_EQ(ChartScale, 250000.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray original = shipped(c.file);
        // An empty original would mean that the sample file is missing, and the offsets used for
        // the damage would point at nothing.
        ASSERT_FALSE(original.isEmpty());
        const QByteArray damaged = c.damage(original);
        replace(c.file, damaged);
        messages.clear();
        c.load();
        // Fatal, because the checks below index messages[0].
        ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral("\n---\n")).toStdString();
        for (const QString& words : c.said)
            EXPECT_TRUE(messages[0].contains(words)) << messages[0].toStdString() << "\nlacks: " << words.toStdString();
        EXPECT_TRUE(readable(messages[0])) << messages[0].toStdString();
        c.kept();
        // Nothing was written back.
        EXPECT_EQ(test::readFile(app(c.file)), damaged);
        // Several rows damage the same file, so the shipped bytes go back before the next row
        // reads them as its original.
        replace(c.file, original);
    }
}

// The bounds leave every value of the shipped sample data alone.
TEST_F(DamagedFiles, ShippedFilesHoldNothingOutOfBounds)
{
    for (const char* file : {"TS/UK.hc", "TS/Refports.hc"}) {
        // The file reader is called directly and returns its problems, so no message handler is
        // involved. Asking for opened as well makes sure that an empty problem list comes from a
        // file that was read.
        const PortFileLoad<PortRecord> load = loadPortFile(app(QString::fromLatin1(file)));
        EXPECT_TRUE(load.opened) << file;
        EXPECT_TRUE(load.problems.empty()) << load.problems.text().toStdString();
    }
    // This Refports.hc lies in the program folder and is read as RefPortRecord; the one under TS
    // above is read as PortRecord.
    const PortFileLoad<RefPortRecord> ref = loadRefPortFile(app(QStringLiteral("Refports.hc")));
    EXPECT_TRUE(ref.problems.empty()) << ref.problems.text().toStdString();
    const PortfolioRead portfolio = readPortfolioFile(app(QStringLiteral("Charts/Sample Chart.xrf")));
    EXPECT_TRUE(portfolio.ok) << portfolio.error.toStdString();
    EXPECT_TRUE(portfolio.problems.empty()) << portfolio.problems.text().toStdString();
    for (const char* chart : {"Charts/9999-1.cht", "Charts/9999-2.cht", "Charts/9999-3.cht"})
        for (int record : {1, 2}) {
            QString error;
            EXPECT_TRUE(readCalibration(app(QString::fromLatin1(chart)), record, &error).has_value()) << error.toStdString();
        }
    QStringList reset;
    const ConfigRecord defaults = defaultConfig(folders.app(), folders.documents());
    // Packing the defaults and parsing them again must give an equal record and reset no field, so
    // the defaults themselves lie within the bounds.
    EXPECT_EQ(parseConfigRecord(packConfig(defaults), defaults, &reset), defaults);
    EXPECT_TRUE(reset.isEmpty()) << reset.join(QStringLiteral(", ")).toStdString();
}

TEST_F(DamagedFiles, ReferencePortOutOfBoundsIsReportedOnceAndNotUsed)
{
    const QByteArray original = shipped(QStringLiteral("Refports.hc"));
    replace(QStringLiteral("Refports.hc"), withFloat(original, kPortRecordLength + 57, 4.0e30f)); // record 2's M2
    // Element 0 is a filler; reference ports 1 and 2 are wanted, and 2 is the damaged one.
    RefPortNumbers = {0, 1, 2};
    // A damaged record does not make the preparation fail: it returns true, and only the summary
    // of that port is left not valid below.
    EXPECT_TRUE(InitialiseTides(152, 2026));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("InitialiseTides\r\nFile: "))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Record 2: M2 amplitude 4e+30 is outside 0..20 m")));
    FillPortTideSummaries(-1, 12.0f);
    EXPECT_TRUE(PortTideSummaries[1].Valid);
    EXPECT_FALSE(PortTideSummaries[2].Valid);
    // The curves are made again at the next change of day: the same damage is not told again.
    EXPECT_TRUE(InitialiseTides(153, 2026));
    EXPECT_EQ(messages.size(), 1);

    // A port the diamonds name that the file does not hold: the port, and the file.
    RefPortNumbers = {0, 1, 57};
    messages.clear();
    // A port number with no record in the file is a failure, unlike a damaged record: the call
    // returns false.
    EXPECT_FALSE(InitialiseTides(152, 2026));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("InitialiseTidesError Subscript out of range\r\n")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Reference port 57,")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Refports.hc")));
}

TEST_F(DamagedFiles, MissingDiamondFileIsReportedAndNotCreated)
{
    // The diamond file's name is made from this setting, so an unknown area leads to a file that
    // does not exist. TearDown puts the old settings back.
    Config.TidalAreaName = QStringLiteral("No Such Area");
    const QString path = app(QStringLiteral("TS/No Such Area.l25"));
    LoadDiamonds();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("LoadDiamondsError The tidal diamond file")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("No Such Area.l25")));
    // Opening a missing file in a mode that can write would leave an empty one behind.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(Diamond.size(), 1u);
}

// The settings file: unsound values take their defaults and are named in one message; the file
// is left as it is until a setting changes.
TEST_F(DamagedFiles, UnsoundSettingsTakeTheirDefaultsAndTheFileIsKept)
{
    const ConfigRecord defaults = defaultConfig(folders.app(), folders.documents());
    struct Case {
        const char* what;
        std::function<QByteArray()> file;
        QStringList reset; // the message names these, in record order
    };
    // Each call starts from a fresh copy of the defaults, so a row's file is unsound only in the
    // fields it changes.
    const auto withFields = [&defaults](const std::function<void(ConfigRecord&)>& change) {
        ConfigRecord c = defaults;
        change(c);
        return packConfig(c);
    };
    // The expected names follow the record, not the order of the assignments: the first row sets
    // BoatSpeed before CalcInterval, yet CalcInterval is named first.
    const std::vector<Case> cases = {
        {"speed NaN, interval 2.18e24, variation -inf",
         [&] {
             return withFields([](ConfigRecord& c) {
                 c.BoatSpeed = kNaN;
                 c.CalcInterval = 2.18e24f;
                 c.MagneticVariation = -std::numeric_limits<float>::infinity();
             });
         },
         {QStringLiteral("CalcInterval"), QStringLiteral("BoatSpeed"), QStringLiteral("MagneticVariation")}},
        {"negative speed, a flag of 7, a colour past white",
         [&] {
             return withFields([](ConfigRecord& c) {
                 c.BoatSpeed = -4.04e35f;
                 c.ShowTidePorts = 7;
                 // One more than 0xFFFFFF, the largest value that 24 bits of colour can hold.
                 c.WaypointColour = 0x1000000;
             });
         },
         {QStringLiteral("ShowTidePorts"), QStringLiteral("BoatSpeed"), QStringLiteral("WaypointColour")}},
        {"sea area name of control bytes",
         [&] {
             // The bytes 0x01 to 0x08 are laid straight over the packed record, at the place where
             // TidalAreaName is stored.
             QByteArray b = packConfig(defaults);
             for (int i = 0; i < 8; ++i)
                 b[512 + i] = char(0x01 + i);
             return b;
         },
         {QStringLiteral("TidalAreaName")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = c.file();
        ASSERT_TRUE(test::writeFile(ConfigFilePath(), bytes));
        messages.clear();
        const ConfigLoadResult r = LoadConfiguration();
        // Compares the order of the names as well as the names.
        EXPECT_EQ(r.settingsReset, c.reset);
        ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(messages[0].contains(c.reset.join(QStringLiteral(", ")))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("VexaConfigv800.cfg")));
        // The reset fields hold their defaults, every other field what the file holds.
        ConfigRecord expected = unpackConfig(bytes);
        for (const QString& field : c.reset) {
            if (field == QLatin1String("BoatSpeed"))
                expected.BoatSpeed = defaults.BoatSpeed;
            else if (field == QLatin1String("CalcInterval"))
                expected.CalcInterval = defaults.CalcInterval;
            else if (field == QLatin1String("MagneticVariation"))
                expected.MagneticVariation = defaults.MagneticVariation;
            else if (field == QLatin1String("ShowTidePorts"))
                expected.ShowTidePorts = defaults.ShowTidePorts;
            else if (field == QLatin1String("WaypointColour"))
                expected.WaypointColour = defaults.WaypointColour;
            else if (field == QLatin1String("TidalAreaName"))
                expected.TidalAreaName = defaults.TidalAreaName;
        }
        EXPECT_EQ(Config, expected);
        EXPECT_EQ(test::readFile(ConfigFilePath()), bytes); // never written at load
    }

    // A file of random bytes: one message, readable, and sound values everywhere.
    const QByteArray noise = test::randomBytes(ConfigRecordLength, 2024);
    ASSERT_TRUE(test::writeFile(ConfigFilePath(), noise));
    messages.clear();
    const ConfigLoadResult r = LoadConfiguration();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(readable(messages[0])) << messages[0].toStdString();
    EXPECT_TRUE(r.settingsReset.contains(QStringLiteral("BoatSpeed")));
    // Works on a copy: a second pass over the loaded settings must find no field left to reset.
    ConfigRecord again = Config;
    EXPECT_TRUE(resetUnsoundSettings(again, defaults).isEmpty());
    EXPECT_TRUE(isPlainText(Config.TidalAreaName));
    EXPECT_EQ(test::readFile(ConfigFilePath()), noise);

    // The first change of a setting writes the record whole, with the sound values.
    ASSERT_TRUE(ChangeConfig([](ConfigRecord& c) { c.Draught = 1.5f; }));
    ConfigRecord written;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), written));
    EXPECT_EQ(written.Draught, 1.5f);
    EXPECT_EQ(written.BoatSpeed, Config.BoatSpeed);
    EXPECT_TRUE(std::isfinite(written.CalcInterval));
}

} // namespace
} // namespace corvane
