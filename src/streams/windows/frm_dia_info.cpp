#include "streams/windows/frm_dia_info.h"

#include "foundation/windows/clipboard_copy.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "foundation/windows/close_guard.h"
#include "foundation/windows/decimal_keys.h"
#include "foundation/windows/text_room.h"
#include "platform/gui/typed_keys.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/list_choice.h"
#include "platform/record_file.h"
#include "platform/number_text.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/stream_results.h"
#include "streams/port_month_tides.h"
#include "streams/stream_service.h"
#include "streams/stream_times.h"
#include "platform/gui/line_printer.h"
#include "platform/gui/printer_choice.h"
#include "streams/windows/streams_dialogs.h"
#include "tides/high_low.h"
#include "tides/height_prediction.h"
#include "tides/reference_ports.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Form variables: kept from one opening of the window to the next.
int s_currentDiamond = 0;
bool s_thresholdLoaded = false;

const QString kTab = QStringLiteral("\t");

// A stored figure as a person reads it: in the person's own decimal separator.
QString asText(float v) { return numtext::singleLocaleText(v); }

QString hourSlotLine(int16_t slot)
{
    return slot >= 0 ? QStringLiteral("Dep Slot HW +") + QString::number(slot) + QStringLiteral(" hours")
                     : QStringLiteral("Dep Slot HW ") + QString::number(slot) + QStringLiteral(" hours");
}

DiamondRecord readRecord(const QString& path, int32_t n)
{
    RecordFile f(path, kDiamondRecordLength);
    if (n < 1 || !f.exists())
        return unpackDiamondRecord(QByteArray(), n);
    return unpackDiamondRecord(f.get(n), n);
}

// Whole records only: the incomplete end of a file cut short is no diamond to step to, change
// or write back.
int32_t recordCountOf(const QString& path)
{
    const QFileInfo fi(path);
    return fi.isFile() ? static_cast<int32_t>(wholeRecords(fi.size(), kDiamondRecordLength)) : 0;
}

QDate dayOfYearDate(int16_t dayOfYear, int16_t year) { return QDate(year, 1, 1).addDays(dayOfYear - 1); }

const QString kDisclaimer = QStringLiteral(
    "All data are derived and should therefore be considered as approximate, the user is advised to cross check with other data and by observation before use.");

} // namespace

void FrmDiaInfo::resetFormVariables()
{
    s_currentDiamond = 0;
    s_thresholdLoaded = false;
}

FrmDiaInfo::FrmDiaInfo(DiamondWindowContext ctx, DiamondChart& chart, QWidget* parent)
    : QDialog(parent), m_ctx(std::move(ctx)), m_chart(chart)
{
    holdOpeningSizeAsMinimum(this);
    setModal(true);
    setWindowTitle(QStringLiteral("Tidal Diamond Data"));
    buildUi();
    showGraph = [this](StreamRateGraphData& data) {
        FrmDiaRate w(data, this);
        w.exec();
    };
    // Values typed into the edit row and not written with "Change This Data" are asked about on
    // every way out (OK, Esc, the close box).
    m_guard = new CloseGuard(this, {[this] { return editRowTexts() != m_editRowShown; },
                                    QStringLiteral("The values typed into the edit row have not been written to the diamond file.\r\n"
                                                   "Close the window and lose them?"),
                                    CloseGuard::Kind::DiscardOrStay,
                                    {}});
    m_follower = new FileFollower(this, QStringLiteral("diamond data window"), [this](const QStringList&) { filesChanged(); });
    LoadView();
}

QStringList FrmDiaInfo::editRowTexts() const
{
    return {m_text[0]->text(), m_text[1]->text(), m_text[2]->text()};
}

bool FrmDiaInfo::hasUnwrittenChanges() const { return m_guard->unsaved(); }

FrmDiaInfo::~FrmDiaInfo()
{
    if (!m_closed)
        closing(false);
}

