#include "chart/dialogs/frm_load_chart.h"

#include "chart/chart_choice.h"
#include "chart/chart_state.h"
#include "chart/dialogs/chart_preview.h"
#include "chart/dialogs/chart_lists.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/text_room.h"
#include "platform/folders.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/list_choice.h"
#include "platform/record_file.h"
#include "platform/number_text.h"
#include "platform/gui/window_keys.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace corvane {

namespace {
bool isTypedCharacter(QEvent* event)
{
    return typedCharacter(event).has_value();
}

const int kFilters[] = {1000, 5000, 10000, 20000, 30000, 40000, 50000, 70000, 100000, 150000, 200000};
}

FrmLoadChart::FrmLoadChart(QWidget* parent) : QDialog(parent)
{
    holdOpeningSizeAsMinimum(this);
    setWindowTitle(QStringLiteral("Select Chart"));
    setModal(true);

    auto* areaFrame = new QGroupBox(QStringLiteral(" Sea Area"), this);
    lblInstructions = new QLabel(areaFrame);
    lblInstructions->setWordWrap(true);
    lstAreas = new QListWidget(areaFrame);
    lstAreas->setObjectName(QStringLiteral("lstAreas"));
    auto* filterLabel = new QLabel(QStringLiteral("Select scale to filter displayed Charts"), areaFrame);
    Text1 = new QLineEdit(QStringLiteral("1:"), areaFrame);
    Text1->setReadOnly(true);
    Text1->setMaximumWidth(30);
    cmbScale = new QComboBox(areaFrame);
    cmbScale->setObjectName(QStringLiteral("cmbScale"));
    cmbScale->setEditable(true);
    cmbScale->setInsertPolicy(QComboBox::NoInsert);
    auto* areaLayout = new QVBoxLayout(areaFrame);
    areaLayout->addWidget(lblInstructions);
    areaLayout->addWidget(lstAreas, 1);
    areaLayout->addWidget(filterLabel);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(Text1);
    filterRow->addWidget(cmbScale, 1);
    areaLayout->addLayout(filterRow);

    auto* chartFrame = new QGroupBox(QStringLiteral("Chart Selection"), this);
    auto* searchLabel = new QLabel(QStringLiteral("Type in search letters eg wes for Western"), chartFrame);
    txtSearch = new QLineEdit(chartFrame);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(QStringLiteral("Search Again"), chartFrame);
    List1 = new QListWidget(chartFrame);
    List1->setObjectName(QStringLiteral("List1"));
    auto* chartLayout = new QVBoxLayout(chartFrame);
    chartLayout->addWidget(searchLabel);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    chartLayout->addLayout(searchRow);
    chartLayout->addWidget(List1, 1);

    auto* previewFrame = new QGroupBox(QStringLiteral("Chart Overview"), this);
    GdViewer1 = new ChartPreview(previewFrame);
    lblChartNumber = new QLabel(previewFrame);
    lblChartNumber->setFrameShape(QFrame::Box);
    lblChartNumber->setMinimumWidth(100);
    // One line's height, as the scale box beside it: the preview above takes the frame's room.
    lblChartNumber->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    txtScale = new QLineEdit(previewFrame);
    txtScale->setReadOnly(true);
    txtScale->setBackgroundRole(QPalette::Button);
    auto* previewLayout = new QGridLayout(previewFrame);
    previewLayout->addWidget(GdViewer1, 0, 0, 1, 2);
    previewLayout->addWidget(new QLabel(QStringLiteral("Chart Number"), previewFrame), 1, 0);
    previewLayout->addWidget(lblChartNumber, 1, 1);
    previewLayout->addWidget(new QLabel(QStringLiteral("Scale"), previewFrame), 2, 0);
    previewLayout->addWidget(txtScale, 2, 1);
    previewLayout->setRowStretch(0, 1);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdGenerateCSV = new QPushButton(QStringLiteral("Generate Chart CSV file"), this);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdSearch->setAutoDefault(false);
    cmdGenerateCSV->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(areaFrame, 1);
    top->addWidget(chartFrame, 1);
    top->addWidget(previewFrame, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    layout->addWidget(cmdGenerateCSV, 0, Qt::AlignLeft);

    // Opening.
    m_saved = Config;
    txtSearch->clear();
    for (int f : kFilters)
        cmbScale->addItem(QString::number(f));
    // The stored filter is shown on its entry when it has one, so the arrows step on from it.
    const QString filterText = numtext::singleLocaleText(Config.ChartScaleFilter);
    cmbScale->setCurrentIndex(cmbScale->findText(filterText));
    cmbScale->setEditText(filterText);
    lblInstructions->setText(
        QStringLiteral("The sea areas installed on your PC are shown below. Click an area and the charts contained "
                       "are shown in the list on the right\nClick on a chart to see a thumbnail. The OK button closes "
                       "the window and displays the selected chart."));
    m_filling = true;
    fillSeaAreaList(lstAreas);
    m_filling = false;
    m_areaRow = lstAreas->currentRow();
    m_filterShown = filterText;
    fillCharts(true);
    cmdOK->setEnabled(false);

    // A click on the area already chosen reads it again.
    onLineChosen(lstAreas, this, [this](int row) { areaChosen(row); }, LineChosenByCode::Runs);
    lstAreas->installEventFilter(this);
    // An entry chosen from the filter's list filters; the text typed is read at OK.
    onEntryChosen(cmbScale, this, [this](int index) { filterChosen(index); });
    onLineChosen(List1, this, [this](int row) { chartChosen(row); }, LineChosenByCode::Runs);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        chartChosen(List1->row(item));
        if (!m_chosenPath.isEmpty())
            accept(false);
    });
    connect(txtSearch, &QLineEdit::textChanged, this, &FrmLoadChart::searchChanged);
    connect(cmdSearch, &QPushButton::clicked, this, &FrmLoadChart::searchAgain);
    connect(cmdOK, &QPushButton::clicked, this, [this] { accept(true); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOK, cmdCancel);
    connect(cmdGenerateCSV, &QPushButton::clicked, this, &FrmLoadChart::generateChartList);
    resize(900, 480);
}

