// A number a person types, in the person's own figures: each box that takes a decimal number
// is typed into key by key as a person does, in en_GB ("7.5") and in de_DE ("7,5"), the window
// confirmed as a person confirms it (OK, Exit, Accept, Accept Change, Calculate), and what was
// stored is read back with the program's own reader of its file (the wind settings, the
// settings record, the polar database) or from what the program then holds. The same number
// must come back in both locales, and a file holds it in its own form ("7.5"), never "7,5".
#include "app/dialogs/frm_configure.h"
#include "app/sample_program_fixture.h"
#include "chart/dialogs/frm_load_chart.h"
#include "chart/chart_state.h"
#include "foundation/config.h"
#include "platform/number_text.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_calc_route.h"
#include "polars/polar_test_db.h"
#include "polars/windows/frm_edit_plot.h"
#include "polars/windows/frm_wind.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_dia_rate.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "tides/port_file.h"
#include "tides/windows/frm_chartdepth.h"
#include "tides/windows/frm_harm_edit.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "instruments/windows/frm_ais_gps_config.h"
#include "weather/windows/frm_true_app_wind.h"
#include "menu_items.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>

using namespace corvane;

namespace {

class TypedNumbersTest : public test::SampleProgramTest {
public:
    using SampleProgramTest::answer;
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

namespace {

// What a box did with a text: the box that then has the focus, and what the program holds for
// the box before and after (the settings file's field and the box of the window opened again,
// the boxes a command changed, the report a command wrote), each read back as a person reads it,
// "." as the decimal point.
struct BoxOutcome {
    QString focus;
    QString before;
    QString after;
};

// A text put into the box as a person pastes it (Ctrl+V): the whole text reaches the box, past
// the key filters that drop what a person types character by character.
void pasteInto(QLineEdit* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), text) << "the paste did not reach the box";
}

// The name of the box holding the focus in `w`.
QString focusIn(const QWidget& w)
{
    const QWidget* f = w.focusWidget();
    return f ? f->objectName() : QStringLiteral("no focus");
}

// Configuration > General Settings: the text pasted into `box`, OK. Read back: the field of the
// settings file, and the box as the window shows it when opened again.
std::function<BoxOutcome(TypedNumbersTest&, const QString&)> generalSettings(const char* box, float ConfigRecord::*field)
{
    return [box, field](TypedNumbersTest& t, const QString& text) {
        const QString name = QString::fromLatin1(box);
        const auto shown = [&] {
            QString seen;
            EXPECT_TRUE(t.inWindow<FrmConfigure>("mnuConfigProgram", [&](FrmConfigure& w) {
                seen = numtext::dotPointText(w.findChild<QLineEdit*>(name)->text());
                QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdconfigcancel")), Qt::LeftButton);
            }));
            return t.settingsOnFile(field) + QStringLiteral(" | ") + seen;
        };
        BoxOutcome o;
        o.before = shown();
        const QByteArray fileBefore = test::readFile(ConfigFilePath());
        bool stayedOpen = false;
        EXPECT_TRUE(t.inWindow<FrmConfigure>("mnuConfigProgram", [&](FrmConfigure& w) {
            pasteInto(w.findChild<QLineEdit*>(name), text);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
            stayedOpen = w.isVisible();
            o.focus = focusIn(w);
        }));
        o.after = shown();
        // A refused text leaves the file as it was to the byte.
        if (stayedOpen)
            EXPECT_TRUE(test::readFile(ConfigFilePath()) == fileBefore) << "a refused text changed the settings file";
        else
            o.focus = name; // the window is closed: no box to hold the focus
        return o;
    };
}

// Polar editor over Full Sail's 18 kn column, 5 typed for the boat speed at 90 degrees: the text
// pasted into the amount box, "Adjust +/-". Read back: the 90 degree box.
BoxOutcome polarAdjust(TypedNumbersTest& t, const QString& text)
{
    BoxOutcome o;
    o.before = QStringLiteral("5");
    bool edited = false;
    t.withModals([&] { test::chooseMenuItem(*t.window, "mnuWindEnter"); }, [&](QWidget* w) {
        if (auto* wind = qobject_cast<FrmWind*>(w)) {
            t.clickItem(wind->lstSetUps, QStringLiteral("Full Sail"));
            wind->mnuEditPolar->trigger();
            wind->close();
        } else if (auto* editor = qobject_cast<FrmEditPlot*>(w)) {
            edited = true;
            QTest::mouseClick(editor->optWindPlot[9], Qt::LeftButton, {}, QPoint(6, editor->optWindPlot[9]->height() / 2));
            QLineEdit* at90 = editor->txtEditSpeed[12];
            ASSERT_EQ(editor->Label3[12]->text(), "90");
            test::retype(at90, QStringLiteral("5"));
            pasteInto(editor->txtAddSubtract, text);
            QTest::mouseClick(editor->cmdAdjust, Qt::LeftButton);
            o.focus = editor->focusWidget() == editor->txtAddSubtract ? QStringLiteral("txtAddSubtract") : focusIn(*editor);
            o.after = numtext::dotPointText(at90->text());
            editor->close();
        }
    });
    EXPECT_TRUE(edited);
    return o;
}

// Every line the diamond data window shows: the report option chosen, the diamond with its
// reference port, and the report.
QString diamondWindowLines(const FrmDiaInfo& w)
{
    const QString option = w.optSlack()->isChecked()   ? w.optSlack()->text()
                           : w.optFlood()->isChecked() ? w.optFlood()->text()
                           : w.optAbove()->isChecked() ? w.optAbove()->text()
                                                       : QStringLiteral("no report option chosen");
    return (QStringList{option, QStringLiteral("----")} + w.dataLines() + QStringList{QStringLiteral("----")} + w.tidesLines())
        .join(QLatin1Char('\n'));
}

// The report's rate: the first time the stream passes it, named by the rate; or the words that
// it never does.
QString diamondReportRate(const FrmDiaInfo& w)
{
    const QStringList report = w.tidesLines();
    const QStringList above = report.filter(QStringLiteral("kn at "));
    const QStringList never = report.filter(QStringLiteral("Rate is always"));
    return !above.isEmpty() ? numtext::dotPointText(above.first().left(above.first().indexOf(QStringLiteral("kn at "))))
           : !never.isEmpty() ? never.first().trimmed()
                              : QStringLiteral("no report");
}

// The report's heading: its first line.
QString diamondReportHeading(const FrmDiaInfo& w)
{
    const QStringList report = w.tidesLines();
    return report.isEmpty() ? QStringLiteral("no report") : report.first();
}

// A button of the diamond data window a person clicks: a command, or a report option (clicked
// on its round mark, where a person clicks it).
using DiamondButton = std::function<QAbstractButton*(const FrmDiaInfo&)>;
void clickDiamondButton(const FrmDiaInfo& w, const DiamondButton& button)
{
    QAbstractButton* b = button(w);
    if (qobject_cast<QRadioButton*>(b))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    else
        QTest::mouseClick(b, Qt::LeftButton);
}

// Tidal diamond data over the area's first diamond, the report option `first` clicked (none:
// "Times above and below", as the window opens): the text pasted into the rate box, then
// `command` clicked (Recalculate, Monthly Report, a report option). Read back: `reading` of the
// report; after a refusal, the report option chosen and every line of the window, which must be
// as they were.
std::function<BoxOutcome(TypedNumbersTest&, const QString&)> diamondRateCommand(
    DiamondButton command, DiamondButton first = nullptr, QString (*reading)(const FrmDiaInfo&) = diamondReportRate)
{
    return [=](TypedNumbersTest& t, const QString& text) {
        BoxOutcome o;
        t.inDiamondData([&](FrmDiaInfo& w) {
            ASSERT_TRUE(w.optAbove()->isChecked());
            if (first) {
                clickDiamondButton(w, first);
                ASSERT_TRUE(first(w)->isChecked());
            }
            pasteInto(w.rateBox(), text);
            o.before = diamondWindowLines(w);
            const qsizetype said = t.messages.size();
            clickDiamondButton(w, command);
            o.focus = focusIn(w);
            o.after = t.messages.size() > said ? diamondWindowLines(w) : reading(w);
        });
        return o;
    };
}

const DiamondButton kRecalculate = [](const FrmDiaInfo& w) { return w.recalculateButton(); };
const DiamondButton kMonthlyReport = [](const FrmDiaInfo& w) { return w.monthlyButton(); };
const DiamondButton kOptionAbove = [](const FrmDiaInfo& w) { return w.optAbove(); };
const DiamondButton kOptionSlack = [](const FrmDiaInfo& w) { return w.optSlack(); };
const DiamondButton kOptionFlood = [](const FrmDiaInfo& w) { return w.optFlood(); };

// The threshold line of a stream-rate graph as drawn: the rate of the blue line across the
// graph, or that there is none.
QString thresholdLineDrawn(FrmDiaRate& graphWindow)
{
    StreamRateGraph* g = graphWindow.graph();
    const QImage picture = g->grab().toImage();
    double rows = 0, sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        int blue = 0;
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == QColor(0, 0, 255))
                ++blue;
        if (blue > 0.9 * picture.width()) {
            ++rows;
            sum += y;
        }
    }
    if (rows == 0)
        return QStringLiteral("no threshold line");
    const double y = sum / rows * g->height() / double(picture.height());
    const double rate = (g->plotBottom() - y) / (g->plotBottom() - g->pixelOfRate(1.0));
    return QStringLiteral("line at %1 kn").arg(rate, 0, 'f', 1);
}

