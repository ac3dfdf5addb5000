#pragma once
// A scene that hands over from the running scene to another through a colour (black by default):
// for the first half of the duration the old scene darkens, for the second half the new one
// brightens; then the director shows the new scene. Touches and keys are not dispatched while it
// runs.
//
// Steps: at the start the old scene gets onHiding and the new scene onEnter (its
// actions and ticks run during the fade); at the end the old scene gets onExit and cleanup, and
// the new one onShown.

#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/scene/Scene.h"

namespace engine {

class FadeTransition : public Scene {
public:
    /// Null when next is null.
    static FadeTransition* create(float duration, Scene* next, Color3B color = Color3B{0, 0, 0});
    /// Sets the fade up (create does it); false when next is null.
    bool init(float duration, Scene* next, Color3B color);

    [[nodiscard]] float getDuration() const { return duration_; }
    [[nodiscard]] Scene* getInScene() const { return in_.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& r, const AffineTransform& parentToWorld) override;

private:
    friend class Director;
    /// Called by the director when it switches to this transition.
    void setOutScene(Scene* out) { out_ = out; }
    /// Whether the director is now showing the target scene (vs. another replaceScene).
    void finishInto(Scene* shown);

    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    Color3B color_;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    bool finished_ = false;
    bool dispatchWasOn_ = true;
};

}  // namespace engine
