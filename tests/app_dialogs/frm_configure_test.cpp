// The general settings dialog driven as a person would: typing, ticking, OK and Cancel, and
// what ends up in the settings file.
#include "app/dialogs/frm_configure.h"
#include "dialogs_test_support.h"
#include "foundation/config.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane {
namespace {

// Runs a FrmConfigure through its real widgets, found by object name, and checks where the
// settings end up: the settings file, the global Config and the calls made to the program's side.
// SetUp puts one default record in both the global and the file. The tests then open a dialog,
// type, tick and click, and read the file back. RecordingProgram writes what the dialog asks for
// into the fixture's own fields. TearDown puts Config back, since the global outlives each test.
class FrmConfigureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Config;
        Config = defaultConfig(QStringLiteral("/app"), QStringLiteral("/docs"));
        // File and global start from the same record, so a later difference comes from the dialog.
        // Being fatal, a failed write makes googletest skip the test body, while TearDown still
        // runs.
        ASSERT_TRUE(writeConfigFile(ConfigFilePath(), Config));
    }
    void TearDown() override { Config = saved; }

    // The caller owns the dialog. The exposure check is an EXPECT because a fatal assertion can
    // only stand in a function that returns void.
    std::unique_ptr<FrmConfigure> open()
    {
        auto dialog = std::make_unique<FrmConfigure>(program);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    // The program's side of "OK", recording what it was asked.
    struct RecordingProgram final : ConfigureProgram {
        explicit RecordingProgram(FrmConfigureTest& t) : test(t) {}
        void SetUseLeewayInCalc(int16_t v) override { test.useLeeway = v; }
        void SetRouteBoatSpeed(float v) override { test.routeSpeed = v; }
        // Kept as 1 or 0, so that the starting -1 still tells that no call came.
        void SetStreamMenusVisible(bool shown) override { test.streamMenus = shown ? 1 : 0; }
        // Counts the runs, so a test can ask for exactly one and not just for at least one.
        void RerunTidePreparation() override { ++test.tideRuns; }
        FrmConfigureTest& test;
    };
    // Finds a widget by type and object name together. A wrong name or a changed widget type both
    // give null, and the failure then prints the name that was asked for.
    template <typename T>
    static T* child(FrmConfigure& d, const char* name)
    {
        T* w = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Replaces the text by key events, since setText would go past the typing filter. Without the
    // select-all and Backspace, typing "6.5" into a box showing "5" would join the old text to the
    // new.
    static void retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Reads the file anew on each call, so the result is what was written and not what Config
    // holds.
    static ConfigRecord stored()
    {
        ConfigRecord c;
        EXPECT_TRUE(readConfigFile(ConfigFilePath(), c));
        return c;
    }

    test::TempFolders folders;
    ConfigRecord saved;
    // This value and those below mark that nothing was called. Googletest builds a new fixture for
    // each test, so they start over every time.
    int16_t useLeeway = 99;
    float routeSpeed = -1;
    int streamMenus = -1;
    int tideRuns = 0;
    RecordingProgram program{*this};
};

// Nothing is typed here, so the expected texts follow from defaultConfig; a changed default there
// needs a change here too.
TEST_F(FrmConfigureTest, ShowsTheStoredSettings)
{
    auto d = open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("  Configuration - General Settings    "));
    auto* tabs = child<QTabWidget>(*d, "SSTab1");
    ASSERT_EQ(tabs->count(), 5);
    const QStringList names = {"General", "Wind", "Time", "Tidal Streams", "Waypoints"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabs->tabText(i), names[i]);
    EXPECT_EQ(child<QLineEdit>(*d, "Txtboatspeed")->text(), QStringLiteral("5"));
    EXPECT_EQ(child<QLineEdit>(*d, "Txtvariation")->text(), QStringLiteral("2W"));
    EXPECT_EQ(child<QLineEdit>(*d, "txtCalcInterval")->text(), QStringLiteral("5"));
    EXPECT_EQ(child<QComboBox>(*d, "cmbTextSize")->currentText(), QStringLiteral("22"));
    EXPECT_EQ(child<QComboBox>(*d, "cmbThreshold")->currentText(), QStringLiteral("3.0"));
    EXPECT_EQ(child<QComboBox>(*d, "cmbWaySize")->currentText(), QStringLiteral("Medium"));
    EXPECT_TRUE(child<QRadioButton>(*d, "optStandardTime")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*d, "chkUseTides")->isChecked());
    EXPECT_EQ(child<QPushButton>(*d, "cmdconfigok")->text(), QStringLiteral(" OK"));
    // The swatch shows the stored colour (waypoints blue).
    EXPECT_EQ(child<QFrame>(*d, "pctWayCol")->palette().color(QPalette::Window), QColor(0, 0, 255));
}

