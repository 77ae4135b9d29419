#pragma once
// "Calculation History": the summaries of the earlier calculations, copied to the clipboard or
// printed, all of them or the selected ones. It has no close box: "OK" closes it, and Esc, as
// in every window.

#include <QDialog>
#include <QString>
#include <vector>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace corvane {

class FrmRouteHistory : public QDialog {
    Q_OBJECT
public:
    // `history` is the calculation history; its first element is never shown.
    explicit FrmRouteHistory(const std::vector<QString>& history, QWidget* parent = nullptr);

    QListWidget* lsthistresults = nullptr;
    QRadioButton* Option1 = nullptr;   // "Copy/Print all"
    QRadioButton* Option2 = nullptr;   // "Selected"
    QPushButton* cmdClipboardCopy = nullptr;
    QPushButton* cmdprint = nullptr;
    QPushButton* cmdOK = nullptr;

    void copyToClipboard();
    void printLines();

private:
    QStringList chosenLines() const;
};

} // namespace corvane
