// The register of the views that show a file's content. Every call of a file kind's reader in
// the program's windows, dialogs and main-window wiring is in the register, with what it is: a
// read for a view that follows its file (its source makes a FileFollower, subscribed to the
// files it shows), or a read that shows no file's content for long (a command's read, the
// loading chain's), said why. A new reader call, in a window that subscribes to nothing and is
// in no list, fails here: so does an entry whose calls are no longer there. The same holds for
// the windows that list the files of a folder: each listing follows its folder, or is said why not.
#include "platform/file_follow.h"

#include "support/source_code.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace file_follow_register {

// The readers of the program's file kinds: GPX waypoint and route files, the legacy waypoint
// and route files, the ports files, the reference ports, the portfolio, the chart calibration,
// the diamond files, the track logs, the wind file, the polar database.
const char* const kReaders[] = {
    "readGpxFile", "readRouteFile", "readLegacyFile", "loadPortFile", "LoadPortsFile", "readPortFile",
    "readRefPortFile", "loadRefPortFile", "readPortfolioFile", "ReadChartPortfolio", "readChosenPortfolio",
    "readCalibration", "readUsableCalibration", "readDiamondFile", "LoadDiamonds", "loadSecondDiamonds",
    "LoadSecondDiamondFile", "ReadNMEATrack", "LoadNMEATrack", "ReadWindFile", "QSqlQuery",
    "LookAtStreamFiles", "reloadShownPort", "ReadPolarPlotRows", "ReadPolarColumn", "ReadSelectedAgain", "LoadSetUps",
};

// The value decides what the tests demand of the entry's source. In kRegister, Followed needs a
// FileFollower made in that source and NotAView forbids one, so the rows of one source there must
// agree. In kFolderRegister only Followed is checked, so a NotAView row may stand beside a
// followed list of the same source.
enum class Why {
    Followed,     // the window shows the file's content and follows it (its source makes a FileFollower)
    NotAView,     // the read is a command's or the loading chain's; what it read is followed where it shows
};

// A row stands for one pair of source and reader, and the tests look rows up by that pair. A pair
// may stand only once in a table: a second row would replace the first in the lookup map, and only
// its count would be compared.
struct Entry {
    // Compared as text with the paths windowSources gives, so it needs forward slashes and the
    // exact case. When a source is moved or renamed, its rows must move with it, or the closing
    // loop of the test reports them.
    const char* source;  // under src/
    // Must be spelled as in kReaders, or as in kListers for a folder row. The tests search the
    // sources for those names alone, so a row with another name is never found and fails.
    const char* reader;
    // The total over the whole source as callsOf counts it, whichever functions the calls are in.
    // With 4 for readGpxFile in frm_way_point_copy.cpp, a fifth call there gives 5 against 4 and
    // fails until the row is brought up to date.
    int calls;           // calls of `reader` in `source`
    Why why;
    // Printed in failure messages to tell the reader what the call was for; no check depends on
    // its wording.
    const char* reason;
};

