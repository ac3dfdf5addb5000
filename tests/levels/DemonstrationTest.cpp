// The played demonstration (level 0) on its shipped board: every scripted swap makes its line, the
// player never gets the board, each message can be read inside the window, and the level leaves.
#include "LevelSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kScriptedSwaps = 11;
constexpr int kDemonstrationFrames = 90 * 60;  // the script takes about a minute

class Demonstration : public LevelScene {};

/// The panel's corners in window points.
engine::Rect window_box(const engine::Sprite& panel) {
    const engine::Size size = panel.getContentSize();
    const engine::Vec2 a = panel.convertToWorldSpace(engine::Vec2{0.0f, 0.0f});
    const engine::Vec2 b = panel.convertToWorldSpace(engine::Vec2{size.width, size.height});
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST_F(Demonstration, EveryScriptedSwapMakesItsLineAndEveryMessageIsOnScreen) {
    ASSERT_NE(start(0), nullptr);
    Gamebody* board = layer->board;
    board->retain();  // read after the scene has gone
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    int frames_with_touch = 0, frames_off_screen = 0;
    bool closing_message_shown = false;
    for (int f = 0; f < kDemonstrationFrames && running<HelloWorld>() == layer; ++f) {
        stepOnce();
        if (board->guide_started && board->isTouchEnabled()) ++frames_with_touch;
        if (board->guide_panel->getOpacity() == 0) continue;
        const engine::Rect box = window_box(*board->guide_panel);
        if (box.origin.y < 0.0f || box.origin.y + box.size.height > win.height) ++frames_off_screen;
        closing_message_shown = closing_message_shown || board->guide_text->textureName() == "firsttalk/13.png";
    }
    EXPECT_NE(running<HelloWorld>(), layer) << "the demonstration leaves by itself";
    EXPECT_EQ(board->swap_count, kScriptedSwaps);
    EXPECT_EQ(countEffects(audio, "sound/wrongmove.mp3"), 0);
    EXPECT_EQ(frames_with_touch, 0);
    EXPECT_EQ(frames_off_screen, 0);
    EXPECT_TRUE(closing_message_shown);
    board->release();
}

// The closing message waits for the ninth swap's cascade to come to rest, and the tenth swap comes 4 s after it.
TEST_F(Demonstration, TheClosingMessageComesOnceTheNinthSwapHasSettled) {
    ASSERT_NE(start(0), nullptr);
    Gamebody* board = layer->board;
    int shownAt = -1, tenthAt = -1, swapsWhenShown = -1;
    bool settledWhenShown = false;
    for (int f = 0; f < kDemonstrationFrames && running<HelloWorld>() == layer && tenthAt < 0; ++f) {
        stepOnce();
        if (shownAt < 0 && board->guide_text->textureName() == "firsttalk/13.png") {
            shownAt = f;
            swapsWhenShown = board->swap_count;
            settledWhenShown = board->check_allstop();
        }
        if (shownAt >= 0 && board->swap_count == 10) tenthAt = f;
    }
    ASSERT_GE(shownAt, 0) << "no closing message";
    EXPECT_EQ(swapsWhenShown, 9);
    EXPECT_TRUE(settledWhenShown) << "shown while the pieces still moved";
    EXPECT_NEAR(tenthAt - shownAt, 4 * 60, 2) << "the tenth swap, 4 s after the message";
}

}  // namespace
