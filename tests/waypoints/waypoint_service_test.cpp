/*
 * Checks the service that loads, changes and saves the current waypoint file, together with the
 * rules for file names. Each service test gets its own temporary folders and a configuration
 * naming Harbour.gpx, which does not exist until the test writes it. The usual path is to put
 * bytes on disk, load them into CurrentWaypoints, run one command, and then read the file again,
 * because what counts is what the disk holds and not just the list in memory. Message boxes and
 * questions are caught by Messages, which must be alive while a command that may show one runs.
 */
#include "support/gpx_points.h"
#include "foundation/messages.h"
#include "support/test_support.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/waypoint_service.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace corvane;

namespace {
// Takes the place of the program's message and question windows for as long as the object lives:
// texts are collected, and each question gets the value that answer has at that moment. A test can
// therefore change from No to Yes between two commands.
struct Messages {
    QStringList shown, asked;
    bool answer = false;
    MessageHandler oldShow;
    QuestionHandler oldAsk;
    Messages()
    {
        // The handlers capture this, so the object must outlive their use. The previous handlers
        // are kept for the destructor to put back.
        oldShow = setMessageHandler([this](const QString& t, const QString&) { shown << t; });
        oldAsk = setQuestionHandler([this](const QString& t, const QString&) { asked << t; return answer; });
    }
    ~Messages()
    {
        // Without this the process would go on calling handlers that point into a destroyed
        // object.
        setMessageHandler(oldShow);
        setQuestionHandler(oldAsk);
    }
};

using test::pt;

// Members are built in the order they are declared, so config must stay above service, which is
// constructed from it. The tests change config afterwards and expect the next command to follow,
// so the service has to work from the live record.
struct ServiceFixture : ::testing::Test {
    test::TempFolders folders;
    ConfigRecord config;
    WaypointService service{config};
    QString folder;
    void SetUp() override
    {
        // The folder is created but no waypoint file is. The configured folder ends in a slash,
        // while the folder member does not and file() adds its own.
        folder = waypointsFolderIn(folders.documents());
        QDir().mkpath(folder);
        config.WaypointFolder = folder + QLatin1Char('/');
        config.WaypointFileName = QStringLiteral("Harbour.gpx");
    }
    QString file(const QString& name) const { return folder + QLatin1Char('/') + name; }
};
} // namespace

