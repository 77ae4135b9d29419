// A paste into the program's multi-line text boxes with nothing on the clipboard: a fresh
// desktop, or the program that copied last has ended, leaves a clipboard that holds data of no
// format at all. Each box a person types into is reached through its window's menu, as a person
// does, and takes such a paste as nothing, whichever way it comes (Ctrl+V, Shift+Insert, the
// context menu's Paste, a middle click, a drop): the text stays as it was and the program runs
// on. A paste of real text by the same way then goes in, so each way is known to reach the box.
// The route list under Route Details is a list to choose from: a paste of real text, whichever
// way it comes, leaves its text and its lines as they were.
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_cog_to_way_export.h"
#include "platform/gui/text_boxes.h"
#include "waypoints/windows/frm_convert_to_gpx.h"
#include "menu_items.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace corvane;

namespace {

// What a paste brings: the clipboard's data, or the data dragged in a drop.
enum class PasteSource {
    NoFormat,  // nothing copied, or its owner has ended: data of no format at all
    EmptyText, // an empty text
    Text,      // a line of text
};

const QString kPasted = QStringLiteral("Pasted");

QMimeData* pasteData(PasteSource held)
{
    auto* data = new QMimeData;
    if (held == PasteSource::EmptyText)
        data->setText(QString());
    else if (held == PasteSource::Text)
        data->setText(kPasted);
    return data;
}

// `held` on the clipboard, and on the selection where the desktop keeps one.
void putOnClipboard(PasteSource held)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(pasteData(held), QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setMimeData(pasteData(held), QClipboard::Selection);
}

// A point inside the box's text, after its last character.
QPoint endOfBoxText(QPlainTextEdit* box)
{
    QTextCursor end(box->document());
    end.movePosition(QTextCursor::End);
    return box->cursorRect(end).center();
}

// The focus in the box, by a click, the cursor at the end of its text.
void clickIntoBox(QPlainTextEdit* box)
{
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, endOfBoxText(box));
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
}

// The Paste line of the context menu a right click opens in the box, clicked where it is
// offered; where it is not (nothing to paste), the menu is closed by Esc.
void pasteFromContextMenu(QPlainTextEdit* box)
{
    // The context menu request the desktop makes of a right click.
    const QPoint at = endOfBoxText(box);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
    QApplication::sendEvent(box->viewport(), &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "no context menu";
    const auto shut = qScopeGuard([menu] {
        if (menu == QApplication::activePopupWidget())
            QTest::keyClick(menu, Qt::Key_Escape);
    });
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste"))
            paste = a;
    ASSERT_TRUE(paste) << "no Paste in the context menu";
    if (paste->isEnabled())
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
}

// Another program's drag of `held` over the box and let go at the end of its text. The drop is
// sent even where the box refused the drag, as a careless source might.
void dropOnto(QPlainTextEdit* box, PasteSource held)
{
    QWidget* viewport = box->viewport();
    const QPoint at = endOfBoxText(box);
    QMimeData* data = pasteData(held);
    const auto gone = qScopeGuard([data] { delete data; });
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
}

struct PasteWay {
    const char* name;
    // Pastes `held` into the box by this way; false where the desktop has no such way.
    std::function<bool(QPlainTextEdit*, PasteSource)> paste;
};

const std::vector<PasteWay>& pasteWays()
{
    static const std::vector<PasteWay> ways = {
        {"Ctrl+V",
         [](QPlainTextEdit* box, PasteSource held) {
             putOnClipboard(held);
             clickIntoBox(box);
             QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
             return true;
         }},
        {"Shift+Insert",
         [](QPlainTextEdit* box, PasteSource held) {
             putOnClipboard(held);
             clickIntoBox(box);
             QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
             return true;
         }},
        {"the context menu's Paste",
         [](QPlainTextEdit* box, PasteSource held) {
             putOnClipboard(held);
             clickIntoBox(box);
             pasteFromContextMenu(box);
             return true;
         }},
        // The selection clipboard's paste; a desktop without one (the offscreen platform) has no
        // such paste to make.
        {"a middle click",
         [](QPlainTextEdit* box, PasteSource held) {
             if (!QGuiApplication::clipboard()->supportsSelection())
                 return false;
             putOnClipboard(held);
             clickIntoBox(box);
             QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, endOfBoxText(box));
             return true;
         }},
        {"a drop",
         [](QPlainTextEdit* box, PasteSource held) {
             clickIntoBox(box);
             dropOnto(box, held);
             return true;
         }},
    };
    return ways;
}

class PasteWiringTest : public test::SampleProgramTest {
protected:
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        test::SampleProgramTest::TearDown();
        MOBActive = 0;
    }

