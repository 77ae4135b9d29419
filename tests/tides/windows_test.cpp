// The port windows driven as a person would: click lists and buttons, type, read back.
#include "tides/windows/frm_chartdepth.h"
#include "tides/windows/frm_harm_edit.h"
#include "tides/windows/frm_hc_copy.h"
#include "tides/windows/frm_port_name.h"
#include "tides/windows/frm_tides_sea_area.h"
#include "tides/windows/tide_window_services.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/folders.h"
#include "tides/port_file.h"
#include "tides/ports_list.h"
#include "support/test_support.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace corvane {
namespace {

// Drives the port dialogs through Qt key and mouse events, then checks the files on disk, the
// shared globals such as Config, and the calls that reach the tide window. A fake tide window
// records those calls instead of drawing, and a message handler collects the text that would be
// shown to the person. The base fixture saves a default configuration in temporary folders before
// a window is built. A second fixture adds a five-port file and opens it in the constants editor.
// Tests change Config or the files first and build the window afterwards, so that it opens on the
// prepared state.
class FakeTideWindow : public TideWindowServices {
public:
    QWidget window;
    // Calls are kept in the order they arrive, and tests compare the whole list, so an extra,
    // missing or reordered call fails. Captions and tide times go to their own fields and do not
    // appear here.
    QStringList calls;
    QString portBox;
    // Starts below zero so that a later check for 0 or more proves setTideTime was called.
    double tideTime = -1;
    QWidget* tideWindow() override { return &window; }
    // Port and day come by reference, but the fake only records them and leaves the caller's
    // values as they were.
    void PredictHeights(int16_t& port, int16_t& day) override
    {
        calls << QStringLiteral("PredictHeights %1 %2").arg(port).arg(day);
    }
    void ClrGraphics() override { calls << QStringLiteral("ClrGraphics"); }
    void setPortBoxCaption(const QString& caption) override { portBox = caption; }
    void clearAndHideMonthsPredictions() override { calls << QStringLiteral("monthspredictions"); }
    // A fixed day keeps the recorded calls predictable: choosing port 2 gives "PredictHeights 2
    // 152" whatever today's date is.
    int16_t TideDayOfYear() const override { return 152; }
    void setTideTime(double hours) override { tideTime = hours; }
};

// Shared base for the window tests. Everything a window can change outside itself is either
// redirected to a temporary folder or captured in a member here.
class PortWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Title and text are joined as "title: text", so one comparison covers both. The handler
        // captures this fixture, which is why TearDown must put the previous one back before the
        // fixture is destroyed.
        previous = setMessageHandler([this](const QString& text, const QString& title) {
            messages << title + QStringLiteral(": ") + text;
        });
        Config = defaultConfig(appFolder(), documentsFolder());
        // Saving the defaults gives savedConfig() a known starting point. Without it, a test could
        // not tell a setting left alone from one never written.
        ASSERT_TRUE(WriteConfig());
    }
    void TearDown() override { setMessageHandler(previous); }
    QString ts(const QString& name) const { return QDir(folders.app()).filePath(QStringLiteral("TS/") + name); }
    // Reads the file again instead of looking at the global Config, so a check on it proves that a
    // choice was saved and not merely held in memory.
    ConfigRecord savedConfig() const
    {
        ConfigRecord c;
        readConfigFile(ConfigFilePath(), c);
        return c;
    }
    // Making the row current first scrolls it into view, so a far row such as 75 has a rectangle
    // inside the visible area. visualItemRect uses viewport coordinates, hence the click goes to
    // the viewport and not to the list itself.
    static void click(QListWidget* list, int row)
    {
        list->setCurrentRow(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Declared first, so it is built before the other members and destroyed after them; the
    // folders already exist when SetUp asks for their paths.
    test::TempFolders folders{true};
    MessageHandler previous;
    QStringList messages;
    FakeTideWindow tide;
};

TEST_F(PortWindows, HomePortChosenFromTheList)
{
    Config.HomePortIndex = 500; // past the file's end: the window opens on record 1
    FrmPortName w(&tide);
    w.show();
    const std::vector<PortRecord> ports = readPortFile(ts(QStringLiteral("UK.hc")));
    ASSERT_EQ(w.portlist2->count(), int(ports.size()));
    EXPECT_EQ(w.portconfigbox->text(), ports[0].PortName.trimmed());
    // List rows count from 0 and records from 1, so row 6 reads "7", two spaces and the name with
    // its padding.
    EXPECT_EQ(w.portlist2->item(6)->text(), QStringLiteral("7  ") + ports[6].PortName);
    EXPECT_EQ(ports[6].PortName.size(), 31);

    // O.K. before any click does nothing.
    QTest::mouseClick(w.portconfigok, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    // The 500 set above lives only in memory. The file still holds the default 76, which shows
    // that O.K. without a choice saved nothing.
    EXPECT_EQ(savedConfig().HomePortIndex, 76);

    // Row 75 is record 76. The label puts a space before the number, and the tests rely on that
    // exact text.
    click(w.portlist2, 75);
    EXPECT_EQ(w.confportnolabel->text(), QStringLiteral(" 76"));
    EXPECT_EQ(w.portconfigbox->text().trimmed(), QStringLiteral("Dover"));
    // A second click replaces the first choice, so O.K. must save record 2 and not 76.
    click(w.portlist2, 1);
    QTest::mouseClick(w.portconfigok, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(savedConfig().HomePortIndex, 2);
    EXPECT_EQ(Config.HomePortIndex, 2);
    EXPECT_EQ(TidePortName, ports[1].PortName);
    EXPECT_EQ(ZoneOffsetHours, zoneHoursFromLetter(ports[1].ZoneLetter));
    EXPECT_EQ(tide.portBox, QStringLiteral("Port    : ") + ports[1].PortName);
    // The whole sequence is fixed: the graphics are cleared, heights are predicted for the new
    // port on the fake's day, and the monthly predictions are cleared last.
    EXPECT_EQ(tide.calls, (QStringList{QStringLiteral("ClrGraphics"), QStringLiteral("PredictHeights 2 152"),
                                       QStringLiteral("monthspredictions")}));
    EXPECT_GE(tide.tideTime, 0.0);
}

// A damaged record keeps its line (record numbers are the home port's index) but is never
// taken: clicking it or pressing O.K. on it says so and leaves the home port as it was.
TEST_F(PortWindows, ADamagedPortRecordIsNeverTheHomePort)
{
    std::vector<PortRecord> ports = readPortFile(ts(QStringLiteral("UK.hc")));
    ASSERT_GE(ports.size(), 3u);
    ports.resize(3);
    // A latitude that is not a number spoils the values of record 2 but not its length, so the
    // file still reads as three records and the numbering of record 3 does not shift.
    ports[1].Lat = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(writePortFile(ts(QStringLiteral("Damaged.hc")), ports));
    Config.PortsFileName = QStringLiteral("Damaged.hc");
    Config.HomePortIndex = 2;
    ASSERT_TRUE(WriteConfig());
    TidePortName.clear();

    FrmPortName w(&tide);
    w.show();
    EXPECT_EQ(w.portlist2->count(), 3);
    EXPECT_TRUE(w.portconfigbox->text().isEmpty()); // the damaged home port is not shown as good
    // A good port is chosen first, so the label has a value to keep: it must still read " 1" after
    // the damaged row is clicked.
    click(w.portlist2, 0);
    click(w.portlist2, 1);
    // One message for the opening and both clicks together: neither opening on the damaged home
    // port nor clicking the good one reports anything.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Port 2 in the ports file is damaged"))) << messages[0].toStdString();
    EXPECT_EQ(w.confportnolabel->text(), QStringLiteral(" 1"));
    w.confportnolabel->setText(QStringLiteral(" 2")); // as if chosen before the file went bad
    // O.K. acts on the number in the label, so the text set above takes the damaged record past
    // the list's own check and O.K. has to refuse it itself.
    QTest::mouseClick(w.portconfigok, Qt::LeftButton);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(savedConfig().HomePortIndex, 2);
    // No call reached the tide window. This tells a refusal from saving index 2 a second time,
    // since the saved number would look the same.
    EXPECT_TRUE(tide.calls.isEmpty());
}

TEST_F(PortWindows, SeaAreaNeedsAChosenPortsFile)
{
    // The capital in "Hc" matters: the list shows this file, yet O.K. refuses its name further
    // down, while "Second.hc" is accepted.
    writePortFile(ts(QStringLiteral("Mixed.Hc")), {PortRecord{}});
    writePortFile(ts(QStringLiteral("Second.hc")), {PortRecord{}});
    FrmTidesSeaArea w;
    w.show();
    QStringList names;
    for (int i = 0; i < w.FileList->count(); ++i)
        names << w.FileList->item(i)->text();
    EXPECT_TRUE(names.contains(QStringLiteral("Mixed.Hc")));
    EXPECT_TRUE(names.contains(QStringLiteral("UK.hc")));

    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    // value() returns an empty string when no message came, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(messages.value(0),
              QStringLiteral("Corvane: Select a file by clicking a name in the list, followed by the OK button"));
    click(w.FileList, int(names.indexOf(QStringLiteral("Mixed.Hc"))));
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(messages.value(1), QStringLiteral("Corvane: Problem with the area file name"));
    EXPECT_EQ(savedConfig().PortsFileName.trimmed(), QStringLiteral("UK.hc"));
    // The refusal leaves the window open, and the next click on another file must work in the same
    // session.
    EXPECT_TRUE(w.isVisible());

    click(w.FileList, int(names.indexOf(QStringLiteral("Second.hc"))));
    EXPECT_EQ(w.lblAreaToUse->text(), QStringLiteral("Second.hc"));
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(savedConfig().PortsFileName.trimmed(), QStringLiteral("Second.hc"));
}

TEST_F(PortWindows, PortsCopiedInPickingOrder)
{
    std::vector<PortRecord> dest(2);
    dest[0].PortName = QStringLiteral("Old one");
    dest[1].PortName = QStringLiteral("Old two");
    // The destination already holds two ports, to show that copying adds after them and does not
    // replace them.
    writePortFile(ts(QStringLiteral("area.old.hc")), dest);
    test::writeFile(ts(QStringLiteral("scratch.hc")), QByteArray(197, 'x')); // left from last time

    FrmHCcopy w(&tide);
    w.show();
    // Opening the window removes the leftover scratch file, so its bytes cannot end up in the new
    // copy.
    EXPECT_FALSE(QFile::exists(ts(QStringLiteral("scratch.hc"))));
    QStringList files;
    for (int i = 0; i < w.fillist->count(); ++i)
        files << w.fillist->item(i)->text();
    click(w.fillist, int(files.indexOf(QStringLiteral("Refports.hc"))));
    ASSERT_GE(w.List1->count(), 9);
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("Dover"));
    // Rows 1, 0, 1 pick Calais, Dover and Calais again. A port may be picked twice, and the order
    // of the clicks is the order in the file.
    click(w.List1, 1);
    click(w.List1, 0);
    click(w.List1, 1);
    EXPECT_EQ(w.List2->count(), 3);

    // A destination clicked in the list: its name without its own extension.
    click(w.fileDestName, int(files.indexOf(QStringLiteral("area.old.hc"))));
    // Only the final ".hc" is dropped. Cutting at the first dot would give "area" and send the
    // copy to a different file.
    EXPECT_EQ(w.txtname->text(), QStringLiteral("area.old"));
    // Choosing a destination empties the visible list of picks, yet the three ports are still
    // copied below, so the picks do not depend on what List2 shows.
    EXPECT_EQ(w.List2->count(), 0);
    QTest::mouseClick(w.cmdcopy, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const std::vector<RefPortRecord> out = readRefPortFile(ts(QStringLiteral("area.old.hc")));
    // Two old ports plus three picks. The file was written as port records and is read here as
    // reference port records, so the two formats must agree on record length and on the place of
    // the name.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_TRUE(out[0].PortName.startsWith(QStringLiteral("Old one")));
    EXPECT_TRUE(out[2].PortName.startsWith(QStringLiteral("Calais")));
    EXPECT_TRUE(out[3].PortName.startsWith(QStringLiteral("Dover")));
    EXPECT_TRUE(out[4].PortName.startsWith(QStringLiteral("Calais")));
}

TEST_F(PortWindows, PortsCopyRefusesNamesOutsideTheTidesFolder)
{
    FrmHCcopy w(&tide);
    w.show();
    QTest::mouseClick(w.cmdcopy, Qt::LeftButton);
    EXPECT_EQ(messages.value(0), QStringLiteral("Corvane: No file name"));
    // With the extension added, this name would land one level above the TS folder, which is the
    // place checked below for a stray file.
    QTest::keyClicks(w.txtname, QStringLiteral("../escape"));
    QTest::mouseClick(w.cmdcopy, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Corvane: Problem with the file name")));
    EXPECT_FALSE(QFile::exists(QDir(folders.app()).filePath(QStringLiteral("escape.hc"))));
    EXPECT_TRUE(w.isVisible());

    // Saving with nothing picked creates an empty new file.
    w.txtname->setText(QStringLiteral("Empty"));
    QTest::mouseClick(w.cmdcopy, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(ts(QStringLiteral("Empty.hc"))));
    // A ports file has no header, so a file with no ports has no bytes at all.
    EXPECT_EQ(QFileInfo(ts(QStringLiteral("Empty.hc"))).size(), 0);
}

TEST_F(PortWindows, UserDepthWrittenToTheChosenPort)
{
    FrmChartdepth w(&tide);
    w.show();
    ASSERT_GE(w.List1->count(), 76);
    EXPECT_EQ(w.List1->item(75)->text(), QStringLiteral("76  Dover"));
    QTest::mouseClick(w.cdok, Qt::LeftButton); // nothing chosen: nothing written
    click(w.List1, 75);
    EXPECT_EQ(w.portnolabel->text(), QStringLiteral(" 76"));
    EXPECT_EQ(w.depth->text(), QStringLiteral("0.0"));
    w.depth->clear();
    // The "x" is refused by the box while the sign, digits and point get through, leaving "-1.5".
    QTest::keyClicks(w.depth, QStringLiteral("-1x.5"));
    EXPECT_EQ(w.depth->text(), QStringLiteral("-1.5"));
    QTest::mouseClick(w.cdok, Qt::LeftButton);
    const std::vector<PortRecord> ports = readPortFile(ts(QStringLiteral("UK.hc")));
    EXPECT_EQ(ports[75].UserDepth, -1.5f);
    // The port before the chosen one is checked too, because confusing the list row with the
    // record number would write the depth to a neighbour.
    EXPECT_EQ(ports[74].UserDepth, 0.0f);
    // No number is refused, naming the box; the port keeps its depth.
    w.depth->setText(QStringLiteral("-"));
    // Earlier presses may have left messages; clearing them makes the count of one belong to the
    // refused "-" alone.
    messages.clear();
    QTest::mouseClick(w.cdok, Qt::LeftButton);
    EXPECT_EQ(readPortFile(ts(QStringLiteral("UK.hc")))[75].UserDepth, -1.5f);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("User depth \"-\": the user depth must be a number from -11000 to 11000 m")))
        << messages[0].toStdString();
    QTest::mouseClick(w.cdclose, Qt::LeftButton);
    // O.K. was pressed three times, but only one press wrote a depth. A single prediction for port
    // 76 shows that the empty and the refused press asked for none.
    EXPECT_EQ(tide.calls, QStringList{QStringLiteral("PredictHeights 76 152")});
}

// Adds an editor already opened on edit.hc. Every port has different values, so data from the
// wrong record shows up in a comparison.
class HarmEditor : public PortWindows {
protected:
    void SetUp() override
    {
        // The base must run first: it saves the configuration and installs the message handler
        // before the editor is built.
        PortWindows::SetUp();
        std::vector<PortRecord> ports(5);
        for (int i = 0; i < 5; ++i) {
            ports[i].PortName = QStringLiteral("Port %1").arg(i + 1);
            ports[i].PortNumberText = QString::number(i + 1);
            ports[i].Lat = 50.0f + i;
            ports[i].M2Hm = 1.0f + i;
            // Steps of one half are exact in a float, so depths can be compared for equality. Port
            // 2 gets 0.5 and port 3 gets 1.0.
            ports[i].UserDepth = 0.5f * i;
        }
        // The file has to exist before the editor fills its file list, or there would be no row
        // for it to click.
        writePortFile(ts(QStringLiteral("edit.hc")), ports);
        w = std::make_unique<FrmHarmEdit>(&tide);
        w->show();
        QStringList files;
        for (int i = 0; i < w->fileList->count(); ++i)
            files << w->fileList->item(i)->text();
        click(w->fileList, int(files.indexOf(QStringLiteral("edit.hc"))));
    }
    // Reads the disk on each call, so a vector taken before a button press is a snapshot and a new
    // call shows what the press wrote.
    std::vector<PortRecord> stored() const { return readPortFile(ts(QStringLiteral("edit.hc"))); }
    // Held by pointer because the editor can only be built once edit.hc exists. As a member of the
    // derived class it is destroyed before the fake tide window it points to.
    std::unique_ptr<FrmHarmEdit> w;
};

TEST_F(HarmEditor, ShowsAndAcceptsAPort)
{
    ASSERT_EQ(w->portlist->count(), 5);
    EXPECT_EQ(w->portlist->item(2)->text(), QStringLiteral("Port 3"));
    const std::vector<PortRecord> before = stored();
    click(w->portlist, 2);
    // The box shows the name at its full stored width: six characters and 25 spaces. Tests that
    // care only about the name trim it.
    EXPECT_EQ(w->txtportname->text(), QStringLiteral("Port 3").leftJustified(31, QLatin1Char(' ')));
    EXPECT_EQ(w->txtportlat->text(), QStringLiteral("52.00.00N"));
    EXPECT_EQ(w->txtm2hm->text(), QStringLiteral("3"));
    EXPECT_EQ(w->txtTimeZone->text(), QStringLiteral("0"));

    w->txtTimeZone->setText(QStringLiteral("-7"));
    w->txtz0->setText(QStringLiteral("3.25"));
    w->txtportname->setText(QStringLiteral("Renamed"));
    QTest::mouseClick(w->chartok, Qt::LeftButton);
    const std::vector<PortRecord> after = stored();
    ASSERT_EQ(after.size(), 5u);
    // The zone box holds hours and the record holds a letter, counted back from L: -7 gives the
    // seventh letter after L, which is S.
    EXPECT_EQ(after[2].ZoneLetter, 'S');
    EXPECT_EQ(after[2].Z0, 3.25f);
    EXPECT_EQ(after[2].PortName.trimmed(), QStringLiteral("Renamed"));
    // No box shows the user depth: it stays as the file holds it.
    EXPECT_EQ(after[2].UserDepth, before[2].UserDepth);
    EXPECT_EQ(after[1].PortName.trimmed(), QStringLiteral("Port 2"));
    EXPECT_EQ(w->portlist->item(2)->text(), QStringLiteral("Port 3")); // the list is not refreshed
}

TEST_F(HarmEditor, ChecksBeforeAWrite)
{
    click(w->portlist, 0);
    // A latitude of zero counts as not filled in, so Add stops with the latitude message.
    w->txtportlat->setText(QStringLiteral("00.00.00N"));
    QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
    // The latitude is put right so that Insert gets past that check and reaches the blank name,
    // which is reported as no port selected.
    w->txtportlat->setText(QStringLiteral("50.30.00N"));
    w->txtportname->setText(QStringLiteral("   "));
    QTest::mouseClick(w->cmdInsert, Qt::LeftButton);
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Corvane: Error - Latitude entry"),
                                     QStringLiteral("Corvane: Error - No port selected")}));
    EXPECT_EQ(stored().size(), 5u);

    // A new editor has no file chosen, so Delete has nothing to act on and must ask for an area
    // first.
    FrmHarmEdit fresh(&tide);
    QTest::mouseClick(fresh.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(messages.value(2),
              QStringLiteral("Corvane: Select an existing area from the File -> Area Select Menu!!"));
}

