// The quick GPX reader against Qt's: every file it reads, it reads as Qt's reader does, down to
// what the points keep of their elements and the files written from them; every file it is
// unsure of goes to Qt's reader whole.

#include "support/gpx_read_difference.h"
#include "support/test_support.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/gpx_writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Both readers on one text, under every list's options: the same result and the same files
// written from it. `quick` says whether the quick reader is to read it at all.
void expectReadAlike(const QByteArray& text, bool quick, const std::string& label)
{
    // The three option sets are run one after another on the same bytes, and quick is a single
    // flag for them all, so a row states that whether the quick reader takes a file does not
    // depend on which list asks. A row that is taken under one set and left under another fails
    // here.
    for (const GpxReadOptions& options : {allPointsReadOptions(), currentWaypointReadOptions(), waypointWindowReadOptions()}) {
        // Qt's reader sets the standard the other two results are measured against. The same path
        // goes to all three calls because a read's message can carry the path, and a different one
        // would show up as a difference.
        const GpxReadResult thorough = readGpxBytesThoroughly(text, options, QStringLiteral("/sea/t.gpx"));
        const std::optional<GpxReadResult> fast = readGpxBytesQuickly(text, options, QStringLiteral("/sea/t.gpx"));
        // This checks both directions: a plain file the quick reader declines fails, and so does a
        // doubtful file it answers for. An EXPECT lets the run go on, so the next line still has
        // to ask whether there is a result before it is dereferenced.
        EXPECT_EQ(fast.has_value(), quick) << label;
        if (fast) {
            EXPECT_EQ(test::gpxReadDifference(*fast, thorough), "") << label;
            // The texts built from the points are compared as well as the points, through both the
            // waypoint writer and the route writer, so a difference in what a point keeps that
            // reaches a written file is caught here too.
            EXPECT_EQ(buildGpxText(fast->points), buildGpxText(thorough.points)) << label;
            EXPECT_EQ(buildRouteGpxText(fast->points), buildRouteGpxText(thorough.points))
                << label;
        }
        // This stands outside the condition on purpose. For a file the quick reader leaves, fast
        // is empty and this is the one comparison of contents made: readGpxBytes must then give
        // just what Qt's reader gives, with no trace of a quick read that was given up.
        EXPECT_EQ(test::gpxReadDifference(readGpxBytes(text, options, QStringLiteral("/sea/t.gpx")), thorough), "") << label;
    }
}

} // namespace

