#include "tidewindow/windows/frm_corvane_tides.h"

#include "foundation/windows/clipboard_copy.h"
#include "foundation/config.h"
#include "foundation/date_entry.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/drawing.h"
#include "platform/gui/line_printer.h"
#include "platform/gui/printer_choice.h"
#include "platform/gui/window_place.h"
#include "platform/number_text.h"
#include "tides/ports_list.h"
#include "tides/windows/frm_chartdepth.h"
#include "tides/windows/frm_harm_edit.h"
#include "tides/windows/frm_hc_copy.h"
#include "tides/windows/frm_port_name.h"
#include "tides/windows/frm_tides_sea_area.h"
#include "tidewindow/windows/frm_sunrise.h"
#include "tidewindow/windows/frm_tide_options.h"
#include "tidewindow/windows/frm_tides_time_date.h"
#include "tidewindow/windows/tide_graph.h"
#include "tidewindow/windows/tide_printing.h"
#include "foundation/program_clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace corvane {

namespace {
// The smallest type the hour labels under the graph are made.
constexpr double kSmallestHourPoints = 5;

const QString kCalculateMonth = QStringLiteral("Calculate a months tides\rbefore choosing this option");

QLabel* label(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A printer to print on: the program's choice, or its PDF file. Null (and a message) when the
// machine has no printer at all.
std::unique_ptr<LinePrinter> openPrinter(QWidget* parent)
{
    if (!printing::printerAvailable()) {
        ShowMessage(printing::noPrinterMessage(), QStringLiteral("Print"), MessageIcon::Exclamation, parent);
        return nullptr;
    }
    return std::make_unique<LinePrinter>();
}

void reportPrint(bool ok, const QString& error, QWidget* parent)
{
    if (!ok)
        ShowMessage(QStringLiteral("The page could not be printed:\r") + error, QStringLiteral("Print"),
                    MessageIcon::Exclamation, parent);
}
} // namespace

FrmCorvaneTides::FrmCorvaneTides(TideWindowService* tide, const QDate& date, int16_t pickedPortIndex, QWidget* parent)
    : QDialog(parent), m_tide(tide), m_workingDate(date), m_pickedPortIndex(pickedPortIndex)
{
    setObjectName(QStringLiteral("frmCorvaneTides"));
    setWindowTitle(QStringLiteral("Corvane Tides"));
    chooseSaveFile = [this](const QString& title, const QString& folder, const QString& name) {
        return QFileDialog::getSaveFileName(this, title, joinPath(folder, name), QStringLiteral("Tables (*.txt)"));
    };

    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);

