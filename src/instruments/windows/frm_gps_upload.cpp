#include "instruments/windows/frm_gps_upload.h"
#include "platform/gui/folder_list.h"
#include "platform/number_text.h"

#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "instruments/gps_upload.h"
#include "platform/file_follow.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/list_choice.h"
#include "platform/record_file.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/legacy_files.h"
#include "waypoints/windows/point_list_view.h"
#include "platform/gui/window_keys.h"

#include <QCloseEvent>
#include <algorithm>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane::instruments {

namespace {

QString pointRow(const UploadPoint& p, const QString& identity)
{
    return FormatLatitude(p.lat) + QLatin1Char(',') + FormatLongitude(p.lon) + QStringLiteral(" : ") + identity;
}

// What tells one point from another for the identities: its name and position.
QString pointKey(const UploadPoint& p)
{
    return p.name + QLatin1Char('\n') + QString::number(p.lat, 'g', 9) + QLatin1Char(',') + QString::number(p.lon, 'g', 9);
}

// A list entry is a bare file name of the listed folder: it holds a "." and no path parts.
bool usableEntry(const QString& entry)
{
    return entry.contains(QLatin1Char('.')) && !entry.contains(QLatin1Char('/')) && !entry.contains(QLatin1Char('\\'))
           && entry != QLatin1String("..");
}

} // namespace

// ---------------------------------------------------------------- the shared upload window

struct GpsUploadWindow::ChosenLine {
    FollowedPointChoice choice;
    // UploadPoints as points, line for line with List1.
    PointList listed;
};

GpsUploadWindow::~GpsUploadWindow() = default;

GpsUploadWindow::GpsUploadWindow(SerialLibrary& serial, int gpsPort, const QString& receiverTypeText,
                                 const QString& folder, QWidget* parent)
    : QDialog(parent), receiverType(receiverTypeCode(receiverTypeText)), m_serial(serial), m_port(gpsPort),
      m_folder(folder), m_chosenLine(std::make_unique<ChosenLine>())
{
    setWindowTitle(QStringLiteral("Upload Waypoints"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    layout->addWidget(File1);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(List1->fontMetrics().horizontalAdvance(QString(44, QLatin1Char('0'))));
    layout->addWidget(List1);
    optnames = new QRadioButton(QStringLiteral("Upload waypoint identity as names"), this);
    Optnumbers = new QRadioButton(QStringLiteral("Upload waypoint identity as numbers"), this);
    layout->addWidget(optnames);
    layout->addWidget(Optnumbers);
    auto* buttons = new QHBoxLayout;
    cmdupload = new QPushButton(QStringLiteral("Upload"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdupload);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    lblFollowNote = makeFollowNote(this);
    layout->addWidget(lblFollowNote);
    cmdupload->hide();
    m_follower = new FileFollower(this, QStringLiteral("GPS Upload"), [this](const QStringList&) { chosenFileChanged(); });

    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &GpsUploadWindow::Timer1Tick);
    connect(cmdupload, &QPushButton::clicked, this, &GpsUploadWindow::cmduploadClick);
    connect(cmdCancel, &QPushButton::clicked, this, &GpsUploadWindow::cmdCancelClick);
    setWindowKeys(this, cmdupload, cmdCancel);
    onItemChosen(File1, this, [this](QListWidgetItem* item) {
        chooseGpxFile(item->text(), m_takeWaypoints);
    });
    // Names or numbers: the rows say which identities the set will get.
    for (QRadioButton* option : {optnames, Optnumbers})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                listUploadPoints();
        });
}

void GpsUploadWindow::fillFileList(QListWidget* list, const QString& pattern)
{
    const QString folder = m_folder;
    followFolderList(list, windowTitle(), folder, [folder, pattern] {
        return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    }, lblFollowNote);
}

