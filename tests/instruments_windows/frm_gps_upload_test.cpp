// The upload windows end to end: a GPX file chosen and uploaded to a GPS set on a pseudo-terminal,
// the exact bytes read back at the set's end; a closed or failing port reported as a failure.
#include "instruments/windows/frm_gps_upload.h"
#include "pty_pair.h"
#include "foundation/messages.h"
#include "support/test_support.h"
#include "waypoints/legacy_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QtTest>
#include <gtest/gtest.h>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {

// Frames a sentence body for the wire: the XOR of its bytes goes after the "*" as two upper-case
// hex digits, then CR LF. The "$" and "*" stay out of the sum. For "AB", 0x41 ^ 0x42 is 3, padded
// to "03", so the result is "$AB*03\r\n".
QByteArray withChecksum(const QByteArray& body)
{
    int x = 0;
    // Without the cast to unsigned char, a byte above 0x7F could be sign-extended on platforms
    // with a signed char and spoil the two-digit result.
    for (char c : body)
        x ^= static_cast<unsigned char>(c);
    return "$" + body + "*" + QByteArray::number(x, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

QByteArray gpx(const QList<std::tuple<const char*, double, double, const char*>>& points)
{
    QByteArray out = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\">\n";
    for (const auto& [tag, lat, lon, name] : points) {
        // Six decimals keep the position well within the hundredth of a minute a sentence carries:
        // 50.700833 degrees gives 42.04998 minutes, sent as 42.05.
        out += QByteArray("<") + tag + " lat=\"" + QByteArray::number(lat, 'f', 6) + "\" lon=\""
               + QByteArray::number(lon, 'f', 6) + "\">";
        // An empty name leaves the element out altogether, which is how a test makes a point
        // without a name.
        if (*name)
            out += QByteArray("<name>") + name + "</name>";
        out += QByteArray("</") + tag + ">\n";
    }
    return out + "</gpx>\n";
}

// A GPS set on the far end of a pseudo-terminal, the link opened as GPS Enable opens it, and the
// messages shown.
struct UploadFixture {
    corvane::test::TempFolders folders;
    // Declared ahead of both ports that use it, so it is destroyed after them.
    PtyPair pair;
    SerialLibrary serial;
    QSerialPort gpsSet;
    // Texts in the order shown, over the whole life of the fixture; the handler's second argument
    // is dropped. A test with several windows on one fixture sees their messages add up.
    QStringList messages;
    corvane::MessageHandler oldMessages;

    // Makes the folders the tests write their files to, and puts a recording handler in place of
    // the current one. The handler captures this object, so the fixture must stay where it was
    // built.
    UploadFixture()
    {
        QDir().mkpath(folder(QStringLiteral("Waypoints")));
        QDir().mkpath(folder(QStringLiteral("Routes")));
        oldMessages = corvane::setMessageHandler([this](const QString& t, const QString&) { messages << t; });
    }
    // The recording handler points into this fixture, so the former one must be back before the
    // members go.
    ~UploadFixture() { corvane::setMessageHandler(oldMessages); }
    // Opens both ends: the serial library takes the link as port 0, the set takes the peer. The
    // path must be set before OpenPort, which returns 1 on success. It stops at the first step
    // that fails and returns false.
    bool connect()
    {
        if (!pair.ready())
            return false;
        serial.setPortPath(0, pair.link);
        gpsSet.setPortName(pair.peer);
        return OpenPort(serial, 0, 4) == 1 && gpsSet.open(QIODevice::ReadWrite);
    }
    // The path has no trailing slash; callers add "/" and the file name.
    QString folder(const QString& name) const { return folders.documents() + QStringLiteral("/CorvaneVexa/") + name; }
    // What the set has received once `bytes` have come (or nothing more comes for a while).
    QByteArray received(qsizetype bytes)
    {
        QByteArray got = gpsSet.readAll(); // what came while the window's timers ran
        QElapsedTimer t;
        t.start();
        // Ends as soon as enough bytes are in, or after about three seconds, so a short transfer
        // comes back short and fails the caller's comparison instead of hanging.
        while (got.size() < bytes && t.elapsed() < 3000) {
            if (gpsSet.waitForReadyRead(100))
                got += gpsSet.readAll();
        }
        // One more wait after the expected count, so that surplus bytes, such as a sentence sent
        // twice, also show in the comparison.
        if (gpsSet.waitForReadyRead(200))
            got += gpsSet.readAll();
        return got;
    }
    // Clicks the single row whose text matches exactly. The rectangle of a row is in viewport
    // coordinates, so the click goes to the viewport and not to the list. A failed ASSERT leaves
    // this function but not the calling test, which runs on.
    static void clickRow(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    }
};

// A macro and not a function, because GTEST_SKIP and ASSERT_TRUE return from the function they
// stand in: here that ends the test itself. A machine without socat skips; a pair that is there
// but does not connect fails.
#define NEED_PTY(f)                                                  \
    if (!PtyPair::available())                                       \
        GTEST_SKIP() << "socat is not installed";                    \
    ASSERT_TRUE((f).connect())

// Three points go in and two come out. "Nab Tower (E)" is stripped of blanks and brackets, put in
// capitals and cut to six as NABTOW; "Fort,*$GPRMC" loses the characters that would break a
// sentence and becomes FORTGP.
TEST(FrmWayFileUpload, UploadsTheChosenFileAndReportsItComplete)
{
    UploadFixture f;
    NEED_PTY(f);
    corvane::test::writeFile(f.folder(QStringLiteral("Waypoints")) + QStringLiteral("/Solent.marks.gpx"),
                             gpx({{"wpt", 50.700833, -1.055667, "Nab Tower (E)"},
                                  {"wpt", 50.5, -1.25, ""}, // no name: no point, and said so
                                  {"rtept", -5.5, 1.25, "Fort,*$GPRMC"}}));
    corvane::test::writeFile(f.folder(QStringLiteral("Waypoints")) + QStringLiteral("/notes.txt"), "x");

    FrmWayFileUpload w(f.serial, 0, QStringLiteral("2"), f.folders.documents());
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Upload Waypoints"));
    ASSERT_EQ(w.File1->count(), 1); // only the GPX files
    EXPECT_TRUE(w.optnames->isChecked());
    // The upload button stays hidden until a chosen file gives at least one point to send.
    EXPECT_FALSE(w.cmdupload->isVisible());

    // A name with several "." is read as listed.
    UploadFixture::clickRow(w.File1, QStringLiteral("Solent.marks.gpx"));
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("50.42.05N,001.03.34W : NABTOW")); // as the set gets it
    EXPECT_TRUE(w.cmdupload->isVisible());

    QTest::mouseClick(w.cmdupload, Qt::LeftButton);
    EXPECT_FALSE(w.cmdupload->isVisible());
    // The window's own timer drives this upload, so the wait has to run the event loop until the
    // outcome leaves Open.
    QTRY_VERIFY_WITH_TIMEOUT(w.outcome() != GpsUploadWindow::Outcome::Open, 5000);
    EXPECT_EQ(w.outcome(), GpsUploadWindow::Outcome::Complete);
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(f.messages.size(), 2) << f.messages.join(" | ").toStdString();
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("Solent.marks.gpx:\nline 4, wpt without a name\n"))) << f.messages[0].toStdString();
    EXPECT_EQ(f.messages[1], QStringLiteral(" Waypoint transfer complete "));

    // Latitude -5.5 becomes 0530.00,S and longitude 1.25 becomes 00115.00,E: whole degrees, then
    // minutes, with the sign turned into a letter.
    const QByteArray expected = withChecksum("GPWPL,5042.05,N,00103.34,W,NABTOW")
                                + withChecksum("GPWPL,0530.00,S,00115.00,E,FORTGP");
    EXPECT_EQ(f.received(expected.size()).toStdString(), expected.toStdString());
}

