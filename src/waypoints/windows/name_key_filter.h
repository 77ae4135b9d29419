#pragma once
// Drops the keys a file-name box refuses. Pasted text passes; the window checks the name
// (isTypedFileNameAcceptable) when it uses it.

#include <QObject>
#include <QString>

class QLineEdit;

namespace corvane {

class NameKeyFilter : public QObject {
public:
    NameKeyFilter(QLineEdit* box, QString refused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_box;
    QString m_refused;
};

} // namespace corvane