void FrmDiaInfo::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    m_menuBar = new QMenuBar(this);
    QMenu* file = m_menuBar->addMenu(QStringLiteral("File"));
    m_addEntry = file->addAction(QStringLiteral("Add Entry"));
    file->addAction(QStringLiteral("Delete This Entry")); // no action
    outer->setMenuBar(m_menuBar);

    QFont bold = font();
    bold.setBold(true);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);

    auto* left = new QVBoxLayout;
    m_lblRate = new QLabel(this);
    QFont big = bold;
    big.setPointSize(12);
    m_lblRate->setFont(big);
    m_lblRate->setWordWrap(true); // "Tidal Stream not available: ..." whole, on two lines
    // Room for two lines whatever it says, so the stream's one line and the longer "not
    // available" line leave the list below where it was as the person steps between diamonds.
    m_lblRate->setMinimumHeight(QFontMetrics(big).boundingRect(QRect(0, 0, 10000, 10000), Qt::TextWordWrap,
                                                              QStringLiteral("T\nT")).height());
    m_lblRate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    left->addWidget(m_lblRate);
    m_lstDiaData = new QListWidget(this);
    // One line at a time: the highlighted line is the one the edit row holds and Change This
    // Data writes, however it was reached (a click, the arrows, Home, End, the Page keys).
    m_lstDiaData->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstDiaData->setMinimumWidth(330);
    // The lines are columns at tab stops: the list is as wide as the widest line it can show
    // (fitDataListToEveryDiamond), so the last column ("Np Rate") is never cut at the right edge.
    // Its width never shrinks while the window is open: stepping from diamond to diamond changes
    // the figures, not the layout, so the buttons stay where the person clicked them.
    connect(m_lstDiaData->model(), &QAbstractItemModel::rowsInserted, this, [this] { widenDataList(); });
    connect(m_lstDiaData->model(), &QAbstractItemModel::dataChanged, this, [this] { widenDataList(); });
    left->addWidget(m_lstDiaData, 1);

    m_editRow = new QWidget(this);
    auto* edit = new QGridLayout(m_editRow);
    edit->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        m_label[i] = new QLabel(m_editRow);
        m_text[i] = new QLineEdit(m_editRow);
        m_text[i]->setMaxLength(11);
        // The edit row's numbers and positions ("NS" in the first box, "EW" in the others).
        DecimalBoxFilter::install(m_text[i], i == 0 ? DecimalKeys().also(QStringLiteral("NS"), QStringLiteral("ns"))
                                                    : DecimalKeys().also(QStringLiteral("EW"), QStringLiteral("ew")));
        edit->addWidget(m_label[i], 0, i);
        edit->addWidget(m_text[i], 1, i);
    }
    m_cmdChange = new QPushButton(QStringLiteral("Change This Data"), m_editRow);
    m_cmdDelete = new QPushButton(QStringLiteral("Delete Entry"), m_editRow);
    m_up = new QToolButton(m_editRow);
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(m_editRow);
    m_down->setArrowType(Qt::DownArrow);
    edit->addWidget(m_cmdChange, 2, 0);
    edit->addWidget(m_cmdDelete, 2, 1);
    auto* steps = new QHBoxLayout;
    steps->addWidget(m_up);
    steps->addWidget(m_down);
    edit->addLayout(steps, 2, 2);
    left->addWidget(m_editRow);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    m_lblInstructions = new QLabel(this);
    m_lblInstructions->setFont(bold);
    m_lblInstructions->setWordWrap(true);
    right->addWidget(m_lblInstructions);
    m_lstTides = new QListWidget(this);
    m_lstTides->setMinimumWidth(300);
    right->addWidget(m_lstTides, 1);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    right->addWidget(m_progress);
    auto* printCopy = new QHBoxLayout;
    m_cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    m_cmdCopy = new QPushButton(QStringLiteral("Copy"), this);
    printCopy->addWidget(m_cmdPrint);
    printCopy->addWidget(m_cmdCopy);
    right->addLayout(printCopy);

    auto* report = new QGroupBox(QStringLiteral("Tidal Stream Report"), this);
    report->setFont(bold);
    auto* rl = new QGridLayout(report);
    m_optAbove = new QRadioButton(QStringLiteral("Times above and below"), report);
    m_optSlack = new QRadioButton(QStringLiteral("Report Slack Time"), report);
    m_optFlood = new QRadioButton(QStringLiteral("Report Max Flood Time"), report);
    for (QRadioButton* b : {m_optAbove, m_optSlack, m_optFlood})
        b->setFont(font());
    m_optAbove->setChecked(true);
    m_optionInForce = m_optAbove;
    m_txtRate = new QLineEdit(asText(0.6f), report);
    m_txtRate->setObjectName(QStringLiteral("txtRate"));
    m_txtRate->setMaxLength(4);
    m_txtRate->setFont(font());
    // The window's filter first shows Recalculate at every key; the box's rule then judges it.
    DecimalBoxFilter::install(m_txtRate);
    m_txtRate->installEventFilter(this);
    m_upDown2 = new QSpinBox(report);
    m_upDown2->setRange(0, 100);
    m_upDown2->setValue(6);
    m_upDown2->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    m_upDown2->setMaximumWidth(20);
    auto* knot = new QLabel(QStringLiteral("knot"), report);
    knot->setFont(font());
    m_cmdRecalculate = new QPushButton(QStringLiteral("Recalculate"), report);
    m_cmdMonthly = new QPushButton(QStringLiteral("Monthly Report"), report);
    rl->addWidget(m_optAbove, 0, 0, 1, 4);
    rl->addWidget(m_txtRate, 1, 0);
    rl->addWidget(m_upDown2, 1, 1);
    rl->addWidget(knot, 1, 2);
    rl->addWidget(m_cmdRecalculate, 1, 3);
    rl->addWidget(m_optSlack, 2, 0, 1, 4);
    rl->addWidget(m_optFlood, 3, 0, 1, 4);
    rl->addWidget(m_cmdMonthly, 4, 0, 1, 4);
    right->addWidget(report);

    auto* frame1 = new QGroupBox(QStringLiteral("Reference Port Tides"), this);
    frame1->setFont(bold);
    auto* fl = new QVBoxLayout(frame1);
    m_label5 = new QLabel(frame1);
    m_label5->setFont(font());
    m_label5->setWordWrap(true);
    m_cmdMonthsTides = new QPushButton(QStringLiteral("Calculate"), frame1);
    fl->addWidget(m_label5);
    fl->addWidget(m_cmdMonthsTides);
    right->addWidget(frame1);
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    right->addWidget(m_cmdOK);
    columns->addLayout(right, 1);

    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    setWindowKeys(this, m_cmdOK);
    connect(m_cmdCopy, &QPushButton::clicked, this, &FrmDiaInfo::CopyList);
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { PrintReport(); });
    connect(m_cmdRecalculate, &QPushButton::clicked, this, &FrmDiaInfo::Recalculate);
    for (QRadioButton* b : {m_optAbove, m_optSlack, m_optFlood})
        connect(b, &QRadioButton::clicked, this, &FrmDiaInfo::Recalculate);
    connect(m_upDown2, &QSpinBox::valueChanged, this, [this](int v) {
        m_txtRate->setText(asText(static_cast<float>(v) / 10.0f));
        m_cmdRecalculate->show();
    });
    connect(m_cmdMonthly, &QPushButton::clicked, this, &FrmDiaInfo::MonthlyReport);
    connect(m_cmdMonthsTides, &QPushButton::clicked, this, &FrmDiaInfo::MonthsTides);
    connect(m_up, &QToolButton::clicked, this, &FrmDiaInfo::StepUp);
    connect(m_down, &QToolButton::clicked, this, &FrmDiaInfo::StepDown);
    onItemChosen(m_lstDiaData, this,
            [this](QListWidgetItem* item) { EditLine(m_lstDiaData->row(item)); });
    connect(m_cmdChange, &QPushButton::clicked, this, &FrmDiaInfo::ChangeThisData);
    connect(m_cmdDelete, &QPushButton::clicked, this, &FrmDiaInfo::DeleteEntry);
    connect(m_addEntry, &QAction::triggered, this, &FrmDiaInfo::AddEntry);
    onItemChosen(m_lstTides, this,
            [this](QListWidgetItem* item) { TidesLineClicked(m_lstTides->row(item)); });
    resize(760, 620);
}

bool FrmDiaInfo::editRowShown() const { return !m_editRow->isHidden(); }

void FrmDiaInfo::widenDataList()
{
    const int widest = m_lstDiaData->sizeHintForColumn(0) + 2 * m_lstDiaData->frameWidth()
                       + m_lstDiaData->verticalScrollBar()->sizeHint().width() + 4;
    if (widest > m_lstDiaData->minimumWidth())
        m_lstDiaData->setMinimumWidth(widest);
}

void FrmDiaInfo::fitDataListToEveryDiamond()
{
    // The widest line of either form of the list (the load's, with its leading tabs, and a
    // stepped record's), with the widest figures a record holds and every reference port's name.
    QStringList lines;
    for (const QString& name : RefPortNames) {
        lines << kTab + QStringLiteral("Reference Port ") + name.trimmed();
        lines << QStringLiteral("Ref Port ") + kTab + name + QStringLiteral(" (") + asText(999.0f) + QLatin1Char(')');
    }
    lines << kTab + QStringLiteral("Ref Port ") + kTab + QStringLiteral(" (") + asText(999.0f) + QLatin1Char(')');
    const QString range = numtext::formatLocale(99.9, QStringLiteral("0.0"));
    lines << kTab + QStringLiteral("Spring Range ") + range + QStringLiteral("M, Neap Range ") + range + QStringLiteral("M.");
    lines << QStringLiteral("Spring Range ") + range + QStringLiteral(", Neap Range") + range;
    lines << kTab + QStringLiteral("ID : ") + QString(10, QLatin1Char('M'));
    const QString place = FormatLatitude(-88.8888f) + QLatin1Char(',') + FormatLongitude(-177.7777f);
    lines << kTab + place << place;
    for (bool leadingTab : {true, false}) {
        lines << (leadingTab ? kTab : QString()) + QStringLiteral("Slot") + kTab + QStringLiteral("Dir") + kTab + QStringLiteral("Sp Rate")
                     + kTab + QStringLiteral("Np Rate");
        lines << diamondSlotRow(1, 888, 88.8f, 88.8f, leadingTab);
    }
    m_lstDiaData->clear();
    m_lstDiaData->addItems(lines);
    widenDataList();
    m_lstDiaData->clear();
}

QString FrmDiaInfo::diamondFilePath() const { return AreaDiamondFilePath(); }

QStringList FrmDiaInfo::dataLines() const
{
    QStringList out;
    for (int i = 0; i < m_lstDiaData->count(); ++i)
        out << m_lstDiaData->item(i)->text();
    return out;
}

QStringList FrmDiaInfo::tidesLines() const
{
    QStringList out;
    for (int i = 0; i < m_lstTides->count(); ++i)
        out << m_lstTides->item(i)->text();
    return out;
}

QString FrmDiaInfo::rateText() const { return m_lblRate->text(); }

FrmDiaInfo::ReportInputs FrmDiaInfo::reportInputs() const
{
    return ReportInputs{m_record, SelectedDiamond, ProgramYear, ProgramMonth};
}

