#pragma once
// The texts of the leg set-up windows (course over ground for a heading and duration, and the
// single leg's course to steer): reading what is typed into their boxes, and their result
// lines.

#include <QString>

#include <cstdint>
#include <vector>

namespace corvane {

// A typed position: degrees, a ".", minutes and optionally a second "." with hundredths, and at
// most one hemisphere letter at the end ("N"/"S" for a latitude, "E"/"W" for a longitude),
// blanks around allowed. True with the value when the text is such a position within ±90
// (±180); false for anything else ("No data", an empty box, "50N10", and "50", which the
// position reader would take for minutes alone).
bool ReadPositionText(const QString& text, bool latitude, float& value);
// The same for a named box; returns the refusal naming the box and why ("Start Latitude
// \"50.75.00N\": the minutes must be below 60"), empty when `value` was set.
QString ReadPositionBox(const QString& box, const QString& text, bool latitude, float& value);

// The course-over-ground duration "H:mm" in hours. Returns the message to show when it cannot
// be used (empty when `hours` was set): "Duration not set" for an empty box or a duration of
// nothing; "Duration entry ambiguous" without a ":" after the hours, or with parts that are not
// whole numbers ("90", ":30", "1:x").
// Minutes of 60 or more ("1:75") are refused as ambiguous too, with the shared entry check's
// reason under the message.
QString ParseCourseOverGroundDuration(const QString& text, float& hours);
// The longest duration a duration box takes, in hours (three digits of hours).
inline constexpr float kMaxTypedDurationHours = 999.0f;

// What the course-over-ground result text is made of.
struct CourseOverGroundText {
    int16_t day = 1, month = 1, year = 2026; // the working date
    int16_t dayOfYear = 1;
    float startHours = 0;        // the working time of day
    float durationHours = 0;
    float startLat = 0, startLon = 0, destLat = 0, destLon = 0;
    QString startName, destName;
    float speedOverGround = 0;   // knots over the whole run
    float waterDistance = 0;     // nm through the water
};
// Lines 0 to 6: the heading line, an empty line, From, To, the times, the range and bearing
// between start and destination, and the speed over ground with the distance through the water.
std::vector<QString> CourseOverGroundResultLines(const CourseOverGroundText& t);

// What the single leg's result text is made of.
struct SingleLegText {
    float courseToSteer = 0;     // degrees true
    QString dateText;            // "5 Jun 2026"
    float startHours = 0;
    float startLat = 0, startLon = 0, destLat = 0, destLon = 0;
    float range = 0;             // nm, start to destination
    float bearing = 0;           // degrees true
    float boatSpeed = 0;
    float legTime = 0;           // hours
    float groundDistance = 0;    // nm over ground to the closest approach
};
// Lines 0 to 9.
std::vector<QString> SingleLegResultLines(const SingleLegText& t);
// "d Mon yyyy" of a day of the year (empty for a day outside the year).
QString SingleLegDateText(int16_t dayOfYear, int16_t year);

} // namespace corvane
