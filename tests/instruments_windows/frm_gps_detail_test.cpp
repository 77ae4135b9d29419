// The GPS monitor: written by the sentence road, the waypoint block, saving the GPS destination.
#include "instruments/windows/frm_gps_detail.h"
#include "platform/gui/figure_label.h"
#include "service_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QToolTip>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {

struct Saved final : GpsMonitorWaypoints {
    QString name;
    float lat = 0, lon = 0;
    int count = 0;
    int closes = 0;
    bool refuse = false;
    bool saveWaypoint(const QString& n, float la, float lo, QString* error) override
    {
        ++count;
        if (refuse) {
            *error = QStringLiteral("the waypoint file is read-only");
            return false;
        }
        name = n;
        lat = la;
        lon = lo;
        return true;
    }
    void monitorClosed() override { ++closes; }
};

TEST(FrmGpsDetail, TheSentenceRoadFillsItAndTheDestinationIsSaved)
{
    ServiceFixture f;
    Saved saved;
    FrmGpsDetail w(saved);
    f.service->setMonitor(&w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("GPS Details"));
    EXPECT_FALSE(w.waypointBlockShown()); // no RMB yet: the fix sits where the course details would
    const int fixTopAlone = w.fixTop();
    EXPECT_GT(fixTopAlone, 60);

    // The GPS port's text, written whether the window is shown or not.
    f.service->AssembleGPSPortText(sentence("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,") +
                                   QStringLiteral("\r\n"));
    EXPECT_TRUE(w.txtNMEA->toPlainText().contains(QStringLiteral("$GPRMC,101500")));
    EXPECT_EQ(w.lblcourse->text(), QStringLiteral("045"));
    EXPECT_EQ(w.lblspeed->text(), QStringLiteral("5.5"));
    EXPECT_FALSE(w.lbllat->text().isEmpty());

    // An RMB with an empty destination latitude does not count as a destination.
    f.service->AssembleGPSPortText(sentence("GPRMB,A,0.66,L,003,004,,,12309.57,W,001.3,052.5,000.5,V") +
                                   QStringLiteral("\r\n"));
    EXPECT_EQ(w.RmbWaypointSeen, 0);
    f.service->AssembleGPSPortText(sentence("GPRMB,A,0.66,R,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V") +
                                   QStringLiteral("\r\n"));
    EXPECT_EQ(w.RmbWaypointSeen, -1);
    EXPECT_EQ(w.lblsteerdir->text(), QStringLiteral("Stbd"));
    EXPECT_EQ(w.lblwayname->text(), QStringLiteral("004"));
    w.hide();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(20); // the block just shown is laid out
    EXPECT_TRUE(w.waypointBlockShown());
    // The fix on top, the course details under it.
    EXPECT_LT(w.fixTop(), w.waypointBlockTop());
    EXPECT_LT(w.fixTop(), fixTopAlone);

    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(saved.count, 1);
    EXPECT_EQ(saved.name, QStringLiteral("004"));
    EXPECT_NEAR(saved.lat, 49.287333, 1e-5);
    EXPECT_NEAR(saved.lon, -123.1595, 1e-4);
    EXPECT_TRUE(f.messages.isEmpty());
    // A save that fails says so.
    saved.refuse = true;
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("read-only"))) << f.messages[0].toStdString();

    // A warning sentence: the fix rows say "No fix", never the last course and speed.
    f.service->AssembleGPSPortText(sentence("GPRMC,101501,V,5101.200,N,00125.300,E,22.4,084.4,140626,,") +
                                   QStringLiteral("\r\n"));
    EXPECT_EQ(w.lbllat->text(), QStringLiteral("No fix"));
    EXPECT_EQ(w.lblcourse->text(), QStringLiteral("---"));
    EXPECT_EQ(w.lblspeed->text(), QStringLiteral("-.-"));

    QTest::mouseClick(w.chkHideNmea, Qt::LeftButton, {}, QPoint(8, w.chkHideNmea->height() / 2));
    EXPECT_FALSE(w.txtNMEA->isVisible());
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_EQ(saved.closes, 1);
    EXPECT_FALSE(w.isVisible());
    f.service->setMonitor(nullptr);
}

