/*
 * A bare node whose content size alone marks out the area to press.
 */
#include "engine/ui/KeySpot.h"

namespace engine {

KeySpot* KeySpot::create(Size area) { return createAutoreleased<KeySpot>(&KeySpot::initWithArea, area); }

bool KeySpot::initWithArea(Size area) {
    if (!Node::init()) return false;
    setContentSize(area);
    return true;
}

}  // namespace engine
