// One computer clock. Every reader of the computer's date and time goes through the program's
// one clock, `ComputerClockNow()`, so a clock held there (as the tests hold it, to have the same
// working time in two runs) is held for every window: the tide window's time-now marker, the
// default names a new track and a GPS log take, the time and date a position typed by hand is
// given. The register reads the sources for any other read of the computer clock.
#include "app/sample_program_fixture.h"
#include "foundation/program_clock.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_manual_pos.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "menu_items.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

using namespace corvane;

namespace {

// The computer clock the program reads: 16 December 2026 at a time of day seven hours and
// thirteen minutes from the machine's own, so a read of the machine's clock never gives it.
QDateTime g_held;
QDateTime heldClock() { return g_held; }

class ComputerClockHeld;

struct ClockReader {
    const char* name;
    // Opens the window as a person does and gives what it shows of the clock.
    std::function<QStringList(ComputerClockHeld&)> read;
    // What it shows with the clock held at `held`.
    std::function<QStringList(const QDateTime& held)> shows;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const ClockReader& r) { return out << r.name; }

class ComputerClockHeld : public test::SampleProgramTest, public ::testing::WithParamInterface<ClockReader> {
public:
    void beforeProgramStarts() override
    {
        const QTime away = QTime::currentTime().addSecs(7 * 3600 + 13 * 60);
        g_held = QDateTime(QDate(2026, 12, 16), QTime(away.hour(), away.minute()));
        SetComputerClock(&heldClock);
    }
    void TearDown() override
    {
        SetComputerClock({});
        test::SampleProgramTest::TearDown();
    }

    // Tide Heights > Calculate: the tide window's caption, which gives its time-now marker.
    QStringList tideWindow()
    {
        QStringList got;
        withModals([&] { test::chooseMenuItem(*window, "mnuTidesCalculate"); }, [&](QWidget* d) {
            if (auto* tides = qobject_cast<FrmCorvaneTides*>(d); tides && got.isEmpty()) {
                const QString title = tides->windowTitle();
                got << title.section(QStringLiteral(" : "), 0, 0);
                QTest::keyClick(tides, Qt::Key_Escape);
            } else if (d->isVisible()) {
                shut(d);
            }
        });
        return got;
    }

    // Position > Manual Entry: the new track's name offered, OK, and the time and date the
    // position window offers; Cancel.
    QStringList manualPosition()
    {
        QStringList got;
        withModals([&] { test::chooseMenuItem(*window, "mnuposmanual"); }, [&](QWidget* d) {
            if (auto* names = qobject_cast<instruments::FrmNewTrackName*>(d)) {
                got << names->txtNewTrackName->text();
                QTest::mouseClick(names->cmdOk, Qt::LeftButton);
            } else if (auto* position = qobject_cast<instruments::FrmManualPos*>(d)) {
                got << position->txttime->text() << position->txtdate->text();
                QTest::mouseClick(position->cmdcancel, Qt::LeftButton);
            } else if (d->isVisible()) {
                shut(d);
            }
        });
        return got;
    }

    // GPS > GPS Enable: the log's name offered; Cancel.
    QStringList gpsLogName()
    {
        QStringList got;
        withModals([&] { test::chooseMenuItem(*window, "mnuGPSattach"); }, [&](QWidget* d) {
            if (auto* log = qobject_cast<instruments::FrmGPSLog*>(d); log && got.isEmpty())
                got << log->txtFileName->text();
            if (d->isVisible())
                shut(d);
        });
        return got;
    }
};

QString dayMonthYear(const QDate& d, const QString& between)
{
    const QLocale l;
    return l.toString(d, QStringLiteral("dd")) + between + l.toString(d, QStringLiteral("MMM")) + between
           + l.toString(d, QStringLiteral("yyyy"));
}

const ClockReader kClockReaders[] = {
    {"TheTideWindowsTimeNowMarker", [](ComputerClockHeld& t) { return t.tideWindow(); },
     [](const QDateTime& held) {
         return QStringList{QStringLiteral("Corvane Tides     [Time Now ") + held.toString(QStringLiteral("HH:mm"))};
     }},
    {"AManualPositionsTrackTimeAndDate", [](ComputerClockHeld& t) { return t.manualPosition(); },
     [](const QDateTime& held) {
         return QStringList{QStringLiteral("trak2616.dec"), held.toString(QStringLiteral("HH:mm")),
                            dayMonthYear(held.date(), QStringLiteral(" "))};
     }},
    {"TheGpsLogsName", [](ComputerClockHeld& t) { return t.gpsLogName(); },
     [](const QDateTime& held) { return QStringList{dayMonthYear(held.date(), QString())}; }},
};

} // namespace

// With the computer clock held through the program's clock, each window reads the held time.
TEST_P(ComputerClockHeld, TheWindowReadsTheClockTheProgramHolds)
{
    const ClockReader& reader = GetParam();
    const QStringList got = reader.read(*this);
    EXPECT_EQ(got.join(QStringLiteral(" | ")).toStdString(), reader.shows(g_held).join(QStringLiteral(" | ")).toStdString())
        << messages.join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Readers, ComputerClockHeld, ::testing::ValuesIn(kClockReaders),
                         [](const ::testing::TestParamInfo<ClockReader>& info) { return std::string(info.param.name); });

// The register: no source reads the computer's date or time but the program's clock itself.
TEST(ComputerClockRegister, EveryReadOfTheComputerClockGoesThroughTheProgramsClock)
{
    // The one place that reads the computer clock, and how many reads it holds.
    const std::map<QString, int> seam{{QStringLiteral("src/foundation/program_clock.cpp"), 1}};
    static const QRegularExpression read(QStringLiteral(
        R"re(\bQTime::currentTime\b|\bQDate::currentDate\b|\bQDateTime::current\w*|\bsystem_clock\b|)re"
        R"re(\bgettimeofday\s*\(|\bclock_gettime\s*\(|(?<![\w.>])(?:std::|::)?time\s*\(\s*(?:nullptr|NULL|0)?\s*\))re"));
    const QString root = QStringLiteral(CORVANE_SOURCE_DIR);
    std::map<QString, int> found;
    QStringList outside;
    int sources = 0;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString source = path.mid(root.size() + 1);
        ++sources;
        int lineNumber = 0;
        for (QString line : QString::fromUtf8(test::readFile(path)).split(QLatin1Char('\n'))) {
            ++lineNumber;
            if (const qsizetype comment = line.indexOf(QStringLiteral("//")); comment >= 0)
                line.truncate(comment);
            for (auto m = read.globalMatch(line); m.hasNext();) {
                const QString call = m.next().captured(0);
                ++found[source];
                if (!seam.count(source))
                    outside << QStringLiteral("%1:%2: %3").arg(source).arg(lineNumber).arg(call);
            }
        }
    }
    ASSERT_GT(sources, 0) << "no source read under " << root.toStdString();
    EXPECT_TRUE(outside.isEmpty()) << "the computer clock read past ComputerClockNow():\n  "
                                   << outside.join(QStringLiteral("\n  ")).toStdString();
    for (const auto& [source, reads] : seam)
        EXPECT_EQ(found[source], reads) << source.toStdString() << ": the program's clock reads the computer clock "
                                        << reads << " time(s)";
}
