// Windows that hold changes not yet saved, driven as a person drives them: each change a window
// allows, then each way out of it or over it (Exit or Cancel, Esc, the title bar's close box, a
// file opened, a text imported, the list cleared, another file clicked), asks first; the answer that keeps the work
// (Cancel where the box offers it, else the box's own default, which is No wherever Yes drops
// the work) keeps the window open and the change on screen, its list on the line of what it
// shows. A change saved, or let go at a question, is settled: every way past it asks nothing.
// Besides: a file that cannot be read when it is clicked empties what showed the file before it
// and leaves nothing to save under its name; Return in the Waypoint Manager adds the point typed;
// Load Route and the route editor keep their lists and boxes true to the last file chosen.
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/windows/close_guard.h"
#include "routes/route_service.h"
#include "routes/windows/frm_route_edit.h"
#include "routes/windows/frm_route_load.h"
#include "routes/windows/frm_route_way_points.h"
#include "support/window_gallery.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/legacy_files.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/windows/frm_convert_to_gpx.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_file_locate.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "menu_items.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

using namespace corvane;

namespace {

const QByteArray kTwoPoints = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\">\n"
                              "<wpt lat=\"50.5\" lon=\"-1.5\"><name>Alpha</name><desc>First mark</desc><sym>RG</sym></wpt>\n"
                              "<wpt lat=\"50.6\" lon=\"-1.4\"><name>Bravo</name><desc>Second mark</desc><sym>BYB</sym></wpt>\n"
                              "</gpx>\n";
const QByteArray kMarksText = "Charlie,50.40.0N,001.05.0W\nDelta,50.41.0N,001.06.0W\n";
// A plotter's file cut off in the middle of its second point: it cannot be fully read.
const QByteArray kCutOff = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\">\n"
                           "<wpt lat=\"50.5\" lon=\"-1.5\"><name>Alpha</name><desc>First mark</desc><sym>RG</sym></wpt>\n"
                           "<wpt lat=\"50.6\" lon=\"-1.4\"><na";

// Every question the windows ask, answered as a person keeping the work (or, `keep` cleared,
// as one letting it go); the messages shown are collected.
class Questions {
public:
    Questions()
    {
        m_question = setQuestionHandler({});
        m_message = setMessageHandler({});
        MessagePresenter p;
        p.show = [this](const QString& text, const QString&, MessageIcon, QObject*) { messages << text; };
        p.askWithDefault = [this](const QString& text, const QString&, QObject*, DefaultButton d) {
            asked << text + (d == DefaultButton::No ? " [Yes/No, starting on No]" : " [Yes/No, starting on Yes]");
            return keep ? d == DefaultButton::Yes : true;
        };
        p.ask = [this](const QString& text, const QString&, QObject*) {
            asked << text + " [Yes/No, starting on Yes]";
            return true;
        };
        p.askYesNoCancel = [this](const QString& text, const QString&, QObject*) {
            asked << text + " [Yes/No/Cancel]";
            return keep ? Answer::Cancel : letGo;
        };
        p.askOkCancel = [this](const QString& text, const QString&, QObject*) {
            asked << text + " [OK/Cancel]";
            return !keep;
        };
        m_presenter = setMessagePresenter(p);
    }
    ~Questions()
    {
        setMessagePresenter(m_presenter);
        setMessageHandler(m_message);
        setQuestionHandler(m_question);
    }
    Questions(const Questions&) = delete;
    Questions& operator=(const Questions&) = delete;

    bool keep = true;
    // How work is let go at a Yes/No/Cancel question: No drops it, Yes saves it first.
    Answer letGo = Answer::No;
    QStringList asked;
    QStringList messages;

private:
    QuestionHandler m_question;
    MessageHandler m_message;
    MessagePresenter m_presenter;
};

class UnsavedTest : public test::SampleProgramTest {
public:
    using SampleProgramTest::folders;
    using SampleProgramTest::nextFile;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;

    QString waypointFolder() const { return waypointsFolderIn(folders->documents()); }
    QString routeFolder() const { return routesFolderIn(folders->documents()); }
    QString destination() const { return waypointFolder() + "/Destination.gpx"; }
    QString marks() const { return waypointFolder() + "/marks.txt"; }
    QString sampleRoute() const { return routeFolder() + "/Sample Route.gpx"; }
    QString cutOff() const { return waypointFolder() + "/Cut off.gpx"; }
    // The questions of the row that runs, so a change can let its work go at a question.
    Questions* questions = nullptr;

    void SetUp() override
    {
        SampleProgramTest::SetUp();
        ASSERT_TRUE(test::writeFile(destination(), kTwoPoints));
        ASSERT_TRUE(test::writeFile(marks(), kMarksText));
        ASSERT_TRUE(writeLegacyWaypointFile(waypointFolder() + "/Harbours.way", {{"Hamble", 50.85f, -1.31f}}));
        ASSERT_TRUE(writeLegacyWaypointFile(waypointFolder() + "/Moorings.way", {{"Yarmouth", 50.7f, -1.5f}}));
        ASSERT_TRUE(writeLegacyRouteFile(routeFolder() + "/Passage.rte", {{"Start", 50.8f, -1.3f}}));
        ASSERT_TRUE(writeLegacyRouteFile(routeFolder() + "/Return.rte", {{"Home", 50.7f, -1.2f}}));
    }

    // Runs main-menu item `item` and hands the window of class `target` to `work`; any other
    // window on the way is shut. Fails when it did not open.
    void inWindow(const char* item, const char* target, const std::function<void(QWidget*)>& work)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(item)); }, [&](QWidget* w) {
            if (test::windowClassName(w) == QLatin1String(target) && !opened) {
                opened = true;
                work(w);
            }
            if (w->isVisible())
                shut(w);
        });
        ASSERT_TRUE(opened) << target;
    }
    // The route editor, which no menu opens: over the main window on the current waypoint file.
    void inRouteEditor(const std::function<void(QWidget*)>& work)
    {
        FrmRouteEdit editor(parts.routes, configWaypointFolder(Config), configWaypointFileName(Config), window.get());
        bool opened = false;
        withModals([&] { editor.exec(); }, [&](QWidget* w) {
            if (w == &editor && !opened) {
                opened = true;
                work(w);
            }
            if (w->isVisible())
                shut(w);
        });
        ASSERT_TRUE(opened);
    }
};

QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void clickLine(QListWidget* list, int row)
{
    ASSERT_LT(row, list->count());
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void clickLine(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    clickLine(list, list->row(found.first()));
}

void doubleClickLine(QListWidget* list, int row)
{
    ASSERT_LT(row, list->count());
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QAction* menuAction(QWidget* w, const char* text)
{
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == QLatin1String(text))
            return a;
    ADD_FAILURE() << "no menu item " << text;
    return nullptr;
}

void trigger(QWidget* w, const char* text)
{
    if (QAction* a = menuAction(w, text))
        a->trigger();
}

void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

void pressEsc(QWidget* w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape); }

template <typename W>
W* as(QWidget* w)
{
    return qobject_cast<W*>(w);
}

// In the Waypoint Manager: the cut-off file opened (it cannot be fully read), a point "Typed"
// added and the question whether to save over the file read in part answered No. The list
// shows "Typed"; the file does not hold it.
void addUnsavedTyped(UnsavedTest& t, QWidget* w)
{
    auto* e = as<FrmWayEdit>(w);
    ASSERT_TRUE(test::writeFile(t.cutOff(), kCutOff));
    t.nextFile = t.cutOff();
    t.questions->messages.clear();
    click(e->cmdOpenWayFile);
    ASSERT_EQ(t.questions->messages.filter("cannot be fully read").size(), 1) << t.questions->messages.join(" | ").toStdString();
    test::retype(e->txtLat, QStringLiteral("50.30.00N"));
    test::retype(e->txtLong, QStringLiteral("001.15.00W"));
    test::retype(e->txtWayName, QStringLiteral("Typed"));
    t.questions->asked.clear();
    click(e->cmdAdd); // "not read completely ... Save anyway?": No
    ASSERT_EQ(t.questions->asked.filter("not read completely").size(), 1) << t.questions->asked.join(" | ").toStdString();
    ASSERT_EQ(e->List1->findItems(QStringLiteral("Typed"), Qt::MatchStartsWith).size(), 1);
    ASSERT_FALSE(test::readFile(t.cutOff()).contains("Typed"));
}

// ---------------------------------------------------------------------------------------------
// Changes not yet saved, and every way past them.

struct Way {
    const char* name;
    std::function<void(UnsavedTest&, QWidget*)> run;
};

struct Change {
    const char* name;
    std::function<void(UnsavedTest&, QWidget*)> make;
    std::vector<const char*> skip = {}; // ways with nothing to work on after this change
    // The change was saved, or let go at a question, by `make` itself: nothing is left to ask.
    bool settled = false;
};

struct UnsavedRow {
    const char* window;
    std::function<void(UnsavedTest&, const std::function<void(QWidget*)>&)> open;
    std::vector<Change> changes;
    // What a person sees of the work: the list or the text the change made.
    std::function<QString(QWidget*)> shown;
    std::vector<Way> ways;
};

const Way kEsc{"Esc", [](UnsavedTest&, QWidget* w) { pressEsc(w); }};
const Way kCloseBox{"title bar close box", [](UnsavedTest&, QWidget* w) { w->close(); }};

const UnsavedRow kUnsaved[] = {
    {"Copy Between Files",
     [](UnsavedTest& t, const std::function<void(QWidget*)>& work) { t.inWindow("mnuwaycopy", "FrmWayPointCopy", work); },
     {{"a point sent across with >",
       [](UnsavedTest&, QWidget* w) {
           auto* copy = as<FrmWayPointCopy>(w);
           clickLine(copy->List1, 0);
           click(copy->cmdAdd);
       }},
      {"a point removed after the list was saved",
       [](UnsavedTest& t, QWidget* w) {
           auto* copy = as<FrmWayPointCopy>(w);
           QFile::remove(t.waypointFolder() + "/Saved copy.gpx");
           t.nextFile = t.waypointFolder() + "/Saved copy.gpx";
           click(copy->cmdAddAll);
           click(copy->cmdSave);
           ASSERT_FALSE(copy->DestChanged) << "saved";
           clickLine(copy->lstNewPoints, 0);
           click(copy->cmdRemoveRoutePoint);
       }},
      {"an opened file's points cleared",
       [](UnsavedTest& t, QWidget* w) {
           auto* copy = as<FrmWayPointCopy>(w);
           t.nextFile = t.destination();
           click(copy->cmdOpen);
           ASSERT_EQ(copy->lstNewPoints->count(), 2);
           click(copy->cmdClearList);
       },
       {"Clear"}},
      {"a point sent across, then discarded at Open's question (No)",
       [](UnsavedTest& t, QWidget* w) {
           auto* copy = as<FrmWayPointCopy>(w);
           clickLine(copy->List1, 0);
           click(copy->cmdAdd);
           t.nextFile = t.destination();
           t.questions->keep = false; // "do you wish to Save": No
           click(copy->cmdOpen);
           t.questions->keep = true;
           ASSERT_EQ(copy->lstNewPoints->count(), 2) << "Destination.gpx not opened";
       },
       {},
       true}},
     [](QWidget* w) {
         return lines(as<FrmWayPointCopy>(w)->lstNewPoints).join('|') + " / " + QString::number(as<FrmWayPointCopy>(w)->DestPoints.size());
     },
     {{"Exit", [](UnsavedTest&, QWidget* w) { click(as<FrmWayPointCopy>(w)->cmdExit); }},
      {"File > Exit", [](UnsavedTest&, QWidget* w) { trigger(w, "Exit"); }},
      kEsc,
      kCloseBox,
      {"Open",
       [](UnsavedTest& t, QWidget* w) {
           t.nextFile = t.destination();
           click(as<FrmWayPointCopy>(w)->cmdOpen);
       }},
      {"Clear", [](UnsavedTest&, QWidget* w) { click(as<FrmWayPointCopy>(w)->cmdClearList); }}}},
    {"Waypoint Manager",
     [](UnsavedTest& t, const std::function<void(QWidget*)>& work) { t.inWindow("mnuwayedit", "FrmWayEdit", work); },
     {{"points imported from text",
       [](UnsavedTest& t, QWidget* w) {
           t.nextFile = t.marks();
           trigger(w, "Import from Text");
           ASSERT_EQ(as<FrmWayEdit>(w)->List1->count(), 2);
       }},
      {"a point added to a file read in part, its save declined", addUnsavedTyped}},
     [](QWidget* w) { return lines(as<FrmWayEdit>(w)->List1).join('|'); },
     {{"Exit", [](UnsavedTest&, QWidget* w) { click(as<FrmWayEdit>(w)->cmdCancel); }},
      {"File > Exit", [](UnsavedTest&, QWidget* w) { trigger(w, "Exit"); }},
      kEsc,
      kCloseBox,
      {"Open",
       [](UnsavedTest& t, QWidget* w) {
           t.nextFile = t.destination();
           click(as<FrmWayEdit>(w)->cmdOpenWayFile);
       }},
      {"another file clicked",
       [](UnsavedTest&, QWidget* w) { clickLine(as<FrmWayEdit>(w)->File1, QStringLiteral("Destination.gpx")); }},
      {"File > Import from Text",
       [](UnsavedTest& t, QWidget* w) {
           t.nextFile = t.marks();
           trigger(w, "Import from Text");
       }}}},
    {"Route from Waypoints",
     [](UnsavedTest& t, const std::function<void(QWidget*)>& work) { t.inWindow("mnuRouteWaypoints", "FrmRouteWayPoints", work); },
     {{"a waypoint added to the route list",
       [](UnsavedTest&, QWidget* w) {
           auto* r = as<FrmRouteWayPoints>(w);
           clickLine(r->List1, 0);
           click(r->cmdAdd);
           ASSERT_EQ(r->lstNewPoints->count(), 1);
       }}},
     [](QWidget* w) { return lines(as<FrmRouteWayPoints>(w)->lstNewPoints).join('|'); },
     {{"Exit", [](UnsavedTest&, QWidget* w) { click(as<FrmRouteWayPoints>(w)->cmdExit); }},
      {"Cancel", [](UnsavedTest&, QWidget* w) { click(as<FrmRouteWayPoints>(w)->cmdcancel); }},
      kEsc,
      kCloseBox,
      {"Open",
       [](UnsavedTest& t, QWidget* w) {
           t.nextFile = t.sampleRoute();
           click(as<FrmRouteWayPoints>(w)->cmdOpen);
       }},
      {"Clear", [](UnsavedTest&, QWidget* w) { click(as<FrmRouteWayPoints>(w)->cmdClearList); }}}},
    {"Route editor",
     [](UnsavedTest& t, const std::function<void(QWidget*)>& work) { t.inRouteEditor(work); },
     {{"a waypoint added to the route",
       [](UnsavedTest&, QWidget* w) {
           auto* e = as<FrmRouteEdit>(w);
           const int before = e->lstRoutePoints->count();
           doubleClickLine(e->List1, 0);
           ASSERT_EQ(e->lstRoutePoints->count(), before + 1);
       }}},
     [](QWidget* w) { return lines(as<FrmRouteEdit>(w)->lstRoutePoints).join('|'); },
     {{"Cancel", [](UnsavedTest&, QWidget* w) { click(as<FrmRouteEdit>(w)->cmdCancel); }},
      {"File > Exit", [](UnsavedTest&, QWidget* w) { as<FrmRouteEdit>(w)->mnuExit->trigger(); }},
      kEsc,
      kCloseBox,
      {"Open Route",
       [](UnsavedTest& t, QWidget* w) {
           t.nextFile = t.sampleRoute();
           as<FrmRouteEdit>(w)->mnuOpenRoute->trigger();
       }},
      {"Import from Text",
       [](UnsavedTest& t, QWidget* w) {
           t.nextFile = t.marks();
           as<FrmRouteEdit>(w)->mnuImportText->trigger();
       }}}},
    {"Convert Existing Waypoints to GPX",
     [](UnsavedTest& t, const std::function<void(QWidget*)>& work) { t.inWindow("mnuConverttoGPX", "FrmConvertToGpx", work); },
     {{"a description typed into the converted text",
       [](UnsavedTest&, QWidget* w) {
           auto* c = as<FrmConvertToGpx>(w);
           clickLine(c->fillist, QStringLiteral("Harbours.way"));
           ASSERT_TRUE(c->cmdSave->isEnabled());
           c->txtgpx->setFocus();
           c->txtgpx->moveCursor(QTextCursor::End);
           QTest::keyClicks(c->txtgpx, QStringLiteral("<!-- moored -->"));
       }},
      {"a description typed into the converted text, then saved",
       [](UnsavedTest& t, QWidget* w) {
           auto* c = as<FrmConvertToGpx>(w);
           clickLine(c->fillist, QStringLiteral("Harbours.way"));
           c->txtgpx->setFocus();
           c->txtgpx->moveCursor(QTextCursor::End);
           QTest::keyClicks(c->txtgpx, QStringLiteral("<!-- moored -->"));
           QFile::remove(t.waypointFolder() + "/Harbours converted.gpx");
           t.nextFile = t.waypointFolder() + "/Harbours converted.gpx";
           click(c->cmdSave);
           ASSERT_TRUE(QFile::exists(t.nextFile)) << "not saved";
       },
       {},
       true}},
     // The text, and the file list's current line: the file the text was made from.
     [](QWidget* w) {
         auto* c = as<FrmConvertToGpx>(w);
         return c->txtgpx->toPlainText() + " / the list on "
                + (c->fillist->currentItem() ? c->fillist->currentItem()->text() : QStringLiteral("no line"));
     },
     {{"Cancel", [](UnsavedTest&, QWidget* w) { click(as<FrmConvertToGpx>(w)->cmdCancel); }},
      kEsc,
      kCloseBox,
      {"another file clicked",
       [](UnsavedTest&, QWidget* w) { clickLine(as<FrmConvertToGpx>(w)->fillist, QStringLiteral("Moorings.way")); }}}},
};

