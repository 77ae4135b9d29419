// A refused or cancelled settings window writes nothing: every window that writes the settings
// record, left by a refused OK, Esc, Cancel and its close box after a change was made in it (and
// the link windows by an OK whose port has gone: the command is refused after the window
// closed), leaves the settings file's bytes as they were and the file untouched (its time as it was, so
// a rewrite of the same bytes is caught too), and shows at its next opening what it showed
// before. A register holds every call of the settings writers in the program's sources, each
// with the rows that drive it or the reason it has none; a call the register does not hold
// fails it.

#include "menu_items.h"
#include "app/dialogs/frm_configure.h"
#include "app/sample_program_fixture.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_load_chart.h"
#include "foundation/config.h"
#include "instruments/windows/frm_ais_gps_config.h"
#include "instruments/windows/frm_gps_log.h"
#include "support/window_gallery.h"
#include "pty_pair.h"
#include "tides/windows/frm_port_name.h"
#include "tides/windows/frm_tides_sea_area.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_tide_options.h"
#include "waypoints/windows/frm_waypoint_files.h"
#include "weather/windows/frm_grib_import.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace corvane;

// Named, not anonymous: the test sources are built together in one unit.
namespace refused_settings_test {

enum class Way { RefusedOk, Esc, Cancel, CloseBox, PortGone };

const char* wayName(Way way)
{
    switch (way) {
    case Way::RefusedOk: return "a refused OK, then Esc";
    case Way::Esc: return "Esc";
    case Way::Cancel: return "Cancel";
    case Way::CloseBox: return "the close box";
    case Way::PortGone: return "OK with the port chosen gone";
    }
    return "";
}

QPushButton* buttonReading(QWidget* w, const QStringList& texts)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisible() && texts.contains(b->text().remove(QLatin1Char('&')).trimmed(), Qt::CaseInsensitive))
            return b;
    return nullptr;
}

