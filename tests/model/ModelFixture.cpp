/*
 * Gives each test a board dealt from a fixed seed in its own data directory and already settled.
 * Tests then replace the pieces with load and advance time with step.
 */
#include "ModelFixture.h"

#include "engine/resources/ResourceFinder.h"
#include "engine/storage/UserStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include "engine/testing/EngineReset.h"

int RecordingModel::played(const std::string& file) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), file));
}

void ModelTest::SetUp() {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/radish-model-XXXXXX";
    const char* made = mkdtemp(pattern);
    dir_ = made ? made : "/tmp/radish-model-fallback";
    std::filesystem::create_directories(dir_ + "/hd");
    engine::ResourceFinder::getInstance()->setResourceRoot(dir_);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    engine::UserStore::setDataDirectory(dir_);
    engine::UserStore::getInstance()->setIntegerForKey("level", 7);  // no level files: a plain board
    srand48(12345);
    board.load_level();
    step(300);  // the dealt pieces land
}

void ModelTest::TearDown() {
    // The store is closed before its directory is deleted.
    engine::test_seam::closeStoreWithoutFlush();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void ModelTest::load(const std::vector<std::string>& rows) {
    for_each_token(rows, [&](int x, int y, const std::string& token) {
        Piece* b = piece_from_token<Piece>(token);
        board.set_piece(x, y, b);
        // Leaves only the lambda: the cell stays null and the next token follows.
        if (b == nullptr) return;
        b->take_cell(x, y);
        b->release();
    });
    // wins, moves_left and the touch state are not reset here, so a second load in one test
    // inherits them.
    board.calm_time = 0.0f;
    board.combo = 0;
    board.score = 0;
    board.sounds.clear();
    board.words.clear();
    board.energy.clear();
}

void ModelTest::step(int n) {
    for (int i = 0; i < n; ++i) board.step(1.0f / 60.0f);
}
