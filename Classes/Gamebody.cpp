#include "Gamebody.h"

#include "ActionRemove.h"
#include "ActionStar.h"
#include "Add_function.h"
#include "Ball.h"
#include "BoardOwner.h"
#include "CountMath.h"
#include "Effect_function.h"
#include "Matrix.h"
#include "PropsPackage.h"

#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace engine;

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
constexpr int kDragDistance = 10;             // board units a drag needs to choose a neighbour
constexpr int kIcePoints = 1000;              // per ice or lock layer
constexpr float kFallbackBoardSide = 640.0f;  // board side when its picture is missing: cells stay apart

/// A random colour code below or at count.
int colour_draw(int count) { return static_cast<int>(rand01() * count + 1); }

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

bool is_colour(int code) { return code >= 1 && code <= 9; }

/// Points of one piece removed by a run of run_length during cascade step combo.
int piece_points(int run_length, int combo) {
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
constexpr Links kTailLinks[4] = {{0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}};
/// Dragon bodies 24..34.
constexpr Links kBodyLinks[11] = {
    {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 0}, {1, 1, 0, 0}, {0, 1, 0, 1}, {1, 0, 1, 0},
    {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 1},
};

using TileOp = void (*)(Gamebody& body, Ball* b, int code);

struct TileRule {
    int first;
    int last;
    TileOp apply;
};

const TileRule kTileRules[] = {
    {0, 0, [](Gamebody&, Ball* b, int) { b->init_BalltoNull(); }},
    {1, 1, [](Gamebody&, Ball* b, int) { b->init_BalltoStone(); }},
    {2, 2, [](Gamebody&, Ball* b, int) { b->init_BalltoWall(); }},
    {3, 5, [](Gamebody&, Ball* b, int code) { b->init_BalltoWood(code - 2); }},
    {6, 6, [](Gamebody& g, Ball* b, int) { b->init_BalltoTimebomb(g.timebomb_start); }},
    {7, 7, [](Gamebody&, Ball* b, int) { b->init_BalltoNocolor(); }},
    {8, 10, [](Gamebody&, Ball* b, int code) { b->init_BalltoTool(code - 7); }},
    {11, 11, [](Gamebody&, Ball* b, int) { b->init_BalltoTool(static_cast<int>(3 * rand01() + 1)); }},
    {12, 14, [](Gamebody&, Ball* b, int code) { b->init_BalltoTool(code - 11); }},
    {15, 15, [](Gamebody&, Ball* b, int) { b->init_BalltoNullball(); }},
    {16, 19,
     [](Gamebody&, Ball* b, int code) {
         const Links& l = kHeadLinks[code - 16];
         b->init_BalltoDragon(0, l.up, l.right, l.down, l.left);
     }},
    {20, 23,
     [](Gamebody&, Ball* b, int code) {
         const Links& l = kTailLinks[code - 20];
         b->init_BalltoDragon(2, l.up, l.right, l.down, l.left);
     }},
    {24, 34,
     [](Gamebody&, Ball* b, int code) {
         const Links& l = kBodyLinks[code - 24];
         b->init_BalltoDragon(1, l.up, l.right, l.down, l.left);
     }},
    {35, 35, [](Gamebody&, Ball* b, int) { b->init_BalltoFire(); }},
    {36, 36, [](Gamebody&, Ball* b, int) { b->init_BalltoNet(); }},
    {37, 37, [](Gamebody&, Ball* b, int) { b->init_BalltoHardwall(); }},
    {38, 39, [](Gamebody&, Ball* b, int code) { b->init_BalltoLock(code - 37); }},
    {40, 41, [](Gamebody&, Ball* b, int code) { b->init_BalltoIce(code - 39); }},
    {42, 43, [](Gamebody&, Ball* b, int) { b->init_BalltoDiamond(); }},
};

/// The mission picker's rotation: the store value after k, and the two level kinds it wants.
struct MissionStep {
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
        default:
            return nullptr;
    }
}

/// Tool pieces: inventory type, picture, tool-bar number and button tag, by piece tool 1..3.
struct ToolGrant {
    PROPERTY_TYPE type;
    const char* image;
    int help;
    int button_tag;
};
const ToolGrant kToolGrants[3] = {
    {PROP_TIME, "play/tool/clock.png", 3, 4},
    {PROP_BOMB, "play/tool/bomb.png", 2, 3},
    {PROP_HAMMER, "play/tool/hammer.png", 1, 2},
};
/// Tool-bar numbers 1..3 (hammer, bomb, clock) to inventory types.
constexpr PROPERTY_TYPE kToolTypes[3] = {PROP_HAMMER, PROP_BOMB, PROP_TIME};
constexpr int kToolBarTag = 615;

struct Step {
    int dx, dy;
};
/// Splash order: right, left, up, down.
constexpr Step kSplashOrder[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

UserStore* store() { return UserStore::getInstance(); }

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
    body->autorelease();
    return body;
}

Gamebody::Gamebody() = default;

Gamebody::~Gamebody() {
    for (Matrix*& c : cells) {
        if (c != nullptr) c->release();
        c = nullptr;
    }
    if (null_ball != nullptr) null_ball->release();
    if (effects != nullptr) effects->release();
}

bool Gamebody::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(false);
    schedule([this](float dt) { tick(dt); }, "tick");

    null_ball = new Ball();
    null_ball->init_BalltoNull();
    effects = new Effect_function();

    hints_enabled = store()->getIntegerForKey("setshow", 0) == 0;
    level = store()->getIntegerForKey("level", 0);
    if (level != kMissionLevel && (level < 0 || level > 200)) level = 1;
    mission_init();
    colour_count = 5;
    readmap_kind(level);

    background = Sprite::create("play/matrix_background.png");
    board_size = background->getContentSize();
    if (board_size.width <= 0.0f || board_size.height <= 0.0f)
        board_size = Size{kFallbackBoardSide, kFallbackBoardSide};
    background->setPosition(board_size.width / 2.0f, board_size.height / 2.0f);
    addChild(background, -1);
    Sprite* side = Sprite::create("play/matrix_side.png");
    side->setPosition(board_size.width / 2.0f, board_size.height / 2.0f);
    background->addChild(side);
    piece_box = ClipBox::create(board_size);
    addChild(piece_box, 1);

    null_ball->init(this, 1000, 1000);
    null_ball->sprite->setPosition(cell_position(1000, 1000));
    null_ball->colour = 0;
    null_ball->kind = "bnull";
    null_ball->hittable = false;
    null_ball->splashes = false;
    null_ball->swappable = false;
    null_ball->can_fall = false;

    create_cells();
    fill_random_colours();
    if (level != kMoveLevel) {
        readmap(level);
        time_mode = true;
    }
    cover_holes();
    dragon_map_init();
    drop_in_pieces();
    build_hint_sprite();
    build_choice_mark();
    if (level == 0) bigguide_init();
    return true;
}

