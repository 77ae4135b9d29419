#include "polars/windows/frm_wind.h"

#include "platform/file_follow.h"

#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "foundation/windows/decimal_keys.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/list_choice.h"
#include "platform/number_text.h"
#include "polars/polar_service.h"
#include "polars/windows/polar_windows.h"
#include "weather/wind_scale.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QAction>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace corvane {

namespace {

// The window is laid out in twips, 15 to a pixel.
int px(double twips) { return numtext::layoutPixels(twips); }


void boldFont(QWidget* w, double points)
{
    QFont f = w->font();
    f.setBold(true);
    f.setPointSizeF(points);
    w->setFont(f);
}

// A box of whole numbers takes digits and Backspace, a box of decimal numbers the rule of such
// boxes (DecimalBoxFilter); any other typed character is dropped with a beep. Keys that type
// nothing (arrows, Tab) move about as usual. `maxLength` limits what is typed or pasted, not what
// the window itself writes into the box: a wind from the wind file shows whole (299.511), and is
// cut to its settings field's length only when stored.
class WindBoxFilter : public QObject {
public:
    enum Kind { Whole, Decimal };
    WindBoxFilter(QLineEdit* box, Kind kind, int maxLength) : QObject(box), m_box(box), m_maxLength(maxLength)
    {
        if (kind == Decimal)
            DecimalBoxFilter::install(box, DecimalKeys().fullAt(maxLength));
        else
            box->installEventFilter(this);
        QObject::connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (text.size() > m_maxLength)
                m_box->setText(text.left(m_maxLength));
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only typed characters are judged: Tab, Return, Esc, Backspace and the moves keep
        // their meaning.
        const std::optional<QChar> typed = typedCharacter(event);
        if (!typed)
            return QObject::eventFilter(watched, event);
        if (typed->unicode() >= '0' && typed->unicode() <= '9')
            // A full box takes no more characters.
            return m_box->text().size() - m_box->selectedText().size() >= m_maxLength;
        Beep();
        return true;
    }

private:
    QLineEdit* m_box;
    int m_maxLength;
};

constexpr WindBoxFilter::Kind kDigits = WindBoxFilter::Whole;
constexpr WindBoxFilter::Kind kDecimal = WindBoxFilter::Decimal;

// The fields of the wind settings record take a box's text cut to their length; in memory a text
// field keeps no trailing blanks (they are the record's padding).
QString windFieldText(const QString& text, int length)
{
    QString t = text.left(length);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// Whether a box's text may go to the wind in use: the same reading the refusals give (the
// person's own decimal separator), so a text Calculate refuses is never taken by its leading
// number when the box is left.
bool windBoxTakes(const FieldRange& range, const QString& text)
{
    return WindTextRefusal(range, QString(), text).isEmpty();
}

// A heading as the heading box shows it: whole degrees, three digits, north as 000 (a bearing
// just short of 360 rounds to north, which the box's 0 to 359 would refuse as 360).
QString headingText(float bearing)
{
    const double whole = numtext::roundHalfEven(bearing);
    return numtext::formatLocale(whole >= 360 ? whole - 360 : whole, QStringLiteral("000"));
}

} // namespace

FrmWind::FrmWind(const WindEntryContext& context, int16_t callerMode, QWidget* parent)
    : QDialog(parent)
    , m_c(context)
    , m_callerMode(callerMode)
{
    setObjectName(QStringLiteral("frmWind"));
    setWindowTitle(QStringLiteral("Wind Calculation"));
    setModal(true);
    // No minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
    load();
}

FrmWind::~FrmWind() = default;

void FrmWind::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setNativeMenuBar(false);
    QMenu* mnuFile = menuBar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileDisplay = mnuFile->addAction(QStringLiteral("Display Polar Plot"));
    mnuFileDisplay->setObjectName(QStringLiteral("mnuFileDisplay"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuFileExit->setObjectName(QStringLiteral("mnuFileExit"));
    QMenu* mnuEdit = menuBar->addMenu(QStringLiteral("Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditPolar = mnuEdit->addAction(QStringLiteral("Edit Polar Plot"));
    mnuEditPolar->setObjectName(QStringLiteral("mnuEditPolar"));
    outer->setMenuBar(menuBar);

    auto* client = new QWidget(this);
    outer->addWidget(client);

    // The frames' captions are bold; what they hold keeps the window's own font, set on each
    // control with its weight spelled out so it is not taken from the frame.
    QFont plain = font();
    plain.setBold(false);
    plain.setPointSizeF(plain.pointSizeF());
    auto frame = [client](const char* name, const QString& caption) {
        auto* g = new QGroupBox(caption, client);
        g->setObjectName(QString::fromLatin1(name));
        boldFont(g, 9.75);
        return g;
    };
    auto label = [plain](QWidget* parent, const char* name, const QString& text) {
        auto* lbl = new QLabel(text, parent);
        lbl->setObjectName(QString::fromLatin1(name));
        lbl->setFont(plain);
        return lbl;
    };
    auto button = [plain](QWidget* parent, const char* name, const QString& text) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFont(plain);
        return b;
    };
    auto box = [plain](QWidget* parent, const char* name, int maxLength, WindBoxFilter::Kind allowed) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setFont(plain);
        e->setAlignment(Qt::AlignCenter);
        // Room for the longest figure the window writes (seven digits and a point: "12.34567")
        // and the box's own margins.
        e->setFixedWidth(QFontMetrics(plain).horizontalAdvance(QStringLiteral("00.00000")) + 24);
        new WindBoxFilter(e, allowed, maxLength);
        return e;
    };
    auto boxRow = [](QLabel* caption, QLineEdit* e) {
        auto* row = new QHBoxLayout;
        row->addWidget(caption);
        row->addWidget(e);
        row->addStretch(1);
        return row;
    };

    // ---- "Select Sail Plan"
    frameSailPlan = frame("Frame1", QStringLiteral("Select Sail Plan"));
    QLabel* available = label(frameSailPlan, "Label1", QStringLiteral("Available Set-Ups"));
    boldFont(available, 9.75);
    lstSetUps = new QListWidget(frameSailPlan);
    lstSetUps->setObjectName(QStringLiteral("lstSetUps"));
    lstSetUps->setFont(plain);
    lstSetUps->setFixedHeight(px(1455));
    QLabel* selected = label(frameSailPlan, "Label2", QStringLiteral("Selected Set-Up"));
    boldFont(selected, 9.75);
    lblBoat = label(frameSailPlan, "lblBoat", QString());
    lblBoat->setFrameShape(QFrame::Box);
    lblBoat->setAutoFillBackground(true);
    lblBoat->setWordWrap(true);
    lblBoat->setMinimumHeight(px(375));
    {
        QPalette p = lblBoat->palette();
        p.setColor(QPalette::Window, Qt::white);
        lblBoat->setPalette(p);
    }
    lblBoat->setAlignment(Qt::AlignCenter);
    Command1 = button(frameSailPlan, "Command1", QStringLiteral("Display Polar Plot"));
    boldFont(Command1, 8.25);
    {
        auto* g = new QGridLayout(frameSailPlan);
        g->addWidget(available, 0, 0);
        g->addWidget(lstSetUps, 1, 0, 3, 1);
        g->addWidget(selected, 0, 1);
        g->addWidget(lblBoat, 1, 1);
        g->setRowStretch(2, 1);
        g->addWidget(Command1, 3, 1);
    }

    // ---- "Route Details "
    frameRoute = frame("Frame2", QStringLiteral("Route Details "));
    Label11 = label(frameRoute, "Label11", QString());
    Label11->setWordWrap(true);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWindDir = label(frameRoute, "lblWindDir", QString());
    List1 = new QListWidget(frameRoute);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(plain);
    List1->setMinimumHeight(px(2400));
    cmdReset = button(frameRoute, "cmdReset", QStringLiteral("Reset Leg Speed to Default"));
    cmdCalcPolar = button(frameRoute, "cmdCalcPolar", QStringLiteral("Calculate Boat Speed From Polar Plot"));
    cmdCalcPolar->hide();
    {
        auto* v = new QVBoxLayout(frameRoute);
        v->addWidget(Label11);
        v->addWidget(lblWindDir);
        v->addWidget(List1, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(cmdReset);
        buttons->addWidget(cmdCalcPolar);
        buttons->addStretch(1);
        v->addLayout(buttons);
    }

    // ---- "True Wind Direction": points 1 to 8 in the left column, 9 to 16 in the right
    frameDirection = frame("Frame3", QStringLiteral("True Wind Direction"));
    m_directionGroup = new QButtonGroup(this);
    m_directionGroup->setExclusive(true);
    auto* directionGrid = new QGridLayout(frameDirection);
    const auto& points = CompassPointOptions();
    for (int k = 0; k < int(points.size()); ++k) {
        auto* o = new QRadioButton(QString::fromLatin1(points[size_t(k)].caption), frameDirection);
        o->setObjectName(QStringLiteral("optDirTrue%1").arg(k));
        QFont f = plain;
        f.setBold(points[size_t(k)].principal);
        o->setFont(f);
        if (k == 0) {
            o->hide(); // no point of the compass: chosen by typing a direction
        } else {
            const int column = (k - 1) / 8, row = (k - 1) % 8;
            directionGrid->addWidget(o, row, column);
        }
        m_directionGroup->addButton(o, k);
        optDirTrue[size_t(k)] = o;
    }
    txtWindDir = box(frameDirection, "txtWindDir", 3, kDigits);
    txtWindDir->setText(QStringLiteral("134"));
    directionGrid->setRowMinimumHeight(8, 6);
    directionGrid->addLayout(boxRow(label(frameDirection, "Label3", QStringLiteral("Direction")), txtWindDir), 9, 0, 1, 2);

    // ---- "True Wind Strength"
    frameStrength = frame("Frame4", QStringLiteral("True Wind Strength"));
    m_forceGroup = new QButtonGroup(this);
    m_forceGroup->setExclusive(true);
    auto* forceColumn = new QVBoxLayout(frameStrength);
    const auto& forces = ForceOptions();
    for (int k = 0; k < int(forces.size()); ++k) {
        auto* o = new QRadioButton(QString::fromLatin1(forces[size_t(k)].caption), frameStrength);
        o->setObjectName(QStringLiteral("optTrueForce%1").arg(k));
        o->setFont(plain);
        forceColumn->addWidget(o);
        m_forceGroup->addButton(o, k);
        optTrueForce[size_t(k)] = o;
    }
    forceColumn->addStretch(1);
    txtWindSpeed = box(frameStrength, "txtWindSpeed", 4, kDecimal);
    forceColumn->addLayout(boxRow(label(frameStrength, "Label4", QStringLiteral("Wind Speed")), txtWindSpeed));

    // ---- "Boat Heading"
    frameHeading = frame("Frame5", QStringLiteral("Boat Heading"));
    txtHeading = box(frameHeading, "txtHeading", 3, kDigits);
    (new QVBoxLayout(frameHeading))
        ->addLayout(boxRow(label(frameHeading, "Label5", QStringLiteral("Enter Boat Heading (0-359) °T")), txtHeading));

    // ---- "Estimated Boat Speed"
    frameEstimate = frame("Frame6", QStringLiteral("Estimated Boat Speed"));
    cmdCalc = button(frameEstimate, "cmdCalc", QStringLiteral("Estimate Boat Speed"));
    boldFont(cmdCalc, 8.25);
    txtResult = box(frameEstimate, "txtResult", 4, kDecimal);
    {
        auto* row = new QHBoxLayout(frameEstimate);
        row->addWidget(cmdCalc);
        row->addWidget(label(frameEstimate, "Label6", QStringLiteral("(Knots)")));
        row->addWidget(txtResult);
        row->addStretch(1);
    }

    cmdExit = button(client, "cmdExit", QStringLiteral("OK"));
    boldFont(cmdExit, 8.25);
    cmdExit->setMinimumWidth(px(1815));

    // Sail plan over route details on the left; the wind, heading and estimate on the right,
    // the OK button at its foot.
    {
        auto* columns = new QHBoxLayout(client);
        auto* left = new QVBoxLayout;
        left->addWidget(frameSailPlan);
        left->addWidget(frameRoute, 1);
        auto* right = new QVBoxLayout;
        auto* wind = new QHBoxLayout;
        wind->addWidget(frameDirection);
        wind->addWidget(frameStrength);
        right->addLayout(wind);
        right->addWidget(frameHeading);
        right->addWidget(frameEstimate);
        right->addStretch(1);
        auto* ok = new QHBoxLayout;
        ok->addStretch(1);
        ok->addWidget(cmdExit);
        right->addLayout(ok);
        columns->addLayout(left, 1);
        columns->addLayout(right);
    }

    // ---- what each control runs
    connect(m_directionGroup, &QButtonGroup::idClicked, this, &FrmWind::DirectionOptionClick);
    connect(m_forceGroup, &QButtonGroup::idClicked, this, &FrmWind::ForceOptionClick);
    txtWindDir->installEventFilter(this);
    txtWindSpeed->installEventFilter(this);
    connect(cmdCalc, &QPushButton::clicked, this, &FrmWind::EstimateClick);
    onLineChosen(List1, this, [this](int row) { LegClick(row); });
    List1->installEventFilter(this);
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { LegDoubleClick(List1->row(item)); });
    connect(cmdReset, &QPushButton::clicked, this, &FrmWind::ResetClick);
    connect(cmdCalcPolar, &QPushButton::clicked, this, &FrmWind::CalcPolarClick);
    // A set-up is chosen by a click or a key, not when the list merely takes the focus and
    // marks its first line as current.
    onLineChosen(lstSetUps, this, [this](int row) { SetUpClick(row); });
    connect(Command1, &QPushButton::clicked, this, &FrmWind::DisplayPolarPlotClick);
    connect(mnuFileDisplay, &QAction::triggered, this, &FrmWind::DisplayPolarPlotClick);
    connect(mnuEditPolar, &QAction::triggered, this, &FrmWind::EditPolarPlotClick);
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::accept);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    setWindowKeys(this, cmdExit);
}

void FrmWind::load()
{
    // The instruction follows the wind source.
    QFont f = font();
    f.setPointSizeF(f.pointSizeF()); // its own size, not the frame's
    if (!GribWindInUse(m_c.config)) {
        f.setBold(true);
        Label11->setText(QStringLiteral("Set True Wind Direction and Wind Strength, then click on each leg to manually "
                                        "set the wind direction.\nDouble click to calculate the leg speed from the "
                                        "polar plot."));
    } else {
        f.setBold(false);
        Label11->setText(QStringLiteral("Configured to use GRIB - Ensure you have current data"));
    }
    Label11->setFont(f);

    // Sized to hold the instruction, centred on the screen.
    adjustSize();
    setFixedSize(sizeHint());
    placeWindow(this);

    m_c.polars.PolarAngleStep() = kPolarAngleStep;

    // The set-up list, and the stored set-up selected again (as a click on it does).
    {
        const QStringList& names = m_c.polars.LoadSetUps(m_c.polarDatabase);
        const QSignalBlocker block(lstSetUps);
        lstSetUps->clear();
        lstSetUps->addItems(names);
        const int stored = m_c.settings.SetUpIndex;
        if (stored >= 0 && stored < lstSetUps->count())
            lstSetUps->setCurrentRow(stored);
    }
    // A polar database that cannot be read (or is missing) is said, by name, when the list is
    // made: an empty list alone would look like a boat with no set-ups.
    if (!m_c.polars.lastLoadError().isEmpty())
        ShowMessage(m_c.polars.lastLoadError(), QStringLiteral("Corvane"), MessageIcon::None, this);
    if (lstSetUps->currentRow() >= 0)
        SetUpClick(lstSetUps->currentRow());
    auto* follower = new FileFollower(this, QStringLiteral("wind entry window"), [this](const QStringList&) { DatabaseChanged(); });
    follower->follow({m_c.polarDatabase.isEmpty() ? PolarDatabasePath() : m_c.polarDatabase});

    // The settings file's texts shown in the person's number form ("5,6" in de_DE).
    txtWindDir->setText(numtext::typedNumberShownText(m_c.settings.TrueWindDirectionText.trimmed()));
    txtWindSpeed->setText(numtext::typedNumberShownText(m_c.settings.TrueWindSpeedText));

    // The saved options selected again, each running its click: a compass point replaces the
    // direction text, a Force option the speed text. An index naming no option selects nothing.
    const int16_t direction = m_c.settings.DirectionIndex;
    if (direction >= 0 && direction < int(optDirTrue.size())) {
        optDirTrue[size_t(direction)]->setChecked(true);
        DirectionOptionClick(direction);
    }
    const int16_t force = m_c.settings.ForceIndex;
    if (force >= 0 && force < int(optTrueForce.size())) {
        optTrueForce[size_t(force)]->setChecked(true);
        ForceOptionClick(force);
    }

    m_directionIndex = m_c.settings.DirectionIndex;
    m_forceIndex = m_c.settings.ForceIndex;
    m_apparentDirectionIndex = m_c.settings.ApparentDirectionIndex;
    m_apparentForceIndex = m_c.settings.ApparentForceIndex;

    float bearing = 0;
    if (CurrentLegBearing(m_c.routes.CurrentLeg, bearing))
        txtHeading->setText(headingText(bearing));

    if (m_c.routes.pointCount() >= 2)
        fillRouteList();

    // The route calculation works out the leg speeds itself: no single estimate there.
    if (m_callerMode == kWindCallerRouteCalculation)
        cmdCalc->hide();
}

float FrmWind::localeNumber(const QString& text) const
{
    // A number as a person types it ("." or the person's decimal separator); a text that is no
    // such number (one the program wrote, "14 kn") is taken by its leading number.
    return float(numtext::typedNumber(text).value_or(numtext::val(text)));
}

void FrmWind::fillRouteList()
{
    List1->clear();
    List1->addItems(WindRouteListLines(m_c.routes));
}

void FrmWind::DirectionOptionClick(int k)
{
    const auto& points = CompassPointOptions();
    if (k < 0 || k >= int(points.size()))
        return;
    if (k >= 1)
        txtWindDir->setText(CompassPointDirectionText(k));
    m_directionIndex = int16_t(k);
    DirectionLostFocus();
    if (windBoxTakes(kWindEntrySpeed, windFieldText(txtWindSpeed->text(), 4)))
        m_c.state.TrueWindSpeed = localeNumber(txtWindSpeed->text());
}

void FrmWind::ForceOptionClick(int k)
{
    const auto& forces = ForceOptions();
    if (k < 0 || k >= int(forces.size()))
        return;
    txtWindSpeed->setText(ForceSpeedText(k));
    m_forceIndex = int16_t(k);
    m_c.settings.ForceIndex = int16_t(k);
    DirectionLostFocus();
    m_c.state.TrueWindSpeed = localeNumber(txtWindSpeed->text());
}

// A box its field cannot hold leaves the wind in use as it was: what uses it refuses the box.
void FrmWind::DirectionLostFocus()
{
    if (windBoxTakes(kWindEntryDirection, windFieldText(txtWindDir->text(), 3)))
        m_c.state.TrueWindDirection = localeNumber(txtWindDir->text());
}

void FrmWind::SpeedLostFocus()
{
    if (!windBoxTakes(kWindEntrySpeed, windFieldText(txtWindSpeed->text(), 4)))
        return;
    const float typed = localeNumber(txtWindSpeed->text());
    m_c.state.TrueWindSpeed = typed != 0.0f ? typed : localeNumber(m_c.settings.TrueWindSpeedText);
}

QString FrmWind::windRefusal() const
{
    // In the order the boxes are checked: the speed, then the direction; the first refused is said.
    const std::pair<QString, QString> refusals[] = {
        {QStringLiteral("Invalid Wind Speed"),
         WindTextRefusal(kWindEntrySpeed, QStringLiteral("Wind Speed"), windFieldText(txtWindSpeed->text(), 4))},
        {QStringLiteral("Invalid Wind Direction"),
         WindTextRefusal(kWindEntryDirection, QStringLiteral("Direction"), windFieldText(txtWindDir->text(), 3))},
    };
    for (const auto& [own, refusal] : refusals)
        if (!refusal.isEmpty())
            return own + QStringLiteral("\r\n") + refusal;
    return {};
}

bool FrmWind::windBoxesUsable()
{
    const QString refused = windRefusal();
    if (!refused.isEmpty())
        ShowMessage(refused, QStringLiteral("Corvane"), MessageIcon::None, this);
    return refused.isEmpty();
}

bool FrmWind::eventFilter(QObject* watched, QEvent* event)
{
    // Return or Enter on a leg of the route list does what a double-click on it does (the leg's
    // click, then its speed from the polar); with no leg current it leaves the key to the window.
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool returnKey = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                               && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (returnKey && List1->currentRow() >= 0) {
            const int line = List1->currentRow();
            LegClick(line);
            LegDoubleClick(line);
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // Focus going to another control of this window; not the window losing the keyboard.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == txtWindDir)
                DirectionLostFocus();
            else if (watched == txtWindSpeed)
                SpeedLostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmWind::EstimateClick()
{
    // The box shows an estimate of the inputs beside it or none: a refused estimate leaves no
    // figure of earlier inputs there.
    txtResult->clear();
    // The wind boxes against the ranges the window takes (speed 0 to 40 knots, direction 0 to
    // 360 degrees): a refusal names the box and that range.
    if (!windBoxesUsable())
        return;
    const float speed = localeNumber(txtWindSpeed->text());
    const float direction = localeNumber(txtWindDir->text());
    if (lblBoat->text().trimmed().isEmpty()) {
        ShowMessage(m_c.polars.NoSetUpText(), QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    if (txtHeading->text().isEmpty()) {
        ShowMessage(QStringLiteral("Enter Boat Heading"), QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    const EntryCheck heading = CheckFieldEntry(kWindEntryHeading, txtHeading->text());
    if (!heading.ok) {
        ShowMessage(QStringLiteral("Enter Boat Heading\r\n") + EntryRefusal(QStringLiteral("Boat Heading"), txtHeading->text(), heading),
                    QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    const BoatSpeedEstimate e = m_c.polars.CalcRouteElement(speed, direction, heading.value,
                                                            m_c.config.ClosestSailingAngle);
    if (e.sideSet)
        m_c.state.LastTackSide = e.windSide;
    if (!e.ok()) {
        ShowMessage(e.error, QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    txtResult->setText(e.speedText());
    m_c.state.TrueWindSpeed = localeNumber(txtWindSpeed->text());
    m_c.state.TrueWindDirection = localeNumber(txtWindDir->text());
}

void FrmWind::LegClick(int line)
{
    if (line < 0)
        return;
    const int n = WindLegOfListLine(line);
    if (n < 1 || n >= m_c.routes.pointCount()) {
        ShowMessage(QStringLiteral("Wind settings not correct please check and re-try"), QStringLiteral("Corvane"),
                    MessageIcon::None, this);
        return;
    }
    if (!windBoxesUsable())
        return;
    const LegWindOutcome outcome = SetLegWind(m_c.routes, n, m_c.config.UseManualWind, m_c.state.TrueWindSpeed,
                                              m_c.state.TrueWindDirection, m_c.workingTime());
    switch (outcome.kind) {
    case LegWindOutcome::Failed:
        ShowMessage(QStringLiteral("Wind settings not correct please check and re-try"), QStringLiteral("Corvane"),
                    MessageIcon::None, this);
        break;
    case LegWindOutcome::Manual:
        lblWindDir->setText(QStringLiteral("Wind Direction for Route Leg ") + QString::number(n)
                            + QStringLiteral(" Set To ") + numtext::singleLocaleText(m_c.state.TrueWindDirection)
                            + QStringLiteral("°"));
        break;
    case LegWindOutcome::FromFile:
        txtWindSpeed->setText(numtext::singleLocaleText(outcome.wind.speed));
        txtWindDir->setText(numtext::singleLocaleText(outcome.wind.direction));
        break;
    case LegWindOutcome::NotInFile:
        // The leg has the saved typed-in wind: the boxes show it, as they show the file's wind
        // of a leg the file covers (never the wind of the leg clicked before), and the user is
        // told the file had nothing for it.
        txtWindSpeed->setText(numtext::singleLocaleText(outcome.wind.speed));
        txtWindDir->setText(numtext::singleLocaleText(outcome.wind.direction));
        ShowMessage(QStringLiteral("Wind file data coverage incorrect - setting default values"),
                    QStringLiteral("Corvane"), MessageIcon::None, this);
        break;
    }
}

void FrmWind::LegDoubleClick(int line)
{
    if (line < 0)
        return;
    const int n = WindLegOfListLine(line);
    if (n < 1 || n >= m_c.routes.pointCount() || !windBoxesUsable())
        return;
    const RouteLeg& from = m_c.routes.point(n);
    const RouteLeg& to = m_c.routes.point(n + 1);
    float distance = 0, bearing = 0;
    DistanceAndBearing(from.Lat, from.Lon, to.Lat, to.Lon, distance, bearing);
    txtHeading->setText(headingText(bearing));
    const BoatSpeedEstimate e = m_c.polars.CalcRouteElement(localeNumber(txtWindSpeed->text()),
                                                            localeNumber(txtWindDir->text()), bearing,
                                                            m_c.config.ClosestSailingAngle);
    if (!e.ok()) {
        // The leg keeps its speed and the estimate box its text.
        ShowMessage(e.error, QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    // The speed as the box shows it (one decimal), taken as a number, not read back from the
    // text, so a comma locale gives the same speed.
    m_c.routes.SetPointBoatSpeed(n, float(numtext::roundHalfAway(e.speed, 1)));
    txtResult->setText(e.speedText());
    fillRouteList();
    if (line < List1->count()) {
        List1->setCurrentRow(line);
        LegClick(line);
    }
}

void FrmWind::ResetClick()
{
    List1->clear();
    if (m_c.routes.pointCount() < 2)
        return;
    ResetLegSpeeds(m_c.routes, m_c.config.BoatSpeed);
    fillRouteList();
}

void FrmWind::CalcPolarClick()
{
    if (m_c.routes.pointCount() < 2 || !windBoxesUsable())
        return;
    const PolarRouteSpeeds done = CalcRouteSpeedsFromPolar(
        m_c.routes, m_c.polars, m_c.config.ClosestSailingAngle, m_c.config.UseManualWind, m_c.state.TrueWindSpeed,
        m_c.state.TrueWindDirection, m_c.workingTime(), [this](int) {
            ShowMessage(QStringLiteral("Wind file data coverage incorrect - setting default values"),
                        QStringLiteral("Corvane"), MessageIcon::None, this);
        });
    // The list shows the speeds the legs now have, those set before a failure too.
    fillRouteList();
    if (!done.ok)
        ShowMessage(QStringLiteral("Data Incorrect for automatically calculating speeds - check wind data")
                        + QStringLiteral("\n\nLeg %1: %2").arg(done.failedLeg).arg(done.why),
                    QStringLiteral("Corvane"), MessageIcon::None, this);
}

void FrmWind::DatabaseChanged()
{
    // The set-up chosen, by its name: the one the list shows, else one the database lost (a
    // damaged file, the set-up deleted), chosen again when it is back.
    const QString chosen = lstSetUps->currentItem() ? lstSetUps->currentItem()->text().trimmed() : m_chosenSetUp;
    const QStringList& names = m_c.polars.LoadSetUps(m_c.polarDatabase);
    const QSignalBlocker block(lstSetUps);
    lstSetUps->clear();
    lstSetUps->addItems(names);
    if (chosen.isEmpty())
        return;
    for (int row = 0; row < lstSetUps->count(); ++row)
        if (lstSetUps->item(row)->text().trimmed() == chosen) {
            lstSetUps->setCurrentRow(row);
            m_c.settings.SetUpIndex = int16_t(row);
            m_chosenSetUp = chosen;
            // As a start on the database shows it: the set-up's name, or why its table is unusable.
            const QString error = m_c.polars.SelectSetUp(row);
            lblBoat->setText(error.isEmpty() ? chosen : chosen + QStringLiteral(": ") + error);
            return;
        }
    m_chosenSetUp = chosen;
    lblBoat->setText(chosen + QStringLiteral(" is no longer in the polar database"));
}

void FrmWind::SetUpClick(int row)
{
    if (row < 0 || row >= lstSetUps->count())
        return;
    // The name is shown even when its table cannot be opened (the message says why).
    lblBoat->setText(lstSetUps->item(row)->text().trimmed());
    m_chosenSetUp = lblBoat->text();
    m_c.settings.SetUpIndex = int16_t(row);
    const QString error = m_c.polars.SelectSetUp(row);
    if (!error.isEmpty())
        ShowMessage(error, QStringLiteral("Corvane"), MessageIcon::None, this);
}

void FrmWind::DisplayPolarPlotClick()
{
    if (lblBoat->text().trimmed().isEmpty() || !m_c.polars.HasSetUp()) {
        ShowMessage(m_c.polars.NoSetUpText(), QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    ShowPolarViewer(this, m_c.polars, m_c.state.TrueWindSpeed,
                    [this](const QString& boatSpeedText) { txtResult->setText(boatSpeedText); });
}

void FrmWind::EditPolarPlotClick()
{
    if (lblBoat->text().trimmed().isEmpty() || !m_c.polars.HasSetUp()) {
        ShowMessage(m_c.polars.NoSetUpText(), QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    ShowPolarEditor(this, m_c.polars);
}

void FrmWind::done(int r)
{
    // A box holding what its field cannot hold keeps the window open, saying which and why.
    if (!closeDown())
        return;
    QDialog::done(r);
}

bool FrmWind::closeDown()
{
    if (m_closed)
        return true;
    if (!windBoxesUsable())
        return false;
    const QString direction = windFieldText(txtWindDir->text(), 3);
    const QString speed = windFieldText(txtWindSpeed->text(), 4);
    m_closed = true;
    // What goes back to the window that opened this one.
    if (m_callerMode == kWindCallerSingleLeg) {
        m_result.boatSpeedText = txtResult->text();
        m_result.tackSide = m_c.state.LastTackSide == 2 ? 2 : 1;
        m_c.state.TrueWindDirection = localeNumber(txtWindDir->text());
    } else if (m_callerMode == kWindCallerCourseOverGround) {
        m_result.boatSpeedText = txtResult->text();
        m_c.state.TrueWindDirection = localeNumber(txtWindDir->text());
    }

    // The option indexes come from clicks and from the settings as read, which hold only what their
    // ranges allow; one that does not is written as its default, never as it stands.
    const WindConfigRecord defaults = defaultWindConfig();
    WindConfigRecord& w = m_c.settings;
    w.DirectionIndex = WindIndexToWrite(kWindDirectionIndex, m_directionIndex, defaults.DirectionIndex);
    w.ForceIndex = WindIndexToWrite(kWindForceIndex, m_forceIndex, defaults.ForceIndex);
    w.ApparentDirectionIndex =
        WindIndexToWrite(kWindApparentDirectionIndex, m_apparentDirectionIndex, defaults.ApparentDirectionIndex);
    w.ApparentForceIndex = WindIndexToWrite(kWindApparentForceIndex, m_apparentForceIndex, defaults.ApparentForceIndex);
    w.SetUpIndex = WindIndexToWrite(kWindSetUpIndex, w.SetUpIndex, defaults.SetUpIndex);
    // The settings file holds its numbers with "." as the decimal point, whatever was typed.
    w.TrueWindDirectionText = numtext::typedNumberFileText(direction);
    w.TrueWindSpeedText = numtext::typedNumberFileText(speed);
    QString error;
    if (!writeWindConfigFile(WindConfigFilePath(), w, &error)) {
        m_saveError = error;
        ShowMessage(QStringLiteral("The wind settings could not be saved: ") + error, QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, this);
    }
    return true;
}

} // namespace corvane
