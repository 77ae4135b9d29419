#pragma once
// How values look in a failure message: as text, not as the bytes of the object. GoogleTest
// finds a PrintTo by argument-dependent lookup, so each printer is declared in its type's own
// namespace: Qt's texts and key sequences in the global one, Qt::Key in Qt, the program's
// records in corvane, and the tests' table rows in the unnamed namespace of the test source.
// Containers of them (a QStringList, a std::vector of records) print element by element.
// Every test source gets this header before its own (see tests/CMakeLists.txt).

#include <QByteArray>
#include <QChar>
#include <QKeyCombination>
#include <QKeySequence>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

#include <array>
#include <charconv>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

// ---- Keys: by their names ("Home", "Ctrl+C"), not their codes (16777232).

namespace Qt {
inline void PrintTo(Key key, std::ostream* os)
{
    const char* name = QMetaEnum::fromType<Key>().valueToKey(key);
    const QString text = QKeySequence(key).toString(QKeySequence::PortableText);
    *os << "Qt::" << (name ? name : "Key(" + std::to_string(int(key)) + ')');
    if (!text.isEmpty())
        *os << " \"" << text.toStdString() << '"';
}
} // namespace Qt

inline void PrintTo(QKeyCombination keys, std::ostream* os)
{
    *os << '"' << QKeySequence(keys).toString(QKeySequence::PortableText).toStdString() << '"';
}

inline void PrintTo(const QKeySequence& keys, std::ostream* os)
{
    *os << "QKeySequence(\"" << keys.toString(QKeySequence::PortableText).toStdString() << "\")";
}

// ---- Sizes and places: "QSize(1366 x 768)", not the bytes of the object.

inline void PrintTo(const QSize& size, std::ostream* os)
{
    *os << "QSize(" << size.width() << " x " << size.height() << ')';
}

inline void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << "QPoint(" << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QRect& rect, std::ostream* os)
{
    *os << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ')';
}

// ---- A message box's answer by its button's name ("QMessageBox::Cancel"), not its code
// (4194304); several as "Yes|No".

namespace corvane::test {
inline std::string messageBoxButtons(int buttons)
{
    const QMetaObject& box = QMessageBox::staticMetaObject;
    const QMetaEnum names = box.enumerator(box.indexOfEnumerator("StandardButtons"));
    if (const char* one = names.valueToKey(buttons))
        return std::string("QMessageBox::") + one;
    const QByteArray several = names.valueToKeys(buttons);
    if (!several.isEmpty() && names.keysToValue(several.constData()) == buttons)
        return "QMessageBox::" + several.toStdString();
    return "QMessageBox::StandardButton(" + std::to_string(buttons) + ')';
}
} // namespace corvane::test

inline void PrintTo(QMessageBox::StandardButton button, std::ostream* os)
{
    *os << corvane::test::messageBoxButtons(int(button));
}

inline void PrintTo(QMessageBox::StandardButtons buttons, std::ostream* os)
{
    *os << corvane::test::messageBoxButtons(int(buttons.toInt()));
}

// ---- Records: each field by its name, "WindFileRecord { Time=8766.5, Lat=50.5, ... }".

namespace corvane::test {

class RecordPrinter {
public:
    RecordPrinter(std::ostream* os, const char* type) : m_os(os) { *m_os << type << " {"; }
    ~RecordPrinter() { *m_os << (m_first ? "}" : " }"); }
    RecordPrinter(const RecordPrinter&) = delete;
    RecordPrinter& operator=(const RecordPrinter&) = delete;

    template <class T>
    RecordPrinter& field(const char* name, const T& value)
    {
        next(name);
        print(value, m_os);
        return *this;
    }
    // A field shown as a word of its own (an enum's name, where a value came from).
    RecordPrinter& raw(const char* name, const char* text)
    {
        next(name);
        *m_os << text;
        return *this;
    }

