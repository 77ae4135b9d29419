// The departure windows, the texts an optimisation run leaves behind and the hand-over of the
// optimisation text window's lines.
#include "passage/departure_optimisation.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Builds a route point that names itself and the next one. The speed given is the one for the leg
// that starts here.
RouteLeg point(float lat, float lon, const QString& name, const QString& next, float speed)
{
    RouteLeg p;
    p.Lat = lat;
    p.Lon = lon;
    p.Name = name;
    p.NextName = next;
    p.BoatSpeed = speed;
    return p;
}

} // namespace

TEST(DepartureOptimisation, WorkingTimeOffersTheWindowItFallsIn)
{
    // The windows overlap, 06:00 to 07:00 lying in both of the first two, so a rule has to pick
    // one. The choice changes just after 7, 14 and 19 hours: 7.0 still gives slot 0 and 7.5 gives
    // slot 1.
    struct Case {
        float hours;
        int slot;
    };
    // Each boundary hour belongs to the earlier window; the full day is never offered.
    for (const Case& c : {Case{0, 0}, Case{7.0f, 0}, Case{7.5f, 1}, Case{14.0f, 1}, Case{14.5f, 2}, Case{19.0f, 2},
                          Case{19.5f, 3}, Case{23.99f, 3}})
        EXPECT_EQ(PreselectedDepartureSlot(c.hours), c.slot) << c.hours;
}

TEST(DepartureOptimisation, WindowsRunWholeHoursBothEndsIncluded)
{
    const auto& s = DepartureSlots();
    struct Case {
        const char* caption;
        int first, last, departures;
    };
    // Both end hours are departures, so the count is last - first + 1: hours 0 to 7 make 8 and
    // hours 18 to 23 make 6.
    const Case expected[] = {{"Midnight to 07:00hrs", 0, 7, 8},
                             {"06:00hrs to 13:00hrs", 6, 13, 8},
                             {"13:00hrs to 19:00 hrs", 12, 19, 8},
                             {"18:00hrs to 23:00 hrs", 18, 23, 6},
                             {"Full 24 hours", 0, 23, 24}};
    for (size_t k = 0; k < s.size(); ++k) {
        // The control names count from 1 while the slots count from 0, so slot 0 belongs to
        // Option1.
        EXPECT_EQ(s[k].control, QStringLiteral("Option%1").arg(k + 1));
        EXPECT_EQ(s[k].caption, expected[k].caption);
        EXPECT_EQ(s[k].firstHour, expected[k].first);
        EXPECT_EQ(s[k].lastHour, expected[k].last);
        EXPECT_EQ(s[k].departures(), expected[k].departures);
    }
}

TEST(DepartureOptimisation, LegLinesNameBothEndsWithSpeedRangeAndBearing)
{
    // 0.5 degrees of latitude due north: 30 nm on 000.
    const QStringList lines = OptimiseLegLines(point(50.0f, -1.25f, " Nab ", "Owers  ", 5.5f),
                                               point(50.5f, -1.25f, "Owers", QString(), 6));
    // The speed comes from the point where the leg starts, 5.5 and not the 6 of the point it leads
    // to. Blanks around the names are dropped, and an empty fourth line separates one leg from the
    // next.
    EXPECT_EQ(lines, (QStringList{"From   :50.00.00N,001.15.00W   Nab", "To      :50.30.00N , 001.15.00W   Owers",
                                  "Speed : 5.5 Kn.  Range = 30.0  Bearing = 000°T", ""}));
}

TEST(DepartureOptimisation, HeaderCarriesTheWorkingDate)
{
    // Day 36 is 31 days of January and 5 of February.
    EXPECT_EQ(OptimiseDateLine(36, 2026), "Optimum Departure for 5 Feb 2026");
    const QStringList header = OptimiseHeaderLines(OptimiseDateLine(1, 2026));
    // Exactly five lines, with the date third, is what RouteListHandOver counts on: it keeps the
    // third line and everything from the sixth on, so the rest of the header falls away. Another
    // header line would shift both.
    ASSERT_EQ(header.size(), 5);
    EXPECT_EQ(header[0], "RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE");
    EXPECT_EQ(header[1], "   ");
    EXPECT_EQ(header[2], "Optimum Departure for 1 Jan 2026");
    EXPECT_EQ(header[3], " ");
    EXPECT_EQ(header[4], "Depart\tArrive\tTime Taken\tEffective Speed\tGround Distance\tWater Distance");
}

TEST(DepartureOptimisation, RouteDetailsListEveryLegAndEveryPortsTides)
{
    // Element 0 of a route is a blank placeholder and the points start at 1. Three points
    // therefore make two legs, whose four lines each fill positions 5 to 12 after the head.
    std::vector<RouteLeg> route(1);
    route.push_back(point(50.0f, -1.0f, "A", "B", 5));
    route.push_back(point(50.1f, -1.0f, "B", "C", 5));
    route.push_back(point(50.2f, -1.0f, "C", QString(), 5));
    // A port without predictions still gets its name and the closing blank line.
    const std::vector<ReferencePortTides> ports{{"Dover", {"01:10\t6.1", "07:25\t1.2"}}, {"Dieppe", {}}};
    const QStringList lines = OptimiseRouteDetailLines(route, 12.04f, ports);
    const QStringList head{" ", "=========================================", " ", "Route Details - Distance = 12.0nm.", " "};
    EXPECT_EQ(lines.mid(0, 5), head);
    EXPECT_EQ(lines.mid(5, 8), OptimiseLegLines(route[1], route[2]) + OptimiseLegLines(route[2], route[3]));
    EXPECT_EQ(lines.mid(13),
              (QStringList{" ", "=========================================", "",
                           "Reference Port predictions for the areas Tidal Diamonds ", " ", "Port Name Dover",
                           "01:10\t6.1", "07:25\t1.2", " ", "Port Name Dieppe", " "}));
}

TEST(DepartureOptimisation, HandOverKeepsTheThirdLineAndTheLinesFromTheSixthOn)
{
    struct Case {
        QStringList in;
        QStringList out;
    };
    // By index, 2 and everything from 5 on survive, while 0, 1, 3 and 4 go. Five lines thus leave
    // only "c", and fewer than three leave nothing.
    const Case cases[] = {
        {{"a", "b", "c", "d", "e", "f", "g"}, {"c", "f", "g"}},
        {{"a", "b", "c", "d", "e", "f"}, {"c", "f"}},
        {{"a", "b", "c", "d", "e"}, {"c"}},
        // Shorter lists drop only the lines they have.
        {{"a", "b", "c", "d"}, {"c"}},
        {{"a", "b", "c"}, {"c"}},
        {{"a", "b"}, {}},
        {{"a"}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteListHandOver(c.in), c.out) << c.in.join(',').toStdString();
}