// Tidal diamond data over the area's first diamond, "Times above and below": the text pasted
// into the rate box, and the report's day line clicked. Read back: the threshold line of the
// day's stream-rate graph.
BoxOutcome diamondRateGraph(TypedNumbersTest& t, const QString& text)
{
    BoxOutcome o;
    t.window->setItemVisible(QStringLiteral("mnuTools"), true);
    t.pane->state.CursorLat = Diamond[1].Lat;
    t.pane->state.CursorLon = Diamond[1].Lon;
    o.before = o.after = QStringLiteral("no graph");
    t.withModals([&] { t.parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
        if (auto* data = qobject_cast<FrmDiaInfo*>(w)) {
            ASSERT_TRUE(data->optAbove()->isChecked());
            pasteInto(data->rateBox(), text);
            QListWidget* report = data->tidesList();
            const QList<QListWidgetItem*> day =
                report->findItems(QStringLiteral("^\\d+ \\S+ \\d{4} \\("), Qt::MatchRegularExpression);
            ASSERT_FALSE(day.isEmpty()) << data->tidesLines().join(QLatin1Char('|')).toStdString();
            QTest::mouseClick(report->viewport(), Qt::LeftButton, {}, report->visualItemRect(day.first()).center());
            o.focus = focusIn(*data);
            if (data->isVisible())
                QTest::mouseClick(data->okButton(), Qt::LeftButton);
        } else if (auto* graph = qobject_cast<FrmDiaRate*>(w)) {
            o.after = thresholdLineDrawn(*graph);
            QTest::mouseClick(graph->okButton(), Qt::LeftButton);
        }
        if (w->isVisible())
            test::shutWindow(w);
    });
    return o;
}

// Polar editor over Full Sail's 10 kn column: the text pasted into the boat speed box of the
// angle `k` (30 + 5 x k degrees), "Accept Change". Read back: the column's cell of that angle in
// the polar database.
std::function<BoxOutcome(TypedNumbersTest&, const QString&)> polarAcceptChange(int k)
{
    return [k](TypedNumbersTest& t, const QString& text) {
        const int angle = 30 + 5 * k;
        const QString db = t.folders->appData() + QStringLiteral("/CorvaneVexa/Polars.db");
        const auto cell = [&] {
            const std::optional<double> c = test::polarCell(db, QStringLiteral("Full Sail"), angle, 10);
            return c ? QString::number(*c) : QStringLiteral("no cell");
        };
        BoxOutcome o;
        o.before = QStringLiteral("no editor");
        bool edited = false;
        t.withModals([&] { test::chooseMenuItem(*t.window, "mnuWindEnter"); }, [&](QWidget* w) {
            if (auto* wind = qobject_cast<FrmWind*>(w)) {
                t.clickItem(wind->lstSetUps, QStringLiteral("Full Sail"));
                wind->mnuEditPolar->trigger();
                wind->close();
            } else if (auto* editor = qobject_cast<FrmEditPlot*>(w)) {
                edited = true;
                QTest::mouseClick(editor->optWindPlot[5], Qt::LeftButton, {}, QPoint(6, editor->optWindPlot[5]->height() / 2));
                ASSERT_EQ(editor->optWindPlot[5]->text(), "10kn (White)");
                QLineEdit* box = editor->txtEditSpeed[size_t(k)];
                ASSERT_EQ(editor->Label3[size_t(k)]->text(), QString::number(angle));
                o.before = cell(); // the program's polar, as the editor opens on it
                pasteInto(box, text);
                QTest::mouseClick(editor->Command1, Qt::LeftButton); // "Accept Change"
                o.focus = editor->focusWidget() == box ? QStringLiteral("boat speed at %1").arg(angle) : focusIn(*editor);
                // The refused text is let go: the close asks, and No keeps the polar as stored.
                const bool answered = t.answer;
                t.answer = false;
                editor->close();
                t.answer = answered;
            }
        });
        EXPECT_TRUE(edited);
        o.after = cell();
        return o;
    };
}

