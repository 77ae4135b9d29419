#pragma once
// NMEA 0183 sentences as the instruments read them: the cut form, the checksum test, the
// address field, and the parsers of the GPS sentences.
//
// A sentence reaches the parsers in its cut form: from its "$" (or "!") up to and including the
// two characters after its first "*", no line end. The RMC, GLL and RMB parsers fill the texts
// and values the own-boat fix and the GPS monitor use; an output a parser does not reach keeps
// what the caller had in it.
//
// Sentences are chosen by their address field (the field before the first comma: "$GPRMC"
// is talker "GP", type "RMC"); a "RMC" inside another sentence's text, such as a log comment,
// never makes it a fix.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace corvane::instruments {

// The sentence up to and including the two characters after its first "*" (fewer when it ends
// sooner); empty when it has no "*".
QString cutForm(const QString& sentence);

// True when the text after the first "*" is exactly the checksum of the characters between the
// start character and that "*" (upper-case hexadecimal; anything behind the two digits fails).
bool checksumMatches(const QString& cut);

// The address field split into talker and type: "$GPRMC" -> ("GP", "RMC"), "!AIVDM" ->
// ("AI", "VDM"), "$PCVLOG" -> ("", "PCVLOG") (proprietary: "P" and what follows). An address
// that is not a start character followed by letters/digits gives two empty texts.
struct SentenceAddress {
    QString talker;
    QString type;
};
SentenceAddress sentenceAddress(const QString& cut);

// ---- The GPS sentence parsers ----

inline const QString kGood = QStringLiteral("GOOD");
inline const QString kWarning = QStringLiteral("WARNING");
inline const QString kBad = QStringLiteral("BAD");

struct RmcFields {
    QString time;          // hhmmss[.ss] as received
    double lat = 0;        // decimal degrees, south negative
    double lon = 0;        // decimal degrees, west negative
    QString latText;       // "48.07.038N"
    QString lonText;       // "011.31.000E"
    QString status;        // GOOD, WARNING or BAD
    QString speed;         // knots, as received
    QString course;        // degrees true, as received
    QString date;          // ddmmyy, as received
    QString variation;     // degrees, as received
    QString variationSide; // "W", or "W,A" when a mode field follows
};
// A latitude field shorter than 8 characters or a longitude field shorter than 9 gives WARNING
// and that coordinate 0 ("0.0" and its hemisphere letter as text). A position that is not a
// number, has 60 minutes or more, or lies beyond 90 degrees of latitude or 180 of longitude gives
// WARNING too.
void ParseRMCSentence(const QString& sentence, RmcFields& out);

struct GllFields {
    QString time;
    float lat = 0;
    float lon = 0;
    QString latText;
    QString lonText;
    QString status;
};
// False when the sentence runs out of fields before its status: the caller drops it. A latitude
// or longitude field shorter than 6 characters gives WARNING and that coordinate 0; a position
// out of range as for RMC gives WARNING.
bool ParseGLLSentence(const QString& sentence, GllFields& out);

struct RmbFields {
    QString crossTrack;
    QString steer;     // "L" or "R"
    QString destName;
    QString destLatText; // "49°17.24N"
    QString destLonText; // "123°09.57W"
    QString range;
    QString bearing;
};
// No checksum test: the caller tests it first.
void ParseRMBSentence(const QString& sentence, RmbFields& out);

// The leading number of a text ("022.4" -> 22.4, "12abc" -> 12, "" -> 0), "." as the point.
double leadingNumber(const QString& text);

// ---- Sentences the program sends ----

// A text for a field of a sentence sent to a GPS set: printable ASCII only, without the
// characters that would end or forge a sentence ("$", "!", "*", ",", "\\", "^", "~").
QString nmeaFieldText(const QString& text);
// "$" + body + "*" + checksum + CR LF, or an empty text when the sentence would pass the 82
// characters NMEA 0183 allows (start to checksum, line end included).
QString sentenceToSend(const QString& body);

// ---- One table for every sentence the instruments understand ----

// A value read from a sentence for the benchmark and the fuzz target: a number (with the
// decimals it is printed with), a text, or null for an empty field.
struct SentenceValue {
    enum class Kind { Null, Number, Text } kind = Kind::Null;
    double number = 0;
    int decimals = 0;
    QString text;
};
struct DecodedSentence {
    QString talker;
    QString type;
    std::vector<std::pair<QString, SentenceValue>> values;
    QString toJson() const;
};

struct SentenceKind {
    const char* type;  // "RMC"
    int minFields;     // fields including the address field
    bool (*decode)(const QString& cut, const QStringList& fields, DecodedSentence& out);
};
// The table: RMC, GLL, GGA, VTG, HDG, DBT, RMB. nullptr for a type it does not hold.
const SentenceKind* findSentenceKind(const QString& type);

// The cut form's fields between the start character and "*", split at commas (field 0 is the
// address).
QStringList sentenceFields(const QString& cut);

// Checksum, address, table entry, minimum field count and the parser: the decoded sentence, or
// nothing for a sentence that is corrupt, of a kind the table does not hold, or too short.
std::optional<DecodedSentence> decodeSentence(const QString& cut);

} // namespace corvane::instruments
