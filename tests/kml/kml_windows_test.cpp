// The three Google Earth export windows driven as a person drives them: the folder's files
// listed, one chosen, a name typed, "Export" pressed, and the file written read back as KML.
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/user_folders.h"
#include "kml/kml_document.h"
#include "kml/windows/frm_google_route_export.h"
#include "kml/windows/frm_google_track_select.h"
#include "kml/windows/frm_google_way_pt_export.h"
#include "kml/track_details.h"
#include "routes/route_service.h"
#include "support/test_support.h"
#include "support/window_gallery.h"

#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

using namespace corvane;

namespace {

// ---- What a globe viewer would read from a written file

struct KmlPlace {
    QString name;
    // Taken from the Point element, not from the Placemark. It stays null for a placemark that
    // holds a line, which is how readKml tells the two apart.
    QString id;
    double lon = 0, lat = 0;
};

// What readKml gathered from one file. After a parse error the fields hold what was read up to
// that place, so tests check wellFormed before they trust the rest.
struct KmlRead {
    bool wellFormed = false;
    QString error;
    QString documentName;
    QString documentDescription;
    std::vector<std::vector<std::pair<double, double>>> lines; // (lon, lat) per vertex
    std::vector<KmlPlace> points;
};

// KML writes longitude first, so "-1.25,50.5,0" gives (-1.25, 50.5) and a third value is ignored.
// A missing part reads as 0, because value() returns an empty string beyond the end.
std::pair<double, double> lonLat(const QString& text)
{
    const QStringList v = text.trimmed().split(QLatin1Char(','));
    return {v.value(0).toDouble(), v.value(1).toDouble()};
}

// Reads the file in one forward pass. The path list holds the names of the elements now open, so
// that a name, description or coordinates element can be sorted by its parent: a Document's name
// is the title, a Placemark's name belongs to the place being built.
KmlRead readKml(const QByteArray& bytes)
{
    KmlRead out;
    QXmlStreamReader xml(bytes);
    QStringList path;
    // One place is reused for the whole file and reset at each Placemark start; otherwise the id
    // of an earlier point would make a later line count as a point.
    KmlPlace place;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            // The current element is already the last entry, so its parent is the one before it.
            const QString parent = path.size() >= 2 ? path[path.size() - 2] : QString();
            if (xml.name() == QLatin1String("Point"))
                place.id = xml.attributes().value(QStringLiteral("id")).toString();
            else if (xml.name() == QLatin1String("Placemark"))
                place = KmlPlace{};
            else if (xml.name() == QLatin1String("name") || xml.name() == QLatin1String("description")
                     || xml.name() == QLatin1String("coordinates")) {
                const QString tag = xml.name().toString();
                const QString text = xml.readElementText();
                // readElementText has consumed the end tag too, so the end-element branch below
                // will not see it. Without this removal the path would keep a closed element and
                // the parents worked out after it would be wrong.
                path.removeLast();
                if (parent == QLatin1String("Document") && tag == QLatin1String("name"))
                    out.documentName = text;
                else if (parent == QLatin1String("Document") && tag == QLatin1String("description"))
                    out.documentDescription = text;
                else if (parent == QLatin1String("Placemark") && tag == QLatin1String("name"))
                    place.name = text;
                else if (parent == QLatin1String("LineString")) {
                    std::vector<std::pair<double, double>> line;
                    // Each vertex stands on its own line of text; lines holding only blanks from
                    // the file's indentation are skipped, as they would read as a vertex at 0,0.
                    for (const QString& v : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                        if (!v.trimmed().isEmpty())
                            line.push_back(lonLat(v));
                    out.lines.push_back(line);
                } else if (parent == QLatin1String("Point")) {
                    const auto [lon, lat] = lonLat(text);
                    place.lon = lon;
                    place.lat = lat;
                }
            }
        } else if (xml.isEndElement()) {
            // The place is stored at the end tag, when its name and position have both been read,
            // whichever came first in the file.
            if (xml.name() == QLatin1String("Placemark") && !place.id.isNull())
                out.points.push_back(place);
            if (!path.isEmpty())
                path.removeLast();
        }
    }
    // atEnd() is also true after an error, so the loop ends on malformed input and the error has
    // to be asked for here.
    out.wellFormed = !xml.hasError();
    out.error = xml.errorString();
    return out;
}

// ---- The user's folders, the messages shown, and the windows

class KmlWindowsTest : public ::testing::Test {
protected:
    // Builds a fresh user folder tree and takes over the message and question handlers, so a
    // window that would stop on a dialog adds to a list instead. The old handlers are kept for
    // TearDown.
    void SetUp() override
    {
        folders = std::make_unique<test::TempFolders>();
        documents = folders->documents();
        CreateUserFolders(folders->appData(), documents);
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        // Every question is answered yes and recorded, so a test can prove that none was asked.
        oldQuestions = setQuestionHandler([this](const QString& text, const QString&) {
            questions << text;
            return true;
        });
        // Shows up in exported route names as "@ 5.0kn".
        config.BoatSpeed = 5.0f;
    }
    void TearDown() override
    {
        // The handlers installed in SetUp capture this fixture, so they must be replaced before it
        // is destroyed or a later message would reach a dead object.
        setQuestionHandler(oldQuestions);
        setMessageHandler(oldHandler);
        folders.reset();
    }

