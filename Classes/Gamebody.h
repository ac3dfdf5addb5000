#pragma once

#include "BoardModel.h"

#include "engine/Engine.h"

#include <string>
#include <vector>

class Ball;
class BoardOwner;
class Effect_function;
class Matrix;

// The 8 x 8 board on screen: the board's rules (BoardModel) stepped every frame, with what they
// report turned into sprites, actions and sounds; the touches that choose a swap or aim a tool;
// the hint display and the played demonstration. The board calls the scene through BoardOwner.
class Gamebody : public engine::Layer, public BoardModel {
public:
    /// Constructed, initialised and autoreleased; null on failure.
    static Gamebody* create();
    Gamebody();
    ~Gamebody() override;

    // ---- lifecycle and tick ----------------------------------------------------------------
    /// Loads the level from the store "level" and the level files, fills and drops in the board.
    bool init() override;
    /// Every frame: the board's rules, then the choice mark and the hint display.
    void tick(float dt);
    /// Touch input on or off; once the level has ended it stays off, whatever was booked before.
    void setTouchEnabled(bool on) override;

    // ---- swaps -----------------------------------------------------------------------------
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // ---- tools and energy ------------------------------------------------------------------
    /// k = 1 hammer, 2 bomb, 3 clock: consumes one and refreshes its label; 0 refreshes all three.
    void tool_use(int k) override;
    /// A breaking piece grants tool t (1 clock, 2 bomb, 3 hammer).
    void add_tool(int t) override;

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
    /// The scene holding the board, when it takes the board's calls.
    [[nodiscard]] BoardOwner* owner() const;
    /// Highlight over every radish on the board.
    void diammondrank();

    // ---- what only the drawn board has ----------------------------------------------------
    engine::Vec2 touch_start;
    bool drag_done = false;
    engine::Sprite* hint_sprite = nullptr;
    /// The hint's arrows below, left of, above and right of the piece; only those over a cell show.
    engine::Sprite* hint_arrows[4] = {};
    engine::Sprite* background = nullptr;
    /// Holds the pieces' sprites, clipped to the board so new pieces appear from its top edge.
    engine::ClipBox* piece_box = nullptr;
    /// The pulsing ring on the first chosen piece.
    engine::Sprite* choice_mark = nullptr;
    Effect_function* effects = nullptr;
    engine::Node* energy_bar = nullptr;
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

protected:
    // ---- the board's events, drawn and heard ----------------------------------------------
    Piece* make_piece() override;
    BoardCell* make_cell() override;
    void piece_placed(Piece* p, int x, int y, float lift) override;
    void piece_falls(Piece* p, float d, float bounce, float wait) override;
    void piece_slides(Piece* p, float d) override;
    void piece_bounces(Piece* p, const Piece* other, float d) override;
    void piece_landed(Piece* p, bool fell) override;
    void piece_drops_off(Piece* p, int x, int y) override;
    void piece_breaks(Piece* p) override;
    void piece_flies(Piece* p, float delay) override;
    void piece_fades(Piece* p) override;
    void piece_blinks(Piece* p) override;
    void tail_turned(Piece* p, float angle) override;
    void dragon_gone(Piece* p, int x, int y, int part) override;
    void play(const char* sound) override;
    void score_shown(int x, int y, int points, int colour) override;
    void explosion_at(int x, int y) override;
    void word_shown(const char* file) override;
    void radishes_shine() override;
    void touch_switched(bool on) override;
    void heart_sent(int x, int y, engine::Vec2 from, float delay) override;
    void lightning(int from_x, int from_y, int to_x, int to_y) override;
    void lightning_over() override;
    void bomb_flames(int x, int y) override;
    void energy_add(int n) override;
    void win_now() override;
    void tool_back_now() override;
    void energy_clean_now() override;

private:
    void build_hint_sprite();
    /// The choice mark, hidden until a piece is chosen.
    void build_choice_mark();
    /// The cells the keyboard's cursor walks.
    void build_key_grid();
    /// Shows the mark on the first chosen piece while it waits for its partner.
    void update_choice_mark();
    void update_hint();
    void aim_hint_arrows();
    [[nodiscard]] bool is_pickable(const Ball* b) const;
    /// Pieces whose sprite covers the point, in cell order.
    [[nodiscard]] std::vector<Ball*> pieces_under(engine::Vec2 p) const;
    /// A tap on a pickable piece: hides the hint and makes it the first or second choice.
    void choose(Ball* b);
    /// Where pieces fly to: the energy bar, in board space.
    [[nodiscard]] engine::Vec2 energy_target_position() const;
    void guide_swap(int x1, int y1, int x2, int y2);
    void guide_message(const char* text, const char* face);
};
