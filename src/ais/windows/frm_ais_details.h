#pragma once
// "AIS Target Details": everything the target table holds about one target, read once when the
// window opens: a summary in large type and the detail lines, which can be copied or printed.

#include "ais/ais_targets.h"
#include "foundation/program_clock.h"

#include <QDialog>
#include <QTime>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace corvane::ais {

class AisService;

class FrmAisDetails : public QDialog {
    Q_OBJECT
public:
    // Shows target `selected` of the service's table (an index that names no target shows an
    // empty record). `gpsOn` is GPS reception; `now` the time of day the CPA time counts from.
    FrmAisDetails(const AisService& ais, int selected, bool gpsOn, QWidget* parent = nullptr,
                  QTime now = ComputerClockNow().time());

    QPlainTextEdit* txtMMSI() const { return m_txtMMSI; }
    QListWidget* List1() const { return m_list; }
    QPushButton* cmdCopy() const { return m_cmdCopy; }
    QPushButton* cmdPrint() const { return m_cmdPrint; }
    QPushButton* cmdOK() const { return m_cmdOK; }

    void cmdCopy_Click();
    // False (after a message) when the printer failed.
    bool cmdPrint_Click();
    // The target is no longer received (the AIS link went off while the window was open): its
    // figures are taken away.
    void targetsGone();

private:
    QPlainTextEdit* m_txtMMSI;
    QListWidget* m_list;
    QPushButton* m_cmdCopy;
    QPushButton* m_cmdPrint;
    QPushButton* m_cmdOK;
};

// Prints list lines as the target windows do: six empty lines, then each line at a left margin
// of a fifteenth of the page. False (after the message "printer error") when printing failed.
bool PrintAisLines(const QStringList& lines, QWidget* parent);
// Puts lines on the clipboard, each ended by CR LF; with no line, says so over `parent` and
// leaves the clipboard as it was.
void CopyAisLines(QWidget* parent, const QStringList& lines);

} // namespace corvane::ais
