#pragma once
// "Route Calculations": a list of calculation lines, copied or printed like the calculation
// history, whose "OK" hands its lines to the main window's route-details list. Nothing in the
// program opens it or fills its list; it is kept working for whoever gives it lines.

#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace corvane {

class PassageMainWindow;

class FrmRouteInfo : public QDialog {
    Q_OBJECT
public:
    explicit FrmRouteInfo(PassageMainWindow& main, QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QRadioButton* Option1 = nullptr;   // "Print/Copy All"
    QRadioButton* Option2 = nullptr;   // "Selected"
    QPushButton* cmdCopy = nullptr;
    QPushButton* frmrteresultsprint = nullptr;
    QPushButton* frmrteresultsok = nullptr;

    void copyToClipboard();
    void printLines();
    // The lines to the route-details list, the first two (the heading lines) left out, the next
    // one selected; then the window closes.
    void handOver();

protected:
    void done(int result) override;

private:
    QStringList chosenLines() const;
    PassageMainWindow& m_main;
    bool m_redrawn = false;
};

} // namespace corvane
