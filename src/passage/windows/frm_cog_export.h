#pragma once
// "Export Course Over Ground": the computed track's points listed, a file chosen, and the
// track written as text (passage/cog_export.h). A failed write says so and the window stays
// open with its destination; a written file is announced and the window closes.

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

namespace corvane {

class PassageService;

class FrmCOGexport : public QDialog {
    Q_OBJECT
public:
    // `documentsFolder` is <Documents>; the default destination is its CorvaneVexa/Tracks folder.
    FrmCOGexport(PassageService& passage, const QString& documentsFolder, QWidget* parent = nullptr);

    QLabel* lblInstructions = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstCOG = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblSaveTo = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdSaveAsRoute = nullptr;

    // The destination: the folder (ending with "/") and the file name.
    QString folder() const { return m_folder; }
    QString fileName() const { return m_fileName; }

    // The list and the default destination made again from the track.
    void Activate();
    void SelectFilename();
    void ExportAsText();
    // Writes the track to `path`, says so and closes; a failure is said and the window stays.
    void ExportCOGTextFile(const QString& path);

private:
    // The labels: `heading` and the destination folder, and the file name.
    void showDestination(const QString& heading);

    PassageService& m_passage;
    QString m_defaultFolder;
    QString m_folder;
    QString m_fileName;
};

} // namespace corvane
