#include "Achievement.h"

Achievement* Achievement::create() {
    auto* a = new Achievement();
    if (!a->init()) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool Achievement::init() {
    value_ = 0;
    return true;
}