void GpsUploadWindow::chooseGpxFile(const QString& entry, bool waypointsToo)
{
    if (!usableEntry(entry)) {
        ShowMessage(QStringLiteral("Problem with the filename, no changes made"));
        return;
    }
    // The listed file itself, by its real name: names may hold several "." and differ in case.
    const QString path = QDir(m_folder).filePath(entry);
    followChosenFile(path, [this, path, waypointsToo] {
        GpxReadOptions options;
        options.takeWpt = waypointsToo;
        options.takeRtept = true;
        const GpxReadResult r = readGpxFile(path, options);
        if (!r.message.isEmpty())
            ShowMessage(r.message);
        UploadPoints.clear();
        for (const GpxPoint& p : r.points)
            if (p.isPoint())
                UploadPoints.push_back({p.Lat, p.Lon, TrimAtNul(p.Name).trimmed()});
        UploadIndex = -1;
        listUploadPoints();
    });
    if (List1->count() > 0)
        cmdupload->setVisible(!Timer1.isActive());
}

void GpsUploadWindow::followChosenFile(const QString& path, std::function<void()> read, bool readNow)
{
    m_chosenPath = path;
    m_readChosen = std::move(read);
    m_chosenLine->choice = FollowedPointChoice();
    sayFollowNote(lblFollowNote, {});
    m_follower->follow({path});
    if (readNow)
        m_readChosen();
}

void GpsUploadWindow::chosenFileChanged()
{
    if (m_chosenPath.isEmpty() || !m_readChosen)
        return;
    if (uploading()) {
        // The set is being sent the points as they were read: they stay, and the list with them.
        sayFollowNote(lblFollowNote, QDir::toNativeSeparators(m_chosenPath)
                                         + QStringLiteral(" was changed by another program or window; the upload "
                                                          "goes on with the points as they were read."));
        return;
    }
    auto asPoints = [this] {
        m_chosenLine->listed.clear();
        for (const UploadPoint& u : UploadPoints) {
            GpxPoint p;
            p.Lat = u.lat;
            p.Lon = u.lon;
            p.Name = u.name;
            m_chosenLine->listed.push_back(p);
        }
    };
    asPoints();
    m_chosenLine->choice.refresh(m_chosenPath, List1, m_chosenLine->listed, lblFollowNote,
                     [this] {
                         UploadPoints.clear();
                         UploadIndex = -1;
                         listUploadPoints();
                         m_chosenLine->listed.clear();
                     },
                     [this, &asPoints] {
                         m_readChosen();
                         asPoints();
                     });
    offerUpload();
}

void GpsUploadWindow::offerUpload()
{
    cmdupload->setVisible(List1->count() > 0 && !Timer1.isActive());
}

QStringList GpsUploadWindow::plannedIdentities(std::vector<bool>* generated) const
{
    // Sent so far: while an upload runs, UploadIndex is the point the last tick sent.
    const qsizetype sent = UploadIndex >= 0 ? std::min<qsizetype>(SentIdentities.size(), UploadIndex + 1) : 0;
    UploadIdentities owners;
    QStringList identities;
    std::vector<size_t> unnamed; // points whose name gives no identity
    QHash<QString, QString> given; // the identity made for such a point, by its point
    for (size_t i = 0; i < UploadPoints.size(); ++i) {
        const UploadPoint& p = UploadPoints[i];
        if (qsizetype(i) < sent) {
            identities << owners.take(SentIdentities[qsizetype(i)], pointKey(p), receiverType);
            if (uploadIdentity(p.name, receiverType, false, int(i)).isEmpty() && !given.contains(pointKey(p)))
                given.insert(pointKey(p), identities.back());
            continue;
        }
        const QString wanted = uploadIdentity(p.name, receiverType, Optnumbers->isChecked(), int(i));
        if (wanted.isEmpty())
            unnamed.push_back(i);
        identities << (wanted.isEmpty() ? QString() : owners.take(wanted, pointKey(p), receiverType));
    }
    // A point whose name cleans to nothing goes all the same, under its number in the route as
    // the numbers option gives it, made unique against the names (which keep theirs) as they
    // are against each other; the same point met again keeps the identity it was given.
    if (generated)
        generated->assign(UploadPoints.size(), false);
    for (size_t i : unnamed) {
        const QString key = pointKey(UploadPoints[i]);
        if (!given.contains(key))
            given.insert(key, owners.take(uploadIdentity(QString(), receiverType, true, int(i)), key, receiverType));
        identities[qsizetype(i)] = given.value(key);
        if (generated)
            (*generated)[i] = true;
    }
    return identities;
}

