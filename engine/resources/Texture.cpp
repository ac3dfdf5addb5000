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

bool Texture::isOpaque() const {
    if (opaque_ < 0) {
        opaque_ = 1;
        for (size_t i = 3; i < image_.rgba.size(); i += 4) {
            if (image_.rgba[i] != 255) {
                opaque_ = 0;
                break;
            }
        }
    }
    return opaque_ == 1;
}

}  // namespace engine
