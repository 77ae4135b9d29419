// Choosing a chart in the running program, as a person does: File > Load Chart, a sea area, one
// of its charts, OK; or back to the chart before with the chart's pop-up Zoom > Previous Chart.
// A chart whose picture or calibration cannot be read is refused whole: the sea area, tidal
// area, chart, streams and settings file stay as they were, and the message names the file and
// what is wrong with it. A refused chart step leaves the part of the chart in view as it was too.
#include "app/sample_program_fixture.h"
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/dialogs/chart_preview.h"
#include "chart/dialogs/frm_load_chart.h"
#include "foundation/config.h"
#include "streams/diamonds.h"
#include "menu_items.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

using namespace corvane;

namespace {

// What a person sees of the chart choice and what the program keeps of it.
struct ChartState {
    QByteArray settingsFile;
    QString statusChart;
    QString chartPath, portfolioName, tidalAreaName;
    int portfolioCharts = 0;
    int shownImage = 0;
    QImage shownPicture;
    QRect shownArea;   // the part of the picture in view, picture pixels
    size_t diamonds = 0;
};

// How the spoilt chart is chosen: Load Chart (the area "Zero", its chart, OK), or, from the
// sample's chart 9999-2 reached with "=", the pop-up's Zoom > Previous Chart back to 9999-1.
enum class Way { LoadChart, PreviousChart };

// One way a chosen chart's files can be wrong: what is written as the chart "Zero" beside a
// sound picture and calibration, and the refusal's line on the fault.
struct ChartFault {
    const char* name;
    std::function<void(const QString& picture, const QString& calibration)> spoil;
    const char* file;    // the file the message names
    const char* why;     // the line on the fault: %1 the file's whole path, "*" the image library's words
    Way way = Way::LoadChart;
    const char* chart = "Zero"; // the chart the refusal names
};

// A table row's name as a test name: its words joined by "_".
template <class Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(test::writeFile(path, bytes)) << path.toStdString();
}

void cutShort(const QString& l55, const QString&)
{
    const QByteArray whole = test::readFile(l55);
    ASSERT_GT(whole.size(), 1000);
    writeBytes(l55, whole.left(whole.size() / 2));
}

const ChartFault kFaults[] = {
    {"zero-length picture", [](const QString& l55, const QString&) { writeBytes(l55, {}); }, "Zero.l55",
     "The chart picture %1: the file is empty (0 bytes)."},
    {"cut-short picture", cutShort, "Zero.l55",
     "The chart picture %1: the picture cannot be read, the file is cut short or damaged (*)."},
    {"missing picture", [](const QString& l55, const QString&) { ASSERT_TRUE(QFile::remove(l55)); }, "Zero.l55",
     "The chart picture %1: the file is missing."},
    {"missing calibration", [](const QString&, const QString& cht) { ASSERT_TRUE(QFile::remove(cht)); }, "Zero.cht",
     "The chart calibration %1: the file is missing."},
    {"damaged calibration",
     [](const QString&, const QString& cht) { writeBytes(cht, test::readFile(cht).left(40)); }, "Zero.cht",
     "The chart calibration %1: The calibration file holds no record: %1\r\nThe file is 40 bytes long, which is not a whole "
     "number of 64-byte records: the incomplete last record (40 bytes) is not used."},
    {"Previous Chart to a cut-short picture", cutShort, "9999-1.l55",
     "The chart picture %1: the picture cannot be read, the file is cut short or damaged (*).", Way::PreviousChart,
     "9999-1"},
};

class ChartChoiceFixture : public test::SampleProgramTest {
protected:
    ChartState seen() const
    {
        ChartState s;
        s.settingsFile = test::readFile(ConfigFilePath());
        s.statusChart = window->statusPanel(2)->text();
        s.chartPath = Config.ChartPath;
        s.portfolioName = Config.PortfolioName;
        s.tidalAreaName = Config.TidalAreaName;
        s.portfolioCharts = static_cast<int>(ChartPortfolio.size());
        s.shownImage = pane->oGdViewer()->DisplayedImageId();
        s.shownPicture = pane->Imaging1()->Original(s.shownImage);
        s.shownArea = pane->oGdViewer()->DisplayedArea();
        s.diamonds = Diamond.size();
        return s;
    }

