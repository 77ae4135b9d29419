#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/folders.h"
#include "platform/record_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using corvane::test::readFile;
using corvane::test::TempFolders;
using corvane::test::writeFile;

namespace {

const QString kApp = QStringLiteral("/opt/corvane");
const QString kDocs = QStringLiteral("/home/sailor/Documents");

// Collects the messages shown while it lives.
struct MessageCatcher {
    QStringList texts;
    MessageHandler old;
    MessageCatcher()
    {
        old = setMessageHandler([this](const QString& t, const QString& title) { texts << title + QLatin1Char('|') + t; });
    }
    ~MessageCatcher() { setMessageHandler(old); }
};

QByteArray padded(const QString& text, int size)
{
    QByteArray b = text.toLatin1().left(size);
    b.append(QByteArray(size - b.size(), ' '));
    return b;
}

} // namespace

// Every field of the default record, checked at its byte offset against the settings table.
TEST(ConfigRecordLayout, DefaultsSitAtTheirOffsets)
{
    const QByteArray rec = packConfig(defaultConfig(kApp, kDocs));
    ASSERT_EQ(rec.size(), 3380);
    const RecordReader r(rec);

    struct Text { int off, size; QString value; };
    const Text texts[] = {
        {0, 256, QStringLiteral("Sample Chart")},
        {256, 256, kApp + QStringLiteral("/Charts/9999-1")},
        {512, 256, QStringLiteral("Sample Chart")},
        {768, 256, QStringLiteral("Sample.gpx")},
        {1024, 256, kDocs + QStringLiteral("/CorvaneVexa/Waypoints/")},
        {1280, 128, QStringLiteral("1")},
        {1408, 512, kApp},
        {1920, 128, QStringLiteral("c:\\")},
        {2048, 256, kDocs},
        {2304, 128, QString()},
        {2432, 256, QStringLiteral("UK.hc")},
        {2688, 128, QStringLiteral("Dover")},
        {2992, 128, QStringLiteral("9999-1.cht")},
        {3120, 128, kApp + QStringLiteral("/Charts")},
    };
    for (const Text& t : texts)
        EXPECT_EQ(rec.mid(t.off, t.size), padded(t.value, t.size)) << "text at " << t.off;

    struct I16 { int off; int16_t v; };
    const I16 i16s[] = {
        {2816, 76}, {2818, 0}, {2820, -1}, {2854, -1}, {2856, 0}, {2858, -1}, {2860, 2}, {2862, 0}, {2868, 2},
        {2870, -1}, {2872, -1}, {2874, 0}, {2876, -1}, {2878, -1}, {2880, 0}, {2882, 0}, {2884, 1}, {2886, 4},
        {2888, 5}, {2890, 0}, {2892, 0}, {2894, 0}, {2896, 0}, {2898, 0}, {2900, 0}, {2918, 1}, {2920, 7},
        {2922, 0}, {2924, 4}, {2954, 10}, {2968, 0}, {2978, 0}, {2984, 0}, {2986, 2}, {2988, 0}, {2990, 2},
        {3252, 0}, {3254, -1}, {3256, 0}, {3258, 0}, {3272, 0}, {3274, 0}, {3276, 0}, {3278, -1}, {3316, 6},
        {3318, -1}, {3320, -1}, {3322, 0}, {3324, 2}, {3326, 1}, {3328, 2}, {3330, 1}, {3332, 2}, {3338, -1},
        {3368, 2}, {3370, 1}, {3372, 8}, {3374, -1}, {3376, 0}, {3378, -1},
    };
    for (const I16& f : i16s)
        EXPECT_EQ(r.i16(f.off), f.v) << "16-bit field at " << f.off;

    struct I32 { int off; int32_t v; };
    const I32 i32s[] = {
        {2964, 0}, {3260, 128}, {3264, 143232}, {3268, 4}, {3280, 255}, {3284, 0xFF0000}, {3288, 128 * 256 + 128 * 65536},
        {3292, 89 * 256 + 89 * 65536}, {3296, 255}, {3300, 255}, {3304, 0}, {3308, 12}, {3334, 255 + 255 * 65536},
        {3340, 12}, {3344, 0}, {3348, 22}, {3352, 0}, {3356, 0xFF0000}, {3360, 0xFF0000}, {3364, 12},
    };
    for (const I32& f : i32s)
        EXPECT_EQ(r.i32(f.off), f.v) << "32-bit field at " << f.off;

    struct F32 { int off; float v; };
    const F32 f32s[] = {
        {2822, 0.25f}, {2826, 10}, {2830, 12}, {2834, 8}, {2838, 1}, {2842, 0.5f}, {2846, 0.5f}, {2850, 3},
        {2864, 10}, {2902, 1}, {2906, 1}, {2910, 0}, {2914, 2}, {2926, 5}, {2930, 0}, {2934, 5}, {2938, 1},
        {2942, -2}, {2946, 1}, {2950, 1}, {2956, 1}, {2960, 1}, {2970, 40}, {2974, 5}, {2980, 5}, {3248, 5000},
        {3312, 20},
    };
    for (const F32& f : f32s)
        EXPECT_EQ(r.f32(f.off), f.v) << "float field at " << f.off;
}

