// Digit labels are given whatever text the game formats, over atlases of any shape: every glyph asked for must lie
// inside its picture.
#include "FuzzInput.h"

#include "engine/Engine.h"

#include <cstdlib>

// Turns the first five bytes into an atlas size, a glyph size and a first character, and cuts the
// rest into two texts. The label is created with one text and then given the other, and the
// characters of both are looked up. A rectangle outside the picture or a negative content size
// aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    engine::Image picture;
    picture.width = data[0] % 64;
    picture.height = data[1] % 64;
    picture.rgba.assign(static_cast<size_t>(picture.width) * picture.height * 4, 200);
    // Reading the byte as signed gives sizes from -39 to 39, so zero and negative glyphs are tried
    // too: 0xFF becomes -1.
    const int glyphW = static_cast<int8_t>(data[2]) % 40;
    const int glyphH = static_cast<int8_t>(data[3]) % 40;
    const char first = static_cast<char>(data[4]);
    const std::vector<std::string> texts = cutAtNul(data + 5, size - 5, 2);

    engine::Texture* atlas = engine::Texture::createWithImage(picture, "atlas");
    engine::DigitLabel* label = engine::DigitLabel::createWithTexture(texts[0], atlas, glyphW, glyphH, first);
    if (label) {
        label->setString(texts[1]);
        for (const char c : texts[0] + texts[1]) {
            engine::Rect r;
            if (!label->glyphRect(c, r)) continue;
            const bool inside = r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + r.size.width <= picture.width &&
                                r.origin.y + r.size.height <= picture.height;
            if (!inside) std::abort();
        }
        if (label->getContentSize().width < 0 || label->getContentSize().height < 0) std::abort();
    }
    engine::FramePool::drain();
    return 0;
}
