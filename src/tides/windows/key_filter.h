#pragma once
// Per-key filter of a text box: lets through the listed typed characters, changes the listed
// ones (for example "n" to "N"), drops any other typed character with a beep. Keys that type
// nothing (Tab, Return, Esc, Backspace, the arrows, shortcuts) keep their meaning
// (platform/gui/typed_keys.h). A box that takes a decimal number has the one rule of such boxes
// (DecimalBoxFilter) instead.
// Text that arrives other than by typing is not filtered.

#include <QLineEdit>
#include <QObject>
#include <QString>

namespace corvane {

class KeyFilter : public QObject {
public:
    // allowed: characters let through; from/to: characters changed (same length).
    KeyFilter(QString allowed, QString from = {}, QString to = {}, QObject* parent = nullptr);
    static KeyFilter* install(QLineEdit* box, const QString& allowed, const QString& from = {}, const QString& to = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_allowed, m_from, m_to;
};

} // namespace corvane
