/*
 * Creates sprite buttons from picture files. The shorter create() forwards an empty disabled name,
 * and an empty pressed or disabled name becomes a null sprite, while the normal picture is
 * requested whatever its name.
 */
#include "engine/ui/PictureButton.h"

namespace engine {

namespace {
Sprite* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
}  // namespace

PictureButton* PictureButton::create(const std::string& normal, const std::string& pressed, Callback cb) {
    return create(normal, pressed, "", std::move(cb));
}

PictureButton* PictureButton::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                     Callback cb) {
    return createAutoreleased<PictureButton>(&PictureButton::initWithNormalSprite, Sprite::create(normal),
                                             spriteOrNull(pressed), spriteOrNull(disabled), std::move(cb));
}

}  // namespace engine
