#include "engine/backend/sdl/PixelPaint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Where the compiler can build code for a wider vector unit than the one it targets, rows are also painted eight
// pixels at a time on processors that have it (picked once, at run time).
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define RADISH_PAINTS_EIGHTS 1
#define RADISH_EIGHTS_CODE __attribute__((target("avx2")))
#include <immintrin.h>
#endif

namespace engine {
namespace sdl {
namespace {

// x / 255 rounded, exact for every x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A source word, which may be a decoded picture's four bytes: read as bytes, so the picture is not read through a
// type it was not written as.
inline uint32_t wordAt(const uint32_t* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

inline uint32_t swapRedBlue(uint32_t w) { return (w & 0xff00ff00u) | ((w & 0xffu) << 16) | ((w >> 16) & 0xffu); }

template <WordOrder Order>
inline uint32_t asArgb(uint32_t w) {
    if constexpr (Order == WordOrder::Rgba) {
        return swapRedBlue(w);
    } else {
        return w;
    }
}

// Channels of an ARGB word, as SDL's blend and add modes treat them.
struct Channels {
    uint32_t a, r, g, b;

    explicit Channels(uint32_t w) : a(w >> 24), r((w >> 16) & 0xffu), g((w >> 8) & 0xffu), b(w & 0xffu) {}
    void tintBy(const PaintTint& t) {
        a = div255(a * t.a), r = div255(r * t.r), g = div255(g * t.g), b = div255(b * t.b);
    }
};

inline uint32_t blendOne(uint32_t below, Channels s) {
    if (s.a == 0) return below;
    const Channels d(below);
    const uint32_t keep = 255 - s.a;
    return (0xffu << 24) | (div255(s.r * s.a + d.r * keep) << 16) | (div255(s.g * s.a + d.g * keep) << 8) |
           div255(s.b * s.a + d.b * keep);
}

inline uint32_t addOne(uint32_t below, Channels s) {
    if (s.a == 0) return below;
    const Channels d(below);
    const auto add = [&](uint32_t under, uint32_t over) { return std::min(255u, under + div255(over * s.a)); };
    return (d.a << 24) | (add(d.r, s.r) << 16) | (add(d.g, s.g) << 8) | add(d.b, s.b);
}

template <WordOrder Order, PaintMix Mix>
inline uint32_t paintOne(uint32_t below, uint32_t word, const PaintTint& tint, bool tinted) {
    Channels s(asArgb<Order>(word));
    if (tinted) s.tintBy(tint);
    if constexpr (Mix == PaintMix::Blend) {
        return blendOne(below, s);
    } else {
        return addOne(below, s);
    }
}

#if defined(__SSE2__)

struct Lanes {
    __m128i zero = _mm_setzero_si128();
    __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    __m128i full = _mm_set1_epi16(255);
    __m128i half = _mm_set1_epi16(128);
    __m128i tint;  // B, G, R, A in 16-bit lanes, twice

    explicit Lanes(const PaintTint& t) : tint(_mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b)) {}

    [[nodiscard]] __m128i div255(__m128i x) const {
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    }
    // Each pixel's alpha in all four of its lanes.
    static __m128i alphas(__m128i x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xff), 0xff); }
};

template <WordOrder Order>
inline __m128i loadArgb(const uint32_t* p, bool reversed) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(reversed ? p - 3 : p));
    if (reversed) v = _mm_shuffle_epi32(v, 0x1b);
    if constexpr (Order == WordOrder::Rgba) {
        const __m128i keep = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
        const __m128i rb = _mm_andnot_si128(keep, v);
        v = _mm_or_si128(_mm_and_si128(v, keep), _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)));
    }
    return v;
}

// Four pixels of source over four below; the source already in ARGB order.
template <PaintMix Mix>
inline __m128i paintFour(const Lanes& l, __m128i below, __m128i s, bool tinted) {
    __m128i sl = _mm_unpacklo_epi8(s, l.zero), sh = _mm_unpackhi_epi8(s, l.zero);
    if (tinted) {
        sl = l.div255(_mm_mullo_epi16(sl, l.tint));
        sh = l.div255(_mm_mullo_epi16(sh, l.tint));
    }
    const __m128i al = Lanes::alphas(sl), ah = Lanes::alphas(sh);
    if constexpr (Mix == PaintMix::Blend) {
        const __m128i dl = _mm_unpacklo_epi8(below, l.zero), dh = _mm_unpackhi_epi8(below, l.zero);
        const __m128i rl = _mm_add_epi16(_mm_mullo_epi16(sl, al), _mm_mullo_epi16(dl, _mm_sub_epi16(l.full, al)));
        const __m128i rh = _mm_add_epi16(_mm_mullo_epi16(sh, ah), _mm_mullo_epi16(dh, _mm_sub_epi16(l.full, ah)));
        return _mm_packus_epi16(l.div255(rl), l.div255(rh));
    } else {
        const __m128i over = _mm_packus_epi16(l.div255(_mm_mullo_epi16(sl, al)), l.div255(_mm_mullo_epi16(sh, ah)));
        return _mm_adds_epu8(below, _mm_andnot_si128(l.alphaMask, over));
    }
}

