#pragma once
// A bar-type progress display over a sprite: shows the part of the sprite given by the percentage,
// growing from the midpoint along the axes whose change rate is 1. Anchor (0.5, 0.5).

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressBar : public Node {
public:
    /// Autoreleased; null when s is null.
    static ProgressBar* create(Sprite* s);
    bool initWithSprite(Sprite* s);

    /// Where the bar grows from, as a fraction of the sprite (0,0 = lower-left). Default (0.5, 0.5).
    void setMidpoint(Vec2 m);
    [[nodiscard]] Vec2 getMidpoint() const { return midpoint_; }
    /// 1 on an axis makes that axis follow the percentage; 0 keeps it full. Default (1, 1).
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    [[nodiscard]] Vec2 getBarChangeRate() const { return rate_; }
    /// 0..100 (clamped).
    void setPercentage(float p);
    [[nodiscard]] float getPercentage() const { return percentage_; }
    void setSprite(Sprite* s);
    [[nodiscard]] Sprite* getSprite() const { return sprite_.get(); }
    /// The shown part as a fraction of the sprite: (min x, min y, width, height) in 0..1, in whole texels of its
    /// picture.
    [[nodiscard]] Rect visibleFraction() const;

    void draw(Renderer& r) override;

protected:
    ProgressBar();
    friend struct Creation;

private:
    RefPtr<Sprite> sprite_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.0f, 1.0f};
    float percentage_ = 0.0f;
};

}  // namespace engine
