/*
 * Builds comma-separated lines and splits them again, in one pass that tracks whether it is inside
 * quotes.
 */
#include "platform/csv_text.h"

namespace corvane {

QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString q = text;
    // Doubled before the outer quotes go on, which must stay single.
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString csvLine(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += csvField(fields[i]);
    }
    return line;
}

QStringList splitCsvLine(const QString& line)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    cur += c;
                    // Steps over the pair's second quote, which would otherwise close the field:
                    // "a""b" gives a"b.
                    ++i;
                } else
                    quoted = false;
            } else
                cur += c;
        } else if (c == QLatin1Char('"') && cur.isEmpty()) {
            // Only a quote met while the field is still empty opens quoting; in 5"x it is an
            // ordinary character.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            out << cur;
            cur.clear();
        } else
            cur += c;
    }
    // No comma follows the last field, so it is added here: "a," gives two fields, an empty line
    // one empty field.
    out << cur;
    return out;
}

} // namespace corvane
