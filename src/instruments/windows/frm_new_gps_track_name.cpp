#include "instruments/windows/frm_new_gps_track_name.h"
#include "platform/file_order.h"

#include "platform/gui/follow_note.h"
#include "platform/gui/folder_list.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "instruments/instrument_service.h"
#include "platform/folders.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::instruments {

namespace {

// The keys the track name box drops without a sound: a point cannot be typed (the default name
// and a picked one bring theirs), nor anything else that has no place in a file name.
bool droppedTrackNameKey(const QString& text)
{
    static const QString dropped = QStringLiteral("*`!\u00a3$%^&=#~;:@?/.><,\\");
    return text.size() == 1 && dropped.contains(text.at(0));
}

} // namespace

FrmNewGPSTrackName::FrmNewGPSTrackName(InstrumentService& service, QWidget* parent)
    : QDialog(parent), m_service(service)
{
    setObjectName(QStringLiteral("frmNewGPSTrackName"));
    setWindowTitle(QStringLiteral("Select track name"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint); // no control box
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Accept default or click on an existing track"), this));
    txtNewTrackName = new QLineEdit(this);
    txtNewTrackName->setObjectName(QStringLiteral("txtNewTrackName"));
    txtNewTrackName->setMaxLength(32);
    layout->addWidget(txtNewTrackName);
    layout->addWidget(new QLabel(QStringLiteral("Existing tracks"), this));
    trackFileBox = new QListWidget(this);
    trackFileBox->setObjectName(QStringLiteral("trackFileBox"));
    layout->addWidget(trackFileBox, 1);
    m_note = makeFollowNote(this);
    layout->addWidget(m_note);
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    // 4665 x 3735 twips at 15 twips a pixel.
    resize(311, 249);

    // ---- Load: every file of the Tracks folder ("*.*"), the default name in the box.
    const QString tracks = m_service.tracksFolder();
    followFolderList(trackFileBox, QStringLiteral("New GPS Track Name"), tracks, [tracks] {
        return folderFileNames(tracks, {QStringLiteral("*.*")});
    }, m_note);
    txtNewTrackName->setText(DefaultTrackFileName());
    txtNewTrackName->installEventFilter(this);

    onItemChosen(trackFileBox, this,
            [this](QListWidgetItem* item) { txtNewTrackName->setText(item->text()); });
    connect(cmdOk, &QPushButton::clicked, this, &FrmNewGPSTrackName::okClick);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOk, Command2);
    // Cancel, and Esc with it: the GPS items go off.
    connect(this, &QDialog::rejected, this, [this] { m_service.GpsTrackNameCancelled(); });
}

void FrmNewGPSTrackName::showEvent(QShowEvent* event)
{
    placeWindow(this);
    QDialog::showEvent(event);
}

bool FrmNewGPSTrackName::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtNewTrackName) {
        // Only typed characters are judged: Tab, Return and Esc keep their meaning.
        if (const std::optional<QChar> typed = typedCharacter(event); typed && droppedTrackNameKey(QString(*typed)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmNewGPSTrackName::okClick()
{
    const QString typed = txtNewTrackName->text().trimmed();
    const QString name = typed.toLower();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Enter a name and then click the OK button"), QStringLiteral("Corvane"));
        return;
    }
    // A pasted name is a bare file name in the Tracks folder, never a path out of it.
    if (!name.contains(QLatin1Char('.')) || name.startsWith(QLatin1Char('.')) || !isBareFileName(typed)) {
        ShowMessage(QStringLiteral("Track name invalid"), QStringLiteral("Corvane"));
        return;
    }
    static const QStringList endings = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                        QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                        QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                        QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec"),
                                        QStringLiteral("trk")};
    if (!endings.contains(name.right(3))) {
        ShowMessage(QStringLiteral("Track name must end with '.jan, feb, mar' etc or '.trk' \r\n"
                                   "please correct and press OK or Cancel"),
                    QStringLiteral("Corvane"));
        return;
    }
    m_service.GpsTrackNameChosen(resolveInside(m_service.tracksFolder(), typed));
    accept();
    if (QWidget* main = parentWidget()) {
        main->activateWindow();
        main->setFocus();
    }
}

} // namespace corvane::instruments
