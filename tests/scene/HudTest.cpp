// The HUD: score count-up, time-bar star markers, radish counter, level label and energy bar.
#include "LevelSceneFixture.h"

namespace {

// Runs a level frame by frame and checks what the HUD shows. The tests start a level, set the
// score, clock, counters or energy directly, step some frames and then read labels, opacities,
// positions and scales. The score helper raises the board's score and steps until the shown score
// has caught up, checking at each frame that it neither falls nor passes the target; its limit of
// 1000 frames ends the loop if the score never arrives.
int framesToCatchUp(LevelScene& t, HelloWorld* layer, int jump) {
    layer->board->score += jump;
    int frames = 0;
    int last = layer->shown_score;
    while (layer->shown_score < layer->board->score && frames < 1000) {
        t.stepOnce();
        ++frames;
        EXPECT_GE(layer->shown_score, last);
        EXPECT_LE(layer->shown_score, layer->board->score) << "never overshoots";
        last = layer->shown_score;
    }
    return frames;
}

TEST_F(LevelScene, ScoreCountUpCatchesUpAThousandIn44FramesAndAHundredIn25) {
    start(5);
    EXPECT_EQ(framesToCatchUp(*this, layer, 1000), 44);
    EXPECT_EQ(layer->score_label->getString(), "1000");
    // The shown score starts from the 1000 reached above, so only the new difference of 100 is
    // counted up.
    EXPECT_EQ(framesToCatchUp(*this, layer, 100), 25);
    EXPECT_EQ(layer->score_label->getString(), "1100");
}

TEST_F(LevelScene, StarMarkersFadeWhenTheBarFallsToThem) {
    start(5);
    playUntilClockRuns();
    // Keeps the clock from running, so the bar still stands at exactly 60 after the 62 frames
    // stepped below.
    layer->board->freeze_time = 10000.0f;
    setClock(60.1f, 100);
    step(1);
    EXPECT_EQ(layer->time_stars[2]->getOpacity(), 255);
    // The limit itself counts as lost: at 60.1 percent the third star is still full, at 60.0 it
    // starts to fade.
    setClock(60.0f, 100);
    step(1);
    EXPECT_EQ(layer->time_stars[2]->getOpacity(), 254) << "lost from this frame on";
    EXPECT_EQ(layer->time_stars[1]->getOpacity(), 255);
    step(61);
    EXPECT_EQ(layer->time_stars[2]->getOpacity(), 0) << "faded out over 1 s";
    EXPECT_FLOAT_EQ(layer->time_bar->getPercentage(), 60.0f);

    // At 20 percent the second star fades too, while the first is still held.
    setClock(20.0f, 100);
    step(1);
    EXPECT_LT(layer->time_stars[1]->getOpacity(), 255);
    EXPECT_EQ(layer->time_stars[0]->getOpacity(), 255);
}

// Where a HUD picture belongs, in percent, so the table holds for any window size. In a window of
// 720 x 1280, the values 5, 95 and 8 mean position 36, 1216 and a shown width of 57.6.
struct HudPlace {
    const char* picture;
    float x, y;         // percent of the window
    float screenWidth;  // percent of the window width, 0 when the picture keeps its own size
};

TEST_F(LevelScene, HudPartsSitAtTheirPercentPointsOfTheWindow) {
    start(5);
    const engine::Size win = layer->win_size;
    const HudPlace places[] = {
        {"play/ui/level.png", 5, 95, 8},   {"play/ui/pause.png", 92, 95, 10},  {"play/ui/score_back.png", 40, 95, 35},
        {"play/ui/luobo.png", 65, 95, 10}, {"play/background.png", 50, 50, 0}, {"play/menu-black.png", 50, 50, 0},
    };
    for (const HudPlace& place : places) {
        engine::Node* node = findItem(layer, place.picture);  // a button, or else a plain picture
        if (!node) node = findSprite(layer, place.picture);
        ASSERT_NE(node, nullptr) << place.picture;
        EXPECT_NEAR(node->getPositionX(), win.width * place.x / 100, 0.01f) << place.picture;
        EXPECT_NEAR(node->getPositionY(), win.height * place.y / 100, 0.01f) << place.picture;
        if (place.screenWidth > 0) {
            // The content size is the size before scaling, so it is multiplied by the scale to get
            // the width on screen.
            EXPECT_NEAR(node->getContentSize().width * node->getScale(), win.width * place.screenWidth / 100, 0.01f)
                << place.picture;
        }
    }

    // The time bar is half the window wide, centred at 30 % of the width, three of its heights below the board;
    // the energy bar sits one bar height above it, shifted by a fifth of the bar picture.
    engine::Sprite* back = findSprite(layer, "play/ui/timebar_back.png");
    ASSERT_NE(back, nullptr);
    const engine::Size backSize = back->getContentSize();
    EXPECT_NEAR(backSize.width * back->getScaleX(), win.width * 0.5f, 0.01f);
    EXPECT_NEAR(back->getPositionX(), win.width * 0.3f, 0.01f);
    EXPECT_NEAR(back->getPositionY(), win.height * 0.31f - 3 * backSize.height, 0.01f);
    // The shift is measured on the bar picture at its own size, not on the scaled background
    // behind it.
    const float barWidth = engine::Sprite::create("play/ui/timebar.png")->getContentSize().width;
    EXPECT_NEAR(layer->board->energy_bar->getPositionX(), back->getPositionX() + 0.2f * barWidth, 0.01f);
    EXPECT_NEAR(layer->board->energy_bar->getPositionY(), back->getPositionY() + backSize.height, 0.01f);
    EXPECT_EQ(findSprite(layer, "play/menu-black.png")->getOpacity(), 0);
}

TEST_F(LevelScene, RadishCounterAndLevelLabel) {
    start(5);
    layer->board->luobo_count = 3;
    layer->board->luobo_target = 12;
    step(1);
    EXPECT_EQ(layer->luobo_label->getString(), "3/12");
    engine::Sprite* label = findSprite(layer, "play/ui/level.png");
    ASSERT_NE(label, nullptr);
    const float normal = label->getScale();

    start(120);
    // Starting another level builds the HUD again, so the sprite is looked up anew; only the scale
    // saved as a number is carried over.
    label = findSprite(layer, "play/ui/level.png");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getScale(), normal * 0.7f) << "three digits need a smaller label";
}

