#pragma once
// The desktop backend's services: SDL_image pictures, SDL_ttf text with fontconfig fonts,
// SDL's pref path for the player record and the SDL_mixer sound device.

#include <memory>
#include <string>

#include "engine/resources/FontFinder.h"
#include "engine/resources/ImageIO.h"
#include "engine/resources/TextRasterizer.h"

namespace engine {
namespace sdl {

/// Installs every service above behind the engine's seams (initWindow does it too).
void installBackend();

/// The pieces installBackend puts in place.
std::unique_ptr<ImageCodec> makeImageCodec();
std::unique_ptr<TextRasterizer> makeTextRasterizer();
std::unique_ptr<FontFinder> makeFontconfigFinder();
/// SDL's per-user directory for org "RadishIsles", app "radish-isles"; "" when there is none.
std::string prefPath();

}  // namespace sdl
}  // namespace engine
