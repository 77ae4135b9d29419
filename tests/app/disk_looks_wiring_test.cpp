// The readers that look a stream or a wind up again and again ask the disk about their files
// where they begin, never once per look-up: each is run in the program started on the sample
// data, with a few look-ups and with many, and it asks the disk (a file's stamp taken, a file
// opened to be read: diskLooks(), counted at the platform seam) as often either way. A reader
// whose look-up stats a file asks the disk once more per look-up, and its row fails. And where a
// reader begins it does look: the first reader after another program changed a stream file
// shows the file as it stands (FirstReaderAfterAChange, below).
#include "app/sample_program_fixture.h"
#include "chart_drawing.h"
#include "followed_file_bytes.h"
#include "foundation/nmea_checksum.h"
#include "foundation/program_clock.h"
#include "passage/course_over_ground.h"
#include "passage/departure_sweep.h"
#include "passage/mob_drift.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "platform/file_stamp.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "platform/folders.h"
#include "streams/diamond_record.h"
#include "streams/diamonds.h"
#include "tides/port_file.h"
#include "weather/wind_file.h"
#include "weather/wind_lookup.h"
#include "menu_items.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

using namespace corvane;

namespace {

// 15 June 2026, the sample forecast's and the sample area's day.
constexpr int16_t kYear = 2026;
const int16_t kDay = int16_t(QDate(2026, 6, 15).dayOfYear());

// Two places in the strait three miles apart, north and south.
constexpr float kNorthLat = 51.05f, kSouthLat = 51.0f, kStraitLon = 1.45f;

// An AIS position report of a class A ship under way (message 1), as a station sends it.
QByteArray shipReport(uint32_t mmsi, double lat, double lon, uint32_t tenthsOfKnots, uint32_t tenthsOfDegrees)
{
    std::vector<int> bits;
    const auto u = [&bits](uint32_t value, int width) {
        for (int i = width - 1; i >= 0; --i)
            bits.push_back(int((value >> i) & 1u));
    };
    const auto s = [&u](int32_t value, int width) { u(uint32_t(value) & ((1u << width) - 1), width); };
    u(1, 6), u(0, 2), u(mmsi, 30), u(0, 4), s(-128, 8), u(tenthsOfKnots, 10), u(0, 1);
    s(int32_t(std::lround(lon * 600000)), 28), s(int32_t(std::lround(lat * 600000)), 27);
    u(tenthsOfDegrees, 12), u(511, 9), u(60, 6), u(0, 2), u(0, 3), u(0, 1), u(0, 19);
    const int fill = int((6 - bits.size() % 6) % 6);
    bits.resize(bits.size() + size_t(fill), 0);
    QString payload;
    for (size_t i = 0; i < bits.size(); i += 6) {
        int v = 0;
        for (size_t k = 0; k < 6; ++k)
            v = (v << 1) | bits[i + k];
        payload += QChar(v < 40 ? v + 48 : v + 56);
    }
    const QString body = QStringLiteral("AIVDM,1,1,,A,") + payload + QLatin1Char(',') + QString::number(fill);
    return (QLatin1Char('!') + body + QLatin1Char('*') + NMEAChecksum(body)).toLatin1();
}

class DiskLooks : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // A working time chosen by hand: 10:00 on the day.
        chooseWorkingTime(kDay, kYear, 10.0f);
        window->clockTimer()->stop();
        ASSERT_EQ(Config.StreamDataAvailable, -1) << "the sample area's streams are not in use";
        ASSERT_GT(Diamond.size(), 2u) << "the sample area has no diamonds";
        messages.clear();
    }

