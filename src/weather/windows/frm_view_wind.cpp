#include "weather/windows/frm_view_wind.h"

#include "foundation/julian.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"
#include "platform/gui/tab_columns.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

QString gridRecordLine(const GribGridRecord& r)
{
    const CalendarParts c = CalendarFromJulian(r.Time);
    const QString tab = QStringLiteral("\t");
    return QString::number(c.day) + QLatin1Char('/') + QString::number(c.month) + QLatin1Char('/')
           + QString::number(c.year) + tab + HoursToHHMM(float(c.hour + c.minute / 60.0 + c.second / 3600.0)) + tab
           + numtext::formatLocale(r.WindSpeed, QStringLiteral("0.0")) + QStringLiteral(" @ ")
           + numtext::formatLocale(r.WindDirection, QStringLiteral("000")) + QStringLiteral("°T") + tab
           + numtext::formatLocale(r.Precipitation, QStringLiteral("0.0")) + tab
           + numtext::formatLocale(r.Pressure, QStringLiteral("000000")) + tab + FormatLatitude(r.Lat) + QStringLiteral(", ")
           + FormatLongitude(r.Lon);
}

void LayOutFileViewer(QDialog& dialog, QListWidget*& list, QPushButton*& ok, int width, int height)
{
    list = new QListWidget(&dialog);
    list->setUniformItemSizes(true);
    // The lines' fields in columns: a wind "not available" keeps the position under the others.
    showTabColumns(list);
    ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(list, 1);
    column->addLayout(bottom);
    dialog.resize(width, height);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    setWindowKeys(&dialog, ok);
}

FrmViewWind::FrmViewWind(QWidget* parent, const QString& gridPath) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    LayOutFileViewer(*this, List1, cmdOK, 640, 420);

    // A missing file lists nothing and is not created.
    QFile file(gridPath.isEmpty() ? GribGridFilePath() : gridPath);
    if (file.open(QIODevice::ReadOnly)) {
        QStringList lines;
        for (const GribGridRecord& r : UnpackGribGridFile(file.readAll()))
            lines << gridRecordLine(r);
        List1->addItems(lines);
    }

    placeWindow(this);
}

} // namespace corvane
