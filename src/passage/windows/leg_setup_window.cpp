/*
 * Builds and runs the dialog that the leg windows derive from: positions, speed, GPS figures,
 * leeway and waypoint lists. The constructor makes and connects the widgets, and openCommon() then
 * loads them from the settings and the shared passage state. Choosing a file sets SourceFilePath
 * and loads SourcePointList, whose points are listed through the derived window's waypointLine(),
 * and the two use buttons hand the selected point back to the derived window. One follower watches
 * the chosen file and another the waypoint folder, so both lists keep up with the disk.
 */
#include "passage/windows/leg_setup_window.h"
#include "platform/gui/folder_list.h"
#include "passage/windows/gps_fix_boxes.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/windows/decimal_keys.h"
#include "foundation/position_text.h"
#include "passage/leg_setup_text.h"
#include "passage/passage_service.h"
#include "passage/windows/passage_key_filter.h"
#include "passage/windows/passage_window_seams.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "platform/number_text.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/legacy_files.h"
#include "waypoints/windows/point_list_view.h"

#include <QCheckBox>
#include <QPointer>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace corvane {

namespace {

// A maxLength of 0 keeps the line edit's default limit, so the position boxes, made without one,
// can take text longer than the usual form.
QLineEdit* box(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    return b;
}

} // namespace

// The width comes from the box's style, font and margins, so it suits whatever style is in use. It
// is a minimum, and the layout may still widen the box. Call it after the font is set, because the
// text is measured with the box's current font.
void FitBoxToText(QLineEdit* box, const QString& longest)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    const QMargins m = box->textMargins();
    // The text, the two pixels the box keeps either side of it and the cursor.
    const QSize text(box->fontMetrics().horizontalAdvance(longest) + 2 * 2 + 1 + m.left() + m.right(),
                     box->fontMetrics().height());
    box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, box).width());
}

namespace {

// The waypoint folder the settings name (the Waypoints folder of the documents folder when
// the settings hold none).
QString waypointFolder()
{
    // A setting made only of blanks counts as none.
    const QString f = Config.WaypointFolder.trimmed();
    return f.isEmpty() ? documentsFolder() + QStringLiteral("/CorvaneVexa/Waypoints") : f;
}

} // namespace

