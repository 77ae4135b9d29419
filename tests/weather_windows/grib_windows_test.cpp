// The GRIB import window, the wind file viewer and the grid file viewer driven as a person
// would: the open dialog answered with a file, the list read back, the messages recorded, the
// wind options stored when the window closes, and the files they leave on disk.

#include "foundation/config.h"
#include "foundation/julian.h"
#include "foundation/messages.h"
#include "support/test_support.h"
#include "support/window_gallery.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "weather/grib_grid_file.h"
#include "weather/wind_file.h"
#include "weather/windows/frm_grib_import.h"
#include "weather/windows/frm_view_smart_met.h"
#include "weather/windows/frm_view_wind.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace corvane;

namespace {

// The sample forecast: 25 three-hourly steps of u and v on 25 x 13 points from 15 June 2026 00 UTC.
constexpr int kSampleMessages = 50;
constexpr int kSampleRecords = 1 + 25 * 25 * 13;
// The sample's first point (52.5N 2W at 00:00 on 15 June 2026): u 6.0, v 1.45 m/s.
const char* const kSampleFirstLine = "15/6/2026\t00:00\t12.0 @ 256°T\t52.30.00N, 002.00.00W";

QString sourceSample() { return QStringLiteral(CORVANE_SOURCE_DIR "/data/Grib/Sample.grb"); }

QStringList listLines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Offsets of the messages of GRIB bytes, from each message's stated length.
std::vector<int> messageStarts(const QByteArray& bytes)
{
    std::vector<int> starts;
    for (int o = 0; o + 8 <= bytes.size();) {
        starts.push_back(o);
        const int length = (uint8_t(bytes[o + 4]) << 16) | (uint8_t(bytes[o + 5]) << 8) | uint8_t(bytes[o + 6]);
        if (length <= 0)
            break;
        o += length;
    }
    return starts;
}

class GribWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedConfig = Config;
        folders = std::make_unique<test::TempFolders>();
        Config = defaultConfig(folders->app(), folders->documents());
        gribFolder = folders->documents() + QStringLiteral("/CorvaneVexa/Grib Data");
        QDir().mkpath(gribFolder);
        QDir().mkpath(folders->appData() + QStringLiteral("/CorvaneVexa"));
        sample = gribFolder + QStringLiteral("/Sample.grb");
        ASSERT_TRUE(QFile::copy(sourceSample(), sample));
        windPath = WindFilePath();
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        WaypointsDialogs& d = waypointsDialogs();
        d.openFile = [this](QWidget*, const QString& folder, const QString& filter) {
            openedIn << folder;
            filters << filter;
            return nextFile;
        };
    }
    void TearDown() override
    {
        resetWaypointsDialogs();
        setMessageHandler(oldHandler);
        folders.reset();
        Config = savedConfig;
    }

    // "Open Grib File" with the dialog answering `file` (empty: cancelled).
    void open(FrmGribImport& w, const QString& file)
    {
        nextFile = file;
        QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
    }
    ConfigRecord configOnFile()
    {
        ConfigRecord c;
        EXPECT_TRUE(readConfigFile(ConfigFilePath(), c));
        return c;
    }

    ConfigRecord savedConfig;
    std::unique_ptr<test::TempFolders> folders;
    QString gribFolder, sample, windPath, nextFile;
    QStringList messages, openedIn, filters;
    MessageHandler oldHandler;
};

} // namespace

