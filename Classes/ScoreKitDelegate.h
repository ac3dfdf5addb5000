// Receives achievement news from ScoreKit and registers its score thresholds.
#pragma once

class ScoreKitDelegate {
public:
    virtual ~ScoreKitDelegate() = default;
    /// An achievement was earned; does nothing here.
    virtual void onAchievementGotted(const char* achievementId) { (void)achievementId; }
    /// Registers the delegate's (score, achievement) pairs on ScoreKit; does nothing here.
    virtual void addScoreKitLimitPairs() {}
};
