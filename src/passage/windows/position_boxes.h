#pragma once
// A window's latitude and longitude boxes that are filled from stored positions (a route point,
// a waypoint, the fix, a man-overboard mark) as well as typed into. A box still showing the text
// it was filled with gives that position exactly, never the rounded minutes it shows (a comma
// locale's shown form cuts the hundredths); a box the person changed is read as typed, by the
// leg set-up's position rules.

#include "foundation/windows/stored_boxes.h"

#include <QString>
#include <optional>

class QLineEdit;

namespace corvane {

class PositionBoxes {
public:
    // Shows the position in the two boxes, in the program's position text.
    void show(QLineEdit* latBox, QLineEdit* lonBox, float lat, float lon);
    // Empties a box: what is typed into it next is read as typed.
    void clear(QLineEdit* box);
    // The stored position behind a box whose text is unchanged; none for a changed or typed box.
    std::optional<float> stored(const QLineEdit* box, bool latitude) const;
    // The box's position: the stored one while unchanged, else the text as ReadPositionText reads it.
    bool read(const QLineEdit* box, bool latitude, float& value) const;
    // The same, naming the box in the refusal (ReadPositionBox); empty when `value` was set.
    QString readBox(const QString& name, const QLineEdit* box, bool latitude, float& value) const;

private:
    StoredBoxes m_boxes;
};

} // namespace corvane
