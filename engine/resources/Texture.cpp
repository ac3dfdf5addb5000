#include "engine/resources/Texture.h"

namespace engine {

Texture* Texture::createWithImage(Image image, const std::string& name) {
    if (image.empty()) return nullptr;
    auto* tex = new Texture();
    tex->image_ = std::move(image);
    tex->name_ = name;
    tex->autorelease();
    return tex;
}

}  // namespace engine
