// The true and apparent wind window driven as a person would: options, typed boxes, the two
// calculations, Exit and the title bar's close.

#include "foundation/config.h"
#include "support/message_catcher.h"
#include "support/test_support.h"
#include "weather/windows/frm_true_app_wind.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace corvane {
namespace {

// Each test gets a shown window, a settings file in a folder of its own and a known WindSettings
// record. The tests drive the window through its own widgets, then look at four places: the boxes,
// the two floats below, the global WindSettings and the file on disk.
class TrueAppWindWindow : public ::testing::Test {
protected:
    // The order matters: the folders and the settings record are in place before the window is
    // built, so whatever the window reads on opening comes from the test and not from the machine.
    void SetUp() override
    {
        folders = std::make_unique<test::TempFolders>();
        QDir().mkpath(QDir(folders->appData()).filePath("CorvaneVexa"));
        saved = WindSettings;
        WindSettings = WindConfigRecord{};
        // The five indexes all differ, so a test that reads them back would notice two fields
        // exchanged. The value 4 for DirectionIndex is also what the way-out test expects when no
        // direction option was clicked.
        WindSettings.ApparentForceIndex = 1;
        WindSettings.ApparentDirectionIndex = 2;
        WindSettings.ForceIndex = 3;
        WindSettings.DirectionIndex = 4;
        WindSettings.SetUpIndex = 6;
        // These texts differ from those the window opens with ("7" and "134"), so a test can tell
        // whether a value came from the boxes or was left over from the settings.
        WindSettings.TrueWindSpeedText = "5.0";
        WindSettings.TrueWindDirectionText = "290";
        window = std::make_unique<FrmTrueAppWind>(trueSpeed, trueDirection);
        window->show();
    }
    // The window goes first, while the folder, the message catcher and the two floats it was given
    // still exist. The global record is then put back, so nothing a test kept in it reaches the
    // next test.
    void TearDown() override
    {
        window.reset();
        WindSettings = saved;
        folders.reset();
    }
    // Replaces the text by key presses and not by setText, so each character passes the box's own
    // key handling, including its beeps and its length limit. Selecting all first makes one
    // Backspace empty the box, whatever it held.
    static void type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Reads the settings back from disk, so a test can tell what was written from what is only in
    // WindSettings. EXPECT is used because gtest's ASSERT macros can't return from a function that
    // returns a value; after a failed read the caller still gets a record.
    WindConfigRecord savedFile() const
    {
        WindConfigRecord r;
        EXPECT_TRUE(readWindConfigFile(WindConfigFilePath(), r));
        return r;
    }

