// Writing finished assets: pictures as PNG (or JPEG by extension), sounds as MP3 through LAME.
#pragma once

#include "catalog.h"

#include <cairo.h>

#include <string>

namespace assetgen {

/// Writes the surface to `path` (PNG, or JPEG when the name ends in ".jpg"), creating folders and
/// replacing any old file only once the new one is complete.
bool writePicture(cairo_surface_t* s, const std::string& path, std::string& error);

/// Peak-limits and edge-fades the samples, then encodes mono MP3 (music at 112 kbps, effects at 64).
/// The edges are faded to silence so the encoder's leading delay and trailing padding cannot click,
/// also at the loop point of music.
bool writeMp3(Samples samples, bool music, const std::string& path, std::string& error);

/// The edge treatment writeMp3 applies, exposed for the loop checks.
void finishSamples(Samples& s, bool music);

}  // namespace assetgen
