#include "chart/dialogs/frm_edit_chart.h"

#include "chart/chart_choice.h"
#include "chart/chart_state.h"
#include "chart/dialogs/chart_preview.h"
#include "chart/dialogs/chart_lists.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/close_guard.h"
#include "platform/gui/typed_keys.h"
#include "platform/file_follow.h"
#include "platform/gui/follow_note.h"
#include "platform/folders.h"
#include "platform/gui/list_choice.h"
#include "platform/record_file.h"
#include "platform/number_text.h"
#include "platform/gui/window_keys.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace corvane {

FrmEditChart::FrmEditChart(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Chart"));
    setModal(true);

    auto* selection = new QGroupBox(QStringLiteral("Chart Selection"), this);
    txtSearch = new QLineEdit(selection);
    cmdSearch = new QPushButton(QStringLiteral("Search Again"), selection);
    List1 = new QListWidget(selection);
    auto* selLayout = new QVBoxLayout(selection);
    selLayout->addWidget(new QLabel(QStringLiteral("Type in search letters eg wes for Western"), selection));
    selLayout->addWidget(txtSearch);
    selLayout->addWidget(cmdSearch);
    selLayout->addWidget(List1, 1);
    lblFollowNote = makeFollowNote(selection);
    lblFollowNote->setWordWrap(true);
    selLayout->addWidget(lblFollowNote);

    auto* params = new QGroupBox(QStringLiteral("Chart Parameters"), this);
    Preview = new QLabel(params);
    auto* pg = new QGridLayout(params);
    pg->addWidget(new QLabel(QStringLiteral("File Name"), params), 0, 0);
    pg->addWidget(Preview, 0, 1);
    int row = 1;
    auto addBox = [&](const char* label) {
        auto* e = new QLineEdit(params);
        pg->addWidget(new QLabel(QString::fromLatin1(label), params), row, 0);
        pg->addWidget(e, row, 1);
        ++row;
        return e;
    };
    txtScale = addBox("ChartScale");
    txtUpperLat = addBox("Upper Lat");
    txtUpperLon = addBox("Upper Lon");
    txtLowerLat = addBox("Lower Lat");
    txtLowerLon = addBox("Lower Lon");
    txtHeight = addBox("Height Pixels");
    txtWidth = addBox("Width Pixels");
    txtLeftPix = addBox("Left Edge Pixels");
    txtTopPix = addBox("Top Edge Pixels");
    txtRightPix = addBox("Right Edge Pixels");
    txtBottomPix = addBox("Bot. Edge Pixels");
    cmdAcceptChanges = new QPushButton(QStringLiteral("Change"), params);
    pg->addWidget(cmdAcceptChanges, row, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Select Sea Area"), this));
    cmbAreas = new QComboBox(this);
    cmbAreas->setEditable(false);
    cmbAreas->installEventFilter(this); // ignores typed characters
    right->addWidget(cmbAreas);
    GdViewer1 = new ChartPreview(this);
    right->addWidget(GdViewer1, 1);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    for (QPushButton* b : {cmdSearch, cmdAcceptChanges, cmdCancel, cmdOK})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(selection, 1);
    layout->addWidget(params, 1);
    layout->addLayout(right, 1);

    // Opening.
    m_follower = new FileFollower(this, QStringLiteral("Edit Chart Parameters"),
                                  [this](const QStringList& changed) { filesChanged(changed); });
    m_saved = Config;
    m_filling = true;
    for (const QString& area : listSeaAreas(appFolder()))
        cmbAreas->addItem(area);
    const int current = cmbAreas->findText(Config.PortfolioName.trimmed());
    cmbAreas->setCurrentIndex(current);
    m_areaIndex = current;
    m_filling = false;
    fillCharts();
    // OK waits for a chart: without one it would make an empty chart path current.
    cmdOK->setEnabled(false);
    // Nothing typed yet: a chart whose calibration cannot be read leaves the boxes as they are,
    // and that is no change of the user's.
    m_shownTexts = boxTexts();
    followShown();

    onEntryChosen(cmbAreas, this, [this](int index) { areaChosen(index); });
    onLineChosen(List1, this, [this](int row) { chartChosen(row); }, LineChosenByCode::Runs);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // A double-click takes the chart its first click showed; when the question at that
        // click kept the chart shown before, it takes nothing.
        if (List1->row(item) != m_shownRow)
            return;
        chartChosen(List1->row(item));
        accept();
    });
    connect(txtSearch, &QLineEdit::textChanged, this, &FrmEditChart::searchChanged);
    connect(cmdSearch, &QPushButton::clicked, this, &FrmEditChart::searchAgain);
    connect(cmdAcceptChanges, &QPushButton::clicked, this, &FrmEditChart::acceptChanges);
    connect(cmdOK, &QPushButton::clicked, this, &FrmEditChart::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmEditChart::reject);
    setWindowKeys(this, cmdOK, cmdCancel);
    // Parameters typed and not yet written with "Change" are not dropped without a question,
    // whichever way the window is closed (Cancel, Esc, the close box, OK).
    m_guard = new CloseGuard(this, {[this] { return holdsTypedChanges(); },
                                    QStringLiteral("The chart parameters have been changed but not saved.\n"
                                                   "Save them before the window closes?"),
                                    CloseGuard::Kind::SaveOrDiscard,
                                    [this] { return acceptChanges(); }});
    resize(980, 520);
}

