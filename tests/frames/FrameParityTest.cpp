// Every frame of a scripted play, shown as the window shows it (the repeat-frame filter redrawing only the parts
// that changed, over its kept underlay, and only those parts handed to the screen) and drawn whole beside it, must
// come out the same to the pixel, at window sizes whose scales round every way. A frame that differs fails the size
// and writes both pictures.
#include "AutoplayBot.h"
#include "Ball.h"
#include "BeginLayer.h"
#include "DialogueUnlock.h"
#include "LevelSceneFixture.h"
#include "SelectIsland.h"
#include "SelectStage.h"
#include "Taps.h"
#include "TipLayer.h"

#include "engine/backend/sdl/OffscreenPicture.h"
#include "engine/backend/sdl/SdlInternal.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlSurface.h"
#include "engine/backend/sdl/Viewport.h"
#include "engine/resources/ImageIO.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/RepeatFrameFilter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AffineTransform;
using engine::BlendMode;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Texture;

// One frame's draws as a list, so that a frame drawn exactly as the last one need not be drawn whole again.
struct DrawList {
    enum class Step { Textured, Solid, PushClip, PopClip };
    struct Draw {
        Step step;
        engine::RefPtr<Texture> texture;
        Rect rect;
        AffineTransform m;
        Size size;
        Color4B color;
        BlendMode blend;
        bool operator==(const Draw& o) const {
            return step == o.step && texture.get() == o.texture.get() && rect.origin.x == o.rect.origin.x &&
                   rect.origin.y == o.rect.origin.y && rect.size.width == o.rect.size.width &&
                   rect.size.height == o.rect.size.height && m.a == o.m.a && m.b == o.m.b && m.c == o.m.c &&
                   m.d == o.m.d && m.tx == o.m.tx && m.ty == o.m.ty && size.width == o.size.width &&
                   size.height == o.size.height && color.r == o.color.r && color.g == o.color.g &&
                   color.b == o.color.b && color.a == o.color.a && blend == o.blend;
        }
    };
    Color4B clear;
    std::vector<Draw> draws;

    bool operator==(const DrawList& o) const {
        return clear.r == o.clear.r && clear.g == o.clear.g && clear.b == o.clear.b && clear.a == o.clear.a &&
               draws == o.draws;
    }

    void replayInto(engine::Renderer& r) const {
        r.beginFrame(clear);
        for (const Draw& d : draws) {
            switch (d.step) {
                case Step::Textured:
                    r.drawTexturedQuad(d.texture.get(), d.rect, d.m, d.size, d.color, d.blend);
                    break;
                case Step::Solid:
                    r.drawSolidQuad(d.m, d.size, d.color);
                    break;
                case Step::PushClip:
                    r.pushClip(d.rect);
                    break;
                case Step::PopClip:
                    r.popClip();
                    break;
            }
        }
        r.endFrame();
    }
};

// Hands every frame to the filter in front of the window and keeps it as a list for the whole redraw.
class TwinDraw : public engine::Renderer {
public:
    explicit TwinDraw(engine::RepeatFrameFilter& filter) : filter_(filter) {}

    void beginFrame(Color4B clear) override {
        frame_.clear = clear;
        frame_.draws.clear();
        filter_.beginFrame(clear);
    }
    void drawTexturedQuad(Texture* tex, const Rect& src, const AffineTransform& m, Size size, Color4B color,
                          BlendMode blend) override {
        frame_.draws.push_back({DrawList::Step::Textured, tex, src, m, size, color, blend});
        filter_.drawTexturedQuad(tex, src, m, size, color, blend);
    }
    void drawSolidQuad(const AffineTransform& m, Size size, Color4B color) override {
        frame_.draws.push_back({DrawList::Step::Solid, nullptr, Rect(), m, size, color, BlendMode::Normal});
        filter_.drawSolidQuad(m, size, color);
    }
    void pushClip(const Rect& worldRect) override {
        frame_.draws.push_back({DrawList::Step::PushClip, nullptr, worldRect, {}, {}, {}, BlendMode::Normal});
        filter_.pushClip(worldRect);
    }
    void popClip() override {
        frame_.draws.push_back({DrawList::Step::PopClip, nullptr, Rect(), {}, {}, {}, BlendMode::Normal});
        filter_.popClip();
    }
    void endFrame() override {
        filter_.endFrame();
        changed_ = !(frame_ == last_);
        if (changed_) std::swap(last_, frame_);
        ended_ = true;
    }

