// Every write reaches every view that shows its file. While the chart shows the sample area's
// streams and wind at a working time the person set (the clock standing), or the diamond data
// window or the diamond editor is open over it, the area's diamond file, Refports.hc or the
// imported wind file is changed: by this program's writers, by another program in each way one
// saves, and in sequences of such changes (one after another, at the same size keeping the time
// of change, this program's write then another program's while something still holds the old
// file open, after F12 added a second file's diamond to the area's table). Nothing in the view is
// touched. Within a few seconds the view shows what a fresh start on the files as they stand
// shows, with the same steps taken.
#include "app/sample_program_fixture.h"
#include "app/chart_drawing.h"
#include "app/views_follow_fixture.h"
#include "app/followed_file_bytes.h"
#include "foundation/config.h"
#include "platform/folders.h"
#include "streams/diamond_file.h"
#include "streams/diamond_record.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/frm_select_l25.h"
#include "streams/windows/streams_dialogs.h"
#include "tides/port_file.h"
#include "tides/reference_ports.h"
#include "weather/wind_file.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace corvane;

namespace writes_reach_views {

const int16_t kDay = int16_t(QDate(2026, 6, 15).dayOfYear());

// Refports.hc with the port of record `port` named `name` and its M2 phase moved by `degrees`.
QByteArray renamedPort(const QByteArray& file, int port, const QString& name, int degrees)
{
    QByteArray out = file;
    const qsizetype at = qsizetype(port - 1) * kPortRecordLength;
    RefPortRecord r = unpackRefPortRecord(out.mid(at, kPortRecordLength));
    r.PortName = name;
    r.M2g = float((int(r.M2g) + degrees) % 360);
    out.replace(at, kPortRecordLength, packRefPortRecord(r));
    return out;
}

class WritesReachViews : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The streams and the imported wind's grid shown.
        ASSERT_TRUE(test::writeFile(WindFilePath(), test::windGridFile(18, 225)));
        ASSERT_TRUE(ChangeConfig([](ConfigRecord& c) {
            c.ShowTidalStreams = 1;
            c.ShowWindGrid = -1;
            c.UseManualWind = 0;
        }));
        streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return AreaDiamondFilePath(); };
        for (const QString& path : {AreaDiamondFilePath(), refPortsFilePath(), WindFilePath()})
            m_started[path] = test::readFile(path);
        // A second diamond file in TS, for F8: one diamond a little north of the area's first.
        DiamondRecord extra = Diamond[1];
        extra.ChartNo = 8888;
        extra.Lat += 0.05f;
        ASSERT_TRUE(writeDiamondFile(secondFile(), {extra}));
    }
    void TearDown() override
    {
        held.reset();
        resetStreamsDialogs();
        test::SampleProgramTest::TearDown();
    }