QString FrmEditChart::switchQuestion()
{
    return QStringLiteral("The chart parameters have been changed but not saved.\n"
                          "Save them before another chart is shown?");
}

void FrmEditChart::fillCharts()
{
    m_filling = true;
    m_shownRow = -1;
    m_searchKept = -1;
    List1->clear();
    m_shown = ChartPortfolio;
    for (const PortfolioChart& c : m_shown)
        List1->addItem(c.displayedName());
    m_shown.emplace_back();
    m_filling = false;
}

void FrmEditChart::areaChosen(int index)
{
    if (m_filling || index < 0)
        return;
    const auto putAreaBack = [this] {
        m_filling = true;
        cmbAreas->setCurrentIndex(m_areaIndex);
        m_filling = false;
    };
    // An area whose portfolio cannot be used is not taken (its message says why): the area
    // shown, its charts, the chart chosen and its boxes stay as they were.
    std::optional<std::vector<PortfolioChart>> charts = readChosenPortfolio(cmbAreas->itemText(index));
    if (!charts) {
        putAreaBack();
        return;
    }
    // Typed parameters are saved, dropped or kept as the user answers; kept, the area shown stays.
    if (!m_guard->mayDiscard(switchQuestion())) {
        putAreaBack();
        return;
    }
    m_areaIndex = index;
    Config.PortfolioName = cmbAreas->itemText(index).trimmed();
    ChartPortfolio = std::move(*charts);
    fillCharts();
    // A chart chosen in another area does not go with this one: OK and "Change" wait for a
    // chart of this area.
    showNoChart();
    followShown();
}

void FrmEditChart::showNoChart()
{
    m_shownRow = -1;
    m_chosenPath.clear();
    m_chosenNumber.clear();
    m_chosenName.clear();
    m_edited = ChartCalibration{};
    m_asRead.reset();
    Preview->clear();
    setWindowTitle(QString());
    GdViewer1->clearPicture();
    for (QLineEdit* box : {txtScale, txtUpperLat, txtUpperLon, txtLowerLat, txtLowerLon, txtHeight, txtWidth,
                           txtLeftPix, txtTopPix, txtRightPix, txtBottomPix})
        m_boxes.clear(box);
    m_shownTexts = boxTexts();
    cmdOK->setEnabled(false);
    sayFollowNote(lblFollowNote, {});
    followShown();
}

void FrmEditChart::showRecord()
{
    const ChartCalibration& c = m_edited;
    m_boxes.fill(txtScale, storedNumberText(c.chartScale), c.chartScale);
    m_boxes.fill(txtUpperLat, FormatLatitude(c.upperLat), c.upperLat);
    m_boxes.fill(txtUpperLon, FormatLongitude(c.rightLon), c.rightLon);
    m_boxes.fill(txtLowerLat, FormatLatitude(c.lowerLat), c.lowerLat);
    m_boxes.fill(txtLowerLon, FormatLongitude(c.leftLon), c.leftLon);
    m_boxes.fill(txtHeight, storedNumberText(c.height), c.height);
    m_boxes.fill(txtWidth, storedNumberText(c.width), c.width);
    m_boxes.fill(txtLeftPix, storedNumberText(c.leftPixels), c.leftPixels);
    m_boxes.fill(txtTopPix, storedNumberText(c.upperPixels), c.upperPixels);
    m_boxes.fill(txtRightPix, storedNumberText(c.rightPixels), c.rightPixels);
    m_boxes.fill(txtBottomPix, storedNumberText(c.lowerPixels), c.lowerPixels);
    m_shownTexts = boxTexts();
}

