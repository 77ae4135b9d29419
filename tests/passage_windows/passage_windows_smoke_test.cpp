/*
 * Fails at link time without PassageService's code, then checks its initial index.
 */
#include "passage/passage_service.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(PassageWindowsSmokeTest, LinksTheResultsStore)
{
    PassageService s;
    EXPECT_EQ(s.lastCogIndex(), 0);
}