    // A second sea area "Zero" with one chart "Zero cht" (number "Zero"), whose picture and
    // calibration are copies of the sample's first chart; no tidal streams for the area.
    void addZeroArea(QString& picture, QString& calibration)
    {
        const QString charts = chartsFolder(folders->app());
        const std::optional<std::vector<PortfolioChart>> sample =
            readPortfolioRecords(charts + QStringLiteral("/Sample Chart.xrf"));
        ASSERT_TRUE(sample && !sample->empty());
        PortfolioChart zero = sample->front();
        zero.chartNo = QStringLiteral("Zero");
        zero.chartName = QStringLiteral("Zero cht");
        ASSERT_TRUE(writePortfolioFile(charts + QStringLiteral("/Zero.xrf"), {zero}));
        const QString from = chartPathFor(folders->app(), sample->front().number());
        picture = charts + QStringLiteral("/Zero.l55");
        calibration = charts + QStringLiteral("/Zero.cht");
        ASSERT_TRUE(QFile::copy(chartFile(from, QStringLiteral(".l55")), picture));
        ASSERT_TRUE(QFile::copy(chartFile(from, QStringLiteral(".cht")), calibration));
        ASSERT_TRUE(QFile::copy(chartFile(from, QStringLiteral(".tif")), charts + QStringLiteral("/Zero.tif")));
    }

    // From the sample's first chart, "=" with the mouse where the larger-scale 9999-2 covers the
    // sea, then the view at 100 % (no fit to the window's width); gives 9999-1's files.
    void stepToLargerScaleChart(QString& picture, QString& calibration)
    {
        const QString first = Config.ChartPath.trimmed();
        ASSERT_TRUE(first.endsWith(QStringLiteral("/9999-1"))) << first.toStdString();
        const float lat = 51.12f, lon = 1.33f;
        pane->LocatePoint(lat, lon);
        QWidget* viewport = pane->oGdViewer()->viewport();
        const QPoint at = viewerPoint(lat, lon);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::keyClick(pane->oGdViewer(), Qt::Key_Equal);
        ASSERT_TRUE(Config.ChartPath.trimmed().endsWith(QStringLiteral("/9999-2"))) << Config.ChartPath.toStdString();
        QTest::keyClick(pane->oGdViewer(), Qt::Key_0);
        picture = chartFile(first, QStringLiteral(".l55"));
        calibration = chartFile(first, QStringLiteral(".cht"));
    }

    // Load Chart, the area "Zero", its chart, OK; then Cancel when the window is still open.
    // Returns whether the window was still open after OK.
    bool chooseZeroChart()
    {
        bool openAfterOk = false;
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectChartVisually")); }, [&](QWidget* w) {
            auto* choice = qobject_cast<FrmLoadChart*>(w);
            if (!choice)
                return;
            clickItem(choice->lstAreas, QStringLiteral("Zero"));
            clickItem(choice->List1, QStringLiteral("Zero cht"));
            EXPECT_TRUE(choice->cmdOK->isEnabled());
            QTest::mouseClick(choice->cmdOK, Qt::LeftButton);
            openAfterOk = choice->isVisible();
            if (openAfterOk)
                QTest::mouseClick(choice->cmdCancel, Qt::LeftButton);
        });
        return openAfterOk;
    }
};

class ChartChoiceTest : public ChartChoiceFixture, public ::testing::WithParamInterface<ChartFault> {};

} // namespace

