/*
 * Builds the modal general settings dialog with its five tabs, fills it from the stored record and
 * saves it on OK. Values pass through ConfigureEntries in both directions: setEntries spreads them
 * over the controls, entries collects them again, and the checking is left to
 * applyConfigureEntries. Colours have no text box, so they wait in ColourButton members until OK.
 * okClicked writes the file first, then replaces the shared Config, then tells the program. The
 * object names of the controls matter beyond this code, because a refusal names the control to
 * focus by its object name.
 */
#include "app/dialogs/frm_configure.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/windows/decimal_keys.h"
#include "platform/gui/text_boxes.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvane {

// Red sits in the lowest byte, then green, then blue, the reverse of the usual hex notation. 33023
// is 255 + 128 * 256, so it gives red 255, green 128, blue 0. Bits above the third byte are
// ignored.
QColor colourFromStored(int32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The way back from colourFromStored; the alpha of the colour is dropped, as the stored number has
// no place for it.
int32_t storedFromColour(const QColor& colour)
{
    return RGBColour(colour.red(), colour.green(), colour.blue());
}

namespace {

// The end value is included when the steps land on it: numbers(10, 50, 5) gives nine items from 10
// to 50. The step must be above 0, or the loop would not end.
QStringList numbers(int from, int to, int step)
{
    QStringList items;
    for (int v = from; v <= to; v += step)
        items << QString::number(v);
    return items;
}

// A colour button with its swatch beside it.
QHBoxLayout* colourRow(QWidget* button, QWidget* swatch)
{
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(swatch);
    // The stretch takes up the spare width, so the button and its swatch stay together at the
    // left.
    row->addStretch(1);
    return row;
}

} // namespace

// Two kinds of filter serve these boxes: decimal boxes get DecimalBoxFilter, the others are
// entered in m_keyRules and watched by eventFilter. In the second kind a maxLength of 0 means no
// limit.
QLineEdit* FrmConfigure::addTextBox(const QString& name, KeyRule rule, int maxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    if (rule == DigitsPointBeep || rule == DigitsPointSilent) {
        // A decimal number: the one rule of such boxes.
        DecimalBoxFilter::install(edit, DecimalKeys().silent(rule == DigitsPointSilent).fullAt(maxLength));
        return edit;
    }
    // The length is kept in the rule and not set with setMaxLength, which would also cut a longer
    // text put in by setEntries. Here it limits only what is typed.
    m_keyRules.insert(edit, Rule{rule, maxLength});
    edit->installEventFilter(this);
    return edit;
}

// The combo is editable so that setCurrentText can show a stored value that is not among the
// items, such as a font size of 9. NoInsert keeps a typed text from being added to the list.
QComboBox* FrmConfigure::addCombo(const QString& name, const QStringList& items, bool typingDropped)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    if (typingDropped) {
        // The combo and its inner line edit both get the rule, so a key is dropped whichever of
        // the two receives it. Picking an item from the list still works.
        m_keyRules.insert(combo, Rule{DropAllSilent, 0});
        m_keyRules.insert(combo->lineEdit(), Rule{DropAllSilent, 0});
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    return combo;
}

// Finds the member that belongs to the button name and fills it in. The last branch takes any name
// not listed before it, so a new button needs a branch of its own; otherwise it would share
// m_wayColour with the waypoint button.
FrmConfigure::ColourButton* FrmConfigure::addColourButton(const QString& buttonName, const QString& swatchName)
{
    ColourButton* b = nullptr;
    if (buttonName == QLatin1String("cmdSetCOGCol")) b = &m_cogColour;
    else if (buttonName == QLatin1String("cmdSetWindFontCol")) b = &m_windFontColour;
    else if (buttonName == QLatin1String("cmdSetWindCol")) b = &m_windColour;
    else if (buttonName == QLatin1String("cmdSetStreamFontColour")) b = &m_streamFontColour;
    else if (buttonName == QLatin1String("cmdSetTidalStreamCol")) b = &m_streamColour;
    else if (buttonName == QLatin1String("cmdWayTextCol")) b = &m_wayTextColour;
    else b = &m_wayColour;
    b->button = new QPushButton(QStringLiteral("Set Colour"), this);
    b->button->setObjectName(buttonName);
    b->swatch = new QFrame(this);
    b->swatch->setObjectName(swatchName);
    b->swatch->setFrameShape(QFrame::Box);
    b->swatch->setFixedSize(24, 18);
    // Without this the frame would not paint the Window colour that setColour puts into its
    // palette.
    b->swatch->setAutoFillBackground(true);
    // The lambda keeps the pointer b, which points to a member of the dialog and so stays valid as
    // long as the connection does.
    connect(b->button, &QPushButton::clicked, this, [this, b] { chooseColourFor(*b); });
    return b;
}

// The number is kept beside the swatch, and entries reads that number, so a colour nobody changed
// goes back exactly as it was stored.
void FrmConfigure::setColour(ColourButton& b, int32_t colour)
{
    b.colour = colour;
    QPalette pal = b.swatch->palette();
    pal.setColor(QPalette::Window, colourFromStored(colour));
    b.swatch->setPalette(pal);
}

void FrmConfigure::chooseColourFor(ColourButton& b)
{
    // The colour dialog starts on the colour it last returned while this dialog is open.
    const std::optional<QColor> chosen = chooseColour ? chooseColour(this, m_lastDialogColour) : std::nullopt;
    // An empty chooser, a cancelled dialog and an invalid colour end here, with the swatch and the
    // remembered colour unchanged.
    if (!chosen || !chosen->isValid())
        return;
    // One remembered colour serves the seven buttons, so a colour picked for the wind text is
    // where the dialog starts for the waypoint colour too.
    m_lastDialogColour = *chosen;
    setColour(b, storedFromColour(*chosen));
}

// Controls are created as children of the dialog and move to a tab page when its layout takes them
// in. Qt deletes them with their parent, so there is no clean-up code. The settings are filled in
// at the very end.
FrmConfigure::FrmConfigure(ConfigureProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_program(program)
{
    setObjectName(QStringLiteral("frmConfigure"));
    setWindowTitle(QStringLiteral("  Configuration - General Settings    "));
    setModal(true);

    // The default chooser. It is held in a replaceable function object, so another one can be put
    // in its place without opening a window.
    chooseColour = [](QWidget* parent, const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, parent);
        // QColorDialog reports a cancel as an invalid colour; it is turned into an empty result
        // here.
        if (!c.isValid())
            return std::nullopt;
        return c;
    };

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));

    // ---- General ----
    Txtboatspeed = addTextBox(QStringLiteral("Txtboatspeed"), DigitsPointBeep, 4);
    Txtvariation = addTextBox(QStringLiteral("Txtvariation"), VariationKeys, 4);
    txtCalcInterval = addTextBox(QStringLiteral("txtCalcInterval"), DigitsBeep, 0);
    // This box has no key rule: any character can be typed up to the length of 5, and
    // applyConfigureEntries judges the text on OK.
    txtSearchCircle = new QLineEdit(this);
    txtSearchCircle->setObjectName(QStringLiteral("txtSearchCircle"));
    txtSearchCircle->setMaxLength(5);
    chkLeeway = new QCheckBox(QStringLiteral("Use Leeway"), this);
    chkLeeway->setObjectName(QStringLiteral("chkLeeway"));
    chkUseTides = new QCheckBox(QStringLiteral("Use Tidal Streams in Calculations"), this);
    chkUseTides->setObjectName(QStringLiteral("chkUseTides"));
    // The text size and the track line width are the two combos whose typing is dropped, so their
    // values come from the list or from the stored record. The other combos accept typed text,
    // which is checked on OK.
    cmbTextSize = addCombo(QStringLiteral("cmbTextSize"), fontSizeItems(), true);
    cmbLineSize = addCombo(QStringLiteral("cmbLineSize"), numbers(1, 3, 1), true);
    txtErrorCircle = addTextBox(QStringLiteral("txtErrorCircle"), DigitsPointSilent, 4);
    ColourButton* cog = addColourButton(QStringLiteral("cmdSetCOGCol"), QStringLiteral("pctCOGCol"));
    {
        auto* page = new QWidget;
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Vessel Speed"), Txtboatspeed);
        form->addRow(QStringLiteral("Variation"), Txtvariation);
        form->addRow(QStringLiteral("Calculation Interval"), txtCalcInterval);
        form->addRow(QStringLiteral("Search Circle radius (nm)"), txtSearchCircle);
        form->addRow(chkLeeway);
        form->addRow(chkUseTides);
        auto* appearance = new QGroupBox(QStringLiteral("Appearance"));
        auto* af = new QFormLayout(appearance);
        af->addRow(QStringLiteral("Animation Text Font Size"), cmbTextSize);
        // The doubled ampersand is shown as a single one; one alone would make the next letter a
        // shortcut key.
        af->addRow(QStringLiteral("Course &&Track Line Width"), cmbLineSize);
        af->addRow(QStringLiteral("Predicted COG Colour"), colourRow(cog->button, cog->swatch));
        af->addRow(QStringLiteral("Course to Steer Range Alarm  (nm)"), txtErrorCircle);
        auto* v = new QVBoxLayout(page);
        v->addLayout(form);
        v->addWidget(appearance);
        v->addStretch(1);
        m_tabs->addTab(page, QStringLiteral("General"));
    }

    // ---- Wind ----
    txtCPAWind = addTextBox(QStringLiteral("txtCPAWind"), DigitsBeep, 4);
    txtLeeway = addTextBox(QStringLiteral("txtLeeway"), DigitsBeep, 4);
    chkShowwind = new QCheckBox(QStringLiteral("Show Wind"), this);
    chkShowwind->setObjectName(QStringLiteral("chkShowwind"));
    chkUseSmartMet = new QCheckBox(QStringLiteral("Use Imported GRIB Wind"), this);
    chkUseSmartMet->setObjectName(QStringLiteral("chkUseSmartMet"));
    cmbWindFontSize = addCombo(QStringLiteral("cmbWindFontSize"), fontSizeItems(), false);
    ColourButton* windFont = addColourButton(QStringLiteral("cmdSetWindFontCol"), QStringLiteral("pctWindFontColour"));
    ColourButton* windBarb = addColourButton(QStringLiteral("cmdSetWindCol"), QStringLiteral("pctWindCol"));
    chkBarbDisplayText = new QCheckBox(QStringLiteral("Display Wind strength as Text"), this);
    chkBarbDisplayText->setObjectName(QStringLiteral("chkBarbDisplayText"));
    cmbBarbWeight = addCombo(QStringLiteral("cmbBarbWeight"), numbers(1, 4, 1), false);
    cmbBarbSpacing = addCombo(QStringLiteral("cmbBarbSpacing"), numbers(2, 16, 2), false);
    cmbBarbLength = addCombo(QStringLiteral("cmbBarbLength"), numbers(10, 50, 5), false);
    {
        auto* page = new QWidget;
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Min Sailing Angle to Wind (Deg)"), txtCPAWind);
        form->addRow(QStringLiteral("Leeway Angle"), txtLeeway);
        form->addRow(chkShowwind);
        form->addRow(chkUseSmartMet);
        auto* appearance = new QGroupBox(QStringLiteral("Appearance"));
        auto* af = new QFormLayout(appearance);
        af->addRow(QStringLiteral("Wind Text Font Size"), cmbWindFontSize);
        af->addRow(QStringLiteral("Wind Text Font Colour"), colourRow(windFont->button, windFont->swatch));
        af->addRow(QStringLiteral("Wind Barb Colour"), colourRow(windBarb->button, windBarb->swatch));
        af->addRow(chkBarbDisplayText);
        af->addRow(QStringLiteral("Line Width"), cmbBarbWeight);
        af->addRow(QStringLiteral("Barb Spacing (Pixels)"), cmbBarbSpacing);
        af->addRow(QStringLiteral("Arrow Length (Pixels)"), cmbBarbLength);
        auto* v = new QVBoxLayout(page);
        v->addLayout(form);
        v->addWidget(appearance);
        v->addStretch(1);
        m_tabs->addTab(page, QStringLiteral("Wind"));
    }

    // ---- Time ----
    optStandardTime = new QRadioButton(QStringLiteral("PC Clock set to Standard Time"), this);
    optStandardTime->setObjectName(QStringLiteral("optStandardTime"));
    optSummerTime = new QRadioButton(QStringLiteral("PC Clock set to Summer Time"), this);
    optSummerTime->setObjectName(QStringLiteral("optSummerTime"));
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        // Radio buttons exclude one another among the children of one parent. Taking this pair
        // into its own page keeps it apart from the waypoint style pair, which gets its own group
        // box.
        v->addWidget(optStandardTime);
        v->addWidget(optSummerTime);
        v->addStretch(1);
        m_tabs->addTab(page, QStringLiteral("Time"));
    }

    // ---- Tidal Streams ----
    cmbThreshold = addCombo(QStringLiteral("cmbThreshold"), slackThresholdItems(), false);
    chkHideStreamId = new QCheckBox(QStringLiteral("Hide Tidal Stream Details"), this);
    chkHideStreamId->setObjectName(QStringLiteral("chkHideStreamId"));
    cmbStreamFontSize = addCombo(QStringLiteral("cmbStreamFontSize"), fontSizeItems(), false);
    ColourButton* streamFont = addColourButton(QStringLiteral("cmdSetStreamFontColour"), QStringLiteral("pctStreamFontColour"));
    cmbStreamLineWidth = addCombo(QStringLiteral("cmbStreamLineWidth"), numbers(1, 4, 1), false);
    cmbStreamLength = addCombo(QStringLiteral("cmbStreamLength"), numbers(2, 12, 2), false);
    chkStreamAsShape = new QCheckBox(QStringLiteral("Display Stream as Shape (unchecked displays as a line)"), this);
    chkStreamAsShape->setObjectName(QStringLiteral("chkStreamAsShape"));
    ColourButton* streamFill = addColourButton(QStringLiteral("cmdSetTidalStreamCol"), QStringLiteral("pctTidalStreamCol"));
    chkStreamFilled = new QCheckBox(QStringLiteral("Fill Tidal Arrow Shape"), this);
    chkStreamFilled->setObjectName(QStringLiteral("chkStreamFilled"));
    {
        auto* page = new QWidget;
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Slack Water Reporting Threshold"), cmbThreshold);
        form->addRow(chkHideStreamId);
        auto* appearance = new QGroupBox(QStringLiteral("Appearance"));
        auto* af = new QFormLayout(appearance);
        af->addRow(QStringLiteral("Tidal Stream Text Font Size"), cmbStreamFontSize);
        af->addRow(QStringLiteral("Font Colour"), colourRow(streamFont->button, streamFont->swatch));
        af->addRow(QStringLiteral("Outline Width"), cmbStreamLineWidth);
        af->addRow(QStringLiteral("Length (Pixels)"), cmbStreamLength);
        af->addRow(chkStreamAsShape);
        af->addRow(QStringLiteral("Fill Colour"), colourRow(streamFill->button, streamFill->swatch));
        af->addRow(chkStreamFilled);
        auto* v = new QVBoxLayout(page);
        v->addLayout(form);
        v->addWidget(appearance);
        v->addStretch(1);
        m_tabs->addTab(page, QStringLiteral("Tidal Streams"));
    }

    // ---- Waypoints ----
    cmbWaySize = addCombo(QStringLiteral("cmbWaySize"),
                          {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")}, false);
    cmbWayLineSize = addCombo(QStringLiteral("cmbWayLineSize"), numbers(1, 5, 1), false);
    cmbTextWaySize = addCombo(QStringLiteral("cmbTextWaySize"), fontSizeItems(), false);
    ColourButton* wayText = addColourButton(QStringLiteral("cmdWayTextCol"), QStringLiteral("pctWayTextCol"));
    ColourButton* way = addColourButton(QStringLiteral("cmdWayCol"), QStringLiteral("pctWayCol"));
    optWayPointIcon = new QRadioButton(QStringLiteral("Draw Waypoint as an Icon"), this);
    optWayPointIcon->setObjectName(QStringLiteral("optWayPointIcon"));
    optWayPtCircle = new QRadioButton(QStringLiteral("Draw Waypoint as a Circle"), this);
    optWayPtCircle->setObjectName(QStringLiteral("optWayPtCircle"));
    chkWayFill = new QCheckBox(QStringLiteral("Solid Waypoint"), this);
    chkWayFill->setObjectName(QStringLiteral("chkWayFill"));
    Text1 = new PlainTextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setPlainText(waypointColourNote());
    {
        auto* page = new QWidget;
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Waypoint Size"), cmbWaySize);
        form->addRow(QStringLiteral("Waypoint Line Thickness"), cmbWayLineSize);
        form->addRow(QStringLiteral("Waypoint Text Size"), cmbTextWaySize);
        form->addRow(QStringLiteral("Text Colour"), colourRow(wayText->button, wayText->swatch));
        form->addRow(QStringLiteral("Waypoint Colour"), colourRow(way->button, way->swatch));
        auto* styleBox = new QGroupBox(QStringLiteral("Style"));
        auto* sv = new QVBoxLayout(styleBox);
        sv->addWidget(optWayPointIcon);
        sv->addWidget(optWayPtCircle);
        sv->addWidget(chkWayFill);
        auto* v = new QVBoxLayout(page);
        v->addLayout(form);
        v->addWidget(styleBox);
        v->addWidget(Text1, 1);
        m_tabs->addTab(page, QStringLiteral("Waypoints"));
    }

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdconfigcancel"));
    m_ok = new QPushButton(QStringLiteral(" OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdconfigok"));
    // Cancel has nothing to undo, because the entries and pending colours live only in this dialog
    // until okClicked takes them.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, [this] { okClicked(); });
    setWindowKeys(this, m_ok, m_cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    // 8895 x 7125 twips at 15 twips a pixel, or what the controls need.
    resize(std::max(593, sizeHint().width()), std::max(475, sizeHint().height()));
    // The size is fixed only after the tabs and buttons are in the layout, since sizeHint has to
    // take them into account.
    setFixedSize(size());

    // Must come last: setEntries writes to the controls of every tab through their pointers, and
    // the radio buttons must already sit under their own parents, or checking one pair would clear
    // the other.
    fillFromSettings();
}

void FrmConfigure::fillFromSettings()
{
    // The record as stored, the program's Config where the file cannot be read.
    ConfigRecord stored = Config;
    readConfigFile(ConfigFilePath(), stored);
    setEntries(configureEntriesFrom(stored, Config));
}

// The window is placed each time it is shown, before the base class handles the event.
void FrmConfigure::showEvent(QShowEvent* event)
{
    placeWindow(this);
    QDialog::showEvent(event);
}

// Collects the raw texts with no check or conversion, so a wrong entry reaches
// applyConfigureEntries just as the person typed it. currentText gives the typed text of a combo,
// even if it matches no item.
ConfigureEntries FrmConfigure::entries() const
{
    ConfigureEntries e;
    e.BoatSpeed = Txtboatspeed->text();
    e.Variation = Txtvariation->text();
    e.CalcInterval = txtCalcInterval->text();
    e.SearchCircle = txtSearchCircle->text();
    e.UseLeeway = chkLeeway->isChecked();
    e.UseTides = chkUseTides->isChecked();
    e.AnimationTextSize = cmbTextSize->currentText();
    e.TrackLineWidth = cmbLineSize->currentText();
    e.ErrorCircle = txtErrorCircle->text();
    e.ClosestSailingAngle = txtCPAWind->text();
    e.LeewayAngle = txtLeeway->text();
    e.ShowWind = chkShowwind->isChecked();
    e.UseGribWind = chkUseSmartMet->isChecked();
    e.WindTextSize = cmbWindFontSize->currentText();
    e.WindAsText = chkBarbDisplayText->isChecked();
    e.BarbLineWidth = cmbBarbWeight->currentText();
    e.BarbSpacing = cmbBarbSpacing->currentText();
    e.WindArrowLength = cmbBarbLength->currentText();
    e.SummerTime = optSummerTime->isChecked();
    e.SlackWaterThreshold = cmbThreshold->currentText();
    e.HideStreamDetails = chkHideStreamId->isChecked();
    e.StreamTextSize = cmbStreamFontSize->currentText();
    e.StreamOutlineWidth = cmbStreamLineWidth->currentText();
    e.StreamArrowLength = cmbStreamLength->currentText();
    e.StreamAsShape = chkStreamAsShape->isChecked();
    e.StreamFilled = chkStreamFilled->isChecked();
    e.WaypointSize = cmbWaySize->currentText();
    e.WaypointLineWidth = cmbWayLineSize->currentText();
    e.WaypointTextSize = cmbTextWaySize->currentText();
    e.WaypointAsIcon = optWayPointIcon->isChecked();
    e.WaypointSolid = chkWayFill->isChecked();
    e.CogColour = m_cogColour.colour;
    e.WindTextColour = m_windFontColour.colour;
    e.WindBarbColour = m_windColour.colour;
    e.StreamTextColour = m_streamFontColour.colour;
    e.StreamFillColour = m_streamColour.colour;
    e.WaypointTextColour = m_wayTextColour.colour;
    e.WaypointColour = m_wayColour.colour;
    return e;
}

// The mirror of entries; a field added to one must be added to the other, or OK would store a
// default in place of the setting. Texts set here do not pass the key rules, which act on key
// presses only.
void FrmConfigure::setEntries(const ConfigureEntries& e)
{
    Txtboatspeed->setText(e.BoatSpeed);
    Txtvariation->setText(e.Variation);
    txtCalcInterval->setText(e.CalcInterval);
    txtSearchCircle->setText(e.SearchCircle);
    chkLeeway->setChecked(e.UseLeeway);
    chkUseTides->setChecked(e.UseTides);
    cmbTextSize->setCurrentText(e.AnimationTextSize);
    cmbLineSize->setCurrentText(e.TrackLineWidth);
    txtErrorCircle->setText(e.ErrorCircle);
    txtCPAWind->setText(e.ClosestSailingAngle);
    txtLeeway->setText(e.LeewayAngle);
    chkShowwind->setChecked(e.ShowWind);
    chkUseSmartMet->setChecked(e.UseGribWind);
    cmbWindFontSize->setCurrentText(e.WindTextSize);
    chkBarbDisplayText->setChecked(e.WindAsText);
    cmbBarbWeight->setCurrentText(e.BarbLineWidth);
    cmbBarbSpacing->setCurrentText(e.BarbSpacing);
    cmbBarbLength->setCurrentText(e.WindArrowLength);
    // Both buttons of the pair are set because Qt ignores setChecked(false) on the checked button
    // of an exclusive pair. For standard time it is the next line, checking the other button, that
    // clears this one.
    optSummerTime->setChecked(e.SummerTime);
    optStandardTime->setChecked(!e.SummerTime);
    cmbThreshold->setCurrentText(e.SlackWaterThreshold);
    chkHideStreamId->setChecked(e.HideStreamDetails);
    cmbStreamFontSize->setCurrentText(e.StreamTextSize);
    cmbStreamLineWidth->setCurrentText(e.StreamOutlineWidth);
    cmbStreamLength->setCurrentText(e.StreamArrowLength);
    chkStreamAsShape->setChecked(e.StreamAsShape);
    chkStreamFilled->setChecked(e.StreamFilled);
    cmbWaySize->setCurrentText(e.WaypointSize);
    cmbWayLineSize->setCurrentText(e.WaypointLineWidth);
    cmbTextWaySize->setCurrentText(e.WaypointTextSize);
    optWayPointIcon->setChecked(e.WaypointAsIcon);
    optWayPtCircle->setChecked(!e.WaypointAsIcon);
    chkWayFill->setChecked(e.WaypointSolid);
    setColour(m_cogColour, e.CogColour);
    setColour(m_windFontColour, e.WindTextColour);
    setColour(m_windColour, e.WindBarbColour);
    setColour(m_streamFontColour, e.StreamTextColour);
    setColour(m_streamColour, e.StreamFillColour);
    setColour(m_wayTextColour, e.WaypointTextColour);
    setColour(m_wayColour, e.WaypointColour);
}

// Returns true when the settings were saved and the dialog closed. On false the dialog stays open
// with its entries, after a message, so the person can correct them and try again.
bool FrmConfigure::okClicked()
{
    // The record as stored, with the dialog's entries taken in; the file is the authority.
    ConfigRecord record = Config;
    // The record is read again and not kept from when the dialog opened, so settings that have no
    // box here keep what the file holds at this moment.
    readConfigForChange(ConfigFilePath(), record);
    if (const std::optional<ConfigureRefusal> refused = applyConfigureEntries(entries(), record)) {
        if (refused->beep)
            Beep();
        ShowMessage(refused->message, ApplicationTitle(), MessageIcon::None, this);
        // The control texts in configure_entries.cpp must match the object names set in the
        // constructor. With a mismatch the message still appears, but no box gets the focus.
        if (QWidget* control = findChild<QWidget*>(refused->control)) {
            // The box may be on a tab that is hidden. The page that contains it is brought to the
            // front first, as a hidden control cannot show the focus.
            for (int i = 0; i < m_tabs->count(); ++i)
                if (m_tabs->widget(i)->isAncestorOf(control))
                    m_tabs->setCurrentIndex(i);
            control->setFocus();
        }
        return false;
    }
    QString error;
    // Written before Config is touched: if the file cannot be saved, the running program keeps its
    // old settings and does not differ from the file.
    if (!writeConfigFile(ConfigFilePath(), record, &error)) {
        ShowMessage(QStringLiteral("Unable to save the settings.\n") + error, ApplicationTitle(), MessageIcon::None,
                    this);
        return false;
    }
    // Replaced before the calls below, which pass on values from Config and end with a refresh
    // that should find the new settings.
    Config = record;

    m_program.SetUseLeewayInCalc(Config.LeewayOn);
    m_program.SetRouteBoatSpeed(Config.BoatSpeed);
    m_program.SetStreamMenusVisible(Config.StreamDataAvailable != 0);
    // Whatever changed, the one refresh a change of summer time runs: the tides, the caption,
    // the menus and the route list follow at once, and a calculation worked out with the old
    // settings goes everywhere it shows.
    m_program.RerunTidePreparation();
    // Closing comes last, so the program has been told of the new settings by the time the dialog
    // reports its result.
    accept();
    return true;
}

void FrmConfigure::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the dialog's own surface, not the tabs or the buttons.
    if (childAt(event->position().toPoint()) == nullptr)
        emit toolsMenuRequested();
    // The base class gets the double click in either case, whether or not the signal was sent.
    QDialog::mouseDoubleClickEvent(event);
}

// Applies the rule of a box to each key press before the box sees it; returning true swallows the
// key. A character passes three tests in turn: typing dropped, character allowed, room left.
// Pasted text does not come this way and is judged only by applyConfigureEntries on OK.
bool FrmConfigure::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Objects without a rule fall through to the base class, as do events other than key
        // presses.
        const auto it = m_keyRules.constFind(watched);
        if (it != m_keyRules.constEnd()) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Keys that type nothing (arrows, Delete, Home, Return, Esc, Tab, Backspace,
            // shortcuts) act as usual: Return and Esc reach the window.
            const std::optional<QChar> typed = typedCharacter(key);
            if (!typed)
                return QDialog::eventFilter(watched, event);
            if (it->rule == DropAllSilent)
                return true;
            const QChar ch = *typed;
            // isDigit also accepts digits of other scripts; the limit of 128 leaves only 0 to 9.
            bool allowed = ch.isDigit() && ch.unicode() < 128;
            bool beep = true;
            switch (it->rule) {
            case VariationKeys: {
                const QChar upper = ch.toUpper();
                if (upper == QLatin1Char('E') || upper == QLatin1Char('W')) {
                    if (ch != upper) {
                        // "e" and "w" are typed as "E" and "W".
                        QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), QString(upper));
                        // The capital is sent to the same box and passes this filter again, where
                        // it now equals its upper case and goes on to the length test. So a small
                        // w in a full box is still dropped. The original key is then swallowed, or
                        // the letter would appear twice.
                        QApplication::sendEvent(watched, &replaced);
                        return true;
                    }
                    allowed = true;
                }
                break;
            }
            // The digits-only boxes come here with nothing added to the digits allowed above.
            default: break;
            }
            // A character that is not allowed beeps even when the box is full, as this test comes
            // before the length test, which drops a key without a sound.
            if (!allowed) {
                if (beep)
                    Beep();
                return true;
            }
            if (it->maxLength > 0) {
                if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                    // Selected text is about to be replaced, so it does not count. With a limit of
                    // 4 and 2.5W in the box, a further key is dropped as 4 - 0 >= 4; with one
                    // character selected it is 4 - 1 = 3 and the key goes through.
                    if (edit->text().size() - edit->selectedText().size() >= it->maxLength)
                        return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
