#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

class Ball;
class BoardOwner;
class Effect_function;
class Matrix;

/// Cell the energised hammer's lightning currently starts from, and the colour it strikes.
extern int hammerx;
extern int hammery;
extern int hammerenergykind;

// The 8 x 8 board: cells, the shared empty piece, the level's counters and the per-frame tick
// that runs swaps, hints, gravity, the removal pass, time bombs and warnings. The level scene
// reads and writes the plain fields below; the board calls the scene through BoardOwner.
class Gamebody : public engine::Layer {
public:
    static constexpr int kSize = 8;    // cells per row and per column
    static constexpr int kCells = 64;  // cells on the board
    static constexpr int kMissionLevel = 190;
    static constexpr int kMoveLevel = 1000;  // the move-limited special level

    /// Constructed, initialised and autoreleased; null on failure.
    static Gamebody* create();
    Gamebody();
    ~Gamebody() override;

    // ---- lifecycle and tick ----------------------------------------------------------------
    /// Loads the level from the store "level" and the level files, fills and drops in the board.
    bool init() override;
    /// Every frame: swap, hints, radish highlight, gravity, removal, time bombs, warnings, blink.
    void tick(float dt);
    /// Switches touch input back on (after a reshuffle).
    void touch_back();
    /// Touch input on or off; once the level has ended it stays off, whatever was booked before.
    void setTouchEnabled(bool on) override;
    /// The level is over: touches off for good and a booked reshuffle dropped.
    void end_level();
    /// Won, or ended by the scene.
    [[nodiscard]] bool level_ended() const { return level_won || level_over; }

    // ---- level files -----------------------------------------------------------------------
    /// Colour count from the level table; the "gem" clamp, or the move-level line for level 1000.
    void readmap_kind(int level);
    /// Defaults, the level line and every tile layer of "data/level/<level>.xml".
    void readmap(int level);
    /// Field 1 of the level's line in "data/configure.txt" (0 when it has none).
    [[nodiscard]] int readlevelkind(int level);
    /// Picks the level a mission entry plays and advances the store "missionkind".
    void mission_init();
    /// Applies one tile code to a piece (before its sprite is built).
    void apply_tile(Ball* b, int code);

    /// Lines of text split at every sep; empty pieces and the remainder after the last one kept.
    [[nodiscard]] static std::vector<std::string> split_text(const std::string& text, char sep);
    /// For every line containing key, in file order: the line from the key on, split at ",".
    [[nodiscard]] static std::vector<std::vector<std::string>> key_lines(const std::string& text,
                                                                         const std::string& key);
    /// Field i read like atoi (leading blanks, trailing text ignored, no number = 0); def when the
    /// line has no such field or its number does not fit an int.
    [[nodiscard]] static int field_int(const std::vector<std::string>& fields, size_t i, int def);
    /// One number read like atoi; fallback when it does not fit an int.
    [[nodiscard]] static int leading_int(const std::string& text, int fallback);
    /// The 64 values of a "<Data>" line, top row first; false when it holds fewer.
    [[nodiscard]] static bool read_layer(const std::string& line, int values[kCells]);
    /// Largest level file read: the shipped ones are a few kilobytes.
    static constexpr long long kMaxLevelFileBytes = 1 << 20;
    /// A packaged text file, whole; empty (and one log line) when missing or larger than kMaxLevelFileBytes.
    [[nodiscard]] static std::string read_text(const std::string& path);

    // ---- swaps -----------------------------------------------------------------------------
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    /// Orthogonal neighbours.
    [[nodiscard]] bool checknear(const Ball* a, const Ball* b) const;
    /// Piece a, placed into b's cell, would complete three in a row.
    [[nodiscard]] bool check_couldclean(const Ball* a, const Ball* b) const;
    /// The swap of a and b makes a line; records the hint cell and colour.
    bool check_changecouldclean(const Ball* a, const Ball* b);
    /// Performs a valid swap.
    void ChangePosition(Ball* a, Ball* b);
    /// Shows a rejected swap: both sprites go to the other cell and back.
    void ChangePosition_back(Ball* a, Ball* b);

    // ---- removal pass ----------------------------------------------------------------------
    /// Finds lines, marks and scores them, removes every marked piece, then the dead-board test.
    void check_and_remove();
    /// Run lengths and energy flags of the marked pieces (the pass's scoring step).
    void score_runs();
    /// Points of one removed colour piece, with its pop-up.
    void up_score(int x, int y, Ball* b);
    /// Any three in a row of one colour 1..9 right now (moving pieces and covers included).
    [[nodiscard]] bool check() const;
    /// The removal hook: a dragon head frees its body, anything else is scored.
    void check_ball(int x, int y);

    // ---- gravity ---------------------------------------------------------------------------
    /// One gravity step: drop-outs, then at most one move or spawn per column.
    void check_null();
    /// Calm for 1 s and every piece at rest.
    [[nodiscard]] bool check_allstop() const;

    // ---- obstacles -------------------------------------------------------------------------
    /// Splash of the removed piece at (x, y) on its four neighbours.
    void check_around(int x, int y);
    /// A splash hits the wood or fire piece at (x, y).
    void check_around_remove(int x, int y);
    /// A radish dropped off: counted now, goal tested t seconds later.
    void add_luobo_delay(float t);
    /// Goal test: enough radishes wins the level.
    void add_luobo();
    /// Highlight over every radish on the board.
    void diammondrank();
    /// Links every dragon body and tail to the heads it hangs on.
    void dragon_map_init();
    /// Time-bomb check of move-limited levels, one second after a swap brought a bomb to 0.
    void Checkbomb();

    // ---- hints and reshuffle ---------------------------------------------------------------
    /// Looks for one valid swap and arms the hint.
    bool find_nextremove();
    /// Whether any valid swap exists.
    bool find_couldremove();
    /// Deals the movable pieces again.
    void reset_gamebody();