class UnsavedChanges : public UnsavedTest, public ::testing::WithParamInterface<UnsavedRow> {};

TEST_P(UnsavedChanges, EveryWayPastTheChangeAsksAndTheKeepingAnswerKeepsIt)
{
    const UnsavedRow& row = GetParam();
    for (const Change& change : row.changes) {
        for (const Way& way : row.ways) {
            if (std::any_of(change.skip.begin(), change.skip.end(),
                            [&](const char* s) { return QLatin1String(s) == QLatin1String(way.name); }))
                continue;
            SCOPED_TRACE(::testing::Message() << row.window << ": " << change.name << ", then " << way.name);
            Questions questions;
            this->questions = &questions;
            row.open(*this, [&](QWidget* w) {
                w->activateWindow();
                ASSERT_NO_FATAL_FAILURE(change.make(*this, w));
                questions.asked.clear();
                const QString before = row.shown(w);
                way.run(*this, w);
                if (change.settled) {
                    EXPECT_TRUE(questions.asked.isEmpty()) << "asked over work already settled: " << questions.asked.join(" | ").toStdString();
                    questions.keep = false;
                    if (w->isVisible())
                        w->close();
                    return;
                }
                EXPECT_FALSE(questions.asked.isEmpty()) << "nothing asked; the window now shows: " << row.shown(w).toStdString();
                for (const QString& q : questions.asked)
                    EXPECT_FALSE(q.endsWith(QLatin1String("[Yes/No, starting on Yes]"))) << q.toStdString();
                EXPECT_TRUE(w->isVisible()) << questions.asked.join(" | ").toStdString();
                EXPECT_EQ(row.shown(w), before) << questions.asked.join(" | ").toStdString();
                if (auto* guard = w->findChild<CloseGuard*>()) {
                    EXPECT_TRUE(guard->unsaved());
                }
                // Now let the work go.
                questions.keep = false;
                if (w->isVisible())
                    w->close();
            });
            this->questions = nullptr;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, UnsavedChanges, ::testing::ValuesIn(kUnsaved),
                         [](const ::testing::TestParamInfo<UnsavedRow>& info) {
                             std::string name = info.param.window;
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });


// ---------------------------------------------------------------------------------------------
// Every Waypoint Manager command that puts other points in place of a list holding unsaved
// ones asks the one question clicking another file asks, and each answer does what it does
// there: Cancel keeps the list, its file and the file shown; Yes writes the points into their
// file, then the command goes on; No goes on and the file stays as it was.

struct ReplacingCommand {
    const char* name;
    std::function<void(UnsavedTest&, FrmWayEdit*)> run;
    const char* firstAfter; // the first point the list shows once the command has gone on
};

const ReplacingCommand kReplacing[] = {
    {"another file clicked", [](UnsavedTest&, FrmWayEdit* e) { clickLine(e->File1, QStringLiteral("Destination.gpx")); },
     "Alpha"},
    {"File > Open File",
     [](UnsavedTest& t, FrmWayEdit* e) {
         t.nextFile = t.destination();
         trigger(e, "Open File");
     },
     "Alpha"},
    {"File > Import from Text",
     [](UnsavedTest& t, FrmWayEdit* e) {
         t.nextFile = t.marks();
         trigger(e, "Import from Text");
     },
     "Charlie"},
};

using WaypointManagerReplacing = UnsavedTest;

TEST_F(WaypointManagerReplacing, AsksAsAnotherFileClickedDoesAndEachAnswerDoesTheSame)
{
    const char* const settle = "Changes have been made, do you wish to Save [Yes/No/Cancel]";
    for (const ReplacingCommand& command : kReplacing) {
        for (const Answer answer : {Answer::Cancel, Answer::Yes, Answer::No}) {
            const char* answerName = answer == Answer::Cancel ? "Cancel" : answer == Answer::Yes ? "Yes" : "No";
            SCOPED_TRACE(::testing::Message() << command.name << ", answered " << answerName);
            Questions questions;
            this->questions = &questions;
            inWindow("mnuwayedit", "FrmWayEdit", [&](QWidget* w) {
                auto* e = as<FrmWayEdit>(w);
                ASSERT_NO_FATAL_FAILURE(addUnsavedTyped(*this, w));
                const QStringList before = lines(e->List1);
                const QString shownFile = e->lblFileName->text();
                const QByteArray bytes = test::readFile(cutOff());
                questions.asked.clear();
                questions.keep = answer == Answer::Cancel;
                questions.letGo = answer; // Yes: "Save anyway?" over the file read in part, Yes too
                command.run(*this, e);
                ASSERT_FALSE(questions.asked.isEmpty()) << "nothing asked; the list now shows: " << lines(e->List1).join('|').toStdString();
                EXPECT_EQ(questions.asked.first().toStdString(), settle);
                QStringList inFile;
                for (const GpxPoint& p : readGpxFile(cutOff(), waypointWindowReadOptions()).points)
                    inFile << p.Name;
                if (answer == Answer::Cancel) {
                    EXPECT_EQ(lines(e->List1), before);
                    EXPECT_EQ(e->lblFileName->text(), shownFile);
                    EXPECT_EQ(test::readFile(cutOff()), bytes);
                } else {
                    ASSERT_GT(e->List1->count(), 0);
                    EXPECT_TRUE(e->List1->item(0)->text().startsWith(QLatin1String(command.firstAfter)))
                        << lines(e->List1).join('|').toStdString();
                    EXPECT_TRUE(e->List1->findItems(QStringLiteral("Typed"), Qt::MatchStartsWith).isEmpty());
                    if (answer == Answer::Yes)
                        EXPECT_EQ(inFile, QStringList({"Alpha", "Typed"}));
                    else
                        EXPECT_EQ(test::readFile(cutOff()), bytes);
                }
                // Leave without keeping anything (an import is not saved).
                questions.keep = false;
                questions.letGo = Answer::No;
            });
            this->questions = nullptr;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A file that cannot be read when it is clicked (gone since the list was filled): what showed
// the file before it is emptied, and nothing is left to save or take under its name.

QStringList filledBoxes(std::initializer_list<QLineEdit*> boxes)
{
    QStringList out;
    for (QLineEdit* b : boxes)
        if (!b->text().isEmpty())
            out << b->objectName() + "=" + b->text();
    return out;
}

struct FailedReadRow {
    const char* window;
    const char* item;
    const char* target;
    const char* gone; // the file that vanishes, in its folder: "waypoints/Gone.gpx"
    // Shows another file of the window's list (and a point of it, where the window has boxes).
    std::function<void(UnsavedTest&, QWidget*)> showFirst;
    std::function<void(UnsavedTest&, QWidget*)> clickGone;
    // What still shows of the first file, or could be saved or taken: empty when nothing.
    std::function<QStringList(QWidget*)> leftOver;
};

QString gonePath(UnsavedTest& t, const char* gone)
{
    const QString g = QString::fromLatin1(gone);
    return (g.startsWith("routes/") ? t.routeFolder() : t.waypointFolder()) + "/" + g.section('/', 1);
}

QStringList convertLeftOver(QWidget* w)
{
    auto* c = as<FrmConvertToGpx>(w);
    QStringList out;
    if (!c->txtgpx->toPlainText().isEmpty())
        out << "the panel: " + c->txtgpx->toPlainText().left(80);
    if (c->cmdSave->isEnabled())
        out << "Save enabled";
    return out;
}

const FailedReadRow kFailedReads[] = {
    {"Convert Existing Waypoints to GPX", "mnuConverttoGPX", "FrmConvertToGpx", "waypoints/Gone.way",
     [](UnsavedTest&, QWidget* w) { clickLine(as<FrmConvertToGpx>(w)->fillist, QStringLiteral("Harbours.way")); },
     [](UnsavedTest&, QWidget* w) { clickLine(as<FrmConvertToGpx>(w)->fillist, QStringLiteral("Gone.way")); }, convertLeftOver},
    {"Convert Existing Routes to GPX", "mnuConvertRouteToGPX", "FrmConvertToGpx", "routes/Gone.rte",
     [](UnsavedTest&, QWidget* w) { clickLine(as<FrmConvertToGpx>(w)->fillist, QStringLiteral("Passage.rte")); },
     [](UnsavedTest&, QWidget* w) { clickLine(as<FrmConvertToGpx>(w)->fillist, QStringLiteral("Gone.rte")); }, convertLeftOver},
    // Every one of the five detail boxes, the description and symbol as well as the position and name.
    {"Copy Between Files", "mnuwaycopy", "FrmWayPointCopy", "waypoints/Gone.gpx",
     [](UnsavedTest&, QWidget* w) {
         auto* c = as<FrmWayPointCopy>(w);
         clickLine(c->File1, QStringLiteral("Destination.gpx"));
         clickLine(c->List1, 0);
         ASSERT_EQ(c->txtSymbol->text(), QStringLiteral("RG"));
     },
     [](UnsavedTest&, QWidget* w) { clickLine(as<FrmWayPointCopy>(w)->File1, QStringLiteral("Gone.gpx")); },
     [](QWidget* w) {
         auto* c = as<FrmWayPointCopy>(w);
         QStringList out = lines(c->List1) + filledBoxes({c->txtLat, c->txtLong, c->txtWayName, c->txtDescription, c->txtSymbol});
         if (c->lblNumPoints->text() != QStringLiteral("0 Waypoints"))
             out << c->lblNumPoints->text();
         return out;
     }},
    {"Waypoint Manager", "mnuwayedit", "FrmWayEdit", "waypoints/Gone.gpx",
     [](UnsavedTest&, QWidget* w) {
         auto* e = as<FrmWayEdit>(w);
         clickLine(e->File1, QStringLiteral("Destination.gpx"));
         doubleClickLine(e->List1, 0);
         ASSERT_EQ(e->txtSymbol->text(), QStringLiteral("RG"));
     },
     [](UnsavedTest&, QWidget* w) { clickLine(as<FrmWayEdit>(w)->File1, QStringLiteral("Gone.gpx")); },
     [](QWidget* w) {
         auto* e = as<FrmWayEdit>(w);
         return lines(e->List1) + filledBoxes({e->txtLat, e->txtLong, e->txtWayName, e->txtDescription, e->txtSymbol});
     }},
    {"Route from Waypoints", "mnuRouteWaypoints", "FrmRouteWayPoints", "waypoints/Gone.gpx",
     [](UnsavedTest&, QWidget* w) {
         auto* r = as<FrmRouteWayPoints>(w);
         clickLine(r->File1, QStringLiteral("Destination.gpx"));
         clickLine(r->List1, 0);
         ASSERT_EQ(r->txtSymbol->text(), QStringLiteral("RG"));
     },
     [](UnsavedTest&, QWidget* w) { clickLine(as<FrmRouteWayPoints>(w)->File1, QStringLiteral("Gone.gpx")); },
     [](QWidget* w) {
         auto* r = as<FrmRouteWayPoints>(w);
         return lines(r->List1) + filledBoxes({r->txtLat, r->txtLong, r->txtWayName, r->txtDescription, r->txtSymbol});
     }},
    {"Locate a Waypoint", "mnuGoToWaypoint", "FrmWayFileLocate", "waypoints/Gone.gpx",
     [](UnsavedTest&, QWidget* w) { clickLine(as<FrmWayFileLocate>(w)->File1, QStringLiteral("Destination.gpx")); },
     [](UnsavedTest&, QWidget* w) { clickLine(as<FrmWayFileLocate>(w)->File1, QStringLiteral("Gone.gpx")); },
     [](QWidget* w) { return lines(as<FrmWayFileLocate>(w)->List1); }},
    {"Load Route", "mnuLoadExistRoute", "FrmRouteLoad", "routes/Gone.gpx",
     [](UnsavedTest&, QWidget* w) {
         auto* l = as<FrmRouteLoad>(w);
         QTRY_VERIFY(l->PointsRead);
         ASSERT_EQ(l->lstNewPoints->count(), 11);
     },
     [](UnsavedTest& t, QWidget* w) {
         t.nextFile = t.routeFolder() + "/Gone.gpx";
         click(as<FrmRouteLoad>(w)->cmdOpen);
     },
     [](QWidget* w) {
         auto* l = as<FrmRouteLoad>(w);
         QStringList out = lines(l->lstNewPoints);
         // OK takes nothing: the window stays and says so.
         click(l->cmdOK);
         if (!l->isVisible())
             out << "OK took a route";
         return out;
     }},
};

class FailedRead : public UnsavedTest, public ::testing::WithParamInterface<FailedReadRow> {};

TEST_P(FailedRead, EmptiesWhatShowedTheLastFile)
{
    const FailedReadRow& row = GetParam();
    const QString gone = gonePath(*this, row.gone);
    if (gone.endsWith(".way"))
        ASSERT_TRUE(writeLegacyWaypointFile(gone, {{"Lost", 50.1f, -1.1f}}));
    else if (gone.endsWith(".rte"))
        ASSERT_TRUE(writeLegacyRouteFile(gone, {{"Lost", 50.1f, -1.1f}}));
    else
        ASSERT_TRUE(test::writeFile(gone, kTwoPoints));
    nextFile = sampleRoute();
    const int routePoints = parts.routes.pointCount();
    Questions questions;
    inWindow(row.item, row.target, [&](QWidget* w) {
        ASSERT_NO_FATAL_FAILURE(row.showFirst(*this, w));
        ASSERT_TRUE(QFile::remove(gone));
        questions.messages.clear();
        row.clickGone(*this, w);
        EXPECT_FALSE(questions.messages.isEmpty()) << "the failed read is said";
        const QStringList left = row.leftOver(w);
        EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
    });
    EXPECT_EQ(parts.routes.pointCount(), routePoints);
}

INSTANTIATE_TEST_SUITE_P(Windows, FailedRead, ::testing::ValuesIn(kFailedReads),
                         [](const ::testing::TestParamInfo<FailedReadRow>& info) {
                             std::string name = info.param.window;
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

// ---------------------------------------------------------------------------------------------

using WaypointManagerKeys = UnsavedTest;

// Return in the position and name boxes adds the point typed, as Add Waypoint does.
TEST_F(WaypointManagerKeys, ReturnInTheBoxesAddsTheWaypoint)
{
    for (auto [from, member] : {std::pair{"Name", &FrmWayEdit::txtWayName}, {"Latitude", &FrmWayEdit::txtLat},
                                {"Longitude", &FrmWayEdit::txtLong}}) {
        SCOPED_TRACE(from);
        const QString name = QStringLiteral("Typed in %1").arg(QLatin1String(from));
        inWindow("mnuwayedit", "FrmWayEdit", [&](QWidget* w) {
            auto* e = as<FrmWayEdit>(w);
            const int before = e->List1->count();
            test::retype(e->txtLat, QStringLiteral("50.30.00N"));
            test::retype(e->txtLong, QStringLiteral("001.15.00W"));
            test::retype(e->txtWayName, name);
            QLineEdit* box = e->*member;
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(e->List1->count(), before + 1);
            EXPECT_TRUE(w->isVisible());
        });
        EXPECT_TRUE(test::readFile(parts.waypoints.currentWaypointFilePath()).contains(name.toUtf8())) << messages.join(" | ").toStdString();
    }
}

using LoadRouteChoices = UnsavedTest;

// A file refused as too long, then one without a point, in one window: OK names the second
// file's fault, not the first's.
TEST_F(LoadRouteChoices, OkSpeaksOfTheLastFileChosen)
{
    QByteArray tooLong = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><rte>\n";
    for (int i = 0; i <= kMaxRoutePoints; ++i)
        tooLong += "<rtept lat=\"50." + QByteArray::number(i % 900 + 100) + "\" lon=\"-1.2\"><name>P" + QByteArray::number(i) + "</name></rtept>\n";
    tooLong += "</rte></gpx>\n";
    ASSERT_TRUE(test::writeFile(routeFolder() + "/Too long.gpx", tooLong));
    ASSERT_TRUE(test::writeFile(routeFolder() + "/Empty.gpx", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"></gpx>\n"));
    nextFile = routeFolder() + "/Too long.gpx";
    Questions questions;
    inWindow("mnuLoadExistRoute", "FrmRouteLoad", [&](QWidget* w) {
        auto* l = as<FrmRouteLoad>(w);
        QTRY_VERIFY(!questions.messages.isEmpty());
        nextFile = routeFolder() + "/Empty.gpx";
        click(l->cmdOpen);
        questions.messages.clear();
        click(l->cmdOK);
        ASSERT_EQ(questions.messages.size(), 1);
        EXPECT_TRUE(questions.messages[0].contains("Empty.gpx holds no route point")) << questions.messages[0].toStdString();
        EXPECT_TRUE(w->isVisible());
    });
}

// The route editor's boxes after Import from Text: a route point shown there is emptied with
// the route it belonged to; an entry the person typed stays.
struct EditorBoxesRow {
    const char* name;
    std::function<void(FrmRouteEdit*)> fill;
    bool typed;
};

const EditorBoxesRow kEditorBoxes[] = {
    {"a route point shown", [](FrmRouteEdit*) {}, false},
    {"a typed entry", [](FrmRouteEdit* e) { test::retype(e->txtWayName, QStringLiteral("Typed mark")); }, true},
};

TEST_F(LoadRouteChoices, RouteEditorBoxesAfterImportFromText)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    for (const EditorBoxesRow& row : kEditorBoxes) {
        SCOPED_TRACE(row.name);
        Questions questions;
        inRouteEditor([&](QWidget* w) {
            auto* e = as<FrmRouteEdit>(w);
            clickLine(e->lstRoutePoints, 1);
            ASSERT_FALSE(e->txtWayName->text().isEmpty());
            row.fill(e);
            const QStringList before = {e->txtLat->text(), e->txtLong->text(), e->txtWayName->text(), e->txtSpeed->text()};
            nextFile = marks();
            e->mnuImportText->trigger();
            ASSERT_EQ(e->lstRoutePoints->count(), 2) << questions.asked.join(" | ").toStdString();
            const QStringList after = {e->txtLat->text(), e->txtLong->text(), e->txtWayName->text(), e->txtSpeed->text()};
            EXPECT_EQ(after, row.typed ? before : QStringList({"", "", "", ""}));
            questions.keep = false;
        });
    }
}

} // namespace
