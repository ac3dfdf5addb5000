#pragma once

#include "BoardCell.h"
#include "Piece.h"

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

/// Cell the energised hammer's lightning currently starts from, and the colour it strikes.
extern int hammerx;
extern int hammery;
extern int hammerenergykind;

// The board's plain values: the cells, the chosen pair, the counters and the timers. Copied whole for
// a look-ahead board (which then replaces the cells and pieces by its own).
struct BoardState {
    static constexpr int kSize = 8;    // cells per row and per column
    static constexpr int kCells = 64;  // cells on the board

    BoardCell* cells[kCells] = {};
    engine::Size board_size{640.0f, 640.0f};
    Piece* first_ball = nullptr;
    Piece* second_ball = nullptr;
    Piece* null_ball = nullptr;
    int score = 0;
    bool bomb_exploded = false;
    bool level_won = false;
    bool level_over = false;
    float time_left = 90000.0f;
    float freeze_time = 0.0f;
    engine::Vec2 hint_point;
    int hint_colour = 1;
    bool hint_found = false;
    float hint_timer = 0.0f;
    int combo = 0;
    int level = 0;
    float radish_timer = 0.0f;
    int moves_left = 50000;
    bool time_mode = true;
    int star_score1 = 1000;
    int star_score2 = 2000;
    int star_score3 = 3000;
    float calm_time = 0.0f;
    float scene_time = 0.0f;
    bool clock_running = false;
    float bomb_timer = 0.0f;
    int timebomb_start = 30;
    int time_total = 90000;
    int swap_count = 0;
    bool warned = false;
    int colour_count = 5;
    bool hints_enabled = true;
    bool bomb_ended = false;
    float idle_timer = 0.0f;
    bool mission_mode = false;
    int mission_kind = 0;
    bool reshuffle_pending = false;
    /// Deals in a row that left no swap; past a bound the board is left as it is and the clock runs.
    int dead_deals = 0;
    bool dead_board_left = false;
    int luobo_count = 0;
    int luobo_target = 0;
    int energy = 0;
    bool energy_full = false;
    int tool_armed = 0;
    /// Why the level's files cannot be played, naming the file and the line; empty when they can.
    std::string unreadable;
};

// The board's state and rules, stepped by time: cells and pieces, swaps, lines and scoring, the
// removal pass, gravity, obstacles, hints and reshuffles, tools and strikes, time bombs and every
// timer a rule waits on. It draws nothing: what happens goes out through the protected event
// calls below, which a drawn board (Gamebody) turns into sprites, actions and sounds. On its own
// it plays a whole level headless, and a copy of it is the bot's look-ahead.
class BoardModel : public BoardState {
public:
    static constexpr int kMissionLevel = 190;
    static constexpr int kMoveLevel = 1000;  // the move-limited special level
    /// The demonstration (level 0) draws its board and refills from this seed, chosen so that every
    /// scripted swap makes its line.
    static long demonstration_seed;

    BoardModel();
    virtual ~BoardModel();
    BoardModel(const BoardModel&) = delete;
    BoardModel& operator=(const BoardModel&) = delete;

    // ---- lifecycle and tick ----------------------------------------------------------------
    /// Reads the level (store "level", the level files) and deals the pieces, each falling in.
    void load_level();
    /// One frame: rest timers and booked calls, then swap, hints, gravity, removal, bombs, warnings.
    void step(float dt);
    /// Makes `into` a copy of this board for looking ahead: it draws nothing, gives no warnings or hints,
    /// and the new pieces of its refills match nothing.
    void copy_for_look_ahead(BoardModel& into) const;
    /// Touch input on or off; once the level has ended it stays off.
    void set_touch(bool on);
    /// Whether the board takes touches.
    [[nodiscard]] bool touch_on() const { return touch_on_; }
    /// Switches touch input back on (after a reshuffle).
    void touch_back();
    /// The level is over: touches off for good and a booked reshuffle dropped.
    void end_level();
    /// Won, or ended by the scene.
    [[nodiscard]] bool level_ended() const { return level_won || level_over; }
    /// Seconds the board has run.
    [[nodiscard]] double board_time() const { return now_; }
    /// The level's clock, run by the level around the board: it starts the bomb countdown, runs only
    /// while the board takes touches and spends the clock tool's freeze first. True when it ran.
    bool run_clock(float s);
    /// Holds the level's clock for `seconds` more (the clock tool).
    void freeze_clock(float seconds) { freeze_time += seconds; }
    /// Time left as a percentage of the limit; a level without a limit (0) keeps a full bar while time is left.
    [[nodiscard]] float time_percent() const;
    /// The level is lost: its time ran out or a time bomb went off.
    [[nodiscard]] bool level_lost() const { return bomb_exploded || time_left <= 0.0f; }

