#include "ScoreKit.h"

#include "ScoreKitDelegate.h"

#include <string>

ScoreKit* ScoreKit::shareInstance() {
    static ScoreKit* instance = new ScoreKit();  // lives to the end of the process
    return instance;
}

void ScoreKit::setDelegate(ScoreKitDelegate* delegate) {
    delegate_ = delegate;
    if (delegate_) delegate_->addScoreKitLimitPairs();
    loadAchievements();
}

void ScoreKit::addScoreKitLimitPair(int score, const char* achievementId) {
    if (!limits_) limits_ = std::make_unique<std::map<std::string, std::string>>();
    if (!achievementId) return;  // a null identifier has no key to store under
    (*limits_)[achievementId] = std::to_string(score);
}

void ScoreKit::submit(int, int) {}
void ScoreKit::submit(int, int, int) {}
void ScoreKit::submit(int, const char*) {}
void ScoreKit::reportAchievementWithID(const char*, float) {}
void ScoreKit::loadAchievements() {}
