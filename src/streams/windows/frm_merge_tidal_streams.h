#pragma once
// The merge window: two lists of the area diamond files in <App>/TS ("Main Area" and "Area to
// Merge") and the output file's name; "Command1" writes the merged file into the same folder.

#include "streams/windows/stream_file_tools.h"

#include <QDialog>
#include <QString>

class QListWidget;
class QLineEdit;
class QPushButton;

namespace corvane {

class FrmMergeTidalStreams : public QDialog {
    Q_OBJECT
public:
    explicit FrmMergeTidalStreams(QWidget* parent = nullptr);
    QListWidget* mainList() const { return m_file1; }
    QListWidget* mergeList() const { return m_file2; }
    QLineEdit* outputName() const { return m_txtAreaName; }
    QPushButton* mergeButton() const { return m_command1; }
    // Runs the merge with the files clicked and the name typed; the result of the last run.
    MergeResult Merge();
    const MergeResult& lastResult() const { return m_last; }
    // Reads the two file lists again.
    void RefreshLists();

private:
    // One list filled with the folder's diamond files.
    void fillList(QListWidget* list);

    QString m_folder;
    QString m_lost[2];  // a chosen file each list lost, chosen again when it is back
    QString m_mainFile, m_mergeFile;
    MergeResult m_last;
    QListWidget* m_file1 = nullptr;
    QListWidget* m_file2 = nullptr;
    QLineEdit* m_txtAreaName = nullptr;
    QPushButton* m_command1 = nullptr;
};

// "Merge Tidal Diamonds": the merge window, modal.
void ShowMergeTidalStreams(QWidget* parent);

} // namespace corvane