    // A value as a field shows it: a number in its shortest form that reads back to the same
    // float or double, a character quoted, a list element by element, anything else by its
    // own printer.
    template <class T>
    static void print(const T& value, std::ostream* os)
    {
        if constexpr (std::is_same_v<T, bool>) {
            *os << (value ? "true" : "false");
        } else if constexpr (std::is_same_v<T, char>) {
            *os << '\'' << value << '\'';
        } else if constexpr (std::is_floating_point_v<T>) {
            char text[64];
            const auto end = std::to_chars(text, text + sizeof text, value).ptr;
            *os << std::string_view(text, size_t(end - text));
        } else if constexpr (std::is_integral_v<T>) {
            *os << static_cast<long long>(value);
        } else if constexpr (requires { value.begin(); value.size(); } && !std::is_same_v<T, QString>
                             && !std::is_same_v<T, QByteArray>) {
            *os << '{';
            bool first = true;
            for (const auto& element : value) {
                *os << (first ? "" : ", ");
                first = false;
                print(element, os);
            }
            *os << '}';
        } else {
            PrintTo(value, os);
        }
    }

private:
    void next(const char* name)
    {
        *m_os << (m_first ? " " : ", ") << name << '=';
        m_first = false;
    }
    std::ostream* m_os;
    bool m_first = true;
};

// The name a table row gives itself, for its printer below.
template <class Row>
std::string tableRowName(const Row& row)
{
    const auto text = [](const auto& name) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(name)>, QString>)
            return name.toStdString();
        else
            return name ? std::string(name) : std::string();
    };
    if constexpr (requires { row.name; })
        return text(row.name);
    else if constexpr (requires { row.label; })
        return text(row.label);
    else if constexpr (requires { row.what; })
        return text(row.what);
    else if constexpr (requires { row.window; })
        return text(row.window);
    else
        return text(row.box);
}

} // namespace corvane::test

// The records the tests compare; defined in record_printers.cpp.
namespace corvane {
struct ChartCalibration;
struct CogPoint;
struct ConfigRecord;
struct DiamondRecord;
struct DriftPoint;
struct EditorRoutePoint;
struct GpxPoint;
struct GribGridRecord;
struct HarmonicConstants;
struct PortRecord;
struct PortfolioChart;
struct RefPortRecord;
struct RouteLeg;
struct RoutePointWind;
struct RouteTrackPoint;
struct StepStreamInfo;
struct TrueAppWindEntries;
struct WindConfigRecord;
struct WindFileRecord;
struct WindMarks;
struct WorkingTime;
void PrintTo(const ChartCalibration& r, std::ostream* os);
void PrintTo(const CogPoint& r, std::ostream* os);
void PrintTo(const ConfigRecord& r, std::ostream* os);
void PrintTo(const DiamondRecord& r, std::ostream* os);
void PrintTo(const DriftPoint& r, std::ostream* os);
void PrintTo(const EditorRoutePoint& r, std::ostream* os);
void PrintTo(const GpxPoint& r, std::ostream* os);
void PrintTo(const GribGridRecord& r, std::ostream* os);
void PrintTo(const HarmonicConstants& r, std::ostream* os);
void PrintTo(const PortRecord& r, std::ostream* os);
void PrintTo(const PortfolioChart& r, std::ostream* os);
void PrintTo(const RefPortRecord& r, std::ostream* os);
void PrintTo(const RouteLeg& r, std::ostream* os);
void PrintTo(const RoutePointWind& r, std::ostream* os);
void PrintTo(const RouteTrackPoint& r, std::ostream* os);
void PrintTo(const StepStreamInfo& r, std::ostream* os);
void PrintTo(const TrueAppWindEntries& r, std::ostream* os);
void PrintTo(const WindConfigRecord& r, std::ostream* os);
void PrintTo(const WindFileRecord& r, std::ostream* os);
void PrintTo(const WindMarks& r, std::ostream* os);
void PrintTo(const WorkingTime& r, std::ostream* os);
} // namespace corvane

// ---- Table rows: by their names. A row of a parameterised test is a struct declared in the
// unnamed namespace of its test source, which this header opens first, so the printer stands
// in the row's own namespace; a row names itself by its first of name, label, what, window or
// box.
namespace {
template <class Row>
    requires std::is_class_v<Row>
             && (requires(const Row& r) { r.name; } || requires(const Row& r) { r.label; }
                 || requires(const Row& r) { r.what; } || requires(const Row& r) { r.window; }
                 || requires(const Row& r) { r.box; })
void PrintTo(const Row& row, std::ostream* os)
{
    *os << "row \"" << corvane::test::tableRowName(row) << '"';
}
} // namespace
