// The island map: ten islands of sixteen levels on a scrollable sea, plus a slot announcing islands
// to come. An island opens once the levels before it are passed and the rabbit it asks for is
// adopted; an open island leads to its stage select, a closed one to the unlock tip.
#pragma once

#include "engine/Engine.h"

#include <vector>

class DialogueUnlock;

class SelectIsland : public engine::Layer {
public:
    static constexpr int kIslands = 10;
    static constexpr int kLevelsPerIsland = 16;
    /// Islands, then the "still to come" slot.
    static constexpr int kSlots = kIslands + 1;
    /// Just above the engine's menus, so this screen routes every touch itself.
    static constexpr int kTouchPriority = -129;
    /// The best a player can have on one island: three stars on each of its levels.
    static constexpr int kStarsPerIsland = 3 * kLevelsPerIsland;

    /// A new scene holding one island map at z -100.
    static engine::Scene* scene();
    /// Construct, init, autorelease; null when init fails.
    static SelectIsland* create();
    ~SelectIsland() override;

    /// Stretched background, radish counter, the map, the back button.
    bool init() override;
    /// The scrollable map with the eleven slots.
    void initIsland();
    /// The back button.
    void addButton();
    /// The island table: which rabbit each island asks for.
    void readTxtData();
    void releaseTxtData();

    /// True when the island asks for no rabbit or its rabbit (or a later one) is adopted.
    [[nodiscard]] bool enoughRabbitForIsland(int island) const;
    /// True when the island's levels before it are passed and its rabbit is adopted.
    [[nodiscard]] bool isIslandOpen(int island, int passed) const;
    /// The rabbit an island asks for, -1 for none (or for an island outside the table).
    [[nodiscard]] int requiredRabbit(int island) const;
    /// The sum of the best stars of the island's sixteen levels.
    [[nodiscard]] static int starTotal(int island);

    /// Island button: an open island is remembered under "Mode" and its stage select shown; a closed
    /// one opens the unlock tip (one at a time).
    void enterIsland(engine::Ref* button);
    /// Back button: the main menu.
    void back(engine::Ref* button);
    /// The unlock tip's way to the hutch.
    void goHutch();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    /// The unlock tip shown, or null; the tip clears it when it closes.
    DialogueUnlock* open_dialogue = nullptr;

    [[nodiscard]] engine::Sprite* background() const { return background_; }
    [[nodiscard]] engine::ScrollView* mapView() const { return map_view_; }
    [[nodiscard]] engine::Menu* islandMenu() const { return island_menu_; }
    [[nodiscard]] engine::Menu* backMenu() const { return back_menu_; }

private:
    SelectIsland() = default;
    friend struct engine::Creation;

    void addRadishPanel();
    void addSlot(int slot, int passed);
    void addStarPlate(engine::Node* button, int island);
    void addPathDots(engine::Node* button, int slot);
    void keepAspectY(engine::Node* n) const;
    void keepAspectX(engine::Node* n) const;
    void endTouch(engine::Touch* touch, engine::Event* event, bool cancelled);

    engine::Sprite* background_ = nullptr;
    float stretch_x_ = 1.0f;
    float stretch_y_ = 1.0f;
    engine::Menu* back_menu_ = nullptr;
    bool back_menu_touched_ = false;
    engine::ScrollView* map_view_ = nullptr;
    engine::Menu* island_menu_ = nullptr;
    bool island_menu_touched_ = false;
    bool map_view_touched_ = false;
    engine::Vec2 touch_start_;
    std::vector<int> required_rabbit_;  // per island, from the island table
};