void GpsUploadWindow::listUploadPoints()
{
    const int current = List1->currentRow();
    const QStringList identities = plannedIdentities();
    List1->clear();
    for (size_t i = 0; i < UploadPoints.size(); ++i)
        List1->addItem(pointRow(UploadPoints[i], identities[qsizetype(i)]));
    if (UploadIndex >= 0 && current < List1->count())
        List1->setCurrentRow(current);
}

bool GpsUploadWindow::send(const QString& sentence)
{
    QString error;
    if (sendSentence(m_serial, m_port, sentence, &error))
        return true;
    finish(Outcome::Failed, QStringLiteral("The upload to the GPS set stopped: ") + error);
    return false;
}

// The Magellan set is told to take waypoints when the window opens. A port that refuses it is
// reported; the window stays open (the first waypoint will report the port again).
void GpsUploadWindow::sendHandshake()
{
    QString error;
    if (!sendSentence(m_serial, m_port, magellanHandshake(), &error))
        ShowMessage(QStringLiteral("The GPS set could not be prepared for the upload: ") + error);
}

void GpsUploadWindow::finish(Outcome outcome, const QString& message)
{
    Timer1.stop();
    UploadIndex = -1;
    m_outcome = outcome;
    hide();
    done(outcome == Outcome::Complete ? QDialog::Accepted : QDialog::Rejected);
    QString text = message;
    // The points the set holds under an identity of the program's making, so they can be found.
    if (!text.isEmpty() && !m_generatedSent.isEmpty())
        text += QStringLiteral("\r\nThese points have no name a GPS set can carry and were sent under an identity "
                               "made for them:\r\n")
                + m_generatedSent.join(QStringLiteral("\r\n"));
    if (!text.isEmpty())
        ShowMessage(text);
}

void GpsUploadWindow::cmduploadClick()
{
    SentIdentities.clear();
    m_generatedSent.clear();
    cmdupload->hide();
    Timer1.start();
}

void GpsUploadWindow::cmdCancelClick()
{
    finish(Outcome::Cancelled, QString());
}

void GpsUploadWindow::closeEvent(QCloseEvent* event)
{
    if (m_outcome == Outcome::Open) {
        Timer1.stop();
        m_outcome = Outcome::Cancelled;
    }
    QDialog::closeEvent(event);
}

void GpsUploadWindow::Timer1Tick()
{
    ++UploadIndex;
    if (UploadPoints.empty() || UploadIndex >= int(UploadPoints.size())) {
        finish(Outcome::NothingToTransfer, QStringLiteral("Nothing to transfer"));
        return;
    }
    if (UploadIndex >= 1 && UploadIndex - 1 < List1->count())
        List1->setCurrentRow(UploadIndex - 1);
    const UploadPoint& p = UploadPoints[size_t(UploadIndex)];
    // The identity its row shows.
    std::vector<bool> generated;
    const QString identity = plannedIdentities(&generated).value(UploadIndex);
    if (!send(waypointSentence(receiverType, p.lat, p.lon, identity)))
        return;
    SentIdentities << identity;
    if (generated[size_t(UploadIndex)]) {
        const QString said = QStringLiteral("%1 at %2,%3 as %4")
                                 .arg(p.name.isEmpty() ? QStringLiteral("(no name)") : QLatin1Char('"') + p.name + QLatin1Char('"'),
                                      FormatLatitude(p.lat), FormatLongitude(p.lon), identity);
        if (!m_generatedSent.contains(said))
            m_generatedSent << said;
    }
    if (UploadIndex == int(UploadPoints.size()) - 1) {
        Timer1.stop();
        UploadIndex = -1;
        waypointsSent();
    }
}

// ---------------------------------------------------------------- frmWayFileUpload

