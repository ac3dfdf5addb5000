#pragma once

#include "engine/Engine.h"

// Short-lived decorations of play. Every sprite made here removes itself when its last action
// ends; the fields only remember what the last call made and own nothing.
class Effect_function : public engine::Node {
public:
    Effect_function() = default;

    /// Floating score: digits from "play/word/score<style>.png" rising and fading at point.
    void initScore(engine::Node* layer, engine::Vec2 point, int score, int style);
    /// READY banner sliding across the point after delay seconds.
    void initReady(engine::Node* layer, engine::Vec2 point, float delay);
    /// GO banner dropping onto the point after delay seconds, then growing away.
    void initGo(engine::Node* layer, engine::Vec2 point, float delay);
    /// A pulsing word picture at point (no more moves, one minute left).
    void initNomore(engine::Node* layer, engine::Vec2 point, float delay, const char* file);
    /// Bomb blast frames and "sound/bomb1.mp3".
    void explosion(engine::Node* layer, engine::Vec2 point);
    /// Fire burst frames at a random angle.
    void fire(engine::Node* layer, engine::Vec2 point);
    /// Smoke burst frames at a random angle.
    void smoke(engine::Node* layer, engine::Vec2 point);
    /// A dragon segment goes: smoke, fire, four particles and the segment picture (1 head, 2 tail).
    void dragin(engine::Node* layer, engine::Vec2 point, int segment, int angle);

    engine::Node* layer = nullptr;               // layer of the last banner, word or score
    engine::Sprite* banner = nullptr;            // last READY, GO or word sprite
    engine::DigitLabel* score_digits = nullptr;  // last score pop-up
    engine::Sprite* blast = nullptr;             // last explosion sprite

private:
    static engine::Sprite* add_sprite(engine::Node* layer, const char* file, engine::Vec2 point, int z);
};
