#include "passage/windows/frm_opt_results.h"
#include "foundation/windows/clipboard_copy.h"
#include "platform/gui/list_choice.h"

#include "passage/departure_optimisation.h"
#include "passage/passage_service.h"
#include "passage/windows/opt_results_graph.h"
#include "passage/windows/results_printout.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {

// The small pictures of the toolbar and of the pop-up entries: a page of text, a bar graph,
// a printer and a course line.
QIcon drawnIcon(const QString& key)
{
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(Qt::black);
    if (key == QLatin1String("COPYTEXT")) {
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 10, 13);
        for (int y = 4; y <= 11; y += 3)
            p.drawLine(5, y, 11, y);
    } else if (key == QLatin1String("COPYIMG")) {
        p.fillRect(2, 8, 3, 7, QColor(0, 51, 153));
        p.fillRect(6, 4, 3, 11, QColor(0, 51, 153));
        p.fillRect(10, 10, 3, 5, QColor(0, 51, 153));
    } else if (key == QLatin1String("PRINT")) {
        p.setBrush(Qt::lightGray);
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 5);
        p.drawRect(4, 10, 8, 5);
    } else {
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.drawLine(2, 14, 14, 2);
        p.setPen(Qt::black);
        p.drawEllipse(QPoint(2, 14), 1, 1);
        p.drawEllipse(QPoint(14, 2), 1, 1);
    }
    return QIcon(pix);
}

QString joinedLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace

FrmOptResults::FrmOptResults(const PassageService& passage, QWidget* parent) : QDialog(parent), m_passage(passage)
{
    setWindowTitle(QStringLiteral("Optimum Results"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint
                   & ~Qt::WindowMinimizeButtonHint);
    copyImage = putImageOnClipboard;

    auto* bar = new QMenuBar(this);
    // Each menu and item with its access key (Alt or F10 opens the bar).
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    mnuPrint = file->addAction(QStringLiteral("&Print Results"), this, &FrmOptResults::PrintResults);
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEditCopyGraph = edit->addAction(QStringLiteral("Copy &Graph As Image"), this, &FrmOptResults::CopyGraph);
    mnuCopyAll = edit->addAction(QStringLiteral("Copy &All"), this, &FrmOptResults::CopyAll);
    mnuCopySelected = edit->addAction(QStringLiteral("Copy &Selected"), this, &FrmOptResults::CopySelected);
    // The right-click menu of the list and the graph, each entry with its picture.
    mnuPopUp = new QMenu(this);
    mnuGraphCopy = mnuPopUp->addAction(drawnIcon(QStringLiteral("COPYIMG")), QStringLiteral("Copy Graph As Image"), this,
                                       &FrmOptResults::CopyGraph);
    mnuPopUpCopyAsText = mnuPopUp->addAction(drawnIcon(QStringLiteral("COPYTEXT")),
                                             QStringLiteral("Copy Results As Text"), this, &FrmOptResults::CopyAll);
    mnuPopUpCTS = mnuPopUp->addAction(drawnIcon(QStringLiteral("CALC")),
                                      QStringLiteral("Calculate Course to Steer for this time"), this,
                                      &FrmOptResults::CalculateCourseToSteer);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Button {
        const char* key;
        const char* text;
        void (FrmOptResults::*run)();
    };
    static const Button buttons[] = {
        {"COPYTEXT", "Copy Text", &FrmOptResults::CopyAll},
        {"COPYIMG", "Copy Graph", &FrmOptResults::CopyGraph},
        {"PRINT", "Print", &FrmOptResults::PrintResults},
        {"CALC", "Calculate Course to Steer", &FrmOptResults::CalculateCourseToSteer},
    };
    for (const Button& b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        QAction* a = Toolbar1->addAction(drawnIcon(key), QString::fromLatin1(b.text));
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, b.run);
        // In the tab chain, so Tab reaches each command and Space or Return presses it.
        if (QWidget* button = Toolbar1->widgetForAction(a))
            button->setFocusPolicy(Qt::TabFocus);
    }

    lstResults = new QListWidget(this);
    selectLinesOneByOne(lstResults);
    lstResults->setContextMenuPolicy(Qt::CustomContextMenu);
    lstResults->installEventFilter(this);
    lblCursor = new QLabel(this);
    pctResults = new OptResultsGraph(this);

    auto* column = new QVBoxLayout(this);
    column->setMenuBar(bar);
    column->addWidget(Toolbar1);
    column->addWidget(lstResults, 1);
    column->addWidget(lblCursor);
    column->addWidget(pctResults, 0, Qt::AlignHCenter);

    // Every column of the lines in view at the window's size, up to "Water Distance" and a
    // departure's "not achieved": the list is as wide as its longest line (its tabs expanded as
    // the list draws them), as far as the screen leaves room for the window. The warning that
    // some departures do not arrive is a sentence, not a row of columns, and so is the one that
    // says which steps had no diamond within reach: each wraps within that width rather than
    // widen the window.
    // The lines go in as one batch each time: one by one, a long route's thousands of lines are
    // laid out again at every line.
    const QString warning = DeparturesNotAchievedWarning();
    QStringList columns;
    columns.reserve(qsizetype(m_passage.ResultLines.size()));
    for (const QString& line : m_passage.ResultLines)
        if (line != warning && !line.startsWith(NoDiamondStepsOpening()))
            columns << line;
    lstResults->addItems(columns);
    int widest = lstResults->sizeHintForColumn(0) + 2 * lstResults->frameWidth()
        + lstResults->verticalScrollBar()->sizeHint().width() + 4;
    lstResults->clear();
    lstResults->setWordWrap(true);
    lstResults->addItems(QStringList(m_passage.ResultLines.begin(), m_passage.ResultLines.end()));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        widest = std::min(widest, screen->availableGeometry().width() - 40);
    lstResults->setMinimumWidth(widest);
    lblCursor->setText(QString());
    pctResults->setResults(m_passage.OptimisePassageTimes, m_passage.OptimiseDepartureAchieved,
                           m_passage.OptimiseStartHour);
    // Until the mouse points at a bar the route calculation would start at the quickest
    // departure, or at the first when none arrives.
    m_chosenDeparture = pctResults->minSlot() ? pctResults->minSlot() : pctResults->departureOfSlot(0);

    connect(pctResults, &OptResultsGraph::slotPointed, this, &FrmOptResults::slotPointed);
    connect(pctResults, &OptResultsGraph::rightClicked, this, [this](const QPoint& at) { popUp(at, true); });
    connect(pctResults, &OptResultsGraph::doubleClicked, this, &FrmOptResults::CalculateCourseToSteer);
    connect(lstResults, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popUp(lstResults->viewport()->mapToGlobal(at), false); });

    resize(sizeHint().expandedTo(QSize(600, 520)));
}