FrmWayFileUpload::FrmWayFileUpload(SerialLibrary& serial, int gpsPort, const QString& receiverTypeText,
                                   const QString& documents, QWidget* parent)
    : GpsUploadWindow(serial, gpsPort, receiverTypeText, documents + QStringLiteral("/CorvaneVexa/Waypoints"), parent)
{
    setObjectName(QStringLiteral("frmWayFileUpload"));
    m_takeWaypoints = true;
    Label1->setText(QStringLiteral("Click on waypoint filename to display waypoints for transfer to GPS. "));
    if (receiverType == 3)
        sendHandshake();
    fillFileList(File1, QStringLiteral("*.gpx"));
    optnames->setChecked(true);
}

void FrmWayFileUpload::waypointsSent()
{
    finish(Outcome::Complete, QStringLiteral(" Waypoint transfer complete "));
}

// ---------------------------------------------------------------- frmRouteFileUpload

FrmRouteFileUpload::FrmRouteFileUpload(SerialLibrary& serial, int gpsPort, const QString& receiverTypeText,
                                       const QString& documents, QWidget* parent)
    : GpsUploadWindow(serial, gpsPort, receiverTypeText, documents + QStringLiteral("/CorvaneVexa/Routes"), parent)
{
    setObjectName(QStringLiteral("frmRouteFileUpload"));
    m_takeWaypoints = false;
    Label1->setText(
        QStringLiteral("Click on a file name, then press upload. A route is transmitted as a series of waypoints. "));
    rtelist = new QListWidget(this);
    rtelist->setObjectName(QStringLiteral("rtelist"));
    txtRouteName = new QLineEdit(QStringLiteral("1"), this);
    txtRouteName->setObjectName(QStringLiteral("txtRouteName"));
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->insertWidget(2, rtelist);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Route name"), this));
    nameRow->addWidget(txtRouteName);
    box->insertLayout(4, nameRow);

    Optnumbers->setChecked(true);
    fillFileList(File1, QStringLiteral("*.gpx"));
    fillFileList(rtelist, QStringLiteral("*.rte"));
    Timer2.setSingleShot(true);
    Timer2.setInterval(500);
    connect(&Timer2, &QTimer::timeout, this, &FrmRouteFileUpload::Timer2Tick);
    onItemChosen(rtelist, this, [this](QListWidgetItem* item) { chooseRteFile(item->text()); });
    if (receiverType == 3)
        sendHandshake();
}

// An older route file's points become the points to send, so the list always shows what Upload
// sends.
void FrmRouteFileUpload::chooseRteFile(const QString& entry)
{
    if (!usableEntry(entry)) {
        ShowMessage(QStringLiteral("Problem with the filename, no changes made"));
        return;
    }
    const QString path = QDir(m_folder).filePath(entry.trimmed());
    // A file that cannot be read, or holds no point, leaves the points to send as they were.
    if (!readRteFile(path))
        return;
    followChosenFile(path, [this, path] {
        // Read again once the file changed: one that no longer holds a point lists none, so the
        // list still shows what Upload sends.
        if (!readRteFile(path)) {
            UploadPoints.clear();
            UploadIndex = -1;
            listUploadPoints();
        }
    }, false);
    if (List1->count() > 0)
        cmdupload->setVisible(!Timer1.isActive());
}

bool FrmRouteFileUpload::readRteFile(const QString& path)
{
    QByteArray bytes;
    QString error;
    if (!readLegacyFile(path, bytes, &error)) {
        ShowMessage(QStringLiteral("The route file cannot be read: ") + error);
        return false;
    }
    // Only records that hold a point are sent, under the names the GPX converter gives them.
    const LegacyUsableRoutePoints usable = usableLegacyRoutePoints(legacyRoutePointsFromBytes(bytes));
    if (usable.records.empty()) {
        ShowMessage(legacyRefusalMessage(QStringLiteral("The route file holds no point to upload:"), path, usable.refused));
        return false;
    }
    if (!usable.refused.isEmpty())
        ShowMessage(legacyRefusalMessage(QStringLiteral("Records without a usable position were left out of the upload:"), path,
                                         usable.refused));
    UploadPoints.clear();
    for (const LegacyRoutePointRecord& r : usable.records)
        UploadPoints.push_back({r.Lat, r.Lon, r.Name});
    UploadIndex = -1;
    listUploadPoints();
    return true;
}

