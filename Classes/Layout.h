#pragma once

#include <algorithm>

#include "engine/Engine.h"

// Screen layout rules shared by every screen: percent points and picture stretches.

/// (a, b) % of a size.
inline engine::Vec2 percentOf(engine::Size s, float a, float b) {
    return engine::Vec2{s.width * a / 100.0f, s.height * b / 100.0f};
}

/// (a, b) % of a node's unscaled content size.
inline engine::Vec2 percentOf(const engine::Node* n, float a, float b) { return percentOf(n->getContentSize(), a, b); }

/// target / size, or 1 when the picture is missing (size 0), so a lost file never gives an infinite scale.
inline float stretchRatio(float target, float size) { return size > 0.0f ? target / size : 1.0f; }

/// The uniform scale at which a picture covers a box (the larger stretch): on any window shape no strip of
/// the box is left bare, and what overflows is cut by the window.
inline float coverRatio(engine::Size box, engine::Size picture) {
    return std::max(stretchRatio(box.width, picture.width), stretchRatio(box.height, picture.height));
}

/// The uniform scale at which a picture fits inside a box (the smaller stretch).
inline float fitRatio(engine::Size box, engine::Size picture) {
    return std::min(stretchRatio(box.width, picture.width), stretchRatio(box.height, picture.height));
}

/// How a full-window background picture is stretched, and the rule that keeps a picture placed
/// inside it undistorted by dividing out one of the two stretches.
struct Stretch {
    float x = 1.0f;
    float y = 1.0f;

    /// Scales a background to fill the window exactly, centres it there and returns its stretch.
    static Stretch fillWindow(engine::Sprite* background) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const engine::Size picture = background->getContentSize();
        const Stretch s{stretchRatio(win.width, picture.width), stretchRatio(win.height, picture.height)};
        background->setScale(s.x, s.y);
        background->setPosition(percentOf(win, 50, 50));
        return s;
    }

    /// Y scale ÷ stretch Y × stretch X: sized with the window's width.
    void keepAspectY(engine::Node* n) const { n->setScaleY(n->getScaleY() / y * x); }
    /// X scale ÷ stretch X × stretch Y: sized with the window's height.
    void keepAspectX(engine::Node* n) const { n->setScaleX(n->getScaleX() / x * y); }
    /// Both scales brought to the smaller stretch: the shape kept and the place laid out for it never
    /// outgrown, on a window wider or taller than the picture.
    void keepAspectWithin(engine::Node* n) const {
        const float s = std::min(x, y);
        n->setScale(n->getScaleX() / x * s, n->getScaleY() / y * s);
    }
};

/// A menu screen's background: a picture filling the window, added to `parent`, with its title picture
/// inside it at (50, titleY) % keeping its shape. Returns the background; `stretch` receives its stretch.
inline engine::Sprite* addTitledBackground(engine::Node* parent, const char* picture, const char* titlePicture,
                                           float titleY, Stretch& stretch) {
    auto* background = engine::Sprite::create(picture);
    stretch = Stretch::fillWindow(background);
    parent->addChild(background);
    auto* title = engine::Sprite::create(titlePicture);
    title->setPosition(percentOf(background, 50, titleY));
    stretch.keepAspectY(title);
    background->addChild(title);
    return background;
}

/// How much larger than on the 720 × 1280 window their pictures are made for a level's banners and bars
/// are drawn: the smaller of the two stretches, so they keep their shape and their room on any window.
inline float levelPictureScale(engine::Size win) { return std::min(win.width / 720.0f, win.height / 1280.0f); }

/// The width a portrait screen sizes its panels from: the window's, but at most 3/4 of its height, so a panel
/// sized from it still fits a landscape window.
inline float portraitWidth(engine::Size win) { return std::min(win.width, 0.75f * win.height); }

/// The smallest a fitted text is drawn, as a share of the size its screen asks for.
constexpr float kTextFloorShare = 0.6f;
/// A caption's room on its button: most of the face, clear of the rounded ends.
constexpr float kCaptionWidthOfFace = 0.86f;
constexpr float kCaptionHeightOfFace = 0.9f;

/// Keeps a text in room whatever the language: smaller down to the floor, then on a second line.
inline void fitText(engine::LabelText* label, engine::Size room, engine::TextFit fit = engine::TextFit::OneLineFirst) {
    label->fitInto(room, kTextFloorShare * label->getFontSize(), fit);
}

/// Keeps a caption on its button's face (the button's unscaled content, where the caption is its child).
inline void fitCaption(engine::LabelText* caption, const engine::Node* button) {
    const engine::Size face = button->getContentSize();
    fitText(caption, engine::Size{kCaptionWidthOfFace * face.width, kCaptionHeightOfFace * face.height});
}
