#pragma once
// A picture of its own, off any window, drawn by a software renderer of its own at a chosen pixel size: what a frame
// drawn whole looks like, to set beside the window's.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/resources/Image.h"

namespace engine {

class Renderer;

namespace sdl {

class OffscreenPicture {
public:
    /// A picture of w x h pixels showing the logical size scaled to fit; null when SDL cannot make one.
    static std::unique_ptr<OffscreenPicture> open(Size logical, int w, int h);
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    /// What draws into the picture.
    [[nodiscard]] Renderer* renderer() const;
    /// Every pixel of the picture, the bars beside the logical area too, as RGBA pixels, top row first.
    bool readAll(Image& out) const;

private:
    struct Parts;
    explicit OffscreenPicture(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

}  // namespace sdl
}  // namespace engine
