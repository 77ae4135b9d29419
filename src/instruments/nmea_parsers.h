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

// True when the text after the first "*" is exactly two hexadecimal digits (either case) equal to
// the checksum of the characters between the start character and that "*"; anything behind the
// two digits fails. The one checksum rule (foundation/nmea_checksum.h) under the name the
// sentence road uses.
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
//
// Each parser gives a verdict on the whole sentence, from the fields a fix stands on: its time,
// its status (and a mode indicator "N") and its position:
//  - Valid: status "A" (and a mode indicator, where present, other than "N"), those fields well
//    formed, and the position and time present;
//  - NoFix: the receiver says it has no fix (status "V", or mode indicator "N"); the fields that
//    are present and well formed are still filled, but they are not a current position;
//  - Refused: a wrong checksum, or a field the fix stands on that is not well formed (a latitude
//    "51a6.9000", a hemisphere "X", an hour 25), or a Valid sentence without its position or
//    time. Nothing but the verdict, its reason and `status` is written: the caller keeps what it
//    had.
// A sentence is refused only for what its fix needs. Every other field (RMC's speed, course,
// date, variation and its side, mode; GLL's mode) is read on its own: one that is out of range or
// garbled (a speed "abc" or -1.0, a course of 999.0, a variation of 999.9, a date "2208-1", a
// mode "Z") is missing, its output empty, never 0, and the fix stands; one the sentence does not
// reach keeps the caller's value. A mode letter standing where the variation's side belongs
// (receivers that leave the side field out) is read as the mode.
// A well-formed field: a latitude is ddmm.m (two degree digits, minutes below 60, any number of
// decimals, at most 90 degrees), a longitude dddmm.m (at most 180 degrees); no sign inside the
// field, the side is its hemisphere letter (N/S, E/W) only. Times are hhmmss[.s] (hours below 24,
// minutes and seconds below 60), dates ddmmyy (day 1-31, month 1-12). Numbers are whole plain
// decimals within their field's bounds (numtext::fieldNumber). An empty field is "not sent",
// never malformed; so is a field the sentence ends before (a speed, a course, a coordinate
// whose hemisphere field it does not reach).

enum class FixVerdict { Valid, NoFix, Refused };

// The verdict and its reason as a caller can show or log it: "valid fix", "no fix (status V)",
// "refused (malformed latitude \"51a6.9000\")".
struct SentenceVerdict {
    FixVerdict verdict = FixVerdict::Refused;
    QString reason; // empty for Valid; "status V", "mode N", "checksum", "malformed time \"256000\"", ...
    QString text() const;
};

// The verdict as the older status texts: Valid GOOD, NoFix WARNING, Refused BAD.
inline const QString kGood = QStringLiteral("GOOD");
inline const QString kWarning = QStringLiteral("WARNING");
inline const QString kBad = QStringLiteral("BAD");

// Speed and course bounds of the sentences (knots, degrees).
inline constexpr double kCourseMaxDegrees = 360.0;
// A course as the boat's course is held and shown: 360 is north, held as 0.
inline float courseOnTheCompass(double courseTrue)
{
    return static_cast<float>(courseTrue >= 360.0 ? courseTrue - 360.0 : courseTrue);
}
inline constexpr double kVariationMaxDegrees = 180.0;

struct RmcFields {
    QString time;          // hhmmss[.ss] as received
    double lat = 0;        // decimal degrees, south negative
    double lon = 0;        // decimal degrees, west negative
    QString latText;       // "48.07.038N"; empty when the sentence sends no latitude
    QString lonText;       // "011.31.000E" (minutes cut by one character past six)
    QString status;        // GOOD, WARNING or BAD (from the verdict)
    QString speed;         // knots, as received; empty when missing
    QString course;        // degrees true, as received; empty when missing
    QString date;          // ddmmyy, as received
    QString variation;     // degrees, as received
    QString variationSide; // "W", or "W,A" when a mode field follows
    SentenceVerdict verdict;
    // The speed and course as numbers; empty when not sent, garbled or out of range.
    std::optional<double> speedKnots;
    std::optional<double> courseTrue;
    bool validFix() const { return verdict.verdict == FixVerdict::Valid; }
};
void ParseRMCSentence(const QString& sentence, RmcFields& out);

