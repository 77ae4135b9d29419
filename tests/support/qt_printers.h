#pragma once
// How Qt's text types look in a failure message: the text itself, quoted, not the bytes of the
// object. GoogleTest finds these by argument-dependent lookup (QString and QByteArray live in the
// global namespace), so a QStringList or a std::vector<QString> prints line by line as well.
// Every test source gets this header before its own (see tests/CMakeLists.txt).

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(QStringView text, std::ostream* os)
{
    *os << '"' << text.toString().toStdString() << '"';
}

inline void PrintTo(const QChar& c, std::ostream* os)
{
    *os << '\'' << QString(c).toStdString() << "' (U+" << std::hex << static_cast<unsigned>(c.unicode()) << std::dec << ')';
}

// Bytes as a C string literal would write them, so a stray CR, NUL or Latin-1 byte shows.
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    static const char hex[] = "0123456789abcdef";
    *os << '"';
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        switch (b) {
        case '\r': *os << "\\r"; break;
        case '\n': *os << "\\n"; break;
        case '\t': *os << "\\t"; break;
        case '"': *os << "\\\""; break;
        case '\\': *os << "\\\\"; break;
        default:
            if (b >= 32 && b < 127)
                *os << static_cast<char>(b);
            else
                *os << "\\x" << hex[b >> 4] << hex[b & 15];
        }
    }
    *os << '"';
}