void FrmEditChart::chartChosen(int row)
{
    if (m_filling || row < 0 || row >= List1->count())
        return;
    if (row == m_shownRow && holdsTypedChanges())
        return; // the boxes are this chart's already, with what was typed into them
    // Typed parameters are saved, dropped or kept as the user answers; kept, the chart shown
    // stays and so does its line in the list.
    if (row != m_shownRow && !m_guard->mayDiscard(switchQuestion())) {
        keepListRow(List1, m_shownRow, m_filling);
        return;
    }
    m_shownRow = row;
    m_searchKept = -1;
    const QString text = TrimAtNul(List1->item(row)->text());
    const int match = lastChartNamed(m_shown, text);
    if (match >= 0) {
        const PortfolioChart& c = m_shown[static_cast<size_t>(match)];
        const QString path = chartPathFor(appFolder(), c.number());
        if (!path.isEmpty()) {
            m_chosenNumber = c.number();
            m_chosenName = c.displayedName();
            m_chosenPath = path;
        }
    }
    if (m_chosenPath.isEmpty())
        return;
    sayFollowNote(lblFollowNote, {});
    followShown();
    // Every way a chart comes into the boxes (a click, the keys, the search letters, Search
    // Again) comes here: the number beside "File Name" and the title name the same chart.
    Preview->setText(m_chosenNumber);
    setWindowTitle(m_chosenName);
    QString error;
    auto record = readCalibration(chartFile(m_chosenPath, QStringLiteral(".cht")), 1, &error);
    if (!record) {
        // The boxes must not go on showing the chart before: "Change" would write its
        // calibration into this chart's file. They stand empty, to be filled whole by hand; the
        // issue date, which no box holds, is stored as 0, which the status bar shows as not known.
        m_edited = ChartCalibration{};
        m_asRead.reset();
        for (QLineEdit* box : {txtScale, txtUpperLat, txtUpperLon, txtLowerLat, txtLowerLon, txtHeight, txtWidth,
                               txtLeftPix, txtTopPix, txtRightPix, txtBottomPix})
            m_boxes.clear(box);
        m_shownTexts = boxTexts();
        GdViewer1->showPicture(chartFile(m_chosenPath, QStringLiteral(".tif")));
        cmdOK->setEnabled(false);
        ShowMessage(text + QStringLiteral("\nDoes not exist in List Click Settings") + QLatin1Char('\n') + error,
                    ApplicationTitle(), MessageIcon::Information, this);
        return;
    }
    m_edited = *record;
    m_asRead = *record;
    showRecord();
    GdViewer1->showPicture(chartFile(m_chosenPath, QStringLiteral(".tif")));
    cmdOK->setEnabled(true);
}

void FrmEditChart::followShown()
{
    QStringList files{portfolioPath(appFolder(), Config.PortfolioName.trimmed())};
    if (!m_chosenPath.isEmpty())
        files << chartFile(m_chosenPath, QStringLiteral(".cht"));
    m_follower->follow(files);
}

