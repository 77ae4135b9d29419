// The help windows: about box, quick instructions (shown and printed) and the manual viewer.
#include "app/dialogs/frm_about.h"
#include "app/dialogs/frm_pdf_reader.h"
#include "app/dialogs/frm_quick_instructions.h"
#include "app/dialogs/help_texts.h"
#include "platform/gui/printer_choice.h"
#include "dialogs_test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace corvane {
namespace {

// Printing goes to a PDF file for the life of the object.
class PrintToFile {
public:
    // Prints to a folder of the object's own, which is deleted along with the object, so the file
    // must be read while the object lives.
    PrintToFile() : m_path(m_dir.filePath(QStringLiteral("printed.pdf"))) { printing::setPrintToFile(m_path); }
    // Takes the path as it is, without checking that it can be written; a test can so bring about
    // a failing print.
    explicit PrintToFile(const QString& path) : m_path(path) { printing::setPrintToFile(m_path); }
    // An empty path ends the redirection. The setting lies outside the object, so later tests
    // would otherwise go on printing to this path. The body of a destructor runs before the
    // members go, so the redirection ends while the folder still exists.
    ~PrintToFile() { printing::setPrintToFile(QString()); }
    QString path() const { return m_path; }

private:
    // Has to stay above m_path: members are initialised in the order of their declaration, and the
    // default path is built from this folder.
    QTemporaryDir m_dir;
    QString m_path;
};

// Counts the pages with Qt's own PDF loader, independently of the viewer under test. A file that
// does not load gives -1, which cannot equal a real count, not even the 0 of an empty viewer.
int pdfPages(const QString& path)
{
    QPdfDocument doc;
    if (doc.load(path) != QPdfDocument::Error::None)
        return -1;
    return doc.pageCount();
}

// ---- About box ----

TEST(FrmAbout, ShowsTitleAndVersion)
{
    FrmAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Corvane Planner Vexa"));
    EXPECT_EQ(about.lblTitle()->text(), QStringLiteral("Corvane Planner Vexa v6"));
    // Two blanks between "Version" and the number.
    EXPECT_EQ(about.lblVersion()->text(), QStringLiteral("Version  (v8.0.0.0)"));
}

TEST(FrmAbout, OkEnterAndEscapeClose)
{
    // Each way of closing gets a dialog of its own, since the one before it is already closed.
    struct Case { const char* name; std::function<void(FrmAbout&)> act; };
    const Case cases[] = {
        {"OK", [](FrmAbout& a) { QTest::mouseClick(a.cmdOK(), Qt::LeftButton); }},
        {"Enter", [](FrmAbout& a) { QTest::keyClick(&a, Qt::Key_Return); }},
        {"Escape", [](FrmAbout& a) { QTest::keyClick(&a, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmAbout about;
        about.show();
        // Without a dialog that is really on screen, isVisible would be false from the start and
        // the check after the action would prove nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        c.act(about);
        EXPECT_FALSE(about.isVisible());
    }
}

// ---- Quick instructions ----

TEST(FrmQuickInstructions, ListsTheSixtyLines)
{
    FrmQuickInstructions quick;
    EXPECT_EQ(quick.windowTitle(), QStringLiteral("Quick Instructions"));
    QListWidget* list = quick.list();
    // Fatal, because item() gives null past the end of the list and the lines below use its result
    // directly.
    ASSERT_EQ(list->count(), 60);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("\tQUICK INSTRUCTIONS - (Note Help is available from the program Help menu item)"));
    EXPECT_EQ(list->item(25)->text(), QStringLiteral("Keyboard Shortcuts"));
    EXPECT_EQ(list->item(26)->text(), QStringLiteral("\tEsc\tClears Current Route"));
    EXPECT_EQ(list->item(35)->text(), QStringLiteral("\tBacksp.\tDelete last route point."));
    EXPECT_EQ(list->item(54)->text(), QStringLiteral("\t\t   "));
    EXPECT_EQ(list->item(59)->text(), QStringLiteral("\t\tStart button -> Programs -> Corvane Vexa group."));
    // Item 16 is wholly empty, while item 8 holds two blanks and item 54 tabs and blanks. The
    // texts are compared exactly, so trimming the lines would be noticed.
    EXPECT_EQ(list->item(16)->text(), QString());
    EXPECT_EQ(list->item(8)->text(), QStringLiteral("  "));
}

TEST(FrmQuickInstructions, PrintWritesEveryLine)
{
    if (!test::havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    // Made before the click so that the print goes to the file, and kept to the end of the test
    // because both runs of pdftotext read from its folder.
    PrintToFile out;
    FrmQuickInstructions quick;
    quick.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quick));
    test::MessageCatcher messages;
    QTest::mouseClick(quick.cmdPrint(), Qt::LeftButton);
    EXPECT_TRUE(messages.texts.isEmpty());
    const QString text = test::pdfText(out.path());
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Six empty lines come before the first instruction.
    int first = 0;
    // Looks for the first line with text instead of counting empty ones, since a text dump need
    // not show blank space as the same number of lines. The distance itself is measured further
    // down.
    while (first < lines.size() && lines[first].trimmed().isEmpty())
        ++first;
    // With no text at all, first would equal the size, and the next line would read past the end
    // of the list.
    ASSERT_LT(first, lines.size());
    EXPECT_TRUE(lines[first].contains(QStringLiteral("QUICK INSTRUCTIONS - (Note Help"))) << text.left(400).toStdString();
    // Tabs and runs of blanks are spaced differently in the PDF's text, so both sides are brought
    // down to single blanks: "\tEsc\tClears Current Route" becomes "Esc Clears Current Route".
    // Line breaks turn into blanks as well, so an instruction wrapped on paper is still found.
    const QString flat = text.simplified();
    for (const QString& line : QuickInstructionLines()) {
        const QString words = line.simplified();
        // A blank instruction shrinks to an empty string, which every text contains, so testing it
        // would show nothing.
        if (!words.isEmpty()) {
            EXPECT_TRUE(flat.contains(words)) << words.toStdString();
        }
    }
    // Six empty lines: the first word stands at least six of its own heights below the top
    // of the printed area (the page's top margin comes on top of that).
    QProcess bbox;
    // Asks for the position of each word, on the first page only, which the plain text cannot
    // give.
    bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), out.path(), QStringLiteral("-")});
    ASSERT_TRUE(bbox.waitForFinished(30000));
    const QString boxes = QString::fromUtf8(bbox.readAllStandardOutput());
    // Captures the upper and the lower edge of a word; the coordinates count downwards from the
    // top of the page.
    const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">"));
    const QRegularExpressionMatch firstWord = word.match(boxes);
    ASSERT_TRUE(firstWord.hasMatch());
    const double top = firstWord.captured(1).toDouble();
    const double height = firstWord.captured(2).toDouble() - top;
    // A first word from 100 to 112 is 12 high and must start below 72, so it would pass; one from
    // 60 to 72 would fail.
    EXPECT_GT(top, 6 * height);
    // The list walks down to its last line as it prints.
    EXPECT_EQ(quick.list()->currentRow(), 59);
}

