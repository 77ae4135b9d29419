#pragma once
// "Save COG to Waypoint File": the computed track as waypoints, in an editable text of one
// point a line and in the GPX that the waypoints' writer makes of it. "Save and Exit" writes
// that GPX (escaped, GPX 1.1, atomically) to a file chosen in a dialog; a cancelled dialog or a
// failed write leaves the window open. A text line that is no waypoint (a position the typed
// position check refuses, no name) is named and refused, both when the GPX view is made and at
// "Save and Exit"; with no point to save nothing is written and the window says so.

#include "waypoints/gpx_point.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

class PassageService;

class CloseGuard;

class FrmCOGToWayExport : public QDialog {
    Q_OBJECT
public:
    // `waypointFolder` is where the save dialog opens.
    FrmCOGToWayExport(const PassageService& passage, const QString& waypointFolder, QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;      // instructions for the GPX view
    QPlainTextEdit* txtResults = nullptr; // the text view
    QPlainTextEdit* txtgpx = nullptr;     // the GPX view
    QCheckBox* chkAsGPX = nullptr;
    QPushButton* cmdClipboardCopy = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;

    // The points read from the text view when the GPX view was last made.
    PointList Points;
    // The file written by "Save and Exit" (empty until one is).
    QString SavedPath;

    void ViewSwitch();
    // The visible view, every line ended by a carriage return and line feed.
    void CopyToClipboard();
    void SaveAndExit();
    // Cancel, Esc and the close box: lines typed into either view and not saved are not dropped
    // without a question.
    void reject() override;

private:
    // Either view holds text the user typed: the text view differs from the track's lines, or
    // the GPX view from what the window last made of the text view.
    bool holdsTypedLines() const;
    CloseGuard* m_guard = nullptr;
    QString m_madeText, m_madeGpx;
    // Reads the text view into Points and the GPX view; a text with lines that are no waypoint
    // is refused with `refusalLine` and the lines, and changes neither.
    bool rebuildGpx(const QString& refusalLine);
    QString m_folder;
};

} // namespace corvane
