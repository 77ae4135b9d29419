/*
 * Checks what the user typed for a passage, then sails the route leg by leg and turns the run into
 * text. CalculateRoute carries a running time, day and year from one leg's arrival into the next
 * leg's start, while the leg simulation leaves its track and drift points in the shared store.
 * What each leg yields goes three ways: into the route's points, the store and the returned
 * outcome. The order matters: stream files are looked at and the old track cleared before the
 * first leg, totals and head lines are completed after the last, and the track is handed over at
 * the very end.
 */
#include "passage/route_calculation.h"

#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"
#include "routes/route_service.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString number(float v) { return numtext::singleLocaleText(v); }

// DayOfYearToDate fills the day, the month name and the month number by reference; the number is
// required by the call but plays no part in the text.
QString dateText(int16_t dayOfYear, int16_t year)
{
    int16_t dayOfMonth = 0, month = 0;
    QString monthName;
    DayOfYearToDate(dayOfYear, year, dayOfMonth, monthName, month);
    return QString::number(dayOfMonth) + QLatin1Char(' ') + monthName + QLatin1Char(' ') + QString::number(year);
}

} // namespace

// The sum is made in double and narrowed once, so 12:35 becomes 12 + 35/60 = 12.58333 with a
// single rounding.
float DepartureHours(int hours, int minutes) { return static_cast<float>(double(hours) + double(minutes) / 60.0); }

// Two kinds of refusal: text not shaped like a time gets the example message without a beep, while
// numbers off the clock get the beep. On either one, hours stays 0 and ok stays false.
DepartureTimeParse ParseDepartureTime(const QString& text)
{
    DepartureTimeParse r;
    const QString s = text.trimmed();
    // The length is counted after trimming and includes the colon, so "9:5" (3 characters) is
    // refused while "9:05" and "12:5" go on; the latter reads as five minutes past twelve.
    const qsizetype p = s.indexOf(QLatin1Char(':'));
    if (p < 0 || s.size() < 4) {
        r.message = QStringLiteral("Please enter a valid time i.e. 12:35");
        return r;
    }
    const double hours = numtext::val(s.left(p));
    // At most two characters are read after the colon, so in "12:355" the last 5 is ignored and
    // the minutes are 35.
    const double minutes = numtext::val(s.mid(p + 1, 2));
    // A negative or fractional number is no clock time either.
    if (hours > 23 || minutes >= 60 || hours < 0 || minutes < 0 || hours != std::floor(hours)
        || minutes != std::floor(minutes)) {
        r.beep = true;
        r.message = QStringLiteral("Please enter a valid time");
        return r;
    }
    r.ok = true;
    r.hours = DepartureHours(int(hours), int(minutes));
    return r;
}

// Questions found before a refusal stay in the list ahead of it, so a caller working through it in
// order may ask about an earlier leg before it meets the refusal.
std::vector<LegSpeedFinding> CheckLegSpeeds(const std::vector<RouteLeg>& route)
{
    // Element 0 of the route is not a point: points start at index 1, so the last index is size -
    // 1. An empty vector gives -1 and the loop does not run.
    std::vector<LegSpeedFinding> findings;
    // Every point, the last included: its speed is what a leg added after it, or the route
    // reversed, would sail at.
    const int last = int(route.size()) - 1;
    for (int i = 1; i <= last; ++i) {
        const float speed = route[size_t(i)].BoatSpeed;
        const QString between = QString::number(i) + QStringLiteral(" and ") + QString::number(i + 1);
        // Written as a negated "greater than" so that a speed that is not a number is refused too;
        // "speed <= 0.5f" would let it through. Exactly 0.5 is refused.
        if (!(speed > 0.5f)) {
            findings.push_back({i, true,
                                QStringLiteral("Boat speed below 0.5kn between waypoints ") + between + kCrLf
                                    + QStringLiteral("Cannot continue - please correct.")});
            return findings;
        }
        if (speed < 1.0f)
            findings.push_back({i, false,
                                QStringLiteral("Boat speed very low between waypoints ") + between + kCrLf
                                    + QStringLiteral("Do you wish to continue?") + kCrLf
                                    + QStringLiteral("(This may cause problems)")});
    }
    return findings;
}

