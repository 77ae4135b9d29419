#pragma once
// Comma-separated text, the one form for every line of fields the program puts on the
// clipboard or in a file for people and other programs (sheets, editors): a field that holds a
// comma, a double quote or a line break goes in double quotes, each double quote in it doubled
// ("Cap Frehel","Gray square tower, g" -> Cap Frehel,"Gray square tower, g"); any other field as
// it is. Fixed formats of their own (NMEA sentences, KML coordinates, the log's comment lines)
// do not use it.

#include <QString>
#include <QStringList>

namespace corvane {

// One field, quoted when it must be.
QString csvField(const QString& text);
// The fields, each through csvField, joined by commas (no line end).
QString csvLine(const QStringList& fields);
// The fields of one line as csvField writes them: a field that starts with a double quote runs
// to its closing quote, commas included, a doubled quote inside giving one; other fields end at
// the next comma.
QStringList splitCsvLine(const QString& line);

} // namespace corvane