// Paints n pixels of one row, four at a time; returns how many it painted (a multiple of four).
template <WordOrder Order, PaintMix Mix>
int paintRowFours(uint32_t* d, const uint32_t* s, int n, int step, const Lanes& l, bool tinted) {
    const bool reversed = step < 0;
    int i = 0;
    for (; i + 4 <= n; i += 4, s += static_cast<ptrdiff_t>(step) * 4) {
        const __m128i src = loadArgb<Order>(s, reversed);
        const __m128i alpha = _mm_and_si128(src, l.alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, l.zero)) == 0xffff) continue;  // all clear
        auto* at = reinterpret_cast<__m128i*>(d + i);
        if (Mix == PaintMix::Blend && !tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, l.alphaMask)) == 0xffff) {
            _mm_storeu_si128(at, src);  // all opaque
            continue;
        }
        _mm_storeu_si128(at, paintFour<Mix>(l, _mm_loadu_si128(at), src, tinted));
    }
    return i;
}

#else

struct Lanes {
    explicit Lanes(const PaintTint&) {}
};

#endif

#if defined(RADISH_PAINTS_EIGHTS)

bool paintsEights() {
    static const bool able = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return able;
}

// The same steps as the four-pixel path, on eight: each half of a register unpacks and packs its own four pixels.
template <WordOrder Order>
RADISH_EIGHTS_CODE inline __m256i loadEightArgb(const uint32_t* p, bool reversed) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(reversed ? p - 7 : p));
    if (reversed) v = _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    if constexpr (Order == WordOrder::Rgba) {
        const __m256i keep = _mm256_set1_epi32(static_cast<int>(0xff00ff00u));
        const __m256i rb = _mm256_andnot_si256(keep, v);
        v = _mm256_or_si256(_mm256_and_si256(v, keep),
                            _mm256_or_si256(_mm256_slli_epi32(rb, 16), _mm256_srli_epi32(rb, 16)));
    }
    return v;
}

RADISH_EIGHTS_CODE inline __m256i div255Eight(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

RADISH_EIGHTS_CODE inline __m256i alphasOfEight(__m256i x) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xff), 0xff);
}

template <PaintMix Mix>
RADISH_EIGHTS_CODE inline __m256i paintEight(__m256i below, __m256i s, __m256i tint, bool tinted) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
    if (tinted) {
        sl = div255Eight(_mm256_mullo_epi16(sl, tint));
        sh = div255Eight(_mm256_mullo_epi16(sh, tint));
    }
    const __m256i al = alphasOfEight(sl), ah = alphasOfEight(sh);
    if constexpr (Mix == PaintMix::Blend) {
        const __m256i full = _mm256_set1_epi16(255);
        const __m256i dl = _mm256_unpacklo_epi8(below, zero), dh = _mm256_unpackhi_epi8(below, zero);
        const __m256i rl =
            _mm256_add_epi16(_mm256_mullo_epi16(sl, al), _mm256_mullo_epi16(dl, _mm256_sub_epi16(full, al)));
        const __m256i rh =
            _mm256_add_epi16(_mm256_mullo_epi16(sh, ah), _mm256_mullo_epi16(dh, _mm256_sub_epi16(full, ah)));
        return _mm256_packus_epi16(div255Eight(rl), div255Eight(rh));
    } else {
        const __m256i over =
            _mm256_packus_epi16(div255Eight(_mm256_mullo_epi16(sl, al)), div255Eight(_mm256_mullo_epi16(sh, ah)));
        return _mm256_adds_epu8(below, _mm256_andnot_si256(_mm256_set1_epi32(static_cast<int>(0xff000000u)), over));
    }
}

