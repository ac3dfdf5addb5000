#include "PageProbe.h"

#include <cxxabi.h>
#include <emscripten.h>

#include <cstdlib>
#include <random>
#include <string>
#include <typeinfo>

#include "AutoplayBot.h"
#include "Ball.h"
#include "Gamebody.h"
#include "HelloWorld.h"
#include "PackageSounds.h"
#include "PropsPackage.h"
#include "engine/Engine.h"

namespace {

bool g_started = false;

// Answers handed to JavaScript stay valid until the next call of the same probe.
const char* answer(std::string& slot, std::string text) {
    slot = std::move(text);
    return slot.c_str();
}

// The class of the running scene's topmost layer ("BeginLayer" for the main menu); "" in a transition.
std::string topLayerName() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return "";
    const engine::Node& top = *scene->getChildren().back();
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(top).name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name != nullptr ? name : typeid(top).name();
    std::free(name);
    return readable;
}

// Sprites under node named after a picture that could not be had.
int missingPictures(const engine::Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    int missing = sprite != nullptr && sprite->getTexture() == nullptr && !sprite->textureName().empty() ? 1 : 0;
    for (const engine::Node* child : node.getChildren()) missing += missingPictures(*child);
    return missing;
}

}  // namespace

void markGameStarted() { g_started = true; }

extern "C" {

/// "starting" (the record is still being read), "level" (the board takes touches), "level-page" (a page or
/// prompt over the level), "result" (the level's result panel), or for any other screen the class of its
/// topmost layer ("BeginLayer" is the main menu).
EMSCRIPTEN_KEEPALIVE const char* radishScreen() {
    static std::string slot;
    if (!g_started) return answer(slot, "starting");
    const HelloWorld* level = AutoplayBot::running_level();
    if (level == nullptr || level->board == nullptr) return answer(slot, topLayerName());
    if (AutoplayBot::has_result(*level)) return answer(slot, "result");
    return answer(slot, level->board->isTouchEnabled() ? "level" : "level-page");
}

/// The language texts are shown in: "zh" or "en".
EMSCRIPTEN_KEEPALIVE const char* radishLanguage() { return engine::languageCode(engine::currentLanguage()); }

/// The file a picture's name is read from now ("/Resources/en/StartCover.jpg" while English shows and its pictures
/// with words have landed); "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* radishPicturePath(const char* name) {
    static std::string slot;
    return answer(slot, engine::ResourceFinder::getInstance()->fullPathForFilename(name));
}

/// The sprites of the running scene whose picture is missing.
EMSCRIPTEN_KEEPALIVE int radishMissingPictures() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene == nullptr ? 0 : missingPictures(*scene);
}

/// An integer of the player record, or fallback when it holds none.
EMSCRIPTEN_KEEPALIVE int radishRecordInteger(const char* key, int fallback) {
    return g_started ? engine::UserStore::getInstance()->getIntegerForKey(key, fallback) : fallback;
}

/// The radishes the player holds (what the hutch spends).
EMSCRIPTEN_KEEPALIVE int radishRadishes() {
    return g_started ? PropsPackage::shareInstance()->getPropsTotalNum(PROP_RADISH) : -1;
}

/// A swap the calm board would take, as "x1 y1 x2 y2" in window points (y up); "" when there is none now.
EMSCRIPTEN_KEEPALIVE const char* radishSwapHint() {
    static std::string slot;
    static std::mt19937 rng(1);
    HelloWorld* level = g_started ? AutoplayBot::running_level() : nullptr;
    if (level == nullptr || level->board == nullptr || !level->board->isTouchEnabled()) return answer(slot, "");
    Gamebody& board = *level->board;
    if (!AutoplayBot::is_calm(board)) return answer(slot, "");
    const auto move = AutoplayBot::choose_move(board, rng);
    if (!move || !AutoplayBot::can_pick(board, board.ball_at(move->x1, move->y1)) ||
        !AutoplayBot::can_pick(board, board.ball_at(move->x2, move->y2)))
        return answer(slot, "");
    const engine::Vec2 from = board.convertToWorldSpace(board.ball_at(move->x1, move->y1)->sprite->getPosition());
    const engine::Vec2 to = board.convertToWorldSpace(board.ball_at(move->x2, move->y2)->sprite->getPosition());
    return answer(slot, std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
                            std::to_string(to.y));
}

/// The pictures of the board's pieces, cell by cell; "" when no level runs.
EMSCRIPTEN_KEEPALIVE const char* radishBoardPieces() {
    static std::string slot;
    const HelloWorld* level = g_started ? AutoplayBot::running_level() : nullptr;
    if (level == nullptr || level->board == nullptr) return answer(slot, "");
    std::string pieces;
    for (int y = 0; y < BoardModel::kSize; ++y)
        for (int x = 0; x < BoardModel::kSize; ++x) {
            const Ball* ball = level->board->ball_at(x, y);
            pieces += (ball != nullptr ? ball->image_file() : std::string("-")) + ";";
        }
    return answer(slot, pieces);
}

/// The file the music the game wants plays from, followed by " playing" once the mixer plays it; "" when the
/// game wants none.
EMSCRIPTEN_KEEPALIVE const char* radishMusic() {
    static std::string slot;
    const engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    const std::string& music = audio->currentBackgroundMusic();
    if (music.empty()) return answer(slot, "");
    return answer(slot, packagedSoundPath(music) + (audio->isBackgroundMusicPlaying() ? " playing" : ""));
}

/// The game's steps so far (60 a second of its time), napping or not.
EMSCRIPTEN_KEEPALIVE double radishSteps() {
    return static_cast<double>(engine::Director::getInstance()->getTotalFrames());
}

}  // extern "C"