// The rows stand where the window's design (in twips) puts them, in each state. Without a
// destination the fix sits an inch down (1440 twips), where the course details would, its rows
// 600 twips apart; with one the fix is on top (120 twips), its rows apart by no more than that and
// never over each other, the course details under it. With the NMEA details hidden the window
// ends above the raw text, Close on the check box's row; with them shown Close stands under them.
TEST(FrmGpsDetail, TheRowsStandWhereTheWindowPlacesThem)
{
    struct Row {
        const char* why;
        bool destination;
        bool hideNmea;
    };
    const Row rows[] = {
        {"no destination", false, false},
        {"no destination, NMEA details hidden", false, true},
        {"a destination", true, false},
        {"a destination, NMEA details hidden", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        ServiceFixture f;
        Saved saved;
        FrmGpsDetail w(saved);
        f.service->setMonitor(&w);
        f.service->AssembleGPSPortText(sentence("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,") +
                                       QStringLiteral("\r\n"));
        if (row.destination)
            f.service->AssembleGPSPortText(
                sentence("GPRMB,A,0.66,R,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V") + QStringLiteral("\r\n"));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        if (row.hideNmea)
            QTest::mouseClick(w.chkHideNmea, Qt::LeftButton, {}, QPoint(8, w.chkHideNmea->height() / 2));
        QTest::qWait(20); // laid out as shown
        ASSERT_EQ(w.waypointBlockShown(), row.destination);
        ASSERT_EQ(w.chkHideNmea->isChecked(), row.hideNmea);

        const double pixelsPerTwip = w.logicalDpiY() / 1440.0;
        auto top = [&](const QWidget* c) { return c->mapTo(&w, QPoint(0, 0)).y(); };
        auto bottom = [&](const QWidget* c) { return top(c) + c->height(); };
        const int firstRow = top(w.lbllat), secondRow = top(w.lbllong);
        if (row.destination) {
            EXPECT_NEAR(firstRow, 120 * pixelsPerTwip, 1);
            EXPECT_LE(secondRow - firstRow, std::lround(600 * pixelsPerTwip));
            EXPECT_GE(secondRow, bottom(w.lbllat));
            EXPECT_LE(bottom(w.lbllong), w.waypointBlockTop());
        } else {
            EXPECT_NEAR(firstRow, 1440 * pixelsPerTwip, 1);
            EXPECT_NEAR(secondRow - firstRow, 600 * pixelsPerTwip, 1);
        }
        // Close: on the check box's row, to its right, at the window's foot; or under the text.
        const int closeMiddle = top(w.cmdExit) + w.cmdExit->height() / 2;
        if (row.hideNmea) {
            EXPECT_FALSE(w.txtNMEA->isVisible());
            EXPECT_GE(closeMiddle, top(w.chkHideNmea));
            EXPECT_LE(closeMiddle, bottom(w.chkHideNmea));
            EXPECT_GT(w.cmdExit->x(), w.chkHideNmea->x() + w.chkHideNmea->width());
            EXPECT_LE(w.height() - std::max(bottom(w.cmdExit), bottom(w.chkHideNmea)), 20);
        } else {
            EXPECT_TRUE(w.txtNMEA->isVisible());
            EXPECT_GE(top(w.cmdExit), bottom(w.txtNMEA));
        }
        EXPECT_LE(bottom(w.cmdExit), w.height());
        f.service->setMonitor(nullptr);
    }
}

// The speed is a figure shown to the person: it takes the locale's decimal separator, as every
// other speed on screen does.
TEST(FrmGpsDetail, TheSpeedIsWrittenInThePersonsNumbers)
{
    struct Row {
        QLocale locale;
        const char* speed;
    };
    const Row rows[] = {{QLocale(QLocale::English, QLocale::UnitedKingdom), "5.5"},
                        {QLocale(QLocale::German, QLocale::Germany), "5,5"}};
    for (const Row& row : rows) {
        const QLocale before;
        QLocale::setDefault(row.locale);
        ServiceFixture f;
        Saved saved;
        FrmGpsDetail w(saved);
        f.service->setMonitor(&w);
        f.service->AssembleGPSPortText(sentence("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,") +
                                       QStringLiteral("\r\n"));
        EXPECT_EQ(w.lblspeed->text(), QString::fromLatin1(row.speed)) << row.locale.name().toStdString();
        EXPECT_EQ(w.lblcourse->text(), QStringLiteral("045"));
        QLocale::setDefault(before);
    }
}

// A set's waypoint sentence cut short (a receiver's short form, a damaged log): the monitor shows
// what it sent and "Not available" for each figure it did not, never the last sentence's steer
// nor an empty box that reads as nothing wrong.
// The colour a label's text is drawn in as the window shows it: "green" or "red" where its
// pixels are clearly of that colour, "plain" for the window's own text colour.
std::string drawnColour(QLabel* label)
{
    const QImage shot = label->grab().toImage();
    bool green = false, red = false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor p = shot.pixelColor(x, y);
            green = green || p.green() - std::max(p.red(), p.blue()) > 100;
            red = red || p.red() - std::max(p.green(), p.blue()) > 100;
        }
    return green == red ? (green ? "green and red" : "plain") : green ? "green" : "red";
}

