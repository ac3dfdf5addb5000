// The board's pictures read at a glance at phone size, measured on the generated files: the goal radish
// apart from the red heart also as a red-green colour-blind eye sees them, a hole quieter than the tray
// it sits in yet still visible, the two ice layers apart, and a bold time-bomb counter.
#include "GeneratedAssets.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double encoded(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// How a deuteranope sees a colour (the full-strength simulation of Machado, Oliveira and Fernandes).
void asDeuteranope(double rgb[3]) {
    const double m[3][3] = {
        {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
    const double l[3] = {linear(rgb[0]), linear(rgb[1]), linear(rgb[2])};
    for (int i = 0; i < 3; ++i) rgb[i] = encoded(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2]);
}

struct Look {
    double ink = 0;      ///< share of the picture that is opaque
    double opacity = 0;  ///< mean alpha over the whole picture
    double bright = 0;   ///< share of the opaque pixels a deuteranope sees as bright (luma over 0.8)
    double luma = 0;     ///< mean luma of the opaque pixels
};

Look lookOf(const std::string& path) {
    Look look;
    SDL_Surface* raw = IMG_Load((std::string(RADISH_ASSET_DIR) + "/" + path).c_str());
    EXPECT_NE(raw, nullptr) << path;
    if (!raw) return look;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    long opaque = 0, bright = 0;
    double alpha = 0, luma = 0;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + static_cast<ptrdiff_t>(4) * x;
            alpha += p[3] / 255.0;
            if (p[3] < 128) continue;
            double rgb[3] = {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
            asDeuteranope(rgb);
            const double y709 = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
            ++opaque;
            bright += y709 > 0.8;
            luma += y709;
        }
    }
    const double pixels = double(s->w) * s->h;
    SDL_FreeSurface(s);
    look.ink = opaque / pixels;
    look.opacity = alpha / pixels;
    look.bright = opaque > 0 ? double(bright) / opaque : 0.0;
    look.luma = opaque > 0 ? luma / opaque : 0.0;
    return look;
}

class Readability : public GeneratedAssets {};

}  // namespace

TEST_F(Readability, TheGoalRadishStandsApartFromTheHeartAlsoToARedGreenColourBlindEye) {
    // red and green both turn olive to this eye; the radish's white tip keeps it apart
    const Look radish = lookOf("play/item/luobo.png"), heart = lookOf("play/item/ball/1_1.png");
    EXPECT_GE(radish.bright, heart.bright + 0.12) << "radish " << radish.bright << ", heart " << heart.bright;
}

// A hole is a gap, not a cell: far darker than the tray, and opaque, since a piece falling through it
// passes under it; yet a shade of the board's colours rather than a black pit.
TEST_F(Readability, AHoleIsAnOpaqueGapNoOneTakesForACell) {
    const Look hole = lookOf("play/item/null.png"), tray = lookOf("play/matrix_background.png");
    EXPECT_GE(tray.luma - hole.luma, 0.4) << "the hole reads as a cell: luma " << hole.luma << " on " << tray.luma;
    EXPECT_GE(hole.luma, 0.15) << "the hole is a black pit";
    EXPECT_GE(hole.opacity, 0.999) << "a piece under the hole would show through";
}

TEST_F(Readability, TheTwoIceLayersAndTheBombCounterReadAtAGlance) {
    const Look thin = lookOf("play/item/ice/1.png"), thick = lookOf("play/item/ice/2.png");
    EXPECT_GE(thick.opacity - thin.opacity, 0.3) << "one layer " << thin.opacity << ", two " << thick.opacity;
    EXPECT_GE(lookOf("play/item/timebomb/number.png").ink, 0.3) << "the counter's digits are thin";
}