// Each row from a freshly started program: the chart in use, its area's streams and the
// settings file are those of the sample; a refused chart leaves every one of them as it was.
TEST_P(ChartChoiceTest, AChartThatCannotBeShownIsRefusedAndChangesNothing)
{
    const ChartFault& fault = GetParam();
    QString picture, calibration;
    if (fault.way == Way::LoadChart) {
        ASSERT_NO_FATAL_FAILURE(addZeroArea(picture, calibration));
    } else {
        ASSERT_NO_FATAL_FAILURE(stepToLargerScaleChart(picture, calibration));
    }
    ASSERT_NO_FATAL_FAILURE(fault.spoil(picture, calibration));
    // The window has taken its size and the view its area before anything is chosen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    const ChartState before = seen();
    ASSERT_FALSE(before.settingsFile.isEmpty());
    ASSERT_GT(before.diamonds, 1u);   // the sample area's streams
    ASSERT_TRUE(before.statusChart.startsWith(QStringLiteral("Chart in use = "))) << before.statusChart.toStdString();
    messages.clear();

    if (fault.way == Way::LoadChart) {
        EXPECT_TRUE(chooseZeroChart()) << "the window closed on a chart it cannot show";
    } else
        pane->popupItem(QStringLiteral("mnuPUPrevChart"))->trigger();

    const ChartState after = seen();
    EXPECT_EQ(after.settingsFile, before.settingsFile) << "the settings file changed";
    EXPECT_EQ(after.statusChart, before.statusChart);
    EXPECT_EQ(after.chartPath, before.chartPath);
    EXPECT_EQ(after.portfolioName, before.portfolioName);
    EXPECT_EQ(after.tidalAreaName, before.tidalAreaName);
    EXPECT_EQ(after.portfolioCharts, before.portfolioCharts);
    EXPECT_EQ(after.shownPicture, before.shownPicture) << "another picture is shown";
    // A chart step refused keeps the view where it was (Load Chart shows the chart in use again,
    // fitted to the window, however its window closed).
    if (fault.way == Way::PreviousChart) {
        EXPECT_EQ(after.shownArea, before.shownArea) << "the view moved";
    }
    EXPECT_EQ(after.diamonds, before.diamonds) << "the streams changed";

    // One message, the whole refusal: the chart, the file and what is wrong with it, and what
    // the program does about it.
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    const QString path = QDir::toNativeSeparators(QFileInfo(picture).path() + QLatin1Char('/') + QLatin1String(fault.file));
    const QString refusal = QStringLiteral("The chart %1 cannot be shown.\n").arg(QLatin1String(fault.chart)) + QString::fromLatin1(fault.why).arg(path)
                            + QStringLiteral("\n\nThe chart in use stays as it was. Choose another chart.");
    const QRegularExpression whole(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(refusal).replace(QStringLiteral("\\*"), QStringLiteral(".+"))));
    EXPECT_TRUE(whole.match(messages.first()).hasMatch())
        << "said:\n" << messages.first().toStdString() << "\nnot:\n" << refusal.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, ChartChoiceTest, ::testing::ValuesIn(kFaults),
                         rowName<ChartFault>);

// The sound chart of that area is taken whole, through the same clicks: the refusals above are
// the chart's files, not the way it was chosen.
TEST_F(ChartChoiceFixture, ASoundChartOfAnotherAreaIsTakenWhole)
{
    QString picture, calibration;
    ASSERT_NO_FATAL_FAILURE(addZeroArea(picture, calibration));
    const ChartState before = seen();
    EXPECT_FALSE(chooseZeroChart());
    const ChartState after = seen();
    EXPECT_EQ(after.statusChart, QStringLiteral("Chart in use = Zero cht"));
    EXPECT_EQ(after.portfolioName.trimmed(), QStringLiteral("Zero"));
    EXPECT_EQ(after.tidalAreaName.trimmed(), QStringLiteral("Zero"));
    EXPECT_EQ(QFileInfo(after.chartPath.trimmed()).fileName(), QStringLiteral("Zero"));
    EXPECT_NE(after.settingsFile, before.settingsFile);
}

namespace {

// A portfolio entry's texts as another program may pad them: the status bar names the chart up
// to the first NUL, without the blanks around it.
struct PaddedEntry {
    const char* name;
    QString chartNo;     // stored, 16 characters
    QString chartName;   // stored, 64 characters
};

const PaddedEntry kPadded[] = {
    {"name padded with NULs", QStringLiteral("9999-2"), QStringLiteral("Test Ten") + QString(56, QChar(0))},
    {"name padded with blanks", QStringLiteral("9999-2"), QStringLiteral("Test Ten").leftJustified(64, ' ')},
    {"number and name padded with NULs", QStringLiteral("9999-2") + QString(10, QChar(0)),
     QStringLiteral("Test Ten") + QString(56, QChar(0))},
};

class PaddedNameTest : public ChartChoiceFixture, public ::testing::WithParamInterface<PaddedEntry> {};

} // namespace