TEST(ConfigRecordLayout, DefaultsMatchTheGoldenFiles)
{
    // Golden files made with <App> = /opt/corvane and <Documents> = /home/sailor/Documents.
    // CORVANE_REWRITE_GOLDEN=1 writes them anew (commit a changed file with the reason).
    const QString dir = corvane::test::testDataFolder() + QStringLiteral("/foundation/");
    if (qEnvironmentVariableIsSet("CORVANE_REWRITE_GOLDEN")) {
        writeFile(dir + QStringLiteral("default_settings.cfg"), packConfig(defaultConfig(kApp, kDocs)));
        writeFile(dir + QStringLiteral("default_wind.cfg"), packWindConfig(defaultWindConfig()));
        writeFile(dir + QStringLiteral("recreated_wind.cfg"), packWindConfig(recreatedWindConfig()));
    }
    EXPECT_EQ(packConfig(defaultConfig(kApp, kDocs)), readFile(dir + QStringLiteral("default_settings.cfg")));
    EXPECT_EQ(packWindConfig(defaultWindConfig()), readFile(dir + QStringLiteral("default_wind.cfg")));
    EXPECT_EQ(packWindConfig(recreatedWindConfig()), readFile(dir + QStringLiteral("recreated_wind.cfg")));
}

TEST(ConfigRecordLayout, WindRecordFields)
{
    const QByteArray def = packWindConfig(defaultWindConfig());
    ASSERT_EQ(def.size(), 24);
    const RecordReader r(def);
    EXPECT_EQ(r.i16(0), 0);
    EXPECT_EQ(r.i16(2), 0);
    EXPECT_EQ(def.mid(4, 4), QByteArray("5.0 "));
    EXPECT_EQ(def.mid(8, 3), QByteArray("225"));
    EXPECT_EQ(r.i16(11), 4);
    EXPECT_EQ(r.i16(13), 0);
    EXPECT_EQ(def.mid(15, 4), QByteArray("5.0 "));
    EXPECT_EQ(def.mid(19, 3), QByteArray("290"));
    EXPECT_EQ(r.i16(22), 0);
    const QByteArray rec = packWindConfig(recreatedWindConfig());
    EXPECT_EQ(RecordReader(rec).i16(0), 4);
    EXPECT_EQ(RecordReader(rec).i16(2), 4);
    EXPECT_EQ(rec.mid(4, 4), QByteArray("14.0"));
    EXPECT_EQ(rec.mid(19, 3), QByteArray("292"));
}

