#include "app/windows/program_ais.h"

#include "ais/windows/frm_ais_details.h"
#include "ais/windows/frm_ais_summary.h"
#include "chart/windows/chart_pane.h"

namespace corvane {

void ProgramAis::SetAllAISDetails(bool on)
{
    // The targets change only while AIS data comes in (reception or a replay); otherwise the
    // setting alone changes, for the targets still to come.
    if (m_instruments.AisOn != -1 && m_instruments.LogReplayRunning != -1)
        return;
    for (ais::AISTarget& t : m_ais.AISTargets())
        t.ShowDetails = on ? -1 : 0;
}

void ProgramAis::showAISTargetList(QWidget* parent)
{
    // Range and bearing are worked only from the boat's position now, never from an aged fix or
    // a halted replay's last one.
    const ais::OwnFix own{m_instruments.OwnBoatLatitude, m_instruments.OwnBoatLongitude,
                          m_instruments.ownFixCurrent()};
    ais::FrmAISSummary window(m_ais, own, m_instruments.GpsOn == -1, parent ? parent : m_window.data());
    // The link may go while the window is open (a port unplugged): its lines go with it.
    QObject::connect(&m_instruments, &instruments::InstrumentService::aisTargetsGone, &window,
                     &ais::FrmAISSummary::targetsGone);
    window.exec();
}

std::vector<ChartPoint> ProgramAis::aisTargets() const
{
    std::vector<ChartPoint> points;
    const std::vector<ais::AISTarget>& targets = m_ais.AISTargets();
    points.reserve(targets.size());
    for (size_t i = 1; i < targets.size(); ++i)
        points.push_back({targets[i].Lat, targets[i].Lon, targets[i].VesselName});
    return points;
}

void ProgramAis::showAisDetails(int index)
{
    m_ais.SelectedAISTarget = static_cast<int16_t>(m_ais.table.at(index) ? index : 0);
    // The window reads the target once: its predicted positions are brought to the inputs now.
    m_ais.FollowPredictions();
    ais::FrmAisDetails window(m_ais, m_ais.SelectedAISTarget, m_instruments.GpsOn == -1, m_window.data());
    QObject::connect(&m_instruments, &instruments::InstrumentService::aisTargetsGone, &window,
                     &ais::FrmAisDetails::targetsGone);
    window.exec();
}

void ProgramAis::flipAisFlag(int index, int flag)
{
    ais::AISTarget* t = m_ais.table.at(index);
    if (!t)
        return;
    int16_t* flags[] = {&t->ShowDetails, &t->ShowHistoryTrack, &t->ShowPredictedTrack, &t->ShowHeadingVector};
    if (flag < 0 || flag > 3)
        return;
    *flags[flag] = *flags[flag] == -1 ? 0 : -1;
}

} // namespace corvane
