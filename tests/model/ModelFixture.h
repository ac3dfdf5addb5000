// The board model alone, built from readable fixtures and stepped frame by frame.
//
// A fixture is eight rows of eight tokens (piece_from_token), top row first.
#pragma once

#include "BoardCases.h"
#include "BoardModel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

/// A model that writes down what it reports.
class RecordingModel : public BoardModel {
public:
    std::vector<std::string> sounds;
    std::vector<std::string> words;
    std::vector<int> energy;
    int wins = 0;
    /// How often a sound was played.
    [[nodiscard]] int played(const std::string& file) const;

protected:
    void play(const char* sound) override { sounds.emplace_back(sound); }
    void word_shown(const char* file) override { words.emplace_back(file); }
    void energy_add(int n) override { energy.push_back(n); }
    void win_now() override { ++wins; }
};

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Replaces every piece by the fixture's, at rest in its cell.
    void load(const std::vector<std::string>& rows);
    /// Steps n frames of 1/60 s.
    void step(int n = 1);
    [[nodiscard]] Piece* at(int x, int y) const { return board.piece_at(x, y); }
    [[nodiscard]] bool empty(int x, int y) const { return at(x, y) == board.null_ball; }

    std::string dir_;
    RecordingModel board;
};
