#pragma once
// Command-line arguments of corvane-bench. Every count that sizes a loop or a buffer and every
// number that reaches an engine is read here, whole, in range and finite, before anything is
// computed or allocated; a refused argument is named in the message together with its range.

#include <QByteArray>
#include <optional>
#include <string>

namespace corvane::bench {

// A whole number written in decimal (an optional sign, digits, nothing else), min..max.
// On refusal: nullopt, and `error` says "NAME must be a whole number from MIN to MAX, not "TEXT"".
std::optional<long long> wholeArg(const char* text, const char* name, long long min, long long max,
                                  std::string& error);

// A finite decimal number (no "nan", "inf" or hexadecimal), min..max inclusive.
std::optional<double> realArg(const char* text, const char* name, double min, double max, std::string& error);

// The same checks for a number already worked out from several arguments (a day count that
// runs past the last year, a step count): nullopt and a message naming `what` when outside.
std::optional<long long> checkedCount(long long value, const char* what, long long min, long long max,
                                      std::string& error);

// An input file the bench cannot use: "cannot use FILE: REASON" on standard error (a reason
// over several lines keeps them), and the exit status 1 to return. Nothing is timed after it.
int refuseInput(const std::string& file, const std::string& reason);

// The whole of the input file named by `path`; on failure "cannot read PATH: REASON" on standard
// error and nullopt (the caller returns 1).
std::optional<QByteArray> readInputFile(const char* path);

} // namespace corvane::bench
