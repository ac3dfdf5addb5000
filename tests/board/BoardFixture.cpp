/*
 * Builds the world a board test runs in: a temporary resource root, a scene layer that records the
 * board's calls, and helpers that fill, step and inspect the board. Fixture members are
 * constructed before SetUp, so the resource root is set first and has to survive the engine reset
 * there. A test calls make_board, which sets body and owner, then usually load to swap the random
 * pieces for known ones, then step to let time pass.
 */
#include "BoardFixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include "engine/testing/EngineReset.h"

using namespace engine;

RecordingOwner* RecordingOwner::create() {
    auto* owner = new RecordingOwner();
    owner->init();
    owner->autorelease();
    return owner;
}

TempResources::TempResources() {
    // mkdtemp overwrites the X's in place, so the pattern must be a writable array; on failure it
    // returns null and the fixed fallback name is used.
    char pattern[] = "/tmp/radish-res-XXXXXX";
    const char* made = mkdtemp(pattern);
    root_ = made ? made : "/tmp/radish-res-fallback";
    std::filesystem::create_directories(root_ + "/hd");
    ResourceFinder::getInstance()->setResourceRoot(root_);
    ResourceFinder::getInstance()->setResourceDirectory("hd");
}

TempResources::~TempResources() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempResources::write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = std::filesystem::path(root_) / "hd" / name;
    // The name may carry folders, as data/level/1.xml does, and ofstream creates none itself.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void BoardTest::SetUp() {
    engine::test_seam::resetEngine();
    audio = RecordingAudioBackend::install();
    srand48(12345);
}

void BoardTest::TearDown() {
    engine::test_seam::resetEngine();
    FramePool::drain();
}

Gamebody* BoardTest::make_board(int level) {
    TempStore::set("level", level);
    Scene* scene = Scene::create();
    owner = RecordingOwner::create();
    scene->addChild(owner);
    body = new Gamebody();
    EXPECT_TRUE(body->init());
    owner->addChild(body, 1);
    // Drops the reference from new; the parent's reference keeps body alive from here on.
    body->release();
    Director::getInstance()->runWithScene(scene);
    return body;
}

void BoardTest::load(const std::vector<std::string>& rows) {
    for_each_token(rows, [&](int x, int y, const std::string& token) {
        Matrix* cell = body->cell(x, y);
        // The shared null_ball marks an empty cell and must not be cleaned; a real piece is
        // cleaned before its cell is overwritten.
        if (cell->ball != body->null_ball) body->ball_at(x, y)->clean();
        Ball* b = piece_from_token<Ball>(token);
        if (b == nullptr) {
            cell->set_ball(body->null_ball);
            return;
        }
        b->init(body, x, y);
        b->sprite->setPosition(cell->position);
        b->target = cell->position;
        cell->set_ball(b);
        b->release();
    });
    body->calm_time = 0.0f;
    body->combo = 0;
}

void BoardTest::step(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->stepFrame(1.0f / 60.0f);
}

Vec2 BoardTest::window_point(int x, int y) const { return body->convertToWorldSpace(body->cell_position(x, y)); }

int BoardTest::played(const std::string& file) const {
    return static_cast<int>(std::count(audio->effects.begin(), audio->effects.end(), file));
}

namespace {
int count_sprites(const Node* node, const std::string& file) {
    int n = 0;
    if (const auto* s = dynamic_cast<const Sprite*>(node)) n += (s->textureName() == file) ? 1 : 0;
    for (const Node* child : node->getChildren()) n += count_sprites(child, file);
    return n;
}
}  // namespace

int BoardTest::sprites_showing(const std::string& file) const {
    const Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? count_sprites(scene, file) : 0;
}
