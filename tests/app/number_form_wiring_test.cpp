// Figures in the person's number form. Each line below is made as a person makes it (a speed typed
// in General Settings and points laid with Shift+click, a leg speed typed in Calculate Course for
// Route and the route calculated, a wind worked out in True and Apparent Wind, the stream arrows on
// the chart at a working time) and read back as shown, in en_GB and in de_DE: every figure of a
// line has the person's decimal separator, one kind on a line. The files other programs read
// (GPX, KML, the stream components, the wind settings) hold their figures with "." in both.
#include "app/kml_wiring_fixture.h"
#include "app/chart_drawing.h"
#include "app/dialogs/frm_configure.h"
#include "foundation/config.h"
#include "foundation/nmea_checksum.h"
#include "instruments/windows/frm_gps_detail.h"
#include "instruments/windows/frm_gps_log.h"
#include "pty_pair.h"
#include "kml/windows/frm_google_route_export.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "platform/number_text.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_save.h"
#include "streams/diamonds.h"
#include "streams/stream_export.h"
#include "weather/windows/frm_true_app_wind.h"
#include "menu_items.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSerialPort>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

using namespace corvane;

namespace number_form {

// Drives the running program through figures shown on screen and files written to disk, and judges
// the decimal separators it finds there. Two tables hold the cases: the rows of kShownLines give
// back lines of text as shown, those of kWrittenFiles the figures as written, and one
// parameterised test for each table does the judging. The rows reach the program through the
// fixture NumberFormTest, and both tests go through inEachLocale, which sets the default QLocale
// and calls the row once for each entry of kLocales. Both passes run in one test on one fixture,
// so routes, switches, links and files of the en_GB pass are still there in the de_DE pass unless
// the row clears or replaces them.
struct Locale {
    QLocale locale;
    QChar point;
};

// The separator is written out by hand and not asked of QLocale, so the expected value does not
// come from the same source as the program's figures.
const Locale kLocales[] = {{QLocale(QLocale::English, QLocale::UnitedKingdom), QLatin1Char('.')},
                           {QLocale(QLocale::German, QLocale::Germany), QLatin1Char(',')}};

// The rows are lambdas outside the class, so the base members they use are made public here by
// using declarations and small forwarding methods.
class NumberFormTest : public test::KmlWiringTest {
public:
    using SampleProgramTest::folders;
    using SampleProgramTest::loadSampleRoute;
    using SampleProgramTest::messages;
    using SampleProgramTest::nextFile;
    using SampleProgramTest::pane;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;
    using SampleProgramTest::viewerPoint;
    using SampleProgramTest::shut;
    using SampleProgramTest::withModals;
    using KmlWiringTest::earth;

    // Runs `check` in en_GB and then in de_DE, each the person's locale while it runs, with no
    // message left from before; the locale before is put back.
    void inEachLocale(const std::function<void(const Locale&)>& check)
    {
        // A default-constructed QLocale is a copy of the current default, so this holds the locale
        // to go back to. It stands before the guard because the guard refers to it and must run
        // while it still exists.
        const QLocale before;
        // The guard also runs on the early return below. Without it a failed pass could leave
        // de_DE as the default for the tests that follow in the same process.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        for (const Locale& l : kLocales) {
            SCOPED_TRACE(l.locale.name().toStdString());
            QLocale::setDefault(l.locale);
            messages.clear();
            check(l);
            // A fatal assertion inside `check` leaves that lambda and nothing more. This test of
            // the failure state is what stops the loop from going on to the next locale.
            if (HasFatalFailure())
                return;
        }
    }

    void clearRoute()
    {
        // `answer` is the reply a question of the program gets: yes while the route is cleared,
        // then no. It is left at no whatever it held before, so a row that needs a yes later must
        // set it again.
        answer = true;
        test::chooseMenuItem(*window, QStringLiteral("mnurouteclear"));
        answer = false;
    }
    void ensureSampleRoute()
    {
        // A route that already holds points is kept, so in the second locale pass the route of the
        // first one is used again and not loaded twice.
        if (parts.routes.pointCount() == 0)
            loadSampleRoute();
    }

