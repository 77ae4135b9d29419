// The chart editing windows of the Tools menu in the running program, as a person uses them:
// every number they store is one the file's reader takes back (typed just outside its range it
// is refused naming the box, and the file keeps its bytes; at each end it is written and reads
// back equal), calibration bounds out of order are refused, the portfolio editor acts on the
// entry it shows, and typed changes are not dropped without a question.
#include "app/sample_program_fixture.h"
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "support/chart_loads.h"
#include "support/message_catcher.h"
#include "chart/dialogs/chart_lists.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "chart/dialogs/frm_load_chart.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/close_guard.h"
#include "foundation/windows/message_box.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "menu_items.h"
#include "chart_drawing.h"
#include "foundation/windows/frm_timdat.h"
#include "tides/port_file.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <functional>

using namespace corvane;

namespace {

void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void clickLine(QListWidget* list, int row)
{
    ASSERT_LT(row, list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Where a window keeps one of its boxes.
template <class W>
using BoxOf = QLineEdit* W::*;

class ChartFieldsTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        window->setItemVisible(QStringLiteral("mnuTools"), true);   // as the settings dialog's double-click
    }

    QString chartFilePath(const char* name) const { return folders->app() + QStringLiteral("/Charts/") + QString::fromLatin1(name); }
    QString cht() const { return chartFilePath("9999-1.cht"); }
    QString xrf() const { return chartFilePath("Sample Chart.xrf"); }

    // Opens the window a Tools item opens and runs `act` on it; a window `act` leaves open is
    // closed without saving.
    template <class W>
    void inWindow(const char* item, const std::function<void(W*)>& act)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(item)); }, [&](QWidget* w) {
            auto* x = qobject_cast<W*>(w);
            if (!x)
                return;
            opened = true;
            act(x);
            if (x->isVisible())
                x->done(QDialog::Rejected);
        });
        ASSERT_TRUE(opened) << item;
    }

    static ChartCalibration record(const QByteArray& bytes, int n)
    {
        return ChartCalibration::unpack(bytes.mid((n - 1) * ChartCalibration::RecordLength, ChartCalibration::RecordLength));
    }
    static PortfolioChart entryOf(const QByteArray& bytes, int n)
    {
        return PortfolioChart::unpack(bytes.mid((n - 1) * PortfolioChart::RecordLength, PortfolioChart::RecordLength));
    }
};

// One stored number a window writes: the window, its box, the file and field, the range.
struct StoredField {
    const char* window;  // "boundaries", "parameters", "portfolio"
    const char* box;     // the box's label, as a refusal names it
    const char* file;    // "cht" or "xrf"
    const char* field;
    const FieldRange* range;
    const char* wanted; // the range as the refusal words it
    // What is written: the typed value as the file's reader reads it back.
    std::function<double(const ChartCalibration&, const PortfolioChart&)> stored;
    // The ends typed; where the bounds' order keeps a row or column short of its range's end,
    // the partner box is set first to the value given beside it.
    struct End {
        const char* typed;
        const char* partnerBox = nullptr;
        const char* partnerTyped = nullptr;
    };
    std::vector<End> ends;
    std::vector<const char*> outside;
};

} // namespace

// The table of the stored numbers the chart windows write. Just outside its range a value is
// refused with the window's own message and a line naming the box and the range, and neither
// file changes; at each end it is written and the file's reader reads it back equal.
TEST_F(ChartFieldsTest, EveryStoredChartNumberAWindowWritesReadsBack)
{
    using C = ChartCalibration;
    auto cal = [](float C::*f) { return [f](const C& c, const PortfolioChart&) { return double(c.*f); }; };
    auto portfolioScale = [](const C&, const PortfolioChart& p) { return double(p.chartScale); };
    const std::vector<StoredField> table = {
        // Chart Boundaries: OK applies the boxes, File > "Save Current Settings" writes record 1.
        {"boundaries", "Top Pixels", "cht", "upperPixels", &kCalibrationUpperRow,
         "a number from -1000000 to 1000000 pixels", cal(&C::upperPixels),
         {{"-1000000"}, {"999999", "Bottom Pixels", "1000000"}}, {"-1000000.5", "1000001"}},
        {"boundaries", "Bottom Pixels", "cht", "lowerPixels", &kCalibrationLowerRow,
         "a number from -1000000 to 1000000 pixels", cal(&C::lowerPixels),
         {{"-999999", "Top Pixels", "-1000000"}, {"1000000"}}, {"-1000001", "1000000.5"}},
        {"boundaries", "Left Pixels", "cht", "leftPixels", &kCalibrationLeftColumn,
         "a number from -1000000 to 1000000 pixels", cal(&C::leftPixels),
         {{"-1000000"}, {"999999", "Right Pixels", "1000000"}}, {"-1000000.5", "99999999"}},
        {"boundaries", "Right Pixels", "cht", "rightPixels", &kCalibrationRightColumn,
         "a number from -1000000 to 1000000 pixels", cal(&C::rightPixels),
         {{"-999999", "Left Pixels", "-1000000"}, {"1000000"}}, {"-1000001", "1000000.5"}},
        // The chart parameters editor: "Change" writes both calibration records and the scale
        // into the portfolio's record too.
        {"parameters", "ChartScale", "cht", "chartScale", &kCalibrationScale,
         "a number from 0 to 100000000", cal(&C::chartScale),
         {{"0"}, {"100000000"}}, {"-0.5", "100000000.5", "999999999"}},
        {"parameters", "ChartScale", "xrf", "chartScale", &kPortfolioScale,
         "a number from 0 to 100000000", portfolioScale,
         {{"0"}, {"100000000"}}, {"100000001"}},
        {"parameters", "Height Pixels", "cht", "height", &kCalibrationHeight,
         "a number from 0 to 1000000 pixels", cal(&C::height),
         {{"0"}, {"1000000"}}, {"-0.5", "1000000.5"}},
        {"parameters", "Width Pixels", "cht", "width", &kCalibrationWidth,
         "a number from 0 to 1000000 pixels", cal(&C::width),
         {{"0"}, {"1000000"}}, {"-1", "1000001"}},
        {"parameters", "Top Edge Pixels", "cht", "upperPixels", &kCalibrationUpperRow,
         "a number from -1000000 to 1000000 pixels", cal(&C::upperPixels),
         {{"-1000000"}, {"999999", "Bot. Edge Pixels", "1000000"}}, {"-1000001", "99999999"}},
        {"parameters", "Bot. Edge Pixels", "cht", "lowerPixels", &kCalibrationLowerRow,
         "a number from -1000000 to 1000000 pixels", cal(&C::lowerPixels),
         {{"-999999", "Top Edge Pixels", "-1000000"}, {"1000000"}}, {"-1000000.5", "1000001"}},
        {"parameters", "Left Edge Pixels", "cht", "leftPixels", &kCalibrationLeftColumn,
         "a number from -1000000 to 1000000 pixels", cal(&C::leftPixels),
         {{"-1000000"}, {"999999", "Right Edge Pixels", "1000000"}}, {"-1000001", "1000000.5"}},
        {"parameters", "Right Edge Pixels", "cht", "rightPixels", &kCalibrationRightColumn,
         "a number from -1000000 to 1000000 pixels", cal(&C::rightPixels),
         {{"-999999", "Left Edge Pixels", "-1000000"}, {"1000000"}}, {"-1000000.5", "1000001"}},
        // The portfolio editor: "Modify Entry" writes the shown entry's record.
        {"portfolio", "Chart Scale", "xrf", "chartScale", &kPortfolioScale,
         "a number from 0 to 100000000", portfolioScale,
         {{"0"}, {"100000000"}}, {"-0.5", "100000000.5", "999999999"}},
    };
    // The boxes the bounds' order ties together, typed back to the sample chart's values
    // before each case so that one case's ends do not decide the next.
    const std::map<QString, QString> boundariesStart = {
        {"Top Pixels", "0"}, {"Bottom Pixels", "1430"}, {"Left Pixels", "0"}, {"Right Pixels", "1800"}};
    const std::map<QString, QString> parametersStart = {{"Top Edge Pixels", "0"}, {"Bot. Edge Pixels", "1430"},
                                                        {"Left Edge Pixels", "0"}, {"Right Edge Pixels", "1800"}};
    auto boundariesBox = [](FrmChartInfo* w, const QString& label) -> QLineEdit* {
        const std::map<QString, QLineEdit*> boxes = {{"Top Pixels", w->txtTopPix}, {"Bottom Pixels", w->txtBotPix},
                                                     {"Left Pixels", w->txtLeftPix}, {"Right Pixels", w->txtRightPix}};
        return boxes.at(label);
    };
    auto parametersBox = [](FrmEditChart* w, const QString& label) -> QLineEdit* {
        const std::map<QString, QLineEdit*> boxes = {
            {"ChartScale", w->txtScale},          {"Height Pixels", w->txtHeight},   {"Width Pixels", w->txtWidth},
            {"Top Edge Pixels", w->txtTopPix},    {"Bot. Edge Pixels", w->txtBottomPix},
            {"Left Edge Pixels", w->txtLeftPix},  {"Right Edge Pixels", w->txtRightPix}};
        return boxes.at(label);
    };

    // Types the case's value (after the partner and the start values) in the case's window and
    // writes it as that window does; returns the messages shown meanwhile.
    auto write = [&](const StoredField& f, const QString& typed, const char* partnerBox, const char* partnerTyped) {
        messages.clear();
        const QString window = QString::fromLatin1(f.window);
        if (window == QLatin1String("boundaries")) {
            inWindow<FrmChartInfo>("mnuChartBoundaries", [&](FrmChartInfo* w) {
                for (const auto& [label, text] : boundariesStart)
                    typeInto(boundariesBox(w, label), text);
                if (partnerBox)
                    typeInto(boundariesBox(w, QString::fromLatin1(partnerBox)), QString::fromLatin1(partnerTyped));
                typeInto(boundariesBox(w, QString::fromLatin1(f.box)), typed);
                QTest::mouseClick(w->cmdOK, Qt::LeftButton);
            });
            if (messages.isEmpty())   // applied: now saved as the window's File menu saves
                inWindow<FrmChartInfo>("mnuChartBoundaries", [&](FrmChartInfo* w) {
                    w->mnuSave->trigger();
                    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
                });
        } else if (window == QLatin1String("parameters")) {
            inWindow<FrmEditChart>("mnuChartEdit", [&](FrmEditChart* w) {
                clickLine(w->List1, 0);   // Dover Strait, 9999-1
                ASSERT_EQ(w->Preview->text(), QStringLiteral("9999-1"));
                for (const auto& [label, text] : parametersStart)
                    typeInto(parametersBox(w, label), text);
                if (partnerBox)
                    typeInto(parametersBox(w, QString::fromLatin1(partnerBox)), QString::fromLatin1(partnerTyped));
                typeInto(parametersBox(w, QString::fromLatin1(f.box)), typed);
                QTest::mouseClick(w->cmdAcceptChanges, Qt::LeftButton);
            });
        } else {
            inWindow<FrmEditXrf>("mnuXrfEdit", [&](FrmEditXrf* w) {
                clickLine(w->List1, 0);   // Dover Strait, 9999-1
                typeInto(w->txtChartScale, typed);
                QTest::mouseClick(w->cmdModify, Qt::LeftButton);
            });
        }
        return messages;
    };

    for (const StoredField& f : table) {
        SCOPED_TRACE(std::string(f.window) + " / " + f.box + " -> " + f.file + " " + f.field);
        for (const char* typed : f.outside) {
            SCOPED_TRACE(typed);
            const QByteArray chtBefore = test::readFile(cht());
            const QByteArray xrfBefore = test::readFile(xrf());
            const QStringList shown = write(f, QString::fromLatin1(typed), nullptr, nullptr);
            ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
            const QStringList lines = shown[0].split(QLatin1Char('\n'));
            ASSERT_EQ(lines.size(), 2) << shown[0].toStdString();
            EXPECT_EQ(lines[1].toStdString(), QStringLiteral("%1 \"%2\": the %3 must be %4")
                                                  .arg(QString::fromLatin1(f.box), QString::fromLatin1(typed),
                                                       QString::fromLatin1(f.range->name), QString::fromLatin1(f.wanted))
                                                  .toStdString());
            EXPECT_EQ(test::readFile(cht()), chtBefore);
            EXPECT_EQ(test::readFile(xrf()), xrfBefore);
        }
        for (const StoredField::End& end : f.ends) {
            SCOPED_TRACE(end.typed);
            const QStringList shown = write(f, QString::fromLatin1(end.typed), end.partnerBox, end.partnerTyped);
            EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
            // Read back by the files' own readers.
            QString error;
            const std::optional<ChartCalibration> c = readCalibration(cht(), 1, &error);
            ASSERT_TRUE(c) << error.toStdString();
            const PortfolioRead p = readPortfolioFile(xrf());
            ASSERT_TRUE(p.ok && p.problems.empty()) << portfolioProblemsText(p).toStdString();
            ASSERT_FALSE(p.charts.empty());
            EXPECT_EQ(f.stored(*c, p.charts[0]), QString::fromLatin1(end.typed).toDouble());
            if (QString::fromLatin1(f.window) == QLatin1String("parameters")) {
                EXPECT_EQ(readCalibration(cht(), 2), c);   // both records take the values
            }
        }
    }
}