TEST(FrmQuickInstructions, PrintFailureSaysPrinterError)
{
    // The folder does not exist, so the PDF cannot be created and the print has to fail.
    PrintToFile out(QStringLiteral("/nonexistent-folder/for-sure/printed.pdf"));
    FrmQuickInstructions quick;
    test::MessageCatcher messages;
    // Called directly and not through the button, because the return value is checked along with
    // the message.
    EXPECT_FALSE(quick.printInstructions());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], QStringLiteral("Printer Error"));
    EXPECT_EQ(messages.titles[0], QStringLiteral("Corvane"));
}

TEST(FrmQuickInstructions, OkCloses)
{
    FrmQuickInstructions quick;
    quick.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quick));
    QTest::mouseClick(quick.cmdOK(), Qt::LeftButton);
    EXPECT_FALSE(quick.isVisible());
}

// ---- Manual viewer ----

class ManualViewer : public ::testing::Test {
protected:
    // Sets an environment variable, which stays set for the rest of the process; a value already
    // there is left alone.
    void SetUp() override { test::useBuiltAppFolder(); }
    void TearDown() override
    {
        // A viewer made by OpenManual is not held in a unique_ptr by the test. One still open
        // after the body is deleted here, as the next OpenManual would otherwise return it in
        // place of a new viewer.
        if (FrmPdfReader* open = OpenManualViewer())
            delete open;
    }
    static std::unique_ptr<FrmPdfReader> openViewer(const QString& name)
    {
        // The constructor takes no file name, so the document is passed through this global, which
        // must be set before the viewer is made.
        PdfDocumentName = name;
        auto viewer = std::make_unique<FrmPdfReader>();
        viewer->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
        return viewer;
    }
};

