// The host's command line: what each option sets, and which inputs are refused.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/DesktopOptions.h"

namespace {

// Feeds argument lists to parseDesktopOptions and checks the outcome, the fields and the error
// text. The helper puts a program name in front, since a real argv starts with one, and passes on
// the count and the array. Accepted options and defaults come first, then refusals, then level
// numbers that must still pass.
ParseOutcome parse(std::vector<const char*> args, DesktopOptions& o, std::string& error) {
    args.insert(args.begin(), "radish-isles");
    return parseDesktopOptions(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(DesktopOptions, EveryOptionReachesItsField) {
    DesktopOptions o;
    std::string error;
    // "--level=7" covers the joined spelling, the others the separate one. "-5" shows that a value
    // may begin with a dash.
    ASSERT_EQ(parse({"--size", "360x640", "--fullscreen", "--data-dir", "/tmp/x", "--level=7", "--autoplay", "--shop",
                     "--headless", "--frames", "3", "--screenshot", "s.png", "--seed", "-5", "--resources", "/"},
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

    DesktopOptions defaults;
    ASSERT_EQ(parse({}, defaults, error), ParseOutcome::Run);
    EXPECT_EQ(defaults.size, engine::Size(720.0f, 1280.0f));
    // -1 means no frame count was given; it cannot clash with a real one, as even 0 is refused
    // below.
    EXPECT_EQ(defaults.frames, -1);
    EXPECT_FALSE(defaults.headless || defaults.hasSeed);
    EXPECT_EQ(parse({"--headless", "--help"}, defaults, error), ParseOutcome::Help);
}

TEST(DesktopOptions, BadInputIsRefusedWithAReason) {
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
    };
    for (const auto& args : bad) {
        // Fresh for each list, so neither a field nor an error left by one case can pass for the
        // result of the next.
        DesktopOptions o;
        std::string error;
        EXPECT_EQ(parse(args, o, error), ParseOutcome::Error) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
    // Accepted levels are not one unbroken range: 160 and 1000 run, while 161 and 999 are refused
    // above.
    for (const char* level : {"0", "160", "1000"}) {
        DesktopOptions o;
        std::string error;
        EXPECT_EQ(parse({"--level", level}, o, error), ParseOutcome::Run) << level;
    }
}

}  // namespace