    // `day` counts from 1 January as 1 and `hours` is a decimal hour: 166 in 2026 is 15 June, and
    // 348 with 15.25 is 14 December at 15:15.
    static void chooseTime(int16_t day, int16_t year, float hours) { chooseWorkingTime(day, year, hours); }

    // Gives the rows a public way to inMenuWindow. The result tells whether the window opened, so
    // a caller must check it: if it did not, `work` never ran and its assertions were never
    // reached.
    template <typename Window>
    bool inWindow(const char* item, const std::function<void(Window&)>& work)
    {
        return inMenuWindow<Window>(item, work);
    }

    void shiftClick(float lat, float lon)
    {
        // The point is in the coordinates of the viewer's viewport, which is why both the move and
        // the click go to the viewport and not to the pane.
        const QPoint p = viewerPoint(lat, lon);
        QWidget* vp = pane->oGdViewer()->viewport();
        // QTest::mouseClick sends a press and a release but no move, so the move a real mouse
        // would make is sent first. sendEvent returns after the event is handled, so the chart has
        // seen the mouse at this place, with Shift held, before the button goes down.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::ShiftModifier);
        QApplication::sendEvent(vp, &move);
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, p);
    }
};

// "7" + the point + "5", typed.
QString sevenAndAHalf(QChar point) { return QStringLiteral("7") + point + QStringLiteral("5"); }

// `read` is called once in each locale on the same program, so a row has to leave things so that
// it can run again: dividers off, GPS link closed, windows shut. An empty result counts as a
// failure, which lets a row give up by returning early.
struct ShownLines {
    const char* where;
    // Makes the lines as a person does, typing decimal numbers with `point`, and gives back the
    // lines as shown.
    std::function<QStringList(NumberFormTest&, QChar point)> read;
};

