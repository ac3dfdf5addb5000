/*
 * Runs the rules of a match-three board of 8 by 8 cells: it reads a level, deals the pieces and,
 * with each step, resolves swaps, gravity, matches, bombs, hints and reshuffles. load_level or
 * copy_for_look_ahead must fill the cells before the first step. Swaps are only chosen from
 * outside and strikes mostly just mark pieces; the removal pass of a step scores and clears what
 * is marked, and the next gravity pass closes the gaps. Delayed effects are booked against now_
 * and run at the end of a step. Empty cells all share one marker piece, null_ball.
 */
#include "BoardModel.h"

#include "CountMath.h"
#include "RandomDraw.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceFinder.h"
#include "engine/storage/UserStore.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>

using engine::Size;
using engine::Vec2;

// These three stand outside the class, so all boards in the program share them: the cell the
// lightning last reached and the colour it follows. energy_hammer2 sets them and each hop moves
// the cell on.
int hammerx = 0;
int hammery = 0;
int hammerenergykind = 0;

namespace {

constexpr float kHintInterval = 5.0f;      // idle seconds between hint searches
constexpr float kRadishInterval = 10.0f;   // seconds between radish highlights
constexpr float kCalmForCombo = 0.7f;      // calm seconds that end a cascade
constexpr float kCalmForDeadBoard = 2.0f;  // calm seconds before a dead board is announced
// A board whose fixed cells allow no swap however it is dealt (damaged content) would otherwise deal for ever with
// touches off, and the clock, which runs only with touches on, would never end the level.
constexpr int kMaxDeadDeals = 5;
constexpr float kBlinkInterval = 0.5f;  // seconds between idle blinks
constexpr float kOneMinute = 60.0f;
constexpr int kLowMoves = 5;
constexpr int kMaxFillDraws = 100;     // colour draws per cell before a line is accepted
constexpr int kMaxMissionDraws = 500;  // level draws of the mission picker
// Bounds of the level-line values: far beyond any level, and small enough that no count or score
// derived from them can overflow.
constexpr int kMaxLevelSeconds = 24 * 60 * 60;
constexpr int kMaxRadishTarget = 999;
constexpr int kMaxBombCounter = 999;
constexpr int kMaxMoves = 100000;
constexpr int kIcePoints = 1000;         // per ice or lock layer
constexpr float kHeartFlight = 1.0f;     // seconds a strike heart flies to its cell
constexpr double kTimeEpsilon = 1e-6;    // booked calls fall due as the engine's timers do
constexpr float kReshuffleBlock = 2.5f;  // seconds a reshuffle keeps the touches off
constexpr int kUnknownColour = 0;        // a look-ahead's new pieces: no colour, they match nothing

/// A random colour code below or at count.
constexpr const char* kLevelTable = "data/level/config.txt";

// Counts a last line that has no newline at its end too: two lines give 2 with or without a
// closing newline, and an empty text gives 0.
int line_count(const std::string& text) {
    const auto breaks = std::count(text.begin(), text.end(), '\n');
    return static_cast<int>(breaks) + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

int colour_draw(int count) { return static_cast<int>(rand01() * count + 1); }

// The pattern must hold exactly one %d, and format2 needs two. The buffer cuts the text at 199
// characters.
std::string format(const char* pattern, int n) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

std::string format2(const char* pattern, int a, int b) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Only codes 1 to 9 can form lines, score and tint. Level data is clamped to at most 9 colours, so
// each drawn colour passes this test.
bool is_colour(int code) { return code >= 1 && code <= 9; }

/// Points of one piece removed by a run of run_length during cascade step combo.
int piece_points(int run_length, int combo) {
    // A three is worth 50 a piece, a four 75 and a five 100. Each cascade step after the first
    // adds 25, so a piece of a four in step 3 brings 75 + 50 = 125.
    const int base = run_length <= 3 ? 50 : 25 * run_length - 25;
    return base + 25 * (combo - 1);
}

/// Points of one wood layer broken during cascade step combo.
int wood_points(int combo) { return 1500 * combo - 500; }

// ---- tile codes ---------------------------------------------------------------------------------

struct Links {
    bool up, right, down, left;
};

/// Dragon heads 16..19 and tails 20..23 link to one side each.
constexpr Links kHeadLinks[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
// The columns follow Links: up, right, down, left. Tail 20 links down, 21 left, 22 up and 23
// right, each opposite to the head code four below it.
constexpr Links kTailLinks[4] = {{0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}};
/// Dragon bodies 24..34.
constexpr Links kBodyLinks[11] = {
    {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 0}, {1, 1, 0, 0}, {0, 1, 0, 1}, {1, 0, 1, 0},
    {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 1},
};

using TileOp = void (*)(BoardModel& body, Piece* b, int code);

struct TileRule {
    int first;
    int last;
    TileOp apply;
};

// apply_tile takes the first range that holds the code, so ranges must not overlap. Where a rule
// passes on a level or a tool, it is the offset in its range plus one: codes 3, 4 and 5 give wood
// of level 1, 2 and 3, and codes 38 and 39 give locks of level 1 and 2.
const TileRule kTileRules[] = {
    {0, 0, [](BoardModel&, Piece* b, int) { b->init_BalltoNull(); }},
    {1, 1, [](BoardModel&, Piece* b, int) { b->init_BalltoStone(); }},
    {2, 2, [](BoardModel&, Piece* b, int) { b->init_BalltoWall(); }},
    {3, 5, [](BoardModel&, Piece* b, int code) { b->init_BalltoWood(code - 2); }},
    {6, 6, [](BoardModel& g, Piece* b, int) { b->init_BalltoTimebomb(g.timebomb_start); }},
    {7, 7, [](BoardModel&, Piece* b, int) { b->init_BalltoNocolor(); }},
    {8, 10, [](BoardModel&, Piece* b, int code) { b->init_BalltoTool(code - 7); }},
    {11, 11, [](BoardModel&, Piece* b, int) { b->init_BalltoTool(static_cast<int>(3 * rand01() + 1)); }},
    {12, 14, [](BoardModel&, Piece* b, int code) { b->init_BalltoTool(code - 11); }},
    {15, 15, [](BoardModel&, Piece* b, int) { b->init_BalltoNullball(); }},
    {16, 19,
     [](BoardModel&, Piece* b, int code) {
         const Links& l = kHeadLinks[code - 16];
         b->init_BalltoDragon(0, l.up, l.right, l.down, l.left);
     }},
    {20, 23,
     [](BoardModel&, Piece* b, int code) {
         const Links& l = kTailLinks[code - 20];
         b->init_BalltoDragon(2, l.up, l.right, l.down, l.left);
     }},
    {24, 34,
     [](BoardModel&, Piece* b, int code) {
         const Links& l = kBodyLinks[code - 24];
         b->init_BalltoDragon(1, l.up, l.right, l.down, l.left);
     }},
    {35, 35, [](BoardModel&, Piece* b, int) { b->init_BalltoFire(); }},
    {36, 36, [](BoardModel&, Piece* b, int) { b->init_BalltoNet(); }},
    {37, 37, [](BoardModel&, Piece* b, int) { b->init_BalltoHardwall(); }},
    {38, 39, [](BoardModel&, Piece* b, int code) { b->init_BalltoLock(code - 37); }},
    {40, 41, [](BoardModel&, Piece* b, int code) { b->init_BalltoIce(code - 39); }},
    {42, 43, [](BoardModel&, Piece* b, int) { b->init_BalltoDiamond(); }},
};

/// The mission picker's rotation: the store value after k, and the two level kinds it wants.
struct MissionStep {
    // Stored for the following mission, so the kinds change from one mission to the next. After
    // the third entry the store holds 3, which mission_init handles by itself and sets back to 0.
    int next;
    int kind_a;
    int kind_b;
};
constexpr MissionStep kMissionSteps[3] = {{1, 1, 4}, {2, 2, 5}, {3, 3, 6}};

/// Chain sounds of horizontal runs by cascade step.
const char* chain_sound(int combo) {
    switch (combo) {
        case 3:
        case 9:
            return "sound/chain1.mp3";
        case 5:
        case 11:
            return "sound/chain2.mp3";
        case 7:
            return "sound/chain3.mp3";
        // Null means that this step has no chain sound; start_run tests for it before playing.
        default:
            return nullptr;
    }
}

struct Step {
    int dx, dy;
};
/// Splash order: right, left, up, down.
constexpr Step kSplashOrder[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

/// The neighbour a dragon link points at.
struct LinkStep {
    // A pointer to the link flag lets one loop test the four sides of any piece. Rows grow
    // upwards, so up is dy = 1.
    bool PieceState::*flag;
    int dx, dy;
};
constexpr LinkStep kLinkSteps[4] = {{&PieceState::dragon_left, -1, 0},
                                    {&PieceState::dragon_right, 1, 0},
                                    {&PieceState::dragon_up, 0, 1},
                                    {&PieceState::dragon_down, 0, -1}};

engine::UserStore* store() { return engine::UserStore::getInstance(); }

}  // namespace

// =================================================================================================
// Cells
// =================================================================================================

BoardCell* BoardModel::make_cell() {
    // The new piece arrives with one reference and set_ball adds the cell's own. Releasing the
    // first leaves the cell as the sole owner, so the piece goes when the cell lets go of it.
    auto* c = new BoardCell();
    Piece* b = make_piece();
    c->set_ball(b);
    b->release();
    return c;
}

// =================================================================================================
// Lifecycle and tick
// =================================================================================================

BoardModel::BoardModel() = default;

BoardModel::~BoardModel() { release_cells(); }

// Slots and marker are set to null as they are let go, so a second call does nothing. The
// destructor and copy_for_look_ahead both rely on that.
void BoardModel::release_cells() {
    for (BoardCell*& c : cells) {
        if (c != nullptr) c->discard();
        c = nullptr;
    }
    if (null_ball != nullptr) null_ball->release();
    null_ball = nullptr;
}

// Feeds srand48 when level 0 is loaded, right before the colours are drawn. Other levels leave the
// generator as it is.
long BoardModel::demonstration_seed = 6007304;

// The order matters: mission_init may replace the level number, readmap_kind needs that number to
// find the colour count, the fill needs the count, and the level map then turns some of the filled
// pieces into obstacles. Dragons are linked last, once their tiles stand on the board.
void BoardModel::load_level() {
    null_ball = make_piece();
    null_ball->init_BalltoNull();
    hints_enabled = store()->getIntegerForKey("setshow", 0) == 0;
    level = store()->getIntegerForKey("level", 0);
    // A stored number outside 0..200 falls back to level 1, except the mission marker, which
    // mission_init turns into a real level.
    if (level != kMissionLevel && (level < 0 || level > 200)) level = 1;
    mission_init();
    colour_count = 5;
    readmap_kind(level);

    // This one piece stands for every empty cell. Code tells an empty cell by comparing the
    // pointer with null_ball, so no second marker may exist on a board. It cannot be hit, swapped
    // or dropped, and colour 0 keeps it out of all lines.
    null_ball->take_cell(1000, 1000);
    null_ball->colour = 0;
    null_ball->kind = "bnull";
    null_ball->hittable = false;
    null_ball->splashes = false;
    null_ball->swappable = false;
    null_ball->can_fall = false;

    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            BoardCell* c = make_cell();
            // The dragon links read a piece's cell before the drop-in places it.
            c->ball->col = x;
            c->ball->row = y;
            cells[x * kSize + y] = c;
        }
    }
    if (level == 0) srand48(demonstration_seed);
    fill_random_colours();
    if (level != kMoveLevel) {
        readmap(level);
        time_mode = true;
    }
    dragon_map_init();
    deal_in();
}

// Looks only to the left and below, because fill_random_colours goes by rising x and y: the cells
// to the right and above are not drawn yet. At x = 0 or 1 no row of three can end here, and
// likewise for y.
bool BoardModel::completes_fill_line(int x, int y, int colour) const {
    const auto same = [&](int cx, int cy) { return piece_at(cx, cy)->colour == colour; };
    return (x >= 2 && same(x - 1, y) && same(x - 2, y)) || (y >= 2 && same(x, y - 1) && same(x, y - 2));
}

void BoardModel::fill_random_colours() {
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Piece* b = piece_at(x, y);
            b->colour = random_colour();
            // A colour count of one or two may leave no colour that avoids a line: stop redrawing then.
            for (int draw = 1; draw < kMaxFillDraws && completes_fill_line(x, y, b->colour); ++draw)
                b->colour = random_colour();
        }
    }
}