// Calls the ticks by hand, without pressing the upload button, so that the option can be switched
// between two known points. Each of the three ticks sends one sentence.
TEST(FrmWayFileUpload, NumbersAndNamesSwitchedDuringTheUpload)
{
    UploadFixture f;
    NEED_PTY(f);
    corvane::test::writeFile(f.folder(QStringLiteral("Waypoints")) + QStringLiteral("/three.gpx"),
                             gpx({{"wpt", 0.5, 0.5, "One"}, {"wpt", 0.5, 0.5, "Two"}, {"wpt", 0.5, 0.5, "Three"}}));
    FrmWayFileUpload w(f.serial, 0, QStringLiteral("1"), f.folders.documents());
    w.show();
    UploadFixture::clickRow(w.File1, QStringLiteral("three.gpx"));
    // With numbers chosen, a point's identity is its index from zero in four digits, so the first
    // goes as 0000.
    w.Optnumbers->click();
    w.Timer1Tick();
    EXPECT_EQ(w.List1->currentRow(), -1); // no row before the first point went
    w.optnames->click();
    // The row already sent keeps the number its sentence carried; the rest take their names.
    const auto identities = [&w] {
        // Takes the part of each row after the first " : ", which is the identity; the position
        // before it is left out.
        QStringList shown;
        for (int i = 0; i < w.List1->count(); ++i)
            shown << w.List1->item(i)->text().section(QStringLiteral(" : "), 1);
        return shown.join(QLatin1Char('|')).toStdString();
    };
    EXPECT_EQ(identities(), "0000|Two|Three");
    w.Timer1Tick();
    // The highlight trails the sending by one tick: this second tick marks row 0 and sends row 1.
    EXPECT_EQ(w.List1->currentRow(), 0); // the row sent by the tick before
    EXPECT_EQ(identities(), "0000|Two|Three");
    w.Timer1Tick();
    // The tick that sends the last waypoint also ends a waypoint upload; there is no further step
    // as there is for a route.
    EXPECT_EQ(w.outcome(), GpsUploadWindow::Outcome::Complete);
    // The mixed identities prove that the switch back to names took effect from the second
    // sentence on, and that nothing was sent again.
    const QByteArray expected = withChecksum("GPWPL,0030.00,N,00030.00,E,0000") + withChecksum("GPWPL,0030.00,N,00030.00,E,Two")
                                + withChecksum("GPWPL,0030.00,N,00030.00,E,Three");
    EXPECT_EQ(f.received(expected.size()).toStdString(), expected.toStdString());
}

