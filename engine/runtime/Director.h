#pragma once
// Owns the frame loop's order and the running scene. One frame (stepFrame):
//   queued input -> actions -> scheduled ticks and selectors -> scene switch -> draw -> autorelease pool.
// A paused director skips actions and ticks; input and drawing go on. A stopped one (stopAnimation)
// runs no frames at all until startAnimation.

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

namespace engine {

class ActionRunner;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    static Director* getInstance();
    /// Tears the running and next scenes down (exit and cleanup steps) and frees the director;
    /// the next getInstance() makes a fresh one with the defaults. Hosts call it on the way out.
    static void destroyInstance();
    /// Adds a step destroyInstance runs after the scenes are torn down, for process-long objects
    /// that live beside the scenes and go with them.
    static void addTeardownStep(std::function<void()> step);

    /// Logical window size (layers and scenes take it as their content size).
    [[nodiscard]] Size getWinSize() const;
    /// Same as getWinSize (the whole window is visible).
    [[nodiscard]] Size getVisibleSize() const { return getWinSize(); }
    /// Sets the logical window size; default 720 x 1280.
    void setFrameSize(Size s);
    [[nodiscard]] Size getFrameSize() const { return getWinSize(); }

    /// Seconds per frame the host aims for (default 1/60).
    void setAnimationInterval(double seconds);
    [[nodiscard]] double getAnimationInterval() const { return animationInterval_; }

    /// Shows the first scene at once (enter and transition-finished steps run now). With a
    /// scene already running it behaves as replaceScene.
    void runWithScene(Scene* scene);
    /// Shows scene from the current frame's scene-switch step on (after ticks, before drawing);
    /// the old scene exits and is cleaned up. A FadeTransition is shown like any scene and hands
    /// over to its target scene when it ends.
    void replaceScene(Scene* scene);
    /// The scene shown (a transition while one runs).
    [[nodiscard]] Scene* getRunningScene() const { return running_.get(); }
    /// The scene replaceScene will switch to, or null.
    [[nodiscard]] Scene* getNextScene() const { return next_.get(); }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    [[nodiscard]] bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    /// Asks the host to quit; the next frame tears the running scene down.
    void end() { ending_ = true; }
    [[nodiscard]] bool isEnding() const { return ending_; }

    /// Runs one frame of dt seconds.
    void stepFrame(float dt);
    /// Number of frames stepped since start (or the last reset).
    [[nodiscard]] unsigned long getTotalFrames() const { return totalFrames_; }

    /// The frame's parts every node works with (engine/scene/Stage.h).
    [[nodiscard]] Scheduler* getScheduler();
    [[nodiscard]] ActionRunner* getActionRunner();
    [[nodiscard]] TouchDispatcher* getTouchDispatcher();

    /// Where frames are drawn (not owned; null = no drawing).
    void setRenderer(Renderer* r) { renderer_ = r; }
    [[nodiscard]] Renderer* getRenderer() const { return renderer_; }
    /// A node drawn over the running scene each frame, in window points (not part of any scene; null for
    /// none). It is retained, and visited but never entered: it runs no actions or ticks.
    void setOverlay(Node* overlay);
    [[nodiscard]] Node* getOverlay() const { return overlay_.get(); }
    /// Colour the frame is cleared to before drawing (default black).
    void setClearColor(Color4B c) { clearColor_ = c; }

private:
    Director();
    ~Director();

    void switchToNextScene();
    void drawFrame();
    void tearDownScenes();

    Renderer* renderer_ = nullptr;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    RefPtr<Node> overlay_;
    Color4B clearColor_;
    double animationInterval_ = 1.0 / 60.0;
    unsigned long totalFrames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool ending_ = false;
    bool purged_ = false;
    bool screenChanged_ = false;  // pictures only the old screen used go after this frame
};

}  // namespace engine