void Gamebody::create_cells() {
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Matrix* c = new Matrix();
            c->position = cell_position(x, y);
            // The dragon links read a piece's cell before the drop-in initialises it.
            c->ball->col = x;
            c->ball->row = y;
            cells[x * kSize + y] = c;
        }
    }
}

bool Gamebody::completes_fill_line(int x, int y, int colour) const {
    const auto same = [&](int cx, int cy) { return ball_at(cx, cy)->colour == colour; };
    return (x >= 2 && same(x - 1, y) && same(x - 2, y)) || (y >= 2 && same(x, y - 1) && same(x, y - 2));
}

void Gamebody::fill_random_colours() {
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Ball* b = ball_at(x, y);
            b->colour = random_colour();
            // A colour count of one or two may leave no colour that avoids a line: stop redrawing then.
            for (int draw = 1; draw < kMaxFillDraws && completes_fill_line(x, y, b->colour); ++draw)
                b->colour = random_colour();
        }
    }
}

void Gamebody::cover_holes() {
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (ball_at(x, y)->colour != BALL_NULL) continue;
            Sprite* hole = Sprite::create("play/item/null.png");
            hole->setPosition(cell_position(x, y));
            hole->setScale(1.02f);
            addChild(hole, 0);
        }
    }
}

void Gamebody::drop_in_pieces() {
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Ball* b = ball_at(x, y);
            const Vec2 p = cell_position(x, y);
            b->init(this, x, y);
            b->sprite->setPosition(p.x, p.y + board_size.width * 1.8f);
            b->Action_fallto(p, 1.0f, 0.15f, 2.0f + 0.1f * static_cast<float>(x) + 0.03f * static_cast<float>(y));
        }
    }
}

void Gamebody::build_hint_sprite() {
    hint_sprite = Sprite::create("play/item/ball/1_1.png");
    hint_sprite->setVisible(false);
    hint_sprite->setScale(0.9f);
    addChild(hint_sprite, 10);
    hint_sprite->runAction(
        RepeatForever::create(Sequence::create({FadeTo::create(0.5f, 100), FadeTo::create(0.5f, 255)})));
    const Size s = hint_sprite->getContentSize();
    const Vec2 centre{s.width / 2.0f, s.height / 2.0f};
    // Arrows below, left of, above and right of the piece, each pointing at it.
    const Step sides[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        Sprite* arrow = Sprite::create("play/addimage/point2.png");
        const float h = arrow->getContentSize().height;
        const Vec2 out{static_cast<float>(sides[i].dx), static_cast<float>(sides[i].dy)};
        arrow->setRotation(90.0f * static_cast<float>(i));
        arrow->setPosition(centre + out * (1.5f * h));
        hint_sprite->addChild(arrow);
        arrow->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, out * (0.5f * h)), MoveBy::create(0.5f, out * (-0.5f * h))})));
    }
}

void Gamebody::build_choice_mark() {
    choice_mark = Sprite::create("play/item/choose.png");
    choice_mark->setVisible(false);
    piece_box->addChild(choice_mark, 2);
    choice_mark->runAction(RepeatForever::create(Sequence::create(
        {EaseOut::create(ScaleTo::create(0.4f, 1.08f), 2.0f), EaseIn::create(ScaleTo::create(0.4f, 0.96f), 2.0f)})));
}

void Gamebody::update_choice_mark() {
    // The mark stays on the piece until the pair is tried: a swap, a bounce-back or a new choice moves it.
    const bool shown = first_ball != nullptr && second_ball == nullptr && first_ball->sprite != nullptr;
    choice_mark->setVisible(shown);
    if (shown) choice_mark->setPosition(first_ball->sprite->getPosition());
}

void Gamebody::touch_back() { setTouchEnabled(true); }

// Calls booked before the end (a reshuffle's hand-back, the lightning's last hop) still arrive under the
// result panel; this is the one place that refuses them.
void Gamebody::setTouchEnabled(bool on) { Layer::setTouchEnabled(on && !level_ended()); }

void Gamebody::end_level() {
    level_over = true;
    unschedule("reshuffle");
    reshuffle_pending = false;
    setTouchEnabled(false);
}

void Gamebody::tick(float dt) {
    calm_time += dt;
    resolve_swap();
    update_choice_mark();
    update_hint(dt);
    radish_timer += dt;
    if (radish_timer >= kRadishInterval) {
        if (isTouchEnabled()) diammondrank();
        radish_timer = 0.0f;
    }
    check_null();
    check_and_remove();
    count_down_bombs(dt);
    give_warnings();
    idle_blink(dt);
}

void Gamebody::update_hint(float dt) {
    if (hints_enabled) {
        hint_timer += dt;
        if (hint_timer >= kHintInterval) {
            hint_timer = 0.0f;
            find_nextremove();
        }
    }
    const bool touch_on = isTouchEnabled();
    if (hint_found && touch_on) {
        if (!hint_sprite->isVisible()) {
            hint_sprite->stopAllActions();
            Add_function::setTextureByFile(hint_sprite,
                                           format("play/item/ball/%d_1.png", std::clamp(hint_colour, 1, 6)).c_str());
            hint_sprite->setOpacity(255);
            hint_sprite->setScale(0.9f);
            hint_sprite->setPosition(hint_point);
            hint_sprite->setVisible(true);
            hint_sprite->runAction(RepeatForever::create(FadeTo::create(0.5f, 0)));
            play_effect("sound/hint.mp3");
        }
    } else if (hint_sprite->isVisible()) {
        hint_sprite->setVisible(false);
    }
    if (!touch_on) {
        hint_timer = 0.0f;
        hint_sprite->setVisible(false);
    }
}

void Gamebody::resolve_swap() {
    if (first_ball == nullptr || second_ball == nullptr || !checknear(first_ball, second_ball)) return;
    if (!check_changecouldclean(first_ball, second_ball)) {
        ChangePosition_back(first_ball, second_ball);
        play_effect("sound/wrongmove.mp3");
        return;
    }
    swap_count += 1;
    if (swap_count == 1 && !mission_mode) pay_entry_cost();
    ChangePosition(first_ball, second_ball);
    play_effect("sound/move.mp3");
}

void Gamebody::pay_entry_cost() {
    UserStore* s = store();
    s->setIntegerForKey("goldcoins",
                        subtractClamped(s->getIntegerForKey("goldcoins", 0), s->getIntegerForKey("goldcoinstest", 0)));
    s->setIntegerForKey("silvercoins", subtractClamped(s->getIntegerForKey("silvercoins", 0),
                                                       s->getIntegerForKey("silvercoinstest", 0)));
    s->setIntegerForKey("life", subtractClamped(s->getIntegerForKey("life", 0), 1));
    s->flush();
}