// Edit Tidal Diamonds over the area's diamond file, its first diamond chosen: the text pasted
// into the spring range, Change Selected. Read back: the record's spring range on file.
BoxOutcome diamondSpringRange(TypedNumbersTest& t, const QString& text)
{
    BoxOutcome o;
    o.before = QString::number(double(t.diamondOnFile(1).Sprange));
    EXPECT_TRUE(t.inDiamondEditor([&](FrmEditDiamond& w) {
        pasteInto(w.springRangeBox(), text);
        QTest::mouseClick(w.changeButton(), Qt::LeftButton);
        o.focus = w.focusWidget() == w.springRangeBox() ? QStringLiteral("Spring Range") : focusIn(w);
    }));
    o.after = QString::number(double(t.diamondOnFile(1).Sprange));
    return o;
}

// A box a person types a number into, with what each text does there. An outcome "=v" is a
// text taken, the box then reading back as v; any other outcome is the words of its refusal,
// after which the box has the focus and nothing the program holds has changed.
struct NumberBoxRow {
    const char* name;
    std::function<BoxOutcome(TypedNumbersTest&, const QString&)> enter;
    const char* box;     // the box's object name
    const char* suffix;  // typed after each text (the variation's letter)
    const char* notANumber; // "abc", "5 kn", and "0,5" where "," is no decimal separator (en_GB)
    const char* halfInGerman; // "0,5" in de_DE
    const char* twoAndAHalf;  // "2.5", in both locales
    const char* empty;        // "" or blanks: refused by name unless the box gives an empty text a meaning
    // Blanks alone, where the box's own check tells them from an empty box (the polar editor's
    // store reads a blank as a zero entry, as it always has); none: as `empty`.
    const char* blanks = nullptr;
};

const NumberBoxRow kNumberBoxRows[] = {
    // An empty search circle is the smallest, as any radius below 0.01 nm is raised to it.
    {"General Settings: Search Circle radius (nm)", generalSettings("txtSearchCircle", &ConfigRecord::SearchRadius),
     "txtSearchCircle", "", "Enter a number for Search Circle radius (nm)", "=0.5 | 0.5", "=2.5 | 2.5",
     "=0.01 | 0.01"},
    // An empty leeway box is no leeway.
    {"General Settings: Leeway Angle", generalSettings("txtLeeway", &ConfigRecord::LeewayAngle), "txtLeeway", "",
     "Enter a number for Leeway Angle", "=0.5 | 0.5", "=2.5 | 2.5", "=0 | 0"},
    // An empty sailing angle is no angle, refused as 0 is.
    {"General Settings: Min Sailing Angle to Wind", generalSettings("txtCPAWind", &ConfigRecord::ClosestSailingAngle),
     "txtCPAWind", "", "Enter a number for Closest Sailing Angle", "=0.5 | 0.5", "=2.5 | 2.5",
     "Enter a value for Closest Sailing Angle"},
    // An empty interval is no interval, refused as one below a minute is.
    {"General Settings: Calculation Interval", generalSettings("txtCalcInterval", &ConfigRecord::CalcInterval),
     "txtCalcInterval", "", "Enter a number for Calculation Interval", "Enter a value for Calculation Interval",
     "=2.5 | 2.5", "Enter a value for Calculation Interval"},
    // The variation's number comes before its letter: each text is typed with "W" after it.
    {"General Settings: Variation", generalSettings("Txtvariation", &ConfigRecord::MagneticVariation), "Txtvariation",
     "W", "Enter a number for Variation", "=-0.5 | 0.5W", "=-2.5 | 2.5W", "Enter a number for Variation"},
    // An empty amount adds nothing.
    {"Polar editor: Adjust +/-", polarAdjust, "txtAddSubtract", "", "Enter a number for Adjust +/-", "=5.5", "=7.5", "=5.0"},
    // An empty rate is asked about; the answer Yes takes 0, which the stream is always above.
    // Every command that reads the rate box refuses a text that is no number by the box's name,
    // whichever report option is chosen, and changes nothing: not the report, not the option.
    {"Tidal Diamond Data: Times above and below rate", diamondRateCommand(kRecalculate), "txtRate", "",
     "Enter a number for the threshold rate (knot)", "=Below   0.5", "=Rate is always outside threshold",
     "=Rate is always outside threshold"},
    {"Tidal Diamond Data: Times above and below rate, Monthly Report", diamondRateCommand(kMonthlyReport), "txtRate",
     "", "Enter a number for the threshold rate (knot)", "=Below   0.5", "=Rate is always below threshold",
     "=Rate is always below threshold"},
    {"Tidal Diamond Data: slack water chosen, Monthly Report",
     diamondRateCommand(kMonthlyReport, kOptionSlack, diamondReportHeading), "txtRate", "",
     "Enter a number for the threshold rate (knot)", "=Tidal Stream Times", "=Tidal Stream Times",
     "=Tidal Stream Times"},
    // The report options, each clicked with the rate typed: "Times above and below" clicked from
    // the slack water report goes back to that report when the rate is refused.
    {"Tidal Diamond Data: option Times above and below", diamondRateCommand(kOptionAbove, kOptionSlack), "txtRate",
     "", "Enter a number for the threshold rate (knot)", "=Below   0.5", "=Rate is always outside threshold",
     "=Rate is always outside threshold"},
    {"Tidal Diamond Data: option Report Slack Time", diamondRateCommand(kOptionSlack, nullptr, diamondReportHeading),
     "txtRate", "", "Enter a number for the threshold rate (knot)", "=Tidal Streams Slack Water Times",
     "=Tidal Streams Slack Water Times", "=Tidal Streams Slack Water Times"},
    {"Tidal Diamond Data: option Report Max Flood Time", diamondRateCommand(kOptionFlood, nullptr, diamondReportHeading),
     "txtRate", "", "Enter a number for the threshold rate (knot)", "=Tidal Streams Max Flood Times",
     "=Tidal Streams Max Flood Times", "=Tidal Streams Max Flood Times"},
    // The day's graph draws the threshold at the rate in the box, and its print draws it whatever
    // the report option: a text that is no number is refused before the graph opens, never drawn
    // as no line. An empty box draws none, never one at 0 kn. The diamond's stream never reaches
    // 2.5 kn that day: its line lies above the graph's top.
    {"Tidal Diamond Data: Times above and below rate, the day's rate graph", diamondRateGraph, "txtRate", "",
     "Enter a number for the threshold rate (knot)", "=line at 0.5 kn", "=no threshold line", "=no threshold line"},
    // Each box named by its own angle. An empty box is refused by the polar's own check.
    {"Polar editor: boat speed at 30 degrees, Accept Change", polarAcceptChange(0), "boat speed at 30", "",
     "Invalid Data\n30° box: %1 is no boat speed: a number of knots up to 100, \".\" as the decimal point", "=0.5",
     "=2.5", "Empty Data field\n30° box: enter the boat speed in knots",
     "Invalid Data (Zero Entry)\n30° box: the boat speed must be above 0 knots"},
    {"Polar editor: boat speed at 90 degrees, Accept Change", polarAcceptChange(12), "boat speed at 90", "",
     "Invalid Data\n90° box: %1 is no boat speed: a number of knots up to 100, \".\" as the decimal point", "=0.5",
     "=2.5", "Empty Data field\n90° box: enter the boat speed in knots",
     "Invalid Data (Zero Entry)\n90° box: the boat speed must be above 0 knots"},
    {"Polar editor: boat speed at 180 degrees, Accept Change", polarAcceptChange(30), "boat speed at 180", "",
     "Invalid Data\n180° box: %1 is no boat speed: a number of knots up to 100, \".\" as the decimal point", "=0.5",
     "=2.5", "Empty Data field\n180° box: enter the boat speed in knots",
     "Invalid Data (Zero Entry)\n180° box: the boat speed must be above 0 knots"},
    {"Edit Tidal Diamonds: Spring Range", diamondSpringRange, "Spring Range", "",
     "Change Entry Error\nSpring Range \"%1\": the spring range must be a number from 0 to 20 m", "=0.5", "=2.5",
     "Refport spring or Neap range not set. Nothing saved"},
};

