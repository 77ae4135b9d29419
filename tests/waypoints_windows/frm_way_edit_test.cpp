#include "waypoint_windows_fixture.h"
#include "waypoints/point_list.h"
#include "waypoints/windows/frm_way_edit.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QLocale>
#include <QTest>
#include <functional>

using namespace corvane;
using namespace corvane::test;

namespace {
struct WayEdit : WaypointWindowsFixture {
    void enter(FrmWayEdit& w, const QString& lat, const QString& lon, const QString& name, const QString& desc = {})
    {
        for (QLineEdit* box : {w.txtLat, w.txtLong, w.txtWayName, w.txtDescription})
            box->clear();
        QTest::keyClicks(w.txtLat, lat);
        QTest::keyClicks(w.txtLong, lon);
        QTest::keyClicks(w.txtWayName, name);
        QTest::keyClicks(w.txtDescription, desc);
    }
};
} // namespace

TEST_F(WayEdit, OpensTheCurrentFileAndAddsChangesAndDeletesWithEachChangeSaved)
{
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB", "Tower")});
    writePoints("Other.gpx", {});
    FrmWayEdit w(service);
    EXPECT_EQ(w.lblFileName->text(), QStringLiteral("Harbour.gpx"));
    ASSERT_EQ(w.File1->count(), 2);
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("NAB\t: Tower (50.30.00N,001.15.00W)"));
    EXPECT_EQ(w.lblNumPoints->text(), QStringLiteral("1 Waypoints"));

    enter(w, "33.30.00s", "018.30.00e", "Cape", "South");
    EXPECT_EQ(w.txtLat->text(), QStringLiteral("33.30.00S")); // typed lower case, entered upper case
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    PointList onDisk = pointsIn("Harbour.gpx");
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_FLOAT_EQ(onDisk[1].Lat, -33.5f);
    EXPECT_EQ(w.lblNumPoints->text(), QStringLiteral("2 Waypoints"));

    w.List1->setCurrentRow(0);
    enter(w, "50.31.00N", "001.16.00W", "NAB East");
    QTest::mouseClick(w.cmdChangeSelected, Qt::LeftButton);
    onDisk = pointsIn("Harbour.gpx");
    EXPECT_EQ(onDisk[0].Name, QStringLiteral("NAB East"));

    w.List1->setCurrentRow(1);
    answers = {false};
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(pointsIn("Harbour.gpx").size(), 2u);
    answers = {true};
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(asked, QStringList(2, QStringLiteral("Are you sure you want to delete the selected point")));
    EXPECT_EQ(pointsIn("Harbour.gpx").size(), 1u);
    EXPECT_EQ(w.List1->count(), 1);
}

