// What the chart shows follows what it draws from when another program writes it, as a person
// sees it on the screen: a historical track plotted from its log (File > Historical Track >
// Plot, no replay) is drawn again from the log as it now stands, and the chart's picture saved
// again keeps the part of the chart the person had scrolled and zoomed to.
#include "app/sample_program_fixture.h"
#include "chart/chart_files.h"
#include "foundation/config.h"
#include "foundation/nmea_checksum.h"
#include "foundation/program_clock.h"
#include "instruments/instrument_service.h"
#include "instruments/windows/frm_track_select.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

using namespace corvane;

// Named: the test files of this program are compiled a few together.
namespace track_follow {

// 15 June 2026 at 10:00.
constexpr int16_t kYear = 2026;
const int16_t kDay = int16_t(QDate(2026, 6, 15).dayOfYear());

const QString kTrackName = QStringLiteral("Night Passage");

// A latitude or longitude as an RMC field pair ("5102.1234,N").
QString nmeaAngle(double value, int degreeDigits, char positive, char negative)
{
    const double a = std::abs(value);
    const int degrees = int(a);
    const double minutes = (a - degrees) * 60.0;
    return QStringLiteral("%1%2,%3")
        .arg(degrees, degreeDigits, 10, QLatin1Char('0'))
        .arg(minutes, 7, 'f', 4, QLatin1Char('0'))
        .arg(QLatin1Char(value < 0 ? negative : positive));
}

// A log of one fix a minute through `points` (latitude, longitude).
QByteArray trackLog(const std::vector<std::pair<double, double>>& points)
{
    QByteArray log;
    int minute = 0;
    for (const auto& [lat, lon] : points) {
        const QString time = QStringLiteral("10%1").arg(minute++, 2, 10, QLatin1Char('0')) + QStringLiteral("00");
        const QString body = QStringLiteral("GPRMC,") + time + QStringLiteral(",A,") + nmeaAngle(lat, 2, 'N', 'S') +
                             QLatin1Char(',') + nmeaAngle(lon, 3, 'E', 'W') + QStringLiteral(",5.5,90.0,150626,,");
        log += (QLatin1Char('$') + body + QLatin1Char('*') + NMEAChecksum(body) + QStringLiteral("\r\n")).toLatin1();
    }
    return log;
}

class ChartFollowsWhatItDraws : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The track layer on, as a stored setting: every start shows it.
        ASSERT_TRUE(ChangeConfig([](ConfigRecord& c) { c.ShowTrackLayer = 1; }));
    }

public:
    ChartViewer* viewer() { return w().chartPane()->oGdViewer(); }
    QString trackPath() { return p().instruments.logPath(kTrackName); }

    // The program started again on the same folders, the working time set and the clock
    // standing, the chart shown.
    void startAgain()
    {
        test::SampleProgramTest::startAgain();
        if (HasFatalFailure())
            return;
        chooseWorkingTime(kDay, kYear, 10.0f);
        w().clockTimer()->stop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
        w().RedrawViewer();
        messages.clear();
    }

    // A track across the middle of the part of the chart shown, bent by `bend` of the shown
    // height at its middle fix.
    std::vector<std::pair<double, double>> trackAcrossTheView(double bend)
    {
        const QRect area = viewer()->DisplayedArea();
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i <= 8; ++i) {
            const int x = area.left() + area.width() * (2 + i) / 12;
            const double lift = bend * area.height() * (4 - std::abs(4 - i)) / 4.0;
            const int y = area.top() + area.height() / 2 - int(lift);
            points.emplace_back(PixelYToLat(y), PixelXToLon(x));
        }
        return points;
    }

    // File > Historical Track > Plot or Table: the track's log clicked, Display as a Track Plot, OK.
    void plotTrack()
    {
        bool seen = false;
        withModals([&] { test::chooseMenuItem(w(), "mnuhistPlot"); }, [&](QWidget* shown) {
            auto* d = qobject_cast<instruments::FrmTrackSelect*>(shown);
            if (!d) {
                shut(shown);
                return;
            }
            seen = true;
            clickItem(d->trackFileBox, kTrackName + QStringLiteral(".nmea"));
            d->OptTrack->setChecked(true);
            QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        });
        ASSERT_TRUE(seen) << said();
        ASSERT_EQ(p().instruments.OwnBoatPlotOn, -1) << "the track is not plotted: " << said();
    }

    // The chart's viewer as the screen holds it now, without the widgets over it (the thumbnail).
    QImage onScreen()
    {
        QWidget* viewport = viewer()->viewport();
        const QPoint at = viewport->mapTo(&w(), QPoint(0, 0));
        QImage out = w().screen()
                         ->grabWindow(w().winId(), at.x(), at.y(), viewport->width(), viewport->height())
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
        QPainter painter(&out);
        for (QWidget* over : w().chartPane()->findChildren<QWidget*>())
            if (over != viewport && over->isVisible() && !over->isAncestorOf(viewport)
                && over->parentWidget() == viewport->parentWidget())
                painter.fillRect(QRect(over->mapTo(&w(), QPoint(0, 0)) - at, over->size()), Qt::black);
        return out;
    }

    // Another program's save of `bytes` over `path`: a new file renamed over the old.
    static void savedByAnotherProgram(const QString& path, const QByteArray& bytes)
    {
        QSaveFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        ASSERT_TRUE(f.commit());
    }
};

