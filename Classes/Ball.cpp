/*
 * Draws one board piece and keeps its picture in step with the state held in Piece. init takes the
 * cell, builds the sprite and hangs the overlays on it, so the animations return without drawing
 * until it has run. The hits call the Piece rule before they change the picture, so the look
 * follows the new state. Moves that have a new resting place record it in target at once and let
 * the sprite catch up. Animations that end a piece finish in clean, and their last action holds a
 * reference to the Ball until then.
 */
#include "Ball.h"
#include "Layout.h"

#include "ActionRemove.h"
#include "ActionStar.h"
#include "Add_function.h"
#include "Gamebody.h"

#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

using namespace engine;

namespace {

/// Pictures of the kinds that do not depend on colour, tool or level.
const std::map<int, const char*> kKindImages = {
    {BALL_STONE, "play/item/stone.png"}, {BALL_WALL, "play/item/wall.png"},     {BALL_NOCOLOR, "play/item/nocolor.png"},
    {BALL_FIRE, "play/item/fire.png"},   {BALL_DIAMOND, "play/item/luobo.png"}, {21, "play/item/luobo.png"},
    {22, "play/item/luobo.png"},         {BALL_NULL, "play/item/wall.png"},
};

/// The colour whose pictures a piece code shows: 1..6 as is, anything else as 6.
int picture_colour(int code) { return (code >= 1 && code <= 6) ? code : 6; }

// The buffer holds 199 characters and the terminator; snprintf cuts longer text instead of writing
// past the end. The pattern must take exactly one int: "play/item/ball/%d_1.png" with 3 gives
// play/item/ball/3_1.png.
std::string format(const char* pattern, int n) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

/// Rotation that points a dragon segment at a link: up, right, down, left.
float link_angle(bool up, bool right, bool down, bool left, float fallback) {
    // Later tests overwrite earlier ones, so with several links set the last one wins: up and left
    // together give 270. With no link set the fallback comes back unchanged.
    float angle = fallback;
    if (up) angle = 0.0f;
    if (right) angle = 90.0f;
    if (down) angle = 180.0f;
    if (left) angle = 270.0f;
    return angle;
}

void play_effect(const char* file) { AudioEngine::getInstance()->playEffect(file); }

}  // namespace

Ball::Ball() = default;

// Only sprite was retained by this object. The cover, bomb icon and label belong to the node tree
// below it and must not be released here.
Ball::~Ball() {
    if (sprite != nullptr) sprite->release();
}

// ---- sprite -----------------------------------------------------------------------------------

std::string Ball::image_file() const {
    // The first match wins, so the order matters: a piece of colour 3 with tool above 0 shows
    // tool/3.png even when dragon_head is set. Wood levels are clamped, so level 0 shows picture 1
    // and level 5 shows picture 3. A code that no test and no table entry covers ends up with the
    // ball picture of colour 6.
    if (colour >= 1 && colour <= 6 && tool > 0) return format("play/item/tool/%d.png", colour);
    if (colour >= 1 && colour <= 6 && dragon_head) return format("play/item/dragon/%d.png", colour);
    if (colour == BALL_WOOD) return format("play/item/wood/%d.png", std::clamp(wood_level, 1, 3));
    if (colour == BALL_DRAGON) return dragon_tail ? "play/item/dragon/tail.png" : "play/item/dragon/body.png";
    const auto found = kKindImages.find(colour);
    if (found != kKindImages.end()) return found->second;
    return format("play/item/ball/%d_1.png", picture_colour(colour));
}

Gamebody* Ball::board() const { return dynamic_cast<Gamebody*>(layer); }

Node* Ball::sprite_parent() const {
    Gamebody* body = board();
    return body != nullptr && body->piece_box != nullptr ? body->piece_box : layer;
}