// Plain files as programs write them, with everything the quick reader takes on: what each row
// holds is in its name.
TEST(QuickGpxReader, ReadsEveryPlainFileAsQtsReaderDoes)
{
    const struct {
        const char* label;
        const char* text;
    } rows[] = {
        {"declaration, byte-order mark, plain points",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone='yes'?>\n"
         "<gpx version=\"1.1\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
         "  <wpt lat=\"50.5\" lon=\"-1.25\"><name>Nab</name></wpt>\n"
         "  <wpt lon='-1.5' lat='50.75'><name>Bramble</name><sym>Buoy</sym></wpt>\n</gpx>\n"},
        {"a plotter's rich points: ele, time, desc with a reference, sym, extensions by prefix",
         "<?xml version=\"1.0\"?>\n"
         "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:x=\"urn:plotter\" version=\"1.1\">\n"
         "<wpt lat=\"50.868103000\" lon=\"1.634792000\"><ele>12</ele><time>2026-05-01T08:00:00Z</time>"
         "<name>Mark 1</name><desc>generated &amp; checked</desc><sym>Buoy</sym><type>Lateral</type><cmt>c</cmt>"
         "<extensions><x:depth>7</x:depth><y:colour xmlns:y=\"urn:y\" y:shade=\"dark\">red</y:colour></extensions></wpt>\n"
         "</gpx>"},
        {"GPX 1.0 by default namespace, and no namespace",
         "<gpx version=\"1.0\" xmlns=\"http://www.topografix.com/GPX/1/0\"><wpt lat=\"1\" lon=\"2\"><name>A</name>"
         "<ele>3</ele></wpt></gpx>"},
        {"no namespace at all", "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name><ele>4</ele></wpt></gpx>"},
        {"the GPX elements by prefix",
         "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:wpt lat=\"1\" lon=\"2\"><g:name>A</g:name>"
         "<g:ele>3</g:ele><g:desc>d</g:desc></g:wpt></g:gpx>"},
        {"line ends of every kind, a refused point on line 5",
         "<gpx>\r\n<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt>\r<wpt lat=\"1\"\r\n lon=\"2\"><name>B</name><cmt>x\r\ny\rz</cmt></wpt>\n"
         "<wpt lat=\"NaN\" lon=\"2\"><name>Bad</name></wpt></gpx>"},
        {"eleven refused points and one kept",
         "<gpx><wpt lat=\"91\" lon=\"0\"><name>R1</name></wpt><wpt lat=\"91\" lon=\"0\"><name>R2</name></wpt>"
         "<wpt lat=\"91\" lon=\"0\"><name>R3</name></wpt><wpt lat=\"91\" lon=\"0\"><name>R4</name></wpt>"
         "<wpt lat=\"91\" lon=\"0\"><name>R5</name></wpt><wpt lat=\"91\" lon=\"0\"><name>R6</name></wpt>"
         "<wpt lat=\"91\" lon=\"0\"><name>R7</name></wpt><wpt lat=\"91\" lon=\"0\"><name>R8</name></wpt>"
         "<wpt lat=\"91\" lon=\"0\"><name>R9</name></wpt><wpt lat=\"91\" lon=\"0\"><name>R10</name></wpt>"
         "<wpt lon=\"0\"><name>R11</name></wpt><wpt lat=\"1\" lon=\"1\"><name>Kept</name></wpt></gpx>"},
        {"texts: longer than their fields, references, CDATA, an element inside, a second name",
         "<gpx><wpt lat=\"1\" lon=\"2\"><name>A very long name of a mark &#x41;&#233;&#128674; here</name>"
         "<desc><![CDATA[<b>bold</b> & more]]> after</desc><sym>Dan<i>ger</i> Buoy</sym><name>Second</name></wpt></gpx>"},
        {"comments, text and blanks around and inside points",
         "<!-- made by hand -->\n<gpx><!-- first --><wpt lat=\"1\" lon=\"2\"> <!-- inside --> loose text "
         "<name>A</name>more<![CDATA[cd]]></wpt>\n  <wpt lat=\"3\" lon=\"4\">\n\t<name>B</name>\n</wpt></gpx><!-- after -->\n"},
        {"other attributes: a prefix, blanks and line ends in values, xml:lang",
         "<gpx xmlns:a=\"urn:a\"><wpt a:id=\"7\" lat=\" 1.5\" lon=\"2\" note=\"one\ttwo\r\nthree&#10;four\" xml:lang=\"en\">"
         "<name xml:lang=\"fr\">A</name></wpt></gpx>"},
        {"routes and tracks: unnamed route points numbered, each route from 1",
         "<gpx><rte><name>R</name><rtept lat=\"1\" lon=\"1\"/><rtept lat=\"2\" lon=\"2\"><name>Two</name></rtept>"
         "<rtept lat=\"3\" lon=\"3\"></rtept></rte><rte><rtept lat=\"4\" lon=\"4\"/></rte>"
         "<trk><trkseg><trkpt lat=\"5\" lon=\"5\"><name>T</name><time>2026-01-01T00:00:00Z</time></trkpt>"
         "<trkpt lat=\"6\" lon=\"6\"/></trkseg></trk><wpt lat=\"7\" lon=\"7\"><name>W</name></wpt></gpx>"},
        {"namespaces declared further in, a prefix declared again, the default one undone",
         "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:p=\"urn:one\"><rte xmlns:q=\"urn:q\">"
         "<rtept lat=\"1\" lon=\"1\"><name>A</name><extensions><q:a/><p:b/></extensions></rtept></rte>"
         "<metadata xmlns:p=\"urn:two\"><extensions><wpt lat=\"2\" lon=\"2\"><name>In</name><p:c>x</p:c></wpt></extensions></metadata>"
         "<wpt lat=\"3\" lon=\"3\"><name>B</name><extensions><e xmlns=\"\"><f>g</f></e><p:d/></extensions></wpt></gpx>"},
        {"an empty point element with another attribute",
         "<gpx><wpt lat=\"1\" lon=\"2\" magvar=\"3\"/><wpt lat=\"1\" lon=\"2\" id=\"9\"><name>N</name></wpt></gpx>"},
        {"a name given in a foreign namespace is no name",
         "<gpx xmlns:o=\"urn:o\"><wpt lat=\"1\" lon=\"2\"><o:name>Other</o:name><name>Real</name></wpt></gpx>"},
        {"an empty gpx", "<gpx/>"},
    };
    // The text becomes a QByteArray up to its first NUL, so a row in this form cannot hold a NUL
    // byte. The label goes along to tell which row failed.
    for (const auto& row : rows)
        expectReadAlike(QByteArray(row.text), true, row.label);
}

