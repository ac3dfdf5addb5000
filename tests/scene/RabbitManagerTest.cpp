// Rabbit roster: the price file's rules, prices outside the table, adoption in order and what it writes.
#include "PropsPackage.h"
#include "RabbitManager.h"
#include "TempStore.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "engine/testing/EngineReset.h"

namespace {

// Short name that keeps the expected tables below readable.
constexpr int E = RabbitManager::kEmptySlot;

// Fixture for the tests that need a store and a price file. The resource root belongs to a shared
// finder, so it is set before and after each test, and a test that points it at its own directory
// cannot affect the next one.
class Roster : public ::testing::Test {
public:
    void SetUp() override { useResources(RADISH_RESOURCE_ROOT); }
    void TearDown() override { useResources(RADISH_RESOURCE_ROOT); }

    static void useResources(const std::string& root) {
        engine::ResourceFinder::getInstance()->setResourceRoot(root);
        // Files are looked up under root/hd, which is why a test that supplies its own price file
        // writes it to hd/data.
        engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    }

    static void giveRadishes(int n) { PropsPackage::shareInstance()->addProp(PROP_RADISH, PROP_KIND_BOUGHT, n); }
    static int radishes() { return PropsPackage::shareInstance()->getPropsTotalNum(PROP_RADISH); }