const ShownLines kShownLines[] = {
    {"route list after General Settings Vessel Speed and two points laid with Shift+click",
     [](NumberFormTest& t, QChar point) {
         EXPECT_TRUE(t.inWindow<FrmConfigure>("mnuConfigProgram", [&](FrmConfigure& w) {
             test::retype(w.findChild<QLineEdit*>(QStringLiteral("Txtboatspeed")), sevenAndAHalf(point));
             QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
         }));
         // A leg of its own in each locale: the list keeps the lines of the legs it listed.
         const float shift = point == QLatin1Char(',') ? 0.03f : 0.0f;
         t.clearRoute();
         // With the point the leg runs from 51.05, 1.45 to 50.93, 1.62. With the comma the shift
         // of 0.03 makes it 51.02, 1.45 to 50.93, 1.65, another leg with a line of its own.
         t.shiftClick(51.05f - shift, 1.45f);
         t.shiftClick(50.93f, 1.62f + shift);
         QComboBox* list = t.window->routeCombo();
         // The line read is the third entry of the list. With fewer entries the row gives back
         // nothing, which the test reports as "nothing shown".
         return list->count() > 2 ? QStringList{list->itemText(2)} : QStringList{};
     }},
    {"Calculate Course for Route: a leg speed typed, the leg's line and the results",
     [](NumberFormTest& t, QChar point) {
         t.ensureSampleRoute();
         QStringList lines;
         // The handler is given the windows that open and tells them apart by type: the
         // calculation window is filled in, the results window is read, and another one is shut so
         // that it does not stay open. `lines` is shared by both branches, so the results branch
         // can see what was gathered before.
         t.withModals([&] { test::chooseMenuItem(*t.window, QStringLiteral("mnucalcrte")); }, [&](QWidget* w) {
             if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
                 QListWidget* legs = calc->List1;
                 if (legs->count() == 0)
                     return;
                 // The leg must be the current one before cmdmodify is clicked. visualItemRect
                 // gives viewport coordinates, so the click goes to the list's viewport.
                 QTest::mouseClick(legs->viewport(), Qt::LeftButton, {}, legs->visualItemRect(legs->item(0)).center());
                 test::retype(calc->txtroutespeed, sevenAndAHalf(point));
                 QTest::mouseClick(calc->cmdmodify, Qt::LeftButton);
                 for (int i = 0; i < legs->count(); ++i)
                     if (const QString text = legs->item(i)->text(); text.startsWith(QStringLiteral("Speed : ")))
                         lines << text;
                 calc->rtedeptime->selectAll();
                 QTest::keyClicks(calc->rtedeptime, QStringLiteral("09:40"));
                 QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
                 if (calc->isVisible())
                     NumberFormTest::shut(calc);
             } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
                 for (int i = 0; i < shown->lstResults->count(); ++i) {
                     const QString text = shown->lstResults->item(i)->text();
                     // The first leg's steer line (the one sailed at the typed speed) and the speeds.
                     const bool firstSteer = text.startsWith(QStringLiteral("Steer "))
                                             && !lines.join(QLatin1Char('\n')).contains(QStringLiteral("Steer "));
                     // Of the steer lines just the first is taken, because after it `lines`
                     // already contains "Steer ". Lines with "Speed Over Ground" are taken
                     // wherever they stand.
                     if (firstSteer || text.contains(QStringLiteral("Speed Over Ground")))
                         lines << text;
                 }
                 QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
             } else {
                 NumberFormTest::shut(w);
             }
         });
         // The first leg sailed at the typed speed.
         const QString typedBack = QStringLiteral(" at ") + sevenAndAHalf(numtext::personsDecimalPoint()) + QStringLiteral(" kt.");
         // The test itself looks at separators alone, so the value is checked here: " at 7.5 kt."
         // in en_GB and " at 7,5 kt." in de_DE. This shows that the typed speed was read as seven
         // and a half and used for the leg.
         EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(typedBack)) << lines.join(QLatin1Char('\n')).toStdString();
         return lines;
     }},
    {"True and Apparent Wind: the apparent wind and the true wind worked out",
     [](NumberFormTest& t, QChar) {
         // The figures typed in this row are whole numbers, so a separator found in the lines can
         // only come from the program's own output. If a calculation left the typed 10 or 13 in
         // its box, the line would have no decimal figure and the test would fail.
         QStringList lines;
         EXPECT_TRUE(t.inWindow<FrmTrueAppWind>("mnuWindTrueApp", [&](FrmTrueAppWind& w) {
             test::retype(w.txtWindDir, QStringLiteral("45"));
             test::retype(w.txtWindSpeed, QStringLiteral("10"));
             test::retype(w.txtBoatSpeed, QStringLiteral("5"));
             QTest::mouseClick(w.cmdCalcApparent, Qt::LeftButton);
             // Read at this point because the same box is typed over with 13 two steps further on.
             lines << w.txtAppWindSpeed->text();
             test::retype(w.txtAppWindDir, QStringLiteral("30"));
             test::retype(w.txtAppWindSpeed, QStringLiteral("13"));
             QTest::mouseClick(w.cmdCalcTrueWind, Qt::LeftButton);
             lines << w.txtWindSpeed->text();
             QTest::mouseClick(w.cmdExit, Qt::LeftButton);
         }));
         return lines;
     }},
    {"the dividers: the distance and bearing on the chart and the readout beside the mouse",
     [](NumberFormTest& t, QChar) {
         test::chooseMenuItem(*t.window, QStringLiteral("mnuDividersOn"));
         // -1 stands for on. The menu item is a switch, so this also shows that the pass before
         // left the dividers off; a pass that ended with them on would make the next one turn them
         // off here.
         EXPECT_EQ(t.pane->state.DividersOn, -1);
         t.shiftClick(51.05f, 1.40f); // the dividers' zero point
         const QPoint second = t.viewerPoint(51.00f, 1.50f);
         QWidget* vp = t.pane->oGdViewer()->viewport();
         QMouseEvent move(QEvent::MouseMove, QPointF(second), vp->mapToGlobal(QPointF(second)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
         QApplication::sendEvent(vp, &move);
         QTest::mouseClick(vp, Qt::LeftButton, {}, second); // the dividers' other end, drawn
         QStringList lines;
         if (auto* readout = t.pane->findChild<QLabel*>(QStringLiteral("lbldividers")))
             lines << readout->text();
         // This text has no digit, so if no label with "nm@" is found it fails as a line without a
         // decimal figure, and the failure message then says what was missing.
         QString onChart = QStringLiteral("no distance and bearing drawn on the chart");
         for (const QString& text : test::chartTexts(t.pane->oGdViewer()))
             if (text.contains(QStringLiteral("nm@")))
                 onChart = text;
         lines << onChart;
         test::chooseMenuItem(*t.window, QStringLiteral("mnuDividersOn")); // off again
         return lines;
     }},
    {"GPS Monitor and the GPS panel while the set steers to a waypoint",
     [](NumberFormTest& t, QChar) {
         QStringList lines;
         instruments::test::PtyPair pair;
         EXPECT_TRUE(pair.ready()) << "socat is needed (tools/deps.sh installs it)";
         // The row gives back a value, and GoogleTest's ASSERT macros work only in functions
         // returning void. So a failed EXPECT is followed by a plain return, and the empty list
         // then ends the test.
         if (!pair.ready())
             return lines;
         // The path is set for port 3 and the configuration names port 3: the two must agree, and
         // both must be set before GPS Enable opens the link. The program gets one end of the pair
         // and the test writes into the other, `pair.peer`.
         t.parts.serial.setPortPath(3, pair.link);
         Config.GPSPortIndex = 3;
         Config.GPSBaudCode = 4;
         Config.DataLogging = 0;
         // GPS Enable, with the log name it offers as at the program's start (no log named yet,
         // so today's date); a name made from a date carries no period ("16Dez.2026" would make
         // "16Dez.2026.nmea").
         t.parts.instruments.NmeaLogName.clear();
         QString offered;
         t.withModals([&] { test::chooseMenuItem(*t.window, QStringLiteral("mnuGPSattach")); }, [&](QWidget* w) {
             if (auto* d = qobject_cast<instruments::FrmGPSLog*>(w)) {
                 // The offered name is taken before it is replaced by "Figures", as it is checked
                 // once the window has closed.
                 offered = d->txtFileName->text();
                 d->txtFileName->setText(QStringLiteral("Figures"));
                 QTest::mouseClick(d->cmdOk, Qt::LeftButton);
             }
             if (w->isVisible())
                 NumberFormTest::shut(w);
         });
         EXPECT_FALSE(offered.isEmpty());
         EXPECT_FALSE(offered.contains(QLatin1Char('.')) || offered.contains(QLatin1Char(',')))
             << "the log name offered: " << offered.toStdString();
         EXPECT_TRUE(t.window->GpsOn());
         QSerialPort far(pair.peer);
         EXPECT_TRUE(far.open(QIODevice::ReadWrite));
         // Makes a whole NMEA sentence of the body: "$", the body, "*", the checksum and the line
         // end. The figures in the body have a point in both locales, as NMEA requires, so a comma
         // shown in the de_DE pass is the program's own formatting.
         auto send = [&](const char* body) {
             const QString b = QString::fromLatin1(body);
             far.write((QLatin1Char('$') + b + QLatin1Char('*') + NMEAChecksum(b) + QStringLiteral("\r\n")).toLatin1());
             far.waitForBytesWritten(1000);
         };
         // Looks up to 300 times, 10 ms apart, so it gives up after about 3 seconds. qWait runs
         // the event loop, without which the program could not read the port or refresh its labels
         // while the test waits.
         auto waitFor = [](const std::function<bool()>& done) {
             for (int i = 0; i < 300 && !done(); ++i)
                 QTest::qWait(10);
             return done();
         };
         // The position sentence goes first and its fix is awaited, so the program has its own
         // position and a speed of 6.6 knots before the waypoint sentence arrives.
         send("GPRMC,101500,A,5101.200,N,00125.300,E,6.6,114.1,161226,,");
         EXPECT_TRUE(waitFor([&] { return t.parts.instruments.OwnBoatFixFlags[0] == -1; }));
         // The figures for cross-track error, distance, bearing and closing speed (0.66, 001.3,
         // 052.5 and 5.8) all have decimals, so that the labels made from them have a separator to
         // look at.
         send("GPRMB,A,0.66,L,003,004,5102.000,N,00126.000,E,001.3,052.5,5.8,V");
         test::runItemPastGreyedMenu(*t.window, QStringLiteral("mnugpsdisplay"), "the GPS monitor is offered while a GPS link runs; the test gives it the sentence itself");
         auto* monitor = t.window->findChild<instruments::FrmGpsDetail*>(QStringLiteral("frmgpsdetail"));
         EXPECT_TRUE(monitor);
         if (monitor) {
             // The distance label is filled after the sentence has come through the port, so the
             // labels are read only once it holds text.
             EXPECT_TRUE(waitFor([&] { return !monitor->lblwaydist->text().isEmpty(); }));
             // The monitor's figures (its positions keep their points).
             lines << QStringList{monitor->lblspeed->text(), monitor->lblxte->text(), monitor->lblwaydist->text(),
                                  monitor->lblwaybearing->text()}
                          .join(QStringLiteral("  "));
         }
         // The GPS panel's heading and waypoint lines.
         EXPECT_TRUE(waitFor([&] { return t.window->gpsLabel()->text().contains(QStringLiteral("Waypt")); }));
         QStringList panel;
         for (const QString& line : t.window->gpsLabel()->text().split(QRegularExpression(QStringLiteral("[\r\n]+"))))
             if (line.startsWith(QStringLiteral("Heading")) || line.startsWith(QStringLiteral("Waypt")))
                 panel << line;
         // The panel's lines are joined into one, so they must share one kind of separator. If
         // neither kind of line was found the joined text is empty and fails as a line without a
         // decimal figure.
         lines << panel.join(QStringLiteral("  "));
         // Closes the link so that the next locale pass can choose GPS Enable again with a new
         // pair of ports.
         test::chooseMenuItem(*t.window, QStringLiteral("mnuPosGpsDisconnect"));
         return lines;
     }},
    {"stream arrows on the chart",
     [](NumberFormTest& t, QChar) {
         NumberFormTest::chooseTime(166, 2026, 10.0f); // 15 June 2026, 10:00
         t.window->RedrawViewer();
         if (Diamond.size() > 1)
             t.pane->LocatePoint(Diamond[1].Lat, Diamond[1].Lon);
         QStringList labels;
         // Matches a label such as "2.4@135" and equally "2,4@135". Both separators are let
         // through on purpose: a label in the wrong form has to reach the test to be refused, not
         // drop out here.
         static const QRegularExpression streamLabel(QStringLiteral("^\\d+[.,]\\d@\\d{3}"));
         for (const QString& text : test::chartTexts(t.pane->oGdViewer()))
             if (streamLabel.match(text).hasMatch())
                 labels << text;
         return labels;
     }},
};

// GoogleTest finds this by the namespace of the row's type and prints the row by its description;
// without it the parameter would appear as raw bytes.
void PrintTo(const ShownLines& row, std::ostream* os) { *os << row.where; }

// The decimal separators of a line's figures ("19,9", "7.5"): a separator between digits.
QString separatorsOf(const QString& line)
{
    // The digit after the separator is looked at but not consumed, so it can also be the digit
    // before the next one: "1,234.5" gives ",.". A period that ends a sentence or follows "kt" is
    // not counted, as no digit comes after it.
    static const QRegularExpression figure(QStringLiteral("\\d([.,])(?=\\d)"));
    QString found;
    for (auto it = figure.globalMatch(line); it.hasNext();)
        found += it.next().captured(1);
    return found;
}

} // namespace number_form

