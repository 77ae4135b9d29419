#include "streams/windows/frm_edit_diamond.h"

#include "platform/file_follow.h"

#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/close_guard.h"
#include "foundation/windows/text_room.h"
#include "platform/folders.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/list_choice.h"
#include "platform/record_file.h"
#include "platform/number_text.h"
#include "streams/diamond_file.h"
#include "streams/diamond_record.h"
#include "streams/stream_times.h"
#include "streams/windows/streams_dialogs.h"
#include "tides/port_file.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace corvane {

namespace {

// A stored figure as the boxes and the list show it: in the person's own decimal separator.
QString numberText(float v) { return numtext::singleLocaleText(v); }

QString hourLabel(int k)
{
    const int h = k - 6;
    return h < 0 ? QStringLiteral("HW ") + QString::number(h)
         : h == 0 ? QStringLiteral("HW")
                  : QStringLiteral("HW +") + QString::number(h);
}

} // namespace

FrmEditDiamond::FrmEditDiamond(QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Edit Tidal Diamonds"));
    auto* outer = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    m_open = menuBar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    outer->setMenuBar(menuBar);

    m_lblInstructions = new QLabel(QStringLiteral("Use File menu to open a "), this);
    m_lblInstructions->setWordWrap(true);
    outer->addWidget(m_lblInstructions);

    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto* portsFrame = new QGroupBox(QStringLiteral("Click name to add range && port no to diamond text "), this);
    auto* pl = new QVBoxLayout(portsFrame);
    m_lstPorts = new QListWidget(portsFrame);
    pl->addWidget(m_lstPorts);
    body->addWidget(portsFrame, 1);

    auto* diamondsFrame = new QGroupBox(QStringLiteral("Existing Diamonds"), this);
    auto* dl = new QVBoxLayout(diamondsFrame);
    m_list1 = new QListWidget(diamondsFrame);
    dl->addWidget(m_list1);
    m_cmdDelete = new QPushButton(QStringLiteral("Delete Entry"), diamondsFrame);
    dl->addWidget(m_cmdDelete);
    body->addWidget(diamondsFrame, 1);

    auto* detail = new QGridLayout;
    body->addLayout(detail, 1);
    auto box = [this](const QString& design) {
        auto* b = new QLineEdit(design, this);
        return b;
    };
    m_txtChart = box(QStringLiteral("txtChart"));
    m_txtId = box(QStringLiteral("txtid"));
    m_txtLat = box(QStringLiteral("txtLat"));
    m_txtLon = box(QStringLiteral("txtLon"));
    m_txtRefPort = box(QStringLiteral("txtRefPort"));
    m_txtSprange = box(QStringLiteral("Spring Range"));
    m_txtNpRange = box(QStringLiteral("Neap Range"));
    int row = 0;
    detail->addWidget(new QLabel(QStringLiteral("Chart-id"), this), row, 0);
    detail->addWidget(m_txtChart, row, 1);
    detail->addWidget(m_txtId, row++, 2);
    detail->addWidget(new QLabel(QStringLiteral("Lat, Long"), this), row, 0);
    detail->addWidget(m_txtLat, row, 1);
    detail->addWidget(m_txtLon, row++, 2);
    detail->addWidget(new QLabel(QStringLiteral("Dir"), this), row, 1);
    detail->addWidget(new QLabel(QStringLiteral("Sp Rate"), this), row, 2);
    detail->addWidget(new QLabel(QStringLiteral("Np Rate"), this), row++, 3);
    for (int k = 0; k < 13; ++k) {
        detail->addWidget(new QLabel(hourLabel(k), this), row, 0);
        m_dir[k] = box(QString());
        m_spRate[k] = box(QString());
        m_npRate[k] = box(QString());
        m_spRate[k]->installEventFilter(this);
        m_npRate[k]->installEventFilter(this);
        detail->addWidget(m_dir[k], row, 1);
        detail->addWidget(m_spRate[k], row, 2);
        detail->addWidget(m_npRate[k], row++, 3);
    }
    detail->addWidget(new QLabel(QStringLiteral("Ref Port No"), this), row, 0);
    detail->addWidget(m_txtRefPort, row++, 1);
    detail->addWidget(m_txtSprange, row, 1);
    detail->addWidget(m_txtNpRange, row++, 2);
    m_cmdAmend = new QPushButton(QStringLiteral("Change Selected"), this);
    m_cmdAdd = new QPushButton(QStringLiteral("Add an Entry"), this);
    detail->addWidget(m_cmdAmend, row, 1);
    detail->addWidget(m_cmdAdd, row, 2);
    // Room for every value a box shows: a number to its seven figures (a rate of 1.109877), a
    // position in its widest form; the lists for their longest lines. The window is never made
    // smaller than that.
    for (QLineEdit* b : {m_txtChart, m_txtId, m_txtRefPort, m_txtSprange, m_txtNpRange})
        fitBoxTo(b, widestSingleText());
    for (int k = 0; k < 13; ++k)
        for (QLineEdit* b : {m_dir[k], m_spRate[k], m_npRate[k]})
            fitBoxTo(b, widestSingleText());
    fitPositionBox(m_txtLat, true);
    fitPositionBox(m_txtLon, false);
    fitListTo(m_list1, QStringLiteral("9999999-9999999: \t00.00.00N,000.00.00W"));

    connect(m_open, &QAction::triggered, this, &FrmEditDiamond::FileOpen);
    onItemChosen(m_list1, this, [this](QListWidgetItem* item) {
        m_selected = static_cast<int16_t>(item->data(Qt::UserRole).toInt());
        ShowDiamondRecord();
    });
    onItemChosen(m_lstPorts, this, [this](QListWidgetItem* item) { PortClicked(m_lstPorts->row(item)); });
    connect(m_cmdAmend, &QPushButton::clicked, this, &FrmEditDiamond::AmendDiamondRecord);
    connect(m_cmdAdd, &QPushButton::clicked, this, &FrmEditDiamond::AddDiamondRecord);
    connect(m_cmdDelete, &QPushButton::clicked, this, &FrmEditDiamond::DeleteDiamondRecord);
    // Return writes the diamond shown, changed, over the one chosen in the list.
    setWindowKeys(this, m_cmdAmend);

    // Load.
    resize(980, 640);
    placeWindow(this);
    m_lblInstructions->setText(instructionsText());
    const QString refPath = joinPath(appFolder(), QStringLiteral("Refports.hc"));
    QString error;
    if (!listPorts(&error))
        ShowMessage(QStringLiteral(" Reference ports file in ") + refPath + QStringLiteral("\r\n") + error,
                    ApplicationTitle(), MessageIcon::Information, this);
    m_follower = new FileFollower(this, QStringLiteral("diamond editor"), [this](const QStringList&) { filesChanged(); });
    m_follower->follow({refPath});

    // What the boxes hold now is nothing typed yet; a change typed into them and not written
    // by Change Selected or Add an Entry is asked about on every way out.
    m_shownTexts = boxTexts();
    m_guard = new CloseGuard(this, {[this] { return boxTexts() != m_shownTexts; },
                                    QStringLiteral("The values in the diamond's boxes have not been written to the diamond file.\r\n"
                                                   "Close the editor and lose them?"),
                                    CloseGuard::Kind::DiscardOrStay,
                                    {}});
}