bool Gamebody::count_down_each_bomb() {
    bool exploded = false;
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Ball* b = ball_at(x, y);
            if (!b->is_timebomb) continue;
            b->bombtime_move();
            if (b->bomb_count > 0) continue;
            effects->explosion(this, cell_position(x, y));
            b->marked = true;
            exploded = true;
        }
    }
    return exploded;
}

void Gamebody::count_down_bombs(float dt) {
    if (!clock_running || !isTouchEnabled() || !time_mode) return;
    bomb_timer += dt;
    if (bomb_timer < 1.0f) return;
    bomb_timer = 0.0f;
    if (count_down_each_bomb()) {
        bomb_exploded = true;
        time_left = 0.0f;
    }
}

void Gamebody::give_warnings() {
    if (warned || !isTouchEnabled()) return;
    if (time_left <= kOneMinute) {
        show_word("play/word/1min.png");
        warned = true;
    } else if (!time_mode && moves_left <= kLowMoves) {
        play_effect("sound/low_on_moves.mp3");
        warned = true;
    }
}

void Gamebody::show_word(const char* file) {
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre{win.width / 2.0f, win.height / 2.0f};
    Node* host = getParent() != nullptr ? getParent() : this;
    effects->initNomore(host, host->convertToNodeSpace(centre), 0.0f, file);
}

void Gamebody::idle_blink(float dt) {
    if (!isTouchEnabled()) return;
    idle_timer += dt;
    if (idle_timer < kBlinkInterval) return;
    idle_timer = 0.0f;
    const int x = rand_below(kSize);
    const int y = rand_below(kSize);
    Ball* b = ball_at(x, y);
    if (is_colour(b->colour) && b->movable && !b->marked && !b->dragon && b->tool == 0) b->Action_blink();
}

// =================================================================================================
// Level files
// =================================================================================================

std::vector<std::string> Gamebody::split_text(const std::string& text, char sep) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::vector<std::string>> Gamebody::key_lines(const std::string& text, const std::string& key) {
    std::vector<std::vector<std::string>> found;
    for (const std::string& line : split_text(text, '\n')) {
        const size_t at = line.find(key);
        if (at != std::string::npos) found.push_back(split_text(line.substr(at), ','));
    }
    return found;
}

int Gamebody::leading_int(const std::string& text, int fallback) {
    const char* at = text.c_str();
    const char* end = at + text.size();
    while (at < end && (*at == ' ' || (*at >= '\t' && *at <= '\r'))) ++at;
    if (at < end && *at == '+' && at + 1 < end && *(at + 1) != '-') ++at;
    int value = 0;
    const std::from_chars_result r = std::from_chars(at, end, value);
    if (r.ec == std::errc::result_out_of_range) return fallback;
    return r.ec == std::errc() ? value : 0;
}

int Gamebody::field_int(const std::vector<std::string>& fields, size_t i, int def) {
    return i < fields.size() ? leading_int(fields[i], def) : def;
}

bool Gamebody::read_layer(const std::string& line, int values[kCells]) {
    const size_t at = line.find("<Data>");
    if (at == std::string::npos) return false;
    const std::vector<std::string> parts = split_text(line.substr(at), '>');
    if (parts.size() < 2) return false;
    const std::vector<std::string> fields = split_text(parts[1], ',');
    if (fields.size() < static_cast<size_t>(kCells)) return false;
    for (int k = 0; k < kCells; ++k) {
        const std::string& f = fields[k];
        const bool has_number = f.find_first_of("0123456789") != std::string::npos;
        values[k] = has_number ? leading_int(f, -1) : -1;  // an empty field is a plain piece
    }
    return true;
}

std::string Gamebody::read_text(const std::string& path) {
    std::error_code ec;
    const std::string full = ResourceFinder::getInstance()->fullPathForFilename(path);
    const auto size = full.empty() ? 0 : std::filesystem::file_size(full, ec);
    if (!ec && size > static_cast<std::uintmax_t>(kMaxLevelFileBytes)) {
        log("GameBody: %s is larger than %lld bytes; not read", path.c_str(), kMaxLevelFileBytes);
        return {};
    }
    const std::vector<uint8_t> bytes = ResourceFinder::getInstance()->getFileData(path, "rb");
    return std::string(bytes.begin(), bytes.end());
}

