// The imported wind in the running program: the sample forecast imported through Wind > "Import
// from GRIB File", the Wind menu's marks following the window's options, the imported wind at
// the route points, the wind grid over the chart, the viewer, and a passage whose first leg
// sails at the polar speed for the imported wind.
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "foundation/program_clock.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "polars/windows/frm_wind.h"
#include "weather/wind_file.h"
#include "weather/wind_lookup.h"
#include "weather/windows/frm_grib_import.h"
#include "weather/windows/frm_view_smart_met.h"
#include "menu_items.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace corvane;

namespace {

// 15 June 2026, the first day of the sample forecast.
constexpr int16_t kForecastDay = 166;
constexpr int16_t kForecastYear = 2026;
constexpr int kSampleRecords = 1 + 25 * 25 * 13;

void clickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
}

class WeatherWiringTest : public test::SampleProgramTest {
protected:
    // The user's copy of the sample forecast, in the GRIB folder under the documents folder.
    QString userSample()
    {
        const QString folder = folders->documents() + "/Grib Data";
        QDir().mkpath(folder);
        const QString path = folder + "/Sample.grb";
        if (!QFile::exists(path)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/data/Grib/Sample.grb"), path));
        }
        return path;
    }

    // Wind > "&Import from GRIB File": the sample opened, the options set, "Close". The list as shown.
    QStringList importSample(bool useGrib, bool showWind) { return importFile(userSample(), useGrib, showWind); }

    QStringList importFile(const QString& path, bool useGrib, bool showWind)
    {
        // "Close" asks before it applies changed options: Yes.
        const MessagePresenter before = setMessagePresenter({});
        MessagePresenter yes = before;
        yes.askYesNoCancel = [](const QString&, const QString&, QObject*) { return Answer::Yes; };
        setMessagePresenter(yes);
        const auto restore = qScopeGuard([&] { setMessagePresenter(before); });
        QStringList shown;
        nextFile = path;
        withModals([&] { test::chooseMenuItem(*window, "mnuWindGribImport"); }, [&](QWidget* w) {
            auto* import = qobject_cast<FrmGribImport*>(w);
            if (!import)
                return;
            QTest::mouseClick(import->cmdOpen, Qt::LeftButton);
            for (int i = 0; i < import->List1->count(); ++i)
                shown << import->List1->item(i)->text();
            if (import->chkUseGrib->isChecked() != useGrib)
                clickBox(import->chkUseGrib);
            if (import->chkShowwind->isChecked() != showWind)
                clickBox(import->chkShowwind);
            QTest::mouseClick(import->cmdExit, Qt::LeftButton);
        });
        return shown;
    }

    // A copy of the user's sample beside it, its messages passed through `edit` (octets of one
    // message; an empty result leaves the message out).
    QString sampleCopy(const QString& name, const std::function<QByteArray(QByteArray)>& edit)
    {
        const QByteArray sample = test::readFile(userSample());
        QByteArray out;
        for (qsizetype o = 0; o + 8 <= sample.size();) {
            const qsizetype length =
                (qsizetype(uint8_t(sample[o + 4])) << 16) | (qsizetype(uint8_t(sample[o + 5])) << 8) | uint8_t(sample[o + 6]);
            EXPECT_GT(length, 0);
            if (length <= 0)
                break;
            out += edit(sample.mid(o, length));
            o += length;
        }
        const QString path = QFileInfo(userSample()).absolutePath() + "/" + name;
        EXPECT_TRUE(test::writeFile(path, out));
        return path;
    }

