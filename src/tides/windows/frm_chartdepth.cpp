#include "tides/windows/frm_chartdepth.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "platform/file_follow.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "foundation/windows/text_room.h"
#include "platform/held_file.h"
#include "platform/record_file.h"
#include "platform/number_text.h"
#include "tides/port_file.h"
#include "platform/gui/name_label.h"
#include "platform/gui/typed_keys.h"
#include "foundation/windows/decimal_keys.h"
#include "tides/windows/tide_window_services.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace corvane {

FrmChartdepth::FrmChartdepth(TideWindowServices* tide, QWidget* parent) : QDialog(parent), m_tide(tide)
{
    holdOpeningSizeAsMinimum(this);
    setWindowTitle(QStringLiteral("User Depth and Notes"));
    setModal(true);
    Label3 = new QLabel(
        QStringLiteral("Click on a port and enter the depth in metres (+ or -) to be added to predicted tide height."),
        this);
    Label3->setWordWrap(true);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    Label2 = new QLabel(QStringLiteral("Port No"), this);
    portnolabel = new QLabel(this);
    portlabel = new NameLabel(QStringLiteral("Port"), this);
    Label1 = new QLabel(QStringLiteral("User depth (Metres)?"), this);
    depth = new QLineEdit(this);
    depth->setObjectName(QStringLiteral("depth"));
    DecimalBoxFilter::install(depth, DecimalKeys().also(QStringLiteral("-")));
    cdok = new QPushButton(QStringLiteral("Enter"), this);
    cmdReset = new QPushButton(QStringLiteral("Zero"), this); // has no action
    cdclose = new QPushButton(QStringLiteral("Exit"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label3, 0, 0, 1, 3);
    grid->addWidget(List1, 1, 0, 4, 1);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(portnolabel, 1, 2);
    grid->addWidget(portlabel, 2, 1, 1, 2);
    grid->addWidget(Label1, 3, 1);
    grid->addWidget(depth, 3, 2);
    grid->addWidget(cdok, 5, 0);
    grid->addWidget(cmdReset, 5, 1);
    grid->addWidget(cdclose, 5, 2);
    lblFollowNote = makeFollowNote(this);
    grid->addWidget(lblFollowNote, 6, 0, 1, 3);
    m_follower = new FileFollower(this, QStringLiteral("User Depth and Notes"), [this](const QStringList&) { portsChanged(); });
    onLineChosen(List1, this, [this](int) { list1Click(); });
    connect(cdok, &QPushButton::clicked, this, [this] { cdokClick(); });
    connect(cdclose, &QPushButton::clicked, this, [this] { cdcloseClick(); });
    setWindowKeys(this, cdok, cdclose);
    fillList();

    resize(520, 360);
    if (m_tide && m_tide->tideWindow())
        placeWindow(this, WindowPlacement::centredOver(m_tide->tideWindow()->frameGeometry()));
}

std::vector<PortRecord> FrmChartdepth::fillList()
{
    List1->clear();
    m_asReadNo = 0;
    m_asRead.clear();
    const QString path = areaPortsFilePath(Config.PortsFileName);
    m_follower->follow({path});
    std::vector<PortRecord> ports = path.isEmpty() ? std::vector<PortRecord>{} : readPortFile(path);
    // A port's line whole beside its scroll bar, for a name as long as its record holds.
    List1->setMinimumWidth(listWidthFor(
        List1, {QString::number(std::max<size_t>(ports.size(), 1)) + QStringLiteral("  ") + nameRoom(kPortNameLength)}));
    for (size_t i = 0; i < ports.size(); ++i)
        List1->addItem(QString::number(i + 1) + QStringLiteral("  ") + ports[i].shownName().trimmed());
    return ports;
}

void FrmChartdepth::portsChanged()
{
    // The list as the file now stands. The port chosen stays chosen by its name wherever its
    // line went; its record as it was clicked stays too, so Enter still finds it in the file as
    // it stands. A depth typed and not entered stays in its box.
    const QString path = areaPortsFilePath(Config.PortsFileName);
    const qint64 asReadNo = m_asReadNo;
    const QByteArray asRead = m_asRead;
    const bool typed = depth->text() != m_depthShown;
    const int currentRow = List1->currentRow() >= 0 ? List1->currentRow() : m_rowWhenGone;
    m_rowWhenGone = -1;
    const std::vector<PortRecord> ports = fillList();
    // With no port chosen, the line the keys stood on stays where it was, chosen no more than it was.
    auto keepCurrentLine = [&] {
        const int row = std::min(currentRow, List1->count() - 1);
        if (row >= 0)
            List1->selectionModel()->setCurrentIndex(List1->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    };
    m_asReadNo = asReadNo;
    m_asRead = asRead;
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        // Gone for now: the choice, and the line the keys stood on, wait for the file to come back.
        m_rowWhenGone = currentRow;
        sayFollowNote(lblFollowNote, fileGoneText(path));
        return;
    }
    sayFollowNote(lblFollowNote, {});
    if (m_chosenName.isEmpty()) {
        keepCurrentLine();
        return;
    }
    int row = -1;
    for (size_t i = 0; i < ports.size() && row < 0; ++i)
        if (ports[i].shownName().trimmed() == m_chosenName)
            row = int(i);
    if (row < 0) {
        sayFollowNote(lblFollowNote, chosenItemGoneText(m_chosenName, path));
        m_chosenName.clear();
        m_asReadNo = 0;
        m_asRead.clear();
        portlabel->setText(QStringLiteral("Port"));
        portnolabel->clear();
        if (!typed)
            depth->clear();
        m_depthShown = depth->text();
        keepCurrentLine();
        return;
    }
    markCurrentLine(List1, row);
    portlabel->setText(ports[size_t(row)].shownName());
    portnolabel->setText(QLatin1Char(' ') + QString::number(row + 1));
    if (!typed) {
        m_depthShown = numtext::formatLocale(ports[size_t(row)].UserDepth, QStringLiteral("0.0"));
        depth->setText(m_depthShown);
    }
}

void FrmChartdepth::list1Click()
{
    const int n = List1->currentRow() + 1;
    RecordFile file(areaPortsFilePath(Config.PortsFileName), kPortRecordLength);
    if (n < 1 || n > file.recordCount())
        return;
    m_asReadNo = n;
    m_asRead = file.get(n);
    const PortRecord rec = unpackPortRecord(m_asRead);
    m_chosenName = rec.shownName().trimmed();
    sayFollowNote(lblFollowNote, {});
    portlabel->setText(rec.shownName());
    portnolabel->setText(QLatin1Char(' ') + QString::number(n));
    m_depthShown = numtext::formatLocale(rec.UserDepth, QStringLiteral("0.0"));
    depth->setText(m_depthShown);
}

void FrmChartdepth::cdokClick()
{
    const int n = List1->currentRow() + 1;
    if (n < 1)
        return;
    // The port record's own range for the field: what is written reads back.
    const EntryCheck d = CheckFieldEntry(port_fields::kUserDepth, depth->text());
    if (!d.ok) {
        ShowMessage(EntryRefusal(QStringLiteral("User depth"), depth->text(), d), ApplicationTitle(), MessageIcon::None, this);
        depth->setFocus();
        return;
    }
    // The port clicked, found in the file as it stands (read again just before the write): only
    // its user depth changes, every other byte of the file stays. A file gone or unreadable since
    // the list was filled, or no longer holding the port as it was read, is said, and nothing is
    // written; the list then shows the file as it stands.
    const QString path = areaPortsFilePath(Config.PortsFileName);
    if (m_asReadNo != n) {
        m_asReadNo = n;
        m_asRead = RecordFile(path, kPortRecordLength).get(n);
    }
    QString error;
    const HeldFileWrite done = changeHeldRecord(
        path, kPortRecordLength, heldPort(m_asReadNo, m_asRead),
        [&](QByteArray& all, qint64 at, QString*) {
            const qint64 start = (at - 1) * kPortRecordLength;
            PortRecord rec = unpackPortRecord(all.mid(start, kPortRecordLength));
            rec.UserDepth = d.value;
            all.replace(start, kPortRecordLength, packPortRecord(rec).left(kPortRecordLength));
            m_asReadNo = at;
            m_asRead = all.mid(start, kPortRecordLength);
            return true;
        },
        &error);
    if (done != HeldFileWrite::Written) {
        ShowMessage(QStringLiteral("The user depth was not written.\n") + error, ApplicationTitle(),
                    MessageIcon::Exclamation, this);
        if (done == HeldFileWrite::Refused)
            fillList();
    }
}

void FrmChartdepth::cdcloseClick()
{
    if (m_tide) {
        int16_t port = Config.HomePortIndex;
        int16_t day = m_tide->TideDayOfYear();
        m_tide->PredictHeights(port, day);
    }
    accept();
}

} // namespace corvane
