#include "ModelRun.h"

#include "BoardModel.h"

#include "engine/storage/UserStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kClockStart = 0.2f;  // the level scene starts its clock and the board's touches then

/// Frames of a pause drawn from the bot's own numbers.
int pause_frames(const BotSettings& s, std::mt19937& rng) {
    const float lo = std::max(0.0f, std::min(s.pause_min, s.pause_max));
    const float hi = std::max(lo, s.pause_max);
    return std::max(1, int(std::lround(std::uniform_real_distribution<float>(lo, hi)(rng) / kFrame)));
}

}  // namespace

ModelRunResult play_level_on_model(int level, long seed, const BotSettings& settings, long max_frames) {
    engine::UserStore::getInstance()->setIntegerForKey("level", level);
    srand48(seed);
    BoardModel board;
    board.load_level();
    std::mt19937 rng(settings.seed);
    const int look = std::max(1, int(std::lround(settings.look / kFrame)));
    int pause = pause_frames(settings, rng);
    int waited = 0;
    int calm = 0;
    ModelRunResult r;
    while (r.frames < max_frames && !board.level_won && !board.level_lost()) {
        board.scene_time += kFrame;
        if (board.scene_time >= kClockStart) {
            if (!board.touch_on() && board.scene_time <= kClockStart + 1.0f) board.set_touch(true);
            board.run_clock(kFrame);
        }
        ++waited;
        calm = board.touch_on() && AutoplayBot::is_calm(board) ? calm + 1 : 0;
        if (calm >= look && waited >= pause) {
            if (const std::optional<BotMove> m = AutoplayBot::choose_move(board, rng, settings.weak)) {
                board.choose_swap(m->x1, m->y1, m->x2, m->y2);
                ++r.moves;
                waited = 0;
                pause = pause_frames(settings, rng);
            }
        }
        board.step(kFrame);
        ++r.frames;
    }
    // The scene ends a won level on the frame after the goal; the radish's one-second wait is part of it.
    r.won = board.level_won && !board.level_lost();
    r.time_left = std::max(0.0f, board.time_left);
    r.time_total = board.time_total;
    r.score = board.score;
    return r;
}
