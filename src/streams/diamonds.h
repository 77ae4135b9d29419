#pragma once
// The program-wide diamond tables of the current sea area and their loaders.
//   Diamond         the area's diamonds: element 0 all zero, 1..n in file order (25 < Lat < 80)
//   SecondDiamonds  every sound record of a second diamond file in file order (element 0 all
//                   zero); a record the reader refuses is not among them
//   RefPortNumbers  (declared with the reference port tides in tides/reference_ports.h) the
//                   distinct reference ports of the area's diamond file, filled by FindRefPorts
// Each loaded diamond keeps its record number in the file (DiamondRecord::RecordNo).

#include "streams/diamond_file.h"
#include "streams/diamond_record.h"
#include "tides/reference_ports.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace corvane {

extern std::vector<DiamondRecord> Diamond;
extern std::vector<DiamondRecord> SecondDiamonds;

// <App>/TS/<Config.TidalAreaName trimmed>.l25
QString AreaDiamondFilePath();

// Rebuilds Diamond from the area's diamond file, the diamonds a second file added to that same
// file's table (AppendToDiamondTable) after its records. On an error shows "LoadDiamondsError " + the
// reason; Diamond keeps what was read before it. A missing file is reported (and not created):
// the area has no diamonds. A file of the wrong length, an empty one, or one with records out of
// bounds is reported in one message naming the file and the records; the sound records load.
// Diamonds whose spring and neap ranges are equal are reported once here (their spring rates
// are used).
void LoadDiamonds();
// Rebuilds SecondDiamonds from <App>/TS/<fileName trimmed> (a bare file name). On an error shows
// "LoadSlDiamondsError " + the reason and leaves element 0 only. Returns false on an error. A file
// with refused records or an incomplete end is reported as LoadDiamonds reports it.
bool LoadSlDiamonds(const QString& fileName);
// Rebuilds SecondDiamonds from every sound record of the file at `path` (no latitude filter),
// each keeping its record number; the records the reader refuses are left out and named in
// `problems`. On a failure SecondDiamonds holds element 0 only and `error` gets the reason.
bool loadSecondDiamonds(const QString& path, QString* error = nullptr, LoadProblems* problems = nullptr);
// Rebuilds RefPortNumbers from the area's diamond file; a file that cannot be opened leaves it
// as it was, silently.
void FindRefPorts();

// Diamond as LoadDiamonds read it follows the area's file, in two parts:
// - LookAtAreaDiamondFile() asks the disk: when the area's file as it stands now (its stamp) is
//   not the file Diamond was read from (another program changed it) and Diamond is still that
//   load, the file is read again (LoadDiamonds, FindRefPorts), as a fresh start reads it. It is
//   called once where a reader of the streams begins (a command, a paint, a calculation's or a
//   sweep's start, the AIS predictions' check), never once per look-up.
// - FollowAreaDiamondFile() asks the disk nothing: when this program has written the area's
//   file since (the diamond editor works on the file alone) it reads it again likewise. A
//   counter compare; every stream look-up starts with it.
void LookAtAreaDiamondFile();
void FollowAreaDiamondFile();
// Where a reader of the tidal streams begins: the area's diamond file and the reference ports
// file looked at as they stand (LookAtAreaDiamondFile, LookAtRefPortsFile), once.
void LookAtStreamFiles();

// A diamond of a second file added after the area's diamonds (F12). It stays in the table when
// the area's file is read again (changed by this program or another), after the file's records,
// until the loading chain reads the area afresh (ForgetAddedDiamonds) or another area's file is
// read.
void AppendToDiamondTable(const DiamondRecord& d);
void ForgetAddedDiamonds();

// Code that changes Diamond in place (not through LoadDiamonds) calls this so that the stream
// look-ups see the change. Appending or replacing the table is noticed without it.
void DiamondTableChanged();
// Counter raised by every change of Diamond made through the functions above.
uint64_t diamondTableGeneration();

} // namespace corvane