// Nothing virtual is called while this runs, because the derived part does not exist yet. Loading,
// which depends on the opened context, waits for openCommon(), called by the derived constructor.
LegSetupWindow::LegSetupWindow(const LegSetupContext& context, const QString& caption, bool sortedWaypoints,
                               QWidget* parent)
    : QDialog(parent), m_ctx(context), m_sorted(sortedWaypoints)
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    // The bold font is set before the children are made; they inherit it, and the box widths
    // further down are then measured in bold.
    QFont f = font();
    f.setBold(true);
    setFont(f);

    Label4 = new QLabel(QStringLiteral("Speed"), this);
    // Four characters take "12.5" but not "12.55"; setText() cuts longer text to the same length.
    Txtboatspeed = box(this, "Txtboatspeed", 4);
    lblGPSSpeed = new QLabel(QStringLiteral("GPS Speed"), this);
    lblSOG = new QLabel(this);
    lblSOG->setObjectName(QStringLiteral("lblSOG"));
    lblSOG->setFrameShape(QFrame::Box);
    cmdUseSOG = new QPushButton(QStringLiteral("Use GPS Speed"), this);
    Label2 = new QLabel(QStringLiteral("Start"), this);
    txtstartlat = box(this, "txtstartlat");
    txtstartlon = box(this, "txtstartlon");
    Label3 = new QLabel(QStringLiteral("Destination"), this);
    txtdestlat = box(this, "txtdestlat");
    txtdestlon = box(this, "txtdestlon");
    Label1 = new QLabel(QStringLiteral("GPS Position"), this);
    txtgpsn = box(this, "txtgpsn");
    txtgpsE = box(this, "txtgpsE");
    Cmdgpstostart = new QPushButton(QStringLiteral("Copy GPS to Start"), this);
    CmdDesttogps = new QPushButton(QStringLiteral("Copy Dest to GPS"), this);
    cmdcancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cmdok = new QPushButton(QStringLiteral("Calculate"), this);
    // Enter pressed in a box therefore calculates, unless another button has the focus or the
    // box's key filter takes the key.
    Cmdok->setDefault(true);

    frameOptions = new QGroupBox(QStringLiteral("Set-up Options"), this);
    chkShowWaypoints = new QCheckBox(QStringLiteral("Show Waypoint List"), frameOptions);
    chkWindOptions = new QCheckBox(QStringLiteral("Show Wind Options"), frameOptions);
    auto* optionsLayout = new QVBoxLayout(frameOptions);
    optionsLayout->addWidget(chkShowWaypoints);
    optionsLayout->addWidget(chkWindOptions);

    frameWind = new QGroupBox(QStringLiteral("Wind Options"), this);
    Label5 = new QLabel(QStringLiteral("Leeway"), frameWind);
    txtLeeWay = box(frameWind, "txtLeeWay", 2);
    optPort = new QRadioButton(QStringLiteral("Port Tack"), frameWind);
    optStarboard = new QRadioButton(QStringLiteral("Starboard Tack"), frameWind);
    chkLeeway = new QCheckBox(QStringLiteral("Use Leeway"), frameWind);
    chkDisplayWind = new QCheckBox(QStringLiteral("Display Wind"), frameWind);
    Wind = new QPushButton(QStringLiteral("Enter Wind"), frameWind);
    auto* windLayout = new QHBoxLayout(frameWind);
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, txtLeeWay, optPort, optStarboard, chkLeeway,
                                                      chkDisplayWind, Wind})
        windLayout->addWidget(w);

    m_lists = new QWidget(this);
    Label6 = new QLabel(QStringLiteral("Click on flename to display waypoints"), m_lists);
    fillist = new QListWidget(m_lists);
    fillist->setObjectName(QStringLiteral("fillist"));
    Label7 = new QLabel(QStringLiteral("Click on a waypoint and select Use for Start or Destination"), m_lists);
    waylist = new QListWidget(m_lists);
    waylist->setObjectName(QStringLiteral("waylist"));
    cmdcopytostart = new QPushButton(QStringLiteral("Use for Start"), m_lists);
    cmdcopytodest = new QPushButton(QStringLiteral("Use for Dest"), m_lists);
    auto* listsLayout = new QGridLayout(m_lists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    listsLayout->addWidget(Label6, 0, 0);
    listsLayout->addWidget(Label7, 0, 1, 1, 2);
    listsLayout->addWidget(fillist, 1, 0, 2, 1);
    listsLayout->addWidget(waylist, 1, 1, 2, 1);
    listsLayout->addWidget(cmdcopytostart, 1, 2);
    listsLayout->addWidget(cmdcopytodest, 2, 2);
    lblFollowNote = makeFollowNote(m_lists);
    listsLayout->addWidget(lblFollowNote, 3, 1, 1, 2);
    // This follower watches only the chosen file and gets its path in FileListClick(); the one
    // below watches the folder for files that come and go.
    m_follower = new FileFollower(this, caption, [this](const QStringList&) { waypointsChanged(); });
    // The file list follows the waypoint folder, the chosen file kept by its name.
    m_folderFollower = new FileFollower(this, caption, [this](const QStringList&) {
        refillKeepingChoice(fillist, [this] { fillFileList(); }, lblFollowNote, m_lostFile);
    });

    m_grid = new QGridLayout;
    m_grid->addWidget(Label2, 0, 0);
    m_grid->addWidget(txtstartlat, 0, 1);
    m_grid->addWidget(txtstartlon, 0, 2);
    m_grid->addWidget(Label3, 1, 0);
    m_grid->addWidget(txtdestlat, 1, 1);
    m_grid->addWidget(txtdestlon, 1, 2);
    m_grid->addWidget(Label4, 0, 3);
    m_grid->addWidget(Txtboatspeed, 0, 4);
    m_grid->addWidget(lblGPSSpeed, 0, 5);
    m_grid->addWidget(lblSOG, 0, 6);
    m_grid->addWidget(cmdUseSOG, 0, 7);
    m_grid->addWidget(Label1, 4, 0);
    m_grid->addWidget(txtgpsn, 4, 1);
    m_grid->addWidget(txtgpsE, 4, 2);
    m_grid->addWidget(Cmdgpstostart, 4, 3, 1, 2);
    m_grid->addWidget(CmdDesttogps, 4, 5, 1, 2);

    // Kept as a member so that a derived window can add its own group under the set-up options, as
    // the single leg window does with its result options.
    m_optionsColumn = new QVBoxLayout;
    m_optionsColumn->addWidget(frameOptions);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdcancel);
    buttons->addWidget(Cmdok);
    auto* upper = new QHBoxLayout;
    upper->addLayout(m_grid, 1);
    upper->addLayout(m_optionsColumn);
    auto* top = new QVBoxLayout(this);
    top->addLayout(upper);
    top->addLayout(buttons);
    top->addWidget(frameWind);
    top->addWidget(m_lists);

    // Room for the longest position and speed each box is given.
    for (QLineEdit* b : {txtstartlat, txtdestlat, txtgpsn})
        FitBoxToText(b, QStringLiteral("51.06.90N"));
    for (QLineEdit* b : {txtstartlon, txtdestlon, txtgpsE})
        FitBoxToText(b, QStringLiteral("001.20.70E"));
    FitBoxToText(Txtboatspeed, QStringLiteral("0000"));

    DecimalBoxFilter::install(Txtboatspeed);
    DecimalBoxFilter::install(txtLeeWay);
    for (QLineEdit* b : {txtstartlat, txtdestlat, txtgpsn})
        new PassageKeyFilter(b, PassageKeyFilter::Latitude);
    for (QLineEdit* b : {txtstartlon, txtdestlon, txtgpsE})
        new PassageKeyFilter(b, PassageKeyFilter::Longitude);

    // The clicked signal comes from the user and not from setChecked(). openCommon() can therefore
    // set the ticks without running these handlers, which would otherwise save the settings or
    // change the leeway switch just by opening the window.
    connect(chkShowWaypoints, &QCheckBox::clicked, this, &LegSetupWindow::ShowWaypointListClick);
    connect(chkWindOptions, &QCheckBox::clicked, this, &LegSetupWindow::ShowWindOptionsClick);
    onLineChosen(fillist, this, [this](int row) { FileListClick(row); }, LineChosenByCode::Runs);
    connect(cmdcopytostart, &QPushButton::clicked, this, &LegSetupWindow::UseForStartClick);
    connect(cmdcopytodest, &QPushButton::clicked, this, &LegSetupWindow::UseForDestClick);
    connect(cmdUseSOG, &QPushButton::clicked, this, &LegSetupWindow::UseGpsSpeedClick);
    connect(chkLeeway, &QCheckBox::clicked, this, &LegSetupWindow::UseLeewayClick);
    connect(CmdDesttogps, &QPushButton::clicked, this, &LegSetupWindow::CopyDestToGpsClick);
    // These three handlers are virtual. The lambdas call them at click time, when the derived
    // window is complete, so its own versions run.
    connect(Cmdgpstostart, &QPushButton::clicked, this, [this] { CopyGpsToStartClick(); });
    connect(Wind, &QPushButton::clicked, this, [this] { EnterWindClick(); });
    connect(Cmdok, &QPushButton::clicked, this, [this] { CalculateClick(); });
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads the settings and the shared passage state into the widgets. Since it empties the position
// boxes, a derived window must show its leg after this call, not before. The GPS buttons also rely
// on it, because the object they read from is made here.
void LegSetupWindow::openCommon()
{
    // The GPS controls only while GPS reception is on.
    const bool gpsOn = m_ctx.gps && m_ctx.gps->gpsOn();
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, txtgpsn, txtgpsE, Cmdgpstostart, CmdDesttogps,
                                                      lblGPSSpeed, lblSOG, cmdUseSOG})
        w->setVisible(gpsOn);
    // The GPS boxes follow the fix while the window is open.
    if (!m_gpsBoxes)
        m_gpsBoxes = new GpsFixBoxes(m_ctx.gps, this, {txtgpsn, txtgpsE, lblSOG, nullptr, nullptr, {}, {}, {}});
    for (QLineEdit* b : {txtstartlat, txtstartlon, txtdestlat, txtdestlon}) {
        b->clear();
        // The point remembered for a box is dropped together with its text, so that neither
        // outlives the other.
        m_positions.clear(b);
    }
    Txtboatspeed->setText(numtext::singleLocaleText(Config.BoatSpeed));
    Wind->setEnabled(m_ctx.wind != nullptr);

    chkDisplayWind->setChecked(false);
    if (m_ctx.passage.CalcUseLeeway < 1) {
        txtLeeWay->clear();
    } else {
        txtLeeWay->setText(numtext::singleLocaleText(m_ctx.passage.CalcLeeway));
        chkLeeway->setChecked(true);
        // Qt does not let setChecked(false) clear the ticked button of an exclusive group. With
        // exclusion off, both can end up clear when LastTackSide is 0, while 1 ticks port and 2
        // starboard. Turning it on again makes the user's clicks exclude each other.
        optPort->setAutoExclusive(false);
        optStarboard->setAutoExclusive(false);
        optPort->setChecked(m_ctx.passage.LastTackSide == 1);
        optStarboard->setChecked(m_ctx.passage.LastTackSide == 2);
        optPort->setAutoExclusive(true);
        optStarboard->setAutoExclusive(true);
    }
    chkWindOptions->setChecked(Config.ShowWindOptions == -1);
    fillFileList();
    m_folderFollower->followFolders({waypointFolder()});
    // Comes last because it reads the wind tick set just above and fits the window to what is then
    // visible.
    layoutOptions();
}