// The order of the rows has no effect, since they are looked up by key. The value goes by the
// source as a whole: frm_edit_chart.cpp's ReadChartPortfolio only puts the portfolio back, yet it
// has to be Followed, because the window's other rows need a FileFollower in that source and
// NotAView would forbid it.
const Entry kRegister[] = {
    // Followed.
    {"app/windows/chart_file_follow.cpp", "readPortfolioFile", 1, Why::Followed, "the chart's portfolio, read again when it changed"},
    {"app/windows/chart_file_follow.cpp", "loadPortFile", 1, Why::Followed, "the area's ports for the port marks, read again when they changed"},
    {"waypoints/windows/frm_way_edit.cpp", "readGpxFile", 2, Why::Followed,
     "Waypoint Manager's point list, and Change Selected's look at the file as it stands for a point that changes nothing"},
    {"waypoints/windows/frm_way_point_copy.cpp", "readGpxFile", 4, Why::Followed, "Copy Between Files: the source and destination lists"},
    {"waypoints/windows/frm_way_file_locate.cpp", "readGpxFile", 2, Why::Followed, "Locate a Waypoint Mark's list"},
    {"routes/windows/frm_delete_route.cpp", "readRouteFile", 1, Why::Followed, "Delete Route's preview"},
    {"routes/windows/frm_route_load.cpp", "readRouteFile", 1, Why::Followed, "Load Route's preview"},
    {"waypoints/windows/frm_delete_way.cpp", "readGpxFile", 1, Why::Followed, "Delete Waypoint File's preview"},
    {"routes/windows/frm_route_way_points.cpp", "readGpxFile", 1, Why::Followed, "Route from Waypoints' source list"},
    {"routes/windows/frm_route_way_points.cpp", "readRouteFile", 2, Why::Followed,
     "Route from Waypoints' route list: loaded, and read again when its file changed"},
    {"passage/windows/leg_setup_window.cpp", "readLegacyFile", 1, Why::Followed, "the leg set-up's waypoint list"},
    {"passage/windows/leg_setup_window.cpp", "readGpxFile", 1, Why::Followed, "the leg set-up's waypoint list"},
    {"weather/windows/frm_view_smart_met.cpp", "ReadWindFile", 1, Why::Followed, "View Wind Data's rows"},
    {"streams/windows/frm_edit_diamond.cpp", "readRefPortFile", 1, Why::Followed, "the diamond editor's port list"},
    {"streams/windows/frm_edit_diamond.cpp", "readDiamondFile", 4, Why::Followed, "the diamond editor's diamond list"},
    {"tides/windows/frm_chartdepth.cpp", "readPortFile", 1, Why::Followed, "the chart depth window's port list"},
    {"tides/windows/frm_hc_copy.cpp", "readPortFile", 1, Why::Followed, "the ports copy's source list"},
    {"tides/windows/frm_port_name.cpp", "loadPortFile", 1, Why::Followed, "the port name window's list"},
    {"instruments/windows/frm_gps_upload.cpp", "readGpxFile", 1, Why::Followed, "the GPS upload's point list (a GPX file)"},
    {"instruments/windows/frm_gps_upload.cpp", "readLegacyFile", 1, Why::Followed, "the GPS upload's point list (an older route file)"},

    {"streams/windows/frm_dia_info.cpp", "LoadDiamonds", 3, Why::Followed, "the diamond data window's rows"},
    {"streams/windows/frm_dia_info.cpp", "LookAtStreamFiles", 3, Why::Followed, "the diamond data window's rows, looked at again when the files changed"},
    {"tidewindow/windows/frm_corvane_tides.cpp", "LoadPortsFile", 1, Why::Followed, "the tide window's port list"},
    {"tidewindow/windows/frm_corvane_tides.cpp", "reloadShownPort", 1, Why::Followed, "the tide window's port, read again when its file changed"},
    {"polars/windows/frm_edit_plot.cpp", "ReadPolarPlotRows", 1, Why::Followed, "the polar editor's cells"},
    {"polars/windows/frm_edit_plot.cpp", "ReadPolarColumn", 1, Why::Followed, "the polar editor's cells"},
    {"polars/windows/frm_edit_plot.cpp", "ReadSelectedAgain", 1, Why::Followed, "the polar editor's cells, read again when the database changed"},
    {"polars/windows/frm_polar_plot.cpp", "ReadPolarPlotRows", 1, Why::Followed, "the polar viewer's curves"},
    {"polars/windows/frm_polar_plot.cpp", "ReadPolarColumn", 1, Why::Followed, "the polar viewer's curves"},
    {"polars/windows/frm_polar_plot.cpp", "ReadSelectedAgain", 1, Why::Followed, "the polar viewer's curves, read again when the database changed"},
    {"polars/windows/frm_wind.cpp", "LoadSetUps", 2, Why::Followed, "the wind entry window's set-up list"},
    {"instruments/windows/frm_track_select.cpp", "ReadNMEATrack", 2, Why::Followed, "the historical track table's fixes"},

    // Reads that show no file's content for long.
    {"app/program_loading.cpp", "LoadDiamonds", 2, Why::NotAView, "the loading chain: the area's diamonds into the program's state; the chart follows the file"},
    {"app/windows/frm_chart_load.cpp", "LoadDiamonds", 1, Why::NotAView, "the loading chain's steps"},
    {"app/windows/frm_chart_load.cpp", "LoadPortsFile", 1, Why::NotAView, "the loading chain's steps; the chart follows the ports file"},
    {"app/windows/frm_chart_load.cpp", "ReadChartPortfolio", 1, Why::NotAView, "the loading chain's steps; the chart and the status bar follow the portfolio"},
    {"app/windows/program_parts.cpp", "LoadPortsFile", 1, Why::NotAView, "the loading chain's seam, handing on to the reader"},
    {"app/windows/program_parts.cpp", "ReadChartPortfolio", 1, Why::NotAView, "the loading chain's seam, handing on to the reader"},
    {"app/windows/program_parts.cpp", "LoadDiamonds", 1, Why::NotAView, "the loading chain's seam, handing on to the reader"},
    {"app/windows/frm_chart.cpp", "ReadChartPortfolio", 1, Why::NotAView, "a chart choice's read; the chart and the status bar follow the portfolio"},
    {"chart/dialogs/chart_lists.cpp", "readUsableCalibration", 1, Why::NotAView, "a chart choice's check that the chosen chart can be shown"},
    {"chart/dialogs/frm_load_chart.cpp", "ReadChartPortfolio", 1, Why::NotAView, "a chart choice's read, once the choice is made"},
    {"chart/windows/chart_pane_keys.cpp", "LoadSecondDiamondFile", 1, Why::NotAView, "the second diamond file's command"},
    {"streams/windows/stream_file_tools.cpp", "readDiamondFile", 2, Why::NotAView, "the diamond merge: read to write"},
    {"streams/windows/stream_file_tools.cpp", "loadSecondDiamonds", 1, Why::NotAView, "the second diamond file's command"},
    {"streams/windows/stream_file_tools.cpp", "LoadSecondDiamondFile", 1, Why::NotAView, "the second diamond file's command (its definition)"},
    {"waypoints/windows/frm_convert_to_gpx.cpp", "readLegacyFile", 1, Why::NotAView, "a conversion: read to write"},

    // The chart windows, the KML exports and Edit Route.
    {"chart/dialogs/frm_chart_info.cpp", "readCalibration", 1, Why::Followed, "the chart boundaries window's boxes"},
    {"chart/dialogs/frm_edit_chart.cpp", "readChosenPortfolio", 2, Why::Followed, "the chart parameters window's chart list"},
    {"chart/dialogs/frm_edit_chart.cpp", "readCalibration", 3, Why::Followed, "the chart parameters window's boxes"},
    {"chart/dialogs/frm_edit_chart.cpp", "ReadChartPortfolio", 1, Why::Followed, "the chart parameters window puts the portfolio back as it closes without OK"},
    {"chart/dialogs/frm_edit_xrf.cpp", "readPortfolioFile", 1, Why::Followed, "Edit Cross Ref File's entries"},
    {"kml/windows/frm_google_route_export.cpp", "readGpxFile", 1, Why::Followed, "the KML route export's point list"},
    {"kml/windows/frm_google_way_pt_export.cpp", "readGpxFile", 1, Why::Followed, "the KML waypoint export's point list"},
    {"routes/windows/frm_route_edit.cpp", "readGpxFile", 1, Why::Followed, "Edit Route's waypoint list"},
    {"routes/windows/frm_route_edit.cpp", "readRouteFile", 1, Why::Followed, "Edit Route's route list"},
};

// The listers of a folder's files: the file system's own, and the program's helpers over them.
const char* const kListers[] = {"entryList", "entryInfoList", "folderFileNames", "gpxFilesIn", "portFilesInTidesFolder", "listSeaAreas"};

// Judged by calls of followFolderList or followFolders, not by a FileFollower, so a source may
// differ between the two tables: frm_convert_to_gpx.cpp follows the folder it lists, but reads
// each older file only to write it. A helper over a lister is itself a lister, so
// waypoints_dialogs.cpp has one row for entryList and one for gpxFilesIn.
const Entry kFolderRegister[] = {
    // Followed: the source lists the folder through followFolderList, or follows it with
    // followFolders and refills its list keeping the chosen file.
    {"kml/windows/google_export_window.cpp", "folderFileNames", 1, Why::Followed, "the Google Earth exports' file lists"},
    {"instruments/windows/frm_manual_pos.cpp", "folderFileNames", 1, Why::Followed, "Select track name's list of older tracks"},
    {"instruments/windows/frm_track_delete.cpp", "folderFileNames", 1, Why::Followed, "Delete a Track File's list"},
    {"instruments/windows/frm_new_gps_track_name.cpp", "folderFileNames", 1, Why::Followed, "the GPS track name window's list"},
    {"instruments/windows/frm_track_select.cpp", "folderFileNames", 1, Why::Followed, "the Historical Plot's log list"},
    {"instruments/windows/frm_gps_upload.cpp", "entryList", 1, Why::Followed, "the GPS upload's file lists"},
    {"instruments/windows/frm_gps_log.cpp", "folderFileNames", 1, Why::Followed, "the GPS and AIS log window's log list"},
    {"instruments/windows/frm_nmea_replay.cpp", "folderFileNames", 1, Why::Followed, "Replay Log File's list"},
    {"passage/windows/leg_setup_window.cpp", "entryInfoList", 1, Why::Followed, "the leg set-up's file list"},
    {"streams/windows/frm_merge_tidal_streams.cpp", "entryList", 1, Why::Followed, "the diamond merge's two lists"},
    {"waypoints/windows/frm_txt_file_import.cpp", "entryList", 2, Why::Followed, "the text import's source and existing files"},
    {"waypoints/windows/frm_convert_to_gpx.cpp", "entryList", 1, Why::Followed, "the older files to convert"},
    {"waypoints/windows/waypoints_dialogs.cpp", "entryList", 1, Why::Followed, "gpxFilesIn, the GPX lists' lister"},
    {"waypoints/windows/waypoints_dialogs.cpp", "gpxFilesIn", 1, Why::Followed,
     "listGpxFilesIn: Waypoint Manager, Copy Between Files, Locate, the deletes, New and Save As, Route from Waypoints"},
    {"tides/windows/frm_tides_sea_area.cpp", "entryList", 1, Why::Followed, "portFilesInTidesFolder, the ports lists' lister"},
    {"tides/windows/frm_tides_sea_area.cpp", "portFilesInTidesFolder", 1, Why::Followed, "Select Sea Area's list"},
    {"tides/windows/frm_hc_copy.cpp", "portFilesInTidesFolder", 1, Why::Followed, "the ports copy's source and destination lists"},
    {"tides/windows/frm_harm_edit.cpp", "portFilesInTidesFolder", 1, Why::Followed, "the harmonic constants editor's file list"},
    {"chart/dialogs/chart_lists.cpp", "listSeaAreas", 1, Why::Followed, "the sea area lists of Select Chart and Edit Cross Ref File"},

    // Listings that show no folder for long.
    {"app/windows/frm_chart.cpp", "entryList", 1, Why::NotAView, "a command's look for the files it deletes"},
    {"chart/dialogs/frm_edit_chart.cpp", "listSeaAreas", 1, Why::NotAView,
     "Edit Chart Parameters' area box, read as the window opens; the window follows the chosen area's portfolio"},
};

