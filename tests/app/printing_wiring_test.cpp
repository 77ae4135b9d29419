// Printing in the running program: File > Select Printer through the printer dialog a person
// sees, "Print to File (PDF)" chosen there with a file of their own, and then every kind of
// printout (the line printer's pages, a graph, a window's list, the quick instructions, the
// manual viewer) written into that file, read back with pdftotext.
#include "app/dialogs/frm_pdf_reader.h"
#include "app/dialogs/frm_quick_instructions.h"
#include "app/sample_program_fixture.h"
#include "platform/gui/printer_choice.h"
#include "app/dialogs/help_texts.h"
#include "instruments/windows/frm_track_select.h"
#include "passage/windows/frm_route_history.h"
#include "routes/windows/frm_route_load.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "support/printed_pages.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "menu_items.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// What pdftotext reads in a PDF, pages ended by form feeds; empty when it reads nothing.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

class PrintingInProgram : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        printing::setChosenPrinter(QString());
        printing::setChosenPaper(QPageSize());
        test::SampleProgramTest::SetUp();
    }
    void TearDown() override
    {
        printing::setChosenPrinter(QString());
        printing::setChosenPaper(QPageSize());
        test::SampleProgramTest::TearDown();
    }

    // A Select Printer command (`run`) answered as a person does: "Print to File (PDF)" picked
    // in the printer list, `pdf` typed as the output file, where `paper` is given the paper whose
    // name starts so picked in the printer's Properties (page tab, OK), then the dialog's Print
    // button. `shownFile` gets the output file the dialog showed when it opened.
    void choosePdfPrinter(const std::function<void()>& run, const QString& pdf, QString* shownFile = nullptr,
                          const QString& paper = QString())
    {
        bool seen = false;
        bool paperChosen = false;
        withModals(run, [&](QWidget* w) {
            if (auto* sizes = w->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")); sizes && !paper.isEmpty()) {
                const int entry = sizes->findText(paper, Qt::MatchStartsWith);
                ASSERT_GE(entry, 0) << paper.toStdString();
                sizes->setCurrentIndex(entry);
                auto* buttons = w->findChild<QDialogButtonBox*>();
                ASSERT_NE(buttons, nullptr);
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                paperChosen = true;
                return;
            }
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
            seen = true;
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(printers && file && buttons);
            if (shownFile)
                *shownFile = file->text();
            const int pdfEntry = printers->findText(QStringLiteral("Print to File (PDF)"));
            ASSERT_GE(pdfEntry, 0);
            printers->setCurrentIndex(pdfEntry);
            ASSERT_TRUE(file->isEnabled());
            file->selectAll();
            QTest::keyClicks(file, pdf);
            if (!paper.isEmpty()) {
                auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
                ASSERT_TRUE(properties && properties->isEnabled());
                QTest::mouseClick(properties, Qt::LeftButton);
                ASSERT_TRUE(paperChosen);
            }
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        ASSERT_TRUE(seen);
    }

    // Runs `inside` on the tide window opened from Tide Heights > "Calculate", then closes it.
    void useTideWindow(const std::function<void(FrmCorvaneTides&)>& inside)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuTidesCalculate")); }, [&](QWidget* w) {
            auto* tides = qobject_cast<FrmCorvaneTides*>(w);
            if (!tides || opened)
                return;
            opened = true;
            inside(*tides);
            tides->reject();
        });
        ASSERT_TRUE(opened);
    }

    // Help > Quick Instructions, its "Print", then "OK".
    void printQuickInstructions()
    {
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuQuickHelp")); }, [](QWidget* w) {
            if (auto* quick = qobject_cast<FrmQuickInstructions*>(w)) {
                QTest::mouseClick(quick->cmdPrint(), Qt::LeftButton);
                QTest::mouseClick(quick->cmdOK(), Qt::LeftButton);
            }
        });
    }

    // File > Route > "Load Existing Route" on the sample route, printed from the load window's
    // File > "Print" before it is closed.
    void printLoadedRoute()
    {
        nextFile = routesFolderIn(folders->documents()) + "/Sample Route.gpx";
        withModals([&] { test::chooseMenuItem(*window, "mnuLoadExistRoute"); }, [](QWidget* w) {
            if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
                QTRY_VERIFY(load->PointsRead);
                load->mnuPrint->trigger();
                QTest::mouseClick(load->cmdExit, Qt::LeftButton);
            }
        });
    }

    // Help > Manual > "Toolbar" in the viewer; the viewer is returned open.
    FrmPdfReader* openToolbarManual()
    {
        test::chooseMenuItem(*window, QStringLiteral("mnuHelpToolBar"));
        FrmPdfReader* viewer = OpenManualViewer();
        EXPECT_NE(viewer, nullptr);
        return viewer;
    }
};

