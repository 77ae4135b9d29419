// The chart windows driven as a person would: clicks, typing, buttons, read back what is shown.
#include "chart/chart_state.h"
#include "chart/dialogs/chart_preview.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "chart/dialogs/frm_load_chart.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "platform/folders.h"
#include "support/chart_loads.h"
#include "support/message_catcher.h"
#include "support/modal_windows.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace corvane;

namespace {

PortfolioChart entry(const char* no, const char* name, float scale, float s = 50, float w = 0, float n = 52, float e = 2)
{
    PortfolioChart c;
    c.chartNo = QString::fromLatin1(no).leftJustified(16, QLatin1Char(' '));
    c.chartName = QString::fromLatin1(name).leftJustified(64, QLatin1Char(' '));
    c.chartScale = scale;
    c.lowerLat = s;
    c.lowerLon = w;
    c.upperLat = n;
    c.upperLon = e;
    return c;
}

// A program folder with the sample charts, a second area and the settings at their defaults.
class ChartWindows : public ::testing::Test {
protected:
    test::TempFolders folders{true};
    QStringList messages;
    MessageHandler oldHandler;

    void SetUp() override
    {
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        Config = defaultConfig(appFolder(), documentsFolder());
        ResetChartHistory();
        // "Western Waters": names for searching, a duplicate name, a comma, a chart at the filter value.
        const std::vector<PortfolioChart> western = {
            entry("W-1", "Approaches, Western Part", 100000), entry("W-2", "Harbour", 20000),
            entry("W-3", "Outer Western Banks", 75000),       entry("W-4", "Harbour", 30000),
            entry("W-5", "Fifty Thousand", 50000),            entry("W-6", "Small Harbour Plan", 4000)};
        ASSERT_TRUE(writePortfolioFile(chartsDir() + QStringLiteral("/Western Waters.xrf"), western));
        // A portfolio with nothing in it.
        ASSERT_TRUE(test::writeFile(chartsDir() + QStringLiteral("/Broken.xrf"), QByteArray()));
        ASSERT_TRUE(test::portfolioLoads());
        messages.clear();
    }
    void TearDown() override
    {
        setMessageHandler(oldHandler);
    }
    static QString chartsDir() { return appFolder() + QStringLiteral("/Charts"); }
    static QStringList lines(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static void clickRow(QListWidget* list, int row)
    {
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void chooseArea(QListWidget* areas, const QString& name)
    {
        const auto found = areas->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        clickRow(areas, areas->row(found[0]));
    }
};

} // namespace

TEST_F(ChartWindows, ChoiceWindowOpensOnTheCurrentArea)
{
    test::writeFile(chartsDir() + QStringLiteral("/Two.Points.xrf"), entry("T", "T", 9000).pack());
    FrmLoadChart w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Chart"));
    EXPECT_EQ(lines(w.lstAreas), (QStringList{QStringLiteral("Broken"), QStringLiteral("Sample Chart"),
                                             QStringLiteral("Two.Points"), QStringLiteral("Western Waters")}));
    EXPECT_EQ(w.lstAreas->currentItem()->text(), QStringLiteral("Sample Chart"));
    EXPECT_EQ(lines(w.List1), (QStringList{QStringLiteral("Dover Strait"), QStringLiteral("Dover and Folkestone"),
                                          QStringLiteral("Calais to Boulogne")}));
    EXPECT_EQ(w.cmbScale->count(), 11);
    EXPECT_EQ(w.cmbScale->itemText(10), QStringLiteral("200000"));
    EXPECT_EQ(w.cmbScale->currentText(), QStringLiteral("5000"));
    EXPECT_TRUE(w.lblInstructions->text().startsWith(QStringLiteral("The sea areas installed on your PC")));
    EXPECT_FALSE(w.cmdOK->isEnabled());
    EXPECT_EQ(w.shownCharts().size(), 4u); // three lines and the spare
    // Typed letters do not move the area list; the arrow keys do, and read the area.
    QTest::keyClicks(w.lstAreas, QStringLiteral("Wes"));
    EXPECT_EQ(w.lstAreas->currentItem()->text(), QStringLiteral("Sample Chart"));
    QTest::keyClick(w.lstAreas, Qt::Key_Down);
    EXPECT_EQ(w.lstAreas->currentItem()->text(), QStringLiteral("Two.Points"));
    EXPECT_EQ(Config.PortfolioName, QStringLiteral("Two.Points"));
    // A dotted area name opens its own portfolio, "Two.Points.xrf", with its one chart.
    EXPECT_EQ(lines(w.List1), QStringList{QStringLiteral("T")});
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ChartWindows, ChoosingAChartShowsItAndOkMakesItCurrent)
{
    FrmLoadChart w;
    w.show();
    clickRow(w.List1, 1);
    EXPECT_TRUE(w.cmdOK->isEnabled());
    EXPECT_EQ(w.lblChartNumber->text(), QStringLiteral("9999-2"));
    EXPECT_EQ(w.txtScale->text(), QStringLiteral("50000"));
    EXPECT_EQ(w.chosenChartPath(), appFolder() + QStringLiteral("/Charts/9999-2"));
    EXPECT_EQ(w.chartLine(), QStringLiteral("2,Dover and Folkestone,9999-2"));
    EXPECT_FALSE(w.GdViewer1->pixmap().isNull()); // the preview
    w.cmbScale->setEditText(QStringLiteral("10000"));
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(w.accepted());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Config.ChartPath, appFolder() + QStringLiteral("/Charts/9999-2"));
    EXPECT_EQ(Config.TidalAreaName, QStringLiteral("Sample Chart"));
    EXPECT_EQ(Config.ChartScaleFilter, 10000.0f);
    EXPECT_EQ(ChartHistory.back(), Config.ChartPath);
    EXPECT_EQ(ChartScale, 50000.0f);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// A chart whose calibration cannot be read is not taken: its message, and the window stays
// open with the settings as they were, for another choice.
TEST_F(ChartWindows, OkRefusesAChartWithoutACalibration)
{
    ASSERT_TRUE(QFile::remove(chartsDir() + QStringLiteral("/9999-3.cht")));
    const ConfigRecord before = Config;
    FrmLoadChart w;
    w.show();
    clickRow(w.List1, 2);
    ASSERT_EQ(w.lblChartNumber->text(), QStringLiteral("9999-3"));
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.accepted());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(messages.size(), 1);
    // The refusal names the calibration file and what is wrong with it.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("9999-3.cht"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("the file is missing"))) << messages[0].toStdString();
    EXPECT_EQ(Config.ChartPath, before.ChartPath);
    EXPECT_EQ(Config.TidalAreaName, before.TidalAreaName);
    // Another chart is taken as usual.
    clickRow(w.List1, 1);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(w.accepted());
    EXPECT_EQ(Config.ChartPath, appFolder() + QStringLiteral("/Charts/9999-2"));

