// The diamond data window and the merge window driven as a person drives them: the arrows
// stepping through the area's diamonds stay where they were clicked, whatever the record shows;
// the merge works on the files highlighted in its lists, and the lists keep showing them after
// it reloads them.
#include "menu_items.h"
#include "sample_program_fixture.h"

#include "app/dialogs/frm_configure.h"
#include "foundation/windows/frm_timdat.h"
#include "platform/folders.h"
#include "platform/number_text.h"
#include "streams/diamond_record.h"
#include "streams/stream_times.h"
#include "streams/windows/diamond_window_state.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_merge_tidal_streams.h"
#include "streams/windows/streams_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace corvane {
namespace {

class DiamondWindowTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The Tools menu shows (a double-click on General Settings): the data window's arrows
        // and edit row, and the merge.
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        ASSERT_TRUE(window->ToolsMenuVisible());
        ASSERT_GT(Diamond.size(), 1u);
    }
    void TearDown() override
    {
        resetStreamsDialogs();
        SampleProgramTest::TearDown();
    }

    // The chart's "Tidal Stream Details" with the cursor on the area's first diamond; `inside`
    // works the window, which is then closed.
    void inDataWindow(const std::function<void(FrmDiaInfo&)>& inside)
    {
        pane->state.CursorLat = Diamond[1].Lat;
        pane->state.CursorLon = Diamond[1].Lon;
        bool opened = false;
        withModals([&] { parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
            if (auto* data = qobject_cast<FrmDiaInfo*>(w)) {
                opened = true;
                inside(*data);
                if (data->isVisible())
                    data->reject();
            } else {
                shut(w);
            }
        });
        ASSERT_TRUE(opened);
    }

    // Lets the window lay itself out again, as it does before the next paint.
    static void settle() { QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }
};

// Tools shown, the diamond data window: Up clicked twice at the place the Up button stands, then
// Down twice at the Down button's place. Each click steps one record, and the window does not lay
// itself out again: the right-hand panel, the lists and both arrows stay where they were, so the
// second click at the same place presses the same arrow.
TEST_F(DiamondWindowTest, SteppingChangesTheFiguresNotTheLayout)
{
    inDataWindow([&](FrmDiaInfo& w) {
        settle();
        ASSERT_TRUE(w.upButton()->isVisible());
        QMap<QString, QWidget*> watched{{"Up", w.upButton()},          {"Down", w.downButton()},
                                        {"data list", w.dataList()},   {"times list", w.tidesList()},
                                        {"Print", w.printButton()},    {"Copy", w.copyButton()},
                                        {"Monthly Report", w.monthlyButton()}, {"Calculate", w.monthsTidesButton()},
                                        {"OK", w.okButton()},          {"Change This Data", w.changeButton()}};
        auto places = [&] {
            QMap<QString, QRect> at;
            for (auto it = watched.cbegin(); it != watched.cend(); ++it)
                at[it.key()] = QRect(it.value()->mapTo(&w, QPoint(0, 0)), it.value()->size());
            return at;
        };
        const QMap<QString, QRect> before = places();
        const int32_t first = w.currentRecord();
        ASSERT_GE(first, 1);
        ASSERT_GE(w.recordCount(), first + 2);
        struct Step {
            QToolButton* arrow;
            int32_t record; // after the click
        };
        const Step steps[] = {{w.upButton(), first + 1}, {w.upButton(), first + 2}, {w.downButton(), first + 1}, {w.downButton(), first}};
        for (const Step& step : steps) {
            const QPoint at = step.arrow->mapTo(&w, step.arrow->rect().center());
            QWidget* under = w.childAt(at);
            ASSERT_EQ(under, step.arrow) << "the click at " << at.x() << "," << at.y() << " misses its arrow";
            const QStringList shownBefore = w.dataLines();
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&w, at));
            settle();
            EXPECT_EQ(w.currentRecord(), step.record);
            EXPECT_NE(w.dataLines(), shownBefore) << "the step did not change the figures shown";
            const QMap<QString, QRect> after = places();
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                EXPECT_EQ(after[it.key()], it.value()) << it.key().toStdString() << " moved at the step to record " << step.record;
        }
    });
}