TEST(ConfigRecordLayout, RoundTripAndTextRules)
{
    ConfigRecord c = defaultConfig(kApp, kDocs);
    c.HomePortIndex = -321;
    c.MagneticVariation = 3.75f;
    c.AISLabelLines = {8, 7, 6, 5, 4, 3, 2, 1, 9};
    c.WaypointAsIcon = 0;
    c.Reserved3378 = 17;
    c.HomePortName = QStringLiteral("  Ryde"); // leading blanks are kept
    EXPECT_EQ(unpackConfig(packConfig(c)), c);

    // A text longer than its field keeps its first characters.
    c.HomePortName = QString(200, QLatin1Char('x'));
    EXPECT_EQ(unpackConfig(packConfig(c)).HomePortName, QString(128, QLatin1Char('x')));

    // On reading, a text stops at its first NUL and loses its trailing blanks.
    QByteArray rec = packConfig(defaultConfig(kApp, kDocs));
    rec.replace(2432, 9, QByteArray("Solent\0zz", 9));
    EXPECT_EQ(unpackConfig(rec).PortsFileName, QStringLiteral("Solent"));

    // Non-ASCII single-byte text survives (degree sign, accented names).
    c = defaultConfig(kApp, kDocs);
    c.HomePortName = QString::fromUtf8("Saint-Malo é°");
    EXPECT_EQ(unpackConfig(packConfig(c)).HomePortName, c.HomePortName);

    // So does a folder whose name no single-byte code page holds, and a field full of such
    // characters keeps as many whole characters as fit (two bytes each here).
    const QString cyrillicDocs = QString::fromUtf8("/home/Дмитрий/Документы");
    c = defaultConfig(kApp, cyrillicDocs);
    c.HomePortName = QString(100, QChar(0x0416));
    const ConfigRecord back = unpackConfig(packConfig(c));
    EXPECT_EQ(back.WaypointFolder, cyrillicDocs + QStringLiteral("/CorvaneVexa/Waypoints/"));
    EXPECT_EQ(back.GribFolder, cyrillicDocs);
    EXPECT_EQ(back.HomePortName, QString(64, QChar(0x0416)));

    // A field written one byte per character by an older file reads as that text.
    rec = packConfig(defaultConfig(kApp, kDocs));
    rec.replace(2688, 5, QByteArray("K\xf6ln "));
    EXPECT_EQ(unpackConfig(rec).HomePortName, QString::fromUtf8("Köln"));
}

TEST(ConfigRecordLayout, ShortRecordsReadZerosOrTheGivenValuesInTheMissingFields)
{
    ConfigRecord given;
    given.ShowTidePorts = 7;
    given.HomePortIndex = 9;
    const ConfigRecord over = unpackConfigOver(packConfig(defaultConfig(kApp, kDocs)).left(2819), given);
    EXPECT_EQ(over.HomePortIndex, 76);   // whole in the record
    EXPECT_EQ(over.ShowTidePorts, 7);    // its second byte is missing
    EXPECT_EQ(over.PortsFileName, QStringLiteral("UK.hc"));

    const QByteArray full = packConfig(defaultConfig(kApp, kDocs));
    const ConfigRecord c = unpackConfig(full.left(2818));
    EXPECT_EQ(c.HomePortIndex, 76);
    EXPECT_EQ(c.ShowTidePorts, 0);
    EXPECT_EQ(c.ChartsFolder, QString());
    EXPECT_EQ(unpackConfig(QByteArray()), ConfigRecord{});
    EXPECT_EQ(unpackWindConfig(QByteArray("5.0", 3)).TrueWindSpeedText, QString());
}

TEST(ConfigRecordLayout, DefaultsLeaveTheTwoUnsetFieldsAsTheyAre)
{
    ConfigRecord current;
    current.ShowWindGrid = -1;
    current.AISLabelLines[8] = 6;
    const ConfigRecord d = defaultConfig(kApp, kDocs, current);
    EXPECT_EQ(d.ShowWindGrid, -1);
    EXPECT_EQ(d.AISLabelLines[8], 6);
    EXPECT_EQ(defaultConfig(kApp, kDocs).ShowWindGrid, 0);
}

