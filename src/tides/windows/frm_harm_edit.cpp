/*
 * Edits the harmonic constants of the ports in one area file, a run of fixed-length records.
 * Choosing a file lists its ports and choosing a port fills the boxes; Accept, Add and Insert turn
 * the boxes back into a record, while Delete takes one out. These writes pass through writeArea,
 * and areaWriteDone deals with the outcome. The shown port's row, its bytes as read and the box
 * texts noted at that time are shared state: the first two find the port again in a changed file,
 * the last tells the close guard whether typing would be lost.
 */
#include "tides/windows/frm_harm_edit.h"

#include "platform/gui/folder_list.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/close_guard.h"
#include "platform/folders.h"
#include "platform/held_file.h"
#include "platform/gui/list_choice.h"
#include "platform/record_file.h"
#include "platform/number_text.h"
#include "tides/port_file.h"
#include "tides/windows/frm_tides_sea_area.h"
#include "platform/gui/typed_keys.h"
#include "foundation/windows/decimal_keys.h"
#include "tides/windows/key_filter.h"
#include "tides/windows/tide_window_services.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

namespace corvane {

namespace {
// These go into the object names of the month boxes, such as txtjandz0 and txtjanm2, so changing
// one renames two boxes for any code that looks them up.
const char* const kMonthNames[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                     "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kMonthLabels[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.",
                                      "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
const QString kSigns = QStringLiteral("-+");
const QString kTitle = QStringLiteral("Corvane");

// A file that cannot be opened gives the same empty array as an empty file, so the list shows no
// ports and no error is raised here.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The whole records of a ports file. The incomplete end of a file cut short is no port: it is
// not listed, and the writes below keep it at the end as it is.
std::vector<PortRecord> wholePortRecords(const QString& path)
{
    // The path is empty until an area has been chosen.
    if (path.isEmpty())
        return {};
    return parsePortFile(fileBytes(path), path).records;
}

} // namespace

QString harmNumberText(float v)
{
    return numtext::singleLocaleText(v);
}

char harmZoneLetterFromText(const QString& text)
{
    return zoneLetterForHours(numtext::val(text));
}

FrmHarmEdit::FrmHarmEdit(TideWindowServices* tide, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Harmonic Constants"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    auto* grid = new QGridLayout(this);
    menuBar = new QMenuBar(this);
    mnuharmFile = menuBar->addMenu(QStringLiteral("File"));
    mnuharmFileExit = mnuharmFile->addAction(QStringLiteral("Exit"));
    grid->setMenuBar(menuBar);

    auto* chooseLabel = new QLabel(QStringLiteral("Choose the area to edit"), this);
    fileList = new QListWidget(this);
    fileList->setObjectName(QStringLiteral("fileList"));
    portlist = new QListWidget(this);
    portlist->setObjectName(QStringLiteral("portlist"));
    grid->addWidget(chooseLabel, 0, 0);
    grid->addWidget(fileList, 1, 0, 6, 1);
    grid->addWidget(portlist, 7, 0, 12, 1);

    int row = 0;
    // Puts a label at col and its box at col + 1 of the current row. The row is captured by
    // reference, so the ++row between the calls below moves the next pair down.
    auto box = [&](const char* name, const char* label, int col) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, col);
        grid->addWidget(b, row, col + 1);
        return b;
    };
    Label8 = new QLabel(QStringLiteral("Enter coordinates as  50.45.00N   001.23.00W"), this);
    grid->addWidget(Label8, row++, 1, 1, 4);
    txtportno = box("txtportno", "Port No", 1);
    txtportname = box("txtportname", "Port Name", 3);
    ++row;
    txtportlat = box("txtportlat", "Lat.", 1);
    txtportlong = box("txtportlong", "Long.", 3);
    ++row;
    txtTimeZone = box("txtTimeZone", "Timezone", 1);
    txtz0 = box("txtz0", "Z0", 3);
    ++row;
    txtm2g = box("txtm2g", "M2g", 1);
    txtm2hm = box("txtm2hm", "M2hm", 3);
    ++row;
    txts2g = box("txts2g", "S2g", 1);
    txts2hm = box("txts2hm", "S2hm", 3);
    ++row;
    txtk1g = box("txtk1g", "K1g", 1);
    txtk1hm = box("txtk1hm", "K1hm", 3);
    ++row;
    txto1g = box("txto1g", "O1g", 1);
    txto1hm = box("txto1hm", "O1hm", 3);
    ++row;
    txtsf4 = box("txtsf4", "f4", 1);
    txtlf4 = box("txtlf4", "F4", 3);
    ++row;
    txtsf6 = box("txtsf6", "f6", 1);
    txtlf6 = box("txtlf6", "F6", 3);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Delta Z0"), this), row, 2);
    grid->addWidget(new QLabel(QStringLiteral("MHm2 Monthly Values"), this), row, 3);
    ++row;
    // The row counter runs on from the boxes above, and the buttons below start at the row after
    // December.
    for (int m = 0; m < 12; ++m, ++row) {
        grid->addWidget(new QLabel(QString::fromLatin1(kMonthLabels[m]), this), row, 1);
        deltaZ0Boxes[m] = new QLineEdit(this);
        deltaZ0Boxes[m]->setObjectName(QStringLiteral("txt%1dz0").arg(QString::fromLatin1(kMonthNames[m])));
        monthlyM2Boxes[m] = new QLineEdit(this);
        monthlyM2Boxes[m]->setObjectName(QStringLiteral("txt%1m2").arg(QString::fromLatin1(kMonthNames[m])));
        grid->addWidget(deltaZ0Boxes[m], row, 2);
        grid->addWidget(monthlyM2Boxes[m], row, 3);
    }
    chartok = new QPushButton(QStringLiteral("Accept Changes"), this);
    cmdAdd = new QPushButton(QStringLiteral("Add Port"), this);
    cmdInsert = new QPushButton(QStringLiteral("Insert Port"), this);
    cmdDelete = new QPushButton(QStringLiteral("Delete Port"), this);
    cmdClear = new QPushButton(QStringLiteral("Clear Data"), this);
    Command2 = new QPushButton(QStringLiteral("Exit"), this);
    int bcol = 0;
    // Three buttons to a row: the fifth, Clear Data, has bcol 4 and lands one row down (4 / 3 = 1)
    // in column 2 (1 + 4 % 3).
    for (QPushButton* b : {chartok, cmdAdd, cmdInsert, cmdDelete, cmdClear, Command2})
        grid->addWidget(b, row + (bcol / 3), 1 + bcol % 3), ++bcol;