class NumberBoxTexts : public TypedNumbersTest, public ::testing::WithParamInterface<NumberBoxRow> {};

} // namespace

// Each box takes a number as a whole, "." or the person's decimal separator; any other text is
// refused by the box's name, with the focus in the box and nothing changed, never read by its
// leading figures ("0,5" as 0, "5 kn" as 5). In en_GB and in de_DE.
TEST_P(NumberBoxTexts, ATextThatIsNoWholeNumberIsRefusedByTheBoxsName)
{
    const NumberBoxRow& row = GetParam();
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    const QString suffix = QString::fromLatin1(row.suffix);
    for (const bool german : {false, true}) {
        QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedKingdom));
        const std::pair<const char*, const char*> texts[] = {
            {"0,5", german ? row.halfInGerman : row.notANumber},
            {"2.5", row.twoAndAHalf},
            {"abc", row.notANumber},
            {"", row.empty},
            {"   ", row.blanks ? row.blanks : row.empty}, // blanks alone are an empty box unless the box says otherwise
            {"5 kn", row.notANumber},
        };
        for (const auto& [typed, expected] : texts) {
            const QString text = QString::fromLatin1(typed) + suffix;
            SCOPED_TRACE((german ? "de_DE \"" : "en_GB \"") + text.toStdString() + "\"");
            messages.clear();
            const BoxOutcome o = row.enter(*this, text);
            QString want = QString::fromUtf8(expected);
            want.replace(QStringLiteral("%1"), text);
            if (want.startsWith(QLatin1Char('='))) {
                EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
                EXPECT_EQ(o.after, want.mid(1));
            } else {
                EXPECT_EQ(messages, QStringList{want});
                EXPECT_EQ(o.focus, QString::fromLatin1(row.box)) << "the refused box has no focus";
                EXPECT_EQ(o.after, o.before) << "a refused text changed what the program holds";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Program, NumberBoxTexts, ::testing::ValuesIn(kNumberBoxRows), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});

// Load Chart lists the charts its scale filter lets through as the area is read: a filter typed
// that is no number as a whole lists every chart (OK then refuses it by the box's name), never
// the charts of its leading figures ("<largest scale> x" listing none).
TEST_F(TypedNumbersTest, ALoadChartFilterThatIsNoNumberListsEveryChart)
{
    int listed = -1, charts = 0;
    withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectChartVisually")); }, [&](QWidget* w) {
        auto* choice = qobject_cast<FrmLoadChart*>(w);
        if (!choice)
            return;
        float largest = 0;
        for (const PortfolioChart& c : ChartPortfolio)
            largest = std::max(largest, c.chartScale);
        charts = int(ChartPortfolio.size());
        ASSERT_GT(largest, 0.0f);
        test::retype(choice->cmbScale->lineEdit(), QString::number(double(largest), 'f', 0) + QStringLiteral(" x"));
        // The area clicked again reads it with the filter typed.
        const QList<QListWidgetItem*> area = choice->lstAreas->findItems(QStringLiteral("Sample Chart"), Qt::MatchExactly);
        ASSERT_EQ(area.size(), 1);
        QTest::mouseClick(choice->lstAreas->viewport(), Qt::LeftButton, {},
                          choice->lstAreas->visualItemRect(area.first()).center());
        listed = choice->List1->count();
        QTest::mouseClick(choice->cmdCancel, Qt::LeftButton);
    });
    EXPECT_GT(charts, 1);
    EXPECT_EQ(listed, charts) << "the filter was read by its leading figures";
}

