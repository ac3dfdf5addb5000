#include "AutoplayBot.h"

#include "Ball.h"
#include "Gamebody.h"
#include "HelloWorld.h"
#include "Matrix.h"

#include "engine/Engine.h"

#include <algorithm>
#include <array>
#include <cmath>

using engine::Vec2;

namespace {

constexpr int kTouchId = 7;  // one finger, never reused by anything else
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kN = Gamebody::kSize;

// Move values: pieces in the lines made and rows radishes drop, weighed; among equals a lower
// move (more of the board above it falls) wins.
constexpr int kRunWeight = 8;
constexpr int kRadishWeight = 30;  // a row a radish drops is worth about four pieces: radishes win levels
constexpr int kCollectBonus = 3;   // extra rows for a radish that reaches the bottom row and leaves

// What the bot needs of a cell to rate a swap: the colour a line is made of, and whether a radish sits there.
struct Square {
    int colour = 0;  // 1..9, else 0 (takes part in no line)
    bool radish = false;
};
using Grid = std::array<std::array<Square, kN>, kN>;  // [x][y], y = 0 at the bottom

Grid read_grid(const Gamebody& board) {
    Grid g{};
    for (int x = 0; x < kN; ++x) {
        for (int y = 0; y < kN; ++y) {
            const Ball* p = board.ball_at(x, y);
            g[x][y].colour = (p != nullptr && p->is_colour()) ? p->colour : 0;
            g[x][y].radish = p != nullptr && p->colour == BALL_DIAMOND;
        }
    }
    return g;
}

// Cells of the line of (x, y)'s colour through (x, y) along (dx, dy); empty when shorter than three.
std::vector<std::pair<int, int>> line_through(const Grid& g, int x, int y, int dx, int dy) {
    const int c = g[x][y].colour;
    std::vector<std::pair<int, int>> cells;
    if (c == 0) return cells;
    const auto same = [&](int i, int j) { return i >= 0 && i < kN && j >= 0 && j < kN && g[i][j].colour == c; };
    int sx = x, sy = y;
    while (same(sx - dx, sy - dy)) sx -= dx, sy -= dy;
    for (int i = sx, j = sy; same(i, j); i += dx, j += dy) cells.emplace_back(i, j);
    if (cells.size() < 3) cells.clear();
    return cells;
}

// Value of the board after the swap: pieces in the lines the two moved pieces make, radishes that
// will fall because cells under them clear, and how low the lowest cleared cell is.
int rate_swap(Grid g, int x1, int y1, int x2, int y2) {
    std::swap(g[x1][y1], g[x2][y2]);
    bool cleared[kN][kN] = {};
    int pieces = 0, lowest = kN;
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            for (const auto& [i, j] : line_through(g, x, y, dx, dy)) {
                pieces += cleared[i][j] ? 0 : 1;
                cleared[i][j] = true;
                lowest = std::min(lowest, j);
            }
        }
    }
    int radish_steps = 0;  // rows radishes drop: one per cleared cell below each
    for (int x = 0; x < kN; ++x) {
        int holes_below = 0;
        for (int y = 0; y < kN; ++y) {
            if (cleared[x][y]) ++holes_below;
            if (g[x][y].radish) radish_steps += holes_below + (holes_below > 0 && holes_below >= y ? kCollectBonus : 0);
        }
    }
    if (x1 == x2 && g[x2][std::min(y1, y2)].radish) radish_steps += 1;  // the swap itself took a radish down
    return (pieces * kRunWeight + radish_steps * kRadishWeight) * kN + (kN - 1 - lowest);
}

bool is_level_layer(engine::Node* n) { return dynamic_cast<HelloWorld*>(n) != nullptr; }

// A visible, enabled menu item showing `picture`, searched depth-first below root through visible nodes.
engine::MenuItem* find_button(engine::Node* root, const std::string& picture) {
    for (engine::Node* child : root->getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* item = dynamic_cast<engine::MenuItemImage*>(child)) {
            const engine::Sprite* face = item->getNormalImage();
            if (item->isEnabled() && face != nullptr && face->textureName() == picture) return item;
        }
        if (engine::MenuItem* found = find_button(child, picture)) return found;
    }
    return nullptr;
}

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

}  // namespace

AutoplayBot::AutoplayBot(const BotSettings& settings) : settings_(settings), rng_(settings.seed) { restart_pause(); }

AutoplayBot::~AutoplayBot() { detach(); }

void AutoplayBot::attach() {
    if (attached_) return;
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { frame(); }, this, "autoplay", 0.0f,
                                                              false);
    attached_ = true;
}

void AutoplayBot::detach() {
    if (!attached_) return;
    engine::Director::getInstance()->getScheduler()->unschedule(this, "autoplay");
    attached_ = false;
}

HelloWorld* AutoplayBot::running_level() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    const auto& children = scene->getChildren();
    auto it = std::find_if(children.begin(), children.end(), is_level_layer);
    return it == children.end() ? nullptr : static_cast<HelloWorld*>(*it);
}

bool AutoplayBot::has_result(const HelloWorld& level) {
    return level.result_panel != nullptr && level.result_panel->getParent() != nullptr;
}

bool AutoplayBot::finished() const {
    const HelloWorld* level = running_level();
    return level != nullptr && has_result(*level);
}

bool AutoplayBot::can_pick(const Gamebody& board, const Ball* p) {
    return p != nullptr && p != board.null_ball && p->movable && p->swappable && p->sprite != nullptr &&
           p->sprite->getColor().r == 255 && board.tool_armed == 0;
}

