#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/TextureCache.h"

namespace engine {
namespace {

const std::string kNoName;

// Mirrors the local rectangle (0,0)-(size) on the flipped axes, in place.
AffineTransform flipped(const AffineTransform& m, Size size, bool flipX, bool flipY) {
    if (!flipX && !flipY) return m;
    AffineTransform mirror{flipX ? -1.0f : 1.0f,      0.0f, 0.0f, flipY ? -1.0f : 1.0f, flipX ? size.width : 0.0f,
                           flipY ? size.height : 0.0f};
    return mirror.concat(m);
}

}  // namespace

template <class Init>
Sprite* Sprite::build(Init init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return build([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return build([&](Sprite* s) {
        if (!s->init()) return false;
        s->setTexture(file);
        return true;
    });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return build([&](Sprite* s) {
        if (!s->init()) return false;
        s->setTexture(file);
        if (s->getTexture()) s->setTextureRect(rect);
        return true;
    });
}

Sprite* Sprite::createWithTexture(Texture* tex) {
    return build(
        [&](Sprite* s) { return s->initWithTexture(tex, tex ? Rect(Vec2(), tex->getContentSize()) : Rect()); });
}

Sprite* Sprite::createWithTexture(Texture* tex, const Rect& rect) {
    return build([&](Sprite* s) { return s->initWithTexture(tex, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return build(
        [&](Sprite* s) { return frame ? s->initWithTexture(frame->getTexture(), frame->getRect()) : s->init(); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    if (SpriteFrame* frame = FrameCache::getInstance()->getSpriteFrameByName(name)) return createWithSpriteFrame(frame);
    return create(name);
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithTexture(Texture* tex, const Rect& rect) {
    if (!init()) return false;
    texture_ = tex;
    if (tex) {
        textureName_ = tex->path();
        setTextureRect(rect);
    }
    return true;
}

void Sprite::setTexture(Texture* tex) {
    texture_ = tex;
    textureName_ = tex ? tex->path() : kNoName;
    setTextureRect(tex ? Rect(Vec2(), tex->getContentSize()) : Rect());
}

void Sprite::setTexture(const std::string& file) {
    Texture* tex = TextureCache::getInstance()->addImage(file);
    setTexture(tex);
    // A missing picture still names the sprite, so the scene can be searched by file.
    textureName_ = file;
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    if (texture_) textureName_ = texture_->path();
    setTextureRect(frame->getRect());
}

SpriteFrame* Sprite::displayFrame() const { return SpriteFrame::create(texture_.get(), rect_); }

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

const std::string& Sprite::textureName() const { return textureName_; }

void Sprite::draw(Renderer& r) {
    if (!texture_) return;
    Color3B c = getColor();
    r.drawTexturedQuad(texture_.get(), rect_, flipped(getDrawTransform(), getContentSize(), flipX_, flipY_),
                       getContentSize(), Color4B(c, getOpacity()), additive_ ? BlendMode::Additive : BlendMode::Normal);
}

}  // namespace engine
