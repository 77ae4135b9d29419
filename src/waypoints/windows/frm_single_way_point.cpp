/*
 * Lays out a small form for a position and a name, all of it in the constructor. The two buttons
 * go straight to the dialog's own accept and reject, so the dialog result is all that tells OK
 * from Cancel, and the typed text stays in the public boxes.
 */
#include "waypoints/windows/frm_single_way_point.h"

#include "foundation/position_text.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

FrmSingleWayPoint::FrmSingleWayPoint(bool mouseInputOn, float lat, float lon, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Waypoint"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    lblLatitude = new QLabel(QStringLiteral("Latitude"), this);
    txtLat = new QLineEdit(this);
    Label1 = new QLabel(QStringLiteral("Longitude"), this);
    txtLong = new QLineEdit(this);
    Label2 = new QLabel(QStringLiteral("Waypoint Name"), this);
    txtName = new QLineEdit(this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);

    auto* g = new QGridLayout(this);
    g->addWidget(lblLatitude, 0, 0);
    g->addWidget(Label1, 0, 1);
    g->addWidget(txtLat, 1, 0);
    g->addWidget(txtLong, 1, 1);
    g->addWidget(Label2, 2, 0, 1, 2);
    g->addWidget(txtName, 3, 0, 1, 2);
    g->addWidget(cmdCancel, 4, 0);
    g->addWidget(cmdOK, 4, 1);

    // With the flag off, lat and lon are ignored. With it on, only their formatted text is kept,
    // so digits that the formatting drops cannot be read back from the boxes.
    if (mouseInputOn) {
        txtLat->setText(FormatLatitude(lat));
        txtLong->setText(FormatLongitude(lon));
    }
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    setWindowKeys(this, cmdOK, cmdCancel);

    placeWindow(this);
}

} // namespace corvane
