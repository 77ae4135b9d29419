// The instrument configuration window: what it shows from the settings file, OK storing it back
// in en_GB and de_DE, bad values refused as a whole, Cancel, the colours and the port scan.
#include "instruments/windows/frm_ais_gps_config.h"
#include "foundation/messages.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <gtest/gtest.h>
#include <set>

using namespace corvane;
using namespace corvane::instruments;

namespace {

// Ports 0, 1 and 2 exist; the scan's opening and closing are recorded.
class ScanSerial : public SerialLibrary {
public:
    ScanSerial()
    {
        for (int p : {0, 1, 2})
            setPortPath(p, QStringLiteral("/dev/fake%1").arg(p));
    }
    std::vector<int> resets, dones;
    int32_t SioReset(int port, int, int) override
    {
        resets.push_back(port);
        return port <= 2 ? 0 : -1;
    }
    // Reports success even for a port already closed, so a double close shows as an extra entry in
    // dones and not as an error.
    int32_t SioDone(int port) override
    {
        dones.push_back(port);
        return 0;
    }
};

// A settings file and a live record that start out equal, with the window opened over both. Tests
// compare the two afterwards to see whether OK changed them together or a refusal left both alone.
struct ConfigFixture {
    test::TempFolders folders;
    QString path = folders.appData() + QStringLiteral("/settings.cfg");
    ConfigRecord live;
    ScanSerial serial;
    QStringList messages;
    int beeps = 0;
    MessageHandler oldMessages;
    BeepHandler oldBeep;
    // What the colour dialog returns at the next click; empty stands for a cancelled dialog.
    std::optional<QColor> colourAnswer;

    ConfigFixture()
    {
        ConfigRecord c;
        // Port indexes count from 0 while the boxes show them from 1, so this one appears as "6".
        c.GPSPortIndex = 5; // not a port the scan finds
        c.AISPortIndex = 1;
        c.ReceiverType = QStringLiteral("9");
        c.GPSBaudCode = 4;
        c.LogIntervalSeconds = 45; // not one of the list's
        c.CPAAlarmRange = 0.25f;
        c.MinAISSpeed = 0.5f;
        c.AISLineWidth = 2;
        c.BoatLineWidth = 3;
        c.HeadingVectorLength = 2.5f;
        c.AheadIntervalMinutes = 10;
        c.HorizonRange = 5;
        c.VHFRange = 10;
        c.RadarRange = 12;
        c.ShowRangeCircles = 1; // a stored 1 is not "on"
        // The same stored 1.0 gives opposite ticks in these two fields: the comments box comes up
        // unticked, the layer box ticked.
        c.ShowTrackComments = 1.0f;
        c.ShowTrackLayer = 1.0f;
        c.ClassAColour = RGBColour(255, 0, 0);
        c.ClassBColour = RGBColour(0, 0, 255);
        c.BoatColour = RGBColour(255, 140, 0);
        // Nine entries for eight boxes: entries 0 to 7 are the chosen rows, such as 6 for "Vessel
        // Name", and entry 8 has to come through an OK with its 3 intact.
        c.AISLabelLines = {6, 1, 0, 0, 0, 0, 0, 0, 3};
        EXPECT_TRUE(writeConfigFile(path, c));
        live = c;
        oldMessages = setMessageHandler([this](const QString& t, const QString&) { messages << t; });
        oldBeep = setBeepHandler([this] { ++beeps; });
    }
    ~ConfigFixture()
    {
        setMessageHandler(oldMessages);
        setBeepHandler(oldBeep);
    }
    // Builds and shows a window over the live record and the file. Port 2 is reported as held by a
    // link, and the colour callback reads colourAnswer at the click, so a test can set it after
    // opening. The window refers to the fixture's objects and must be destroyed before the
    // fixture.
    std::unique_ptr<FrmAISGPSConfig> open()
    {
        auto w = std::make_unique<FrmAISGPSConfig>(
            live, serial, path, [](int port) { return port == 2; },
            [this](const QColor&, QWidget*) { return colourAnswer; });
        w->show();
        return w;
    }
    ConfigRecord file() const
    {
        ConfigRecord c;
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a record.
        EXPECT_TRUE(readConfigFile(path, c));
        return c;
    }
};

// Sends real key presses, so the box's own key handling sees them, which setting the text directly
// would bypass. An empty text just clears the box.
void typeInto(QComboBox* box, const QString& text)
{
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(box->lineEdit(), text);
}

// Runs each test under one default locale. That default is shared by the whole program, so it is
// saved before the change and restored afterwards, or later tests would inherit the German
// separator.
class FrmAISGPSConfigLocales : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        old = QLocale();
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    }
    void TearDown() override { QLocale::setDefault(old); }
    QLocale old;
};

