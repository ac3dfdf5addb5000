#pragma once
// A rectangle of a texture: what a sprite or one step of a frame animation shows.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/resources/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    /// A frame showing rect (texture pixels, origin top-left) of tex. Autoreleased; null if tex is null.
    static SpriteFrame* create(Texture* tex, const Rect& rect);
    /// A frame showing the whole texture.
    static SpriteFrame* create(Texture* tex);
    /// Takes the texture and rectangle (create does it); false for a null texture.
    bool init(Texture* tex, const Rect& rect);

    /// The texture (counted reference held by the frame).
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    /// The rectangle in texture pixels.
    [[nodiscard]] Rect getRect() const { return rect_; }

private:
    SpriteFrame() = default;
    friend struct Creation;
    RefPtr<Texture> texture_;
    Rect rect_;
};

}  // namespace engine