TEST_F(ManualViewer, OpensTheManualOnItsFirstPage)
{
    const int pages = pdfPages(ManualPath(QStringLiteral("Corvane Vexa Manual.pdf")));
    ASSERT_GT(pages, 2);
    auto viewer = openViewer(QStringLiteral("Corvane Vexa Manual.pdf"));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Read Manual"));
    EXPECT_EQ(viewer->ViewerStatus(), 0);
    // Right after opening, the label carries the word "Page"; the first toolbar command drops it.
    EXPECT_EQ(viewer->lblPage()->text(), QStringLiteral("Page 1 of %1").arg(pages));
    // The page height fits the viewer.
    QPdfView* view = viewer->viewer();
    // Page sizes are in points, 72 to the inch. At 96 dots per inch a page 842 points high takes
    // 842 * 96 / 72, about 1123 pixels, at zoom 1. Multiplied by the viewer's zoom, this must fill
    // the viewport less its upper and lower margins, with 2 pixels allowed for rounding.
    const double pageHeight = viewer->document()->pagePointSize(0).height() * view->logicalDpiY() / 72.0
                              * viewer->Zoom();
    const QMargins m = view->documentMargins();
    EXPECT_NEAR(pageHeight, view->viewport()->height() - m.top() - m.bottom(), 2.0);
    EXPECT_EQ(viewer->VerticalScrollPosition(), 0);
}

TEST_F(ManualViewer, ToolbarStepsPagesAndLabelDropsItsPrefix)
{
    const int pages = pdfPages(ManualPath(QStringLiteral("Corvane Vexa Manual.pdf")));
    auto viewer = openViewer(QStringLiteral("Corvane Vexa Manual.pdf"));
    const QString n = QString::number(pages);
    struct Step { const char* key; QString label; };
    // The rows run in turn on one viewer, so each label depends on the rows above it: from page 1,
    // NEXT gives 2, NEXT 3 and BACK 2. Moving or removing a row changes the labels that follow.
    const Step steps[] = {
        {"NEXT", QStringLiteral("2 of ") + n},
        {"NEXT", QStringLiteral("3 of ") + n},
        {"BACK", QStringLiteral("2 of ") + n},
        {"LAST", n + QStringLiteral(" of ") + n},
        {"NEXT", n + QStringLiteral(" of ") + n},      // stays on the last page
        {"FIRST", QStringLiteral("1 of ") + n},
        {"BACK", QStringLiteral("1 of ") + n},         // stays on the first page
        {"ZOOMIN", QStringLiteral("1 of ") + n},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        viewer->action(QString::fromLatin1(s.key))->trigger();
        EXPECT_EQ(viewer->lblPage()->text(), s.label);
    }
    EXPECT_EQ(viewer->CurrentPage(), 1);
}

TEST_F(ManualViewer, ZoomButtonsChangeTheZoom)
{
    auto viewer = openViewer(QStringLiteral("Overview.pdf"));
    const double start = viewer->Zoom();
    viewer->toolbarCommand(QStringLiteral("ZOOMIN"));
    EXPECT_GT(viewer->Zoom(), start);
    viewer->toolbarCommand(QStringLiteral("ZOOMOUT"));
    viewer->toolbarCommand(QStringLiteral("ZOOMOUT"));
    // One step in and two steps out must end below the start. Only the direction is tested, so the
    // size of a step may change.
    EXPECT_LT(viewer->Zoom(), start);
    // An unknown key changes nothing, not even the label.
    const QString label = viewer->lblPage()->text();
    viewer->toolbarCommand(QStringLiteral("SOMETHING"));
    EXPECT_EQ(viewer->lblPage()->text(), label);
}

