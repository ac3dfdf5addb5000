/*
 * Puts the rule-driven board on screen and passes the player's choices back to it. Each frame
 * tick() runs step(), whose events arrive at the overridden methods here and become sprites,
 * actions and sounds. Touches and the demonstration move no piece themselves: they fill first_ball
 * and second_ball, or hand a piece to use_armed_tool(). Calls meant for the scene go through
 * owner() and are dropped when the parent is no BoardOwner.
 */
#include "Gamebody.h"

#include "ActionRemove.h"
#include "ActionStar.h"
#include "Add_function.h"
#include "Ball.h"
#include "BoardOwner.h"
#include "Effect_function.h"
#include "Matrix.h"
#include "PropsPackage.h"

#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace engine;

namespace {

constexpr int kDragDistance = 10;             // board units a drag needs to choose a neighbour
constexpr float kFallbackBoardSide = 640.0f;  // board side when its picture is missing: cells stay apart
// Base of one tag per target cell, base + x * kSize + y: a bolt to cell (3, 5) gets 20029.
// lightning_over() searches the same range.
constexpr int kLightningTag = 20000;
constexpr int kHoleZ = 2;  // over the pieces' box: a piece falling through a hole stays out of sight

/// Arrows below, left of, above and right of the hinted piece, each pointing at it.
struct Step {
    // An offset in cells; y grows upwards, so dy = -1 is the cell below.
    int dx, dy;
};
// The order is tied to the arrows' rotation: build_hint_sprite() turns arrow i by 90 * i degrees,
// clockwise from the one below.
constexpr Step kHintSides[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

// The pattern must hold exactly one conversion for an int. A result over 199 characters is cut
// short.
std::string format(const char* pattern, int n) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

/// Tool pieces: inventory type, picture, tool-bar number and button tag, by piece tool 1..3.
struct ToolGrant {
    PROPERTY_TYPE type;
    const char* image;
    int help;
    int button_tag;
};
// Indexed by piece tool minus one. The order is clock, bomb, hammer, the reverse of kToolTypes, so
// an index into one table must not be used in the other.
const ToolGrant kToolGrants[3] = {
    {PROP_TIME, "play/tool/clock.png", 3, 4},
    {PROP_BOMB, "play/tool/bomb.png", 2, 3},
    {PROP_HAMMER, "play/tool/hammer.png", 1, 2},
};
/// Tool-bar numbers 1..3 (hammer, bomb, clock) to inventory types.
constexpr PROPERTY_TYPE kToolTypes[3] = {PROP_HAMMER, PROP_BOMB, PROP_TIME};
constexpr int kToolBarTag = 615;

// The unchecked cast holds because make_piece() creates nothing but Ball objects. Null stays null.
Ball* drawn(Piece* p) { return static_cast<Ball*>(p); }

}  // namespace

// =================================================================================================
// Lifecycle and tick
// =================================================================================================

Gamebody* Gamebody::create() {
    auto* body = new Gamebody();
    if (!body->init()) {
        delete body;
        return nullptr;
    }
    // The caller owns no reference, so the board must be added to a parent or retained before the
    // pool is drained.
    body->autorelease();
    return body;
}

Gamebody::Gamebody() = default;

Gamebody::~Gamebody() {
    release_cells();  // while the sprites' layer still stands
    // Still null when Layer::init() failed, because init() creates it only after that.
    if (effects != nullptr) effects->release();
}

// The order matters: effects, board_size and piece_box are set up before load_level() deals the
// pieces, since placing a piece scales its starting height by board_size.
bool Gamebody::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(false);
    schedule([this](float dt) { tick(dt); }, "tick");
    effects = new Effect_function();

