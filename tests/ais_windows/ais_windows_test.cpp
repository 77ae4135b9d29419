// The target summary and details windows, driven as a person would: open, click, read back.
#include "ais/ais_service.h"
#include "ais/windows/frm_ais_details.h"
#include "ais/windows/frm_ais_summary.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "platform/gui/printer_choice.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::ais;
using corvane::test::inkRunStarts;

namespace {

QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// A table of targets placed by hand; own boat at 50N 1E.
struct Sea {
    ConfigRecord config;
    AisService ais{config};

    AISTarget& add(int32_t mmsi, const QString& name, float rangeNm, float bearing, float cpa, float tcpa)
    {
        AISTarget t;
        t.MMSI = mmsi;
        t.VesselName = name;
        t.CallSign = QStringLiteral(" ");
        t.Destination = QStringLiteral("Not Received");
        t.Dimensions = QStringLiteral("Not Received");
        t.ShipType = QStringLiteral("0");
        t.MessageType = 1;
        t.Live = -1;
        float east = 0, north = 0;
        VectorComponentsByQuadrant(bearing, rangeNm, east, north);
        OffsetPosition(50.0f, 1.0f, east, north, t.Lat, t.Lon);
        t.CPA = cpa;
        t.TCPA = tcpa;
        t.Speed = 12.5f;
        t.Course = 215.0f;
        ais.table.AISTargets.push_back(t);
        return ais.table.AISTargets.back();
    }
    void reindex() { ais.table.reindex(); }
};

} // namespace

class AisWindows : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
};

TEST_F(AisWindows, DetailsOfAVesselWithItsCpa)
{
    Sea sea;
    AISTarget& t = sea.add(235012345, QStringLiteral("NORTHERN SPIRIT"), 2, 45, 0.3f, 0.25f);
    t.CallSign = QStringLiteral("2ABC4");
    t.Destination = QStringLiteral("ROTTERDAM");
    t.Dimensions = QStringLiteral("244 x 42 x 11.2");
    t.ShipType = QStringLiteral("Tanker");
    FrmAisDetails w(sea.ais, 1, true, nullptr, QTime(14, 20));
    EXPECT_EQ(w.windowTitle(), "AIS Target Details");
    const QStringList lines = items(w.List1());
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines[0], "Name\t\t : NORTHERN SPIRIT");
    EXPECT_EQ(lines[1], "Callsign\t\t : 2ABC4");
    EXPECT_EQ(lines[2], "MMSI\t\t : 235012345");
    EXPECT_EQ(lines[3], "Status\t\t : Underway engine");
    EXPECT_EQ(lines[4], "Destination\t : ROTTERDAM");
    EXPECT_EQ(lines[6], "Vessel Type \t : Tanker");
    EXPECT_TRUE(lines[7].startsWith("Position   \t : 50.01.")) << lines[7].toStdString();
    EXPECT_EQ(lines[8], QString::fromUtf8("Heading   \t : 12.5kn @ 215°T"));
    EXPECT_EQ(lines[9], "CPA\t\t : 0.30nm @ 14:35");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "Time\t : \tHistorical Data");
    EXPECT_EQ(lines[19], "Time\t : \tPredicted Position");
    EXPECT_EQ(w.txtMMSI()->toPlainText(), "MMSI\t : 235012345\nName\t : NORTHERN SPIRIT\nCPA\t : 0.30nm @ 14:35");

    QTest::mouseClick(w.cmdCopy(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines.join("\r\n") + "\r\n");
}

