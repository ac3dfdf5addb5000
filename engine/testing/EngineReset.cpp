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
#include "engine/storage/UserStore.h"

namespace engine {
namespace test_seam {

struct StoreSeam {
    static void closeWithoutFlush() {
        if (UserStore::instance_) UserStore::instance_->dirty_.clear();
        UserStore::instance_.reset();
        UserStore::batchDepth_ = 0;
    }
};

void resetEngine() {
    FramePool::drain();
    Director::destroyInstance();
    stage::actions()->removeAllActions();
    stage::scheduler()->unscheduleAll();
    TouchDispatcher* touches = stage::touches();
    touches->removeAllDelegates();
    touches->clearEvents();
    touches->setDispatchEvents(true);
    FrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    AnimationLibrary::getInstance()->removeAllAnimations();
    FramePool::drain();
}

void closeStoreWithoutFlush() { StoreSeam::closeWithoutFlush(); }

}  // namespace test_seam
}  // namespace engine