// One height for each pairing of the two ticks. The wind group adds 1050 without the lists (3405
// to 4455) and 1110 with them (6570 to 7680), so the figures cannot be summed from parts. The
// dialog's real size comes from layoutOptions().
int LegSetupWindow::LayoutHeightTwips() const
{
    const bool lists = chkShowWaypoints->isChecked(), wind = chkWindOptions->isChecked();
    return lists ? (wind ? 7680 : 6570) : (wind ? 4455 : 3405);
}

// Hidden widgets take no room in a Qt layout, so adjustSize() can shrink the dialog as well as
// grow it. Both visibilities must be set before it.
void LegSetupWindow::layoutOptions()
{
    frameWind->setVisible(chkWindOptions->isChecked());
    m_lists->setVisible(chkShowWaypoints->isChecked());
    adjustSize();
}

void LegSetupWindow::ShowWaypointListClick()
{
    layoutOptions();
}

void LegSetupWindow::ShowWindOptionsClick()
{
    layoutOptions();
    // Reloading reads the file again and drops the waypoint selection; with no file chosen it only
    // leaves the list empty.
    if (!chkWindOptions->isChecked() && chkShowWaypoints->isChecked())
        List1_LoadwayPoints();
    SaveConfigSettings(chkWindOptions->isChecked());
}