TEST_F(FrmConfigureTest, TypingFilters)
{
    auto d = open();
    // A refused key beeps (through the program's beep, so it can be heard or counted) except
    // where the box drops it silently; a full box takes no more keys without a beep.
    struct Case { const char* box; const char* typed; const char* shown; int beeps; };
    // Each row gives the box, the keys, the text left and the beeps. In "3xe" the x is refused
    // with one beep and the e goes in as E, which leaves "3E". In "0.0012" the last 2 finds five
    // characters in the box and is dropped without a beep.
    const Case cases[] = {
        {"Txtboatspeed", "6a.5", "6.5", 1},          // letters dropped
        {"Txtboatspeed", "12345", "1234", 0},        // at most four characters
        {"Txtvariation", "12w", "12W", 0},           // "w" typed as "W"
        {"Txtvariation", "3xe", "3E", 1},
        {"txtCalcInterval", "1.5", "15", 1},         // no point
        {"txtErrorCircle", "0.25", "0.25", 0},
        // "," reaches the box in every locale (OK refuses "0,25" by the box's name where it is no
        // decimal separator); a letter is refused without a beep.
        {"txtErrorCircle", "0,x25", "0,25", 0},
        {"txtCPAWind", "4.5", "45", 1},
        {"txtLeeway", "7b", "7", 1},
        {"txtSearchCircle", "0.0012", "0.001", 0},   // any key, five characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto* edit = child<QLineEdit>(*d, c.box);
        // In place before the first key, and new for each row, so the count covers that row's keys
        // alone.
        test::MessageCatcher messages;
        retype(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(messages.beeps, c.beeps);
    }
    // A shown value the typing filter would not let in can still be corrected.
    auto* interval = child<QLineEdit>(*d, "txtCalcInterval");
    // setText brings in a point that typing cannot: above, "1.5" came out as "15". The "2." left
    // after the Backspace is no typable text either, so this holds only if deleting is not held to
    // the typing rule.
    interval->setText(QStringLiteral("2.5"));
    interval->setFocus();
    // Moves the cursor to the end without selecting, so Backspace takes away the 5 and nothing
    // else.
    interval->end(false);
    QTest::keyClick(interval, Qt::Key_Backspace);
    EXPECT_EQ(interval->text(), QStringLiteral("2."));
    // Combo boxes that take no typing keep their text.
    auto* textSize = child<QComboBox>(*d, "cmbTextSize");
    // The keys go to the inner line edit, which Qt gives to editable combos only, so it is a
    // filter and not a plain list that keeps the 9 out.
    textSize->lineEdit()->setFocus();
    QTest::keyClicks(textSize->lineEdit(), QStringLiteral("9"));
    EXPECT_EQ(textSize->currentText(), QStringLiteral("22"));
}

TEST_F(FrmConfigureTest, OkWritesTheSettingsAndUpdatesTheProgram)
{
    auto d = open();
    retype(child<QLineEdit>(*d, "Txtboatspeed"), QStringLiteral("6.5"));
    retype(child<QLineEdit>(*d, "Txtvariation"), QStringLiteral("3e"));
    child<QCheckBox>(*d, "chkLeeway")->setChecked(true);
    child<QComboBox>(*d, "cmbTextSize")->setCurrentText(QStringLiteral("14"));
    child<QComboBox>(*d, "cmbWaySize")->setCurrentText(QStringLiteral("Large"));
    child<QCheckBox>(*d, "chkUseSmartMet")->setChecked(true);

    // Another window changed the file meanwhile: the file is the authority.
    ConfigRecord onFile = stored();
    // The dialog was opened before this write, so the new port survives only if OK starts from the
    // file as it is now and not from a copy taken on opening.
    onFile.HomePortName = QStringLiteral("Ramsgate");
    ASSERT_TRUE(writeConfigFile(ConfigFilePath(), onFile));

    test::MessageCatcher messages;
    QTest::mouseClick(child<QPushButton>(*d, "cmdconfigok"), Qt::LeftButton);
    // A refused entry would show up as a message; joining the texts puts its wording into the test
    // output.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);

    const ConfigRecord c = stored();
    // 6.5 has an exact binary form, so the float can be compared without a tolerance.
    EXPECT_EQ(c.BoatSpeed, 6.5f);
    // Typed as "3e" and stored as 3.0: an easterly variation is positive in the record.
    EXPECT_EQ(c.MagneticVariation, 3.0f);
    EXPECT_EQ(c.LeewayOn, 1);
    EXPECT_EQ(c.AnimationTextSize, 14);
    EXPECT_EQ(c.WaypointSize, 10);
    // The tick and the stored flag are opposites: ticking chkUseSmartMet stores 0 here.
    EXPECT_EQ(c.UseManualWind, 0);
    EXPECT_EQ(c.HomePortName, QStringLiteral("Ramsgate"));
    EXPECT_EQ(c.TrackColour, c.BoatColour);
    // The file is one record of fixed length, so saving must neither append to it nor leave it
    // short.
    EXPECT_EQ(test::readFile(ConfigFilePath()).size(), ConfigRecordLength);
    // Compares the whole record, so Config must also have picked up Ramsgate, which had been
    // written to the file alone.
    EXPECT_EQ(Config, c);

    EXPECT_EQ(useLeeway, 1);
    EXPECT_EQ(routeSpeed, 6.5f);
    // The streams box was left as it was, and the program is told its state all the same.
    EXPECT_EQ(streamMenus, 1);
    EXPECT_EQ(tideRuns, 1);   // OK ends in the one refresh every changed setting gets
}

TEST_F(FrmConfigureTest, RefusedEntryKeepsTheDialogAndTheFile)
{
    struct Case { const char* box; bool combo; const char* text; const char* message; bool beep; };
    // A plain "5" is refused as a variation because it has no E or W. The messages are compared in
    // full, wording included.
    const Case cases[] = {
        {"Txtvariation", false, "5", "Enter a valid for Variation", false},
        {"txtErrorCircle", false, "0.0", "Enter a value greater than 0 for Acceptable Calculation Error Distance", true},
        {"txtCalcInterval", false, "0", "Enter a value for Calculation Interval", true},
        {"cmbWindFontSize", true, "huge", "Enter a number for Wind Text Font Size", false},
        {"cmbBarbSpacing", true, "0", "Barb spacing =0 !!", false},
        {"cmbThreshold", true, "", "Enter a number for Slack Water Reporting Threshold", false},
    };
    // One reading serves all rows, because no row may change the file.
    const QByteArray before = test::readFile(ConfigFilePath());
    const ConfigRecord configBefore = Config;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto d = open();
        // A good entry goes in beside the bad one, so that a partial save would show as a speed of
        // 7 in the file, in Config or in routeSpeed.
        retype(child<QLineEdit>(*d, "Txtboatspeed"), QStringLiteral("7"));
        if (c.combo)
            child<QComboBox>(*d, c.box)->setCurrentText(QString::fromLatin1(c.text));
        else
            retype(child<QLineEdit>(*d, c.box), QString::fromLatin1(c.text));
        test::MessageCatcher messages;
        QTest::mouseClick(child<QPushButton>(*d, "cmdconfigok"), Qt::LeftButton);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_EQ(messages.texts[0], QString::fromLatin1(c.message));
        EXPECT_EQ(messages.titles[0], QStringLiteral("Corvane"));
        EXPECT_EQ(messages.beeps, c.beep ? 1 : 0);
        EXPECT_TRUE(d->isVisible());
        // The refused box is brought into view with the focus.
        QWidget* box = child<QWidget>(*d, c.box);
        // isVisible is true only if every parent is shown too, and a tab widget hides the pages
        // that are not current. A box on another page therefore passes only when its tab has been
        // brought up.
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(test::readFile(ConfigFilePath()), before);
        EXPECT_EQ(Config, configBefore);
        EXPECT_EQ(routeSpeed, -1.0f);
        // The user's entries stay for correcting.
        EXPECT_EQ(child<QLineEdit>(*d, "Txtboatspeed")->text(), QStringLiteral("7"));
    }
}

