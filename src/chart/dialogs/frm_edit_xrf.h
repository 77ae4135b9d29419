#pragma once
// The portfolio file editor: edits a sea area's portfolio file entry by entry ("Insert Entry
// After", "Modify Entry", "Delete this Entry"), each rewriting the whole file at once. It works
// on the file alone: ChartPortfolio and Config are left as they are.

#include "chart/chart_files.h"
#include "foundation/windows/stored_boxes.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

class CloseGuard;
class FileFollower;

class FrmEditXrf : public QDialog {
    Q_OBJECT
public:
    explicit FrmEditXrf(QWidget* parent = nullptr);

    QListWidget* lstAreas = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit *txtChartNo = nullptr, *txtChartName = nullptr, *txtChartScale = nullptr;
    QLineEdit *txtUpperLat = nullptr, *txtLowerLat = nullptr, *txtLowerLon = nullptr, *txtUpperLon = nullptr;
    QPushButton *cmdDelete = nullptr, *cmdInsert = nullptr, *cmdModify = nullptr;
    QLabel* lblFollowNote = nullptr; // the area's file gone or changed under the chosen entry or typed boxes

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
    // The entry the boxes hold: every box's value (`onlyChanged` false), or the boxes the user
    // changed written over `start` (true: a Modify made to the record as the file holds it now).
    PortfolioChart entryFromBoxes(const PortfolioChart& start, bool onlyChanged = false) const;
    // No entry chosen: says so and gives false (`action`: what was not done).
    bool entryChosenFor(const char* action);
    // The scale box holds a scale the portfolio's reader takes and the four boundary boxes each
    // hold a position; the first box that does not is refused with a message naming it
    // (`action` is what was not done: "changed", "added").
    bool entryTyped(const char* action);
    // The boxes show entry `row` of the working list, or nothing when there is no such entry.
    void showEntry(int row);
    QStringList boxTexts() const;
    static void dropTrailingEmpty(std::vector<PortfolioChart>& list);
    enum class Change { Modify, Insert, Delete };
    // Makes `change` at the chosen entry to the portfolio file as it stands (read again just
    // before the write): another program's edit of other records stays, a file gone or
    // unreadable is said and nothing is written. The list then shows the file as written.
    bool changeFile(Change change);
    void refillEntries(int select);
    // What of the area's file could not be read, one line each; empty when it reads whole.
    static QString readInPartText(const QString& path);
    // The area's file changed on the disk: the list shows it as it stands, the chosen entry kept
    // by its chart number, and boxes typed and not written keep what was typed.
    void fileChanged();

    QString m_area;
    std::vector<PortfolioChart> m_list;
    // The file's whole records as read (or as last written), byte for byte: the entry a command
    // works on is found in the file as it stands by them.
    std::vector<QByteArray> m_asRead;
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
    FileFollower* m_follower = nullptr;
};

} // namespace corvane
