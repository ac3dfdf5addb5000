#include "engine/scene/Scene.h"

#include "engine/runtime/Director.h"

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
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

}  // namespace engine
