#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, Vec2 p) {
    auto* t = new Touch();
    t->id_ = id;
    t->location_ = p;
    t->previous_ = p;
    t->start_ = p;
    t->autorelease();
    return t;
}

}  // namespace engine
