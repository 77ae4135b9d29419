#include "app/shell_state.h"
#include "app/windows/frm_disclaimer.h"
#include "chart/chart_state.h"
#include "foundation/config.h"
#include "foundation/locale_date.h"
#include "foundation/messages.h"
#include "support/test_support.h"
#include "support/window_gallery.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>

using namespace corvane;

namespace {

struct MessageLog {
    QStringList texts;
    MessageHandler old;
    MessageLog()
    {
        old = setMessageHandler([this](const QString& text, const QString&) { texts << text; });
    }
    ~MessageLog() { setMessageHandler(old); }
};

} // namespace

TEST(StartupForm, FirstStartMakesTheFoldersAndShowsTheDisclaimer)
{
    test::TempFolders folders;
    MessageLog messages;
    FrmDisclaimer form;
    ASSERT_TRUE(form.load());
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(form.windowTitle(), QString("Corvane Planner Vexa (v8.0.0.0)"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.acceptButton()->isVisible());
    EXPECT_EQ(form.acceptButton()->text(), QString("Accept"));
    EXPECT_EQ(form.declineButton()->text(), QString("Decline"));
    // The list at the top, centred; "Accept" under it flush with its right edge, "Decline" half
    // a button's width to the left; everything whole at the screen's size the form takes.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect list = form.list()->geometry();
    const QRect accept = form.acceptButton()->geometry();
    const QRect decline = form.declineButton()->geometry();
    EXPECT_EQ(list.top(), 0);
    EXPECT_LE(std::abs(list.left() - (form.centralWidget()->width() - list.right() - 1)), 1) << list.left();
    EXPECT_EQ(accept.right(), list.right());
    EXPECT_GT(accept.top(), list.bottom());
    EXPECT_EQ(decline.top(), accept.top());
    EXPECT_EQ(accept.left() - decline.right() - 1, accept.width() / 2);
    const QStringList clipped = test::clippedControls(&form);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
    ASSERT_EQ(form.list()->count(), 30);
    EXPECT_EQ(form.list()->item(1)->text().trimmed().left(43), QString("This program is a passage planning and seco"));
    EXPECT_FALSE(form.diamondItem()->isVisible());
    EXPECT_EQ(form.restoreDefaultsItem()->text(), QString("&Restore Defaults"));
    for (const QString& sub : {QString("/AppData/CorvaneVexa"), QString("/Documents/CorvaneVexa/Routes"),
                               QString("/Documents/CorvaneVexa/Waypoints"), QString("/Documents/CorvaneVexa/Tracks"),
                               QString("/Documents/CorvaneVexa/Google Earth"), QString("/Documents/Grib Data")})
        EXPECT_TRUE(QDir(folders.root() + sub).exists()) << sub.toStdString();
    EXPECT_EQ(DocumentsFolder, folders.documents());
    EXPECT_EQ(AppDataFolder + ConfigFileRelPath, folders.appData() + "/CorvaneVexa/VexaConfigv800.cfg");
    EXPECT_EQ(AppDataFolder + WindConfigFileRelPath, folders.appData() + "/CorvaneVexa/WindConfig.cfg");
    EXPECT_GT(ScreenHeightPixels, 0);
    EXPECT_FALSE(DateFormatPattern.isEmpty());   // the C locale's "d MMM yyyy" gives an order too

    // A picture of the form for a person to look at.
    EXPECT_TRUE(form.grab().save(QString(CORVANE_APP_TEST_OUTPUT) + "/startup-form.png"));

    // A second start with everything in place creates nothing new and says nothing.
    FrmDisclaimer again;
    ASSERT_TRUE(again.load());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST(StartupForm, ShiftAloneWithAnyButtonShowsTheDiamondEditorItem)
{
    test::TempFolders folders;
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        bool shown;
    } cases[] = {
        {Qt::LeftButton, Qt::ShiftModifier, true},
        {Qt::RightButton, Qt::ShiftModifier, true},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, false},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, false},
        {Qt::LeftButton, Qt::NoModifier, false},
        {Qt::RightButton, Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        FrmDisclaimer form;
        ASSERT_TRUE(form.load());
        QTest::mouseClick(&form, c.button, c.mods, QPoint(5, form.height() - 5));
        EXPECT_EQ(form.diamondItem()->isVisible(), c.shown) << int(c.button) << " " << int(c.mods);
        // The Help title goes with its item: never a menu opened empty.
        EXPECT_EQ(form.menuBar()->actions().value(1)->isVisible(), c.shown);
    }
}