    QImage chartShot() { return pane->oGdViewer()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

} // namespace

TEST_F(WeatherWiringTest, TheWindMenuReachesTheImportAndTheViewer)
{
    for (const char* item : {"mnuWindGribImport", "mnuViewSmartMet"}) {
        EXPECT_TRUE(window->hasCommand(item)) << item;
        EXPECT_TRUE(window->item(item)->isEnabled()) << item;
    }
    EXPECT_TRUE(window->button(FrmChart::ToolbarId::Main, "WIND")->action->isEnabled());
    // The routes look the imported wind up in the program's wind file.
    ASSERT_NE(parts.routes.windSource(), nullptr);
    EXPECT_EQ(parts.gribWind->path(), WindFilePath());
}

TEST_F(WeatherWiringTest, ImportingTheSampleGivesTheRouteItsWindAndShowsItOnTheChart)
{
    ASSERT_NE(Config.UseManualWind, 0);
    Config.ShowWindGrid = 0;
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    SetProgramDate(kForecastDay, kForecastYear, 10.0f);
    UserTimeSet = -1;
    const QImage before = chartShot();

    const QStringList shown = importSample(true, true);
    ASSERT_EQ(shown.size(), 50);
    EXPECT_EQ(shown[0], "0\t0\t33");
    EXPECT_TRUE(messages.contains("File Imported")) << messages.join(" | ").toStdString();
    EXPECT_EQ(test::readFile(WindFilePath()).size(), kSampleRecords * WindFileRecordLength);

    // The options of the window are the program's, on file and in the marks of the menus.
    EXPECT_EQ(Config.UseManualWind, 0);
    EXPECT_EQ(Config.ShowWindGrid, -1);
    EXPECT_TRUE(window->item("mnuSmartMet")->isChecked());
    EXPECT_FALSE(window->item("mnuUserEntered")->isChecked());
    EXPECT_TRUE(window->item("mnuWindDisplay")->isChecked());
    EXPECT_TRUE(window->buttonPressed(FrmChart::ToolbarId::View, "VIEWWIND"));

    // The first point takes the file's wind at the time the route starts.
    GribWindFile file(WindFilePath());
    float speed = -1, direction = -1;
    const RouteLeg first = parts.routes.point(1);
    ASSERT_TRUE(file.LookupGribWind(first.Lat, first.Lon, kForecastDay, kForecastYear, 10.0f, speed, direction));
    EXPECT_FLOAT_EQ(first.WindSpeed, speed);
    EXPECT_FLOAT_EQ(first.WindDirection, direction);
    EXPECT_GT(speed, 3.0f);
    EXPECT_LT(speed, 25.0f);

    // The chart draws the imported wind: every record is in memory and the picture changed.
    const QImage after = chartShot();
    EXPECT_EQ(parts.overlays.windGrid.records().size(), size_t(kSampleRecords));
    EXPECT_NE(before, after);

    // Hiding the grid from the menu flips from the mark the import window left.
    test::chooseMenuItem(*window, "mnuWindDisplay");
    EXPECT_EQ(Config.ShowWindGrid, 0);
    EXPECT_NE(chartShot(), after);

    // Wind > "&View Imported Data" lists the file.
    int listed = -1;
    QString firstLine;
    withModals([&] { test::chooseMenuItem(*window, "mnuViewSmartMet"); }, [&](QWidget* w) {
        if (auto* view = qobject_cast<FrmViewSmartMet*>(w)) {
            listed = view->List1->count();
            firstLine = view->List1->item(0)->text();
            QTest::mouseClick(view->cmdOK, Qt::LeftButton);
        }
    });
    EXPECT_EQ(listed, kSampleRecords - 1);
    EXPECT_TRUE(firstLine.startsWith("15/6/2026\t00:00\t")) << firstLine.toStdString();
}

// A wind file of its header and zeros (cut short and padded, or zeroed on a damaged disk) holds
// no wind: Wind > "View Imported Data" lists nothing and says the file holds no wind records,
// and the route points find no wind in it.
TEST_F(WeatherWiringTest, AWindFileOfZerosIsNoWindData)
{
    QDir().mkpath(QFileInfo(WindFilePath()).absolutePath());
    ASSERT_TRUE(test::writeFile(WindFilePath(), PackWindFile({WindFileRecord{0, 0, 1, 0, 0}}) +
                                                     QByteArray(40 * WindFileRecordLength, '\0')));
    QStringList listed;
    QStringList said;
    withModals([&] { test::chooseMenuItem(*window, "mnuViewSmartMet"); }, [&](QWidget* w) {
        if (auto* view = qobject_cast<FrmViewSmartMet*>(w)) {
            for (int i = 0; i < view->List1->count(); ++i)
                listed << view->List1->item(i)->text();
            for (QLabel* label : view->findChildren<QLabel*>())
                if (label->isVisible())
                    said << label->text();
            QTest::mouseClick(view->cmdOK, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(listed.isEmpty()) << listed.value(0).toStdString();
    EXPECT_EQ(said, QStringList{"The wind file holds no wind records:\n" + QDir::toNativeSeparators(WindFilePath())});

    GribWindFile file(WindFilePath());
    float speed = -1, direction = -1;
    EXPECT_FALSE(file.LookupGribWind(0.1f, 0.1f, 1, 2000, 0.5f, speed, direction));
    EXPECT_EQ(speed, -1);
}

// A copy of the imported wind file damaged by hand: record 2's speed not a number, record 3's
// latitude 999 (and so its place no position), the last 7 bytes cut off. Wind > "View Imported
// Data" shows each figure outside its field's range as not available, never as a number, and says
// that the incomplete last record is not used, in the words every record reader uses.
TEST_F(WeatherWiringTest, AWindRecordOutsideItsRangesReadsNotAvailableAndACutEndIsSaid)
{
    importSample(true, true);
    QByteArray file = test::readFile(WindFilePath());
    ASSERT_EQ(file.size(), kSampleRecords * WindFileRecordLength);
    auto putFloat = [&](int record, int offset, float value) {
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        for (int k = 0; k < 4; ++k)
            file[(record - 1) * WindFileRecordLength + offset + k] = char((bits >> (8 * k)) & 0xff);
    };
    putFloat(2, 12, std::numeric_limits<float>::quiet_NaN());
    putFloat(3, 4, 999.0f);
    file.chop(7);
    ASSERT_TRUE(test::writeFile(WindFilePath(), file));

    QStringList listed, said;
    withModals([&] { test::chooseMenuItem(*window, "mnuViewSmartMet"); }, [&](QWidget* w) {
        if (auto* view = qobject_cast<FrmViewSmartMet*>(w)) {
            for (int i = 0; i < view->List1->count(); ++i)
                listed << view->List1->item(i)->text();
            for (QLabel* label : view->findChildren<QLabel*>())
                if (label->isVisible())
                    said << label->text();
            QTest::mouseClick(view->cmdOK, Qt::LeftButton);
        }
    });
    // Every whole record after the header but the one cut short.
    ASSERT_EQ(listed.size(), kSampleRecords - 2);
    struct Line {
        int record;
        bool windShown, placeShown;
    };
    for (const Line& l : {Line{2, false, true}, Line{3, true, false}, Line{4, true, true}}) {
        SCOPED_TRACE("record " + std::to_string(l.record));
        const QStringList fields = listed[l.record - 2].split('\t');
        ASSERT_EQ(fields.size(), 4) << listed[l.record - 2].toStdString();
        EXPECT_EQ(fields[2] == "not available", !l.windShown) << fields[2].toStdString();
        EXPECT_EQ(fields[3] == "not available", !l.placeShown) << fields[3].toStdString();
        EXPECT_FALSE(fields[3].contains("999")) << fields[3].toStdString();
    }
    ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(said[0].contains(QDir::toNativeSeparators(WindFilePath()))) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains("the incomplete last record (13 bytes) is not used")) << said[0].toStdString();
}

TEST_F(WeatherWiringTest, ImportWithTheTypedWindLeavesTheRouteAlone)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    SetProgramDate(kForecastDay, kForecastYear, 10.0f);
    UserTimeSet = -1;
    const float manualSpeed = parts.routes.point(1).WindSpeed;
    const float manualDirection = parts.routes.point(1).WindDirection;
    importSample(false, false);
    EXPECT_EQ(Config.UseManualWind, -1);
    EXPECT_TRUE(window->item("mnuUserEntered")->isChecked());
    EXPECT_FALSE(window->item("mnuSmartMet")->isChecked());
    EXPECT_FALSE(window->item("mnuWindDisplay")->isChecked());
    EXPECT_FLOAT_EQ(parts.routes.point(1).WindSpeed, manualSpeed);
    EXPECT_FLOAT_EQ(parts.routes.point(1).WindDirection, manualDirection);

    // Switching to the GRIB wind afterwards from the menu gives the points the file's wind.
    test::chooseMenuItem(*window, "mnuSmartMet");
    EXPECT_EQ(Config.UseManualWind, 0);
    float speed = -1, direction = -1;
    const RouteLeg first = parts.routes.point(1);
    ASSERT_TRUE(GribWindFile(WindFilePath())
                    .LookupGribWind(first.Lat, first.Lon, kForecastDay, kForecastYear, 10.0f, speed, direction));
    EXPECT_FLOAT_EQ(first.WindSpeed, speed);
    EXPECT_FLOAT_EQ(first.WindDirection, direction);
}

TEST_F(WeatherWiringTest, APassageLegSailsAtThePolarSpeedForTheImportedWind)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    SetProgramDate(kForecastDay, kForecastYear, 10.0f);
    UserTimeSet = -1;
    importSample(true, false);
    ASSERT_EQ(Config.UseManualWind, 0);
    const float defaultSpeed = parts.routes.point(1).BoatSpeed;

    // Wind > "Wind Conditions": a click on the first leg takes the file's wind there, a
    // double-click the polar's boat speed for it.
    QString windShown, speedShown;
    withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
        auto* wind = qobject_cast<FrmWind*>(w);
        if (!wind)
            return;
        ASSERT_GE(wind->List1->count(), 4);
        wind->List1->setCurrentRow(0);
        wind->LegClick(0);
        windShown = wind->txtWindSpeed->text();
        wind->LegDoubleClick(0);
        speedShown = wind->txtResult->text();
        QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
    });
    float speed = -1, direction = -1;
    const RouteLeg first = parts.routes.point(1);
    ASSERT_TRUE(GribWindFile(WindFilePath())
                    .LookupGribWind(first.Lat, first.Lon, kForecastDay, kForecastYear, 10.0f, speed, direction));
    EXPECT_NEAR(windShown.toFloat(), speed, 0.05f) << windShown.toStdString();
    const float legSpeed = parts.routes.point(1).BoatSpeed;
    EXPECT_GT(legSpeed, 0.0f);
    EXPECT_NE(legSpeed, defaultSpeed) << speedShown.toStdString();
    EXPECT_FALSE(speedShown.isEmpty());

