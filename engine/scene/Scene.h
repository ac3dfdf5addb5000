#pragma once
// The root of what the director shows. Content size = window size, placed by its lower-left corner.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    /// An empty scene. Autoreleased.
    static Scene* create();
    bool init() override;

protected:
    Scene();
    friend struct Creation;
};

}  // namespace engine