    background = Sprite::create("play/matrix_background.png");
    board_size = background->getContentSize();
    // With a zero side aim_hint_arrows() would divide by zero.
    if (board_size.width <= 0.0f || board_size.height <= 0.0f)
        board_size = Size{kFallbackBoardSide, kFallbackBoardSide};
    background->setPosition(board_size.width / 2.0f, board_size.height / 2.0f);
    addChild(background, -1);
    // The frame lies over the holes: its rounded inner corners cover a corner hole's square corner.
    Sprite* side = Sprite::create("play/matrix_side.png");
    side->setPosition(board_size.width / 2.0f, board_size.height / 2.0f);
    // Layers from the back: background -1, pieces 1, holes 2, frame 3, hint 10, glows and bolts
    // 100, flames 200.
    addChild(side, kHoleZ + 1);
    piece_box = ClipBox::create(board_size);
    addChild(piece_box, 1);

    load_level();
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) cell(x, y)->position = cell_position(x, y);
    }
    build_hint_sprite();
    build_choice_mark();
    build_key_grid();
    if (level == 0) bigguide_init();
    return true;
}

void Gamebody::build_hint_sprite() {
    // The picture is only a start; update_hint() puts in the hinted colour before showing it. The
    // arrows are children, so they move, scale and hide with this sprite.
    hint_sprite = Sprite::create("play/item/ball/1_1.png");
    hint_sprite->setVisible(false);
    hint_sprite->setScale(0.9f);
    addChild(hint_sprite, 10);
    hint_sprite->runAction(
        RepeatForever::create(Sequence::create({FadeTo::create(0.5f, 100), FadeTo::create(0.5f, 255)})));
    const Size s = hint_sprite->getContentSize();
    const Vec2 centre{s.width / 2.0f, s.height / 2.0f};
    for (int i = 0; i < 4; ++i) {
        Sprite* arrow = Sprite::create("play/addimage/point2.png");
        const float h = arrow->getContentSize().height;
        const Vec2 out{static_cast<float>(kHintSides[i].dx), static_cast<float>(kHintSides[i].dy)};
        arrow->setRotation(90.0f * static_cast<float>(i));
        // With an arrow 40 high the centre lies 60 from the piece's centre, and the action below
        // swings it 20 further out and back.
        arrow->setPosition(centre + out * (1.5f * h));
        hint_sprite->addChild(arrow);
        hint_arrows[i] = arrow;
        // The two moves cancel out, so the arrow does not drift however long it repeats.
        arrow->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, out * (0.5f * h)), MoveBy::create(0.5f, out * (-0.5f * h))})));
    }
}

// The chosen piece is the cell an arrow drags from: only while it waits for its partner, no tool armed.
void Gamebody::build_key_grid() {
    KeyGrid* grid = KeyGrid::create(kSize, kSize, board_size);
    grid->setChosenCell([this](int& col, int& row) {
        // On false, col and row are left as they were.
        if (first_ball == nullptr || second_ball != nullptr || tool_armed != 0) return false;
        col = first_ball->col;
        row = first_ball->row;
        return true;
    });
    addChild(grid);
}

void Gamebody::build_choice_mark() {
    choice_mark = Sprite::create("play/item/choose.png");
    choice_mark->setVisible(false);
    // In the pieces' own box, so a sprite's position can be copied to the mark without conversion.
    piece_box->addChild(choice_mark, 2);
    choice_mark->runAction(RepeatForever::create(Sequence::create(
        {EaseOut::create(ScaleTo::create(0.4f, 1.08f), 2.0f), EaseIn::create(ScaleTo::create(0.4f, 0.96f), 2.0f)})));
}

// Runs after step() in the same frame, so the mark sits where the piece is now and follows it if
// it moves.
void Gamebody::update_choice_mark() {
    // The mark stays on the piece until the pair is tried: a swap, a bounce-back or a new choice moves it.
    const bool shown = first_ball != nullptr && second_ball == nullptr && drawn(first_ball)->sprite != nullptr;
    choice_mark->setVisible(shown);
    if (shown) choice_mark->setPosition(drawn(first_ball)->sprite->getPosition());
}

// Each request goes through set_touch(), including those made inside this class, so a rule kept
// there cannot be bypassed by calling the layer's method.
void Gamebody::setTouchEnabled(bool on) { set_touch(on); }

// The call must name Layer: a plain setTouchEnabled() would land in the override above and enter
// set_touch() again.
void Gamebody::touch_switched(bool on) { Layer::setTouchEnabled(on); }

