#pragma once
// "Home Port Configuration": chooses the tide port (Config.HomePortIndex) from the sea
// area's ports file.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace corvane {

class TideWindowServices;

class FrmPortName : public QDialog {
    Q_OBJECT
public:
    explicit FrmPortName(TideWindowServices* tide = nullptr, QWidget* parent = nullptr);

    QListWidget* portlist2 = nullptr;
    QLabel* confselectedport = nullptr;
    QLabel* confportnolabel = nullptr;
    QLabel* portconfigbox = nullptr;
    QPushButton* portconfigok = nullptr;
    QPushButton* portconfigcancel = nullptr;

private:
    void load();
    void portlist2Click();
    void portconfigokClick();

    TideWindowServices* m_tide;
};

} // namespace corvane
