// The bot plays level 1 through the real level scene and input path, and the desktop host's
// --autoplay lets it play a whole level in another process.
#include "AutoplayBot.h"
#include "Ball.h"
#include "LevelSceneFixture.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace {

constexpr int kLevelOneFrames = (90 + 30) * 60;  // its time limit, and the pages and panel on top

class Autoplay : public LevelScene {
public:
    /// Steps until the bot's level shows its result panel or the frame budget is spent.
    bool playToResult(const AutoplayBot& bot, int budget = kLevelOneFrames) {
        for (int i = 0; i < budget && !bot.finished(); ++i) stepOnce();
        return bot.finished();
    }
};

// Every swap the bot starts is one the board takes (none bounces back), it wins level 1 within its
// limit, the record is written, and when asked it presses next and the bot follows into level 2.
TEST_F(Autoplay, WinsLevelOneWithValidSwapsOnlyAndGoesOnWhenAsked) {
    ASSERT_NE(start(1), nullptr);
    BotSettings settings;
    settings.press_result_buttons = true;
    AutoplayBot bot(settings);
    bot.attach();

    ASSERT_TRUE(playToResult(bot));
    EXPECT_TRUE(layer->board->level_won);
    EXPECT_GT(layer->board->time_left, 0.0f);
    EXPECT_GT(bot.moves(), 0);
    EXPECT_EQ(layer->board->swap_count, bot.moves());
    EXPECT_EQ(countEffects(audio, "sound/wrongmove.mp3"), 0);
    EXPECT_EQ(TempStore::get("levelpassed"), 1);
    EXPECT_GE(TempStore::get("beststar1"), 1);
    EXPECT_NE(findSprite(layer->result_panel, "play/over/title_win.png"), nullptr);

    const HelloWorld* first = layer;
    HelloWorld* next = nullptr;
    for (int i = 0; i < 240 && (next == nullptr || next == first); ++i) {  // through the fade
        stepOnce();
        next = running<HelloWorld>();
    }
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, first);
    EXPECT_EQ(next->board->level, 2);
    EXPECT_EQ(bot.moves(), 0);  // counted afresh for the new level
}

// On boards with ice (level 2), holes and wood (level 3) the bot still only makes swaps the board takes, and plays
// the level to its end.
TEST_F(Autoplay, MakesOnlyValidSwapsAmongObstacles) {
    for (int n : {2, 3}) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_NE(start(n), nullptr);
        audio->clear();
        AutoplayBot bot;
        bot.attach();
        ASSERT_TRUE(playToResult(bot, (layer->board->time_total + 30) * 60));
        EXPECT_GT(bot.moves(), 10);
        // A move is counted at the press; a level won during the last drag never sees that swap.
        EXPECT_LE(layer->board->swap_count, bot.moves());
        EXPECT_GE(layer->board->swap_count, bot.moves() - 1);
        EXPECT_EQ(countEffects(audio, "sound/wrongmove.mp3"), 0);
    }
}

// Paints a calm board from a picture, top row first: '.' a pattern of colours 1-4 that makes no line
// and allows no swap, '5' colour 5, 'R' a radish.
void paint(Gamebody& board, const char* const rows[Gamebody::kSize]) {
    for (int x = 0; x < Gamebody::kSize; ++x) {
        for (int y = 0; y < Gamebody::kSize; ++y) {
            Ball* b = board.ball_at(x, y);
            const char c = rows[Gamebody::kSize - 1 - y][x];
            b->colour = c == 'R' ? BALL_DIAMOND : c == '5' ? 5 : 1 + (x + 2 * y) % 4;
            b->drops_out = c == 'R';
        }
    }
}

// Of the valid swaps the bot takes the longest line, and between equal lines the one under a radish,
// though lower swaps win otherwise.
TEST_F(Autoplay, ChoosesTheLongestLineThenTheRadishDrop) {
    struct Case {
        const char* name;
        const char* rows[Gamebody::kSize];
        BotMove expected;
    };
    const Case cases[] = {
        {"five in a row high up over three at the bottom",
         {".....5..", "...55.55", "........", "........", "........", "........", "..5.....", "55......"},
         {5, 6, 5, 7}},
        {"three under a radish over three lower down",
         {"........", "........", "........", "......R.", "......55", "55...5..", "..5.....", "........"},
         {5, 2, 5, 3}},
    };
    ASSERT_NE(start(1), nullptr);
    step(300);  // the pieces have dropped in
    ASSERT_TRUE(AutoplayBot::is_calm(*layer->board));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paint(*layer->board, c.rows);
        std::mt19937 rng(1);
        const std::optional<BotMove> m = AutoplayBot::choose_move(*layer->board, rng);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ((std::array<int, 4>{m->x1, m->y1, m->x2, m->y2}),
                  (std::array<int, 4>{c.expected.x1, c.expected.y1, c.expected.x2, c.expected.y2}));
    }
}

// The weak bot takes any valid swap, drawn evenly: over a few draws it picks each of the four swaps
// that make a line on this board (the three at the bottom and three ways to the five), and nothing else.
TEST_F(Autoplay, WeakChoiceDrawsAmongTheValidSwapsOnly) {
    const char* rows[Gamebody::kSize] = {".....5..", "...55.55", "........", "........",
                                         "........", "........", "..5.....", "55......"};
    ASSERT_NE(start(1), nullptr);
    step(300);
    paint(*layer->board, rows);
    std::mt19937 rng(3);
    std::set<std::array<int, 4>> seen;
    for (int i = 0; i < 40; ++i) {
        const std::optional<BotMove> m = AutoplayBot::choose_move(*layer->board, rng, true);
        ASSERT_TRUE(m.has_value());
        seen.insert({m->x1, m->y1, m->x2, m->y2});
    }
    EXPECT_EQ(seen, (std::set<std::array<int, 4>>{{2, 0, 2, 1}, {4, 6, 5, 6}, {5, 6, 5, 7}, {5, 6, 6, 6}}));
}

// The host attaches the bot with --autoplay; the process ends with level 1 won and recorded.
TEST_F(Autoplay, DesktopHostAutoplayWinsLevelOne) {
    TempStore::set("UserAge", 18);  // an adult: the play-time limiter's notice never stops the bot at night
    tmp.restart();
    const std::string command = std::string(DESKTOP_HOST) + " --level 1 --autoplay --headless --seed 1 --frames " +
                                std::to_string(kLevelOneFrames) + " --data-dir " + tmp.dir() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    tmp.restart();
    EXPECT_EQ(TempStore::get("levelpassed"), 1);
    EXPECT_GE(TempStore::get("beststar1"), 1);
    EXPECT_GE(TempStore::get("bestscore1"), 1);
}

}  // namespace