void Gamebody::readmap_kind(int for_level) {
    const std::string key = format("level%d,", for_level);
    for (const auto& fields : key_lines(read_text("data/level/config.txt"), key))
        colour_count = std::clamp(field_int(fields, 2, colour_count), 1, 9);

    if (for_level == kMoveLevel) {
        time_mode = false;
        star_score1 = 10000;
        star_score2 = 20000;
        star_score3 = 30000;
        const int a = static_cast<int>(8 * rand01() + 1);
        const int b = static_cast<int>(9 * rand01() + 1);
        for (const auto& fields : key_lines(read_text("data/1000.txt"), format2("kind%d:%d", a, b))) {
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

void Gamebody::readmap(int for_level) {
    time_mode = true;
    time_left = 90000.0f;
    moves_left = 50000;
    star_score1 = 1000;
    star_score2 = 2000;
    star_score3 = 3000;
    for (const auto& fields : key_lines(read_text("data/level/config.txt"), format("level%d,", for_level))) {
        const int seconds = std::min(field_int(fields, 1, 0), kMaxLevelSeconds);
        if (seconds > 0) {  // a limit of 0 would end the level at once and empty the time bar's scale
            time_left = static_cast<float>(seconds);
            time_total = seconds;
        }
        colour_count = std::clamp(field_int(fields, 2, colour_count), 1, 9);
        luobo_target = std::clamp(field_int(fields, 3, luobo_target), 0, kMaxRadishTarget);
        timebomb_start = std::clamp(field_int(fields, 6, timebomb_start), 0, kMaxBombCounter);
    }
    const std::string path = format("data/level/%d.xml", for_level);
    log("GameBody readMap:%s", path.c_str());
    int values[kCells];
    for (const std::string& line : split_text(read_text(path), '\n')) {
        if (!read_layer(line, values)) continue;
        for (int k = 0; k < kCells; ++k) apply_tile(ball_at(k % kSize, kSize - 1 - k / kSize), values[k]);
    }
    log("GameBody readMap:over-------------------");
}

void Gamebody::apply_tile(Ball* b, int code) {
    for (const TileRule& rule : kTileRules) {
        if (code >= rule.first && code <= rule.last) {
            rule.apply(*this, b, code);
            return;
        }
    }
}

int Gamebody::readlevelkind(int for_level) {
    const auto lines = key_lines(read_text("data/configure.txt"), format("level%d,", for_level));
    return lines.empty() ? 0 : field_int(lines.back(), 1, 0);
}

void Gamebody::mission_init() {
    mission_mode = (level == kMissionLevel);
    mission_kind = 0;
    if (!mission_mode) return;
    const int k = store()->getIntegerForKey("missionkind", 0);
    int b = static_cast<int>(58 * rand01() + 30);
    if (k >= 0 && k <= 2) {
        const MissionStep& step = kMissionSteps[k];
        store()->setIntegerForKey("missionkind", step.next);
        store()->flush();
        const auto wanted = [&](int candidate) {
            const int kind = readlevelkind(candidate);
            return (kind == step.kind_a || kind == step.kind_b) && candidate % 8 != 0;
        };
        // Levels with no kind line never qualify: the draws are bounded so a sparse table cannot hang.
        for (int draw = 1; draw < kMaxMissionDraws && !wanted(b); ++draw) b = static_cast<int>(58 * rand01() + 30);
    } else if (k == 3) {
        store()->setIntegerForKey("missionkind", 0);
        store()->flush();
        b = kMoveLevel;
    }
    level = b;
}

// =================================================================================================
// Swaps
// =================================================================================================

bool Gamebody::is_pickable(const Ball* b) const {
    return b != nullptr && b != null_ball && b->movable && b->sprite != nullptr && b->sprite->getColor().r == 255 &&
           tool_armed == 0;
}

std::vector<Ball*> Gamebody::pieces_under(Vec2 p) const {
    const Size cell_size{board_size.width / kSize, board_size.height / kSize};
    std::vector<Ball*> found;
    for (Matrix* c : cells) {
        Ball* b = c->ball;
        if (b == null_ball || b->sprite == nullptr) continue;
        Rect box = b->sprite->boundingBox();
        if (box.size.width <= 0.0f || box.size.height <= 0.0f) {  // no picture: the cell's square
            const Vec2 at = b->sprite->getPosition();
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
        if (is_pickable(b)) choose(b);
    }
}

void Gamebody::choose(Ball* b) {
    hint_sprite->setScale(0.0f);
    if (!b->swappable) return;
    play_effect("sound/select.mp3");
    if (first_ball == nullptr) {
        first_ball = b;
    } else if (second_ball == nullptr && b != first_ball) {
        if (checknear(first_ball, b))
            second_ball = b;
        else
            first_ball = b;
    }
}

void Gamebody::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty() || drag_done || first_ball == nullptr || second_ball != nullptr || touch_start.x == 0.0f)
        return;
    const Vec2 p = convertToNodeSpace(touches.front()->getLocation());
    const float dx = p.x - touch_start.x;
    const float dy = p.y - touch_start.y;
    Step dir{0, 0};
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
    drag_done = true;
    Ball* n = ball_at(first_ball->col + dir.dx, first_ball->row + dir.dy);
    if (n != nullptr && n->movable && n->swappable && n->sprite != nullptr && n->sprite->getColor().r == 255)
        second_ball = n;
}

void Gamebody::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    touch_start = Vec2{0.0f, 0.0f};
    drag_done = false;
    if (touches.empty() || tool_armed == 0) return;
    for (Ball* b : pieces_under(convertToNodeSpace(touches.front()->getLocation()))) {
        if (b->movable) {
            use_armed_tool(b);
            return;
        }
    }
}

bool Gamebody::checknear(const Ball* a, const Ball* b) const {
    if (a == nullptr || b == nullptr) return false;
    return (a->row == b->row && std::abs(a->col - b->col) == 1) || (a->col == b->col && std::abs(a->row - b->row) == 1);
}

bool Gamebody::check_couldclean(const Ball* a, const Ball* b) const {
    if (a == nullptr || b == nullptr) return false;
    if (!is_colour(a->colour) || a->cover_level > 0 || a->dragon) return false;
    // Partner cells around b's cell, in the order they are tried; off-board cells never match.
    static constexpr Step kPairs[6][2] = {
        {{-1, 0}, {1, 0}}, {{-1, 0}, {-2, 0}}, {{1, 0}, {2, 0}},
        {{0, -1}, {0, 1}}, {{0, -1}, {0, -2}}, {{0, 1}, {0, 2}},
    };
    const auto partner = [&](const Step& s) -> const Ball* {
        const Ball* p = ball_at(b->col + s.dx, b->row + s.dy);
        return (p != nullptr && p != a && p->colour == a->colour) ? p : nullptr;
    };
    for (const auto& pair : kPairs) {
        const Ball* p1 = partner(pair[0]);
        const Ball* p2 = partner(pair[1]);
        if (p1 != nullptr && p2 != nullptr && !(a->sturdy && p1->sturdy && p2->sturdy)) return true;
    }
    return false;
}

bool Gamebody::check_changecouldclean(const Ball* a, const Ball* b) {
    for (const Ball* mover : {a, b}) {
        const Ball* other = mover == a ? b : a;
        if (check_couldclean(mover, other)) {
            hint_point = cell_position(mover->col, mover->row);
            hint_colour = mover->colour;
            return true;
        }
    }
    return false;
}

void Gamebody::ChangePosition(Ball* a, Ball* b) {
    if (!time_mode) {
        bool reached_zero = false;
        for (Matrix* c : cells) {
            if (!c->ball->is_timebomb) continue;
            c->ball->bombtime_move();
            reached_zero = reached_zero || c->ball->bomb_count == 0;
        }
        // One check per such swap: a later swap must not push back a check already booked.
        if (reached_zero) scheduleOnce([this](float) { Checkbomb(); }, 1.0f, format("checkbomb%d", swap_count));
    }
    RefPtr<Ball> keep_a(a);
    RefPtr<Ball> keep_b(b);
    std::swap(a->col, b->col);
    std::swap(a->row, b->row);
    set_cell(a->col, a->row, a);
    set_cell(b->col, b->row, b);
    a->Action_moveto(cell_position(a->col, a->row), 0.2f);
    b->Action_moveto(cell_position(b->col, b->row), 0.2f);
    first_ball = nullptr;
    second_ball = nullptr;
    moves_left -= 1;
}

void Gamebody::ChangePosition_back(Ball* a, Ball* b) {
    const Vec2 pa = cell_position(a->col, a->row);
    const Vec2 pb = cell_position(b->col, b->row);
    a->Action_moveto_back(pb, pa, 0.4f);
    b->Action_moveto_back(pa, pb, 0.4f);
    first_ball = nullptr;
    second_ball = nullptr;
}

// =================================================================================================
// Removal pass
// =================================================================================================

void Gamebody::check_and_remove() {
    find_runs();
    score_runs();
    int n_energy = 0;
    remove_marked(n_energy);
    if (n_energy >= 4) {
        if (BoardOwner* o = owner()) o->energy_add(n_energy - 3);
    }
    after_pass(all_at_rest());
}

bool Gamebody::triple_counts(const Ball* a, const Ball* b, const Ball* c, const Ball* next) const {
    if (!is_colour(a->colour) || b->colour != a->colour || c->colour != a->colour) return false;
    if (!a->movable || !b->movable || !c->movable) return false;
    if (!(a->sturdy && b->sturdy && c->sturdy)) return true;
    return next != nullptr && next->colour == a->colour && !next->sturdy;
}

void Gamebody::note_match() {
    calm_time = 0.0f;
    hint_timer = 0.0f;
    hint_found = false;
}

void Gamebody::start_run(bool horizontal) {
    combo += 1;
    play_effect(format("sound/break%d.mp3", std::min(combo, 5)).c_str());
    if (!horizontal) return;
    if (const char* chain = chain_sound(combo)) play_effect(chain);
}

void Gamebody::find_runs() {
    for (int i = 0; i <= kSize - 3; ++i) {
        for (int j = 0; j < kSize; ++j) {
            Ball* h[3] = {ball_at(i, j), ball_at(i + 1, j), ball_at(i + 2, j)};
            if (triple_counts(h[0], h[1], h[2], ball_at(i + 3, j))) {
                for (Ball* b : h) b->marked = true;
                note_match();
                if (i == 0 || ball_at(i - 1, j)->colour != h[0]->colour) start_run(true);
            }
            Ball* v[3] = {ball_at(j, i), ball_at(j, i + 1), ball_at(j, i + 2)};
            Ball* above = ball_at(j, i + 3);
            if (triple_counts(v[0], v[1], v[2], above)) {
                if (above != nullptr && above->colour == v[0]->colour) above->marked = true;
                for (Ball* b : v) b->marked = true;
                note_match();
                if (i == 0 || ball_at(j, i - 1)->colour != v[0]->colour) start_run(false);
            }
        }
    }
}

std::vector<std::vector<Ball*>> Gamebody::marked_groups(bool columns) const {
    std::vector<std::vector<Ball*>> groups;
    for (int line = 0; line < kSize; ++line) {
        std::vector<Ball*> group;
        const auto close = [&] {
            if (group.size() >= 3) groups.push_back(group);
            group.clear();
        };
        for (int k = 0; k < kSize; ++k) {
            Ball* b = columns ? ball_at(line, k) : ball_at(k, line);
            const bool member = b != null_ball && b->marked && b->colour <= 9;
            if (!member || (!group.empty() && group.back()->colour != b->colour)) close();
            if (member) group.push_back(b);
        }
        close();
    }
    return groups;
}

void Gamebody::score_runs() {
    const auto fly = [](std::vector<Ball*>& group) {
        const int n = static_cast<int>(group.size());
        for (int i = 0; i < n; ++i) {
            group[i]->to_energy = true;
            group[i]->energy_order = static_cast<float>(n - i - 1);
        }
    };
    const auto crossed_sideways = [this](const Ball* b) {
        for (int dx : {-1, 1}) {
            const Ball* side = ball_at(b->col + dx, b->row);
            if (side != nullptr && side != null_ball && side->marked && side->colour == b->colour) return true;
        }
        return false;
    };
    for (std::vector<Ball*> group : marked_groups(true)) {
        std::reverse(group.begin(), group.end());  // from the top of the run down
        const int n = static_cast<int>(group.size());
        for (Ball* b : group) b->col_run = b->run_length = n;
        if (n >= 4 || std::any_of(group.begin(), group.end(), crossed_sideways)) fly(group);
    }
    for (std::vector<Ball*> group : marked_groups(false)) {
        std::reverse(group.begin(), group.end());  // from the right end leftward
        const int n = static_cast<int>(group.size());
        for (Ball* b : group) b->run_length = n;
        const bool crossing = std::any_of(group.begin(), group.end(), [](const Ball* b) { return b->col_run > 0; });
        if (n >= 4 || crossing) fly(group);
    }
}

void Gamebody::remove_marked(int& n_energy) {
    const auto forget_run = [](Ball* b) {
        b->marked = false;
        b->to_energy = false;
        b->col_run = 0;
        b->run_length = 0;
    };
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Ball* b = ball_at(x, y);
            if (!b->marked) continue;
            if (b->to_energy) n_energy += 1;
            if (b->colour == BALL_NULL || b == null_ball) {
                b->marked = false;
            } else if (b->cover_level >= 1) {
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
}

Vec2 Gamebody::energy_target_position() const {
    if (energy_bar != nullptr && energy_bar->getParent() != nullptr)
        return convertToNodeSpace(energy_bar->getParent()->convertToWorldSpace(energy_bar->getPosition()));
    const Size win = Director::getInstance()->getWinSize();
    return convertToNodeSpace(Vec2{win.width / 2.0f, win.height});
}

void Gamebody::remove_piece(int x, int y, Ball* b) {
    RefPtr<Ball> keep(b);
    if (b->to_energy)
        b->Action_cooldestoryed(energy_target_position(), 0.8f, 0.05f * b->energy_order);
    else
        b->Action_removeby();
    if (b->dragon) {
        const int part = b->dragon_head ? 1 : (b->dragon_tail ? 2 : 0);
        effects->dragin(this, cell_position(x, y), part, static_cast<int>(b->sprite->getRotation()));
    }
    check_ball(x, y);
    if (b->splashes) check_around(x, y);
    empty_cell(x, y);
    first_ball = nullptr;
    second_ball = nullptr;
}

void Gamebody::check_ball(int x, int y) {
    Ball* b = ball_at(x, y);
    if (b->dragon_head)
        free_dragon_body(b);
    else
        up_score(x, y, b);
}

void Gamebody::up_score(int x, int y, Ball* b) {
    if (!is_colour(b->colour)) return;
    const int points = piece_points(b->run_length, combo);
    score += points;
    effects->initScore(this, cell_position(x, y), points, b->colour);
}

bool Gamebody::check() const {
    const auto line = [this](int x, int y, int dx, int dy) {
        const int c = ball_at(x, y)->colour;
        return is_colour(c) && ball_at(x + dx, y + dy)->colour == c && ball_at(x + 2 * dx, y + 2 * dy)->colour == c;
    };
    for (int i = 0; i <= kSize - 3; ++i) {
        for (int j = 0; j < kSize; ++j) {
            if (line(i, j, 1, 0) || line(j, i, 0, 1)) return true;
        }
    }
    return false;
}

void Gamebody::after_pass(bool all_rest) {
    const bool lines = check();
    if (dead_board_left && all_rest && find_couldremove()) dead_board_left = false;  // a strike opened it up
    if (!lines && all_rest && !reshuffle_pending && !dead_board_left && calm_time > kCalmForDeadBoard &&
        isTouchEnabled() && !find_couldremove()) {
        calm_time = 0.0f;
        reshuffle_pending = true;
        scheduleOnce([this](float) { reset_gamebody(); }, 1.0f, "reshuffle");
        show_word("play/word/nomore.png");
    }
    if (!lines && all_rest && calm_time > kCalmForCombo) combo = 0;
}

// =================================================================================================
// Gravity and refill
// =================================================================================================

void Gamebody::check_null() {
    drop_out_collectibles();
    for (int x = 0; x < kSize; ++x) settle_column(x);
}

bool Gamebody::check_allstop() const { return calm_time >= 1.0f && all_at_rest(); }

void Gamebody::drop_out_collectibles() {
    const auto passable = [this](const Ball* b) { return b == null_ball || b->colour == BALL_NULL || b->drops_out; };
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Ball* b = ball_at(x, y);
            if (!b->drops_out || !b->movable) continue;
            bool clear_below = true;
            for (int below = 0; below < y && clear_below; ++below) clear_below = passable(ball_at(x, below));
            if (!clear_below) continue;
            RefPtr<Ball> keep(b);
            const Vec2 p = cell_position(x, y);
            empty_cell(x, y);
            b->Action_falltoremove(Vec2{p.x, p.y - 2.0f * board_size.height}, 1.0f, 0.0f);
        }
    }
}

