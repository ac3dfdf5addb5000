// The host's command line: what each option sets, and which inputs are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "desktop/WindowPlacementFile.h"

namespace {

// Feeds argument lists, window sizes and small text files to the desktop host's helpers and checks
// what comes back. The option tests go through parse, which puts a program name in front because
// parseDesktopOptions takes main-style argc and argv, then look at the outcome, the filled fields
// and the error text. The remaining tests call portraitPictureFor directly and take a window
// placement through a write and a read. Refused inputs each get a fresh target, so nothing set by
// an earlier case can hide a result.
ParseOutcome parse(std::vector<const char*> args, DesktopOptions& o, std::string& error) {
    args.insert(args.begin(), "radish-isles");
    return parseDesktopOptions(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(DesktopOptions, EveryOptionReachesItsField) {
    DesktopOptions o;
    std::string error;
    // Mixes the two spellings of a value, "--level=7" and "--frames 3", and gives --seed a value
    // that starts with a dash, which must not be taken for another option.
    ASSERT_EQ(parse({"--size", "360x640", "--fullscreen", "--data-dir", "/tmp/x", "--level=7", "--autoplay", "--shop",
                     "--headless", "--frames", "3", "--screenshot", "s.png", "--seed", "-5", "--resources", "/",
                     "--lang", "en"},
                    o, error),
              ParseOutcome::Run)
        << error;
    EXPECT_EQ(o.size, engine::Size(360.0f, 640.0f));
    EXPECT_TRUE(o.fullscreen && o.autoplay && o.shop && o.headless && o.hasSeed);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.seed, -5);
    EXPECT_EQ(o.resources, "/");
    EXPECT_EQ(o.language, "en");

    DesktopOptions defaults;
    // With no arguments the fields keep their defaults; frames stays at -1, which tells "not
    // given" from a real count.
    ASSERT_EQ(parse({}, defaults, error), ParseOutcome::Run);
    EXPECT_EQ(defaults.size, engine::Size(720.0f, 1280.0f));
    EXPECT_EQ(defaults.frames, -1);
    EXPECT_FALSE(defaults.headless || defaults.hasSeed);
    EXPECT_EQ(defaults.language, "");
    // Help is the outcome even when a valid option comes before it.
    EXPECT_EQ(parse({"--headless", "--help"}, defaults, error), ParseOutcome::Help);
}

TEST(DesktopOptions, BadInputIsRefusedWithAReason) {
    // Covers unknown options, missing or empty values, trailing characters, out-of-range numbers,
    // a value given to a plain flag and a stray word.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--size"},
        {"--size", "720"},
        {"--size", "0x10"},
        {"--size", "10x-1"},
        {"--size", "9x99999"},
        {"--frames", "0"},
        {"--frames", "3x"},
        {"--level", "-1"},
        {"--seed", "abc"},
        {"--data-dir", ""},
        {"--headless=1"},
        {"level"},
        {"--size", "16384x16384"},
        {"--level", "161"},
        {"--level", "999"},
        {"--level", "134217728"},
        {"--resources", "/nonexistent/radish"},
        {"--shop"},  // the shop opens over a level only
        {"--lang", "fr"},
        {"--lang", "en_US"},
        {"--lang"},
    };
    for (const auto& args : bad) {
        DesktopOptions o;
        std::string error;
        EXPECT_EQ(parse(args, o, error), ParseOutcome::Error) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
    // Accepted levels are not one unbroken range: 160 and 1000 pass, while 161 and 999 are refused
    // above.
    for (const char* level : {"0", "160", "1000"}) {
        DesktopOptions o;
        std::string error;
        EXPECT_EQ(parse({"--level", level}, o, error), ParseOutcome::Run) << level;
    }
}

// The game is a portrait picture 1280 points high in every window: a wide or landscape window shows the 720-point
// design with bars, a narrower portrait one draws its own width.
TEST(DesktopOptions, EveryWindowShapeDrawsAPortraitPicture) {
    struct Case {
        engine::Size window, picture;
    };
    // The width is 1280 * window width / window height, rounded and capped at 720. For 360x780
    // that is 590.8, so 591; for 480x800 it is 768, so 720.
    const Case cases[] = {
        {{720, 1280}, {720, 1280}},  {{1080, 1920}, {720, 1280}}, {{480, 800}, {720, 1280}},
        {{800, 1280}, {720, 1280}},  {{1280, 720}, {720, 1280}},  {{1920, 1080}, {720, 1280}},
        {{600, 1280}, {600, 1280}},  {{360, 780}, {591, 1280}},   {{1079, 1919}, {720, 1280}},
        {{1000, 1000}, {720, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.window.width)) + "x" + std::to_string(int(c.window.height)));
        const engine::Size got = portraitPictureFor(c.window);
        EXPECT_EQ(got.width, c.picture.width);
        EXPECT_EQ(got.height, c.picture.height);
    }
}

TEST(WindowPlacementFile, KeepsWhatItWroteAndRefusesAnythingElse) {
    const std::string file = (std::filesystem::temp_directory_path() / "radish-placement-test.txt").string();
    // The negative x is deliberate: a window may start left of the screen's origin, and the sign
    // must survive the file.
    const engine::sdl::WindowPlacement kept{-12, 40, 500, 900, true};
    ASSERT_TRUE(writeWindowPlacement(file, kept));
    engine::sdl::WindowPlacement read;
    ASSERT_TRUE(readWindowPlacement(file, read));
    EXPECT_EQ(read.x, -12);
    EXPECT_EQ(read.y, 40);
    EXPECT_EQ(read.w, 500);
    EXPECT_EQ(read.h, 900);
    EXPECT_TRUE(read.fullscreen);
    // A successful write leaves no ".new" file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(file + ".new"));

    for (const char* junk : {"", "10 20 500", "10 20 0 900 0", "10 20 500 900 2", "10 20 500 -900 0",
                             "10 20 500 900 0 extra", "a b c d e"}) {
        SCOPED_TRACE(junk);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the read below.
        std::ofstream(file) << junk << "\n";
        engine::sdl::WindowPlacement untouched{1, 2, 3, 4, false};
        EXPECT_FALSE(readWindowPlacement(file, untouched));
        EXPECT_EQ(untouched.w, 3) << "left as it was";
    }
    std::remove(file.c_str());
    EXPECT_FALSE(readWindowPlacement(file, read)) << "no file";
    EXPECT_FALSE(writeWindowPlacement("/nonexistent-dir/placement.txt", kept));
}

}  // namespace
