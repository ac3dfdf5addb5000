#include "engine/scene/RepeatFrameFilter.h"

namespace engine {

namespace {

bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool sameColor(Color4B x, Color4B y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

bool sameRect(const Rect& x, const Rect& y) {
    return x.origin.x == y.origin.x && x.origin.y == y.origin.y && x.size.width == y.size.width &&
           x.size.height == y.size.height;
}

}  // namespace

bool RepeatFrameFilter::Command::operator==(const Command& o) const {
    return step == o.step && texture.get() == o.texture.get() && sameRect(rect, o.rect) &&
           sameTransform(transform, o.transform) && size.width == o.size.width && size.height == o.size.height &&
           sameColor(color, o.color) && blend == o.blend;
}

void RepeatFrameFilter::setTarget(Renderer* target) {
    if (target == target_) return;
    target_ = target;
    redrawNext_ = true;
}

void RepeatFrameFilter::beginFrame(Color4B clear) {
    clear_ = clear;
    frame_.clear();
}

void RepeatFrameFilter::drawTexturedQuad(Texture* tex, const Rect& src, const AffineTransform& m, Size size,
                                         Color4B color, BlendMode blend) {
    Command c;
    c.step = Step::Textured;
    c.texture = tex;
    c.rect = src;
    c.transform = m;
    c.size = size;
    c.color = color;
    c.blend = blend;
    frame_.push_back(std::move(c));
}

void RepeatFrameFilter::drawSolidQuad(const AffineTransform& m, Size size, Color4B color) {
    Command c;
    c.step = Step::Solid;
    c.transform = m;
    c.size = size;
    c.color = color;
    frame_.push_back(std::move(c));
}

void RepeatFrameFilter::pushClip(const Rect& worldRect) {
    Command c;
    c.step = Step::PushClip;
    c.rect = worldRect;
    frame_.push_back(std::move(c));
}

void RepeatFrameFilter::popClip() {
    Command c;
    c.step = Step::PopClip;
    frame_.push_back(std::move(c));
}

void RepeatFrameFilter::endFrame() {
    const bool same = !redrawNext_ && sameColor(clear_, lastClear_) && frame_ == last_;
    lastPassed_ = !same && target_ != nullptr;
    if (!lastPassed_) {
        ++held_;
        return;
    }
    replay();
    ++passed_;
    redrawNext_ = false;
    lastClear_ = clear_;
    last_.swap(frame_);
    frame_.clear();  // lets go of pictures only the older frame used
}

void RepeatFrameFilter::replay() {
    target_->beginFrame(clear_);
    for (const Command& c : frame_) {
        switch (c.step) {
            case Step::Textured:
                target_->drawTexturedQuad(c.texture.get(), c.rect, c.transform, c.size, c.color, c.blend);
                break;
            case Step::Solid:
                target_->drawSolidQuad(c.transform, c.size, c.color);
                break;
            case Step::PushClip:
                target_->pushClip(c.rect);
                break;
            case Step::PopClip:
                target_->popClip();
                break;
        }
    }
    target_->endFrame();
}

}  // namespace engine
