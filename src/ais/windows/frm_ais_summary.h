#pragma once
// "AIS Target Summary": every target of the table in one line with its range and bearing from
// the own boat, and the details of the target clicked; its position can be marked on the chart
// and either list copied to the clipboard.
//
// The list is built once when the window opens. The table goes on changing under it (the
// instrument timer runs while the window is open), so each line keeps the MMSI it stands for:
// a click shows that ship as the table holds it now, or as it was when the list was built if it
// has since dropped out of the table.

#include "ais/ais_target_text.h"
#include "ais/ais_targets.h"
#include "platform/gui/tab_columns.h"

#include <QDialog>
#include <QTime>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace corvane::ais {

class AisService;

class FrmAISSummary : public QDialog {
    Q_OBJECT
public:
    // `own` the own boat's last position and whether it is current, `gpsOn` GPS reception;
    // `now` gives the time of day the CPA times count from.
    FrmAISSummary(AisService& ais, const OwnFix& own, bool gpsOn, QWidget* parent = nullptr,
                  std::function<QTime()> now = {});

    // The captions over the target list ("Index", "Message Type", "MMSI", "Vessel Name",
    // "Range & Bearing"), each drawn at its column's left edge.
    QWidget* Label1() const { return m_label1; }
    QStringList targetCaptions() const;
    QListWidget* lstAISTargets() const { return m_targets; }
    QListWidget* List1() const { return m_details; }
    QPushButton* cmdMarkAISPt() const { return m_cmdMark; }
    QPushButton* cmdClear() const { return m_cmdClear; }
    QPushButton* Command1() const { return m_cmdCopyList; }
    QPushButton* Command2() const { return m_cmdCopyDetails; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    // Where each column of the target list starts, in pixels from a line's left edge: the list's
    // lines are cut at their tabs and each piece drawn at its column, every column as wide as its
    // widest piece, so a long name never pushes a range out of its column.
    QList<int> targetColumns() const;

    float SelectedTargetLat = 0;
    float SelectedTargetLon = 0;

    void lstAISTargets_Click(int row);
    void cmdMarkAISPt_Click();
    void cmdClear_Click();
    void Command1_Click();
    void Command2_Click();
    // The targets are no longer received (the AIS link went off while the window was open): no
    // line or detail of a ship is left to read as current.
    void targetsGone();

private:
    AisService& m_ais;
    bool m_gpsOn;
    std::function<QTime()> m_now;
    std::vector<AISTarget> m_atLoad; // the targets the lines stand for, as they were
    TabColumnsHeading* m_label1;
    QListWidget* m_targets;
    QListWidget* m_details;
    QPushButton* m_cmdMark;
    QPushButton* m_cmdClear;
    QPushButton* m_cmdCopyList;
    QPushButton* m_cmdCopyDetails;
    QPushButton* m_cmdOK;
};

} // namespace corvane::ais