    // Menus.
    QMenu* file = menuBar->addMenu(QStringLiteral(" &File"));
    QMenu* save = file->addMenu(QStringLiteral("&Save"));
    addItem(save, QStringLiteral("&Months Table"), QStringLiteral("mnusavmonth"), &FrmCorvaneTides::mnusavmonthClick);
    addItem(save, QStringLiteral("&Hourly Details"), QStringLiteral("mnusaveday"), &FrmCorvaneTides::mnusavedayClick);
    addItem(save, QStringLiteral("&Sun times"), QStringLiteral("mnusavesun"), &FrmCorvaneTides::mnusavesunClick);
    QMenu* print = file->addMenu(QStringLiteral("&Print"));
    addItem(print, QStringLiteral("&Months Table"), QStringLiteral("mnumonthprint"), &FrmCorvaneTides::mnumonthprintClick);
    addItem(print, QStringLiteral("&Hourly Details"), QStringLiteral("mnuhrprint"), &FrmCorvaneTides::mnuhrprintClick);
    addItem(print, QStringLiteral("&Curve"), QStringLiteral("mnudayprint"), &FrmCorvaneTides::mnudayprintClick);
    addItem(print, QStringLiteral("&Suntimes/Lunar phases"), QStringLiteral("mnusunprint"), &FrmCorvaneTides::mnusunprintClick);
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuexit"));
    m_actions.insert(exit->objectName(), exit);
    connect(exit, &QAction::triggered, this, &QDialog::close);
    QMenu* dateMenu = menuBar->addMenu(QStringLiteral("&Date"));
    addItem(dateMenu, QStringLiteral("&Select Date"), QStringLiteral("mnutidedate"), &FrmCorvaneTides::mnutidedateClick);
    QMenu* port = menuBar->addMenu(QStringLiteral("  &Select Port "));
    addItem(port, QStringLiteral("Port by &Name"), QStringLiteral("mnuPortList"), &FrmCorvaneTides::mnuPortListClick);
    port->addSeparator();
    QAction* area = port->addAction(QStringLiteral("Sea &Area"));
    area->setObjectName(QStringLiteral("mnuArea"));
    m_actions.insert(area->objectName(), area);
    connect(area, &QAction::triggered, this, &FrmCorvaneTides::mnuAreaClick);
    QMenu* calc = menuBar->addMenu(QStringLiteral("&Calculate  "));
    addItem(calc, QStringLiteral("&Months Tide"), QStringLiteral("mnumonth"), &FrmCorvaneTides::mnumonthClick);
    addItem(calc, QStringLiteral("&Sunrise/Lunar phases"), QStringLiteral("mnusunrise"), &FrmCorvaneTides::mnusunriseClick);
    QMenu* copy = menuBar->addMenu(QStringLiteral("Clip&board"));
    addItem(copy, QStringLiteral("C&opy Days Tides"), QStringLiteral("mnuCopyDaysTides"), &FrmCorvaneTides::mnuCopyDaysTidesClick);
    addItem(copy, QStringLiteral("Copy &Months Tides"), QStringLiteral("mnuCopyMonth"), &FrmCorvaneTides::mnuCopyMonthClick);
    addItem(copy, QStringLiteral("Copy &Sunrise && Sunset Times"), QStringLiteral("mnuCopySunTimes"),
            &FrmCorvaneTides::mnuCopySunTimesClick);
    QMenu* config = menuBar->addMenu(QStringLiteral("C&onfigure"));
    addItem(config, QStringLiteral("&Tide Display Options"), QStringLiteral("mnuoutputoptions"),
            &FrmCorvaneTides::mnuoutputoptionsClick);
    QAction* sep2 = config->addSeparator();
    QAction* chartdepth = config->addAction(QStringLiteral("Enter Tidal Offset"));
    chartdepth->setObjectName(QStringLiteral("mnuchartdepth"));
    m_actions.insert(chartdepth->objectName(), chartdepth);
    connect(chartdepth, &QAction::triggered, this, [this] {
        FrmChartdepth dlg(this, this);
        runDialog(dlg);
        plotting();
        setUp();
    });
    sep2->setVisible(false); // switched off for good, with its separator
    chartdepth->setVisible(false);
    mnumaintenance = menuBar->addMenu(QStringLiteral("&Maintenance"));
    QAction* maintain = mnumaintenance->addAction(QStringLiteral("&Correct Port Constants"));
    maintain->setObjectName(QStringLiteral("mnumaintainfile"));
    maintain->setVisible(false);
    m_actions.insert(maintain->objectName(), maintain);
    connect(maintain, &QAction::triggered, this, [this] {
        FrmHarmEdit dlg(this, this);
        runDialog(dlg);
        plotting();
    });
    QAction* copyPorts = mnumaintenance->addAction(QStringLiteral("&Copy ports"));
    copyPorts->setObjectName(QStringLiteral("mnucopyconstants"));
    m_actions.insert(copyPorts->objectName(), copyPorts);
    connect(copyPorts, &QAction::triggered, this, [this] {
        FrmHCcopy dlg(this, this);
        runDialog(dlg);
        plotting();
    });
    QAction* copyDiamonds = mnumaintenance->addAction(QStringLiteral("Copy &Tidal Diamonds"));
    copyDiamonds->setObjectName(QStringLiteral("mnuCopyDiamonds"));
    copyDiamonds->setVisible(false); // nothing shows it and it has no command
    mnuAdvanced = menuBar->addMenu(QStringLiteral(" &Advanced"));
    mnuLayersShow = addItem(mnuAdvanced, QStringLiteral("&Show Tides Constituents"), QStringLiteral("mnuLayersShow"),
                            &FrmCorvaneTides::mnuLayersShowClick);
    mnuLayersShow->setCheckable(true);
    QAction* interpolate = mnuAdvanced->addAction(QStringLiteral("&Interpolate Between Ports"));
    interpolate->setObjectName(QStringLiteral("mnuAdjustLoad"));
    interpolate->setVisible(false); // switched off for good