void FrmRouteFileUpload::waypointsSent()
{
    BuildRouteSentences(txtRouteName->text().trimmed());
}

void FrmRouteFileUpload::BuildRouteSentences(const QString& routeName)
{
    RouteSentences = routeSentences(routeName, SentIdentities);
    Timer2.start();
}

void FrmRouteFileUpload::Timer2Tick()
{
    Timer2.stop();
    if (m_outcome != Outcome::Open)
        return; // cancelled or closed after the last waypoint: the route is not sent
    for (const QString& s : RouteSentences)
        if (!send(s))
            return;
    finish(Outcome::Complete, QStringLiteral(" Transfer complete "));
}

// ---------------------------------------------------------------- frmSingwayup

namespace {

// Digits, letters, "@" and blank pass; any other typed character beeps and is dropped.
class IdentityKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only typed characters are judged: Tab, Return and Esc keep their meaning.
        if (const std::optional<QChar> typed = typedCharacter(event)) {
            const QChar c = *typed;
            const bool ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                            || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('@')
                            || c == QLatin1Char(' ');
            if (!ok) {
                Beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

FrmSingwayup::FrmSingwayup(SerialLibrary& serial, int gpsPort, const QString& receiverTypeText,
                           std::function<Destination()> destination, QWidget* parent)
    : QDialog(parent), receiverType(receiverTypeCode(receiverTypeText)), m_serial(serial), m_port(gpsPort),
      m_destination(std::move(destination))
{
    setObjectName(QStringLiteral("frmSingwayup"));
    setWindowTitle(QStringLiteral("Upload Waypoint"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Waypoint id."), this));
    txtdestname = new QLineEdit(QStringLiteral("99"), this);
    txtdestname->setMaxLength(30);
    txtdestname->installEventFilter(new IdentityKeyFilter(txtdestname));
    layout->addWidget(txtdestname);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &FrmSingwayup::Command1Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, Command1, Command2);
    if (receiverType == 3) {
        QString error;
        if (!sendSentence(m_serial, m_port, magellanHandshake(), &error))
            ShowMessage(QStringLiteral("The upload to the GPS set stopped: ") + error);
    }
}

void FrmSingwayup::Command1Click()
{
    const Destination d = m_destination ? m_destination() : Destination{};
    const QString lat = d.lat.trimmed(), lon = d.lon.trimmed();
    const QString typed = txtdestname->text().trimmed();
    if (lat.isEmpty() || lon.isEmpty() || typed.isEmpty()) {
        Beep();
        return;
    }
    // What is sent is the destination as it reads now, checked as every typed position is: the
    // opener's boxes may have changed since the upload was offered.
    const EntryCheck latCheck = CheckLatitudeEntry(lat), lonCheck = CheckLongitudeEntry(lon);
    if (!latCheck.ok || !lonCheck.ok) {
        ShowMessage(!latCheck.ok ? EntryRefusal(QStringLiteral("Destination Latitude"), lat, latCheck)
                                 : EntryRefusal(QStringLiteral("Destination Longitude"), lon, lonCheck),
                    QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    // Sent by the position itself: a stored one by the decimal its single stands for, a typed one
    // at full precision; never by a shown form of it.
    auto field = [](const std::optional<float>& stored, const EntryCheck& typed) {
        return stored ? numtext::singleAsDecimal(*stored) : typed.number;
    };
    const QString sentence = waypointSentence(receiverType, field(d.storedLat, latCheck), field(d.storedLon, lonCheck),
                                              singleWaypointIdentity(typed, receiverType));
    if (sentence.isEmpty()) {
        ShowMessage(QStringLiteral("The destination is not a position that can be sent: ") + lat + QStringLiteral(", ")
                        + lon);
        return;
    }
    QString error;
    if (!sendSentence(m_serial, m_port, sentence, &error)) {
        ShowMessage(QStringLiteral("The upload to the GPS set stopped: ") + error);
        return;
    }
    accept();
}

} // namespace corvane::instruments
