/*
 * Remembers for each filled box, keyed by its pointer, the text shown and the stored value behind
 * it, and compares the box's present text with that entry to choose between stored and typed.
 */
#include "foundation/windows/stored_boxes.h"

#include <QLineEdit>

namespace corvane {

void StoredBoxes::fill(QLineEdit* box, const QString& text, double value)
{
    box->setText(text);
    // The text is read back from the box because a line edit cuts it to its maxLength; comparing
    // with the uncut text would report a change nobody made.
    m_boxes.insert(box, Stored{box->text(), StoredEntry{box->text(), value}, text});
}

void StoredBoxes::fillText(QLineEdit* box, const QString& text, const QString& stored)
{
    box->setText(text);
    m_boxes.insert(box, Stored{box->text(), StoredEntry{box->text(), 0}, stored});
}

void StoredBoxes::clear(QLineEdit* box)
{
    box->clear();
    m_boxes.remove(box);
}

bool StoredBoxes::changed(const QLineEdit* box) const
{
    const auto it = m_boxes.constFind(box);
    return it == m_boxes.constEnd() || !StoredEntryUnchanged(it->entry, box->text());
}

EntryCheck StoredBoxes::read(const QLineEdit* box, const std::function<EntryCheck(const QString&)>& check) const
{
    const auto it = m_boxes.constFind(box);
    if (it == m_boxes.constEnd())
        return check(box->text());
    return CheckStoredEntry(it->entry, box->text(), check);
}

EntryCheck StoredBoxes::field(const QLineEdit* box, const FieldRange& range) const
{
    return read(box, [&range](const QString& t) { return CheckFieldEntry(range, t); });
}

QString StoredBoxes::text(const QLineEdit* box) const
{
    // A box without an entry counts as changed, so the lookup runs only for a key that exists.
    return changed(box) ? box->text() : m_boxes.value(box).text;
}

} // namespace corvane