QString FrmEditDiamond::instructionsText()
{
    return QStringLiteral("Use the FILE menu to open a chart portfolios l25 file (Layer 25), this file contains all the tidal diamonds for the area of interest.\r\n")
        + QStringLiteral("Each diamond entry refers to the original chart number and its unique number in the diamond block and contains the Lot and Lon and a table of Directions, Spring rates and Neap rates. ")
        + QStringLiteral("Each diamond is refered to a reference ports High Water times i.e HW -6 hours through to HW +6 hours");
}

QStringList FrmEditDiamond::boxTexts() const
{
    QStringList texts;
    for (const QLineEdit* b : {m_txtChart, m_txtId, m_txtLat, m_txtLon, m_txtRefPort, m_txtSprange, m_txtNpRange})
        texts << b->text();
    for (int k = 0; k < 13; ++k)
        texts << m_dir[k]->text() << m_spRate[k]->text() << m_npRate[k]->text();
    return texts;
}

bool FrmEditDiamond::hasUnwrittenChanges() const { return m_guard->unsaved(); }

void FrmEditDiamond::reject()
{
    if (!m_guard->mayClose())
        return;
    QDialog::reject();
}

void FrmEditDiamond::FileOpen()
{
    const QString chosen = streamsDialogs().openFile(this, joinPath(appFolder(), QStringLiteral("TS")),
                                                     QStringLiteral("Tidal Stream File (*.l25)"));
    if (QFileInfo(chosen).fileName().trimmed().isEmpty())
        return;
    // Only the file name's own extension is made ".l25" (a dotted folder or name stays as chosen).
    const QString path = TrimAtNul(chosen).trimmed();
    m_fileName = QFileInfo(path).suffix().compare(QLatin1String("l25"), Qt::CaseInsensitive) == 0
        ? path
        : withExtension(path, QStringLiteral(".l25"));
    // A diamond clicked in the file listed before is no diamond of this one.
    m_selected = 0;
    m_shown.reset();
    OpenDiamonds(m_fileName);
}