    std::unique_ptr<test::TempFolders> folders;
    std::unique_ptr<FrmTrueAppWind> window;
    // The true wind in use, handed to the window, which writes its results back here. The start
    // values 3 and 33 match no text the window opens with, so an unwanted write shows up.
    float trueSpeed = 3;
    float trueDirection = 33;
    // Collects the message texts, their titles and the count of beeps in place of showing them, so
    // a refusal doesn't stop the test on a dialog. It gathers until cleared, which is why the
    // table tests empty it for each row.
    test::MessageCatcher caught;
    WindConfigRecord saved;
};

// The indexes saved in SetUp don't preselect anything: all the options start unchecked. Entry 0 of
// the true direction group is hidden and the compass points start at 1, in steps of 22.5 degrees
// clockwise. A point's index is therefore 1 + bearing / 22.5: EAST is 1 + 90 / 22.5 = 5 and SOUTH
// is 1 + 180 / 22.5 = 9.
TEST_F(TrueAppWindWindow, OpensWithItsInitialTextsAndNoOptionChosen)
{
    EXPECT_EQ(window->windowTitle(), "True and Apparent Wind");
    EXPECT_EQ(window->txtWindDir->text(), "134");
    EXPECT_EQ(window->txtWindSpeed->text(), "7");
    EXPECT_EQ(window->txtAppWindDir->text(), "134");
    EXPECT_EQ(window->txtAppWindSpeed->text(), "7");
    EXPECT_EQ(window->txtBoatSpeed->text(), "5");
    EXPECT_FALSE(window->optDirTrue[0]->isVisible());
    EXPECT_EQ(window->optDirTrue[1]->text(), "North");
    EXPECT_EQ(window->optDirApp[1]->text(), "NORTH");
    EXPECT_EQ(window->optDirApp[9]->text(), "SOUTH");
    EXPECT_EQ(window->optForceApp[7]->text(), "Force 7");
    for (auto* group : {&window->optDirTrue, &window->optDirApp})
        for (QRadioButton* o : *group)
            EXPECT_FALSE(o->isChecked());
    EXPECT_TRUE(window->fraTrueDirection->font().bold());
    EXPECT_TRUE(window->optDirTrue[5]->font().bold()) << "EAST is a principal point";
    EXPECT_FALSE(window->optDirTrue[6]->font().bold()) << "ESE is not";
    EXPECT_FALSE(window->txtWindDir->font().bold());
}

// The boat's speed is added along the bow. For 10 knots from 045 and a boat speed of 5, the part
// from ahead is 7.07 + 5 = 12.07 and the part from the side 7.07. That makes 13.99 knots, shown as
// 14.0, from 30.4 degrees, shown as 030.
TEST_F(TrueAppWindWindow, TypedTrueWindGivesTheApparentWind)
{
    type(window->txtWindDir, "045");
    type(window->txtWindSpeed, "10");
    type(window->txtBoatSpeed, "5");
    QTest::mouseClick(window->cmdCalcApparent, Qt::LeftButton);
    EXPECT_EQ(window->txtAppWindSpeed->text(), "14.0");
    EXPECT_EQ(window->txtAppWindDir->text(), "030");
    EXPECT_TRUE(caught.texts.isEmpty());
    EXPECT_EQ(trueSpeed, 3) << "the apparent wind sets no true wind";
}

// A wind that shows as nought is calm, from 000, whatever the person's decimal separator: no
// apparent wind of a following wind as fast as the boat, no true wind of a boat in still air,
// and a wind too light to show; a wind of a tenth of a knot keeps its direction. Typed and read
// back in en_GB and de_DE ("0,0" in de_DE).
TEST_F(TrueAppWindWindow, AWindThatShowsAsNoughtIsCalmInEveryLocale)
{
    // Each row is worked along the bow line, so the result is a plain sum. From 180 at 5.04 with
    // the boat at 5, 0.04 is left over and shows as 0.0, so the direction must show 000 and not
    // 180. At 5.1 the 0.1 left over does show, and 180 stays.
    const struct {
        const char* what;
        bool toApparent;
        const char* direction;
        const char* speed; // "." stands for the person's decimal separator
        const char* boat;
        const char* shownSpeed;
        const char* shownDirection;
    } cases[] = {
        {"no apparent wind at all", true, "180", "5", "5", "0.0", "000"},
        {"no true wind at all", false, "0", "5", "5", "0.0", "000"},
        {"an apparent wind too light to show", true, "180", "5.04", "5", "0.0", "000"},
        {"a true wind too light to show", false, "0", "5", "5.04", "0.0", "000"},
        {"a tenth of a knot from astern", true, "180", "5.1", "5", "0.1", "180"},
    };
    const QLocale before;
    // Puts the default locale back however the test ends. The default is shared by the whole
    // process, so tests that run later would otherwise read and show numbers in German form.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany)}) {
        // The window from SetUp stays open across both locales, so the rows pass only if the
        // window looks up the decimal separator when it calculates and not once when it's built.
        QLocale::setDefault(locale);
        const QString point = locale.decimalPoint();
        // Turns the table's "." into the locale's separator, so one table serves both: "5.04"
        // stays as it is in en_GB and becomes "5,04" in de_DE. It is used for the expected result
        // as well as the typed text.
        const auto inForm = [&](const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('.'), point); };
        for (const auto& c : cases) {
            SCOPED_TRACE(locale.name().toStdString() + " " + c.what);
            // Both calculations share one table. The row's side gives the two boxes typed into,
            // and the results are read from the opposite pair.
            QLineEdit* direction = c.toApparent ? window->txtWindDir : window->txtAppWindDir;
            QLineEdit* speed = c.toApparent ? window->txtWindSpeed : window->txtAppWindSpeed;
            QLineEdit* resultSpeed = c.toApparent ? window->txtAppWindSpeed : window->txtWindSpeed;
            QLineEdit* resultDirection = c.toApparent ? window->txtAppWindDir : window->txtWindDir;
            type(direction, QString::fromLatin1(c.direction));
            type(speed, inForm(c.speed));
            type(window->txtBoatSpeed, inForm(c.boat));
            QTest::mouseClick(c.toApparent ? window->cmdCalcApparent : window->cmdCalcTrueWind, Qt::LeftButton);
            EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join(" | ").toStdString();
            caught.texts.clear();
            EXPECT_EQ(resultSpeed->text(), inForm(c.shownSpeed));
            EXPECT_EQ(resultDirection->text(), QString::fromLatin1(c.shownDirection));
            // Only the calculation of the true wind sets the wind in use. "000" read as a number
            // is 0, while the float starts at 33, so the first such row proves that the calm
            // direction is passed on too.
            if (!c.toApparent) {
                EXPECT_EQ(trueDirection, QString::fromLatin1(c.shownDirection).toFloat()) << "the true wind in use";
            }
        }
    }
}