void BoardModel::deal_in() {
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Piece* b = piece_at(x, y);
            b->take_cell(x, y);
            piece_placed(b, x, y, 1.8f);
            // The waits are staggered, so the board fills column by column from the bottom left.
            // Piece (0, 0) starts after 2.0 s and piece (7, 7) after 2.0 + 0.7 + 0.21 = 2.91 s,
            // each falling for one second.
            fall(b, 1.0f, 0.15f, 2.0f + 0.1f * static_cast<float>(x) + 0.03f * static_cast<float>(y));
        }
    }
}

void BoardModel::touch_back() { set_touch(true); }

// Calls booked before the end (a reshuffle's hand-back, the lightning's last hop) still arrive under the
// result panel; this is the one place that refuses them.
void BoardModel::set_touch(bool on) {
    touch_on_ = on && !level_ended();
    // Reports the state reached, not the one asked for: after the end of the level a request for
    // on is reported as off.
    touch_switched(touch_on_);
}

// The pending flag goes together with the booked reshuffle, as the one stands for the other. Other
// bookings stay and still come due.
void BoardModel::end_level() {
    level_over = true;
    cancel(Call::Reshuffle);
    reshuffle_pending = false;
    set_touch(false);
}

// Time passes only while touches are on, and a freeze is used up before the level time. In the
// step where the freeze ends the rest is dropped: with 0.1 s of freeze and s = 0.25, the freeze
// becomes 0 and time_left stays. The result tells whether touches were on, frozen or not.
bool BoardModel::run_clock(float s) {
    clock_running = true;
    const bool runs = touch_on_;
    if (runs && freeze_time <= 0.0f)
        time_left -= s;
    else if (runs)
        freeze_time = std::max(0.0f, freeze_time - s);
    if (time_left <= 0.0f) time_left = 0.0f;
    return runs;
}

float BoardModel::time_percent() const {
    if (time_total <= 0) return time_left > 0.0f ? 100.0f : 0.0f;  // no dividing by a limit of zero
    // 45 seconds left of 60 give 75. There is no upper bound: more time than the level's limit
    // gives more than 100.
    const float p = time_left * 100.0f / static_cast<float>(time_total);
    return p < 0.0f ? 0.0f : p;
}

// now_ moves first, so delays booked during the step count from its new time. Gravity comes before
// removal, so holes made in this step start to fill in the next one. Booked calls come last, so
// the pieces they mark are removed in the next step.
void BoardModel::step(float dt) {
    now_ += dt;
    count_rests(dt);
    calm_time += dt;
    resolve_swap();
    search_hint(dt);
    radish_timer += dt;
    if (radish_timer >= kRadishInterval) {
        if (touch_on_) radishes_shine();
        // Set back even when touches are off and nothing shone, so the next try is a full interval
        // away.
        radish_timer = 0.0f;
    }
    check_null();
    check_and_remove();
    count_down_bombs(dt);
    give_warnings();
    idle_blink(dt);
    run_due_calls();
}

void BoardModel::count_rests(float dt) {
    for (BoardCell* c : cells) {
        Piece* b = c->ball;
        // Saved before count_rest, so that piece_landed hears how the piece was moving up to this
        // step and can tell a fall from a slide.
        const bool fell = b->falling;
        if (b->count_rest(dt)) piece_landed(b, fell);
    }
}

// ---- booked calls -----------------------------------------------------------------------------------

void BoardModel::book(Call call, float delay, int x, int y) { bookings_.push_back({now_ + delay, call, x, y}); }

void BoardModel::cancel(Call call) {
    bookings_.erase(
        std::remove_if(bookings_.begin(), bookings_.end(), [call](const Booking& b) { return b.call == call; }),
        bookings_.end());
}

void BoardModel::run_due_calls() {
    // A call may book others; those wait at least until the next step.
    std::vector<Booking> due;
    // Due calls leave the list before any of them runs, because a call may book or cancel and so
    // change bookings_ under the iterator. Calls due in the same step run in the order they were
    // booked, and a cancel made by one of them no longer reaches the others.
    for (auto it = bookings_.begin(); it != bookings_.end();) {
        // The small margin keeps a sum of many frame times that ends a hair below the booked time
        // from delaying the call by a whole step.
        if (it->at - kTimeEpsilon <= now_) {
            due.push_back(*it);
            it = bookings_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Booking& b : due) run(b);
}

void BoardModel::run(const Booking& b) {
    switch (b.call) {
        case Call::Reshuffle:
            reset_gamebody();
            break;
        case Call::Radish:
            add_luobo();
            break;
        case Call::BombCheck:
            Checkbomb();
            break;
        case Call::HammerHop:
            energy_hammer_bullet2();
            break;
        case Call::TouchBack:
            touch_back();
            break;
        case Call::Heart:
            heart_arrived(b.x, b.y);
            break;
    }
}

// ---- the tick's steps -------------------------------------------------------------------------------

void BoardModel::search_hint(float dt) {
    if (hints_enabled) {
        hint_timer += dt;
        if (hint_timer >= kHintInterval) {
            hint_timer = 0.0f;
            find_nextremove();
        }
    }
    // Holding the timer at zero while touches are off makes the idle seconds count from the moment
    // the player can act again.
    if (!touch_on_) hint_timer = 0.0f;
}

void BoardModel::resolve_swap() {
    // A single choice, or two that are not neighbours, stays as it is until the choice changes.
    // Nothing is refused here.
    if (first_ball == nullptr || second_ball == nullptr || !checknear(first_ball, second_ball)) return;
    // Must run before the swap: the test reads both pieces in their old cells. When it succeeds it
    // also moves the hint to the piece that completes the line.
    if (!check_changecouldclean(first_ball, second_ball)) {
        ChangePosition_back(first_ball, second_ball);
        play("sound/wrongmove.mp3");
        return;
    }
    swap_count += 1;
    // The stake is taken with the first swap that makes a line, so a level left before that costs
    // nothing, and refused swaps do not count. Missions take no stake.
    if (swap_count == 1 && !mission_mode) pay_entry_cost();
    ChangePosition(first_ball, second_ball);
    play("sound/move.mp3");
}

void BoardModel::pay_entry_cost() {
    engine::UserStore* s = store();
    s->setIntegerForKey("goldcoins",
                        subtractClamped(s->getIntegerForKey("goldcoins", 0), s->getIntegerForKey("goldcoinstest", 0)));
    s->setIntegerForKey("silvercoins", subtractClamped(s->getIntegerForKey("silvercoins", 0),
                                                       s->getIntegerForKey("silvercoinstest", 0)));
    s->setIntegerForKey("life", subtractClamped(s->getIntegerForKey("life", 0), 1));
    s->flush();
}

// Goes on after the first explosion so that each bomb on the board loses its count and all that
// reach zero are marked in one pass. The marked bombs leave the board in check_and_remove.
bool BoardModel::count_down_each_bomb() {
    bool exploded = false;
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Piece* b = piece_at(x, y);
            if (!b->is_timebomb) continue;
            b->bombtime_move();
            if (b->bomb_count > 0) continue;
            explosion_at(x, y);
            b->marked = true;
            exploded = true;
        }
    }
    return exploded;
}

