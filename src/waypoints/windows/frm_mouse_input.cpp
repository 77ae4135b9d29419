/*
 * Takes two clicked coordinates, lets the user name and adjust the point, and hands the result to
 * the waypoint service. The constructor fills the position boxes through m_boxes, and Save asks
 * that same object for the values, so boxes and m_boxes have to be used together. Save checks
 * name, latitude and longitude in turn, then deals with zeros; a check that fails returns with the
 * window open and the entries kept. The dialog is accepted only once AppendWaypoint has reported
 * success.
 */
#include "waypoints/windows/frm_mouse_input.h"

#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "waypoints/waypoint_service.h"
#include "platform/gui/window_keys.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

// The service is kept as a reference, so it has to outlive the dialog. The widgets are parented to
// the window and deleted with it.
FrmMouseInput::FrmMouseInput(WaypointService& waypoints, float cursorLat, float cursorLon, QWidget* parent)
    : QDialog(parent), m_waypoints(waypoints)
{
    setWindowTitle(QStringLiteral("Mouse Input"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    txtLatitude = new QLineEdit(this);
    txtLongitude = new QLineEdit(this);
    // The point goes where it was clicked, not to the minutes the boxes show, unless retyped.
    m_boxes.fill(txtLatitude, FormatLatitude(cursorLat), cursorLat);
    m_boxes.fill(txtLongitude, FormatLongitude(cursorLon), cursorLon);
    txtWaypointName = new QLineEdit(this);
    txtDescription = new QLineEdit(this);
    txtSymbol = new QLineEdit(this);
    cmdOK = new QPushButton(QStringLiteral("Save"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Latitude"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Longitude"), this), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Coordinates"), this), 1, 0);
    g->addWidget(txtLatitude, 1, 1);
    g->addWidget(txtLongitude, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Waypoint Name"), this), 2, 0);
    g->addWidget(txtWaypointName, 2, 1, 1, 2);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    g->addWidget(line, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Optional Fields"), this), 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Description"), this), 5, 0);
    g->addWidget(txtDescription, 5, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Symbol Colours"), this), 6, 0);
    g->addWidget(txtSymbol, 6, 1, 1, 2);
    g->addWidget(cmdCancel, 7, 0);
    g->addWidget(cmdOK, 7, 2);

    // Each call links one pair, so a new box needs both of its neighbours relinked. Tab starts at
    // the name and reaches the position boxes last, since they are already filled in.
    setTabOrder(txtWaypointName, txtDescription);
    setTabOrder(txtDescription, txtSymbol);
    setTabOrder(txtSymbol, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, txtLatitude);
    setTabOrder(txtLatitude, txtLongitude);
    txtWaypointName->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &FrmMouseInput::Save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOK, cmdCancel);
}

// The point is built in a local, so an early return leaves nothing behind in the service.
void FrmMouseInput::Save()
{
    // The name is tested in the form in which it is stored, after fieldText, not as the raw text
    // of the box.
    const QString name = fieldText(txtWaypointName->text());
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Point Must have a name"), QStringLiteral("Corvane"));
        return;
    }
    GpxPoint p;
    p.Name = name;
    // Each box must hold a position, checked as every typed position is: an emptied box is
    // refused by its name, never saved as 0. A typed 0 (the equator, the meridian) is asked about.
    const EntryCheck lat = m_boxes.latitude(txtLatitude), lon = m_boxes.longitude(txtLongitude);
    // Both boxes have been checked by now, but they are reported one at a time: if both are bad,
    // the longitude message comes only after the latitude is corrected.
    if (!lat.ok) {
        ShowMessage(EntryRefusal(QStringLiteral("Latitude"), txtLatitude->text(), lat), QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, this);
        return;
    }
    if (!lon.ok) {
        ShowMessage(EntryRefusal(QStringLiteral("Longitude"), txtLongitude->text(), lon), QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, this);
        return;
    }
    p.Lat = lat.value;
    p.Lon = lon.value;
    // A mark at 0,0 is no position: refused, not asked about.
    if (p.Lat == 0 && p.Lon == 0) {
        ShowMessage(QStringLiteral("Latitude and Longitude: a point at 0,0 is not saved"), QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, this);
        return;
    }
    // With 0,0 already refused, at most one of these two questions appears: 50.5,0 asks about the
    // longitude, 0,-1.25 about the latitude. Answering No returns to the open window.
    if (p.Lon == 0 && !AskYesNo(QStringLiteral("Longitude = Zero - CONTINUE ANYWAY?"), QStringLiteral("Corvane"), this))
        return;
    if (p.Lat == 0 && !AskYesNo(QStringLiteral("Latitude = Zero - CONTINUE ANYWAY?"), QStringLiteral("Corvane"), this))
        return;
    p.Desc = fieldText(txtDescription->text());
    p.Sym = fieldText(txtSymbol->text());
    QString error;
    // On failure the window stays open with its entries, so Save can be pressed again.
    if (!m_waypoints.AppendWaypoint(p, &error)) {
        ShowMessage(QStringLiteral("Mouse Input of waypoint - error file access ") + error + QLatin1Char('\n')
                        + QStringLiteral("File Name ") + configWaypointFileName(m_waypoints.config()),
                    QStringLiteral("Corvane"));
        return;
    }
    accept();
}

} // namespace corvane
