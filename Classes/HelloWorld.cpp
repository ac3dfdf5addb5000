#include "HelloWorld.h"
#include "Layout.h"
#include "PopupLayer.h"

#include "Add_function.h"
#include "Ball.h"
#include "CountMath.h"
#include "DialogueBuyProps.h"
#include "DialogueHelp.h"
#include "Effect_function.h"
#include "Gamebody.h"
#include "PropsPackage.h"
#include "SelectIsland.h"
#include "SelectStage.h"
#include "VelaBridge.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using engine::Vec2;

namespace {

constexpr float kStep = 1.0f / 60.0f;  // the clock moves this much per frame, whatever the frame rate
constexpr float kFade = 0.5f;          // every scene change fades through black this long
constexpr int kLevelsPerIsland = 16;
constexpr int kLevelCap = 200;  // highest value "levelpassed" takes
constexpr int kEnergyMax = 4;
constexpr int kFirstLevel = 1;        // the level whose win shows the closing tutorial page
constexpr int kTotalTimeLevel = 108;  // the first win here reports the total play time
constexpr int kClosingPageTag = 157;
constexpr int kPanelZ = 200;  // the pause panel, like the result panel, sits over the HUD
constexpr int kHelpZ = 2000;
constexpr int kPromptZ = 10;
constexpr int kBuyPromptZ = 2000;
constexpr int kToolBarTag = 615;
constexpr int kToolSlots = 4;
constexpr float kArmedScale = 1.2f;  // an armed hammer or bomb stands out on the bar
constexpr float kFreezeSeconds = 60.0f;
constexpr float kEnergisedFreezeSeconds = 180.0f;

// Star markers on the time bar: index i sits at kStarAt[i] % and is lost once the bar falls to it.
constexpr float kStarAt[3] = {0.0f, 30.0f, 60.0f};

const char* const kLevelMusic[] = {"sound/game.mp3",  "sound/game2.mp3", "sound/game3.mp3", "sound/game4.mp3",
                                   "sound/game5.mp3", "sound/game6.mp3", "sound/game7.mp3"};

engine::UserStore* store() { return engine::UserStore::getInstance(); }

std::string keyOf(const char* format, int n) {
    char key[64];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

// Each island has its own place behind the board and its name on the HUD; island 0 is the meadow.
constexpr int kIslands = 10;
int islandOf(int level) { return std::clamp((level - 1) / kLevelsPerIsland, 0, kIslands - 1); }
std::string backdropOf(int island) {
    return island == 0 ? std::string("play/background.png") : keyOf("play/backdrop/%d.png", island);
}

int readInt(const std::string& key) { return store()->getIntegerForKey(key.c_str(), 0); }

void writeInt(const std::string& key, int value) {
    store()->setIntegerForKey(key.c_str(), value);
    store()->flush();
}

void playEffect(const char* file) { engine::AudioEngine::getInstance()->playEffect(file); }

// A digit label over an atlas of `count` equal glyphs starting at `first`.
engine::DigitLabel* makeAtlas(const std::string& text, const std::string& file, int count, char first) {
    engine::Texture* t = engine::TextureCache::getInstance()->addImage(file);
    const int w = t ? t->getPixelsWide() / count : 0;
    const int h = t ? t->getPixelsHigh() : 0;
    return engine::DigitLabel::create(text, file, w, h, first);
}

// A menu item with one picture for both states, alone in a menu at the origin; menu and item share the tag.
engine::PictureButton* addButton(engine::Node* parent, const std::string& picture, int z,
                                 std::function<void(engine::Ref*)> cb, int tag = engine::kNodeTagInvalid) {
    auto* item = engine::PictureButton::create(picture, picture, std::move(cb));
    auto* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->addChild(item, 0, tag);
    parent->addChild(menu, z, tag);
    return item;
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& file, Vec2 at, int z) {
    auto* sprite = engine::Sprite::create(file);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// The dialogues' dim over the whole window, laid under a prompt that lives inside a scaled panel.
void addVeil(engine::Node* prompt) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const Vec2 low = prompt->convertToNodeSpace({0.0f, 0.0f});
    const Vec2 high = prompt->convertToNodeSpace({win.width, win.height});
    auto* veil = engine::ColorLayer::create(BaseDialogue::kDim, high.x - low.x, high.y - low.y);
    veil->setPosition(low);
    prompt->addChild(veil, -1);
}

engine::TimedAction* callLater(float delay, std::function<void()> fn) {
    return engine::Sequence::ofPair(engine::DelayTime::create(delay), engine::Invoke::create(std::move(fn)));
}

std::string luoboText(int count, int target) { return std::to_string(count) + "/" + std::to_string(target); }

}  // namespace

// ===================================================================== lifecycle

engine::Scene* HelloWorld::scene() {
    engine::Scene* s = engine::Scene::create();
    if (HelloWorld* layer = HelloWorld::create()) s->addChild(layer, -100);
    return s;
}

HelloWorld* HelloWorld::create() {
    auto* layer = new HelloWorld();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

HelloWorld::~HelloWorld() {
    if (result_panel && result_panel->getParent()) result_panel->removeFromParentAndCleanup(true);
    if (pause_menu) pause_menu->removeFromParentAndCleanup(true);
    removeAllChildrenWithCleanup(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::TextureCache::getInstance()->removeAllTextures();
}

void HelloWorld::onEnter() { engine::Layer::onEnter(); }
void HelloWorld::onExit() { engine::Layer::onExit(); }

// Only a lifted finger has a job here: it turns or closes an in-level help page.
void HelloWorld::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {}
void HelloWorld::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}
void HelloWorld::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) { help_tap(); }
void HelloWorld::onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {}

bool HelloWorld::init() {
    engine::Director* director = engine::Director::getInstance();
    director->resume();  // a paused director may be left over from the previous scene
    setKeypadEnabled(true);
    schedule([this](float dt) { tick(dt); }, "tick");

    if (!engine::Layer::init()) return false;

    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    win_size = director->getWinSize();
    setTouchEnabled(true);

    board = new Gamebody();
    play_time = 0.0f;
    result_panel = nullptr;
    exit_prompt = nullptr;
    help_showing = false;
    help_page = nullptr;

    board->init();
    addChild(board, 1);
    board->release();  // the layer owns it now

    // 95 % of the width, and no more than 55 % of the height, so a wide window keeps the board clear of the HUD
    const float scale =
        fitRatio(engine::Size{win_size.width * 0.95f, win_size.height * 0.55f}, board->background->getContentSize());
    board->setScale(scale);
    board->setPosition(win_size.width / 2 - scale * board->board_size.width / 2, win_size.height * 0.31f);
    board->home_position = board->getPosition();
    if (board->mission_mode) board->level = 100;

    auto* background = addSprite(this, backdropOf(islandOf(board->level)).c_str(), percentOf(win_size, 50, 50), -10);
    background->setScale(coverRatio(win_size, background->getContentSize()));

    timebar_init();
    down_init();
    lebel_init();
    score_init();
    island_name_init();

    black_cover = addSprite(this, "play/menu-black.png", percentOf(win_size, 50, 50), 190);
    black_cover->setScale(1500.0f);
    black_cover->setOpacity(0);

    runAction(callLater(0.0f, [this] { playbackgroundmusic(); }));
    game_begin();
    board->scene_time = 0.0f;

    const bool readable = board->unreadable.empty();
    const std::string begun = keyOf("thislevelbeginplay%d", board->level);
    if (readable && readInt(begun) == 0) {
        VelaClickEvent("LevelUser", keyOf("level_begin:%d", board->level).c_str());
        writeInt(begun, 1);
    }

    engine::AudioEngine::getInstance()->stopAllEffects();
    help_dialog = nullptr;
    buy_dialog = nullptr;
    if (!readable) refuseLevel();
    return true;
}

// Damaged level files would play on defaults (and pay for a level that is no level): the player is told and
// goes back to the stage select; the board never starts.
void HelloWorld::refuseLevel() {
    board->end_level();
    PopupLayer* notice = PopupLayer::createNotice(engine::tr(kRefusedLevelText));
    notice->setCallbackFunc(this, &HelloWorld::leaveRefusedLevel);
    notice->setTag(kRefusedLevelTag);
    addChild(notice, 20000);
}

void HelloWorld::leaveRefusedLevel(engine::Node*) { exitbutton(); }

void HelloWorld::game_begin() {
    effects = engine::createAutoreleased<Effect_function>();
    const float shorter = std::min(win_size.width, win_size.height);
    const float longer = std::max(win_size.width, win_size.height);
    const Vec2 centre{shorter / 2, longer / 2};
    effects->initReady(this, centre, 1.0f);
    effects->initGo(this, centre, 2.5f);
}

void HelloWorld::playbackgroundmusic() {
    const int k = int(double(lrand48()) / 2147483648.0 * 7);
    engine::AudioEngine::getInstance()->playBackgroundMusic(kLevelMusic[std::min(k, 6)], true);
}

// ===================================================================== tick

void HelloWorld::tick(float) {
    board->scene_time += kStep;

    // Score count-up: a ninth of the gap plus one, never past the score.
    if (shown_score < board->score) {
        shown_score = std::min(board->score, shown_score + (board->score - shown_score) / 9 + 1);
        score_label->setString(std::to_string(shown_score));
    }

    if (board->level_won && !result_panel) {
        const bool firstLevel = board->level == kFirstLevel;
        runAction(callLater(0.0f, [this, firstLevel] { firstLevel ? help_win() : win_init(); }));
        if (firstLevel) {
            // Never shown: only marks the level as ending so the closing page is asked for once.
            result_placeholder_ = engine::Sprite::create("play/over/back.png");
            result_panel = result_placeholder_.get();
        }
    }

    if (board->scene_time >= 0.2f) runClock(kStep);

    const float p = timePercent();
    time_bar->setPercentage(p);
    showTimeHeld();
    if (p == 0.0f && !result_panel) {
        win_init();
        board->setTouchEnabled(false);
    }

    updateStarMarkers(p);
    luobo_label->setString(luoboText(board->luobo_count, board->luobo_target));
    restBoardUnderResult();
}

// Once the result panel stands on the black cover, nothing under the cover shows and it waits for nothing: the
// ended board and the level's own animations (the tool bar's, the board's sparkles) stop stepping (the panel's
// buttons only leave the scene).
void HelloWorld::restBoardUnderResult() {
    const bool panelShown = result_panel && result_panel != result_placeholder_.get();
    if (board_resting_ || !panelShown || black_cover->getOpacity() != 255) return;
    for (engine::Node* child : getChildren())
        if (child->getZOrder() < black_cover->getZOrder()) child->pauseActivityWithin();
    board_resting_ = true;
}

// The board gets its touches once, when the clock first runs, and the opening help page may take them
// away again. Once only: a pause panel (or the window sent away and back) in the opening second must
// not have the touches given back under it. A level that ended in the opening second keeps its board
// switched off behind the result panel.
void HelloWorld::openingStep() {
    if (opening_done_ || board->scene_time > 1.2f) return;
    opening_done_ = true;
    if (board->isTouchEnabled() || help_showing || result_panel) return;
    board->setTouchEnabled(true);
    if (help_init()) showOpeningPage();
}

// The clock runs only while the board takes touches; the clock tool's freeze is spent first.
void HelloWorld::runClock(float s) {
    openingStep();
    if (board->run_clock(s)) play_time += s;

    if (board->time_mode && board->time_left <= 10.0f && int(board->time_left) != last_warned_second) {
        last_warned_second = int(board->time_left);
        playEffect(last_warned_second > 5 ? "sound/time1.mp3" : "sound/time2.mp3");
    }
}

// Time left as a percentage of the limit.
float HelloWorld::timePercent() const { return board->time_percent(); }

// A marker leaves opacity 255 on the frame the bar falls to it; only markers at 255 count as stars.
void HelloWorld::updateStarMarkers(float p) {
    for (int i = 2; i >= 0; --i) {
        if (p <= kStarAt[i] && time_stars[i]->getOpacity() == 255) {
            time_stars[i]->setOpacity(254);
            time_stars[i]->runAction(engine::FadeTo::create(1.0f, 0));
        }
    }
}

// ===================================================================== HUD

void HelloWorld::timebar_init() {
    auto* back = engine::Sprite::create("play/ui/timebar_back.png");
    const engine::Size backSize = back->getContentSize();
    const float sx = stretchRatio(win_size.width * 0.5f, backSize.width);
    const float k = levelPictureScale(win_size);  // its height goes with the window, as the board's does
    back->setScale(sx, k);
    back->setPosition(sx * 1.2f * backSize.width / 2, board->getPositionY() - 3 * k * backSize.height);
    addChild(back);
    time_back_ = back;

    time_bar = engine::ProgressBar::create(engine::Sprite::create("play/ui/timebar.png"));
    time_bar->setPosition(percentOf(back, 50, 50));
    time_bar->setMidpoint(Vec2{0.0f, 0.5f});
    time_bar->setBarChangeRate(Vec2{1.0f, 0.0f});
    time_bar->setPercentage(0.0f);
    back->addChild(time_bar, 0);

    for (int i = 0; i < 3; ++i) {
        time_stars[i] = addSprite(back, "play/ui/star.png", percentOf(back, kStarAt[i], 50), 1);
        time_stars[i]->setScaleX(k / sx);  // undo the back's stretch
    }
}

// While the clock tool holds the time the bar turns to ice, so a clock that stands is seen to be held.
void HelloWorld::showTimeHeld() {
    const bool held = board->freeze_time > 0.0f;
    if (held == time_held_) return;
    time_held_ = held;
    time_bar->setSprite(engine::Sprite::create(held ? "play/ui/timebar_frozen.png" : "play/ui/timebar.png"));
}

void HelloWorld::lebel_init() {
    auto* levelSprite = addSprite(this, "play/ui/level.png", percentOf(win_size, 5, 95), 10);
    float scale = stretchRatio(win_size.width * 0.08f, levelSprite->getContentSize().width);
    if (board->level > 99) scale *= 0.7f;
    levelSprite->setScale(scale);

    engine::DigitLabel* digits = makeAtlas("00000", "play/ui/level_number.png", 10, '0');
    digits->setAnchorPoint(Vec2{0.0f, 0.5f});
    digits->setPosition(percentOf(levelSprite, 110, 50));
    digits->setString(std::to_string(board->level));
    levelSprite->addChild(digits);

    auto* pause = engine::PictureButton::create("play/ui/pause.png", "play/ui/pause_down.png",
                                                [this](engine::Ref*) { pause_button(); });
    pause->setScale(stretchRatio(win_size.width * 0.1f, pause->getContentSize().width));
    pause->setPosition(percentOf(win_size, 92, 95));
    pause->answerKey(engine::GameKey::Pause);
    pause->answerKey(engine::GameKey::Cancel);  // Escape in play opens the panel
    auto* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->addChild(pause);
    addChild(menu, 10);

    // Energy bar: placed from the time bar's picture sizes, where the flying pieces of long runs aim.
    const float k = levelPictureScale(win_size);
    engine::Sprite* bar = engine::Sprite::create();
    engine::Texture* fill = engine::TextureCache::getInstance()->addImage("play/ui/timebar.png");
    const float fillWidth = fill ? fill->getContentSize().width : 0.0f;
    bar->setPosition(time_back_->getPositionX() + 0.2f * fillWidth,
                     time_back_->getPositionY() + k * time_back_->getContentSize().height);
    bar->setScale(k);
    addChild(bar);
    board->energy_bar = bar;
    for (int i = 0; i < kEnergyMax; ++i) {
        auto* slot = engine::Sprite::create("play/ui/energy_back.png");
        slot->setPosition((i - 1.5f) * slot->getContentSize().width * 1.5f, 0.0f);
        bar->addChild(slot, 0, i + 1);
        auto* charge = engine::Sprite::create("play/ui/energy.png");
        charge->setPosition(percentOf(slot, 50, 50));
        charge->setScale(0.0f);
        slot->addChild(charge, 0, i + 1);
    }
}

void HelloWorld::score_init() {
    auto* scoreBack = addSprite(this, "play/ui/score_back.png", percentOf(win_size, 40, 95), 10);
    scoreBack->setScale(stretchRatio(win_size.width * 0.35f, scoreBack->getContentSize().width));

    score_label = makeAtlas("0", "play/ui/score_number.png", 10, '0');
    score_label->setAnchorPoint(Vec2{0.5f, 0.5f});
    score_label->setPosition(percentOf(scoreBack, 50, 50));
    scoreBack->addChild(score_label);

    auto* icon = addSprite(this, "play/ui/luobo.png", percentOf(win_size, 65, 95), 10);
    icon->setScale(stretchRatio(win_size.width * 0.1f, icon->getContentSize().width));

    luobo_label = makeAtlas(luoboText(board->luobo_count, board->luobo_target), "play/ui/luobo_number.png", 11, '/');
    luobo_label->setAnchorPoint(Vec2{0.0f, 0.5f});
    luobo_label->setPosition(percentOf(icon, 110, 50));
    icon->addChild(luobo_label);
}

// Centred in the gap between the HUD row and the board's frame, sized with the window as the HUD is.
void HelloWorld::island_name_init() {
    const float boardTop = board->getPositionY() + board->getScale() * board->board_size.height * 1.02f;
    const float hudBottom = win_size.height * 0.95f - win_size.width * 0.05f;  // under the pause button
    auto* plate = addSprite(this, keyOf("play/ui/island/%d.png", islandOf(board->level)).c_str(),
                            Vec2{win_size.width / 2, (boardTop + hudBottom) / 2}, 10);
    plate->setScale(levelPictureScale(win_size));
}

void HelloWorld::energy_add(int n) {
    board->energy = std::min(kEnergyMax, board->energy + n);
    board->background->runAction(callLater(0.8f, [this] { energy_show(); }));
    if (n > 0) playEffect("sound/magic.mp3");
}

void HelloWorld::energy_show() {
    if (board->energy == kEnergyMax && !board->energy_full) {
        board->energy_full = 1;
        if (fire_icon) {
            engine::Animation* frames = Add_function::createWithFileName("play/tool/fire/", 0.05f, 4, 1, false);
            fire_icon->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
        }
        if (fire_item) fire_item->runAction(engine::ScaleTo::create(0.5f, 1.0f));
    }
    for (int i = 1; i <= board->energy; ++i) {
        engine::Node* charge = board->energy_bar->getChildByTag(i)->getChildByTag(i);
        if (charge->getScale() != 0.0f) continue;  // already grown
        charge->runAction(
            engine::Sequence::ofPair(engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)));
    }
}

