// The built runtime tree holds every manifest entry: pictures load at their listed size, digit
// atlases are equal-width strips, sounds decode, music loops are long and seamless.
#include "GeneratedAssets.h"
#include "loudness.h"
#include "manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using assetgen::AssetKind;
using assetgen::Manifest;
using assetgen::ManifestEntry;

namespace {

constexpr int kRate = kDecodeRate;

std::string assetPath(const ManifestEntry& e) { return std::string(RADISH_ASSET_DIR) + "/" + e.path; }

class AssetTree : public GeneratedAssets {
protected:
    static std::vector<const ManifestEntry*> entries(AssetKind kind) {
        std::vector<const ManifestEntry*> out;
        for (const auto& e : manifest().entries())
            if (e.kind == kind) out.push_back(&e);
        return out;
    }
};

std::vector<float> decode(const std::string& path, std::string& error) { return decodeSound(path, error); }

float peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

Uint8 alphaAt(SDL_Surface* s, int x, int y) {
    Uint32 px = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch +
                                           static_cast<ptrdiff_t>(x) * 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return a;
}

}  // namespace

TEST_F(AssetTree, EveryPictureLoadsAtItsListedSize) {
    std::vector<std::string> faults;
    for (const ManifestEntry* e : entries(AssetKind::Picture)) {
        SDL_Surface* s = IMG_Load(assetPath(*e).c_str());
        if (!s) {
            faults.push_back(e->path + ": " + IMG_GetError());
            continue;
        }
        if (s->w != e->width || s->h != e->height)
            faults.push_back(e->path + ": " + std::to_string(s->w) + "x" + std::to_string(s->h) + " instead of " +
                             std::to_string(e->width) + "x" + std::to_string(e->height));
        // a drawer that draws nothing still makes a file of the right size: demand some ink
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        long ink = 0;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) ink += alphaAt(rgba, x, y) > 32;
        if (ink * 50 < long(rgba->w) * rgba->h) faults.push_back(e->path + ": nearly empty");
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
    }
    std::string list;
    for (const auto& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list;
    EXPECT_GT(entries(AssetKind::Picture).size(), 300u);
}

// Each glyph cell of an atlas holds ink, and no ink crosses a cell border, so glyph width =
// picture width / glyph count really cuts between the glyphs.
TEST_F(AssetTree, DigitAtlasesAreEqualWidthStripsOfTheirGlyphs) {
    int atlases = 0;
    for (const ManifestEntry* e : entries(AssetKind::Picture)) {
        if (e->glyphs == 0) continue;
        ++atlases;
        ASSERT_EQ(e->width % e->glyphs, 0) << e->path;
        SDL_Surface* raw = IMG_Load(assetPath(*e).c_str());
        ASSERT_NE(raw, nullptr) << e->path;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        const int gw = s->w / e->glyphs;
        for (int g = 0; g < e->glyphs; ++g) {
            int ink = 0;
            for (int y = 0; y < s->h; ++y)
                for (int x = g * gw; x < (g + 1) * gw; ++x) ink += alphaAt(s, x, y) > 128;
            EXPECT_GT(ink, gw * s->h / 40) << e->path << " glyph " << g << " is empty";
            if (g > 0) {
                int border = 0;
                for (int y = 0; y < s->h; ++y) border = std::max<int>(border, alphaAt(s, g * gw, y));
                EXPECT_LT(border, 40) << e->path << " ink crosses the border before glyph " << g;
            }
        }
        SDL_FreeSurface(s);
    }
    EXPECT_GE(atlases, 13);
}

TEST_F(AssetTree, EverySoundDecodesAtItsListedLength) {
    auto sounds = entries(AssetKind::Sound);
    auto music = entries(AssetKind::Music);
    sounds.insert(sounds.end(), music.begin(), music.end());
    for (const ManifestEntry* e : sounds) {
        std::string error;
        std::vector<float> s = decode(assetPath(*e), error);
        ASSERT_FALSE(s.empty()) << e->path << ": " << error;
        double seconds = s.size() / double(kRate);
        EXPECT_NEAR(seconds, e->seconds, 0.08) << e->path;
        float p = peak(s, 0, s.size());
        EXPECT_GT(p, 0.1f) << e->path << " is nearly silent";
        EXPECT_LT(p, 0.999f) << e->path << " clips";
    }
    EXPECT_GE(sounds.size(), 40u);
}

TEST_F(AssetTree, MusicLoopsAreLongAndJoinWithoutAClick) {
    auto music = entries(AssetKind::Music);
    EXPECT_EQ(music.size(), 9u);
    for (const ManifestEntry* e : music) {
        std::string error;
        std::vector<float> s = decode(assetPath(*e), error);
        ASSERT_FALSE(s.empty()) << e->path << ": " << error;
        EXPECT_GE(s.size() / double(kRate), 60.0) << e->path << ": a loop heard over and over in one level";
        // The decoder plays the loop sample-exact, so the last sample runs on into the first as two
        // neighbours do: the jump across the seam is no larger than the largest step within 50 ms of it,
        // and the sound goes on through the seam with no dip (a 5 ms fade at each end takes the 2 ms beside
        // the seam 15 dB down).
        const assetgen::LoopSeam seam = assetgen::loopSeam(s, kRate);
        EXPECT_LE(seam.jump, seam.largestStep) << e->path << " clicks at the loop point";
        std::printf("%-18s seam jump %.4f (largest step near it %.4f), level at the seam %.1f dB against %.1f\n",
                    e->path.c_str(), seam.jump, seam.largestStep, seam.seamDb, seam.aroundDb);
        EXPECT_GT(seam.seamDb, seam.aroundDb - 10.0) << e->path << " dips at the loop point";
        const size_t near = kRate / 20;  // 50 ms
        EXPECT_GT(peak(s, 0, near), 0.01f) << e->path << " starts with a gap";
        EXPECT_GT(peak(s, s.size() - near, s.size()), 0.01f) << e->path << " ends with a gap";
    }
}
