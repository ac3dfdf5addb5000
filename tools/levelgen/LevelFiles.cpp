/*
 * Renders a list of levels as the text files of the level set, held in memory as path and
 * contents. The per-level tables and the tile maps follow the levels passed in, while the
 * move-level and rabbit tables come from the constants here alone. level_files gathers them all,
 * and writing or comparing is left to its caller.
 */
#include "LevelFiles.h"

#include <cstdio>
#include <string>

namespace levelgen {

namespace {

// The move level: its colours, then per drawn key a move allowance and a one-star score.
constexpr int kMoveLevel = 1000;
constexpr int kMoveLevelColours = 5;
constexpr int kMoveKindsA = 8;
constexpr int kMoveKindsB = 9;

/// Radishes each rabbit costs; rabbit k opens island k + 1.
constexpr int kRabbitCosts[kIslands] = {16, 18, 18, 20, 20, 20, 20, 22, 22, 24};

template <class... Args>
std::string line(const char* pattern, Args... args) {
    // A row longer than 159 characters is cut off by snprintf without notice, so patterns must
    // stay short.
    char text[160];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

std::string level_table(const std::vector<Level>& levels) {
    std::string out;
    for (const Level& l : levels)
        out += line("level%d,%d,%d,%d,0,0,%d\n", l.number, l.seconds, l.colours, l.radishes, l.bomb_start);
    // The move level ends by moves, not time: only its colour count is read from here.
    out += line("level%d,0,%d,0,0,0,20\n", kMoveLevel, kMoveLevelColours);
    return out;
}

std::string kind_table(const std::vector<Level>& levels) {
    std::string out;
    for (const Level& l : levels) out += line("level%d,%d\n", l.number, l.kind);
    return out;
}

std::string move_level_table() {
    std::string out;
    for (int a = 1; a <= kMoveKindsA; ++a) {
        for (int b = 1; b <= kMoveKindsB; ++b) {
            // Both keys raise the allowance, and the score follows it: a = 1, b = 1 gives 23 moves
            // and 3700, a = 8, b = 9 gives 45 moves and 9000.
            const int moves = 20 + 2 * a + b;
            const int one_star = 150 * moves + 250 * b;
            // The last field packs the pair as two digits, unique while b stays below 10: a = 3, b
            // = 4 gives 34.
            out += line("kind%d:%d,%d,0,%d,%d\n", a, b, moves, one_star, a * 10 + b);
        }
    }
    return out;
}

std::string rabbit_table() {
    std::string out;
    // Rows here end in a carriage return, not the newline the other tables use.
    for (int k = 0; k < kIslands; ++k) out += line("%d,%d\r", k, kRabbitCosts[k]);
    return out;
}

}  // namespace

std::string tile_map(const Level& level) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.0\" orientation=\"orthogonal\" width=\"8\" height=\"8\" tilewidth=\"80\" "
        "tileheight=\"80\">\n"
        " <tileset firstgid=\"1\" name=\"board\" tilewidth=\"80\" tileh_t=\"80\"/>\n";
    for (size_t i = 0; i < level.layers.size(); ++i) {
        out += line(" <layer name=\"layer%zu\" width=\"8\" height=\"8\">\n", i);
        out += "  <data encoding=\"csv\"><Data>";
        // The comma goes before each cell but the first, so the list has no trailing comma.
        for (int k = 0; k < kCells; ++k) out += (k ? "," : "") + std::to_string(level.layers[i][k]);
        out += "</Data></data>\n </layer>\n";
    }
    return out + "</map>\n";
}

std::vector<File> level_files(const std::vector<Level>& levels) {
    std::vector<File> files = {
        {"level/config.txt", level_table(levels)},
        {"configure.txt", kind_table(levels)},
        {"1000.txt", move_level_table()},
        {"rdata.txt", rabbit_table()},
    };
    for (const Level& l : levels) files.emplace_back("level/" + std::to_string(l.number) + ".xml", tile_map(l));
    return files;
}

}  // namespace levelgen
