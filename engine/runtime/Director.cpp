/*
 * Drives the frame loop and moves scenes in and out. Scene requests are parked in next_ and
 * carried out by switchToNextScene, at once for the first scene and otherwise between a frame's
 * ticks and its drawing. A switch flags the frame, so that textures left unused are dropped after
 * it has been drawn. Window size, scheduler, actions and touches live in stage, and the director
 * only forwards to them.
 */
#include "engine/runtime/Director.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/FadeTransition.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Stage.h"

namespace engine {

namespace {

constexpr Size kDefaultWinSize{720.0f, 1280.0f};

Director*& instance() {
    static Director* director = nullptr;
    return director;
}

std::vector<std::function<void()>>& teardownSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

}  // namespace

Director* Director::getInstance() {
    if (!instance()) instance() = new Director();
    return instance();
}

void Director::destroyInstance() {
    Director* d = instance();
    if (!d) return;
    d->tearDownScenes();  // exit and cleanup steps may still ask for the director
    // The steps run while instance() is still set, so getInstance() inside one returns this
    // director instead of making a second. The list is kept afterwards.
    for (const auto& step : teardownSteps()) step();
    instance() = nullptr;
    delete d;
}

void Director::addTeardownStep(std::function<void()> step) {
    if (step) teardownSteps().push_back(std::move(step));
}

// The window size is held by stage and outlives a director, so a fresh one has to put the default
// back.
Director::Director() : clearColor_(0, 0, 0, 255) { stage::setWindowSize(kDefaultWinSize); }

Director::~Director() = default;

Size Director::getWinSize() const { return stage::windowSize(); }

void Director::setFrameSize(Size s) { stage::setWindowSize(s); }

Scheduler* Director::getScheduler() { return stage::scheduler(); }
ActionRunner* Director::getActionRunner() { return stage::actions(); }
TouchDispatcher* Director::getTouchDispatcher() { return stage::touches(); }

void Director::setAnimationInterval(double seconds) {
    // Zero, negative and NaN values fail this test and leave the interval as it was.
    if (seconds > 0.0) animationInterval_ = seconds;
}

// ---- scenes ---------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_ || next_) {
        replaceScene(scene);
        return;
    }
    next_ = scene;
    switchToNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    // Asking for the scene already shown does nothing, unless another is pending: then the later
    // request wins.
    if (scene == running_.get() && !next_) return;
    next_ = scene;
}

void Director::switchToNextScene() {
    // These local references keep both scenes alive while the members change and the callbacks
    // run.
    RefPtr<Scene> next = next_;
    RefPtr<Scene> old = running_;
    auto* newFade = dynamic_cast<FadeTransition*>(next.get());
    auto* oldFade = dynamic_cast<FadeTransition*>(old.get());
    // next_ stays set while the old scene exits, so a transition can tell what replaces it.
    if (old && (oldFade || !newFade)) {
        if (!oldFade) old->onHiding();
        old->onExit();
        old->cleanup();
    }
    next_.reset();
    running_ = next;
    screenChanged_ = true;
    if (newFade) {
        // A plain old scene has not exited yet, so the fade takes it over; an old fade was exited
        // and cleaned up above, so null is passed.
        newFade->setOutScene(oldFade ? nullptr : old.get());
        next->onEnter();
        return;
    }
    // A fade's target was entered when the fade began, so entering it again is skipped; a
    // different scene replacing the fade midway still gets onEnter.
    const bool alreadyEntered = oldFade && oldFade->getInScene() == next.get() && next->isRunning();
    if (!alreadyEntered) next->onEnter();
    next->onShown();
}

void Director::setOverlay(Node* overlay) { overlay_ = overlay; }

void Director::tearDownScenes() {
    RefPtr<Scene> old = running_;
    // A pending scene was never entered, so it is released without onExit.
    next_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_.reset();
}

// ---- frame ----------------------------------------------------------------------------------

void Director::stepFrame(float dt) {
    if (ending_) {
        if (!purged_) {
            tearDownScenes();
            purged_ = true;
        }
        FramePool::drain();
        return;
    }
    if (!animating_) return;
    // A NaN, infinite or negative step counts as 0, and the frame still runs.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    ++totalFrames_;
    stage::touches()->dispatchQueued();
    if (!paused_) {
        stage::actions()->update(dt);
        stage::scheduler()->update(dt);
    }
    if (next_) switchToNextScene();
    drawFrame();
    FramePool::drain();
    if (screenChanged_) {
        // Drawn once, the new screen holds every picture it shows: the ones only the old screen used go.
        screenChanged_ = false;
        TextureCache::getInstance()->removeUnusedTextures();
    }
}

void Director::drawFrame() {
    if (!renderer_ || !running_) return;
    renderer_->beginFrame(clearColor_);
    running_->visit(*renderer_, AffineTransform::identity());
    if (overlay_) overlay_->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
}

}  // namespace engine
