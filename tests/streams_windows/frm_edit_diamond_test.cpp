// The diamond editor: listing a file, showing, changing, adding and deleting records, and the
// reference ports with their standard ranges.
#include "streams/windows/frm_edit_diamond.h"

#include "diamond_fixture.h"
#include "support/test_support.h"
#include "window_test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::sampleDiamond;

// Each test gets a fresh temporary application folder holding three reference ports, and a diamond
// file of three records in a folder of its own. SetUp writes these before the test body creates
// its FrmEditDiamond, which matters because the window reads the ports while it is being
// constructed. Tests then work the window by clicks and typed text, and read the file back from
// disk to compare it with `records`.
class DiamondEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reference ports as a data file may hold them: upper and lower case, a name the
        // standard table spells differently.
        writeRefPortFile(area.folders.app() + QStringLiteral("/Refports.hc"),
                         {test::sampleRefPort(QStringLiteral("PORTSMOUTH")), test::sampleRefPort(QStringLiteral("dover")),
                          test::sampleRefPort(QStringLiteral("PLYMOUTH"))});
        // Both the folder and the file name carry an extra dot, so code that cut a path at its
        // first dot would end up with another name.
        folder = area.folders.root() + QStringLiteral("/area.data");
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/area.old.l25");
        writeDiamondFile(path, records);
    }
    // The fake dialog answers as soon as the action asks, so the answer has to be set before the
    // trigger.
    void open(FrmEditDiamond& w)
    {
        dialogs.openAnswer = path;
        w.openAction()->trigger();
    }
    // An item view takes its mouse events on its viewport, and visualItemRect() gives viewport
    // coordinates, so the click goes there and not to the list itself. The row must exist, as
    // item() returns null for one outside the list.
    void clickRow(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    test::DiamondArea area{{sampleDiamond(1, 1, 50.0f, -1.0f)}};
    test::FakeDialogs dialogs;
    // What the file holds at the start of each test, and the yardstick for the checks afterwards.
    // The diamond numbers and positions all differ, so a record that was moved, lost or
    // overwritten can be told from its neighbours.
    std::vector<DiamondRecord> records{sampleDiamond(1234, 12, 50.5f, -1.25f), sampleDiamond(1234, 13, 50.7f, -1.0f),
                                       sampleDiamond(1234, 14, 50.9f, -0.5f)};
    QString folder, path;
};

TEST_F(DiamondEditor, ListsTheChosenFileAsNamed)
{
    FrmEditDiamond w;
    EXPECT_TRUE(w.instructions()->text().startsWith(QStringLiteral("Use the FILE menu to open a chart portfolios l25 file")));
    ASSERT_EQ(w.portsList()->count(), 3);
    EXPECT_TRUE(w.portsList()->item(1)->text().startsWith(QStringLiteral("2:dover")));
    // Before a record is clicked the box still shows its design text.
    EXPECT_EQ(w.chartBox()->text(), QStringLiteral("txtChart"));
    // The ports frame's caption reads as written: its "&" is shown, not taken as a shortcut.
    auto shown = [](const QString& title) {
        // Turns a raw title into what the user sees. "range && port" gives "range & port": the
        // first "&" is skipped and the second kept. A single "&" there would vanish, and the
        // caption check below would fail.
        QString out;
        for (qsizetype i = 0; i < title.size(); ++i) {
            if (title[i] == QLatin1Char('&') && i + 1 < title.size())
                ++i; // "&&" shows one "&"; "&x" shows x underlined
            out += title[i];
        }
        return out;
    };
    QStringList captions;
    for (const QGroupBox* frame : w.findChildren<QGroupBox*>())
        captions << shown(frame->title());
    EXPECT_TRUE(captions.contains(QStringLiteral("Click name to add range & port no to diamond text ")))
        << captions.join(QLatin1Char('|')).toStdString();

    open(w);
    EXPECT_EQ(dialogs.openFolder, area.folders.app() + QStringLiteral("/TS"));
    EXPECT_EQ(w.diamondFileName(), path); // the dotted folder and name are kept
    ASSERT_EQ(w.diamondList()->count(), 3);
    // Positions are listed as degrees, minutes and seconds with a hemisphere letter: 50.5 is 50
    // degrees and 0.5 * 60 = 30 minutes north, and -1.25 is 1 degree 15 minutes west.
    EXPECT_EQ(w.diamondList()->item(0)->text(), QStringLiteral("1234-12: \t50.30.00N,001.15.00W"));
    EXPECT_EQ(w.diamondList()->item(2)->text(), QStringLiteral("1234-14: \t50.54.00N,000.30.00W"));

    clickRow(w.diamondList(), 1);
    // Record numbers count from 1 while list rows count from 0, so row 1 is record 2. A number of
    // 0 means that no record is selected.
    EXPECT_EQ(w.selectedRecordNo(), 2);
    EXPECT_EQ(w.idBox()->text(), QStringLiteral("13"));
    EXPECT_EQ(w.latBox()->text(), QStringLiteral("50.42.00N"));
    EXPECT_EQ(w.refPortBox()->text(), QStringLiteral("1"));
    EXPECT_EQ(w.springRangeBox()->text(), QStringLiteral("6"));
    EXPECT_EQ(w.neapRangeBox()->text(), QStringLiteral("3.2"));
    // The boxes count from 0 but the record's arrays count from 1, so box 4 shows slot 5.
    EXPECT_EQ(w.dirBox(4)->text(), QStringLiteral("7"));
    EXPECT_EQ(w.spRateBox(4)->text(), QStringLiteral("1.2"));
}

