/*
 * Turns the numeric codes of AIS reports into the English words shown to the user. The three
 * lookups share no state: a ship type is searched for in a table of ranges, an aid type indexes an
 * array, and a navigational status goes through a switch. Each accepts any number its parameter
 * can hold, so a caller needs no range check; codes without an entry end in a fallback, which is
 * an empty string for aids.
 */
#include "ais/ais_type_texts.h"

namespace corvane::ais {

// Both ends of a range belong to it: 72 lies within 71 to 74 and reads "Cargo, Hazardous", while
// 75 falls in the next range and reads plain "Cargo".
QString ShipTypeText(int32_t type)
{
    struct Range {
        int32_t first, last;
        const char* text;
    };
    // The ranges join without gap or overlap from 0 to 94, so exactly one matches. The first match
    // wins, so a narrower range added inside an existing one must stand before it.
    static const Range ranges[] = {
        {0, 0, "Not available"},
        {1, 19, "reserved"},
        {20, 20, "Hazardous"},
        {21, 21, "Hazardous category A"},
        {22, 22, "Hazardous category B"},
        {23, 23, "Hazardous category C"},
        {24, 24, "Hazardous category D"},
        {25, 29, "Reserved"},
        {30, 30, "Fishing"},
        {31, 31, "Towing"},
        {32, 32, "Towing: exceeds 200m or breadth exceeds 25m"},
        {33, 33, "Dredging or underwater ops"},
        {34, 34, "Diving ops"},
        {35, 35, "Military ops"},
        {36, 36, "Sailing"},
        {37, 37, "Pleasure Craft"},
        {38, 39, "Reserved"},
        {40, 49, "High speed craft"},
        {50, 50, "Pilot Vessel"},
        {51, 51, "Search and Rescue vessel"},
        {52, 52, "Tug"},
        {53, 53, "Port Tender"},
        {54, 54, "Anti-pollution equipment"},
        {55, 55, "55"},
        {56, 57, "Local Vessel"},
        {58, 58, "Medical Transport"},
        {59, 59, "Ship according to RR Resolution No. 18"},
        {60, 69, "Passenger"},
        {70, 70, "Cargo"},
        {71, 74, "Cargo, Hazardous"},
        {75, 79, "Cargo"},
        {80, 80, "Tanker"},
        {81, 89, "Tanker, Hazardous"},
        {90, 90, "Not Classified"},
        {91, 94, "Hazardous"},
    };
    for (const Range& r : ranges)
        if (type >= r.first && type <= r.last)
            return QString::fromLatin1(r.text);
    // Reached by negative codes and by those from 95 up, which no range holds.
    return QStringLiteral("Not Classified");
}

QString AtoNTypeText(int16_t type)
{
    // An entry's position is its code (9 is "Beacon, Cardinal N", 20 is "Cardinal Mark N"), so
    // inserting or reordering entries changes the meaning of those that follow.
    static const char* const texts[32] = {
        "Default",
        "Reference point",
        "RACON",
        "Structure",
        "Un-Specified",
        "Light, without sectors",
        "Light, with sectors",
        "Leading Light Front",
        "Leading Light Rear",
        "Beacon, Cardinal N",
        "Beacon, Cardinal E",
        "Beacon, Cardinal S",
        "Beacon, Cardinal W",
        "Beacon, Port hand",
        "Beacon, Starboard hand",
        "Beacon, Preferred Channel port hand",
        "Beacon, Preferred Channel starboard hand",
        "Beacon, Isolated danger",
        "Beacon, Safe water",
        "Beacon, Special mark",
        "Cardinal Mark N",
        "Cardinal Mark E",
        "Cardinal Mark S",
        "Cardinal Mark W",
        "Port hand Mark",
        "Starboard hand Mark",
        "Preferred Channel Port hand",
        "Preferred Channel Starboard hand ",
        "Isolated danger",
        "Safe Water",
        "Special Mark",
        "Light Starboard hand Mark",
    };
    // The field has five bits; anything else cannot come from a message.
    return type >= 0 && type < 32 ? QString::fromLatin1(texts[type]) : QString();
}

QString NavStatusText(int16_t status)
{
    // Codes 9 to 99, negative ones and those above 100 have no case and take the default.
    switch (status) {
    case 0: return QStringLiteral("Underway engine");
    case 1: return QString();
    case 2: return QStringLiteral("Not Under Command");
    case 3: return QStringLiteral("Restricted manoeuvrability");
    case 4: return QStringLiteral("Constrained by draught");
    case 5: return QStringLiteral("Moored");
    case 6: return QStringLiteral("Aground");
    case 7: return QStringLiteral("Fishing");
    case 8: return QStringLiteral("Underway sailing");
    case 100: return QStringLiteral("AIS Virtual Mark (Aid to Navigation)");
    default: return QStringLiteral("Not defined");
    }
}

} // namespace corvane::ais