// The only point has no name, so the list stays empty. The link is never connected here, yet the
// outcome is not Failed: an empty list ends the upload before the port matters.
TEST(FrmWayFileUpload, NothingToTransferAndUnusableNames)
{
    UploadFixture f;
    corvane::test::writeFile(f.folder(QStringLiteral("Waypoints")) + QStringLiteral("/empty.gpx"),
                             gpx({{"wpt", 0.5, 0.5, ""}}));
    FrmWayFileUpload w(f.serial, 0, QStringLiteral("1"), f.folders.documents());
    w.show();
    UploadFixture::clickRow(w.File1, QStringLiteral("empty.gpx"));
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_FALSE(w.cmdupload->isVisible());
    w.Timer1Tick();
    EXPECT_EQ(w.outcome(), GpsUploadWindow::Outcome::NothingToTransfer);
    ASSERT_EQ(f.messages.size(), 2) << f.messages.join(" | ").toStdString();
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("empty.gpx:\nline 3, wpt without a name\n"))) << f.messages[0].toStdString();
    EXPECT_EQ(f.messages[1], QStringLiteral("Nothing to transfer"));
}

TEST(FrmWayFileUpload, AClosedPortIsAFailureNotATransfer)
{
    UploadFixture f; // the GPS port was never opened
    corvane::test::writeFile(f.folder(QStringLiteral("Waypoints")) + QStringLiteral("/one.gpx"),
                             gpx({{"wpt", 0.5, 0.5, "One"}}));
    FrmWayFileUpload w(f.serial, 0, QStringLiteral("1"), f.folders.documents());
    w.show();
    UploadFixture::clickRow(w.File1, QStringLiteral("one.gpx"));
    QTest::mouseClick(w.cmdupload, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.outcome() != GpsUploadWindow::Outcome::Open, 5000);
    // The window closes as it does after a success, so the outcome and the message are what tell
    // the two apart. Port index 0 is named COM1 in the text.
    EXPECT_EQ(w.outcome(), GpsUploadWindow::Outcome::Failed);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(f.messages,
              QStringList{QStringLiteral("The upload to the GPS set stopped: The GPS port COM1 is not open.")});
}

