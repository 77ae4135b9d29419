// Every calculation's result is whole: the summary and the rows that Route > Results > Show Last
// Results lists, copies and prints, and what Review CalculationRun History gains, are those of the
// last calculation run, whichever ran before it. Each calculation (the route, a course over
// ground, the man-overboard drift, the departure optimisation) is read once as the first of the
// day, then again after each other calculation and a tide step have run; and a tide step's
// rerun is read against the same calculation made at the stepped time.
#include "app/sample_program_fixture.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_route_history.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "foundation/plane_sailing.h"
#include "platform/number_text.h"
#include "support/printed_pages.h"
#include "menu_items.h"

#include <QCheckBox>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTime>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace corvane;

namespace {

class WholeResults;

struct CalculationRun {
    const char* name;
    std::function<void(WholeResults&)> run; // as a person runs it, at the working time 10:00
};

// What a person gets of the last results.
struct ResultReading {
    QStringList summary, rows;            // the window's list, summary and every Tidal Data row
    QString summaryCopy, rowsCopy;        // Copy (all) of each
    QStringList summaryPrinted, rowsPrinted; // the printed lines of each
    QStringList historyAdded;             // what Review CalculationRun History gained by the run
    QStringList messages;                 // what was said on the way ("No Results to display")
};

bool pdfToTextAtHand()
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit;
}

// Lines as a reader of paper sees them: words parted by single spaces, blank lines unseen.
QStringList linesAsRead(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            out << line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    return out;
}

class WholeResults : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        waypointsDialogs().clipboard = [this](const QString& text) { clipboard = text; };
        printing = pdfToTextAtHand();
        chooseWorkingTime(QDate(2026, 12, 16).dayOfYear(), 2026, 10.0f);
        ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
        messages.clear();
    }
    void TearDown() override
    {
        parts.programAnimation.TimerAnimate.stop();
        test::SampleProgramTest::TearDown();
    }

public:
    using test::SampleProgramTest::answer;
    using test::SampleProgramTest::parts;
    using test::SampleProgramTest::window;
    QString clipboard;
    bool printing = false;
    int pdfs = 0;

    // Route > Calculate Course Over Ground with what it proposes (the route's first leg), Calculate;
    // the results closed.
    void courseOverGround()
    {
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
            if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
                QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
                if (cog->isVisible())
                    shut(cog);
            } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            } else {
                shut(w);
            }
        });
    }
    // Route > MOB Course Over Ground from the route's first point, duration 1, Calculate.
    void mobDrift()
    {
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* w) {
            if (auto* mob = qobject_cast<FrmCalcMOB*>(w)) {
                test::retype(mob->txtDuration, QStringLiteral("1"));
                QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
                if (mob->isVisible())
                    shut(mob);
            } else {
                shut(w);
            }
        });
    }
    // Route > Calculate Optimum Route Time, 12:00 to 19:00, Optimise; its results closed.
    void optimisation()
    {
        withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [&](QWidget* w) {
            if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
                QTest::mouseClick(opt->Option[2], Qt::LeftButton);
                QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
            } else {
                shut(w);
            }
        });
    }
    // Tides >> and << Tides: the held calculation sailed again half an hour on, and back at 10:00.
    void tideStepThereAndBack()
    {
        test::chooseMenuItem(*window, "mnuTideRollVexa");
        test::chooseMenuItem(*window, "mnuTideRollMinus");
        ASSERT_FLOAT_EQ(ProgramHours, 10.0f);
    }

    QStringList printed(FrmResults* shown)
    {
        if (!printing)
            return {};
        const QString pdf = folders->root() + QStringLiteral("/results%1.pdf").arg(++pdfs);
        test::printInto(pdf, [&] { QTest::mouseClick(shown->cmdresultsprint, Qt::LeftButton); });
        return test::printedTexts(pdf);
    }

    // Runs `calculation` and reads what Show Last Results and the history give of it.
    ResultReading runAndRead(const std::function<void()>& calculation)
    {
        ResultReading r;
        const QStringList historyBefore = calculationHistory();
        messages.clear();
        calculation();
        const QStringList historyAfter = calculationHistory();
        EXPECT_EQ(historyAfter.mid(0, historyBefore.size()), historyBefore) << "the history lost a line";
        r.historyAdded = historyAfter.mid(historyBefore.size());
        auto listed = [](FrmResults* shown) {
            QStringList out;
            for (int i = 0; i < shown->lstResults->count(); ++i)
                out << shown->lstResults->item(i)->text();
            return out;
        };
        withModals([&] { test::chooseMenuItem(*window, "mnuLastRouteResults"); }, [&](QWidget* w) {
            auto* shown = qobject_cast<FrmResults*>(w);
            if (!shown) {
                shut(w);
                return;
            }
            r.summary = listed(shown);
            clipboard.clear();
            QTest::mouseClick(shown->cmdClipboardCopy, Qt::LeftButton);
            r.summaryCopy = clipboard;
            r.summaryPrinted = printed(shown);
            QTest::mouseClick(shown->optTidalDetails, Qt::LeftButton);
            QTest::mouseClick(shown->chkDisplayAll, Qt::LeftButton);
            r.rows = listed(shown);
            clipboard.clear();
            QTest::mouseClick(shown->cmdClipboardCopy, Qt::LeftButton);
            r.rowsCopy = clipboard;
            r.rowsPrinted = printed(shown);
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        });
        r.messages = messages;
        return r;
    }
};

