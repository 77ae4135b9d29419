#include "chart/dialogs/frm_chart_info.h"

#include "chart/chart_state.h"
#include "chart/dialogs/chart_lists.h"
#include "foundation/messages.h"
#include "foundation/windows/close_guard.h"
#include "foundation/windows/text_room.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/follow_note.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"
#include "platform/gui/window_keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    holdOpeningSizeAsMinimum(this);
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
    lblFollowNote = makeFollowNote(this);
    lblFollowNote->setWordWrap(true);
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
    layout->addWidget(lblFollowNote);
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
    // The window opens on the calibration file as it stands: a change another program made to it
    // since it was read is shown (and used), under the changes OK applied and Save has not stored.
    if (!m_chartPath.isEmpty())
        FollowCalibrationFile(m_chartPath);
    UpdateText();
    AssignToChartStruct();
    // The boxes follow the calibration file while the window is open.
    m_follower = new FileFollower(this, QStringLiteral("chart boundaries window"), [this](const QStringList&) { fileChanged(); });
    if (!m_chartPath.isEmpty())
        m_follower->follow({chtPath()});

    connect(cmdOK, &QPushButton::clicked, this, &FrmChartInfo::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmChartInfo::reject);
    setWindowKeys(this, cmdOK, cmdCancel);
    // Values typed and not yet applied with OK are not dropped without a question, whichever
    // way the window is closed (Cancel, Esc, the close box).
    m_guard = new CloseGuard(this, {[this] { return holdsTypedChanges(); },
                                    QStringLiteral("The calibration boxes hold changes that OK has not applied.\n"
                                                   "Close the window and lose them?"),
                                    CloseGuard::Kind::DiscardOrStay,
                                    {}});
    connect(mnuSave, &QAction::triggered, this, &FrmChartInfo::saveCurrentSettings);
    connect(mnuRestore, &QAction::triggered, this, &FrmChartInfo::restoreOriginalSetting);
}

QString FrmChartInfo::chtPath() const
{
    return chartFile(m_chartPath, QStringLiteral(".cht"));
}

void FrmChartInfo::fileChanged()
{
    const QString path = chtPath();
    QString said;
    if (!QFileInfo::exists(path)) {
        // The boxes stay as they were read until the file is there again.
        said = fileGoneText(path);
    } else if (!FollowCalibrationFile(m_chartPath)) {
        said = QStringLiteral("%1 cannot be used as it stands now; the boxes show the calibration in use.")
                   .arg(QDir::toNativeSeparators(path));
    } else {
        // Record 1 as it stands (under the changes OK applied and Save has not stored); a box
        // typed into and not applied keeps what was typed, and that is said.
        UpdateText(true);
        if (holdsTypedChanges())
            said = QStringLiteral("%1 was changed by another program or window; the values you typed are kept "
                                  "(not applied). Click OK to apply them over the calibration as it stands.")
                       .arg(QDir::toNativeSeparators(path));
    }
    sayFollowNote(lblFollowNote, said);
}

void FrmChartInfo::UpdateText(bool keepTyped)
{
    // The texts typed and not applied, box by box (none when they go).
    QStringList typed;
    if (keepTyped)
        typed = boxTexts();
    const QStringList shownBefore = m_shownTexts;
    const ChartCalibration& c = CurrentCalibration;
    m_boxes.fill(txtULat, FormatLatitude(c.upperLat), c.upperLat);
    m_boxes.fill(txtTopPix, storedNumberText(c.upperPixels), c.upperPixels);
    m_boxes.fill(txtLLat, FormatLatitude(c.lowerLat), c.lowerLat);
    m_boxes.fill(txtBotPix, storedNumberText(c.lowerPixels), c.lowerPixels);
    m_boxes.fill(txtLLon, FormatLongitude(c.leftLon), c.leftLon);
    m_boxes.fill(txtLeftPix, storedNumberText(c.leftPixels), c.leftPixels);
    m_boxes.fill(txtULon, FormatLongitude(c.rightLon), c.rightLon);
    m_boxes.fill(txtRightPix, storedNumberText(c.rightPixels), c.rightPixels);
    m_boxes.fill(txtWidth, storedNumberText(c.width), c.width);
    m_boxes.fill(txtHeight, storedNumberText(c.height), c.height);
    m_shownTexts = boxTexts();
    const QList<QLineEdit*> editable = {txtULat, txtTopPix, txtLLat, txtBotPix, txtLLon, txtLeftPix, txtULon, txtRightPix};
    for (qsizetype i = 0; i < typed.size() && i < editable.size() && i < shownBefore.size(); ++i)
        if (typed[i] != shownBefore[i])
            editable[i]->setText(typed[i]);
}

QStringList FrmChartInfo::boxTexts() const
{
    QStringList texts;
    for (const QLineEdit* box : {txtULat, txtTopPix, txtLLat, txtBotPix, txtLLon, txtLeftPix, txtULon, txtRightPix})
        texts << box->text().trimmed();
    return texts;
}

bool FrmChartInfo::holdsTypedChanges() const
{
    return boxTexts() != m_shownTexts;
}

