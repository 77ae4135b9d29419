// Where no tidal diamond lies within reach of a step, the stream there is not available: every
// calculation sails such a step as in still water and says so, and none shows it as a slack
// 0.0@000. Each calculation is run through its window as a person runs it, in the sample area on
// a route from the strait north past the reach of its northernmost diamonds (51.45N 1.50E, 30
// miles): Calculate Course for Route, the Optimise Departure sweep over that route, Calculate
// Course Over Ground from near the equator (00.00.25N 001.00.00E) and a man-overboard drift
// far north of the strait. The Tidal Data rows of a step without a diamond say so in the stream
// cell (its Stream ID "NONE"), the rows with a stream keep it, printed in the same columns; the
// summary says for how many of the steps no stream was used. The optimisation says it under its
// departures. With "Use Tidal Streams in Calculations" unticked no stream is asked for at all: a
// still-water run says that, and never that a step had no diamond within reach.
#include "app/dialogs/frm_configure.h"
#include "app/sample_program_fixture.h"
#include "passage/passage_streams.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_route_history.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "support/printed_pages.h"
#include "menu_items.h"

#include <QCheckBox>
#include <QDate>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

using namespace corvane;

namespace {

// What a calculation showed: its summary lines and, for one with a track, the rows of its
// Tidal Data (every step, with the Stream ID) and where each printed row's position starts.
struct Shown {
    QStringList summary;
    QStringList rows;
    std::vector<double> printedPositionX;
};

enum class Beyond { EveryStep, SomeSteps };

class NoDiamondPassages;

// One calculation: how a person runs it, and what it shows.
struct Calculation {
    const char* name;
    Shown (NoDiamondPassages::*run)();
    Beyond beyond;
    bool tidalData; // it keeps a track with its steps' streams
    bool history;   // it adds its lines to the calculation history
};

class NoDiamondPassages : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // 15 June 2026 at 10:00, chosen by hand; the clock stands.
        chooseWorkingTime(int16_t(QDate(2026, 6, 15).dayOfYear()), 2026, 10.0f);
        window->clockTimer()->stop();
        ASSERT_EQ(Config.StreamDataAvailable, -1) << "the sample area's streams are not in use";
        messages.clear();
    }
    void TearDown() override
    {
        MOBActive = 0;
        test::SampleProgramTest::TearDown();
    }

    // File > Route > Load Existing Route: from the strait at 51.40N 1.50E north to 52.10N 1.50E,
    // the last nine miles or so beyond the reach of every diamond; or, ending at `endLatitude`,
    // a shorter one.
    void loadNorthboundRoute(const char* endLatitude = "52.100000")
    {
        const QString path = routesFolderIn(folders->documents()) + "/Northbound.gpx";
        ASSERT_TRUE(test::writeFile(path, "<?xml version=\"1.0\"?>\n"
                                          "<gpx version=\"1.1\" creator=\"Plotter\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                                          "  <rte><name>Northbound</name>\n"
                                          "    <rtept lat=\"51.400000\" lon=\"1.500000\"><name>Strait</name></rtept>\n"
                                          "    <rtept lat=\"" + QByteArray(endLatitude) + "\" lon=\"1.500000\"><name>Offshore</name></rtept>\n"
                                          "  </rte>\n"
                                          "</gpx>\n"));
        nextFile = path;
        withModals([&] { test::chooseMenuItem(*window, "mnuLoadExistRoute"); }, [](QWidget* w) {
            if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
                QTRY_VERIFY(load->PointsRead);
                QTest::mouseClick(load->cmdOK, Qt::LeftButton);
            }
        });
        ASSERT_EQ(parts.routes.pointCount(), 2) << messages.join(" | ").toStdString();
    }

    // The results window as it opens: its summary; then Display Calculated Tidal Data with
    // every result and the Stream ID, its rows, and their printout.
    Shown readResults(FrmResults& shown, bool print = true)
    {
        Shown out;
        for (int i = 0; i < shown.lstResults->count(); ++i)
            out.summary << shown.lstResults->item(i)->text();
        QTest::mouseClick(shown.optTidalDetails, Qt::LeftButton);
        QTest::mouseClick(shown.chkDisplayAll, Qt::LeftButton);
        if (!shown.chKTidalStreams->isChecked())
            QTest::mouseClick(shown.chKTidalStreams, Qt::LeftButton);
        for (int i = 0; i < shown.lstResults->count(); ++i)
            out.rows << shown.lstResults->item(i)->text();
        if (!print) {
            QTest::mouseClick(shown.cmdresultsok, Qt::LeftButton);
            return out;
        }
        const QString pdf = folders->root() + QStringLiteral("/tidal-data-%1.pdf").arg(++m_printouts);
        test::printInto(pdf, [&] { QTest::mouseClick(shown.cmdresultsprint, Qt::LeftButton); });
        static const QRegularExpression latitude(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d[NS],?$"));
        for (const test::PrintedLine& line : test::printedLines(pdf))
            for (const test::PrintedSheet::Word& word : line.words)
                if (latitude.match(word.text).hasMatch()) {
                    out.printedPositionX.push_back(word.xMin);
                    break;
                }
        QTest::mouseClick(shown.cmdresultsok, Qt::LeftButton);
        return out;
    }

    // Configure > General Settings: "Use Tidal Streams in Calculations" unticked, OK.
    void untickStreamsInGeneralSettings()
    {
        bool done = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuConfigProgram"); }, [&](QWidget* d) {
            auto* settings = qobject_cast<FrmConfigure*>(d);
            if (!settings) {
                shut(d);
                return;
            }
            auto* use = settings->findChild<QCheckBox*>(QStringLiteral("chkUseTides"));
            ASSERT_TRUE(use && use->isChecked());
            use->click();
            QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
            done = !settings->isVisible();
            if (!done)
                shut(settings);
        });
        ASSERT_TRUE(done) << messages.join(" | ").toStdString();
        ASSERT_EQ(Config.StreamDataAvailable, 0);
    }