void BoardModel::count_down_bombs(float dt) {
    if (!clock_running || !touch_on_ || !time_mode) return;
    bomb_timer += dt;
    if (bomb_timer < 1.0f) return;
    // The part beyond one second is dropped, so a count takes one second rounded up to whole
    // steps: with steps of 0.3 s it falls every 1.2 s.
    bomb_timer = 0.0f;
    if (count_down_each_bomb()) {
        bomb_exploded = true;
        time_left = 0.0f;
    }
}

void BoardModel::give_warnings() {
    if (warned || !touch_on_) return;
    // Given once at most. A level whose limit is 60 seconds or less gets it in the first step with
    // touches on.
    if (time_left <= kOneMinute) {
        word_shown("play/word/1min.png");
        warned = true;
    } else if (!time_mode && moves_left <= kLowMoves) {
        play("sound/low_on_moves.mp3");
        warned = true;
    }
}

void BoardModel::idle_blink(float dt) {
    if (!touch_on_) return;
    idle_timer += dt;
    if (idle_timer < kBlinkInterval) return;
    idle_timer = 0.0f;
    const int x = rand_below(kSize);
    const int y = rand_below(kSize);
    Piece* b = piece_at(x, y);
    // A draw that hits an obstacle, a moving piece or one that carries a tool is not repeated;
    // that half second passes without a blink.
    if (is_colour(b->colour) && b->movable && !b->marked && !b->dragon && b->tool == 0) piece_blinks(b);
}

// =================================================================================================
// Level files
// =================================================================================================

std::vector<std::string> BoardModel::split_text(const std::string& text, char sep) {
    // Empty parts are kept, so field numbers stay right: "a,,b" gives three parts with an empty
    // middle one. The result has at least one part, even for an empty text.
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::vector<std::string>> BoardModel::key_lines(const std::string& text, const std::string& key) {
    std::vector<std::vector<std::string>> found;
    for (const std::string& line : split_text(text, '\n')) {
        // The key may stand anywhere in the line, and the fields count from it: in "x level3,90,5"
        // field 0 is "level3" and field 1 is "90". The comma that callers put after a level number
        // keeps level3 from matching level30.
        const size_t at = line.find(key);
        if (at != std::string::npos) found.push_back(split_text(line.substr(at), ','));
    }
    return found;
}

int BoardModel::leading_int(const std::string& text, int fallback) {
    const char* at = text.c_str();
    const char* end = at + text.size();
    while (at < end && (*at == ' ' || (*at >= '\t' && *at <= '\r'))) ++at;
    // from_chars accepts neither blanks nor a plus sign, so both are skipped here. A plus right
    // before a minus is left in place, which makes "+-5" no number.
    if (at < end && *at == '+' && at + 1 < end && *(at + 1) != '-') ++at;
    int value = 0;
    const std::from_chars_result r = std::from_chars(at, end, value);
    if (r.ec == std::errc::result_out_of_range) return fallback;
    // Text without a number gives 0 and not the fallback, which is kept for numbers too large for
    // an int. "42abc" gives 42, since reading stops at the first other character.
    return r.ec == std::errc() ? value : 0;
}

// The default is for a missing field. A field that is present but empty reads as 0, so callers
// clamp the result to their own range.
int BoardModel::field_int(const std::vector<std::string>& fields, size_t i, int def) {
    return i < fields.size() ? leading_int(fields[i], def) : def;
}

bool BoardModel::read_layer(const std::string& line, int values[kCells]) {
    const size_t at = line.find("<Data>");
    if (at == std::string::npos) return false;
    // Cutting at each closing bracket leaves the tag in part 0 and the numbers in part 1, where
    // the start of the end tag still hangs on the last one. leading_int stops in front of it, so
    // "7</Data" reads as 7. The whole layer has to stand on one line.
    const std::vector<std::string> parts = split_text(line.substr(at), '>');
    if (parts.size() < 2) return false;
    const std::vector<std::string> fields = split_text(parts[1], ',');
    // Fields beyond the 64th are ignored. On any failure values stays untouched, so the caller
    // must test the result before using it.
    if (fields.size() < static_cast<size_t>(kCells)) return false;
    for (int k = 0; k < kCells; ++k) {
        const std::string& f = fields[k];
        const bool has_number = f.find_first_of("0123456789") != std::string::npos;
        values[k] = has_number ? leading_int(f, -1) : -1;  // an empty field is a plain piece
    }
    return true;
}

std::string BoardModel::read_text(const std::string& path) {
    const auto too_large = [&path] {
        engine::log("GameBody: %s is larger than %lld bytes; not read", path.c_str(), kMaxLevelFileBytes);
        return std::string();
    };
    engine::ResourceFinder* finder = engine::ResourceFinder::getInstance();
    std::error_code ec;
    const std::string full = finder->fullPathForFilename(path);
    const auto size = full.empty() ? 0 : std::filesystem::file_size(full, ec);
    // The error code is tested first because file_size returns the largest possible number when it
    // fails. In that case the check on the loaded bytes below decides.
    if (!ec && size > static_cast<std::uintmax_t>(kMaxLevelFileBytes)) return too_large();
    const std::vector<uint8_t> bytes = finder->getFileData(path, "rb");
    if (bytes.size() > static_cast<size_t>(kMaxLevelFileBytes)) return too_large();  // held in memory: no size on disk
    return std::string(bytes.begin(), bytes.end());
}

void BoardModel::readmap_kind(int for_level) {
    const std::string key = format("level%d,", for_level);
    // When several lines match, the last one counts, and each passes its result on as the default
    // for the next. A missing colour field therefore keeps the count set so far.
    for (const auto& fields : key_lines(read_text(kLevelTable), key))
        colour_count = std::clamp(field_int(fields, 2, colour_count), 1, 9);

    if (for_level == kMoveLevel) {
        time_mode = false;
        star_score1 = 10000;
        star_score2 = 20000;
        star_score3 = 30000;
        const int a = static_cast<int>(8 * rand01() + 1);
        const int b = static_cast<int>(9 * rand01() + 1);
        for (const auto& fields : key_lines(read_text("data/1000.txt"), format2("kind%d:%d", a, b))) {
            // Field 1 holds the moves and field 3 the score for one star. A value of 5000 asks
            // 10000 for two stars and 15000 for three. Without a matching line the scores set
            // above stay.
            moves_left = std::clamp(field_int(fields, 1, moves_left), 1, kMaxMoves);
            // Two and three stars ask for twice and three times this: it must leave room for them.
            const int one_star = std::clamp(field_int(fields, 3, star_score1), 0, INT_MAX / 3);
            star_score1 = one_star;
            star_score2 = 2 * one_star;
            star_score3 = 3 * one_star;
        }
        mission_kind = a;
        return;
    }
    if (!key_lines(read_text("data/configure.txt"), format("gem%d", for_level)).empty())
        colour_count = std::clamp(colour_count, 2, 6);
}

// Starts from limits too large to matter in play, then lets the level table and the map override
// them. A refused level only has its reason noted; reading goes on, so the board is complete in
// any case.
void BoardModel::readmap(int for_level) {
    time_mode = true;
    time_left = 90000.0f;
    moves_left = 50000;
    star_score1 = 1000;
    star_score2 = 2000;
    star_score3 = 3000;
    const std::string table = read_text(kLevelTable);
    const auto level_lines = key_lines(table, format("level%d,", for_level));
    if (level_lines.empty()) {
        refuse_level(std::string(kLevelTable) + " has no line for level " + std::to_string(for_level) +
                     " (it ends at line " + std::to_string(line_count(table)) + ")");
    }
    for (const auto& fields : level_lines) {
        // Field 1 holds the seconds. A missing, zero or negative value leaves the large default
        // time in place.
        const int seconds = std::min(field_int(fields, 1, 0), kMaxLevelSeconds);
        if (seconds > 0) {  // a limit of 0 would end the level at once and empty the time bar's scale
            time_left = static_cast<float>(seconds);
            time_total = seconds;
        }
        colour_count = std::clamp(field_int(fields, 2, colour_count), 1, 9);
        luobo_target = std::clamp(field_int(fields, 3, luobo_target), 0, kMaxRadishTarget);
        // Has to be read before the map, because tile 6 gives its bomb this starting count.
        timebomb_start = std::clamp(field_int(fields, 6, timebomb_start), 0, kMaxBombCounter);
    }
    const std::string path = format("data/level/%d.xml", for_level);
    engine::log("GameBody readMap:%s", path.c_str());
    int values[kCells];
    int layers = 0, first_bad_layer = 0;
    const std::vector<std::string> lines = split_text(read_text(path), '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!read_layer(lines[i], values)) {
            // Keeps the number of the first damaged layer line, counted from 1, so 0 means that
            // none was found. Lines without the data tag are ordinary markup and pass unnoticed.
            if (first_bad_layer == 0 && lines[i].find("<Data>") != std::string::npos)
                first_bad_layer = static_cast<int>(i) + 1;
            continue;
        }
        ++layers;
        // The file lists the cells from the top row down, while row 0 is the bottom of the board:
        // k = 0 lands on (0, 7), k = 10 on (2, 6) and k = 63 on (7, 0). Layers are applied in file
        // order, so a later one works on what the earlier ones left.
        for (int k = 0; k < kCells; ++k) apply_tile(piece_at(k % kSize, kSize - 1 - k / kSize), values[k]);
    }
    // One good layer is enough to play. Damaged layers next to it are only logged.
    if (layers == 0) {
        refuse_level(path + " line " + std::to_string(std::max(first_bad_layer, 1)) +
                     ": not a level map (no layer of 64 cells)");
    } else if (first_bad_layer > 0) {
        engine::log("GameBody: %s line %d: a layer that is not 64 cells; skipped", path.c_str(), first_bad_layer);
    }
    engine::log("GameBody readMap:over-------------------");
}