class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        Config = ConfigRecord{};
        WindSettings = WindConfigRecord{};
    }
    QString cfg() const { return folders.appData() + QStringLiteral("/CorvaneVexa/VexaConfigv800.cfg"); }
    QString wind() const { return folders.appData() + QStringLiteral("/CorvaneVexa/WindConfig.cfg"); }
    QString sample() const { return folders.documents() + QStringLiteral("/CorvaneVexa/Waypoints/Sample.gpx"); }
    TempFolders folders;
    MessageCatcher messages;
};

TEST_F(SettingsFiles, PathsLieInTheApplicationDataFolder)
{
    EXPECT_EQ(ConfigFilePath(), cfg());
    EXPECT_EQ(WindConfigFilePath(), wind());
}

TEST_F(SettingsFiles, FirstStartWritesBothFilesWithTheDefaults)
{
    int sampleCalls = 0;
    const ConfigLoadResult r = LoadConfiguration([&] { ++sampleCalls; });
    EXPECT_TRUE(r.settingsCreated);
    EXPECT_FALSE(r.windCreated); // the defaults wrote it, so it was found
    EXPECT_EQ(sampleCalls, 1);
    EXPECT_EQ(QFileInfo(cfg()).size(), 3380);
    EXPECT_EQ(QFileInfo(wind()).size(), 24);
    EXPECT_EQ(Config.HomePortIndex, 76);
    EXPECT_EQ(Config.PortsFileName, QStringLiteral("UK.hc"));
    EXPECT_EQ(WindSettings, defaultWindConfig());
    ASSERT_TRUE(r.trueWindSpeedValid && r.trueWindDirectionValid);
    EXPECT_EQ(r.trueWindSpeed, 5.0f);
    EXPECT_EQ(r.trueWindDirection, 290.0f);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(SettingsFiles, MissingWindFileAloneIsRecreatedWithItsOwnValues)
{
    ConfigRecord mine = defaultConfig(kApp, kDocs);
    mine.HomePortIndex = 12;
    ASSERT_TRUE(writeConfigFile(cfg(), mine));
    ASSERT_TRUE(writeFile(sample(), "<gpx/>"));
    int sampleCalls = 0;
    const ConfigLoadResult r = LoadConfiguration([&] { ++sampleCalls; });
    EXPECT_FALSE(r.settingsCreated);
    EXPECT_TRUE(r.windCreated);
    EXPECT_EQ(sampleCalls, 0);
    EXPECT_EQ(Config.HomePortIndex, 12); // the user's settings stay
    EXPECT_EQ(WindSettings, recreatedWindConfig());
    EXPECT_EQ(readFile(wind()), packWindConfig(recreatedWindConfig()));
    EXPECT_EQ(r.trueWindSpeed, 14.0f);
    EXPECT_EQ(r.trueWindDirection, 292.0f);
}

TEST_F(SettingsFiles, MissingSampleWaypointFileAloneIsWrittenAgain)
{
    ConfigRecord mine = defaultConfig(kApp, kDocs);
    mine.BoatSpeed = 6.5f;
    ASSERT_TRUE(writeConfigFile(cfg(), mine));
    WindConfigRecord w = defaultWindConfig();
    w.TrueWindSpeedText = QString(); // nothing typed
    ASSERT_TRUE(writeWindConfigFile(wind(), w));
    int sampleCalls = 0;
    const ConfigLoadResult r = LoadConfiguration([&] { ++sampleCalls; });
    EXPECT_EQ(sampleCalls, 1);
    EXPECT_EQ(Config.BoatSpeed, 6.5f);
    EXPECT_FALSE(r.trueWindSpeedValid); // no number: the caller keeps its value
    EXPECT_TRUE(r.trueWindDirectionValid);
    EXPECT_TRUE(messages.texts.isEmpty());
}

// The wind settings file is read as the settings file is: each field against its one range, a
// field outside it (or a file cut short) named in one message and replaced by its default, the
// rest used as read, and the file left as it is.
TEST_F(SettingsFiles, ADamagedWindFileIsCheckedFieldByFieldAtStartUp)
{
    auto record = [](int16_t appForce, int16_t appDir, QByteArray appSpeed, QByteArray appDirText, int16_t force,
                     int16_t dir, QByteArray speed, QByteArray dirText, int16_t setUp) {
        auto i16 = [](int16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
        QByteArray b = i16(appForce) + i16(appDir) + appSpeed.leftJustified(4, ' ', true) +
                       appDirText.leftJustified(3, ' ', true) + i16(force) + i16(dir) +
                       speed.leftJustified(4, ' ', true) + dirText.leftJustified(3, ' ', true) + i16(setUp);
        EXPECT_EQ(b.size(), 24);
        return b;
    };
    const WindConfigRecord d = defaultWindConfig();
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList named;          // what the message names, in record order
        WindConfigRecord expected;
    };
    auto with = [&](const std::function<void(WindConfigRecord&)>& change) {
        WindConfigRecord w = d;
        change(w);
        return w;
    };
    const Case cases[] = {
        {"stray bytes in the speed and direction texts, a force option of 99",
         record(3, 7, "12", "45", 99, 2, QByteArray("\xff\x00\x07\x5a", 4), QByteArray("#\x01~", 3), 2),
         {"true wind force option 99 is outside 0..7", "true wind speed \"\u00ff\" is no number from 0 to 200 knots",
          "true wind direction \"#?~\" is no number from 0 to 360 degrees"},
         with([](WindConfigRecord& w) {
             w.ApparentForceIndex = 3;
             w.ApparentDirectionIndex = 7;
             w.AppWindSpeedText = "12";
             w.AppWindDirectionText = "45";
             w.DirectionIndex = 2;
             w.SetUpIndex = 2;
         })},
        {"cut to 10 bytes", record(4, 4, "14.0", "292", 4, 0, "14.0", "292", 0).left(10),
         {"it holds 10 bytes, and a wind settings record has 24; the fields it does not hold whole take their defaults"},
         with([](WindConfigRecord& w) {
             w.ApparentForceIndex = 4;
             w.ApparentDirectionIndex = 4;
             w.AppWindSpeedText = "14.0";
         })},
        {"every field just outside its range", record(8, -1, "201", "361", -1, 17, "-1", "400", 1000),
         {"apparent wind force option 8 is outside 0..7", "apparent wind direction option -1 is outside 0..16",
          "apparent wind speed \"201\" is no number from 0 to 200 knots",
          "apparent wind direction \"361\" is no number from 0 to 360 degrees",
          "true wind force option -1 is outside 0..7", "true wind direction option 17 is outside 0..16",
          "true wind speed \"-1\" is no number from 0 to 200 knots",
          "true wind direction \"400\" is no number from 0 to 360 degrees", "set-up position 1000 is outside 0..999"},
         d},
        {"every field at the top of its range", record(7, 16, "200", "360", 7, 16, "200", "360", 999), {},
         WindConfigRecord{7, 16, "200", "360", 7, 16, "200", "360", 999}},
        {"every field at the bottom of its range", record(0, 0, "0", "0", 0, 0, "0.0", "0", 0), {},
         WindConfigRecord{0, 0, "0", "0", 0, 0, "0.0", "0", 0}},
        // An older file's decimal comma is kept as the point, so every reader reads 7.5.
        {"nothing typed, a comma for the point", record(1, 1, "", "", 1, 1, "7,5", "", 1), {},
         WindConfigRecord{1, 1, "", "", 1, 1, "7.5", "", 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeConfigFile(cfg(), defaultConfig(kApp, kDocs)));
        ASSERT_TRUE(writeFile(sample(), "<gpx/>"));
        ASSERT_TRUE(writeFile(wind(), c.bytes));
        messages.texts.clear();
        const ConfigLoadResult r = LoadConfiguration();
        EXPECT_EQ(WindSettings, c.expected);
        EXPECT_EQ(r.windFaults, c.named);
        EXPECT_EQ(readFile(wind()), c.bytes) << "the file is left as it is";
        if (c.named.isEmpty()) {
            EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();
        } else {
            ASSERT_EQ(messages.texts.size(), 1);
            EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("The wind settings file ")));
            for (const QString& n : c.named)
                EXPECT_TRUE(messages.texts[0].contains(n)) << n.toStdString() << " in " << messages.texts[0].toStdString();
        }
        // The wind the start-up gives the route is a number the record holds, never garbage.
        float speed = 0;
        EXPECT_EQ(r.trueWindSpeedValid, numberInText(c.expected.TrueWindSpeedText, speed));
        // What was read is written back as it reads: single-byte texts, nothing to say.
        const QByteArray again = packWindConfig(WindSettings);
        QStringList faults;
        EXPECT_EQ(parseWindConfigRecord(again, &faults), WindSettings);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(" | ").toStdString();
    }
}

