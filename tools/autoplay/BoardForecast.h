// What a swap will do to the board, told by the board's own rules run on a copy: the lines it makes,
// the pieces falling into the gaps, the lines those falls make in turn, and the radishes that come
// down or leave at the bottom. Pieces still to come in from the top are unknown and match nothing.
#pragma once

#include "BoardModel.h"

class BoardForecast {
public:
    static constexpr int kN = BoardModel::kSize;

    struct Outcome {
        int pieces = 0;        ///< pieces removed, the swap's lines and every cascade after it
        int radish_rows = 0;   ///< rows the radishes come down in all, a radish that leaves counting its whole way
        int radishes_out = 0;  ///< radishes that reach the bottom and leave
        int lowest_row = kN;   ///< lowest row of the swap's own lines
    };

    /// The board as it stands (call it on a board at rest).
    explicit BoardForecast(const BoardModel& board) : board_(board) {}

    /// The outcome of swapping (x1, y1) with (x2, y2), the board itself left as it is (the game's
    /// random numbers included).
    [[nodiscard]] Outcome after_swap(int x1, int y1, int x2, int y2) const;

private:
    const BoardModel& board_;
};
