#include "tides/windows/frm_harm_edit.h"

#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "platform/folders.h"
#include "platform/record_file.h"
#include "platform/number_text.h"
#include "tides/port_file.h"
#include "tides/windows/frm_tides_sea_area.h"
#include "tides/windows/key_filter.h"
#include "tides/windows/tide_window_services.h"

#include <QEvent>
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
const char* const kMonthNames[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                     "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kMonthLabels[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.",
                                      "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
const QString kNumeric = QStringLiteral("0123456789.-+");
const QString kTitle = QStringLiteral("Corvane");

float boxValue(const QLineEdit* box) { return float(numtext::val(box->text())); }
} // namespace

QString harmNumberText(float v)
{
    return numtext::singleToText(v);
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
    for (QPushButton* b : {chartok, cmdAdd, cmdInsert, cmdDelete, cmdClear, Command2})
        grid->addWidget(b, row + (bcol / 3), 1 + bcol % 3), ++bcol;

    for (QLineEdit* b : {txtTimeZone, txtz0, txtm2g, txtm2hm, txts2g, txts2hm, txtk1g, txtk1hm, txto1g,
                         txto1hm, txtsf4, txtlf4, txtsf6, txtlf6})
        KeyFilter::install(b, kNumeric);
    for (int m = 0; m < 12; ++m) {
        KeyFilter::install(deltaZ0Boxes[m], kNumeric);
        KeyFilter::install(monthlyM2Boxes[m], kNumeric);
    }
    KeyFilter::install(txtportlat, QStringLiteral("0123456789.NS"), QStringLiteral("ns"), QStringLiteral("NS"));
    KeyFilter::install(txtportlong, QStringLiteral("0123456789.EW"), QStringLiteral("ew"), QStringLiteral("EW"));
    txtm2hm->installEventFilter(this);
    monthlyM2Boxes[0]->installEventFilter(this);

    connect(fileList, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { fileListClick(i->text()); });
    connect(portlist, &QListWidget::itemClicked, this, [this] { portlistClick(); });
    connect(chartok, &QPushButton::clicked, this, [this] { chartokClick(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAddClick(); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsertClick(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClearClick(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuharmFileExit, &QAction::triggered, this, [this] {
        hide();
        accept();
    });

    if (tide && tide->tideWindow())
        setGeometry(tide->tideWindow()->geometry());
    fileList->addItems(portFilesInTidesFolder());
    txtTimeZone->setText(QStringLiteral("0"));
}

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

void FrmHarmEdit::fillListTrimmed()
{
    portlist->clear();
    if (AreaFilePath.isEmpty())
        return;
    for (const PortRecord& p : readPortFile(AreaFilePath))
        portlist->addItem(p.PortName.trimmed());
}

void FrmHarmEdit::fillListNumbered()
{
    portlist->clear();
    const std::vector<PortRecord> ports = readPortFile(AreaFilePath);
    for (size_t i = 0; i < ports.size(); ++i)
        portlist->addItem(QString::number(i + 1) + QStringLiteral("  ") + ports[i].PortName);
}

void FrmHarmEdit::showRecord(const PortRecord& r)
{
    txtportno->setText(r.PortNumberText);
    txtportname->setText(r.PortName);
    txtportlat->setText(FormatLatitude(r.Lat));
    txtportlong->setText(FormatLongitude(r.Lon));
    txtTimeZone->setText(QString::number(zoneHoursShown(r.ZoneLetter)));
    const std::pair<QLineEdit*, float> fields[] = {
        {txtz0, r.Z0},     {txtm2g, r.M2g},   {txtm2hm, r.M2Hm}, {txts2g, r.S2g}, {txts2hm, r.S2Hm},
        {txtk1g, r.K1g},   {txtk1hm, r.K1Hm}, {txto1g, r.O1g},   {txto1hm, r.O1Hm}, {txtsf4, r.f4},
        {txtlf4, r.F4},    {txtsf6, r.f6},    {txtlf6, r.F6}};
    for (const auto& [b, v] : fields)
        b->setText(harmNumberText(v));
    for (int m = 0; m < 12; ++m) {
        deltaZ0Boxes[m]->setText(harmNumberText(r.DeltaZ0[m]));
        monthlyM2Boxes[m]->setText(harmNumberText(r.MonthlyM2Hm[m]));
    }
}

void FrmHarmEdit::portlistClick()
{
    const int k = portlist->currentRow() + 1;
    RecordFile file(AreaFilePath, kPortRecordLength);
    if (AreaFilePath.isEmpty() || k < 1 || k > file.recordCount())
        return;
    showRecord(unpackPortRecord(file.get(k)));
}

PortRecord FrmHarmEdit::recordFromBoxes() const
{
    PortRecord r;
    r.PortNumberText = txtportno->text().leftJustified(5, QLatin1Char(' '), true);
    r.PortName = txtportname->text().leftJustified(31, QLatin1Char(' '), true);
    r.Lat = ParseLatitudeText(txtportlat->text());
    r.Lon = ParseLongitudeText(txtportlong->text());
    r.ZoneLetter = harmZoneLetterFromText(txtTimeZone->text());
    r.Z0 = boxValue(txtz0);
    r.M2g = boxValue(txtm2g);
    r.M2Hm = boxValue(txtm2hm);
    r.S2g = boxValue(txts2g);
    r.S2Hm = boxValue(txts2hm);
    r.K1g = boxValue(txtk1g);
    r.K1Hm = boxValue(txtk1hm);
    r.O1g = boxValue(txto1g);
    r.O1Hm = boxValue(txto1hm);
    r.f4 = boxValue(txtsf4);
    r.F4 = boxValue(txtlf4);
    r.f6 = boxValue(txtsf6);
    r.F6 = boxValue(txtlf6);
    for (int m = 0; m < 12; ++m) {
        r.DeltaZ0[m] = boxValue(deltaZ0Boxes[m]);
        r.MonthlyM2Hm[m] = boxValue(monthlyM2Boxes[m]);
    }
    r.UserDepth = 0;
    return r;
}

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
    const EntryCheck lat = CheckLatitudeEntry(txtportlat->text());
    if (!lat.ok || lat.value == 0.0f) {
        ShowMessage(lat.ok ? QStringLiteral("Error - Latitude entry")
                           : QStringLiteral("Error - Latitude entry\n") + EntryRefusal(QStringLiteral("Latitude"), txtportlat->text(), lat),
                    kTitle);
        return false;
    }
    const EntryCheck lon = CheckLongitudeEntry(txtportlong->text());
    if (!lon.ok) {
        ShowMessage(QStringLiteral("Error - Longitude entry\n") + EntryRefusal(QStringLiteral("Longitude"), txtportlong->text(), lon),
                    kTitle);
        return false;
    }
    if (txtportname->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Error - No port selected"), kTitle);
        return false;
    }
    return true;
}

bool FrmHarmEdit::rebuild(const std::vector<PortRecord>& records)
{
    // The new content goes to "scratch.hc" and, in one atomic replacement, to the area file:
    // a failure leaves the area file as it was.
    QString error;
    writePortFile(joinPath(tidesFolder(), QStringLiteral("scratch.hc")), records, &error);
    if (!writePortFile(AreaFilePath, records, &error)) {
        ShowMessage(QStringLiteral("Cannot write ") + AreaFilePath + QStringLiteral("\r\n") + error, kTitle);
        return false;
    }
    return true;
}

void FrmHarmEdit::chartokClick()
{
    if (!checksBeforeWrite(true))
        return;
    const int k = portlist->currentRow() + 1;
    RecordFile file(AreaFilePath, kPortRecordLength);
    if (k < 1 || k > file.recordCount()) {
        ShowMessage(QStringLiteral("Error - No port selected"), kTitle);
        return;
    }
    if (!file.put(k, packPortRecord(recordFromBoxes())))
        ShowMessage(QStringLiteral("Cannot write ") + AreaFilePath + QStringLiteral("\r\n") + file.errorString(), kTitle);
}

void FrmHarmEdit::cmdAddClick()
{
    if (!checksBeforeWrite(true))
        return;
    RecordFile file(AreaFilePath, kPortRecordLength);
    QFileInfo info(AreaFilePath);
    const qint64 next = (info.exists() ? info.size() / kPortRecordLength : 0) + 1;
    if (!file.put(next, packPortRecord(recordFromBoxes())))
        ShowMessage(QStringLiteral("Cannot write ") + AreaFilePath + QStringLiteral("\r\n") + file.errorString(), kTitle);
    fillListTrimmed();
}

void FrmHarmEdit::cmdInsertClick()
{
    if (!checksBeforeWrite(true))
        return;
    std::vector<PortRecord> records = readPortFile(AreaFilePath);
    const int s = portlist->currentRow() + 1;
    if (s < 1 || s > int(records.size())) {
        ShowMessage(QStringLiteral("Error - No port selected"), kTitle);
        return;
    }
    PortRecord added = recordFromBoxes();
    added.UserDepth = records[size_t(s - 1)].UserDepth;
    // The new port takes the selected port's number; that port and those after it move up.
    records.insert(records.begin() + (s - 1), added);
    if (rebuild(records))
        fillListNumbered();
}

void FrmHarmEdit::cmdDeleteClick()
{
    if (!checksBeforeWrite(false))
        return;
    std::vector<PortRecord> records = readPortFile(AreaFilePath);
    const int s = portlist->currentRow() + 1;
    if (s < 1 || s > int(records.size()))
        return;
    records.erase(records.begin() + (s - 1));
    if (rebuild(records))
        fillListNumbered();
}

void FrmHarmEdit::cmdClearClick()
{
    for (QLineEdit* b : {txtportno, txtportname, txtportlat, txtportlong, txtz0, txtm2g, txtm2hm, txts2g, txts2hm,
                         txtk1g, txtk1hm, txto1g, txto1hm, txtsf4, txtlf4, txtsf6, txtlf6})
        b->clear();
    for (int m = 0; m < 12; ++m) {
        deltaZ0Boxes[m]->clear();
        monthlyM2Boxes[m]->clear();
    }
}

} // namespace corvane