void Gamebody::settle_column(int x) {
    int gap = -1;
    for (int y = 0; y < kSize; ++y) {
        Ball* b = ball_at(x, y);
        const bool empty = (b == null_ball);
        const bool hole = (b->colour == BALL_NULL);
        if (!empty && !hole && !b->can_fall) {
            gap = -1;
        } else if (empty && gap < 0) {
            gap = y;
        } else if (gap >= 0 && !empty && !hole) {
            RefPtr<Ball> keep(b);
            b->row = gap;
            empty_cell(x, y);
            set_cell(x, gap, b);
            b->Action_fallto(cell_position(x, gap), 0.13f * static_cast<float>(y - gap), 0.1f, 0.15f);
            return;
        }
        if (y == kSize - 1 && gap >= 0) {
            spawn_piece(x, gap);
            return;
        }
    }
}

int Gamebody::radishes_on_board() const {
    return static_cast<int>(std::count_if(std::begin(cells), std::end(cells),
                                          [](const Matrix* c) { return c->ball->colour == BALL_DIAMOND; }));
}

void Gamebody::spawn_piece(int x, int gap) {
    Ball* b = new Ball();
    b->colour = random_colour();
    const int on_board = radishes_on_board();
    if (on_board <= 4 && luobo_count + on_board < luobo_target && rand_below(30) == 0) b->init_BalltoDiamond();
    const Vec2 p = cell_position(x, gap);
    b->init(this, x, gap);
    b->sprite->setPosition(p.x, p.y + board_size.width * 1.2f);
    const bool fast = (gap == kSize - 1 && ball_at(x, kSize - 2)->movable);
    b->Action_fallto(p, fast ? 0.1f : 0.6f, 0.15f, 0.0f);
    set_cell(x, gap, b);
    b->release();
    calm_time = 0.0f;
}

