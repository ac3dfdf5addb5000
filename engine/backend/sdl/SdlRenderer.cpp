#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/PixmanPaint.h"
#include "engine/backend/sdl/TurnedQuad.h"
#include "engine/core/Log.h"
#include "engine/resources/Texture.h"

namespace engine {
namespace sdl {

// A picture's source rectangle resampled once to the pixel size it is drawn at: an SDL texture, or its premultiplied
// ARGB words where quads are painted.
struct ScaledCopy {
    SDL_Rect src{0, 0, 0, 0};
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;
    std::vector<uint32_t> pixels;
    bool opaque = false;  // of an opaque picture
    unsigned long lastUse = 0;
};

// A picture's source rectangle turned once, as a quad turned and sized the same way is drawn frame after frame
// (moved, faded): premultiplied ARGB words over the quad's bounds, `offsetX, offsetY` from the whole pixel it is
// placed from.
struct TurnedCopy {
    SDL_Rect src{0, 0, 0, 0};
    TurnedPlacement at;  // from the whole pixel the quad is placed from
    int offsetX = 0, offsetY = 0, w = 0, h = 0;
    std::vector<uint32_t> pixels;  // empty until the turn has been asked for in two frames
    unsigned long lastUse = 0;     // the frame it was last asked for in

    [[nodiscard]] bool sameTurn(const SDL_Rect& from, const TurnedPlacement& o) const {
        return SDL_RectEquals(&src, &from) && at.originX == o.originX && at.originY == o.originY &&
               at.acrossX == o.acrossX && at.acrossY == o.acrossY && at.downX == o.downX && at.downY == o.downY;
    }
};

namespace {

unsigned g_generation = 1;

// Sizes (of the picture or of parts of it, as the digits of a strip) a picture is kept at for the software renderer,
// at most, and in all no more pixels than twice its own or kScaledFloor.
constexpr size_t kScaledSizes = 16;
constexpr long kScaledFloor = 65536;
// Turns a picture is kept at: the pieces of one colour that fly off together, each turned its own way.
constexpr size_t kTurnedCopies = 8;
// Steps per pixel a turned quad's sides are measured in: the same turn then measures the same wherever it is drawn.
constexpr float kTurnSteps = 256.0f;
// Larger scaled copies are not kept (a page that zooms in, a veil stretched far past the window).
constexpr int kMaxScaledPixels = 720 * 720;

// The uploaded copy of a texture; freed with the texture unless its renderer is already gone.
struct SdlTextureData : Texture::BackendData {
    SDL_Texture* texture = nullptr;
    SDL_Renderer* owner = nullptr;
    unsigned generation = 0;
    bool opaque = false;   // every pixel fully opaque: drawn at full opacity it needs no blending
    bool uniform = false;  // every pixel the same: drawn as a fill of that colour
    SDL_Color only{0, 0, 0, 0};
    std::unique_ptr<PixmanPicture> premultiplied;  // where quads are painted (made on first use)
    std::vector<ScaledCopy> scaled;
    std::vector<TurnedCopy> turned;
    // The last sizes asked for that have no copy (lastUse: the frame asked in): made when asked for in a later frame.
    std::vector<ScaledCopy> asked;
    // What one other renderer drawing the same picture keeps of it (a scene drawn twice, to compare).
    std::unique_ptr<SdlTextureData> other;
    ~SdlTextureData() override {
        if (generation != g_generation) return;
        if (texture) SDL_DestroyTexture(texture);
        for (const ScaledCopy& c : scaled)
            if (c.texture) SDL_DestroyTexture(c.texture);
    }
};

unsigned long g_scaledUses = 0;
// Counts frames shown, so that the parts of one frame count as one.
unsigned long g_frameSerial = 0;

bool isOpaque(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

bool isUniform(const Image& image) {
    for (size_t i = 4; i < image.rgba.size(); ++i)
        if (image.rgba[i] != image.rgba[i % 4]) return false;
    return !image.rgba.empty();
}

uint8_t modulate(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

SDL_BlendMode blendFor(BlendMode blend, bool opaque, uint8_t alpha) {
    if (blend == BlendMode::Additive) return SDL_BLENDMODE_ADD;
    return (opaque && alpha == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

SDL_Color toSdl(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) out = SDL_Rect{a.x, a.y, 0, 0};
    return out;
}

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// The whole pixels an upright quad covers: each edge rounded to the nearest pixel edge on its own, so that quads
// sharing an edge (the nine parts of a panel) meet with no seam and none drawn twice, and a fill laid over a picture
// of the same place covers it exactly.
PixelBox uprightPlace(const SDL_Vertex v[4]) {
    const auto edge = [](float p) { return static_cast<int>(std::floor(p + 0.5f)); };
    const int x0 = edge(std::min(v[0].position.x, v[1].position.x)),
              x1 = edge(std::max(v[0].position.x, v[1].position.x));
    const int y0 = edge(std::min(v[0].position.y, v[3].position.y)),
              y1 = edge(std::max(v[0].position.y, v[3].position.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether the quad's edges run along the window's axes (upright, mirrored or not).
bool axisAligned(const SDL_Vertex v[4]) {
    return v[0].position.y == v[1].position.y && v[3].position.y == v[2].position.y &&
           v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x;
}
// The corners of the quad v (top left first, clockwise) that draw only the `part` of its source rectangle `from`.
void cutToPart(const SDL_Vertex v[4], const SDL_Rect& from, const SDL_Rect& part, SDL_Vertex out[4]) {
    const float u0 = static_cast<float>(part.x - from.x) / static_cast<float>(from.w);
    const float u1 = static_cast<float>(part.x + part.w - from.x) / static_cast<float>(from.w);
    const float t0 = static_cast<float>(part.y - from.y) / static_cast<float>(from.h);
    const float t1 = static_cast<float>(part.y + part.h - from.y) / static_cast<float>(from.h);
    const SDL_FPoint o = v[0].position, across{v[1].position.x - o.x, v[1].position.y - o.y},
                     down{v[3].position.x - o.x, v[3].position.y - o.y};
    const auto at = [&](float u, float t) {
        return SDL_FPoint{o.x + across.x * u + down.x * t, o.y + across.y * u + down.y * t};
    };
    const float us[4] = {u0, u1, u1, u0}, ts[4] = {t0, t0, t1, t1};
    for (int i = 0; i < 4; ++i) {
        out[i] = v[i];
        out[i].position = at(us[i], ts[i]);
    }
}

// Window pixels per picture pixel beyond which the software renderer draws a quad as triangles.
constexpr float kMostBlitMagnification = 8.0f;

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The data `owner` keeps of a texture, null when it has none yet.
SdlTextureData* dataFor(const Texture* tex, SDL_Renderer* owner) {
    for (auto* d = static_cast<SdlTextureData*>(tex->backendData()); d; d = d->other.get())
        if (d->owner == owner && d->generation == g_generation) return d;
    return nullptr;
}

// The first data in a chain that another live renderer keeps, alone; what renderers gone kept is dropped.
std::unique_ptr<SdlTextureData> otherRenderersData(std::unique_ptr<SdlTextureData> chain, SDL_Renderer* owner) {
    while (chain && (chain->owner == owner || chain->generation != g_generation)) chain = std::move(chain->other);
    if (chain) chain->other.reset();
    return chain;
}

// What the renderer keeps of a texture: its upload (none where quads are painted from the decoded picture) and what
// its pixels are like.
SdlTextureData* describe(Texture* tex, SDL_Renderer* owner, SDL_Texture* uploaded) {
    const Image& image = tex->image();
    auto fresh = std::make_unique<SdlTextureData>();
    fresh->other = otherRenderersData(
        std::unique_ptr<SdlTextureData>(static_cast<SdlTextureData*>(tex->takeBackendData().release())), owner);
    fresh->texture = uploaded;
    fresh->owner = owner;
    fresh->generation = g_generation;
    fresh->opaque = isOpaque(image);
    fresh->uniform = isUniform(image);
    if (fresh->uniform) fresh->only = SDL_Color{image.rgba[0], image.rgba[1], image.rgba[2], image.rgba[3]};
    SdlTextureData* kept = fresh.get();
    tex->setBackendData(std::move(fresh));
    return kept;
}

SdlTextureData* paintingData(Texture* tex, SDL_Renderer* owner) {
    if (SdlTextureData* data = dataFor(tex, owner)) return data;
    return describe(tex, owner, nullptr);
}

// The fill a one-colour picture drawn with `color` comes to.
Color4B uniformFill(const SdlTextureData& data, Color4B color) {
    return Color4B(modulate(color.r, data.only.r), modulate(color.g, data.only.g), modulate(color.b, data.only.b),
                   modulate(color.a, data.only.a));
}

// The surface's pixels, when they are 32-bit words with red, green and blue where ARGB8888 has them and can be
// written without locking; an empty plane otherwise.
PixelPlane paintablePlane(SDL_Surface* surface) {
    if (!surface || SDL_MUSTLOCK(surface) || !surface->pixels || surface->pitch % 4 != 0) return {};
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4 || f->Rmask != 0x00ff0000u || f->Gmask != 0x0000ff00u || f->Bmask != 0x000000ffu)
        return {};
    return {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
}

SDL_Surface* outputSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowSurface(window) : surface;
}

PaintTint tintOf(Color4B c) { return PaintTint{c.r, c.g, c.b, c.a}; }

PaintMix mixFor(BlendMode blend) { return blend == BlendMode::Additive ? PaintMix::Add : PaintMix::Blend; }

PixelBox overlapOf(const PixelBox& a, const PixelBox& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? PixelBox{x0, y0, x1 - x0, y1 - y0} : PixelBox{};
}

// A turned quad's corners as the resampler takes them.
TurnedPlacement placementOf(const SDL_Vertex v[4]) {
    return {v[0].position.x,
            v[0].position.y,
            v[1].position.x - v[0].position.x,
            v[1].position.y - v[0].position.y,
            v[3].position.x - v[0].position.x,
            v[3].position.y - v[0].position.y};
}

// A plain white texel, tinted to fill turned solid quads.
const Image& whiteTexel() {
    static const Image white = [] {
        Image image;
        image.width = image.height = 1;
        image.rgba = {255, 255, 255, 255};
        return image;
    }();
    return white;
}

const PixmanPicture& whitePixmanTexel() {
    static const PixmanPicture white(whiteTexel());
    return white;
}

}  // namespace

unsigned rendererGeneration() { return g_generation; }

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size logical, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      software_(isSoftware(renderer)),
      targets_(SDL_RenderTargetSupported(renderer) == SDL_TRUE) {
    painting_ = software_ && paintablePlane(outputSurface(renderer_, surface_)).pixels != nullptr;
    viewport_.logical = logical;
    updateViewport();
}

SdlRenderer::~SdlRenderer() {
    ++g_generation;
    if (underlay_) SDL_DestroyTexture(underlay_);
    if (turnedScratch_) SDL_DestroyTexture(turnedScratch_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::updateViewport() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
    viewport_ = Viewport::fit(viewport_.logical, w, h);
}

void SdlRenderer::beginFrame(Color4B clear) { startWholeFrame(clear, Backdrop::Filled); }

void SdlRenderer::startWholeFrame(Color4B clear, Backdrop backdrop) {
    ++g_frameSerial;
    redrawnWhole_ = true;
    redrawnParts_.clear();
    updateViewport();
    if (painting_) openWindowPlane();
    clearWhole(clear, backdrop);
}

void SdlRenderer::clearWhole(Color4B clear, Backdrop backdrop) {
    clips_.clear();
    const bool letterboxed = viewport_.letterboxed();
    const Viewport::PixelBounds area = viewport_.pixelBounds();
    if (painting_) {
        const PixelBox all{0, 0, plane_.w, plane_.h};
        if (letterboxed) paintBox(all, Color4B(0, 0, 0, 255));
        if (backdrop == Backdrop::Filled) {
            const PixelBox inside{area.x0, area.y0, area.width(), area.height()};
            paintBox(letterboxed ? overlapOf(inside, all) : all, Color4B(clear.r, clear.g, clear.b, 255));
        }
        pushClip(Rect(Vec2(), viewport_.logical));
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Without letterbox bars the clear colour is the whole output's: one pass over it, not two.
    if (letterboxed) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    } else {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    }
    SDL_RenderClear(renderer_);
    if (letterboxed && backdrop == Backdrop::Filled) {
        const SDL_Rect fill{area.x0, area.y0, area.width(), area.height()};
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(renderer_, &fill);
    }
    // Nothing draws into the letterbox bars.
    pushClip(Rect(Vec2(), viewport_.logical));
}

SDL_Rect SdlRenderer::clearPart(Color4B clear, const Rect& part, Backdrop backdrop) {
    clips_.clear();
    pushClip(Rect(Vec2(), viewport_.logical));
    pushClip(part);
    clips_.erase(clips_.begin());  // the part, within the window, is the clip nothing pops
    applyClip();
    const SDL_Rect area = clips_.back();
    if (painting_) {
        if (backdrop == Backdrop::Filled) paintBox(clipBox(), Color4B(clear.r, clear.g, clear.b, 255));
        return area;
    }
    if (backdrop == Backdrop::Filled) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(renderer_, &area);
    }
    return area;
}

bool SdlRenderer::viewportStays() {
    const Viewport before = viewport_;
    updateViewport();
    return before.scale == viewport_.scale && before.offset.x == viewport_.offset.x &&
           before.offset.y == viewport_.offset.y;
}

void SdlRenderer::beginPartialFrame(Color4B clear, const Rect& part) { startPart(clear, part, Backdrop::Filled); }

void SdlRenderer::startPart(Color4B clear, const Rect& part, Backdrop backdrop) {
    if (!software_ || !viewportStays() || (painting_ && !openWindowPlane())) {  // the kept picture no longer fits
        startWholeFrame(clear, backdrop);
        return;
    }
    const SDL_Rect area = clearPart(clear, part, backdrop);
    if (area.w > 0 && area.h > 0) redrawnParts_.push_back(area);
}

SDL_Texture* SdlRenderer::underlay(bool& fresh) {
    int w = 0, h = 0;
    fresh = false;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return nullptr;
    if (underlay_ && w == underlayW_ && h == underlayH_) return underlay_;
    if (underlay_) SDL_DestroyTexture(underlay_);
    // In the window's own format the software renderer copies it row by row, with no conversion.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const Uint32 format =
        software_ && window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    underlay_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!underlay_) {
        log("Renderer: cannot make the underlay: %s", SDL_GetError());
        targets_ = false;  // frames are drawn whole again
    }
    underlayW_ = w, underlayH_ = h;
    fresh = true;
    return underlay_;
}

void SdlRenderer::beginUnderlay(Color4B clear, const Rect* part) {
    bool fresh = false;
    if (painting_) {
        openWindowPlane();
        openUnderlayPlane(fresh);
        drawingUnderlay_ = true;
        plane_ = PixelPlane{underlayPixels_.data(), underlayPixelsW_, underlayPixelsW_, underlayPixelsH_};
        const bool stays = viewportStays();
        if (fresh || !part || !stays) {
            clearWhole(clear, Backdrop::Filled);
        } else {
            clearPart(clear, *part, Backdrop::Filled);
        }
        return;
    }
    SDL_Texture* target = underlay(fresh);
    if (!target) return;
    SDL_SetRenderTarget(renderer_, target);
    drawingUnderlay_ = true;
    const bool stays = viewportStays();
    if (fresh || !part || !stays) {
        clearWhole(clear, Backdrop::Filled);
    } else {
        clearPart(clear, *part, Backdrop::Filled);
    }
}

void SdlRenderer::beginFrameOverUnderlay(Color4B clear, const Rect* part) {
    if (painting_) {
        const bool kept = !underlayPixels_.empty();
        const Backdrop backdrop = kept ? Backdrop::Covered : Backdrop::Filled;
        if (part) {
            startPart(clear, *part, backdrop);
        } else {
            startWholeFrame(clear, backdrop);
        }
        if (!kept || underlayPixelsW_ != plane_.w || underlayPixelsH_ != plane_.h) return;
        pixmanCopy(plane_, PixelSource{underlayPixels_.data(), underlayPixelsW_, underlayPixelsW_, underlayPixelsH_},
                   clipBox());
        return;
    }
    // The underlay spans the whole output and is copied over it unblended: a fill below would only be drawn over.
    const Backdrop backdrop = underlay_ ? Backdrop::Covered : Backdrop::Filled;
    if (part) {
        startPart(clear, *part, backdrop);
    } else {
        startWholeFrame(clear, backdrop);
    }
    if (!underlay_) return;
    SDL_SetTextureBlendMode(underlay_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, underlay_, nullptr, nullptr);  // within the clip just set
}

bool SdlRenderer::takeRedrawnParts(std::vector<SDL_Rect>& out) {
    ++g_frameSerial;
    out.swap(redrawnParts_);
    redrawnParts_.clear();
    const bool parts = !redrawnWhole_;
    redrawnWhole_ = false;
    return parts;
}

void SdlRenderer::endFrame() {
    clips_.clear();
    if (painting_) {
        plane_ = windowPlane_;
        drawingUnderlay_ = false;
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (drawingUnderlay_) SDL_SetRenderTarget(renderer_, nullptr);
    drawingUnderlay_ = false;
}

SDL_Texture* SdlRenderer::makeTexture(const uint8_t* rgba, int w, int h, int pitch, const std::string& name) {
    // ARGB8888 is what SDL's renderers blit fastest; pictures are converted once, here.
    std::vector<uint8_t> argb(static_cast<size_t>(w) * h * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, pitch, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!made) {
        log("Renderer: cannot upload \"%s\": %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(made, nullptr, argb.data(), w * 4);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return made;
}

const ScaledCopy* SdlRenderer::scaledCopy(Texture* tex, const SDL_Rect& src, int w, int h) {
    auto* data = dataFor(tex, renderer_);
    ++g_scaledUses;
    for (ScaledCopy& c : data->scaled) {
        if (c.w == w && c.h == h && SDL_RectEquals(&c.src, &src)) {
            c.lastUse = g_scaledUses;
            return &c;
        }
    }
    // A picture whose size changes from frame to frame (growing, shrinking) is resampled as it is drawn.
    auto asked = std::find_if(data->asked.begin(), data->asked.end(), [&](const ScaledCopy& c) {
        return c.w == w && c.h == h && SDL_RectEquals(&c.src, &src);
    });
    if (asked == data->asked.end()) {
        if (data->asked.size() >= kScaledSizes * 2) data->asked.erase(data->asked.begin());
        ScaledCopy ask;
        ask.src = src, ask.w = w, ask.h = h, ask.lastUse = g_frameSerial;
        data->asked.push_back(std::move(ask));
        return nullptr;
    }
    if (asked->lastUse == g_frameSerial) return nullptr;  // asked again by another part of the same frame
    data->asked.erase(asked);
    const Image& image = tex->image();
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > image.width ||
        src.y + src.h > image.height)
        return nullptr;
    ScaledCopy made;
    made.src = src, made.w = w, made.h = h, made.lastUse = g_scaledUses;
    const Stretch whole{src.x, src.y, src.w, src.h, 0, 0, w, h, false, false};
    if (painting_) {
        const Premultiplied picture = pixmanPicture(tex).source();
        made.pixels.resize(static_cast<size_t>(w) * h);
        pixmanStretch(picture, whole, PixelBox{0, 0, w, h}, made.pixels.data(), w);
        made.opaque = picture.opaque;
    } else {
        const int pitch = image.width * 4;
        // SDL_CreateRGBSurfaceWithFormatFrom only reads the pixels here.
        auto* pixels = const_cast<uint8_t*>(image.rgba.data() + static_cast<size_t>(src.y) * pitch +
                                            static_cast<size_t>(src.x) * 4);
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, src.w, src.h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0)
            made.texture = makeTexture(static_cast<const uint8_t*>(to->pixels), w, h, to->pitch, tex->path());
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
        if (!made.texture) return nullptr;
    }
    const long budget = std::max(2L * image.width * image.height, kScaledFloor);
    const auto pixelsOf = [](const ScaledCopy& c) { return static_cast<long>(c.w) * c.h; };
    long kept = pixelsOf(made);
    for (const ScaledCopy& c : data->scaled) kept += pixelsOf(c);
    while (!data->scaled.empty() && (data->scaled.size() >= kScaledSizes || kept > budget)) {
        auto oldest = std::min_element(data->scaled.begin(), data->scaled.end(),
                                       [](const ScaledCopy& a, const ScaledCopy& b) { return a.lastUse < b.lastUse; });
        kept -= pixelsOf(*oldest);
        if (oldest->texture) SDL_DestroyTexture(oldest->texture);
        data->scaled.erase(oldest);
    }
    data->scaled.push_back(std::move(made));
    return &data->scaled.back();
}

bool SdlRenderer::drawScaledUpright(Texture* tex, const Rect& src, const SDL_Vertex v[4], Color4B color,
                                    SDL_BlendMode mode) {
    const bool upright = axisAligned(v) && v[1].position.x > v[0].position.x && v[3].position.y > v[0].position.y;
    if (!software_ || !upright) return false;
    const SDL_Rect from{static_cast<int>(std::lround(src.getMinX())), static_cast<int>(std::lround(src.getMinY())),
                        static_cast<int>(std::lround(src.size.width)), static_cast<int>(std::lround(src.size.height))};
    // Placed and sized as SDL's software renderer places the quad it resamples: corner and size cut to whole pixels.
    const int x0 = static_cast<int>(v[0].position.x), y0 = static_cast<int>(v[0].position.y);
    const int w = static_cast<int>(v[1].position.x - v[0].position.x);
    const int h = static_cast<int>(v[3].position.y - v[0].position.y);
    if ((w == from.w && h == from.h) || w <= 0 || h <= 0 || w * h > kMaxScaledPixels) return false;
    const ScaledCopy* scaled = scaledCopy(tex, from, w, h);
    SDL_Texture* copy = scaled ? scaled->texture : nullptr;
    if (!copy) return false;
    SDL_SetTextureBlendMode(copy, mode);
    SDL_SetTextureColorMod(copy, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(copy, color.a);
    const SDL_Rect to{x0, y0, w, h};
    SDL_RenderCopy(renderer_, copy, nullptr, &to);
    return true;
}

bool SdlRenderer::drawTurned(Texture* tex, const Rect& src, const SDL_Vertex v[4], Color4B color, BlendMode blend) {
    if (!software_ || axisAligned(v) || clips_.empty()) return false;
    const TurnedPlacement at = placementOf(v);
    const SDL_Rect& clip = clips_.back();
    const PixelBox box = turnedBounds(at, PixelBox{clip.x, clip.y, clip.w, clip.h});
    if (box.w <= 0 || box.h <= 0) return true;
    const Image& image = tex->image();
    const int sx = std::clamp(static_cast<int>(std::lround(src.getMinX())), 0, image.width);
    const int sy = std::clamp(static_cast<int>(std::lround(src.getMinY())), 0, image.height);
    const int sw = std::min(static_cast<int>(std::lround(src.size.width)), image.width - sx);
    const int sh = std::min(static_cast<int>(std::lround(src.size.height)), image.height - sy);
    if (sw <= 0 || sh <= 0) return true;
    if (!turnedScratch_ || turnedW_ < box.w || turnedH_ < box.h) {
        if (turnedScratch_) SDL_DestroyTexture(turnedScratch_);
        turnedW_ = std::max(turnedW_, box.w), turnedH_ = std::max(turnedH_, box.h);
        turnedScratch_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, turnedW_, turnedH_);
        if (!turnedScratch_) return false;
    }
    const SDL_Rect from{0, 0, box.w, box.h};
    const SDL_Rect to{box.x, box.y, box.w, box.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(turnedScratch_, &from, &pixels, &pitch) != 0) return false;
    // Resampled straight into the scratch picture: it is written whole, nothing of the last quad shows through. SDL
    // blends straight alpha, and tints as it copies.
    auto* words = static_cast<uint32_t*>(pixels);
    pixmanTurn(pixmanPicture(tex).source(), PixelBox{sx, sy, sw, sh}, at, box, words, pitch / 4);
    unpremultiply(words, box.w, box.h, pitch / 4);
    SDL_UnlockTexture(turnedScratch_);
    SDL_SetTextureColorMod(turnedScratch_, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(turnedScratch_, color.a);
    SDL_SetTextureBlendMode(turnedScratch_, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, turnedScratch_, &from, &to);
    return true;
}

SDL_Texture* SdlRenderer::uploaded(Texture* tex) {
    if (const SdlTextureData* data = dataFor(tex, renderer_)) return data->texture;

    const Image& image = tex->image();
    SDL_Texture* made = makeTexture(image.rgba.data(), image.width, image.height, image.width * 4, tex->path());
    if (!made) return nullptr;
    describe(tex, renderer_, made);
    return made;
}

void SdlRenderer::fillVertices(const AffineTransform& m, Size size, Color4B color, SDL_Vertex out[4]) const {
    // Top-left first, clockwise on screen: the order in which SDL's software renderer recognises
    // an upright quad and blits it instead of filling two triangles (many times faster).
    const Vec2 corners[4] = {{0.0f, size.height}, {size.width, size.height}, {size.width, 0.0f}, {0.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        Vec2 px = viewport_.toPixels(m.apply(corners[i]));
        out[i].position = SDL_FPoint{px.x, px.y};
        out[i].color = toSdl(color);
        out[i].tex_coord = SDL_FPoint{0.0f, 0.0f};
    }
}

void SdlRenderer::trimToWindow(SDL_Vertex v[4]) const {
    if (!axisAligned(v)) return;
    const Rect area = viewport_.pixelRect();
    const float cx0 = area.getMinX(), cx1 = area.getMaxX(), cy0 = area.getMinY(), cy1 = area.getMaxY();
    const float xa = v[0].position.x, xb = v[1].position.x, ya = v[0].position.y, yb = v[3].position.y;
    auto inside = [](float p, float lo, float hi) { return p >= lo && p <= hi; };
    if (inside(xa, cx0, cx1) && inside(xb, cx0, cx1) && inside(ya, cy0, cy1) && inside(yb, cy0, cy1)) return;
    if (xa == xb || ya == yb) return;
    // Texture coordinates follow the cut edges: the visible part samples exactly as before.
    const float ua = v[0].tex_coord.x, ub = v[1].tex_coord.x, va = v[0].tex_coord.y, vb = v[3].tex_coord.y;
    const float nxa = std::clamp(xa, cx0, cx1), nxb = std::clamp(xb, cx0, cx1);
    const float nya = std::clamp(ya, cy0, cy1), nyb = std::clamp(yb, cy0, cy1);
    const float nua = ua + (nxa - xa) / (xb - xa) * (ub - ua), nub = ua + (nxb - xa) / (xb - xa) * (ub - ua);
    const float nva = va + (nya - ya) / (yb - ya) * (vb - va), nvb = va + (nyb - ya) / (yb - ya) * (vb - va);
    v[0].position = {nxa, nya}, v[0].tex_coord = {nua, nva};
    v[1].position = {nxb, nya}, v[1].tex_coord = {nub, nva};
    v[2].position = {nxb, nyb}, v[2].tex_coord = {nub, nvb};
    v[3].position = {nxa, nyb}, v[3].tex_coord = {nua, nvb};
}

bool SdlRenderer::magnifiedPast(const SDL_Vertex v[4], float texelsWide, float texelsHigh, float limit) {
    auto span = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const float across = span(v[0].tex_coord, v[1].tex_coord) * texelsWide;
    const float down = span(v[0].tex_coord, v[3].tex_coord) * texelsHigh;
    return span(v[0].position, v[1].position) > limit * across || span(v[0].position, v[3].position) > limit * down;
}

bool SdlRenderer::worthDrawing(const SDL_Vertex v[4]) const {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = v[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (clips_.empty()) return true;
    const SDL_Rect& clip = clips_.back();
    return x1 >= static_cast<float>(clip.x) && x0 <= static_cast<float>(clip.x + clip.w) &&
           y1 >= static_cast<float>(clip.y) && y0 <= static_cast<float>(clip.y + clip.h);
}

void SdlRenderer::drawTexturedQuad(Texture* tex, const Rect& src, const AffineTransform& m, Size size, Color4B color,
                                   BlendMode blend) {
    if (!tex || color.a == 0 || size.width == 0.0f || size.height == 0.0f) return;
    SDL_Vertex v[4];
    fillVertices(m, size, color, v);
    if (!worthDrawing(v)) return;
    if (painting_) {
        paintTextured(tex, src, v, color, blend);
        return;
    }
    SDL_Texture* handle = uploaded(tex);
    if (!handle) return;
    const auto* data = dataFor(tex, renderer_);
    if (data->uniform && blend == BlendMode::Normal) {
        // A one-colour picture stretched far (a dimming veil) is a fill: the software renderer's scaled blit would
        // lose it under a clip narrower than one of its pixels.
        const Color4B fill = uniformFill(*data, color);
        fillQuad(m, size, fill);
        return;
    }
    const float tw = static_cast<float>(tex->getPixelsWide());
    const float th = static_cast<float>(tex->getPixelsHigh());
    const float u0 = src.getMinX() / tw, u1 = src.getMaxX() / tw;
    const float vTop = src.getMinY() / th, vBottom = src.getMaxY() / th;
    // Local (0,0) is the bottom-left of the source rectangle (texture rows run top-down).
    v[0].tex_coord = {u0, vTop};
    v[1].tex_coord = {u1, vTop};
    v[2].tex_coord = {u1, vBottom};
    v[3].tex_coord = {u0, vBottom};
    const SDL_BlendMode mode = blendFor(blend, data->opaque, color.a);
    if (drawTurned(tex, src, v, color, blend)) return;
    // The software renderer resamples a scaled picture through a scratch surface on every draw; drawn upright at
    // one size frame after frame, it is resampled once and then copied.
    if (drawScaledUpright(tex, src, v, color, mode)) return;
    trimToWindow(v);
    SDL_SetTextureBlendMode(handle, mode);
    // SDL's software renderer turns an axis-aligned pair of triangles into a plain blit, which loses a picture
    // magnified so far that a clip leaves it less than one of its pixels to scale (a veil of a few pixels over a part
    // redrawn alone); one triangle per call keeps it.
    if (software_ && magnifiedPast(v, tw, th, kMostBlitMagnification)) {
        SDL_RenderGeometry(renderer_, handle, v, 4, kQuadIndices, 3);
        SDL_RenderGeometry(renderer_, handle, v, 4, kQuadIndices + 3, 3);
        return;
    }
    SDL_RenderGeometry(renderer_, handle, v, 4, kQuadIndices, 6);
}

void SdlRenderer::drawSolidQuad(const AffineTransform& m, Size size, Color4B color) {
    if (color.a == 0 || size.width == 0.0f || size.height == 0.0f) return;
    fillQuad(m, size, color);
}

void SdlRenderer::fillQuad(const AffineTransform& m, Size size, Color4B color) {
    if (color.a == 0) return;
    SDL_Vertex v[4];
    fillVertices(m, size, color, v);
    if (!worthDrawing(v)) return;
    if (painting_) {
        paintFill(v, color);
        return;
    }
    trimToWindow(v);
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuadIndices, 6);
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    Vec2 topLeft = viewport_.toPixels({worldRect.getMinX(), worldRect.getMaxY()});
    Vec2 bottomRight = viewport_.toPixels({worldRect.getMaxX(), worldRect.getMinY()});
    int x0 = static_cast<int>(std::floor(topLeft.x)), y0 = static_cast<int>(std::floor(topLeft.y));
    int x1 = static_cast<int>(std::ceil(bottomRight.x)), y1 = static_cast<int>(std::ceil(bottomRight.y));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // The first clip stays within the logical area's own pixels, and so within the output, however the scale rounds.
    if (clips_.empty()) {
        const Viewport::PixelBounds area = viewport_.pixelBounds();
        rect = intersect(rect, SDL_Rect{area.x0, area.y0, area.width(), area.height()});
    } else {
        rect = intersect(rect, clips_.back());
    }
    clips_.push_back(rect);
    applyClip();
}

void SdlRenderer::popClip() {
    // The letterbox clip pushed by beginFrame stays.
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect = clips_.back();
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-2, -2, 1, 1};  // an empty clip draws nothing
    SDL_RenderSetClipRect(renderer_, &rect);
}

bool SdlRenderer::openWindowPlane() {
    windowPlane_ = paintablePlane(outputSurface(renderer_, surface_));
    if (!drawingUnderlay_) plane_ = windowPlane_;
    return windowPlane_.pixels != nullptr;
}

void SdlRenderer::openUnderlayPlane(bool& fresh) {
    fresh = underlayPixelsW_ != windowPlane_.w || underlayPixelsH_ != windowPlane_.h || underlayPixels_.empty();
    if (!fresh) return;
    underlayPixelsW_ = windowPlane_.w, underlayPixelsH_ = windowPlane_.h;
    underlayPixels_.assign(static_cast<size_t>(underlayPixelsW_) * static_cast<size_t>(underlayPixelsH_), 0u);
}

PixelBox SdlRenderer::clipBox() const {
    const PixelBox all{0, 0, plane_.w, plane_.h};
    if (clips_.empty()) return all;
    const SDL_Rect& c = clips_.back();
    return overlapOf(PixelBox{c.x, c.y, c.w, c.h}, all);
}

void SdlRenderer::paintTextured(Texture* tex, const Rect& src, const SDL_Vertex v[4], Color4B color, BlendMode blend) {
    if (!plane_.pixels) return;
    const SdlTextureData* data = paintingData(tex, renderer_);
    if (data->uniform && blend == BlendMode::Normal) {
        paintFill(v, uniformFill(*data, color));
        return;
    }
    const Image& image = tex->image();
    const int sx = std::clamp(static_cast<int>(std::lround(src.getMinX())), 0, image.width);
    const int sy = std::clamp(static_cast<int>(std::lround(src.getMinY())), 0, image.height);
    const int sw = std::min(static_cast<int>(std::lround(src.size.width)), image.width - sx);
    const int sh = std::min(static_cast<int>(std::lround(src.size.height)), image.height - sy);
    if (sw <= 0 || sh <= 0) return;
    const SDL_Rect from{sx, sy, sw, sh};
    if (axisAligned(v)) {
        paintUpright(tex, from, v, color, blend);
        return;
    }
    // A turned quad samples its nearest texel: only the part holding the picture's visible texels can show.
    const Rect& shows = tex->visibleBox();
    const SDL_Rect visible{static_cast<int>(shows.getMinX()), static_cast<int>(shows.getMinY()),
                           static_cast<int>(shows.size.width), static_cast<int>(shows.size.height)};
    SDL_Rect part;
    if (!SDL_IntersectRect(&from, &visible, &part)) return;
    // Placed from the whole pixel nearest its corner, its sides measured in fixed steps: a quad turned the same way
    // frame after frame (moved, faded) is then the same pixels moved, and is turned once and kept.
    const SDL_Point base{static_cast<int>(std::lround(v[0].position.x)),
                         static_cast<int>(std::lround(v[0].position.y))};
    const auto measured = [](float d) { return std::round(d * kTurnSteps) / kTurnSteps; };
    SDL_Vertex fromBase[4];
    for (int i = 0; i < 4; ++i) {
        fromBase[i] = v[i];
        fromBase[i].position = {measured(v[i].position.x - v[0].position.x),
                                measured(v[i].position.y - v[0].position.y)};
    }
    SDL_Vertex cut[4];
    cutToPart(fromBase, from, part, cut);
    paintTurned(tex, part, cut, base, color, blend);
}

void SdlRenderer::paintUpright(Texture* tex, const SDL_Rect& from, const SDL_Vertex v[4], Color4B color,
                               BlendMode blend) {
    const bool flipX = v[1].position.x < v[0].position.x, flipY = v[3].position.y < v[0].position.y;
    const PixelBox placed = uprightPlace(v);
    const int qx = placed.x, qy = placed.y, qw = placed.w, qh = placed.h;
    if (qw <= 0 || qh <= 0) return;
    const PixelBox box = overlapOf(PixelBox{qx, qy, qw, qh}, clipBox());
    if (box.w <= 0) return;
    const PaintTint tint = tintOf(color);
    const PaintMix mix = mixFor(blend);
    // The pixel (box.x, box.y) reads, from a picture of the quad's size, its column and row counted from the side
    // the picture starts on.
    const auto start = [](int at, int quadAt, int span, bool flip) {
        return flip ? span - 1 - (at - quadAt) : at - quadAt;
    };
    const int stepX = flipX ? -1 : 1, stepY = flipY ? -1 : 1;
    if (qw == from.w && qh == from.h) {
        const UprightPaint at{box, from.x + start(box.x, qx, qw, flipX), from.y + start(box.y, qy, qh, flipY), stepX,
                              stepY};
        pixmanPaint(plane_, pixmanPicture(tex).source(), at, tint, mix);
        return;
    }
    if (static_cast<long>(qw) * qh <= kMaxScaledPixels) {
        if (const ScaledCopy* copy = scaledCopy(tex, from, qw, qh)) {
            const UprightPaint at{box, start(box.x, qx, qw, flipX), start(box.y, qy, qh, flipY), stepX, stepY};
            const Premultiplied words{PixelSource{copy->pixels.data(), qw, qw, qh}, copy->opaque};
            pixmanPaint(plane_, words, at, tint, mix);
            return;
        }
    }
    // Resampled as it is drawn, only where it shows.
    const Stretch stretch{from.x, from.y, from.w, from.h, qx, qy, qw, qh, flipX, flipY};
    pixmanPaintStretched(plane_, pixmanPicture(tex).source(), stretch, box, tint, mix);
}

const PixmanPicture& SdlRenderer::pixmanPicture(Texture* tex) {
    SdlTextureData* data = paintingData(tex, renderer_);
    if (!data->premultiplied) data->premultiplied = std::make_unique<PixmanPicture>(tex->image());
    return *data->premultiplied;
}

const TurnedCopy* SdlRenderer::turnedCopy(Texture* tex, const SDL_Rect& from, const TurnedPlacement& at) {
    auto* data = dataFor(tex, renderer_);
    auto kept = std::find_if(data->turned.begin(), data->turned.end(),
                             [&](const TurnedCopy& c) { return c.sameTurn(from, at); });
    if (kept != data->turned.end() && !kept->pixels.empty()) {
        kept->lastUse = g_frameSerial;
        return &*kept;
    }
    if (kept == data->turned.end()) {  // asked for the first time: made if asked for again in a later frame
        if (data->turned.size() >= kTurnedCopies) {
            data->turned.erase(
                std::min_element(data->turned.begin(), data->turned.end(),
                                 [](const TurnedCopy& a, const TurnedCopy& b) { return a.lastUse < b.lastUse; }));
        }
        TurnedCopy ask;
        ask.src = from, ask.at = at, ask.lastUse = g_frameSerial;
        data->turned.push_back(std::move(ask));
        return nullptr;
    }
    if (kept->lastUse == g_frameSerial) return nullptr;  // asked again by another part of the same frame
    const PixelBox whole =
        turnedBounds(at, PixelBox{-kMaxScaledPixels, -kMaxScaledPixels, 2 * kMaxScaledPixels, 2 * kMaxScaledPixels});
    if (whole.w <= 0 || whole.h <= 0 || static_cast<long>(whole.w) * whole.h > kMaxScaledPixels) return nullptr;
    kept->pixels.resize(static_cast<size_t>(whole.w) * static_cast<size_t>(whole.h));
    kept->offsetX = whole.x, kept->offsetY = whole.y, kept->w = whole.w, kept->h = whole.h;
    pixmanTurn(pixmanPicture(tex).source(), PixelBox{from.x, from.y, from.w, from.h}, at, whole, kept->pixels.data(),
               whole.w);
    kept->lastUse = g_frameSerial;
    return &*kept;
}

void SdlRenderer::paintTurned(Texture* tex, const SDL_Rect& from, const SDL_Vertex v[4], SDL_Point base, Color4B color,
                              BlendMode blend) {
    const TurnedPlacement at = placementOf(v);
    if (tex) {
        if (const TurnedCopy* copy = turnedCopy(tex, from, at)) {
            const PixelBox placed{base.x + copy->offsetX, base.y + copy->offsetY, copy->w, copy->h};
            const PixelBox box = overlapOf(placed, clipBox());
            if (box.w <= 0 || box.h <= 0) return;
            const UprightPaint where{box, box.x - placed.x, box.y - placed.y, 1, 1};
            pixmanPaint(plane_, Premultiplied{PixelSource{copy->pixels.data(), copy->w, copy->w, copy->h}}, where,
                        tintOf(color), mixFor(blend));
            return;
        }
    }
    PixelBox clip = clipBox();
    clip.x -= base.x, clip.y -= base.y;
    const PixelBox box = turnedBounds(at, clip);
    if (box.w <= 0 || box.h <= 0) return;
    // Sampled and tinted as a kept turn is painted: a part redrawn from one and a frame drawn from the other come out
    // the same.
    const PixmanPicture& picture = tex ? pixmanPicture(tex) : whitePixmanTexel();
    pixmanPaintTurned(plane_, picture.source(), PixelBox{from.x, from.y, from.w, from.h}, at, box, base.x, base.y,
                      tintOf(color), mixFor(blend));
}

void SdlRenderer::paintFill(const SDL_Vertex v[4], Color4B color) {
    if (!plane_.pixels || color.a == 0) return;
    if (!axisAligned(v)) {
        paintTurned(nullptr, SDL_Rect{0, 0, 1, 1}, v, SDL_Point{0, 0}, color, BlendMode::Normal);
        return;
    }
    paintBox(overlapOf(uprightPlace(v), clipBox()), color);
}

void SdlRenderer::paintBox(const PixelBox& box, Color4B color) {
    if (!plane_.pixels) return;
    const PixelBox inside = overlapOf(box, PixelBox{0, 0, plane_.w, plane_.h});
    pixmanFill(plane_, inside, tintOf(color));
}

bool SdlRenderer::readPaintedPixels(const SDL_Rect& rect, Image& out) {
    openWindowPlane();
    const PixelBox box =
        overlapOf(PixelBox{rect.x, rect.y, rect.w, rect.h}, PixelBox{0, 0, windowPlane_.w, windowPlane_.h});
    if (box.w != rect.w || box.h != rect.h) {
        log("Renderer: cannot read pixels: the output is %d x %d", windowPlane_.w, windowPlane_.h);
        out = Image{};
        return false;
    }
    out.width = rect.w;
    out.height = rect.h;
    out.rgba.resize(static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h) * 4);
    uint8_t* to = out.rgba.data();
    for (int y = 0; y < rect.h; ++y) {
        const uint32_t* row = windowPlane_.pixels + static_cast<ptrdiff_t>(rect.y + y) * windowPlane_.pitch + rect.x;
        for (int x = 0; x < rect.w; ++x, to += 4) {
            to[0] = static_cast<uint8_t>(row[x] >> 16), to[1] = static_cast<uint8_t>(row[x] >> 8);
            to[2] = static_cast<uint8_t>(row[x]), to[3] = 255;
        }
    }
    return true;
}

bool SdlRenderer::readPixels(Image& out) {
    const Viewport::PixelBounds area = viewport_.pixelBounds();
    const SDL_Rect rect{area.x0, area.y0, area.width(), area.height()};
    if (rect.w <= 0 || rect.h <= 0) return false;
    if (painting_) return readPaintedPixels(rect, out);
    out.width = rect.w;
    out.height = rect.h;
    out.rgba.assign(static_cast<size_t>(rect.w) * rect.h * 4, 0);
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), rect.w * 4) != 0) {
        log("Renderer: cannot read pixels: %s", SDL_GetError());
        out = Image{};
        return false;
    }
    return true;
}

}  // namespace sdl
}  // namespace engine
