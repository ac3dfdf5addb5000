#pragma once
// Where the desktop window was left, kept between runs in a small file of the host's own beside the player record
// (the game's keys never hold it).

#include <string>

#include "engine/backend/sdl/SdlPlatform.h"

/// The file's name inside the data directory.
constexpr const char* kWindowPlacementFile = "window-placement.txt";

/// Reads the placement kept in `file`; false when there is none or it cannot be read as one.
bool readWindowPlacement(const std::string& file, engine::sdl::WindowPlacement& out);
/// Keeps the placement in `file` (written whole to a new file, then put in place); false when it cannot.
bool writeWindowPlacement(const std::string& file, const engine::sdl::WindowPlacement& p);
