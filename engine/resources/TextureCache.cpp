/*
 * Loads pictures by name, decoding each file once and sharing the texture. A name is resolved to a
 * path, the size in the file's header is checked, and only then are the pixels decoded. Textures
 * are kept by resolved path and failures by the name asked for, so two names for one file share a
 * texture, while a refused name returns null until removeAllTextures().
 */
#include "engine/resources/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/resources/ImageIO.h"
#include "engine/resources/PictureHeader.h"
#include "engine/resources/ResourceFinder.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (failed_.count(file)) return nullptr;  // said once already; a screen may ask again every frame
    std::string path = ResourceFinder::getInstance()->fullPathForFilename(file);
    if (path.empty()) return refuse(file, "picture not found: \"" + file + "\"");
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second.get();

    PictureSize announced;
    // The product is taken in 64 bits, as 65536 x 65536 would wrap to 0 in 32. A header that
    // cannot be read is not refused here; the decoded size is checked below.
    if (readPictureFileSize(path, announced) && uint64_t{announced.width} * announced.height > kMaxPicturePixels) {
        return refuse(file, "picture too large: \"" + path + "\" (" + std::to_string(announced.width) + " x " +
                                std::to_string(announced.height) + ")");
    }
    Image image;
    std::string error;
    if (!loadImageFile(path, image, error)) return refuse(file, "cannot decode \"" + path + "\": " + error);
    if (uint64_t(image.width) * uint64_t(image.height) > kMaxPicturePixels)
        return refuse(file, "picture too large: \"" + path + "\"");
    Texture* tex = Texture::createWithImage(std::move(image), file);
    if (!tex) return refuse(file, "empty picture \"" + path + "\"");
    textures_[path] = tex;
    return tex;
}

Texture* TextureCache::refuse(const std::string& file, const std::string& reason) {
    log("TextureCache: %s", reason.c_str());
    failed_.insert(file);
    return nullptr;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the texture.
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    failed_.clear();  // a file put in place meanwhile gets its chance
}

}  // namespace engine
