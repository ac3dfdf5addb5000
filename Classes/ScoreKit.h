// Pairs score thresholds with achievement identifiers; one instance per process.
#pragma once

#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>

class ScoreKitDelegate;

class ScoreKit : public engine::Ref {
public:
    /// The single instance, created on first use and kept until the process ends.
    static ScoreKit* shareInstance();

    /// Stores the delegate (not retained), lets it add its pairs, then loads achievements.
    void setDelegate(ScoreKitDelegate* delegate);
    /// The current delegate, or null.
    [[nodiscard]] ScoreKitDelegate* getDelegate() const { return delegate_; }
    /// Stores the score as decimal text under the identifier, replacing an earlier entry.
    void addScoreKitLimitPair(int score, const char* achievementId);
    /// The limit pairs (identifier -> score text), or null before the first pair was added.
    [[nodiscard]] const std::map<std::string, std::string>* limitPairs() const { return limits_.get(); }

    /// Score and achievement reports: nothing behind them in this build.
    void submit(int score, int board);
    void submit(int score, int board, int extra);
    void submit(int score, const char* board);
    void reportAchievementWithID(const char* achievementId, float percent);
    void loadAchievements();

private:
    ScoreKit() = default;
    ScoreKitDelegate* delegate_ = nullptr;
    std::unique_ptr<std::map<std::string, std::string>> limits_;
};