// How another program writes the log.
struct TrackWrite {
    const char* test;
    const char* name;
    std::function<void(const QString& path, const QByteArray& bytes)> write;
};

void PrintTo(const TrackWrite& row, std::ostream* out) { *out << row.name; }

const TrackWrite kTrackWrites[] = {
    {"WrittenInPlace", "the log written again in place",
     [](const QString& path, const QByteArray& bytes) { ASSERT_TRUE(test::writeFile(path, bytes)); }},
    {"RenamedOver", "the log saved to a new file renamed over the old", ChartFollowsWhatItDraws::savedByAnotherProgram},
};

class PlottedTrack : public ChartFollowsWhatItDraws, public ::testing::WithParamInterface<TrackWrite> {};

} // namespace track_follow

using track_follow::ChartFollowsWhatItDraws;
using track_follow::PlottedTrack;

// A historical track plotted from its log, no replay; another program rewrites the log with the
// passage bent northwards. Within about a second the screen shows what a fresh start that plots
// the rewritten log shows.
TEST_P(PlottedTrack, TheScreenShowsTheLogAsAnotherProgramRewroteIt)
{
    const track_follow::TrackWrite& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAgain());
    const QByteArray straight = track_follow::trackLog(trackAcrossTheView(0));
    const QByteArray bent = track_follow::trackLog(trackAcrossTheView(0.3));

    // A fresh start plotting the log as the other program leaves it.
    ASSERT_TRUE(test::writeFile(trackPath(), bent));
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(plotTrack());
    w().RedrawViewer();
    const QImage freshStart = onScreen();
    ASSERT_FALSE(freshStart.isNull()) << "nothing on the screen";

    // The program running with the log plotted as it was when the other program rewrites it.
    ASSERT_TRUE(test::writeFile(trackPath(), straight));
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(plotTrack());
    w().RedrawViewer();
    const QImage before = onScreen();
    ASSERT_NE(before, freshStart) << "the bend does not show on the chart";
    ASSERT_NO_FATAL_FAILURE(row.write(trackPath(), bent));
    const bool followed = test::waitForEvent([&] { return onScreen() == freshStart; }, 2000);
    EXPECT_TRUE(followed) << (onScreen() == before ? "the plotted track still shows the log from before the other "
                                                     "program rewrote it"
                                                   : "the screen shows a chart neither from before the change nor "
                                                     "from a fresh start")
                          << "; said: " << said();
}

INSTANTIATE_TEST_SUITE_P(Logs, PlottedTrack, ::testing::ValuesIn(track_follow::kTrackWrites),
                         [](const ::testing::TestParamInfo<track_follow::TrackWrite>& info) {
                             return std::string(info.param.test);
                         });

// The chart scrolled and zoomed by the keyboard (a zoom digit, the arrow keys), then its picture
// saved again by another program, its colours turned over: the new picture shows, over the same
// part of the chart at the same zoom.
TEST_F(ChartFollowsWhatItDraws, APictureSavedAgainKeepsTheViewScrolledAndZoomed)
{
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ChartViewer* chart = viewer();
    const QRect started = chart->DisplayedArea();
    chart->setFocus(Qt::OtherFocusReason);
    for (Qt::Key key : {Qt::Key_0, Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(chart, key);
    const QRect area = chart->DisplayedArea();
    const double zoom = chart->Zoom();
    ASSERT_DOUBLE_EQ(zoom, 1.0) << "the zoom key did not reach the chart";
    ASSERT_NE(area.topLeft(), started.topLeft()) << "the keys did not move the view";
    ASSERT_GT(area.left(), 0) << "the view is not scrolled across";
    ASSERT_GT(area.top(), 0) << "the view is not scrolled down";
    w().RedrawViewer();
    const QImage before = onScreen();

    const QString path = chartFile(Config.ChartPath.trimmed(), QStringLiteral(".l55"));
    QImage picture(path, "PNG");
    ASSERT_FALSE(picture.isNull());
    picture.invertPixels();
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    ASSERT_NO_FATAL_FAILURE(savedByAnotherProgram(path, png));
    ASSERT_TRUE(test::waitForEvent([&] { return onScreen() != before; }, 2000)) << "the new picture does not show; said: " << said();

    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString();
    };
    EXPECT_EQ(text(chart->DisplayedArea()), text(area))
        << "the picture saved again moved the view from the part of the chart it showed (to the picture's corner "
           "when the area reads 0,0)";
    EXPECT_DOUBLE_EQ(chart->Zoom(), zoom) << "the picture saved again changed the zoom";
}