int FrmDiaInfo::reportKind() const
{
    const Report* report = currentReport();
    return report ? report->kind : 1;
}

QString FrmDiaInfo::reportTitle() const
{
    const Report* report = currentReport();
    return report ? report->title : QStringLiteral("Daily Tides");
}

void FrmDiaInfo::clearReport(const QString& title, int kind)
{
    m_report.hold(reportInputs(), Report{title, kind, {}});
    m_lstTides->clear();
}

void FrmDiaInfo::addReport(const QString& text, int16_t dayOfYear)
{
    Report* report = m_report.current(reportInputs());
    if (!report)
        return;
    report->lines.push_back(ReportLine{text, dayOfYear});
    m_lstTides->addItem(text);
}

void FrmDiaInfo::addReport(const QStringList& lines)
{
    for (const QString& line : lines)
        addReport(line);
}

void FrmDiaInfo::setReportText(int row, const QString& text)
{
    Report* report = m_report.current(reportInputs());
    if (!report || row < 0 || row >= static_cast<int>(report->lines.size()))
        return;
    report->lines[static_cast<size_t>(row)].text = text;
    m_lstTides->item(row)->setText(text);
}

int FrmDiaInfo::tableIndexOfRecord(int32_t record) const
{
    for (size_t i = 1; i < Diamond.size(); ++i)
        if (Diamond[i].RecordNo == record)
            return static_cast<int>(i);
    return 0;
}

void FrmDiaInfo::setRateLabel(const DiamondRecord& dia)
{
    // The stream at the working time, worked out now from the tides of the working day and
    // rounded as the chart's table rounds it (none for a record whose reference port has no
    // tides). Never the arrows' table: that holds what the chart worked out when it last drew
    // them, and it does not draw them at all while the streams are not used in calculations.
    // The figure is the diamond's own stream, not a calculation: it is shown whether or not
    // the streams are used in calculations.
    const PortMoment* moments = nullptr;
    LookAtStreamFiles();
    const int count = PrepareStreamMoments(ProgramHours, ProgramDayOfYear, ProgramYear, &moments);
    const int j = refPortIndex(RefPortNumbers, dia.RefPortNo);
    bool known = false;
    StreamValue v;
    if (j > 0 && j < count)
        v = streamOfDiamond(dia, moments[j], StreamRule::ChartTable, &known);
    const float rate = v.Rate;
    const float dir = v.Direction;
    // No stream is not slack water: say so rather than show 0 kn.
    if (!known) {
        m_lblRate->setText(streamNotAvailableText(dia));
        return;
    }
    m_lblRate->setText(QStringLiteral("Tidal Stream = ") + asText(rate) + QStringLiteral("kn @") + asText(dir)
                       + QStringLiteral("\u00B0T"));
}

QString FrmDiaInfo::dayLineFor(int16_t dayOfYear, int16_t year, bool shortWeekday, bool shortMonthName) const
{
    int16_t dayOfMonth = 0, month = 0;
    QString abbreviation;
    if (!DayOfYearToDate(dayOfYear, year, dayOfMonth, abbreviation, month))
        return QString();
    const QDate date(year, month, dayOfMonth);
    QString weekday = QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat);
    QString monthText = abbreviation;
    if (shortMonthName)
        monthText = QLocale().monthName(month, QLocale::LongFormat).left(3);
    if (shortWeekday)
        weekday = weekday.left(3);
    return QString::number(dayOfMonth) + QLatin1Char(' ') + monthText + QLatin1Char(' ') + QString::number(year)
        + QStringLiteral(" (") + weekday + QLatin1Char(')');
}

// ---------------------------------------------------------------------------------------------
// The view

void FrmDiaInfo::LoadView()
{
    if (!s_thresholdLoaded) {
        m_txtRate->setText(asText(Config.SlackWaterThreshold));
        s_thresholdLoaded = true;
        // The up-down steps from the threshold shown, in tenths of a knot.
        const QSignalBlocker quiet(m_upDown2);
        m_upDown2->setValue(std::clamp<int>(numtext::toInt32(Config.SlackWaterThreshold * 10.0), 0, 100));
    }
    // The state is taken again at every load; the chart's marked point is kept as it was before
    // the window first marked its diamond, so closing always takes the mark away again.
    const bool firstLoad = !m_stateTaken;
    const MarkedPoint markBeforeOpening = m_saved.marked;
    m_saved = captureWorkingState(m_chart);
    if (!firstLoad)
        m_saved.marked = markBeforeOpening;
    m_stateTaken = true;

    m_cmdRecalculate->hide();
    m_editRow->setVisible(m_ctx.toolsMode);
    m_menuBar->setVisible(m_ctx.toolsMode);
    m_lblInstructions->setText(QStringLiteral("Click on a line containing a date to display the tidal diamonds rate graph."));
    m_label5->setText(QStringLiteral("Press the calculate button to predict the reference ports tides for the current month"));
    m_lblInstructions->show();
    m_progress->hide();
    if (m_refreshIndex == 0)
        placeWindow(this); // a refresh leaves the window where the person has it

    const QString path = diamondFilePath();
    m_recordCount = recordCountOf(path);
    fitDataListToEveryDiamond();
    clearReport(QStringLiteral("Daily Tides"), 1);
    for (int i = 0; i < 3; ++i) {
        m_label[i]->clear();
        m_text[i]->clear();
    }
    m_editRowShown = editRowTexts();

    // The diamond nearest the mouse; of equal distances the first, in the area's file as it
    // stands. A refresh keeps the diamond shown, wherever the file now holds it.
    LookAtStreamFiles();
    followFiles();
    m_stepped = false;
    if (m_refreshIndex > 0)
        s_currentDiamond = m_refreshIndex;
    else if (const int nearest = NearestDiamond(m_ctx.cursorLat, m_ctx.cursorLon); nearest > 0)
        s_currentDiamond = nearest;
    m_index = s_currentDiamond;
    if (m_index < 1 || m_index >= static_cast<int>(Diamond.size())) {
        m_index = 0;
        m_record = 0;
        m_lblRate->setText(QStringLiteral("Tidal Stream not available: no tidal diamonds in this area"));
        return; // no diamond to show
    }
    const DiamondRecord dia = Diamond[static_cast<size_t>(m_index)];
    setRateLabel(dia); // the stream at the working time, before the day tables move the tides
    takeDiamond(dia, dia.RecordNo);
    clearReport(QStringLiteral("Daily Tides"), 1);

    addReport({QStringLiteral("Tidal Streams"), QStringLiteral(" ")});
    addReport(dayLineFor(ProgramDayOfYear, ProgramYear, false, false), ProgramDayOfYear);

    fillDayTable(ProgramDayOfYear);
    m_lstDiaData->addItem(kTab + QStringLiteral("Ref Port ") + kTab + QStringLiteral(" (") + asText(dia.RefPortNo) + QLatin1Char(')'));
    m_lstDiaData->addItem(kTab + m_rangeText);
    m_lstDiaData->addItem(kTab + QStringLiteral("ID : ") + diamondTableLabel(dia));
    m_lstDiaData->addItem(kTab + m_latText + QLatin1Char(',') + m_lonText);
    m_lstDiaData->addItem(QString());
    m_lstDiaData->addItem(kTab + QStringLiteral("Slot") + kTab + QStringLiteral("Dir") + kTab + QStringLiteral("Sp Rate") + kTab
                          + QStringLiteral("Np Rate"));
    for (int s = 1; s <= 13; ++s)
        m_lstDiaData->addItem(diamondSlotRow(s, dia.Dir[s], dia.SpRate[s], dia.NpRate[s], true));

    m_optionInForce = m_optSlack->isChecked() ? m_optSlack : m_optFlood->isChecked() ? m_optFlood : m_optAbove;
    if (!dayStreamKnown(DayStreamTable)) {
        addReport(streamNotAvailableLines(dia));
        addReport(QStringLiteral(" "));
    } else if (m_optSlack->isChecked()) {
        addReport(slackWaterLines(DayStreamTable, false));
        addReport({QStringLiteral(" "), QStringLiteral(" ")});
        setReportText(0, QStringLiteral("Tidal Streams Slack Water Times"));
    } else if (m_optFlood->isChecked()) {
        addReport(maxFloodLines(DayStreamTable, false));
        addReport(QStringLiteral(" "));
        setReportText(0, QStringLiteral("Tidal Streams Max Flood Times"));
    } else if (m_refreshIndex > 0 && !numtext::typedNumber(m_txtRate->text())) {
        // A refresh asks nothing: a threshold being typed (empty, or not yet a number) leaves
        // the times out until the person recalculates.
    } else if (!thresholdTextRefused()) {
        // (A load after a change to the record with a threshold that is no number says so and
        // leaves the times out; the rest of the window shows the record as written.)
        if (!askThreshold())
            return;
        const QString rate = m_txtRate->text();
        const QStringList lines = thresholdLines(DayStreamTable, thresholdRate(), rate);
        if (lines.isEmpty())
            addReport(QStringLiteral("Rate is always outside threshold"));
        else
            addReport(lines);
        addReport(QStringLiteral(" "));
    }

    // The reference port's tide at the working time, where the day table left it.
    m_refPortName.clear();
    const int j = refPortIndex(RefPortNumbers, dia.RefPortNo);
    if (j > 0 && j < static_cast<int>(RefPortNames.size())) {
        if (j < static_cast<int>(PortTideSummaries.size()) && PortTideSummaries[j].Valid) {
            const PortTideSummary& row = PortTideSummaries[j];
            delete m_lstDiaData->takeItem(0);
            m_lstDiaData->insertItem(0, QStringLiteral("Reference Port ") + row.RefName.trimmed());
            m_refPortName = RefPortNames[j];
            addReport(QStringLiteral("Tidal Height Prediction"));
            addReport(QStringLiteral("Port Name ") + row.RefName);
            for (int k = 1; k <= std::min<int>(row.EventCount, kMaxTideEvents); ++k)
                addReport(row.EventTexts[1][k] + kTab + row.EventTexts[2][k]);
            addReport(QString());
            addReport(QStringLiteral("Days Range ") + numtext::formatLocale(row.TideRange, QStringLiteral("0.0")) + QStringLiteral(" Metres"));
            addReport(hourSlotLine(row.HourSlot));
        }
    }
}