// After "Print to File (PDF)" is chosen with a file, every kind of printout writes its pages
// into that file, with no message.
TEST_F(PrintingInProgram, APdfChosenInThePrinterDialogTakesEveryPrintout)
{
    const QString pdf = folders->root() + QStringLiteral("/chosen printer.pdf");
    choosePdfPrinter([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectPrinter")); }, pdf);
    EXPECT_EQ(printing::printToFile(), pdf);

    struct Printout {
        const char* kind;
        std::function<void()> print;
        QString expected; // a line the page shows
    };
    const std::vector<Printout> printouts = {
        {"tide month table (line printer)",
         [&] {
             useTideWindow([](FrmCorvaneTides& t) {
                 t.action(QStringLiteral("mnumonth"))->trigger();
                 t.action(QStringLiteral("mnumonthprint"))->trigger();
             });
         },
         QStringLiteral("Months Predictions")},
        {"tide curve (graph)",
         [&] { useTideWindow([](FrmCorvaneTides& t) { t.action(QStringLiteral("mnudayprint"))->trigger(); }); },
         QStringLiteral("Port : Dover")},
        {"route point list (list printout)", [&] { printLoadedRoute(); }, QStringLiteral("Dover East Entrance,,51.06.90N,001.20.70E")},
        {"quick instructions", [&] { printQuickInstructions(); }, QStringLiteral("QUICK INSTRUCTIONS")},
    };
    for (const Printout& printout : printouts) {
        SCOPED_TRACE(printout.kind);
        QFile::remove(pdf);
        messages.clear();
        printout.print();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(QFile::exists(pdf));
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(printout.expected)) << text.left(2000).toStdString();
    }

    // The manual viewer prints the manual's pages as pictures: one printed page each.
    QFile::remove(pdf);
    QPointer<FrmPdfReader> viewer = openToolbarManual();
    ASSERT_FALSE(viewer.isNull());
    ASSERT_GT(viewer->PageCount(), 0);
    viewer->action(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfText(pdf).count(QLatin1Char('\f')), viewer->PageCount());
    viewer->close();
}

// The paper chosen with the printer in the printer dialog is the paper of every printout after:
// the line printer's pages, a window's list and the quick instructions come out on US Letter.
TEST_F(PrintingInProgram, ThePaperChosenInThePrinterDialogIsThePaperOfEveryPrintout)
{
    const QString pdf = folders->root() + QStringLiteral("/on letter.pdf");
    choosePdfPrinter([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectPrinter")); }, pdf, nullptr, QStringLiteral("Letter"));
    ASSERT_EQ(printing::printToFile(), pdf);

    const std::vector<std::pair<const char*, std::function<void()>>> printouts = {
        {"tide month table (line printer)",
         [&] {
             useTideWindow([](FrmCorvaneTides& t) {
                 t.action(QStringLiteral("mnumonth"))->trigger();
                 t.action(QStringLiteral("mnumonthprint"))->trigger();
             });
         }},
        {"route point list (list printout)", [&] { printLoadedRoute(); }},
        {"quick instructions", [&] { printQuickInstructions(); }},
    };
    for (const auto& [kind, print] : printouts) {
        SCOPED_TRACE(kind);
        QFile::remove(pdf);
        messages.clear();
        print();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        const std::vector<test::PrintedSheet> sheets = test::printedSheets(pdf);
        ASSERT_FALSE(sheets.empty());
        for (const test::PrintedSheet& sheet : sheets) {
            EXPECT_NEAR(sheet.width, 612, 1);
            EXPECT_NEAR(sheet.height, 792, 1);
        }
    }
}

// The manual viewer's own File > Select Printer makes the same choice: the main window's
// printouts go there too, and the main window's dialog opens on it.
TEST_F(PrintingInProgram, TheManualViewersSelectPrinterIsTheProgramsChoice)
{
    QPointer<FrmPdfReader> viewer = openToolbarManual();
    ASSERT_FALSE(viewer.isNull());
    const QString pdf = folders->root() + QStringLiteral("/from the viewer.pdf");
    choosePdfPrinter([&] { viewer->action(QStringLiteral("mnuSelectPrinter"))->trigger(); }, pdf);
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    printQuickInstructions();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("QUICK INSTRUCTIONS")));

    QString shown;
    const QString other = folders->root() + QStringLiteral("/second.pdf");
    choosePdfPrinter([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectPrinter")); }, other, &shown);
    EXPECT_EQ(shown, pdf);
    EXPECT_EQ(printing::printToFile(), other);
}

// A printer of the machine chosen by name after "Print to File (PDF)" ends printing to the
// file: the printer every print starts from no longer writes the PDF, and a later printout
// leaves the file alone.
TEST_F(PrintingInProgram, APrinterChosenByNameAfterAPdfEndsPrintingToTheFile)
{
    const QString pdf = folders->root() + QStringLiteral("/passage plan.pdf");
    choosePdfPrinter([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectPrinter")); }, pdf);
    ASSERT_EQ(printing::printToFile(), pdf);
    {
        QPrinter printer;
        printing::preparePrinter(printer);
        ASSERT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        ASSERT_EQ(printer.outputFileName(), pdf);
    }

    // The dialog's choice of a printer of the machine, by its name (this machine may have none
    // for the dialog to list).
    printing::setChosenPrinter(QStringLiteral("Chart Table"));
    EXPECT_EQ(printing::chosenPrinter(), QStringLiteral("Chart Table"));
    EXPECT_EQ(printing::printToFile(), QString());
    QPrinter printer;
    printing::preparePrinter(printer);
    EXPECT_EQ(printer.outputFileName(), QString()) << "the printer still writes the PDF";

    // A printout now goes to the machine's printer; where there is none it says so, and the PDF
    // is not written either way.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        QFile::remove(pdf);
        messages.clear();
        printQuickInstructions();
        EXPECT_FALSE(QFile::exists(pdf)) << "the printout went to the PDF";
        EXPECT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
    }
}

// With no printer chosen and none installed, a print says so and says where to choose one,
// its own message first.
TEST_F(PrintingInProgram, WithNoPrinterTheMessageSaysWhereToChooseOne)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    const QString whereToChoose =
        QStringLiteral("Choose a printer, or \"Print to File (PDF)\", with File > Select Printer and try again.");
    struct Printout {
        const char* kind;
        std::function<void()> print;
        QString message;
    };
    answer = true;
    const std::vector<Printout> printouts = {
        {"tide curve",
         [&] { useTideWindow([](FrmCorvaneTides& t) { t.action(QStringLiteral("mnudayprint"))->trigger(); }); },
         QStringLiteral("No printer is installed.\r") + whereToChoose},
        {"route point list", [&] { printLoadedRoute(); }, QStringLiteral("No printer is installed.\r") + whereToChoose},
        {"quick instructions", [&] { printQuickInstructions(); }, QStringLiteral("Printer Error\r") + whereToChoose},
    };
    for (const Printout& printout : printouts) {
        SCOPED_TRACE(printout.kind);
        messages.clear();
        printout.print();
        EXPECT_EQ(messages, QStringList{printout.message});
    }
}

// A print command with nothing to print (a manual that is not there, a list with no point, no
// line chosen) says so and writes no file, with "Print to File (PDF)" chosen as a person
// chooses it with File > Select Printer.
TEST_F(PrintingInProgram, APrintWithNothingToPrintSaysSoAndWritesNoFile)
{
    const QString pdf = folders->root() + QStringLiteral("/nothing.pdf");
    choosePdfPrinter([&] { test::chooseMenuItem(*window, QStringLiteral("mnuSelectPrinter")); }, pdf);
    ASSERT_EQ(printing::printToFile(), pdf);
    struct Printout {
        const char* command;
        std::function<void()> print;
    };
    const std::vector<Printout> printouts = {
        // Help > Manual > Overview with its file gone: the viewer says "PDF NOT FOUND".
        {"the manual viewer's File > Print",
         [&] {
             ASSERT_TRUE(QFile::remove(ManualPath(QStringLiteral("Overview.pdf"))));
             test::chooseMenuItem(*window, QStringLiteral("mnuHelpOverView"));
             QPointer<FrmPdfReader> viewer = OpenManualViewer();
             ASSERT_FALSE(viewer.isNull());
             ASSERT_TRUE(viewer->windowTitle().startsWith(QStringLiteral("PDF NOT FOUND")));
             viewer->action(QStringLiteral("mnuPrint"))->trigger();
             viewer->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        // Load Existing Route with its file question cancelled: no route read.
        {"Load Existing Route's File > Print",
         [&] {
             nextFile.clear();
             withModals([&] { test::chooseMenuItem(*window, "mnuLoadExistRoute"); }, [](QWidget* w) {
                 if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
                     load->mnuPrint->trigger();
                     QTest::mouseClick(load->cmdExit, Qt::LeftButton);
                 }
             });
         }},
        // Copy waypoints: no point added to the new list yet.
        {"Copy Waypoints' Print",
         [&] {
             withModals([&] { test::chooseMenuItem(*window, "mnuwaycopy"); }, [](QWidget* w) {
                 if (auto* copy = qobject_cast<FrmWayPointCopy*>(w)) {
                     QTest::mouseClick(copy->cmdPrint, Qt::LeftButton);
                     test::shutWindow(copy);
                 }
             });
         }},
        // The calculation history, "Selected" with no line selected.
        {"the calculation history's Print of the selected lines",
         [&] {
             calculatePassage();
             withModals([&] { test::chooseMenuItem(*window, "mnuRouteResultsReview"); }, [](QWidget* w) {
                 if (auto* history = qobject_cast<FrmRouteHistory*>(w)) {
                     QTest::mouseClick(history->Option2, Qt::LeftButton);
                     history->lsthistresults->clearSelection();
                     QTest::mouseClick(history->cmdprint, Qt::LeftButton);
                 }
                 test::shutWindow(w);
             });
         }},
        // The historical track's table, "Print selected" with no fix selected.
        {"the track table's Print of the selected fixes",
         [&] {
             withModals([&] { test::chooseMenuItem(*window, "mnuhistPlot"); }, [](QWidget* w) {
                 if (auto* select = qobject_cast<instruments::FrmTrackSelect*>(w)) {
                     const auto found = select->trackFileBox->findItems(QStringLiteral("Sample Passage.nmea"), Qt::MatchExactly);
                     ASSERT_EQ(found.size(), 1);
                     emit select->trackFileBox->itemClicked(found[0]);
                     select->optTable->setChecked(true);
                     QTest::mouseClick(select->cmdOk, Qt::LeftButton);
                 }
             });
             auto* table = window->findChild<instruments::FrmHistTrack*>(QStringLiteral("frmhisttrack"));
             ASSERT_NE(table, nullptr);
             QTest::mouseClick(table->Option2, Qt::LeftButton);
             table->List1->clearSelection();
             QTest::mouseClick(table->cmdhistprint, Qt::LeftButton);
             table->close();
         }},
    };
    for (const Printout& printout : printouts) {
        SCOPED_TRACE(printout.command);
        QFile::remove(pdf);
        messages.clear();
        printout.print();
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(QFile::exists(pdf)) << "a file was written";
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages.first().startsWith(QStringLiteral("There is nothing to print: "))) << messages.first().toStdString();
    }
}

} // namespace
