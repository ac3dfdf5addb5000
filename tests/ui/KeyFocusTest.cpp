// The key focus on a plain scene: reading order and arrows, presses made of touches, what a cover hides, the
// keys buttons answer, the cancel key's way down to the screens, the mouse's hover, and a key grid's cursor.
#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Engine.h"
#include "engine/scene/RecordingRenderer.h"

using namespace engine;

namespace {

// A plain picture of a size, so buttons have a box.
Sprite* block(Size size) {
    auto* s = Sprite::create();
    s->setContentSize(size);
    return s;
}

// Each test drives KeyFocus through injected keys and touches and reads the outcome from two
// places: focusedName() for where the ring is, and fired, to which a button appends its name when
// pressed. Nothing clears fired within a test, so "AB" means A was pressed once and then B once.
class KeyFocusTest : public UiFixture {
protected:
    void SetUp() override {
        // scene_ comes from the base class, so its SetUp has to run before the menu is added to
        // it.
        UiFixture::SetUp();
        // The map is static and outlives a test. Without this, a new node allocated at an old
        // address could answer to a name from an earlier test.
        names().clear();
        KeyFocus::getInstance()->install();
        menu = Menu::create();
        scene_->addChild(menu);
    }

    // `at` is the button's centre: the 80 x 40 block placed at (200,200) covers (160,180) to
    // (240,220). Without a parent the button goes into the fixture's menu.
    SpriteButton* addButton(const std::string& name, Vec2 at, Node* parent = nullptr) {
        auto* item = SpriteButton::create(block({80, 40}), nullptr, [this, name](Ref*) { fired += name; });
        item->setPosition(at);
        names()[item] = name;
        (parent ? parent : menu)->addChild(item);
        return item;
    }

    static void key(GameKey k) {
        touches()->injectKeyDown(k);
        touches()->injectKeyUp(k);
        step(1);  // the keys and the touches they make, in one frame
    }

    // The pointers serve only as keys and are not followed, so an entry may outlast its node
    // within a test.
    static std::map<const Node*, std::string>& names() {
        static std::map<const Node*, std::string> byNode;
        return byNode;
    }
    // Looks before it indexes, so asking about a node that addButton did not make gives "?" and
    // leaves no empty entry behind.
    static std::string nameOf(const Node* n) { return names().count(n) ? names()[n] : "?"; }
    // An empty result means either that nothing has the focus or that the ring is hidden; tests
    // that care which of the two ask isShown() themselves.
    static std::string focusedName() {
        Node* n = KeyFocus::getInstance()->focused();
        return n && KeyFocus::getInstance()->isShown() ? nameOf(n) : "";
    }

