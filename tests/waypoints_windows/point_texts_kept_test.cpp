// What the user did not change stays as the file held it: a point changed in the Waypoint
// Manager keeps its position texts, its extensions' prefixes and their declarations; a copy of
// a waypoint file written by Save Waypoints As (or the manager's Save as) stands in the GPX
// version its points came from, every element in the namespace that version defines.

#include "waypoint_windows_fixture.h"
#include "support/gpx_checks.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "waypoints/windows/frm_waypoint_files.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

#include <cstdio>
#include <functional>
#include <optional>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kGpx10 = QStringLiteral("http://www.topografix.com/GPX/1/0");
const QString kGpx11 = QStringLiteral("http://www.topografix.com/GPX/1/1");
const QString kDepth = QStringLiteral("http://example.com/depth");

// A GPX file as this program lays one out (CR LF, three blanks a level), so a point written
// again from what it kept reads the same to the byte.
QByteArray gpxFile(const QString& gpxStartTag, const QStringList& waypoints)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + gpxStartTag + QLatin1Char('\n');
    for (const QString& w : waypoints)
        text += w;
    text += QStringLiteral("</gpx>\n");
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toUtf8() + "\r\n";
}

QString gpx11Tag(const QString& more = QString())
{
    return QStringLiteral("<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"%1\"%2>").arg(kGpx11, more);
}

// The second point of every file, never touched.
const QString kUntouched = QStringLiteral("   <wpt lat=\"50.7\" lon=\"-1.1\">\n"
                                          "      <name>Keep</name>\n"
                                          "   </wpt>\n");

// Every element of a text with its namespace ("{uri}name"), in document order, one a line; an
// error when the text is not well-formed XML with namespaces.
std::string elementsOf(const QByteArray& text)
{
    QStringList out;
    QXmlStreamReader xml(text);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            out << QLatin1Char('{') + xml.namespaceUri().toString() + QLatin1Char('}') + xml.name().toString();
    return (xml.hasError() ? QStringLiteral("error: ") + xml.errorString() : out.join(QLatin1Char('\n'))).toStdString();
}

// xmllint's verdict on a file (its namespace checks included); nullopt when xmllint is not on
// this machine.
std::optional<QString> xmllintFaults(const QString& path)
{
    const QString lint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (lint.isEmpty()) {
        static const bool said = [] {
            std::fprintf(stderr, "xmllint is not on this machine: the files are checked by Qt's reader alone\n");
            return true;
        }();
        (void)said;
        return std::nullopt;
    }
    QProcess p;
    p.start(lint, {QStringLiteral("--noout"), path});
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    const QString said = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0 && said.isEmpty() ? QString() : said + QStringLiteral(" exit %1").arg(p.exitCode());
}

struct PointTextsKept : WaypointWindowsFixture {};

} // namespace