    // ---- tools and energy ------------------------------------------------------------------
    /// k = 1 hammer, 2 bomb, 3 clock: consumes one and refreshes its label; 0 refreshes all three.
    void tool_use(int k);
    /// A breaking piece grants tool t (1 clock, 2 bomb, 3 hammer).
    void add_tool(int t);
    /// The fire strike: hearts from `from` onto up to eight hittable pieces.
    void energy_buttet(engine::Vec2 from);
    /// The energised hammer on the piece at (x, y).
    void energy_hammer2(int x, int y);
    /// One lightning hop of the energised hammer.
    void energy_hammer_bullet2();
    /// The energised bomb: eight rays from (x, y).
    void energy_bomb(int x, int y);

    // ---- tutorial --------------------------------------------------------------------------
    void bigguide_init();
    void bigword_appear();
    void bigguide_tick(float dt);
    void guide_touch();

    // ---- cell access -----------------------------------------------------------------------
    /// The cell at (x, y), or null off the board.
    [[nodiscard]] Matrix* cell(int x, int y) const;
    /// The piece at (x, y), or null off the board.
    [[nodiscard]] Ball* ball_at(int x, int y) const;
    /// Centre of cell (x, y) in board-layer coordinates.
    [[nodiscard]] engine::Vec2 cell_position(int x, int y) const;
    /// The scene holding the board, when it takes the board's calls.
    [[nodiscard]] BoardOwner* owner() const;

    // ---- fields shared with the level scene ------------------------------------------------
    Matrix* cells[kCells] = {};
    engine::Size board_size;
    Ball* first_ball = nullptr;
    Ball* second_ball = nullptr;
    engine::Vec2 touch_start;
    Ball* null_ball = nullptr;
    bool drag_done = false;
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
    engine::Sprite* hint_sprite = nullptr;
    int level = 0;
    engine::Sprite* background = nullptr;
    /// Holds the pieces' sprites, clipped to the board so new pieces appear from its top edge.
    engine::ClipBox* piece_box = nullptr;
    /// The pulsing ring on the first chosen piece.
    engine::Sprite* choice_mark = nullptr;
    float radish_timer = 0.0f;
    Effect_function* effects = nullptr;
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
    engine::Node* energy_bar = nullptr;
    int energy = 0;
    bool energy_full = false;
    int tool_armed = 0;
    engine::DigitLabel* tool_labels[3] = {};
    engine::Vec2 home_position;

    // ---- tutorial state --------------------------------------------------------------------
    float guide_time = 0.0f;
    bool guide_started = false;
    int guide_step = 0;
    float guide_step_time = 0.0f;
    float guide_elapsed = 0.0f;
    bool guide_swaps_started = false;
    bool guide_second_text = false;
    engine::Sprite* guide_panel = nullptr;
    engine::Sprite* guide_face = nullptr;
    engine::Sprite* guide_text = nullptr;

private:
    // lifecycle and tick
    void create_cells();
    void fill_random_colours();
    void drop_in_pieces();
    void cover_holes();
    void build_hint_sprite();
    /// The choice mark, hidden until a piece is chosen.
    void build_choice_mark();
    /// Shows the mark on the first chosen piece while it waits for its partner.
    void update_choice_mark();
    void resolve_swap();
    void pay_entry_cost();
    void update_hint(float dt);
    void count_down_bombs(float dt);
    /// Every time bomb counts one down; those at 0 explode and are marked. True when any exploded.
    bool count_down_each_bomb();
    void give_warnings();
    void idle_blink(float dt);
    /// A word picture pulsing at the window centre, on the scene when there is one.
    void show_word(const char* file);
    [[nodiscard]] int random_colour() const;
    [[nodiscard]] bool completes_fill_line(int x, int y, int colour) const;

    // swaps
    [[nodiscard]] bool is_pickable(const Ball* b) const;
    /// Pieces whose sprite covers the point, in cell order.
    [[nodiscard]] std::vector<Ball*> pieces_under(engine::Vec2 p) const;
    /// A tap on a pickable piece: hides the hint and makes it the first or second choice.
    void choose(Ball* b);
    void use_armed_tool(Ball* b);

    // removal pass
    void find_runs();
    [[nodiscard]] bool triple_counts(const Ball* a, const Ball* b, const Ball* c, const Ball* next) const;
    void note_match();
    void start_run(bool horizontal);
    /// Runs of three or more consecutive marked pieces of one colour, per column or per row.
    [[nodiscard]] std::vector<std::vector<Ball*>> marked_groups(bool columns) const;
    void remove_marked(int& n_energy);
    void remove_piece(int x, int y, Ball* b);
    void after_pass(bool all_rest);
    /// Where pieces fly to: the energy bar, in board space.
    [[nodiscard]] engine::Vec2 energy_target_position() const;

    // gravity
    void drop_out_collectibles();
    void settle_column(int x);
    void spawn_piece(int x, int gap);
    [[nodiscard]] int radishes_on_board() const;

    // obstacles
    void free_dragon_body(Ball* head);
    void turn_tail(Ball* segment, const Ball* head);

    // hints and reshuffle
    /// A pair the player could swap that makes a line (records the hint).
    [[nodiscard]] bool swap_pair_valid(int x1, int y1, int x2, int y2);
    [[nodiscard]] Ball* make_reshuffled(const Ball* old, int& stones);

    // tutorial
    void guide_swap(int x1, int y1, int x2, int y2);
    void guide_message(const char* text, const char* face);

    // cell access
    [[nodiscard]] bool all_at_rest() const;
    void set_cell(int x, int y, Ball* b);
    void empty_cell(int x, int y);
    void play_effect(const char* file) const;
};
