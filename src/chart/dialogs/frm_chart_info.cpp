#include "chart/dialogs/frm_chart_info.h"

#include "chart/chart_state.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

FrmChartInfo::FrmChartInfo(const QString& chartPath, int lastX, int lastY, QWidget* parent)
    : QDialog(parent), m_chartPath(chartPath.trimmed())
{
    setWindowTitle(QStringLiteral("Calibrate Chart"));
    setModal(true);
    auto box = [this] { return new QLineEdit(this); };
    txtULat = box();
    txtTopPix = box();
    txtLLat = box();
    txtBotPix = box();
    txtLLon = box();
    txtLeftPix = box();
    txtULon = box();
    txtRightPix = box();
    txtWidth = box();
    txtHeight = box();
    for (QLineEdit* grey : {txtWidth, txtHeight}) {
        grey->setReadOnly(true);
        QPalette pal = grey->palette();
        pal.setColor(QPalette::Base, QColor(192, 192, 192));
        grey->setPalette(pal);
    }
    lblLastX = new QLabel(this);
    lblLastY = new QLabel(this);
    lblInstructions = new QLabel(this);
    lblInstructions->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("File"));
    mnuSave = file->addAction(QStringLiteral("Save Current Settings"));
    file->addSeparator();
    mnuRestore = file->addAction(QStringLiteral("Restore Original Setting"));

    auto* grid = new QGridLayout;
    auto label = [this](const char* t) { return new QLabel(QString::fromLatin1(t), this); };
    grid->addWidget(label("Top"), 0, 0);
    grid->addWidget(label("Pixels"), 0, 1);
    grid->addWidget(label("Latitude"), 0, 2);
    grid->addWidget(txtTopPix, 1, 1);
    grid->addWidget(txtULat, 1, 2);
    grid->addWidget(label("Bottom"), 2, 0);
    grid->addWidget(txtBotPix, 2, 1);
    grid->addWidget(txtLLat, 2, 2);
    grid->addWidget(label("Left Pixels"), 3, 0);
    grid->addWidget(txtLeftPix, 3, 1);
    grid->addWidget(label("Left Longitude"), 3, 2);
    grid->addWidget(txtLLon, 3, 3);
    grid->addWidget(label("Right Pixels"), 4, 0);
    grid->addWidget(txtRightPix, 4, 1);
    grid->addWidget(label("Right Longitude"), 4, 2);
    grid->addWidget(txtULon, 4, 3);
    auto* stats = new QGroupBox(QStringLiteral("Chart Statistics"), this);
    auto* statsGrid = new QGridLayout(stats);
    statsGrid->addWidget(new QLabel(QStringLiteral("Chart Width"), stats), 0, 0);
    statsGrid->addWidget(txtWidth, 0, 1);
    statsGrid->addWidget(new QLabel(QStringLiteral("Chart Height"), stats), 1, 0);
    statsGrid->addWidget(txtHeight, 1, 1);
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(new QLabel(QStringLiteral("(Last clicked mouse X and Y positions"), this));
    lastRow->addWidget(lblLastX);
    lastRow->addWidget(lblLastY);
    lastRow->addWidget(new QLabel(QStringLiteral(")"), this));
    lastRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(grid);
    layout->addWidget(stats);
    layout->addLayout(lastRow);
    layout->addWidget(lblInstructions);
    layout->addLayout(buttons);

    // Opening.
    lblInstructions->setText(
        QStringLiteral("This form does not save anything, it only adjusts the form chart details held in memory.\n"
                       "Once the coordinates are correct then open this screen again use File 'Save Chart Settings'."));
    lblLastX->setText(QString::number(lastX));
    lblLastY->setText(QString::number(lastY));
    UpdateText();
    AssignToChartStruct();

    connect(cmdOK, &QPushButton::clicked, this, &FrmChartInfo::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuSave, &QAction::triggered, this, &FrmChartInfo::saveCurrentSettings);
    connect(mnuRestore, &QAction::triggered, this, &FrmChartInfo::restoreOriginalSetting);
}

QString FrmChartInfo::chtPath() const
{
    return chartFile(m_chartPath, QStringLiteral(".cht"));
}

void FrmChartInfo::UpdateText()
{
    const ChartCalibration& c = CurrentCalibration;
    txtULat->setText(FormatLatitude(c.upperLat));
    txtTopPix->setText(numtext::singleToText(c.upperPixels));
    txtLLat->setText(FormatLatitude(c.lowerLat));
    txtBotPix->setText(numtext::singleToText(c.lowerPixels));
    txtLLon->setText(FormatLongitude(c.leftLon));
    txtLeftPix->setText(numtext::singleToText(c.leftPixels));
    txtULon->setText(FormatLongitude(c.rightLon));
    txtRightPix->setText(numtext::singleToText(c.rightPixels));
    txtWidth->setText(numtext::singleToText(c.width));
    txtHeight->setText(numtext::singleToText(c.height));
}

bool FrmChartInfo::AssignToChartStruct()
{
    QString why;
    if (!AssignCalibrationToTransform(CurrentCalibration, &why)) {
        ShowMessage(QStringLiteral("An error occurred : ") + why, ApplicationTitle(), MessageIcon::Critical, this);
        return false;
    }
    return true;
}

