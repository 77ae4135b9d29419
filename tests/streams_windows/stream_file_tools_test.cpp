// The stream file tools: saving the area's diamonds, walking and copying from a second file,
// and merging two diamond files.
#include "streams/windows/frm_merge_tidal_streams.h"
#include "streams/windows/frm_select_l25.h"
#include "streams/windows/stream_file_tools.h"
#include "streams/windows/streams_windows.h"

#include "diamond_fixture.h"
#include "foundation/position_text.h"
#include "support/test_support.h"
#include "window_test_support.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace corvane {
namespace {

using test::sampleDiamond;

class StreamFileTools : public ::testing::Test {
protected:
    test::DiamondArea area{{sampleDiamond(1, 1, 50.0f, -1.0f), sampleDiamond(1, 2, 50.2f, -1.1f)}};
    test::FakeDialogs dialogs;
    QString ts() const { return area.folders.app() + QStringLiteral("/TS"); }
};

TEST_F(StreamFileTools, SaveKeepsTheLoadersLatitudeBandAndReportsTheCount)
{
    // Diamonds at 70 and 79.9 degrees are read by the area loader, so they are saved too;
    // 25 (outside the band) and an all-zero diamond copied in with F12 are not.
    Diamond.push_back(sampleDiamond(2, 1, 70.0f, 5.0f));
    Diamond.push_back(sampleDiamond(2, 2, 79.9f, 5.0f));
    Diamond.push_back(sampleDiamond(2, 3, 25.0f, 5.0f));
    Diamond.push_back(DiamondRecord{});
    SaveTidalDiamonds(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Corvane|4 Data records written to file Test Area001.l25"));
    const std::vector<DiamondRecord> saved = readDiamondRecords(ts() + QStringLiteral("/Test Area001.l25"));
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_TRUE(saved[0].sameData(DiamondRecord{}));
    EXPECT_EQ(saved[1].Lat, 50.0f);
    EXPECT_EQ(saved[3].Lat, 70.0f);
    EXPECT_EQ(saved[4].Lat, 79.9f);

    // Saving again replaces the file completely.
    Diamond.resize(2);
    SaveTidalDiamonds(nullptr);
    EXPECT_EQ(readDiamondRecords(ts() + QStringLiteral("/Test Area001.l25")).size(), 2u);
}

TEST_F(StreamFileTools, SaveReportsAFileThatCannotBeWritten)
{
    QDir().mkpath(ts() + QStringLiteral("/Test Area001.l25")); // a folder in the file's place
    SaveTidalDiamonds(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Corvane|An error occurred nothing was saved \n")));
}

TEST_F(StreamFileTools, SecondFileWalkStartsAgainForEveryFileLoaded)
{
    // The second file lies in a folder of its own, not in TS: it is read where it was chosen.
    const QString other = area.folders.root() + QStringLiteral("/survey.data");
    QDir().mkpath(other);
    std::vector<DiamondRecord> six;
    for (int i = 1; i <= 6; ++i)
        six.push_back(sampleDiamond(7, static_cast<float>(i), 51.0f + i * 0.1f, -2.0f));
    writeDiamondFile(other + QStringLiteral("/six.l25"), six);
    writeDiamondFile(other + QStringLiteral("/four.l25"), std::vector<DiamondRecord>(six.begin(), six.begin() + 4));

    FrmSelectL25 select;
    dialogs.openAnswer = other + QStringLiteral("/six.l25");
    QTest::mouseClick(select.loadButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.openFolder, ts()); // Config.ChartsFolder is empty
    EXPECT_EQ(select.fileTitle(), QStringLiteral("six.l25"));

    QString name;
    int16_t index = 0;
    ASSERT_TRUE(LoadSecondDiamondFile(nullptr, select.chosenPath(), name, index));
    EXPECT_EQ(name, QStringLiteral("six.l25"));
    // F12 before the first F11 has no diamond to copy (element 0 is the empty placeholder).
    const size_t loaded = Diamond.size();
    EXPECT_FALSE(AppendSecondDiamond(index));
    EXPECT_EQ(Diamond.size(), loaded);
    SecondDiamondStep step;
    for (int i = 0; i < 5; ++i)
        step = NextSecondDiamond(nullptr, name, index);
    EXPECT_EQ(index, 5);
    EXPECT_TRUE(step.shown);
    EXPECT_FLOAT_EQ(step.lat, 51.5f);
    EXPECT_EQ(step.statusText, QStringLiteral("No in File 5 : 51.30.000N, 002.00.000W"));

    // A second, shorter file starts at its first diamond.
    ASSERT_TRUE(LoadSecondDiamondFile(nullptr, other + QStringLiteral("/four.l25"), name, index));
    EXPECT_EQ(index, 0);
    step = NextSecondDiamond(nullptr, name, index);
    EXPECT_TRUE(step.shown);
    EXPECT_EQ(index, 1);
    for (int i = 0; i < 3; ++i)
        NextSecondDiamond(nullptr, name, index);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    step = NextSecondDiamond(nullptr, name, index);
    EXPECT_FALSE(step.shown);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Corvane|End of File")});

    // F12 copies the diamond shown into the area's table, not into any file.
    const QByteArray areaFile = test::readFile(area.diamondPath);
    const size_t before = Diamond.size();
    EXPECT_TRUE(AppendSecondDiamond(index));
    ASSERT_EQ(Diamond.size(), before + 1);
    EXPECT_TRUE(Diamond.back().sameData(six[3]));
    EXPECT_EQ(Diamond.back().RecordNo, 0);
    EXPECT_EQ(test::readFile(area.diamondPath), areaFile);
    EXPECT_FALSE(AppendSecondDiamond(99));
}

// F11 steps onto every record of the second file: only one at 0,0 (latitude and longitude both
// nought, the empty record a save starts with) has no place to show, and F12 does not copy it
// among the area's diamonds; a diamond on the Greenwich meridian or on the equator is shown where
// it lies and copied.
TEST_F(StreamFileTools, OnlyARecordAtNoughtNoughtIsSteppedOverAsEmpty)
{
    struct Case {
        float lat, lon;
        bool shown;
    };
    const Case cases[] = {{0.0f, 0.0f, false}, {50.5f, 0.0f, true}, {-50.5f, 0.0f, true}, {0.0f, -1.25f, true}, {0.0f, 1.25f, true},
                          {50.5f, -1.25f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lat) + ", " + std::to_string(c.lon));
        const QString path = ts() + QStringLiteral("/second.l25");
        ASSERT_TRUE(writeDiamondFile(path, {sampleDiamond(7, 1, c.lat, c.lon)}));
        QString name;
        int16_t index = 0;
        ASSERT_TRUE(LoadSecondDiamondFile(nullptr, path, name, index));
        const SecondDiamondStep step = NextSecondDiamond(nullptr, name, index);
        EXPECT_EQ(index, 1);
        EXPECT_EQ(step.shown, c.shown);
        if (c.shown) {
            EXPECT_EQ(step.lat, c.lat);
            EXPECT_EQ(step.lon, c.lon);
            EXPECT_EQ(step.statusText,
                      QStringLiteral("No in File 1 : ") + FormatLatitudePrecise(c.lat) + QStringLiteral(", ") + FormatLongitudePrecise(c.lon));
        } else {
            EXPECT_EQ(step.statusText, QStringLiteral("No in File 1 : empty record, no position"));
        }
        const size_t before = Diamond.size();
        dialogs.messages.clear();
        EXPECT_EQ(AppendSecondDiamond(index), c.shown);
        EXPECT_EQ(Diamond.size(), before + (c.shown ? 1 : 0));
        if (c.shown) {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(dialogs.messages,
                      QStringList{QStringLiteral("Corvane|Diamond 1 of the second file is not copied: it is an empty record, with no position")});
        }
    }
}

// A second file's record that holds a direction of 400 degrees is no diamond: the file's reader
// refuses it at load, saying so, so F11 never steps onto it and F12 cannot put it among the
// area's diamonds (the streams would use it, and Save would write it).
TEST_F(StreamFileTools, SecondFileDiamondOutsideItsFieldsIsNotCopied)
{
    DiamondRecord bad = sampleDiamond(3, 1, 50.1f, -1.0f);
    bad.Dir[7] = 400.0f;
    const QString second = ts() + QStringLiteral("/second.l25");
    ASSERT_TRUE(writeDiamondFile(second, {sampleDiamond(3, 2, 50.3f, -1.2f), bad}));
    QString name;
    int16_t index = 0;
    ASSERT_TRUE(LoadSecondDiamondFile(nullptr, second, name, index));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("Record 2: direction at 0 hours from high water 400 is outside 0..360 degrees")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(NextSecondDiamond(nullptr, name, index).shown);
    EXPECT_FALSE(NextSecondDiamond(nullptr, name, index).shown);
    ASSERT_EQ(index, 1);
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("Corvane|End of File"));
    const size_t before = Diamond.size();
    EXPECT_TRUE(AppendSecondDiamond(index));
    ASSERT_EQ(Diamond.size(), before + 1);
    EXPECT_TRUE(Diamond.back().sameData(sampleDiamond(3, 2, 50.3f, -1.2f)));
}

TEST_F(StreamFileTools, SecondFileErrorsAndMissingChoices)
{
    QString name;
    int16_t index = 3;
    // No second file: F11 and F12 do nothing.
    SecondDiamonds.assign(1, DiamondRecord{});
    EXPECT_FALSE(NextSecondDiamond(nullptr, name, index).shown);
    EXPECT_FALSE(AppendSecondDiamond(0));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // A cancelled dialog chooses nothing.
    FrmSelectL25 select;
    dialogs.openAnswer.clear();
    QTest::mouseClick(select.loadButton(), Qt::LeftButton);
    EXPECT_TRUE(select.chosenPath().isEmpty());
    // An unreadable file.
    EXPECT_FALSE(LoadSecondDiamondFile(nullptr, area.folders.root() + QStringLiteral("/none.l25"), name, index));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Corvane|LoadSlDiamondsError ")));
    EXPECT_EQ(SecondDiamonds.size(), 1u);
    EXPECT_EQ(index, 3);
}

TEST_F(StreamFileTools, MergeAddsTheDiamondsThatAreNotAlreadyThere)
{
    // Ten main diamonds; the file to merge lies at 5 degrees west, one record 2.4 miles from a
    // main record, and three at 12 degrees east and beyond, which a merge leaves out.
    std::vector<DiamondRecord> main, other;
    for (int i = 0; i < 10; ++i)
        main.push_back(sampleDiamond(1, static_cast<float>(i), 50.0f + i * 0.2f, -5.0f));
    other.push_back(sampleDiamond(2, 1, 49.0f, -5.0f));
    other.push_back(sampleDiamond(2, 2, 50.0f + 2.4f / 60.0f, -5.0f)); // 2.4 nm north of main record 1
    other.push_back(sampleDiamond(2, 3, 52.5f, -5.0f));
    other.push_back(sampleDiamond(2, 4, 55.0f, 11.9f));
    other.push_back(sampleDiamond(2, 5, 55.0f, 12.0f));
    other.push_back(sampleDiamond(2, 6, 56.0f, 14.0f));
    other.push_back(sampleDiamond(2, 7, 57.0f, 179.0f));
    writeDiamondFile(ts() + QStringLiteral("/main.l25"), main);
    writeDiamondFile(ts() + QStringLiteral("/other.l25"), other);
    writeDiamondFile(ts() + QStringLiteral("/MergedTidalDiamonds.l25"), std::vector<DiamondRecord>(20, other[0]));

    FrmMergeTidalStreams w;
    EXPECT_EQ(w.outputName()->text(), QStringLiteral("MergedTidalDiamonds"));
    auto click = [](QListWidget* list, const QString& name) {
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    };
    click(w.mainList(), QStringLiteral("main.l25"));
    click(w.mergeList(), QStringLiteral("other.l25"));
    QTest::mouseClick(w.mergeButton(), Qt::LeftButton);
    EXPECT_TRUE(w.lastResult().ok) << w.lastResult().error.toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const std::vector<DiamondRecord> out = readDiamondRecords(ts() + QStringLiteral("/MergedTidalDiamonds.l25"));
    ASSERT_EQ(out.size(), 13u);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(out[i].sameData(main[i]));
    EXPECT_TRUE(out[10].sameData(other[0]));
    EXPECT_TRUE(out[11].sameData(other[2]));
    EXPECT_TRUE(out[12].sameData(other[3]));
}

// A record of zeros holds no diamond. The main file's first record is copied as the output's
// first whatever it holds (a saved file starts with a record of zeros), the file to merge's first
// is left out when it is zeros, and every other record of zeros in either file is left out, the
// window saying how many and where; a merge that leaves none out says nothing. Two files that
// hold no diamond between them give nothing to merge: the window says so and writes no file.
TEST_F(StreamFileTools, MergeLeavesOutRecordsOfZerosAndSaysHowMany)
{
    // The records by letter: '0' a record of zeros, A and B main diamonds, C and D diamonds to merge.
    const std::map<char, DiamondRecord> records = {
        {'0', DiamondRecord{}},
        {'A', sampleDiamond(1, 1, 50.0f, -5.0f)},
        {'B', sampleDiamond(1, 2, 50.5f, -5.0f)},
        {'C', sampleDiamond(2, 1, 52.0f, -4.0f)},
        {'D', sampleDiamond(2, 2, 52.5f, -4.0f)},
    };
    const auto bytesOf = [&](const std::string& layout) {
        QByteArray bytes;
        for (char c : layout)
            bytes += packDiamondRecord(records.at(c));
        return bytes;
    };
    const auto said = [](const char* count, const char* where) {
        return QStringLiteral("Corvane|Merge Tidal Diamonds\r\n") + QLatin1String(count) + QStringLiteral(" left out of MergedTidalDiamonds.l25 (")
            + QLatin1String(where) + QStringLiteral("): a record of zeros holds no diamond.");
    };
    const auto nothing = [](const char* mainName, const char* otherName) {
        return QStringLiteral("Corvane|Merge Tidal Diamonds\r\n") + QLatin1String(mainName) + QStringLiteral(" and ")
            + QLatin1String(otherName) + QStringLiteral(" hold no diamond: there is nothing to merge, and MergedTidalDiamonds.l25 was not written.");
    };
    struct Case {
        const char* what;
        std::string main, other;
        std::string out;     // "" when no file is written
        QString message;     // "" when the merge says nothing
    };
    const Case cases[] = {
        {"between two main diamonds", "0A0B", "0C", "0ABC", said("1 record of zeros was", "1 in main.l25")},
        {"between two diamonds to merge", "AB", "C0D", "ABCD", said("1 record of zeros was", "1 in other.l25")},
        {"at the end of both files", "0A0", "C0", "0AC", said("2 records of zeros were", "1 in main.l25, 1 in other.l25")},
        {"several in a row", "A000B", "0C00D", "ABCD", said("5 records of zeros were", "3 in main.l25, 2 in other.l25")},
        {"a main file of zeros only", "000", "CD", "0CD", said("2 records of zeros were", "2 in main.l25")},
        {"a file to merge of zeros only", "0AB", "000", "0AB", said("2 records of zeros were", "2 in other.l25")},
        {"an empty main file", "", "0C0D", "CD", said("1 record of zeros was", "1 in other.l25")},
        {"two saved files, each with its first record of zeros", "0AB", "0CD", "0ABCD", {}},
        {"no record of zeros", "AB", "CD", "ABCD", {}},
        {"an empty main file and a file to merge of one record of zeros", "", "0", "", nothing("main.l25", "other.l25")},
        {"two files of zeros only", "00", "000", "", nothing("main.l25", "other.l25")},
        {"two empty files", "", "", "", nothing("main.l25", "other.l25")},
    };
    const QString outPath = ts() + QStringLiteral("/MergedTidalDiamonds.l25");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(test::writeFile(ts() + QStringLiteral("/main.l25"), bytesOf(c.main)));
        ASSERT_TRUE(test::writeFile(ts() + QStringLiteral("/other.l25"), bytesOf(c.other)));
        QFile::remove(outPath);
        dialogs.messages.clear();
        FrmMergeTidalStreams w;
        for (auto [list, name] : {std::pair{w.mainList(), "main.l25"}, std::pair{w.mergeList(), "other.l25"}}) {
            const auto items = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
        }
        QTest::mouseClick(w.mergeButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs.messages.join(QLatin1Char('|')).toStdString(), c.message.toStdString());
        if (c.out.empty()) {
            EXPECT_FALSE(QFile::exists(outPath)) << "MergedTidalDiamonds.l25 was written: " << test::readFile(outPath).size() << " bytes";
            continue;
        }
        EXPECT_TRUE(w.lastResult().ok) << w.lastResult().error.toStdString();
        const QByteArray written = test::readFile(outPath);
        EXPECT_EQ(written.size(), bytesOf(c.out).size());
        EXPECT_TRUE(written == bytesOf(c.out)) << "the output is not " << c.out;
    }
}