void FrmLoadChart::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    txtSearch->setFocus();
}

float FrmLoadChart::filterValue() const
{
    // The scale as typed, whole; a text that is no number filters nothing (every chart listed)
    // until OK refuses it by the box's name, never read by its leading figures.
    return static_cast<float>(numtext::typedNumber(cmbScale->currentText()).value_or(0.0));
}

QString FrmLoadChart::selectedArea() const
{
    const QListWidgetItem* item = lstAreas->currentItem();
    return item ? item->text().trimmed() : QString();
}

void FrmLoadChart::fillCharts(bool inclusive)
{
    m_filling = true;
    List1->clear();
    m_shown = chartsPassingFilter(ChartPortfolio, filterValue(), inclusive);
    for (const PortfolioChart& c : m_shown)
        List1->addItem(c.displayedName());
    m_shown.emplace_back(); // the spare
    m_filling = false;
}

bool FrmLoadChart::areaChosen(int row)
{
    if (m_filling || row < 0)
        return false;
    // An area whose portfolio cannot be used is not taken (its message says why): the area
    // listed, its charts and the chart chosen stay as they were, for another choice.
    if (!ChooseChartPortfolio(lstAreas->item(row)->text())) {
        keepListRow(lstAreas, m_areaRow, m_filling);
        return false;
    }
    const bool sameArea = row == m_areaRow;
    m_areaRow = row;
    fillCharts(false);
    m_filterShown = cmbScale->currentText();
    // The area read again (clicked again, or a filter entry chosen) keeps the chart chosen while
    // it is still listed: its line is highlighted again, with its number, scale and picture.
    const int kept = sameArea ? listedRowOf(m_chosenNumber) : -1;
    if (kept >= 0) {
        selectListRow(List1, kept, [this](int r) { chartChosen(r); });
        return true;
    }
    // A chart chosen in another area does not go with this one, nor one the filter no longer
    // lists: choose again. Its number, scale and picture go with it.
    m_chosenPath.clear();
    m_chosenNumber.clear();
    lblChartNumber->clear();
    txtScale->clear();
    GdViewer1->clearPicture();
    cmdOK->setEnabled(false);
    return true;
}

int FrmLoadChart::listedRowOf(const QString& number) const
{
    if (number.isEmpty())
        return -1;
    // The line whose click chooses that chart (a click takes the last chart of its name).
    for (int row = List1->count() - 1; row >= 0; --row) {
        const int match = lastChartNamed(m_shown, TrimAtNul(List1->item(row)->text()));
        if (match >= 0 && m_shown[static_cast<size_t>(match)].number() == number)
            return row;
    }
    return -1;
}

void FrmLoadChart::filterChosen(int index)
{
    if (index < 0 || index >= cmbScale->count())
        return;
    const float before = Config.ChartScaleFilter;
    Config.ChartScaleFilter = cmbScale->itemText(index).toFloat();
    if (lstAreas->currentRow() < 0 || areaChosen(lstAreas->currentRow()))
        return;
    // The area's charts could not be read again: the filter they are listed by stays too.
    Config.ChartScaleFilter = before;
    cmbScale->setCurrentIndex(cmbScale->findText(m_filterShown));
    cmbScale->setEditText(m_filterShown);
}