TEST_P(FrmAISGPSConfigLocales, ShowsTheFileAndOkStoresItBack)
{
    ConfigFixture f;
    // "." under en_GB and "," under de_DE, so the stored 0.25 is expected as "0.25" or "0,25".
    const QString point = QLocale().decimalPoint();
    auto w = f.open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Configure AIS and GPS"));
    EXPECT_EQ(w->cmbGPSPort->currentText(), QStringLiteral("6"));
    EXPECT_EQ(w->cmbAISPort->currentText(), QStringLiteral("2"));
    EXPECT_EQ(w->cmbGPSType->currentText(), QStringLiteral("Standard NMEA 0183"));
    // 45 seconds matches no row, so the box is blank; the OK below must still keep 45 and not
    // store an empty choice.
    EXPECT_EQ(w->cmbGPSInterval->currentText(), QString());
    EXPECT_EQ(w->cmbCPAAlarm->currentText(), QStringLiteral("0") + point + QStringLiteral("25"));
    EXPECT_EQ(w->cmbAheadVector->currentText(), QStringLiteral("2") + point + QStringLiteral("5"));
    EXPECT_FALSE(w->chkEnableRings->isChecked());
    EXPECT_FALSE(w->chkcomments->isChecked());
    EXPECT_TRUE(w->chktracklayer->isChecked());
    EXPECT_EQ(w->Combo1[0]->currentText(), QStringLiteral("Vessel Name"));
    EXPECT_EQ(w->Combo1[1]->currentText(), QStringLiteral("CPA"));
    // The boxes stand as the chart writes the lines beside a target: box 0 first, at the top
    // under "uppermost", box 7 last, above "lowest".
    w->show();
    for (int j = 1; j <= 7; ++j)
        EXPECT_GT(w->Combo1[j]->y(), w->Combo1[j - 1]->y()) << j;

    // OK without a change stores the odd values as they were, except the stored 1 for "on".
    QTest::mouseClick(w->cmdconfigok, Qt::LeftButton);
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join('|').toStdString();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    ConfigRecord c = f.file();
    EXPECT_EQ(c.GPSPortIndex, 5);
    EXPECT_EQ(c.ReceiverType.trimmed(), QStringLiteral("9"));
    EXPECT_EQ(c.GPSBaudCode, 4);
    EXPECT_EQ(c.LogIntervalSeconds, 45);
    EXPECT_EQ(c.ShowRangeCircles, 0);
    EXPECT_EQ(c.ShowTrackComments, 1.0f);
    EXPECT_FLOAT_EQ(c.CPAAlarmRange, 0.25f);
    EXPECT_FLOAT_EQ(c.HeadingVectorLength, 2.5f);
    EXPECT_EQ(c.AISLabelLines[8], 3);
    // Comparing the packed records covers the fields not checked one by one above.
    EXPECT_EQ(packConfig(f.live), packConfig(c)); // the program holds what the file holds

    // Picks and typed numbers: the type sets the baud code; a fraction typed with either
    // separator reads the same.
    w = f.open();
    // The type decides two fields at once: the stored type 9 with baud code 4 becomes type 6 with
    // code 6.
    w->cmbGPSType->setCurrentIndex(w->cmbGPSType->findText(QStringLiteral("USB 19200 Baud")));
    w->cmbGPSInterval->setCurrentIndex(w->cmbGPSInterval->findText(QStringLiteral("2 Mins")));
    typeInto(w->cmbCPAAlarm, QStringLiteral("0") + point + QStringLiteral("75"));
    // Typed with a point in both locales. In German the point groups thousands, so a plain locale
    // reading could refuse it or take it for 15.
    typeInto(w->cmbAheadVector, QStringLiteral("1.5"));
    // The box counts from 1, so the typed "1" is stored as index 0.
    typeInto(w->cmbGPSPort, QStringLiteral("1"));
    w->Combo1[7]->setCurrentIndex(5);
    w->chkGPSThroAIS->setChecked(true);
    QTest::mouseClick(w->cmdconfigok, Qt::LeftButton);
    c = f.file();
    EXPECT_EQ(c.ReceiverType.trimmed(), QStringLiteral("6"));
    EXPECT_EQ(c.GPSBaudCode, 6);
    EXPECT_EQ(c.LogIntervalSeconds, 120);
    EXPECT_FLOAT_EQ(c.CPAAlarmRange, 0.75f);
    EXPECT_FLOAT_EQ(c.HeadingVectorLength, 1.5f);
    EXPECT_EQ(c.GPSPortIndex, 0);
    EXPECT_EQ(c.AISLabelLines[7], 5);
    // A ticked box is stored as -1, which is why the 1 stored for the range circles did not count
    // as on.
    EXPECT_EQ(c.CombinedGPSAISPort, -1);
    EXPECT_EQ(f.live.GPSBaudCode, 6);
}

