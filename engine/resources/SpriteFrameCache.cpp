/*
 * Keeps named frames in a single shared cache that also registers itself with the Director for
 * clearing.
 */
#include "engine/resources/SpriteFrameCache.h"

#include "engine/runtime/Director.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // The initialiser runs once, on first use, so the reset hook is added once however often the
    // instance is requested.
    static SpriteFrameCache* instance = [] {
        // Being static, the cache can be used in the hook without a capture and outlives this
        // initialiser.
        static SpriteFrameCache cache;
        Director::addResetHook([] { cache.removeSpriteFrames(); });
        return &cache;
    }();
    return instance;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine
