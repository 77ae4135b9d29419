#include "instruments/windows/frm_nmea_replay.h"
#include "platform/file_order.h"

#include "platform/gui/follow_note.h"
#include "platform/gui/folder_list.h"
#include "foundation/messages.h"
#include "platform/folders.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/window_keys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace corvane::instruments {

namespace {

// Characters a typed log name may not hold; they are dropped without a sound.
const QString kRefused = QStringLiteral("*`!\u00A3$%^&=#~;:@?/.><,\\\"|");

} // namespace

FrmNMEAReplay::FrmNMEAReplay(const QString& tracksFolder, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNMEAReplay"));
    setWindowTitle(QStringLiteral("Replay Log File"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter file name"), this));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->installEventFilter(this);
    layout->addWidget(txtFileName);
    layout->addWidget(new QLabel(QStringLiteral("or click on an existing file."), this));
    trackFileBox = new QListWidget(this);
    trackFileBox->setObjectName(QStringLiteral("trackFileBox"));
    QLabel* note = makeFollowNote(this);
    followFolderList(trackFileBox, QStringLiteral("Replay Log File"), tracksFolder, [tracksFolder] {
        return folderFileNames(tracksFolder, {QStringLiteral("*.nmea")});
    }, note);
    layout->addWidget(trackFileBox);
    layout->addWidget(note);
    layout->addWidget(new QLabel(QStringLiteral("Replay Speed"), this));
    HScroll1 = new QSlider(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(5, 150);
    HScroll1->setInvertedAppearance(true); // 150 ms at the left, 5 ms (fastest) at the right
    HScroll1->setInvertedControls(true);   // the arrow keys move it the way they point
    HScroll1->setValue(40);
    HScroll1->installEventFilter(this);
    layout->addWidget(HScroll1);

    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    onItemChosen(trackFileBox, this, [this](QListWidgetItem* item) {
        // The log's name without its own extension (a name may hold further points).
        QString name = item->text();
        if (name.endsWith(QStringLiteral(".nmea"), Qt::CaseInsensitive))
            name.chop(5);
        txtFileName->setText(name);
    });
    connect(cmdOk, &QPushButton::clicked, this, &FrmNMEAReplay::cmdOkClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOk, cmdCancel);
}

bool FrmNMEAReplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFileName) {
        // Only typed characters are judged: Tab, Return and Esc keep their meaning.
        if (const std::optional<QChar> typed = typedCharacter(event); typed && kRefused.contains(*typed))
            return true;
    }
    if (watched == HScroll1 && event->type() == QEvent::KeyPress) {
        // Home and End send the handle to the end they name on the screen: Home to the left
        // (150 ms), End to the right (5 ms, the fastest), as the arrow keys move it the way
        // they point. The slider's own Home and End go by value, which its drawing reverses.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool home = key->key() == Qt::Key_Home, end = key->key() == Qt::Key_End;
        if ((home || end) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            const bool leftIsMaximum = HScroll1->invertedAppearance() != (HScroll1->layoutDirection() == Qt::RightToLeft);
            const bool toMaximum = home == leftIsMaximum;
            HScroll1->triggerAction(toMaximum ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmNMEAReplay::cmdOkClick()
{
    QString name = txtFileName->text();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("No file name selected"), QStringLiteral("Corvane"));
        return;
    }
    m_interval = HScroll1->value();
    if (name.endsWith(QStringLiteral(".nmea"), Qt::CaseInsensitive))
        name.chop(5);
    if (name.trimmed().isEmpty() || !isBareFileName(name.trimmed())) {
        // A pasted path or a name of points alone is no log name.
        ShowMessage(QStringLiteral("Error in Name"), QStringLiteral("Corvane"));
        return;
    }
    txtFileName->setText(name);
    LogFileName = name + QStringLiteral(".nmea");
    bOKClicked = -1;
    accept();
}

} // namespace corvane::instruments