TEST_F(HarmEditor, AnOutOfRangePositionIsRefusedAndNothingWritten)
{
    // Raw bytes are compared rather than parsed records, so even a rewrite that changes only
    // padding would be noticed.
    const QByteArray before = test::readFile(ts(QStringLiteral("edit.hc")));
    struct Case {
        QPushButton* button;
        QString lat, lon, message;
    };
    // The cases share out the three writing buttons, and each has one bad part just past its
    // limit: 60 minutes, 91 degrees of latitude or 181 of longitude.
    const std::vector<Case> cases = {
        {w->chartok, QStringLiteral("50.60.00N"), QStringLiteral("001.15.00W"),
         QStringLiteral("Error - Latitude entry\nLatitude \"50.60.00N\": the minutes must be below 60")},
        {w->cmdAdd, QStringLiteral("91.00.00N"), QStringLiteral("001.15.00W"),
         QStringLiteral("Error - Latitude entry\nLatitude \"91.00.00N\": the degrees must be from 0 to 90")},
        {w->cmdInsert, QStringLiteral("50.30.00N"), QStringLiteral("181.00.00E"),
         QStringLiteral("Error - Longitude entry\nLongitude \"181.00.00E\": the degrees must be from 0 to 180")},
        {w->chartok, QStringLiteral("50.30.00N"), QStringLiteral("002.75.00W"),
         QStringLiteral("Error - Longitude entry\nLongitude \"002.75.00W\": the minutes must be below 60")},
    };
    // The refused entry of each case is still in the boxes as the next picks a port: let it go.
    const QuestionHandler oldQuestion = setQuestionHandler([](const QString&, const QString&) { return true; });
    for (const Case& c : cases) {
        // Picking the port again reloads its own values, so only what the case types is different.
        click(w->portlist, 1);
        messages.clear();
        w->txtportlat->clear();
        // Typed as keys, not set directly: the box accepts each character, and the range is judged
        // only when a button is pressed.
        QTest::keyClicks(w->txtportlat, c.lat);
        w->txtportlong->clear();
        QTest::keyClicks(w->txtportlong, c.lon);
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{QStringLiteral("Corvane: ") + c.message}) << c.lat.toStdString() << ' ' << c.lon.toStdString();
        EXPECT_EQ(test::readFile(ts(QStringLiteral("edit.hc"))), before) << c.lat.toStdString() << ' ' << c.lon.toStdString();
    }
    setQuestionHandler(oldQuestion);
    EXPECT_EQ(w->portlist->count(), 5);
}