TEST(WaypointFileNames, OnePathRule)
{
    // The last extension is replaced unless it is gpx in either case. "Solent.2010.gpx" is
    // therefore kept whole, while "Solent.2010" loses its year and becomes "Solent.gpx".
    const struct { const char* stored; const char* used; } cases[] = {
        {"Harbour", "Harbour.gpx"}, {"Harbour.txt", "Harbour.gpx"}, {"Harbour.gpx", "Harbour.gpx"},
        {"X.GPX", "X.GPX"}, {"Solent.2010.gpx", "Solent.2010.gpx"}, {"Solent.2010", "Solent.gpx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gpxFileName(QString::fromLatin1(c.stored)), QLatin1String(c.used)) << c.stored;
}

TEST(WaypointFileNames, TypedNamesMustBeBareFileNames)
{
    // Spaces around a name are accepted, but a name of nothing but spaces is not. A leading dot,
    // either slash, a colon, a quote, a bar or a control character is refused, which keeps a typed
    // name from pointing to another folder.
    const struct { const char* name; bool ok; } cases[] = {
        {"Harbour", true}, {"Harbour.old", true}, {"  Solent 2010 ", true}, {"Ré", true},
        {"", false}, {"   ", false}, {".hidden", false}, {"..", false}, {"a/b", false}, {"a\\b", false},
        {"../x", false}, {"a|b", false}, {"a\"b", false}, {"tab\there", false}, {"c:x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isTypedFileNameAcceptable(QString::fromUtf8(c.name)), c.ok) << c.name;
}

TEST_F(ServiceFixture, LoadReadsTheNamedFileEvenWithADotInTheFolder)
{
    // The extension rule must apply to the file name alone. Applied to the whole path, a search
    // for a dot could cut the folder at "my". The stored "Harbour.txt" must still lead to
    // Harbour.gpx.
    const QString dotted = folders.documents() + QStringLiteral("/my.folder");
    QDir().mkpath(dotted);
    config.WaypointFolder = dotted + QLatin1Char('/');
    config.WaypointFileName = QStringLiteral("Harbour.txt");
    ASSERT_TRUE(writeGpxFile(dotted + QStringLiteral("/Harbour.gpx"), buildGpxText({pt(50, -1, "A")})));
    Messages m;
    EXPECT_TRUE(service.LoadCurrentWaypoints());
    ASSERT_EQ(service.CurrentWaypoints.size(), 1u);
    EXPECT_EQ(service.CurrentWaypoints[0].Name, QStringLiteral("A"));
    EXPECT_TRUE(m.shown.isEmpty());
}

TEST_F(ServiceFixture, LoadOfAMissingOrBadFileReportsAndLeavesNoPoint)
{
    Messages m;
    // The old point is there to show that a failed load empties the list; left in place, it could
    // later be saved under the name of a file it did not come from.
    service.CurrentWaypoints = {pt(1, 1, "Old")};
    EXPECT_FALSE(service.LoadCurrentWaypoints());
    EXPECT_TRUE(service.CurrentWaypoints.empty());
    ASSERT_EQ(m.shown.size(), 1);
    EXPECT_TRUE(m.shown[0].startsWith(QStringLiteral("The gpx file cannot be fully read")));

    // A stored name that climbs out of the folder gives a different message from a file that is
    // missing.
    config.WaypointFileName = QStringLiteral("../escape.gpx");
    EXPECT_FALSE(service.LoadCurrentWaypoints());
    EXPECT_TRUE(m.shown.last().startsWith(QStringLiteral("Error trying to load waypoints\n")));
}

TEST_F(ServiceFixture, DeleteNearestRemovesTheEarlierOfTwoAtTheSameDistance)
{
    // A and B lie one degree of longitude either side of the target, so they tie and the earlier
    // one must go. C is one degree north, which is farther on the globe, since a degree of
    // longitude at latitude 50 spans about 0.64 of a degree of latitude.
    service.CurrentWaypoints = {pt(50, -1, "A"), pt(50, 1, "B"), pt(51, 0, "C")};
    ASSERT_TRUE(service.WriteGPXWaypoints(file("Harbour.gpx")));
    ASSERT_TRUE(service.DeleteNearestWaypoint(50, 0));
    const GpxReadResult r = readGpxFile(file("Harbour.gpx"), waypointWindowReadOptions());
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[0].Name, QStringLiteral("B"));
    EXPECT_EQ(r.points[1].Name, QStringLiteral("C"));
    EXPECT_EQ(service.CurrentWaypoints.size(), 2u); // the list is what the file holds
}

TEST_F(ServiceFixture, DeleteWithoutAFileWritesNothing)
{
    // The list holds a point but the disk has no file. The delete must fail and must not create
    // one from the list.
    service.CurrentWaypoints = {pt(50, -1, "A")};
    EXPECT_FALSE(service.DeleteNearestWaypoint(50, -1));
    EXPECT_FALSE(QFile::exists(file("Harbour.gpx")));
}

TEST_F(ServiceFixture, DeleteInAFileWithoutWaypointsWritesNothing)
{
    // A file of route points only: no waypoint to delete, and the file stays as it is.
    const QByteArray route = "<gpx><rte><rtept lat=\"1\" lon=\"2\"><name>R1</name></rtept></rte></gpx>";
    ASSERT_TRUE(test::writeFile(file("Harbour.gpx"), route));
    Messages m;
    service.LoadCurrentWaypoints();
    ASSERT_TRUE(service.CurrentWaypoints.empty());
    QString error;
    EXPECT_FALSE(service.DeleteNearestWaypoint(1, 2, &error));
    EXPECT_EQ(error, QStringLiteral("There is no waypoint to delete"));
    EXPECT_EQ(test::readFile(file("Harbour.gpx")), route);
}

// A list read only in part is never written back over its file without the user's word. A
// file of route points is read whole: its route stays in it when a waypoint is added.
TEST_F(ServiceFixture, IncompleteListIsNotWrittenOverItsFileWithoutAsking)
{
    // The first waypoint is whole and the text breaks off inside the name of the second, so the
    // list can hold A at best and saving it would lose the rest.
    const QByteArray broken = "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt><wpt lat=\"3\" lon=\"4\"><name>B";
    ASSERT_TRUE(test::writeFile(file("Harbour.gpx"), broken));
    Messages m;
    service.LoadCurrentWaypoints();
    EXPECT_FALSE(service.CurrentWaypointsComplete);
    m.answer = false;
    EXPECT_FALSE(service.AppendWaypoint(pt(5, 5, "New")));
    EXPECT_FALSE(service.DeleteNearestWaypoint(1, 2));
    // One question for each command: the No given to the append is not remembered for the delete.
    EXPECT_EQ(m.asked.size(), 2);
    EXPECT_EQ(test::readFile(file("Harbour.gpx")), broken);
    m.answer = true;
    EXPECT_TRUE(service.AppendWaypoint(pt(5, 5, "New")));
    EXPECT_NE(test::readFile(file("Harbour.gpx")), broken);

    const QByteArray route = "<gpx><rte><rtept lat=\"1\" lon=\"2\"><name>R1</name></rtept></rte></gpx>";
    ASSERT_TRUE(test::writeFile(file("Harbour.gpx"), route));
    // Cleared so that the later check proves that no question was asked for the route file.
    m.asked.clear();
    service.LoadCurrentWaypoints();
    EXPECT_TRUE(service.CurrentWaypointsComplete);
    EXPECT_TRUE(service.AppendWaypoint(pt(5, 5, "New")));
    EXPECT_TRUE(m.asked.isEmpty());
    const QByteArray after = test::readFile(file("Harbour.gpx"));
    // The new waypoint goes directly behind the opening tag, before the route, and the route's own
    // text follows byte for byte.
    EXPECT_TRUE(after.startsWith("<gpx><wpt lat=\"5.000000000\" lon=\"5.000000000\">")) << after.toStdString();
    EXPECT_TRUE(after.endsWith("<rte><rtept lat=\"1\" lon=\"2\"><name>R1</name></rtept></rte></gpx>")) << after.toStdString();
}

// A file read whole whose text cannot be laid out around its waypoints (here an entity of its
// own in a DOCTYPE) is never replaced by the list alone behind the user's back: the track it
// holds would go. Nothing is written and the error says why; after the "not read completely"
// question was answered Yes the file may be replaced.
TEST_F(ServiceFixture, AFileThatCannotBeKeptAroundItsWaypointsIsNotReplacedUnasked)
{
    // The reader expands the entity, so the name arrives as "Cowes" and the load counts as
    // complete. That is why no question is asked here and the refusal has to come from the write.
    const QByteArray own = "<?xml version=\"1.0\"?>\n"
                           "<!DOCTYPE gpx [<!ENTITY harbour 'Cowes'>]>\n"
                           "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                           "<wpt lat=\"50.76\" lon=\"-1.30\"><name>&harbour;</name></wpt>\n"
                           "<trk><trkseg><trkpt lat=\"50.7\" lon=\"-1.3\"/><trkpt lat=\"50.71\" lon=\"-1.31\"/></trkseg></trk>\n"
                           "</gpx>\n";
    ASSERT_TRUE(test::writeFile(file("Harbour.gpx"), own));
    Messages m;
    service.LoadCurrentWaypoints();
    ASSERT_EQ(namedPoints(service.CurrentWaypoints).size(), 1u);
    ASSERT_EQ(service.CurrentWaypoints[0].Name, QStringLiteral("Cowes"));
    ASSERT_TRUE(service.CurrentWaypointsComplete);
    QString error;
    EXPECT_FALSE(service.AppendWaypoint(pt(50.8f, -1.2f, "New"), &error));
    // The error must name the file, since no window has told the user which one is meant.
    EXPECT_TRUE(error.contains(file("Harbour.gpx"))) << error.toStdString();
    EXPECT_FALSE(service.DeleteNearestWaypoint(50.76f, -1.30f, &error));
    EXPECT_EQ(test::readFile(file("Harbour.gpx")), own);
    EXPECT_EQ(namedPoints(service.CurrentWaypoints).size(), 1u);
    EXPECT_TRUE(m.asked.isEmpty());
    // Agreed to: the caller passes the user's Yes on.
    EXPECT_TRUE(rewriteGpxFile(file("Harbour.gpx"), {pt(50.8f, -1.2f, "New")}, &error, true)) << error.toStdString();
    // A count of one shows that the list passed in replaced the file's waypoint and was not added
    // to it.
    EXPECT_EQ(readGpxFile(file("Harbour.gpx"), waypointWindowReadOptions()).points.size(), 1u);
}

TEST_F(ServiceFixture, AppendWritesFirstAndKeepsTheListWhenTheWriteFails)
{
    service.CurrentWaypoints.clear();
    // There is no file yet, so the first append also has to create it.
    ASSERT_TRUE(service.AppendWaypoint(pt(50, -1, "A")));
    EXPECT_EQ(namedPoints(service.CurrentWaypoints).size(), 1u);
    EXPECT_EQ(readGpxFile(file("Harbour.gpx"), waypointWindowReadOptions()).points.size(), 1u);

    // This folder is never created, so the write fails. The point must then stay out of the list,
    // or a second attempt would hold it twice.
    config.WaypointFolder = folders.documents() + QStringLiteral("/missing/");
    QString error;
    EXPECT_FALSE(service.AppendWaypoint(pt(51, -1, "B"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(namedPoints(service.CurrentWaypoints).size(), 1u); // no duplicate on a second Save
}

TEST_F(ServiceFixture, MoveChecksTheIndex)
{
    service.CurrentWaypoints = {pt(50, -1, "A")};
    EXPECT_TRUE(service.MoveWaypoint(0, 51, -2));
    EXPECT_FLOAT_EQ(service.CurrentWaypoints[0].Lat, 51);
    // Index 1 equals the size of the list and is the first one past its end; -1 is the usual "not
    // found" value.
    for (int bad : {-1, 1, 1000})
        EXPECT_FALSE(service.MoveWaypoint(bad, 0, 0)) << bad;
}

TEST_F(ServiceFixture, SampleFileIsWrittenAndAFailureReported)
{
    ASSERT_TRUE(WaypointService::CreateSampleWaypointFile(folders.documents()));
    const QString sample = sampleWaypointFilePath(folders.documents());
    EXPECT_EQ(test::readFile(sample), sampleWaypointText());
    // The program reads its own sample whole, as the start-up's current file.
    const GpxReadResult r = readGpxFile(sample, currentWaypointReadOptions());
    EXPECT_TRUE(r.complete()) << r.detail.toStdString();
    ASSERT_EQ(r.points.size(), 47u);
    for (const GpxPoint& p : r.points)
        EXPECT_TRUE(p.Lat > 47 && p.Lat < 52 && p.Lon > -6 && p.Lon < 3) << p.Name.toStdString();  // the Channel

    Messages m;
    // An ordinary file stands where the documents folder should be, so no folder can be made below
    // it and the write has to fail.
    test::writeFile(folders.root() + QStringLiteral("/plainfile"), "x");
    EXPECT_FALSE(WaypointService::CreateSampleWaypointFile(folders.root() + QStringLiteral("/plainfile")));
    EXPECT_EQ(m.shown, QStringList{QStringLiteral("Unable to create a Sample Waypoint File.")});
}

// Every command that rewrites the current file keeps the points it did not change as the file
// held them: texts longer than their fields whole, and what the program does not read
// (elevation, time, comments, links, extensions of another namespace, an XML comment). A point
// moved keeps all of that too, with its new position.
TEST_F(ServiceFixture, RewritesKeepTheOtherPointsAsRead)
{
    const QByteArray rich =
        "<?xml version=\"1.0\"?>\n"
        "<gpx version=\"1.0\" xmlns=\"http://www.topografix.com/GPX/1/0\" xmlns:x=\"http://example.org/ext\">\n"
        "<wpt lat=\"50.7305\" lon=\"-1.2580\"><ele>12.5</ele><time>2024-06-01T10:00:00Z</time>"
        "<name>Gurnard Ledge East Cardinal</name><cmt>Keep well off</cmt>"
        "<desc>Gray square tower, green lantern &amp; bell</desc><url>https://example.org/g</url><sym>BYB</sym>"
        "<!-- checked 2024 --><extensions><x:depth unit=\"m\">4.2</x:depth></extensions></wpt>\n"
        "<wpt lat=\"50.0\" lon=\"0.0\"><name>Far</name></wpt>\n"
        "</gpx>\n";
    // Looks for the parts one by one, so their order and spacing are free. The depth element is
    // matched from its attribute on, which leaves the namespace prefix open as long as the
    // namespace address is still in the file.
    const auto kept = [](const QByteArray& bytes, bool moved) {
        const std::string t = bytes.toStdString();
        for (const char* part : {"<name>Gurnard Ledge East Cardinal</name>",
                                 "<desc>Gray square tower, green lantern &amp; bell</desc>", "<ele>12.5</ele>",
                                 "<time>2024-06-01T10:00:00Z</time>", "<cmt>Keep well off</cmt>",
                                 "<url>https://example.org/g</url>", "<sym>BYB</sym>", "<!-- checked 2024 -->",
                                 "http://example.org/ext", "unit=\"m\">4.2</"})
            EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
        // For a point not moved, the original latitude text must also be the first lat in the
        // file, so the point has kept both its spelling and its place. For a moved point find()
        // must return npos, meaning the old text is gone.
        EXPECT_EQ(t.find("lat=\"50.7305\""), moved ? std::string::npos : t.find("lat=\""))
            << t; // the position as written, unless moved
    };
    const QString path = file("Harbour.gpx");
    enum class Command { Append, DeleteNearest, MoveThenAppend, SaveAs };
    for (Command c : {Command::Append, Command::DeleteNearest, Command::MoveThenAppend, Command::SaveAs}) {
        SCOPED_TRACE(int(c));
        // Each pass starts from the same bytes, and the load below replaces what the previous
        // command left in the service's list.
        ASSERT_TRUE(test::writeFile(path, rich));
        Messages m;
        ASSERT_TRUE(service.LoadCurrentWaypoints()) << m.shown.join('|').toStdString();
        // Makes sure the case tests what it should: the list holds a shortened description, so a
        // file written from the list's fields alone would lose the end of the text.
        ASSERT_EQ(service.CurrentWaypoints[0].Desc.size(), GpxTextWidth); // the window's field is cut
        switch (c) {
        case Command::Append: ASSERT_TRUE(service.AppendWaypoint(pt(51, 1, "New"))); break;
        // The target is exactly the position of "Far", so the detailed point is the one that must
        // survive.
        case Command::DeleteNearest: ASSERT_TRUE(service.DeleteNearestWaypoint(50.0f, 0.0f)); break;
        case Command::MoveThenAppend:
            // The append after the move has to write the new position of point 0 along with the
            // added point.
            ASSERT_TRUE(service.MoveWaypoint(0, 50.75f, -1.25f));
            ASSERT_TRUE(service.AppendWaypoint(pt(51, 1, "New")));
            break;
        case Command::SaveAs: ASSERT_TRUE(service.WriteGPXWaypoints(file("Copy.gpx"))); break;
        }
        const QString written = c == Command::SaveAs ? file("Copy.gpx") : path;
        const QByteArray after = test::readFile(written);
        kept(after, c == Command::MoveThenAppend);
        const GpxReadResult r = readGpxFile(written, waypointWindowReadOptions());
        EXPECT_TRUE(r.complete()) << r.detail.toStdString();
        ASSERT_FALSE(r.points.empty());
        EXPECT_FLOAT_EQ(r.points[0].Lat, c == Command::MoveThenAppend ? 50.75f : 50.7305f);
        EXPECT_FLOAT_EQ(r.points[0].Ele, 12.5f);
        EXPECT_EQ(r.points[0].Time, QStringLiteral("2024-06-01T10:00:00Z"));
        // The file starts with two points: a delete leaves one, a copy keeps two, and either
        // append makes three.
        EXPECT_EQ(r.points.size(), c == Command::DeleteNearest ? 1u : c == Command::SaveAs ? 2u : 3u);
        // Written again unchanged, the file is the same: nothing grows or moves each time.
        service.LoadCurrentWaypoints();
        ASSERT_TRUE(service.WriteGPXWaypoints(file("Again.gpx")));
        // The list is taken from the first copy, so the second write starts from text the program
        // wrote itself. Equal bytes then show that a further save adds no spaces, lines or
        // repeated elements.
        service.CurrentWaypoints = readGpxFile(file("Again.gpx"), waypointWindowReadOptions()).points;
        ASSERT_TRUE(service.WriteGPXWaypoints(file("Again2.gpx")));
        EXPECT_EQ(test::readFile(file("Again2.gpx")), test::readFile(file("Again.gpx")));
    }
}
