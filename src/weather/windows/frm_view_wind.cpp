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
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

QString gridRecordLine(const GribGridRecord& r)
{
    using namespace grib_grid_fields;
    const QString na = QStringLiteral("not available");
    const QString tab = QStringLiteral("\t");
    QString when = na + tab + na;
    if (kTime.contains(r.Time)) {
        const CalendarParts c = CalendarFromJulian(r.Time);
        when = QString::number(c.day) + QLatin1Char('/') + QString::number(c.month) + QLatin1Char('/')
            + QString::number(c.year) + tab + HoursToHHMM(float(c.hour + c.minute / 60.0 + c.second / 3600.0));
    }
    // Each figure only where its field holds one: the -1 for "none", the 999 of no wind, a value
    // out of range read "not available".
    const QString wind = kWindSpeed.contains(r.WindSpeed) && kWindDirection.contains(r.WindDirection)
        ? numtext::formatLocale(r.WindSpeed, QStringLiteral("0.0")) + QStringLiteral(" @ ")
            + numtext::formatLocale(r.WindDirection, QStringLiteral("000")) + QStringLiteral("°T")
        : na;
    const QString rain = kPrecipitation.contains(r.Precipitation) ? numtext::formatLocale(r.Precipitation, QStringLiteral("0.0")) : na;
    const QString pressure = kPressure.contains(r.Pressure) ? numtext::formatLocale(r.Pressure, QStringLiteral("000000")) : na;
    const QString place = kLatitude.contains(r.Lat) && kLongitude.contains(r.Lon)
        ? FormatLatitude(r.Lat) + QStringLiteral(", ") + FormatLongitude(r.Lon)
        : na;
    return when + tab + wind + tab + rain + tab + pressure + tab + place;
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
    const QString path = gridPath.isEmpty() ? GribGridFilePath() : gridPath;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        QStringList lines;
        for (const GribGridRecord& r : UnpackGribGridFile(bytes))
            lines << gridRecordLine(r);
        List1->addItems(lines);
        // A file cut short ends in part of a record: it is not listed, and the window says so in
        // the words every record reader uses.
        LoadProblems problems;
        problems.file = path;
        problems.fileFault = recordSizeFault(bytes.size(), GribGridRecordLength);
        if (!problems.empty()) {
            auto* fault = new QLabel(problems.text(), this);
            fault->setWordWrap(true);
            static_cast<QVBoxLayout*>(layout())->insertWidget(0, fault);
        }
    }

    placeWindow(this);
}

} // namespace corvane
