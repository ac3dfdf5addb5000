/*
 * Frames pair a texture with a rectangle; the whole-texture overload derives the rectangle and
 * goes through the other create().
 */
#include "engine/resources/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* tex, const Rect& rect) { return createAutoreleased<SpriteFrame>(tex, rect); }

bool SpriteFrame::init(Texture* tex, const Rect& rect) {
    if (!tex) return false;
    texture_ = tex;
    rect_ = rect;
    return true;
}

SpriteFrame* SpriteFrame::create(Texture* tex) {
    // Checked here because getContentSize() is called before init() could refuse a null.
    if (!tex) return nullptr;
    return create(tex, Rect(Vec2(), tex->getContentSize()));
}

}  // namespace engine