    // Route > "Calculate Course for Route" from 10:00 sails the first leg at that speed.
    QStringList results;
    withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
        if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            calc->rtedeptime->setText("10:00");
            QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
        } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
            for (int i = 0; i < shown->lstResults->count(); ++i)
                results << shown->lstResults->item(i)->text();
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    ASSERT_GE(results.size(), 7 + 7 * 10) << messages.join(" | ").toStdString();
    EXPECT_TRUE(results[3].startsWith("Departing 10:00, Passage time = ")) << results[3].toStdString();
    EXPECT_FLOAT_EQ(parts.routes.point(1).BoatSpeed, legSpeed);
    EXPECT_GT(parts.routes.point(1).LegTime, 0.0f);

    // Closing the results gives every point the file's wind at its arrival time: the last
    // point's wind is the file's wind there when the passage gets there.
    double elapsed = 0;
    for (int i = 1; i < parts.routes.pointCount(); ++i)
        elapsed += parts.routes.point(i).LegTime;
    const RouteLeg last = parts.routes.point(parts.routes.pointCount());
    const double arrival = 10.0 + elapsed;
    ASSERT_LT(arrival, 24.0);
    ASSERT_TRUE(GribWindFile(WindFilePath())
                    .LookupGribWind(last.Lat, last.Lon, kForecastDay, kForecastYear, float(arrival), speed, direction));
    EXPECT_FLOAT_EQ(last.WindSpeed, speed);
    EXPECT_FLOAT_EQ(last.WindDirection, direction);
}

