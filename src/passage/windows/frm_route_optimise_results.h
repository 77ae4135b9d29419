#pragma once
// "Optimum Route Time": a text window for an optimisation's results. Its lines can be copied
// and printed (all of them or the selected ones), and "Exit" hands them to the main window's
// route list, keeping the date line and the lines from the departures on. Nothing in the
// program opens it; it stays built for whoever needs a plain text view of a run.

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace corvane {

class FrmRouteOptimiseResults : public QDialog {
    Q_OBJECT
public:
    // `routeList`: the main window's route list that "Exit" fills (may be null).
    explicit FrmRouteOptimiseResults(QComboBox* routeList, QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QRadioButton* optPrintAll = nullptr;
    QRadioButton* optPrintSelected = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    void Copy();
    void Print();
    void Exit();

private:
    QStringList chosenLines() const;
    QComboBox* m_routeList = nullptr;
};

} // namespace corvane