void FrmEditChart::filesChanged(const QStringList& changed)
{
    const QString xrf = portfolioPath(appFolder(), Config.PortfolioName.trimmed());
    QString said;
    if (changed.contains(followedPath(xrf))) {
        if (!QFileInfo::exists(xrf)) {
            // The list stays as it was read until the portfolio is there again.
            said = fileGoneText(xrf);
        } else if (std::optional<std::vector<PortfolioChart>> charts = readChosenPortfolio(Config.PortfolioName.trimmed())) {
            const bool chosen = m_shownRow >= 0 && !m_chosenNumber.isEmpty();
            const QString number = m_chosenNumber;
            const QString name = m_chosenName;
            ChartPortfolio = std::move(*charts);
            fillCharts();
            if (chosen) {
                const int at = findChartByNumber(m_shown, number);
                if (at >= 0 && at < List1->count()) {
                    // The chosen chart stays chosen by its number, wherever its line went and
                    // whatever it is called now.
                    keepListRow(List1, at, m_filling);
                    m_shownRow = at;
                    m_chosenName = m_shown[static_cast<size_t>(at)].displayedName();
                    setWindowTitle(m_chosenName);
                } else if (holdsTypedChanges()) {
                    // Typed values stay for the chart they were typed for; the list no longer
                    // holds it.
                    said = chosenItemGoneText(name, xrf);
                } else {
                    showNoChart();
                    said = chosenItemGoneText(name, xrf);
                }
            }
        }
    }
    const QString cht = m_chosenPath.isEmpty() ? QString() : chartFile(m_chosenPath, QStringLiteral(".cht"));
    if (!cht.isEmpty() && changed.contains(followedPath(cht))) {
        QString error;
        std::optional<ChartCalibration> record;
        if (!QFileInfo::exists(cht))
            said = fileGoneText(cht);
        else if (!(record = readCalibration(cht, 1, &error)))
            said = QDir::toNativeSeparators(cht) + QStringLiteral(": ") + error;
        if (record) {
            // The boxes show the file as it stands, but for the values typed and not saved,
            // which stay: "Change" writes those fields over the file as it stands.
            const QStringList typed = boxTexts();
            const QStringList shown = m_shownTexts;
            m_edited = *record;
            m_asRead = *record;
            showRecord();
            QLineEdit* const boxes[] = {txtScale, txtUpperLat, txtUpperLon, txtLowerLat, txtLowerLon, txtHeight,
                                        txtWidth, txtLeftPix, txtTopPix, txtRightPix, txtBottomPix};
            bool kept = false;
            for (qsizetype i = 0; i < typed.size() && i < qsizetype(std::size(boxes)); ++i)
                if (typed[i] != shown.value(i)) {
                    boxes[i]->setText(typed[i]);
                    kept = true;
                }
            if (kept)
                said = QStringLiteral("%1 was changed by another program or window; the values you typed are kept "
                                      "(not saved). Click Change to save them over the file as it stands.")
                           .arg(QDir::toNativeSeparators(cht));
            cmdOK->setEnabled(true);
        }
    }
    sayFollowNote(lblFollowNote, said);
    followShown();
}

void FrmEditChart::searchChanged(const QString& text)
{
    const int hit = searchChartNames(m_shown, text, 0);
    if (hit < 0 || hit >= List1->count())
        return;
    m_searchPos = hit;
    // The user kept the chart shown over the chart these letters found: the next letter that
    // finds the same chart does not ask again.
    if (hit == m_searchKept)
        return;
    selectListRow(List1, hit, [this](int row) { chartChosen(row); });
    m_searchKept = m_shownRow == hit ? -1 : hit;
}

void FrmEditChart::searchAgain()
{
    const int hit = searchChartNames(m_shown, txtSearch->text(), m_searchPos + 1);
    const bool found = hit >= 0 && hit < List1->count();
    // Past the last chart the letters find, no chart is chosen: typed parameters are saved,
    // dropped or kept first; kept, the chart shown stays chosen with its line.
    if (!found && !m_guard->mayDiscard(switchQuestion()))
        return;
    m_filling = true;
    List1->setCurrentRow(-1);
    List1->clearSelection();
    m_filling = false;
    if (!found) {
        m_searchPos = 0;
        // The boxes follow the list: nothing chosen, nothing shown, nothing for OK or "Change".
        showNoChart();
        return;
    }
    m_searchPos = hit;
    // The found line is chosen as by a click, which asks first over typed parameters and names
    // the chart in the title. Kept, the chart shown stays with its line and its title.
    List1->setCurrentRow(hit);
}

namespace {
// A typed position box checked as every window checks one (degrees within 90 or 180, minutes
// below 60), and here the hemisphere letter at the end as well: a calibration longitude
// without E or W would be taken as east without a word.
EntryCheck checkPositionBox(const QString& typed, bool latitude)
{
    const QString text = typed.trimmed();
    const QString letters = latitude ? QStringLiteral("NS") : QStringLiteral("EW");
    if (!text.isEmpty() && !letters.contains(text.back()))
        return EntryCheck{.ok = false, .value = 0, .why =
                          QStringLiteral("it is not a %1 (degrees.minutes, then %2 or %3)")
                              .arg(latitude ? QStringLiteral("latitude") : QStringLiteral("longitude"))
                              .arg(letters[0])
                              .arg(letters[1])};
    return latitude ? CheckLatitudeEntry(text) : CheckLongitudeEntry(text);
}
} // namespace

