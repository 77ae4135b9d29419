// The records the tests compare, printed field by field in a failure message (see
// qt_printers.h, which declares these printers where GoogleTest finds them).

#include "support/qt_printers.h"

#include "chart/chart_files.h"
#include "foundation/config.h"
#include "overlays/wind_layer.h"
#include "passage/passage_types.h"
#include "passage/tide_steps.h"
#include "routes/route_leg.h"
#include "streams/diamond_record.h"
#include "tides/port_file.h"
#include "weather/apparent_wind.h"
#include "weather/grib_grid_file.h"
#include "weather/wind_file.h"

namespace corvane {

// Turns records into readable text for GoogleTest's failure messages. Each PrintTo makes a
// RecordPrinter on the stream it is given, opens it with the record's type name and hands it label
// and value pairs, in the order the message should show them. The records come by const reference
// and are only read, and no state is kept between calls. The records that carry harmonic constants
// share one helper, which adds those fields to the printer its caller has already begun; the
// others are written in a single chain of field calls.
void PrintTo(const WindFileRecord& r, std::ostream* os)
{
    // The printer is an unnamed temporary that lives until the semicolon, so the whole record has
    // to be written in this one chain. The label is plain text beside the member: renaming a
    // member breaks the build here until the value is changed, but nothing checks that the label
    // follows.
    test::RecordPrinter(os, "WindFileRecord")
        .field("Time", r.Time)
        .field("Lat", r.Lat)
        .field("Lon", r.Lon)
        .field("Speed", r.Speed)
        .field("Direction", r.Direction);
}

// The labels repeat the member names exactly, so wind reads WindSpeed and WindDirection here but
// Speed and Direction in a WindFileRecord. Keep them so, and a word from a failure message can be
// searched for in the code.
void PrintTo(const GribGridRecord& r, std::ostream* os)
{
    test::RecordPrinter(os, "GribGridRecord")
        .field("Time", r.Time)
        .field("Lat", r.Lat)
        .field("Lon", r.Lon)
        .field("WindSpeed", r.WindSpeed)
        .field("WindDirection", r.WindDirection)
        .field("Precipitation", r.Precipitation)
        .field("Pressure", r.Pressure);
}

// Index and text are separate members and both are printed, so a message shows when a chosen index
// and the text beside it do not belong together.
void PrintTo(const WindConfigRecord& r, std::ostream* os)
{
    test::RecordPrinter(os, "WindConfigRecord")
        .field("ApparentForceIndex", r.ApparentForceIndex)
        .field("ApparentDirectionIndex", r.ApparentDirectionIndex)
        .field("AppWindSpeedText", r.AppWindSpeedText)
        .field("AppWindDirectionText", r.AppWindDirectionText)
        .field("ForceIndex", r.ForceIndex)
        .field("DirectionIndex", r.DirectionIndex)
        .field("TrueWindSpeedText", r.TrueWindSpeedText)
        .field("TrueWindDirectionText", r.TrueWindDirectionText)
        .field("SetUpIndex", r.SetUpIndex);
}

// True values come before apparent ones and the indexes before the texts, while WindConfigRecord
// starts with the apparent side. Match the two messages by label, not by position.
void PrintTo(const TrueAppWindEntries& r, std::ostream* os)
{
    test::RecordPrinter(os, "TrueAppWindEntries")
        .field("trueDirectionIndex", r.trueDirectionIndex)
        .field("trueForceIndex", r.trueForceIndex)
        .field("apparentDirectionIndex", r.apparentDirectionIndex)
        .field("apparentForceIndex", r.apparentForceIndex)
        .field("trueSpeedText", r.trueSpeedText)
        .field("trueDirectionText", r.trueDirectionText)
        .field("apparentSpeedText", r.apparentSpeedText)
        .field("apparentDirectionText", r.apparentDirectionText);
}

void PrintTo(const WindMarks& r, std::ostream* os)
{
    test::RecordPrinter(os, "WindMarks").field("m50", r.m50).field("m10", r.m10).field("m5", r.m5);
}

// The three numbers are printed as stored, with no calendar date worked out. Read dayOfYear
// together with year, since the date it falls on after February depends on whether the year is a
// leap year.
void PrintTo(const WorkingTime& r, std::ostream* os)
{
    test::RecordPrinter(os, "WorkingTime").field("hours", r.hours).field("dayOfYear", r.dayOfYear).field("year", r.year);
}

// Position first, then the time in the same three parts as WorkingTime. These members start with a
// capital, and so do their labels.
void PrintTo(const CogPoint& r, std::ostream* os)
{
    test::RecordPrinter(os, "CogPoint")
        .field("Lat", r.Lat)
        .field("Lon", r.Lon)
        .field("Hours", r.Hours)
        .field("DayOfYear", r.DayOfYear)
        .field("Year", r.Year);
}

// NoDiamond is printed whatever its value and does not suppress DiamondLabel, so a message shows
// the flag and the label side by side even when they disagree.
void PrintTo(const StepStreamInfo& r, std::ostream* os)
{
    test::RecordPrinter(os, "StepStreamInfo")
        .field("Rate", r.Rate)
        .field("Direction", r.Direction)
        .field("Hours", r.Hours)
        .field("DiamondLabel", r.DiamondLabel)
        .field("NoDiamond", r.NoDiamond);
}

void PrintTo(const DriftPoint& r, std::ostream* os)
{
    test::RecordPrinter(os, "DriftPoint").field("Lat", r.Lat).field("Lon", r.Lon);
}

// Holds the same kind of pair as DriftPoint, but it is a type of its own and needs its own
// overload. Besides the case of the labels, the type name is what tells the two apart in a
// message.
void PrintTo(const RouteTrackPoint& r, std::ostream* os)
{
    test::RecordPrinter(os, "RouteTrackPoint").field("lat", r.lat).field("lon", r.lon);
}

// A leg is printed with both its ends: its own position and name, then those of the next point.
// StartSet is shown as one more value and decides nothing here, so the start's fields appear
// whether it is set or not.
void PrintTo(const RouteLeg& r, std::ostream* os)
{
    // DriftTrack and CogTrack are handed over whole, so field must be able to print their types.
    // DriftCount is the stored member, not a count taken from DriftTrack here, so a difference
    // between the two stays visible.
    test::RecordPrinter(os, "RouteLeg")
        .field("ExportSpeed", r.ExportSpeed)
        .field("Lat", r.Lat)
        .field("Lon", r.Lon)
        .field("Name", r.Name)
        .field("StartSet", r.StartSet)
        .field("NextLat", r.NextLat)
        .field("NextLon", r.NextLon)
        .field("NextName", r.NextName)
        .field("Tack", r.Tack)
        .field("Range", r.Range)
        .field("Bearing", r.Bearing)
        .field("BoatSpeed", r.BoatSpeed)
        .field("CourseToSteer", r.CourseToSteer)
        .field("DriftTrack", r.DriftTrack)
        .field("CogTrack", r.CogTrack)
        .field("DriftCount", r.DriftCount)
        .field("InsertDistance", r.InsertDistance)
        .field("LegTime", r.LegTime)
        .field("Achieved", r.Achieved)
        .field("WindDirection", r.WindDirection)
        .field("WindSpeed", r.WindSpeed);
}

void PrintTo(const RoutePointWind& r, std::ostream* os)
{
    test::RecordPrinter(os, "RoutePointWind").field("speed", r.speed).field("direction", r.direction);
}

// The spare characters are printed too: a comparison that fails only on them would otherwise show
// two records that look equal.
void PrintTo(const PortfolioChart& r, std::ostream* os)
{
    test::RecordPrinter(os, "PortfolioChart")
        .field("chartNo", r.chartNo)
        .field("chartName", r.chartName)
        .field("chartScale", r.chartScale)
        .field("lowerLat", r.lowerLat)
        .field("lowerLon", r.lowerLon)
        .field("upperLat", r.upperLat)
        .field("upperLon", r.upperLon)
        .field("spareChar1", r.spareChar1)
        .field("spareChar2", r.spareChar2);
}

// Each edge's coordinate is followed at once by its pixel value (upperLat, upperPixels, and so
// on), so a pair that was mixed up can be seen without searching the message.
void PrintTo(const ChartCalibration& r, std::ostream* os)
{
    test::RecordPrinter(os, "ChartCalibration")
        .field("upperLat", r.upperLat)
        .field("upperPixels", r.upperPixels)
        .field("lowerLat", r.lowerLat)
        .field("lowerPixels", r.lowerPixels)
        .field("leftLon", r.leftLon)
        .field("leftPixels", r.leftPixels)
        .field("rightLon", r.rightLon)
        .field("rightPixels", r.rightPixels)
        .field("chartScale", r.chartScale)
        .field("spareA", r.spareA)
        .field("issueDate", r.issueDate)
        .field("spareB", r.spareB)
        .field("width", r.width)
        .field("height", r.height)
        .field("reserved", r.reserved);
}

namespace {
// Adds the constants to a printer the caller owns and has already named, so it writes no type name
// itself. The parameter is a non-const reference, which a temporary cannot bind to; callers
// therefore need a named printer. A constant added here appears in the messages of
// HarmonicConstants, PortRecord and RefPortRecord alike.
void harmonicFields(test::RecordPrinter& out, const HarmonicConstants& r)
{
    // f4 and F4, like f6 and F6, are different members whose labels differ only in case, so the
    // case must be kept.
    out.field("Z0", r.Z0)
        .field("M2g", r.M2g)
        .field("M2Hm", r.M2Hm)
        .field("S2g", r.S2g)
        .field("S2Hm", r.S2Hm)
        .field("K1g", r.K1g)
        .field("K1Hm", r.K1Hm)
        .field("O1g", r.O1g)
        .field("O1Hm", r.O1Hm)
        .field("f4", r.f4)
        .field("F4", r.F4)
        .field("f6", r.f6)
        .field("F6", r.F6)
        .field("DeltaZ0", r.DeltaZ0)
        .field("MonthlyM2Hm", r.MonthlyM2Hm);
}
} // namespace

void PrintTo(const HarmonicConstants& r, std::ostream* os)
{
    test::RecordPrinter out(os, "HarmonicConstants");
    // The constants are the whole record here, so nothing is written between the type name and
    // them.
    harmonicFields(out, r);
}

// The overload must name PortRecord itself, although a PortRecord is also accepted as
// HarmonicConstants: GoogleTest's generic PrintTo template fits any type exactly and would be
// preferred to an overload that needs a conversion.
void PrintTo(const PortRecord& r, std::ostream* os)
{
    test::RecordPrinter out(os, "PortRecord");
    // The port's own fields go first, so a message says which port it is about before the long run
    // of constants.
    out.field("PortNumberText", r.PortNumberText)
        .field("PortName", r.PortName)
        .field("UserDepth", r.UserDepth)
        .field("Lat", r.Lat)
        .field("Lon", r.Lon)
        .field("ZoneLetter", r.ZoneLetter);
    // The same printer goes on, so port and constants form one record in the message: 6 fields
    // from above and 15 from the helper, 21 together.
    harmonicFields(out, r);
}

// Differs from PortRecord's printer in the type name and in having no UserDepth, which leaves 5
// fields before the 15 constants.
void PrintTo(const RefPortRecord& r, std::ostream* os)
{
    test::RecordPrinter out(os, "RefPortRecord");
    out.field("PortNumberText", r.PortNumberText)
        .field("PortName", r.PortName)
        .field("Lat", r.Lat)
        .field("Lon", r.Lon)
        .field("ZoneLetter", r.ZoneLetter);
    harmonicFields(out, r);
}

// Sprange and Nprange are printed apart from SpRate and NpRate; the labels look alike, so take
// care which member stands beside which.
void PrintTo(const DiamondRecord& r, std::ostream* os)
{
    test::RecordPrinter(os, "DiamondRecord")
        .field("ChartNo", r.ChartNo)
        .field("DiamondNo", r.DiamondNo)
        .field("RefPortNo", r.RefPortNo)
        .field("Sprange", r.Sprange)
        .field("Nprange", r.Nprange)
        .field("Lat", r.Lat)
        .field("Lon", r.Lon)
        .field("Dir", r.Dir)
        .field("SpRate", r.SpRate)
        .field("NpRate", r.NpRate)
        .field("RecordNo", r.RecordNo);
}

// The reserved members are printed among the named ones, so a difference in one of them can be
// found in the message as well. A member added to the record has to be added here by hand: nothing
// fails to build without it, but two records differing only there would print the same.
void PrintTo(const ConfigRecord& r, std::ostream* os)
{
    // Still one expression, however long: a semicolon in the middle would end the temporary
    // printer, and the next line, starting with a dot, would not compile.
    test::RecordPrinter(os, "ConfigRecord")
        .field("PortfolioName", r.PortfolioName)
        .field("ChartPath", r.ChartPath)
        .field("TidalAreaName", r.TidalAreaName)
        .field("WaypointFileName", r.WaypointFileName)
        .field("WaypointFolder", r.WaypointFolder)
        .field("ReceiverType", r.ReceiverType)
        .field("LastExportFolder", r.LastExportFolder)
        .field("Reserved1920", r.Reserved1920)
        .field("GribFolder", r.GribFolder)
        .field("Reserved2304", r.Reserved2304)
        .field("PortsFileName", r.PortsFileName)
        .field("HomePortName", r.HomePortName)
        .field("HomePortIndex", r.HomePortIndex)
        .field("ShowChartBoundaries", r.ShowChartBoundaries)
        .field("ShowTidePorts", r.ShowTidePorts)
        .field("CPAAlarmRange", r.CPAAlarmRange)
        .field("VHFRange", r.VHFRange)
        .field("RadarRange", r.RadarRange)
        .field("HorizonRange", r.HorizonRange)
        .field("SearchRadius", r.SearchRadius)
        .field("Draught", r.Draught)
        .field("UnderKeelClearance", r.UnderKeelClearance)
        .field("SlackWaterThreshold", r.SlackWaterThreshold)
        .field("ShowRangeCircles", r.ShowRangeCircles)
        .field("Reserved2856", r.Reserved2856)
        .field("AISAsBoatIcon", r.AISAsBoatIcon)
        .field("BoatLineWidth", r.BoatLineWidth)
        .field("PlotAheadWithTides", r.PlotAheadWithTides)
        .field("AheadIntervalMinutes", r.AheadIntervalMinutes)
        .field("AISLineWidth", r.AISLineWidth)
        .field("ToolbarsVisible", r.ToolbarsVisible)
        .field("DataLogging", r.DataLogging)
        .field("CombinedGPSAISPort", r.CombinedGPSAISPort)
        .field("ShowAISDetails", r.ShowAISDetails)
        .field("ShowAISHistoricalTracks", r.ShowAISHistoricalTracks)
        .field("ShowAISPredictedTrack", r.ShowAISPredictedTrack)
        .field("ShowAISHeadingVector", r.ShowAISHeadingVector)
        .field("AISLabelLines", r.AISLabelLines)
        .field("ShowTidalStreams", r.ShowTidalStreams)
        .field("ShowWaypoints", r.ShowWaypoints)
        .field("Reserved2910", r.Reserved2910)
        .field("TrackLineWidth", r.TrackLineWidth)
        .field("AISPortIndex", r.AISPortIndex)
        .field("AISBaudCode", r.AISBaudCode)
        .field("GPSPortIndex", r.GPSPortIndex)
        .field("GPSBaudCode", r.GPSBaudCode)
        .field("CalcInterval", r.CalcInterval)
        .field("MinAISSpeed", r.MinAISSpeed)
        .field("BoatSpeed", r.BoatSpeed)
        .field("ErrorCircle", r.ErrorCircle)
        .field("MagneticVariation", r.MagneticVariation)
        .field("ShowTrackComments", r.ShowTrackComments)
        .field("Reserved2950", r.Reserved2950)
        .field("LogIntervalSeconds", r.LogIntervalSeconds)
        .field("ShowTrackLayer", r.ShowTrackLayer)
        .field("Reserved2960", r.Reserved2960)
        .field("Reserved2964", r.Reserved2964)
        .field("PCClockSummerTime", r.PCClockSummerTime)
        .field("ClosestSailingAngle", r.ClosestSailingAngle)
        .field("LeewayAngle", r.LeewayAngle)
        .field("Reserved2978", r.Reserved2978)
        .field("HeadingVectorLength", r.HeadingVectorLength)
        .field("HideStreamDetails", r.HideStreamDetails)
        .field("Reserved2986", r.Reserved2986)
        .field("LeewayOn", r.LeewayOn)
        .field("BarbLineWidth", r.BarbLineWidth)
        .field("ChartFileName", r.ChartFileName)
        .field("ChartsFolder", r.ChartsFolder)
        .field("ChartScaleFilter", r.ChartScaleFilter)
        .field("ShowWindOverRoute", r.ShowWindOverRoute)
        .field("ShowCTSVectors", r.ShowCTSVectors)
        .field("Reserved3256", r.Reserved3256)
        .field("ShowWindOptions", r.ShowWindOptions)
        .field("Reserved3260", r.Reserved3260)
        .field("Reserved3264", r.Reserved3264)
        .field("Reserved3268", r.Reserved3268)
        .field("Reserved3272", r.Reserved3272)
        .field("Reserved3274", r.Reserved3274)
        .field("CentreOnBoat", r.CentreOnBoat)
        .field("StreamDataAvailable", r.StreamDataAvailable)
        .field("TrackColour", r.TrackColour)
        .field("ClassAColour", r.ClassAColour)
        .field("ClassBColour", r.ClassBColour)
        .field("PredictedCOGColour", r.PredictedCOGColour)
        .field("BoatColour", r.BoatColour)
        .field("WindBarbColour", r.WindBarbColour)
        .field("WindTextColour", r.WindTextColour)
        .field("WindTextSize", r.WindTextSize)
        .field("WindArrowLength", r.WindArrowLength)
        .field("BarbSpacing", r.BarbSpacing)
        .field("WindAsText", r.WindAsText)
        .field("UseManualWind", r.UseManualWind)
        .field("ShowWindGrid", r.ShowWindGrid)
        .field("TideDisplayOption", r.TideDisplayOption)
        .field("Reserved3326", r.Reserved3326)
        .field("StreamArrowLength", r.StreamArrowLength)
        .field("StreamFilled", r.StreamFilled)
        .field("StreamOutlineWidth", r.StreamOutlineWidth)
        .field("StreamFillColour", r.StreamFillColour)
        .field("StreamAsShape", r.StreamAsShape)
        .field("StreamTextSize", r.StreamTextSize)
        .field("StreamTextColour", r.StreamTextColour)
        .field("AnimationTextSize", r.AnimationTextSize)
        .field("OverlayTextColour", r.OverlayTextColour)
        .field("WaypointColour", r.WaypointColour)
        .field("WaypointTextColour", r.WaypointTextColour)
        .field("WaypointTextSize", r.WaypointTextSize)
        .field("WaypointLineWidth", r.WaypointLineWidth)
        .field("SolidWaypoint", r.SolidWaypoint)
        .field("WaypointSize", r.WaypointSize)
        .field("WaypointAsIcon", r.WaypointAsIcon)
        .field("Reserved3376", r.Reserved3376)
        .field("Reserved3378", r.Reserved3378);
}

} // namespace corvane