const CalculationRun kCalculationRuns[] = {
    {"the route", [](WholeResults& t) { t.calculateRouteDeparting(QStringLiteral("10:00")); }},
    {"a course over ground", [](WholeResults& t) { t.courseOverGround(); }},
    {"the MOB drift", [](WholeResults& t) { t.mobDrift(); }},
    {"the departure optimisation", [](WholeResults& t) { t.optimisation(); }},
    {"a tide step", [](WholeResults& t) { t.tideStepThereAndBack(); }},
};

// Two readings of the same calculation: every part the same, line for line.
void expectSameResultReading(const ResultReading& got, const ResultReading& first, const std::string& what)
{
    SCOPED_TRACE(what);
    auto diff = [](const QStringList& a, const QStringList& b) {
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i))
                return QStringLiteral("line %1: \"%2\", when run first \"%3\" (%4 lines, first %5)")
                    .arg(i)
                    .arg(a.value(i), b.value(i))
                    .arg(a.size())
                    .arg(b.size())
                    .toStdString();
        return std::string();
    };
    EXPECT_EQ(diff(got.summary, first.summary), "") << "Show Last Results' summary";
    EXPECT_EQ(diff(got.rows, first.rows), "") << "Show Last Results' Tidal Data rows";
    EXPECT_EQ(got.summaryCopy.toStdString(), first.summaryCopy.toStdString()) << "the summary copied";
    EXPECT_EQ(got.rowsCopy.toStdString(), first.rowsCopy.toStdString()) << "the rows copied";
    EXPECT_EQ(diff(got.summaryPrinted, first.summaryPrinted), "") << "the summary printed";
    EXPECT_EQ(diff(got.rowsPrinted, first.rowsPrinted), "") << "the rows printed";
    EXPECT_EQ(diff(got.historyAdded, first.historyAdded), "") << "what the history gained";
    EXPECT_EQ(got.messages.join(" | ").toStdString(), first.messages.join(" | ").toStdString());
}