void FrmDiaInfo::fillDayTable(int16_t dayOfYear)
{
    FillDayStreamTable(SelectedDiamond, dayOfYear, ProgramYear, DayStreamTable);
    // The table works the tides out for every ten minutes of its day: the program's tides go
    // back to the working time, which the rest of the window and the chart read.
    TidesAtWorkingTime();
}

double FrmDiaInfo::thresholdRate() const
{
    // The rate as typed ("." or the person's decimal separator); thresholdTextRefused has
    // refused a text that is no number before a report reads it.
    return numtext::typedNumber(m_txtRate->text()).value_or(0.0);
}

bool FrmDiaInfo::thresholdTextRefused()
{
    // The whole box a number, never its leading figures ("0,5" where "," is no decimal separator
    // is not 0). An empty box is asked about by the report itself. Whichever report option is
    // chosen: every command that reads the box (a report, a report option, a day's graph, whose
    // print draws the threshold whatever the option) refuses a text that is no number alike.
    if (m_txtRate->text().trimmed().isEmpty() || numtext::typedNumber(m_txtRate->text()))
        return false;
    ShowMessage(QStringLiteral("Enter a number for the threshold rate (knot)"), QStringLiteral("Corvane"),
                MessageIcon::None, this);
    m_txtRate->setFocus();
    return true;
}

void FrmDiaInfo::Recalculate()
{
    // A threshold refused leaves the window as it was: its lists, its reference port, its
    // report and the report option the report was made with (a report option clicked goes back).
    if (thresholdTextRefused()) {
        m_optionInForce->setChecked(true);
        return;
    }
    LoadView();
}

bool FrmDiaInfo::askThreshold()
{
    if (!m_optAbove->isChecked() || !m_txtRate->text().trimmed().isEmpty())
        return true; // a text that is no number was refused before the command began
    if (AskYesNo(QStringLiteral("No Rate set for required option\r\nContinue with Zero as the threshold?"),
                 QStringLiteral("Corvane"), this)) {
        m_txtRate->setText(QStringLiteral("0"));
        return true;
    }
    clearReport(reportTitle(), reportKind());
    m_progress->hide();
    return false;
}

void FrmDiaInfo::takeDiamond(const DiamondRecord& d, int32_t record)
{
    m_goneSaid = false;
    m_record = record;
    m_asRead = d;
    m_asRead.RecordNo = record;
    m_index = record == d.RecordNo && d.RecordNo > 0 ? tableIndexOfRecord(record) : 0;
    if (m_index > 0 && !Diamond[static_cast<size_t>(m_index)].sameData(d))
        m_index = 0; // the table still holds the record as it was before an edit
    SelectedDiamond = d;
    m_diamondRefPort = numtext::toInt16(d.RefPortNo);
    m_rangeText = QStringLiteral("Spring Range ") + numtext::formatLocale(d.Sprange, QStringLiteral("0.0")) + QStringLiteral("M")
        + QStringLiteral(", Neap Range ") + numtext::formatLocale(d.Nprange, QStringLiteral("0.0")) + QStringLiteral("M.");
    m_latText = FormatLatitude(d.Lat);
    m_lonText = FormatLongitude(d.Lon);
    m_refPortName.clear();
    const int j = refPortIndex(RefPortNumbers, d.RefPortNo);
    if (j > 0 && j < static_cast<int>(RefPortNames.size()))
        m_refPortName = RefPortNames[j];
    m_chart.setMarkedPoint(MarkedPoint{-1, d.Lat, d.Lon});
    // A report of another diamond is no report of this one.
    if (!currentReport())
        m_lstTides->clear();
}

void FrmDiaInfo::showDiamondDetails(const DiamondRecord& d)
{
    m_lstDiaData->clear();
    clearReport(QStringLiteral("Daily Tides"), 1);
    QString portName;
    const int j = refPortIndex(RefPortNumbers, d.RefPortNo);
    if (j > 0 && j < static_cast<int>(RefPortNames.size())) {
        portName = RefPortNames[j];
        if (j < static_cast<int>(PortTideSummaries.size())) {
            const PortTideSummary& row = PortTideSummaries[j];
            addReport(QStringLiteral("Port Name ") + portName);
            addReport(QStringLiteral("HW Time  ") + row.HWTimeText);
            addReport(QString());
            addReport(hourSlotLine(row.HourSlot));
            addReport(QStringLiteral("Mins left in Slot ") + QString::number(row.SlotMinutes));
            addReport(QString());
            for (int k = 1; k <= std::min<int>(row.EventCount, kMaxTideEvents); ++k)
                addReport(row.EventTexts[1][k] + kTab + row.EventTexts[2][k]);
            addReport(QString());
            addReport(QStringLiteral("Days Range ") + numtext::formatLocale(row.TideRange, QStringLiteral("0.0")) + QStringLiteral(" Metres"));
        }
    }
    m_lstDiaData->addItem(QStringLiteral("Ref Port ") + kTab + portName + QStringLiteral(" (") + asText(d.RefPortNo) + QLatin1Char(')'));
    m_lstDiaData->addItem(QStringLiteral("Spring Range ") + numtext::formatLocale(d.Sprange, QStringLiteral("0.0")) + QStringLiteral(", Neap Range")
                          + numtext::formatLocale(d.Nprange, QStringLiteral("0.0")));
    m_lstDiaData->addItem(QStringLiteral("ID : ") + diamondTableLabel(d));
    m_lstDiaData->addItem(FormatLatitude(d.Lat) + QLatin1Char(',') + FormatLongitude(d.Lon));
    m_lstDiaData->addItem(QString());
    m_lstDiaData->addItem(QStringLiteral("Slot") + kTab + QStringLiteral("Dir") + kTab + QStringLiteral("Sp Rate") + kTab + QStringLiteral("Np Rate"));
    for (int s = 1; s <= 13; ++s)
        m_lstDiaData->addItem(diamondSlotRow(s, d.Dir[s], d.SpRate[s], d.NpRate[s], false));
}

