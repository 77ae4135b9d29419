// The chart windows that show a chart file's content follow it with no key or click: while Edit
// Chart Parameters shows the area's portfolio and the chosen chart's calibration, the chart
// boundaries window its calibration, or Edit Cross Ref File its entries, the file is written (in
// place, renamed over, deleted and made anew, or by this program), and within about a second the
// window shows what a fresh start on the changed file shows. What the person did stays: the
// chosen chart stays chosen by its number, values typed and not saved stay, and a chosen entry
// gone from the file is said in the window.
#include "app/sample_program_fixture.h"
#include "app/views_follow_fixture.h"
#include "chart/chart_files.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_chart.h"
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

namespace chart_dialogs_follow {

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
    if (auto* edit = qobject_cast<FrmEditChart*>(window))
        return edit->List1;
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
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.view->name << ", " << wayName(row.way); }

class ChartDialogsFollow : public test::SampleProgramTest, public ::testing::WithParamInterface<Row> {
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

    static void act(Person person, QWidget* window)
    {
        QListWidget* list = listOf(window);
        // Each list window opens with its first line chosen, as a person starts there.
        if (list) {
            ASSERT_NO_FATAL_FAILURE(clickRow(list, person == Person::ChoseLine ? 1 : 0));
        }
        if (person != Person::Typed)
            return;
        if (auto* edit = qobject_cast<FrmEditChart*>(window))
            test::retype(edit->txtHeight, QStringLiteral("4321"));
        else if (auto* info = qobject_cast<FrmChartInfo*>(window))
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

const View kEditChartList{"Edit Chart Parameters' chart list", "mnuChartEdit", portfolioFile, firstChartRetitled};
const View kEditChartBoxes{"Edit Chart Parameters' boxes", "mnuChartEdit", shownCalibration, calibrationCorrected};
const View kEditChartListLost{"Edit Chart Parameters' chart list, the chosen chart taken out", "mnuChartEdit",
                              portfolioFile, firstChartRemoved};

std::vector<Row> rows()
{
    std::vector<Row> out;
    const std::pair<const View*, const char*> views[] = {
        {&kEditChartList, "EditChartList"},
        {&kEditChartBoxes, "EditChartBoxes"},
    };
    const std::pair<Way, const char*> ways[] = {
        {Way::InPlace, "InPlace"}, {Way::RenamedOver, "RenamedOver"}, {Way::MadeAnew, "MadeAnew"}, {Way::ThisProgram, "ThisProgram"}};
    for (const auto& [view, viewName] : views)
        for (const auto& [way, wayTag] : ways)
            out.push_back({std::string(viewName) + "_" + wayTag, view, way});
    out.push_back({"EditChartList_ChosenChartKeptByNumber", &kEditChartList, Way::RenamedOver, Person::ChoseLine});
    out.push_back({"EditChartBoxes_TypedValueKept", &kEditChartBoxes, Way::InPlace, Person::Typed});
    out.push_back({"EditChartList_ChosenChartGoneSaid", &kEditChartListLost, Way::InPlace, Person::ChoseGone});
    return out;
}

} // namespace chart_dialogs_follow

using ChartDialogsFollow = chart_dialogs_follow::ChartDialogsFollow;

TEST_P(ChartDialogsFollow, TheWindowShowsTheFileAsItNowStandsWithinASecond)
{
    const chart_dialogs_follow::Row& row = GetParam();
    const chart_dialogs_follow::View& v = *row.view;
    SCOPED_TRACE(std::string(v.name) + ", " + chart_dialogs_follow::wayName(row.way));
    ASSERT_NO_FATAL_FAILURE(startAgain());
    const QByteArray original = test::readFile(v.file());
    ASSERT_FALSE(original.isEmpty()) << v.file().toStdString();

    // What a fresh start shows on the changed file (the person's step taken there too, but for
    // choosing a line the file lost: nothing is chosen there).
    ASSERT_NO_FATAL_FAILURE(startOn(v, v.changed(original)));
    QStringList fresh;
    QString freshTitle;
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        if (row.person != chart_dialogs_follow::Person::ChoseGone)
            act(row.person, window);
        fresh = chart_dialogs_follow::seen(window);
        freshTitle = window->windowTitle();
    }));

    ASSERT_NO_FATAL_FAILURE(startOn(v, original));
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        act(row.person, window);
        const QStringList before = chart_dialogs_follow::seen(window);
        ASSERT_NE(before, fresh) << "the change does not show in " << v.name;
        ASSERT_NO_FATAL_FAILURE(change(v, row.way));
        auto settled = [&] {
            if (chart_dialogs_follow::seen(window) != fresh)
                return false;
            if (row.person != chart_dialogs_follow::Person::ChoseGone && window->windowTitle() != freshTitle)
                return false;
            if (row.person == chart_dialogs_follow::Person::ChoseGone || row.person == chart_dialogs_follow::Person::Typed)
                return !chart_dialogs_follow::note(window).isEmpty();
            return true;
        };
        views_follow::waitUntil(settled);
        const QStringList shown = chart_dialogs_follow::seen(window);
        EXPECT_EQ(shown, fresh) << (shown == before ? "the window still shows the file as it was"
                                                    : "the window shows neither the file as it was nor as it is")
                                << "\n  shows:\n    " << chart_dialogs_follow::lines(shown) << "\n  expected:\n    "
                                << chart_dialogs_follow::lines(fresh) << "\n  said: " << said();
        // The title names the chart chosen, as the file now calls it (a chosen chart gone leaves
        // nothing chosen, and the title empty, as a search that finds nothing does).
        if (row.person != chart_dialogs_follow::Person::ChoseGone) {
            EXPECT_EQ(window->windowTitle(), freshTitle)
                << "the window's title keeps the name the chosen chart had before the file changed";
        } else {
            EXPECT_EQ(window->windowTitle(), QString()) << "the title still names the chosen chart gone from the file";
        }
        if (row.person == chart_dialogs_follow::Person::ChoseGone) {
            EXPECT_FALSE(chart_dialogs_follow::note(window).isEmpty()) << "the chosen chart gone from the file is not said";
        }
        if (row.person == chart_dialogs_follow::Person::Typed) {
            EXPECT_FALSE(chart_dialogs_follow::note(window).isEmpty())
                << "the file's change under values typed and not saved is not said";
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(ChartWindows, ChartDialogsFollow, ::testing::ValuesIn(chart_dialogs_follow::rows()),
                         [](const ::testing::TestParamInfo<chart_dialogs_follow::Row>& info) { return info.param.test; });