// Constants typed and not written are the person's work: another port clicked or Clear Data asks
// before they go, and No keeps the boxes and the port line they belong to.
TEST_F(HarmEditor, TypedConstantsAreAskedForBeforeAnotherPortOrClearDropsThem)
{
    struct Way {
        const char* name;
        std::function<void()> run;
    } ways[] = {
        {"another port clicked", [&] { click(w->portlist, 3); }},
        {"Clear Data", [&] { QTest::mouseClick(w->cmdClear, Qt::LeftButton); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        click(w->portlist, 1);
        w->txtm2hm->clear();
        QTest::keyClicks(w->txtm2hm, QStringLiteral("7.25"));
        QStringList asked;
        // The handler reads this variable by reference, so the same handler says No first and Yes
        // after the change below.
        bool answer = false;
        const QuestionHandler oldQuestion = setQuestionHandler([&](const QString& text, const QString&) {
            asked << text;
            return answer;
        });
        way.run();
        // click() both moves the current row and presses the mouse, yet the person must be asked
        // only once.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("have not been written"))) << asked[0].toStdString();
        EXPECT_EQ(w->txtm2hm->text(), QStringLiteral("7.25"));
        EXPECT_EQ(w->txtportname->text().trimmed(), QStringLiteral("Port 2"));
        // After No the marked row must return to port 2. Otherwise the boxes would hold one port
        // while the list pointed at another.
        EXPECT_EQ(w->portlist->currentRow(), 1);
        // Yes lets them go.
        answer = true;
        way.run();
        // Another port brings its own value, 4 for the fourth, and Clear Data empties the box; in
        // both cases the typed 7.25 is gone.
        EXPECT_NE(w->txtm2hm->text(), QStringLiteral("7.25"));
        // The handler refers to variables of this pass, so it must be removed before they go out
        // of scope.
        setQuestionHandler(oldQuestion);
    }
}

TEST_F(HarmEditor, AddInsertAndDeleteRebuildTheFile)
{
    click(w->portlist, 0);
    w->txtportname->setText(QStringLiteral("Added"));
    QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
    ASSERT_EQ(stored().size(), 6u);
    // Add puts the contents of the boxes at the end of the file, whichever port is selected.
    EXPECT_EQ(stored()[5].PortName.trimmed(), QStringLiteral("Added"));
    EXPECT_EQ(w->portlist->count(), 6);

    click(w->portlist, 1);
    w->txtportname->setText(QStringLiteral("Inserted"));
    QTest::mouseClick(w->cmdInsert, Qt::LeftButton);
    std::vector<PortRecord> after = stored();
    ASSERT_EQ(after.size(), 7u);
    // Insert goes in front of the selected port: the new record takes position 2 and the old Port
    // 2 moves to 3.
    EXPECT_EQ(after[1].PortName.trimmed(), QStringLiteral("Inserted"));
    EXPECT_EQ(after[1].UserDepth, 0.5f); // the selected port's user depth
    EXPECT_EQ(after[2].PortName.trimmed(), QStringLiteral("Port 2"));
    // After an insert the rows carry the record number and the padded name, unlike the bare names
    // shown when the file was opened.
    EXPECT_EQ(w->portlist->item(1)->text(), QStringLiteral("2  ") + after[1].PortName);

    // The insert moved Port 3 from row 2 to row 3.
    click(w->portlist, 3); // Port 3
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    after = stored();
    ASSERT_EQ(after.size(), 6u);
    QStringList names;
    for (const PortRecord& p : after)
        names << p.PortName.trimmed();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Port 1"), QStringLiteral("Inserted"), QStringLiteral("Port 2"),
                                  QStringLiteral("Port 4"), QStringLiteral("Port 5"), QStringLiteral("Added")}));
    // The scratch file is still there after the rebuild with the same bytes, so the ports file is
    // a copy of it and not the scratch file renamed.
    EXPECT_EQ(test::readFile(ts(QStringLiteral("scratch.hc"))), test::readFile(ts(QStringLiteral("edit.hc"))));
}