// A calibration whose bounds are the wrong way round or of no span is refused when it is read,
// naming the record, and the calibration windows refuse typing it, naming the box; nothing is
// written.
TEST_F(ChartFieldsTest, CalibrationBoundsOutOfOrderAreRefused)
{
    const ChartCalibration good = *readCalibration(cht(), 1);
    struct Case {
        const char* what;
        float ChartCalibration::*field;
        float value;
        const char* fault;          // what the reader says of the record
        const char* boundariesBox;  // Chart Boundaries' box for the field, and what is typed
        BoxOf<FrmChartInfo> infoBox;
        const char* parametersBox;
        BoxOf<FrmEditChart> editBox;
        const char* typed;
    };
    const Case cases[] = {
        {"right column left of the left column", &ChartCalibration::rightPixels, -0.001f,
         "the right column (-0.001) must be right of the left column (0)", "Right Pixels", &FrmChartInfo::txtRightPix,
         "Right Edge Pixels", &FrmEditChart::txtRightPix, "-0.25"},
        {"columns of no width", &ChartCalibration::rightPixels, 0.0f,
         "the right column (0) must be right of the left column (0)", "Right Pixels", &FrmChartInfo::txtRightPix,
         "Right Edge Pixels", &FrmEditChart::txtRightPix, "0"},
        {"bottom row above the top row", &ChartCalibration::lowerPixels, -1.0f,
         "the lower row (-1) must be below the upper row (0)", "Bottom Pixels", &FrmChartInfo::txtBotPix,
         "Bot. Edge Pixels", &FrmEditChart::txtBottomPix, "-1"},
        {"lower latitude north of the upper", &ChartCalibration::lowerLat, 51.5f,
         "the lower latitude (51.5) must be south of the upper latitude (51.45)", "Lower Latitude",
         &FrmChartInfo::txtLLat, "Lower Lat", &FrmEditChart::txtLowerLat, "51.30.00N"},
        {"right longitude west of the left", &ChartCalibration::rightLon, 0.5f,
         "the right longitude (0.5) must be east of the left longitude (0.6)", "Right Longitude",
         &FrmChartInfo::txtULon, "Upper Lon", &FrmEditChart::txtUpperLon, "000.30.00E"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Read: the chart's record is refused by number, and the readout has no positions.
        ChartCalibration bad = good;
        bad.*k.field = k.value;
        ASSERT_TRUE(writeCalibrationFile(cht(), {bad, good}));
        messages.clear();
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectChartVisually")); }, [&](QWidget* w) {
            if (auto* choice = qobject_cast<FrmLoadChart*>(w)) {
                clickLine(choice->List1, 0);
                QTest::mouseClick(choice->cmdOK, Qt::LeftButton);
                if (choice->isVisible())   // the calibration was refused: the window waits
                    QTest::mouseClick(choice->cmdCancel, Qt::LeftButton);
            }
        });
        EXPECT_TRUE(messages.join("\n").contains(QStringLiteral("Record 1 of the calibration file")))
            << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages.join("\n").contains(QString::fromLatin1(k.fault))) << messages.join(" | ").toStdString();
        EXPECT_FALSE(CurrentChartTransform.calibrated);
        EXPECT_FALSE(readCalibration(cht(), 1));

        // Typed: the good calibration in use, the bad bound typed; refused naming the box.
        ASSERT_TRUE(writeCalibrationFile(cht(), {good, good}));
        ASSERT_TRUE(test::chartSettingsLoad(Config.ChartPath));
        pane->DrawChart();
        const QByteArray before = test::readFile(cht());
        messages.clear();
        inWindow<FrmChartInfo>("mnuChartBoundaries", [&](FrmChartInfo* w) {
            typeInto(w->*k.infoBox, QString::fromLatin1(k.typed));
            QTest::mouseClick(w->cmdOK, Qt::LeftButton);
            EXPECT_TRUE(w->isVisible());
            w->mnuSave->trigger();   // writes the calibration in use, not the refused one
        });
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("\n%1 \"%2\": the ").arg(k.boundariesBox, k.typed)))
            << messages[0].toStdString();
        EXPECT_EQ(CurrentCalibration, good);
        EXPECT_EQ(test::readFile(cht()).left(64), before.left(64));
        messages.clear();
        inWindow<FrmEditChart>("mnuChartEdit", [&](FrmEditChart* w) {
            clickLine(w->List1, 0);
            typeInto(w->*k.editBox, QString::fromLatin1(k.typed));
            QTest::mouseClick(w->cmdAcceptChanges, Qt::LeftButton);
        });
        ASSERT_GE(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("\n%1 \"%2\": the ").arg(k.parametersBox, k.typed)))
            << messages[0].toStdString();
        EXPECT_EQ(test::readFile(cht()), before);
    }
}