TEST_F(AisWindows, DetailsCpaLineCases)
{
    Sea sea;
    sea.add(1, QStringLiteral("A"), 2, 0, -12, -1);        // not closing
    sea.add(2, QStringLiteral("B"), 2, 0, 0.5f, 2.0f);     // closing past midnight
    AISTarget& sar = sea.add(111232511, QStringLiteral("SEARCH & RESCUE"), 2, 0, 0, 0);
    sar.CallSign = QStringLiteral("Altitude = 305");
    sea.add(4, QStringLiteral("D"), 2, 0, 0.4f, 0.1f);

    FrmAisDetails notClosing(sea.ais, 1, true, nullptr, QTime(10, 0));
    EXPECT_TRUE(items(notClosing.List1()).contains("CPA\t\t : No Closure"));
    EXPECT_EQ(notClosing.txtMMSI()->toPlainText(), "MMSI\t : 1\nName\t : A");
    // Two hours after 23:30 is half past one in the morning.
    FrmAisDetails late(sea.ais, 2, true, nullptr, QTime(23, 30));
    EXPECT_TRUE(items(late.List1()).contains("CPA\t\t : 0.50nm @ 01:30"));
    // The aircraft's altitude shows twice; with GPS off there is no CPA line.
    FrmAisDetails aircraft(sea.ais, 3, false, nullptr, QTime(10, 0));
    const QStringList a = items(aircraft.List1());
    EXPECT_EQ(a[1], "      \t\t : Altitude = 305");
    EXPECT_EQ(a[2], "Callsign\t\t : Altitude = 305");
    for (const QString& line : a)
        EXPECT_FALSE(line.startsWith("CPA")) << line.toStdString();
    // A blank call sign shows no call-sign line; GPS off keeps the summary's CPA part.
    FrmAisDetails off(sea.ais, 4, false, nullptr, QTime(10, 0));
    EXPECT_EQ(items(off.List1())[1], "MMSI\t\t : 4");
    EXPECT_EQ(off.txtMMSI()->toPlainText(), "MMSI\t : 4\nName\t : D\nCPA\t : 0.40nm @ ");
    // An index the table no longer has shows an empty record, never another target.
    FrmAisDetails gone(sea.ais, 9, true, nullptr, QTime(10, 0));
    EXPECT_EQ(items(gone.List1())[0], "Name\t\t : Not Received");
}

TEST_F(AisWindows, DetailsOfAnAidToNavigation)
{
    Sea sea;
    AISTarget& aid = sea.add(992351234, QStringLiteral("SANDETTIE BANK"), 1, 90, -12, -1);
    aid.MessageType = 21;
    aid.AtoNType = 20;
    aid.NavStatus = 100;
    FrmAisDetails w(sea.ais, 1, true, nullptr, QTime(10, 0));
    w.show();
    const QString text = w.txtMMSI()->toPlainText();
    EXPECT_TRUE(text.startsWith("Target Name : SANDETTIE BANK\n (Cardinal Mark N)\nPosition : 50.00.00N, 001.0"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n(AIS Aid to Navigation - MMSI : 992351234)"));
    EXPECT_FALSE(w.List1()->isVisible());
    EXPECT_EQ(w.List1()->count(), 0);
    EXPECT_TRUE(w.cmdOK()->isVisible());
}

TEST_F(AisWindows, DetailsPrintTheirLines)
{
    Sea sea;
    sea.add(235012345, QStringLiteral("NORTHERN SPIRIT"), 2, 45, 0.3f, 0.25f);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("details.pdf"));
    printing::setPrintToFile(pdf);
    FrmAisDetails w(sea.ais, 1, true, nullptr, QTime(14, 20));
    QTest::mouseClick(w.cmdPrint(), Qt::LeftButton);
    printing::setPrintToFile(QString());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains("NORTHERN SPIRIT")) << out.toStdString();
    EXPECT_TRUE(out.contains("Predicted Position"));
    EXPECT_TRUE(out.contains("0.30nm @ 14:35"));
}

