#include "AutoplayBot.h"
#include "BoardForecast.h"

#include "Ball.h"
#include "Gamebody.h"
#include "HelloWorld.h"
#include "Matrix.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

constexpr int kTouchId = 7;  // one finger, never reused by anything else
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kN = Gamebody::kSize;

// Weights of what a swap brings: pieces removed and rows radishes come down.
constexpr int kRunWeight = 8;
constexpr int kRadishWeight = 30;  // a row a radish drops is worth about four pieces: radishes win levels
constexpr int kCollectBonus = 3;   // extra rows for a radish that reaches the bottom row and leaves

// Value of a swap from its forecast; among equals a lower swap (more of the board above it moves) wins.
int rate(const BoardForecast::Outcome& o) {
    const int radish_rows = o.radish_rows + o.radishes_out * kCollectBonus;
    return (o.pieces * kRunWeight + radish_rows * kRadishWeight) * kN + (kN - 1 - std::min(o.lowest_row, kN - 1));
}

bool is_level_layer(engine::Node* n) { return dynamic_cast<HelloWorld*>(n) != nullptr; }

// A visible, enabled menu item showing `picture`, searched depth-first below root through visible nodes.
engine::MenuItem* find_button(engine::Node* root, const std::string& picture) {
    for (engine::Node* child : root->getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* item = dynamic_cast<engine::PictureButton*>(child)) {
            const engine::Sprite* face = item->getNormalImage();
            if (item->isEnabled() && face != nullptr && face->textureName() == picture) return item;
        }
        if (engine::MenuItem* found = find_button(child, picture)) return found;
    }
    return nullptr;
}

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

}  // namespace

AutoplayBot::AutoplayBot(const BotSettings& settings)
    : settings_(settings),
      rng_(settings.seed),
      look_frames_(std::max(1, int(std::lround(settings.look / kFrameSeconds)))) {
    restart_pause();
}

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

bool AutoplayBot::is_calm(const BoardModel& board) {
    if (board.first_ball != nullptr || board.second_ball != nullptr) return false;
    return std::all_of(std::begin(board.cells), std::end(board.cells),
                       [](const BoardCell* c) { return c != nullptr && c->ball->movable && !c->ball->marked; });
}

std::optional<BotMove> AutoplayBot::choose_move(const BoardModel& board, std::mt19937& rng, bool weak) {
    const BoardForecast forecast(board);
    std::optional<BotMove> best;
    int ties = 0;
    for (int x = 0; x < kN; ++x) {
        for (int y = 0; y < kN; ++y) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (!board.swap_is_valid(x, y, x + dx, y + dy)) continue;
                const int value = weak ? 0 : rate(forecast.after_swap(x, y, x + dx, y + dy));
                const BotMove m{x, y, x + dx, y + dy, value};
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

// The pause runs from the bot's last action, and starts over whenever the screen turns from board
// to page or panel and back; a move also waits until the board has stood calm for the look.
void AutoplayBot::watch(HelloWorld& level) {
    const View view = level.board->isTouchEnabled() ? View::Board : has_result(level) ? View::Result : View::Page;
    if (view != view_) {
        view_ = view;
        restart_pause();
    }
    ++waited_frames_;
    switch (view) {
        case View::Board:
            play_board(*level.board);
            break;
        case View::Result:
            if (settings_.press_result_buttons && paused_enough()) press_result_button(level);
            break;
        case View::Page:
            dismiss_page(level);
            break;
    }
}

void AutoplayBot::press_result_button(HelloWorld& level) {
    engine::MenuItem* next = find_button(level.result_panel, "play/over/next.png");
    engine::MenuItem* replay = find_button(level.result_panel, "play/over/replay.png");
    if (engine::MenuItem* item = next != nullptr ? next : replay) tap_item(*item);
}

void AutoplayBot::dismiss_page(HelloWorld& level) {
    if (!paused_enough()) return;
    if (engine::MenuItem* close = find_button(&level, "button/close.png")) {  // the page after a won level 1
        tap_item(*close);
    } else if (level.help_showing && level.help_page != nullptr && level.help_page->getOpacity() == 255) {
        tap(Vec2{level.win_size.width * 0.5f, level.win_size.height * 0.5f});  // a faded-in page takes a tap anywhere
    }
}

void AutoplayBot::play_board(Gamebody& board) {
    calm_frames_ = is_calm(board) ? calm_frames_ + 1 : 0;
    if (calm_frames_ < look_frames_ || !paused_enough()) return;
    const std::optional<BotMove> move = choose_move(board, rng_, settings_.weak);
    if (!move) return;  // a dead board: the board deals again by itself
    // The rules know nothing of how the pieces look: a darkened piece takes no finger.
    if (!can_pick(board, board.ball_at(move->x1, move->y1)) || !can_pick(board, board.ball_at(move->x2, move->y2)))
        return;
    press_at_ = window_position(board, move->x1, move->y1);
    drag_to_ = window_position(board, move->x2, move->y2);
    touches()->injectTouchBegan(kTouchId, press_at_);
    phase_ = Phase::Pressed;
    ++moves_;
}

bool AutoplayBot::paused_enough() const { return waited_frames_ >= pause_frames_; }

void AutoplayBot::restart_pause() {
    const float lo = std::max(0.0f, std::min(settings_.pause_min, settings_.pause_max));
    const float hi = std::max(lo, settings_.pause_max);
    const float seconds = std::uniform_real_distribution<float>(lo, hi)(rng_);
    pause_frames_ = std::max(1, int(std::lround(seconds / kFrameSeconds)));
    waited_frames_ = 0;
}

void AutoplayBot::tap(Vec2 window_point) {
    touches()->injectTap(kTouchId, window_point);
    restart_pause();
}

void AutoplayBot::tap_item(const engine::MenuItem& item) {
    const engine::Rect box = item.worldBoundingBox();
    tap(Vec2{box.getMidX(), box.getMidY()});
}

Vec2 AutoplayBot::window_position(const Gamebody& board, int x, int y) const {
    const Ball* p = board.ball_at(x, y);
    return board.convertToWorldSpace(p->sprite->getPosition());
}
