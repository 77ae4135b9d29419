/*
 * Fills a passage store with track, stream, text and history entries, then checks that a reset
 * cuts each list to one element and clears the results kind.
 */
#include "passage/passage_service.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(PassageServiceTest, StartsWithOneBlankElementAndNoResults)
{
    PassageService s;
    // A new store already holds one element in CogPoints, so without this extra one a reset that
    // did nothing would pass the size check.
    s.CogPoints.push_back({50, 1, 12, 100, 2026});
    s.CogStepStreams.push_back({1.5f, 90, 12, QStringLiteral("1, 2")});
    s.ResultLines.push_back(QStringLiteral("x"));
    s.CalculationHistory.push_back(QStringLiteral("y"));
    s.ResultsKind = ResultsRouteCourse;
    s.ResetAtStart();
    EXPECT_EQ(s.CogPoints.size(), 1u);
    EXPECT_EQ(s.CogStepStreams.size(), 1u);
    EXPECT_EQ(s.ResultLines.size(), 1u);
    // Stops the test on failure, because the next check indexes element 0.
    ASSERT_EQ(s.CalculationHistory.size(), 1u);
    EXPECT_TRUE(s.CalculationHistory[0].isEmpty());
    EXPECT_EQ(s.ResultsKind, ResultsNone);
    EXPECT_EQ(s.lastCogIndex(), 0);
}