TEST(FrmRouteFileUpload, MagellanRouteWithItsRouteSentences)
{
    UploadFixture f;
    NEED_PTY(f);
    QList<std::tuple<const char*, double, double, const char*>> points;
    // Thirteen points, each one minute further west, are enough to overflow one route sentence.
    for (int i = 0; i < 13; ++i)
        points.append({"rtept", 50.5, -1.0 - i / 60.0, "Mark"});
    // A plain waypoint in the same file must be left out: the route window lists the 13 route
    // points and not 14.
    points.append({"wpt", 50.0, -1.0, "Not on the route"});
    corvane::test::writeFile(f.folder(QStringLiteral("Routes")) + QStringLiteral("/Passage.gpx"), gpx(points));

    FrmRouteFileUpload w(f.serial, 0, QStringLiteral("3"), f.folders.documents());
    w.show();
    // The route window starts on numbers, where the waypoint window starts on names.
    EXPECT_TRUE(w.Optnumbers->isChecked());
    EXPECT_EQ(w.txtRouteName->text(), QStringLiteral("1"));
    UploadFixture::clickRow(w.File1, QStringLiteral("Passage.gpx"));
    ASSERT_EQ(w.List1->count(), 13);
    // The blanks at the ends, the comma and the asterisks must not reach the sentence; what is
    // left is "Home now".
    w.txtRouteName->setText(QStringLiteral(" Home, *now* "));
    QTest::mouseClick(w.cmdupload, Qt::LeftButton);
    for (int i = 0; i < 13; ++i)
        w.Timer1Tick();
    // The thirteenth tick sent the last waypoint but did not finish. The route sentences wait for
    // the second timer, so the outcome is still Open and no message has appeared.
    EXPECT_TRUE(w.Timer2.isActive());
    EXPECT_EQ(w.outcome(), GpsUploadWindow::Outcome::Open);
    EXPECT_TRUE(f.messages.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(w.outcome() != GpsUploadWindow::Outcome::Open, 5000);
    EXPECT_EQ(w.outcome(), GpsUploadWindow::Outcome::Complete);
    EXPECT_EQ(f.messages, QStringList{QStringLiteral(" Transfer complete ")});

    // This command goes once, ahead of the waypoints. Its checksum is written out, not computed,
    // so it does not depend on withChecksum.
    QByteArray expected = "$PMGNCMD,HANDON*70\r\n";
    QByteArrayList ids;
    for (int i = 0; i < 13; ++i) {
        const QByteArray id = QByteArray::number(i).rightJustified(4, '0');
        // The index serves as the minutes: point 5 gives "05.00", matching longitude -1 - 5/60.
        const QByteArray minutes = QByteArray::number(i, 'f', 2).rightJustified(5, '0');
        expected += withChecksum("PMGNWPL,5030.00,N,001" + minutes + ",W,W,0," + id + ",,");
        ids << id;
    }
    // The cleaned route name leaves room for eleven identities within 82 characters.
    expected += withChecksum("GPRTE,2,1,c,Home now," + ids.mid(0, 11).join(','));
    // The first sentence has 21 characters up to the identities, 54 for eleven of them with their
    // commas, and 6 for "$", checksum and line end: 81. A twelfth would make 86, so the last two
    // go in a second sentence.
    expected += withChecksum("GPRTE,2,2,c,Home now,0011,0012");
    EXPECT_EQ(f.received(expected.size()).toStdString(), expected.toStdString());
}

// A port that takes the waypoints and then fails (the set unplugged before the route went).
class FailingAfter : public SerialLibrary {
public:
    // Bytes still to be taken before the port starts to fail. It begins at zero, so a test must
    // set it before anything can be sent.
    int accept = 0;
    // Holds the accepted bytes alone, so it shows what got through. Tests that need no real link
    // use this class with a large allowance as a plain recorder.
    QByteArray written;
    // Returns 0 for a byte taken and a negative code for one refused. With accept at 2, two bytes
    // pass and the third is refused.
    int32_t SioPutc(int, int byte) override
    {
        if (accept-- <= 0)
            return -103;
        written += char(byte);
        return 0;
    }
};

TEST(FrmRouteFileUpload, APortFailingBeforeTheRouteIsReportedAndCancelSendsNoRoute)
{
    UploadFixture f;
    corvane::test::writeFile(f.folder(QStringLiteral("Routes")) + QStringLiteral("/two.gpx"),
                             gpx({{"rtept", 0.5, 0.5, "A"}, {"rtept", 0.5, 0.5, "B"}}));
    {
        FailingAfter serial;
        // Room for exactly the two waypoint sentences. Both are 37 characters long, as number
        // identities have four digits, so byte 75, the first of the route sentence, is the one
        // refused.
        serial.accept = 2 * withChecksum("GPWPL,0030.00,N,00030.00,E,0000").size();
        FrmRouteFileUpload w(serial, 0, QStringLiteral("1"), f.folders.documents());
        w.show();
        UploadFixture::clickRow(w.File1, QStringLiteral("two.gpx"));
        QTest::mouseClick(w.cmdupload, Qt::LeftButton);
        w.Timer1Tick();
        w.Timer1Tick();
        // The route goes in this tick, and here the refusal shows: the waypoints already sent do
        // not make it a success.
        w.Timer2Tick();
        EXPECT_EQ(w.outcome(), GpsUploadWindow::Outcome::Failed);
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("The upload to the GPS set stopped: The GPS port COM1 refused")))
            << f.messages[0].toStdString();
    }
    {
        FailingAfter serial;
        serial.accept = 1000;
        FrmRouteFileUpload w(serial, 0, QStringLiteral("1"), f.folders.documents());
        w.show();
        UploadFixture::clickRow(w.File1, QStringLiteral("two.gpx"));
        QTest::mouseClick(w.cmdupload, Qt::LeftButton);
        w.Timer1Tick();
        w.Timer1Tick(); // the last waypoint: the route waits for its tick
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        EXPECT_EQ(w.outcome(), GpsUploadWindow::Outcome::Cancelled);
        EXPECT_FALSE(w.Timer1.isActive());
        // A tick arriving after Cancel must neither send the route nor change the outcome.
        w.Timer2Tick();
        EXPECT_EQ(w.outcome(), GpsUploadWindow::Outcome::Cancelled);
        EXPECT_TRUE(f.messages.size() == 1); // only the failure above: no "Transfer complete"
        EXPECT_EQ(serial.written, withChecksum("GPWPL,0030.00,N,00030.00,E,0000")
                                      + withChecksum("GPWPL,0030.00,N,00030.00,E,0001")); // no route sentence
    }
}