// Clicking an option fills the box on its own side and leaves the other side alone. The tests on
// either side of the calculation show that a direction option writes plain figures ("0"), while a
// calculated direction is padded to three ("030").
TEST_F(TrueAppWindWindow, OptionsWriteTheirTextsIntoTheirOwnBoxes)
{
    QTest::mouseClick(window->optDirTrue[13], Qt::LeftButton); // WEST
    EXPECT_EQ(window->txtWindDir->text(), "270");
    // A true direction option sets the true wind direction in use at once, with no calculation,
    // unlike the strength options further down.
    EXPECT_EQ(trueDirection, 270);
    type(window->txtWindSpeed, "10");
    QTest::mouseClick(window->cmdCalcApparent, Qt::LeftButton);
    // The wind is square on the beam, so the speed is the root of 10² + 5² = 125, or 11.18. The
    // angle is 63.4 degrees to the left of the bow, and 360 - 63.4 = 296.6 is shown as 297.
    EXPECT_EQ(window->txtAppWindSpeed->text(), "11.2");
    EXPECT_EQ(window->txtAppWindDir->text(), "297");

    QTest::mouseClick(window->optDirApp[1], Qt::LeftButton); // NORTH
    EXPECT_EQ(window->txtAppWindDir->text(), "0");
    EXPECT_EQ(window->txtWindDir->text(), "270");

    QTest::mouseClick(window->optTrueForce[4], Qt::LeftButton);
    EXPECT_EQ(window->txtWindSpeed->text(), "14");
    EXPECT_EQ(trueSpeed, 3) << "a strength option leaves the true wind speed";

    QTest::mouseClick(window->optForceApp[6], Qt::LeftButton);
    EXPECT_EQ(window->txtAppWindSpeed->text(), "24");
}

// The same triangle backwards, with the boat speed left at its initial 5. From 14 knots at 030 the
// part from ahead is 12.12 - 5 = 7.12 and the part from the side 7.00, which gives 9.99 knots from
// 44.5 degrees.
TEST_F(TrueAppWindWindow, ApparentWindGivesTheTrueWindAndMakesItCurrent)
{
    type(window->txtAppWindDir, "030");
    type(window->txtAppWindSpeed, "14");
    QTest::mouseClick(window->cmdCalcTrueWind, Qt::LeftButton);
    EXPECT_EQ(window->txtWindSpeed->text(), "10.0");
    EXPECT_EQ(window->txtWindDir->text(), "044");
    // The exact comparisons hold because the wind in use takes the rounded figures shown in the
    // boxes, 10 and 44, and not the unrounded 9.99 and 44.5.
    EXPECT_EQ(trueSpeed, 10);
    EXPECT_EQ(trueDirection, 44);
}

// Four refused clicks in a row on one window. A boat speed of 0 is refused by both calculations,
// each in its own words, and has to be put back to 5 before the direction checks can be reached.
// The messages are compared as one list, so a missing, extra or reordered one fails the test.
TEST_F(TrueAppWindWindow, RefusalsShowTheirMessageAndKeepTheBoxes)
{
    type(window->txtBoatSpeed, "0");
    QTest::mouseClick(window->cmdCalcApparent, Qt::LeftButton);
    QTest::mouseClick(window->cmdCalcTrueWind, Qt::LeftButton);
    type(window->txtBoatSpeed, "5");
    type(window->txtWindDir, "360");
    QTest::mouseClick(window->cmdCalcApparent, Qt::LeftButton);
    type(window->txtAppWindDir, "999");
    QTest::mouseClick(window->cmdCalcTrueWind, Qt::LeftButton);
    EXPECT_EQ(caught.texts,
              (QStringList{"Set boat speed", "Set Speed Over Ground",
                           "Check True Wind Direction\r\nDirection \"360\": the true wind direction must be a number "
                           "from 0 to 359 degrees",
                           "Check Apparent Wind Direction\r\nApparent Wind Direction \"999\": the apparent wind "
                           "direction must be a number from 0 to 359 degrees"}));
    // value(0) gives an empty string when nothing was caught, where indexing an empty list would
    // stop the program.
    EXPECT_EQ(caught.titles.value(0), "Corvane");
    EXPECT_EQ(window->txtAppWindSpeed->text(), "7");
    EXPECT_EQ(window->txtWindSpeed->text(), "7");
    EXPECT_EQ(trueSpeed, 3);
}