TEST(ConfigRecordLayout, WindTextsAreSingleByte)
{
    WindConfigRecord w = defaultWindConfig();
    w.TrueWindSpeedText = QString::fromUtf8("\u00e9\u00b0");   // two Latin-1 characters
    w.TrueWindDirectionText = QString::fromUtf8("\u0416");       // none of Latin-1
    const QByteArray rec = packWindConfig(w);
    ASSERT_EQ(rec.size(), 24);
    EXPECT_EQ(rec.mid(15, 4), QByteArray("\xe9\xb0  ", 4));
    EXPECT_EQ(rec.mid(19, 3), QByteArray("?  ", 3));
    EXPECT_EQ(unpackWindConfig(rec).TrueWindSpeedText, QString::fromUtf8("\u00e9\u00b0"));
}

TEST_F(SettingsFiles, AnUnreadableSettingsFileIsReportedAndKept)
{
    // A settings "file" that exists but cannot be opened for reading (here: a folder with a
    // file inside, standing in for a locked file). It must never be deleted or overwritten.
    ASSERT_TRUE(QDir().mkpath(cfg()));
    ASSERT_TRUE(writeFile(cfg() + QStringLiteral("/keep.txt"), "precious"));
    const ConfigLoadResult r = LoadConfiguration();
    EXPECT_TRUE(r.settingsUnreadable);
    EXPECT_FALSE(r.settingsCreated);
    EXPECT_EQ(readFile(cfg() + QStringLiteral("/keep.txt")), QByteArray("precious"));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Corvane|The settings file "))) << messages.texts[0].toStdString();
    // the run goes on with the defaults in memory
    EXPECT_EQ(Config.HomePortIndex, 76);
    EXPECT_EQ(Config.ChartFileName, QStringLiteral("9999-1.cht"));
}