// A ports file cut short ends in part of a port. Accept, Add, Insert and Delete change the bytes
// of one port and keep every other byte: the incomplete end stays at the end as it was, neither
// padded into a port nor dropped.
TEST_F(HarmEditor, WritesKeepTheDamagedEndOfAPortsFile)
{
    const QString path = ts(QStringLiteral("edit.hc"));
    const QByteArray sound = test::readFile(path);
    ASSERT_EQ(sound.size(), 5 * kPortRecordLength);
    // Cuts one port out of the original bytes, counting from 1: port(2) starts one record length
    // in. The slices stay valid while the file itself is rewritten.
    auto port = [&](int n) { return sound.mid((n - 1) * kPortRecordLength, kPortRecordLength); };
    for (const int tailLength : {150, 40}) {
        SCOPED_TRACE(tailLength);
        const QByteArray tail = port(2).left(tailLength);
        // Each pass starts again from the five original ports, so changes from the first tail
        // length do not reach the second.
        ASSERT_TRUE(test::writeFile(path, sound + tail));
        // The file was changed behind the editor's back; clicking its row again makes the editor
        // read it anew.
        click(w->fileList, w->fileList->currentRow());
        ASSERT_EQ(w->portlist->count(), 5); // the incomplete end is no port
        click(w->portlist, 2);
        QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
        EXPECT_TRUE(test::readFile(path) == port(1) + port(2) + port(4) + port(5) + tail);
        click(w->portlist, 0);
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        const QByteArray after = test::readFile(path);
        // Five ports less one deleted plus one added is five again. The new port must go before
        // the incomplete end, because after it every later read would be out of step.
        EXPECT_EQ(after.size(), 5 * kPortRecordLength + tailLength);
        EXPECT_TRUE(after.left(4 * kPortRecordLength) == port(1) + port(2) + port(4) + port(5));
        EXPECT_TRUE(after.right(tailLength) == tail);
        const std::vector<PortRecord> ports = parsePortFile(after, path).records;
        ASSERT_EQ(ports.size(), 5u);
        EXPECT_EQ(ports[4].PortName.trimmed(), QStringLiteral("Port 1")); // added from the boxes of port 1
    }
}

