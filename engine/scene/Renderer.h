#pragma once
// The drawing interface scene nodes call. World coordinates are the window's logical points,
// y-up from the lower-left corner; the implementation maps them to pixels.

#include "engine/core/Geometry.h"
#include "engine/core/Types.h"

namespace engine {

class Texture;

enum class BlendMode { Normal, Additive };

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame by clearing to a colour.
    virtual void beginFrame(Color4B clear) = 0;
    /// Draws the local rectangle (0,0)-(size) mapped by m. src is in texture pixels with the origin
    /// at the picture's top-left; local (0,0) samples src's bottom-left corner. color multiplies
    /// the texels (alpha = opacity). A null texture draws nothing.
    virtual void drawTexturedQuad(Texture* tex, const Rect& src, const AffineTransform& m, Size size, Color4B color,
                                  BlendMode blend = BlendMode::Normal) = 0;
    /// Fills the local rectangle (0,0)-(size) mapped by m with a colour.
    virtual void drawSolidQuad(const AffineTransform& m, Size size, Color4B color) = 0;
    /// Restricts drawing to a world-space rectangle (intersected with the current clip).
    virtual void pushClip(const Rect& worldRect) = 0;
    /// Undoes the last pushClip.
    virtual void popClip() = 0;
    /// Ends the frame (does not present it).
    virtual void endFrame() = 0;

    /// Whether the target keeps the last frame's picture, so that a frame may redraw only a part of it.
    [[nodiscard]] virtual bool keepsPicture() const { return false; }
    /// Starts a frame that redraws only the world-space rectangle `part` (cleared, then drawn into with the clip
    /// set to it); the rest keeps its picture. Several may follow one another before the picture is shown.
    virtual void beginPartialFrame(Color4B clear, const Rect& /*part*/) { beginFrame(clear); }

    /// Whether the target can keep a second picture, the underlay, of what a frame draws beneath everything it
    /// clips (a screen's backdrop and frames), so that a frame or a part starts from a copy of it.
    [[nodiscard]] virtual bool keepsUnderlay() const { return false; }
    /// Starts drawing into the underlay: all of it (part null), or only the world-space rectangle `part`, cleared
    /// to `clear` first. endFrame ends it.
    virtual void beginUnderlay(Color4B /*clear*/, const Rect* /*part*/) {}
    /// Starts a frame (part null) or a partial frame that begins from the underlay's picture instead of a clear.
    virtual void beginFrameOverUnderlay(Color4B clear, const Rect* part) { beginFrameOrPart(clear, part); }

    /// A whole frame (part null) or a partial one.
    void beginFrameOrPart(Color4B clear, const Rect* part) {
        if (part) {
            beginPartialFrame(clear, *part);
        } else {
            beginFrame(clear);
        }
    }
};

}  // namespace engine
