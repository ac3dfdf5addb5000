/*
 * Keeps a cell's one piece reference, retaining the new before releasing the old.
 */
#include "BoardCell.h"

BoardCell::~BoardCell() {
    if (ball != nullptr) ball->release();
}

void BoardCell::set_ball(Piece* b) {
    if (b == ball) return;
    if (b != nullptr) b->retain();
    if (ball != nullptr) ball->release();
    ball = b;
}
