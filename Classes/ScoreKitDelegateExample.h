// The one delegate the game ships: a single threshold of 10000 for "killed".
#pragma once

#include "ScoreKitDelegate.h"

class ScoreKitDelegateExample : public ScoreKitDelegate {
public:
    /// Compares the identifier with "killed" and takes no further action.
    void onAchievementGotted(const char* achievementId) override;
    /// Registers (10000, "killed").
    void addScoreKitLimitPairs() override;
};
