#pragma once
// The two conversion windows for the older binary files:
//   "Convert Existing Corvane waypoint file to GPX format" (.way files of Waypoints)
//   "Convert Existing Corvane Route File to GPX format"   (.rte files of Routes)
// A click converts the file into GPX text in an editable panel; Save writes the panel's text.
// Text typed into the panel and not saved is guarded: another file clicked, Cancel, Esc and the
// close box ask first.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

class CloseGuard;
class WaypointService;

class FrmConvertToGpx : public QDialog {
    Q_OBJECT
public:
    enum Kind { Waypoints, Routes };
    // documents: <Documents> unless given.
    FrmConvertToGpx(Kind kind, WaypointService& waypoints, QWidget* parent = nullptr, const QString& documents = QString());

    QListWidget* fillist = nullptr;
    QPlainTextEdit* txtgpx = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QString SourcePath;
    // The records of the converted file left out for want of a usable position, by name.
    QStringList Refused;

    void convert(const QString& fileName);
    void save();
    // Cancel, Esc and the close box: text typed into the panel and not saved is kept unless
    // the user lets it go.
    void reject() override;

private:
    QString refusalText() const;
    Kind m_kind;
    WaypointService& m_waypoints;
    QString m_folder;
    QString m_documents;
    QString m_converted; // the panel's text as converted or last saved
    CloseGuard* m_guard = nullptr;
};

} // namespace corvane
