#pragma once
// A route, the results store, a working date and a stream that turns with the time of day, for
// the optimisation windows; messages, questions, clipboard and printer answered by the test.

#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "passage/passage_service.h"
#include "passage/passage_streams.h"
#include "routes/route_service.h"
#include "support/test_support.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace corvane::test {

// On the working day: slack until 03:00, two knots running north from 03:00 to 05:00, slack
// again, and from 06:30 on (and every later day) eight knots running south below 50.19N,
// stronger than the boat; north of that, slack. A northbound passage of 12 nm at 5 kn from
// 50N to 50.2N is therefore quickest leaving at 03:00 and cannot be made leaving at 05:00 or
// later, while a boat that has passed its waypoint is never carried back over it.
struct TurningStream : PassageStreams {
    int16_t workingDay = 100;
    int restoreWorkingDateCalls = 0;
    int lookups = 0;
    bool streamAt(float lat, float, float hours, int16_t dayOfYear, int16_t, float& rate, float& direction,
                  QString* label) override
    {
        ++lookups;
        const float h = hours + 24.0f * float(dayOfYear - workingDay);
        rate = 0;
        direction = 0;
        if (h >= 3 && h < 5) {
            rate = 2;
        } else if (h >= 6.5f && lat < 50.19f) {
            rate = 8;
            direction = 180;
        }
        if (label)
            *label = QStringLiteral("1, 1");
        return true;
    }
    void restoreWorkingDate() override { ++restoreWorkingDateCalls; }
    std::vector<ReferencePortTides> referencePortTides() override
    {
        return {{QStringLiteral("Dover"), {QStringLiteral("01:10\t6.1"), QStringLiteral("07:25\t1.2")}}};
    }
};

struct OptimisationFixture : ::testing::Test {
    TempFolders folders;
    ConfigRecord config;
    WindConfigRecord wind;
    RouteService routes{config, wind};
    PassageService passage;
    TurningStream streams;
    PassageSettings settings;
    QStringList shown, asked, clipboard, printed;
    QList<bool> answers; // answers to the questions in turn; No when none is left
    MessageHandler oldShow;
    QuestionHandler oldAsk;
    float oldHours = 0;
    int16_t oldDay = 0, oldYear = 0;

    void SetUp() override
    {
        config.BoatSpeed = 5;
        oldHours = ProgramHours;
        oldDay = ProgramDayOfYear;
        oldYear = ProgramYear;
        SetProgramDate(100, 2026, 7.0f);
        oldShow = setMessageHandler([this](const QString& t, const QString&) { shown << t; });
        oldAsk = setQuestionHandler([this](const QString& t, const QString&) {
            asked << t;
            return answers.isEmpty() ? false : answers.takeFirst();
        });
        WaypointsDialogs& d = waypointsDialogs();
        d.clipboard = [this](const QString& t) { clipboard << t; };
        d.print = [this](const QStringList& lines) { printed = lines; };
    }
    void TearDown() override
    {
        setMessageHandler(oldShow);
        setQuestionHandler(oldAsk);
        resetWaypointsDialogs();
        SetProgramDate(oldDay, oldYear, oldHours);
    }

    static GpxPoint at(float lat, float lon, const QString& name)
    {
        GpxPoint p;
        p.Lat = lat;
        p.Lon = lon;
        p.Name = name;
        return p;
    }
    // A (50.0N 1W) to B, 12 nm due north, then C 6 nm further: each point's own speed.
    void northboundRoute(std::vector<float> speeds = {5, 5})
    {
        PointList points{at(50.0f, -1.0f, QStringLiteral("A")), at(50.2f, -1.0f, QStringLiteral("B"))};
        if (speeds.size() > 2)
            points.push_back(at(50.3f, -1.0f, QStringLiteral("C")));
        routes.SetCurrentRoute(points);
        for (int k = 1; k <= routes.pointCount(); ++k)
            routes.point(k).BoatSpeed = speeds.at(size_t(k - 1));
    }
};

} // namespace corvane::test
