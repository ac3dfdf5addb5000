/*
 * Paints the node's content rectangle in one colour; both factories and init end in initWithColor,
 * which splits the colour into node colour and opacity, and draw joins the two again.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/scene/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B c) {
    return createAutoreleased<ColorLayer>(&ColorLayer::initWithColor, c, -1.0f, -1.0f);
}

ColorLayer* ColorLayer::create(Color4B c, float w, float h) {
    return createAutoreleased<ColorLayer>(&ColorLayer::initWithColor, c, w, h);
}

bool ColorLayer::init() { return initWithColor(Color4B(0, 0, 0, 0), -1.0f, -1.0f); }

bool ColorLayer::initWithColor(Color4B c, float w, float h) {
    if (!Layer::init()) return false;  // takes the window size
    setColor(Color3B(c.r, c.g, c.b));
    setOpacity(c.a);
    // The -1 defaults fail this test and keep the window size, while 0 passes.
    if (w >= 0.0f && h >= 0.0f) setContentSize(Size(w, h));
    return true;
}

void ColorLayer::draw(Renderer& r) {
    const Color3B c = getColor();
    r.drawSolidQuad(getDrawTransform(), getContentSize(), Color4B(c, getOpacity()));
}

}  // namespace engine
