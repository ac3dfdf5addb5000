// Screen previews: the main screens put together from the generated pictures with the game's own
// layout rules, to judge the art in place (written next to the contact sheets).
#pragma once

#include <cairo.h>

#include <map>
#include <string>

namespace assetgen {

using PictureMap = std::map<std::string, cairo_surface_t*>;

/// Writes <dir>/screens.png.
bool writePreviews(const PictureMap& pics, const std::string& dir, std::string& error);

}  // namespace assetgen
