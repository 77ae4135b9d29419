// The settings dialog's entries apart from its window: what the boxes show for a record and
// how "OK" checks the entries and takes them into the record.
#include "app/dialogs/configure_entries.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Returns a fresh record by value, so a test can edit its copy without touching another test's.
// Several expectations rest on these defaults without setting the field first, such as the "5" for
// the calculation interval and the "22" for the animation text size, so a changed default can fail
// tests here.
ConfigRecord defaults()
{
    return defaultConfig(QStringLiteral("/app"), QStringLiteral("/docs"));
}

TEST(ConfigureEntries, ShowTheRecord)
{
    ConfigRecord c = defaults();
    c.BoatSpeed = 5.5f;
    c.MagneticVariation = -2;
    // 0.25 lies exactly halfway between two one-decimal texts and has an exact binary form, so the
    // expected "0.3" pins halves as rounding up here; rounding to even would give "0.2".
    c.SlackWaterThreshold = 0.25f;
    c.WaypointSize = 10;
    // The stored flag means the opposite of the box: 0 here must show as a ticked UseGribWind.
    c.UseManualWind = 0;
    c.LeewayOn = 1;
    // Copied after the edits above, so the two records differ at most in the five fields set next.
    // An entry read from the wrong record can then show up as a wrong value.
    ConfigRecord program = c;
    program.SearchRadius = 0.5f;
    program.HideStreamDetails = -1;
    program.StreamFilled = 0;
    program.StreamAsShape = 0;
    program.WindAsText = 0;
    // Both parameters take a ConfigRecord, so swapping them would still compile. The stored record
    // goes first and the program's second.
    const ConfigureEntries e = configureEntriesFrom(c, program);
    EXPECT_EQ(e.BoatSpeed, QStringLiteral("5.5"));
    EXPECT_EQ(e.Variation, QStringLiteral("2W"));
    EXPECT_EQ(e.CalcInterval, QStringLiteral("5"));
    EXPECT_EQ(e.SlackWaterThreshold, QStringLiteral("0.3"));
    // The size is stored as a number and shown as a word: 10 is "Large" here, while the accepted
    // cases further down store 6 for "Small" and 8 for an unknown word.
    EXPECT_EQ(e.WaypointSize, QStringLiteral("Large"));
    EXPECT_TRUE(e.UseGribWind);
    EXPECT_TRUE(e.UseLeeway);
    EXPECT_TRUE(e.UseTides);
    EXPECT_EQ(e.AnimationTextSize, QStringLiteral("22"));
    // Five boxes show the program's Config rather than the stored record.
    EXPECT_EQ(e.SearchCircle, QStringLiteral("0.5"));
    EXPECT_TRUE(e.HideStreamDetails);
    EXPECT_FALSE(e.StreamFilled);
    EXPECT_FALSE(e.StreamAsShape);
    EXPECT_FALSE(e.WindAsText);
}

