/*
 * Loads pictures through the shared texture and frame caches and turns them into sprite textures,
 * animations and digit labels by static calls. The delayed sound is the part with state:
 * playsound_delay stores the file in sound_file, and an action on the given node later calls
 * playsound, which reads it back.
 */
#include "Add_function.h"

#include "engine/audio/AudioEngine.h"

#include <cstdio>

using namespace engine;

void Add_function::setTextureByFile(Sprite* sprite, const char* file) {
    if (sprite == nullptr || file == nullptr) return;
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) return;
    sprite->setTexture(texture);
    // The old rect belongs to the old picture; without this reset a picture of another size would
    // be cut or overrun.
    sprite->setTextureRect(Rect{Vec2{0.0f, 0.0f}, texture->getContentSize()});
}

Animation* Add_function::createWithFileName(const char* prefix, float delay, int count, unsigned loops, bool restore) {
    return createWithFileNameFrist(prefix, delay, 1, count, loops, restore);
}

// Looks for a frame by file name in the cache before loading it, so repeated calls share frames.
// first 3 and count 2 give 3.png and 4.png after the prefix; a missing picture shortens the
// animation.
Animation* Add_function::createWithFileNameFrist(const char* prefix, float delay, int first, int count,
                                                 unsigned /*loops*/, bool restore) {
    Animation* animation = Animation::create();
    FrameCache* frames = FrameCache::getInstance();
    for (int i = first; i < first + count; ++i) {
        char name[200];
        std::snprintf(name, sizeof name, "%s%d.png", prefix, i);
        SpriteFrame* frame = frames->getSpriteFrameByName(name);
        if (frame == nullptr) {
            Texture* texture = TextureCache::getInstance()->addImage(name);
            if (texture == nullptr) continue;  // missing picture: the cache has logged it
            frame = SpriteFrame::create(texture, Rect{Vec2{0.0f, 0.0f}, texture->getContentSize()});
            frames->addSpriteFrame(frame, name);
        }
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    return animation;
}

DigitLabel* Add_function::createDigits(const std::string& text, const char* atlas, int glyphs, char first) {
    Texture* texture = TextureCache::getInstance()->addImage(atlas);
    int glyph_w = 0;
    int glyph_h = 0;
    if (texture != nullptr && glyphs > 0) {
        glyph_w = texture->getPixelsWide() / glyphs;
        glyph_h = texture->getPixelsHigh();
    }
    return DigitLabel::create(text, atlas, glyph_w, glyph_h, first);
}

void Add_function::setTime(DigitLabel* label, float seconds) {
    if (label == nullptr) return;
    const int minutes = static_cast<int>(seconds / 60.0f);
    const int secs = static_cast<int>(seconds - static_cast<float>(minutes) * 60.0f);
    // Indexed by whether minutes and seconds need two digits: 75.5 s gives 1 and 15, so [0][1]
    // prints 01/15; 605 s gives [1][0] and prints 10/05.
    static const char* const formats[2][2] = {{"0%d/0%d", "0%d/%d"}, {"%d/0%d", "%d/%d"}};
    char text[200];
    std::snprintf(text, sizeof text, formats[minutes > 9][secs > 9], minutes, secs);
    label->setString(text);
}

void Add_function::playsound_delay(float delay, const char* file, Node* node) {
    // The pointer is kept, not the text, so the string must live until the sound plays; a later
    // call replaces it for pending sounds too.
    sound_file = file;
    if (node == nullptr) return;
    RefPtr<Add_function> self(this);  // the pending call keeps this helper alive, and lets it go with the action
    node->runAction(Sequence::create({DelayTime::create(delay), Invoke::create([self] { self->playsound(); })}));
}

void Add_function::playsound() {
    if (sound_file != nullptr) AudioEngine::getInstance()->playEffect(sound_file);
}