    QString corvane() const { return documents + "/CorvaneVexa"; }
    QString earth() const { return corvane() + "/Google Earth"; }
    // Files only, without subfolders. A missing folder gives an empty list, the same as one with
    // nothing in it.
    QStringList earthFiles() const { return QDir(earth()).entryList(QDir::Files); }
    QStringList everyFile() const
    {
        QStringList files;
        QDir root(folders->root());
        for (const QFileInfo& f : root.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
            files << f.fileName();
        return files;
    }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. With an empty
    // file the test has already failed, and the result then says not well formed.
    KmlRead readBack(const QString& name) const
    {
        const QByteArray bytes = test::readFile(earth() + "/" + name);
        EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
        return readKml(bytes);
    }

    // Opens a window, waits for it to be shown (its folder listed).
    template <class W> void show(W& w)
    {
        w.show();
        // A failure here returns from show() only, so the test goes on to its own checks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    // Clicks the listed file as a person does.
    static void clickFile(QListWidget* list, const QString& name)
    {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // Item rectangles are in the viewport's coordinates, so the click is sent to the viewport
        // and not to the list itself.
        const QRect r = list->visualItemRect(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        // Proves that the click landed on the wanted row; otherwise later failures would look like
        // faults in reading the file.
        ASSERT_EQ(list->currentItem(), found.first());
    }
    // Sends real key presses, so whatever handles keys in the box runs as it would for a person.
    // The box is cleared first because the keys would otherwise add to the text already there.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }

    std::unique_ptr<test::TempFolders> folders;
    QString documents;
    QStringList messages, questions;
    MessageHandler oldHandler;
    QuestionHandler oldQuestions;
    // The fixture's own settings, handed to the route service and the route window. They are
    // separate from the global Config that the last test changes.
    ConfigRecord config;
    WindConfigRecord wind;
};

// A short log: a good fix, a WARNING fix, an AIS sentence, a GGA, one comment, a good fix.
const char* kShortLog = "$GPRMC,090000.00,A,5106.9000,N,00120.7000,E,6.6,114.1,140626,0.6,E,A*37\r\n"
                        "$GPRMC,085900.00,V,5106.8000,N,00120.6000,E,0.0,0.0,140626,0.6,E,N*27\r\n"
                        "!AIVDM,1,1,,A,13P86i@P3hOrtBPM3bG=2?vt00S2,0*4B\r\n"
                        "$GPGGA,090000.00,5106.9000,N,00120.7000,E,1,09,0.9,3.1,M,47.2,M,,*69\r\n"
                        "$PCVLOG,6,1,5106.88,N,00120.78,E,140626,090030.00*10\r\n"
                        "$PCVLOG,6,2,Left Dover & <RMC> eastern entrance*7E\r\n"
                        "$PCVLOG,6,3,*28\r\n"
                        "$PCVLOG,6,4,*2F\r\n"
                        "$PCVLOG,6,5,Wind SW 4*2A\r\n"
                        "$PCVLOG,6,6,Crew of three*69\r\n"
                        "$GPRMC,091500.00,A,5104.7700,S,00127.7900,W,6.6,114.1,140626,0.6,E,A*39\r\n";

} // namespace

// ---- The details pane of a log

TEST(TrackDetailRowsTest, FixesAndCommentsAsTheSailorReadsThem)
{
    // One run of TrackDetailRows: the log lines passed in and the exact pane rows expected, with
    // an empty list when the lines give none.
    struct Case {
        const char* what;
        QStringList lines;
        QStringList rows;
    };
    // Degrees are split from minutes, so 5106.9000,N reads 51.06.9000N and 00120.7000,E reads
    // 001.20.700E. Times are cut to the minute, 090030.00 becoming 09:00, and the date 140626
    // becomes 14/06/26. A missing time or date leaves its place empty but keeps the commas, so the
    // row's columns do not shift.
    const Case cases[] = {
        {"a good fix",
         {"$GPRMC,090000.00,A,5106.9000,N,00120.7000,E,6.6,114.1,140626,0.6,E,A*37"},
         {"51.06.9000N ,001.20.700E ,09:00 ,14/06/26"}},
        {"a fix that is no good, AIS and other sentences give no row",
         {"$GPRMC,085900.00,V,5106.8000,N,00120.6000,E,0.0,0.0,140626,0.6,E,N*27",
          "!AIVDM,1,1,,A,13P86i@P3hOrtBPM3bG=2?vt00S2,0*4B", "$GPGGA,090000.00,5106.9000,N,00120.7000,E,1,09*69",
          "no sentence at all"},
         {}},
        {"a comment with empty third and fourth lines",
         {"$PCVLOG,6,1,5106.88,N,00120.78,E,140626,090030.00*10", "$PCVLOG,6,2,Line two*00", "$PCVLOG,6,3,*00",
          "$PCVLOG,6,4,*00", "$PCVLOG,6,5,Line five*00", "$PCVLOG,6,6,Line six*00"},
         {"COMMENT IN FILE", "Added at 51.06.88N ,001.20.78E ,09:00 ,14/06/26", "Line two", "Line five", "Line six",
          "COMMENT ENDS"}},
        {"southern and western hemispheres, an empty last line still ends the comment",
         {"$PCVLOG,6,1,3345.10,S,07030.50,W,010199,235959*00", "$PCVLOG,6,6,*00"},
         {"COMMENT IN FILE", "Added at 33.45.10S ,070.30.50W ,23:59 ,01/01/99", "COMMENT ENDS"}},
        {"any other hemisphere letter reads north and east",
         {"$PCVLOG,6,1,3345.10,X,07030.50,Y,010199,235959*00"},
         {"COMMENT IN FILE", "Added at 33.45.10N ,070.30.50E ,23:59 ,01/01/99"}},
        {"a comment without its sixth line has no end row",
         {"$PCVLOG,6,1,5106.88,N,00120.78,E,140626,090030.00*10", "$PCVLOG,6,2,Only this*00"},
         {"COMMENT IN FILE", "Added at 51.06.88N ,001.20.78E ,09:00 ,14/06/26", "Only this"}},
        {"a comment whose text holds RMC is no fix",
         {"$PCVLOG,6,2,$GPRMC,090000.00,A,5106.9000,N,00120.7000,E*00"},
         {"$GPRMC,090000.00,A,5106.9000,N,00120.7000,E"}},
        // The export takes the fixes after a damaged comment line, and so does the pane.
        {"a comment line without a star gives no row, the fixes after it are listed",
         {"$GPRMC,090000.00,A,5106.9000,N,00120.7000,E,6.6,114.1,140626,0.6,E,A*37", "$PCVLOG,6,2,no end",
          "$GPRMC,091500.00,A,5104.7700,N,00127.7900,E,6.6,114.1,140626,0.6,E,A*36"},
         {"51.06.9000N ,001.20.700E ,09:00 ,14/06/26", "51.04.7700N ,001.27.790E ,09:15 ,14/06/26"}},
        // A set that sends no date, or a garbled one, gives a fix with no date: never "//".
        {"fixes without a date or with a garbled one",
         {"$GPRMC,090000.00,A,5106.9000,N,00120.7000,E,6.6,114.1,,0.6,E,A*30", "$GPRMC,090000.00,A,5106.9000,N,00120.7000,E,6.6,114.1,2208-1,0.6,E,A*24"},
         {"51.06.9000N ,001.20.700E ,09:00 ,", "51.06.9000N ,001.20.700E ,09:00 ,"}},
        // The place is what a comment needs: a header cut after it has its time and date missing.
        {"a header cut after its position, then one cut after its date",
         {"$PCVLOG,6,1,5106.88,N,00120.78,E*00", "$PCVLOG,6,2,Cut short*00", "$PCVLOG,6,1,5106.88,N,00120.78,E,140626*00"},
         {"COMMENT IN FILE", "Added at 51.06.88N ,001.20.78E , ,", "Cut short", "COMMENT IN FILE",
          "Added at 51.06.88N ,001.20.78E , ,14/06/26"}},
        {"a header with too few fields gives no row, the comment's lines after it are listed",
         {"$PCVLOG,6,1,5106.88,N*00", "$PCVLOG,6,6,After*00"},
         {"After", "COMMENT ENDS"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackDetailRows(c.lines), c.rows) << c.what;
}

// ---- frmGoogleTrackSelect

TEST_F(KmlWindowsTest, TrackWindowListsLogsShowsTheChosenOneAndExportsIt)
{
    ASSERT_TRUE(test::writeFile(corvane() + "/Tracks/Passage one.nmea", kShortLog));
    // The folder holds a second file that is no log, so the list below also proves the filter.
    ASSERT_TRUE(test::writeFile(corvane() + "/Tracks/notes.txt", "not a log"));
    FrmGoogleTrackSelect w(documents);
    show(w);
    EXPECT_EQ(w.windowTitle(), QString("Export Historical Track to Google Earth File"));
    EXPECT_EQ(w.listedFiles(), QStringList{"Passage one.nmea"});
    EXPECT_TRUE(w.lblInstructions->text().startsWith(
        "Corvane Track(.nmea) files can be exported to a Google Earth (kml) file.\r\n\r\n"));
    // The folder is shown with the platform's own separators, so the expected text is converted in
    // the same way.
    EXPECT_TRUE(w.lblInstructions->text().contains("Exported files will be found in "
                                                   + QDir::toNativeSeparators(earth()) + " \r\n\r\n"));

    // Nothing chosen yet: "Export" says so and writes nothing.
    QTest::mouseClick(w.Save, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"Nothing selected: choose a track file first."});
    EXPECT_TRUE(earthFiles().isEmpty());
    messages.clear();

    clickFile(w.fillist, "Passage one.nmea");
    EXPECT_EQ(w.SelectedLogFile, QString("Passage one.nmea"));
    EXPECT_EQ(w.txtFileName->text(), QString("Passage one"));
    EXPECT_TRUE(w.txtDescription->text().startsWith("Created : "));
    // Eight rows come from eleven log lines: the two good fixes and six rows for the comment. The
    // V fix, the AIS and GGA sentences and the two empty comment lines add nothing.
    EXPECT_EQ(w.paneRows(), (QStringList{"51.06.9000N ,001.20.700E ,09:00 ,14/06/26", "COMMENT IN FILE",
                                         "Added at 51.06.88N ,001.20.78E ,09:00 ,14/06/26",
                                         "Left Dover & <RMC> eastern entrance", "Wind SW 4", "Crew of three",
                                         "COMMENT ENDS", "51.04.7700S ,001.27.790W ,09:15 ,14/06/26"}));

    // The ampersand and angle brackets must be escaped inside the XML but stay as typed in the
    // file's name. Reading the file back through a real XML parser shows both at once.
    typeInto(w.txtFileName, "Dover & <Calais>");
    typeInto(w.txtDescription, "Sail \"fast\" & <safe>");
    QTest::mouseClick(w.Save, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[0], "File saved to Dover & <Calais>.kml\r\n" + QDir::toNativeSeparators(earth() + "/"));
    const KmlRead kml = readBack("Dover & <Calais>.kml");
    ASSERT_TRUE(kml.wellFormed) << kml.error.toStdString();
    EXPECT_EQ(kml.documentName, QString("Dover & <Calais>"));
    EXPECT_EQ(kml.documentDescription, QString("Sail \"fast\" & <safe>"));
    // The sample takes the first fix alone (the next one taken would be the tenth); a run of two
    // fixes is a line all the same, from the first fix to the last.
    ASSERT_EQ(kml.lines.size(), 1u);
    ASSERT_EQ(kml.lines[0].size(), 2u) << "a run of two fixes is a line through both";
    // 20.7 minutes / 60 is 0.345, giving 1.345; 6.9 / 60 is 0.115, giving 51.115.
    EXPECT_NEAR(kml.lines[0][0].first, 1.345, 1e-5); // single-precision positions
    EXPECT_NEAR(kml.lines[0][0].second, 51.115, 1e-5);
    // 27.79 / 60 is 0.46317 and 4.77 / 60 is 0.0795. Both are negative, since this fix is marked S
    // and W.
    EXPECT_NEAR(kml.lines[0][1].first, -1.46316667, 1e-4);
    EXPECT_NEAR(kml.lines[0][1].second, -51.0795, 1e-4);
    ASSERT_EQ(kml.points.size(), 2u); // the time mark of the first fix, and the finish
    EXPECT_EQ(kml.points[0].name, QString("09:00"));
    const KmlPlace& finish = kml.points.back();
    EXPECT_EQ(finish.name, QString("Finish at 14/06/26 09:15"));
    EXPECT_NEAR(finish.lat, -51.0795, 1e-4);
    EXPECT_NEAR(finish.lon, -1.46316667, 1e-4);
    EXPECT_TRUE(questions.isEmpty());
    // The window stays open for more.
    EXPECT_TRUE(w.isVisible());
}

TEST_F(KmlWindowsTest, TrackWindowRefusesNamesThatAreNoBareFileNames)
{
    ASSERT_TRUE(test::writeFile(corvane() + "/Tracks/Log.nmea", kShortLog));
    FrmGoogleTrackSelect w(documents);
    show(w);
    clickFile(w.fillist, "Log.nmea");
    // Forward and back slashes, an absolute path and the bare parent folder are each refused,
    // whether or not the target exists.
    const char* refused[] = {"../escaped", "sub/name", "..", "back\\slash", "/tmp/abs"};
    for (const char* name : refused) {
        messages.clear();
        typeInto(w.txtFileName, name);
        QTest::mouseClick(w.Save, Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1) << name;
        EXPECT_TRUE(messages[0].contains("cannot be used as a file name")) << messages[0].toStdString();
    }
    // A name of blanks counts as no name, so it gets the request for a name and not the refusal
    // used above.
    for (const char* empty : {"", "   "}) {
        messages.clear();
        typeInto(w.txtFileName, empty);
        QTest::mouseClick(w.Save, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{"Enter a file name"}) << '"' << empty << '"';
    }
    // A name such as "../escaped" would land one level above the Google Earth folder, so the
    // folders higher up are searched for stray files as well.
    EXPECT_TRUE(earthFiles().isEmpty());
    EXPECT_TRUE(QDir(corvane()).entryList({"*.kml"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(documents).entryList({"*.kml"}, QDir::Files).isEmpty());
    EXPECT_TRUE(everyFile().filter(".kml").isEmpty());
}

TEST_F(KmlWindowsTest, TrackWindowKeepsTheDotsOfALogNameAndReadsThatLog)
{
    // Cutting this name at its first dot would give "a" and look for the wrong log; only the last
    // extension may go.
    ASSERT_TRUE(test::writeFile(corvane() + "/Tracks/a.b.nmea", kShortLog));
    // Holds sentences but no RMC fix, so the file is not empty yet yields no track.
    ASSERT_TRUE(test::writeFile(corvane() + "/Tracks/Empty.nmea", "!AIVDM,1,1,,A,13P86i,0*4B\r\n$GPGGA,1*00\r\n"));
    FrmGoogleTrackSelect w(documents);
    show(w);
    clickFile(w.fillist, "a.b.nmea");
    EXPECT_EQ(w.txtFileName->text(), QString("a.b"));
    EXPECT_EQ(w.paneRows().size(), 8);

    // A second log clears the pane and replaces both boxes; one without fixes leaves it empty.
    typeInto(w.txtDescription, "mine");
    // Choosing another log overwrites a description the user typed, unlike hiding and showing the
    // window further down, which keeps it.
    clickFile(w.fillist, "Empty.nmea");
    EXPECT_TRUE(w.paneRows().isEmpty());
    EXPECT_EQ(w.txtFileName->text(), QString("Empty"));
    EXPECT_TRUE(w.txtDescription->text().startsWith("Created : "));

    // Shown again, the window keeps the chosen log and what was typed.
    typeInto(w.txtDescription, "typed");
    w.hide();
    show(w);
    EXPECT_EQ(w.SelectedLogFile, QString("Empty.nmea"));
    EXPECT_EQ(w.fillist->currentItem()->text(), QString("Empty.nmea"));
    EXPECT_EQ(w.txtDescription->text(), QString("typed"));

    // A log without a good fix is no track: Save says so and writes nothing.
    messages.clear();
    QTest::mouseClick(w.Save, Qt::LeftButton);
    ASSERT_FALSE(messages.isEmpty());
    // The message names the log, so the user can tell which choice was the trouble.
    EXPECT_TRUE(messages[0].contains("Empty.nmea holds no good position fix")) << messages.join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(earth() + "/Empty.kml"));
}

TEST_F(KmlWindowsTest, TrackWindowReportsAFailedExportAndWritesNothing)
{
    ASSERT_TRUE(test::writeFile(corvane() + "/Tracks/Log.nmea", kShortLog));
    FrmGoogleTrackSelect w(documents);
    show(w);
    clickFile(w.fillist, "Log.nmea");
    // A file where the Google Earth folder should be: it cannot be made, and the user is told.
    ASSERT_TRUE(QDir(earth()).removeRecursively());
    ASSERT_TRUE(test::writeFile(earth(), "in the way"));
    QTest::mouseClick(w.Save, Qt::LeftButton);
    // A failed export gives two messages in this order: the writer's reason, then the window's
    // general line.
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith(kKmlNothingSaved)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("is a file"))) << messages[0].toStdString();
    EXPECT_EQ(messages[1], QString("An Error has occured - Nothing saved "));
    // The file in the way must survive with its content, as the user may need it.
    EXPECT_EQ(test::readFile(earth()), QByteArray("in the way"));

    // The log gone from the folder after it was chosen: the same report, nothing written.
    ASSERT_TRUE(QFile::remove(earth()));
    ASSERT_TRUE(QDir().mkpath(earth()));
    ASSERT_TRUE(QFile::remove(corvane() + "/Tracks/Log.nmea"));
    messages.clear();
    QTest::mouseClick(w.Save, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[1], QString("An Error has occured - Nothing saved "));
    EXPECT_TRUE(earthFiles().isEmpty());
}

// ---- What the three windows show as they open

// The instructions, plain under the frame's bold caption, whole at the size each window opens
// at: in the tests' font and in one a tenth wider, since the window grows to hold them.
TEST_F(KmlWindowsTest, EachWindowOpensWithItsInstructionsWhole)
{
    RouteService routes(config, wind);
    for (double widen : {1.0, 1.1}) {
        // New windows are built for each font size, so neither pass starts from a window that has
        // already grown.
        std::unique_ptr<GoogleExportWindow> windows[] = {
            std::make_unique<FrmGoogleTrackSelect>(documents),
            std::make_unique<FrmGoogleRouteExport>(routes, config, documents),
            std::make_unique<FrmGoogleWayPtExport>(documents),
        };
        for (const auto& w : windows) {
            SCOPED_TRACE(w->windowTitle().toStdString() + " at " + std::to_string(widen));
            QFont font = w->font();
            // Scales the size in points, for example 10 to 11 at 1.1, and the font is set before
            // the window is shown, so the opening layout has to allow for it.
            font.setPointSizeF(font.pointSizeF() * widen);
            w->setFont(font);
            show(*w);
            EXPECT_TRUE(w->Frame2->font().bold());
            // The label must not take over the bold of the frame's caption, while its size still
            // has to follow the window's font.
            EXPECT_FALSE(w->lblInstructions->font().bold());
            EXPECT_EQ(w->lblInstructions->font().pointSizeF(), font.pointSizeF());
            const QStringList clipped = test::clippedControls(w.get());
            EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
        }
    }
}

// ---- frmGoogleRouteExport

class KmlRouteWindowTest : public KmlWindowsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it fills the config from which the route service is
        // then built.
        KmlWindowsTest::SetUp();
        routes = std::make_unique<RouteService>(config, wind);
    }
    // Makes the given points the current route. An empty name goes in as "x" and is cleared
    // afterwards, so the window is what meets a nameless point, whatever SetCurrentRoute does with
    // one.
    void setRoute(const std::vector<std::tuple<float, float, QString>>& points)
    {
        PointList list;
        for (const auto& [lat, lon, name] : points) {
            GpxPoint p;
            p.Lat = lat;
            p.Lon = lon;
            p.Name = name.isEmpty() ? QStringLiteral("x") : name;
            list.push_back(p);
        }
        routes->SetCurrentRoute(list);
        // Route points are counted from 1, so list element i is point i + 1.
        for (size_t i = 0; i < points.size(); ++i)
            if (std::get<2>(points[i]).isEmpty())
                routes->point(int(i) + 1).Name.clear();
    }
    // Declared in the derived class, so it is destroyed before the config and wind records it was
    // built with.
    std::unique_ptr<RouteService> routes;
};

