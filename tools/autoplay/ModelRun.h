// One level played by the bot on the board's rules alone: no sprites, no director, no scene. The
// level's clock runs as the level scene runs it (from 0.2 s in, while the board takes touches), and the
// bot moves as AutoplayBot does (a calm look, a drawn pause, its best or any valid swap).
#pragma once

#include "AutoplayBot.h"

struct ModelRunResult {
    bool won = false;
    float time_left = 0.0f;
    int time_total = 0;  ///< the level's time limit
    int score = 0;
    long frames = 0;
    int moves = 0;
};

/// Plays `level` with the game's draws seeded by `seed` (srand48) and the bot's by settings.seed.
/// The store must be open (the board reads "level" and writes the entry stake).
[[nodiscard]] ModelRunResult play_level_on_model(int level, long seed, const BotSettings& settings, long max_frames);
