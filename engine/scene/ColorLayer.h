#pragma once
// A layer filled with one colour; its alpha is the layer's opacity.

#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    /// Fills the whole window. Autoreleased.
    static ColorLayer* create(Color4B c);
    /// Fills w x h points from the layer's lower-left corner. Autoreleased.
    static ColorLayer* create(Color4B c, float w, float h);
    bool init() override;
    virtual bool initWithColor(Color4B c, float w, float h);

    void draw(Renderer& r) override;

protected:
    ColorLayer() = default;
    friend struct Creation;
};

}  // namespace engine
