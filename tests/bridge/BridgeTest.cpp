// The score kit beside the services bridge (the bridge's call sites are checked through the recording bridge).
#include "Achievement.h"
#include "ScoreHelper.h"
#include "ScoreKit.h"
#include "ScoreKitDelegateExample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that the score kit stores limits as text by identifier and calls a delegate back to
// register its own pairs as soon as it is set. All cases use the one shared kit, so pairs added by
// one are still there for the next. CountingDelegate notes each callback in seen and adds a pair
// of its own, which proves the call reached the kit.
struct CountingDelegate : ScoreKitDelegate {
    std::vector<std::string> seen;
    void addScoreKitLimitPairs() override {
        seen.emplace_back("pairs");
        ScoreKit::shareInstance()->addScoreKitLimitPair(50, "counted");
    }
};

TEST(ScoreKit, OneInstanceAndLimitPairsReplaceByIdentifier) {
    ScoreKit* kit = ScoreKit::shareInstance();
    EXPECT_EQ(kit, ScoreKit::shareInstance());

    kit->addScoreKitLimitPair(100, "twice");
    kit->addScoreKitLimitPair(250, "twice");
    kit->addScoreKitLimitPair(-7, "negative");
    kit->addScoreKitLimitPair(1, nullptr);  // ignored, no key to store under
    ASSERT_NE(kit->limitPairs(), nullptr);
    // 100 was stored first under the same identifier; the later 250 wins.
    EXPECT_EQ(kit->limitPairs()->at("twice"), "250");
    EXPECT_EQ(kit->limitPairs()->at("negative"), "-7");
    EXPECT_EQ(kit->limitPairs()->count("twice"), 1u);
}

TEST(ScoreKit, SetDelegateKeepsItAndLetsItRegisterPairs) {
    ScoreKit* kit = ScoreKit::shareInstance();
    CountingDelegate counting;
    kit->setDelegate(&counting);
    EXPECT_EQ(kit->getDelegate(), &counting);
    EXPECT_EQ(counting.seen, std::vector<std::string>{"pairs"});
    EXPECT_EQ(kit->limitPairs()->at("counted"), "50");

    ScoreKitDelegateExample example;
    kit->setDelegate(&example);
    EXPECT_EQ(kit->limitPairs()->at("killed"), "10000");
    example.onAchievementGotted("killed");
    example.onAchievementGotted(nullptr);
    // Both delegates live on this stack frame while the kit outlives it, so it must let go of them
    // before the test returns.
    kit->setDelegate(nullptr);
    EXPECT_EQ(kit->getDelegate(), nullptr);
}

TEST(ScoreKit, HelpersCreateWithZeroState) {
    Achievement* a = Achievement::create();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getValue(), 0);
    EXPECT_NE(ScoreHelper::create(), nullptr);
}

}  // namespace
