/*
 * Builds the text of an e-mail request for wind data from a chart's limits, and the instructions
 * shown with it. SaildocsGribRequest checks the four limits, widens them and has
 * GribRequestEdgeText write each one, which takes the rounded size from GribRequestEdgeValue and
 * the hemisphere letter from the sign. The address is read separately from the settings and handed
 * to GribRequestInstructions by the caller.
 */
#include "weather/grib_request.h"

#include "platform/settings_store.h"
#include "platform/number_text.h"

#include <QStringList>
#include <cmath>

namespace corvane {

QString GribRequestAddress()
{
    QString address = settings_store::get(QStringLiteral("Settings"), QStringLiteral("GribRequestAddress"),
                                          QString::fromLatin1(DefaultGribRequestAddress))
                          .toString();
    // Line breaks go from inside the text too, while trimmed() clears only its ends. The empty
    // test comes last so that a setting of blanks alone also falls back to the default.
    address.remove(QLatin1Char('\r'));
    address.remove(QLatin1Char('\n'));
    address = address.trimmed();
    if (address.isEmpty())
        address = QString::fromLatin1(DefaultGribRequestAddress);
    return address;
}

// The sign is lost here, so the caller must take the hemisphere from x itself. An exact half moves
// on as well: 34.5 gives 35, and 0 gives 0.5.
float GribRequestEdgeValue(float x)
{
    const float a = std::fabs(x);
    const float n = std::trunc(a);
    const float r = a - n;
    return r < 0.5f ? n + 0.5f : n + 1.0f;
}

QString GribRequestEdgeText(float x, bool latitude)
{
    float value = GribRequestEdgeValue(x);
    if (latitude && value > 90.0f)
        value = 90.0f;
    // Zero counts as north or east.
    const QChar letter = latitude ? (x < 0 ? QLatin1Char('S') : QLatin1Char('N'))
                                  : (x < 0 ? QLatin1Char('W') : QLatin1Char('E'));
    return numtext::singleFileText(value) + letter;
}

GribRequest SaildocsGribRequest(float lowerLat, float upperLat, float leftLon, float rightLon)
{
    GribRequest request;
    const auto isLat = [](float v) { return std::isfinite(v) && std::fabs(v) <= 90.0f; };
    const auto isLon = [](float v) { return std::isfinite(v) && std::fabs(v) <= 360.0f; };
    if (!isLat(lowerLat) || !isLat(upperLat) || !isLon(leftLon) || !isLon(rightLon)) {
        request.message = QStringLiteral("The chart's calibration gives no area on the Earth: no GRIB request was made.");
        return request;
    }
    QString text = QStringLiteral("send gfs:");
    // Rounding raises the size by at most half a degree, so the widening keeps a northern chart's
    // lower edge from ending up inside the chart: 50.2 becomes 49.7, then 50N.
    text += GribRequestEdgeText(lowerLat - 0.5f, true) + QLatin1Char(',');
    text += GribRequestEdgeText(upperLat + 0.5f, true) + QLatin1Char(',');
    text += GribRequestEdgeText(leftLon - 0.5f, false) + QLatin1Char(',');
    text += GribRequestEdgeText(rightLon + 0.5f, false) + QLatin1Char('|');
    text += QStringLiteral("0.25,0.25|");
    QStringList hours;
    for (int h = 0; h <= 120; h += 3)
        hours << QString::number(h);
    text += hours.join(QLatin1Char(',')) + QStringLiteral("|WIND");
    request.text = text;
    return request;
}

QString GribRequestInstructions(const QString& address)
{
    // The address goes in as given; an empty one leaves its line with five blanks.
    const QStringList lines = {
        QStringLiteral("A request for a GRIB file for this chart area"),
        QStringLiteral("has been put into the PC's clipboard."),
        QStringLiteral("send an email to : "),
        QStringLiteral("     ") + address,
        QStringLiteral("with a title of 'grib' and paste only the contents"),
        QStringLiteral("of the clipboard into the body of the email."),
        QStringLiteral("A reply can be expected by return with the"),
        QStringLiteral("grib data as an attachment."),
        QStringLiteral("Save the attachments to your PC and navigate to"),
        QStringLiteral("it in the Grib Import window."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace corvane