TEST_F(AisWindows, SummaryListsTargetsAndOpensOnTheNextClosing)
{
    Sea sea;
    sea.add(235012345, QStringLiteral("NINETEEN CHARACTERS"), 2.34f, 7.4f, 0.4f, 0.5f);
    sea.add(1234567, QStringLiteral("AWAY"), 3, 90, -12, -1);
    sea.add(244660123, QStringLiteral(" "), 1, 180, 0.2f, 0.2f);
    sea.reindex();
    FrmAISSummary w(sea.ais, OwnFix{50.0f, 1.0f, true}, true, nullptr, [] { return QTime(14, 20); });
    EXPECT_EQ(w.windowTitle(), "AIS Target Summary");
    EXPECT_EQ(w.targetCaptions(), (QStringList{"Index", "Message Type", "MMSI", "Vessel Name", "Range & Bearing"}));
    const QStringList lines = items(w.lstAISTargets());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QString::fromUtf8("1\t1\t235012345\tNINETEEN CHARACTERS    \t2.3 nm @007°T"));
    EXPECT_EQ(lines[1], QString::fromUtf8("2\t1\t001234567\tAWAY                   \t3.0 nm @090°T"));
    EXPECT_EQ(lines[2], QString::fromUtf8("3\t1\t244660123\t* name not received  \t1.0 nm @180°T"));
    // The target that closes soonest, not the one moving away.
    EXPECT_EQ(w.lstAISTargets()->currentRow(), 2);
    EXPECT_EQ(items(w.List1())[1], "MMSI\t\t : 244660123");
    EXPECT_FALSE(w.cmdMarkAISPt()->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdClear()->isVisibleTo(&w));

    // Click the first ship, mark it; the chart's mark takes its position.
    w.show();
    clickRow(w.lstAISTargets(), 0);
    EXPECT_EQ(items(w.List1())[0], "Name\t\t : NINETEEN CHARACTERS");
    EXPECT_TRUE(w.cmdMarkAISPt()->isVisible());
    QTest::mouseClick(w.cmdMarkAISPt(), Qt::LeftButton);
    EXPECT_EQ(sea.ais.MarkedAISPoint.Shown, -1);
    EXPECT_FLOAT_EQ(sea.ais.MarkedAISPoint.Lat, sea.ais.AISTargets()[1].Lat);
    QTest::mouseClick(w.Command2(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), items(w.List1()).join("\r\n") + "\r\n");
    QTest::mouseClick(w.Command1(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines.join("\r\n") + "\r\n");
    EXPECT_EQ(items(w.List1())[1], "MMSI\t\t : 244660123"); // the last line's details
    w.close();

    // Reopened: the mark is kept, Clear shows; cleared, both buttons go until a click.
    FrmAISSummary again(sea.ais, OwnFix{50.0f, 1.0f, true}, true, nullptr, [] { return QTime(14, 20); });
    again.show();
    EXPECT_TRUE(again.cmdClear()->isVisible());
    EXPECT_FALSE(again.cmdMarkAISPt()->isVisible());
    QTest::mouseClick(again.cmdClear(), Qt::LeftButton);
    EXPECT_EQ(sea.ais.MarkedAISPoint.Shown, 0);
    EXPECT_FALSE(again.cmdClear()->isVisible());
    EXPECT_FALSE(again.cmdMarkAISPt()->isVisible());
}

// Each line of the target list shows whole in the window as it opens: the range and bearing
// with an own fix, the longer position without one.
TEST_F(AisWindows, SummaryShowsEveryTargetLineWhole)
{
    Sea sea;
    sea.add(235012345, QStringLiteral("NINETEEN CHARACTERS"), 123.4f, 263.0f, 0.4f, 0.5f);
    sea.add(244660123, QStringLiteral("SHORT"), 0.7f, 18.0f, 0.2f, 0.3f);
    sea.reindex();
    for (const bool fix : {true, false}) {
        FrmAISSummary w(sea.ais, fix ? OwnFix{50.0f, 1.0f, true} : OwnFix{}, fix, nullptr);
        w.show();
        for (int row : {0, 1}) {
            clickRow(w.lstAISTargets(), row);
            for (QListWidget* list : {w.lstAISTargets(), w.List1()}) {
                EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0))
                    << list->objectName().toStdString() << (fix ? " with a fix" : " without a fix") << ", row " << row;
                // Whole inside the window, or inside its scrolled contents on a screen too
                // narrow for it.
                EXPECT_TRUE(QRect(QPoint(0, 0), list->parentWidget()->size()).contains(list->geometry()));
            }
        }
    }
}