void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// A check box or option button turned over from the keyboard, as a person does with Space.
void tick(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

// A combo box's choice moved to another line, as a person picks it.
void pickAnother(QComboBox* combo)
{
    ASSERT_GT(combo->count(), 1) << combo->objectName().toStdString();
    const int to = combo->currentIndex() == 0 ? 1 : 0;
    combo->setCurrentIndex(to);
    emit combo->activated(to);
}

// The port numbered `number` picked in the port list, as a person picks it.
void pickPort(QComboBox* ports, const QString& number)
{
    const int row = ports->findText(number);
    ASSERT_GE(row, 0) << "port " << number.toStdString() << " is not listed";
    ports->setCurrentIndex(row);
    emit ports->activated(row);
}

// The link windows' OK on a port that is gone: a log named (recording switched on for the
// moment, since off it greys the name box, then back as the change left it), the port `number`
// picked, the device unplugged, OK.
void okOnAGonePort(QWidget* w, const QString& number, const std::function<void()>& unplug)
{
    auto* d = qobject_cast<instruments::FrmGPSLog*>(w);
    ASSERT_NE(d, nullptr);
    tick(d->chkNmeaLogOn);
    retype(d->txtFileName, QStringLiteral("Passage"));
    tick(d->chkNmeaLogOn);
    pickPort(d->cmbGPSPort, number);
    unplug();
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
}

// A list's line other than the current one clicked.
void clickAnotherLine(QListWidget* list)
{
    ASSERT_GT(list->count(), 1);
    const int row = list->currentRow() == 0 ? 1 : 0;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

struct SettingsWindow {
    const char* name;
    // How a person opens it: a main-menu item, and where it opens from another window, that
    // window's class and the button or menu item there.
    const char* item;
    const char* windowClass;
    const char* owner;
    const char* ownerControl;
    // The sources whose settings writes this window drives.
    QStringList sources;
    // A change that its OK would store (none: the window is opened and left as it opened).
    std::function<void(QWidget*)> change;
    // An entry its OK refuses, OK pressed (none where the window has nothing to refuse).
    std::function<void(QWidget*)> refuse;
    // What the window shows of the setting the change touches.
    std::function<QString(QWidget*)> shown;
    // A window whose OK opens a device: the command's words when the port chosen cannot be
    // opened ("%1" the port's number). None for the others.
    const char* portGone = nullptr;
};

template <typename W>
W* as(QWidget* w)
{
    auto* window = qobject_cast<W*>(w);
    EXPECT_NE(window, nullptr);
    return window;
}

const std::vector<SettingsWindow>& settingsWindows()
{
    static const std::vector<SettingsWindow> rows = {
        {"General Settings", "mnuConfigProgram", "FrmConfigure", nullptr, nullptr,
         {"src/app/dialogs/frm_configure.cpp"},
         [](QWidget* w) { tick(w->findChild<QCheckBox*>(QStringLiteral("chkUseTides"))); },
         [](QWidget* w) {
             retype(w->findChild<QLineEdit*>(QStringLiteral("Txtboatspeed")), QStringLiteral("1.2.3"));
             QTest::mouseClick(buttonReading(w, {"OK"}), Qt::LeftButton);
         },
         [](QWidget* w) { return QString::number(w->findChild<QCheckBox*>(QStringLiteral("chkUseTides"))->isChecked()); }},
        {"Tide Display Options", "mnuTidesCalculate", "FrmTideOptions", "FrmCorvaneTides", "mnuoutputoptions",
         {"src/tidewindow/windows/frm_tide_options.cpp"},
         [](QWidget* w) {
             auto* o = as<FrmTideOptions>(w);
             tick(o->optDaylightSavings->isChecked() ? o->optNonDaylightsavings : o->optDaylightSavings);
         },
         [](QWidget* w) {
             retype(as<FrmTideOptions>(w)->draughttext, QStringLiteral("1.2.3"));
             QTest::mouseClick(as<FrmTideOptions>(w)->optionsok, Qt::LeftButton);
         },
         [](QWidget* w) { return QString::number(as<FrmTideOptions>(w)->optDaylightSavings->isChecked()); }},
        {"GPS Enable", "mnuGPSattach", "FrmGPSLog", nullptr, nullptr,
         {"src/instruments/windows/frm_gps_log.cpp", "src/app/windows/instruments_wiring.cpp"},
         [](QWidget* w) {
             // The name box emptied, then recording switched off (which greys the box).
             auto* d = as<instruments::FrmGPSLog>(w);
             retype(d->txtFileName, QString());
             tick(d->chkNmeaLogOn);
             pickAnother(d->cmbGPSType);
         },
         [](QWidget* w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return); },
         [](QWidget* w) {
             auto* d = as<instruments::FrmGPSLog>(w);
             return QStringLiteral("recording %1, type %2, port %3")
                 .arg(d->chkNmeaLogOn->isChecked())
                 .arg(d->cmbGPSType->currentText(), d->cmbGPSPort->currentText());
         },
         "The Comm Port %1 requested for the GPS does not exist or is in use."},
        {"AIS Enable", "mnuAISEnable", "FrmGPSLog", nullptr, nullptr,
         {"src/instruments/windows/frm_gps_log.cpp", "src/app/windows/instruments_wiring.cpp"},
         [](QWidget* w) {
             auto* d = as<instruments::FrmGPSLog>(w);
             retype(d->txtFileName, QString());
             tick(d->chkNmeaLogOn);
         },
         [](QWidget* w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return); },
         [](QWidget* w) {
             auto* d = as<instruments::FrmGPSLog>(w);
             return QStringLiteral("recording %1, port %2").arg(d->chkNmeaLogOn->isChecked()).arg(d->cmbGPSPort->currentText());
         },
         "The Comm Port %1 requested for the AIS does not exist or is in use."},
        {"Instrument Configuration", "mnuGPSAISConfig", "FrmAISGPSConfig", nullptr, nullptr,
         {"src/instruments/windows/frm_ais_gps_config.cpp"},
         [](QWidget* w) { tick(as<instruments::FrmAISGPSConfig>(w)->chkGPSCentre); },
         [](QWidget* w) {
             auto* c = as<instruments::FrmAISGPSConfig>(w);
             c->cmbVHFRange->setEditText(QStringLiteral("99999"));
             QTest::mouseClick(c->cmdconfigok, Qt::LeftButton);
         },
         [](QWidget* w) { return QString::number(as<instruments::FrmAISGPSConfig>(w)->chkGPSCentre->isChecked()); }},
        {"Select Chart", "mnuSelectChartVisually", "FrmLoadChart", nullptr, nullptr,
         {"src/app/windows/frm_chart.cpp"},
         [](QWidget* w) { pickAnother(as<FrmLoadChart>(w)->cmbScale); },
         nullptr,
         [](QWidget* w) { return as<FrmLoadChart>(w)->cmbScale->currentText(); }},
        {"Edit Chart Parameters", "mnuChartEdit", "FrmEditChart", nullptr, nullptr,
         {"src/app/windows/frm_chart.cpp"},
         nullptr, // opened and left: its settings are those it opened with
         nullptr,
         [](QWidget* w) { return w->windowTitle(); }},
        {"Tidal Area", "mnuTidesCalculate", "FrmTidesSeaArea", "FrmCorvaneTides", "mnuArea",
         {"src/tides/windows/frm_tides_sea_area.cpp"},
         [](QWidget* w) { clickAnotherLine(as<FrmTidesSeaArea>(w)->FileList); },
         [](QWidget* w) {
             // OK with no area chosen.
             auto* a = as<FrmTidesSeaArea>(w);
             a->lblAreaToUse->clear();
             QTest::mouseClick(a->cmdOk, Qt::LeftButton);
         },
         [](QWidget* w) { return as<FrmTidesSeaArea>(w)->lblAreaToUse->text() + QStringLiteral(" | ") + Config.PortsFileName; }},
        {"Home Port", "mnuTidesCalculate", "FrmPortName", "FrmCorvaneTides", "mnuPortList",
         {"src/tides/windows/frm_port_name.cpp"},
         [](QWidget* w) { clickAnotherLine(as<FrmPortName>(w)->portlist2); },
         nullptr,
         [](QWidget* w) {
             return as<FrmPortName>(w)->portconfigbox->text() + QStringLiteral(" | ") + QString::number(Config.HomePortIndex);
         }},
        {"Create A New Waypoint File", "mnuWayCreateNew", "FrmNewWay", nullptr, nullptr,
         {"src/waypoints/windows/frm_waypoint_files.cpp"},
         [](QWidget* w) { QTest::keyClicks(as<FrmNewWay>(w)->txtNewWayName, QStringLiteral("Passage")); },
         [](QWidget* w) {
             auto* n = as<FrmNewWay>(w);
             retype(n->txtNewWayName, QString());
             QTest::mouseClick(n->cmdOk, Qt::LeftButton);
         },
         [](QWidget* w) { return as<FrmNewWay>(w)->txtNewWayName->text() + QStringLiteral(" | ") + Config.WaypointFileName; }},
        {"GRIB Import", "mnuWindGribImport", "FrmGribImport", nullptr, nullptr,
         {"src/weather/windows/frm_grib_import.cpp"},
         [](QWidget* w) { tick(as<FrmGribImport>(w)->chkUseGrib); },
         nullptr,
         [](QWidget* w) { return QString::number(as<FrmGribImport>(w)->chkUseGrib->isChecked()); }},
    };
    return rows;
}