    // ---- level files -----------------------------------------------------------------------
    void readmap_kind(int level);
    void readmap(int level);
    /// The level's files are damaged: logged once, and the level scene refuses to play it.
    void refuse_level(const std::string& why);
    [[nodiscard]] int readlevelkind(int level);
    [[nodiscard]] static int level_kind_in(const std::string& kinds, int level);
    void mission_init();
    /// Applies one tile code to a piece (before it takes its cell).
    void apply_tile(Piece* b, int code);
    [[nodiscard]] static std::vector<std::string> split_text(const std::string& text, char sep);
    [[nodiscard]] static std::vector<std::vector<std::string>> key_lines(const std::string& text,
                                                                         const std::string& key);
    [[nodiscard]] static int field_int(const std::vector<std::string>& fields, size_t i, int def);
    [[nodiscard]] static int leading_int(const std::string& text, int fallback);
    [[nodiscard]] static bool read_layer(const std::string& line, int values[kCells]);
    /// Largest level file read: the shipped ones are a few kilobytes.
    static constexpr long long kMaxLevelFileBytes = 1 << 20;
    [[nodiscard]] static std::string read_text(const std::string& path);

    // ---- swaps -----------------------------------------------------------------------------
    [[nodiscard]] bool checknear(const Piece* a, const Piece* b) const;
    [[nodiscard]] bool check_couldclean(const Piece* a, const Piece* b) const;
    bool check_changecouldclean(const Piece* a, const Piece* b);
    void ChangePosition(Piece* a, Piece* b);
    void ChangePosition_back(Piece* a, Piece* b);
    /// The player may pick this piece now (at rest, swappable, no tool armed).
    [[nodiscard]] bool can_swap(const Piece* p) const;
    /// A valid swap of the pieces at two neighbouring cells, as the player would make it.
    [[nodiscard]] bool swap_is_valid(int x1, int y1, int x2, int y2) const;
    /// Chooses the pair; the next step tries it.
    void choose_swap(int x1, int y1, int x2, int y2);

    // ---- removal pass ----------------------------------------------------------------------
    void check_and_remove();
    void score_runs();
    void up_score(int x, int y, Piece* b);
    [[nodiscard]] bool check() const;
    void check_ball(int x, int y);

    // ---- gravity ---------------------------------------------------------------------------
    void check_null();
    [[nodiscard]] bool check_allstop() const;
    /// Every piece at rest.
    [[nodiscard]] bool all_at_rest() const;

    // ---- obstacles -------------------------------------------------------------------------
    void check_around(int x, int y);
    void check_around_remove(int x, int y);
    void add_luobo_delay(float t);
    void add_luobo();
    void dragon_map_init();
    void Checkbomb();

    // ---- hints and reshuffle ---------------------------------------------------------------
    bool find_nextremove();
    bool find_couldremove();
    void reset_gamebody();

    // ---- tools and energy ------------------------------------------------------------------
    /// The armed tool (hammer or bomb) applied to the resting piece at its cell.
    void use_armed_tool(Piece* b);
    void energy_buttet(engine::Vec2 from);
    void energy_hammer2(int x, int y);
    void energy_hammer_bullet2();
    void energy_bomb(int x, int y);
    /// A strike heart reached cell (x, y): marks a hittable resting piece there.
    void heart_arrived(int x, int y);

