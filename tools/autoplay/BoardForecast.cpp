#include "BoardForecast.h"

#include "Ball.h"
#include "Gamebody.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxCascades = 8;  // a forecast ends even on a board that would keep matching

}  // namespace

BoardForecast::BoardForecast(const Gamebody& board) {
    for (int x = 0; x < kN; ++x) {
        for (int y = 0; y < kN; ++y) {
            const Ball* p = board.ball_at(x, y);
            Square& s = grid_[x][y];
            if (p == nullptr || p == board.null_ball) {
                s.empty = true;
                continue;
            }
            s.hole = p->colour == BALL_NULL;
            s.colour = p->is_colour() ? p->colour : 0;
            s.falls = p->can_fall && !s.hole;
            s.leaves = p->drops_out;
            s.radish = p->colour == BALL_DIAMOND;
            s.stays = p->cover_level > 0;
            s.sturdy = p->sturdy;
        }
    }
}

BoardForecast::Outcome BoardForecast::after_swap(int x1, int y1, int x2, int y2) const {
    Grid g = grid_;
    std::swap(g[x1][y1], g[x2][y2]);
    Outcome o;
    const int height_before = radish_height(g);
    int lowest = kN;
    for (int pass = 0; pass < kMaxCascades; ++pass) {
        const int removed = clear_lines(g, pass == 0 ? o.lowest_row : lowest);
        if (removed == 0) break;
        o.pieces += removed;
        for (int gone = 1; gone > 0;) {  // gaps fill, leavers at the bottom go, the rest comes down after them
            settle(g);
            gone = release_leavers(g, o.radishes_out);
        }
    }
    o.radish_rows = height_before - radish_height(g);
    return o;
}

int BoardForecast::clear_lines(Grid& g, int& lowest) {
    bool in_line[kN][kN] = {};
    // Runs of one colour along (dx, dy) starting from every square of the first row or column.
    const auto mark_runs = [&](int dx, int dy) {
        for (int k = 0; k < kN; ++k) {
            int x = dx ? 0 : k, y = dx ? k : 0;
            while (x < kN && y < kN) {
                const int c = g[x][y].colour;
                int len = 0;
                bool all_sturdy = true;
                while (x + len * dx < kN && y + len * dy < kN && c != 0 && g[x + len * dx][y + len * dy].colour == c) {
                    all_sturdy = all_sturdy && g[x + len * dx][y + len * dy].sturdy;
                    ++len;
                }
                if (len >= 3 && !all_sturdy) {
                    for (int i = 0; i < len; ++i) in_line[x + i * dx][y + i * dy] = true;
                }
                const int step = std::max(len, 1);
                x += step * dx;
                y += step * dy;
            }
        }
    };
    mark_runs(1, 0);
    mark_runs(0, 1);

    int removed = 0;
    for (int x = 0; x < kN; ++x) {
        for (int y = 0; y < kN; ++y) {
            if (!in_line[x][y]) continue;
            lowest = std::min(lowest, y);
            Square& s = g[x][y];
            if (s.stays) {
                s.stays = false;  // the cover took this hit
                continue;
            }
            s = Square{};
            s.empty = true;
            ++removed;
        }
    }
    return removed;
}

void BoardForecast::settle(Grid& g) {
    for (int x = 0; x < kN; ++x) settle_column(g, x);
}

void BoardForecast::settle_column(Grid& g, int x) {
    auto& column = g[x];
    int top_blocker = -1;  // highest piece that does not fall
    for (int y = 0; y < kN; ++y) {
        if (!column[y].empty && !column[y].hole && !column[y].falls) top_blocker = y;
    }
    // Each stretch between blockers compacts downwards; only the stretch open to the top gets new pieces.
    int start = 0;
    while (start < kN) {
        int end = start;
        while (end < kN && (column[end].empty || column[end].hole || column[end].falls)) ++end;
        std::vector<Square> pieces;
        std::vector<int> slots;
        for (int y = start; y < end; ++y) {
            if (column[y].hole) continue;
            slots.push_back(y);
            if (!column[y].empty) pieces.push_back(column[y]);
        }
        const bool open_top = start > top_blocker;
        for (size_t i = 0; i < slots.size(); ++i) {
            Square fill;
            fill.empty = !open_top;  // a new piece of unknown colour, or a gap that stays
            column[slots[i]] = i < pieces.size() ? pieces[i] : fill;
        }
        start = end + 1;
    }
}

int BoardForecast::release_leavers(Grid& g, int& radishes) {
    int gone = 0;
    for (int x = 0; x < kN; ++x) {
        bool clear_below = true;  // only gaps and holes (and pieces leaving with it) so far
        for (int y = 0; y < kN && clear_below; ++y) {
            Square& s = g[x][y];
            if (s.leaves) {
                radishes += s.radish ? 1 : 0;
                ++gone;
                s = Square{};
                s.empty = true;
            } else {
                clear_below = s.empty || s.hole;
            }
        }
    }
    return gone;
}

int BoardForecast::radish_height(const Grid& g) {
    int h = 0;
    for (int x = 0; x < kN; ++x) {
        for (int y = 0; y < kN; ++y) h += g[x][y].radish ? y + 1 : 0;
    }
    return h;
}