TEST_F(KmlRouteWindowTest, CurrentRouteListedNamedAndExported)
{
    setRoute({{50.5f, -1.25f, "Start & <go>"}, {50.6f, -1.1f, ""}, {-33.9f, 18.4f, "Cape \"Town\""}});
    FrmGoogleRouteExport w(*routes, config, documents);
    show(w);
    EXPECT_EQ(w.windowTitle(), QString("Export Route to Google Earth File"));
    // The fractions of a degree become minutes: 0.5 is 30, 0.25 is 15, 0.6 is 36 and 0.9 is 54.
    // The nameless point is called after its place in the route, counted from 1.
    EXPECT_EQ(w.paneRows(), (QStringList{"50.30.00N,001.15.00W : Start & <go>", "50.36.00N,001.06.00W : Waypt2",
                                         "33.54.00S,018.24.00E : Cape \"Town\""}));
    EXPECT_EQ(routes->point(2).Name, QString("Waypt2")); // the route's own point is named too
    // The point before holds a copy of the name in NextName, which has to change along with it.
    EXPECT_EQ(routes->point(1).NextName, QString("Waypt2"));
    // No name is suggested here, whereas the track window offers the log's own name.
    EXPECT_TRUE(w.txtFileName->text().isEmpty());

    typeInto(w.txtFileName, "Round trip");
    typeInto(w.txtDescription, "Spring tides");
    ASSERT_TRUE(QDir(earth()).removeRecursively()); // deleted since start-up: the export makes it again
    QTest::mouseClick(w.Save, Qt::LeftButton);
    ASSERT_EQ(messages, QStringList{"File saved to Round trip.kml\r\n" + QDir::toNativeSeparators(earth() + "/")});
    const KmlRead kml = readBack("Round trip.kml");
    ASSERT_TRUE(kml.wellFormed) << kml.error.toStdString();
    EXPECT_EQ(kml.documentName, QString("Round trip"));
    EXPECT_EQ(kml.documentDescription, QString("Spring tides"));
    ASSERT_EQ(kml.lines.size(), 1u);
    ASSERT_EQ(kml.lines[0].size(), 3u);
    EXPECT_NEAR(kml.lines[0][0].first, -1.25, 1e-6);
    EXPECT_NEAR(kml.lines[0][0].second, 50.5, 1e-6);
    EXPECT_NEAR(kml.lines[0][2].second, -33.9, 1e-5);
    ASSERT_EQ(kml.points.size(), 3u);
    EXPECT_EQ(kml.points[0].name, QString("Start & <go> @ 5.0kn"));
    EXPECT_EQ(kml.points[1].name, QString("Waypt2 @ 5.0kn"));
    EXPECT_EQ(kml.points[2].name, QString("Cape \"Town\" @ 5.0kn"));
    EXPECT_NEAR(kml.points[2].lon, 18.4, 1e-5);

    // A second export under the same name replaces the file without a question.
    config.BoatSpeed = 6.5f;
    QTest::mouseClick(w.Save, Qt::LeftButton);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(readBack("Round trip.kml").points[0].name, QString("Start & <go> @ 6.5kn"));
    // One file remains, so the second export replaced the first and did not add a numbered copy.
    EXPECT_EQ(earthFiles(), QStringList{"Round trip.kml"});
}