// A slot and the fill inside it carry the same tag, hence the two lookups with one number. The
// first result is used unchecked, so the slot must exist; 1 to 4 are used here.
engine::Node* fill(HelloWorld* layer, int slot) {
    return layer->board->energy_bar->getChildByTag(slot)->getChildByTag(slot);
}

TEST_F(LevelScene, EnergyIsCappedAtFourAndLightsTheBarOnce) {
    start(5);
    layer->energy_add(3);
    EXPECT_EQ(layer->board->energy, 3);
    EXPECT_EQ(countEffects(audio, "sound/magic.mp3"), 1);
    // At 60 frames a second, 50 frames are about 0.83 s, just past the delay. The third fill has
    // begun to grow and the fourth, not yet earned, stays at zero.
    step(50);  // 0.8 s later the three slots grow
    EXPECT_FALSE(layer->board->energy_full);
    EXPECT_GT(fill(layer, 3)->getScale(), 0.0f);
    EXPECT_EQ(fill(layer, 4)->getScale(), 0.0f);

    layer->energy_clean();  // only a full bar is emptied
    EXPECT_EQ(layer->board->energy, 3);

    // 3 + 2 would be 5, but the energy stops at 4.
    layer->energy_add(2);
    EXPECT_EQ(layer->board->energy, 4);
    // Half a second is still within the delay, so the first fill's scale is noted before the new
    // growth begins. If the growth started again for every slot, the value would differ 30 frames
    // later.
    step(30);
    const float grown = fill(layer, 1)->getScale();
    step(30);
    EXPECT_TRUE(layer->board->energy_full);
    EXPECT_FLOAT_EQ(fill(layer, 1)->getScale(), grown) << "an already grown fill is not animated again";
    step(30);
    EXPECT_FLOAT_EQ(fill(layer, 4)->getScale(), 1.0f);

    layer->energy_clean();
    EXPECT_EQ(layer->board->energy, 0);
    EXPECT_FALSE(layer->board->energy_full);
    // No frame is stepped after the cleaning, so the fills have to drop to zero at once and not by
    // an animation.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(fill(layer, slot)->getScale(), 0.0f);
}

}  // namespace
