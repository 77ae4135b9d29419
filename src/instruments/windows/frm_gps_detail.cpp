#include "instruments/windows/frm_gps_detail.h"

#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "platform/gui/figure_label.h"
#include "platform/gui/name_label.h"
#include "platform/gui/text_boxes.h"
#include "platform/number_text.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace corvane::instruments {

namespace {

QLabel* bigLabel(const QString& text, int pointSize, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSizeF(pointSize);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A figure in large type, in the room of `roomSample` whatever it shows (figure_label.h).
FigureLabel* bigFigure(const QString& roomSample, int pointSize, QWidget* parent)
{
    auto* l = new FigureLabel(roomSample, parent);
    QFont f = l->font();
    f.setPointSizeF(pointSize);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A figure and its unit side by side: the figure drawn to the right of its room, the unit
// straight after it ("045" and "°T" read as "045°T" wherever the column ends).
QHBoxLayout* figureWithUnit(QLabel* figure, QLabel* unit)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(figure, 1);
    row->addWidget(unit);
    return row;
}

} // namespace

FrmGpsDetail::FrmGpsDetail(GpsMonitorWaypoints& waypoints, QWidget* parent)
    : QDialog(parent), m_waypoints(waypoints)
{
    setObjectName(QStringLiteral("frmgpsdetail"));
    setWindowTitle(QStringLiteral("GPS Details"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    // Every figure has a room of its own, made for the figures it shows: a text of any length
    // ("Not available", a set's garbled field) is drawn within it and never widens the window.
    auto* fix = new QGridLayout;
    lbllat = bigFigure(FormatLatitude(-88.8888f), 24, this);
    lbllat->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbllong = bigFigure(FormatLongitude(-178.8888f), 24, this);
    lbllong->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblcourse = bigFigure(QStringLiteral("888"), 24, this);
    lblspeed = bigFigure(QStringLiteral("88.8"), 24, this);
    // The large figures stand two spaces apart from their captions.
    fix->setHorizontalSpacing(lbllat->fontMetrics().horizontalAdvance(QStringLiteral("  ")));
    fix->addWidget(lbllat, 0, 0);
    fix->addWidget(bigLabel(QStringLiteral("Course:"), 24, this), 0, 1);
    m_courseUnit = bigLabel(QStringLiteral("°T"), 24, this);
    fix->addLayout(figureWithUnit(lblcourse, m_courseUnit), 0, 2);
    fix->addWidget(lbllong, 1, 0);
    fix->addWidget(bigLabel(QStringLiteral("Speed:"), 24, this), 1, 1);
    m_speedUnit = bigLabel(QStringLiteral("Kn"), 24, this);
    fix->addLayout(figureWithUnit(lblspeed, m_speedUnit), 1, 2);
    // Room the window has beyond its rows goes to the figures' column.
    fix->setColumnStretch(2, 1);

    m_waypointBlock = new QWidget(this);
    auto* way = new QGridLayout(m_waypointBlock);
    way->addWidget(bigLabel(QStringLiteral("Course Details"), 13, m_waypointBlock), 0, 0, 1, 2);
    way->addWidget(new QLabel(QStringLiteral("Off track"), m_waypointBlock), 1, 0);
    // The set's figures as it sends them (its own digits: "001.3", "0.66").
    lblxte = bigFigure(QStringLiteral("88.88"), 18, m_waypointBlock);
    way->addWidget(lblxte, 1, 1);
    way->addWidget(new QLabel(QStringLiteral("Steer"), m_waypointBlock), 2, 0);
    lblsteerdir = bigFigure(QStringLiteral("Stbd"), 18, m_waypointBlock);
    way->addWidget(lblsteerdir, 2, 1);
    way->addWidget(new QLabel(QStringLiteral("Distance"), m_waypointBlock), 3, 0);
    lblwaydist = bigFigure(QStringLiteral("888.8"), 18, m_waypointBlock);
    way->addWidget(lblwaydist, 3, 1);
    way->addWidget(bigLabel(QStringLiteral("Waypoint"), 13, m_waypointBlock), 0, 2, 1, 2);
    lblwaylat = bigFigure(QStringLiteral("88°88.88N"), 18, m_waypointBlock);
    lblwaylong = bigFigure(QStringLiteral("888°88.88W"), 18, m_waypointBlock);
    // A set's waypoint is named in a few characters ("004", "WPT012"); a chartplotter may send
    // many more.
    lblwayname = new NameLabel(m_waypointBlock, 12);
    lblwayname->setObjectName(QStringLiteral("lblwayname"));
    lblwayname->setFont(lblwaylat->font());
    lblwaybearing = bigFigure(QStringLiteral("888.8"), 18, m_waypointBlock);
    way->addWidget(bigLabel(QStringLiteral("Latitude"), 18, m_waypointBlock), 1, 2);
    way->addWidget(lblwaylat, 1, 3);
    way->addWidget(bigLabel(QStringLiteral("Longitude"), 18, m_waypointBlock), 2, 2);
    way->addWidget(lblwaylong, 2, 3);
    way->addWidget(bigLabel(QStringLiteral("Name or Number"), 18, m_waypointBlock), 3, 2);
    way->addWidget(lblwayname, 3, 3);
    way->addWidget(bigLabel(QStringLiteral("Bearing °T"), 18, m_waypointBlock), 4, 2);
    way->addWidget(lblwaybearing, 4, 3);
    Command1 = new QPushButton(QStringLiteral("Save Waypoint to Current File"), m_waypointBlock);
    way->addWidget(Command1, 5, 2, 1, 2);

    // The fix is on top, the course details under it while a destination is known; without one
    // the fix moves down into their place (the layout's top margin, set by the two functions
    // that show and hide the details). Room the window has beyond what its rows need stays
    // under the course details: the rows keep their places.
    m_layout = layout;
    m_fixRows = fix;
    fix->setVerticalSpacing(0);
    layout->addLayout(fix);
    layout->addWidget(m_waypointBlock);
    layout->addStretch(1);

    // "Hide NMEA Details" and, while the details are hidden, Close on the same row; with the
    // details shown Close stands under them.
    m_checkRow = new QHBoxLayout;
    chkHideNmea = new QCheckBox(QStringLiteral("Hide NMEA Details"), this);
    m_checkRow->addWidget(chkHideNmea);
    m_checkRow->addStretch();
    layout->addLayout(m_checkRow);
    m_nmeaBlock = new QWidget(this);
    auto* nmea = new QGridLayout(m_nmeaBlock);
    nmea->setContentsMargins(0, 0, 0, 0);
    nmea->addWidget(new QLabel(QStringLiteral("Raw NMEA Data "), m_nmeaBlock), 0, 0);
    nmea->addWidget(new QLabel(QStringLiteral("COM Port Status "), m_nmeaBlock), 0, 1);
    txtNMEA = new PlainTextBox(m_nmeaBlock);
    txtNMEA->setObjectName(QStringLiteral("txtNMEA"));
    txtNMEA->setReadOnly(true);
    txtCommsDetails = new PlainTextBox(m_nmeaBlock);
    txtCommsDetails->setObjectName(QStringLiteral("txtCommsDetails"));
    txtCommsDetails->setReadOnly(true);
    txtNMEA->setMaximumHeight(110);
    txtCommsDetails->setMaximumHeight(110);
    nmea->addWidget(txtNMEA, 1, 0);
    nmea->addWidget(txtCommsDetails, 1, 1);
    layout->addWidget(m_nmeaBlock);
    cmdExit = new QPushButton(QStringLiteral("Close"), this);
    m_closeRow = new QHBoxLayout;
    m_closeRow->addStretch();
    m_closeRow->addWidget(cmdExit);
    layout->addLayout(m_closeRow);

    connect(Command1, &QPushButton::clicked, this, &FrmGpsDetail::saveWaypointClick);
    connect(chkHideNmea, &QCheckBox::toggled, this, &FrmGpsDetail::hideNmeaClick);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        m_waypoints.monitorClosed();
        hide();
    });
    HideGPSMonWaySetails();
}

void FrmGpsDetail::ShowNmeaText(const QString& text)
{
    txtNMEA->setPlainText(text);
    txtNMEA->moveCursor(QTextCursor::End);
}

void FrmGpsDetail::ShowCommsDetails(const QString& text)
{
    txtCommsDetails->setPlainText(text);
}

void FrmGpsDetail::ShowFix(float lat, float lon, std::optional<float> speedKnots, std::optional<float> courseTrue)
{
    lbllat->setText(FormatLatitude(lat));
    lbllong->setText(FormatLongitude(lon));
    // A course or speed the sentence did not send is not known, never a 0.
    lblcourse->setText(courseTrue ? numtext::formatLocale(*courseTrue, QStringLiteral("000")) : NotAvailableText());
    lblspeed->setText(speedKnots ? numtext::formatLocale(*speedKnots, QStringLiteral("0.0")) : NotAvailableText());
    m_courseUnit->setVisible(courseTrue.has_value());
    m_speedUnit->setVisible(speedKnots.has_value());
}

void FrmGpsDetail::ShowNoFix()
{
    lbllat->setText(QStringLiteral("No fix"));
    lbllong->setText(QString());
    lblcourse->setText(QStringLiteral("---"));
    lblspeed->setText(QStringLiteral("-.-"));
    m_courseUnit->show();
    m_speedUnit->show();
    // The steering figures the set worked out from the same fix are not current either (a row
    // no RMB has filled stays empty).
    const std::pair<QLabel*, const char*> steering[] = {
        {lblxte, "-.--"}, {lblsteerdir, "---"}, {lblwaydist, "-.-"}, {lblwaybearing, "---.-"}};
    for (const auto& [label, dashes] : steering)
        if (!label->text().isEmpty())
            label->setText(QLatin1String(dashes));
    lblsteerdir->setStyleSheet(QString());
}

void FrmGpsDetail::Clear()
{
    for (QLabel* l : {lbllat, lbllong, lblcourse, lblspeed, lblxte, lblsteerdir, lblwaydist, lblwaylat, lblwaylong,
                      lblwaybearing})
        l->clear();
    lblwayname->clear();
    lblsteerdir->setStyleSheet(QString());
    m_courseUnit->show();
    m_speedUnit->show();
    txtNMEA->clear();
    txtCommsDetails->clear();
    // No destination is known until the next RMB names one.
    RmbWaypointSeen = 0;
    HideGPSMonWaySetails();
}

void FrmGpsDetail::ShowWaypoint(const RmbFields& rmb)
{
    // The set's figures with its digits, in the person's number form as every figure here; a
    // figure a short sentence did not send is not known, and no earlier sentence's stays.
    auto figure = [](const QString& sent) {
        return sent.isEmpty() ? NotAvailableText() : numtext::typedNumberShownText(sent);
    };
    lblxte->setText(figure(rmb.crossTrack));
    if (rmb.steer == QLatin1String("R")) {
        lblsteerdir->setText(QStringLiteral("Stbd"));
        lblsteerdir->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0)"));
    } else if (rmb.steer == QLatin1String("L")) {
        lblsteerdir->setText(QStringLiteral("Port"));
        lblsteerdir->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    } else {
        lblsteerdir->setText(NotAvailableText());
        lblsteerdir->setStyleSheet(QString());
    }
    lblwaydist->setText(figure(rmb.range));
    lblwayname->setText(rmb.destName);
    lblwaylat->setText(rmb.destLatText);
    lblwaylong->setText(rmb.destLonText);
    lblwaybearing->setText(figure(rmb.bearing));
    if (rmb.destLatText.trimmed().size() > 5)
        RmbWaypointSeen = -1;
}