void FrmLoadChart::chartChosen(int row)
{
    if (m_filling || row < 0 || row >= List1->count())
        return;
    const QString text = TrimAtNul(List1->item(row)->text());
    const int match = lastChartNamed(m_shown, text);
    if (match >= 0) {
        const PortfolioChart& c = m_shown[static_cast<size_t>(match)];
        const QString path = chartPathFor(appFolder(), c.number());
        if (!path.isEmpty()) {
            m_chosenNumber = c.number();
            m_chosenScale = c.chartScale;
            m_chosenPath = path;
        }
    }
    if (m_chosenPath.isEmpty())
        return;
    cmdOK->setEnabled(List1->count() > 0);
    lblChartNumber->setText(m_chosenNumber);
    GdViewer1->showPicture(chartFile(m_chosenPath, QStringLiteral(".tif")));
    txtScale->setText(numtext::formatLocale(m_chosenScale, QStringLiteral("0")));
    m_chartLine = QString::number(row + 1) + QLatin1Char(',') + withoutFirstComma(text).trimmed() + QLatin1Char(',')
                + m_chosenNumber;
}

void FrmLoadChart::searchChanged(const QString& text)
{
    const int hit = searchChartNames(m_shown, text, 0);
    if (hit < 0 || hit >= List1->count())
        return;
    m_searchPos = hit;
    selectListRow(List1, hit, [this](int row) { chartChosen(row); });
}

void FrmLoadChart::searchAgain()
{
    const int hit = searchChartNames(m_shown, txtSearch->text(), m_searchPos + 1);
    if (hit < 0 || hit >= List1->count()) {
        m_searchPos = -1;
        return;
    }
    m_searchPos = hit;
    selectListRow(List1, hit, [this](int row) { chartChosen(row); });
}

void FrmLoadChart::accept(bool readFilter)
{
    if (m_chosenPath.isEmpty())
        return;
    std::optional<float> filter;
    if (readFilter) {
        // The typed filter is stored: checked against the stored field's range first.
        const EntryCheck check = CheckFieldEntry(config_fields::kChartScaleFilter, cmbScale->currentText());
        if (!check.ok) {
            ShowMessage(EntryRefusal(QStringLiteral("Scale filter"), cmbScale->currentText(), check),
                        ApplicationTitle(), MessageIcon::Exclamation, this);
            cmbScale->setFocus();
            return;
        }
        filter = check.value;
    }
    if (!takeChosenChart(selectedArea(), m_chosenPath, filter, false))
        return;
    m_accepted = true;
    QDialog::done(QDialog::Accepted);
}

void FrmLoadChart::done(int r)
{
    if (!m_accepted) {
        Config = m_saved;
        ReadChartPortfolio();
        QDialog::done(QDialog::Rejected);
        return;
    }
    QDialog::done(r);
}

bool FrmLoadChart::generateChartList()
{
    const QString area = Config.PortfolioName.trimmed();
    const QString path = chartListPath(appFolder(), area);
    std::vector<ChartListLine> lines;
    // Reading the calibrations for the list shows none of these charts: the "-" key must still
    // go back through the charts that were shown.
    const std::vector<QString> history = ChartHistory;
    const int count = static_cast<int>(m_shown.size()) - 1;
    for (int i = 0; i < count && i < List1->count(); ++i) {
        List1->setCurrentRow(i);
        chartChosen(i);
        Config.TidalAreaName = selectedArea();
        Config.ChartPath = m_chosenPath;
        ChartListLine l;
        l.id = i + 1;
        l.chartName = TrimAtNul(List1->item(i)->text()).trimmed();
        l.chartNumber = m_chosenNumber;
        l.area = area;
        if (ReadChartSettings()) {
            l.calibrated = true;
            l.chartScale = ChartScale;
            l.issueDate = ChartIssueDate;
            l.upperLat = ChartUpperLat;
            l.upperPixels = ChartUpperPixelY;
            l.lowerLat = ChartLowerLat;
            l.lowerPixels = ChartLowerPixelY;
            l.leftLon = ChartLeftLon;
            l.leftPixels = ChartLeftPixelX;
            l.rightLon = ChartRightLon;
            l.rightPixels = ChartRightPixelX;
        }
        lines.push_back(l);
    }
    ChartHistory = history;
    QString error;
    if (path.isEmpty() || !QFileInfo(QFileInfo(path).path()).isDir()
        || !writeFileAtomic(path, chartListCsv(lines), &error)) {
        ShowMessage(QStringLiteral("The chart list could not be written to ")
                        + QDir::toNativeSeparators(path.isEmpty() ? area : path)
                        + (error.isEmpty() ? QString() : QStringLiteral("\n") + error),
                    ApplicationTitle(), MessageIcon::Exclamation, this);
        return false;
    }
    return true;
}

bool FrmLoadChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstAreas && isTypedCharacter(event))
        return true; // the area list moves with the arrow keys only
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
