#pragma once
// The portfolio file editor: edits a sea area's portfolio file entry by entry ("Insert Entry
// After", "Modify Entry", "Delete this Entry"), each rewriting the whole file at once. It works
// on the file alone: ChartPortfolio and Config are left as they are.

#include "chart/chart_files.h"
#include "foundation/windows/stored_boxes.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

class CloseGuard;

class FrmEditXrf : public QDialog {
    Q_OBJECT
public:
    explicit FrmEditXrf(QWidget* parent = nullptr);

    QListWidget* lstAreas = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit *txtChartNo = nullptr, *txtChartName = nullptr, *txtChartScale = nullptr;
    QLineEdit *txtUpperLat = nullptr, *txtLowerLat = nullptr, *txtLowerLon = nullptr, *txtUpperLon = nullptr;
    QPushButton *cmdDelete = nullptr, *cmdInsert = nullptr, *cmdModify = nullptr;

    QString areaName() const { return m_area; }
    const std::vector<PortfolioChart>& workingList() const { return m_list; }
    int selectedPosition() const { return m_selected; }

    bool insertEntryAfter();
    bool deleteEntry();
    bool modifyEntry();
    // The boxes hold typed values that no command has written.
    bool holdsTypedChanges() const;
    // What the window asks before another entry or area fills the boxes over typed values.
    static QString leaveQuestion();

public slots:
    // Esc and the close box pass the close guard.
    void reject() override;

private:
    void areaChosen(int row);
    void entryChosen(int row);
    PortfolioChart entryFromBoxes(const PortfolioChart& start) const;
    // The scale box holds a scale the portfolio's reader takes and the four boundary boxes each
    // hold a position; the first box that does not is refused with a message naming it
    // (`action` is what was not done: "changed", "added").
    bool entryTyped(const char* action);
    // The boxes show entry `row` of the working list, or nothing when there is no such entry.
    void showEntry(int row);
    QStringList boxTexts() const;
    static void dropTrailingEmpty(std::vector<PortfolioChart>& list);
    bool rewrite(std::vector<PortfolioChart> list, int select);
    void refillEntries(int select);

    QString m_area;
    std::vector<PortfolioChart> m_list;
    int m_selected = -1;
    bool m_readOk = false;
    // What could not be read of the area's file (stray bytes, values no chart holds), one line
    // each; empty when the file was read whole. A rewrite asks first while it is not empty.
    QString m_readInPart;
    bool m_filling = false;
    int m_areaRow = -1;        // the area line whose file the entries are
    StoredBoxes m_boxes;       // the boxes filled from the entry shown
    QStringList m_shownTexts;  // the boxes as showEntry filled them
    CloseGuard* m_guard = nullptr;
};

} // namespace corvane