    // Readouts and the graph.
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    portbox = label(this, "portbox");
    tidedatebox = label(this, "tidedatebox");
    // The port line runs the window's width; the date, the readouts, the bar and the graph stand
    // left of the side column (the month list or the constituents).
    grid->addWidget(portbox, 0, 0, 1, 3);
    grid->addWidget(tidedatebox, 1, 0, 1, 2);
    auto* readouts = new QHBoxLayout;
    readouts->addWidget(label(this, "timelabel", QStringLiteral("Time   :")));
    timeval = label(this, "timeval");
    readouts->addWidget(timeval);
    readouts->addWidget(label(this, "hitelabel", QStringLiteral("Height :")));
    hiteval = label(this, "hiteval");
    readouts->addWidget(hiteval);
    lblmousestatus = label(this, "lblmousestatus", QStringLiteral("(Click curve to change)"));
    readouts->addWidget(lblmousestatus);
    lblrate = label(this, "lblrate");
    readouts->addWidget(lblrate, 1);
    grid->addLayout(readouts, 2, 0, 1, 2);
    auto* bar = new QHBoxLayout;
    lblSprings = label(this, "lblSprings", QStringLiteral("Springs"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 39);
    ProgressBar->setTextVisible(false);
    ProgressBar->setMaximumHeight(9);
    lblNeap = label(this, "lblNeap", QStringLiteral("Neaps"));
    lblNeap->setAlignment(Qt::AlignRight);
    bar->addWidget(lblSprings);
    bar->addWidget(ProgressBar, 1);
    bar->addWidget(lblNeap);
    grid->addLayout(bar, 3, 1);
    daystide1 = label(this, "daystide1", QStringLiteral("Predicted Tides      "));
    daystide1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    daystide1->setMinimumWidth(113);
    grid->addWidget(daystide1, 4, 0);
    auto* graphColumn = new QVBoxLayout;
    Picture1 = new TideGraphWidget(m_tide, this);
    Picture1->setMinimumSize(385, 233);
    graphColumn->addWidget(Picture1, 1);
    // The hour labels are written on the window under the graph, each under its grid line
    // (placeHourLabels); the row below the graph keeps their room.
    int hourRow = 0;
    for (const QString& h : {QStringLiteral("03:00"), QStringLiteral("06:00"), QStringLiteral("09:00"), QStringLiteral("12:00"),
                             QStringLiteral("15:00"), QStringLiteral("18:00"), QStringLiteral("21:00 Hours")}) {
        auto* l = new QLabel(h, this);
        l->setObjectName(QStringLiteral("lblHour%1").arg(m_hourLabels.size() + 1));
        l->resize(l->sizeHint());
        hourRow = std::max(hourRow, l->height());
        m_hourLabels << l;
    }
    graphColumn->addSpacing(hourRow + numtext::layoutPixels(5));
    // The last label ("21:00 Hours") reaches past the graph's right edge: the column keeps that
    // room at the graph's narrowest, so the side column never covers its end.
    const int lastHourEnd = numtext::layoutPixels(200) + Picture1->minimumWidth() / 8;
    graphColumn->setContentsMargins(0, 0, std::max(0, m_hourLabels.back()->width() - lastHourEnd), 0);
    grid->addLayout(graphColumn, 4, 1);
    // The side column beside the graph, from the date line down, holds the month list or the
    // constituent panel (never both). It keeps its room whether either shows or not, so the
    // window opens at a size that has room for both, and the graph keeps its width when one
    // shows. The month list is fitted into it, down to half a button's height below the graph's
    // foot.
    m_monthColumn = new QWidget(this);
    m_monthColumn->setObjectName(QStringLiteral("monthColumn"));
    auto* side = new QVBoxLayout(m_monthColumn);
    side->setContentsMargins(0, 0, 0, 0);
    side->addItem(new QSpacerItem(105, 0, QSizePolicy::Minimum, QSizePolicy::Fixed)); // the month list's least width
    monthspredictions = new QListWidget(m_monthColumn);
    monthspredictions->setObjectName(QStringLiteral("monthspredictions"));
    grid->addWidget(m_monthColumn, 1, 2, 4, 1);
    m_monthColumn->installEventFilter(this);

    constituentPanel = new QWidget(m_monthColumn);
    constituentPanel->setObjectName(QStringLiteral("constituentPanel"));
    auto* cp = new QGridLayout(constituentPanel);
    // The headings break over lines, each as narrow as its column of boxes and readouts.
    const QString headings[] = {QStringLiteral("Tide Raising Constituent"), QStringLiteral("Contribution to Height (M)")};
    for (int column = 0; column < 2; ++column) {
        auto* l = new QLabel(headings[column], constituentPanel);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        cp->addWidget(l, 0, column);
    }
    const char* names[] = {"Z0(...)", "M2", "S2", "K1(...)", "O1", "f4", "f6", "Sum"};
    const char* boxNames[] = {"chkZ0", "chkM2", "chkS2", "chkK1", "chkO1", "chkf4", "chkf6"};
    const TideLayer boxLayers[] = {LayerZ0, LayerM2, LayerS2, LayerK1, LayerO1, LayerF4, LayerF6};
    QLabel** readoutLabels[] = {&lblHtZ0, &lblHtM2, &lblHtS2, &lblHtK1, &lblHtO1, &lblHtf4, &lblHtf6, &lblSumHt};
    const char* objectNames[] = {"lblHtZ0", "lblHtM2", "lblHtS2", "lblHtK1", "lblHtO1", "lblHtf4", "lblHtf6", "lblSumHt"};
    // Each row is written in its term's colour, so the panel keys the graph's lines; the rows
    // stand on grey, the headings on the window's own background.
    const QColor rowColours[] = {QColor(255, 0, 0), QColor(0, 0, 255),   QColor(255, 0, 0), QColor(0, 0, 0),
                                 QColor(255, 255, 0), QColor(0, 192, 0), QColor(192, 0, 192), QColor(0, 0, 0)};
    auto colourRow = [](QWidget* w, const QColor& text) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::WindowText, text);
        pal.setColor(QPalette::ButtonText, text);
        pal.setColor(QPalette::Text, text);
        pal.setColor(QPalette::Window, QColor(192, 192, 192));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    };
    for (int i = 0; i < 8; ++i) {
        if (i < 7) {
            auto* box = new QCheckBox(QLatin1String(names[i]), constituentPanel);
            box->setObjectName(QLatin1String(boxNames[i]));
            box->setChecked(true);
            const TideLayer layer = boxLayers[i];
            connect(box, &QCheckBox::toggled, this, [this, layer](bool on) {
                Picture1->ticks.shown[size_t(layer)] = on;
                Picture1->setCursorHours(-1); // the cursor comes back with the next mouse move
            });
            colourRow(box, rowColours[i]);
            cp->addWidget(box, i + 1, 0);
        } else {
            auto* sum = new QLabel(QLatin1String(names[i]), constituentPanel);
            sum->setObjectName(QStringLiteral("lblSum"));
            colourRow(sum, rowColours[i]);
            cp->addWidget(sum, i + 1, 0);
        }
        *readoutLabels[i] = label(constituentPanel, objectNames[i]);
        (*readoutLabels[i])->setAlignment(Qt::AlignRight);
        colourRow(*readoutLabels[i], rowColours[i]);
        cp->addWidget(*readoutLabels[i], i + 1, 1);
    }
    // Hidden, the panel still holds its room in the side column.
    QSizePolicy panelPolicy = constituentPanel->sizePolicy();
    panelPolicy.setRetainSizeWhenHidden(true);
    constituentPanel->setSizePolicy(panelPolicy);
    side->addWidget(constituentPanel);
    side->addStretch(1);

    auto* buttons = new QHBoxLayout;
    Nextday = new QPushButton(QStringLiteral("Next day"), this);
    Previousday = new QPushButton(QStringLiteral("Prev day"), this);
    Nextday->setObjectName(QStringLiteral("Nextday"));
    Previousday->setObjectName(QStringLiteral("Previousday"));
    auto* dayButtons = new QVBoxLayout;
    dayButtons->addWidget(Nextday);
    dayButtons->addWidget(Previousday);
    buttons->addLayout(dayButtons);
    disclaimer = label(this, "disclaimer", QStringLiteral("All data"));
    disclaimer->setAlignment(Qt::AlignCenter);
    buttons->addWidget(disclaimer, 1);
    outer->addLayout(buttons);

    Timer2 = new QTimer(this);
    Timer2->setInterval(60000);
    connect(Timer2, &QTimer::timeout, this, &FrmCorvaneTides::timer2Tick);
    connect(Nextday, &QPushButton::clicked, this, &FrmCorvaneTides::nextDayClick);
    connect(Previousday, &QPushButton::clicked, this, &FrmCorvaneTides::previousDayClick);
    Picture1->installEventFilter(this);
    Nextday->installEventFilter(this);
    connect(Picture1, &TideGraphWidget::mouseMovedTo, this, &FrmCorvaneTides::mouseMoveAt);
    connect(Picture1, &TideGraphWidget::pressed, this, &FrmCorvaneTides::mousePress);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    setAutoFillBackground(true);

    m_follower = new FileFollower(this, QStringLiteral("tide window"), [this](const QStringList&) { portsFileChanged(); });

    // Placed before the set-up, which may have to say that the day has no prediction: its
    // message box stands over the window where it opens, centred on the screen.
    placeWindow(this);
    setUp();
    Timer2->start();
}

