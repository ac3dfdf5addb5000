#include "engine/resources/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* tex, const Rect& rect) {
    if (!tex) return nullptr;
    auto* frame = new SpriteFrame();
    frame->texture_ = tex;
    frame->rect_ = rect;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(Texture* tex) {
    if (!tex) return nullptr;
    return create(tex, Rect(Vec2(), tex->getContentSize()));
}

}  // namespace engine