// A reason in unreadable is what marks the level as unplayable, so the text must not be empty.
void BoardModel::refuse_level(const std::string& why) {
    if (!unreadable.empty()) return;  // the first fault is the one told
    unreadable = why;
    engine::log("GameBody: %s; the level is not played", why.c_str());
}

// A code without a rule changes nothing. An empty field reads as -1, so it keeps the drawn colour
// or whatever an earlier layer put there.
void BoardModel::apply_tile(Piece* b, int code) {
    for (const TileRule& rule : kTileRules) {
        if (code >= rule.first && code <= rule.last) {
            rule.apply(*this, b, code);
            return;
        }
    }
}

int BoardModel::readlevelkind(int for_level) { return level_kind_in(read_text("data/configure.txt"), for_level); }

// Gives 0 for a level with no line. It takes the text already loaded, so that a caller testing
// many levels reads the file once.
int BoardModel::level_kind_in(const std::string& kinds, int for_level) {
    const auto lines = key_lines(kinds, format("level%d,", for_level));
    return lines.empty() ? 0 : field_int(lines.back(), 1, 0);
}

void BoardModel::mission_init() {
    mission_mode = (level == kMissionLevel);
    mission_kind = 0;
    if (!mission_mode) return;
    const int k = store()->getIntegerForKey("missionkind", 0);
    // Draws a level from 30 to 87. This first draw stands if the stored step is none of 0 to 3,
    // and then the store is not written.
    int b = static_cast<int>(58 * rand01() + 30);
    if (k >= 0 && k <= 2) {
        const MissionStep& step = kMissionSteps[k];
        store()->setIntegerForKey("missionkind", step.next);
        store()->flush();
        const std::string kinds = read_text("data/configure.txt");  // read once for all the draws
        // Multiples of 8 are passed over even when their kind fits, so 32 or 40 is taken only if
        // all the draws run out.
        const auto wanted = [&](int candidate) {
            const int kind = level_kind_in(kinds, candidate);
            return (kind == step.kind_a || kind == step.kind_b) && candidate % 8 != 0;
        };
        // Levels with no kind line never qualify: the draws are bounded so a sparse table cannot hang.
        for (int draw = 1; draw < kMaxMissionDraws && !wanted(b); ++draw) b = static_cast<int>(58 * rand01() + 30);
    } else if (k == 3) {
        // Fourth step of the rotation: the mission is played for moves, and the next one starts
        // again with the first entry.
        store()->setIntegerForKey("missionkind", 0);
        store()->flush();
        b = kMoveLevel;
    }
    level = b;
}

// =================================================================================================
// Swaps
// =================================================================================================

bool BoardModel::checknear(const Piece* a, const Piece* b) const {
    if (a == nullptr || b == nullptr) return false;
    return (a->row == b->row && std::abs(a->col - b->col) == 1) || (a->col == b->col && std::abs(a->row - b->row) == 1);
}

// Asks whether piece a would complete a line if it stood in the cell of b. The board itself is not
// changed. The answer covers one direction only, so callers test both (a, b) and (b, a).
bool BoardModel::check_couldclean(const Piece* a, const Piece* b) const {
    if (a == nullptr || b == nullptr) return false;
    // A piece under ice or a lock and a dragon part cannot be the one that completes a line.
    if (!is_colour(a->colour) || a->cover_level > 0 || a->dragon) return false;
    // Partner cells around b's cell, in the order they are tried; off-board cells never match.
    static constexpr Step kPairs[6][2] = {
        {{-1, 0}, {1, 0}}, {{-1, 0}, {-2, 0}}, {{1, 0}, {2, 0}},
        {{0, -1}, {0, 1}}, {{0, -1}, {0, -2}}, {{0, 1}, {0, 2}},
    };
    const auto partner = [&](const Step& s) -> const Piece* {
        const Piece* p = piece_at(b->col + s.dx, b->row + s.dy);
        // Piece a still stands in its old cell next to b and must not count as its own partner.
        // With a at (3, 0) and b at (4, 0), the cell to the left of b holds a itself.
        return (p != nullptr && p != a && p->colour == a->colour) ? p : nullptr;
    };
    for (const auto& pair : kPairs) {
        const Piece* p1 = partner(pair[0]);
        const Piece* p2 = partner(pair[1]);
        if (p1 != nullptr && p2 != nullptr && !(a->sturdy && p1->sturdy && p2->sturdy)) return true;
    }
    return false;
}

// On success the hint point and colour describe the piece that makes the line, in the cell it
// stands in now. All users of this test overwrite them: the swap, the hint search and the
// dead-board check. hint_found tells whether a hint is to be shown.
bool BoardModel::check_changecouldclean(const Piece* a, const Piece* b) {
    for (const Piece* mover : {a, b}) {
        const Piece* other = mover == a ? b : a;
        if (check_couldclean(mover, other)) {
            hint_point = cell_position(mover->col, mover->row);
            hint_colour = mover->colour;
            return true;
        }
    }
    return false;
}

bool BoardModel::can_swap(const Piece* p) const {
    // While a tool is armed no piece can be swapped.
    return p != nullptr && p != null_ball && p->movable && p->swappable && tool_armed == 0;
}

// Leaves the hint alone, unlike check_changecouldclean, so it may be asked at any time.
bool BoardModel::swap_is_valid(int x1, int y1, int x2, int y2) const {
    const Piece* a = piece_at(x1, y1);
    const Piece* b = piece_at(x2, y2);
    return can_swap(a) && can_swap(b) && checknear(a, b) && (check_couldclean(a, b) || check_couldclean(b, a));
}

// Only notes the pair. The next step makes the swap or bounces it back in resolve_swap, and both
// ways clear the choice.
void BoardModel::choose_swap(int x1, int y1, int x2, int y2) {
    first_ball = piece_at(x1, y1);
    second_ball = piece_at(x2, y2);
}

void BoardModel::ChangePosition(Piece* a, Piece* b) {
    // In a level played for moves the bombs count swaps; in a timed level count_down_bombs counts
    // seconds instead.
    if (!time_mode) {
        bool reached_zero = false;
        for (BoardCell* c : cells) {
            if (!c->ball->is_timebomb) continue;
            c->ball->bombtime_move();
            reached_zero = reached_zero || c->ball->bomb_count == 0;
        }
        // One check per such swap: a later swap must not push back a check already booked.
        if (reached_zero) book(Call::BombCheck, 1.0f);
    }
    // Writing a into its new cell makes that cell release b, which may have been the last
    // reference. Holding both keeps them alive until each has its new cell.
    a->retain();
    b->retain();
    // The pieces trade coordinates first, so the two calls below can use each piece's own column
    // and row as the target.
    std::swap(a->col, b->col);
    std::swap(a->row, b->row);
    set_piece(a->col, a->row, a);
    set_piece(b->col, b->row, b);
    for (Piece* p : {a, b}) {
        p->busy_for(0.2f, false);
        piece_slides(p, 0.2f);
    }
    first_ball = nullptr;
    second_ball = nullptr;
    moves_left -= 1;
    a->release();
    b->release();
}