// The cell is stored first, then any sprite from an earlier init is taken off its parent and
// released, so a piece can be initialised again without leaving its old picture on the board.
void Ball::init(Node* board_layer, int x, int y) {
    layer = board_layer;
    take_cell(x, y);
    if (sprite != nullptr) {
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
    }
    sprite = Sprite::create(image_file());
    // This reference keeps the sprite usable after clean has removed it from its parent; the
    // destructor or the next init gives it back.
    sprite->retain();
    stand_in_when_missing(image_file());
    // Walls go in at z 0 and the other pieces at z 1, so a piece passing over a wall is drawn
    // above it.
    if (Node* parent = sprite_parent()) parent->addChild(sprite, colour == BALL_WALL ? 0 : 1);
    if (colour == BALL_NULL) sprite->setVisible(false);
    sprite->setScale(1.0f);
    if (dragon_head || dragon_tail) rotate_by_links();
    if (cover_level >= 1 && (kind == "ice" || kind == "lock")) add_cover_overlay();
    if (is_timebomb) add_bomb_overlay();
    if (sturdy) add_child_picture("play/item/sturdy.png", 2);
    if (net) add_child_picture("play/item/net.png", 2);
}

// A piece picture that cannot be had would leave its colour invisible and still matchable: a square of the
// colour with a white ring in it stands in (grey for pieces of no colour), and the file is named once.
void Ball::stand_in_when_missing(const std::string& file) {
    // Dropping the old square first keeps repeated calls from stacking squares, and removes it
    // once the sprite has a texture.
    sprite->removeChildByTag(kStandInTag);
    if (sprite->getTexture() != nullptr || colour == BALL_NULL) return;
    static std::set<std::string> told;  // forgotten with the director, as the picture cache is
    // The initialiser of a function static runs once, so the teardown step is registered a single
    // time however many pieces lack a picture.
    static const bool forgets = (engine::Director::addTeardownStep([] { told.clear(); }), true);
    (void)forgets;
    // insert reports true only for a name not yet in the set, which limits the log to one line per
    // file.
    if (told.insert(file).second)
        engine::log("Ball: %s cannot be had; its pieces are drawn as a marked square of their colour", file.c_str());
    static const Color4B kColours[] = {{150, 150, 150, 255}, {230, 50, 60, 255}, {245, 140, 30, 255},
                                       {245, 210, 40, 255},  {60, 180, 70, 255}, {40, 130, 230, 255},
                                       {150, 80, 210, 255}};
    const Color4B fill = colour >= 1 && colour <= 6 ? kColours[colour] : kColours[0];
    auto* stand_in = Node::create();
    stand_in->setTag(kStandInTag);
    // Three nested squares of 80, 48 and 32 units: the white one shows only between the other two,
    // as a ring 8 units wide on each side. They must be added from largest to smallest, or a
    // larger one would cover the rest.
    const struct {
        float size;
        Color4B colour;
    } squares[] = {{kStandInSize, fill}, {0.6f * kStandInSize, {255, 255, 255, 255}}, {0.4f * kStandInSize, fill}};
    for (const auto& square : squares) {
        auto* part = ColorLayer::create(square.colour, square.size, square.size);
        // Moving each square back by half its size centres all three on the same point, the origin
        // of stand_in.
        part->setPosition(-square.size / 2.0f, -square.size / 2.0f);
        stand_in->addChild(part);
    }
    // A negative z puts the square behind the overlays, so ice, nets or a bomb stay visible on it.
    sprite->addChild(stand_in, -1);
}

void Ball::add_child_picture(const char* file, int z) {
    Sprite* picture = Sprite::create(file);
    picture->setPosition(percentOf(sprite, 50.0f, 50.0f));
    sprite->addChild(picture, z);
}

// The present rotation is passed as the fallback, so a segment without links keeps the angle it
// has.
void Ball::rotate_by_links() {
    sprite->setRotation(link_angle(dragon_up, dragon_right, dragon_down, dragon_left, sprite->getRotation()));
}

