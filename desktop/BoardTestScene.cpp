/*
 * Puts one board into a bare scene and answers its owner calls, mostly by logging them. Building
 * runs from scene through create to initWithLevel, which stores the level number before it makes
 * the board, then places the board and schedules tick. Each tick moves the clocks by a fixed step,
 * opens the board for touches and refreshes the status line; once win_init has set ended_, the
 * countdown stops but the label keeps updating.
 */
#include "desktop/BoardTestScene.h"

#include "Gamebody.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStartDelay = 0.2f;  // the board takes touches once its pieces begin to land
}  // namespace

Scene* BoardTestScene::scene(int level) {
    Scene* s = Scene::create();
    if (BoardTestScene* layer = create(level)) s->addChild(layer);
    return s;
}

BoardTestScene* BoardTestScene::create(int level) {
    auto* layer = new BoardTestScene();
    if (!layer->initWithLevel(level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool BoardTestScene::initWithLevel(int level) {
    if (!Layer::init()) return false;
    level_ = level;
    UserStore::getInstance()->setIntegerForKey("level", level);
    const Size win = Director::getInstance()->getWinSize();

    Sprite* backdrop = Sprite::create("play/background.png");
    backdrop->setPosition(win.width / 2.0f, win.height / 2.0f);
    if (backdrop->getContentSize().height > 0.0f) backdrop->setScale(win.height / backdrop->getContentSize().height);
    addChild(backdrop, -10);

    // The reference from new is held here until addChild has run; the release after it leaves the
    // board to the layer. If init fails, the same reference is given back and create deletes the
    // layer.
    board = new Gamebody();
    if (!board->init()) {
        board->release();
        board = nullptr;
        return false;
    }
    addChild(board, 1);
    board->release();
    const float bw = board->background->getContentSize().width;
    const float scale = bw > 0.0f ? win.width * 0.95f / bw : 1.0f;
    board->setScale(scale);
    board->setPosition(win.width / 2.0f - scale * board->board_size.width / 2.0f, win.height * 0.31f);
    board->home_position = board->getPosition();

    Node* energy_bar = Node::create();
    energy_bar->setPosition(win.width * 0.5f, win.height * 0.9f);
    addChild(energy_bar, 5);
    board->energy_bar = energy_bar;

    status_ = LabelText::create("", "Arial", 36.0f);
    status_->setPosition(win.width / 2.0f, win.height * 0.95f);
    addChild(status_, 20);
    schedule([this](float dt) { tick(dt); }, "tick");
    return true;
}

void BoardTestScene::tick(float) {
    board->scene_time += kFrame;
    if (board->scene_time >= kStartDelay && !ended_) {
        // One and a half frames is wide enough that rounding cannot step over it: ticks fall near
        // 0.2 and 0.217, while 0.233 is already outside. Later ticks leave the touch state alone,
        // so a board that turned touches off stays off.
        if (board->scene_time <= kStartDelay + kFrame * 1.5f) board->setTouchEnabled(true);
        board->clock_running = true;
        if (board->isTouchEnabled()) {
            // A freeze is used up before the level time: a freeze_time of 1 second holds time_left
            // for about 60 ticks.
            if (board->freeze_time <= 0.0f)
                board->time_left -= kFrame;
            else
                board->freeze_time = std::max(0.0f, board->freeze_time - kFrame);
        }
        if (board->time_left <= 0.0f) board->time_left = 0.0f;
    }
    if (!ended_ && (board->level_won || board->time_left <= 0.0f)) win_init();
    char text[160];
    std::snprintf(text, sizeof text, engine::tr("第%d关  分数 %d  萝卜 %d/%d  时间 %d"), board->level, board->score,
                  board->luobo_count, board->luobo_target, static_cast<int>(board->time_left));
    status_->setString(text);
}

void BoardTestScene::energy_add(int n) { log("BoardTestScene energy_add(%d)", n); }

void BoardTestScene::win_init() {
    if (ended_) return;
    ended_ = true;
    board->setTouchEnabled(false);
    // Since tick stops time_left at 0, a level won on the tick that uses up the time counts as
    // lost.
    const bool won = board->level_won && board->time_left > 0.0f;
    log("BoardTestScene level %d %s with score %d", board->level, won ? "won" : "lost", board->score);
}

void BoardTestScene::help_tool(int n) { log("BoardTestScene help_tool(%d)", n); }

void BoardTestScene::tool_back() { log("BoardTestScene tool_back()"); }

void BoardTestScene::energy_clean() { log("BoardTestScene energy_clean()"); }

void BoardTestScene::replaceScene() { Director::getInstance()->replaceScene(scene(level_)); }
