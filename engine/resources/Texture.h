#pragma once
// A picture in memory. The renderer uploads it on first use and keeps its handle on the texture.

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/resources/Image.h"

namespace engine {

class Texture : public Ref {
public:
    /// Renderer-side data attached to a texture (an uploaded copy); owned by the texture.
    struct BackendData {
        virtual ~BackendData() = default;
    };

    /// Wraps decoded pixels; name is the file it came from ("" for generated pictures).
    /// Autoreleased; null for an empty picture.
    static Texture* createWithImage(Image image, const std::string& name = "");
    /// Takes the pixels (createWithImage does it); false for an empty picture.
    bool init(Image image, const std::string& name);

    /// Width in pixels.
    [[nodiscard]] int getPixelsWide() const { return image_.width; }
    /// Height in pixels.
    [[nodiscard]] int getPixelsHigh() const { return image_.height; }
    /// Size in points (one point per pixel).
    [[nodiscard]] Size getContentSize() const {
        return {static_cast<float>(image_.width), static_cast<float>(image_.height)};
    }
    /// The file name this texture was loaded for, as the caller gave it.
    [[nodiscard]] const std::string& path() const { return name_; }
    /// The pixels.
    [[nodiscard]] const Image& image() const { return image_; }
    /// Whether every pixel is fully opaque (worked out on first use).
    [[nodiscard]] bool isOpaque() const;
    /// The smallest rectangle of pixels holding every pixel that is not fully clear, top row first (worked out on
    /// first use); empty for a picture that is clear throughout. Drawing leaves everything outside it as it was.
    [[nodiscard]] const Rect& visibleBox() const;
    /// The largest upright rectangle of pixels that are all fully clear, top row first (worked out on first use): the
    /// open middle of a frame, say. Empty for a picture with none (an opaque one). Drawing changes nothing in it.
    [[nodiscard]] const Rect& clearCore() const;

    /// Renderer handle, null until the renderer uploads the picture.
    [[nodiscard]] BackendData* backendData() const { return backend_.get(); }
    /// Sets (or clears) the renderer handle.
    void setBackendData(std::unique_ptr<BackendData> data) const { backend_ = std::move(data); }
    /// Hands the renderer handle over (the texture keeps none).
    [[nodiscard]] std::unique_ptr<BackendData> takeBackendData() const { return std::move(backend_); }

protected:
    Texture() = default;
    friend struct Creation;
    ~Texture() override = default;

private:
    Image image_;
    std::string name_;
    mutable std::unique_ptr<BackendData> backend_;
    mutable int opaque_ = -1;  // unknown until asked
    mutable Rect visible_;
    mutable bool visibleKnown_ = false;
    mutable Rect core_;
    mutable bool coreKnown_ = false;
};

}  // namespace engine