// A settings file that exists but cannot be read is the user's: no later write replaces it,
// not a settings change, not the defaults, not the wind record. (Stand-in for a locked file:
// a link to a folder, which a careless atomic write would simply replace by a file.)
TEST_F(SettingsFiles, AnUnreadableSettingsFileIsNeverWrittenOver)
{
    const QString elsewhere = folders.root() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir().mkpath(folders.appData() + QStringLiteral("/CorvaneVexa")));
    ASSERT_TRUE(QFile::link(elsewhere, cfg()));
    ASSERT_TRUE(QFile::link(elsewhere, WindConfigFilePath()));

    const ConfigLoadResult r = LoadConfiguration();
    ASSERT_TRUE(r.settingsUnreadable);
    messages.texts.clear();

    QString error;
    EXPECT_FALSE(ChangeConfig([](ConfigRecord& c) { c.HomePortIndex = 5; }, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be read"))) << error.toStdString();
    EXPECT_EQ(Config.HomePortIndex, 5); // the change holds for this run
    EXPECT_FALSE(ChangeConfigOnFile([](ConfigRecord& c) { c.ShowWindOptions = -1; }));
    EXPECT_EQ(Config.ShowWindOptions, 0);
    // A window that changes a setting without handling the failure: the user is told.
    EXPECT_FALSE(ChangeConfig([](ConfigRecord& c) { c.VHFRange = 3; }));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Corvane|The settings could not be saved: ")))
        << messages.texts[0].toStdString();
    messages.texts.clear();
    EXPECT_FALSE(WriteConfig());
    EXPECT_FALSE(WriteWindSettings());
    EXPECT_FALSE(WriteDefaultConfiguration());
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Corvane|Unable to create a configuration file.")});

    for (const QString& path : {cfg(), WindConfigFilePath()}) {
        EXPECT_TRUE(QFileInfo(path).isSymLink()) << path.toStdString();
    }
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(SettingsFiles, DefaultsThatCannotBeWrittenSaySo)
{
    // The CorvaneVexa folder cannot be made: a plain file stands in its way.
    ASSERT_TRUE(writeFile(folders.appData() + QStringLiteral("/CorvaneVexa"), "x"));
    EXPECT_FALSE(WriteDefaultConfiguration());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], QStringLiteral("Corvane|Unable to create a configuration file."));
}

