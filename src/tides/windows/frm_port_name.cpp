#include "tides/windows/frm_port_name.h"

#include "foundation/program_clock.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/file_follow.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "foundation/windows/text_room.h"
#include "tides/port_file.h"
#include "platform/number_text.h"
#include "tides/ports_list.h"
#include "tides/windows/tide_window_services.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTime>

namespace corvane {

namespace {
// The sea area's ports with what is wrong with them: a damaged record keeps its place in the
// list (record numbers are the home port's index) but is never taken as the home port.
PortFileLoad<PortRecord> areaPorts()
{
    const QString path = areaPortsFilePath(Config.PortsFileName);
    return path.isEmpty() ? PortFileLoad<PortRecord>{} : loadPortFile(path);
}

void refuseDamagedPort(int record)
{
    ShowMessage(QStringLiteral("Port %1 in the ports file is damaged and cannot be the home port.").arg(record));
}
} // namespace

FrmPortName::FrmPortName(TideWindowServices* tide, QWidget* parent)
    : QDialog(parent), m_tide(tide)
{
    holdOpeningSizeAsMinimum(this);
    setWindowTitle(QStringLiteral("Home Port Configuration"));
    setModal(true);
    portlist2 = new QListWidget(this);
    portlist2->setObjectName(QStringLiteral("portlist2"));
    useFixedPitch(portlist2);
    confselectedport = new QLabel(QStringLiteral("Home Port :"), this);
    confportnolabel = new QLabel(this);
    confportnolabel->setObjectName(QStringLiteral("confportnolabel"));
    portconfigbox = new QLabel(this);
    portconfigbox->setObjectName(QStringLiteral("portconfigbox"));
    portconfigbox->setFrameShape(QFrame::Box);
    portconfigok = new QPushButton(QStringLiteral("O.K."), this);
    portconfigcancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(portlist2, 0, 0, 1, 4);
    grid->addWidget(confselectedport, 1, 0);
    grid->addWidget(confportnolabel, 1, 1);
    grid->addWidget(portconfigbox, 1, 2, 1, 2);
    grid->addWidget(portconfigok, 2, 2);
    grid->addWidget(portconfigcancel, 2, 3);
    lblFollowNote = makeFollowNote(this);
    grid->addWidget(lblFollowNote, 3, 0, 1, 4);
    m_follower = new FileFollower(this, QStringLiteral("Home Port Configuration"), [this](const QStringList&) { portsChanged(); });

    // A port is chosen by the mouse or the keys; a click on the line already chosen shows it
    // again. The home port's line the list opens on, and the line it makes current when it
    // takes the focus, choose nothing: O.K. before any choice changes nothing.
    onLineChosen(portlist2, this, [this](int) { portlist2Click(); });
    connect(portconfigok, &QPushButton::clicked, this, [this] { portconfigokClick(); });
    connect(portconfigcancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, portconfigok, portconfigcancel);
    resize(420, 420);
    load();
}

void FrmPortName::load()
{
    // Centre over the tide window.
    if (m_tide && m_tide->tideWindow())
        placeWindow(this, WindowPlacement::centredOver(m_tide->tideWindow()->frameGeometry()));
    portlist2->clear();
    m_follower->follow({areaPortsFilePath(Config.PortsFileName)});
    const PortFileLoad<PortRecord> load = areaPorts();
    const std::vector<PortRecord>& ports = load.records;
    const int n = homePortRecordFor(Config.HomePortIndex, int(ports.size()));
    if (load.usable(n)) {
        const PortRecord& rec = ports[size_t(n - 1)];
        TidePortLat = rec.Lat;
        TidePortLon = rec.Lon;
        portconfigbox->setText(rec.shownName().trimmed());
    }
    for (size_t i = 0; i < ports.size(); ++i)
        portlist2->addItem(QString::number(i + 1) + QStringLiteral("  ") + ports[i].shownName());
    // The list opens on the home port's line, current but not selected: the arrow keys move on
    // from it, and nothing is chosen until the user chooses.
    if (n >= 1 && n <= portlist2->count()) {
        const QModelIndex home = portlist2->model()->index(n - 1, 0);
        portlist2->selectionModel()->setCurrentIndex(home, QItemSelectionModel::NoUpdate);
        portlist2->scrollTo(home, QAbstractItemView::PositionAtCenter);
    }
}

void FrmPortName::portsChanged()
{
    // The list as the file now stands, opened on the home port as ever; a port chosen and not
    // yet O.K.'d stays chosen by its name wherever its line went, and is said when it is gone.
    const QString path = areaPortsFilePath(Config.PortsFileName);
    load();
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        // Gone for now: the choice waits for the file to come back.
        sayFollowNote(lblFollowNote, fileGoneText(path));
        return;
    }
    sayFollowNote(lblFollowNote, {});
    if (m_chosenName.isEmpty())
        return;
    const QString prefix = QStringLiteral("  ");
    for (int row = 0; row < portlist2->count(); ++row) {
        const QString line = portlist2->item(row)->text();
        const QString name = line.mid(line.indexOf(prefix) + prefix.size());
        if (name.trimmed() == m_chosenName) {
            markCurrentLine(portlist2, row);
            portconfigbox->setText(name);
            confportnolabel->setText(QLatin1Char(' ') + QString::number(row + 1));
            return;
        }
    }
    sayFollowNote(lblFollowNote, chosenItemGoneText(m_chosenName, path));
    m_chosenName.clear();
    confportnolabel->clear();
}

