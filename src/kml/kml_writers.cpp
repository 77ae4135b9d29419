#include "kml/kml_writers.h"

#include "instruments/nmea_parsers.h"
#include "kml/track_details.h"
#include "platform/record_file.h"
#include "platform/number_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace corvane {

namespace {

const QString kRouteLineStyle = QStringLiteral("YellowLineGreenLine");
const QString kCogLineStyle = QStringLiteral("COGLine");
const QString kTrackLineStyle = QStringLiteral("yellowLineGreenPoly");

// "WAYPOINT 0i" below 10, "WAYPOINT i" from 10 on.
QString unnamedPointName(int index)
{
    return index < 10 ? QStringLiteral("WAYPOINT 0") + QString::number(index)
                      : QStringLiteral("WAYPOINT ") + QString::number(index);
}

QString speedText(float boatSpeed)
{
    return numtext::formatFileText(double(boatSpeed), QStringLiteral("0.0")) + QStringLiteral("kn");
}

// Refuses a document name that cannot be a file name before anything is read or built.
bool checkName(const QString& name, KmlWriteResult& failure)
{
    const QString problem = KmlNameProblem(name);
    if (problem.isEmpty())
        return true;
    failure = KmlFailure(KmlErrorBadFileName, problem);
    return false;
}

KmlWriteResult reported(const KmlWriteResult& result)
{
    ReportKmlFailure(result);
    return result;
}

} // namespace

// ---- the computed passage

QString CogPointBaseName(const RouteLeg& point, int index)
{
    const QString name = TrimAtNul(point.Name).trimmed();
    return name.isEmpty() ? unnamedPointName(index) : name;
}

QString CogPointLabel(const RouteLeg& point, int index, int lastIndex, float boatSpeed)
{
    const QString base = CogPointBaseName(point, index);
    if (index >= lastIndex)
        return base + QStringLiteral("  ");
    return base + QStringLiteral(" CTS =  ") + numtext::formatFileText(double(point.CourseToSteer), QStringLiteral("000"))
           + QStringLiteral(" @ ") + speedText(boatSpeed);
}

QByteArray CogKmlDocument(const QString& name, const std::vector<RouteLeg>& currentRoute,
                          const std::vector<CogPoint>& cogPoints, float boatSpeed)
{
    KmlDocument doc(name, QString(), kKmlGreen, kKmlGreen);
    doc.addLineStyle(kRouteLineStyle, kKmlYellow, kKmlGreen);
    doc.addLineStyle(kCogLineStyle, kKmlOlive, kKmlOlive);

    const int last = int(currentRoute.size()) - 1;
    doc.beginLine(kRouteLineStyle);
    for (int i = 1; i <= last; ++i)
        doc.addVertex(currentRoute[size_t(i)].Lat, currentRoute[size_t(i)].Lon);
    doc.endLine();

    for (int i = 1; i <= last; ++i) {
        const RouteLeg& p = currentRoute[size_t(i)];
        doc.addPoint(CogPointLabel(p, i, last, boatSpeed), CogPointBaseName(p, i), p.Lat, p.Lon);
    }

    doc.beginLine(kCogLineStyle);
    for (size_t k = 1; k < cogPoints.size(); k += 3)
        doc.addVertex(cogPoints[k].Lat, cogPoints[k].Lon);
    doc.endLine();
    return doc.finish();
}

KmlWriteResult ExportCOGToKML(const QString& fileName, const QString& corvaneFolder,
                              const std::vector<RouteLeg>& currentRoute, const std::vector<CogPoint>& cogPoints,
                              float boatSpeed)
{
    // WriteKmlFile refuses a name that is no file name before it writes anything.
    return reported(WriteKmlFile(corvaneFolder, fileName, CogKmlDocument(fileName, currentRoute, cogPoints, boatSpeed)));
}

// ---- a recorded NMEA log

