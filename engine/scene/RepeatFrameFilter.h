#pragma once
// A renderer in front of the real one that passes a frame on only when it differs from the last frame passed on.
// Screens where nothing moves then cost a walk of the scene and a comparison instead of a full redraw and a present.
// Where the target keeps its picture, only the parts that changed are redrawn: the two frames' draw lists are
// aligned, and the bounds of every draw found in one but not the other (old and new places of what moved; a
// picture's clear margins left out) are redrawn with the clip set to them, each by the draws that can touch it. A
// change of clip or clear colour, or a bound that is not a number, redraws all. Textures are compared by identity: a
// texture's pixels never change after it is made, and the filter holds the textures of the last frame so their
// addresses cannot be reused. Draws hidden under an opaque quad that covers the whole window are left out first. Where
// the target keeps an underlay, what a frame draws beneath its first clip (a screen's backdrop and frames, under the
// board that clips its pieces) is kept there, redrawn only where it changed, and every frame or part starts from a copy
// of it.

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Renderer.h"

namespace engine {

class RepeatFrameFilter : public Renderer {
public:
    explicit RepeatFrameFilter(Renderer* target = nullptr) : target_(target) {}

    /// Where passed frames go; a new target gets the next frame whatever it holds.
    void setTarget(Renderer* target);
    [[nodiscard]] Renderer* target() const { return target_; }
    /// The window was exposed, resized or lost its picture: pass the next frame on.
    void redrawNext() { redrawNext_ = true; }
    /// Whether the frame that just ended was passed on (and so needs presenting).
    [[nodiscard]] bool lastFramePassed() const { return lastPassed_; }
    [[nodiscard]] unsigned long framesPassed() const { return passed_; }
    [[nodiscard]] unsigned long framesHeld() const { return held_; }
    /// Frames passed on as redrawn parts rather than whole.
    [[nodiscard]] unsigned long framesInParts() const { return inParts_; }

    void beginFrame(Color4B clear) override;
    void drawTexturedQuad(Texture* tex, const Rect& src, const AffineTransform& m, Size size, Color4B color,
                          BlendMode blend) override;
    void drawSolidQuad(const AffineTransform& m, Size size, Color4B color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void endFrame() override;

private:
    enum class Step { Textured, Solid, PushClip, PopClip };
    struct Command {
        Step step = Step::Solid;
        RefPtr<Texture> texture;
        Rect rect;  // the source rectangle, or the clip
        AffineTransform transform;
        Size size;
        Color4B color;
        BlendMode blend = BlendMode::Normal;
        [[nodiscard]] bool operator==(const Command& o) const;
    };

    class ClipTrack;

    /// The world-space bounds a draw can change: a picture's clear margins change nothing. Empty for a draw that
    /// changes nothing; false for a bound that is not a number.
    [[nodiscard]] static bool drawBounds(const Command& c, Rect& out);

    /// The world-space rectangle inside which a draw changes nothing though its bounds take it in (a frame's open
    /// middle, kept clear of filtering and rounding at its edges); empty for none.
    [[nodiscard]] static Rect clearCoreOf(const Command& c);

    /// An opaque quad, upright, that covers the whole window: nothing drawn before it can show.
    [[nodiscard]] static bool coversWindow(const Command& c, Size window);
    /// Leaves out the draws an opaque quad over the whole window hides (what moves behind a full-screen veil).
    void dropCovered();

    /// Where the first clip of a draw list stands (its size when it has none).
    [[nodiscard]] static size_t firstClip(const std::vector<Command>& list);
    /// How many of the frame's first draws go into the underlay (everything beneath its first clip); 0 for none.
    [[nodiscard]] size_t underlaySplit() const;
    /// Redraws the underlay's draws into it, whole (parts null) or in the parts where they changed.
    void refreshUnderlay(size_t split, const std::vector<Rect>* parts);
    /// Replays the draws from `split` on into the whole frame (part null) or one part of it, over the underlay when
    /// split is not 0.
    void replayFrom(size_t split, const Rect* part);
    /// Replays the draws in [from, to); with a part, only those that can touch it.
    void replayCommands(size_t from, size_t to, const Rect* part = nullptr);
    /// The bounds of each draw of a list (drawBounds; one that is not a number as the whole plane).
    static void boundDraws(const std::vector<Command>& list, std::vector<Rect>& out);
    /// Works out the bounds of the frame's draws, once a frame; boundLast those of the last frame, where they never
    /// were.
    void boundFrame();
    void boundLast();
    /// The frame just ended becomes the one the next is compared with, its bounds with it.
    void keepFrameAsLast();
    /// The parts that differ between last_ and frame_, and those of them where the draws beneath the first clip
    /// differ; false when the whole frame must be redrawn.
    [[nodiscard]] bool findChangedParts(std::vector<Rect>& parts, std::vector<Rect>& underlayParts) const;

    Renderer* target_;
    Color4B clear_;
    Color4B lastClear_;
    std::vector<Command> frame_;
    std::vector<Command> last_;
    std::vector<Rect> bounds_;      // of frame_'s draws, once boundsKnown_
    std::vector<Rect> cores_;       // of frame_'s draws (clearCoreOf), with bounds_
    std::vector<Rect> lastBounds_;  // of last_'s, once lastBoundsKnown_
    bool boundsKnown_ = false;
    bool lastBoundsKnown_ = false;
    bool redrawNext_ = true;
    bool underlayKept_ = false;  // the target's underlay shows the last frame's draws beneath its first clip
    bool lastPassed_ = false;
    unsigned long passed_ = 0;
    unsigned long held_ = 0;
    unsigned long inParts_ = 0;
};

}  // namespace engine
