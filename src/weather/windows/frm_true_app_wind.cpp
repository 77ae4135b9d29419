/*
 * Builds a modal window holding a true wind and an apparent wind, each as compass and force
 * options beside text boxes, and converts one into the other using the boat's speed. The text
 * boxes are the working state: an option click writes its figure into a box, and a calculation
 * reads one side's boxes and writes the other's. The clicked option indices are held beside them,
 * and entries() gathers both into one value. That value is compared with the snapshot taken at
 * opening to decide whether closing must ask, and keepEntries() checks it, stores it and writes it
 * out. Two floats owned by the caller are changed directly while the window is open, apart from
 * that saving.
 */
#include "weather/windows/frm_true_app_wind.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/windows/close_guard.h"
#include "foundation/windows/decimal_keys.h"
#include "platform/number_text.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

namespace corvane {

namespace {

// The boxes' key rule: a direction box takes digits, a speed box the rule of every box of a
// decimal number (DecimalBoxFilter); both take Backspace and the keys that move or delete. Any
// other typed character is dropped with a beep; a character that would make the text longer than
// the box takes is dropped silently. Texts the window writes itself are not filtered.
class DirectionKeyFilter : public QObject {
public:
    // The box becomes the filter's parent and deletes it, so the caller can create one with new
    // and keep no pointer.
    DirectionKeyFilter(QLineEdit* box, int maxLength) : QObject(box), m_box(box), m_maxLength(maxLength)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        // Only typed characters are judged: moves, Tab, Return, Escape, Backspace, Delete, copy
        // and paste keep their meaning.
        const std::optional<QChar> typed = typedCharacter(event);
        if (!typed)
            return false;
        // Comparing code values admits only the ASCII digits 0 to 9; QChar::isDigit would also let
        // through the digits of other scripts.
        if (typed->unicode() < '0' || typed->unicode() > '9') {
            Beep();
            return true;
        }
        // Selected text is subtracted because the typed digit replaces it. With a limit of 3 and
        // "134" in the box, a further digit is swallowed (3 - 0 >= 3), but with the "3" selected
        // it passes (3 - 1 = 2). Returning true is what swallows the key.
        return m_box->text().size() - m_box->selectedText().size() >= m_maxLength;
    }

private:
    QLineEdit* m_box;
    int m_maxLength;
};

// Declared ahead of its definition because makeBox already uses it.
QFont withBold(QFont font, bool bold);

// The length limit goes to the key filter and is not set on the QLineEdit here, so a calculated
// text written with setText is not cut by this function. The flag `speed` chooses which of the two
// filters the box gets.
QLineEdit* makeBox(const QString& name, const QString& text, bool speed, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setFont(withBold(parent->font(), false)); // not the frame's bold caption font
    box->setMaximumWidth(60);
    if (speed)
        DecimalBoxFilter::install(box, DecimalKeys().fullAt(maxLength));
    else
        new DirectionKeyFilter(box, maxLength);
    return box;
}

// Works on its own copy of the font, so the widget it was read from keeps its weight, and family
// and size carry over.
QFont withBold(QFont font, bool bold)
{
    font.setBold(bold);
    return font;
}

struct CompassCaption {
    const char* trueCaption;
    const char* apparentCaption;
};
// Entry k captions option k + 1, so EAST, entry 4, belongs to option 5. The click handlers pass on
// the option number, not the caption, so reordering entries would put captions on the wrong
// directions. The two columns differ only in the case of North and South.
constexpr CompassCaption kCompass[16] = {
    {"North", "NORTH"},           {"NNE", "NNE"}, {"North East", "North East"}, {"ENE", "ENE"},
    {"EAST", "EAST"},             {"ESE", "ESE"}, {"South East", "South East"}, {"SSE", "SSE"},
    {"South", "SOUTH"},           {"SSW", "SSW"}, {"South West", "South West"}, {"WSW", "WSW"},
    {"WEST", "WEST"},             {"WNW", "WNW"}, {"North West", "North West"}, {"NNW", "NNW"},
};

// A frame with a bold caption whose contents keep the window's own font.
QGroupBox* makeFrame(const QString& caption, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    // Child widgets inherit a group box's font in Qt, which is why the other helpers turn bold off
    // again for what they place inside.
    frame->setFont(withBold(parent->font(), true));
    return frame;
}

// Fills options 0 to 16, so the array needs at least 17 elements. The grid is created with the
// frame as its parent and thereby becomes the frame's layout, which the constructor fetches later
// to add rows. Options take rows 0 to 3 only: option 6 (ESE) gives (6 - 1) % 4 = 1 and (6 - 1) / 4
// = 1, so row 1, column 1.
template <size_t N>
void makeDirectionOptions(std::array<QRadioButton*, N>& options, QGroupBox* frame, bool apparent, const QString& prefix,
                          const std::function<void(int)>& clicked)
{
    auto* grid = new QGridLayout(frame);
    auto* group = new QButtonGroup(frame);
    const QFont normal = withBold(frame->font(), false);
    // Index 0 gets a real button so that the array holds no null pointer and array index, group id
    // and option number stay equal. It is hidden, has no grid cell and is connected to nothing.
    options[0] = new QRadioButton(frame);
    options[0]->setObjectName(prefix + QStringLiteral("0"));
    options[0]->hide();
    group->addButton(options[0], 0);
    for (int i = 1; i <= 16; ++i) {
        const char* caption = apparent ? kCompass[i - 1].apparentCaption : kCompass[i - 1].trueCaption;
        auto* option = new QRadioButton(QString::fromLatin1(caption), frame);
        option->setObjectName(prefix + QString::number(i));
        option->setFont(withBold(normal, i % 2 == 1)); // the eight principal points
        options[size_t(i)] = option;
        group->addButton(option, i);
        // Four columns of four, clockwise from north down the columns.
        grid->addWidget(option, (i - 1) % 4, (i - 1) / 4);
        // The lambda copies the callback and the number, since the std::function passed in may be
        // a temporary that is gone after this call. The signal `clicked` is not sent by
        // setChecked, so checking an option from code would not rewrite a box.
        QObject::connect(option, &QAbstractButton::clicked, frame, [clicked, i] { clicked(i); });
    }
}

// Here the number starts at 0 and Force 0 is a visible choice, so no index is shifted. Force 5
// lands in row 5 % 4 = 1, column 5 / 4 = 1, and rows from 4 on stay free for the constructor.
template <size_t N>
void makeForceOptions(std::array<QRadioButton*, N>& options, QGroupBox* frame, const QString& prefix,
                      const std::function<void(int)>& clicked)
{
    auto* grid = new QGridLayout(frame);
    auto* group = new QButtonGroup(frame);
    const QFont normal = withBold(frame->font(), false);
    for (int i = 0; i <= 7; ++i) {
        auto* option = new QRadioButton(QStringLiteral("Force %1").arg(i), frame);
        option->setObjectName(prefix + QString::number(i));
        option->setFont(normal);
        options[size_t(i)] = option;
        group->addButton(option, i);
        grid->addWidget(option, i % 4, i / 4);
        QObject::connect(option, &QAbstractButton::clicked, frame, [clicked, i] { clicked(i); });
    }
}

QLabel* makeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(withBold(parent->font(), false));
    return label;
}

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // In a QDialog push buttons are auto-default unless told otherwise, and Return would then
    // press one of them; here Return is assigned by frame in the constructor.
    button->setAutoDefault(false);
    button->setFont(withBold(parent->font(), false));
    return button;
}

} // namespace

