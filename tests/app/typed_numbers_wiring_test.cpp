// A number a person types, in the person's own figures: each box that takes a decimal number
// is typed into key by key as a person does, in en_GB ("7.5") and in de_DE ("7,5"), the window
// confirmed as a person confirms it (OK, Exit, Accept, Accept Change, Calculate), and what was
// stored is read back with the program's own reader of its file (the wind settings, the
// settings record, the polar database) or from what the program then holds. The same number
// must come back in both locales, and a file holds it in its own form ("7.5"), never "7,5".
#include "app/dialogs/frm_configure.h"
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "platform/number_text.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_calc_route.h"
#include "polars/polar_test_db.h"
#include "polars/windows/frm_edit_plot.h"
#include "polars/windows/frm_wind.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "weather/windows/frm_true_app_wind.h"
#include "menu_items.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

using namespace corvane;

namespace {

class TypedNumbersTest : public test::SampleProgramTest {
public:
    using SampleProgramTest::folders;
    using SampleProgramTest::loadSampleRoute;
    using SampleProgramTest::messages;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;
    using SampleProgramTest::withModals;
    using SampleProgramTest::clickItem;
    using SampleProgramTest::pane;

    template <typename Window>
    bool inWindow(const char* item, const std::function<void(Window&)>& work)
    {
        return inMenuWindow<Window>(item, work);
    }

    // The wind settings file as the program reads it: the true wind's speed text, and whether
    // the record's bytes hold a decimal comma.
    static QString windSpeedOnFile()
    {
        WindConfigRecord onFile;
        if (!readWindConfigFile(WindConfigFilePath(), onFile))
            return QStringLiteral("no wind settings file");
        const bool comma = test::readFile(WindConfigFilePath()).contains(',');
        return onFile.TrueWindSpeedText.trimmed() + (comma ? QStringLiteral(" (a comma in the file)") : QString());
    }
    // Works the diamond data window as the chart opens it over the area's first diamond, in
    // tools mode (the Tools menu shown), with `work`; OK closes it. Gives the record it shows.
    int32_t inDiamondData(const std::function<void(FrmDiaInfo&)>& work)
    {
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        EXPECT_GT(Diamond.size(), 1u);
        pane->state.CursorLat = Diamond[1].Lat;
        pane->state.CursorLon = Diamond[1].Lon;
        int32_t record = 0;
        withModals([&] { parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
            if (auto* data = qobject_cast<FrmDiaInfo*>(w)) {
                record = data->currentRecord();
                work(*data);
                if (data->isVisible())
                    QTest::mouseClick(data->okButton(), Qt::LeftButton);
            }
            if (w->isVisible())
                shut(w);
        });
        EXPECT_GE(record, 1) << "no diamond data window";
        return record;
    }
    // Works the diamond editor (Tools > Edit Tidal Diamonds) with the area's diamond file opened
    // and its first diamond chosen.
    bool inDiamondEditor(const std::function<void(FrmEditDiamond&)>& work)
    {
        streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return AreaDiamondFilePath(); };
        const auto reset = qScopeGuard([] { resetStreamsDialogs(); });
        return inWindow<FrmEditDiamond>("mnuDiamondsEdit", [&](FrmEditDiamond& w) {
            w.openAction()->trigger();
            QListWidget* list = w.diamondList();
            EXPECT_GT(list->count(), 0);
            if (list->count() > 0)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            work(w);
        });
    }
    // Record `n` of the area's diamond file as the program reads it.
    static DiamondRecord diamondOnFile(int32_t n)
    {
        const std::vector<DiamondRecord> records = readDiamondRecords(AreaDiamondFilePath());
        EXPECT_GE(n, 1);
        EXPECT_LE(n, int32_t(records.size()));
        return n >= 1 && n <= int32_t(records.size()) ? records[size_t(n - 1)] : DiamondRecord{};
    }
    static QString settingsOnFile(float ConfigRecord::*field)
    {
        ConfigRecord onFile;
        if (!readConfigFile(ConfigFilePath(), onFile))
            return QStringLiteral("no settings file");
        return QString::number(double(onFile.*field));
    }
};