TEST(FrmGpsDetail, AShortWaypointSentenceShowsWhatItSentAndNotAvailableForTheRest)
{
    const QString whole = QStringLiteral("GPRMB,A,0.66,R,003,DOVERH,5106.500,N,00119.500,E,2.5,123.0,000.5,V");
    const struct {
        int after; // the last field sent
        const char* xte;
        const char* steer;
        const char* steerColour; // "Not available" says no side: never the red of the Port before it
        const char* name;
        const char* range;
        const char* bearing;
    } cases[] = {
        {1, "Not available", "Not available", "plain", "", "Not available", "Not available"},
        {2, "0.66", "Not available", "plain", "", "Not available", "Not available"},
        {5, "0.66", "Stbd", "green", "DOVERH", "Not available", "Not available"},
        {10, "0.66", "Stbd", "green", "DOVERH", "2.5", "Not available"},
        {11, "0.66", "Stbd", "green", "DOVERH", "2.5", "123.0"},
    };
    for (const auto& c : cases) {
        const QString body = whole.split(QLatin1Char(',')).mid(0, c.after + 1).join(QLatin1Char(','));
        SCOPED_TRACE(body.toStdString());
        ServiceFixture f;
        Saved saved;
        FrmGpsDetail w(saved);
        f.service->setMonitor(&w);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // A current fix, a whole sentence steering to port, then the short one.
        f.service->AssembleGPSPortText(sentence("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,") +
                                       QStringLiteral("\r\n"));
        f.service->AssembleGPSPortText(sentence("GPRMB,A,0.10,L,001,OLDONE,5100.000,N,00100.000,E,9.9,270.0,000.5,V") +
                                       QStringLiteral("\r\n"));
        ASSERT_EQ(w.lblsteerdir->text(), QStringLiteral("Port"));
        ASSERT_EQ(drawnColour(w.lblsteerdir), "red");
        f.service->AssembleGPSPortText(sentence(body.toLatin1().constData()) + QStringLiteral("\r\n"));
        EXPECT_EQ(w.lblxte->text().toStdString(), c.xte);
        EXPECT_EQ(w.lblsteerdir->text().toStdString(), c.steer);
        EXPECT_EQ(drawnColour(w.lblsteerdir), c.steerColour);
        EXPECT_EQ(w.lblwayname->text().toStdString(), c.name);
        EXPECT_EQ(w.lblwaydist->text().toStdString(), c.range);
        EXPECT_EQ(w.lblwaybearing->text().toStdString(), c.bearing);
        f.service->setMonitor(nullptr);
    }
}

// The blank columns a person sees between the last ink of `figure` and the first of `unit`,
// along their row in the window as it is drawn; -1 when either shows no ink.
int gapBetween(QWidget& window, const QLabel* figure, const QLabel* unit)
{
    const QImage shot = window.grab().toImage();
    const QRect f(figure->mapTo(&window, QPoint(0, 0)), figure->size());
    const QRect u(unit->mapTo(&window, QPoint(0, 0)), unit->size());
    const int top = std::max(f.top(), u.top()), bottom = std::min(f.bottom(), u.bottom());
    auto ink = [&](int x) {
        for (int y = top; y <= bottom; ++y)
            if (shot.pixelColor(x, y).lightness() < 128)
                return true;
        return false;
    };
    int lastFigureInk = -1, firstUnitInk = -1;
    for (int x = f.left(); x <= f.right(); ++x)
        if (ink(x))
            lastFigureInk = x;
    for (int x = u.left(); x <= u.right() && firstUnitInk < 0; ++x)
        if (ink(x))
            firstUnitInk = x;
    return lastFigureInk < 0 || firstUnitInk < 0 ? -1 : firstUnitInk - lastFigureInk - 1;
}

// The text a person reads of a figure: drawn whole, or its whole text in the tooltip.
std::string readable(const QLabel* label)
{
    const auto* figure = qobject_cast<const corvane::FigureLabel*>(label);
    if (!figure || figure->shownText() == figure->text())
        return label->text().toStdString();
    return figure->toolTip() == figure->text() ? label->text().toStdString()
                                                : "drawn as \"" + figure->shownText().toStdString() + "\", no tooltip";
}