    // The parameters editor likewise, and its chart history stays as it was.
    const ConfigRecord chosen = Config;
    const std::vector<QString> history = ChartHistory;
    FrmEditChart e;
    e.show();
    clickRow(e.List1, 0);
    ASSERT_TRUE(e.cmdOK->isEnabled());
    clickRow(e.List1, 2); // 9999-3: its calibration is gone, so OK waits for one
    EXPECT_FALSE(e.cmdOK->isEnabled());
    messages.clear();
    QTest::mouseClick(e.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(e.accepted());
    EXPECT_TRUE(e.isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(Config.ChartPath, chosen.ChartPath);
    EXPECT_EQ(ChartHistory, history);
}

TEST_F(ChartWindows, FilterIsInclusiveOnOpeningAndStrictAfterAnAreaClick)
{
    Config.PortfolioName = QStringLiteral("Western Waters");
    Config.ChartScaleFilter = 50000;
    ASSERT_TRUE(test::portfolioLoads());
    FrmLoadChart w;
    w.show();
    EXPECT_TRUE(lines(w.List1).contains(QStringLiteral("Fifty Thousand")));
    chooseArea(w.lstAreas, QStringLiteral("Western Waters")); // the area already selected
    EXPECT_EQ(lines(w.List1), (QStringList{QStringLiteral("Approaches, Western Part"),
                                          QStringLiteral("Outer Western Banks")}));
    chooseArea(w.lstAreas, QStringLiteral("Sample Chart"));
    EXPECT_EQ(Config.PortfolioName, QStringLiteral("Sample Chart"));
    EXPECT_EQ(lines(w.List1), (QStringList{QStringLiteral("Dover Strait"), QStringLiteral("Calais to Boulogne")}));
    chooseArea(w.lstAreas, QStringLiteral("Western Waters"));
    EXPECT_FALSE(lines(w.List1).contains(QStringLiteral("Fifty Thousand")));
    // Choosing 5000 from the filter list shows every chart above it.
    ASSERT_TRUE(test::chooseEntry(w.cmbScale, 1));
    EXPECT_EQ(Config.ChartScaleFilter, 5000.0f);
    EXPECT_EQ(w.List1->count(), 5);
}

TEST_F(ChartWindows, SearchAsYouTypeAndSearchAgain)
{
    Config.PortfolioName = QStringLiteral("Western Waters");
    ASSERT_TRUE(test::portfolioLoads());
    FrmLoadChart w;
    w.show();
    QTest::keyClicks(w.txtSearch, QStringLiteral("wes"));
    EXPECT_EQ(w.List1->currentRow(), 0); // "Approaches, Western Part"
    EXPECT_EQ(w.lblChartNumber->text(), QStringLiteral("W-1"));
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(w.List1->currentRow(), 2); // "Outer Western Banks"
    EXPECT_EQ(w.searchPosition(), 2);
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton); // no further hit: selection stays
    EXPECT_EQ(w.searchPosition(), -1);
    EXPECT_EQ(w.List1->currentRow(), 2);
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton); // from the top again
    EXPECT_EQ(w.List1->currentRow(), 0);
    // Two charts of the same name: either line gives the later chart.
    clickRow(w.List1, 1);
    EXPECT_EQ(w.lblChartNumber->text(), QStringLiteral("W-4"));
    EXPECT_EQ(w.chartLine(), QStringLiteral("2,Harbour,W-4"));
    clickRow(w.List1, 0);
    EXPECT_EQ(w.chartLine(), QStringLiteral("1,Approaches Western Part,W-1"));
    // Emptying the box selects the first chart.
    w.txtSearch->clear();
    clickRow(w.List1, 3);
    QTest::keyClicks(w.txtSearch, QStringLiteral("zzz"));
    EXPECT_EQ(w.List1->currentRow(), 3);
}

TEST_F(ChartWindows, AnotherAreaNeedsItsOwnChartAndCancelPutsEverythingBack)
{
    const ConfigRecord before = Config;
    FrmLoadChart w;
    w.show();
    clickRow(w.List1, 0);
    EXPECT_TRUE(w.cmdOK->isEnabled());
    chooseArea(w.lstAreas, QStringLiteral("Western Waters"));
    EXPECT_FALSE(w.cmdOK->isEnabled()); // the chart chosen belongs to the other area
    EXPECT_EQ(ChartPortfolio.size(), 6u);
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w.accepted());
    EXPECT_TRUE(Config == before);
    ASSERT_EQ(ChartPortfolio.size(), 3u);
    EXPECT_EQ(ChartPortfolio[0].number(), QStringLiteral("9999-1"));
}

TEST_F(ChartWindows, AnEmptyPortfolioIsReportedAndTheUserChoosesAgain)
{
    const QString settings = Config.ChartPath;
    FrmLoadChart w;
    w.show();
    chooseArea(w.lstAreas, QStringLiteral("Broken"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Number of charts read : 0")));
    EXPECT_EQ(w.List1->count(), 3); // the charts of the area shown before
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Config.ChartPath, settings);
    chooseArea(w.lstAreas, QStringLiteral("Sample Chart"));
    clickRow(w.List1, 2);
    QTest::mouseDClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(w.List1->item(2)).center());
    EXPECT_TRUE(w.accepted());
    EXPECT_EQ(Config.ChartPath, appFolder() + QStringLiteral("/Charts/9999-3"));
}

TEST_F(ChartWindows, ChartListFileQuotesAndUsesPointDecimals)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FrmLoadChart w;
    w.show();
    const QString csv = appFolder() + QStringLiteral("/CSV Output/Sample Chart.csv");
    // Without the folder: a message, no file.
    EXPECT_FALSE(w.generateChartList());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(QFile::exists(csv));
    ASSERT_TRUE(QDir().mkpath(appFolder() + QStringLiteral("/CSV Output")));
    QTest::mouseClick(w.cmdGenerateCSV, Qt::LeftButton);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QList<QByteArray> rows = test::readFile(csv).split('\n');
    ASSERT_EQ(rows.size(), 5); // header, three charts, nothing after the last CR LF
    EXPECT_TRUE(rows[0].startsWith("iD,chartName,chartNumber,chartScale,Rank,tSArea,issueDate,upperLat,"));
    EXPECT_EQ(rows[1], QByteArray("1,Dover Strait,9999-1,250000,,Sample Chart,12.2026,51.45,0,50.55011,1430,0.6,0,2.4,1800,No,No\r"));
    EXPECT_TRUE(rows[2].startsWith("2,Dover and Folkestone,9999-2,50000,,Sample Chart,12.2026,51.17,0,"));
    EXPECT_TRUE(rows[3].startsWith("3,Calais to Boulogne,9999-3,75000,"));
    EXPECT_EQ(w.List1->currentRow(), 2); // the last chart stays selected
    EXPECT_EQ(Config.ChartPath, appFolder() + QStringLiteral("/Charts/9999-3"));
}

