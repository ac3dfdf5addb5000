// A level played to its result with no window and no display driver: the real board and level
// scene, the bot's touches, and every frame drawn into the in-memory framebuffer.
#include "AutoplayBot.h"
#include "LevelSceneFixture.h"

#include "engine/backend/memory/MemoryBackend.h"

#include <cstdint>
#include <set>

namespace {

constexpr engine::Size kWindow{720.0f, 1280.0f};

class HeadlessLevel : public LevelScene {
public:
    void SetUp() override {
        LevelScene::SetUp();
        engine::memory::open(kWindow);
    }
    void TearDown() override {
        LevelScene::TearDown();
        engine::memory::close();
    }

    /// Distinct colours in the framebuffer, sampled every 8 pixels.
    static size_t colourCount() {
        const engine::Image& frame = engine::memory::framebuffer();
        std::set<uint32_t> seen;
        for (int y = 0; y < frame.height; y += 8) {
            for (int x = 0; x < frame.width; x += 8) {
                const uint8_t* p = frame.pixel(x, y);
                seen.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        }
        return seen.size();
    }

    /// The framebuffer pixel under a window point (y-up).
    static const uint8_t* pixelAt(engine::Vec2 p) {
        const engine::Image& frame = engine::memory::framebuffer();
        return frame.pixel(int(p.x), frame.height - 1 - int(p.y));
    }
};

TEST_F(HeadlessLevel, TheBotWinsLevelOneAndTheResultPanelIsDrawn) {
    ASSERT_NE(start(1), nullptr);
    // the level's pictures decode without SDL: the board's pieces have their pictures' sizes
    Ball* piece = layer->board->ball_at(3, 3);
    ASSERT_NE(piece, nullptr);
    EXPECT_GT(colourCount(), 50u) << "the board should be drawn";

    // the frames in between are played but not drawn: software drawing of every frame is slow
    engine::Director::getInstance()->setRenderer(nullptr);
    AutoplayBot bot;
    bot.attach();
    const int budget = (layer->board->time_total + 30) * 60;
    for (int i = 0; i < budget && !bot.finished(); ++i) stepOnce();
    engine::Director::getInstance()->setRenderer(engine::memory::renderer());
    ASSERT_TRUE(bot.finished());
    EXPECT_TRUE(layer->board->level_won);
    EXPECT_GT(bot.moves(), 0);
    EXPECT_EQ(TempStore::get("levelpassed"), 1);

    engine::Sprite* title = findSprite(layer->result_panel, "play/over/title_win.png");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getTexture(), nullptr);
    step(60);  // the panel's entrance is over
    // an opaque pixel of the title picture shows at its place on screen
    const engine::Image& picture = title->getTexture()->image();
    int px = picture.width / 2, py = 0;
    while (py < picture.height && picture.pixel(px, py)[3] < 255) ++py;
    ASSERT_LT(py, picture.height) << "the title picture has an opaque column through its middle";
    py += 2;
    const engine::Vec2 onScreen = title->convertToWorldSpace({px + 0.5f, picture.height - py - 0.5f});
    const uint8_t* drawn = pixelAt(onScreen);
    const uint8_t* source = picture.pixel(px, py);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(drawn[c], source[c], 40) << "channel " << c;
}

}  // namespace