    // ---- cell access -----------------------------------------------------------------------
    [[nodiscard]] BoardCell* cell_at(int x, int y) const;
    [[nodiscard]] Piece* piece_at(int x, int y) const;
    /// Centre of cell (x, y) in board coordinates.
    [[nodiscard]] engine::Vec2 cell_position(int x, int y) const;
    /// Puts b (or the empty marker, for null) into cell (x, y).
    void set_piece(int x, int y, Piece* b);

protected:
    // ---- what happens, for a drawn board to show (nothing here) ----------------------------
    /// A new piece (one reference for the caller).
    virtual Piece* make_piece() { return new Piece(); }
    /// A new cell holding a fresh piece.
    virtual BoardCell* make_cell();
    /// The piece took cell (x, y) and comes into sight `lift` board widths above it.
    virtual void piece_placed(Piece*, int, int, float) {}
    /// Falls to its cell: d seconds after a wait of t, then a bounce of b.
    virtual void piece_falls(Piece*, float, float, float) {}
    /// Slides to its cell in d seconds (a swap).
    virtual void piece_slides(Piece*, float) {}
    /// Goes towards the other's cell and back in d seconds (a refused swap).
    virtual void piece_bounces(Piece*, const Piece*, float) {}
    /// Came to rest; `fell` after a fall.
    virtual void piece_landed(Piece*, bool) {}
    /// Leaves through the bottom of cell (x, y).
    virtual void piece_drops_off(Piece*, int, int) {}
    /// Breaks in place.
    virtual void piece_breaks(Piece*) {}
    /// Flies to the energy bar after delay seconds.
    virtual void piece_flies(Piece*, float) {}
    /// Fades out (replaced by a reshuffle).
    virtual void piece_fades(Piece*) {}
    virtual void piece_blinks(Piece*) {}
    /// A dragon segment that lost its head became a tail pointing at `angle`.
    virtual void tail_turned(Piece*, float) {}
    virtual void dragon_gone(Piece*, int, int, int) {}
    virtual void play(const char*) {}
    virtual void score_shown(int, int, int, int) {}
    virtual void explosion_at(int, int) {}
    virtual void word_shown(const char*) {}
    virtual void radishes_shine() {}
    virtual void touch_switched(bool) {}
    virtual void heart_sent(int, int, engine::Vec2, float) {}
    virtual void lightning(int, int, int, int) {}
    virtual void lightning_over() {}
    virtual void bomb_flames(int, int) {}
    /// What the board asks of the level around it.
    virtual void energy_add(int) {}
    virtual void win_now() {}
    virtual void tool_back_now() {}
    virtual void energy_clean_now() {}
    /// A breaking piece granted tool t (1 clock, 2 bomb, 3 hammer).
    virtual void add_tool(int) {}
    /// A tool was used up (1 hammer, 2 bomb).
    virtual void tool_use(int) {}
    /// The first valid swap of a level.
    virtual void pay_entry_cost();

    /// Releases the cells and the shared empty piece (a drawn board does it before its sprites go).
    void release_cells();

private:
    enum class Call { Reshuffle, Radish, BombCheck, HammerHop, TouchBack, Heart };
    struct Booking {
        double at;
        Call call;
        int x, y;
    };
    void book(Call call, float delay, int x = 0, int y = 0);
    void cancel(Call call);
    void run_due_calls();
    void run(const Booking& b);
    void count_rests(float dt);

    void fill_random_colours();
    void deal_in();
    [[nodiscard]] bool completes_fill_line(int x, int y, int colour) const;
    void resolve_swap();
    void search_hint(float dt);
    void count_down_bombs(float dt);
    bool count_down_each_bomb();
    void give_warnings();
    void idle_blink(float dt);
    [[nodiscard]] int random_colour() const;

    void fall(Piece* b, float d, float bounce, float wait);
    void find_runs();
    [[nodiscard]] bool triple_counts(const Piece* a, const Piece* b, const Piece* c, const Piece* next) const;
    void note_match();
    void start_run(bool horizontal);
    [[nodiscard]] std::vector<std::vector<Piece*>> marked_groups(bool columns) const;
    void remove_marked(int& n_energy);
    void remove_piece(int x, int y, Piece* b);
    void break_piece(Piece* b);
    void grant_tool(Piece* b);
    void after_pass(bool all_rest);

    void drop_out_collectibles();
    void settle_column(int x);
    void spawn_piece(int x, int gap);
    [[nodiscard]] int radishes_on_board() const;

    void free_dragon_body(Piece* head);
    void turn_tail(Piece* segment, const Piece* head);

    [[nodiscard]] bool swap_pair_valid(int x1, int y1, int x2, int y2);
    [[nodiscard]] Piece* make_reshuffled(const Piece* old, int& stones);

    void empty_cell(int x, int y);

    std::vector<Booking> bookings_;
    double now_ = 0.0;
    bool touch_on_ = false;
    bool unknown_refills_ = false;  // a look-ahead copy: new pieces match nothing
};