// A forecast without wind (pressure only) or with half of it (the u component alone) is no wind:
// the wind imported before stays, byte for byte, and the box says why instead of "File Imported".
TEST_F(WeatherWiringTest, AFileWithoutWholeWindKeepsTheWindImportedBefore)
{
    importSample(true, true);
    ASSERT_TRUE(messages.contains("File Imported")) << messages.join(" | ").toStdString();
    const QByteArray imported = test::readFile(WindFilePath());
    ASSERT_EQ(imported.size(), kSampleRecords * WindFileRecordLength);

    // Octet 9 of the product section (octet 17 of the message) is the parameter: 2 is the
    // pressure at mean sea level, 33 and 34 the wind's u and v components.
    struct Case {
        const char* name;
        std::function<QByteArray(QByteArray)> edit;
        const char* why;
    };
    const Case cases[] = {
        {"Pressure.grb",
         [](QByteArray m) {
             m[16] = char(2);
             return m;
         },
         "The file holds no wind (u and v components on a latitude/longitude grid) - the wind file is unchanged"},
        {"EastwardOnly.grb", [](QByteArray m) { return uint8_t(m[16]) == 34 ? QByteArray() : m; },
         "The file's wind has its u component (parameter 33) but no v component (parameter 34), so no point has a "
         "wind - the wind file is unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = sampleCopy(c.name, c.edit);
        messages.clear();
        const QStringList shown = importFile(path, true, true);
        EXPECT_FALSE(shown.isEmpty()) << "the messages are listed";
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_FALSE(messages.contains("File Imported")) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages.last().startsWith(QLatin1String(c.why))) << messages.last().toStdString();
        EXPECT_EQ(test::readFile(WindFilePath()), imported);
        // The chart keeps drawing the wind it had.
        EXPECT_EQ(parts.overlays.windGrid.records().size(), size_t(kSampleRecords));
    }
}