void HelloWorld::energy_clean() {
    if (!board->energy_full) return;
    board->energy = 0;
    board->energy_full = 0;
    for (int i = 1; i <= kEnergyMax; ++i) {
        engine::Node* charge = board->energy_bar->getChildByTag(i)->getChildByTag(i);
        charge->stopAllActions();
        charge->setScale(0.0f);
    }
    if (fire_icon) {
        fire_icon->stopAllActions();
        Add_function::setTextureByFile(fire_icon, "play/tool/fire/1.png");
    }
    if (fire_item) fire_item->runAction(engine::ScaleTo::create(1.0f, 0.5f));
}

// ===================================================================== pause, sound and exit menus

namespace {

// The five items of the pause panel; the item and its one-item menu share the tag.
struct PanelItem {
    int tag;
    const char* picture;
    const char* pressed;  // null: the normal picture
    Vec2 at;              // percent of the panel
    float scale;
    void (*action)(HelloWorld*, engine::Ref*);
};

constexpr int kFirstPanelTag = 100;
constexpr int kResumeTag = kFirstPanelTag;  // the first item of the panel
constexpr int kPanelItemCount = 5;

// A volume switch of the panel: the audio engine's volume, its pictures and the store key it writes.
struct VolumeSwitch {
    float (engine::AudioEngine::*volume)() const;
    void (engine::AudioEngine::*setVolume)(float);
    const char* onPicture;
    const char* offPicture;
    const char* key;
};

const VolumeSwitch kSoundSwitch{&engine::AudioEngine::getEffectsVolume, &engine::AudioEngine::setEffectsVolume,
                                "play/pause/sound.png", "play/pause/sound_close.png", "soundopen"};
const VolumeSwitch kMusicSwitch{&engine::AudioEngine::getBackgroundMusicVolume,
                                &engine::AudioEngine::setBackgroundMusicVolume, "play/pause/music.png",
                                "play/pause/music_close.png", "musicopen"};

bool switchedOn(const VolumeSwitch& s) { return (engine::AudioEngine::getInstance()->*s.volume)() != 0.0f; }

const char* switchPicture(const VolumeSwitch& s) { return switchedOn(s) ? s.onPicture : s.offPicture; }

// Flips the volume between 1 and 0, shows the new state on the item and stores it.
void flip(const VolumeSwitch& s, engine::Ref* sender) {
    const bool on = !switchedOn(s);
    (engine::AudioEngine::getInstance()->*s.setVolume)(on ? 1.0f : 0.0f);
    if (auto* item = dynamic_cast<engine::PictureButton*>(sender)) {
        item->setNormalImage(engine::Sprite::create(on ? s.onPicture : s.offPicture));
    }
    store()->setIntegerForKey(s.key, on ? 1 : 0);
    store()->flush();
}

}  // namespace

