/*
 * Puts short-lived pictures on a layer that the caller hands in: score digits, word banners, a
 * blast, fire and smoke bursts, a vanishing dragon segment. Each effect places its sprite and then
 * starts timed actions on it, among them an ActionStar or ActionRemove that carries the sprite's
 * life span. The calls return at once and need no tick, and a null layer makes them do nothing.
 */
#include "Effect_function.h"

#include "ActionRemove.h"
#include "ActionStar.h"
#include "Add_function.h"
#include "Layout.h"

#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {

Size window_size() { return Director::getInstance()->getWinSize(); }

float random_angle() { return static_cast<float>(rand01() * 360.0); }

/// A burst of numbered frames prefix1.png .. prefix<count>.png at a random angle, gone after `life`.
void frame_burst(Node* layer, Vec2 point, const char* prefix, int count, float life) {
    if (layer == nullptr) return;
    char first[200];
    std::snprintf(first, sizeof first, "%s1.png", prefix);
    Sprite* sprite = Sprite::create(first);
    sprite->setPosition(point);
    sprite->setRotation(random_angle());
    layer->addChild(sprite, 100);
    Animation* frames = Add_function::createWithFileName(prefix, 0.05f, count, 1, false);
    // One frame lasts 0.05 s, so `life` has to be count x 0.05 for the sprite to go just as the
    // frames run out: 24 frames need 1.2 s and 22 need 1.1 s.
    sprite->runAction(Spawn::create({Animate::create(frames), ActionRemove::create(life)}));
}

}  // namespace

Sprite* Effect_function::add_sprite(Node* layer, const char* file, Vec2 point, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(point);
    if (layer != nullptr) layer->addChild(sprite, z);
    return sprite;
}

void Effect_function::initScore(Node* target_layer, Vec2 point, int score, int style) {
    if (target_layer == nullptr) return;
    layer = target_layer;
    char file[64];
    // A style outside 1 to 6 falls back to 1, so 0 and 7 both load score1.png.
    std::snprintf(file, sizeof file, "play/word/score%d.png", (style >= 1 && style <= 6) ? style : 1);
    DigitLabel* digits = Add_function::createDigits("00", file, 10, '0');
    target_layer->addChild(digits, 100);
    // Measured while the label still reads "00", which gives a two-digit width for whatever score
    // follows. With a width of 60, a score of 90 shifts left by 20 and a score of 120 by 30.
    const float two_digit_width = digits->getContentSize().width;
    const float shift = score > 99 ? two_digit_width / 2.0f : two_digit_width / 3.0f;
    digits->setPosition(point.x - shift, point.y);
    char text[32];
    std::snprintf(text, sizeof text, "%d", score);
    digits->setString(text);
    digits->setScale(0.7f);
    // The fade ends at 0.3 + 0.5 = 0.8 s, together with the rise; ActionStar's 1.3 s outlasts
    // both.
    digits->runAction(Spawn::create({
        MoveBy::create(0.8f, Vec2{0.0f, 30.0f}),
        Sequence::create({DelayTime::create(0.3f), EaseExponentialIn::create(FadeTo::create(0.5f, 0))}),
        ActionStar::create(1.3f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f),
    }));
    score_digits = digits;
}

void Effect_function::initReady(Node* target_layer, Vec2 point, float delay) {
    if (target_layer == nullptr) return;
    layer = target_layer;
    Sprite* sprite = add_sprite(target_layer, "play/ui/ready.png", point, 100);
    const float k = levelPictureScale(window_size());
    const float w = sprite->getContentSize().width * k;  // its path is measured in its drawn width
    // Starts half a drawn width beyond the left edge; the last move ends the same distance beyond
    // the right one.
    sprite->setPosition(-w / 2.0f, point.y);
    sprite->setScale(0.8f * k);
    sprite->runAction(Sequence::create({
        DelayTime::create(delay),
        MoveTo::create(0.2f, Vec2{point.x - w / 5.0f, point.y}),
        MoveTo::create(1.5f, Vec2{point.x + w / 5.0f, point.y}),
        MoveTo::create(0.2f, Vec2{window_size().width + w / 2.0f, point.y}),
    }));
    // Counted from the call, delay included: the moves end at delay + 1.9 s, so the 10 s leave
    // room for delays up to about 8 s.
    sprite->runAction(ActionRemove::create(10.0f));
    banner = sprite;
}