// Worked example: true course 2, variation 5 (east) gives -3, brought round to 357; true course
// 358 with variation -4 (west) gives 362, brought round to 2. A tack other than 1 or 2 gets no
// leeway even when leeway is in use.
float MagneticCourse(float trueCourse, float variation, bool useLeeway, float leeway, int16_t tack)
{
    float m = trueCourse - variation;
    if (useLeeway) {
        if (tack == 1)
            m = m - leeway;
        else if (tack == 2)
            m = m + leeway;
    }
    // One turn is added or taken at most, so the result is in range only if the sum above is no
    // more than a full turn outside it.
    if (m >= 360)
        m = m - 360;
    else if (m < 0)
        m = m + 360;
    return m;
}

// An empty result means the box may be used, so callers test for text rather than for a flag.
QString LeewayRefusal(bool useLeeway, const QString& text)
{
    if (!useLeeway || text.trimmed().isEmpty())
        return {};
    const EntryCheck check = CheckFieldEntry(config_fields::kLeewayAngle, text);
    return check.ok ? QString() : EntryRefusal(QStringLiteral("Leeway"), text, check);
}

QString LeewayMissingText() { return QStringLiteral("You have selected to use leeway but there is no value entered"); }

// The wording says that the waypoint was moved, so CalculateRoute makes this text only when it is
// not keeping the route.
QString LegNotAchievedText(int leg, float closestDistance)
{
    return QStringLiteral("Unable to achieve leg ") + QString::number(leg) + QStringLiteral(" destination.") + kCrLf
        + QStringLiteral("CPA = ") + numtext::formatLocale(closestDistance, QStringLiteral("0.00")) + QStringLiteral("nm")
        + kCrLf + QStringLiteral("Route waypoint modified to last good COG point.") + kCrLf
        + QStringLiteral("(Caused by boat speed and tidal stream combinations,") + kCrLf
        + QStringLiteral("modify waypoints, departure time or boat speed.)");
}

// The order of these lines is relied on: LegRouteListLines picks them out by index, so a line
// added or moved here must be followed there.
std::vector<QString> LegResultLines(const RouteLegOutcome& leg)
{
    // A leg of 1.5 hours at 5 knots gives 7.5 nm through the water, whatever the stream did to the
    // distance over the ground.
    const float waterDistance = static_cast<float>(double(leg.result.legTime) * double(leg.boatSpeed));
    return {
        QString(),
        QStringLiteral("Steer ") + numtext::formatLocale(leg.magneticCourse, QStringLiteral("000")) + QStringLiteral("°M\t")
            + QStringLiteral(" Time taken=") + HoursToDurationText(leg.result.legTime) + QStringLiteral(" at ")
            + number(leg.boatSpeed) + QStringLiteral(" kt."),
        QStringLiteral("From \t") + FormatLatitude(leg.startLat) + QStringLiteral(" , ") + FormatLongitude(leg.startLon)
            + QStringLiteral("   ") + leg.fromName,
        QStringLiteral("To \t") + FormatLatitude(leg.destLat) + QStringLiteral(" , ") + FormatLongitude(leg.destLon)
            + QStringLiteral("   ") + leg.toName,
        QStringLiteral("Starting at ") + HoursToHHMM(leg.startHours) + QStringLiteral(" arriving at ")
            + HoursToHHMM(leg.arrivalHours),
        QStringLiteral("Range and bearing between waypoints : ") + numtext::formatLocale(leg.range, QStringLiteral("0.0"))
            + QStringLiteral("nm @ ") + numtext::formatLocale(leg.bearing, QStringLiteral("000")) + QStringLiteral("°T "),
        QStringLiteral("Speed Over Ground = ") + numtext::formatLocale(leg.result.effectiveSpeed, QStringLiteral("0.0"))
            + QStringLiteral("kt. Water Track Distance ") + numtext::formatLocale(waterDistance, QStringLiteral("0.0"))
            + QStringLiteral("nm."),
    };
}