// The sources of the windows, dialogs and the main window's wiring, under src/.
QStringList windowSources(const QString& src)
{
    QStringList out;
    // Only .cpp files are walked, at any depth; a call written in a header is not counted.
    QDirIterator it(src, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The iterator gives the path with src in front. Making it relative gives the form that
        // the rows' source field has, so that the two can be compared as text.
        const QString path = QDir(src).relativeFilePath(it.next());
        // app/ is taken whole, which brings in app/program_loading.cpp although it is in no
        // windows folder. The other two patterns begin with a slash, so they match a folder below
        // a part of the program: routes/windows/frm_route_load.cpp passes, a source directly under
        // routes/ does not.
        if (path.startsWith(QLatin1String("app/")) || path.contains(QLatin1String("/windows/"))
            || path.contains(QLatin1String("/dialogs/")))
            out << path;
    }
    // QDirIterator promises no order, so sorting keeps the failures in the same order from run to
    // run and between machines.
    out.sort();
    return out;
}

// The calls of `reader` in `text`: the name followed by "(", not a declaration or a definition
// (a return type before it at the line's start).
int callsOf(const QString& text, const QString& reader)
{
    // The word boundary keeps out longer names that end in the reader's name, while a call through
    // an object or a scope still counts, since a dot, an arrow or a colon is no word character.
    // The match minds case: gpxFilesIn is not found in listGpxFilesIn.
    const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(").arg(reader));
    // Matches a type, then blanks, * or &, then optional scopes and the name, as in "bool
    // Files::readGpxFile(". The look-ahead is needed because "return readGpxFile(path);" has the
    // same shape, with return in the type's place, and would be lost as a call. "auto list =
    // readGpxFile(path);" does not match, since the equals sign comes before the name.
    const QRegularExpression declared(
        QStringLiteral("^\\s*(?!return\\b)(static\\s+|virtual\\s+)?[\\w:<>,]+[\\s*&]+([\\w]+::)*%1\\s*\\(").arg(reader));
    // Adds up over the lines. For "bool readGpxFile(a) { return readGpxFile(b); }" the call
    // pattern matches twice and the declaration takes one off, which leaves 1.
    int n = 0;
    // Split into lines because ^ in the declaration pattern matches only at the start of the
    // searched text. It also means that a name and its bracket must be on the same line to count.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(call))
            n += int(line.count(call)) - (line.contains(declared) ? 1 : 0);
    // Zero means that the source does not use the reader, and the tests then pass over the pair.
    return n;
}

} // namespace file_follow_register

