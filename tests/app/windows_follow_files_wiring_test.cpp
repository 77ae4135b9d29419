// An open window that shows what a file holds follows that file without a touch: while the
// diamond data window, the tide window or the polar editor is open, its file is changed on the
// disk (by another program in each way a program saves, or by this program's own writer) and
// nothing in the window is touched. Within about a second the window shows what a window opened
// afresh on the changed file shows; what the person typed and has not applied stays, the chosen
// diamond or port stays by its name wherever the file now holds it, and one the file no longer
// holds is said, never replaced by another.
#include "menu_items.h"
#include "sample_program_fixture.h"

#include "instruments/instrument_service.h"
#include "instruments/windows/frm_track_select.h"
#include "platform/folders.h"
#include "polars/polar_geometry.h"
#include "polars/polar_store.h"
#include "polars/windows/frm_edit_plot.h"
#include "polars/windows/frm_polar_plot.h"
#include "polars/windows/polar_picture.h"
#include "polars/windows/frm_wind.h"
#include "streams/diamond_file.h"
#include "streams/diamond_record.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "tides/port_file.h"
#include "support/message_catcher.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_sunrise.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace corvane;

namespace windows_follow_files {

// How the file changes while the window is open.
enum class Way { InPlace, RenamedOver, MadeAnew, ThisProgram, Deleted };

// The text completes the sentence in ViewFollowsItsFile's failure message ("as it was before it
// was ...") and names the case in operator<< for FollowRow, so each one starts with a past
// participle. The empty string after the switch is reached only by a value that is no enumerator.
const char* wayName(Way way)
{
    switch (way) {
    case Way::InPlace: return "written in place by another program";
    case Way::RenamedOver: return "saved by another program as a new file renamed over it";
    case Way::MadeAnew: return "deleted and made anew by another program";
    case Way::ThisProgram: return "written by this program";
    case Way::Deleted: return "deleted by another program";
    }
    return "";
}

// An ASSERT that fails here returns from this function alone, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop as well. `bytes` is the whole new content of the file; for
// Way::Deleted it is ignored and may be empty.
void changeFile(Way way, const QString& path, const QByteArray& bytes)
{
    switch (way) {
    case Way::InPlace: {
        QFile f(path);
        // ReadWrite opens the existing file without emptying it, so the same file is overwritten
        // from its first byte and a reader may meet it half changed.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(bytes), bytes.size());
        // Cuts off what is left of a longer old content: 200 new bytes over 300 old ones would
        // otherwise keep the last 100. When the new content is as long or longer, the size is
        // already right.
        ASSERT_TRUE(f.resize(bytes.size()));
        break;
    }
    case Way::RenamedOver: {
        // QSaveFile writes to a temporary file and puts it under `path` only at commit(). The path
        // then names a different file, so a watch tied to the old file and not to its name would
        // see nothing further.
        QSaveFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        ASSERT_TRUE(f.commit());
        break;
    }
    case Way::MadeAnew:
        ASSERT_TRUE(QFile::remove(path));
        // qWait runs the event loop, so the window can react to the missing file during these 50
        // ms before the new one appears.
        QTest::qWait(50); // the deletion seen on its own, as a person's save in two steps
        ASSERT_TRUE(test::writeFile(path, bytes));
        break;
    case Way::ThisProgram:
        ASSERT_TRUE(writeFileAtomic(path, bytes));
        break;
    case Way::Deleted:
        ASSERT_TRUE(QFile::remove(path));
        break;
    }
}

// The diamond file's bytes with record `record` changed by `edit`.
QByteArray withDiamond(const QByteArray& file, int32_t record, const std::function<void(DiamondRecord&)>& edit)
{
    QByteArray out = file;
    // Record numbers count from 1: record 3 starts at 2 * kDiamondRecordLength. The cast comes
    // before the multiplication, so the offset is worked out in qsizetype. The caller must give a
    // record that lies within the file.
    const qsizetype at = qsizetype(record - 1) * kDiamondRecordLength;
    DiamondRecord d = unpackDiamondRecord(file.mid(at, kDiamondRecordLength), record);
    edit(d);
    // Exactly one record's length is taken out, so the packed record must have that same length
    // for the records behind it to keep their offsets.
    out.replace(at, kDiamondRecordLength, packDiamondRecord(d));
    return out;
}

// The ports file's bytes with record `record` changed by `edit`.
QByteArray withPort(const QByteArray& file, int record, const std::function<void(PortRecord&)>& edit)
{
    QByteArray out = file;
    // Same counting as in withDiamond: port record 1 starts at byte 0, and Config.HomePortIndex
    // can be passed as it stands.
    const qsizetype at = qsizetype(record - 1) * kPortRecordLength;
    PortRecord p = unpackPortRecord(file.mid(at, kPortRecordLength));
    edit(p);
    out.replace(at, kPortRecordLength, packPortRecord(p));
    return out;
}

// The polar database's bytes after `sql` ran on a copy of them, as another program edits it.
QByteArray withPolarSql(const QByteArray& file, const QString& sql)
{
    // The edit runs on a copy in a folder of its own, so the real database stays untouched until
    // changeFile puts the returned bytes there in the way under test. The folder goes when the
    // function returns, after the copy has been read back.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Polars.db"));
    if (!test::writeFile(copy, file))
        return {};
    {
        // The named connection keeps this edit apart from the connections the program itself has
        // open. The inner block matters: the QSqlDatabase and the QSqlQuery must both be destroyed
        // before removeDatabase below, or Qt warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("another program"));
        db.setDatabaseName(copy);
        if (db.open()) {
            QSqlQuery q(db);
            // ADD_FAILURE is used because an ASSERT cannot return from a function that yields a
            // value. The test is marked failed and the copy is still closed and read back. If the
            // statement did nothing, the bytes come back as they were, which
            // ShowsWhatAFreshOpeningShows stops at when it compares them with the old ones.
            if (!q.exec(sql))
                ADD_FAILURE() << "another program's edit of the polar failed: " << sql.toStdString();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("another program"));
    return test::readFile(copy);
}

// A fix as a GPS set logs it: an RMC sentence with its checksum, at `minute` past 10:00 on
// 15 June 2026, moving east along 50.7 N.
QByteArray rmcLine(int minute)
{
    // Minute 1 gives the time 100100 and the longitude 00129.000,W, which is 1 degree 29 minutes
    // west; minute 3 gives 100300 and 1 degree 27. The longitude is simply 130 - minute, whose
    // last two digits are read as minutes of arc, so it stays well formed up to minute 30.
    const QByteArray body = "GPRMC,10" + QByteArray::number(minute).rightJustified(2, '0') + "00,A,5042.000,N,00"
                            + QByteArray::number(130 - minute).rightJustified(3, '0') + ".000,W,5.0,090.0,150626,,";
    // The NMEA checksum is the exclusive or of the characters between '$' and '*', which is why
    // those two are added only afterwards.
    char sum = 0;
    for (char c : body)
        sum = char(sum ^ c);
    // The cast to uchar keeps the number from being taken as negative, and the padding gives two
    // hex digits even for a sum below 16.
    return '$' + body + '*' + QByteArray::number(uchar(sum), 16).rightJustified(2, '0').toUpper() + "\r\n";
}

class WindowsFollowFiles;

// What a window the tide window opens over itself is given while a case works in it (none:
// it is shut).
std::function<void(QWidget*)>& overTideWindow()
{
    // One function object shared by the whole test program, empty at the start. A case sets it,
    // openTideWindow's handler calls it for the windows opened over the tide window, and it has to
    // be emptied again because it outlives the test that set it.
    static std::function<void(QWidget*)> work;
    return work;
}

// A window that shows a file: how a person opens it, the file it shows and what it shows.
struct View {
    // Used in the case names and in the failure messages.
    const char* name;
    // A function and not a stored path, because the paths depend on the sample program's folders
    // and settings, which exist only once a test has been set up. Plain function pointers suffice,
    // since the lambdas given below capture nothing and take the fixture as an argument.
    QString (*file)(WindowsFollowFiles&);
    // Opens the window and runs `inside` in it; the window is then closed.
    void (*open)(WindowsFollowFiles&, const std::function<void(QWidget*)>& inside);
    // What the person reads in it.
    QString (*shown)(QWidget*);
};

class WindowsFollowFiles : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        // The base class goes first: it sets up the program whose window, chart pane and diamonds
        // the lines below use.
        test::SampleProgramTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be asked for here before `window` is used.
        if (HasFatalFailure())
            return;
        // The Tools menu shows: the diamond data window's edit row.
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        // The cases use Diamond[1] and Diamond[2], the area's first two diamonds, so the list
        // needs at least three elements counting the one at index 0.
        ASSERT_GT(Diamond.size(), 2u);
        // The reply given to the program's questions. The open functions change it around the
        // closing of a window, so each test starts from the same value.
        answer = true;
        // Stands in for the file dialog: File > Open in the diamond editor gets the area's own
        // file at once, with nobody there to choose one.
        streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return AreaDiamondFilePath(); };
    }
    void TearDown() override
    {
        resetStreamsDialogs();
        test::SampleProgramTest::TearDown();
    }