void FrmChartInfo::reject()
{
    if (!m_guard->mayClose())
        return;
    QDialog::reject();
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
    const EntryCheck upperCheck = m_boxes.latitude(txtULat);
    if (!upperCheck.ok) {
        refuse("Error - Upper Latitude entry", "Upper Latitude", txtULat, upperCheck);
        return;
    }
    const float upper = upperCheck.value;
    if (upper == 0) {
        warn("Error - Upper Latitude entry");
        return;
    }
    const EntryCheck lowerCheck = m_boxes.latitude(txtLLat);
    if (!lowerCheck.ok) {
        refuse("Error - Lower Latitude entry", "Lower Latitude", txtLLat, lowerCheck);
        return;
    }
    const float lower = lowerCheck.value;
    if (lower == 0) {
        warn("Error - Lower Latitude entry");
        return;
    }
    // An empty box goes on to the position check, which refuses it by its name.
    auto eastOrWest = [](const QString& t) {
        return t.isEmpty() || t.endsWith(QLatin1Char('E')) || t.endsWith(QLatin1Char('W'));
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
    const EntryCheck leftCheck = m_boxes.longitude(txtLLon);
    if (!leftCheck.ok) {
        refuse("Error - Longitudes entry", "Left Longitude", txtLLon, leftCheck);
        return;
    }
    const EntryCheck rightCheck = m_boxes.longitude(txtULon);
    if (!rightCheck.ok) {
        refuse("Error - Longitudes entry", "Right Longitude", txtULon, rightCheck);
        return;
    }
    // The picture rows and columns are stored as the calibration file's reader takes them.
    const struct {
        const char* box;
        QLineEdit* edit;
        const FieldRange& range;
        float ChartCalibration::*field;
    } pixels[] = {
        {"Top Pixels", txtTopPix, kCalibrationUpperRow, &ChartCalibration::upperPixels},
        {"Bottom Pixels", txtBotPix, kCalibrationLowerRow, &ChartCalibration::lowerPixels},
        {"Left Pixels", txtLeftPix, kCalibrationLeftColumn, &ChartCalibration::leftPixels},
        {"Right Pixels", txtRightPix, kCalibrationRightColumn, &ChartCalibration::rightPixels},
    };
    ChartCalibration c = CurrentCalibration;
    for (const auto& p : pixels) {
        const EntryCheck check = m_boxes.field(p.edit, p.range);
        if (!check.ok) {
            refuse("Error - Pixels entry", p.box, p.edit, check);
            return;
        }
        c.*p.field = check.value;
    }
    c.upperLat = upper;
    c.lowerLat = lower;
    c.rightLon = rightCheck.value;
    c.leftLon = leftCheck.value;
    // Bounds the wrong way round are refused as the calibration file's reader refuses them,
    // naming the box out of place.
    const struct {
        float ChartCalibration::*field;
        const char* box;
        const QLineEdit* edit;
    } order[] = {
        {&ChartCalibration::lowerLat, "Lower Latitude", txtLLat},
        {&ChartCalibration::rightLon, "Right Longitude", txtULon},
        {&ChartCalibration::lowerPixels, "Bottom Pixels", txtBotPix},
        {&ChartCalibration::rightPixels, "Right Pixels", txtRightPix},
    };
    for (const CalibrationOrderFault& f : calibrationOrderFaults(c))
        for (const auto& o : order)
            if (o.field == f.field) {
                ShowMessage(QStringLiteral("An error occurred : the calibration bounds cannot make a chart.\n")
                                + EntryRefusal(QString::fromLatin1(o.box), o.edit->text(), EntryCheck{.ok = false, .value = 0, .why = f.why}),
                            ApplicationTitle(), MessageIcon::Critical, this);
                return;
            }
    // A calibration the transform cannot use, or the file's reader would refuse, is refused
    // before anything changes, and the window stays open.
    QString why;
    const QStringList faults = calibrationFaults(c);
    if (!faults.isEmpty())
        why = faults.join(QStringLiteral("; "));
    if (!faults.isEmpty() || !ChartTransform::isUsable(c, &why)) {
        ShowMessage(QStringLiteral("An error occurred : ") + why, ApplicationTitle(), MessageIcon::Critical, this);
        return;
    }
    CurrentCalibration = c;
    AssignToChartStruct();
    m_shownTexts = boxTexts();
    accept();
}

bool FrmChartInfo::saveCurrentSettings()
{
    const QString path = chtPath();
    auto fail = [this](const QString& why) {
        ShowMessage(QStringLiteral("Save Chart Settings : ") + why, ApplicationTitle(), MessageIcon::Critical, this);
        return false;
    };
    // Only a calibration that reads back is written.
    QString why;
    const QStringList faults = calibrationFaults(CurrentCalibration);
    if (!faults.isEmpty())
        return fail(QStringLiteral("The calibration in use cannot be stored: ") + faults.join(QStringLiteral("; ")));
    if (!ChartTransform::isUsable(CurrentCalibration, &why))
        return fail(why);
    if (m_chartPath.isEmpty())
        return fail(QStringLiteral("File not found: ") + QDir::toNativeSeparators(path));
    // Only the fields changed since record 1 was read (by OK or Restore) go over record 1 as the
    // file holds it now: another program's edit of the others stays, and every byte after it
    // stays as it is now. The first save keeps the calibration as it was in record 2, for
    // restoring. A file gone or unreadable is said and not written.
    QString error;
    ChartCalibration written;
    if (changeCalibrationRecord1(path, CurrentCalibrationAsRead, CurrentCalibration, &error, &written)
        != HeldFileWrite::Written)
        return fail(error);
    // The chart goes on with record 1 as the file now holds it.
    CurrentCalibrationAsRead = written;
    if (!ChartTransform::isUsable(written, &why))
        return fail(QStringLiteral("Record 1 as the file now holds it cannot be used: ") + why);
    CurrentCalibration = written;
    AssignCalibrationToTransform(written);
    // The boxes show what was stored (another program's change to a field kept among it); a box
    // typed into and not applied keeps what was typed.
    UpdateText(true);
    return true;
}

bool FrmChartInfo::restoreOriginalSetting()
{
    // The boxes are filled again from the file: values typed and not applied go only when the
    // user says so.
    if (!m_guard->mayDiscard(QStringLiteral("The calibration boxes hold changes that OK has not applied.\n"
                                            "Fill them again from the stored calibration and lose them?")))
        return false;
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
