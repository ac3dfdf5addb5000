#include "engine/backend/sdl/PixmanPaint.h"

#include <pixman.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace engine {
namespace sdl {
namespace {

// Owns one pixman image for the length of a call.
class Held {
public:
    explicit Held(pixman_image_t* image) : image_(image) {}
    ~Held() {
        if (image_) pixman_image_unref(image_);
    }
    Held(Held&& other) noexcept : image_(other.image_) { other.image_ = nullptr; }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Held& operator=(Held&&) = delete;
    [[nodiscard]] pixman_image_t* get() const { return image_; }

private:
    pixman_image_t* image_;
};

// pixman reads sources through the same pointer type it writes destinations with; it never writes a source.
Held wordsImage(pixman_format_code_t format, const uint32_t* words, int w, int h, int pitch) {
    return Held(pixman_image_create_bits_no_clear(format, w, h, const_cast<uint32_t*>(words),
                                                  pitch * static_cast<int>(sizeof(uint32_t))));
}

// Images made for one call cost more than a small quad's painting: the planes and pictures painted untransformed,
// and the tints, are kept by what they are made of. An image only points at its pixels, so one kept for pixels that
// have gone is harmless: it is found again only by pixels of the same place and shape.
class KeptImages {
public:
    using Key = std::array<uintptr_t, 5>;
    ~KeptImages() {
        for (Entry& e : entries_)
            if (e.image) pixman_image_unref(e.image);
    }
    template <class Make>
    Held find(const Key& key, Make make) {
        for (Entry& e : entries_)
            if (e.image && e.key == key) return Held(pixman_image_ref(e.image));
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        if (e.image) pixman_image_unref(e.image);
        e.key = key;
        e.image = make();
        return Held(e.image ? pixman_image_ref(e.image) : nullptr);
    }

private:
    struct Entry {
        Key key{};
        pixman_image_t* image = nullptr;
    };
    std::array<Entry, 48> entries_{};
    size_t next_ = 0;
};

KeptImages& keptImages() {
    thread_local KeptImages kept;
    return kept;
}

Held keptWordsImage(pixman_format_code_t format, const uint32_t* words, int w, int h, int pitch) {
    const KeptImages::Key key{reinterpret_cast<uintptr_t>(words), static_cast<uintptr_t>(format),
                              static_cast<uintptr_t>(w), static_cast<uintptr_t>(h), static_cast<uintptr_t>(pitch)};
    return keptImages().find(key, [&] {
        return pixman_image_create_bits_no_clear(format, w, h, const_cast<uint32_t*>(words),
                                                 pitch * static_cast<int>(sizeof(uint32_t)));
    });
}

// The plane's top byte means nothing: painted as x8r8g8b8, pixman neither reads nor keeps it.
Held planeImage(const PixelPlane& dst) { return keptWordsImage(PIXMAN_x8r8g8b8, dst.pixels, dst.w, dst.h, dst.pitch); }

pixman_format_code_t formatOf(const Premultiplied& src) { return src.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8; }

// Kept, and so never given a transform, filter or repeat of its own.
Held sourceImage(const Premultiplied& src) {
    return keptWordsImage(formatOf(src), src.words.pixels, src.words.w, src.words.h, src.words.pitch);
}

// The rectangle (x, y, w, h) of a source as an image of its own: a filter then clamps to its edges, not the picture's.
// Read with its alpha, as a turn leaves the pixels outside it clear.
Held partImage(const Premultiplied& src, int x, int y, int w, int h, pixman_format_code_t format) {
    const PixelSource& from = src.words;
    return wordsImage(format, from.pixels + static_cast<ptrdiff_t>(y) * from.pitch + x, w, h, from.pitch);
}

uint16_t wide(uint32_t channel) { return static_cast<uint16_t>(channel * 257u); }

uint32_t times(uint32_t a, uint32_t b) {
    const uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

bool coloured(const PaintTint& t) { return t.r != 255 || t.g != 255 || t.b != 255; }

// The tint as a mask: its alpha alone, or (a colour tint) each channel by itself, premultiplied.
Held tintMask(const PaintTint& t) {
    uint32_t word = 0;
    std::memcpy(&word, &t, sizeof word);
    return keptImages().find(KeptImages::Key{0, 0, 0, 0, word}, [&] {
        if (!coloured(t)) {
            const pixman_color_t c{wide(t.a), wide(t.a), wide(t.a), wide(t.a)};
            return pixman_image_create_solid_fill(&c);
        }
        const pixman_color_t c{wide(times(t.r, t.a)), wide(times(t.g, t.a)), wide(times(t.b, t.a)), wide(t.a)};
        pixman_image_t* mask = pixman_image_create_solid_fill(&c);
        if (mask) pixman_image_set_component_alpha(mask, 1);
        return mask;
    });
}

void composite(pixman_op_t op, const Held& src, const Held* mask, const Held& dst, int srcX, int srcY,
               const PixelBox& to) {
    pixman_image_composite32(op, src.get(), mask ? mask->get() : nullptr, dst.get(), srcX, srcY, 0, 0, to.x, to.y, to.w,
                             to.h);
}

// Source (srcX, srcY onwards) over or added to the box of dst, tinted.
void compositeTinted(const Held& src, int srcX, int srcY, const Held& dst, const PixelBox& box, const PaintTint& tint,
                     PaintMix mix) {
    const pixman_op_t op = mix == PaintMix::Add ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
    if (tint.plain()) {
        composite(op, src, nullptr, dst, srcX, srcY, box);
        return;
    }
    const Held mask = tintMask(tint);
    if (!coloured(tint) || mix == PaintMix::Add) {
        composite(op, src, &mask, dst, srcX, srcY, box);
        return;
    }
    // A colour tint over what is below lets it show through by the tint's alpha, not by its colour: the source is
    // tinted first, then laid over.
    thread_local std::vector<uint32_t> tinted;
    tinted.resize(static_cast<size_t>(box.w) * static_cast<size_t>(box.h));
    const Held scratch = wordsImage(PIXMAN_a8r8g8b8, tinted.data(), box.w, box.h, box.w);
    composite(PIXMAN_OP_SRC, src, &mask, scratch, srcX, srcY, PixelBox{0, 0, box.w, box.h});
    composite(PIXMAN_OP_OVER, scratch, nullptr, dst, 0, 0, box);
}

bool setTransform(const Held& image, const pixman_f_transform& f) {
    pixman_transform_t t;
    return pixman_transform_from_pixman_f_transform(&t, &f) && pixman_image_set_transform(image.get(), &t);
}

}  // namespace

PixmanPicture::PixmanPicture(const Image& image) : w_(image.width), h_(image.height) {
    words_.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_));
    if (words_.empty()) return;
    opaque_ = true;
    for (size_t i = 3; i < image.rgba.size() && opaque_; i += 4) opaque_ = image.rgba[i] == 255;
    // The decoded bytes read as colour (alpha ignored) within themselves read as alpha: each colour times its alpha.
    const auto* rgba = reinterpret_cast<const uint32_t*>(image.rgba.data());
    const Held colour = wordsImage(PIXMAN_x8b8g8r8, rgba, w_, h_, w_);
    const Held alpha = wordsImage(PIXMAN_a8b8g8r8, rgba, w_, h_, w_);
    const Held out = wordsImage(PIXMAN_a8r8g8b8, words_.data(), w_, h_, w_);
    composite(PIXMAN_OP_SRC, colour, &alpha, out, 0, 0, PixelBox{0, 0, w_, h_});
}