// Paints n pixels of one row, eight at a time; returns how many it painted (a multiple of eight).
template <WordOrder Order, PaintMix Mix>
RADISH_EIGHTS_CODE int paintRowEights(uint32_t* d, const uint32_t* s, int n, int step, const PaintTint& t,
                                      bool tinted) {
    const bool reversed = step < 0;
    const __m256i tint =
        _mm256_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u)), zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8, s += static_cast<ptrdiff_t>(step) * 8) {
        const __m256i src = loadEightArgb<Order>(s, reversed);
        const __m256i alpha = _mm256_and_si256(src, alphaMask);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;  // all clear
        auto* at = reinterpret_cast<__m256i*>(d + i);
        if (Mix == PaintMix::Blend && !tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            _mm256_storeu_si256(at, src);  // all opaque
            continue;
        }
        _mm256_storeu_si256(at, paintEight<Mix>(_mm256_loadu_si256(at), src, tint, tinted));
    }
    return i;
}

#endif

// Paints n pixels of one row: eight or four at a time where it can, then one at a time.
template <WordOrder Order, PaintMix Mix>
void paintRun(uint32_t* d, const uint32_t* s, int n, int step, const Lanes& lanes, const PaintTint& tint, bool tinted) {
    int i = 0;
#if defined(RADISH_PAINTS_EIGHTS)
    if (n >= 8 && paintsEights()) {
        i = paintRowEights<Order, Mix>(d, s, n, step, tint, tinted);
        s += static_cast<ptrdiff_t>(i) * step;
    }
#endif
#if defined(__SSE2__)
    const int fours = paintRowFours<Order, Mix>(d + i, s, n - i, step, lanes, tinted);
    i += fours;
    s += static_cast<ptrdiff_t>(fours) * step;
#endif
    for (; i < n; ++i, s += step) d[i] = paintOne<Order, Mix>(d[i], wordAt(s), tint, tinted);
}

// Stores n opaque pixels of one row as they are (only reordered).
template <WordOrder Order>
void storeRun(uint32_t* d, const uint32_t* s, int n, int step) {
    if constexpr (Order == WordOrder::Argb) {
        if (step > 0 && n > 0) {
            std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
            return;
        }
    }
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4, s += static_cast<ptrdiff_t>(step) * 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), loadArgb<Order>(s, step < 0));
#endif
    for (; i < n; ++i, s += step) d[i] = asArgb<Order>(wordAt(s));
}

// The pixels of a row i in [0, n) whose source columns sx + i * step lie in [from, to).
struct Run {
    int from = 0, to = 0;
};

inline Run runOf(int from, int to, int sx, int step, int n) {
    const int a = step > 0 ? from - sx : sx - to + 1, b = step > 0 ? to - sx : sx - from + 1;
    return Run{std::clamp(a, 0, n), std::clamp(b, 0, n)};
}

// A run widened to whole groups of four, first over up to `before` pixels ahead of it, then over up to `after` past
// it: pixels a blend leaves as they are (clear ones) or makes what they already are (opaque ones already stored), so
// short runs at a picture's edges are not painted one pixel at a time.
inline Run widened(Run r, int before, int after) {
    int missing = (r.from - r.to) & 3;  // to the next multiple of four
    if (missing == 0) return r;
    const int back = std::min(missing, before);
    r.from -= back, missing -= back;
    r.to += std::min(missing, after);
    return r;
}

template <WordOrder Order, PaintMix Mix>
void paintRows(const PixelPlane& dst, const PixelSource& src, const UprightPaint& at, const PaintTint& tint,
               const RowSpan* spans) {
    const bool tinted = !tint.plain();
    const bool copiesOpaque = Mix == PaintMix::Blend && !tinted;
    const Lanes lanes(tint);
    for (int j = 0; j < at.box.h; ++j) {
        uint32_t* d = dst.pixels + static_cast<ptrdiff_t>(at.box.y + j) * dst.pitch + at.box.x;
        const int row = at.sy + j * at.stepY;
        const uint32_t* s = src.pixels + static_cast<ptrdiff_t>(row) * src.pitch + static_cast<ptrdiff_t>(at.sx);
        const int n = at.box.w;
        if (!spans) {
            paintRun<Order, Mix>(d, s, n, at.stepX, lanes, tint, tinted);
            continue;
        }
        const RowSpan& span = spans[row];
        const Run shown = runOf(span.visibleFrom, span.visibleTo, at.sx, at.stepX, n);
        Run solid = copiesOpaque ? runOf(span.opaqueFrom, span.opaqueTo, at.sx, at.stepX, n) : Run{};
        if (solid.from >= solid.to) solid = Run{shown.to, shown.to};
        const auto from = [&](int i) { return s + static_cast<ptrdiff_t>(i) * at.stepX; };
        const int opaque = solid.to - solid.from;
        const Run left = widened(Run{shown.from, solid.from}, shown.from, opaque);
        const Run right = widened(Run{solid.to, shown.to}, opaque, n - shown.to);
        storeRun<Order>(d + solid.from, from(solid.from), opaque, at.stepX);
        paintRun<Order, Mix>(d + left.from, from(left.from), left.to - left.from, at.stepX, lanes, tint, tinted);
        paintRun<Order, Mix>(d + right.from, from(right.from), right.to - right.from, at.stepX, lanes, tint, tinted);
    }
}

