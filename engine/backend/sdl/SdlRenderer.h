#pragma once
// The Renderer on an SDL_Renderer: every quad is one SDL_RenderGeometry call, so any affine
// transform, tint and opacity draws the same way on the GPU and on the software renderer.
// Where the software renderer draws into 32-bit ARGB memory (a window surface, mostly), quads are painted straight
// into those pixels instead, composited by pixman (PixmanPaint): SDL's blitters are then not used at all, and the
// renderer only shows the surface.

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/PixmanPaint.h"
#include "engine/backend/sdl/Viewport.h"
#include "engine/resources/Image.h"
#include "engine/scene/Renderer.h"

namespace engine {
namespace sdl {

struct ScaledCopy;
struct TurnedCopy;
class PixmanPicture;

class SdlRenderer : public Renderer {
public:
    /// surface: what a software renderer made on a surface draws into (null for a window's renderer).
    SdlRenderer(SDL_Renderer* renderer, Size logical, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Color4B clear) override;
    void drawTexturedQuad(Texture* tex, const Rect& src, const AffineTransform& m, Size size, Color4B color,
                          BlendMode blend = BlendMode::Normal) override;
    void drawSolidQuad(const AffineTransform& m, Size size, Color4B color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void endFrame() override;
    /// SDL's software renderer draws into a surface that keeps its picture; a GPU back buffer does not.
    [[nodiscard]] bool keepsPicture() const override { return software_; }
    void beginPartialFrame(Color4B clear, const Rect& part) override;
    [[nodiscard]] bool keepsUnderlay() const override { return painting_ || targets_; }
    void beginUnderlay(Color4B clear, const Rect* part) override;
    void beginFrameOverUnderlay(Color4B clear, const Rect* part) override;
    /// The output pixels redrawn since the last call, when only parts were; false after a whole frame.
    bool takeRedrawnParts(std::vector<SDL_Rect>& out);

    /// The logical window size drawn into.
    [[nodiscard]] Size logicalSize() const { return viewport_.logical; }
    /// Current placement of the logical window in the output (updated each frame).
    [[nodiscard]] const Viewport& viewport() const { return viewport_; }
    /// Recomputes the placement from the current output size.
    void updateViewport();
    /// The logical area of the current output as RGBA pixels, top row first.
    bool readPixels(Image& out);
    [[nodiscard]] SDL_Renderer* handle() const { return renderer_; }
    /// Whether quads are painted straight into the software renderer's pixels.
    [[nodiscard]] bool paints() const { return painting_; }

private:
    SDL_Texture* uploaded(Texture* tex);
    SDL_Texture* makeTexture(const uint8_t* rgba, int w, int h, int pitch, const std::string& name);
    /// The source rectangle of tex resampled to w x h, kept with the texture (a few sizes each); null until a size
    /// has been asked for in two frames.
    const ScaledCopy* scaledCopy(Texture* tex, const SDL_Rect& src, int w, int h);
    /// Draws an upright, scaled quad of the software renderer from a kept resampled copy; false when it is not one.
    bool drawScaledUpright(Texture* tex, const Rect& src, const SDL_Vertex v[4], Color4B color, SDL_BlendMode mode);
    /// Whether a frame's clear colour is filled in, or left to a copy that covers every pixel.
    enum class Backdrop { Filled, Covered };
    void startWholeFrame(Color4B clear, Backdrop backdrop);
    void startPart(Color4B clear, const Rect& part, Backdrop backdrop);
    /// Clears the whole output (the letterbox black) and opens the window's clip.
    void clearWhole(Color4B clear, Backdrop backdrop);
    /// Sets the clip to `part` within the window and clears it; the output pixels it covers.
    SDL_Rect clearPart(Color4B clear, const Rect& part, Backdrop backdrop);
    /// Whether the viewport stays where the kept picture was drawn (updating it).
    bool viewportStays();
    /// The underlay texture at the output's size, made anew (and so empty) when the size changed.
    SDL_Texture* underlay(bool& fresh);
    /// Draws a turned quad of the software renderer from an upright copy resampled here; false when it is not one.
    bool drawTurned(Texture* tex, const Rect& src, const SDL_Vertex v[4], Color4B color, BlendMode blend);
    void applyClip();
    void fillQuad(const AffineTransform& m, Size size, Color4B color);
    void fillVertices(const AffineTransform& m, Size size, Color4B color, SDL_Vertex out[4]) const;
    /// False for a quad wholly outside the clip or with a corner that is not a finite number: SDL's software
    /// rasteriser takes time in proportion to how far off such a quad lies.
    [[nodiscard]] bool worthDrawing(const SDL_Vertex v[4]) const;
    /// Cuts an upright quad down to the window: SDL's software renderer scales a picture through a scratch surface
    /// the size of the whole quad, however little of it shows (a dimming veil thousands of points wide). Always the
    /// window, never a smaller clip, so a part redrawn alone samples its pictures as a whole frame does.
    void trimToWindow(SDL_Vertex v[4]) const;
    /// Whether the quad shows more than `limit` window pixels per picture pixel along either side.
    [[nodiscard]] static bool magnifiedPast(const SDL_Vertex v[4], float texelsWide, float texelsHigh, float limit);

    // Painting straight into pixels.
    /// The pixels the software renderer shows, fetched anew each frame (a resized window has a new surface).
    bool openWindowPlane();
    /// The underlay's pixels at the window plane's size, made anew (and so empty) when the size changed.
    void openUnderlayPlane(bool& fresh);
    [[nodiscard]] PixelBox clipBox() const;
    void paintTextured(Texture* tex, const Rect& src, const SDL_Vertex v[4], Color4B color, BlendMode blend);
    void paintUpright(Texture* tex, const SDL_Rect& from, const SDL_Vertex v[4], Color4B color, BlendMode blend);
    /// Paints a turned quad whose corners v are counted from the pixel `base`; one of a texture (tex not null) is kept
    /// turned once it has been drawn the same way in two frames.
    void paintTurned(Texture* tex, const SDL_Rect& from, const SDL_Vertex v[4], SDL_Point base, Color4B color,
                     BlendMode blend);
    /// The kept turn of tex's source rectangle placed as `at`; null until it has been asked for in two frames.
    const TurnedCopy* turnedCopy(Texture* tex, const SDL_Rect& from, const TurnedPlacement& at);
    /// The picture as pixman paints it (premultiplied), made on first use.
    const PixmanPicture& pixmanPicture(Texture* tex);
    void paintFill(const SDL_Vertex v[4], Color4B color);
    void paintBox(const PixelBox& box, Color4B color);
    bool readPaintedPixels(const SDL_Rect& rect, Image& out);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    bool software_;
    bool painting_ = false;
    PixelPlane windowPlane_;
    PixelPlane plane_;  // where quads are painted: the window's pixels or the underlay's
    std::vector<uint32_t> underlayPixels_;
    int underlayPixelsW_ = 0, underlayPixelsH_ = 0;
    bool targets_;  // draws into textures: an underlay can be kept
    SDL_Texture* underlay_ = nullptr;
    int underlayW_ = 0, underlayH_ = 0;
    bool drawingUnderlay_ = false;
    SDL_Texture* turnedScratch_ = nullptr;  // where turned quads are resampled to
    int turnedW_ = 0, turnedH_ = 0;
    Viewport viewport_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Rect> redrawnParts_;
    bool redrawnWhole_ = true;
};

/// Bumped whenever an SDL_Renderer goes away: textures uploaded to it are then stale.
unsigned rendererGeneration();

}  // namespace sdl
}  // namespace engine
