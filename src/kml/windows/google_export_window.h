#pragma once
// The frame the three Google Earth export windows share: the "Instructions" frame across the
// top; below it the file list, the pane of the chosen file's points or fixes, and the two boxes
// with their headings (the name of the file to write and its comments); "Exit" and "Export" at
// the bottom right. Each window fills the instructions and lists its folder every time it is
// shown, and handles a file chosen in the list and the "Export" button itself.
//
// A name typed for the file to write must be a bare file name: it is checked before anything
// is written, and a name with a folder part in it is refused with a message.

#include "waypoints/gpx_point.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

class FileFollower;

class GoogleExportWindow : public QDialog {
    Q_OBJECT
public:
    QGroupBox* Frame2 = nullptr;
    QLabel* lblInstructions = nullptr;
    QLabel* lblHeader = nullptr;
    QListWidget* fileList = nullptr;   // the folder's files of the window's pattern
    QListWidget* List1 = nullptr;      // the chosen file's points or fixes
    QLabel* Label1 = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtDescription = nullptr;
    QPushButton* Save = nullptr;       // "Export"
    QPushButton* cmdExit = nullptr;

    // The folder the file list shows and its pattern.
    QString listFolder() const { return m_listFolder; }
    // The rows of the pane and of the file list, as a person reads them.
    QStringList paneRows() const;
    QStringList listedFiles() const;
    // Chooses the listed file of that name as a click would; false when it is not listed.
    bool chooseFile(const QString& name);

    // "Exported files will be found in <Documents>\CorvaneVexa\Google Earth " and the rest.
    static QString exportedFilesText(const QString& documents);
    // "File saved to <name>.kml" + CR LF + the Google Earth folder with its closing separator.
    static QString savedMessage(const QString& documents, const QString& name);

protected:
    GoogleExportWindow(const QString& documents, const QString& caption, const QString& header,
                       const QString& nameHeading, const QString& commentsHeading, QWidget* parent);

    // Activation: centre, instructions, the file list. Every time the window is shown.
    void showEvent(QShowEvent* event) override;
    virtual void Activate() = 0;
    // The user chose a listed file (its name as listed, and its path).
    virtual void fileChosen(const QString& name, const QString& path) = 0;
    virtual void ExportClick() = 0;

    // Points the file list at a folder with a pattern ("*.gpx"); the list is emptied when the
    // folder is missing.
    void listFiles(const QString& folder, const QString& pattern);
    // Makes the window tall enough for the instructions at its width.
    void holdInstructions();
    // The seven pieces of the instructions: the first five each followed by two line breaks,
    // the sixth running on into the seventh.
    static QString instructionsText(const QStringList& pieces);
    // Checks a typed name before an export: true when it may be used; otherwise the reason has
    // been shown and nothing is to be written.
    static bool acceptableName(const QString& name);
    // The pane filled with the points, one row each: "latitude,longitude : name" (the name cut
    // at a NUL and trimmed); emptied when there are none yet.
    void FillPointList(const std::optional<PointList>& points);

    QString m_documents;

private:
    void fileLineChosen(int row);

    QString m_listFolder;
    QPointer<FileFollower> m_listFollower; // the file list's, following its folder
    QString m_pattern;
};

} // namespace corvane
