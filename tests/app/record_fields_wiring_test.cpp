// Every number of every record the program reads from a file has its range beside its record, and
// a value outside it is never shown as data: the record is refused with a message naming the
// field, or the field reads "not available". Read as a person meets each file: the window that
// lists it, the message the loading routine shows. And a file cut inside a record says so, in the
// words every record reader uses, whichever file kind it is.

#include "sample_program_fixture.h"
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "foundation/config.h"
#include "foundation/julian.h"
#include "instruments/instrument_service.h"
#include "instruments/track_file_fields.h"
#include "instruments/windows/frm_manual_pos.h"
#include "platform/load_problems.h"
#include "platform/record_file.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "tides/port_file.h"
#include "tides/ports_list.h"
#include "waypoints/legacy_files.h"
#include "waypoints/windows/frm_convert_to_gpx.h"
#include "weather/wind_file.h"
#include "weather/windows/frm_view_smart_met.h"
#include "weather/windows/frm_view_wind.h"
#include "menu_items.h"

#include <QAction>
#include <QImage>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>

namespace corvane {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// How a field out of its range shows: its record refused by a message that names the field, or
// the record listed with the field (and nothing of it) reading "not available".
enum class Shown { Refused, NotAvailable };

// Where a field lies in its record, and how its reader shows it out of range.
enum class Stored { F32, F64, I32, Byte };
struct Placement {
    int offset;
    Shown shown;
    Stored stored = Stored::F32; // a one-byte field (the port's zone letter) is out of range as a byte
};
int storedSize(Stored s)
{
    return s == Stored::F64 ? 8 : s == Stored::Byte ? 1 : 4;
}

// What a person is shown after the program read a file: the lines of the window that lists it,
// its labels, and the messages that came up.
struct Seen {
    QStringList lines;
    QStringList said;
    QString all() const { return (lines + said).join(QLatin1Char('\n')); }
};

struct RecordKind;

class RecordFieldsTest : public test::SampleProgramTest {
protected:
    // Every record kind the table covers, with its rows.
    std::vector<RecordKind> recordKinds();

    QString app(const QString& relative) const { return QDir(folders->app()).filePath(relative); }
    QString documents(const QString& relative) const
    {
        return QDir(folders->documents()).filePath(QStringLiteral("CorvaneVexa/") + relative);
    }

    // Help > Utilities > Convert Existing Waypoints (or Routes) to GPX, the file clicked.
    Seen convert(const char* item, const QString& path)
    {
        Seen seen;
        messages.clear();
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(item)); }, [&](QWidget* modal) {
            auto* w = qobject_cast<FrmConvertToGpx*>(modal);
            if (!w)
                return;
            opened = true;
            clickItem(w->fillist, QFileInfo(path).fileName());
            seen.lines = w->txtgpx->toPlainText().split(QLatin1Char('\n'));
            w->reject();
        });
        EXPECT_TRUE(opened) << item;
        seen.said = messages;
        return seen;
    }

    // GPS > Manual Position on the track file chosen before: its positions listed.
    Seen manualPositions(const QString& trackFile)
    {
        Seen seen;
        messages.clear();
        parts.instruments.HistoricTrackFile = trackFile;
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuposmanual")); }, [&](QWidget* modal) {
            auto* w = qobject_cast<instruments::FrmManualPos*>(modal);
            if (!w)
                return;
            opened = true;
            for (int i = 0; i < w->List1->count(); ++i)
                seen.lines << w->List1->item(i)->text();
            w->reject();
        });
        EXPECT_TRUE(opened);
        seen.said = messages;
        return seen;
    }

    // The track file plotted on the chart, the chart centred on its sound point `lat, lon`: the
    // pixels of the track's colour further than 12 pixels from that point (a record out of range
    // drawn as a line off the chart).
    int trackPixelsAway(const QString& trackFile, float lat, float lon)
    {
        instruments::InstrumentService& s = parts.instruments;
        s.HistoricTrackFile = trackFile;
        s.OwnBoatPlotOn = -1;
        Config.TrackColour = 0x03FE01; // a colour nothing else on the chart has
        const QColor colour(0x01, 0xFE, 0x03);
        window->resize(1000, 700);
        pane->LocatePoint(lat, lon);
        window->RedrawViewer();
        const QImage shot = pane->oGdViewer()->viewport()->grab().toImage();
        const QPoint at = viewerPoint(lat, lon);
        int away = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == colour && (std::abs(x - at.x()) > 12 || std::abs(y - at.y()) > 12))
                    ++away;
        s.OwnBoatPlotOn = 0;
        s.HistoricTrackFile.clear();
        return away;
    }

    // Wind > View Imported Data.
    Seen viewWind()
    {
        Seen seen;
        messages.clear();
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuViewSmartMet")); }, [&](QWidget* modal) {
            auto* w = qobject_cast<FrmViewSmartMet*>(modal);
            if (!w)
                return;
            opened = true;
            for (int i = 0; i < w->List1->count(); ++i)
                seen.lines << w->List1->item(i)->text();
            for (QLabel* label : w->findChildren<QLabel*>())
                seen.said << label->text();
            w->reject();
        });
        EXPECT_TRUE(opened);
        seen.said << messages;
        return seen;
    }

    // A loading routine of the program, and the message it showed.
    Seen load(const std::function<void()>& routine)
    {
        messages.clear();
        routine();
        return Seen{{}, messages};
    }
};

