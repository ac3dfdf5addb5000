/*
 * Forwards loading and saving to the one installed codec, and reports failure while there is none.
 */
#include "engine/resources/ImageIO.h"

#include <utility>

namespace engine {
namespace {

std::unique_ptr<ImageCodec>& installedCodec() {
    static std::unique_ptr<ImageCodec> codec;
    return codec;
}

}  // namespace

void setImageCodec(std::unique_ptr<ImageCodec> codec) { installedCodec() = std::move(codec); }

bool loadImageFile(const std::string& path, Image& out, std::string& error) {
    if (!installedCodec()) {
        // TextureCache::addImage puts this text in its log line, so a missing codec is told apart
        // from a bad file.
        error = "no picture decoder installed";
        return false;
    }
    return installedCodec()->load(path, out, error);
}

bool saveImagePng(const Image& image, const std::string& path) {
    return installedCodec() && installedCodec()->savePng(image, path);
}

}  // namespace engine
