// The English pictures: every picture with words has an English twin at the same path and size under
// the English tree, drawn anew (not a copy of the Chinese one), and that tree holds nothing else.
#include "GeneratedAssets.h"
#include "manifest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using assetgen::AssetKind;
using assetgen::ManifestEntry;

namespace {

// Owns one decoded picture; `s` stays null when loading or converting fails, so callers test it
// first. Converting to RGBA32 gives every picture four bytes a pixel in one channel order, which
// lets two files of different formats be compared byte by byte.
struct Loaded {
    SDL_Surface* s = nullptr;
    explicit Loaded(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Loaded() { SDL_FreeSurface(s); }
    // A copy would free the same surface twice.
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
};

// Both surfaces must be non-null, RGBA32 and of one size, as the loops use only a's width and
// height. Rows are compared one at a time over width times 4 bytes, because the pitch may add
// padding whose bytes mean nothing.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch,
                        static_cast<Uint8*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

}  // namespace

class EnglishTree : public GeneratedAssets {};

TEST_F(EnglishTree, EveryWordedPictureHasAnEnglishTwinOfItsSize) {
    // Faults are gathered rather than asserted one by one, so a single run names every bad
    // picture.
    std::vector<std::string> faults;
    int worded = 0;
    for (const ManifestEntry& e : manifest().entries()) {
        if (!e.words) continue;
        // Counted so that a manifest with hardly any worded entries can't pass by having nothing
        // to check.
        ++worded;
        Loaded chinese(std::string(RADISH_ASSET_DIR) + "/" + e.path);
        Loaded english(std::string(RADISH_ENGLISH_ASSET_DIR) + "/" + e.path);
        // When both files fail to load, only the Chinese one is reported. The `continue` keeps the
        // null surfaces away from the size check.
        if (!chinese.s || !english.s) {
            faults.push_back(e.path + (chinese.s ? ": no English picture" : ": no Chinese picture"));
            continue;
        }
        // Sizes are compared first: samePixels would read past the smaller picture.
        if (english.s->w != chinese.s->w || english.s->h != chinese.s->h)
            faults.push_back(e.path + ": English " + std::to_string(english.s->w) + "x" + std::to_string(english.s->h) +
                             ", Chinese " + std::to_string(chinese.s->w) + "x" + std::to_string(chinese.s->h));
        else if (samePixels(english.s, chinese.s))
            faults.push_back(e.path + ": the English picture is the Chinese one");
    }
    std::string list;
    for (const auto& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list;
    // buttons, titles, help cards, rabbit names and talk, tips, island names, the cover
    EXPECT_GE(worded, 100);
}

TEST_F(EnglishTree, HoldsOnlyThePicturesWithWords) {
    std::vector<std::string> stray;
    for (const auto& f : fs::recursive_directory_iterator(RADISH_ENGLISH_ASSET_DIR)) {
        if (!f.is_regular_file()) continue;
        // The manifest is looked up by path relative to the tree with forward slashes, which
        // generic_string gives on every platform.
        const std::string path = fs::relative(f.path(), RADISH_ENGLISH_ASSET_DIR).generic_string();
        const ManifestEntry* e = manifest().find(path);
        // A file is stray when the manifest doesn't know it, when it isn't a picture, or when its
        // entry has no words.
        if (!e || e->kind != AssetKind::Picture || !e->words) stray.push_back(path);
    }
    std::string list;
    for (const auto& p : stray) list += "\n  " + p;
    EXPECT_TRUE(stray.empty()) << stray.size() << " files without words in the English tree:" << list;
}
