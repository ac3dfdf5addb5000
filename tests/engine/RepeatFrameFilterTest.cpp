// Frames that look exactly like the last one passed on are held back; any change, a new target or a redraw request
// lets the next frame through whole.
#include "engine/Engine.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine;

namespace {

Texture* solidTexture() {
    Image image;
    image.width = image.height = 2;
    image.rgba.assign(16, 255);
    return Texture::createWithImage(image, "solid");
}

// One frame through the filter as the director draws it: a clip around a textured and a solid quad.
void drawFrame(RepeatFrameFilter& filter, Texture* tex, float x, Color4B tint = Color4B(255, 255, 255, 255),
               Color4B clear = Color4B(0, 0, 0, 255)) {
    filter.beginFrame(clear);
    filter.pushClip(Rect(0, 0, 100, 100));
    filter.drawTexturedQuad(tex, Rect(0, 0, 2, 2), AffineTransform::translation(x, 5), Size(2, 2), tint,
                            BlendMode::Normal);
    filter.drawSolidQuad(AffineTransform::identity(), Size(10, 10), Color4B(9, 9, 9, 255));
    filter.popClip();
    filter.endFrame();
}

TEST(RepeatFrameFilter, PassesAFrameOnOnlyWhenSomethingInItChanged) {
    RecordingRenderer target;
    RepeatFrameFilter filter(&target);
    Texture* tex = solidTexture();
    Texture* other = solidTexture();
    struct Step {
        const char* what;
        std::function<void()> draw;
        bool passed;
    } const steps[] = {
        {"the first frame", [&] { drawFrame(filter, tex, 1); }, true},
        {"the same again", [&] { drawFrame(filter, tex, 1); }, false},
        {"moved a point", [&] { drawFrame(filter, tex, 2); }, true},
        {"still", [&] { drawFrame(filter, tex, 2); }, false},
        {"another picture", [&] { drawFrame(filter, other, 2); }, true},
        {"another tint", [&] { drawFrame(filter, other, 2, Color4B(255, 255, 255, 128)); }, true},
        {"another clear colour",
         [&] { drawFrame(filter, other, 2, Color4B(255, 255, 255, 128), Color4B(1, 0, 0, 255)); }, true},
        {"a redraw asked for",
         [&] {
             filter.redrawNext();
             drawFrame(filter, other, 2, Color4B(255, 255, 255, 128), Color4B(1, 0, 0, 255));
         },
         true},
        {"a position that is not a number", [&] { drawFrame(filter, tex, std::nanf("")); }, true},
        {"and again: never equal", [&] { drawFrame(filter, tex, std::nanf("")); }, true},
    };
    int framesSeen = 0;
    for (const Step& s : steps) {
        target.clear();
        s.draw();
        EXPECT_EQ(filter.lastFramePassed(), s.passed) << s.what;
        if (s.passed) {
            ++framesSeen;
            EXPECT_EQ(target.commands.size(), 2u) << s.what << ": passed on whole";
            EXPECT_EQ(target.clipDepth, 0) << s.what;
        } else {
            EXPECT_TRUE(target.commands.empty()) << s.what;
        }
        EXPECT_EQ(target.frames, framesSeen) << s.what;
    }
    EXPECT_EQ(filter.framesPassed(), static_cast<unsigned long>(framesSeen));
}

TEST(RepeatFrameFilter, ANewTargetGetsTheNextFrameAndNoTargetGetsNone) {
    RecordingRenderer first, second;
    RepeatFrameFilter filter;
    Texture* tex = solidTexture();
    drawFrame(filter, tex, 1);
    EXPECT_FALSE(filter.lastFramePassed()) << "nowhere to pass it";
    filter.setTarget(&first);
    drawFrame(filter, tex, 1);
    EXPECT_EQ(first.frames, 1);
    filter.setTarget(&second);
    drawFrame(filter, tex, 1);
    EXPECT_EQ(second.frames, 1) << "a window made anew shows nothing until drawn";
    drawFrame(filter, tex, 1);
    EXPECT_EQ(second.frames, 1);
}

// The filter keeps the last frame's pictures: one freed and another made at its address cannot pass for it.
TEST(RepeatFrameFilter, HoldsThePicturesOfTheLastFrame) {
    RecordingRenderer target;
    RepeatFrameFilter filter(&target);
    Texture* tex = solidTexture();
    tex->retain();  // ours, to look at it
    drawFrame(filter, tex, 1);
    FramePool::drain();
    EXPECT_EQ(tex->getReferenceCount(), 2u) << "ours and the filter's";
    drawFrame(filter, solidTexture(), 1);
    EXPECT_EQ(tex->getReferenceCount(), 1u) << "let go once another frame passed";
    tex->release();
}

}  // namespace

