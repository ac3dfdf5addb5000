// How a fitted label gives way, on the in-memory backend's block glyphs (an ASCII character is half the size wide, a
// Chinese one the whole size; a line is 1.2 sizes high): smaller first, a second line only when even the floor is
// too wide, paragraphs wrapped and smaller, and an overflow told when nothing fits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backend/memory/MemoryBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/LabelText.h"

namespace {

using engine::LabelText;
using engine::Size;
using engine::TextFit;

class FittedLabel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::memory::installBackend(); }
    void TearDown() override { engine::FramePool::drain(); }

    static int linesOf(const LabelText* label) {
        const float lineHeight = std::floor(label->getShownFontSize() * 1.2f);
        return static_cast<int>(std::lround(label->textExtent().height / lineHeight));
    }
};

TEST_F(FittedLabel, SmallerFirstThenASecondLineThenTheFloorTold) {
    struct Case {
        const char* name;
        std::string text;
        Size box;  // the label's own box; zero: none
        Size room;
        TextFit fit;
        float shown;
        int lines;
        bool overflows;
    };
    const std::string ten = "ABCDE FGHI";  // 10 narrow glyphs: 100 wide at size 20
    const Case cases[] = {
        {"fits as asked", ten, {}, {120, 30}, TextFit::OneLineFirst, 20, 1, false},
        {"smaller on one line", ten, {}, {80, 30}, TextFit::OneLineFirst, 17, 1, false},  // 8 wide from 17
        {"the floor too wide: two lines at the size asked", ten, {}, {50, 60}, TextFit::OneLineFirst, 20, 2, false},
        {"smaller on one line before a second line at the size asked",
         ten,
         {},
         {80, 60},
         TextFit::OneLineFirst,
         17,
         1,
         false},
        {"two lines, smaller to fit the height", ten, {}, {50, 40}, TextFit::OneLineFirst, 17, 2, false},
        {"a boxed title stays on one line, smaller", ten, {100, 40}, {90, 40}, TextFit::OneLineFirst, 19, 1, false},
        {"a paragraph wraps at its box", ten + " ABCD", {100, 60}, {100, 60}, TextFit::Paragraph, 20, 2, false},
        {"a paragraph too tall grows smaller", ten + " " + ten, {100, 60}, {100, 60}, TextFit::Paragraph, 19, 2, false},
        {"nothing fits: the floor, told", ten + ten + ten, {}, {20, 20}, TextFit::OneLineFirst, 12, 0, true},
        {"Chinese that fits stays as asked", "健康游戏提示", {}, {130, 30}, TextFit::OneLineFirst, 20, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelText* label = c.box.width > 0.0f ? LabelText::create(c.text, "Arial", 20.0f, c.box,
                                                                  engine::TextHAlign::Left, engine::TextVAlign::Center)
                                              : LabelText::create(c.text, "Arial", 20.0f);
        label->fitInto(c.room, 12.0f, c.fit);
        EXPECT_FLOAT_EQ(label->getShownFontSize(), c.shown);
        EXPECT_EQ(label->overflows(), c.overflows);
        if (!c.overflows) {
            EXPECT_EQ(linesOf(label), c.lines);
        }
        EXPECT_FLOAT_EQ(label->getFontSize(), 20.0f) << "the size asked for is kept for the next text";
    }
}

TEST_F(FittedLabel, ANewTextIsFittedAgainFromTheSizeAsked) {
    LabelText* label = LabelText::create("ABCDEFGHIJ", "Arial", 20.0f);
    label->fitInto({80, 30}, 12.0f);
    ASSERT_FLOAT_EQ(label->getShownFontSize(), 17.0f);
    label->setString("ABC");
    EXPECT_FLOAT_EQ(label->getShownFontSize(), 20.0f);
    EXPECT_FALSE(label->overflows());
}

}  // namespace
