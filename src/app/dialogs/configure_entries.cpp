/*
 * Turns a settings record into the texts and switches of the general settings dialog, and turns
 * them back into a record when OK is pressed. configureEntriesFrom goes one way and
 * applyConfigureEntries the other, so the two must agree on how a switch is stored, which letter
 * carries the sign of the variation and which number stands for a waypoint size. On the way back a
 * text is read as a number, held against its bounds, and only then narrowed to the type of its
 * field. The first entry that fails ends the run with a refusal, and the caller's record is
 * replaced in one step at the end.
 */
#include "app/dialogs/configure_entries.h"

#include "foundation/position_text.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The boxes show their numbers in the person's form ("2,5W" in de_DE) and take "." as well.

// A whole text that is a number ("12", " 2.5 ", "2,5" where the person's separator is ","),
// read by the one reader of typed numbers; false for empty text or anything else, so "0,5" in
// a locale whose separator is "." is never read as its leading 0.
bool wholeNumber(const QString& text, double& value)
{
    const std::optional<double> typed = numtext::typedNumber(text);
    if (!typed || !std::isfinite(*typed))
        return false;
    value = *typed;
    return true;
}

// A stored number as its box shows it.
QString numberText(float v) { return numtext::singleLocaleText(v); }

// No beep goes with this refusal, while outOfBounds asks for one. The control text must be the
// object name of the box, as the dialog looks the widget up by it.
ConfigureRefusal notANumber(const QString& label, const QString& control)
{
    return {QStringLiteral("Enter a number for ") + label, false, control};
}

// A number beyond the field's bounds (or not finite, as 50 nines are) is refused with the
// field's name; nothing is stored.
std::optional<ConfigureRefusal> outOfBounds(double value, double lo, double hi, const QString& label,
                                            const QString& control)
{
    // Both ends belong to the range. The test sees the number before it is made whole: 0.6 is
    // refused where the lower bound is 1.
    if (std::isfinite(value) && value >= lo && value <= hi)
        return std::nullopt;
    return ConfigureRefusal{QStringLiteral("Enter a value from %1 to %2 for %3")
                                .arg(numtext::singleLocaleText(float(lo)), numtext::singleLocaleText(float(hi)), label),
                            true, control};
}

// A box that must hold a whole number other than 0: refused as no number, or with its own
// message when the number rounds to 0.
std::optional<ConfigureRefusal> nonZeroWholeNumber(const QString& text, const QString& label, const QString& control,
                                                   const QString& zeroMessage, int32_t& value, double maxValue)
{
    double n = 0;
    if (!wholeNumber(text, n))
        return notANumber(label, control);
    // The size is checked before toInt32, so the conversion gets only numbers within maxValue. A
    // large negative number leaves here too, with the same range message.
    if (!(std::fabs(n) <= maxValue)) // also not finite
        return outOfBounds(n, 1, maxValue, label, control);
    value = numtext::toInt32(n);
    // Tested on the converted number: 0.2 becomes 0 and gets the zero message, not the range
    // message.
    if (value == 0)
        return ConfigureRefusal{zeroMessage, false, control};
    // -3 passes the check on its size and arrives here. n lies below the lower bound of 1, so
    // outOfBounds returns a refusal and not an empty result.
    if (value < 0)
        return outOfBounds(n, 1, maxValue, label, control);
    return std::nullopt;
}

} // namespace

QStringList fontSizeItems()
{
    QStringList items;
    for (int s = 8; s <= 22; s += 2)
        items << QString::number(s);
    return items;
}

// Counts in whole tenths and halves and divides last, so no rounding error builds up as it would
// by adding 0.1 over and over. The first loop gives 11 items up to 1.0; the second starts at 3 / 2
// = 1.5 and gives 8 more up to 5.0.
QStringList slackThresholdItems()
{
    QStringList items;
    for (int tenths = 0; tenths <= 10; ++tenths)
        items << numtext::formatLocale(tenths / 10.0, QStringLiteral("0.0"));
    for (int halves = 3; halves <= 10; ++halves)
        items << numtext::formatLocale(halves / 2.0, QStringLiteral("0.0"));
    return items;
}

