/*
 * Creates the record and sets its integer to zero on init.
 */
#include "Achievement.h"

Achievement* Achievement::create() { return engine::createAutoreleased<Achievement>(); }

bool Achievement::init() {
    value_ = 0;
    return true;
}