// The monitor keeps its width whatever it is sent: a fix, then texts of every length the set may
// send (figures left out and shown as "Not available", a long garbled date, a long destination
// name, long figures, "Not available" in every steering row, "No fix"), with and without a
// destination named. Each figure stays readable, and "°T" and "Kn" stand straight after their
// figures, never apart across the column.
TEST(FrmGpsDetail, ItsWidthFollowsNoTextAndEachUnitStaysByItsFigure)
{
    const char* fix = "GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,";
    const char* steering = "GPRMB,A,0.66,R,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V";
    struct Row {
        const char* why;
        std::vector<const char*> sent;
    };
    const Row rows[] = {
        {"the course sent, not the speed", {"GPRMC,101501,A,5101.210,N,00125.300,E,,045.0,140626,,"}},
        {"the speed sent, not the course", {"GPRMC,101502,A,5101.220,N,00125.300,E,5.5,,140626,,"}},
        {"neither sent, a long garbled date",
         {"GPRMC,101503,A,5101.230,N,00125.300,E,,,2208-1-2026-0000000,,"}},
        {"a long name and long figures from the set",
         {fix, "GPRMB,A,123456.789,R,003,A DESTINATION NAMED AT LENGTH BY A CHARTPLOTTER,4917.2400000,N,"
               "12309.5700000,W,12345.678,359.99999,000.5,V"}},
        {"the steering rows not available", {fix, "GPRMB,A"}},
        {"no fix", {"GPRMC,101504,V,5101.240,N,00125.300,E,5.5,045.0,140626,,"}},
        {"a fix again", {fix, steering}},
    };
    for (const bool destination : {true, false}) {
        SCOPED_TRACE(destination ? "a destination named" : "no destination");
        ServiceFixture f;
        Saved saved;
        FrmGpsDetail w(saved);
        f.service->setMonitor(&w);
        auto send = [&](const char* body) {
            f.service->AssembleGPSPortText(sentence(body) + QStringLiteral("\r\n"));
        };
        send(fix);
        if (destination)
            send(steering);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(20); // laid out as shown
        ASSERT_EQ(w.waypointBlockShown(), destination);
        const int width = w.width();
        const int space = QFontMetrics(w.lblcourse->font()).horizontalAdvance(QLatin1Char(' '));
        const auto units = w.findChildren<QLabel*>();
        auto unitLabel = [&](const char* text) -> QLabel* {
            for (QLabel* l : units)
                if (l->text() == QString::fromUtf8(text))
                    return l;
            return nullptr;
        };
        QLabel* degrees = unitLabel("°T");
        QLabel* knots = unitLabel("Kn");
        ASSERT_TRUE(degrees && knots);
        const std::pair<QLabel*, QLabel*> pairs[] = {{w.lblcourse, degrees}, {w.lblspeed, knots}};
        auto unitsByFigures = [&](const char* when) {
            for (const auto& [figure, unit] : pairs) {
                if (!unit->isVisible() || figure->text().isEmpty())
                    continue;
                const int gap = gapBetween(w, figure, unit);
                EXPECT_GE(gap, 0) << when << ": \"" << figure->text().toStdString() << "\" or its unit not drawn";
                EXPECT_LT(gap, space) << when << ": \"" << unit->text().toStdString() << "\" stands " << gap
                                      << " pixels from \"" << figure->text().toStdString() << "\"";
            }
        };
        unitsByFigures("as opened");
        for (const Row& row : rows) {
            SCOPED_TRACE(row.why);
            for (const char* body : row.sent)
                send(body);
            QTest::qWait(20); // laid out again
            EXPECT_EQ(w.width(), width) << "the window's width followed its text";
            unitsByFigures(row.why);
            const std::pair<const QLabel*, const char*> figures[] = {
                {w.lbllat, "latitude"},   {w.lbllong, "longitude"},        {w.lblcourse, "course"},
                {w.lblspeed, "speed"},    {w.lblxte, "off track"},         {w.lblsteerdir, "steer"},
                {w.lblwaydist, "distance"}, {w.lblwaylat, "waypoint latitude"}, {w.lblwaylong, "waypoint longitude"},
                {w.lblwaybearing, "bearing"}};
            w.grab(); // drawn as a person sees it
            for (const auto& [l, name] : figures) {
                if (l->isVisible()) {
                    EXPECT_EQ(readable(l), l->text().toStdString()) << name;
                }
            }
        }
        f.service->setMonitor(nullptr);
    }
}

