#include "engine/scene/Scene.h"

#include "engine/scene/Stage.h"

namespace engine {

Scene* Scene::create() {
    auto* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Scene::Scene() { placeByOrigin(true); }

bool Scene::init() {
    setContentSize(stage::windowSize());
    return Node::init();
}

}  // namespace engine
