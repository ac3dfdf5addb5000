// Frames that look exactly like the last one passed on are held back; any change, a new target or a redraw request
// lets the next frame through whole.
#include "engine/Engine.h"
#include "engine/scene/RecordingRenderer.h"

#include <gtest/gtest.h>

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