int FrmGpsDetail::pixels(int twips) const
{
    return static_cast<int>(std::lround(twips * logicalDpiY() / 1440.0));
}

void FrmGpsDetail::placeFixRows(int firstTopTwips, int pitchTwips)
{
    QMargins m = m_layout->contentsMargins();
    m.setTop(pixels(firstTopTwips));
    m_layout->setContentsMargins(m);
    // The second row a pitch under the first; never closer than the large type needs.
    m_fixRows->setRowMinimumHeight(0, pixels(pitchTwips));
    m_fixRows->setRowMinimumHeight(1, pixels(pitchTwips));
}

void FrmGpsDetail::ShowGPSMonWaySetails()
{
    m_waypointBlock->show();
    // The fix on top (120 twips down), its second row at 600 twips.
    placeFixRows(120, 480);
}

void FrmGpsDetail::HideGPSMonWaySetails()
{
    m_waypointBlock->hide();
    // The fix sits where the course details' heading would, an inch down (1440 twips), its
    // second row 600 twips under the first.
    placeFixRows(1440, 600);
}

void FrmGpsDetail::Unload()
{
    // As the window was made: no destination, nothing received, the NMEA details shown; sized
    // by its rows and placed afresh when it next shows, as at its first showing.
    hide();
    Clear();
    chkHideNmea->setChecked(false);
    setAttribute(Qt::WA_Resized, false);
    setAttribute(Qt::WA_Moved, false);
}