void Effect_function::initGo(Node* target_layer, Vec2 point, float delay) {
    if (target_layer == nullptr) return;
    layer = target_layer;
    const Size win = window_size();
    const float k = levelPictureScale(win);
    Sprite* sprite = add_sprite(target_layer, "play/ui/go.png", point, 100);
    const float top = std::max(win.width, win.height) + sprite->getContentSize().height;
    sprite->setPosition(point.x, top);
    sprite->setScale(0.1f * k);
    // Without delay, the drop ends at 0.5 s, full size is reached at 0.8 s, and the growth to five
    // times fades out by 1.1 s. The 2 s drift is still running then, unseen.
    sprite->runAction(Spawn::create({
        Sequence::create({DelayTime::create(delay), MoveTo::create(0.5f, point),
                          MoveTo::create(2.0f, Vec2{point.x, point.y + 50.0f * k})}),
        Sequence::create({DelayTime::create(delay), ScaleTo::create(0.8f, k), ScaleTo::create(0.3f, 5.0f * k)}),
        Sequence::create({DelayTime::create(delay + 0.8f), FadeTo::create(0.3f, 0)}),
        ActionStar::create(delay + 1.1f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f),
    }));
    banner = sprite;
}

void Effect_function::initNomore(Node* target_layer, Vec2 point, float delay, const char* file) {
    if (target_layer == nullptr) return;
    layer = target_layer;
    Sprite* sprite = add_sprite(target_layer, file, point, 100);
    const float k = levelPictureScale(window_size());
    sprite->setScale(0.8f * k);
    TimedAction* pulse = Sequence::create({ScaleTo::create(0.2f, 0.9f * k), ScaleTo::create(0.2f, 0.8f * k)});
    // Each pulse takes 0.4 s and ends at the scale it began with, so three join without a jump and
    // finish at delay + 1.2 s, the time given to ActionStar.
    sprite->runAction(Sequence::create({DelayTime::create(delay), Repeat::create(pulse, 3)}));
    sprite->runAction(ActionStar::create(delay + 1.2f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f));
    banner = sprite;
}

void Effect_function::explosion(Node* target_layer, Vec2 point) {
    if (target_layer == nullptr) return;
    Sprite* sprite = add_sprite(target_layer, "play/effect/bomb/1.png", point, 100);
    sprite->setScale(2.0f);
    Animation* frames = Add_function::createWithFileName("play/effect/bomb/", 0.1f, 6, 1, false);
    sprite->runAction(Spawn::create({Animate::create(frames), ActionStar::create(0.6f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f)}));
    AudioEngine::getInstance()->playEffect("sound/bomb1.mp3");
    blast = sprite;
}

void Effect_function::fire(Node* target_layer, Vec2 point) {
    frame_burst(target_layer, point, "play/effect/fire/", 24, 1.2f);
}

void Effect_function::smoke(Node* target_layer, Vec2 point) {
    frame_burst(target_layer, point, "play/effect/smoke/", 22, 1.1f);
}

void Effect_function::dragin(Node* target_layer, Vec2 point, int segment, int angle) {
    if (target_layer == nullptr) return;
    smoke(target_layer, point);
    fire(target_layer, point);
    for (int i = 0; i < 4; ++i) {
        Sprite* particle = add_sprite(target_layer, "play/effect/dargon/particle.png", point, 10);
        particle->setRotation(random_angle());
        particle->setScale(0.5f);
        particle->runAction(ActionStar::create(5.0f, 10.0f, 10.0f, 1.0f, 10.0f, 1.0f));
    }
    const char* file = segment == 1   ? "play/effect/dargon/head.png"
                       : segment == 2 ? "play/effect/dargon/tail.png"
                                      : "play/effect/dargon/body.png";
    // Depth 99 puts the segment just under the smoke and fire at 100, which outlast its 0.5 s and
    // cover its disappearance.
    Sprite* piece = add_sprite(target_layer, file, point, 99);
    piece->setRotation(static_cast<float>(angle));
    piece->runAction(ActionRemove::create(0.5f));
}