TEST_F(ChartWindows, CalibrationWindowChecksEntriesAndAppliesThem)
{
    const QString chart = appFolder() + QStringLiteral("/Charts/9999-1");
    ASSERT_TRUE(test::chartSettingsLoad(chart));
    FrmChartInfo w(chart, 123, 456);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Calibrate Chart"));
    EXPECT_EQ(w.txtULat->text(), FormatLatitude(51.45f));
    EXPECT_EQ(w.txtBotPix->text(), QStringLiteral("1430"));
    EXPECT_EQ(w.txtWidth->text(), QStringLiteral("1801"));
    EXPECT_EQ(w.lblLastX->text(), QStringLiteral("123"));
    EXPECT_EQ(w.lblLastY->text(), QStringLiteral("456"));

    struct Case {
        QLineEdit* box;
        const char* text;
        const char* message;
    };
    // "0" has no hemisphere letter: refused by the one position check, naming the box.
    const Case refused[] = {{w.txtULat, "0", "Error - Upper Latitude entry\nUpper Latitude \"0\": it must end in N or S"},
                            {w.txtLLat, "00.00.00N", "Error - Lower Latitude entry"},
                            {w.txtLLon, "001.00.00w", "Error - Longitudes entry"},
                            {w.txtULon, "2.4", "Error - Longitudes entry"}};
    for (const Case& k : refused) {
        const QString old = k.box->text();
        k.box->setText(QString::fromLatin1(k.text));
        messages.clear();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(k.message)}) << k.text;
        EXPECT_TRUE(w.isVisible());
        k.box->setText(old);
    }
    // Two columns the same: refused before anything changes.
    w.txtRightPix->setText(w.txtLeftPix->text());
    messages.clear();
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("An error occurred : ")));
    EXPECT_TRUE(w.isVisible());

    w.txtULat->setText(QStringLiteral("51.00.00N"));
    w.txtTopPix->setText(QStringLiteral("0"));
    w.txtLLat->setText(QStringLiteral("50.00.00N"));
    w.txtBotPix->setText(QStringLiteral("1000"));
    w.txtLLon->setText(QStringLiteral("001.00.00W"));
    w.txtLeftPix->setText(QStringLiteral("100"));
    w.txtULon->setText(QStringLiteral("000.00.00E"));
    w.txtRightPix->setText(QStringLiteral("1100"));
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(CurrentCalibration.leftLon, -1.0f);
    EXPECT_EQ(CurrentCalibration.width, 1801.0f); // untouched
    EXPECT_FLOAT_EQ(ChartLeftLon, -1.1f);
    CurrentChartTransform.completeForPicture(); // what DrawChart does after the window closes
    EXPECT_EQ(LonToPixelX(-1.0f), 100);
}

TEST_F(ChartWindows, CalibrationWindowSavesAndRestores)
{
    const QString chart = appFolder() + QStringLiteral("/Charts/9999-2");
    const QString cht = chart + QStringLiteral(".cht");
    // A calibration file of one record.
    auto original = readCalibration(cht, 1);
    ASSERT_TRUE(original);
    ASSERT_TRUE(writeCalibrationFile(cht, {*original}));
    ASSERT_TRUE(test::chartSettingsLoad(chart));
    FrmChartInfo w(chart, 0, 0);
    w.show();
    // Restore on a file of one record reads record 1.
    CurrentCalibration.upperPixels = 5;
    ASSERT_TRUE(w.restoreOriginalSetting());
    EXPECT_EQ(CurrentCalibration, *original);

    CurrentCalibration.upperPixels = 7;
    ASSERT_TRUE(w.saveCurrentSettings());
    EXPECT_EQ(calibrationRecordCount(cht), 2);
    EXPECT_EQ(readCalibration(cht, 1)->upperPixels, 7.0f);
    EXPECT_EQ(*readCalibration(cht, 2), *original);
    CurrentCalibration.upperPixels = 9;
    ASSERT_TRUE(w.saveCurrentSettings()); // record 2 stays
    EXPECT_EQ(readCalibration(cht, 1)->upperPixels, 9.0f);
    EXPECT_EQ(*readCalibration(cht, 2), *original);
    ASSERT_TRUE(w.restoreOriginalSetting());
    EXPECT_EQ(CurrentCalibration, *original);
    EXPECT_EQ(w.txtTopPix->text(), QStringLiteral("0"));
    EXPECT_EQ(calibrationRecordCount(cht), 2); // restoring writes nothing
    EXPECT_EQ(readCalibration(cht, 1)->upperPixels, 9.0f);

    // Without the file: a message each, nothing created, the calibration in memory kept.
    QFile::remove(cht);
    messages.clear();
    EXPECT_FALSE(w.restoreOriginalSetting());
    EXPECT_FALSE(w.saveCurrentSettings());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Restore Original Setting : ")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Save Chart Settings : ")));
    EXPECT_FALSE(QFile::exists(cht));
    EXPECT_EQ(CurrentCalibration, *original);
}

TEST_F(ChartWindows, ParametersEditorChangesCalibrationAndTheRightPortfolioRecord)
{
    // Chart numbers that hold one another: only the exact one is changed.
    const QString xrf = chartsDir() + QStringLiteral("/Sample Chart.xrf");
    auto records = readPortfolioRecords(xrf);
    ASSERT_TRUE(records);
    records->push_back(entry("9999-10", "Ten", 12345));
    records->insert(records->begin(), entry("19999-1", "Other", 999));
    ASSERT_TRUE(writePortfolioFile(xrf, *records));
    ASSERT_TRUE(test::portfolioLoads());
    const QByteArray before = test::readFile(xrf);
    FrmEditChart w;
    w.show();
    EXPECT_FALSE(w.cmdOK->isEnabled());
    // "Change" before a chart is chosen writes nothing.
    QTest::mouseClick(w.cmdAcceptChanges, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("\nDoes not exist in List Click Settings")});
    EXPECT_EQ(test::readFile(xrf), before);

    clickRow(w.List1, 1); // Dover Strait, 9999-1
    EXPECT_EQ(w.Preview->text(), QStringLiteral("9999-1"));
    EXPECT_EQ(w.txtScale->text(), QStringLiteral("250000"));
    EXPECT_EQ(w.txtUpperLon->text(), FormatLongitude(2.4f));
    EXPECT_EQ(w.txtBottomPix->text(), QStringLiteral("1430"));
    w.txtScale->setText(QStringLiteral("200000"));
    w.txtTopPix->setText(QStringLiteral("2"));
    messages.clear();
    QTest::mouseClick(w.cmdAcceptChanges, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    const QString cht = chartsDir() + QStringLiteral("/9999-1.cht");
    EXPECT_EQ(calibrationRecordCount(cht), 2);
    EXPECT_EQ(*readCalibration(cht, 1), *readCalibration(cht, 2));
    EXPECT_EQ(readCalibration(cht, 1)->upperPixels, 2.0f);
    EXPECT_EQ(readCalibration(cht, 1)->chartScale, 200000.0f);
    const QByteArray after = test::readFile(xrf);
    ASSERT_EQ(after.size(), before.size());
    for (int r = 0; r < before.size() / 102; ++r) {
        if (r == 1) {
            EXPECT_EQ(PortfolioChart::unpack(after.mid(102, 102)).chartScale, 200000.0f);
        } else {
            EXPECT_EQ(after.mid(r * 102, 102), before.mid(r * 102, 102)) << "record " << r + 1;
        }
    }
    // Cancel keeps what was written and restores the settings.
    const ConfigRecord settings = Config;
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(Config == settings);
    EXPECT_EQ(test::readFile(xrf), after);
}

