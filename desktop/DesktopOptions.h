#pragma once
// Command line of the desktop host, and the hook that shows the first scene.

#include <string>

#include "engine/core/Geometry.h"

struct DesktopOptions {
    engine::Size size{720.0f, 1280.0f};  ///< the window's shape, shown scaled to fit the screen
    bool sizeGiven = false;              ///< --size was given: the window takes that shape, not the one it was left at
    bool fullscreen = false;
    bool headless = false;  ///< offscreen video, no audio
    bool autoplay = false;  ///< the bot plays
    bool shop = false;      ///< open the shop at the start (no screen shows its button)
    int level = -1;         ///< start this level directly; -1: the normal start
    long frames = -1;       ///< run this many frames, then exit; -1: until the window closes
    long seed = 0;
    bool hasSeed = false;
    std::string dataDir;     ///< where the user store lives; "" = the platform's pref path
    std::string screenshot;  ///< PNG of the last frame, written at exit
    std::string resources;   ///< resource root; "" = the built tree, then next to the program
    std::string language;    ///< "zh" or "en" for this run; "" = the kept choice, else the locale
};

enum class ParseOutcome { Run, Help, Error };

/// Reads argv into options. Error leaves a one-line reason in error.
ParseOutcome parseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options, std::string& error);

/// The picture the game draws, in points, for a window of this shape: 1280 points high and as wide as the window's
/// shape allows up to 9 : 16 (720), scaled to the window; a wider window shows it with bars beside it.
engine::Size portraitPictureFor(engine::Size window);

/// The usage text printed by --help and after a bad option.
std::string desktopUsage(const std::string& program);

/// Shows the first scene (runs the director with it). Defined by the game's start-up.
void startFirstScene(const DesktopOptions& options);
