/*
 * Turns what is typed into the leg set-up boxes into positions and hours, and builds the lines of
 * text that show a leg's result. The readers work in stages: the trimmed text is first matched for
 * its shape, then handed to the shared entry checks for its limits, and the caller's variable is
 * written only after both have passed. Refusals come back as text, so an empty string means
 * success. The result functions read only the struct passed to them, and callers can rely on the
 * position of each line in the returned vector.
 */
#include "passage/leg_setup_text.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"

#include <QRegularExpression>

#include <cmath>

namespace corvane {

// On a refusal `value` keeps what it held before, so a caller must look at the returned text
// before using it.
QString ReadPositionBox(const QString& box, const QString& text, bool latitude, float& value)
{
    // Needs at least one "." and allows two, so "50" fails while "50.30" and "50.30.00N" match.
    // The hemisphere letter must be a capital.
    static const QRegularExpression latForm(QStringLiteral("^\\d+(\\.\\d*){1,2}[NS]?$"));
    static const QRegularExpression lonForm(QStringLiteral("^\\d+(\\.\\d*){1,2}[EW]?$"));
    const QString t = text.trimmed();
    // An empty box is refused by the shared position check, by the box's name: never taken as 0.
    if (t.isEmpty())
        return EntryRefusal(box, t, latitude ? CheckLatitudeEntry(t) : CheckLongitudeEntry(t));
    if (!(latitude ? latForm : lonForm).match(t).hasMatch()) {
        const QString form = latitude ? QStringLiteral("50.30.00N") : QStringLiteral("001.15.00W");
        return EntryRefusal(box, t, EntryCheck{.ok = false, .value = 0, .why = QStringLiteral("it is not a position like ") + form});
    }
    // The pattern judges shape alone: "50.75.00N" matches it and is refused here for its minutes.
    const EntryCheck c = latitude ? CheckLatitudeEntry(t) : CheckLongitudeEntry(t);
    if (!c.ok)
        return EntryRefusal(box, t, c);
    value = c.value;
    return {};
}

bool ReadPositionText(const QString& text, bool latitude, float& value)
{
    // The box name would only appear in the message, which is dropped here.
    return ReadPositionBox(QString(), text, latitude, value).isEmpty();
}

QString ParseCourseOverGroundDuration(const QString& text, float& hours)
{
    static const QRegularExpression digits(QStringLiteral("^\\d*$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Duration not set");
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    // Catches both a missing colon (-1) and one in first place (0). A second colon, as in
    // "1:20:30", stays in the minutes part and fails the digit test.
    if (colon <= 0)
        return QStringLiteral("Duration entry ambiguous");
    const QString h = t.left(colon), m = t.mid(colon + 1);
    if (!digits.match(h).hasMatch() || !digits.match(m).hasMatch())
        return QStringLiteral("Duration entry ambiguous");
    // Serves only the test for nothing: "0:00" gives 0 and is reported as not set, before the
    // entry check could call it ambiguous. "1:30" gives 1.5 and goes on; the hours handed back are
    // the check's own.
    const float value = float(numtext::val(h) + numtext::val(m) / 60.0);
    if (!(value > 0))
        return QStringLiteral("Duration not set");
    // Minutes of an hour below 60, as every typed duration.
    const EntryCheck c = CheckDurationEntry(t, true, kMaxTypedDurationHours);
    if (!c.ok)
        return QStringLiteral("Duration entry ambiguous\n") + EntryRefusal(QStringLiteral("Duration"), t, c);
    hours = c.value;
    return {};
}

std::vector<QString> CourseOverGroundResultLines(const CourseOverGroundText& t)
{
    float range = 0, bearing = 0;
    DistanceAndBearing(t.startLat, t.startLon, t.destLat, t.destLon, range, bearing);
    // Only the time of day is printed from this, so a run past midnight shows no new date.
    const DayRollover end = FormatTimeWithDayRollover(t.dayOfYear, t.year, t.startHours, t.durationHours);
    const QString tab = QStringLiteral("\t");
    // Names are joined with +, not put through arg(), so a "%1" in a waypoint name is printed as
    // typed.
    return {
        QStringLiteral("Course Over Ground Calculation for %1/%2/%3").arg(t.day).arg(t.month).arg(t.year),
        QString(),
        QStringLiteral("From ") + tab + FormatLatitude(t.startLat) + QStringLiteral(" , ") + FormatLongitude(t.startLon)
            + QStringLiteral("   ") + t.startName.trimmed(),
        QStringLiteral("To ") + tab + FormatLatitude(t.destLat) + QStringLiteral(" , ") + FormatLongitude(t.destLon)
            + QStringLiteral("   ") + t.destName.trimmed(),
        QStringLiteral("Starting at ") + HoursToHHMM(t.startHours) + QStringLiteral(" Completion Time ")
            + HoursToHHMM(end.hours),
        QStringLiteral("Range and bearing between waypoints : ") + numtext::formatLocale(range, QStringLiteral("0.0"))
            + QStringLiteral("nm @ ") + numtext::formatLocale(bearing, QStringLiteral("000")) + QStringLiteral("\u00B0T "),
        QStringLiteral("Speed Over Ground = ") + numtext::formatLocale(t.speedOverGround, QStringLiteral("0.0"))
            + QStringLiteral("kt. Water Track Distance ") + numtext::formatLocale(t.waterDistance, QStringLiteral("0.0"))
            + QStringLiteral("nm."),
    };
}

QString SingleLegDateText(int16_t dayOfYear, int16_t year)
{
    int16_t dom = 0, month = 0;
    QString name;
    // The month's number is filled in as well, but the text uses just its name.
    if (!DayOfYearToDate(dayOfYear, year, dom, name, month))
        return {};
    return QStringLiteral("%1 %2 %3").arg(dom).arg(name).arg(year);
}

std::vector<QString> SingleLegResultLines(const SingleLegText& t)
{
    const QString tab = QStringLiteral("\t");
    // Formatted once because the course appears in two lines, which must agree.
    const QString cts = numtext::formatLocale(t.courseToSteer, QStringLiteral("000"));
    // Range and bearing are taken from the struct as given, whereas the course-over-ground text
    // works them out from the positions.
    return {
        QStringLiteral("RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE"),
        QStringLiteral("   "),
        QStringLiteral("COURSE TO STEER = ") + cts + QStringLiteral("\u00B0T") + tab + tab + t.dateText
            + QStringLiteral(" @ ") + HoursToHHMM(t.startHours),
        QStringLiteral("   "),
        QStringLiteral("From") + tab + FormatLatitude(t.startLat) + QStringLiteral(",  ") + FormatLongitude(t.startLon)
            + tab + QStringLiteral("Range  = ") + numtext::formatLocale(t.range, QStringLiteral("0.0")) + QStringLiteral("nm")
            + tab + QStringLiteral("Speed = ") + numtext::singleLocaleText(t.boatSpeed) + QStringLiteral("kt"),
        QStringLiteral("To") + tab + FormatLatitude(t.destLat) + QStringLiteral(",  ") + FormatLongitude(t.destLon) + tab
            + QStringLiteral("Bearing  = ") + numtext::formatLocale(t.bearing, QStringLiteral("0.0")) + QStringLiteral("\u00B0T"),
        QStringLiteral("   "),
        QStringLiteral("Time taken") + tab + tab + HoursToClockText(t.legTime),
        QStringLiteral("Course Over Ground") + tab + numtext::formatLocale(t.groundDistance, QStringLiteral("0.0"))
            + QStringLiteral("nm"),
        QStringLiteral("Course to steer ") + tab + tab + cts + QStringLiteral("\u00B0T"),
    };
}

} // namespace corvane
