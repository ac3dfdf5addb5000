#include "engine/resources/Texture.h"

namespace engine {

Texture* Texture::createWithImage(Image image, const std::string& name) {
    return createAutoreleased<Texture>(std::move(image), name);
}

bool Texture::init(Image image, const std::string& name) {
    if (image.empty()) return false;
    image_ = std::move(image);
    name_ = name;
    return true;
}

}  // namespace engine