FrmCorvaneTides::~FrmCorvaneTides() = default;

QAction* FrmCorvaneTides::addItem(QMenu* menu, const QString& caption, const QString& name, void (FrmCorvaneTides::*slot)())
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    m_actions.insert(name, a);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

QAction* FrmCorvaneTides::action(const QString& name) const { return m_actions.value(name); }

void FrmCorvaneTides::setUp()
{
    if (m_pickedPortIndex > 0)
        Config.HomePortIndex = m_pickedPortIndex;
    m_tide->readProgramSettings();
    // Hidden until the display options' double-click reveals them; from then on they stay for
    // as long as this window is open, so the set-up that follows the options keeps them.
    mnuAdvanced->menuAction()->setVisible(m_advancedMenusShown);
    mnumaintenance->menuAction()->setVisible(m_advancedMenusShown);
    constituentPanel->setVisible(false);
    showMonthsPredictions(false);
    // The readout stays frozen from one opening of the window to the next: the hint says so.
    lblmousestatus->setText(m_tide->freezeHint());
    const QTime now = clock().time();
    const bool predicted = m_tide->setUp(m_workingDate, now.hour() + now.minute() / 60.0);
    showDay();
    // The window opens on the day all the same, and says why there is nothing in it.
    if (!predicted)
        ShowMessage(m_tide->noPredictionMessage(), QStringLiteral("Corvane Tides"), MessageIcon::Exclamation, this);
}