// The sign turns into a letter: negative is W, zero and positive are E, and the number itself is
// shown without a sign. Whole values carry no decimals, so -2 gives "2W" while 3.5 gives "3.5E".
TEST(ConfigureEntries, VariationText)
{
    const struct { float v; const char* text; } cases[] = {
        {-2, "2W"}, {0, "0E"}, {3.5f, "3.5E"}, {-12, "12W"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(variationText(c.v), QString::fromLatin1(c.text)) << c.v;
}

TEST(ConfigureEntries, ComboItems)
{
    // The extra parentheses around the list are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(fontSizeItems(), (QStringList{"8", "10", "12", "14", "16", "18", "20", "22"}));
    const QStringList t = slackThresholdItems();
    // The count fits steps of 0.1 from 0.0 to 1.0 (11 items), then steps of 0.5 from 1.5 to 5.0 (8
    // items), 19 in all. It is an ASSERT because the lines below index into the list.
    ASSERT_EQ(t.size(), 19);
    EXPECT_EQ(t.first(), QStringLiteral("0.0"));
    EXPECT_EQ(t[10], QStringLiteral("1.0"));
    EXPECT_EQ(t[11], QStringLiteral("1.5"));
    EXPECT_EQ(t.last(), QStringLiteral("5.0"));
}

// Filling the boxes and pressing OK without an edit must bring the values back through their text
// forms unchanged. The one exception is the track colour, which takes over the boat colour.
TEST(ConfigureEntries, OkAtOnceChangesOnlyTheTrackColour)
{
    ConfigRecord c = defaults();
    // The two colours must differ, or the copy from boat to track would go unnoticed.
    c.TrackColour = RGBColour(1, 2, 3);
    c.BoatColour = RGBColour(200, 100, 50);
    ConfigRecord after = c;
    // An empty result means the entries were accepted and written into the second argument, which
    // is changed in place.
    ASSERT_FALSE(applyConfigureEntries(configureEntriesFrom(c, c), after));
    ConfigRecord expected = c;
    expected.TrackColour = c.BoatColour;
    EXPECT_EQ(after, expected);
}

// Each refused entry: its message, its beep, and the record left exactly as it was.
TEST(ConfigureEntries, RefusedEntries)
{
    struct Case {
        const char* name;
        // Spoils one box in entries that are otherwise acceptable, so the refusal can only come
        // from that box.
        std::function<void(ConfigureEntries&)> edit;
        const char* message;
        bool beep;
    };
    // Near neighbours in this table are deliberate. A blank error distance and "0.0" get different
    // messages, whereas a blank vessel speed and "0" share one. A barb length of "0.4" is refused
    // as 0, in line with the rounding to whole numbers tested below. An interval of "0.5" is
    // refused although it is above zero, since the smallest value shown as accepted is 1.
    const Case cases[] = {
        {"variation without letter", [](ConfigureEntries& e) { e.Variation = "5"; }, "Enter a valid for Variation", false},
        {"variation empty", [](ConfigureEntries& e) { e.Variation = ""; }, "Enter a valid for Variation", false},
        {"error distance empty", [](ConfigureEntries& e) { e.ErrorCircle = "  "; },
         "Enter a value for Acceptable Calculation Error Distance", true},
        {"error distance zero", [](ConfigureEntries& e) { e.ErrorCircle = "0.0"; },
         "Enter a value greater than 0 for Acceptable Calculation Error Distance", true},
        {"vessel speed zero", [](ConfigureEntries& e) { e.BoatSpeed = "0"; }, "Enter a value for Vessel Speed", true},
        {"vessel speed empty", [](ConfigureEntries& e) { e.BoatSpeed = ""; }, "Enter a value for Vessel Speed", true},
        {"vessel speed blanks", [](ConfigureEntries& e) { e.BoatSpeed = "   "; }, "Enter a value for Vessel Speed", true},
        {"sailing angle", [](ConfigureEntries& e) { e.ClosestSailingAngle = "0"; }, "Enter a value for Closest Sailing Angle", true},
        {"interval zero", [](ConfigureEntries& e) { e.CalcInterval = "0"; }, "Enter a value for Calculation Interval", true},
        {"interval below one", [](ConfigureEntries& e) { e.CalcInterval = "0.5"; }, "Enter a value for Calculation Interval", true},
        {"barb width", [](ConfigureEntries& e) { e.BarbLineWidth = "0"; }, "Barb line width =0 !!", false},
        {"barb length", [](ConfigureEntries& e) { e.WindArrowLength = "0.4"; }, "Barb length =0 !!", false},
        {"barb spacing", [](ConfigureEntries& e) { e.BarbSpacing = "0"; }, "Barb spacing =0 !!", false},
        {"stream width", [](ConfigureEntries& e) { e.StreamOutlineWidth = "0"; }, "Tidal Stream line width =0 !!", false},
        {"stream length", [](ConfigureEntries& e) { e.StreamArrowLength = "0"; }, "Tidal Stream line length =0 !!", false},
        {"animation font", [](ConfigureEntries& e) { e.AnimationTextSize = "0"; }, "Font Size = 0 !!", false},
        // Text that is no number in a box that needs one.
        {"wind font text", [](ConfigureEntries& e) { e.WindTextSize = "big"; }, "Enter a number for Wind Text Font Size", false},
        {"stream font empty", [](ConfigureEntries& e) { e.StreamTextSize = ""; },
         "Enter a number for Tidal Stream Text Font Size", false},
        {"threshold", [](ConfigureEntries& e) { e.SlackWaterThreshold = "slack"; },
         "Enter a number for Slack Water Reporting Threshold", false},
        {"threshold blanks", [](ConfigureEntries& e) { e.SlackWaterThreshold = "   "; },
         "Enter a number for Slack Water Reporting Threshold", false},
        {"barb width text", [](ConfigureEntries& e) { e.BarbLineWidth = "2px"; }, "Enter a number for Line Width", false},
        {"barb spacing text", [](ConfigureEntries& e) { e.BarbSpacing = "x"; }, "Enter a number for Barb Spacing (Pixels)", false},
        {"arrow length text", [](ConfigureEntries& e) { e.WindArrowLength = "long"; },
         "Enter a number for Arrow Length (Pixels)", false},
        {"outline text", [](ConfigureEntries& e) { e.StreamOutlineWidth = "thin"; }, "Enter a number for Outline Width", false},
        {"stream length text", [](ConfigureEntries& e) { e.StreamArrowLength = "?"; }, "Enter a number for Length (Pixels)", false},
        {"search circle text", [](ConfigureEntries& e) { e.SearchCircle = "near"; },
         "Enter a number for Search Circle radius (nm)", false},
        {"waypoint text size", [](ConfigureEntries& e) { e.WaypointTextSize = "large"; },
         "Enter a number for Waypoint Text Size", false},
        {"waypoint line", [](ConfigureEntries& e) { e.WaypointLineWidth = "-"; },
         "Enter a number for Waypoint Line Thickness", false},
    };
    const ConfigRecord start = defaults();
    for (const Case& c : cases) {
        // Adds the row's name to any failure in this pass, as the rows all share the same
        // assertions.
        SCOPED_TRACE(c.name);
        ConfigureEntries e = configureEntriesFrom(start, start);
        c.edit(e);
        // A separate copy for each row, so the comparison with start at the end catches a field
        // written before the refusal.
        ConfigRecord record = start;
        const auto refused = applyConfigureEntries(e, record);
        // Must stop here when nothing was refused, because the next lines dereference the
        // optional. The stop ends the whole test, so later rows do not run.
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->message, QString::fromLatin1(c.message));
        EXPECT_EQ(refused->beep, c.beep);
        // Checks only that some control is named, not which one.
        EXPECT_FALSE(refused->control.isEmpty());
        EXPECT_EQ(record, start);
    }
}

TEST(ConfigureEntries, OnlyTheFirstFailingCheckIsReported)
{
    const ConfigRecord start = defaults();
    ConfigureEntries e = configureEntriesFrom(start, start);
    // Three boxes are wrong at once, set in the reverse of the order in which they are reported.
    // Mending one at a time then brings up the next message: variation, vessel speed, animation
    // font.
    e.AnimationTextSize = "0";
    e.BoatSpeed = "0";
    e.Variation = "5";
    ConfigRecord record = start;
    // One record serves all three calls, which works because a refused call leaves it unchanged.
    // The arrow reads the optional unchecked, so each call here has to be refused.
    EXPECT_EQ(applyConfigureEntries(e, record)->message, QStringLiteral("Enter a valid for Variation"));
    e.Variation = "5W";
    EXPECT_EQ(applyConfigureEntries(e, record)->message, QStringLiteral("Enter a value for Vessel Speed"));
    e.BoatSpeed = "6";
    EXPECT_EQ(applyConfigureEntries(e, record)->message, QStringLiteral("Font Size = 0 !!"));
}

TEST(ConfigureEntries, AcceptedValues)
{
    struct Case {
        const char* name;
        std::function<void(ConfigureEntries&)> edit;
        // Looks only at the fields its row is about; the rest of the record is not compared.
        std::function<void(const ConfigRecord&)> check;
    };
    // Some entries are adjusted instead of refused. A search circle of "0", "0.001" or nothing
    // becomes 0.01, while "2.5" is kept, and a track width of "0" becomes 1. Blanks around " 3.5E
    // " are ignored. The sign-bit check on "0E" is there because -0.0 compares equal to 0.0 and
    // would otherwise pass.
    const Case cases[] = {
        {"variation 12W", [](ConfigureEntries& e) { e.Variation = "12W"; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.MagneticVariation, -12.0f); }},
        {"variation 0E", [](ConfigureEntries& e) { e.Variation = "0E"; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.MagneticVariation, 0.0f); EXPECT_FALSE(std::signbit(c.MagneticVariation)); }},
        {"variation 3.5E", [](ConfigureEntries& e) { e.Variation = " 3.5E "; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.MagneticVariation, 3.5f); }},
        {"search circle 0", [](ConfigureEntries& e) { e.SearchCircle = "0"; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.SearchRadius, 0.01f); }},
        {"search circle 0.001", [](ConfigureEntries& e) { e.SearchCircle = "0.001"; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.SearchRadius, 0.01f); }},
        {"search circle empty", [](ConfigureEntries& e) { e.SearchCircle = ""; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.SearchRadius, 0.01f); }},
        {"search circle 2.5", [](ConfigureEntries& e) { e.SearchCircle = "2.5"; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.SearchRadius, 2.5f); }},
        {"interval 1", [](ConfigureEntries& e) { e.CalcInterval = "1"; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.CalcInterval, 1.0f); }},
        {"track width 0 stored as 1", [](ConfigureEntries& e) { e.TrackLineWidth = "0"; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.TrackLineWidth, 1.0f); }},
        {"leeway ticked stores 1", [](ConfigureEntries& e) { e.UseLeeway = true; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.LeewayOn, 1); }},
        {"fill and solid store 1", [](ConfigureEntries& e) { e.StreamFilled = true; e.WaypointSolid = true; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.StreamFilled, 1); EXPECT_EQ(c.SolidWaypoint, 1); }},
        {"other boxes store -1", [](ConfigureEntries& e) {
             // These five store -1 when ticked, unlike leeway, stream fill and solid waypoint,
             // which store 1. Code that reads the flags should not test all of them against one
             // value.
             e.ShowWind = e.WindAsText = e.HideStreamDetails = e.StreamAsShape = e.UseTides = true; },
         [](const ConfigRecord& c) {
             EXPECT_EQ(c.ShowWindGrid, -1); EXPECT_EQ(c.WindAsText, -1); EXPECT_EQ(c.HideStreamDetails, -1);
             EXPECT_EQ(c.StreamAsShape, -1); EXPECT_EQ(c.StreamDataAvailable, -1); }},
        {"unticked boxes store 0", [](ConfigureEntries& e) {
             // Both groups, those storing 1 and those storing -1, go back to 0 when unticked.
             e.UseLeeway = e.ShowWind = e.UseTides = e.StreamFilled = e.WaypointSolid = false; },
         [](const ConfigRecord& c) {
             EXPECT_EQ(c.LeewayOn, 0); EXPECT_EQ(c.ShowWindGrid, 0); EXPECT_EQ(c.StreamDataAvailable, 0);
             EXPECT_EQ(c.StreamFilled, 0); EXPECT_EQ(c.SolidWaypoint, 0); }},
        {"GRIB wind ticked stores 0", [](ConfigureEntries& e) { e.UseGribWind = true; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.UseManualWind, 0); }},
        {"GRIB wind unticked stores -1", [](ConfigureEntries& e) { e.UseGribWind = false; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.UseManualWind, -1); }},
        {"summer time", [](ConfigureEntries& e) { e.SummerTime = true; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.PCClockSummerTime, -1); }},
        {"integers round half to even", [](ConfigureEntries& e) {
             // Each value ends in exactly .5, to tell the rounding rules apart: 2.5 gives 2 and
             // 4.5 gives 4, which rules out rounding up, and 3.5 gives 4, which rules out cutting
             // off.
             e.BarbLineWidth = "2.5"; e.WindArrowLength = "22.5"; e.StreamArrowLength = "3.5"; e.WaypointLineWidth = "4.5"; },
         [](const ConfigRecord& c) {
             // WindArrowLength is compared as a float but still holds a whole number, 22 from
             // "22.5".
             EXPECT_EQ(c.BarbLineWidth, 2); EXPECT_EQ(c.WindArrowLength, 22.0f); EXPECT_EQ(c.StreamArrowLength, 4);
             EXPECT_EQ(c.WaypointLineWidth, 4); }},
        {"waypoint sizes", [](ConfigureEntries& e) { e.WaypointSize = "Small"; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.WaypointSize, 6); }},
        {"unknown waypoint size is medium", [](ConfigureEntries& e) { e.WaypointSize = "Huge"; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.WaypointSize, 8); }},
        {"waypoint as circle", [](ConfigureEntries& e) { e.WaypointAsIcon = false; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.WaypointAsIcon, 0); }},
        {"threshold text", [](ConfigureEntries& e) { e.SlackWaterThreshold = "1.5"; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.SlackWaterThreshold, 1.5f); }},
        {"leeway angle empty is 0", [](ConfigureEntries& e) { e.LeewayAngle = ""; },
         [](const ConfigRecord& c) { EXPECT_EQ(c.LeewayAngle, 0.0f); }},
        {"colours", [](ConfigureEntries& e) {
             // Seven different values, so two colours stored in each other's fields would fail.
             e.CogColour = 1; e.WindTextColour = 2; e.WindBarbColour = 3; e.StreamTextColour = 4;
             e.StreamFillColour = 5; e.WaypointTextColour = 6; e.WaypointColour = 7; },
         [](const ConfigRecord& c) {
             EXPECT_EQ(c.PredictedCOGColour, 1); EXPECT_EQ(c.WindTextColour, 2); EXPECT_EQ(c.WindBarbColour, 3);
             EXPECT_EQ(c.StreamTextColour, 4); EXPECT_EQ(c.StreamFillColour, 5); EXPECT_EQ(c.WaypointTextColour, 6);
             EXPECT_EQ(c.WaypointColour, 7); }},
    };
    const ConfigRecord start = defaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigureEntries e = configureEntriesFrom(start, start);
        c.edit(e);
        ConfigRecord record = start;
        const auto refused = applyConfigureEntries(e, record);
        // The message is read only when the assertion fails, and then the optional holds a value.
        ASSERT_FALSE(refused.has_value()) << refused->message.toStdString();
        // Runs after acceptance is confirmed, so it reads a record that the entries were taken
        // into.
        c.check(record);
    }
}

} // namespace
} // namespace corvane
