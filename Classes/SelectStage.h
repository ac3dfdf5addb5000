// Stage select: the sixteen levels of the island chosen on the map as a 4 x 4 grid of radish
// buttons. Open levels show their number and best stars and start the level scene; the others show
// a closed radish.
#pragma once

#include "engine/Engine.h"

class SelectStage : public engine::Layer {
public:
    static constexpr int kLevelsPerIsland = 16;
    static constexpr int kIslands = 10;

    /// A new scene holding one stage select at z -100.
    static engine::Scene* scene();
    /// Construct, init, autorelease; null when init fails.
    static SelectStage* create();
    /// Stretched background, title, then the buttons.
    bool init() override;
    /// Back button and the sixteen level cells.
    void addButton();
    /// Open level button: stores the level number (tag + 1) and starts the level scene.
    void enterStage(engine::Ref* button);
    /// Back button: the island map.
    void back(engine::Ref* button);

    /// The island shown, 0-9.
    [[nodiscard]] int islandIndex() const { return island_; }
    [[nodiscard]] engine::Sprite* background() const { return background_; }
    [[nodiscard]] engine::Menu* menu() const { return menu_; }

private:
    SelectStage() = default;
    friend struct engine::Creation;
    void addOpenLevel(int level, engine::Vec2 at);
    void addClosedLevel(engine::Vec2 at);
    void keepAspectY(engine::Node* n) const;

    engine::Sprite* background_ = nullptr;
    float stretchX_ = 1.0f;
    float stretchY_ = 1.0f;
    int island_ = 0;
    engine::Menu* menu_ = nullptr;
};
