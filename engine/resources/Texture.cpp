#include "engine/resources/Texture.h"

#include <algorithm>
#include <vector>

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
    // Each row is read from both ends only as far as its first visible pixel: an opaque picture costs a look at
    // two pixels a row, not a pass over all of them.
    const int w = image_.width;
    const auto clear = [&](int x, int y) { return image_.rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] == 0; };
    int x0 = w, y0 = image_.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image_.height; ++y) {
        int left = 0;
        while (left < w && clear(left, y)) ++left;
        if (left == w) continue;
        int right = w - 1;
        while (clear(right, y)) --right;
        x0 = std::min(x0, left), x1 = std::max(x1, right);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 >= x0)
        visible_ = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                        static_cast<float>(y1 - y0 + 1));
    return visible_;
}

const Rect& Texture::clearCore() const {
    if (coreKnown_) return core_;
    coreKnown_ = true;
    if (isOpaque()) return core_;
    // Row by row, each column's run of clear pixels ending on that row is a bar; the widest area under the bars, found
    // with a stack of rising bars, is the largest clear rectangle ending there. One pass over the alpha bytes.
    const int w = image_.width, h = image_.height;
    std::vector<int> runs(static_cast<size_t>(w) + 1, 0);  // a last bar of 0 empties the stack at each row's end
    const auto run = [&](int x) -> int& { return runs[static_cast<size_t>(x)]; };
    std::vector<int> rising;
    long best = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* alpha = image_.rgba.data() + static_cast<size_t>(y) * w * 4 + 3;
        for (int x = 0; x < w; ++x) run(x) = alpha[static_cast<size_t>(x) * 4] == 0 ? run(x) + 1 : 0;
        rising.clear();
        for (int x = 0; x <= w; ++x) {
            while (!rising.empty() && run(rising.back()) >= run(x)) {
                const int tall = run(rising.back());
                rising.pop_back();
                const int from = rising.empty() ? 0 : rising.back() + 1;
                const long area = static_cast<long>(tall) * (x - from);
                if (area <= best) continue;
                best = area;
                core_ = Rect(Vec2(static_cast<float>(from), static_cast<float>(y - tall + 1)),
                             Size(static_cast<float>(x - from), static_cast<float>(tall)));
            }
            rising.push_back(x);
        }
    }
    return core_;
}

}  // namespace engine
