// Stands in for the island map and the hutch until they are built: says so, and offers a way on
// (the map to the stage select of the island reached, the hutch back to the main menu).
#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioEngine.h"

class PlaceholderLayer : public engine::Layer {
public:
    /// The screen this placeholder stands for.
    enum Destination { ISLAND_MAP, HUTCH };

    /// A new scene holding one placeholder for the destination at z -100.
    static engine::Scene* scene(Destination destination);
    /// Construct, init, autorelease; null when init fails.
    static PlaceholderLayer* create(Destination destination);
    /// Builds the notice and the go-on button.
    bool init() override;
    /// Go-on button: from the map, the stage select of the island reached; from the hutch, the main menu.
    void goOn();

    /// The screen this placeholder stands for.
    [[nodiscard]] Destination destination() const { return destination_; }

private:
    explicit PlaceholderLayer(Destination destination) : destination_(destination) {}

    Destination destination_;
    bool leaving_ = false;
};