// A portfolio entry whose bounds are the wrong way round or of no span covers nothing (or the
// wrong part of the world): the portfolio's reader refuses it, naming the record, and the
// portfolio editor refuses typing it with the same words, naming the box; the file keeps its
// bytes. Bounds in their order, west longitudes and a span just above nothing included, are
// written and read back.
TEST_F(ChartFieldsTest, PortfolioBoundsOutOfOrderAreRefused)
{
    const QByteArray sample = test::readFile(xrf());
    const PortfolioChart dover = entryOf(sample, 1);   // 50.55N..51.45N, 0.6E..2.4E
    struct Typed {
        BoxOf<FrmEditXrf> box;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<Typed> typed;           // into Dover Strait's boxes
        const char* fault;                  // what the reader and the editor say; null: sound
        const char* box;                    // the box the editor names
        float lowerLat, lowerLon, upperLat, upperLon;   // the entry's bounds as stored
    };
    const Case cases[] = {
        {"lower latitude north of the upper", {{&FrmEditXrf::txtLowerLat, "51.30.00N"}},
         "the lower latitude (51.5) must be south of the upper latitude (51.45)", "Lower Lat", 51.5f, 0.6f, 51.45f,
         2.4f},
        {"latitudes of no span", {{&FrmEditXrf::txtLowerLat, "51.27.00N"}},
         "the lower latitude (51.45) must be south of the upper latitude (51.45)", "Lower Lat", 51.45f, 0.6f, 51.45f,
         2.4f},
        {"upper longitude west of the lower", {{&FrmEditXrf::txtUpperLon, "000.30.00E"}},
         "the upper longitude (0.5) must be east of the lower longitude (0.6)", "Upper Lon", 50.5501f, 0.6f, 51.45f,
         0.5f},
        {"longitudes of no span", {{&FrmEditXrf::txtUpperLon, "000.36.00E"}},
         "the upper longitude (0.6) must be east of the lower longitude (0.6)", "Upper Lon", 50.5501f, 0.6f, 51.45f,
         0.6f},
        // A chart is a box of latitude and longitude (no wrap at 180 degrees): an eastern limit
        // west of the western one covers nothing, whichever side of the world.
        {"eastern limit across 180 degrees",
         {{&FrmEditXrf::txtLowerLon, "179.00.00E"}, {&FrmEditXrf::txtUpperLon, "179.00.00W"}},
         "the upper longitude (-179) must be east of the lower longitude (179)", "Upper Lon", 50.5501f, 179.0f,
         51.45f, -179.0f},
        {"west longitudes in order",
         {{&FrmEditXrf::txtLowerLon, "001.00.00W"}, {&FrmEditXrf::txtUpperLon, "000.30.00W"}}, nullptr, nullptr,
         50.5501f, -1.0f, 51.45f, -0.5f},
        {"a minute of latitude just north of the lower",
         {{&FrmEditXrf::txtLowerLat, "51.26.00N"}, {&FrmEditXrf::txtUpperLat, "51.26.01N"}}, nullptr, nullptr,
         51.4333f, 0.6f, 51.4334f, 2.4f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(test::writeFile(xrf(), sample));
        // Read: the entry's record is refused by number, keeps its place and covers nothing.
        PortfolioChart entry = dover;
        entry.lowerLat = k.lowerLat;
        entry.lowerLon = k.lowerLon;
        entry.upperLat = k.upperLat;
        entry.upperLon = k.upperLon;
        const QByteArray damaged = sample.left(PortfolioChart::RecordLength) + entry.pack()
                                   + sample.mid(2 * PortfolioChart::RecordLength);
        const PortfolioRead read = parsePortfolio(damaged, xrf());
        ASSERT_EQ(read.charts.size(), 3u);
        if (k.fault) {
            ASSERT_EQ(read.problems.records.size(), 1u);
            EXPECT_EQ(read.problems.records[0].record, 2);
            EXPECT_EQ(read.problems.records[0].faults, QStringList{QString::fromLatin1(k.fault)});
            EXPECT_TRUE(portfolioProblemsText(read).contains(QString::fromLatin1(k.fault)));
            EXPECT_TRUE(read.charts[1].isEmpty());
        } else {
            EXPECT_TRUE(read.problems.empty()) << portfolioProblemsText(read).toStdString();
            EXPECT_EQ(read.charts[1], entry);
        }

        // Typed: Dover Strait modified in the portfolio editor, and inserted after it.
        for (QPushButton* FrmEditXrf::*button : {&FrmEditXrf::cmdModify, &FrmEditXrf::cmdInsert}) {
            ASSERT_TRUE(test::writeFile(xrf(), sample));
            messages.clear();
            QString lowerLat, lowerLon, upperLat, upperLon;   // the bounds' boxes as written
            inWindow<FrmEditXrf>("mnuXrfEdit", [&](FrmEditXrf* w) {
                clickLine(w->List1, 0);
                for (const Typed& t : k.typed)
                    typeInto(w->*t.box, QString::fromLatin1(t.text));
                lowerLat = w->txtLowerLat->text();
                lowerLon = w->txtLowerLon->text();
                upperLat = w->txtUpperLat->text();
                upperLon = w->txtUpperLon->text();
                QTest::mouseClick(w->*button, Qt::LeftButton);
                if (k.fault) {   // the typed entry stays to be put right
                    EXPECT_EQ((w->*k.typed.back().box)->text(), QString::fromLatin1(k.typed.back().text));
                }
            });
            const QByteArray after = test::readFile(xrf());
            if (k.fault) {
                ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
                const QStringList lines = messages[0].split(QLatin1Char('\n'));
                ASSERT_EQ(lines.size(), 2) << messages[0].toStdString();
                EXPECT_TRUE(lines[0].startsWith(QStringLiteral("The chart entry was not "))) << lines[0].toStdString();
                EXPECT_EQ(lines[1].toStdString(), QStringLiteral("%1 \"%2\": %3")
                                                      .arg(QString::fromLatin1(k.box),
                                                           QString::fromLatin1(k.typed.back().text),
                                                           QString::fromLatin1(k.fault))
                                                      .toStdString());
                EXPECT_EQ(after, sample);
            } else {
                EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
                const PortfolioRead back = readPortfolioFile(xrf());
                ASSERT_TRUE(back.ok && back.problems.empty()) << portfolioProblemsText(back).toStdString();
                const size_t record = button == &FrmEditXrf::cmdModify ? 0 : 1;
                ASSERT_GT(back.charts.size(), record) << xrf().toStdString() << " holds no record " << record + 1;
                const PortfolioChart& written = back.charts[record];
                // A box typed into gives what was typed; one left as shown, Dover's stored value.
                auto typed = [&](BoxOf<FrmEditXrf> box) {
                    return std::any_of(k.typed.begin(), k.typed.end(), [box](const Typed& t) { return t.box == box; });
                };
                EXPECT_EQ(written.lowerLat, typed(&FrmEditXrf::txtLowerLat) ? ParseLatitudeText(lowerLat) : dover.lowerLat);
                EXPECT_EQ(written.lowerLon, typed(&FrmEditXrf::txtLowerLon) ? ParseLongitudeText(lowerLon) : dover.lowerLon);
                EXPECT_EQ(written.upperLat, typed(&FrmEditXrf::txtUpperLat) ? ParseLatitudeText(upperLat) : dover.upperLat);
                EXPECT_EQ(written.upperLon, typed(&FrmEditXrf::txtUpperLon) ? ParseLongitudeText(upperLon) : dover.upperLon);
                EXPECT_LT(written.lowerLat, written.upperLat);
                EXPECT_LT(written.lowerLon, written.upperLon);
            }
        }
    }
    ASSERT_TRUE(test::writeFile(xrf(), sample));
}

// A calibration that cannot be read: the status bar does not give an issue date for it, and
// Chart Boundaries' Restore brings back record 2, which its own Save then writes over the
// damaged record 1. A record 1 damaged by another program after the chart read it is mended by
// Save too: the calibration in use goes over it whole, never only the fields changed since.
TEST_F(ChartFieldsTest, ChartBoundariesMendsACalibrationThatCannotBeRead)
{
    const ChartCalibration good = *readCalibration(cht(), 1);
    ChartCalibration bad = good;
    bad.upperPixels = 1e8f;   // typed as 99999999 and saved by an older version
    const QByteArray original = test::readFile(cht());
    ASSERT_TRUE(writeCalibrationFile(cht(), {bad, good}));
    const QByteArray damaged = test::readFile(cht());
    ASSERT_TRUE(test::writeFile(cht(), original));
    const struct {
        const char* when;
        bool atLoad; // damaged before the chart is chosen; else after Chart Boundaries opened
    } rows[] = {
        {"damaged by another program after the chart was read", false},
        {"damaged when the chart is chosen", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.when);
        if (row.atLoad) {
            ASSERT_TRUE(test::writeFile(cht(), damaged));
            messages.clear();
            withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectChartVisually")); }, [&](QWidget* w) {
                if (auto* choice = qobject_cast<FrmLoadChart*>(w)) {
                    clickLine(choice->List1, 0);
                    QTest::mouseClick(choice->cmdOK, Qt::LeftButton);
                    if (choice->isVisible())   // the calibration was refused: the window waits for another
                        QTest::mouseClick(choice->cmdCancel, Qt::LeftButton);
                }
            });
            ASSERT_TRUE(messages.join("\n").contains(QStringLiteral("upper row 1e+08 is outside -1000000..1000000 pixels")))
                << messages.join(" | ").toStdString();
            ASSERT_FALSE(CurrentChartTransform.calibrated);
            window->UpdateStatusBar();
            EXPECT_EQ(window->statusPanel(5)->text(), QStringLiteral("Chart issued ") + NotAvailableText());
        } else {
            ASSERT_TRUE(CurrentChartTransform.calibrated);
        }

        messages.clear();
        inWindow<FrmChartInfo>("mnuChartBoundaries", [&](FrmChartInfo* w) {
            if (row.atLoad) {
                w->mnuRestore->trigger();
                EXPECT_EQ(w->txtTopPix->text(), QStringLiteral("0"));
            } else {
                ASSERT_TRUE(test::writeFile(cht(), damaged));
            }
            w->mnuSave->trigger();
            QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        });
        const QByteArray mended = test::readFile(cht());
        ASSERT_EQ(mended.size(), damaged.size());
        EXPECT_EQ(record(mended, 1), good) << "record 1 was not mended by Save";
        EXPECT_EQ(mended.mid(64), damaged.mid(64));   // record 2 as it was
        QString error;
        EXPECT_TRUE(readCalibration(cht(), 1, &error)) << error.toStdString();
        EXPECT_TRUE(CurrentChartTransform.calibrated);
        window->UpdateStatusBar();
        EXPECT_EQ(window->statusPanel(5)->text(), QStringLiteral("Chart issued 12/2026"));
    }
}

