#pragma once
// A grid of cells the keyboard can walk, laid over a board: the key focus draws a cursor on one
// cell, moves it with the arrows (wrapping at the edges) and presses it with a touch at the cell's
// middle. While the board holds a chosen cell (a piece picked and waiting for its partner), an arrow
// drags from that cell into its neighbour instead, as a finger would.
//
// Cells are counted from the lower-left corner: column 0 is the left one, row 0 the bottom one. The
// grid covers its content size from its lower-left corner, like a layer.

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class KeyGrid : public Node {
public:
    /// Cell (col, row) when the board holds a chosen cell there; false when it holds none.
    using ChosenCell = std::function<bool(int& col, int& row)>;

    /// cols x rows cells over `area` points. Autoreleased; null when either count is below 1.
    static KeyGrid* create(int cols, int rows, Size area);
    bool initWithCells(int cols, int rows, Size area);

    [[nodiscard]] int columns() const { return cols_; }
    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] int cursorColumn() const { return col_; }
    [[nodiscard]] int cursorRow() const { return row_; }
    /// Puts the cursor on a cell (wrapped into the grid).
    void setCursor(int col, int row);
    /// Moves the cursor one cell, wrapping at the edges.
    void moveCursor(int dcol, int drow);

    void setChosenCell(ChosenCell chosen) { chosen_ = std::move(chosen); }
    [[nodiscard]] bool chosenCell(int& col, int& row) const;

    /// The middle of a cell in window points.
    [[nodiscard]] Vec2 cellCentre(int col, int row) const;
    /// A cell's box in window points.
    [[nodiscard]] Rect cellBox(int col, int row) const;

protected:
    KeyGrid() = default;
    friend struct Creation;

private:
    int cols_ = 1;
    int rows_ = 1;
    int col_ = 0;
    int row_ = 0;
    ChosenCell chosen_;
};

}  // namespace engine
