/*
 * Shows a rectangle of a texture on a node that takes that rectangle's size. The factories each
 * lead to an init method, and changes of picture go through setTextureRect, which sets rectangle
 * and content size together. Drawing passes the current state to the renderer, while hidesWindow
 * answers whether this sprite alone covers everything beneath it.
 */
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
    // Mirroring negates an axis, then shifts by the size to land back on the same rectangle: at
    // width 100, x = 0 goes to 100 and x = 100 to 0. It is applied in local space, before m.
    AffineTransform mirror{flipX ? -1.0f : 1.0f,      0.0f, 0.0f, flipY ? -1.0f : 1.0f, flipX ? size.width : 0.0f,
                           flipY ? size.height : 0.0f};
    return mirror.concat(m);
}

}  // namespace

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::~Sprite() = default;

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return createAutoreleased<Sprite>(&Sprite::initWithFile, file); }

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createAutoreleased<Sprite>(&Sprite::initWithFilePart, file, rect);
}

Sprite* Sprite::createWithTexture(Texture* tex) {
    return createWithTexture(tex, tex ? Rect(Vec2(), tex->getContentSize()) : Rect());
}

Sprite* Sprite::createWithTexture(Texture* tex, const Rect& rect) {
    return createAutoreleased<Sprite>(&Sprite::initWithTexture, tex, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return frame ? createWithTexture(frame->getTexture(), frame->getRect()) : create();
}

// A missing picture is no failure here: only a failed init returns false.
bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    setTexture(file);
    return true;
}

bool Sprite::initWithFilePart(const std::string& file, const Rect& rect) {
    if (!initWithFile(file)) return false;
    // Without a texture the requested rectangle is dropped, and the sprite keeps the empty one set
    // by setTexture.
    if (getTexture()) setTextureRect(rect);
    return true;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    if (SpriteFrame* frame = FrameCache::getInstance()->getSpriteFrameByName(name)) return createWithSpriteFrame(frame);
    return create(name);
}

bool Sprite::init() { return Node::init(); }

// A null texture still succeeds and leaves the rectangle, size and name as they were.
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

// A null frame leaves the present picture in place. A frame without a texture clears the picture
// but keeps the old name.
void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    if (texture_) textureName_ = texture_->path();
    setTextureRect(frame->getRect());
}

SpriteFrame* Sprite::displayFrame() const { return SpriteFrame::create(texture_.get(), rect_); }

const std::string& Sprite::textureName() const { return textureName_; }

void Sprite::draw(Renderer& r) {
    if (!texture_) return;
    Color3B c = getColor();
    // The source is rect_ but the quad has the content size, so a content size set after the
    // rectangle stretches the picture.
    r.drawTexturedQuad(texture_.get(), rect_, flipped(getDrawTransform(), getContentSize(), flipX_, flipY_),
                       getContentSize(), Color4B(c, getOpacity()), additive_ ? BlendMode::Additive : BlendMode::Normal);
}

// Answers true only when nothing beneath could show through, so any blending or transparency gives
// false. Flips need no check, since mirroring keeps the same rectangle.
bool Sprite::hidesWindow(const AffineTransform& parentToWorld) const {
    if (!isVisible() || !texture_ || additive_ || getOpacity() != 255 || !texture_->isOpaque()) return false;
    const AffineTransform m = nodeToParentTransform().concat(parentToWorld);
    // Two opposite corners describe the quad only while its sides stay parallel to the axes;
    // rotation or skew makes b or c nonzero. A quarter turn is refused too.
    if (m.b != 0.0f || m.c != 0.0f) return false;
    const Size size = getContentSize();
    return spansWindow(m.apply({0.0f, 0.0f}), m.apply({size.width, size.height}));
}

}  // namespace engine