TEST_F(GribWindows, ImportWindowOpensWithItsInstructionsHeadingsAndTheStoredOptions)
{
    struct Case {
        int16_t useManualWind, showWindGrid;
        bool useGribChecked, showWindChecked;
    };
    const Case cases[] = {{-1, 0, false, false}, {0, -1, true, true}, {0, 0, true, false}, {1, 1, false, true}};
    for (const Case& c : cases) {
        Config.UseManualWind = c.useManualWind;
        Config.ShowWindGrid = c.showWindGrid;
        FrmGribImport w;
        w.show();
        EXPECT_EQ(w.windowTitle(), "Import Grib Data");
        EXPECT_EQ(w.chkUseGrib->isChecked(), c.useGribChecked) << c.useManualWind;
        EXPECT_EQ(w.chkShowwind->isChecked(), c.showWindChecked) << c.showWindGrid;
        EXPECT_EQ(w.chkUseGrib->text(), "Use Imported GRIB Wind");
        EXPECT_EQ(w.chkShowwind->text(), "Show Wind");
        EXPECT_EQ(w.Frame1->title(), "Select GRIB Data");
        EXPECT_EQ(w.Frame2->title(), "Wind Configuration Options");
        EXPECT_EQ(w.cmdOpen->text(), "Open Grib File");
        EXPECT_EQ(w.cmdExit->text(), "Close");
        EXPECT_EQ(w.List1->count(), 0);
        EXPECT_TRUE(w.GribFileName.isEmpty());
    }
    FrmGribImport w;
    w.show();
    const QStringList instructions = w.Label2->text().split("\r\n");
    ASSERT_EQ(instructions.size(), 3);
    EXPECT_TRUE(instructions[0].startsWith("Press the 'OpenGrib File' button"));
    EXPECT_TRUE(instructions[2].endsWith("whenever a new forecast is downloaded."));
    // The headings cannot be edited.
    EXPECT_EQ(w.Text1->text(), "Rec No\tTime\tParam Number");
    QTest::keyClicks(w.Text1, "xyz");
    QTest::keyClick(w.Text1, Qt::Key_Backspace);
    EXPECT_EQ(w.Text1->text(), "Rec No\tTime\tParam Number");
}

TEST_F(GribWindows, ImportingTheSampleListsEveryMessageAndReplacesTheWindFile)
{
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    Config.GribFolder = gribFolder + "/../";
    ASSERT_TRUE(test::writeFile(windPath, QByteArray(40, '\x7f'))); // an earlier import
    FrmGribImport w;
    int replaced = 0;
    QObject::connect(&w, &FrmGribImport::windFileReplaced, [&] { ++replaced; });
    w.show();
    open(w, sample);
    QLocale::setDefault(before);

    // The dialog started in the stored folder with the GRIB filter.
    EXPECT_EQ(openedIn, QStringList{gribFolder + "/../"});
    EXPECT_TRUE(filters.value(0).contains("*.grb"));
    EXPECT_EQ(w.GribFileName, sample);

    // One line per message: number, valid hour, parameter.
    const QStringList lines = listLines(w.List1);
    ASSERT_EQ(lines.size(), kSampleMessages);
    EXPECT_EQ(lines[0], "0\t0\t33");
    EXPECT_EQ(lines[1], "1\t0\t34");
    EXPECT_EQ(lines[2], "2\t3\t33");
    EXPECT_EQ(lines[15], "15\t21\t34");
    EXPECT_EQ(lines[16], "16\t0\t33"); // the next day
    EXPECT_EQ(lines[49], "49\t0\t34");
    EXPECT_EQ(messages, QStringList{"File Imported"});
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(w.cmdOpen->isEnabled());
    EXPECT_TRUE(w.cmdExit->isEnabled());
    EXPECT_FALSE(w.importRunning());

    // The wind file holds the header and every point of every step.
    const QByteArray bytes = test::readFile(windPath);
    ASSERT_EQ(bytes.size(), kSampleRecords * WindFileRecordLength);
    const std::vector<WindFileRecord> records = UnpackWindFile(bytes);
    EXPECT_EQ(records[0], (WindFileRecord{0, 0, 1, 0, 0}));

    // The folder of the file chosen is stored (with its closing separator), on file too, and
    // the next dialog starts there.
    EXPECT_EQ(Config.GribFolder, gribFolder + "/");
    EXPECT_EQ(configOnFile().GribFolder, gribFolder + "/");
    open(w, QString());
    EXPECT_EQ(openedIn.value(1), gribFolder + "/");

    // The viewer lists what was imported, from record 2 on.
    FrmViewSmartMet viewer(nullptr, windPath);
    viewer.show();
    ASSERT_EQ(viewer.List1->count(), kSampleRecords - 1);
    EXPECT_EQ(viewer.List1->item(0)->text(), QString::fromUtf8(kSampleFirstLine));
    // The last step is 18 June 00:00; its last point is the grid's south-east corner.
    EXPECT_EQ(viewer.List1->item(viewer.List1->count() - 1)->text().section('\t', 0, 1), "18/6/2026\t00:00");
    EXPECT_EQ(viewer.List1->item(viewer.List1->count() - 1)->text().section('\t', 3), "49.30.00N, 004.00.00E");
}