// The two floats are held by reference and must outlive the window. The option indices start from
// the wind settings, while the boxes start with fixed texts.
FrmTrueAppWind::FrmTrueAppWind(float& trueWindSpeed, float& trueWindDirection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_trueWindSpeed(trueWindSpeed), m_trueWindDirection(trueWindDirection),
      m_trueDirectionIndex(WindSettings.DirectionIndex), m_trueForceIndex(WindSettings.ForceIndex),
      m_appDirectionIndex(WindSettings.ApparentDirectionIndex), m_appForceIndex(WindSettings.ApparentForceIndex)
{
    setObjectName(QStringLiteral("frmTrueAppWind"));
    setWindowTitle(QStringLiteral("True and Apparent Wind"));
    setModal(true);

    // True wind: direction and strength.
    fraTrueDirection = makeFrame(QStringLiteral("True Wind Direction"), this);
    makeDirectionOptions(optDirTrue, fraTrueDirection, false, QStringLiteral("optDirTrue"),
                         [this](int i) { optDirTrue_Click(i); });
    // The cast relies on makeDirectionOptions having just given the frame a QGridLayout, so that
    // call must come first. The force frames below depend on makeForceOptions in the same way.
    auto* trueDirGrid = static_cast<QGridLayout*>(fraTrueDirection->layout());
    txtWindDir = makeBox(QStringLiteral("txtWindDir"), QStringLiteral("134"), false, 3, fraTrueDirection);
    trueDirGrid->addWidget(makeLabel(QStringLiteral("Direction"), fraTrueDirection), 4, 0);
    trueDirGrid->addWidget(txtWindDir, 4, 1);

    fraTrueStrength = makeFrame(QStringLiteral("True Wind Strength"), this);
    makeForceOptions(optTrueForce, fraTrueStrength, QStringLiteral("optTrueForce"),
                     [this](int i) { optTrueForce_Click(i); });
    auto* trueForceGrid = static_cast<QGridLayout*>(fraTrueStrength->layout());
    txtWindSpeed = makeBox(QStringLiteral("txtWindSpeed"), QStringLiteral("7"), true, 4, fraTrueStrength);
    trueForceGrid->addWidget(makeLabel(QStringLiteral("Wind Speed"), fraTrueStrength), 4, 0);
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(txtWindSpeed);
    speedRow->addWidget(makeLabel(QStringLiteral("kn."), fraTrueStrength));
    trueForceGrid->addLayout(speedRow, 4, 1);
    cmdCalcApparent = makeButton(QStringLiteral("Calculate Apparent Wind"), QStringLiteral("cmdCalcApparent"),
                                 fraTrueStrength);
    trueForceGrid->addWidget(cmdCalcApparent, 5, 0, 1, 2);

    // Apparent wind: direction and strength, and the boat's speed.
    fraAppDirection = makeFrame(QStringLiteral("Apparent Wind Direction"), this);
    makeDirectionOptions(optDirApp, fraAppDirection, true, QStringLiteral("optDirApp"),
                         [this](int i) { optDirApp_Click(i); });
    auto* appDirGrid = static_cast<QGridLayout*>(fraAppDirection->layout());
    txtAppWindDir = makeBox(QStringLiteral("txtAppWindDir"), QStringLiteral("134"), false, 3, fraAppDirection);
    txtAppWindSpeed = makeBox(QStringLiteral("txtAppWindSpeed"), QStringLiteral("7"), true, 4, fraAppDirection);
    appDirGrid->addWidget(makeLabel(QStringLiteral("Apparent Wind Direction"), fraAppDirection), 4, 0, 1, 2);
    appDirGrid->addWidget(txtAppWindDir, 4, 2);
    appDirGrid->addWidget(makeLabel(QStringLiteral("Apparent Wind Speed"), fraAppDirection), 5, 0, 1, 2);
    appDirGrid->addWidget(txtAppWindSpeed, 5, 2);

    fraAppStrength = makeFrame(QStringLiteral("Apparent Wind Strength"), this);
    makeForceOptions(optForceApp, fraAppStrength, QStringLiteral("optForceApp"),
                     [this](int i) { optForceApp_Click(i); });
    auto* appForceGrid = static_cast<QGridLayout*>(fraAppStrength->layout());
    txtBoatSpeed = makeBox(QStringLiteral("txtBoatSpeed"), QStringLiteral("5"), true, 4, fraAppStrength);
    appForceGrid->addWidget(makeLabel(QStringLiteral("Speed Over Ground"), fraAppStrength), 4, 0);
    appForceGrid->addWidget(txtBoatSpeed, 4, 1);
    cmdCalcTrueWind = makeButton(QStringLiteral("Calculate True Wind"), QStringLiteral("cmdCalcTrueWind"),
                                 fraAppStrength);
    appForceGrid->addWidget(cmdCalcTrueWind, 5, 0, 1, 2);

    cmdExit = makeButton(QStringLiteral("Exit"), QStringLiteral("cmdExit"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(fraTrueDirection, 0, 0);
    grid->addWidget(fraTrueStrength, 0, 1);
    grid->addWidget(fraAppDirection, 1, 0);
    grid->addWidget(fraAppStrength, 1, 1);
    grid->addWidget(cmdExit, 2, 1, Qt::AlignRight);

    connect(cmdCalcApparent, &QPushButton::clicked, this, &FrmTrueAppWind::CalculateApparentWind);
    connect(cmdCalcTrueWind, &QPushButton::clicked, this, &FrmTrueAppWind::CalculateTrueWind);
    connect(cmdExit, &QPushButton::clicked, this, &FrmTrueAppWind::Exit);
    // Return calculates from the side its box is on; Esc leaves as Exit does.
    setWindowKeys(this, nullptr, cmdExit);
    // The boat speed box lies in the apparent strength frame, so Return there works out the true
    // wind, although both calculations read that box.
    for (QWidget* side : {fraTrueDirection, fraTrueStrength})
        setAreaAction(side, cmdCalcApparent);
    for (QWidget* side : {fraAppDirection, fraAppStrength})
        setAreaAction(side, cmdCalcTrueWind);

    // Taken only once all the boxes exist, because entries() reads them, and before the guard,
    // whose test compares against it. The test compares values: typing 135 over 134 and then 134
    // again leaves nothing to ask about.
    m_opened = entries();
    m_guard = new CloseGuard(this, CloseGuard::Work{
                                       [this] { return entries() != m_opened; },
                                       QStringLiteral("The winds in the boxes have not been saved to the wind settings. "
                                                      "Save them before closing?"),
                                       CloseGuard::Kind::SaveOrDiscard,
                                       [this] { return keepEntries(); },
                                   });

    // Centred on the screen.
    placeWindow(this);
}

// Texts are taken as they stand, not as numbers. The boat speed is left out, so changing it alone
// raises no question at closing and it is not stored.
TrueAppWindEntries FrmTrueAppWind::entries() const
{
    TrueAppWindEntries e;
    e.trueDirectionIndex = m_trueDirectionIndex;
    e.trueForceIndex = m_trueForceIndex;
    e.apparentDirectionIndex = m_appDirectionIndex;
    e.apparentForceIndex = m_appForceIndex;
    e.trueSpeedText = txtWindSpeed->text();
    e.trueDirectionText = txtWindDir->text();
    e.apparentSpeedText = txtAppWindSpeed->text();
    e.apparentDirectionText = txtAppWindDir->text();
    return e;
}

// Unlike the other three option handlers, this one also changes the caller's true wind direction
// at once, without a calculation, and answering No at closing does not undo it. The box must be
// filled first, because the direction is read back from it.
void FrmTrueAppWind::optDirTrue_Click(int index)
{
    txtWindDir->setText(CompassPointDirectionText(index));
    m_trueDirectionIndex = int16_t(index);
    m_trueWindDirection = float(numtext::val(txtWindDir->text()));
}

// Changes only the box and the index; the caller's true wind speed is set by CalculateTrueWind
// alone.
void FrmTrueAppWind::optTrueForce_Click(int index)
{
    txtWindSpeed->setText(ForceSpeedText(index));
    m_trueForceIndex = int16_t(index);
}

void FrmTrueAppWind::optDirApp_Click(int index)
{
    txtAppWindDir->setText(CompassPointDirectionText(index));
    m_appDirectionIndex = int16_t(index);
}

void FrmTrueAppWind::optForceApp_Click(int index)
{
    txtAppWindSpeed->setText(ForceSpeedText(index));
    m_appForceIndex = int16_t(index);
}

void FrmTrueAppWind::CalculateApparentWind()
{
    // The corvane:: prefix is needed: without it the name would find this member function, which
    // hides the free function that does the arithmetic. A failed calculation returns before any
    // box is touched. A successful one leaves the option choices alone, so they may no longer
    // match the texts.
    const WindCalculation r = corvane::CalculateApparentWind(txtWindDir->text(), txtWindSpeed->text(), txtBoatSpeed->text());
    if (!r.ok()) {
        ShowMessage(r.message, QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    txtAppWindSpeed->setText(r.speedText);
    txtAppWindDir->setText(r.directionText);
}

void FrmTrueAppWind::CalculateTrueWind()
{
    const WindCalculation r = corvane::CalculateTrueWind(txtAppWindDir->text(), txtAppWindSpeed->text(), txtBoatSpeed->text());
    if (!r.ok()) {
        ShowMessage(r.message, QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    // The boxes are filled before the floats, which are read back from them, so the caller
    // receives the wind as displayed, including any rounding in the text. A text that does not
    // read as a number counts as 0. After a failed calculation neither boxes nor floats change.
    txtWindSpeed->setText(r.speedText);
    txtWindDir->setText(r.directionText);
    // The boxes hold the results in the person's number form.
    m_trueWindSpeed = float(numtext::typedNumber(txtWindSpeed->text()).value_or(0.0));
    m_trueWindDirection = float(numtext::typedNumber(txtWindDir->text()).value_or(0.0));
}

// Serves both Exit and the guard's save, so both apply the same checks. Refusal comes before
// storing, so WindSettings is never left half changed by a refused entry. A failed write is
// reported but still returns true and lets the window close, as WindSettings already holds the
// entries in memory.
bool FrmTrueAppWind::keepEntries()
{
    // What the wind settings cannot hold is refused: nothing is stored and the window stays.
    const QString refused = TrueAppWindEntriesRefusal(entries());
    if (!refused.isEmpty()) {
        ShowMessage(refused, QStringLiteral("Corvane"), MessageIcon::None, this);
        return false;
    }
    StoreTrueAppWindEntries(WindSettings, entries());
    QString error;
    if (!WriteWindSettings(&error))
        ShowMessage(QStringLiteral("The wind settings could not be saved: %1").arg(error), QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, this);
    // Moves the comparison point to what was just stored, so a close that follows finds no change
    // to ask about.
    m_opened = entries();
    return true;
}

// Leaves through accept(), which does not pass through reject(), so the guard's question is not
// asked after saving. When an entry is refused the window stays open.
void FrmTrueAppWind::Exit()
{
    if (keepEntries())
        accept();
}

void FrmTrueAppWind::reject()
{
    // QDialog's own close handling calls reject(), so the title bar arrives here too. The pointer
    // is tested because it is null until the end of the constructor. Returning without calling the
    // base class is what keeps the window open.
    if (m_guard && !m_guard->mayClose())
        return;
    QDialog::reject();
}

} // namespace corvane