public:
    // Route > Calculate Course for Route, departing 10:00.
    Shown calculateRoute()
    {
        Shown out;
        calculateRouteDeparting(QStringLiteral("10:00"), [&](FrmResults& results) { out = readResults(results); });
        return out;
    }

    // Route > Optimise Departure, the window offered for 10:00 (06:00 to 13:00): its results.
    Shown optimiseDeparture() { return optimiseDepartureLooking({}); }

    // The same, `look` given the results window as it shows them.
    Shown optimiseDepartureLooking(const std::function<void(FrmOptResults&)>& look)
    {
        Shown out;
        withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [&](QWidget* w) {
            if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
                QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
                if (!opt->running())
                    shut(opt);
            } else if (auto* results = qobject_cast<FrmOptResults*>(w)) {
                for (int i = 0; i < results->lstResults->count(); ++i)
                    out.summary << results->lstResults->item(i)->text();
                if (look)
                    look(*results);
                shut(results);
            } else {
                shut(w);
            }
        });
        return out;
    }

    // Route > Calculate Course Over Ground from 00.00.25N 001.00.00E for 0:10 on 180 at 5 knots.
    Shown courseOverGround()
    {
        Shown out;
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
            if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
                test::retype(cog->txtstartlat, QStringLiteral("00.00.25N"));
                test::retype(cog->txtstartlon, QStringLiteral("001.00.00E"));
                test::retype(cog->Txtboatspeed, QStringLiteral("5"));
                test::retype(cog->txtDuration, QStringLiteral("0:10"));
                test::retype(cog->txtBearing, QStringLiteral("180"));
                QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
                if (cog->isVisible())
                    shut(cog);
            } else if (auto* results = qobject_cast<FrmResults*>(w)) {
                out = readResults(*results);
            } else {
                shut(w);
            }
        });
        return out;
    }

    // Route > MOB Course Over Ground from a mark at 52.18.00N 001.30.00E, an hour on the stream
    // alone; then Route > Results > Show Last Results.
    Shown manOverboardDrift()
    {
        MOBActive = -1;
        MOBLat = 52.3f;
        MOBLon = 1.5f;
        bool ran = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* w) {
            if (auto* mob = qobject_cast<FrmCalcMOB*>(w)) {
                ran = true;
                test::retype(mob->txtstartlat, QStringLiteral("52.18.00N"));
                test::retype(mob->txtstartlon, QStringLiteral("001.30.00E"));
                test::retype(mob->txtDuration, QStringLiteral("1"));
                QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
                if (mob->isVisible())
                    shut(mob);
            } else {
                shut(w);
            }
        });
        MOBActive = 0;
        Shown out;
        if (!ran)
            return out;
        withModals([&] { test::chooseMenuItem(*window, "mnuLastRouteResults"); }, [&](QWidget* w) {
            if (auto* results = qobject_cast<FrmResults*>(w))
                out = readResults(*results);
            else
                shut(w);
        });
        return out;
    }