TEST_F(WayEdit, EntriesThatAreRefused)
{
    writePoints("Harbour.gpx", {});
    FrmWayEdit w(service);
    // A text of 8 characters or fewer is too short for the window, and a latitude of 0 is taken
    // for none entered: each refusal says which of the two it is.
    const QString tooShort = QStringLiteral("too short to be a position; type degrees, minutes and hundredths of a minute "
                                            "with the letter, as ");
    const QString latShort = "Check Latitude entry\nLatitude \"%1\": " + tooShort + "50.30.00N";
    const QString lonShort = "Check Longitude entry\nLongitude \"%1\": " + tooShort + "001.15.00W";
    const struct { const char* lat; const char* lon; const char* name; QString message; } cases[] = {
        {"50.30N", "001.15.00W", "A", latShort.arg("50.30N")},
        {"51.5N", "001.15.00W", "A", latShort.arg("51.5N")},
        {"50.30.00N", "1.15W", "A", lonShort.arg("1.15W")},
        {"50.30.00N", "1.5E", "A", lonShort.arg("1.5E")},
        {"50.30.00N", "15E", "A", lonShort.arg("15E")},
        {"50.30.00N", "001.15.00W", "", "No Waypoint Name"},
        {"00.00.00N", "001.15.00W", "A", "Check Latitude entry\nLatitude \"00.00.00N\": a latitude of 0 is taken as none entered"},
        {"00.00.00S", "001.15.00W", "A", "Check Latitude entry\nLatitude \"00.00.00S\": a latitude of 0 is taken as none entered"},
    };
    for (const auto& c : cases) {
        shown.clear();
        enter(w, c.lat, c.lon, c.name);
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        EXPECT_EQ(shown, QStringList{c.message}) << c.lat << " " << c.lon << " " << c.name;
    }
    EXPECT_TRUE(pointsIn("Harbour.gpx").empty());
    // Longitude 0 is a position.
    enter(w, "50.30.00N", "000.00.00E", "Greenwich");
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    EXPECT_EQ(pointsIn("Harbour.gpx").size(), 1u);
    // Keys that are no position are dropped; the longitude box beeps.
    w.txtLong->clear();
    QTest::keyClicks(w.txtLong, "-1x2w");
    EXPECT_EQ(w.txtLong->text(), QStringLiteral("12W"));
    // Change with nothing selected.
    shown.clear();
    w.List1->setCurrentRow(-1);
    QTest::mouseClick(w.cmdChangeSelected, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Select the waypoint to change")});
}

// A file read only in part is not written over by the next change unless the user agrees.
TEST_F(WayEdit, FileReadInPartIsNotWrittenOverWithoutAsking)
{
    const QByteArray broken = "<?xml version=\"1.0\"?>\n<gpx><wpt lat=\"50\" lon=\"-1\"><name>Kept</name></wpt>\n<wpt lat=\"51\" lon=";
    ASSERT_TRUE(writeFile(file("Harbour.gpx"), broken));
    FrmWayEdit w(service);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The gpx file cannot be fully read")));
    EXPECT_EQ(w.List1->count(), 1);
    shown.clear();
    enter(w, "50.30.00N", "001.15.00W", "New");
    answers = {false};
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Changes not saved")});
    EXPECT_EQ(readFile(file("Harbour.gpx")), broken);
}

// A text import that refused lines shows the points it took, but they go over the waypoint file
// only when the user agrees: the next Add, Change or Delete asks as after a file read in part,
// No leaving the file byte for byte as it was, Yes writing the list. A whole import is written
// by the next change without a question, as the window has always done.
TEST_F(WayEdit, AnImportThatRefusedLinesReachesTheFileOnlyWhenTheUserAgrees)
{
    enum class Change { Add, ChangeSelected, Delete };
    struct Row {
        const char* name;
        const char* text;  // the text file imported
        Change change;
        bool yes;          // the answer to the question before the write
        QStringList after; // the names in the file afterwards; empty: the file as it was
    } rows[] = {
        {"refused line, Add, No", "A,,,\nB,50.40.0N,001.05.0W\n", Change::Add, false, {}},
        {"refused line, Change, No", "A,,,\nB,50.40.0N,001.05.0W\n", Change::ChangeSelected, false, {}},
        {"refused line, Delete, No", "A,,,\nB,50.40.0N,001.05.0W\nD,50.41.0N,001.06.0W\n", Change::Delete, false, {}},
        {"refused line last, Add, No", "B,50.40.0N,001.05.0W\nZ,95.00.0N,001.00.0W\n", Change::Add, false, {}},
        {"refused line, Add, Yes", "A,,,\nB,50.40.0N,001.05.0W\n", Change::Add, true, {"B", "C"}},
        {"refused line, Change, Yes", "A,,,\nB,50.40.0N,001.05.0W\n", Change::ChangeSelected, true, {"C"}},
        {"refused line, Delete, Yes", "A,,,\nB,50.40.0N,001.05.0W\nD,50.41.0N,001.06.0W\n", Change::Delete, true, {"D"}},
        {"whole import, Add", "B,50.40.0N,001.05.0W\n", Change::Add, false, {"B", "C"}},
    };
    const QString fileQuestion = QStringLiteral("The text file was not read completely:\n") + file("marks.txt")
        + QStringLiteral("\nSaving now would replace the points of\n") + file("Harbour.gpx")
        + QStringLiteral("\nwith the points that were read. Save anyway?");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "One"), pt(50.6f, -1.3f, "Two"), pt(50.7f, -1.35f, "Three & Co")});
        const QByteArray before = readFile(file("Harbour.gpx"));
        ASSERT_TRUE(writeFile(file("marks.txt"), row.text));
        FrmWayEdit w(service);
        ASSERT_EQ(w.List1->count(), 3);
        shown.clear();
        asked.clear();

        // File > Import from Text; the question that names the refused line is declined.
        nextFile = file("marks.txt");
        answers = {false};
        QAction* import = nullptr;
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == QStringLiteral("Import from Text"))
                import = a;
        ASSERT_TRUE(import);
        import->trigger();
        const bool refused = QByteArray(row.text).contains("A,,,") || QByteArray(row.text).contains("95.00");
        ASSERT_EQ(asked.size(), refused ? 1 : 0) << asked.join('|').toStdString();
        ASSERT_EQ(readFile(file("Harbour.gpx")), before) << "an import writes no file";
        asked.clear();

        enter(w, "50.45.00N", "001.10.00W", "C");
        switch (row.change) {
        case Change::Add:
            answers = {row.yes};
            QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
            break;
        case Change::ChangeSelected:
            w.List1->setCurrentRow(0);
            answers = {row.yes};
            QTest::mouseClick(w.cmdChangeSelected, Qt::LeftButton);
            break;
        case Change::Delete:
            w.List1->setCurrentRow(0);
            answers = {true, row.yes}; // the delete's own question, then the file's
            QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
            break;
        }

        QStringList questions = asked;
        if (row.change == Change::Delete && !questions.isEmpty())
            questions.removeFirst();
        if (refused) {
            EXPECT_EQ(questions, QStringList{fileQuestion});
        } else {
            EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
        }
        if (row.after.isEmpty()) {
            EXPECT_EQ(readFile(file("Harbour.gpx")), before) << "the file was written without the user's yes";
            EXPECT_EQ(shown, QStringList{QStringLiteral("Changes not saved")});
            EXPECT_TRUE(w.EditPointsUnsaved) << "closing must still ask";
        } else {
            QStringList names;
            for (const GpxPoint& p : pointsIn("Harbour.gpx"))
                names << fieldText(p.Name);
            EXPECT_EQ(names, row.after);
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
            // Once written, the list is the file's: the next change goes in without a question.
            asked.clear();
            enter(w, "50.50.00N", "001.12.00W", "E");
            QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
            EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
            EXPECT_EQ(pointsIn("Harbour.gpx").size(), static_cast<size_t>(row.after.size() + 1));
        }
    }
}

