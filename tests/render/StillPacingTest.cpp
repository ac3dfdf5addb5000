// The desktop loop's naps: only after a full second of still frames, and never a frame longer once anything happens.
#include <gtest/gtest.h>

#include "desktop/StillPacing.h"

namespace {

// Feeds the pacing object one wake after another, with no window or real clock, and checks how
// many steps the next wake will span. Steps without a new picture or event add up towards the nap
// and then the deep nap, and either of the two sets the count back.
void stillFor(StillPacing& pacing, int frames) {
    for (int i = 0; i < frames; ++i) pacing.afterWake(false, false, 1);
}

TEST(StillPacing, NapsOnlyAfterASecondOfStillFrames) {
    StillPacing pacing;
    EXPECT_EQ(pacing.stepsPerWake(), 1);
    stillFor(pacing, StillPacing::kStillFramesBeforeNap - 1);
    EXPECT_EQ(pacing.stepsPerWake(), 1);
    pacing.afterWake(true, false, 1);  // a new picture starts the count again
    stillFor(pacing, StillPacing::kStillFramesBeforeNap - 1);
    EXPECT_EQ(pacing.stepsPerWake(), 1);
    stillFor(pacing, 1);
    EXPECT_EQ(pacing.stepsPerWake(), StillPacing::kStepsPerNap);
    EXPECT_TRUE(pacing.napping());
}

// Each nap deepens at its own count of still frames, and none before it: one, two and five seconds still.
TEST(StillPacing, NapsDeepenAtOneTwoAndFiveSecondsStill) {
    const struct {
        int stillFrames, steps;
    } cases[] = {{59, 1}, {60, 4}, {119, 4}, {120, 15}, {299, 15}, {300, 60}, {5000, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stillFrames);
        StillPacing pacing;
        stillFor(pacing, c.stillFrames);
        EXPECT_EQ(pacing.stepsPerWake(), c.steps);
    }
    StillPacing pacing;
    for (int wake = 0; wake < 100; ++wake) pacing.afterWake(false, false, pacing.stepsPerWake());
    EXPECT_EQ(pacing.stepsPerWake(), StillPacing::kStepsPerDeepNap) << "stays asleep while nothing happens";
}

TEST(StillPacing, AnyNewPictureOrEventWakesItAtOnce) {
    for (const bool picture : {true, false}) {
        SCOPED_TRACE(picture ? "a new picture" : "an event");
        StillPacing pacing;
        stillFor(pacing, StillPacing::kStillFramesBeforeDeepNap);
        ASSERT_EQ(pacing.stepsPerWake(), StillPacing::kStepsPerDeepNap);
        // Just one of the two flags is set in each round, so each is shown to wake it alone.
        pacing.afterWake(picture, !picture, StillPacing::kStepsPerDeepNap);
        EXPECT_EQ(pacing.stepsPerWake(), 1);
        EXPECT_FALSE(pacing.napping());
    }
}

}  // namespace