namespace {

// A box that takes a decimal number, typed into key by key as a person types: "7,5" (or "0,5")
// in en_GB, where "," is no decimal separator, must reach the box and be refused by the box's
// name when its command reads it, never dropped by the keys into "75" (or "5"). In de_DE the same
// keys are the number with its point ("7.5"), taken as en_GB takes "7.5".
struct CommaBox {
    const char* name;
    const char* typed;   // with "," for the point
    const char* refusal; // what the refusal message holds: the box's name (and the text)
    // What the program holds for the box: the file, the database cell, the route, the report.
    std::function<QString(TypedNumbersTest&)> held;
    // Types `text` into the box of its window opened as the program opens it and presses the
    // box's command; gives "box" when the box has the focus afterwards, else where the focus is.
    std::function<QString(TypedNumbersTest&, const QString&)> enter;
};

// The focus after a command of `w`: "box" for `box`, the window closed, or the control holding it.
QString focusAfter(const QWidget& w, const QWidget* box)
{
    if (!w.isVisible())
        return QStringLiteral("window closed");
    return w.focusWidget() == box ? QStringLiteral("box") : focusIn(w);
}

std::function<QString(TypedNumbersTest&, const QString&)> settingsBox(const char* name)
{
    return [name](TypedNumbersTest& t, const QString& text) {
        QString focus = QStringLiteral("no window");
        EXPECT_TRUE(t.inWindow<FrmConfigure>("mnuConfigProgram", [&](FrmConfigure& w) {
            auto* box = w.findChild<QLineEdit*>(QLatin1String(name));
            ASSERT_NE(box, nullptr);
            test::retype(box, text);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
            focus = focusAfter(w, box);
        }));
        return focus;
    };
}

// The polar editor over Full Sail's 10 kn column, the boat speed at 90 degrees typed, "Accept
// Change"; a refused text is let go when the editor closes (No keeps the polar as stored).
QString polarAt90(TypedNumbersTest& t, const QString& text)
{
    QString focus = QStringLiteral("no editor");
    t.withModals([&] { test::chooseMenuItem(*t.window, "mnuWindEnter"); }, [&](QWidget* w) {
        if (auto* wind = qobject_cast<FrmWind*>(w)) {
            t.clickItem(wind->lstSetUps, QStringLiteral("Full Sail"));
            wind->mnuEditPolar->trigger();
            wind->close();
        } else if (auto* editor = qobject_cast<FrmEditPlot*>(w)) {
            QTest::mouseClick(editor->optWindPlot[5], Qt::LeftButton, {}, QPoint(6, editor->optWindPlot[5]->height() / 2));
            QLineEdit* at90 = editor->txtEditSpeed[12];
            ASSERT_EQ(editor->Label3[12]->text(), "90");
            test::retype(at90, text);
            QTest::mouseClick(editor->Command1, Qt::LeftButton); // "Accept Change"
            focus = focusAfter(*editor, at90);
            const bool answered = t.answer;
            t.answer = false;
            editor->close();
            t.answer = answered;
        }
    });
    return focus;
}

QString polarCellAt90(TypedNumbersTest& t)
{
    const std::optional<double> c =
        test::polarCell(t.folders->appData() + QStringLiteral("/CorvaneVexa/Polars.db"), QStringLiteral("Full Sail"), 90, 10);
    return c ? QString::number(*c) : QStringLiteral("no cell");
}

// The route's points' speeds, which the course over ground's speed goes into.
QString routeSpeeds(TypedNumbersTest& t)
{
    if (t.parts.routes.pointCount() == 0)
        t.loadSampleRoute();
    QStringList speeds;
    for (int i = 1; i <= t.parts.routes.pointCount(); ++i)
        speeds << QString::number(double(t.parts.routes.point(i).BoatSpeed));
    return speeds.join(QLatin1Char(' '));
}

// Route > "Calculate Course Over Ground" on the loaded route's first leg, the speed typed,
// "Calculate"; results shown are closed, a window left open is cancelled.
QString courseOverGroundSpeed(TypedNumbersTest& t, const QString& text)
{
    if (t.parts.routes.pointCount() == 0)
        t.loadSampleRoute();
    QString focus = QStringLiteral("no window");
    t.withModals([&] { test::chooseMenuItem(*t.window, "mnuCalcCOG"); }, [&](QWidget* w) {
        if (auto* shown = qobject_cast<FrmResults*>(w)) {
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            return;
        }
        auto* cog = qobject_cast<FrmCalcCOG*>(w);
        if (!cog)
            return;
        test::retype(cog->Txtboatspeed, text);
        QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
        focus = focusAfter(*cog, cog->Txtboatspeed);
        if (cog->isVisible())
            QTest::mouseClick(cog->cmdcancel, Qt::LeftButton);
    });
    return focus;
}

// Route > "Calculate Course for Route": the first leg clicked, its speed typed, "Accept".
QString routeLegSpeed(TypedNumbersTest& t, const QString& text)
{
    if (t.parts.routes.pointCount() == 0)
        t.loadSampleRoute();
    QString focus = QStringLiteral("no window");
    EXPECT_TRUE(t.inWindow<FrmCalcRoute>("mnucalcrte", [&](FrmCalcRoute& w) {
        QListWidget* legs = w.List1;
        ASSERT_GT(legs->count(), 0);
        QTest::mouseClick(legs->viewport(), Qt::LeftButton, {}, legs->visualItemRect(legs->item(0)).center());
        test::retype(w.txtroutespeed, text);
        QTest::mouseClick(w.cmdmodify, Qt::LeftButton);
        focus = focusAfter(w, w.txtroutespeed);
    }));
    return focus;
}

// Route > "Calculate Course for Route": the speed typed, "Apply to all Legs".
QString routeSpeedForAllLegs(TypedNumbersTest& t, const QString& text)
{
    if (t.parts.routes.pointCount() == 0)
        t.loadSampleRoute();
    QString focus = QStringLiteral("no window");
    EXPECT_TRUE(t.inWindow<FrmCalcRoute>("mnucalcrte", [&](FrmCalcRoute& w) {
        test::retype(w.txtroutespeed, text);
        QTest::mouseClick(w.cmdRouteSpeed, Qt::LeftButton);
        focus = focusAfter(w, w.txtroutespeed);
    }));
    return focus;
}

// The route window's leg lines, as Calculate Course for Route shows them, and the first leg's speed.
QString routeLegLines(TypedNumbersTest& t)
{
    if (t.parts.routes.pointCount() == 0)
        t.loadSampleRoute();
    QString lines;
    EXPECT_TRUE(t.inWindow<FrmCalcRoute>("mnucalcrte", [&](FrmCalcRoute& w) {
        // Each leg's speed as its line shows it ("Speed : 6,5 Kn." in de_DE read as 6.5).
        for (int i = 0; i < w.List1->count(); ++i)
            if (const QString text = w.List1->item(i)->text(); text.contains(QStringLiteral("Speed :"))) {
                const QString speed = text.mid(text.indexOf(QStringLiteral("Speed :")));
                lines += numtext::dotPointText(speed.left(speed.indexOf(QStringLiteral("Kn.")) + 3)) + QLatin1Char('|');
            }
    }));
    return QString::number(double(t.parts.routes.point(1).BoatSpeed)) + QStringLiteral(" / ") + lines;
}

// Route > "Man Overboard": a start typed, the target's speed typed, "Calculate".
QString manOverboardSpeed(TypedNumbersTest& t, const QString& text)
{
    QString focus = QStringLiteral("no window");
    EXPECT_TRUE(t.inWindow<FrmCalcMOB>("mnuCalcMOB", [&](FrmCalcMOB& w) {
        test::retype(w.txtstartlat, QStringLiteral("50.45.00N"));
        test::retype(w.txtstartlon, QStringLiteral("001.15.00W"));
        test::retype(w.txtDuration, QStringLiteral("1"));
        test::retype(w.txtBearing, QStringLiteral("0"));
        test::retype(w.Txtboatspeed, text);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        focus = focusAfter(w, w.Txtboatspeed);
    }));
    return focus;
}

QString driftPoints(TypedNumbersTest& t)
{
    const auto& points = t.parts.passage.CogPoints;
    return points.empty() ? QStringLiteral("no drift")
                          : QString::number(points.size()) + QLatin1Char(' ') + FormatLatitude(points.back().Lat)
                                + QLatin1Char(' ') + FormatLongitude(points.back().Lon);
}

// Tidal diamond data over the area's first diamond: "0.5" typed and recalculated, then the text
// typed, Recalculate. Held: the report the window then shows (kept until it is opened again),
// which a refused text leaves as "0.5" made it.
QString diamondReport;
QString diamondThreshold(TypedNumbersTest& t, const QString& text)
{
    QString focus = QStringLiteral("no window");
    t.inDiamondData([&](FrmDiaInfo& w) {
        ASSERT_TRUE(w.optAbove()->isChecked());
        test::retype(w.rateBox(), QStringLiteral("0.5"));
        QTest::mouseClick(w.recalculateButton(), Qt::LeftButton);
        test::retype(w.rateBox(), text);
        QTest::mouseClick(w.recalculateButton(), Qt::LeftButton);
        focus = focusAfter(w, w.rateBox());
        diamondReport = diamondReportRate(w);
    });
    return focus;
}

// The user depth window (no command opens it) on the sample area's ports: the first port
// clicked, the depth typed, "Enter".
QString userDepth(TypedNumbersTest& t, const QString& text)
{
    FrmChartdepth depths(nullptr, t.window.get());
    depths.show();
    EXPECT_GT(depths.List1->count(), 0);
    if (depths.List1->count() == 0)
        return QStringLiteral("no ports");
    QTest::mouseClick(depths.List1->viewport(), Qt::LeftButton, {}, depths.List1->visualItemRect(depths.List1->item(0)).center());
    test::retype(depths.depth, text);
    QTest::mouseClick(depths.cdok, Qt::LeftButton);
    return focusAfter(depths, depths.depth);
}

QString portsFile(TypedNumbersTest&)
{
    const QByteArray bytes = test::readFile(areaPortsFilePath(Config.PortsFileName));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// The tide window's Maintenance > Correct Port Constants over the area's ports file, its first
// port chosen: Z0 typed, "Accept Changes"; a window left open is let go.
QString harmonicZ0(TypedNumbersTest& t, const QString& text)
{
    QString focus = QStringLiteral("no window");
    t.withModals([&] { test::chooseMenuItem(*t.window, "mnuTidesCalculate"); }, [&](QWidget* w) {
        if (auto* tides = qobject_cast<FrmCorvaneTides*>(w)) {
            if (QAction* maintain = tides->findChild<QAction*>(QStringLiteral("mnumaintainfile")))
                maintain->trigger();
            tides->close();
        } else if (auto* harm = qobject_cast<FrmHarmEdit*>(w)) {
            const QList<QListWidgetItem*> file = harm->fileList->findItems(Config.PortsFileName, Qt::MatchExactly);
            ASSERT_EQ(file.size(), 1);
            QTest::mouseClick(harm->fileList->viewport(), Qt::LeftButton, {}, harm->fileList->visualItemRect(file.first()).center());
            ASSERT_GT(harm->portlist->count(), 0);
            QTest::mouseClick(harm->portlist->viewport(), Qt::LeftButton, {}, harm->portlist->visualItemRect(harm->portlist->item(0)).center());
            test::retype(harm->txtz0, text);
            QTest::mouseClick(harm->chartok, Qt::LeftButton);
            focus = focusAfter(*harm, harm->txtz0);
            if (harm->isVisible())
                static_cast<QDialog*>(harm)->done(QDialog::Rejected);
        }
    });
    return focus;
}

// Configuration > Instruments: the least AIS speed shown typed into its box, OK.
QString instrumentsAisSpeed(TypedNumbersTest& t, const QString& text)
{
    QString focus = QStringLiteral("no window");
    EXPECT_TRUE(t.inWindow<instruments::FrmAISGPSConfig>("mnuGPSAISConfig", [&](instruments::FrmAISGPSConfig& w) {
        QComboBox* box = w.cmbAISSpeed;
        test::retype(box->lineEdit(), text);
        QTest::mouseClick(w.cmdconfigok, Qt::LeftButton);
        focus = !w.isVisible() ? QStringLiteral("window closed")
                : (w.focusWidget() == box || w.focusWidget() == box->lineEdit()) ? QStringLiteral("box")
                                                                                   : focusIn(w);
    }));
    return focus;
}

const CommaBox kCommaBoxes[] = {
    {"General Settings: Vessel Speed", "7,5", "Vessel Speed", [](TypedNumbersTest& t) { return t.settingsOnFile(&ConfigRecord::BoatSpeed); },
     settingsBox("Txtboatspeed")},
    {"General Settings: Acceptable Calculation Error Distance", "0,5", "Error",
     [](TypedNumbersTest& t) { return t.settingsOnFile(&ConfigRecord::ErrorCircle); }, settingsBox("txtErrorCircle")},
    {"Polar editor: boat speed at 90 degrees", "7,6", "90° box: 7,6 is no boat speed", polarCellAt90, polarAt90},
    {"Calculate Course Over Ground: Speed", "7,5", "Speed \"7,5\"", routeSpeeds, courseOverGroundSpeed},
    {"Calculate Course for Route: Leg speed", "6,5", "Leg speed \"6,5\"", routeLegLines, routeLegSpeed},
    {"Calculate Course for Route: Apply to all Legs", "6,5", "Leg speed \"6,5\"", routeLegLines, routeSpeedForAllLegs},
    {"Man Overboard: Target Speed", "7,5", "Target Speed \"7,5\"", driftPoints, manOverboardSpeed},
    {"Tidal Diamond Data: threshold rate", "0,5", "Enter a number for the threshold rate (knot)",
     [](TypedNumbersTest&) { return diamondReport; }, diamondThreshold},
    {"Tide ports: User depth", "7,5", "User depth \"7,5\"", portsFile, userDepth},
    {"Harmonic Constants: Z0", "2,5", "2,5", portsFile, harmonicZ0},
    {"Instruments: least AIS speed shown", "0,5", "Only show vessels speed exceeding (kn) \"0,5\"",
     [](TypedNumbersTest& t) { return t.settingsOnFile(&ConfigRecord::MinAISSpeed); }, instrumentsAisSpeed},
};

class CommaTypedBoxes : public TypedNumbersTest, public ::testing::WithParamInterface<CommaBox> {};

} // namespace

// In en_GB "7.5" typed key by key is taken; "7,5" then is refused by the box's name, the box has
// the focus and what the program holds stays as "7.5" left it (never 75). In de_DE "7,5" is
// that same number.
TEST_P(CommaTypedBoxes, ACommaTypedWhereItIsNoDecimalSeparatorIsRefusedByTheBoxsName)
{
    const CommaBox& row = GetParam();
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    const QString comma = QString::fromLatin1(row.typed);
    QString point = comma;
    point.replace(QLatin1Char(','), QLatin1Char('.'));

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    messages.clear();
    row.enter(*this, point);
    EXPECT_TRUE(messages.isEmpty()) << "en_GB \"" << point.toStdString() << "\": " << messages.join(" | ").toStdString();
    const QString taken = row.held(*this);

    messages.clear();
    const QString focus = row.enter(*this, comma);
    EXPECT_EQ(messages.size(), 1) << "en_GB \"" << row.typed << "\" was not refused: " << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.join(QLatin1Char('\n')).contains(QString::fromUtf8(row.refusal)))
        << "the refusal does not name the box: " << messages.join(" | ").toStdString();
    EXPECT_EQ(focus, QStringLiteral("box")) << "the refused box has no focus";
    EXPECT_EQ(row.held(*this), taken) << "en_GB \"" << row.typed << "\" changed what the program holds";

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    messages.clear();
    row.enter(*this, comma);
    EXPECT_TRUE(messages.isEmpty()) << "de_DE \"" << row.typed << "\": " << messages.join(" | ").toStdString();
    EXPECT_EQ(row.held(*this), taken) << "de_DE \"" << row.typed << "\" is not the number en_GB's \"" << point.toStdString()
                                      << "\" is";
}