// Tools shown, the diamond data window: File > Add Entry appends a diamond with no rates, then
// Down steps back to one with rates and Up onto the new one again. The headline changes between
// the stream and the longer "not available" line; the headline's words (its first line at the
// top left of its box), the lists and the buttons stay where they were, whichever is shown.
TEST_F(DiamondWindowTest, ADiamondWithNoRatesLeavesTheLayoutAsItWas)
{
    const QString noRates = QStringLiteral("Tidal Stream not available: no rates in this diamond");
    inDataWindow([&](FrmDiaInfo& w) {
        settle();
        const QMap<QString, QWidget*> watched{{"data list", w.dataList()}, {"times list", w.tidesList()},
                                              {"Up", w.upButton()},        {"Down", w.downButton()},
                                              {"OK", w.okButton()}};
        // The headline's words as drawn: where their ink begins (its first line's top and left).
        auto headlineInk = [&] {
            QLabel* headline = nullptr;
            for (QLabel* l : w.findChildren<QLabel*>())
                if (l->isVisible() && l->text() == w.rateText())
                    headline = l;
            if (!headline)
                return QRect();
            const QImage shot = headline->grab().toImage();
            int top = shot.height(), left = shot.width();
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixelColor(x, y).lightness() < 128) {
                        top = std::min(top, y);
                        left = std::min(left, x);
                    }
            return QRect(headline->mapTo(&w, QPoint(left, top)), QSize(1, 1));
        };
        auto places = [&] {
            QMap<QString, QRect> at;
            for (auto it = watched.cbegin(); it != watched.cend(); ++it)
                at[it.key()] = QRect(it.value()->mapTo(&w, QPoint(0, 0)), it.value()->size());
            at[QStringLiteral("headline's words")] = headlineInk();
            return at;
        };
        const QMap<QString, QRect> before = places();
        ASSERT_TRUE(w.rateText().startsWith(QStringLiteral("Tidal Stream = "))) << w.rateText().toStdString();
        ASSERT_TRUE(before[QStringLiteral("headline's words")].isValid()) << "no headline drawn";
        const struct Step {
            const char* what;
            std::function<void()> act;
            bool rates; // the diamond then shown has rates
        } steps[] = {
            {"File > Add Entry", [&] { w.addEntryAction()->trigger(); }, false},
            {"Down", [&] { QTest::mouseClick(w.downButton(), Qt::LeftButton); }, true},
            {"Up", [&] { QTest::mouseClick(w.upButton(), Qt::LeftButton); }, false},
        };
        for (const Step& step : steps) {
            step.act();
            settle();
            if (step.rates)
                EXPECT_TRUE(w.rateText().startsWith(QStringLiteral("Tidal Stream = "))) << step.what;
            else
                EXPECT_EQ(w.rateText(), noRates) << step.what;
            const QMap<QString, QRect> after = places();
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                EXPECT_EQ(after[it.key()], it.value()) << it.key().toStdString() << " moved at " << step.what;
        }
    });
}

