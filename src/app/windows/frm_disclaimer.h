#pragma once
// The program's first window: finds and makes the user's folders, checks that the system's
// short-date order can be read, and shows the disclaimer. "Accept" hands over to the main
// window, "Decline" ends the program.

#include <QMainWindow>
#include <functional>

class QListWidget;
class QPushButton;
class QAction;

namespace corvane {

class FrmDisclaimer : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmDisclaimer(QWidget* parent = nullptr);

    // The window's load: folders, date check, layout and the disclaimer lines. False when the
    // program has to end (the date order cannot be read); the message has been shown then.
    bool load();

    // The date check's inputs; tests replace them. Default: today's month as two digits and the
    // locale's short-date pattern.
    std::function<QString()> twoDigitMonth;
    std::function<QString()> dateFormatPattern;

    QListWidget* list() const { return m_list; }
    QPushButton* acceptButton() const { return m_accept; }
    QPushButton* declineButton() const { return m_decline; }
    QAction* restoreDefaultsItem() const { return m_restoreDefaults; }
    QAction* diamondItem() const { return m_diamond; }

signals:
    void accepted();   // "Accept": the main window is to be loaded
    void declined();   // "Decline" or a failed date check: the program ends

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onOwnSurface(const QWidget* under) const;
    // "Tidal Diamonds" and the Help title that holds it, shown or hidden together.
    void showDiamondItem(bool shown);
    void layOut(QWidget* central);
    void sizeList();
    void cmdCCok_Click();
    void cmddecline_Click();
    void mnuRestoreDefaults_Click();
    void mnuDiamond_Click();

    QListWidget* m_list = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_decline = nullptr;
    QAction* m_restoreDefaults = nullptr;
    QAction* m_diamond = nullptr;
};

} // namespace corvane