public:
    static QString secondFile() { return joinPath(joinPath(appFolder(), QStringLiteral("TS")), QStringLiteral("Second Area.l25")); }

    void filesAsStarted()
    {
        held.reset();
        for (auto it = m_started.cbegin(); it != m_started.cend(); ++it)
            ASSERT_TRUE(test::writeFile(it.key(), it.value())) << it.key().toStdString();
    }

    // The program started again on the same folders, the working time set, the Tools menu shown
    // and the chart on the screen.
    void startAgain()
    {
        test::SampleProgramTest::startAgain();
        if (HasFatalFailure())
            return;
        chooseWorkingTime(kDay, 2026, 10.0f);
        w().clockTimer()->stop();
        w().setItemVisible(QStringLiteral("mnuTools"), true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
        w().RedrawViewer();
        messages.clear();
    }

    // The chart's viewer as the screen holds it (what the last paint left there), as a text.
    QString chartOnScreen()
    {
        QWidget* viewport = w().chartPane()->oGdViewer()->viewport();
        const QPoint at = viewport->mapTo(&w(), QPoint(0, 0));
        const QImage shot = w().screen()
                                ->grabWindow(w().winId(), at.x(), at.y(), viewport->width(), viewport->height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        // Without the widgets over it (the thumbnail).
        QImage out = shot;
        QPainter painter(&out);
        for (QWidget* over : w().chartPane()->findChildren<QWidget*>())
            if (over != viewport && over->isVisible() && !over->isAncestorOf(viewport)
                && over->parentWidget() == viewport->parentWidget())
                painter.fillRect(QRect(over->mapTo(&w(), QPoint(0, 0)) - at, over->size()), Qt::black);
        painter.end();
        const QByteArray bits(reinterpret_cast<const char*>(out.constBits()), out.sizeInBytes());
        return QStringLiteral("chart picture ") + QString::fromLatin1(QCryptographicHash::hash(bits, QCryptographicHash::Md5).toHex());
    }

    // F8 on the second file, F11 to its diamond, F12: the diamond added to the area's table.
    void addSecondFilesDiamond()
    {
        streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return secondFile(); };
        withModals([&] { QTest::keyClick(w().chartWidget(), Qt::Key_F8); }, [&](QWidget* d) {
            if (auto* choice = qobject_cast<FrmSelectL25*>(d))
                QTest::mouseClick(choice->loadButton(), Qt::LeftButton);
            if (d->isVisible())
                shut(d);
        });
        streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return AreaDiamondFilePath(); };
        ASSERT_FALSE(w().chartPane()->state.SecondDiamondFileName.isEmpty()) << "F8 loaded no second file: " << said();
        const size_t before = Diamond.size();
        QTest::keyClick(w().chartWidget(), Qt::Key_F11);
        QTest::keyClick(w().chartWidget(), Qt::Key_F12);
        ASSERT_EQ(Diamond.size(), before + 1) << "F12 added no diamond: " << said();
        w().RedrawViewer();
    }

    // The chart's "Tidal Stream Details" on the area's first diamond (in the Tools mode).
    void openDiamondWindow(bool stepUp, const std::function<void(QWidget*)>& inside)
    {
        w().chartPane()->state.CursorLat = Diamond[1].Lat;
        w().chartPane()->state.CursorLon = Diamond[1].Lon;
        bool opened = false;
        withModals([&] { p().chartStreams.showDiamondInfo(); }, [&](QWidget* d) {
            auto* data = qobject_cast<FrmDiaInfo*>(d);
            if (!data || opened) {
                shut(d);
                return;
            }
            opened = true;
            if (stepUp)
                QTest::mouseClick(data->upButton(), Qt::LeftButton);
            inside(data);
            if (data->isVisible())
                data->reject();
        });
        ASSERT_TRUE(opened) << "the diamond data window did not open";
    }

    // Tools > Edit Tidal Diamonds, File > Open (the area's file), 9999-1 clicked.
    void openDiamondEditor(const std::function<void(QWidget*)>& inside)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), QStringLiteral("mnuDiamondsEdit")); }, [&](QWidget* d) {
            auto* editor = qobject_cast<FrmEditDiamond*>(d);
            if (!editor || opened) {
                shut(d);
                return;
            }
            opened = true;
            editor->openAction()->trigger();
            views_follow::clickLineNamed(editor->diamondList(), QStringLiteral("9999-1:"));
            inside(editor);
            answer = true;
            editor->reject();
        });
        ASSERT_TRUE(opened) << "the diamond editor did not open";
    }

    // Something that holds the area's diamond file open (a viewer, a backup), as another
    // program may while this one saves over it.
    std::unique_ptr<QFile> held;

private:
    QMap<QString, QByteArray> m_started;
};

// ---- The views

struct View {
    const char* test; // its name among the tests
    const char* name;
    // Opens the view on the program as it runs and calls `inside` while it is open.
    void (*open)(WritesReachViews&, const std::function<void(QWidget*)>& inside);
    // What a person reads in it.
    QString (*read)(WritesReachViews&, QWidget*);
};

QString diamondWindowRead(WritesReachViews&, QWidget* w)
{
    auto* d = static_cast<FrmDiaInfo*>(w);
    return d->dataLines().join(QLatin1Char('\n')) + QStringLiteral("\nrate: ") + d->rateText();
}

QString diamondEditorRead(WritesReachViews&, QWidget* w)
{
    return views_follow::seen(w).join(QLatin1Char('\n'));
}

const View kChart{"Chart", "chart", [](WritesReachViews&, const std::function<void(QWidget*)>& in) { in(nullptr); },
                  [](WritesReachViews& t, QWidget*) { return t.chartOnScreen(); }};
const View kDiamondWindow{"DiamondWindow", "diamond data window",
                          [](WritesReachViews& t, const std::function<void(QWidget*)>& in) { t.openDiamondWindow(false, in); },
                          diamondWindowRead};
const View kSteppedDiamondWindow{"SteppedDiamondWindow", "diamond data window stepped once (Up)",
                                 [](WritesReachViews& t, const std::function<void(QWidget*)>& in) { t.openDiamondWindow(true, in); },
                                 diamondWindowRead};
const View kDiamondEditor{"DiamondEditor", "diamond editor",
                          [](WritesReachViews& t, const std::function<void(QWidget*)>& in) { t.openDiamondEditor(in); },
                          diamondEditorRead};

// ---- The sequences of changes