// Two bad boxes and one valid change are submitted together: OK must give a single message naming
// both, keep the window open and leave file and live record byte for byte as they were.
TEST_P(FrmAISGPSConfigLocales, BadValuesAreListedAndNothingChanges)
{
    ConfigFixture f;
    const QByteArray before = test::readFile(f.path);
    const QByteArray liveBefore = packConfig(f.live);
    auto w = f.open();
    w->chkEnableRings->setChecked(true); // a change the refusal must not let through
    typeInto(w->cmbCPAAlarm, QStringLiteral("abc"));
    // Spoilt after the CPA box, yet expected first in the message, so the order of the message
    // does not follow the order of typing. Being empty, it is named without a quoted value.
    typeInto(w->cmbGPSPort, QString());
    QTest::mouseClick(w->cmdconfigok, Qt::LeftButton);
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("Nothing has been changed. Please correct:")));
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("\nCPA Alarm Range(nm) \"abc\": the CPA alarm range must be")));
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("\nGPS Port No: the GPS port number must be")));
    // The focus on the first box the message names, where the person starts correcting.
    EXPECT_LT(f.messages[0].indexOf(QStringLiteral("GPS Port No")), f.messages[0].indexOf(QStringLiteral("CPA Alarm Range")));
    const QWidget* focus = w->focusWidget();
    // An editable combo box holds its line edit as a child, and either of them may have the focus,
    // so both are accepted.
    EXPECT_TRUE(focus && (focus == w->cmbGPSPort || focus->parentWidget() == w->cmbGPSPort))
        << "the focus is not on the first box the refusal names (GPS Port No) but on "
        << (focus ? (focus->parentWidget() == w->cmbCPAAlarm || focus == w->cmbCPAAlarm ? "CPA Alarm Range, the last named"
                                                                                       : focus->objectName().toStdString())
                  : "nothing");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(test::readFile(f.path), before);
    EXPECT_EQ(packConfig(f.live), liveBefore);
}

INSTANTIATE_TEST_SUITE_P(Locales, FrmAISGPSConfigLocales, ::testing::Values("en_GB", "de_DE"));

// Colours picked in the window stay there until OK. The first half changes the boat colour and a
// label line and cancels; the second makes the same colour change and presses OK, which must store
// that colour and leave class A red.
TEST(FrmAISGPSConfig, CancelAndTheColourDialog)
{
    ConfigFixture f;
    const QByteArray before = test::readFile(f.path);
    const QByteArray liveBefore = packConfig(f.live);
    auto w = f.open();
    // A cancelled colour dialog keeps the colour.
    f.colourAnswer.reset();
    QTest::mouseClick(w->cmdSetClassCol, Qt::LeftButton);
    EXPECT_EQ(w->classAColour(), RGBColour(255, 0, 0));
    EXPECT_EQ(w->pctClassACol->property("colour").value<QColor>(), QColor(255, 0, 0));
    f.colourAnswer = QColor(0, 128, 0);
    QTest::mouseClick(w->cmdSetBoatCol, Qt::LeftButton);
    EXPECT_EQ(w->boatColour(), RGBColour(0, 128, 0));
    // Index -1 leaves the box with no choice at all; Cancel must drop that as well.
    w->Combo1[0]->setCurrentIndex(-1);
    QTest::mouseClick(w->cmdconfigcancel, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(test::readFile(f.path), before);
    EXPECT_EQ(packConfig(f.live), liveBefore); // the data lines too

    w = f.open();
    f.colourAnswer = QColor(0, 128, 0);
    QTest::mouseClick(w->cmdSetBoatCol, Qt::LeftButton);
    QTest::mouseClick(w->cmdconfigok, Qt::LeftButton);
    EXPECT_EQ(f.file().BoatColour, RGBColour(0, 128, 0));
    EXPECT_EQ(f.file().ClassAColour, RGBColour(255, 0, 0));
}

TEST(FrmAISGPSConfig, ThePortScanLeavesALiveLinkAlone)
{
    ConfigFixture f;
    {
        // The inner block ends the window's life before the last check, so a close made by its
        // destructor would be seen there.
        auto w = f.open();
        QStringList listed;
        for (int i = 0; i < w->cmbGPSPort->count(); ++i)
            listed << w->cmbGPSPort->itemText(i);
        // Port 2 is listed as "3" although it is never opened: being held by a link is enough to
        // show that it exists.
        EXPECT_EQ(listed, (QStringList{"1", "2", "3"}));
        EXPECT_EQ(std::count(f.serial.resets.begin(), f.serial.resets.end(), 2), 0); // held by a link
        EXPECT_EQ(w->openedPorts(), (std::vector<int>{0, 1}));
        // Port boxes take digits only.
        QTest::keyClicks(w->cmbAISPort->lineEdit(), QStringLiteral("x"));
        EXPECT_EQ(f.beeps, 1);
        QTest::mouseClick(w->cmdconfigcancel, Qt::LeftButton);
        // Cancel closes just the ports the scan opened, in the same order. Port 2 must not appear
        // here, since closing it would cut the running link.
        EXPECT_EQ(f.serial.dones, (std::vector<int>{0, 1}));
    }
    EXPECT_EQ(f.serial.dones, (std::vector<int>{0, 1})); // closed once
}

} // namespace