TEST_F(KmlRouteWindowTest, RouteFileChosenFromTheListReplacesTheListedPoints)
{
    // Holds route points and a loose waypoint, to show that the pane takes the rtept elements and
    // passes over the wpt.
    const QByteArray gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><rte>"
                           "<rtept lat=\"51.0\" lon=\"1.5\"><name>First</name></rtept>"
                           "<rtept lat=\"51.5\" lon=\"2.0\"><name>Second</name></rtept></rte>"
                           "<wpt lat=\"40\" lon=\"3\"><name>Not a route point</name></wpt></gpx>\n";
    ASSERT_TRUE(test::writeFile(corvane() + "/Routes/a.b.gpx", gpx));
    ASSERT_TRUE(test::writeFile(corvane() + "/Routes/Waypoints only.gpx",
                                "<gpx><wpt lat=\"40\" lon=\"3\"><name>W</name></wpt></gpx>"));
    ASSERT_TRUE(test::writeFile(corvane() + "/Routes/Broken.gpx", "<html>no gpx here</html>"));
    setRoute({{50.5f, -1.25f, "Kept"}, {50.6f, -1.1f, "Route"}});
    FrmGoogleRouteExport w(*routes, config, documents);
    show(w);
    // The order ignores case: by plain character codes the capital B of "Broken.gpx" would come
    // before "a.b.gpx".
    EXPECT_EQ(w.listedFiles(), (QStringList{"a.b.gpx", "Broken.gpx", "Waypoints only.gpx"}));

    clickFile(w.File1, "a.b.gpx"); // the file itself, not "a.gpx"
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(w.paneRows(), (QStringList{"51.00.00N,001.30.00E : First", "51.30.00N,002.00.00E : Second"}));
    EXPECT_EQ(routes->point(1).Name, QString("Kept")); // the route in memory is left alone
    typeInto(w.txtFileName, "From file");
    QTest::mouseClick(w.Save, Qt::LeftButton);
    const KmlRead kml = readBack("From file.kml");
    ASSERT_EQ(kml.points.size(), 2u);
    EXPECT_EQ(kml.points[1].name, QString("Second @ 5.0kn"));

    // A valid file without a route empties the pane, so the points of the file chosen before
    // cannot be exported by mistake.
    clickFile(w.File1, "Waypoints only.gpx");
    EXPECT_TRUE(w.paneRows().isEmpty());
    messages.clear();
    QTest::mouseClick(w.Save, Qt::LeftButton); // fewer than two points: said, nothing written
    EXPECT_EQ(messages, QStringList{NothingToExportText("a route needs two points, and the list holds 0")});

    messages.clear();
    clickFile(w.File1, "Broken.gpx");
    EXPECT_EQ(messages, QStringList{"Bad GPX file"});

    // Shown again, the window lists the current route in place of the last file's points.
    w.hide();
    show(w);
    // Showing the window reads the route in memory again, which also clears the trouble left by
    // the bad file.
    EXPECT_EQ(w.paneRows(), (QStringList{"50.30.00N,001.15.00W : Kept", "50.36.00N,001.06.00W : Route"}));
}