TEST_F(ChartWindows, ParametersEditorSearchAgainAndOk)
{
    Config.PortfolioName = QStringLiteral("Western Waters");
    ASSERT_TRUE(test::portfolioLoads());
    FrmEditChart w;
    w.show();
    QTest::keyClicks(w.txtSearch, QStringLiteral("harb"));
    EXPECT_EQ(w.List1->currentRow(), 1);
    // No calibration file for these charts: the line's name and the message.
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.back().startsWith(QStringLiteral("Harbour\nDoes not exist in List Click Settings\n")))
        << messages.back().toStdString();
    w.txtSearch->setText(QStringLiteral("xyz"));
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(w.windowTitle(), QString());
    EXPECT_EQ(w.List1->currentRow(), -1);
    EXPECT_EQ(w.searchPosition(), 0);
    // After a search that found nothing, the next one starts at the second chart.
    w.txtSearch->blockSignals(true);
    w.txtSearch->setText(QStringLiteral("a"));
    w.txtSearch->blockSignals(false);
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(w.List1->currentRow(), 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Harbour"));

    // Typing in the area box changes nothing.
    QTest::keyClicks(w.cmbAreas, QStringLiteral("Sa"));
    EXPECT_EQ(w.cmbAreas->currentText(), QStringLiteral("Western Waters"));
    // Back to the sample area through the area box, a chart with a calibration, OK.
    const int sample = w.cmbAreas->findText(QStringLiteral("Sample Chart"));
    w.cmbAreas->setCurrentIndex(sample);
    emit w.cmbAreas->activated(sample);
    EXPECT_EQ(w.List1->count(), 3);
    clickRow(w.List1, 2);
    ASSERT_TRUE(w.cmdOK->isEnabled());
    ChartHistory.push_back(QStringLiteral("older"));
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(w.accepted());
    EXPECT_EQ(Config.PortfolioName, QStringLiteral("Sample Chart"));
    EXPECT_EQ(Config.TidalAreaName, QStringLiteral("Sample Chart"));
    EXPECT_EQ(Config.ChartPath, chartsDir() + QStringLiteral("/9999-3"));
    EXPECT_EQ(ChartHistory, (std::vector<QString>{QString(), Config.ChartPath}));
}

// Return in an entry's box writes it over the chosen entry, as Modify Entry does.
TEST_F(ChartWindows, ReturnInThePortfolioEditorsBoxModifiesTheEntry)
{
    const QString xrf = chartsDir() + QStringLiteral("/Western Waters.xrf");
    Config.PortfolioName = QStringLiteral("Western Waters");
    const QByteArray original = test::readFile(xrf);
    FrmEditXrf w;
    w.show();
    ASSERT_EQ(w.List1->count(), 6);
    clickRow(w.List1, 2);
    w.txtChartName->setText(QStringLiteral("Outer Banks"));
    w.txtChartName->setFocus();
    QTest::keyClick(w.txtChartName, Qt::Key_Return);
    const QByteArray now = test::readFile(xrf);
    ASSERT_EQ(now.size(), original.size());
    EXPECT_EQ(PortfolioChart::unpack(now.mid(204, 102)).displayedName(), QStringLiteral("Outer Banks"));
}

TEST_F(ChartWindows, PortfolioEditorInsertsModifiesAndDeletes)
{
    const QString xrf = chartsDir() + QStringLiteral("/Western Waters.xrf");
    Config.PortfolioName = QStringLiteral("Western Waters");
    const QByteArray original = test::readFile(xrf);
    FrmEditXrf w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(w.areaName(), QStringLiteral("Western Waters"));
    ASSERT_EQ(w.List1->count(), 6);

    // Inserting after the last entry with an empty chart number changes nothing.
    clickRow(w.List1, 5);
    EXPECT_EQ(w.txtChartNo->text(), QStringLiteral("W-6"));
    w.txtChartNo->clear();
    QTest::mouseClick(w.cmdInsert, Qt::LeftButton);
    EXPECT_EQ(test::readFile(xrf), original);
    // The number typed back, so that no typed change is left for the next click to ask about.
    w.txtChartNo->setText(QStringLiteral("W-6"));

    // Modifying keeps the number of records and touches no other record.
    clickRow(w.List1, 2);
    w.txtChartName->setText(QStringLiteral("Outer Banks"));
    w.txtUpperLat->setText(QStringLiteral("51.30.00N"));
    QTest::mouseClick(w.cmdModify, Qt::LeftButton);
    QByteArray now = test::readFile(xrf);
    ASSERT_EQ(now.size(), original.size());
    EXPECT_EQ(now.left(204), original.left(204));
    EXPECT_EQ(now.mid(306), original.mid(306));
    const PortfolioChart modified = PortfolioChart::unpack(now.mid(204, 102));
    EXPECT_EQ(modified.displayedName(), QStringLiteral("Outer Banks"));
    EXPECT_EQ(modified.upperLat, 51.5f);
    EXPECT_EQ(modified.number(), QStringLiteral("W-3"));

    // Insert after the first entry: the new entry in its place, empty spare bytes.
    clickRow(w.List1, 0);
    w.txtChartNo->setText(QStringLiteral("W-1A"));
    w.txtChartName->setText(QStringLiteral("Inserted"));
    QTest::mouseClick(w.cmdInsert, Qt::LeftButton);
    auto records = readPortfolioRecords(xrf);
    ASSERT_EQ(records->size(), 7u);
    EXPECT_EQ((*records)[1].number(), QStringLiteral("W-1A"));
    EXPECT_EQ((*records)[1].spareChar1, 0);
    EXPECT_EQ((*records)[2].number(), QStringLiteral("W-2"));

    // Deleting the first entry: one record fewer, every record after it ends in CR LF.
    clickRow(w.List1, 0);
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    now = test::readFile(xrf);
    ASSERT_EQ(now.size(), 6 * 102);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(now.mid(r * 102 + 100, 2), QByteArray("\r\n")) << r;
    EXPECT_EQ(PortfolioChart::unpack(now.left(102)).number(), QStringLiteral("W-1A"));

    // Deleting the last entry leaves the others' last bytes alone.
    clickRow(w.List1, 5);
    const QByteArray beforeDelete = now;
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    now = test::readFile(xrf);
    EXPECT_EQ(now, beforeDelete.left(5 * 102));
    // Clicking the area again reads the file anew.
    chooseArea(w.lstAreas, QStringLiteral("Sample Chart"));
    chooseArea(w.lstAreas, QStringLiteral("Western Waters"));
    EXPECT_EQ(w.List1->count(), 5);
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("Inserted"));
}

