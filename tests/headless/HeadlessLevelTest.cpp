// A level played to its result with no window and no display driver: the real board and level
// scene, the bot's touches, and every frame drawn into the in-memory framebuffer.
#include "AutoplayBot.h"
#include "Ball.h"
#include "LevelSceneFixture.h"

#include "engine/backend/memory/MemoryBackend.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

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

    /// A cell's centre in the window.
    [[nodiscard]] engine::Vec2 cellOnScreen(int x, int y) const {
        return layer->board->convertToWorldSpace(layer->board->cell_position(x, y));
    }

    /// The RGB pixels of the middle half of a cell, row by row.
    [[nodiscard]] std::vector<uint8_t> cellPixels(int x, int y) const {
        const float half = layer->board->getScale() * layer->board->board_size.width / 32.0f;
        const engine::Vec2 c = cellOnScreen(x, y);
        std::vector<uint8_t> out;
        for (int dy = int(-half); dy < int(half); dy += 2)
            for (int dx = int(-half); dx < int(half); dx += 2) {
                const uint8_t* p = pixelAt({c.x + float(dx), c.y + float(dy)});
                out.insert(out.end(), p, p + 3);
            }
        return out;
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

// A level whose shape has a hole on its top row over a cell: the pieces dealt into that column fall
// through the hole. Every frame of the deal shows the hole as it is at rest, never a piece over it.
TEST_F(HeadlessLevel, APieceFallingThroughAHoleIsNeverDrawnOnIt) {
    int level = 0, column = -1;
    for (int n = 4; n <= 160 && column < 0; ++n) {
        ASSERT_NE(start(n), nullptr);
        for (int x = 0; x < Gamebody::kSize && column < 0; ++x) {
            const int top = Gamebody::kSize - 1;
            if (layer->board->piece_at(x, top)->colour == BALL_NULL &&
                layer->board->piece_at(x, 0)->colour != BALL_NULL)
                column = x, level = n;
        }
    }
    ASSERT_GE(column, 0) << "no level has a hole on its top row";
    ASSERT_NE(start(level), nullptr);
    const int top = Gamebody::kSize - 1;
    // READY first, undrawn; the frames are drawn from the moment the column's pieces start to fall in
    const Ball* lowest = layer->board->ball_at(column, 0);
    ASSERT_TRUE(lowest != nullptr && lowest->sprite != nullptr);
    const float dealtAt = lowest->sprite->getPositionY();
    for (int i = 0; i < 600 && lowest->sprite->getPositionY() == dealtAt; ++i) stepOnce();
    ASSERT_NE(lowest->sprite->getPositionY(), dealtAt) << "level " << level << ": the deal never fell in";
    engine::memory::open(kWindow);  // every level start is a fresh director: draw this one's frames
    std::vector<std::vector<uint8_t>> frames;
    bool fell_through = false;
    for (int i = 0; i < 110; ++i) {  // the deal lands within a second and a half
        stepOnce();
        frames.push_back(cellPixels(column, top));
        // a piece of this column is somewhere inside the hole's square
        for (int y = 0; y < top; ++y) {
            const Ball* b = layer->board->ball_at(column, y);
            if (b == nullptr || b->sprite == nullptr) continue;
            const float gap = std::abs(b->sprite->getPositionY() - layer->board->cell_position(column, top).y);
            if (gap < layer->board->board_size.height / 16.0f) fell_through = true;
        }
    }
    ASSERT_TRUE(fell_through) << "level " << level << ": no piece passed the hole during the deal";
    const std::vector<uint8_t>& rest = frames.back();
    for (size_t i = 0; i < frames.size(); ++i) {
        size_t differing = 0;
        for (size_t k = 0; k < rest.size(); ++k) differing += std::abs(int(frames[i][k]) - int(rest[k])) > 24;
        EXPECT_LT(differing, rest.size() / 50) << "level " << level << ", frame " << i + 1 << ": the hole at column "
                                               << column << " shows something over it";
    }
}

// The hint's arrows stand on the cells around the hinted piece: wherever the piece is, none falls
// beyond the board or over a hole.
TEST_F(HeadlessLevel, TheHintsArrowsStayOnTheBoardsCells) {
    for (int level : {20, 33, 37, 43, 65, 75, 80, 85, 112, 139}) {
        ASSERT_NE(start(level), nullptr);
        playUntilClockRuns();
        Gamebody* board = layer->board;
        const float cellSide = board->board_size.width / Gamebody::kSize;
        for (int x = 0; x < Gamebody::kSize; ++x) {
            for (int y = 0; y < Gamebody::kSize; ++y) {
                if (board->piece_at(x, y)->colour == BALL_NULL) continue;
                board->hint_sprite->setVisible(false);
                board->hint_point = board->cell_position(x, y);
                board->hint_found = true;
                stepOnce();
                ASSERT_TRUE(board->hint_sprite->isVisible());
                int shown = 0;
                for (engine::Sprite* arrow : board->hint_arrows) {
                    if (!arrow->isVisible()) continue;
                    ++shown;
                    // the arrow's far end at the top of its swing, in board units
                    const engine::Vec2 mid = board->hint_sprite->convertToWorldSpace(arrow->getPosition());
                    const engine::Vec2 at = board->convertToNodeSpace(mid);
                    const int cx = int(std::floor(at.x / cellSide)), cy = int(std::floor(at.y / cellSide));
                    const Piece* under = board->piece_at(cx, cy);
                    EXPECT_TRUE(under != nullptr && under->colour != BALL_NULL)
                        << "level " << level << ", hint at (" << x << ", " << y << "): an arrow at (" << cx << ", "
                        << cy << ") is off the board's cells";
                }
                EXPECT_GT(shown, 0) << "level " << level << ", hint at (" << x << ", " << y << ")";
            }
        }
    }
}

}  // namespace
