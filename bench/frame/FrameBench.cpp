// Cost of one frame of a scene shaped like a level: a full-screen background, 64 pieces,
// 150 effect sprites each running an action and 4 labels, at 720x1280. Prints the median
// microseconds per frame (and the 99th percentile) for the logic alone and for logic plus drawing, and the share
// of the 16.7 ms frame budget. Offscreen with the software renderer by default; with --window in a real window
// with the renderer SDL picks there (SDL_RENDER_DRIVER=software for the software one). Offscreen, it then prints the
// cost of a board at rest under its frame while one piece falls, drawn through the repeat-frame filter in parts.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/testing/EngineReset.h"

namespace {

using namespace engine;

constexpr Size kWindow{720.0f, 1280.0f};
// These frames run in full, but their times are thrown away.
constexpr int kWarmupFrames = 30;
constexpr int kMeasuredFrames = 600;
constexpr double kBudgetMicros = 1e6 / 60.0;

// Makes a w by h picture of one colour, darkened to 0.6 at row 0 and rising towards full strength
// at the last row. For a red of 230 and a height of 80, row 0 gets 138 and row 40 about 184. With
// round set, pixels outside the inscribed ellipse become transparent.
Texture* gradient(int w, int h, Color3B c, bool round) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.pixel(x, y);
            const float fy = static_cast<float>(y), fh = static_cast<float>(h);
            const float shade = 0.6f + 0.4f * fy / fh;
            p[0] = static_cast<uint8_t>(static_cast<float>(c.r) * shade);
            p[1] = static_cast<uint8_t>(static_cast<float>(c.g) * shade);
            p[2] = static_cast<uint8_t>(static_cast<float>(c.b) * shade);
            // The half pixel measures from pixel centres, which keeps the shape symmetric: at
            // width 80, x = 0 gives -0.49375 and x = 79 gives 0.49375. A corner pixel then sums to
            // about 0.49, above 0.25, and is cut away.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
            const float dy = (fy + 0.5f) / fh - 0.5f;
            p[3] = (!round || dx * dx + dy * dy < 0.25f) ? 255 : 0;
        }
    return Texture::createWithImage(std::move(image));
}

// An opaque white strip of 11 cells, each 24 by 32. The count fits labels that start at '/', since
// '/' and the digits 0 to 9 are consecutive characters; the cells carry no digit shapes.
Texture* digitAtlas() {
    Image image;
    image.width = 11 * 24;
    image.height = 32;
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    return Texture::createWithImage(std::move(image), "bench/digits");
}

// Builds its whole scene and starts it in the constructor, so the window and the frame size must
// be set up before one is made. The label pointers kept for tick belong to nodes of that scene and
// are usable only while it lives.
class LevelShapedScene {
public:
    LevelShapedScene() {
        scene_ = Scene::create();
        Sprite* background = Sprite::createWithTexture(gradient(720, 1280, {90, 160, 220}, false));
        background->setPosition(kWindow.width / 2.0f, kWindow.height / 2.0f);
        scene_->addChild(background, -10);
        addPieces();
        addEffects();
        addLabels();
        Director::getInstance()->runWithScene(scene_);
    }

    // The HUD changes every frame, as a running score does.
    void tick(int frame) {
        score_->setString(std::to_string(frame * 50));
        // Minutes and seconds at 60 frames a second, without zero padding: frame 3725 gives "1/2".
        clock_->setString(std::to_string(frame / 3600) + "/" + std::to_string(frame / 60 % 60));
        // This text changes on ten of the 600 measured frames in each run, too few to shift the
        // median much but enough to show in the 99th percentile.
        if (frame % 60 == 0) hint_->setString("连击 " + std::to_string(frame / 60));
    }

private:
    void addPieces() {
        const Color3B colours[] = {{230, 60, 60},  {60, 170, 80},  {60, 110, 230},
                                   {240, 200, 40}, {170, 80, 200}, {250, 140, 40}};
        std::vector<Texture*> faces;
        for (const Color3B& c : colours) faces.push_back(gradient(80, 80, c, true));
        Node* board = Node::create();
        board->setPosition(40.0f, 300.0f);
        scene_->addChild(board);
        for (int i = 0; i < 64; ++i) {
            // 7 leaves 1 when divided by 6, so the faces simply cycle through the six colours.
            Sprite* piece = Sprite::createWithTexture(faces[static_cast<size_t>(i * 7 % 6)]);
            const int column = i / 8, row = i % 8;
            // Pieces fill column by column from the bottom: i = 10 is column 1, row 2, at 120, 200
            // on the board and so at 160, 500 in the scene.
            piece->setPosition(40.0f + 80.0f * static_cast<float>(column), 40.0f + 80.0f * static_cast<float>(row));
            board->addChild(piece);
        }
    }

