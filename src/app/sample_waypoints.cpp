/*
 * Creates a starter GPX waypoint file under the documents folder and reads waypoints back out of
 * GPX files. Creation builds the path, leaves a file already there alone, and otherwise makes the
 * folder and writes the generated text. Reading is all or nothing: the caller gets the file's
 * waypoints, or false with an empty list and, if it passed somewhere to put it, a reason.
 */
#include "app/sample_waypoints.h"

#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace corvane {

QString SampleWaypointFilePath(const QString& documentsFolder)
{
    return documentsFolder + QStringLiteral("/CorvaneVexa/Waypoints/Sample.gpx");
}

QByteArray SampleWaypointFileText()
{
    // Marks in the Dover Strait, inside the sample chart. Positions from the chart, not for navigation.
    struct Mark {
        // Kept as text so the positions appear in the file digit for digit. The fields go into the
        // XML unescaped, so a new mark must not contain an ampersand, a less-than sign or a double
        // quote.
        const char* lat;
        const char* lon;
        const char* name;
        const char* desc;
    };
    static const Mark marks[] = {
        {"51.114000", "1.326000", "Dover East Ent", "Eastern entrance, Dover harbour"},
        {"51.097000", "1.288000", "Dover West Ent", "Western entrance, Dover harbour"},
        {"51.072000", "1.183000", "Folkestone", "Folkestone harbour approach"},
        {"50.968000", "1.845000", "Calais Appr", "Calais harbour approach"},
        {"51.040000", "1.570000", "Mid Channel", "Mid-channel turning mark"},
    };
    QByteArray text;
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    text += "<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n";
    for (const Mark& m : marks) {
        text += QByteArray("  <wpt lat=\"") + m.lat + "\" lon=\"" + m.lon + "\">\r\n";
        text += QByteArray("    <name>") + m.name + "</name>\r\n";
        text += QByteArray("    <desc>") + m.desc + "</desc>\r\n";
        text += "    <sym>Waypoint</sym>\r\n";
        text += "  </wpt>\r\n";
    }
    text += "</gpx>\r\n";
    return text;
}

bool CreateSampleWaypointFileIfMissing(const QString& documentsFolder)
{
    const QString path = SampleWaypointFilePath(documentsFolder);
    if (QFileInfo::exists(path))
        return true;
    // Makes the missing parent folders too; a folder that already exists is no error.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomic(path, SampleWaypointFileText());
}

bool ReadGpxWaypoints(const QString& path, std::vector<GpxWaypointLite>& out, QString* error)
{
    out.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QXmlStreamReader xml(&f);
    GpxWaypointLite current;
    bool inWpt = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("wpt")) {
                bool okLat = false, okLon = false;
                // Starts each waypoint empty, so one without a name does not inherit the name of
                // the one before.
                current = {};
                // QString number parsing uses the C locale here, so the decimal point is read the
                // same under a comma locale. A missing attribute gives empty text, which fails the
                // conversion.
                current.lat = xml.attributes().value(QLatin1String("lat")).toFloat(&okLat);
                current.lon = xml.attributes().value(QLatin1String("lon")).toFloat(&okLon);
                if (!okLat || !okLon) {
                    if (error)
                        *error = QStringLiteral("Waypoint without a valid position at line %1").arg(xml.lineNumber());
                    out.clear();
                    return false;
                }
                // Lets the name branch ignore name elements met before any waypoint or between
                // two, such as those of metadata or a route.
                inWpt = true;
            } else if (inWpt && xml.name() == QLatin1String("name")) {
                // Reads through to the closing name tag; a child element inside the name is an
                // error, which ends the loop.
                current.name = xml.readElementText().trimmed();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("wpt")) {
            // Stored at the end tag, once its name has been read. A self-closing element is
            // reported with an end as well, so it is stored too.
            out.push_back(current);
            inWpt = false;
        }
    }
    // The loop also ends on malformed or cut-off XML, so this check tells that from a complete
    // document. Waypoints collected before the error are dropped.
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        out.clear();
        return false;
    }
    return true;
}

} // namespace corvane