// applyConfigureEntries reads this form back and takes the sign from the last letter, so the
// letter must stay last and a capital. -2.5 gives the number 2.5 followed by W.
QString variationText(float variation)
{
    const QString number = numberText(std::fabs(variation)).trimmed();
    return number + (variation < 0 ? QStringLiteral("W") : QStringLiteral("E"));
}

QString waypointColourNote()
{
    return QStringLiteral(
        "NOTE: If the waypoint symbol is empty then the waypoint is drawn in the default colour \n"
        "chosen above, otherwise the waypoint symbol overrides the default colour.\n"
        "\n"
        "The waypoint symbol (Waypoint Edit window) can be used to define the colours as follows:\n"
        "B = Black, R = Red, G = Green\n"
        "Y = Yellow, O = Orange, W = White\n"
        "\n"
        "Examples BYB = BLACK, YELLOW, BLACK (North Cardinal)\n"
        "Y = Yellow Mark, YB = Yellow Over Black (South Cardinal)\n"
        "R = Red Mark, G = Green Mark, WG = White over Green etc.");
}

// Some flags are compared with the exact number applyConfigureEntries writes for them: 1 for
// LeewayOn and StreamFilled, -1 for StreamDataAvailable, WindAsText, HideStreamDetails,
// StreamAsShape and WaypointAsIcon. Another non-zero value in one of these shows as unticked.
// ShowWindGrid, PCClockSummerTime and SolidWaypoint take any non-zero value as on.
ConfigureEntries configureEntriesFrom(const ConfigRecord& c, const ConfigRecord& program)
{
    ConfigureEntries e;
    e.BoatSpeed = numberText(c.BoatSpeed);
    e.Variation = variationText(c.MagneticVariation);
    e.CalcInterval = numberText(c.CalcInterval);
    e.SearchCircle = numberText(program.SearchRadius);
    e.UseLeeway = c.LeewayOn == 1;
    e.UseTides = c.StreamDataAvailable == -1;
    e.AnimationTextSize = QString::number(c.AnimationTextSize);
    e.TrackLineWidth = numberText(c.TrackLineWidth);
    e.ErrorCircle = numberText(c.ErrorCircle);

    e.ClosestSailingAngle = numberText(c.ClosestSailingAngle);
    e.LeewayAngle = numberText(c.LeewayAngle);
    e.ShowWind = c.ShowWindGrid != 0;
    // The box says the opposite of the field: UseManualWind 0 ticks it, and OK stores 0 for a
    // ticked box and -1 for an unticked one.
    e.UseGribWind = c.UseManualWind == 0;
    e.WindTextSize = QString::number(c.WindTextSize);
    e.WindAsText = program.WindAsText == -1;
    e.BarbLineWidth = QString::number(c.BarbLineWidth);
    e.BarbSpacing = QString::number(c.BarbSpacing);
    e.WindArrowLength = numberText(c.WindArrowLength);

    e.SummerTime = c.PCClockSummerTime != 0;

    e.SlackWaterThreshold = numtext::formatLocale(c.SlackWaterThreshold, QStringLiteral("0.0"));
    e.HideStreamDetails = program.HideStreamDetails == -1;
    e.StreamTextSize = QString::number(c.StreamTextSize);
    e.StreamOutlineWidth = QString::number(c.StreamOutlineWidth);
    e.StreamArrowLength = QString::number(c.StreamArrowLength);
    e.StreamAsShape = program.StreamAsShape == -1;
    e.StreamFilled = program.StreamFilled == 1;

    // Sizes other than 6 and 10 show as Medium, and OK then stores 8: a record holding 7 comes
    // back as 8 once the dialog is confirmed.
    e.WaypointSize = c.WaypointSize == 6    ? QStringLiteral("Small")
                     : c.WaypointSize == 10 ? QStringLiteral("Large")
                                            : QStringLiteral("Medium");
    e.WaypointLineWidth = QString::number(c.WaypointLineWidth);
    e.WaypointTextSize = QString::number(c.WaypointTextSize);
    e.WaypointAsIcon = c.WaypointAsIcon == -1;
    e.WaypointSolid = c.SolidWaypoint != 0;

    e.CogColour = c.PredictedCOGColour;
    e.WindTextColour = c.WindTextColour;
    e.WindBarbColour = c.WindBarbColour;
    e.StreamTextColour = c.StreamTextColour;
    e.StreamFillColour = c.StreamFillColour;
    e.WaypointTextColour = c.WaypointTextColour;
    e.WaypointColour = c.WaypointColour;
    return e;
}