// Every column holds its figures whatever a name's length: ships at the same range and bearing
// show it at the same place, on a line with a short name as on one with a 25 or 34 character
// aid name; the lines' texts keep their tabs as the clipboard takes them.
TEST_F(AisWindows, SummaryColumnsHoldTheirFiguresWhateverTheNameLength)
{
    Sea sea;
    const QString names[] = {QStringLiteral("SHORT"), QStringLiteral("NINETEEN CHARACTERS"),
                             QStringLiteral("5^ MRSC REGGIO CALABRIA W"), QStringLiteral("SOUTH FALLS NORTH CARDINAL BUOY NO"),
                             QString()};
    int32_t mmsi = 235000001;
    for (const QString& name : names)
        sea.add(mmsi++, name, 2.34f, 7.4f, -12, -1); // none closing: no line is highlighted
    sea.reindex();
    FrmAISSummary w(sea.ais, OwnFix{50.0f, 1.0f, true}, true, nullptr, [] { return QTime(14, 20); });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QListWidget* list = w.lstAISTargets();
    const QStringList lines = items(list);
    ASSERT_EQ(lines.size(), 5);
    for (const QString& line : lines)
        EXPECT_TRUE(line.endsWith(QString::fromUtf8("\t2.3 nm @007°T"))) << line.toStdString();
    EXPECT_EQ(lines[2], QString::fromUtf8("3\t1\t235000003\t5^ MRSC REGGIO CALABRIA W\t2.3 nm @007°T"));
    // No line current or highlighted, so every line is drawn alike.
    w.cmdOK()->setFocus();
    list->setCurrentRow(-1);
    list->clearSelection();
    QTest::qWait(20);

    // Where each line's ink ends (the range and bearing end the line) and where its name column's
    // ink ends, read off the list as drawn.
    const QImage shot = list->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    auto inkColumns = [&](int row) {
        const QRect r = list->visualItemRect(list->item(row));
        const int top = int(r.top() * ratio), bottom = int(r.bottom() * ratio);
        const QColor paper = shot.pixelColor(shot.width() - 2, (top + bottom) / 2);
        std::vector<bool> ink(size_t(shot.width()), false);
        for (int x = 0; x < shot.width(); ++x)
            for (int y = top; y <= bottom && y < shot.height(); ++y) {
                const QColor c = shot.pixelColor(x, y);
                if (std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green()) + std::abs(c.blue() - paper.blue()) > 150) {
                    ink[size_t(x)] = true;
                    break;
                }
            }
        return ink;
    };
    auto lastInk = [](const std::vector<bool>& ink) {
        for (int x = int(ink.size()) - 1; x >= 0; --x)
            if (ink[size_t(x)])
                return x;
        return -1;
    };
    const std::vector<bool> first = inkColumns(0);
    const int rangeEnd = lastInk(first);
    ASSERT_GT(rangeEnd, 0);
    const int rangeWidth = int(QFontMetrics(list->font()).horizontalAdvance(QString::fromUtf8("2.3 nm @007°T")) * ratio);
    for (int row = 1; row < 5; ++row) {
        SCOPED_TRACE(lines[row].toStdString());
        const std::vector<bool> ink = inkColumns(row);
        EXPECT_NEAR(lastInk(ink), rangeEnd, 1) << "the range and bearing stand in their column";
        // Nothing of the name reaches into the range and bearing's column, nor the blank before it.
        const int rangeStart = rangeEnd - rangeWidth;
        for (int x = rangeStart - int(4 * ratio); x < rangeStart - int(2 * ratio); ++x)
            EXPECT_FALSE(ink[size_t(std::max(x, 0))]) << "ink at " << x;
    }
    // The columns are where the window draws them, the name column wide enough for the longest.
    const QList<int> columns = w.targetColumns();
    ASSERT_EQ(columns.size(), 5);
    EXPECT_GE(columns[4] - columns[3], QFontMetrics(list->font()).horizontalAdvance(names[3]));
}

