#pragma once
// One import of a GRIB file: the walk, then the wind file built from what it decoded. The
// import window shows `lines` in its list, `notices` and `message` to the user.

#include "weather/grib_file.h"
#include "weather/wind_file.h"

#include <QString>
#include <QStringList>

namespace corvane {

struct GribImport {
    GribReadResult read;
    bool windFileWritten = false;
    // "File Imported", or why the wind file was left as it was.
    QString message;
    // What the walk and the build left out, one line each.
    QStringList notices;
};

// Reads `gribPath` and replaces the wind file at `windPath` with its wind. A file that cannot
// be read, an empty one, one without any GRIB message (a file chosen by mistake) or one whose
// messages were all left out leaves the wind file as it was. Filler between or after the
// messages gives one note among the notices, not a failure.
GribImport ImportGribFile(const QString& gribPath, const QString& windPath);

} // namespace corvane
