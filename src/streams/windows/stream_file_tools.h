#pragma once
// The stream file tools with which a data preparer builds diamond files: saving the area's
// diamonds (with those copied in from a second file) to "<area>001.l25", walking a second
// diamond file on the chart (F8 choose and load, F11 next diamond, F12 copy it into the area's
// table) and merging two diamond files into a third. The windows are in frm_select_l25.h and
// frm_merge_tidal_streams.h.

#include "platform/load_problems.h"
#include "streams/diamond_record.h"

#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

namespace corvane {

// ---- Save ------------------------------------------------------------------------------
struct SaveDiamondsResult {
    bool ok = false;
    int written = 0;   // diamonds written after the all-zero first record
    bool nothingToSave = false; // no diamond in the band: nothing written, the file left alone
    QString error;
};
// Writes an all-zero record 1 and then every diamond of `diamonds` (elements 1..) inside the
// latitude band the area loader reads (25 < Lat < 80), replacing `path` atomically. With no
// diamond to save nothing is written (nothingToSave) and an earlier file stays as it was.
SaveDiamondsResult saveDiamondsToFile(const std::vector<DiamondRecord>& diamonds, const QString& path);
// "Save Tidal Diamonds": Diamond to <App>/TS/<Config.TidalAreaName trimmed>001.l25, then the
// message "<n> Data records written to file <name>" (or the reason it could not be written);
// with no diamonds loaded it says so and writes nothing.
void SaveTidalDiamonds(QWidget* parent);

// ---- Merge -----------------------------------------------------------------------------
struct MergeResult {
    bool ok = false;
    int mainRecords = 0; // records copied from the main file
    int added = 0;       // records of the second file added after them
    // Records of zeros left out: those of the main file after its first record, those of the
    // file to merge after its first (a first record of zeros is the placeholder a save writes).
    int zerosLeftOutOfMain = 0;
    int zerosLeftOutOfMerge = 0;
    bool nothingToMerge = false; // neither file holds a diamond: nothing written
    QString error;       // the reason when !ok
    // What the diamond reader refused in either file (records, an incomplete end): those records
    // are in no output.
    std::vector<LoadProblems> problems;
};
// Distance under which a record of the file to merge counts as the same diamond as a main record.
constexpr float kMergeSameDiamondNm = 2.5f;
// Records of the file to merge lying this far east or further are left out of a merge.
constexpr float kMergeEastLimitDegrees = 12.0f;
// The main file's records, then every record of the file to merge that lies west of 12 degrees
// east and at least 2.5 nm from every main record, written to outPath atomically. A record of
// zeros holds no diamond: the main file's first record is copied as the output's first whatever
// it holds, the file to merge's first is left out when it is zeros, and every other record of
// zeros in either file is left out and counted. Refuses an output that is one of the two
// inputs, inputs that cannot be read, and two inputs that hold no diamond between them (empty
// files, records of zeros: nothingToMerge); then no file is written. The inputs are never changed.
MergeResult mergeDiamondFiles(const QString& mainPath, const QString& mergePath, const QString& outPath);

// The merge window's report of the records of zeros a merge left out; empty when it left none.
QString zerosLeftOutText(const MergeResult& r, const QString& mainName, const QString& mergeName, const QString& outName);

// ---- Second diamond file (keys F8, F11, F12 of the chart while the Tools menu is shown) ---
// Loads every sound record of the file at `path` into SecondDiamonds, and on success sets
// `secondDiamondFileName` to its file name and starts the walk again (`secondDiamondIndex` 0).
// The records the reader refuses, and an incomplete end, are named in one message as the area's
// load names them, and are never stepped onto. A file that cannot be read shows
// "LoadSlDiamondsError " and the reason and leaves SecondDiamonds with element 0 only.
bool LoadSecondDiamondFile(QWidget* parent, const QString& path, QString& secondDiamondFileName, int16_t& secondDiamondIndex);
// F8: the "Load TidalStream (l25)" window, then the chosen file loaded as above. Nothing
// changes when no file was chosen. Returns true when a file was loaded.
bool ChooseSecondDiamondFile(QWidget* parent, QString& secondDiamondFileName, int16_t& secondDiamondIndex);

struct SecondDiamondStep {
    bool shown = false;  // a diamond to centre the chart on and mark
    float lat = 0;
    float lon = 0;
    QString statusText;  // "No in File 3 : 50.30.000N, 001.15.000W" (the record's number in the file)
};
// F11: the next diamond of the second file; at the last one, the "End of File" box. Does
// nothing while no second file is chosen. An empty record (at 0,0) is stepped over with nothing
// to show: its status text says it is empty.
SecondDiamondStep NextSecondDiamond(QWidget* parent, const QString& secondDiamondFileName, int16_t& secondDiamondIndex);
// F12: appends element `index` of SecondDiamonds to Diamond (not to any file). Ignored while no
// second file is loaded, before the first F11 (index 0, the empty placeholder) and when the
// index is outside the file.
bool AppendSecondDiamond(int16_t index);

} // namespace corvane