class RefusedSettingsTest : public test::SampleProgramTest {
protected:
    void beforeProgramStarts() override { answer = false; }

    // Opens the row's window as a person does and works it with `then`; a window still open
    // afterwards is shut. False when it did not open.
    bool inWindow(const SettingsWindow& row, const std::function<void(QWidget*)>& then)
    {
        bool found = false;
        withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(row.item)); }, [&](QWidget* w) {
            const QString name = test::windowClassName(w);
            if (name == QLatin1String(row.windowClass)) {
                if (found)
                    return;
                found = true;
                static_cast<void>(QTest::qWaitForWindowExposed(w, 5000));
                w->activateWindow();
                then(w);
            } else if (row.owner && name == QLatin1String(row.owner)) {
                if (auto* b = w->findChild<QAbstractButton*>(QLatin1String(row.ownerControl)))
                    QTest::mouseClick(b, Qt::LeftButton);
                else if (auto* a = w->findChild<QAction*>(QLatin1String(row.ownerControl)))
                    a->trigger();
                else
                    ADD_FAILURE() << "no " << row.ownerControl << " in " << row.owner;
            }
            if (w->isVisible())
                shut(w);
        });
        return found;
    }

    static QByteArray settingsBytes()
    {
        QFile f(ConfigFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

const QDateTime kLongAgo(QDate(2020, 3, 1), QTime(10, 0), Qt::UTC);

class RefusedSettingsWays : public RefusedSettingsTest,
                            public ::testing::WithParamInterface<std::tuple<size_t, Way>> {};

TEST_P(RefusedSettingsWays, WriteNoSettingAndTheWindowOpensAsBefore)
{
    const SettingsWindow& row = settingsWindows()[std::get<0>(GetParam())];
    const Way way = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(row.name) + ", " + wayName(way));
    // A receiver on COM3 (a pseudo-terminal), listed as the window opens; unplugged before OK.
    const QString gonePort = QStringLiteral("3");
    std::unique_ptr<instruments::test::PtyPair> device;
    if (way == Way::PortGone) {
        ASSERT_TRUE(instruments::test::PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
        device = std::make_unique<instruments::test::PtyPair>();
        ASSERT_TRUE(device->ready());
        parts.serial.setPortPath(2, device->link);
    }

    QString before;
    ASSERT_TRUE(inWindow(row, [&](QWidget* w) { before = row.shown(w); })) << row.name << " did not open";
    // The file as it stands before the window opens, dated long ago: any rewrite dates it now.
    {
        QFile f(ConfigFilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
    }
    const QByteArray bytes = settingsBytes();
    ASSERT_FALSE(bytes.isEmpty());
    messages.clear();

    bool left = false, refusalSaid = false, stayedAfterRefusal = false;
    QString changed;
    ASSERT_TRUE(inWindow(row, [&](QWidget* w) {
        if (row.change) {
            row.change(w);
            changed = row.shown(w);
            EXPECT_NE(changed, before) << "the change did not show in " << row.name;
        }
        switch (way) {
        case Way::RefusedOk: {
            const qsizetype said = messages.size();
            row.refuse(w);
            refusalSaid = messages.size() > said;
            stayedAfterRefusal = w->isVisible();
            QWidget* focus = w->focusWidget() ? w->focusWidget() : w;
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        }
        case Way::Esc: {
            QWidget* focus = w->focusWidget() ? w->focusWidget() : w;
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        }
        case Way::Cancel: {
            QPushButton* cancel = buttonReading(w, {"Cancel", "Close"});
            ASSERT_NE(cancel, nullptr) << "no Cancel in " << row.name;
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
        }
        case Way::CloseBox:
            w->close();
            break;
        case Way::PortGone:
            okOnAGonePort(w, gonePort, [&] { device->close(); });
            break;
        }
        left = !w->isVisible();
    }));
    EXPECT_TRUE(left) << row.name << " stayed open after " << wayName(way);
    if (way == Way::RefusedOk) {
        EXPECT_TRUE(refusalSaid) << "the OK was not refused with a message";
        EXPECT_TRUE(stayedAfterRefusal);
    }
    if (way == Way::PortGone) {
        const QString said = QString::fromLatin1(row.portGone).arg(gonePort);
        EXPECT_EQ(messages.filter(said).size(), 1) << "the command was not refused: " << messages.join(" | ").toStdString();
    }
    // The next opening (left by Esc, which writes nothing either).
    QString after;
    ASSERT_TRUE(inWindow(row, [&](QWidget* w) { after = row.shown(w); }));
    EXPECT_EQ(settingsBytes(), bytes) << "the settings file's bytes changed: " << messages.join(" | ").toStdString();
    EXPECT_EQ(QFileInfo(ConfigFilePath()).lastModified().toUTC(), kLongAgo)
        << "the settings file was written again";

    EXPECT_EQ(after, before) << "the next opening shows what the left window held (" << changed.toStdString() << ")";
}

std::string rowName(const ::testing::TestParamInfo<std::tuple<size_t, Way>>& info)
{
    std::string name = settingsWindows()[std::get<0>(info.param)].name;
    const char* ways[] = {"RefusedOk", "Esc", "Cancel", "CloseBox", "PortGone"};
    name += std::string("_") + ways[int(std::get<1>(info.param))];
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
            out += c;
    return out;
}

// Every window by every way out; a refused OK where the window has something to refuse, an OK
// on a port that is gone where the window chooses a device.
std::vector<std::tuple<size_t, Way>> everyWayOut()
{
    std::vector<std::tuple<size_t, Way>> cases;
    for (size_t i = 0; i < settingsWindows().size(); ++i)
        for (Way way : {Way::RefusedOk, Way::Esc, Way::Cancel, Way::CloseBox, Way::PortGone})
            if ((way != Way::RefusedOk || settingsWindows()[i].refuse) && (way != Way::PortGone || settingsWindows()[i].portGone))
                cases.emplace_back(i, way);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EverySettingsWindow, RefusedSettingsWays, ::testing::ValuesIn(everyWayOut()), rowName);

// Every call of a settings writer in the program's sources: the table's windows drive it, or it
// is a command with nothing to refuse or cancel (a menu switch, a pick that is its own command).
struct RegisteredWriter {
    const char* source;
    int calls;
    // The table's rows that drive these calls, or why they have none.
    QStringList rows;
    const char* noWindow;
};

const std::vector<RegisteredWriter>& registeredWriters()
{
    static const std::vector<RegisteredWriter> writers = {
        {"src/app/dialogs/frm_configure.cpp", 1, {"General Settings"}, nullptr},
        {"src/tidewindow/windows/frm_tide_options.cpp", 1, {"Tide Display Options"}, nullptr},
        {"src/app/windows/instruments_wiring.cpp", 3, {"GPS Enable", "AIS Enable"},
         "besides the enable windows' writer: the four AIS display switches of the View menu, each a "
         "command of its own, and Historical Track's question, whose Cancel and No write nothing"},
        {"src/instruments/windows/frm_ais_gps_config.cpp", 1, {"Instrument Configuration"}, nullptr},
        {"src/app/windows/frm_chart.cpp", 2, {"Select Chart", "Edit Chart Parameters"},
         "besides the chart windows: Display Wind Over Route, a menu switch"},
        {"src/tides/windows/frm_tides_sea_area.cpp", 1, {"Tidal Area"}, nullptr},
        {"src/tides/windows/frm_port_name.cpp", 1, {"Home Port"}, nullptr},
        {"src/waypoints/windows/frm_waypoint_files.cpp", 2, {"Create A New Waypoint File"},
         "besides: Select Waypoint File's pick of a file, written as it is picked, after its checks"},
        {"src/weather/windows/frm_grib_import.cpp", 2, {"GRIB Import"},
         "besides: the GRIB file's folder, written when a file is chosen and read"},
        {"src/app/windows/weather_wiring.cpp", 1, {}, "the Wind menu's source items, each a command of its own"},
        {"src/passage/windows/leg_setup_window.cpp", 1, {},
         "the leg set-up windows' wind options tick, written as it is clicked (the windows have no OK)"},
        {"src/waypoints/windows/frm_txt_file_import.cpp", 1, {},
         "the text import's source folder, written when a file is chosen in the file window"},
        {"src/chart/windows/chart_pane.cpp", 2, {},
         "the View menu's layer switches, and the chart shown kept in the record when another "
         "could not be shown"},
        {"src/chart/windows/chart_pane_keys.cpp", 1, {}, "the chart stepping keys, each a command of its own"},
    };
    return writers;
}

TEST(RefusedSettingsRegister, EveryCallOfASettingsWriterIsRegistered)
{
    // The writers of the settings record; their own definitions (and the start-up's defaults)
    // live in foundation/config.cpp.
    static const QRegularExpression call(QStringLiteral("\\b(writeConfigFile|WriteConfig|ChangeConfig|ChangeConfigOnFile)\\s*\\("));
    static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    const QString root = QStringLiteral(CORVANE_SOURCE_DIR);
    std::map<QString, int> found;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString source = QDir(root).relativeFilePath(path);
        if (source == QLatin1String("src/foundation/config.cpp"))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        QString text = QString::fromUtf8(f.readAll());
        text.remove(comment);
        const int n = int(text.count(call));
        if (n > 0)
            found[source] = n;
    }
    ASSERT_FALSE(found.empty());

    std::set<QString> rows;
    for (const SettingsWindow& w : settingsWindows())
        rows.insert(QString::fromLatin1(w.name));
    std::map<QString, const RegisteredWriter*> registered;
    for (const RegisteredWriter& r : registeredWriters()) {
        registered[QString::fromLatin1(r.source)] = &r;
        EXPECT_TRUE(!r.rows.isEmpty() || r.noWindow) << r.source << " has neither a row nor a reason";
        for (const QString& name : r.rows) {
            EXPECT_TRUE(rows.count(name)) << r.source << " names the row \"" << name.toStdString() << "\", which the table lacks";
            bool cited = false;
            for (const SettingsWindow& w : settingsWindows())
                cited = cited || (name == QLatin1String(w.name) && w.sources.contains(QString::fromLatin1(r.source)));
            EXPECT_TRUE(cited) << "the row \"" << name.toStdString() << "\" does not name " << r.source;
        }
    }
    for (const auto& [source, n] : found) {
        const auto r = registered.find(source);
        if (r == registered.end()) {
            ADD_FAILURE() << source.toStdString() << " writes the settings record (" << n
                          << " calls) and has no row in the refused-settings table nor a reason in its register";
            continue;
        }
        EXPECT_EQ(n, r->second->calls) << source.toStdString()
                                       << ": the register holds another number of settings writes than the source makes;"
                                          " give the new write its row or its reason";
    }
    for (const RegisteredWriter& r : registeredWriters())
        EXPECT_TRUE(found.count(QString::fromLatin1(r.source))) << r.source << " no longer writes the settings record";
}

} // namespace refused_settings_test
