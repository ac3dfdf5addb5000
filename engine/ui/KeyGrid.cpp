/*
 * Keeps a cursor on a grid of cells spread evenly over the node's content size, and turns cells
 * into window-point boxes. Cursor changes go through setCursor, which wraps them into the grid.
 */
#include "engine/ui/KeyGrid.h"

namespace engine {

namespace {

// C++ % keeps the sign of i, so n is added before the second %: with n = 8, -1 becomes 7 and 8
// becomes 0.
int wrapped(int i, int n) { return ((i % n) + n) % n; }

}  // namespace

KeyGrid* KeyGrid::create(int cols, int rows, Size area) {
    return createAutoreleased<KeyGrid>(&KeyGrid::initWithCells, cols, rows, area);
}

bool KeyGrid::initWithCells(int cols, int rows, Size area) {
    if (cols < 1 || rows < 1 || !Node::init()) return false;
    cols_ = cols;
    rows_ = rows;
    setContentSize(area);
    // Must follow the counts above, as setCursor wraps by cols_ and rows_.
    setCursor(cols / 2, rows / 2);
    return true;
}

void KeyGrid::setCursor(int col, int row) {
    col_ = wrapped(col, cols_);
    row_ = wrapped(row, rows_);
}

void KeyGrid::moveCursor(int dcol, int drow) { setCursor(col_ + dcol, row_ + drow); }

bool KeyGrid::chosenCell(int& col, int& row) const { return chosen_ && chosen_(col, row); }

Rect KeyGrid::cellBox(int col, int row) const {
    const Size s = getContentSize();
    const float w = s.width / static_cast<float>(cols_);
    const float h = s.height / static_cast<float>(rows_);
    return nodeToWorldTransform().applyRect({static_cast<float>(col) * w, static_cast<float>(row) * h, w, h});
}

Vec2 KeyGrid::cellCentre(int col, int row) const {
    const Rect box = cellBox(col, row);
    return {box.getMidX(), box.getMidY()};
}

}  // namespace engine