// Change on a point's name writes only the name anew: the file on disk is the file as it was
// with that one text changed, byte for byte.
TEST_F(PointTextsKept, ChangeOnANameKeepsEveryOtherTextOfThePoint)
{
    const QString ext = QStringLiteral(" xmlns:x=\"%1\"").arg(kDepth);
    struct Row {
        const char* kept;
        QString gpxTag;
        QString point; // the element of "Old", renamed "New"
    } rows[] = {
        {"lat and lon as written", gpx11Tag(),
         QStringLiteral("   <wpt lat=\"50.600000\" lon=\"-1.25\">\n"
                        "      <name>Old</name>\n"
                        "   </wpt>\n")},
        // Each text on its own: one in the writer's own form beside one that is not.
        {"lat in the writer's form, lon as written", gpx11Tag(),
         QStringLiteral("   <wpt lat=\"50.599998474\" lon=\"-1.25\">\n"
                        "      <name>Old</name>\n"
                        "   </wpt>\n")},
        {"lat as written, lon in the writer's form", gpx11Tag(),
         QStringLiteral("   <wpt lat=\"50.6\" lon=\"-1.250000000\">\n"
                        "      <name>Old</name>\n"
                        "   </wpt>\n")},
        {"lat and lon with an element not read", gpx11Tag(),
         QStringLiteral("   <wpt lat=\"+50.6\" lon=\"-001.2500\">\n"
                        "      <ele>3.0</ele>\n"
                        "      <name>Old</name>\n"
                        "   </wpt>\n")},
        {"prefix declared on the gpx element", gpx11Tag(ext),
         QStringLiteral("   <wpt lat=\"50.6\" lon=\"-1.25\">\n"
                        "      <name>Old</name>\n"
                        "      <extensions>\n"
                        "         <x:depth x:unit=\"m\">12</x:depth>\n"
                        "      </extensions>\n"
                        "   </wpt>\n")},
        {"prefix declared on the extension", gpx11Tag(),
         QStringLiteral("   <wpt lat=\"50.6\" lon=\"-1.25\">\n"
                        "      <name>Old</name>\n"
                        "      <extensions>\n"
                        "         <x:depth xmlns:x=\"%1\" x:unit=\"m\">12</x:depth>\n"
                        "      </extensions>\n"
                        "   </wpt>\n").arg(kDepth)},
        {"prefix declared on extensions", gpx11Tag(),
         QStringLiteral("   <wpt lat=\"50.6\" lon=\"-1.25\">\n"
                        "      <name>Old</name>\n"
                        "      <extensions xmlns:x=\"%1\">\n"
                        "         <x:depth>12</x:depth>\n"
                        "      </extensions>\n"
                        "   </wpt>\n").arg(kDepth)},
        {"prefix declared on the point", gpx11Tag(),
         QStringLiteral("   <wpt lat=\"50.6\" lon=\"-1.25\" xmlns:x=\"%1\">\n"
                        "      <name>Old</name>\n"
                        "      <extensions>\n"
                        "         <x:depth>12</x:depth>\n"
                        "      </extensions>\n"
                        "   </wpt>\n").arg(kDepth)},
        {"default namespace of the extension", gpx11Tag(),
         QStringLiteral("   <wpt lat=\"50.6\" lon=\"-1.25\">\n"
                        "      <name>Old</name>\n"
                        "      <extensions>\n"
                        "         <depth xmlns=\"%1\">\n"
                        "            <metres>12</metres>\n"
                        "         </depth>\n"
                        "      </extensions>\n"
                        "   </wpt>\n").arg(kDepth)},
        {"GPX elements by a prefix", QStringLiteral("<g:gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns:g=\"%1\">").arg(kGpx11),
         QStringLiteral("   <g:wpt lat=\"50.6\" lon=\"-1.25\">\n"
                        "      <g:name>Old</g:name>\n"
                        "      <g:cmt>Lit</g:cmt>\n"
                        "   </g:wpt>\n")},
        {"GPX 1.0 url and urlname", QStringLiteral("<gpx version=\"1.0\" creator=\"Corvane Vexa\" xmlns=\"%1\">").arg(kGpx10),
         QStringLiteral("   <wpt lat=\"50.600\" lon=\"-1.250\">\n"
                        "      <name>Old</name>\n"
                        "      <url>https://example.com/old</url>\n"
                        "      <urlname>Chart note</urlname>\n"
                        "   </wpt>\n")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kept);
        shown.clear();
        QString gpxTag = row.gpxTag;
        QString untouched = kUntouched;
        QString closing;
        if (gpxTag.startsWith(QStringLiteral("<g:"))) {
            untouched.replace(QStringLiteral("<"), QStringLiteral("<g:")).replace(QStringLiteral("<g:/"), QStringLiteral("</g:"));
            closing = QStringLiteral("g:");
        }
        QByteArray before = gpxFile(gpxTag, {row.point, untouched});
        QByteArray expected = gpxFile(gpxTag, {QString(row.point).replace(QStringLiteral(">Old<"), QStringLiteral(">New<")), untouched});
        if (!closing.isEmpty()) {
            before.replace("</gpx>", "</g:gpx>");
            expected.replace("</gpx>", "</g:gpx>");
        }
        ASSERT_TRUE(writeGpxFile(file("Harbour.gpx"), before));
        FrmWayEdit w(service);
        ASSERT_EQ(w.List1->count(), 2) << before.toStdString();
        w.List1->setCurrentRow(0);
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == QStringLiteral("Edit Selected"))
                a->trigger();
        ASSERT_EQ(w.txtWayName->text(), QStringLiteral("Old"));
        w.txtWayName->selectAll();
        QTest::keyClick(w.txtWayName, Qt::Key_Delete);
        QTest::keyClicks(w.txtWayName, QStringLiteral("New"));
        QTest::mouseClick(w.cmdChangeSelected, Qt::LeftButton);
        EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        const QByteArray after = readFile(file("Harbour.gpx"));
        EXPECT_EQ(after.toStdString(), expected.toStdString());
        if (const auto faults = xmllintFaults(file("Harbour.gpx"))) {
            EXPECT_EQ(faults->toStdString(), "");
        }
        EXPECT_EQ(elementsOf(after), elementsOf(before));
    }
}