    void addEffects() {
        Texture* spark = gradient(40, 40, {255, 240, 160}, true);
        for (int i = 0; i < 150; ++i) {
            Sprite* effect = Sprite::createWithTexture(spark);
            // The two multipliers scatter the sprites over the board's 640 by 640 area without
            // random numbers, so every run draws the same picture. For i = 20 the place is 140,
            // 720.
            effect->setPosition(40.0f + static_cast<float>(i * 37 % 640), 300.0f + static_cast<float>(i * 53 % 640));
            // Even sprites blend additively and odd ones normally, so neighbours in the drawing
            // order differ in blend mode.
            effect->setBlendAdditive(i % 2 == 0);
            scene_->addChild(effect, 5);
            // Every part takes one second and ends where it began: out and back, one full turn,
            // faded to 80 and up to 255 again. The sprites therefore never drift away, and the
            // load stays even however long the run is.
            effect->runAction(RepeatForever::create(Spawn::create(
                {Sequence::ofPair(MoveBy::create(0.5f, Vec2(30.0f, 40.0f)), MoveBy::create(0.5f, Vec2(-30.0f, -40.0f))),
                 RotateBy::create(1.0f, 360.0f),
                 Sequence::ofPair(FadeTo::create(0.5f, 80), FadeTo::create(0.5f, 255))})));
        }
    }

    void addLabels() {
        Texture* atlas = digitAtlas();
        // Cell size and first character must match the strip digitAtlas makes.
        score_ = DigitLabel::createWithTexture("0", atlas, 24, 32, '/');
        score_->setPosition(40.0f, 1180.0f);
        scene_->addChild(score_, 10);
        clock_ = DigitLabel::createWithTexture("0/00", atlas, 24, 32, '/');
        clock_->setPosition(500.0f, 1180.0f);
        scene_->addChild(clock_, 10);
        hint_ = LabelText::create("连击 0", "Arial", 36.0f);
        hint_->setPosition(360.0f, 1100.0f);
        scene_->addChild(hint_, 10);
        LabelText* title = LabelText::create("第 1 关", "Arial", 40.0f);
        title->setPosition(360.0f, 1230.0f);
        scene_->addChild(title, 10);
    }

    Scene* scene_ = nullptr;
    DigitLabel* score_ = nullptr;
    DigitLabel* clock_ = nullptr;
    LabelText* hint_ = nullptr;
};

// A board at rest under its frame, with one piece falling down a column: what play costs through the repeat-frame
// filter, which redraws only the parts that changed over the kept underlay.
class FallingPieceScene {
public:
    FallingPieceScene() {
        scene_ = Scene::create();
        Sprite* background = Sprite::createWithTexture(gradient(720, 1280, {120, 190, 110}, false));
        background->setPosition(kWindow.width / 2.0f, kWindow.height / 2.0f);
        scene_->addChild(background, -10);
        Sprite* back = Sprite::createWithTexture(gradient(640, 640, {240, 235, 220}, false));
        back->setPosition(360.0f, 620.0f);
        scene_->addChild(back);
        // The box covers the same square as the back picture, x 40 to 680 and y 300 to 940, and
        // its children are placed from its lower left corner.
        ClipBox* box = ClipBox::create(Size(640.0f, 640.0f));
        box->setPosition(40.0f, 300.0f);
        scene_->addChild(box, 1);
        const Color3B colours[] = {{230, 60, 60}, {60, 170, 80}, {60, 110, 230}, {240, 200, 40}};
        std::vector<Texture*> faces;
        for (const Color3B& c : colours) faces.push_back(gradient(80, 80, c, true));
        for (int column = 0; column < 8; ++column) {
            for (int row = 0; row < 8; ++row) {
                Sprite* piece = Sprite::createWithTexture(faces[static_cast<size_t>((column + row) % 4)]);
                piece->setPosition(40.0f + 80.0f * static_cast<float>(column), 40.0f + 80.0f * static_cast<float>(row));
                box->addChild(piece);
                // The top piece of column 3 starts at y 600, the height tick gives at frame 0. It
                // then drops 5 a frame, to 5 at frame 119, which is below the bottom row's 40 and
                // partly outside the box.
                if (column == 3 && row == 7) falling_ = piece;
            }
        }
        // 664 is the board's 640 plus a border of 12 on both sides, so the ring lies just outside
        // the pieces.
        Sprite* frame = Sprite::createWithTexture(ring(664, 12));
        frame->setPosition(360.0f, 620.0f);
        scene_->addChild(frame, 2);
        Director::getInstance()->replaceScene(scene_);
    }

