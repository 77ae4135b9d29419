#pragma once
// "Results": the outcome of the last calculation as the results store holds it, either the
// calculation summary (the result lines) or the calculated tidal data, one row per step of the
// computed track with the stream the boat met there. Copy and print the list. Closing it brings
// the route points' winds up to date from the imported wind file (imported wind only), the
// reference ports' tides to the working date, makes the Animate menu available and redraws the
// chart, once however the window is closed.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace corvane {

class PassageService;
class PassageMainWindow;
class RouteService;

class FrmResults : public QDialog {
    Q_OBJECT
public:
    FrmResults(PassageService& passage, RouteService& route, PassageMainWindow& main, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;             // the tidal data's column heading
    QListWidget* lstResults = nullptr;
    QRadioButton* optSummary = nullptr;
    QRadioButton* optTidalDetails = nullptr;
    QGroupBox* frameOptions = nullptr;
    QCheckBox* chKTidalStreams = nullptr;
    QCheckBox* chkDisplayAll = nullptr;
    QRadioButton* Option1 = nullptr;        // "Copy all to Clipboard"
    QRadioButton* Option2 = nullptr;        // "Copy Selected"
    QPushButton* cmdClipboardCopy = nullptr;
    QPushButton* cmdresultsprint = nullptr;
    QPushButton* cmdresultsok = nullptr;

    // The column headings of the tidal data.
    static QString plainHeading();
    static QString headingWithDiamonds();

    void fillSummary();
    void fillTidalData();
    void copyToClipboard();
    void printResults();
    // "OK" and every other way of closing: the closing steps, once.
    void closingSteps();
    bool closingStepsRun() const { return m_closed; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateRouteWinds();
    QStringList listLines(bool selectedOnly) const;

    PassageService& m_passage;
    RouteService& m_route;
    PassageMainWindow& m_main;
    bool m_closed = false;
};

} // namespace corvane
