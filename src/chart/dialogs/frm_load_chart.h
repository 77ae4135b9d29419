#pragma once
// "Select Chart": the chart choice window. The user picks a sea area and one of its charts.
// Its outcome is Config.PortfolioName, Config.TidalAreaName, Config.ChartPath and
// Config.ChartScaleFilter, and the area's portfolio in ChartPortfolio. Closed by any way but OK
// (or a double-click on a chart), Config and ChartPortfolio are as they were when it opened.
// The caller reads the current portfolio (ReadChartPortfolio) before showing it modal.

#include "chart/chart_files.h"
#include "foundation/config.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

class ChartPreview;

class FrmLoadChart : public QDialog {
    Q_OBJECT
public:
    explicit FrmLoadChart(QWidget* parent = nullptr);

    // Controls, named as the window names them (tests drive them).
    QLabel* lblInstructions = nullptr;
    QComboBox* cmbScale = nullptr;
    QLineEdit* Text1 = nullptr;
    QListWidget* lstAreas = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QListWidget* List1 = nullptr;
    ChartPreview* GdViewer1 = nullptr;
    QLabel* lblChartNumber = nullptr;
    QLineEdit* txtScale = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdGenerateCSV = nullptr;

    // Window state.
    const std::vector<PortfolioChart>& shownCharts() const { return m_shown; } // lines + the spare
    QString chosenChartPath() const { return m_chosenPath; }
    int searchPosition() const { return m_searchPos; }
    bool accepted() const { return m_accepted; }
    QString chartLine() const { return m_chartLine; }

    // Writes the chart list of the shown charts (the "Generate Chart CSV file" button).
    // Returns false (after a message) when the file could not be written.
    bool generateChartList();

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillCharts(bool inclusive);
    // False when the area's portfolio could not be used, and nothing changed.
    bool areaChosen(int row);
    void filterChosen(int index);
    // The chart list's line that chooses the chart numbered `number`, or -1 when none lists it.
    int listedRowOf(const QString& number) const;
    void chartChosen(int row);
    void searchChanged(const QString& text);
    void searchAgain();
    void accept(bool readFilter);
    float filterValue() const;
    QString selectedArea() const;

    ConfigRecord m_saved;
    std::vector<PortfolioChart> m_shown;
    QString m_chosenPath;
    QString m_chosenNumber;
    float m_chosenScale = 0;
    int m_searchPos = 0;
    bool m_accepted = false;
    bool m_filling = false;
    int m_areaRow = -1;      // the area line whose charts are listed
    QString m_filterShown;   // the filter the charts are listed by, as its box showed it
    QString m_chartLine;
};

} // namespace corvane
