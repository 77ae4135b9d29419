/*
 * Brings the benchmark to the state the program has after loading an area. It first settles the
 * folders through environment variables, then runs a LoadingChain in the order settings, working
 * time, chosen area, area data, and last checks that diamonds and port tides really arrived. The
 * results are left in the program's globals, such as Config, Diamond and PortTideSummaries, where
 * the calculations find them.
 */
#include "program_start.h"

#include "app/loading_chain.h"
#include "app/program_loading.h"
#include "bench_args.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "streams/diamonds.h"
#include "tides/reference_ports.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace corvane::bench {

namespace {

// The folders of a first start, kept until the benchmark ends.
std::unique_ptr<QTemporaryDir>& firstStartFolder()
{
    // Being static, the folder outlives the call that makes it; its destructor removes it with its
    // contents at normal exit.
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    // The canonical path resolves symbolic links, but it is empty for a file that does not exist,
    // so two missing files would compare equal. Cleaned absolute paths are compared instead unless
    // both exist.
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

} // namespace

void messagesToStandardError()
{
    setMessageHandler([](const QString& text, const QString&) {
        QString t = text;
        // Line ends are unified first, so that no carriage return is left before the indent:
        // "a\r\nb" prints as "message: a" and then "  b".
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        std::fprintf(stderr, "message: %s\n", qPrintable(t.replace(QLatin1Char('\n'), QStringLiteral("\n  "))));
    });
}

int startAsTheProgram(const QString& areaFile, const std::string& areaName, int day, int year, float hours)
{
    // For /x/TS/NAME.l25 this gives /x/TS/.., which is /x. A variable set to an empty text counts
    // as not set.
    if (qEnvironmentVariableIsEmpty("CORVANE_APP_DIR"))
        qputenv("CORVANE_APP_DIR", QFileInfo(areaFile).dir().absoluteFilePath(QStringLiteral("..")).toLocal8Bit());
    // One temporary folder serves both variables, and one that is already set keeps its value.
    // After this both are set, so a later call skips the block and keeps the first folder.
    if (qEnvironmentVariableIsEmpty("CORVANE_APPDATA") || qEnvironmentVariableIsEmpty("CORVANE_DOCUMENTS")) {
        auto& folder = firstStartFolder();
        folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid())
            return refuseInput(QDir::tempPath().toStdString(), "no temporary folder can be made there for the settings");
        if (qEnvironmentVariableIsEmpty("CORVANE_APPDATA"))
            qputenv("CORVANE_APPDATA", folder->filePath(QStringLiteral("AppData")).toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("CORVANE_DOCUMENTS"))
            qputenv("CORVANE_DOCUMENTS", folder->filePath(QStringLiteral("Documents")).toLocal8Bit());
    }
    // The area is the file's name in the program folder's TS folder, as the chart choice keeps it.
    const QString areaTitle = QFileInfo(areaFile).completeBaseName();
    const QString areaPath = QDir(appFolder()).filePath(QStringLiteral("TS/") + areaTitle + QStringLiteral(".l25"));
    // The chain is given only the area's title, not its path. With CORVANE_APP_DIR naming another
    // folder, a file of the same name there would be loaded instead of the one asked for.
    if (!sameFile(areaFile, areaPath))
        return refuseInput(areaName, "an area's diamond file is NAME.l25 in the program folder's TS folder, "
                                         + QDir::toNativeSeparators(areaPath).toStdString());
    messagesToStandardError();

    LoadingChain chain;
    chain.setFailureReport([](const QString& step, const QString& detail) {
        std::fprintf(stderr, "loading step %s failed%s%s\n", qPrintable(step), detail.isEmpty() ? "" : ": ",
                     qPrintable(detail));
    });
    // The benchmark reads no waypoint file: a first start's sample file is not written.
    addSettingsStep(chain, {}, {});
    // Placed after the settings and before the area steps, because the day's tides are worked out
    // for this date.
    chain.addAction(QStringLiteral("WorkingTime"), [day, year, hours] {
        ProgramYear = int16_t(year);
        ProgramDayOfYear = int16_t(day);
        ProgramHours = hours;
        UserTimeSet = -1;
        RefreshSavedProgramTime();
    });
    chain.addAction(QStringLiteral("AreaChosen"), [areaTitle] { Config.TidalAreaName = areaTitle; });
    ProgramAreaData data;
    addAreaSteps(chain, data);
    // A failed step does not end the start by itself: the checks below decide whether enough was
    // loaded to go on.
    const QStringList failed = chain.run();

    // Entry 0 is not counted as a diamond, so a size of 1 still means none.
    if (Diamond.size() <= 1)
        return refuseInput(areaName, "it holds no diamond that can be used");
    if (failed.contains(QStringLiteral("InitialiseTides")))
        return refuseInput(refPortsFilePath().toStdString(), "the reference ports file cannot be opened");
    int ports = 0;
    for (size_t j = 1; j < PortTideSummaries.size(); ++j)
        ports += PortTideSummaries[j].Valid ? 1 : 0;
    // One usable port is enough to go on. The count in the message leaves out entry 0, and the
    // test for an empty list keeps the unsigned size from wrapping below zero.
    if (ports == 0)
        return refuseInput(refPortsFilePath().toStdString(),
                           "none of the " + std::to_string(RefPortNumbers.empty() ? 0 : RefPortNumbers.size() - 1)
                               + " reference ports the diamonds name can be used");
    std::printf("# loaded as the program starts: settings %s, area %s (%d diamonds), %d reference ports with tides "
                "for %s\n",
                qPrintable(QDir::toNativeSeparators(ConfigFilePath())), qPrintable(areaTitle), int(Diamond.size()) - 1,
                ports, qPrintable(QDate(year, 1, 1).addDays(day - 1).toString(QStringLiteral("yyyy-MM-dd"))));
    return 0;
}

} // namespace corvane::bench