// Portfolio editor: after "Delete this Entry" the boxes show the entry the list highlights, and
// "Modify Entry" changes that entry with what is shown; the deleted entry does not come back
// over the next one.
TEST_F(ChartFieldsTest, PortfolioEditorModifiesTheEntryShownAfterADelete)
{
    const QByteArray before = test::readFile(xrf());
    ASSERT_EQ(before.size(), 3 * PortfolioChart::RecordLength);
    const PortfolioChart second = entryOf(before, 2);
    const PortfolioChart third = entryOf(before, 3);
    QString highlighted, shownName, shownNumber, shownScale;
    inWindow<FrmEditXrf>("mnuXrfEdit", [&](FrmEditXrf* w) {
        clickLine(w->List1, 0);   // Dover Strait
        QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
        ASSERT_GE(w->List1->currentRow(), 0);
        highlighted = w->List1->currentItem()->text();
        shownName = w->txtChartName->text();
        shownNumber = w->txtChartNo->text();
        shownScale = w->txtChartScale->text();
        typeInto(w->txtChartName, QStringLiteral("Dover Harbour Approaches"));
        QTest::mouseClick(w->cmdModify, Qt::LeftButton);
    });
    EXPECT_EQ(highlighted, second.displayedName());
    EXPECT_EQ(shownName, second.displayedName());
    EXPECT_EQ(shownNumber, second.number());
    EXPECT_EQ(shownScale, QStringLiteral("50000"));
    const QByteArray after = test::readFile(xrf());
    ASSERT_EQ(after.size(), 2 * PortfolioChart::RecordLength);
    PortfolioChart modified = entryOf(after, 1);
    EXPECT_EQ(modified.displayedName(), QStringLiteral("Dover Harbour Approaches"));
    EXPECT_EQ(modified.number(), second.number());
    EXPECT_EQ(modified.chartScale, second.chartScale);
    EXPECT_EQ(modified.upperLat, second.upperLat);
    EXPECT_EQ(entryOf(after, 2).number(), third.number());
    EXPECT_EQ(findChartByNumber(parsePortfolio(after, xrf()).charts, QStringLiteral("9999-1")), -1);
}

// The chart editing windows that hold typed changes ask before closing over them, whichever way
// they are closed; without changes they close without a question.
TEST_F(ChartFieldsTest, ChartEditingWindowsAskBeforeDroppingTypedChanges)
{
    enum class Way { Cancel, Esc, CloseBox };
    struct Case {
        const char* window;
        Way way;
    };
    const Case cases[] = {
        {"boundaries", Way::Cancel}, {"boundaries", Way::Esc},   {"boundaries", Way::CloseBox},
        {"parameters", Way::Cancel}, {"parameters", Way::Esc},   {"parameters", Way::CloseBox},
        {"portfolio", Way::Esc},     {"portfolio", Way::CloseBox},   // it has no Cancel
    };
    auto leave = [](QDialog* w, QPushButton* cancel, QLineEdit* focus, Way way) {
        switch (way) {
        case Way::Cancel:
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
        case Way::Esc:
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        case Way::CloseBox:
            w->close();
            break;
        }
    };
    const char* wayNames[] = {"Cancel", "Esc", "close box"};
    for (const Case& k : cases) {
        for (bool typed : {false, true}) {
            SCOPED_TRACE(std::string(k.window) + " / " + wayNames[int(k.way)] + (typed ? " / typed" : " / untouched"));
            const QByteArray chtBefore = test::readFile(cht());
            const QByteArray xrfBefore = test::readFile(xrf());
            questions.clear();
            messages.clear();
            bool stayedOpen = false, closedAfter = false;
            QString question;
            const QString kind = QString::fromLatin1(k.window);
            if (kind == QLatin1String("boundaries")) {
                // Discard or stay: No keeps the window and what was typed.
                answer = false;
                inWindow<FrmChartInfo>("mnuChartBoundaries", [&](FrmChartInfo* w) {
                    question = w->findChild<CloseGuard*>()->question();
                    if (typed)
                        typeInto(w->txtTopPix, QStringLiteral("12"));
                    leave(w, w->cmdCancel, w->txtTopPix, k.way);
                    stayedOpen = w->isVisible() && w->txtTopPix->text() == QStringLiteral("12");
                    answer = true;
                    leave(w, w->cmdCancel, w->txtTopPix, k.way);
                    closedAfter = !w->isVisible();
                });
            } else if (kind == QLatin1String("portfolio")) {
                answer = false;
                inWindow<FrmEditXrf>("mnuXrfEdit", [&](FrmEditXrf* w) {
                    question = w->findChild<CloseGuard*>()->question();
                    clickLine(w->List1, 1);
                    if (typed)
                        typeInto(w->txtChartScale, QStringLiteral("60000"));
                    leave(w, nullptr, w->txtChartScale, k.way);
                    stayedOpen = w->isVisible() && w->txtChartScale->text() == QStringLiteral("60000");
                    answer = true;
                    leave(w, nullptr, w->txtChartScale, k.way);
                    closedAfter = !w->isVisible();
                });
            } else {
                // Save or discard: Yes writes the typed parameters, then the window closes.
                answer = true;
                inWindow<FrmEditChart>("mnuChartEdit", [&](FrmEditChart* w) {
                    question = w->findChild<CloseGuard*>()->question();
                    clickLine(w->List1, 0);
                    if (typed)   // a row each way out, so each one changes what the file holds
                        typeInto(w->txtTopPix, QString::number(10 + int(k.way)));
                    leave(w, w->cmdCancel, w->txtTopPix, k.way);
                    closedAfter = !w->isVisible();
                });
            }
            ASSERT_FALSE(question.isEmpty());
            if (!typed) {
                EXPECT_TRUE(questions.isEmpty()) << questions.join(" | ").toStdString();
                EXPECT_EQ(test::readFile(cht()), chtBefore);
                EXPECT_EQ(test::readFile(xrf()), xrfBefore);
                continue;
            }
            EXPECT_TRUE(closedAfter);
            if (kind == QLatin1String("parameters")) {
                EXPECT_EQ(questions, QStringList{question});
                EXPECT_EQ(readCalibration(cht(), 1)->upperPixels, float(10 + int(k.way)));
                EXPECT_EQ(readCalibration(cht(), 2)->upperPixels, float(10 + int(k.way)));
            } else {
                EXPECT_TRUE(stayedOpen);
                EXPECT_EQ(questions, (QStringList{question, question}));
                EXPECT_EQ(test::readFile(cht()), chtBefore);
                EXPECT_EQ(test::readFile(xrf()), xrfBefore);
            }
        }
    }
}

