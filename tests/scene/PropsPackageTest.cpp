// Props inventory: reward counts spent first, stored counts persisted and clamped at 0.
#include "PropGold.h"
#include "PropsPackage.h"
#include "TempStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Checks an inventory of five item types that holds two counts for each: a stored one, written to
// the key store, and a reward one, kept in memory. Each test creates its TempStore first and seeds
// any keys before fetching the instance, because stored counts are read when the inventory is
// created. After that, changes are made through the inventory and compared with what the keys
// hold. This array is indexed by property type, so its order must follow the enum from PROP_GOLD
// to PROP_TIME.
const char* const kKeys[] = {"pStoreGold", "pStoreRadish", "pStoreHammer", "pStoreBomb", "pStoreTime"};

TEST(PropsPackage, FirstStartWritesAllFiveKeysWithZero) {
    TempStore tmp;
    PropsPackage* pkg = PropsPackage::shareInstance();
    EXPECT_EQ(pkg, PropsPackage::shareInstance());
    for (int t = PROP_GOLD; t <= PROP_TIME; ++t) {
        EXPECT_EQ(pkg->getPropsTotalNum(PROPERTY_TYPE(t)), 0);
        ASSERT_NE(pkg->getPropsInfoByType(PROPERTY_TYPE(t)), nullptr);
        EXPECT_EQ(pkg->getPropsInfoByType(PROPERTY_TYPE(t))->getType(), t);
        // Reading with a default of -1 shows that the key was written with 0 and is not just
        // missing.
        EXPECT_EQ(tmp.get(kKeys[t], -1), 0) << kKeys[t];
    }
}

TEST(PropsPackage, ReadsStoredCountsAtCreation) {
    TempStore tmp;
    tmp.set("pStoreRadish", 12);
    tmp.set("pStoreTime", 3);
    PropsPackage* pkg = PropsPackage::shareInstance();
    EXPECT_EQ(pkg->getPropsTotalNum(PROP_RADISH), 12);
    EXPECT_EQ(pkg->getPropsTotalNum(PROP_TIME), 3);
    // The stored 3 appears in the total but not in the reward count, so the two are kept apart
    // from the start.
    EXPECT_EQ(pkg->getPropsProvisionalNum(PROP_TIME), 0);
}

struct ConsumeCase {
    int reward, stored, spend;
    int rewardAfter, storedAfter;
};

TEST(PropsPackage, ConsumeTakesRewardFirstAndClampsStoredAtZero) {
    // In the first row, spending 3 takes both rewards and then one of the 5 stored, leaving 0 and
    // 4. In the second, 3 is asked of a single stored item and the count stops at 0.
    const ConsumeCase cases[] = {
        {2, 5, 3, 0, 4},   // reward used up, rest from stored
        {0, 1, 3, 0, 0},   // not -2
        {4, 0, 1, 3, 0},   // stored untouched, but written again
        {3, 3, 3, 0, 3},   // exactly the reward
        {1, 2, 0, 1, 2},   // zero changes nothing
        {1, 2, -4, 1, 2},  // negative changes nothing
        {0, 0, 5, 0, 0},
    };
    for (const ConsumeCase& c : cases) {
        // A new store for each row, so the inventory is created again and reads that row's count.
        TempStore tmp;
        tmp.set("pStoreHammer", c.stored);
        PropsPackage* pkg = PropsPackage::shareInstance();
        pkg->addProp(PROP_HAMMER, PROP_KIND_REWARD, c.reward);
        tmp.set("pStoreHammer", 99);  // proves the consume writes the stored count back
        // All rows expect the 99 to be replaced, also those spending 0 or -4. So consuming writes
        // the stored count even when nothing is taken, unlike addProp() with an ignored amount.
        pkg->consumProp(PROP_HAMMER, c.spend);
        const std::string what = "reward " + std::to_string(c.reward) + " stored " + std::to_string(c.stored) +
                                 " spend " + std::to_string(c.spend);
        EXPECT_EQ(pkg->getPropsProvisionalNum(PROP_HAMMER), c.rewardAfter) << what;
        // The total is the sum of both counts, so with the reward part checked above this pins
        // down the stored part.
        EXPECT_EQ(pkg->getPropsTotalNum(PROP_HAMMER), c.rewardAfter + c.storedAfter) << what;
        EXPECT_EQ(tmp.get("pStoreHammer"), c.storedAfter) << what;
    }
}