TEST_F(GribWindows, ImportsThatCannotBeUsedLeaveTheWindFileAndSaySo)
{
    const QByteArray good = test::readFile(sample);
    const std::vector<int> starts = messageStarts(good);
    ASSERT_EQ(int(starts.size()), kSampleMessages);
    QByteArray edition2 = good;
    for (int s : starts)
        edition2[s + 7] = 2;
    QByteArray damagedFirst = good;
    damagedFirst[starts[0] + 7] = 2;

    struct Case {
        const char* what;
        QString file;      // empty: the dialog is cancelled
        QByteArray bytes;  // written to the file first (unless the file is missing)
        bool write;
        const char* message; // the start of the closing message; empty: none
        const char* notice;  // a part of the notices shown with it
        int lines;
        bool windFileReplaced;
        // The message the notice names as left out, numbered as the list numbers its rows
        // ("Rec No", from 0): the list holds every other number from 0 on; -1: none named.
        int leftOut = -1;
    };
    const Case cases[] = {
        {"the dialog cancelled", QString(), {}, false, "", "", 0, false},
        {"a file that is not there", gribFolder + "/gone.grb", {}, false, "The GRIB file", "could not be read", 0, false},
        {"a text file", gribFolder + "/notes.grb", "Forecast follows by mail\n", true,
         "The file holds no GRIB message - the wind file is unchanged", "not GRIB data", 0, false},
        // an empty file is no forecast: the wind file imported before stays
        {"an empty file", gribFolder + "/empty.grb", QByteArray(), true,
         "The file holds no GRIB message - the wind file is unchanged", "", 0, false},
        {"every message of edition 2", gribFolder + "/ed2.grb", edition2, true,
         "No message of the file could be read - the wind file is unchanged", "wrong edition number", 0, false},
        {"the first message of edition 2", gribFolder + "/ed2first.grb", damagedFirst, true, "File Imported",
         "Message 0 (octet 1): Grib file wrong edition number (2) - left out", kSampleMessages - 1, true, 0},
        {"a file cut inside its fourth message", gribFolder + "/cut.grb", good.left(starts[3] + 40), true, "File Imported",
         "Message 3 (octet", 3, true, 3},
        {"trailing filler after the last message", gribFolder + "/filler.grb", good + QByteArray(16, '\0'), true,
         "File Imported", "16 octets at octet", kSampleMessages, true},
        {"filler between the messages", gribFolder + "/gaps.grb",
         good.left(starts[1]) + QByteArray(12, '\0') + good.mid(starts[1], starts[2] - starts[1]) + QByteArray(12, '\0')
             + good.mid(starts[2]),
         true, "File Imported", "24 octets in 2 places are not GRIB data - stepped over", kSampleMessages, true},
    };
    const QByteArray earlier(60, '\x11');
    for (const Case& c : cases) {
        ASSERT_TRUE(test::writeFile(windPath, earlier));
        if (c.write) {
            ASSERT_TRUE(test::writeFile(c.file, c.bytes)) << c.what;
        }
        messages.clear();
        FrmGribImport w;
        bool replaced = false;
        QObject::connect(&w, &FrmGribImport::windFileReplaced, [&] { replaced = true; });
        w.show();
        open(w, c.file);
        EXPECT_EQ(w.List1->count(), c.lines) << c.what;
        EXPECT_EQ(replaced, c.windFileReplaced) << c.what;
        if (!*c.message) {
            EXPECT_TRUE(messages.isEmpty()) << c.what;
            EXPECT_TRUE(w.GribFileName.isEmpty()) << c.what;
        } else {
            ASSERT_EQ(messages.size(), 1) << c.what;
            EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(c.message))) << c.what << ": " << messages[0].toStdString();
            EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.notice))) << c.what << ": " << messages[0].toStdString();
        }
        if (c.leftOut >= 0) {
            EXPECT_TRUE(messages.value(0).contains(QStringLiteral("Message %1 (").arg(c.leftOut))) << c.what;
            QStringList numbers, expected;
            for (const QString& line : listLines(w.List1))
                numbers << line.section(QLatin1Char('\t'), 0, 0);
            for (int k = 0; k <= c.lines; ++k)
                if (k != c.leftOut)
                    expected << QString::number(k);
            EXPECT_EQ(numbers, expected.mid(0, c.lines)) << c.what;
        }
        EXPECT_EQ(test::readFile(windPath) != earlier, c.windFileReplaced) << c.what;
        EXPECT_TRUE(w.cmdOpen->isEnabled()) << c.what;
    }
}