QAction* FrmOptResults::toolbarButton(const QString& key) const { return Toolbar1->findChild<QAction*>(key); }

std::optional<float> FrmOptResults::chosenDepartureHour() const
{
    if (!m_chosenDeparture)
        return std::nullopt;
    return m_passage.OptimiseStartHour + float(*m_chosenDeparture);
}

void FrmOptResults::slotPointed(int slot)
{
    lblCursor->setText(pctResults->readoutText(slot));
    m_chosenDeparture = pctResults->departureOfSlot(slot);
}

void FrmOptResults::popUp(const QPoint& globalPos, bool fromGraph)
{
    mnuPopUpCTS->setEnabled(fromGraph);
    mnuPopUp->popup(globalPos);
}

bool FrmOptResults::eventFilter(QObject* watched, QEvent* event)
{
    // Any character typed in the list copies every line, Ctrl+C among them (whose work is then
    // done: the list's own copy of its current line would replace it). Another key then works
    // on the list as usual, so Space still marks a line for Copy Selected.
    if (watched == lstResults && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            CopyAll();
            return true;
        }
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            // The copy walks to the last line; the key acts where the person was.
            const int row = lstResults->currentRow();
            copyAllLines(WhenNothing::Quiet);
            if (row >= 0)
                lstResults->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmOptResults::CopyAll() { copyAllLines(WhenNothing::Say); }

void FrmOptResults::copyAllLines(WhenNothing nothing)
{
    QStringList lines;
    for (int i = 0; i < lstResults->count(); ++i)
        lines << lstResults->item(i)->text();
    if (lstResults->count() > 0)
        lstResults->setCurrentRow(lstResults->count() - 1, QItemSelectionModel::NoUpdate);
    copyToClipboard(this, joinedLines(lines), waypointsDialogs().clipboard, nothing);
}

void FrmOptResults::CopySelected()
{
    // No line selected is nothing to copy: the clipboard keeps what the person put there.
    QStringList lines;
    for (int i = 0; i < lstResults->count(); ++i)
        if (lstResults->item(i)->isSelected())
            lines << lstResults->item(i)->text();
    copyToClipboard(this, joinedLines(lines), waypointsDialogs().clipboard);
}

void FrmOptResults::CopyGraph()
{
    // Without results there is no graph to copy.
    const QImage picture = pctResults->picture();
    copyToClipboard(this, lstResults->count() > 0 && !picture.isNull(), [&] {
        if (copyImage)
            copyImage(picture);
    });
}

void FrmOptResults::PrintResults()
{
    // The departures' table in columns under its headings, inside the page.
    QStringList lines;
    for (int i = 0; i < lstResults->count(); ++i)
        lines << lstResults->item(i)->text();
    PrintResultLines(lines);
}

void FrmOptResults::CalculateCourseToSteer()
{
    const std::optional<float> hour = chosenDepartureHour();
    if (!hour)
        return;
    hide();
    emit calculateCourseToSteer(*hour);
    done(QDialog::Accepted);
}

} // namespace corvane