// Sets n words to one value, four at a time (the compiler leaves a plain fill one word at a time).
void fillWords(uint32_t* d, int n, uint32_t word) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(word));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), four);
#endif
    for (; i < n; ++i) d[i] = word;
}

// One channel pair of two words (bits 0-7 and 16-23, or 8-15 and 24-31 once shifted down) mixed by a 0..256 weight.
inline uint32_t lerpPairs(uint32_t a, uint32_t b, uint32_t f) {
    return (((a & 0x00ff00ffu) * (256 - f) + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
}

inline uint32_t lerpWords(uint32_t a, uint32_t b, uint32_t f) {
    if (f == 0 || a == b) return a;
    return lerpPairs(a, b, f) | (lerpPairs(a >> 8, b >> 8, f) << 8);
}

// n words of two rows mixed by a 0..256 weight (down from the first row), as lerpWords does: four at a time, each
// channel a 16-bit lane, where top * (256 - f) + bottom * f stays below 65536.
void mixRows(const uint32_t* upper, const uint32_t* lower, int n, uint32_t f, uint32_t* out) {
    if (f == 0) {
        for (int i = 0; i < n; ++i) out[i] = wordAt(upper + i);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - f)), take = _mm_set1_epi16(static_cast<short>(f));
    for (; i + 4 <= n; i += 4) {
        const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i bottom = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        const auto mix = [&](__m128i t, __m128i b) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, keep), _mm_mullo_epi16(b, take)), 8);
        };
        const __m128i lo = mix(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) out[i] = lerpWords(wordAt(upper + i), wordAt(lower + i), f);
}

// Where one output pixel of an axis samples: the two texels either side of its centre and the weight of the second.
struct Tap {
    int first = 0, second = 0;
    uint32_t weight = 0;  // 0..256
};

// The taps of `count` output pixels from `from` on (counted along the quad), into a list kept from call to call.
void sampleTaps(std::vector<Tap>& taps, int start, int span, int quadSpan, int from, int count, bool flip) {
    taps.resize(static_cast<size_t>(count));
    const double ratio = static_cast<double>(span) / quadSpan;
    for (int k = 0; k < count; ++k) {
        const int local = flip ? quadSpan - 1 - (from + k) : from + k;
        const double u = std::clamp((local + 0.5) * ratio - 0.5, 0.0, static_cast<double>(span - 1));
        const int lo = static_cast<int>(u);
        taps[static_cast<size_t>(k)] =
            Tap{start + lo, start + std::min(lo + 1, span - 1), static_cast<uint32_t>(std::lround((u - lo) * 256.0))};
    }
}

}  // namespace

std::vector<RowSpan> rowSpansOf(const PixelSource& src) {
    std::vector<RowSpan> spans(static_cast<size_t>(std::max(src.h, 0)));
    for (int y = 0; y < src.h; ++y) {
        const uint32_t* row = src.pixels + static_cast<ptrdiff_t>(y) * src.pitch;
        const auto alpha = [&](int x) { return wordAt(row + x) >> 24; };
        RowSpan& span = spans[static_cast<size_t>(y)];
        int first = 0, last = src.w;
        while (first < last && alpha(first) == 0) ++first;
        while (last > first && alpha(last - 1) == 0) --last;
        span.visibleFrom = first, span.visibleTo = last;
        for (int x = first; x < last;) {
            int end = x;
            while (end < last && alpha(end) == 255) ++end;
            if (end - x > span.opaqueTo - span.opaqueFrom) span.opaqueFrom = x, span.opaqueTo = end;
            x = end + 1;
        }
    }
    return spans;
}