void FrmDiaInfo::StepUp()
{
    const QString path = diamondFilePath();
    m_recordCount = recordCountOf(path);
    if (m_record < m_recordCount)
        ++m_record;
    const DiamondRecord d = readRecord(path, m_record);
    takeDiamond(d, m_record);
    showDiamondDetails(d);
    setRateLabel(d);
    m_stepped = true;
}

void FrmDiaInfo::StepDown()
{
    const QString path = diamondFilePath();
    m_recordCount = recordCountOf(path);
    if (m_record > 1)
        --m_record;
    const DiamondRecord d = readRecord(path, m_record);
    takeDiamond(d, m_record);
    showDiamondDetails(d);
    setRateLabel(d);
    m_stepped = true;
}

void FrmDiaInfo::CopyList()
{
    QString text;
    if (const Report* report = currentReport())
        for (const ReportLine& line : report->lines)
            text += line.text + QStringLiteral("\r\n");
    // An empty list (no report worked out) is nothing to copy: the clipboard keeps its text.
    if (!copyToClipboard(this, text, streamsDialogs().clipboard))
        return;
    // The list is left on its last line, as after reading it through.
    m_lstTides->setCurrentRow(m_lstTides->count() - 1);
}

// ---------------------------------------------------------------------------------------------
// Stream times of the month and the day line click

void FrmDiaInfo::MonthlyReport()
{
    if (m_record < 1 || thresholdTextRefused())
        return;
    m_optionInForce = m_optSlack->isChecked() ? m_optSlack : m_optFlood->isChecked() ? m_optFlood : m_optAbove;
    clearReport(QStringLiteral("Monthly Tidal Stream Times"), 2);
    addReport({QStringLiteral("Tidal Stream Times"), QStringLiteral(" ")});
    m_progress->setValue(0);
    m_progress->show();
    int days = 0, first = 0;
    QString monthName;
    GetMonthDetails(ProgramYear, ProgramMonth, days, first, monthName);
    m_lstTides->hide();
    m_lblInstructions->hide();
    // The days' tables move the tides through the month: at the end, however it ends, they are
    // the working time's again (once, not after every day).
    const auto backToWorkingTime = qScopeGuard([] { TidesAtWorkingTime(); });
    // The report runs without letting window events through: the window takes no input until
    // it is complete.
    setEnabled(false);
    bool completed = true;
    for (int d = first; d <= first + days - 1; ++d) {
        int16_t dayOfMonth = 0, month = 0;
        QString abbreviation;
        DayOfYearToDate(static_cast<int16_t>(d), ProgramYear, dayOfMonth, abbreviation, month);
        FillDayStreamTable(SelectedDiamond, static_cast<int16_t>(d), ProgramYear, DayStreamTable);
        m_progress->setValue(std::min(100, dayOfMonth * 100 / 35));
        addReport(dayLineFor(static_cast<int16_t>(d), ProgramYear, false, false), static_cast<int16_t>(d));
        if (!dayStreamKnown(DayStreamTable)) {
            addReport(streamNotAvailableLines(SelectedDiamond));
        } else if (m_optSlack->isChecked()) {
            addReport(slackWaterLines(DayStreamTable, true));
        } else if (m_optFlood->isChecked()) {
            addReport(maxFloodLines(DayStreamTable, true));
        } else {
            setEnabled(true);
            const bool go = askThreshold();
            setEnabled(false);
            if (!go) {
                completed = false;
                break;
            }
            const float u = static_cast<float>(thresholdRate());
            const QStringList lines = thresholdLines(DayStreamTable, u, m_txtRate->text());
            if (lines.isEmpty())
                addReport(QStringLiteral("Rate is always below threshold"));
            else
                addReport(lines);
        }
        addReport(QStringLiteral(" "));
    }
    Q_UNUSED(completed);
    setEnabled(true);
    m_progress->hide();
    m_lblInstructions->show();
    m_lstTides->show();
}

void FrmDiaInfo::TidesLineClicked(int row)
{
    const Report* report = currentReport();
    if (!report || row < 0 || row >= static_cast<int>(report->lines.size()) || m_record < 1)
        return;
    // Only day lines know their day; every other line does nothing.
    const ReportLine line = report->lines[static_cast<size_t>(row)];
    if (line.dayOfYear < 1)
        return;
    // The graph draws the threshold typed, and its print draws it whatever the report option: a
    // text that is no number is refused by the box's name before the day is worked out, never
    // drawn as no line.
    if (thresholdTextRefused())
        return;
    fillDayTable(line.dayOfYear);
    // A day with no stream at all has no graph to show: an empty one would read as slack water.
    if (!dayStreamKnown(DayStreamTable)) {
        ShowMessage(streamNotAvailableText(SelectedDiamond) + QStringLiteral("\r\n") + line.text, ApplicationTitle(),
                    MessageIcon::Information, this);
        return;
    }
    m_chart.setMarkedPoint(MarkedPoint{m_chart.markedPoint().state, SelectedDiamond.Lat, SelectedDiamond.Lon});
    DayStreamDayLine = line.text;

    StreamRateGraphData data;
    data.rows = DayStreamTable;
    data.dayLine = DayStreamDayLine;
    data.diamond = SelectedDiamond;
    data.latText = FormatLatitude(SelectedDiamond.Lat);
    data.lonText = FormatLongitude(SelectedDiamond.Lon);
    const int j = refPortIndex(RefPortNumbers, SelectedDiamond.RefPortNo);
    if (j > 0 && j < static_cast<int>(RefPortNames.size()))
        data.refPortName = RefPortNames[j];
    data.markedLat = SelectedDiamond.Lat;
    data.markedLon = SelectedDiamond.Lon;
    // An empty rate box draws no threshold line.
    data.showThreshold = m_optAbove->isChecked() && numtext::typedNumber(m_txtRate->text()).has_value();
    data.thresholdText = m_txtRate->text();
    data.summerTime = Config.PCClockSummerTime == -1;
    DayStreamTable[0].Rate = DayStreamTable[1].Rate; // as the graph sets its row 0
    if (showGraph)
        showGraph(data);
}

// ---------------------------------------------------------------------------------------------
// Reference port tides for the month and the printed report

