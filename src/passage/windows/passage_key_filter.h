#pragma once
// The key rules of the passage windows' boxes: each kind of box takes its own characters,
// lower-case hemisphere letters are entered in upper case, and any other typed character is
// dropped (with a beep, or silently where the box says so). Keys that type nothing (Tab, Return,
// Esc, moves, deletes, pastes) pass: the commands check the text when they use it. A box that
// takes a decimal number has the one rule of such boxes (DecimalBoxFilter).

#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace corvane {

class PassageKeyFilter : public QObject {
public:
    enum Kind {
        Latitude,  // digits, ".", "N", "S"
        Longitude, // digits, ".", "E", "W"
        Refuse,    // drops every typed character (silently)
        Drop,      // drops the characters of `dropped` (silently), the rest pass
    };
    PassageKeyFilter(QLineEdit* box, Kind kind, bool beep = true);
    PassageKeyFilter(QPlainTextEdit* box, Kind kind, const QString& dropped = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* m_box;
    Kind m_kind;
    bool m_beep = true;
    QString m_dropped;
};

} // namespace corvane
