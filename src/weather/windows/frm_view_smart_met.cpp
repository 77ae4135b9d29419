#include "weather/windows/frm_view_smart_met.h"

#include "platform/file_follow.h"
#include "foundation/windows/text_room.h"
#include "weather/windows/frm_view_wind.h"

#include "foundation/julian.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"
#include "platform/gui/window_place.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace corvane {

QString windRecordLine(const WindFileRecord& r)
{
    const double whole = std::floor(double(r.Time));
    int16_t day = 0, month = 0, year = 0;
    // Times outside the years a 16-bit day count reaches are shown as they come, not wrapped.
    if (whole >= 0 && whole <= 32767)
        DateFromDaysSince2000(int16_t(whole), day, month, year);
    const float hours = float((double(r.Time) - whole) * 24.0);
    const QString tab = QStringLiteral("\t");
    // A point without a wind (the file's 999, or a speed or direction out of range), or a place
    // outside the record's latitude and longitude ranges, is shown as such, never as a number.
    const QString wind = WindAvailable(r) ? numtext::formatLocale(r.Speed, QStringLiteral("0.0")) + QStringLiteral(" @ ")
                                                + numtext::formatLocale(r.Direction, QStringLiteral("000")) + QStringLiteral("°T")
                                          : QStringLiteral("not available");
    return QString::number(day) + QLatin1Char('/') + QString::number(month) + QLatin1Char('/') + QString::number(year)
           + tab + HoursToHHMM(hours) + tab + wind + tab
           + (WindPositionAvailable(r) ? FormatLatitude(r.Lat) + QStringLiteral(", ") + FormatLongitude(r.Lon)
                                       : QStringLiteral("not available"));
}

FrmViewSmartMet::FrmViewSmartMet(QWidget* parent, const QString& windPath) : QDialog(parent)
{
    holdOpeningSizeAsMinimum(this);
    setWindowTitle(QStringLiteral("View Wind Data"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    LayOutFileViewer(*this, List1, cmdOK, 560, 420);

    m_path = windPath.isEmpty() ? WindFilePath() : windPath;
    lblNoRecords = new QLabel(this);
    lblNoRecords->setWordWrap(true);
    lblFileFault = new QLabel(this);
    lblFileFault->setWordWrap(true);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, lblNoRecords);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, lblFileFault);
    readRecords();
    (new FileFollower(this, QStringLiteral("View Wind Data"), [this](const QStringList&) { readRecords(); }))->follow({m_path});

    placeWindow(this);
}

void FrmViewSmartMet::readRecords()
{
    // Record 1 is the file's header; the list starts at record 2. A missing file lists nothing
    // and is not created.
    LoadProblems problems;
    const std::vector<WindFileRecord> records = ReadWindFile(m_path, &problems);
    QStringList lines;
    lines.reserve(records.empty() ? 0 : qsizetype(records.size() - 1));
    for (size_t k = 1; k < records.size(); ++k)
        lines << windRecordLine(records[k]);
    // The line chosen stays chosen while the file still holds a record of its time and place,
    // whatever wind it gives now.
    auto timeAndPlace = [](const QString& line) {
        QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() > 2)
            fields.removeAt(2);
        return fields;
    };
    QStringList chosen = List1->currentItem() ? timeAndPlace(List1->currentItem()->text()) : m_chosenWhenGone;
    // A file deleted and made anew: the row chosen before it went is chosen again.
    m_chosenWhenGone = lines.isEmpty() ? chosen : QStringList();
    List1->clear();
    List1->addItems(lines);
    for (qsizetype k = 0; !chosen.isEmpty() && k < lines.size(); ++k)
        if (timeAndPlace(lines[k]) == chosen) {
            List1->setCurrentRow(int(k));
            break;
        }
    // The text only while it holds, so a hidden label says nothing.
    lblNoRecords->setText(lines.isEmpty() ? QStringLiteral("The wind file holds no wind records:") + QLatin1Char('\n')
                                                + QDir::toNativeSeparators(m_path)
                                          : QString());
    lblNoRecords->setVisible(lines.isEmpty());
    // A file cut short ends in part of a record: it is not listed, and the window says so in the
    // words every record reader uses.
    lblFileFault->setText(problems.empty() ? QString() : problems.text());
    lblFileFault->setVisible(!problems.empty());
}

} // namespace corvane