void Gamebody::tick(float dt) {
    step(dt);
    update_choice_mark();
    update_hint();
}

// The hint is set up only on the frame where it turns from hidden to visible. Sound and fade
// therefore start once per showing, not once per frame.
void Gamebody::update_hint() {
    const bool touch_on = isTouchEnabled();
    if (hint_found && touch_on) {
        if (!hint_sprite->isVisible()) {
            // Drops the fade of the previous showing, which would otherwise run beside the new
            // one.
            hint_sprite->stopAllActions();
            // Colour 4 loads "play/item/ball/4_1.png"; a colour outside 1 to 6 takes the nearest
            // end, so 0 loads the picture of 1.
            Add_function::setTextureByFile(hint_sprite,
                                           format("play/item/ball/%d_1.png", std::clamp(hint_colour, 1, 6)).c_str());
            hint_sprite->setOpacity(255);
            // Needed at each showing, because choose() shrinks the hint to nothing.
            hint_sprite->setScale(0.9f);
            hint_sprite->setPosition(hint_point);
            aim_hint_arrows();
            hint_sprite->setVisible(true);
            hint_sprite->runAction(RepeatForever::create(FadeTo::create(0.5f, 0)));
            play("sound/hint.mp3");
        }
    } else if (hint_sprite->isVisible()) {
        hint_sprite->setVisible(false);
    }
    if (!touch_on) hint_sprite->setVisible(false);
}

// An arrow stands on the neighbouring cell it points from; beyond the board's edge or on a hole there is
// no cell, and the arrow would hang off the frame or over the gap.
void Gamebody::aim_hint_arrows() {
    // Truncation turns the point into its cell: on a board 640 wide, x = 200 gives 2.5, so column
    // 2.
    const int col = static_cast<int>(hint_point.x / board_size.width * kSize);
    const int row = static_cast<int>(hint_point.y / board_size.height * kSize);
    for (int i = 0; i < 4; ++i) {
        const Piece* beside = piece_at(col + kHintSides[i].dx, row + kHintSides[i].dy);
        hint_arrows[i]->setVisible(beside != nullptr && beside->colour != BALL_NULL);
    }
}

// =================================================================================================
// The board's events
// =================================================================================================

Piece* Gamebody::make_piece() { return new Ball(); }

// cell() casts without a check and relies on each cell being made here.
BoardCell* Gamebody::make_cell() { return new Matrix(); }

// lift is the starting height above the cell as a share of the board's width: 1.8 on a 640 board
// starts the piece 1152 units up.
void Gamebody::piece_placed(Piece* p, int x, int y, float lift) {
    Ball* b = drawn(p);
    const Vec2 at = cell_position(x, y);
    b->init(this, x, y);
    b->sprite->setPosition(at.x, at.y + board_size.width * lift);
    // 1.8 also serves as the mark of the first deal. The comparison is exact, so the dealing code
    // must pass the same float; any other lift places the piece without a hole picture.
    if (b->colour != BALL_NULL || lift != 1.8f) return;
    // The level's shape: a hole gets its picture when the board is first dealt.
    Sprite* hole = Sprite::create("play/item/null.png");
    hole->setPosition(at);
    hole->setScale(1.02f);
    addChild(hole, kHoleZ);
}

void Gamebody::piece_falls(Piece* p, float d, float bounce, float wait) {
    // The goal is read from the piece's own col and row, so these must already name the new cell
    // when the event is sent. The same holds for piece_slides().
    drawn(p)->Action_fallto(cell_position(p->col, p->row), d, bounce, wait);
}

void Gamebody::piece_slides(Piece* p, float d) { drawn(p)->Action_moveto(cell_position(p->col, p->row), d); }

void Gamebody::piece_bounces(Piece* p, const Piece* other, float d) {
    // First the other piece's cell, then the piece's own: it goes there and comes back, while col
    // and row stay unchanged.
    drawn(p)->Action_moveto_back(cell_position(other->col, other->row), cell_position(p->col, p->row), d);
}

void Gamebody::piece_landed(Piece* p, bool fell) {
    Ball* b = drawn(p);
    if (fell) b->hitsound();
    b->movable_true();
}

