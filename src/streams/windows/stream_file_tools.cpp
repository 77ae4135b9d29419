#include "streams/windows/stream_file_tools.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/folders.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_select_l25.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace corvane {

SaveDiamondsResult saveDiamondsToFile(const std::vector<DiamondRecord>& diamonds, const QString& path)
{
    SaveDiamondsResult r;
    std::vector<DiamondRecord> records{DiamondRecord{}};
    for (size_t i = 1; i < diamonds.size(); ++i)
        if (inLoadedLatitudeBand(diamonds[i].Lat))
            records.push_back(diamonds[i]);
    if (records.size() < 2) {
        // Nothing to save: an earlier save is not replaced by a file of zeros.
        r.nothingToSave = true;
        return r;
    }
    r.ok = writeDiamondFile(path, records, &r.error);
    r.written = r.ok ? static_cast<int>(records.size()) - 1 : 0;
    return r;
}

void SaveTidalDiamonds(QWidget* parent)
{
    const QString name = Config.TidalAreaName.trimmed() + QStringLiteral("001.l25");
    const QString path = resolveInside(joinPath(appFolder(), QStringLiteral("TS")), name);
    if (path.isEmpty()) {
        ShowMessage(QStringLiteral("Bad file name: ") + name, ApplicationTitle(), MessageIcon::Information, parent);
        return;
    }
    const SaveDiamondsResult r = saveDiamondsToFile(Diamond, path);
    if (r.nothingToSave) {
        ShowMessage(QStringLiteral("No tidal diamonds are loaded: nothing was saved, ") + name + QStringLiteral(" is left as it was."),
                    ApplicationTitle(), MessageIcon::Information, parent);
        return;
    }
    if (!r.ok) {
        ShowMessage(QStringLiteral("An error occurred nothing was saved \n") + r.error,
                    ApplicationTitle(), MessageIcon::Information, parent);
        return;
    }
    ShowMessage(QString::number(r.written) + QStringLiteral(" Data records written to file ") + name,
                ApplicationTitle(), MessageIcon::Information, parent);
}

MergeResult mergeDiamondFiles(const QString& mainPath, const QString& mergePath, const QString& outPath)
{
    MergeResult r;
    if (mainPath.isEmpty() || mergePath.isEmpty()) {
        r.error = QStringLiteral("Choose the main area file and the area file to merge.");
        return r;
    }
    const QString out = QFileInfo(outPath).absoluteFilePath();
    for (const QString& in : {mainPath, mergePath}) {
        const QFileInfo fi(in);
        if (fi.absoluteFilePath() == out || (QFileInfo::exists(outPath) && fi.canonicalFilePath() == QFileInfo(outPath).canonicalFilePath())) {
            r.error = QStringLiteral("The output file must not be one of the files being merged.");
            return r;
        }
    }
    // Both files through the diamond reader: a record it refuses is named in the problems and
    // carried into no output.
    const DiamondFileRead mainRead = readDiamondFile(mainPath);
    const DiamondFileRead mergeRead = readDiamondFile(mergePath);
    for (const DiamondFileRead* read : {&mainRead, &mergeRead}) {
        if (!read->ok || read->missing) {
            r.error = QFileInfo(read->problems.file).fileName() + QStringLiteral(": ") + read->error;
            return r;
        }
    }
    const std::vector<DiamondRecord>& mainRecords = mainRead.records;
    const std::vector<DiamondRecord>& mergeRecords = mergeRead.records;
    for (const DiamondFileRead* read : {&mainRead, &mergeRead})
        if (!read->problems.empty())
            r.problems.push_back(read->problems);
    // A record of zeros is no diamond: kept only as the output's first record (the placeholder
    // a saved file starts with), never written among the diamonds, where it would read as one
    // at 0,0.
    const auto zeros = [](const DiamondRecord& d) { return d.sameData(DiamondRecord{}); };
    std::vector<DiamondRecord> output;
    for (size_t i = 0; i < mainRecords.size(); ++i) {
        if (mainRecords[i].RecordNo > 1 && zeros(mainRecords[i]))
            ++r.zerosLeftOutOfMain;
        else
            output.push_back(mainRecords[i]);
    }
    const size_t copied = output.size();
    for (size_t i = 0; i < mergeRecords.size(); ++i) {
        const DiamondRecord& m = mergeRecords[i];
        if (zeros(m)) {
            if (m.RecordNo > 1)
                ++r.zerosLeftOutOfMerge;
            continue;
        }
        if (!(m.Lon < kMergeEastLimitDegrees))
            continue;
        bool near = false;
        for (const DiamondRecord& d : mainRecords) {
            float distance = 0, bearing = 0;
            DistanceAndBearing(m.Lat, m.Lon, d.Lat, d.Lon, distance, bearing);
            if (distance < kMergeSameDiamondNm) {
                near = true;
                break;
            }
        }
        if (!near) {
            output.push_back(m);
            ++r.added;
        }
    }
    r.mainRecords = static_cast<int>(copied);
    // Two files that hold no diamond between them give nothing to merge: no file is written
    // (an earlier one of that name stays as it was), and the window says so.
    if (std::none_of(output.begin(), output.end(), [&](const DiamondRecord& d) { return !zeros(d); })) {
        std::vector<LoadProblems> problems = std::move(r.problems);
        r = MergeResult{};
        r.problems = std::move(problems);
        r.nothingToMerge = true;
        r.error = QFileInfo(mainPath).fileName() + QStringLiteral(" and ") + QFileInfo(mergePath).fileName()
                  + QStringLiteral(" hold no diamond: there is nothing to merge, and ") + QFileInfo(outPath).fileName()
                  + QStringLiteral(" was not written.");
        return r;
    }
    r.ok = writeDiamondFile(outPath, output, &r.error);
    if (!r.ok) {
        r.added = 0;
        r.zerosLeftOutOfMain = r.zerosLeftOutOfMerge = 0;
    }
    return r;
}