bool FrmCorvaneTides::refusedWithoutPrediction()
{
    if (m_tide->dayPredicted)
        return false;
    ShowMessage(m_tide->noPredictionMessage(), QStringLiteral("Corvane Tides"), MessageIcon::Exclamation, this);
    return true;
}

void FrmCorvaneTides::portsFileChanged()
{
    const int16_t before = m_tide->settings.homePortIndex;
    m_tide->reloadShownPort();
    // The same port at another record of the file: the home port follows it.
    if (const int16_t now = m_tide->settings.homePortIndex; now != before) {
        if (Config.HomePortIndex == before)
            Config.HomePortIndex = now;
        if (m_pickedPortIndex == before)
            m_pickedPortIndex = now;
    }
    showDay();
}

void FrmCorvaneTides::showDay(bool sunLinesOverLayers)
{
    m_follower->follow({m_tide->portsFilePath()});
    // The month list shows only while it is the month of this port, month and clock: a day step
    // into another month, or another port, takes it away.
    if (monthspredictions->count() > 0 && !m_tide->monthCalculated()) {
        monthspredictions->clear();
        showMonthsPredictions(false);
    }
    portbox->setText(m_tide->portbox);
    tidedatebox->setText(m_tide->tidedatebox);
    disclaimer->setText(m_tide->disclaimer);
    daystide1->setText(QString(m_tide->daystide1).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (!m_tide->dayPredicted) {
        // Nothing of another day or port stays shown as this one's.
        ProgressBar->setValue(0);
        setWindowTitle(QStringLiteral("Corvane Tides"));
    }
    if (m_tide->springNeap.found) {
        ProgressBar->setValue(m_tide->springNeap.bar);
        lblSprings->setText(m_tide->springNeap.leftLabel);
        lblNeap->setText(m_tide->springNeap.rightLabel);
    } else {
        lblSprings->clear();
        lblNeap->clear();
    }
    drawtimecursor();
    // The frame stands clear of the day's figures (a top of 10 needs more room than one of 9).
    placeHourLabels();
    // A day's prediction draws the sun lines over the constituent view too, until the graph is
    // drawn again (a mouse move or a term ticked); switching the view on draws none.
    Picture1->setSunLinesOverLayers(sunLinesOverLayers && m_tide->TideLayersShown == 1);
    timer2Tick();
}

void FrmCorvaneTides::drawtimecursor()
{
    // Every readout the mouse fills belongs to the day and the moment it pointed at: whenever
    // the cursor goes back to the window's time (a day shown, a port or area chosen, the time
    // set) the time and height read that time, and the rate and the terms' contributions, which
    // only a mouse move gives, are emptied until the mouse moves over this day's graph again.
    const CurveSample s = m_tide->sampleAt(m_tide->TideTime);
    lblrate->clear();
    for (QLabel* term : {lblHtZ0, lblHtM2, lblHtS2, lblHtK1, lblHtO1, lblHtf4, lblHtf6, lblSumHt})
        term->clear();
    timeval->setText(m_tide->dayPredicted ? HoursToHHMM(float(m_tide->DayCurve[1][s.i])) : QString());
    hiteval->setText(m_tide->dayPredicted ? readoutHeightText(s.height) : QString());
    Picture1->setTimeCursor(m_tide->dayPredicted ? m_tide->TideTime : -1.0);
}

void FrmCorvaneTides::timer2Tick()
{
    // Today's height at the clock's time, whatever day the graph shows; with no port read no
    // height is given.
    const auto caption = m_tide->nowCaption(clock());
    setWindowTitle(caption ? *caption : QStringLiteral("Corvane Tides"));
}

void FrmCorvaneTides::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        timer2Tick();
    QDialog::changeEvent(e);
}

