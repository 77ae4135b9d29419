// "Optimum Results" and its graph, and the optimisation text window "Optimum Route Time".
#include "optimisation_fixture.h"

#include "foundation/position_text.h"
#include "passage/departure_optimisation.h"
#include "passage/departure_sweep.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_route_optimise_results.h"
#include "passage/windows/opt_results_graph.h"
#include "platform/gui/printer_choice.h"
#include "support/printed_pages.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinterInfo>
#include <QProcess>
#include <QClipboard>
#include <QGuiApplication>
#include <QToolBar>
#include <QApplication>
#include <QTest>

#include <algorithm>

using namespace corvane;

namespace {

struct OptResultsWindow : test::OptimisationFixture {
    // A run of `times.size()` departures from `start`; the store's times gain the empty slot.
    void storeRun(float start, std::vector<float> times, std::vector<bool> achieved = {})
    {
        passage.OptimiseStartHour = start;
        achieved.resize(times.size(), true);
        times.push_back(0);
        achieved.push_back(true);
        passage.OptimisePassageTimes = times;
        passage.OptimiseDepartureAchieved = achieved;
        passage.ResultLines = {"RESULTS", "   ", "Optimum Departure for 10 Apr 2026", " ", "Depart"};
    }
    // Widget x of the middle of slot k.
    static int middleOf(const OptResultsGraph& g, int k)
    {
        return int((k + 0.5) * g.width() / std::max(1, g.departures()));
    }
    static QStringList texts(const std::vector<std::pair<double, QString>>& labels)
    {
        QStringList out;
        for (const auto& l : labels)
            out << l.second;
        return out;
    }
};

} // namespace

TEST_F(OptResultsWindow, ListsTheLinesAndLabelsTheDepartureHours)
{
    struct Case {
        float start;
        int departures;
        QStringList labels;
    };
    const Case cases[] = {
        // Up to eight departures every slot is labelled, the empty last one too.
        {0, 8, {"00:00", "01:00", "02:00", "03:00", "04:00", "05:00", "06:00", "07:00", "08:00"}},
        {12, 8, {"12:00", "13:00", "14:00", "15:00", "16:00", "17:00", "18:00", "19:00", "20:00"}},
        {18, 6, {"18:00", "19:00", "20:00", "21:00", "22:00", "23:00", "24:00"}},
        // The full day every third hour.
        {0, 24, {"00:00", "03:00", "06:00", "09:00", "12:00", "15:00", "18:00", "21:00"}},
    };
    for (const Case& c : cases) {
        storeRun(c.start, std::vector<float>(size_t(c.departures), 3.0f));
        FrmOptResults w(passage);
        EXPECT_EQ(w.windowTitle(), "Optimum Results");
        ASSERT_EQ(w.lstResults->count(), 5);
        EXPECT_EQ(w.lstResults->item(2)->text(), "Optimum Departure for 10 Apr 2026");
        EXPECT_EQ(w.pctResults->departures(), c.departures);
        EXPECT_EQ(texts(w.pctResults->hourLabels()), c.labels);
        EXPECT_EQ(w.lblCursor->text(), "");
    }
}

// The result lines as an optimisation writes them: at the window's size every column is in view,
// the last ("Water Distance") included, with no sideways scrolling.
TEST_F(OptResultsWindow, EveryColumnOfTheLinesIsInViewAtTheWindowsSize)
{
    storeRun(18, {5.2f, 4.75f, 3.85f});
    QStringList lines = OptimiseHeaderLines(OptimiseDateLine(347, 2026));
    for (int k = 0; k < 3; ++k) {
        SweepDeparture d;
        d.departureHours = 18.0f + float(k);
        d.arrivalHours = d.departureHours + passage.OptimisePassageTimes[size_t(k)] - 24.0f * (k > 0);
        d.passageHours = passage.OptimisePassageTimes[size_t(k)];
        d.effectiveSpeed = 20.73f / d.passageHours;
        d.groundDistance = 120.74f + float(k);
        d.waterDistance = 126.05f - float(k);
        lines << QString() << DepartureResultLine(d);
    }
    passage.ResultLines.assign(lines.begin(), lines.end());
    FrmOptResults w(passage);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QListWidget* list = w.lstResults;
    EXPECT_LE(list->sizeHintForColumn(0), list->viewport()->width());
    for (int i = 0; i < list->count(); ++i)
        EXPECT_LE(list->visualItemRect(list->item(i)).right(), list->viewport()->rect().right()) << i;
    EXPECT_TRUE(list->horizontalScrollBar()->isHidden() || list->horizontalScrollBar()->maximum() == 0);
}

