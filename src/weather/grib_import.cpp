#include "weather/grib_import.h"

namespace corvane {

GribImport ImportGribFile(const QString& gribPath, const QString& windPath)
{
    GribImport im;
    im.read = ReadGribFile(gribPath);
    im.notices = im.read.notices;
    if (!im.read.opened) {
        im.message = im.notices.isEmpty() ? QStringLiteral("The GRIB file could not be read") : im.notices.first();
        return im;
    }
    // Filler is no fault: one quiet note after whatever else there is to say.
    if (!im.read.fillerNote.isEmpty())
        im.notices << im.read.fillerNote;
    // An empty file, or one without any message, is no forecast: the wind file the user
    // imported before is kept.
    if (im.read.messagesFound == 0) {
        im.message = QStringLiteral("The file holds no GRIB message - the wind file is unchanged");
        return im;
    }
    if (im.read.messagesFound > 0 && im.read.GribMessages.empty()) {
        im.message = QStringLiteral("No message of the file could be read - the wind file is unchanged");
        return im;
    }
    const WindFileWrite w = BuildWindFile(im.read.GribMessages, windPath);
    im.notices << w.notices;
    im.windFileWritten = w.written;
    im.message = w.message;
    return im;
}

} // namespace corvane
