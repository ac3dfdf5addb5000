// The manifest reader and the name patterns the game formats its file names with.
#include "manifest.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using assetgen::AssetKind;
using assetgen::Manifest;
using assetgen::matchesPattern;

TEST(Manifest, ReadsPicturesAtlasesSoundsAndLoops) {
    Manifest m;
    std::string error;
    ASSERT_TRUE(
        m.parse("# comment\n\n"
                "play/ui/star.png 40x40 gold star\n"
                "play/over/number.png 352x48 atlas:11:/ result digits\n"
                "button/start.png 360x120 words green button \"开始游戏\"\n"
                "play/word/score1.png 100x40 atlas:10:0 words digits with a word\n"
                "sound/move.mp3 0.25s swish\n"
                "sound/bgmb.mp3 32s loop menu theme\n",
                error))
        << error;
    // The comment and the blank line make no entries, so eight lines give six.
    ASSERT_EQ(m.entries().size(), 6u);
    const auto* atlas = m.find("play/over/number.png");
    // Asserted, not expected, since the checks below dereference it.
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->width, 352);
    // 352 pixels over 11 glyphs is 32 each, and eleven characters from '/' run through '9'.
    EXPECT_EQ(atlas->glyphs, 11);
    EXPECT_EQ(atlas->firstGlyph, '/');
    EXPECT_EQ(atlas->look, "result digits");
    // A picture without an atlas field has zero glyphs.
    EXPECT_EQ(m.find("play/ui/star.png")->glyphs, 0);
    EXPECT_FALSE(atlas->words);
    EXPECT_TRUE(m.find("button/start.png")->words);
    // The `words` marker is taken off the description, while the quotes inside it are kept.
    EXPECT_EQ(m.find("button/start.png")->look, "green button \"开始游戏\"");
    // The marker also works after an atlas field, where both must be read.
    EXPECT_TRUE(m.find("play/word/score1.png")->words);
    EXPECT_EQ(m.find("play/word/score1.png")->glyphs, 10);
    EXPECT_EQ(m.find("sound/move.mp3")->kind, AssetKind::Sound);
    EXPECT_DOUBLE_EQ(m.find("sound/move.mp3")->seconds, 0.25);
    // The `loop` marker alone makes an .mp3 music; without it the same file type is a sound.
    EXPECT_EQ(m.find("sound/bgmb.mp3")->kind, AssetKind::Music);
    EXPECT_EQ(m.find("nothing.png"), nullptr);
}

TEST(Manifest, RejectsMalformedLinesWithTheirLineNumber) {
    // Each text is paired with a piece of the error it must give. 100 pixels don't divide by 11
    // glyphs. 110 do, but eleven characters from '0' would run past '9' to ':', so that is a bad
    // atlas. With 12 glyphs the width fails too, yet the atlas error is the one expected, so the
    // glyph range has to be checked before the width.
    const std::map<std::string, std::string> bad = {
        {"a.png 40x 40 look", "bad picture size"},
        {"a.png 0x40 look", "bad picture size"},
        {"a.png 40x40", "missing description"},
        {"a.png 40x40 words", "missing description"},
        {"a.png 100x40 atlas:11:/ digits", "does not divide"},
        {"a.png 110x40 atlas:11:0 digits", "bad atlas"},
        {"a.png 100x40 atlas:12:0 digits", "bad atlas"},
        {"a.mp3 fast look", "bad length"},
        {"a.wav 1s look", "unknown asset type"},
        {"a.png 4x4 one\na.png 4x4 two", "duplicate"},
    };
    for (const auto& [text, why] : bad) {
        Manifest m;
        std::string error;
        // A header line comes first, so the reader has to get past a good line before it meets the
        // bad one.
        EXPECT_FALSE(m.parse("# header\n" + text + "\n", error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << " gave: " << error;
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

TEST(Manifest, PatternsMatchFormattedNames) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // %d needs at least one digit and takes several, so 7 and 10 match but an empty place doesn't.
    // %s may span slashes: in "%s%d.png" it covers "play/break/" and leaves 3 to %d. The whole
    // name must match, so "3.png.bak" fails on its tail.
    const Case cases[] = {
        {"rabbit/rabbit%d_0.png", "rabbit/rabbit7_0.png", true},
        {"rabbit/rabbit%d_0.png", "rabbit/rabbit10_0.png", true},
        {"rabbit/rabbit%d_0.png", "rabbit/rabbit_0.png", false},
        {"rabbit/rabbit%d_0.png", "rabbit/rabbit7_1.png", false},
        {"play/item/ball/%d_%d.png", "play/item/ball/3_4.png", true},
        {"%s%d.png", "play/break/3.png", true},
        {"%s%d.png", "play/break/x.png", false},
        {"sound/break%d.mp3", "sound/break5.mp3", true},
        {"sound/break%d.mp3", "sound/breaking_rock.mp3", false},
        {"talk/%d.png", "talk/3.png.bak", false},
    };
    for (const auto& c : cases) EXPECT_EQ(matchesPattern(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

// The committed manifest itself: it loads, and every frame sequence the game animates is complete.
TEST(Manifest, ShippedManifestHasEveryAnimationFrame) {
    Manifest m;
    std::string error;
    ASSERT_TRUE(m.load(RADISH_ASSET_MANIFEST, error)) << error;
    // Frames are numbered from `first` without gaps, `count` of them.
    struct Sequence {
        std::string prefix;
        int first, count;
    };
    std::vector<Sequence> sequences = {
        {"play/break/", 1, 8},
        {"play/effect/bomb/", 1, 6},
        {"play/effect/bombfire/", 1, 13},
        {"play/effect/fire/", 1, 24},
        {"play/effect/smoke/", 1, 22},
        {"play/effect/heart/", 1, 7},
        {"play/effect/lightingline/", 1, 3},
        {"play/effect/nocolorbreak/", 1, 10},
        {"play/tool/fire/", 1, 4},
        {"play/particle/ice_particle/", 1, 8},
        {"play/particle/lock_particle/", 1, 8},
    };
    // Balls have six colours counted from 1 with four frames each, 1_1 to 6_4.
    for (int c = 1; c <= 6; ++c) sequences.push_back({"play/item/ball/" + std::to_string(c) + "_", 1, 4});
    // Rabbits count from 0 in both places: ten rabbits, each with frames 0 and 1.
    for (int k = 0; k <= 9; ++k) sequences.push_back({"rabbit/rabbit" + std::to_string(k) + "_", 0, 2});
    for (const auto& s : sequences) {
        // For {"play/break/", 1, 8} this looks for 1.png to 8.png.
        for (int i = s.first; i < s.first + s.count; ++i) {
            std::string path = s.prefix + std::to_string(i) + ".png";
            EXPECT_NE(m.find(path), nullptr) << path;
        }
        // The number just after the last frame must be absent, here 9.png, so a sequence that
        // grows in the manifest fails until its count is raised in this table.
        EXPECT_EQ(m.find(s.prefix + std::to_string(s.first + s.count) + ".png"), nullptr)
            << s.prefix << " has extra frames";
    }
}