// A reading is one calculation's: the summary is listed (with seven head lines at least), copied
// and printed as listed, and so are the rows.
void expectResultReadingOfItsOwn(const ResultReading& r, bool withRows, const std::string& what, bool printing)
{
    SCOPED_TRACE(what);
    // A calculation without rows says so at their Copy and Print, and nothing else.
    if (withRows) {
        EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join(" | ").toStdString();
    }
    EXPECT_GE(r.summary.size(), 7) << r.summary.join(" | ").toStdString();
    EXPECT_EQ(r.summaryCopy, r.summary.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    if (withRows) {
        EXPECT_FALSE(r.rows.isEmpty()) << "no Tidal Data rows";
        EXPECT_EQ(r.rowsCopy, r.rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    if (printing) {
        EXPECT_EQ(r.summaryPrinted, linesAsRead(r.summary));
        if (withRows) {
            EXPECT_EQ(r.rowsPrinted, linesAsRead(r.rows)) << "the rows printed as listed";
        }
    }
}

class EachCalculationAfterEveryOther : public WholeResults, public ::testing::WithParamInterface<CalculationRun> {};

TEST_P(EachCalculationAfterEveryOther, ShowsCopiesAndPrintsOnlyItsOwnSummaryAndRows)
{
    const CalculationRun& last = GetParam();
    const ResultReading first = runAndRead([&] { last.run(*this); });
    ASSERT_NO_FATAL_FAILURE(expectResultReadingOfItsOwn(first, std::string(last.name) != "the departure optimisation",
                                                  std::string(last.name) + " run first", printing));
    for (const CalculationRun& before : kCalculationRuns) {
        if (std::string(before.name) == last.name)
            continue;
        before.run(*this);
        ASSERT_FLOAT_EQ(ProgramHours, 10.0f) << before.name;
        const ResultReading after = runAndRead([&] { last.run(*this); });
        expectSameResultReading(after, first, std::string(last.name) + " run after " + before.name);
    }
}

INSTANTIATE_TEST_SUITE_P(WholeResult, EachCalculationAfterEveryOther,
                         ::testing::Values(kCalculationRuns[0], kCalculationRuns[1], kCalculationRuns[2], kCalculationRuns[3]),
                         [](const ::testing::TestParamInfo<CalculationRun>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// Tides >> sails the held calculation again from the stepped time: Show Last Results gives the
// rerun's summary and rows, as the same calculation made at that time gives them. After a course
// over ground, and after a MOB drift, the step sails the route's first leg at its speed.
struct TideStepRow {
    const char* name;
    std::function<void(WholeResults&)> calculate;     // at 10:00
    std::function<void(WholeResults&)> madeAtTheStep; // the same at 10:30
    bool sameAsMadeDirectly = true;                   // line for line
    bool withRows = true;                             // the result has Tidal Data rows
};

class ATideStep : public WholeResults, public ::testing::WithParamInterface<TideStepRow> {};

TEST_P(ATideStep, ShowsTheRerunsOwnSummaryAndRows)
{
    const TideStepRow& row = GetParam();
    chooseWorkingTime(QDate(2026, 12, 16).dayOfYear(), 2026, 10.5f);
    const ResultReading direct = runAndRead([&] { row.madeAtTheStep(*this); });
    ASSERT_NO_FATAL_FAILURE(expectResultReadingOfItsOwn(direct, row.withRows, "made at 10:30", printing));

    chooseWorkingTime(QDate(2026, 12, 16).dayOfYear(), 2026, 10.0f);
    row.calculate(*this);
    ResultReading stepped = runAndRead([&] { test::chooseMenuItem(*window, "mnuTideRollVexa"); });
    ASSERT_FLOAT_EQ(ProgramHours, 10.5f);
    // A step adds nothing to the history; the calculation made directly may.
    EXPECT_TRUE(stepped.historyAdded.isEmpty()) << stepped.historyAdded.join(" | ").toStdString();
    stepped.historyAdded = direct.historyAdded;
    if (row.sameAsMadeDirectly) {
        expectSameResultReading(stepped, direct, std::string("Tides >> ") + row.name);
        return;
    }
    // The leg sailed for the time its distance takes, not a duration typed in whole minutes: the
    // summary's heading, start and end are the direct run's, and its times are its own rows'.
    ASSERT_NO_FATAL_FAILURE(expectResultReadingOfItsOwn(stepped, true, "after the step", printing));
    EXPECT_EQ(stepped.summary.mid(0, 4), direct.summary.mid(0, 4));
    // After the start and completion: the range and bearing and the speed over ground are the
    // direct run's, each in its place; the water track distance is the leg's time at its speed
    // (the direct run's duration is typed in whole minutes, so within a tenth of a mile).
    ASSERT_EQ(stepped.summary.size(), direct.summary.size()) << stepped.summary.join(" | ").toStdString();
    ASSERT_GE(stepped.summary.size(), 7);
    EXPECT_EQ(stepped.summary[5].toStdString(), direct.summary[5].toStdString())
        << "the rerun's range and bearing differ from the same course made at 10:30";
    const QRegularExpression speedLine(QStringLiteral("^Speed Over Ground = ([0-9.]+)kt\\. Water Track Distance ([0-9.]+)nm\\.$"));
    const QRegularExpressionMatch steppedSpeed = speedLine.match(stepped.summary[6]);
    const QRegularExpressionMatch directSpeed = speedLine.match(direct.summary[6]);
    ASSERT_TRUE(steppedSpeed.hasMatch() && directSpeed.hasMatch())
        << stepped.summary[6].toStdString() << " / " << direct.summary[6].toStdString();
    EXPECT_EQ(steppedSpeed.captured(1).toStdString(), directSpeed.captured(1).toStdString())
        << "the rerun's speed over ground is not the same course's made at 10:30: \"" << stepped.summary[6].toStdString()
        << "\", made directly \"" << direct.summary[6].toStdString() << "\"";
    EXPECT_NEAR(steppedSpeed.captured(2).toDouble(), directSpeed.captured(2).toDouble(), 0.11)
        << "the rerun's water track distance is not the same course's made at 10:30: \"" << stepped.summary[6].toStdString()
        << "\", made directly \"" << direct.summary[6].toStdString() << "\"";
    ASSERT_FALSE(stepped.rows.isEmpty());
    // The completion is the start and the duration; the last row is the step nearest it.
    const QString start = QStringLiteral("Starting at 10:30 Completion Time ");
    ASSERT_TRUE(stepped.summary[4].startsWith(start)) << stepped.summary[4].toStdString();
    const QTime completion = QTime::fromString(stepped.summary[4].mid(start.size()), QStringLiteral("HH:mm"));
    const QTime lastRow = QTime::fromString(stepped.rows.last().section(QLatin1Char('\t'), 0, 0), QStringLiteral("HH:mm"));
    ASSERT_TRUE(completion.isValid() && lastRow.isValid()) << stepped.rows.last().toStdString();
    EXPECT_LE(std::abs(lastRow.secsTo(completion)), 150) << stepped.summary[4].toStdString() << " over rows ending "
                                                         << stepped.rows.last().toStdString();
    EXPECT_TRUE(stepped.rows.first().startsWith(QStringLiteral("10:35\t"))) << stepped.rows.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    WholeResult, ATideStep,
    ::testing::Values(TideStepRow{"OnARoute", [](WholeResults& t) { t.calculateRouteDeparting(QStringLiteral("10:00")); },
                              [](WholeResults& t) { t.calculateRouteDeparting(QStringLiteral("10:30")); }},
                      TideStepRow{"OnACourseOverGround", [](WholeResults& t) { t.courseOverGround(); },
                              [](WholeResults& t) { t.courseOverGround(); }, false},
                      TideStepRow{"AfterAMobDrift", [](WholeResults& t) { t.mobDrift(); },
                              [](WholeResults& t) { t.courseOverGround(); }, false},
                      // The optimisation holds no course to sail again: its results stay the
                      // last results, never replaced by the route sailed before it.
                      TideStepRow{"AfterAnOptimisation",
                              [](WholeResults& t) {
                                  t.calculateRouteDeparting(QStringLiteral("10:00"));
                                  t.optimisation();
                              },
                              [](WholeResults& t) { t.optimisation(); }, true, false}),
    [](const ::testing::TestParamInfo<TideStepRow>& info) { return std::string(info.param.name); });

// A man-overboard drift's summary is its own track's: From where the track starts, To where it
// ends, the drift between them, the speed over ground its distance over its time, and the target's
// speed and heading as typed. The Results menu leads to it whatever came before the drift: a
// route calculated, no route at all, or the results cleared.
struct DriftRow {
    const char* name;
    std::function<void(WholeResults&)> before;
    const char* duration;
    const char* speed;
    const char* heading;
};

class ADrift : public WholeResults, public ::testing::WithParamInterface<DriftRow> {};

TEST_P(ADrift, SummarisesItsOwnTrack)
{
    const DriftRow& row = GetParam();
    row.before(*this);
    ASSERT_FALSE(HasFatalFailure());
    MOBActive = -1; // the mark at 51.00N 001.25E: the drift starts there with or without a route
    MOBLat = 51.0f;
    MOBLon = 1.25f;
    const auto noMark = qScopeGuard([] { MOBActive = 0; });
    messages.clear();
    withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* w) {
        if (auto* mob = qobject_cast<FrmCalcMOB*>(w)) {
            test::retype(mob->txtDuration, QString::fromLatin1(row.duration));
            test::retype(mob->Txtboatspeed, QString::fromLatin1(row.speed));
            test::retype(mob->txtBearing, QString::fromLatin1(row.heading));
            QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
            if (mob->isVisible())
                shut(mob);
        } else {
            shut(w);
        }
    });
    ASSERT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    const std::vector<CogPoint> track = parts.passage.CogPoints;
    const int last = parts.passage.lastCogIndex();
    ASSERT_GT(last, 2);
    const CogPoint& from = track[0];
    const CogPoint& to = track[size_t(last)];

    QStringList summary;
    withModals([&] { test::chooseMenuItem(*window, "mnuLastRouteResults"); }, [&](QWidget* w) {
        if (auto* shown = qobject_cast<FrmResults*>(w)) {
            for (int i = 0; i < shown->lstResults->count(); ++i)
                summary << shown->lstResults->item(i)->text();
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        } else {
            shut(w);
        }
    });
    ASSERT_GE(summary.size(), 8) << "Show Last Results gave no drift summary: " << summary.join(" | ").toStdString();
    auto position = [](const CogPoint& p) { return FormatLatitude(p.Lat) + QStringLiteral(" , ") + FormatLongitude(p.Lon); };
    EXPECT_EQ(summary[2].toStdString(), (QStringLiteral("From \t") + position(from) + QStringLiteral("   Start")).toStdString())
        << "From is not where the drift's track starts";
    EXPECT_EQ(summary[3].toStdString(), (QStringLiteral("To \t") + position(to) + QStringLiteral("   End of drift")).toStdString())
        << "To is not where the drift's track ends";
    float distance = 0, bearing = 0;
    DistanceAndBearing(from.Lat, from.Lon, to.Lat, to.Lon, distance, bearing);
    EXPECT_TRUE(summary[5].startsWith(QStringLiteral("Drift between start and end : ")
                                      + numtext::formatLocale(distance, QStringLiteral("0.0")) + QStringLiteral("nm @ ")))
        << "the drift is not the distance from the track's start to its end: " << summary[5].toStdString();
    // The speed over ground: the track's length over its time.
    double run = 0;
    for (int k = 1; k <= last; ++k) {
        float leg = 0, b = 0;
        DistanceAndBearing(track[size_t(k - 1)].Lat, track[size_t(k - 1)].Lon, track[size_t(k)].Lat, track[size_t(k)].Lon,
                           leg, b);
        run += leg;
    }
    const double hours = double(to.Hours - from.Hours) + 24.0 * (to.DayOfYear - from.DayOfYear);
    ASSERT_GT(hours, 0.0);
    const QRegularExpression speed(QStringLiteral("^Speed Over Ground = ([0-9.]+)kt\\. Water Track Distance ([0-9.]+)nm\\.$"));
    const QRegularExpressionMatch m = speed.match(summary[6]);
    ASSERT_TRUE(m.hasMatch()) << summary[6].toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), run / hours, 0.15)
        << "the speed over ground is not the track's length over its time: " << summary[6].toStdString();
    EXPECT_NEAR(m.captured(2).toDouble(), QString::fromLatin1(row.speed).toDouble() * QString::fromLatin1(row.duration).toDouble(),
                0.051)
        << "the water track distance is not the target's speed for the drift's time: " << summary[6].toStdString();
    EXPECT_EQ(summary[7].toStdString(),
              (QStringLiteral("Target Speed = ") + QString::fromLatin1(row.speed) + QStringLiteral("kt. Target Heading = ")
               + QString::fromLatin1(row.heading) + QString::fromUtf8("°T"))
                  .toStdString())
        << "the target line is not the target as typed";
}

INSTANTIATE_TEST_SUITE_P(
    WholeResult, ADrift,
    ::testing::Values(
        DriftRow{"AfterTheRoute", [](WholeResults& t) { t.calculateRouteDeparting(QStringLiteral("10:00")); }, "1", "0.0", "000"},
        DriftRow{"WithNoRouteLoaded",
                 [](WholeResults& t) {
                     t.answer = true;
                     test::chooseMenuItem(*t.window, "mnurouteclear");
                     ASSERT_EQ(t.parts.routes.pointCount(), 0);
                 },
                 "2", "1.5", "090"},
        DriftRow{"AfterClearResults",
                 [](WholeResults& t) {
                     t.calculateRouteDeparting(QStringLiteral("10:00"));
                     t.answer = true;
                     test::chooseMenuItem(*t.window, "mnurouteresultsclear");
                 },
                 "1", "0.8", "225"}),
    [](const ::testing::TestParamInfo<DriftRow>& info) { return std::string(info.param.name); });

} // namespace
