#include "ScoreKitDelegateExample.h"

#include "ScoreKit.h"

#include <cstring>

void ScoreKitDelegateExample::onAchievementGotted(const char* achievementId) {
    const bool killed = achievementId && std::strcmp(achievementId, "killed") == 0;
    (void)killed;  // no platform service reacts to it in this build
}

void ScoreKitDelegateExample::addScoreKitLimitPairs() {
    ScoreKit::shareInstance()->addScoreKitLimitPair(10000, "killed");
}
