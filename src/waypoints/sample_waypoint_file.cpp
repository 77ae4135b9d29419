/*
 * Builds a GPX file of fixed sea marks and writes it below a documents folder given by the caller.
 * The marks live in one constant table; sampleWaypointText turns its rows into text points and has
 * the GPX writer make the file's bytes. writeSampleWaypointFile makes the folder, then writes
 * those bytes. The folder and the file path come from the same helper functions, so the folder
 * created is the one the file goes into.
 */
#include "waypoints/sample_waypoint_file.h"

#include "platform/folders.h"
#include "waypoints/gpx_writer.h"

#include <QDir>

namespace corvane {

namespace {
// One row of the table, in the order name, latitude, longitude, description, symbol. The fields
// are plain pointers to string literals, so nothing is allocated or freed for them.
struct SampleMark {
    const char* name;
    // Signed decimal degrees, south and west negative. No range check is made here, so a mistyped
    // number goes to the writer as it stands.
    const char* lat;
    // Many rows have a blank before the number, and it is handed on with the text, not trimmed
    // here.
    const char* lon;
    // Empty when the mark has none, as is `sym`; the conversion below keeps the row either way.
    const char* desc;
    const char* sym;
};
// The positions are kept as texts: the file shows them as they were surveyed, not as
// single-precision numbers.
const SampleMark kMarks[] = {
    {"Anvil Point", "50.58233", " -1.930833", "White Tower", "W"},
    {"Bassurelle Buoy", "50.54667", " 0.9633333", "", ""},
    {"Berry Head", "50.4", " -3.455", "White Tower", "W"},
    {"Bridge Buoy(Needles)", "50.66", " -1.613333", "West Cardinal Buoy", "YBY"},
    {"Brighton", "50.8", " -0.105", "", ""},
    {"Cap Frehel", "48.685", " -2.32", "Gray square tower, green lantern", "gray"},
    {"Ch 1 Buoy", "49.72167", " -1.701667", "Gray square tower, green lantern;", "RW"},
    {"Ch de Sein Buoy", "48.06333", " -5.128333", "", ""},
    {"Channel Met Stn", "49.90667", " -2.895", "Racon(O)", "R"},
    {"Dartmouth Approaches", "50.31667", " -3.533333", "", ""},
    {"Dieppe D1 Buoy", "49.95", " 1.025", "", ""},
    {"Dungeness", "50.9", " 0.9783334", "", ""},
    {"East Channel", "49.97833", " -2.481667", "Racon(T)", "Y"},
    {"Exmouth Appr", "50.615", " -3.376667", "", ""},
    {"Granvill Buoy", "48.81667", " -2.7", "", ""},
    {"Greenwich LV", "50.40833", " 0.00166", "", "R"},
    {"Ile de Batz", "48.78", " -4.026667", "", ""},
    {"L Aberwratch Buoy", "48.625", " -4.64", "", ""},
    {"Le Four", "48.525", " -4.833333", "", ""},
    {"Le Harve LV", "49.52833", " -0.17", "", "OWO"},
    {"Le Trieux", "48.93333", " -2.933333", "", ""},
    {"Les Vieux Moines", "48.31667", " -4.783333", "", ""},
    {"Lizard", "49.91667", " -5.2", "", ""},
    {"Manacles Buoy", "50.045", " -5.03", "", ""},
    {"N Alderney", "49.7475", " -2.171667", "", ""},
    {"NE Guernsey", "49.51667", " -2.466667", "", ""},
    {"Ouistreham Buoy", "49.33333", " -0.2416667", "", ""},
    {"Owers Lanby", "50.62167", " -0.7766666", "", ""},
    {"Perros Guirec (E)", "48.86167", " -3.35", "", ""},
    {"Plymouth Appr", "50.31667", " -4.183333", "", ""},
    {"Portland Bill", "50.48333", " -2.455", "", ""},
    {"Royal Sovereign", "50.725", " 0.435", "Wh tower, heli platform", "WRW"},
    {"Runnel Stone", "50.01416", " -5.666667", "South Cardinal Buoy", "YB"},
    {"Salcombe", "50.18333", " -3.776667", "", ""},
    {"SE Guernsey", "49.41667", " -2.508333", "", ""},
    {"Shoreham", "50.81667", " -0.245", "", ""},
    {"St Catherines", "50.55833", " -1.296667", "", ""},
    {"St Malo Freeway", "48.71667", " -2.15", "", ""},
    {"St Vaast Entrance", "49.58717", " -1.251667", "", ""},
    {"Start Point", "50.18833", " -3.641667", "", "WB"},
    {"SW Jersey", "49.16667", " -2.283333", "", ""},
    {"Treguier", "48.90833", " -3.2", "", ""},
    {"Ushant NE Buoy", "48.765", " -5.193333", "", ""},
    {"Bembridge Ledge Buoy", "50.685833333", "-1.046833333", "", "BYB"},
    {"East Bramble", "50.787166667", "-1.227333333", "", "BYB"},
    {"Hamble Point", "50.835833333", "-1.311", "", "YB"},
    {"Lepe Spit", "50.779666667", "-1.344", "", "YB"},
};
} // namespace

// Only puts the path together; the folder need not exist, and nothing is created here.
QString waypointsFolderIn(const QString& documents)
{
    return joinPath(joinPath(documents, QStringLiteral("CorvaneVexa")), QStringLiteral("Waypoints"));
}

QString sampleWaypointFilePath(const QString& documents)
{
    return joinPath(waypointsFolderIn(documents), QStringLiteral("Sample.gpx"));
}

// Takes no input and reads no file, so each call gives the writer the same points in table order.
QByteArray sampleWaypointText()
{
    std::vector<GpxTextPoint> points;
    // The fields change order here: the table begins with the name, the text point with latitude
    // and longitude. As they are all texts, the compiler would not notice two of them swapped.
    // fromLatin1 takes one byte as one character, so an accented letter typed into a UTF-8 source
    // would come out as two wrong ones; the table keeps to plain ASCII.
    for (const SampleMark& m : kMarks)
        points.push_back({QString::fromLatin1(m.lat), QString::fromLatin1(m.lon), QString::fromLatin1(m.name),
                          QString::fromLatin1(m.desc), QString::fromLatin1(m.sym)});
    GpxWriteOptions o;
    o.alwaysDesc = o.alwaysSym = true;
    return buildGpxText(points, o);
}

bool writeSampleWaypointFile(const QString& documents, QString* error)
{
    const QString folder = waypointsFolderIn(documents);
    // mkpath creates the missing parent folders as well and also succeeds when the folder is
    // already there, so calling this again is no error. It must come before the write, since
    // opening a file does not create its folder.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Cannot create the folder %1").arg(folder);
        return false;
    }
    // From here the writer's result is the result, and `error`, which may be null, is passed on to
    // it. This function does not look for an existing Sample.gpx; a caller that wants to keep one
    // has to test sampleWaypointFilePath first.
    return writeGpxFile(sampleWaypointFilePath(documents), sampleWaypointText(), error);
}

} // namespace corvane