public:
    // A man-overboard drift from a mark off the sample coast, by the "MOB Course Over Ground"
    // command, so "Save Course Over Ground (as waypoints)" has a track to show.
    void driftFromMark()
    {
        MOBActive = -1;
        MOBLat = 51.0f;
        MOBLon = 1.25f;
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* w) {
            if (auto* mob = qobject_cast<FrmCalcMOB*>(w))
                QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
        });
        ASSERT_GT(parts.passage.lastCogIndex(), 1) << messages.join(" | ").toStdString();
    }
};

struct PastedBox {
    const char* box;  // the window's menu path and the box
    std::function<void(PasteWiringTest&)> before; // what the person did first
    const char* item; // the menu item that opens the window
    // The box in the window as it opened, brought on show.
    std::function<QPlainTextEdit*(QWidget*)> find;
};

const PastedBox kPastedBoxes[] = {
    {"Help > Utilities > Convert Existing Waypoints to GPX: the GPX text", {}, "mnuConverttoGPX",
     [](QWidget* w) -> QPlainTextEdit* {
         auto* d = qobject_cast<FrmConvertToGpx*>(w);
         return d ? d->txtgpx : nullptr;
     }},
    {"Help > Utilities > Convert Existing Routes to GPX: the GPX text", {}, "mnuConvertRouteToGPX",
     [](QWidget* w) -> QPlainTextEdit* {
         auto* d = qobject_cast<FrmConvertToGpx*>(w);
         return d ? d->txtgpx : nullptr;
     }},
    {"File > Save Course Over Ground (as waypoints) after a MOB drift: the GPX view",
     [](PasteWiringTest& t) { t.driftFromMark(); }, "mnuSaveCOG",
     [](QWidget* w) -> QPlainTextEdit* {
         auto* d = qobject_cast<FrmCOGToWayExport*>(w);
         return d ? d->txtgpx : nullptr;
     }},
    {"File > Save Course Over Ground (as waypoints) after a MOB drift: the waypoint lines",
     [](PasteWiringTest& t) { t.driftFromMark(); }, "mnuSaveCOG",
     [](QWidget* w) -> QPlainTextEdit* {
         auto* d = qobject_cast<FrmCOGToWayExport*>(w);
         if (!d)
             return nullptr;
         QTest::mouseClick(d->chkAsGPX, Qt::LeftButton); // to the waypoint lines
         return d->txtResults;
     }},
};

} // namespace

TEST_F(PasteWiringTest, AnEmptyClipboardPastesNothingIntoAnyTextBox)
{
    for (const PastedBox& c : kPastedBoxes) {
        SCOPED_TRACE(c.box);
        // Each box in a fresh window; a drift made once serves the rows after it.
        if (c.before && parts.passage.lastCogIndex() <= 1) {
            c.before(*this);
            ASSERT_FALSE(HasFatalFailure());
        }
        answer = true; // the typed lines are let go when the window is left
        bool seen = false;
        withModals([&] { test::chooseMenuItem(*window, c.item); }, [&](QWidget* w) {
            QPlainTextEdit* box = c.find(w);
            if (!box)
                return;
            seen = true;
            const auto leave = qScopeGuard([w] {
                if (w->isVisible())
                    qobject_cast<QDialog*>(w)->reject();
            });
            ASSERT_TRUE(box->isVisible());
            ASSERT_FALSE(box->isReadOnly());
            EXPECT_TRUE(qobject_cast<PlainTextBox*>(box)) << "a bare multi-line box";
            // A line of the person's own, not saved yet: what a crash would lose.
            clickIntoBox(box);
            QTest::keyClicks(box, QStringLiteral("Nab Tower"));
            ASSERT_TRUE(box->toPlainText().endsWith(QStringLiteral("Nab Tower")));

            for (const PasteWay& way : pasteWays()) {
                SCOPED_TRACE(way.name);
                for (PasteSource held : {PasteSource::NoFormat, PasteSource::EmptyText}) {
                    SCOPED_TRACE(held == PasteSource::NoFormat ? "a clipboard of no format" : "an empty text");
                    const QString before = box->toPlainText();
                    if (!way.paste(box, held))
                        continue;
                    EXPECT_TRUE(w->isVisible());
                    EXPECT_EQ(box->toPlainText(), before);
                }
                // Real text by the same way goes in where the cursor stands.
                const QString before = box->toPlainText();
                if (!way.paste(box, PasteSource::Text))
                    continue;
                EXPECT_EQ(box->toPlainText(), before + kPasted);
            }
        });
        ASSERT_TRUE(seen);
    }
}