// One kind of record file: its record, the fields its code defines, where each lies and how its
// reader shows it out of range, the fields nothing reads (and why), and the way a person reads it.
struct RecordKind {
    const char* name;
    int length;
    std::vector<const FieldRange*> fields;     // every stored number, from the record's own list
    std::map<const FieldRange*, Placement> placed;
    std::map<const FieldRange*, const char*> notRead; // with the reason
    QString file;                               // where the program reads it
    QByteArray sound;                           // two sound records (the second is damaged by the rows)
    std::function<Seen(RecordFieldsTest&)> read;
    int damagedRecord = 2;                      // the record number the damaged record has in the file
    int damagedLine = 1;                        // where a window lists the damaged record
};

template <size_t N>
std::vector<const FieldRange*> listOf(const FieldRange* const (&fields)[N])
{
    return {fields, fields + N};
}

QByteArray windRecords()
{
    // 16 December 2026 12:00 (9846.5 days), at 51.0N 1.5E, 10 kn from 090.
    const WindFileRecord wind{9846.5f, 51.0f, 1.5f, 10.0f, 90.0f};
    return PackWindFile({WindFileRecord{0, 0, 1, 0, 0}, wind, wind});
}

std::vector<RecordKind> RecordFieldsTest::recordKinds()
{
    RecordFieldsTest& t = *this;
    using namespace diamond_fields;
    std::vector<RecordKind> kinds;
    const auto R = Shown::Refused;
    const auto NA = Shown::NotAvailable;

    // The wind file of a GRIB import: its records listed by Wind > View Imported Data.
    kinds.push_back({"wind (~wind.dat)", WindFileRecordLength, listOf(wind_fields::kRecordFields),
                     {{&wind_fields::kTime, {0, R}},
                      {&wind_fields::kLatitude, {4, NA}},
                      {&wind_fields::kLongitude, {8, NA}},
                      {&wind_fields::kSpeed, {12, NA}},
                      {&wind_fields::kDirection, {16, NA}}},
                     {}, WindFilePath(), windRecords(), [](RecordFieldsTest& t) { return t.viewWind(); }, 3});

    // A recorded track, its positions listed as more are typed in.
    {
        const QString track = QDir(t.parts.instruments.tracksFolder()).filePath(QStringLiteral("fields.trk"));
        QDir().mkpath(t.parts.instruments.tracksFolder());
        const instruments::TrackFileRecord fix{51.0f, 1.5f, QStringLiteral("12:00"), QStringLiteral("16/12/2026"), {}};
        kinds.push_back({"track (.trk)", track_file_fields::kRecordLength, listOf(track_file_fields::kRecordFields),
                         {{&track_file_fields::kLatitude, {0, NA}}, {&track_file_fields::kLongitude, {4, NA}}},
                         {}, track, instruments::packTrackFileRecord(fix) + instruments::packTrackFileRecord(fix),
                         [track](RecordFieldsTest& t) {
                             Seen seen = t.manualPositions(track);
                             // The same file plotted on the chart: a record out of range is no point of it.
                             EXPECT_EQ(t.trackPixelsAway(track, 51.0f, 1.5f), 0)
                                 << "the chart draws the track as a line away from its only sound point";
                             return seen;
                         }});
    }

    // The grid file of a GRIB import, in its viewer (a window no menu opens yet).
    {
        GribGridRecord g;
        g.Time = JulianDate(16, 12, 2026, 12, 0, 0);
        g.Lat = 51.0f;
        g.Lon = 1.5f;
        g.WindSpeed = 10.0f;
        g.WindDirection = 90.0f;
        g.Precipitation = 0.5f;
        g.Pressure = 101325;
        const QString grid = GribGridFilePath();
        using namespace grib_grid_fields;
        kinds.push_back({"GRIB grid (~GrDa.tmp)", GribGridRecordLength, listOf(grib_grid_fields::kRecordFields),
                         {{&grib_grid_fields::kTime, {0, NA, Stored::F64}},
                          {&grib_grid_fields::kLatitude, {8, NA}},
                          {&grib_grid_fields::kLongitude, {12, NA}},
                          {&kWindSpeed, {16, NA}},
                          {&kWindDirection, {20, NA}},
                          {&kPrecipitation, {24, NA}},
                          {&kPressure, {28, NA, Stored::I32}}},
                         {}, grid, PackGribGridFile({g, g}), [grid](RecordFieldsTest&) {
                             FrmViewWind w(nullptr, grid);
                             Seen seen;
                             for (int i = 0; i < w.List1->count(); ++i)
                                 seen.lines << w.List1->item(i)->text();
                             for (QLabel* label : w.findChildren<QLabel*>())
                                 seen.said << label->text();
                             return seen;
                         }});
    }

    // The older point files, through their converters.
    kinds.push_back({"legacy waypoint (.way)", LegacyWaypointRecordLength, listOf(legacy_fields::kWaypointFields),
                     {{&legacy_fields::kLatitude, {35, R}}, {&legacy_fields::kLongitude, {39, R}}},
                     {}, t.documents(QStringLiteral("Waypoints/fields.way")),
                     packLegacyWaypoint({"A1", 51.0f, 1.5f}) + packLegacyWaypoint({"B2", 51.1f, 1.6f}),
                     [path = t.documents(QStringLiteral("Waypoints/fields.way"))](RecordFieldsTest& t) {
                         return t.convert("mnuConverttoGPX", path);
                     }});
    kinds.push_back({"legacy route (.rte)", LegacyRoutePointRecordLength, listOf(legacy_fields::kRoutePointFields),
                     {{&legacy_fields::kLatitude, {35, R}},
                      {&legacy_fields::kLongitude, {39, R}},
                      {&legacy_fields::kBoatSpeed, {43, R}}},
                     {}, t.documents(QStringLiteral("Routes/fields.rte")),
                     packLegacyRoutePoint({"A1", 51.0f, 1.5f, 5.0f}) + packLegacyRoutePoint({"B2", 51.1f, 1.6f, 5.0f}),
                     [path = t.documents(QStringLiteral("Routes/fields.rte"))](RecordFieldsTest& t) {
                         return t.convert("mnuConvertRouteToGPX", path);
                     }});

    // The sea area's diamonds, as the area is loaded; the hourly fields at their first slot.
    namespace o = diamond_offsets;
    kinds.push_back({"diamond (.l25)", kDiamondRecordLength, listOf(diamond_fields::kRecordFields),
                     {{&kChartNo, {o::ChartNo, R}},
                      {&kDiamondNo, {o::DiamondNo, R}},
                      {&kRefPortNo, {o::RefPortNo, R}},
                      {&kSpringRange, {o::Sprange, R}},
                      {&kNeapRange, {o::Nprange, R}},
                      {&kLatitude, {o::Lat, R}},
                      {&kLongitude, {o::Lon, R}},
                      {&kDirection, {o::Dir + 4, R}},
                      {&kSpringRate, {o::SpRate + 4, R}},
                      {&kNeapRate, {o::NpRate + 4, R}}},
                     {}, t.app(QStringLiteral("TS/Sample Chart.l25")), {}, [](RecordFieldsTest& t) {
                         return t.load([] { LoadDiamonds(); });
                     }});

    // The area's ports, as the ports file is loaded; the monthly tables at their first month.
    kinds.push_back({"port (.hc)", kPortRecordLength, listOf(port_fields::kRecordFields),
                     {{&port_fields::kUserDepth, {36, R}},
                      {&port_fields::kLatitude, {40, R}},
                      {&port_fields::kLongitude, {44, R}},
                      {&port_fields::kZoneHours, {48, R, Stored::Byte}},
                      {&port_fields::kZ0, {49, R}},
                      {&port_fields::kM2Phase, {53, R}},
                      {&port_fields::kM2Amplitude, {57, R}},
                      {&port_fields::kS2Phase, {61, R}},
                      {&port_fields::kS2Amplitude, {65, R}},
                      {&port_fields::kK1Phase, {69, R}},
                      {&port_fields::kK1Amplitude, {73, R}},
                      {&port_fields::kO1Phase, {77, R}},
                      {&port_fields::kO1Amplitude, {81, R}},
                      {&port_fields::kF4Phase, {85, R}},
                      {&port_fields::kF4Factor, {89, R}},
                      {&port_fields::kF6Phase, {93, R}},
                      {&port_fields::kF6Factor, {97, R}},
                      {&port_fields::kMonthlyLevel, {101, R}},
                      {&port_fields::kMonthlyM2Amplitude, {149, R}}},
                     {}, t.app(QStringLiteral("TS/UK.hc")), {}, [](RecordFieldsTest& t) {
                         return t.load([] { LoadPortsFile(); });
                     }});

    // The chart portfolio and the chart's calibration, as a chart is chosen.
    kinds.push_back({"portfolio (.xrf)", PortfolioChart::RecordLength, listOf(kPortfolioFields),
                     {{&kPortfolioScale, {80, R}},
                      {&kPortfolioLowerLat, {84, R}},
                      {&kPortfolioLowerLon, {88, R}},
                      {&kPortfolioUpperLat, {92, R}},
                      {&kPortfolioUpperLon, {96, R}}},
                     {}, t.app(QStringLiteral("Charts/Sample Chart.xrf")), {}, [](RecordFieldsTest& t) {
                         return t.load([app = t.app(QString())] { ReadChartPortfolioFrom(app, QStringLiteral("Sample Chart")); });
                     }});
    kinds.push_back({"chart calibration (.cht)", ChartCalibration::RecordLength, listOf(kCalibrationFields),
                     {{&kCalibrationUpperLat, {0, R}},
                      {&kCalibrationUpperRow, {4, R}},
                      {&kCalibrationLowerLat, {8, R}},
                      {&kCalibrationLowerRow, {12, R}},
                      {&kCalibrationLeftLon, {16, R}},
                      {&kCalibrationLeftColumn, {20, R}},
                      {&kCalibrationRightLon, {24, R}},
                      {&kCalibrationRightColumn, {28, R}},
                      {&kCalibrationScale, {32, R}},
                      {&kCalibrationWidth, {48, R}},
                      {&kCalibrationHeight, {52, R}}},
                     // The issue date is shown in the status bar, "Chart issued not available"
                     // when it is no month.year (ChartIssuedText's own table).
                     {{&kCalibrationIssueDate, "shown by the status bar's issue date, whose table covers it"}},
                     t.app(QStringLiteral("Charts/9999-1.cht")), {}, [](RecordFieldsTest& t) {
                         return t.load([path = t.app(QStringLiteral("Charts/9999-1"))] { ReadChartSettingsFrom(path); });
                     }, 1});
    return kinds;
}

