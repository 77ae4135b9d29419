#pragma once
// The manual viewer: shows one of the PDF manuals of the program's PDF folder, with a page
// and zoom toolbar, page keys, and File > Open PDF, Select Printer, Print and Exit.
// Not modal; one viewer at a time (OpenManual).

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QPdfDocument;
class QPdfView;
class QToolBar;

namespace corvane {

// The file name (with extension, without folder) of the manual to show; the Help entries set
// it just before the viewer opens, and the viewer reads it once, when it opens.
extern QString PdfDocumentName;

class FrmPdfReader : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmPdfReader(QWidget* parent = nullptr);
    ~FrmPdfReader() override;

    // What the viewer reports, as the page label and the commands use them.
    int ViewerStatus() const { return m_status; }   // 0 when a document is shown
    int CurrentPage() const;                         // from 1; 0 when no document is shown
    int PageCount() const;                           // 0 when no document is shown
    double Zoom() const;                             // zoom factor of the page picture
    int VerticalScrollPosition() const;

    // The toolbar commands by their keys: "FIRST", "BACK", "NEXT", "LAST", "ZOOMIN", "ZOOMOUT";
    // any other key does nothing. The page label follows as "<page> of <count>".
    void toolbarCommand(const QString& key);

    // File menu.
    void openPdf();           // asks for a file (chooseFile) and shows it
    void printDocument();     // every page on the program's printer, without a dialog
    void selectPrinter();

    // The file question of "Open PDF"; tests replace it. An empty answer means cancelled.
    std::function<QString(QWidget*)> chooseFile;

    QLabel* lblPage() const { return m_lblPage; }
    QPdfView* viewer() const { return m_view; }
    QPdfDocument* document() const { return m_document; }
    QToolBar* toolbar() const { return m_toolbar; }
    QAction* action(const QString& key) const;   // toolbar keys and "mnuOpenPDF", "mnuSelectPrinter", "mnuPrint", "mnuExit"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc closes the viewer, as File > Exit does: a window to read in, not a menu window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeOnScreen();
    void openDocument(const QString& path);
    void showPage(int pageFromZero);
    // "<page> of <count>": the page shown now.
    void showPageLabel();
    void fitPageHeight();
    void setZoom(double zoom);
    void setVerticalScroll(int value);

    QPdfDocument* m_document = nullptr;
    QPdfView* m_view = nullptr;
    QLabel* m_lblPage = nullptr;
    QToolBar* m_toolbar = nullptr;
    int m_status = 0;
    int m_page = 0;               // shown page, from 0
    bool m_fitHeight = true;      // the zoom follows the window's height until the user zooms
};

// A Help > Manual entry: minimises the main window, sets PdfDocumentName and shows the viewer,
// not modal. When the viewer is already open it only comes to the front with its document.
FrmPdfReader* OpenManual(QWidget* mainWindow, const QString& documentName);
// The open viewer, if any.
FrmPdfReader* OpenManualViewer();

// <App>/PDF/<name>
QString ManualPath(const QString& documentName);

} // namespace corvane
