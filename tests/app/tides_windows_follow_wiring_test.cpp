// The tides windows that list a port file follow it: while the window is open the file is
// written (in place, a new file renamed over it, deleted and made anew, or by this program), and
// within about a second the window shows what it shows when opened afresh on the changed file,
// read as a person reads it. A port chosen stays chosen by its name wherever its line went, a
// depth typed and not entered stays, and a chosen port gone from the file is said in the window.
#include "app/sample_program_fixture.h"
#include "app/views_follow_fixture.h"
#include "foundation/config.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "tides/port_file.h"
#include "tides/windows/frm_chartdepth.h"
#include "tides/windows/frm_hc_copy.h"
#include "tides/windows/frm_port_name.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace corvane;

namespace tides_windows_follow {

using views_follow::seen;
using views_follow::note;
using views_follow::lines;
using views_follow::Way;
using views_follow::wayName;
using views_follow::writeChanged;

QString portsPath() { return areaPortsFilePath(Config.PortsFileName); }

PortRecord portAt(const QByteArray& bytes, int record)
{
    return unpackPortRecord(bytes.mid(qsizetype(record - 1) * kPortRecordLength, kPortRecordLength));
}

// The port the person keeps chosen (the third of the file) and the one the file loses (the first).
QString keptPort(const QByteArray& original) { return portAt(original, 3).shownName().trimmed(); }
QString lostPort(const QByteArray& original) { return portAt(original, 1).shownName().trimmed(); }

// Another program took the first port out, gave the third a user depth of 1.5 m more, and put
// a new port at the end.
QByteArray portsChanged(const QByteArray& original)
{
    QByteArray out = original.mid(kPortRecordLength);
    PortRecord third = portAt(original, 3);
    third.UserDepth += 1.5f;
    out.replace(kPortRecordLength, kPortRecordLength, packPortRecord(third).left(kPortRecordLength));
    PortRecord added = portAt(original, 2);
    added.PortName = QStringLiteral("SOVEREIGN HARBOUR").leftJustified(31, QLatin1Char(' '));
    out += packPortRecord(added).left(kPortRecordLength);
    return out;
}

// The line of a list holding port `name` clicked.
void clickPort(QListWidget* list, const QString& name)
{
    for (int row = 0; row < list->count(); ++row) {
        const QString text = list->item(row)->text();
        if (text.trimmed() == name || text.trimmed().endsWith(QStringLiteral("  ") + name)) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            return;
        }
    }
    ADD_FAILURE() << "no line " << name.toStdString();
}

// A tides window, opened as its menu item opens it, and the list its ports are chosen in.
struct Window {
    const char* name;
    std::function<std::unique_ptr<QDialog>(QWidget* parent)> open;
    std::function<QListWidget*(QDialog*)> ports;
    // Done once it opened, before anything is read (a file clicked).
    std::function<void(QDialog*)> opened = {};
};

const Window kChartDepth{"User Depth and Notes",
                         [](QWidget* parent) { return std::make_unique<FrmChartdepth>(nullptr, parent); },
                         [](QDialog* d) { return static_cast<FrmChartdepth*>(d)->List1; }};
const Window kPortsCopy{"Ports Copy Utility's source list",
                        [](QWidget* parent) { return std::make_unique<FrmHCcopy>(nullptr, parent); },
                        [](QDialog* d) { return static_cast<FrmHCcopy*>(d)->List1; },
                        [](QDialog* d) { clickPort(static_cast<FrmHCcopy*>(d)->fillist, QFileInfo(portsPath()).fileName()); }};
const Window kPortName{"Home Port Configuration",
                       [](QWidget* parent) { return std::make_unique<FrmPortName>(nullptr, parent); },
                       [](QDialog* d) { return static_cast<FrmPortName*>(d)->portlist2; }};

enum class Person {
    Nothing,   // the window as a fresh start shows it
    ChoseLine, // the third port chosen: chosen again by its name, wherever its line went
    Typed,     // the third port chosen and a depth typed, not entered: the depth stays as typed
    ChoseGone, // the first port chosen, and the file lost it: nothing chosen, and the window says so
};

struct Row {
    std::string test;
    const Window* window;
    Way way;
    Person person = Person::Nothing;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.window->name << ", " << wayName(row.way); }

class TidesWindowsFollow : public test::SampleProgramTest, public ::testing::WithParamInterface<Row> {
public:
    void startOn(const QByteArray& bytes)
    {
        ASSERT_TRUE(test::writeFile(portsPath(), bytes)) << portsPath().toStdString();
        ASSERT_NO_FATAL_FAILURE(startAgain());
    }

    void act(Person person, QDialog* window, const QByteArray& original)
    {
        QListWidget* list = GetParam().window->ports(window);
        switch (person) {
        case Person::Nothing:
            break;
        case Person::ChoseLine:
            clickPort(list, keptPort(original));
            break;
        case Person::Typed:
            clickPort(list, keptPort(original));
            if (auto* depth = qobject_cast<FrmChartdepth*>(window))
                test::retype(depth->depth, QStringLiteral("3.5"));
            break;
        case Person::ChoseGone:
            clickPort(list, lostPort(original));
            break;
        }
    }