// The values a damaged file holds in a field: not a number, vast, and negative where a negative
// value is out of the field's range.
std::vector<float> outOfRangeValues(const FieldRange& f)
{
    std::vector<float> values{kNaN, 1.0e9f};
    if (!f.contains(-5.0))
        values.push_back(-5.0f);
    if (f.lo < 0 && !f.contains(-1.0e9))
        values.push_back(-1.0e9f);
    return values;
}

// Every stored number of every record kind has a row in the table below, or is named among the
// fields nothing reads, with the reason. A field added to a record's list without either fails.
TEST_F(RecordFieldsTest, EveryStoredFieldOfEveryRecordKindHasARowOrAReason)
{
    for (const RecordKind& kind : recordKinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_FALSE(kind.fields.empty());
        for (const FieldRange* f : kind.fields)
            EXPECT_TRUE(kind.placed.count(f) + kind.notRead.count(f) == 1)
                << f->name << " is in no row of the table and not among the fields nothing reads";
        for (const auto& [f, p] : kind.placed) {
            EXPECT_NE(std::find(kind.fields.begin(), kind.fields.end(), f), kind.fields.end())
                << f->name << " has a row but is not in the record's own list";
            EXPECT_LT(p.offset + storedSize(p.stored), kind.length + 1) << f->name;
        }
    }
}

