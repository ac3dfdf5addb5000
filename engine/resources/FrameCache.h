#pragma once
// Sprite frames kept under names (frame animations look their frames up here).

#include <map>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

class FrameCache {
public:
    /// The single instance (created on first use).
    static FrameCache* getInstance();

    /// Keeps frame under name (replacing an earlier one).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame kept under name, or null.
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Forgets every frame.
    void removeSpriteFrames();

private:
    FrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
