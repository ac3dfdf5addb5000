#pragma once

#include "BoardOwner.h"

#include "engine/Engine.h"

class Gamebody;

// A plain scene around one board: shows level N falling in, lets the mouse swap pieces, runs the
// level clock and logs what the board asks of its scene. Stands in for the level scene.
class BoardTestScene : public engine::Layer, public BoardOwner {
public:
    /// A new scene holding a test layer for level n (written to the store "level" first).
    static engine::Scene* scene(int level);
    static BoardTestScene* create(int level);

    void energy_add(int n) override;
    void win_init() override;
    void help_tool(int n) override;
    void tool_back() override;
    void energy_clean() override;
    void replaceScene() override;

    Gamebody* board = nullptr;

private:
    bool initWithLevel(int level);
    void tick(float dt);

    int level_ = 0;
    bool ended_ = false;
    engine::LabelText* status_ = nullptr;
};