namespace {

bool covers(const Rect& part, const Rect& r) {
    return part.getMinX() <= r.getMinX() && part.getMinY() <= r.getMinY() && part.getMaxX() >= r.getMaxX() &&
           part.getMaxY() >= r.getMaxY();
}

bool anyCovers(const std::vector<Rect>& parts, const Rect& r) {
    for (const Rect& p : parts)
        if (covers(p, r)) return true;
    return false;
}

// A frame of a few pieces: a background, then 10x10 pieces at the given x positions along y = 50, an optional
// clipped strip.
void drawPieces(RepeatFrameFilter& filter, Texture* tex, const std::vector<float>& xs, float clipWidth = 0.0f) {
    filter.beginFrame(Color4B(0, 0, 0, 255));
    filter.drawSolidQuad(AffineTransform::identity(), Size(400, 400), Color4B(20, 40, 60, 255));
    for (float x : xs)
        filter.drawTexturedQuad(tex, Rect(0, 0, 2, 2), AffineTransform::translation(x, 50), Size(10, 10),
                                Color4B(255, 255, 255, 255), BlendMode::Normal);
    if (clipWidth > 0.0f) {
        filter.pushClip(Rect(0, 300, clipWidth, 20));
        filter.drawSolidQuad(AffineTransform::translation(0, 300), Size(400, 20), Color4B(200, 0, 0, 255));
        filter.popClip();
    }
    filter.endFrame();
}

}  // namespace

// On a target that keeps its picture, a change redraws the old and new places of what changed and nothing far
// from them; a target that does not keep it always gets whole frames.
TEST(RepeatFrameFilter, RedrawsOnlyThePartsThatChangedWhereThePictureIsKept) {
    struct Step {
        const char* what;
        std::vector<float> xs;
        float clip;
        bool whole;
        std::vector<Rect> mustCover;  // old and new places
    } const steps[] = {
        {"the first frame", {10, 100, 200}, 40, true, {}},
        {"one piece moved", {10, 130, 200}, 40, false, {Rect(100, 50, 10, 10), Rect(130, 50, 10, 10)}},
        {"one piece gone", {10, 130}, 40, false, {Rect(200, 50, 10, 10)}},
        {"two added at both ends", {0, 10, 130, 300}, 40, false, {Rect(0, 50, 10, 10), Rect(300, 50, 10, 10)}},
        {"a clip changed", {0, 10, 130, 300}, 60, true, {}},
        {"a piece at no number", {0, 10, std::nanf(""), 300}, 60, true, {}},
    };
    for (bool keeps : {true, false}) {
        RecordingRenderer target;
        target.keeps = keeps;
        RepeatFrameFilter filter(&target);
        Texture* tex = solidTexture();
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(s.what) + (keeps ? ", kept picture" : ", GPU-like target"));
            target.clear();
            const int framesBefore = target.frames;
            drawPieces(filter, tex, s.xs, s.clip);
            ASSERT_TRUE(filter.lastFramePassed());
            if (s.whole || !keeps) {
                EXPECT_EQ(target.frames, framesBefore + 1);
                EXPECT_TRUE(target.parts.empty());
                continue;
            }
            EXPECT_EQ(target.frames, framesBefore) << "no whole frame";
            ASSERT_FALSE(target.parts.empty());
            for (const Rect& r : s.mustCover) EXPECT_TRUE(anyCovers(target.parts, r)) << r.getMinX();
            EXPECT_FALSE(anyCovers(target.parts, Rect(10, 50, 10, 10))) << "the piece that stayed is left alone";
            float redrawn = 0.0f;
            for (const Rect& p : target.parts) redrawn += p.size.width * p.size.height;
            EXPECT_LT(redrawn, 400.0f * 400.0f / 10.0f) << "a small share of the picture";
        }
    }
}