TEST_F(GribWindows, ImportAfterAnImportShowsOnlyTheNewFile)
{
    FrmGribImport w;
    w.show();
    open(w, sample);
    ASSERT_EQ(w.List1->count(), kSampleMessages);
    const QString small = gribFolder + "/greenwich.grb";
    ASSERT_TRUE(QFile::copy(test::testDataFolder() + "/weather/greenwich.grb", small));
    messages.clear();
    open(w, small);
    EXPECT_LT(w.List1->count(), kSampleMessages);
    EXPECT_EQ(w.List1->item(0)->text().section('\t', 0, 0), "0");
    EXPECT_EQ(messages.value(0).section('\n', 0, 0), "File Imported");
    // Nothing of the larger import stays behind in the wind file.
    EXPECT_LT(test::readFile(windPath).size(), kSampleRecords * WindFileRecordLength);
}

TEST_F(GribWindows, AFailedWriteKeepsTheListAndReportsIt)
{
    // The wind file's folder is a file: nothing can be written there.
    const QString blocked = folders->root() + "/blocked";
    ASSERT_TRUE(test::writeFile(blocked, "x"));
    FrmGribImport w(nullptr, blocked + "/~wind.dat");
    bool replaced = false;
    QObject::connect(&w, &FrmGribImport::windFileReplaced, [&] { replaced = true; });
    w.show();
    open(w, sample);
    EXPECT_EQ(w.List1->count(), kSampleMessages);
    EXPECT_FALSE(replaced);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("could not be written")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("The earlier wind file is unchanged."));
    EXPECT_FALSE(w.LastImport.windFileWritten);
}

TEST_F(GribWindows, AShortFileNameAsksForAFile)
{
    FrmGribImport w;
    w.show();
    w.GribFileName = "a.gr";
    w.ReadGribFile();
    EXPECT_EQ(messages, QStringList{"Select a file"});
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_FALSE(QFile::exists(windPath));
}

