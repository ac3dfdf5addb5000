/*
 * Builds a board cell around a fresh piece and runs the heart effect that flies to that cell. The
 * effect lives on the given layer, not in the cell, and removes itself.
 */
#include "Matrix.h"

#include "ActionRemove.h"
#include "Add_function.h"
#include "Ball.h"

using namespace engine;

Matrix::Matrix() {
    Ball* b = new Ball();
    set_ball(b);
    // Drops the reference from new, leaving the cell as sole owner.
    b->release();
}

void Matrix::ball_delay_break(Node* layer, Vec2 from, float delay) {
    if (layer == nullptr) return;
    Sprite* heart = Sprite::create("play/effect/heart/1.png");
    heart->setPosition(from);
    heart->setScale(0.0f);
    layer->addChild(heart, 1000);
    Animation* burst = Add_function::createWithFileName("play/effect/heart/", 0.05f, 7, 1, true);
    // All four run side by side; with delay 0.5 the heart lands at 1.5 s and is removed at 1.85 s.
    heart->runAction(Spawn::create({
        Sequence::create({DelayTime::create(delay), ScaleTo::create(0.2f, 2.0f)}),
        Sequence::create({DelayTime::create(delay), MoveTo::create(1.0f, position)}),
        Sequence::create({DelayTime::create(delay + 1.0f), Animate::create(burst)}),
        ActionRemove::create(delay + 1.0f + 0.35f),
    }));
}
