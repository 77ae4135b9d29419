// The shipped port files read back: Dover against the station values they were made from,
// and a week of Dover against an independent full harmonic prediction.
#include "tides/height_prediction.h"
#include "tides/high_low.h"
#include "tides/port_file.h"

#include "foundation/position_text.h"
#include "support/test_support.h"

#include <QFile>
#include <QMap>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

QString shipped(const QString& relative)
{
    return QStringLiteral(CORVANE_SOURCE_DIR "/data/") + relative;
}

QStringList dataLines(const QString& name)
{
    QFile f(test::testDataFolder() + QStringLiteral("/tides/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(f.fileName());
    QStringList lines;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

double angleDiff(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

TEST(SampleData, DoverRecordHoldsItsStationValues)
{
    struct Constituent {
        double H = 0, g = 0;
    };
    QMap<QString, Constituent> c;
    double msl = 0, lat0 = 0, lat = 0, lon = 0;
    int record = 0;
    QString name;
    for (const QString& line : dataLines(QStringLiteral("dover_ticon.txt"))) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f[0] == QLatin1String("record"))
            record = f[1].toInt();
        else if (f[0] == QLatin1String("name"))
            name = line.mid(5);
        else if (f[0] == QLatin1String("position")) {
            lat = f[1].toDouble();
            lon = f[2].toDouble();
        } else if (f[0] == QLatin1String("datums")) {
            msl = f[2].toDouble();
            lat0 = f[4].toDouble();
        } else if (f.size() == 3)
            c[f[0]] = {f[1].toDouble(), f[2].toDouble()};
    }
    ASSERT_EQ(record, 76);
    const std::vector<PortRecord> ports = readPortFile(shipped(QStringLiteral("TS/UK.hc")));
    ASSERT_GE(ports.size(), 76u);
    const PortRecord& p = ports[75];
    EXPECT_EQ(p.PortName.trimmed(), name);
    EXPECT_EQ(p.PortName.trimmed(), QStringLiteral("Dover"));
    EXPECT_NEAR(p.Lat, lat, 1e-5);
    EXPECT_NEAR(p.Lon, lon, 1e-5);
    EXPECT_EQ(p.ZoneLetter, 'L');
    EXPECT_EQ(p.UserDepth, 0.0f);
    EXPECT_NEAR(p.Z0, msl - lat0, 1e-5);
    // Dover keeps UTC, so the phase lags are the station's own.
    const struct {
        float H, g;
        const char* name;
    } main4[] = {{p.M2Hm, p.M2g, "M2"}, {p.S2Hm, p.S2g, "S2"}, {p.K1Hm, p.K1g, "K1"}, {p.O1Hm, p.O1g, "O1"}};
    for (const auto& m : main4) {
        SCOPED_TRACE(m.name);
        EXPECT_NEAR(m.H, c[m.name].H, 1e-6);
        EXPECT_LT(angleDiff(m.g, c[m.name].g), 1e-4);
    }
    // A pure M2 tide through the shallow-water terms gives the station's M4 and M6.
    const double h2 = c["M2"].H, g2 = c["M2"].g;
    EXPECT_NEAR(p.F4 * h2 * h2, c["M4"].H, 1e-6);
    EXPECT_LT(angleDiff(p.f4 + 2 * g2, c["M4"].g), 1e-3);
    EXPECT_NEAR(p.F6 * h2 * h2 * h2, c["M6"].H, 1e-6);
    EXPECT_LT(angleDiff(p.f6 + 3 * g2, c["M6"].g), 1e-3);
    // Seasonal mean level: Sa and Ssa at the middle of each month.
    const double midMonth[12] = {15.5, 45, 74.5, 105, 135.5, 166, 196.5, 227.5, 258, 288.5, 319, 349.5};
    for (int m = 0; m < 12; ++m) {
        const double h = 280.46 + 0.9856474 * (midMonth[m] - 1);
        const double rad = 3.14159265358979 / 180;
        const double dz = c["SA"].H * std::cos((h - c["SA"].g) * rad)
                          + c["SSA"].H * std::cos((2 * h - c["SSA"].g) * rad);
        EXPECT_NEAR(p.DeltaZ0[m], dz, 1e-5) << m;
        EXPECT_NEAR(p.MonthlyM2Hm[m], h2, 1e-6) << m;
    }
}

TEST(SampleData, ReferencePortsFileIsInBothPlaces)
{
    const QByteArray app = test::readFile(shipped(QStringLiteral("Refports.hc")));
    const QByteArray ts = test::readFile(shipped(QStringLiteral("TS/Refports.hc")));
    EXPECT_EQ(app, ts);
    EXPECT_EQ(app.size() % kPortRecordLength, 0);
    const std::vector<RefPortRecord> refs = readRefPortFile(shipped(QStringLiteral("Refports.hc")));
    ASSERT_GE(refs.size(), 9u);
    EXPECT_EQ(refs[0].PortName, QStringLiteral("Dover"));
    const std::vector<PortRecord> uk = readPortFile(shipped(QStringLiteral("TS/UK.hc")));
    ASSERT_GE(uk.size(), 76u);
    EXPECT_EQ(static_cast<const HarmonicConstants&>(refs[0]), static_cast<const HarmonicConstants&>(uk[75]));
    for (const RefPortRecord& r : refs) {
        SCOPED_TRACE(qPrintable(r.PortName));
        EXPECT_GT(r.MonthlyM2Hm[5], 0.5f);
        EXPECT_GT(r.Lat, 49.5f);
        EXPECT_LT(r.Lat, 53.0f);
    }
}

// A week of Dover from record 76 against @neaps/tide-predictor's prediction from all of the
// station's constituents (tests/data/tides/dover_week_reference.txt). The program keeps four
// constituent groups (satellites at their equilibrium ratios) and two shallow-water terms,
// so heights agree to 0.4 m (the largest differences fall on the steep flood, where ten
// minutes make 0.2 m) and high and low waters to 25 minutes and 0.25 m.
TEST(SampleData, DoverWeekAgreesWithAFullHarmonicPrediction)
{
    const std::vector<PortRecord> ports = readPortFile(shipped(QStringLiteral("TS/UK.hc")));
    ASSERT_GE(ports.size(), 76u);
    const PortRecord& dover = ports[75];
    const QDate first(2026, 6, 1);
    std::vector<DayCurveTable> days(7);
    std::vector<std::vector<std::pair<double, HighLowEvent>>> events(7); // (minutes from first, event)
    LayerCurveSet layers{};
    float mean = 0;
    struct Ours {
        double minute;
        float height;
        bool high;
    };
    std::vector<Ours> ours;
    for (int d = 0; d < 7; ++d) {
        predictDayCurve(dover, 2026, first.addDays(d).dayOfYear(), false, days[d], layers, mean);
        for (const HighLowEvent& e : findHighsAndLows(days[d]).events) {
            const int point = int(std::lround(e.Time * 6.0)) + 1;
            ours.push_back({d * 1440.0 + e.Time * 60.0, e.Height, days[d][2][point] > days[d][2][point - 1]});
        }
    }
    double worst = 0;
    int heights = 0, extremes = 0;
    for (const QString& line : dataLines(QStringLiteral("dover_week_reference.txt"))) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(f.size(), 4) << qPrintable(line);
        const QDate date = QDate::fromString(f[1], Qt::ISODate);
        const QTime time = QTime::fromString(f[2], QStringLiteral("hh:mm"));
        const int day = int(first.daysTo(date));
        const double level = f[3].toDouble();
        if (f[0] == QLatin1String("H")) {
            ASSERT_TRUE(day >= 0 && day < 7);
            const int point = (time.hour() * 60 + time.minute()) / 10 + 1;
            const double diff = std::fabs(days[day][2][point] - level);
            worst = std::max(worst, diff);
            EXPECT_LT(diff, 0.4) << qPrintable(line) << " ours " << days[day][2][point];
            ++heights;
            continue;
        }
        const bool high = f[0] == QLatin1String("HW");
        const double minute = day * 1440.0 + time.hour() * 60 + time.minute();
        const Ours* best = nullptr;
        for (const Ours& o : ours)
            if (o.high == high && (!best || std::fabs(o.minute - minute) < std::fabs(best->minute - minute)))
                best = &o;
        ASSERT_NE(best, nullptr);
        EXPECT_LE(std::fabs(best->minute - minute), 25.0) << qPrintable(line);
        EXPECT_LT(std::fabs(best->height - level), 0.25) << qPrintable(line);
        ++extremes;
    }
    EXPECT_EQ(heights, 7 * 48);
    EXPECT_GE(extremes, 26);
    std::printf("largest height difference over the week: %.3f m\n", worst);
}

// Dover's days exactly as the prediction first gave them (tests/data/tides/dover_days_exact.txt):
// heights of every point and the seven layers at every second hour, on both clocks, on the
// first day of a year (its day before is day 0), in a leap February and on the last day of a
// year. Any change of arithmetic (order of the sums, precision, the sample counter) shows here
// to the last bit. CORVANE_REWRITE_GOLDEN=1 writes the file again from the current prediction;
// commit a changed file only with the reason for the change.
TEST(SampleData, DoverDaysExactlyAsFirstPredicted)
{
    const std::vector<PortRecord> ports = readPortFile(shipped(QStringLiteral("TS/UK.hc")));
    ASSERT_GE(ports.size(), 76u);
    struct Day {
        int year, day;
        bool summer;
    };
    const Day cases[] = {{2024, 1, false}, {2024, 60, false}, {2026, 152, true}, {2026, 365, false}};
    QStringList lines;
    for (const Day& c : cases) {
        DayCurveTable curve{};
        LayerCurveSet layers{};
        float mean = 0;
        predictDayCurve(ports[75], c.year, c.day, c.summer, curve, layers, mean);
        const int points = c.summer ? 154 : 148;
        for (int p = 1; p <= points; ++p) {
            QString line = QString::asprintf("%d %d %s %d %.9g", c.year, c.day, c.summer ? "summer" : "standard", p,
                                             curve[2][p]);
            if ((p - 1) % 12 == 0)
                for (const LayerCurveTable& layer : layers)
                    line += QString::asprintf(" %.9g", layer[2][p]);
            lines << line;
        }
    }
    const QString path = test::testDataFolder() + QStringLiteral("/tides/dover_days_exact.txt");
    if (qEnvironmentVariable("CORVANE_REWRITE_GOLDEN") == QLatin1String("1")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
        QTextStream out(&f);
        out << "# Dover (TS/UK.hc record 76) as this program's day prediction gave it.\n"
               "# year day clock point height [M2 S2 K1 O1 f4 f6 Z0 layers at every 12th point]\n";
        for (const QString& line : lines)
            out << line << '\n';
    }
    const QStringList expected = dataLines(QStringLiteral("dover_days_exact.txt"));
    ASSERT_EQ(expected.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i].toStdString(), expected[i].toStdString());
}

