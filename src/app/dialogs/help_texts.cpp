/*
 * Supplies the wording of the help windows and the table of manuals. The quick instructions are
 * built as a new list on each call; the dialog puts that list into its list widget, and both its
 * screen drawing and its printing read the lines back from there. Layout travels inside the
 * strings: both split a line at its tabs and set each part at a multiple of six widths of "M". The
 * manuals, by contrast, are one shared table, pairing each menu entry with the PDF it stands for.
 */
#include "app/dialogs/help_texts.h"

namespace corvane {

// Column positions come from the number of tabs, not from the length of the text.
// "\tW\tDisplays/Hides Waypoints" splits into an empty part, "W" and the description, which stand
// at 0, 1 and 2 stops; the empty part takes its column but draws nothing. "Keyboard Shortcuts" has
// no tab, so it stands at the left edge, one stop before the other texts.
QStringList QuickInstructionLines()
{
    // One tab puts a text in the key column; t + t puts it where the description of a key line
    // starts, which lines up the continuation lines.
    const QString t = QStringLiteral("\t");
    // Builds a key line. The description starts at the second stop however wide the key is, so a
    // key text wider than six "M" would run into it; keep keys short.
    auto key = [&](const QString& k, const QString& text) { return t + k + t + text; };
    // Lines that are empty after trimming, including those of spaces or tabs alone, also steer the
    // printing: they end a paragraph, and a paragraph is handed to the printer as one block. The
    // twenty lines from "Keyboard Shortcuts" to "Keys 1 2 3..." form one such block, so a blank
    // line put among them would allow a page break there. The widest line, counted with its tab
    // stops, sets the type size for the whole printout, so a longer line can make all the text
    // smaller.
    return {
        t + QStringLiteral("QUICK INSTRUCTIONS - (Note Help is available from the program Help menu item)"),
        QStringLiteral(" "),
        t + QStringLiteral("Mouse movement displays latitude and longitude in top banner."),
        t + QStringLiteral("Mouse Buttons - Left mouse button for most functions; right mouse button for editing route points."),
        t + QStringLiteral("Left Mouse Button Plus shift and click is used to lay down a route point"),
        t + QStringLiteral("(or set zero point if dividers in use)."),
        t + QStringLiteral("Pan by Mouse - Hold left mouse button and move mouse (the cursor changes to 4 way cross)."),
        t + QStringLiteral("OR use vertical and horizontal scroll bars"),
        QStringLiteral("  "),
        t + QStringLiteral("Mouse Double Click "),
        t + QStringLiteral("With cursor over a primary/secondary port location the tidal height is displayed."),
        t + QStringLiteral("With cursor over a tidal arrow base the tidal diamond details are displayed."),
        QStringLiteral(" "),
        t + QStringLiteral("Pan by keyboard use arrow keys."),
        t + QStringLiteral("Zoom by keyboard using the keys 0 to 9 (1 = lowest zoom 0 = 100% zoom)."),
        t + QStringLiteral("or using keyboard 'i' for In and 'o' for Out"),
        QString(),
        t + QStringLiteral("Create a route by mouse - hold the keyboard shift key down and normal (LEFT) mouse click."),
        t + QStringLiteral("Add succesive route points as necessary, to remove the last route point use the keyboard Backspace key."),
        t + QStringLiteral("To calculate a route's Course to Steer or Optimium Departure Time use the Route menu and select the "),
        t + QStringLiteral("appropriate calculation. "),
        t + QStringLiteral("(NOTE :- Calculating a course over ground for a heading only applies to Leg 1 of a route)."),
        t + QStringLiteral("To clear a route from the screen press the 'Esc'(Escape) key, this also resets the time"),
        t + QStringLiteral("and date back to the PC's settings."),
        QStringLiteral(" "),
        QStringLiteral("Keyboard Shortcuts"),
        key(QStringLiteral("Esc"), QStringLiteral("Clears Current Route")),
        key(QStringLiteral("W"), QStringLiteral("Displays/Hides Waypoints")),
        key(QStringLiteral("S"), QStringLiteral("Displays/Hides Tidal Streams")),
        key(QStringLiteral("T"), QStringLiteral("If a predicted COG is shown on screen, locate the mouse over any point and press T")),
        t + t + QStringLiteral("the display prints the expected time at that point and adjusts the charts tidal streams"),
        t + t + QStringLiteral("to show the predictions at that time."),
        t + t + QStringLiteral("If a wind grid is displayed from a downloaded GRIB file then the wind display is also adjusted."),
        key(QStringLiteral("N"), QStringLiteral("Wind arrow and No sail area display over a route waypoint toggle on/off.")),
        key(QStringLiteral("P"), QStringLiteral("P Displays/Hides primary and secondary port locations.")),
        key(QStringLiteral("Backsp."), QStringLiteral("Delete last route point.")),
        key(QStringLiteral("#"), QStringLiteral("Display wind barbs on/off (hash key).")),
        key(QStringLiteral("Return"), QStringLiteral("With cursor over a primary/secondary port location the tidal height is displayed.")),
        key(QStringLiteral("Return"), QStringLiteral("With cursor over a tidal arrow base the tidal diamond details are displayed.")),
        t + QStringLiteral("F2, F3, F4, F5 and F6 are used with AIS operation."),
        key(QStringLiteral("F9"), QStringLiteral("Reduces Chart intensity for night viewing")),
        key(QStringLiteral("F10"), QStringLiteral("Increases Chart intensity")),
        t + QStringLiteral("Keyboard Arrows, Up, Down, Left and Right.  Move Chart View Point."),
        t + t + QStringLiteral("Note : Keys U(p), D(own), L(eft), R(ight) have the same function as the keyboard arrows"),
        t + QStringLiteral("Keys 1 2 3 4 5 6 7 8 9 0  Instant Zoom (0 = 100%)"),
        QString(),
        t + QStringLiteral("To edit a route with the mouse"),
        t + t + QStringLiteral("1. Move mouse over route waypoint; the cursor will change to a cross when in range."),
        t + t + QStringLiteral("2. Hold the RIGHT mouse button down and SLOWLY drag the point to the required location "),
        t + t + QStringLiteral("  (Note the status bar at the bottom of the screen displays the route distance)"),
        QStringLiteral(" "),
        t + t + QStringLiteral("   Pressing the 'Insert' key along the route will insert a route point at the mouse position."),
        QStringLiteral(" "),
        t + t + QStringLiteral("   Pressing the 'Delete' key with the mouse over a route point deletes the point."),
        t + t + QStringLiteral("   "),
        t + QStringLiteral("To edit a route using the keyboard."),
        t + t + QStringLiteral("Use the Route Edit menu"),
        QString(),
        t + QStringLiteral("A document titled 'Outline Passage Plan' is available from the"),
        t + t + QStringLiteral("Start button -> Programs -> Corvane Vexa group."),
    };
}

// The name is spelled out here and again in AboutTitleText, so a change of name has to be made in
// both.
QString AboutCaption() { return QStringLiteral("About ") + QStringLiteral("Corvane Planner Vexa"); }
QString AboutTitleText() { return QStringLiteral("Corvane Planner Vexa v6"); }
// Both pieces bring a space, so two spaces stand before the bracket.
QString AboutVersionText() { return QStringLiteral("Version ") + QStringLiteral(" (v8.0.0.0)"); }

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference or pointers to its entries. It is const, and later calls return the same object.
const std::vector<ManualEntry>& ManualEntries()
{
    // File names are written out because they can't be derived from the captions: "Creating a
    // Passage Plan Document" opens "Creating a Passage Planning Document.pdf". Each must match the
    // file in the PDF folder, spaces included. Entries that leave out the fourth value get
    // separatorBefore = false from the struct's default; only the last sets it.
    static const std::vector<ManualEntry> entries = {
        {QStringLiteral("Overview"), QStringLiteral("mnuHelpOverView"), QStringLiteral("Overview.pdf")},
        {QStringLiteral("Mouse and Keyboard"), QStringLiteral("mnuMouseandKeyboard"), QStringLiteral("Mouse and Keyboard.pdf")},
        {QStringLiteral("Toolbar"), QStringLiteral("mnuHelpToolBar"), QStringLiteral("Toolbar.pdf")},
        {QStringLiteral("Waypoints"), QStringLiteral("mnuHelpWaypoints"), QStringLiteral("Waypoints.pdf")},
        {QStringLiteral("Routes"), QStringLiteral("mnuHelpRoutes"), QStringLiteral("Routes.pdf")},
        {QStringLiteral("Passage Planning"), QStringLiteral("mnuHelpPassagePlanning"), QStringLiteral("Passage Planning.pdf")},
        {QStringLiteral("Creating a Passage Plan Document"), QStringLiteral("mnuHelpPassagePlanDoc"),
         QStringLiteral("Creating a Passage Planning Document.pdf")},
        {QStringLiteral("Operation with GPS and AIS"), QStringLiteral("mnuHelGPSAISUseage"),
         QStringLiteral("Operation With GPS and AIS.pdf")},
        {QStringLiteral("GPS and AIS Installation"), QStringLiteral("mnuHelpGPAAISInstall"),
         QStringLiteral("GPS and AIS Installation.pdf")},
        {QStringLiteral("Wind menu, Grib and Polar Plot description"), QStringLiteral("mnuHelpWindGribsPolars"),
         QStringLiteral("Wind and Polar Plots.pdf")},
        {QStringLiteral("Full Manual"), QStringLiteral("mnuHelpManual"), QStringLiteral("Corvane Vexa Manual.pdf"), true},
    };
    return entries;
}

} // namespace corvane
