/*
 * Builds image items from picture files, passing null to the initialiser for a pressed or disabled
 * picture whose file name is empty.
 */
#include "engine/ui/MenuItemImage.h"

namespace engine {

namespace {
Sprite* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed, Callback cb) {
    return create(normal, pressed, "", std::move(cb));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, Callback cb) {
    auto* item = new MenuItemImage();
    Sprite* n = Sprite::create(normal);
    // The item joins the autorelease pool only after a successful init, so on failure it is
    // deleted directly.
    if (!item->initWithNormalSprite(n, spriteOrNull(pressed), spriteOrNull(disabled), std::move(cb))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

}  // namespace engine
