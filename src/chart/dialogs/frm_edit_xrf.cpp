#include "chart/dialogs/frm_edit_xrf.h"

#include "chart/dialogs/chart_lists.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/close_guard.h"
#include "foundation/windows/text_room.h"
#include "platform/folders.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/window_keys.h"
#include "platform/record_file.h"
#include "platform/number_text.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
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

    // Opening: the areas, the current one selected (and read).
    fillSeaAreaList(lstAreas);
    resize(900, 440);
}

namespace {
// A value of the file shown in its box; one that is not a number shows as missing.
QString numberBoxText(float v) { return std::isfinite(v) ? storedNumberText(v) : QString(); }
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
    dropTrailingEmpty(m_list);
    refillEntries(-1);
    m_readInPart.clear();
    // A file with stray bytes or values that are not what a chart holds is shown as read, but
    // it is not written back over without asking: what could not be read would be lost.
    const LoadProblems problems = readPortfolioFile(path).problems;
    if (problems.empty())
        return;
    QStringList lines;
    if (!problems.fileFault.isEmpty())
        lines << problems.fileFault;
    for (const RecordProblem& p : problems.records)
        lines << QStringLiteral("Record %1: %2.").arg(p.record).arg(p.faults.join(QStringLiteral("; ")));
    m_readInPart = lines.join(QLatin1Char('\n'));
    ShowMessage(QStringLiteral("The chart portfolio ") + m_area + QStringLiteral(" was read only in part.\n")
                    + QStringLiteral("File: ") + QDir::toNativeSeparators(path) + QLatin1Char('\n') + m_readInPart
                    + QStringLiteral("\nA value that could not be read shows as missing. The file is not written "
                                     "without asking."),
                ApplicationTitle(), MessageIcon::Exclamation, this);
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

PortfolioChart FrmEditXrf::entryFromBoxes(const PortfolioChart& start) const
{
    // A box the user left as shown gives back the entry's stored value exactly (its name with
    // its padding, its position to the last digit, not to the hundredth of a minute shown).
    PortfolioChart c = start;
    auto typedText = [this](const QLineEdit* box, int width) {
        return m_boxes.changed(box) ? box->text().trimmed().left(width).leftJustified(width, QLatin1Char(' '))
                                    : m_boxes.text(box);
    };
    c.chartNo = typedText(txtChartNo, 16);
    c.chartName = typedText(txtChartName, 64);
    c.chartScale = m_boxes.field(txtChartScale, kPortfolioScale).value;
    c.upperLat = m_boxes.latitude(txtUpperLat).value;
    c.lowerLat = m_boxes.latitude(txtLowerLat).value;
    c.lowerLon = m_boxes.longitude(txtLowerLon).value;
    c.upperLon = m_boxes.longitude(txtUpperLon).value;
    return c;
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

bool FrmEditXrf::rewrite(std::vector<PortfolioChart> list, int select)
{
    // Trailing entries without a chart number go (at most eleven of them).
    for (int k = 0; k < 11 && !list.empty() && list.back().number().isEmpty(); ++k)
        list.pop_back();
    if (!m_readInPart.isEmpty()
        && !AskYesNo(QStringLiteral("The chart portfolio ") + m_area + QStringLiteral(" was read only in part:\n")
                         + m_readInPart
                         + QStringLiteral("\nWriting it replaces the file with the entries listed here, and what "
                                          "could not be read is lost. Write it anyway?"),
                     ApplicationTitle(), this, DefaultButton::No))
        return false;
    QString error;
    if (!writePortfolioFile(portfolioPath(appFolder(), m_area), list, &error)) {
        ShowMessage(QStringLiteral("The chart portfolio ") + m_area
                        + QStringLiteral(" could not be written; the file is as it was.\n") + error,
                    ApplicationTitle(), MessageIcon::Exclamation, this);
        return false;
    }
    m_list = std::move(list);
    m_readInPart.clear();   // the file now holds what the list shows
    refillEntries(select);
    return true;
}

bool FrmEditXrf::insertEntryAfter()
{
    if (!m_readOk || m_selected < 0 || m_selected >= static_cast<int>(m_list.size()))
        return false;
    if (!entryTyped("added"))
        return false;
    const size_t s = static_cast<size_t>(m_selected);
    std::vector<PortfolioChart> list(m_list.begin(), m_list.begin() + static_cast<long>(s) + 1);
    PortfolioChart fresh = entryFromBoxes(PortfolioChart());
    fresh.spareChar1 = 0;
    fresh.spareChar2 = 0;
    list.push_back(fresh);
    list.insert(list.end(), m_list.begin() + static_cast<long>(s) + 1, m_list.end());
    return rewrite(std::move(list), m_selected + 1);
}

bool FrmEditXrf::deleteEntry()
{
    if (!m_readOk || m_selected < 0 || m_selected >= static_cast<int>(m_list.size()))
        return false;
    const size_t s = static_cast<size_t>(m_selected);
    std::vector<PortfolioChart> list(m_list.begin(), m_list.begin() + static_cast<long>(s));
    for (size_t i = s + 1; i < m_list.size(); ++i) {
        PortfolioChart c = m_list[i];
        c.spareChar1 = 13;
        c.spareChar2 = 10;
        list.push_back(c);
    }
    const int select = std::min(m_selected, static_cast<int>(list.size()) - 1);
    return rewrite(std::move(list), select);
}

bool FrmEditXrf::modifyEntry()
{
    if (!m_readOk || m_selected < 0 || m_selected >= static_cast<int>(m_list.size()))
        return false;
    if (!entryTyped("changed"))
        return false;
    std::vector<PortfolioChart> list = m_list;
    list[static_cast<size_t>(m_selected)] = entryFromBoxes(list[static_cast<size_t>(m_selected)]);
    return rewrite(std::move(list), m_selected);
}

} // namespace corvane
