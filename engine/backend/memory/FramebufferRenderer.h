#pragma once
// The Renderer on a picture in memory: one logical point per pixel, nearest-texel sampling.
// What tests and the bot draw into when there is no window and no display driver.

#include <vector>

#include "engine/resources/Image.h"
#include "engine/scene/Renderer.h"

namespace engine {
namespace memory {

class FramebufferRenderer : public Renderer {
public:
    /// A framebuffer of logical.width x logical.height pixels (at least 1 x 1).
    explicit FramebufferRenderer(Size logical);

    void beginFrame(Color4B clear) override;
    void drawTexturedQuad(Texture* tex, const Rect& src, const AffineTransform& m, Size size, Color4B color,
                          BlendMode blend = BlendMode::Normal) override;
    void drawSolidQuad(const AffineTransform& m, Size size, Color4B color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void endFrame() override;

    /// The drawn pixels, top row first (opaque: alpha is 255 everywhere).
    [[nodiscard]] const Image& pixels() const { return frame_; }
    /// Quads drawn since the frame began (textured and solid), for tests that count work.
    [[nodiscard]] int quadsThisFrame() const { return quads_; }

private:
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open, rows from the top
    };
    template <class Shade>
    void fill(const AffineTransform& m, Size size, Shade shade);
    [[nodiscard]] PixelBox clipBox() const;

    Image frame_;
    std::vector<PixelBox> clips_;
    int quads_ = 0;
};

}  // namespace memory
}  // namespace engine
