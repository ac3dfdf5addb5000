#pragma once
// A menu item made of picture files: normal, pressed and (optionally) disabled. A picture that
// does not load gives an empty sprite, never a missing item.

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/SpriteButton.h"

namespace engine {

class PictureButton : public SpriteButton {
public:
    /// Autoreleased. An empty pressed or disabled name means no such picture.
    static PictureButton* create(const std::string& normal, const std::string& pressed, Callback cb);
    static PictureButton* create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                 Callback cb);

    [[nodiscard]] Sprite* getNormalImage() const { return static_cast<Sprite*>(SpriteButton::getNormalImage()); }
    [[nodiscard]] Sprite* getSelectedImage() const { return static_cast<Sprite*>(SpriteButton::getSelectedImage()); }
    [[nodiscard]] Sprite* getDisabledImage() const { return static_cast<Sprite*>(SpriteButton::getDisabledImage()); }

protected:
    PictureButton() = default;
    friend struct Creation;
};

}  // namespace engine
