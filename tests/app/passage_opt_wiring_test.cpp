// The departure-time optimisation in the running program: the sample route loaded through the
// menus, "Optimise Departure" from the Route menu and the OPTIMISE button, its results window,
// and the route calculation opened from there at the departure chosen on the graph.
#include "support/printed_pages.h"
#include "app/shell_state.h"
#include "app/loading_chain.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_history.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "passage/windows/opt_results_graph.h"
#include "platform/gui/printer_choice.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_load.h"
#include "app/sample_program_fixture.h"
#include "support/test_support.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "menu_items.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using namespace corvane;

namespace {

class PassageOptWiringTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // A chosen working time, so the clock leaves it alone: 07:00 offers 00:00 to 07:00.
        oldUserTimeSet = UserTimeSet;
        UserTimeSet = -1;
        SetProgramDate(ProgramDayOfYear, ProgramYear, 7.0f);
        ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
        messages.clear();
    }
    void TearDown() override
    {
        test::SampleProgramTest::TearDown();
        UserTimeSet = oldUserTimeSet;
    }
    int16_t oldUserTimeSet = 0;
};

} // namespace

TEST_F(PassageOptWiringTest, OptimiseFromTheMenuShowsTheResultsAndOpensTheCalculationAtTheChosenHour)
{
    ASSERT_TRUE(window->hasCommand("mnuRouteOptimise"));
    EXPECT_TRUE(window->item("mnuRouteOptimise")->isEnabled());
    // Results cleared from the menu: the speed check offers them again.
    window->setItemEnabled("mnuRouteResults", false);
    QStringList listed;
    std::optional<int> quickest;
    QString departureOffered;
    withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [&](QWidget* w) {
        if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
            EXPECT_TRUE(opt->Option[0]->isChecked());
            QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
        } else if (auto* results = qobject_cast<FrmOptResults*>(w)) {
            for (int i = 0; i < results->lstResults->count(); ++i)
                listed << results->lstResults->item(i)->text();
            quickest = results->pctResults->minSlot();
            results->toolbarButton("CALC")->trigger();
        } else if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            departureOffered = calc->rtedeptime->text();
            QTest::mouseClick(calc->cmdrtecancel, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    // Eight departures, each a line after a blank, then the route's ten legs.
    ASSERT_GE(listed.size(), 5 + 16 + 10 * 4);
    EXPECT_TRUE(listed[6].startsWith("00:00\t")) << listed[6].toStdString();
    EXPECT_TRUE(listed[20].startsWith("07:00\t")) << listed[20].toStdString();
    EXPECT_EQ(parts.passage.OptimisePassageTimes.size(), 9u);
    EXPECT_EQ(parts.passage.ResultsKind, ResultsNone);
    ASSERT_TRUE(quickest.has_value());
    EXPECT_EQ(departureOffered, QStringLiteral("%1:00").arg(*quickest, 2, 10, QChar('0')));
    EXPECT_TRUE(window->item("mnuRouteResults")->isEnabled());

    // Route > Results > "Show Last Results" lists the optimisation's lines.
    QStringList again;
    withModals([&] { test::chooseMenuItem(*window, "mnuLastRouteResults"); }, [&](QWidget* w) {
        if (auto* shown = qobject_cast<FrmResults*>(w)) {
            for (int i = 0; i < shown->lstResults->count(); ++i)
                again << shown->lstResults->item(i)->text();
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    EXPECT_EQ(again, listed);
}

TEST_F(PassageOptWiringTest, TheOptimiseButtonOpensTheWindowAndCancelChangesNothing)
{
    const auto* button = window->button(FrmChart::ToolbarId::Main, "OPTIMISE");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->action->isEnabled());
    const std::vector<QString> before = parts.passage.ResultLines;
    bool opened = false;
    withModals([&] { window->clickButton(FrmChart::ToolbarId::Main, button->index); }, [&](QWidget* w) {
        if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
            opened = true;
            QTest::mouseClick(opt->cmdrtecancel, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(parts.passage.ResultLines, before);
}

// The sweep tries departures through the day; run to its results or cancelled, the program ends
// at the tides of the working time (12:00 here, not the first departure tried).
TEST_F(PassageOptWiringTest, RunOrCancelledTheOptimisationLeavesTheTidesAtTheWorkingTime)
{
    chooseWorkingTime(ProgramDayOfYear, ProgramYear, 12.0f);
    for (const bool runIt : {true, false}) {
        bool shown = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [&](QWidget* w) {
            if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
                QTest::mouseClick(runIt ? opt->cmdOptimise : opt->cmdrtecancel, Qt::LeftButton);
            } else if (auto* results = qobject_cast<FrmOptResults*>(w)) {
                shown = true;
                results->close();
            }
        });
        EXPECT_EQ(shown, runIt);
        EXPECT_FLOAT_EQ(ProgramHours, 12.0f);
        expectTidesAtWorkingTime(runIt ? "the optimisation" : "the optimisation cancelled");
    }
}

// The bar pointed at on the graph is the departure the route calculation opens with: its box
// and both lists show it (not the working time of 07:00), and a refresh of the window comes back
// to it.
TEST_F(PassageOptWiringTest, TheCalculationOpenedFromTheGraphShowsTheChosenHourInItsLists)
{
    std::optional<float> chosen;
    struct Shown {
        QString box;
        int hourRow = -1, minuteRow = -1;
    } opened, refreshed;
    auto read = [](FrmCalcRoute* calc) { return Shown{calc->rtedeptime->text(), calc->lsthrs->currentRow(), calc->lstmins->currentRow()}; };
    withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [&](QWidget* w) {
        if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
            QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
        } else if (auto* results = qobject_cast<FrmOptResults*>(w)) {
            // The bar of 02:00: neither the working time nor, on the sample route, the quickest.
            OptResultsGraph* graph = results->pctResults;
            int x = 0;
            while (x < graph->width() && graph->slotAtPixel(x) != 2)
                ++x;
            const QPointF at(x + 2, graph->height() / 2);
            QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(graph, &move);
            chosen = results->chosenDepartureHour();
            results->toolbarButton("CALC")->trigger();
        } else if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            opened = read(calc);
            QTest::mouseClick(calc->cmdreverse, Qt::LeftButton);
            refreshed = read(calc);
            QTest::mouseClick(calc->cmdrtecancel, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_EQ(chosen, std::optional<float>(2.0f));
    for (const Shown& s : {opened, refreshed}) {
        EXPECT_EQ(s.box, QStringLiteral("02:00"));
        EXPECT_EQ(s.hourRow, 2);
        EXPECT_EQ(s.minuteRow, 0);
    }
}

namespace {

// A word of a printed page as pdftotext -bbox reads it, in points.
struct PrintedWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

bool readPrintedWords(const QString& pdf, std::vector<PrintedWord>& words, std::vector<double>& pageWidths)
{
    for (const test::PrintedSheet& sheet : test::printedSheets(pdf)) {
        pageWidths.push_back(sheet.width);
        for (const test::PrintedSheet::Word& w : sheet.words)
            words.push_back(PrintedWord{int(pageWidths.size()), w.xMin, w.yMin, w.xMax, w.yMax, w.text});
    }
    return !pageWidths.empty();
}

bool havePdfToText()
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
    return p.waitForFinished(10000);
}

} // namespace

namespace {

// The departures' table of a printout: every word inside its page, and every figure of a
// departure's row under its own heading ("Water Distance" under "Water Distance", not the
// ground distance). The number of departure rows printed.
int checkPrintedDeparturesTable(const QString& pdf)
{
    int rows = 0;
    [&] {
        std::vector<PrintedWord> words;
        std::vector<double> pageWidths;
        ASSERT_TRUE(readPrintedWords(pdf, words, pageWidths));
        // Every word of every page inside its page.
        for (const PrintedWord& w : words) {
            EXPECT_GE(w.xMin, 0.0) << w.text.toStdString();
            EXPECT_LE(w.xMax, pageWidths[size_t(w.page - 1)]) << w.text.toStdString();
        }
        // The printed lines: words of one page at one height, left to right.
        std::map<std::pair<int, long>, std::vector<PrintedWord>> lines;
        for (const PrintedWord& w : words)
            lines[{w.page, std::lround(w.yMin * 2)}].push_back(w);
        const std::vector<PrintedWord>* heading = nullptr;
        for (const auto& [at, line] : lines)
            if (line.size() >= 2 && line[0].text == QLatin1String("Depart") && line[1].text == QLatin1String("Arrive"))
                heading = &line;
        ASSERT_NE(heading, nullptr);
        // The headings' left edges: Depart, Arrive, Time Taken, Effective Speed, Ground Distance,
        // Water Distance.
        std::vector<double> column;
        for (const PrintedWord& w : *heading)
            if (QStringList{"Depart", "Arrive", "Time", "Effective", "Ground", "Water"}.contains(w.text))
                column.push_back(w.xMin);
        QString headingText;
        for (const PrintedWord& w : *heading)
            headingText += QStringLiteral("%1@%2-%3 ").arg(w.text).arg(w.xMin).arg(w.xMax);
        ASSERT_EQ(column.size(), 6u) << headingText.toStdString();
        const double pageWidth = pageWidths[size_t(heading->front().page - 1)];
        column.push_back(pageWidth);
        // Each heading word within its own column.
        for (const PrintedWord& w : *heading) {
            const auto j = size_t(std::upper_bound(column.begin(), column.end() - 1, w.xMin + 0.5) - column.begin()) - 1;
            EXPECT_LT(w.xMax, column[j + 1]) << w.text.toStdString();
        }

        static const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d$"));
        for (const auto& [at, line] : lines) {
            if (line.empty() || !clock.match(line[0].text).hasMatch() || line.size() < 2
                || !clock.match(line[1].text).hasMatch())
                continue;
            ++rows;
            // The figures by their form: departure, arrival, the time taken ("05Hrs 12Min"), the
            // speed ("kt."), the ground and the water distance ("nm.", in that order).
            std::vector<std::vector<const PrintedWord*>> figures(6);
            figures[0].push_back(&line[0]);
            figures[1].push_back(&line[1]);
            int distances = 0;
            for (size_t k = 2; k < line.size(); ++k) {
                const QString& t = line[k].text;
                if (t.endsWith(QLatin1String("Hrs")) || t.endsWith(QLatin1String("Min")))
                    figures[2].push_back(&line[k]);
                else if (t.endsWith(QLatin1String("kt.")))
                    figures[3].push_back(&line[k]);
                else if (t.endsWith(QLatin1String("nm.")) && distances < 2)
                    figures[size_t(4 + distances++)].push_back(&line[k]);
            }
            for (size_t j = 0; j < 6; ++j) {
                ASSERT_FALSE(figures[j].empty()) << "row " << line[0].text.toStdString() << ", column " << j;
                for (const PrintedWord* f : figures[j]) {
                    EXPECT_GE(f->xMin, column[j] - 0.5) << f->text.toStdString() << " in column " << j;
                    EXPECT_LT(f->xMax, column[j + 1]) << f->text.toStdString() << " in column " << j;
                }
            }
        }

    }();
    return rows;
}

} // namespace

// The printed results: the departures' table in columns, every figure under its own heading
// and inside the page, as the window shows them.
TEST_F(PassageOptWiringTest, ThePrintedTableHasEveryFigureUnderItsHeadingInsideThePage)
{
    if (!havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const QString pdf = folders->root() + QStringLiteral("/optimum.pdf");
    int rowsListed = 0;
    withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [&](QWidget* w) {
        if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
            QTest::mouseClick(opt->Option[2], Qt::LeftButton); // 12:00 to 19:00
            QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
        } else if (auto* results = qobject_cast<FrmOptResults*>(w)) {
            for (int i = 0; i < results->lstResults->count(); ++i)
                rowsListed += QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d\t.*nm\\.$"))
                                  .match(results->lstResults->item(i)->text())
                                  .hasMatch();
            test::printInto(pdf, [&] { results->mnuPrint->trigger(); });
            results->close();
        }
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_EQ(rowsListed, 8);

    EXPECT_EQ(checkPrintedDeparturesTable(pdf), 8);
}

// Under the graph every hour label stands clear of its neighbours, the last departure's and the
// empty slot's at the right edge ("13:00" and "14:00", "19:00" and "20:00") included: the painted
// labels' boxes keep a space of two figures between them (a narrower one reads as one run of
// figures), lie inside the graph, and hold all the ink painted under the bars.
TEST_F(PassageOptWiringTest, TheGraphsHourLabelsStandClearOfEachOther)
{
    struct Case {
        int option;
        QStringList labels;
    };
    const Case cases[] = {
        {0, {"00:00", "01:00", "02:00", "03:00", "04:00", "05:00", "06:00", "07:00", "08:00"}},
        {1, {"06:00", "07:00", "08:00", "09:00", "10:00", "11:00", "12:00", "13:00", "14:00"}},
        {2, {"12:00", "13:00", "14:00", "15:00", "16:00", "17:00", "18:00", "19:00", "20:00"}},
        {3, {"18:00", "19:00", "20:00", "21:00", "22:00", "23:00", "24:00"}},
    };
    for (const Case& c : cases) {
        QStringList texts;
        std::vector<QRectF> rects;
        QImage picture;
        std::vector<double> grid;
        double twoFigures = 0;
        withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [&](QWidget* w) {
            if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
                QTest::mouseClick(opt->Option[size_t(c.option)], Qt::LeftButton);
                QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
            } else if (auto* results = qobject_cast<FrmOptResults*>(w)) {
                OptResultsGraph* g = results->pctResults;
                for (const auto& [x, text] : g->hourLabels()) {
                    texts << text;
                    grid.push_back(x / std::max(1, g->departures()) * g->width());
                }
                rects = g->hourLabelRects(g->size());
                twoFigures = QFontMetricsF(g->hourFont(g->size())).horizontalAdvance(QStringLiteral("00"));
                picture = g->picture();
                results->close();
            }
        });
        ASSERT_EQ(texts, c.labels) << c.option;
        ASSERT_EQ(rects.size(), size_t(texts.size()));
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_GE(rects[i].left(), 0.0) << texts[int(i)].toStdString();
            EXPECT_LE(rects[i].right(), double(picture.width())) << texts[int(i)].toStdString();
            // Each label starts at its grid line; the empty slot's ends at the right edge.
            if (i + 1 < rects.size()) {
                EXPECT_NEAR(rects[i].left(), grid[i], 0.5) << texts[int(i)].toStdString();
            } else {
                EXPECT_NEAR(rects[i].right(), double(picture.width()), 0.5) << texts[int(i)].toStdString();
            }
            if (i > 0) {
                EXPECT_GE(rects[i].left() - rects[i - 1].right(), std::max(3.0, twoFigures - 0.5))
                    << texts[int(i) - 1].toStdString() << " and " << texts[int(i)].toStdString() << " stand "
                    << rects[i].left() - rects[i - 1].right() << " px apart under the optimum graph, two figures being "
                    << twoFigures << " px";
            }
        }
        // The ink under the bars lies inside the boxes, and every box has some.
        std::vector<int> inked(rects.size(), 0);
        int outside = 0;
        const int top = int(std::floor(rects.front().top()));
        for (int y = top; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (qGray(picture.pixel(x, y)) > 160)
                    continue;
                bool inside = false;
                for (size_t i = 0; i < rects.size(); ++i)
                    if (rects[i].adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5))) {
                        inside = true;
                        ++inked[i];
                    }
                outside += !inside;
            }
        EXPECT_EQ(outside, 0) << "ink outside every label, option " << c.option;
        for (size_t i = 0; i < inked.size(); ++i)
            EXPECT_GT(inked[i], 0) << texts[int(i)].toStdString();
    }
}