// Each row from a freshly started program: the sample portfolio's second chart is stored with
// padded texts, then chosen through Load Chart.
TEST_P(PaddedNameTest, TheStatusBarNamesTheChartUpToItsFirstNul)
{
    const PaddedEntry& entry = GetParam();
    const QString xrf = chartsFolder(folders->app()) + QStringLiteral("/Sample Chart.xrf");
    std::optional<std::vector<PortfolioChart>> charts = readPortfolioRecords(xrf);
    ASSERT_TRUE(charts && charts->size() >= 2);
    PortfolioChart& second = (*charts)[1];
    ASSERT_EQ(second.number(), QStringLiteral("9999-2"));
    second.chartNo = entry.chartNo;
    second.chartName = entry.chartName;
    ASSERT_TRUE(writePortfolioFile(xrf, *charts));
    ASSERT_TRUE(test::readFile(xrf).contains(QByteArray("Test Ten") + (entry.chartName.contains(QChar(0))
                                                                            ? QByteArray(1, '\0')
                                                                            : QByteArray(" "))));

    withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectChartVisually")); }, [&](QWidget* w) {
        auto* choice = qobject_cast<FrmLoadChart*>(w);
        if (!choice)
            return;
        clickItem(choice->List1, QStringLiteral("Test Ten"));
        QTest::mouseClick(choice->cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(QFileInfo(Config.ChartPath.trimmed()).fileName(), QStringLiteral("9999-2"));
    EXPECT_EQ(window->statusPanel(2)->text(), QStringLiteral("Chart in use = Test Ten"));
}

INSTANTIATE_TEST_SUITE_P(Entries, PaddedNameTest, ::testing::ValuesIn(kPadded),
                         rowName<PaddedEntry>);

namespace {

// A scale typed into Load Chart's filter box before OK.
struct TypedFilter {
    const char* name;
    const char* typed;
    bool taken;
};

const TypedFilter kFilters[] = {
    {"letters", "abc", false},
    {"negative", "-5", false},
    {"number and letters", "20000x", false},
    {"a scale", "20000", true},
};

class ScaleFilterTest : public ChartChoiceFixture, public ::testing::WithParamInterface<TypedFilter> {};

} // namespace

// Each row from a freshly started program: Load Chart, a filter typed, the first chart, OK. A
// filter that is no scale is refused with a message naming the box, and nothing is stored; a
// scale is stored as typed.
TEST_P(ScaleFilterTest, ATypedScaleFilterIsCheckedBeforeItIsStored)
{
    const TypedFilter& row = GetParam();
    const QByteArray settingsBefore = test::readFile(ConfigFilePath());
    const float filterBefore = Config.ChartScaleFilter;
    ASSERT_NE(filterBefore, 20000.0f);
    bool openAfterOk = false;
    withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectChartVisually")); }, [&](QWidget* w) {
        auto* choice = qobject_cast<FrmLoadChart*>(w);
        if (!choice)
            return;
        ASSERT_GT(choice->List1->count(), 0);
        test::retype(choice->cmbScale->lineEdit(), QString::fromLatin1(row.typed));
        QTest::mouseClick(choice->List1->viewport(), Qt::LeftButton, {},
                          choice->List1->visualItemRect(choice->List1->item(0)).center());
        ASSERT_TRUE(choice->cmdOK->isEnabled());
        QTest::mouseClick(choice->cmdOK, Qt::LeftButton);
        openAfterOk = choice->isVisible();
        if (openAfterOk)
            QTest::mouseClick(choice->cmdCancel, Qt::LeftButton);
    });
    const QStringList refusals = messages.filter(QStringLiteral("Scale filter"));
    if (row.taken) {
        EXPECT_FALSE(openAfterOk);
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join(" | ").toStdString();
        EXPECT_EQ(Config.ChartScaleFilter, 20000.0f);
        ASSERT_TRUE(ReadConfig());   // what the settings file holds now
        EXPECT_EQ(Config.ChartScaleFilter, 20000.0f);
        return;
    }
    EXPECT_TRUE(openAfterOk) << "the window closed on a filter it refused";
    ASSERT_EQ(refusals.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(refusals.first().contains(QString::fromLatin1(row.typed))) << refusals.first().toStdString();
    EXPECT_TRUE(refusals.first().contains(QStringLiteral("scale filter must be a number from 0 to 100000000")))
        << refusals.first().toStdString();
    EXPECT_EQ(Config.ChartScaleFilter, filterBefore);
    EXPECT_EQ(test::readFile(ConfigFilePath()), settingsBefore);
}