void pixmanPaint(const PixelPlane& dst, const Premultiplied& premultiplied, const UprightPaint& at, PaintTint tint,
                 PaintMix mix) {
    if (at.box.w <= 0 || at.box.h <= 0 || tint.a == 0) return;
    const bool upright = at.stepX > 0 && at.stepY > 0;
    const PixelSource& words = premultiplied.words;
    // An opaque picture laid over unchanged is copied, without the setting up a composite takes.
    if (upright && premultiplied.opaque && tint.plain() && mix == PaintMix::Blend &&
        pixman_blt(const_cast<uint32_t*>(words.pixels), dst.pixels, words.pitch, dst.pitch, 32, 32, at.sx, at.sy,
                   at.box.x, at.box.y, at.box.w, at.box.h))
        return;
    const Held to = planeImage(dst);
    if (upright) {
        compositeTinted(sourceImage(premultiplied), at.sx, at.sy, to, at.box, tint, mix);
        return;
    }
    const Held from = wordsImage(formatOf(premultiplied), words.pixels, words.w, words.h, words.pitch);
    // Mirrored: the box's pixel i (centre i + 0.5) reads texel sx - i, whose centre is sx + 1 - (i + 0.5).
    const auto axis = [](int step, int start, double row[3], int which) {
        row[which] = step > 0 ? 1.0 : -1.0;
        row[2] = step > 0 ? start : start + 1;
    };
    pixman_f_transform f{};
    axis(at.stepX, at.sx, f.m[0], 0);
    axis(at.stepY, at.sy, f.m[1], 1);
    f.m[2][2] = 1.0;
    pixman_image_set_filter(from.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    if (!setTransform(from, f)) return;
    compositeTinted(from, 0, 0, to, at.box, tint, mix);
}

void pixmanFill(const PixelPlane& dst, const PixelBox& box, PaintTint colour) {
    if (box.w <= 0 || box.h <= 0 || colour.a == 0) return;
    if (colour.a == 255) {
        const uint32_t word = (0xffu << 24) | (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
        pixman_fill(dst.pixels, dst.pitch, 32, box.x, box.y, box.w, box.h, word);
        return;
    }
    const pixman_color_t c{wide(times(colour.r, colour.a)), wide(times(colour.g, colour.a)),
                           wide(times(colour.b, colour.a)), wide(colour.a)};
    const Held solid(pixman_image_create_solid_fill(&c));
    composite(PIXMAN_OP_OVER, solid, nullptr, planeImage(dst), 0, 0, box);
}

namespace {

// The quad's pixel centre local + 0.5 lies at (local + 0.5) * span / quadSpan in the rectangle (mirrored: counted
// from its far side); the filter samples the texels either side of it, clamped to the rectangle.
Held stretchedPart(const Premultiplied& premultiplied, const Stretch& s) {
    Held from = partImage(premultiplied, s.sx, s.sy, s.sw, s.sh, formatOf(premultiplied));
    pixman_f_transform f{};
    const double rx = static_cast<double>(s.sw) / s.qw, ry = static_cast<double>(s.sh) / s.qh;
    f.m[0][0] = s.flipX ? -rx : rx, f.m[0][2] = s.flipX ? s.sw : 0.0;
    f.m[1][1] = s.flipY ? -ry : ry, f.m[1][2] = s.flipY ? s.sh : 0.0;
    f.m[2][2] = 1.0;
    pixman_image_set_repeat(from.get(), PIXMAN_REPEAT_PAD);
    pixman_image_set_filter(from.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    if (!setTransform(from, f)) return Held(nullptr);
    return from;
}

// A window point p (counted from the quad's base pixel) lies at origin + across * u / w + down * v / h; the texel
// (u, v) of p is the inverse of that. Sampled at the nearest texel, clear outside the rectangle.
Held turnedPart(const Premultiplied& premultiplied, const PixelBox& from, const TurnedPlacement& at) {
    const double det = static_cast<double>(at.acrossX) * at.downY - static_cast<double>(at.acrossY) * at.downX;
    if (det == 0.0 || from.w <= 0 || from.h <= 0) return Held(nullptr);
    const double sw = from.w, sh = from.h;
    pixman_f_transform f{};
    f.m[0][0] = at.downY * sw / det, f.m[0][1] = -at.downX * sw / det;
    f.m[1][0] = -at.acrossY * sh / det, f.m[1][1] = at.acrossX * sh / det;
    f.m[0][2] = -(f.m[0][0] * at.originX + f.m[0][1] * at.originY);
    f.m[1][2] = -(f.m[1][0] * at.originX + f.m[1][1] * at.originY);
    f.m[2][2] = 1.0;
    Held part = partImage(premultiplied, from.x, from.y, from.w, from.h, PIXMAN_a8r8g8b8);
    pixman_image_set_filter(part.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    if (!setTransform(part, f)) return Held(nullptr);
    return part;
}

}  // namespace

void pixmanCopy(const PixelPlane& dst, const PixelSource& src, const PixelBox& box) {
    if (box.w > 0 && box.h > 0)
        pixman_blt(const_cast<uint32_t*>(src.pixels), dst.pixels, src.pitch, dst.pitch, 32, 32, box.x, box.y, box.x,
                   box.y, box.w, box.h);
}

void unpremultiply(uint32_t* words, int w, int h, int pitch) {
    for (int y = 0; y < h; ++y) {
        uint32_t* row = words + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            const uint32_t word = row[x], a = word >> 24;
            if (a == 0 || a == 255) continue;
            const auto up = [&](int shift) { return std::min(255u, (((word >> shift) & 0xffu) * 255 + a / 2) / a); };
            row[x] = (a << 24) | (up(16) << 16) | (up(8) << 8) | up(0);
        }
    }
}

void pixmanStretch(const Premultiplied& premultiplied, const Stretch& s, const PixelBox& box, uint32_t* out,
                   int pitch) {
    if (box.w <= 0 || box.h <= 0 || s.sw <= 0 || s.sh <= 0 || s.qw <= 0 || s.qh <= 0) return;
    const Held from = stretchedPart(premultiplied, s);
    if (!from.get()) return;
    const Held to = wordsImage(PIXMAN_a8r8g8b8, out, box.w, box.h, pitch);
    composite(PIXMAN_OP_SRC, from, nullptr, to, box.x - s.qx, box.y - s.qy, PixelBox{0, 0, box.w, box.h});
}

void pixmanPaintStretched(const PixelPlane& dst, const Premultiplied& premultiplied, const Stretch& s,
                          const PixelBox& box, PaintTint tint, PaintMix mix) {
    if (box.w <= 0 || box.h <= 0 || s.sw <= 0 || s.sh <= 0 || s.qw <= 0 || s.qh <= 0 || tint.a == 0) return;
    const Held from = stretchedPart(premultiplied, s);
    if (from.get()) compositeTinted(from, box.x - s.qx, box.y - s.qy, planeImage(dst), box, tint, mix);
}

void pixmanTurn(const Premultiplied& premultiplied, const PixelBox& from, const TurnedPlacement& at,
                const PixelBox& box, uint32_t* out, int pitch) {
    const Held part = turnedPart(premultiplied, from, at);
    if (!part.get()) {
        pixman_fill(out, pitch, 32, 0, 0, box.w, box.h, 0u);
        return;
    }
    const Held to = wordsImage(PIXMAN_a8r8g8b8, out, box.w, box.h, pitch);
    composite(PIXMAN_OP_SRC, part, nullptr, to, box.x, box.y, PixelBox{0, 0, box.w, box.h});
}

void pixmanPaintTurned(const PixelPlane& dst, const Premultiplied& premultiplied, const PixelBox& from,
                       const TurnedPlacement& at, const PixelBox& box, int baseX, int baseY, PaintTint tint,
                       PaintMix mix) {
    if (box.w <= 0 || box.h <= 0 || tint.a == 0) return;
    const Held part = turnedPart(premultiplied, from, at);
    if (!part.get()) return;
    compositeTinted(part, box.x, box.y, planeImage(dst), PixelBox{box.x + baseX, box.y + baseY, box.w, box.h}, tint,
                    mix);
}

}  // namespace sdl
}  // namespace engine
