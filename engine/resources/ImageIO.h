#pragma once
// Picture files to and from decoded pixels (the SDL backend does the decoding).

#include <string>

#include "engine/resources/Image.h"

namespace engine {

/// Decodes a PNG/JPEG/... file into RGBA. False (and a reason in error) when it cannot.
bool loadImageFile(const std::string& path, Image& out, std::string& error);

/// Writes RGBA pixels as a PNG file. False when the file cannot be written.
bool saveImagePng(const Image& image, const std::string& path);

}  // namespace engine