    /// Whether a frame ended since the last call, and whether it drew anything but what the one before it drew.
    bool takeFrame(bool& changed) {
        changed = changed_;
        const bool ended = ended_;
        ended_ = false;
        return ended;
    }
    [[nodiscard]] const DrawList& lastFrame() const { return last_; }

private:
    engine::RepeatFrameFilter& filter_;
    DrawList frame_, last_;
    bool changed_ = false, ended_ = false;
};

struct WindowCase {
    Size logical;
    int w, h;  // the window's pixels
};

std::string nameOf(const WindowCase& c) {
    return std::to_string(int(c.logical.width)) + "x" + std::to_string(int(c.logical.height)) + "_in_" +
           std::to_string(c.w) + "x" + std::to_string(c.h);
}

void PrintTo(const WindowCase& c, std::ostream* os) { *os << nameOf(c); }

// Window sizes whose scales from the 720 x 1280 picture (and one from 1080 x 1920, as `--size 1080x1920` opens on a
// screen 1400 pixels high) round up, down and not at all, with bars on either side or none.
const WindowCase kCases[] = {
    {{720.0f, 1280.0f}, 720, 1280},  {{720.0f, 1280.0f}, 432, 768},  {{1080.0f, 1920.0f}, 724, 1288},
    {{720.0f, 1280.0f}, 724, 1288},  {{720.0f, 1280.0f}, 558, 993},  {{720.0f, 1280.0f}, 601, 1067},
    {{720.0f, 1280.0f}, 1079, 1919}, {{720.0f, 1280.0f}, 480, 800},  {{720.0f, 1280.0f}, 397, 707},
    {{720.0f, 1280.0f}, 643, 1111},  {{720.0f, 1280.0f}, 800, 1280}, {{720.0f, 1280.0f}, 1280, 720},
};

#ifdef RADISH_FEWER_SIZES
// Parts past the window's left edge, a fill's rows against a picture's, bars on both sides.
const WindowCase kPlayed[] = {kCases[1], kCases[2], kCases[4], kCases[11]};
#else
const auto& kPlayed = kCases;
#endif