    void change(Way way, const QByteArray& bytes)
    {
        const QString path = portsPath();
        writeChanged(path, bytes, way);
    }

    // The window opened on the ports file as it stands, worked with `inside`.
    void inWindow(const std::function<void(QDialog*)>& inside)
    {
        const Window& v = *GetParam().window;
        std::unique_ptr<QDialog> window = v.open(&w());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get())) << v.name;
        if (v.opened)
            v.opened(window.get());
        inside(window.get());
        window->reject();
    }
};

std::vector<Row> rows()
{
    std::vector<Row> out;
    const std::pair<const Window*, const char*> windows[] = {
        {&kChartDepth, "ChartDepth"}, {&kPortsCopy, "PortsCopySource"}, {&kPortName, "PortName"}};
    const std::pair<Way, const char*> ways[] = {
        {Way::InPlace, "InPlace"}, {Way::RenamedOver, "RenamedOver"}, {Way::MadeAnew, "MadeAnew"}, {Way::ThisProgram, "ThisProgram"}};
    for (const auto& [window, windowName] : windows)
        for (const auto& [way, wayTag] : ways)
            out.push_back({std::string(windowName) + "_" + wayTag, window, way});
    out.push_back({"ChartDepth_ChosenPortKeptByName", &kChartDepth, Way::InPlace, Person::ChoseLine});
    out.push_back({"ChartDepth_TypedDepthKept", &kChartDepth, Way::RenamedOver, Person::Typed});
    out.push_back({"ChartDepth_ChosenPortGoneSaid", &kChartDepth, Way::InPlace, Person::ChoseGone});
    out.push_back({"PortsCopySource_PickedPortKeptByName", &kPortsCopy, Way::RenamedOver, Person::ChoseLine});
    out.push_back({"PortName_ChosenPortKeptByName", &kPortName, Way::InPlace, Person::ChoseLine});
    out.push_back({"PortName_ChosenPortGoneSaid", &kPortName, Way::ThisProgram, Person::ChoseGone});
    return out;
}

} // namespace tides_windows_follow

using tides_windows_follow::TidesWindowsFollow;

TEST_P(TidesWindowsFollow, TheWindowShowsThePortsFileAsItNowStandsWithinASecond)
{
    const tides_windows_follow::Row& row = GetParam();
    SCOPED_TRACE(std::string(row.window->name) + ", " + tides_windows_follow::wayName(row.way));
    const QByteArray original = test::readFile(tides_windows_follow::portsPath());
    ASSERT_GE(original.size(), 3 * kPortRecordLength) << "the sample ports file has fewer than three ports";
    const QByteArray changed = tides_windows_follow::portsChanged(original);

    // What the window shows opened afresh on the changed file (the person's step taken there
    // too; a port the file lost cannot be chosen there).
    ASSERT_NO_FATAL_FAILURE(startOn(changed));
    QStringList fresh;
    ASSERT_NO_FATAL_FAILURE(inWindow([&](QDialog* window) {
        if (row.person != tides_windows_follow::Person::ChoseGone)
            act(row.person, window, original);
        fresh = tides_windows_follow::seen(window);
    }));

    // The window open while the file changes under it.
    ASSERT_NO_FATAL_FAILURE(startOn(original));
    ASSERT_NO_FATAL_FAILURE(inWindow([&](QDialog* window) {
        act(row.person, window, original);
        const QStringList before = tides_windows_follow::seen(window);
        ASSERT_NE(before, fresh) << "the change does not show in " << row.window->name;
        ASSERT_NO_FATAL_FAILURE(change(row.way, changed));
        const QString gone = tides_windows_follow::lostPort(original);
        auto settled = [&] {
            return tides_windows_follow::seen(window) == fresh
                && (row.person != tides_windows_follow::Person::ChoseGone || tides_windows_follow::note(window).contains(gone));
        };
        views_follow::waitUntil(settled);
        const QStringList shown = tides_windows_follow::seen(window);
        EXPECT_EQ(shown, fresh) << (shown == before ? "the window still shows the ports file as it was"
                                                    : "the window shows neither the ports file as it was nor as it is")
                                << "\n  shows:\n    " << tides_windows_follow::lines(shown) << "\n  expected:\n    "
                                << tides_windows_follow::lines(fresh) << "\n  said: " << said();
        if (row.person == tides_windows_follow::Person::ChoseGone) {
            EXPECT_TRUE(tides_windows_follow::note(window).contains(gone))
                << "the chosen port gone from the file is not said; the window's note: \""
                << tides_windows_follow::note(window).toStdString() << "\"";
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(TidesWindows, TidesWindowsFollow, ::testing::ValuesIn(tides_windows_follow::rows()),
                         [](const ::testing::TestParamInfo<tides_windows_follow::Row>& info) { return info.param.test; });