public:
    // A route of n points to and fro in the strait, each leg three miles at 6 knots: the longest
    // is sailed within the day.
    void zigZagRoute(int n)
    {
        std::vector<ImportedRoutePoint> points;
        for (int k = 0; k < n; ++k)
            points.push_back({QStringLiteral("P%1").arg(k + 1), k % 2 ? kSouthLat : kNorthLat, kStraitLon, 6.0f});
        parts.routes.MakeImportedRouteCurrent(points);
        ASSERT_EQ(parts.routes.pointCount(), n) << messages.join(" | ").toStdString();
    }

    // The wind file as an import leaves it: one steady wind over the sample waters for every
    // three-hour step of the day and the next, the imported wind in use.
    void windFileImported()
    {
        ASSERT_TRUE(test::writeFile(WindFilePath(), test::windGridFile(18, 225)));
        parts.gribWind->forget();
        Config.UseManualWind = 0;
    }

    // n ships under way in the strait, heard now, their positions ahead worked out.
    void shipsHeard(int n)
    {
        parts.ais.ClearTargets();
        for (int k = 0; k < n; ++k)
            ASSERT_TRUE(parts.ais.receiveSentence(
                shipReport(235000100u + uint32_t(k), 51.0 + 0.002 * k, 1.40 + 0.004 * k, 80, 450).toStdString()));
        ASSERT_EQ(parts.ais.table.count(), n);
    }

    // The area's diamonds n times over, each copy a little further east, set as the table.
    void diamondsOverAndOver(int n)
    {
        static std::vector<DiamondRecord> area;
        if (area.empty())
            area = Diamond;
        std::vector<DiamondRecord> table{area.front()};
        for (int copy = 0; int(table.size()) - 1 < n; ++copy)
            for (size_t i = 1; i < area.size() && int(table.size()) - 1 < n; ++i) {
                DiamondRecord d = area[i];
                d.Lon += 0.01f * float(copy);
                table.push_back(d);
            }
        Diamond = std::move(table);
        DiamondTableChanged();
        Config.ShowTidalStreams = 1;
    }

    void sampleRoute() { loadSampleRoute(); }

    void paintChart()
    {
        pane->oGdViewer()->resize(900, 560);
        window->RedrawViewer();
        ASSERT_FALSE(pane->oGdViewer()->viewport()->grab().toImage().isNull());
    }

    // The working time moves to and fro by half an hour: what was worked out for it is stale.
    void workingTimeMoves()
    {
        m_later = !m_later;
        chooseWorkingTime(kDay, kYear, m_later ? 10.5f : 10.0f);
    }

private:
    bool m_later = false;
};

struct Reader {
    const char* name;
    // The reader's world for about n look-ups, made before anything is counted.
    std::function<void(DiskLooks&, int n)> prepare;
    // The reader as the program runs it, from its beginning, making about n look-ups.
    std::function<void(DiskLooks&, int n)> read;
    int few;
    int many;
};