TEST_F(KmlRouteWindowTest, NothingToExportAndNamesThatCannotBeUsed)
{
    {
        FrmGoogleRouteExport w(*routes, config, documents);
        show(w);
        EXPECT_TRUE(w.paneRows().isEmpty());
        QTest::mouseClick(w.Save, Qt::LeftButton);
        // With no route, no file chosen and no name typed the message is this short one, not the
        // count of points given for a chosen file without a route.
        EXPECT_EQ(messages, QStringList{"Nothing selected"});
    }
    // A single point can be listed but makes no line, so the export is refused with the count in
    // the message.
    setRoute({{50.5f, -1.25f, "Alone"}});
    {
        messages.clear();
        FrmGoogleRouteExport w(*routes, config, documents);
        show(w);
        EXPECT_EQ(w.paneRows().size(), 1);
        typeInto(w.txtFileName, "One");
        QTest::mouseClick(w.Save, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{NothingToExportText("a route needs two points, and the list holds 1")});
        EXPECT_FALSE(QFile::exists(earth() + "/One.kml"));
    }
    // Two points are the fewest allowed, so in the loop below the names alone can be what stops
    // the export.
    setRoute({{50.5f, -1.25f, "A"}, {50.6f, -1.1f, "B"}});
    FrmGoogleRouteExport w(*routes, config, documents);
    show(w);
    for (const char* name : {"", "../up", "Routes/inside", "..\\up"}) {
        messages.clear();
        typeInto(w.txtFileName, name);
        QTest::mouseClick(w.Save, Qt::LeftButton);
        // Each bad name gives one message and the window stays usable for the next try.
        ASSERT_EQ(messages.size(), 1) << name;
        EXPECT_FALSE(messages[0].startsWith("File saved")) << messages[0].toStdString();
    }
    EXPECT_TRUE(earthFiles().isEmpty());
    EXPECT_TRUE(QDir(corvane() + "/Routes").entryList({"*.kml"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(corvane()).entryList({"*.kml"}, QDir::Files).isEmpty());
}

// ---- frmGoogleWayPtExport

TEST_F(KmlWindowsTest, WaypointFileWithAwkwardNamesExportsIntact)
{
    // The names carry outer blanks, escaped brackets, quotes and a doubly escaped ampersand. That
    // last one, "&amp;amp;" in the file, must be decoded once and read "&amp;". The route point at
    // the end must not appear among the waypoints.
    const QByteArray gpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\">\n"
                           "<wpt lat=\"50.7\" lon=\"-1.05\"><name>  Fish &amp; Chips  </name></wpt>\n"
                           "<wpt lat=\"-12.5\" lon=\"130.8\"><name>&lt;Darwin&gt; \"Pier\"</name></wpt>\n"
                           "<wpt lat=\"51\" lon=\"1\"><name>It's &amp;amp;</name></wpt>\n"
                           "<rte><rtept lat=\"1\" lon=\"1\"><name>Route point</name></rtept></rte>\n</gpx>\n";
    ASSERT_TRUE(test::writeFile(corvane() + "/Waypoints/Marks.v2.gpx", gpx));
    FrmGoogleWayPtExport w(documents);
    show(w);
    EXPECT_EQ(w.windowTitle(), QString("Export Waypoints to Google Earth File"));
    EXPECT_EQ(w.listedFiles(), QStringList{"Marks.v2.gpx"});

    // Before a file is chosen: the writer's report, then the window's.
    typeInto(w.txtFileName, "Early");
    QTest::mouseClick(w.Save, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith(kKmlNothingSaved));
    EXPECT_EQ(messages[1], QString("An Error has occured - Nothing saved "));
    EXPECT_TRUE(earthFiles().isEmpty());

    clickFile(w.fillist, "Marks.v2.gpx");
    // The blanks around the first name are trimmed. 0.7 of a degree is 42 minutes, 0.05 is 3, 0.5
    // is 30 and 0.8 is 48; negative values become S and W.
    EXPECT_EQ(w.paneRows(), (QStringList{"50.42.00N,001.03.00W : Fish & Chips", "12.30.00S,130.48.00E : <Darwin> \"Pier\"",
                                         "51.00.00N,001.00.00E : It's &amp;"}));
    EXPECT_TRUE(w.txtFileName->text() == "Early"); // a file click leaves the boxes alone

    messages.clear();
    // An extension typed by the user is not doubled: the file is Harbour.kml and the document
    // inside is named Harbour.
    typeInto(w.txtFileName, "Harbour.kml");
    typeInto(w.txtDescription, "Marks & <buoys>");
    QTest::mouseClick(w.Save, Qt::LeftButton);
    ASSERT_EQ(messages, QStringList{"File saved to Harbour.kml\r\n" + QDir::toNativeSeparators(earth() + "/")});
    EXPECT_EQ(earthFiles(), QStringList{"Harbour.kml"});
    const KmlRead kml = readBack("Harbour.kml");
    ASSERT_TRUE(kml.wellFormed) << kml.error.toStdString();
    EXPECT_EQ(kml.documentName, QString("Harbour"));
    EXPECT_EQ(kml.documentDescription, QString("Marks & <buoys>"));
    // Waypoints have no order of travel, so no line joins them.
    EXPECT_TRUE(kml.lines.empty());
    ASSERT_EQ(kml.points.size(), 3u);
    EXPECT_EQ(kml.points[0].name, QString("Fish & Chips"));
    EXPECT_EQ(kml.points[1].name, QString("<Darwin> \"Pier\""));
    EXPECT_EQ(kml.points[2].name, QString("It's &amp;"));
    EXPECT_NEAR(kml.points[1].lat, -12.5, 1e-6);
    EXPECT_NEAR(kml.points[1].lon, 130.8, 1e-5);
    // The names hold blanks, quotes and brackets, none of which may reach an id, because XML
    // allows few characters there.
    for (const KmlPlace& p : kml.points)
        for (QChar c : p.id)
            EXPECT_TRUE(c.isLetterOrNumber() || c == '_' || c == '-' || c == '.') << p.id.toStdString();
}

TEST_F(KmlWindowsTest, WaypointWindowNameRules)
{
    // One waypoint is enough for an export, while a route needs two points.
    ASSERT_TRUE(test::writeFile(corvane() + "/Waypoints/Few.gpx",
                                "<gpx><wpt lat=\"50\" lon=\"-1\"><name>One</name></wpt></gpx>"));
    FrmGoogleWayPtExport w(documents);
    show(w);
    clickFile(w.fillist, "Few.gpx");
    // The message is matched as a part of the text shown, so a row need not repeat the folder or
    // the refused name.
    struct Case {
        const char* typed;
        const char* written; // nullptr: refused, nothing written
        const char* message;
    };
    // ".kml" counts as empty because nothing is left once the extension is taken off. A leading
    // blank is kept, hence the two spaces in that row's message. In "Trip.2026.kml" the inner dot
    // stays and no second extension is added.
    const Case cases[] = {
        {"", nullptr, "Enter a file name"},
        {"   ", nullptr, "Enter a file name"},
        {".kml", nullptr, "Enter a file name"},
        {"Harbour.kml", "Harbour.kml", "File saved to Harbour.kml"},
        {" Leading", " Leading.kml", "File saved to  Leading.kml"},
        {"Trip.2026.kml", "Trip.2026.kml", "File saved to Trip.2026.kml"},
        {"../Harbour.kml", nullptr, "cannot be used as a file name"},
        {"Waypoints/Few", nullptr, "cannot be used as a file name"},
        {"..", nullptr, "cannot be used as a file name"},
    };
    for (const Case& c : cases) {
        messages.clear();
        // The output folder is emptied before each row, so the files found afterwards are that
        // row's own and a refused name must leave none.
        for (const QString& f : earthFiles())
            QFile::remove(earth() + "/" + f);
        typeInto(w.txtFileName, c.typed);
        QTest::mouseClick(w.Save, Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1) << c.typed << ": " << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].contains(c.message)) << c.typed << ": " << messages[0].toStdString();
        if (c.written) {
            EXPECT_EQ(earthFiles(), QStringList{c.written}) << c.typed;
            const KmlRead kml = readBack(c.written);
            EXPECT_TRUE(kml.wellFormed);
            EXPECT_EQ(kml.points.size(), 1u);
        } else {
            EXPECT_TRUE(earthFiles().isEmpty()) << c.typed;
        }
    }
    EXPECT_TRUE(QDir(corvane()).entryList({"*.kml"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(documents).entryList({"*.kml"}, QDir::Files).isEmpty());
}

// A waypoint file with no waypoint lists nothing and exports nothing: no Google Earth file of
// no point, and the person is told why.
TEST_F(KmlWindowsTest, WaypointFileWithoutWaypointsExportsNothing)
{
    // Three ways to have no waypoint: nothing in the file, points of the wrong kind, and text that
    // is not GPX. They must all end in the same refusal.
    const struct {
        const char* what;
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"an empty file", "Empty.gpx", "<gpx></gpx>"},
        {"route points only", "Route.gpx", "<gpx><rte><rtept lat=\"50\" lon=\"-1\"><name>R1</name></rtept></rte></gpx>"},
        {"a refused file", "Refused.gpx", "this is no GPX file"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(test::writeFile(corvane() + "/Waypoints/" + f.name, f.bytes));
        // A new window is opened after each file is written, so its list includes that file.
        FrmGoogleWayPtExport w(documents);
        show(w);
        clickFile(w.fillist, f.name);
        EXPECT_TRUE(w.paneRows().isEmpty()) << w.paneRows().join('|').toStdString();
        // Anything reported by the click itself is dropped, so the two messages counted below come
        // from "Export" alone.
        messages.clear();
        typeInto(w.txtFileName, "Marks");
        QTest::mouseClick(w.Save, Qt::LeftButton);
        ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].contains("The waypoint file holds no waypoint: nothing to export.")) << messages[0].toStdString();
        EXPECT_EQ(messages[1], "An Error has occured - Nothing saved ");
        EXPECT_TRUE(earthFiles().isEmpty());
    }
}

