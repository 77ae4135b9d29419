// The Wind menu in the running program on the sample data: the two wind source items with
// their check marks, the setting and the route's winds; the GRIB request on the clipboard; the
// true and apparent wind window, whose true wind becomes the manual wind.
#include "app/sample_program_fixture.h"
#include "chart/chart_state.h"
#include "foundation/config.h"
#include "foundation/program_clock.h"
#include "platform/settings_store.h"
#include "weather/grib_request.h"
#include "weather/wind_file.h"
#include "weather/wind_source.h"
#include "weather/windows/frm_true_app_wind.h"
#include "polars/windows/frm_wind.h"
#include "menu_items.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

using namespace corvane;

namespace {

// Each test starts the whole program through the base fixture, picks Wind menu items by name and
// checks what follows in the setting, the marks, the files and the route. SetUp pins the manual
// wind to 5.0 and 290, while most tests write a wind file of 12 and 200, so the numbers at a route
// point tell which source supplied them. The helpers read the window, the settings file and the
// route directly. Tests of route winds load the sample route before they check it, and most write
// the wind file before switching to it.
class WindCommandsWiringTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        // Saved after the base SetUp, so the copy is what the program started with, and put back
        // in TearDown before the base takes its parts down. Without this, changes such as the
        // calculator test's 11.0 and 064 would stay in WindSettings.
        savedWind = WindSettings;
        WindSettings.TrueWindSpeedText = "5.0";
        WindSettings.TrueWindDirectionText = "290";
    }
    void TearDown() override
    {
        WindSettings = savedWind;
        test::SampleProgramTest::TearDown();
    }

    bool checked(const char* item) const { return window->item(item)->isChecked(); }
    // Reads the settings file afresh instead of looking at Config, so a switch made in memory but
    // not written shows as a mismatch.
    int16_t sourceOnFile() const
    {
        ConfigRecord onFile;
        EXPECT_TRUE(readConfigFile(ConfigFilePath(), onFile));
        return onFile.UseManualWind;
    }
    // Every route point's wind, in the route's wind table and in its own fields.
    void expectRouteWind(float speed, float direction, const char* what)
    {
        // Route points count from 1 up to and including pointCount(). With no route loaded the
        // loop checks nothing, so load one first. The comparison is exact, with no tolerance.
        for (int k = 1; k <= parts.routes.pointCount(); ++k) {
            EXPECT_EQ(parts.routes.RoutePointWinds.at(size_t(k)), (RoutePointWind{speed, direction})) << what << " " << k;
            EXPECT_EQ(parts.routes.point(k).WindSpeed, speed) << what << " " << k;
            EXPECT_EQ(parts.routes.point(k).WindDirection, direction) << what << " " << k;
        }
    }
    // A wind file with one wind over the sample route's waters for every three-hour slot from
    // the day before the working day to two days after it.
    void writeWindFile(float speed, float direction)
    {
        // Days since 1 January 2000. ProgramDayOfYear counts from 1, hence the minus one: day 1 of
        // 2001 gives 366, as 2000 was a leap year.
        const int today = int(QDate(2000, 1, 1).daysTo(QDate(ProgramYear, 1, 1).addDays(ProgramDayOfYear - 1)));
        // The first record is the file's header, not a wind; the winds follow it.
        std::vector<WindFileRecord> records{{0, 0, 1, 0, 0}};
        // A record's time is the day number plus a fraction, so slot 3 adds 0.375, which is 09:00.
        // Steps of 0.25 are exact in a float, so both upper edges are reached: 9 longitudes by 5
        // latitudes, 45 points a slot, and 1440 winds over 4 days of 8 slots.
        for (int day = today - 1; day <= today + 2; ++day)
            for (int slot = 0; slot < 8; ++slot)
                for (float lon = 0.5f; lon <= 2.5f; lon += 0.25f)
                    for (float lat = 50.5f; lat <= 51.5f; lat += 0.25f)
                        records.push_back({float(day) + float(slot) / 8.0f, lat, lon, speed, direction});
        ASSERT_TRUE(test::writeFile(WindFilePath(), PackWindFile(records)));
    }

    WindConfigRecord savedWind;
};

} // namespace

