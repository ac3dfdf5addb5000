#include "engine/resources/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/resources/ImageIO.h"
#include "engine/resources/ResourceFinder.h"
#include "engine/runtime/Director.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = [] {
        static TextureCache cache;
        Director::addResetHook([] { cache.removeAllTextures(); });
        return &cache;
    }();
    return instance;
}

Texture* TextureCache::addImage(const std::string& file) {
    std::string path = ResourceFinder::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        log("TextureCache: picture not found: \"%s\"", file.c_str());
        return nullptr;
    }
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second.get();

    Image image;
    std::string error;
    if (!loadImageFile(path, image, error)) {
        log("TextureCache: cannot decode \"%s\": %s", path.c_str(), error.c_str());
        return nullptr;
    }
    Texture* tex = Texture::createWithImage(std::move(image), file);
    if (!tex) {
        log("TextureCache: empty picture \"%s\"", path.c_str());
        return nullptr;
    }
    textures_[path] = tex;
    return tex;
}

Texture* TextureCache::textureForKey(const std::string& file) const {
    auto found = textures_.find(ResourceFinder::getInstance()->fullPathForFilename(file));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeTextureForKey(const std::string& file) {
    textures_.erase(ResourceFinder::getInstance()->fullPathForFilename(file));
}

}  // namespace engine