// =================================================================================================
// Obstacles and collectibles
// =================================================================================================

void Gamebody::check_around(int x, int y) {
    const int c = ball_at(x, y)->colour;
    for (const Step& s : kSplashOrder) {
        const Ball* n = ball_at(x + s.dx, y + s.dy);
        if (n != nullptr && (n->colour == BALL_WOOD || n->colour == BALL_FIRE)) check_around_remove(x + s.dx, y + s.dy);
    }
    if (!is_colour(c)) return;
    for (const Step& s : kSplashOrder) {
        Ball* n = ball_at(x + s.dx, y + s.dy);
        if (n != nullptr && n->colour == BALL_NOCOLOR) n->ball_changetonormal(c);
    }
}

void Gamebody::check_around_remove(int x, int y) {
    Ball* b = ball_at(x, y);
    if (b == nullptr) return;
    RefPtr<Ball> keep(b);
    if (b->colour == BALL_WOOD && b->wood_level > 0) {
        b->wood_break();
        score += wood_points(combo);
        if (b->wood_level == 0) {
            b->Action_removeby();
            empty_cell(x, y);
        }
        return;
    }
    b->Action_removeby();
    empty_cell(x, y);
    play_effect("sound/breaking_rock.mp3");
}

void Gamebody::add_luobo_delay(float t) {
    luobo_count += 1;
    static int pending = 0;
    scheduleOnce([this](float) { add_luobo(); }, t, format("luobo%d", ++pending));
}

void Gamebody::add_luobo() {
    if (luobo_count < luobo_target) return;
    level_won = true;
    setTouchEnabled(false);
}

void Gamebody::diammondrank() {
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (ball_at(x, y)->colour != BALL_DIAMOND) continue;
            Sprite* glow = Sprite::create("play/item/luobo.png");
            glow->setPosition(cell_position(x, y));
            addChild(glow, 100);
            glow->runAction(ActionStar::create(0.3f, 0.0f, 0.0f, 0.0f, 0.0f, 1.04f));
            glow->runAction(FadeOut::create(0.3f));
        }
    }
}

namespace {

/// The neighbour a dragon link points at.
struct LinkStep {
    bool Ball::*flag;
    int dx, dy;
};
constexpr LinkStep kLinkSteps[4] = {
    {&Ball::dragon_left, -1, 0}, {&Ball::dragon_right, 1, 0}, {&Ball::dragon_up, 0, 1}, {&Ball::dragon_down, 0, -1}};

}  // namespace

void Gamebody::dragon_map_init() {
    constexpr int kMaxSegments = 60;
    for (Matrix* c : cells) {
        Ball* head = c->ball;
        if (!head->dragon_head) continue;
        std::vector<Ball*> visited{head};
        for (size_t i = 0; i < visited.size() && visited.size() < kMaxSegments; ++i) {
            const Ball* from = visited[i];
            for (const LinkStep& link : kLinkSteps) {
                if (!(from->*link.flag)) continue;
                Ball* n = ball_at(from->col + link.dx, from->row + link.dy);
                if (n == nullptr || n->colour != BALL_DRAGON) continue;
                if (std::find(visited.begin(), visited.end(), n) != visited.end()) continue;
                visited.push_back(n);
                Ball** slot = std::find(std::begin(n->dragon_heads), std::end(n->dragon_heads), nullptr);
                if (slot != std::end(n->dragon_heads)) *slot = head;
            }
        }
    }
}