class FrameParity : public LevelScene, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        const WindowCase& c = GetParam();
        ASSERT_TRUE(engine::sdl::initHeadless(c.logical, Size(float(c.w), float(c.h)))) << engine::sdl::lastError();
        whole_ = engine::sdl::OffscreenPicture::open(c.logical, c.w, c.h);
        ASSERT_NE(whole_, nullptr);
        filter_.setTarget(engine::sdl::renderer());
        engine::Director::getInstance()->setFrameSize(c.logical);
        engine::Director::getInstance()->setRenderer(&twin_);
    }

    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        LevelScene::TearDown();
        engine::TextureCache::getInstance()->removeAllTextures();
        whole_.reset();
        engine::sdl::shutdown();
    }

    /// Runs frames, comparing each that drew something new with the same frame drawn whole.
    void play(int frames, const char* what) {
        for (int i = 0; i < frames && !differs_; ++i) {
            engine::Director::getInstance()->stepFrame(kFrame);
            ++frame_;
            bool changed = false;
            if (!twin_.takeFrame(changed)) continue;
            if (filter_.lastFramePassed()) present(what);
            if (changed) compare(what);
        }
    }

    /// What the screen shows of the window: the window's picture where it was handed over, whole or in parts, as the
    /// host presents it. A part reaching past the window is a fault of its own: window systems cut such a part
    /// differently (X11 shows nothing of one that starts left of the window).
    void present(const char* what) {
        std::vector<SDL_Rect> parts;
        const bool inParts = engine::sdl::currentRenderer()->takeRedrawnParts(parts);
        engine::Image drawn;
        ASSERT_TRUE(engine::sdl::surfaceToImage(SDL_GetWindowSurface(engine::sdl::currentWindow()), drawn));
        if (!inParts || shown_.rgba.size() != drawn.rgba.size()) {
            shown_ = std::move(drawn);
            return;
        }
        for (const SDL_Rect& r : parts) {
            if (r.x < 0 || r.y < 0 || r.x + r.w > drawn.width || r.y + r.h > drawn.height) {
                differs_ = true;
                ADD_FAILURE() << what << ", frame " << frame_ << ": a part handed to the screen reaches past the "
                              << drawn.width << " x " << drawn.height << " window: " << r.x << ", " << r.y << ", "
                              << r.w << " x " << r.h;
                return;
            }
            for (int y = r.y; y < r.y + r.h; ++y)
                std::copy_n(drawn.pixel(r.x, y), size_t(r.w) * 4, shown_.pixel(r.x, y));
        }
    }

    void compare(const char* what) {
        twin_.lastFrame().replayInto(*whole_->renderer());
        engine::Image& inParts = shown_;
        engine::Image drawnWhole;
        ASSERT_TRUE(whole_->readAll(drawnWhole));
        ASSERT_EQ(inParts.rgba.size(), drawnWhole.rgba.size());
        ++compared_;
        size_t differing = 0;
        int firstX = -1, firstY = -1;
        for (size_t i = 0; i < inParts.rgba.size(); i += 4) {
            if (std::equal(&inParts.rgba[i], &inParts.rgba[i] + 3, &drawnWhole.rgba[i])) continue;
            if (differing++ == 0) {
                firstX = int(i / 4) % inParts.width;
                firstY = int(i / 4) / inParts.width;
            }
        }
        if (differing == 0) return;
        differs_ = true;
        const std::string base = (std::filesystem::temp_directory_path() /
                                  ("radish-frame-" + nameOf(GetParam()) + "-" + std::to_string(frame_)))
                                     .string();
        engine::saveImagePng(inParts, base + "-in-parts.png");
        engine::saveImagePng(drawnWhole, base + "-whole.png");
        ADD_FAILURE() << what << ", frame " << frame_ << ": " << differing << " pixels differ, the first at (" << firstX
                      << ", " << firstY << "); both pictures in " << base << "-*.png\n"
                      << drawsOver(firstX, firstY);
    }

    /// The draws of the last frame whose quads cover a pixel of the picture, for the failure message.
    std::string drawsOver(int x, int y) const {
        const WindowCase& c = GetParam();
        const engine::Vec2 point =
            engine::sdl::Viewport::fit(c.logical, c.w, c.h).toLogical({float(x) + 0.5f, float(y) + 0.5f});
        const float px = point.x, py = point.y;
        std::string out;
        for (const DrawList::Draw& d : twin_.lastFrame().draws) {
            if (d.step != DrawList::Step::Textured && d.step != DrawList::Step::Solid) continue;
            const AffineTransform inv = d.m.invert();
            const engine::Vec2 local = inv.apply({px, py});
            if (local.x < -2 || local.y < -2 || local.x > d.size.width + 2 || local.y > d.size.height + 2) continue;
            char line[256];
            std::snprintf(
                line, sizeof line, "  %s src(%g %g %g %g) m(%g %g %g %g %g %g) size(%g %g) rgba(%d %d %d %d)%s\n",
                d.texture ? d.texture->path().c_str() : "fill", d.rect.origin.x, d.rect.origin.y, d.rect.size.width,
                d.rect.size.height, d.m.a, d.m.b, d.m.c, d.m.d, d.m.tx, d.m.ty, d.size.width, d.size.height, d.color.r,
                d.color.g, d.color.b, d.color.a, d.blend == BlendMode::Additive ? " added" : "");
            out += line;
        }
        return out;
    }

    /// Taps a node's middle and lets the tap be dispatched and answered.
    void tapOn(const engine::Node* n, const char* what, int frames = 2) {
        ASSERT_NE(n, nullptr) << what;
        taps::tap(n);
        play(frames, what);
    }

    void waitFor(const std::function<bool()>& ready, int most, const char* what) {
        for (int i = 0; i < most && !ready() && !differs_; ++i) play(1, what);
        ASSERT_TRUE(differs_ || ready()) << what << " never came";
    }

    engine::PictureButton* island(SelectIsland* map, int tag) {
        for (engine::Node* n : map->islandMenu()->getChildren()) {
            auto* item = dynamic_cast<engine::PictureButton*>(n);
            if (item && item->getTag() == tag) return item;
        }
        return nullptr;
    }

    engine::PictureButton* levelButton(SelectStage* stage, int tag) {
        for (engine::Node* n : stage->menu()->getChildren()) {
            auto* item = dynamic_cast<engine::PictureButton*>(n);
            if (item && item->getTag() == tag) return item;
        }
        return nullptr;
    }

    TempStore record_;
    engine::RepeatFrameFilter filter_;
    TwinDraw twin_{filter_};
    std::unique_ptr<engine::sdl::OffscreenPicture> whole_;
    engine::Image shown_;  // what the screen shows
    long frame_ = 0;
    int compared_ = 0;
    bool differs_ = false;
};