// The cells do not change, only the picture does. The choice must be cleared, or the next step
// would find the same pair and refuse it again.
void BoardModel::ChangePosition_back(Piece* a, Piece* b) {
    for (Piece* p : {a, b}) p->busy_for(0.4f, false);
    piece_bounces(a, b, 0.4f);
    piece_bounces(b, a, 0.4f);
    first_ball = nullptr;
    second_ball = nullptr;
}

// =================================================================================================
// Removal pass
// =================================================================================================

void BoardModel::check_and_remove() {
    find_runs();
    int n_energy = 0;
    // Most frames mark nothing (and a look-ahead steps many): the scoring and removal scans wait for a mark.
    if (std::any_of(std::begin(cells), std::end(cells), [](const BoardCell* c) { return c->ball->marked; })) {
        score_runs();
        remove_marked(n_energy);
    }
    // Counts the flying pieces of the whole pass, not of one run: 4 give 1 energy, 5 give 2, and
    // two runs of four together give 5.
    if (n_energy >= 4) energy_add(n_energy - 3);
    // Runs in each step, marked pieces or not, because the end of a cascade and a dead board show
    // only when nothing happens. Rest is measured after the removal.
    after_pass(all_at_rest());
}

bool BoardModel::triple_counts(const Piece* a, const Piece* b, const Piece* c, const Piece* next) const {
    if (!is_colour(a->colour) || b->colour != a->colour || c->colour != a->colour) return false;
    if (!a->movable || !b->movable || !c->movable) return false;
    // Three sturdy pieces do not break each other. They need a fourth of their colour behind them
    // that is not sturdy; next is null at the edge of the board.
    if (!(a->sturdy && b->sturdy && c->sturdy)) return true;
    return next != nullptr && next->colour == a->colour && !next->sturdy;
}

// A match keeps the cascade going and puts off the dead-board check, as both wait for calm time,
// and it withdraws the hint shown for the old board.
void BoardModel::note_match() {
    calm_time = 0.0f;
    hint_timer = 0.0f;
    hint_found = false;
}

void BoardModel::start_run(bool horizontal) {
    // Counts runs, not passes: two separate runs in one pass raise the combo by 2. Sounds exist
    // for steps 1 to 5, so later steps repeat the fifth.
    combo += 1;
    play(format("sound/break%d.mp3", std::min(combo, 5)).c_str());
    if (!horizontal) return;
    if (const char* chain = chain_sound(combo)) play(chain);
}

void BoardModel::find_runs() {
    for (int i = 0; i <= kSize - 3; ++i) {
        for (int j = 0; j < kSize; ++j) {
            // i runs along the line and j across it, so one pair of loops tests the rows and, with
            // the two exchanged, the columns.
            Piece* h[3] = {piece_at(i, j), piece_at(i + 1, j), piece_at(i + 2, j)};
            if (triple_counts(h[0], h[1], h[2], piece_at(i + 3, j))) {
                for (Piece* b : h) b->marked = true;
                note_match();
                // Triples overlap: a run of five holds three of them. Only the one whose left
                // neighbour has another colour starts the run, so the run counts once.
                if (i == 0 || piece_at(i - 1, j)->colour != h[0]->colour) start_run(true);
            }
            Piece* v[3] = {piece_at(j, i), piece_at(j, i + 1), piece_at(j, i + 2)};
            Piece* above = piece_at(j, i + 3);
            if (triple_counts(v[0], v[1], v[2], above)) {
                // The fourth piece is marked along with the triple even if it is still moving;
                // triple_counts asks for rest only from the three.
                if (above != nullptr && above->colour == v[0]->colour) above->marked = true;
                for (Piece* b : v) b->marked = true;
                note_match();
                if (i == 0 || piece_at(j, i - 1)->colour != v[0]->colour) start_run(false);
            }
        }
    }
}

std::vector<std::vector<Piece*>> BoardModel::marked_groups(bool columns) const {
    std::vector<std::vector<Piece*>> groups;
    for (int line = 0; line < kSize; ++line) {
        std::vector<Piece*> group;
        const auto close = [&] {
            // Pieces marked by a strike come through here too, and fewer than three in a row are
            // no run. Four red and two blue marks side by side give one group of four.
            if (group.size() >= 3) groups.push_back(group);
            group.clear();
        };
        for (int k = 0; k < kSize; ++k) {
            Piece* b = columns ? piece_at(line, k) : piece_at(k, line);
            const bool member = b != null_ball && b->marked && b->colour <= 9;
            if (!member || (!group.empty() && group.back()->colour != b->colour)) close();
            if (member) group.push_back(b);
        }
        close();
    }
    return groups;
}

// Prepares what remove_marked and up_score read: run lengths, and which pieces fly off as energy.
// A run flies if it has at least four pieces or crosses another. Columns must come first, because
// the rows find a crossing by the col_run set there.
void BoardModel::score_runs() {
    const auto fly = [](std::vector<Piece*>& group) {
        const int n = static_cast<int>(group.size());
        for (int i = 0; i < n; ++i) {
            group[i]->to_energy = true;
            // The last piece of the reversed group leaves first. In a column of four the bottom
            // piece has order 0 and the top one 3, which remove_piece turns into a delay of 0.15
            // s.
            group[i]->energy_order = static_cast<float>(n - i - 1);
        }
    };
    const auto crossed_sideways = [this](const Piece* b) {
        for (int dx : {-1, 1}) {
            const Piece* side = piece_at(b->col + dx, b->row);
            if (side != nullptr && side != null_ball && side->marked && side->colour == b->colour) return true;
        }
        return false;
    };
    for (std::vector<Piece*> group : marked_groups(true)) {
        std::reverse(group.begin(), group.end());  // from the top of the run down
        const int n = static_cast<int>(group.size());
        for (Piece* b : group) b->col_run = b->run_length = n;
        if (n >= 4 || std::any_of(group.begin(), group.end(), crossed_sideways)) fly(group);
    }
    for (std::vector<Piece*> group : marked_groups(false)) {
        std::reverse(group.begin(), group.end());  // from the right end leftward
        const int n = static_cast<int>(group.size());
        // A piece in both a column and a row ends with the length of the row: where a column of
        // five meets a row of three, the shared piece scores with the base of 50, not 100.
        for (Piece* b : group) b->run_length = n;
        const bool crossing = std::any_of(group.begin(), group.end(), [](const Piece* b) { return b->col_run > 0; });
        if (n >= 4 || crossing) fly(group);
    }
}

void BoardModel::remove_marked(int& n_energy) {
    const auto forget_run = [](Piece* b) {
        b->marked = false;
        b->to_energy = false;
        b->col_run = 0;
        b->run_length = 0;
    };
    bool struck = false;
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            // Read afresh for each cell, since a removal earlier in this scan may have emptied it
            // by a splash or marked a dragon segment in it.
            Piece* b = piece_at(x, y);
            if (!b->marked) continue;
            // Counted before the cases below, so a flying run has its full length here even if one
            // of its pieces is held by ice.
            if (b->to_energy) n_energy += 1;
            struck = struck || (b->colour != BALL_NULL && b != null_ball);
            if (b->colour == BALL_NULL || b == null_ball) {
                b->marked = false;
            } else if (b->cover_level >= 1) {
                // The cover takes the hit in place of the piece. One strike removes one layer, and
                // the piece stays.
                b->marked = false;
                b->downgrading();
                score += kIcePoints;
            } else if (b->colour == BALL_WOOD && b->wood_level >= 1) {
                b->wood_break();
                score += wood_points(combo);
            } else if ((b->sturdy && !b->to_energy) || (b->dragon && !b->dragon_head && !b->dragon_freed)) {
                forget_run(b);  // a sturdy piece survives a plain three; a held dragon segment waits for its head
            } else {
                remove_piece(x, y, b);
            }
        }
    }
    // A strike without a line (a bomb, a tool) stirs the board too: its holes are no dead board.
    if (struck) calm_time = 0.0f;
}

void BoardModel::grant_tool(Piece* b) {
    if (b->tool < 1) return;
    const int granted = b->tool;
    // Cleared before the tool is handed out, so one piece cannot give it twice.
    b->tool = 0;
    add_tool(granted);
}

void BoardModel::break_piece(Piece* b) {
    grant_tool(b);
    b->movable = false;
    b->swappable = false;
    piece_breaks(b);
}