TEST(PropsPackage, RewardLivesOnlyInThisRunAndBoughtSurvivesRestart) {
    TempStore tmp;
    PropsPackage* pkg = PropsPackage::shareInstance();
    pkg->addProp(PROP_HAMMER, PROP_KIND_REWARD, 1);
    pkg->addProp(PROP_RADISH, PROP_KIND_BOUGHT, 4);
    EXPECT_EQ(pkg->getPropsTotalNum(PROP_HAMMER), 1);
    // The key keeps the 0 from the first start: adding a reward does not reach the store.
    EXPECT_EQ(tmp.get("pStoreHammer"), 0);
    EXPECT_EQ(tmp.get("pStoreRadish"), 4);

    tmp.restart();
    // Fetched again after the restart, so the counts come from the keys and not from memory.
    pkg = PropsPackage::shareInstance();
    EXPECT_EQ(pkg->getPropsTotalNum(PROP_HAMMER), 0);
    EXPECT_EQ(pkg->getPropsTotalNum(PROP_RADISH), 4);
}

TEST(PropsPackage, IgnoredAmountsAndKindsWriteNothing) {
    TempStore tmp;
    PropsPackage* pkg = PropsPackage::shareInstance();
    tmp.set("pStoreRadish", 7);  // behind the inventory's back: only a write would reset it to 0
    pkg->addProp(PROP_RADISH, PROP_KIND_BOUGHT, 0);
    pkg->addProp(PROP_RADISH, PROP_KIND_BOUGHT, -3);
    pkg->addProp(PROP_RADISH, PROP_KIND_REWARD, -3);
    // 2 is neither the bought nor the reward kind. Had it been accepted, the 5 would show in the
    // total.
    pkg->addProp(PROP_RADISH, PROPERTY_KIND(2), 5);
    EXPECT_EQ(tmp.get("pStoreRadish"), 7);
    EXPECT_EQ(pkg->getPropsTotalNum(PROP_RADISH), 0);
}

TEST(PropsPackage, EnoughIsTotalAtLeastN) {
    TempStore tmp;
    PropsPackage* pkg = PropsPackage::shareInstance();
    pkg->addProp(PROP_BOMB, PROP_KIND_BOUGHT, 2);
    pkg->addProp(PROP_BOMB, PROP_KIND_REWARD, 1);
    // 2 bought and 1 reward make 3: asking for exactly that is enough, 4 is not, and 0 is met by
    // any stock.
    EXPECT_TRUE(pkg->isPropEnough(PROP_BOMB, 3));
    EXPECT_FALSE(pkg->isPropEnough(PROP_BOMB, 4));
    EXPECT_TRUE(pkg->isPropEnough(PROP_BOMB, 0));
}

TEST(PropsPackage, CleaningResetsRewardsOrEverything) {
    TempStore tmp;
    PropsPackage* pkg = PropsPackage::shareInstance();
    pkg->addProp(PROP_TIME, PROP_KIND_BOUGHT, 2);
    pkg->addProp(PROP_TIME, PROP_KIND_REWARD, 5);
    // Takes the total from 7 to 2 and leaves the stored count and its key alone.
    pkg->cleanRewardProps();
    EXPECT_EQ(pkg->getPropsTotalNum(PROP_TIME), 2);
    EXPECT_EQ(tmp.get("pStoreTime"), 2);
    pkg->cleanPackage();
    EXPECT_EQ(pkg->getPropsTotalNum(PROP_TIME), 0);
    // The key must still exist and hold 0; a removed key would read as -1.
    EXPECT_EQ(tmp.get("pStoreTime", -1), 0);
}