void FrmDiaInfo::MonthsTides()
{
    ClearMonthTable();
    clearReport(QStringLiteral("Monthly Tidal Heights"), 3);
    addReport(QStringLiteral("Monthly Tidal Height Times"));
    m_lstTides->hide();
    // The reference port is predicted on its own: the settings and the tide window's day stay
    // as they are.
    const PortMonthTides month = predictPortMonthTides(QStringLiteral("Refports.hc"), m_diamondRefPort, ProgramYear,
                                                       ProgramMonth, Config.PCClockSummerTime == -1);
    // A port that cannot be predicted has no month to show: the list says so under its heading,
    // with no day lines.
    if (!month.error.isEmpty()) {
        addReport(QStringLiteral("  "));
        addReport(QStringLiteral("Tides not available: ") + month.error);
    }
    int m = 0;
    for (const PortDayTides& day : month.days) {
        ++m;
        addReport(QStringLiteral("  "));
        addReport(dayLineFor(day.dayOfYear, ProgramYear, true, true), day.dayOfYear);
        const int count = static_cast<int>(day.events.size());
        for (int k = 1; k <= count; ++k) {
            const HighLowEvent& e = day.events[static_cast<size_t>(k - 1)];
            const QString time = HoursToHHMM(e.Time).trimmed();
            const QString height = numtext::formatLocale(e.Height, QStringLiteral("#,#0.00;;;"));
            if (m <= 32) {
                MonthTable[m][1][k] = time;
                MonthTable[m][2][k] = height;
            }
            addReport(time + QStringLiteral("   ") + height);
        }
        addReport(QStringLiteral("Days Range = ") + numtext::formatLocale(day.range, QStringLiteral("0.0")) + QStringLiteral("M"));
        if (m <= 32)
            MonthTable[m][3][1] = QLatin1Char(' ') + QString::number(count);
    }
    // The tide window's time follows the PC clock to the minute.
    const QTime now = ComputerClockNow().time();
    m_chart.setTideTime(now.hour() + now.minute() / 60.0);
    m_lstTides->show();
    m_lblInstructions->show();
}

