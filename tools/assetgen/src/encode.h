// Writing finished assets: pictures as PNG (or JPEG by extension), sounds as MP3 through LAME.
#pragma once

#include "catalog.h"

#include <cairo.h>

#include <string>

namespace assetgen {

/// Writes the surface to `path` (PNG, or JPEG when the name ends in ".jpg"), creating folders and
/// replacing any old file only once the new one is complete.
bool writePicture(cairo_surface_t* s, const std::string& path, std::string& error);

/// Every effect peaks at most here, which leaves the mixer room for a cascade of them (dBFS).
constexpr double kPeakCeiling = -8.0;
/// Music may peak a little higher: it plays alone on its stream, under the effects.
constexpr double kMusicPeakCeiling = -7.0;
/// Every music loop is levelled to this integrated loudness (LUFS), about 8 dB under the effects' strikes,
/// so the themes sound equally loud whichever a level picks.
constexpr double kMusicLoudness = -26.5;

/// Brings music to kMusicLoudness and any sound down under its peak ceiling.
void levelSamples(Samples& s, bool music);

/// Levels the samples, fades an effect's edges, then encodes mono MP3 (music at 112 kbps, effects at
/// 64) with an Info tag, so a decoder plays exactly the samples given and a music loop joins seamlessly.
bool writeMp3(Samples samples, bool music, const std::string& path, std::string& error);

/// Ogg Vorbis quality of the browser's music (libvorbis's -1..10 scale: about 65 kbps for these mono loops).
constexpr float kWebMusicQuality = 3.0f;

/// Levels a music loop as writeMp3 does, then encodes it as mono Ogg Vorbis at kWebMusicQuality: the
/// browser's lighter copy of the loop. Ogg pages carry the exact sample count, so the loop stays seamless
/// in decoders that ignore an MP3's Info tag (the browser build's does).
bool writeOggMusic(Samples samples, const std::string& path, std::string& error);

/// The edge treatment writeMp3 applies, exposed for the loop checks.
void finishSamples(Samples& s, bool music);

}  // namespace assetgen
