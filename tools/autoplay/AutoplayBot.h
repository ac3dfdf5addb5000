// The autoplay bot: plays whichever level scene is running through the same touches a player makes.
// Each frame it looks at the board; once the board has stood calm for a human-like pause it picks
// the best valid swap and presses the first piece, drags to the neighbour and lifts the finger, all
// injected at the pieces' window positions. Help pages are tapped away; the result panel's buttons
// are pressed only when the settings ask for it.
#pragma once

#include <optional>
#include <random>
#include <string>

#include "engine/core/Geometry.h"

class Ball;
class BoardModel;
class Gamebody;
class HelloWorld;

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

struct BotSettings {
    float pause_min = 0.5f;  ///< seconds from one move (or tap) to the next, at least
    float pause_max = 1.0f;  ///< and at most (drawn each time)
    float look = 0.3f;       ///< seconds a move also waits for the board to stand calm, as a player looks before moving
    bool press_result_buttons = false;  ///< next after a win, replay after a loss
    bool weak = false;                  ///< any valid swap, drawn evenly, instead of the best one
    unsigned seed = 1;                  ///< the bot's own draws (pauses, ties); the game keeps lrand48
};

/// A swap as the bot makes it: press (x1, y1), drag to its neighbour (x2, y2).
struct BotMove {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int value = 0;  ///< how much the bot likes it (longer runs, radishes brought lower)
};

class AutoplayBot {
public:
    explicit AutoplayBot(const BotSettings& settings = {});
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// Runs frame() every frame on the director's scheduler, across scene changes.
    void attach();
    void detach();
    /// One frame of the bot: reads the running level, injects at most one touch event.
    void frame();

    /// The best valid swap on a calm board, or none (a dead board waits for its reshuffle).
    /// Ties go to the draw of rng; a weak choice sees every valid swap as equal.
    [[nodiscard]] static std::optional<BotMove> choose_move(const BoardModel& board, std::mt19937& rng,
                                                            bool weak = false);
    /// Board piece p could be pressed or dragged onto right now.
    [[nodiscard]] static bool can_pick(const Gamebody& board, const Ball* p);
    /// No selection, every piece at rest and none marked for removal. Empty cells may stay empty for
    /// good (under a piece that does not fall), so a refill shows only as pieces in motion.
    [[nodiscard]] static bool is_calm(const BoardModel& board);
    /// The level layer of the running scene, or null (another screen, a transition).
    [[nodiscard]] static HelloWorld* running_level();
    /// The level has opened its result panel (not just the placeholder that waits for a closing page).
    [[nodiscard]] static bool has_result(const HelloWorld& level);

    /// Swaps the bot started in the current level.
    [[nodiscard]] int moves() const { return moves_; }
    /// The running level shows its result panel.
    [[nodiscard]] bool finished() const;

private:
    enum class Phase { Watching, Pressed, Dragging, Releasing };
    enum class View { Board, Page, Result };  // what the level shows: the board taking touches, a page, the panel

    void follow(HelloWorld* level);
    void continue_gesture();
    void watch(HelloWorld& level);
    void play_board(Gamebody& board);
    void press_result_button(HelloWorld& level);
    void dismiss_page(HelloWorld& level);
    /// The pause since the last action (or the last change of view) is over.
    [[nodiscard]] bool paused_enough() const;
    /// Draws the next pause and starts counting it.
    void restart_pause();
    void tap(engine::Vec2 window_point);
    void tap_item(const engine::MenuItem& item);
    [[nodiscard]] engine::Vec2 window_position(const Gamebody& board, int x, int y) const;

    BotSettings settings_;
    std::mt19937 rng_;
    HelloWorld* level_ = nullptr;  // the level followed; compared only, never dereferenced when stale
    Phase phase_ = Phase::Watching;
    engine::Vec2 press_at_;
    engine::Vec2 drag_to_;
    float last_scene_time_ = 0.0f;  // a scene time going back means a new level at the same address
    int look_frames_ = 1;
    View view_ = View::Page;
    int calm_frames_ = 0;    // consecutive frames of a calm board
    int waited_frames_ = 0;  // frames since the last action
    int pause_frames_ = 0;
    int moves_ = 0;
    bool attached_ = false;
};