TEST_F(AisWindows, SummaryWithoutAFixAndWithAShrinkingTable)
{
    Sea sea;
    sea.add(235012345, QStringLiteral("FIRST"), 2, 0, 0.4f, 0.5f);
    sea.add(244660123, QStringLiteral("SECOND"), 2, 90, 0.4f, 0.3f);
    sea.reindex();
    // No fix yet, or a last position that is no longer current (the fix lost, GPS off): the
    // targets' own positions, no line current as the window opens and takes the focus, and
    // neither mark button until a line is clicked.
    for (const OwnFix& own : {OwnFix{}, OwnFix{50.0f, 1.0f, false}}) {
        SCOPED_TRACE(own.lat);
        FrmAISSummary noFix(sea.ais, own, false, nullptr);
        noFix.show();
        QApplication::setActiveWindow(&noFix);
        noFix.lstAISTargets()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(noFix.lstAISTargets()->currentRow(), -1);
        EXPECT_EQ(noFix.List1()->count(), 0);
        EXPECT_FALSE(noFix.cmdMarkAISPt()->isVisible());
        EXPECT_FALSE(noFix.cmdClear()->isVisible());
        EXPECT_EQ(items(noFix.lstAISTargets()).join('\n').toStdString(),
                  "1\t1\t235012345\tFIRST                  \t50.02.00N  001.00.00E\n"
                  "2\t1\t244660123\tSECOND                 \t50.00.00N  001.03.11E");
        clickRow(noFix.lstAISTargets(), 1);
        EXPECT_EQ(items(noFix.List1())[0], "Name\t\t : SECOND");
        EXPECT_TRUE(noFix.cmdMarkAISPt()->isVisible());
    }

    FrmAISSummary w(sea.ais, OwnFix{50.0f, 1.0f, true}, true, nullptr, [] { return QTime(9, 0); });
    w.show();
    // Both ships drop out of the table while the window is open (a replay halted).
    sea.ais.ClearTargets();
    clickRow(w.lstAISTargets(), 0);
    EXPECT_EQ(items(w.List1())[0], "Name\t\t : FIRST");
    clickRow(w.lstAISTargets(), 1);
    EXPECT_EQ(items(w.List1())[0], "Name\t\t : SECOND");

    // An empty table: no lines, nothing current, nothing to copy: the clipboard keeps its text.
    FrmAISSummary none(sea.ais, OwnFix{50.0f, 1.0f, true}, true, nullptr);
    EXPECT_EQ(none.lstAISTargets()->count(), 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(none.Command1(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

// The captions over the target list stand each at the left edge of its column as the lines are
// drawn, whether the values under them are shorter than the captions (a one-digit index, a
// message type) or longer (a 34-character aid name, a range of three figures, a position while
// the boat has no fix).
TEST_F(AisWindows, SummaryCaptionsStandOverTheirColumns)
{
    Sea sea;
    const struct {
        const char* name;
        float range;
    } ships[] = {{"SHORT", 0.7f},
                 {"SOUTH FALLS NORTH CARDINAL BUOY NO", 123.4f},
                 {"NINETEEN CHARACTERS", 12.5f},
                 {"", 2.3f},
                 {"AB", 45.0f},
                 {"5^ MRSC REGGIO CALABRIA W", 3.3f},
                 {"C", 8.8f},
                 {"DD", 9.9f},
                 {"EEE", 1.1f},
                 {"LAST ONE", 99.9f},
                 {"INDEX ELEVEN", 7.0f}};
    int32_t mmsi = 1234567;
    for (const auto& ship : ships)
        sea.add(mmsi++ * 3, QString::fromUtf8(ship.name), ship.range, 270.0f, -12, -1); // none closing
    sea.reindex();
    for (const bool fix : {true, false}) {
        SCOPED_TRACE(fix ? "range and bearing" : "positions, no fix");
        FrmAISSummary w(sea.ais, fix ? OwnFix{50.0f, 1.0f, true} : OwnFix{}, fix, nullptr, [] { return QTime(14, 20); });
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QListWidget* list = w.lstAISTargets();
        w.cmdOK()->setFocus();
        list->setCurrentRow(-1);
        list->clearSelection();
        QTest::qWait(20);
        // Blanks inside a caption or a value are one or two (a position); columns stand four apart.
        const int gap = 3 * QFontMetrics(list->font()).horizontalAdvance(QLatin1Char(' '));
        const QWidget* header = w.Label1();
        const QRect inWindow(QPoint(0, 0), w.size());
        // A line is read where the list shows it: the aid's name of 34 characters runs past the
        // list's edge (the list scrolls sideways; the window never widens for a name).
        auto cellsOf = [&](const QImage& shot, int row) {
            const QRect r = list->visualItemRect(list->item(row)).intersected(list->viewport()->rect());
            return inkRunStarts(shot, QRect(list->viewport()->mapTo(&w, r.topLeft()), r.size()).intersected(inWindow), gap);
        };
        auto captionsOf = [&](const QImage& shot) {
            return inkRunStarts(shot, QRect(header->mapTo(&w, QPoint(0, 0)), header->size()).intersected(inWindow), gap);
        };
        const QImage shot = w.grab().toImage();
        const QList<int> captions = captionsOf(shot);
        ASSERT_EQ(captions.size(), 5) << "each caption drawn apart";
        for (int row = 0; row < list->count(); ++row) {
            SCOPED_TRACE(list->item(row)->text().toStdString());
            const QList<int> cells = cellsOf(shot, row);
            ASSERT_EQ(cells.size(), 5);
            // Glyphs differ in their left bearing ("I" over "1", "R" over "1"): two pixels at most.
            for (int k = 0; k < 5; ++k)
                EXPECT_NEAR(captions[k], cells[k], 2) << "column " << k;
        }
        // Scrolled to the end of the longest line, the captions follow their columns: the
        // last one still stands over the ranges (or positions) below it.
        QScrollBar* sideways = list->horizontalScrollBar();
        sideways->setValue(sideways->maximum());
        SCOPED_TRACE("scrolled sideways by " + std::to_string(sideways->value()) + " px");
        const QImage scrolled = w.grab().toImage();
        const QList<int> shifted = captionsOf(scrolled);
        ASSERT_FALSE(shifted.isEmpty());
        for (int row = 0; row < list->count(); ++row) {
            SCOPED_TRACE(list->item(row)->text().toStdString());
            const QList<int> cells = cellsOf(scrolled, row);
            ASSERT_FALSE(cells.isEmpty());
            EXPECT_NEAR(shifted.last(), cells.last(), 2) << "last column";
        }
    }
}