public:
    // The user's copy of the polar database, made from the program's as the wind window makes it.
    static QString polarFile() { return PolarDatabasePath(); }
    // The name in the settings is trimmed before it is joined to the TS folder, so blanks around
    // it do not become part of the path.
    QString portsFile() const { return joinPath(joinPath(appFolder(), QStringLiteral("TS")), Config.PortsFileName.trimmed()); }

    // The chart's "Tidal Stream Details" with the cursor on the area's first diamond.
    void openDiamondWindow(const std::function<void(QWidget*)>& inside)
    {
        // The position has to be set before showDiamondInfo runs, since the window is asked for at
        // the cursor and no diamond is passed to it.
        pane->state.CursorLat = Diamond[1].Lat;
        pane->state.CursorLon = Diamond[1].Lon;
        bool opened = false;
        // The first function opens the window and the second is handed each modal window that
        // appears. `opened` lets `inside` run for the first diamond data window only; whatever
        // else comes up is shut so that the call can return. It also tells the ASSERT at the end
        // that the window did appear.
        withModals([&] { parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
            auto* data = qobject_cast<FrmDiaInfo*>(w);
            if (!data || opened) {
                shut(w);
                return;
            }
            opened = true;
            inside(data);
            // `inside` may have closed the window itself, so it is dismissed only while it is
            // still visible.
            if (data->isVisible()) {
                answer = true; // typed values left unwritten are let go
                data->reject();
            }
        });
        ASSERT_TRUE(opened) << "the diamond data window did not open";
    }
    // Tools > Edit Tidal Diamonds, File > Open (the area's file), the area's first diamond clicked.
    void openDiamondEditor(const std::function<void(QWidget*)>& inside)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuDiamondsEdit")); }, [&](QWidget* w) {
            auto* editor = qobject_cast<FrmEditDiamond*>(w);
            if (!editor || opened) {
                shut(w);
                return;
            }
            opened = true;
            editor->openAction()->trigger();
            QListWidget* list = editor->diamondList();
            // The colon marks the end of the label. Without it, a label that is also the beginning
            // of a longer one would match both lines, and the check for exactly one match would
            // fail.
            const QList<QListWidgetItem*> line = list->findItems(diamondTableLabel(Diamond[1]).trimmed() + QLatin1Char(':'), Qt::MatchStartsWith);
            ASSERT_EQ(line.size(), 1);
            // A list takes mouse events on its viewport, and the item's rectangle is in the
            // viewport's coordinates, so the click goes there and not to the list itself.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(line.first()).center());
            inside(editor);
            answer = true; // values typed and not written are let go
            editor->reject();
        });
        ASSERT_TRUE(opened) << "the diamond editor did not open";
    }
    // Tides > Calculate: the tide window on the home port.
    void openTideWindow(const std::function<void(QWidget*)>& inside)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuTidesCalculate")); }, [&](QWidget* w) {
            auto* tides = qobject_cast<FrmCorvaneTides*>(w);
            // Once the tide window is up, further modal windows are ones opened over it. They go
            // first to the work a case has set in overTideWindow, and any still visible afterwards
            // is shut, so a case without such work never hangs on them.
            if (!tides || opened) {
                if (overTideWindow())
                    overTideWindow()(w);
                if (w->isVisible())
                    shut(w);
                return;
            }
            opened = true;
            inside(tides);
            tides->reject();
        });
        ASSERT_TRUE(opened) << "the tide window did not open";
    }
    // Wind > Wind Conditions, "Full Sail" clicked, Edit Polar Plot, the 10 kn column chosen.
    void openPolarEditor(const std::function<void(QWidget*)>& inside)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
            // One handler serves both windows. The wind window's turn chooses the set-up and
            // triggers the editor, and the editor then comes to the second branch, where `inside`
            // runs. The set-up has to be clicked first, because the editor opens on the one
            // chosen.
            if (auto* wind = qobject_cast<FrmWind*>(w)) {
                clickItem(wind->lstSetUps, QStringLiteral("Full Sail"));
                wind->mnuEditPolar->trigger();
                wind->close();
            } else if (auto* editor = qobject_cast<FrmEditPlot*>(w)) {
                opened = true;
                QRadioButton* ten = editor->optWindPlot[5];
                // The click lands near the left edge, on the round indicator. A radio button
                // reacts only on its indicator and text, so the middle of a wide button could
                // miss.
                QTest::mouseClick(ten, Qt::LeftButton, {}, QPoint(6, ten->height() / 2));
                inside(editor);
                // The editor's question is the other way round from the diamond windows': here the
                // answer no lets typed speeds go. The reply is put back to true afterwards so
                // later questions in the test get the usual one.
                answer = false; // speeds typed and not accepted are let go
                editor->reject();
                answer = true;
                if (editor->isVisible())
                    editor->close();
            } else {
                shut(w);
            }
        });
        ASSERT_TRUE(opened) << "the polar editor did not open";
    }

    // Wind > Wind Conditions, "Reefed" clicked.
    void openWindWindow(const std::function<void(QWidget*)>& inside)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
            auto* wind = qobject_cast<FrmWind*>(w);
            // Only the first wind window is worked in; a second one, or any window of another
            // kind, is shut.
            if (!wind || opened) {
                shut(w);
                return;
            }
            opened = true;
            clickItem(wind->lstSetUps, QStringLiteral("Reefed"));
            inside(wind);
            wind->close();
        });
        ASSERT_TRUE(opened) << "the wind entry window did not open";
    }
    // Wind > Wind Conditions, "Full Sail" clicked, Display Polar Plot, the 10 kn wind chosen.
    void openPolarViewer(const std::function<void(QWidget*)>& inside)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
            // As in openPolarEditor, the wind window is only the way in: its Command1 button
            // brings up the viewer, which the second branch handles.
            if (auto* wind = qobject_cast<FrmWind*>(w)) {
                clickItem(wind->lstSetUps, QStringLiteral("Full Sail"));
                QTest::mouseClick(wind->Command1, Qt::LeftButton);
                wind->close();
            } else if (auto* viewer = qobject_cast<FrmPolarPlot*>(w)) {
                opened = true;
                QRadioButton* ten = viewer->optWindPlot[5];
                QTest::mouseClick(ten, Qt::LeftButton, {}, QPoint(6, ten->height() / 2));
                inside(viewer);
                viewer->close();
            } else {
                shut(w);
            }
        });
        ASSERT_TRUE(opened) << "the polar viewer did not open";
    }

    // The log of three fixes in the Tracks folder.
    QString trackFile()
    {
        const QString path = parts.instruments.tracksFolder() + QStringLiteral("/Follow Passage.nmea");
        // An existing log is left as it is, so asking for the path again never undoes a change
        // made to the file. The EXPECT does not stop the function, since it has to return a path.
        if (!QFile::exists(path)) {
            EXPECT_TRUE(test::writeFile(path, rmcLine(1) + rmcLine(2) + rmcLine(3)));
        }
        return path;
    }
    // File > Historical Track, the log clicked, "Display as a Table", OK: the table window.
    void openTrackTable(const std::function<void(QWidget*)>& inside)
    {
        // Only the selection window is modal. The table is looked up after withModals has
        // returned, as a child of the main window under its object name, so `inside` runs outside
        // the modal handler here.
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuhistPlot")); }, [&](QWidget* w) {
            auto* select = qobject_cast<instruments::FrmTrackSelect*>(w);
            if (!select) {
                shut(w);
                return;
            }
            clickItem(select->trackFileBox, QStringLiteral("Follow Passage.nmea"));
            select->optTable->setChecked(true);
            QTest::mouseClick(select->cmdOk, Qt::LeftButton);
        });
        auto* table = window->findChild<instruments::FrmHistTrack*>(QStringLiteral("frmhisttrack"));
        ASSERT_NE(table, nullptr) << "the track table did not open; said: " << said();
        inside(table);
        QTest::mouseClick(table->cmdExit, Qt::LeftButton);
        // Lets the events posted by the Exit click run before the table is looked up again. If it
        // is still there it is deleted, and deleting a null pointer does nothing, so the next
        // opening cannot find this old table by name.
        QTest::qWait(0);
        delete window->findChild<instruments::FrmHistTrack*>(QStringLiteral("frmhisttrack"));
    }

    // Waits up to 1.5 s for `shown` to differ from `was`; what it shows then.
    static QString shownAfterChange(const std::function<QString()>& shown, const QString& was)
    {
        // Polls every 20 ms, and qWait keeps the event loop turning so the window can notice its
        // file. On a timeout the old text is returned and nothing fails here; the caller's own
        // comparison reports it. The limit leaves some slack over the second the window is
        // expected to need.
        QElapsedTimer t;
        t.start();
        while (shown() == was && t.elapsed() < 1500)
            QTest::qWait(20);
        return shown();
    }
};