TEST_F(DiamondEditor, ReferencePortClickFillsTheStandardRanges)
{
    FrmEditDiamond w;
    struct Case {
        int row;
        QString port, spring, neap;
    };
    // The port number is the row plus one. The unknown port comes last on purpose: the boxes then
    // still hold 6 and 3.2 from "dover", so reading 0 proves that the click overwrote them.
    const std::vector<Case> cases = {
        {0, QStringLiteral("1"), QStringLiteral("3.9"), QStringLiteral("1.9")},
        {1, QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("3.2")}, // "dover" matches DOVER
        {2, QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0")},   // PLYMOUTH is not in the table
    };
    for (const Case& c : cases) {
        clickRow(w.portsList(), c.row);
        EXPECT_EQ(w.refPortBox()->text(), c.port);
        EXPECT_EQ(w.springRangeBox()->text(), c.spring);
        EXPECT_EQ(w.neapRangeBox()->text(), c.neap);
    }
    // With the ranges at 0 nothing is saved.
    open(w);
    // Clicking a diamond first fills the boxes with a sound record. The port click after it then
    // spoils only the port number and ranges, which leaves the ranges as the reason for the
    // refusal.
    clickRow(w.diamondList(), 0);
    clickRow(w.portsList(), 2);
    QTest::mouseClick(w.addButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Corvane|Refport spring or Neap range not set. Nothing saved")});
    EXPECT_EQ(readDiamondRecords(path).size(), 3u);
}

TEST_F(DiamondEditor, ChangeRewritesTheHighlightedRecordInPlace)
{
    FrmEditDiamond w;
    open(w);
    clickRow(w.diamondList(), 2);
    w.dirBox(6)->setText(QStringLiteral("180"));
    w.spRateBox(6)->setText(QStringLiteral("1.25")); // longer than three typed characters, kept whole
    w.latBox()->setText(QStringLiteral("51.00.00N"));
    QTest::mouseClick(w.changeButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const std::vector<DiamondRecord> file = readDiamondRecords(path);
    ASSERT_EQ(file.size(), 3u);
    // Box 6 lands in slot 7, and slot 0 stays at 0. The values 180, 1.25 and 51 are exact as
    // floats, so plain equality is enough here.
    EXPECT_EQ(file[2].Dir[7], 180.0f);
    EXPECT_EQ(file[2].SpRate[7], 1.25f);
    EXPECT_EQ(file[2].Lat, 51.0f);
    EXPECT_EQ(file[2].Dir[0], 0.0f);
    EXPECT_TRUE(file[0].sameData(records[0]));
    EXPECT_TRUE(file[1].sameData(records[1]));
    // The list keeps its old line until the file is listed again.
    EXPECT_EQ(w.diamondList()->item(2)->text(), QStringLiteral("1234-14: \t50.54.00N,000.30.00W"));

    // Typing into a rate box stops at three characters.
    w.npRateBox(0)->clear();
    // keyClicks sends one key at a time, so the length limit applies as it does for a user: "0.7"
    // fills the box and the "5" is dropped.
    QTest::keyClicks(w.npRateBox(0), QStringLiteral("0.75"));
    EXPECT_EQ(w.npRateBox(0)->text(), QStringLiteral("0.7"));
}

TEST_F(DiamondEditor, ChangeWithNothingHighlightedIsRefused)
{
    FrmEditDiamond w;
    open(w);
    // Row -1 takes the highlight away, so the test does not depend on whether opening a file
    // leaves a line current.
    w.diamondList()->setCurrentRow(-1);
    const QByteArray before = test::readFile(path);
    // The record is built from the boxes first: ranges left at their design texts refuse it.
    QTest::mouseClick(w.changeButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Corvane|Refport spring or Neap range not set. Nothing saved"));
    // A sound record (the boxes filled from record 1) with no line highlighted has no record to
    // replace.
    clickRow(w.diamondList(), 0);
    // Dropping the highlight leaves the boxes filled, so the range check passes this time and the
    // missing highlight is what gets reported.
    w.diamondList()->setCurrentRow(-1);
    QTest::mouseClick(w.changeButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], QStringLiteral("Corvane|Change Entry Error\nNo diamond is highlighted in the list."));
    EXPECT_EQ(test::readFile(path), before);
}

TEST_F(DiamondEditor, AnOutOfRangePositionIsRefusedAndNothingWritten)
{
    FrmEditDiamond w;
    open(w);
    const QByteArray before = test::readFile(path);
    struct Case {
        QString lat, lon;
        bool add; // Add rather than Change
        QString refusal;
    };
    // Each case has one bad field, so the refusal must name that one. The values sit at or just
    // past a limit, except the 75 minutes. "50.60.00N" would come to 51 degrees if the minutes
    // were simply added up, yet it has to be refused.
    const std::vector<Case> cases = {
        {QStringLiteral("50.60.00N"), QStringLiteral("001.15.00W"), false,
         QStringLiteral("Latitude \"50.60.00N\": the minutes must be below 60")},
        {QStringLiteral("91.00.00N"), QStringLiteral("001.15.00W"), true,
         QStringLiteral("Latitude \"91.00.00N\": the degrees must be from 0 to 90")},
        {QStringLiteral("50.30.00N"), QStringLiteral("181.00.00E"), false,
         QStringLiteral("Longitude \"181.00.00E\": the degrees must be from 0 to 180")},
        {QStringLiteral("50.30.00N"), QStringLiteral("000.75.00W"), true,
         QStringLiteral("Longitude \"000.75.00W\": the minutes must be below 60")},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        // Clicking the row again reloads both boxes from record 2, which clears the bad text of
        // the case before, and gives Change a highlighted line to work on.
        clickRow(w.diamondList(), 1);
        w.latBox()->clear();
        QTest::keyClicks(w.latBox(), c.lat);
        w.lonBox()->clear();
        QTest::keyClicks(w.lonBox(), c.lon);
        QTest::mouseClick(c.add ? w.addButton() : w.changeButton(), Qt::LeftButton);
        // The first line of the message depends on the button pressed, and the second gives the
        // reason. The space that ends the Add text is part of the expected message.
        const QString first = c.add ? QStringLiteral("An error occurred when trying to add an entry ")
                                    : QStringLiteral("Change Entry Error");
        EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Corvane|") + first + QLatin1Char('\n') + c.refusal})
            << c.lat.toStdString() << ' ' << c.lon.toStdString();
        EXPECT_EQ(test::readFile(path), before) << c.lat.toStdString() << ' ' << c.lon.toStdString();
        EXPECT_EQ(w.diamondList()->count(), 3);
    }
}

TEST_F(DiamondEditor, AddAppendsAndDeleteRemovesTheClickedRecord)
{
    FrmEditDiamond w;
    open(w);
    clickRow(w.diamondList(), 0);
    // Only the number changes, so the added record is otherwise a copy of record 1 and can be
    // recognised by its 99.
    w.idBox()->setText(QStringLiteral("99"));
    QTest::mouseClick(w.addButton(), Qt::LeftButton);
    std::vector<DiamondRecord> file = readDiamondRecords(path);
    ASSERT_EQ(file.size(), 4u);
    EXPECT_EQ(file[3].DiamondNo, 99.0f);
    // Unlike Change, Add brings the list up to date at once.
    EXPECT_EQ(w.diamondList()->count(), 4);

    clickRow(w.diamondList(), 1);
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    file = readDiamondRecords(path);
    ASSERT_EQ(file.size(), 3u);
    EXPECT_TRUE(file[0].sameData(records[0]));
    // Removing record 2 moves the later ones up a place: the old third record is now second and 99
    // is third.
    EXPECT_TRUE(file[1].sameData(records[2]));
    EXPECT_EQ(file[2].DiamondNo, 99.0f);
    // The selection must be dropped after a delete. If it stayed at 2, a second press would remove
    // the record that has just moved into that place.
    EXPECT_EQ(w.selectedRecordNo(), 0);
    // Delete again with nothing clicked leaves the file as it is.
    const QByteArray before = test::readFile(path);
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(test::readFile(path), before);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DiamondEditor, DeleteAfterOpeningAnotherFileLeavesThatFileAlone)
{
    FrmEditDiamond w;
    open(w);
    clickRow(w.diamondList(), 1);
    ASSERT_EQ(w.selectedRecordNo(), 2);
    const QString other = folder + QStringLiteral("/other.l25");
    // The second file holds the same three records, so a record number 2 kept from the first file
    // would be valid here too and Delete would remove a diamond nobody clicked.
    writeDiamondFile(other, records);
    const QByteArray before = test::readFile(other);
    dialogs.openAnswer = other;
    w.openAction()->trigger();
    ASSERT_EQ(w.diamondFileName(), other);
    EXPECT_EQ(w.selectedRecordNo(), 0);
    // Nothing of the newly opened file was clicked: Delete removes none of its diamonds.
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(test::readFile(other), before);
    EXPECT_EQ(w.diamondList()->count(), 3);
    EXPECT_EQ(readDiamondRecords(path).size(), 3u);
}

TEST_F(DiamondEditor, ANewFileNameStartsAnEmptyFile)
{
    FrmEditDiamond w;
    // The name is given without an extension. The window adds ".l25" and creates the file straight
    // away, before any record is added.
    dialogs.openAnswer = folder + QStringLiteral("/new area");
    w.openAction()->trigger();
    EXPECT_EQ(w.diamondFileName(), folder + QStringLiteral("/new area.l25"));
    EXPECT_TRUE(QFile::exists(w.diamondFileName()));
    EXPECT_EQ(w.diamondList()->count(), 0);
    // The port click supplies port number 2 and the ranges 6 and 3.2. Without usable ranges the
    // Add below would be refused.
    clickRow(w.portsList(), 1);
    w.chartBox()->setText(QStringLiteral("1234"));
    w.idBox()->setText(QStringLiteral("7"));
    w.latBox()->setText(QStringLiteral("50.30.00N"));
    w.lonBox()->setText(QStringLiteral("001.15.00W"));
    // No record was clicked to fill the boxes, so all thirteen slots are entered here.
    for (int k = 0; k < 13; ++k) {
        w.dirBox(k)->setText(QStringLiteral("45"));
        w.spRateBox(k)->setText(QStringLiteral("1"));
        w.npRateBox(k)->setText(QStringLiteral("0.5"));
    }
    QTest::mouseClick(w.addButton(), Qt::LeftButton);
    const std::vector<DiamondRecord> file = readDiamondRecords(w.diamondFileName());
    ASSERT_EQ(file.size(), 1u);
    // 30 minutes is 30 / 60 = 0.5 of a degree and 15 minutes is 0.25, with west negative. Both
    // results are exact as floats.
    EXPECT_EQ(file[0].Lat, 50.5f);
    EXPECT_EQ(file[0].Lon, -1.25f);
    EXPECT_EQ(file[0].Sprange, 6.0f);
    EXPECT_EQ(file[0].RefPortNo, 2.0f);

    // A cancelled dialog changes nothing.
    dialogs.openAnswer.clear();
    w.openAction()->trigger();
    EXPECT_EQ(w.diamondFileName(), folder + QStringLiteral("/new area.l25"));
}

TEST_F(DiamondEditor, MissingReferencePortsFileIsReported)
{
    // The file has to go before the window is created, since the ports are read in the
    // constructor. The message is therefore already there before anything is clicked, and the
    // ports list stays empty.
    QFile::remove(area.folders.app() + QStringLiteral("/Refports.hc"));
    FrmEditDiamond w;
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("Cannot be opened.")));
    EXPECT_EQ(w.portsList()->count(), 0);
}

} // namespace
} // namespace corvane