void Gamebody::piece_drops_off(Piece* p, int x, int y) {
    const Vec2 at = cell_position(x, y);
    // The goal is two board heights below the cell, well past the bottom edge, where the clipping
    // box hides the piece.
    drawn(p)->Action_falltoremove(Vec2{at.x, at.y - 2.0f * board_size.height}, 1.0f, 0.0f);
}

void Gamebody::piece_breaks(Piece* p) { drawn(p)->Action_removeby(); }

void Gamebody::piece_flies(Piece* p, float delay) {
    // The goal is worked out once, at this call; moving the energy bar later does not bend the
    // flight.
    drawn(p)->Action_cooldestoryed(energy_target_position(), 0.8f, delay);
}

void Gamebody::piece_fades(Piece* p) { drawn(p)->to_clean(); }

void Gamebody::piece_blinks(Piece* p) { drawn(p)->Action_blink(); }

void Gamebody::tail_turned(Piece* p, float angle) {
    Ball* b = drawn(p);
    if (b->sprite == nullptr) return;
    Add_function::setTextureByFile(b->sprite, "play/item/dragon/tail.png");
    // A negative angle means that the tail keeps its present rotation and only the picture
    // changes.
    if (angle >= 0.0f) b->sprite->setRotation(angle);
}

void Gamebody::dragon_gone(Piece* p, int x, int y, int part) {
    const Ball* b = drawn(p);
    // A piece without a sprite counts as unrotated.
    const int angle = b->sprite != nullptr ? static_cast<int>(b->sprite->getRotation()) : 0;
    effects->dragin(this, cell_position(x, y), part, angle);
}

void Gamebody::play(const char* sound) { AudioEngine::getInstance()->playEffect(sound); }

void Gamebody::score_shown(int x, int y, int points, int colour) {
    effects->initScore(this, cell_position(x, y), points, colour);
}

void Gamebody::explosion_at(int x, int y) { effects->explosion(this, cell_position(x, y)); }

void Gamebody::word_shown(const char* file) {
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre{win.width / 2.0f, win.height / 2.0f};
    Node* host = getParent() != nullptr ? getParent() : this;
    // The window's centre is converted into the host's space. The host is the parent when there is
    // one, so the word is not tied to the board's own position.
    effects->initNomore(host, host->convertToNodeSpace(centre), 0.0f, file);
}

void Gamebody::radishes_shine() { diammondrank(); }

void Gamebody::diammondrank() {
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            // The loops stay on the board, so piece_at() does not give null here.
            if (piece_at(x, y)->colour != BALL_DIAMOND) continue;
            Sprite* glow = Sprite::create("play/item/luobo.png");
            glow->setPosition(cell_position(x, y));
            addChild(glow, 100);
            glow->runAction(ActionStar::create(0.3f, 0.0f, 0.0f, 0.0f, 0.0f, 1.04f));
            glow->runAction(FadeOut::create(0.3f));
        }
    }
}

void Gamebody::heart_sent(int x, int y, Vec2 from, float delay) { cell(x, y)->ball_delay_break(this, from, delay); }

void Gamebody::lightning(int from_x, int from_y, int to_x, int to_y) {
    const Vec2 from = cell_position(from_x, from_y);
    const Vec2 to = cell_position(to_x, to_y);
    Sprite* bolt = Sprite::create("play/effect/lightingline/1.png");
    // Anchored at the middle of its left edge, so the bolt turns about the starting cell and grows
    // from it.
    bolt->setAnchorPoint({0.0f, 0.5f});
    bolt->setPosition(from);
    const Vec2 d = to - from;
    // atan2(x, y) is the clockwise angle from straight up, and the picture lies along x, hence the
    // 90 taken off. A target to the right gives 90 - 90 = 0, one straight above gives -90.
    bolt->setRotation(std::atan2(d.x, d.y) * 180.0f / 3.1415925f - 90.0f);
    addChild(bolt, 100, kLightningTag + to_x * kSize + to_y);
    Animation* frames = Add_function::createWithFileName("play/effect/lightingline/", 0.05f, 3, 1, false);
    bolt->runAction(RepeatForever::create(Animate::create(frames)));
    const Size img = bolt->getContentSize();
    // The check avoids dividing by a missing picture's zero size. A picture 120 long is stretched
    // to 2 for cells 240 apart; its thickness becomes 8 % of the board's height.
    if (img.width > 0.0f && img.height > 0.0f)
        bolt->runAction(ScaleTo::create(0.2f, d.length() / img.width, board_size.height * 0.08f / img.height));
}

