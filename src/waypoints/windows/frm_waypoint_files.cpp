#include "waypoints/windows/frm_waypoint_files.h"

#include "platform/gui/follow_note.h"
#include "platform/gui/name_label.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/folders.h"
#include "platform/gui/list_choice.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/point_list.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/name_key_filter.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "platform/gui/window_keys.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane {

QString typedWaypointFileName(const QString& typed)
{
    if (typed.isEmpty()) {
        ShowMessage(QStringLiteral("Enter a new waypoint file name an then click the OK button"), QStringLiteral("Corvane"));
        return QString();
    }
    const QString name = typed.trimmed();
    if (typed.startsWith(QLatin1Char('.')) || !isTypedFileNameAcceptable(name)) {
        // The refusal says what is wrong with the name, so the person knows what to change.
        ShowMessage(QStringLiteral("Check Waypoint file name") + QLatin1Char('\n') + typedFileNameFault(typed),
                    QStringLiteral("Corvane"));
        return QString();
    }
    return gpxFileName(name);
}

namespace {
void noMinMax(QDialog* d) { d->setWindowFlags(d->windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint); }

// The typed name's file in the waypoint folder written by `write`: the name checked, a file
// already there replaced only on Yes, the write atomic. The ".gpx" name written, or empty when
// nothing was (after the message; `failure` starts the message of a failed write).
QString writeTypedWaypointFile(QWidget* parent, WaypointService& waypoints, const QString& typed,
                               const std::function<bool(const QString& path, QString* error)>& write, const QString& failure)
{
    const QString name = typedWaypointFileName(typed);
    if (name.isEmpty())
        return QString();
    const QString path = joinPath(configWaypointFolder(waypoints.config()), name);
    if (FileCanBeOpened(path)
        && !AskYesNo(QStringLiteral("File already exists - continue and overwrite the contents?"), QStringLiteral("Corvane"), parent,
                     DefaultButton::No))
        return QString();
    QString error;
    if (!write(path, &error)) {
        ShowMessage(failure + QLatin1Char('\n') + error, ApplicationTitle());
        return QString();
    }
    return name;
}
} // namespace

// ---- Select Waypoint File

FrmLoadWay::FrmLoadWay(WaypointService& waypoints, QWidget* parent) : QDialog(parent), m_waypoints(waypoints)
{
    setWindowTitle(QStringLiteral("Select Waypoint File"));
    noMinMax(this);
    Command2 = new QPushButton(QStringLiteral("Close"), this);
    (new QVBoxLayout(this))->addWidget(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            choose();
    });
}

void FrmLoadWay::choose()
{
    const QString start = joinPath(joinPath(documentsFolder(), QStringLiteral("CorvaneVexa")), QStringLiteral("Waypoints"));
    const QString chosen = waypointsDialogs().openOrNewFile(this, start, QStringLiteral("GPX file (*.gpx)"));
    if (QFileInfo(chosen).fileName().isEmpty()) {
        reject();
        return;
    }
    // A new name typed without ".gpx" gets it, so the file written is the file read.
    const QFileInfo info(chosen);
    const QString name = gpxFileName(info.fileName());
    const QString folder = info.absolutePath() + QLatin1Char('/');
    const QString path = joinPath(folder, name);
    // A file that is there but cannot be read is never replaced: the user hears why.
    if (const QFileInfo there(path); (there.exists() || there.isSymLink()) && !FileCanBeOpened(path)) {
        QFile f(path);
        const QString why = there.isDir() ? QStringLiteral("It is a folder, not a file.")
                            : f.open(QIODevice::ReadOnly) ? QString()
                                                          : f.errorString();
        ShowMessage(QStringLiteral("The waypoint file cannot be read:") + QLatin1Char('\n') + path + QLatin1Char('\n') + why
                        + QLatin1Char('\n') + QStringLiteral("The file was left as it is."),
                    ApplicationTitle());
        return; // the window stays until Close; nothing changed
    }
    if (!FileCanBeOpened(path)) {
        QString error;
        if (!writeGpxFile(path, emptyGpxText(), &error)) {
            ShowMessage(QStringLiteral("The waypoint file could not be created:") + QLatin1Char('\n') + error, ApplicationTitle());
            return; // the window stays until Close; nothing changed
        }
    }
    ConfigRecord& config = m_waypoints.config();
    config.WaypointFolder = folder;
    config.WaypointFileName = name;
    m_chosen = true;
    if (!writeConfigFile(ConfigFilePath(), config))
        ShowMessage(QStringLiteral("Error saving the configuration file"), ApplicationTitle());
    accept();
    m_waypoints.LoadCurrentWaypoints();
}

// ---- Create A New Waypoint File