// Options changed in the window are applied when the close's question is answered Yes: set,
// stored, and the main window told; with nothing changed the window closes without a question.
TEST_F(GribWindows, ClosingWithYesStoresTheWindOptions)
{
    struct Case {
        const char* what;
        int16_t useManualBefore, showGridBefore;
        bool useGrib, showWind;
        bool byCloseBox;
        int16_t useManualAfter, showGridAfter;
        bool changed;
    };
    const Case cases[] = {
        {"GRIB wind on, grid off", -1, -1, true, false, false, 0, 0, true},
        {"manual wind, grid on", 0, 0, false, true, false, -1, -1, true},
        // Nothing to apply: no question, and the settings file is not written.
        {"nothing changed", 0, -1, true, true, false, 0, -1, false},
        {"the close box stores them too", -1, 0, true, true, true, 0, -1, true},
        {"an odd stored value is put right when applied", 1, 1, false, false, false, -1, 0, true},
    };
    QStringList asked;
    const MessagePresenter before = setMessagePresenter({});
    MessagePresenter yes = before;
    yes.askYesNoCancel = [&](const QString& text, const QString&, QObject*) {
        asked << text;
        return Answer::Yes;
    };
    setMessagePresenter(yes);
    for (const Case& c : cases) {
        asked.clear();
        Config.UseManualWind = c.useManualBefore;
        Config.ShowWindGrid = c.showGridBefore;
        const QByteArray fileBefore = test::readFile(ConfigFilePath());
        int changes = 0;
        {
            FrmGribImport w;
            QObject::connect(&w, &FrmGribImport::windSettingsChanged, [&] { ++changes; });
            w.show();
            if (w.chkUseGrib->isChecked() != c.useGrib)
                QTest::mouseClick(w.chkUseGrib, Qt::LeftButton, {}, QPoint(w.chkUseGrib->width() - 8, w.chkUseGrib->height() / 2));
            if (w.chkShowwind->isChecked() != c.showWind)
                QTest::mouseClick(w.chkShowwind, Qt::LeftButton, {}, QPoint(w.chkShowwind->width() - 8, w.chkShowwind->height() / 2));
            ASSERT_EQ(w.chkUseGrib->isChecked(), c.useGrib) << c.what;
            ASSERT_EQ(w.chkShowwind->isChecked(), c.showWind) << c.what;
            if (c.byCloseBox)
                w.close();
            else
                QTest::mouseClick(w.cmdExit, Qt::LeftButton);
            EXPECT_FALSE(w.isVisible()) << c.what;
        }
        EXPECT_EQ(Config.UseManualWind, c.useManualAfter) << c.what;
        EXPECT_EQ(Config.ShowWindGrid, c.showGridAfter) << c.what;
        if (c.changed) {
            const ConfigRecord stored = configOnFile();
            EXPECT_EQ(stored.UseManualWind, c.useManualAfter) << c.what;
            EXPECT_EQ(stored.ShowWindGrid, c.showGridAfter) << c.what;
        } else {
            EXPECT_EQ(test::readFile(ConfigFilePath()), fileBefore) << c.what;
        }
        EXPECT_EQ(changes, c.changed ? 1 : 0) << c.what;
        EXPECT_EQ(asked, c.changed ? QStringList{"The wind options have been changed but not applied. Apply them before closing?"}
                                   : QStringList{})
            << c.what;
    }
    setMessagePresenter(before);
}

TEST_F(GribWindows, WindFileViewerListsEveryRecordAfterTheHeader)
{
    const std::vector<WindFileRecord> records = {
        {0, 0, 1, 0, 0},
        {3000.5f, 50.5f, -1.25f, 7.96f, 45},   // 19 March 2008 12:00
        {3288.0f, 51.0f, 1.5f, 999, 0},         // 1 January 2009 00:00, no wind value
        {3288.875f, -33.75f, 151.25f, 0.04f, 359.6f},
        {0.25f, 0, 0, 20, 270},
        // Damaged values are no wind either: shown as not available, never as numbers.
        {0.25f, 0, 0, -5, 720},
        {0.25f, 0, 0, -1e30f, 10},
        {0.25f, 0, 0, 250, -1e30f},
        {0.25f, 0, 0, 12, -90},
    };
    ASSERT_TRUE(test::writeFile(windPath, PackWindFile(records)));
    struct Case {
        QLocale locale;
        QStringList lines;
    };
    const Case cases[] = {
        {QLocale::c(),
         {QString::fromUtf8("19/3/2008\t12:00\t8.0 @ 045°T\t50.30.00N, 001.15.00W"),
          QString::fromUtf8("1/1/2009\t00:00\tnot available\t51.00.00N, 001.30.00E"),
          QString::fromUtf8("1/1/2009\t21:00\t0.0 @ 360°T\t33.45.00S, 151.15.00E"),
          QString::fromUtf8("1/1/2000\t06:00\t20.0 @ 270°T\t00.00.00N, 000.00.00E"),
          QString::fromUtf8("1/1/2000\t06:00\tnot available\t00.00.00N, 000.00.00E"),
          QString::fromUtf8("1/1/2000\t06:00\tnot available\t00.00.00N, 000.00.00E"),
          QString::fromUtf8("1/1/2000\t06:00\tnot available\t00.00.00N, 000.00.00E"),
          QString::fromUtf8("1/1/2000\t06:00\tnot available\t00.00.00N, 000.00.00E")}},
        // The speed takes the locale's decimal separator.
        {QLocale(QLocale::German, QLocale::Germany),
         {QString::fromUtf8("19/3/2008\t12:00\t8,0 @ 045°T\t50.30.00N, 001.15.00W")}},
    };
    const QLocale before;
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        FrmViewSmartMet w(nullptr, windPath);
        w.show();
        EXPECT_EQ(w.windowTitle(), "View Wind Data");
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        const QStringList shown = listLines(w.List1);
        ASSERT_EQ(shown.size(), 8) << c.locale.name().toStdString();
        EXPECT_EQ(shown.mid(0, c.lines.size()), c.lines) << c.locale.name().toStdString();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_FALSE(w.isVisible());
    }
    QLocale::setDefault(before);
}