// ---- The views

QString diamondRows(QWidget* w) { return static_cast<FrmDiaInfo*>(w)->dataLines().join(QLatin1Char('\n')); }
// The editor's list and the chosen diamond's boxes.
QString diamondEditor(QWidget* w)
{
    // The cast is unchecked, here and in the other reading functions: each is paired in its View
    // with the open function that passes just this kind of window.
    auto* e = static_cast<FrmEditDiamond*>(w);
    QStringList out;
    for (int i = 0; i < e->diamondList()->count(); ++i)
        out << e->diamondList()->item(i)->text();
    // The chosen line is added a second time on its own, so a change of choice alters the text
    // even if the list itself is the same. With nothing chosen it is an empty line.
    out << (e->diamondList()->currentItem() ? e->diamondList()->currentItem()->text() : QString());
    for (int k = 0; k < 13; ++k)
        out << e->dirBox(k)->text() + QLatin1Char('/') + e->spRateBox(k)->text() + QLatin1Char('/') + e->npRateBox(k)->text();
    // Part of the text because the editor says here that its diamond is gone, so the polling sees
    // that message appear too.
    out << e->instructions()->text();
    return out.join(QLatin1Char('\n'));
}
QString portTides(QWidget* w)
{
    auto* t = static_cast<FrmCorvaneTides*>(w);
    // The port's name must stay the first line: the case of the moved port record takes it back
    // out with section(0, 0).
    return t->portbox->text() + QLatin1Char('\n') + t->daystide1->text();
}
QString polarColumn(QWidget* w)
{
    // Holds the speeds of the chosen column only. The label above them is left out, so a message
    // shown there does not count as a change for shownAfterChange.
    QStringList boxes;
    for (QLineEdit* box : static_cast<FrmEditPlot*>(w)->txtEditSpeed)
        boxes << box->text();
    return boxes.join(QLatin1Char(' '));
}

// The View constants are also told apart by address: edited() picks its change by comparing
// pointers, so they must be passed by pointer or reference and never copied.
const View kDiamondWindow{"diamond data window", [](WindowsFollowFiles&) { return AreaDiamondFilePath(); },
                          [](WindowsFollowFiles& f, const std::function<void(QWidget*)>& in) { f.openDiamondWindow(in); },
                          diamondRows};
const View kDiamondEditor{"diamond editor", [](WindowsFollowFiles&) { return AreaDiamondFilePath(); },
                          [](WindowsFollowFiles& f, const std::function<void(QWidget*)>& in) { f.openDiamondEditor(in); },
                          diamondEditor};
const View kTideWindow{"tide window", [](WindowsFollowFiles& f) { return f.portsFile(); },
                       [](WindowsFollowFiles& f, const std::function<void(QWidget*)>& in) { f.openTideWindow(in); }, portTides};
const View kPolarEditor{"polar editor", [](WindowsFollowFiles& f) { return f.polarFile(); },
                        [](WindowsFollowFiles& f, const std::function<void(QWidget*)>& in) { f.openPolarEditor(in); },
                        polarColumn};

// The viewer's diagram and graph as the screen shows them (their pixels, as a text to compare).
QString polarPictures(QWidget* w)
{
    auto* v = static_cast<FrmPolarPlot*>(w);
    // The title comes first, so a change of the title alone already counts as a change of what is
    // shown.
    QString out = v->windowTitle();
    for (QWidget* picture : {static_cast<QWidget*>(v->Picture1), static_cast<QWidget*>(v->pctSpeedVsAngle)}) {
        // The conversion gives four bytes per pixel and rows without padding, so equal pictures
        // give equal bytes. Base64 turns them into plain characters, as raw pixels may hold zero
        // bytes. Both grabs have to be of the same size to compare equal.
        const QImage shot = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        out += QLatin1Char(' ')
            + QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(shot.constBits()), shot.sizeInBytes()).toBase64());
    }
    return out;
}

const View kPolarViewer{"polar viewer", [](WindowsFollowFiles& f) { return f.polarFile(); },
                        [](WindowsFollowFiles& f, const std::function<void(QWidget*)>& in) { f.openPolarViewer(in); },
                        polarPictures};

// The set-up list, the line chosen and the set-up named beside it.
QString setUpList(QWidget* w)
{
    auto* wind = static_cast<FrmWind*>(w);
    QStringList out;
    for (int i = 0; i < wind->lstSetUps->count(); ++i)
        out << wind->lstSetUps->item(i)->text();
    // The chosen line and the label are separate entries, so the text differs when only one of the
    // two follows the file.
    out << (wind->lstSetUps->currentItem() ? wind->lstSetUps->currentItem()->text() : QString()) << wind->lblBoat->text();
    return out.join(QLatin1Char('\n'));
}

