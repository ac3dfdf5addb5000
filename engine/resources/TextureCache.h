#pragma once
// Loaded pictures shared by file: every sprite made from the same file shows the same texture.
// Sprites hold their own counted reference, so clearing the cache never frees a picture in use.

#include <map>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Texture.h"

namespace engine {

class TextureCache {
public:
    /// The single instance (created on first use).
    static TextureCache* getInstance();

    /// The texture for a picture file (resolved through ResourceFinder), loaded once and shared.
    /// Null and one log line when the file is missing or cannot be decoded.
    Texture* addImage(const std::string& file);
    /// The cached texture for a file, or null (never loads).
    [[nodiscard]] Texture* textureForKey(const std::string& file) const;
    /// Drops the textures nothing else holds.
    void removeUnusedTextures();
    /// Drops every texture from the cache (sprites keep theirs alive).
    void removeAllTextures();
    /// Drops one file's texture from the cache.
    void removeTextureForKey(const std::string& file);
    /// Number of cached textures.
    [[nodiscard]] size_t count() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture>> textures_;  // by resolved path
};

}  // namespace engine