struct GllFields {
    QString time;
    float lat = 0;
    float lon = 0;
    QString latText;       // "49.16.45N" (minutes cut to six characters)
    QString lonText;
    QString status;        // GOOD, WARNING or BAD (from the verdict)
    SentenceVerdict verdict;
    bool validFix() const { return verdict.verdict == FixVerdict::Valid; }
};
// False when the sentence runs out of fields before its status: the caller drops it (the
// verdict says Refused too).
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
// No checksum test: the caller tests it first. False (and `out` untouched, the reason in `why`
// when given) when a field it reads is malformed: cross-track error, steer letter, destination
// position, range or bearing.
bool ParseRMBSentence(const QString& sentence, RmbFields& out, QString* why = nullptr);

// The leading number of a text ("022.4" -> 22.4, "12abc" -> 12, "" -> 0), "." as the point.
double leadingNumber(const QString& text);

// ---- Positions read back from a log ----

// Whether a position read from a log (or from a sentence on its way there) is a position: 0,0
// is not. A receiver sends it before its first fix, and a comment made before any fix holds it;
// read back as data it would draw the track to the Gulf of Guinea. Every reader of a log asks
// this one question: the track plot and table, the comments, the export's list and file, and
// the sentence road a replay feeds.
bool IsLogPosition(double lat, double lon);

// The position of a log comment's first line ("$PCVLOG,6,1,ddmm.mm,N,dddmm.mm,E,date,time"),
// from its fields split at commas (the address first, so the latitude is field 3); false when
// the line has too few fields to hold one.
bool CommentLinePosition(const QStringList& fields, double& lat, double& lon);

// ---- Sentences the program sends ----

// Whether a character written into a field would end, divide or forge its sentence: a control
// character (carriage return and line feed among them), DEL, "$", "!", "*", ",", "\\", "^", "~".
// The one test of every text the program writes into a sentence's field.
bool breaksSentence(QChar c);

// A text for a field of a sentence sent to a GPS set: printable ASCII only, without the
// characters that break a sentence.
QString nmeaFieldText(const QString& text);

// A text a person typed, for the text field of a sentence the program writes into its own log
// (a GPS comment line). Every character that breaks a sentence ("$", "!", "*", ",", "\\", "^",
// "~", a control character) is one rule: a run of them, with the blanks typed either side, stands
// as one space between the words before and after it, and as nothing before the first word or
// after the last ("seals,near", "seals , near" and "two * star" hold "seals near" and "two star";
// "** Off the pier **" holds "Off the pier"). The words, and every blank typed away from such a
// run, stay as typed. Every reader of the log reads the words so, none run together, none
// doubled apart and no field split off. The characters replaced, each once in the order met, go
// to `replaced` when given, for the window to say so.
QString sentenceTextField(const QString& typed, QString* replaced = nullptr);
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
    int minFields;     // the fields its use cannot do without, the address field included;
                       // a field after them not sent is missing
    // False, with the reason in `why`, for a sentence holding a malformed field.
    bool (*decode)(const QString& cut, const QStringList& fields, DecodedSentence& out, QString& why);
};
// The table: RMC, GLL, GGA, VTG, HDG, DBT, RMB. nullptr for a type it does not hold.
const SentenceKind* findSentenceKind(const QString& type);

// The cut form's fields between the start character and "*", split at commas (field 0 is the
// address).
QStringList sentenceFields(const QString& cut);

// Checksum, address, table entry, minimum field count and the parser: the decoded sentence, or
// nothing for a sentence that is corrupt, of a kind the table does not hold, too short for its
// use, or holding a malformed field its use needs (the same field rules as the parsers above; RMC
// and GLL refuse what their fix parsers refuse, and GGA its time, position and quality; the
// other fields of those three are null when garbled or out of range). `why`, when given, says
// which: "checksum", "not decoded: GSV", "too short", or the malformed field.
std::optional<DecodedSentence> decodeSentence(const QString& cut, QString* why = nullptr);

} // namespace corvane::instruments
