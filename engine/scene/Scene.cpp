/*
 * Makes a root node that takes the stage's window size once, when init runs.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Stage.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

Scene::Scene() { placeByOrigin(true); }

bool Scene::init() {
    setContentSize(stage::windowSize());
    return Node::init();
}

}  // namespace engine