TEST_F(FrmConfigureTest, FailedWriteSaysSoAndKeepsTheDialogOpen)
{
    auto d = open();
    retype(child<QLineEdit>(*d, "Txtboatspeed"), QStringLiteral("8"));
    // A folder where the settings file should be: it can be neither read nor replaced.
    ASSERT_TRUE(QFile::remove(ConfigFilePath()));
    // The file has to go first, as mkpath cannot make a folder where a file of that name stands.
    ASSERT_TRUE(QDir().mkpath(ConfigFilePath()));
    const ConfigRecord before = Config;
    test::MessageCatcher messages;
    QTest::mouseClick(child<QPushButton>(*d, "cmdconfigok"), Qt::LeftButton);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Unable to save the settings.")));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Config, before);
    // Still the marker value: the program is not told of a speed that was not saved.
    EXPECT_EQ(routeSpeed, -1.0f);
}

TEST_F(FrmConfigureTest, CancelWritesNothing)
{
    // Read before the dialog opens, so that a write on opening would be noticed as well as one on
    // Cancel.
    const QByteArray before = test::readFile(ConfigFilePath());
    auto d = open();
    retype(child<QLineEdit>(*d, "Txtboatspeed"), QStringLiteral("9"));
    QTest::mouseClick(child<QPushButton>(*d, "cmdconfigcancel"), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(test::readFile(ConfigFilePath()), before);
    EXPECT_EQ(Config.BoatSpeed, 5.0f);
}

TEST_F(FrmConfigureTest, UntickingStreamsHidesTheStreamMenus)
{
    auto d = open();
    child<QCheckBox>(*d, "chkUseTides")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(*d, "cmdconfigok"), Qt::LeftButton);
    // 0 is a call that hides the menus; without any call the value would still be -1.
    EXPECT_EQ(streamMenus, 0);
    EXPECT_EQ(stored().StreamDataAvailable, 0);
}

