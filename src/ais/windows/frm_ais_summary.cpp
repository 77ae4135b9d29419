#include "ais/windows/frm_ais_summary.h"

#include "platform/gui/name_label.h"
#include "platform/gui/window_place.h"

#include "ais/ais_service.h"
#include "ais/ais_target_text.h"
#include "ais/windows/frm_ais_details.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/tab_columns.h"
#include "platform/gui/window_keys.h"
#include "foundation/program_clock.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace corvane::ais {

namespace {

QStringList linesOf(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// A target as the lists are laid out for it: its names as long as its reports make them (20
// characters of a name or destination, 7 of a call sign), whatever they are now.
AISTarget withNameRoom(AISTarget t)
{
    t.VesselName = nameRoom(20, NameLetters::Capitals);
    t.Destination = nameRoom(20, NameLetters::Capitals);
    t.CallSign = nameRoom(7, NameLetters::Capitals);
    return t;
}

} // namespace

FrmAISSummary::FrmAISSummary(AisService& ais, const OwnFix& own, bool gpsOn, QWidget* parent,
                             std::function<QTime()> now)
    : QDialog(parent), m_ais(ais), m_gpsOn(gpsOn), m_now(now ? std::move(now) : [] { return ComputerClockNow().time(); })
{
    setWindowTitle(QStringLiteral("AIS Target Summary"));
    resize(842, 501);
    m_targets = new QListWidget(this);
    m_targets->setObjectName(QStringLiteral("lstAISTargets"));
    // The captions are drawn at the columns that draw the lines, so each stands over its column
    // whatever the lengths of the names and figures below it.
    const QStringList captions{QStringLiteral("Index"), QStringLiteral("Message Type"), QStringLiteral("MMSI"),
                               QStringLiteral("Vessel Name"), QStringLiteral("Range & Bearing")};
    m_label1 = new TabColumnsHeading(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAccessibleName(captions.join(QLatin1Char(' ')));
    m_label1->setText(captions.join(QLatin1Char('\t')));
    m_label1->setReadOnly(true);
    m_label1->setFrame(false);
    m_label1->setFocusPolicy(Qt::NoFocus);
    m_label1->setBackgroundRole(QPalette::Window); // a caption line, not a box to type in
    showTabColumns(m_targets, m_label1);
    auto* label2 = new QLabel(QStringLiteral("Vessel Details"), this);
    m_details = new QListWidget(this);
    m_details->setObjectName(QStringLiteral("List1"));
    m_cmdMark = new QPushButton(QStringLiteral("Mark This Point"), this);
    m_cmdClear = new QPushButton(QStringLiteral("Clear Marked Point"), this);
    m_cmdCopyDetails = new QPushButton(QStringLiteral("Copy Details to Clipboard"), this);
    m_cmdCopyList = new QPushButton(QStringLiteral("Copy List to Clipboard"), this);
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_label1, 0, 0, 1, 2);
    grid->addWidget(m_targets, 1, 0, 4, 2);
    grid->addWidget(m_cmdCopyList, 5, 1);
    grid->addWidget(label2, 0, 2, 1, 2);
    grid->addWidget(m_details, 1, 2, 1, 2);
    grid->addWidget(m_cmdMark, 2, 2);
    grid->addWidget(m_cmdCopyDetails, 2, 3);
    grid->addWidget(m_cmdClear, 3, 2);
    grid->addWidget(m_cmdOK, 5, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 2);

    // A click on the current line shows it again (the details may have changed).
    onLineChosen(m_targets, this, [this](int row) { lstAISTargets_Click(row); }, LineChosenByCode::Runs);
    connect(m_cmdMark, &QPushButton::clicked, this, &FrmAISSummary::cmdMarkAISPt_Click);
    connect(m_cmdClear, &QPushButton::clicked, this, &FrmAISSummary::cmdClear_Click);
    connect(m_cmdCopyList, &QPushButton::clicked, this, &FrmAISSummary::Command1_Click);
    connect(m_cmdCopyDetails, &QPushButton::clicked, this, &FrmAISSummary::Command2_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    setWindowKeys(this, m_cmdOK);

    // Load: the predicted positions of the stream inputs now, as every later click reads them.
    ais.FollowPredictions();
    m_atLoad = ais.AISTargets();
    // Every line whole: the target list as wide as its longest line (bearing or position
    // included), the details as wide as any target's details would be; the window grows for
    // them, but never for a name: the lines are measured with names as long as a station sends
    // (a longer aid's name, with its extension, scrolls sideways).
    QStringList lines, details;
    const QTime loaded = m_now();
    for (size_t i = 1; i < m_atLoad.size(); ++i) {
        const AISTarget measured = withNameRoom(m_atLoad[i]);
        lines << AisTargetListLine(static_cast<int>(i), measured, own);
        details << AisVesselLines(measured, m_gpsOn, static_cast<float>(loaded.hour() + loaded.minute() / 60.0));
    }
    m_targets->setMinimumWidth(listWidthFor(m_targets, lines));
    m_details->setMinimumWidth(listWidthFor(m_details, details));
    for (int i = 1; i < static_cast<int>(m_atLoad.size()); ++i)
        m_targets->addItem(AisTargetListLine(i, m_atLoad[static_cast<size_t>(i)], own));
    grid->activate();
    placeWindow(this);
    const int chosen = AisClosingTarget(m_atLoad, own);
    if (chosen > 0)
        m_targets->setCurrentRow(chosen - 1);
    else
        // No line is current until the user picks one: the list taking the focus as the window
        // opens must not make its first line current (and so show its details and buttons).
        m_targets->setCurrentIndex(QModelIndex());
    m_cmdClear->setVisible(ais.MarkedAISPoint.Shown == -1);
    m_cmdMark->setVisible(false);
}

QList<int> FrmAISSummary::targetColumns() const
{
    QList<int> lefts;
    const int first = m_label1->captionX(0);
    for (int k = 0; k < targetCaptions().size(); ++k)
        lefts << m_label1->captionX(k) - first;
    return lefts;
}

QStringList FrmAISSummary::targetCaptions() const { return m_label1->text().split(QLatin1Char('\t')); }

void FrmAISSummary::lstAISTargets_Click(int row)
{
    if (row < 0 || row + 1 >= static_cast<int>(m_atLoad.size()))
        return;
    m_details->clear();
    m_cmdMark->setVisible(true);
    m_cmdClear->setVisible(true);
    const AISTarget& then = m_atLoad[static_cast<size_t>(row + 1)];
    m_ais.FollowPredictions();
    const AISTarget* live = m_ais.table.at(m_ais.table.indexOf(then.MMSI));
    const AISTarget& t = live ? *live : then;
    placeWindow(this);
    const QTime now = m_now();
    m_details->addItems(AisVesselLines(t, m_gpsOn, static_cast<float>(now.hour() + now.minute() / 60.0)));
    SelectedTargetLat = t.Lat;
    SelectedTargetLon = t.Lon;
}

void FrmAISSummary::cmdMarkAISPt_Click()
{
    m_ais.MarkedAISPoint.Shown = -1;
    m_ais.MarkedAISPoint.Lat = SelectedTargetLat;
    m_ais.MarkedAISPoint.Lon = SelectedTargetLon;
}

void FrmAISSummary::cmdClear_Click()
{
    m_cmdClear->setVisible(false);
    m_cmdMark->setVisible(false);
    m_ais.MarkedAISPoint.Shown = 0;
}

void FrmAISSummary::targetsGone()
{
    m_atLoad.resize(std::min<size_t>(m_atLoad.size(), 1));
    m_targets->clear();
    m_details->clear();
    m_cmdMark->setVisible(false);
    // The mark went with the targets: there is nothing left to clear.
    m_cmdClear->setVisible(m_ais.MarkedAISPoint.Shown == -1);
    SelectedTargetLat = 0;
    SelectedTargetLon = 0;
}

void FrmAISSummary::Command1_Click()
{
    // Each line in turn becomes the current one, so the last target's details are left shown.
    for (int i = 0; i < m_targets->count(); ++i)
        m_targets->setCurrentRow(i);
    CopyAisLines(this, linesOf(m_targets));
}

void FrmAISSummary::Command2_Click()
{
    if (m_details->count() > 0)
        m_details->setCurrentRow(m_details->count() - 1);
    CopyAisLines(this, linesOf(m_details));
}

} // namespace corvane::ais