TEST_F(ManualViewer, PageKeysTurnPagesAndArrowsScroll)
{
    auto viewer = openViewer(QStringLiteral("Corvane Vexa Manual.pdf"));
    QPdfView* view = viewer->viewer();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_PageDown);
    QTest::keyClick(view, Qt::Key_PageDown);
    // From page 1, two steps down lead to page 3.
    EXPECT_EQ(viewer->CurrentPage(), 3);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_EQ(viewer->CurrentPage(), 2);

    // Zoomed in, the arrows scroll by 20.
    for (int i = 0; i < 4; ++i)
        viewer->toolbarCommand(QStringLiteral("ZOOMIN"));
    // Lets pending layout work run, so that the scroll range read next belongs to the new zoom.
    QCoreApplication::processEvents();
    // Two steps of 20 need this much room; with a shorter range the bar would stop at its end
    // before reaching 40.
    ASSERT_GT(view->verticalScrollBar()->maximum(), 40);
    view->verticalScrollBar()->setValue(0);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(viewer->VerticalScrollPosition(), 40);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(viewer->VerticalScrollPosition(), 20);
}

// The page label reads the page the viewer shows, whichever way the page changed: the page
// buttons, the Page keys, the scroll bar, the mouse wheel; never an earlier page as current.
TEST_F(ManualViewer, ThePageLabelFollowsThePageShownHoweverItChanged)
{
    auto viewer = openViewer(QStringLiteral("Corvane Vexa Manual.pdf"));
    const int pages = viewer->PageCount();
    ASSERT_GT(pages, 3);
    QPdfView* view = viewer->viewer();
    // One notch of a wheel is 120 units, and a negative value scrolls down: wheel(3) sends -360,
    // and wheel(-3) sends 360 and scrolls up. The event goes to the viewport, where a scroll area
    // receives its wheel events.
    const auto wheel = [view](int steps) {
        QWidget* vp = view->viewport();
        const QPointF at(vp->width() / 2.0, vp->height() / 2.0);
        QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    };
    // The ways are tried in this order on one viewer, so each starts from the page that a
    // different kind of move has left.
    struct Way {
        const char* what;
        std::function<void()> turn;
    } ways[] = {
        {"Next Page", [&] { viewer->action(QStringLiteral("NEXT"))->trigger(); }},
        {"Page Down", [&] { QTest::keyClick(view, Qt::Key_PageDown); }},
        {"Page Down again", [&] { QTest::keyClick(view, Qt::Key_PageDown); }},
        {"Page Up", [&] { QTest::keyClick(view, Qt::Key_PageUp); }},
        {"Prev Page", [&] { viewer->action(QStringLiteral("BACK"))->trigger(); }},
        {"the scroll bar to its foot", [&] { view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum()); }},
        {"the wheel down", [&] { wheel(3); }},
        {"Last Page", [&] { viewer->action(QStringLiteral("LAST"))->trigger(); }},
        {"Page Up from the last", [&] { QTest::keyClick(view, Qt::Key_PageUp); }},
        {"the wheel up", [&] { wheel(-3); }},
    };
    view->setFocus();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        way.turn();
        QCoreApplication::processEvents();
        // The navigator counts from zero and the label from one. The expected page is asked of the
        // view and not listed in the table, because how far the scroll bar and the wheel go
        // depends on the size of the window.
        const int shown = view->pageNavigator()->currentPage() + 1;
        EXPECT_EQ(viewer->CurrentPage(), shown);
        EXPECT_EQ(viewer->lblPage()->text(), QStringLiteral("%1 of %2").arg(shown).arg(pages));
    }
}

