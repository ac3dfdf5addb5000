// Stateless helper object of the score kit.
#pragma once

#include "engine/core/Ref.h"

class ScoreHelper : public engine::Ref {
public:
    /// Construct, init, autorelease.
    static ScoreHelper* create();
    /// Nothing to set up.
    bool init() { return true; }
};