// A damaged record may hold any int; counts stop at the ends instead of wrapping, and never read below 0.
TEST(PropsPackage, HostileStoredCountsNeitherWrapNorGoNegative) {
    // The total and the stored count stop separately: INT_MAX - 1 stored plus 5 rewards reads as
    // INT_MAX, while the key keeps INT_MAX - 1. The last row buys nothing and still expects its -7
    // to be corrected to 0 in the store.
    struct Case {
        int stored, reward, bought;
        int totalAfter, storedAfter;
    } const cases[] = {
        {INT_MAX, 0, 3, INT_MAX, INT_MAX},          // radishes paid on top of a full stock
        {INT_MAX - 1, 5, 0, INT_MAX, INT_MAX - 1},  // stored + reward past the end
        {INT_MIN, 0, 2, 2, 2},                      // a negative stock reads as none
        {-7, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TempStore tmp;
        tmp.set("pStoreRadish", c.stored);
        PropsPackage* pkg = PropsPackage::shareInstance();
        pkg->addProp(PROP_RADISH, PROP_KIND_REWARD, c.reward);
        pkg->addProp(PROP_RADISH, PROP_KIND_BOUGHT, c.bought);
        EXPECT_EQ(pkg->getPropsTotalNum(PROP_RADISH), c.totalAfter) << "stored " << c.stored;
        EXPECT_EQ(tmp.get("pStoreRadish"), c.storedAfter) << "stored " << c.stored;
        EXPECT_TRUE(pkg->isPropEnough(PROP_RADISH, c.totalAfter));
    }
}

TEST(PropsPackage, UnknownTypesAreRefusedAndTouchNoStock) {
    TempStore tmp;
    PropsPackage* pkg = PropsPackage::shareInstance();
    // Some stock is put in first, so that a call with an unknown type that reached a real slot
    // would change a number below.
    pkg->addProp(PROP_HAMMER, PROP_KIND_BOUGHT, 2);
    pkg->addProp(PROP_BOMB, PROP_KIND_REWARD, 1);
    // One below the first type, one just past the last, and one further out.
    for (int unknown : {-1, 5, 9}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(pkg->getPropsInfoByType(PROPERTY_TYPE(unknown)), nullptr);
        EXPECT_EQ(pkg->getPropsTotalNum(PROPERTY_TYPE(unknown)), 0);
        EXPECT_FALSE(pkg->isPropEnough(PROPERTY_TYPE(unknown), 1));
        pkg->consumProp(PROPERTY_TYPE(unknown), 1);
        pkg->addProp(PROPERTY_TYPE(unknown), PROP_KIND_BOUGHT, 4);
    }
    const int expected[] = {0, 0, 2, 1, 0};
    for (int t = PROP_GOLD; t <= PROP_TIME; ++t) {
        EXPECT_EQ(pkg->getPropsTotalNum(PROPERTY_TYPE(t)), expected[t]) << kKeys[t];
        // The hammers were bought and so are stored; the bomb was a reward, so its key stays at 0.
        EXPECT_EQ(tmp.get(kKeys[t], -1), t == PROP_HAMMER ? 2 : 0) << kKeys[t];
    }
}

TEST(BaseProperty, BaseStorageNameShowsTheAssertBoxAndYieldsNoKey) {
    TempStore tmp;
    std::vector<std::string> boxes;
    // The handler refers to the local vector, so it must be taken out again before the test
    // returns.
    engine::setMessageBoxHandler(
        [&](const std::string& text, const std::string& title) { boxes.push_back(title + "|" + text); });
    BaseProperty* base = new BaseProperty(PROP_GOLD);
    boxes.clear();  // building the base reads its key once
    EXPECT_EQ(base->getStorageName(), "");
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "Assert error|Classes/PropertyManager/BaseProperty function:getStorageName line:70"});
    base->propsNumInc(3);  // no key: counts change, nothing is written
    EXPECT_EQ(base->getPropertyTotalNum(), 3);
    // The inventory is not created in this test, so nothing else could have written this key
    // either.
    EXPECT_EQ(tmp.get("pStoreGold", -1), -1) << "nothing written";
    base->release();
    engine::setMessageBoxHandler(nullptr);
}

}  // namespace