TEST_F(ManualViewer, MissingManualShowsStatusInTheCaption)
{
    auto viewer = openViewer(QStringLiteral("No Such Manual.pdf"));
    // The status is Qt's own error number, and the caption is expected to show that same number
    // before the file name.
    const int status = static_cast<int>(QPdfDocument::Error::FileNotFound);
    EXPECT_EQ(viewer->ViewerStatus(), status);
    EXPECT_EQ(viewer->windowTitle(),
              QStringLiteral("PDF NOT FOUND STATUS = %1 No Such Manual.pdf").arg(status));
    EXPECT_EQ(viewer->lblPage()->text(), QStringLiteral("Page 0 of 0"));
    // The page buttons have nothing to move through.
    viewer->toolbarCommand(QStringLiteral("NEXT"));
    // The command drops the word "Page" even though there is no page to move to.
    EXPECT_EQ(viewer->lblPage()->text(), QStringLiteral("0 of 0"));
}

TEST_F(ManualViewer, OpenPdfShowsTheChosenFileAndCancelLeavesItEmpty)
{
    auto viewer = openViewer(QStringLiteral("Corvane Vexa Manual.pdf"));
    const QString caption = viewer->windowTitle();
    const QString label = viewer->lblPage()->text();

    // An empty path stands for a cancelled file dialog.
    viewer->chooseFile = [](QWidget*) { return QString(); };
    viewer->action(QStringLiteral("mnuOpenPDF"))->trigger();
    // Cancelling unloads the document but leaves the old label standing, so PageCount, and not the
    // label, tells whether anything is loaded.
    EXPECT_EQ(viewer->PageCount(), 0);
    EXPECT_EQ(viewer->lblPage()->text(), label);

    const int toolbarPages = pdfPages(ManualPath(QStringLiteral("Toolbar.pdf")));
    // Guards the test itself: if both documents had the same number of pages, a count left from
    // the first could not be told from the right one.
    ASSERT_NE(QStringLiteral("Page 1 of %1").arg(toolbarPages), label);
    viewer->chooseFile = [](QWidget*) { return ManualPath(QStringLiteral("Toolbar.pdf")); };
    viewer->action(QStringLiteral("mnuOpenPDF"))->trigger();
    EXPECT_EQ(viewer->ViewerStatus(), 0);
    EXPECT_EQ(viewer->PageCount(), toolbarPages);
    EXPECT_EQ(viewer->CurrentPage(), 1);
    // The caption stays; the label counts the new document's pages.
    EXPECT_EQ(viewer->windowTitle(), caption);
    EXPECT_EQ(viewer->lblPage()->text(), QStringLiteral("1 of %1").arg(toolbarPages));
}

TEST_F(ManualViewer, AFileThatCannotBeOpenedIsReportedAndItsPagesAreNotCountedFromTheLastOne)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.pdf"));
    // The first bytes of a real manual: a PDF header and no document behind it.
    QFile manual(ManualPath(QStringLiteral("Overview.pdf")));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    // Empty bytes mean that no file is written, which is what makes the third row a missing file.
    struct Case { const char* name; QByteArray bytes; const char* reason; };
    const Case cases[] = {
        {"damaged.pdf", manual.read(400), "it is not a PDF document or it is damaged"},
        {"text.pdf", "not a pdf at all", "it is not a PDF document or it is damaged"},
        {"missing.pdf", QByteArray(), "it cannot be found or read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto viewer = openViewer(QStringLiteral("Corvane Vexa Manual.pdf"));
        ASSERT_GT(viewer->PageCount(), 2);
        // Moves to page 2 of a good document first, so that a page number or count left over from
        // it would show in the checks below.
        viewer->toolbarCommand(QStringLiteral("NEXT"));
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(test::writeFile(path, c.bytes));
        }
        test::MessageCatcher messages;
        viewer->chooseFile = [path](QWidget*) { return path; };
        viewer->action(QStringLiteral("mnuOpenPDF"))->trigger();
        EXPECT_NE(viewer->ViewerStatus(), 0);
        EXPECT_EQ(viewer->PageCount(), 0);
        EXPECT_EQ(viewer->lblPage()->text(), QStringLiteral("0 of 0"));
        // Comparing the whole list also demands that there is exactly one message. Both values go
        // in through a single arg call, so a percent sign in the path is not taken for a place
        // marker.
        EXPECT_EQ(messages.texts, QStringList{QStringLiteral("The file %1 cannot be shown: %2.")
                                                  .arg(QDir::toNativeSeparators(path), QString::fromLatin1(c.reason))});
        // Nothing to page through.
        viewer->toolbarCommand(QStringLiteral("NEXT"));
        EXPECT_EQ(viewer->lblPage()->text(), QStringLiteral("0 of 0"));
    }
}

