// What a swap will do to the board, as far as the pieces already on it tell: the lines it makes,
// the pieces falling into the gaps, the lines those falls make in turn, and the radishes that come
// down or leave at the bottom. Pieces still to come in from the top are unknown and match nothing.
// The bot only weighs swaps with it; whether a swap is allowed is the board's own test.
#pragma once

#include <array>

class Gamebody;

class BoardForecast {
public:
    static constexpr int kN = 8;

    struct Outcome {
        int pieces = 0;        ///< pieces removed, the swap's lines and every cascade after it
        int radish_rows = 0;   ///< rows the radishes come down in all, a radish that leaves counting its whole way
        int radishes_out = 0;  ///< radishes that reach the bottom and leave
        int lowest_row = kN;   ///< lowest row of the swap's own lines
    };

    /// The board as it stands (call it on a board at rest).
    explicit BoardForecast(const Gamebody& board);

    /// The outcome of swapping (x1, y1) with (x2, y2), the board itself left as it is.
    [[nodiscard]] Outcome after_swap(int x1, int y1, int x2, int y2) const;

private:
    struct Square {
        int colour = 0;       // 1..9 takes part in lines; 0 nothing (obstacles, unknown new pieces)
        bool empty = false;   // no piece: a gap to fill
        bool hole = false;    // no cell: pieces fall through
        bool falls = true;    // comes down into a gap below it
        bool leaves = false;  // drops off the board once nothing but gaps and holes are below it
        bool radish = false;  // the collectible the level asks for (it leaves too)
        bool stays = false;   // in a line but not removed (a cover takes the hit, or a sturdy piece)
        bool sturdy = false;  // three sturdy pieces alone make no line
    };
    using Grid = std::array<std::array<Square, kN>, kN>;  // [x][y], y = 0 at the bottom

    /// Removes every line on g; returns the pieces removed and lowers lowest to the lowest line row.
    static int clear_lines(Grid& g, int& lowest);
    /// Every column comes to rest: pieces fall through holes into gaps above the lowest piece that
    /// does not fall; above the highest such piece the gaps are filled with unknown new pieces.
    static void settle(Grid& g);
    static void settle_column(Grid& g, int x);
    /// Pieces that leave at the bottom and have nothing but gaps and holes below go; returns how many
    /// went, and adds the radishes among them to radishes.
    static int release_leavers(Grid& g, int& radishes);
    /// Sum over radishes of their row + 1.
    static int radish_height(const Grid& g);

    Grid grid_{};
};
