/*
 * Runs one teardown sequence over the engine's shared singletons, so nothing a test case left in
 * them reaches the next.
 */
#include "engine/testing/EngineReset.h"

#include "engine/action/Animation.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Stage.h"
#include "engine/ui/KeyFocus.h"

namespace engine {
namespace test_seam {

void resetEngine() {
    FramePool::drain();
    // Goes before the director, through which it takes its key listener and ring overlay off.
    KeyFocus::getInstance()->uninstall();
    Director::destroyInstance();
    stage::actions()->removeAllActions();
    stage::scheduler()->unscheduleAll();
    TouchDispatcher* touches = stage::touches();
    touches->removeAllDelegates();
    touches->clearEvents();
    // A case may have left dispatch off, and then KeyFocus finds no targets.
    touches->setDispatchEvents(true);
    FrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    AnimationLibrary::getInstance()->removeAllAnimations();
    FramePool::drain();
}

}  // namespace test_seam
}  // namespace engine