QByteArray TrackKmlDocument(const QStringList& logLines, const QString& trackName, const QString& description)
{
    KmlDocument doc(trackName, description, kKmlGreen, kKmlGreen);
    doc.addLineStyle(kTrackLineStyle, kKmlYellow, kKmlGreen);

    // The log's RMC sentences once, and where its recording broke: a good fix that begins a new
    // run of the recording (the log gone on with later, elsewhere) is never joined to the one
    // before it. Each run is a line of its own, begun as the log's first one is: its first fix a
    // vertex and a time mark.
    std::vector<TrackLogFix> fixes;
    for (const QString& line : logLines)
        if (TrackLogFix fix = ReadTrackLogFix(line); fix.rmc)
            fixes.push_back(std::move(fix));
    std::vector<size_t> good;
    std::vector<instruments::FixMoment> moments;
    for (size_t i = 0; i < fixes.size(); ++i)
        if (fixes[i].good) {
            good.push_back(i);
            moments.push_back(fixes[i].moment);
        }
    std::vector<bool> runBegins(fixes.size(), false);
    for (const auto& run : instruments::recordingRuns(moments))
        if (run.first > 0)
            runBegins[good[run.first]] = true;

    // The track line: the first RMC sentence, then the ninth after a good one taken, the tenth
    // after one that was not good. A run of two good fixes or more is a line, never a point: where
    // the sample gives it fewer than two vertices (a run shorter than ten fixes), it goes from its
    // first good fix, or the one the sample took, to its last.
    struct RunLine {
        std::vector<size_t> sampled; // the fixes the sample took
        std::optional<size_t> firstGood, lastGood;
        int good = 0;
    } run;
    auto drawRun = [&] {
        std::vector<size_t> vertices = run.sampled;
        if (run.good >= 2 && vertices.size() < 2) {
            if (vertices.empty() || vertices.front() == *run.lastGood)
                vertices.assign(1, *run.firstGood);
            vertices.push_back(*run.lastGood);
        }
        doc.beginLine(kTrackLineStyle);
        for (size_t i : vertices)
            doc.addVertex(fixes[i].lat, fixes[i].lon);
        doc.endLine();
        run = RunLine();
    };
    int counter = 0;
    for (size_t i = 0; i < fixes.size(); ++i) {
        const TrackLogFix& fix = fixes[i];
        if (runBegins[i]) {
            drawRun();
            counter = 0;
        }
        if (fix.good) {
            if (!run.firstGood)
                run.firstGood = i;
            run.lastGood = i;
            ++run.good;
        }
        ++counter;
        if (counter == 1) {
            if (fix.good) {
                run.sampled.push_back(i);
                counter = 2;
            }
        }
        if (counter > 9)
            counter = 0;
    }
    drawRun();

    // The time marks at the 1st, 12th, 23rd ... RMC sentence of each run when good; the last
    // good fix.
    std::optional<TrackLogFix> lastFix;
    int marks = 0;
    for (size_t i = 0; i < fixes.size(); ++i) {
        const TrackLogFix& fix = fixes[i];
        if (runBegins[i])
            marks = 0;
        if (fix.good)
            lastFix = fix;
        ++marks;
        if (marks == 1 && fix.good)
            doc.addPoint(fix.time, fix.time, fix.lat, fix.lon);
        if (marks > 10)
            marks = 0;
    }

    // A log without a good fix has no finish: no mark at 0,0 with no time.
    if (lastFix) {
        const QString when = lastFix->date.isEmpty() ? lastFix->time : lastFix->date + QLatin1Char(' ') + lastFix->time;
        doc.addPoint(QStringLiteral("Finish at ") + when, when, lastFix->lat, lastFix->lon);
    }
    return doc.finish();
}

bool TrackLogHasGoodFix(const QStringList& logLines)
{
    for (const QString& line : logLines)
        if (ReadTrackLogFix(line).good)
            return true;
    return false;
}

bool ReadKmlLogLines(const QString& path, QStringList& lines, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return false;
    }
    lines.clear();
    const QString text = QString::fromLatin1(bytes);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return true;
}