// Another file clicked while the list holds points not in its file: when the points are kept
// (the save refused), the window goes on with the file it shows, and the file list's highlight
// goes back to it, so the next Add goes where the list says; when the points are dropped or
// saved, the clicked file is the one shown and highlighted.
TEST_F(WayEdit, TheFileListHighlightsTheFileTheWindowWorksOn)
{
    struct Row {
        const char* name;
        bool readInPart;   // Harbour.gpx read in part (otherwise a text import refused a line)
        QList<bool> answers; // "Changes have been made...", then "...not read completely..."
        bool switched;     // the clicked file is the one the window works on afterwards
    } rows[] = {
        {"refused import, Yes, then No", false, {true, false}, false},
        {"file read in part, Yes, then No", true, {true, false}, false},
        {"refused import, Yes, then Yes", false, {true, true}, true},
        {"refused import, No", false, {false}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray broken = "<?xml version=\"1.0\"?>\n<gpx><wpt lat=\"50\" lon=\"-1\"><name>Kept</name></wpt>\n<wpt lat=\"51\" lon=";
        if (row.readInPart) {
            ASSERT_TRUE(writeFile(file("Harbour.gpx"), broken));
        } else
            writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "One")});
        writePoints("Other.gpx", {pt(50.6f, -1.3f, "Far")});
        const QByteArray harbour = readFile(file("Harbour.gpx"));
        const QByteArray other = readFile(file("Other.gpx"));
        FrmWayEdit w(service);
        if (!row.readInPart) {
            ASSERT_TRUE(writeFile(file("marks.txt"), "A,,,\nB,50.40.0N,001.05.0W\n"));
            nextFile = file("marks.txt");
            answers = {false}; // the question naming the refused line
            for (QAction* a : w.findChildren<QAction*>())
                if (a->text() == QStringLiteral("Import from Text"))
                    a->trigger();
        } else {
            // A point added to the list and kept there: the file was not written over.
            enter(w, "50.45.00N", "001.10.00W", "B");
            answers = {false};
            QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        }
        ASSERT_EQ(w.List1->count(), row.readInPart ? 2 : 1);
        ASSERT_TRUE(w.List1->item(w.List1->count() - 1)->text().startsWith(QStringLiteral("B")));

        const auto items = w.File1->findItems(QStringLiteral("Other.gpx"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        asked.clear();
        answers = row.answers;
        QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, {}, w.File1->visualItemRect(items[0]).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(asked.size(), row.answers.size()) << asked.join('|').toStdString();
        const QString working = row.switched ? QStringLiteral("Other.gpx") : QStringLiteral("Harbour.gpx");
        EXPECT_EQ(w.lblFileName->text(), working);
        ASSERT_TRUE(w.File1->currentItem());
        EXPECT_EQ(w.File1->currentItem()->text(), working) << "the list highlights a file the window does not show";
        EXPECT_EQ(w.File1->selectedItems().size(), 1);
        if (row.switched)
            continue;

        // The next Add goes to the highlighted file, asking again, and to no other.
        ASSERT_TRUE(w.List1->item(w.List1->count() - 1)->text().startsWith(QStringLiteral("B")));
        enter(w, "50.50.00N", "001.12.00W", "C");
        answers = {true};
        asked.clear();
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        EXPECT_EQ(asked.size(), 1) << asked.join('|').toStdString();
        QStringList names;
        for (const GpxPoint& p : pointsIn("Harbour.gpx"))
            names << fieldText(p.Name);
        EXPECT_EQ(names, row.readInPart ? QStringList({"Kept", "B", "C"}) : QStringList({"B", "C"}));
        EXPECT_EQ(readFile(file("Other.gpx")), other);
        EXPECT_NE(readFile(file("Harbour.gpx")), harbour);
    }
}

