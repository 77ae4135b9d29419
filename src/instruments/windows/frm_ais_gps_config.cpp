/*
 * Runs the modal dialog that edits the AIS and GPS settings. The constructor loads a working copy
 * of the settings, builds the controls, opens the free serial ports to learn which can be offered,
 * and then fills the boxes. Colours are changed in members of the dialog, while the other choices
 * stay in their controls until OK. OK checks the typed boxes together, lays the choices over a
 * freshly loaded record, writes the file and then updates the caller's record. Ports opened by the
 * scan stay open until the dialog ends or is destroyed.
 */
#include "instruments/windows/frm_ais_gps_config.h"

#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/decimal_keys.h"
#include "platform/number_text.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/window_keys.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace corvane::instruments {

namespace {

// Paired by position with kIntervalTexts: entry 4 is 60 seconds and reads "1 Min". The index
// picked in the list selects the seconds, so a new entry belongs at the same place in both arrays,
// and the loop bound of 9 in fill() has to follow.
const int kIntervals[] = {5, 10, 15, 30, 60, 120, 300, 600, 900};
const char* const kIntervalTexts[] = {"5 Secs", "10 Secs", "15 Secs", "30 Secs", "1 Min",
                                      "2 Mins", "5 Mins",  "10 Mins", "15 Mins"};
// The position in this list is the number stored for a label line, 0 for NONE up to 8 for Ship
// Type. Reordering the texts would change the meaning of settings already saved.
const char* const kDataLines[] = {"NONE", "CPA", "Destination", "Dimensions", "Heading",
                                  "MMSI", "Vessel Name", "Navstatus", "Ship Type"};

QLocale shownLocale()
{
    // Without this option a large figure would be shown with a thousands separator, in boxes whose
    // text is read back as a number at OK.
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// A single as the box shows it: shortest general text, the locale's decimal separator.
QString singleText(float v) { return shownLocale().toString(double(v), 'g', 7); }

// Red is in the lowest byte, then green, then blue: 0x0080FF gives red 255, green 128, blue 0.
// Bits above the lowest 24 are ignored.
QColor colourOf(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// Hands on the three channels alone, so any transparency in the chosen colour is lost.
int32_t colourValue(const QColor& c) { return RGBColour(c.red(), c.green(), c.blue()); }

void paintSwatch(QLabel* swatch, int32_t colour)
{
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(colourOf(colour).name()));
    // The property holds the same colour as a QColor, so the two are set together to stay in step.
    swatch->setProperty("colour", colourOf(colour));
}

// Typed keys a box of whole numbers lets through: digits, Backspace and the editing keys;
// anything else beeps and is dropped. (A box of decimal numbers has DecimalBoxFilter.)
class KeyFilter : public QObject {
public:
    explicit KeyFilter(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only typed characters are judged: Tab, Return, Esc and the shortcuts keep their meaning.
        if (const std::optional<QChar> typed = typedCharacter(event)) {
            // Just the ASCII digits pass; digits of other scripts are refused too. Text pasted
            // with the mouse does not come as typed characters, so the range check at OK is still
            // needed.
            const QChar c = *typed;
            const bool ok = c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (!ok) {
                Beep();
                // Returning true ends the event here, and the box does not receive the character.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QComboBox* box(QWidget* parent, const QStringList& items, bool editable)
{
    auto* b = new QComboBox(parent);
    b->setEditable(editable);
    // A figure typed stays as typed: the list's entries do not complete it ("0" is not 0.05).
    if (editable)
        b->setCompleter(nullptr);
    // Pressing Return in an editable box would otherwise add the typed text to its list.
    b->setInsertPolicy(QComboBox::NoInsert);
    b->addItems(items);
    return b;
}

QStringList numbers(int from, int to)
{
    // Both ends are included: 1 to 4 gives four entries. The list is empty when `from` is above
    // `to`.
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

void setBoxText(QComboBox* b, const QString& text)
{
    // The match is on exact text, not on value. A stored CPA range of 1 is formatted as "1" while
    // the list holds "1.0", so no entry is selected and the box shows the typed form "1".
    const int i = b->findText(text);
    if (i >= 0)
        b->setCurrentIndex(i);
    else
        b->setCurrentIndex(-1);
    // This comes after the index is set because changing the index also replaces the edit text. A
    // box that is not editable has no such text and stays blank for a value outside its list.
    if (b->isEditable())
        b->setEditText(text);
}

} // namespace

QStringList FrmAISGPSConfig::gpsTypeTexts()
{
    // The index plus one is the code stored in ReceiverType, so the order is part of the file
    // format: "USB 4800 Baud" at index 3 is code 4. Codes 5 to 7 also serve as baud codes when the
    // settings are saved.
    return {QStringLiteral("Standard NMEA 0183"), QStringLiteral("Garmin (NMEA 0183)"), QStringLiteral("Magellan(NMEA 0183)"),
            QStringLiteral("USB 4800 Baud"),      QStringLiteral("USB 9600 Baud"),      QStringLiteral("USB 19200 Baud"),
            QStringLiteral("USB 38400 Baud")};
}

// `config` and `serial` are kept for the dialog's whole life: the record is written at OK, and the
// library is still called from the destructor. Both must outlive the dialog.
FrmAISGPSConfig::FrmAISGPSConfig(ConfigRecord& config, SerialLibrary& serial, const QString& settingsPath,
                                 PortHeld held, ColourChooser chooser, QWidget* parent)
    : QDialog(parent), m_config(config), m_serial(serial), m_settingsPath(settingsPath), m_held(std::move(held)),
      m_chooser(std::move(chooser))
{
    setObjectName(QStringLiteral("frmAISGPSConfig"));
    setWindowTitle(QStringLiteral("Configure AIS and GPS"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    setModal(true);
    if (!m_chooser)
        m_chooser = [](const QColor& initial, QWidget* p) -> std::optional<QColor> {
            // A cancelled colour dialog returns an invalid colour, which becomes an empty result
            // here so that setColour() keeps the old one.
            const QColor c = QColorDialog::getColor(initial, p);
            return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
        };

    // The working copy: the settings as the file holds them; the program's own when the file
    // cannot be read.
    if (!readConfigFile(m_settingsPath, m_work))
        m_work = m_config;

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    layout->addLayout(groups);

    // ---- AIS Options
    auto* ais = new QGroupBox(QStringLiteral("AIS Options"), this);
    auto* ag = new QGridLayout(ais);
    int row = 0;
    auto addRow = [](QGridLayout* g, int& r, QWidget* parent, const QString& label, QWidget* w) {
        g->addWidget(new QLabel(label, parent), r, 0);
        // The row number advances after the second cell is placed, so label and control share a
        // row.
        g->addWidget(w, r++, 1);
    };
    cmbAISPort = box(ais, {}, true);
    addRow(ag, row, ais, QStringLiteral("AIS Port No (use drop down list or type in a port number)"), cmbAISPort);
    chkGPSThroAIS = new QCheckBox(QStringLiteral("GPS is Connected to AIS"), ais);
    ag->addWidget(chkGPSThroAIS, row++, 0, 1, 2);
    cmbCPAAlarm = box(ais, {}, true);
    // The texts are written with a point and get the locale's own separator, as the stored value
    // does when shown: with a decimal comma the first entry reads "0,05".
    for (const char* t : {"0.05", "0.100", "0.125", "0.25", "0.50", "1.0", "1.5", "2.0", "3.0", "5.0"})
        cmbCPAAlarm->addItem(QString::fromLatin1(t).replace(QLatin1Char('.'), QLocale().decimalPoint()));
    addRow(ag, row, ais, QStringLiteral("CPA Alarm Range(nm)"), cmbCPAAlarm);
    cmbAISSpeed = box(ais, {}, true);
    // Gives 0.0 to 1.0 in tenths. Dividing a whole number each time keeps rounding errors from
    // adding up, as they would when adding 0.1 repeatedly.
    for (int i = 0; i <= 10; ++i)
        cmbAISSpeed->addItem(shownLocale().toString(i / 10.0, 'f', 1));
    addRow(ag, row, ais, QStringLiteral("Only show vessels speed exceeding (kn)"), cmbAISSpeed);
    cmbAISLineWidth = box(ais, numbers(1, 4), false);
    addRow(ag, row, ais, QStringLiteral("AIS Vessel Outline Line Width"), cmbAISLineWidth);
    // Takes its row from the shared counter rather than from the grid, so it may be called just
    // while that counter belongs to the grid passed in. The swatch and button come back through
    // the two references.
    auto colourRow = [&](QGroupBox* g, QGridLayout* grid, const QString& label, QLabel*& swatch, QPushButton*& button) {
        swatch = new QLabel(g);
        swatch->setFixedSize(24, 16);
        button = new QPushButton(QStringLiteral("Set Colour"), g);
        auto* h = new QHBoxLayout;
        h->addWidget(swatch);
        h->addWidget(button);
        grid->addWidget(new QLabel(label, g), row, 0);
        grid->addLayout(h, row++, 1);
    };
    colourRow(ais, ag, QStringLiteral("Commercial Shipping Colour (Class A)"), pctClassACol, cmdSetClassCol);
    colourRow(ais, ag, QStringLiteral("Other Vessels Colour (Class B)"), pctClassBCol, cmdSetClassBCol);
    // The table holds the addresses of the member pointers, so each pass creates a check box and
    // stores it in its member.
    for (auto [w, text] : {std::pair{&chkAISPredTrack, "Show Predicted Track"}, {&chkDisplayAISAsBoat, "Display as a boat icon"},
                           {&chkAISHeadingVector, "Show Heading Vector"}, {&chkAISHistTrack, "Show Historical Track"}}) {
        *w = new QCheckBox(QString::fromLatin1(text), ais);
        ag->addWidget(*w, row++, 0, 1, 2);
    }
    groups->addWidget(ais);

    // ---- GPS Options
    auto* gps = new QGroupBox(QStringLiteral("GPS Options"), this);
    auto* gg = new QGridLayout(gps);
    // The counter starts again for the second grid; addRow and colourRow both use it from here on.
    row = 0;
    cmbGPSPort = box(gps, {}, true);
    addRow(gg, row, gps, QStringLiteral("GPS Port No (use drop down list or type in a port number)"), cmbGPSPort);
    cmbGPSType = box(gps, gpsTypeTexts(), false);
    addRow(gg, row, gps, QStringLiteral("GPS Type"), cmbGPSType);
    cmbBoatLineWidth = box(gps, numbers(1, 4), true);
    addRow(gg, row, gps, QStringLiteral("Boat Icon Outline Line Width"), cmbBoatLineWidth);
    // A label without a buddy draws an ampersand as it stands, so the doubled form is cut to one.
    colourRow(gps, gg, QStringLiteral("Boat && Track Colour").replace(QStringLiteral("&&"), QStringLiteral("&")), pctGPSCol,
              cmdSetBoatCol);
    cmbGPSInterval = box(gps, {}, false);
    for (const char* t : kIntervalTexts)
        cmbGPSInterval->addItem(QString::fromLatin1(t));
    addRow(gg, row, gps, QStringLiteral("GPS Recording Interval"), cmbGPSInterval);
    cmbAheadVector = box(gps, {}, true);
    cmbAheadVector->addItem(shownLocale().toString(0.5, 'f', 1));
    cmbAheadVector->addItems(numbers(1, 10) + QStringList{"15", "20", "25", "30", "40", "50"});
    addRow(gg, row, gps, QStringLiteral("Boat Heading Vector Length (nm)"), cmbAheadVector);
    cmbAheadIntervals = box(gps, {"5", "10", "20", "30", "60"}, true);
    addRow(gg, row, gps, QStringLiteral("Boat Ahead Plot Interval (Six intervals are plotted)"), cmbAheadIntervals);
    for (auto [w, text] : {std::pair{&chkBoatFutureTidePlot, "Plot Ahead Accounting for Tides"},
                           {&chktracklayer, "Display Track Plot"}, {&chkcomments, "Track Comments"},
                           {&chkGPSCentre, "Locate GPS Position on screen (at above interval)"},
                           {&chkEnableRings, "Enable Range Circles  "}}) {
        *w = new QCheckBox(QString::fromLatin1(text), gps);
        gg->addWidget(*w, row++, 0, 1, 2);
    }
    auto* rings = new QGroupBox(QStringLiteral("Range Circles (nm)"), gps);
    auto* rg = new QGridLayout(rings);
    int rrow = 0;
    cmbHorizion = box(rings, numbers(1, 15), true);
    addRow(rg, rrow, rings, QStringLiteral("Horizon"), cmbHorizion);
    cmbVHFRange = box(rings, numbers(1, 15), true);
    addRow(rg, rrow, rings, QStringLiteral("Vhf Range"), cmbVHFRange);
    cmbRadarRange = box(rings, numbers(1, 15), true);
    addRow(rg, rrow, rings, QStringLiteral("Radar Range"), cmbRadarRange);
    gg->addWidget(rings, row++, 0, 1, 2);
    groups->addWidget(gps);

    // ---- Data beside AIS targets
    auto* data = new QGroupBox(QStringLiteral("Data To Be Displayed Beside AIS Targets"), this);
    auto* dl = new QVBoxLayout(data);
    dl->addWidget(new QLabel(QStringLiteral("Select Data Required"), data));
    QStringList dataItems;
    for (const char* t : kDataLines)
        dataItems << QString::fromLatin1(t);
    // The chart writes the lines in entry order, entry 0 topmost, so the boxes stand the same
    // way: box 0 under "uppermost", box 7 above "lowest".
    for (int j = 0; j <= 7; ++j) {
        Combo1[j] = box(data, dataItems, false);
        Combo1[j]->setObjectName(QStringLiteral("Combo1_%1").arg(j));
        if (j == 0)
            dl->addWidget(new QLabel(QStringLiteral("AIS Target uppermost line of data"), data));
        dl->addWidget(Combo1[j]);
        if (j == 7)
            dl->addWidget(new QLabel(QStringLiteral("AIS Target lowest line of data"), data));
    }
    groups->addWidget(data);

    auto* buttons = new QHBoxLayout;
    cmdconfigcancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdconfigok = new QPushButton(QStringLiteral(" OK"), this);
    buttons->addStretch();
    buttons->addWidget(cmdconfigcancel);
    buttons->addWidget(cmdconfigok);
    layout->addLayout(buttons);

    // The keys reach an editable box itself, which hands them to its line edit without the line
    // edit's filters: each filter watches both.
    for (QComboBox* b : {cmbGPSPort, cmbAISPort, cmbAheadIntervals}) {
        // The box owns its filter, which is destroyed with it. These boxes were created editable;
        // for any other box lineEdit() would be null.
        auto* filter = new KeyFilter(b);
        b->installEventFilter(filter);
        b->lineEdit()->installEventFilter(filter);
    }
    for (QComboBox* b : {cmbAISSpeed, cmbAheadVector})
        DecimalBoxFilter::install(b);

    connect(cmdconfigok, &QPushButton::clicked, this, &FrmAISGPSConfig::cmdconfigokClick);
    connect(cmdconfigcancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdconfigok, cmdconfigcancel);
    // The button changes the dialog's own copy of the colour through a reference, so Cancel leaves
    // the settings untouched.
    connect(cmdSetClassCol, &QPushButton::clicked, this, [this] { setColour(m_classA, pctClassACol); });
    connect(cmdSetClassBCol, &QPushButton::clicked, this, [this] { setColour(m_classB, pctClassBCol); });
    connect(cmdSetBoatCol, &QPushButton::clicked, this, [this] { setColour(m_boat, pctGPSCol); });

    // The port lists are filled before the values are shown. A combo box that gets its first item
    // selects it, which would overwrite a port number already set by fill().
    scanPorts();
    fill();
}

// Covers a dialog destroyed without being closed through done(). After done() the list of opened
// ports is empty and this does nothing.
FrmAISGPSConfig::~FrmAISGPSConfig() { releasePorts(); }

void FrmAISGPSConfig::scanPorts()
{
    // The port numbers that lead to a device, in ascending order.
    std::vector<int> ports;
    for (const SerialPortListing& l : m_serial.listPorts())
        ports.push_back(l.index);
    std::sort(ports.begin(), ports.end());
    // unique() removes neighbouring duplicates alone, so the sort has to come first.
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    for (int p : ports) {
        bool listed = false;
        if (m_held && m_held(p)) {
            listed = true; // in use by a link: listed, never reset or closed here
        } else if (m_serial.SioReset(p, 4096, 4096) >= 0) {
            // The port stays open while the dialog is up and is noted for releasePorts(). Ports in
            // use by a link are not noted, so closing the dialog leaves them running. A port that
            // cannot be opened is left out of both lists.
            m_opened.push_back(p);
            listed = true;
        }
        if (listed) {
            // Ports count from 0 in the library and from 1 on screen, so port 0 is listed as "1".
            cmbGPSPort->addItem(QString::number(p + 1));
            cmbAISPort->addItem(QString::number(p + 1));
        }
    }
}

void FrmAISGPSConfig::fill()
{
    const ConfigRecord& c = m_work;
    setBoxText(cmbAISPort, QString::number(c.AISPortIndex + 1));
    setBoxText(cmbGPSPort, QString::number(c.GPSPortIndex + 1));
    // A set flag is stored as -1, so any other value, 1 included, shows as not ticked here.
    chkGPSThroAIS->setChecked(c.CombinedGPSAISPort == -1);
    setBoxText(cmbCPAAlarm, singleText(c.CPAAlarmRange));
    setBoxText(cmbAISSpeed, singleText(c.MinAISSpeed));
    setBoxText(cmbAISLineWidth, QString::number(c.AISLineWidth));
    m_classA = c.ClassAColour;
    m_classB = c.ClassBColour;
    m_boat = c.BoatColour;
    paintSwatch(pctClassACol, m_classA);
    paintSwatch(pctClassBCol, m_classB);
    paintSwatch(pctGPSCol, m_boat);
    chkAISPredTrack->setChecked(c.ShowAISPredictedTrack == -1);
    chkDisplayAISAsBoat->setChecked(c.AISAsBoatIcon == -1);
    chkAISHeadingVector->setChecked(c.ShowAISHeadingVector == -1);
    chkAISHistTrack->setChecked(c.ShowAISHistoricalTracks == -1);

    bool typeOk = false;
    const int type = c.ReceiverType.trimmed().toInt(&typeOk);
    // Codes 2 to 7 select the entry one lower: a padded "5" is trimmed, read as 5 and selects
    // index 4, "USB 9600 Baud". Code 1, unreadable text and codes outside the list all show the
    // first entry.
    cmbGPSType->setCurrentIndex(typeOk && type >= 2 && type <= 7 ? type - 1 : 0);
    setBoxText(cmbBoatLineWidth, QString::number(c.BoatLineWidth));
    int interval = -1;
    for (int i = 0; i < 9; ++i)
        if (kIntervals[i] == c.LogIntervalSeconds)
            interval = i;
    // An interval outside the list, such as 45 seconds, leaves the box blank, and OK then keeps
    // the stored number.
    cmbGPSInterval->setCurrentIndex(interval);
    setBoxText(cmbAheadVector, singleText(c.HeadingVectorLength));
    setBoxText(cmbAheadIntervals, singleText(c.AheadIntervalMinutes));
    chkBoatFutureTidePlot->setChecked(c.PlotAheadWithTides == -1);
    // The setting is a floating-point number, so it is rounded before the comparison; a result of
    // 1 ticks the box.
    chktracklayer->setChecked(numtext::roundHalfEven(c.ShowTrackLayer) == 1);
    // This setting runs the other way round: 0 means comments are shown. OK writes it back with
    // the same inversion.
    chkcomments->setChecked(c.ShowTrackComments == 0);
    // Unlike the flags compared with -1, any value other than 0 ticks this box.
    chkGPSCentre->setChecked(c.CentreOnBoat != 0);
    chkEnableRings->setChecked(c.ShowRangeCircles == -1);
    setBoxText(cmbHorizion, singleText(c.HorizonRange));
    setBoxText(cmbVHFRange, singleText(c.VHFRange));
    setBoxText(cmbRadarRange, singleText(c.RadarRange));
    // A stored line outside the list shows no item and keeps its value unless a line is picked.
    for (int j = 0; j < 8; ++j) {
        const int v = m_config.AISLabelLines[size_t(j)];
        Combo1[size_t(j)]->setCurrentIndex(v >= 0 && v <= 8 ? v : -1);
    }
}

void FrmAISGPSConfig::setColour(int32_t& colour, QLabel* swatch)
{
    const std::optional<QColor> chosen = m_chooser(colourOf(colour), this);
    // A chooser passed in by the caller may also return an invalid colour; it is treated as a
    // cancel.
    if (!chosen || !chosen->isValid())
        return; // cancelled: the colour stays
    // Only the working colour and its swatch change here; the settings receive it at OK.
    colour = colourValue(*chosen);
    paintSwatch(swatch, colour);
}

void FrmAISGPSConfig::cmdconfigokClick()
{
    // Each typed box is checked against its field's one range, the range the settings reader
    // takes back, so what is stored here reads again as it was typed.
    using namespace config_fields;
    QStringList problems;
    QComboBox* firstRefused = nullptr;
    // Checks one box and collects the refusal instead of stopping, so a single message names every
    // bad entry. The 0.0 returned for a refused entry is not stored, because the method returns
    // before using it when there are problems.
    auto number = [&](QComboBox* b, const QString& box, const FieldRange& range) {
        const EntryCheck check = CheckFieldEntry(range, b->currentText());
        if (!check.ok) {
            problems << EntryRefusal(box, b->currentText(), check);
            if (!firstRefused)
                firstRefused = b;
            return 0.0;
        }
        return check.number;
    };
    // The ranges are shifted by one to match the numbers on screen. A typed 3 passes as 3 and is
    // stored below as index 2.
    const int gpsPort = int(number(cmbGPSPort, QStringLiteral("GPS Port No"), shownFromOne(kGPSPortIndex)));
    const int aisPort = int(number(cmbAISPort, QStringLiteral("AIS Port No"), shownFromOne(kAISPortIndex)));
    const double cpa = number(cmbCPAAlarm, QStringLiteral("CPA Alarm Range(nm)"), kCPAAlarmRange);
    const double minSpeed = number(cmbAISSpeed, QStringLiteral("Only show vessels speed exceeding (kn)"), kMinAISSpeed);
    // The AIS width is only picked: a stored width the list does not hold stays unless one is.
    const int aisWidth = cmbAISLineWidth->currentIndex() < 0
                             ? m_work.AISLineWidth
                             : int(number(cmbAISLineWidth, QStringLiteral("AIS Vessel Outline Line Width"), kAISLineWidth));
    const int boatWidth = int(number(cmbBoatLineWidth, QStringLiteral("Boat Icon Outline Line Width"), kBoatLineWidth));
    const double vector = number(cmbAheadVector, QStringLiteral("Boat Heading Vector Length (nm)"), kHeadingVectorLength);
    const double ahead =
        number(cmbAheadIntervals, QStringLiteral("Boat Ahead Plot Interval (Six intervals are plotted)"), kAheadIntervalMinutes);
    const double horizon = number(cmbHorizion, QStringLiteral("Horizon"), kHorizonRange);
    const double vhf = number(cmbVHFRange, QStringLiteral("Vhf Range"), kVHFRange);
    const double radar = number(cmbRadarRange, QStringLiteral("Radar Range"), kRadarRange);
    if (!problems.isEmpty()) {
        ShowMessage(QStringLiteral("Nothing has been changed. Please correct:\n") + problems.join(QLatin1Char('\n')),
                    QStringLiteral("Configure AIS and GPS"));
        // Not null here: the first refusal sets it together with the first problem text.
        firstRefused->setFocus(); // the first box named
        return;
    }

    // Every value is good: the settings as the file holds them, with this window's fields. A
    // damaged file is reported and never read: the settings in use are saved in its place.
    ConfigRecord c = m_config;
    // This must come before the assignments below, since loading the record after them would
    // overwrite the user's choices. Fields this window does not set keep what the record holds
    // here.
    readConfigForChange(m_settingsPath, c);
    // Writes -1 for ticked, the value fill() tests for.
    auto flag = [](const QCheckBox* b) { return int16_t(b->isChecked() ? -1 : 0); };
    c.PlotAheadWithTides = flag(chkBoatFutureTidePlot);
    c.AheadIntervalMinutes = float(ahead);
    c.VHFRange = float(vhf);
    c.RadarRange = float(radar);
    c.HorizonRange = float(horizon);
    c.ShowRangeCircles = flag(chkEnableRings);
    bool typeOk = false;
    int type = m_work.ReceiverType.trimmed().toInt(&typeOk);
    if (!typeOk)
        type = 1;
    // A stored code of 9 shows as the first entry. If that entry is still selected, 9 is kept;
    // picking index 3 instead stores 4. With a stored code from 1 to 7, the picked entry decides.
    const int picked = cmbGPSType->currentIndex();
    // A stored code outside the list stays unless another type is picked.
    if (!(picked == 0 && (type < 1 || type > 7)))
        type = picked + 1;
    // The text is padded with spaces to 128 characters, which is why the readers trim it before
    // converting.
    c.ReceiverType = QString::number(type).leftJustified(128, QLatin1Char(' '));
    // Types 5, 6 and 7 are their own baud codes, 9600, 19200 and 38400. The other types use code
    // 4, which is 4800 baud.
    c.GPSBaudCode = int16_t(type >= 5 && type <= 7 ? type : 4);
    const int interval = cmbGPSInterval->currentIndex();
    // A blank box has index -1, which must not be used to index kIntervals.
    c.LogIntervalSeconds = int16_t(interval >= 0 ? kIntervals[interval] : m_work.LogIntervalSeconds);
    c.GPSPortIndex = int16_t(gpsPort - 1);
    c.AISPortIndex = int16_t(aisPort - 1);
    c.CPAAlarmRange = float(cpa);
    c.CentreOnBoat = flag(chkGPSCentre);
    c.ClassAColour = m_classA;
    c.ClassBColour = m_classB;
    c.BoatColour = m_boat;
    c.MinAISSpeed = float(minSpeed);
    c.HeadingVectorLength = float(vector);
    c.AISAsBoatIcon = flag(chkDisplayAISAsBoat);
    c.CombinedGPSAISPort = flag(chkGPSThroAIS);
    c.AISLineWidth = int16_t(aisWidth);
    c.BoatLineWidth = int16_t(boatWidth);
    c.ShowTrackComments = chkcomments->isChecked() ? 0.0f : 1.0f;
    c.ShowTrackLayer = chktracklayer->isChecked() ? 1.0f : 0.0f;
    c.ShowAISHistoricalTracks = flag(chkAISHistTrack);
    c.ShowAISPredictedTrack = flag(chkAISPredTrack);
    c.ShowAISHeadingVector = flag(chkAISHeadingVector);
    for (int j = 0; j < 8; ++j) {
        const int pick = Combo1[size_t(j)]->currentIndex();
        c.AISLabelLines[size_t(j)] = int16_t(pick >= 0 ? pick : m_config.AISLabelLines[size_t(j)]);
    }

    QString error;
    // The file is written before the caller's record changes. If writing fails, the record keeps
    // its old values and the dialog stays open with the entries still in place.
    if (!writeConfigFile(m_settingsPath, c, &error)) {
        ShowMessage(QStringLiteral("The settings could not be saved: ") + error, QStringLiteral("Corvane"));
        return;
    }
    m_config = c;
    // Ends the dialog through done(), which releases the scanned ports.
    accept();
}

void FrmAISGPSConfig::releasePorts()
{
    for (int p : m_opened)
        m_serial.SioDone(p);
    // Emptying the list makes a second call harmless, as happens when the destructor runs after
    // done().
    m_opened.clear();
}

void FrmAISGPSConfig::done(int r)
{
    // OK and Cancel both end here. The ports are closed before the base class announces the
    // result, so code that reacts to it can open them for a link.
    releasePorts();
    QDialog::done(r);
}

} // namespace corvane::instruments