void FrmCorvaneTides::mouseMoveAt(double hours)
{
    if (m_tide->TideCursorFrozen != 0 || !m_tide->dayPredicted)
        return;
    const CurveSample s = m_tide->sampleAt(hours);
    timeval->setText(HoursToHHMM(float(m_tide->DayCurve[1][s.i])));
    if (m_tide->TideLayersShown == 0) {
        hiteval->setText(readoutHeightText(s.height));
        if (!s.hasRate)
            return;
        lblrate->setText(readoutRateText(s));
        Picture1->setCursorHours(hours);
        return;
    }
    if (!s.hasRate)
        return;
    Picture1->setCursorHours(hours);
    const auto& L = m_tide->LayerCurves;
    const int i = std::min(s.i, 200);
    lblHtZ0->setText(numtext::singleLocaleText(m_tide->TideMeanLevel));
    lblHtM2->setText(numtext::formatLocale(L[LayerM2][2][i], QStringLiteral("0.00")));
    lblHtS2->setText(numtext::formatLocale(L[LayerS2][2][i], QStringLiteral("0.00")));
    lblHtO1->setText(numtext::formatLocale(L[LayerO1][2][i], QStringLiteral("0.00")));
    lblHtK1->setText(numtext::formatLocale(L[LayerK1][2][i], QStringLiteral("0.00")));
    lblHtf4->setText(numtext::formatLocale(L[LayerF4][2][i], QStringLiteral("0.00")));
    lblHtf6->setText(numtext::formatLocale(L[LayerF6][2][i], QStringLiteral("0.00")));
    double sum = m_tide->TideMeanLevel;
    for (int layer : {LayerM2, LayerS2, LayerO1, LayerK1, LayerF4, LayerF6})
        sum += L[size_t(layer)][2][i];
    lblSumHt->setText(numtext::formatLocale(sum, QStringLiteral("0.00")));
    hiteval->setText(lblSumHt->text());
}

void FrmCorvaneTides::mousePress() { lblmousestatus->setText(m_tide->toggleFreeze()); }

void FrmCorvaneTides::nextDayClick()
{
    if (!m_tide->nextDay()) {
        ShowMessage(yearRangeMessage(), QStringLiteral("Corvane Tides"), MessageIcon::Exclamation, this);
        return;
    }
    showDay();
}

void FrmCorvaneTides::previousDayClick()
{
    if (!m_tide->previousDay()) {
        ShowMessage(yearRangeMessage(), QStringLiteral("Corvane Tides"), MessageIcon::Exclamation, this);
        return;
    }
    showDay();
}

void FrmCorvaneTides::mnutidedateClick()
{
    FrmTidesTimeDate dlg(m_tide, ComputerClockNow().date(), this);
    if (runDialog(dlg) == QDialog::Accepted) {
        monthspredictions->clear();
        showMonthsPredictions(false);
    }
    m_tide->recomputeSunTimes();
    showDay();
}

void FrmCorvaneTides::showMonthList()
{
    monthspredictions->clear();
    const QStringList month = m_tide->monthLines();
    monthspredictions->addItems(month);
    showMonthsPredictions(!month.isEmpty());
}

void FrmCorvaneTides::showMonthsPredictions(bool shown)
{
    monthspredictions->setVisible(shown);
    fitMonthsPredictions();
}

void FrmCorvaneTides::fitMonthsPredictions()
{
    // From the top of its column (the date line's top) to half a "Next day" button's height
    // below the foot of the graph, and no further than its column goes.
    if (!Nextday)
        return;   // still being built
    const int graphFoot = Picture1->mapTo(this, QPoint(0, Picture1->height())).y();
    const int top = m_monthColumn->mapTo(this, QPoint(0, 0)).y();
    const int height = std::clamp(graphFoot - top + Nextday->height() / 2, 0, m_monthColumn->height());
    monthspredictions->setGeometry(0, 0, m_monthColumn->width(), height);
}

void FrmCorvaneTides::placeHourLabels()
{
    // Label k (1 to 7, "03:00" to "21:00 Hours") stands 5 twips below the graph with its
    // top-left corner 200 twips left of the grid line of 3k hours (the k-th eighth of the graph's
    // frame), and no more than half its time's width, so that its letters cross the line. Where
    // the lines stand closer than the times are wide (the narrower graph beside the constituent
    // panel), the type is made smaller until each time keeps a clear space before the next
    // line's; at the smallest type, only every other label (6, 12 and 18 hours) is shown.
    const QRect graph = Picture1->geometry();
    const int top = graph.bottom() + 1 + numtext::layoutPixels(5);
    const TideGraphView v = Picture1->view();
    const double spacing = v.toDevice(3, 0).x() - v.toDevice(0, 0).x();
    const double gap = numtext::layoutPixels(60);
    const auto widestTime = [&](const QFont& f) {
        const QFontMetricsF fm(f);
        double widest = 0;
        for (const QLabel* l : std::as_const(m_hourLabels))
            widest = std::max(widest, fm.horizontalAdvance(l->text().left(5)));
        return widest;
    };
    const QFont type = fontSmallEnough(font(), kSmallestHourPoints,
                                       [&](const QFont& f) { return widestTime(f) + gap <= spacing; });
    const double widest = widestTime(type);
    const bool everyOther = widest + gap > spacing;
    const int offset = std::min(numtext::layoutPixels(200), int(widest / 2));
    for (int k = 1; k <= m_hourLabels.size(); ++k) {
        QLabel* l = m_hourLabels[k - 1];
        if (l->font() != type) {
            l->setFont(type);
            l->resize(l->sizeHint());
        }
        const int gridLine = graph.left() + int(std::lround(v.toDevice(3.0 * k, 0).x()));
        l->move(gridLine - offset, top);
        l->setVisible(!everyOther || k % 2 == 0);
    }
}