TEST_F(WayEdit, ClickedFileIsReadByItsExactName)
{
    writePoints("Harbour.gpx", {});
    writePoints("Solent.2010.gpx", {pt(50.7f, -1.3f, "Old")});
    writePoints("Solent.gpx", {pt(50.8f, -1.2f, "New")});
    FrmWayEdit w(service);
    const auto items = w.File1->findItems(QStringLiteral("Solent.2010.gpx"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, {}, w.File1->visualItemRect(items[0]).center());
    EXPECT_EQ(w.lblFileName->text(), QStringLiteral("Solent.2010.gpx"));
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_TRUE(w.List1->item(0)->text().startsWith(QStringLiteral("Old")));
}

TEST_F(WayEdit, OpenCreatesANewFileAndSaveAsWritesACopy)
{
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB")});
    FrmWayEdit w(service);
    nextFile = file("Fresh.gpx");
    QTest::mouseClick(w.cmdOpenWayFile, Qt::LeftButton);
    EXPECT_EQ(readFile(file("Fresh.gpx")), emptyGpxText());
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(w.EditFilePath, file("Fresh.gpx"));

    nextFile = file("Harbour.gpx");
    QTest::mouseClick(w.cmdOpenWayFile, Qt::LeftButton);
    nextFile = file("copy.old.txt");
    w.SaveAs();
    EXPECT_EQ(pointsIn("copy.old.gpx").size(), 1u);
    nextFile = file("copy.old.gpx");
    answers = {false};
    w.SaveAs();
    EXPECT_EQ(asked, QStringList{QStringLiteral("File exist - Overwrite?")});
    EXPECT_EQ(w.EditFilePath, file("Harbour.gpx")); // the copy does not become the file edited
}

TEST_F(WayEdit, TextExportOpensTheEditorAndImportReplacesTheList)
{
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB", "Tower", "R")});
    FrmWayEdit w(service);
    nextFile = file("marks");
    w.ExportWaypointText();
    EXPECT_EQ(edited, QStringList{file("marks.txt")});
    EXPECT_EQ(readFile(file("marks.txt")), QByteArray("name,latitude,longitude,description,symbol\r\nNAB,50.30.000N,001.15.000W,Tower,R\r\n\r\n"));

    ASSERT_TRUE(writeFile(file("more.txt"), "A,50.30.0N,001.00.0W\nB,51.00.0N,002.00.0E\n"));
    nextFile = file("more.txt");
    w.ImportWaypointText();
    EXPECT_EQ(w.List1->count(), 2);
    EXPECT_EQ(pointsIn("Harbour.gpx").size(), 1u); // an import writes no file

    ASSERT_TRUE(writeFile(file("bad.txt"), "A,,,\n"));
    nextFile = file("bad.txt");
    answers = {true};
    w.ImportWaypointText();
    EXPECT_EQ(w.List1->count(), 2); // a failed import leaves the list as it was
    EXPECT_EQ(edited.last(), file("bad.txt"));

    // One garbled line among good ones: the good points are taken, the bad line is named. They
    // replace the points imported before, not saved: asked first, and No lets those go.
    ASSERT_TRUE(writeFile(file("mixed.txt"), "C,50.45.5N,001.10.0W\nD,NaN,002.00.0E\nE,49.15.0N,002.20.0E\n"));
    nextFile = file("mixed.txt");
    asked.clear();
    answers = {false, false};
    w.ImportWaypointText();
    EXPECT_EQ(w.List1->count(), 2);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], QStringLiteral("Changes have been made, do you wish to Save"));
    EXPECT_TRUE(asked[1].startsWith(QStringLiteral("The file did not import correctly\nline 2 (D): latitude \"NaN\" is not a position")))
        << asked[1].toStdString();
    EXPECT_EQ(pointsIn("Harbour.gpx").size(), 1u);
}