// Return in the output name box merges, as the merge button does.
TEST_F(StreamFileTools, ReturnInTheOutputNameMerges)
{
    writeDiamondFile(ts() + QStringLiteral("/other.l25"), {sampleDiamond(2, 1, 49.0f, -5.0f)});
    FrmMergeTidalStreams w;
    w.show();
    for (auto [list, name] : {std::pair{w.mainList(), "Test Area.l25"}, std::pair{w.mergeList(), "other.l25"}}) {
        const auto items = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    }
    w.outputName()->setText(QStringLiteral("Typed"));
    w.outputName()->setFocus();
    QTest::keyClick(w.outputName(), Qt::Key_Return);
    EXPECT_TRUE(w.lastResult().ok) << w.lastResult().error.toStdString();
    EXPECT_EQ(readDiamondRecords(ts() + QStringLiteral("/Typed.l25")).size(), 3u);
}

TEST_F(StreamFileTools, MergeRefusesToOverwriteItsInputsAndNeedsBothFiles)
{
    const QByteArray areaFile = test::readFile(area.diamondPath);
    writeDiamondFile(ts() + QStringLiteral("/other.l25"), {sampleDiamond(2, 1, 49.0f, -5.0f)});
    struct Case {
        QString mainFile, mergeFile, output;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Test Area.l25"), QStringLiteral("other.l25"), QStringLiteral("Test Area")},
        {QStringLiteral("Test Area.l25"), QStringLiteral("other.l25"), QStringLiteral("other")},
        {QString(), QStringLiteral("other.l25"), QStringLiteral("out")},
    };
    for (const Case& c : cases) {
        const MergeResult r = mergeDiamondFiles(c.mainFile.isEmpty() ? QString() : ts() + QLatin1Char('/') + c.mainFile,
                                                ts() + QLatin1Char('/') + c.mergeFile, ts() + QLatin1Char('/') + c.output + QStringLiteral(".l25"));
        EXPECT_FALSE(r.ok) << c.output.toStdString();
    }
    EXPECT_EQ(test::readFile(area.diamondPath), areaFile);
    EXPECT_EQ(readDiamondRecords(ts() + QStringLiteral("/other.l25")).size(), 1u);
    EXPECT_FALSE(QFile::exists(ts() + QStringLiteral("/out.l25")));

    FrmMergeTidalStreams w;
    w.outputName()->setText(QStringLiteral("../escape"));
    const MergeResult r = w.Merge();
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_FALSE(QFile::exists(area.folders.app() + QStringLiteral("/escape.l25")));
}

} // namespace
} // namespace corvane