TEST_P(FrameParity, APlayDrawnInPartsShowsWhatItShowsDrawnWhole) {
    TempStore::set("UserAge", 30);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(TipLayer::scene());
    play(TipLayer::kShowTime * 60 + TipLayer::kFadeTime * 60 + 30, "the cover and its fade");
    BeginLayer* menu = running<BeginLayer>();
    ASSERT_NE(menu, nullptr);
    play(30, "the main menu");
    tapOn(findItem(menu, "button/start.png"), "start");
    waitFor([&] { return running<SelectIsland>() != nullptr; }, 90, "the island map");
    play(45, "the fade into the island map");
    SelectIsland* map = running<SelectIsland>();
    ASSERT_NE(map, nullptr);
    taps::drag({360.0f, 500.0f}, {300.0f, 640.0f}, 8, [&] { play(1, "dragging the map"); });
    play(40, "the map settling");
    tapOn(island(map, 1), "a closed island");
    ASSERT_NE(map->open_dialogue, nullptr);
    play(40, "the unlock tip");
    tapOn(findItem(map->open_dialogue, "button/close.png"), "closing the tip", 40);
    tapOn(island(map, 0), "the first island");
    waitFor([&] { return running<SelectStage>() != nullptr; }, 90, "the stage select");
    play(45, "the fade into the stage select");
    tapOn(levelButton(running<SelectStage>(), 0), "level 1");
    waitFor([&] { return running<HelloWorld>() != nullptr; }, 90, "level 1");
    layer = running<HelloWorld>();
    for (int page = 0; page < 3 && !differs_; ++page) {
        waitFor([&] { return layer->help_page && layer->help_page->getOpacity() == 255; }, 240, "a tutorial page");
        tapWindow();
        play(2, "turning a tutorial page");
    }
    AutoplayBot bot;
    bot.attach();
    play(240, "READY, GO and the first swaps");
    tapOn(findItem(layer, "play/ui/pause.png"), "pausing", 40);
    ASSERT_NE(layer->pause_menu, nullptr);
    tapOn(findItem(layer->pause_menu, "play/pause/resume.png"), "resuming", 30);
    play(900, "falls and cascades");
    bot.detach();
    EXPECT_GT(compared_, 300) << "frames that drew something new";
    std::printf("[ frames ] %s: %ld frames, %d compared\n", nameOf(GetParam()).c_str(), frame_, compared_);
}

// The still layers change too: an ice cover melting and a wood box breaking are redrawn in parts, over the kept
// underlay and under the board's frame, exactly as the frame drawn whole shows them.
TEST_P(FrameParity, AnIceCellMeltingAndAWoodBoxBreakingShowAsDrawnWhole) {
    Ball* ice = nullptr;
    Ball* wood = nullptr;
    for (int level = 17; level <= 64 && !(ice && wood); ++level) {
        start(level);
        ice = wood = nullptr;
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                Ball* b = layer->board->ball_at(x, y);
                if (!b || !b->sprite) continue;
                if (!ice && b->cover && b->kind == "ice") ice = b;
                if (!wood && b->colour == BALL_WOOD && b->wood_level >= 1) wood = b;
            }
        }
    }
    ASSERT_TRUE(ice && wood) << "a level with both ice and wood";
    // A level started anew resets the director: the frames go through the filter again, the first one whole.
    engine::Director::getInstance()->setFrameSize(GetParam().logical);
    engine::Director::getInstance()->setRenderer(&twin_);
    filter_.redrawNext();
    waitFor([&] { return layer->board->isTouchEnabled(); }, 240, "the clock running");
    // The pieces drop in from above the board after READY and GO.
    waitFor([&] { return ice->movable && wood->movable; }, 600, "the ice and the wood landed");
    play(30, "the board at rest");
    const int before = compared_;
    ice->downgrading();
    play(45, "an ice cover melting");
    // Broken by the board's own rule for a line beside it: the box gives up a layer, or breaks and the pieces above
    // fall into its cell.
    layer->board->check_around_remove(wood->col, wood->row);
    play(90, "a wood box breaking");
    EXPECT_GT(compared_ - before, 60) << "frames that drew something new";
    std::printf("[ frames ] %s: level %d, %d compared after the ice and the wood changed\n", nameOf(GetParam()).c_str(),
                layer->board->level, compared_ - before);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, FrameParity, ::testing::ValuesIn(kPlayed),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return nameOf(info.param); });