void Gamebody::lightning_over() {
    // Several bolts may strike one cell and share its tag, so each tag is searched until nothing
    // is left.
    for (int tag = kLightningTag; tag < kLightningTag + kCells; ++tag) {
        while (Node* bolt = getChildByTag(tag)) bolt->removeFromParentAndCleanup(true);
    }
}

void Gamebody::bomb_flames(int x, int y) {
    static constexpr Step kRays[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    // Eight flames, clockwise from straight up, each moving out along its ray.
    for (int i = 0; i < 8; ++i) {
        Sprite* flame = Sprite::create("play/effect/bombfire/1.png");
        flame->setPosition(cell_position(x, y));
        flame->setScale(2.0f);
        // Ray i lies 45 * i degrees clockwise from up, so kRays must keep its order: entry 3, {1,
        // -1}, belongs to 135 degrees.
        flame->setRotation(45.0f * static_cast<float>(i));
        addChild(flame, 200);
        const float h = flame->getContentSize().height;
        // The reach applies to each axis: with h = 20 a straight flame moves 100 units, a diagonal
        // one 141.4 across and 141.4 up or down.
        const float reach = (i % 2 == 0) ? 5.0f * h : 5.0f * 1.414f * h;
        const Vec2 out{static_cast<float>(kRays[i].dx) * reach, static_cast<float>(kRays[i].dy) * reach};
        Animation* frames = Add_function::createWithFileName("play/effect/bombfire/", 0.5f, 13, 1, false);
        flame->runAction(
            Spawn::create({Animate::create(frames), MoveBy::create(2.0f, out), ActionRemove::create(2.0f)}));
    }
}

void Gamebody::energy_add(int n) {
    if (BoardOwner* o = owner()) o->energy_add(n);
}

void Gamebody::win_now() {
    if (BoardOwner* o = owner()) o->win_init();
}

void Gamebody::tool_back_now() {
    if (BoardOwner* o = owner()) o->tool_back();
}

void Gamebody::energy_clean_now() {
    if (BoardOwner* o = owner()) o->energy_clean();
}

// The bar hangs in another node, so its position passes through world space into the board's.
// Without a bar on screen the pieces fly to the middle of the window's top edge.
Vec2 Gamebody::energy_target_position() const {
    if (energy_bar != nullptr && energy_bar->getParent() != nullptr)
        return convertToNodeSpace(energy_bar->getParent()->convertToWorldSpace(energy_bar->getPosition()));
    const Size win = Director::getInstance()->getWinSize();
    return convertToNodeSpace(Vec2{win.width / 2.0f, win.height});
}

// =================================================================================================
// Swaps
// =================================================================================================

bool Gamebody::is_pickable(const Ball* b) const {
    // A sprite whose red channel is below 255 is refused, so tinting a piece also locks it. With a
    // tool armed no piece can be chosen; onTouchesEnded() handles the tap instead.
    return b != nullptr && b != null_ball && b->movable && b->sprite != nullptr && b->sprite->getColor().r == 255 &&
           tool_armed == 0;
}

std::vector<Ball*> Gamebody::pieces_under(Vec2 p) const {
    const Size cell_size{board_size.width / kSize, board_size.height / kSize};
    std::vector<Ball*> found;
    for (BoardCell* c : cells) {
        Ball* b = drawn(c->ball);
        if (b == null_ball || b->sprite == nullptr) continue;
        Rect box = b->sprite->boundingBox();
        if (box.size.width <= 0.0f || box.size.height <= 0.0f) {  // no picture: the cell's square
            const Vec2 at = b->sprite->getPosition();
            // The sprite's position is its centre: with cells of 80 and a piece at x = 200 the
            // square runs from 160 to 240.
            box = Rect{Vec2{at.x - cell_size.width / 2.0f, at.y - cell_size.height / 2.0f}, cell_size};
        }
        if (box.containsPoint(p)) found.push_back(b);
    }
    return found;
}

void Gamebody::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    const Vec2 p = convertToNodeSpace(touches.front()->getLocation());
    touch_start = p;
    guide_touch();
    // Sprites overlap while pieces slide or bounce: every pickable piece under the finger counts.
    for (Ball* b : pieces_under(p)) {
        // choose() runs once per piece found, so a tap where two neighbours overlap can fill both
        // choices.
        if (is_pickable(b)) choose(b);
    }
}