// "Calculate Boat Speed From Polar Plot" (hidden; shown here as the program would show it) with
// the imported wind: each leg takes the file's wind where and when the boat reaches its start,
// at the speeds just worked out for the legs before it. Outside the forecast every leg is told
// the file has no wind for it and takes the saved typed-in wind.
TEST_F(WeatherWiringTest, CalculateBoatSpeedFromPolarPlotTakesTheFilesWindAtEachArrival)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    importSample(true, false);
    ASSERT_EQ(Config.UseManualWind, 0);
    auto calculate = [&] {
        withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
            if (auto* wind = qobject_cast<FrmWind*>(w)) {
                wind->cmdCalcPolar->show();
                QTest::mouseClick(wind->cmdCalcPolar, Qt::LeftButton);
                QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
            }
        });
    };

    SetProgramDate(kForecastDay, kForecastYear, 10.0f);
    UserTimeSet = -1;
    messages.clear();
    calculate();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    GribWindFile file(WindFilePath());
    double hours = 10.0;
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE("leg " + std::to_string(i));
        const RouteLeg& p = parts.routes.point(i);
        ASSERT_LT(hours, 24.0);
        float speed = -1, direction = -1;
        ASSERT_TRUE(file.LookupGribWind(p.Lat, p.Lon, kForecastDay, kForecastYear, float(hours), speed, direction));
        EXPECT_FLOAT_EQ(p.WindSpeed, speed);
        EXPECT_FLOAT_EQ(p.WindDirection, direction);
        ASSERT_GT(p.BoatSpeed, 0.0f);
        float distance = 0, bearing = 0;
        DistanceAndBearing(p.Lat, p.Lon, parts.routes.point(i + 1).Lat, parts.routes.point(i + 1).Lon, distance, bearing);
        hours += distance / p.BoatSpeed;
    }

    // A month after the forecast: the saved typed-in wind, and the user told for every leg.
    SetProgramDate(kForecastDay + 30, kForecastYear, 10.0f);
    messages.clear();
    calculate();
    EXPECT_EQ(messages.count("Wind file data coverage incorrect - setting default values"), 10)
        << messages.join(" | ").toStdString();
    const RoutePointWind typed = parts.routes.manualWind();
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(parts.routes.point(i).WindSpeed, typed.speed) << i;
        EXPECT_EQ(parts.routes.point(i).WindDirection, typed.direction) << i;
    }
}
