// Placeholder record of the score kit: one integer, zero after init.
#pragma once

#include "engine/core/Ref.h"

class Achievement : public engine::Ref {
public:
    /// Construct, init, autorelease.
    static Achievement* create();
    /// Sets the value to 0.
    bool init();
    /// The stored value.
    [[nodiscard]] int getValue() const { return value_; }

private:
    int value_ = 0;
};