const Reader kReaders[] = {
    {"TheRouteCalculationsStreamLookUp", [](DiskLooks&, int) {},
     [](DiskLooks& t, int n) {
         // The calculation's start, then a look-up at each place and minute it sails through.
         t.p().passageStreams.lookAtFiles();
         for (int k = 0; k < n; ++k) {
             float rate = 0, direction = 0;
             const float along = float(k % 100) / 100.0f;
             t.p().passageStreams.streamAt(kNorthLat + (kSouthLat - kNorthLat) * along, kStraitLon,
                                             10.0f + float(k) / 60.0f / 4.0f, kDay, kYear, rate, direction, nullptr);
         }
     },
     20, 2000},
    {"ADepartureSweepOfTheDay",
     [](DiskLooks& t, int) { ASSERT_NO_FATAL_FAILURE(t.sampleRoute()); },
     [](DiskLooks& t, int n) {
         // Route > Calculate Optimum Route Time, Full 24 hours: a departure every 5 minutes.
         DepartureSweepInput in;
         in.startHours = 0;
         in.startDay = kDay;
         in.startYear = kYear;
         in.stepMinutes = 5;
         in.departures = n;
         DepartureSweep sweep(t.p().routes.CurrentRoute, in, PassageSettingsOf(Config), t.p().passageStreams,
                              t.p().passage);
         sweep.runAll();
         ASSERT_EQ(int(sweep.results().size()), n);
     },
     6, 289},
    {"ATideStepOverARoute",
     [](DiskLooks& t, int n) {
         ASSERT_NO_FATAL_FAILURE(t.zigZagRoute(n));
         t.p().passage.ResultsKind = ResultsRouteCourse;
     },
     [](DiskLooks& t, int) {
         // Tides > Step forward: the route sailed again from the next half hour.
         t.w().item(QStringLiteral("mnuTideRollVexa"))->trigger();
         ASSERT_GT(t.p().passage.LegSteps.size(), 1u) << t.said();
     },
     2, 12},
    {"ACourseOverGround", [](DiskLooks&, int) {},
     [](DiskLooks& t, int n) {
         RouteLeg leg;
         leg.Lat = kNorthLat;
         leg.Lon = kStraitLon;
         leg.BoatSpeed = 5;
         const PassageSettings settings = PassageSettingsOf(Config);
         const CourseOverGroundResult r =
             CalculateCourseOverGround(leg, ProgramHours, kDay, kYear, float(n) * settings.CalcInterval / 60.0f, 180, 0,
                                       settings, t.p().passageStreams, t.p().passage);
         ASSERT_TRUE(r.ok) << r.error.toStdString();
     },
     6, 144},
    {"AManOverboardDrift", [](DiskLooks&, int) {},
     [](DiskLooks& t, int n) {
         const PassageSettings settings = PassageSettingsOf(Config);
         MobDriftInput in;
         in.startLat = 51.0f;
         in.startLon = kStraitLon;
         in.startHours = ProgramHours;
         in.startDay = kDay;
         in.startYear = kYear;
         in.durationHours = float(n) * settings.CalcInterval / 60.0f;
         const MobDriftOutcome out = RunMobDrift(in, settings, t.p().passageStreams, t.p().passage);
         ASSERT_TRUE(out.ok) << out.error.toStdString();
     },
     6, 144},
    {"TheChartsArrowsOverAPaint", [](DiskLooks& t, int n) { t.diamondsOverAndOver(n); },
     [](DiskLooks& t, int) { ASSERT_NO_FATAL_FAILURE(t.paintChart()); }, 2, 400},
    {"TheRouteWindsOfALongRoute",
     [](DiskLooks& t, int n) {
         ASSERT_NO_FATAL_FAILURE(t.windFileImported());
         ASSERT_NO_FATAL_FAILURE(t.zigZagRoute(n));
     },
     [](DiskLooks& t, int) {
         // The route winds worked out again, as a point dragged makes them.
         t.p().routes.RefreshRouteWinds(ProgramRoutes::workingTime(), false);
         ASSERT_GT(t.p().routes.RoutePointWinds.size(), 2u);
     },
     3, 2000},
    {"TheAisPredictions", [](DiskLooks& t, int n) { ASSERT_NO_FATAL_FAILURE(t.shipsHeard(n)); },
     [](DiskLooks& t, int) {
         // The working time moved: every ship's positions ahead worked out again.
         t.workingTimeMoves();
         ASSERT_TRUE(t.p().ais.FollowPredictions());
     },
     2, 200},
};

class ReaderAsksTheDisk : public DiskLooks, public ::testing::WithParamInterface<Reader> {};

} // namespace

// However many look-ups a reader makes, it asks the disk as often: at its beginning.
TEST_P(ReaderAsksTheDisk, AsOftenForManyLookUpsAsForAFew)
{
    const Reader& row = GetParam();
    const auto looksOf = [&](int n) -> uint64_t {
        row.prepare(*this, n);
        // Once first: what the reader keeps between runs (the tides of an hour) is made.
        row.read(*this, n);
        const uint64_t before = diskLooks();
        row.read(*this, n);
        return diskLooks() - before;
    };
    const uint64_t few = looksOf(row.few);
    ASSERT_FALSE(HasFatalFailure());
    const uint64_t many = looksOf(row.many);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(many, few) << row.name << " asks the disk " << many << " times over " << row.many << " and " << few
                         << " times over " << row.few;
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderAsksTheDisk, ::testing::ValuesIn(kReaders),
                         [](const ::testing::TestParamInfo<Reader>& info) { return std::string(info.param.name); });

// ---- The first reader after another program's change
//
// Another program rewrites a file the streams are worked out from while the program runs: the
// area's diamond file (every diamond turned about, hour by hour) or Refports.hc (every reference
// port's semi-diurnal tide two hours later). The reader under test is the first to look after
// the change, with nothing else run in between: the departure sweep (Optimise Departure's
// Calculate Optimise, its departures sailed at once), the course over ground window's Calculate
// and the chart's arrows painted. What it shows is what it shows once the files have been looked
// at afresh, not the streams of the files as they were: a reader that does not look where it
// begins keeps the old streams, and its row fails naming it.