// What a redrawn part replays over the kept underlay (everything beneath the board's clip: the backdrop, the HUD's
// lower row, the board's back): each part's pictures, by file.
class PartRecorder : public engine::RecordingRenderer {
public:
    PartRecorder() { keeps = true; }
    [[nodiscard]] bool keepsUnderlay() const override { return true; }
    void beginUnderlay(Color4B /*clear*/, const Rect* /*part*/) override { inUnderlay_ = true; }
    void beginFrameOverUnderlay(Color4B clear, const Rect* part) override {
        inUnderlay_ = false;
        beginFrameOrPart(clear, part);
    }
    void beginPartialFrame(Color4B clear, const Rect& part) override {
        drawn.push_back({part, {}});
        RecordingRenderer::beginPartialFrame(clear, part);
    }
    void drawTexturedQuad(Texture* tex, const Rect& src, const AffineTransform& m, Size size, Color4B color,
                          BlendMode blend) override {
        if (!inUnderlay_ && !drawn.empty() && tex) drawn.back().pictures.push_back(tex->path());
        RecordingRenderer::drawTexturedQuad(tex, src, m, size, color, blend);
    }
    void endFrame() override { inUnderlay_ = false; }

    struct Part {
        Rect rect;
        std::vector<std::string> pictures;
    };
    /// The pictures replayed into the parts that take in a point.
    [[nodiscard]] std::vector<std::string> picturesAt(engine::Vec2 p) const {
        std::vector<std::string> out;
        for (const Part& part : drawn)
            if (part.rect.containsPoint(p)) out.insert(out.end(), part.pictures.begin(), part.pictures.end());
        return out;
    }
    std::vector<Part> drawn;

private:
    bool inUnderlay_ = false;
};

using MovingPiece = LevelScene;

// A piece moving inside the board redraws two layers: the kept underlay and the pieces it reaches. The board's frame
// is drawn over the pieces, but its open middle changes nothing there; under its border it is drawn again.
TEST_F(MovingPiece, RedrawsTheKeptUnderlayAndThePiecesOnly) {
    engine::sdl::initHeadless(Size(720.0f, 1280.0f));
    start(3);
    playUntilClockRuns();
    step(180);  // the board dealt and at rest
    layer->board->pauseActivityWithin();
    PartRecorder target;
    engine::RepeatFrameFilter filter(&target);
    engine::Director::getInstance()->setRenderer(&filter);
    step(2);
    const auto isPiece = [](const std::string& file) { return file.rfind("play/item/", 0) == 0; };
    const struct {
        const char* what;
        int col, row;
        bool frameRedrawn;
    } cases[] = {{"in the middle", 3, 3, false}, {"beside it", 4, 2, false}, {"in the top row", 3, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Sprite* piece = layer->board->ball_at(c.col, c.row)->sprite;
        target.drawn.clear();
        piece->setPosition(piece->getPosition() + engine::Vec2(4.0f, -3.0f));
        step(1);
        const engine::Vec2 at = piece->convertToWorldSpace(piece->getAnchorPointInPoints());
        const std::vector<std::string> pictures = target.picturesAt(at);
        ASSERT_FALSE(pictures.empty()) << "the piece's place is redrawn";
        const auto frames = std::count(pictures.begin(), pictures.end(), std::string("play/matrix_side.png"));
        EXPECT_EQ(frames > 0, c.frameRedrawn);
        for (const std::string& file : pictures)
            EXPECT_TRUE(isPiece(file) || file == "play/matrix_side.png") << file << " is redrawn over the underlay";
    }
    engine::Director::getInstance()->setRenderer(nullptr);
    engine::sdl::shutdown();
}

}  // namespace