// Some departures not arriving: the warning line stands in the list, read whole, and the
// window is as wide as it is without it.
TEST_F(OptResultsWindow, TheWarningLineDoesNotWidenTheWindow)
{
    storeRun(0, {5.2f, 4.75f, 3.85f}, {true, false, true});
    QStringList lines = OptimiseHeaderLines(OptimiseDateLine(347, 2026));
    for (int k = 0; k < 3; ++k) {
        SweepDeparture d;
        d.departureHours = float(k);
        d.arrivalHours = d.departureHours + passage.OptimisePassageTimes[size_t(k)];
        d.passageHours = passage.OptimisePassageTimes[size_t(k)];
        d.effectiveSpeed = 20.73f / d.passageHours;
        d.groundDistance = 120.74f + float(k);
        d.waterDistance = 126.05f - float(k);
        d.achieved = k != 1;
        lines << QString() << DepartureResultLine(d);
    }
    int widthWithout = 0;
    for (bool warned : {false, true}) {
        SCOPED_TRACE(warned ? "with the warning" : "without it");
        QStringList shown = lines;
        if (warned)
            shown[1] = DeparturesNotAchievedWarning();
        passage.ResultLines.assign(shown.begin(), shown.end());
        FrmOptResults w(passage);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        if (!warned) {
            widthWithout = w.width();
            continue;
        }
        EXPECT_EQ(w.width(), widthWithout);
        const QListWidget* list = w.lstResults;
        const QRect line = list->visualItemRect(list->item(1));
        EXPECT_LE(line.right(), list->viewport()->rect().right());
        // Its words all drawn: the line as tall as the warning wrapped at the list's width.
        const QFontMetrics fm(list->font());
        const QRect wrapped = fm.boundingRect(QRect(0, 0, line.width(), 10000), Qt::TextWordWrap, DeparturesNotAchievedWarning());
        EXPECT_GE(line.height(), wrapped.height());
    }
}

