#pragma once
// The GPS boxes of a passage window (position, speed over ground, and course where the window
// has one): the fix as it is now, followed as it changes, as the GPS monitor follows it. Once
// the fix has aged, given way to a warning or gone with the GPS, the boxes say "No data" (a
// readout of the position on one line "No fix") and not available. The window's GPS buttons take
// what the boxes show, never a fix that came after or one that has gone, and say so when they
// show none.

#include <QObject>
#include <optional>

class QLabel;
class QLineEdit;

namespace corvane {

class PassageGps;

class GpsFixBoxes : public QObject {
public:
    struct Boxes {
        QLineEdit* lat = nullptr;
        QLineEdit* lon = nullptr;
        QLabel* speed = nullptr;
        QLineEdit* course = nullptr; // none in some windows
        // A readout of the position on one line ("51.03.00N, 001.30.00E"), in place of the two
        // boxes.
        QLabel* position = nullptr;
        // The speed readout's words round its figure ("SOG = " and " kt.", the figure "0.0"),
        // its not-available text included; none: the figure alone, as a number box takes it.
        QString speedBefore, speedAfter, speedPattern;
    };
    struct Fix {
        float lat = 0, lon = 0;
        std::optional<float> speed, course; // empty: the fix did not send it
    };

    // Shows the fix now and follows it for as long as `window` lives; `gps` null: no GPS.
    GpsFixBoxes(PassageGps* gps, QObject* window, const Boxes& boxes);

    // The fix the boxes show; empty when they show none.
    const std::optional<Fix>& shown() const { return m_shown; }
    // The position shown; false, saying so, when the boxes show no fix.
    bool position(float& lat, float& lon) const;
    // The speed shown as the speed box takes it; empty, saying why, when there is no fix or the
    // fix sent no speed (the box then keeps what it holds).
    std::optional<QString> speedText() const;

private:
    void show();

    PassageGps* m_gps;
    Boxes m_boxes;
    std::optional<Fix> m_shown;
};

} // namespace corvane