void Gamebody::choose(Ball* b) {
    // Scaling to zero leaves the hint's visible flag set, so update_hint() does not start it again
    // until it has been hidden once. This happens even if the piece turns out not to be swappable.
    hint_sprite->setScale(0.0f);
    if (!b->swappable) return;
    play("sound/select.mp3");
    if (first_ball == nullptr) {
        first_ball = b;
    } else if (second_ball == nullptr && b != first_ball) {
        // A neighbour completes the pair; a piece further away becomes the new first choice.
        // Tapping the first piece again, or tapping when the pair is full, changes nothing.
        if (checknear(first_ball, b))
            second_ball = b;
        else
            first_ball = b;
    }
}

// Turns a drag into the second choice. A touch_start.x of 0 stands for no touch, which is how
// onTouchesEnded() leaves it.
void Gamebody::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty() || drag_done || first_ball == nullptr || second_ball != nullptr || touch_start.x == 0.0f)
        return;
    const Vec2 p = convertToNodeSpace(touches.front()->getLocation());
    const float dx = p.x - touch_start.x;
    const float dy = p.y - touch_start.y;
    Step dir{0, 0};
    // The horizontal direction is tested first and wins: a drag of (12, 30) chooses the right
    // neighbour, not the upper one.
    if (dx >= kDragDistance)
        dir = {1, 0};
    else if (dx <= -kDragDistance)
        dir = {-1, 0};
    else if (dy >= kDragDistance)
        dir = {0, 1};
    else if (dy <= -kDragDistance)
        dir = {0, -1};
    else
        return;
    // Set before the neighbour is checked: a drag towards an edge or a locked piece is used up
    // too, and the finger must lift before the next try.
    drag_done = true;
    Ball* n = ball_at(first_ball->col + dir.dx, first_ball->row + dir.dy);
    if (n != nullptr && n->movable && n->swappable && n->sprite != nullptr && n->sprite->getColor().r == 255)
        second_ball = n;
}

void Gamebody::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    // Reset ahead of the early return, so the next drag starts fresh whether or not a tool is
    // armed.
    touch_start = Vec2{0.0f, 0.0f};
    drag_done = false;
    if (touches.empty() || tool_armed == 0) return;
    for (Ball* b : pieces_under(convertToNodeSpace(touches.front()->getLocation()))) {
        // The first movable piece in cell order takes the tool, and the return keeps one tap from
        // using it on several overlapping pieces.
        if (b->movable) {
            use_armed_tool(b);
            return;
        }
    }
}

// =================================================================================================
// Tools
// =================================================================================================

void Gamebody::tool_use(int k) {
    PropsPackage* props = PropsPackage::shareInstance();
    // Consumed before the labels are written, so they show what is left. k = 2 takes one bomb and
    // rewrites only the second label.
    if (k >= 1 && k <= 3) props->consumProp(kToolTypes[k - 1], 1);
    for (int i = 0; i < 3; ++i) {
        if ((k == 0 || k == i + 1) && tool_labels[i] != nullptr)
            tool_labels[i]->setString(format("%d", props->getPropsTotalNum(kToolTypes[i])));
    }
}