bool FrmCorvaneTides::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == m_monthColumn || watched == Picture1 || watched == Nextday) &&
        (e->type() == QEvent::Resize || e->type() == QEvent::Move))
        fitMonthsPredictions();
    if (watched == Picture1 && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
        placeHourLabels();
    return QDialog::eventFilter(watched, e);
}

void FrmCorvaneTides::mnumonthClick()
{
    if (refusedWithoutPrediction())
        return;
    mnuLayersShow->setChecked(false);
    constituentPanel->setVisible(false);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(pal);
    m_tide->calculateMonth();
    m_tide->PredictHeights(); // the day graph again, with its own scale
    const QTime now = clock().time();
    m_tide->TideTime = now.hour() + now.minute() / 60.0;
    showMonthList();
    showDay();
}

void FrmCorvaneTides::mnusunriseClick()
{
    Frmsunrise dlg(m_tide, this);
    dlg.printSunMonth = [this] { mnusunprintClick(); };
    dlg.showResults = [this](Frmriseresults& r) {
        Nextday->setVisible(false);
        Previousday->setVisible(false);
        runDialog(r);
        Nextday->setVisible(true);
        Previousday->setVisible(true);
    };
    runDialog(dlg);
    plotting();
}

void FrmCorvaneTides::mnuCopyDaysTidesClick()
{
    if (refusedWithoutPrediction())
        return;
    copyToClipboard(this, m_tide->daysTidesClipboardText());
}