TEST_F(ChartWindows, PortfolioEditorKeepsInnerEmptyEntriesAndRefusesUnreadFiles)
{
    const QString xrf = chartsDir() + QStringLiteral("/Inner.xrf");
    ASSERT_TRUE(writePortfolioFile(xrf, {entry("A", "Alpha", 1), entry("", "", 0), entry("C", "Gamma", 3)}));
    Config.PortfolioName = QStringLiteral("Inner");
    FrmEditXrf w;
    w.show();
    ASSERT_EQ(w.List1->count(), 3);
    clickRow(w.List1, 2);
    w.txtChartScale->setText(QStringLiteral("30000"));
    QTest::mouseClick(w.cmdModify, Qt::LeftButton);
    auto records = readPortfolioRecords(xrf);
    ASSERT_EQ(records->size(), 3u);
    EXPECT_TRUE((*records)[1].number().isEmpty());
    EXPECT_EQ((*records)[2].chartScale, 30000.0f);
    // Nothing selected: the commands do nothing.
    chooseArea(w.lstAreas, QStringLiteral("Inner"));
    EXPECT_FALSE(w.deleteEntry());
    // An empty file reads as an empty list; with nothing to select nothing can be written.
    messages.clear();
    chooseArea(w.lstAreas, QStringLiteral("Broken"));
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_FALSE(w.insertEntryAfter());
    EXPECT_EQ(test::readFile(chartsDir() + QStringLiteral("/Broken.xrf")), QByteArray());
}

TEST_F(ChartWindows, ParametersEditorForgetsTheChosenChartWhenTheAreaChanges)
{
    const QString cht = chartsDir() + QStringLiteral("/9999-1.cht");
    const QByteArray before = test::readFile(cht);
    FrmEditChart w;
    w.show();
    clickRow(w.List1, 0); // Dover Strait, 9999-1
    ASSERT_TRUE(w.cmdOK->isEnabled());
    ASSERT_EQ(w.Preview->text(), QStringLiteral("9999-1"));
    const int western = w.cmbAreas->findText(QStringLiteral("Western Waters"));
    w.cmbAreas->setCurrentIndex(western);
    emit w.cmbAreas->activated(western);
    // The sample chart does not go with the western area's tides and portfolio.
    EXPECT_FALSE(w.cmdOK->isEnabled());
    EXPECT_EQ(w.chosenChartPath(), QString());
    EXPECT_EQ(w.Preview->text(), QString());
    messages.clear();
    QTest::mouseClick(w.cmdAcceptChanges, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("\nDoes not exist in List Click Settings")});
    EXPECT_EQ(test::readFile(cht), before);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.accepted());
}

TEST_F(ChartWindows, ParametersEditorRefusesACalibrationTheChartCannotBeDrawnWith)
{
    const QString cht = chartsDir() + QStringLiteral("/9999-1.cht");
    const QString xrf = chartsDir() + QStringLiteral("/Sample Chart.xrf");
    const QByteArray chtBefore = test::readFile(cht);
    const QByteArray xrfBefore = test::readFile(xrf);
    struct Case {
        const char* what;
        QLineEdit* FrmEditChart::*box;
        QLineEdit* FrmEditChart::*sameAs;
    };
    const Case cases[] = {
        {"rows", &FrmEditChart::txtBottomPix, &FrmEditChart::txtTopPix},
        {"columns", &FrmEditChart::txtRightPix, &FrmEditChart::txtLeftPix},
        {"latitudes", &FrmEditChart::txtLowerLat, &FrmEditChart::txtUpperLat},
    };
    for (const Case& c : cases) {
        FrmEditChart w;
        w.show();
        clickRow(w.List1, 0); // Dover Strait, 9999-1
        w.txtScale->setText(QStringLiteral("200000"));
        (w.*c.box)->setText((w.*c.sameAs)->text());
        messages.clear();
        EXPECT_FALSE(w.acceptChanges()) << c.what;
        EXPECT_EQ(messages.size(), 1) << c.what;
        // Both calibration records and the portfolio are as they were.
        EXPECT_EQ(test::readFile(cht), chtBefore) << c.what;
        EXPECT_EQ(test::readFile(xrf), xrfBefore) << c.what;
    }
}

TEST_F(ChartWindows, ChartListFileLeavesTheChartHistoryAlone)
{
    ASSERT_TRUE(QDir().mkpath(appFolder() + QStringLiteral("/CSV Output")));
    ASSERT_TRUE(test::chartSettingsLoad(Config.ChartPath));
    const std::vector<QString> history = ChartHistory;
    FrmLoadChart w;
    w.show();
    ASSERT_TRUE(w.generateChartList());
    // The charts of the list were read, not shown: "-" still goes back to the chart shown.
    EXPECT_EQ(ChartHistory, history);
}

TEST_F(ChartWindows, CalibrationWindowKeepsTheCalibrationWhenTheOriginalIsUnusable)
{
    const QString chart = appFolder() + QStringLiteral("/Charts/9999-2");
    const QString cht = chart + QStringLiteral(".cht");
    auto good = readCalibration(cht, 1);
    ASSERT_TRUE(good);
    // Record 2 of zeros: every row, column and latitude the same.
    ASSERT_TRUE(writeCalibrationFile(cht, {*good, ChartCalibration()}));
    ASSERT_TRUE(test::chartSettingsLoad(chart));
    FrmChartInfo w(chart, 0, 0);
    w.show();
    const QString topPixels = w.txtTopPix->text();
    const float pixelsPerDegree = static_cast<float>(ChartDegLonPerPixel);
    messages.clear();
    EXPECT_FALSE(w.restoreOriginalSetting());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Restore Original Setting : ")));
    EXPECT_EQ(CurrentCalibration, *good);
    EXPECT_EQ(w.txtTopPix->text(), topPixels);
    EXPECT_EQ(static_cast<float>(ChartDegLonPerPixel), pixelsPerDegree);
}

// ---- The preview shows the chosen chart, and nothing while none is chosen -------------------

namespace {

struct PreviewCase {
    const char* name;
    // What the person does after choosing "Calais to Boulogne" (9999-3) in the window.
    std::function<void(FrmLoadChart&)> then;
    const char* number;  // the chart chosen then, as the window shows its number ("" for none)
    const char* picture; // the chart whose picture the preview shows then ("" for none)
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const PreviewCase& c) { return out << c.name; }

void chooseFilterFromItsList(FrmLoadChart& w, const QString& scale)
{
    const int i = w.cmbScale->findText(scale);
    ASSERT_GE(i, 0) << scale.toStdString();
    ASSERT_TRUE(test::chooseEntry(w.cmbScale, i)) << scale.toStdString();
}

// A filter typed, and the box left for the search box: the number is read at the next area
// click or OK; the charts shown and the chart chosen stay.
void typeFilter(FrmLoadChart& w, const QString& scale)
{
    w.cmbScale->setFocus(Qt::TabFocusReason);
    w.cmbScale->lineEdit()->selectAll();
    QTest::keyClicks(w.cmbScale->lineEdit(), scale);
    QTest::keyClick(w.cmbScale, Qt::Key_Tab);
}

void clickChart(FrmLoadChart& w, const QString& name)
{
    const auto found = w.List1->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(found[0]).center());
}

