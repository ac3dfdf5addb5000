#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

void AutoreleasePool::addObject(Ref* obj) {
    if (obj) objects_.push_back(obj);
}

void AutoreleasePool::clear() {
    // Destructors may autorelease again; keep draining until nothing is left.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* obj : batch) obj->release();
    }
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

FramePool* FramePool::getInstance() {
    // Never destroyed: objects released during static destruction would find it gone.
    static FramePool* instance = new FramePool();
    return instance;
}

void FramePool::drain() { getInstance()->getCurrentPool()->clear(); }

}  // namespace engine
