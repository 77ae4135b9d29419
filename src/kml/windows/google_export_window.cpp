/*
 * Builds the common dialog of the Google Earth exports and carries its events to the derived
 * windows. Each showing runs Activate, where the derived window sets its instructions and calls
 * listFiles, then fits the height and places the window. A line chosen in the file list goes
 * through fileLineChosen, which joins its name to the listed folder and calls fileChosen; the
 * Export button calls ExportClick. The derived windows use acceptableName before writing and
 * savedMessage after it.
 */
#include "kml/windows/google_export_window.h"
#include "platform/file_order.h"

#include "platform/file_follow.h"
#include "platform/gui/folder_list.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "kml/kml_document.h"
#include "platform/gui/drawing.h"
#include "platform/gui/list_choice.h"
#include "platform/record_file.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

GoogleExportWindow::GoogleExportWindow(const QString& documents, const QString& caption, const QString& header,
                                       const QString& nameHeading, const QString& commentsHeading, QWidget* parent)
    : QDialog(parent), m_documents(documents)
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);

    Frame2 = new QGroupBox(QStringLiteral("Instructions"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    QFont bold = Frame2->font();
    bold.setBold(true);
    Frame2->setFont(bold);
    lblInstructions = new QLabel(Frame2);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    // The frame's caption is bold, its text is not: the weight is set outright, since a font
    // equal to the window's own would still take the frame's bold.
    QFont plain = Frame2->font();
    plain.setBold(false);
    lblInstructions->setFont(plain);
    auto* frameLayout = new QVBoxLayout(Frame2);
    frameLayout->addWidget(lblInstructions);

    lblHeader = boldLabel(header, this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    fileList = new QListWidget(this);
    fileList->setObjectName(QStringLiteral("fileList"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    Label1 = boldLabel(nameHeading, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    Label2 = boldLabel(commentsHeading, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtDescription = new QLineEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    Save = new QPushButton(QStringLiteral("Export"), this);
    Save->setObjectName(QStringLiteral("Save"));
    // Push buttons in a QDialog are auto-default, so Return would press whichever has the focus.
    // Both buttons give that up, and setWindowKeys below is told which button is which.
    Save->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(Label1);
    boxes->addWidget(txtFileName);
    boxes->addWidget(Label2);
    boxes->addWidget(txtDescription);
    boxes->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    buttons->addWidget(Save);
    boxes->addLayout(buttons);
    auto* lists = new QHBoxLayout;
    lists->addWidget(fileList, 2);
    lists->addWidget(List1, 3);
    lists->addLayout(boxes, 2);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Frame2);
    top->addWidget(lblHeader);
    top->addLayout(lists, 1);
    // Sizes in twips, 1440 to the inch: at 96 dots per inch 15 twips make a pixel, which gives 689
    // by 387.
    resize(TwipsToPixels(10335, 0), TwipsToPixels(5805, 1));

    onLineChosen(fileList, this, [this](int row) { fileLineChosen(row); });
    connect(Save, &QPushButton::clicked, this, [this] { ExportClick(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, Save, cmdExit);
}

void GoogleExportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The order matters: Activate sets the text that holdInstructions measures, and the window is
    // placed only once its height is settled.
    Activate();
    holdInstructions();
    placeWindow(this);
}

void GoogleExportWindow::holdInstructions()
{
    // The instructions wrap at the window's width; the window grows to the height that shows
    // them whole above the lists and boxes, whatever the font.
    layout()->activate();
    // The window is grown but not shrunk: with a need of 430 and a height of 387 it becomes 430
    // high, while a window already taller stays as it is.
    const int need = layout()->minimumHeightForWidth(width());
    if (need > height())
        resize(width(), need);
}

// Runs at each showing, so the former follower is removed before a new one is made; otherwise two
// would act on the one list. The QPointer is null if that follower has already gone, and deleting
// null does nothing.
void GoogleExportWindow::listFiles(const QString& folder, const QString& pattern)
{
    m_listFolder = folder;
    m_pattern = pattern;
    const QSignalBlocker quiet(fileList); // listing is no choice
    // The list follows its folder: a file made or removed there is listed as it stands.
    delete m_listFollower;
    // Folder and pattern are captured by copy, since the lambda may be called after this method
    // has returned and its reference parameters are gone.
    m_listFollower = followFolderList(fileList, windowTitle(), folder, [folder, pattern] {
        return folderFileNames(folder, {pattern});
    }, nullptr);
}

void GoogleExportWindow::fileLineChosen(int row)
{
    // The item is null for a row outside the list, such as -1 when no line is current.
    const QListWidgetItem* item = fileList->item(row);
    if (!item)
        return;
    const QString name = item->text();
    fileChosen(name, QDir(m_listFolder).filePath(name));
}

bool GoogleExportWindow::chooseFile(const QString& name)
{
    const QList<QListWidgetItem*> found = fileList->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    QListWidgetItem* item = found.first();
    // A file chosen already keeps what the window shows for it; with the list's signals
    // blocked, the line is only marked (the window shows again what it showed).
    const bool already = fileList->currentItem() == item && item->isSelected();
    // The earlier state had to be read before this call, which makes the line current in any case.
    fileList->setCurrentItem(item);
    if (!already && !fileList->signalsBlocked())
        fileLineChosen(fileList->row(item));
    return true;
}

void GoogleExportWindow::FillPointList(const std::optional<PointList>& points)
{
    List1->clear();
    if (!points)
        return;
    // The cut at the NUL comes before the trimming, so the blanks ahead of it go too: "Buoy ", a
    // NUL and "xyz" leave "Buoy".
    for (const GpxPoint& p : *points)
        List1->addItem(FormatLatitude(p.Lat) + QLatin1Char(',') + FormatLongitude(p.Lon) + QStringLiteral(" : ") +
                       TrimAtNul(p.Name).trimmed());
}

QStringList GoogleExportWindow::paneRows() const
{
    QStringList rows;
    for (int i = 0; i < List1->count(); ++i)
        rows << List1->item(i)->text();
    return rows;
}

QStringList GoogleExportWindow::listedFiles() const
{
    QStringList files;
    for (int i = 0; i < fileList->count(); ++i)
        files << fileList->item(i)->text();
    return files;
}

QString GoogleExportWindow::exportedFilesText(const QString& documents)
{
    return QStringLiteral("Exported files will be found in ") +
           QDir::toNativeSeparators(GoogleEarthFolder(CorvaneDocumentsFolder(documents))) + QStringLiteral(" ");
}

QString GoogleExportWindow::savedMessage(const QString& documents, const QString& name)
{
    // The name comes without its extension, as ".kml" is added here. The closing "/" is joined on
    // before the conversion so that it too becomes a native separator.
    return QStringLiteral("File saved to ") + name + QStringLiteral(".kml\r\n") +
           QDir::toNativeSeparators(GoogleEarthFolder(CorvaneDocumentsFolder(documents)) + QLatin1Char('/'));
}

QString GoogleExportWindow::instructionsText(const QStringList& pieces)
{
    QString text;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        text += pieces[i];
        // Indexes 0 to 4 get the breaks. From the sixth piece on nothing is added, so a blank
        // between the sixth and seventh has to be in the piece itself.
        if (i < 5)
            text += QStringLiteral("\r\n\r\n");
    }
    return text;
}

bool GoogleExportWindow::acceptableName(const QString& name)
{
    if (name.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Enter a file name"), ApplicationTitle());
        return false;
    }
    // The name is passed as typed, not trimmed; an empty answer means there is nothing against it.
    const QString problem = KmlNameProblem(name);
    if (!problem.isEmpty()) {
        ShowMessage(problem, ApplicationTitle());
        return false;
    }
    return true;
}

} // namespace corvane
