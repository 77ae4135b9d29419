#pragma once
// The computed track over ground as plain text: one line a track point, from element 1 on
// (element 0, the start, is never written). A point whose latitude is exactly 0 is no point of
// the track and is left out; the numbers of the others are their own track indexes, so a gap
// shows where it was (0001, 0002, 0004 ...).
//
//   file line:  "0001, 50.30.00N, 001.15.00W"   (index first, comma and blank)
//   list line:  "50.30.00N,001.15.00W,"0001""   (what the export window lists)

#include "passage/passage_types.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace corvane {

// The track index as the file writes it: four digits up to 999, the plain number above.
QString CogIndexText(int index);

QString CogExportFileLine(int index, const CogPoint& point);
QString CogExportListLine(int index, const CogPoint& point);

// Every line of the file for the track, in index order.
QStringList CogExportFileLines(const std::vector<CogPoint>& points);
// The export window's list: empty unless the track's last index is above 1.
QStringList CogExportListLines(const std::vector<CogPoint>& points);

// The folder the export goes to unless another is chosen: <Documents>/CorvaneVexa/Tracks/.
QString DefaultCogExportFolder(const QString& documentsFolder);
inline QString DefaultCogExportFileName() { return QStringLiteral("CorvaneCOG.txt"); }

// Writes the file lines, each ended by CR LF, single-byte text, replacing the file at `path`
// atomically: a write that fails leaves any old file whole and returns false with a description.
bool WriteCogTextFile(const QString& path, const std::vector<CogPoint>& points, QString* error = nullptr);

} // namespace corvane