namespace {

enum class StreamFile { AreaDiamonds, ReferencePorts };
void PrintTo(StreamFile f, std::ostream* os)
{
    *os << (f == StreamFile::AreaDiamonds ? "the area's diamond file" : "Refports.hc");
}

class FirstReaderAfterAChange;

struct FirstReader {
    const char* name;
    // Once before the change: what the reader keeps between runs is made.
    void (FirstReaderAfterAChange::*prepare)();
    // The reader from its beginning, as a person runs it; `change` is made right before it
    // begins (null: no change). What it shows.
    QStringList (FirstReaderAfterAChange::*read)(const std::function<void()>& change);
};

class FirstReaderAfterAChange : public DiskLooks,
                                public ::testing::WithParamInterface<std::tuple<FirstReader, StreamFile>> {
public:
    // Another program writes the file anew, dated a minute on, as an editor or a tide program
    // saves it.
    static void rewrittenByAnotherProgram(const QString& path, const QByteArray& bytes)
    {
        const QDateTime when = QFileInfo(path).lastModified().addSecs(60);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    static void diamondsTurnedAbout()
    {
        const QString path = AreaDiamondFilePath();
        QByteArray bytes = test::readFile(path);
        ASSERT_GE(bytes.size(), 2 * kDiamondRecordLength);
        for (qsizetype at = 0; at + kDiamondRecordLength <= bytes.size(); at += kDiamondRecordLength) {
            DiamondRecord d = unpackDiamondRecord(bytes.mid(at, kDiamondRecordLength), 1);
            for (int h = 1; h <= 13; ++h)
                d.Dir[h] = float((int(d.Dir[h]) + 180) % 360);
            bytes.replace(at, kDiamondRecordLength, packDiamondRecord(d));
        }
        rewrittenByAnotherProgram(path, bytes);
    }
    static void referencePortsTwoHoursLater()
    {
        const QString path = joinPath(appFolder(), QStringLiteral("Refports.hc"));
        QByteArray bytes = test::readFile(path);
        ASSERT_GE(bytes.size(), kPortRecordLength);
        for (qsizetype at = 0; at + kPortRecordLength <= bytes.size(); at += kPortRecordLength) {
            RefPortRecord r = unpackRefPortRecord(bytes.mid(at, kPortRecordLength));
            r.M2g = std::fmod(r.M2g + 60.0f, 360.0f);
            r.S2g = std::fmod(r.S2g + 60.0f, 360.0f);
            bytes.replace(at, kPortRecordLength, packRefPortRecord(r));
        }
        rewrittenByAnotherProgram(path, bytes);
    }

    void routeLoaded() { ASSERT_NO_FATAL_FAILURE(sampleRoute()); }
    void arrowsShown()
    {
        Config.ShowTidalStreams = 1;
        pane->oGdViewer()->resize(900, 560);
        window->RedrawViewer();
    }

    // Route > Optimise Departure, Calculate Optimise for the window offered at 10:00: the
    // departures' lines of the results.
    QStringList departureSweep(const std::function<void()>& change)
    {
        QStringList departures;
        static const QRegularExpression line(QStringLiteral("^\\d\\d:\\d\\d\t\\d\\d:\\d\\d\t"));
        withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [&](QWidget* w) {
            if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
                if (change)
                    change();
                QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
                // The departures sailed at once, slice after slice as the window's timer runs
                // them: nothing else runs between the change and the sweep's end.
                while (opt->running())
                    opt->RunSlice();
                if (opt->isVisible())
                    shut(opt);
            } else if (auto* results = qobject_cast<FrmOptResults*>(w)) {
                for (int i = 0; i < results->lstResults->count(); ++i)
                    if (line.match(results->lstResults->item(i)->text()).hasMatch())
                        departures << results->lstResults->item(i)->text();
                shut(results);
            } else {
                shut(w);
            }
        });
        return departures;
    }