TEST_F(WayEdit, CopiesAndPrint)
{
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB", "Tower", "R")});
    FrmWayEdit w(service);
    QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
    w.List1->setCurrentRow(0);
    w.CopySelectedPoint();
    w.CopyAll();
    EXPECT_EQ(clipboard, (QStringList{"NAB,Tower,50.30.00N,001.15.00W\r\n", "NAB,Tower,50.30.00N,001.15.00W   R",
                                      "NAB,Tower,50.30.00N,001.15.00W   R\r\n"}));
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(printed.value(7), QStringLiteral("NAB,Tower,50.30.00N,001.15.00W"));
    w.List1->setFocus();
    QTest::keyClick(w.List1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.last(), QStringLiteral("NAB\t: Tower (50.30.00N,001.15.00W)\r\n"));
}

// A point shown in the boxes and changed in one box keeps every other field as stored: its
// position to the last digit (the boxes show hundredths of a minute, truncated in a comma
// locale) and its texts whole (the boxes show their first 20 characters).
TEST_F(WayEdit, ChangingOneBoxKeepsEveryOtherFieldOfThePointAsStored)
{
    const GpxPoint stored = pt(50.550110f, -1.2345678f, QStringLiteral("Outer Spit South Cardinal Buoy"),
                               QStringLiteral("Quick flashing six plus long flash"), QStringLiteral("Cardinal buoy south side"));
    struct Row {
        const char* box;
        QLineEdit* FrmWayEdit::*edit;
        const char* typed;
        std::function<void(GpxPoint&)> expected;
    } rows[] = {
        {"Latitude", &FrmWayEdit::txtLat, "50.40.00N", [](GpxPoint& p) { p.Lat = 50.0f + 40.0f / 60.0f; }},
        {"Longitude", &FrmWayEdit::txtLong, "001.20.00W", [](GpxPoint& p) { p.Lon = -(1.0f + 20.0f / 60.0f); }},
        {"Name", &FrmWayEdit::txtWayName, "Spit", [](GpxPoint& p) { p.Name = QStringLiteral("Spit"); }},
        {"Description", &FrmWayEdit::txtDescription, "Q(6)+LFl", [](GpxPoint& p) { p.Desc = QStringLiteral("Q(6)+LFl"); }},
        {"Symbol", &FrmWayEdit::txtSymbol, "Buoy", [](GpxPoint& p) { p.Sym = QStringLiteral("Buoy"); }},
    };
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.box) + ", " + locale.name().toStdString());
            writePoints("Harbour.gpx", {stored, pt(50.5f, -1.25f, "NAB", "Tower")});
            const PointList was = pointsIn("Harbour.gpx");
            FrmWayEdit w(service);
            w.List1->setCurrentRow(0);
            for (QAction* a : w.findChildren<QAction*>())
                if (a->text() == QStringLiteral("Edit Selected"))
                    a->trigger();
            ASSERT_EQ(w.txtWayName->text(), fieldText(stored.Name));
            QLineEdit* box = w.*row.edit;
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, QString::fromLatin1(row.typed));
            QTest::mouseClick(w.cmdChangeSelected, Qt::LeftButton);
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
            shown.clear();
            GpxPoint expected = was[0];
            row.expected(expected);
            const PointList now = pointsIn("Harbour.gpx");
            ASSERT_EQ(now.size(), 2u);
            // The value typed is read as typed; every other is the stored one, exactly.
            if (row.edit == &FrmWayEdit::txtLat) {
                EXPECT_FLOAT_EQ(now[0].Lat, expected.Lat);
            } else {
                EXPECT_EQ(now[0].Lat, expected.Lat);
            }
            if (row.edit == &FrmWayEdit::txtLong) {
                EXPECT_FLOAT_EQ(now[0].Lon, expected.Lon);
            } else {
                EXPECT_EQ(now[0].Lon, expected.Lon);
            }
            EXPECT_EQ(now[0].Name, expected.Name);
            EXPECT_EQ(now[0].Desc, expected.Desc);
            EXPECT_EQ(now[0].Sym, expected.Sym);
            EXPECT_EQ(now[1].Name, was[1].Name);
        }
    }
    QLocale::setDefault(before);
}