const View kWindWindow{"wind entry window", [](WindowsFollowFiles& f) { return f.polarFile(); },
                       [](WindowsFollowFiles& f, const std::function<void(QWidget*)>& in) { f.openWindWindow(in); }, setUpList};

QString trackRows(QWidget* w)
{
    auto* t = static_cast<instruments::FrmHistTrack*>(w);
    QStringList rows;
    for (int i = 0; i < t->List1->count(); ++i)
        rows << t->List1->item(i)->text();
    return rows.join(QLatin1Char('\n'));
}

const View kTrackTable{"historical track table", [](WindowsFollowFiles& f) { return f.trackFile(); },
                       [](WindowsFollowFiles& f, const std::function<void(QWidget*)>& in) { f.openTrackTable(in); },
                       trackRows};

// The file as another program leaves it after an edit of what the view shows.
QByteArray edited(const View& view, WindowsFollowFiles&, const QByteArray& file)
{
    // Each branch makes one change that the view in question displays; the test checks afterwards
    // that it really does.
    if (&view == &kDiamondWindow || &view == &kDiamondEditor)
        return withDiamond(file, Diamond[1].RecordNo, [](DiamondRecord& d) {
            // Picks a value sure to differ from the file's: a direction of 123 becomes 124, and
            // any other becomes 123. Writing 123 without asking could leave the file as it was.
            d.Dir[7] = d.Dir[7] == 123.0f ? 124.0f : 123.0f;
            d.SpRate[7] += 0.5f;
        });
    // A single cell is changed: the row for 90 degrees in the column PolarWindField names for a 10
    // kn wind, which is the wind openPolarViewer has chosen. The table name holds a space and
    // therefore stands in double quotes.
    if (&view == &kPolarViewer)
        return withPolarSql(file, QStringLiteral("UPDATE \"Full Sail\" SET %1 = '2.1' WHERE windangle = 90").arg(PolarWindField(10)));
    // Adds a line to the list and leaves "Reefed", the set-up openWindWindow has chosen, as it is.
    if (&view == &kWindWindow)
        return withPolarSql(file, QStringLiteral("INSERT INTO SetUps (SetUp) VALUES ('Storm Jib')"));
    // The log holds the fixes of minutes 1 to 3, so the appended sentence is a fourth fix, one
    // minute later and further east.
    if (&view == &kTrackTable)
        return file + rmcLine(4);
    // Only the home port's record is changed, as openTideWindow shows that port; raising its Z0
    // changes the tides listed for the day.
    if (&view == &kTideWindow)
        return withPort(file, Config.HomePortIndex, [](PortRecord& p) { p.Z0 += 0.5f; });
    // What remains is the polar editor. It gets the same cell as the viewer, with another value.
    return withPolarSql(file, QStringLiteral("UPDATE \"Full Sail\" SET %1 = '9.9' WHERE windangle = 90").arg(PolarWindField(10)));
}

struct FollowRow {
    const View* view;
    Way way;
};

// GoogleTest prints the parameter through this operator, so a failing case is named by its window
// and its way of saving and not by the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const FollowRow& r) { return os << r.view->name << ", " << wayName(r.way); }

class ViewFollowsItsFile : public WindowsFollowFiles, public ::testing::WithParamInterface<FollowRow> {};

// The changed bytes are worked out before any window is open. The window is then read, its file
// changed and the window read again once its text differs; a second opening on the same changed
// file gives the text it must match. The expected text thus comes from the program itself and no
// values are written down here.
TEST_P(ViewFollowsItsFile, ShowsWhatAFreshOpeningShows)
{
    const View& view = *GetParam().view;
    const Way way = GetParam().way;
    const QString path = view.file(*this);
    const QByteArray before = test::readFile(path);
    ASSERT_FALSE(before.isEmpty()) << path.toStdString();
    const QByteArray after = edited(view, *this, before);
    ASSERT_FALSE(after.isEmpty());
    // An edit that left the bytes alone would make the rest of the test meaningless, so it stops
    // here.
    ASSERT_NE(after, before);

    QString shownBefore, shownAfter, fresh;
    view.open(*this, [&](QWidget* w) {
        shownBefore = view.shown(w);
        // A failure here leaves only the lambda: the window is still closed by view.open,
        // `shownAfter` stays empty and the comparison at the end fails as well.
        ASSERT_NO_FATAL_FAILURE(changeFile(way, path, after));
        shownAfter = shownAfterChange([&] { return view.shown(w); }, shownBefore);
    });
    view.open(*this, [&](QWidget* w) { fresh = view.shown(w); });
    // Guards the comparison below: if the window did not display the edited value, the old and the
    // fresh text would be equal and a window that never refreshed would pass.
    ASSERT_NE(fresh, shownBefore) << "the edit is not one the " << view.name << " shows";
    EXPECT_EQ(shownAfter, fresh) << "the open " << view.name << " still shows its file as it was before it was "
                                 << wayName(way) << "; said: " << said();
}

// Seven views, each with four ways of saving, make 28 cases. Way::Deleted is not among them
// because a fresh opening would have no file to show; the track table's cases further down cover
// it.
INSTANTIATE_TEST_SUITE_P(Windows, ViewFollowsItsFile,
                         ::testing::Values(FollowRow{&kDiamondWindow, Way::InPlace}, FollowRow{&kDiamondWindow, Way::RenamedOver},
                                           FollowRow{&kDiamondWindow, Way::MadeAnew}, FollowRow{&kDiamondWindow, Way::ThisProgram},
                                           FollowRow{&kDiamondEditor, Way::InPlace}, FollowRow{&kDiamondEditor, Way::RenamedOver},
                                           FollowRow{&kDiamondEditor, Way::MadeAnew}, FollowRow{&kDiamondEditor, Way::ThisProgram},
                                           FollowRow{&kTideWindow, Way::InPlace}, FollowRow{&kTideWindow, Way::RenamedOver},
                                           FollowRow{&kTideWindow, Way::MadeAnew}, FollowRow{&kTideWindow, Way::ThisProgram},
                                           FollowRow{&kPolarEditor, Way::InPlace}, FollowRow{&kPolarEditor, Way::RenamedOver},
                                           FollowRow{&kPolarEditor, Way::MadeAnew}, FollowRow{&kPolarEditor, Way::ThisProgram},
                                           FollowRow{&kPolarViewer, Way::InPlace}, FollowRow{&kPolarViewer, Way::RenamedOver},
                                           FollowRow{&kPolarViewer, Way::MadeAnew}, FollowRow{&kPolarViewer, Way::ThisProgram},
                                           FollowRow{&kWindWindow, Way::InPlace}, FollowRow{&kWindWindow, Way::RenamedOver},
                                           FollowRow{&kWindWindow, Way::MadeAnew}, FollowRow{&kWindWindow, Way::ThisProgram},
                                           FollowRow{&kTrackTable, Way::InPlace}, FollowRow{&kTrackTable, Way::RenamedOver},
                                           FollowRow{&kTrackTable, Way::MadeAnew}, FollowRow{&kTrackTable, Way::ThisProgram}));

// ---- What the person did in the window, kept through a refresh

