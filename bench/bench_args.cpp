/*
 * Turns argument text into numbers with known bounds and reads input files for the subcommands.
 * The two parsers check the form of the text first, convert it with the C library, then check the
 * range. A refusal comes back as nullopt with the reason in the caller's error string, which a
 * success leaves untouched, so callers can chain several parsers and print one message. The file
 * helpers differ: they write to standard error themselves.
 */
#include "bench_args.h"

#include <QFile>
#include <QString>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace corvane::bench {

namespace {

std::string numberText(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// Digits with an optional leading sign, nothing before or after.
bool isDecimalInteger(const char* text)
{
    // strtoll alone would skip leading spaces and stop quietly at the first stray character,
    // reading "12x" as 12.
    const char* p = text;
    if (*p == '+' || *p == '-')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    return *p == '\0';
}

// A plain decimal number: sign, digits with at most one ".", an optional exponent.
bool isDecimalReal(const char* text)
{
    const char* p = text;
    if (*p == '+' || *p == '-')
        ++p;
    // One flag covers both sides of the point, so "5." and ".5" pass while "." alone does not.
    bool digits = false;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        ++p;
        digits = true;
    }
    if (*p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return false;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
    }
    return *p == '\0';
}

} // namespace

std::optional<long long> wholeArg(const char* text, const char* name, long long min, long long max,
                                  std::string& error)
{
    const std::string shown = text ? text : "";
    auto refuse = [&] {
        error = std::string(name) + " must be a whole number from " + std::to_string(min) + " to "
                + std::to_string(max) + ", not \"" + shown + "\"";
        return std::nullopt;
    };
    if (!text || !isDecimalInteger(text))
        return refuse();
    // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // refuse a good number.
    errno = 0;
    const long long v = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE || v < min || v > max)
        return refuse();
    return v;
}

std::optional<double> realArg(const char* text, const char* name, double min, double max, std::string& error)
{
    const std::string shown = text ? text : "";
    auto refuse = [&] {
        error = std::string(name) + " must be a finite number from " + numberText(min) + " to " + numberText(max)
                + ", not \"" + shown + "\"";
        return std::nullopt;
    };
    if (!text || !isDecimalReal(text))
        return refuse();
    const double v = std::strtod(text, nullptr);
    // The form check lets "1e999" through; strtod turns it into infinity, which is refused here.
    if (!std::isfinite(v) || v < min || v > max)
        return refuse();
    return v;
}

std::optional<long long> checkedCount(long long value, const char* what, long long min, long long max,
                                      std::string& error)
{
    // The value arrives already computed, so the caller's own limits must keep the arithmetic from
    // overflowing.
    if (value >= min && value <= max)
        return value;
    error = std::string(what) + " must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not "
            + std::to_string(value);
    return std::nullopt;
}

int refuseInput(const std::string& file, const std::string& reason)
{
    std::fprintf(stderr, "cannot use %s: %s\n", file.c_str(), reason.empty() ? "no reason given" : reason.c_str());
    return 1;
}

std::optional<QByteArray> readInputFile(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s: %s\n", path, qPrintable(file.errorString()));
        return std::nullopt;
    }
    // An empty file gives an engaged optional holding no bytes, distinct from the nullopt of a
    // failed open.
    return file.readAll();
}

} // namespace corvane::bench