// The order of the checks decides which message the person sees when several entries are wrong, so
// moving a block changes the outcome. Assignments between the checks go to the copy c, and an
// early return drops them.
std::optional<ConfigureRefusal> applyConfigureEntries(const ConfigureEntries& e, ConfigRecord& record)
{
    // Work on a copy: a refused entry leaves the record as it was.
    ConfigRecord c = record;
    // Shared by the blocks that read a number and store it at once. The next successful
    // wholeNumber call overwrites it, so it must be used before that.
    double n = 0;

    // Stream and wind text.
    c.StreamTextColour = e.StreamTextColour;
    if (!wholeNumber(e.StreamTextSize, n))
        return notANumber(QStringLiteral("Tidal Stream Text Font Size"), QStringLiteral("cmbStreamFontSize"));
    if (auto refused = outOfBounds(n, 1, config_bounds::kMaxFontSize, QStringLiteral("Tidal Stream Text Font Size"),
                                   QStringLiteral("cmbStreamFontSize")))
        return refused;
    c.StreamTextSize = numtext::toInt32(n);
    if (!wholeNumber(e.WindTextSize, n))
        return notANumber(QStringLiteral("Wind Text Font Size"), QStringLiteral("cmbWindFontSize"));
    if (auto refused = outOfBounds(n, 1, config_bounds::kMaxFontSize, QStringLiteral("Wind Text Font Size"),
                                   QStringLiteral("cmbWindFontSize")))
        return refused;
    c.WindTextSize = numtext::toInt32(n);
    c.WindTextColour = e.WindTextColour;

    // Variation: the last letter gives the sign.
    {
        // Trimmed first, so a blank after the letter does not hide it. The letter must be a
        // capital: 2w is refused here, and the dialog's key filter turns a typed w into W.
        const QString v = e.Variation.trimmed();
        double sign = 0;
        if (v.endsWith(QLatin1Char('W')))
            sign = -1;
        else if (v.endsWith(QLatin1Char('E')))
            sign = 1;
        else
            return ConfigureRefusal{QStringLiteral("Enter a valid for Variation"), false, QStringLiteral("Txtvariation")};
        // The number before the letter, read whole: "2,5W" where "," is no decimal separator
        // is refused, never taken as 2.
        double degrees = 0;
        // chopped(1) removes the letter, so 2W leaves 2. A lone W leaves an empty text, which is
        // refused as no number.
        if (!wholeNumber(v.chopped(1), degrees))
            return notANumber(QStringLiteral("Variation"), QStringLiteral("Txtvariation"));
        const double value = sign * degrees;
        if (auto refused = outOfBounds(value, -config_bounds::kMaxVariationDegrees, config_bounds::kMaxVariationDegrees,
                                       QStringLiteral("Variation"), QStringLiteral("Txtvariation")))
            return refused;
        // 0W works out as -1 * 0, a negative zero; it compares equal to 0 and is stored as plain
        // 0.
        c.MagneticVariation = numtext::toSingle(value == 0 ? 0.0 : value);
    }

    // Acceptable calculation error distance.
    if (e.ErrorCircle.trimmed().isEmpty())
        return ConfigureRefusal{QStringLiteral("Enter a value for Acceptable Calculation Error Distance"), true,
                                QStringLiteral("txtErrorCircle")};
    // A number as typed: "." or the person's decimal separator.
    const std::optional<double> typedErrorCircle = numtext::typedNumber(e.ErrorCircle);
    if (!typedErrorCircle)
        return notANumber(QStringLiteral("Acceptable Calculation Error Distance"), QStringLiteral("txtErrorCircle"));
    const double errorCircle = *typedErrorCircle;
    // 0 needs its own test because the range check below starts at 0 and would let it through. A
    // negative number is left to the range check.
    if (errorCircle == 0)
        return ConfigureRefusal{
            QStringLiteral("Enter a value greater than 0 for Acceptable Calculation Error Distance"), true,
            QStringLiteral("txtErrorCircle")};
    if (auto refused = outOfBounds(errorCircle, 0, config_bounds::kMaxDistanceNm,
                                   QStringLiteral("Acceptable Calculation Error Distance"), QStringLiteral("txtErrorCircle")))
        return refused;

    if (!wholeNumber(e.SlackWaterThreshold, n))
        return notANumber(QStringLiteral("Slack Water Reporting Threshold"), QStringLiteral("cmbThreshold"));
    if (auto refused = outOfBounds(n, 0, config_bounds::kMaxSlackThresholdKnots,
                                   QStringLiteral("Slack Water Reporting Threshold"), QStringLiteral("cmbThreshold")))
        return refused;
    c.SlackWaterThreshold = numtext::toSingle(n);
    c.ErrorCircle = numtext::toSingle(errorCircle);
    {
        // An empty box is the smallest circle (0.01 nm, as a radius below it is raised to);
        // any other text must be a number as a whole.
        double radius = 0;
        if (!e.SearchCircle.trimmed().isEmpty() && !wholeNumber(e.SearchCircle, radius))
            return notANumber(QStringLiteral("Search Circle radius (nm)"), QStringLiteral("txtSearchCircle"));
        // The radius is raised to the minimum before the check, so only the upper bound can refuse
        // it: -3 is checked as 0.01 and stored as 0.01. The 0 passed as the lower bound shows up
        // only in the message.
        if (auto refused = outOfBounds(std::max(radius, config_bounds::kMinSearchRadiusNm), 0,
                                       config_bounds::kMaxDistanceNm, QStringLiteral("Search Circle radius (nm)"),
                                       QStringLiteral("txtSearchCircle")))
            return refused;
        c.SearchRadius = numtext::toSingle(radius < 0.01 ? 0.01 : radius);
    }

    // The boat speed field's one range; an empty box or 0 is no speed at all.
    {
        // CheckFieldEntry does the reading and the range check for this field, in place of
        // wholeNumber and outOfBounds. Three results follow: nothing entered or 0 gives the plain
        // message, another failed check adds a second line with the reason, and a number that
        // passed is stored.
        const EntryCheck boatSpeed = CheckFieldEntry(config_fields::kBoatSpeed, e.BoatSpeed);
        const QString noSpeed = QStringLiteral("Enter a value for Vessel Speed");
        if (e.BoatSpeed.trimmed().isEmpty() || (boatSpeed.ok && boatSpeed.number == 0))
            return ConfigureRefusal{noSpeed, true, QStringLiteral("Txtboatspeed")};
        if (!boatSpeed.ok)
            return ConfigureRefusal{noSpeed + QLatin1Char('\n') + EntryRefusal(QStringLiteral("Vessel Speed"), e.BoatSpeed, boatSpeed),
                                    true, QStringLiteral("Txtboatspeed")};
        c.BoatSpeed = numtext::toSingle(boatSpeed.number);
    }

    c.PCClockSummerTime = e.SummerTime ? -1 : 0;

    // An empty box is no angle, as 0 is; a text that is no number is refused as such.
    double sailingAngle = 0;
    if (!e.ClosestSailingAngle.trimmed().isEmpty() && !wholeNumber(e.ClosestSailingAngle, sailingAngle))
        return notANumber(QStringLiteral("Closest Sailing Angle"), QStringLiteral("txtCPAWind"));
    if (sailingAngle == 0)
        return ConfigureRefusal{QStringLiteral("Enter a value for Closest Sailing Angle"), true, QStringLiteral("txtCPAWind")};
    if (auto refused = outOfBounds(sailingAngle, 0, config_bounds::kMaxSailingAngleDegrees,
                                   QStringLiteral("Closest Sailing Angle"), QStringLiteral("txtCPAWind")))
        return refused;
    c.ClosestSailingAngle = numtext::toSingle(sailingAngle);

    c.HideStreamDetails = e.HideStreamDetails ? -1 : 0;

    if (!wholeNumber(e.TrackLineWidth, n))
        return notANumber(QStringLiteral("Course &Track Line Width"), QStringLiteral("cmbLineSize"));
    if (auto refused = outOfBounds(n, 0, config_bounds::kMaxLineWidth, QStringLiteral("Course &Track Line Width"),
                                   QStringLiteral("cmbLineSize")))
        return refused;
    // 0 passes the range check and is stored as width 1; other widths are stored as entered.
    c.TrackLineWidth = numtext::toSingle(n == 0 ? 1.0 : n);

    // An empty box is no interval, as one below 1 minute is; a text that is no number is
    // refused as such.
    double interval = 0;
    if (!e.CalcInterval.trimmed().isEmpty() && !wholeNumber(e.CalcInterval, interval))
        return notANumber(QStringLiteral("Calculation Interval"), QStringLiteral("txtCalcInterval"));
    // Catches the empty box, 0.5 and negative numbers alike with the message for a missing value,
    // before the range check can answer with its own.
    if (interval < 1)
        return ConfigureRefusal{QStringLiteral("Enter a value for Calculation Interval"), true, QStringLiteral("txtCalcInterval")};
    if (auto refused = outOfBounds(interval, config_bounds::kMinCalcIntervalMinutes, config_bounds::kMaxCalcIntervalMinutes,
                                   QStringLiteral("Calculation Interval"), QStringLiteral("txtCalcInterval")))
        return refused;
    c.CalcInterval = numtext::toSingle(interval);

    // On is 1 for this field, not -1 as for the summer time: configureEntriesFrom tests for
    // exactly 1 and would show a stored -1 as unticked.
    c.LeewayOn = e.UseLeeway ? 1 : 0;

    c.ShowWindGrid = e.ShowWind ? -1 : 0;
    // The leeway angle is any number within its bounds; an empty box is no leeway, 0.
    double leeway = 0;
    if (!e.LeewayAngle.trimmed().isEmpty() && !wholeNumber(e.LeewayAngle, leeway))
        return notANumber(QStringLiteral("Leeway Angle"), QStringLiteral("txtLeeway"));
    if (auto refused = outOfBounds(leeway, -config_bounds::kMaxLeewayDegrees, config_bounds::kMaxLeewayDegrees,
                                   QStringLiteral("Leeway Angle"), QStringLiteral("txtLeeway")))
        return refused;
    c.LeewayAngle = numtext::toSingle(leeway);
    c.StreamDataAvailable = e.UseTides ? -1 : 0;

    // The GPS track takes the own boat's colour.
    c.TrackColour = c.BoatColour;

    c.WindAsText = e.WindAsText ? -1 : 0;
    c.UseManualWind = e.UseGribWind ? 0 : -1;

    // Receives the result of the nonZeroWholeNumber calls below. Each call overwrites it, so it is
    // copied into its field before the next one.
    int32_t whole = 0;
    if (auto refused = nonZeroWholeNumber(e.BarbLineWidth, QStringLiteral("Line Width"), QStringLiteral("cmbBarbWeight"),
                                          QStringLiteral("Barb line width =0 !!"), whole, config_bounds::kMaxLineWidth))
        return refused;
    c.BarbLineWidth = numtext::toInt16(whole);
    if (auto refused = nonZeroWholeNumber(e.WindArrowLength, QStringLiteral("Arrow Length (Pixels)"),
                                          QStringLiteral("cmbBarbLength"), QStringLiteral("Barb length =0 !!"), whole, config_bounds::kMaxPixels))
        return refused;
    c.WindArrowLength = numtext::toSingle(whole);
    if (auto refused = nonZeroWholeNumber(e.BarbSpacing, QStringLiteral("Barb Spacing (Pixels)"),
                                          QStringLiteral("cmbBarbSpacing"), QStringLiteral("Barb spacing =0 !!"), whole, config_bounds::kMaxPixels))
        return refused;
    c.BarbSpacing = numtext::toInt16(whole);

    c.StreamAsShape = e.StreamAsShape ? -1 : 0;

    if (auto refused = nonZeroWholeNumber(e.StreamOutlineWidth, QStringLiteral("Outline Width"),
                                          QStringLiteral("cmbStreamLineWidth"),
                                          QStringLiteral("Tidal Stream line width =0 !!"), whole, config_bounds::kMaxLineWidth))
        return refused;
    c.StreamOutlineWidth = numtext::toInt16(whole);
    if (auto refused = nonZeroWholeNumber(e.StreamArrowLength, QStringLiteral("Length (Pixels)"),
                                          QStringLiteral("cmbStreamLength"),
                                          QStringLiteral("Tidal Stream line length =0 !!"), whole, config_bounds::kMaxPixels))
        return refused;
    c.StreamArrowLength = numtext::toInt16(whole);

    c.StreamFilled = e.StreamFilled ? 1 : 0;
    c.StreamFillColour = e.StreamFillColour;
    c.PredictedCOGColour = e.CogColour;
    c.WindBarbColour = e.WindBarbColour;

    if (auto refused = nonZeroWholeNumber(e.AnimationTextSize, QStringLiteral("Animation Text Font Size"),
                                          QStringLiteral("cmbTextSize"), QStringLiteral("Font Size = 0 !!"), whole, config_bounds::kMaxFontSize))
        return refused;
    c.AnimationTextSize = whole;

    if (!wholeNumber(e.WaypointTextSize, n))
        return notANumber(QStringLiteral("Waypoint Text Size"), QStringLiteral("cmbTextWaySize"));
    if (auto refused = outOfBounds(n, 1, config_bounds::kMaxFontSize, QStringLiteral("Waypoint Text Size"),
                                   QStringLiteral("cmbTextWaySize")))
        return refused;
    c.WaypointTextSize = numtext::toInt32(n);
    if (!wholeNumber(e.WaypointLineWidth, n))
        return notANumber(QStringLiteral("Waypoint Line Thickness"), QStringLiteral("cmbWayLineSize"));
    if (auto refused = outOfBounds(n, 0, config_bounds::kMaxLineWidth, QStringLiteral("Waypoint Line Thickness"),
                                   QStringLiteral("cmbWayLineSize")))
        return refused;
    // 0 is a permitted thickness here and is stored as it stands, while the barb and stream line
    // widths refuse it.
    c.WaypointLineWidth = numtext::toInt16(n);
    c.SolidWaypoint = e.WaypointSolid ? 1 : 0;
    c.WaypointTextColour = e.WaypointTextColour;
    c.WaypointColour = e.WaypointColour;
    const QString size = e.WaypointSize.trimmed();
    // The comparison minds capitals, and whatever is neither Small nor Large becomes 8, an empty
    // or mistyped text included, so this box is never refused.
    c.WaypointSize = size == QLatin1String("Small") ? 6 : size == QLatin1String("Large") ? 10 : 8;
    c.WaypointAsIcon = e.WaypointAsIcon ? -1 : 0;

    // Reached only when the last check has passed; a new check must stand above this line.
    record = c;
    return std::nullopt;
}

} // namespace corvane