struct KeptCase {
    // Printed as the name of the case, so it states the rule that is checked.
    const char* name;
    const View* view;
    // Done in the open window before the file changes (a text typed, nothing applied).
    std::function<void(QWidget*)> before;
    // The file as another program leaves it.
    std::function<QByteArray(WindowsFollowFiles&, const QByteArray&)> edit;
    // Checked once the window shows the change.
    std::function<void(QWidget*, const QString& shownBefore)> check;
    // The last three fields have defaults, so most entries end after `check`. This one governs the
    // first change only; the change made by `then` is a renamed file in every case.
    Way way = Way::RenamedOver;
    // A second change made once the window shows the first (none: one change).
    std::function<QByteArray(const QByteArray&)> then = nullptr;
    // The window closed and opened again, and checked once more there.
    bool reopen = false;
};

std::ostream& operator<<(std::ostream& os, const KeptCase& c) { return os << c.name; }

class WindowKeepsWhatThePersonDid : public WindowsFollowFiles, public ::testing::WithParamInterface<KeptCase> {};

// The order is: the person's act, the text as it then stands, the first change, the wait, perhaps
// a second change and wait, then the check while the window is still open. The checks run even if
// a wait ended without a change, so each must itself show that the window was refreshed.
TEST_P(WindowKeepsWhatThePersonDid, ThroughTheRefresh)
{
    const KeptCase& c = GetParam();
    const QString path = c.view->file(*this);
    const QByteArray after = c.edit(*this, test::readFile(path));
    // Empty bytes mean that the edit failed, except when the file is to be deleted, where there is
    // nothing to write.
    ASSERT_TRUE(!after.isEmpty() || c.way == Way::Deleted);
    QString shownBefore;
    c.view->open(*this, [&](QWidget* w) {
        if (c.before)
            c.before(w);
        // Read after `before` has run, so typed text and a new choice belong to the starting text.
        // Otherwise the typing itself would look like the awaited change and the check would come
        // too early.
        shownBefore = c.view->shown(w);
        ASSERT_NO_FATAL_FAILURE(changeFile(c.way, path, after));
        const QString shownFirst = shownAfterChange([&] { return c.view->shown(w); }, shownBefore);
        if (c.then) {
            // `then` is given the bytes of the first edit, not those of the original file, so its
            // change comes on top of the first.
            ASSERT_NO_FATAL_FAILURE(changeFile(Way::RenamedOver, path, c.then(after)));
            // The result is not needed, only the time. Where the second change concerns another
            // diamond or port the text may rightly stay the same, and the full 1.5 s then gives
            // the window its chance to go wrong.
            shownAfterChange([&] { return c.view->shown(w); }, shownFirst);
        }
        c.check(w, shownBefore);
    });
    // Clears work a case may have left behind if it stopped early, before the window is opened
    // again or the next test starts.
    overTideWindow() = nullptr;
    if (c.reopen) {
        SCOPED_TRACE("the window closed and opened again");
        // The text from the first opening is passed on, so the fresh window is held against the
        // state before the file changed.
        c.view->open(*this, [&](QWidget* w) { c.check(w, shownBefore); });
    }
}

// The diamond data window's edit row: the Sp Rate of the HW line typed and not written.
void typeIntoTheEditRow(QWidget* w)
{
    auto* d = static_cast<FrmDiaInfo*>(w);
    QListWidget* list = d->dataList();
    // Item 12 is the HW line. Clicking it fills the edit row, which the next line makes sure of
    // before anything is typed.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(12)).center());
    ASSERT_FALSE(d->editLabel(1)->text().isEmpty()) << "the HW line's click filled no edit row";
    // With the old value selected, the typed text replaces it and is not added to it. Key events
    // are sent, as from a person, where setText would not give the signals of an edit.
    d->text(1)->selectAll();
    QTest::keyClicks(d->text(1), QStringLiteral("4.4"));
}

// Where the person moved a window to.
QPoint& movedTo()
{
    // The case table's lambdas capture nothing, so what `before` or `edit` must hand on to `check`
    // or `then` is kept in function statics such as this one. Each case that reads one has set it
    // first.
    static QPoint at;
    return at;
}

// The polar database as it was before another program damaged it.
QByteArray& polarAsStarted()
{
    static QByteArray file;
    return file;
}

// The diamond editor's line chosen before the file changed, and its record then.
struct EditorChoice {
    // The text by which the diamond is recognised, kept beside its record number: after the swap
    // the text must be the same and the number must not.
    QString line;
    int record = 0;
};
EditorChoice& editorChoice()
{
    static EditorChoice choice;
    return choice;
}