TEST_F(WindCommandsWiringTest, EveryWindItemIsLive)
{
    for (const char* item : {"mnuWindEnter", "mnuUserEntered", "mnuSmartMet", "mnuSaildocs", "mnuWindGribImport",
                             "mnuViewSmartMet", "mnuWindTrueApp"})
        EXPECT_TRUE(window->item(item)->isEnabled()) << item;
}

TEST_F(WindCommandsWiringTest, TheGribItemTogglesTheSourceItsMarksAndTheRouteWinds)
{
    // A failed ASSERT inside a helper leaves only that helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    writeWindFile(12, 200);
    ASSERT_EQ(Config.UseManualWind, ManualWindSource);
    EXPECT_TRUE(checked("mnuUserEntered"));
    EXPECT_FALSE(checked("mnuSmartMet"));

    test::chooseMenuItem(*window, "mnuSmartMet");
    EXPECT_EQ(Config.UseManualWind, GribWindSource);
    EXPECT_EQ(sourceOnFile(), GribWindSource);
    EXPECT_TRUE(checked("mnuSmartMet"));
    EXPECT_FALSE(checked("mnuUserEntered"));
    // The file holds the same wind at every place and time, so the arrival time at a point does
    // not affect the expected value.
    expectRouteWind(12, 200, "the file's wind");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();

    // The same item chosen again must go back to the manual wind, both in memory and on file.
    test::chooseMenuItem(*window, "mnuSmartMet");
    EXPECT_EQ(Config.UseManualWind, ManualWindSource);
    EXPECT_EQ(sourceOnFile(), ManualWindSource) << "the settings file could be opened again at once";
    EXPECT_TRUE(checked("mnuUserEntered"));
    EXPECT_FALSE(checked("mnuSmartMet"));
    expectRouteWind(5, 290, "the manual wind");
}

TEST_F(WindCommandsWiringTest, TheManualItemIsNoToggleAndTakesThePointsBackFromTheFile)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    writeWindFile(12, 200);
    test::chooseMenuItem(*window, "mnuSmartMet");
    expectRouteWind(12, 200, "the file's wind");
    // The first pass leaves the file's wind. The second starts with the manual source already set,
    // where a toggle would wrongly switch back to the file.
    for (int i = 0; i < 2; ++i) {
        test::chooseMenuItem(*window, "mnuUserEntered");
        EXPECT_EQ(Config.UseManualWind, ManualWindSource) << i;
        EXPECT_EQ(sourceOnFile(), ManualWindSource) << i;
        EXPECT_TRUE(checked("mnuUserEntered")) << i;
        EXPECT_FALSE(checked("mnuSmartMet")) << i;
        expectRouteWind(5, 290, "the manual wind");
    }
}

TEST_F(WindCommandsWiringTest, WithoutAWindFileTheGribSourceLeavesEveryPointTheManualWindQuietly)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    // Removes any wind file already there, so the lookup has nothing to read and the points must
    // fall back.
    QFile::remove(WindFilePath());
    test::chooseMenuItem(*window, "mnuSmartMet");
    EXPECT_EQ(Config.UseManualWind, GribWindSource);
    expectRouteWind(5, 290, "the last good wind starts as the manual wind");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(parts.routes.GribWarningShown, 0) << "the coverage message is still to come when points are added";
}

TEST_F(WindCommandsWiringTest, MarksFollowASettingAnotherWindowChanged)
{
    ChangeConfig([](ConfigRecord& c) { c.UseManualWind = GribWindSource; });
    // ChangeConfig alters the setting without a menu choice. Emitting aboutToShow stands in for
    // the user opening the menu, which is when the marks are brought into line.
    emit window->menu("mnuWind")->aboutToShow();
    EXPECT_TRUE(checked("mnuSmartMet"));
    EXPECT_FALSE(checked("mnuUserEntered"));
    // The toggle goes from what the setting is, not from a stale mark.
    test::chooseMenuItem(*window, "mnuSmartMet");
    EXPECT_EQ(Config.UseManualWind, ManualWindSource);
    EXPECT_TRUE(checked("mnuUserEntered"));
}

