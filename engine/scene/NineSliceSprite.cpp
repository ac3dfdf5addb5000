/*
 * Maps the nine cells of a picture onto the node's current content size. slices brings the insets
 * into range, turns each axis into four destination edges and four source edges, and pairs them
 * cell by cell; draw sends one quad for each cell that is left. The cells are worked out afresh on
 * each call, so changing the size or the insets needs no rebuild step.
 */
#include "engine/scene/NineSliceSprite.h"

#include <algorithm>
#include <array>

#include "engine/resources/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace engine {

namespace {

// Three spans along one axis: fixed cap, stretched middle, fixed cap. Caps shrink in
// proportion when the drawn length is shorter than both together.
struct Spans {
    std::array<float, 4> edges;  // cumulative positions, 0 .. length
};

Spans destSpans(float capLow, float capHigh, float length) {
    const float caps = capLow + capHigh;
    // Caps of 30 and 10 in a length of 100 give edges 0, 30, 90, 100. In a length of 20 they
    // shrink by 0.5 to 15 and 5, giving 0, 15, 15, 20 with an empty middle.
    const float shrink = caps > length && caps > 0.0f ? length / caps : 1.0f;
    const float low = capLow * shrink;
    const float high = capHigh * shrink;
    // The max stops rounding from putting the third edge below the second.
    return {{0.0f, low, std::max(low, length - high), length}};
}

Rect thirdsOf(Size picture) {
    return {picture.width / 3.0f, picture.height / 3.0f, picture.width / 3.0f, picture.height / 3.0f};
}

// Keeps the centre inside the picture whatever the caller passed.
Rect clampedInsets(Rect insets, Size picture) {
    // One empty side is enough to drop the whole rectangle, origin included. A 90 x 60 picture
    // then gets a 30 x 20 centre at (30, 20).
    if (insets.size.width <= 0.0f || insets.size.height <= 0.0f) return thirdsOf(picture);
    const float x = std::clamp(insets.origin.x, 0.0f, picture.width);
    const float y = std::clamp(insets.origin.y, 0.0f, picture.height);
    // In a picture 30 wide, x = 20 with width 20 is cut to width 10, which leaves a right cap of 0
    // and not a negative one.
    return {x, y, std::min(insets.size.width, picture.width - x), std::min(insets.size.height, picture.height - y)};
}

}  // namespace

NineSliceSprite::NineSliceSprite() { setAnchorPoint({0.5f, 0.5f}); }

NineSliceSprite* NineSliceSprite::createWithTexture(Texture* texture, Rect capInsets) {
    return createAutoreleased<NineSliceSprite>(&NineSliceSprite::initWithTexture, texture, capInsets);
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, Rect capInsets) {
    NineSliceSprite* node = createWithTexture(TextureCache::getInstance()->addImage(file), capInsets);
    // Set here as well so that the name is kept when no texture was loaded; initWithTexture takes
    // it only from a texture.
    if (node) node->textureName_ = file;
    return node;
}

NineSliceSprite* NineSliceSprite::create(const std::string& file) { return create(file, Rect()); }

bool NineSliceSprite::initWithTexture(Texture* texture, Rect capInsets) {
    if (!Node::init()) return false;
    texture_ = texture;
    // Stored as passed, so getCapInsets returns the caller's values; slices does the clamping
    // against the picture.
    insets_ = capInsets;
    if (texture) {
        textureName_ = texture->path();
        Node::setContentSize(texture->getContentSize());
    }
    return true;
}

void NineSliceSprite::setPreferredSize(Size size) {
    setContentSize({std::max(size.width, 0.0f), std::max(size.height, 0.0f)});
}

void NineSliceSprite::setCapInsets(Rect capInsets) { insets_ = capInsets; }

std::vector<NineSliceSprite::Slice> NineSliceSprite::slices() const {
    std::vector<Slice> out;
    if (!texture_) return out;
    const Size pic = texture_->getContentSize();
    const Rect c = clampedInsets(insets_, pic);
    const Size size = getContentSize();
    const float left = c.origin.x, right = pic.width - c.origin.x - c.size.width;
    const float top = c.origin.y, bottom = pic.height - c.origin.y - c.size.height;
    const Spans dx = destSpans(left, right, size.width);
    // The bottom cap goes in first because destination y grows upwards from the bottom edge.
    const Spans dy = destSpans(bottom, top, size.height);
    // Picture columns left to right, picture rows from the bottom band up (pixel rows run down).
    const std::array<float, 4> sx = {0.0f, left, left + c.size.width, pic.width};
    // For height 30 with top 5 and bottom 10 this is 30, 20, 5, 0. Row 0 then reads pixel rows 20
    // to 30, the bottom band, and the next index is always the smaller y.
    const std::array<float, 4> syFromBottom = {pic.height, pic.height - bottom, top, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect dest{dx.edges[col], dy.edges[row], dx.edges[col + 1] - dx.edges[col],
                            dy.edges[row + 1] - dy.edges[row]};
            const Rect src{sx[col], syFromBottom[row + 1], sx[col + 1] - sx[col],
                           syFromBottom[row] - syFromBottom[row + 1]};
            // A cap of 0 or a middle squeezed out by shrinking leaves cells without area.
            if (dest.size.width <= 0.0f || dest.size.height <= 0.0f) continue;
            if (src.size.width <= 0.0f || src.size.height <= 0.0f) continue;
            out.push_back({dest, src});
        }
    }
    return out;
}

void NineSliceSprite::draw(Renderer& r) {
    if (!texture_) return;
    const Color4B tint(getColor(), getOpacity());
    for (const Slice& s : slices()) {
        // The cell is moved inside the node first and the node's transform applied after, so scale
        // and rotation act on the panel as a whole.
        const AffineTransform m =
            AffineTransform::translation(s.dest.origin.x, s.dest.origin.y).concat(getDrawTransform());
        r.drawTexturedQuad(texture_.get(), s.src, m, s.dest.size, tint);
    }
}

}  // namespace engine
