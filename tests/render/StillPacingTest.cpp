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
    pacing.afterWake(false, false, StillPacing::kStepsPerNap);
    EXPECT_EQ(pacing.stepsPerWake(), StillPacing::kStepsPerNap) << "stays asleep while nothing happens";
    EXPECT_TRUE(pacing.napping());
    // The nap above already counted as kStepsPerNap still frames, so it is taken off here. The
    // total then stands one short of the deep nap, and the single frame below reaches it.
    stillFor(pacing, StillPacing::kStillFramesBeforeDeepNap - StillPacing::kStillFramesBeforeNap -
                         StillPacing::kStepsPerNap - 1);
    EXPECT_EQ(pacing.stepsPerWake(), StillPacing::kStepsPerNap);
    stillFor(pacing, 1);
    EXPECT_EQ(pacing.stepsPerWake(), StillPacing::kStepsPerDeepNap) << "two seconds still";
    stillFor(pacing, 1000);
    EXPECT_EQ(pacing.stepsPerWake(), StillPacing::kStepsPerDeepNap);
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
