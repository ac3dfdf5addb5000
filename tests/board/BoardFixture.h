// A board under a recording scene, built from readable fixtures and driven frame by frame.
//
// A fixture is eight rows of eight whitespace-separated tokens, top row first:
//   1..9   a plain piece of that colour, optionally followed by flags:
//          i / I ice with one / two layers, l lock, s sturdy, n net, t tool (clock), bN time bomb at N
//   .      empty cell          o  hole (no cell)      #  wall
//   S      stone               R  radish              N  nocolor      F  fire      W1..W3  wood
#pragma once

#include "Ball.h"
#include "BoardCases.h"
#include "BoardOwner.h"
#include "Gamebody.h"
#include "Matrix.h"
#include "TempStore.h"

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

/// The scene side of the board: records every call the board makes on it.
class RecordingOwner : public engine::Layer, public BoardOwner {
public:
    static RecordingOwner* create();

    void energy_add(int n) override { energy.push_back(n); }
    void win_init() override { ++wins; }
    void help_tool(int n) override { helps.push_back(n); }
    void tool_back() override { ++backs; }
    void energy_clean() override { ++cleans; }
    void replaceScene() override { ++replaces; }

    std::vector<int> energy;
    std::vector<int> helps;
    int wins = 0;
    int backs = 0;
    int cleans = 0;
    int replaces = 0;
};

/// A temporary resource root holding only the files a test writes.
class TempResources {
public:
    TempResources();
    ~TempResources();
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;
    /// Writes root/hd/<name>.
    void write(const std::string& name, const std::string& text) const;

private:
    std::string root_;
};

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Builds the board for the stored level (default: a level with no files) and shows it.
    Gamebody* make_board(int level = 7);
    /// Replaces every piece by the fixture's, at rest in its cell.
    void load(const std::vector<std::string>& rows);
    /// Steps n frames of 1/60 s.
    void step(int n = 1);
    /// Steps until pred holds or limit frames passed; true when it held.
    template <class Pred>
    bool step_until(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            step();
        }
        return pred();
    }
    /// Touch at a board cell's centre (window coordinates through the board's transform).
    [[nodiscard]] engine::Vec2 window_point(int x, int y) const;
    /// How often an effect was played since the last clear.
    [[nodiscard]] int played(const std::string& file) const;
    /// Sprites in the running scene made from the file.
    [[nodiscard]] int sprites_showing(const std::string& file) const;

    [[nodiscard]] Ball* at(int x, int y) const { return body->ball_at(x, y); }

    TempStore store;
    TempResources resources;
    RecordingOwner* owner = nullptr;
    Gamebody* body = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
};
