/*
 * Plain colour values with 8-bit channels, compared channel by channel and usable in constant
 * expressions, plus the text alignment choices.
 */
#pragma once
// Colours and small shared enumerations.

#include <cstdint>

namespace engine {

struct Color3B {
    // A default colour equals white().
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    // The default is opaque white.
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Joins an RGB colour and an alpha: black() with 128 gives {0, 0, 0, 128}.
    constexpr Color4B(Color3B c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    // Alpha counts too, so equal RGB with different alphas compares unequal.
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color4B o) const { return !(*this == o); }
};

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

}  // namespace engine