void HelloWorld::pause_button() {
    if (pause_menu || result_panel || !board->isTouchEnabled()) return;
    pause_init();
    playEffect("sound/select_item.mp3");
}

void HelloWorld::game_pause() { engine::Director::getInstance()->pause(); }

void HelloWorld::pause_init() {
    auto* panel = addSprite(this, "play/pause/background.png", percentOf(win_size, 50, 50), kPanelZ);
    panel->setScale(coverRatio(win_size, panel->getContentSize()));
    pause_menu = panel;
    game_pause();
    board->setTouchEnabled(false);
    addPauseItems();
}

void HelloWorld::addPauseItems() {
    const PanelItem items[kPanelItemCount] = {
        {100,
         "play/pause/resume.png",
         "play/pause/resume_down.png",
         {50, 75},
         0.9f,
         [](HelloWorld* self, engine::Ref*) { self->pause_end(); }},
        {101,
         "play/pause/help.png",
         nullptr,
         {50, 30},
         0.9f,
         [](HelloWorld* self, engine::Ref*) { self->help_menu(); }},
        {102,
         "play/pause/back.png",
         nullptr,
         {50, 60},
         0.9f,
         [](HelloWorld* self, engine::Ref*) { self->exitmenu_init(); }},
        {103,
         switchPicture(kSoundSwitch),
         nullptr,
         {70, 45},
         1.0f,
         [](HelloWorld* self, engine::Ref* item) { self->set_sound(item); }},
        {104,
         switchPicture(kMusicSwitch),
         nullptr,
         {30, 45},
         1.0f,
         [](HelloWorld* self, engine::Ref* item) { self->set_music(item); }},
    };
    for (const PanelItem& p : items) {
        auto action = p.action;
        auto* item = engine::PictureButton::create(p.picture, p.pressed ? p.pressed : p.picture,
                                                   [this, action](engine::Ref* sender) { action(this, sender); });
        item->setPosition(percentOf(pause_menu, p.at.x, p.at.y));
        item->setScale(p.scale);
        if (p.tag == kResumeTag) {  // P and Escape on the panel resume
            item->answerKey(engine::GameKey::Pause);
            item->answerKey(engine::GameKey::Cancel);
        }
        auto* menu = engine::Menu::create();
        menu->setPosition(0.0f, 0.0f);
        menu->addChild(item, 0, p.tag);
        pause_menu->addChild(menu, 1, p.tag);
    }
}

