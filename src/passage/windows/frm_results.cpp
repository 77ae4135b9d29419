#include "passage/windows/frm_results.h"
#include "platform/gui/list_choice.h"
#include "foundation/windows/clipboard_copy.h"
#include "platform/gui/tab_columns.h"

#include "foundation/config.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "passage/passage_service.h"
#include "passage/windows/passage_main_window.h"
#include "passage/windows/results_printout.h"
#include "platform/number_text.h"
#include "routes/route_service.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "platform/gui/window_place.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {
const QChar kTab = QLatin1Char('\t');
const QString kLineEnd = QStringLiteral("\r\n");
} // namespace

FrmResults::FrmResults(PassageService& passage, RouteService& route, PassageMainWindow& main, QWidget* parent)
    : QDialog(parent)
    , m_passage(passage)
    , m_route(route)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmresults"));
    setWindowTitle(QStringLiteral("Results"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* column = new QVBoxLayout(this);
    // The heading stands over the tidal data's columns: its captions and the rows' cells are
    // drawn at the same column edges, with the Stream ID column or without it.
    auto* heading = new TabColumnsHeading(this);
    Text1 = heading;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->installEventFilter(this);
    column->addWidget(Text1);
    lstResults = new QListWidget(this);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    selectLinesOneByOne(lstResults);
    lstResults->setMinimumSize(620, 320);
    lstResults->installEventFilter(this);
    showTabColumns(lstResults, heading);
    column->addWidget(lstResults, 1);

    auto* row = new QHBoxLayout;
    auto* dataFrame = new QGroupBox(QStringLiteral("Data to Display"), this);
    auto* dataColumn = new QVBoxLayout(dataFrame);
    optSummary = new QRadioButton(QStringLiteral("Display Calculation Summary"), dataFrame);
    optSummary->setObjectName(QStringLiteral("optSummary"));
    optTidalDetails = new QRadioButton(QStringLiteral("Display Calculated Tidal Data"), dataFrame);
    optTidalDetails->setObjectName(QStringLiteral("optTidalDetails"));
    dataColumn->addWidget(optSummary);
    dataColumn->addWidget(optTidalDetails);
    row->addWidget(dataFrame);

    frameOptions = new QGroupBox(QStringLiteral("Options"), this);
    frameOptions->setObjectName(QStringLiteral("frameOptions"));
    auto* optionColumn = new QVBoxLayout(frameOptions);
    chKTidalStreams = new QCheckBox(QStringLiteral("Display Tidal Stream ID"), frameOptions);
    chKTidalStreams->setObjectName(QStringLiteral("chKTidalStreams"));
    chkDisplayAll = new QCheckBox(QStringLiteral("Display Every Result"), frameOptions);
    chkDisplayAll->setObjectName(QStringLiteral("chkDisplayAll"));
    optionColumn->addWidget(chKTidalStreams);
    optionColumn->addWidget(chkDisplayAll);
    row->addWidget(frameOptions);

    auto* copyFrame = new QGroupBox(QStringLiteral("Copy Options"), this);
    auto* copyColumn = new QVBoxLayout(copyFrame);
    Option1 = new QRadioButton(QStringLiteral("Copy all to Clipboard"), copyFrame);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Copy Selected"), copyFrame);
    Option2->setObjectName(QStringLiteral("Option2"));
    cmdClipboardCopy = new QPushButton(QStringLiteral("Copy"), copyFrame);
    cmdClipboardCopy->setObjectName(QStringLiteral("cmdClipboardCopy"));
    copyColumn->addWidget(Option1);
    copyColumn->addWidget(Option2);
    copyColumn->addWidget(cmdClipboardCopy);
    row->addWidget(copyFrame);

    auto* printFrame = new QGroupBox(QStringLiteral("Print Results"), this);
    auto* printColumn = new QVBoxLayout(printFrame);
    cmdresultsprint = new QPushButton(QStringLiteral("Print"), printFrame);
    cmdresultsprint->setObjectName(QStringLiteral("cmdresultsprint"));
    printColumn->addWidget(cmdresultsprint);
    row->addWidget(printFrame);

    cmdresultsok = new QPushButton(QStringLiteral("OK"), this);
    cmdresultsok->setObjectName(QStringLiteral("cmdresultsok"));
    cmdresultsok->setDefault(true);
    row->addWidget(cmdresultsok, 0, Qt::AlignBottom);
    column->addLayout(row);

    connect(optSummary, &QRadioButton::clicked, this, &FrmResults::fillSummary);
    connect(optTidalDetails, &QRadioButton::clicked, this, &FrmResults::fillTidalData);
    auto refill = [this] {
        if (optTidalDetails->isChecked())
            fillTidalData();
    };
    connect(chKTidalStreams, &QCheckBox::clicked, this, refill);
    connect(chkDisplayAll, &QCheckBox::clicked, this, refill);
    connect(cmdClipboardCopy, &QPushButton::clicked, this, &FrmResults::copyToClipboard);
    connect(cmdresultsprint, &QPushButton::clicked, this, &FrmResults::printResults);
    connect(cmdresultsok, &QPushButton::clicked, this, &FrmResults::closingSteps);

    // Loading: the summary, copy all, no heading.
    optSummary->setChecked(true);
    fillSummary();
    Option1->setChecked(true);
    Text1->clear();
    m_closed = false;
    placeWindow(this);
}

QString FrmResults::plainHeading()
{
    return QStringLiteral("Time") + kTab + QStringLiteral("Stream") + kTab + kTab + QStringLiteral("Predicted Position");
}

QString FrmResults::headingWithDiamonds()
{
    return plainHeading() + kTab + kTab + QStringLiteral("Tidal Stream ID");
}

void FrmResults::fillSummary()
{
    lstResults->clear();
    frameOptions->hide();
    Text1->clear();
    // A result made from inputs no longer in force is no result: nothing is listed.
    if (!m_passage.HoldsCurrentResult())
        return;
    QStringList lines;
    // A calculation made in still water says so before its figures; so does one whose track
    // went beyond the reach of every diamond for some of its steps (their rows say so too).
    if (!m_passage.ResultsSettings.UseTidalStreams && m_passage.ResultLines.size() > 1)
        lines << StreamsNotUsedText();
    const size_t rows = std::min(m_passage.CogStepStreams.size(), m_passage.CogPoints.size());
    if (const int without = NoDiamondStepCount(m_passage.CogStepStreams, rows); without > 0)
        lines << NoDiamondStepsText(without, int(rows) - 1);
    for (const QString& line : m_passage.ResultLines)
        lines << line;
    lstResults->addItems(lines);
}

void FrmResults::fillTidalData()
{
    frameOptions->show();
    Text1->setText(plainHeading());
    lstResults->clear();
    if (!m_passage.ResultLines.empty() && m_passage.HoldsCurrentResult()) {
        // The track and its streams run in parallel; a row needs both, so a track that ends
        // early ends the rows with it.
        const size_t last = std::min(m_passage.CogStepStreams.size(), m_passage.CogPoints.size());
        const size_t step = chkDisplayAll->isChecked() ? 1 : 3;
        const bool labels = chKTidalStreams->isChecked();
        // Sailed in still water: no step had a stream, and none is listed as slack. Nor is a
        // step that no diamond within reach gave a stream.
        const bool streamsUsed = m_passage.ResultsSettings.UseTidalStreams;
        QStringList rows;
        for (size_t i = 1; i < last; i += step) {
            const StepStreamInfo& s = m_passage.CogStepStreams[i];
            const CogPoint& p = m_passage.CogPoints[i];
            const QString stream = !streamsUsed ? StreamNotUsedCell()
                : s.NoDiamond                   ? NoDiamondCell()
                                                : numtext::formatLocale(s.Rate, QStringLiteral("0.0")) + QLatin1Char('@')
                                   + numtext::formatLocale(s.Direction, QStringLiteral("000"));
            QString row = HoursToHHMM(s.Hours) + kTab + stream + kTab + kTab + FormatLatitude(p.Lat)
                + QStringLiteral(", ") + FormatLongitude(p.Lon);
            if (labels)
                row += kTab + s.DiamondLabel;
            rows << row;
        }
        lstResults->addItems(rows);
    }
    Text1->setText(chKTidalStreams->isChecked() ? headingWithDiamonds() : plainHeading());
}

QStringList FrmResults::listLines(bool selectedOnly) const
{
    QStringList lines;
    // Copied or printed, the lines are the held result's only while its inputs are in force.
    if (!m_passage.HoldsCurrentResult())
        return lines;
    for (int i = 0; i < lstResults->count(); ++i)
        if (!selectedOnly || lstResults->item(i)->isSelected())
            lines << lstResults->item(i)->text();
    return lines;
}

void FrmResults::copyToClipboard()
{
    QString text;
    for (const QString& line : listLines(Option2->isChecked()))
        text += line + kLineEnd;
    corvane::copyToClipboard(this, text, waypointsDialogs().clipboard);
}

void FrmResults::printResults()
{
    PrintResultLines(listLines(false));
}

bool FrmResults::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Text1)
            return true;   // the heading is not edited
        const bool copyKey = key->matches(QKeySequence::Copy);
        if (watched == lstResults && (copyKey || !key->text().isEmpty())) {
            // Any character key (Ctrl+C among them) puts the whole list on the clipboard; the key
            // then works on the list as usual, except Ctrl+C, whose work is done: the list's own
            // copy of its current line would replace the whole list on the clipboard.
            // An empty list has nothing to copy: Ctrl+C says so, another key goes on quietly.
            QString text;
            for (const QString& line : listLines(false))
                text += line + kLineEnd;
            corvane::copyToClipboard(this, text, waypointsDialogs().clipboard, copyKey ? WhenNothing::Say : WhenNothing::Quiet);
            if (copyKey)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmResults::updateRouteWinds()
{
    // Each point's wind is the file's wind at the point's arrival time. Only a wind the file
    // holds within reach is taken; a point without one keeps the last wind found before it on
    // the route, and its own wind while none has been found yet.
    RouteWindSource* source = m_route.windSource();
    if (source)
        source->lookAtFile(); // the wind file as it stands, once for every point
    bool carried = false;
    float carriedSpeed = 0, carriedDirection = 0;
    float elapsed = 0;
    for (int i = 1; i <= m_route.pointCount(); ++i) {
        elapsed += m_route.CurrentRoute[size_t(i - 1)].LegTime;
        const DayRollover arrival = FormatTimeWithDayRollover(ProgramDayOfYear, ProgramYear, ProgramHours, elapsed);
        RouteLeg& point = m_route.point(i);
        float speed = 0, direction = 0;
        if (source
            && source->LookupGribWind(point.Lat, point.Lon, arrival.dayOfYear, arrival.year, arrival.hours, speed,
                                      direction)) {
            carried = true;
            carriedSpeed = speed;
            carriedDirection = direction;
        }
        if (carried) {
            point.WindSpeed = carriedSpeed;
            point.WindDirection = carriedDirection;
            if (size_t(i) < m_route.RoutePointWinds.size())
                m_route.RoutePointWinds[size_t(i)] = {carriedSpeed, carriedDirection};
        }
    }
}

void FrmResults::closingSteps()
{
    if (m_closed)
        return;
    m_closed = true;
    lstResults->clear();
    hide();
    if (GribWindInUse(Config))
        updateRouteWinds();
    m_main.RefreshTides();
    m_main.AnimateMenusEnable();
    done(QDialog::Accepted);
    m_main.RedrawChart();
}

void FrmResults::closeEvent(QCloseEvent* event)
{
    closingSteps();
    event->accept();
}

void FrmResults::reject()
{
    // Escape closes the window as the title bar does.
    closingSteps();
}

} // namespace corvane
