// The general settings dialog refuses numbers beyond a setting's bounds, and numbers that are not
// finite, naming the box; the settings file and the program's settings stay as they were.

#include "app/dialogs/frm_configure.h"
#include "foundation/config.h"
#include "support/message_catcher.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane {
namespace {

// The program's side of "OK": these tests read the settings file and Config only.
struct UnusedProgram final : ConfigureProgram {
    void SetUseLeewayInCalc(int16_t) override {}
    void SetRouteBoatSpeed(float) override {}
    void SetStreamMenusVisible(bool) override {}
    void RerunTidePreparation() override {}
};

class SettingsBounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Config is shared with the other tests, so it is saved here and put back in TearDown. The
        // file is written at once to give the tests known bytes to compare with.
        saved = Config;
        Config = defaultConfig(QStringLiteral("/app"), QStringLiteral("/docs"));
        ASSERT_TRUE(writeConfigFile(ConfigFilePath(), Config));
    }
    void TearDown() override { Config = saved; }

    test::TempFolders folders;
    ConfigRecord saved;
    UnusedProgram program;
};

TEST_F(SettingsBounds, OkRefusesNumbersBeyondTheBoundsNamingTheBox)
{
    // combo tells which kind of widget the box is, since the two are found and filled in different
    // ways.
    struct Case {
        const char* box;
        bool combo;
        QString typed;
        const char* message;
    };
    // Some texts are too large for a number type, not just for the setting: fifty nines are about
    // 1e50, beyond a float; 1 with 300 zeros is 1e300, which only a double holds; 99999999999 does
    // not fit 32 bits. 190W is out of bounds whichever sign the letter gives.
    const Case cases[] = {
        {"txtCalcInterval", false, QString(50, QLatin1Char('9')), "Enter a value from 1 to 1440 for Calculation Interval"},
        {"txtCalcInterval", false, QStringLiteral("99999"), "Enter a value from 1 to 1440 for Calculation Interval"},
        {"txtErrorCircle", false, QStringLiteral("9999"),
         "Enter a value from 0 to 1000 for Acceptable Calculation Error Distance"},
        {"txtCPAWind", false, QStringLiteral("200"), "Enter a value from 0 to 180 for Closest Sailing Angle"},
        {"txtLeeway", false, QStringLiteral("95"), "Enter a value from -90 to 90 for Leeway Angle"},
        {"Txtvariation", false, QStringLiteral("190W"), "Enter a value from -180 to 180 for Variation"},
        {"cmbWindFontSize", true, QStringLiteral("1") + QString(300, QLatin1Char('0')),
         "Enter a value from 1 to 200 for Wind Text Font Size"},
        {"cmbBarbSpacing", true, QStringLiteral("-5"), "Enter a value from 1 to 2000 for Barb Spacing (Pixels)"},
        {"cmbTextSize", true, QStringLiteral("99999999999"), "Enter a value from 1 to 200 for Animation Text Font Size"},
    };
    const QByteArray before = test::readFile(ConfigFilePath());
    const ConfigRecord configBefore = Config;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = " + c.typed.toStdString());
        // A new dialog for each row, because a refused one stays open with the bad text in its
        // box.
        FrmConfigure d(program);
        d.show();
        // The keys and clicks below are sent to a window that has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        if (c.combo) {
            auto* combo = d.findChild<QComboBox*>(QString::fromLatin1(c.box));
            ASSERT_NE(combo, nullptr);
            combo->setCurrentText(c.typed);
        } else {
            auto* edit = d.findChild<QLineEdit*>(QString::fromLatin1(c.box));
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, c.typed);
            ASSERT_EQ(edit->text(), c.typed); // the box let every key in
        }
        // Made only after the typing, so the one message counted comes from pressing OK.
        test::MessageCatcher messages;
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmdconfigok"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_EQ(messages.texts[0], QString::fromLatin1(c.message));
        EXPECT_TRUE(d.isVisible());
        // The other boxes hold sound values, so these two checks also show that a refusal stores
        // none of them.
        EXPECT_EQ(test::readFile(ConfigFilePath()), before);
        EXPECT_EQ(Config, configBefore);
    }
}

// The bounds are inclusive: 1440 is the highest interval the refusal message allows, and it must
// pass without a message.
TEST_F(SettingsBounds, NumbersAtTheBoundsAreTaken)
{
    FrmConfigure d(program);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* interval = d.findChild<QLineEdit*>(QStringLiteral("txtCalcInterval"));
    ASSERT_NE(interval, nullptr);
    interval->selectAll();
    QTest::keyClick(interval, Qt::Key_Backspace);
    QTest::keyClicks(interval, QStringLiteral("1440"));
    test::MessageCatcher messages;
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QStringLiteral("\n")).toStdString();
    ConfigRecord stored;
    // Read back from the file rather than from Config, to show that OK really saved the value.
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), stored));
    EXPECT_EQ(stored.CalcInterval, 1440.0f);
}

} // namespace
} // namespace corvane