INSTANTIATE_TEST_SUITE_P(Typed, ScaleFilterTest, ::testing::ValuesIn(kFilters), rowName<TypedFilter>);

namespace {

// What a person does in Load Chart's scale filter box (or its sea area list) after choosing a
// chart, whether it is a filter entry chosen (the list filtered again), and whether the chart is
// still chosen after it.
// A chart of the sample portfolio as its line and boxes show it.
struct ListedChart {
    const char* line;
    const char* number;
    const char* scale;
};
const ListedChart kFolkestone{"Dover and Folkestone", "9999-2", "50000"};
const ListedChart kDoverStrait{"Dover Strait", "9999-1", "250000"}; // the first line listed

struct FilterHandling {
    const char* name;
    std::function<void(FrmLoadChart*)> handle;
    const char* filter; // the entry chosen; null: nothing chosen, the charts listed as before
    bool kept = true;   // the chart stays chosen (it is still listed)
    ListedChart chart = kFolkestone; // the chart clicked before the handling
};

// The filter box's list opened with Alt+Down from the box holding the focus.
void openList(FrmLoadChart* w)
{
    w->cmbScale->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->cmbScale, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(w->cmbScale->view()->isVisible());
}

void closeListWithEsc(FrmLoadChart* w)
{
    QTest::keyClick(w->cmbScale->view(), Qt::Key_Escape);
    EXPECT_FALSE(w->cmbScale->view()->isVisible());
}

// A key pressed on the filter box holding the focus, its list closed.
void keyOnClosedBox(FrmLoadChart* w, Qt::Key key)
{
    w->cmbScale->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->cmbScale, key);
    EXPECT_FALSE(w->cmbScale->view()->isVisible());
}

