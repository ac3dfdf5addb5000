/*
 * Turns a window placement into a line of text and back; a reader's false leaves main opening the
 * window without one.
 */
#include "desktop/WindowPlacementFile.h"

#include <cstdio>
#include <fstream>

namespace {

// One line: x y width height fullscreen (0 or 1).
constexpr const char* kFormat = "%d %d %d %d %d\n";

}  // namespace

bool readWindowPlacement(const std::string& file, engine::sdl::WindowPlacement& out) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return false;
    engine::sdl::WindowPlacement p;
    int fullscreen = 0;
    char rest = 0;
    // The final %c catches trailing text: "10 20 800 600 0 x" converts six items and is refused,
    // while trailing blanks still give five.
    if (std::sscanf(line.c_str(), "%d %d %d %d %d %c", &p.x, &p.y, &p.w, &p.h, &fullscreen, &rest) != 5) return false;
    if (p.w <= 0 || p.h <= 0 || (fullscreen != 0 && fullscreen != 1)) return false;
    p.fullscreen = fullscreen == 1;
    out = p;
    return true;
}

bool writeWindowPlacement(const std::string& file, const engine::sdl::WindowPlacement& p) {
    const std::string fresh = file + ".new";
    std::FILE* f = std::fopen(fresh.c_str(), "w");
    if (!f) return false;
    const bool written = std::fprintf(f, kFormat, p.x, p.y, p.w, p.h, p.fullscreen ? 1 : 0) > 0;
    // Buffered text may reach the disk only here, so a failed close also keeps the old file.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(fresh.c_str(), file.c_str()) != 0) {
        std::remove(fresh.c_str());
        return false;
    }
    return true;
}