void FrmCorvaneTides::mnuCopyMonthClick()
{
    if (!m_tide->monthCalculated()) {
        ShowMessage(kCalculateMonth, QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    copyToClipboard(this, m_tide->monthTidesClipboardText());
}

void FrmCorvaneTides::mnuCopySunTimesClick()
{
    // Without the port's record there is no place to give the sun's times for.
    if (refusedWithoutPrediction())
        return;
    copyToClipboard(this, m_tide->sunTimesClipboardText());
}

bool FrmCorvaneTides::writeLines(const QString& path, const QStringList& lines)
{
    // UTF-8, so every character the window shows (the locale's day and month names) is kept.
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += l.toUtf8() + "\r\n";
    QString error;
    if (!writeFileAtomic(path, bytes, &error)) {
        ShowMessage(QStringLiteral("The file could not be written:\r") + path + QStringLiteral("\r") + error,
                    QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return false;
    }
    return true;
}

void FrmCorvaneTides::mnusavedayClick()
{
    if (refusedWithoutPrediction())
        return;
    const QString path = chooseSaveFile(QStringLiteral("Save hourly details"), appFolder(), QString());
    if (!path.isEmpty())
        writeLines(path, m_tide->hourlyDetails());
}

void FrmCorvaneTides::mnusavmonthClick()
{
    const QString name = m_tide->defaultMonthFileName();
    if (!m_tide->monthCalculated()) {
        ShowMessage(kCalculateMonth, ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    const QString path = chooseSaveFile(QStringLiteral("Save Months Tides To Text File"), documentsFolder(), name);
    if (path.isEmpty())
        return;
    if (writeLines(path, m_tide->monthTable()) && monthspredictions->count() > 0)
        monthspredictions->setCurrentRow(monthspredictions->count() - 1);
}

void FrmCorvaneTides::mnusavesunClick()
{
    if (!m_tide->sunMonth().present()) {
        ShowMessage(QStringLiteral("Calculate a months suntimes\rbefore choosing this option"), QStringLiteral("Corvane"),
                    MessageIcon::None, this);
        return;
    }
    const QString path = chooseSaveFile(QStringLiteral("Save Sun's Data To Text File"), appFolder(), QString());
    if (!path.isEmpty())
        writeLines(path, sunMonthFileLines(m_tide->sunMonth(), m_tide->daysInTideMonth()));
}

void FrmCorvaneTides::mnuhrprintClick()
{
    if (refusedWithoutPrediction())
        return;
    if (!AskYesNo(QStringLiteral("Print rise at 10 minute intervals?"), QStringLiteral("Print"), this))
        return;
    auto printer = openPrinter(this);
    if (!printer)
        return;
    QString error;
    reportPrint(printHourlyTable(*printer, *m_tide, &error), error, this);
    plotting();
}

void FrmCorvaneTides::mnudayprintClick()
{
    if (refusedWithoutPrediction())
        return;
    if (!AskYesNo(QStringLiteral("Print curve?"), QStringLiteral("Print"), this))
        return;
    auto printer = openPrinter(this);
    if (!printer)
        return;
    QString error;
    reportPrint(printTideCurve(*printer, *m_tide, &error), error, this);
    plotting();
}

void FrmCorvaneTides::mnumonthprintClick()
{
    if (!AskYesNo(QStringLiteral("Print Months Tide Table?"), QStringLiteral("Print Monthly Calculation"), this))
        return;
    if (!m_tide->monthCalculated()) {
        ShowMessage(kCalculateMonth, QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    auto printer = openPrinter(this);
    if (!printer)
        return;
    QString error;
    reportPrint(printMonthTable(*printer, *m_tide, &error), error, this);
    plotting();
}

void FrmCorvaneTides::mnusunprintClick()
{
    if (!m_tide->sunMonth().present()) {
        ShowMessage(QStringLiteral("Calculate suntimes\rbefore choosing this option"), QStringLiteral("Corvane"),
                    MessageIcon::None, this);
        return;
    }
    if (!AskYesNo(QStringLiteral("Print Sun and Lunar times?"), QStringLiteral("Monthly Calculation"), this))
        return;
    auto printer = openPrinter(this);
    if (!printer)
        return;
    QString error;
    reportPrint(printSunMonth(*printer, *m_tide, &error), error, this);
    plotting();
}

void FrmCorvaneTides::mnuoutputoptionsClick()
{
    FrmTideOptions dlg(this);
    connect(&dlg, &FrmTideOptions::showAdvancedMenus, this, [this] {
        m_advancedMenusShown = true;
        mnuAdvanced->menuAction()->setVisible(true);
        mnumaintenance->menuAction()->setVisible(true);
    });
    // Cancel, Esc or the close box changed no setting: the window stays on the day, port and
    // view it showed. Only settings taken by O.K. set the window up afresh.
    if (runDialog(dlg) != QDialog::Accepted)
        return;
    m_tide->clearMonth();
    monthspredictions->clear();
    emit tideSettingsChanged();
    setUp();
}

void FrmCorvaneTides::mnuPortListClick()
{
    FrmPortName dlg(this, this);
    runDialog(dlg);
    plotting();
}

void FrmCorvaneTides::mnuAreaClick()
{
    FrmTidesSeaArea seaArea(this);
    const bool areaChosen = runDialog(seaArea) == QDialog::Accepted;
    FrmPortName portName(this, this);
    const bool portChosen = runDialog(portName) == QDialog::Accepted;
    // Both windows cancelled: no setting changed, so the day, the port and the month shown stay.
    if (!areaChosen && !portChosen) {
        plotting();
        return;
    }
    // Whether or not a port was chosen, the window shows the port the settings now name: the
    // home port's record number in the area's ports file, which after a new area with the home
    // port cancelled is that number in the new file (or none, which the window says).
    int16_t port = Config.HomePortIndex;
    int16_t day = m_tide->TideDayOfYear;
    PredictHeights(port, day);
    clearAndHideMonthsPredictions(); // a month of the old area's port is not this port's
    refusedWithoutPrediction();
    // The chart's tide ports follow the new area (the reader reports its own failure).
    LoadPortsFile();
}

void FrmCorvaneTides::mnuLayersShowClick()
{
    const bool on = m_tide->TideLayersShown == 0;
    m_tide->setLayersShown(on);
    mnuLayersShow->setChecked(on);
    constituentPanel->setVisible(on);
    showMonthsPredictions(false);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, on ? QColor(192, 192, 192) : QColor(Qt::white));
    Picture1->setPalette(pal);
    showDay(false);
}

void FrmCorvaneTides::PredictHeights(int16_t& intPortNo, int16_t&)
{
    // The port windows have stored the chosen port in the settings: read it, and predict the
    // window's own day.
    m_tide->readProgramSettings();
    m_tide->loadPort(&m_tide->dayError);
    m_tide->PredictHeights();
    intPortNo = m_tide->settings.homePortIndex;
    showDay();
}

void FrmCorvaneTides::plotting()
{
    placeHourLabels(); // the frame follows the scale's widest figure
    Picture1->update();
}

void FrmCorvaneTides::setPortBoxCaption(const QString& caption)
{
    m_tide->portbox = caption;
    portbox->setText(caption);
}

void FrmCorvaneTides::clearAndHideMonthsPredictions()
{
    m_tide->clearMonth();
    monthspredictions->clear();
    showMonthsPredictions(false);
}

void FrmCorvaneTides::setTideTime(double hours)
{
    m_tide->TideTime = hours;
    drawtimecursor();
}

} // namespace corvane