    // Route > Calculate Course Over Ground as proposed for the route's first leg, Calculate: the
    // Tidal Data, every step.
    QStringList courseOverGround(const std::function<void()>& change)
    {
        // Calculate moves the route's first point to the start typed, and the main window follows
        // a route's change at once: the caption asks whether the result held still holds, and
        // the chart is painted, each a reader that looks at the files. So that the window's
        // calculation is the first to look, the results of the run before are cleared (Route >
        // Results > Clear, Yes) and the main window is out of sight while the window runs (a
        // chart that is not shown paints nothing).
        const bool quiet = bool(change);
        if (quiet) {
            answer = true;
            test::chooseMenuItem(*window, "mnurouteresultsclear");
            EXPECT_FALSE(parts.passage.ResultsInputs.has_value()) << "the results were not cleared";
            window->hide();
        }
        QStringList rows;
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
            if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
                if (change)
                    change();
                QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
                if (cog->isVisible())
                    shut(cog);
            } else if (auto* results = qobject_cast<FrmResults*>(w)) {
                QTest::mouseClick(results->optTidalDetails, Qt::LeftButton);
                QTest::mouseClick(results->chkDisplayAll, Qt::LeftButton);
                for (int i = 0; i < results->lstResults->count(); ++i)
                    rows << results->lstResults->item(i)->text();
                QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
            } else {
                shut(w);
            }
        });
        if (quiet)
            window->show();
        return rows;
    }

    // The chart painted: its arrows (each corner) and their labels. No ship is heard: with one, the
    // AIS predictions of the same paint would look at the files before the arrows.
    QStringList arrowPaint(const std::function<void()>& change)
    {
        if (change)
            change();
        QStringList drawn;
        const std::unique_ptr<test::RecordingDevice> device = test::chartDrawing(pane->oGdViewer());
        for (const test::DrawnShape& s : device->shapes) {
            if (s.kind == test::DrawnShape::Text) {
                drawn << s.text;
            } else if (s.kind == test::DrawnShape::Polygon) {
                QString corners;
                for (const QPointF& p : s.points)
                    corners += QStringLiteral("%1,%2 ").arg(p.x()).arg(p.y());
                drawn << corners;
            }
        }
        return drawn;
    }
};

const FirstReader kFirstReaders[] = {
    {"TheDepartureSweep", &FirstReaderAfterAChange::routeLoaded, &FirstReaderAfterAChange::departureSweep},
    {"TheCourseOverGroundWindow", &FirstReaderAfterAChange::routeLoaded, &FirstReaderAfterAChange::courseOverGround},
    {"TheChartsArrowPaint", &FirstReaderAfterAChange::arrowsShown, &FirstReaderAfterAChange::arrowPaint},
};

} // namespace

TEST_P(FirstReaderAfterAChange, ShowsTheStreamsOfTheFilesAsTheyStand)
{
    const auto& [reader, file] = GetParam();
    const char* fileName = file == StreamFile::AreaDiamonds ? "the area's diamond file" : "Refports.hc";
    const std::function<void()> change = file == StreamFile::AreaDiamonds ? &diamondsTurnedAbout
                                                                          : &referencePortsTwoHoursLater;
    ASSERT_NO_FATAL_FAILURE((this->*reader.prepare)());
    const QStringList before = (this->*reader.read)({});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(before.isEmpty()) << reader.name << " shows nothing: " << said();
    // The change, then the reader, first.
    const QStringList shown = (this->*reader.read)(change);
    ASSERT_FALSE(HasFatalFailure());
    // The files looked at afresh, the reader again.
    LookAtStreamFiles();
    const QStringList fresh = (this->*reader.read)({});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(before, fresh) << "the change to " << fileName << " moves nothing " << reader.name << " shows: it tells nothing";
    EXPECT_FALSE(shown.isEmpty()) << reader.name << ", the first reader after another program changed " << fileName
                                  << ", shows nothing: what it made is not held as made from the files as they stand";
    EXPECT_EQ(shown, fresh) << reader.name << ", the first reader after another program changed " << fileName
                            << ", shows the streams of the file as it was: it did not look at the stream files where it began";
}

INSTANTIATE_TEST_SUITE_P(Readers, FirstReaderAfterAChange,
                         ::testing::Combine(::testing::ValuesIn(kFirstReaders),
                                            ::testing::Values(StreamFile::AreaDiamonds, StreamFile::ReferencePorts)),
                         [](const ::testing::TestParamInfo<std::tuple<FirstReader, StreamFile>>& info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) == StreamFile::AreaDiamonds ? "AfterTheDiamondFile"
                                                                                         : "AfterRefports");
                         });
