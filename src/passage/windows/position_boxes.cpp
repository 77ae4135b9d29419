/*
 * Fills position boxes and reads them back, both readers asking stored() first and parsing the
 * box's text only when it gives nothing.
 */
#include "passage/windows/position_boxes.h"

#include "foundation/position_text.h"
#include "passage/leg_setup_text.h"

#include <QLineEdit>

namespace corvane {

void PositionBoxes::show(QLineEdit* latBox, QLineEdit* lonBox, float lat, float lon)
{
    m_boxes.fill(latBox, FormatLatitude(lat), lat);
    m_boxes.fill(lonBox, FormatLongitude(lon), lon);
}

void PositionBoxes::clear(QLineEdit* box)
{
    m_boxes.clear(box);
}

std::optional<float> PositionBoxes::stored(const QLineEdit* box, bool latitude) const
{
    if (m_boxes.changed(box))
        return std::nullopt;
    const EntryCheck entry = latitude ? m_boxes.latitude(box) : m_boxes.longitude(box);
    // An unchanged box whose entry is not ok counts as having nothing stored, so read() and
    // readBox() go on to its text.
    if (!entry.ok)
        return std::nullopt;
    return static_cast<float>(entry.number);
}

bool PositionBoxes::read(const QLineEdit* box, bool latitude, float& value) const
{
    // The test is on the optional, not on the number: a stored 0 (equator or Greenwich) is still a
    // position.
    if (const std::optional<float> kept = stored(box, latitude)) {
        value = *kept;
        return true;
    }
    return ReadPositionText(box->text(), latitude, value);
}

QString PositionBoxes::readBox(const QString& name, const QLineEdit* box, bool latitude, float& value) const
{
    if (const std::optional<float> kept = stored(box, latitude)) {
        value = *kept;
        return {};
    }
    return ReadPositionBox(name, box->text(), latitude, value);
}

} // namespace corvane