void Ball::add_cover_overlay() {
    const std::string file = format(kind == "ice" ? "play/item/ice/%d.png" : "play/item/lock/%d.png", cover_level);
    cover = Sprite::create(file);
    // As a child the cover inherits the sprite's scale; the inverse cancels it. At a sprite scale
    // of 0.5 the cover gets 2.0 and appears at its own size.
    cover->setScale(1.0f / sprite->getScale());
    cover->setPosition(percentOf(sprite, 50.0f, 50.0f));
    sprite->addChild(cover);
}

void Ball::add_bomb_overlay() {
    bomb_icon = Sprite::create("play/item/timebomb/timebomb.png");
    bomb_icon->setPosition(percentOf(sprite, 50.0f, 50.0f));
    sprite->addChild(bomb_icon);
    // The label hangs on the icon and the icon on the sprite, so both follow the piece through its
    // moves without further code.
    bomb_label = Add_function::createDigits(format("%d", bomb_count), "play/item/timebomb/number.png", 10, '0');
    bomb_label->setAnchorPoint({0.5f, 0.5f});
    bomb_icon->addChild(bomb_label);
    place_bomb_label();
}

// Does nothing on a piece without a bomb, which lets bombtime_move call it unconditionally.
void Ball::place_bomb_label() {
    if (bomb_label != nullptr && bomb_icon != nullptr) bomb_label->setPosition(percentOf(bomb_icon, 50.0f, 23.0f));
}

// ---- conversions and hits ---------------------------------------------------------------------

void Ball::ball_changetonormal(int c) {
    // The state changes even when there is no sprite; only the look is skipped.
    Piece::ball_changetonormal(c);
    if (sprite == nullptr) return;
    const std::string file = format("play/item/ball/%d_1.png", picture_colour(c));
    Add_function::setTextureByFile(sprite, file.c_str());
    stand_in_when_missing(file);
    // A dragon segment may have been turned by rotate_by_links; an ordinary ball is shown upright.
    sprite->setRotation(0.0f);
    Sprite* flash = Sprite::create("play/effect/nocolorbreak/1.png");
    flash->setPosition(percentOf(sprite, 50.0f, 50.0f));
    sprite->addChild(flash);
    // Ten frames of 0.05 s last 0.5 s, the same time after which ActionRemove takes the flash
    // away. Change one and the other has to follow, or the flash is cut short or lingers.
    Animation* frames = Add_function::createWithFileName("play/effect/nocolorbreak/", 0.05f, 10, 1, false);
    flash->runAction(Spawn::create({Animate::create(frames), ActionRemove::create(0.5f)}));
}

void Ball::wood_break() {
    Piece::wood_break();
    // wood_level is read after the base call, so the picture is that of the level left; at 0 the
    // old picture stays.
    if (wood_level > 0 && sprite != nullptr)
        Add_function::setTextureByFile(sprite, format("play/item/wood/%d.png", wood_level).c_str());
    play_effect("sound/wooden_block_smashed.mp3");
    for (int i = 0; i < 5; ++i) {
        const char* file =
            lrand48() == 0 ? "play/item/particle/wood_particle2.png" : "play/item/particle/wood_particle1.png";
        throw_particle(file, 1.0f, ActionStar::create(5.0f, 10.0f, 10.0f, 0.5f, 0.0f, 1.0f));
    }
}

void Ball::downgrading() {
    // Read before the base call, so the choice of pictures and sound below does not depend on what
    // that call does to kind.
    const bool ice = (kind == "ice");
    Piece::downgrading();
    if (cover_level >= 1) {
        if (cover != nullptr)
            Add_function::setTextureByFile(cover, ice ? "play/item/ice/1.png" : "play/item/lock/1.png");
    } else {
        // The sprite's child list owns the cover, so the pointer is cleared together with the
        // removal; later hits test it for null.
        if (cover != nullptr) cover->removeFromParentAndCleanup(true);
        cover = nullptr;
    }
    const char* pattern = ice ? "play/particle/ice_particle/%d.png" : "play/particle/lock_particle/%d.png";
    // Eight fragments, one for each of the pictures 1 to 8. ActionStar removes each one after 3 s.
    for (int i = 1; i <= 8; ++i)
        throw_particle(format(pattern, i).c_str(), 2.0f, ActionStar::create(3.0f, 6.0f, 6.0f, 0.4f, 0.0f, 1.0f));
    play_effect(ice ? "sound/icebreak.mp3" : "sound/unlock.mp3");
}