void Gamebody::free_dragon_body(Ball* head) {
    for (Matrix* c : cells) {
        Ball* s = c->ball;
        if (s->colour != BALL_DRAGON) continue;
        Ball** slot = std::find(std::begin(s->dragon_heads), std::end(s->dragon_heads), head);
        if (slot == std::end(s->dragon_heads)) continue;
        *slot = nullptr;
        const bool headless = std::all_of(std::begin(s->dragon_heads), std::end(s->dragon_heads),
                                          [](const Ball* h) { return h == nullptr; });
        if (headless) {
            s->marked = true;
            s->dragon_freed = true;
        }
    }
    for (const LinkStep& link : kLinkSteps) {
        if (!(head->*link.flag)) continue;
        Ball* n = ball_at(head->col + link.dx, head->row + link.dy);
        if (n != nullptr && n->dragon && n->dragon_link_count == 2) turn_tail(n, head);
    }
}

void Gamebody::turn_tail(Ball* segment, const Ball* head) {
    segment->dragon_tail = true;
    if (segment->sprite == nullptr) return;
    Add_function::setTextureByFile(segment->sprite, "play/item/dragon/tail.png");
    // Turn towards the link that does not lead back to the removed head.
    static constexpr struct {
        bool Ball::*flag;
        int dx, dy;
        float angle;
    } kTurns[4] = {{&Ball::dragon_up, 0, 1, 0.0f},
                   {&Ball::dragon_right, 1, 0, 90.0f},
                   {&Ball::dragon_down, 0, -1, 180.0f},
                   {&Ball::dragon_left, -1, 0, 270.0f}};
    for (const auto& turn : kTurns) {
        const bool to_head = segment->col + turn.dx == head->col && segment->row + turn.dy == head->row;
        if (segment->*turn.flag && !to_head) segment->sprite->setRotation(turn.angle);
    }
}

void Gamebody::Checkbomb() {
    if (!count_down_each_bomb() || bomb_ended) return;
    bomb_exploded = true;
    if (BoardOwner* o = owner()) o->win_init();
    bomb_ended = true;
    setTouchEnabled(false);
}

// =================================================================================================
// Hints, dead boards and reshuffle
// =================================================================================================

bool Gamebody::swap_pair_valid(int x1, int y1, int x2, int y2) {
    const Ball* a = ball_at(x1, y1);
    const Ball* b = ball_at(x2, y2);
    // Only pairs the player could actually swap count: a wall or a hole is no swap partner.
    if (a == nullptr || b == nullptr || !a->swappable || !b->swappable) return false;
    return check_changecouldclean(a, b);
}

bool Gamebody::find_nextremove() {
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
    for (int j = 0; j < kSize && !found; ++j) {
        for (int i = 0; i < kSize - 1 && !found; ++i)
            found = swap_pair_valid(j, i, j, i + 1) || swap_pair_valid(i, j, i + 1, j);
    }
    if (found) hint_found = true;
    return found;
}

bool Gamebody::find_couldremove() {
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize - 1; ++j) {
            if (swap_pair_valid(i, j, i, j + 1) || swap_pair_valid(j, i, j + 1, i)) return true;
        }
    }
    return false;
}

Ball* Gamebody::make_reshuffled(const Ball* old, int& stones) {
    Ball* b = new Ball();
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
    if (stones > 0 && is_colour(b->colour) && rand_below(3) == 0) {
        b->init_BalltoStone();
        stones -= 1;
    }
    return b;
}

void Gamebody::reset_gamebody() {
    reshuffle_pending = false;
    hint_timer = 0.0f;
    hint_found = false;
    int stones = 0;
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            Ball* old = ball_at(x, y);
            const bool empty = (old == null_ball);
            if (!empty && !(old->can_fall && !old->is_timebomb && old->cover_level == 0)) continue;
            RefPtr<Ball> keep(old);
            // A choice made on the dead board must not outlive the piece it points at.
            if (first_ball == old) first_ball = nullptr;
            if (second_ball == old) second_ball = nullptr;
            Ball* b = make_reshuffled(old, stones);
            if (!empty) old->to_clean();
            const Vec2 p = cell_position(x, y);
            b->init(this, x, y);
            b->sprite->setPosition(p.x, p.y + board_size.width * 1.5f);
            b->Action_fallto(p, 1.0f, 0.15f, 1.0f + 0.1f * static_cast<float>(x) + 0.03f * static_cast<float>(y));
            set_cell(x, y, b);
            b->release();
        }
    }
    const bool lines = check();
    if (lines || find_couldremove()) {
        dead_deals = 0;
    } else if (++dead_deals < kMaxDeadDeals) {
        reshuffle_pending = true;
        scheduleOnce([this](float) { reset_gamebody(); }, 1.0f, "reshuffle");
    } else {
        dead_deals = 0;
        dead_board_left = true;
        log("GameBody: no swap after %d deals; the board stays as it is and the clock runs", kMaxDeadDeals);
    }
    if (!lines) combo = 0;
    play_effect("reshuffle.mp3");
    setTouchEnabled(false);
    background->stopAllActions();
    background->runAction(Sequence::create({DelayTime::create(2.5f), Invoke::create([this] { touch_back(); })}));
}

// =================================================================================================
// Tools and energy
// =================================================================================================

void Gamebody::tool_use(int k) {
    PropsPackage* props = PropsPackage::shareInstance();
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
    tool_use(0);
}

void Gamebody::use_armed_tool(Ball* b) {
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
        b->marked = true;
        b->splashes = false;
        tool_armed = 0;
        if (BoardOwner* o = owner()) o->tool_back();
        tool_use(1);
        play_effect("sound/usehummer.mp3");
    } else if (tool_armed == 2) {
        if (energy_full) {
            energy_bomb(b->col, b->row);
        } else {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    Ball* n = ball_at(b->col + dx, b->row + dy);
                    if (n == nullptr || !n->hittable || !n->movable) continue;
                    n->marked = true;
                    n->splashes = false;
                }
            }
            effects->explosion(this, cell_position(b->col, b->row));
        }
        tool_armed = 0;
        if (BoardOwner* o = owner()) o->tool_back();
        tool_use(2);
    }
}

