/*
 * Keeps a window's GPS boxes in step with the boat's own fix. The constructor shows the fix once
 * and has show() run again on changes, each run replacing m_shown together with the texts. The
 * getters for the buttons read m_shown alone and do not ask the GPS again.
 */
#include "passage/windows/gps_fix_boxes.h"

#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "passage/windows/passage_window_seams.h"
#include "platform/number_text.h"

#include <QLabel>
#include <QLineEdit>

namespace corvane {

GpsFixBoxes::GpsFixBoxes(PassageGps* gps, QObject* window, const Boxes& boxes)
    : QObject(window), m_gps(gps), m_boxes(boxes)
{
    show();
    if (m_gps)
        m_gps->watchFix(this, [this] { show(); });
}

void GpsFixBoxes::show()
{
    // Starts afresh on every run. Its figures reach the boxes only behind a test of m_shown, so
    // the zeros of an unfilled fix are not shown as a position.
    Fix f;
    if (m_gps && m_gps->ownBoatFix(f.lat, f.lon, f.speed, f.course))
        m_shown = f;
    else
        m_shown.reset();
    const QString noData = QStringLiteral("No data");
    if (m_boxes.lat)
        m_boxes.lat->setText(m_shown ? FormatLatitude(f.lat) : noData);
    if (m_boxes.lon)
        m_boxes.lon->setText(m_shown ? FormatLongitude(f.lon) : noData);
    if (m_boxes.position)
        m_boxes.position->setText(m_shown ? FormatLatitude(f.lat) + QStringLiteral(", ") + FormatLongitude(f.lon)
                                          : QStringLiteral("No fix"));
    // A speed or course the fix did not send reads so, never as a 0; a figure in the person's
    // form, which every number box also takes.
    const QString speed = !(m_shown && f.speed) ? NotAvailableText()
                          : m_boxes.speedPattern.isEmpty() ? numtext::singleLocaleText(*f.speed)
                                                           : numtext::formatLocale(*f.speed, m_boxes.speedPattern);
    // The closing words follow a real figure only, so no unit trails the not-available text.
    // Unlike the other boxes, the speed label is used without a null test, so every window must
    // supply one.
    m_boxes.speed->setText(m_boxes.speedBefore + speed + (m_shown && f.speed ? m_boxes.speedAfter : QString()));
    if (m_boxes.course)
        m_boxes.course->setText(m_shown && f.course ? numtext::singleLocaleText(*f.course) : NotAvailableText());
}

bool GpsFixBoxes::position(float& lat, float& lon) const
{
    if (!m_shown) {
        ShowMessage(QStringLiteral("No GPS position"));
        return false;
    }
    lat = m_shown->lat;
    lon = m_shown->lon;
    return true;
}

std::optional<QString> GpsFixBoxes::speedText() const
{
    if (!m_shown) {
        ShowMessage(QStringLiteral("No GPS fix - the speed is unchanged."));
        return std::nullopt;
    }
    // This tests whether a speed was sent, not its size: a sent 0 is a valid speed and is
    // returned.
    if (!m_shown->speed) {
        ShowMessage(QStringLiteral("The GPS sends no speed over ground - the speed is unchanged."));
        return std::nullopt;
    }
    return numtext::singleLocaleText(*m_shown->speed);
}

} // namespace corvane
