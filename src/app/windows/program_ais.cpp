#include "app/windows/program_ais.h"

#include "ais/windows/frm_ais_details.h"
#include "ais/windows/frm_ais_summary.h"
#include "app/shell_state.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace corvane {

void ProgramAis::SetAllAISDetails(bool on)
{
    for (ais::AISTarget& t : m_ais.AISTargets())
        t.ShowDetails = on ? -1 : 0;
}

void ProgramAis::showAISTargetList(QWidget* parent)
{
    m_instruments.ReplayTimer.stop();
    ais::FrmAISSummary window(m_ais, m_instruments.OwnBoatLatitude, m_instruments.OwnBoatLongitude,
                              m_instruments.GpsOn == -1, parent ? parent : m_window.data());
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
    ais::FrmAisDetails window(m_ais, m_ais.SelectedAISTarget, m_instruments.GpsOn == -1, m_window.data());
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

void ProgramAis::drawTargets(QPainter& painter, const ChartView& view) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const ais::MarkedPoint& mark = m_ais.MarkedAISPoint;
    if (mark.Shown == -1) {
        painter.setPen(QPen(Qt::red, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(view.positionToViewer(mark.Lat, mark.Lon), 10, 10);
    }
    if (ShowAISTargets != -1 || (m_instruments.AisOn != -1 && m_instruments.LogReplayRunning != -1))
        return;
    const std::vector<ais::AISTarget>& targets = m_ais.AISTargets();
    for (size_t i = 1; i < targets.size(); ++i) {
        const ais::AISTarget& t = targets[i];
        const QPointF at = view.positionToViewer(t.Lat, t.Lon);
        // A target whose closest approach lies within the alarm range is drawn filled.
        const bool alarm = t.CPA >= 0 && t.TCPA > 0 && t.CPA <= Config.CPAAlarmRange;
        const QColor colour = t.MessageType == 21 ? QColor(200, 0, 200) : t.MessageType == 18 ? QColor(0, 120, 0)
                                                                                              : QColor(0, 0, 180);
        painter.setPen(QPen(colour, 2));
        painter.setBrush(alarm ? QBrush(Qt::red) : QBrush(Qt::NoBrush));
        if (t.MessageType == 21) {
            painter.drawRect(QRectF(at - QPointF(5, 5), QSizeF(10, 10)));
        } else {
            // A triangle pointing along the course over ground, with a line six minutes long.
            painter.save();
            painter.translate(at);
            painter.rotate(t.Course);
            QPainterPath hull;
            hull.moveTo(0, -9);
            hull.lineTo(5, 6);
            hull.lineTo(-5, 6);
            hull.closeSubpath();
            painter.drawPath(hull);
            painter.restore();
            const QPointF ahead = view.positionToViewer(t.Predictions[1].Lat, t.Predictions[1].Lon);
            painter.drawLine(at, ahead);
        }
        if (t.ShowDetails == -1 || alarm) {
            const QString name = t.VesselName.trimmed();
            painter.setPen(colour);
            painter.drawText(at + QPointF(9, -6), name.isEmpty() ? QString::number(t.MMSI) : name);
        }
        if (t.ShowPredictedTrack == -1) {
            painter.setPen(QPen(colour, 1, Qt::DashLine));
            for (int k = 1; k < 6; ++k)
                painter.drawLine(view.positionToViewer(t.Predictions[k].Lat, t.Predictions[k].Lon),
                                 view.positionToViewer(t.Predictions[k + 1].Lat, t.Predictions[k + 1].Lon));
        }
        if (t.ShowHistoryTrack == -1) {
            painter.setPen(QPen(colour, 1, Qt::DotLine));
            QPointF last = at;
            for (int k = 1; k <= 6; ++k) {
                const QPointF p = view.positionToViewer(t.History[k].Lat, t.History[k].Lon);
                painter.drawLine(last, p);
                last = p;
            }
        }
    }
}

} // namespace corvane
