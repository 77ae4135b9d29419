/*
 * Names an older-format track file and adds hand-entered positions to it. FrmNewTrackName checks a
 * typed or picked name and leaves the full path in the service's HistoricTrackFile. FrmManualPos
 * reads that path in its constructor to list the records already there, and again at OK to append
 * one, so the path must be set before the window is built. Packing and unpacking share one fixed
 * byte layout, and a change to either must be made in both. Keys are filtered one at a time as
 * they are typed, while positions are checked whole at OK.
 */
#include "instruments/windows/frm_manual_pos.h"
#include "platform/file_order.h"

#include "platform/gui/follow_note.h"
#include "platform/gui/folder_list.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "instruments/instrument_service.h"
#include "instruments/track_file_fields.h"
#include "platform/load_problems.h"
#include "platform/folders.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/list_choice.h"
#include "platform/held_file.h"
#include "platform/record_file.h"
#include "platform/gui/window_keys.h"
#include "foundation/program_clock.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>
#include <QtEndian>
#include <cstring>

namespace corvane::instruments {

namespace {

// Gives exactly `width` bytes: Latin-1 keeps one byte to a character, longer text is cut and
// shorter text is padded with spaces. "9:5" at width 5 becomes "9:5" and two spaces.
// packTrackFileRecord relies on this exact length.
QByteArray fixedText(const QString& text, int width)
{
    QByteArray b = text.toLatin1().left(width);
    b.append(QByteArray(width - b.size(), ' '));
    return b;
}

// Stores the float's bit pattern low byte first, whatever the machine's own byte order. The copy
// through memcpy avoids reading a float through an integer pointer, which C++ does not allow. The
// array must already hold four bytes from `at`.
void putFloat(QByteArray& b, int at, float v)
{
    quint32 bits = 0;
    std::memcpy(&bits, &v, 4);
    qToLittleEndian(bits, b.data() + at);
}

// Reverses putFloat. There is no bounds check, so the caller must supply at least `at` + 4 bytes;
// unpackTrackFileRecord pads its input first for this reason.
float getFloat(const QByteArray& b, int at)
{
    const quint32 bits = qFromLittleEndian<quint32>(b.constData() + at);
    float v = 0;
    std::memcpy(&v, &bits, 4);
    return v;
}

} // namespace

// Layout: latitude at byte 0, longitude at 4, time at 8 (5 bytes), date at 13 (16 bytes), comment
// at 29 (35 bytes). 29 + 35 = 64, so the fields fill the record with no gap.
QByteArray packTrackFileRecord(const TrackFileRecord& r)
{
    QByteArray b(kTrackFileRecordLength, '\0');
    putFloat(b, 0, r.Lat);
    putFloat(b, 4, r.Lon);
    // Each replace puts in as many bytes as it takes out. A text of another length would shift the
    // fields after it and change the record's size.
    b.replace(8, 5, fixedText(r.Time, 5));
    b.replace(13, 16, fixedText(r.Date, 16));
    b.replace(29, 35, fixedText(r.Comment, 35));
    return b;
}

TrackFileRecord unpackTrackFileRecord(const QByteArray& bytes)
{
    // Longer input is cut and shorter input is filled with zero bytes: 40 bytes get 24 more. The
    // fixed offsets below therefore stay inside the array, even for empty input.
    QByteArray b = bytes.left(kTrackFileRecordLength);
    b.append(QByteArray(kTrackFileRecordLength - b.size(), '\0'));
    TrackFileRecord r;
    r.Lat = getFloat(b, 0);
    r.Lon = getFloat(b, 4);
    const RecordReader text(b);
    r.Time = text.shownText(8, 5);
    r.Date = text.shownText(13, 16);
    r.Comment = text.shownText(29, 35);
    return r;
}

// ------------------------------------------------------------------ frmNewTrackName

FrmNewTrackName::FrmNewTrackName(InstrumentService& service, QWidget* parent) : QDialog(parent), m_service(service)
{
    setObjectName(QStringLiteral("frmNewTrackName"));
    setWindowTitle(QStringLiteral("Select track name"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Accept default or click on an existing track"), this));
    txtNewTrackName = new QLineEdit(this);
    txtNewTrackName->setMaxLength(32);
    layout->addWidget(txtNewTrackName);
    layout->addWidget(new QLabel(QStringLiteral("Existing tracks"), this));
    trackFileBox = new QListWidget(this);
    layout->addWidget(trackFileBox);
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);

    // Only names that begin with "t" and end in a month are listed. okClick also takes ".trk" and
    // other first letters, so a name can be valid without appearing in the list.
    QStringList patterns;
    for (const char* m : {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"})
        patterns << QStringLiteral("t*.") + QLatin1String(m);
    QLabel* note = makeFollowNote(this);
    // The buttons are already in the layout, so the note is inserted by index to sit directly
    // under the list; a plain addWidget would put it below the buttons.
    layout->insertWidget(layout->indexOf(trackFileBox) + 1, note);
    const QString tracks = m_service.tracksFolder();
    // The folder and patterns are captured by value, so the listing function does not depend on
    // this constructor's locals.
    followFolderList(trackFileBox, windowTitle(), tracks, [tracks, patterns] {
        return folderFileNames(tracks, patterns);
    }, note);
    txtNewTrackName->setText(DefaultTrackFileName());
    // Picking a file only fills the box. The name still goes through okClick's checks like a typed
    // one.
    onItemChosen(trackFileBox, this,
            [this](QListWidgetItem* item) { txtNewTrackName->setText(item->text()); });
    connect(cmdOk, &QPushButton::clicked, this, &FrmNewTrackName::okClick);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOk, Command2);
}

// Each refusal returns with the window open and the text kept, so that the user can correct it.
// HistoricTrackFile changes only once every check has passed; Cancel leaves the earlier path in
// place.
void FrmNewTrackName::okClick()
{
    const QString typed = txtNewTrackName->text().trimmed();
    // The lower-case copy serves the checks only, so "T0503.MAR" matches "mar". The path is built
    // from `typed`, which keeps the user's capitals; that matters where file names are
    // case-sensitive.
    const QString name = typed.toLower();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Enter a new waypoint file name an then click the OK button"));
        return;
    }
    // "track" fails for want of a point and ".jan" for starting with one. isBareFileName is given
    // the text as typed, since that is what becomes part of the path.
    if (!name.contains(QLatin1Char('.')) || name.startsWith(QLatin1Char('.')) || !isBareFileName(typed)) {
        ShowMessage(QStringLiteral("Track name invalid"));
        return;
    }
    static const QStringList endings = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                        QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                        QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                        QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec"),
                                        QStringLiteral("trk")};
    if (name.size() < 3 || !endings.contains(name.right(3))) {
        ShowMessage(QStringLiteral("Track name must end with '.jan, feb, mar' etc or '.trk' \r\n"
                                   "please correct and press OK or Cancel"));
        return;
    }
    // Only the folder is made here, not the track file. FrmManualPos accepts a path with no file
    // behind it and has the file made at its first write.
    QDir().mkpath(m_service.tracksFolder());
    m_service.HistoricTrackFile = resolveInside(m_service.tracksFolder(), typed);
    accept();
}

// ------------------------------------------------------------------ frmmanualpos

FrmManualPos::FrmManualPos(InstrumentService& service, std::function<bool(float&, float&)> routePoint1,
                           QWidget* parent)
    : QDialog(parent), m_service(service)
{
    setObjectName(QStringLiteral("frmmanualpos"));
    setWindowTitle(QStringLiteral("Manual Entry"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Enter data  as follows eg 50.42.05N  001.03.34W,  default data can be overtyped."), this));
    auto* grid = new QGridLayout;
    // Adds one column to the grid, the label in row 0 and its edit box in row 1, and returns the
    // box for the member that keeps it.
    auto box = [&](const char* label, int maxLength, int column) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(maxLength);
        grid->addWidget(new QLabel(QLatin1String(label), this), 0, column);
        grid->addWidget(e, 1, column);
        return e;
    };
    // The limits fit the forms shown in the hint: "50.42.05N" is 9 characters and "001.03.34W" is
    // 10. The time's 5 match both "HH:mm" and the record's time field. The comment box takes 16
    // characters, well under the field's 35, so packing never cuts a comment entered here.
    txtlat = box("Latitude", 9, 0);
    txtlong = box("Longitude", 10, 1);
    txttime = box("Time", 5, 2);
    txtdate = box("Date", 12, 3);
    txtcomment = box("Comment", 16, 4);
    layout->addLayout(grid);
    List1 = new QListWidget(this);
    layout->addWidget(List1);
    auto* buttons = new QHBoxLayout;
    Cmdfrmmanok = new QPushButton(QStringLiteral("OK"), this);
    cmdcancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(Cmdfrmmanok);
    buttons->addWidget(cmdcancel);
    layout->addLayout(buttons);
    // The comment box is left out because it takes free text; eventFilter judges keys only for
    // these four.
    for (QLineEdit* e : {txtlat, txtlong, txttime, txtdate})
        e->installEventFilter(this);
    connect(Cmdfrmmanok, &QPushButton::clicked, this, &FrmManualPos::okClick);
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, Cmdfrmmanok, cmdcancel);

    // ---- Load
    m_service.OwnBoatPlotOn = -1;
    float lat = 0, lon = 0;
    // The function object may be empty, and calling an empty one would throw, so it is tested
    // first. With no route point both position boxes start empty, and okClick refuses them until
    // they are filled.
    if (routePoint1 && routePoint1(lat, lon)) {
        // The float goes in along with its text, so that okClick can get the unrounded value back
        // through m_boxes.
        m_boxes.fill(txtlat, FormatLatitude(lat).trimmed(), lat);
        m_boxes.fill(txtlong, FormatLongitude(lon).trimmed(), lon);
    }
    // One reading of the clock: the time and the date of the same moment.
    const QDateTime now = ComputerClockNow();
    txttime->setText(now.time().toString(QStringLiteral("HH:mm")));
    const QDate today = now.date();
    // Day, month and year are formatted by the default locale, so the month's short name follows
    // the user's language. In English this gives "05 Mar 2024", 11 characters, within the box's 12
    // and the record's 16.
    txtdate->setText(QLocale().toString(today, QStringLiteral("dd")) + QLatin1Char(' ') +
                     QLocale().toString(today, QStringLiteral("MMM")) + QLatin1Char(' ') +
                     QLocale().toString(today, QStringLiteral("yyyy")));
    const RecordFile file(m_service.HistoricTrackFile, kTrackFileRecordLength);
    m_trackFileWasThere = QFileInfo::exists(m_service.HistoricTrackFile);
    // Whole records only: a torn last record is not shown as a position, and is said in the
    // words every record reader uses. A position outside its fields' ranges is not available.
    const qint64 size = QFileInfo(m_service.HistoricTrackFile).size();
    const qint64 whole = wholeRecords(size, kTrackFileRecordLength);
    // Records are numbered from 1, so the last one is number `whole`. A file that does not exist
    // has size 0 and leaves the list empty.
    for (qint64 n = 1; n <= whole; ++n) {
        const TrackFileRecord r = unpackTrackFileRecord(file.get(n));
        const QString position = track_file_fields::positionAvailable(r.Lat, r.Lon)
            ? FormatLatitude(r.Lat) + QStringLiteral("   ") + FormatLongitude(r.Lon)
            : QStringLiteral("position not available");
        List1->addItem(position + QStringLiteral("  ") + r.Time + QStringLiteral("   ") + r.Date + QStringLiteral("  ") + r.Comment);
    }
    // Reported after the list is filled, so a damaged tail does not keep the whole records from
    // being shown. The message appears while the window is still being constructed, before it is
    // on the screen.
    LoadProblems problems;
    problems.file = m_service.HistoricTrackFile;
    problems.fileFault = recordSizeFault(size, kTrackFileRecordLength);
    if (!problems.empty())
        ShowMessage(problems.text(), ApplicationTitle(), MessageIcon::Information, this);
}

// Returning true swallows the key; passing the event to QDialog lets the box handle it. Text set
// by the program or pasted does not go through this character check, which is one reason okClick
// checks the position again.
bool FrmManualPos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // Only typed characters are judged: Tab, Return, Esc, Backspace, Delete, the arrows and the
    // shortcuts act as in any box.
    const std::optional<QChar> typed = typedCharacter(event);
    if (!typed)
        return QDialog::eventFilter(watched, event);
    const QChar c = *typed;
    QString allowed;
    QString upper;
    // The lower-case compass letters are allowed here so that they reach the conversion to
    // capitals below instead of being refused with a beep.
    if (watched == txtlat)
        allowed = QStringLiteral("0123456789.NSns");
    else if (watched == txtlong)
        allowed = QStringLiteral("0123456789.EWew");
    else if (watched == txttime)
        allowed = QStringLiteral("0123456789.:");
    else if (watched == txtdate)
        allowed = QStringLiteral("0123456789/");
    else
        return QDialog::eventFilter(watched, event);
    if (!allowed.contains(c)) {
        Beep();
        return true;
    }
    // Typing "n" in the latitude box inserts "N". insert() replaces any selected text and respects
    // the box's maximum length, as ordinary typing does. The original key must then be swallowed,
    // or the small letter would be typed as well.
    if (c.isLower()) {
        static_cast<QLineEdit*>(watched)->insert(QString(c.toUpper()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Empty boxes are reported first, then values that cannot be read or are out of range, and the
// file is touched only when both coordinates are good. Each refusal leaves the window open with
// its entries.
void FrmManualPos::okClick()
{
    if (txtlong->text().trimmed().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("No longitude entry!"), QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    if (txtlat->text().trimmed().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("No latitude entry!"), QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    // Degrees in range and minutes below 60 before the record is written.
    // A box left as filled gives the route's first point as laid, not the minutes it shows.
    const EntryCheck lat = m_boxes.latitude(txtlat), lon = m_boxes.longitude(txtlong);
    // One message is shown at a time. If both entries are wrong the latitude is reported, and the
    // longitude's turn comes at the next OK.
    if (!lat.ok || !lon.ok) {
        Beep();
        ShowMessage(lat.ok ? EntryRefusal(QStringLiteral("Longitude"), txtlong->text(), lon)
                           : EntryRefusal(QStringLiteral("Latitude"), txtlat->text(), lat),
                    QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    TrackFileRecord r;
    r.Lon = lon.value;
    r.Lat = lat.value;
    r.Time = txttime->text();
    r.Date = txtdate->text();
    r.Comment = txtcomment->text();
    // Added after the last whole record of the file as it stands (read again just before the
    // write): a fix another program added meanwhile stays. A track file gone or unreadable since
    // the window listed it is said, and nothing is written; one not there yet is made.
    QString error;
    const HeldFileWrite done = changeHeldFile(
        m_service.HistoricTrackFile,
        [&](QByteArray& all, QString*) {
            // Integer division drops a torn last record: 150 bytes / 64 = 2, and 2 * 64 = 128, so
            // 22 bytes go and the new record fills bytes 128 to 191. Appending after the torn
            // bytes would put the new record, and those after it, off the 64-byte steps by which
            // they are read.
            all.truncate(all.size() / kTrackFileRecordLength * kTrackFileRecordLength);
            // Holds the appended piece to exactly one record length, on which the position of
            // every later record depends.
            all += packTrackFileRecord(r).left(kTrackFileRecordLength).leftJustified(kTrackFileRecordLength, '\0');
            return true;
        },
        &error, !m_trackFileWasThere);
    // On failure the window stays open with its entries, so OK can be pressed again once the cause
    // is removed. `error` carries the reason given by the write.
    if (done != HeldFileWrite::Written) {
        ShowMessage(QStringLiteral("The position could not be written to ") + m_service.HistoricTrackFile +
                        QStringLiteral("\r\n") + error);
        return;
    }
    m_service.OwnBoatPlotOn = -1;
    accept();
}

} // namespace corvane::instruments
