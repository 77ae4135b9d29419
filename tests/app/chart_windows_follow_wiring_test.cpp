// The chart boundaries window and Edit Cross Ref File follow the files they show with no key or
// click: while the boundaries window shows the chart's calibration, or Edit Cross Ref File the
// area's entries, the file is written (in place, renamed over, deleted and made anew, or by this
// program), and within about a second the window shows what a fresh start on the changed file
// shows. What the person did stays: the chosen entry stays chosen by its chart number, values
// typed and not written stay (and the change under them is said), and a chosen entry gone from
// the file is said in the window.
#include "app/sample_program_fixture.h"
#include "app/views_follow_fixture.h"
#include "chart/chart_files.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "foundation/config.h"
#include "platform/file_follow.h"
#include "platform/folders.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace corvane;

namespace chart_windows_follow {

using views_follow::seen;
using views_follow::note;
using views_follow::lines;
using views_follow::Way;
using views_follow::wayName;
using views_follow::writeChanged;

QString portfolioFile() { return portfolioPath(appFolder(), Config.PortfolioName); }
QString shownCalibration() { return chartFile(Config.ChartPath.trimmed(), QStringLiteral(".cht")); }

// The first chart of the portfolio renamed.
QByteArray firstChartRetitled(QByteArray bytes)
{
    PortfolioChart chart = PortfolioChart::unpack(bytes.left(PortfolioChart::RecordLength));
    chart.chartName = QStringLiteral("Dover Strait Approaches");
    bytes.replace(0, PortfolioChart::RecordLength, chart.pack());
    return bytes;
}

// The first chart of the portfolio taken out.
QByteArray firstChartRemoved(QByteArray bytes) { return bytes.mid(PortfolioChart::RecordLength); }

// The first two charts of the portfolio in each other's place.
QByteArray firstTwoChartsSwapped(QByteArray bytes)
{
    const int n = PortfolioChart::RecordLength;
    const QByteArray first = bytes.mid(0, n);
    bytes.replace(0, n, bytes.mid(n, n));
    bytes.replace(n, n, first);
    return bytes;
}

// The calibration's record 1 with its scale and its upper latitude changed, as a surveyor's
// correction would.
QByteArray calibrationCorrected(QByteArray bytes)
{
    ChartCalibration c = ChartCalibration::unpack(bytes.left(ChartCalibration::RecordLength));
    c.chartScale = c.chartScale * 2;
    c.upperLat += 0.01f;
    bytes.replace(0, ChartCalibration::RecordLength, c.pack());
    return bytes;
}

void clickRow(QListWidget* list, int row)
{
    ASSERT_LT(row, list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The list of the window that a person chooses in.
QListWidget* listOf(QWidget* window)
{
    if (auto* xrf = qobject_cast<FrmEditXrf*>(window))
        return xrf->List1;
    return nullptr;
}

enum class Person {
    Nothing,   // the window as it opened (the first line chosen where it has a list)
    ChoseLine, // the second line chosen: chosen again by its chart number
    Typed,     // a value typed and not saved: it stays as typed
    ChoseGone, // the first line chosen, and the file lost it: nothing chosen, and that is said
};

struct View {
    const char* name;
    const char* item; // the main-menu item that opens the window
    std::function<QString()> file;
    std::function<QByteArray(const QByteArray&)> changed;
};

struct Row {
    std::string test;
    const View* view;
    Way way;
    Person person = Person::Nothing;
    int freshRow = -1; // the line chosen on a fresh start on the changed file, when not the one chosen before
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.view->name << ", " << wayName(row.way); }

class ChartWindowsFollow : public test::SampleProgramTest, public ::testing::WithParamInterface<Row> {
protected:
    void startOn(const View& v, const QByteArray& bytes)
    {
        ASSERT_TRUE(test::writeFile(v.file(), bytes)) << v.file().toStdString();
        ASSERT_NO_FATAL_FAILURE(startAgain());
    }

    void inView(const View& v, const std::function<void(QWidget*)>& inside)
    {
        ASSERT_TRUE(views_follow::inWindowOf(w(), v.item, inside)) << v.item;
    }

    static void act(Person person, QWidget* window, int row = -1)
    {
        QListWidget* list = listOf(window);
        // A person starts on the first line of a list window.
        if (list) {
            ASSERT_NO_FATAL_FAILURE(clickRow(list, row >= 0 ? row : person == Person::ChoseLine ? 1 : 0));
        }
        if (person != Person::Typed)
            return;
        if (auto* info = qobject_cast<FrmChartInfo*>(window))
            test::retype(info->txtTopPix, QStringLiteral("17"));
        else if (auto* xrf = qobject_cast<FrmEditXrf*>(window))
            test::retype(xrf->txtChartName, QStringLiteral("Varne Bank"));
    }

    void change(const View& v, Way way)
    {
        const QString path = v.file();
        const QByteArray bytes = v.changed(test::readFile(path));
        writeChanged(path, bytes, way);
    }
};

const View kBoundaries{"the chart boundaries window's boxes", "mnuChartBoundaries", shownCalibration, calibrationCorrected};
const View kXrfEntries{"Edit Cross Ref File's entries", "mnuXrfEdit", portfolioFile, firstChartRetitled};
const View kXrfEntriesSwapped{"Edit Cross Ref File's entries, the first two charts swapped", "mnuXrfEdit", portfolioFile,
                              firstTwoChartsSwapped};
const View kXrfEntriesLost{"Edit Cross Ref File's entries, the chosen chart taken out", "mnuXrfEdit", portfolioFile,
                           firstChartRemoved};

std::vector<Row> rows()
{
    std::vector<Row> out;
    const std::pair<const View*, const char*> views[] = {
        {&kBoundaries, "Boundaries"},
        {&kXrfEntries, "XrfEntries"},
    };
    const std::pair<Way, const char*> ways[] = {
        {Way::InPlace, "InPlace"}, {Way::RenamedOver, "RenamedOver"}, {Way::MadeAnew, "MadeAnew"}, {Way::ThisProgram, "ThisProgram"}};
    for (const auto& [view, viewName] : views)
        for (const auto& [way, wayTag] : ways)
            out.push_back({std::string(viewName) + "_" + wayTag, view, way});
    out.push_back({"Boundaries_TypedValueKept", &kBoundaries, Way::InPlace, Person::Typed});
    // The second chart chosen is first in the file now: chosen there, by its number.
    out.push_back({"XrfEntries_ChosenChartKeptByNumber", &kXrfEntriesSwapped, Way::RenamedOver, Person::ChoseLine, 0});
    out.push_back({"XrfEntries_TypedValueKept", &kXrfEntries, Way::InPlace, Person::Typed});
    out.push_back({"XrfEntries_ChosenChartGoneSaid", &kXrfEntriesLost, Way::InPlace, Person::ChoseGone});
    return out;
}

} // namespace chart_windows_follow

using ChartWindowsFollow = chart_windows_follow::ChartWindowsFollow;
using ChartWindowsFollowTyped = chart_windows_follow::ChartWindowsFollow;

TEST_P(ChartWindowsFollow, TheWindowShowsTheFileAsItNowStandsWithinASecond)
{
    const chart_windows_follow::Row& row = GetParam();
    const chart_windows_follow::View& v = *row.view;
    SCOPED_TRACE(std::string(v.name) + ", " + chart_windows_follow::wayName(row.way));
    ASSERT_NO_FATAL_FAILURE(startAgain());
    const QByteArray original = test::readFile(v.file());
    ASSERT_FALSE(original.isEmpty()) << v.file().toStdString();

    // What a fresh start shows on the changed file (the person's step taken there too, but for
    // choosing a line the file lost: nothing is chosen there).
    ASSERT_NO_FATAL_FAILURE(startOn(v, v.changed(original)));
    QStringList fresh;
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        if (row.person != chart_windows_follow::Person::ChoseGone)
            act(row.person, window, row.freshRow);
        fresh = chart_windows_follow::seen(window);
    }));

    ASSERT_NO_FATAL_FAILURE(startOn(v, original));
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        act(row.person, window);
        const QStringList before = chart_windows_follow::seen(window);
        ASSERT_NE(before, fresh) << "the change does not show in " << v.name;
        ASSERT_NO_FATAL_FAILURE(change(v, row.way));
        auto settled = [&] {
            if (chart_windows_follow::seen(window) != fresh)
                return false;
            if (row.person == chart_windows_follow::Person::ChoseGone || row.person == chart_windows_follow::Person::Typed)
                return !chart_windows_follow::note(window).isEmpty();
            return true;
        };
        views_follow::waitUntil(settled);
        const QStringList shown = chart_windows_follow::seen(window);
        EXPECT_EQ(shown, fresh) << (shown == before ? "the window still shows the file as it was"
                                                    : "the window shows neither the file as it was nor as it is")
                                << "\n  shows:\n    " << chart_windows_follow::lines(shown) << "\n  expected:\n    "
                                << chart_windows_follow::lines(fresh) << "\n  said: " << said();
        if (row.person == chart_windows_follow::Person::ChoseGone) {
            EXPECT_FALSE(chart_windows_follow::note(window).isEmpty()) << "the chosen chart gone from the file is not said";
        }
        if (row.person == chart_windows_follow::Person::Typed) {
            EXPECT_FALSE(chart_windows_follow::note(window).isEmpty())
                << "the file's change under values typed and not saved is not said";
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(ChartWindows, ChartWindowsFollow, ::testing::ValuesIn(chart_windows_follow::rows()),
                         [](const ::testing::TestParamInfo<chart_windows_follow::Row>& info) { return info.param.test; });

// Values typed for an entry whose chart another program took out of the file stay in the boxes,
// with the list they were typed against, and the loss is said: nothing the person typed is
// dropped under them.
TEST_F(ChartWindowsFollowTyped, ValuesTypedForAChartTheFileLostStayAndTheLossIsSaid)
{
    using namespace chart_windows_follow;
    ASSERT_NO_FATAL_FAILURE(startAgain());
    const QString path = portfolioFile();
    const QByteArray original = test::readFile(path);
    ASSERT_FALSE(original.isEmpty()) << path.toStdString();
    inView(kXrfEntries, [&](QWidget* window) {
        auto* xrf = qobject_cast<FrmEditXrf*>(window);
        ASSERT_TRUE(xrf);
        ASSERT_NO_FATAL_FAILURE(clickRow(xrf->List1, 0));
        test::retype(xrf->txtChartName, QStringLiteral("Varne Bank"));
        const QStringList before = seen(window);
        ASSERT_TRUE(test::writeFile(path, firstChartRemoved(original)));
        QElapsedTimer t;
        t.start();
        while (note(window).isEmpty() && t.elapsed() < 1500)
            QTest::qWait(20);
        EXPECT_FALSE(note(window).isEmpty()) << "the chart gone from under the typed values is not said";
        const QStringList shown = seen(window);
        EXPECT_EQ(shown, before) << "the typed values or the list they were typed against were dropped"
                                 << "\n  shows:\n    " << lines(shown);
        EXPECT_EQ(xrf->txtChartName->text(), QStringLiteral("Varne Bank")) << "the typed chart name was lost";
    });
}