// The count under the file list is the list's own count in every state the list can reach:
// opened, a new file, a file refused as no GPX, a read, an import, an add and a delete (the
// only point deleted leaves an empty list, and the count says so).
TEST_F(WayEdit, TheCountFollowsTheListWhateverChangedIt)
{
    const QByteArray noGpx = "These are notes, not a GPX file\n";
    auto menu = [](FrmWayEdit& w, const char* text) {
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == QLatin1String(text)) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no menu entry " << text;
    };
    auto clickFile = [](FrmWayEdit& w, const char* name) {
        const auto items = w.File1->findItems(QLatin1String(name), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name;
        QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, {}, w.File1->visualItemRect(items[0]).center());
        QCoreApplication::processEvents();
    };
    struct Row {
        const char* name;
        PointList harbour; // the current file's points; none with harbourIsNoGpx
        bool harbourIsNoGpx;
        std::function<void(WayEdit&, FrmWayEdit&)> act;
        int count; // the lines of the list afterwards
    } rows[] = {
        {"opened on a file of two points", {pt(50.5f, -1.25f, "A"), pt(50.6f, -1.3f, "B")}, false, {}, 2},
        {"opened on a file refused as no GPX", {}, true, {}, 0},
        {"Open File: a new file", {pt(50.5f, -1.25f, "A")}, false,
         [&](WayEdit& t, FrmWayEdit& w) {
             t.nextFile = t.file("Fresh.gpx");
             QTest::mouseClick(w.cmdOpenWayFile, Qt::LeftButton);
         },
         0},
        {"Open File: a file of three points", {pt(50.5f, -1.25f, "A")}, false,
         [&](WayEdit& t, FrmWayEdit& w) {
             t.nextFile = t.file("Three.gpx");
             menu(w, "Open File");
         },
         3},
        {"Open File: a file refused as no GPX", {pt(50.5f, -1.25f, "A")}, false,
         [&](WayEdit& t, FrmWayEdit& w) {
             t.nextFile = t.file("Notes.gpx");
             QTest::mouseClick(w.cmdOpenWayFile, Qt::LeftButton);
         },
         0},
        {"clicked: a file refused as no GPX", {pt(50.5f, -1.25f, "A")}, false,
         [&](WayEdit&, FrmWayEdit& w) { clickFile(w, "Notes.gpx"); }, 0},
        {"clicked: a file without points", {pt(50.5f, -1.25f, "A")}, false,
         [&](WayEdit&, FrmWayEdit& w) { clickFile(w, "Empty.gpx"); }, 0},
        {"clicked: a file of three points", {}, true, [&](WayEdit&, FrmWayEdit& w) { clickFile(w, "Three.gpx"); }, 3},
        {"the only point deleted", {pt(50.5f, -1.25f, "A")}, false,
         [&](WayEdit& t, FrmWayEdit& w) {
             w.List1->setCurrentRow(0);
             t.answers = {true};
             QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
         },
         0},
        {"one of two points deleted", {pt(50.5f, -1.25f, "A"), pt(50.6f, -1.3f, "B")}, false,
         [&](WayEdit& t, FrmWayEdit& w) {
             w.List1->setCurrentRow(1);
             t.answers = {true};
             QTest::mouseClick(w.cmdDeleteSelected, Qt::LeftButton);
         },
         1},
        {"a point added to a file refused as no GPX", {}, true,
         [&](WayEdit& t, FrmWayEdit& w) {
             t.enter(w, "50.45.00N", "001.10.00W", "C");
             QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
         },
         1},
        {"a point added to a new file", {pt(50.5f, -1.25f, "A")}, false,
         [&](WayEdit& t, FrmWayEdit& w) {
             t.nextFile = t.file("Fresh.gpx");
             QTest::mouseClick(w.cmdOpenWayFile, Qt::LeftButton);
             t.enter(w, "50.45.00N", "001.10.00W", "C");
             QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
         },
         1},
        {"a text of two points imported", {}, true,
         [&](WayEdit& t, FrmWayEdit& w) {
             t.nextFile = t.file("marks.txt");
             menu(w, "Import from Text");
         },
         2},
        {"a text refused whole: the list as it was", {pt(50.5f, -1.25f, "A")}, false,
         [&](WayEdit& t, FrmWayEdit& w) {
             t.nextFile = t.file("bad.txt");
             menu(w, "Import from Text");
         },
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const char* name : {"Harbour.gpx", "Fresh.gpx"})
            QFile::remove(file(QLatin1String(name)));
        if (row.harbourIsNoGpx) {
            ASSERT_TRUE(writeFile(file("Harbour.gpx"), noGpx));
        } else
            writePoints("Harbour.gpx", row.harbour);
        writePoints("Three.gpx", {pt(50.1f, -1.1f, "X"), pt(50.2f, -1.2f, "Y"), pt(50.3f, -1.3f, "Z")});
        writePoints("Empty.gpx", {});
        ASSERT_TRUE(writeFile(file("Notes.gpx"), noGpx));
        ASSERT_TRUE(writeFile(file("marks.txt"), "A,50.30.0N,001.00.0W\nB,51.00.0N,002.00.0E\n"));
        ASSERT_TRUE(writeFile(file("bad.txt"), "A,,,\n"));
        FrmWayEdit w(service);
        if (row.act)
            row.act(*this, w);
        EXPECT_EQ(w.List1->count(), row.count);
        EXPECT_EQ(w.lblNumPoints->text(), pointCountText(row.count));
        shown.clear();
        asked.clear();
        answers.clear();
    }
}