void HelloWorld::setPanelItemsEnabled(bool enabled) {
    for (int tag = kFirstPanelTag; tag < kFirstPanelTag + kPanelItemCount; ++tag) {
        engine::Node* menu = pause_menu->getChildByTag(tag);
        auto* item = menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
        if (item) item->setEnabled(enabled);
    }
}

void HelloWorld::pause_end() {
    playEffect("sound/select_item.mp3");
    engine::Director::getInstance()->resume();
    board->setTouchEnabled(true);
    if (pause_menu) pause_menu->removeFromParentAndCleanup(true);
    pause_menu = nullptr;
}

// The director runs under the help pages, but the board keeps its touches off, so the clock stands.
void HelloWorld::help_menu() {
    engine::Director::getInstance()->resume();
    playEffect("sound/unlock.mp3");
    if (help_dialog) return;
    help_dialog = DialogueHelp::create(PARENT_HELLO_WORLD);
    if (help_dialog) addChild(help_dialog, kHelpZ);
}

void HelloWorld::exitmenu_init() {
    if (!pause_menu || exit_prompt) return;
    setPanelItemsEnabled(false);
    auto* prompt = addSprite(pause_menu, "play/pause/exit_back.png", percentOf(pause_menu, 50, 50), kPromptZ);
    exit_prompt = prompt;
    addVeil(prompt);
    addSprite(prompt, "play/pause/exit_word.png", percentOf(prompt, 50, 55), 1);
    addButton(prompt, "play/pause/yes.png", 1, [this](engine::Ref*) {
        exitbutton();
    })->setPosition(percentOf(prompt, 30, 25));
    engine::PictureButton* no = addButton(prompt, "play/pause/no.png", 1, [this](engine::Ref*) { exitmenu_no(); });
    no->setPosition(percentOf(prompt, 70, 25));
    no->answerKey(engine::GameKey::Cancel);
}

