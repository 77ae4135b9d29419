#include "platform/folders.h"
#include "platform/settings_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(Folders, EnvironmentOverrides)
{
    test::TempFolders tmp;
    EXPECT_EQ(appDataFolder(), tmp.appData());
    EXPECT_EQ(documentsFolder(), tmp.documents());
}

TEST(Folders, BareNamesOnly)
{
    struct Case { const char* name; bool ok; };
    for (const Case c : {Case{"UK.hc", true}, {"Sample Chart.l25", true}, {"../x.hc", false}, {"a/b", false},
                         {"a\\b", false}, {"..", false}, {"", false}, {"  ", false}})
        EXPECT_EQ(isBareFileName(QString::fromLatin1(c.name)), c.ok) << c.name;
    EXPECT_EQ(resolveInside(QStringLiteral("/x/TS"), QStringLiteral("UK.hc")), QStringLiteral("/x/TS/UK.hc"));
    EXPECT_TRUE(resolveInside(QStringLiteral("/x/TS"), QStringLiteral("../UK.hc")).isEmpty());
}

TEST(Folders, ExtensionChangesOnlyTheFileName)
{
    EXPECT_EQ(withExtension(QStringLiteral("/data/my.day.txt"), QStringLiteral(".csv")), QStringLiteral("/data/my.day.csv"));
    EXPECT_EQ(withExtension(QStringLiteral("/a.b/c"), QStringLiteral(".csv")), QStringLiteral("/a.b/c.csv"));
    EXPECT_EQ(withExtension(QStringLiteral("area.old.l25"), QStringLiteral(".l25")), QStringLiteral("area.old.l25"));
}

TEST(SettingsStore, RoundTripInTheAppDataFolder)
{
    test::TempFolders tmp;
    settings_store::set(QStringLiteral("Settings"), QStringLiteral("Left"), 123);
    EXPECT_EQ(settings_store::get(QStringLiteral("Settings"), QStringLiteral("Left")).toInt(), 123);
    EXPECT_TRUE(settings_store::filePath().startsWith(tmp.appData()));
    EXPECT_EQ(settings_store::get(QStringLiteral("Settings"), QStringLiteral("Top"), 7).toInt(), 7);
}

TEST(SettingsStore, SeveralKeysInOneWrite)
{
    test::TempFolders tmp;
    settings_store::set(QStringLiteral("Settings"), QStringLiteral("Left"), 5);
    settings_store::set(QStringLiteral("Settings"), {{QStringLiteral("Left"), 1}, {QStringLiteral("Top"), 2},
                                                     {QStringLiteral("Width"), 30}, {QStringLiteral("Height"), 40}});
    for (const auto& [key, want] : std::vector<std::pair<const char*, int>>{{"Left", 1}, {"Top", 2}, {"Width", 30}, {"Height", 40}})
        EXPECT_EQ(settings_store::get(QStringLiteral("Settings"), QString::fromLatin1(key)).toInt(), want) << key;
}
