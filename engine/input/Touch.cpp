/*
 * Creates autoreleased touches whose three points start equal, so the first delta is zero.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, Vec2 p) { return createAutoreleased<Touch>(id, p); }

bool Touch::init(int id, Vec2 p) {
    id_ = id;
    location_ = previous_ = start_ = p;
    return true;
}

}  // namespace engine