void HelloWorld::exitmenu_no() {
    if (!pause_menu || !exit_prompt) return;
    setPanelItemsEnabled(true);
    exit_prompt->removeFromParentAndCleanup(true);
    exit_prompt = nullptr;
}

void HelloWorld::set_sound(engine::Ref* item) { flip(kSoundSwitch, item); }

void HelloWorld::set_music(engine::Ref* item) { flip(kMusicSwitch, item); }

// ===================================================================== tool bar and help slots

namespace {

/// The four slots, by index: picture, press, and the stock its counter shows (none for the fire tool).
struct ToolSlot {
    const char* picture;
    void (HelloWorld::*press)(engine::Ref*);
    bool counted;
    PROPERTY_TYPE stock;
};
const ToolSlot kToolSlot[kToolSlots] = {
    {"play/tool/fire/1.png", &HelloWorld::tool_fire, false, PROP_GOLD},
    {"play/tool/hammer.png", &HelloWorld::tool_hammer, true, PROP_HAMMER},
    {"play/tool/bomb.png", &HelloWorld::tool_bomb, true, PROP_BOMB},
    {"play/tool/clock.png", &HelloWorld::tool_clock, true, PROP_TIME},
};

/// The keys 1-4 (and the gamepad's shoulders and triggers) press the slots in their order.
constexpr engine::GameKey kToolKeys[kToolSlots] = {engine::GameKey::Tool1, engine::GameKey::Tool2,
                                                   engine::GameKey::Tool3, engine::GameKey::Tool4};

/// The armed tools: the board's tool_armed value i + 1 is the slot tagged i + 2.
constexpr PROPERTY_TYPE kArmedStock[2] = {PROP_HAMMER, PROP_BOMB};

int stockOf(PROPERTY_TYPE type) { return PropsPackage::shareInstance()->getPropsTotalNum(type); }

}  // namespace

void HelloWorld::down_init() {
    engine::Sprite* bar = engine::Sprite::create();
    engine::Texture* back = engine::TextureCache::getInstance()->addImage("play/tool/toolback.png");
    bar->setScale(stretchRatio(win_size.width * 0.1f, back ? back->getContentSize().width : 0.0f));
    bar->setPosition(win_size.width * 0.77f, time_back_->getPositionY());
    addChild(bar, 0, kToolBarTag);
    tool_bar = bar;
    for (int i = 0; i < kToolSlots; ++i) addToolSlot(i);
}

// Slot i, its menu and its item all carry tag i + 1.
void HelloWorld::addToolSlot(int i) {
    const ToolSlot& s = kToolSlot[i];
    const int tag = i + 1;
    auto* slot = engine::Sprite::create("play/tool/toolback.png");
    slot->setPosition((float(i) - 1.5f) * slot->getContentSize().width, 0.0f);
    tool_bar->addChild(slot, 0, tag);
    auto press = s.press;
    engine::PictureButton* item = addButton(
        slot, s.picture, 10, [this, press](engine::Ref* sender) { (this->*press)(sender); }, tag);
    item->setPosition(percentOf(slot, 50, 50));
    item->answerKey(kToolKeys[i]);
    if (!s.counted) {
        fire_icon = item->getNormalImage();
        item->setScale(0.5f);  // grows to 1 when the energy bar is full
        fire_item = item;
        return;
    }
    engine::DigitLabel* label = makeAtlas("0", "play/ui/level_number.png", 10, '0');
    label->setAnchorPoint(Vec2{0.5f, 0.5f});
    label->setPosition(percentOf(slot, 80, 80));
    label->setScale(0.5f);
    slot->addChild(label, 20);
    label->setString(std::to_string(stockOf(s.stock)));
    board->tool_labels[i - 1] = label;
}

engine::Node* HelloWorld::toolItem(int tag) const {
    engine::Node* slot = tool_bar ? tool_bar->getChildByTag(tag) : nullptr;
    engine::Node* menu = slot ? slot->getChildByTag(tag) : nullptr;
    return menu ? menu->getChildByTag(tag) : nullptr;
}

// The strike starts at the fire slot, taken into the board's coordinates.
void HelloWorld::tool_fire(engine::Ref*) {
    if (!board->isTouchEnabled()) return;
    tool_back();
    if (!board->energy_full) return;
    const Vec2 slot = tool_bar->getChildByTag(1)->getPosition();
    board->energy_buttet(board->convertToNodeSpace(tool_bar->convertToWorldSpace(slot)));
    energy_clean();
}

void HelloWorld::tool_hammer(engine::Ref*) { armTool(1); }

void HelloWorld::tool_bomb(engine::Ref*) { armTool(2); }

void HelloWorld::armTool(int armed) {
    if (!board->isTouchEnabled()) return;
    engine::Node* item = toolItem(armed + 1);
    if (board->tool_armed == armed) {
        board->tool_armed = 0;
        if (item) item->setScale(1.0f);
        return;
    }
    tool_back();
    if (stockOf(kArmedStock[armed - 1]) < 1) {
        tool_NotEnough();
        return;
    }
    board->tool_armed = armed;
    if (item) item->setScale(kArmedScale);
}

