/*
 * Turns the command line into a DesktopOptions, and works out the portrait picture that suits a
 * window. The parser looks each argument up in two tables, one for plain flags and one for options
 * with a value, whose setters check the text and store the result. It stops at the first bad
 * argument, so after an error the options may be partly filled. Rules that span several options
 * are checked once all arguments are read.
 */
#include "desktop/DesktopOptions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace {

// Takes a whole decimal number or nothing, and leaves out untouched on failure. The empty text is
// refused first because strtol would read it as 0 with nothing left over. errno is cleared since
// strtol sets it on overflow but does not reset it on success, and the check on end turns away
// text such as "12x".
bool parseLong(const std::string& text, long minValue, long& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < minValue) return false;
    out = v;
    return true;
}

// A window side larger than this would ask for a frame buffer of hundreds of megabytes.
constexpr long kMaxWindowSide = 4096;
constexpr int kLastLevel = 160;
constexpr int kMoveLimitedLevel = 1000;

// "WxH" with both sides from 1 to kMaxWindowSide.
bool parseSize(const std::string& text, engine::Size& out) {
    // Splits at the first x only, so "720x1280x2" fails on its second half, "1280x2", and "x1280"
    // on its empty first half.
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!parseLong(text.substr(0, x), 1, w) || !parseLong(text.substr(x + 1), 1, h)) return false;
    if (w > kMaxWindowSide || h > kMaxWindowSide) return false;
    out = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// The screens are laid out for a picture 1280 points high and at most 9 : 16 wide (narrower ones, as tall phones
// have, move their sides in).
constexpr float kPictureHeight = 1280.0f;
constexpr float kWidestPortrait = 9.0f / 16.0f;

using ValueSetter = std::function<bool(const std::string&, DesktopOptions&)>;
using FlagSetter = std::function<void(DesktopOptions&)>;

const std::map<std::string, FlagSetter>& flagOptions() {
    // Built on the first call and kept until the program ends, so iterators from separate calls
    // belong to the same map and can be compared.
    static const std::map<std::string, FlagSetter> table = {
        {"--fullscreen", [](DesktopOptions& o) { o.fullscreen = true; }},
        {"--headless", [](DesktopOptions& o) { o.headless = true; }},
        {"--autoplay", [](DesktopOptions& o) { o.autoplay = true; }},
        {"--shop", [](DesktopOptions& o) { o.shop = true; }},
    };
    return table;
}

const std::map<std::string, ValueSetter>& valueOptions() {
    static const std::map<std::string, ValueSetter> table = {
        {"--size",
         [](const std::string& v, DesktopOptions& o) {
             o.sizeGiven = true;
             return parseSize(v, o.size);
         }},
        {"--data-dir",
         [](const std::string& v, DesktopOptions& o) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--level",
         [](const std::string& v, DesktopOptions& o) {
             long n = 0;
             // 160 and 1000 pass, 161 does not. Negative numbers are refused, which keeps -1 free
             // to mean that no level was given.
             if (!parseLong(v, 0, n) || (n > kLastLevel && n != kMoveLimitedLevel)) return false;
             o.level = static_cast<int>(n);
             return true;
         }},
        {"--frames", [](const std::string& v, DesktopOptions& o) { return parseLong(v, 1, o.frames); }},
        {"--screenshot",
         [](const std::string& v, DesktopOptions& o) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--seed",
         [](const std::string& v, DesktopOptions& o) {
             // Any long is a valid seed, 0 and negative ones included, so hasSeed has to tell a
             // given 0 from the default.
             o.hasSeed = parseLong(v, LONG_MIN, o.seed);
             return o.hasSeed;
         }},
        {"--lang",
         [](const std::string& v, DesktopOptions& o) {
             o.language = v;
             return v == "zh" || v == "en";
         }},
        {"--resources",
         [](const std::string& v, DesktopOptions& o) {
             std::error_code ec;
             o.resources = v;
             // The form with an error code returns false for a path that cannot be examined, where
             // the other form would throw.
             return !v.empty() && std::filesystem::is_directory(v, ec);
         }},
    };
    return table;
}

}  // namespace

ParseOutcome parseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return ParseOutcome::Help;
        std::string value;
        bool inlineValue = false;
        size_t eq = arg.find('=');
        // Only the first equals sign splits, so "--data-dir=/tmp/a=b" keeps "/tmp/a=b" as its
        // value.
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        auto flag = flagOptions().find(arg);
        // A flag written with a value, such as "--headless=1", is passed over here, is not in the
        // value table either, and so ends as an unknown option.
        if (flag != flagOptions().end() && !inlineValue) {
            flag->second(options);
            continue;
        }
        auto valued = valueOptions().find(arg);
        if (valued == valueOptions().end()) {
            error = "unknown option '" + std::string(argv[i]) + "'";
            return ParseOutcome::Error;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = "option '" + arg + "' needs a value";
                return ParseOutcome::Error;
            }
            // The next argument is taken whatever it looks like, which lets "--seed -5" work; the
            // step of i keeps the loop from reading it again as an option.
            value = argv[++i];
        }
        if (!valued->second(value, options)) {
            error = "bad value '";
            error.append(value).append("' for option '").append(arg).append("'");
            return ParseOutcome::Error;
        }
    }
    // Checked after the loop so that --shop and --level may come in either order.
    if (options.shop && options.level < 0) {
        error = "option '--shop' needs --level N: the shop opens over a level";
        return ParseOutcome::Error;
    }
    return ParseOutcome::Run;
}

engine::Size portraitPictureFor(engine::Size window) {
    // The smaller ratio wins: a 1920x1080 window is capped at 0.5625 and gets 720x1280, while
    // 1080x2400 has 0.45 and gets 576x1280. A window without height takes the widest shape instead
    // of dividing by zero, and the width never falls below 1.
    const float shape =
        window.height > 0.0f ? std::min(window.width / window.height, kWidestPortrait) : kWidestPortrait;
    return {std::max(1.0f, std::round(kPictureHeight * shape)), kPictureHeight};
}

std::string desktopUsage(const std::string& program) {
    // The limits, level numbers and languages in this text are written out by hand, so a change to
    // the constants or tables above needs the same change here.
    return "usage: " + program +
           " [options]\n"
           "  --size WxH         window size (default 720x1280, each side at most 4096), scaled to fit the screen;\n"
           "                     the game stays a portrait picture, with bars beside it in a wide window\n"
           "  --fullscreen       fill the screen (F11 or Alt+Enter switch it on and off)\n"
           "  --data-dir DIR     keep the player record (RadishIsles.sqlite) in DIR\n"
           "  --level N          start level N directly (0-160, or 1000)\n"
           "  --autoplay         let the bot play\n"
           "  --shop             with --level: open the shop over the level, from its buy-props prompt\n"
           "  --headless         no window and no sound (offscreen drawing)\n"
           "  --frames N         run N frames, then exit\n"
           "  --screenshot FILE  save the last frame as a PNG at exit\n"
           "  --seed N           seed the random generator\n"
           "  --lang zh|en       show the game in Chinese or English for this run (default: the language chosen\n"
           "                     on the settings screen, else the locale's: English for en*, else Chinese)\n"
           "  --resources DIR    resource root, an existing directory (default: the build tree, then next to the "
           "program)\n"
           "  --help             show this text\n";
}