INSTANTIATE_TEST_SUITE_P(Program, CommaTypedBoxes, ::testing::ValuesIn(kCommaBoxes), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});

namespace {

// Every window source that turns a text into a number: how many reads go through the typed-number
// reader (the whole text a number, "." or the person's decimal separator) and how many through
// another conversion, with the rows of the tables above that drive them, or why a read has none.
// A conversion of any other kind reads no box a person types a number into.
struct RegisteredNumberReads {
    const char* source;
    int typed;
    int other;
    QStringList rows;
    const char* why;
};

const std::vector<RegisteredNumberReads>& registeredNumberReads()
{
    static const std::vector<RegisteredNumberReads> reads = {
        {"src/app/dialogs/configure_entries.cpp", 3, 0,
         {"General Settings: Search Circle radius (nm)", "General Settings: Leeway Angle",
          "General Settings: Min Sailing Angle to Wind", "General Settings: Calculation Interval",
          "General Settings: Variation", "General Settings: Vessel Speed, OK",
          "General Settings: Acceptable Calculation Error Distance, OK", "General Settings: Search Circle radius, OK"},
         "the font, line and pixel boxes are lists of whole numbers read whole, refused by name in "
         "tests/app_dialogs (ConfigureEntries.RefusedEntries)"},
        {"src/polars/windows/frm_edit_plot.cpp", 6, 0,
         {"Polar editor: Adjust +/-", "Polar editor: a boat speed of the 18 kn column, Accept Change",
          "Polar editor: boat speed at 30 degrees, Accept Change", "Polar editor: boat speed at 90 degrees, Accept Change",
          "Polar editor: boat speed at 180 degrees, Accept Change"},
         "the boat and wind speed of Modify by Wind Speed, refused in tests/polars_windows"},
        {"src/polars/windows/polar_window_parts.cpp", 2, 0, {}, "the polar windows' reader itself (PolarWholeNumber)"},
        {"src/polars/windows/frm_wind.cpp", 2, 1, {"Wind Calculation: Wind Speed, OK"},
         "the other read is the wind settings' own speed text, and a box only once its check has taken it whole"},
        {"src/weather/windows/frm_true_app_wind.cpp", 2, 1, {"Wind > True and Apparent: Wind Speed, Exit"},
         "the other read is the direction text the window has just written for the compass point chosen"},
        {"src/streams/windows/frm_dia_info.cpp", 5, 0,
         {"Tidal Diamond Data: Times above and below rate", "Tidal Diamond Data, tools: Sp Rate of HW, Change This Data",
          "Tidal Diamond Data: slack water threshold rate, Monthly Report",
          "Tidal Diamond Data: Times above and below rate, Monthly Report",
          "Tidal Diamond Data: slack water chosen, Monthly Report", "Tidal Diamond Data: option Times above and below",
          "Tidal Diamond Data: option Report Slack Time", "Tidal Diamond Data: option Report Max Flood Time",
          "Tidal Diamond Data: Times above and below rate, the day's rate graph"},
         nullptr},
        {"src/streams/windows/frm_dia_rate.cpp", 2, 0,
         {"Tidal Diamond Data: Times above and below rate", "Tidal Diamond Data: Times above and below rate, the day's rate graph"},
         nullptr},
        {"src/streams/windows/frm_edit_diamond.cpp", 2, 4,
         {"Edit Tidal Diamonds: Spring Range", "Edit Tidal Diamonds: Sp Rate of HW, Change Selected",
          "Edit Tidal Diamonds: Neap Range, Change Selected"},
         "the other reads are the record numbers the diamond list's lines carry"},
        {"src/passage/windows/frm_calc_mob.cpp", 3, 0, {"Man Overboard: Target Speed, Calculate"}, nullptr},
        {"src/passage/windows/frm_calc_route.cpp", 2, 0, {"Calculate Course for Route: Leg speed, Accept"}, nullptr},
        {"src/passage/windows/frm_calc_cog.cpp", 4, 0, {},
         "the boat speed read whole against its field, refused by name in entry_checks_wiring_test"},
        {"src/passage/windows/frm_set_leg.cpp", 2, 0, {},
         "the speed and leeway read whole against their fields, refused by name in entry_checks_wiring_test"},
        {"src/tides/windows/frm_chartdepth.cpp", 1, 0, {},
         "the depth read whole against its field, refused by name in entry_checks_wiring_test and tests/tides"},
        {"src/tides/windows/frm_harm_edit.cpp", 1, 1, {},
         "the constants read whole against their fields through the stored boxes, refused by name; the other "
         "read is the zone letter of an hours text, which no window calls"},
        {"src/tidewindow/windows/frm_tide_options.cpp", 1, 0, {},
         "the depths read whole against their fields, refused by name in entry_checks_wiring_test"},
        {"src/chart/dialogs/frm_chart_info.cpp", 1, 0, {},
         "the chart's fields read whole against their ranges, refused by name in chart_fields_wiring_test"},
        {"src/chart/dialogs/frm_edit_chart.cpp", 2, 0, {},
         "the chart's fields read whole against their ranges, refused by name in chart_fields_wiring_test"},
        {"src/chart/dialogs/frm_edit_xrf.cpp", 2, 0, {},
         "the scale read whole against its range, refused by name in chart_fields_wiring_test"},
        {"src/chart/dialogs/frm_load_chart.cpp", 2, 1, {},
         "the scale filter read whole, refused by name in chart_choice_wiring_test (ScaleFilterTest); the "
         "other read is an entry of the window's own list of scales"},
        {"src/foundation/windows/stored_boxes.cpp", 1, 0, {}, "the stored boxes' reader itself"},
        {"src/instruments/windows/frm_ais_gps_config.cpp", 1, 2, {},
         "the combo boxes read whole against their fields; the other reads are the receiver type of the "
         "settings record"},
        {"src/instruments/windows/frm_comms_info.cpp", 0, 1, {}, "a port of a list a person picks from, not types into"},
        {"src/instruments/windows/frm_gps_log.cpp", 0, 3, {},
         "the receiver type of the settings record, and ports of a list a person picks from"},
        {"src/instruments/windows/frm_gps_detail.cpp", 0, 4, {},
         "the destination position as the GPS sent it, shown in labels"},
        {"src/passage/windows/leg_setup_window.cpp", 0, 2, {}, "the record number a list line carries (read by a click and by a refresh)"},
        {"src/tides/windows/frm_port_name.cpp", 0, 1, {}, "the port number the window writes in a label"},
        {"src/chart/windows/chart_pane.cpp", 0, 1, {}, "the window's place, kept in the settings store"},
        {"src/app/shell_text.cpp", 0, 1, {}, "the month of the computer's own date format at start-up"},
    };
    return reads;
}

} // namespace