// What the quick reader does not take on, or is not well formed: Qt's reader reads it (and
// words the fault), whatever the quick one had read before it stopped.
TEST(QuickGpxReader, LeavesToQtsReaderWhatItIsUnsureOf)
{
    // Being in this table does not mean a file is faulty: the document type, the instruction and
    // the Latin-1 declaration are sound XML. In the row with two prefixes, a and b both stand for
    // urn:s, so a:k and b:k are one attribute given twice. In the row that is no UTF-8, \xE9 would
    // open a three-byte sequence, but "<" follows it. A hex escape takes in each hex digit after
    // it, so keep a character such as "<" behind one.
    const struct {
        const char* label;
        const char* text;
    } rows[] = {
        {"a document type", "<!DOCTYPE gpx [<!ENTITY m \"Mark\">]><gpx><wpt lat=\"1\" lon=\"2\"><name>&m;</name></wpt></gpx>"},
        {"an instruction inside", "<gpx><wpt lat=\"1\" lon=\"2\"><?plotter colour?><name>A</name></wpt></gpx>"},
        {"an entity nobody declared", "<gpx><wpt lat=\"1\" lon=\"2\"><name>&nbsp;</name></wpt></gpx>"},
        {"a name beyond ASCII", "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name><été>1</été></wpt></gpx>"},
        {"an end tag not the element's", "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</nom></wpt></gpx>"},
        {"a file that stops part-way", "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt><wpt lat=\"3\" lon=\"4\"><name>B"},
        {"text after the document", "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt></gpx>trailing"},
        {"another element first", "<kml><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt></kml>"},
        {"no XML at all", "lat,lon,name\n1,2,A\n"},
        {"an empty file", ""},
        {"one attribute twice", "<gpx><wpt lat=\"1\" lat=\"1\" lon=\"2\"><name>A</name></wpt></gpx>"},
        {"one attribute twice by two prefixes",
         "<gpx xmlns:a=\"urn:s\" xmlns:b=\"urn:s\"><wpt lat=\"1\" lon=\"2\" a:k=\"1\" b:k=\"2\"><name>A</name></wpt></gpx>"},
        {"\"--\" inside a comment", "<gpx><!-- a -- b --><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt></gpx>"},
        {"a prefix nobody declared", "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name><x:y/></wpt></gpx>"},
        {"XML 1.1", "<?xml version=\"1.1\"?><gpx><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt></gpx>"},
        {"a control character", "<gpx><wpt lat=\"1\" lon=\"2\"><name>A\x01</name></wpt></gpx>"},
        {"\"]]>\" in text", "<gpx><wpt lat=\"1\" lon=\"2\"><name>A]]></name></wpt></gpx>"},
        {"\"<\" in a value", "<gpx><wpt lat=\"1\" lon=\"2\" note=\"a<b\"><name>A</name></wpt></gpx>"},
        {"attributes run together", "<gpx><wpt lat=\"1\"lon=\"2\"><name>A</name></wpt></gpx>"},
        {"an older file's unescaped name", "<gpx><wpt lat=\"1\" lon=\"2\"><name>Rocks <2m & more</name></wpt></gpx>"},
        {"an encoding declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx><wpt lat=\"1\" lon=\"2\"><name>Caf\xE9</name></wpt></gpx>"},
        {"single bytes that are no UTF-8", "<gpx><wpt lat=\"1\" lon=\"2\"><name>Caf\xE9</name></wpt></gpx>"},
        {"a character reference to no character", "<gpx><wpt lat=\"1\" lon=\"2\"><name>&#0;</name></wpt></gpx>"},
    };
    // With false, a result from the quick reader is itself a failure, even if it matches Qt's.
    for (const auto& row : rows)
        expectReadAlike(QByteArray(row.text), false, row.label);
}

// Every GPX file the tests, the fuzz seeds and the sample data hold, read both ways alike.
TEST(QuickGpxReader, ReadsEveryStoredFileAsQtsReaderDoes)
{
    // The macro has to expand to a string literal, since QStringLiteral builds its string at
    // compile time. The folders below start with "/" and are simply appended.
    const QString source = QStringLiteral(CORVANE_SOURCE_DIR);
    for (const QString& folder : {QStringLiteral("/tests/data"), QStringLiteral("/fuzz/corpus/gpx"), QStringLiteral("/data")}) {
        // Subfolders are searched too, and files are picked by suffix, so a new .gpx file is
        // covered once it is stored, with no list to extend.
        QDirIterator it(source + folder, {QStringLiteral("*.gpx")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            // Unlike the EXPECT checks below, this ends the whole test at the first file that
            // cannot be opened.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            // The file is opened without QIODevice::Text, so its line ends reach both readers as
            // stored.
            const QByteArray text = f.readAll();
            const GpxReadOptions options = allPointsReadOptions();
            const GpxReadResult thorough = readGpxBytesThoroughly(text, options);
            // Here an empty result is no failure: stored files may be of a sort the quick reader
            // leaves, and no expectation is kept of which. When it does answer, the points and the
            // waypoint text must match.
            if (const std::optional<GpxReadResult> fast = readGpxBytesQuickly(text, options)) {
                EXPECT_EQ(test::gpxReadDifference(*fast, thorough), "") << path.toStdString();
                EXPECT_EQ(buildGpxText(fast->points), buildGpxText(thorough.points)) << path.toStdString();
            }
        }
    }
}