// ---- High and low waters listed day by day ------------------------------------------------

// One listed turning point and the day that lists it.
struct ListedTurn {
    QDate day;
    HighLowEvent event;
    // Minutes from 00:00 of `from`.
    double minuteFrom(const QDate& from) const { return from.daysTo(day) * 1440.0 + double(event.Time) * 60.0; }
};

QString turnText(const ListedTurn& t)
{
    return QStringLiteral("%1 %2 %3 listed on %4")
        .arg(t.event.High ? QStringLiteral("HW") : QStringLiteral("LW"), HoursToHHMM(t.event.Time))
        .arg(double(t.event.Height), 0, 'f', 2)
        .arg(t.day.toString(QStringLiteral("d MMM yyyy")));
}

std::vector<ListedTurn> listedTurns(const HarmonicConstants& port, const QDate& first, int days)
{
    std::vector<ListedTurn> turns;
    const std::vector<DayHighsAndLows> listed = highsAndLowsOfDays(port, first, days, false);
    for (int d = 0; d < int(listed.size()); ++d)
        for (const HighLowEvent& e : listed[size_t(d)].events)
            turns.push_back({first.addDays(d), e});
    return turns;
}

// What is wrong with a run of listed turning points: a time outside its day (00:00 to 23:59
// belong to a day: a turn at midnight is the day's it begins), two turning points out of order,
// or two of one kind in a row.
QStringList listingFaults(const QString& port, const std::vector<ListedTurn>& turns, const QDate& first)
{
    QStringList faults;
    for (size_t k = 0; k < turns.size(); ++k) {
        const ListedTurn& t = turns[k];
        if (!(t.event.Time >= 0.0f && t.event.Time < 24.0f))
            faults << port + QStringLiteral(": ") + turnText(t) + QStringLiteral(" lies outside its day");
        if (k == 0)
            continue;
        const ListedTurn& before = turns[k - 1];
        if (!(t.minuteFrom(first) > before.minuteFrom(first)))
            faults << port + QStringLiteral(": ") + turnText(before) + QStringLiteral(", then ") + turnText(t) +
                          QStringLiteral(" (not later)");
        else if (t.event.High == before.event.High)
            faults << port + QStringLiteral(": ") + turnText(before) + QStringLiteral(", then ") + turnText(t) +
                          (before.day == t.day ? QStringLiteral(" (the turn between them is in neither)")
                                               : QStringLiteral(" (across midnight)"));
    }
    return faults;
}