// The register: every conversion of a text into a number in the windows' sources is counted,
// and the count each source makes is the one registered for it, with the rows that drive its
// boxes or why it has none. A new read of a box fails this until its box has its row (or its
// reason); a box read by its leading number has no place here at all.
TEST(TypedNumberRegister, EveryReadOfANumberInTheWindowsIsRegistered)
{
    static const QRegularExpression typed(QStringLiteral(
        R"(\b(typedNumber|CheckFieldEntry|PolarWholeNumber|CheckBearingEntry|CheckDurationEntry)\s*\(|\bm_\w*[bB]oxes\s*\.\s*field\s*\()"));
    static const QRegularExpression other(QStringLiteral(
        R"(\b(val|typedOrLeadingNumber|leadingNumber|PolarLeadingNumber|toDouble|toFloat|toInt|toUInt|toLong|toLongLong|toShort|toUShort|atof|atoi|strtod|stod|stof|stoi)\s*\()"));
    static const QRegularExpression comment(QStringLiteral("//[^\n]*"));
    const QDir root(QStringLiteral(CORVANE_SOURCE_DIR));
    std::map<QString, std::pair<int, int>> found;
    QDirIterator it(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString source = root.relativeFilePath(path);
        if (!source.contains(QLatin1String("/windows/")) && !source.contains(QLatin1String("/dialogs/"))
            && !source.startsWith(QLatin1String("src/app/")))
            continue;
        QString text = QString::fromUtf8(test::readFile(path));
        text.remove(comment);
        const int t = int(text.count(typed)), o = int(text.count(other));
        if (t + o > 0)
            found[source] = {t, o};
    }
    ASSERT_FALSE(found.empty());

    QStringList rows;
    for (const TypedNumberBox& b : kTypedNumberBoxes)
        rows << QString::fromLatin1(b.box);
    for (const NumberBoxRow& r : kNumberBoxRows)
        rows << QString::fromLatin1(r.name);
    std::map<QString, const RegisteredNumberReads*> registered;
    for (const RegisteredNumberReads& r : registeredNumberReads()) {
        registered[QString::fromLatin1(r.source)] = &r;
        EXPECT_TRUE(!r.rows.isEmpty() || r.why) << r.source << " has neither a row nor a reason";
        EXPECT_TRUE(r.other == 0 || r.why) << r.source << " reads a text by another conversion with no reason";
        for (const QString& name : r.rows)
            EXPECT_TRUE(rows.contains(name)) << r.source << " names the row \"" << name.toStdString() << "\", which the tables lack";
    }
    for (const auto& [source, counts] : found) {
        const auto r = registered.find(source);
        if (r == registered.end()) {
            ADD_FAILURE() << source.toStdString() << " reads " << counts.first << " typed and " << counts.second
                          << " other numbers and has no row in the typed-number tables nor a reason in the register";
            continue;
        }
        EXPECT_EQ(counts.first, r->second->typed)
            << source.toStdString() << ": another number of reads through the typed-number reader than registered;"
                                       " give the new box its row";
        EXPECT_EQ(counts.second, r->second->other)
            << source.toStdString() << ": another number of other conversions than registered; a box a person types"
                                       " a number into is read by the typed-number reader, anything else needs its reason";
    }
    for (const RegisteredNumberReads& r : registeredNumberReads())
        EXPECT_TRUE(found.count(QString::fromLatin1(r.source))) << r.source << " no longer reads a number";
}
