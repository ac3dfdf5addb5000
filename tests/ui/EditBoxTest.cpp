/*
 * Drives an edit box through injected touches and keystrokes and checks its text, its labels and
 * the order of its delegate events. Text goes to the shared TextInput, which hands it to the box
 * being edited, so a test first focuses a box by a tap or beginEditing. Entered text is filtered
 * by the input mode and then cut at the maximum length, counted in characters rather than bytes.
 * Focus belongs to one box at a time and is lost on return, an outside tap, hiding or removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/TextInput.h"
#include "engine/scene/LabelText.h"
#include "engine/ui/EditBox.h"

using engine::EditBox;
using engine::EditBoxInputMode;
using engine::TextInput;

namespace {

// Records the callbacks as strings in one list, so a single comparison checks their order, their
// number and the text passed along.
struct LogDelegate : engine::EditBoxDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(EditBox*) override { events.emplace_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { events.emplace_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& t) override { events.emplace_back("change " + t); }
    void editBoxReturn(EditBox*) override { events.emplace_back("return"); }
};

// A 200 x 40 box centred at (200, 300): it covers x 100-300, y 280-320.
class EditBoxTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        box_ = EditBox::create({200.0f, 40.0f}, nullptr);
        ASSERT_NE(box_, nullptr);
        box_->setPosition(200.0f, 300.0f);
        box_->setDelegate(&log_);
        scene_->addChild(box_);
        step();
    }
    // Names no box: the text reaches whichever one holds the keyboard, or none.
    static void type(const std::string& s) { TextInput::getInstance()->injectText(s); }
    static void backspace() { TextInput::getInstance()->injectDeleteBackward(); }
    static void tap(engine::Vec2 p) {
        touches()->injectTouchBegan(1, p);
        touches()->injectTouchEnded(1, p);
        step();
    }

    EditBox* box_ = nullptr;
    LogDelegate log_;
};

TEST_F(EditBoxTest, TypedTextIsFilteredByModeAndCutAtMaxLengthInCharacters) {
    struct Case {
        const char* name;
        EditBoxInputMode mode;
        int maxLength;
        std::vector<std::string> typed;
        std::string want;
    };
    // In the first case 17 digits arrive, the letters, the dash and a full-width 4 are dropped,
    // and 7 makes 18. The keypad case reaches 18 characters with "2x" becoming "2X", then takes X
    // as the nineteenth and refuses the 7. A limit of 0 means none. The invalid bytes include
    // cut-off and overlong UTF-8 sequences; their literals are split because a hex escape would
    // otherwise swallow a following a or b.
    const Case cases[] = {
        {"numeric keeps digits only",
         EditBoxInputMode::Numeric,
         18,
         {"11010519491231002", "X", "a-", "\xEF\xBC\x94", "7"},
         "110105194912310027"},
        {"numeric stops at the limit", EditBoxInputMode::Numeric, 11, {"138001380001234"}, "13800138000"},
        {"identity keypad keeps digits and X, x becomes X",
         EditBoxInputMode::NumericWithX,
         19,
         {"1101051949123100", "2x", "aY-\xEF\xBC\xB8", "X7"},
         "11010519491231002XX"},
        {"chinese counted per character", EditBoxInputMode::EmailAddress, 4, {"张三", "李四王五"}, "张三李四"},
        {"emoji and latin mixed",
         EditBoxInputMode::Any,
         3,
         {"a\xF0\x9F\x98\x80", "bc"},
         "a\xF0\x9F\x98\x80"
         "b"},
        {"invalid bytes and controls dropped",
         EditBoxInputMode::Any,
         0,
         {"\xFF"
          "a\t\xC3",
          "\xE4\xB8",
          "\xC0\xAF"
          "b\x7F"},
         "ab"},
        {"no limit", EditBoxInputMode::Any, 0, {std::string(40, 'z')}, std::string(40, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box is shared by all cases, so its text is cleared before the next mode and limit
        // apply.
        box_->setText("");
        box_->setInputMode(c.mode);
        box_->setMaxLength(c.maxLength);
        box_->beginEditing();
        for (const std::string& t : c.typed) type(t);
        EXPECT_EQ(box_->getText(), c.want);
        box_->endEditing();
    }
}

TEST_F(EditBoxTest, BackspaceRemovesWholeCharacters) {
    box_->beginEditing();
    type("a张\xF0\x9F\x98\x80");
    log_.events.clear();
    // Three characters of one, three and four bytes, but four backspaces: the last finds the box
    // empty and must not send a change event, so three are expected.
    const std::vector<std::string> after = {"a张", "a", "", ""};
    for (const std::string& want : after) {
        backspace();
        EXPECT_EQ(box_->getText(), want);
    }
    EXPECT_EQ(log_.events, (std::vector<std::string>{"change a张", "change a", "change "}));
    type("李");
    EXPECT_EQ(box_->getText(), "李");
}

TEST_F(EditBoxTest, TapFocusesReturnEndsAndTapElsewhereEnds) {
    box_->setPlaceHolder("请输入姓名");
    EXPECT_TRUE(box_->getPlaceholderLabel()->isVisible());
    type("ignored");  // not focused: nothing arrives
    tap({150.0f, 300.0f});
    ASSERT_TRUE(box_->isEditing());
    type("ab");
    EXPECT_FALSE(box_->getPlaceholderLabel()->isVisible());
    EXPECT_EQ(box_->getTextLabel()->getString(), "ab");
    // The c is accepted, the newline ends editing, and the d after it in the same chunk is
    // dropped.
    type("c\nd");
    EXPECT_FALSE(box_->isEditing());
    EXPECT_EQ(box_->getText(), "abc");
    EXPECT_EQ(log_.events, (std::vector<std::string>{"begin", "change ab", "change abc", "return", "end"}));

    log_.events.clear();
    tap({150.0f, 300.0f});
    tap({150.0f, 500.0f});  // outside the box
    EXPECT_FALSE(box_->isEditing());
    EXPECT_EQ(log_.events, (std::vector<std::string>{"begin", "end"}));

    // A field on a hidden panel takes no taps.
    engine::Node* panel = engine::Node::create();
    scene_->addChild(panel);
    // Holds a reference while the box has no parent; without it, removal could free the box before
    // the panel takes it.
    box_->retain();
    box_->removeFromParent();
    panel->addChild(box_);
    box_->release();
    box_->beginEditing();
    panel->setVisible(false);
    step();
    EXPECT_FALSE(box_->isEditing()) << "hiding the panel ends editing";
    tap({150.0f, 300.0f});
    EXPECT_FALSE(box_->isEditing());
}

TEST_F(EditBoxTest, SecondFieldTakesTheKeyboardAndSetTextFollowsTheRules) {
    EditBox* other = EditBox::create({200.0f, 40.0f}, nullptr);
    other->setPosition(200.0f, 200.0f);
    other->setInputMode(EditBoxInputMode::Numeric);
    other->setMaxLength(3);
    scene_->addChild(other);
    step();
    box_->beginEditing();
    // Starting the second box ends the first one's editing, which its delegate sees as "end"
    // without "return".
    other->beginEditing();
    EXPECT_FALSE(box_->isEditing());
    EXPECT_EQ(log_.events, (std::vector<std::string>{"begin", "end"}));
    type("9a87");
    EXPECT_EQ(other->getText(), "987");
    EXPECT_EQ(box_->getText(), "");

    other->setText("12x345");
    // Filtering comes before cutting: "12x345" becomes "12345" and then "123". Cutting first would
    // leave "12x" and so only "12".
    EXPECT_EQ(other->getText(), "123");
    other->removeFromParent();  // leaving the scene gives the keyboard back
    EXPECT_FALSE(TextInput::getInstance()->isActive());
}

}  // namespace
