/*
 * Holds the slow paths of reference counting: the last release and the hand-over to the pool.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

namespace engine {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::releaseLast() {
    // release() gets here only at 0 or 1; decrementing 0 would wrap the unsigned count.
    if (refCount_ == 0) {
        log("Ref::release on an object with no references left (%p)", static_cast<void*>(this));
        return;
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    FramePool::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

}  // namespace engine
