#include "streams/windows/frm_merge_tidal_streams.h"

#include "platform/gui/folder_list.h"
#include "platform/gui/follow_note.h"
#include "platform/file_follow.h"
#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "platform/folders.h"
#include "platform/gui/list_choice.h"
#include "streams/windows/streams_dialogs.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace corvane {

FrmMergeTidalStreams::FrmMergeTidalStreams(QWidget* parent)
    : QDialog(parent), m_folder(joinPath(appFolder(), QStringLiteral("TS")))
{
    holdOpeningSizeAsMinimum(this);
    setModal(true);
    setWindowTitle(QStringLiteral("Form1"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Main Area"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Area to Merge"), this), 0, 1);
    m_file1 = new QListWidget(this);
    m_file2 = new QListWidget(this);
    layout->addWidget(m_file1, 1, 0);
    layout->addWidget(m_file2, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Output File Name"), this), 2, 0);
    m_txtAreaName = new QLineEdit(QStringLiteral("MergedTidalDiamonds"), this);
    layout->addWidget(m_txtAreaName, 3, 0);
    m_command1 = new QPushButton(QStringLiteral("Command1"), this);
    layout->addWidget(m_command1, 3, 1);
    layout->addWidget(makeFollowNote(this), 4, 0, 1, 2);
    RefreshLists();
    // The lists follow the folder: a diamond file made or removed there is listed as it stands.
    (new FileFollower(this, QStringLiteral("Merge Tidal Diamonds"), [this](const QStringList&) {
        for (QListWidget* list : {m_file1, m_file2})
            refillKeepingChoice(list, [this, list] { fillList(list); }, nullptr, m_lost[list == m_file2]);
    }))->followFolders({m_folder});
    // A line chosen by a click or a key is the highlighted line the merge takes, even when the
    // key lands on the line the list had made current as it took the focus.
    for (QListWidget* list : {m_file1, m_file2})
        onItemChosen(list, this, [list](QListWidgetItem* i) { markCurrentLine(list, list->row(i)); });
    connect(m_command1, &QPushButton::clicked, this, [this] { Merge(); });
    // Return in the output name box merges.
    setWindowKeys(this, m_command1);
    resize(520, 360);
    placeWindow(this);
}

namespace {
// The file a list's highlighted line names; empty when no line is highlighted.
QString highlightedFile(const QListWidget* list)
{
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    return chosen.size() == 1 ? chosen.first()->text() : QString();
}
} // namespace

void FrmMergeTidalStreams::RefreshLists()
{
    // The files chosen stay chosen and shown as chosen while they are listed: the highlighted
    // lines are what the next merge uses.
    for (QListWidget* list : {m_file1, m_file2}) {
        const QString chosen = highlightedFile(list);
        fillList(list);
        if (!chosen.isEmpty())
            markCurrentLine(list, chosen);
    }
}

void FrmMergeTidalStreams::fillList(QListWidget* list)
{
    QDir dir(m_folder);
    dir.setNameFilters({QStringLiteral("*.l25")});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    list->clear();
    list->addItems(dir.entryList());
}

MergeResult FrmMergeTidalStreams::Merge()
{
    // The merge works on the lines highlighted now, whatever was clicked before.
    m_mainFile = highlightedFile(m_file1);
    m_mergeFile = highlightedFile(m_file2);
    const QString outName = m_txtAreaName->text().trimmed() + QStringLiteral(".l25");
    const QString outPath = resolveInside(m_folder, outName);
    if (outPath.isEmpty()) {
        m_last = MergeResult{};
        m_last.error = QStringLiteral("The output file name must be a plain file name: ") + outName;
    } else {
        m_last = mergeDiamondFiles(m_mainFile.isEmpty() ? QString() : joinPath(m_folder, m_mainFile),
                                   m_mergeFile.isEmpty() ? QString() : joinPath(m_folder, m_mergeFile), outPath);
    }
    // What the reader refused in either file is said first: those records are in no output.
    for (const LoadProblems& p : m_last.problems)
        ShowMessage(p.text(QStringLiteral("Merge Tidal Diamonds")), ApplicationTitle(), MessageIcon::Information, this);
    if (!m_last.ok) {
        ShowMessage(QStringLiteral("Merge Tidal Diamonds\r\n") + m_last.error,
                    ApplicationTitle(), MessageIcon::Information, this);
        return m_last;
    }
    RefreshLists();
    const QString leftOut = zerosLeftOutText(m_last, m_mainFile, m_mergeFile, outName);
    if (!leftOut.isEmpty())
        ShowMessage(QStringLiteral("Merge Tidal Diamonds\r\n") + leftOut, ApplicationTitle(), MessageIcon::Information, this);
    return m_last;
}

void ShowMergeTidalStreams(QWidget* parent)
{
    FrmMergeTidalStreams w(parent);
    w.exec();
}

} // namespace corvane