namespace {

// Answers the Yes/No/Cancel questions for the life of the object, recording them.
struct ThreeWayAnswers {
    QStringList asked;
    Answer answer = Answer::Cancel;
    MessagePresenter old;
    ThreeWayAnswers()
    {
        old = setMessagePresenter({});
        MessagePresenter answering = old;
        answering.askYesNoCancel = [this](const QString& text, const QString&, QObject*) {
            asked << text;
            return answer;
        };
        setMessagePresenter(std::move(answering));
    }
    ~ThreeWayAnswers() { setMessagePresenter(old); }
};

// The name the sample area's portfolio gives chart `number`.
QString sampleChartName(const QString& number)
{
    static const QMap<QString, QString> names{{QStringLiteral("9999-1"), QStringLiteral("Dover Strait")},
                                              {QStringLiteral("9999-2"), QStringLiteral("Dover and Folkestone")},
                                              {QStringLiteral("9999-3"), QStringLiteral("Calais to Boulogne")}};
    return names.value(number, QStringLiteral("no chart %1").arg(number));
}

QList<int> selectedRows(QListWidget* list)
{
    QList<int> rows;
    for (QListWidgetItem* item : list->selectedItems())
        rows << list->row(item);
    return rows;
}

} // namespace

// The chart parameters editor: with typed parameters not yet saved, another chart picked in the
// list (clicked, found by the search letters or by Search Again, or no chart at all when Search
// Again runs past the last chart the letters find) does not fill the boxes over them without a
// question. Save writes them and shows the other chart (a save that is refused keeps the chart
// shown), Discard shows the other chart and writes nothing, Cancel keeps the chart shown, what
// was typed, its line in the list and the title, which names the chart shown.
TEST_F(ChartFieldsTest, ChartParametersAskBeforeAnotherChartFillsTheBoxes)
{
    const ChartCalibration second = *readCalibration(chartFilePath("9999-2.cht"), 1);
    const ChartCalibration third = *readCalibration(chartFilePath("9999-3.cht"), 1);
    const QByteArray chtBefore = test::readFile(cht());
    const QByteArray xrfBefore = test::readFile(xrf());
    // Search Again starts from Calais to Boulogne, its box empty, and finds Dover and Folkestone;
    // past the last, "Dover Strait" typed finds the chart shown, and Search Again nothing after it.
    enum class Way { Click, Search, SearchAgain, SearchAgainPastTheLast };
    struct Case {
        const char* what;
        const char* typed;      // into Top Edge Pixels of the chart first clicked; null: nothing typed
        Way way;
        Answer answer;
        bool switched;          // the other chart is shown
        bool written;           // the typed row is in 9999-1.cht
    };
    const Case cases[] = {
        {"nothing typed", nullptr, Way::Click, Answer::Cancel, true, false},
        {"Save", "12", Way::Click, Answer::Yes, true, true},
        {"Save refused", "1000001", Way::Click, Answer::Yes, false, false},
        {"Discard", "12", Way::Click, Answer::No, true, false},
        {"Cancel", "12", Way::Click, Answer::Cancel, false, false},
        {"search, Cancel", "12", Way::Search, Answer::Cancel, false, false},
        {"search, Discard", "12", Way::Search, Answer::No, true, false},
        {"Search Again, Cancel", "12", Way::SearchAgain, Answer::Cancel, false, false},
        {"Search Again, Discard", "12", Way::SearchAgain, Answer::No, true, false},
        {"Search Again past the last chart, Cancel", "12", Way::SearchAgainPastTheLast, Answer::Cancel, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(test::writeFile(cht(), chtBefore));
        ThreeWayAnswers answers;
        answers.answer = k.answer;
        messages.clear();
        QString preview, top, title;
        int row = -1;
        QList<int> selected;
        bool stillTyped = false;
        // The line first clicked, and the line the way picks (-1: none).
        const int first = k.way == Way::SearchAgain ? 2 : 0;
        const int other = k.way == Way::Click || k.way == Way::SearchAgain ? 1
                          : k.way == Way::Search                           ? 2
                                                                           : -1;
        inWindow<FrmEditChart>("mnuChartEdit", [&](FrmEditChart* w) {
            clickLine(w->List1, first);
            ASSERT_EQ(w->Preview->text(), QStringLiteral("9999-%1").arg(first + 1));
            if (k.typed)
                typeInto(w->txtTopPix, QString::fromLatin1(k.typed));
            switch (k.way) {
            case Way::Click:
                clickLine(w->List1, other);
                break;
            case Way::Search:
                QTest::keyClicks(w->txtSearch, QStringLiteral("Cal"));
                break;
            case Way::SearchAgainPastTheLast:
                QTest::keyClicks(w->txtSearch, QStringLiteral("Dover Strait"));
                ASSERT_TRUE(answers.asked.isEmpty()) << "the letters found another chart than the one shown";
                [[fallthrough]];
            case Way::SearchAgain:
                QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
                break;
            }
            QCoreApplication::processEvents();   // the click is over
            preview = w->Preview->text();
            top = w->txtTopPix->text();
            row = w->List1->currentRow();
            selected = selectedRows(w->List1);
            stillTyped = w->holdsTypedChanges();
            title = w->windowTitle();
        });
        if (k.typed) {
            EXPECT_EQ(answers.asked, QStringList{FrmEditChart::switchQuestion()})
                << "the typed parameters were dropped or kept without the question";
        } else {
            EXPECT_TRUE(answers.asked.isEmpty());
        }
        EXPECT_TRUE(questions.isEmpty()) << questions.join(" | ").toStdString();
        const ChartCalibration& shownOther = other == 1 ? second : third;
        if (k.switched) {
            EXPECT_EQ(preview, QStringLiteral("9999-%1").arg(other + 1));
            EXPECT_EQ(top, storedNumberText(shownOther.upperPixels));
            EXPECT_EQ(row, other);
            EXPECT_EQ(selected, QList<int>{other});
            EXPECT_FALSE(stillTyped);
        } else {
            EXPECT_EQ(preview, QStringLiteral("9999-%1").arg(first + 1));
            EXPECT_EQ(top, QString::fromLatin1(k.typed));
            EXPECT_EQ(row, first);
            EXPECT_EQ(selected, QList<int>{first});
            EXPECT_TRUE(stillTyped);
        }
        // The title names the chart shown, whichever way it came and whatever the answer.
        EXPECT_EQ(title, sampleChartName(preview)) << "the title does not name the chart shown, "
                                                   << (preview.isEmpty() ? "none" : preview.toStdString());
        if (k.written) {
            EXPECT_EQ(readCalibration(cht(), 1)->upperPixels, 12.0f);
            EXPECT_EQ(readCalibration(cht(), 2)->upperPixels, 12.0f);
        } else {
            EXPECT_EQ(test::readFile(cht()), chtBefore);
        }
        if (QString::fromLatin1(k.what) == QLatin1String("Save refused")) {
            ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
            EXPECT_TRUE(messages[0].contains(QStringLiteral("Top Edge Pixels \"1000001\""))) << messages[0].toStdString();
        }
        EXPECT_EQ(test::readFile(xrf()), xrfBefore);
    }
    ASSERT_TRUE(test::writeFile(cht(), chtBefore));

    // Another sea area chosen with the arrow key in the area box: its charts would replace the
    // list and the chart the boxes are for.
    ASSERT_TRUE(test::writeFile(chartFilePath("Zulu Area.xrf"), xrfBefore));
    for (const Answer a : {Answer::Cancel, Answer::No, Answer::Yes}) {
        SCOPED_TRACE(int(a));
        ASSERT_TRUE(test::writeFile(cht(), chtBefore));
        ThreeWayAnswers answers;
        answers.answer = a;
        QString area, preview, top;
        bool stillTyped = false;
        inWindow<FrmEditChart>("mnuChartEdit", [&](FrmEditChart* w) {
            ASSERT_EQ(w->cmbAreas->currentText(), QStringLiteral("Sample Chart"));
            clickLine(w->List1, 0);
            typeInto(w->txtTopPix, QStringLiteral("12"));
            w->cmbAreas->setFocus();
            QTest::keyClick(w->cmbAreas, Qt::Key_Down);
            area = w->cmbAreas->currentText();
            preview = w->Preview->text();
            top = w->txtTopPix->text();
            stillTyped = w->holdsTypedChanges();
        });
        EXPECT_EQ(answers.asked, QStringList{FrmEditChart::switchQuestion()});
        const bool kept = a == Answer::Cancel;
        EXPECT_EQ(area, kept ? QStringLiteral("Sample Chart") : QStringLiteral("Zulu Area"));
        EXPECT_EQ(preview, kept ? QStringLiteral("9999-1") : QString());
        EXPECT_EQ(stillTyped, kept);
        if (kept) {
            EXPECT_EQ(top, QStringLiteral("12"));
        }
        if (a == Answer::Yes) {
            EXPECT_EQ(readCalibration(cht(), 1)->upperPixels, 12.0f);
        } else {
            EXPECT_EQ(test::readFile(cht()), chtBefore);
        }
        EXPECT_EQ(Config.PortfolioName, QStringLiteral("Sample Chart"));   // the window was not taken with OK
    }
    ASSERT_TRUE(QFile::remove(chartFilePath("Zulu Area.xrf")));
    ASSERT_TRUE(test::writeFile(cht(), chtBefore));
}

namespace {

void keyOnList(FrmEditChart* w, Qt::Key key)
{
    w->List1->setFocus();
    QTest::keyClick(w->List1, key);
}

void searchAgain(FrmEditChart* w, const char* letters)
{
    QTest::keyClicks(w->txtSearch, QString::fromLatin1(letters));
    QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
}

struct TitleCase {
    const char* what;
    void (*way)(FrmEditChart*); // after line `first` was clicked
    int first;
    bool typed;        // "12" typed into Top Edge Pixels before the way, its question cancelled
    const char* shown; // the chart in the boxes after the way
};

const TitleCase kTitleCases[] = {
    {"a click on another line", [](FrmEditChart* w) { clickLine(w->List1, 1); }, 0, false, "9999-2"},
    {"Down", [](FrmEditChart* w) { keyOnList(w, Qt::Key_Down); }, 0, false, "9999-2"},
    {"Up", [](FrmEditChart* w) { keyOnList(w, Qt::Key_Up); }, 2, false, "9999-2"},
    {"Home", [](FrmEditChart* w) { keyOnList(w, Qt::Key_Home); }, 2, false, "9999-1"},
    {"End", [](FrmEditChart* w) { keyOnList(w, Qt::Key_End); }, 0, false, "9999-3"},
    {"the search letters", [](FrmEditChart* w) { QTest::keyClicks(w->txtSearch, QStringLiteral("cal")); }, 0, false,
     "9999-3"},
    {"Search Again", [](FrmEditChart* w) { searchAgain(w, "dover"); }, 2, false, "9999-2"},
    {"Search Again, then a click on Dover Strait",
     [](FrmEditChart* w) {
         searchAgain(w, "dover");
         clickLine(w->List1, 0);
     },
     2, false, "9999-1"},
    {"Search Again, then Up onto Dover Strait",
     [](FrmEditChart* w) {
         searchAgain(w, "dover");
         keyOnList(w, Qt::Key_Up);
     },
     2, false, "9999-1"},
    // No letters: every name holds them, and Search Again finds the line after the first.
    {"Search Again cancelled at its question", [](FrmEditChart* w) { searchAgain(w, ""); }, 2, true, "9999-3"},
    {"a click cancelled at its question", [](FrmEditChart* w) { clickLine(w->List1, 1); }, 0, true, "9999-1"},
    {"Down cancelled at its question", [](FrmEditChart* w) { keyOnList(w, Qt::Key_Down); }, 0, true, "9999-1"},
};

class ChartParametersTitle : public ChartFieldsTest, public ::testing::WithParamInterface<TitleCase> {};

} // namespace

// The chart parameters editor's title names the chart whose number shows beside "File Name",
// whichever way that chart came into the boxes: a click, the arrow keys, Home and End, the
// search letters, Search Again, a click or a key after Search Again. A way whose "save first?"
// question is cancelled leaves the chart shown, and the title with it.
TEST_P(ChartParametersTitle, NamesTheChartInTheBoxes)
{
    const TitleCase& k = GetParam();
    ThreeWayAnswers answers;
    answers.answer = Answer::Cancel;
    QString preview, title;
    inWindow<FrmEditChart>("mnuChartEdit", [&](FrmEditChart* w) {
        clickLine(w->List1, k.first);
        ASSERT_EQ(w->Preview->text(), QStringLiteral("9999-%1").arg(k.first + 1));
        if (k.typed)
            typeInto(w->txtTopPix, QStringLiteral("12"));
        k.way(w);
        QCoreApplication::processEvents(); // the click or key is over
        preview = w->Preview->text();
        title = w->windowTitle();
        if (k.typed) {
            EXPECT_EQ(answers.asked, QStringList{FrmEditChart::switchQuestion()});
            EXPECT_EQ(w->txtTopPix->text(), QStringLiteral("12")) << "the cancelled way dropped what was typed";
        }
    });
    EXPECT_EQ(preview, QString::fromLatin1(k.shown)) << "the way did not bring its chart into the boxes";
    EXPECT_EQ(title, sampleChartName(preview)) << "the title names another chart than the boxes show, "
                                               << preview.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, ChartParametersTitle, ::testing::ValuesIn(kTitleCases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});

// The portfolio editor and Chart Boundaries fill their boxes again only after asking when they
// hold typed values: another entry clicked in the entry list, the area clicked again (which
// reads its file again), "Restore Original Setting". No keeps the boxes and the line shown;
// Yes lets them go. Nothing is written either way.
// A chart whose calibration cannot be read leaves the boxes empty, not holding the chart shown
// before: "Change" then refuses the empty boxes and writes nothing into its file, and only a
// calibration typed whole mends it.
TEST_F(ChartFieldsTest, ParametersOfAChartThatCannotBeReadAreNotTheChartBefore)
{
    const QString damaged = chartFilePath("9999-2.cht");
    ChartCalibration bad = *readCalibration(damaged, 1);
    std::swap(bad.upperLat, bad.lowerLat);   // inverted: the reader refuses it
    ASSERT_TRUE(test::writeFile(damaged, bad.pack() + bad.pack()));
    const QByteArray damagedBytes = test::readFile(damaged);
    QStringList afterClick, afterChange;
    QStringList boxes;
    bool typed = true, okEnabled = true;
    inWindow<FrmEditChart>("mnuChartEdit", [&](FrmEditChart* w) {
        clickLine(w->List1, 0);
        ASSERT_FALSE(w->txtTopPix->text().isEmpty());
        messages.clear();
        clickLine(w->List1, 1);
        QCoreApplication::processEvents();
        afterClick = messages;
        EXPECT_EQ(w->Preview->text(), QStringLiteral("9999-2"));
        for (const QLineEdit* box : {w->txtScale, w->txtUpperLat, w->txtUpperLon, w->txtLowerLat, w->txtLowerLon,
                                     w->txtHeight, w->txtWidth, w->txtLeftPix, w->txtTopPix, w->txtRightPix, w->txtBottomPix})
            boxes << box->text();
        typed = w->holdsTypedChanges();
        okEnabled = w->cmdOK->isEnabled();
        messages.clear();
        QTest::mouseClick(w->cmdAcceptChanges, Qt::LeftButton);
        afterChange = messages;
        EXPECT_EQ(test::readFile(damaged), damagedBytes);
        // Typed whole, the calibration is written into both records and reads back.
        const std::pair<QLineEdit*, const char*> whole[] = {
            {w->txtScale, "50000"}, {w->txtUpperLat, "51.10.00N"}, {w->txtUpperLon, "001.30.00E"},
            {w->txtLowerLat, "51.00.00N"}, {w->txtLowerLon, "001.10.00E"}, {w->txtHeight, "800"},
            {w->txtWidth, "1000"}, {w->txtLeftPix, "0"}, {w->txtTopPix, "0"}, {w->txtRightPix, "1000"},
            {w->txtBottomPix, "800"}};
        for (const auto& [box, text] : whole)
            typeInto(box, QString::fromLatin1(text));
        messages.clear();
        QTest::mouseClick(w->cmdAcceptChanges, Qt::LeftButton);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        EXPECT_TRUE(w->cmdOK->isEnabled());
    });
    ASSERT_EQ(afterClick.size(), 1) << afterClick.join(" | ").toStdString();
    EXPECT_TRUE(afterClick[0].contains(QStringLiteral("Does not exist in List Click Settings"))) << afterClick[0].toStdString();
    EXPECT_TRUE(afterClick[0].contains(QStringLiteral("must be south of"))) << afterClick[0].toStdString();
    EXPECT_EQ(boxes, QStringList(11, QString()));
    EXPECT_FALSE(typed);
    EXPECT_FALSE(okEnabled);
    ASSERT_EQ(afterChange.size(), 1) << afterChange.join(" | ").toStdString();
    const std::optional<ChartCalibration> mended = readCalibration(damaged, 2);
    ASSERT_TRUE(mended);
    EXPECT_EQ(mended->upperPixels, 0.0f);
    EXPECT_EQ(mended->rightPixels, 1000.0f);
    EXPECT_EQ(*readCalibration(damaged, 1), *mended);
}

TEST_F(ChartFieldsTest, ListsAndRestoreAskBeforeFillingTheBoxesOverTypedValues)
{
    const QByteArray chtBefore = test::readFile(cht());
    const QByteArray xrfBefore = test::readFile(xrf());
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // Another entry clicked.
        questions.clear();
        answer = yes;
        QString scale;
        int row = -1;
        QList<int> selected;
        inWindow<FrmEditXrf>("mnuXrfEdit", [&](FrmEditXrf* w) {
            clickLine(w->List1, 0);
            typeInto(w->txtChartScale, QStringLiteral("60000"));
            clickLine(w->List1, 1);
            QCoreApplication::processEvents();
            scale = w->txtChartScale->text();
            row = w->List1->currentRow();
            selected = selectedRows(w->List1);
            answer = true;
        });
        EXPECT_EQ(questions.value(0), FrmEditXrf::leaveQuestion());
        EXPECT_EQ(scale, yes ? QStringLiteral("50000") : QStringLiteral("60000"));
        EXPECT_EQ(row, yes ? 1 : 0);
        EXPECT_EQ(selected, QList<int>{yes ? 1 : 0});

        // The area clicked again.
        questions.clear();
        answer = yes;
        QString name;
        inWindow<FrmEditXrf>("mnuXrfEdit", [&](FrmEditXrf* w) {
            clickLine(w->List1, 2);
            typeInto(w->txtChartName, QStringLiteral("Calais Approaches"));
            clickLine(w->lstAreas, 0);
            QCoreApplication::processEvents();
            name = w->txtChartName->text();
            row = w->List1->currentRow();
            answer = true;
        });
        EXPECT_EQ(questions.value(0), FrmEditXrf::leaveQuestion());
        EXPECT_EQ(name, yes ? QString() : QStringLiteral("Calais Approaches"));
        EXPECT_EQ(row, yes ? -1 : 2);

        // Chart Boundaries' Restore.
        questions.clear();
        answer = yes;
        QString top;
        QString question;
        inWindow<FrmChartInfo>("mnuChartBoundaries", [&](FrmChartInfo* w) {
            typeInto(w->txtTopPix, QStringLiteral("12"));
            w->mnuRestore->trigger();
            top = w->txtTopPix->text();
            answer = true;
        });
        ASSERT_FALSE(questions.isEmpty());
        EXPECT_TRUE(questions[0].contains(QStringLiteral("Fill them again from the stored calibration"))) << questions[0].toStdString();
        EXPECT_EQ(top, yes ? QStringLiteral("0") : QStringLiteral("12"));
        EXPECT_EQ(test::readFile(cht()), chtBefore);
        EXPECT_EQ(test::readFile(xrf()), xrfBefore);
    }
}