bool AutoplayBot::is_calm(const Gamebody& board) {
    if (board.first_ball != nullptr || board.second_ball != nullptr) return false;
    return std::all_of(std::begin(board.cells), std::end(board.cells), [&board](const Matrix* c) {
        return c != nullptr && c->ball->movable && !c->ball->marked;
    });
}

std::optional<BotMove> AutoplayBot::choose_move(const Gamebody& board, std::mt19937& rng) {
    const Grid grid = read_grid(board);
    std::optional<BotMove> best;
    int ties = 0;
    for (int x = 0; x < kN; ++x) {
        for (int y = 0; y < kN; ++y) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const Ball* a = board.ball_at(x, y);
                const Ball* b = board.ball_at(x + dx, y + dy);
                if (!can_pick(board, a) || !can_pick(board, b)) continue;
                // The board's own test: either piece, moved into the other's cell, completes a line.
                if (!board.check_couldclean(a, b) && !board.check_couldclean(b, a)) continue;
                const BotMove m{x, y, x + dx, y + dy, rate_swap(grid, x, y, x + dx, y + dy)};
                if (!best || m.value > best->value) {
                    best = m;
                    ties = 1;
                } else if (m.value == best->value && std::uniform_int_distribution<int>(0, ties++)(rng) == 0) {
                    best = m;  // an even draw among the equals seen so far
                }
            }
        }
    }
    return best;
}

void AutoplayBot::frame() {
    HelloWorld* level = running_level();
    follow(level);
    if (level == nullptr) return;
    if (phase_ != Phase::Watching) {
        continue_gesture();
        return;
    }
    watch(*level);
}

// A new level scene (or none) starts the bot afresh: no gesture half made, a new pause, no moves.
void AutoplayBot::follow(HelloWorld* level) {
    const float scene_time = level != nullptr ? level->board->scene_time : 0.0f;
    const bool restarted = level != nullptr && level == level_ && scene_time < last_scene_time_;
    last_scene_time_ = scene_time;
    if (level == level_ && !restarted) return;
    if (phase_ != Phase::Watching) touches()->injectTouchCancelled(kTouchId, drag_to_);
    level_ = level;
    phase_ = Phase::Watching;
    moves_ = 0;
    restart_pause();
}

// The gesture after the press: halfway, onto the neighbour, lifted there; one step per frame.
void AutoplayBot::continue_gesture() {
    switch (phase_) {
        case Phase::Pressed:
            touches()->injectTouchMoved(kTouchId, (press_at_ + drag_to_) * 0.5f);
            phase_ = Phase::Dragging;
            break;
        case Phase::Dragging:
            touches()->injectTouchMoved(kTouchId, drag_to_);
            phase_ = Phase::Releasing;
            break;
        case Phase::Releasing:
            touches()->injectTouchEnded(kTouchId, drag_to_);
            phase_ = Phase::Watching;
            restart_pause();
            break;
        case Phase::Watching:
            break;
    }
}

void AutoplayBot::watch(HelloWorld& level) {
    if (level.board->isTouchEnabled()) {
        play_board(*level.board);
        return;
    }
    if (has_result(level)) {
        if (!settings_.press_result_buttons || !paused_enough()) return;
        engine::MenuItem* next = find_button(level.result_panel, "play/over/next.png");
        engine::MenuItem* replay = find_button(level.result_panel, "play/over/replay.png");
        if (engine::MenuItem* item = next != nullptr ? next : replay) tap_item(*item);
        return;
    }
    if (engine::MenuItem* close = find_button(&level, "button/close.png")) {  // the page after a won level 1
        if (paused_enough()) tap_item(*close);
        return;
    }
    if (level.help_showing && level.help_page != nullptr) {
        // A page takes a tap anywhere once it has faded in fully.
        if (level.help_page->getOpacity() == 255 && paused_enough())
            tap(Vec2{level.win_size.width * 0.5f, level.win_size.height * 0.5f});
    }
}

void AutoplayBot::play_board(Gamebody& board) {
    if (!is_calm(board)) {
        calm_frames_ = 0;
        return;
    }
    if (!paused_enough()) return;
    const std::optional<BotMove> move = choose_move(board, rng_);
    if (!move) return;  // a dead board: the board deals again by itself
    press_at_ = window_position(board, move->x1, move->y1);
    drag_to_ = window_position(board, move->x2, move->y2);
    touches()->injectTouchBegan(kTouchId, press_at_);
    phase_ = Phase::Pressed;
    ++moves_;
}

bool AutoplayBot::paused_enough() {
    if (++calm_frames_ < pause_frames_) return false;
    restart_pause();
    return true;
}

void AutoplayBot::restart_pause() {
    const float lo = std::max(0.0f, std::min(settings_.pause_min, settings_.pause_max));
    const float hi = std::max(lo, settings_.pause_max);
    const float seconds = std::uniform_real_distribution<float>(lo, hi)(rng_);
    pause_frames_ = std::max(1, int(std::lround(seconds / kFrameSeconds)));
    calm_frames_ = 0;
}

void AutoplayBot::tap(Vec2 window_point) { touches()->injectTap(kTouchId, window_point); }

void AutoplayBot::tap_item(const engine::MenuItem& item) {
    const engine::Rect box = item.worldBoundingBox();
    tap(Vec2{box.getMidX(), box.getMidY()});
}

Vec2 AutoplayBot::window_position(const Gamebody& board, int x, int y) const {
    const Ball* p = board.ball_at(x, y);
    return board.convertToWorldSpace(p->sprite->getPosition());
}