struct Sequence {
    const char* test;
    const char* name;
    bool chartOnly; // a file only the chart shows
    // Done on the running program before the view opens (and again before the fresh start's).
    void (*before)(WritesReachViews&);
    // The files changed; `taken()` waits, while a view is open, until it has shown the change
    // made so far (a second change made after the first was taken in), and does nothing on the
    // files of a fresh start.
    void (*change)(WritesReachViews&, const std::function<void()>& taken);
};

void nothing(WritesReachViews&) {}

const Sequence kSequences[] = {
    {"InPlace", "the area's diamonds written in place by another program", false, nothing,
     [](WritesReachViews&, const std::function<void()>&) {
         const QString path = AreaDiamondFilePath();
         views_follow::writeChanged(path, test::diamondsTurned(test::readFile(path), 90), views_follow::Way::InPlace);
     }},
    {"RenamedOver", "the area's diamonds saved by another program as a new file renamed over the old", false, nothing,
     [](WritesReachViews&, const std::function<void()>&) {
         const QString path = AreaDiamondFilePath();
         views_follow::writeChanged(path, test::diamondsTurned(test::readFile(path), 90), views_follow::Way::RenamedOver);
     }},
    {"MadeAgain", "the area's diamonds deleted and made again by another program", false, nothing,
     [](WritesReachViews&, const std::function<void()>&) {
         const QString path = AreaDiamondFilePath();
         views_follow::writeChanged(path, test::diamondsTurned(test::readFile(path), 90), views_follow::Way::MadeAnew);
     }},
    {"RenamedOverThenInPlace", "renamed over, then written in place, one after the other", false, nothing,
     [](WritesReachViews&, const std::function<void()>& taken) {
         const QString path = AreaDiamondFilePath();
         views_follow::writeChanged(path, test::diamondsTurned(test::readFile(path), 90), views_follow::Way::RenamedOver);
         taken();
         views_follow::writeChanged(path, test::diamondsTurned(test::readFile(path), 90), views_follow::Way::InPlace);
     }},
    {"SameSizeKeepingItsTime", "written in place twice at the same size, the second keeping the time of change (twice within the file "
     "system's tick, or a copy that keeps times)",
     false, nothing,
     [](WritesReachViews&, const std::function<void()>& taken) {
         const QString path = AreaDiamondFilePath();
         views_follow::writeChanged(path, test::diamondsTurned(test::readFile(path), 90), views_follow::Way::InPlace);
         taken();
         const QDateTime time = QFileInfo(path).lastModified();
         views_follow::writeChanged(path, test::diamondsTurned(test::readFile(path), 90), views_follow::Way::InPlace);
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime));
     }},
    {"OwnWriteThenInPlaceWhileHeldOpen", "this program's diamond writer, then another program's write in place, while something holds the old file open",
     false, nothing,
     [](WritesReachViews& t, const std::function<void()>& taken) {
         const QString path = AreaDiamondFilePath();
         t.held = std::make_unique<QFile>(path);
         ASSERT_TRUE(t.held->open(QIODevice::ReadOnly));
         std::vector<DiamondRecord> records = readDiamondFile(path).records;
         for (DiamondRecord& d : records)
             for (float& dir : d.Dir)
                 if (dir != 0.0f)
                     dir = float((int(dir) + 45) % 360);
         QString error;
         ASSERT_TRUE(writeDiamondFile(path, records, &error)) << error.toStdString();
         taken();
         views_follow::writeChanged(path, test::diamondsTurned(test::readFile(path), 90), views_follow::Way::InPlace);
     }},
    {"InPlaceAfterF12", "F12 adds the second file's diamond, then another program writes the area's diamonds in place",
     false, [](WritesReachViews& t) { t.addSecondFilesDiamond(); },
     [](WritesReachViews&, const std::function<void()>&) {
         const QString path = AreaDiamondFilePath();
         views_follow::writeChanged(path, test::diamondsTurned(test::readFile(path), 90), views_follow::Way::InPlace);
     }},
    {"RefPortsTwice", "Refports.hc written in place by another program twice, the port of the second diamond renamed each time",
     false, nothing,
     [](WritesReachViews&, const std::function<void()>& taken) {
         const QString path = refPortsFilePath();
         const int port = int(Diamond[2].RefPortNo);
         views_follow::writeChanged(path, renamedPort(test::readFile(path), port, QStringLiteral("DoverA"), 30),
                                    views_follow::Way::InPlace);
         taken();
         views_follow::writeChanged(path, renamedPort(test::readFile(path), port, QStringLiteral("DoverB"), 30),
                                    views_follow::Way::InPlace);
     }},
    {"WindFileSameSizeKeepingItsTime", "~wind.dat written in place twice at the same size, the second keeping the time of change",
     true, nothing,
     [](WritesReachViews&, const std::function<void()>& taken) {
         const QString path = WindFilePath();
         views_follow::writeChanged(path, test::windGridFile(30, 270), views_follow::Way::InPlace);
         taken();
         const QDateTime time = QFileInfo(path).lastModified();
         views_follow::writeChanged(path, test::windGridFile(12, 90), views_follow::Way::InPlace);
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime));
     }},
};

