#pragma once
// A renderer that draws nothing and keeps a list of what it was asked to draw (tests check draw
// order, transforms and colours with it).

#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {

class RecordingRenderer : public Renderer {
public:
    enum class Kind { TexturedQuad, SolidQuad };
    struct Command {
        Kind kind;
        Texture* texture;  // null for solid quads
        Rect src;
        AffineTransform transform;
        Size size;
        Color4B color;
        BlendMode blend;
    };

    void beginFrame(Color4B /*clear*/) override { ++frames; }
    void drawTexturedQuad(Texture* tex, const Rect& src, const AffineTransform& m, Size size, Color4B color,
                          BlendMode blend) override {
        commands.push_back({Kind::TexturedQuad, tex, src, m, size, color, blend});
    }
    void drawSolidQuad(const AffineTransform& m, Size size, Color4B color) override {
        commands.push_back({Kind::SolidQuad, nullptr, {}, m, size, color, BlendMode::Normal});
    }
    void pushClip(const Rect& /*worldRect*/) override { ++clipDepth; }
    void popClip() override { --clipDepth; }
    void endFrame() override {}
    [[nodiscard]] bool keepsPicture() const override { return keeps; }
    void beginPartialFrame(Color4B /*clear*/, const Rect& part) override { parts.push_back(part); }

    void clear() {
        commands.clear();
        parts.clear();
    }

    std::vector<Command> commands;
    int frames = 0;
    int clipDepth = 0;
    bool keeps = false;       ///< pretend to keep the picture between frames, as a software target does
    std::vector<Rect> parts;  ///< the parts of partial frames, in order
};

}  // namespace engine