void paintPicture(const PixelPlane& dst, const PixelSource& src, WordOrder order, const UprightPaint& at,
                  PaintTint tint, PaintMix mix, const RowSpan* spans) {
    if (at.box.w <= 0 || at.box.h <= 0 || tint.a == 0) return;
    const bool rgba = order == WordOrder::Rgba;
    if (mix == PaintMix::Blend) {
        rgba ? paintRows<WordOrder::Rgba, PaintMix::Blend>(dst, src, at, tint, spans)
             : paintRows<WordOrder::Argb, PaintMix::Blend>(dst, src, at, tint, spans);
    } else {
        rgba ? paintRows<WordOrder::Rgba, PaintMix::Add>(dst, src, at, tint, spans)
             : paintRows<WordOrder::Argb, PaintMix::Add>(dst, src, at, tint, spans);
    }
}

void fillBox(const PixelPlane& dst, const PixelBox& box, PaintTint colour) {
    if (box.w <= 0 || box.h <= 0 || colour.a == 0) return;
    const uint32_t word = (0xffu << 24) | (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
    for (int j = 0; j < box.h; ++j) {
        uint32_t* d = dst.pixels + static_cast<ptrdiff_t>(box.y + j) * dst.pitch + box.x;
        if (colour.a == 255) {
            fillWords(d, box.w, word);
            continue;
        }
        const Channels s((word & 0x00ffffffu) | (uint32_t{colour.a} << 24));
        int i = 0;
#if defined(__SSE2__)
        const Lanes lanes(PaintTint{});
        const __m128i over = _mm_set1_epi32(static_cast<int>((uint32_t{colour.a} << 24) | (word & 0x00ffffffu)));
        for (; i + 4 <= box.w; i += 4) {
            auto* at = reinterpret_cast<__m128i*>(d + i);
            _mm_storeu_si128(at, paintFour<PaintMix::Blend>(lanes, _mm_loadu_si128(at), over, false));
        }
#endif
        for (; i < box.w; ++i) d[i] = blendOne(d[i], s);
    }
}

void reorderToArgb(uint32_t* words, size_t n) {
    for (size_t i = 0; i < n; ++i) words[i] = swapRedBlue(words[i]);
}

void copyBox(const PixelPlane& dst, const PixelSource& src, const PixelBox& box) {
    for (int j = 0; j < box.h; ++j)
        std::memcpy(dst.pixels + static_cast<ptrdiff_t>(box.y + j) * dst.pitch + box.x,
                    src.pixels + static_cast<ptrdiff_t>(box.y + j) * src.pitch + box.x,
                    static_cast<size_t>(box.w) * sizeof(uint32_t));
}

void stretchLinear(const PixelSource& src, const Stretch& s, const PixelBox& box, uint32_t* out, int pitch) {
    if (box.w <= 0 || box.h <= 0 || s.sw <= 0 || s.sh <= 0 || s.qw <= 0 || s.qh <= 0) return;
    // Kept between calls: pictures that grow or shrink are stretched every frame.
    thread_local std::vector<Tap> across, down;
    sampleTaps(across, s.sx, s.sw, s.qw, box.x - s.qx, box.w, s.flipX);
    sampleTaps(down, s.sy, s.sh, s.qh, box.y - s.qy, box.h, s.flipY);
    // Each row mixes the two source rows it lies between once over the columns it reads, then across.
    const int first = std::min(across.front().first, across.back().first);
    const int last = std::max(across.front().second, across.back().second);
    const int span = last - first + 1;
    thread_local std::vector<uint32_t> between;
    between.resize(static_cast<size_t>(span));
    for (int j = 0; j < box.h; ++j) {
        const Tap& row = down[static_cast<size_t>(j)];
        const uint32_t* upper = src.pixels + static_cast<ptrdiff_t>(row.first) * src.pitch + first;
        const uint32_t* lower = src.pixels + static_cast<ptrdiff_t>(row.second) * src.pitch + first;
        mixRows(upper, lower, span, row.weight, between.data());
        uint32_t* line = out + static_cast<ptrdiff_t>(j) * pitch;
        for (int i = 0; i < box.w; ++i) {
            const Tap& column = across[static_cast<size_t>(i)];
            line[i] = lerpWords(between[static_cast<size_t>(column.first - first)],
                                between[static_cast<size_t>(column.second - first)], column.weight);
        }
    }
}

}  // namespace sdl
}  // namespace engine