TEST_F(SettingsFiles, ChangeRereadsTheFileSoUnsavedAlterationsAreLost)
{
    ASSERT_TRUE(WriteDefaultConfiguration());
    Config.BoatSpeed = 9; // altered in memory, never written
    ASSERT_TRUE(ChangeConfig([](ConfigRecord& c) { c.HomePortIndex = 5; }));
    EXPECT_EQ(Config.HomePortIndex, 5);
    EXPECT_EQ(Config.BoatSpeed, 5.0f);
    ConfigRecord onFile;
    ASSERT_TRUE(readConfigFile(cfg(), onFile));
    EXPECT_EQ(onFile, Config);
    EXPECT_EQ(QFileInfo(cfg()).size(), 3380);
}

// The leg set-up windows change one field on file through a copy: what memory holds beside
// that field is neither written nor lost.
TEST_F(SettingsFiles, ChangeThroughACopyKeepsOtherAlterationsInMemory)
{
    ASSERT_TRUE(WriteDefaultConfiguration());
    Config.BoatSpeed = 9; // altered in memory, never written
    ASSERT_TRUE(ChangeConfigOnFile([](ConfigRecord& c) { c.ShowWindOptions = -1; }));
    EXPECT_EQ(Config.ShowWindOptions, -1);
    EXPECT_EQ(Config.BoatSpeed, 9.0f);
    ConfigRecord onFile;
    ASSERT_TRUE(readConfigFile(cfg(), onFile));
    EXPECT_EQ(onFile.ShowWindOptions, -1);
    EXPECT_EQ(onFile.BoatSpeed, 5.0f);
}

TEST_F(SettingsFiles, WritesLeaveExactlyOneRecord)
{
    // A longer file (another version's, or damaged) becomes one record on the next change.
    QByteArray longer = packConfig(defaultConfig(kApp, kDocs));
    longer.append(QByteArray(100, 'z'));
    ASSERT_TRUE(writeFile(cfg(), longer));
    ASSERT_TRUE(ChangeConfig([](ConfigRecord& c) { c.VHFRange = 15; }));
    EXPECT_EQ(QFileInfo(cfg()).size(), 3380);
    EXPECT_TRUE(messages.texts.isEmpty());
}