void Gamebody::add_tool(int t) {
    if (t < 1 || t > 3) return;
    const ToolGrant& grant = kToolGrants[t - 1];
    PropsPackage::shareInstance()->addProp(grant.type, PROP_KIND_REWARD, 1);
    // A missing bar or button only costs the flying icon; the tool has already been added to the
    // inventory.
    Node* bar = getParent() != nullptr ? getParent()->getChildByTag(kToolBarTag) : nullptr;
    Node* button = bar != nullptr ? bar->getChildByTag(grant.button_tag) : nullptr;
    if (button != nullptr) {
        Sprite* icon = Sprite::create(grant.image);
        const Size s = button->getContentSize();
        icon->setPosition(s.width / 2.0f, s.height / 2.0f);
        button->addChild(icon, 100);
        icon->runAction(
            Spawn::create({FadeOut::create(0.5f), ScaleBy::create(0.5f, 1.5f), ActionRemove::create(0.5f)}));
    }
    if (BoardOwner* o = owner()) o->help_tool(grant.help);
    // 0 refreshes the labels without consuming; passing t would use up a tool.
    tool_use(0);
}

// =================================================================================================
// Tutorial
// =================================================================================================

namespace {

enum class GuideAct { Swap, Message, MessageLow, Leave };

// One row of the demonstration: it runs once wait seconds have passed since the previous row and,
// if stable is set, check_allstop() agrees. The coordinates matter only to Swap; next names the
// following row by its step, not by its index.
struct GuideStep {
    int step;
    float wait;
    bool stable;
    GuideAct act;
    int x1, y1, x2, y2;
    int next;
};

// Entered at step 2, since bigguide_tick() makes the first swap itself. Each swap meets the board
// as the earlier ones left it, so rows cannot be reordered or dropped freely.
const GuideStep kGuideSteps[] = {
    {2, 1.5f, false, GuideAct::Swap, 3, 5, 3, 6, 3},     {3, 1.5f, false, GuideAct::Swap, 4, 5, 4, 4, 4},
    {4, 1.5f, false, GuideAct::Swap, 3, 4, 3, 3, 5},     {5, 1.5f, false, GuideAct::Swap, 3, 2, 4, 2, 101},
    {101, 0.0f, true, GuideAct::Message, 0, 0, 0, 0, 6}, {6, 4.0f, false, GuideAct::Swap, 1, 1, 1, 0, 7},
    {7, 0.1f, false, GuideAct::Swap, 6, 1, 6, 0, 8},     {8, 2.0f, false, GuideAct::Swap, 2, 0, 2, 1, 9},
    {9, 2.0f, false, GuideAct::Swap, 3, 0, 3, 1, 102},   {102, 0.0f, true, GuideAct::MessageLow, 0, 0, 0, 0, 10},
    {10, 4.0f, false, GuideAct::Swap, 2, 2, 3, 2, 11},   {11, 2.0f, true, GuideAct::Swap, 7, 4, 7, 5, 12},
    {12, 5.0f, true, GuideAct::Leave, 0, 0, 0, 0, 13},
};

}  // namespace

void Gamebody::bigguide_init() {
    guide_time = 0.0f;
    guide_started = false;
    guide_step = 0;
    guide_step_time = 0.0f;
    guide_elapsed = 0.0f;
    guide_swaps_started = false;
    guide_second_text = false;
    const Size win = Director::getInstance()->getWinSize();
    guide_panel = Sprite::create("firsttalk/bg.png");
    guide_panel->setPosition(win.width * 0.55f, win.height * 0.40f);
    const float panel_w = guide_panel->getContentSize().width;
    // Fits the panel to 80 % of the window's width: 0.64 for a panel of 800 in a window of 640.
    // Face and text are placed in the panel's unscaled size and shrink with it.
    if (panel_w > 0.0f) guide_panel->setScale(0.8f * win.width / panel_w);
    addChild(guide_panel, 100);
    const Size ps = guide_panel->getContentSize();
    guide_face = Sprite::create("firsttalk/face_happy.png");
    guide_face->setPosition(0.0f, ps.height * 0.55f);
    guide_panel->addChild(guide_face, 2);
    guide_text = Sprite::create("firsttalk/10.png");
    guide_text->setPosition(ps.width * 0.55f, ps.height * 0.50f);
    guide_panel->addChild(guide_text, 1);
    for (Sprite* s : {guide_panel, guide_face, guide_text}) s->setOpacity(0);
    schedule([this](float dt) { bigguide_tick(dt); }, "bigguide");
}