// Every port of both shipped ports files over 2026 and 2027, each day listed as the tide
// window, its month table and the diamond data window list it: the turning points follow one
// another high, low, high across every midnight, each once, in the day it falls in.
TEST(SampleData, EveryPortsTurningPointsAlternateAcrossEveryMidnight)
{
    const QDate first(2026, 1, 1);
    const int days = int(first.daysTo(QDate(2027, 12, 31))) + 1;
    QStringList faults;
    int ports = 0;
    auto check = [&](const auto& load, const QString& file) {
        ASSERT_TRUE(load.opened) << qPrintable(file);
        for (qint64 n = 1; n <= qint64(load.records.size()); ++n) {
            if (!load.usable(n))
                continue;
            const auto& port = load.records[size_t(n - 1)];
            ++ports;
            faults << listingFaults(QStringLiteral("%1 %2 (%3)").arg(file).arg(n).arg(port.PortName.trimmed()),
                                    listedTurns(port, first, days), first);
        }
    };
    check(loadPortFile(shipped(QStringLiteral("TS/UK.hc"))), QStringLiteral("UK.hc"));
    check(loadRefPortFile(shipped(QStringLiteral("TS/Refports.hc"))), QStringLiteral("Refports.hc"));
    EXPECT_GE(ports, 150);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first ones:\n"
                                  << qPrintable(faults.mid(0, 12).join(QLatin1Char('\n')));
}

