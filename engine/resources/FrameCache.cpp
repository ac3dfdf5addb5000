/*
 * Maps names to frames through counted references, so a frame stays alive while it is listed, and
 * lookups hand out plain pointers.
 */
#include "engine/resources/FrameCache.h"

namespace engine {

FrameCache* FrameCache::getInstance() {
    static FrameCache cache;
    return &cache;
}

void FrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame leaves an earlier entry under the name untouched.
    if (!frame) return;
    frames_[name] = frame;
}

SpriteFrame* FrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void FrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine
