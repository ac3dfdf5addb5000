#pragma once
// Keyboard and gamepad play through the touches a finger makes. The game keys (engine/input/GameKeys.h)
// move a focus ring over what a finger could reach on screen now: the enabled buttons of enabled menus,
// the text fields, key spots (engine/ui/KeySpot.h) and a key grid (a board); Enter presses what has the ring with a
// touch at its middle, held while the key is. Pause, the tool keys, Submit and Cancel press the button on screen that
// answers them (MenuItem::answerKey); a Cancel no button answers goes to the keypad delegates, newest first.
//
// An arrow with nowhere to send the ring (a dialogue with one button, a page with none) swipes across the middle
// of the window instead, the way a finger turns a page.
//
// "On screen now" is what is drawn after the last picture or colour layer that spans the whole window (a
// dialogue's dim layer, a panel over the level): what lies under such a cover has no ring, as a finger
// could not aim at it. Buttons inside a scroll view count wherever the view has scrolled them, and the
// view scrolls one into sight when it gets the ring.
//
// The ring shows from the first key on and hides when the mouse or a finger is used; the first key after
// that only shows it again. A ring whose button goes out of reach moves at once to what came up over it (a
// panel, a prompt, the result), and an Enter in the next half second only shows it there. The mouse hovering
// over a button gives it its hover look.

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/input/GameKeys.h"

namespace engine {

class EditBox;
class KeyGrid;
class MenuItem;
class Node;

class KeyFocus : public KeyListener {
public:
    static KeyFocus* getInstance();

    /// Hears the touch dispatcher's game keys and draws the ring over every scene, from a fresh start.
    void install();
    /// Hears nothing more and lets go of what it held.
    void uninstall();

    /// Whether the ring (or the grid's cursor) is shown.
    [[nodiscard]] bool isShown() const { return shown_; }
    /// What has the ring now (a menu item, a text field, a key spot or a key grid); null when nothing has. A ring whose
    /// button went out of reach has moved to what is on top.
    [[nodiscard]] Node* focused();
    /// The button under the mouse, or null.
    [[nodiscard]] MenuItem* hovered() const { return hovered_.get(); }
    /// What the ring can go to now, in reading order (top row first, left to right).
    [[nodiscard]] std::vector<Node*> reachable() const;
    /// The ring's box in window points, and whether it sits on a board's chosen cell; false while it is hidden
    /// or has nothing to go round.
    bool ringBox(Rect& box, bool& holding);

    void keyDown(GameKey key) override;
    void keyUp(GameKey key) override;
    void pointerHovers(Vec2 at) override;
    void pointerTouched() override;
    void frameBegins() override;

    /// After the ring moved by itself to a screen that came up, Enter waits this long before it presses
    /// there: a press meant for what was there before must not hit a button that appeared under it.
    static constexpr unsigned long kLandingFrames = 30;

private:
    struct Target {
        Node* node;
        Rect box;   // window points
        int order;  // drawing order: later is on top
    };
    [[nodiscard]] std::vector<Target> targets() const;
    [[nodiscard]] static int indexOf(const std::vector<Target>& all, const Node* node);
    void attachRing();
    /// Makes sure the ring is on something reachable; false when nothing is.
    bool settle(std::vector<Target>& all);
    /// Keeps where the ring was when it had to leave, to come back to it.
    void remember(Node* left);
    void moveTo(Node* node);
    void step(int by, const std::vector<Target>& all);
    void steer(GameKey arrow, const std::vector<Target>& all);
    void steerGrid(KeyGrid* grid, int dcol, int drow);
    void swipe(GameKey arrow);
    void pressDown(GameKey key, Vec2 at);
    void pressFocused(GameKey key, const std::vector<Target>& all);
    bool pressAnswering(GameKey key, const std::vector<Target>& all);
    void cancel(const std::vector<Target>& all);
    [[nodiscard]] EditBox* editingField(const std::vector<Target>& all) const;

    static constexpr size_t kRemembered = 8;

    RefPtr<Node> target_;
    std::vector<RefPtr<Node>> earlier_;  // where the ring had to leave, oldest first
    RefPtr<MenuItem> hovered_;
    RefPtr<Node> ring_;
    bool installed_ = false;
    bool shown_ = false;
    bool pressing_ = false;
    unsigned long landedAt_ = 0;  // the frame the ring last moved by itself
    bool landed_ = false;
    GameKey pressKey_ = GameKey::Press;
    Vec2 pressAt_;
};

}  // namespace engine