void HelloWorld::tool_clock(engine::Ref*) {
    if (!board->isTouchEnabled()) return;
    tool_back();
    if (stockOf(PROP_TIME) < 1) {
        tool_NotEnough();
        return;
    }
    if (board->energy_full) {
        board->freeze_clock(kEnergisedFreezeSeconds);
        energy_clean();
        playEffect("sound/time2.mp3");
    } else {
        board->freeze_clock(kFreezeSeconds);
        playEffect("sound/time.mp3");
    }
    board->tool_use(3);
}

// The prompt clears buy_dialog when it closes, so the next shortage opens it again.
void HelloWorld::tool_NotEnough() {
    if (buy_dialog) return;
    buy_dialog = DialogueBuyProps::create(PARENT_HELLO_WORLD);
    if (buy_dialog) addChild(buy_dialog, kBuyPromptZ);
}

void HelloWorld::tool_back() {
    board->tool_armed = 0;
    for (int tag : {2, 3}) {
        if (engine::Node* item = toolItem(tag)) item->setScale(1.0f);
    }
}

// ===================================================================== in-level help

namespace {

constexpr int kPageZ = 10000;  // over the black cover (z 190), which would hide a page beneath it
constexpr float kPageFade = 0.5f;
constexpr float kPageWidth = 0.85f;  // of the window
constexpr int kTutorialDone = 3;

// Level 1 shows these every time it is played, one per tap.
const char* const kTutorialPages[kTutorialDone] = {"helplayer/help00.png", "helplayer/help01.png",
                                                   "helplayer/help10.png"};

// A board feature with a page of its own, shown the first time a level starts with one. Tested in
// this order on each cell.
struct FeaturePage {
    bool (*holds)(const Ball&);
    const char* key;
    const char* page;
};

const FeaturePage kFeaturePages[] = {
    {[](const Ball& b) { return b.colour == BALL_STONE; }, "stone", "play/help/stone.png"},
    {[](const Ball& b) { return b.colour == BALL_WALL; }, "wall", "play/help/wall.png"},
    {[](const Ball& b) { return b.kind == "ice"; }, "ice", "play/help/ice.png"},
    {[](const Ball& b) { return b.kind == "lock"; }, "lock", "play/help/lock.png"},
    {[](const Ball& b) { return b.colour == BALL_WOOD; }, "wood", "play/help/wood.png"},
    {[](const Ball& b) { return b.colour == BALL_NOCOLOR; }, "nocolor", "play/help/nocolor.png"},
    {[](const Ball& b) { return b.dragon; }, "dragon", "play/help/dragon.png"},
    {[](const Ball& b) { return b.tool > 0; }, "tool", "play/help/tool.png"},
    {[](const Ball& b) { return b.is_timebomb; }, "timebomb", "play/help/timebomb.png"},
    {[](const Ball& b) { return b.colour == BALL_FIRE; }, "fire", "play/help/fire.png"},
    {[](const Ball& b) { return b.net; }, "net", "play/help/net.png"},
    {[](const Ball& b) { return b.sturdy; }, "sturdy", "play/help/sturdy.png"},
};

// Tool numbers 1-3 to their pages.
const char* const kToolPages[] = {"helplayer/help11.png", "helplayer/help12.png", "helplayer/help13.png"};

// The first feature met, cell by cell (columns, then rows), whose page was never shown.
const FeaturePage* firstUnseenFeature(const Gamebody& board) {
    for (int x = 0; x < Gamebody::kSize; ++x) {
        for (int y = 0; y < Gamebody::kSize; ++y) {
            const Ball* b = board.ball_at(x, y);
            if (!b) continue;
            for (const FeaturePage& f : kFeaturePages) {
                if (f.holds(*b) && readInt(f.key) == 0) return &f;
            }
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> HelloWorld::featurePageKeys() {
    std::vector<std::string> keys;
    for (const FeaturePage& f : kFeaturePages) keys.emplace_back(f.key);
    return keys;
}

bool HelloWorld::help_init() {
    if (board->level == kFirstLevel) {
        help_showing = true;
        help_page = engine::Sprite::create(kTutorialPages[0]);
        help_step = 0;
        return true;
    }
    const FeaturePage* feature = firstUnseenFeature(*board);
    if (!feature) return false;
    help_showing = true;
    writeInt(feature->key, 1);
    help_page = engine::Sprite::create(feature->page);
    return true;
}

void HelloWorld::showOpeningPage() {
    board->setTouchEnabled(false);
    fadeInHelpPage();
}

// A page already up, or the pause panel, keeps this one for the next tool: a second page would be left
// behind on screen, and one under the panel would be uncovered by resume with the board playable.
void HelloWorld::help_tool(int n) {
    if (n < 1 || n > 3 || help_showing || pause_menu) return;
    const std::string key = keyOf("toolhelp%d", n);
    if (readInt(key) != 0) return;
    writeInt(key, 1);
    board->setTouchEnabled(false);
    help_showing = true;
    help_page = engine::Sprite::create(kToolPages[n - 1]);
    fadeInHelpPage();
}

// Centred, 85 % of the window wide, fading in over the darkened level; taps count once it is opaque.
void HelloWorld::fadeInHelpPage() {
    help_page->setPosition(percentOf(win_size, 50, 50));
    help_page->setScale(stretchRatio(win_size.width * kPageWidth, help_page->getContentSize().width));
    help_page->setOpacity(0);
    help_page->runAction(engine::FadeTo::create(kPageFade, 255));
    addChild(help_page, kPageZ);
    black_cover->runAction(engine::FadeTo::create(kPageFade, 255));
}

void HelloWorld::help_tap() {
    if (!help_showing || !help_page || help_page->getOpacity() != 255) return;
    const bool tutorial = board->level == kFirstLevel && help_step < kTutorialDone - 1;
    if (!tutorial) {
        closeHelpPage();
        return;
    }
    help_step += 1;
    help_page->setOpacity(0);
    Add_function::setTextureByFile(help_page, kTutorialPages[help_step]);
    help_page->runAction(engine::FadeTo::create(kPageFade, 255));
}

// Back to the board. In level 1 the tutorial counts as done; a tool page met after it closes the same way.
void HelloWorld::closeHelpPage() {
    help_page->removeFromParentAndCleanup(true);
    help_page = nullptr;
    help_showing = false;
    if (board->level == kFirstLevel) help_step = kTutorialDone;
    board->setTouchEnabled(true);
    black_cover->runAction(engine::FadeTo::create(kPageFade, 0));
}

// A level can end under the pause panel (the board plays its cascades out while the help pages are
// read); the panel and the pages go, so nothing is left to resume behind the result.
void HelloWorld::closePauseForTheEnd() {
    if (help_dialog) help_dialog->closeDialoue();
    if (!pause_menu) return;
    pause_menu->removeFromParentAndCleanup(true);
    pause_menu = nullptr;
    exit_prompt = nullptr;
}

void HelloWorld::help_win() {
    closePauseForTheEnd();
    board->setTouchEnabled(false);
    auto* page = engine::Sprite::create("play/over/overhelp.png");
    page->setScale(stretchRatio(win_size.width * 0.8f, page->getContentSize().width));
    page->setPosition(percentOf(win_size, 50, 150));
    page->runAction(engine::MoveTo::create(0.3f, percentOf(win_size, 50, 50)));
    addChild(page, 10000, kClosingPageTag);
    engine::PictureButton* close = addButton(page, "button/close.png", 10, [this](engine::Ref*) { help_close(); });
    close->setPosition(percentOf(page, 95, 95));
    close->answerKey(engine::GameKey::Cancel);
    black_cover->runAction(engine::FadeTo::create(0.3f, 255));
}

void HelloWorld::help_close() {
    if (engine::Node* page = getChildByTag(kClosingPageTag)) page->removeFromParentAndCleanup(true);
    result_panel = nullptr;
    result_placeholder_.reset();
    win_init();
}

// ===================================================================== results

void HelloWorld::menu_toblack() { black_cover->runAction(engine::FadeTo::create(0.2f, 255)); }

void HelloWorld::star_sound() { playEffect("sound/star.mp3"); }

void HelloWorld::coinnumber_add() {
    if (!reward_kept_) return;
    radish_shown += 1;
    if (radish_label) radish_label->setString(std::to_string(radish_shown));
}

// The records are written in the order later screens and reports rely on: progress, play count,
// time, best stars, best score; the reward is paid while the panel is filled.
void HelloWorld::win_init() {
    if (result_panel) return;
    {
        // Progress, records and the reward reach the disk together: a kill leaves all of them or none.
        engine::UserStore::Batch oneTransaction;
        closePauseForTheEnd();
        menu_toblack();
        engine::Director::getInstance()->resume();
        board->end_level();  // the level is over whichever way it ended, and stays over

        writeProgress();
        Outcome outcome = judgeOutcome();
        VelaClickLevelStar(board->level, outcome.stars);
        reportPlayCount();
        addPlayTime(outcome.won);
        playEndSound(outcome.won);
        outcome.gained = writeBestStars(outcome.stars);
        buildResultPanel(outcome);
    }
    // The batch's end was the commit: radishes it did not write are not counted up as won.
    const engine::UserStore* store = engine::UserStore::getInstance();
    if (store->flushFailing() || !store->keepsProgress()) markRewardNotKept();
}

void HelloWorld::markRewardNotKept() {
    reward_kept_ = false;
    if (!radish_label) return;
    radish_label->setVisible(false);
    auto* note = engine::LabelText::create(engine::tr("进度无法保存"), "Arial", win_size.height / 1334.0f * 30.0f);
    note->setColor(engine::Color3B{200, 30, 30});
    note->setAnchorPoint(radish_label->getAnchorPoint());
    note->setPosition(radish_label->getPosition());
    note->setTag(kRewardNotKeptTag);
    radish_label->getParent()->addChild(note, 0);
}

// Levels open one at a time: only the next level after the highest passed advances it, win or loss.
// A negative record counts as nothing passed, as the stage select shows it, so level 1 still advances it.
void HelloWorld::writeProgress() {
    const int level = board->level;
    const int passed = std::max(0, readInt("levelpassed"));
    if (passed == level - 1) writeInt("levelpassed", level > kLevelCap - 1 ? kLevelCap : level);
}

HelloWorld::Outcome HelloWorld::judgeOutcome() const {
    Outcome o;
    o.won = board->level_won;
    if (board->level_lost()) {
        o.won = false;
        return o;
    }
    for (int i = 0; i < 3; ++i) {
        if (time_stars[i]->getOpacity() == 255) o.stars = i + 1;
    }
    if (!o.won) o.stars = 0;  // only a win earns stars
    return o;
}

// First end of a level reports "level_end", the second "LevelReplay", later ones nothing.
void HelloWorld::reportPlayCount() {
    const int level = board->level;
    const std::string played = keyOf("thislevelplay%d", level);
    if (readInt(played) == 1) {
        VelaClickEvent("LevelReplay", keyOf("level:%d", level).c_str());
        writeInt(played, 2);
    }
    if (readInt(played) == 0) {
        VelaClickEvent("LevelUser", keyOf("level_end:%d", level).c_str());
        writeInt(played, 1);
    }
}

void HelloWorld::addPlayTime(bool won) {
    const int total = addClamped(readInt("totalleveltime"), int(play_time));
    writeInt("totalleveltime", total);
    if (won && board->level == kTotalTimeLevel && readInt("istotalleveltime") == 0) {
        writeInt("istotalleveltime", 1);
        VelaClickTotalTime(total);
    }
}

void HelloWorld::playEndSound(bool won) {
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    if (won) {
        playEffect("sound/win.mp3");
        VelaClickLevelTime(board->level, int(play_time));
    } else {
        playEffect("sound/lost.mp3");
    }
}

// Returns the stars gained over the earlier record, read as the stage select shows it: a negative value
// is no star (it pays no more than the stars earned), one above 3 is the three stars shown.
int HelloWorld::writeBestStars(int stars) {
    const std::string key = keyOf("beststar%d", board->level);
    const int best = std::clamp(readInt(key), 0, 3);
    if (stars <= best) return 0;
    writeInt(key, stars);
    return stars - best;
}

void HelloWorld::writeBestScore(int stars) {
    const std::string key = keyOf("bestscore%d", board->level);
    if (stars >= 1 && board->score > readInt(key)) writeInt(key, board->score);
}

void HelloWorld::buildResultPanel(const Outcome& outcome) {
    auto* panel = engine::Sprite::create("play/over/back.png");
    panel->setScale(stretchRatio(win_size.width * 0.8f, panel->getContentSize().width));
    addChild(panel, 200);
    result_panel = panel;
    writeBestScore(outcome.stars);

    addSprite(panel, outcome.won ? "play/over/title_win.png" : "play/over/title_lost.png", percentOf(panel, 50, 98), 1);

    auto* radishIcon = addSprite(panel, "play/over/luobo.png", percentOf(panel, 30, 28), 1);
    radish_shown = 0;
    PropsPackage::shareInstance()->addProp(PROP_RADISH, PROP_KIND_BOUGHT, outcome.gained);
    radish_label = makeAtlas("0", "play/over/number.png", 11, '/');
    radish_label->setAnchorPoint(Vec2{0.0f, 0.5f});
    radish_label->setPosition(percentOf(radishIcon, 150, 50));
    radishIcon->addChild(radish_label, 0);

    addResultButtons(outcome.won);
    if (outcome.won) addResultTime();
    addResultScore(outcome.won);
    addResultStars(outcome.stars, outcome.gained);
    slideResultPanelIn();
    score_label->setVisible(false);
}

void HelloWorld::addResultButtons(bool won) {
    struct Button {
        bool onWin, onLoss;
        const char* picture;
        float x;
        void (HelloWorld::*action)();
    };
    static const Button kButtons[] = {
        {true, false, "play/over/replay.png", 50, &HelloWorld::over_replaceScene},
        {true, false, "play/over/next.png", 75, &HelloWorld::nextScene},
        {false, true, "play/over/replay.png", 75, &HelloWorld::over_replaceScene},
        {true, true, "play/over/gomenu.png", 25, &HelloWorld::exitbutton},
    };
    for (const Button& b : kButtons) {
        if (!(won ? b.onWin : b.onLoss)) continue;
        auto action = b.action;
        engine::PictureButton* item =
            addButton(result_panel, b.picture, 1, [this, action](engine::Ref*) { (this->*action)(); });
        item->setPosition(percentOf(result_panel, b.x, 3));
        if (action == &HelloWorld::exitbutton) item->answerKey(engine::GameKey::Cancel);
    }
}

// The score and the time start at one column (in % of their words, which share a size), so they line up.
constexpr float kResultValueAt = 140.0f;

// Time used on a win, as minutes/seconds.
void HelloWorld::addResultTime() {
    auto* timeWord = addSprite(result_panel, "play/over/time_word.png", percentOf(result_panel, 30, 45), 1);
    engine::DigitLabel* used = makeAtlas("00/00", "play/over/number.png", 11, '/');
    used->setAnchorPoint(Vec2{0.0f, 0.5f});
    used->setPosition(percentOf(timeWord, kResultValueAt, 50));
    Add_function::setTime(used, float(board->time_total) - board->time_left);
    timeWord->addChild(used, 0);
}

void HelloWorld::addResultScore(bool won) {
    auto* scoreWord =
        addSprite(result_panel, "play/over/score_word.png", percentOf(result_panel, 30, won ? 60 : 50), 0);
    engine::DigitLabel* scoreText = makeAtlas(std::to_string(board->score), "play/over/number.png", 11, '/');
    scoreText->setAnchorPoint(Vec2{0.0f, 0.5f});
    scoreText->setPosition(percentOf(scoreWord, kResultValueAt, 50));
    scoreWord->addChild(scoreText, 0);
}

// Stars grow one by one with their sound; a star earned this time also pays one radish on the counter,
// a star earned before shows dimmed.
void HelloWorld::addResultStars(int stars, int gained) {
    for (int i = 0; i < 3; ++i) {
        auto* slot =
            addSprite(result_panel, "play/over/star_back.png", percentOf(result_panel, 30.0f + 20.0f * i, 78), 1);
        if (i >= stars) continue;

        auto* star = addSprite(slot, "play/over/star.png", percentOf(slot, 50, 50), 1);
        star->setScale(0.0f);
        const float delay = 0.5f + 0.5f * i;
        star->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::Invoke::create([this] { star_sound(); }),
             engine::ScaleTo::create(0.3f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f)}));
        if (i >= stars - gained) {
            star->runAction(callLater(delay, [this] { coinnumber_add(); }));
        } else {
            star->setOpacity(100);
        }
    }
}

// Enters from above the screen, overshoots by 30 and settles at the centre.
void HelloWorld::slideResultPanelIn() {
    const float x = win_size.width / 2;
    result_panel->setPosition(x, win_size.height + result_panel->getContentSize().height / 2);
    result_panel->runAction(engine::Sequence::create({engine::DelayTime::create(0.0f),
                                                      engine::MoveTo::create(0.15f, Vec2{x, win_size.height / 2 - 30}),
                                                      engine::MoveTo::create(0.1f, Vec2{x, win_size.height / 2})}));
}

// ===================================================================== scene changes

// One change per scene, however often a button is pressed during the fade.
void HelloWorld::changeScene(engine::Scene* next) {
    if (leaving_) return;
    leaving_ = true;
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->replaceScene(engine::FadeTransition::create(kFade, next));
}

void HelloWorld::replaceScene() {
    if (!leaving_) changeScene(HelloWorld::scene());
}

void HelloWorld::over_replaceScene() {
    if (leaving_) return;
    VelaClickReplay(board->level);
    changeScene(HelloWorld::scene());
}

void HelloWorld::nextScene() {
    if (leaving_) return;
    playEffect("sound/select_item.mp3");
    const int level = board->level >= 180 ? 0 : board->level;
    if (level % kLevelsPerIsland != 0) {
        writeInt("level", level + 1);
        changeScene(HelloWorld::scene());
    } else {
        changeScene(SelectIsland::scene());
    }
}

void HelloWorld::exitbutton() {
    if (!leaving_) changeScene(SelectStage::scene());
}

// The back key leaves at once; on the closing page of level 1 the win is written first.
void HelloWorld::keyBackClicked() {
    if (getChildByTag(kClosingPageTag)) help_close();
    exitbutton();
}

void HelloWorld::keyMenuClicked() { engine::log("Android- keyMenuClicked!"); }
