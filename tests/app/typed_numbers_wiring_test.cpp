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
#include "weather/windows/frm_true_app_wind.h"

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
         t.withModals([&] { t.window->runItem("mnuWindEnter"); }, [&](QWidget* w) {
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

// A row is named by its box in a failure's report.
void PrintTo(const TypedNumberBox& row, std::ostream* os)
{
    *os << row.box;
}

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