// The mouse wheel turned one notch over the filter box, its list closed: down (towards the
// person) steps to the next entry, up to the one before.
void wheelOnClosedBox(FrmLoadChart* w, int notches)
{
    const QPoint at = w->cmbScale->rect().center();
    QWheelEvent wheel(QPointF(at), QPointF(w->cmbScale->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->cmbScale, &wheel);
    EXPECT_FALSE(w->cmbScale->view()->isVisible());
}

void tabFromFilter(FrmLoadChart* w, int tabs)
{
    w->cmbScale->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

const FilterHandling kFilterHandlings[] = {
    {"drop-down opened and closed with Esc",
     [](FrmLoadChart* w) {
         openList(w);
         closeListWithEsc(w);
     },
     nullptr},
    {"drop-down opened and closed with Esc, then Tab",
     [](FrmLoadChart* w) {
         openList(w);
         closeListWithEsc(w);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
     },
     nullptr},
    {"drop-down opened by a click on its arrow and closed with Esc",
     [](FrmLoadChart* w) {
         w->cmbScale->setFocus(Qt::TabFocusReason);
         QTest::mouseClick(w->cmbScale, Qt::LeftButton, {}, QPoint(w->cmbScale->width() - 6, w->cmbScale->height() / 2));
         EXPECT_TRUE(w->cmbScale->view()->isVisible());
         closeListWithEsc(w);
     },
     nullptr},
    {"Tab from the filter box to the search box",
     [](FrmLoadChart* w) {
         tabFromFilter(w, 1);
         EXPECT_EQ(QApplication::focusWidget(), w->txtSearch);
     },
     nullptr},
    {"Tab round the whole window", [](FrmLoadChart* w) { tabFromFilter(w, 20); }, nullptr},
    {"a filter typed and the box left with Tab",
     [](FrmLoadChart* w) {
         w->cmbScale->setFocus(Qt::TabFocusReason);
         test::retype(w->cmbScale->lineEdit(), QStringLiteral("20000"));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         EXPECT_EQ(w->cmbScale->currentText(), QStringLiteral("20000"));
     },
     nullptr},
    {"a filter typed and the drop-down opened and closed",
     [](FrmLoadChart* w) {
         w->cmbScale->setFocus(Qt::TabFocusReason);
         test::retype(w->cmbScale->lineEdit(), QStringLiteral("20000"));
         openList(w);
         closeListWithEsc(w);
     },
     nullptr},
    {"a filter typed and Return: OK with the chart and the filter typed",
     [](FrmLoadChart* w) {
         w->cmbScale->setFocus(Qt::TabFocusReason);
         test::retype(w->cmbScale->lineEdit(), QStringLiteral("20000"));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         EXPECT_FALSE(w->isVisible());
         EXPECT_EQ(Config.ChartScaleFilter, 20000.0f);
     },
     nullptr},
    {"an entry clicked in the drop-down",
     [](FrmLoadChart* w) { EXPECT_TRUE(test::chooseEntry(w->cmbScale, w->cmbScale->findText("20000"))); },
     "20000"},
    {"the first chart listed kept through an entry clicked in the drop-down",
     [](FrmLoadChart* w) { EXPECT_TRUE(test::chooseEntry(w->cmbScale, w->cmbScale->findText("50000"))); }, "50000",
     true, kDoverStrait},
    {"the first chart listed kept through the area clicked again",
     [](FrmLoadChart* w) {
         const QList<QListWidgetItem*> area = w->lstAreas->findItems(QStringLiteral("Sample Chart"), Qt::MatchExactly);
         ASSERT_EQ(area.size(), 1);
         QTest::mouseClick(w->lstAreas->viewport(), Qt::LeftButton, {}, w->lstAreas->visualItemRect(area.first()).center());
     },
     nullptr, true, kDoverStrait},
    {"an entry chosen in the drop-down with Down and Return",
     [](FrmLoadChart* w) {
         openList(w);
         QTest::keyClick(w->cmbScale->view(), Qt::Key_Down);
         QTest::keyClick(w->cmbScale->view(), Qt::Key_Return);
         EXPECT_FALSE(w->cmbScale->view()->isVisible());
     },
     "10000"},
    {"Down on the closed box",
     [](FrmLoadChart* w) {
         w->cmbScale->setFocus(Qt::TabFocusReason);
         QTest::keyClick(w->cmbScale, Qt::Key_Down);
     },
     "10000"},
    {"Up on the closed box", [](FrmLoadChart* w) { keyOnClosedBox(w, Qt::Key_Up); }, "1000"},
    {"Page Down on the closed box", [](FrmLoadChart* w) { keyOnClosedBox(w, Qt::Key_PageDown); }, "10000"},
    {"Page Up on the closed box", [](FrmLoadChart* w) { keyOnClosedBox(w, Qt::Key_PageUp); }, "1000"},
    {"the wheel turned down on the closed box", [](FrmLoadChart* w) { wheelOnClosedBox(w, -1); }, "10000"},
    {"the wheel turned up on the closed box", [](FrmLoadChart* w) { wheelOnClosedBox(w, 1); }, "1000"},
    {"the entry shown chosen again in the drop-down",
     [](FrmLoadChart* w) { EXPECT_TRUE(test::chooseEntry(w->cmbScale, w->cmbScale->findText("5000"))); }, "5000"},
    // 9999-2 is of 1:50000: a filter of 50000 lists only the charts above it.
    {"an entry chosen that lists the chart no more",
     [](FrmLoadChart* w) { EXPECT_TRUE(test::chooseEntry(w->cmbScale, w->cmbScale->findText("50000"))); }, "50000",
     false},
    {"the area already selected clicked",
     [](FrmLoadChart* w) {
         const QList<QListWidgetItem*> area = w->lstAreas->findItems(QStringLiteral("Sample Chart"), Qt::MatchExactly);
         ASSERT_EQ(area.size(), 1);
         ASSERT_TRUE(area.first()->isSelected());
         QTest::mouseClick(w->lstAreas->viewport(), Qt::LeftButton, {}, w->lstAreas->visualItemRect(area.first()).center());
     },
     nullptr},
};

class FilterHandlingTest : public ChartChoiceFixture, public ::testing::WithParamInterface<FilterHandling> {};

} // namespace

// Each row from a freshly started program (the filter 5000): Load Chart, "Dover and Folkestone"
// (or the row's chart) clicked (its picture, number and scale shown, OK enabled), then the row's handling of the
// filter box. Only an entry chosen from the filter's list filters the charts again; passing
// through the box, opening and closing its list and typing in it change nothing. The chart
// stays chosen, line, number, scale, picture and OK, while it is listed, and OK takes it; a
// filter that lists it no more leaves nothing chosen and OK disabled.
TEST_P(FilterHandlingTest, AChosenChartStaysChosenWhileItIsListed)
{
    const FilterHandling& row = GetParam();
    ASSERT_EQ(Config.ChartScaleFilter, 5000.0f);
    withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectChartVisually")); }, [&](QWidget* w) {
        auto* choice = qobject_cast<FrmLoadChart*>(w);
        if (!choice) {
            shut(w);
            return;
        }
        choice->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(choice));
        const QString line = QString::fromLatin1(row.chart.line), number = QString::fromLatin1(row.chart.number);
        clickItem(choice->List1, line);
        ASSERT_EQ(choice->lblChartNumber->text(), number);
        ASSERT_TRUE(choice->cmdOK->isEnabled());
        const QStringList chartsShown = [&] {
            QStringList l;
            for (int i = 0; i < choice->List1->count(); ++i)
                l << choice->List1->item(i)->text();
            return l;
        }();

        row.handle(choice);
        if (choice->isVisible() == false)
            return;
        QStringList listed;
        for (int i = 0; i < choice->List1->count(); ++i)
            listed << choice->List1->item(i)->text();
        if (row.filter) {
            EXPECT_EQ(Config.ChartScaleFilter, QString::fromLatin1(row.filter).toFloat());
            EXPECT_EQ(choice->cmbScale->currentText(), QString::fromLatin1(row.filter));
            // The charts listed are those of the area above the entry chosen.
            QStringList filtered;
            for (const PortfolioChart& c : ChartPortfolio)
                if (c.chartScale > QString::fromLatin1(row.filter).toFloat())
                    filtered << c.displayedName();
            EXPECT_EQ(listed, filtered);
        } else {
            EXPECT_EQ(Config.ChartScaleFilter, 5000.0f);
            EXPECT_EQ(listed, chartsShown);
        }
        if (!row.kept) {
            EXPECT_TRUE(choice->lblChartNumber->text().isEmpty()) << choice->lblChartNumber->text().toStdString();
            EXPECT_TRUE(choice->txtScale->text().isEmpty());
            EXPECT_TRUE(choice->GdViewer1->pixmap().isNull()) << "the preview";
            EXPECT_FALSE(choice->cmdOK->isEnabled());
            QTest::mouseClick(choice->cmdCancel, Qt::LeftButton);
            return;
        }
        EXPECT_EQ(choice->lblChartNumber->text(), number);
        EXPECT_EQ(choice->txtScale->text(), QString::fromLatin1(row.chart.scale));
        EXPECT_FALSE(choice->GdViewer1->pixmap().isNull()) << "the preview";
        EXPECT_EQ(choice->List1->currentItem() ? choice->List1->currentItem()->text() : QString(), line);
        ASSERT_TRUE(choice->cmdOK->isEnabled());
        QTest::mouseClick(choice->cmdOK, Qt::LeftButton);
        EXPECT_FALSE(choice->isVisible()) << messages.join(" | ").toStdString();
        if (choice->isVisible())
            QTest::mouseClick(choice->cmdCancel, Qt::LeftButton);
    });
    if (!row.kept)
        return;
    EXPECT_TRUE(Config.ChartPath.trimmed().endsWith(QLatin1Char('/') + QLatin1String(row.chart.number)))
        << Config.ChartPath.toStdString();
    if (row.filter) { // OK takes the entry chosen with the chart
        EXPECT_EQ(Config.ChartScaleFilter, QString::fromLatin1(row.filter).toFloat());
    }
}

INSTANTIATE_TEST_SUITE_P(Handlings, FilterHandlingTest, ::testing::ValuesIn(kFilterHandlings),
                         rowName<FilterHandling>);
