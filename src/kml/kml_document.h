#pragma once
// KML 2.2 documents for globe viewers (Google Earth and the like), and where they are written.
//
// Every export builds one document: a header (document name, the point style "sn_donut1", the
// description), the line styles it uses, a body of line and point placemarks, and the closing
// tags. The document is written with QXmlStreamWriter, so every text the user typed or a file
// brought in (names, descriptions, labels) is escaped; ids are made of safe characters only;
// coordinates are "lon,lat,1" on a line and "lon,lat" on a point, seven decimals, "." in every
// locale. One element a line, each line ended by CR LF, UTF-8 without a byte-order mark.
//
// The file is <Documents>/CorvaneVexa/Google Earth/<name>.kml. The name is a bare file name
// (no folder part); the folder is made at start-up and never by the writers. A file is replaced
// atomically: a failed write keeps the old file and is reported, never passed off as success.

#include "platform/folders.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QXmlStreamWriter>

#include <cstdint>
#include <memory>
#include <vector>

namespace corvane {

// The colours the exports use (alpha, blue, green, red).
inline const QString kKmlGreen = QStringLiteral("7f00ff00");   // half-transparent green
inline const QString kKmlYellow = QStringLiteral("7f00ffff");  // half-transparent yellow
inline const QString kKmlWhite = QStringLiteral("ffffffff");   // opaque white
inline const QString kKmlOlive = QStringLiteral("ff007f7f");   // opaque olive

// The ring-shaped icon every point placemark shows.
inline const QString kKmlDonutIcon = QStringLiteral("https://maps.google.com/mapfiles/kml/shapes/donut.png");

// The start of the failure message every writer shows.
inline const QString kKmlNothingSaved = QStringLiteral("Error - nothing saved ");

// <Documents>/CorvaneVexa, the folder the writers are given.
QString CorvaneDocumentsFolder(const QString& documents = documentsFolder());
// <corvaneFolder>/Google Earth.
QString GoogleEarthFolder(const QString& corvaneFolder);
// <corvaneFolder>/Tracks, where the recorded NMEA logs are kept.
QString TracksFolder(const QString& corvaneFolder);

// Why a name typed for an export cannot be used as its file name, or an empty text when it can:
// it must be a bare file name (not empty, no "/", "\\" or "..", no control characters).
QString KmlNameProblem(const QString& name);
// <corvaneFolder>/Google Earth/<name>.kml, or an empty text when the name is not a bare name.
QString KmlOutputPath(const QString& corvaneFolder, const QString& name);

// A coordinate as the files carry it: the single-precision value to seven decimals, at least one
// digit before the point, "." whatever the locale; minus zero and a value that is no number as
// 0.0000000.
QString FormatKmlCoordinate(float value);

// An id made of safe characters: letters, digits, "_", "-" and "." kept, every other character
// "_", an id that would not start with a letter or "_" gets a leading "_" (so "" gives "_").
QString KmlSafeId(const QString& text);

// A document being built. Open it with the header, add the line styles, then the placemarks,
// then take the bytes with finish().
class KmlDocument {
public:
    // The header: document name, the point style with the icon and label colours, and the
    // description (one line: line breaks in it become blanks).
    KmlDocument(const QString& name, const QString& description, const QString& iconColour,
                const QString& labelColour);
    ~KmlDocument();
    KmlDocument(const KmlDocument&) = delete;
    KmlDocument& operator=(const KmlDocument&) = delete;

    void addLineStyle(const QString& styleId, const QString& lineColour, const QString& fillColour);

    // A line placemark carrying the document's name and description: beginLine, one addVertex
    // a position in order, endLine. A line of one position is written as a point placemark
    // there, its id made from the document's name as addPoint makes one (a KML line holds two
    // positions or more).
    void beginLine(const QString& styleId);
    void addVertex(float lat, float lon);
    void endLine();

    // A labelled point placemark. The id is made safe (KmlSafeId) and unique in the document
    // (a repeated id gets "_2", "_3" ...).
    void addPoint(const QString& label, const QString& id, float lat, float lon);

    // Closes the document and returns it.
    QByteArray finish();

private:
    void lineEnd();
    void textElement(const QString& tag, const QString& text);
    // `id` made safe (KmlSafeId) and unique in the document ("_2", "_3" ... on a repeat).
    QString uniqueId(const QString& id);

    QByteArray m_bytes;
    std::unique_ptr<QXmlStreamWriter> m_xml;
    QString m_name;
    QString m_description;
    QSet<QString> m_ids;
    bool m_finished = false;
    struct Vertex {
        float lat, lon;
    };
    QString m_lineStyle;           // the line begun
    std::vector<Vertex> m_vertices; // its positions, written at its end

};

// What a writer did.
struct KmlWriteResult {
    bool success = false;
    QString path;               // the file written (or that would have been)
    int errorNumber = 0;        // 0 on success
    QString errorDescription;

    // -1 when written, 0 after a failure.
    int16_t flag() const { return success ? int16_t(-1) : int16_t(0); }
    // "Error - nothing saved " + number + ", " + description.
    QString failureMessage() const;
};

// Error numbers of the failure message.
enum KmlError : int {
    KmlErrorBadFileName = 52,      // the name is no bare file name
    KmlErrorFileNotFound = 53,     // a track log that is not there
    KmlErrorFileAccess = 75,       // the file could not be written or read
    KmlErrorPathNotFound = 76,     // the Google Earth folder is missing and cannot be made
    KmlErrorNoPoints = 9,          // the point list has not been filled yet
};

KmlWriteResult KmlFailure(int number, const QString& description, const QString& path = QString());

// Writes a finished document to <corvaneFolder>/Google Earth/<name>.kml, replacing any file of
// that name atomically, and makes the Google Earth folder (with the folders above it) when it
// is missing; a folder that cannot be made fails with KmlErrorPathNotFound and the reason.
// Shows nothing.
KmlWriteResult WriteKmlFile(const QString& corvaneFolder, const QString& name, const QByteArray& document);

// Shows the failure message of a result that failed (nothing for a success).
void ReportKmlFailure(const KmlWriteResult& result);

} // namespace corvane