// Record kind x field x {not a number, vast, negative where out of range}: the damaged record's
// field is never shown as data.
TEST_F(RecordFieldsTest, AFieldOutOfItsRangeIsRefusedByNameOrReadsNotAvailable)
{
    for (const RecordKind& kind : recordKinds()) {
        const QByteArray original = kind.sound.isEmpty() ? test::readFile(kind.file) : kind.sound;
        ASSERT_GE(original.size(), qsizetype(kind.damagedRecord) * kind.length) << kind.name;
        // The file as shipped (or as made here) reads without a word.
        ASSERT_TRUE(test::writeFile(kind.file, original));
        const Seen clean = kind.read(*this);
        EXPECT_TRUE(clean.said.join(QString()).trimmed().isEmpty())
            << kind.name << ": " << clean.all().toStdString();
        for (const auto& [field, place] : kind.placed) {
            std::vector<float> values = outOfRangeValues(*field);
            if (field == &wind_fields::kTime)
                values.push_back(40000.5f); // past the 16-bit day count the dates are shown by
            if (place.stored == Stored::I32)
                values.erase(values.begin()); // a whole number is never "not a number"
            for (float value : values) {
                const std::string what = std::string(kind.name) + ", " + field->name + " = " + std::to_string(value);
                SCOPED_TRACE(what);
                QByteArray bytes = original;
                const qsizetype at = qsizetype(kind.damagedRecord - 1) * kind.length + place.offset;
                RecordWriter w(bytes);
                switch (place.stored) {
                case Stored::Byte: w.u8(int(at), 0xff); break;
                case Stored::F32: w.f32(int(at), value); break;
                case Stored::F64: w.f64(int(at), value); break;
                case Stored::I32: w.i32(int(at), int32_t(value)); break;
                }
                bytes = w.bytes();
                ASSERT_TRUE(test::writeFile(kind.file, bytes));
                const Seen seen = kind.read(*this);
                const QString name = QString::fromLatin1(field->name);
                if (place.shown == Shown::Refused) {
                    const QString said = seen.said.join(QLatin1Char('\n'));
                    const QString record = QStringLiteral("ecord %1").arg(kind.damagedRecord);
                    const bool named = said.contains(record) && said.contains(name);
                    EXPECT_TRUE(named) << "the refusal does not name the record and its field: " << said.toStdString();
                } else {
                    EXPECT_EQ(seen.lines.size(), kind.damagedLine + 1) << seen.all().toStdString();
                    const QString line = seen.lines.value(kind.damagedLine);
                    EXPECT_TRUE(line.contains(QStringLiteral("not available"))) << line.toStdString();
                }
                // Never listed as data: no date of nothing, no figure of a vast value.
                for (const QString& line : seen.lines) {
                    EXPECT_FALSE(line.startsWith(QStringLiteral("0/0/0"))) << line.toStdString();
                    EXPECT_FALSE(line.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << line.toStdString();
                    EXPECT_FALSE(line.contains(QStringLiteral("1000000000"))) << line.toStdString();
                }
            }
        }
        ASSERT_TRUE(test::writeFile(kind.file, original));
        kind.read(*this);
    }
}

// Tools shown, the diamond data window, File > Add Entry: the record it appends has no rate in any
// hour, so its stream is not available; it is not slack water of 0 kn.
TEST_F(RecordFieldsTest, ThePlaceholderDiamondOfAddEntryHasNoStream)
{
    window->setItemVisible(QStringLiteral("mnuTools"), true);
    ASSERT_GT(Diamond.size(), 1u);
    pane->state.CursorLat = Diamond[1].Lat;
    pane->state.CursorLon = Diamond[1].Lon;
    QString before, added;
    bool opened = false;
    withModals([&] { parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
        auto* data = qobject_cast<FrmDiaInfo*>(w);
        if (!data)
            return;
        opened = true;
        before = data->rateText();
        data->addEntryAction()->trigger();
        added = data->rateText();
        answer = true;
        static_cast<QDialog*>(data)->done(QDialog::Rejected);
    });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(before.startsWith(QStringLiteral("Tidal Stream = "))) << before.toStdString();
    EXPECT_EQ(added, QStringLiteral("Tidal Stream not available: no rates in this diamond"));
}

// A file cut inside its last record: every reader of a fixed-record file says so in the same
// words, whichever kind it is, and uses the whole records before it.
TEST_F(RecordFieldsTest, EveryFixedRecordReaderSaysACutEndInTheSharedWords)
{
    for (const RecordKind& kind : recordKinds()) {
        SCOPED_TRACE(kind.name);
        const QByteArray original = kind.sound.isEmpty() ? test::readFile(kind.file) : kind.sound;
        // The whole records up to the damaged one, and a part of it under half its length.
        const QByteArray cut = original.left(qsizetype(kind.damagedRecord - 1) * kind.length + kind.length / 2 - 1);
        ASSERT_TRUE(test::writeFile(kind.file, cut));
        const Seen seen = kind.read(*this);
        const QString words = recordSizeFault(cut.size(), kind.length);
        ASSERT_FALSE(words.isEmpty());
        EXPECT_TRUE(seen.said.join(QLatin1Char('\n')).contains(words)) << seen.all().toStdString();
        ASSERT_TRUE(test::writeFile(kind.file, original));
        kind.read(*this);
    }
}

} // namespace
} // namespace corvane