void FrmChartInfo::ok()
{
    auto warn = [this](const char* text) {
        ShowMessage(QString::fromLatin1(text), QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
    };
    // Degrees in range and minutes below 60: the refusal names the box under the window's own
    // message, and the calibration is left as it was.
    auto refuse = [this](const char* text, const char* box, const QLineEdit* edit, const EntryCheck& check) {
        ShowMessage(QString::fromLatin1(text) + QLatin1Char('\n') + EntryRefusal(QString::fromLatin1(box), edit->text(), check),
                    QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
    };
    const EntryCheck upperCheck = CheckLatitudeEntry(txtULat->text());
    if (!upperCheck.ok) {
        refuse("Error - Upper Latitude entry", "Upper Latitude", txtULat, upperCheck);
        return;
    }
    const float upper = upperCheck.value;
    if (upper == 0) {
        warn("Error - Upper Latitude entry");
        return;
    }
    const EntryCheck lowerCheck = CheckLatitudeEntry(txtLLat->text());
    if (!lowerCheck.ok) {
        refuse("Error - Lower Latitude entry", "Lower Latitude", txtLLat, lowerCheck);
        return;
    }
    const float lower = lowerCheck.value;
    if (lower == 0) {
        warn("Error - Lower Latitude entry");
        return;
    }
    auto eastOrWest = [](const QString& t) {
        return t.endsWith(QLatin1Char('E')) || t.endsWith(QLatin1Char('W'));
    };
    const QString leftText = txtLLon->text().trimmed();
    if (!eastOrWest(leftText)) {
        warn("Error - Longitudes entry");
        return;
    }
    const QString rightText = txtULon->text().trimmed();
    if (!eastOrWest(rightText)) {
        warn("Error - Longitudes entry");
        return;
    }
    const EntryCheck leftCheck = CheckLongitudeEntry(leftText);
    if (!leftCheck.ok) {
        refuse("Error - Longitudes entry", "Left Longitude", txtLLon, leftCheck);
        return;
    }
    const EntryCheck rightCheck = CheckLongitudeEntry(rightText);
    if (!rightCheck.ok) {
        refuse("Error - Longitudes entry", "Right Longitude", txtULon, rightCheck);
        return;
    }
    ChartCalibration c = CurrentCalibration;
    c.upperLat = upper;
    c.upperPixels = static_cast<float>(numtext::val(txtTopPix->text()));
    c.lowerLat = lower;
    c.lowerPixels = static_cast<float>(numtext::val(txtBotPix->text()));
    c.rightLon = rightCheck.value;
    c.rightPixels = static_cast<float>(numtext::val(txtRightPix->text()));
    c.leftLon = leftCheck.value;
    c.leftPixels = static_cast<float>(numtext::val(txtLeftPix->text()));
    // A calibration the transform cannot use (two rows or columns the same) is refused before
    // anything changes, and the window stays open.
    QString why;
    if (!ChartTransform::isUsable(c, &why)) {
        ShowMessage(QStringLiteral("An error occurred : ") + why, ApplicationTitle(), MessageIcon::Critical, this);
        return;
    }
    CurrentCalibration = c;
    AssignToChartStruct();
    accept();
}

bool FrmChartInfo::saveCurrentSettings()
{
    QString error;
    const QString path = chtPath();
    const qint64 count = calibrationRecordCount(path);
    std::vector<ChartCalibration> records;
    if (count >= 1) {
        for (qint64 n = 1; n <= count; ++n) {
            auto r = readCalibration(path, static_cast<int>(n), &error);
            if (!r) {
                records.clear();
                break;
            }
            records.push_back(*r);
        }
    } else {
        error = QStringLiteral("File not found: ") + path;
    }
    if (records.empty()) {
        ShowMessage(QStringLiteral("Save Chart Settings : ") + error, ApplicationTitle(), MessageIcon::Critical, this);
        return false;
    }
    // The first save keeps the calibration as it was in record 2, for restoring.
    if (records.size() == 1)
        records.push_back(records[0]);
    records[0] = CurrentCalibration;
    if (!writeCalibrationFile(path, records, &error)) {
        ShowMessage(QStringLiteral("Save Chart Settings : ") + error, ApplicationTitle(), MessageIcon::Critical, this);
        return false;
    }
    return true;
}

bool FrmChartInfo::restoreOriginalSetting()
{
    QString error;
    const QString path = chtPath();
    const qint64 count = calibrationRecordCount(path);
    std::optional<ChartCalibration> r;
    if (count >= 1)
        r = readCalibration(path, count > 1 ? 2 : 1, &error);
    else
        error = QStringLiteral("File not found: ") + path;
    // A stored record the chart cannot be drawn with is not taken: the calibration in use stays.
    if (!r || !ChartTransform::isUsable(*r, &error)) {
        ShowMessage(QStringLiteral("Restore Original Setting : ") + error, ApplicationTitle(), MessageIcon::Critical,
                    this);
        return false;
    }
    CurrentCalibration = *r;
    UpdateText();
    return AssignToChartStruct();
}

} // namespace corvane