// The days the faults were first seen on: a turning point near midnight that neither day held,
// one both days held, and a high water on two equal samples. Each is listed exactly once near
// its moment, the same whether its days are asked for together or one by one (as the tide
// window asks for the day it shows).
TEST(SampleData, TurningPointsNearMidnightAndOnEqualSamplesAreListedOnce)
{
    struct Row {
        const char* what;
        int record; // of UK.hc
        QDate day;  // the turn is looked for on this day and the next
        bool high;
        int minute; // minutes from 00:00 of `day` the turn lies near
        // A turn both days' runs hold: its point in the run of `day` and in the run of the next
        // day (0: not such a turn).
        int earlierPoint = 0, laterPoint = 0;
    };
    const Row rows[] = {
        {"Dover 2-3 Nov 2026, HW 17:00 then HW 05:40: the LW near 23:58", 76, QDate(2026, 11, 2), false, 23 * 60 + 58},
        {"Dover 26-27 Mar 2026, HW 17:00 then HW 05:50: the LW near midnight", 76, QDate(2026, 3, 26), false, 24 * 60},
        {"Dover 8-9 Jul 2026, LW 00:00 closing 8 Jul and LW 00:10 on 9 Jul", 76, QDate(2026, 7, 8), false, 24 * 60 + 5,
         145, 2},
        {"Le Conquet 31 Jan 2026, the HW on two samples of 5.932147 at 16:00 and 16:10", 32, QDate(2026, 1, 31), true,
         16 * 60 + 5},
    };
    const std::vector<PortRecord> ports = readPortFile(shipped(QStringLiteral("TS/UK.hc")));
    ASSERT_GE(ports.size(), 76u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const PortRecord& port = ports[size_t(row.record - 1)];
        // A day either side, so the days around the two are listed in full.
        const QDate from = row.day.addDays(-1);
        const std::vector<ListedTurn> turns = listedTurns(port, from, 4);
        const QStringList faults = listingFaults(port.PortName.trimmed(), turns, from);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
        QStringList near;
        for (const ListedTurn& t : turns)
            if (t.event.High == row.high && std::fabs(t.minuteFrom(row.day) - row.minute) <= 15.0)
                near << turnText(t);
        EXPECT_EQ(near.size(), 1) << "listed near the moment: " << qPrintable(near.join(QStringLiteral("; ")));
        if (row.earlierPoint != 0) {
            // Held by both days' runs: kept once, at the time and height of the run that takes
            // it further (the lower low water, the higher high water; the earlier on a tie).
            auto run = [&](const QDate& d) {
                DayCurveTable curve{};
                LayerCurveSet layers{};
                float mean = 0;
                predictDayCurve(port, d.year(), d.dayOfYear(), false, curve, layers, mean);
                return curve;
            };
            const float a = float(run(row.day)[2][size_t(row.earlierPoint)]);
            const float b = float(run(row.day.addDays(1))[2][size_t(row.laterPoint)]);
            ASSERT_NE(a, b);
            const bool earlierKeeps = row.high ? !(b > a) : !(b < a);
            const double minute = earlierKeeps ? (row.earlierPoint - 1) * 10.0 : 1440.0 + (row.laterPoint - 1) * 10.0;
            const auto kept = std::find_if(turns.begin(), turns.end(), [&](const ListedTurn& t) {
                return t.event.High == row.high && std::fabs(t.minuteFrom(row.day) - row.minute) <= 15.0;
            });
            ASSERT_NE(kept, turns.end());
            EXPECT_NEAR(kept->minuteFrom(row.day), minute, 0.01) << qPrintable(turnText(*kept));
            EXPECT_EQ(kept->event.Height, earlierKeeps ? a : b) << qPrintable(turnText(*kept));
        }
        // Each day alone gives what the days together give.
        for (int d = 0; d < 4; ++d) {
            const QDate day = from.addDays(d);
            std::vector<ListedTurn> together;
            for (const ListedTurn& t : turns)
                if (t.day == day)
                    together.push_back(t);
            const std::vector<ListedTurn> alone = listedTurns(port, day, 1);
            ASSERT_EQ(alone.size(), together.size()) << qPrintable(day.toString());
            for (size_t k = 0; k < alone.size(); ++k) {
                EXPECT_EQ(alone[k].event.Time, together[k].event.Time) << qPrintable(turnText(alone[k]));
                EXPECT_EQ(alone[k].event.Height, together[k].event.Height) << qPrintable(turnText(alone[k]));
            }
        }
    }
    // The equal samples' high water stands between them, at their height.
    const std::vector<ListedTurn> conquet = listedTurns(ports[31], QDate(2026, 1, 31), 1);
    const auto hw = std::find_if(conquet.begin(), conquet.end(),
                                 [](const ListedTurn& t) { return t.event.High && t.event.Time > 15.0f && t.event.Time < 17.0f; });
    ASSERT_NE(hw, conquet.end());
    EXPECT_EQ(HoursToHHMM(hw->event.Time), QStringLiteral("16:05"));
    EXPECT_EQ(hw->event.Height, 5.932147f);
}

} // namespace
} // namespace corvane