std::vector<QString> LegRouteListLines(const RouteLegOutcome& leg)
{
    const std::vector<QString> lines = LegResultLines(leg);
    auto untabbed = [](QString s) { return s.remove(QLatin1Char('\t')); };
    return {untabbed(lines[2]), untabbed(lines[3]), untabbed(lines[1]), lines[4], lines[5], lines[6],
            QStringLiteral("  ")};
}

// With keepRoute the same legs are sailed and the store still receives a full result, but the
// writes that would alter the user's route or the history are skipped. Reruns for the tide steps
// depend on this.
RouteCalculationOutcome CalculateRoute(RouteService& routes, PassageService& store, PassageStreams& streams,
                                       const PassageSettings& settings, const RouteCalculationInput& input)
{
    RouteCalculationOutcome out;
    // Leaving here, before anything is written, is what lets ran = false mean that route, store
    // and streams are untouched.
    const int n = routes.pointCount();
    if (n < 2)
        return out;
    out.ran = true;
    // The stream files as they stand, once for the whole route.
    streams.lookAtFiles();
    auto report = [&input](int percent) {
        if (input.progress)
            input.progress(std::clamp(percent, 0, 100));
    };

    // Leeway: ticked with an empty box keeps the last leeway entered.
    if (input.useLeeway) {
        // Set when leeway is ticked and not cleared when it is not, so the store keeps its earlier
        // value after a run without leeway.
        store.CalcUseLeeway = 1;
        if (input.leewayText.trimmed().isEmpty())
            out.leewayMissing = true;
        else if (const EntryCheck leeway = CheckFieldEntry(config_fields::kLeewayAngle, input.leewayText); leeway.ok)
            store.CalcLeeway = leeway.value;
    }
    report(5);

    const QString date = dateText(input.dayOfYear, input.year);
    const QString departureText = HoursToHHMM(input.departureHours);
    // The run's track is made in the store as the legs are sailed; its lines here, and both are
    // held together when the run is done.
    store.ClearComputedTrack();
    // The first seven lines are reserved by index because the passage time and distance are not
    // known until the legs are sailed. Leg lines are appended behind them, so leg i begins at
    // index 7 * i.
    std::vector<QString> lines(7);
    lines[0] = QStringLiteral("RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE");
    lines[1] = QStringLiteral("   ");
    lines[2] = QStringLiteral("Route calculation for ") + date;
    out.routeListText = lines[2];

    // The running clock: time, day and year move together, since the stream at a place depends on
    // the date as well as the hour.
    float t = input.departureHours;
    int16_t day = input.dayOfYear, year = input.year;
    float total = 0;
    for (int i = 1; i <= n - 1; ++i) {
        // Both are references into the route. Moving "to" below therefore changes where the next
        // leg starts, when the same point becomes its "from".
        RouteLeg& from = routes.point(i);
        RouteLeg& to = routes.point(i + 1);
        RouteLegOutcome leg;
        leg.leg = i;
        // Positions are copied before the leg is sailed, so the outcome and its text keep the
        // destination that was aimed for even if the waypoint is moved afterwards.
        leg.startLat = from.Lat;
        leg.startLon = from.Lon;
        leg.destLat = to.Lat;
        leg.destLon = to.Lon;
        leg.boatSpeed = from.BoatSpeed;
        leg.fromName = from.Name.trimmed();
        leg.toName = to.Name.trimmed();
        leg.startHours = t;
        leg.startDay = day;
        leg.startYear = year;
        DistanceAndBearing(leg.startLat, leg.startLon, leg.destLat, leg.destLon, leg.range, leg.bearing);

        report(int(100.0 * i / n - 1));
        store.MarkCalculationRunning(settings);
        leg.result = CalculateLegCourseToSteer(leg.startLat, leg.startLon, leg.destLat, leg.destLon, leg.boatSpeed,
                                               t, day, year, settings, streams, store, routes.CurrentLeg);
        const LegCourseResult& r = leg.result;
        // Guards the uses of the track and drift points below: a leg of no length, or with a zero,
        // negative or non-finite speed, is not counted as sailed.
        leg.sailed = !r.zeroLength && leg.boatSpeed > 0 && std::isfinite(leg.boatSpeed);
        if (!input.keepRoute)
            from.LegTime = r.legTime;
        // The last track point belongs to this leg only if it was sailed. Otherwise the start
        // stands in, because on a first leg the track may hold no point at all.
        const CogPoint reached = leg.sailed ? store.CogPoints.back() : CogPoint{leg.startLat, leg.startLon};
        DistanceAndBearing(leg.startLat, leg.startLon, reached.Lat, reached.Lon, leg.distanceMadeGood,
                           leg.courseMadeGood);

        if (!r.achieved) {
            // The leg ends at its closest approach; the next leg starts there. A rerun leaves the
            // route as the user laid it.
            if (leg.sailed && !input.keepRoute) {
                // The leg's stored end and the next waypoint are written together, so the two
                // records of the same place stay in agreement.
                from.NextLat = reached.Lat;
                from.NextLon = reached.Lon;
                to.Lat = reached.Lat;
                to.Lon = reached.Lon;
            }
            // Recorded for a rerun as well, though without a message; the tide steps use these leg
            // numbers to look up the closest distances and word their own text.
            out.notAchievedLegs.push_back(i);
            if (!input.keepRoute)
                out.notAchievedMessages.push_back(LegNotAchievedText(i, r.closestDistance));
            lines[1] =
                QStringLiteral("* WARNING * Unable to achieve destination waypoint, examine results before use * WARNING * ");
        }

        // The leeway comes from the store, not from the typed text, so an empty or refused box
        // applies the last one entered.
        leg.magneticCourse = MagneticCourse(r.courseToSteer, settings.MagneticVariation, input.useLeeway,
                                            store.CalcLeeway, from.Tack);
        if (!input.keepRoute)
            from.CourseToSteer = leg.magneticCourse;

        if (leg.sailed) {
            // Every drift point up to the closest approach; the table grows to hold them.
            const int k = r.closestIndex;
            // The table never has fewer than kMaxDriftTrackIndex + 1 entries, and a longer leg
            // makes it larger, so index k is in range for the copy below.
            from.DriftTrack.resize(size_t(std::max(k, kMaxDriftTrackIndex)) + 1);
            for (int j = 0; j <= k; ++j)
                from.DriftTrack[size_t(j)] = RouteTrackPoint{store.DriftPoints[size_t(j)].Lat,
                                                             store.DriftPoints[size_t(j)].Lon};
            // Holds the last index, not the number of points: a closest index of 4 means five
            // points, 0 to 4.
            from.DriftCount = static_cast<int16_t>(k);
        } else {
            from.DriftTrack.resize(size_t(kMaxDriftTrackIndex) + 1);
            from.DriftTrack[0] = RouteTrackPoint{leg.startLat, leg.startLon};
            from.DriftCount = 0;
        }

        const DayRollover arrival = FormatTimeWithDayRollover(day, year, t, r.legTime);
        leg.arrivalHours = arrival.hours;
        leg.arrivalDay = arrival.dayOfYear;
        leg.arrivalYear = arrival.year;

        for (const QString& line : LegResultLines(leg))
            lines.push_back(line);
        for (const QString& line : LegRouteListLines(leg))
            out.routeListLines.push_back(line);

        if (leg.sailed) {
            // Unsailed legs are left out of both counts, so stepsWithoutDiamond is reported
            // against steps that were really sailed.
            out.steps += r.closestIndex;
            out.stepsWithoutDiamond += r.stepsWithoutDiamond;
        }
        total = total + r.legTime;
        t = arrival.hours;
        day = arrival.dayOfYear;
        year = arrival.year;
        out.legs.push_back(leg);
    }

    const QString passageText = HoursToDurationText(total);
    // Measured after the loop, so a waypoint moved to a closest approach counts at its new place
    // in the distance and in the speed made from it.
    routes.RouteDistance = RouteTotalDistance(routes.CurrentRoute);
    // The legs may have left the tides on another day. They must be put back before the reference
    // port lines are gathered below, or those would be for the wrong date.
    streams.restoreWorkingDate();
    // With no time passed the speed is 0 rather than a division by zero; 30 nm in 6 hours gives
    // 5.0 knots.
    const float sog = total > 0 ? static_cast<float>(double(routes.RouteDistance) / double(total)) : 0.0f;
    out.passageHours = total;
    out.routeDistance = routes.RouteDistance;
    out.speedOverGround = sog;

    lines[2] = QStringLiteral("Route calculation for ") + date;
    lines[3] = QStringLiteral("Departing ") + departureText + QStringLiteral(", Passage time = ") + passageText;
    lines[4] =
        QStringLiteral("Route distance = ") + numtext::formatLocale(routes.RouteDistance, QStringLiteral("0.0")) + QStringLiteral("nm.");
    lines[5] =
        QStringLiteral("Effective Speed Over Ground = ") + numtext::formatLocale(sog, QStringLiteral("0.0")) + QStringLiteral("kt.");
    // Put in front of the leg lines already gathered, since these totals exist only now.
    out.routeListLines.insert(out.routeListLines.begin(),
                              {lines[3], lines[4], lines[5], QStringLiteral(" ")});
    // The sign is shown as a letter beside the absolute value, so -3.5 reads as 3.5W.
    const float variation = settings.MagneticVariation;
    if (variation != 0 && input.useLeeway)
        lines[6] = QStringLiteral("(Leeway of ") + input.leewayText.trimmed() + QStringLiteral("° and a variation of ")
            + number(std::fabs(variation)) + (variation < 0 ? QStringLiteral("W") : QStringLiteral("E"))
            + QStringLiteral(" applied to all legs)");
    else
        lines[6] = QStringLiteral(" ");
    if (!input.keepRoute) {
        // Starts at 2, so the approximate-results notice and the line that may carry the warning
        // stay out of the history.
        for (int j = 2; j <= 6; ++j) {
            store.CalculationHistory.push_back(lines[size_t(j)]);
            // Under its heading, the history says a calculation was made in still water, as
            // its results do.
            if (j == 2 && !settings.UseTidalStreams)
                store.CalculationHistory.push_back(StreamsNotUsedText());
            // And the steps that no diamond within reach gave a stream.
            if (j == 2 && out.stepsWithoutDiamond > 0)
                store.CalculationHistory.push_back(NoDiamondStepsText(out.stepsWithoutDiamond, out.steps));
        }
    }

    lines.push_back(QStringLiteral(" "));
    lines.push_back(QStringLiteral("Reference Port predictions for the areas Tidal Diamonds "));
    lines.push_back(QStringLiteral(" "));
    for (const ReferencePortTides& port : streams.referencePortTides()) {
        lines.push_back(QStringLiteral("Port Name ") + port.name);
        for (const QString& line : port.eventLines)
            lines.push_back(line);
        lines.push_back(QStringLiteral(" "));
    }

    // The caption's figures name the departure they were made for: the working time beside them
    // moves on (a play, a fix, the clock) while they stay this passage's.
    store.RouteCaptionText = QStringLiteral("Route distance = ")
        + numtext::formatLocale(routes.RouteDistance, QStringLiteral("0.0")) + QStringLiteral("nm.  Departing ")
        + departureText + QStringLiteral(" ") + date + QStringLiteral(",  Time Taken = ") + passageText + QStringLiteral(",  SOG  = ") + numtext::formatLocale(sog, QStringLiteral("0.0")) + QStringLiteral("kt.");
    // Must stay the last use of the track and the lines: they are moved out here, so code that
    // reads store.CogPoints or adds a line belongs above.
    store.HoldResult({ResultsRouteCourse, std::move(lines), std::move(store.CogPoints), std::move(store.CogStepStreams)});
    report(100);
    return out;
}

} // namespace corvane
