#pragma once
// A place the key focus can go to and press, for what a screen takes touches for itself rather than
// through a menu (a rabbit on the meadow): the ring goes round the spot's box and Enter taps its middle.
// The spot covers its content size from its lower-left corner; it draws nothing.

#include "engine/scene/Node.h"

namespace engine {

class KeySpot : public Node {
public:
    /// A spot over `area` points. Autoreleased.
    static KeySpot* create(Size area);
    bool initWithArea(Size area);

protected:
    KeySpot() = default;
    friend struct Creation;
};

}  // namespace engine
