// Help > Manual in the running program: each entry opens its own shipped manual in the viewer,
// the document the help list names for that item, on its first page.
#include "app/dialogs/frm_pdf_reader.h"
#include "app/dialogs/help_texts.h"
#include "app/sample_program_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QPdfDocument>
#include <QPointer>
#include <gtest/gtest.h>
#include <QLabel>

using namespace corvane;

namespace {

using HelpManualsWiringTest = test::SampleProgramTest;

TEST_F(HelpManualsWiringTest, EveryManualEntryOpensItsOwnDocument)
{
    for (const ManualEntry& entry : ManualEntries()) {
        SCOPED_TRACE(entry.itemName.toStdString());
        QAction* item = window->item(entry.itemName);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->text().remove(QLatin1Char('&')), entry.caption);
        item->trigger();
        QPointer<FrmPdfReader> viewer = OpenManualViewer();
        ASSERT_FALSE(viewer.isNull());
        EXPECT_EQ(PdfDocumentName, entry.documentName);
        EXPECT_EQ(viewer->ViewerStatus(), 0) << viewer->windowTitle().toStdString();
        EXPECT_EQ(viewer->document()->status(), QPdfDocument::Status::Ready);
        EXPECT_GT(viewer->PageCount(), 0);
        EXPECT_EQ(viewer->lblPage()->text(), QStringLiteral("Page 1 of %1").arg(viewer->PageCount()));
        // Closed, so the next entry opens a viewer of its own rather than bringing this one forward.
        viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(viewer.isNull());
        window->showNormal();
    }
}

} // namespace
