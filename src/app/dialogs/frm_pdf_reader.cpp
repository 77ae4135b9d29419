/*
 * Shows a PDF manual in its own window, with paging, zooming, opening another file and printing.
 * Everything hangs on m_status, the load result: any value but 0 makes PageCount and CurrentPage
 * report 0, which turns paging, fitting and printing into no-ops or messages. OpenManual stores
 * the document name and builds the viewer, whose constructor loads that file through openDocument.
 * Toolbar commands and Page Up or Page Down then meet in showPage, which keeps the zero-based
 * m_page, the page navigator and the label in step. The page is refitted to the window height on
 * resizing until the user picks a zoom.
 */
#include "app/dialogs/frm_pdf_reader.h"

#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "platform/gui/file_dialogs.h"
#include "platform/gui/printer_choice.h"
#include "platform/gui/window_keys.h"
#include "platform/folders.h"
#include "platform/gui/window_place.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace corvane {

// Must be set before a viewer is constructed, because the constructor builds the path from it. It
// also names the print job and appears in the title when loading fails.
QString PdfDocumentName;

namespace {

constexpr double ZoomStep = 1.25;
constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 8.0;

// Returned by reference so that OpenManual can store a new viewer in it. The QPointer becomes null
// by itself when the window is deleted, so a closed viewer is not mistaken for an open one.
QPointer<FrmPdfReader>& openViewer()
{
    static QPointer<FrmPdfReader> viewer;
    return viewer;
}

// Why a file could not be opened, for the message.
QString pdfErrorText(int status)
{
    switch (static_cast<QPdfDocument::Error>(status)) {
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("it cannot be found or read");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("it is not a PDF document or it is damaged");
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("it is protected by a password");
    default:
        return QStringLiteral("it cannot be opened (error %1)").arg(status);
    }
}

} // namespace

QString ManualPath(const QString& documentName)
{
    return joinPath(joinPath(appFolder(), QStringLiteral("PDF")), documentName);
}

FrmPdfReader::FrmPdfReader(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPDFReader"));
    setWindowTitle(QStringLiteral("Read Manual"));

    m_document = new QPdfDocument(this);

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // The slot parameter is auto because each lambda passed in has its own type. The reference
    // captures are used only while the constructor runs; the connected slots hold just this.
    auto addFileItem = [&](const QString& caption, const QString& name, auto slot) {
        QAction* a = file->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
    };
    addFileItem(QStringLiteral("Open PDF"), QStringLiteral("mnuOpenPDF"), [this] { openPdf(); });
    addFileItem(QStringLiteral("Select Printer"), QStringLiteral("mnuSelectPrinter"), [this] { selectPrinter(); });
    addFileItem(QStringLiteral("Print"), QStringLiteral("mnuPrint"), [this] { printDocument(); });
    addFileItem(QStringLiteral("Exit"), QStringLiteral("mnuExit"), [this] { close(); });

    m_toolbar = new WholeToolBar(QStringLiteral("Pages"), this);
    addToolBar(m_toolbar);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Button { const char* caption; const char* key; const char* tip; QStyle::StandardPixmap icon; };
    const Button buttons[] = {
        {"First Page", "FIRST", "First Page", QStyle::SP_MediaSkipBackward},
        {"Prev Page", "BACK", "Previous Page", QStyle::SP_MediaSeekBackward},
        {"Next Page", "NEXT", "Next Page", QStyle::SP_MediaSeekForward},
        {"Last Page", "LAST", "Last Page", QStyle::SP_MediaSkipForward},
        {"Zoom In", "ZOOMIN", "Zoom in", QStyle::SP_ArrowUp},
        {"Zoom Out", "ZOOMOUT", "Zoom out", QStyle::SP_ArrowDown},
    };
    for (const Button& b : buttons) {
        QAction* a = m_toolbar->addAction(style()->standardIcon(b.icon), QString::fromLatin1(b.caption));
        // One key serves as object name, action data and command, so action(key) finds the button
        // by the same text toolbarCommand compares. The lambda keeps its own copy, since this one
        // ends with the loop pass.
        const QString key = QString::fromLatin1(b.key);
        a->setObjectName(key);
        a->setData(key);
        a->setToolTip(QString::fromLatin1(b.tip));
        connect(a, &QAction::triggered, this, [this, key] { toolbarCommand(key); });
    }

    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, Qt::white);
    central->setPalette(pal);

    m_view = new QPdfView(central);
    m_view->setObjectName(QStringLiteral("GdViewer1"));
    m_view->setPageMode(QPdfView::PageMode::SinglePage);
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setDocument(m_document);
    m_view->setFocusPolicy(Qt::StrongFocus);
    // Two filters are needed: key presses are caught at the view, which holds the focus, while the
    // size that matters for fitting is that of its viewport.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    // The label follows the page shown, however it changed: a command, a key, or the viewer
    // moving on by itself as it is scrolled.
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this](int page) {
        // showPage sets m_page before it jumps, so the signal caused by that jump stops here as
        // already known. Page numbers from a failed load or outside the document are ignored too.
        if (m_status != 0 || page == m_page || page < 0 || page >= PageCount())
            return;
        m_page = page;
        showPageLabel();
    });

    m_lblPage = new QLabel(central);
    m_lblPage->setObjectName(QStringLiteral("lblPage"));
    m_lblPage->setAlignment(Qt::AlignCenter);
    m_lblPage->setFrameShape(QFrame::Box);
    m_lblPage->setAutoFillBackground(true);
    m_lblPage->setPalette(pal);
    m_lblPage->setMinimumWidth(160);

    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_lblPage, 0, Qt::AlignHCenter);
    setCentralWidget(central);

    chooseFile = [](QWidget* parent) {
        return askForFile(parent, FileAsk::Open, QString(), QStringLiteral("PDF (*.pdf)"), QStringLiteral("Open PDF"));
    };

    // Done before the document is opened, so that the first fit is worked out after the window has
    // been placed; later viewport resizes fit the page again.
    placeOnScreen();

    // The document named when the viewer opens.
    openDocument(ManualPath(PdfDocumentName));
    if (m_status != 0) {
        setWindowTitle(QStringLiteral("PDF NOT FOUND STATUS = ") + QString::number(m_status)
                       + QLatin1Char(' ') + PdfDocumentName);
    }
    // Replaces the text showPage has just set, adding the word "Page" at opening. After a failed
    // load it reads "Page 0 of 0".
    m_lblPage->setText(QStringLiteral("Page ") + QString::number(CurrentPage()) + QStringLiteral(" of ")
                       + QString::number(PageCount()));
}