private:
    int m_printouts = 0;
};

class NoDiamondWithinReach : public NoDiamondPassages, public ::testing::WithParamInterface<Calculation> {};

const Calculation kCalculations[] = {
    {"CalculateCourseForRoute", &NoDiamondPassages::calculateRoute, Beyond::SomeSteps, true, true},
    {"OptimiseDeparture", &NoDiamondPassages::optimiseDeparture, Beyond::SomeSteps, false, true},
    {"CalculateCourseOverGround", &NoDiamondPassages::courseOverGround, Beyond::EveryStep, true, false},
    {"ManOverboardDrift", &NoDiamondPassages::manOverboardDrift, Beyond::EveryStep, true, false},
};

} // namespace

TEST_P(NoDiamondWithinReach, TheCalculationSaysWhichStepsHadNoStream)
{
    const Calculation& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadNorthboundRoute());
    messages.clear();
    const Shown shown = (this->*row.run)();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_FALSE(shown.summary.isEmpty()) << "no results shown";
    const QString said = shown.summary.join('\n');

    if (!row.tidalData) {
        // The sweep keeps no track: its results say how many of the departures' steps went
        // without a stream, under the departures.
        static const QRegularExpression note(QStringLiteral("^No tidal diamond within reach for (\\d+) of the (\\d+) "
                                                            "steps of the (\\d+) departures: no stream was used"));
        std::optional<QRegularExpressionMatch> found;
        QString noteLine;
        for (const QString& line : shown.summary)
            if (const QRegularExpressionMatch m = note.match(line); m.hasMatch()) {
                found = m;
                noteLine = line;
            }
        ASSERT_TRUE(found) << "the results say nothing of the steps without a diamond:\n" << said.toStdString();
        const int without = found->captured(1).toInt(), steps = found->captured(2).toInt();
        EXPECT_EQ(found->captured(3).toInt(), 8);
        EXPECT_GT(without, 0);
        EXPECT_LT(without, steps) << "every step of every departure beyond reach";
        static const QRegularExpression departure(QStringLiteral("^\\d\\d:\\d\\d\t\\d\\d:\\d\\d\t"));
        qsizetype lastDeparture = -1;
        for (qsizetype i = 0; i < shown.summary.size(); ++i)
            if (departure.match(shown.summary[i]).hasMatch())
                lastDeparture = i;
        ASSERT_GT(lastDeparture, 0) << said.toStdString();
        EXPECT_TRUE(note.match(shown.summary.value(lastDeparture + 2)).hasMatch())
            << "the note does not stand under the departures:\n" << said.toStdString();
        EXPECT_TRUE(calculationHistory().contains(noteLine))
            << "the calculation history says nothing of the steps without a diamond";
        return;
    }

    // Every row of a step without a diamond says so; the others keep the stream they met.
    ASSERT_FALSE(shown.rows.isEmpty());
    int without = 0;
    QStringList shownAsStream, streamLost;
    for (const QString& r : shown.rows) {
        const QStringList cells = r.split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 5) << r.toStdString();
        if (cells[4] == QStringLiteral("NONE")) {
            ++without;
            if (cells[1] != NoDiamondCell())
                shownAsStream << r;
        } else if (!cells[1].contains(QLatin1Char('@'))) {
            streamLost << r;
        }
    }
    EXPECT_TRUE(shownAsStream.isEmpty()) << shownAsStream.size() << " steps without a diamond shown as a stream, first "
                                         << shownAsStream.value(0).toStdString();
    EXPECT_TRUE(streamLost.isEmpty()) << "steps with a diamond shown without their stream, first "
                                      << streamLost.value(0).toStdString();
    if (row.beyond == Beyond::EveryStep) {
        EXPECT_EQ(without, shown.rows.size());
    } else {
        EXPECT_GT(without, 0) << "the route never left the diamonds' reach: it tells nothing";
        EXPECT_LT(without, shown.rows.size());
    }
    // The summary says for how many steps no stream was used.
    EXPECT_TRUE(shown.summary.contains(NoDiamondStepsText(without, int(shown.rows.size()))))
        << "the summary says nothing of the " << without << " steps without a diamond:\n" << said.toStdString();
    if (row.history) {
        EXPECT_TRUE(calculationHistory().contains(NoDiamondStepsText(without, int(shown.rows.size()))))
            << "the calculation history says nothing of the " << without << " steps without a diamond";
    }
    // Printed, every row's position stands in one column, the steps without a diamond among them.
    ASSERT_EQ(shown.printedPositionX.size(), size_t(shown.rows.size()));
    QStringList outOfColumn;
    for (size_t k = 1; k < shown.printedPositionX.size(); ++k)
        if (std::fabs(shown.printedPositionX[k] - shown.printedPositionX[0]) > 0.5)
            outOfColumn << QStringLiteral("%1 (at %2 pt, the first row's at %3 pt)")
                               .arg(shown.rows[qsizetype(k)])
                               .arg(shown.printedPositionX[k])
                               .arg(shown.printedPositionX[0]);
    EXPECT_TRUE(outOfColumn.isEmpty()) << outOfColumn.size() << " printed rows with their position out of its column, first "
                                       << outOfColumn.value(0).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Calculations, NoDiamondWithinReach, ::testing::ValuesIn(kCalculations),
                         [](const ::testing::TestParamInfo<Calculation>& info) { return std::string(info.param.name); });