namespace {

// What moves under an opaque quad over the whole window (a veil behind a panel) cannot show: such frames are held.
// Anything less than a full opaque upright cover outside a clip still lets the change through.
TEST(RepeatFrameFilter, WhatAnOpaqueCoverOfTheWholeWindowHidesPassesNoFrame) {
    stage::setWindowSize(Size(100, 100));
    Texture* opaque = solidTexture();
    Image seeThrough;
    seeThrough.width = seeThrough.height = 2;
    seeThrough.rgba.assign(16, 255);
    seeThrough.rgba[3] = 254;
    Texture* clear = Texture::createWithImage(seeThrough, "see-through");
    struct Cover {
        const char* what;
        Texture* texture;  // null: a solid quad
        AffineTransform transform;
        uint8_t alpha;
        bool clipped;
        bool hides;
    } const cases[] = {
        {"a picture over it all", opaque, AffineTransform::scaling(60, 60), 255, false, true},
        {"a fill over it all", nullptr, AffineTransform::scaling(60, 60).concat(AffineTransform::translation(-5, -5)),
         255, false, true},
        {"faded", opaque, AffineTransform::scaling(60, 60), 254, false, false},
        {"a picture not wholly opaque", clear, AffineTransform::scaling(60, 60), 255, false, false},
        {"one point short of the top", opaque, AffineTransform::scaling(60, 49.5f), 255, false, false},
        // Turned 30 degrees: two opposite corners span the window, but its lower right shows past an edge.
        {"turned", opaque, AffineTransform{118.65f, 68.5f, -68.5f, 118.65f, 0.0f, 0.0f}, 255, false, false},
        {"in a clip", opaque, AffineTransform::scaling(60, 60), 255, true, false},
    };
    for (const Cover& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingRenderer target;
        RepeatFrameFilter filter(&target);
        auto frame = [&](float x) {
            filter.beginFrame(Color4B(0, 0, 0, 255));
            filter.drawTexturedQuad(opaque, Rect(0, 0, 2, 2), AffineTransform::translation(x, 5), Size(2, 2),
                                    Color4B(255, 255, 255, 255), BlendMode::Normal);
            if (c.clipped) filter.pushClip(Rect(0, 0, 100, 100));
            const Color4B tint(255, 255, 255, c.alpha);
            if (c.texture)
                filter.drawTexturedQuad(c.texture, Rect(0, 0, 2, 2), c.transform, Size(2, 2), tint, BlendMode::Normal);
            else
                filter.drawSolidQuad(c.transform, Size(2, 2), tint);
            if (c.clipped) filter.popClip();
            filter.endFrame();
        };
        frame(1);
        target.clear();
        frame(2);  // moved under the cover
        EXPECT_EQ(filter.lastFramePassed(), !c.hides);
        frame(3);
        if (c.hides) {
            filter.redrawNext();
            target.clear();
            frame(4);
            EXPECT_EQ(target.commands.size(), 1u) << "only the cover is drawn";
        }
    }
}

}  // namespace

