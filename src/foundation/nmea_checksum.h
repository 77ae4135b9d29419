#pragma once
// The NMEA 0183 checksum: the exclusive-or of the single-byte codes of the characters between
// the start character ("$" or "!") and "*", as two hexadecimal digits.

#include <QString>

#include <string_view>

namespace corvane {

// Checksum of the given text (the sentence body without "$" and "*"): "00" for an empty text,
// upper-case digits (as this program writes them).
QString NMEAChecksum(const QString& text);

// The one test every reader of sentences uses. `sentence` starts with its start character and
// holds "*" followed by exactly two hexadecimal digits (either case: NMEA allows lower-case)
// and nothing after them (not even a line end: callers cut it off first). True when those digits
// equal the exclusive-or of the characters between the start character and the first "*".
bool nmeaChecksumMatches(std::string_view sentence);
bool nmeaChecksumMatches(const QString& sentence);

} // namespace corvane