struct TypedNumberBox {
    const char* box;
    // Types a number written with the decimal point `point` into the box of a window opened as
    // the program opens it, confirms, and gives back what was stored, as read back.
    std::function<QString(TypedNumbersTest&, QChar point)> enter;
    // The reading of "7.5" (null: whatever en_GB's "7.5" reads back as).
    const char* stored;
};

const TypedNumberBox kTypedNumberBoxes[] = {
    {"Wind > True and Apparent: Wind Speed, Exit",
     [](TypedNumbersTest& t, QChar point) {
         const QString typed = QStringLiteral("7") + point + QStringLiteral("5");
         EXPECT_TRUE(t.inWindow<FrmTrueAppWind>("mnuWindTrueApp", [&](FrmTrueAppWind& w) {
             test::retype(w.txtWindSpeed, typed);
             QTest::mouseClick(w.cmdExit, Qt::LeftButton);
         }));
         // The wind the route and the wind grid then read from the settings in use.
         return t.windSpeedOnFile() + QStringLiteral(" / in use ") + WindSettings.TrueWindSpeedText.trimmed();
     },
     "7.5 / in use 7.5"},
    {"Wind Calculation: Wind Speed, OK",
     [](TypedNumbersTest& t, QChar point) {
         const QString typed = QStringLiteral("7") + point + QStringLiteral("5");
         EXPECT_TRUE(t.inWindow<FrmWind>("mnuWindEnter", [&](FrmWind& w) {
             test::retype(w.txtWindSpeed, typed);
             QTest::mouseClick(w.cmdExit, Qt::LeftButton);
         }));
         return t.windSpeedOnFile() + QStringLiteral(" / in use ") + WindSettings.TrueWindSpeedText.trimmed();
     },
     "7.5 / in use 7.5"},
    {"General Settings: Vessel Speed, OK",
     [](TypedNumbersTest& t, QChar point) {
         const QString typed = QStringLiteral("7") + point + QStringLiteral("5");
         EXPECT_TRUE(t.inWindow<FrmConfigure>("mnuConfigProgram", [&](FrmConfigure& w) {
             test::retype(w.findChild<QLineEdit*>(QStringLiteral("Txtboatspeed")), typed);
             QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
         }));
         return t.settingsOnFile(&ConfigRecord::BoatSpeed);
     },
     "7.5"},
    {"General Settings: Acceptable Calculation Error Distance, OK",
     [](TypedNumbersTest& t, QChar point) {
         EXPECT_TRUE(t.inWindow<FrmConfigure>("mnuConfigProgram", [&](FrmConfigure& w) {
             test::retype(w.findChild<QLineEdit*>(QStringLiteral("txtErrorCircle")), QStringLiteral("0") + point + QStringLiteral("75"));
             QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
         }));
         return t.settingsOnFile(&ConfigRecord::ErrorCircle);
     },
     "0.75"},
    {"General Settings: Search Circle radius, OK",
     [](TypedNumbersTest& t, QChar point) {
         EXPECT_TRUE(t.inWindow<FrmConfigure>("mnuConfigProgram", [&](FrmConfigure& w) {
             test::retype(w.findChild<QLineEdit*>(QStringLiteral("txtSearchCircle")), QStringLiteral("0") + point + QStringLiteral("75"));
             QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
         }));
         return t.settingsOnFile(&ConfigRecord::SearchRadius);
     },
     "0.75"},
    {"Tidal Diamond Data, tools: Sp Rate of HW, Change This Data",
     [](TypedNumbersTest& t, QChar point) {
         const int32_t record = t.inDiamondData([&](FrmDiaInfo& w) {
             QListWidget* lines = w.dataList();
             ASSERT_GT(lines->count(), 12);
             QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(12)).center());
             ASSERT_EQ(w.editLabel(1)->text(), "Sp Rate");
             test::retype(w.text(1), QStringLiteral("7") + point + QStringLiteral("5"));
             QTest::mouseClick(w.changeButton(), Qt::LeftButton);
         });
         return QString::number(double(t.diamondOnFile(record).SpRate[7]));
     },
     "7.5"},
    {"Tidal Diamond Data: slack water threshold rate, Monthly Report",
     [](TypedNumbersTest& t, QChar point) {
         const QString typed = QStringLiteral("0") + point + QStringLiteral("6");
         QStringList report;
         t.inDiamondData([&](FrmDiaInfo& w) {
             ASSERT_TRUE(w.optAbove()->isChecked());
             test::retype(w.rateBox(), typed);
             QTest::mouseClick(w.monthlyButton(), Qt::LeftButton);
             report = w.tidesLines();
         });
         // The times the stream is above and below the rate, each line naming the rate as typed.
         EXPECT_FALSE(report.filter(QStringLiteral("Above  ") + typed + QStringLiteral("kn at ")).isEmpty())
             << report.join(QLatin1Char('|')).toStdString();
         // The times alone: the day lines name the weekdays in the person's language.
         return report.filter(QStringLiteral("kn at ")).join(QLatin1Char('|')).replace(typed, QStringLiteral("<rate>"));
     },
     nullptr},
    {"Edit Tidal Diamonds: Sp Rate of HW, Change Selected",
     [](TypedNumbersTest& t, QChar point) {
         EXPECT_TRUE(t.inDiamondEditor([&](FrmEditDiamond& w) {
             test::retype(w.spRateBox(6), QStringLiteral("7") + point + QStringLiteral("5"));
             QTest::mouseClick(w.changeButton(), Qt::LeftButton);
         }));
         return QString::number(double(t.diamondOnFile(1).SpRate[7]));
     },
     "7.5"},
    {"Edit Tidal Diamonds: Neap Range, Change Selected",
     [](TypedNumbersTest& t, QChar point) {
         EXPECT_TRUE(t.inDiamondEditor([&](FrmEditDiamond& w) {
             test::retype(w.neapRangeBox(), QStringLiteral("0") + point + QStringLiteral("75"));
             QTest::mouseClick(w.changeButton(), Qt::LeftButton);
         }));
         return QString::number(double(t.diamondOnFile(1).Nprange));
     },
     "0.75"},
    {"Calculate Course for Route: Leg speed, Accept",
     [](TypedNumbersTest& t, QChar point) {
         const QString typed = QStringLiteral("7") + point + QStringLiteral("5");
         if (t.parts.routes.pointCount() == 0)
             t.loadSampleRoute();
         QString line;
         EXPECT_TRUE(t.inWindow<FrmCalcRoute>("mnucalcrte", [&](FrmCalcRoute& w) {
             QListWidget* legs = w.List1;
             EXPECT_GT(legs->count(), 0);
             QTest::mouseClick(legs->viewport(), Qt::LeftButton, {}, legs->visualItemRect(legs->item(0)).center());
             test::retype(w.txtroutespeed, typed);
             QTest::mouseClick(w.cmdmodify, Qt::LeftButton);
             // The first leg's speed as its line shows it.
             for (int i = 0; i < legs->count() && line.isEmpty(); ++i)
                 if (const QString text = legs->item(i)->text(); text.contains(QStringLiteral("Speed")))
                     line = text.mid(text.indexOf(QStringLiteral("Speed")));
             line = line.left(line.indexOf(QStringLiteral("Kn.")) + 3);
         }));
         // The line shows the speed in the person's figures ("7,5" in de_DE): read here as the
         // number it holds.
         return QString::number(double(t.parts.routes.point(1).BoatSpeed)) + QStringLiteral(" / ")
                + numtext::dotPointText(line);
     },
     "7.5 / Speed : 7.5 Kn."},
    {"Polar editor: a boat speed of the 18 kn column, Accept Change",
     [](TypedNumbersTest& t, QChar point) {
         const QString typed = QStringLiteral("7") + point + QStringLiteral("5");
         bool edited = false;
         t.withModals([&] { test::chooseMenuItem(*t.window, "mnuWindEnter"); }, [&](QWidget* w) {
             if (auto* wind = qobject_cast<FrmWind*>(w)) {
                 t.clickItem(wind->lstSetUps, QStringLiteral("Full Sail"));
                 wind->mnuEditPolar->trigger();
                 wind->close();
             } else if (auto* editor = qobject_cast<FrmEditPlot*>(w)) {
                 edited = true;
                 QTest::mouseClick(editor->optWindPlot[9], Qt::LeftButton, {}, QPoint(6, editor->optWindPlot[9]->height() / 2));
                 QLineEdit* at90 = editor->txtEditSpeed[12]; // 30 + 5 x 12 degrees
                 ASSERT_EQ(editor->Label3[12]->text(), "90");
                 test::retype(at90, typed);
                 QTest::mouseClick(editor->Command1, Qt::LeftButton); // "Accept Change"
                 editor->close();
             }
         });
         EXPECT_TRUE(edited);
         const std::optional<double> cell =
             test::polarCell(t.folders->appData() + "/CorvaneVexa/Polars.db", "Full Sail", 90, 18);
         return cell ? QString::number(*cell) : QStringLiteral("no cell");
     },
     "7.5"},
    {"Man Overboard: Target Speed, Calculate",
     [](TypedNumbersTest& t, QChar point) {
         const QString typed = QStringLiteral("7") + point + QStringLiteral("5");
         EXPECT_TRUE(t.inWindow<FrmCalcMOB>("mnuCalcMOB", [&](FrmCalcMOB& w) {
             test::retype(w.txtstartlat, QStringLiteral("50.45.00N"));
             test::retype(w.txtstartlon, QStringLiteral("001.15.00W"));
             test::retype(w.txtDuration, QStringLiteral("1"));
             test::retype(w.txtBearing, QStringLiteral("0"));
             test::retype(w.Txtboatspeed, typed);
             QTest::mouseClick(w.cmdOK, Qt::LeftButton);
         }));
         // Where the target drifted to in the hour.
         const auto& points = t.parts.passage.CogPoints;
         EXPECT_FALSE(points.empty()) << "no drift calculated";
         return points.empty() ? QStringLiteral("no drift")
                               : FormatLatitude(points.back().Lat) + QLatin1Char(' ') + FormatLongitude(points.back().Lon);
     },
     nullptr},
};

} // namespace

class TypedNumberBoxes : public TypedNumbersTest, public ::testing::WithParamInterface<TypedNumberBox> {};

// Each box takes "7.5" in en_GB and "7,5" in de_DE as the same 7.5, with no message, and the file
// the program writes holds it in the file's own form, read back by the program's reader.
TEST_P(TypedNumberBoxes, ANumberTypedInThePersonsOwnFiguresIsStoredInTheFilesForm)
{
    const TypedNumberBox& row = GetParam();
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QString english = row.enter(*this, QLatin1Char('.'));
    EXPECT_TRUE(messages.isEmpty()) << "en_GB: " << messages.join(" | ").toStdString();
    messages.clear();
    if (row.stored) {
        EXPECT_EQ(english, QString::fromLatin1(row.stored)) << "en_GB";
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = row.enter(*this, QLatin1Char(','));
    EXPECT_TRUE(messages.isEmpty()) << "de_DE: " << messages.join(" | ").toStdString();
    EXPECT_EQ(german, english) << "de_DE";
}

INSTANTIATE_TEST_SUITE_P(Program, TypedNumberBoxes, ::testing::ValuesIn(kTypedNumberBoxes),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.box; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