// The viewers' lines are columns: a point without wind ("not available", longer than a wind
// figure) keeps its position under the positions of the points with wind, and so do dates and
// speeds of every width; each column ends a clear space before the next begins (the widest
// date never runs into its time: "19/3/200812:00").
TEST_F(GribWindows, WindFileViewerColumnsLineUp)
{
    const std::vector<WindFileRecord> records = {
        {0, 0, 1, 0, 0},
        {3288.5f, 52.5f, 3.75f, 7.96f, 45},      // 1/1/2009 12:00
        {3288.5f, 52.5f, 3.75f, 999, 0},         // no wind
        {3600.25f, 52.5f, -3.75f, 123.4f, 5},    // 9/11/2009, a wide speed
        {3288.5f, 52.5f, 3.75f, 999, 0},
        {3300.75f, -52.5f, 123.75f, 0.4f, 270},  // 13/1/2009
    };
    GribGridRecord a;
    a.Time = JulianDate(19, 3, 2008, 12, 0, 0);
    a.Lat = 50.5f;
    a.Lon = -1.25f;
    a.WindSpeed = 7.96f;
    a.WindDirection = 45;
    a.Precipitation = 0.5f;
    a.Pressure = 101325;
    GribGridRecord b = a;
    b.Time = JulianDate(1, 1, 2009, 6, 0, 0);
    b.WindSpeed = 123.4f;
    b.Precipitation = -1;
    b.Pressure = 2;
    const QString gridPath = folders->root() + "/grid.tmp";
    ASSERT_TRUE(test::writeFile(windPath, PackWindFile(records)));
    ASSERT_TRUE(test::writeFile(gridPath, PackGribGridFile({a, b})));
    struct Row {
        const char* viewer;
        std::function<std::unique_ptr<QDialog>()> open;
        int lines;
    } rows[] = {
        {"View Wind Data (the wind file)", [&] { return std::make_unique<FrmViewSmartMet>(nullptr, windPath); }, 5},
        {"the grid file's viewer", [&] { return std::make_unique<FrmViewWind>(nullptr, gridPath); }, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.viewer);
        const std::unique_ptr<QDialog> w = row.open();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        auto* list = w->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), row.lines);
        EXPECT_EQ(test::tabColumnFaults(list), QStringList{});
    }
    FrmViewSmartMet w(nullptr, windPath);
    EXPECT_TRUE(w.List1->item(1)->text().contains("not available\t52.30.00N, 003.45.00E")) << w.List1->item(1)->text().toStdString();
}

TEST_F(GribWindows, WindFileViewerWithoutRecords)
{
    struct Case {
        const char* what;
        bool write;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"no wind file", false, {}},
        {"an empty wind file", true, QByteArray()},
        {"the header alone", true, PackWindFile({WindFileRecord{0, 0, 1, 0, 0}})},
        {"the header and part of a record", true, PackWindFile({WindFileRecord{0, 0, 1, 0, 0}}) + QByteArray(12, '\1')},
        {"the header and records of zeros", true, PackWindFile({WindFileRecord{0, 0, 1, 0, 0}}) + QByteArray(60, '\0')},
        {"zeros alone", true, QByteArray(100, '\0')},
    };
    for (const Case& c : cases) {
        QFile::remove(windPath);
        if (c.write) {
            ASSERT_TRUE(test::writeFile(windPath, c.bytes));
        }
        FrmViewSmartMet w(nullptr, windPath);
        w.show();
        EXPECT_EQ(w.List1->count(), 0) << c.what;
        QStringList said;
        for (QLabel* label : w.findChildren<QLabel*>())
            if (label->isVisible())
                said << label->text();
        QStringList expected{"The wind file holds no wind records:\n" + QDir::toNativeSeparators(windPath)};
        // An incomplete end is said too, in the words every record reader uses.
        if (c.bytes.size() % WindFileRecordLength != 0)
            expected.append("File: " + QDir::toNativeSeparators(windPath) + "\r\n"
                             + recordSizeFault(c.bytes.size(), WindFileRecordLength));
        EXPECT_EQ(said, expected) << c.what;
        // Looking creates nothing.
        EXPECT_EQ(QFile::exists(windPath), c.write) << c.what;
    }
}