namespace {

// The chart's heavy layers (streams, tide ports, targets) as the chart draws them: counted.
struct HeavyLayerProbe {
    ChartPane* pane;
    int drawn = 0;
    int id = 0;
    explicit HeavyLayerProbe(ChartPane* p) : pane(p)
    {
        id = pane->addOverlayLayer([this](QPainter&, const ChartView&) { ++drawn; }, true);
    }
    ~HeavyLayerProbe() { pane->removeOverlayLayer(id); }
    // What the chart shows now: drawn whole, heavy layers included?
    bool drawnWhole()
    {
        drawn = 0;
        (void)pane->oGdViewer()->Grab();
        return drawn > 0;
    }
};

} // namespace

// A window that opens while a button is held on the chart takes the release; the chart does not
// stay drawn as during a press (without its streams, tide ports and targets) until the next
// click: the mouse input window of a Shift+click in waypoint entry, the first "GRIB Wind file
// data coverage incorrect" box of a Shift+click laying a route, and a box that opens while the
// button is held (a replay's message).
TEST_F(ChartFieldsTest, AWindowOpenedDuringAPressLeavesTheChartDrawnWhole)
{
    HeavyLayerProbe probe(pane);
    ASSERT_TRUE(probe.drawnWhole());
    QWidget* chart = pane->oGdViewer()->viewport();
    const QPoint at = viewerPoint(51.05f, 1.45f);
    struct Case {
        const char* what;
        std::function<void()> setUp;
        Qt::KeyboardModifiers mods;
        std::function<void()> press;   // empty: the press alone
    };
    const Case cases[] = {
        {"mouse input window, Esc",
         [&] {
             test::chooseMenuItem(*window, QStringLiteral("mnuWayMouse"));   // W+: waypoint entry by mouse
             ASSERT_EQ(pane->state.ClickMode, 2);
         },
         Qt::ShiftModifier, {}},
        {"GRIB coverage box",
         [&] {
             if (pane->state.ClickMode == 2)
                 test::chooseMenuItem(*window, QStringLiteral("mnuWayMouse"));
             ASSERT_EQ(pane->state.ClickMode, 3);
             Config.UseManualWind = 0;   // the imported wind, which covers nothing here
             parts.routes.GribWarningShown = 0;
         },
         Qt::ShiftModifier, {}},
        {"a box while the button is held",
         [&] {},
         Qt::NoModifier,
         [&] { ShowMessage(QStringLiteral("End of the log file"), QStringLiteral("Corvane")); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.setUp();
        test::RealMessageBoxes boxes;
        QStringList opened;
        withModals(
            [&] {
                QTest::mousePress(chart, Qt::LeftButton, k.mods, at);
                if (k.press)
                    k.press();
            },
            [&](QWidget* w) {
                opened << QString::fromLatin1(w->metaObject()->className());
                // The button is let go over the window that opened; then it goes.
                QTest::mouseRelease(w, Qt::LeftButton);
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    box->accept();
                else
                    QTest::keyClick(w, Qt::Key_Escape);
            });
        ASSERT_EQ(opened.size(), 1) << opened.join(",").toStdString();
        EXPECT_EQ(pane->ChartMouseDown, 0);
        EXPECT_TRUE(probe.drawnWhole());
    }
    Config.UseManualWind = -1;
}

// The MOB readout keeps its room in the strip with no MOB mark, so its double-click reaches it.
TEST_F(ChartFieldsTest, TheMobReadoutKeepsItsSizeWithoutAMark)
{
    window->resize(1200, 800);
    QTest::qWait(20);
    QLabel* mob = window->mobLabel();
    ASSERT_TRUE(mob->text().isEmpty());
    const int emptyWidth = mob->width();
    EXPECT_GT(emptyWidth, 0);
    const QPoint centre = mob->mapTo(window.get(), mob->rect().center());
    EXPECT_EQ(window->childAt(centre), mob);
    mob->setText(QStringLiteral("MOB Position \n51.02.00N, 001.25.30E"));
    QTest::qWait(20);
    EXPECT_EQ(mob->width(), emptyWidth);
    mob->clear();
}

namespace {

// Record 1 of a calibration file with its right column moved, as another program writes it.
QByteArray withRightColumn(const QByteArray& bytes, float column)
{
    ChartCalibration c = ChartCalibration::unpack(bytes.left(ChartCalibration::RecordLength));
    c.rightPixels = column;
    QByteArray out = bytes;
    out.replace(0, ChartCalibration::RecordLength, c.pack());
    return out;
}

} // namespace

// Chart Boundaries shows the calibration file as it stands: another program's change to the right
// column (1800 to 1790) is in the box when the window opens, and after Save the boxes show what
// Save stored, a change OK applied and not yet saved beside it; a box typed into and not yet
// applied keeps what was typed.
TEST_F(ChartFieldsTest, ChartBoundariesShowTheFileAsItStands)
{
    const QByteArray before = test::readFile(cht());
    ASSERT_EQ(record(before, 1).rightPixels, 1800.0f);
    const QByteArray changed = withRightColumn(before, 1790.0f);
    struct Case {
        const char* what;
        const char* bottomApplied;   // typed into Bottom Pixels and applied with OK first; null: none
        const char* bottomTyped;     // typed into Bottom Pixels before Save, not applied; null: none
        bool changedWhileOpen;       // else before the window opens
        bool save;
        const char* right;           // Right Pixels as the window then shows it
        const char* bottom;          // Bottom Pixels as the window then shows it
    };
    const Case cases[] = {
        {"changed, then the window opened", nullptr, nullptr, false, false, "1790", "1430"},
        {"changed while the window is open, then Save", nullptr, nullptr, true, true, "1790", "1430"},
        {"Bottom Pixels applied with OK, changed, the window opened again", "1429", nullptr, false, false, "1790",
         "1429"},
        {"Bottom Pixels applied with OK, changed, the window opened again and Save", "1429", nullptr, false, true,
         "1790", "1429"},
        {"changed while the window is open, Bottom Pixels typed and not applied, then Save", nullptr, "1428", true,
         true, "1790", "1428"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(test::writeFile(cht(), before));
        ASSERT_TRUE(ReadChartSettings());
        messages.clear();
        if (k.bottomApplied)
            inWindow<FrmChartInfo>("mnuChartBoundaries", [&](FrmChartInfo* w) {
                typeInto(w->txtBotPix, QString::fromLatin1(k.bottomApplied));
                QTest::mouseClick(w->cmdOK, Qt::LeftButton);
            });
        if (!k.changedWhileOpen) {
            ASSERT_TRUE(test::writeFile(cht(), changed));
        }
        QString right, bottom;
        inWindow<FrmChartInfo>("mnuChartBoundaries", [&](FrmChartInfo* w) {
            if (k.changedWhileOpen) {
                ASSERT_TRUE(test::writeFile(cht(), changed));
            }
            if (k.bottomTyped) {
                typeInto(w->txtBotPix, QString::fromLatin1(k.bottomTyped));
            }
            if (k.save)
                w->mnuSave->trigger();
            right = w->txtRightPix->text();
            bottom = w->txtBotPix->text();
        });
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        EXPECT_EQ(right, QString::fromLatin1(k.right));
        EXPECT_EQ(bottom, QString::fromLatin1(k.bottom))
            << (k.bottomTyped ? "Save filled Bottom Pixels over the text typed and not yet applied" : "");
        if (k.save) {
            // Save stores what OK applied, never the text typed and not applied.
            const QByteArray after = test::readFile(cht());
            EXPECT_EQ(storedNumberText(record(after, 1).rightPixels), right);
            EXPECT_EQ(storedNumberText(record(after, 1).lowerPixels),
                      QString::fromLatin1(k.bottomApplied ? k.bottomApplied : "1430"));
        }
    }
    ASSERT_TRUE(test::writeFile(cht(), before));
    ASSERT_TRUE(ReadChartSettings());
}

// Edit Chart Parameters: when the list shows no chart chosen (the search letters found no chart
// after the last, another sea area listed), no box shows the chart chosen before, and neither
// OK nor Change acts on it.
TEST_F(ChartFieldsTest, ChartParametersShowNothingWhenTheListChoosesNothing)
{
    const QByteArray xrfBefore = test::readFile(xrf());
    ASSERT_TRUE(test::writeFile(chartFilePath("Zulu Area.xrf"), xrfBefore));
    const QString chartBefore = Config.ChartPath;
    QMap<QString, QByteArray> files;
    for (const char* name : {"9999-1.cht", "9999-2.cht", "9999-3.cht", "Sample Chart.xrf", "Zulu Area.xrf"})
        files[QString::fromLatin1(name)] = test::readFile(chartFilePath(name));
    struct Case {
        const char* what;
        std::function<void(FrmEditChart*)> leaveNothingChosen;
    };
    const Case cases[] = {
        {"\"o\" typed, Search Again past the last chart",
         [](FrmEditChart* w) {
             QTest::keyClicks(w->txtSearch, QStringLiteral("o"));
             for (int i = 0; i < 10 && w->List1->currentRow() >= 0; ++i)
                 QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
             ASSERT_EQ(w->List1->currentRow(), -1);
         }},
        {"another sea area chosen",
         [](FrmEditChart* w) {
             w->cmbAreas->setFocus();
             QTest::keyClick(w->cmbAreas, Qt::Key_Down);
             ASSERT_EQ(w->cmbAreas->currentText(), QStringLiteral("Zulu Area"));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        messages.clear();
        QStringList boxes;
        QString preview;
        bool okOn = true, stayed = false;
        inWindow<FrmEditChart>("mnuChartEdit", [&](FrmEditChart* w) {
            clickLine(w->List1, 2);   // Calais to Boulogne, 9999-3
            ASSERT_EQ(w->Preview->text(), QStringLiteral("9999-3"));
            ASSERT_FALSE(w->txtTopPix->text().isEmpty());
            k.leaveNothingChosen(w);
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(w->List1->selectedItems().isEmpty());
            for (QLineEdit* box : {w->txtScale, w->txtUpperLat, w->txtUpperLon, w->txtLowerLat, w->txtLowerLon,
                                   w->txtHeight, w->txtWidth, w->txtLeftPix, w->txtTopPix, w->txtRightPix,
                                   w->txtBottomPix})
                if (!box->text().isEmpty())
                    boxes << box->text();
            preview = w->Preview->text();
            okOn = w->cmdOK->isEnabled();
            QTest::mouseClick(w->cmdAcceptChanges, Qt::LeftButton);
            QTest::mouseClick(w->cmdOK, Qt::LeftButton);
            stayed = w->isVisible();
        });
        EXPECT_EQ(boxes, QStringList{}) << "the boxes show the chart chosen before";
        EXPECT_EQ(preview, QString());
        EXPECT_FALSE(okOn);
        EXPECT_TRUE(stayed) << "OK took a chart";
        EXPECT_EQ(Config.ChartPath, chartBefore);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            EXPECT_EQ(test::readFile(chartFilePath(it.key().toLatin1().constData())), it.value()) << it.key().toStdString();
    }
    ASSERT_TRUE(QFile::remove(chartFilePath("Zulu Area.xrf")));
}

namespace {

// The chart as the screen shows it now (what the last paint left), and as it draws now.
QImage chartOnScreen(QWidget* window, QWidget* viewport)
{
    const QPoint at = viewport->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), viewport->width(), viewport->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Another program damages the reference ports file (Dover's M2 phase 400): the next paint, a
// scroll of the chart, says so in a box, and the chart the screen shows is the chart drawn whole,
// Dover's diamonds as not available, the other streams and the tide ports with them, at once and
// after the working time is set, never a chart left without its streams and ports by the box.
TEST_F(ChartFieldsTest, AMessageDuringAPaintLeavesTheChartDrawnWhole)
{
    window->show();
    QWidget* chart = pane->oGdViewer()->viewport();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QString ports = refPortsFilePath();
    QByteArray bytes = test::readFile(ports);
    RefPortRecord dover = unpackRefPortRecord(bytes.left(kPortRecordLength));
    ASSERT_EQ(dover.PortName.trimmed(), QStringLiteral("Dover"));
    dover.M2g = 400;
    bytes.replace(0, kPortRecordLength, packRefPortRecord(dover));
    ASSERT_TRUE(test::writeFile(ports, bytes));

    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"the chart scrolled with the mouse",
         [&] {
             const QPoint at = viewerPoint(51.05f, 1.45f);
             QTest::mousePress(chart, Qt::LeftButton, {}, at);
             QTest::mouseMove(chart, at + QPoint(40, 30));
             QTest::mouseMove(chart, at + QPoint(80, 60));
             QTest::mouseRelease(chart, Qt::LeftButton, {}, at + QPoint(80, 60));
             QTest::qWait(50);   // the paint, then what it had to say
         }},
        {"then the working time set",
         [&] {
             withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnudate")); }, [&](QWidget* w) {
                 if (auto* entry = qobject_cast<FrmTimDat*>(w)) {
                     test::retype(entry->txtSelTime, QStringLiteral("15:30"));
                     QTest::mouseClick(entry->date1ok, Qt::LeftButton);
                 }
             });
             QTest::qWait(50);
         }},
    };
    QStringList boxes;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        {
            test::RealMessageBoxes real;
            withModals(k.act, [&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    boxes << box->text();
                    box->accept();
                }
            });
        }
        const QStringList drawn = test::chartTexts(pane->oGdViewer());
        EXPECT_TRUE(drawn.contains(QStringLiteral("n/a"))) << drawn.join(" | ").toStdString();
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const QString& t) { return t.contains(QLatin1Char('@')); }))
            << drawn.join(" | ").toStdString();
        QImage shown = chartOnScreen(window.get(), chart);
        QImage whole = pane->oGdViewer()->Grab().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), whole.size());
        // The thumbnail stands over the chart's corner on the screen; it is no part of the paint.
        if (auto* thumb = pane->findChild<ChartViewer*>(QStringLiteral("Gdviewer2")); thumb && thumb->isVisible()) {
            const QRect over(chart->mapFrom(pane, thumb->geometry().topLeft()), thumb->size());
            for (QImage* image : {&shown, &whole})
                QPainter(image).fillRect(over, Qt::black);
        }
        EXPECT_TRUE(shown == whole) << "the screen shows the chart without what the paint stopped before";
    }
    ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("M2 phase 400"))) << boxes[0].toStdString();
}