// Tools > Merge Tidal Diamonds, the area's file and a far one clicked, Command1: the output is
// written and the lists, read again with the output among them, still show the two files
// highlighted. The command works on what is highlighted: before the main file's line is
// chosen, Command1 asks for one and writes nothing.
TEST_F(DiamondWindowTest, TheMergeWorksOnTheFilesHighlighted)
{
    const QString ts = joinPath(appFolder(), QStringLiteral("TS"));
    const QString areaFile = QFileInfo(AreaDiamondFilePath()).fileName();
    DiamondRecord far = Diamond[1];
    far.Lat = 56.0f;
    far.Lon = -5.0f;
    ASSERT_TRUE(writeDiamondFile(joinPath(ts, QStringLiteral("Far.l25")), {far}));
    const QString out = joinPath(ts, QStringLiteral("MergedTidalDiamonds.l25"));
    QFile::remove(out);
    auto highlighted = [](QListWidget* list) {
        QStringList names;
        for (const QListWidgetItem* item : list->selectedItems())
            names << item->text();
        return names;
    };
    const bool opened = inMenuWindow<FrmMergeTidalStreams>("mnuMergeDiamondFiles", [&](FrmMergeTidalStreams& m) {
        // Only the file to merge chosen: nothing is merged.
        clickItem(m.mergeList(), QStringLiteral("Far.l25"));
        ASSERT_TRUE(highlighted(m.mainList()).isEmpty());
        messages.clear();
        QTest::mouseClick(m.mergeButton(), Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(out)) << "the merge ran with no main file highlighted";
        ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(messages.first().contains(QStringLiteral("Choose the main area file"))) << messages.first().toStdString();

        clickItem(m.mainList(), areaFile);
        QTest::mouseClick(m.mergeButton(), Qt::LeftButton);
        ASSERT_TRUE(m.lastResult().ok) << m.lastResult().error.toStdString();
        ASSERT_TRUE(QFile::exists(out));
        // The lists were read again: the output is listed, the choice still shown.
        EXPECT_EQ(m.mainList()->findItems(QStringLiteral("MergedTidalDiamonds.l25"), Qt::MatchExactly).size(), 1);
        EXPECT_EQ(highlighted(m.mainList()), QStringList{areaFile});
        EXPECT_EQ(highlighted(m.mergeList()), QStringList{QStringLiteral("Far.l25")});

    });
    EXPECT_TRUE(opened);
}

// The program on the screen as a person has it, the Tools menu hidden until General Settings'
// own surface is double-clicked.
class DiamondHeadlineTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        window->resize(1366, 768);
        window->show();
        QTest::qWait(20);
        Config.ShowTidalStreams = 1;
        // Tools shown: General Settings, a double-click on its own surface, Esc.
        withModals([&] { test::chooseMenuItem(*window, "mnuConfigProgram"); }, [](QWidget* w) {
            if (qobject_cast<FrmConfigure*>(w))
                QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, w->height() - 3));
            if (w->isVisible())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        ASSERT_TRUE(window->ToolsMenuVisible());
        for (size_t i = 1; i < Diamond.size(); ++i)
            if (diamondTableLabel(Diamond[i]).trimmed() == QStringLiteral("9999-22"))
                diamond = int(i);
        ASSERT_GT(diamond, 0) << "the sample area has diamond 9999-22";
    }
    void TearDown() override
    {
        resetStreamsDialogs();
        SampleProgramTest::TearDown();
    }

    // General Settings: "Use Tidal Streams in Calculations" as asked, OK.
    void useStreams(bool on)
    {
        bool done = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuConfigProgram"); }, [&](QWidget* d) {
            if (auto* settings = qobject_cast<FrmConfigure*>(d)) {
                auto* use = settings->findChild<QCheckBox*>(QStringLiteral("chkUseTides"));
                ASSERT_NE(use, nullptr);
                if (use->isChecked() != on)
                    use->click();
                QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
                done = !settings->isVisible();
            }
            if (d->isVisible())
                shut(d);
        });
        ASSERT_TRUE(done) << messages.join(" | ").toStdString();
        ASSERT_EQ(Config.StreamDataAvailable, on ? -1 : 0);
    }

    // Select > Date and Time: the day of December 2026 and the time typed, OK.
    void selectTime(int day, const QString& time)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnudate"); }, [&](QWidget* d) {
            if (auto* entry = qobject_cast<FrmTimDat*>(d)) {
                opened = true;
                test::retype(entry->SelectedDay, QString::number(day));
                test::retype(entry->SelectedMonth, QStringLiteral("December"));
                test::retype(entry->SelectedYear, QStringLiteral("2026"));
                test::retype(entry->txtSelTime, time);
                QTest::mouseClick(entry->date1ok, Qt::LeftButton);
            }
            if (d->isVisible())
                shut(d);
        });
        ASSERT_TRUE(opened);
        ASSERT_EQ(ProgramDayOfYear, QDate(2026, 12, day).dayOfYear()) << messages.join(" | ").toStdString();
        ASSERT_EQ(HoursToHHMM(ProgramHours), time);
    }

    struct Headline {
        QString text;
        DayStreamRow atWorkingTime; // the day graph's row of the working time
    };
    // The mouse moved onto diamond 9999-22 and double-clicked there: the data window's headline,
    // and the row of its day graph at the working time; the window closed with OK.
    Headline doubleClickTheDiamond()
    {
        ChartViewer* viewer = pane->oGdViewer();
        pane->LocatePoint(Diamond[size_t(diamond)].Lat, Diamond[size_t(diamond)].Lon);
        QTest::qWait(20);
        const QPoint at = viewerPoint(Diamond[size_t(diamond)].Lat, Diamond[size_t(diamond)].Lon);
        QTest::mouseMove(viewer->viewport(), at);
        Headline shown;
        bool opened = false;
        withModals([&] { QTest::mouseDClick(viewer->viewport(), Qt::LeftButton, Qt::NoModifier, at); }, [&](QWidget* w) {
            if (auto* data = qobject_cast<FrmDiaInfo*>(w)) {
                opened = true;
                EXPECT_EQ(data->dataLines().value(2).trimmed(), QStringLiteral("ID : 9999-22"));
                shown.text = data->rateText();
                shown.atWorkingTime = DayStreamTable[size_t(int(std::lround(ProgramHours * 6)) + 1)];
                QTest::mouseClick(data->okButton(), Qt::LeftButton);
            }
            if (w->isVisible())
                shut(w);
        });
        EXPECT_TRUE(opened) << "the double-click opened no diamond window";
        return shown;
    }

    // The diamond's stream at the working time as a fresh start works it out for the chart.
    QString freshHeadline() const
    {
        InitialiseTides(0, 0);
        FillPortTideSummaries(UserTimeSet, ProgramHours);
        int16_t n = 0;
        CalculateTidalStreams(n);
        const StreamResult& r = StreamResults[size_t(diamond)];
        if (!r.Valid)
            return QStringLiteral("no stream");
        return QStringLiteral("Tidal Stream = ") + numtext::singleLocaleText(r.Rate) + QStringLiteral("kn @")
               + numtext::singleLocaleText(r.Direction) + QStringLiteral("\u00B0T");
    }

    int diamond = 0;
};