void LegSetupWindow::SaveConfigSettings(bool state)
{
    // One field keeps the preference: the one the windows read when they open.
    QString error;
    // The change is passed as an edit of one field, so the caller never handles the rest of the
    // record. If saving fails, the user is told and the tick and layout stay as clicked.
    if (!ChangeConfigOnFile([state](ConfigRecord& c) { c.ShowWindOptions = state ? -1 : 0; }, &error))
        ShowMessage(QStringLiteral("The settings could not be saved: ") + error);
}

void LegSetupWindow::fillFileList()
{
    // With signals blocked, neither the clearing nor the row reset below can count as a choice and
    // load a file.
    fillist->blockSignals(true);
    fillist->clear();
    QDir dir(waypointFolder());
    // QDir tests each file once against the whole pattern list, so a file that fits both spellings
    // of an extension is still listed once.
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.gpx"), QStringLiteral("*.GPX"), QStringLiteral("*.way"), QStringLiteral("*.WAY")},
                          QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files) {
        auto* item = new QListWidgetItem(f.fileName(), fillist);
        // The line shows the bare file name, so the full path travels with the item for
        // FileListClick() to open.
        item->setData(Qt::UserRole, f.absoluteFilePath());
    }
    fillist->setCurrentRow(-1);
    fillist->blockSignals(false);
}

