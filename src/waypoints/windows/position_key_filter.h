#pragma once
// Applies the latitude or longitude key rules to a line edit: refused typed characters are
// dropped (the longitude box beeps), lower-case hemisphere letters are entered in upper case.
// Keys that type nothing (Tab, Return, Esc, moves, deletes) keep their meaning, and pasted text
// is not filtered; the commands check the text when they use it.

#include <QObject>

class QLineEdit;

namespace corvane {

class PositionKeyFilter : public QObject {
public:
    enum Kind { Latitude, Longitude };
    PositionKeyFilter(QLineEdit* box, Kind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_box;
    Kind m_kind;
};

} // namespace corvane