void clickArea(FrmLoadChart& w, const QString& name)
{
    const auto found = w.lstAreas->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    QTest::mouseClick(w.lstAreas->viewport(), Qt::LeftButton, {}, w.lstAreas->visualItemRect(found[0]).center());
}

const PreviewCase kPreviewCases[] = {
    {"FilterChosenFromItsList", [](FrmLoadChart& w) { chooseFilterFromItsList(w, QStringLiteral("100000")); }, "", ""},
    {"FilterTyped", [](FrmLoadChart& w) { typeFilter(w, QStringLiteral("100000")); }, "9999-3", "9999-3"},
    {"AnotherArea", [](FrmLoadChart& w) { clickArea(w, QStringLiteral("Western Waters")); }, "", ""},
    {"TheSameAreaReadAgain", [](FrmLoadChart& w) { clickArea(w, QStringLiteral("Sample Chart")); }, "9999-3", "9999-3"},
    {"ChosenAgainAfterTheFilter",
     [](FrmLoadChart& w) {
         chooseFilterFromItsList(w, QStringLiteral("100000"));
         chooseFilterFromItsList(w, QStringLiteral("1000"));
         clickChart(w, QStringLiteral("Dover and Folkestone"));
     },
     "9999-2", "9999-2"},
    {"AnotherChartFoundBySearching",
     [](FrmLoadChart& w) { QTest::keyClicks(w.txtSearch, QStringLiteral("dover s")); }, "9999-1", "9999-1"},
    // The picture of the chart chosen next cannot be read: the preview does not go on showing
    // the chart chosen before.
    {"AnotherChartWithoutAPicture",
     [](FrmLoadChart& w) {
         ASSERT_TRUE(QFile::remove(appFolder() + QStringLiteral("/Charts/9999-2.tif")));
         clickChart(w, QStringLiteral("Dover and Folkestone"));
     },
     "9999-2", ""},
};

class ChartPreviewTable : public ChartWindows, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(ChartPreviewTable, ThePreviewFollowsTheChosenChart)
{
    const PreviewCase& c = GetParam();
    Config.ChartScaleFilter = 1000;
    FrmLoadChart w;
    w.show();
    clickChart(w, QStringLiteral("Calais to Boulogne"));
    ASSERT_EQ(w.lblChartNumber->text(), QStringLiteral("9999-3"));
    ASSERT_EQ(w.GdViewer1->shownPath(), chartsDir() + QStringLiteral("/9999-3.tif"));
    ASSERT_FALSE(w.GdViewer1->pixmap().isNull());