TEST_F(KmlWindowsTest, WaypointWindowReadsTheListedFileNotOneOfTheSameNameElsewhere)
{
    // The settings' waypoint folder names another folder holding a file of the same name.
    ASSERT_TRUE(test::writeFile(corvane() + "/Waypoints/Same.gpx",
                                "<gpx><wpt lat=\"50\" lon=\"-1\"><name>Listed</name></wpt></gpx>"));
    ASSERT_TRUE(test::writeFile(folders->root() + "/Other/Same.gpx",
                                "<gpx><wpt lat=\"10\" lon=\"10\"><name>Elsewhere</name></wpt></gpx>"));
    const QString oldFolder = Config.WaypointFolder;
    // The setting is changed before the window exists, so neither building it nor the click can
    // have used the old folder.
    Config.WaypointFolder = folders->root() + "/Other/";
    FrmGoogleWayPtExport w(documents);
    show(w);
    clickFile(w.fillist, "Same.gpx");
    // Put back before the check, because Config is global and would carry over into other tests. A
    // failed ASSERT inside clickFile returns from that helper only, so this line still runs.
    Config.WaypointFolder = oldFolder;
    // The points come from the folder that was listed; reading through the setting would have
    // shown "Elsewhere" at 10 degrees.
    EXPECT_EQ(w.paneRows(), QStringList{"50.00.00N,001.00.00W : Listed"});
}