TEST_F(FrmConfigureTest, ChangingThePcClockRerunsTheTides)
{
    auto d = open();
    child<QRadioButton>(*d, "optSummerTime")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(*d, "cmdconfigok"), Qt::LeftButton);
    // Still one run, as in the OK test above where the clock was left alone; the changed clock
    // adds no second one.
    EXPECT_EQ(tideRuns, 1);
    // Summer time is stored as -1 while LeewayOn is stored as 1, so code reading these fields
    // cannot count on one common value for "on".
    EXPECT_EQ(stored().PCClockSummerTime, -1);
}

TEST_F(FrmConfigureTest, ColourButtons)
{
    auto d = open();
    QList<QColor> initials;
    std::optional<QColor> answer = QColor(10, 20, 30);
    // Stands in for the colour dialog. It holds answer by reference, so the reset further down
    // turns the next call into a cancelled one.
    d->chooseColour = [&](QWidget*, const QColor& initial) {
        initials << initial;
        return answer;
    };
    QTest::mouseClick(child<QPushButton>(*d, "cmdWayCol"), Qt::LeftButton);
    EXPECT_EQ(child<QFrame>(*d, "pctWayCol")->palette().color(QPalette::Window), QColor(10, 20, 30));
    // Cancelled: the pending colour stays; the dialog starts on the colour it last returned.
    answer.reset();
    QTest::mouseClick(child<QPushButton>(*d, "cmdSetCOGCol"), Qt::LeftButton);
    ASSERT_EQ(initials.size(), 2);
    // Black, and not the waypoints' stored blue, so the starting colour is not taken from the
    // setting that the button changes.
    EXPECT_EQ(initials[0], QColor(Qt::black));
    EXPECT_EQ(initials[1], QColor(10, 20, 30));
    QTest::mouseClick(child<QPushButton>(*d, "cmdconfigok"), Qt::LeftButton);
    const ConfigRecord c = stored();
    EXPECT_EQ(c.WaypointColour, RGBColour(10, 20, 30));
    EXPECT_EQ(c.PredictedCOGColour, RGBColour(0, 89, 89));
}

TEST_F(FrmConfigureTest, DoubleClickOnTheDialogAsksForTheToolsMenu)
{
    auto d = open();
    QSignalSpy spy(d.get(), &FrmConfigure::toolsMenuRequested);
    // On the tabs: nothing.
    auto* tabs = child<QTabWidget>(*d, "SSTab1");
    // Qt passes a mouse event that a child ignores on to its parent, so a double click on a page
    // could reach the dialog; it must not raise the signal.
    QTest::mouseDClick(tabs->currentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(spy.count(), 0);
    // On the dialog's own margin.
    QTest::mouseDClick(d.get(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
} // namespace corvane