// Shift and a click anywhere but on the window's own surface (the list, a button, the menu bar)
// leaves the item and its Help title hidden.
TEST(StartupForm, ShiftClickOffTheWindowSurfaceLeavesTheDiamondItemHidden)
{
    test::TempFolders folders;
    struct Place {
        const char* name;
        std::function<std::pair<QWidget*, QPoint>(FrmDisclaimer&)> at;
    } places[] = {
        {"the list", [](FrmDisclaimer& f) { return std::pair<QWidget*, QPoint>(f.list()->viewport(), QPoint(10, 10)); }},
        {"Accept", [](FrmDisclaimer& f) { return std::pair<QWidget*, QPoint>(f.acceptButton(), f.acceptButton()->rect().center()); }},
        {"Decline", [](FrmDisclaimer& f) { return std::pair<QWidget*, QPoint>(f.declineButton(), f.declineButton()->rect().center()); }},
        {"the menu bar", [](FrmDisclaimer& f) {
             QMenuBar* bar = f.menuBar();
             return std::pair<QWidget*, QPoint>(bar, QPoint(bar->width() - 5, bar->height() / 2));
         }},
    };
    for (const Place& p : places) {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            FrmDisclaimer form;
            ASSERT_TRUE(form.load());
            const auto [widget, point] = p.at(form);
            QTest::mouseClick(widget, button, Qt::ShiftModifier, point);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            EXPECT_FALSE(form.diamondItem()->isVisible()) << p.name << " " << int(button);
            EXPECT_FALSE(form.menuBar()->actions().value(1)->isVisible()) << p.name << " " << int(button);
        }
    }
}

// A menu of the bar opened, closed by Esc (or left open), then Shift and a click on the window:
// the item shows as on a fresh start, in its Help menu. The click goes to the
// window as the window system hands it over, through an open menu where there is one.
TEST(StartupForm, TheDiamondItemShowsAfterTheEmptyHelpMenuWasOpened)
{
    test::TempFolders folders;
    for (bool escOnTheMenu : {true, false}) {
        FrmDisclaimer form;
        ASSERT_TRUE(form.load());
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QMenuBar* bar = form.menuBar();
        QAction* help = bar->actions().value(1);
        ASSERT_NE(help, nullptr);
        ASSERT_EQ(help->objectName(), QStringLiteral("mnuHlp"));
        // Help holds nothing yet and is not on the bar: the menu opened is the other one.
        EXPECT_FALSE(help->isVisible());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().value(0)).center());
        QApplication::processEvents();
        if (escOnTheMenu) {
            QWidget* keys = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                              : QApplication::focusWidget();
            QTest::keyClick(keys ? keys : &form, Qt::Key_Escape);
            QApplication::processEvents();
        }
        const QPoint surface(5, form.height() - 5);
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::ShiftModifier, surface);
        QApplication::processEvents();
        EXPECT_TRUE(form.diamondItem()->isVisible()) << (escOnTheMenu ? "Esc" : "no Esc");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help).center());
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->actionGeometry(form.diamondItem()).isEmpty());
        menu->close();
    }
}

TEST(StartupForm, DateChecksEndTheProgramWithTheirMessage)
{
    test::TempFolders folders;
    struct Case {
        QString month, pattern;
        QString message;
    } cases[] = {
        // The month is checked first, so its message wins even when no order is found.
        {"00", "", QString::fromLatin1(DateFormatIncompatibleMessage)},
        {"03", "", QString::fromLatin1(CannotDetectDateSettingsMessage)},
    };
    for (const Case& c : cases) {
        MessageLog messages;
        FrmDisclaimer form;
        form.twoDigitMonth = [&] { return c.month; };
        form.dateFormatPattern = [&] { return c.pattern; };
        QSignalSpy declined(&form, &FrmDisclaimer::declined);
        EXPECT_FALSE(form.load());
        EXPECT_EQ(declined.count(), 1);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.list()->count(), 0);
        EXPECT_EQ(messages.texts, QStringList({c.message}));
        // The folders are made before the check, so they exist even now.
        EXPECT_TRUE(QDir(folders.documents() + "/CorvaneVexa/Waypoints").exists());
    }
}

TEST(StartupForm, AcceptDeclineAndRestoreDefaults)
{
    test::TempFolders folders;
    MessageLog messages;
    FrmDisclaimer form;
    ChartHistory = {QString(), QStringLiteral("Charts/Earlier.l55")}; // a chart read before
    ASSERT_TRUE(form.load());

    // Restore Defaults writes both settings files, silently.
    form.restoreDefaultsItem()->trigger();
    EXPECT_TRUE(messages.texts.isEmpty());
    ConfigRecord written;
    ASSERT_TRUE(readConfigFile(folders.appData() + "/CorvaneVexa/VexaConfigv800.cfg", written));
    EXPECT_EQ(written.PortfolioName, QString("Sample Chart"));
    EXPECT_TRUE(QFile::exists(folders.appData() + "/CorvaneVexa/WindConfig.cfg"));

    QSignalSpy accepted(&form, &FrmDisclaimer::accepted);
    QTest::mouseClick(form.acceptButton(), Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(ChartHistory, std::vector<QString>{QString()}); // the history starts again
    EXPECT_FALSE(form.isVisible());

    FrmDisclaimer other;
    ASSERT_TRUE(other.load());
    QSignalSpy declined(&other, &FrmDisclaimer::declined);
    QTest::mouseClick(other.declineButton(), Qt::LeftButton);
    EXPECT_EQ(declined.count(), 1);
}