using namespace file_follow_register;

// Checks both ways: first from the sources to the register, so that no call goes unlisted, then
// from the register to the sources, so that no row outlives its calls. Apart from the check for an
// empty source list the failures are not fatal, so one run reports them all.
TEST(FileFollowRegister, EveryReaderCallInAWindowIsAFollowingViewOrSaidWhyNot)
{
    // CORVANE_SOURCE_DIR has to be a string literal, because it is joined to "/src" at compile
    // time.
    const QString src = QStringLiteral(CORVANE_SOURCE_DIR "/src");
    const QStringList sources = windowSources(src);
    // Fatal, since without sources the loop below would check nothing and the closing loop would
    // then report every row as outdated, hiding the real cause, a wrong folder.
    ASSERT_FALSE(sources.isEmpty()) << "no window sources under " << src.toStdString();
    // Keyed by std::string so that the names compare by their text; const char* keys would compare
    // by address. The pointers stay valid because they point into the constant table.
    std::map<std::pair<std::string, std::string>, const Entry*> listed;
    for (const Entry& e : kRegister)
        listed[{e.source, e.reader}] = &e;

    // Collects the pairs met in the sources, for the closing loop to hold against the register.
    std::set<std::pair<std::string, std::string>> found;
    for (const QString& source : sources) {
        const QString text = corvane::test::sourceCode(src + QLatin1Char('/') + source);
        // Asked once for the whole source, so the answer serves all its readers. Only a follower
        // made with new in this spelling is recognised; one made in another way would leave the
        // Followed rows failing.
        const bool follows = text.contains(QRegularExpression(QStringLiteral("\\bnew\\s+FileFollower\\s*\\(")));
        for (const char* reader : kReaders) {
            const int calls = callsOf(text, QString::fromLatin1(reader));
            // Skipped before the pair goes into found, so a pair is in that set only if it has at
            // least one call.
            if (calls == 0)
                continue;
            const std::pair<std::string, std::string> key{source.toStdString(), reader};
            found.insert(key);
            const auto it = listed.find(key);
            if (it == listed.end()) {
                // The advice depends on the source: one that already makes a follower most likely
                // needs just a row, while one without has to follow its file or give its reason.
                ADD_FAILURE() << source.toStdString() << " calls " << reader << " " << calls
                              << (follows ? " time(s) not in the register: add it, with the view it shows"
                                          : " time(s) and subscribes to no file: a window that shows a file's content "
                                            "follows it through a FileFollower, or the register says why it shows none");
                // There is no row to compare with, and the iterator is at the end, so it must not
                // be dereferenced below.
                continue;
            }
            const Entry& e = *it->second;
            // A negative count in a row would switch off the comparison of numbers, but the
            // closing loop would still want at least one call.
            if (e.calls >= 0) {
                EXPECT_EQ(calls, e.calls) << source.toStdString() << ": the calls of " << reader
                                          << " changed; each is in the register with what it is";
            }
            if (e.why == Why::Followed) {
                EXPECT_TRUE(follows) << source.toStdString() << " is in the register as following its file ("
                                     << e.reason << ") and makes no FileFollower";
            }
            // The reverse of the check above: once a source gets a follower, its NotAView rows
            // fail until they are changed to Followed, so a reason that no longer holds cannot
            // stay.
            if (e.why != Why::Followed) {
                EXPECT_FALSE(follows) << source.toStdString() << " makes a FileFollower: its " << reader
                                      << " is a followed view's read, not \"" << e.reason << "\"";
            }
        }
    }
    // Catches what the loop over the sources cannot see, a row whose calls, reader name or source
    // file are gone. A row with a count of 0 would be exempt, as it expects no calls.
    for (const Entry& e : kRegister)
        if (e.calls != 0) {
            EXPECT_TRUE(found.count({e.source, e.reader}))
                << e.source << " no longer calls " << e.reader << ": its entry leaves the register";
        }
}

