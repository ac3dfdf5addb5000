#pragma once
// Loaded pictures shared by file: every sprite made from the same file shows the same texture.
// Sprites hold their own counted reference, so clearing the cache never frees a picture in use.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/resources/Texture.h"

namespace engine {

class TextureCache {
public:
    /// The single instance (created on first use).
    static TextureCache* getInstance();

    /// Largest picture accepted, in pixels (a 4096 x 4096 picture is 64 MiB decoded).
    static constexpr uint64_t kMaxPicturePixels = 4096ull * 4096ull;

    /// The texture for a picture file (resolved through ResourceFinder), loaded once and shared.
    /// Null when the file is missing, cannot be decoded or is larger than kMaxPicturePixels; the
    /// failure is logged once and remembered until removeAllTextures().
    Texture* addImage(const std::string& file);
    /// Drops the textures nothing else holds.
    void removeUnusedTextures();
    /// Drops every texture from the cache (sprites keep theirs alive).
    void removeAllTextures();
    /// Number of cached textures.
    [[nodiscard]] size_t count() const { return textures_.size(); }

private:
    TextureCache() = default;
    Texture* refuse(const std::string& file, const std::string& reason);

    std::map<std::string, RefPtr<Texture>> textures_;  // by resolved path
    std::set<std::string> failed_;                     // files refused since the last clear
};

}  // namespace engine
