#pragma once
// Waypoints and routes sent to a GPS set as NMEA 0183 sentences: the identity a point gets on the
// set, the position fields, the waypoint, handshake and route sentences, and sending them
// byte by byte on the GPS port.
//
// Every sentence sent passes through sentenceToSend: names keep only printable ASCII without
// the characters that would end or forge a sentence, and no sentence passes 82 characters.
// Sending checks the port first and every byte after, so a closed or failing port is reported
// and never taken for a finished transfer.

#include "instruments/serial_library.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace corvane::instruments {

// Config.ReceiverType read as a number: 1 to 7, anything else is 1 (standard NMEA).
int receiverTypeCode(const QString& configText);

// The Magellan handshake sent when an upload window opens for receiver type 3.
QString magellanHandshake(); // "$PMGNCMD,HANDON*70\r\n"

// The position fields of every sentence sent to a GPS set, "DDMM.mm,N,DDDMM.mm,W" (latitude
// fields, then longitude fields), made from the position itself and the same in every locale:
// the minutes rounded to the hundredths the fields carry (a half away from zero), 60.00 carried
// into the degree (50 59.998 is 5100.00), N and E for a coordinate that rounds to 0. Empty when a
// coordinate is not finite or lies beyond 90 (180) degrees once rounded. The shown position texts
// are another matter: they keep their own form, which in a comma locale cuts the hundredths.
QString nmeaPositionFields(double lat, double lon);
// A stored single-precision position: the decimal each single stands for (51.0033 held as
// 51.00329971...) is what is rounded, so the binary error never moves a hundredth.
QString nmeaPositionFields(float lat, float lon);

// A name as a sentence to a set carries it: a letter with an accent or other mark is written
// without it ("Ü" U, "é" e, "ç" c), a letter that is two in plain ASCII is written so ("ß" ss,
// "æ" ae, "œ" oe, "þ" th; "ø" o, "ł" l, "đ" d), and what remains keeps only the printable
// ASCII a field can carry (nmeaFieldText). Every name, identity and route name sent to a set
// goes through it, and so does every list that shows one.
QString nmeaNameText(const QString& name);

// A waypoint's identity on the GPS set, the one text both the upload list shows and the
// waypoint sentence carries.
//  numbers: the point's index, left-padded with "0" to 4 digits;
//  names: the name as nmeaNameText writes it; for receiver types 2 and 3 then blanks, "'",
//  "-", "_", "(" and ")" removed, upper case, the first 6 characters; other types at most 20.
QString uploadIdentity(const QString& name, int receiverType, bool numbers, int index);

// The identities one upload has given, each with the point it names (`pointKey`: its name and
// position). A set keeps one waypoint per identity, so an identity cut from a longer name that
// falls on one an earlier, other point took ("Calais_Outer" and "Calais_Entrance" both "CALAIS"
// for a six-character set) would overwrite that waypoint and send the route there twice. It ends
// instead in the lowest number that makes it unique ("CALAI1"), within the set's width. The same
// point sent again (a route back to its start) keeps its identity.
class UploadIdentities {
public:
    QString take(const QString& identity, const QString& pointKey, int receiverType);
    void clear() { m_owners.clear(); }

private:
    QHash<QString, QString> m_owners;
};

// The identity typed for one waypoint (nmeaNameText): trimmed, one to three characters padded with "0" to
// four, the first 8 characters for receiver type 2.
QString singleWaypointIdentity(const QString& typed, int receiverType);

// "$GPWPL,..." (or "$PMGNWPL,..." for receiver type 3; every other type sends "$GPWPL") with
// checksum and CR LF, the position fields from nmeaPositionFields; empty when the position has no
// fields. A typed position is checked (CheckLatitudeEntry) and sent by its value at full precision.
QString waypointSentence(int receiverType, double lat, double lon, const QString& identity);
QString waypointSentence(int receiverType, float lat, float lon, const QString& identity);

// The route sentences "$GPRTE,n,i,c,name,id,id...*hh\r\n" listing the identities in order, as
// many as they need: each list of identities at most 63 characters and each sentence at most 82.
// The route name is written by nmeaNameText, at most 20 characters.
QStringList routeSentences(const QString& routeName, const QStringList& identities);

// Writes a sentence byte by byte on `port`. False, with the reason, when the port is not open,
// a byte is refused or the sentence is empty (it could not be made); the bytes before the refusal have gone.
bool sendSentence(SerialLibrary& serial, int port, const QString& sentence, QString* error);

} // namespace corvane::instruments
