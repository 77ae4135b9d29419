#pragma once
// The NMEA 0183 checksum: the exclusive-or of the single-byte codes of the characters between
// the start character ("$" or "!") and "*", as two upper-case hexadecimal digits.

#include <QString>

namespace corvane {

// Checksum of the given text (the sentence body without "$" and "*"): "00" for an empty text.
QString NMEAChecksum(const QString& text);

} // namespace corvane
