#include "platform/file_order.h"

#include <QDir>

#include <algorithm>

namespace corvane {

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The end of the run of digits starting at `from`.
qsizetype digitsEnd(QStringView s, qsizetype from)
{
    while (from < s.size() && isDigit(s[from]))
        ++from;
    return from;
}

// The run [from, end) without its leading zeros (a lone "0" stays).
QStringView number(QStringView s, qsizetype from, qsizetype end)
{
    while (from < end - 1 && s[from] == QLatin1Char('0'))
        ++from;
    return s.mid(from, end - from);
}
} // namespace

int fileManagerCompare(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const qsizetype ia = digitsEnd(a, i), jb = digitsEnd(b, j);
            const QStringView na = number(a, i, ia), nb = number(b, j, jb);
            // The longer number (leading zeros aside) is the greater; of two as long, the
            // first digit that differs says.
            if (na.size() != nb.size())
                return na.size() < nb.size() ? -1 : 1;
            if (const int c = na.compare(nb); c != 0)
                return c;
            i = ia;
            j = jb;
            continue;
        }
        const char16_t ca = a[i].toCaseFolded().unicode(), cb = b[j].toCaseFolded().unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1; // the name that goes on comes after
    // Alike to a file manager ("Log" and "log", "Log5" and "Log05"): one fixed order still.
    return a.compare(b);
}

void sortAsFileManager(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return fileManagerCompare(a, b) < 0; });
}

QStringList folderFileNames(const QString& folder, const QStringList& patterns)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    QStringList names = dir.entryList(patterns, QDir::Files, QDir::NoSort);
    sortAsFileManager(names);
    return names;
}

} // namespace corvane
