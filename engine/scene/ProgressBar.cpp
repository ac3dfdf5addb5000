#include "engine/scene/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Renderer.h"

namespace engine {
namespace {

// One axis of the bar: the shown share f (1 when the axis does not follow the percentage), in whole texels of the
// `texels` the axis spans (a bar that moves by less than one shows the same picture), placed so that it grows from
// the midpoint.
void barAxis(float midpoint, float rate, float alpha, float texels, float& start, float& length) {
    length = 1.0f - rate * (1.0f - alpha);
    length = std::clamp(length, 0.0f, 1.0f);
    if (texels >= 1.0f) length = std::round(length * texels) / texels;
    start = std::clamp(midpoint, 0.0f, 1.0f) * (1.0f - length);
}

}  // namespace

ProgressBar::ProgressBar() { setAnchorPoint({0.5f, 0.5f}); }

ProgressBar* ProgressBar::create(Sprite* s) {
    return s ? createAutoreleased<ProgressBar>(&ProgressBar::initWithSprite, s) : nullptr;
}

bool ProgressBar::initWithSprite(Sprite* s) {
    if (!Node::init()) return false;
    setSprite(s);
    return true;
}

void ProgressBar::setSprite(Sprite* s) {
    sprite_ = s;
    setContentSize(s ? s->getContentSize() : Size());
}

void ProgressBar::setMidpoint(Vec2 m) { midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)}; }

void ProgressBar::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressBar::visibleFraction() const {
    const float alpha = percentage_ / 100.0f;
    const Size texels = sprite_ ? sprite_->getTextureRect().size : Size();
    Rect f;
    barAxis(midpoint_.x, std::clamp(rate_.x, 0.0f, 1.0f), alpha, texels.width, f.origin.x, f.size.width);
    barAxis(midpoint_.y, std::clamp(rate_.y, 0.0f, 1.0f), alpha, texels.height, f.origin.y, f.size.height);
    return f;
}

void ProgressBar::draw(Renderer& r) {
    if (!sprite_ || !sprite_->getTexture()) return;
    const Rect shown = visibleFraction();
    if (shown.size.width <= 0.0f || shown.size.height <= 0.0f) return;
    const Rect full = sprite_->getTextureRect();
    const Size size = getContentSize();
    // The fraction is y-up inside the sprite; texture rows run top-down.
    Rect src(full.origin.x + full.size.width * shown.origin.x,
             full.origin.y + full.size.height * (1.0f - shown.origin.y - shown.size.height),
             full.size.width * shown.size.width, full.size.height * shown.size.height);
    Size part(size.width * shown.size.width, size.height * shown.size.height);
    AffineTransform at = AffineTransform::translation(size.width * shown.origin.x, size.height * shown.origin.y)
                             .concat(getDrawTransform());
    const Color3B c = sprite_->getColor();
    const auto alpha = static_cast<uint8_t>(static_cast<unsigned>(sprite_->getOpacity()) * getOpacity() / 255u);
    r.drawTexturedQuad(sprite_->getTexture(), src, at, part, Color4B(c, alpha),
                       sprite_->isBlendAdditive() ? BlendMode::Additive : BlendMode::Normal);
}

}  // namespace engine
