#pragma once
// The about box: program icon, title and version; "OK", Enter and Escape close it.

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvane {

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);

    QLabel* lblTitle() const { return m_lblTitle; }
    QLabel* lblVersion() const { return m_lblVersion; }
    QPushButton* cmdOK() const { return m_cmdOK; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_picIcon = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblVersion = nullptr;
    QPushButton* m_cmdOK = nullptr;
};

} // namespace corvane