    // The piece falls from the top row to the bottom and starts again.
    void tick(int frame) { falling_->setPositionY(600.0f - static_cast<float>(frame % 120) * 5.0f); }

private:
    static Texture* ring(int side, int border) {
        Image image;
        image.width = image.height = side;
        image.rgba.assign(static_cast<size_t>(side) * side * 4, 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Inner pixels keep the zero alpha they were filled with, leaving the board
                // visible through the ring.
                if (x >= border && y >= border && x < side - border && y < side - border) continue;
                uint8_t* p = image.pixel(x, y);
                p[0] = 150, p[1] = 100, p[2] = 40, p[3] = 255;
            }
        return Texture::createWithImage(std::move(image));
    }

    Scene* scene_ = nullptr;
    Sprite* falling_ = nullptr;
};

// Both values are in microseconds.
struct Figures {
    double median = 0.0, p99 = 0.0;
};

// Runs any scene kind that has tick(int). A null renderer leaves the logic alone to be timed. The
// frame counter belongs to the caller and is advanced here, so a following run can carry on the
// same numbering.
template <class SceneKind>
Figures measure(SceneKind& scene, Renderer* renderer, int& frame) {
    Director* director = Director::getInstance();
    director->setRenderer(renderer);
    std::vector<double> micros;
    for (int i = 0; i < kWarmupFrames + kMeasuredFrames; ++i, ++frame) {
        auto start = std::chrono::steady_clock::now();
        scene.tick(frame);
        director->stepFrame(1.0f / 60.0f);
        if (renderer) sdl::present();  // SDL queues drawing until the frame is shown
        auto end = std::chrono::steady_clock::now();
        if (i >= kWarmupFrames) micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    // With 600 sorted samples these are entries 300 and 594. There must be at least one sample, or
    // the indexing runs past the end.
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100]};
}

// The percentages are shares of one frame at 60 a second: 8333 microseconds prints as 50.0%.
void report(const char* what, const Figures& f) {
    std::printf("%-28s median %8.1f us/frame  (%5.1f%% of the 16.7 ms budget)  p99 %8.1f us (%5.1f%%)\n", what,
                f.median, 100.0 * f.median / kBudgetMicros, f.p99, 100.0 * f.p99 / kBudgetMicros);
}

}  // namespace

int main(int argc, char** argv) {
    const bool inWindow = argc > 1 && std::string(argv[1]) == "--window";
    if (!sdl::initWindow(kWindow, !inWindow, false)) {
        std::fprintf(stderr, "bench_frame: cannot open the window: %s\n", sdl::lastError().c_str());
        return 1;
    }
    Director::getInstance()->setFrameSize(kWindow);
    LevelShapedScene scene;
    int frame = 0;
    std::printf(
        "frame of a level-shaped scene at 720x1280: 1 background, 64 pieces, 150 effects, 4 labels; "
        "%d frames measured\n",
        kMeasuredFrames);
    report("logic only", measure(scene, nullptr, frame));
    // The counter goes on from 630 here, so the score and clock keep running instead of jumping
    // back.
    const Figures drawing = measure(scene, sdl::renderer(), frame);
    report(inWindow ? "logic + drawing in a window" : "logic + software drawing", drawing);
    std::printf("drawn-frame-us median %.1f p99 %.1f\n", drawing.median, drawing.p99);
    if (!inWindow) {
        FallingPieceScene falling;
        RepeatFrameFilter filter(sdl::renderer());
        // Starting again from 0 puts the piece at the top of its fall.
        frame = 0;
        const Figures parts = measure(falling, &filter, frame);
        report("one piece falling, in parts", parts);
        // The filter is also in place during the warm-up, so its counts are not limited to the
        // measured frames.
        std::printf("falling-piece-us median %.1f p99 %.1f (%lu frames drawn in parts, %lu whole)\n", parts.median,
                    parts.p99, filter.framesInParts(), filter.framesPassed() - filter.framesInParts());
    }
    // The director still holds the last renderer it was given, which after the offscreen run is a
    // filter whose scope has ended. It must be cleared before another frame is stepped, and the
    // engine is reset while SDL is still up.
    Director::getInstance()->setRenderer(nullptr);
    engine::test_seam::resetEngine();
    sdl::shutdown();
    return 0;
}