    Menu* menu = nullptr;
    std::string fired;
};

//   A(100,500)  B(300,500)  C(500,500)
//         D(200,300)            E(600,310)
//   F(100,100)
TEST_F(KeyFocusTest, TabGoesInReadingOrderAndArrowsToTheNearestThatWayWrappingAtTheEnds) {
    // Added in exactly the reverse of the expected order, so the order of creation cannot produce
    // the right answer by chance.
    for (auto [name, at] : std::vector<std::pair<std::string, Vec2>>{{"F", {100, 100}},
                                                                     {"E", {600, 310}},
                                                                     {"D", {200, 300}},
                                                                     {"C", {500, 500}},
                                                                     {"B", {300, 500}},
                                                                     {"A", {100, 500}}})
        addButton(name, at);
    step();

    key(GameKey::Down);
    EXPECT_EQ(focusedName(), "A") << "the first key shows the ring on the first button, and moves nothing";
    std::string order;
    // Seven steps for six buttons: from A through B to F, round to A again and on to B. The two
    // Previous keys below then go back over the same seam, from B to A to F.
    for (int i = 0; i < 7; ++i) {
        key(GameKey::Next);
        order += focusedName();
    }
    EXPECT_EQ(order, "BCDEFAB") << "a row is read left to right, E a little higher than D still in D's row";
    key(GameKey::Previous);
    key(GameKey::Previous);
    EXPECT_EQ(focusedName(), "F");

    // Nearest weighs both directions. From A, Down picks D (200 down, 100 across) over F, which is
    // straight below but 400 away. C has nothing to its right in its own row, so Right takes E,
    // 100 across and 190 lower. Only when nothing at all lies that way does the move wrap.
    const struct {
        const char* from;
        GameKey arrow;
        const char* to;
    } moves[] = {
        {"A", GameKey::Right, "B"}, {"B", GameKey::Down, "D"},  {"D", GameKey::Right, "E"},
        {"E", GameKey::Up, "C"},    {"A", GameKey::Down, "D"},  {"F", GameKey::Down, "A"},  // wraps to the top
        {"C", GameKey::Right, "E"}, {"E", GameKey::Right, "D"},  // wraps to the left end of its row
    };
    // Next cycles through all six buttons, so the inner loop reaches its start from wherever the
    // previous move left the ring.
    for (const auto& m : moves) {
        while (focusedName() != m.from) key(GameKey::Next);
        key(m.arrow);
        EXPECT_EQ(focusedName(), m.to) << m.from;
    }
    EXPECT_EQ(fired, "") << "moving presses nothing";
}

TEST_F(KeyFocusTest, EnterPressesWithATouchHeldWhileTheKeyIsDownAndThePressedLookShows) {
    SpriteButton* a = addButton("A", {200, 200});
    addButton("B", {400, 200});
    step();
    key(GameKey::Press);
    EXPECT_EQ(fired, "") << "the first key only shows the ring";

    // Down and up go in separate frames here, unlike in key(), so the held state can be looked at
    // in between.
    touches()->injectKeyDown(GameKey::Press);
    step(1);
    EXPECT_TRUE(a->isSelected());
    EXPECT_FLOAT_EQ(a->getNormalImage()->getScale(), SpriteButton::kPressedScale);
    EXPECT_EQ(fired, "");
    touches()->injectKeyUp(GameKey::Press);
    step(1);
    EXPECT_EQ(fired, "A");
    EXPECT_FLOAT_EQ(a->getNormalImage()->getScale(), 1.0f);

    // A has the ring at this moment, so it has to move without any key asking for it.
    a->setEnabled(false);
    key(GameKey::Press);
    EXPECT_EQ(focusedName(), "B") << "a disabled button gives up the ring";
    EXPECT_EQ(fired, "A") << "an Enter just after the ring moved by itself only shows where it went";
    // Once the landing frames have passed, Enter presses again. The A in the expected "AB" is
    // still the one from the first press.
    step(KeyFocus::kLandingFrames);
    key(GameKey::Press);
    EXPECT_EQ(fired, "AB");
}

TEST_F(KeyFocusTest, WhatLiesUnderAWindowWideCoverIsOutOfReachUntilTheCoverGoes) {
    addButton("A", {200, 200});
    addButton("B", {400, 200});
    step();
    // The first Next only shows the ring on A; the second moves it to B.
    key(GameKey::Next);
    key(GameKey::Next);
    EXPECT_EQ(focusedName(), "B");

    // A dialogue: a dim layer over the whole window, its own button above it.
    auto* dialogue = Layer::create();
    dialogue->addChild(ColorLayer::create(Color4B{0, 0, 0, 130}));
    auto* dialogueMenu = Menu::create();
    dialogue->addChild(dialogueMenu);
    // Its menu was added after the dim layer and so lies above it, which keeps OK in reach while A
    // and B are covered.
    addButton("OK", {300, 600}, dialogueMenu);
    scene_->addChild(dialogue);
    step();
    std::vector<Node*> reachable = KeyFocus::getInstance()->reachable();
    ASSERT_EQ(reachable.size(), 1u);
    EXPECT_EQ(nameOf(reachable[0]), "OK");
    Rect ring;
    bool holding = false;
    EXPECT_TRUE(KeyFocus::getInstance()->ringBox(ring, holding));
    EXPECT_EQ(focusedName(), "OK") << "the ring goes to the dialogue as soon as it covers the screen";
    key(GameKey::Press);
    EXPECT_EQ(fired, "") << "an Enter meant for B does not press the dialogue's button that came up under it";
    step(KeyFocus::kLandingFrames);
    key(GameKey::Press);
    EXPECT_EQ(fired, "OK");

    dialogue->removeFromParentAndCleanup(true);
    step();
    EXPECT_EQ(KeyFocus::getInstance()->reachable().size(), 2u);
    EXPECT_EQ(focusedName(), "B") << "back where it was before the dialogue";
}

// Writes its name to the log each time Cancel reaches it, and returns `takes` to say whether
// Cancel stops there. `log` must be set before the first Cancel, as it is used without a check.
struct Screen : Layer {
    std::string* log = nullptr;
    std::string name;
    bool takes = false;
    bool keyCancelClicked() override {
        *log += name;
        return takes;
    }
};

TEST_F(KeyFocusTest, ShortcutsPressTheButtonOnTopThatAnswersAndCancelFallsToTheNewestScreenThatTakesIt) {
    SpriteButton* pause = addButton("pause", {100, 600});
    pause->answerKey(GameKey::Pause);
    step();
    key(GameKey::Pause);
    EXPECT_EQ(fired, "pause") << "shortcuts act at once, ring or not";
    EXPECT_FALSE(KeyFocus::getInstance()->isShown());
    key(GameKey::Tool1);
    EXPECT_EQ(fired, "pause") << "nothing answers the first tool key";

    std::string heard;
    auto addScreen = [&](const char* name, bool takes) {
        auto* s = new Screen();
        s->init();
        s->autorelease();
        s->log = &heard;
        s->name = name;
        s->takes = takes;
        s->setKeypadEnabled(true);
        scene_->addChild(s);
    };
    // "new" hears Cancel and declines, "middle" takes it, and "old" would take it too but is not
    // asked, hence "newmiddle".
    addScreen("old", true);
    addScreen("middle", true);
    addScreen("new", false);
    step();
    key(GameKey::Cancel);
    EXPECT_EQ(heard, "newmiddle") << "the newest first, down to the first that takes it";

    pause->answerKey(GameKey::Cancel);
    // Emptied so that the check below shows no screen heard the second Cancel.
    heard.clear();
    key(GameKey::Cancel);
    EXPECT_EQ(fired, "pausepause") << "a button that answers Cancel comes before the screens";
    EXPECT_EQ(heard, "");
}

TEST_F(KeyFocusTest, TheMouseHoversWithALookAndHidesTheRingWhichTheNextKeyShowsWhereItWas) {
    SpriteButton* a = addButton("A", {200, 200});
    SpriteButton* b = addButton("B", {400, 200});
    step();
    key(GameKey::Next);
    key(GameKey::Next);
    ASSERT_EQ(focusedName(), "B");

    touches()->injectPointerHover({200, 200});
    step();
    EXPECT_FALSE(KeyFocus::getInstance()->isShown());
    EXPECT_TRUE(a->isHovered());
    EXPECT_FLOAT_EQ(a->getNormalImage()->getScale(), SpriteButton::kHoverScale);
    EXPECT_FALSE(b->isHovered());
    // Outside both buttons: A begins at x 160 and y 180.
    touches()->injectPointerHover({10, 10});
    step();
    EXPECT_FALSE(a->isHovered());
    EXPECT_FLOAT_EQ(a->getNormalImage()->getScale(), 1.0f);

    // B is the last in its row, so a Right that moved would have wrapped to A; staying on B shows
    // the key was spent on bringing the ring back.
    key(GameKey::Right);
    EXPECT_EQ(focusedName(), "B") << "shown again where it was, not moved";
    touches()->injectTap(0, {10, 10});
    step();
    EXPECT_FALSE(KeyFocus::getInstance()->isShown()) << "a touch hides it too";
}

TEST_F(KeyFocusTest, TheRingIsDrawnOverTheSceneRoundTheFocusedButton) {
    addButton("A", {200, 200});
    step();
    RecordingRenderer recording;
    Director::getInstance()->setRenderer(&recording);
    key(GameKey::Next);
    // Drops what the key's own frame drew, leaving only the drawing that follows. The four solid
    // quads counted there are the ring's sides.
    recording.clear();
    step();
    int bars = 0;
    for (const auto& c : recording.commands) bars += c.kind == RecordingRenderer::Kind::SolidQuad ? 1 : 0;
    EXPECT_EQ(bars, 4);
    Rect ring;
    // Starts as true so that the false expected below must have been written by ringBox.
    bool holding = true;
    ASSERT_TRUE(KeyFocus::getInstance()->ringBox(ring, holding));
    EXPECT_EQ(ring, Rect(160, 180, 80, 40));
    EXPECT_FALSE(holding);
    // The recorder is a local, so the director lets go of it before it goes out of scope.
    Director::getInstance()->setRenderer(nullptr);
}

// A 4 x 3 board over (0,0)-(400,300), taking touches as the level's board does (every touch, all at once).
struct Board : Layer {
    // One entry per event: b, m or e for began, moved or ended, then the first touch's position
    // cut to whole numbers, as in "b50,250".
    std::vector<std::string> log;
    static std::string where(Touch* t) {
        const Vec2 p = t->getLocation();
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    void onTouchesBegan(const std::vector<Touch*>& ts, Event*) override { log.push_back("b" + where(ts[0])); }
    void onTouchesMoved(const std::vector<Touch*>& ts, Event*) override { log.push_back("m" + where(ts[0])); }
    void onTouchesEnded(const std::vector<Touch*>& ts, Event*) override { log.push_back("e" + where(ts[0])); }
};

TEST_F(KeyFocusTest, AGridCursorWrapsTapsItsCellAndDragsFromTheChosenCellIntoTheNeighbour) {
    auto* board = new Board();
    board->init();
    board->autorelease();
    board->setTouchEnabled(true);
    scene_->addChild(board);
    // Cells are 100 x 100 with row 0 at the bottom, so the centre of column c, row r is (100c +
    // 50, 100r + 50).
    KeyGrid* grid = KeyGrid::create(4, 3, {400, 300});
    bool chosen = false;
    int chosenCol = 0, chosenRow = 0;
    // Reads the test's variables by reference, so assigning to them later changes what the grid
    // sees as chosen. The return value says whether there is a chosen cell at all.
    grid->setChosenCell([&](int& c, int& r) {
        c = chosenCol;
        r = chosenRow;
        return chosen;
    });
    board->addChild(grid);
    addButton("tool", {600, 100});
    step();

    // The first key only shows the ring, so Left leaves the cursor on its starting cell, column 2
    // of 0 to 3 and row 1 of 0 to 2.
    key(GameKey::Left);
    EXPECT_EQ(KeyFocus::getInstance()->focused(), grid) << "the grid takes the ring before the buttons";
    EXPECT_EQ(grid->cursorColumn(), 2);
    EXPECT_EQ(grid->cursorRow(), 1);
    // The second Right wraps from column 3 to 0 and the second Down from row 0 to 2, leaving the
    // cursor in the top left cell, whose centre (50,250) the tap below must hit.
    const struct {
        GameKey arrow;
        int col, row;
    } walk[] = {{GameKey::Right, 3, 1}, {GameKey::Right, 0, 1}, {GameKey::Down, 0, 0}, {GameKey::Down, 0, 2}};
    for (const auto& w : walk) {
        key(w.arrow);
        EXPECT_EQ(grid->cursorColumn(), w.col);
        EXPECT_EQ(grid->cursorRow(), w.row);
    }
    EXPECT_TRUE(board->log.empty()) << "moving the cursor touches nothing";

    key(GameKey::Press);
    EXPECT_EQ(board->log, (std::vector<std::string>{"b50,250", "e50,250"}));

    // The board now holds a chosen cell under the cursor: an arrow drags it into its neighbour.
    chosen = true;
    chosenCol = 0;
    chosenRow = 2;
    board->log.clear();
    Rect ring;
    bool holding = false;
    ASSERT_TRUE(KeyFocus::getInstance()->ringBox(ring, holding));
    EXPECT_TRUE(holding);
    key(GameKey::Right);
    EXPECT_EQ(board->log, (std::vector<std::string>{"b50,250", "m150,250", "e150,250"}));
    EXPECT_EQ(grid->cursorColumn(), 1);
    board->log.clear();
    // The drag took the cursor to column 1, so the choice is moved along to stay under it. Row 2
    // is the top row, and Up, which would wrap with nothing chosen, has no neighbour to drag into.
    chosenCol = 1;
    key(GameKey::Up);
    EXPECT_TRUE(board->log.empty()) << "no drag off the edge, and no wrap while holding";
    EXPECT_EQ(grid->cursorRow(), 2);

    key(GameKey::Next);
    EXPECT_EQ(focusedName(), "tool") << "Tab leaves the grid for the buttons";
}

TEST_F(KeyFocusTest, TabTypesInTheNextFieldAndCancelStopsTheTyping) {
    EditBox* name = EditBox::create({300, 50}, nullptr);
    EditBox* phone = EditBox::create({300, 50}, nullptr);
    name->setPosition(360, 800);
    phone->setPosition(360, 700);
    scene_->addChild(name);
    scene_->addChild(phone);
    addButton("send", {360, 500})->answerKey(GameKey::Submit);
    step();

    touches()->injectTap(0, {360, 800});  // a click in the first field
    step();
    ASSERT_TRUE(name->isEditing());
    key(GameKey::Next);
    EXPECT_FALSE(name->isEditing());
    EXPECT_TRUE(phone->isEditing()) << "Tab from a field goes straight to the next and types there";
    // The send button is neither focused nor touched; it fires because it answers Submit.
    key(GameKey::Submit);
    EXPECT_EQ(fired, "send");
    key(GameKey::Cancel);
    EXPECT_FALSE(phone->isEditing());
}

}  // namespace
