#include "engine/resources/Texture.h"

#include <algorithm>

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

const Rect& Texture::visibleBox() const {
    if (visibleKnown_) return visible_;
    visibleKnown_ = true;
    int x0 = image_.width, y0 = image_.height, x1 = -1, y1 = -1;
    const uint8_t* alpha = image_.rgba.data() + 3;
    for (int y = 0; y < image_.height; ++y) {
        for (int x = 0; x < image_.width; ++x, alpha += 4) {
            if (*alpha == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 >= x0)
        visible_ = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                        static_cast<float>(y1 - y0 + 1));
    return visible_;
}

}  // namespace engine