// GPS Upload > Waypoints from Route File on a Garmin set, names chosen: every point of the route
// goes, in the waypoint sentences and in the route sentence alike. A name that cleans to nothing
// takes the point's number (as the numbers option gives it), unique in the upload; a real name
// keeps its identity; the closing message says which points went under which made identity.
TEST(FrmRouteFileUpload, EveryPointGoesWhenANameCleansToNothing)
{
    using Point = std::tuple<const char*, double, double, const char*>;
    // In the third case the number 0000 is already a real name in the route, so the made identity
    // grows to 00001 and the real one is untouched. In the fourth, the route returns to its first
    // point: both ends share 0000, and the closing message lists it once.
    const struct Case {
        const char* what;
        QList<Point> points;          // the route, lat 50.5 and lon -1 - i minutes each unless told
        QByteArrayList identities;    // what each waypoint sentence carries, the route listing them in order
        QStringList made;             // the closing message's lines on the made identities
    } cases[] = {
        {"the third name cleans to nothing",
         {{"rtept", 50.5, -1.0, "Alpha"}, {"rtept", 50.5, -1.0 - 1 / 60.0, "Bravo"}, {"rtept", 50.5, -1.0 - 2 / 60.0, "$*,!"}},
         {"ALPHA", "BRAVO", "0002"},
         {"\"$*,!\" at 50.30.00N,001.02.00W as 0002"}},
        {"two names clean to nothing",
         {{"rtept", 50.5, -1.0, "$*,!"}, {"rtept", 50.5, -1.0 - 1 / 60.0, "Bravo"}, {"rtept", 50.5, -1.0 - 2 / 60.0, "'-_()"}},
         {"0000", "BRAVO", "0002"},
         {"\"$*,!\" at 50.30.00N,001.00.00W as 0000", "\"'-_()\" at 50.30.00N,001.02.00W as 0002"}},
        {"a made identity that a real name holds",
         {{"rtept", 50.5, -1.0, "!!!"}, {"rtept", 50.5, -1.0 - 1 / 60.0, "0000"}, {"rtept", 50.5, -1.0 - 2 / 60.0, "Charlie"}},
         {"00001", "0000", "CHARLI"},
         {"\"!!!\" at 50.30.00N,001.00.00W as 00001"}},
        {"the same point at both ends of the route",
         {{"rtept", 50.5, -1.0, "$$"}, {"rtept", 50.5, -1.0 - 1 / 60.0, "Mid"}, {"rtept", 50.5, -1.0, "$$"}},
         {"0000", "MID", "0000"},
         {"\"$$\" at 50.30.00N,001.00.00W as 0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UploadFixture f;
        NEED_PTY(f);
        corvane::test::writeFile(f.folder(QStringLiteral("Routes")) + QStringLiteral("/Passage.gpx"), gpx(c.points));
        FrmRouteFileUpload w(f.serial, 0, QStringLiteral("2"), f.folders.documents());
        w.show();
        UploadFixture::clickRow(w.File1, QStringLiteral("Passage.gpx"));
        // The route window starts on numbers, which would hide the names under test.
        w.optnames->click();
        ASSERT_EQ(w.List1->count(), c.points.size());
        for (int i = 0; i < w.List1->count(); ++i)
            EXPECT_EQ(w.List1->item(i)->text().section(QStringLiteral(" : "), 1).toStdString(),
                      c.identities[i].toStdString())
                << "row " << i << " shows the identity its sentence carries";
        QTest::mouseClick(w.cmdupload, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.outcome() != GpsUploadWindow::Outcome::Open, 30000);
        EXPECT_EQ(w.outcome(), GpsUploadWindow::Outcome::Complete);

        QByteArray expected;
        for (qsizetype i = 0; i < c.points.size(); ++i) {
            // The index gives the minutes except where a point lies at exactly -1.0, as the
            // closing point of the last case does; its minutes are 0 and not 2.
            const QByteArray minutes = QByteArray::number(std::get<2>(c.points[i]) == -1.0 ? 0 : int(i), 'f', 2).rightJustified(5, '0');
            expected += withChecksum("GPWPL,5030.00,N,001" + minutes + ",W," + c.identities[i]);
        }
        // The route name field is left at its default, 1, which follows the "c" field.
        expected += withChecksum("GPRTE,1,1,c,1," + c.identities.join(','));
        EXPECT_EQ(f.received(expected.size()).toStdString(), expected.toStdString())
            << "every point in the waypoint sentences and in the route, none with an empty identity";
        // Joining all messages makes an extra one fail the comparison too. The made identities
        // follow the completion text in the same message.
        EXPECT_EQ(f.messages.join(QStringLiteral(" | ")).toStdString(),
                  (QStringLiteral(" Transfer complete \r\nThese points have no name a GPS set can carry and were sent "
                                  "under an identity made for them:\r\n")
                   + c.made.join(QStringLiteral("\r\n")))
                      .toStdString())
            << "the window names the points sent under a made identity";
    }
}

// Older routes come from a separate list in the window but take the same path afterwards. Type "1"
// keeps case and blanks, so "Old one" goes out unchanged.
TEST(FrmRouteFileUpload, AnOlderRouteFileIsListedAndSent)
{
    UploadFixture f;
    std::vector<corvane::LegacyRoutePointRecord> records(2);
    records[0].Name = QStringLiteral("Old one");
    records[0].Lat = 0.5f;
    records[0].Lon = 0.5f;
    records[1].Name = QStringLiteral("Old two");
    records[1].Lat = 0.5f;
    records[1].Lon = -0.5f;
    QByteArray bytes;
    // The file is the packed records back to back, with nothing before or between them.
    for (const auto& r : records)
        bytes += corvane::packLegacyRoutePoint(r);
    corvane::test::writeFile(f.folder(QStringLiteral("Routes")) + QStringLiteral("/old.rte"), bytes);
    FailingAfter serial;
    serial.accept = 1000;
    FrmRouteFileUpload w(serial, 0, QStringLiteral("1"), f.folders.documents());
    w.show();
    UploadFixture::clickRow(w.rtelist, QStringLiteral("old.rte"));
    w.optnames->click();
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(1)->text(), QStringLiteral("00.30.00N,000.30.00W : Old two"));
    QTest::mouseClick(w.cmdupload, Qt::LeftButton);
    w.Timer1Tick();
    w.Timer1Tick();
    // Two ticks send the two waypoints; the route needs this call of the second timer's tick.
    w.Timer2Tick();
    EXPECT_EQ(w.outcome(), GpsUploadWindow::Outcome::Complete);
    EXPECT_EQ(serial.written, withChecksum("GPWPL,0030.00,N,00030.00,E,Old one")
                                  + withChecksum("GPWPL,0030.00,N,00030.00,W,Old two")
                                  + withChecksum("GPRTE,1,1,c,1,Old one,Old two"));
}

TEST(FrmSingwayup, SendsTheDestinationUnderTheTypedIdentity)
{
    UploadFixture f;
    int beeps = 0;
    // The handler refers to the local counter, so the former one has to be put back before the
    // test returns.
    const corvane::BeepHandler oldBeep = corvane::setBeepHandler([&] { ++beeps; });
    FailingAfter serial;
    serial.accept = 1000;
    // The windows get this through a callback that refers to it, so a change made while a window
    // is open is seen at the next click.
    FrmSingwayup::Destination dest{QStringLiteral("50.42.05N"), QStringLiteral("1.03.34W")};
    {
        FrmSingwayup w(serial, 0, QStringLiteral("1"), [&] { return dest; });
        w.show();
        EXPECT_EQ(w.txtdestname->text(), QStringLiteral("99"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    {
        FrmSingwayup w(serial, 0, QStringLiteral("2"), [&] { return dest; });
        w.show();
        w.txtdestname->clear();
        QTest::keyClicks(w.txtdestname, QStringLiteral("PORTS,MOUTH*"));
        EXPECT_EQ(w.txtdestname->text(), QStringLiteral("PORTSMOUTH"));
        // The comma and the asterisk are each refused with a beep as they are typed.
        EXPECT_EQ(beeps, 2);
        dest.lon.clear(); // the opener's longitude emptied: a beep, the window stays
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_EQ(beeps, 3);
        EXPECT_TRUE(w.isVisible());
        dest.lon = QStringLiteral("1.03.34W");
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    // Both windows wrote to the same port, and the refused click added nothing. The default 99 is
    // padded to 0099, "1.03.34W" gains leading zeros as 00103.34, and PORTSMOUTH is cut to eight
    // characters here, where the file uploads cut to six.
    EXPECT_EQ(serial.written, withChecksum("GPWPL,5042.05,N,00103.34,W,0099")
                                  + withChecksum("GPWPL,5042.05,N,00103.34,W,PORTSMOU"));
    corvane::setBeepHandler(oldBeep);
}

} // namespace