void LegSetupWindow::FileListClick(int row)
{
    // Row -1 means that no line is current. Ignoring it keeps the loaded points and the followed
    // file as they are.
    if (row < 0 || row >= fillist->count())
        return;
    SourceFilePath = fillist->item(row)->data(Qt::UserRole).toString();
    // A new choice of file forgets the point remembered from a vanished one; otherwise the next
    // change on disk could select that point in the wrong file.
    m_chosenWhenGone.reset();
    sayFollowNote(lblFollowNote, {});
    m_follower->follow({SourceFilePath});
    List1_LoadwayPoints();
}

// Reloads after a change on disk and puts the selection back on the same point. The point is
// copied first, because selectedWaypoint() returns a pointer into SourcePointList, which both
// paths below empty.
void LegSetupWindow::waypointsChanged()
{
    if (SourceFilePath.isEmpty())
        return;
    // The lines may be sorted: each line's item data names the point it stands for.
    std::optional<GpxPoint> chosen = selectedWaypoint() ? std::optional(*selectedWaypoint()) : std::nullopt;
    // After the file has gone the list is empty and nothing can be selected, so the point
    // remembered at that time takes the place of the choice when the file returns.
    if (!chosen)
        chosen = m_chosenWhenGone;
    m_chosenWhenGone.reset();
    if (!QFileInfo::exists(SourceFilePath)) {
        waylist->clear();
        SourcePointList.clear();
        // Several notices may come while the file is missing. Each run takes the remembered point,
        // resets it above and stores it again here, so it lasts until the file is back.
        m_chosenWhenGone = chosen;
        sayFollowNote(lblFollowNote, fileGoneText(SourceFilePath));
        return;
    }
    List1_LoadwayPoints();
    const std::optional<size_t> same = chosen ? samePointIn(SourcePointList, *chosen) : std::nullopt;
    int line = -1;
    for (int k = 0; same && k < waylist->count(); ++k)
        if (waylist->item(k)->data(Qt::UserRole).toInt() == int(*same))
            line = k;
    // A line of -1 leaves nothing selected, and the use buttons then do nothing. The note speaks
    // of a lost point only if one had been chosen.
    waylist->setCurrentRow(line);
    sayFollowNote(lblFollowNote, chosen && !same ? chosenItemGoneText(chosen->Name, SourceFilePath) : QString());
}

// Both lists are emptied first, so a failed read leaves them empty and never shows the previous
// file's points. Legacy .way files, in any letter case, go through the record reader; everything
// else is read as GPX.
void LegSetupWindow::List1_LoadwayPoints()
{
    waylist->clear();
    SourcePointList.clear();
    if (SourceFilePath.isEmpty())
        return;
    if (SourceFilePath.endsWith(QLatin1String(".way"), Qt::CaseInsensitive)) {
        QByteArray bytes;
        QString error;
        if (!readLegacyFile(SourceFilePath, bytes, &error)) {
            ShowMessage(gpxReadFailureMessage(QStringLiteral("The waypoint file cannot be read")), ApplicationTitle());
            return;
        }
        // Only records that hold a point are listed; the user hears which were left out.
        const LegacyUsableWaypoints usable = usableLegacyWaypoints(legacyWaypointsFromBytes(bytes));
        if (usable.records.empty())
            ShowMessage(legacyRefusalMessage(QStringLiteral("The waypoint file holds no point:"), SourceFilePath, usable.refused),
                        ApplicationTitle());
        else if (!usable.refused.isEmpty())
            ShowMessage(legacyRefusalMessage(QStringLiteral("Records without a usable position were left out of the waypoint list:"),
                                             SourceFilePath, usable.refused),
                        ApplicationTitle());
        for (const LegacyWaypointRecord& r : usable.records) {
            // Only the position and the name are taken from a legacy record; the point's other
            // fields keep their defaults.
            GpxPoint p;
            p.Lat = r.Lat;
            p.Lon = r.Lon;
            p.Name = fieldText(r.Name);
            SourcePointList.push_back(p);
        }
    } else {
        GpxReadResult read = readGpxFile(SourceFilePath, waypointWindowReadOptions());
        // A message does not end the load: whatever points came with it are still listed.
        if (!read.message.isEmpty())
            ShowMessage(read.message, ApplicationTitle());
        SourcePointList = std::move(read.points);
    }
    for (size_t i = 0; i < SourcePointList.size(); ++i) {
        auto* item = new QListWidgetItem(waypointLine(SourcePointList[i]));
        item->setData(Qt::UserRole, int(i));
        waylist->addItem(item);
    }
    if (m_sorted)
        waylist->sortItems();
}

