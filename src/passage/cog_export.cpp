/*
 * Turns a computed track into numbered position lines in two layouts, one for a text file and one
 * for an on-screen list, and writes the file. Both layouts take their index and position text from
 * the same helpers, so they differ just in field order, separators and quotes.
 */
#include "passage/cog_export.h"
#include "platform/folders.h"

#include "foundation/position_text.h"


namespace corvane {

QString CogIndexText(int index)
{
    // The range test keeps the narrowing to int16_t from changing the number; 40000, for example,
    // goes out through QString::number.
    if (index >= 0 && index <= 32767)
        return PadFourDigits(static_cast<int16_t>(index));
    return QString::number(index);
}

QString CogExportFileLine(int index, const CogPoint& point)
{
    return CogIndexText(index) + QStringLiteral(", ") + FormatLatitude(point.Lat) + QStringLiteral(", ")
        + FormatLongitude(point.Lon);
}

QString CogExportListLine(int index, const CogPoint& point)
{
    return FormatLatitude(point.Lat) + QLatin1Char(',') + FormatLongitude(point.Lon) + QStringLiteral(",\"")
        + CogIndexText(index) + QLatin1Char('"');
}

QStringList CogExportFileLines(const std::vector<CogPoint>& points)
{
    QStringList lines;
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].Lat != 0.0f)
            lines << CogExportFileLine(int(i), points[i]);
    return lines;
}

QStringList CogExportListLines(const std::vector<CogPoint>& points)
{
    QStringList lines;
    // A track of two points can still give the file one line, from element 1, while this list
    // stays empty.
    if (points.size() <= 2)
        return lines;
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].Lat != 0.0f)
            lines << CogExportListLine(int(i), points[i]);
    return lines;
}

QString DefaultCogExportFolder(const QString& documentsFolder)
{
    return documentsFolder + QStringLiteral("/CorvaneVexa/Tracks/");
}

bool WriteCogTextFile(const QString& path, const std::vector<CogPoint>& points, QString* error)
{
    QByteArray bytes;
    // A track without lines leaves `bytes` empty, and the write is still made.
    for (const QString& line : CogExportFileLines(points))
        bytes += line.toLatin1() + "\r\n";
    return writeFileAtomic(path, bytes, error);
}

} // namespace corvane
