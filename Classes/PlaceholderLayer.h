// Stands in for the island map until it is built: says so, and offers to go on to the stage select
// of the island the player has reached.
#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioEngine.h"

class PlaceholderLayer : public engine::Layer {
public:
    /// The screen this placeholder stands for.
    enum Destination { ISLAND_MAP };

    /// A new scene holding one placeholder for the destination at z -100.
    static engine::Scene* scene(Destination destination);
    /// Construct, init, autorelease; null when init fails.
    static PlaceholderLayer* create(Destination destination);
    /// Builds the notice and the go-on button.
    bool init() override;
    /// Go-on button: chooses the island of the next level to play and opens its stage select.
    void goOn();

    /// The screen this placeholder stands for.
    [[nodiscard]] Destination destination() const { return destination_; }

private:
    explicit PlaceholderLayer(Destination destination) : destination_(destination) {}

    Destination destination_;
    bool leaving_ = false;
};