int FrmGpsDetail::fixTop() const
{
    return lbllat->geometry().top();
}

int FrmGpsDetail::waypointBlockTop() const
{
    return m_waypointBlock->geometry().top();
}

bool FrmGpsDetail::waypointBlockShown() const
{
    return !m_waypointBlock->isHidden();
}

bool FrmGpsDetail::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
        if (RmbWaypointSeen != 0)
            ShowGPSMonWaySetails();
        else
            HideGPSMonWaySetails();
    }
    return QDialog::event(e);
}

bool FrmGpsDetail::destinationOf(const QString& latText, const QString& lonText, float& lat, float& lon)
{
    const QString la = latText.trimmed(), lo = lonText.trimmed();
    const int dl = la.indexOf(QChar(0x00B0)), dn = lo.indexOf(QChar(0x00B0));
    if (la.size() < 4 || lo.size() < 5 || dl < 0 || dn < 0)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
    const double latDeg = la.left(2).toDouble(&ok1);
    const double latMin = la.mid(dl + 1, la.size() - dl - 2).toDouble(&ok2);
    const double lonDeg = lo.left(3).toDouble(&ok3);
    const double lonMin = lo.mid(dn + 1, lo.size() - dn - 2).toDouble(&ok4);
    if (!(ok1 && ok2 && ok3 && ok4))
        return false;
    double a = latDeg + latMin / 60.0, o = lonDeg + lonMin / 60.0;
    if (la.contains(QLatin1Char('S')))
        a = -a;
    if (lo.contains(QLatin1Char('W')))
        o = -o;
    if (std::abs(a) > 90 || std::abs(o) > 180)
        return false;
    lat = static_cast<float>(a);
    lon = static_cast<float>(o);
    return true;
}

void FrmGpsDetail::saveWaypointClick()
{
    float lat = 0, lon = 0;
    if (!destinationOf(lblwaylat->text(), lblwaylong->text(), lat, lon)) {
        ShowMessage(QStringLiteral("The GPS has given no destination position to save."), QStringLiteral("Corvane"));
        return;
    }
    QString error;
    if (!m_waypoints.saveWaypoint(lblwayname->wholeText(), lat, lon, &error))
        ShowMessage(QStringLiteral("The waypoint could not be saved: ") + error, QStringLiteral("Corvane"));
}

void FrmGpsDetail::hideNmeaClick(bool hide)
{
    // Hidden: the window ends above the text boxes, Close beside the check box; shown: Close
    // under the boxes.
    m_nmeaBlock->setVisible(!hide);
    (hide ? m_closeRow : m_checkRow)->removeWidget(cmdExit);
    (hide ? m_checkRow : m_closeRow)->addWidget(cmdExit);
    m_layout->activate();
    adjustSize();
}

} // namespace corvane::instruments
