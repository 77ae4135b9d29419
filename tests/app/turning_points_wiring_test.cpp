// The reference ports' high and low waters where the route calculation gives them: each
// turning point once, as the tide window lists that port's day, with the tide window's summer
// time option on.
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "tides/high_low.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_tide_options.h"

#include <QAction>
#include <QDate>
#include <QRadioButton>

using namespace corvane;

namespace {

class TurningPointsWiring : public test::SampleProgramTest {
protected:
    // Tide Heights > Calculate, Tide Display Options: "Results Adjusted for Summer Time", OK.
    void tickSummerTime()
    {
        bool stored = false;
        test::onNextModal([&](QWidget*) {
            auto* tides = qobject_cast<FrmCorvaneTides*>(QApplication::activeModalWidget());
            if (!tides)
                return;
            tides->runDialog = [&](QDialog& d) {
                auto* options = qobject_cast<FrmTideOptions*>(&d);
                if (!options)
                    return d.exec();
                QTest::mouseClick(options->optDaylightSavings, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(6, options->optDaylightSavings->height() / 2));
                QTest::mouseClick(options->optionsok, Qt::LeftButton);
                stored = options->result() == QDialog::Accepted;
                return options->result();
            };
            tides->action(QStringLiteral("mnuoutputoptions"))->trigger();
            tides->reject();
        });
        window->runItem(QStringLiteral("mnuTidesCalculate"));
        test::stopWatchingForNextModal();
        ASSERT_TRUE(stored) << messages.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Config.PCClockSummerTime, -1);
    }
};

} // namespace

// 16 Dec 2026 on the summer clock: the steps between the three days' predictions once gave
// Dover "23:40 2.2" then "23:50 2.2" and Deal Pier the same pair in the results.
TEST_F(TurningPointsWiring, TheRouteResultsListEachPortsDayAsTheTideWindowDoes)
{
    ASSERT_NO_FATAL_FAILURE(tickSummerTime());
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    chooseWorkingTime(350, 2026, 10.0f);
    QStringList results;
    withModals([&] { window->runItem("mnucalcrte"); }, [&](QWidget* w) {
        if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
        } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
            for (int i = 0; i < shown->lstResults->count(); ++i)
                results << shown->lstResults->item(i)->text();
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    ASSERT_GE(results.size(), 7 + 7 * 10) << messages.join(" | ").toStdString();

    int ports = 0;
    for (qsizetype at = results.indexOf(QRegularExpression(QStringLiteral("Port Name .*"))); at >= 0 && at < results.size();
         at = results.indexOf(QRegularExpression(QStringLiteral("Port Name .*")), at + 1)) {
        const QString name = results[at].mid(10);
        SCOPED_TRACE(name.toStdString());
        QStringList listed;
        for (qsizetype k = at + 1; k < results.size() && results[k].trimmed() != QString(); ++k)
            listed << results[k].left(5);
        const auto j = std::find(RefPortNames.begin(), RefPortNames.end(), name) - RefPortNames.begin();
        ASSERT_LT(size_t(j), RefPortNames.size());
        const std::vector<DayHighsAndLows> day =
            highsAndLowsOfDays(RefPortRecords[size_t(RefPortNumbers[size_t(j)])], QDate(2026, 12, 16), 1, true);
        QStringList window;
        for (const HighLowEvent& e : day.front().events)
            window << HoursToHHMM(e.Time);
        EXPECT_EQ(listed, window);
        ++ports;
    }
    EXPECT_GE(ports, 2) << results.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(results.contains(QStringLiteral("23:40\t2.2")) && results.contains(QStringLiteral("23:50\t2.2")))
        << results.join(QLatin1Char('|')).toStdString();
}