TEST_F(GribWindows, GridFileOfTheImportAndItsViewer)
{
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    const QString gridPath = GribGridFilePath();
    FrmGribImport w;
    w.show();
    // Nothing read yet: an empty grid file.
    ASSERT_TRUE(w.BuildGribGridFile(gridPath));
    EXPECT_EQ(test::readFile(gridPath).size(), 0);
    open(w, sample);
    ASSERT_EQ(w.List1->count(), kSampleMessages);
    ASSERT_TRUE(w.BuildGribGridFile());
    // 25 steps on the refined grid of (2 x 25 - 1) x (2 x 13 - 1) points.
    constexpr int kGridRecords = 25 * 49 * 25;
    ASSERT_EQ(test::readFile(gridPath).size(), kGridRecords * GribGridRecordLength);

    FrmViewWind viewer(nullptr, gridPath);
    viewer.show();
    EXPECT_EQ(viewer.windowTitle(), "Form1");
    ASSERT_EQ(viewer.List1->count(), kGridRecords);
    // The first point as the wind file has it, at 0.5144 m/s a knot; no pressure, no rain.
    const QStringList first = viewer.List1->item(0)->text().split('\t');
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first[0], "15/6/2026");
    EXPECT_EQ(first[1], "00:00");
    EXPECT_EQ(first[2], QString::fromUtf8("12.0 @ 256°T"));
    EXPECT_EQ(first[3], "not available"); // the -1 of "no rain" is no figure
    EXPECT_EQ(first[5], "52.30.00N, 002.00.00W");
    // The next point is a new one, half way to the second row.
    EXPECT_EQ(viewer.List1->item(1)->text().section('\t', 5), "52.22.50N, 002.00.00W");
    QTest::mouseClick(viewer.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(viewer.isVisible());

    // A grid file that cannot be written says so and keeps the earlier one.
    const QString blocked = folders->root() + "/blocked";
    ASSERT_TRUE(test::writeFile(blocked, "x"));
    QString error;
    EXPECT_FALSE(w.BuildGribGridFile(blocked + "/~GrDa.tmp", &error));
    EXPECT_TRUE(error.contains("could not be written")) << error.toStdString();
    QLocale::setDefault(before);
}

TEST_F(GribWindows, GridFileViewerLines)
{
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    GribGridRecord a;
    a.Time = JulianDate(19, 3, 2008, 12, 0, 0);
    a.Lat = 50.5f;
    a.Lon = -1.25f;
    a.WindSpeed = 7.96f;
    a.WindDirection = 45;
    a.Precipitation = 0.5f;
    a.Pressure = 101325;
    GribGridRecord b = a;
    b.Time = JulianDate(19, 3, 2008, 18, 0, 0);
    b.Pressure = 2;
    b.Precipitation = -1;
    const QString gridPath = folders->root() + "/grid.tmp";
    ASSERT_TRUE(test::writeFile(gridPath, PackGribGridFile({a, b})));
    FrmViewWind w(nullptr, gridPath);
    w.show();
    EXPECT_EQ(listLines(w.List1),
              (QStringList{QString::fromUtf8("19/3/2008\t12:00\t8.0 @ 045°T\t0.5\t101325\t50.30.00N, 001.15.00W"),
                           // The -1 of "no precipitation" is no figure.
                           QString::fromUtf8("19/3/2008\t18:00\t8.0 @ 045°T\tnot available\t000002\t50.30.00N, 001.15.00W")}));
    QLocale::setDefault(before);

    // No grid file: nothing listed and nothing created.
    FrmViewWind none(nullptr, folders->root() + "/none.tmp");
    EXPECT_EQ(none.List1->count(), 0);
    EXPECT_FALSE(QFile::exists(folders->root() + "/none.tmp"));
}