namespace {

// The same calculations over the same waters with the streams unticked. The course over ground
// and the tide steps are not offered then (their menu items go); the man-overboard drift sails
// through the course over ground's own steps, the route calculation through the leg simulation's.
class NoDiamondInStillWater : public NoDiamondWithinReach {};

const Calculation kStillWaterCalculations[] = {
    {"CalculateCourseForRoute", &NoDiamondPassages::calculateRoute, Beyond::SomeSteps, true, true},
    {"ManOverboardDrift", &NoDiamondPassages::manOverboardDrift, Beyond::EveryStep, true, false},
};

} // namespace

TEST_P(NoDiamondInStillWater, NoStepIsSaidToHaveHadNoDiamond)
{
    const Calculation& row = GetParam();
    answer = true;
    ASSERT_NO_FATAL_FAILURE(untickStreamsInGeneralSettings());
    ASSERT_NO_FATAL_FAILURE(loadNorthboundRoute());
    messages.clear();
    const Shown shown = (this->*row.run)();
    // Read before any check: a failure shuts the windows a test opens after it.
    const QStringList history = row.history ? calculationHistory() : QStringList();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_FALSE(shown.summary.isEmpty()) << "no results shown";
    const QString said = shown.summary.join('\n');

    // The summary says the streams were not used, and nothing of diamonds out of reach.
    EXPECT_EQ(shown.summary.first(), StreamsNotUsedText()) << said.toStdString();
    for (const QString& line : shown.summary)
        EXPECT_FALSE(line.startsWith(NoDiamondStepsOpening()))
            << "a still-water run counted its steps as having no diamond within reach: " << line.toStdString();
    if (row.history) {
        ASSERT_FALSE(history.isEmpty()) << "the calculation history says nothing";
        for (const QString& line : history)
            EXPECT_FALSE(line.startsWith(NoDiamondStepsOpening()))
                << "the calculation history counts the still-water steps as having no diamond within reach: "
                << line.toStdString();
    }
    // Every row says the streams were not used, none that a diamond was wanting.
    ASSERT_FALSE(shown.rows.isEmpty());
    QStringList otherCell;
    for (const QString& r : shown.rows)
        if (r.section(QLatin1Char('\t'), 1, 1) != StreamNotUsedCell())
            otherCell << r;
    EXPECT_TRUE(otherCell.isEmpty()) << otherCell.size() << " still-water rows without \"" << StreamNotUsedCell().toStdString()
                                     << "\" in the stream cell, first " << otherCell.value(0).toStdString();
}

