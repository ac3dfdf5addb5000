/*
 * Counts steps without change or event, stopping once past the deep-nap threshold so it cannot
 * overflow.
 */
#include "desktop/StillPacing.h"

void StillPacing::afterWake(bool newPicture, bool eventArrived, int steps) {
    if (newPicture || eventArrived) {
        stillFrames_ = 0;
        return;
    }
    if (stillFrames_ < kStillFramesBeforeDeepNap) stillFrames_ += steps;
}