// The particle is added to the layer, not to the sprite, so it flies on after the piece itself is
// gone. Its removal is left to burst, which must therefore be an action that removes its target.
void Ball::throw_particle(const char* file, float scale, ActionStar* burst) {
    if (layer == nullptr || sprite == nullptr) return;
    Sprite* particle = Sprite::create(file);
    particle->setPosition(sprite->getPosition());
    particle->setScale(scale);
    particle->setRotation(static_cast<float>(rand01() * 360.0));
    layer->addChild(particle, 10);
    particle->runAction(burst);
}

void Ball::bombtime_move() {
    Piece::bombtime_move();
    if (bomb_label != nullptr) bomb_label->setString(format("%d", bomb_count));
    place_bomb_label();
}

void Ball::movable_lock(float t) { busy_for(t, false); }

void Ball::movable_true() {
    movable = true;
    if (sprite != nullptr) sprite->setPosition(target);
}

// Callers must have checked sprite, which is used here without a test. The z order is carried over
// to the new parent.
void Ball::leave_piece_box() {
    if (layer == nullptr || sprite->getParent() == layer) return;
    // The box shares the layer's coordinates, so the sprite keeps its place.
    RefPtr<Sprite> keep(sprite);
    sprite->removeFromParentAndCleanup(false);
    layer->addChild(sprite, sprite->getZOrder());
}

void Ball::clean() {
    RefPtr<Ball> keep(this);  // the running action may hold the last reference
    if (sprite == nullptr) return;
    sprite->stopAllActions();
    sprite->removeFromParentAndCleanup(true);
}

void Ball::to_clean() {
    if (sprite == nullptr) return;
    RefPtr<Ball> self(this);
    // The captured reference keeps the Ball alive through the one-second fade, even if the board
    // lets go of it meanwhile.
    sprite->runAction(Sequence::create({FadeOut::create(1.0f), Invoke::create([self] { self->sleep_clean(); })}));
}

void Ball::sleep_clean() { clean(); }

void Ball::hitsound() { play_effect("sound/knock.mp3"); }

// ---- animations -------------------------------------------------------------------------------

float Ball::window_height() const { return Director::getInstance()->getWinSize().height; }

// For colour 3 and first 3 the frames are 3_3.png and 3_4.png.
Animation* Ball::colour_frames(int first, float delay) const {
    const std::string prefix = format("play/item/ball/%d_", picture_colour(colour));
    return Add_function::createWithFileNameFrist(prefix.c_str(), delay, first, 2, 1, false);
}

void Ball::Action_fallto(Vec2 p, float d, float b, float t) {
    // The busy time covers the delay and the fall but not the bounce b, so the piece counts as
    // landed while it still bounces. It is set before the sprite test, so timing does not depend
    // on the picture.
    busy_for(t + d, true);
    target = p;
    if (sprite == nullptr) return;
    sprite->stopAllActions();
    // The bounce height grows with the fall time: with a window 1000 high and d of 0.2 it is 10
    // units.
    const Vec2 bounce{0.0f, window_height() * 5.0f * d / 100.0f};
    sprite->runAction(Sequence::create({
        DelayTime::create(t),
        EaseIn::create(MoveTo::create(d, p), 2.0f),
        MoveBy::create(b, bounce),
        MoveBy::create(b, bounce * -1.0f),
    }));
}

void Ball::Action_falltoremove(Vec2 p, float d, float t) {
    if (sprite == nullptr) return;
    // Lifts the sprite above its siblings while it falls out. The piece is not made movable again,
    // as the sequence ends in clean.
    sprite->setZOrder(1000);
    movable = false;
    target = p;
    RefPtr<Ball> self(this);
    sprite->runAction(Sequence::create({
        DelayTime::create(t),
        EaseIn::create(MoveTo::create(d, p), 2.0f),
        Invoke::create([self] { self->clean(); }),
    }));
}

