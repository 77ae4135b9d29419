#include "foundation/windows/decimal_keys.h"

#include "foundation/messages.h"
#include "platform/gui/typed_keys.h"
#include "platform/number_text.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace corvane {

bool decimalBoxTakes(QChar c, const QString& extra)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    // "," passes in every locale: where it is no decimal separator the reader refuses "7,5" by
    // the box's name rather than the filter turning it into 75.
    if (c == QLatin1Char('.') || c == QLatin1Char(',') || c == numtext::personsDecimalPoint())
        return true;
    return extra.contains(c);
}

DecimalBoxFilter::DecimalBoxFilter(QWidget* box, DecimalKeys keys) : QObject(box), m_box(box), m_keys(std::move(keys)) {}

DecimalBoxFilter* DecimalBoxFilter::install(QWidget* box, DecimalKeys keys)
{
    auto* filter = new DecimalBoxFilter(box, std::move(keys));
    filter->setObjectName(QStringLiteral("decimalKeys"));
    box->installEventFilter(filter);
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
    return filter;
}

const DecimalBoxFilter* DecimalBoxFilter::of(const QWidget* box)
{
    if (!box)
        return nullptr;
    return box->findChild<const DecimalBoxFilter*>(QStringLiteral("decimalKeys"), Qt::FindDirectChildrenOnly);
}

namespace {
// The text a key adds to: the line edit itself, or the combo box's.
const QLineEdit* lineOf(QObject* watched)
{
    if (auto* line = qobject_cast<const QLineEdit*>(watched))
        return line;
    if (auto* combo = qobject_cast<const QComboBox*>(watched))
        return combo->lineEdit();
    return nullptr;
}
} // namespace

bool DecimalBoxFilter::eventFilter(QObject* watched, QEvent* event)
{
    const std::optional<QChar> typed = typedCharacter(event);
    if (!typed)
        return QObject::eventFilter(watched, event);
    const QChar c = *typed;
    const qsizetype capital = m_keys.toCapitals.indexOf(c);
    if (capital >= 0) {
        // Typed again as its capital, which the box's own rule takes (and the full box refuses).
        auto* key = static_cast<QKeyEvent*>(event);
        QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), QString(c.toUpper()));
        QApplication::sendEvent(watched, &replaced);
        return true;
    }
    if (!decimalBoxTakes(c, m_keys.extra)) {
        if (m_keys.beep)
            Beep();
        return true;
    }
    if (m_keys.maxLength > 0) {
        if (const QLineEdit* line = lineOf(watched); line && line->text().size() - line->selectedText().size() >= m_keys.maxLength)
            return true; // a full box takes no more, silently
    }
    return false;
}

} // namespace corvane