// Works as the reader test does, with kListers and kFolderRegister, but is stricter on counts and
// looser on NotAView rows.
TEST(FileFollowRegister, EveryFolderListingInAWindowFollowsItsFolderOrIsSaidWhyNot)
{
    const QString src = QStringLiteral(CORVANE_SOURCE_DIR "/src");
    const QStringList sources = windowSources(src);
    ASSERT_FALSE(sources.isEmpty()) << "no window sources under " << src.toStdString();
    std::map<std::pair<std::string, std::string>, const Entry*> listed;
    for (const Entry& e : kFolderRegister)
        listed[{e.source, e.reader}] = &e;

    std::set<std::pair<std::string, std::string>> found;
    for (const QString& source : sources) {
        const QString text = corvane::test::sourceCode(src + QLatin1Char('/') + source);
        // Either call marks the source as following. followFolderList does the listing and
        // following together, while a source using followFolders refills its list itself.
        const bool follows = text.contains(QRegularExpression(QStringLiteral("\\b(followFolderList|followFolders)\\s*\\(")));
        for (const char* lister : kListers) {
            const int calls = callsOf(text, QString::fromLatin1(lister));
            if (calls == 0)
                continue;
            const std::pair<std::string, std::string> key{source.toStdString(), lister};
            found.insert(key);
            const auto it = listed.find(key);
            if (it == listed.end()) {
                ADD_FAILURE() << source.toStdString() << " lists a folder with " << lister << " " << calls
                              << (follows ? " time(s) not in the register: add it, with the list it fills"
                                          : " time(s) and follows no folder: a window that lists a folder's files follows "
                                            "the folder (followFolderList), or the register says why it shows none");
                continue;
            }
            const Entry& e = *it->second;
            // Compared without exception: unlike in the reader test, a negative count has no
            // special meaning here and would fail.
            EXPECT_EQ(calls, e.calls) << source.toStdString() << ": the calls of " << lister
                                      << " changed; each is in the register with what it is";
            // NotAView has no counterpart check here, so a source may follow one folder and list
            // another just once for a command.
            if (e.why == Why::Followed) {
                EXPECT_TRUE(follows) << source.toStdString() << " is in the register as following its folder (" << e.reason
                                     << ") and follows none";
            }
        }
    }
    // Each row must have been met, with no exemption for a count of 0, so a row is deleted
    // together with the last listing it describes.
    for (const Entry& e : kFolderRegister)
        EXPECT_TRUE(found.count({e.source, e.reader})) << e.source << " no longer calls " << e.reader
                                                       << ": its entry leaves the register";
}