TEST_F(OptResultsWindow, MarksTheShortestAndLongestOfTheDeparturesThatArrive)
{
    struct Case {
        std::vector<float> times;
        std::vector<bool> achieved;
        std::optional<int> minSlot, maxSlot;
    };
    const Case cases[] = {
        // Equal times: the earliest is marked.
        {{3, 2, 4, 2, 4}, {}, 1, 2},
        // A departure that cannot reach its waypoint is never the best or the worst.
        {{3, 2, 4, 1, 5}, {true, true, true, false, false}, 1, 2},
        {{3, 2}, {false, false}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        storeRun(0, c.times, c.achieved);
        FrmOptResults w(passage);
        const OptResultsGraph& g = *w.pctResults;
        EXPECT_EQ(g.minSlot(), c.minSlot);
        EXPECT_EQ(g.maxSlot(), c.maxSlot);
        // The scale still fits the tallest bar, arrived or not.
        EXPECT_FLOAT_EQ(g.scaleTop(), 1.25f * *std::max_element(c.times.begin(), c.times.end()));
        if (c.minSlot) {
            EXPECT_EQ(g.minLabelText(), HoursToDurationText(c.times[size_t(*c.minSlot)]) + " (Min. time)");
            EXPECT_EQ(g.maxLabelText(), HoursToDurationText(c.times[size_t(*c.maxSlot)]) + " (Max. time) ");
        } else {
            EXPECT_EQ(g.minLabelText(), "");
        }
        // Until the mouse points somewhere, the route calculation would leave at the quickest.
        EXPECT_EQ(w.chosenDepartureHour(), c.minSlot ? std::optional<float>(float(*c.minSlot)) : std::optional<float>(0.0f));
    }
}

TEST_F(OptResultsWindow, LabelsStayInsideTheGraph)
{
    // The longest is the last of eight departures: its label moves left to 75 % of the width;
    // the shortest is the first: its label sits just right of the edge.
    storeRun(0, {1, 2, 2, 2, 2, 2, 2, 4});
    FrmOptResults w(passage);
    EXPECT_DOUBLE_EQ(w.pctResults->maxLabelAt().x(), 0.75 * 8);
    EXPECT_DOUBLE_EQ(w.pctResults->minLabelAt().x(), 0.01);
    EXPECT_DOUBLE_EQ(w.pctResults->maxLabelAt().y(), 4 + 0.1 * 5);

    // Written at the graph's own size, a long passage's label at three quarters of the width
    // would run past the right edge: it moves left and is read whole. The first departure's
    // label keeps its place.
    storeRun(12, {3.7f, 3.75f, 3.9f, 4.2f, 4.6f, 5.1f, 10.95f, 5.05f});
    FrmOptResults sample(passage);
    const OptResultsGraph& g = *sample.pctResults;
    const QSize size = g.size();
    const QString longest = g.maxLabelText();
    const QRectF maxBox = g.maxLabelRect(size);
    EXPECT_LE(maxBox.right(), size.width());
    EXPECT_GE(maxBox.width(), QFontMetricsF(g.font()).horizontalAdvance(longest.trimmed()));
    EXPECT_LT(maxBox.left(), 0.75 * size.width());
    const QRectF minBox = g.minLabelRect(size);
    EXPECT_NEAR(minBox.left(), 0.01 / 8 * size.width(), 1.0);
}

// The marks' labels are grey letters on the graph's white ground, clear of every bar: where a
// label at its place would run over taller bars (the shortest passage between longer ones, the
// 12:00 departure's label under the 13:00 bar), it moves to the nearest clear place, and the
// two labels keep apart. So the graph shows, and so it is copied to the clipboard.
TEST_F(OptResultsWindow, TheTimeLabelsStandClearOfTheBars)
{
    const QColor bar(0, 51, 153);
    struct Row {
        const char* name;
        float start;
        std::vector<float> times;
        std::vector<bool> achieved = {};
    } rows[] = {
        {"shortest between taller neighbours", 0, {3.0f, 3.5f, 1.0f, 3.5f, 3.25f, 3.0f}},
        {"shortest at 03:00, the bars of 04:00 to 06:00 taller", 0, {4.0f, 4.5f, 4.2f, 2.0f, 4.4f, 4.6f, 4.3f, 4.1f}},
        {"shortest first, the next bars taller", 12, {1.0f, 3.0f, 3.2f, 3.1f}},
        {"shortest at 12:00, the 13:00 bar taller, the longest after it", 12, {3.6f, 3.5f, 3.9f, 4.0f, 3.8f, 3.7f, 3.6f}},
        {"shortest beside the longest", 0, {2.4f, 2.2f, 2.0f, 2.6f, 2.3f, 2.1f, 2.2f, 2.5f}},
        {"a day of departures, the shortest among taller ones", 0,
         {8.1f, 8.0f, 7.9f, 7.6f, 7.4f, 7.5f, 7.9f, 8.3f, 8.6f, 8.8f, 8.7f, 8.4f,
          8.0f, 7.7f, 7.3f, 7.2f, 7.4f, 7.8f, 8.2f, 8.5f, 8.9f, 9.0f, 8.8f, 8.4f}},
        {"longest last, a departure that does not arrive under the labels", 0, {3.0f, 2.0f, 3.8f, 3.5f, 3.2f, 3.4f, 3.6f, 4.0f},
         {true, true, false, true, true, true, true, true}},
        {"a slow first leg over a day: the shortest among tall bars, the labels in the top row", 0,
         {12.0f, 12.1f, 11.9f, 12.0f, 12.2f, 11.8f, 12.0f, 11.9f, 12.1f, 12.0f, 7.43f, 12.0f,
          12.3f, 12.0f, 11.9f, 12.1f, 12.0f, 11.8f, 12.0f, 12.1f, 11.9f, 12.0f, 12.2f, 12.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        storeRun(row.start, row.times, row.achieved);
        FrmOptResults w(passage);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const OptResultsGraph& g = *w.pctResults;
        for (const QImage& image : {w.pctResults->grab().toImage(), g.picture()}) {
            const QSize size = image.size();
            const double barsBottom = g.hourLabelRects(size).at(0).top();
            const double slotWidth = double(size.width()) / g.departures();
            // No letter over a bar: every pixel of the bars' area is white, a bar's colour, or
            // grey or black on white (letters, lines).
            int overBars = 0;
            for (int y = 0; y < int(barsBottom); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    overBars += c != bar && !(c.red() == c.green() && c.green() == c.blue());
                }
            EXPECT_EQ(overBars, 0) << "pixels of a label's letters over a bar";
            const QRectF boxes[] = {g.maxLabelRect(size), g.minLabelRect(size)};
            for (const QRectF& box : boxes) {
                ASSERT_FALSE(box.isEmpty());
                EXPECT_TRUE(QRectF(0, 0, size.width(), barsBottom).contains(box));
                int lettering = 0, barShown = 0;
                for (int y = int(box.top()); y < int(box.bottom()); ++y)
                    for (int x = int(box.left()); x < int(box.right()); ++x) {
                        const QColor c = image.pixelColor(x, y);
                        lettering += c.red() == c.green() && c.green() == c.blue() && c.red() > 60 && c.red() < 230;
                        barShown += c == bar;
                    }
                EXPECT_GT(lettering, 20) << "no label drawn";
                EXPECT_EQ(barShown, 0) << "a bar inside the label's box";
                for (size_t k = 0; k < row.times.size(); ++k) {
                    const double top = (g.scaleTop() - row.times[k]) / g.scaleTop() * barsBottom;
                    const QRectF barBox(k * slotWidth, top, slotWidth, barsBottom - top);
                    EXPECT_FALSE(box.intersects(barBox)) << "the label's box over the bar of slot " << k;
                }
            }
            EXPECT_FALSE(boxes[0].intersects(boxes[1])) << "the labels over each other";
            // Side by side, they stand apart by two figures' width at least, as the hour labels do.
            if (boxes[0].top() < boxes[1].bottom() && boxes[1].top() < boxes[0].bottom()) {
                const double apart = std::max(boxes[1].left() - boxes[0].right(), boxes[0].left() - boxes[1].right());
                EXPECT_GE(apart, QFontMetricsF(g.font()).horizontalAdvance(QStringLiteral("00")))
                    << "the labels run into each other: " << g.minLabelText().toStdString() << " | "
                    << g.maxLabelText().toStdString();
            }
        }
    }
}

TEST_F(OptResultsWindow, RunWhereNoPassageTakesTimeStillDraws)
{
    storeRun(0, {0, 0, 0});
    FrmOptResults w(passage);
    w.show();
    EXPECT_GT(w.pctResults->scaleTop(), 0);
    EXPECT_EQ(w.pctResults->minSlot(), 0);
    const QImage picture = w.pctResults->picture();
    EXPECT_FALSE(picture.isNull());
    QTest::mouseMove(w.pctResults, QPoint(middleOf(*w.pctResults, 1), 20));
    EXPECT_EQ(w.lblCursor->text(), "Time taken 00Hrs 00Min  departing at 01:00");
}

TEST_F(OptResultsWindow, MouseReadsTheBarUnderItAndNeverLeavesTheGraph)
{
    storeRun(6, {2, 3.5f, 1.25f, 4}, {true, true, true, false});
    FrmOptResults w(passage);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    OptResultsGraph* g = w.pctResults;
    QTest::mouseMove(g, QPoint(middleOf(*g, 1), 40));
    EXPECT_EQ(w.lblCursor->text(), "Time taken 03Hrs 30Min  departing at 07:00");
    EXPECT_EQ(w.chosenDepartureHour(), 7.0f);
    // The red cursor line stands where the mouse is.
    const QImage shown = g->grab().toImage();
    EXPECT_EQ(shown.pixelColor(middleOf(*g, 1), 5), QColor(255, 0, 0));
    EXPECT_NE(g->picture().pixelColor(middleOf(*g, 1), 5), QColor(255, 0, 0));

    QTest::mouseMove(g, QPoint(middleOf(*g, 3), 40));
    EXPECT_EQ(w.lblCursor->text(), "Time taken 04Hrs 00Min  departing at 09:00 - waypoint not reached");
    // Dragged past either edge, the nearest slot is read: on the right the empty last slot,
    // which reads nothing and the hour after the last departure, while the route calculation
    // would still leave at the last departure.
    EXPECT_EQ(g->slotAtPixel(g->width()), 4);
    EXPECT_EQ(g->slotAtPixel(g->width() * 3.0), 4);
    EXPECT_EQ(g->slotAtPixel(-50), 0);
    EXPECT_EQ(g->readoutText(4), "Time taken 00Hrs 00Min  departing at 10:00");
    EXPECT_EQ(g->departureOfSlot(4), 3);
    EXPECT_EQ(g->readoutText(99), g->readoutText(4));
    EXPECT_EQ(g->readoutText(-3), g->readoutText(0));
}

TEST_F(OptResultsWindow, CopiesAndPrintsTheLinesAndCopiesTheGraph)
{
    storeRun(0, {2, 3});
    FrmOptResults w(passage);
    std::vector<QImage> images;
    w.copyImage = [&](const QImage& i) { images.push_back(i); };
    w.show();
    const QString all = "RESULTS\r\n   \r\nOptimum Departure for 10 Apr 2026\r\n \r\nDepart\r\n";
    w.toolbarButton("COPYTEXT")->trigger();
    w.mnuCopySelected->trigger(); // nothing selected: nothing copied, the clipboard kept
    w.lstResults->item(4)->setSelected(true);
    w.lstResults->item(2)->setSelected(true);
    w.mnuCopySelected->trigger();
    w.lstResults->setFocus();
    QTest::keyClick(w.lstResults, 'x'); // any character typed in the list copies every line
    EXPECT_EQ(clipboard, (QStringList{all, "Optimum Departure for 10 Apr 2026\r\nDepart\r\n", all}));

    // The printout goes to the printer as the lines stand (its table is laid out in columns;
    // the wiring test reads the columns off the page).
    const QString pdf = folders.root() + QStringLiteral("/copies.pdf");
    printing::setPrintToFile(pdf);
    w.toolbarButton("PRINT")->trigger();
    printing::setPrintToFile(QString());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (text.waitForFinished(30000) && text.exitCode() == 0) {
        const QStringList printedLines =
            QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList words;
        for (const QString& line : printedLines)
            if (!line.trimmed().isEmpty())
                words << line.trimmed();
        EXPECT_EQ(words, (QStringList{"RESULTS", "Optimum Departure for 10 Apr 2026", "Depart"}));
    }

    w.toolbarButton("COPYIMG")->trigger();
    w.mnuEditCopyGraph->trigger();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].size(), w.pctResults->size());
    // The first bar (2 h of a 3.75 h scale) is blue low down and white near the top.
    EXPECT_EQ(images[0].pixelColor(middleOf(*w.pctResults, 0), 120), QColor(0, 51, 153));
    EXPECT_EQ(images[0].pixelColor(middleOf(*w.pctResults, 0), 5), QColor(Qt::white));
}

TEST_F(OptResultsWindow, PrintingWithNoPrinterSaysSoAndPrintsNothing)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    storeRun(0, {2, 3});
    FrmOptResults w(passage);
    resetWaypointsDialogs(); // the program's own printing
    w.toolbarButton("PRINT")->trigger();
    EXPECT_EQ(shown, QStringList{printing::noPrinterMessage()});
    // With somewhere to print to, the lines go there and nothing is said.
    shown.clear();
    const QString pdf = folders.root() + QStringLiteral("/results.pdf");
    printing::setPrintToFile(pdf);
    w.mnuPrint->trigger();
    printing::setPrintToFile(QString());
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(OptResultsWindow, PopUpOffersTheCalculationOnlyOverTheGraph)
{
    storeRun(0, {2, 3});
    FrmOptResults w(passage);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.pctResults, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(w.mnuPopUp->isVisible());
    EXPECT_TRUE(w.mnuPopUpCTS->isEnabled());
    w.mnuPopUp->close();

    QContextMenuEvent onList(QContextMenuEvent::Mouse, QPoint(5, 5), w.lstResults->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w.lstResults->viewport(), &onList);
    EXPECT_TRUE(w.mnuPopUp->isVisible());
    EXPECT_FALSE(w.mnuPopUpCTS->isEnabled());
    EXPECT_EQ(w.mnuPopUp->actions().size(), 3);
    EXPECT_EQ(w.mnuPopUpCopyAsText->text(), "Copy Results As Text");
    w.mnuPopUp->close();
}

TEST_F(OptResultsWindow, CalculateCourseToSteerHandsOverTheDepartureHour)
{
    struct Case {
        const char* how;
        std::optional<int> pointAt; // slot the mouse points at first
        float hour;
    };
    const Case cases[] = {
        {"CALC", std::nullopt, 14},  // the quickest departure
        {"CALC", 0, 12},
        {"double-click", 2, 14},
        {"pop-up", 3, 15},
    };
    for (const Case& c : cases) {
        storeRun(12, {3, 2.5f, 1.5f, 2});
        FrmOptResults w(passage);
        std::vector<float> handed;
        QObject::connect(&w, &FrmOptResults::calculateCourseToSteer, [&](float h) {
            EXPECT_FALSE(w.isVisible()); // the results window is hidden while the calculation is open
            handed.push_back(h);
        });
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QPoint where(c.pointAt ? middleOf(*w.pctResults, *c.pointAt) : 5, 40);
        if (c.pointAt)
            QTest::mouseMove(w.pctResults, where);
        if (QString(c.how) == "CALC")
            w.toolbarButton("CALC")->trigger();
        else if (QString(c.how) == "double-click")
            QTest::mouseDClick(w.pctResults, Qt::LeftButton, {}, where);
        else
            w.mnuPopUpCTS->trigger();
        EXPECT_EQ(handed, std::vector<float>{c.hour}) << c.how;
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
}

// Every command of the window by the keyboard alone: Alt or F10 opens the menu bar, the menus'
// access keys run their items, Tab reaches the toolbar's buttons and the graph, whose bars the
// arrow keys point at; Return or Space on a toolbar button presses it. Ctrl+C in the list copies
// every line, as any character typed there does, not the list's current line alone.
TEST_F(OptResultsWindow, EveryCommandByTheKeyboardAlone)
{
    storeRun(12, {3, 2.5f, 1.5f, 2});
    FrmOptResults w(passage);
    std::vector<QImage> images;
    w.copyImage = [&](const QImage& i) { images.push_back(i); };
    std::vector<float> handed;
    QObject::connect(&w, &FrmOptResults::calculateCourseToSteer, [&](float h) { handed.push_back(h); });
    resetWaypointsDialogs(); // the system clipboard, where the list's own copy would land too
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto focus = [] { return QApplication::focusWidget(); };
    ASSERT_EQ(focus(), w.lstResults);
    const auto clipboardText = [] { return QGuiApplication::clipboard()->text(); };
    // The menu the keys opened, and its item with the access key `letter` run by that key.
    const auto runFromMenu = [&](const char* opened, char letter) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu open for " << opened;
        EXPECT_EQ(menu->title(), QString::fromLatin1(opened));
        QTest::keyClick(menu, letter);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // The window system gives the window back the keyboard as the menu closes (the
        // offscreen one leaves the closed menu active).
        w.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &w);
        ASSERT_NE(focus(), nullptr);
    };
    const auto tabTo = [&](QWidget* target, bool back = false) {
        for (int i = 0; i < 12 && focus() != target; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(focus(), target);
    };
    const QString all = "RESULTS\r\n   \r\nOptimum Departure for 10 Apr 2026\r\n \r\nDepart\r\n";

    // Alt alone: File; P prints the lines.
    const QString pdf = folders.root() + QStringLiteral("/keys.pdf");
    printing::setPrintToFile(pdf);
    QTest::keyClick(focus(), Qt::Key_Alt);
    runFromMenu("&File", 'p');
    printing::setPrintToFile(QString());
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    // F10 opens the bar too (Esc closes it); Alt+E opens Edit, whose access keys copy.
    QTest::keyClick(focus(), Qt::Key_F10);
    auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->title(), "&File");
    QTest::keyClick(opened, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    w.activateWindow();
    QApplication::processEvents();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(w.lstResults, Qt::Key_E, Qt::AltModifier);
    runFromMenu("&Edit", 'a');
    EXPECT_EQ(clipboardText(), all);
    // A line chosen by Home, Down and Space, then Alt+E, S: that line alone.
    QTest::keyClick(w.lstResults, Qt::Key_Home);
    QTest::keyClick(w.lstResults, Qt::Key_Down);
    QTest::keyClick(w.lstResults, Qt::Key_Down);
    QTest::keyClick(w.lstResults, Qt::Key_Space);
    QTest::keyClick(focus(), Qt::Key_E, Qt::AltModifier);
    runFromMenu("&Edit", 's');
    EXPECT_EQ(clipboardText(), "Optimum Departure for 10 Apr 2026\r\n");
    QTest::keyClick(focus(), Qt::Key_E, Qt::AltModifier);
    runFromMenu("&Edit", 'g');
    EXPECT_EQ(images.size(), 1u);
    // Ctrl+C in the list: every line, each ended by CR LF.
    QTest::keyClick(w.lstResults, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), all);

    // The graph: the arrow keys point at the bars and read each one out.
    tabTo(w.pctResults);
    QTest::keyClick(w.pctResults, Qt::Key_Right);
    EXPECT_EQ(w.lblCursor->text(), "Time taken 03Hrs 00Min  departing at 12:00");
    QTest::keyClick(w.pctResults, Qt::Key_Right);
    QTest::keyClick(w.pctResults, Qt::Key_Right);
    EXPECT_EQ(w.lblCursor->text(), "Time taken 01Hrs 30Min  departing at 14:00");
    QTest::keyClick(w.pctResults, Qt::Key_End);
    QTest::keyClick(w.pctResults, Qt::Key_Right); // no further than the last departure
    EXPECT_EQ(w.lblCursor->text(), "Time taken 02Hrs 00Min  departing at 15:00");
    QTest::keyClick(w.pctResults, Qt::Key_Home);
    QTest::keyClick(w.pctResults, Qt::Key_Left);
    EXPECT_EQ(w.lblCursor->text(), "Time taken 03Hrs 00Min  departing at 12:00");
    QTest::keyClick(w.pctResults, Qt::Key_Right);
    ASSERT_TRUE(w.pctResults->cursorX().has_value());
    EXPECT_EQ(w.chosenDepartureHour(), 13.0f);

    // The toolbar's buttons in the tab chain: Copy Text by Space, then Calculate Course to Steer
    // by Return, from the departure the keys pointed at.
    QWidget* copyText = w.Toolbar1->widgetForAction(w.toolbarButton("COPYTEXT"));
    QWidget* calc = w.Toolbar1->widgetForAction(w.toolbarButton("CALC"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    tabTo(copyText, true);
    QTest::keyClick(copyText, Qt::Key_Space);
    EXPECT_EQ(clipboardText(), all);
    tabTo(calc);
    QTest::keyClick(calc, Qt::Key_Return);
    EXPECT_EQ(handed, std::vector<float>{13.0f});
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// ---- "Optimum Route Time"

namespace {

struct OptimiseTextWindow : test::OptimisationFixture {
    QComboBox routeList;
    void fill(FrmRouteOptimiseResults& w, const QStringList& lines) { w.List1->addItems(lines); }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < routeList.count(); ++i)
            out << routeList.itemText(i);
        return out;
    }
};

} // namespace

TEST_F(OptimiseTextWindow, CopiesAndPrintsAllOrTheSelectedLines)
{
    FrmRouteOptimiseResults w(&routeList);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Optimum Route Time");
    EXPECT_TRUE(w.optPrintAll->isChecked());
    fill(w, {"a", "b", "c"});
    QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
    w.optPrintSelected->setChecked(true);
    QTest::mouseClick(w.cmdCopy, Qt::LeftButton); // none selected: nothing copied
    w.List1->item(2)->setSelected(true);
    w.List1->item(0)->setSelected(true);
    QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
    EXPECT_EQ(clipboard, (QStringList{"a\r\nb\r\nc\r\n", "a\r\nc\r\n"}));

    // The title, two blank lines, the chosen lines: the printout's lines stand a line apart,
    // and the first of the window's lines two blank lines below the title.
    const auto printOnce = [&](const QString& name) {
        const QString pdf = folders.root() + name;
        printing::setPrintToFile(pdf);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        printing::setPrintToFile(QString());
        return test::printedLines(pdf);
    };
    const std::vector<test::PrintedLine> chosen = printOnce(QStringLiteral("/chosen.pdf"));
    QStringList texts;
    for (const test::PrintedLine& l : chosen)
        texts << l.text;
    ASSERT_EQ(texts, (QStringList{"Optimise route departure Time", "a", "c"}));
    const double pitch = chosen[2].y - chosen[1].y;
    EXPECT_NEAR(chosen[1].y - chosen[0].y, 3 * pitch, 0.5);
    EXPECT_NEAR(chosen[0].x, chosen[1].x, 0.5);
    // After a printout the choice is back on every line.
    EXPECT_TRUE(w.optPrintAll->isChecked());
    texts.clear();
    for (const test::PrintedLine& l : printOnce(QStringLiteral("/all.pdf")))
        texts << l.text;
    EXPECT_EQ(texts, (QStringList{"Optimise route departure Time", "a", "b", "c"}));
}

TEST_F(OptimiseTextWindow, ExitHandsTheLinesToTheRouteList)
{
    struct Case {
        QStringList lines;
        QStringList kept;
    };
    const Case cases[] = {
        {{"a", "b", "c", "d", "e", "f", "g"}, {"c", "f", "g"}},
        // Too few lines for every removal: only those there are go, and nothing breaks.
        {{"a", "b", "c"}, {"c"}},
        {{"a"}, {}},
        {{}, {}},
    };
    routeList.setEditable(true);
    for (const Case& c : cases) {
        routeList.clear();
        routeList.addItems({"old 1", "old 2"});
        FrmRouteOptimiseResults w(&routeList);
        w.show();
        fill(w, c.lines);
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        EXPECT_EQ(listed(), c.kept);
        EXPECT_EQ(routeList.currentIndex(), c.kept.isEmpty() ? -1 : 0);
        EXPECT_EQ(routeList.currentText(), c.kept.value(0));
        EXPECT_FALSE(w.isVisible());
    }
}
