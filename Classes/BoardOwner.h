#pragma once

// What the board asks of the scene that holds it. The board finds its owner by a dynamic_cast of
// its parent node; with no owner (a bare board in a test) the calls are skipped.
class BoardOwner {
public:
    virtual ~BoardOwner() = default;

    /// Energy points earned by long or crossing runs (n > 0).
    virtual void energy_add(int n) = 0;
    /// Ends the level now (a time bomb went off in a move-limited level).
    virtual void win_init() = 0;
    /// A breaking piece granted a tool: n = 1 hammer, 2 bomb, 3 clock.
    virtual void help_tool(int n) = 0;
    /// The armed tool was used; the tool bar returns to its idle look.
    virtual void tool_back() = 0;
    /// Empties a full energy bar (energised tools).
    virtual void energy_clean() = 0;
    /// Starts the same level afresh (end of the played demonstration).
    virtual void replaceScene() = 0;
};