QString zerosLeftOutText(const MergeResult& r, const QString& mainName, const QString& mergeName, const QString& outName)
{
    const int total = r.zerosLeftOutOfMain + r.zerosLeftOutOfMerge;
    if (!r.ok || total == 0)
        return {};
    QStringList where;
    if (r.zerosLeftOutOfMain > 0)
        where << QString::number(r.zerosLeftOutOfMain) + QStringLiteral(" in ") + mainName;
    if (r.zerosLeftOutOfMerge > 0)
        where << QString::number(r.zerosLeftOutOfMerge) + QStringLiteral(" in ") + mergeName;
    return QString::number(total) + (total == 1 ? QStringLiteral(" record of zeros was") : QStringLiteral(" records of zeros were"))
        + QStringLiteral(" left out of ") + outName + QStringLiteral(" (") + where.join(QStringLiteral(", "))
        + QStringLiteral("): a record of zeros holds no diamond.");
}

bool LoadSecondDiamondFile(QWidget* parent, const QString& path, QString& secondDiamondFileName, int16_t& secondDiamondIndex)
{
    QString error;
    LoadProblems problems;
    if (!loadSecondDiamonds(path, &error, &problems)) {
        ShowMessage(QStringLiteral("LoadSlDiamondsError ") + error,
                    ApplicationTitle(), MessageIcon::Information, parent);
        return false;
    }
    // The records the reader refused are named once, here; F11 never steps onto them.
    if (!problems.empty())
        ShowMessage(problems.text(QStringLiteral("LoadSlDiamonds")), ApplicationTitle(), MessageIcon::Information, parent);
    secondDiamondFileName = QFileInfo(path).fileName();
    secondDiamondIndex = 0;
    return true;
}

bool ChooseSecondDiamondFile(QWidget* parent, QString& secondDiamondFileName, int16_t& secondDiamondIndex)
{
    FrmSelectL25 w(parent);
    w.exec();
    if (w.chosenPath().isEmpty())
        return false;
    return LoadSecondDiamondFile(parent, w.chosenPath(), secondDiamondFileName, secondDiamondIndex);
}

namespace {
// A record at 0,0 is the empty record a save starts with (or zeros in its place): it has no
// position to centre on or mark, and no diamond to copy.
bool isEmptyRecord(const DiamondRecord& d) { return d.Lat == 0 && d.Lon == 0; }
} // namespace

SecondDiamondStep NextSecondDiamond(QWidget* parent, const QString& secondDiamondFileName, int16_t& secondDiamondIndex)
{
    SecondDiamondStep step;
    if (secondDiamondFileName.isEmpty())
        return step;
    const int last = static_cast<int>(SecondDiamonds.size()) - 1;
    if (secondDiamondIndex < 0)
        secondDiamondIndex = 0;
    if (secondDiamondIndex < last) {
        ++secondDiamondIndex;
        const DiamondRecord& d = SecondDiamonds[static_cast<size_t>(secondDiamondIndex)];
        // The record's own number in the file: a record the reader refused is not in the walk.
        const QString recordNo = QString::number(d.RecordNo);
        if (isEmptyRecord(d)) {
            step.statusText = QStringLiteral("No in File ") + recordNo + QStringLiteral(" : empty record, no position");
            return step;
        }
        step.shown = true;
        step.lat = d.Lat;
        step.lon = d.Lon;
        step.statusText = QStringLiteral("No in File ") + recordNo + QStringLiteral(" : ")
            + FormatLatitudePrecise(d.Lat) + QStringLiteral(", ") + FormatLongitudePrecise(d.Lon);
        return step;
    }
    ShowMessage(QStringLiteral("End of File"), ApplicationTitle(), MessageIcon::Information, parent);
    return step;
}

bool AppendSecondDiamond(int16_t index)
{
    // Element 0 is the placeholder, not a diamond of the file: there is nothing to copy before
    // the first F11.
    if (index < 1 || index >= static_cast<int>(SecondDiamonds.size()))
        return false;
    DiamondRecord d = SecondDiamonds[static_cast<size_t>(index)];
    // A record whose values no diamond holds never reaches SecondDiamonds: the reader refused it.
    if (isEmptyRecord(d)) {
        ShowMessage(QStringLiteral("Diamond %1 of the second file is not copied: it is an empty record, with no position").arg(d.RecordNo),
                    ApplicationTitle());
        return false;
    }
    AppendToDiamondTable(d);
    return true;
}

} // namespace corvane
