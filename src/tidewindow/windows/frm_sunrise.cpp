#include "tidewindow/windows/frm_sunrise.h"

#include "platform/gui/name_label.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "tidewindow/tide_window_service.h"
#include "platform/gui/stepped_keys.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/window_keys.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace corvane {

namespace {
// A fixed dialog with a title and no close box, minimise or maximise buttons: it closes by its
// own buttons.
constexpr Qt::WindowFlags kNoCloseBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QLabel* named(QLabel* l, const char* name)
{
    l->setObjectName(QLatin1String(name));
    return l;
}
} // namespace

Frmriseresults::Frmriseresults(TideWindowService* tide, const QString& portText, const QString& lat,
                               const QString& lon, QWidget* parent)
    : QDialog(parent), m_tide(tide)
{
    setObjectName(QStringLiteral("Frmriseresults"));
    setWindowTitle(QStringLiteral("Sunrise & set"));
    setWindowFlags(kNoCloseBox);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Port"), this), 0, 0);
    port = new NameLabel(portText.trimmed(), this);
    port->setObjectName(QStringLiteral("port"));
    g->addWidget(port, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Latitude"), this), 1, 0);
    latitude = new QLineEdit(lat, this);
    latitude->setReadOnly(true);
    latitude->setFrame(false);
    latitude->setObjectName(QStringLiteral("latitude"));
    g->addWidget(latitude, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Date"), this), 1, 2);
    risedate = named(new QLabel(this), "risedate");
    g->addWidget(risedate, 1, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Longitude"), this), 2, 0);
    longitude = new QLineEdit(lon, this);
    longitude->setReadOnly(true);
    longitude->setFrame(false);
    longitude->setObjectName(QStringLiteral("longitude"));
    g->addWidget(longitude, 2, 1);
    Label1 = named(new QLabel(QStringLiteral("Daylight hours"), this), "Label1");
    daylighthours = named(new QLabel(this), "daylighthours");
    twilighthours = named(new QLabel(this), "twilighthours");
    Label4 = named(new QLabel(QStringLiteral("incl. civil twilight)"), this), "Label4");
    g->addWidget(Label1, 2, 2);
    g->addWidget(daylighthours, 2, 3);
    g->addWidget(twilighthours, 2, 4);
    g->addWidget(Label4, 2, 5);
    g->addWidget(new QLabel(QStringLiteral("LUNAR PHASES"), this), 3, 0, 1, 3);
    Label2 = named(new QLabel(this), "Label2");
    Label2->setFont(QFont(QStringLiteral("Monospace")));
    g->addWidget(Label2, 4, 0, 5, 3);
    g->addWidget(new QLabel(QStringLiteral("SUN RISE/SET"), this), 3, 3, 1, 2);
    risetime = named(new QLabel(this), "risetime");
    settime = named(new QLabel(this), "settime");
    g->addWidget(risetime, 4, 3);
    g->addWidget(settime, 4, 4);
    g->addWidget(new QLabel(QStringLiteral("Civil Twilights"), this), 5, 3, 1, 2);
    civildawn = named(new QLabel(this), "civildawn");
    civildusk = named(new QLabel(this), "civildusk");
    g->addWidget(civildawn, 6, 3);
    g->addWidget(civildusk, 6, 4);
    g->addWidget(new QLabel(QStringLiteral("Nautical Twilights"), this), 7, 3, 1, 2);
    nautdawn = named(new QLabel(this), "nautdawn");
    nautdusk = named(new QLabel(this), "nautdusk");
    g->addWidget(nautdawn, 8, 3);
    g->addWidget(nautdusk, 8, 4);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, 32767);
    VScroll1->setSingleStep(411);
    VScroll1->setPageStep(685);
    g->addWidget(VScroll1, 3, 6, 6, 1);
    // The mouse moves the bar by fractions of its range; the keys choose the day itself: a day
    // at a time, a week with the Page keys, the month's first and last day with Home and End.
    stepByKeys(VScroll1, KeySteps{1, [this] { return m_tide->daysInTideMonth(); }, 7,
                                  [this] { return shownDay(); },
                                  [this](int day) { VScroll1->setValue(scrollPositionOfSunDay(day, m_tide->daysInTideMonth())); }});
    cmdsunprint = new QPushButton(QStringLiteral("Print"), this);
    cancel = new QPushButton(QStringLiteral("O.K."), this);
    cmdsunprint->setObjectName(QStringLiteral("cmdsunprint"));
    cancel->setObjectName(QStringLiteral("cancel"));
    g->addWidget(cmdsunprint, 9, 2);
    g->addWidget(cancel, 9, 3);

    connect(VScroll1, &QScrollBar::valueChanged, this, &Frmriseresults::showDay);
    connect(cancel, &QPushButton::clicked, this, &QDialog::accept);
    setWindowKeys(this, cancel);
    connect(cmdsunprint, &QPushButton::clicked, this, [this] {
        if (printSunMonth)
            printSunMonth();
    });

    // The day shown first is the tide window's day (the last day of the month at most).
    const int days = tide->daysInTideMonth();
    if (tide->TideDate.day() > days)
        tide->TideDate = QDate(tide->TideDate.year(), tide->TideDate.month(), days);
    const int position = scrollPositionOfSunDay(tide->TideDate.day(), days);
    VScroll1->setValue(position);
    showDay(position);
}

int Frmriseresults::shownDay() const
{
    return std::min(sunDayOfScrollPosition(VScroll1->value(), m_tide->daysInTideMonth()), 31);
}

void Frmriseresults::showDay(int position)
{
    const int days = m_tide->daysInTideMonth();
    const int day = std::min(sunDayOfScrollPosition(position, days), 31);
    const auto& t = m_tide->sunMonth().SunMonthTexts;
    const auto& v = m_tide->sunMonth().SunMonthValues;
    risedate->setText(t[SunColDate][day]);
    risetime->setText(t[SunColSunrise][day]);
    civildawn->setText(t[SunColCivilDawn][day]);
    nautdawn->setText(t[SunColNautDawn][day]);
    settime->setText(t[SunColSunset][day]);
    civildusk->setText(t[SunColCivilDusk][day]);
    nautdusk->setText(t[SunColNautDusk][day]);
    const double daylight = double(v[SunColSunset][day]) - double(v[SunColSunrise][day]);
    const bool bothSunEvents = t[SunColSunrise][day] != QStringLiteral("None") && t[SunColSunset][day] != QStringLiteral("None");
    if (daylight > 0 && bothSunEvents) {
        Label1->setText(QStringLiteral("Daylight hours"));
        daylighthours->setText(HoursToHHMM(float(daylight)));
    } else {
        Label1->clear();
        daylighthours->clear();
    }
    const double civil = double(v[SunColCivilDusk][day]) - double(v[SunColCivilDawn][day]);
    const bool bothCivil = t[SunColCivilDawn][day] != QStringLiteral("None") && t[SunColCivilDusk][day] != QStringLiteral("None");
    if (civil > 0 && bothCivil) {
        Label4->setText(QStringLiteral("incl. civil twilight)"));
        twilighthours->setText(QStringLiteral("(") + HoursToHHMM(float(civil)));
    } else {
        Label4->clear();
        twilighthours->clear();
    }
    Label2->setText(QString(m_tide->sunAndMoon().moon.LunarPhaseText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

Frmsunrise::Frmsunrise(TideWindowService* tide, QWidget* parent) : QDialog(parent), m_tide(tide)
{
    setObjectName(QStringLiteral("Frmsunrise"));
    setWindowTitle(QStringLiteral("Sunrise & set"));
    setWindowFlags(kNoCloseBox);
    auto* g = new QGridLayout(this);
    port = new NameLabel(tide->TidePortName, this);
    port->setObjectName(QStringLiteral("port"));
    g->addWidget(port, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Latitude"), this), 1, 0);
    // Without the port's record the boxes start empty, for the user's own position: never 0,0.
    latitude = new QLineEdit(tide->portLoaded() ? FormatLatitude(tide->TidePortLat) : QString(), this);
    latitude->setObjectName(QStringLiteral("latitude"));
    g->addWidget(latitude, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Longitude"), this), 2, 0);
    longitude = new QLineEdit(tide->portLoaded() ? FormatLongitude(tide->TidePortLon) : QString(), this);
    longitude->setObjectName(QStringLiteral("longitude"));
    g->addWidget(longitude, 2, 1);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok = new QPushButton(QStringLiteral("Calculate"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    ok->setObjectName(QStringLiteral("ok"));
    g->addWidget(cancel, 3, 0);
    g->addWidget(ok, 3, 1);
    latitude->installEventFilter(this);
    longitude->installEventFilter(this);
    // Whatever way the person changes a position (typing, pasting or cutting by key or by the
    // box's menu, deleting, dropping text, undoing), it is no longer the port's: the month file
    // and its printout are headed "User entry". The window's own filling of the boxes is not.
    for (QLineEdit* box : {latitude, longitude})
        connect(box, &QLineEdit::textEdited, this, &Frmsunrise::markUserEntry);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &Frmsunrise::okClick);
    setWindowKeys(this, ok, cancel);
    cancel->setAutoDefault(false);
    ok->setDefault(true);
    showResults = [](Frmriseresults& r) { r.exec(); };
}

bool Frmsunrise::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != latitude && watched != longitude))
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* box = static_cast<QLineEdit*>(watched);
    const bool lat = watched == latitude;
    // Only typed characters are judged: Tab moves to the next box, Return presses "Calculate",
    // Esc cancels, and the moves and shortcuts act as in any box (a change they make to the
    // text is the box's edit, above). A character typed, taken or dropped, and Backspace, make
    // the place the user's own.
    const std::optional<QChar> typed = typedCharacter(key);
    if (!typed) {
        if (key->key() == Qt::Key_Backspace)
            markUserEntry();
        return false;
    }
    markUserEntry();
    const QChar c = typed->toUpper();
    const QString hemispheres = lat ? QStringLiteral("NS") : QStringLiteral("EW");
    if (c.isDigit() || c == QLatin1Char('.') || hemispheres.contains(c))
        box->insert(QString(c));
    return true; // any other typed character is dropped
}

void Frmsunrise::markUserEntry() { port->setText(QStringLiteral("User entry")); }

void Frmsunrise::okClick()
{
    // A position the sun times cannot use is refused, naming the box and why; the month's sun
    // times are left empty.
    const EntryCheck lat = checkSunLatitudeText(latitude->text()), lon = checkSunLongitudeText(longitude->text());
    if (!lat.ok || !lon.ok) {
        m_tide->clearSunMonth();
        ShowMessage(!lat.ok ? EntryRefusal(QStringLiteral("Latitude"), latitude->text(), lat)
                            : EntryRefusal(QStringLiteral("Longitude"), longitude->text(), lon),
                    QStringLiteral("Corvane Tides"), MessageIcon::Exclamation, this);
        return;
    }
    if (!m_tide->calculateSunMonth(port->wholeText(), latitude->text(), longitude->text())) {
        Beep();
        return;
    }
    Frmriseresults results(m_tide, port->wholeText(), latitude->text().trimmed(), longitude->text().trimmed(), this);
    results.printSunMonth = printSunMonth;
    showResults(results);
    accept();
}

} // namespace corvane
