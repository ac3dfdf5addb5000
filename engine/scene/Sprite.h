#pragma once
// A textured rectangle. The sprite keeps a counted reference to its texture, so clearing the
// texture cache never pulls a picture from under a sprite. Anchor (0.5, 0.5).

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

class Sprite : public Node {
public:
    /// A sprite with no picture. Autoreleased.
    static Sprite* create();
    /// From a picture file resolved through ResourceFinder; a missing file gives a sprite with a null
    /// texture (and one log line), never null.
    static Sprite* create(const std::string& file);
    /// A rectangle (texture pixels, origin top-left) of a picture file.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* tex);
    static Sprite* createWithTexture(Texture* tex, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// From the sprite-frame cache; falls back to a picture file of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture* tex, const Rect& rect);
    /// The picture of a file (a missing one leaves a sprite with no texture).
    bool initWithFile(const std::string& file);
    /// Part of a file's picture (rect in picture pixels, origin top-left).
    bool initWithFilePart(const std::string& file, const Rect& rect);

    /// Shows the whole texture (content size follows).
    void setTexture(Texture* tex);
    /// Loads a picture file through the texture cache.
    void setTexture(const std::string& file);
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    /// Sets the shown rectangle (texture pixels, origin top-left); content size follows.
    void setTextureRect(const Rect& rect);
    [[nodiscard]] Rect getTextureRect() const { return rect_; }
    /// Shows a frame (texture and rectangle).
    void setDisplayFrame(SpriteFrame* frame);
    /// A frame of what the sprite shows now.
    [[nodiscard]] SpriteFrame* displayFrame() const;
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    [[nodiscard]] bool isFlipX() const { return flipX_; }
    [[nodiscard]] bool isFlipY() const { return flipY_; }
    /// The file the current texture came from (tests find nodes by it).
    [[nodiscard]] const std::string& textureName() const;
    /// Additive blending (glows) instead of normal alpha blending.
    void setBlendAdditive(bool additive) { additive_ = additive; }
    [[nodiscard]] bool isBlendAdditive() const { return additive_; }

    void draw(Renderer& r) override;
    [[nodiscard]] bool hidesWindow(const AffineTransform& parentToWorld) const override;

protected:
    Sprite();
    friend struct Creation;
    ~Sprite() override;

private:
    RefPtr<Texture> texture_;
    std::string textureName_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool additive_ = false;
};

}  // namespace engine