using number_form::NumberFormTest;

class NumberFormLines : public NumberFormTest, public ::testing::WithParamInterface<number_form::ShownLines> {};

// A message left by the row fails the pass too, since a refused entry would show up as one.
TEST_P(NumberFormLines, EveryFigureOfALineIsInThePersonsNumberForm)
{
    using namespace number_form;
    const ShownLines& row = GetParam();
    inEachLocale([&](const Locale& l) {
        const QStringList lines = row.read(*this, l.point);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        ASSERT_FALSE(lines.isEmpty()) << "nothing shown";
        for (const QString& line : lines) {
            const QString separators = separatorsOf(line);
            EXPECT_FALSE(separators.isEmpty()) << "no decimal figure: " << line.toStdString();
            // The expected text is the locale's separator repeated as often as separators were
            // found: a line with "19,9" and "7,5" must give ",,". A thousands separator fails as
            // well, because "1,234.5" gives ",." where ".." is expected.
            EXPECT_EQ(separators, QString(separators.size(), l.point)) << line.toStdString();
        }
    });
}

// GoogleTest wants test names that are unique and made of letters, digits or underscores. Other
// characters are dropped and the letter after them is made upper case: "stream arrows on the
// chart" becomes "StreamArrowsOnTheChart".
INSTANTIATE_TEST_SUITE_P(Program, NumberFormLines, ::testing::ValuesIn(number_form::kShownLines), [](const auto& info) {
    std::string name;
    bool upper = true;
    for (const char* c = info.param.where; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
});

namespace number_form {

// A figure as a file holds it: a plain number with "." as its point (fieldNumber's rule).
bool isFileFigure(const QString& text) { return numtext::fieldNumber(text, -1e9, 1e9).has_value(); }

// The figures are given back as text, not as numbers: once parsed, the separator they were written
// with would be lost.
struct WrittenFile {
    const char* kind;
    // Writes the file as a person does and gives back the figures it holds, each as written.
    std::function<QStringList(NumberFormTest&)> figures;
};

// The values of every `name="..."` attribute and every <tag>...</tag> element of an XML text that
// hold a number.
QStringList xmlFigures(const QByteArray& bytes, const QStringList& attributes, const QString& listTag)
{
    QStringList out;
    QXmlStreamReader xml(bytes);
    // A reading error also makes atEnd() true, so broken XML ends the loop with the figures found
    // so far.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // The attributes are taken before the element's text, because readElementText moves the
        // reader on to the end tag, where they are gone.
        for (const QString& a : attributes)
            if (xml.attributes().hasAttribute(a))
                out << xml.attributes().value(a).toString();
        // A vertex such as "1.3,50.9,0" gives three figures. With an empty `listTag` no element
        // matches, and just the attributes are gathered.
        if (xml.name() == listTag)
            for (const QString& vertex : xml.readElementText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                out << vertex.split(QLatin1Char(','));
    }
    return out;
}

const WrittenFile kWrittenFiles[] = {
    {"GPX route, saved from the chart",
     [](NumberFormTest& t) {
         t.clearRoute();
         t.shiftClick(51.05f, 1.45f);
         t.shiftClick(50.93f, 1.62f);
         const QString folder = routesFolderIn(t.folders->documents());
         // The file of the pass before is removed, so the figures read below can only come from
         // this save.
         QFile::remove(folder + "/Figures.gpx");
         t.nextFile = folder + "/Figures";
         t.withModals([&] { test::chooseMenuItem(*t.window, QStringLiteral("mnuSaveCurrentRoute")); }, [&](QWidget* w) {
             if (auto* save = qobject_cast<FrmRouteSave*>(w))
                 QTest::mouseClick(save->cmdOK, Qt::LeftButton);
             if (w->isVisible())
                 NumberFormTest::shut(w);
         });
         // The name was given without an extension, and the file is looked for with ".gpx" added.
         return xmlFigures(test::readFile(folder + "/Figures.gpx"), {QStringLiteral("lat"), QStringLiteral("lon")}, QString());
     }},
    {"KML route, exported for Google Earth",
     [](NumberFormTest& t) {
         t.ensureSampleRoute();
         QFile::remove(t.earth() + "/Figures.kml");
         EXPECT_TRUE(t.inWindow<FrmGoogleRouteExport>("mnuRouteExportGoogle", [&](FrmGoogleRouteExport& w) {
             QTest::keyClicks(w.txtFileName, "Figures");
             QTest::mouseClick(w.Save, Qt::LeftButton);
         }));
         const QByteArray kml = test::readFile(t.earth() + "/Figures.kml");
         QStringList figures = xmlFigures(kml, {}, QStringLiteral("coordinates"));
         // The speed a point's name carries ("... @ 5.0kn").
         static const QRegularExpression speed(QStringLiteral("@ ([0-9.,]+)kn"));
         for (auto it = speed.globalMatch(QString::fromUtf8(kml)); it.hasNext();)
             figures << it.next().captured(1);
         return figures;
     }},
    {"stream components, Tools > Streams to CSV",
     [](NumberFormTest& t) {
         t.window->setItemVisible(QStringLiteral("mnuTools"), true);
         // The folder is emptied first, as the row reads the first file by name and must not find
         // one from the pass before.
         QDir(TidalComponentsFolder()).removeRecursively();
         EXPECT_TRUE(QDir().mkpath(TidalComponentsFolder()));
         NumberFormTest::chooseTime(348, 2026, 15.25f);
         test::chooseMenuItem(*t.window, QStringLiteral("mnuStreamstoCSV"));
         QStringList figures;
         const QStringList files = QDir(TidalComponentsFolder()).entryList(QDir::Files);
         EXPECT_FALSE(files.isEmpty());
         if (files.isEmpty())
             return figures;
         const QList<QByteArray> lines = test::readFile(TidalComponentsFolder() + QLatin1Char('/') + files.first()).split('\n');
         for (const QByteArray& line : lines) {
             // The file is cut at '\n', so trimmed() also takes off a '\r' left at the end of a
             // line. Lines that do not have two or three fields are passed over.
             const QStringList fields = QString::fromLatin1(line).trimmed().split(QLatin1Char(','));
             if (fields.size() == 3) // date, time, the component
                 figures << fields[2].trimmed();
             else if (fields.size() == 2) // the diamond's position
                 figures << fields[0].trimmed() << fields[1].trimmed();
         }
         return figures;
     }},
    {"wind settings, after True and Apparent Wind works out a true wind",
     [](NumberFormTest& t) {
         EXPECT_TRUE(t.inWindow<FrmTrueAppWind>("mnuWindTrueApp", [&](FrmTrueAppWind& w) {
             test::retype(w.txtAppWindDir, QStringLiteral("30"));
             test::retype(w.txtAppWindSpeed, QStringLiteral("13"));
             test::retype(w.txtBoatSpeed, QStringLiteral("5"));
             QTest::mouseClick(w.cmdCalcTrueWind, Qt::LeftButton);
             QTest::mouseClick(w.cmdExit, Qt::LeftButton);
         }));
         WindConfigRecord onFile;
         EXPECT_TRUE(readWindConfigFile(WindConfigFilePath(), onFile));
         // The speed is taken as the text the settings file holds. The typed figures are whole
         // numbers, so a decimal part here comes from the calculation.
         return QStringList{onFile.TrueWindSpeedText.trimmed()};
     }},
};

void PrintTo(const WrittenFile& row, std::ostream* os) { *os << row.kind; }

} // namespace number_form

class NumberFormFiles : public NumberFormTest, public ::testing::WithParamInterface<number_form::WrittenFile> {};

TEST_P(NumberFormFiles, AFileForOtherProgramsHoldsItsFiguresWithAPoint)
{
    using namespace number_form;
    const WrittenFile& row = GetParam();
    inEachLocale([&](const Locale&) {
        const QStringList figures = row.figures(*this);
        ASSERT_FALSE(figures.isEmpty()) << "no figures written";
        // Testing each figure alone is not enough: in a comma-separated list "1,3" falls apart
        // into 1 and 3, which both pass as plain numbers. At least one figure with a point shows
        // that decimals were really written with one.
        bool decimal = false;
        for (const QString& f : figures) {
            EXPECT_TRUE(isFileFigure(f)) << '"' << f.toStdString() << '"';
            decimal = decimal || f.contains(QLatin1Char('.'));
        }
        EXPECT_TRUE(decimal) << "no figure with decimals: " << figures.join(QLatin1Char('|')).toStdString();
    });
}

// The name is made of the letters and digits up to the first comma, "GPX route, saved from the
// chart" giving "GPXroute". So the part before the comma has to differ from row to row.
INSTANTIATE_TEST_SUITE_P(Program, NumberFormFiles, ::testing::ValuesIn(number_form::kWrittenFiles), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.kind; *c && *c != ','; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});
