// Stands in for a screen that is not built yet (island map, stage select): says so, and offers to
// play the stored level again so the game can go on.
#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioEngine.h"

class PlaceholderLayer : public engine::Layer {
public:
    /// The screen this placeholder stands for.
    enum Destination { ISLAND_MAP, STAGE_SELECT };

    /// A new scene holding one placeholder for the destination at z -100.
    static engine::Scene* scene(Destination destination);
    /// Construct, init, autorelease; null when init fails.
    static PlaceholderLayer* create(Destination destination);
    /// Builds the notice and the play button.
    bool init() override;

    /// The screen this placeholder stands for.
    [[nodiscard]] Destination destination() const { return destination_; }

private:
    explicit PlaceholderLayer(Destination destination) : destination_(destination) {}
    void playAgain();

    Destination destination_;
    bool leaving_ = false;
};