void Gamebody::bigword_appear() {
    for (Sprite* s : {guide_panel, guide_face, guide_text}) {
        if (s == nullptr) continue;
        // One showing lasts 0.5 + 3 + 0.5 = 4 seconds. The 4 and 8 second marks in
        // bigguide_tick(), and the waits of steps 6 and 10, rest on this length.
        s->runAction(Sequence::create({FadeTo::create(0.5f, 255), DelayTime::create(3.0f), FadeTo::create(0.5f, 0)}));
    }
    play("sound/hint_beep.mp3");
}

void Gamebody::guide_touch() {}

// Fills the same two fields as a player's touches, without the checks that choose() makes.
void Gamebody::guide_swap(int x1, int y1, int x2, int y2) {
    first_ball = ball_at(x1, y1);
    second_ball = ball_at(x2, y2);
}

void Gamebody::guide_message(const char* text, const char* face) {
    Add_function::setTextureByFile(guide_text, text);
    Add_function::setTextureByFile(guide_face, face);
    bigword_appear();
}

void Gamebody::bigguide_tick(float dt) {
    guide_time += dt;
    // init() switches touch off, so the demonstration begins on the first tick that finds it on
    // again.
    if (!guide_started && isTouchEnabled()) {
        guide_started = true;
        bigword_appear();
    }
    if (!guide_started) return;
    guide_elapsed += dt;
    hint_timer = 0.0f;
    // Repeated on each tick, so touch switched on elsewhere does not let the player into the
    // demonstration.
    setTouchEnabled(false);
    if (guide_elapsed >= 4.0f && !guide_second_text) {
        guide_second_text = true;
        Add_function::setTextureByFile(guide_text, "firsttalk/11.png");
        bigword_appear();
    }
    if (guide_elapsed >= 8.0f && !guide_swaps_started) {
        guide_swaps_started = true;
        guide_swap(3, 6, 4, 6);
        guide_step = 2;
        calm_time = 0.0f;
        guide_step_time = 0.0f;
    }
    if (!guide_swaps_started) return;
    guide_step_time += dt;
    const auto step = std::find_if(std::begin(kGuideSteps), std::end(kGuideSteps),
                                   [this](const GuideStep& s) { return s.step == guide_step; });
    // Step 13 has no row: after Leave the demonstration idles here, and the scene change is asked
    // for only once.
    if (step == std::end(kGuideSteps)) return;
    if (guide_step_time < step->wait || (step->stable && !check_allstop())) return;
    switch (step->act) {
        case GuideAct::Swap:
            guide_swap(step->x1, step->y1, step->x2, step->y2);
            break;
        case GuideAct::Message:
            guide_message("firsttalk/12.png", "firsttalk/face_panda.png");
            break;
        case GuideAct::MessageLow: {
            // Under the board, above the window's bottom edge: the board's own (55 %, -60 %) lies off screen.
            const Size win = Director::getInstance()->getWinSize();
            guide_panel->setPosition(convertToNodeSpace(Vec2{win.width * 0.55f, win.height * 0.12f}));
            guide_message("firsttalk/13.png", "firsttalk/face_happy.png");
            break;
        }
        case GuideAct::Leave:
            if (BoardOwner* o = owner()) o->replaceScene();
            break;
    }
    guide_step_time = 0.0f;
    guide_step = step->next;
}

// =================================================================================================
// Cell access
// =================================================================================================

Matrix* Gamebody::cell(int x, int y) const { return static_cast<Matrix*>(cell_at(x, y)); }

Ball* Gamebody::ball_at(int x, int y) const { return drawn(piece_at(x, y)); }

// Null without a parent or when the parent is of another kind, so callers must check. It is looked
// up at each call and follows a change of parent.
BoardOwner* Gamebody::owner() const { return dynamic_cast<BoardOwner*>(getParent()); }
