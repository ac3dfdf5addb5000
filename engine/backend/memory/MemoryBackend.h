#pragma once
// The in-memory backend: no window, no display driver and no sound device. Pictures are decoded
// from their files (libpng, libjpeg), text is drawn as solid blocks, and the director draws into a
// framebuffer that tests and the bot can read.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/resources/Image.h"
#include "engine/resources/ImageIO.h"
#include "engine/resources/TextRasterizer.h"

namespace engine {

class Renderer;

namespace memory {

/// Installs the picture codec and the block-text rasteriser behind the engine's seams. Sound stays
/// silent and the data directory is whatever the caller sets.
void installBackend();
/// installBackend(), then a framebuffer of the logical size that the director draws into.
void open(Size logical);
/// Takes the framebuffer away from the director.
void close();

/// The last frame drawn, top row first; an empty picture while closed.
[[nodiscard]] const Image& framebuffer();
/// The framebuffer's renderer, or null while closed.
[[nodiscard]] Renderer* renderer();

/// The pieces open() installs.
std::unique_ptr<ImageCodec> makeImageCodec();
std::unique_ptr<TextRasterizer> makeBlockText();

}  // namespace memory
}  // namespace engine
