// Screenshots of a board in play: level N settles, then a real drag swaps a pair that makes a line
// and frames are kept while the line breaks, the score pops up and the columns fall and refill.
// usage: board_screens OUTDIR [LEVEL] [SEED]
#include "Ball.h"
#include "Gamebody.h"
#include "desktop/BoardTestScene.h"

#include "engine/Engine.h"
#include "engine/backend/sdl/SdlPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "engine/testing/EngineReset.h"

namespace {

// Plays one scripted move on a board and saves four pictures of it. main prepares the store, the
// resources, the random seed and a headless window, then starts the scene and lets it settle.
// find_swap asks the board's own rule for a playable pair, and the drag goes in through the touch
// dispatcher. The helpers share the engine's one director, so find_board needs a scene already
// running.
engine::Director* director() { return engine::Director::getInstance(); }

// Each step is 1/60 s of game time however long it takes to compute, so 330 frames are 5.5 s.
void run(int frames) {
    for (int i = 0; i < frames; ++i) director()->stepFrame(1.0f / 60.0f);
}

Gamebody* find_board() {
    for (engine::Node* layer : director()->getRunningScene()->getChildren()) {
        if (auto* test = dynamic_cast<BoardTestScene*>(layer)) return test->board;
    }
    return nullptr;
}

/// A neighbouring pair the player can swap into a line: (x, y) and its step (dx, dy).
bool find_swap(Gamebody* body, int& x, int& y, int& dx, int& dy) {
    // The out-parameters are the loop counters, so a find leaves them on the pair's cell; after a
    // failed search they lie off the board and dx, dy are untouched.
    for (x = 0; x < Gamebody::kSize; ++x) {
        for (y = 0; y < Gamebody::kSize; ++y) {
            // Steps towards +x and +y are enough: each neighbouring pair is met once, from its
            // lower cell.
            for (const auto& [sx, sy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                Ball* a = body->ball_at(x, y);
                Ball* b = body->ball_at(x + sx, y + sy);
                if (a == nullptr || b == nullptr || !a->swappable || !b->swappable) continue;
                // The rule is asked in both orders, and a pair is passed over only when both
                // refuse.
                if (!body->check_couldclean(a, b) && !body->check_couldclean(b, a)) continue;
                dx = sx;
                dy = sy;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: board_screens OUTDIR [LEVEL] [SEED]\n");
        return 2;
    }
    const std::string out = argv[1];
    const int level = argc > 2 ? std::atoi(argv[2]) : 1;
    srand48(argc > 3 ? std::atol(argv[3]) : 7);
    std::filesystem::create_directories(out);
    const std::string data = out + "/.store";
    engine::UserStore::setDataDirectory(data);
    engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    if (!engine::sdl::initHeadless(engine::Size{720.0f, 1280.0f})) {
        std::fprintf(stderr, "board_screens: no headless window: %s\n", engine::sdl::lastError().c_str());
        return 1;
    }
    director()->setRenderer(engine::sdl::renderer());
    director()->runWithScene(BoardTestScene::scene(level));
    Gamebody* body = find_board();
    if (body == nullptr) return 1;
    run(330);  // pieces in, first cascades over
    int x = 0, y = 0, dx = 0, dy = 0;
    if (!find_swap(body, x, y, dx, dy)) {
        std::fprintf(stderr, "board_screens: no swap on the board\n");
        return 1;
    }
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    // cell_position is relative to the board, while touches are given in world coordinates.
    const engine::Vec2 from = body->convertToWorldSpace(body->cell_position(x, y));
    touches->injectTouchBegan(1, from);
    touches->injectTouchMoved(1, from + engine::Vec2{20.0f * dx, 20.0f * dy});
    touches->injectTouchEnded(1, from + engine::Vec2{20.0f * dx, 20.0f * dy});
    // Frames are counted from the drag and must ascend, because the loop steps only the
    // difference: 6, 10, 14, then 22 frames.
    const std::pair<int, const char*> shots[] = {{6, "swap"}, {16, "break"}, {30, "fall"}, {52, "cascade"}};
    int done = 0;
    for (const auto& [frame, name] : shots) {
        run(frame - done);
        done = frame;
        const std::string file = out + "/board-" + name + ".png";
        if (!engine::sdl::saveScreenshot(file)) return 1;
        std::printf("%s: score %d, cascade step %d\n", file.c_str(), body->score, body->combo);
    }
    engine::test_seam::resetEngine();
    engine::sdl::shutdown();
    std::filesystem::remove_all(data);
    return 0;
}
