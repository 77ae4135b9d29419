#include "passage/windows/frm_route_opt_departure.h"

#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "foundation/windows/text_room.h"
#include "passage/departure_optimisation.h"
#include "passage/departure_sweep.h"
#include "passage/passage_service.h"
#include "passage/route_calculation.h"
#include "routes/route_service.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

FrmRouteOptDeparture::FrmRouteOptDeparture(RouteService& routes, PassageService& passage, PassageStreams& streams,
                                           const PassageSettings& settings, QWidget* parent)
    : QDialog(parent), m_routes(routes), m_passage(passage), m_streams(streams), m_settings(settings)
{
    holdOpeningSizeAsMinimum(this);
    setWindowTitle(QStringLiteral("Optimise Departure"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);

    Frame1 = new QGroupBox(QStringLiteral("Select Departure Slot"), this);
    auto* options = new QVBoxLayout(Frame1);
    for (size_t k = 0; k < Option.size(); ++k) {
        Option[k] = new QRadioButton(DepartureSlots()[k].caption, Frame1);
        Option[k]->setObjectName(DepartureSlots()[k].control);
        options->addWidget(Option[k]);
    }
    List1 = new QListWidget(this);
    useFixedPitch(List1);
    cmdreverse = new QPushButton(QStringLiteral("Reverse Route"), this);
    cmdrtecancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOptimise = new QPushButton(QStringLiteral("Calculate Optimise"), this);
    cmdOptimise->setDefault(true);
    lblProgress = new QLabel(QStringLiteral("Progress"), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    lblProgress->hide();
    ProgressBar1->hide();

    auto* side = new QVBoxLayout;
    side->addWidget(Frame1);
    side->addWidget(cmdreverse);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(List1, 1);
    top->addLayout(side);
    auto* progress = new QHBoxLayout;
    progress->addWidget(lblProgress);
    progress->addWidget(ProgressBar1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdrtecancel);
    buttons->addStretch();
    buttons->addWidget(cmdOptimise);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top, 1);
    column->addLayout(progress);
    column->addLayout(buttons);
    resize(640, 380);

    m_slices = new QTimer(this);
    m_slices->setInterval(0);
    connect(m_slices, &QTimer::timeout, this, &FrmRouteOptDeparture::RunSlice);
    connect(cmdOptimise, &QPushButton::clicked, this, &FrmRouteOptDeparture::Optimise);
    connect(cmdreverse, &QPushButton::clicked, this, &FrmRouteOptDeparture::ReverseRoute);
    // Cancel stops a run; with no run it closes the window.
    connect(cmdrtecancel, &QPushButton::clicked, this, [this] {
        if (running())
            CancelRun();
        else
            QDialog::reject();
    });

    setUp();
}

FrmRouteOptDeparture::~FrmRouteOptDeparture() = default;

void FrmRouteOptDeparture::setUp()
{
    List1->clear();
    Option[size_t(PreselectedDepartureSlot(ProgramHours))]->setChecked(true);
    const std::vector<RouteLeg>& route = m_routes.CurrentRoute;
    for (size_t i = 1; i + 1 < route.size(); ++i)
        List1->addItems(OptimiseLegLines(route[i], route[i + 1]));
}

int FrmRouteOptDeparture::selectedSlot() const
{
    for (size_t k = 0; k < Option.size(); ++k)
        if (Option[k]->isChecked())
            return int(k);
    return -1;
}

bool FrmRouteOptDeparture::CheckInputs()
{
    for (const LegSpeedFinding& f : CheckLegSpeeds(m_routes.CurrentRoute)) {
        if (f.refused) {
            ShowMessage(f.message, QStringLiteral("Corvane"), MessageIcon::None, this);
            return false;
        }
        if (!AskYesNo(f.message, QStringLiteral("Corvane"), this))
            return false;
    }
    return true;
}

void FrmRouteOptDeparture::setRunning(bool on)
{
    Frame1->setEnabled(!on);
    cmdreverse->setEnabled(!on);
    cmdOptimise->setEnabled(!on);
    lblProgress->setVisible(on);
    ProgressBar1->setVisible(on);
    if (on)
        m_slices->start();
    else
        m_slices->stop();
}

void FrmRouteOptDeparture::Optimise()
{
    if (running())
        return;
    // A run refused by the speed check, or not wanted, leaves the last results as they were;
    // so does a run cancelled part-way: nothing the program holds changes before it finishes.
    if (!CheckInputs())
        return;
    const int slot = selectedSlot();
    if (slot < 0) // one of the windows is always chosen
        return;
    const DepartureSlot& s = DepartureSlots()[size_t(slot)];
    m_firstHour = s.firstHour;
    m_dateLine = OptimiseDateLine(ProgramDayOfYear, ProgramYear);
    // Every departure leaves on the working date. The sweep sails in a store of its own: the
    // program's track and results stay as they are while it runs.
    m_runStore = std::make_unique<PassageService>(m_passage);
    m_sweep = std::make_unique<DepartureSweep>(m_routes.CurrentRoute,
                                               SlotDepartures(s.firstHour, s.lastHour, ProgramDayOfYear, ProgramYear),
                                               m_settings, m_streams, *m_runStore);
    ProgressBar1->setValue(5);
    setRunning(true);
}

void FrmRouteOptDeparture::RunSlice()
{
    if (!m_sweep)
        return;
    m_sweep->step(kDeparturesPerSlice);
    ProgressBar1->setValue(std::max(5, m_sweep->percent()));
    if (m_sweep->finished())
        finishRun();
}

void FrmRouteOptDeparture::CancelRun()
{
    if (!m_sweep)
        return;
    m_sweep.reset();
    m_runStore.reset();
    setRunning(false);
    // The departures sailed so far may have left the tides on another day.
    m_streams.restoreWorkingDate();
}

void FrmRouteOptDeparture::finishRun()
{
    const std::unique_ptr<DepartureSweep> sweep = std::move(m_sweep);
    m_runStore.reset();
    setRunning(false);
    // The tides of the working date again, their summaries at the working time.
    m_streams.restoreWorkingDate();

    QStringList lines = OptimiseHeaderLines(m_dateLine);
    std::vector<QString> history{m_dateLine};
    std::vector<float> times;
    std::vector<bool> achieved;
    bool someNotAchieved = false;
    int steps = 0, withoutDiamond = 0;
    for (const SweepDeparture& d : sweep->results()) {
        const QString line = DepartureResultLine(d);
        lines << QStringLiteral(" ") << line;
        history.push_back(line);
        times.push_back(d.passageHours);
        achieved.push_back(d.achieved);
        someNotAchieved = someNotAchieved || !d.achieved;
        steps += d.steps;
        withoutDiamond += d.stepsWithoutDiamond;
    }
    if (someNotAchieved)
        lines[1] = DeparturesNotAchievedWarning();
    // Steps beyond the reach of every diamond went as in still water: said under the departures.
    if (withoutDiamond > 0) {
        const QString note = NoDiamondStepsText(withoutDiamond, steps, int(sweep->results().size()));
        lines << QStringLiteral(" ") << note;
        history.push_back(note);
    }
    history.push_back(QStringLiteral(" "));
    times.push_back(0.0f);
    achieved.push_back(true);

    m_routes.RouteDistance = m_routes.TotalDistance();
    lines << OptimiseRouteDetailLines(m_routes.CurrentRoute, m_routes.RouteDistance, m_streams.referencePortTides());

    // The results of the calculation before go now, everywhere they show; the run leaves no
    // track on the chart.
    emit runFinished();
    m_passage.ClearComputedTrack();
    m_passage.OptimiseStartHour = float(m_firstHour);
    m_passage.OptimisePassageTimes = std::move(times);
    m_passage.OptimiseDepartureAchieved = std::move(achieved);
    // The departures are the whole result: no track (the sweep keeps none), nothing for the tide
    // steps to sail again.
    m_passage.HoldResult({ResultsNone, std::vector<QString>(lines.cbegin(), lines.cend())});
    // Stamped like every calculation's result: once a setting, the tides, the diamonds or the
    // route it was worked out with change, it is no result.
    m_passage.StampResult(m_settings);
    m_passage.CalculationHistory.insert(m_passage.CalculationHistory.end(), history.begin(), history.end());
    emit resultsMenuEnabled();
    accept();
}

void FrmRouteOptDeparture::ReverseRoute()
{
    if (running())
        return;
    m_routes.ReverseRoute({ProgramDayOfYear, ProgramYear, ProgramHours});
    setUp();
    emit routeChanged();
}

void FrmRouteOptDeparture::reject()
{
    // Closing the window during a run stops the run first.
    CancelRun();
    QDialog::reject();
}

} // namespace corvane