    // The filter takes signs as well as the decimal keys, but the range of each value is checked
    // only when recordFromBoxes reads the boxes.
    for (QLineEdit* b : {txtTimeZone, txtz0, txtm2g, txtm2hm, txts2g, txts2hm, txtk1g, txtk1hm, txto1g,
                         txto1hm, txtsf4, txtlf4, txtsf6, txtlf6})
        DecimalBoxFilter::install(b, DecimalKeys().also(kSigns));
    for (int m = 0; m < 12; ++m) {
        DecimalBoxFilter::install(deltaZ0Boxes[m], DecimalKeys().also(kSigns));
        DecimalBoxFilter::install(monthlyM2Boxes[m], DecimalKeys().also(kSigns));
    }
    KeyFilter::install(txtportlat, QStringLiteral("0123456789.NS"), QStringLiteral("ns"), QStringLiteral("NS"));
    KeyFilter::install(txtportlong, QStringLiteral("0123456789.EW"), QStringLiteral("ew"), QStringLiteral("EW"));
    // Only these two boxes are watched by this window's own eventFilter, which keeps M2hm and the
    // January amplitude alike.
    txtm2hm->installEventFilter(this);
    monthlyM2Boxes[0]->installEventFilter(this);

    onItemChosen(fileList, this, [this](QListWidgetItem* i) { fileListClick(i->text()); });
    // The port list passes on no text: its row alone identifies the record.
    onLineChosen(portlist, this, [this](int) { portlistClick(); });
    connect(chartok, &QPushButton::clicked, this, [this] { chartokClick(); });
    // Return in a constant's box accepts the port's constants as typed.
    setWindowKeys(this, chartok);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAddClick(); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsertClick(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClearClick(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuharmFileExit, &QAction::triggered, this, [this] {
        // The guard asks first: a window that stays open is not hidden.
        if (!m_guard->mayClose())
            return;
        hide();
        accept();
    });
    // The record holds 5 characters of the number and 31 of the name: the boxes take no more,
    // so nothing typed is cut, and the name box shows a whole name.
    txtportno->setMaxLength(5);
    txtportname->setMaxLength(31);
    txtportname->setMinimumWidth(31 * txtportname->fontMetrics().averageCharWidth() + 16);

    if (tide && tide->tideWindow())
        placeWindow(this, WindowPlacement::covering(tide->tideWindow()->geometry()));
    followFolderList(fileList, windowTitle(), tidesFolder(), [] { return portFilesInTidesFolder(); }, nullptr);
    // Set before the texts are noted below, so that a window just opened does not count as
    // changed.
    txtTimeZone->setText(QStringLiteral("0"));

    // Constants typed and not written by Accept Changes, Add Port or Insert Port are asked about
    // on every way out: Exit, File > Exit, Esc and the close box.
    m_shownTexts = boxTexts();
    // The guard compares the boxes with m_shownTexts each time it is asked. Code that fills,
    // writes or empties the boxes must therefore note the texts again, or the user is asked about
    // constants that are not at risk.
    m_guard = new CloseGuard(this, {[this] { return boxTexts() != m_shownTexts; },
                                    QStringLiteral("The constants in the boxes have not been written to the ports file.\r\n"
                                                   "Close the window and lose them?"),
                                    CloseGuard::Kind::DiscardOrStay,
                                    {}});
}

// Gives the texts of all 42 boxes, 18 single ones and two for each month, in a fixed order so that
// two lists can be compared as a whole. A box added to the window must be added here too, or
// typing in it would be lost without a question.
QStringList FrmHarmEdit::boxTexts() const
{
    QStringList texts;
    for (const QLineEdit* b : {txtportno, txtportname, txtportlat, txtportlong, txtTimeZone, txtz0, txtm2g, txtm2hm,
                               txts2g, txts2hm, txtk1g, txtk1hm, txto1g, txto1hm, txtsf4, txtlf4, txtsf6, txtlf6})
        texts << b->text();
    for (int m = 0; m < 12; ++m)
        texts << deltaZ0Boxes[m]->text() << monthlyM2Boxes[m]->text();
    return texts;
}

bool FrmHarmEdit::hasUnwrittenChanges() const { return m_guard->unsaved(); }

// QDialog's accept() and reject() both end here, so returning without calling the base class keeps
// the window open with its boxes untouched.
void FrmHarmEdit::done(int r)
{
    if (!m_guard->mayClose())
        return;
    QDialog::done(r);
}

// Leaving the M2hm box copies its text into all twelve month boxes; leaving January's copies that
// text back to M2hm and lets the other months keep theirs. Setting a text moves no focus, so the
// two copies cannot set each other off. The event still goes on to the base class.
bool FrmHarmEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtm2hm) {
            for (QLineEdit* b : monthlyM2Boxes)
                b->setText(txtm2hm->text());
        } else if (watched == monthlyM2Boxes[0]) {
            txtm2hm->setText(monthlyM2Boxes[0]->text());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmHarmEdit::fileListClick(const QString& name)
{
    portlist->clear();
    AreaFilePath = resolveInside(tidesFolder(), name.trimmed());
    fillListTrimmed();
}

// Lists one line for each whole record, in file order. The rest of the window relies on this: row
// + 1 is the record number, so a record must not be skipped or sorted here, even if its name is
// blank.
void FrmHarmEdit::fillListTrimmed()
{
    portlist->clear();
    if (AreaFilePath.isEmpty())
        return;
    for (const PortRecord& p : wholePortRecords(AreaFilePath))
        portlist->addItem(p.shownName().trimmed());
}

// Used after Insert and Delete, when the ports behind the changed place have new numbers. The
// lines keep the same order as in fillListTrimmed, so row + 1 is still the record number.
void FrmHarmEdit::fillListNumbered()
{
    portlist->clear();
    const std::vector<PortRecord> ports = wholePortRecords(AreaFilePath);
    for (size_t i = 0; i < ports.size(); ++i)
        portlist->addItem(QString::number(i + 1) + QStringLiteral("  ") + ports[i].shownName());
}

// Fills every box from one record. Each box is given the text to show together with the stored
// value behind it, so that recordFromBoxes can later tell a box left alone from an edited one and
// need not read a shortened text back.
void FrmHarmEdit::showRecord(const PortRecord& r)
{
    m_shownRecord = r;
    m_boxes.fillText(txtportno, r.PortNumberText, r.PortNumberText);
    // The box shows the name in its display form, while the name as stored is handed over beside
    // it for an unchanged box to give back.
    m_boxes.fillText(txtportname, r.shownName(), r.PortName);
    m_boxes.fill(txtportlat, FormatLatitude(r.Lat), r.Lat);
    m_boxes.fill(txtportlong, FormatLongitude(r.Lon), r.Lon);
    m_boxes.fill(txtTimeZone, QString::number(zoneHoursShown(r.ZoneLetter)), zoneHoursShown(r.ZoneLetter));
    const std::pair<QLineEdit*, float> fields[] = {
        {txtz0, r.Z0},     {txtm2g, r.M2g},   {txtm2hm, r.M2Hm}, {txts2g, r.S2g}, {txts2hm, r.S2Hm},
        {txtk1g, r.K1g},   {txtk1hm, r.K1Hm}, {txto1g, r.O1g},   {txto1hm, r.O1Hm}, {txtsf4, r.f4},
        {txtlf4, r.F4},    {txtsf6, r.f6},    {txtlf6, r.F6}};
    for (const auto& [b, v] : fields)
        m_boxes.fill(b, harmNumberText(v), v);
    for (int m = 0; m < 12; ++m) {
        m_boxes.fill(deltaZ0Boxes[m], harmNumberText(r.DeltaZ0[m]), r.DeltaZ0[m]);
        m_boxes.fill(monthlyM2Boxes[m], harmNumberText(r.MonthlyM2Hm[m]), r.MonthlyM2Hm[m]);
    }
    // Noted last, when every box has its new text, so that the port just shown counts as
    // unchanged.
    m_shownTexts = boxTexts();
}

void FrmHarmEdit::portlistClick()
{
    // Rows count from 0 and records from 1. With no current line the row is -1, which gives 0 and
    // is turned away below.
    const int k = portlist->currentRow() + 1;
    // The file is read again at each click, so a row beyond the end of a file that has since
    // become shorter shows nothing.
    const std::vector<PortRecord> ports = wholePortRecords(AreaFilePath);
    if (k < 1 || k > int(ports.size()))
        return;
    // Constants typed and not written stay, and so does the line of the port they belong to.
    if (!m_guard->mayDiscard(discardQuestion())) {
        markCurrentLine(portlist, m_shownPortRow);
        return;
    }
    // The boxes, the row and the raw bytes are set together; chosenPort uses the bytes only while
    // the current row is the one noted here.
    showRecord(ports[size_t(k - 1)]);
    m_shownPortRow = k - 1;
    m_shownBytes = RecordFile(AreaFilePath, kPortRecordLength).get(k);
}

QString FrmHarmEdit::discardQuestion()
{
    return QStringLiteral("The constants in the boxes have not been written to the ports file.\r\n"
                          "Lose them?");
}

// Builds a whole record from the boxes. It stops at the first number out of its range, names the
// box, puts the focus there and returns false with r only partly filled, so callers must drop it.
// Latitude and longitude are taken without a check of their own: checksBeforeWrite(true) has to
// come first.
bool FrmHarmEdit::recordFromBoxes(PortRecord& r)
{
    r = PortRecord{};
    auto typedText = [this](const QLineEdit* box, int width) {
        // An edited text is padded with spaces, or cut, to the exact width of its field: "12"
        // typed as port number becomes "12" and three spaces. A box left alone gives back its
        // stored text.
        return m_boxes.changed(box) ? box->text().leftJustified(width, QLatin1Char(' '), true) : m_boxes.text(box);
    };
    r.PortNumberText = typedText(txtportno, 5);
    r.PortName = typedText(txtportname, 31);
    r.Lat = m_boxes.latitude(txtportlat).value;
    r.Lon = m_boxes.longitude(txtportlong).value;
    // Every number box against its field's one definition, the one the ports file's reader
    // checks: a value refused here is named with its box and nothing is written.
    using namespace port_fields;
    // Ties a box to its range and to the place its value goes. The value is a reference into r, or
    // to zoneHours, so the loop below writes straight into the record.
    struct Box {
        QString name;
        QLineEdit* edit;
        const FieldRange& field;
        float& value;
    };
    // The record stores a letter and not hours, so the typed hours are held here until every box
    // has passed.
    float zoneHours = 0;
    std::vector<Box> boxes{{QStringLiteral("Timezone"), txtTimeZone, kZoneHours, zoneHours},
                           {QStringLiteral("Z0"), txtz0, kZ0, r.Z0},
                           {QStringLiteral("M2g"), txtm2g, kM2Phase, r.M2g},
                           {QStringLiteral("M2hm"), txtm2hm, kM2Amplitude, r.M2Hm},
                           {QStringLiteral("S2g"), txts2g, kS2Phase, r.S2g},
                           {QStringLiteral("S2hm"), txts2hm, kS2Amplitude, r.S2Hm},
                           {QStringLiteral("K1g"), txtk1g, kK1Phase, r.K1g},
                           {QStringLiteral("K1hm"), txtk1hm, kK1Amplitude, r.K1Hm},
                           {QStringLiteral("O1g"), txto1g, kO1Phase, r.O1g},
                           {QStringLiteral("O1hm"), txto1hm, kO1Amplitude, r.O1Hm},
                           {QStringLiteral("f4"), txtsf4, kF4Phase, r.f4},
                           {QStringLiteral("F4"), txtlf4, kF4Factor, r.F4},
                           {QStringLiteral("f6"), txtsf6, kF6Phase, r.f6},
                           {QStringLiteral("F6"), txtlf6, kF6Factor, r.F6}};
    // Each month adds two entries, named with the month's label so that a refusal says which month
    // is meant.
    for (int m = 0; m < 12; ++m) {
        const QString month = QString::fromLatin1(kMonthLabels[m]);
        boxes.push_back({QStringLiteral("Delta Z0 ") + month, deltaZ0Boxes[m], kMonthlyLevel, r.DeltaZ0[size_t(m)]});
        boxes.push_back({QStringLiteral("MHm2 ") + month, monthlyM2Boxes[m], kMonthlyM2Amplitude, r.MonthlyM2Hm[size_t(m)]});
    }
    for (Box& b : boxes) {
        const EntryCheck check = m_boxes.field(b.edit, b.field);
        if (!check.ok) {
            ShowMessage(QStringLiteral("Error - ") + b.name + QStringLiteral(" entry\n") + EntryRefusal(b.name, b.edit->text(), check),
                        kTitle);
            b.edit->setFocus();
            return false;
        }
        b.value = check.value;
    }
    // The zone box shows the hours of the stored letter; left as shown, the letter stays.
    r.ZoneLetter = m_boxes.changed(txtTimeZone) ? zoneLetterForHours(zoneHours) : m_shownRecord.ZoneLetter;
    // No box shows the user depth. Accept and Insert put in a depth of their own afterwards; a
    // port made by Add keeps this 0.
    r.UserDepth = 0;
    return true;
}

// Tells whether a write may start, with a message at the first thing wrong: no area chosen, then
// latitude, longitude and an empty name. Delete passes false because it writes nothing from the
// boxes and needs only the area.
bool FrmHarmEdit::checksBeforeWrite(bool positionChecks)
{
    if (AreaFilePath.isEmpty()) {
        ShowMessage(QStringLiteral("Select an existing area from the File -> Area Select Menu!!"), kTitle);
        return false;
    }
    if (!positionChecks)
        return true;
    // Degrees in range and minutes below 60 before anything is written; the refusal names the
    // box and says why under the window's own message. A latitude of 0 is no port's.
    const EntryCheck lat = m_boxes.latitude(txtportlat);
    // A latitude that reads correctly but is 0 is refused as well. It has no reason from the entry
    // check to show, hence the shorter message.
    if (!lat.ok || lat.value == 0.0f) {
        ShowMessage(lat.ok ? QStringLiteral("Error - Latitude entry")
                           : QStringLiteral("Error - Latitude entry\n") + EntryRefusal(QStringLiteral("Latitude"), txtportlat->text(), lat),
                    kTitle, MessageIcon::Exclamation, this);
        return false;
    }
    const EntryCheck lon = m_boxes.longitude(txtportlong);
    if (!lon.ok) {
        ShowMessage(QStringLiteral("Error - Longitude entry\n") + EntryRefusal(QStringLiteral("Longitude"), txtportlong->text(), lon),
                    kTitle, MessageIcon::Exclamation, this);
        return false;
    }
    if (txtportname->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Error - No port selected"), kTitle);
        return false;
    }
    return true;
}

// Describes the port of record k by its number and its bytes. The bytes noted at the click are
// preferred to a fresh read: if port 3 was clicked and another program then put a port in front of
// it, record 3 read now would be a different port. The file is read here only when the current row
// is not the one shown.
HeldRecord FrmHarmEdit::chosenPort(int k) const
{
    if (k - 1 == m_shownPortRow && !m_shownBytes.isEmpty())
        return heldPort(k, m_shownBytes);
    return heldPort(k, RecordFile(AreaFilePath, kPortRecordLength).get(k));
}

// Changes the file at one chosen port. The change is given n, the number at which that port stands
// in the file just read, which may differ from the row in the list, so offsets must be worked out
// from n. The content is copied for areaWriteDone, which may need it for the scratch file.
bool FrmHarmEdit::writeArea(const HeldRecord& chosen, const std::function<void(QByteArray&, qint64)>& change, bool scratch)
{
    QString error;
    QByteArray written;
    const HeldFileWrite done = changeHeldRecord(
        AreaFilePath, kPortRecordLength, chosen,
        [&](QByteArray& all, qint64 n, QString*) {
            change(all, n);
            written = all;
            return true;
        },
        &error);
    return areaWriteDone(done, error, written, scratch);
}

// The form for a change that depends on no chosen port, such as adding one at the end.
bool FrmHarmEdit::writeArea(const std::function<void(QByteArray&)>& change, bool scratch)
{
    // One record's bytes are changed, added or taken out; every other byte of the file stays as
    // read, the incomplete end of a damaged file included. The new content replaces the area
    // file atomically (and goes to "scratch.hc" for Insert and Delete): a failure leaves the area
    // file as it was.
    // The change is made to the file as it stands (read again just before the write); a file gone
    // or unreadable since it was listed is said, and nothing is written.
    QString error;
    QByteArray written;
    const HeldFileWrite done = changeHeldFile(
        AreaFilePath,
        [&](QByteArray& all, QString*) {
            change(all);
            written = all;
            return true;
        },
        &error);
    return areaWriteDone(done, error, written, scratch);
}

// Ends both forms of writeArea and returns true only when the area file was written. After a
// refusal the list is filled again; after another failure the list and the noted port stay, so the
// same write can be tried again. In both cases the boxes keep what was typed.
bool FrmHarmEdit::areaWriteDone(HeldFileWrite done, const QString& error, const QByteArray& written, bool scratch)
{
    if (done == HeldFileWrite::Written && scratch) {
        // The scratch file gets the same bytes as the area file. Failing to write it is not
        // reported and does not turn the finished write into a failure.
        QString ignored;
        writeFileAtomic(joinPath(tidesFolder(), QStringLiteral("scratch.hc")), written, &ignored);
    }
    if (done == HeldFileWrite::Refused) {
        ShowMessage(QStringLiteral("Cannot write ") + AreaFilePath + QStringLiteral("\r\n") + error
                        + QStringLiteral("\r\nThe list now shows the file as it stands: choose the port again."),
                    kTitle);
        // The noted row and bytes belong to the list as it was. Left in place, they could be
        // matched with whatever port now stands on that row.
        m_shownPortRow = -1;
        m_shownBytes.clear();
        fillListTrimmed();
        return false;
    }
    if (done != HeldFileWrite::Written) {
        ShowMessage(QStringLiteral("Cannot write ") + AreaFilePath + QStringLiteral("\r\n") + error, kTitle);
        return false;
    }
    return true;
}

// Writes the edited fields of the chosen port. Three versions of the record meet here: the bytes
// as read at the click, the record built from the boxes, and the record the file holds at the
// moment of writing.
void FrmHarmEdit::chartokClick()
{
    if (!checksBeforeWrite(true))
        return;
    const int k = portlist->currentRow() + 1;
    if (k < 1) {
        ShowMessage(QStringLiteral("Error - No port selected"), kTitle);
        return;
    }
    PortRecord record;
    if (!recordFromBoxes(record))
        return;
    // Only the fields changed in the boxes go over the port as the file holds it now; its user
    // depth, which no box shows, stays.
    const HeldRecord chosen = chosenPort(k);
    // Makes the depth equal in the record as read and the edited one, so it does not count as a
    // change. With a stored depth of 1.5, the 0 from recordFromBoxes would otherwise look like an
    // edit and be written.
    record.UserDepth = unpackPortRecord(chosen.asRead).UserDepth;
    const QByteArray edited = packPortRecord(record);
    // These two carry the merged record and its number out of the change, for use once the write
    // has succeeded.
    QByteArray after;
    qint64 at = 0;
    if (writeArea(chosen,
                  [&](QByteArray& all, qint64 n) {
                      // Record n starts after n - 1 whole records: the third begins at 2 *
                      // kPortRecordLength. Replacing the same number of bytes leaves the later
                      // records where they are.
                      const qint64 start = (n - 1) * kPortRecordLength;
                      after = changedFieldsOver(all.mid(start, kPortRecordLength), chosen.asRead, edited, portRecordFields());
                      all.replace(start, kPortRecordLength, after);
                      at = n;
                  },
                  false)) {
        // The boxes show the port as the file now holds it.
        m_shownPortRow = int(at) - 1;
        // The next Accept compares the boxes with these bytes, so they must be the ones just
        // written and not those of the first click.
        m_shownBytes = after;
        showRecord(unpackPortRecord(after));
        m_shownTexts = boxTexts();
    }
}

// Adds the boxes as a new last port, whatever line is chosen. The whole-number division drops an
// incomplete end: in a file of two records and 10 more bytes the new one goes in at 2 *
// kPortRecordLength, and the 10 bytes follow it.
void FrmHarmEdit::cmdAddClick()
{
    if (!checksBeforeWrite(true))
        return;
    PortRecord record;
    if (!recordFromBoxes(record))
        return;
    // After the last whole record of the file as it stands.
    if (writeArea([&](QByteArray& all) { all.insert((all.size() / kPortRecordLength) * kPortRecordLength, packPortRecord(record)); },
                  false))
        m_shownTexts = boxTexts();
    // Filled again whether or not the write succeeded. This also drops the current line, so a port
    // has to be chosen before the next Accept, Insert or Delete.
    fillListTrimmed();
}

// Puts the boxes in as a new port in front of the chosen one. Unlike Add it needs a chosen line,
// and it leaves a copy of the new content in the scratch file.
void FrmHarmEdit::cmdInsertClick()
{
    if (!checksBeforeWrite(true))
        return;
    const int s = portlist->currentRow() + 1;
    if (s < 1) {
        ShowMessage(QStringLiteral("Error - No port selected"), kTitle);
        return;
    }
    PortRecord added;
    if (!recordFromBoxes(added))
        return;
    // The new port takes the selected port's number (found in the file as it stands); that port
    // and those after it move up.
    if (writeArea(chosenPort(s),
                  [&](QByteArray& all, qint64 n) {
                      // The new port takes over the user depth of the port it is put in front of,
                      // read from the file as it stands, since no box shows a depth.
                      added.UserDepth = unpackPortRecord(all.mid((n - 1) * kPortRecordLength, kPortRecordLength)).UserDepth;
                      // With n = 3 the new record goes in at 2 * kPortRecordLength and the old
                      // third port becomes the fourth.
                      all.insert((n - 1) * kPortRecordLength, packPortRecord(added));
                  },
                  true)) {
        m_shownTexts = boxTexts();
        fillListNumbered();
    }
}

// Takes the chosen record out without asking, and does nothing if no line is chosen. The ports
// behind it move down one number, which is why the list is shown numbered afterwards. The boxes
// are not emptied, so the constants on show stay there.
void FrmHarmEdit::cmdDeleteClick()
{
    if (!checksBeforeWrite(false))
        return;
    const int s = portlist->currentRow() + 1;
    if (s < 1)
        return;
    if (writeArea(chosenPort(s), [&](QByteArray& all, qint64 n) { all.remove((n - 1) * kPortRecordLength, kPortRecordLength); },
                  true))
        fillListNumbered();
}

// Empties the boxes only; the file, the list and its current line stay as they are.
void FrmHarmEdit::cmdClearClick()
{
    if (!m_guard->mayDiscard(discardQuestion()))
        return;
    // The timezone box is left out on purpose of this list's effect: it keeps its value while the
    // other boxes are emptied.
    for (QLineEdit* b : {txtportno, txtportname, txtportlat, txtportlong, txtz0, txtm2g, txtm2hm, txts2g, txts2hm,
                         txtk1g, txtk1hm, txto1g, txto1hm, txtsf4, txtlf4, txtsf6, txtlf6})
        m_boxes.clear(b);
    for (int m = 0; m < 12; ++m) {
        m_boxes.clear(deltaZ0Boxes[m]);
        m_boxes.clear(monthlyM2Boxes[m]);
    }
    // Emptied boxes hold nothing to lose.
    m_shownTexts = boxTexts();
}

} // namespace corvane
