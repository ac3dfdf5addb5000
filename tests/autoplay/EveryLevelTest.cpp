// Every shipped level can be won: the bot plays each through the real level scene (seeded, nothing
// drawn) and must win it in one of a few runs. One test per island, so the islands run side by side.
#include "AutoplayBot.h"
#include "LevelSceneFixture.h"

#include <string>

namespace {

constexpr int kLevelsPerIsland = 16;
constexpr int kIslands = 10;
constexpr int kTriesPerLevel = 6;
constexpr int kSlackSeconds = 30;  // help pages and the closing page on top of the time limit

class EveryLevel : public LevelScene, public ::testing::WithParamInterface<int> {
public:
    /// Plays level n once with the game and the bot drawing from seed; true when it was won.
    bool wins(int n, long seed) {
        srand48(seed);
        if (start(n) == nullptr) return false;
        BotSettings settings;
        settings.seed = unsigned(seed);
        AutoplayBot bot(settings);
        bot.attach();
        const int budget = (layer->board->time_total + kSlackSeconds) * 60;
        for (int f = 0; f < budget && !bot.finished(); ++f) stepOnce();
        const bool won = bot.finished() && layer->board->level_won && layer->board->time_left > 0.0f;
        bot.detach();
        return won;
    }
};

TEST_P(EveryLevel, EachLevelOfTheIslandIsWonInAFewRuns) {
    const int island = GetParam();
    for (int n = island * kLevelsPerIsland + 1; n <= (island + 1) * kLevelsPerIsland; ++n) {
        int tries = 0;
        while (tries < kTriesPerLevel && !wins(n, 100 + tries)) ++tries;
        EXPECT_LT(tries, kTriesPerLevel) << "level " << n << " was lost " << kTriesPerLevel << " times";
    }
}

INSTANTIATE_TEST_SUITE_P(Islands, EveryLevel, ::testing::Range(0, kIslands),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "island" + std::to_string(info.param);
                         });

}  // namespace