FrmNewWay::FrmNewWay(WaypointService& waypoints, QWidget* parent) : QDialog(parent), m_waypoints(waypoints)
{
    setWindowTitle(QStringLiteral("Create A New Waypoint File"));
    noMinMax(this);
    Label3 = new QLabel(QStringLiteral("This routine creates an empty waypoint file in your\r\n"
                                       "Documents\\CorvaneVexa folder and sets the\r\n"
                                       "current waypoint file name to your new empty file.\r\n"
                                       "To enter waypoints use 'Create by mouse' from the Toolbar or Waypoint menu."),
                        this);
    txtNewWayName = new QLineEdit(this);
    txtNewWayName->setMaxLength(32);
    new NameKeyFilter(txtNewWayName, QStringLiteral(".\\,:"));
    wayFileBox = new QListWidget(this);
    listGpxFilesIn(wayFileBox, QStringLiteral("New Waypoint File"), configWaypointFolder(m_waypoints.config()));
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label3);
    l->addWidget(new QLabel(QStringLiteral("Enter a name for the new area "), this));
    l->addWidget(txtNewWayName);
    l->addWidget(new QLabel(QStringLiteral("Existing Areas"), this));
    l->addWidget(wayFileBox);
    l->addWidget(makeFollowNote(this));
    auto* b = new QHBoxLayout;
    b->addWidget(Command2);
    b->addStretch();
    b->addWidget(cmdOk);
    l->addLayout(b);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOk, &QPushButton::clicked, this, &FrmNewWay::ok);
    setWindowKeys(this, cmdOk, Command2);
}

void FrmNewWay::ok()
{
    const QString name = writeTypedWaypointFile(
        this, m_waypoints, txtNewWayName->text(),
        [](const QString& path, QString* error) { return writeGpxFile(path, emptyGpxText(), error); },
        QStringLiteral("The waypoint file could not be created:"));
    if (name.isEmpty())
        return; // the setting keeps naming the file that is there
    m_waypoints.config().WaypointFileName = name;
    ConfigRecord stored;
    const QString settings = ConfigFilePath();
    if (readConfigFile(settings, stored)) {
        stored.WaypointFileName = name;
        writeConfigFile(settings, stored);
    }
    m_waypoints.LoadCurrentWaypoints();
    accept();
}

// ---- Save the current waypoint file as....

FrmWaySave::FrmWaySave(WaypointService& waypoints, QWidget* parent) : QDialog(parent), m_waypoints(waypoints)
{
    setWindowTitle(QStringLiteral("Save the current waypoint file as...."));
    noMinMax(this);
    txtNewRouteName = new QLineEdit(this);
    txtNewRouteName->setMaxLength(32);
    new NameKeyFilter(txtNewRouteName, QStringLiteral("*`!\u00a3$%^&=#~;:@?/.><,"));
    routeFileBox = new QListWidget(this);
    listGpxFilesIn(routeFileBox, QStringLiteral("Save Waypoint File As"), configWaypointFolder(m_waypoints.config()));
    lblPath = new NameLabel(configWaypointFolder(m_waypoints.config()), this, 40);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Enter a name for the waypoint file"), this));
    l->addWidget(txtNewRouteName);
    l->addWidget(new QLabel(QStringLiteral("Existing Waypoint files"), this));
    l->addWidget(routeFileBox);
    l->addWidget(makeFollowNote(this));
    auto* b = new QHBoxLayout;
    b->addWidget(Command2);
    b->addStretch();
    b->addWidget(cmdOk);
    l->addLayout(b);
    l->addWidget(new QLabel(QStringLiteral("NOTE: Waypoints stored in folder"), this));
    l->addWidget(lblPath);
    onItemChosen(routeFileBox, this, [this](QListWidgetItem* item) {
        // "Sample.gpx" gives "Sample"; a name with more dots is kept whole, so OK writes that
        // very file ("Solent.2010.gpx"), not another one.
        const QString base = QFileInfo(item->text()).completeBaseName();
        txtNewRouteName->setText(base.contains(QLatin1Char('.')) ? item->text() : base);
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOk, &QPushButton::clicked, this, &FrmWaySave::ok);
    setWindowKeys(this, cmdOk, Command2);
}

void FrmWaySave::ok()
{
    // The current file itself is rewritten around its waypoints; another file is replaced (the
    // overwrite question is asked before either).
    const QString current = m_waypoints.currentWaypointFilePath();
    const auto write = [&](const QString& path, QString* error) {
        // The current file as it stands takes the list's change; a file no longer there, named
        // by the user, is written anew.
        return !current.isEmpty() && QFileInfo::exists(path) && QFileInfo(path) == QFileInfo(current)
                   ? m_waypoints.WriteGPXWaypoints(path, error)
                   : writeGpxFile(path, buildGpxText(m_waypoints.CurrentWaypoints), error);
    };
    if (!writeTypedWaypointFile(this, m_waypoints, txtNewRouteName->text(), write, QStringLiteral("The waypoints could not be saved:"))
             .isEmpty())
        accept();
}

} // namespace corvane
