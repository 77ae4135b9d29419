#include "chart/dialogs/frm_edit_xrf.h"

#include "chart/dialogs/chart_lists.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/close_guard.h"
#include "foundation/windows/text_room.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/held_file.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/window_keys.h"
#include "platform/record_file.h"
#include "platform/number_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace corvane {

FrmEditXrf::FrmEditXrf(QWidget* parent) : QDialog(parent)
{
    holdOpeningSizeAsMinimum(this);
    setWindowTitle(QStringLiteral("Form1"));
    setModal(true);
    lstAreas = new QListWidget(this);
    List1 = new QListWidget(this);
    txtChartNo = new QLineEdit(this);
    txtChartNo->setMaxLength(16);
    txtChartName = new QLineEdit(this);
    txtChartName->setMaxLength(64);
    txtChartScale = new QLineEdit(this);
    auto* bounds = new QGroupBox(QStringLiteral("Chart Boundaries"), this);
    txtUpperLat = new QLineEdit(bounds);
    txtLowerLat = new QLineEdit(bounds);
    txtLowerLon = new QLineEdit(bounds);
    txtUpperLon = new QLineEdit(bounds);
    auto* bg = new QGridLayout(bounds);
    bg->addWidget(txtUpperLat, 0, 1);
    bg->addWidget(txtLowerLon, 1, 0);
    bg->addWidget(txtUpperLon, 1, 2);
    bg->addWidget(txtLowerLat, 2, 1);
    cmdDelete = new QPushButton(QStringLiteral("Delete this Entry"), this);
    cmdInsert = new QPushButton(QStringLiteral("Insert Entry After"), this);
    cmdModify = new QPushButton(QStringLiteral("Modify Entry"), this);
    for (QPushButton* b : {cmdDelete, cmdInsert, cmdModify})
        b->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("XRF files"), this));
    left->addWidget(lstAreas, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("Chart List"), this));
    middle->addWidget(List1, 1);
    lblFollowNote = makeFollowNote(this);
    lblFollowNote->setWordWrap(true);
    middle->addWidget(lblFollowNote);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Chart Number"), this), 0, 0);
    fields->addWidget(txtChartNo, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Chart Name"), this), 1, 0);
    fields->addWidget(txtChartName, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Chart Scale"), this), 2, 0);
    fields->addWidget(txtChartScale, 2, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(bounds);
    right->addWidget(cmdDelete);
    right->addWidget(cmdInsert);
    right->addWidget(cmdModify);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(middle, 2);
    layout->addLayout(right, 2);

    // A click on the area already chosen reads it again.
    onLineChosen(lstAreas, this, [this](int row) { areaChosen(row); }, LineChosenByCode::Runs);
    onLineChosen(List1, this, [this](int row) { entryChosen(row); }, LineChosenByCode::Runs);
    connect(cmdInsert, &QPushButton::clicked, this, &FrmEditXrf::insertEntryAfter);
    connect(cmdDelete, &QPushButton::clicked, this, &FrmEditXrf::deleteEntry);
    connect(cmdModify, &QPushButton::clicked, this, &FrmEditXrf::modifyEntry);
    // Return in an entry's box writes it over the chosen entry.
    setWindowKeys(this, cmdModify);
    // An entry typed and not yet written with "Modify Entry" or "Insert Entry After" is not
    // dropped without a question, whichever way the window is closed (Esc, the close box).
    m_guard = new CloseGuard(this, {[this] { return holdsTypedChanges(); },
                                    QStringLiteral("The chart entry has been changed but not written to the "
                                                   "portfolio.\nClose the window and lose the changes?"),
                                    CloseGuard::Kind::DiscardOrStay,
                                    {}});

    // The entries follow the area's file while the window is open.
    m_follower = new FileFollower(this, QStringLiteral("Edit Cross Ref File"), [this](const QStringList&) { fileChanged(); });

    // Opening: the window at its size first, so a message about the area read (a portfolio read
    // only in part) stands over it; then the areas, the current one selected (and read).
    resize(900, 440);
    fillSeaAreaList(lstAreas);
}

namespace {
// A value of the file shown in its box; one that is not a number shows as missing.
QString numberBoxText(float v) { return std::isfinite(v) ? storedNumberText(v) : QString(); }
// The file's whole records byte for byte (a short last one as it is).
std::vector<QByteArray> recordsAsRead(const QString& path)
{
    std::vector<QByteArray> out;
    QFile f(path);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    for (qsizetype at = 0; at < bytes.size(); at += PortfolioChart::RecordLength)
        out.push_back(bytes.mid(at, PortfolioChart::RecordLength));
    return out;
}
QString latitudeBoxText(float v) { return std::isfinite(v) ? FormatLatitude(v) : QString(); }
QString longitudeBoxText(float v) { return std::isfinite(v) ? FormatLongitude(v) : QString(); }
} // namespace

void FrmEditXrf::dropTrailingEmpty(std::vector<PortfolioChart>& list)
{
    while (!list.empty() && list.back().displayedName().isEmpty())
        list.pop_back();
}

void FrmEditXrf::refillEntries(int select)
{
    m_filling = true;
    List1->clear();
    for (const PortfolioChart& c : m_list)
        List1->addItem(c.displayedName());
    m_selected = (select >= 0 && select < static_cast<int>(m_list.size())) ? select : -1;
    List1->setCurrentRow(m_selected);
    m_filling = false;
    // The boxes show the entry the list highlights, or nothing: a command that follows acts on
    // what is shown (after a delete, the boxes must not still hold the entry deleted).
    showEntry(m_selected);
}

void FrmEditXrf::showEntry(int row)
{
    const bool none = row < 0 || row >= static_cast<int>(m_list.size());
    const PortfolioChart c = none ? PortfolioChart() : m_list[static_cast<size_t>(row)];
    if (none) {
        for (QLineEdit* box : {txtChartNo, txtChartName, txtChartScale, txtUpperLat, txtLowerLat, txtLowerLon, txtUpperLon})
            m_boxes.clear(box);
    } else {
        m_boxes.fillText(txtChartNo, c.number(), c.chartNo);
        m_boxes.fillText(txtChartName, c.displayedName(), c.chartName);
        m_boxes.fill(txtChartScale, numberBoxText(c.chartScale), c.chartScale);
        m_boxes.fill(txtUpperLat, latitudeBoxText(c.upperLat), c.upperLat);
        m_boxes.fill(txtLowerLat, latitudeBoxText(c.lowerLat), c.lowerLat);
        m_boxes.fill(txtLowerLon, longitudeBoxText(c.lowerLon), c.lowerLon);
        m_boxes.fill(txtUpperLon, longitudeBoxText(c.upperLon), c.upperLon);
    }
    m_shownTexts = boxTexts();
}

QStringList FrmEditXrf::boxTexts() const
{
    QStringList texts;
    for (const QLineEdit* box :
         {txtChartNo, txtChartName, txtChartScale, txtUpperLat, txtLowerLat, txtLowerLon, txtUpperLon})
        texts << box->text().trimmed();
    return texts;
}

bool FrmEditXrf::holdsTypedChanges() const
{
    return m_selected >= 0 && boxTexts() != m_shownTexts;
}

void FrmEditXrf::reject()
{
    if (!m_guard->mayClose())
        return;
    QDialog::reject();
}

QString FrmEditXrf::leaveQuestion()
{
    return QStringLiteral("The chart entry has been changed but not written to the portfolio.\n"
                          "Leave it and lose the changes?");
}

void FrmEditXrf::areaChosen(int row)
{
    if (m_filling || row < 0)
        return;
    const QString area = lstAreas->item(row)->text().trimmed();
    const QString path = portfolioPath(appFolder(), area);
    QString error;
    auto records = readPortfolioRecords(path, &error);
    // A file that cannot be read is not taken (its message says why): the area, its entries and
    // the entry shown stay as they were, with whatever was typed into its boxes.
    if (!records) {
        ShowMessage(QStringLiteral("The chart portfolio ") + area + QStringLiteral(" could not be read.\n") + error,
                    ApplicationTitle(), MessageIcon::Exclamation, this);
        keepListRow(lstAreas, m_areaRow, m_filling);
        return;
    }
    // An entry typed and not written is dropped only when the user says so; kept, the area and
    // the entry shown stay.
    if (!m_guard->mayDiscard(leaveQuestion())) {
        keepListRow(lstAreas, m_areaRow, m_filling);
        return;
    }
    m_areaRow = row;
    m_area = area;
    m_readOk = true;
    m_list = std::move(*records);
    m_asRead = recordsAsRead(path);
    dropTrailingEmpty(m_list);
    refillEntries(-1);
    sayFollowNote(lblFollowNote, {});
    m_follower->follow({path});
    // A file with stray bytes or values that are not what a chart holds is shown as read, but
    // it is not written back over without asking: what could not be read would be lost.
    m_readInPart = readInPartText(path);
    if (m_readInPart.isEmpty())
        return;
    ShowMessage(QStringLiteral("The chart portfolio ") + m_area + QStringLiteral(" was read only in part.\n")
                    + QStringLiteral("File: ") + QDir::toNativeSeparators(path) + QLatin1Char('\n') + m_readInPart
                    + QStringLiteral("\nA value that could not be read shows as missing. The file is not written "
                                     "without asking."),
                ApplicationTitle(), MessageIcon::Exclamation, this);
}

QString FrmEditXrf::readInPartText(const QString& path)
{
    const LoadProblems problems = readPortfolioFile(path).problems;
    QStringList lines;
    if (!problems.fileFault.isEmpty())
        lines << problems.fileFault;
    for (const RecordProblem& p : problems.records)
        lines << QStringLiteral("Record %1: %2.").arg(p.record).arg(p.faults.join(QStringLiteral("; ")));
    return lines.join(QLatin1Char('\n'));
}

void FrmEditXrf::fileChanged()
{
    if (m_area.isEmpty())
        return;
    const QString path = portfolioPath(appFolder(), m_area);
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        // The entries stay as they were read until the file is there again.
        sayFollowNote(lblFollowNote, fileGoneText(path));
        return;
    }
    QString error;
    std::optional<std::vector<PortfolioChart>> records = readPortfolioRecords(path, &error);
    if (!records) {
        // Another program part-way through the file: the entries stay until it reads.
        sayFollowNote(lblFollowNote, shownPath + QStringLiteral(": ") + error);
        return;
    }
    std::vector<PortfolioChart> list = std::move(*records);
    dropTrailingEmpty(list);
    const bool chosen = m_selected >= 0 && m_selected < static_cast<int>(m_list.size());
    const QString number = chosen ? m_list[static_cast<size_t>(m_selected)].number() : QString();
    const QString name = chosen ? m_list[static_cast<size_t>(m_selected)].displayedName() : QString();
    // The chosen entry by its chart number: where it was when it is still there, else the first
    // line that holds its chart.
    int at = -1;
    if (chosen) {
        if (m_selected < static_cast<int>(list.size()) && list[static_cast<size_t>(m_selected)].number() == number)
            at = m_selected;
        for (size_t i = 0; at < 0 && i < list.size(); ++i)
            if (list[i].number() == number)
                at = static_cast<int>(i);
    }
    const bool typed = holdsTypedChanges();
    if (chosen && at < 0 && typed) {
        // The values typed stay with the entry they were typed for, and so does the list: a
        // command made now finds the entry gone from the file and writes nothing.
        sayFollowNote(lblFollowNote,
                      QStringLiteral("%1 is no longer in %2 (another program or window changed it); the values you "
                                     "typed are kept (not written). Choose the area again to see the file as it stands.")
                          .arg(name, shownPath));
        return;
    }
    const QStringList typedTexts = boxTexts();
    const QStringList shownBefore = m_shownTexts;
    m_list = std::move(list);
    m_asRead = recordsAsRead(path);
    m_readOk = true;
    m_readInPart = readInPartText(path);
    refillEntries(at);
    QString said;
    if (chosen && at < 0) {
        said = chosenItemGoneText(name, path);
    } else if (typed) {
        QLineEdit* const boxes[] = {txtChartNo, txtChartName, txtChartScale, txtUpperLat, txtLowerLat, txtLowerLon, txtUpperLon};
        for (qsizetype i = 0; i < typedTexts.size() && i < qsizetype(std::size(boxes)); ++i)
            if (typedTexts[i] != shownBefore.value(i))
                boxes[i]->setText(typedTexts[i]);
        said = QStringLiteral("%1 was changed by another program or window; the values you typed are kept (not "
                              "written). Click Modify Entry to write them over the entry as it stands.")
                   .arg(shownPath);
    }
    if (said.isEmpty() && !m_readInPart.isEmpty())
        said = shownPath + QStringLiteral(" was read only in part:\n") + m_readInPart;
    sayFollowNote(lblFollowNote, said);
}

void FrmEditXrf::entryChosen(int row)
{
    if (m_filling || row < 0 || row >= static_cast<int>(m_list.size()))
        return;
    if (row != m_selected && !m_guard->mayDiscard(leaveQuestion())) {
        keepListRow(List1, m_selected, m_filling);
        return;
    }
    m_selected = row;
    showEntry(row);
}

PortfolioChart FrmEditXrf::entryFromBoxes(const PortfolioChart& start, bool onlyChanged) const
{
    // A box the user left as shown gives back the entry's stored value exactly (its name with
    // its padding, its position to the last digit, not to the hundredth of a minute shown); with
    // `onlyChanged` it leaves `start`'s field as it is (the record as the file holds it now).
    PortfolioChart c = start;
    auto typedText = [this](const QLineEdit* box, int width) {
        return m_boxes.changed(box) ? box->text().trimmed().left(width).leftJustified(width, QLatin1Char(' '))
                                    : m_boxes.text(box);
    };
    const auto take = [&](const QLineEdit* box) { return !onlyChanged || m_boxes.changed(box); };
    if (take(txtChartNo))
        c.chartNo = typedText(txtChartNo, 16);
    if (take(txtChartName))
        c.chartName = typedText(txtChartName, 64);
    if (take(txtChartScale))
        c.chartScale = m_boxes.field(txtChartScale, kPortfolioScale).value;
    if (take(txtUpperLat))
        c.upperLat = m_boxes.latitude(txtUpperLat).value;
    if (take(txtLowerLat))
        c.lowerLat = m_boxes.latitude(txtLowerLat).value;
    if (take(txtLowerLon))
        c.lowerLon = m_boxes.longitude(txtLowerLon).value;
    if (take(txtUpperLon))
        c.upperLon = m_boxes.longitude(txtUpperLon).value;
    return c;
}

bool FrmEditXrf::entryChosenFor(const char* action)
{
    if (m_readOk && m_selected >= 0 && m_selected < static_cast<int>(m_list.size()))
        return true;
    ShowMessage(QStringLiteral("The chart entry was not ") + QString::fromLatin1(action)
                    + QStringLiteral(".\nNo entry is chosen: click one in the Chart List first."),
                ApplicationTitle(), MessageIcon::Exclamation, this);
    return false;
}

bool FrmEditXrf::entryTyped(const char* action)
{
    const QString lead = QStringLiteral("The chart entry was not ") + QString::fromLatin1(action) + QStringLiteral(".\n");
    auto refuse = [&](const QString& why) {
        ShowMessage(lead + why, ApplicationTitle(), MessageIcon::Exclamation, this);
        return false;
    };
    // The scale is stored as the portfolio's reader takes it: a scale it refuses would drop the
    // chart from the portfolio.
    if (const EntryCheck check = m_boxes.field(txtChartScale, kPortfolioScale); !check.ok)
        return refuse(EntryRefusal(QStringLiteral("Chart Scale"), txtChartScale->text(), check));
    const struct {
        const char* label;
        const QLineEdit* box;
        bool latitude;
    } boxes[] = {
        {"Upper Lat", txtUpperLat, true},
        {"Lower Lat", txtLowerLat, true},
        {"Lower Lon", txtLowerLon, false},
        {"Upper Lon", txtUpperLon, false},
    };
    for (const auto& b : boxes) {
        const EntryCheck check = b.latitude ? m_boxes.latitude(b.box) : m_boxes.longitude(b.box);
        if (!check.ok)
            return refuse(EntryRefusal(QString::fromLatin1(b.label), b.box->text(), check));
    }
    const PortfolioChart typed = entryFromBoxes(PortfolioChart());
    // Bounds the wrong way round are refused as the portfolio's reader refuses them (it checks
    // named entries only), naming the box out of place.
    if (!typed.isEmpty())
        for (const PortfolioOrderFault& f : portfolioOrderFaults(typed)) {
            const QLineEdit* box = f.field == &PortfolioChart::lowerLat ? txtLowerLat : txtUpperLon;
            const QString label = box == txtLowerLat ? QStringLiteral("Lower Lat") : QStringLiteral("Upper Lon");
            return refuse(EntryRefusal(label, box->text(), EntryCheck{.ok = false, .value = 0, .why = f.why}));
        }
    // Whatever else the reader would refuse (a chart number that is no file name, say).
    if (const QStringList faults = portfolioChartFaults(typed); !faults.isEmpty())
        return refuse(faults.join(QStringLiteral("; ")));
    return true;
}

bool FrmEditXrf::changeFile(Change change)
{
    if (!m_readInPart.isEmpty()
        && !AskYesNo(QStringLiteral("The chart portfolio ") + m_area + QStringLiteral(" was read only in part:\n")
                         + m_readInPart
                         + QStringLiteral("\nWriting it replaces the file with the entries listed here, and what "
                                          "could not be read is lost. Write it anyway?"),
                     ApplicationTitle(), this, DefaultButton::No))
        return false;
    const int length = PortfolioChart::RecordLength;
    const size_t s = static_cast<size_t>(m_selected);
    const QByteArray chosenAsRead = s < m_asRead.size() ? m_asRead[s] : QByteArray();
    const QString chosenNumber = m_list[s].number();
    const bool dropUnread = !m_readInPart.isEmpty(); // the user agreed to lose what was not read
    std::vector<QByteArray> records;
    int select = -1;
    QString error;
    const QString path = portfolioPath(appFolder(), m_area);
    const HeldFileWrite done = changeHeldFile(
        path,
        [&](QByteArray& bytes, QString* why) {
            records.clear();
            const qsizetype whole = bytes.size() / length;
            for (qsizetype r = 0; r < whole; ++r)
                records.push_back(bytes.mid(r * length, length));
            QByteArray tail = bytes.mid(whole * length);
            if (dropUnread && !tail.isEmpty()) {
                // The partial record the window showed (padded as read) stands for it.
                if (s + 1 == m_asRead.size() && m_asRead[s].size() < length && tail == m_asRead[s])
                    records.push_back(tail.leftJustified(length, '\0'));
                tail.clear();
            }
            // The chosen entry in the file as it stands: where it was, unchanged; else the one
            // record that is still as it was read; else the record in its place that still
            // holds its chart (another program changed its other fields: the boxes changed here
            // go over them).
            HeldRecord chosen;
            chosen.number = qint64(s) + 1;
            chosen.asRead = chosenAsRead;
            chosen.sameItem = [&](const QByteArray& r) { return PortfolioChart::unpack(r).number() == chosenNumber; };
            QByteArray standing;
            for (const QByteArray& r : records)
                standing += r;
            const int at = static_cast<int>(findHeldRecord(standing, length, chosen)) - 1;
            if (at < 0) {
                *why = QStringLiteral("The entry %1 is no longer in the file %2 as it was read (another program "
                                      "has changed the file); nothing was written. Choose the area again to see "
                                      "the file as it stands.")
                           .arg(chosenNumber, QDir::toNativeSeparators(path));
                return false;
            }
            const size_t a = static_cast<size_t>(at);
            switch (change) {
            case Change::Modify:
                records[a] = entryFromBoxes(PortfolioChart::unpack(records[a]), true).pack().left(length).leftJustified(length, '\0');
                select = at;
                break;
            case Change::Insert: {
                PortfolioChart fresh = entryFromBoxes(PortfolioChart());
                fresh.spareChar1 = 0;
                fresh.spareChar2 = 0;
                records.insert(records.begin() + at + 1, fresh.pack().left(length).leftJustified(length, '\0'));
                select = at + 1;
                break;
            }
            case Change::Delete:
                records.erase(records.begin() + at);
                // The records after it end in CR LF, as the file's own editor leaves them.
                for (size_t i = a; i < records.size(); ++i) {
                    records[i][length - 2] = '\r';
                    records[i][length - 1] = '\n';
                }
                select = at;
                break;
            }
            // Trailing entries without a chart number go (at most eleven of them).
            for (int k = 0; k < 11 && !records.empty() && PortfolioChart::unpack(records.back()).number().isEmpty(); ++k)
                records.pop_back();
            bytes.clear();
            for (const QByteArray& r : records)
                bytes += r;
            bytes += tail;
            return true;
        },
        &error);
    if (done != HeldFileWrite::Written) {
        ShowMessage(QStringLiteral("The chart portfolio ") + m_area + QStringLiteral(" was not written.\n") + error,
                    ApplicationTitle(), MessageIcon::Exclamation, this);
        return false;
    }
    // The list shows the file as written: another program's edit included.
    m_asRead = records;
    m_list.clear();
    for (const QByteArray& r : records)
        m_list.push_back(PortfolioChart::unpack(r));
    dropTrailingEmpty(m_list);
    m_readInPart.clear(); // the file now holds what the list shows
    refillEntries(std::min(select, static_cast<int>(m_list.size()) - 1));
    return true;
}

bool FrmEditXrf::insertEntryAfter()
{
    if (!entryChosenFor("added"))
        return false;
    if (!entryTyped("added"))
        return false;
    return changeFile(Change::Insert);
}

bool FrmEditXrf::deleteEntry()
{
    if (!entryChosenFor("deleted"))
        return false;
    return changeFile(Change::Delete);
}

bool FrmEditXrf::modifyEntry()
{
    if (!entryChosenFor("changed"))
        return false;
    if (!entryTyped("changed"))
        return false;
    return changeFile(Change::Modify);
}

} // namespace corvane