// A copy of a waypoint file, from Save Waypoints As or the Waypoint Manager's Save as: a GPX 1.0
// file's copy is GPX 1.0 (its <url> and <urlname> stay in the namespace that defines them),
// each point as its file held it; an extension keeps its prefix, now declared on its point.
TEST_F(PointTextsKept, CopyOfAFileStandsInItsVersionWithEveryTextAsRead)
{
    const QString gpx10Point = QStringLiteral("   <wpt lat=\"50.600000\" lon=\"-1.25\">\n"
                                              "      <name>Old</name>\n"
                                              "      <url>https://example.com/old</url>\n"
                                              "      <urlname>Chart note</urlname>\n"
                                              "      <x:depth xmlns:x=\"%1\" x:unit=\"m\">12</x:depth>\n"
                                              "   </wpt>\n").arg(kDepth);
    const QString gpx11Point = QStringLiteral("   <wpt lat=\"50.600000\" lon=\"-1.25\"%2>\n"
                                              "      <name>Old</name>\n"
                                              "      <link href=\"https://example.com/old\">\n"
                                              "         <text>Chart note</text>\n"
                                              "      </link>\n"
                                              "      <extensions>\n"
                                              "         <x:depth x:unit=\"m\">12</x:depth>\n"
                                              "      </extensions>\n"
                                              "   </wpt>\n");
    const QString declared = QStringLiteral(" xmlns:x=\"%1\"").arg(kDepth);
    // An attribute whose prefix is declared on the gpx element and used by nothing else.
    const QString unitPoint = QStringLiteral("   <wpt lat=\"50.600000\" lon=\"-1.25\"%2>\n"
                                             "      <name>Old</name>\n"
                                             "      <extensions>\n"
                                             "         <x:depth xmlns:x=\"%1\" u:unit=\"m\">12</x:depth>\n"
                                             "      </extensions>\n"
                                             "   </wpt>\n").arg(kDepth);
    const QString units = QStringLiteral(" xmlns:u=\"http://example.com/units\"");
    struct File {
        const char* name;
        QByteArray text, copy;
    } files[] = {
        {"GPX 1.0", gpxFile(QStringLiteral("<gpx version=\"1.0\" creator=\"Corvane Vexa\" xmlns=\"%1\">").arg(kGpx10), {gpx10Point, kUntouched}),
         gpxFile(QStringLiteral("<gpx version=\"1.0\" creator=\"Corvane Vexa\" xmlns=\"%1\">").arg(kGpx10), {gpx10Point, kUntouched})},
        {"GPX 1.1, the prefix declared on gpx", gpxFile(gpx11Tag(declared), {gpx11Point.arg(QString()), kUntouched}),
         gpxFile(gpx11Tag(), {gpx11Point.arg(declared), kUntouched})},
        {"GPX 1.1, an attribute's prefix declared on gpx alone", gpxFile(gpx11Tag(units), {unitPoint.arg(QString()), kUntouched}),
         gpxFile(gpx11Tag(), {unitPoint.arg(units), kUntouched})},
    };
    struct Window {
        const char* name;
        std::function<void(PointTextsKept&, const QString& copyName)> saveAs;
    } windows[] = {
        {"Save Waypoints As",
         [](PointTextsKept& t, const QString& copyName) {
             t.service.LoadCurrentWaypoints();
             FrmWaySave w(t.service);
             QTest::keyClicks(w.txtNewRouteName, copyName);
             QTest::mouseClick(w.cmdOk, Qt::LeftButton);
         }},
        {"Waypoint Manager, Save as",
         [](PointTextsKept& t, const QString& copyName) {
             FrmWayEdit w(t.service);
             t.nextFile = t.file(copyName + QStringLiteral(".gpx"));
             bool found = false;
             for (QAction* a : w.findChildren<QAction*>())
                 if (a->text() == QStringLiteral("Save as ")) {
                     found = true;
                     a->trigger();
                 }
             EXPECT_TRUE(found);
         }},
    };
    int n = 0;
    for (const File& f : files) {
        for (const Window& window : windows) {
            SCOPED_TRACE(std::string(f.name) + ", " + window.name);
            shown.clear();
            ASSERT_TRUE(writeGpxFile(file("Harbour.gpx"), f.text));
            const QString copyName = QStringLiteral("Copy%1").arg(++n);
            const QString copyPath = file(copyName + QStringLiteral(".gpx"));
            window.saveAs(*this, copyName);
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
            const QByteArray copy = readFile(copyPath);
            EXPECT_EQ(copy.toStdString(), f.copy.toStdString());
            EXPECT_EQ(readFile(file("Harbour.gpx")), f.text);
            // Every element in the namespace its file gave it: the one its GPX version defines.
            EXPECT_EQ(elementsOf(copy), elementsOf(f.text));
            if (const auto faults = xmllintFaults(copyPath)) {
                EXPECT_EQ(faults->toStdString(), "");
            }
            // Read back by our reader: the same points, each with its texts as the file held them.
            const PointList was = pointsIn(QStringLiteral("Harbour.gpx"));
            const PointList now = pointsIn(copyName + QStringLiteral(".gpx"));
            ASSERT_EQ(now.size(), was.size());
            for (size_t i = 0; i < now.size(); ++i) {
                EXPECT_EQ(now[i], was[i]) << i;
                ASSERT_EQ(bool(now[i].Source), bool(was[i].Source)) << i;
                EXPECT_EQ(now[i].PositionText.lat(), was[i].PositionText.lat()) << i;
                EXPECT_EQ(now[i].PositionText.lon(), was[i].PositionText.lon()) << i;
            }
        }
    }
}

