#pragma once
// Decoded picture: tightly packed 8-bit RGBA rows, top row first.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, straight (not premultiplied) alpha

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    /// Pointer to the pixel at (x, y), y counted from the top row.
    [[nodiscard]] const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace engine