KmlWriteResult ExportTrackToKML(const QString& logFileName, const QString& corvaneFolder, const QString& trackName,
                                const QString& description)
{
    KmlWriteResult failure;
    if (!checkName(trackName, failure))
        return reported(failure);
    const QString logPath = resolveInside(TracksFolder(corvaneFolder), logFileName);
    if (logPath.isEmpty())
        return reported(KmlFailure(KmlErrorBadFileName,
                                   QStringLiteral("\"%1\" is not a log file name in the Tracks folder.").arg(logFileName)));
    if (!QFileInfo(logPath).isFile())
        return reported(
            KmlFailure(KmlErrorFileNotFound, QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(logPath))));
    QStringList lines;
    QString error;
    if (!ReadKmlLogLines(logPath, lines, &error))
        return reported(KmlFailure(KmlErrorFileAccess, QStringLiteral("Path/File access error: %1 (%2)")
                                                           .arg(QDir::toNativeSeparators(logPath), error)));
    if (!TrackLogHasGoodFix(lines))
        return reported(KmlFailure(KmlErrorNoPoints, QStringLiteral("The log %1 holds no good position fix: there is no track to export.")
                                                         .arg(logFileName)));
    return reported(WriteKmlFile(corvaneFolder, trackName, TrackKmlDocument(lines, trackName, description)));
}

// ---- a route's points

QString RoutePointBaseName(const GpxPoint& point, int index)
{
    const QString name = TrimAtNul(point.Name).trimmed();
    return name.isEmpty() ? unnamedPointName(index) : name;
}

QByteArray RouteKmlDocument(const QString& routeName, const QString& description, const PointList& points,
                            float boatSpeed)
{
    KmlDocument doc(routeName, description, kKmlGreen, kKmlGreen);
    doc.addLineStyle(kTrackLineStyle, kKmlYellow, kKmlGreen);
    doc.beginLine(kTrackLineStyle);
    for (const GpxPoint& p : points)
        doc.addVertex(p.Lat, p.Lon);
    doc.endLine();
    const QString speed = QStringLiteral(" @ ") + speedText(boatSpeed);
    for (size_t i = 0; i < points.size(); ++i) {
        const QString base = RoutePointBaseName(points[i], int(i));
        doc.addPoint(base + speed, base, points[i].Lat, points[i].Lon);
    }
    return doc.finish();
}

KmlWriteResult SaveRouteAsKML(const QString& corvaneFolder, const QString& routeName, const QString& description,
                              const PointList* exportRoutePoints, float boatSpeed)
{
    KmlWriteResult failure;
    if (!checkName(routeName, failure))
        return reported(failure);
    if (!exportRoutePoints)
        return reported(KmlFailure(KmlErrorNoPoints, QStringLiteral("No route points: choose a route first.")));
    return reported(
        WriteKmlFile(corvaneFolder, routeName, RouteKmlDocument(routeName, description, *exportRoutePoints, boatSpeed)));
}

// ---- a waypoint list

QByteArray WaypointKmlDocument(const QString& fileName, const QString& description, const PointList& points)
{
    KmlDocument doc(fileName, description, kKmlYellow, kKmlWhite);
    for (const GpxPoint& p : points) {
        const QString name = p.Name.trimmed();
        doc.addPoint(name, name, p.Lat, p.Lon);
    }
    return doc.finish();
}

KmlWriteResult SaveWaypointsAsKML(const QString& corvaneFolder, const QString& fileName, const QString& description,
                                  const PointList* exportWaypoints)
{
    KmlWriteResult failure;
    if (!checkName(fileName, failure))
        return reported(failure);
    if (!exportWaypoints)
        return reported(KmlFailure(KmlErrorNoPoints, QStringLiteral("No waypoints: choose a waypoint file first.")));
    // A file with no waypoint gives no Google Earth file: nothing to show there.
    if (exportWaypoints->empty())
        return reported(KmlFailure(KmlErrorNoPoints, QStringLiteral("The waypoint file holds no waypoint: nothing to export.")));
    return reported(WriteKmlFile(corvaneFolder, fileName, WaypointKmlDocument(fileName, description, *exportWaypoints)));
}

} // namespace corvane
