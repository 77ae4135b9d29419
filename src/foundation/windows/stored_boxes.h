#pragma once
// The boxes of a window filled from one record's stored values. Each box remembers the text it
// was filled with and the value it shows; read back, a box whose text the user did not change
// gives the stored value exactly (a position shown in rounded minutes, a number shown to seven
// digits, is not parsed back over the stored one), and a box the user changed gives the typed
// value, checked as every typed value is.

#include "foundation/position_text.h"

#include <QHash>
#include <QString>
#include <functional>

class QLineEdit;

namespace corvane {

class StoredBoxes {
public:
    // Shows `text` in the box for the stored number `value`.
    void fill(QLineEdit* box, const QString& text, double value);
    // Shows `text` in the box for the stored text `stored` (a name shown without its padding).
    void fillText(QLineEdit* box, const QString& text, const QString& stored);
    // Empties the box: it holds no stored value, and what is typed into it is read as typed.
    void clear(QLineEdit* box);

    // True when the box holds no stored value or its text is no longer the one it was filled with.
    bool changed(const QLineEdit* box) const;
    // The box's value: the stored value when unchanged (refused only when the text it shows would
    // be refused), else `check` of the typed text.
    EntryCheck read(const QLineEdit* box, const std::function<EntryCheck(const QString&)>& check) const;
    EntryCheck latitude(const QLineEdit* box) const { return read(box, CheckLatitudeEntry); }
    EntryCheck longitude(const QLineEdit* box) const { return read(box, CheckLongitudeEntry); }
    EntryCheck field(const QLineEdit* box, const FieldRange& range) const;
    // The box's text: the stored text when unchanged, else the text typed.
    QString text(const QLineEdit* box) const;

private:
    struct Stored {
        QString shown;
        StoredEntry entry;
        QString text;
    };
    QHash<const QLineEdit*, Stored> m_boxes;
};

} // namespace corvane