bool FrmDiaInfo::PrintReport()
{
    // The lines the page would show (the list's first two are its heading, never printed): a
    // list with none (emptied by a No to the threshold question, a report of another diamond)
    // is nothing to print, and no page with a heading and a foot alone is sent.
    {
        QStringList shown;
        if (const Report* report = currentReport())
            for (size_t i = 2; i < report->lines.size(); ++i)
                shown << report->lines[i].text;
        if (printing::nothingToPrint(shown)) {
            ShowMessage(printing::nothingToPrintMessage(QStringLiteral("the list holds no stream times or tides")),
                        QStringLiteral("Corvane"), MessageIcon::Information, this);
            return false;
        }
    }
    std::unique_ptr<LinePrinter> page = streamsDialogs().printer();
    const double W = page->ScaleWidth();
    const double H = page->ScaleHeight();
    const double X1 = W / 14;
    const double c = (W - W / 10) / 5;
    const double xs[5] = {X1, X1 + c, X1 + 2 * c, X1 + 3 * c, X1 + 4 * c};
    // A heading or foot line at the left margin; one longer than the page (a long port name and
    // diamond reference on small paper) goes on at the margin on the line below.
    auto header = [&](const QString& text = QString()) {
        page->CurrentX = X1;
        page->PrintWrapped(text, W - X1 / 2);
    };
    page->CurrentY = H / 32;
    header();
    header();
    page->setFontBold(true);
    // A report of another diamond or month is none: the page is of the window's diamond alone.
    const Report noReport{QStringLiteral("Daily Tides"), 1, {}};
    const Report* current = currentReport();
    const Report& report = current ? *current : noReport;
    const std::vector<ReportLine>& lines = report.lines;
    header(report.title);
    page->setFontBold(false);
    header();
    if (report.kind == 1 || report.kind == 2)
        header(QStringLiteral("Position ") + m_latText + QStringLiteral(", ") + m_lonText + QStringLiteral(", Diamond Reference: ")
               + asText(SelectedDiamond.ChartNo) + QLatin1Char(':') + asText(SelectedDiamond.DiamondNo));
    // The port's name and its ranges, parted so that they read as two things.
    const QString port = m_refPortName.trimmed();
    header(QLatin1Char(' ') + port + (port.isEmpty() ? QString() : QStringLiteral(", ")) + m_rangeText);
    const double headingFoot = page->CurrentY;

    const QStringList footTexts{
        QString(),
        QString(),
        QStringLiteral("Printed on ") + ComputerClockNow().toString(QStringLiteral("dd/MM/yyyy  'at' hh:mm")),
        kDisclaimer,
        Config.PCClockSummerTime == -1 ? QStringLiteral("Times shown are WITH SUMMER TIME CORRECTION")
                                       : QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION"),
        QStringLiteral("Tidal heights are predicted from the harmonic constants of the reference ports file in use."),
        QStringLiteral("Tidal streams are worked out from the tidal diamonds of the chart portfolio in use."),
        QString(),
        QStringLiteral("This report may be copied for the user's own passage planning."),
        QStringLiteral("It is not an official publication and does not replace official tide tables.")};

    // The calendar: each day's block (its day line and the lines under it, up to the next day
    // line) in its week's column, at its weekday's row. Lines before the first day line follow
    // the heading.
    struct Block {
        size_t first = 0, last = 0; // lines of the report, the last one not blank
        int weekday = 0;            // 1 Monday .. 7 Sunday
        int16_t column = 0;         // week column, 1.. (6 to 10 on the second page)
    };
    std::vector<Block> blocks;
    size_t firstDay = lines.size();
    int16_t printColumn = 0;
    for (size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].dayOfYear > 0) {
            if (blocks.empty())
                firstDay = i;
            Block b;
            b.first = b.last = i;
            b.weekday = dayOfYearDate(lines[i].dayOfYear, ProgramYear).dayOfWeek();
            float position = 0;
            b.column = blocks.empty() ? int16_t(0) : blocks.back().column;
            dayPrintPos(1, 1, b.weekday, printColumn, b.column, position);
            blocks.push_back(b);
        } else if (!blocks.empty() && !lines[i].text.trimmed().isEmpty()) {
            blocks.back().last = i;
        }
    }
    const size_t leading = firstDay > 2 ? firstDay - 2 : 0;
    m_printColumn = printColumn;

    // The type size: the calendar's seven rows stand a week to a column, Monday's block eleven
    // lines below the top of the page and each following day eleven lines lower (further where
    // a day's block is longer), below the heading and clear of the footer, every line inside its
    // column. Seven point type where that fits the page, smaller where it does not. Where even
    // the smallest type does not fit so (days of many lines on short paper), each weekday's row
    // is only as tall as its longest block and a line; and where that does not fit either, the
    // foot goes whole to a page of its own rather than under the calendar's last lines. A line
    // wider than its column even in the smallest type (a long day line on narrow paper) goes on
    // below in its column rather than into the next one, its block a line taller.
    double lineHeight = 0, footTop = 0, bottom = 0, room = 0;
    double rowTop[8] = {};
    QStringList footLines;
    // The lines a block takes in its column at the current type, each line broken where it is
    // wider than the column; `wraps` is set when one is.
    auto blockLines = [&](const Block& b, bool* wraps) {
        double n = 0;
        for (size_t i = b.first; i <= b.last; ++i) {
            page->setFontBold(i == b.first);
            const qsizetype pieces = page->wrapped(lines[i].text, room).size();
            if (pieces > 1 && wraps)
                *wraps = true;
            n += double(pieces);
        }
        page->setFontBold(false);
        return n;
    };
    auto layOut = [&](double size, bool compact) {
        page->setFontSize(size);
        lineHeight = page->TextHeight(QStringLiteral("M"));
        room = c - page->TextWidth(QStringLiteral("0"));
        footLines.clear();
        for (const QString& text : footTexts)
            footLines << page->wrapped(text, W - 2 * X1);
        footTop = std::min(H / 8 * 7, H - footLines.size() * lineHeight);
        const double below = headingFoot + (1 + leading) * lineHeight; // the first row's least top
        bool wraps = false;
        if (compact) {
            double tallest[8] = {};
            for (const Block& b : blocks)
                tallest[b.weekday] = std::max(tallest[b.weekday], blockLines(b, &wraps));
            rowTop[1] = below;
            for (int d = 2; d <= 7; ++d)
                rowTop[d] = rowTop[d - 1] + (tallest[d - 1] + 1) * lineHeight;
        } else {
            double rows = 11; // lines from one weekday's row to the next
            for (size_t k = 0; k + 1 < blocks.size(); ++k)
                if (blocks[k + 1].column == blocks[k].column && blocks[k + 1].weekday > blocks[k].weekday)
                    rows = std::max(rows, std::ceil(blockLines(blocks[k], &wraps) / (blocks[k + 1].weekday - blocks[k].weekday)));
            const double pitch = rows * lineHeight;
            const double rowsTop = std::max(11 * lineHeight, below) - pitch;
            for (int d = 1; d <= 7; ++d)
                rowTop[d] = rowsTop + d * pitch;
        }
        bottom = below;
        for (const Block& b : blocks)
            bottom = std::max(bottom, rowTop[b.weekday] + blockLines(b, &wraps) * lineHeight);
        return bottom <= footTop && !wraps;
    };
    bool fits = false;
    for (bool compact : {false, true}) {
        for (double size = 7; size >= 4 && !fits; size -= 0.5)
            fits = layOut(size, compact);
        if (fits)
            break;
    }
    if (!fits)
        layOut(4, true);

    page->CurrentY = headingFoot + lineHeight;
    for (size_t i = 2; i < firstDay; ++i)
        header(lines[i].text);
    bool secondPage = false;
    for (const Block& b : blocks) {
        if (b.column >= 6 && b.column <= 10 && !secondPage) {
            page->NewPage();
            secondPage = true;
        }
        const double x = b.column >= 6 && b.column <= 10 ? xs[b.column - 6] : xs[std::clamp<int>(b.column, 1, 5) - 1];
        page->CurrentY = rowTop[b.weekday];
        for (size_t i = b.first; i <= b.last; ++i) {
            page->setFontBold(i == b.first);
            page->CurrentX = x;
            page->PrintWrapped(lines[i].text, x + room);
        }
        page->setFontBold(false);
    }
    if (bottom > footTop) {
        // The foot on a page of its own stands at the first page's top margin, without the
        // blank lines that part it from a calendar above.
        page->NewPage();
        footTop = page->runOnTop();
        while (!footLines.isEmpty() && footLines.first().trimmed().isEmpty())
            footLines.removeFirst();
    }
    page->CurrentY = footTop;
    page->CurrentX = X1;
    page->PrintTogether(footLines, W - X1 / 2);
    // The list is left on its last line, as after reading it through.
    m_lstTides->setCurrentRow(m_lstTides->count() - 1);
    if (!page->EndDoc() || page->hasFailed()) {
        ShowMessage(printing::printerErrorMessage(QStringLiteral("printer error")), QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Editing the diamond's record (tools mode)

void FrmDiaInfo::EditLine(int line)
{
    if (line < 0 || m_record < 1)
        return;
    // The record as the file holds it now, while it is still the diamond shown.
    if (const DiamondRecord now = readRecord(diamondFilePath(), m_record);
        now.ChartNo == m_asRead.ChartNo && now.DiamondNo == m_asRead.DiamondNo)
        m_asRead = now;
    const DiamondRecord& d = m_asRead;
    QString l[3], t[3];
    double v[3] = {};
    if (line == 0) {
        l[0] = QStringLiteral("Ref Port");
        t[0] = asText(d.RefPortNo);
        v[0] = d.RefPortNo;
    } else if (line == 1) {
        l[0] = QStringLiteral("Sp Range");
        l[1] = QStringLiteral("Np Range");
        t[0] = asText(d.Sprange);
        v[0] = d.Sprange;
        t[1] = asText(d.Nprange);
        v[1] = d.Nprange;
    } else if (line == 2) {
        l[0] = QStringLiteral("Chart No.");
        l[1] = QStringLiteral("Dia No.");
        t[0] = asText(d.ChartNo);
        v[0] = d.ChartNo;
        t[1] = asText(d.DiamondNo);
        v[1] = d.DiamondNo;
    } else if (line == 3) {
        l[0] = QStringLiteral("Latitude");
        l[1] = QStringLiteral("Longitude");
        t[0] = FormatLatitude(d.Lat);
        t[1] = FormatLongitude(d.Lon);
        v[0] = d.Lat;
        v[1] = d.Lon;
    } else if (line >= 6 && line <= 18) {
        const int h = line - 12;
        l[0] = h < 0 ? QStringLiteral("HW ") + QString::number(h) + QStringLiteral(" Dir")
             : h == 0 ? QStringLiteral("HW  Dir")
                      : QStringLiteral("HW +") + QString::number(h) + QStringLiteral(" Dir");
        l[1] = QStringLiteral("Sp Rate");
        l[2] = QStringLiteral("Np Rate");
        const int s = line - 5;
        t[0] = asText(d.Dir[s]);
        v[0] = d.Dir[s];
        t[1] = asText(d.SpRate[s]);
        v[1] = d.SpRate[s];
        t[2] = asText(d.NpRate[s]);
        v[2] = d.NpRate[s];
    }
    for (int i = 0; i < 3; ++i) {
        m_label[i]->setText(l[i]);
        if (l[i].isEmpty())
            m_editBoxes.clear(m_text[i]);
        else
            m_editBoxes.fill(m_text[i], t[i], v[i]);
    }
    m_editRowShown = editRowTexts();
}

void FrmDiaInfo::ChangeThisData()
{
    const QString path = diamondFilePath();
    m_recordCount = recordCountOf(path);
    if (m_record < 1)
        return;
    DiamondRecord d = m_asRead;
    const int line = m_lstDiaData->currentRow();
    if (line == 4 || line == 5)
        return;
    auto refuse = [this, line](int i, const EntryCheck& check) {
        ShowMessage(QStringLiteral("Error in operation\r\n") + EntryRefusal(boxName(i, line), m_text[i]->text(), check),
                    ApplicationTitle(), MessageIcon::Information, this);
    };
    // Each typed value against its field's one definition, the one the file's reader checks: a
    // value refused here is named with its box and nothing is written.
    struct Edit {
        int box;
        const FieldRange* field;
        float* value;
    };
    using namespace diamond_fields;
    std::vector<Edit> edits;
    RefPortChoice refPorts{kRefPortNo, QString()};
    if (line == 0) {
        // A reference port is a record of the reference ports file; a file that cannot be read
        // is named.
        refPorts = refPortChoice(refPortsFilePath());
        if (!refPorts.unavailable.isEmpty())
            return refuse(0, EntryCheck{false, 0, refPorts.unavailable});
        edits = {{0, &refPorts.range, &d.RefPortNo}};
    } else if (line == 1) {
        edits = {{0, &kSpringRange, &d.Sprange}, {1, &kNeapRange, &d.Nprange}};
    } else if (line == 2) {
        edits = {{0, &kChartNo, &d.ChartNo}, {1, &kDiamondNo, &d.DiamondNo}};
    } else if (line == 3) {
        // An out-of-range position is refused and the record left as it was.
        // A box left as shown gives back the stored value exactly.
        const EntryCheck lat = m_editBoxes.latitude(m_text[0]);
        if (!lat.ok)
            return refuse(0, lat);
        const EntryCheck lon = m_editBoxes.longitude(m_text[1]);
        if (!lon.ok)
            return refuse(1, lon);
        d.Lat = lat.value;
        d.Lon = lon.value;
    } else if (line >= 6 && line <= 18) {
        const size_t s = size_t(line - 5);
        edits = {{0, &kDirection, &d.Dir[s]}, {1, &kSpringRate, &d.SpRate[s]}, {2, &kNeapRate, &d.NpRate[s]}};
    }
    for (const Edit& e : edits) {
        const EntryCheck check = m_editBoxes.field(m_text[e.box], *e.field);
        if (!check.ok)
            return refuse(e.box, check);
        *e.value = check.value;
    }
    if (line == 2)
        m_text[2]->clear();
    QString error;
    int32_t at = 0;
    const HeldFileWrite done = changeDiamondRecord(path, m_asRead, d, &error, &at);
    if (done != HeldFileWrite::Written) {
        refused(done, error);
        return;
    }
    m_record = at;
    m_editRowShown = editRowTexts();
    LoadDiamonds();
    LoadView();
}

void FrmDiaInfo::refused(HeldFileWrite done, const QString& error)
{
    if (done != HeldFileWrite::Refused) {
        ShowMessage(QStringLiteral("Error in operation\r\n") + error, ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    // The file no longer holds the diamond shown: said, and the diamonds read again as the file
    // stands.
    ShowMessage(QStringLiteral("Error in operation\r\n") + error
                    + QStringLiteral("\r\nThe diamonds are read again from the file as it stands."),
                ApplicationTitle(), MessageIcon::Information, this);
    LoadDiamonds();
    LoadView();
}

QString FrmDiaInfo::boxName(int i, int line) const
{
    // The caption over the box; a rate is named with the hour of the direction beside it.
    const QString caption = m_label[i]->text().trimmed();
    if (i > 0 && line >= 6 && line <= 18) {
        const int h = line - 12;
        return caption + (h < 0 ? QStringLiteral(" at HW ") + QString::number(h)
                          : h == 0 ? QStringLiteral(" at HW")
                                   : QStringLiteral(" at HW +") + QString::number(h));
    }
    return caption.isEmpty() ? QStringLiteral("Text%1").arg(i + 1) : caption;
}

void FrmDiaInfo::DeleteEntry()
{
    const QString path = diamondFilePath();
    m_recordCount = recordCountOf(path);
    if (m_record < 1)
        return;
    QString error;
    if (const HeldFileWrite done = deleteDiamondRecord(path, m_asRead, &error); done != HeldFileWrite::Written) {
        refused(done, error);
        return;
    }
    LoadDiamonds();
    LoadView();
}

void FrmDiaInfo::AddEntry()
{
    const QString path = diamondFilePath();
    DiamondRecord d;
    d.ChartNo = 999;
    d.DiamondNo = 190;
    d.RefPortNo = 9;
    d.Sprange = 3.9f;
    d.Nprange = 1.9f;
    d.Lat = 50.5f;
    d.Lon = 0;
    QString error;
    const int32_t n = appendDiamondRecord(path, d, &error);
    if (n < 1) {
        ShowMessage(QStringLiteral("Error in operation\r\n") + error,
                    ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    m_recordCount = n;
    const DiamondRecord added = readRecord(path, n);
    takeDiamond(added, n);
    showDiamondDetails(added);
    // The rate shown is the stream of the record the list now shows, as when stepping to it.
    setRateLabel(added);
    m_stepped = true;
}

// ---------------------------------------------------------------------------------------------
// Following the files

void FrmDiaInfo::followFiles()
{
    m_follower->follow({diamondFilePath(), refPortsFilePath()});
}

void FrmDiaInfo::filesChanged()
{
    if (m_closed)
        return;
    // What the person typed and has not written stays as typed, with the labels it belongs to.
    const QStringList typed = editRowTexts();
    const QStringList filledWith = m_editRowShown;
    const QString labels[3] = {m_label[0]->text(), m_label[1]->text(), m_label[2]->text()};
    const bool keepRow = typed != filledWith;
    const auto keepTyped = qScopeGuard([&] {
        if (!keepRow)
            return;
        for (int i = 0; i < 3; ++i) {
            m_label[i]->setText(labels[i]);
            m_text[i]->setText(typed[i]);
        }
        m_editRowShown = filledWith;
    });

    LookAtStreamFiles();
    // The reference ports' names and summaries are kept beside Refports.hc: made again from the
    // file as it stands before any line is written from them (a stepped record's lines are
    // written before its rate label would make them again).
    TidesAtWorkingTime();
    // A diamond said to be gone is still the one the window is about: it is looked for again.
    const bool shown = m_record > 0 || m_goneSaid;
    const DiamondRecord was = m_asRead;
    const auto sameDiamond = [&](const DiamondRecord& d) { return d.ChartNo == was.ChartNo && d.DiamondNo == was.DiamondNo; };
    if (!shown) {
        LoadView(); // nothing shown yet: the diamond nearest the mouse, as on opening
        return;
    }
    if (!m_stepped) {
        for (size_t i = 1; i < Diamond.size(); ++i)
            if (sameDiamond(Diamond[i])) {
                m_goneSaid = false;
                m_refreshIndex = static_cast<int>(i);
                const auto done = qScopeGuard([this] { m_refreshIndex = 0; });
                LoadView();
                return;
            }
    } else {
        // A record stepped to: the same diamond in the file as it stands, at its place or moved.
        const QString path = diamondFilePath();
        m_recordCount = recordCountOf(path);
        int32_t at = 0;
        if (m_record <= m_recordCount && sameDiamond(readRecord(path, m_record)))
            at = m_record;
        for (int32_t n = 1; at == 0 && n <= m_recordCount; ++n)
            if (sameDiamond(readRecord(path, n)))
                at = n;
        if (at > 0) {
            m_goneSaid = false;
            const DiamondRecord d = readRecord(path, at);
            takeDiamond(d, at);
            showDiamondDetails(d);
            setRateLabel(d);
            return;
        }
    }
    // Gone from the file: said, and nothing of it shown as current; no other diamond is chosen.
    m_lstDiaData->clear();
    clearReport(QStringLiteral("Daily Tides"), 1);
    m_index = 0;
    m_record = 0;
    m_goneSaid = true;
    m_lblRate->setText(QStringLiteral("Diamond ") + diamondTableLabel(was).trimmed()
                       + QStringLiteral(" is no longer in the diamond file ") + QFileInfo(diamondFilePath()).fileName());
}

// ---------------------------------------------------------------------------------------------
// Keys and closing

bool FrmDiaInfo::eventFilter(QObject* obj, QEvent* ev)
{
    // Every key in the rate box shows Recalculate, taken or not; what the boxes take is their
    // rule's (DecimalBoxFilter).
    if (ev->type() == QEvent::KeyPress && obj == m_txtRate)
        m_cmdRecalculate->show();
    return QDialog::eventFilter(obj, ev);
}

void FrmDiaInfo::closing(bool ok)
{
    m_closed = true;
    restoreWorkingState(m_saved, m_chart);
    if (ok)
        m_chart.findRefPorts();
    InitialiseTides(0, 0);
    FillPortTideSummaries(UserTimeSet, ProgramHours);
    m_chart.repaintChart();
}

void FrmDiaInfo::done(int r)
{
    if (!m_guard->mayClose())
        return;
    if (!m_closed)
        closing(r == QDialog::Accepted);
    QDialog::done(r);
}

void ShowDiamondInfo(QWidget* parent, const DiamondWindowContext& ctx, DiamondChart& chart)
{
    FrmDiaInfo w(ctx, chart, parent);
    w.exec();
}

} // namespace corvane