struct Row {
    const View* view;
    const Sequence* sequence;
};

std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.view->name << ": " << r.sequence->name; }

std::vector<Row> rows()
{
    std::vector<Row> out;
    for (const View* v : {&kChart, &kDiamondWindow, &kSteppedDiamondWindow, &kDiamondEditor})
        for (const Sequence& s : kSequences)
            if (!s.chartOnly || v == &kChart)
                out.push_back({v, &s});
    return out;
}

class ViewAfterChanges : public WritesReachViews, public ::testing::WithParamInterface<Row> {};

// The lines of `a` that `b` does not hold.
QStringList linesApart(const QString& a, const QString& b)
{
    const QStringList other = b.split(QLatin1Char('\n'));
    QStringList out;
    for (const QString& line : a.split(QLatin1Char('\n')))
        if (!other.contains(line))
            out << line;
    return out;
}

TEST_P(ViewAfterChanges, ShowsWhatAFreshStartOnTheFilesShows)
{
    const View& view = *GetParam().view;
    const Sequence& sequence = *GetParam().sequence;

    // A fresh start on the files as the sequence leaves them, the same steps taken first.
    ASSERT_NO_FATAL_FAILURE(filesAsStarted());
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(sequence.before(*this));
    ASSERT_NO_FATAL_FAILURE(sequence.change(*this, [] {}));
    held.reset();
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(sequence.before(*this));
    QString fresh;
    view.open(*this, [&](QWidget* w) { fresh = view.read(*this, w); });

    // The program running while the files change under the open view.
    ASSERT_NO_FATAL_FAILURE(filesAsStarted());
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(sequence.before(*this));
    view.open(*this, [&](QWidget* w) {
        const QString before = view.read(*this, w);
        ASSERT_NE(before, fresh) << "the changes are not ones the " << view.name << " shows";
        QString last = before;
        ASSERT_NO_FATAL_FAILURE(sequence.change(*this, [&] {
            // The change so far taken in before the next is made.
            test::waitForEvent([&] { return view.read(*this, w) != last; }, 3000);
            last = view.read(*this, w);
        }));
        const bool followed = test::waitForEvent([&] { return view.read(*this, w) == fresh; }, 3000);
        const QString shown = view.read(*this, w);
        EXPECT_TRUE(followed) << "the " << view.name << " shows "
                              << (shown == before ? "the files as they were before the changes"
                                  : shown == last ? "the files as they were before the last change"
                                                  : "the files neither as a fresh start shows them nor as they were")
                              << "\n  shown where a fresh start shows otherwise:\n    " << views_follow::lines(linesApart(shown, fresh))
                              << "\n  a fresh start shows:\n    " << views_follow::lines(linesApart(fresh, shown))
                              << "\n  said: " << said();
    });
    held.reset();
}

INSTANTIATE_TEST_SUITE_P(Sequences, ViewAfterChanges, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.view->test) + "_" + info.param.sequence->test;
                         });

// ---- The program's writers of the area's diamond file x the chart that shows it

struct Writer {
    const char* test;
    const char* name;
    void (*before)(WritesReachViews&);
    // The window that writes, opened on the running program; `inside` runs while it is open.
    void (*window)(WritesReachViews&, const std::function<void(QWidget*)>& inside);
    // The write, done in that window: the diamond editor open on the area's file with 9999-1
    // chosen, or the diamond data window on the area's first diamond.
    void (*write)(QWidget*);
};

void inDiamondEditor(WritesReachViews& t, const std::function<void(QWidget*)>& inside) { t.openDiamondEditor(inside); }
void inDiamondWindow(WritesReachViews& t, const std::function<void(QWidget*)>& inside) { t.openDiamondWindow(false, inside); }

// A line of the diamond data window's list clicked, as a person chooses what to change.
void clickDataLine(FrmDiaInfo* w, int row)
{
    QListWidget* list = w->dataList();
    ASSERT_LT(row, list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The chosen line's diamond in the editor's boxes: every direction typed as `dir`.
void directionsTyped(QWidget* w, const QString& dir)
{
    for (int k = 0; k < 13; ++k)
        test::retype(static_cast<FrmEditDiamond*>(w)->dirBox(k), dir);
}

void changeDiamond22(QWidget* w)
{
    auto* e = static_cast<FrmEditDiamond*>(w);
    views_follow::clickLineNamed(e->diamondList(), QStringLiteral("9999-22:"));
    directionsTyped(e, QStringLiteral("160"));
    QTest::mouseClick(e->changeButton(), Qt::LeftButton);
}

const Writer kWriters[] = {
    {"EditorChange", "Edit Tidal Diamonds: 9999-22's directions 160, Change Selected", nothing, inDiamondEditor,
     changeDiamond22},
    {"EditorChangeAfterF12", "after F12, Edit Tidal Diamonds: 9999-22's directions 160, Change Selected",
     [](WritesReachViews& t) { t.addSecondFilesDiamond(); }, inDiamondEditor, changeDiamond22},
    {"EditorAddAnEntry", "Edit Tidal Diamonds: 9999-1 with directions 160 and chart 7777, Add an Entry", nothing,
     inDiamondEditor,
     [](QWidget* w) {
         auto* e = static_cast<FrmEditDiamond*>(w);
         directionsTyped(e, QStringLiteral("160"));
         test::retype(e->chartBox(), QStringLiteral("7777"));
         QTest::mouseClick(e->addButton(), Qt::LeftButton);
     }},
    {"EditorDelete", "Edit Tidal Diamonds: 9999-1 deleted", nothing, inDiamondEditor,
     [](QWidget* w) { QTest::mouseClick(static_cast<FrmEditDiamond*>(w)->deleteButton(), Qt::LeftButton); }},
    {"DataWindowChange", "Tidal Stream Details: every hour's direction 160, Change This Data", nothing, inDiamondWindow,
     [](QWidget* w) {
         auto* d = static_cast<FrmDiaInfo*>(w);
         for (int line = 6; line <= 18; ++line) {
             clickDataLine(d, line);
             test::retype(d->text(0), QStringLiteral("160"));
             QTest::mouseClick(d->changeButton(), Qt::LeftButton);
         }
     }},
    {"DataWindowChangeAfterF12", "after F12, Tidal Stream Details: every hour's direction 160, Change This Data",
     [](WritesReachViews& t) { t.addSecondFilesDiamond(); }, inDiamondWindow,
     [](QWidget* w) {
         auto* d = static_cast<FrmDiaInfo*>(w);
         for (int line = 6; line <= 18; ++line) {
             clickDataLine(d, line);
             test::retype(d->text(0), QStringLiteral("160"));
             QTest::mouseClick(d->changeButton(), Qt::LeftButton);
         }
     }},
    {"DataWindowDelete", "Tidal Stream Details: Delete Entry", nothing, inDiamondWindow,
     [](QWidget* w) { QTest::mouseClick(static_cast<FrmDiaInfo*>(w)->deleteButton(), Qt::LeftButton); }},
};

std::ostream& operator<<(std::ostream& os, const Writer& w) { return os << w.name; }

class ChartAfterAWriter : public WritesReachViews, public ::testing::WithParamInterface<Writer> {
public:
    // The writer's window opened, its write done in it, the window closed.
    void written(const Writer& writer)
    {
        const QByteArray before = test::readFile(AreaDiamondFilePath());
        writer.window(*this, [&](QWidget* w) { writer.write(w); });
        ASSERT_TRUE(test::readFile(AreaDiamondFilePath()) != before) << writer.name << " wrote nothing: " << said();
    }
};

TEST_P(ChartAfterAWriter, ShowsWhatAFreshStartOnTheFileShows)
{
    const Writer& writer = GetParam();
    ASSERT_NO_FATAL_FAILURE(filesAsStarted());
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(writer.before(*this));
    ASSERT_NO_FATAL_FAILURE(written(writer));
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(writer.before(*this));
    const QString fresh = chartOnScreen();

    ASSERT_NO_FATAL_FAILURE(filesAsStarted());
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(writer.before(*this));
    const QString before = chartOnScreen();
    ASSERT_NE(before, fresh) << "the write is not one the chart shows";
    ASSERT_NO_FATAL_FAILURE(written(writer));
    const bool followed = test::waitForEvent([&] { return chartOnScreen() == fresh; }, 3000);
    EXPECT_TRUE(followed) << "the chart shows "
                          << (chartOnScreen() == before ? "the diamonds as they were before the write"
                                                        : "the diamonds neither as before nor as a fresh start")
                          << "; said: " << said();
}

INSTANTIATE_TEST_SUITE_P(Writers, ChartAfterAWriter, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.test); });

} // namespace writes_reach_views