void Gamebody::energy_buttet(Vec2 from) {
    constexpr int kTargets = 8;
    constexpr int kMaxDraws = 200;
    int found = 0;
    for (int draw = 0; draw < kMaxDraws && found < kTargets; ++draw) {
        const int x = rand_below(kSize);
        const int y = rand_below(kSize);
        Matrix* c = cell(x, y);
        if (!c->ball->hittable || c->energy_target) continue;
        found += 1;
        c->energy_target = true;
        c->ball_delay_break(this, from, 0.2f * static_cast<float>(found));
    }
    play_effect("sound/energyhit.mp3");
}

void Gamebody::energy_hammer2(int x, int y) {
    Ball* b = ball_at(x, y);
    if (b == nullptr || !is_colour(b->colour)) return;
    setTouchEnabled(false);
    b->chained = true;
    b->splashes = false;
    hammerenergykind = b->colour;
    hammerx = x;
    hammery = y;
    energy_hammer_bullet2();
    tool_armed = 0;
    if (BoardOwner* o = owner()) {
        o->tool_back();
        o->energy_clean();
    }
}

namespace {
constexpr int kLightningTag = 20000;
}

void Gamebody::energy_hammer_bullet2() {
    play_effect("sound/flash.mp3");
    const int a = rand_below(kSize);
    const int b = rand_below(kSize);
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            const int x = (a + i) % kSize;
            const int y = (b + j) % kSize;
            Ball* p = ball_at(x, y);
            if (p->colour != hammerenergykind || !p->movable || p->chained) continue;
            p->chained = true;
            p->splashes = false;
            scheduleOnce([this](float) { energy_hammer_bullet2(); }, 0.2f, "hammerhop");
            const Vec2 from = cell_position(hammerx, hammery);
            const Vec2 to = cell_position(x, y);
            Sprite* bolt = Sprite::create("play/effect/lightingline/1.png");
            bolt->setAnchorPoint({0.0f, 0.5f});
            bolt->setPosition(from);
            const Vec2 d = to - from;
            bolt->setRotation(std::atan2(d.x, d.y) * 180.0f / 3.1415925f - 90.0f);
            addChild(bolt, 100, kLightningTag + x * kSize + y);
            Animation* frames = Add_function::createWithFileName("play/effect/lightingline/", 0.05f, 3, 1, false);
            bolt->runAction(RepeatForever::create(Animate::create(frames)));
            const Size img = bolt->getContentSize();
            if (img.width > 0.0f && img.height > 0.0f)
                bolt->runAction(ScaleTo::create(0.2f, d.length() / img.width, board_size.height * 0.08f / img.height));
            hammerx = x;
            hammery = y;
            return;
        }
    }
    for (Matrix* c : cells) {
        if (!c->ball->chained) continue;
        c->ball->marked = true;
        c->ball->splashes = false;
    }
    for (int tag = kLightningTag; tag < kLightningTag + kCells; ++tag) {
        while (Node* bolt = getChildByTag(tag)) bolt->removeFromParentAndCleanup(true);
    }
    touch_back();
}

void Gamebody::energy_bomb(int x, int y) {
    static constexpr Step kRays[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    const auto strike = [](Ball* n) {
        if (!n->hittable || !n->movable) return;
        n->marked = true;
        n->splashes = false;
    };
    if (Ball* centre = ball_at(x, y)) strike(centre);
    for (const Step& ray : kRays) {
        for (Ball* n = ball_at(x + ray.dx, y + ray.dy); n != nullptr;) {
            strike(n);
            n = ball_at(n->col + ray.dx, n->row + ray.dy);
        }
    }
    // Eight flames, clockwise from straight up, each moving out along its ray.
    for (int i = 0; i < 8; ++i) {
        Sprite* flame = Sprite::create("play/effect/bombfire/1.png");
        flame->setPosition(cell_position(x, y));
        flame->setScale(2.0f);
        flame->setRotation(45.0f * static_cast<float>(i));
        addChild(flame, 200);
        const float h = flame->getContentSize().height;
        const float reach = (i % 2 == 0) ? 5.0f * h : 5.0f * 1.414f * h;
        const Vec2 out{static_cast<float>(kRays[i].dx) * reach, static_cast<float>(kRays[i].dy) * reach};
        Animation* frames = Add_function::createWithFileName("play/effect/bombfire/", 0.5f, 13, 1, false);
        flame->runAction(
            Spawn::create({Animate::create(frames), MoveBy::create(2.0f, out), ActionRemove::create(2.0f)}));
    }
    if (BoardOwner* o = owner()) o->energy_clean();
    play_effect("sound/bomb1.mp3");
}

// =================================================================================================
// Tutorial
// =================================================================================================

namespace {

enum class GuideAct { Swap, Message, MessageLow, Leave };

struct GuideStep {
    int step;
    float wait;
    bool stable;
    GuideAct act;
    int x1, y1, x2, y2;
    int next;
};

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
        s->runAction(Sequence::create({FadeTo::create(0.5f, 255), DelayTime::create(3.0f), FadeTo::create(0.5f, 0)}));
    }
    play_effect("sound/hint_beep.mp3");
}

void Gamebody::guide_touch() {}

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
    if (!guide_started && isTouchEnabled()) {
        guide_started = true;
        bigword_appear();
    }
    if (!guide_started) return;
    guide_elapsed += dt;
    hint_timer = 0.0f;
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
            const Size win = Director::getInstance()->getWinSize();
            guide_panel->setPosition(win.width * 0.55f, win.height * -0.60f);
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

Matrix* Gamebody::cell(int x, int y) const {
    if (x < 0 || x >= kSize || y < 0 || y >= kSize) return nullptr;
    return cells[x * kSize + y];
}

Ball* Gamebody::ball_at(int x, int y) const {
    const Matrix* c = cell(x, y);
    return c != nullptr ? c->ball : nullptr;
}

Vec2 Gamebody::cell_position(int x, int y) const {
    // (12.5 x + 6.25) % of the board: the centre of an eighth.
    return {board_size.width * (200.0f * static_cast<float>(x) + 100.0f) / 16.0f / 100.0f,
            board_size.height * (200.0f * static_cast<float>(y) + 100.0f) / 16.0f / 100.0f};
}

BoardOwner* Gamebody::owner() const { return dynamic_cast<BoardOwner*>(getParent()); }

void Gamebody::set_cell(int x, int y, Ball* b) {
    if (Matrix* c = cell(x, y)) c->set_ball(b);
}

void Gamebody::empty_cell(int x, int y) { set_cell(x, y, null_ball); }

int Gamebody::random_colour() const { return colour_draw(colour_count); }

bool Gamebody::all_at_rest() const {
    return std::all_of(std::begin(cells), std::end(cells), [](const Matrix* c) { return c->ball->movable; });
}

void Gamebody::play_effect(const char* file) const { AudioEngine::getInstance()->playEffect(file); }
