#pragma once
// What the passage subcommands (passage, sweep, tidesteps) share: their common arguments
// ROUTEFILE AREAFILE YEAR DAY HH:MM [SPEED], the program started on the area and the route
// loaded as the program loads them, and the texts of their output lines. The calculation's
// settings are the program's: PassageSettingsOf(Config).

#include "passage/passage_streams.h"
#include "routes/route_service.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace corvane::bench {

struct PassageArgs {
    QString routeFile;
    QString areaFile;
    int year = 0;
    int day = 0;
    float departureHours = 0;
    std::optional<float> speed;
};

// ROUTEFILE AREAFILE YEAR DAY HH:MM from argv[0..4]; false with `error` set when one is wrong.
bool commonArgs(char** argv, PassageArgs& a, std::string& error);
// SPEED, 0.6 kn to the largest boat speed the settings take.
bool speedArg(const char* text, PassageArgs& a, std::string& error);

// Starts as the program does on the area (program_start.h), the working time the departure,
// and loads the route (every leg at SPEED when given) into `routes`, which works on the
// program's Config and WindSettings. Returns an exit code, 0 when all is ready (a message on
// stderr otherwise).
int prepare(const PassageArgs& a, RouteService& routes);

// "YYYY-MM-DD HH:MM" of a time of day, the minute rounded and carried into the next day.
QString momentText(float hours, int16_t day, int16_t year);
// An angle in whole degrees, 0 to 359.
int wholeDegrees(float angle);
// A point name as one field: blanks as "_", none as "-".
QString nameField(const QString& name);

} // namespace corvane::bench