// The settings accept -1, 0 and 1 for the wind source. A stored 1 is the typed-in wind: the
// marks say so when the program starts and again when the Wind menu opens, the wind grid draws
// no file wind, and the route sails on the typed-in wind although a wind file covers it.
TEST_F(WindCommandsWiringTest, AStoredOneIsTheTypedInWindAtStartInTheMenuAndOnTheRoute)
{
    // Written to the file before the second program starts, because this test is about the value
    // read at start-up.
    ASSERT_TRUE(ChangeConfigOnFile([](ConfigRecord& c) { c.UseManualWind = 1; }));
    window.reset();
    // Declared before the window so that it is destroyed after it; the window is wired to these
    // parts.
    ProgramParts started;
    FrmChart program;
    WireMainWindow(program, started);
    ASSERT_TRUE(test::programLoads(program));
    // Set again because a new program has been started since SetUp; the route check below relies
    // on 5 and 290.
    WindSettings.TrueWindSpeedText = "5.0";
    WindSettings.TrueWindDirectionText = "290";
    // Written before the route is loaded, so 12 and 200 would appear at the points if a stored 1
    // were taken for the file source.
    writeWindFile(12, 200);
    ASSERT_EQ(Config.UseManualWind, 1);
    EXPECT_TRUE(program.item("mnuUserEntered")->isChecked()) << "at start";
    EXPECT_FALSE(program.item("mnuSmartMet")->isChecked()) << "at start";
    emit program.menu("mnuWind")->aboutToShow();
    EXPECT_TRUE(program.item("mnuUserEntered")->isChecked()) << "the menu opened";
    EXPECT_FALSE(program.item("mnuSmartMet")->isChecked()) << "the menu opened";

    nextFile = routesFolderIn(folders->documents()) + "/Sample Route.gpx";
    withModals([&] { test::chooseMenuItem(program, "mnuLoadExistRoute"); }, [](QWidget* w) {
        if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
            // Waits, with events running, until the points have been read; only then is OK
            // pressed.
            QTRY_VERIFY(load->PointsRead);
            QTest::mouseClick(load->cmdOK, Qt::LeftButton);
        }
    });
    ASSERT_EQ(started.routes.pointCount(), 11);
    for (int k = 1; k <= started.routes.pointCount(); ++k)
        EXPECT_EQ(started.routes.RoutePointWinds.at(size_t(k)), (RoutePointWind{5, 290})) << k;

    // The GRIB item turns the shown source over to the wind file.
    test::chooseMenuItem(program, "mnuSmartMet");
    EXPECT_EQ(Config.UseManualWind, GribWindSource);
    EXPECT_TRUE(program.item("mnuSmartMet")->isChecked());
    for (int k = 1; k <= started.routes.pointCount(); ++k)
        EXPECT_EQ(started.routes.RoutePointWinds.at(size_t(k)), (RoutePointWind{12, 200})) << k;
}

TEST_F(WindCommandsWiringTest, TheGribRequestForThisChartGoesOnTheClipboard)
{
    settings_store::set("Settings", "GribRequestAddress", "grib@example.org");
    // The request widens each edge outward to a whole degree: 50.2 to 51.1 becomes 50N to 52N, and
    // -1.3 to 0.4 becomes 2W to 1E, negative longitudes being west.
    ChartLowerLat = 50.2f;
    ChartUpperLat = 51.1f;
    ChartLeftLon = -1.3f;
    ChartRightLon = 0.4f;
    // Known text goes in first, so a request left from earlier cannot make the check pass.
    QGuiApplication::clipboard()->setText("something else");
    test::chooseMenuItem(*window, "mnuSaildocs");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "send gfs:50N,52N,2W,1E|0.25,0.25|0,3,6,9,12,15,18,21,24,27,30,33,36,39,42,45,48,51,54,57,60,63,66,"
              "69,72,75,78,81,84,87,90,93,96,99,102,105,108,111,114,117,120|WIND");
    ASSERT_EQ(messages.size(), 1);
    const QStringList lines = messages[0].split("\r\n");
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[1], "has been put into the PC's clipboard.");
    EXPECT_EQ(lines[3], "     grib@example.org");
}

