#include "BoardFixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace engine;

RecordingOwner* RecordingOwner::create() {
    auto* owner = new RecordingOwner();
    owner->init();
    owner->autorelease();
    return owner;
}

TempResources::TempResources() {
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
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void BoardTest::SetUp() {
    Director::resetForTests();
    audio = RecordingAudioBackend::install();
    srand48(12345);
}

void BoardTest::TearDown() {
    Director::resetForTests();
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
    body->release();
    Director::getInstance()->runWithScene(scene);
    return body;
}

Ball* piece_from_token(const std::string& token) {
    if (token == ".") return nullptr;
    auto* b = new Ball();
    static const std::vector<std::pair<std::string, std::function<void(Ball*)>>> kinds = {
        {"o", [](Ball* p) { p->init_BalltoNull(); }},    {"#", [](Ball* p) { p->init_BalltoWall(); }},
        {"S", [](Ball* p) { p->init_BalltoStone(); }},   {"R", [](Ball* p) { p->init_BalltoDiamond(); }},
        {"N", [](Ball* p) { p->init_BalltoNocolor(); }}, {"F", [](Ball* p) { p->init_BalltoFire(); }},
        {"W1", [](Ball* p) { p->init_BalltoWood(1); }},  {"W2", [](Ball* p) { p->init_BalltoWood(2); }},
        {"W3", [](Ball* p) { p->init_BalltoWood(3); }},
    };
    for (const auto& [name, make] : kinds) {
        if (token == name) {
            make(b);
            return b;
        }
    }
    b->colour = token[0] - '0';
    for (size_t i = 1; i < token.size(); ++i) {
        switch (token[i]) {
            case 'i':
                b->init_BalltoIce(1);
                break;
            case 'I':
                b->init_BalltoIce(2);
                break;
            case 'l':
                b->init_BalltoLock(1);
                break;
            case 's':
                b->init_BalltoNullball();
                break;
            case 'n':
                b->init_BalltoNet();
                break;
            case 't':
                b->init_BalltoTool(1);
                break;
            case 'b':
                b->init_BalltoTimebomb(std::atoi(token.c_str() + i + 1));
                return b;
            default:
                ADD_FAILURE() << "unknown flag in token " << token;
        }
    }
    return b;
}

/// Stripes of colours 1..5 (no line anywhere) with colour 6 on the given cells.
std::vector<std::string> stripes_with_sixes(const std::vector<std::pair<int, int>>& sixes) {
    std::vector<std::string> rows;
    for (int y = 7; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < 8; ++x) {
            const bool six = std::find(sixes.begin(), sixes.end(), std::pair{x, y}) != sixes.end();
            row += std::to_string(six ? 6 : (x + 2 * y) % 5 + 1) + " ";
        }
        rows.push_back(row);
    }
    return rows;
}

void BoardTest::load(const std::vector<std::string>& rows) {
    ASSERT_EQ(rows.size(), 8u);
    for (int r = 0; r < 8; ++r) {
        std::istringstream in(rows[r]);
        const int y = 7 - r;
        for (int x = 0; x < 8; ++x) {
            std::string token;
            in >> token;
            ASSERT_FALSE(token.empty()) << "row " << r << " is short";
            Matrix* cell = body->cell(x, y);
            if (cell->ball != body->null_ball) cell->ball->clean();
            Ball* b = piece_from_token(token);
            if (b == nullptr) {
                cell->set_ball(body->null_ball);
                continue;
            }
            b->init(body, x, y);
            b->sprite->setPosition(cell->position);
            b->target = cell->position;
            cell->set_ball(b);
            b->release();
        }
    }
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