void BoardModel::remove_piece(int x, int y, Piece* b) {
    // The cell drops its reference in empty_cell. This one keeps the piece valid until the end of
    // the method.
    b->retain();
    if (b->to_energy) {
        grant_tool(b);
        b->movable = false;
        b->swappable = false;
        piece_flies(b, 0.05f * b->energy_order);
    } else {
        break_piece(b);
    }
    // Tells which part went: 1 for a head, 2 for a tail, 0 for a body.
    if (b->dragon) dragon_gone(b, x, y, b->dragon_head ? 1 : (b->dragon_tail ? 2 : 0));
    // This and the splash below read the piece from its cell, so both must come before empty_cell.
    check_ball(x, y);
    if (b->splashes) check_around(x, y);
    empty_cell(x, y);
    // Either choice may point at the removed piece. Both are dropped with each removal, and the
    // player chooses anew.
    first_ball = nullptr;
    second_ball = nullptr;
    b->release();
}

void BoardModel::check_ball(int x, int y) {
    Piece* b = piece_at(x, y);
    // A dragon head brings no points; its removal lets the body go instead.
    if (b->dragon_head)
        free_dragon_body(b);
    else
        up_score(x, y, b);
}

void BoardModel::up_score(int x, int y, Piece* b) {
    if (!is_colour(b->colour)) return;
    const int points = piece_points(b->run_length, combo);
    score += points;
    score_shown(x, y, points, b->colour);
}

bool BoardModel::check() const {
    const auto line = [this](int x, int y, int dx, int dy) {
        const int c = piece_at(x, y)->colour;
        // Compares colours only and ignores whether the pieces rest or are sturdy, so it also sees
        // lines about to form. The loop bounds keep all three cells on the board.
        return is_colour(c) && piece_at(x + dx, y + dy)->colour == c && piece_at(x + 2 * dx, y + 2 * dy)->colour == c;
    };
    for (int i = 0; i <= kSize - 3; ++i) {
        for (int j = 0; j < kSize; ++j) {
            if (line(i, j, 1, 0) || line(j, i, 0, 1)) return true;
        }
    }
    return false;
}

void BoardModel::after_pass(bool all_rest) {
    const bool lines = check();
    if (dead_board_left && all_rest && find_couldremove()) dead_board_left = false;  // a strike opened it up
    // The search for a swap stands last because it is the costly part: it runs only once the board
    // has been calm for over two seconds with touches on. The pending flag keeps the same dead
    // board from being announced twice.
    if (!lines && all_rest && !reshuffle_pending && !dead_board_left && calm_time > kCalmForDeadBoard && touch_on_ &&
        !find_couldremove()) {
        calm_time = 0.0f;
        reshuffle_pending = true;
        cancel(Call::Reshuffle);
        book(Call::Reshuffle, 1.0f);
        word_shown("play/word/nomore.png");
    }
    // Waits until no line is left and the pieces have rested for a while, so pieces still falling
    // can carry the cascade on.
    if (!lines && all_rest && calm_time > kCalmForCombo) combo = 0;
}

// =================================================================================================
// Gravity and refill
// =================================================================================================

void BoardModel::fall(Piece* b, float d, float bounce, float wait) {
    // The piece is busy for the wait and the drop together. The bounce is only passed on to the
    // picture.
    b->busy_for(wait + d, true);
    piece_falls(b, d, bounce, wait);
}

void BoardModel::check_null() {
    // Goes first, so the cell a collectible leaves can be filled in the same step.
    drop_out_collectibles();
    for (int x = 0; x < kSize; ++x) settle_column(x);
}

bool BoardModel::check_allstop() const { return calm_time >= 1.0f && all_at_rest(); }

void BoardModel::drop_out_collectibles() {
    // Other collectibles do not block the way: of two on top of each other at the bottom, both can
    // leave in one pass.
    const auto passable = [this](const Piece* b) { return b == null_ball || b->colour == BALL_NULL || b->drops_out; };
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Piece* b = piece_at(x, y);
            if (!b->drops_out || !b->movable) continue;
            bool clear_below = true;
            for (int below = 0; below < y && clear_below; ++below) clear_below = passable(piece_at(x, below));
            if (!clear_below) continue;
            // The cell gives up its reference in empty_cell, and the piece is still needed for its
            // last flight.
            b->retain();
            empty_cell(x, y);
            b->movable = false;
            piece_drops_off(b, x, y);
            if (b->colour == BALL_DIAMOND) add_luobo_delay(1.0f);
            b->release();
        }
    }
}

// Goes up from the bottom, remembers the lowest empty cell and moves one piece into it, then
// stops. With cells 2 and 3 empty, this step drops the piece from 4 to 2 and the next one the
// piece from 5 to 3. Only when nothing above can drop does a new piece come in.
void BoardModel::settle_column(int x) {
    int gap = -1;
    for (int y = 0; y < kSize; ++y) {
        Piece* b = piece_at(x, y);
        const bool empty = (b == null_ball);
        const bool hole = (b->colour == BALL_NULL);
        // A fixed piece shuts off what lies below it: gaps under it get nothing from above, so the
        // search starts again. Holes are simply passed, and pieces fall across them.
        if (!empty && !hole && !b->can_fall) {
            gap = -1;
        } else if (empty && gap < 0) {
            gap = y;
        } else if (gap >= 0 && !empty && !hole) {
            b->retain();
            b->row = gap;
            empty_cell(x, y);
            set_piece(x, gap, b);
            // The drop takes 0.13 s per cell, so two cells take 0.26 s after the short wait.
            fall(b, 0.13f * static_cast<float>(y - gap), 0.1f, 0.15f);
            b->release();
            return;
        }
        if (y == kSize - 1 && gap >= 0) {
            spawn_piece(x, gap);
            return;
        }
    }
}

int BoardModel::radishes_on_board() const {
    return static_cast<int>(std::count_if(std::begin(cells), std::end(cells),
                                          [](const BoardCell* c) { return c->ball->colour == BALL_DIAMOND; }));
}

void BoardModel::spawn_piece(int x, int gap) {
    Piece* b = make_piece();
    b->colour = random_colour();
    const int on_board = radishes_on_board();
    // Collected radishes and those on the board together must stay below the target: with a target
    // of 3, two collected and one on the board, no more come. At most five are on the board
    // through this rule, and each refill that may be one has a chance of 1 in 30.
    if (on_board <= 4 && luobo_count + on_board < luobo_target && rand_below(30) == 0) b->init_BalltoDiamond();
    if (unknown_refills_) {  // unknown: nothing lines up with it, and it is no radish
        b->colour = kUnknownColour;
        b->kind = "unknown";
        b->drops_out = false;
    }
    b->take_cell(x, gap);
    piece_placed(b, x, gap, 1.2f);
    // With only the top cell open and the piece below it at rest, the new piece has almost no way
    // to go and drops in 0.1 s.
    const bool fast = (gap == kSize - 1 && piece_at(x, kSize - 2)->movable);
    fall(b, fast ? 0.1f : 0.6f, 0.15f, 0.0f);
    set_piece(x, gap, b);
    b->release();
    // A refill stirs the board: the cascade and the dead-board check wait for calm from here on.
    calm_time = 0.0f;
}

// =================================================================================================
// Obstacles and collectibles
// =================================================================================================

void BoardModel::check_around(int x, int y) {
    const int c = piece_at(x, y)->colour;
    // Wood and fire next to any removed piece are hit, whatever its colour. Only a coloured piece
    // goes on to tint its colourless neighbours below.
    for (const Step& s : kSplashOrder) {
        const Piece* n = piece_at(x + s.dx, y + s.dy);
        if (n != nullptr && (n->colour == BALL_WOOD || n->colour == BALL_FIRE)) check_around_remove(x + s.dx, y + s.dy);
    }
    if (!is_colour(c)) return;
    for (const Step& s : kSplashOrder) {
        Piece* n = piece_at(x + s.dx, y + s.dy);
        if (n != nullptr && n->colour == BALL_NOCOLOR) n->ball_changetonormal(c);
    }
}

void BoardModel::check_around_remove(int x, int y) {
    Piece* b = piece_at(x, y);
    if (b == nullptr) return;
    b->retain();
    if (b->colour == BALL_WOOD && b->wood_level > 0) {
        b->wood_break();
        score += wood_points(combo);
        // Wood goes with its last layer. Anything else that comes here breaks at the first hit.
        if (b->wood_level == 0) {
            break_piece(b);
            empty_cell(x, y);
        }
    } else {
        break_piece(b);
        empty_cell(x, y);
        play("sound/breaking_rock.mp3");
    }
    b->release();
}

void BoardModel::add_luobo_delay(float t) {
    // Counted at once, so spawn_piece already reckons with it, while the test for the win waits
    // until the picture has had its time.
    luobo_count += 1;
    book(Call::Radish, t);
}

void BoardModel::add_luobo() {
    // Nothing is added here: the count rose when the call was booked. With several radishes on
    // their way, the first call to find the target reached wins the level.
    if (luobo_count < luobo_target) return;
    level_won = true;
    set_touch(false);
}

