#include "BoardForecast.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 600;  // a forecast ends even on a board that would keep moving
constexpr int kSwapFrames = 13;  // the swap's slide: nothing can settle before it is over

/// The board's copy, counting what its removal passes and drop-outs take away.
class Lookahead : public BoardModel {
public:
    int removed = 0;
    int radishes_out = 0;
    int lowest_row = kSize;
    bool first_pass_done = false;

protected:
    void piece_breaks(Piece* p) override { count(p); }
    void piece_flies(Piece* p, float) override { count(p); }
    void piece_drops_off(Piece* p, int, int) override { radishes_out += p->colour == BALL_DIAMOND ? 1 : 0; }

private:
    void count(const Piece* p) {
        ++removed;
        if (!first_pass_done) lowest_row = std::min(lowest_row, p->row);
    }
};

int radish_height(const BoardModel& b) {
    int height = 0;
    for (int x = 0; x < BoardModel::kSize; ++x) {
        for (int y = 0; y < BoardModel::kSize; ++y) height += b.piece_at(x, y)->colour == BALL_DIAMOND ? y + 1 : 0;
    }
    return height;
}

bool settled(const BoardModel& b) {
    if (!b.all_at_rest()) return false;
    for (const BoardCell* c : b.cells) {
        if (c->ball->marked) return false;
    }
    return true;
}

/// Keeps the game's random numbers as they are around a look-ahead (its refills draw from them).
class KeepRandomState {
public:
    KeepRandomState() {
        unsigned short fresh[3] = {1, 2, 3};
        std::memcpy(saved_, seed48(fresh), sizeof saved_);
    }
    ~KeepRandomState() { seed48(saved_); }
    KeepRandomState(const KeepRandomState&) = delete;
    KeepRandomState& operator=(const KeepRandomState&) = delete;

private:
    unsigned short saved_[3] = {};
};

}  // namespace

BoardForecast::Outcome BoardForecast::after_swap(int x1, int y1, int x2, int y2) const {
    const KeepRandomState keep;
    Lookahead copy;
    board_.copy_for_look_ahead(copy);
    const int height_before = radish_height(copy);
    copy.choose_swap(x1, y1, x2, y2);
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        const int before = copy.removed;
        copy.step(kFrame);
        if (copy.removed > before) copy.first_pass_done = true;
        if (frame >= kSwapFrames && settled(copy)) break;
    }
    Outcome o;
    o.pieces = copy.removed;
    o.radishes_out = copy.radishes_out;
    o.lowest_row = copy.lowest_row;
    o.radish_rows = height_before - radish_height(copy);
    return o;
}