FrmPdfReader::~FrmPdfReader() = default;

void FrmPdfReader::placeOnScreen()
{
    // The whole screen but the taskbar.
    placeWindow(this, WindowPlacement::filling());
}

QAction* FrmPdfReader::action(const QString& key) const
{
    return findChild<QAction*>(key);
}

// Counts from 1 for the reader, while m_page counts from 0. The page count is tested as well, so a
// document without pages gives 0 and not 1.
int FrmPdfReader::CurrentPage() const
{
    return m_status == 0 && PageCount() > 0 ? m_page + 1 : 0;
}

int FrmPdfReader::PageCount() const
{
    return m_status == 0 ? m_document->pageCount() : 0;
}

double FrmPdfReader::Zoom() const
{
    return m_view->zoomFactor();
}

int FrmPdfReader::VerticalScrollPosition() const
{
    return m_view->verticalScrollBar()->value();
}

// Leaves either a loaded document on its first page or a closed one with m_status not 0. On
// failure neither label nor message is touched here; that falls to the caller.
void FrmPdfReader::openDocument(const QString& path)
{
    m_document->close();
    m_page = 0;
    const QPdfDocument::Error error = m_document->load(path);
    m_status = static_cast<int>(error);
    if (m_status != 0) {
        m_document->close();
        return;
    }
    // The page height fits the viewer, top of the first page.
    showPage(0);
    // Each successful opening switches fitting back on, even if the user had zoomed in the
    // document before.
    m_fitHeight = true;
    fitPageHeight();
    setVerticalScroll(0);
}

// Requests beyond either end are clamped, so callers may pass m_page - 1 or m_page + 1 unchecked:
// on the last of 12 pages, 12 becomes 11. The early return for no pages is required, because
// std::clamp needs a lower limit no greater than the upper.
void FrmPdfReader::showPage(int pageFromZero)
{
    const int count = PageCount();
    if (count <= 0)
        return;
    m_page = std::clamp(pageFromZero, 0, count - 1);
    m_view->pageNavigator()->jump(m_page, QPointF(), m_view->zoomFactor());
    m_view->viewport()->update();
    showPageLabel();
}

void FrmPdfReader::showPageLabel()
{
    m_lblPage->setText(QString::number(CurrentPage()) + QStringLiteral(" of ") + QString::number(PageCount()));
}

// PDF sizes are in points, 72 to the inch. With a 900 pixel viewport, margins of 6 at top and
// bottom and 96 dots per inch, an 842 point page is 1122.7 pixels high at zoom 1, so the zoom
// becomes 888 / 1122.7, about 0.79. A viewport too small to leave any height keeps the old zoom.
void FrmPdfReader::fitPageHeight()
{
    if (PageCount() <= 0)
        return;
    const QSizeF points = m_document->pagePointSize(m_page);
    if (points.height() <= 0)
        return;
    const QMargins margins = m_view->documentMargins();
    const double available = m_view->viewport()->height() - margins.top() - margins.bottom();
    const double pixelsPerPoint = m_view->logicalDpiY() / 72.0;
    const double zoom = available / (points.height() * pixelsPerPoint);
    if (zoom > 0)
        m_view->setZoomFactor(std::clamp(zoom, MinZoom, MaxZoom));
}

void FrmPdfReader::setZoom(double zoom)
{
    // Without this the next resize would overwrite the zoom the user chose.
    m_fitHeight = false;
    m_view->setZoomFactor(std::clamp(zoom, MinZoom, MaxZoom));
}

void FrmPdfReader::setVerticalScroll(int value)
{
    m_view->verticalScrollBar()->setValue(value);
}