// "Show Last Results" and "Review Calculation History" after an optimisation print its lines as
// the optimisation's own results window prints them: the same lines at the same places on the
// page (the same six blank lines above them, the departures' table in the same columns, every
// figure under its heading), and the words are the words each window lists.
TEST_F(PassageOptWiringTest, ShowLastResultsPrintsTheDeparturesAsTheOptimisationWindowDoes)
{
    if (!havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const QString fromOptimisation = folders->root() + QStringLiteral("/optimum.pdf");
    const QString fromLastResults = folders->root() + QStringLiteral("/last.pdf");
    const QString fromHistory = folders->root() + QStringLiteral("/history.pdf");
    withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [&](QWidget* w) {
        if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
            QTest::mouseClick(opt->Option[2], Qt::LeftButton); // 12:00 to 19:00
            QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
        } else if (auto* results = qobject_cast<FrmOptResults*>(w)) {
            test::printInto(fromOptimisation, [&] { results->toolbarButton("PRINT")->trigger(); });
            results->close();
        }
    });
    QStringList listed;
    withModals([&] { test::chooseMenuItem(*window, "mnuLastRouteResults"); }, [&](QWidget* w) {
        if (auto* shown = qobject_cast<FrmResults*>(w)) {
            for (int i = 0; i < shown->lstResults->count(); ++i)
                listed << shown->lstResults->item(i)->text();
            test::printInto(fromLastResults, [&] { QTest::mouseClick(shown->cmdresultsprint, Qt::LeftButton); });
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    QStringList history;
    withModals([&] { test::chooseMenuItem(*window, "mnuRouteResultsReview"); }, [&](QWidget* w) {
        if (auto* shown = qobject_cast<FrmRouteHistory*>(w)) {
            for (int i = 0; i < shown->lsthistresults->count(); ++i)
                history << shown->lsthistresults->item(i)->text();
            test::printInto(fromHistory, [&] { QTest::mouseClick(shown->cmdprint, Qt::LeftButton); });
            QTest::mouseClick(shown->cmdOK, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_FALSE(listed.isEmpty());
    ASSERT_FALSE(history.isEmpty());

    // Every word a window lists, in its order, and no other.
    auto expectWordsOf = [](const std::vector<test::PrintedLine>& printed, const QStringList& shown) {
        QStringList printedWords, shownWords;
        for (const test::PrintedLine& line : printed)
            for (const auto& w : line.words)
                printedWords << w.text;
        for (const QString& line : shown)
            shownWords << line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        EXPECT_EQ(printedWords.join(' ').toStdString(), shownWords.join(' ').toStdString());
    };
    const std::vector<test::PrintedLine> optimum = test::printedLines(fromOptimisation);
    ASSERT_FALSE(optimum.empty());

    // The last results: the optimisation window's printout, line for line and word for word.
    EXPECT_EQ(checkPrintedDeparturesTable(fromLastResults), 8);
    const std::vector<test::PrintedLine> last = test::printedLines(fromLastResults);
    expectWordsOf(last, listed);
    ASSERT_EQ(last.size(), optimum.size());
    for (size_t i = 0; i < last.size(); ++i) {
        EXPECT_EQ(last[i].text.toStdString(), optimum[i].text.toStdString());
        EXPECT_EQ(last[i].page, optimum[i].page) << last[i].text.toStdString();
        EXPECT_NEAR(last[i].y, optimum[i].y, 0.5) << last[i].text.toStdString();
        ASSERT_EQ(last[i].words.size(), optimum[i].words.size()) << last[i].text.toStdString();
        for (size_t k = 0; k < last[i].words.size(); ++k)
            EXPECT_NEAR(last[i].words[k].xMin, optimum[i].words[k].xMin, 0.5)
                << last[i].words[k].text.toStdString() << " of " << last[i].text.toStdString();
    }

    // The history lists the departures without their heading: each departure's figures stand
    // where the optimisation window's printout puts them, inside the page.
    const std::vector<test::PrintedLine> fromHistoryLines = test::printedLines(fromHistory);
    expectWordsOf(fromHistoryLines, history);
    const std::vector<test::PrintedSheet> sheets = test::printedSheets(fromHistory);
    ASSERT_FALSE(sheets.empty());
    int departures = 0;
    for (const test::PrintedLine& line : fromHistoryLines) {
        for (const auto& w : line.words)
            EXPECT_LE(w.xMax, sheets[size_t(line.page - 1)].width) << w.text.toStdString();
        const auto same = std::find_if(optimum.begin(), optimum.end(), [&](const test::PrintedLine& o) {
            return o.words.size() > 2 && o.text == line.text && o.words[1].text.contains(QLatin1Char(':'));
        });
        if (same == optimum.end())
            continue;
        ++departures;
        ASSERT_EQ(line.words.size(), same->words.size());
        for (size_t k = 0; k < line.words.size(); ++k)
            EXPECT_NEAR(line.words[k].xMin, same->words[k].xMin, 0.5)
                << line.words[k].text.toStdString() << " of " << line.text.toStdString();
    }
    EXPECT_EQ(departures, 8);
}

// After the sample route is calculated, "Show Last Results" prints what it lists: the summary's
// lines, and the calculated tidal data, every step with its diamond, which runs onto a second
// page: every line of every page starts at the same margin, every page below the same top
// margin, each column (the time, the stream, the position) starts at the same x on every line,
// and the lines are the window's.
TEST_F(PassageOptWiringTest, ShowLastResultsPrintsTheTidalDataInColumnsRunningOnAtTheMargin)
{
    if (!havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    // At 3 kn on every leg the passage is long enough for its steps to fill more than a page.
    withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
        if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            calc->txtroutespeed->selectAll();
            QTest::keyClicks(calc->txtroutespeed, QStringLiteral("3"));
            QTest::mouseClick(calc->cmdRouteSpeed, Qt::LeftButton);
            QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
        } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    ASSERT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    const QString summaryPdf = folders->root() + QStringLiteral("/summary.pdf");
    const QString tidalPdf = folders->root() + QStringLiteral("/tidal.pdf");
    QStringList summary, tidal;
    auto listedLines = [](const FrmResults* shown) {
        QStringList out;
        for (int i = 0; i < shown->lstResults->count(); ++i)
            out << shown->lstResults->item(i)->text();
        return out;
    };
    auto print = [](FrmResults* shown, const QString& pdf) {
        test::printInto(pdf, [&] { QTest::mouseClick(shown->cmdresultsprint, Qt::LeftButton); });
    };
    withModals([&] { test::chooseMenuItem(*window, "mnuLastRouteResults"); }, [&](QWidget* w) {
        if (auto* shown = qobject_cast<FrmResults*>(w)) {
            summary = listedLines(shown);
            print(shown, summaryPdf);
            QTest::mouseClick(shown->optTidalDetails, Qt::LeftButton);
            QTest::mouseClick(shown->chkDisplayAll, Qt::LeftButton);
            QTest::mouseClick(shown->chKTidalStreams, Qt::LeftButton);
            tidal = listedLines(shown);
            print(shown, tidalPdf);
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    // The lines as a reader sees them: words parted by single spaces, blank lines unseen.
    auto seen = [](const QStringList& lines) {
        QStringList out;
        for (const QString& line : lines)
            if (!line.trimmed().isEmpty())
                out << line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        return out;
    };
    ASSERT_FALSE(summary.isEmpty());
    EXPECT_EQ(test::printedTexts(summaryPdf).join('\n').toStdString(), seen(summary).join('\n').toStdString());

    const std::vector<test::PrintedLine> lines = test::printedLines(tidalPdf);
    ASSERT_FALSE(lines.empty());
    QStringList printed;
    for (const test::PrintedLine& line : lines)
        printed << line.text;
    EXPECT_EQ(printed.join('\n').toStdString(), seen(tidal).join('\n').toStdString());
    ASSERT_GE(lines.back().page, 2) << "the list is too short to run on: " << lines.size() << " lines";
    const test::PrintedLine& first = lines.front();
    ASSERT_GE(first.words.size(), 3u);
    for (const test::PrintedLine& line : lines) {
        ASSERT_GE(line.words.size(), 3u) << line.text.toStdString();
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(line.words[k].xMin, first.words[k].xMin, 0.5)
                << "page " << line.page << ": " << line.text.toStdString();
    }
    // Every page keeps the first page's top margin: the second page's first line stands as low
    // as the first page's, the six blank lines down, not at the printable area's top.
    const auto second = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.page == 2; });
    ASSERT_NE(second, lines.end());
    EXPECT_NEAR(second->y, first.y, 1.5) << "page 2 starts at " << second->y << " pt, page 1 at " << first.y << " pt";
}
