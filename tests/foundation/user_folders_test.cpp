/*
 * Checks the folders the program makes for its user, one registry write and the twips conversion
 * against real directories on disk. Each test builds its own TempFolders first, and the calls
 * without path arguments then work beneath its documents and appData paths, so that object has to
 * exist before they run. Results are read back through QFileInfo or the settings store, not from
 * return values.
 */
#include "foundation/user_folders.h"
#include "platform/settings_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace corvane;

TEST(UserFolders, StartUpFoldersAndASecondRun)
{
    test::TempFolders folders;
    // The second pass finds every folder already there and must leave them all in place.
    for (int run = 0; run < 2; ++run) {
        CreateUserFolders();
        for (const char* sub : {"CorvaneVexa/Routes", "CorvaneVexa/Waypoints", "CorvaneVexa/Tracks",
                                "CorvaneVexa/Google Earth", "Grib Data"})
            EXPECT_TRUE(QFileInfo(folders.documents() + QLatin1Char('/') + QLatin1String(sub)).isDir()) << sub;
        EXPECT_TRUE(QFileInfo(folders.appData() + QStringLiteral("/CorvaneVexa")).isDir());
    }
    // Grib Data sits beside CorvaneVexa in the documents folder, not inside it.
    EXPECT_FALSE(QFileInfo(folders.documents() + QStringLiteral("/CorvaneVexa/Grib Data")).exists());
    EXPECT_EQ(GetAppDataFolder(), folders.appData());
}

// A fresh account may have no Documents folder yet: every folder is made with its parents.
TEST(UserFolders, MadeWithTheirParentsOnAFreshAccount)
{
    test::TempFolders folders;
    // Nothing here makes home/new beforehand, so creating only the last path level would fail.
    const QString documents = folders.root() + QStringLiteral("/home/new/Documents");
    CreateUserFolders(folders.appData(), documents);
    for (const char* sub : {"CorvaneVexa/Routes", "CorvaneVexa/Waypoints", "CorvaneVexa/Tracks", "CorvaneVexa/Google Earth",
                            "Grib Data"})
        EXPECT_TRUE(QFileInfo(documents + QLatin1Char('/') + QLatin1String(sub)).isDir()) << sub;
}

TEST(UserFolders, FailuresPassSilently)
{
    test::TempFolders folders;
    // A plain file takes the name CorvaneVexa, so Routes cannot be made beneath it, while Grib
    // Data does not depend on that path and must still appear.
    ASSERT_TRUE(test::writeFile(folders.documents() + QStringLiteral("/CorvaneVexa"), "in the way"));
    CreateRoutesFolder(); // must neither throw nor create anything
    CreateGribDataFolder();
    EXPECT_FALSE(QFileInfo(folders.documents() + QStringLiteral("/CorvaneVexa/Routes")).exists());
    EXPECT_TRUE(QFileInfo(folders.documents() + QStringLiteral("/Grib Data")).isDir());
}

TEST(UserFolders, RegistryValueAndTwips)
{
    test::TempFolders folders;
    WriteRegistryString(QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("Software\\Corvane"),
                        QStringLiteral("InstallPath"), QStringLiteral("/opt/corvane"));
    // The value is read back under Corvane alone, without the hive name or the Software prefix.
    EXPECT_EQ(settings_store::get(QStringLiteral("Corvane"), QStringLiteral("InstallPath")).toString(),
              QStringLiteral("/opt/corvane"));
    struct Case { int32_t twips, axis; int32_t px; };
    // Pixels are twips * dpi / 1440, with 96 dpi for axis 0 and 120 for axis 1: 22 * 96 / 1440 =
    // 1.47 gives 1, and 7 twips give 0.47, so 0.
    for (const Case c : {Case{1440, 0, 96}, {15, 0, 1}, {1440, 1, 120}, {7, 0, 0}, {-1440, 0, -96}, {22, 0, 1}})
        EXPECT_EQ(TwipsToPixels(c.twips, c.axis, 96, 120), c.px) << c.twips;
    // halves go to the even neighbour: 2.5 px -> 2, 3.5 px -> 4
    EXPECT_EQ(TwipsToPixels(1440 * 5 / 2, 0, 1, 1), 2);
    // Both halves are needed: rounding half up would also give 4 here but 3 for 2.5, and
    // truncation would pass 2.5 but give 3 here.
    EXPECT_EQ(TwipsToPixels(1440 * 7 / 2, 0, 1, 1), 4);
}