// The pointer leads into SourcePointList and is good only until the next load, so callers use it
// at once or copy the point.
const GpxPoint* LegSetupWindow::selectedWaypoint() const
{
    const QListWidgetItem* item = waylist->currentItem();
    // In Qt an item can be current without being selected; such a line does not count as a choice.
    if (!item || !item->isSelected())
        return nullptr;
    const int index = item->data(Qt::UserRole).toInt();
    if (index < 0 || index >= int(SourcePointList.size()))
        return nullptr;
    return &SourcePointList[size_t(index)];
}

void LegSetupWindow::UseForStartClick()
{
    // With nothing selected the click has no effect and gives no message.
    if (const GpxPoint* p = selectedWaypoint())
        useForStart(*p);
}

void LegSetupWindow::UseForDestClick()
{
    if (const GpxPoint* p = selectedWaypoint())
        useForDest(*p);
}

void LegSetupWindow::UseGpsSpeedClick()
{
    // The speed the GPS boxes show; without one the box keeps what it holds.
    if (const std::optional<QString> speed = m_gpsBoxes->speedText())
        Txtboatspeed->setText(*speed);
}

void LegSetupWindow::UseLeewayClick()
{
    // Written to the shared passage service at the click itself, so the switch stays changed even
    // if the window is then cancelled.
    m_ctx.passage.CalcUseLeeway = chkLeeway->isChecked() ? 1 : 0;
}

// Needs openCommon() to have run, since that makes m_gpsBoxes. On false the user has already been
// told, so callers can simply return.
bool LegSetupWindow::gpsPosition(float& lat, float& lon)
{
    return m_gpsBoxes->position(lat, lon);
}

void LegSetupWindow::CopyDestToGpsClick()
{
    if (!AskYesNo(QStringLiteral("Upload destination to GPS?"), QStringLiteral("Corvane"), this))
        return;
    // Only a position goes to the GPS set, in the program's own position text.
    float lat = 0, lon = 0;
    // The figures read here serve only as a check before the upload opens; what is sent is taken
    // from the boxes later, inside the callback.
    if (!readPosition(txtdestlat, true, lat) || !readPosition(txtdestlon, false, lon)) {
        ShowMessage(QStringLiteral("Error in start and destination coordinates"));
        return;
    }
    if (!m_ctx.gps)
        return;
    // The upload reads the destination boxes when its OK is pressed, as they stand: a box still
    // showing the point it was filled from gives that point's position exactly; a typed one is
    // checked as every typed position and sends the position it gives, never a shown form of it
    // (which in a comma locale cuts the hundredths).
    const QPointer<LegSetupWindow> self(this);
    m_ctx.gps->showSingleWaypointUpload(this, [self]() -> UploadDestination {
        // The guarded pointer turns null once this window is destroyed. An upload that asks after
        // that gets an empty destination instead of reading boxes that no longer exist.
        if (!self)
            return {};
        return UploadDestination{self->txtdestlat->text(), self->txtdestlon->text(),
                                 self->m_positions.stored(self->txtdestlat, true),
                                 self->m_positions.stored(self->txtdestlon, false)};
    });
}

} // namespace corvane