// With no document the page commands fall through showPage unchanged, including LAST, which then
// asks for page -1. An unknown key returns before the label is touched.
void FrmPdfReader::toolbarCommand(const QString& key)
{
    const int count = PageCount();
    if (key == QLatin1String("FIRST"))
        showPage(0);
    else if (key == QLatin1String("BACK"))
        showPage(m_page - 1);
    else if (key == QLatin1String("NEXT"))
        showPage(m_page + 1);
    else if (key == QLatin1String("LAST"))
        showPage(count - 1);
    else if (key == QLatin1String("ZOOMIN"))
        setZoom(Zoom() * ZoomStep);
    else if (key == QLatin1String("ZOOMOUT"))
        setZoom(Zoom() / ZoomStep);
    else
        return;
    showPageLabel();
}

// Returning true keeps the view from also acting on a key handled here. The scroll bar limits the
// value itself, so the arrow steps need no range check.
bool FrmPdfReader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_PageUp:
            showPage(m_page - 1);
            return true;
        case Qt::Key_PageDown:
            showPage(m_page + 1);
            return true;
        case Qt::Key_Up:
            setVerticalScroll(VerticalScrollPosition() - 20);
            return true;
        case Qt::Key_Down:
            setVerticalScroll(VerticalScrollPosition() + 20);
            return true;
        default:
            break;
        }
    }
    if (watched == m_view->viewport() && event->type() == QEvent::Resize && m_fitHeight)
        fitPageHeight();
    return QMainWindow::eventFilter(watched, event);
}

void FrmPdfReader::keyPressEvent(QKeyEvent* event)
{
    // Escape with a modifier goes on to the base class. For a viewer made by OpenManual, closing
    // also deletes it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void FrmPdfReader::openPdf()
{
    // The shown document is let go first; a cancelled question leaves the viewer empty.
    m_document->close();
    // Any value but 0 would do: it makes the page counts 0 and silences the navigator's handler
    // while the file question is open.
    m_status = static_cast<int>(QPdfDocument::Error::FileNotFound);
    m_page = 0;
    const QString path = chooseFile ? chooseFile(this) : QString();
    if (path.isEmpty())
        return;
    openDocument(path);
    // The label counts the pages of the document now shown, never the last one's.
    showPageLabel();
    if (m_status != 0) {
        // The user is told why the page stays blank.
        ShowMessage(QStringLiteral("The file %1 cannot be shown: %2.")
                        .arg(QDir::toNativeSeparators(path), pdfErrorText(m_status)),
                    ApplicationTitle(), MessageIcon::Exclamation, this);
    }
}

void FrmPdfReader::printDocument()
{
    const int count = PageCount();
    if (count <= 0) {
        // A manual that is not there, or failed to open, prints nothing and says so.
        ShowMessage(printing::nothingToPrintMessage(QStringLiteral("no manual is shown")), ApplicationTitle(),
                    MessageIcon::Exclamation, this);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printing::preparePrinter(printer);
    printer.setDocName(PdfDocumentName);
    printer.setFromTo(1, count);
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage(printing::printerErrorMessage(QStringLiteral("Printer Error")), ApplicationTitle(), MessageIcon::None, this);
        return;
    }
    const QRect target = printer.pageLayout().paintRectPixels(printer.resolution());
    for (int i = 0; i < count; ++i) {
        // The printer starts on its first page, so a new one is requested only from the second
        // page on.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            ShowMessage(printing::printerErrorMessage(QStringLiteral("Printer Error")), ApplicationTitle(), MessageIcon::None, this);
            return;
        }
        // Each page drawn at 150 dots per inch, fitted to the printable area.
        const QSizeF points = m_document->pagePointSize(i);
        // Points become pixels: a 595 by 842 point page is rendered as 1240 by 1754. The image is
        // then scaled to the printer's own resolution with its proportions kept, and placed at the
        // top left of the printable area.
        const QSize pixels = (points * 150.0 / 72.0).toSize();
        const QImage image = m_document->render(i, pixels);
        QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(target.size()), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF(0, 0), fitted), image);
    }
    if (!painter.end())
        ShowMessage(printing::printerErrorMessage(QStringLiteral("Printer Error")), ApplicationTitle(), MessageIcon::None, this);
}

void FrmPdfReader::selectPrinter()
{
    printing::selectPrinter(this);
}

FrmPdfReader* OpenManualViewer()
{
    return openViewer().data();
}

// At most one viewer made here exists at a time; an open one is shown again and not replaced. A
// null main window is allowed and merely skips the minimising.
FrmPdfReader* OpenManual(QWidget* mainWindow, const QString& documentName)
{
    if (mainWindow)
        mainWindow->showMinimized();
    PdfDocumentName = documentName;
    FrmPdfReader* viewer = openViewer().data();
    if (!viewer) {
        viewer = new FrmPdfReader;
        // The viewer has no parent to delete it, so closing must do so; that also empties the
        // pointer behind openViewer.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        openViewer() = viewer;
    }
    showWithKeyboard(viewer);
    return viewer;
}

} // namespace corvane