    TempStore tmp;
};

// Pads a short list with empty slots up to the full table size, so slots({0, 16}) is rabbit 0 with
// its price and nothing after it.
std::vector<int> slots(std::vector<int> head) {
    head.resize(RabbitManager::kTableSlots, E);
    return head;
}

const std::string kTenLines = "0,16\r1,20\r2,24\r3,26\r4,28\r5,30\r6,32\r7,34\r8,36\r9,40\r";
// Numbers and prices alternate: slot 2k holds the rabbit's number and slot 2k + 1 its price, so
// slot 7 holds 26, the price of rabbit 3.
const std::vector<int> kTenSlots = {0, 16, 1, 20, 2, 24, 3, 26, 4, 28, 5, 30, 6, 32, 7, 34, 8, 36, 9, 40};

TEST(RabbitTable, ParsesTheFileByItsRules) {
    const struct {
        const char* what;
        std::string text;
        std::vector<int> table;
    } cases[] = {
        {"ten lines ending in \\r", kTenLines, kTenSlots},
        {"\\r\\n line ends", "0,16\r\n1,20\r\n2,24\r\n3,26\r\n4,28\r\n5,30\r\n6,32\r\n7,34\r\n8,36\r\n9,40\r\n",
         kTenSlots},
        {"no separator after the last line", "0,16\r1,20", slots({0, 16, 1, 20})},
        {"an empty third line ends the table", "0,16\r1,20\r\r3,26\r4,28\r", slots({0, 16, 1, 20})},
        {"too few numbers", "0,16\r1,20\r2", slots({0, 16, 1, 20, 2})},
        {"pairs are by position, not by line", "0,16,1\r20,2,24\r", slots({0, 16, 1, 20, 2, 24})},
        {"numbers past the twentieth are ignored", kTenLines.substr(0, kTenLines.size() - 1) + ",77,78\r", kTenSlots},
        {"a field with no digits leaves its slot empty", "0,abc\r1,20x\r2,\r", slots({0, E, 1, 20, 2, E})},
        {"a number too large to hold is no price at all", "0,99999999999\r", slots({0, 2147483647})},
        {"an empty file", "", slots({})},
        {"a file of one \\r", "\r", slots({})},
    };
    // Whole tables are compared, so slots that must stay empty are checked too. Commas and line
    // ends both just move on to the next slot: "0,16,1\r20,2,24\r" fills six slots in a row. In
    // "1,20x" the digits before the x still count, and 99999999999 is held at 2147483647.
    for (const auto& c : cases) EXPECT_EQ(RabbitManager::parseTable(c.text), c.table) << c.what;
}

TEST_F(Roster, ShippedPricesAreSetForAllTenRabbits) {
    RabbitManager* roster = RabbitManager::shareInstance();
    EXPECT_EQ(roster, RabbitManager::shareInstance());
    for (int k = 0; k < RabbitManager::kRabbitCount; ++k) {
        EXPECT_GT(roster->radishNeed(k), 0) << "rabbit " << k;
        EXPECT_LT(roster->radishNeed(k), 1000) << "rabbit " << k;
        // Even slots carry the rabbit numbers, so for k = 3 slot 6 must hold 3.
        EXPECT_EQ(roster->table()[2 * size_t(k)], k) << "the file numbers its rabbits in order";
    }
}

// Radishes a first try earns per island (one per new star), measured with the bot at its slower pace
// (radish-autoplay --pause 1.0-2.0, ten runs per level, seeds 1 and 101, lost tries earning nothing;
// the lower of the two, rounded down; docs/levels.md keeps the table). Whoever reaches island k + 1 has these for
// islands 0..k and has paid rabbits 0..k - 1: what is left must buy rabbit k.
TEST_F(Roster, AFirstTryAtAnOrdinaryPacePaysForEachIslandsRabbit) {
    // Entry k is what island k adds to the wallet.
    const int earned[RabbitManager::kRabbitCount] = {27, 25, 24, 25, 22, 19, 18, 19, 21, 20};
    RabbitManager* roster = RabbitManager::shareInstance();
    // The wallet carries over what earlier rabbits left. With prices of 16 and 20 it would go 27,
    // 11, 36, 16 over the first two islands.
    int wallet = 0;
    for (int k = 0; k < RabbitManager::kRabbitCount; ++k) {
        wallet += earned[k];
        // Stops at the first rabbit that cannot be paid, because the wallet after it would no
        // longer mean anything.
        ASSERT_TRUE(roster->canGetRabbit(k, wallet))
            << "rabbit " << k << " costs " << roster->radishNeed(k) << ", a first-try player holds " << wallet;
        wallet -= roster->radishNeed(k);
    }
}

TEST_F(Roster, RabbitsWithoutAPriceCannotBeAdopted) {
    const std::string dir = tmp.dir() + "/res";
    std::filesystem::create_directories(dir + "/hd/data");
    // The root is switched before the roster is first asked for, so the shipped prices never come
    // into play.
    useResources(dir);  // no price file at all
    RabbitManager* roster = RabbitManager::shareInstance();
    // The wallet is filled well so that a refusal can only come from the missing price.
    giveRadishes(5000);
    for (int k = 0; k < RabbitManager::kRabbitCount; ++k) {
        EXPECT_EQ(roster->radishNeed(k), RabbitManager::kNoPrice) << k;
        EXPECT_FALSE(roster->canGetRabbit(k, 5000)) << k;
        EXPECT_GT(roster->radishLack(k, 5000), 0) << k;
    }
    EXPECT_FALSE(roster->getRabbit(0));
    EXPECT_EQ(radishes(), 5000);
    // Still the fallback value: a refused adoption writes no flag at all.
    EXPECT_EQ(tmp.get("rabbitGetFlag", -1), -1);

    // A short file: the rabbits it names can be had, the rest cannot.
    RabbitManager::purgeInstance();
    // Binary mode keeps the line ends exactly as written. The stream is a temporary, so the file
    // is closed at the end of this statement, before the roster reads it.
    std::ofstream(dir + "/hd/data/rdata.txt", std::ios::binary) << "0,16\r1,20\r";
    roster = RabbitManager::shareInstance();
    EXPECT_EQ(roster->radishNeed(1), 20);
    EXPECT_TRUE(roster->canGetRabbit(1, 20));
    EXPECT_FALSE(roster->canGetRabbit(2, 5000));
}

TEST_F(Roster, AskingOutsideTheTenRabbitsReadsNoPrice) {
    RabbitManager* roster = RabbitManager::shareInstance();
    // The values sit just outside the range at both ends, then at the limits of int, where
    // doubling k for a slot index would overflow. The smallest int is written as a subtraction
    // because 2147483648 does not fit an int literal.
    for (int k : {-1, 10, 11, 1000, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ(roster->radishNeed(k), RabbitManager::kNoPrice) << k;
        EXPECT_FALSE(roster->canGetRabbit(k, 2147483647)) << k;
        EXPECT_FALSE(roster->getRabbit(k)) << k;
    }
    // Once the table is released, even a valid rabbit has no price.
    roster->releaseTxtData();
    EXPECT_EQ(roster->radishNeed(0), RabbitManager::kNoPrice);
}

TEST_F(Roster, AdoptionGoesInOrderSpendsTheRadishesAndSurvivesARestart) {
    RabbitManager* roster = RabbitManager::shareInstance();
    EXPECT_EQ(roster->nowRabbit(), -1);
    EXPECT_FALSE(roster->blnGetRabbit(0));
    const int first = roster->radishNeed(0);
    const int second = roster->radishNeed(1);
    // One radish less than both rabbits cost. At 16 and 20 that is 35, which leaves 19 after the
    // first and one missing for the second.
    giveRadishes(first + second - 1);

    EXPECT_FALSE(roster->getRabbit(1)) << "rabbit 0 comes first";
    // Counted after the refusal above, so the difference belongs to the adoption alone.
    const unsigned long commits = engine::UserStore::getInstance()->commitCount();
    ASSERT_TRUE(roster->getRabbit(0));
    EXPECT_EQ(engine::UserStore::getInstance()->commitCount(), commits + 1) << "the rabbit and its price together";
    EXPECT_EQ(radishes(), second - 1);
    EXPECT_TRUE(roster->blnGetRabbit(0));
    EXPECT_FALSE(roster->blnGetRabbit(1));
    EXPECT_EQ(roster->nowRabbit(), 0);
    EXPECT_FALSE(roster->getRabbit(0)) << "no rabbit is adopted twice";
    EXPECT_EQ(roster->radishLack(1, radishes()), 1);
    EXPECT_FALSE(roster->getRabbit(1)) << "one radish short";
    EXPECT_EQ(radishes(), second - 1);

    // Closing without a flush keeps only what the adoption had committed by itself.
    engine::test_seam::closeStoreWithoutFlush();  // killed: nothing more is flushed
    tmp.restart();
    EXPECT_EQ(tmp.get("rabbitGetFlag", -1), 0);
    EXPECT_EQ(tmp.get("pStoreRadish", -1), second - 1);
    EXPECT_TRUE(RabbitManager::shareInstance()->blnGetRabbit(0));
}

TEST_F(Roster, TheTenthRabbitFillsTheRoster) {
    RabbitManager* roster = RabbitManager::shareInstance();
    giveRadishes(5000);
    for (int k = 0; k < RabbitManager::kRabbitCount; ++k) {
        // Checked before each adoption, so the roster must not call itself full with nine rabbits
        // or fewer.
        EXPECT_FALSE(roster->isFull()) << k;
        ASSERT_TRUE(roster->getRabbit(k)) << k;
    }
    EXPECT_TRUE(roster->isFull());
    EXPECT_FALSE(roster->getRabbit(10));
}

TEST_F(Roster, ADamagedFlagOwnsWhatTheRosterHolds) {
    // A flag above the range is read as 9 and one below it as -1, while 3 stays as it is. The
    // first entry spells out std::pair because the loop takes the element type from it.
    for (auto [stored, owned] : {std::pair{57, 9}, {-5, -1}, {3, 3}}) {
        tmp.set("rabbitGetFlag", stored);
        // The flag is stored first and the roster dropped afterwards, so the new one starts from
        // the damaged value.
        RabbitManager::purgeInstance();
        RabbitManager* roster = RabbitManager::shareInstance();
        EXPECT_EQ(roster->nowRabbit(), owned) << stored;
        EXPECT_TRUE(roster->blnGetRabbit(owned)) << stored;
        EXPECT_FALSE(roster->blnGetRabbit(owned + 1)) << stored;
    }
}

}  // namespace