// A settings file cut short while the program runs is never read over the settings in use: the
// read says why, and a change saves the settings in use whole, after saying so.
TEST_F(SettingsFiles, AShortFileNeverReplacesTheSettingsInUse)
{
    ConfigRecord mine = defaultConfig(kApp, kDocs);
    mine.HomePortIndex = 12;
    mine.BoatSpeed = 6.5f;
    mine.ChartScaleFilter = 250;
    Config = mine;
    for (const int length : {0, 100, 3000, 3379}) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(writeFile(cfg(), packConfig(mine).left(length)));
        ConfigRecord read = mine;
        read.HomePortIndex = 1;
        QString error;
        EXPECT_FALSE(readConfigFile(cfg(), read, &error));
        EXPECT_EQ(read.HomePortIndex, 1); // untouched
        EXPECT_EQ(error, QStringLiteral("The settings file is damaged: it holds %1 bytes, and a settings record has 3380")
                             .arg(length));
        EXPECT_FALSE(ReadConfig());
        EXPECT_EQ(Config, mine);

        messages.texts.clear();
        ASSERT_TRUE(ChangeConfig([](ConfigRecord& c) { c.VHFRange = 15; }));
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].contains(QDir::toNativeSeparators(cfg()))) << messages.texts[0].toStdString();
        EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("is damaged: it holds %1 bytes").arg(length)))
            << messages.texts[0].toStdString();
        EXPECT_EQ(QFileInfo(cfg()).size(), 3380);
        ConfigRecord saved;
        ASSERT_TRUE(readConfigFile(cfg(), saved));
        EXPECT_EQ(saved.HomePortIndex, 12);
        EXPECT_EQ(saved.BoatSpeed, 6.5f);
        EXPECT_EQ(saved.ChartScaleFilter, 250.0f);
        EXPECT_EQ(saved.VHFRange, 15.0f);
        Config = mine;

        // The leg set-up windows' form of a change keeps the settings in use as well.
        ASSERT_TRUE(writeFile(cfg(), packConfig(mine).left(length)));
        messages.texts.clear();
        ASSERT_TRUE(ChangeConfigOnFile([](ConfigRecord& c) { c.ShowWindOptions = -1; }));
        EXPECT_EQ(messages.texts.size(), 1);
        ASSERT_TRUE(readConfigFile(cfg(), saved));
        EXPECT_EQ(saved.HomePortIndex, 12);
        EXPECT_EQ(saved.ShowWindOptions, -1);
        Config = mine;
    }
}

// At start-up there are no settings in use yet: a short file gives what it holds whole, the rest
// the defaults, and the user is told; the file is kept until a setting changes.
TEST_F(SettingsFiles, AShortFileAtStartUpIsReadAsFarAsItGoesAndReported)
{
    ConfigRecord mine = defaultConfig(kApp, kDocs);
    mine.HomePortIndex = 12;
    mine.ChartFileName = QStringLiteral("0001-1.cht");
    mine.ChartScaleFilter = 250;
    ASSERT_TRUE(writeFile(cfg(), packConfig(mine).left(3000)));
    ASSERT_TRUE(writeFile(sample(), "<gpx/>"));
    const ConfigLoadResult r = LoadConfiguration();
    EXPECT_TRUE(r.settingsShort);
    EXPECT_EQ(Config.HomePortIndex, 12);                            // held whole: read
    EXPECT_EQ(Config.ChartFileName, QStringLiteral("9999-1.cht"));  // cut by the file's end: default
    EXPECT_EQ(Config.ChartScaleFilter, 5000.0f);                    // missing: default
    EXPECT_EQ(Config.ChartsFolder, joinPath(appFolder(), QStringLiteral("Charts")));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QDir::toNativeSeparators(cfg()))) << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("it holds 3000 bytes"))) << messages.texts[0].toStdString();
    EXPECT_EQ(QFileInfo(cfg()).size(), 3000);
}

TEST_F(SettingsFiles, AnEmptySettingsFileReadsAsTheDefaults)
{
    ASSERT_TRUE(writeFile(cfg(), QByteArray()));
    ASSERT_TRUE(writeFile(sample(), "<gpx/>"));
    const ConfigLoadResult r = LoadConfiguration();
    EXPECT_FALSE(r.settingsCreated);
    EXPECT_EQ(Config, defaultConfig(appFolder(), documentsFolder()));
}

TEST_F(SettingsFiles, FileExists)
{
    EXPECT_FALSE(FileExists(cfg()));
    EXPECT_FALSE(FileExists(folders.appData())); // a folder is not a file
    ASSERT_TRUE(writeFile(cfg(), "x"));
    EXPECT_TRUE(FileExists(cfg()));
}

TEST(ConfigNumbers, NumberInText)
{
    struct Case { const char* text; bool ok; float v; };
    for (const Case c : {Case{"5.0", true, 5}, {"14.0", true, 14}, {"290", true, 290}, {" 7 ", true, 7}, {"12kn", true, 12},
                         {"", false, 0}, {"abc", false, 0}, {"-", false, 0}, {".5", true, 0.5f}}) {
        float v = -99;
        EXPECT_EQ(numberInText(QString::fromLatin1(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.v) << c.text;
        }
    }
}