TEST_F(WindCommandsWiringTest, ACalibrationWithoutAPlaceOnEarthPutsNothingOnTheClipboard)
{
    // One edge that is not a number is enough to refuse the request; the clipboard must then keep
    // its text and the user gets a single message.
    ChartLowerLat = std::numeric_limits<float>::quiet_NaN();
    QGuiApplication::clipboard()->setText("kept");
    test::chooseMenuItem(*window, "mnuSaildocs");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("no GRIB request")) << messages[0].toStdString();
}

TEST_F(WindCommandsWiringTest, TheTrueWindOfTheCalculatorBecomesTheManualWind)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    // Shows that the handler really met the calculator; otherwise the checks inside it would be
    // skipped and the test could pass without them.
    bool opened = false;
    withModals([&] { test::chooseMenuItem(*window, "mnuWindTrueApp"); }, [&](QWidget* w) {
        auto* calc = qobject_cast<FrmTrueAppWind*>(w);
        if (!calc)
            return;
        opened = true;
        QTest::mouseClick(calc->optDirApp[3], Qt::LeftButton); // North East: 45
        QTest::mouseClick(calc->optForceApp[4], Qt::LeftButton); // Force 4: 14
        QTest::mouseClick(calc->cmdCalcTrueWind, Qt::LeftButton);
        EXPECT_EQ(calc->txtWindSpeed->text(), "11.0");
        EXPECT_EQ(calc->txtWindDir->text(), "064");
        QTest::mouseClick(calc->cmdExit, Qt::LeftButton);
    });
    ASSERT_TRUE(opened);
    // The window's result is held twice, as numbers in windEntry and as text in WindSettings,
    // where 64 keeps its leading zero as 064.
    EXPECT_EQ(parts.windEntry.TrueWindSpeed, 11.0f);
    EXPECT_EQ(parts.windEntry.TrueWindDirection, 64.0f);
    EXPECT_EQ(WindSettings.TrueWindSpeedText, "11.0");
    EXPECT_EQ(WindSettings.TrueWindDirectionText, "064");
    EXPECT_EQ(WindSettings.ApparentDirectionIndex, 3);
    EXPECT_EQ(WindSettings.ApparentForceIndex, 4);
    WindConfigRecord onFile;
    ASSERT_TRUE(readWindConfigFile(WindConfigFilePath(), onFile));
    EXPECT_EQ(onFile, WindSettings);
    expectRouteWind(5, 290, "the window changes no route point itself");
    // The source is already manual here, yet choosing the item still gives every point the new
    // manual wind.
    test::chooseMenuItem(*window, "mnuUserEntered");
    expectRouteWind(11, 64, "the calculator's true wind");
}

// With the wind file as the source, a click on a leg in "Wind Conditions" shows that leg's wind
// from the file in the speed and direction boxes as plain decimals, every digit kept (299.511,
// never the 299 a box cut to its typed length would show).
TEST_F(WindCommandsWiringTest, ALegClickShowsTheFilesWindWhole)
{
    loadSampleRoute();
    writeWindFile(12.25f, 299.511f);
    test::chooseMenuItem(*window, "mnuSmartMet");
    ASSERT_EQ(Config.UseManualWind, GribWindSource);
    QString speed, direction;
    withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
        auto* wind = qobject_cast<FrmWind*>(w);
        if (!wind)
            return;
        QListWidget* legs = wind->List1;
        // A list's items receive mouse events through its viewport, so the click goes there, at
        // the middle of the first leg's row.
        QTest::mouseClick(legs->viewport(), Qt::LeftButton, {}, legs->visualItemRect(legs->item(0)).center());
        // The texts are copied out while the window is open, and checked after it has closed.
        speed = wind->txtWindSpeed->text();
        direction = wind->txtWindDir->text();
        QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
    });
    EXPECT_EQ(direction, QStringLiteral("299.511"));
    EXPECT_EQ(speed, QStringLiteral("12.25"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}