// A copy of points from a GPX 1.0 file and a GPX 1.1 file together, in either order, made in the
// copy window: a GPX 1.1 file, whole by that version's rules (the 1.0 point's url and urlname
// its link, its element of another namespace inside extensions), every point reading back as
// it was read, its position's texts as its file held them.
TEST_F(PointTextsKept, ACopyOfBothVersionsIsAFileOfTheVersionItDeclares)
{
    const QByteArray v10 = gpxFile(QStringLiteral("<gpx version=\"1.0\" creator=\"x\" xmlns=\"%1\">").arg(kGpx10),
                                   {QStringLiteral("   <wpt lat=\"50.600000\" lon=\"-1.25\">\n"
                                                   "      <name>Old</name>\n"
                                                   "      <url>https://example.com/old</url>\n"
                                                   "      <urlname>Chart note</urlname>\n"
                                                   "      <sym>Buoy</sym>\n"
                                                   "      <x:depth xmlns:x=\"%1\">12</x:depth>\n"
                                                   "   </wpt>\n").arg(kDepth)});
    const QByteArray v11 = gpxFile(gpx11Tag(),
                                   {QStringLiteral("   <wpt lat=\"50.7\" lon=\"-1.1\">\n"
                                                   "      <name>New</name>\n"
                                                   "      <link href=\"https://example.com/new\">\n"
                                                   "         <text>Tide note</text>\n"
                                                   "      </link>\n"
                                                   "      <extensions>\n"
                                                   "         <x:depth xmlns:x=\"%1\">3</x:depth>\n"
                                                   "      </extensions>\n"
                                                   "   </wpt>\n").arg(kDepth)});
    struct Row {
        const char* order;
        QByteArray destination, source; // the file opened as the copy's start, the current file added after it
    } rows[] = {{"1.0 points, then 1.1 points", v10, v11}, {"1.1 points, then 1.0 points", v11, v10}};
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.order);
        shown.clear();
        ASSERT_TRUE(writeGpxFile(file("Harbour.gpx"), row.source));
        ASSERT_TRUE(writeGpxFile(file("Start.gpx"), row.destination));
        const QString copyName = QStringLiteral("Mixed%1").arg(++n);
        {
            FrmWayPointCopy w(service);
            nextFile = file("Start.gpx");
            QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
            QTest::mouseClick(w.cmdAddAll, Qt::LeftButton);
            ASSERT_EQ(w.DestPoints.size(), 2u);
            nextFile = file(copyName);
            EXPECT_TRUE(w.save());
        }
        EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        const QString copyPath = file(copyName + QStringLiteral(".gpx"));
        const QByteArray copy = readFile(copyPath);
        EXPECT_TRUE(copy.contains(QStringLiteral("<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"%1\">").arg(kGpx11).toUtf8()))
            << copy.toStdString();
        EXPECT_EQ(gpxVersionFaults(copy).join('\n').toStdString(), "") << copy.toStdString();
        EXPECT_TRUE(copy.contains("<link href=\"https://example.com/old\">\r\n         <text>Chart note</text>\r\n      </link>"))
            << copy.toStdString();
        if (const auto faults = xmllintFaults(copyPath)) {
            EXPECT_EQ(faults->toStdString(), "");
        }
        const PointList now = pointsIn(copyName + QStringLiteral(".gpx"));
        PointList was = pointsIn(QStringLiteral("Start.gpx"));
        const PointList added = pointsIn(QStringLiteral("Harbour.gpx"));
        was.insert(was.end(), added.begin(), added.end());
        ASSERT_EQ(now.size(), was.size());
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i], was[i]) << i;
            EXPECT_EQ(now[i].PositionText.lat(), was[i].PositionText.lat()) << i;
            EXPECT_EQ(now[i].PositionText.lon(), was[i].PositionText.lon()) << i;
        }
    }
}