TEST_F(HarmEditor, KeyFiltersAndMonthlyM2Copies)
{
    // Each refused key beeps once; a key typed as another ("n" as "N") does not. A "," reaches a
    // number box in every locale (its reader refuses "1,2.3" by name), never dropped into "12.3".
    int beeps = 0;
    const BeepHandler oldBeep = setBeepHandler([&beeps] { ++beeps; });
    w->txtz0->clear();
    // Only the "a" is refused, so one beep is expected and the comma stays in the text.
    QTest::keyClicks(w->txtz0, QStringLiteral("1a,2.3"));
    EXPECT_EQ(w->txtz0->text(), QStringLiteral("1,2.3"));
    EXPECT_EQ(beeps, 1);
    w->txtportlat->clear();
    // The "n" becomes "N" silently and the "x" is refused, which brings the count to two.
    QTest::keyClicks(w->txtportlat, QStringLiteral("50.30.00nx"));
    EXPECT_EQ(w->txtportlat->text(), QStringLiteral("50.30.00N"));
    EXPECT_EQ(beeps, 2);
    w->txtportlong->clear();
    QTest::keyClicks(w->txtportlong, QStringLiteral("001.15.00w"));
    EXPECT_EQ(w->txtportlong->text(), QStringLiteral("001.15.00W"));
    EXPECT_EQ(beeps, 2);
    setBeepHandler(oldBeep);

    w->activateWindow();
    // Focus events are delivered only in an active window, and the copying below is triggered by
    // leaving a box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->txtm2hm->setText(QStringLiteral("2.5"));
    w->txtm2hm->setFocus();
    // Leaving the M2 box copies its 2.5 into the monthly boxes.
    w->txtz0->setFocus();
    for (QLineEdit* b : w->monthlyM2Boxes)
        EXPECT_EQ(b->text(), QStringLiteral("2.5"));
    w->monthlyM2Boxes[0]->setFocus();
    w->monthlyM2Boxes[0]->setText(QStringLiteral("1.75"));
    // Leaving the first monthly box copies its value back to the M2 box, but the other months keep
    // 2.5.
    w->txtz0->setFocus();
    EXPECT_EQ(w->txtm2hm->text(), QStringLiteral("1.75"));
    EXPECT_EQ(w->monthlyM2Boxes[5]->text(), QStringLiteral("2.5"));

    w->txtTimeZone->setText(QStringLiteral("4"));
    // The constants typed above go with Clear Data once the person agrees.
    const QuestionHandler oldQuestion = setQuestionHandler([](const QString&, const QString&) { return true; });
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    setQuestionHandler(oldQuestion);
    EXPECT_TRUE(w->txtz0->text().isEmpty());
    EXPECT_TRUE(w->monthlyM2Boxes[3]->text().isEmpty());
    // Clear Data empties the constants but leaves the zone as typed.
    EXPECT_EQ(w->txtTimeZone->text(), QStringLiteral("4"));
}

TEST(HarmEditorText, ZoneBoxToLetter)
{
    // The letter is L moved back by the hours: +3 gives I, 11 gives A and -11 gives W. Text that
    // is empty, not whole or beyond 11 falls back to L, the letter for zero.
    const std::pair<const char*, char> cases[] = {{"-7", 'S'}, {"+3", 'I'}, {"11", 'A'}, {"5.5", 'L'},
                                                  {"12", 'L'}, {"", 'L'},   {"-11", 'W'}};
    for (const auto& [text, letter] : cases)
        EXPECT_EQ(harmZoneLetterFromText(QString::fromLatin1(text)), letter) << text;
    EXPECT_EQ(harmNumberText(2.25f), QStringLiteral("2.25"));
    EXPECT_EQ(harmNumberText(0.0f), QStringLiteral("0"));
}

} // namespace
} // namespace corvane