// What the hover shows over a label: the tooltip a person sees when the mouse rests on it, or
// nothing.
QString hoverTip(QLabel* label)
{
    QToolTip::hideText();
    const QPoint at = label->rect().center();
    QHelpEvent hover(QEvent::ToolTip, at, label->mapToGlobal(at));
    // The widget shows its tooltip as it takes the event.
    QApplication::sendEvent(label, &hover);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// A figure in the waypoint block is drawn smaller when its room cannot hold it, and cut with "..."
// only when even the least size cannot: a distance the set sends at the length that fits its
// room at exactly the least size is drawn whole there. Resting the mouse on a figure drawn
// smaller or cut shows it whole; on one drawn whole at its own size, no tooltip.
TEST(FrmGpsDetail, AFigureIsCutOnlyPastTheLeastSizeAndItsHoverShowsItWhole)
{
    ServiceFixture f;
    Saved saved;
    FrmGpsDetail w(saved);
    f.service->setMonitor(&w);
    auto sendRange = [&](const QString& range) {
        f.service->AssembleGPSPortText(
            sentence(QStringLiteral("GPRMB,A,0.66,R,003,004,4917.24,N,12309.57,W,%1,052.5,000.5,V").arg(range).toLatin1().constData())
            + QStringLiteral("\r\n"));
    };
    f.service->AssembleGPSPortText(sentence("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,") + QStringLiteral("\r\n"));
    sendRange(QStringLiteral("001.3"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.waypointBlockShown());
    auto* figure = qobject_cast<corvane::FigureLabel*>(w.lblwaydist);
    ASSERT_NE(figure, nullptr);
    const int room = figure->contentsRect().width() - 2 * figure->margin();
    auto widthAt = [&](qreal points) {
        QFont font = figure->font();
        font.setPointSizeF(points);
        return QFontMetrics(font).horizontalAdvance(figure->text());
    };
    // A distance that fits the room at the least size a figure is drawn at, 8 pt, and at no size
    // that draws wider: the set writes it with leading zeros, as some sets do.
    const qreal least = 8.0;
    auto drawsWiderThan = [&](qreal points) {
        for (qreal size = points + 0.5; size <= points + 4; size += 0.5)
            if (widthAt(size) > widthAt(points))
                return size;
        return points + 4;
    };
    QString atLeastSize;
    for (int zeros = 0; zeros < 40 && atLeastSize.isEmpty(); ++zeros)
        for (const char* tail : {"1", "1.3", "1.35"}) {
            sendRange(QString(zeros, QLatin1Char('0')) + QLatin1String(tail));
            if (widthAt(least) <= room && widthAt(drawsWiderThan(least)) > room) {
                atLeastSize = figure->text();
                break;
            }
        }
    ASSERT_FALSE(atLeastSize.isEmpty()) << "no distance fits the room at exactly the least size";

    struct Row {
        const char* why;
        QString range;
        bool drawnWhole;
        bool tip; // the hover shows the whole figure
    };
    const Row rows[] = {
        {"a distance that fits at its own size", QStringLiteral("001.3"), true, false},
        {"a distance that fits at exactly the least size", atLeastSize, true, true},
        {"a distance too long even at the least size", QStringLiteral("0000000000") + atLeastSize, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        sendRange(row.range);
        w.grab(); // drawn as a person sees it
        const QString whole = figure->text();
        if (row.drawnWhole) {
            EXPECT_EQ(figure->shownText(), whole) << "a figure the least size holds is cut with \"...\" at "
                                                  << figure->shownPointSize() << " pt";
        } else {
            EXPECT_NE(figure->shownText(), whole) << "a figure the least size cannot hold is drawn past its room";
        }
        const QString tip = hoverTip(figure);
        if (row.tip) {
            EXPECT_EQ(tip, whole) << "the hover over a figure drawn smaller or cut does not show it whole (it shows \""
                                  << tip.toStdString() << "\")";
        } else {
            EXPECT_TRUE(tip.isEmpty()) << "the hover over a figure drawn whole shows \"" << tip.toStdString() << "\"";
        }
    }
    f.service->setMonitor(nullptr);
}

TEST(FrmGpsDetail, NoDestinationIsSavedFromTextsThatHoldNone)
{
    ServiceFixture f;
    Saved saved;
    FrmGpsDetail w(saved);
    w.lblwaylat->setText(QString());
    w.lblwaylong->setText(QStringLiteral("W"));
    w.ShowGPSMonWaySetails();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(saved.count, 0);
    ASSERT_EQ(f.messages.size(), 1);
    float lat = 0, lon = 0;
    EXPECT_FALSE(FrmGpsDetail::destinationOf(QStringLiteral("99°00.00N"), QStringLiteral("000°00.00E"), lat, lon));
    EXPECT_TRUE(FrmGpsDetail::destinationOf(QStringLiteral("50°30.00S"), QStringLiteral("001°15.00E"), lat, lon));
    EXPECT_NEAR(lat, -50.5, 1e-5);
    EXPECT_NEAR(lon, 1.25, 1e-5);
}

} // namespace