    c.then(w);
    if (HasFatalFailure())
        return;
    const QString number = QString::fromLatin1(c.number);
    const QString picture = QString::fromLatin1(c.picture);
    EXPECT_EQ(w.lblChartNumber->text(), number);
    EXPECT_EQ(w.cmdOK->isEnabled(), !number.isEmpty());
    EXPECT_EQ(w.txtScale->text().isEmpty(), number.isEmpty()) << w.txtScale->text().toStdString();
    EXPECT_EQ(w.GdViewer1->shownPath(), picture.isEmpty() ? QString() : chartsDir() + "/" + picture + ".tif");
    EXPECT_EQ(w.GdViewer1->pixmap().isNull(), picture.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(States, ChartPreviewTable, ::testing::ValuesIn(kPreviewCases),
                         [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

} // namespace

// The chart parameters editor's preview goes with its chosen chart too: another area empties
// it, a chart whose picture cannot be read leaves it empty.
TEST_F(ChartWindows, ParametersEditorPreviewFollowsTheChosenChart)
{
    FrmEditChart w;
    w.show();
    clickRow(w.List1, 2); // Calais to Boulogne, 9999-3
    ASSERT_EQ(w.GdViewer1->shownPath(), chartsDir() + QStringLiteral("/9999-3.tif"));
    ASSERT_FALSE(w.GdViewer1->pixmap().isNull());
    const int western = w.cmbAreas->findText(QStringLiteral("Western Waters"));
    w.cmbAreas->setCurrentIndex(western);
    emit w.cmbAreas->activated(western);
    EXPECT_EQ(w.GdViewer1->shownPath(), QString());
    EXPECT_TRUE(w.GdViewer1->pixmap().isNull());

    const int sample = w.cmbAreas->findText(QStringLiteral("Sample Chart"));
    w.cmbAreas->setCurrentIndex(sample);
    emit w.cmbAreas->activated(sample);
    clickRow(w.List1, 2);
    ASSERT_FALSE(w.GdViewer1->pixmap().isNull());
    ASSERT_TRUE(QFile::remove(chartsDir() + QStringLiteral("/9999-1.tif")));
    clickRow(w.List1, 0); // Dover Strait, 9999-1, its picture gone
    EXPECT_EQ(w.Preview->text(), QStringLiteral("9999-1"));
    EXPECT_EQ(w.GdViewer1->shownPath(), QString());
    EXPECT_TRUE(w.GdViewer1->pixmap().isNull());
}

// ---- A choice that fails changes nothing -------------------------------------------------

namespace {

// What a person sees of a chart window's choice, and what the program keeps of it.
struct ChoiceSeen {
    QStringList area;    // the sea area highlighted (current and selected), as it reads
    QStringList charts;  // the chart list's lines
    QString chosen;      // the chosen item: its number as the window shows it
    QString chosenPath;  // the chosen chart's path (the portfolio editor: its entry's name)
    QString preview;     // the picture the preview shows
    bool ok = false;     // OK (the portfolio editor: "Modify Entry") enabled
    QString filter;      // the scale filter's box
    QString portfolioName;
    QString tidalArea, chartPath;
    float scaleFilter = 0;
    int portfolioCharts = 0;
    bool operator==(const ChoiceSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ChoiceSeen& s)
{
    return out << "area [" << s.area.join("|").toStdString() << "] charts [" << s.charts.join("|").toStdString()
               << "] chosen " << s.chosen.toStdString() << " (" << s.chosenPath.toStdString() << ") preview "
               << s.preview.toStdString() << " OK " << s.ok << " filter " << s.filter.toStdString() << " portfolio "
               << s.portfolioName.toStdString() << "/" << s.portfolioCharts << " tidal " << s.tidalArea.toStdString()
               << " chart " << s.chartPath.toStdString() << " scale filter " << s.scaleFilter;
}

QStringList highlighted(const QListWidget* list)
{
    QStringList out;
    if (list->currentItem() && list->currentItem()->isSelected())
        out << list->currentItem()->text();
    for (const QListWidgetItem* item : list->selectedItems())
        if (item != list->currentItem())
            out << QStringLiteral("also ") + item->text();
    return out;
}

void clickLine(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

// The three windows that list a sea area's charts, driven alike.
enum class ChoiceWindowKind { LoadChart, EditChart, PortfolioEditor };

struct ChoiceWindow {
    ChoiceWindowKind kind;
    std::unique_ptr<FrmLoadChart> load;
    std::unique_ptr<FrmEditChart> edit;
    std::unique_ptr<FrmEditXrf> xrf;

    explicit ChoiceWindow(ChoiceWindowKind k) : kind(k)
    {
        if (k == ChoiceWindowKind::LoadChart)
            load = std::make_unique<FrmLoadChart>();
        else if (k == ChoiceWindowKind::EditChart)
            edit = std::make_unique<FrmEditChart>();
        else
            xrf = std::make_unique<FrmEditXrf>();
        widget()->show();
    }
    QWidget* widget() const
    {
        return load ? static_cast<QWidget*>(load.get()) : edit ? static_cast<QWidget*>(edit.get()) : xrf.get();
    }
    QListWidget* charts() const { return load ? load->List1 : edit ? edit->List1 : xrf->List1; }
    void chooseArea(const QString& area)
    {
        if (edit) {
            const int i = edit->cmbAreas->findText(area);
            ASSERT_GE(i, 0) << area.toStdString();
            ASSERT_TRUE(test::chooseEntry(edit->cmbAreas, i)) << area.toStdString();
            return;
        }
        clickLine(load ? load->lstAreas : xrf->lstAreas, area);
    }
    void chooseChart(const QString& name) { clickLine(charts(), name); }
    void pressOk()
    {
        ASSERT_EQ(xrf, nullptr) << "the portfolio editor has no OK";
        QTest::mouseClick(load ? load->cmdOK : edit->cmdOK, Qt::LeftButton);
    }
    void chooseFilter(const QString& scale)
    {
        ASSERT_NE(load, nullptr) << "only the chart choice window filters";
        const int i = load->cmbScale->findText(scale);
        ASSERT_GE(i, 0) << scale.toStdString();
        ASSERT_TRUE(test::chooseEntry(load->cmbScale, i)) << scale.toStdString();
    }
    ChoiceSeen seen() const
    {
        ChoiceSeen s;
        for (int i = 0; i < charts()->count(); ++i)
            s.charts << charts()->item(i)->text();
        if (load) {
            s.area = highlighted(load->lstAreas);
            s.chosen = load->lblChartNumber->text() + QStringLiteral(" 1:") + load->txtScale->text();
            s.chosenPath = load->chosenChartPath();
            s.preview = load->GdViewer1->pixmap().isNull() ? QString() : load->GdViewer1->shownPath();
            s.ok = load->cmdOK->isEnabled();
            s.filter = load->cmbScale->currentText();
        } else if (edit) {
            s.area = QStringList{edit->cmbAreas->currentText()};
            s.chosen = edit->Preview->text() + QStringLiteral(" 1:") + edit->txtScale->text();
            s.chosenPath = edit->chosenChartPath();
            s.preview = edit->GdViewer1->pixmap().isNull() ? QString() : edit->GdViewer1->shownPath();
            s.ok = edit->cmdOK->isEnabled();
        } else {
            s.area = highlighted(xrf->lstAreas);
            s.chosen = xrf->txtChartNo->text() + QStringLiteral(" 1:") + xrf->txtChartScale->text();
            s.chosenPath = xrf->areaName() + QStringLiteral(" entry ") + QString::number(xrf->selectedPosition());
            s.ok = xrf->cmdModify->isEnabled();
        }
        s.portfolioName = Config.PortfolioName;
        s.tidalArea = Config.TidalAreaName;
        s.chartPath = Config.ChartPath;
        s.scaleFilter = Config.ChartScaleFilter;
        s.portfolioCharts = static_cast<int>(ChartPortfolio.size());
        return s;
    }
};

struct FailedChoice {
    const char* name;
    ChoiceWindowKind window;
    const char* goodArea;  // the area chosen first (null: the one the window opens on)
    const char* goodChart; // then its chart
    std::function<void()> spoil;                 // what goes wrong after the good choice
    std::function<void(ChoiceWindow&)> failing;  // the choice that fails
    const char* message;                         // words of the message that says what failed
    std::function<void(ChoiceWindow&)> then = {}; // done after the good choice, before the spoiling
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const FailedChoice& c) { return out << c.name; }

QString chartsFolderPath() { return appFolder() + QStringLiteral("/Charts"); }

void emptyFile(const char* name)
{
    ASSERT_TRUE(test::writeFile(chartsFolderPath() + QLatin1Char('/') + QString::fromLatin1(name), QByteArray()));
}
void removeFile(const char* name)
{
    ASSERT_TRUE(QFile::remove(chartsFolderPath() + QLatin1Char('/') + QString::fromLatin1(name))) << name;
}
// Scale filter entries chosen over the sample area: one while its portfolio is empty (refused),
// then, the portfolio back, one that lists the charts again.
void filterRefusedThenTaken(ChoiceWindow& w, const char* refused, const char* taken)
{
    const QString xrf = chartsFolderPath() + QStringLiteral("/Sample Chart.xrf");
    const QByteArray whole = test::readFile(xrf);
    ASSERT_TRUE(test::writeFile(xrf, QByteArray()));
    ASSERT_NO_FATAL_FAILURE(w.chooseFilter(QString::fromLatin1(refused)));
    ASSERT_TRUE(test::writeFile(xrf, whole));
    ASSERT_NO_FATAL_FAILURE(w.chooseFilter(QString::fromLatin1(taken)));
    ASSERT_EQ(w.load->cmbScale->currentText(), QString::fromLatin1(taken));
    ASSERT_EQ(Config.ChartScaleFilter, QString::fromLatin1(taken).toFloat());
}

void cutFileShort(const char* name)
{
    const QString path = chartsFolderPath() + QLatin1Char('/') + QString::fromLatin1(name);
    const QByteArray whole = test::readFile(path);
    ASSERT_GT(whole.size(), 1000);
    ASSERT_TRUE(test::writeFile(path, whole.left(whole.size() / 2)));
}

const FailedChoice kFailedChoices[] = {
    // The chart choice window: its sea areas, its scale filter, its OK.
    {"ChoiceWindowAreaWithAnEmptyPortfolio", ChoiceWindowKind::LoadChart, "Western Waters", "Outer Western Banks", [] {},
     [](ChoiceWindow& w) { w.chooseArea(QStringLiteral("Broken")); }, "There is a Chart portfolio error"},
    {"ChoiceWindowAreaFromTheSampleToAnEmptyPortfolio", ChoiceWindowKind::LoadChart, nullptr, "Dover and Folkestone",
     [] {}, [](ChoiceWindow& w) { w.chooseArea(QStringLiteral("Broken")); }, "Broken.xrf"},
    {"ChoiceWindowAreaWhosePortfolioWasRemoved", ChoiceWindowKind::LoadChart, nullptr, "Dover and Folkestone",
     [] { removeFile("Western Waters.xrf"); },
     [](ChoiceWindow& w) { w.chooseArea(QStringLiteral("Western Waters")); }, "Western Waters.xrf"},
    {"ChoiceWindowSameAreaWhosePortfolioWasEmptied", ChoiceWindowKind::LoadChart, "Western Waters",
     "Outer Western Banks", [] { emptyFile("Western Waters.xrf"); },
     [](ChoiceWindow& w) { w.chooseArea(QStringLiteral("Western Waters")); }, "There is a Chart portfolio error"},
    {"ChoiceWindowFilterEntryOverAnEmptiedPortfolio", ChoiceWindowKind::LoadChart, nullptr, "Dover and Folkestone",
     [] { emptyFile("Sample Chart.xrf"); }, [](ChoiceWindow& w) { w.chooseFilter(QStringLiteral("20000")); },
     "Sample Chart.xrf"},
    // The filter box shows the entry the charts were last listed by, not the one of the opening.
    {"ChoiceWindowFilterEntryOverAnEmptiedPortfolioAfterAGoodReRead", ChoiceWindowKind::LoadChart, nullptr,
     "Dover and Folkestone", [] { emptyFile("Sample Chart.xrf"); },
     [](ChoiceWindow& w) { w.chooseFilter(QStringLiteral("20000")); }, "Sample Chart.xrf",
     [](ChoiceWindow& w) { filterRefusedThenTaken(w, "30000", "10000"); }},
    {"ChoiceWindowOkOnAChartWithoutItsCalibration", ChoiceWindowKind::LoadChart, nullptr, "Dover and Folkestone",
     [] { removeFile("9999-2.cht"); }, [](ChoiceWindow& w) { w.pressOk(); }, "9999-2.cht"},
    {"ChoiceWindowOkOnAChartWithoutItsPicture", ChoiceWindowKind::LoadChart, nullptr, "Dover and Folkestone",
     [] { removeFile("9999-2.l55"); }, [](ChoiceWindow& w) { w.pressOk(); }, "9999-2.l55"},
    {"ChoiceWindowOkOnAChartWhosePictureIsCutShort", ChoiceWindowKind::LoadChart, nullptr, "Dover and Folkestone",
     [] { cutFileShort("9999-2.l55"); }, [](ChoiceWindow& w) { w.pressOk(); }, "cut short or damaged"},
    // The chart parameters editor: its sea area box, its OK.
    {"ParametersEditorAreaWithAnEmptyPortfolio", ChoiceWindowKind::EditChart, nullptr, "Dover and Folkestone",
     [] {}, [](ChoiceWindow& w) { w.chooseArea(QStringLiteral("Broken")); }, "There is a Chart portfolio error"},
    {"ParametersEditorAreaWhosePortfolioWasRemoved", ChoiceWindowKind::EditChart, nullptr, "Dover and Folkestone",
     [] { removeFile("Western Waters.xrf"); },
     [](ChoiceWindow& w) { w.chooseArea(QStringLiteral("Western Waters")); }, "Western Waters.xrf"},
    // Parameters typed and not saved: the area is read first, and its failure asks nothing.
    {"ParametersEditorAreaWithAnEmptyPortfolioAfterTyping", ChoiceWindowKind::EditChart, nullptr,
     "Dover and Folkestone", [] {}, [](ChoiceWindow& w) { w.chooseArea(QStringLiteral("Broken")); },
     "There is a Chart portfolio error", [](ChoiceWindow& w) { test::retype(w.edit->txtScale, QStringLiteral("60000")); }},
    {"ParametersEditorOkOnAChartWithoutItsPicture", ChoiceWindowKind::EditChart, nullptr, "Dover and Folkestone",
     [] { removeFile("9999-2.l55"); }, [](ChoiceWindow& w) { w.pressOk(); }, "9999-2.l55"},
    // The portfolio editor: its portfolio files.
    {"PortfolioEditorAreaWhoseFileWasRemoved", ChoiceWindowKind::PortfolioEditor, nullptr, "Dover and Folkestone",
     [] { removeFile("Western Waters.xrf"); },
     [](ChoiceWindow& w) { w.chooseArea(QStringLiteral("Western Waters")); }, "File not found"},
};

class FailedChoiceTable : public ChartWindows, public ::testing::WithParamInterface<FailedChoice> {};

} // namespace

// Each row: the window opened on the sample area, a good choice made (an area, a chart of it),
// then a choice that fails. Its message box is read and answered with OK, as a person does;
// then the window shows the area, the chart list and the chosen chart it showed before, with
// OK as it was, and the settings and the portfolio are those of the good choice. Cancel then
// puts back the settings the window opened with.
TEST_P(FailedChoiceTable, TheWindowKeepsItsAreaListAndChosenChart)
{
    const FailedChoice& row = GetParam();
    const ConfigRecord opening = Config;
    ChoiceWindow w(row.window);
    if (row.goodArea) {
        ASSERT_NO_FATAL_FAILURE(w.chooseArea(QString::fromLatin1(row.goodArea)));
    }
    ASSERT_NO_FATAL_FAILURE(w.chooseChart(QString::fromLatin1(row.goodChart)));
    if (row.then) {
        ASSERT_NO_FATAL_FAILURE(row.then(w));
    }
    ASSERT_FALSE(w.seen().chosenPath.isEmpty());
    ASSERT_NO_FATAL_FAILURE(row.spoil());
    const ChoiceSeen before = w.seen();

    QStringList boxes;
    {
        test::RealMessageBoxes realBoxes;
        test::withModals([&] { row.failing(w); }, [&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(message, nullptr) << test::describeWindow(box).toStdString();
            boxes << message->text();
            // A message is answered with its OK; a question (it has none) with Esc.
            if (QAbstractButton* ok = message->button(QMessageBox::Ok))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                QTest::keyClick(message, Qt::Key_Escape);
        });
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
    EXPECT_TRUE(boxes[0].contains(QString::fromLatin1(row.message))) << boxes[0].toStdString();
    EXPECT_TRUE(w.widget()->isVisible());
    EXPECT_EQ(w.seen(), before);

    if (row.window == ChoiceWindowKind::PortfolioEditor)
        return;
    // Parameters typed are dropped at the close's question.
    const QuestionHandler kept = setQuestionHandler([](const QString&, const QString&) { return false; });
    QTest::keyClick(w.widget(), Qt::Key_Escape);
    setQuestionHandler(kept);
    EXPECT_FALSE(w.widget()->isVisible());
    EXPECT_TRUE(Config == opening);
}

INSTANTIATE_TEST_SUITE_P(Windows, FailedChoiceTable, ::testing::ValuesIn(kFailedChoices),
                         [](const ::testing::TestParamInfo<FailedChoice>& info) { return std::string(info.param.name); });