namespace {

// The route list's text (the edit line of the box under Route Details) and the ways a paste
// reaches it. The box holds the keyboard focus (the edit line passes it to its box); a right
// click lands on the edit line, the widget under the mouse.
struct RouteListPaste {
    const char* name;
    std::function<void(QComboBox* list)> paste;
};

QPoint inRouteListText(QComboBox* list) { return list->lineEdit()->rect().center(); }

const RouteListPaste kRouteListPastes[] = {
    {"Ctrl+V",
     [](QComboBox* list) {
         list->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
     }},
    {"the context menu's Paste",
     [](QComboBox* list) {
         QLineEdit* text = list->lineEdit();
         const QPoint at = inRouteListText(list);
         QContextMenuEvent request(QContextMenuEvent::Mouse, at, text->mapToGlobal(at));
         QApplication::sendEvent(text, &request);
         auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
         ASSERT_TRUE(menu) << "no context menu";
         const auto shut = qScopeGuard([menu] {
             if (menu == QApplication::activePopupWidget())
                 QTest::keyClick(menu, Qt::Key_Escape);
         });
         // The menu's lines as it shows them ("&Paste\tCtrl+V"): a list to choose from offers
         // no line that would change its text; one offered is clicked.
         for (QAction* a : menu->actions()) {
             const QString line = a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
             if (!QStringList{"Undo", "Redo", "Cut", "Paste", "Delete"}.contains(line) || !a->isVisible())
                 continue;
             ADD_FAILURE() << "the route list's context menu offers " << line.toStdString();
             if (line == QLatin1String("Paste") && a->isEnabled())
                 QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
         }
     }},
    // What the edit line does when anything (a desktop's accessibility, a shortcut of another
    // part of the program) asks it to paste.
    {"the edit line's paste()", [](QComboBox* list) { list->lineEdit()->paste(); }},
    {"a drop",
     [](QComboBox* list) {
         QLineEdit* text = list->lineEdit();
         const QPoint at = inRouteListText(list);
         QMimeData* data = pasteData(PasteSource::Text);
         const auto gone = qScopeGuard([data] { delete data; });
         QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(text, &enter);
         QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(text, &move);
         QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(text, &drop);
     }},
};

} // namespace

TEST_F(PasteWiringTest, ThePastedTextNeverEntersTheRouteList)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    window->show();
    window->activateWindow();
    QComboBox* list = window->routeCombo();
    ASSERT_TRUE(list->isVisible());
    const QString heading = list->currentText();
    ASSERT_TRUE(heading.startsWith(QStringLiteral("Start "))) << heading.toStdString();
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->itemText(i);
    ASSERT_GT(lines.size(), 1);
    for (const RouteListPaste& way : kRouteListPastes) {
        SCOPED_TRACE(way.name);
        putOnClipboard(PasteSource::Text);
        way.paste(list);
        QApplication::processEvents();
        EXPECT_EQ(list->currentText().toStdString(), heading.toStdString())
            << "the route list took a paste by " << way.name;
        QStringList after;
        for (int i = 0; i < list->count(); ++i)
            after << list->itemText(i);
        EXPECT_EQ(after, lines);
        EXPECT_TRUE(window->isVisible());
    }
}

// A refused paste is put back once: after pastes by every way, the texts the program itself puts in the route list after
// it show as they come, a line chosen from the list and a calculation's heading alike.
TEST_F(PasteWiringTest, AfterARefusedPasteTheRouteListShowsWhatTheProgramPutsThere)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    window->show();
    window->activateWindow();
    QComboBox* list = window->routeCombo();
    ASSERT_TRUE(list->isVisible());
    const QString heading = list->currentText();
    // A paste by every way that reaches the list, each refused.
    for (const RouteListPaste& way : kRouteListPastes) {
        putOnClipboard(PasteSource::Text);
        way.paste(list);
        QApplication::processEvents();
        ASSERT_EQ(list->currentText().toStdString(), heading.toStdString()) << "a paste by " << way.name << " was not refused";
    }

    const struct {
        const char* name;
        // Puts a text of the program's in the list; returns the text a person should read there.
        std::function<QString(PasteWiringTest&, QComboBox*)> put;
    } texts[] = {
        {"the second leg chosen from the open list by the keyboard",
         [](PasteWiringTest&, QComboBox* legs) {
             legs->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(legs, Qt::Key_Down); // opens the list on its current line
             QAbstractItemView* open = legs->view();
             EXPECT_TRUE(open->isVisible()) << "the list did not open";
             const int row = open->currentIndex().row() + 1;
             QTest::keyClick(open, Qt::Key_Down);
             QTest::keyClick(open, Qt::Key_Return);
             QApplication::processEvents();
             return legs->itemText(row);
         }},
        {"a calculation's heading",
         [](PasteWiringTest& t, QComboBox*) {
             t.calculateRouteDeparting(QStringLiteral("09:40"));
             EXPECT_FALSE(t.p().passage.LegSteps.empty()) << t.said();
             int16_t day = 0, month = 0;
             QString monthName;
             DayOfYearToDate(ProgramDayOfYear, ProgramYear, day, monthName, month);
             return QStringLiteral("Route calculation for %1 %2 %3").arg(day).arg(monthName).arg(ProgramYear);
         }},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        const QString expected = t.put(*this, list);
        EXPECT_NE(expected, heading);
        EXPECT_EQ(list->currentText().toStdString(), expected.toStdString())
            << "the route list put back the text from before the refused paste over the program's own";
    }
}