void BoardModel::dragon_map_init() {
    constexpr int kMaxSegments = 60;
    for (BoardCell* c : cells) {
        Piece* head = c->ball;
        if (!head->dragon_head) continue;
        std::vector<Piece*> visited{head};
        // Walks outwards from the head through the links while the list grows, hence the index and
        // not an iterator. The search for visited pieces keeps a ring of segments from going round
        // for ever.
        for (size_t i = 0; i < visited.size() && visited.size() < kMaxSegments; ++i) {
            const Piece* from = visited[i];
            for (const LinkStep& link : kLinkSteps) {
                if (!(from->*link.flag)) continue;
                Piece* n = piece_at(from->col + link.dx, from->row + link.dy);
                if (n == nullptr || n->colour != BALL_DRAGON) continue;
                if (std::find(visited.begin(), visited.end(), n) != visited.end()) continue;
                visited.push_back(n);
                // A segment reached from several heads notes each of them, as far as there are
                // slots, and is held until all of them are gone.
                Piece** slot = std::find(std::begin(n->dragon_heads), std::end(n->dragon_heads), nullptr);
                if (slot != std::end(n->dragon_heads)) *slot = head;
            }
        }
    }
}

// Must run while the head still stands in its cell, since its links and position lead to the
// neighbours. Segments that have another head stay, and the neighbour that lost this one becomes a
// tail.
void BoardModel::free_dragon_body(Piece* head) {
    for (BoardCell* c : cells) {
        Piece* s = c->ball;
        if (s->colour != BALL_DRAGON) continue;
        Piece** slot = std::find(std::begin(s->dragon_heads), std::end(s->dragon_heads), head);
        if (slot == std::end(s->dragon_heads)) continue;
        *slot = nullptr;
        const bool headless = std::all_of(std::begin(s->dragon_heads), std::end(s->dragon_heads),
                                          [](const Piece* h) { return h == nullptr; });
        if (headless) {
            // The mark is picked up by the removal scan that is running now if the segment lies
            // ahead of it, otherwise in the next step. dragon_freed keeps that scan from holding
            // the segment back.
            s->marked = true;
            s->dragon_freed = true;
        }
    }
    for (const LinkStep& link : kLinkSteps) {
        if (!(head->*link.flag)) continue;
        Piece* n = piece_at(head->col + link.dx, head->row + link.dy);
        if (n != nullptr && n->dragon && n->dragon_link_count == 2) turn_tail(n, head);
    }
}

void BoardModel::turn_tail(Piece* segment, const Piece* head) {
    segment->dragon_tail = true;
    // Turn towards the link that does not lead back to the removed head.
    static constexpr struct {
        bool PieceState::*flag;
        int dx, dy;
        float angle;
    } kTurns[4] = {{&PieceState::dragon_up, 0, 1, 0.0f},
                   {&PieceState::dragon_right, 1, 0, 90.0f},
                   {&PieceState::dragon_down, 0, -1, 180.0f},
                   {&PieceState::dragon_left, -1, 0, 270.0f}};
    float angle = -1.0f;
    for (const auto& turn : kTurns) {
        const bool to_head = segment->col + turn.dx == head->col && segment->row + turn.dy == head->row;
        // Of the two links, the one that does not point to the removed head sets the angle. A
        // segment linked left and right that lost the head on its right turns to 270. The angle
        // stays -1 if no link is left.
        if (segment->*turn.flag && !to_head) angle = turn.angle;
    }
    tail_turned(segment, angle);
}

void BoardModel::Checkbomb() {
    if (!count_down_each_bomb() || bomb_ended) return;
    bomb_exploded = true;
    win_now();
    bomb_ended = true;
    set_touch(false);
}

// =================================================================================================
// Hints, dead boards and reshuffle
// =================================================================================================

bool BoardModel::swap_pair_valid(int x1, int y1, int x2, int y2) {
    const Piece* a = piece_at(x1, y1);
    const Piece* b = piece_at(x2, y2);
    // Only pairs the player could actually swap count: a wall or a hole is no swap partner.
    if (a == nullptr || b == nullptr || !a->swappable || !b->swappable) return false;
    return check_changecouldclean(a, b);
}

// The random offsets make the first swap found differ from call to call. This walk changes its own
// counters and skips pairs, so its failure proves nothing.
bool BoardModel::find_nextremove() {
    const int a = rand_below(kSize);
    const int b = rand_below(kSize - 1);
    bool found = false;
    for (int k = 0; k <= 7 && !found; ++k) {
        for (int l = 0; l <= 6 && !found; ++l) {
            k = (k + a) % 8;
            l = (l + b) % 7;
            found = swap_pair_valid(k, l, k, l + 1) || swap_pair_valid(l, k, l + 1, k);
        }
    }
    // Tries each neighbouring pair in a fixed order, so false means that the board has no swap at
    // all.
    for (int j = 0; j < kSize && !found; ++j) {
        for (int i = 0; i < kSize - 1 && !found; ++i)
            found = swap_pair_valid(j, i, j, i + 1) || swap_pair_valid(i, j, i + 1, j);
    }
    if (found) hint_found = true;
    return found;
}

// Tests the 56 upright and 56 level pairs and stops at the first that works. It leaves hint_found
// alone but does move the hint point.
bool BoardModel::find_couldremove() {
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize - 1; ++j) {
            if (swap_pair_valid(i, j, i, j + 1) || swap_pair_valid(j, i, j + 1, i)) return true;
        }
    }
    return false;
}

// Radishes and colourless pieces come back as they were; other pieces get a new colour but keep
// tool and sturdiness. stones carries over from cell to cell how many stones are still to be
// placed.
Piece* BoardModel::make_reshuffled(const Piece* old, int& stones) {
    Piece* b = make_piece();
    if (old->colour == BALL_DIAMOND) {
        b->init_BalltoDiamond();
    } else if (old->colour == BALL_NOCOLOR) {
        b->init_BalltoNocolor();
    } else {
        b->colour = random_colour();
        if (old->colour == BALL_STONE) stones += 1;
        b->tool = old->tool;
        b->sturdy = old->sturdy;
    }
    // A stone moves on to some later cell: each coloured piece dealt while one is owed has a
    // chance of 1 in 3 to become it.
    if (stones > 0 && is_colour(b->colour) && rand_below(3) == 0) {
        b->init_BalltoStone();
        stones -= 1;
    }
    return b;
}

void BoardModel::reset_gamebody() {
    reshuffle_pending = false;
    hint_timer = 0.0f;
    hint_found = false;
    int stones = 0;
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Piece* old = piece_at(x, y);
            const bool empty = (old == null_ball);
            // Fixed pieces, bombs and covered pieces keep their place. Empty cells are dealt a
            // piece too, so the board is full afterwards.
            if (!empty && !(old->can_fall && !old->is_timebomb && old->cover_level == 0)) continue;
            // set_piece makes the cell release the old piece, which is still needed until its
            // fading has been started.
            old->retain();
            // A choice made on the dead board must not outlive the piece it points at.
            if (first_ball == old) first_ball = nullptr;
            if (second_ball == old) second_ball = nullptr;
            Piece* b = make_reshuffled(old, stones);
            if (!empty) piece_fades(old);
            b->take_cell(x, y);
            piece_placed(b, x, y, 1.5f);
            fall(b, 1.0f, 0.15f, 1.0f + 0.1f * static_cast<float>(x) + 0.03f * static_cast<float>(y));
            set_piece(x, y, b);
            b->release();
            old->release();
        }
    }
    const bool lines = check();
    // A ready line counts as a good deal, as it will break by itself and stir the board. After a
    // bad deal another is booked; the fifth bad one in a row gives up.
    if (lines || find_couldremove()) {
        dead_deals = 0;
    } else if (++dead_deals < kMaxDeadDeals) {
        reshuffle_pending = true;
        cancel(Call::Reshuffle);
        book(Call::Reshuffle, 1.0f);
    } else {
        dead_deals = 0;
        dead_board_left = true;
        engine::log("GameBody: no swap after %d deals; the board stays as it is and the clock runs", kMaxDeadDeals);
    }
    if (!lines) combo = 0;
    play("reshuffle.mp3");
    set_touch(false);
    // A further deal may come after one second, while touches stay off for 2.5. Without the
    // cancel, the earlier hand-back would switch them on in the middle of the newer deal.
    cancel(Call::TouchBack);
    book(Call::TouchBack, kReshuffleBlock);
}

// =================================================================================================
// Tools and energy
// =================================================================================================