// Each entry gives, in order, the name, the view, `before`, `edit`, `check` and then, where
// needed, `way`, `then` and `reopen`. The lambdas read Diamond and Config when a test runs, not
// when this table is built, so they see the loaded sample program.
const KeptCase kKeptCases[] = {
    {"diamond data window: the edit row typed and not written stays", &kDiamondWindow, typeIntoTheEditRow,
     [](WindowsFollowFiles&, const QByteArray& file) {
         // The direction is changed and not the Sp Rate, so the change seen in the rows is clearly
         // the file's and has nothing to do with the typed value.
         return withDiamond(file, Diamond[1].RecordNo, [](DiamondRecord& d) { d.Dir[7] = d.Dir[7] == 123.0f ? 124.0f : 123.0f; });
     },
     [](QWidget* w, const QString& before) {
         auto* d = static_cast<FrmDiaInfo*>(w);
         // Checked first because a window that had not refreshed at all would keep the typed text
         // too, and the two checks below would prove nothing.
         EXPECT_NE(diamondRows(w), before) << "the diamond data window does not show the diamond file's change";
         EXPECT_EQ(d->text(1)->text(), QStringLiteral("4.4")) << "the Sp Rate typed and not written was lost in the refresh";
         EXPECT_TRUE(d->hasUnwrittenChanges()) << "the typed Sp Rate is no longer taken as unwritten";
     }},
    {"diamond data window: where the person moved it, it stays", &kDiamondWindow,
     [](QWidget* w) {
         // Moved relative to where it opened, so the new place differs from the old wherever that
         // was. The position is read back after the events have run, as the window system may put
         // the window somewhere slightly different.
         w->move(w->pos() + QPoint(37, 23));
         QTest::qWait(0);
         movedTo() = w->pos();
     },
     [](WindowsFollowFiles&, const QByteArray& file) {
         return withDiamond(file, Diamond[1].RecordNo, [](DiamondRecord& d) { d.Dir[7] = d.Dir[7] == 123.0f ? 124.0f : 123.0f; });
     },
     [](QWidget* w, const QString& before) {
         EXPECT_NE(diamondRows(w), before) << "the diamond data window does not show the diamond file's change";
         EXPECT_EQ(w->pos(), movedTo()) << "the refresh put the diamond data window the person moved back where it opened";
     }},
    {"diamond data window: the diamond shown stays by its chart and number when its record moves", &kDiamondWindow, nullptr,
     [](WindowsFollowFiles&, const QByteArray& file) {
         // Records 1 and 2 swapped, and the diamond shown given a new HW direction.
         const int32_t a = Diamond[1].RecordNo, b = Diamond[2].RecordNo;
         // The direction is changed before the records are copied out, so the changed diamond is
         // what moves. With a = 1 and b = 2, record 1 ends up holding the second diamond and
         // record 2 the first one with its new direction.
         QByteArray out = withDiamond(file, a, [](DiamondRecord& d) { d.Dir[7] = d.Dir[7] == 123.0f ? 124.0f : 123.0f; });
         const QByteArray ra = out.mid(qsizetype(a - 1) * kDiamondRecordLength, kDiamondRecordLength);
         const QByteArray rb = out.mid(qsizetype(b - 1) * kDiamondRecordLength, kDiamondRecordLength);
         out.replace(qsizetype(a - 1) * kDiamondRecordLength, kDiamondRecordLength, rb);
         out.replace(qsizetype(b - 1) * kDiamondRecordLength, kDiamondRecordLength, ra);
         return out;
     },
     [](QWidget* w, const QString& before) {
         // The line beginning "ID : " identifies the diamond. It is taken from the old text and
         // must appear again in the new rows, whatever record the diamond now has.
         const QStringList was = before.split(QLatin1Char('\n')).filter(QStringLiteral("ID : "));
         ASSERT_EQ(was.size(), 1);
         const QString id = was.first();
         const QStringList lines = static_cast<FrmDiaInfo*>(w)->dataLines();
         EXPECT_NE(diamondRows(w), before) << "the diamond data window does not show the diamond file's change";
         EXPECT_FALSE(lines.filter(id).isEmpty()) << "the diamond shown was swapped for the one now at its record: "
                                                  << lines.join(QStringLiteral(" | ")).toStdString();
     }},
    {"diamond data window: the diamond shown gone from the file is said", &kDiamondWindow, nullptr,
     [](WindowsFollowFiles&, const QByteArray& file) {
         // The record stays in its place with its other values and only the number is changed. To
         // a window that follows the diamond by its chart and number it is gone, while one that
         // followed the record would go on showing it under the new number.
         return withDiamond(file, Diamond[1].RecordNo, [](DiamondRecord& d) { d.DiamondNo += 500; });
     },
     [](QWidget* w, const QString&) {
         auto* d = static_cast<FrmDiaInfo*>(w);
         EXPECT_TRUE(d->rateText().contains(QStringLiteral("no longer in the diamond file")))
             << "the window does not say its diamond is gone: " << d->rateText().toStdString();
         // Saying that the diamond is gone is not enough: the rows must no longer identify any
         // diamond.
         EXPECT_TRUE(d->dataLines().filter(QStringLiteral("ID : ")).isEmpty())
             << "another diamond is shown in place of the one gone: " << d->dataLines().join(" | ").toStdString();
     }},
    {"diamond editor: the boxes typed and not written stay, the diamond chosen stays chosen where it moved", &kDiamondEditor,
     [](QWidget* w) {
         auto* e = static_cast<FrmEditDiamond*>(w);
         ASSERT_NE(e->diamondList()->currentItem(), nullptr);
         // Both are taken before anything is typed, while the line and its record still belong
         // together.
         editorChoice() = {e->diamondList()->currentItem()->text(), e->selectedRecordNo()};
         QLineEdit* box = e->spRateBox(0);
         box->selectAll();
         QTest::keyClicks(box, QStringLiteral("3.3"));
     },
     [](WindowsFollowFiles&, const QByteArray& file) {
         // The diamond chosen and the one after it swapped in the file.
         const int32_t a = Diamond[1].RecordNo, b = Diamond[2].RecordNo;
         // The records change places without any change of value, so what differs in the editor's
         // text is the order of its list.
         QByteArray out = file;
         const QByteArray ra = out.mid(qsizetype(a - 1) * kDiamondRecordLength, kDiamondRecordLength);
         const QByteArray rb = out.mid(qsizetype(b - 1) * kDiamondRecordLength, kDiamondRecordLength);
         out.replace(qsizetype(a - 1) * kDiamondRecordLength, kDiamondRecordLength, rb);
         out.replace(qsizetype(b - 1) * kDiamondRecordLength, kDiamondRecordLength, ra);
         return out;
     },
     [](QWidget* w, const QString& before) {
         auto* e = static_cast<FrmEditDiamond*>(w);
         EXPECT_NE(diamondEditor(w), before) << "the diamond editor does not list the file as it stands";
         ASSERT_NE(e->diamondList()->currentItem(), nullptr);
         EXPECT_EQ(e->diamondList()->currentItem()->text(), editorChoice().line)
             << "the line chosen is now " << e->diamondList()->currentItem()->text().toStdString();
         // The diamond has moved to the other record, so its old number would now point at its
         // neighbour. The next check ties the number to the one stored with the chosen line.
         EXPECT_NE(e->selectedRecordNo(), editorChoice().record)
             << "Change Selected would write the diamond chosen over the record it no longer holds";
         EXPECT_EQ(e->selectedRecordNo(), e->diamondList()->currentItem()->data(Qt::UserRole).toInt());
         EXPECT_EQ(e->spRateBox(0)->text(), QStringLiteral("3.3")) << "the Sp Rate typed and not written was lost in the refresh";
     }},
    {"diamond editor: the diamond chosen gone from the file is said", &kDiamondEditor, nullptr,
     [](WindowsFollowFiles&, const QByteArray& file) {
         return withDiamond(file, Diamond[1].RecordNo, [](DiamondRecord& d) { d.DiamondNo += 500; });
     },
     [](QWidget* w, const QString&) {
         auto* e = static_cast<FrmEditDiamond*>(w);
         EXPECT_TRUE(e->instructions()->text().contains(QStringLiteral("no longer in the diamond file")))
             << "the diamond editor does not say its diamond is gone: " << e->instructions()->text().toStdString();
         // Records count from 1, so 0 means that no record is chosen for writing.
         EXPECT_EQ(e->selectedRecordNo(), 0) << "Change Selected would write over the record of another diamond";
     }},
    {"diamond data window: the diamond gone stays said through a later change of another diamond", &kDiamondWindow, nullptr,
     [](WindowsFollowFiles&, const QByteArray& file) {
         return withDiamond(file, Diamond[1].RecordNo, [](DiamondRecord& d) { d.DiamondNo += 500; });
     },
     [](QWidget* w, const QString&) {
         auto* d = static_cast<FrmDiaInfo*>(w);
         EXPECT_TRUE(d->rateText().contains(QStringLiteral("no longer in the diamond file")))
             << "after a later change the window no longer says its diamond is gone: " << d->rateText().toStdString();
         EXPECT_TRUE(d->dataLines().filter(QStringLiteral("ID : ")).isEmpty())
             << "a later change put another diamond in place of the one gone: " << d->dataLines().join(" | ").toStdString();
     },
     Way::RenamedOver,
     [](const QByteArray& file) {
         // Touches only the second diamond. A window that simply read its old record again on
         // every change would come back with rows at this point.
         return withDiamond(file, Diamond[2].RecordNo, [](DiamondRecord& d) { d.Dir[7] = d.Dir[7] == 123.0f ? 124.0f : 123.0f; });
     }},
    {"tide window: the port shown stays by its name when its record moves", &kTideWindow, nullptr,
     [](WindowsFollowFiles&, const QByteArray& file) {
         // The home port changes places with the port before it, so it must not be the first
         // record. With home = 5, record 5 starts at 4 lengths and record 4 at 3. The new Z0 is
         // put in before the swap and moves along with the port.
         const int home = Config.HomePortIndex;
         QByteArray out = withPort(file, home, [](PortRecord& p) { p.Z0 += 0.5f; });
         const QByteArray r1 = out.mid(qsizetype(home - 1) * kPortRecordLength, kPortRecordLength);
         const QByteArray r0 = out.mid(qsizetype(home - 2) * kPortRecordLength, kPortRecordLength);
         out.replace(qsizetype(home - 2) * kPortRecordLength, kPortRecordLength, r1);
         out.replace(qsizetype(home - 1) * kPortRecordLength, kPortRecordLength, r0);
         return out;
     },
     [](QWidget* w, const QString& before) {
         auto* t = static_cast<FrmCorvaneTides*>(w);
         // The port's name is the first line of the text portTides gives. This entry also sets
         // `reopen`, so the same two checks run in a newly opened window, where the port must
         // again be found by its name.
         EXPECT_EQ(t->portbox->text(), before.section(QLatin1Char('\n'), 0, 0))
             << "the tide window took the port now at the home port's record in place of the port shown";
         EXPECT_NE(portTides(w), before) << "the tide window does not show the port's new constants";
     },
     Way::RenamedOver, nullptr, true},
    {"tide window: the month list and the sun table of the ports file as it was go with it", &kTideWindow,
     [](QWidget* w) {
         auto* t = static_cast<FrmCorvaneTides*>(w);
         t->action(QStringLiteral("mnumonth"))->trigger();
         // The list must be on show before the file changes, or the later check that it has gone
         // would pass without having tested anything.
         ASSERT_TRUE(t->monthspredictions->isVisible() && t->monthspredictions->count() > 0) << "no month list was worked out";
         // The sun and moon at the port's own position: Calculate, and the results' O.K.
         overTideWindow() = [](QWidget* over) {
             // The windows come one after the other through openTideWindow's handler: first the
             // entry window, whose O.K. starts the calculation, then the results, which are closed
             // by their `cancel` button.
             if (auto* entry = qobject_cast<Frmsunrise*>(over))
                 QTest::mouseClick(entry->ok, Qt::LeftButton);
             else if (auto* results = qobject_cast<Frmriseresults*>(over))
                 QTest::mouseClick(results->cancel, Qt::LeftButton);
         };
         t->action(QStringLiteral("mnusunrise"))->trigger();
         // Emptied straight away, so that windows opened later over the tide window are only shut.
         overTideWindow() = nullptr;
     },
     [](WindowsFollowFiles&, const QByteArray& file) {
         return withPort(file, Config.HomePortIndex, [](PortRecord& p) {
             // The two values serve two checks: Z0 changes the tides the window lists, and the
             // latitude changes the position the sun table was worked out for.
             p.Z0 += 0.5f;
             p.Lat += 0.05f;
         });
     },
     [](QWidget* w, const QString& before) {
         auto* t = static_cast<FrmCorvaneTides*>(w);
         EXPECT_NE(portTides(w), before) << "the tide window does not show the port's new constants";
         // The list may be hidden or emptied; either is enough, as long as no old lines can be
         // read.
         EXPECT_FALSE(t->monthspredictions->isVisible() && t->monthspredictions->count() > 0)
             << "the month list worked out from the ports file as it was is still shown";
         // Collects the messages shown while it is in scope. Without a month worked out, printing
         // must answer with the request to calculate one, which shows that the old table is gone
         // from memory as well as from the screen.
         test::MessageCatcher caught;
         t->action(QStringLiteral("mnumonthprint"))->trigger();
         EXPECT_TRUE(caught.texts.join(QLatin1Char(' ')).contains(QStringLiteral("Calculate a months tides")))
             << "Print Months Table printed the month worked out from the ports file as it was: "
             << caught.texts.join(QStringLiteral(" | ")).toStdString();
         // Cleared so that the message for the month cannot be taken for the one about the sun
         // table.
         caught.texts.clear();
         t->action(QStringLiteral("mnusunprint"))->trigger();
         EXPECT_TRUE(caught.texts.join(QLatin1Char(' ')).contains(QStringLiteral("Calculate suntimes")))
             << "Print Suntimes printed the sun table worked out from the ports file as it was: "
             << caught.texts.join(QStringLiteral(" | ")).toStdString();
     }},
    {"tide window: the port shown gone from the ports file is said", &kTideWindow, nullptr,
     [](WindowsFollowFiles&, const QByteArray& file) {
         return withPort(file, Config.HomePortIndex, [](PortRecord& p) {
             // The name is padded with blanks to the fixed length it has in the record. The rest
             // of the record stays, so only the name tells that the port has gone.
             p.PortName = QStringLiteral("Nowhere Sands").leftJustified(kPortNameLength, QLatin1Char(' '));
         });
     },
     [](QWidget* w, const QString&) {
         auto* t = static_cast<FrmCorvaneTides*>(w);
         EXPECT_TRUE(t->portbox->text().contains(QStringLiteral("no longer in the ports file")))
             << "the tide window does not say its port is gone: " << t->portbox->text().toStdString();
         EXPECT_FALSE(t->portbox->text().contains(QStringLiteral("Nowhere Sands")))
             << "the tide window shows the port now at the record in place of the one gone";
     }},
    {"tide window: the port gone stays said through a later change of another port", &kTideWindow, nullptr,
     [](WindowsFollowFiles&, const QByteArray& file) {
         return withPort(file, Config.HomePortIndex, [](PortRecord& p) {
             p.PortName = QStringLiteral("Nowhere Sands").leftJustified(kPortNameLength, QLatin1Char(' '));
         });
     },
     [](QWidget* w, const QString&) {
         // By now record 1 has been changed as well, in the second step. That change does not
         // concern the port shown, and must not lead the window to take up whatever stands at the
         // old record.
         auto* t = static_cast<FrmCorvaneTides*>(w);
         EXPECT_TRUE(t->portbox->text().contains(QStringLiteral("no longer in the ports file")))
             << "after a later change the tide window no longer says its port is gone: " << t->portbox->text().toStdString();
         EXPECT_FALSE(t->portbox->text().contains(QStringLiteral("Nowhere Sands")))
             << "a later change put the port now at the record in place of the one gone";
     },
     Way::RenamedOver, [](const QByteArray& file) { return withPort(file, 1, [](PortRecord& p) { p.Z0 += 0.25f; }); }},
    {"polar editor: a speed typed and not accepted stays", &kPolarEditor,
     [](QWidget* w) {
         // The typed speed goes into box 0, while the file's change concerns the 90 degree box
         // with index 12. The refresh therefore has to renew one box of the column and leave
         // another alone.
         QLineEdit* box = static_cast<FrmEditPlot*>(w)->txtEditSpeed[0];
         box->selectAll();
         QTest::keyClicks(box, QStringLiteral("8.8"));
     },
     [](WindowsFollowFiles&, const QByteArray& file) {
         return withPolarSql(file, QStringLiteral("UPDATE \"Full Sail\" SET %1 = '9.9' WHERE windangle = 90").arg(PolarWindField(10)));
     },
     [](QWidget* w, const QString& before) {
         auto* e = static_cast<FrmEditPlot*>(w);
         EXPECT_NE(polarColumn(w), before) << "the polar editor does not show the polar's change";
         EXPECT_EQ(e->txtEditSpeed[12]->text(), QStringLiteral("9.9")) << "the 90 degree box does not show the changed cell";
         EXPECT_EQ(e->txtEditSpeed[0]->text(), QStringLiteral("8.8")) << "the speed typed and not accepted was lost in the refresh";
         // The text staying in the box is not enough: the editor must still count it as
         // unaccepted, or it could be dropped without a question.
         EXPECT_TRUE(e->ColumnUnsaved()) << "the typed speed is no longer taken as not accepted";
     }},
    {"polar editor: the set-up gone from the database is said", &kPolarEditor, nullptr,
     [](WindowsFollowFiles&, const QByteArray& file) {
         // The table with the set-up's speeds gets another name, while the list in SetUps still
         // has its old entry. The editor must notice that the table itself is missing.
         return withPolarSql(file, QStringLiteral("ALTER TABLE \"Full Sail\" RENAME TO \"Full Sail Old\""));
     },
     [](QWidget* w, const QString&) {
         auto* e = static_cast<FrmEditPlot*>(w);
         // Needs a wait of its own: the message appears in Label1, which polarColumn does not
         // read, so the earlier wait may have ended at a change of the boxes or run out.
         QElapsedTimer t;
         t.start();
         while (!e->Label1->text().contains(QStringLiteral("no longer")) && t.elapsed() < 1500)
             QTest::qWait(20);
         EXPECT_TRUE(e->Label1->text().contains(QStringLiteral("no longer in the polar database")))
             << "the polar editor does not say its set-up is gone: " << e->Label1->text().toStdString();
     }},
    {"wind entry window: the set-up chosen stays chosen by its name when the list moves", &kWindWindow, nullptr,
     [](WindowsFollowFiles&, const QByteArray& file) {
         // Takes a line other than the chosen one out of the list, so the rows below it move up. A
         // window that kept the row number and not the name could then end on another set-up.
         return withPolarSql(file, QStringLiteral("DELETE FROM SetUps WHERE SetUp = 'Full Sail'"));
     },
     [](QWidget* w, const QString& before) {
         auto* wind = static_cast<FrmWind*>(w);
         EXPECT_NE(setUpList(w), before) << "the wind entry window does not list the set-ups as the database holds them";
         ASSERT_NE(wind->lstSetUps->currentItem(), nullptr) << "the set-up chosen lost its choice";
         EXPECT_EQ(wind->lstSetUps->currentItem()->text(), QStringLiteral("Reefed"))
             << "the set-up now at the chosen row was taken in place of the one chosen";
         EXPECT_EQ(wind->lblBoat->text(), QStringLiteral("Reefed"));
     }},
    {"wind entry window: the set-up chosen gone from the database is said", &kWindWindow, nullptr,
     [](WindowsFollowFiles&, const QByteArray& file) {
         // Only the entry in the list of set-ups is removed, as this is what the wind window
         // shows.
         return withPolarSql(file, QStringLiteral("DELETE FROM SetUps WHERE SetUp = 'Reefed'"));
     },
     [](QWidget* w, const QString&) {
         auto* wind = static_cast<FrmWind*>(w);
         EXPECT_TRUE(wind->lblBoat->text().contains(QStringLiteral("no longer in the polar database")))
             << "the wind entry window does not say its set-up is gone: " << wind->lblBoat->text().toStdString();
         // With no current item nothing is chosen. Removing a row from a list widget usually
         // passes the choice on to a neighbour, which would be just the replacement that must not
         // happen.
         EXPECT_EQ(wind->lstSetUps->currentItem(), nullptr) << "another set-up is chosen in place of the one gone";
     }},
    {"wind entry window: the set-up chosen is chosen again when the database comes back whole", &kWindWindow,
     [](QWidget* w) {
         // openWindWindow has already clicked "Reefed", so this moves the choice to another
         // set-up, and the check can tell a restored choice from the one made at opening.
         QListWidget* list = static_cast<FrmWind*>(w)->lstSetUps;
         const QList<QListWidgetItem*> line = list->findItems(QStringLiteral("Full Sail"), Qt::MatchExactly);
         ASSERT_EQ(line.size(), 1) << "no set-up Full Sail";
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(line.first()).center());
         ASSERT_EQ(static_cast<FrmWind*>(w)->lblBoat->text(), QStringLiteral("Full Sail"));
     },
     [](WindowsFollowFiles&, const QByteArray& file) {
         // Damaged by another program: its header overwritten, so nothing of it reads.
         polarAsStarted() = file;
         // An SQLite file begins with a 16-byte header string by which it is recognised.
         // Overwriting it leaves the length the same but makes the file unreadable as a database.
         // The whole bytes were kept just before, because `then` is handed only the damaged ones.
         QByteArray damaged = file;
         damaged.replace(0, 16, QByteArray(16, 'x'));
         return damaged;
     },
     [](QWidget* w, const QString&) {
         auto* wind = static_cast<FrmWind*>(w);
         // By this time the list has been lost and filled again, so the choice can only have come
         // back by the name the window remembered.
         ASSERT_NE(wind->lstSetUps->currentItem(), nullptr)
             << "the set-up chosen is not chosen again once the database holds it again";
         EXPECT_EQ(wind->lstSetUps->currentItem()->text(), QStringLiteral("Full Sail"));
         EXPECT_EQ(wind->lblBoat->text(), QStringLiteral("Full Sail"))
             << "the label does not name the set-up as a fresh start on the database does";
     },
     Way::RenamedOver, [](const QByteArray&) { return polarAsStarted(); }},
    {"historical track table: the lines chosen stay chosen", &kTrackTable,
     [](QWidget* w) {
         QListWidget* list = static_cast<instruments::FrmHistTrack*>(w)->List1;
         // The second of the three lines is chosen: neither the first nor the last, so a choice
         // that falls back to either end is noticed.
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
         ASSERT_TRUE(list->item(1)->isSelected());
     },
     [](WindowsFollowFiles&, const QByteArray& file) { return file + rmcLine(4); },
     [](QWidget* w, const QString& before) {
         QListWidget* list = static_cast<instruments::FrmHistTrack*>(w)->List1;
         EXPECT_NE(trackRows(w), before) << "the track table does not show the fix added to its log";
         // Three fixes from trackFile and the one appended make four lines. The new one comes
         // last, so the chosen line keeps index 1.
         ASSERT_EQ(list->count(), 4);
         EXPECT_TRUE(list->item(1)->isSelected()) << "the line chosen lost its choice in the refresh";
         EXPECT_EQ(list->selectedItems().size(), 1);
     }},
    {"historical track table: its log back after it was gone is shown, and no longer said gone", &kTrackTable, nullptr,
     [](WindowsFollowFiles&, const QByteArray&) { return QByteArray(); },
     [](QWidget* w, const QString& before) {
         auto* t = static_cast<instruments::FrmHistTrack*>(w);
         // Equality is right here, unlike in the other cases: `then` writes the same three
         // sentences again, so the rows must be as at the start. In between, the file was deleted
         // and the first wait gave the window time to show that.
         EXPECT_EQ(trackRows(w), before) << "the track table does not show its log come back";
         EXPECT_FALSE(t->windowTitle().contains(QStringLiteral("no longer")))
             << "the track table's title still says its log is gone after it came back: " << t->windowTitle().toStdString();
     },
     Way::Deleted, [](const QByteArray&) { return rmcLine(1) + rmcLine(2) + rmcLine(3); }},
    {"historical track table: its log gone is said and its rows go", &kTrackTable, nullptr,
     [](WindowsFollowFiles&, const QByteArray&) { return QByteArray(); },
     [](QWidget* w, const QString&) {
         auto* t = static_cast<instruments::FrmHistTrack*>(w);
         EXPECT_TRUE(t->windowTitle().contains(QStringLiteral("no longer in the Tracks folder")))
             << "the track table does not say its log is gone: " << t->windowTitle().toStdString();
         // The title's message and the empty list go together: rows left standing would still be
         // read as the track of an existing log.
         EXPECT_EQ(t->List1->count(), 0) << "the rows of a log that is gone are still shown as the track";
     },
     Way::Deleted},
};

// ValuesIn copies the entries, and operator<< for KeptCase supplies the readable name of each.
INSTANTIATE_TEST_SUITE_P(Windows, WindowKeepsWhatThePersonDid, ::testing::ValuesIn(kKeptCases));

} // namespace windows_follow_files
