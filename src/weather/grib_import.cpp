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
    if (im.read.messagesFound == 0 && !im.notices.isEmpty()) {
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