INSTANTIATE_TEST_SUITE_P(StillWater, NoDiamondInStillWater, ::testing::ValuesIn(kStillWaterCalculations),
                         [](const ::testing::TestParamInfo<Calculation>& info) { return std::string(info.param.name); });

namespace {

class NoDiamondOverTheSweep : public NoDiamondPassages {
protected:
    // "No tidal diamond within reach for X of the Y steps of the D departures" in `lines`.
    struct SweepNote {
        int without = 0, steps = 0, departures = 0;
        QString line;
    };
    static std::optional<SweepNote> sweepNote(const QStringList& lines)
    {
        static const QRegularExpression note(QStringLiteral("^No tidal diamond within reach for (\\d+) of the (\\d+) "
                                                            "steps of the (\\d+) departures: "));
        for (const QString& line : lines)
            if (const QRegularExpressionMatch m = note.match(line); m.hasMatch())
                return SweepNote{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), line};
        return std::nullopt;
    }
};

} // namespace

// The sweep sails the route at each of its departures as the route calculation does: its note
// counts the steps of every departure, and of each exactly as the route calculation at that
// departure time counts them.
TEST_F(NoDiamondOverTheSweep, TheNoteCountsEveryDepartureAsTheRouteCalculationDoes)
{
    ASSERT_NO_FATAL_FAILURE(loadNorthboundRoute());
    messages.clear();
    const Shown swept = optimiseDeparture();
    const std::optional<SweepNote> note = sweepNote(swept.summary);
    ASSERT_TRUE(note) << "the optimisation says nothing of the steps without a diamond:\n"
                      << swept.summary.join('\n').toStdString();

    // The departures the sweep listed, each the first column of its line.
    static const QRegularExpression departure(QStringLiteral("^(\\d\\d:\\d\\d)\t\\d\\d:\\d\\d\t"));
    QStringList departures;
    for (const QString& line : swept.summary)
        if (const QRegularExpressionMatch m = departure.match(line); m.hasMatch())
            departures << m.captured(1);
    ASSERT_EQ(departures.size(), note->departures) << swept.summary.join('\n').toStdString();

    // Route > Calculate Course for Route at each of those times: its Tidal Data lists its
    // steps, its summary how many of them had no diamond.
    static const QRegularExpression own(QStringLiteral("^No tidal diamond within reach for (\\d+) of (\\d+) steps: "));
    int without = 0, steps = 0;
    QStringList each;
    for (const QString& time : departures) {
        Shown one;
        calculateRouteDeparting(time, [&](FrmResults& results) { one = readResults(results, false); });
        ASSERT_FALSE(one.rows.isEmpty()) << "the route calculation departing " << time.toStdString()
                                         << " shows no steps: " << messages.join(" | ").toStdString();
        int oneWithout = 0;
        for (const QString& line : one.summary)
            if (const QRegularExpressionMatch m = own.match(line); m.hasMatch()) {
                oneWithout = m.captured(1).toInt();
                EXPECT_EQ(m.captured(2).toInt(), one.rows.size()) << time.toStdString() << ": " << line.toStdString();
            }
        without += oneWithout;
        steps += int(one.rows.size());
        each << QStringLiteral("%1 %2 of %3").arg(time).arg(oneWithout).arg(one.rows.size());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(note->steps, steps) << "the sweep's note counts other steps than the route calculations at its "
                                     "departures (one step too many per leg or departure?):\n  "
                                  << note->line.toStdString() << "\n  the route calculations: "
                                  << each.join(", ").toStdString();
    EXPECT_EQ(note->without, without) << "the sweep's note counts other steps without a diamond than the route "
                                         "calculations at its departures (only one departure's?):\n  "
                                      << note->line.toStdString() << "\n  the route calculations: "
                                      << each.join(", ").toStdString();
}

// The note is a sentence under the departures: the results window keeps the width its columns
// give it, with the note or without, and wraps the note within it, every word shown.
TEST_F(NoDiamondOverTheSweep, TheResultsWindowKeepsItsWidthAndWrapsTheNote)
{
    struct Looked {
        int windowWidth = 0;
        bool noted = false;
        bool wholeNoteShown = false;
        QString note;
        int viewportWidth = 0, noteRectWidth = 0, noteRectHeight = 0, noteTextHeight = 0, noteOneLineWidth = 0;
    };
    const auto look = [&](const char* endLatitude) {
        Looked out;
        EXPECT_NO_FATAL_FAILURE(loadNorthboundRoute(endLatitude));
        messages.clear();
        optimiseDepartureLooking([&](FrmOptResults& results) {
            out.windowWidth = results.width();
            QListWidget* list = results.lstResults;
            out.viewportWidth = list->viewport()->width();
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                if (!item->text().startsWith(NoDiamondStepsOpening()))
                    continue;
                out.noted = true;
                out.note = item->text();
                const QRect rect = list->visualItemRect(item);
                out.noteRectWidth = rect.width();
                out.noteRectHeight = rect.height();
                out.noteOneLineWidth = list->fontMetrics().horizontalAdvance(item->text());
                out.noteTextHeight = list->fontMetrics()
                                         .boundingRect(QRect(0, 0, rect.width(), 10000), Qt::TextWordWrap, item->text())
                                         .height();
                out.wholeNoteShown = rect.width() <= out.viewportWidth && out.noteTextHeight <= rect.height();
            }
        });
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        return out;
    };
    // 24 miles north, every step within reach of a diamond; then 42 miles, the last beyond.
    const Looked within = look("51.800000");
    const Looked beyond = look("52.100000");
    ASSERT_FALSE(within.noted) << "the shorter route left the diamonds' reach: " << within.note.toStdString();
    ASSERT_TRUE(beyond.noted) << "the longer route never left the diamonds' reach: it tells nothing";
    ASSERT_GT(within.windowWidth, 0);
    EXPECT_EQ(beyond.windowWidth, within.windowWidth)
        << "the results window widened for the note on the steps without a diamond: " << beyond.windowWidth
        << " px with it, " << within.windowWidth << " px without";
    EXPECT_LT(beyond.viewportWidth, beyond.noteOneLineWidth)
        << "the note fits one line: it tells nothing of its wrapping";
    EXPECT_TRUE(beyond.wholeNoteShown) << "the note is cut, not wrapped: its line is " << beyond.noteRectWidth << " x "
                                       << beyond.noteRectHeight << " px in a list " << beyond.viewportWidth
                                       << " px wide, its words need " << beyond.noteTextHeight << " px of height";
}
