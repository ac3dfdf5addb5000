/*
 * Draws quads into an RGBA picture on the CPU. Both draw calls go through fill(), which finds the
 * covered pixels inside the current clip and hands each to a shading function that blends into the
 * frame. World y points up while picture rows run down, so each conversion subtracts from the
 * frame height. beginFrame() comes first in a frame: it clears the picture, the clips and the quad
 * count.
 */
#include "engine/backend/memory/FramebufferRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Texture.h"

namespace engine {
namespace memory {
namespace {

// Rounded product of two channels where 255 stands for one, so a white tint changes nothing; 128
// by 128 gives 64.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// Straight-alpha source over an opaque destination, or added to it.
void blend(uint8_t* dst, const uint8_t rgba[4], BlendMode mode) {
    const int a = rgba[3];
    for (int i = 0; i < 3; ++i) {
        // With source 200 at alpha 128 over 100, normal gives (25600 + 12700) / 255 = 150 and
        // additive gives 100 + 100 = 200. Only the additive sum can pass 255, hence the clamp
        // below.
        int mixed = mode == BlendMode::Additive ? dst[i] + rgba[i] * a / 255 : (rgba[i] * a + dst[i] * (255 - a)) / 255;
        dst[i] = static_cast<uint8_t>(std::min(mixed, 255));
    }
    dst[3] = 255;
}

}  // namespace

FramebufferRenderer::FramebufferRenderer(Size logical) {
    frame_.width = std::max(1, static_cast<int>(std::lround(logical.width)));
    frame_.height = std::max(1, static_cast<int>(std::lround(logical.height)));
    frame_.rgba.assign(static_cast<size_t>(frame_.width) * frame_.height * 4, 0);
}

void FramebufferRenderer::beginFrame(Color4B clear) {
    for (size_t i = 0; i < frame_.rgba.size(); i += 4) {
        frame_.rgba[i] = clear.r;
        frame_.rgba[i + 1] = clear.g;
        frame_.rgba[i + 2] = clear.b;
        frame_.rgba[i + 3] = 255;
    }
    // Drops clips left over from an unfinished frame, which would otherwise cut into this one.
    clips_.clear();
    quads_ = 0;
}

void FramebufferRenderer::endFrame() { clips_.clear(); }

FramebufferRenderer::PixelBox FramebufferRenderer::clipBox() const {
    return clips_.empty() ? PixelBox{0, 0, frame_.width, frame_.height} : clips_.back();
}

// Stores the intersection with the clip in force, so the top of the stack alone is enough. In a
// frame 100 high, world y 20 to 50 becomes rows 50 to 80. Edges round outwards, keeping partly
// covered pixels.
void FramebufferRenderer::pushClip(const Rect& worldRect) {
    PixelBox outer = clipBox();
    PixelBox box{static_cast<int>(std::floor(worldRect.getMinX())),
                 static_cast<int>(std::floor(frame_.height - worldRect.getMaxY())),
                 static_cast<int>(std::ceil(worldRect.getMaxX())),
                 static_cast<int>(std::ceil(frame_.height - worldRect.getMinY()))};
    box.x0 = std::max(box.x0, outer.x0);
    box.y0 = std::max(box.y0, outer.y0);
    // Never below x0, so a clip outside its parent becomes empty rather than inverted.
    box.x1 = std::max(box.x0, std::min(box.x1, outer.x1));
    box.y1 = std::max(box.y0, std::min(box.y1, outer.y1));
    clips_.push_back(box);
}

void FramebufferRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Visits every pixel whose centre falls inside the mapped rectangle, handing shade the local point.
template <class Shade>
void FramebufferRenderer::fill(const AffineTransform& m, Size size, Shade shade) {
    // Counted before clipping, so a quad entirely off the frame still counts; the callers' early
    // returns do not.
    ++quads_;
    // The bounding box of a rotated quad also covers pixels outside it; the local test in the loop
    // rejects those.
    const Rect world = m.applyRect(Rect(Vec2(), size));
    const AffineTransform toLocal = m.invert();
    PixelBox box = clipBox();
    box.x0 = std::max(box.x0, static_cast<int>(std::floor(world.getMinX())));
    box.x1 = std::min(box.x1, static_cast<int>(std::ceil(world.getMaxX())));
    box.y0 = std::max(box.y0, static_cast<int>(std::floor(frame_.height - world.getMaxY())));
    box.y1 = std::min(box.y1, static_cast<int>(std::ceil(frame_.height - world.getMinY())));
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Vec2 local = toLocal.apply({x + 0.5f, frame_.height - (y + 0.5f)});
            // Half-open edges keep two adjoining quads from both painting a pixel centred on their
            // shared edge.
            if (local.x < 0.0f || local.y < 0.0f || local.x >= size.width || local.y >= size.height) continue;
            shade(local, frame_.pixel(x, y));
        }
    }
}

void FramebufferRenderer::drawTexturedQuad(Texture* tex, const Rect& src, const AffineTransform& m, Size size,
                                           Color4B color, BlendMode mode) {
    // The zero-size test also protects the divisions by width and height below.
    if (!tex || color.a == 0 || size.width == 0.0f || size.height == 0.0f) return;
    const Image& image = tex->image();
    if (image.empty()) return;
    fill(m, size, [&](Vec2 local, uint8_t* dst) {
        // local (0,0) samples the source rectangle's bottom-left; picture rows run top-down
        const float u = src.getMinX() + local.x / size.width * src.size.width;
        // An 8 x 8 source drawn at 16 x 16 has its first sample at local (0.5, 0.5), giving u 0.25
        // and v 7.75: column 0 of the last row.
        const float v = src.getMaxY() - local.y / size.height * src.size.height;
        // A source rectangle reaching past the picture repeats the edge texels.
        const int tx = std::clamp(static_cast<int>(u), 0, image.width - 1);
        const int ty = std::clamp(static_cast<int>(v), 0, image.height - 1);
        const uint8_t* texel = image.pixel(tx, ty);
        const uint8_t tinted[4] = {mul(texel[0], color.r), mul(texel[1], color.g), mul(texel[2], color.b),
                                   mul(texel[3], color.a)};
        blend(dst, tinted, mode);
    });
}

void FramebufferRenderer::drawSolidQuad(const AffineTransform& m, Size size, Color4B color) {
    if (color.a == 0 || size.width == 0.0f || size.height == 0.0f) return;
    const uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
    fill(m, size, [&](Vec2, uint8_t* dst) { blend(dst, rgba, BlendMode::Normal); });
}

}  // namespace memory
}  // namespace engine