namespace {

Texture* pictureWithAlpha(int size, const std::function<uint8_t(int, int)>& alpha, const char* name) {
    Image image;
    image.width = image.height = size;
    image.rgba.assign(static_cast<size_t>(size * size) * 4, 200);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image.rgba[static_cast<size_t>(y * size + x) * 4 + 3] = alpha(x, y);
    return Texture::createWithImage(image, name);
}

bool anyTouches(const std::vector<Rect>& parts, const Rect& r) {
    for (const Rect& p : parts)
        if (p.intersectsRect(r)) return true;
    return false;
}

// A picture's clear margins change nothing: only where its visible pixels were and are, one texel further for what
// filtering carries, is redrawn. A picture clear throughout changes nothing at all.
TEST(RepeatFrameFilter, RedrawsOnlyWhereAPictureShows) {
    stage::setWindowSize(Size(400, 400));
    // 10 x 10 texels drawn 100 x 100: only columns 4 and 5 of rows 2 and 3 (counted from the top) show.
    Texture* dot = pictureWithAlpha(
        10, [](int x, int y) { return (x / 2 == 2 && y / 2 == 1) ? 255 : 0; }, "dot");
    Texture* clear = pictureWithAlpha(
        10, [](int, int) { return 0; }, "clear");
    RecordingRenderer target;
    target.keeps = true;
    RepeatFrameFilter filter(&target);
    auto frame = [&](Texture* tex, float x) {
        filter.beginFrame(Color4B(0, 0, 0, 255));
        filter.drawSolidQuad(AffineTransform::identity(), Size(400, 400), Color4B(20, 40, 60, 255));
        filter.drawTexturedQuad(tex, Rect(0, 0, 10, 10), AffineTransform::translation(x, 100), Size(100, 100),
                                Color4B(255, 255, 255, 255), BlendMode::Normal);
        filter.endFrame();
    };
    frame(dot, 0);
    target.clear();
    frame(dot, 200);
    ASSERT_TRUE(filter.lastFramePassed());
    // Columns 3 to 6 and rows 1 to 4 (the shown ones and one either side) land 30 to 70 points across the quad and 50
    // to 90 up it.
    EXPECT_TRUE(anyCovers(target.parts, Rect(30, 150, 40, 40))) << "where it was";
    EXPECT_TRUE(anyCovers(target.parts, Rect(230, 150, 40, 40))) << "where it is";
    for (const Rect& margin : {Rect(0, 100, 25, 25), Rect(75, 175, 25, 25), Rect(200, 175, 25, 25)})
        EXPECT_FALSE(anyTouches(target.parts, margin)) << "a clear margin at " << margin.getMinX();

    target.clear();
    frame(clear, 200);  // the dot leaves: its place is redrawn, the clear picture's is not
    EXPECT_TRUE(filter.lastFramePassed());
    EXPECT_FALSE(anyTouches(target.parts, Rect(200, 100, 25, 25)));
    frame(clear, 0);
    EXPECT_FALSE(filter.lastFramePassed()) << "a clear picture moved";
}

// A frame drawn over the pieces changes nothing inside its open middle: a piece moving there is redrawn without it,
// a piece moving under its border with it.
TEST(RepeatFrameFilter, LeavesAFramesOpenMiddleOutOfThePartsInsideIt) {
    stage::setWindowSize(Size(400, 400));
    // 40 x 40 texels drawn 400 x 400: a border four texels wide, 40 points on screen.
    Texture* frame = pictureWithAlpha(
        40, [](int x, int y) { return (x < 4 || y < 4 || x >= 36 || y >= 36) ? 255 : 0; }, "frame");
    Texture* piece = solidTexture();
    RecordingRenderer target;
    target.keeps = true;
    RepeatFrameFilter filter(&target);
    auto draw = [&](Vec2 at) {
        filter.beginFrame(Color4B(0, 0, 0, 255));
        filter.drawTexturedQuad(piece, Rect(0, 0, 2, 2), AffineTransform::translation(at.x, at.y), Size(20, 20),
                                Color4B(255, 255, 255, 255), BlendMode::Normal);
        filter.drawTexturedQuad(frame, Rect(0, 0, 40, 40), AffineTransform::scaling(10, 10), Size(40, 40),
                                Color4B(255, 255, 255, 255), BlendMode::Normal);
        filter.endFrame();
    };
    const auto framesDrawn = [&] {
        return std::count_if(target.commands.begin(), target.commands.end(),
                             [&](const RecordingRenderer::Command& c) { return c.texture == frame; });
    };
    const struct {
        const char* what;
        Vec2 from, to;
        bool frameRedrawn;
    } cases[] = {
        {"in the middle", {150, 150}, {160, 170}, false},
        {"near the border, clear of it", {80, 200}, {76, 200}, false},
        {"under the border", {60, 200}, {30, 200}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        draw(c.from);
        target.clear();
        draw(c.to);
        ASSERT_TRUE(filter.lastFramePassed());
        ASSERT_FALSE(target.parts.empty());
        EXPECT_EQ(framesDrawn() > 0, c.frameRedrawn);
    }
}

}  // namespace