QStringList FrmEditChart::boxTexts() const
{
    QStringList texts;
    for (const QLineEdit* box : {txtScale, txtUpperLat, txtUpperLon, txtLowerLat, txtLowerLon, txtHeight, txtWidth,
                                 txtLeftPix, txtTopPix, txtRightPix, txtBottomPix})
        texts << box->text().trimmed();
    return texts;
}

bool FrmEditChart::holdsTypedChanges() const
{
    return !m_chosenPath.isEmpty() && boxTexts() != m_shownTexts;
}

bool FrmEditChart::acceptChanges()
{
    const QString cht = chartFile(m_chosenPath, QStringLiteral(".cht"));
    // A calibration file gone since the chart was clicked is said by the write below, which
    // writes nothing then.
    if (m_chosenPath.isEmpty()) {
        ShowMessage(QStringLiteral("\nDoes not exist in List Click Settings"), ApplicationTitle(),
                    MessageIcon::Information, this);
        return false;
    }
    auto refuse = [this](const QString& message, const char* label, const QLineEdit* box, const EntryCheck& check) {
        ShowMessage(message + QLatin1Char('\n') + EntryRefusal(QString::fromLatin1(label), box->text(), check),
                    QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return false;
    };
    const QString notChanged = QStringLiteral("The chart parameters cannot be used, nothing was changed.");
    // A box that holds no position is refused, as the calibration window refuses it: read as
    // 0 it would go into both records, and Restore could not bring the calibration back.
    const struct {
        const char* message;
        const char* label;
        const QLineEdit* box;
        bool latitude;
        float ChartCalibration::*field;
    } positions[] = {
        {"Error - Upper Latitude entry", "Upper Lat", txtUpperLat, true, &ChartCalibration::upperLat},
        {"Error - Lower Latitude entry", "Lower Lat", txtLowerLat, true, &ChartCalibration::lowerLat},
        {"Error - Longitudes entry", "Upper Lon", txtUpperLon, false, &ChartCalibration::rightLon},
        {"Error - Longitudes entry", "Lower Lon", txtLowerLon, false, &ChartCalibration::leftLon},
    };
    ChartCalibration c = m_edited;
    for (const auto& p : positions) {
        // A box left as shown gives the stored position, not its rounded minutes.
        const bool latitude = p.latitude;
        const EntryCheck check = m_boxes.read(p.box, [latitude](const QString& t) { return checkPositionBox(t, latitude); });
        if (!check.ok)
            return refuse(QString::fromLatin1(p.message), p.label, p.box, check);
        c.*p.field = check.value;
    }
    // The numbers are stored as the calibration file's reader takes them; the scale goes into
    // the portfolio's record too, and must read there as well.
    const struct {
        const char* label;
        const QLineEdit* box;
        const FieldRange& range;
        float ChartCalibration::*field;
    } numbers[] = {
        {"ChartScale", txtScale, kCalibrationScale, &ChartCalibration::chartScale},
        {"Height Pixels", txtHeight, kCalibrationHeight, &ChartCalibration::height},
        {"Width Pixels", txtWidth, kCalibrationWidth, &ChartCalibration::width},
        {"Left Edge Pixels", txtLeftPix, kCalibrationLeftColumn, &ChartCalibration::leftPixels},
        {"Top Edge Pixels", txtTopPix, kCalibrationUpperRow, &ChartCalibration::upperPixels},
        {"Right Edge Pixels", txtRightPix, kCalibrationRightColumn, &ChartCalibration::rightPixels},
        {"Bot. Edge Pixels", txtBottomPix, kCalibrationLowerRow, &ChartCalibration::lowerPixels},
    };
    for (const auto& n : numbers) {
        const EntryCheck check = m_boxes.field(n.box, n.range);
        if (!check.ok)
            return refuse(notChanged, n.label, n.box, check);
        c.*n.field = check.value;
    }
    if (const EntryCheck check = m_boxes.field(txtScale, kPortfolioScale); !check.ok)
        return refuse(notChanged, "ChartScale", txtScale, check);
    // Bounds the wrong way round are refused as the reader refuses them, naming the box.
    const struct {
        float ChartCalibration::*field;
        const char* label;
        const QLineEdit* box;
    } order[] = {
        {&ChartCalibration::lowerLat, "Lower Lat", txtLowerLat},
        {&ChartCalibration::rightLon, "Upper Lon", txtUpperLon},
        {&ChartCalibration::lowerPixels, "Bot. Edge Pixels", txtBottomPix},
        {&ChartCalibration::rightPixels, "Right Edge Pixels", txtRightPix},
    };
    for (const CalibrationOrderFault& f : calibrationOrderFaults(c))
        for (const auto& o : order)
            if (o.field == f.field)
                return refuse(notChanged, o.label, o.box, EntryCheck{.ok = false, .value = 0, .why = f.why});
    // Both records are replaced: a calibration the chart cannot be drawn with, or one the file's
    // reader would refuse, would leave no good record to go back to.
    QString why;
    const QStringList faults = calibrationFaults(c);
    if (!faults.isEmpty())
        why = faults.join(QStringLiteral("; "));
    if (!faults.isEmpty() || !ChartTransform::isUsable(c, &why)) {
        ShowMessage(notChanged + QLatin1Char('\n') + why, ApplicationTitle(), MessageIcon::Exclamation, this);
        return false;
    }
    const int index = findChartByNumber(ChartPortfolio, m_chosenNumber);
    PortfolioChart entry;
    if (index >= 0) {
        entry = ChartPortfolio[static_cast<size_t>(index)];
        entry.chartScale = c.chartScale;
        if (const QStringList entryFaults = portfolioChartFaults(entry); !entryFaults.isEmpty()) {
            ShowMessage(notChanged + QLatin1Char('\n') + entryFaults.join(QStringLiteral("; ")), ApplicationTitle(),
                        MessageIcon::Exclamation, this);
            return false;
        }
    }
    QString error;
    QStringList failures;
    // Both records take the edited values, made to the file as it stands: the fields the user
    // changed go over what it holds now; the old file stays until the new one is complete.
    if (changeCalibrationRecords(cht, m_asRead, c, &error) == HeldFileWrite::Written) {
        if (auto now = readCalibration(cht, 1)) {
            m_edited = *now;
            m_asRead = *now;
        } else {
            m_edited = c;
        }
    } else {
        m_edited = c;
        failures << QStringLiteral("Calibration file : ") + error;
    }
    // The scale goes into the portfolio with its calibration, never without it.
    if (index >= 0 && failures.isEmpty()) {
        const QString xrf = portfolioPath(appFolder(), Config.PortfolioName);
        if (changePortfolioChartScale(xrf, m_chosenNumber, c.chartScale, &error) == HeldFileWrite::Written)
            ChartPortfolio[static_cast<size_t>(index)].chartScale = c.chartScale;
        else
            failures << QStringLiteral("Portfolio file : ") + error;
    }
    if (!failures.isEmpty()) {
        ShowMessage(QStringLiteral("The changes could not all be saved.\n") + failures.join(QLatin1Char('\n')),
                    ApplicationTitle(), MessageIcon::Exclamation, this);
        return false;
    }
    showRecord();
    cmdOK->setEnabled(true); // a chart whose file could not be read has a calibration now
    return true;
}

void FrmEditChart::accept()
{
    if (m_chosenPath.isEmpty())
        return;
    if (!m_guard->mayClose())
        return;
    if (!takeChosenChart(cmbAreas->currentText(), m_chosenPath, std::nullopt, true))
        return;
    m_accepted = true;
    QDialog::done(QDialog::Accepted);
}

void FrmEditChart::reject()
{
    if (!m_guard->mayClose())
        return;
    QDialog::reject();
}

void FrmEditChart::done(int r)
{
    if (!m_accepted) {
        Config = m_saved;
        ReadChartPortfolio();
        QDialog::done(QDialog::Rejected);
        return;
    }
    QDialog::done(r);
}

bool FrmEditChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbAreas && typedCharacter(event))
        return true; // the area box takes choices from its list only
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