// A key the box doesn't take is dropped with one beep, while a key beyond the length limit is
// dropped without a sound. In "1a2.3" the letter and the point each beep in a direction box,
// leaving "123" and two beeps.
TEST_F(TrueAppWindWindow, BoxesTakeOnlyTheirOwnCharacters)
{
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* shown;
        int beeps;
    };
    // The speed boxes accept both "." and "," as typed keys. Whether the comma makes a valid
    // number is decided only when the box is read. In "12.5x" the box is already full at four
    // characters, yet the x still beeps, so the character check comes before the limit.
    const Case cases[] = {
        {window->txtWindDir, "1a2.3", "123", 2},
        {window->txtWindDir, "2705", "270", 0}, // three characters at most, dropped silently
        {window->txtAppWindDir, "-45", "45", 1},
        {window->txtWindSpeed, "7,5", "7,5", 0},
        {window->txtAppWindSpeed, "12.5x", "12.5", 1},
        {window->txtBoatSpeed, "6.25", "6.25", 0},
        {window->txtBoatSpeed, "123456", "1234", 0},
    };
    for (const Case& c : cases) {
        caught.beeps = 0;
        type(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(caught.beeps, c.beeps) << c.typed;
    }
    // The last row left the box full at "1234". Backspace must still work there, so editing keys
    // have to pass the character filter and the limit.
    QTest::keyClick(window->txtBoatSpeed, Qt::Key_Backspace);
    EXPECT_EQ(window->txtBoatSpeed->text(), "123");
}

// Each box a calculation reads passes the same entry check as Exit: a text Exit refuses is
// refused by the calculation with the same words, and a text Exit keeps is the number the
// calculation works with ("7,5" is 7.5 in a comma locale, never 7). Each row from a window
// opened afresh in its locale; "abc" is pasted, since the box drops typed letters.
TEST_F(TrueAppWindWindow, CalculationsAndExitReadEachBoxWithOneCheck)
{
    struct Case {
        const char* locale;
        const char* box;
        const char* text;
        const char* refusal;  // the words of both refusals; null: taken
        const char* result;   // what the calculation shows when taken, in the locale's figures
    };
    // With the direction at 0 and the boat at 5 the results are plain sums: a true wind of 7.5
    // gives 7.5 + 5 = 12.5, and an apparent wind of 7.5 gives 7.5 - 5 = 2.5. A comma read as the
    // end of the number would give 12 or 2 instead.
    const Case cases[] = {
        {"en_GB", "txtWindSpeed", "7,5",
         "Check True Wind Speed\r\nWind Speed \"7,5\": the true wind speed must be a number from 0 to 200 knots",
         nullptr},
        {"de_DE", "txtWindSpeed", "7,5", nullptr, "12,5"},
        {"en_GB", "txtWindSpeed", "7.5", nullptr, "12.5"},
        {"en_GB", "txtWindSpeed", "abc",
         "Check True Wind Speed\r\nWind Speed \"abc\": the true wind speed must be a number from 0 to 200 knots",
         nullptr},
        {"en_GB", "txtWindSpeed", "250",
         "Check True Wind Speed\r\nWind Speed \"250\": the true wind speed must be a number from 0 to 200 knots",
         nullptr},
        {"de_DE", "txtWindSpeed", "250",
         "Check True Wind Speed\r\nWind Speed \"250\": the true wind speed must be a number from 0 to 200 knots",
         nullptr},
        {"en_GB", "txtAppWindSpeed", "7,5",
         "Check Apparent Wind Speed\r\nApparent Wind Speed \"7,5\": the apparent wind speed must be a number from "
         "0 to 200 knots",
         nullptr},
        {"de_DE", "txtAppWindSpeed", "7,5", nullptr, "2,5"},
    };
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.box + " " + c.text);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        // Writes the file before the window opens, so there are bytes to compare with after a
        // refusal. The copy of WindSettings serves the same check in memory.
        ASSERT_TRUE(writeWindConfigFile(WindConfigFilePath(), WindSettings));
        const QByteArray file = test::readFile(WindConfigFilePath());
        const WindConfigRecord inMemory = WindSettings;
        window = std::make_unique<FrmTrueAppWind>(trueSpeed, trueDirection);
        window->show();
        caught.texts.clear();
        // Boxes are found by object name, which lets the table name them before the row's window
        // exists. The names must match the strings in the table, or the next line ends the test.
        QLineEdit* box = window->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        const bool apparentSide = box == window->txtAppWindSpeed;
        type(apparentSide ? window->txtAppWindDir : window->txtWindDir, "0");
        type(window->txtBoatSpeed, "5");
        // Pasting is used for all the rows, not just "abc", so the text under test reaches the box
        // whole and only the check at reading time decides about it. The assertion after the paste
        // makes sure it arrived unchanged.
        QApplication::clipboard()->setText(QString::fromLatin1(c.text));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(box->text(), QString::fromLatin1(c.text));

        QLineEdit* result = apparentSide ? window->txtWindSpeed : window->txtAppWindSpeed;
        // The result box's text before the click. A refusal must leave it as it is and not clear
        // it or show a partial result.
        const QString shown = result->text();
        QTest::mouseClick(apparentSide ? window->cmdCalcTrueWind : window->cmdCalcApparent, Qt::LeftButton);
        if (c.refusal) {
            EXPECT_EQ(caught.texts, QStringList{QString::fromUtf8(c.refusal)}) << "Calculate";
            EXPECT_EQ(result->text(), shown) << "a refused calculation changes no box";
        } else {
            EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join(" | ").toStdString();
            EXPECT_EQ(result->text(), QString::fromLatin1(c.result));
        }

        caught.texts.clear();
        // Exit is pressed on the same window straight after the calculation, so both commands read
        // the very same text. That is what proves they agree, in their refusal as well as in what
        // they accept.
        QTest::mouseClick(window->cmdExit, Qt::LeftButton);
        if (c.refusal) {
            EXPECT_EQ(caught.texts, QStringList{QString::fromUtf8(c.refusal)}) << "Exit";
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(test::readFile(WindConfigFilePath()), file);
            EXPECT_EQ(WindSettings, inMemory);
        } else {
            EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join(" | ").toStdString();
            EXPECT_FALSE(window->isVisible());
            // Kept in the file's own form: "7,5" typed in de_DE is stored as "7.5".
            const QString kept = apparentSide ? savedFile().AppWindSpeedText : savedFile().TrueWindSpeedText;
            EXPECT_EQ(kept, QString::fromLatin1(c.text).replace(QLatin1Char(','), QLatin1Char('.')));
            // An accepted Exit has changed the global record. Putting it back makes the next row
            // start from the same settings.
            WindSettings = inMemory;
        }
        window.reset();
    }
    QLocale::setDefault(before);
}