TEST_F(ManualViewer, PrintSendsEveryPageToTheProgramsPrinter)
{
    PrintToFile out;
    auto viewer = openViewer(QStringLiteral("Mouse and Keyboard.pdf"));
    // With a single page, printing just the page on view would pass as well.
    ASSERT_GT(viewer->PageCount(), 1);
    viewer->action(QStringLiteral("mnuPrint"))->trigger();
    // If nothing was printed, pdfPages gives -1 and the comparison fails.
    EXPECT_EQ(pdfPages(out.path()), viewer->PageCount());
}

TEST_F(ManualViewer, ExitCloses)
{
    auto viewer = openViewer(QStringLiteral("Overview.pdf"));
    viewer->action(QStringLiteral("mnuExit"))->trigger();
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(ManualViewer, SecondManualEntryBringsTheOpenViewerForward)
{
    QMainWindow main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    FrmPdfReader* first = OpenManual(&main, QStringLiteral("Overview.pdf"));
    ASSERT_NE(first, nullptr);
    // OpenManual minimises the window it is given; this is looked at before the second call, so it
    // is the first one that did it.
    EXPECT_TRUE(main.isMinimized());
    const int pages = first->PageCount();
    const QString label = first->lblPage()->text();

    FrmPdfReader* second = OpenManual(&main, QStringLiteral("Corvane Vexa Manual.pdf"));
    // While a viewer is open the second name has no effect: the same object comes back with its
    // document unchanged.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->PageCount(), pages);   // still the first document
    EXPECT_EQ(second->lblPage()->text(), label);
    EXPECT_TRUE(second->isVisible());

    // Once closed, the next entry opens a new viewer on its own document.
    second->close();
    // Deferred deletions wait for the event loop, and none is running in a test body. Sending them
    // by hand finishes the close, so that no viewer is found on the next line. From here on first
    // and second must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenManualViewer(), nullptr);
    FrmPdfReader* third = OpenManual(&main, QStringLiteral("Corvane Vexa Manual.pdf"));
    // Tells the documents apart by their length, which works because the manual has more pages
    // than Overview.pdf. The count was kept in a variable, as the viewer it came from is closed.
    EXPECT_GT(third->PageCount(), pages);
}

TEST(PrinterChoice, CancelledPrinterDialogChangesNothing)
{
    printing::setChosenPrinter(QStringLiteral("Chart Table Printer"));
    bool sawDialog = false;
    // selectPrinter does not return until its modal dialog closes, so the answer has to be queued
    // beforehand; it then runs inside the dialog's own event loop. Without it the test would wait
    // for a person.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            sawDialog = true;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
    });
    EXPECT_FALSE(printing::selectPrinter(nullptr));
    // Without this check the test would also pass if no dialog had come up at all.
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(printing::chosenPrinter(), QStringLiteral("Chart Table Printer"));
    // The choice outlasts the test, so it is cleared for those that follow.
    printing::setChosenPrinter(QString());
}

TEST(PrinterChoice, ChosenPrinterIsTheProgramsOwn)
{
    printing::setChosenPrinter(QStringLiteral("Chart Table Printer"));
    EXPECT_EQ(printing::chosenPrinter(), QStringLiteral("Chart Table Printer"));
    printing::setChosenPrinter(QString());
    // With a file named, printing goes there as PDF whatever printer is chosen.
    PrintToFile out;
    QPrinter printer;
    // The printer is newly made and knows nothing of the redirection, so both the PDF format and
    // the file name below must come from this call.
    printing::preparePrinter(printer);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), out.path());
}

} // namespace
} // namespace corvane