void FrmEditDiamond::OpenDiamonds(const QString& fileName)
{
    m_list1->clear();
    const QString path = fileName.trimmed();
    QString error;
    const bool created = !QFileInfo::exists(path);
    if (created && !writeDiamondFile(path, {}, &error)) {
        ShowMessage(QStringLiteral("LoadDiamondsError ") + error, ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    const DiamondFileRead read = readDiamondFile(path);
    if (!read.ok || read.missing) {
        ShowMessage(QStringLiteral("LoadDiamondsError ") + read.error, ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    // Each line keeps its record's number in the file: the records the reader refused are not
    // listed, so a line's row is not its record.
    listRecords(read.records);
    m_follower->follow({joinPath(appFolder(), QStringLiteral("Refports.hc")), path});
    // What the reader refused is said as every reader of a diamond file says it. A file cut short
    // ends in part of a record: it is no diamond, and the writes below keep it as it is, as they
    // keep the refused records.
    if (!created && !read.problems.empty()) {
        QString text = read.problems.text(QStringLiteral("Edit Tidal Diamonds"));
        if (!read.problems.fileFault.isEmpty() && !read.records.empty())
            text += QStringLiteral("\r\nThe incomplete last record is left at the end of the file as it is.");
        ShowMessage(text, ApplicationTitle(), MessageIcon::Information, this);
    }
}

void FrmEditDiamond::listRecords(const std::vector<DiamondRecord>& records)
{
    m_list1->clear();
    for (const DiamondRecord& d : records) {
        auto* item = new QListWidgetItem(numberText(d.ChartNo) + QLatin1Char('-') + numberText(d.DiamondNo) + QStringLiteral(": \t")
                                         + FormatLatitude(d.Lat) + QLatin1Char(',') + FormatLongitude(d.Lon));
        item->setData(Qt::UserRole, d.RecordNo);
        m_list1->addItem(item);
    }
}

bool FrmEditDiamond::listPorts(QString* error)
{
    const QString refPath = joinPath(appFolder(), QStringLiteral("Refports.hc"));
    const QString chosen = m_lstPorts->currentItem() ? m_lstPorts->currentItem()->text() : QString();
    const QSignalBlocker quiet(m_lstPorts);
    m_lstPorts->clear();
    if (!QFileInfo::exists(refPath)) {
        *error = QStringLiteral("Cannot be opened.");
        return false;
    }
    const std::vector<RefPortRecord> ports = readRefPortFile(refPath, error);
    for (size_t i = 0; i < ports.size(); ++i) {
        m_lstPorts->addItem(QString::number(i + 1) + QLatin1Char(':') + ports[i].PortName);
        if (!chosen.isEmpty() && m_lstPorts->item(m_lstPorts->count() - 1)->text() == chosen)
            m_lstPorts->setCurrentRow(m_lstPorts->count() - 1);
    }
    return error->isEmpty();
}

void FrmEditDiamond::filesChanged()
{
    QString portsError;
    listPorts(&portsError);
    if (m_fileName.isEmpty())
        return;
    const bool typed = boxTexts() != m_shownTexts;
    const DiamondFileRead read = readDiamondFile(m_fileName);
    if (!read.ok || read.missing) {
        // Nothing listed is taken for the file; the boxes keep what they hold.
        m_list1->clear();
        m_selected = 0;
        m_lblInstructions->setText(QStringLiteral("The diamond file ") + QFileInfo(m_fileName).fileName()
                                   + QStringLiteral(" cannot be read now: ") + read.error);
        return;
    }
    listRecords(read.records);
    // The file reads again: a note that it could not, or that the chosen diamond had gone, is
    // over (said again below while it still holds).
    m_lblInstructions->setText(instructionsText());
    if (!m_shown)
        return;
    const DiamondRecord was = *m_shown;
    const auto found = std::find_if(read.records.begin(), read.records.end(), [&](const DiamondRecord& r) {
        return r.ChartNo == was.ChartNo && r.DiamondNo == was.DiamondNo;
    });
    if (found == read.records.end()) {
        m_selected = 0;
        m_lblInstructions->setText(QStringLiteral("Diamond ") + numberText(was.ChartNo) + QLatin1Char('-') + numberText(was.DiamondNo)
                                   + QStringLiteral(" is no longer in the diamond file ") + QFileInfo(m_fileName).fileName());
        return;
    }
    m_selected = static_cast<int16_t>(found->RecordNo);
    for (int row = 0; row < m_list1->count(); ++row)
        if (m_list1->item(row)->data(Qt::UserRole).toInt() == found->RecordNo) {
            const QSignalBlocker quiet(m_list1);
            m_list1->setCurrentRow(row);
            break;
        }
    // Values typed and not written stay, with the diamond as it was read for their write.
    if (!typed)
        ShowDiamondRecord();
}

void FrmEditDiamond::ShowDiamondRecord()
{
    const DiamondFileRead read = readDiamondFile(m_fileName);
    const bool ok = read.ok && !read.missing;
    const auto found = std::find_if(read.records.begin(), read.records.end(),
                                    [&](const DiamondRecord& r) { return r.RecordNo == m_selected; });
    if (!ok || m_selected < 1 || found == read.records.end()) {
        ShowMessage(QStringLiteral("LoadDiamondsError ") + (ok ? QStringLiteral("Bad record number") : read.error),
                    ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    const DiamondRecord& d = *found;
    m_shown = d;
    for (int s = 1; s <= 13; ++s) {
        m_boxes.fill(m_dir[s - 1], numberText(d.Dir[s]), d.Dir[s]);
        m_boxes.fill(m_spRate[s - 1], numberText(d.SpRate[s]), d.SpRate[s]);
        m_boxes.fill(m_npRate[s - 1], numberText(d.NpRate[s]), d.NpRate[s]);
    }
    m_boxes.fill(m_txtLat, FormatLatitude(d.Lat), d.Lat);
    m_boxes.fill(m_txtLon, FormatLongitude(d.Lon), d.Lon);
    m_boxes.fill(m_txtId, numberText(d.DiamondNo), d.DiamondNo);
    m_boxes.fill(m_txtChart, numberText(d.ChartNo), d.ChartNo);
    m_boxes.fill(m_txtRefPort, numberText(d.RefPortNo), d.RefPortNo);
    m_boxes.fill(m_txtSprange, numberText(d.Sprange), d.Sprange);
    m_boxes.fill(m_txtNpRange, numberText(d.Nprange), d.Nprange);
    m_shownTexts = boxTexts();
}

void FrmEditDiamond::PortClicked(int index)
{
    if (index < 0 || index >= m_lstPorts->count())
        return;
    m_txtRefPort->setText(QString::number(index + 1));
    const QString line = m_lstPorts->item(index)->text();
    const QString name = line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed().toUpper();
    float spring = 0, neap = 0;
    StandardPortRanges(name, spring, neap);
    m_txtSprange->setText(numberText(spring));
    m_txtNpRange->setText(numberText(neap));
}

bool FrmEditDiamond::recordFromBoxes(DiamondRecord& d, const QString& errorTitle)
{
    d = DiamondRecord{};
    // A refused box is named, and given the focus for correcting.
    auto refuse = [&](const QString& box, QLineEdit* edit, const EntryCheck& check) {
        ShowMessage(errorTitle + QLatin1Char('\n') + EntryRefusal(box, edit->text(), check),
                    ApplicationTitle(), MessageIcon::Information, this);
        edit->setFocus();
        return false;
    };
    // Ranges that read as 0 (a port the standard table does not hold, the boxes' design texts)
    // are the editor's own refusal.
    // A range left empty, at its design text or at 0 is not set; any other text that is no
    // number as a whole ("0,5" where "," is no decimal separator, "5 m") is refused by its name
    // below, never read by its leading figures.
    const auto notSet = [](const QLineEdit* box, const QString& design) {
        const QString t = box->text().trimmed();
        return t.isEmpty() || t == design || numtext::typedNumber(t) == std::optional<double>(0.0);
    };
    for (QLineEdit* range : {m_txtSprange, m_txtNpRange}) {
        if (notSet(range, range == m_txtSprange ? QStringLiteral("Spring Range") : QStringLiteral("Neap Range"))) {
            ShowMessage(QStringLiteral("Refport spring or Neap range not set. Nothing saved"),
                        ApplicationTitle(), MessageIcon::Information, this);
            range->setFocus();
            return false;
        }
    }
    // A position out of range or with minutes of 60 or more is refused before anything is
    // written: the window's own error line, then the box and why.
    // A box left as shown gives back the stored value exactly.
    const EntryCheck lat = m_boxes.latitude(m_txtLat);
    if (!lat.ok)
        return refuse(QStringLiteral("Latitude"), m_txtLat, lat);
    const EntryCheck lon = m_boxes.longitude(m_txtLon);
    if (!lon.ok)
        return refuse(QStringLiteral("Longitude"), m_txtLon, lon);
    d.Lat = lat.value;
    d.Lon = lon.value;
    // Every other box against its field's one definition, the one the file's reader checks, so
    // what is written here always reads back.
    using namespace diamond_fields;
    struct Box {
        QString name;
        QLineEdit* edit;
        const FieldRange& field;
        float& value;
        QString unavailable = QString(); // why no value can be in range
    };
    std::vector<Box> boxes{{QStringLiteral("Chart"), m_txtChart, kChartNo, d.ChartNo},
                           {QStringLiteral("Diamond id"), m_txtId, kDiamondNo, d.DiamondNo}};
    for (int s = 1; s <= 13; ++s) {
        const QString hour = hourLabel(s - 1);
        boxes.push_back({QStringLiteral("Dir ") + hour, m_dir[s - 1], kDirection, d.Dir[size_t(s)]});
        boxes.push_back({QStringLiteral("Sp Rate ") + hour, m_spRate[s - 1], kSpringRate, d.SpRate[size_t(s)]});
        boxes.push_back({QStringLiteral("Np Rate ") + hour, m_npRate[s - 1], kNeapRate, d.NpRate[size_t(s)]});
    }
    // A diamond's reference port is a record of the ports file as it stands now: the ports it
    // holds are the range, a file that cannot be read is named.
    const RefPortChoice refPorts = refPortChoice(refPortsFilePath());
    boxes.push_back({QStringLiteral("Ref Port No"), m_txtRefPort, refPorts.range, d.RefPortNo, refPorts.unavailable});
    boxes.push_back({QStringLiteral("Spring Range"), m_txtSprange, kSpringRange, d.Sprange});
    boxes.push_back({QStringLiteral("Neap Range"), m_txtNpRange, kNeapRange, d.Nprange});
    for (Box& b : boxes) {
        if (!b.unavailable.isEmpty())
            return refuse(b.name, b.edit, EntryCheck{false, 0, b.unavailable});
        const EntryCheck check = m_boxes.field(b.edit, b.field);
        if (!check.ok)
            return refuse(b.name, b.edit, check);
        b.value = check.value;
    }
    if (d.Sprange == d.Nprange)
        ShowMessage(QStringLiteral("The spring and neap ranges are equal: the spring rates will be used at every range."),
                    ApplicationTitle(), MessageIcon::Information, this);
    return true;
}

void FrmEditDiamond::AmendDiamondRecord()
{
    const int n = m_list1->currentItem() ? m_list1->currentItem()->data(Qt::UserRole).toInt() : 0;
    DiamondRecord d;
    if (!recordFromBoxes(d, QStringLiteral("Change Entry Error")))
        return;
    if (m_fileName.isEmpty() || n < 1) {
        ShowMessage(QStringLiteral("Change Entry Error\n") + QStringLiteral("No diamond is highlighted in the list."),
                    ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    if (!m_shown || m_shown->RecordNo != n) {
        // The highlighted line not yet shown in the boxes: its diamond as the file holds it now
        // is the one the boxes' values go over.
        const DiamondFileRead read = readDiamondFile(m_fileName);
        const auto found = std::find_if(read.records.begin(), read.records.end(),
                                        [&](const DiamondRecord& r) { return r.RecordNo == n; });
        if (found == read.records.end()) {
            refusedAsChanged(QStringLiteral("Change Entry Error"),
                             read.ok ? QStringLiteral("The diamond highlighted is no longer in the file.") : read.error);
            return;
        }
        m_shown = *found;
    }
    // The hour slot no box shows stays as read: only what the person changed is written.
    d.Dir[0] = m_shown->Dir[0];
    d.SpRate[0] = m_shown->SpRate[0];
    d.NpRate[0] = m_shown->NpRate[0];
    QString error;
    int32_t at = 0;
    const HeldFileWrite done = changeDiamondRecord(m_fileName, *m_shown, d, &error, &at);
    if (done == HeldFileWrite::Refused) {
        refusedAsChanged(QStringLiteral("Change Entry Error"), error);
        return;
    }
    if (done != HeldFileWrite::Written) {
        ShowMessage(QStringLiteral("Change Entry Error\n") + error, ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    if (at == n) {
        // In its place: the boxes show the diamond as the file now holds it.
        m_selected = static_cast<int16_t>(n);
        ShowDiamondRecord();
    } else {
        showWritten(at);
    }
}

void FrmEditDiamond::showWritten(int32_t n)
{
    OpenDiamonds(m_fileName);
    for (int row = 0; row < m_list1->count(); ++row)
        if (m_list1->item(row)->data(Qt::UserRole).toInt() == n) {
            const QSignalBlocker quiet(m_list1);
            m_list1->setCurrentRow(row);
            break;
        }
    m_selected = static_cast<int16_t>(n);
    m_shown.reset();
    ShowDiamondRecord();
}

void FrmEditDiamond::refusedAsChanged(const QString& title, const QString& error)
{
    ShowMessage(title + QStringLiteral("\n") + error
                    + QStringLiteral("\nThe list now shows the file as it stands: choose the diamond again."),
                ApplicationTitle(), MessageIcon::Information, this);
    m_selected = 0;
    m_shown.reset();
    OpenDiamonds(m_fileName);
}

void FrmEditDiamond::AddDiamondRecord()
{
    DiamondRecord d;
    if (!recordFromBoxes(d, QStringLiteral("An error occurred when trying to add an entry ")))
        return;
    if (m_fileName.isEmpty()) {
        ShowMessage(QStringLiteral("An error occurred when trying to add an entry \n") + QStringLiteral("No diamond file is open."),
                    ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    QString error;
    if (appendDiamondRecord(m_fileName, d, &error) < 1) {
        ShowMessage(QStringLiteral("An error occurred when trying to add an entry \n") + error,
                    ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    m_shownTexts = boxTexts();
    OpenDiamonds(m_fileName);
}

void FrmEditDiamond::DeleteDiamondRecord()
{
    if (m_fileName.isEmpty()) {
        ShowMessage(QStringLiteral("Delete DiamondsError ") + QStringLiteral("No diamond file is open."),
                    ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    if (m_selected >= 1 && m_shown) {
        QString error;
        const HeldFileWrite done = deleteDiamondRecord(m_fileName, *m_shown, &error);
        if (done == HeldFileWrite::Refused) {
            refusedAsChanged(QStringLiteral("Delete DiamondsError"), error);
            return;
        }
        if (done != HeldFileWrite::Written) {
            ShowMessage(QStringLiteral("Delete DiamondsError ") + error,
                        ApplicationTitle(), MessageIcon::Information, this);
            return;
        }
    }
    m_selected = 0;
    m_shown.reset();
    OpenDiamonds(m_fileName);
}

bool FrmEditDiamond::eventFilter(QObject* obj, QEvent* ev)
{
    // The rate boxes take at most three typed characters.
    if (typedCharacter(ev)) {
        auto* box = qobject_cast<QLineEdit*>(obj);
        if (box && !box->hasSelectedText() && box->text().size() >= 3)
            return true;
    }
    return QDialog::eventFilter(obj, ev);
}

void ShowDiamondEditor(QWidget* parent)
{
    FrmEditDiamond w(parent);
    w.exec();
}

} // namespace corvane