// What Exit stores are the texts in the boxes, so the "5.0" and "290" from SetUp give way to "7"
// and "134". An index is replaced only when an option in its group was clicked, so all five come
// through. Memory and file are checked alike.
TEST_F(TrueAppWindWindow, ExitAtOnceKeepsTheInitialTextsAndTheSavedIndexes)
{
    QTest::mouseClick(window->cmdExit, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    for (const WindConfigRecord& r : {WindSettings, savedFile()}) {
        EXPECT_EQ(r.TrueWindSpeedText, "7");
        EXPECT_EQ(r.TrueWindDirectionText, "134");
        EXPECT_EQ(r.AppWindSpeedText, "7");
        EXPECT_EQ(r.AppWindDirectionText, "134");
        EXPECT_EQ(r.ApparentForceIndex, 1);
        EXPECT_EQ(r.ApparentDirectionIndex, 2);
        EXPECT_EQ(r.ForceIndex, 3);
        EXPECT_EQ(r.DirectionIndex, 4);
        EXPECT_EQ(r.SetUpIndex, 6);
    }
}

// Index 11 is 1 + 225 / 22.5, so the click writes "225", and Force 5 writes "19". Only the two
// groups clicked change their index; the other two keep the 3 and 2 from SetUp.
TEST_F(TrueAppWindWindow, ExitKeepsTheOptionsClickedAndTheOthersAsSaved)
{
    QTest::mouseClick(window->optDirTrue[11], Qt::LeftButton);  // South West
    QTest::mouseClick(window->optForceApp[5], Qt::LeftButton); // Force 5
    QTest::mouseClick(window->cmdExit, Qt::LeftButton);
    const WindConfigRecord r = savedFile();
    EXPECT_EQ(r.DirectionIndex, 11);
    EXPECT_EQ(r.ApparentForceIndex, 5);
    EXPECT_EQ(r.ForceIndex, 3);
    EXPECT_EQ(r.ApparentDirectionIndex, 2);
    EXPECT_EQ(r.TrueWindDirectionText, "225");
    EXPECT_EQ(r.AppWindSpeedText, "19");
}

// Head wind 99 plus the initial boat speed 5 makes 104.0. A result may be longer than the four
// characters a person can type, but the settings field holds four, so "104." is stored. The record
// in memory is cut in the same way as the file, so the two stay equal.
TEST_F(TrueAppWindWindow, ASpeedOf100IsShownWholeAndSavedCutToItsField)
{
    type(window->txtWindDir, "0");
    type(window->txtWindSpeed, "99");
    QTest::mouseClick(window->cmdCalcApparent, Qt::LeftButton);
    EXPECT_EQ(window->txtAppWindSpeed->text(), "104.0");
    QTest::mouseClick(window->cmdExit, Qt::LeftButton);
    EXPECT_EQ(WindSettings.AppWindSpeedText, "104.");
    EXPECT_EQ(savedFile().AppWindSpeedText, "104.");
}

// Exit checks each box against the range the window takes in it (within its field's range, the
// one the wind settings reader checks): a value just outside is refused with the window's own line
// and the box named below it, nothing is stored or written and the window stays; a value at
// either end is written and reads back.
TEST_F(TrueAppWindWindow, ExitChecksEachBoxAgainstItsField)
{
    struct Case {
        const char* box;
        const char* text;
        const char* refusal; // null: written
    };
    // The rows sit on both sides of each limit: 359 and 200 are kept, 360 and 201 refused. "200."
    // shows that a trailing point still counts as a number and is stored just as it was typed.
    const Case cases[] = {
        {"txtWindDir", "360", "Check True Wind Direction\r\nDirection \"360\": the true wind direction must be a number from 0 to 359 degrees"},
        {"txtWindDir", "359", nullptr},
        {"txtWindSpeed", "201", "Check True Wind Speed\r\nWind Speed \"201\": the true wind speed must be a number from 0 to 200 knots"},
        {"txtWindSpeed", "200", nullptr},
        {"txtAppWindDir", "999", "Check Apparent Wind Direction\r\nApparent Wind Direction \"999\": the apparent wind direction must be a number from 0 to 359 degrees"},
        {"txtAppWindDir", "359", nullptr},
        {"txtAppWindDir", "0", nullptr},
        {"txtAppWindSpeed", "200.", nullptr},
        {"txtAppWindSpeed", "201", "Check Apparent Wind Speed\r\nApparent Wind Speed \"201\": the apparent wind speed must be a number from 0 to 200 knots"},
        {"txtAppWindSpeed", "0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        // Accepted rows aren't undone here, so the file and the record carry what earlier rows
        // kept. The comparisons still hold because each row writes the file and takes its copies
        // anew. The new window opens with its initial texts, so the other boxes are valid.
        ASSERT_TRUE(writeWindConfigFile(WindConfigFilePath(), WindSettings));
        const QByteArray before = test::readFile(WindConfigFilePath());
        const WindConfigRecord inMemory = WindSettings;
        window = std::make_unique<FrmTrueAppWind>(trueSpeed, trueDirection);
        window->show();
        caught.texts.clear();
        QLineEdit* box = window->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        type(box, QString::fromLatin1(c.text));
        QTest::mouseClick(window->cmdExit, Qt::LeftButton);
        if (c.refusal) {
            EXPECT_EQ(caught.texts, QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(test::readFile(WindConfigFilePath()), before);
            EXPECT_EQ(WindSettings, inMemory);
        } else {
            EXPECT_TRUE(caught.texts.isEmpty()) << caught.texts.join(" | ").toStdString();
            EXPECT_FALSE(window->isVisible());
            WindConfigRecord back;
            // Reading also collects faults in the fields, so the test asks for an empty list as
            // well as a successful read: a value Exit accepts must not be rejected when the
            // settings are next read.
            QStringList faults;
            ASSERT_TRUE(readWindConfigFile(WindConfigFilePath(), back, nullptr, &faults));
            EXPECT_TRUE(faults.isEmpty()) << faults.join(" | ").toStdString();
            const QString box = QString::fromLatin1(c.box);
            const QString stored = box == "txtWindDir"      ? back.TrueWindDirectionText
                                   : box == "txtWindSpeed"  ? back.TrueWindSpeedText
                                   : box == "txtAppWindDir" ? back.AppWindDirectionText
                                                            : back.AppWindSpeedText;
            EXPECT_EQ(stored, QString::fromLatin1(c.text));
        }
    }
}

// Each box refuses what the window does not take in it with a message naming the range its
// check applies, whichever command reads it (the calculation from its side, Exit): nothing is
// worked out, kept or written, the other boxes keep their texts and the window stays.
TEST_F(TrueAppWindWindow, EachRefusalNamesTheRangeTheWindowTakes)
{
    // The command that reads the box. A calculation reads only the boxes of its own side, so the
    // true wind boxes are paired with Apparent or Exit, and the apparent ones with True or Exit.
    enum class By { Apparent, True, Exit };
    struct Case {
        const char* box;
        const char* typed;
        By by;
        const char* message;
    };
    const char* const trueDirectionRefused = "Check True Wind Direction\r\nDirection \"%1\": the true wind direction must be "
                                      "a number from 0 to 359 degrees";
    const char* const appDirectionRefused = "Check Apparent Wind Direction\r\nApparent Wind Direction \"%1\": the apparent "
                                     "wind direction must be a number from 0 to 359 degrees";
    const char* const trueSpeedRefused = "Check True Wind Speed\r\nWind Speed \"%1\": the true wind speed must be a number "
                                  "from 0 to 200 knots";
    const char* const appSpeedRefused = "Check Apparent Wind Speed\r\nApparent Wind Speed \"%1\": the apparent wind speed "
                                 "must be a number from 0 to 200 knots";
    // The "7,5" row needs a default locale whose decimal separator isn't the comma, since this
    // test sets none; under de_DE the same text would be taken as 7.5.
    const Case cases[] = {
        {"txtWindDir", "360", By::Apparent, trueDirectionRefused},
        {"txtWindDir", "400", By::Apparent, trueDirectionRefused},
        {"txtWindDir", "360", By::Exit, trueDirectionRefused},
        {"txtWindDir", "400", By::Exit, trueDirectionRefused},
        {"txtAppWindDir", "360", By::True, appDirectionRefused},
        {"txtAppWindDir", "400", By::True, appDirectionRefused},
        {"txtAppWindDir", "360", By::Exit, appDirectionRefused},
        {"txtWindSpeed", "201", By::Apparent, trueSpeedRefused},
        {"txtWindSpeed", "201", By::Exit, trueSpeedRefused},
        {"txtWindSpeed", "7,5", By::Apparent, trueSpeedRefused},
        {"txtAppWindSpeed", "201", By::True, appSpeedRefused},
        {"txtAppWindSpeed", "201", By::Exit, appSpeedRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.typed + "\"");
        ASSERT_TRUE(writeWindConfigFile(WindConfigFilePath(), WindSettings));
        const QByteArray before = test::readFile(WindConfigFilePath());
        const WindConfigRecord inMemory = WindSettings;
        window = std::make_unique<FrmTrueAppWind>(trueSpeed, trueDirection);
        window->show();
        caught.texts.clear();
        QLineEdit* box = window->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        type(box, QString::fromLatin1(c.typed));
        // Makes sure the box's filter and length limit let the whole text through. Otherwise the
        // message would quote a shorter text and the row would be testing another value.
        ASSERT_EQ(box->text(), QString::fromLatin1(c.typed));
        QStringList others;
        // All four wind boxes are noted after typing, the one under test included, so the refused
        // text itself must also stay for the person to correct.
        for (QLineEdit* b : {window->txtWindDir, window->txtWindSpeed, window->txtAppWindDir, window->txtAppWindSpeed})
            others << b->text();
        const float speedBefore = trueSpeed, directionBefore = trueDirection;
        QTest::mouseClick(c.by == By::Apparent ? window->cmdCalcApparent
                          : c.by == By::True   ? window->cmdCalcTrueWind
                                               : window->cmdExit,
                          Qt::LeftButton);
        // The message template carries %1 where the box's text belongs, so the refusal has to
        // quote exactly what was typed.
        EXPECT_EQ(caught.texts, QStringList{QString::fromLatin1(c.message).arg(QString::fromLatin1(c.typed))});
        EXPECT_TRUE(window->isVisible());
        QStringList after;
        for (QLineEdit* b : {window->txtWindDir, window->txtWindSpeed, window->txtAppWindDir, window->txtAppWindSpeed})
            after << b->text();
        EXPECT_EQ(after, others);
        EXPECT_EQ(trueSpeed, speedBefore);
        EXPECT_EQ(trueDirection, directionBefore);
        EXPECT_EQ(WindSettings, inMemory);
        EXPECT_EQ(test::readFile(WindConfigFilePath()), before);
    }
}

// Once an option or a box changed what Exit would keep, every other way out asks first: Yes
// keeps the entries as Exit does, No closes keeping nothing. Exit itself keeps them without a
// question, and a window left as it opened closes without one. Each row from a window opened
// afresh over the same settings file.
TEST_F(TrueAppWindWindow, EveryWayOutAsksBeforeAChangeIsLost)
{
    enum class Way { Escape, TitleBar, Exit };
    struct Case {
        const char* what;
        bool change;     // North clicked in the true direction group
        const char* speed; // typed into the wind speed box when not null
        Way way;
        bool answer;
        bool asked;
        bool closed;
        bool kept;
    };
    // The last row ties the parts together: Yes leads to the same check as Exit, 250 is refused,
    // and the window stays. Its valid click on North isn't kept either, so a save takes all the
    // boxes or none.
    const Case cases[] = {
        {"Esc after a change, No", true, nullptr, Way::Escape, false, true, true, false},
        {"Esc after a change, Yes", true, nullptr, Way::Escape, true, true, true, true},
        {"the title bar after a change, No", true, nullptr, Way::TitleBar, false, true, true, false},
        {"the title bar after a change, Yes", true, nullptr, Way::TitleBar, true, true, true, true},
        {"Exit after a change", true, nullptr, Way::Exit, true, false, true, true},
        {"a typed speed, Esc, Yes", false, "12", Way::Escape, true, true, true, true},
        {"Esc with nothing changed", false, nullptr, Way::Escape, true, false, true, false},
        {"the title bar with nothing changed", false, nullptr, Way::TitleBar, true, false, true, false},
        {"a speed the settings cannot hold, Esc, Yes: refused, the window stays", true, "250", Way::Escape, true,
         true, false, false},
    };
    QStringList questions;
    bool answer = false;
    // Answers in place of a dialog and notes each question. It refers to the two locals above, so
    // the former handler must be put back before this test returns.
    const QuestionHandler oldQuestions = setQuestionHandler([&](const QString& text, const QString&) {
        questions << text;
        return answer;
    });
    ASSERT_TRUE(writeWindConfigFile(WindConfigFilePath(), WindSettings));
    const QByteArray file = test::readFile(WindConfigFilePath());
    const WindConfigRecord inMemory = WindSettings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the very bytes and the record of the start, because rows that keep their
        // entries change both. The question depends on what changed since opening, so each row
        // also needs a new window.
        ASSERT_TRUE(test::writeFile(WindConfigFilePath(), file));
        WindSettings = inMemory;
        window = std::make_unique<FrmTrueAppWind>(trueSpeed, trueDirection);
        window->show();
        caught.texts.clear();
        questions.clear();
        answer = c.answer;
        if (c.change)
            QTest::mouseClick(window->optDirTrue[1], Qt::LeftButton); // North
        if (c.speed)
            type(window->txtWindSpeed, QString::fromLatin1(c.speed));
        switch (c.way) {
        case Way::Escape:
            // The key goes to a line edit, as it would for a person typing, and has to travel on
            // from there to the dialog.
            QTest::keyClick(window->txtWindDir, Qt::Key_Escape);
            break;
        case Way::TitleBar:
            // close() takes the same path as the title bar's button: a close event the window may
            // refuse.
            window->close();
            break;
        case Way::Exit:
            QTest::mouseClick(window->cmdExit, Qt::LeftButton);
            break;
        }
        // Exactly one question or none: a way out that passes through two handlers must not ask
        // twice.
        EXPECT_EQ(questions.size(), c.asked ? 1 : 0) << questions.join(" | ").toStdString();
        if (c.asked && !questions.isEmpty()) {
            EXPECT_EQ(questions.first(), QStringLiteral("The winds in the boxes have not been saved to the wind "
                                                        "settings. Save them before closing?"));
        }
        EXPECT_EQ(!window->isVisible(), c.closed);
        if (c.kept) {
            // The expected texts follow from what the row did: North writes "0" and saves index 1,
            // while an untouched group leaves "134" and the index 4 from SetUp.
            const QString direction = c.change ? QStringLiteral("0") : QStringLiteral("134");
            EXPECT_EQ(WindSettings.TrueWindDirectionText, direction);
            EXPECT_EQ(savedFile().TrueWindDirectionText, direction);
            EXPECT_EQ(savedFile().DirectionIndex, c.change ? 1 : 4);
            EXPECT_EQ(savedFile().TrueWindSpeedText, c.speed ? QString::fromLatin1(c.speed) : QStringLiteral("7"));
        } else {
            EXPECT_EQ(WindSettings, inMemory);
            EXPECT_EQ(test::readFile(WindConfigFilePath()), file);
        }
        if (!c.closed) {
            EXPECT_EQ(caught.texts.size(), 1) << "the refusal is said";
        }
        window.reset();
    }
    setQuestionHandler(oldQuestions);
}

// The save fails at the file, after the entries have passed their checks. The person is told, and
// the record in memory still takes the new texts, so "134" replaces the "290" from SetUp.
TEST_F(TrueAppWindWindow, AFailedSaveIsReported)
{
    // A folder where the file should be: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(WindConfigFilePath()));
    QTest::mouseClick(window->cmdExit, Qt::LeftButton);
    // Stops the test here when there's no message, since the next line indexes the list. Only the
    // start of the text is compared, which leaves the rest of the message free to vary.
    ASSERT_EQ(caught.texts.size(), 1);
    EXPECT_TRUE(caught.texts[0].startsWith("The wind settings could not be saved")) << caught.texts[0].toStdString();
    EXPECT_EQ(WindSettings.TrueWindDirectionText, "134") << "the settings hold for this run";
}

} // namespace
} // namespace corvane