// The arrows drawn at 00:22 with the streams in use; then "Use Tidal Streams in Calculations"
// unticked (the arrows are no longer worked out) and the working time or day moved on: the
// headline of diamond 9999-22 is its stream at the working time, as a fresh start gives it and
// as its own day graph has it then, not the figure of the arrows drawn at 00:22. The stream
// shown is no calculation: ticking the setting again gives the same headline.
TEST_F(DiamondHeadlineTest, TheHeadlineIsTheStreamAtTheWorkingTime)
{
    struct Row {
        const char* change;
        int day;
        const char* time;
    } rows[] = {
        {"the working time", 16, "09:30"},
        {"the working day", 19, "00:22"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        ASSERT_NO_FATAL_FAILURE(useStreams(true));
        ASSERT_NO_FATAL_FAILURE(selectTime(16, QStringLiteral("00:22")));
        const QString drawn = freshHeadline();
        ASSERT_NO_FATAL_FAILURE(useStreams(false));
        ASSERT_NO_FATAL_FAILURE(selectTime(row.day, QString::fromLatin1(row.time)));
        const Headline unticked = doubleClickTheDiamond();
        const QString fresh = freshHeadline();
        ASSERT_NE(fresh, drawn) << "the stream has changed since the arrows were drawn";
        EXPECT_EQ(unticked.text, fresh);
        ASSERT_TRUE(unticked.atWorkingTime.Known);
        EXPECT_TRUE(unticked.text.startsWith(QStringLiteral("Tidal Stream = ")));
        const double rate = numtext::typedOrLeadingNumber(unticked.text.mid(15));
        EXPECT_NEAR(rate, unticked.atWorkingTime.Rate, 0.15) << unticked.text.toStdString();

        ASSERT_NO_FATAL_FAILURE(useStreams(true));
        const Headline ticked = doubleClickTheDiamond();
        EXPECT_EQ(ticked.text, unticked.text);
    }
}

} // namespace
} // namespace corvane