void Ball::stop_bounce() {
    // A landed piece is at rest while its bounce still runs; moves set absolute positions, so the
    // bounce left running would pull the sprite back towards the old cell after the swap.
    sprite->stopAllActions();
}

void Ball::Action_moveto(Vec2 p, float d) {
    movable_lock(d);
    target = p;
    if (sprite == nullptr) return;
    stop_bounce();
    sprite->runAction(MoveTo::create(d, p));
}

// Half of d goes to each leg: 0.4 s means 0.2 s to a and 0.2 s to b. target is left alone, so b
// has to be the place already stored there, or movable_true will make the sprite jump.
void Ball::Action_moveto_back(Vec2 a, Vec2 b, float d) {
    movable_lock(d);
    if (sprite == nullptr) return;
    stop_bounce();
    sprite->runAction(Sequence::create({MoveTo::create(d / 2.0f, a), MoveTo::create(d / 2.0f, b)}));
}

void Ball::Action_removeby() {
    if (sprite == nullptr) return;
    RefPtr<Ball> self(this);
    // Three effects run side by side and each lasts 0.4 s: two colour frames of 0.2 s, eight burst
    // frames of 0.05 s, and the two scale steps that end in clean. Lengthen one and the others
    // need the same change.
    if (colour < 10) sprite->runAction(Animate::create(colour_frames(3, 0.2f)));
    if (layer != nullptr) {
        Sprite* burst = Sprite::create("play/break/1.png");
        burst->setPosition(sprite->getPosition());
        burst->setScale(0.5f);
        layer->addChild(burst, 4);
        Animation* frames = Add_function::createWithFileName("play/break/", 0.05f, 8, 1, false);
        burst->runAction(Spawn::create({Animate::create(frames), ActionRemove::create(0.4f)}));
    }
    sprite->runAction(Sequence::create({
        ScaleTo::create(0.2f, 1.0f),
        ScaleTo::create(0.2f, 0.0f),
        Invoke::create([self] { self->clean(); }),
    }));
    sprite->setZOrder(1);
    // Both flags drop at once, so the piece cannot be moved or swapped while it shrinks.
    movable = false;
    swappable = false;
}

void Ball::Action_cooldestoryed(Vec2 p, float d, float t) {
    if (sprite == nullptr) return;
    RefPtr<Ball> self(this);
    leave_piece_box();  // it flies to the energy bar, off the board
    const float lift = sprite->getContentSize().height / 2.0f;
    // The lift takes 0.1 s of d, so the piece arrives t + d seconds from now; d must be greater
    // than 0.1.
    sprite->runAction(Sequence::create({
        DelayTime::create(t),
        MoveBy::create(0.1f, Vec2{0.0f, lift}),
        EaseExponentialIn::create(MoveTo::create(d - 0.1f, p)),
        Invoke::create([self] { self->clean(); }),
    }));
    // The fade starts with the flight but lasts three times as long, so the piece has lost only
    // about a third of its opacity when clean removes it.
    sprite->runAction(Sequence::create({DelayTime::create(t), FadeOut::create(3.0f * d)}));
    sprite->setZOrder(1);
    if (colour < 10) sprite->runAction(Animate::create(colour_frames(3, 0.3f)));
    // Tilts by 30 - 60 * rand01() degrees: a draw of 0.25 gives 15, a draw of 0.75 gives -15. The
    // tilt starts now, without waiting for t.
    sprite->runAction(RotateBy::create(0.1f, static_cast<float>(30.0 - 60.0 * rand01())));
    movable = false;
    swappable = false;
}

void Ball::Action_blink() {
    if (sprite == nullptr) return;
    Animation* frames = colour_frames(1, 0.2f);
    frames->setRestoreOriginalFrame(true);  // a blink must not leave the piece with its eyes shut
    sprite->runAction(Animate::create(frames));
}