void FrmPortName::portlist2Click()
{
    const QList<QListWidgetItem*> selected = portlist2->selectedItems();
    const int record = selected.isEmpty() ? portlist2->currentRow() + 1 : portlist2->row(selected.first()) + 1;
    const PortFileLoad<PortRecord> load = areaPorts();
    const std::vector<PortRecord>& ports = load.records;
    if (record < 1 || record > int(ports.size()))
        return;
    if (!load.usable(record)) {
        refuseDamagedPort(record);
        return;
    }
    TidePortName = ports[size_t(record - 1)].shownName();
    m_chosenName = TidePortName.trimmed();
    sayFollowNote(lblFollowNote, {});
    portconfigbox->setText(TidePortName);
    confportnolabel->setText(QLatin1Char(' ') + QString::number(record));
}

void FrmPortName::portconfigokClick()
{
    const int p = int(numtext::roundHalfEven(numtext::val(confportnolabel->text().trimmed())));
    if (p < 1)
        return;
    const PortFileLoad<PortRecord> load = areaPorts();
    const std::vector<PortRecord>& ports = load.records;
    if (p <= int(ports.size()) && !load.usable(p)) {
        refuseDamagedPort(p);
        return;
    }
    ChangeConfig([p](ConfigRecord& c) { c.HomePortIndex = int16_t(p); });
    if (p <= int(ports.size())) {
        const PortRecord& rec = ports[size_t(p - 1)];
        TidePortLat = rec.Lat;
        TidePortLon = rec.Lon;
        ZoneOffsetHours = int16_t(zoneHoursFromLetter(rec.ZoneLetter));
        TidePortName = rec.shownName();
    }
    if (m_tide) {
        m_tide->setPortBoxCaption(QStringLiteral("Port    : ") + TidePortName);
        m_tide->ClrGraphics();
        const QTime now = ComputerClockNow().time();
        m_tide->setTideTime(now.hour() + now.minute() / 60.0);
        int16_t port = Config.HomePortIndex;
        int16_t day = m_tide->TideDayOfYear();
        m_tide->PredictHeights(port, day);
        m_tide->setGraphAutoRedraw(false);
        m_tide->clearAndHideMonthsPredictions();
    }
    accept();
}

} // namespace corvane
