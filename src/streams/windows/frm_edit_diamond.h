#pragma once
// The diamond editor ("Edit Tidal Diamonds"): lists every sound record of a diamond file, shows one in
// its boxes, rewrites it in place, appends a new one or deletes one. A second list holds the
// reference ports of <App>/Refports.hc; a click on a port fills the reference port number and
// the standard port's spring and neap ranges. It works on the file alone, not on Diamond.

#include "foundation/windows/stored_boxes.h"
#include "streams/diamond_record.h"

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QAction;

namespace corvane {

struct DiamondRecord;
class CloseGuard;
class FileFollower;

class FrmEditDiamond : public QDialog {
    Q_OBJECT
public:
    explicit FrmEditDiamond(QWidget* parent = nullptr);

    // Lists every sound record of the file (a missing file is created empty); the records its
    // reader refuses, and an incomplete end, are said in one message and not listed.
    void OpenDiamonds(const QString& fileName);
    // File > Open: the open dialog, then OpenDiamonds of the chosen file.
    void FileOpen();
    void ShowDiamondRecord();
    void AmendDiamondRecord();
    void AddDiamondRecord();
    void DeleteDiamondRecord();
    void PortClicked(int index);
    // The diamond file or the reference ports changed on the disk: both lists read again once;
    // the diamond chosen stays chosen by its chart and diamond numbers wherever the file now
    // holds it (its boxes show it as it stands unless they hold values not yet written, which
    // stay); a diamond gone from the file is said, and no other is chosen in its place.
    void filesChanged();

    QString diamondFileName() const { return m_fileName; }
    int16_t selectedRecordNo() const { return m_selected; }
    QListWidget* portsList() const { return m_lstPorts; }
    QListWidget* diamondList() const { return m_list1; }
    QLabel* instructions() const { return m_lblInstructions; }
    QAction* openAction() const { return m_open; }
    QPushButton* changeButton() const { return m_cmdAmend; }
    QPushButton* addButton() const { return m_cmdAdd; }
    QPushButton* deleteButton() const { return m_cmdDelete; }
    QLineEdit* chartBox() const { return m_txtChart; }
    QLineEdit* idBox() const { return m_txtId; }
    QLineEdit* latBox() const { return m_txtLat; }
    QLineEdit* lonBox() const { return m_txtLon; }
    QLineEdit* refPortBox() const { return m_txtRefPort; }
    QLineEdit* springRangeBox() const { return m_txtSprange; }
    QLineEdit* neapRangeBox() const { return m_txtNpRange; }
    QLineEdit* dirBox(int k) const { return m_dir[k]; }
    QLineEdit* spRateBox(int k) const { return m_spRate[k]; }
    QLineEdit* npRateBox(int k) const { return m_npRate[k]; }
    // The boxes hold values not yet written to the file (typed, or a port's ranges).
    bool hasUnwrittenChanges() const;

    // Esc and the close box pass the close guard.
    void reject() override;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    // False, with a message under `errorTitle` or the ranges' own, when the boxes hold no sound record.
    bool recordFromBoxes(DiamondRecord& d, const QString& errorTitle);
    // After a write: the list read again, the line of record `n` highlighted and its diamond
    // shown as the file holds it now.
    void showWritten(int32_t n);
    // A write refused because the file no longer holds the diamond shown: said, and the list
    // read again.
    void refusedAsChanged(const QString& title, const QString& error);
    QStringList boxTexts() const;
    // The window's instructions under the lists, shown while its file reads.
    static QString instructionsText();
    // The lines of the diamond list, one per record read.
    void listRecords(const std::vector<DiamondRecord>& records);
    // The reference ports list from the file; false (with the reason) when it cannot be read.
    bool listPorts(QString* error);
    FileFollower* m_follower = nullptr;
    QString m_fileName;
    QStringList m_shownTexts; // the boxes as last shown or written
    StoredBoxes m_boxes;      // the boxes filled from the record shown
    CloseGuard* m_guard = nullptr;
    int16_t m_selected = 0;
    // The diamond shown in the boxes as it was read from the file (its record number in
    // RecordNo): the write finds it in the file as it stands by this.
    std::optional<DiamondRecord> m_shown;
    QLabel* m_lblInstructions = nullptr;
    QAction* m_open = nullptr;
    QListWidget* m_lstPorts = nullptr;
    QListWidget* m_list1 = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdAmend = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QLineEdit *m_txtChart = nullptr, *m_txtId = nullptr, *m_txtLat = nullptr, *m_txtLon = nullptr;
    QLineEdit *m_txtRefPort = nullptr, *m_txtSprange = nullptr, *m_txtNpRange = nullptr;
    QLineEdit* m_dir[13] = {};
    QLineEdit* m_spRate[13] = {};
    QLineEdit* m_npRate[13] = {};
};

// "Edit Tidal Diamonds": the editor, modal.
void ShowDiamondEditor(QWidget* parent);

} // namespace corvane
