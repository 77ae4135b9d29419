#pragma once
// The one key rule of every box that takes a decimal number.
//
// Such a box takes the digits, "." and the person's decimal separator, and a "," wherever the
// person's separator is not one: in an en_GB desktop "7,5" reaches the box, and the box's reader
// (numtext::typedNumber) refuses it by the box's name, so a comma typed for a point is never
// dropped into a tenfold number ("7,5" read as 75). In a de_DE desktop "." and "," pass, as
// they always did. A box adds the other characters its own rule takes (a sign, hemisphere
// letters), may enter lower-case letters as their capitals, beeps or stays silent at a refused
// character, and may stop taking characters once it is full.
//
// Only typed characters are judged (typedCharacter): Tab, Shift+Tab, Return, Esc, Backspace,
// the moves and the shortcuts keep their meaning. Text that arrives other than by typing is not
// filtered; the reader judges it.

#include <QObject>
#include <QString>

class QWidget;

namespace corvane {

struct DecimalKeys {
    QString extra;       // the other characters the box takes ("-+", "NS")
    QString toCapitals;  // lower-case letters entered as their capitals ("ns")
    bool beep = true;    // a refused character beeps; false drops it silently
    int maxLength = 0;   // a box holding this many characters takes no more typed ones; 0: no limit

    DecimalKeys& also(const QString& chars, const QString& capitals = {})
    {
        extra = chars;
        toCapitals = capitals;
        return *this;
    }
    DecimalKeys& silent(bool quiet = true)
    {
        beep = !quiet;
        return *this;
    }
    DecimalKeys& fullAt(int length)
    {
        maxLength = length;
        return *this;
    }
};

// Whether a decimal box with the extra characters `extra` takes the typed character `c`.
bool decimalBoxTakes(QChar c, const QString& extra = {});

class DecimalBoxFilter : public QObject {
public:
    // Installs the rule on `box`: a line edit, or an editable combo box (and its line edit).
    static DecimalBoxFilter* install(QWidget* box, DecimalKeys keys = DecimalKeys());
    // The rule installed on `box`, or null: the box takes no decimal number by its keys.
    static const DecimalBoxFilter* of(const QWidget* box);
    const DecimalKeys& keys() const { return m_keys; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DecimalBoxFilter(QWidget* box, DecimalKeys keys);
    QWidget* m_box;
    DecimalKeys m_keys;
};

} // namespace corvane
