#include "engine/scene/RepeatFrameFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Stage.h"

namespace engine {

namespace {

// How far ahead the alignment of two draw lists looks for a draw that was added or removed.
constexpr size_t kLookAhead = 24;
// Redrawn parts beyond this many are merged.
constexpr size_t kMaxParts = 24;
// What redrawing one more part costs beyond its pixels (a walk of the draw list), in pixels.
constexpr float kPartOverhead = 4096.0f;
// Linear filtering and rounding to pixels reach a little past a quad's bounds.
constexpr float kBoundsMargin = 2.0f;
// How far inside a picture's clear core a redrawn part must lie for the draw to be left out of it: texels that
// filtering carries in, and points for rounding the quad and the part to whole pixels.
constexpr float kCoreTexels = 2.0f;
constexpr float kCoreMargin = 4.0f;
// Draws beneath the first clip below which keeping them as an underlay is not worth a copy.
constexpr size_t kFewestUnderlayDraws = 2;

bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool sameColor(Color4B x, Color4B y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

bool sameRect(const Rect& x, const Rect& y) {
    return x.origin.x == y.origin.x && x.origin.y == y.origin.y && x.size.width == y.size.width &&
           x.size.height == y.size.height;
}

Rect unionOf(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

float area(const Rect& r) { return r.size.width * r.size.height; }

// The overlap of two rectangles; false when they share no area.
bool overlap(const Rect& a, const Rect& b, Rect& out) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (!(x1 > x0 && y1 > y0)) return false;
    out = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

// Whether one rectangle around both costs no more to redraw than the two apart (their overlap twice).
bool cheaperMerged(const Rect& a, const Rect& b) {
    return a.intersectsRect(b) && area(unionOf(a, b)) <= area(a) + area(b) + kPartOverhead;
}

// Adds r to the parts, merging it with the parts it is cheaper merged with; beyond kMaxParts, with the one it grows
// least. Parts may overlap: a pixel redrawn twice comes out the same.
void addPart(std::vector<Rect>& parts, Rect r) {
    for (size_t i = 0; i < parts.size();) {
        if (cheaperMerged(parts[i], r)) {
            r = unionOf(parts[i], r);
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    if (parts.size() < kMaxParts) {
        parts.push_back(r);
        return;
    }
    size_t best = 0;
    float bestGrowth = std::numeric_limits<float>::max();
    for (size_t i = 0; i < parts.size(); ++i) {
        const float growth = area(unionOf(parts[i], r)) - area(parts[i]);
        if (growth < bestGrowth) bestGrowth = growth, best = i;
    }
    const Rect merged = unionOf(parts[best], r);
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(best));
    addPart(parts, merged);
}

// What stands for a bound that is not a number: everything, so that any part redrawn takes the draw in.
Rect wholePlane() {
    constexpr float kAll = std::numeric_limits<float>::max();
    return Rect(-kAll / 2.0f, -kAll / 2.0f, kAll, kAll);
}

bool boundsWhole(const Rect& r) { return r.size.width == wholePlane().size.width; }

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
    boundsKnown_ = false;
}

void RepeatFrameFilter::drawTexturedQuad(Texture* tex, const Rect& src, const AffineTransform& m, Size size,
                                         Color4B color, BlendMode blend) {
    if (color.a == 0) return;  // draws nothing, blended or added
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
    if (color.a == 0) return;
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

namespace {

// The world-space bounds of a quad's local rectangle; false for a bound that is not a number.
bool boundsOf(const AffineTransform& m, const Rect& local, Rect& out) {
    const float lx0 = local.getMinX(), lx1 = local.getMaxX(), ly0 = local.getMinY(), ly1 = local.getMaxY();
    const Vec2 corners[4] = {m.apply({lx0, ly0}), m.apply({lx1, ly0}), m.apply({lx0, ly1}), m.apply({lx1, ly1})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    out = Rect(x0 - kBoundsMargin, y0 - kBoundsMargin, x1 - x0 + 2.0f * kBoundsMargin, y1 - y0 + 2.0f * kBoundsMargin);
    return true;
}

// The part of a textured quad's local rectangle that its picture's visible pixels reach, one texel wider all round
// for what linear filtering carries past an edge; empty when none of them is drawn. Local (0, 0) is the bottom left of
// the source rectangle, whose rows run top down.
Rect visibleLocal(const Texture& texture, const Rect& src, Size size) {
    const Rect whole(Vec2(), size);
    if (!(src.size.width > 0.0f && src.size.height > 0.0f)) return whole;
    const Rect& box = texture.visibleBox();
    const Rect reach(box.getMinX() - 1.0f, box.getMinY() - 1.0f, box.size.width + 2.0f, box.size.height + 2.0f);
    Rect shown;
    if (box.size.width <= 0.0f || !overlap(reach, src, shown)) return Rect();
    const float kx = size.width / src.size.width, ky = size.height / src.size.height;
    return Rect((shown.getMinX() - src.getMinX()) * kx, (src.getMaxY() - shown.getMaxY()) * ky, shown.size.width * kx,
                shown.size.height * ky);
}

// Whether `inner` lies wholly inside `outer`.
bool within(const Rect& inner, const Rect& outer) {
    return outer.size.width > 0.0f && inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

}  // namespace

Rect RepeatFrameFilter::clearCoreOf(const Command& c) {
    // Upright quads only (mirrored or not): a turned one is painted from a copy turned its own way.
    if (c.step != Step::Textured || !c.texture || c.transform.b != 0.0f || c.transform.c != 0.0f) return Rect();
    const Rect& core = c.texture->clearCore();
    const Rect inner(core.getMinX() + kCoreTexels, core.getMinY() + kCoreTexels, core.size.width - 2.0f * kCoreTexels,
                     core.size.height - 2.0f * kCoreTexels);
    Rect shown;
    if (!(inner.size.width > 0.0f && inner.size.height > 0.0f) || !overlap(inner, c.rect, shown)) return Rect();
    const Rect& src = c.rect;
    const float kx = c.size.width / src.size.width, ky = c.size.height / src.size.height;
    const Rect local((shown.getMinX() - src.getMinX()) * kx, (src.getMaxY() - shown.getMaxY()) * ky,
                     shown.size.width * kx, shown.size.height * ky);
    Rect world;
    if (!boundsOf(c.transform, local, world)) return Rect();
    // boundsOf widens by kBoundsMargin; a core narrows instead.
    const float in = 2.0f * kBoundsMargin + kCoreMargin;
    if (world.size.width <= 2.0f * in || world.size.height <= 2.0f * in) return Rect();
    return Rect(world.getMinX() + in, world.getMinY() + in, world.size.width - 2.0f * in,
                world.size.height - 2.0f * in);
}

bool RepeatFrameFilter::drawBounds(const Command& c, Rect& out) {
    if (c.step == Step::Textured && c.texture) {
        const Rect local = visibleLocal(*c.texture, c.rect, c.size);
        if (local.size.width <= 0.0f) {
            out = Rect();  // draws nothing
            return true;
        }
        return boundsOf(c.transform, local, out);
    }
    return boundsOf(c.transform, Rect(Vec2(), c.size), out);
}

// Follows the clips along one draw list: a draw can only touch what its clip and the window let through, so a
// piece moving behind the board's edge, or off the window, changes nothing on screen.
class RepeatFrameFilter::ClipTrack {
public:
    explicit ClipTrack(Size window) { open_.emplace_back(Vec2(), window); }

    void pass(const Command& c) {
        if (c.step == Step::PushClip) {
            Rect cut;
            open_.push_back(overlap(open_.back(), c.rect, cut) ? cut : Rect());
        } else if (c.step == Step::PopClip && open_.size() > 1) {
            open_.pop_back();
        }
    }

    /// Cuts bounds to what shows; false when nothing does.
    bool cutToOpen(Rect& bounds) const { return overlap(open_.back(), bounds, bounds); }

private:
    std::vector<Rect> open_;
};

bool RepeatFrameFilter::findChangedParts(std::vector<Rect>& parts, std::vector<Rect>& underlayParts) const {
    const Size window = stage::windowSize();
    ClipTrack lastClips(window), frameClips(window);
    const size_t lastSplit = firstClip(last_), frameSplit = firstClip(frame_);
    // False for a change that cannot be bounded (a clip, a bound that is not a number).
    auto changed = [&](const Command& c, Rect bounds, ClipTrack& clips, bool beneathClips) {
        if (c.step == Step::PushClip || c.step == Step::PopClip || boundsWhole(bounds)) return false;
        if (!clips.cutToOpen(bounds)) return true;
        addPart(parts, bounds);
        if (beneathClips) addPart(underlayParts, bounds);
        return true;
    };
    // Takes the next draw of one list as changed.
    auto take = [&](const std::vector<Command>& list, const std::vector<Rect>& bounds, size_t& k, ClipTrack& clips,
                    size_t split) {
        const bool beneath = k < split;
        const size_t at = k++;
        return changed(list[at], bounds[at], clips, beneath);
    };
    auto takeLast = [&](size_t& i) { return take(last_, lastBounds_, i, lastClips, lastSplit); };
    auto takeFrame = [&](size_t& j) { return take(frame_, bounds_, j, frameClips, frameSplit); };
    // A monotone alignment: what both lists hold in the same order is drawn alike, so a pixel that no unmatched
    // draw touches comes out the same.
    size_t i = 0, j = 0;
    while (i < last_.size() || j < frame_.size()) {
        if (i < last_.size() && j < frame_.size() && last_[i] == frame_[j]) {
            lastClips.pass(last_[i++]);
            frameClips.pass(frame_[j++]);
            continue;
        }
        size_t added = 0, removed = 0;
        for (size_t k = 1; k <= kLookAhead && added == 0 && removed == 0; ++k) {
            if (i < last_.size() && j + k < frame_.size() && last_[i] == frame_[j + k]) added = k;
            if (j < frame_.size() && i + k < last_.size() && last_[i + k] == frame_[j]) removed = k;
        }
        if (added > 0) {
            for (; added > 0; --added)
                if (!takeFrame(j)) return false;
        } else if (removed > 0) {
            for (; removed > 0; --removed)
                if (!takeLast(i)) return false;
        } else {
            if (i < last_.size() && !takeLast(i)) return false;
            if (j < frame_.size() && !takeFrame(j)) return false;
        }
    }
    return true;
}

bool RepeatFrameFilter::coversWindow(const Command& c, Size window) {
    if (c.color.a != 255 || c.blend != BlendMode::Normal || c.transform.b != 0.0f || c.transform.c != 0.0f)
        return false;
    if (c.step == Step::Textured ? !(c.texture && c.texture->isOpaque()) : c.step != Step::Solid) return false;
    const Vec2 a = c.transform.apply({0.0f, 0.0f}), b = c.transform.apply({c.size.width, c.size.height});
    return std::min(a.x, b.x) <= 0.0f && std::min(a.y, b.y) <= 0.0f && std::max(a.x, b.x) >= window.width &&
           std::max(a.y, b.y) >= window.height;
}

void RepeatFrameFilter::dropCovered() {
    const Size window = stage::windowSize();
    size_t cover = 0;
    int depth = 0;
    for (size_t i = 0; i < frame_.size(); ++i) {
        const Command& c = frame_[i];
        if (c.step == Step::PushClip) {
            ++depth;
        } else if (c.step == Step::PopClip) {
            --depth;
        } else if (depth == 0 && coversWindow(c, window)) {
            cover = i;
        }
    }
    if (cover > 0) frame_.erase(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(cover));
}

size_t RepeatFrameFilter::firstClip(const std::vector<Command>& list) {
    const auto clip = std::find_if(list.begin(), list.end(), [](const Command& c) { return c.step == Step::PushClip; });
    return static_cast<size_t>(clip - list.begin());
}

size_t RepeatFrameFilter::underlaySplit() const {
    const size_t split = firstClip(frame_);
    return split >= kFewestUnderlayDraws && split < frame_.size() ? split : 0;
}

void RepeatFrameFilter::endFrame() {
    dropCovered();
    const bool fresh = redrawNext_ || !sameColor(clear_, lastClear_) || target_ == nullptr;
    const bool same = !fresh && frame_ == last_;
    std::vector<Rect> parts, underlayParts;
    const bool compared = !same && !fresh;
    if (compared) {
        boundFrame();
        boundLast();
    }
    const bool found = compared && findChangedParts(parts, underlayParts);
    const bool unseen = found && parts.empty();  // what changed, changed behind a clip or off the window
    lastPassed_ = !same && !unseen && target_ != nullptr;
    if (!lastPassed_) {
        ++held_;
        if (unseen) keepFrameAsLast();
        return;
    }
    size_t split = target_->keepsUnderlay() ? underlaySplit() : 0;
    if (split > 0) refreshUnderlay(split, found && underlayKept_ ? &underlayParts : nullptr);
    if (!target_->keepsUnderlay()) split = 0;  // it could not make one: everything is drawn into the picture
    underlayKept_ = split > 0;
    if (found && target_->keepsPicture()) {
        for (const Rect& part : parts) replayFrom(split, &part);
        ++inParts_;
    } else {
        replayFrom(split, nullptr);
    }
    ++passed_;
    redrawNext_ = false;
    lastClear_ = clear_;
    keepFrameAsLast();
    frame_.clear();  // lets go of pictures only the older frame used
}

void RepeatFrameFilter::refreshUnderlay(size_t split, const std::vector<Rect>* parts) {
    auto redraw = [&](const Rect* part) {
        target_->beginUnderlay(clear_, part);
        replayCommands(0, split, part);
        target_->endFrame();
    };
    if (!parts) {
        redraw(nullptr);
        return;
    }
    for (const Rect& part : *parts) redraw(&part);
}

void RepeatFrameFilter::replayFrom(size_t split, const Rect* part) {
    if (split > 0) {
        target_->beginFrameOverUnderlay(clear_, part);
    } else {
        target_->beginFrameOrPart(clear_, part);
    }
    replayCommands(split, frame_.size(), part);
    target_->endFrame();
}

void RepeatFrameFilter::boundDraws(const std::vector<Command>& list, std::vector<Rect>& out) {
    out.resize(list.size());
    for (size_t k = 0; k < list.size(); ++k)
        if (!drawBounds(list[k], out[k])) out[k] = wholePlane();
}

void RepeatFrameFilter::boundFrame() {
    if (boundsKnown_) return;
    boundDraws(frame_, bounds_);
    cores_.resize(frame_.size());
    for (size_t k = 0; k < frame_.size(); ++k) cores_[k] = clearCoreOf(frame_[k]);
    boundsKnown_ = true;
}

void RepeatFrameFilter::boundLast() {
    if (lastBoundsKnown_) return;
    boundDraws(last_, lastBounds_);
    lastBoundsKnown_ = true;
}

void RepeatFrameFilter::keepFrameAsLast() {
    last_.swap(frame_);
    lastBounds_.swap(bounds_);
    lastBoundsKnown_ = boundsKnown_;
    boundsKnown_ = false;
}

void RepeatFrameFilter::replayCommands(size_t from, size_t to, const Rect* part) {
    // A part is redrawn only by what can touch it, with room for rounding the part out to whole pixels.
    Rect near;
    if (part) {
        boundFrame();
        near = Rect(part->getMinX() - kBoundsMargin, part->getMinY() - kBoundsMargin,
                    part->size.width + 2.0f * kBoundsMargin, part->size.height + 2.0f * kBoundsMargin);
    }
    const auto reaches = [&](size_t k) {
        const Rect& b = bounds_[k];
        return b.size.width > 0.0f && b.getMaxX() > near.getMinX() && b.getMinX() < near.getMaxX() &&
               b.getMaxY() > near.getMinY() && b.getMinY() < near.getMaxY() && !within(near, cores_[k]);
    };
    for (size_t k = from; k < to; ++k) {
        const Command& c = frame_[k];
        const bool draws = c.step == Step::Textured || c.step == Step::Solid;
        if (draws && part && !reaches(k)) continue;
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
}

}  // namespace engine
