#pragma once
// Picture files to and from decoded pixels. The backend installs the codec at start-up; without
// one nothing decodes (textures stay null, as for a missing file).

#include <memory>
#include <string>

#include "engine/resources/Image.h"

namespace engine {

/// Decodes and writes picture files for a backend (SDL_image, libpng, ...).
class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    /// Decodes a PNG/JPEG/... file into RGBA. False (and a reason in error) when it cannot.
    virtual bool load(const std::string& path, Image& out, std::string& error) = 0;
    /// Writes RGBA pixels as a PNG file. False when the file cannot be written.
    virtual bool savePng(const Image& image, const std::string& path) = 0;
};

/// Installs the codec every picture goes through; null removes it.
void setImageCodec(std::unique_ptr<ImageCodec> codec);

/// Decodes a PNG/JPEG/... file into RGBA. False (and a reason in error) when it cannot.
bool loadImageFile(const std::string& path, Image& out, std::string& error);

/// Writes RGBA pixels as a PNG file. False when the file cannot be written.
bool saveImagePng(const Image& image, const std::string& path);

}  // namespace engine
