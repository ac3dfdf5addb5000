#include "engine/runtime/Director.h"

#include <cmath>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/ActionRunner.h"
#include "engine/runtime/FadeTransition.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr Size kDefaultWinSize{720.0f, 1280.0f};

std::vector<std::function<void()>>& resetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach the managers.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionRunner_(new ActionRunner()),
      touchDispatcher_(new TouchDispatcher()),
      winSize_(kDefaultWinSize),
      clearColor_(0, 0, 0, 255) {}

void Director::setFrameSize(Size s) {
    if (s.width > 0.0f && s.height > 0.0f) winSize_ = s;
}

void Director::setAnimationInterval(double seconds) {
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
    if (scene == running_.get() && !next_) return;
    next_ = scene;
}

void Director::switchToNextScene() {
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
    if (newFade) {
        newFade->setOutScene(oldFade ? nullptr : old.get());
        next->onEnter();
        return;
    }
    const bool alreadyEntered = oldFade && oldFade->getInScene() == next.get() && next->isRunning();
    if (!alreadyEntered) next->onEnter();
    next->onShown();
}

void Director::tearDownScenes() {
    RefPtr<Scene> old = running_;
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
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    ++totalFrames_;
    touchDispatcher_->dispatchQueued();
    if (!paused_) {
        actionRunner_->update(dt);
        scheduler_->update(dt);
    }
    if (next_) switchToNextScene();
    drawFrame();
    FramePool::drain();
}

void Director::drawFrame() {
    if (!renderer_ || !running_) return;
    renderer_->beginFrame(clearColor_);
    running_->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
}

// ---- tests ----------------------------------------------------------------------------------

void Director::addResetHook(std::function<void()> hook) {
    if (hook) resetHooks().push_back(std::move(hook));
}

void Director::restoreDefaults() {
    renderer_ = nullptr;
    winSize_ = kDefaultWinSize;
    clearColor_ = Color4B(0, 0, 0, 255);
    animationInterval_ = 1.0 / 60.0;
    totalFrames_ = 0;
    paused_ = false;
    animating_ = true;
    ending_ = false;
    purged_ = false;
}

void Director::resetForTests() {
    Director* d = getInstance();
    FramePool::drain();
    d->tearDownScenes();
    d->actionRunner_->removeAllActions();
    d->scheduler_->unscheduleAll();
    d->touchDispatcher_->removeAllDelegates();
    d->touchDispatcher_->clearEvents();
    d->touchDispatcher_->setDispatchEvents(true);
    FrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    for (const auto& hook : resetHooks()) hook();
    d->restoreDefaults();
    FramePool::drain();
}

}  // namespace engine