void BoardModel::use_armed_tool(Piece* b) {
    // Tool 1 strikes one piece and tool 2 a square of nine; full energy turns them into the
    // lightning and the eight rays. Returning early keeps the tool armed and in stock.
    if (tool_armed == 1) {
        if (!b->hittable) return;
        if (energy_full) {
            // The lightning needs a colour to follow: on wood or a colourless piece nothing is struck,
            // so the hammer stays armed and in stock.
            if (!is_colour(b->colour)) return;
            energy_hammer2(b->col, b->row);
            tool_use(1);
            return;
        }
        // Only marked here; the next removal pass takes it. Switching off the splash confines the
        // strike to this piece.
        b->marked = true;
        b->splashes = false;
        tool_armed = 0;
        tool_back_now();
        tool_use(1);
        play("sound/usehummer.mp3");
    } else if (tool_armed == 2) {
        if (energy_full) {
            energy_bomb(b->col, b->row);
        } else {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    Piece* n = piece_at(b->col + dx, b->row + dy);
                    // Cells beyond the edge give null, so a bomb in a corner strikes four cells at
                    // most.
                    if (n == nullptr || !n->hittable || !n->movable) continue;
                    n->marked = true;
                    n->splashes = false;
                }
            }
            explosion_at(b->col, b->row);
        }
        tool_armed = 0;
        tool_back_now();
        tool_use(2);
    }
}

// Sends up to eight hearts to different cells. The draws are bounded because a board may have
// fewer than eight cells that can be hit, and then fewer hearts fly.
void BoardModel::energy_buttet(Vec2 from) {
    constexpr int kTargets = 8;
    constexpr int kMaxDraws = 200;
    int found = 0;
    for (int draw = 0; draw < kMaxDraws && found < kTargets; ++draw) {
        const int x = rand_below(kSize);
        const int y = rand_below(kSize);
        BoardCell* c = cell_at(x, y);
        if (!c->ball->hittable || c->energy_target) continue;
        found += 1;
        c->energy_target = true;
        // The hearts start 0.2 s apart: the first lands after 0.2 + 1.0 = 1.2 s and the eighth
        // after 1.6 + 1.0 = 2.6 s.
        const float delay = 0.2f * static_cast<float>(found);
        heart_sent(x, y, from, delay);
        book(Call::Heart, delay + kHeartFlight, x, y);
    }
    play("sound/energyhit.mp3");
}

void BoardModel::heart_arrived(int x, int y) {
    BoardCell* c = cell_at(x, y);
    play("sound/energyhitsound.mp3");
    // Strikes whatever piece stands in the cell on arrival, which may not be the one that was
    // there when the heart set out. If it cannot be hit or is moving, the heart is spent without
    // effect.
    if (c->ball != nullptr && c->ball->hittable && c->ball->movable) c->ball->marked = true;
    c->energy_target = false;
}

void BoardModel::energy_hammer2(int x, int y) {
    Piece* b = piece_at(x, y);
    if (b == nullptr || !is_colour(b->colour)) return;
    set_touch(false);
    // Marks the start as part of the chain, so the first hop looks for another piece. Touches stay
    // off until the chain is complete.
    b->chained = true;
    b->splashes = false;
    hammerenergykind = b->colour;
    hammerx = x;
    hammery = y;
    energy_hammer_bullet2();
    tool_armed = 0;
    tool_back_now();
    energy_clean_now();
}

void BoardModel::energy_hammer_bullet2() {
    play("sound/flash.mp3");
    // The scan begins at a random cell and wraps round the edges, so it still visits all 64 cells
    // while the lightning jumps about. From (6, 5) it reaches column 0 after column 7.
    const int a = rand_below(kSize);
    const int b = rand_below(kSize);
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            const int x = (a + i) % kSize;
            const int y = (b + j) % kSize;
            Piece* p = piece_at(x, y);
            if (p->colour != hammerenergykind || !p->movable || p->chained) continue;
            p->chained = true;
            p->splashes = false;
            // Keeps a single hop booked at any time, so the chain grows by one piece each 0.2 s.
            cancel(Call::HammerHop);
            book(Call::HammerHop, 0.2f);
            lightning(hammerx, hammery, x, y);
            hammerx = x;
            hammery = y;
            return;
        }
    }
    // No further piece was found: the whole chain is marked together and breaks in one removal
    // pass.
    for (BoardCell* c : cells) {
        if (!c->ball->chained) continue;
        c->ball->marked = true;
        c->ball->splashes = false;
    }
    lightning_over();
    touch_back();
}

void BoardModel::energy_bomb(int x, int y) {
    static constexpr Step kRays[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    // A piece that cannot be hit or is moving is spared; the ray goes on from its cell.
    const auto strike = [](Piece* n) {
        if (!n->hittable || !n->movable) return;
        n->marked = true;
        n->splashes = false;
    };
    if (Piece* centre = piece_at(x, y)) strike(centre);
    for (const Step& ray : kRays) {
        for (Piece* n = piece_at(x + ray.dx, y + ray.dy); n != nullptr;) {
            strike(n);
            n = piece_at(n->col + ray.dx, n->row + ray.dy);
        }
    }
    bomb_flames(x, y);
    energy_clean_now();
    play("sound/bomb1.mp3");
}

// =================================================================================================
// Cell access and the look-ahead copy
// =================================================================================================

BoardCell* BoardModel::cell_at(int x, int y) const {
    // Null beyond the edge lets callers ask for neighbours without testing the bounds first. Cells
    // are stored column by column: (2, 3) is cell 2 * 8 + 3 = 19.
    if (x < 0 || x >= kSize || y < 0 || y >= kSize) return nullptr;
    return cells[x * kSize + y];
}

// Null means off the board. An empty cell gives null_ball, so on the board the result can be used
// directly.
Piece* BoardModel::piece_at(int x, int y) const {
    const BoardCell* c = cell_at(x, y);
    return c != nullptr ? c->ball : nullptr;
}

// On a board 800 wide, column 0 lies at 50 and column 3 at 350, measured from the board's own
// corner.
Vec2 BoardModel::cell_position(int x, int y) const {
    // (12.5 x + 6.25) % of the board: the centre of an eighth.
    return {board_size.width * (200.0f * static_cast<float>(x) + 100.0f) / 16.0f / 100.0f,
            board_size.height * (200.0f * static_cast<float>(y) + 100.0f) / 16.0f / 100.0f};
}

// Does not touch the piece's own column and row; the caller keeps them in step with the cell. Null
// stands for the empty marker, and a cell off the board is ignored.
void BoardModel::set_piece(int x, int y, Piece* b) {
    if (BoardCell* c = cell_at(x, y)) c->set_ball(b != nullptr ? b : null_ball);
}

void BoardModel::empty_cell(int x, int y) { set_piece(x, y, null_ball); }

int BoardModel::random_colour() const { return colour_draw(colour_count); }

bool BoardModel::all_at_rest() const {
    return std::all_of(std::begin(cells), std::end(cells), [](const BoardCell* c) { return c->ball->movable; });
}

void BoardModel::copy_for_look_ahead(BoardModel& into) const {
    BoardModel* copy = &into;
    // Must come before the assignment, which would overwrite the only pointers to the cells the
    // copy holds.
    copy->release_cells();
    static_cast<BoardState&>(*copy) = *this;  // every plain value; the cells and pieces are its own below
    // The assignment brought over pointers to this board's pieces. They are cleared without a
    // release, because the copy holds no reference to them.
    copy->first_ball = copy->second_ball = copy->null_ball = nullptr;
    std::fill(std::begin(copy->cells), std::end(copy->cells), nullptr);
    copy->warned = true;          // the copy gives no warnings
    copy->hints_enabled = false;  // and searches no hints: both would draw from the game's random numbers
    copy->mission_mode = true;    // and pays no entry stake
    copy->unknown_refills_ = true;
    copy->now_ = now_;
    // Bookings hold absolute times, so they are of use only together with the clock copied above.
    copy->bookings_ = bookings_;
    copy->touch_on_ = false;  // no idle blink and no bomb clock in the copy (they draw random numbers)

    copy->null_ball = new Piece();
    static_cast<PieceState&>(*copy->null_ball) = *null_ball;
    // Remembers which piece stood in which cell, so that a pointer can be translated by its index
    // once the copies exist.
    Piece* originals[kCells];
    for (int i = 0; i < kCells; ++i) {
        auto* c = new BoardCell();
        const Piece* from = cells[i]->ball;
        originals[i] = cells[i]->ball;
        c->energy_target = cells[i]->energy_target;
        if (from == null_ball) {
            // Empty cells are told by the address of the marker, so they must share the copy's
            // own.
            c->set_ball(copy->null_ball);
        } else {
            auto* p = new Piece();
            static_cast<PieceState&>(*p) = *from;
            c->set_ball(p);
            p->release();
        }
        copy->cells[i] = c;
    }
    const auto copied = [&](const Piece* p) -> Piece* {
        if (p == nullptr) return nullptr;  // most segments' head slots are empty: no search for them
        for (int i = 0; i < kCells; ++i) {
            if (originals[i] == p) return copy->cells[i]->ball;
        }
        // A piece that stands in no cell has no counterpart in the copy.
        return nullptr;
    };
    // Dragon segments hang on heads: point them at the copy's heads.
    for (BoardCell* c : copy->cells) {
        // Comes after all cells are filled, because a head may stand in a later cell than its
        // segment. Left as they were, the slots would name this board's heads, and
        // free_dragon_body would never find the copy's.
        for (Piece*& head : c->ball->dragon_heads) head = copied(head);
    }
    copy->first_ball = copied(first_ball);
    copy->second_ball = copied(second_ball);
}
